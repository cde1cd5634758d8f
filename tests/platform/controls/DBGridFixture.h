#pragma once
// A data grid of 400 x 200 on a shown headless form, with probes of what it draws: the records
// of the ID column a paint pass draws (through OnDrawColumnCell), pixels of its picture, its
// vertical scroll bar.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/NumberText.h"

// A table that cannot tell record numbers, as a forward-only cursor.
class TUnsequencedDataSet : public TMemoryDataSet {
public:
  using TMemoryDataSet::TMemoryDataSet;
  bool IsSequenced() const override { return false; }
};

// Every data cell of a column named ID that the grid draws is logged with the record it showed.
class DBGridTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 500, 400);
    source = new TDataSource(form);
    grid = NewGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 400, 200);
    grid->SetDataSource(source);
    grid->OnDrawColumnCell = [this](TObject*, const TRect& rect, Integer, TColumn* column, TGridDrawState) {
      if (column->FieldName() == u"ID") drawn[rect.Top] = column->Field()->AsInteger();
    };
    form->Show();
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    delete form;
  }

  // The grid under test (a descendant's tests give their own class).
  virtual TDBGrid* NewGrid(TComponent* Owner) { return new TDBGrid(Owner); }

  // Opens a table of Rows records (ID, Name, Price) under the grid.
  TMemoryDataSet* Open(Integer Rows, bool Sequenced = true) {
    table = Sequenced ? new TMemoryDataSet(form) : new TUnsequencedDataSet(form);
    table->AddFieldDef(u"ID", ftInteger);
    table->AddFieldDef(u"Name", ftWideString, 20);
    table->AddFieldDef(u"Price", ftFloat);
    for (Integer i = 1; i <= Rows; ++i)
      table->AddRow({Variant(i), Variant(u"Item " + IntToStr(i)), Variant(i * 1.5)});
    Show(table);
    return table;
  }
  // Opens the data set under the grid and focuses the grid.
  void Show(TDataSet* DataSet) {
    source->SetDataSet(DataSet);
    DataSet->Open();
    grid->SetFocus();
    TTestDriver::ProcessMessages();
  }

  // The IDs the paint passes during Action (and the one after it) draw, top to bottom; empty
  // when nothing is repainted.
  std::vector<Integer> PaintedBy(const std::function<void()>& Action) {
    drawn.clear();
    Action();
    TTestDriver::ProcessMessages();
    std::vector<Integer> ids;
    for (const auto& [top, id] : drawn) ids.push_back(id);
    return ids;
  }
  std::vector<Integer> Painted() {
    return PaintedBy([] {});
  }
  static std::vector<Integer> Ids(Integer From, Integer To) {
    std::vector<Integer> ids;
    for (Integer i = From; i <= To; ++i) ids.push_back(i);
    return ids;
  }
  SCROLLINFO Bar() {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(grid->Handle(), SB_VERT, &si));
    return si;
  }
  Integer RecNo() { return source->DataSet()->RecNo(); }
  // Client point in the middle of grid row Row, column Col.
  TPoint CellCentre(Integer Col, Integer Row) {
    TRect r = grid->CellRect(Col, Row);
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The grid painted into a picture of its window; probes take client coordinates.
  TColor Pixel(TPoint P) {
    TBitmap picture;
    picture.SetSize(grid->Width(), grid->Height());
    grid->PaintTo(picture.Canvas(), 0, 0);
    const TPoint window = grid->Parent()->ClientToScreen(TPoint(grid->Left(), grid->Top()));
    const TPoint client = grid->ClientOrigin();
    return picture.Canvas()->Pixels(client.X - window.X + P.X, client.Y - window.Y + P.Y);
  }

  TForm* form = nullptr;
  TDataSource* source = nullptr;
  TDBGrid* grid = nullptr;
  TMemoryDataSet* table = nullptr;
  std::map<Integer, Integer> drawn;  // cell top -> ID
};

