/*
 * Implements a scrolling cell grid with fixed leading rows and columns, a range selection, one
 * shared in-place editor and a string-storing variant. Keyboard, mouse and wheel input ends in
 * FocusCell, which moves the current cell, or in MoveTopLeft, which scrolls; both clamp what they
 * are given, so callers may pass positions past the edge. Layout, hit testing, painting and scroll
 * bars take their pixel arithmetic from TAxis, built afresh from the grid's fields. The editor
 * belongs to whatever cell is current, so it has to be closed before the current cell changes.
 * TStringGrid adds text storage by overriding the drawing, edit-text and size hooks.
 */
#include "platform/controls/Grids.h"

#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/MathUtils.h"

const TClassInfo& TCustomGrid::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomGrid, TCustomControl>(u"TCustomGrid").Build();
  return info;
}

const TClassInfo& TDrawGrid::StaticClassInfo() {
  // The defaults given here repeat the constructor's start values: 5 columns, 5 rows and the same
  // five options. Change both places together, or a new grid no longer agrees with its declared
  // defaults.
  static const TClassInfo info =
      TClassBuilder<TDrawGrid, TCustomGrid>(u"TDrawGrid")
          .Property(u"ColCount", &TDrawGrid::ColCount, &TDrawGrid::SetColCount)
          .Default(5)
          .Property(u"RowCount", &TDrawGrid::RowCount, &TDrawGrid::SetRowCount)
          .Default(5)
          .Property(u"FixedCols", &TDrawGrid::FixedCols, &TDrawGrid::SetFixedCols)
          .Default(1)
          .Property(u"FixedRows", &TDrawGrid::FixedRows, &TDrawGrid::SetFixedRows)
          .Default(1)
          .Property(u"DefaultColWidth", &TDrawGrid::DefaultColWidth, &TDrawGrid::SetDefaultColWidth)
          .Default(64)
          .Property(u"DefaultRowHeight", &TDrawGrid::DefaultRowHeight, &TDrawGrid::SetDefaultRowHeight)
          .Default(24)
          .Property(u"GridLineWidth", &TDrawGrid::GridLineWidth, &TDrawGrid::SetGridLineWidth)
          .Default(1)
          .Property(u"FixedColor", &TDrawGrid::FixedColor, &TDrawGrid::SetFixedColor)
          .Property(u"Options", &TDrawGrid::Options, &TDrawGrid::SetOptions)
          .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
          .Property(u"DefaultDrawing", &TDrawGrid::DefaultDrawing, &TDrawGrid::SetDefaultDrawing)
          .Default(true)
          .Property(u"OnDrawCell", &TDrawGrid::OnDrawCell)
          .Property(u"OnSelectCell", &TDrawGrid::OnSelectCell)
          .Property(u"OnTopLeftChanged", &TDrawGrid::OnTopLeftChanged)
          .Property(u"OnGetEditText", &TDrawGrid::OnGetEditText)
          .Property(u"OnSetEditText", &TDrawGrid::OnSetEditText)
          .Build();
  return info;
}

const TClassInfo& TStringGrid::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStringGrid, TDrawGrid>(u"TStringGrid").Build();
  return info;
}

namespace {
// The constant exists for the side effect of its initializer: the lambda registers the option
// names while the program's statics are set up, before a form text can name them.
const bool kEnumNames = [] {
  RegisterEnum<TGridOption>({u"goFixedVertLine", u"goFixedHorzLine", u"goVertLine", u"goHorzLine",
                             u"goRangeSelect", u"goDrawFocusSelected", u"goRowSizing", u"goColSizing",
                             u"goRowMoving", u"goColMoving", u"goEditing", u"goTabs", u"goRowSelect",
                             u"goAlwaysShowEditor", u"goThumbTracking"});
  return true;
}();

constexpr Integer kSizingSlop = 3;  // pixels either side of a column divider that grab it
constexpr Integer kTextMargin = 2;
}  // namespace

// One direction of the grid: sizes of the cells, how many are fixed, the first scrolled one shown,
// the line between cells and the room on screen.
struct TCustomGrid::TAxis {
  // A reference to the grid's own vector, while the numbers below are copies. An axis therefore
  // describes the moment it was made: after a scroll or a change of the fixed count, build a new
  // one instead of keeping it.
  const std::vector<Integer>& Sizes;
  Integer Fixed, First, Line, Extent;

  Integer Count() const { return static_cast<Integer>(Sizes.size()); }
  // Counts the line after each fixed cell too, so this is the pixel where the first scrolling cell
  // starts. One fixed column of 64 with a line of 1 gives 65.
  Integer FixedExtent() const {
    Integer e = 0;
    for (Integer i = 0; i < Fixed; ++i) e += Sizes[i] + Line;
    return e;
  }
  // The start pixel of cell Index, or -1 when it is scrolled off (or past the end of the view).
  Integer Pos(Integer Index) const {
    // With sizes of 64, a line of 1, one fixed cell and First = 2, cell 3 starts at 65 + 65 = 130,
    // cell 0 at 0, and cell 1 gives -1 because it is scrolled off.
    if (Index < 0 || Index >= Count()) return -1;
    Integer p = 0;
    if (Index < Fixed) {
      for (Integer i = 0; i < Index; ++i) p += Sizes[i] + Line;
      return p;
    }
    if (Index < First) return -1;
    p = FixedExtent();
    // Stops as soon as the view is full, so a cell far below the view costs no more than the
    // visible ones. A cell that shows only partly still has a position.
    for (Integer i = First; i < Index && p < Extent; ++i) p += Sizes[i] + Line;
    return p < Extent ? p : -1;
  }
  // The cell covering pixel P (lines belong to the cell before them), or -1.
  Integer At(Integer P) const {
    // The inverse of Pos. In the same example pixel 64 is the line after cell 0 and gives 0, pixel
    // 65 gives cell 2 (the first scrolled one), and pixel 130 gives cell 3. Space past the last
    // cell gives -1.
    if (P < 0 || P >= Extent) return -1;
    Integer p = 0;
    for (Integer i = 0; i < Fixed; ++i) {
      p += Sizes[i] + Line;
      if (P < p) return i;
    }
    for (Integer i = First; i < Count(); ++i) {
      p += Sizes[i] + Line;
      if (P < p) return i;
    }
    return -1;
  }
  // Scrolling cells from From that fit whole (at least one when any remain).
  Integer FullVisible(Integer From) const {
    // A cell counts as whole only when its line fits as well. With an extent of 320, one fixed
    // cell and cells of 65 with their line, 255 pixels remain and three cells fit. The minimum of
    // one keeps paging and ClampInView moving when a single cell is larger than the view.
    Integer room = Extent - FixedExtent(), n = 0;
    for (Integer i = From; i < Count() && room >= Sizes[i] + Line; ++i, ++n) room -= Sizes[i] + Line;
    return From < Count() ? std::max(n, 1) : 0;
  }
  // The largest First that still fills the view with the last cells.
  Integer MaxFirst() const {
    // Walks back from the last cell while whole cells fit. Five cells of 65, one of them fixed, in
    // 320 pixels: cells 4, 3 and 2 fit in the 255 left, so the result is 2. If not even the last
    // cell fits, the result is that last cell, and it never falls below Fixed, which the clamp in
    // MoveTopLeft relies on.
    Integer room = Extent - FixedExtent(), i = Count();
    while (i > Fixed && room >= Sizes[i - 1] + Line) room -= Sizes[--i] + Line;
    return std::max(Fixed, std::min(i, Count() - 1));
  }
};

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  // csOpaque goes with Paint, which fills the whole client area itself before it draws any cell.
  SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents});
  FStyle |= WS_TABSTOP | WS_HSCROLL | WS_VSCROLL;
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  FOptions = TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  FColWidths.assign(5, FDefaultColWidth);
  FRowHeights.assign(5, FDefaultRowHeight);
  SetBounds(Left(), Top(), 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP | WS_HSCROLL | WS_VSCROLL;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// UpdateGridScrollBar does nothing while there is no window, so ranges that changed before this
// point reach the scroll bars only here.
void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBars();
}

TCustomGrid::TAxis TCustomGrid::ColAxis() {
  return TAxis{FColWidths, FFixedCols, FTopLeft.X, FGridLineWidth, ClientWidth()};
}
TCustomGrid::TAxis TCustomGrid::RowAxis() {
  return TAxis{FRowHeights, FFixedRows, FTopLeft.Y, FGridLineWidth, ClientHeight()};
}

// ---- size and layout ---------------------------------------------------------------------------

void TCustomGrid::ChangeSize(Integer NewCols, Integer NewRows) {
  // Shared path for a change of either count. Existing cells keep their sizes and new ones get the
  // default; the current cell and the anchor are pulled back into the grid without asking
  // SelectCell.
  Integer oldCols = ColCount(), oldRows = RowCount();
  if (NewCols == oldCols && NewRows == oldRows) return;
  // Must come before anything shrinks: the edited cell may be about to disappear, so its text is
  // dropped and not written back.
  HideEditor(false);
  FColWidths.resize(NewCols, FDefaultColWidth);
  FRowHeights.resize(NewRows, FDefaultRowHeight);
  // Leaves at least one scrolling column: three fixed columns in a grid cut down to two become
  // one.
  FFixedCols = std::min(FFixedCols, std::max(NewCols - 1, 0));
  FFixedRows = std::min(FFixedRows, std::max(NewRows - 1, 0));
  auto clampCoord = [&](TGridCoord& c) {
    c.X = std::clamp(c.X, FFixedCols, std::max(NewCols - 1, FFixedCols));
    c.Y = std::clamp(c.Y, FFixedRows, std::max(NewRows - 1, FFixedRows));
  };
  clampCoord(FCurrent);
  clampCoord(FAnchor);
  // Called once the counts and coordinates agree again, so an override such as TStringGrid's can
  // trim its storage by ColCount and RowCount.
  SizeChanged(oldCols, oldRows);
  MoveTopLeft(FTopLeft.X, FTopLeft.Y);  // no room left below the last row
  ClampInView();
  // Needed even after MoveTopLeft, which returns early when the top left cell stays where it is,
  // although the range of the bars has changed.
  UpdateScrollBars();
  Invalidate();
}

// A count below 1 is raised to 1, so the grid keeps a cell for the current position to stand on;
// SetFixedCols, in contrast, throws on a bad value.
void TCustomGrid::SetColCount(Integer Value) {
  if (Value < 1) Value = 1;
  ChangeSize(Value, RowCount());
}

void TCustomGrid::SetRowCount(Integer Value) {
  if (Value < 1) Value = 1;
  ChangeSize(ColCount(), Value);
}

void TCustomGrid::SetFixedCols(Integer Value) {
  // Strictly less than the count, so that a scrolling column remains. FCurrent, FAnchor and
  // FTopLeft must all stay at or beyond the fixed part: going from 1 to 3 fixed columns moves a
  // current column of 1 to 3, and MoveTopLeft raises the first scrolled column in the same way.
  if (Value < 0 || Value >= ColCount())
    throw EInvalidGridOperation(u"Fixed column count must be less than column count");
  FFixedCols = Value;
  FCurrent.X = std::max(FCurrent.X, Value);
  FAnchor.X = std::max(FAnchor.X, Value);
  MoveTopLeft(FTopLeft.X, FTopLeft.Y);
  ClampInView();
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedRows(Integer Value) {
  if (Value < 0 || Value >= RowCount())
    throw EInvalidGridOperation(u"Fixed row count must be less than row count");
  FFixedRows = Value;
  FCurrent.Y = std::max(FCurrent.Y, Value);
  FAnchor.Y = std::max(FAnchor.Y, Value);
  MoveTopLeft(FTopLeft.X, FTopLeft.Y);
  ClampInView();
  UpdateScrollBars();
  Invalidate();
}

// Overwrites the width of every column, including those sized one by one.
void TCustomGrid::SetDefaultColWidth(Integer Value) {
  FDefaultColWidth = std::max(Value, 0);
  std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
  ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(Integer Value) {
  FDefaultRowHeight = std::max(Value, 0);
  std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
  RowHeightsChanged();
}

void TCustomGrid::SetColWidths(Integer Index, Integer Value) {
  // An index outside the grid throws from at(). A width of 0 is allowed; such a column still takes
  // up its line width.
  if (FColWidths.at(Index) == Value) return;
  FColWidths.at(Index) = std::max(Value, 0);
  ColWidthsChanged();
}

void TCustomGrid::SetRowHeights(Integer Index, Integer Value) {
  if (FRowHeights.at(Index) == Value) return;
  FRowHeights.at(Index) = std::max(Value, 0);
  RowHeightsChanged();
}

void TCustomGrid::ChangeScale(Integer M, Integer D) {
  TCustomControl::ChangeScale(M, D);
  // Nothing to do for a ratio of one, and a divisor that is not positive is ignored. Going from 96
  // to 120 turns a width of 64 into 80 and a height of 24 into 30.
  if (M == D || D <= 0) return;
  // Set directly: a new default would reset the columns and rows sized on their own.
  FDefaultColWidth = MulDiv(FDefaultColWidth, M, D);
  FDefaultRowHeight = MulDiv(FDefaultRowHeight, M, D);
  for (Integer& width : FColWidths) width = MulDiv(width, M, D);
  for (Integer& height : FRowHeights) height = MulDiv(height, M, D);
  ColWidthsChanged();
  RowHeightsChanged();
}

// The line width enters the sums of both axes; ColWidthsChanged refreshes both, so one call is
// enough.
void TCustomGrid::SetGridLineWidth(Integer Value) {
  FGridLineWidth = std::max(Value, 0);
  ColWidthsChanged();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  // Taking editing away closes an open editor without storing its text. Turning on row selection
  // drops any range down to the current row, since FocusCell keeps the anchor on the current cell
  // in that mode.
  if (!FOptions.Contains(goEditing)) HideEditor(false);
  if (FOptions.Contains(goRowSelect)) FAnchor = FCurrent;
  else if (FOptions.Contains(goEditing) && FOptions.Contains(goAlwaysShowEditor) && Focused()) ShowEditor(nullptr);
  Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::ColWidthsChanged() {
  UpdateScrollBars();
  UpdateEditorBounds();
  Invalidate();
}

void TCustomGrid::RowHeightsChanged() { ColWidthsChanged(); }

// The client size decides how many cells fit, and with that the page size of both bars.
void TCustomGrid::Resize() {
  UpdateScrollBars();
  TCustomControl::Resize();
}

// Scrolling columns that fit whole, without the fixed ones; one that is cut off at the edge is not
// counted unless it is the only one.
Integer TCustomGrid::VisibleColCount() { return ColAxis().FullVisible(FTopLeft.X); }
Integer TCustomGrid::VisibleRowCount() { return RowAxis().FullVisible(FTopLeft.Y); }

// The cell without its lines. A cell that is scrolled off gives an empty rectangle, which callers
// test with IsRectEmpty; a partly visible cell gives its full size, reaching past the client area.
TRect TCustomGrid::CellRect(Integer ACol, Integer ARow) {
  TAxis cols = ColAxis(), rows = RowAxis();
  Integer x = cols.Pos(ACol), y = rows.Pos(ARow);
  if (x < 0 || y < 0) return TRect();
  return TRect(x, y, x + FColWidths[ACol], y + FRowHeights[ARow]);
}

void TCustomGrid::MouseToCell(Integer X, Integer Y, Integer& ACol, Integer& ARow) {
  TGridCoord c = MouseCoord(X, Y);
  ACol = c.X;
  ARow = c.Y;
}

// Gives both coordinates or neither: a point beyond the last column yields (-1, -1) even when its
// row is valid, so one comparison with the fixed counts rejects it.
TGridCoord TCustomGrid::MouseCoord(Integer X, Integer Y) {
  Integer c = ColAxis().At(X), r = RowAxis().At(Y);
  if (c < 0 || r < 0) return TGridCoord{-1, -1};
  return TGridCoord{c, r};
}

// Puts the anchor and the current cell in order, with all four edges inclusive: anchor (3, 4) and
// current (1, 2) give columns 1 to 3 and rows 2 to 4. With goRowSelect the columns always run over
// the whole scrolling width.
TGridRect TCustomGrid::Selection() const {
  if (FOptions.Contains(goRowSelect))
    return TGridRect{FFixedCols, std::min(FAnchor.Y, FCurrent.Y), ColCount() - 1, std::max(FAnchor.Y, FCurrent.Y)};
  return TGridRect{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
                   std::max(FAnchor.Y, FCurrent.Y)};
}

// The bottom right corner becomes the current cell. Without goRangeSelect, or with goRowSelect,
// FocusCell moves the anchor there too, and the selection shrinks to that cell or row.
void TCustomGrid::SetSelection(TGridRect Value) {
  FAnchor = TGridCoord{Value.Left, Value.Top};
  FocusCell(Value.Right, Value.Bottom, false);
}

// ---- moving ------------------------------------------------------------------------------------

bool TCustomGrid::SelectCell(Integer ACol, Integer ARow) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, can);
  return can;
}

void TCustomGrid::TopLeftChanged() {
  UpdateEditorBounds();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::FocusCell(Integer ACol, Integer ARow, bool MoveAnchor) {
  // Callers may step past the edge: Up on the first scrolling row clamps back to the current cell,
  // and SelectCell is then not asked. The upper bound is never below the lower one, as std::clamp
  // requires.
  ACol = std::clamp(ACol, FFixedCols, std::max(ColCount() - 1, FFixedCols));
  ARow = std::clamp(ARow, FFixedRows, std::max(RowCount() - 1, FFixedRows));
  TGridCoord target{ACol, ARow};
  if (target != FCurrent) {
    // A refusal leaves the current cell and its editor as they are. The commit has to happen
    // before FCurrent changes, because HideEditor writes the text to whatever cell is current.
    if (!SelectCell(ACol, ARow)) return;
    HideEditor(true);
  }
  FCurrent = target;
  // Without range selection the anchor follows every move, so Selection is a single cell; with
  // goRowSelect it is a single row.
  if (MoveAnchor || !FOptions.Contains(goRangeSelect) || FOptions.Contains(goRowSelect)) FAnchor = target;
  ClampInView();
  Invalidate();
  if (FOptions.Contains(goAlwaysShowEditor) && FOptions.Contains(goEditing) && Focused()) ShowEditor(nullptr);
}

void TCustomGrid::MoveTopLeft(Integer ALeft, Integer ATop) {
  // Accepts positions out of range, so scrolling code can add or subtract a page without checking.
  // FTopLeft is stored before the calls below because the scroll bars, the editor bounds and the
  // event handler read it.
  ALeft = std::clamp(ALeft, FFixedCols, ColAxis().MaxFirst());
  ATop = std::clamp(ATop, FFixedRows, RowAxis().MaxFirst());
  if (ALeft == FTopLeft.X && ATop == FTopLeft.Y) return;
  FTopLeft = TGridCoord{ALeft, ATop};
  UpdateScrollBars();
  Invalidate();
  TopLeftChanged();
}

// Scrolls just enough to show the current cell whole.
void TCustomGrid::ClampInView() {
  TGridCoord tl = FTopLeft;
  // With three cells fitting, First = 1 and the current cell 4, 4 >= 1 + 3 moves First to 2, where
  // 4 < 2 + 3 ends the loop. FullVisible is at least 1 here, so the loop stops at the latest when
  // First reaches the current cell. Both axes are worked out on a copy, so a diagonal move scrolls
  // and notifies once.
  auto fit = [](const TAxis& a, Integer current, Integer& first) {
    if (current < a.Fixed) return;
    if (current < first) first = current;
    while (first < current && current >= first + a.FullVisible(first)) ++first;
  };
  fit(ColAxis(), FCurrent.X, tl.X);
  fit(RowAxis(), FCurrent.Y, tl.Y);
  if (tl != FTopLeft) MoveTopLeft(tl.X, tl.Y);
}

// ---- scroll bars -------------------------------------------------------------------------------

void TCustomGrid::UpdateScrollBars() {
  UpdateGridScrollBar(SB_HORZ);
  UpdateGridScrollBar(SB_VERT);
}

// Each bar counts scrolling rows (columns): the range covers them all, the page is what shows
// when scrolled to the end, so the largest position is the last top row the grid accepts.
void TCustomGrid::UpdateGridScrollBar(Integer Bar) {
  if (!HandleAllocated()) return;
  TAxis a = Bar == SB_VERT ? RowAxis() : ColAxis();
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // Positions count from the first scrolling cell. Five rows, one fixed, with MaxFirst = 2 give a
  // range of 0 to 3 and a page of 3, so the thumb reaches at most 3 - 3 + 1 = 1, which is row 2
  // again.
  si.nMax = std::max(a.Count() - a.Fixed - 1, 0);
  si.nPage = static_cast<UINT>(a.Count() - a.MaxFirst());
  si.nPos = a.First - a.Fixed;
  SetScrollInfo(Handle(), Bar, &si, true);
}

void TCustomGrid::ScrollMessage(Integer Bar, WPARAM WParam) {
  Word Code = LoWord(WParam);
  TAxis a = Bar == SB_VERT ? RowAxis() : ColAxis();
  Integer first = a.First;
  // The cases below may step outside the valid range; MoveTopLeft clamps the result.
  Integer page = std::max(a.FullVisible(first), 1);
  switch (Code) {
    case SB_LINEUP: --first; break;
    case SB_LINEDOWN: ++first; break;
    case SB_PAGEUP: first -= page; break;
    case SB_PAGEDOWN: first += page; break;
    case SB_TOP: first = a.Fixed; break;
    case SB_BOTTOM: first = a.MaxFirst(); break;
    case SB_THUMBTRACK:
      // Without live tracking the grid stays still during the drag and moves once, on
      // SB_THUMBPOSITION.
      if (!FOptions.Contains(goThumbTracking)) return;
      [[fallthrough]];
    case SB_THUMBPOSITION: {
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      si.nTrackPos = 0;
      GetScrollInfo(Handle(), Bar, &si);
      // Outside a thumb drag the bar reports its position; a sent message carries its own.
      Integer pos = si.nTrackPos != a.First - a.Fixed ? si.nTrackPos : HiWord(WParam);
      // Turns the bar's zero-based position back into a cell index: position 7 with one fixed row
      // makes row 8 the first one shown.
      first = a.Fixed + pos;
      break;
    }
    default: return;
  }
  if (Bar == SB_VERT) MoveTopLeft(FTopLeft.X, first);
  else MoveTopLeft(first, FTopLeft.Y);
}

// Moves the current cell by one row per message, whatever the size of the delta, and the view
// follows through ClampInView. As it goes through FocusCell, OnSelectCell can refuse the step and
// a range collapses. The message counts as handled even at the first or last row.
bool TCustomGrid::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  FocusCell(FCurrent.X, FCurrent.Y + (WheelDelta > 0 ? -1 : 1), true);
  return true;
}

// ---- keyboard ----------------------------------------------------------------------------------

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited handling may have consumed the key by setting it to 0. Keys handled through
  // FocusCell are cleared the same way at the end.
  if (Key == 0) return;
  bool ctrl = Shift.Contains(ssCtrl);
  bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  TGridCoord c = FCurrent;
  Integer page = std::max(VisibleRowCount(), 1);
  bool rowSelect = FOptions.Contains(goRowSelect);
  switch (Key) {
    case VK_UP: --c.Y; break;
    case VK_DOWN: ++c.Y; break;
    case VK_LEFT:
      // A row selection has no current column to show, so the arrows scroll the view sideways
      // instead.
      if (rowSelect) { MoveTopLeft(FTopLeft.X - 1, FTopLeft.Y); return; }
      --c.X;
      break;
    case VK_RIGHT:
      if (rowSelect) { MoveTopLeft(FTopLeft.X + 1, FTopLeft.Y); return; }
      ++c.X;
      break;
    case VK_PRIOR:
      // The cell and the view move by the same page, so the cell keeps its place on screen: with a
      // page of 3, current row 5 under top row 4 becomes 8 under 7. Near the ends both are
      // clamped.
      c.Y -= page;
      MoveTopLeft(FTopLeft.X, FTopLeft.Y - page);
      break;
    case VK_NEXT:
      c.Y += page;
      MoveTopLeft(FTopLeft.X, FTopLeft.Y + page);
      break;
    case VK_HOME:
      if (ctrl || rowSelect) c.Y = FFixedRows;
      c.X = FFixedCols;
      break;
    case VK_END:
      if (ctrl || rowSelect) c.Y = RowCount() - 1;
      c.X = ColCount() - 1;
      break;
    case VK_TAB:
      // Shift gives the direction here, so it must not extend the selection. With five columns,
      // one of them fixed, Tab from (4, 2) goes to (1, 3) and Shift+Tab from (1, 2) goes to (4,
      // 1). Past the last or before the first cell nothing moves and the key is left unconsumed.
      if (!FOptions.Contains(goTabs) || ctrl) return;
      extend = false;
      if (Shift.Contains(ssShift)) {
        if (--c.X < FFixedCols) c.X = ColCount() - 1, --c.Y;
        if (c.Y < FFixedRows) return;
      } else if (++c.X >= ColCount()) {
        c.X = FFixedCols, ++c.Y;
        if (c.Y >= RowCount()) return;
      }
      break;
    case VK_F2:
      if (FOptions.Contains(goEditing)) ShowEditor(nullptr);
      return;
    default: return;
  }
  FocusCell(c.X, c.Y, !extend);
  Key = 0;
}

void TCustomGrid::KeyPress(Char& Key) {
  TCustomControl::KeyPress(Key);
  // Control characters such as Backspace and Enter lie below the space and do not start an edit.
  // The typed character becomes the editor's initial text, so the key is cleared here.
  if (Key >= u' ' && FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && CanEditShow()) {
    String initial(1, Key);
    ShowEditor(&initial);
    Key = 0;
  }
}

// ---- mouse -------------------------------------------------------------------------------------

// The cell whose far edge lies within a few pixels of P along Axis, or -1.
Integer TCustomGrid::DividerAt(const TAxis& Axis, Integer P) {
  // The far edge is where the line begins: a column from 0 with width 64 is grabbed from pixel 61
  // to 67. When two dividers are within reach, the lower index wins.
  for (Integer i = 0; i < Axis.Count(); ++i) {
    Integer start = Axis.Pos(i);
    if (start < 0) continue;
    Integer edge = start + Axis.Sizes[i];
    if (P >= edge - kSizingSlop && P <= edge + kSizingSlop) return i;
  }
  return -1;
}

// A column's right edge in the fixed rows (goColSizing) or a row's bottom edge in the fixed
// columns (goRowSizing) under (X, Y): the one a press there sizes.
TCustomGrid::TSizing TCustomGrid::SizingAt(Integer X, Integer Y) {
  // The third value is the cell's start pixel, from which MouseMove works out the new size. Where
  // fixed rows and columns cross, a column divider is tried first. An empty TSizing has a negative
  // index, meaning that nothing is being sized.
  Integer row = RowAxis().At(Y), col = ColAxis().At(X);
  if (FOptions.Contains(goColSizing) && row >= 0 && row < FFixedRows) {
    Integer i = DividerAt(ColAxis(), X);
    if (i >= 0) return TSizing{i, false, ColAxis().Pos(i)};
  }
  if (FOptions.Contains(goRowSizing) && col >= 0 && col < FFixedCols) {
    Integer i = DividerAt(RowAxis(), Y);
    if (i >= 0) return TSizing{i, true, RowAxis().Pos(i)};
  }
  return TSizing{};
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (CanFocus() && !Focused()) SetFocus();
  if (Button == mbLeft) {
    // A press on a divider starts sizing and leaves the current cell alone.
    FSizing = SizingAt(X, Y);
    if (FSizing.Index < 0) {
      TGridCoord c = MouseCoord(X, Y);
      if (c.X >= FFixedCols && c.Y >= FFixedRows) {
        bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
        // The first click of a double click has already made the cell current, so the second one
        // finds it there and opens the editor. On another cell the press is an ordinary move.
        if (c == FCurrent && FOptions.Contains(goEditing) && Shift.Contains(ssDouble)) ShowEditor(nullptr);
        else FocusCell(c.X, c.Y, !extend);
        FSelecting = FOptions.Contains(goRangeSelect);
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // The start of a cell does not depend on its own size, so the origin taken at the press stays
  // valid during the drag: origin 65 and X = 165 give a width of 100. Dragging to the left of the
  // origin stops at 0.
  if (FSizing.Index >= 0) {
    if (FSizing.Rows) SetRowHeights(FSizing.Index, std::max(Y - FSizing.Origin, 0));
    else SetColWidths(FSizing.Index, std::max(X - FSizing.Origin, 0));
  } else if (FSelecting && Shift.Contains(ssLeft)) {
    TGridCoord c = MouseCoord(X, Y);
    // Acts only when the pointer enters another scrolling cell, so moves inside one cell do not
    // ask SelectCell or repaint again. The anchor stays where the drag began.
    if (c.X >= FFixedCols && c.Y >= FFixedRows && c != FCurrent) FocusCell(c.X, c.Y, false);
  }
  TSizing over = FSizing.Index >= 0 ? FSizing : SizingAt(X, Y);
  SetCursorShape(over.Index < 0 ? Cursor() : over.Rows ? TCursor(crVSplit) : TCursor(crHSplit));
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FSizing = TSizing{};
  FSelecting = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomGrid::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: {
      // Tells the form's key routing which keys the grid wants for itself: the arrows and
      // characters always, Tab only with goTabs, and every key once editing is allowed.
      LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (FOptions.Contains(goTabs)) code |= DLGC_WANTTAB;
      if (FOptions.Contains(goEditing)) code |= DLGC_WANTALLKEYS;
      Message.Result = code;
      return;
    }
    case WM_VSCROLL:
      ScrollMessage(SB_VERT, Message.WParam);
      return;
    case WM_HSCROLL:
      ScrollMessage(SB_HORZ, Message.WParam);
      return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      // The capture can be lost without a MouseUp; a drag left active would go on sizing or
      // selecting with later moves.
      FSizing = TSizing{};
      FSelecting = false;
      break;
    case CM_ENTER:
      // The inherited handling runs before the editor opens. HideEditor gives the focus back to
      // the grid, which may arrive here again, and FHidingEditor keeps that from reopening the
      // editor.
      TCustomControl::Dispatch(Message);
      if (FOptions.Contains(goAlwaysShowEditor) && !FHidingEditor) ShowEditor(nullptr);
      Invalidate();
      return;
    case CM_EXIT:
      // The focus rectangle and the gdFocused state depend on the focus, so the cells are drawn
      // again when it leaves.
      Invalidate();
      break;
  }
  TCustomControl::Dispatch(Message);
}

// ---- painting ----------------------------------------------------------------------------------

void TCustomGrid::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(client);
  DrawCells();
}

void TCustomGrid::DrawCells() {
  TCanvas* canvas = Canvas();
  TAxis cols = ColAxis(), rows = RowAxis();
  TGridRect sel = Selection();
  bool focused = Focused();
  // Visits every cell and skips those for which Pos gives -1. Each one is drawn in a fixed order:
  // lines, background, DrawCell, then the focus rectangle, so that the rectangle lies over
  // whatever DrawCell painted.
  for (Integer r = 0; r < RowCount(); ++r) {
    Integer y = rows.Pos(r);
    if (y < 0) continue;
    for (Integer c = 0; c < ColCount(); ++c) {
      Integer x = cols.Pos(c);
      if (x < 0) continue;
      TRect cell(x, y, x + FColWidths[c], y + FRowHeights[r]);
      bool fixed = c < FFixedCols || r < FFixedRows;
      // The line area right of and below the cell.
      TRect lines(cell.Left, cell.Top, cell.Right + FGridLineWidth, cell.Bottom + FGridLineWidth);
      bool vert = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
      bool horz = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
      canvas->Brush()->SetColor(GridLineColor(fixed));
      if (FGridLineWidth > 0 && vert) canvas->FillRect(TRect(cell.Right, lines.Top, lines.Right, lines.Bottom));
      if (FGridLineWidth > 0 && horz) canvas->FillRect(TRect(lines.Left, cell.Bottom, lines.Right, lines.Bottom));
      TGridDrawState state;
      if (fixed) state.Include(gdFixed);
      bool isCurrent = c == FCurrent.X && r == FCurrent.Y;
      if (!fixed && c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom) state.Include(gdSelected);
      if (isCurrent && focused) state.Include(gdFocused);
      if (FDefaultDrawing) {
        // The current cell keeps gdSelected but is not highlighted unless goDrawFocusSelected or
        // goRowSelect is set. With anchor (1, 1) and current (2, 2), four cells are selected and
        // three highlighted.
        bool highlight = state.Contains(gdSelected) &&
                         (!isCurrent || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect));
        canvas->Brush()->SetColor(fixed ? FFixedColor : highlight ? clHighlight : Color());
        // Assigned anew for each cell, so that the highlight colour, or a font changed while
        // drawing one cell, does not carry over to the next.
        canvas->Font()->Assign(Font());
        if (highlight) canvas->Font()->SetColor(clHighlightText);
        canvas->FillRect(cell);
        // Fixed cells without any lines get a raised edge to set them apart.
        if (fixed && !vert && !horz) {
          TRect edge = cell;
          DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
        }
      }
      DrawCell(c, r, cell, state);
      if (FDefaultDrawing && state.Contains(gdFocused) && !FOptions.Contains(goRowSelect) && !EditorMode()) {
        canvas->Brush()->SetColor(Color());
        canvas->DrawFocusRect(cell);
      }
    }
  }
}

// ---- editing -----------------------------------------------------------------------------------

String TCustomGrid::GetEditText(Integer ACol, Integer ARow) {
  String value;
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TCustomGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

bool TCustomGrid::CanEditShow() {
  // Row selection rules out editing, even when goEditing is set.
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FCurrent.X >= FFixedCols &&
         FCurrent.Y >= FFixedRows;
}

TInplaceEdit* TCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

// The editor is kept between edits and only hidden, so its visibility, not its existence, tells
// whether an edit is going on.
bool TCustomGrid::EditorMode() const { return FEditor != nullptr && FEditor->Visible(); }

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value) ShowEditor(nullptr);
  else HideEditor(true);
}

void TCustomGrid::UpdateEditorBounds() {
  if (!EditorMode()) return;
  TRect r = CellRect(FCurrent.X, FCurrent.Y);
  // When the current cell is scrolled off, the editor shrinks to nothing but stays visible. The
  // edit and its text survive and come back with the cell.
  if (IsRectEmpty(r)) {
    FEditor->SetBounds(0, 0, 0, 0);
    return;
  }
  FEditor->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

// Initial, when given, replaces the cell's text (a typed character starts the edit); otherwise
// the editor opens on the text GetEditText supplies, all of it selected.
void TCustomGrid::ShowEditor(const String* Initial) {
  if (!CanEditShow()) return;
  // Created on first use and then reused for every cell.
  if (FEditor == nullptr) {
    FEditor = CreateEditor();
    FEditor->SetParent(this);
  }
  String text = Initial != nullptr ? *Initial : GetEditText(FCurrent.X, FCurrent.Y);
  FEditor->SetText(text);
  // After SetText, so that only a typed first character counts as a change, not the text loaded
  // from the cell.
  FEditor->SetModified(Initial != nullptr);
  // Made visible before it is placed, because UpdateEditorBounds does nothing while EditorMode is
  // false.
  FEditor->SetVisible(true);
  UpdateEditorBounds();
  if (Focused()) FEditor->SetFocus();
  // After the focus moves: an edit selects all of itself on entering.
  if (Initial != nullptr) FEditor->SetSelStart(static_cast<Integer>(text.size()));
  else FEditor->SelectAll();
  Invalidate();
}

void TCustomGrid::HideEditor(bool Commit) {
  if (!EditorMode()) return;
  // Text and focus are read while the editor still shows; hiding it may take the focus away.
  String text = FEditor->Text();
  bool hadFocus = FEditor->Focused();
  // The focus coming back to the grid must not re-open the editor it is closing.
  FHidingEditor = true;
  // While FHidingEditor is set, the WM_KILLFOCUS that hiding can cause does not store the text in
  // TInplaceEdit::Dispatch. Without that, a cancelled edit would still reach the cell.
  FEditor->SetVisible(false);
  if (hadFocus && CanFocus()) SetFocus();
  FHidingEditor = false;
  // Written once the editor is hidden, so SetCells no longer takes it for an open editor and does
  // not copy the text back into it. FCurrent must still be the edited cell.
  if (Commit) SetEditText(FCurrent.X, FCurrent.Y, text);
  Invalidate();
}

// Stores the text so far and leaves the editor open.
void TCustomGrid::UpdateText() {
  if (EditorMode()) SetEditText(FCurrent.X, FCurrent.Y, FEditor->Text());
}

TInplaceEdit::TInplaceEdit(TCustomGrid* Grid) : TCustomEdit(Grid), FGrid(Grid) {
  SetBorderStyle(bsNone);
  // Hidden from the start, so EditorMode stays false until ShowEditor has filled it.
  SetVisible(false);
}

void TInplaceEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    TCustomEdit::Dispatch(Message);
    // Claims Enter, Esc and the arrows, which the form would otherwise take as dialog keys, so
    // that KeyDown below receives them. Tab is claimed only when the grid moves by it.
    Message.Result |= DLGC_WANTALLKEYS | DLGC_WANTARROWS | (FGrid->Options().Contains(goTabs) ? LRESULT(DLGC_WANTTAB) : 0);
    return;
  }
  TCustomEdit::Dispatch(Message);
  // The focus leaving for another control (a button, a tab) takes the typed text to the cell;
  // closing the editor decides by itself whether its text counts.
  if (Message.Msg == WM_KILLFOCUS && !FGrid->FHidingEditor && !FGrid->ComponentState().Contains(csDestroying))
    FGrid->UpdateText();
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  switch (Key) {
    case VK_RETURN:
      // Enter stores the text and Esc drops it; in both cases the editor closes and the current
      // cell stays.
      FGrid->HideEditor(true);
      Key = 0;
      return;
    case VK_ESCAPE:
      FGrid->HideEditor(false);
      Key = 0;
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_TAB:
      if (Key == VK_TAB && !FGrid->Options().Contains(goTabs)) return;
      // Keys that leave the cell store the text first, then go to the grid, which moves as if it
      // had received them itself. With goAlwaysShowEditor, FocusCell then opens the editor on the
      // new cell. Left, Right, Home and End stay with the edit for moving the caret.
      FGrid->HideEditor(true);
      FGrid->KeyDown(Key, Shift);
      Key = 0;
      return;
  }
}

// ---- draw and string grids ---------------------------------------------------------------------

void TDrawGrid::DrawCell(Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}

// Storage covers only what has been written so far, so a valid cell may have no entry yet. Reading
// gives nullptr for such a cell and for an index outside the grid, and never allocates.
const TStringGrid::TCell* TStringGrid::Find(Integer ACol, Integer ARow) const {
  if (ARow < 0 || ARow >= static_cast<Integer>(FCells.size())) return nullptr;
  const auto& row = FCells[ARow];
  if (ACol < 0 || ACol >= static_cast<Integer>(row.size())) return nullptr;
  return &row[ACol];
}

// Write access: throws outside the grid and otherwise grows the storage to the present row and
// column counts. The reference holds only until the storage is resized again.
TStringGrid::TCell& TStringGrid::At(Integer ACol, Integer ARow) {
  if (ACol < 0 || ACol >= ColCount() || ARow < 0 || ARow >= RowCount())
    throw EInvalidGridOperation(u"Grid index out of range");
  if (FCells.size() < static_cast<size_t>(RowCount())) FCells.resize(RowCount());
  auto& row = FCells[ARow];
  if (row.size() < static_cast<size_t>(ColCount())) row.resize(ColCount());
  return row[ACol];
}

String TStringGrid::Cells(Integer ACol, Integer ARow) const {
  const TCell* cell = Find(ACol, ARow);
  return cell != nullptr ? cell->Text : String();
}

void TStringGrid::SetCells(Integer ACol, Integer ARow, const String& Value) {
  At(ACol, ARow).Text = Value;
  // An open editor on the cell shows the new text, so closing it commits that and not the text
  // it opened with.
  if (EditorMode() && ACol == Col() && ARow == Row()) InplaceEditor()->SetText(Value);
  TRect r = CellRect(ACol, ARow);
  // A cell that is scrolled off needs no repaint.
  if (!IsRectEmpty(r)) Invalidate();
}

TObject* TStringGrid::Objects(Integer ACol, Integer ARow) const {
  const TCell* cell = Find(ACol, ARow);
  return cell != nullptr ? cell->Object : nullptr;
}

void TStringGrid::SetObjects(Integer ACol, Integer ARow, TObject* Value) { At(ACol, ARow).Object = Value; }

// Only trims, since At grows the storage on demand. What is cut off is lost: going from 5 rows to
// 3 and back to 5 leaves rows 3 and 4 empty.
void TStringGrid::SizeChanged(Integer, Integer) {
  if (FCells.size() > static_cast<size_t>(RowCount())) FCells.resize(RowCount());
  for (auto& row : FCells)
    if (row.size() > static_cast<size_t>(ColCount())) row.resize(ColCount());
}

void TStringGrid::DrawCell(Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) {
  if (DefaultDrawing()) {
    TCanvas* canvas = Canvas();
    // A clear brush lets the text lie on the background that DrawCells has already filled,
    // highlight included. The solid style is put back for the fills that follow, and OnDrawCell
    // then draws over the text.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextRect(ARect, ARect.Left + kTextMargin, ARect.Top + kTextMargin, Cells(ACol, ARow));
    canvas->Brush()->SetStyle(bsSolid);
  }
  TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

String TStringGrid::GetEditText(Integer ACol, Integer ARow) {
  // The handler starts from the stored text and may replace it, whereas the base version starts
  // from an empty string.
  String value = Cells(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, value);
  return value;
}

void TStringGrid::SetEditText(Integer ACol, Integer ARow, const String& Value) {
  // Stored before the event, so a handler that reads Cells finds the new text.
  SetCells(ACol, ARow, Value);
  TDrawGrid::SetEditText(ACol, ARow, Value);
}

// ---- rows and columns as string lists ----------------------------------------------------------

class TStringGrid::TLineStrings : public TStrings {
public:
  // A live view of one row or column: it holds no text of its own, and reads and writes go
  // straight to the grid's cells. Its indexes start at 0 and so include the fixed cells.
  TLineStrings(TStringGrid* Grid, bool Column, Integer Index) : FGrid(Grid), FColumn(Column), FIndex(Index) {}

  Integer Add(const String& S) override {
    // Fills the first empty cell instead of appending, as the length of a line is the grid's. When
    // no cell is empty, nothing is stored and the result is -1.
    for (Integer i = 0; i < GetCount(); ++i)
      if (Get(i).empty()) {
        Put(i, S);
        return i;
      }
    return -1;
  }
  void Assign(TPersistent* Source) override {
    auto* source = dynamic_cast<TStrings*>(Source);
    if (source == nullptr) {
      TStrings::Assign(Source);
      return;
    }
    // Covers the whole line: three source strings for five cells clear the last two, and strings
    // beyond the end are ignored.
    for (Integer i = 0; i < GetCount(); ++i) {
      bool has = i < source->Count();
      Put(i, has ? source->Strings(i) : String());
      PutObject(i, has ? source->Objects(i) : nullptr);
    }
  }
  void Clear() override {
    for (Integer i = 0; i < GetCount(); ++i) {
      Put(i, String());
      PutObject(i, nullptr);
    }
  }
  void Delete(Integer) override { throw EInvalidGridOperation(u"Grid does not support deleting from a row or column"); }
  void Insert(Integer, const String&) override {
    throw EInvalidGridOperation(u"Grid does not support inserting into a row or column");
  }

protected:
  String Get(Integer Index) override {
    Check(Index);
    return FColumn ? FGrid->Cells(FIndex, Index) : FGrid->Cells(Index, FIndex);
  }
  // Read from the grid each time, so a list that a caller keeps follows later size changes.
  Integer GetCount() override { return FColumn ? FGrid->RowCount() : FGrid->ColCount(); }
  TObject* GetObject(Integer Index) override {
    Check(Index);
    return FColumn ? FGrid->Objects(FIndex, Index) : FGrid->Objects(Index, FIndex);
  }
  void Put(Integer Index, const String& S) override {
    Check(Index);
    if (FColumn) FGrid->SetCells(FIndex, Index, S);
    else FGrid->SetCells(Index, FIndex, S);
  }
  void PutObject(Integer Index, TObject* Object) override {
    Check(Index);
    if (FColumn) FGrid->SetObjects(FIndex, Index, Object);
    else FGrid->SetObjects(Index, FIndex, Object);
  }

private:
  void Check(Integer Index) {
    // Makes a bad index an error on reading too, where Cells alone would return an empty string.
    if (Index < 0 || Index >= GetCount()) Error(u"List index out of bounds (%d)", Index);
  }
  TStringGrid* FGrid;
  bool FColumn;
  Integer FIndex;
};

TStrings* TStringGrid::Line(bool Column, Integer Index) {
  if (Index < 0 || Index >= (Column ? ColCount() : RowCount()))
    throw EInvalidGridOperation(u"Grid index out of range");
  // Lists are made on first request and owned by the grid: the same line gives the same pointer
  // each time, and callers must not free it.
  auto& line = FLines[{Column, Index}];
  if (!line) line = std::make_unique<TLineStrings>(this, Column, Index);
  return line.get();
}

TStrings* TStringGrid::Rows(Integer Index) { return Line(false, Index); }
TStrings* TStringGrid::Cols(Integer Index) { return Line(true, Index); }

// Defined here, where TLineStrings is a complete type, because destroying FLines frees the lists
// it owns.
TStringGrid::~TStringGrid() = default;
