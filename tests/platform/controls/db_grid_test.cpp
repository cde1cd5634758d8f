// The data grid over in-memory tables: columns made from the fields or defined, the record
// window drawn row by row, the scroll bar standing for the data set, keys, clicks and scroll
// codes moving the cursor, and what the grid does while its data source is off.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/NumberText.h"

namespace {

// A table that cannot tell record numbers, as a forward-only cursor.
class TUnsequencedDataSet : public TMemoryDataSet {
public:
  using TMemoryDataSet::TMemoryDataSet;
  bool IsSequenced() const override { return false; }
};

// A grid of 400 x 200 on a shown form over a table of Rows records (ID, Name, Price), the grid
// focused; every data cell of the ID column drawn is logged with the record it showed.
class DBGridTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 500, 400);
    source = new TDataSource(form);
    grid = new TDBGrid(form);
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

  // Opens a table of Rows records under the grid and focuses the grid.
  TMemoryDataSet* Open(Integer Rows, bool Sequenced = true) {
    table = Sequenced ? new TMemoryDataSet(form) : new TUnsequencedDataSet(form);
    table->AddFieldDef(u"ID", ftInteger);
    table->AddFieldDef(u"Name", ftWideString, 20);
    table->AddFieldDef(u"Price", ftFloat);
    for (Integer i = 1; i <= Rows; ++i)
      table->AddRow({Variant(i), Variant(u"Item " + IntToStr(i)), Variant(i * 1.5)});
    source->SetDataSet(table);
    table->Open();
    grid->SetFocus();
    TTestDriver::ProcessMessages();
    return table;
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
  Integer RecNo() { return table->RecNo(); }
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

TEST_F(DBGridTest, EachRowDrawsItsOwnRecordAndTheCursorStaysPut) {
  Open(50);
  const Integer shown = grid->VisibleRowCount();
  ASSERT_GT(shown, 3);
  EXPECT_EQ(grid->RowCount(), 1 + shown) << "one row per record that fits, under the title row";
  grid->Invalidate();
  EXPECT_EQ(Painted(), Ids(1, shown));
  EXPECT_EQ(RecNo(), 1);

  table->MoveBy(shown + 4);  // past the window: it slides so the record is the last row
  EXPECT_EQ(Painted(), Ids(6, shown + 5));
  EXPECT_EQ(grid->Row(), shown);
  EXPECT_EQ(RecNo(), shown + 5);
  EXPECT_EQ(table->FieldByName(u"ID")->AsInteger(), shown + 5) << "drawing leaves the fields on the current record";

  table->Last();
  EXPECT_EQ(Painted(), Ids(51 - shown, 50));
  table->First();
  EXPECT_EQ(Painted(), Ids(1, shown));
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(DBGridTest, TheScrollBarMapsRecordNumbersForASequencedDataSet) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    const char* step;
    std::function<void()> action;
    Integer pos;
  };
  const Case cases[] = {
      {"open", [] {}, 1},
      {"moved by 9", [this] { table->MoveBy(9); }, 10},
      {"last", [this] { table->Last(); }, 50},
      {"record 30", [this] { table->SetRecNo(30); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.action();
    SCROLLINFO si = Bar();
    EXPECT_EQ(si.nMin, 1);
    EXPECT_EQ(si.nMax, 50 + page - 1) << "the largest position is the record count";
    EXPECT_EQ(static_cast<Integer>(si.nPage), page);
    EXPECT_EQ(si.nPos, c.pos);
  }
  table->Append();  // no record number while inserting: the thumb stays
  EXPECT_EQ(Bar().nPos, 30);
  table->Cancel();
}

TEST_F(DBGridTest, AFewRecordsStillMoveTheThumbOverTheirNumbers) {
  Open(3);
  EXPECT_EQ(grid->RowCount(), 4);
  table->Last();
  SCROLLINFO si = Bar();
  EXPECT_EQ(si.nMin, 1);
  EXPECT_EQ(static_cast<Integer>(si.nPage), 3);
  EXPECT_EQ(si.nMax, 5);
  EXPECT_EQ(si.nPos, 3);
}

TEST_F(DBGridTest, AnUnsequencedDataSetShowsStartMiddleAndEnd) {
  Open(50, false);
  struct Case {
    const char* step;
    std::function<void()> action;
    Integer pos;
  };
  const Case cases[] = {
      {"open", [] {}, 0},
      {"next", [this] { table->Next(); }, 2},
      {"last", [this] { table->Last(); }, 4},
      {"prior", [this] { table->Prior(); }, 2},
      {"first", [this] { table->First(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.action();
    SCROLLINFO si = Bar();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 4);
    EXPECT_EQ(si.nPage, 0u);
    EXPECT_EQ(si.nPos, c.pos);
  }
}

TEST_F(DBGridTest, ScrollCodesMoveTheCursorThroughTheDataLink) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    Word code;
    Integer from, to, row;  // record numbers before and after, and the grid row it lands on
  };
  const Case cases[] = {
      {SB_LINEDOWN, 1, page + 1, page},       // the window slides one record down
      {SB_LINEUP, page + 1, 1, 1},            // the record just above the window
      {SB_PAGEDOWN, 1, page + 1, page},
      {SB_PAGEUP, page + 1, 1, 1},
      {SB_BOTTOM, 1, 50, page},
      {SB_TOP, 50, 1, 1},
      {SB_THUMBTRACK, 1, 1, 1},               // dragging alone moves nothing
      {SB_ENDSCROLL, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    table->SetRecNo(c.from);
    grid->Perform(WM_VSCROLL, MakeWParam(c.code, 7), 0);
    EXPECT_EQ(RecNo(), c.to);
    EXPECT_EQ(grid->Row(), c.row);
  }
}

TEST_F(DBGridTest, ThumbPlacesOfAnUnsequencedDataSet) {
  Open(50, false);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    Integer place, from, to;
  };
  const Case cases[] = {{4, 1, 50}, {0, 50, 1}, {3, 10, 10 + page}, {1, 30, 30 - page}, {2, 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    table->SetRecNo(c.from);
    grid->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, c.place), 0);
    EXPECT_EQ(RecNo(), c.to);
  }
}

TEST_F(DBGridTest, DraggingTheThumbGoesToTheRecordPastSixteenBits) {
  Open(70000);
  const Integer page = grid->VisibleRowCount();
  // The bar lies right of the client area; its thumb starts under the upper arrow.
  const Integer barX = grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2;
  const Integer arrow = GetSystemMetrics(SM_CYVSCROLL);
  TTestDriver::Drag(grid, TPoint(barX, arrow + 2), TPoint(barX, grid->ClientHeight() - arrow - 2));
  EXPECT_EQ(RecNo(), 70000) << "the thumb at the bottom stands for the last record";
  const Integer bottom = grid->ClientHeight() - arrow;
  std::vector<Integer> rows =
      PaintedBy([&] { TTestDriver::Drag(grid, TPoint(barX, bottom - 3), TPoint(barX, bottom - 8)); });
  EXPECT_GT(RecNo(), 65535);
  EXPECT_LT(RecNo(), 70000);
  EXPECT_EQ(Bar().nPos, RecNo());
  EXPECT_NE(std::find(rows.begin(), rows.end(), RecNo()), rows.end()) << "the record is on view";
  EXPECT_EQ(static_cast<Integer>(rows.size()), page);
}

TEST_F(DBGridTest, KeysMoveTheCurrentRecord) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    Word key;
    TShiftState shift;
    Integer from, to;
  };
  const Case cases[] = {
      {VK_DOWN, {}, 1, 2},
      {VK_UP, {}, 2, 1},
      {VK_UP, {}, 1, 1},                    // nothing above the first
      {VK_NEXT, {}, 1, 1 + page},
      {VK_PRIOR, {}, 1 + page, 1},
      {VK_END, {ssCtrl}, 3, 50},
      {VK_DOWN, {}, 50, 50},
      {VK_HOME, {ssCtrl}, 50, 1},
      {VK_END, {}, 5, 5},                   // without Ctrl: the last column of the same record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " from " << c.from);
    table->SetRecNo(c.from);
    SetKeyboardModifiers(c.shift.Contains(ssShift), c.shift.Contains(ssCtrl), false);
    TTestDriver::Key(c.key, c.shift);
    SetKeyboardModifiers(false, false, false);
    EXPECT_EQ(RecNo(), c.to);
  }
  EXPECT_EQ(grid->Col(), 3) << "End went to the last column";

  // Tab walks the columns, then on to the next record's first column; Shift+Tab back.
  table->SetRecNo(5);
  TTestDriver::Key(VK_TAB);
  EXPECT_EQ(RecNo(), 6);
  EXPECT_EQ(grid->Col(), 1);
  SetKeyboardModifiers(true, false, false);
  TTestDriver::Key(VK_TAB, {ssShift});
  SetKeyboardModifiers(false, false, false);
  EXPECT_EQ(RecNo(), 5);
  EXPECT_EQ(grid->Col(), 3);
}

TEST_F(DBGridTest, ClicksAndTheWheelMoveTheCurrentRecord) {
  Open(50);
  TTestDriver::Click(grid, CellCentre(2, 4).X, CellCentre(2, 4).Y);
  EXPECT_EQ(RecNo(), 4);
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Col(), 2);
  TTestDriver::Click(grid, CellCentre(1, 0).X, CellCentre(1, 0).Y);  // a title
  EXPECT_EQ(RecNo(), 4);
  TTestDriver::Click(grid, CellCentre(0, 2).X, CellCentre(0, 2).Y);  // the indicator
  EXPECT_EQ(RecNo(), 4);
  TTestDriver::Wheel(grid, -120);
  EXPECT_EQ(RecNo(), 5);
  TTestDriver::Wheel(grid, 240);
  EXPECT_EQ(RecNo(), 3);

  grid->SetEnabled(false);  // as during a replay: the user cannot change the record
  TTestDriver::Click(grid, CellCentre(1, 6).X, CellCentre(1, 6).Y);
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(RecNo(), 3);
}

TEST_F(DBGridTest, FieldChangesAndRecordMovesRepaint) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  EXPECT_TRUE(Painted().empty()) << "nothing to repaint";
  table->Next();
  EXPECT_EQ(Painted(), Ids(1, page)) << "the current row moves";
  table->Edit();
  table->FieldByName(u"ID")->SetAsInteger(900);
  EXPECT_EQ(Painted()[1], 900) << "the edited value shows before it is posted";
  table->Post();
  table->Refresh();
  EXPECT_EQ(Painted()[1], 900);
  table->Delete();
  std::vector<Integer> left = Ids(1, page + 1);
  left.erase(left.begin() + 1);
  EXPECT_EQ(Painted(), left) << "the record after the deleted one takes its row";
}

}  // namespace
