// The export driver: the order of its steps and events, the row limits, skipping, the current
// record, rejected rows, aborts and the source checks.

#include "tests/export/core/ExportFixture.h"

using namespace QExport4Test;

namespace {

// Five sample rows with PID as the sole exported field, so a row appears in the exporter's log as
// its number and a bar, such as "3|". The tests compare that log, not written bytes, which is why
// they can pass a null stream.
class ExportDriver : public ::testing::Test {
protected:
  void SetUp() override {
    FillSamples(Table, 5);
    Table.Open();
    Exporter.SetDataSet(&Table);
    Exporter.ExportedFields()->SetCommaText(u"PID");
  }
  TMemoryDataSet Table{nullptr};
  TStepExporter Exporter{nullptr};
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ExportDriver, StepsAndEventsComeInTheirOrder) {
  // Skipped records are counted from 1, but exported ones from 0 and only after the skip: row 3 is
  // therefore OnExportedRecord 0.
  Exporter.SetSkipRecCount(2);
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Log, (Log{"BeginExport", "OnBeginExport", "caption PID|", "BeforeExport", "OnSkippedRecord 1",
                               "OnSkippedRecord 2", "row 3|", "OnExportedRecord 0", "row 4|", "OnExportedRecord 1",
                               "row 5|", "OnExportedRecord 2", "AfterExport", "EndExport", "OnEndExport"}));
  EXPECT_FALSE(Table.ControlsDisabled());
}

TEST_F(ExportDriver, RowLimitsAndTheCurrentRecord) {
  struct TCase {
    Integer ExportRecCount;
    bool CurrentRecordOnly, GoToFirstRecord;
    Log Rows;
  };
  // A limit of 0 means no limit. CurrentRecordOnly exports a single row: the one under the cursor,
  // or the first when GoToFirstRecord moves there beforehand.
  const TCase cases[] = {
      {0, false, true, {"1|", "2|", "3|", "4|", "5|"}},
      {3, false, true, {"1|", "2|", "3|"}},
      {9, false, true, {"1|", "2|", "3|", "4|", "5|"}},  // more than there are
      {-1, false, true, {}},                            // a negative limit writes nothing
      {0, true, false, {"4|"}},                         // the row the source stands on
      {0, true, true, {"1|"}},
  };
  for (const TCase& c : cases) {
    Table.First();
    // The export before has moved the cursor, so each case puts it back on row 4, three steps from
    // the first.
    Table.MoveBy(3);
    Exporter.Log.clear();
    Exporter.SetExportRecCount(c.ExportRecCount);
    Exporter.SetCurrentRecordOnly(c.CurrentRecordOnly);
    Exporter.SetGoToFirstRecord(c.GoToFirstRecord);
    Exporter.ExportToStream(nullptr);
    EXPECT_EQ(Exporter.Rows(), c.Rows) << c.ExportRecCount << " " << c.CurrentRecordOnly << " " << c.GoToFirstRecord;
  }
}

TEST_F(ExportDriver, ARejectedRowIsLeftOutAndTheOthersKeepTheirPositions) {
  Exporter.OnBeforeExportRow = [](TObject*, TQExportRow* Row, bool& Accept) { Accept = Row->Get(0)->Value() != u"2"; };
  // The limit counts rows read, not rows written: rows 1 to 3 are read, 2 is rejected, and row 4
  // is not fetched to replace it.
  Exporter.SetExportRecCount(3);
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Rows(), (Log{"1|", "3|"}));
  // Row 3 keeps position 2, and position 1, which belonged to the rejected row, is never reported.
  EXPECT_NE(std::find(Exporter.Log.begin(), Exporter.Log.end(), "OnExportedRecord 2"), Exporter.Log.end());
  EXPECT_EQ(std::find(Exporter.Log.begin(), Exporter.Log.end(), "OnExportedRecord 1"), Exporter.Log.end());
}

TEST_F(ExportDriver, AbortEndsInOrderUnlessTheStopHandlerLetsItGoOn) {
  Exporter.OnExportedRecord = [this](TObject*, Integer n) {
    // Positions start at 0, so this aborts after the second row has been written.
    if (n == 1) Exporter.Abort();
  };
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Rows(), (Log{"1|", "2|"}));
  // An abort between rows still runs the closing steps, so a format can finish its output.
  EXPECT_EQ(Log(Exporter.Log.end() - 3, Exporter.Log.end()), (Log{"AfterExport", "EndExport", "OnEndExport"}));
  EXPECT_TRUE(Exporter.Aborted());

  Exporter.Log.clear();
  // The aborting handler is still installed and calls Abort again at position 1. CanContinue
  // cancels that, so all five rows come out, and Aborted must be false although the previous run
  // left it true.
  Exporter.OnStopExport = [](TObject*, bool& CanContinue) { CanContinue = true; };
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Rows().size(), 5u);
  EXPECT_FALSE(Exporter.Aborted());
}

TEST_F(ExportDriver, AbortFromBeginExportWritesNothingAndSkipsTheEnd) {
  // Aborting this early ends the export before the caption, and EndExport is not run either, since
  // nothing was begun that needs closing.
  Exporter.OnBeginExport = [this](TObject*) { Exporter.Abort(); };
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Log, (Log{"BeginExport"}));
  EXPECT_FALSE(Table.ControlsDisabled());
}

TEST_F(ExportDriver, AnErrorInARowStillEndsTheExportAndEnablesTheControls) {
  Exporter.OnGetExportText = [](TObject*, Integer, String& Text) {
    // Text arrives already formatted, so the comparison picks the row whose PID is 3.
    if (Text == u"3") throw Exception(u"cannot format row 3");
  };
  EXPECT_THROW(Exporter.ExportToStream(nullptr), Exception);
  // Only the last two entries are compared; whether AfterExport runs after an error is left open
  // here.
  EXPECT_EQ(Log(Exporter.Log.end() - 2, Exporter.Log.end()), (Log{"EndExport", "OnEndExport"}));
  EXPECT_FALSE(Table.ControlsDisabled());
  // The writer is gone after a failure too, so no pointer to it outlasts the export.
  EXPECT_EQ(Exporter.GetWriter(), nullptr);
}

TEST_F(ExportDriver, SourceChecksFailBeforeAnyOutput) {
  TMemoryDataSet empty(nullptr);
  FillSamples(empty, 0);
  empty.Open();
  Exporter.SetDataSet(&empty);
  Exporter.ExportToStream(nullptr);  // an empty source exports its caption row
  EXPECT_EQ(Exporter.Log, (Log{"BeginExport", "OnBeginExport", "caption PID|", "BeforeExport", "AfterExport",
                               "EndExport", "OnEndExport"}));

  // Returns the error text of one export, or "no error" if nothing was thrown, which then fails
  // the comparison. The log is cleared first, so finding it empty in the handler proves that the
  // check came before BeginExport.
  auto message = [this] {
    Exporter.Log.clear();
    try {
      Exporter.ExportToStream(nullptr);
    } catch (const Exception& e) {
      EXPECT_TRUE(Exporter.Log.empty());
      return UTF8Encode(e.Message());
    }
    return std::string("no error");
  };
  Exporter.SetExportEmpty(false);
  EXPECT_EQ(message(), "Export source (DataSet) is empty");
  empty.Close();
  // The source is now both closed and without rows; the closed check wins.
  EXPECT_EQ(message(), "Export source (DataSet) is closed");
  {
    TMemoryDataSet gone(nullptr);
    Exporter.SetDataSet(&gone);
  }  // freeing the data set clears the exporter's reference
  // Without this clearing the exporter would keep a pointer to a destroyed data set, and the next
  // call would use it.
  EXPECT_EQ(Exporter.DataSet(), nullptr);
  EXPECT_EQ(message(), "Export source (DataSet) is not assigned");
  Exporter.SetExportSource(esDBGrid);
  // The check follows the chosen export source, so it now asks for a grid and no longer for a data
  // set.
  EXPECT_EQ(message(), "Export source (DBGrid) is not assigned");
}
