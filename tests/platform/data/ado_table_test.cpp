// TADOTable and TADOQuery over real SQLite files, cross-checked with the sqlite3 command: the
// application's two tables as the schema file makes them, rows posted by the program and rows
// written by others, the filters the program uses, deleting a test's rows, transactions.

#include <numeric>

#include "ado_test_support.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"
#include "platform/system/StringList.h"

namespace {

// The unnamed namespace keeps this helper private to the file, so the same name can be used in
// other test files without a clash at link time.
std::string Utf8(const String& s) { return UTF8Encode(s); }

class AdoTableTest : public ::testing::Test {
protected:
  // Builds the database from the schema script with the sqlite3 command and opens the connection,
  // but leaves both tables closed. Tests can therefore write rows or set a filter first and then
  // open only the tables they need.
  void SetUp() override {
    FFile = FDir.File("db.mdb");
    Sqlite3(FFile, ".read " + SchemaFile());
    FConnection.SetConnectionString(JetConnectionString(FFile));
    FConnection.SetLoginPrompt(false);
    FConnection.Open();
    FTests.SetConnection(&FConnection);
    FTests.SetTableName(u"测试列表");
    FSamples.SetConnection(&FConnection);
    FSamples.SetTableName(u"测试数据");
    FSamples.SetFilter(u"sid='1'");  // as designed: dormant until Filtered is switched on
  }

  // One sample row as the program saves it.
  void PostSample(Integer sid, Integer pid, const String& reading) {
    // FSamples must be open. If Post raises, the exception passes to the caller and the table
    // stays in insert state with the failed row, so the caller has to call Cancel before going on.
    FSamples.Append();
    FSamples.FieldByName(u"SID")->SetAsString(UTF8ToString(std::to_string(sid)));
    // The time is text counted in tenths from the first sample: PID 1 gives "0.0", PID 2 gives
    // "0.1" and PID 11 gives "1.0", from 10 / 10 and 10 % 10.
    FSamples.FieldByName(u"测试时间")->SetAsString(UTF8ToString(std::to_string((pid - 1) / 10)) + u"." +
                                                  UTF8ToString(std::to_string((pid - 1) % 10)));
    FSamples.FieldByName(u"PID")->SetAsInteger(pid);
    FSamples.FieldByName(u"测试数据")->SetAsString(reading);
    FSamples.Post();
  }

  void SelectTest(Integer sid) {
    // The filter is switched off while its text changes, so the set is selected once, with the new
    // expression in place. The number is written without quotes although SID is a text column in
    // this table.
    FSamples.SetFiltered(false);
    FSamples.SetFilter(u"SID=" + UTF8ToString(std::to_string(sid)));
    FSamples.SetFiltered(true);
  }

  // Reads the rows that pass the current filter, in the table's order. It moves the cursor and
  // leaves it at the end.
  std::vector<Integer> VisiblePids() {
    std::vector<Integer> pids;
    for (FSamples.First(); !FSamples.Eof(); FSamples.Next()) pids.push_back(FSamples.FieldByName(u"PID")->AsInteger());
    return pids;
  }

  // Destruction runs in reverse: the tables go first, then the connection they use, then the
  // folder with the file. Keep this order when adding members.
  TAdoTempDir FDir;
  std::string FFile;
  TADOConnection FConnection{nullptr};
  TADOTable FTests{nullptr};
  TADOTable FSamples{nullptr};
};

TEST_F(AdoTableTest, SchemaFileMakesTheApplicationsTablesWithTheirFieldTypes) {
  EXPECT_EQ(Sqlite3(FFile, "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('测试列表');"),
            "SID INTEGER, 测试名称 TEXT, 测试批次 TEXT, 测试时间 TEXT, 单位 TEXT, 上限 float, 下限 float, "
            "描述 TEXT, 最大值 float, 最小值 float, 规格 TEXT\n");
  EXPECT_EQ(Sqlite3(FFile, "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('测试数据');"),
            "SID TEXT, 测试时间 TEXT, PID INTEGER, 测试数据 TEXT\n");

  // The same script run through the connection makes the same tables.
  TAdoTempDir other;
  // The catalog creates an empty database first, because opening a connection to a missing file is
  // an error.
  TADOXCatalog().Create(JetConnectionString(other.File("new.mdb")));
  TADOConnection connection(nullptr);
  connection.SetConnectionString(JetConnectionString(other.File("new.mdb")));
  ExecuteScript(connection, UTF8ToString(ReadFileBytes(SchemaFile())));
  // Compares the stored CREATE statements, so the script must arrive through the connection with
  // the same text as through the command, not merely with equivalent columns.
  EXPECT_EQ(Sqlite3(other.File("new.mdb"), ".schema"), Sqlite3(FFile, ".schema"));

  FTests.Open();
  FSamples.Open();
  struct TCase {
    TADOTable* Table;
    const char16_t* Field;
    TFieldType Type;
    // Numeric fields report 0. The text columns declare no length in the schema, and their fields
    // report 255.
    Integer Size;
  } cases[] = {
      {&FTests, u"SID", ftInteger, 0},          {&FTests, u"测试名称", ftWideString, 255},
      {&FTests, u"上限", ftFloat, 0},           {&FTests, u"规格", ftWideString, 255},
      {&FSamples, u"sid", ftWideString, 255},   {&FSamples, u"PID", ftInteger, 0},
      {&FSamples, u"测试数据", ftWideString, 255},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Field));
    TField* field = c.Table->FieldByName(c.Field);
    EXPECT_EQ(field->DataType(), c.Type);
    EXPECT_EQ(field->Size(), c.Size);
  }
  EXPECT_EQ(FTests.FieldCount(), 11);
}

TEST_F(AdoTableTest, RowsPostedThroughTheTableAreReadBackBySqlite3) {
  FTests.Open();
  FTests.Append();
  FTests.FieldByName(u"SID")->SetAsInteger(1);
  FTests.FieldByName(u"测试名称")->SetAsString(u"拉力");
  FTests.FieldByName(u"测试批次")->SetAsString(u"B-7");
  FTests.FieldByName(u"测试时间")->SetAsString(u"12/12/2026 10:30:00");
  FTests.FieldByName(u"单位")->SetAsString(u"N");
  FTests.FieldByName(u"上限")->SetAsFloat(10.5);
  FTests.FieldByName(u"下限")->SetAsFloat(-2);
  FTests.FieldByName(u"描述")->SetAsString(u"it's \"quoted\"");
  // The maximum is far below the minimum on purpose of the check: both huge values have to survive
  // with their sign and exponent.
  FTests.FieldByName(u"最大值")->SetAsFloat(-1e300);
  FTests.FieldByName(u"最小值")->SetAsFloat(1e300);
  FTests.Post();
  FSamples.Open();
  // The readings are text and must keep their zeros: "12.50" and "007" would come back as 12.5 and
  // 7 if they passed through a number on the way.
  PostSample(1, 1, u"12.50");
  PostSample(1, 2, u"-0.10");
  PostSample(1, 11, u"007");

  // The last column was not set before Post and must be stored as null. typeof is used because
  // sqlite3 prints a null and an empty text alike, as nothing.
  EXPECT_EQ(Sqlite3(FFile, "SELECT SID, 测试名称, 测试批次, 测试时间, 单位, 上限, 下限, 描述, 最大值, 最小值, "
                           "typeof(规格) FROM 测试列表;"),
            "1|拉力|B-7|12/12/2026 10:30:00|N|10.5|-2.0|it's \"quoted\"|-1.0e+300|1.0e+300|null\n");
  EXPECT_EQ(Sqlite3(FFile, "SELECT SID, typeof(SID), 测试时间, PID, typeof(PID), 测试数据 FROM 测试数据 ORDER BY rowid;"),
            "1|text|0.0|1|integer|12.50\n"
            "1|text|0.1|2|integer|-0.10\n"
            "1|text|1.0|11|integer|007\n");
}

TEST_F(AdoTableTest, RowsWrittenBySqlite3AppearInRowidOrder) {
  // The SIDs are out of order on purpose: sorted by SID the last row would be 5, by rowid it is 3.
  Sqlite3(FFile, "INSERT INTO 测试列表(SID, 测试名称) VALUES (2, '第二'), (5, '第五'), (3, '第三');");
  FTests.Open();
  ASSERT_EQ(FTests.RecordCount(), 3);
  // The last row is the last one written, whatever its SID: the next SID follows it.
  FTests.Last();
  EXPECT_EQ(FTests.FieldByName(u"SID")->AsInteger(), 3);
  EXPECT_EQ(Utf8(FTests.FieldByName(u"测试名称")->AsString()), "第三");
  EXPECT_TRUE(FTests.FieldByName(u"上限")->IsNull());

  // One row is added and one removed, so the count is 3 before and after. Only the checks of the
  // last row (4) and the first (5) show that Refresh really read the file again.
  Sqlite3(FFile, "INSERT INTO 测试列表(SID) VALUES (4); DELETE FROM 测试列表 WHERE SID = 2;");
  FTests.Refresh();
  EXPECT_EQ(FTests.RecordCount(), 3);
  FTests.Last();
  EXPECT_EQ(FTests.FieldByName(u"SID")->AsInteger(), 4);
  FTests.First();
  EXPECT_EQ(FTests.FieldByName(u"SID")->AsInteger(), 5);
}

TEST_F(AdoTableTest, RowidsAnywhereInTheirRangeAreRead) {
  // These are the smallest and largest 64-bit rowids with -1 and 0 between them. Reading that
  // starts at 0 would miss the first two rows, and adding 1 to the last rowid to find the next
  // page would overflow.
  Sqlite3(FFile, "INSERT INTO 测试列表(rowid, SID) VALUES (-9223372036854775808, 1), (-1, 2), (0, 3), "
                 "(9223372036854775807, 4);");
  FTests.Open();
  std::vector<Integer> sids;
  for (FTests.First(); !FTests.Eof(); FTests.Next()) sids.push_back(FTests.FieldByName(u"SID")->AsInteger());
  EXPECT_EQ(sids, (std::vector<Integer>{1, 2, 3, 4}));
}

// Rowids in three stretches with gaps between them, over several pages of rows: record numbers
// and bookmarks find the same rows as sqlite3 shows, also after a delete in the middle and an
// insert whose rowid (the largest) lands between small ones.
TEST_F(AdoTableTest, RowidsWithGapsKeepRecordNumbersAndBookmarks) {
  // SIDs run from 1 to 3000, while the rowids are 1 to 1000, then 6001 to 7000, then 16003 to
  // 19000 in steps of 3. A record number therefore equals the SID but not, after the first
  // stretch, the rowid.
  Sqlite3(FFile, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO 测试列表(rowid, SID) SELECT CASE WHEN i <= 1000 THEN i WHEN i <= 2000 "
                 "THEN i + 5000 ELSE i * 3 + 10000 END, i FROM n;");
  FTests.Open();
  std::vector<Integer> expected(3000);
  std::iota(expected.begin(), expected.end(), 1);
  auto sid = [this] { return FTests.FieldByName(u"SID")->AsInteger(); };
  // Walks the whole table and then jumps to single rows, comparing both with expected. The caller
  // keeps expected in step with each change. An ASSERT that fails in here leaves only the lambda,
  // and the test goes on to its next step.
  auto check = [&](const char* step) {
    ASSERT_EQ(FTests.RecordCount(), static_cast<Integer>(expected.size())) << step;
    std::vector<Integer> walked;
    for (FTests.First(); !FTests.Eof(); FTests.Next()) walked.push_back(sid());
    EXPECT_EQ(walked, expected) << step;
    // The numbers lie on both sides of each gap (1000 and 1001, 2000 and 2001) and at the ends.
    // The last one follows the current size, which drops to 2999 after the delete.
    for (Integer recNo : {1, 999, 1000, 1001, 1500, 2000, 2001, 2999, static_cast<Integer>(expected.size())}) {
      FTests.SetRecNo(recNo);
      ASSERT_EQ(sid(), expected[recNo - 1]) << step << " row " << recNo;
      const TBookmark mark = FTests.GetBookmark();
      // Moves away from the marked row first, so that GotoBookmark has to find it again and cannot
      // pass by staying put.
      FTests.First();
      FTests.GotoBookmark(mark);
      EXPECT_EQ(FTests.RecNo(), recNo) << step;
    }
  };
  check("opened");
  FTests.SetRecNo(1500);
  FTests.Delete();
  // Record 1500 is index 1499. After the delete the cursor stands on the row that followed, SID
  // 1501.
  expected.erase(expected.begin() + 1499);
  EXPECT_EQ(sid(), 1501);
  check("deleted in the middle");
  FTests.SetRecNo(10);
  FTests.Insert();
  FTests.FieldByName(u"SID")->SetAsInteger(9999);
  FTests.Post();
  // Insert places the row before the current one, so it shows up as record 10, index 9, although
  // its rowid is the largest in the file. It keeps that place until Refresh reads the rows in
  // rowid order, and then it moves to the end.
  expected.insert(expected.begin() + 9, 9999);
  check("inserted between small rowids");
  EXPECT_EQ(Sqlite3(FFile, "SELECT SID FROM 测试列表 ORDER BY rowid DESC LIMIT 1;"), "9999\n");
  FTests.Refresh();
  expected.erase(expected.begin() + 9);
  expected.push_back(9999);
  check("refreshed");
}

TEST_F(AdoTableTest, FilterSidOnTheTextColumnFindsTheTestsRows) {
  // The text column turns the unquoted 3 into '3', so three rows match SID 3. '30', '13' and '3.0'
  // are different texts and must not match, even though '3.0' is an equal number.
  Sqlite3(FFile, "INSERT INTO 测试数据(SID, PID, 测试数据) VALUES "
                 "('3', 1, '1.5'), ('30', 1, '9'), ('3', 2, '2.5'), ('13', 1, '9'), ('3.0', 1, '9'), "
                 "(3, 3, '3.5'), (NULL, 1, '9');");
  FSamples.Open();
  EXPECT_EQ(FSamples.RecordCount(), 7);  // the design-time filter stays dormant
  // Rows come in rowid order, so "SID=3 OR SID=13" gives PIDs 1, 2, then 1 from SID 13, then 3.
  // LIKE takes * as its wildcard, and "SID = NULL" finds the row with a null, where plain SQL
  // would find none.
  struct TCase {
    const char16_t* Filter;
    std::vector<Integer> Pids;
  } cases[] = {
      {u"SID=3", {1, 2, 3}},
      {u"sid = '3'", {1, 2, 3}},
      {u"[SID]=3 AND PID>=2", {2, 3}},
      {u"SID=3 OR SID=13", {1, 2, 1, 3}},
      {u"测试数据 LIKE '*.5'", {1, 2, 3}},
      {u"SID = NULL", {1}},
      {u"SID=4", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(Utf8(c.Filter));
    FSamples.SetFiltered(false);
    FSamples.SetFilter(c.Filter);
    FSamples.SetFiltered(true);
    EXPECT_EQ(FSamples.RecordCount(), static_cast<Integer>(c.Pids.size()));
    EXPECT_EQ(VisiblePids(), c.Pids);
  }
  // On the integer column of the test table the same filter compares numbers.
  Sqlite3(FFile, "INSERT INTO 测试列表(SID) VALUES (3), (30), (3);");
  // As a number '3.0' equals 3, so two of the three rows match here, whereas on the text column
  // above it would be a different value. The filter is set before the table opens and must apply
  // from the start.
  FTests.SetFilter(u"SID='3.0'");
  FTests.SetFiltered(true);
  FTests.Open();
  EXPECT_EQ(FTests.RecordCount(), 2);
}

TEST_F(AdoTableTest, DeleteWalksAFilteredSetToItsEnd) {
  FTests.Open();
  FSamples.Open();
  for (Integer sid : {1, 2, 3}) {
    FTests.Append();
    FTests.FieldByName(u"SID")->SetAsInteger(sid);
    FTests.Post();
  }
  // Samples of tests 2 and 3 alternate, so the rows to delete are not neighbours in the file. The
  // sample of SID 30 would be caught by a filter that compared only the beginning of the text.
  for (Integer pid = 1; pid <= 4; ++pid)
    for (Integer sid : {2, 3}) PostSample(sid, pid, u"1.00");
  PostSample(30, 1, u"1.00");

  // The delete command: the samples of the selected test first, then the test row.
  FTests.Last();
  SelectTest(FTests.FieldByName(u"SID")->AsInteger());
  FSamples.First();
  Integer deleted = 0;
  while (!FSamples.Eof()) {
    // Delete moves the cursor to the next row that passes the filter, so the loop must not call
    // Next as well: that would skip every second row.
    FSamples.Delete();
    // Stops the test if Eof does not arrive after the four matching samples, instead of letting
    // the loop run on.
    ASSERT_LE(++deleted, 4);
  }
  EXPECT_EQ(deleted, 4);
  EXPECT_EQ(FSamples.RecordCount(), 0);
  FTests.Delete();
  // Only the samples of test 3 are gone: four remain for test 2 and the one for SID 30.
  EXPECT_EQ(Sqlite3(FFile, "SELECT SID, count(*) FROM 测试数据 GROUP BY SID ORDER BY SID;"), "2|4\n30|1\n");
  EXPECT_EQ(Sqlite3(FFile, "SELECT group_concat(SID) FROM 测试列表;"), "1,2\n");
  // The next test takes the SID after the new last row.
  FTests.Last();
  EXPECT_EQ(FTests.FieldByName(u"SID")->AsInteger() + 1, 3);

  SelectTest(2);
  EXPECT_EQ(VisiblePids(), (std::vector<Integer>{1, 2, 3, 4}));
}

TEST_F(AdoTableTest, AFailingPostInsideATransactionRollsBackCompletely) {
  // The trigger makes the third sample fail with the message of a full disk. RAISE(ABORT) undoes
  // only the failing insert and leaves the transaction open, so undoing the first two rows is up
  // to RollbackTrans.
  Sqlite3(FFile, "CREATE TRIGGER full BEFORE INSERT ON 测试数据 WHEN NEW.PID = 3 "
                 "BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
  FSamples.Open();
  PostSample(1, 1, u"0.50");  // committed before the transaction

  FConnection.BeginTrans();
  try {
    // PIDs 1 and 2 are posted and the third post raises, so CommitTrans is not reached.
    for (Integer pid = 1; pid <= 5; ++pid) PostSample(2, pid, u"1.00");
    FConnection.CommitTrans();
    FAIL() << "the third post should fail";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("disk is full"), std::string::npos) << e.what();
    FConnection.RollbackTrans();  // with the failed row still in the insert buffer
  }
  EXPECT_EQ(Sqlite3(FFile, "SELECT SID, PID FROM 测试数据;"), "1|1\n");
  // The rollback undoes the rows in the file but does not end the insert, so Cancel has to come
  // before Refresh.
  EXPECT_EQ(FSamples.State(), dsInsert);
  FSamples.Cancel();
  FSamples.Refresh();
  EXPECT_EQ(FSamples.RecordCount(), 1);
  EXPECT_EQ(FSamples.FieldByName(u"SID")->AsString(), u"1");
  // A data set that was browsing sees the rollback at once.
  FConnection.BeginTrans();
  PostSample(4, 1, u"1.00");
  // The count includes the row posted inside the open transaction; after the rollback it falls
  // back to 1 without a call to Refresh.
  EXPECT_EQ(FSamples.RecordCount(), 2);
  FConnection.RollbackTrans();
  EXPECT_EQ(FSamples.RecordCount(), 1);

  // Without a transaction the rows posted before the failure stay, as the program expects.
  EXPECT_THROW(for (Integer pid = 1; pid <= 5; ++pid) PostSample(3, pid, u"1.00"), EDatabaseError);
  // Needed once more because the failed post left the table in insert state. The two rows before
  // it were each committed by their own Post.
  FSamples.Cancel();
  EXPECT_EQ(Sqlite3(FFile, "SELECT count(*) FROM 测试数据 WHERE SID = '3';"), "2\n");
}

// A commit the disk refuses leaves the file unreadable until it is mended (its journal waits to be
// rolled back). The rollback then cannot read the rows again: the data sets show the rows they
// showed before the transaction, from memory, and none of the rows undone. Once the file is
// mended they read it as before.
TEST_F(AdoTableTest, ARollbackTheDiskRefusesShowsTheRowsAsBeforeTheTransaction) {
  Sqlite3(FFile, "INSERT INTO 测试列表(SID, 描述) VALUES (1, 'first'), (2, 'second');"
                 "INSERT INTO 测试数据 VALUES ('1', '0.0', 1, '1.50'), ('1', '0.1', 2, '2.50');");
  FTests.Open();
  FSamples.Open();
  SelectTest(1);
  FTests.Last();
  // Made immutable only after both tables have been opened and have shown their rows, since those
  // are the rows the rollback must bring back.
  TImmutableFile refusing(FFile);
  if (!refusing.Made()) GTEST_SKIP() << "chattr +i is not allowed here";

  FConnection.BeginTrans();
  FTests.Append();
  FTests.FieldByName(u"SID")->SetAsInteger(3);
  // Posting still succeeds here: SQLite can hold the changed pages in memory until the commit,
  // which is the step that meets the refusal.
  FTests.Post();
  PostSample(1, 3, u"3.50");
  try {
    FConnection.CommitTrans();
    FAIL() << "the commit should fail on the immutable file";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("The system refused to write the database"), std::string::npos) << e.what();
    // The rollback raises because the rows cannot be read again, yet it ends the transaction, as
    // the check of InTransaction after this block shows.
    EXPECT_THROW(FConnection.RollbackTrans(), EDatabaseError) << "the rows cannot be read again";
  }
  EXPECT_FALSE(FConnection.InTransaction());
  auto column = [](TDataSet& Set, const Char* Name) {
    std::string values;
    for (Set.First(); !Set.Eof(); Set.Next()) values += Utf8(Set.FieldByName(Name)->AsString()) + ",";
    return values;
  };
  EXPECT_EQ(column(FTests, u"描述"), "first,second,");
  // FSamples still has the filter for SID 1 on. Neither the posted sample "3.50" nor test 3 may
  // appear.
  EXPECT_EQ(column(FSamples, u"测试数据"), "1.50,2.50,");

  // The file has to be writable again before Refresh, because the journal can be rolled back only
  // by writing to the database.
  refusing.Mend();
  FTests.Refresh();
  FSamples.Refresh();
  EXPECT_EQ(column(FTests, u"描述"), "first,second,");
  EXPECT_EQ(VisiblePids(), (std::vector<Integer>{1, 2}));
  EXPECT_EQ(Sqlite3(FFile, "SELECT (SELECT count(*) FROM 测试列表), (SELECT count(*) FROM 测试数据);"), "2|2\n");
}

TEST_F(AdoTableTest, EditPostsAnUpdateAndARowDeletedBehindTheCursorIsReported) {
  Sqlite3(FFile, "INSERT INTO 测试列表(SID, 描述) VALUES (1, 'old'), (2, 'other');");
  FTests.Open();
  FTests.Edit();
  FTests.FieldByName(u"描述")->SetAsString(u"new");
  FTests.Post();
  EXPECT_EQ(Sqlite3(FFile, "SELECT 描述 FROM 测试列表 ORDER BY rowid;"), "new\nother\n");

  // Removes the row under the cursor from outside, while the table still shows it.
  Sqlite3(FFile, "DELETE FROM 测试列表 WHERE SID = 1;");
  FTests.Edit();
  FTests.FieldByName(u"描述")->SetAsString(u"lost");
  // An update that matches no row is not an error in SQL, so the loss would pass unnoticed if the
  // table did not raise one itself. The same holds for Delete below, which is tried after Cancel
  // has ended the edit.
  EXPECT_THROW(FTests.Post(), EADOError);
  FTests.Cancel();
  EXPECT_THROW(FTests.Delete(), EADOError);
  EXPECT_EQ(Sqlite3(FFile, "SELECT 描述 FROM 测试列表;"), "other\n");
}

TEST_F(AdoTableTest, LargeTablesAreReadByPagesInTheRightPlaces) {
  Sqlite3(FFile, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO 测试数据(SID, PID, 测试数据) SELECT i % 7, i, printf('%d.5', i) FROM n;");
  FSamples.Open();
  ASSERT_EQ(FSamples.RecordCount(), 5000);
  Int64 sum = 0;
  for (FSamples.First(); !FSamples.Eof(); FSamples.Next()) sum += FSamples.FieldByName(u"PID")->AsInteger();
  // The sum of 1 to 5000 is 12502500; a single page skipped or read twice would change it.
  EXPECT_EQ(sum, 5000LL * 5001 / 2);
  FSamples.SetRecNo(2500);
  EXPECT_EQ(FSamples.FieldByName(u"PID")->AsInteger(), 2500);
  // MoveBy returns the distance actually moved. From record 2500 it lands on 1500, whose reading
  // is "1500.5".
  EXPECT_EQ(FSamples.MoveBy(-1000), -1000);
  EXPECT_EQ(Utf8(FSamples.FieldByName(u"测试数据")->AsString()), "1500.5");

  // A sparse filter (rows far apart) and a dense one both give the right rows.
  SelectTest(0);
  // SID is i % 7, so SID 0 holds the multiples of 7: 5000 / 7 gives 714 rows, the last with PID
  // 714 * 7 = 4998.
  EXPECT_EQ(FSamples.RecordCount(), 714);
  FSamples.Last();
  EXPECT_EQ(FSamples.FieldByName(u"PID")->AsInteger(), 4998);
  FSamples.SetFiltered(false);
  FSamples.SetFilter(u"PID=1 OR PID=2501 OR PID=5000");
  FSamples.SetFiltered(true);
  EXPECT_EQ(VisiblePids(), (std::vector<Integer>{1, 2501, 5000}));
}

// A walk reads page after page into the same rows: each row shows its own value whatever the
// row read into the same place before it held (a longer text, no text, bytes, another script).
TEST_F(AdoTableTest, EveryRowOfAWalkShowsItsOwnValue) {
  // The remainder of i by 5 picks the kind of value: 0 a long text, 1 a single letter, 2 null, 3
  // two raw bytes and 4 a Chinese text. Neighbouring rows thus differ in length, type and script.
  Sqlite3(FFile, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO 测试数据(SID, PID, 测试数据) SELECT 1, i, CASE i % 5 "
                 "WHEN 0 THEN printf('reading %d, a note longer than any short text', i) WHEN 1 THEN 'x' "
                 "WHEN 2 THEN NULL WHEN 3 THEN x'00ff' ELSE '第' || i END FROM n;");
  FSamples.Open();
  Integer pid = 0;
  for (FSamples.First(); !FSamples.Eof(); FSamples.Next()) {
    ++pid;
    SCOPED_TRACE(pid);
    ASSERT_EQ(FSamples.FieldByName(u"PID")->AsInteger(), pid);
    // Read as a Variant and not with AsString, so that null, bytes and text can be told apart by
    // type: the bytes must arrive as varString and the texts as varUString.
    const Variant value = FSamples.FieldByName(u"测试数据")->Value();
    switch (pid % 5) {
      case 0:
        EXPECT_EQ(Utf8(VarToStr(value)), "reading " + std::to_string(pid) + ", a note longer than any short text");
        break;
      case 1: EXPECT_EQ(Utf8(VarToStr(value)), "x"); break;
      case 2: EXPECT_TRUE(VarIsNull(value)); break;
      case 3: EXPECT_EQ(VarType(value), varString); break;
      default: EXPECT_EQ(Utf8(VarToStr(value)), "第" + std::to_string(pid));
    }
    if (pid % 5 != 2 && pid % 5 != 3) {
      EXPECT_EQ(VarType(value), varUString);
    }
  }
  EXPECT_EQ(pid, 3000);
}

TEST_F(AdoTableTest, MissingTablesRaiseTheDataAccessError) {
  FTests.Close();
  TADOTable missing(nullptr);
  missing.SetConnection(&FConnection);
  // The brackets only quote the name and are dropped when it is set, so TableName gives it back
  // without them.
  missing.SetTableName(u"[没有]");
  EXPECT_EQ(missing.TableName(), u"没有");
  try {
    missing.Open();
    FAIL();
  } catch (const EADOError& e) {
    EXPECT_NE(std::string(e.what()).find("没有"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(missing.Active());
  TADOTable unconnected(nullptr);
  unconnected.SetTableName(u"测试列表");
  EXPECT_THROW(unconnected.Open(), EADOError);
}

TEST_F(AdoTableTest, QueriesTakeParametersAndTheirRowsCannotBeChanged) {
  Sqlite3(FFile, "INSERT INTO 测试数据(SID, PID, 测试数据) VALUES ('1', 1, 'a'), ('2', 1, 'b'), ('1', 2, 'c');");
  TADOQuery query(nullptr);
  query.SetConnection(&FConnection);
  // The window count gives each row the size of the whole result, here 2. It is a computed column,
  // which belongs to no table.
  query.SQL()->SetText(u"select PID, 测试数据, count(*) over () as n from [测试数据] "
                       u"where SID = :sid order by PID desc");
  ASSERT_EQ(query.Parameters()->Count(), 1);
  // The parameter is written :sid in the SQL and found as "SID", so the lookup ignores case.
  query.Parameters()->ParamByName(u"SID")->SetValue(Variant(u"1"));
  query.Open();
  EXPECT_EQ(query.RecordCount(), 2);
  EXPECT_EQ(Utf8(query.FieldByName(u"测试数据")->AsString()), "c");
  EXPECT_EQ(query.FieldByName(u"n")->AsInteger(), 2);
  query.Edit();
  query.FieldByName(u"测试数据")->SetAsString(u"x");
  // Edit and setting the field are still allowed on a query; the refusal comes at Post, and Cancel
  // then leaves the edit.
  EXPECT_THROW(query.Post(), EADOError);
  query.Cancel();

  // Changing the SQL closes the query, and the parameter is given its value again for the new
  // statement.
  query.SQL()->SetText(u"delete from [测试数据] where SID = :sid");
  EXPECT_FALSE(query.Active());
  query.Parameters()->ParamByName(u"sid")->SetValue(Variant(u"1"));
  EXPECT_EQ(query.ExecSQL(), 2);
  // A delete returns no rows to show, so it has to be run with ExecSQL, and Open raises. Only the
  // row with SID 2 is left in the file.
  EXPECT_THROW(query.Open(), EADOError);
  EXPECT_EQ(Sqlite3(FFile, "SELECT SID FROM 测试数据;"), "2\n");
}

}  // namespace
