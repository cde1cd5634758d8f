/*
 * Runs a data grid that shades alternate rows and recolours rows by a field comparison. For each
 * cell, DrawColumnCell sets the shading colour, lets the quick-compare rule replace it, then hands
 * the cell to the event handler or the default drawing. Shading and rule both read the data link's
 * current state, so they are right only while the record being drawn is the active one. The grid
 * owns its rule, and the rule points back to the grid to repaint it after a change. PaintFrame and
 * the WM_NCPAINT handling share PaintBorder.
 */
#include "widgets/RzDBGrid.h"

#include "platform/classes/MessageLoop.h"
#include "platform/classes/Properties.h"

namespace Rz {

const TClassInfo& TRzDBGridQuickCompare::StaticClassInfo() {
  using C = TRzDBGridQuickCompare;
  static const TClassInfo info = [] {
    // The names follow the declaration order of the enum, so a change to one must be made in the
    // other.
    RegisterEnum<TRzQuickCompareOperation>({u"qcoEqual", u"qcoLessThan", u"qcoLessThanOrEqual", u"qcoGreaterThan",
                                            u"qcoGreaterThanOrEqual", u"qcoNotEqual"});
    // The defaults repeat the member initialisers in the header and must change with them.
    // FieldValue has a Stored test instead of a default.
    return TClassBuilder<C, TPersistent>(u"TRzDBGridQuickCompare")
        .Property(u"Active", &C::Active, &C::SetActive)
        .Default(false)
        .Property(u"Color", &C::Color, &C::SetColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(TColor(0x996666))
        .Property(u"FieldName", &C::FieldName, &C::SetFieldName)
        .Property(u"FieldValue", &C::FieldValue, &C::SetFieldValue)
        .Stored(&C::IsFieldValueStored)
        .Property(u"FontColor", &C::FontColor, &C::SetFontColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(clWhite)
        .Property(u"Operation", &C::Operation, &C::SetOperation)
        .Default(qcoEqual)
        .Build();
  }();
  return info;
}

const TClassInfo& TRzDBGrid::StaticClassInfo() {
  using C = TRzDBGrid;
  static const TClassInfo info = [] {
    TClassBuilder<C, TDBGrid> b(u"TRzDBGrid");
    PublishFrameProperties(b);
    b.Property(u"AltRowShading", &C::AltRowShading, &C::SetAltRowShading)
        .Default(false)
        .Property(u"AltRowShadingColor", &C::AltRowShadingColor, &C::SetAltRowShadingColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(TColor(0xEBF5EB))
        .Property(u"AltRowShadingFixed", &C::AltRowShadingFixed, &C::SetAltRowShadingFixed)
        .Default(true)
        .Property(u"DefaultDrawing", &C::DefaultDrawing, &C::SetDefaultDrawing)
        .Default(true)
        .Property(u"FixedLineColor", &C::FixedLineColor, &C::SetFixedLineColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(clBtnShadow)
        .Property(u"LineColor", &C::LineColor, &C::SetLineColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(clBtnFace)
        .Property(u"QuickCompare", &C::QuickCompare, &C::SetQuickCompare);
    return b.Build();
  }();
  return info;
}

// ---- the quick-compare rule --------------------------------------------------------------------

TRzDBGridQuickCompare::TRzDBGridQuickCompare(TRzDBGrid* Grid) : FGrid(Grid) {}

// Going through the setters repaints the grid and lets a changed field name be reported afresh.
// FGrid is not copied, so the rule stays with its own grid. A null source, or one of another
// class, goes to the inherited method.
void TRzDBGridQuickCompare::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TRzDBGridQuickCompare*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  SetActive(source->FActive);
  SetFieldName(source->FFieldName);
  SetFieldValue(source->FFieldValue);
  SetOperation(source->FOperation);
  SetColor(source->FColor);
  SetFontColor(source->FFontColor);
}

TPersistent* TRzDBGridQuickCompare::GetOwner() { return FGrid; }

void TRzDBGridQuickCompare::Changed() {
  // A rule can be created without a grid, and then has nothing to repaint.
  if (FGrid != nullptr) FGrid->Invalidate();
}

void TRzDBGridQuickCompare::SetFieldName(const String& Value) {
  if (Value == FFieldName) return;
  FFieldName = Value;
  FMissingReported = false;
  Changed();
}

// Variants of different types can compare equal ("1" and 1): a new value is always taken.
void TRzDBGridQuickCompare::SetFieldValue(const Variant& Value) {
  FFieldValue = Value;
  Changed();
}

// Unless it is the integer 1 (the text "1" compares equal but is not the default).
bool TRzDBGridQuickCompare::IsFieldValueStored() const {
  return FFieldValue.VType() != varInteger || !(FFieldValue == Variant(1));
}

bool TRzDBGridQuickCompare::Matches(TDataSet* DataSet) {
  if (!FActive || FFieldName.empty() || DataSet == nullptr) return false;
  TField* field = DataSet->FindField(FFieldName);
  if (field == nullptr) {
    if (!FMissingReported) {
      FMissingReported = true;  // first: the report may repaint the grid
      try {
        // FindField has just come back empty, so this second lookup is made for the exception it
        // raises, which carries the data set's own message.
        DataSet->FieldByName(FFieldName);
      } catch (...) {
        HandleLoopException(FGrid);
      }
    }
    return false;
  }
  // Once the field has been found, a later disappearance is reported again.
  FMissingReported = false;
  const Variant value = field->Value();
  switch (FOperation) {
    case qcoEqual: return value == FFieldValue;
    case qcoLessThan: return value < FFieldValue;
    case qcoLessThanOrEqual: return value <= FFieldValue;
    case qcoGreaterThan: return value > FFieldValue;
    case qcoGreaterThanOrEqual: return value >= FFieldValue;
    case qcoNotEqual: return !(value == FFieldValue);
  }
  return false;
}

// ---- the grid ----------------------------------------------------------------------------------

TRzDBGrid::TRzDBGrid(TComponent* AOwner)
    : TRzFramedControl(AOwner), FQuickCompare(std::make_unique<TRzDBGridQuickCompare>(this)) {
  // Qualified to reach the underlying grid's property; the unqualified name is this grid's own,
  // which stays true.
  TCustomGrid::SetDefaultDrawing(false);
  SetBounds(Left(), Top(), 325, 125);
}

TRzDBGrid::~TRzDBGrid() = default;

void TRzDBGrid::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL: {
      // The arrows move the current record by one; the other codes scroll as the data grid does.
      const Word code = LoWord(Message.WParam);
      // Other scroll codes leave the switch and reach the inherited Dispatch at the end.
      if (code != SB_LINEUP && code != SB_LINEDOWN) break;
      // If the grid cannot take the focus, the record stays put and the message still counts as
      // handled.
      if (AcquireFocus()) DataLink()->MoveBy(code == SB_LINEUP ? -1 : 1);
      return;
    }
    case CM_COLORCHANGED:
      // The inherited handling comes first, so that the editor is given the colour that results
      // from it.
      TRzFramedControl::Dispatch(Message);
      if (InplaceEditor() != nullptr) InplaceEditor()->SetColor(Color());
      return;
    case WM_NCPAINT:
      TRzFramedControl::Dispatch(Message);
      // A frame of its own, or the theme's edit border over the band.
      if ((!FrameVisible() || UseThemes()) && StyleServicesEnabled()) {
        // Painted after the inherited handling, so this border lies over whatever that drew.
        PaintBorder(reinterpret_cast<HDC>(Message.WParam), fsFlat, GetThemedElementColor(0), sdAllSides);
        Message.Result = 0;
      }
      return;
  }
  TRzFramedControl::Dispatch(Message);
}

TInplaceEdit* TRzDBGrid::CreateEditor() {
  TInplaceEdit* editor = TRzFramedControl::CreateEditor();
  editor->SetColor(Color());
  return editor;
}

bool TRzDBGrid::InPlaceEditorFocused() { return InplaceEditor() != nullptr && InplaceEditor()->Focused(); }

// Asked of the control, not remembered from focus messages: focus moving between the grid and
// its editor sends none, and the editor is part of the grid.
bool TRzDBGrid::HasFocus() { return Focused() || InPlaceEditorFocused(); }

// ActiveRecord counts screen rows from 0, RecNo counts records from 1. If the top row shows record
// 2, fixed shading colours that row, while shading by number skips it and colours record 3 below.
// A negative RecNo never gives remainder 1, so it is never shaded.
bool TRzDBGrid::IsShadedRow() {
  if (FAltRowShadingFixed) return DataLink()->ActiveRecord() % 2 == 0;
  return DataLink()->DataSet()->RecNo() % 2 == 1;
}

void TRzDBGrid::DrawColumnCell(const TRect& Rect, Integer DataCol, TColumn* Column, TGridDrawState State) {
  TCanvas* canvas = Canvas();
  TField* field = Column != nullptr ? Column->Field() : nullptr;
  const Integer record = DataLink()->ActiveRecord();
  const bool highlight = HighlightCell(DataCol, record, field != nullptr ? field->DisplayText() : String(), State);
  if (FAltRowShading && IsShadedRow()) {
    if (highlight) canvas->Brush()->SetColor(clHighlight);
    else if (UsingSystemStyle()) canvas->Brush()->SetColor(FAltRowShadingColor);
    else
      canvas->Brush()->SetColor(
          BlendColors(ActiveStyleSystemColor(clHighlight), ActiveStyleSystemColor(clBtnFace), 50));
  }
  // Placed after the shading so that a matching row's colours win over it, even on a highlighted
  // cell. An event handler finds these colours already set on the canvas.
  if (FQuickCompare->Matches(DataLink()->DataSet())) {
    canvas->Brush()->SetColor(FQuickCompare->Color());
    canvas->Font()->SetColor(FQuickCompare->FontColor());
  }
  if (!FDefaultDrawing && OnDrawColumnCell) {
    OnDrawColumnCell(this, Rect, DataCol, Column, State);
    return;
  }
  // With DefaultDrawing off and no handler assigned, the cell is still drawn below, but without
  // this highlight step.
  if (highlight && FDefaultDrawing) DrawCellHighlight(Rect, State, DataCol, record);
  DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// With height 125, a title row of 17, rows of 17 and no horizontal bar: 125 - 4 - 17 = 104, and
// 104 / 18 gives 5 whole rows. The added 1 is the line under each row.
Integer TRzDBGrid::RowsThatFit() {
  Integer room = Height() - 4;
  if (TitleOffset() > 0) room -= RowHeights(0);
  if (Style() & WS_HSCROLL) room -= GetSystemMetrics(SM_CYHSCROLL);
  return room / (DefaultRowHeight() + 1);
}

// While every record has a row the bar gets a page larger than its range: no scroll box (the
// window hides such a bar).
void TRzDBGrid::UpdateScrollBar() {
  TDataSet* dataSet = DataLink()->DataSet();
  // Active is tested first, as the data set may be null without it. RecordCount is relied on only
  // for a sequenced data set. With room for 5 rows, 5 records take the branch below and 6 go to
  // the inherited scroll bar.
  if (!DataLink()->Active() || !HandleAllocated() || !dataSet->IsSequenced() ||
      RowsThatFit() < dataSet->RecordCount()) {
    TRzFramedControl::UpdateScrollBar();
    return;
  }
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 1;
  info.nMax = 2;
  info.nPage = 3;
  info.nPos = 1;
  SetScrollInfo(Handle(), SB_VERT, &info, true);
}

void TRzDBGrid::PaintFrame(HDC DC) {
  const bool hot = FrameHot();
  PaintBorder(DC, hot ? FrameHotStyle() : FrameStyle(), hot ? FrameHotColor() : FrameColor(), FrameSides());
}

void TRzDBGrid::PaintBorder(HDC DC, TFrameStyle Style, TColor FrameColor, TSides Sides) {
  PaintOnWindow(DC, [&](TCanvas* canvas) {
    const TRect r(0, 0, Width(), Height());
    // The band goes on all four sides whatever Sides says, and comes first because the frame is
    // drawn over it. fsFlatBold then covers both of its pixels on the chosen sides; on the others
    // the band stays visible.
    DrawBevel(canvas, r, FixedColor(), Color(), 2, sdAllSides);
    if (Style == fsFlat) DrawSides(canvas, r, FrameColor, FrameColor, Sides);
    else if (Style == fsFlatBold) DrawBevel(canvas, r, FrameColor, FrameColor, 2, Sides);
    else DrawFrameStyleBorderSides(canvas, r, Style, Sides);
  });
}

}  // namespace Rz
