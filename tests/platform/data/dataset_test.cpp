/*
 * Drives a data set over rows held in memory and checks what a caller sees: cursor flags, record
 * numbers, edit states, errors, events and filters. The fixture's tests put rows straight into the
 * store, open the set, act on it and compare the view with the stored rows. Later tests leave the
 * fixture: two cover opening from streamed properties and a failing open, and the last one plugs
 * in a row provider that logs the size of each read. Columns, and event handlers that must hear
 * the opening, are set before Open, because that is when fields are built and the first events
 * fire.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "platform/classes/Properties.h"
#include "tests/platform/data/DataTestSupport.h"

namespace {

// The table's name matters here: the expected error texts begin with "Samples: ".
class DataSetTest : public ::testing::Test {
protected:
  DataSetTest() : table(nullptr) {
    table.SetName(u"Samples");
    DefineSamples(table);
  }
  // Goes to the store without touching the cursor or the edit state. On an open set the row
  // therefore stays unseen until Refresh, which lets a test play another writer.
  void AddSample(const String& sid, Integer pid) {
    table.AddRow({Variant(sid), Variant(u"0.0"), Variant(pid), Variant(u"1.5")});
  }
  // SID values 1, 3, 2, 3, 3 with PIDs 1..5.
  void AddMixedSamples() {
    // The filter SID=3 keeps PIDs 2, 4 and 5, so the matches have a gap and do not begin on the
    // first row.
    const char16_t* sids[] = {u"1", u"3", u"2", u"3", u"3"};
    for (Integer i = 0; i < 5; ++i) AddSample(sids[i], i + 1);
  }
  // Reads through the current row, so during an edit it gives the value typed and not yet posted.
  Integer Pid() { return table.FieldByName(u"PID")->AsInteger(); }

  // Declared ahead of the table so that it is constructed before it and destroyed after it.
  TFixedFormatSettings settings;
  TMemoryDataSet table;
};

// With no rows both end flags hold at once, and no move may clear either. The fields still exist
// and read as Null, so callers need not test for rows before reading.
TEST_F(DataSetTest, EmptySetIsEofAndBofEverywhere) {
  table.Open();
  EXPECT_TRUE(table.Eof());
  EXPECT_TRUE(table.Bof());
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.RecordCount(), 0);
  // Rows count from 1, so -1 cannot be mistaken for a position.
  EXPECT_EQ(table.RecNo(), -1);
  EXPECT_EQ(table.MoveBy(1), 0);
  table.Last();
  EXPECT_TRUE(table.Eof() && table.Bof());
  table.First();
  EXPECT_TRUE(table.Eof() && table.Bof());
  EXPECT_TRUE(table.FieldByName(u"PID")->IsNull());
  // Caught by hand since EXPECT_THROW would check only the type, not the text.
  try {
    table.Delete();
    FAIL() << "Delete on an empty set must fail";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"Samples: Cannot perform this operation on an empty dataset");
  }
}

// Eof and Bof report an attempt to go past an end, not the mere fact of standing on the last or
// first row.
TEST_F(DataSetTest, NavigationStopsAtTheEndsAndCountsRowsMoved) {
  for (Integer i = 1; i <= 3; ++i) AddSample(u"1", i);
  table.Open();
  EXPECT_TRUE(table.Bof());
  EXPECT_FALSE(table.Eof());
  EXPECT_EQ(Pid(), 1);

  table.Next();
  table.Next();
  EXPECT_EQ(Pid(), 3);
  EXPECT_FALSE(table.Eof()) << "reaching the last row is not Eof yet";
  table.Next();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(Pid(), 3) << "Next on the last row stays on it";
  EXPECT_EQ(table.RecNo(), 3);

  // From row 3 only two rows lie above, so the result is -2 rather than -10, and the shortfall
  // sets Bof.
  EXPECT_EQ(table.MoveBy(-10), -2);
  EXPECT_TRUE(table.Bof());
  EXPECT_EQ(Pid(), 1);
  EXPECT_EQ(table.MoveBy(-1), 0);
  // From row 1 of 3 only two steps are possible, so 10 gives 2 and sets Eof.
  EXPECT_EQ(table.MoveBy(10), 2);
  EXPECT_TRUE(table.Eof());

  // A direct jump to a row clears the Eof left by the move before. Valid numbers run from 1 to the
  // row count, and a refused number, here 4 or 0, leaves the cursor on row 2.
  table.SetRecNo(2);
  EXPECT_EQ(Pid(), 2);
  EXPECT_FALSE(table.Eof() || table.Bof());
  EXPECT_THROW(table.SetRecNo(4), EDatabaseError);
  EXPECT_THROW(table.SetRecNo(0), EDatabaseError);
  EXPECT_EQ(table.RecNo(), 2);

  table.Last();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(Pid(), 3);
  // INT32_MIN has no positive counterpart in 32 bits, so negating it or adding it to a row number
  // would overflow. From row 3 the answer is still -2.
  EXPECT_EQ(table.MoveBy(INT32_MIN), -2) << "huge distances do not overflow";
}

// The new row has no record number until it is posted. Then it takes its place in the view and the
// cursor stays on it.
TEST_F(DataSetTest, AppendPostStoresTheRowAndStandsOnIt) {
  AddSample(u"1", 1);
  table.Open();
  table.Append();
  EXPECT_EQ(table.State(), dsInsert);
  EXPECT_EQ(table.RecNo(), -1);
  table.FieldByName(u"SID")->SetAsString(u"2");
  table.FieldByName(u"PID")->SetAsInteger(7);
  table.Post();
  EXPECT_EQ(table.State(), dsBrowse);
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.RecNo(), 2);
  EXPECT_EQ(Pid(), 7);
  EXPECT_TRUE(table.FieldByName(u"测试数据")->IsNull()) << "unassigned columns stay Null";
  table.Last();
  EXPECT_EQ(Pid(), 7) << "the appended row is the last one";

  // Standing on row 1, Insert gives the new row number 1 and the old first row becomes row 2,
  // which is where Next finds PID 1.
  table.First();
  table.Insert();
  table.FieldByName(u"PID")->SetAsInteger(0);
  table.Post();
  EXPECT_EQ(table.RecNo(), 1) << "Insert puts the row before the current one";
  EXPECT_EQ(Pid(), 0);
  table.Next();
  EXPECT_EQ(Pid(), 1);
}

TEST_F(DataSetTest, CancelLeavesNothingAndReturnsToTheRow) {
  for (Integer i = 1; i <= 3; ++i) AddSample(u"1", i);
  table.Open();
  // Stands on row 2, away from both ends, so that returning to PID 2 after Cancel cannot happen by
  // accident.
  table.Next();
  table.Append();
  table.FieldByName(u"PID")->SetAsInteger(9);
  table.Cancel();
  EXPECT_EQ(table.RecordCount(), 3);
  // RecordCount is the size of the view and StoredRowCount that of the store. Checking both shows
  // that the cancelled row reached neither.
  EXPECT_EQ(table.StoredRowCount(), 3);
  EXPECT_EQ(Pid(), 2);

  // The field reads 20 while the edit is open although the stored row still holds 2, and Cancel
  // brings the 2 back.
  table.Edit();
  table.FieldByName(u"PID")->SetAsInteger(20);
  EXPECT_EQ(Pid(), 20);
  table.Cancel();
  EXPECT_EQ(Pid(), 2);

  table.Edit();
  table.FieldByName(u"PID")->SetAsInteger(21);
  table.Next();  // leaving the row posts it
  table.Prior();
  EXPECT_EQ(Pid(), 21);
}

// Writing to a field never starts an edit by itself: the caller must enter edit or insert mode
// first, or the write raises.
TEST_F(DataSetTest, EditOnAnEmptySetInsertsAndWritesNeedEditMode) {
  table.Open();
  try {
    table.FieldByName(u"PID")->SetAsInteger(1);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"Samples: Dataset not in edit or insert mode");
  }
  // There is no row to edit, so Edit turns into an insert and the caller must expect dsInsert.
  table.Edit();
  EXPECT_EQ(table.State(), dsInsert);
}

TEST_F(DataSetTest, FailedPostKeepsTheEditAndChangesNothing) {
  AddSample(u"1", 1);
  table.Open();
  // The text given here becomes the message of the error each write raises, and it stays in force
  // until it is set again.
  table.SetFailWrites(u"database is locked");
  table.Append();
  table.FieldByName(u"PID")->SetAsInteger(2);
  EXPECT_THROW(table.Post(), EDatabaseError);
  // The insert stays open with its typed PID, so the Post further down sends the same row without
  // any field being set again.
  EXPECT_EQ(table.State(), dsInsert);
  EXPECT_EQ(table.RecordCount(), 1);
  EXPECT_EQ(table.StoredRowCount(), 1);

  // The handler decides: retry after the cause is gone, or abort silently.
  Integer calls = 0;
  // The handler removes the cause before asking for a retry, so the second attempt succeeds within
  // the same Post call. One call to the handler and two rows at the end show that the row was
  // written once.
  table.OnPostError = [&](TDataSet*, EDatabaseError& e, TDataAction& action) {
    EXPECT_EQ(e.Message(), u"database is locked");
    ++calls;
    table.SetFailWrites(u"");
    action = daRetry;
  };
  table.Post();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(table.RecordCount(), 2);

  table.SetFailWrites(u"disk I/O error");
  // daAbort replaces the database error with EAbort, yet the edit stays open just as it does after
  // a plain failure.
  table.OnPostError = [](TDataSet*, EDatabaseError&, TDataAction& action) { action = daAbort; };
  table.Edit();
  table.FieldByName(u"PID")->SetAsInteger(3);
  EXPECT_THROW(table.Post(), EAbort);
  EXPECT_EQ(table.State(), dsEdit);
}

// Of PIDs 1 to 4, deleting PID 2 puts the cursor on PID 3, which becomes row 2. Deleting PID 4 at
// the end leaves nothing below, so the cursor falls back to PID 3, and this does not count as Eof.
TEST_F(DataSetTest, DeleteMovesToTheNextRowAndToTheNewLastAtTheEnd) {
  for (Integer i = 1; i <= 4; ++i) AddSample(u"1", i);
  table.Open();
  table.Next();
  table.Delete();
  EXPECT_EQ(Pid(), 3);
  EXPECT_EQ(table.RecNo(), 2);
  table.Last();
  table.Delete();
  EXPECT_EQ(Pid(), 3);
  EXPECT_FALSE(table.Eof());
  EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(DataSetTest, DeleteWalksAFilteredSetToItsEnd) {
  AddMixedSamples();
  table.Open();
  table.SetFilter(u"SID=3");
  table.SetFiltered(true);
  EXPECT_EQ(table.RecordCount(), 3);
  table.First();
  Integer deleted = 0;
  // There is no Next in the loop because Delete itself moves on: PID 2, then 4, then 5. Eof turns
  // true only when the last match is gone.
  while (!table.Eof()) {
    table.Delete();
    // Ends the test if Eof is never reached, where the loop would otherwise run on.
    ASSERT_LE(++deleted, 3);
  }
  EXPECT_EQ(deleted, 3);
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(table.StoredRowCount(), 2);
  table.SetFiltered(false);
  // The rows that did not match, PIDs 1 and 3, were not touched.
  EXPECT_EQ(SidsInView(table), (std::vector<String>{u"1", u"2"}));
}

TEST_F(DataSetTest, FilterChangesReapplyAndMoveToTheFirstMatch) {
  AddMixedSamples();
  table.SetFilter(u"sid='1'");  // set at design time, dormant until Filtered
  table.Open();
  EXPECT_EQ(table.RecordCount(), 5);
  // Leaves the cursor on row 5, so the filter has to move it.
  table.Last();

  // Only PID 1 has SID 1. The stored filter writes the column in lower case and quotes the value,
  // the next one does neither, and both match.
  table.SetFiltered(true);
  EXPECT_EQ(table.RecordCount(), 1);
  table.SetFilter(u"SID=3");
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(Pid(), 2) << "moved to the first match";
  EXPECT_TRUE(table.Bof());

  table.SetFilter(u"SID=9");
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_TRUE(table.Eof() && table.Bof());

  // A bad filter raises and leaves the filter in force as it was.
  table.SetFilter(u"SID=3");
  // One filter is malformed and the other names an unknown column. With Filtered on, both are
  // rejected at the assignment, before the text or the three matching rows change.
  EXPECT_THROW(table.SetFilter(u"SID=("), EDatabaseError);
  EXPECT_THROW(table.SetFilter(u"Nope=1"), EDatabaseError);
  EXPECT_EQ(table.Filter(), u"SID=3");
  EXPECT_EQ(table.RecordCount(), 3);

  table.SetFiltered(false);
  EXPECT_EQ(table.RecordCount(), 5);
  table.SetFilter(u"broken (");  // dormant: not parsed while Filtered is off
  // The error held back while the filter was dormant appears when it is switched on, and Filtered
  // then remains off.
  EXPECT_THROW(table.SetFiltered(true), EDatabaseError);
  EXPECT_FALSE(table.Filtered());
}

// The filter chooses rows when it is applied, not at each post. A row with SID 4 therefore stays
// among the three with SID 3, making four, until Refresh drops it; otherwise it would vanish right
// after the user saved it.
TEST_F(DataSetTest, RowsPostedUnderAFilterStayUntilItIsAppliedAgain) {
  AddMixedSamples();
  table.SetFilter(u"SID=3");
  table.SetFiltered(true);
  table.Open();
  table.Append();
  table.FieldByName(u"SID")->SetAsString(u"4");
  table.Post();
  EXPECT_EQ(table.RecordCount(), 4);
  table.Refresh();
  EXPECT_EQ(table.RecordCount(), 3);
}

TEST_F(DataSetTest, BookmarksWorkUnderTheFilter) {
  AddMixedSamples();
  table.Open();
  table.SetRecNo(2);  // PID 2, SID 3
  TBookmark second = table.GetBookmark();
  table.SetRecNo(3);  // PID 3, SID 2
  TBookmark third = table.GetBookmark();
  // The sign follows the order of the rows in the set, and an empty bookmark sorts before a real
  // one.
  EXPECT_LT(table.CompareBookmarks(second, third), 0);
  EXPECT_GT(table.CompareBookmarks(third, second), 0);
  EXPECT_EQ(table.CompareBookmarks(second, second), 0);
  EXPECT_LT(table.CompareBookmarks(TBookmark(), second), 0);

  // The view is now PIDs 2, 4 and 5, so the row marked as number 2 has become number 1. The
  // bookmark has to identify the row and not its position.
  table.SetFilter(u"SID=3");
  table.SetFiltered(true);
  // Starts from the other end with Eof set, so that GotoBookmark must both move the cursor and
  // clear the flag.
  table.Last();
  EXPECT_TRUE(table.BookmarkValid(second));
  table.GotoBookmark(second);
  EXPECT_EQ(Pid(), 2);
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_FALSE(table.Eof());

  EXPECT_FALSE(table.BookmarkValid(third)) << "filtered out";
  // A failed jump leaves the cursor where it was, on PID 2.
  EXPECT_THROW(table.GotoBookmark(third), EDatabaseError);
  EXPECT_EQ(Pid(), 2);

  table.GotoBookmark(second);
  table.Delete();
  EXPECT_FALSE(table.BookmarkValid(second)) << "deleted";
  // Contents that no GetBookmark call returned are answered with false, not with an error.
  EXPECT_FALSE(table.BookmarkValid(TBookmark{1, 2, 3}));
  // Empties the caller's variable, so it cannot be used as a mark afterwards.
  table.FreeBookmark(second);
  EXPECT_TRUE(second.empty());
}

// Deleting rows in the middle and inserting rows out of key order (a new row gets the next key
// wherever it is shown) leave gaps and jumps in the keys: every row keeps its record number and
// its bookmark finds it, before and after the keys are read again.
TEST_F(DataSetTest, RecordNumbersAndBookmarksStayExactAcrossDeletesAndInserts) {
  for (Integer i = 1; i <= 20; ++i) AddSample(u"1", i);
  table.Open();
  // The model: the PIDs expected in view order. Each change below is made to the table and to this
  // list alike, and check then compares the two.
  std::vector<Integer> expected(20);
  std::iota(expected.begin(), expected.end(), 1);
  // Visits each row by number and saves its mark, then goes back through the marks from the last
  // to the first. The ASSERT leaves only the lambda, so the test itself carries on after a wrong
  // count.
  auto check = [&](const char* step) {
    const Integer count = static_cast<Integer>(expected.size());
    ASSERT_EQ(table.RecordCount(), count) << step;
    std::vector<TBookmark> marks;
    for (Integer n = 1; n <= count; ++n) {
      table.SetRecNo(n);
      EXPECT_EQ(Pid(), expected[n - 1]) << step << " row " << n;
      marks.push_back(table.GetBookmark());
    }
    for (Integer n = count; n >= 1; --n) {
      table.GotoBookmark(marks[n - 1]);
      EXPECT_EQ(table.RecNo(), n) << step;
      EXPECT_EQ(Pid(), expected[n - 1]) << step;
      // Neighbouring marks must compare in view order even where the keys do not rise, as around
      // an inserted row.
      if (n < count) {
        EXPECT_LT(table.CompareBookmarks(marks[n - 1], marks[n]), 0) << step << " row " << n;
      }
    }
  };
  // Record numbers start at 1 and the list at 0, hence the -1 in the erase.
  auto deleteRow = [&](Integer recNo) {
    table.SetRecNo(recNo);
    table.Delete();
    expected.erase(expected.begin() + recNo - 1);
  };
  // The new row takes over the number of the row it was put in front of, which the last line
  // checks.
  auto insertBefore = [&](Integer recNo, Integer pid) {
    table.SetRecNo(recNo);
    table.Insert();
    table.FieldByName(u"PID")->SetAsInteger(pid);
    table.Post();
    expected.insert(expected.begin() + recNo - 1, pid);
    EXPECT_EQ(table.RecNo(), recNo);
  };
  check("opened");
  // After the first call the old ninth row is number 8, so the same call twice removes PIDs 8 and
  // 9.
  deleteRow(8);
  deleteRow(8);
  check("two neighbours deleted");
  deleteRow(1);
  deleteRow(static_cast<Integer>(expected.size()));
  check("first and last deleted");
  // The view begins 2, 3, 4, 5, 6. After the three inserts it begins 101, 2, 3, 4, 5, 102, 100, 6,
  // with the newest keys scattered among the old ones.
  insertBefore(5, 100);
  insertBefore(1, 101);
  insertBefore(6, 102);  // right after the row inserted before
  table.Append();
  table.FieldByName(u"PID")->SetAsInteger(103);
  table.Post();
  expected.push_back(103);
  check("inserted");
  deleteRow(7);  // PID 100, between 102 and an original row
  check("an inserted row deleted");
  // Row 3 holds PID 3. Refresh keeps the cursor on that PID although 101 leaves the front of the
  // view and the row becomes number 2.
  table.SetRecNo(3);
  table.Refresh();  // the keys read again: new rows come last, in the order they were stored
  EXPECT_EQ(Pid(), expected[2]);
  std::vector<Integer> stored;
  for (Integer pid : expected)
    if (pid < 100) stored.push_back(pid);
  // PID 100 is missing because it was deleted. The other three follow the original rows in the
  // order in which they were posted.
  stored.insert(stored.end(), {101, 102, 103});
  expected = stored;
  check("refreshed");
}

TEST_F(DataSetTest, EventsFireInTheFrameworkOrder) {
  AddSample(u"1", 1);
  std::vector<std::string> log;
  // Builds a handler that appends its name to the log. The name is kept as a pointer, which is
  // enough because the string literals live for the whole run.
  auto record = [&log](const char* name) { return [&log, name](TDataSet*) { log.push_back(name); }; };
  table.BeforeOpen = record("BeforeOpen");
  table.AfterOpen = record("AfterOpen");
  table.BeforeScroll = record("BeforeScroll");
  table.AfterScroll = record("AfterScroll");
  table.BeforeInsert = record("BeforeInsert");
  table.AfterInsert = record("AfterInsert");
  // Defaults for a new row can be written here, since the set already accepts writes at this
  // point.
  table.OnNewRecord = [&](TDataSet* ds) {
    log.push_back("OnNewRecord");
    ds->FieldByName(u"SID")->SetAsString(u"new");
  };
  table.BeforePost = record("BeforePost");
  table.AfterPost = record("AfterPost");
  table.BeforeDelete = record("BeforeDelete");
  table.AfterDelete = record("AfterDelete");
  table.BeforeClose = record("BeforeClose");
  table.AfterClose = record("AfterClose");

  table.Open();
  table.Append();
  table.Post();
  table.Delete();
  table.Close();
  // Open gives the first three entries, Append the next five, Post two, Delete four and Close two.
  // Post causes no scroll events, because the cursor stays on the row.
  EXPECT_EQ(log, (std::vector<std::string>{"BeforeOpen", "AfterOpen", "AfterScroll", "BeforeInsert",
                                           "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                           "BeforePost", "AfterPost", "BeforeDelete", "BeforeScroll",
                                           "AfterDelete", "AfterScroll", "BeforeClose", "AfterClose"}));
}

// BeforePost runs ahead of the write, so an exception from it keeps the row out of the store and
// leaves the insert open for another try.
TEST_F(DataSetTest, AnAbortInBeforePostKeepsTheInsert) {
  table.Open();
  table.BeforePost = [](TDataSet*) { Abort(); };
  table.Append();
  EXPECT_THROW(table.Post(), EAbort);
  EXPECT_EQ(table.State(), dsInsert);
  EXPECT_EQ(table.StoredRowCount(), 0);
}

TEST_F(DataSetTest, LocateFindsByOneOrSeveralFields) {
  table.AddRow({Variant(u"Alpha"), Variant(u"0.0"), Variant(1), Null()});
  table.AddRow({Variant(u"beta"), Variant(u"0.1"), Variant(2), Null()});
  table.AddRow({Variant(u"Beta"), Variant(u"0.2"), Variant(3), Null()});
  table.Open();
  // "beta" in row 2 differs in case and is passed over, so the match is row 3.
  EXPECT_TRUE(table.Locate(u"SID", Variant(u"Beta"), {}));
  EXPECT_EQ(Pid(), 3);
  // The cursor is on row 3 and the match lies above it, so the search covers the whole set and not
  // just the rows that follow.
  EXPECT_TRUE(table.Locate(u"sid", Variant(u"BETA"), {loCaseInsensitive}));
  EXPECT_EQ(Pid(), 2);
  EXPECT_TRUE(table.Locate(u"SID", Variant(u"Al"), {loPartialKey}));
  EXPECT_EQ(Pid(), 1);
  // Several names are split at the semicolon and paired with the array's values by position; one
  // row must match them all. "Beta" with 2 fails because row 2 holds "beta".
  EXPECT_TRUE(table.Locate(u"SID;PID", VarArrayOf({Variant(u"Beta"), Variant(3)}), {}));
  EXPECT_EQ(Pid(), 3);
  EXPECT_FALSE(table.Locate(u"SID;PID", VarArrayOf({Variant(u"Beta"), Variant(2)}), {}));
  EXPECT_EQ(Pid(), 3) << "a failed Locate does not move";
  // An unknown column is a caller's mistake and raises, whereas a value that is not found only
  // returns false.
  EXPECT_THROW(table.Locate(u"Missing", Variant(1), {}), EDatabaseError);
}

TEST_F(DataSetTest, RefreshShowsOtherWritersRowsAndKeepsTheRow) {
  AddSample(u"1", 1);
  AddSample(u"1", 2);
  table.Open();
  table.Next();
  // Added behind the open set's back: the count stays at 2 until Refresh. The cursor then remains
  // on PID 2 instead of returning to the first row.
  AddSample(u"1", 3);
  EXPECT_EQ(table.RecordCount(), 2);
  table.Refresh();
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(Pid(), 2);
}

TEST_F(DataSetTest, FieldsComeFromTheColumnsAndGoOnClose) {
  table.Open();
  ASSERT_EQ(table.FieldCount(), 4);
  EXPECT_EQ(table.Fields()->Fields(3)->FieldName(), u"测试数据");
  // Names match without regard to case, and both ways of access give the same field object.
  EXPECT_EQ(table.FieldByName(u"pid"), table.Fields()->Fields(2));
  // FindField answers an unknown name with null, FieldByName raises for it. Code that is unsure of
  // a column should use the former.
  EXPECT_EQ(table.FindField(u"nope"), nullptr);
  try {
    table.FieldByName(u"nope");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), u"Samples: Field 'nope' not found");
  }
  // Four fields have the indexes 0 to 3. An index out of range raises EListError, not the database
  // error that a wrong name gives.
  EXPECT_THROW(table.Fields()->Fields(4), EListError);
  table.Close();
  EXPECT_EQ(table.FieldCount(), 0);
  // On a closed set RecordCount raises, while RecNo still answers, with -1.
  EXPECT_THROW(table.RecordCount(), EDatabaseError);
  EXPECT_EQ(table.RecNo(), -1);
}

// A data set read from a form opens only after loading, in Loaded.
class TStreamedDataSet : public TMemoryDataSet {
public:
  using TMemoryDataSet::TMemoryDataSet;
  void StartLoading() { SetComponentState(csLoading, true); }
  void FinishLoading() {
    // The loading flag goes first, so that Loaded finds an ordinary component when it applies what
    // was held back.
    SetComponentState(csLoading, false);
    Loaded();
  }
};

TEST(DataSetStreaming, ActiveReadFromAFormAppliesAfterLoading) {
  TStreamedDataSet table(nullptr);
  table.AddFieldDef(u"SID", ftInteger);
  for (Integer sid : {1, 2, 2}) table.AddRow({Variant(sid)});
  table.StartLoading();
  // Properties arrive by name, in the form's order.
  SetOrdProp(&table, GetPropInfo(&table, u"Active"), 1);
  // Active was set ahead of both filter properties, so opening at once would have come before
  // them. The set therefore stays closed until loading ends, and then shows the two rows with SID
  // 2 out of three.
  SetStrProp(&table, GetPropInfo(&table, u"Filter"), u"SID=2");
  SetOrdProp(&table, GetPropInfo(&table, u"Filtered"), 1);
  EXPECT_FALSE(table.Active());
  table.FinishLoading();
  EXPECT_TRUE(table.Active());
  EXPECT_EQ(table.RecordCount(), 2);
}

TEST(DataSetStreaming, OpenFailureLeavesTheSetClosed) {
  TMemoryDataSet table(nullptr);
  // Open raises for a column of this type. It must undo its work, leaving no fields and Active
  // false.
  table.AddFieldDef(u"Odd", ftCursor);
  EXPECT_THROW(table.Open(), EDatabaseError);
  EXPECT_FALSE(table.Active());
  EXPECT_EQ(table.FieldCount(), 0);
}

// Rows numbered by their key, and how the data set asked for them.
class TNumberedRows : public TRowProvider {
public:
  // The list of reads belongs to the data set, so the test can look at it without access to the
  // provider.
  TNumberedRows(Integer rows, std::vector<Integer>& reads) : FRows(rows), FReads(reads) {}
  void OpenRows(std::vector<TFieldDefData>& defs) override {
    TFieldDefData def;
    def.Name = u"N";
    def.DataType = ftInteger;
    defs = {def};
  }
  void CloseRows() override {}
  // Record n gets key n - 1, which lets the test know each value without storing any rows. Setting
  // filterApplied to false reports that the filter passed in was not used here.
  void ReadKeys(const TFilterNode*, TRowKeys& keys, bool& filterApplied) override {
    for (Integer i = 0; i < FRows; ++i) keys.push_back(i);
    filterApplied = false;
  }
  // Logs how many rows each call asks for, then returns each key as the value of column N.
  void ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) override {
    FReads.push_back(count);
    rows.resize(count);
    for (Integer i = 0; i < count; ++i) rows[i] = {Variant(static_cast<Integer>(keys[i]))};
  }
  // The write methods exist only to complete the interface; the test below does nothing but read.
  Int64 InsertRow(const std::vector<Variant>&, const std::vector<bool>&) override { return -1; }
  void UpdateRow(Int64, const std::vector<Variant>&, const std::vector<bool>&) override {}
  void DeleteRow(Int64) override {}

private:
  Integer FRows;
  std::vector<Integer>& FReads;
};

class TNumberedDataSet : public TDataSet {
public:
  explicit TNumberedDataSet(Integer rows) : TDataSet(nullptr), FRows(rows) {}
  std::vector<Integer> Reads;

protected:
  std::unique_ptr<TRowProvider> CreateRowProvider() override { return std::make_unique<TNumberedRows>(FRows, Reads); }

private:
  Integer FRows;
};

// A walk to the end reads ever larger pages (each read costs the backend a statement), while a
// jump or a step back reads one short page around the row, as a grid needs.
TEST(DataSetPages, AWalkReadsGrowingPagesAndAJumpAShortOne) {
  TNumberedDataSet set(100000);
  set.Open();
  Integer expected = 0;
  // ASSERT rather than EXPECT, so a wrong row ends the walk instead of being reported up to 100000
  // times.
  for (; !set.Eof(); set.Next()) ASSERT_EQ(set.FieldByName(u"N")->AsInteger(), expected++);
  EXPECT_EQ(expected, 100000);
  // At 2048 rows a page the walk needs at least 49 reads; a limit of 60 leaves room for the
  // smaller pages at the start.
  EXPECT_LE(set.Reads.size(), 60u);
  EXPECT_EQ(*std::max_element(set.Reads.begin(), set.Reads.end()), 2048);
  // The sizes add up to exactly the number of rows, so the walk fetched none of them twice.
  EXPECT_EQ(std::accumulate(set.Reads.begin(), set.Reads.end(), 0), 100000);

  // Forgets the walk, so that only the two jumps and the single step back are counted.
  set.Reads.clear();
  set.SetRecNo(50001);
  EXPECT_EQ(set.FieldByName(u"N")->AsInteger(), 50000);
  set.Prior();
  EXPECT_EQ(set.FieldByName(u"N")->AsInteger(), 49999);
  // Only 19 rows lie before record 20, yet the read is still 64 rows long, so this page reaches
  // past the row it was asked for.
  set.SetRecNo(20);
  EXPECT_EQ(set.FieldByName(u"N")->AsInteger(), 19);
  // The jump back read the page that ends at its row, which holds the row before it too.
  EXPECT_EQ(set.Reads, (std::vector<Integer>{64, 64}));
}

}  // namespace
