// The five export sources through the exporter: a filtered data set, a data grid, a string grid,
// a list view and a custom source, with their column layouts, positions and edge cases.

#include "export/core/QExport4CustomSource.h"
#include "export/core/QExport4Locale.h"
#include "platform/controls/Forms.h"
#include "platform/data/DataSource.h"
#include "tests/export/core/ExportFixture.h"

using namespace QExport4Test;

namespace {

// Drives one exporter over five kinds of source and compares the captions, column types and rows
// that come out. A test fills a source, hands it to the exporter, runs ExportToStream and only
// then reads Captions() and Rows(). Settings stay on the exporter between runs in one test, and
// the log is cleared by hand before a repeated run whose rows are checked. Grids and list views
// belong to Form and go with it in TearDown, while data sets and the custom source are locals of
// the test.
class ExportSources : public ::testing::Test {
protected:
  void SetUp() override {
    Form = new TForm(nullptr);
    UseProgramFormats(Exporter.Formats());
  }
  void TearDown() override { delete Form; }

  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (Integer i = 0; i < Exporter.Columns()->Count(); ++i)
      captions.push_back(UTF8Encode(Exporter.Columns()->GetColumn(i)->Caption()));
    return captions;
  }

  TForm* Form = nullptr;
  TStepExporter Exporter{nullptr};
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(ExportSources, AFilteredDataSetExportsTheSelectedTestsSamples) {
  TMemoryDataSet table(nullptr);
  FillSamples(table, 3, 1);
  FillSamples(table, 2, 2);
  // Five rows go in, three under the first test and two under the second; the filter has to leave
  // just the last two.
  table.SetFilter(u"SID=2");
  table.SetFiltered(true);
  table.Open();
  Exporter.SetDataSet(&table);
  Exporter.ExportedFields()->SetCommaText(u"PID,测试时间,测试数据");
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Rows(), (Lines{"1|0.1|12.51|", "2|0.2|12.52|"}));
  EXPECT_EQ(Captions(), (Lines{"PID", "测试时间", "测试数据"}));
}

TEST_F(ExportSources, ADataGridExportsItsColumnsWithTheirTitles) {
  TMemoryDataSet table(nullptr);
  FillSamples(table, 2);
  table.Open();
  TDataSource source(nullptr);
  source.SetDataSet(&table);
  auto* grid = new TDBGrid(Form);
  grid->SetParent(Form);
  grid->SetDataSource(&source);
  // The grid's own columns decide the output, here 测试数据 ahead of PID. Only the first gets a title
  // below, so the second shows its field name.
  for (const char16_t* name : {u"测试数据", u"PID"}) grid->Columns()->Add()->SetFieldName(name);
  grid->Columns()->Items(0)->Title()->SetCaption(u"test data");
  Exporter.SetExportSource(esDBGrid);
  Exporter.SetDBGrid(grid);
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Captions(), (Lines{"test data", "PID"}));
  EXPECT_EQ(Exporter.Rows(), (Lines{"12.51|1|", "12.52|2|"}));
  EXPECT_GT(Exporter.Columns()->GetColumn(0)->Width(), 0);  // pixels through the width of "X"

  source.SetDataSet(nullptr);  // a grid without a data set is no source
  // The message itself is checked, which EXPECT_THROW cannot do, and ADD_FAILURE keeps a run that
  // raises nothing from passing.
  try {
    Exporter.ExportToStream(nullptr);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Export source (DBGrid) is not assigned");
  }
}

TEST_F(ExportSources, AStringGridNamesItsColumnsByNumberAndGuessesTypes) {
  auto* grid = new TStringGrid(Form);
  grid->SetParent(Form);
  grid->SetColCount(2);
  grid->SetRowCount(3);
  // Row 0 holds headings and must not come out as data. In column 1 the first data cell, 1234.5,
  // makes the type float, and the later x does not undo that.
  const char16_t* cells[3][2] = {{u"Name", u"Force"}, {u"a", u"1234.5"}, {u"b", u"x"}};
  for (Integer r = 0; r < 3; ++r)
    for (Integer c = 0; c < 2; ++c) grid->SetCells(c, r, cells[r][c]);
  grid->SetRow(1);
  Exporter.SetExportSource(esStringGrid);
  Exporter.SetStringGrid(grid);
  Exporter.SetAutoCalcStrType(true);
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Captions(), (Lines{"ColNo_0", "ColNo_1"}));
  EXPECT_EQ(Exporter.Columns()->GetColumn(1)->Name(), u"Field1");
  EXPECT_EQ(Exporter.Columns()->GetColumn(1)->ColType(), ectFloat);
  // A text that is no number keeps its text.
  EXPECT_EQ(Exporter.Rows(), (Lines{"a|1,234.50|", "b|x|"}));

  // With row 0 as the caption row the caption is the cell's text, Force, in place of ColNo_1.
  // Field1 and the bare index 1 both count from zero.
  Exporter.SetCaptionRow(0);
  Exporter.ExportedFields()->SetCommaText(u"Field1");  // or "1"
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Captions(), (Lines{"Force"}));
  Exporter.ExportedFields()->SetCommaText(u"1");
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Captions(), (Lines{"Force"}));
}

TEST_F(ExportSources, AListViewCountsItsRowsAndGuessesTypesFromTheFirstItem) {
  auto* view = new TListView(Form);
  view->SetParent(Form);
  for (const char16_t* caption : {u"Int", u"Big", u"Float", u"Flag"}) view->Columns()->Add()->SetCaption(caption);
  for (Integer i = 0; i < 10; ++i) {
    TListItem* item = view->Items()->Add();
    item->SetCaption(i == 0 ? u"12" : u"7");
    for (const char16_t* text : {u"3000000000", u"1.5", u"true"}) item->SubItems()->Add(text);
  }
  Exporter.SetExportSource(esListView);
  Exporter.SetListView(view);
  Exporter.SetAutoCalcStrType(true);
  Exporter.SetSkipRecCount(3);
  // Ten items less three skipped leave seven. A limit of 0 means no limit and 20 is more than
  // there is, so both runs give seven rows.
  for (Integer limit : {0, 20}) {
    Exporter.Log.clear();
    Exporter.SetExportRecCount(limit);
    Exporter.ExportToStream(nullptr);
    EXPECT_EQ(Exporter.Rows().size(), 7u) << limit;
  }
  // 3000000000 is above 2147483647, the largest 32-bit integer, so its column becomes ectBigint
  // where 12 gives ectInteger.
  const TQExportColType types[] = {ectInteger, ectBigint, ectFloat, ectBoolean};
  for (Integer i = 0; i < 4; ++i) EXPECT_EQ(Exporter.Columns()->GetColumn(i)->ColType(), types[i]) << i;
  EXPECT_EQ(Exporter.Rows()[0], "7|3,000,000,000|1.50|true|");  // a big integer as a 64-bit number

  view->Items()->Clear();  // nothing to export and nothing selected
  Exporter.Log.clear();
  Exporter.ExportToStream(nullptr);
  EXPECT_TRUE(Exporter.Rows().empty());
  EXPECT_EQ(view->Selected(), nullptr);
}

TEST_F(ExportSources, ACustomSourceAsksItsHandlersForRecordsAndValues) {
  TqeCustomSource4 source(nullptr);
  TqeCustomColumn* name = source.Columns()->Add();
  TqeCustomColumn* force = source.Columns()->Add();
  force->SetColumnType(ectFloat);
  // The first column is already called Column0. The name asked for here differs from it only in
  // case, so it counts as a duplicate and this column stays Column1.
  force->SetColumnName(u"column0");  // taken in another case: kept
  EXPECT_EQ(force->ColumnName(), u"Column1");
  EXPECT_EQ(source.Columns()->Add()->ColumnName(), u"Column2");
  source.Columns()->Delete(2);
  name->SetColumnName(u"Name");
  // Records are numbered from 1. Raising Eof on record 3 still leaves record 3 in the output.
  source.OnGetNextRecord = [](TObject*, Integer RecNo, bool& Eof) { Eof = RecNo == 3; };
  source.OnGetColumnValue = [](TObject*, Integer RecNo, TqeCustomColumn* Column, Variant& Value) {
    if (Column->ColumnName() == u"Name")
      Value = String(u"rec") + String(1, u'0' + RecNo);
    else
      Value = RecNo == 2 ? Variant(u"abc") : Variant(RecNo * 1000.5);
  };
  Exporter.SetExportSource(esCustom);
  Exporter.SetCustomSource(&source);
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Rows(), (Lines{"rec1|1,000.50|", "rec2|abc|", "rec3|3,001.50|"}));
  EXPECT_EQ(Exporter.ExportRow()->Get(1)->Data().VType(), varDouble);

  source.OnGetNextRecord = nullptr;  // no handler: no rows at all, yet never empty
  Exporter.Log.clear();
  Exporter.SetExportEmpty(false);
  Exporter.ExportToStream(nullptr);
  EXPECT_TRUE(Exporter.Rows().empty());
}

TEST_F(ExportSources, TheWidthPassReturnsEachSourceToWhereItStood) {
  TMemoryDataSet table(nullptr);
  FillSamples(table, 4);
  table.Open();
  table.MoveBy(2);
  Exporter.SetDataSet(&table);
  Exporter.SetAutoCalcColWidth(true);
  Exporter.ExportedFields()->SetCommaText(u"测试数据");
  // The export takes the one row the table stands on, so the output shows the cursor: MoveBy(2)
  // from the first row leads to 12.53. A width pass that did not return there would change the
  // value.
  Exporter.SetGoToFirstRecord(false);
  Exporter.SetCurrentRecordOnly(true);
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(Exporter.Rows(), (Lines{"12.53|"}));  // still on the third row after the pass

  auto* grid = new TStringGrid(Form);
  grid->SetParent(Form);
  grid->SetRowCount(4);
  grid->SetRow(2);
  Exporter.SetExportSource(esStringGrid);
  Exporter.SetStringGrid(grid);
  Exporter.ExportedFields()->Clear();
  Exporter.ExportToStream(nullptr);
  EXPECT_EQ(grid->Row(), 2);
}
