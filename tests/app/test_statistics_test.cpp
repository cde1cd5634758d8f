// The statistics of a stored test over its filtered samples: absolute values against the absolute
// limits, "0.###" figures, and a test without samples.

#include "StoreFixture.h"
#include "app/store/TestStatistics.h"

namespace {

struct TStatisticsCase {
  const char* What;
  std::vector<String> Readings;
  String Upper, Lower;
  // counter, up limit, low limit, max., min., average, > up limit, < low limit
  String Counter, UpLimit, LowLimit, Max, Min, Average, AboveUpLimit, BelowLowLimit;
};

TEST_F(StoreTest, StatisticsOfTheSelectedTest) {
  const TStatisticsCase cases[] = {
      {"the pushing and pulling example", {u"1.0", u"-2.0", u"3.0"}, u"2.5", u"1.5",
       u"3", u"2.5", u"1.5", u"3", u"1", u"2", u"1", u"1"},
      {"readings on the limits are within them", {u"2.50", u"-1.50", u"2.51"}, u"2.5", u"1.5",
       u"3", u"2.5", u"1.5", u"2.51", u"1.5", u"2.17", u"1", u"0"},
      {"limits compared by size", {u"-12.25", u"0.004", u"7.1234"}, u"-10", u"-0.5",
       u"3", u"-10", u"-0.5", u"12.25", u"0.004", u"6.459", u"1", u"1"},
      {"no samples", {}, u"2.5", u"1.5",
       u"0", u"2.5", u"1.5", u"", u"", u"", u"0", u"0"},
  };
  // Each case is a test of its own among the others, so the filter has to pick its samples.
  Integer sid = 0;
  for (const TStatisticsCase& c : cases) {
    TRecording recording(++sid, c.Readings);
    recording.Test.UpperLimitCaption = c.Upper;
    recording.Test.LowerLimitCaption = c.Lower;
    Save(recording);
  }
  sid = 0;
  for (const TStatisticsCase& c : cases) {
    SCOPED_TRACE(c.What);
    SelectTest(++sid);
    const TTestStatistics s = ComputeTestStatistics(FTests, FSamples);
    EXPECT_EQ(UTF8Encode(s.Counter), UTF8Encode(c.Counter));
    EXPECT_EQ(UTF8Encode(s.Unit), "N");
    EXPECT_EQ(UTF8Encode(s.UpLimit), UTF8Encode(c.UpLimit));
    EXPECT_EQ(UTF8Encode(s.LowLimit), UTF8Encode(c.LowLimit));
    EXPECT_EQ(UTF8Encode(s.Max), UTF8Encode(c.Max));
    EXPECT_EQ(UTF8Encode(s.Min), UTF8Encode(c.Min));
    EXPECT_EQ(UTF8Encode(s.Average), UTF8Encode(c.Average));
    EXPECT_EQ(UTF8Encode(s.AboveUpLimit), UTF8Encode(c.AboveUpLimit));
    EXPECT_EQ(UTF8Encode(s.BelowLowLimit), UTF8Encode(c.BelowLowLimit));
    // The walk leaves the cursor on the last sample and the linked controls free again.
    EXPECT_EQ(FSamples.RecNo(), FSamples.IsEmpty() ? -1 : FSamples.RecordCount());
    EXPECT_FALSE(FSamples.ControlsDisabled());
  }
}

}  // namespace
