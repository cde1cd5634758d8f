// Grids on a form designed at 96 pixels per inch and read on a screen of 144: their default and
// per-column widths and row heights scale with the form's controls and fonts, so what fitted a
// cell as designed fits it still; a data grid's widths set on its columns scale, while widths the
// columns take from their fields follow the scaled font.

#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/classes/Filer.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/data/MemoryDataSet.h"

namespace {

const std::u16string kDesigned = uR"(object GridForm: TForm
  ClientHeight = 300
  ClientWidth = 400
  Font.Height = -11
  Font.Name = 'Tahoma'
  PixelsPerInch = 96
  object Strings: TStringGrid
    Left = 0
    Top = 0
    Width = 300
    Height = 100
    ColCount = 3
    DefaultColWidth = 50
    DefaultRowHeight = 20
  end
  object Data: TDBGrid
    Left = 0
    Top = 110
    Width = 300
    Height = 150
    DataSource = Source
    Columns = <
      item
        FieldName = 'Name'
        Title.Caption = 'test name'
        Width = 55
      end
      item
        FieldName = 'Count'
      end>
  end
  object Source: TDataSource
  end
end
)";

class GridScaling : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    if (!Application) FApplication = std::make_unique<TApplication>(nullptr);
  }
  void TearDown() override { HeadlessWindowSystem()->SetPixelsPerInch(96); }

  // The form read on a screen of Screen pixels per inch, its data grid over an open table.
  std::unique_ptr<TForm> Read(Integer Screen) {
    HeadlessWindowSystem()->SetPixelsPerInch(Screen);
    auto form = std::make_unique<TForm>(nullptr);
    ReadComponentText(form.get(), kDesigned);
    auto* table = new TMemoryDataSet(form.get());
    table->AddFieldDef(u"Name", ftWideString, 20);
    table->AddFieldDef(u"Count", ftInteger);
    table->AddRow({Variant(u"spring"), Variant(7)});
    static_cast<TDataSource*>(form->FindComponent(u"Source"))->SetDataSet(table);
    table->Open();
    return form;
  }
  static TStringGrid* Strings(TForm& Form) { return static_cast<TStringGrid*>(Form.FindComponent(u"Strings")); }
  static TDBGrid* Data(TForm& Form) { return static_cast<TDBGrid*>(Form.FindComponent(u"Data")); }

  std::unique_ptr<TApplication> FApplication;
};

TEST_F(GridScaling, AStringGridsDefaultsScaleWithTheForm) {
  const auto form = Read(144);
  TStringGrid* grid = Strings(*form);
  EXPECT_EQ(grid->Width(), 450);
  EXPECT_EQ(grid->DefaultColWidth(), 75);
  EXPECT_EQ(grid->DefaultRowHeight(), 30);
  for (Integer i = 0; i < grid->ColCount(); ++i) EXPECT_EQ(grid->ColWidths(i), 75) << "column " << i;
  for (Integer i = 0; i < grid->RowCount(); ++i) EXPECT_EQ(grid->RowHeights(i), 30) << "row " << i;
  grid->SetRowCount(grid->RowCount() + 1);
  EXPECT_EQ(grid->RowHeights(grid->RowCount() - 1), 30) << "a row added later is as high as the others";
}

TEST_F(GridScaling, ColumnsAndRowsSizedOnTheirOwnScaleByTheSameFactor) {
  const auto form = Read(96);
  TStringGrid* grid = Strings(*form);
  grid->SetColWidths(1, 81);
  grid->SetRowHeights(0, 31);
  grid->SetColWidths(2, 0);  // hidden
  grid->ChangeScale(3, 2);
  EXPECT_EQ(grid->ColWidths(0), 75);
  EXPECT_EQ(grid->ColWidths(1), 122);
  EXPECT_EQ(grid->ColWidths(2), 0);
  EXPECT_EQ(grid->RowHeights(0), 47);
  EXPECT_EQ(grid->RowHeights(1), 30);
  grid->ChangeScale(2, 3);  // back at 96 as it was
  EXPECT_EQ(grid->ColWidths(1), 81);
  EXPECT_EQ(grid->DefaultColWidth(), 50);
}

TEST_F(GridScaling, ADataGridsColumnWidthsScaleAndThoseFromTheFieldsFollowTheFont) {
  const auto designed = Read(96), scaled = Read(144);
  TDBGrid* at96 = Data(*designed);
  TDBGrid* at144 = Data(*scaled);
  const Integer indicator = 1;  // the default options show the record indicator
  EXPECT_EQ(at144->Columns()->Items(0)->Width(), 83);
  EXPECT_EQ(at144->ColWidths(indicator), 83);
  // The field's column is measured in the grid's font, which scaled: no width of its own is set.
  TColumn* measured = at144->Columns()->Items(1);
  EXPECT_FALSE(measured->AssignedValues().Contains(cvWidth));
  EXPECT_GT(at144->ColWidths(indicator + 1), at96->ColWidths(indicator + 1) * 4 / 3);
  EXPECT_GT(at144->DefaultRowHeight(), at96->DefaultRowHeight() * 4 / 3);
  EXPECT_GT(at144->RowHeights(0), at96->RowHeights(0) * 4 / 3) << "the title row";
}

}  // namespace
