#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/classes/Properties.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"

namespace {

// A string grid of 5 columns by 20 rows, one fixed of each, 50 x 20 cells with 1-pixel lines,
// whose client area shows the fixed row and column plus exactly 3 columns and 5 rows.
class GridTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 400, 300);
    grid = new TStringGrid(form);
    Shape(grid);
    form->Show();
    grid->SetFocus();
    grid->OnSelectCell = [this](TObject*, Integer c, Integer r, bool& can) {
      events.push_back(u"select " + String(1, u'0' + c) + u"," + String(1, u'a' + r));
      can = !(c == refuseCol && r == refuseRow);
    };
    grid->OnTopLeftChanged = [this](TObject*) { events.push_back(u"topleft"); };
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    delete form;
  }
  // The grid's shape and texts, on the form.
  void Shape(TStringGrid* g) {
    g->SetParent(form);
    g->SetColCount(5);
    g->SetRowCount(20);
    g->SetDefaultColWidth(50);
    g->SetDefaultRowHeight(20);
    g->SetBounds(10, 10, 300, 200);
    g->SetClientWidth(51 * 4);
    g->SetClientHeight(21 * 6);
    for (Integer r = 0; r < g->RowCount(); ++r)
      for (Integer c = 0; c < g->ColCount(); ++c) g->SetCells(c, r, String(1, u'A' + c) + String(1, u'a' + r));
  }
  SCROLLINFO Bar(Integer Which) {
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(grid->Handle(), Which, &si));
    return si;
  }

  TForm* form = nullptr;
  TStringGrid* grid = nullptr;
  std::vector<String> events;
  Integer refuseCol = -1, refuseRow = -1;
};

TEST_F(GridTest, CellRectAndMouseToCellFollowTheScrolledOrigin) {
  EXPECT_EQ(grid->CellRect(0, 0), TRect(0, 0, 50, 20));
  EXPECT_EQ(grid->CellRect(2, 3), TRect(102, 63, 152, 83));
  EXPECT_EQ(grid->VisibleColCount(), 3);
  EXPECT_EQ(grid->VisibleRowCount(), 5);
  grid->SetTopRow(4);
  grid->SetLeftCol(2);
  struct Case { Integer col, row; TRect rect; };
  const Case cases[] = {
      {0, 0, TRect(0, 0, 50, 20)},       // fixed cells stay put
      {0, 4, TRect(0, 21, 50, 41)},      // the fixed column next to the new top row
      {2, 4, TRect(51, 21, 101, 41)},    // the new top-left scrolling cell
      {1, 4, TRect()},                   // scrolled off to the left
      {2, 3, TRect()},                   // scrolled off above
      {2, 9, TRect()},                   // below the view
      {5, 0, TRect()},                   // no such column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    EXPECT_EQ(grid->CellRect(c.col, c.row), c.rect);
  }
  struct Hit { Integer x, y, col, row; };
  const Hit hits[] = {
      {5, 5, 0, 0}, {50, 20, 0, 0},      // the line belongs to the cell before it
      {51, 21, 2, 4}, {160, 110, 4, 8},
      {-1, 5, -1, -1}, {5, 500, -1, -1},
  };
  for (const Hit& h : hits) {
    SCOPED_TRACE(testing::Message() << h.x << "," << h.y);
    Integer c = 99, r = 99;
    grid->MouseToCell(h.x, h.y, c, r);
    EXPECT_EQ(c, h.col);
    EXPECT_EQ(r, h.row);
  }
}

TEST_F(GridTest, KeysMoveTheCurrentCellAndScrollItIntoView) {
  struct Step { Word key; TShiftState shift; Integer col, row, top; };
  const Step steps[] = {
      {VK_DOWN, {}, 1, 2, 1},
      {VK_UP, {}, 1, 1, 1},
      {VK_UP, {}, 1, 1, 1},               // never into the fixed row
      {VK_LEFT, {}, 1, 1, 1},
      {VK_END, {}, 4, 1, 1},
      {VK_HOME, {}, 1, 1, 1},
      {VK_NEXT, {}, 1, 6, 6},             // a page is the visible rows
      {VK_PRIOR, {}, 1, 1, 1},
      {VK_END, {ssCtrl}, 4, 19, 15},      // last cell, scrolled to the last full page
      {VK_DOWN, {}, 4, 19, 15},
      {VK_HOME, {ssCtrl}, 1, 1, 1},
      {VK_TAB, {}, 1, 1, 1},              // without goTabs Tab is not the grid's
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key);
    TTestDriver::Key(s.key, s.shift);
    EXPECT_EQ(grid->Col(), s.col);
    EXPECT_EQ(grid->Row(), s.row);
    EXPECT_EQ(grid->TopRow(), s.top);
  }
}

TEST_F(GridTest, TabWithGoTabsWalksTheRowAndWrapsToTheNext) {
  TGridOptions o = grid->Options();
  o.Include(goTabs);
  grid->SetOptions(o);
  grid->SetCol(4);
  TTestDriver::Key(VK_TAB);
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 2);
  TTestDriver::Key(VK_TAB, {ssShift});
  EXPECT_EQ(grid->Col(), 4);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_TRUE(grid->Focused());
}

TEST_F(GridTest, SelectCellCanRefuseAndCodeChangesAskItToo) {
  refuseCol = 1;
  refuseRow = 3;
  grid->SetRow(2);
  TTestDriver::Key(VK_DOWN);  // refused: stays on row 2
  EXPECT_EQ(grid->Row(), 2);
  grid->SetRow(3);            // code is refused alike
  EXPECT_EQ(grid->Row(), 2);
  grid->SetCol(2);
  EXPECT_EQ(events, (std::vector<String>{u"select 1,c", u"select 1,d", u"select 1,d", u"select 2,c"}));
  events.clear();
  grid->SetCol(2);            // no move, no question
  EXPECT_TRUE(events.empty());
}

TEST_F(GridTest, ScrollInfoCountsScrollingRowsAndScrollCodesMoveTheTopRow) {
  SCROLLINFO v = Bar(SB_VERT);
  EXPECT_EQ(v.nMin, 0);
  EXPECT_EQ(v.nMax, 18);      // 19 scrolling rows
  EXPECT_EQ(v.nPage, 5u);
  EXPECT_EQ(v.nPos, 0);
  struct Case { WPARAM wparam; Integer top; };
  const Case cases[] = {
      {SB_LINEDOWN, 2}, {SB_PAGEDOWN, 7}, {SB_LINEUP, 6}, {SB_PAGEUP, 1}, {SB_LINEUP, 1},
      {SB_BOTTOM, 15}, {SB_LINEDOWN, 15}, {SB_TOP, 1},
      {MakeWParam(SB_THUMBPOSITION, 9), 10},
      {MakeWParam(SB_THUMBTRACK, 3), 10},  // ignored without goThumbTracking
      {SB_ENDSCROLL, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << LoWord(c.wparam));
    grid->Perform(WM_VSCROLL, c.wparam, 0);
    EXPECT_EQ(grid->TopRow(), c.top);
    EXPECT_EQ(Bar(SB_VERT).nPos, c.top - 1);
  }
  TGridOptions o = grid->Options();
  o.Include(goThumbTracking);
  grid->SetOptions(o);
  grid->Perform(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 3), 0);
  EXPECT_EQ(grid->TopRow(), 4);
  // Scrolling leaves the current cell where it was.
  EXPECT_EQ(grid->Row(), 1);
  grid->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(grid->LeftCol(), 2);
  grid->Perform(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(grid->LeftCol(), 2);  // the last columns already fill the view
}

TEST_F(GridTest, TopLeftChangedFiresOncePerScrollAndNotWhenNothingMoves) {
  grid->SetTopRow(5);
  grid->SetTopRow(5);
  grid->SetTopRow(99);  // clamped to the last full page
  EXPECT_EQ(grid->TopRow(), 15);
  EXPECT_EQ(events, (std::vector<String>{u"topleft", u"topleft"}));
}

TEST_F(GridTest, AGridThatFitsHasAPageLargerThanItsRange) {
  grid->SetRowCount(3);
  SCROLLINFO v = Bar(SB_VERT);
  EXPECT_EQ(v.nMax, 1);
  EXPECT_GT(static_cast<Integer>(v.nPage), v.nMax);
  grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(grid->TopRow(), 1);
}

TEST_F(GridTest, ShiftArrowsAndShiftClickExtendTheRange) {
  TTestDriver::Key(VK_RIGHT, {ssShift});
  TTestDriver::Key(VK_DOWN, {ssShift});
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 2}));
  TTestDriver::Click(grid, 160, 90, mbLeft, {ssShift});  // cell 3,4
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 3, 4}));
  TTestDriver::Click(grid, 60, 30);
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
  TTestDriver::Click(grid, 5, 30);  // a fixed cell selects nothing
  EXPECT_EQ(grid->Col(), 1);
  // Without goRangeSelect Shift moves the cell alone; with goRowSelect the range is the row.
  grid->SetOptions(TGridOptions{goRowSelect});
  TTestDriver::Key(VK_DOWN, {ssShift});
  EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 4, 2}));
}

TEST_F(GridTest, DraggingAFixedRowDividerSizesTheColumn) {
  TTestDriver::Drag(grid, TPoint(101, 10), TPoint(121, 10));
  EXPECT_EQ(grid->ColWidths(1), 50);  // no goColSizing: nothing
  TGridOptions o = grid->Options();
  o.Include(goColSizing);
  grid->SetOptions(o);
  TTestDriver::Drag(grid, TPoint(101, 10), TPoint(121, 10));
  EXPECT_EQ(grid->ColWidths(1), 70);
  EXPECT_EQ(grid->CellRect(2, 1).Left, 122);
  TTestDriver::Drag(grid, TPoint(122 + 49, 10), TPoint(10, 10));  // past its left edge: width 0
  EXPECT_EQ(grid->ColWidths(2), 0);
  TTestDriver::Drag(grid, TPoint(101, 40), TPoint(130, 40));      // not in the fixed row
  EXPECT_EQ(grid->ColWidths(1), 70);
}

TEST_F(GridTest, DraggingAFixedColumnDividerSizesTheRow) {
  grid->SetOptions(TGridOptions{goRowSizing});
  TTestDriver::Drag(grid, TPoint(10, 41), TPoint(10, 51));  // row 1's bottom edge
  EXPECT_EQ(grid->RowHeights(1), 30);
  EXPECT_EQ(grid->CellRect(1, 2).Top, 52);
  TTestDriver::Drag(grid, TPoint(101, 10), TPoint(121, 10));  // columns are not sizable
  EXPECT_EQ(grid->ColWidths(1), 50);
  TTestDriver::Drag(grid, TPoint(70, 52), TPoint(70, 80));    // not in the fixed column
  EXPECT_EQ(grid->RowHeights(2), 20);
}

TEST_F(GridTest, InplaceEditorCommitsOnEnterAndPutsBackOnEscape) {
  std::vector<String> set;
  grid->OnSetEditText = [&](TObject*, Integer c, Integer r, const String& v) {
    set.push_back(String(1, u'0' + c) + String(1, u'a' + r) + u"=" + v);
  };
  TTestDriver::Key(VK_F2);
  EXPECT_FALSE(grid->EditorMode());  // goEditing is off
  TGridOptions o = grid->Options();
  o.Include(goEditing);
  grid->SetOptions(o);

  TTestDriver::Key(VK_F2);
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), u"Bb");
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 1));
  TTestDriver::TypeText(u"new");  // replaces the selected text
  TTestDriver::Key(VK_RETURN);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), u"new");
  EXPECT_TRUE(grid->Focused());

  TTestDriver::TypeText(u"xy");   // typing starts the editor with the character
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->Text(), u"xy");
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(grid->Cells(1, 1), u"new");

  TTestDriver::Key(VK_F2);
  TTestDriver::TypeText(u"z");
  TTestDriver::Key(VK_DOWN);      // commits and moves on
  EXPECT_EQ(grid->Cells(1, 1), u"z");
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(set, (std::vector<String>{u"1b=new", u"1b=z"}));
}

// The focus leaving for another control takes the typed text to the cell and leaves the editor
// open; closing the editor with Escape later drops only what was typed since.
TEST_F(GridTest, TheEditorsTextReachesTheCellWhenTheFocusLeavesTheGrid) {
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 250, 100, 20);
  TGridOptions o = grid->Options();
  o.Include(goEditing);
  grid->SetOptions(o);
  TTestDriver::Key(VK_F2);
  TTestDriver::TypeText(u"typed");
  TTestDriver::Click(other, 5, 5);
  ASSERT_TRUE(other->Focused());
  EXPECT_EQ(grid->Cells(1, 1), u"typed");
  EXPECT_TRUE(grid->EditorMode());
  TTestDriver::Click(grid->InplaceEditor(), 2, 2);
  TTestDriver::TypeText(u"more");
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(grid->Cells(1, 1), u"typed");
}

TEST_F(GridTest, AlwaysShowEditorFollowsTheCurrentCell) {
  grid->SetOptions(TGridOptions{goEditing, goAlwaysShowEditor});
  ASSERT_TRUE(grid->EditorMode());
  TTestDriver::TypeText(u"1");
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(grid->Cells(1, 1), u"1");
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 2));
  EXPECT_EQ(grid->InplaceEditor()->Text(), u"Bc");
}

TEST_F(GridTest, GetEditTextSuppliesTheEditorText) {
  grid->SetOptions(TGridOptions{goEditing});
  grid->OnGetEditText = [](TObject*, Integer, Integer, String& v) { v = u"<" + v + u">"; };
  TTestDriver::Key(VK_F2);
  EXPECT_EQ(grid->InplaceEditor()->Text(), u"<Bb>");
}

// The edit-start event lays a combo over the cell and focuses it; leaving the combo writes its
// text into the current cell. The grid's own editor, open under the combo, must not put its
// stale text back when the user moves on.
TEST_F(GridTest, ACellSetByAComboOverTheEditorKeepsThePickWhenTheUserMovesOn) {
  auto* combo = new TComboBox(form);
  combo->SetParent(form);
  combo->SetStyle(csDropDownList);
  combo->Items()->SetCommaText(u"Left,Center,Right");
  combo->SetVisible(false);
  grid->SetOptions(TGridOptions{goEditing});
  grid->OnGetEditText = [&](TObject*, Integer, Integer, String& v) {
    TRect cell = grid->CellRect(grid->Col(), grid->Row());
    combo->SetBounds(grid->Left() + cell.Left, grid->Top() + cell.Top, cell.Width(), combo->Height());
    combo->SetItemIndex(combo->Items()->IndexOf(v));
    combo->SetVisible(true);
    combo->SetFocus();
  };
  combo->OnExit = [&](TObject*) {
    grid->SetCells(grid->Col(), grid->Row(), combo->Text());
    combo->SetVisible(false);
  };
  grid->SetCells(2, 3, u"Left");
  TTestDriver::DoubleClick(grid, 2 * 51 + 25, 3 * 21 + 10);
  ASSERT_TRUE(combo->Focused());
  EXPECT_EQ(combo->Text(), u"Left");
  TTestDriver::SelectItem(combo, 2);
  TTestDriver::Click(grid, 3 * 51 + 25, 4 * 21 + 10);
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Cells(2, 3), u"Right");
  EXPECT_EQ(grid->Cells(3, 4), u"De");
}

TEST_F(GridTest, CodeSettingTheEditedCellShowsTheTextInTheEditor) {
  grid->SetOptions(TGridOptions{goEditing});
  struct Case {
    Word CloseKey;
    String Typed, Cell;
  };
  for (const Case& c : {Case{VK_RETURN, u"", u"set"}, Case{VK_RETURN, u"!", u"set!"}, Case{VK_ESCAPE, u"!", u"set"}}) {
    grid->SetCells(1, 1, u"Bb");
    TTestDriver::Key(VK_F2);
    ASSERT_TRUE(grid->EditorMode());
    grid->SetCells(1, 1, u"set");
    grid->SetCells(2, 1, u"other");  // not the edited cell
    EXPECT_EQ(grid->InplaceEditor()->Text(), u"set");
    TTestDriver::Key(VK_END);
    TTestDriver::TypeText(c.Typed);
    TTestDriver::Key(c.CloseKey);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(grid->Cells(1, 1), c.Cell) << c.Typed.size() << " " << c.CloseKey;
  }
}

TEST_F(GridTest, DrawCellSeesFixedSelectedAndFocusedStates) {
  std::vector<std::pair<TGridCoord, TGridDrawState>> drawn;
  grid->OnDrawCell = [&](TObject*, Integer c, Integer r, TRect, TGridDrawState s) { drawn.push_back({{c, r}, s}); };
  grid->SetSelection(TGridRect{1, 1, 2, 1});
  drawn.clear();
  TBitmap picture;
  picture.SetSize(grid->Width(), grid->Height());
  grid->PaintTo(picture.Canvas(), 0, 0);
  auto stateOf = [&](Integer c, Integer r) {
    for (auto& d : drawn)
      if (d.first == TGridCoord{c, r}) return d.second;
    ADD_FAILURE() << "cell not drawn " << c << "," << r;
    return TGridDrawState();
  };
  EXPECT_EQ(stateOf(0, 0), TGridDrawState{gdFixed});
  EXPECT_EQ(stateOf(0, 3), TGridDrawState{gdFixed});
  EXPECT_EQ(stateOf(1, 1), (TGridDrawState{gdSelected}));
  EXPECT_EQ(stateOf(2, 1), (TGridDrawState{gdSelected, gdFocused}));
  EXPECT_EQ(stateOf(3, 3), TGridDrawState());
  EXPECT_EQ(drawn.size(), 4u * 6u);  // only the cells on view
  // Classic look: the selected non-current cell is highlighted, the fixed ones are button face,
  // the current one keeps the window colour.
  const Integer frame = (grid->Width() - grid->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL)) / 2;
  auto pixel = [&](Integer x, Integer y) { return picture.Canvas()->Pixels(frame + x, frame + y); };
  EXPECT_EQ(pixel(60 + 20, 21 + 10), ColorToRGB(clHighlight));
  EXPECT_EQ(pixel(110 + 20, 21 + 10), ColorToRGB(clWindow));
  EXPECT_EQ(pixel(40, 15), ColorToRGB(clBtnFace));
}

// A grid that chooses its own line colours.
class TLinedGrid : public TStringGrid {
public:
  using TStringGrid::TStringGrid;

protected:
  TColor GridLineColor(bool Fixed) const override { return Fixed ? clRed : clLime; }
};

TEST_F(GridTest, LinesAreBlackBetweenFixedCellsAndSilverElsewhereUnlessTheGridChooses) {
  // Client points on the lines: right of a fixed-column cell, below a title cell, right of and
  // below a scrolling cell.
  const TPoint probes[] = {{50, 30}, {75, 20}, {101, 30}, {75, 41}};
  auto lines = [&](TCustomGrid* g) {
    TBitmap picture;
    picture.SetSize(g->Width(), g->Height());
    g->PaintTo(picture.Canvas(), 0, 0);
    const TPoint window = form->ClientToScreen(TPoint(g->Left(), g->Top())), client = g->ClientOrigin();
    std::vector<COLORREF> colours;
    for (TPoint p : probes)
      colours.push_back(static_cast<COLORREF>(picture.Canvas()->Pixels(client.X - window.X + p.X, client.Y - window.Y + p.Y)));
    return colours;
  };
  const COLORREF black = ColorToRGB(clBlack), silver = ColorToRGB(clSilver);
  EXPECT_EQ(lines(grid), (std::vector<COLORREF>{black, black, silver, silver}));
  auto* lined = new TLinedGrid(form);
  Shape(lined);
  const COLORREF red = ColorToRGB(clRed), lime = ColorToRGB(clLime);
  EXPECT_EQ(lines(lined), (std::vector<COLORREF>{red, red, lime, lime}));
}

TEST_F(GridTest, ShapeChangesKeepTheCurrentCellAndTheCellsInside) {
  grid->SetRow(15);
  grid->SetRowCount(10);
  EXPECT_EQ(grid->Row(), 9);
  EXPECT_EQ(grid->Cells(4, 9), u"Ej");
  grid->SetRowCount(12);
  EXPECT_EQ(grid->Cells(4, 11), u"");  // rows dropped do not come back
  EXPECT_THROW(grid->SetFixedCols(5), EInvalidGridOperation);
  EXPECT_THROW(grid->SetCells(5, 0, u"x"), EInvalidGridOperation);
  EXPECT_EQ(grid->Cells(5, 0), u"");
  grid->SetFixedRows(3);
  EXPECT_EQ(grid->Row(), 9);
  EXPECT_EQ(grid->TopRow(), 7);  // keeps the current row on view below three fixed rows
  grid->SetObjects(2, 2, grid);
  EXPECT_EQ(grid->Objects(2, 2), grid);
}

TEST_F(GridTest, RowsAndColsAreListViewsOverTheCells) {
  TStrings* row = grid->Rows(2);
  EXPECT_EQ(row->Count(), 5);
  EXPECT_EQ(row->CommaText(), u"Ac,Bc,Cc,Dc,Ec");
  row->SetStrings(1, u"x");
  EXPECT_EQ(grid->Cells(1, 2), u"x");
  EXPECT_EQ(grid->Cols(1)->Strings(2), u"x");

  TStringList source;
  source.SetCommaText(u"p,q");
  grid->SetRows(3, &source);  // cells past the source are emptied
  EXPECT_EQ(grid->Rows(3)->CommaText(), u"p,q,,,");
  EXPECT_EQ(grid->Rows(3)->Add(u"r"), 2);  // the first empty cell
  grid->Cols(4)->Clear();
  EXPECT_EQ(grid->Cells(4, 0), u"");
  EXPECT_EQ(grid->Cells(3, 0), u"Da");
  EXPECT_THROW(row->Delete(0), EInvalidGridOperation);
  EXPECT_THROW(row->Insert(0, u"y"), EInvalidGridOperation);
  EXPECT_THROW(row->Strings(5), EStringListError);
  EXPECT_THROW(grid->Rows(20), EInvalidGridOperation);
}

TEST_F(GridTest, ShapeAndOptionsAreReadableProperties) {
  grid->SetOptions(TGridOptions{goEditing, goTabs});
  const TPropInfo* options = GetPropInfo(grid, u"Options");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(GetSetProp(grid, options), u"goEditing,goTabs");
  EXPECT_EQ(GetOrdProp(grid, GetPropInfo(grid, u"RowCount")), 20);
}

}  // namespace
