// Saving, numbering and deleting recorded tests, read back by the sqlite3 command: the values as
// the tables take them, and a save or delete that fails part way leaving nothing of itself behind.

#include <functional>

#include "StoreFixture.h"
#include "platform/system/Exceptions.h"

namespace {

TEST_F(StoreTest, SavesTheTestRowAndEverySampleAsRecorded) {
  TRecording recording(1, CyclingReadings(70'000));
  recording.Readings[41] = u"1234.5";    // the largest reading
  recording.Readings[68'000] = u"-999.99";  // the smallest
  Save(recording);

  EXPECT_EQ(Read("SELECT SID, typeof(SID), 测试名称, 测试批次, 测试时间, 单位, 上限, 下限, 描述, 最大值, 最小值 "
                 "FROM 测试列表;"),
            "1|integer|拉力测试 1|B-7|12/13/2026 10:15:00 AM|N|2.5|1.5|spring 3|1234.5|-999.99\n");
  EXPECT_EQ(Read("SELECT count(*), min(PID), max(PID), count(DISTINCT PID), typeof(PID), typeof(SID) FROM 测试数据;"),
            "70000|1|70000|70000|integer|text\n");
  EXPECT_EQ(Read("SELECT SID, 测试时间, PID, 测试数据 FROM 测试数据 WHERE PID IN (1, 2, 11, 42, 70000) ORDER BY PID;"),
            "1|0.0|1|1.50\n1|0.1|2|-2.50\n1|1.0|11|11.50\n1|4.1|42|1234.5\n1|6999.9|70000|-0.50\n");
  // Every time is its sample's 0.1 s step with one decimal, however far the running total went.
  EXPECT_EQ(Read("SELECT count(*) FROM 测试数据 WHERE 测试时间 <> printf('%.1f', (PID - 1) / 10.0) OR SID <> '1';"),
            "0\n");
  EXPECT_EQ(FTests.RecordCount(), 1);
  EXPECT_EQ(FSamples.RecordCount(), 70'000);
}

// A test without samples has no largest or smallest reading: its row leaves both empty.
TEST_F(StoreTest, ATestWithoutSamplesStoresOnlyItsRowWithoutExtremes) {
  Save(TRecording(1));
  EXPECT_EQ(Read("SELECT typeof(最大值), typeof(最小值) FROM 测试列表;"), "null|null\n");
  EXPECT_EQ(Read("SELECT count(*) FROM 测试数据;"), "0\n");
}

TEST_F(StoreTest, NextSidFollowsTheLastRow) {
  EXPECT_EQ(NextTestSID(FTests), 1);
  for (Integer sid = 1; sid <= 3; ++sid) Save(TRecording(NextTestSID(FTests), {u"1.00"}));
  EXPECT_EQ(NextTestSID(FTests), 4);
  SelectTest(3);
  DeleteSelectedTest(FConnection, FTests, FSamples);
  EXPECT_EQ(NextTestSID(FTests), 3);
  EXPECT_EQ(Read("SELECT group_concat(SID) FROM 测试列表;"), "1,2\n");
}

TEST_F(StoreTest, DeleteRemovesTheSelectedTestAndOnlyItsSamples) {
  for (Integer sid = 1; sid <= 3; ++sid) Save(TRecording(sid, CyclingReadings(100 * sid)));
  SelectTest(2);
  DeleteSelectedTest(FConnection, FTests, FSamples);

  EXPECT_EQ(Read("SELECT group_concat(SID) FROM 测试列表;"), "1,3\n");
  EXPECT_EQ(Read("SELECT SID, count(*), min(PID), max(PID) FROM 测试数据 GROUP BY SID ORDER BY SID;"),
            "1|100|1|100\n3|300|1|300\n");
  EXPECT_TRUE(FSamples.IsEmpty());  // still filtered on the deleted test
  EXPECT_EQ(FTests.RecordCount(), 2);
}

TEST_F(StoreTest, AFailedDeleteLeavesTheTestAndAllItsSamples) {
  Save(TRecording(1, CyclingReadings(50)));
  Read("CREATE TRIGGER keep_tests BEFORE DELETE ON 测试列表 BEGIN SELECT RAISE(ABORT, 'tests are kept'); END;");
  SelectTest(1);
  EXPECT_THROW(DeleteSelectedTest(FConnection, FTests, FSamples), Exception);

  EXPECT_EQ(Read("SELECT (SELECT count(*) FROM 测试列表), (SELECT count(*) FROM 测试数据);"), "1|50\n");
  EXPECT_EQ(FSamples.RecordCount(), 50);
  EXPECT_EQ(FTests.RecordCount(), 1);
  EXPECT_FALSE(FConnection.InTransaction());
}

// A save that fails leaves nothing of itself: not its test row, not the samples posted before the
// failure. The earlier test stays, both data sets browse what the file holds, and once the cause is
// gone the same recording saves whole, once.
TEST_F(StoreTest, AFailedSaveLeavesNoRowAndCanBeRepeated) {
  Save(TRecording(1, CyclingReadings(20)));
  TRecording recording(2, CyclingReadings(1'000));
  struct TFailure {
    const char* Cause;
    std::function<void()> Break;
    std::function<void()> Mend;
  };
  const TFailure failures[] = {
      {"a sample row refused part way",
       [&] { Read("CREATE TRIGGER refuse BEFORE INSERT ON 测试数据 WHEN NEW.PID = 500 "
                  "BEGIN SELECT RAISE(ABORT, 'sample refused'); END;"); },
       [&] { Read("DROP TRIGGER refuse;"); }},
      {"the test row refused",
       [&] { Read("CREATE TRIGGER refuse BEFORE INSERT ON 测试列表 BEGIN SELECT RAISE(ABORT, 'test refused'); END;"); },
       [&] { Read("DROP TRIGGER refuse;"); }},
      {"a read-only database",
       [&] { FConnection.Close(); FConnection.SetMode(cmRead); Connect(); },
       [&] { FConnection.Close(); FConnection.SetMode(cmUnknown); Connect(); }},
      {"no upper limit shown yet",
       [&] { recording.Test.UpperLimitCaption = u""; },
       [&] { recording.Test.UpperLimitCaption = u"2.5"; }},
  };
  for (const TFailure& failure : failures) {
    SCOPED_TRACE(failure.Cause);
    failure.Break();
    EXPECT_THROW(Save(recording), Exception);
    EXPECT_EQ(Read("SELECT group_concat(SID), (SELECT count(*) FROM 测试数据) FROM 测试列表;"), "1|20\n");
    EXPECT_FALSE(FConnection.InTransaction());
    EXPECT_EQ(FTests.State(), dsBrowse);
    EXPECT_EQ(FSamples.State(), dsBrowse);
    EXPECT_EQ(FTests.RecordCount(), 1);
    EXPECT_EQ(FSamples.RecordCount(), 20);
    failure.Mend();
  }
  Save(recording);
  EXPECT_EQ(Read("SELECT SID, count(*), min(PID), max(PID) FROM 测试数据 GROUP BY SID ORDER BY SID;"),
            "1|20|1|20\n2|1000|1|1000\n");
  EXPECT_EQ(Read("SELECT group_concat(SID) FROM 测试列表;"), "1,2\n");
}

}  // namespace
