// A channel's files: its points as a two-column text file (read by gnuplot's stats and back by
// the channel, in either column separator and decimal separator), its settings as a property
// file that round-trips, and its log with buffered flushes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <sstream>

#include "charting/base/iPropertyText.h"
#include "platform/system/FormatSettings.h"
#include "tests/charting/plot/ChannelFixture.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/TestSupport.h"

namespace {

// Covers the files a channel writes and reads: data files, property files and logs. Each test
// works in its own temporary folder, so the bytes on disk can be compared exactly and hand-written
// files can be fed to the loaders. Saved data goes back through LoadDataFromFile and is compared
// by way of Points, while the log tests look at the file between points to see when a flush
// happens. The number format and one environment variable belong to the whole process, so SetUp
// and TearDown bracket every test with them.
class ChannelFiles : public ChannelTest {
protected:
  void SetUp() override {
    ChannelTest::SetUp();
    // FormatSettings is global. A test that changes the decimal separator would alter how later
    // tests write numbers, so TearDown puts this copy back.
    SavedSettings = FormatSettings;
    setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
  }
  void TearDown() override {
    FormatSettings = SavedSettings;
    unsetenv("FG_CODEPAGE_LOCALE");
    ChannelTest::TearDown();
  }
  String FileName(const std::string& Name) const { return Folder.Name(Name); }
  std::string Bytes(const std::string& Name) const { return Folder.Bytes(Name); }
  void Write(const std::string& Name, const std::string& Bytes) const { Folder.Write(Name, Bytes); }
  // Lists the points of C, or of the fixture's channel when none is given. It goes by index over
  // Count(), so null and empty points are listed too.
  std::vector<std::pair<double, double>> Points(TiPlotChannelCustom* C = nullptr) {
    if (C == nullptr) C = Channel;
    std::vector<std::pair<double, double>> points;
    for (Integer i = 0; i < C->Count(); ++i) points.emplace_back(C->GetDataX(i), C->GetDataY(i));
    return points;
  }

  // The framework builds a new fixture object for each test, so no test sees the files of another.
  TTempFolder Folder{"channel-files"};
  TFormatSettings SavedSettings;
};

// Four points go in and three lines come out: the empty point leaves no line, and the null point
// keeps its X with the word Null in the Y column. After loading, the channel therefore holds three
// points.
TEST_F(ChannelFiles, DataFilesHoldValidAndNullPointsButNoPlaceholders) {
  Channel->AddXY(1, 2);
  Channel->AddXNull(3);
  Channel->AddXEmpty(4);
  Channel->AddXY(0.125, -7.5);
  Channel->SaveDataToFile(FileName("tab.txt"));
  EXPECT_EQ(Bytes("tab.txt"), "1\t2\r\n3\tNull\r\n0.125\t-7.5\r\n");
  Plot->SetDataFileColumnSeparator(ipdfcsComma);
  Channel->SaveDataToFile(FileName("comma.txt"));
  EXPECT_EQ(Bytes("comma.txt"), "1,2\r\n3,Null\r\n0.125,-7.5\r\n");

  auto* loaded = Plot->GetChannel(Plot->AddChannel());
  // With true the loaded points replace those already held; with false they are added behind them.
  loaded->LoadDataFromFile(FileName("comma.txt"), true);
  EXPECT_EQ(loaded->LoadingSeparator(), u',');
  ASSERT_EQ(loaded->Count(), 3);
  EXPECT_TRUE(loaded->GetDataNull(1));
  EXPECT_EQ(loaded->GetDataX(1), 3);
  // Index 2 was the fourth point added; it moved up because the empty one was not saved.
  EXPECT_EQ(Points(loaded)[2], std::make_pair(0.125, -7.5));
  // The running maximum is 1, not 3: the null point's X does not count towards it.
  EXPECT_EQ(loaded->RunningXMax(), 1);
}

// Where the decimal separator is the column separator, numbers are written with "."; readers
// take either separator.
TEST_F(ChannelFiles, NumbersStayReadableWhateverTheDecimalSeparator) {
  FormatSettings.DecimalSeparator = u',';
  Channel->AddXY(1.5, 2.25);
  // With a comma in both roles, 1.5 and 2.25 would become "1,5,2,25", which no reader could split
  // into two columns. Hence the "." in the expected text.
  Plot->SetDataFileColumnSeparator(ipdfcsComma);
  Channel->SaveDataToFile(FileName("comma.txt"));
  EXPECT_EQ(Bytes("comma.txt"), "1.5,2.25\r\n");
  // A tab leaves the comma free, so the numbers follow the format settings again.
  Plot->SetDataFileColumnSeparator(ipdfcsTab);
  Channel->SaveDataToFile(FileName("tab.txt"));
  EXPECT_EQ(Bytes("tab.txt"), "1,5\t2,25\r\n");
  Write("mixed.txt", "1.5\t2,5\r\n3,25\t4.75\r\n");
  for (const char* name : {"comma.txt", "tab.txt"}) {
    // The decimal separator is still the comma here, and the file written with "." must load all
    // the same.
    Channel->LoadDataFromFile(FileName(name), true);
    EXPECT_EQ(Points(), (std::vector<std::pair<double, double>>{{1.5, 2.25}})) << name;
  }
  FormatSettings.DecimalSeparator = u'.';
  // The settings now say ".", yet the numbers with a comma are read as well, even beside a "." on
  // the same line.
  Channel->LoadDataFromFile(FileName("mixed.txt"), true);
  EXPECT_EQ(Points(), (std::vector<std::pair<double, double>>{{1.5, 2.5}, {3.25, 4.75}}));
}

TEST_F(ChannelFiles, TheFirstLineChoosesTheSeparatorAndBadLinesAreSkippedOrStopTheLoad) {
  // The first line settles on the comma. The lines "5\t6" and "5;7" lack it and ",9" has no X, so
  // all three are skipped; "7 , 8" loads in spite of its spaces. "A,1" has its separator but no
  // number, which raises an error, and "9,9" is never reached.
  Write("comma.txt", "1,2\r\n5\t6\r\n5;7\r\n,9\r\n7 , 8\r\nA,1\r\n9,9\r\n");
  Channel->AddXY(-1, -1);
  // The message names the offending text right after its first character. Points read before the
  // error stay in the channel, behind the (-1, -1) that was there already.
  EXPECT_EQ(MessageOf([&] { Channel->LoadDataFromFile(FileName("comma.txt"), false); }).find(u"A"), 1u);
  EXPECT_EQ(Channel->LoadingSeparator(), u',');
  EXPECT_EQ(Points(), (std::vector<std::pair<double, double>>{{-1, -1}, {1, 2}, {7, 8}}));
  // This first line holds both a tab and a comma. The tab wins as column separator, which leaves
  // "2,5" to be read as 2.5.
  Write("tab.txt", "1\t2,5\r\n3\t4\r\n");
  Channel->LoadDataFromFile(FileName("tab.txt"), true);
  EXPECT_EQ(Channel->LoadingSeparator(), u'\t');
  EXPECT_EQ(Points(), (std::vector<std::pair<double, double>>{{1, 2.5}, {3, 4}}));
}

// gnuplot reads the data file and finds the channel's count, minima and maxima.
TEST_F(ChannelFiles, GnuplotStatsOfADataFileAgreeWithTheChannel) {
  if (std::system("command -v gnuplot > /dev/null 2>&1") != 0) GTEST_SKIP() << "gnuplot is not installed";
  // Eighths, so the file's 15 digits hold every value exactly.
  for (Integer i = 0; i < 500; ++i) Channel->AddXY(i * 0.375 - 20, std::round(std::sin(i * 0.1) * 8000) / 8 + i);
  // Both X values lie beyond the largest valid one, 499 * 0.375 - 20 = 167.125. If the channel
  // counted either point in its maximum, the comparison with gnuplot would fail.
  Channel->AddXNull(300);
  Channel->AddXEmpty(400);
  for (TiPlotDataFileColumnSeparator separator : {ipdfcsTab, ipdfcsComma}) {
    Plot->SetDataFileColumnSeparator(separator);
    Channel->SaveDataToFile(FileName("points.txt"));
    const std::string file = (Folder.Path() / "points.txt").string();
    // Setting print to '-' sends the results to standard output, where the pipe can read them, and
    // 2>&1 brings gnuplot's errors the same way. Seventeen significant digits carry a double
    // through text without loss.
    const std::string command =
        "gnuplot -e \"set print '-'; " + std::string(separator == ipdfcsComma ? "set datafile separator ','; " : "") +
        "stats '" + file + "' using 1:2 nooutput; print sprintf('%d %.17g %.17g %.17g %.17g', STATS_records, "
        "STATS_min_x, STATS_max_x, STATS_min_y, STATS_max_y)\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[512] = {};
    // Only the first line of output is read. If gnuplot complains instead, the scan below finds no
    // five numbers and the failure shows the complaint.
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    pclose(pipe);
    long records = 0;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    ASSERT_EQ(sscanf(line, "%ld %lf %lf %lf %lf", &records, &minX, &maxX, &minY, &maxY), 5) << line;
    // gnuplot passes over the Null line; the Empty point has none.
    EXPECT_EQ(records, Channel->Count() - 2) << separator;
    // Exact equality is sound here because neither the file nor the printed results round the
    // values.
    EXPECT_EQ(minX, Channel->GetXMin()) << separator;
    EXPECT_EQ(maxX, Channel->GetXMax()) << separator;
    EXPECT_EQ(minY, Channel->GetYMin()) << separator;
    EXPECT_EQ(maxY, Channel->GetYMax()) << separator;
  }
}

// Sets properties of many kinds, saves them and loads them into a second channel, then compares
// the full property lists of both. The second half repeats the trip for tags of different types.
TEST_F(ChannelFiles, TheConfigurationFileRoundTrips) {
  // The property file holds one property per line, so a line break inside a value has to survive
  // being written on a single line.
  Channel->SetTitleText(u"force\r\nkN");
  Channel->SetColor(clLime);
  Channel->SetTraceLineWidth(3);
  Channel->SetMarkersStyle(ipmsTriangleDown);
  Channel->MarkersFont()->SetName(u"Courier New");
  Channel->SetInterpolationStyle(ipistDifferential);
  Channel->SetFillReference(-2.75);
  Channel->SetDigitalReferenceHigh(80.5);
  Channel->SetBarEnabled(true);
  Channel->SetRingBufferSize(64);
  Channel->SetXAxisTrackingEnabled(false);
  Channel->SetLogBufferSize(9);
  Channel->SetOPCItemName(u"gauge.value");
  Channel->SetTag(u"rig 2\r\nleft");
  Channel->SaveDataToFile(FileName("unused.txt"));
  Channel->SavePropertiesToFile(FileName("channel.ini"));
  const std::string text = Bytes("channel.ini");
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // file type is the first line.
  EXPECT_EQ(text.rfind("File Type = Plot Channel Config\r\n", 0), 0u);
  // The name stays out of the file; otherwise loading it into another channel would give two
  // channels the same name.
  EXPECT_EQ(text.find("Channel.Name"), std::string::npos);
  EXPECT_NE(text.find("Channel.MarkersFont.Name = Courier New\r\n"), std::string::npos);

  auto* copy = Plot->GetChannel(Plot->AddChannel());
  copy->LoadPropertiesFromFile(FileName("channel.ini"));
  // Lists a channel's properties as text without the name, the one property in which the two
  // channels must differ. Comparing these lists also covers properties this test does not set.
  auto lines = [](TiPlotChannelCustom* C) {
    TStringList list;
    TStringList exclusions;
    exclusions.Add(u"Name");
    WritePropertiesToList(C, String(), &list, false, &exclusions);
    return list.Text();
  };
  EXPECT_EQ(lines(copy), lines(Channel));
  EXPECT_EQ(copy->TitleText(), u"force\r\nkN");
  EXPECT_EQ(VarToStr(copy->Tag()), u"rig 2\r\nleft");
  EXPECT_EQ(VarType(copy->Tag()), varUString);
  // A whole number kept as the tag reads back as that number; text that only starts like one,
  // or writes a number another way, stays text.
  const struct {
    // The tag before saving, the variant type expected after loading, and its text, which is the
    // same in the file and after loading. 1 << 40 does not fit in 32 bits and so comes back as
    // varInt64. "007" and "+4" would lose characters if they were turned into numbers.
    Variant tag;
    TVarType loaded;
    const char16_t* text;
  } tags[] = {
      {Variant(42), varInteger, u"42"},
      {Variant(-7), varInteger, u"-7"},
      {Variant(Int64(1) << 40), varInt64, u"1099511627776"},
      {Variant(u"42 kN"), varUString, u"42 kN"},
      {Variant(u"007"), varUString, u"007"},
      {Variant(u"+4"), varUString, u"+4"},
  };
  for (const auto& tag : tags) {
    Channel->SetTag(tag.tag);
    Channel->SavePropertiesToFile(FileName("channel.ini"));
    EXPECT_NE(Bytes("channel.ini").find("Channel.Tag = " + UTF8Encode(tag.text) + "\r\n"), std::string::npos);
    // The same copy is used throughout, so each load must also replace the type left by the tag
    // before.
    copy->LoadPropertiesFromFile(FileName("channel.ini"));
    EXPECT_EQ(VarType(copy->Tag()), tag.loaded) << UTF8Encode(tag.text);
    EXPECT_EQ(VarToStr(copy->Tag()), tag.text);
  }
  // An unassigned tag writes no line.
  Channel->SetTag(Variant());
  Channel->SavePropertiesToFile(FileName("channel.ini"));
  EXPECT_EQ(Bytes("channel.ini").find("Channel.Tag"), std::string::npos);
  // After all these loads the copy still has its own name.
  EXPECT_NE(copy->Name(), Channel->Name());
}

TEST_F(ChannelFiles, TheFileTypeIsCheckedWithoutRegardToCase) {
  Write("lower.ini", "file type = plot channel config\r\nChannel.TitleText = loaded\r\n");
  Channel->LoadPropertiesFromFile(FileName("lower.ini"));
  EXPECT_EQ(Channel->TitleText(), u"loaded");
  Write("other.ini", "File Type = Plot Config\r\nChannel.TitleText = other\r\n");
  // The type is checked before any property is applied: the title in this file never reaches the
  // channel, as the last check shows.
  EXPECT_EQ(MessageOf([&] { Channel->LoadPropertiesFromFile(FileName("other.ini")); }),
            u"Error Loading Properties - Incompatible Plot Channel Configuration File Type");
  // A file that cannot be opened is reported under the same prefix; the rest of the message is
  // left open.
  EXPECT_EQ(MessageOf([&] { Channel->LoadPropertiesFromFile(FileName("missing.ini")); }).rfind(u"Error Loading Properties - ", 0),
            0u);
  EXPECT_EQ(Channel->TitleText(), u"loaded");
}

// Follows one log through buffering, refused calls, deactivation, appending and Clear, counting
// the lines on disk after each point.
TEST_F(ChannelFiles, TheLogIsWrittenInGroupsOfTheBufferSize) {
  Channel->SetLogFileName(FileName("log.txt"));
  Channel->SetLogBufferSize(3);
  Channel->LogActivate(false);
  // Counts the lines in the file itself while logging is still active, so a flush must really have
  // reached the disk.
  auto lines = [&] {
    const std::string bytes = Bytes("log.txt");
    return static_cast<Integer>(std::count(bytes.begin(), bytes.end(), '\n'));
  };
  // With a buffer of three, the third and the sixth point each trigger a flush. The seventh waits
  // in the buffer until LogDeactivate writes it.
  const Integer expected[] = {0, 0, 3, 3, 3, 6, 6};
  for (Integer i = 0; i < 7; ++i) {
    Channel->AddXY(i, i * 10);
    EXPECT_EQ(lines(), expected[i]) << i;
  }
  EXPECT_EQ(MessageOf([&] { Channel->SetLogFileName(FileName("other.txt")); }),
            u"Log File Name can not be changed while logging is active.");
  // Setting the name it already has is accepted even while logging is active; only a different
  // name is refused.
  Channel->SetLogFileName(FileName("log.txt"));
  EXPECT_EQ(MessageOf([&] { Channel->LogActivate(true); }), u"Logging Already Active");
  Channel->LogDeactivate();
  EXPECT_EQ(Bytes("log.txt"), "0\t0\r\n1\t10\r\n2\t20\r\n3\t30\r\n4\t40\r\n5\t50\r\n6\t60\r\n");
  EXPECT_EQ(MessageOf([&] { Channel->LogDeactivate(); }), u"Logging not Active");
  // Appending keeps what is there; Clear ends logging and writes what was buffered.
  Channel->LogActivate(true);
  // The log writes a null point as "7\t0", unlike a data file, which would have Null in the Y
  // column.
  Channel->AddXNull(7);
  Channel->Clear();
  EXPECT_FALSE(Channel->LoggingActive());
  // Seven lines from the first run, which appending kept, and the null point that Clear flushed.
  EXPECT_EQ(lines(), 8);
  EXPECT_NE(Bytes("log.txt").find("7\t0\r\n"), std::string::npos);
}

TEST_F(ChannelFiles, ActivatingALogNeedsANameAndForAppendingAFile) {
  EXPECT_EQ(MessageOf([&] { Channel->LogActivate(false); }), u"Log File Name not Defined");
  // The folder does not exist, so the log cannot be opened. A failed activation must leave logging
  // off.
  Channel->SetLogFileName(FileName("missing/log.txt"));
  EXPECT_NE(MessageOf([&] { Channel->LogActivate(true); }), u"(no exception)");
  EXPECT_FALSE(Channel->LoggingActive());
  Channel->SetLogFileName(FileName("absent.txt"));
  // Appending requires an existing file; it does not create one.
  EXPECT_NE(MessageOf([&] { Channel->LogActivate(true); }), u"(no exception)");
  EXPECT_FALSE(Channel->LoggingActive());
  Write("old.txt", "stale\r\n");
  Channel->SetLogFileName(FileName("old.txt"));
  // Starting without appending empties an old file at once, before any point is logged.
  Channel->LogActivate(false);
  EXPECT_EQ(Bytes("old.txt"), "");
}

// Points deleted, or a ring smaller than the buffer, leave fewer points than were counted: the
// flush writes the newest ones still held and never reads before the first.
TEST_F(ChannelFiles, AFlushAfterPointsWentWritesOnlyThePointsStillHeld) {
  Channel->SetLogFileName(FileName("log.txt"));
  Channel->SetLogBufferSize(5);
  Channel->LogActivate(false);
  for (double x : {1, 2, 3, 4}) Channel->AddXY(x, x);
  // Removes the three oldest points. Four are still counted as waiting for the log, but only the
  // point at 4 is left to write.
  Channel->DeletePoints(3);
  Channel->LogDeactivate();
  EXPECT_EQ(Bytes("log.txt"), "4\t4\r\n");
  Channel->Clear();
  Channel->SetRingBufferSize(2);
  Channel->LogActivate(false);
  // The fifth point triggers the flush, when the ring holds only 8 and 9. The points 5 to 7 were
  // pushed out before they could be logged.
  for (double x : {5, 6, 7, 8, 9}) Channel->AddXY(x, x);
  EXPECT_EQ(Bytes("log.txt"), "8\t8\r\n9\t9\r\n");
}

}  // namespace
