// The table's properties, columns and rows, scroll buttons and answers to the mouse.

#include "charting/plot/iPlotTable.h"

#include "charting/plot/iPlotComponent.h"
#include "platform/graphics/Colors.h"
#include "platform/system/NumberText.h"

// Registers the table's published properties and keeps its contents in two separate lists, columns
// with their formatting and rows of cell texts, which are matched by position alone. Changes to
// rows and cells report through DoChange, while column operations change their list silently. The
// scroll buttons move the index of the first row shown, and the next CalcLayout brings it back
// into range and sets the button rectangles that the mouse test uses. GetRequiredWidth runs that
// layout itself, so its answer fits the current contents.
const TClassInfo& TiPlotTable::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotTable;
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotTable")
        .Property(u"MarginLeft", &C::MarginLeft, &C::SetMarginLeft)
        .Property(u"MarginRight", &C::MarginRight, &C::SetMarginRight)
        .Property(u"MarginTop", &C::MarginTop, &C::SetMarginTop)
        .Property(u"MarginBottom", &C::MarginBottom, &C::SetMarginBottom)
        .Property(u"GridBackGroundColor", &C::GridBackGroundColor, &C::SetGridBackGroundColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clGray)
        .Property(u"GridBackGroundTransparent", &C::GridBackGroundTransparent, &C::SetGridBackGroundTransparent)
        .Default(false)
        .Property(u"GridLinesColor", &C::GridLinesColor, &C::SetGridLinesColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Property(u"GridLinesShow", &C::GridLinesShow, &C::SetGridLinesShow)
        .Property(u"DataFont", &C::DataFont, &C::SetDataFont)
        .Property(u"ColumnSpacing", &C::ColumnSpacing, &C::SetColumnSpacing)
        .Property(u"RowSpacing", &C::RowSpacing, &C::SetRowSpacing)
        .Property(u"RowsMax", &C::RowsMax, &C::SetRowsMax)
        .Property(u"ColumnTitlesVisible", &C::ColumnTitlesVisible, &C::SetColumnTitlesVisible)
        .Default(false)
        .Property(u"ColumnTitlesFont", &C::ColumnTitlesFont, &C::SetColumnTitlesFont)
        .Build();
  }();
  return info;
}

TiPlotTable::TiPlotTable(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                         const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FUpButton(std::make_unique<TiPlotTableButton>(AOwner)),
      FDownButton(std::make_unique<TiPlotTableButton>(AOwner)),
      FDataFont(std::make_unique<TFont>()),
      FColumnTitlesFont(std::make_unique<TFont>()) {
  SetHorizontal(false);
  FDataFont->SetColor(clWhite);
  FDataFont->SetStyle(TFontStyles{fsBold});
  FColumnTitlesFont->SetColor(clAqua);
  FColumnTitlesFont->SetStyle(TFontStyles{fsBold});
  // Hooked up after the colours and styles are set, so these first settings don't reach
  // FontChange. Later font changes do, and report a change of the table.
  for (TFont* font : {FDataFont.get(), FColumnTitlesFont.get()})
    font->OnChange = TNotifyEvent(this, &TiPlotTable::FontChange);
  FUpButton->SetName(u"PlotTableUpButton");
  FDownButton->SetName(u"PlotTableDownButton");
  for (TiPlotTableButton* button : {FUpButton.get(), FDownButton.get()}) {
    button->SetTimerEnabled(true);
    button->OnInvalidate = TNotifyEvent(this, &TiPlotTable::DoButtonInvalidate);
    // Hidden until CalcLayout finds rows that are not shown.
    button->SetVisible(false);
  }
  FUpButton->OnClick = TNotifyEvent(this, &TiPlotTable::DoUpButtonClick);
  FDownButton->OnClick = TNotifyEvent(this, &TiPlotTable::DoDownButtonClick);
}

// Called here while the buttons, fonts and lists still exist; by the time the base destructor runs
// they are gone.
TiPlotTable::~TiPlotTable() { LeavePlot(); }

// ---- columns and rows ------------------------------------------------------------------------------

namespace {

[[noreturn]] void IndexError(Integer Index) {
  throw EStringListError(u"List index out of bounds (" + IntToStr(Index) + u")");
}

}  // namespace

// The column takes the fonts' present colours as its own. Drawing uses the column's colours, so a
// later colour change in the table's fonts doesn't reach existing columns.
Integer TiPlotTable::AddColumn(const String& Title) {
  auto column = std::make_unique<TiPlotTableColumn>();
  column->Title = Title;
  column->TitleFontColor = FColumnTitlesFont->Color();
  column->DataFontColor = FDataFont->Color();
  FColumnList.push_back(std::move(column));
  return ColumnCount() - 1;
}

// The table keeps ownership. The pointer stays good while other columns are added, and ends with
// the deletion of its column.
TiPlotTableColumn* TiPlotTable::GetColumn(Integer Index) const {
  if (Index < 0 || Index >= ColumnCount()) IndexError(Index);
  return FColumnList[Index].get();
}

void TiPlotTable::DeleteColumn(Integer Index) {
  // Called for its range check alone: erasing at a wrong index would be undefined.
  GetColumn(Index);
  // Cells don't move with the columns. With columns A, B, C and a row a, b, c, deleting A leaves B
  // showing a and C showing b.
  FColumnList.erase(FColumnList.begin() + Index);
}

void TiPlotTable::RemoveAllColumns() { FColumnList.clear(); }

Integer TiPlotTable::AddRow() {
  // A new row stores no cells; SetData creates them as needed.
  FRowDataList.emplace_back();
  DoChange();
  return RowCount() - 1;
}

void TiPlotTable::DeleteRow(Integer Index) {
  // Raises for a wrong index before anything is erased.
  RowCells(Index);
  FRowDataList.erase(FRowDataList.begin() + Index);
  DoChange();
}

void TiPlotTable::RemoveAllRows() {
  FRowDataList.clear();
  DoChange();
}

// The reference holds until rows are added or removed.
const std::vector<String>& TiPlotTable::RowCells(Integer Row) const {
  if (Row < 0 || Row >= RowCount()) IndexError(Row);
  return FRowDataList[Row];
}

// The limit is the larger of the column count and the row's stored cells, so cells left behind by
// a deleted column stay reachable. With 2 columns and 4 stored cells, Col 3 is accepted and Col 4
// raises.
void TiPlotTable::CheckColumn(Integer Col, const std::vector<String>& Cells) const {
  if (Col < 0 || Col >= std::max(ColumnCount(), static_cast<Integer>(Cells.size()))) IndexError(Col);
}

// The row is checked first, so when both indexes are wrong the error names the row.
String TiPlotTable::GetData(Integer Col, Integer Row) const {
  const std::vector<String>& cells = RowCells(Row);
  CheckColumn(Col, cells);
  return Col < static_cast<Integer>(cells.size()) ? cells[Col] : String();
}

void TiPlotTable::SetData(Integer Col, Integer Row, const String& Value) {
  CheckColumn(Col, RowCells(Row));
  std::vector<String>& cells = FRowDataList[Row];
  // Fills the gap with empty texts: writing Col 3 in a row of one cell makes it four long, with
  // cells 1 and 2 empty.
  if (Col >= static_cast<Integer>(cells.size())) cells.resize(Col + 1);
  cells[Col] = Value;
  DoChange();
}

// ---- the mouse ---------------------------------------------------------------------------------------

void TiPlotTable::DoUpButtonClick(TObject*) {
  if (FItemViewStartIndex > 0) --FItemViewStartIndex;
}

// Stops at the last row, not at the last full view; CalcLayout pulls the start back so that the
// view stays filled.
void TiPlotTable::DoDownButtonClick(TObject*) {
  if (FItemViewStartIndex < RowCount() - 1) ++FItemViewStartIndex;
}

TiPlotObject* TiPlotTable::GetMouseOverObject(Integer X, Integer Y) {
  // Called for its effects; its result is not used.
  TiPlotLayoutObject::GetMouseOverObject(X, Y);
  // A hidden button keeps its last place; it answers only while shown.
  for (TiPlotTableButton* button : {FUpButton.get(), FDownButton.get()})
    if (button->Visible() && PtInRect(button->DrawRect(), TPoint(X, Y))) return button;
  // The table is the answer for a point outside the buttons, without a test against its own
  // rectangle.
  return this;
}

// A click counts when the button went down on the table and is released inside it.
void TiPlotTable::DoMouseUp(const TiPlotMouseData& MouseData) {
  if (FMouseDown && PtInRect(DrawRect(), TPoint(MouseData.X, MouseData.Y))) Owner()->DoObjectClick(this);
}

void TiPlotTable::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
}

// Gives up the selection once another object is selected.
void TiPlotTable::NotificationSetFocus(TObject* Sender) {
  if (OtherSelectedObject(Sender) != nullptr) SetUserSelected(false);
}

// The layout must run first, as it sets both sizes. A horizontal table takes up its height at its
// side of the plot, hence the exchange.
Integer TiPlotTable::GetRequiredWidth(TCanvas* Canvas) {
  CalcLayout(Canvas);
  return Horizontal() ? FRequiredHeight : FRequiredWidth;
}
