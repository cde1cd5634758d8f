/*
 * Turns data set notifications into layout, row position and painting, and turns user input into
 * cursor moves on the data set. Input handlers move through the link or the data set, and the
 * grid's row then follows by way of Scroll or DataChanged, which both reach SyncRow. LayoutChanged
 * derives options, shown columns, widths and heights from the column collection, then
 * UpdateRowCount sizes the record window to the client area. The counters FLayoutLock and FSyncing
 * mark changes the grid makes itself, so that ColWidthsChanged and SelectCell do not take them for
 * the user's.
 */
#include "platform/controls/DBGrids.h"

#include <algorithm>
#include <cstdlib>

#include "platform/classes/Properties.h"
#include "platform/system/MathUtils.h"

namespace {

// Used both for the constructor's starting value and for the declared default of the Options
// property, so the two cannot drift apart.
constexpr TDBGridOptions kDefaultOptions{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines,
                                         dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};
constexpr Integer kIndicatorWidth = 11;
constexpr Integer kTextMargin = 2;

// Counts a nesting level for as long as it lives.
class TNesting {
public:
  // Holds a reference, so the counter must outlive the object. The destructor takes the level back
  // on early returns and exceptions too.
  explicit TNesting(Integer& Level) : FLevel(Level) { ++FLevel; }
  ~TNesting() { --FLevel; }
  TNesting(const TNesting&) = delete;
  TNesting& operator=(const TNesting&) = delete;

private:
  Integer& FLevel;
};

// Fills the cell with the brush and writes the text in it, two pixels in from the side it is
// aligned to.
void WriteText(TCanvas* Canvas, const TRect& Rect, const String& Text, TAlignment Alignment) {
  Integer x = Rect.Left + kTextMargin;
  // With Rect.Right 100 and a text 30 pixels wide the text starts at 100 - 30 - 2 - 1 = 67.
  if (Alignment == taRightJustify) x = Rect.Right - Canvas->TextWidth(Text) - kTextMargin - 1;
  else if (Alignment == taCenter) x = Rect.Left + (Rect.Width() - Canvas->TextWidth(Text)) / 2;
  Canvas->Brush()->SetStyle(bsSolid);
  // Without text there is nothing to place, but the cell still has to be filled or its old content
  // would stay.
  if (Text.empty()) Canvas->FillRect(Rect);
  else Canvas->TextRect(Rect, x, Rect.Top + kTextMargin, Text);
}

}  // namespace

const TClassInfo& TCustomDBGrid::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomDBGrid, TCustomGrid>(u"TCustomDBGrid").Build();
  return info;
}

const TClassInfo& TDBGrid::StaticClassInfo() {
  // Stored, Default and Idents qualify the Property named just before them, so their place in the
  // chain matters. Columns are stored only while they are defined ones; default columns are made
  // again from the fields.
  static const TClassInfo info =
      TClassBuilder<TDBGrid, TCustomDBGrid>(u"TDBGrid")
          .Property(u"Columns", &TDBGrid::Columns, &TDBGrid::SetColumns)
          .Stored(&TDBGrid::IsColumnsStored)
          .Property(u"DataSource", &TDBGrid::DataSource, &TDBGrid::SetDataSource)
          .Property(u"DefaultDrawing", &TDBGrid::DefaultDrawing, &TDBGrid::SetDefaultDrawing)
          .Default(true)
          .Property(u"FixedColor", &TDBGrid::FixedColor, &TDBGrid::SetFixedColor)
          .Idents(ColorToIdent, IdentToColor)
          .Property(u"Options", &TDBGrid::Options, &TDBGrid::SetOptions)
          .Default(kDefaultOptions)
          .Property(u"ReadOnly", &TDBGrid::ReadOnly, &TDBGrid::SetReadOnly)
          .Default(false)
          .Property(u"TitleFont", &TDBGrid::TitleFont, &TDBGrid::SetTitleFont)
          .Property(u"OnDrawColumnCell", &TDBGrid::OnDrawColumnCell)
          .Build();
  return info;
}

namespace {
// The constant exists for its initializer, which registers the names during static initialization.
// The names stand in the order of the enum's declaration; a new option must be added at the same
// place in both.
const bool kEnumNames = [] {
  RegisterEnum<TDBGridOption>({u"dgEditing", u"dgAlwaysShowEditor", u"dgTitles", u"dgIndicator", u"dgColumnResize",
                               u"dgColLines", u"dgRowLines", u"dgTabs", u"dgRowSelect", u"dgAlwaysShowSelection",
                               u"dgConfirmDelete", u"dgCancelOnExit", u"dgMultiSelect"});
  return true;
}();
}  // namespace

// ---- the data link -----------------------------------------------------------------------------

void TGridDataLink::ActiveChanged() { FGrid->LinkActive(Active()); }
void TGridDataLink::DataSetChanged() { FGrid->DataChanged(); }
void TGridDataLink::DataSetScrolled(Integer Distance) { FGrid->Scroll(Distance); }
void TGridDataLink::RecordChanged(TField* Field) { FGrid->RecordChanged(Field); }
// Going in or out of editing changes the mark in the indicator column, so repainting the current
// row is enough.
void TGridDataLink::EditingChanged() { FGrid->InvalidateCurrentRow(); }

void TGridDataLink::LayoutChanged() {
  FGrid->LinkActive(Active());  // the fields may have changed: default columns follow them
}

// ---- the grid ----------------------------------------------------------------------------------

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FDataLink(std::make_unique<TGridDataLink>(this)),
      FColumns(std::make_unique<TDBGridColumns>(this)),
      FTitleFont(std::make_unique<TFont>()),
      FOptions(kDefaultOptions) {
  // Copied before OnChange is hooked up, so this first assignment does not start a layout; the one
  // explicit call below does it.
  FTitleFont->Assign(Font());
  FTitleFont->OnChange = [this](TObject*) { LayoutChanged(); };
  LayoutChanged();
}

TCustomDBGrid::~TCustomDBGrid() {
  // From here LinkActive and LayoutChanged return at once, so letting go of the data source does
  // not rebuild columns in a grid that is being taken down.
  Destroying();
  FDataLink->SetDataSource(nullptr);
  FTitleFont->OnChange = nullptr;
  // FShown only borrows its pointers from FColumns, so it is emptied before the columns are freed.
  FShown.clear();
  FColumns->Clear();  // while the columns can still tell the grid they go
}

void TCustomDBGrid::SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }

// Setting the same options again costs no layout; any difference re-lays the whole grid, since
// titles, indicator and lines all change its geometry.
void TCustomDBGrid::SetOptions(TDBGridOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  LayoutChanged();
}

void TCustomDBGrid::SetReadOnly(bool Value) {
  FReadOnly = Value;
  FDataLink->SetReadOnly(Value);
}

bool TCustomDBGrid::DataActive() const {
  TDataSet* dataSet = FDataLink->DataSet();
  return FDataLink->Active() && dataSet != nullptr && dataSet->Active();
}

TColumn* TCustomDBGrid::ColumnAt(Integer ACol) const {
  // With the indicator on, grid column 0 gives -1 and so nullptr, and grid column 1 gives the
  // first shown column. An entry may itself be nullptr after ColumnGoing.
  Integer i = ACol - IndicatorOffset();
  return i >= 0 && i < static_cast<Integer>(FShown.size()) ? static_cast<TColumn*>(FShown[i]) : nullptr;
}

void TCustomDBGrid::ColumnGoing(TCollectionItem* Column) {
  // The entry is blanked, not erased, so the columns after it stay lined up with their grid
  // columns. Only the addresses are compared; the leaving item is not looked into.
  std::replace(FShown.begin(), FShown.end(), Column, static_cast<TCollectionItem*>(nullptr));
}

// ---- layout ------------------------------------------------------------------------------------

void TCustomDBGrid::LinkActive(bool) {
  if (ComponentState().Contains(csDestroying)) return;
  {
    TNesting lock(FLayoutLock);  // one layout after the columns are remade, not one per column
    FColumns->RebuildColumns();
  }
  // Called after the lock's block has ended; inside it the call would return without doing
  // anything.
  LayoutChanged();
}

void TCustomDBGrid::LayoutChanged() {
  // While loading, the layout waits for Loaded. The lock also keeps a change made by the layout
  // itself from starting another one.
  if (FLayoutLock > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  {
    TNesting lock(FLayoutLock);
    TGridOptions options{goDrawFocusSelected};
    if (FOptions.Contains(dgColLines)) options = options + TGridOptions{goFixedVertLine, goVertLine};
    if (FOptions.Contains(dgRowLines)) options = options + TGridOptions{goFixedHorzLine, goHorzLine};
    if (FOptions.Contains(dgColumnResize)) options.Include(goColSizing);
    if (FOptions.Contains(dgTabs)) options.Include(goTabs);
    if (FOptions.Contains(dgRowSelect)) options.Include(goRowSelect);
    TCustomGrid::SetOptions(options);

    FShown.clear();
    for (Integer i = 0; i < FColumns->Count(); ++i)
      if (FColumns->Items(i)->Visible()) FShown.push_back(FColumns->Items(i));
    const Integer indicator = IndicatorOffset();
    // At least one column follows the indicator even when none is shown: with the indicator on and
    // FShown empty the count is 1 + 1 = 2. The fixed column is thus never the only one.
    SetColCount(indicator + std::max<Integer>(1, static_cast<Integer>(FShown.size())));
    SetFixedCols(indicator);
    if (indicator > 0) SetColWidths(0, kIndicatorWidth);
    // The lone blank column gets the default width, not one left over from a column that stood
    // there before.
    if (FShown.empty()) SetColWidths(indicator, DefaultColWidth());
    for (std::size_t i = 0; i < FShown.size(); ++i)
      SetColWidths(indicator + static_cast<Integer>(i), static_cast<TColumn*>(FShown[i])->Width());

    TCanvas* canvas = Canvas();
    // Text is measured with whatever font the canvas holds, and painting may have left a column's
    // font there, so the grid's font is put in first.
    canvas->Font()->Assign(Font());
    SetDefaultRowHeight(canvas->TextHeight(u"Wg") + 3);
    if (TitleOffset() > 0) {
      canvas->Font()->Assign(FTitleFont.get());
      // The title row is measured in its own font and sized after the default row height, so that
      // it keeps its own height.
      SetRowHeights(0, canvas->TextHeight(u"Wg") + 4);
    }
    canvas->Font()->Assign(Font());
  }
  // Runs once the heights are settled, because the number of records that fit is worked out from
  // them.
  UpdateRowCount();
  Invalidate();
}

Integer TCustomDBGrid::RecordsThatFit() {
  const Integer line = GridLineWidth();
  // With a client height of 200, a title row of 20, rows of 16 and lines of 1, the room is 200 -
  // 21 = 179 and 179 / 17 gives 10 records. Both lower bounds of 1 matter: one prevents a division
  // by zero, the other keeps a row in a very small grid.
  const Integer room = ClientHeight() - (TitleOffset() > 0 ? RowHeights(0) + line : 0);
  return std::max(1, room / std::max(1, DefaultRowHeight() + line));
}

// One grid row per record of the link's window, as many records as fit. A scroll bar that comes
// or goes changes the room, so the count is worked out again then.
void TCustomDBGrid::UpdateRowCount() {
  // A call that arrives while the count is being worked out, such as from a Resize, only leaves a
  // note; the loop below makes another pass for it.
  if (FUpdatingRows) {
    FRowsPending = true;
    return;
  }
  FUpdatingRows = true;
  try {
    // The passes are limited because a scroll bar can alter the room, which alters the count,
    // which can alter the bar again; without a limit that could go on forever.
    for (Integer pass = 0; pass < 3; ++pass) {
      FRowsPending = false;
      const Integer title = TitleOffset();
      Integer records = 1;
      if (DataActive()) {
        // The window is sized first, since RecordCount is then read for the new size. An empty or
        // inactive data set still gets one blank row.
        FDataLink->SetBufferCount(RecordsThatFit());
        records = std::max(1, FDataLink->RecordCount());
      }
      SetRowCount(title + records);
      if (FixedRows() != title) SetFixedRows(title);
      SyncRow();
      UpdateScrollBars();
      if (!FRowsPending) break;
    }
  } catch (...) {
    // Left set, the flag would make every later call return early and the row count would never
    // change again.
    FUpdatingRows = false;
    throw;
  }
  FUpdatingRows = false;
}

void TCustomDBGrid::SyncRow() {
  // With titles on and active record 4 the grid row is 5. The row is capped below at the last one,
  // for a moment when the grid has fewer rows than the window has records.
  const Integer row = TitleOffset() + (DataActive() ? FDataLink->ActiveRecord() : 0);
  // While this is up SelectCell agrees without moving the data set; otherwise following the cursor
  // would move the cursor again.
  TNesting syncing(FSyncing);
  FocusCell(Col(), std::min(row, RowCount() - 1), true);
}

void TCustomDBGrid::Resize() {
  TCustomGrid::Resize();
  UpdateRowCount();
}

void TCustomDBGrid::Loaded() {
  // The inherited call comes first because it ends the loading state, which would make
  // LayoutChanged return early.
  TCustomGrid::Loaded();
  LinkActive(FDataLink->Active());
}

void TCustomDBGrid::ColWidthsChanged() {
  TCustomGrid::ColWidthsChanged();
  // Widths set under the lock come from LayoutChanged or ChangeScale, not from the user, and must
  // not be written back to the columns.
  if (FLayoutLock > 0) return;
  // The user sized a grid column: its column keeps the width.
  TNesting lock(FLayoutLock);
  const Integer indicator = IndicatorOffset();
  for (Integer i = 0; i < static_cast<Integer>(FShown.size()); ++i) {
    TColumn* column = ColumnAt(indicator + i);
    const Integer width = ColWidths(indicator + i);
    // Only a width that differs is set, so columns the user did not size go on using their default
    // width.
    if (column != nullptr && column->Width() != width) column->SetWidth(width);
  }
}

void TCustomDBGrid::ChangeScale(Integer M, Integer D) {
  if (M == D || D <= 0) return;
  // Works on Height, so the sign that tells cell height from character height is kept.
  auto scale = [&](TFont* Font) { Font->SetHeight(MulDiv(Font->Height(), M, D)); };
  {
    // The grid's columns are laid out again from their own once all is scaled; until then a
    // grid column's new width is not the user's sizing to keep.
    TNesting lock(FLayoutLock);
    TCustomGrid::ChangeScale(M, D);
    // A title font taking the parent's has followed it already.
    if (!ParentFont()) scale(FTitleFont.get());
    for (Integer i = 0; i < FColumns->Count(); ++i) {
      TColumn* column = FColumns->Items(i);
      const TColumnValues set = column->AssignedValues();
      // Only values set on the column are scaled: going from 96 to 144, a set width of 64 becomes
      // 96. A width that was not set is derived anew from the scaled font in the layout below.
      if (set.Contains(cvWidth)) column->SetWidth(MulDiv(column->Width(), M, D));
      if (set.Contains(cvFont)) scale(column->Font());
      if (set.Contains(cvTitleFont)) scale(column->Title()->Font());
    }
  }
  LayoutChanged();
}

void TCustomDBGrid::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL:
      // Not passed on to the base class, which would scroll the grid's own rows; here the vertical
      // bar moves through the data set.
      ScrollData(LoWord(Message.WParam), HiWord(Message.WParam));
      return;
    case CM_FONTCHANGED:
      TCustomGrid::Dispatch(Message);
      LayoutChanged();
      return;
    case CM_PARENTFONTCHANGED:
      TCustomGrid::Dispatch(Message);
      // The assignment fires the title font's OnChange, which re-lays the grid out.
      if (ParentFont()) FTitleFont->Assign(Font());
      return;
    default:
      TCustomGrid::Dispatch(Message);
  }
}

// ---- following the data set --------------------------------------------------------------------

void TCustomDBGrid::DataChanged() {
  UpdateRowCount();
  Invalidate();
}

void TCustomDBGrid::Scroll(Integer) {
  // With 6 rows including a title there are record rows 0 to 4; an active record of 5 has no row
  // yet, so the count is redone before the row is synced.
  if (FDataLink->ActiveRecord() >= RowCount() - TitleOffset()) UpdateRowCount();
  SyncRow();
  Invalidate();
  UpdateScrollBar();
}

// The field is ignored: the whole current row is repainted whichever value changed.
void TCustomDBGrid::RecordChanged(TField*) { InvalidateCurrentRow(); }

void TCustomDBGrid::InvalidateCurrentRow() {
  if (!HandleAllocated()) return;
  // Any cell on screen will do, as only its top and bottom are used: column 0 when it is fixed,
  // else the leftmost scrolled column.
  const TRect cell = CellRect(FixedCols() > 0 ? 0 : LeftCol(), Row());
  // An empty rectangle gives no place for the row, so the whole grid is repainted instead.
  if (IsRectEmpty(cell)) {
    Invalidate();
    return;
  }
  const TRect row(0, cell.Top, ClientWidth(), cell.Bottom + GridLineWidth());
  InvalidateRect(Handle(), &row, false);
}

void TCustomDBGrid::UpdateScrollBars() {
  UpdateGridScrollBar(SB_HORZ);
  if (DataActive()) UpdateScrollBar();
  else UpdateGridScrollBar(SB_VERT);
}

void TCustomDBGrid::UpdateScrollBar() {
  if (!DataActive() || !HandleAllocated()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  SCROLLINFO old;
  old.fMask = SIF_ALL;
  // The present state serves twice: positions not set below keep their old value, and the
  // comparison at the end skips a needless redraw of the bar.
  GetScrollInfo(Handle(), SB_VERT, &old);
  SCROLLINFO info = old;
  if (dataSet->IsSequenced()) {
    info.nMin = 1;
    info.nPage = static_cast<UINT>(VisibleRowCount());
    // Windows lets the thumb go no further than nMax - nPage + 1. With 100 records and a page of
    // 10, nMax is 109 and the furthest position is 100, the last record.
    info.nMax = dataSet->RecordCount() + static_cast<Integer>(info.nPage) - 1;
    // In other states, such as inserting, the thumb stays where it was and RecNo is not asked for.
    const TDataSetState state = dataSet->State();
    if (state == dsInactive || state == dsBrowse || state == dsEdit) info.nPos = dataSet->RecNo();
  } else {
    info.nMin = 0;
    info.nMax = 4;
    info.nPage = 0;
    info.nPos = dataSet->Bof() ? 0 : dataSet->Eof() ? 4 : 2;
  }
  if (info.nMin == old.nMin && info.nMax == old.nMax && info.nPage == old.nPage && info.nPos == old.nPos) return;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  SetScrollInfo(Handle(), SB_VERT, &info, true);
}

// ---- moving ------------------------------------------------------------------------------------

// A row change asked of the grid (a click, a key of the grid) moves the data set; the grid's row
// follows from the data set's notification.
bool TCustomDBGrid::SelectCell(Integer ACol, Integer ARow) {
  // SyncRow is placing the cell after a move that has already happened.
  if (FSyncing > 0) return true;
  if (DataActive() && ARow != Row()) {
    // From row 3 a click on row 6 moves the cursor by 3. The notification sets Row during this
    // call, so the comparison after it tells whether the wanted row was reached; it is not when
    // the data set ends sooner or the window slid.
    FDataLink->MoveBy(ARow - Row());
    return Row() == ARow;
  }
  return TCustomGrid::SelectCell(ACol, ARow);
}

bool TCustomDBGrid::AcquireFocus() {
  if (CanFocus() && !Focused()) SetFocus();
  // The in-place editor having the focus counts as the grid having it.
  return Focused() || (InplaceEditor() != nullptr && InplaceEditor()->Focused());
}

void TCustomDBGrid::ScrollData(Word Code, Integer Pos) {
  if (!AcquireFocus() || !DataActive()) return;
  TDataSet* dataSet = FDataLink->DataSet();
  switch (Code) {
    // Aims one record above the window so that it slides by one: from active record 3 the move is
    // -4, to index -1.
    case SB_LINEUP: FDataLink->MoveBy(-FDataLink->ActiveRecord() - 1); break;
    // The same at the lower end: with 10 records in the window and active record 3 the move is 7,
    // to index 10, one past the last. Both line actions thus take the cursor along to the edge.
    case SB_LINEDOWN: FDataLink->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord()); break;
    case SB_PAGEUP: FDataLink->MoveBy(-VisibleRowCount()); break;
    case SB_PAGEDOWN: FDataLink->MoveBy(VisibleRowCount()); break;
    case SB_TOP: dataSet->First(); break;
    case SB_BOTTOM: dataSet->Last(); break;
    case SB_THUMBPOSITION:
      if (dataSet->IsSequenced()) {
        // The record number may not fit the message: the bar tells where the thumb was let go.
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(Handle(), SB_VERT, &info);
        if (info.nTrackPos <= 1) dataSet->First();
        else if (info.nTrackPos < dataSet->RecordCount()) dataSet->SetRecNo(info.nTrackPos);
        else dataSet->Last();
      } else {
        // Places 1 and 3 page back and forward; 2 is where the thumb rests between the ends, so
        // letting go there moves nothing. Dragging alone has no case here: the move comes on
        // release.
        switch (Pos) {
          case 0: dataSet->First(); break;
          case 1: FDataLink->MoveBy(-VisibleRowCount()); break;
          case 3: FDataLink->MoveBy(VisibleRowCount()); break;
          case 4: dataSet->Last(); break;
          default: break;
        }
      }
      break;
    default: break;
  }
}

void TCustomDBGrid::KeyDown(Word& Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl);
  // Keys that would change the grid's row are taken here. Home and End without Ctrl or row select,
  // and Ctrl+Tab, stay with the base grid.
  const bool movesRecord = Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT ||
                           ((Key == VK_HOME || Key == VK_END) && (ctrl || FOptions.Contains(dgRowSelect))) ||
                           (Key == VK_TAB && FOptions.Contains(dgTabs) && !ctrl);
  if (!movesRecord) {
    TCustomGrid::KeyDown(Key, Shift);
    return;
  }
  // Skips TCustomGrid's own handling, which would move the grid's row by itself. A handler that
  // sets Key to 0 has used up the key, hence the check that follows.
  TCustomControl::KeyDown(Key, Shift);  // OnKeyDown
  if (Key == 0) return;
  if (DataActive()) MoveByKey(Key, Shift);
  // The key counts as used even without active data, so nothing further acts on it.
  Key = 0;
}

void TCustomDBGrid::MoveByKey(Word Key, TShiftState Shift) {
  TDataSet* dataSet = FDataLink->DataSet();
  switch (Key) {
    case VK_UP: FDataLink->MoveBy(-1); break;
    case VK_DOWN: FDataLink->MoveBy(1); break;
    case VK_PRIOR: FDataLink->MoveBy(-VisibleRowCount()); break;
    case VK_NEXT: FDataLink->MoveBy(VisibleRowCount()); break;
    case VK_HOME: dataSet->First(); break;
    case VK_END: dataSet->Last(); break;
    case VK_TAB: {
      // Along the row, then on to the next record's first column (back: the last one before).
      const bool back = Shift.Contains(ssShift);
      // FixedCols is the first column after the indicator, so Tab never stops on the indicator.
      const Integer first = FixedCols(), last = ColCount() - 1;
      // When MoveBy returns 0 there was no record to go to and the column stays too, so Tab in the
      // last column of the last record does not jump back to the first.
      if (!back && Col() < last) SetCol(Col() + 1);
      else if (back && Col() > first) SetCol(Col() - 1);
      else if (FDataLink->MoveBy(back ? -1 : 1) != 0) SetCol(back ? last : first);
      break;
    }
    default: break;
  }
}

// A record per notch.
bool TCustomDBGrid::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // The inherited call comes first; if it reports the wheel as handled, the record does not move.
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A delta of 360 gives 3 notches; one below WHEEL_DELTA divides to 0 and is raised to 1. A
  // positive delta goes to earlier records.
  const Integer notches = std::max(1, std::abs(WheelDelta) / WHEEL_DELTA);
  if (DataActive()) FDataLink->MoveBy(WheelDelta > 0 ? -notches : notches);
  return true;
}

// ---- drawing -----------------------------------------------------------------------------------

void TCustomDBGrid::Paint() {
  TCustomGrid::Paint();
  Canvas()->Font()->Assign(Font());  // what measures on the grid's canvas afterwards sees the grid's font
}

void TCustomDBGrid::DrawCell(Integer ACol, Integer ARow, TRect ARect, TGridDrawState AState) {
  // The indicator is tested before the title, so the corner cell where both meet is drawn as an
  // indicator cell.
  if (ACol < IndicatorOffset()) DrawIndicatorCell(ARow, ARect);
  else if (ARow < TitleOffset()) DrawTitleCell(ColumnAt(ACol), ARect);
  else DrawDataCell(ACol, ARow, ARect, AState);
}

void TCustomDBGrid::DrawTitleCell(TColumn* Column, const TRect& ARect) {
  TCanvas* canvas = Canvas();
  // No column here means none is shown or one has just left the collection; the cell is still
  // filled.
  if (Column == nullptr) {
    canvas->Brush()->SetColor(FixedColor());
    WriteText(canvas, ARect, String(), taLeftJustify);
    return;
  }
  TColumnTitle* title = Column->Title();
  canvas->Brush()->SetColor(title->Color());
  canvas->Font()->Assign(title->Font());
  WriteText(canvas, ARect, title->Caption(), title->Alignment());
}

// The current record's row is marked: an arrow while browsing, a text cursor while editing, a
// star for a record being inserted.
void TCustomDBGrid::DrawIndicatorCell(Integer ARow, const TRect& ARect) {
  TCanvas* canvas = Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(FixedColor());
  canvas->FillRect(ARect);
  const Integer record = ARow - TitleOffset();
  // The title row gives record -1. An empty data set still has one row, where record 0 equals the
  // active record, so the test against RecordCount is what keeps it unmarked.
  if (record < 0 || !DataActive() || record != FDataLink->ActiveRecord() || record >= FDataLink->RecordCount()) return;
  const Integer x = (ARect.Left + ARect.Right) / 2, y = (ARect.Top + ARect.Bottom) / 2;
  canvas->Pen()->SetColor(clWindowText);
  canvas->Brush()->SetColor(clWindowText);
  // LineTo leaves out its end point, so ends are given one pixel further: y - 4 to y + 5 paints
  // nine pixels centred on y.
  auto line = [canvas](Integer x1, Integer y1, Integer x2, Integer y2) {
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  switch (FDataLink->DataSet()->State()) {
    case dsEdit:
      line(x, y - 4, x, y + 5);
      line(x - 2, y - 4, x + 3, y - 4);
      line(x - 2, y + 4, x + 3, y + 4);
      break;
    case dsInsert:
      line(x, y - 3, x, y + 4);
      line(x - 3, y, x + 4, y);
      line(x - 2, y - 2, x + 3, y + 3);
      line(x - 2, y + 2, x + 3, y - 3);
      break;
    default:
      canvas->Polygon({TPoint(x - 2, y - 4), TPoint(x - 2, y + 4), TPoint(x + 2, y)});
      break;
  }
}

void TCustomDBGrid::DrawDataCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas* canvas = Canvas();
  TColumn* column = ColumnAt(ACol);
  const Integer record = ARow - TitleOffset();
  // Covers the blank row of an empty data set and a column that has gone; the cell is filled, and
  // neither highlight nor OnDrawColumnCell is reached.
  if (column == nullptr || !DataActive() || record >= FDataLink->RecordCount()) {
    canvas->Brush()->SetColor(column != nullptr ? column->Color() : Color());
    WriteText(canvas, ARect, String(), taLeftJustify);
    return;
  }
  // The fields read the row's record while it is drawn.
  struct TActiveRecord {
    TGridDataLink* Link;
    Integer Saved;
    ~TActiveRecord() { Link->SetActiveRecord(Saved); }
  } restore{FDataLink.get(), FDataLink->ActiveRecord()};
  // The saved record comes back on every way out, exceptions included. Otherwise the link would
  // take the last painted row for the current one, and moves and the indicator would start from
  // there.
  FDataLink->SetActiveRecord(record);
  TField* field = column->Field();
  // Assigned before the highlight, which changes the font's colour on the canvas; the other way
  // round the colour would be lost.
  canvas->Font()->Assign(column->Font());
  if (HighlightCell(column->Index(), record, field != nullptr ? field->DisplayText() : String(), AState)) {
    DrawCellHighlight(ARect, AState, ACol, ARow);
  } else {
    canvas->Brush()->SetColor(column->Color());
  }
  // Default text goes first so that an OnDrawColumnCell handler paints over it.
  if (DefaultDrawing()) DefaultDrawColumnCell(ARect, column->Index(), column, AState);
  DrawColumnCell(ARect, column->Index(), column, AState);
}

// Only the state decides here; the column, row and text are passed for overriding classes.
bool TCustomDBGrid::HighlightCell(Integer, Integer, const String&, TGridDrawState AState) {
  return AState.Contains(gdSelected) && (FOptions.Contains(dgAlwaysShowSelection) || Focused());
}

void TCustomDBGrid::DrawCellHighlight(const TRect&, TGridDrawState, Integer, Integer) {
  // Paints nothing itself: the colours take effect when the cell is filled and written afterwards.
  Canvas()->Brush()->SetColor(clHighlight);
  Canvas()->Font()->SetColor(clHighlightText);
}

void TCustomDBGrid::DefaultDrawColumnCell(const TRect& Rect, Integer, TColumn* Column, TGridDrawState) {
  TField* field = Column != nullptr ? Column->Field() : nullptr;
  // Uses the canvas brush and font as they stand, so a handler can change them and call this to
  // redraw the cell. A missing column or field gives a filled cell without text.
  WriteText(Canvas(), Rect, field != nullptr ? field->DisplayText() : String(),
            Column != nullptr ? Column->Alignment() : taLeftJustify);
}

void TCustomDBGrid::DrawColumnCell(const TRect& Rect, Integer DataCol, TColumn* Column, TGridDrawState State) {
  if (OnDrawColumnCell) OnDrawColumnCell(this, Rect, DataCol, Column, State);
}
