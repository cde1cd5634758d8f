// TiRadioGroup: properties, layout and hit test, input and painting.

#include "charting/base/iRadioGroup.h"

#include <algorithm>

#include "charting/base/iDrawing.h"
#include "platform/controls/ControlMessages.h"
#include "platform/system/MathUtils.h"

// The table is built once, on the first call. Its defaults for Columns, TabStop, Width and Height
// have to match what the constructor and field initialisers set, because a writer may leave out a
// value equal to its default. Items stands ahead of ItemIndex since SetItemIndex clamps to the
// present count: index 2 applied to an empty list becomes -1.
const TClassInfo& TiRadioGroup::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiRadioGroup;
    return TClassBuilder<C, TiCustomComponent>(u"TiRadioGroup")
        .Property(u"Caption", &C::Caption, &C::SetCaption)
        .Property(u"Items", &C::Items, &C::SetItems)
        .Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex)
        .Property(u"Columns", &C::Columns, &C::SetColumns)
        .Default(1)
        .Property(u"BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor)
        .Idents(ColorToIdent, IdentToColor)
        .Default(clBtnFace)
        .Redeclare(u"Font")
        .Redeclare(u"TabStop")
        .Default(true)
        .Redeclare(u"Width")
        .Default(97)
        .Redeclare(u"Height")
        .Default(17)
        .Property(u"OnChange", &C::OnChange)
        .Property(u"OnChangeUser", &C::OnChangeUser)
        .Build();
  }();
  return info;
}

TiRadioGroup::TiRadioGroup(TComponent* AOwner) : TiCustomComponent(AOwner), FItems(std::make_unique<TStringList>()) {
  FItems->OnChange = TNotifyEvent(this, &TiRadioGroup::ItemsChanged);
  SetBounds(Left(), Top(), 97, 17);
  SetTabStop(true);
}

// Unhooks the handler first, so that no change notice from the list can reach a group already
// being torn down.
TiRadioGroup::~TiRadioGroup() { FItems->OnChange = nullptr; }

void TiRadioGroup::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  RequestRepaint();
}

// No repaint is asked for here: the list's change notice reaches ItemsChanged, which clamps the
// index and repaints.
void TiRadioGroup::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TiRadioGroup::SetColumns(Integer Value) {
  // ComputeLayout divides by FColumns, so it must stay at 1 or more.
  if (Value < 1 || Value == FColumns) return;
  FColumns = Value;
  RequestRepaint();
}

void TiRadioGroup::SetItemIndex(Integer Value) {
  // With three items 7 becomes 2 and -5 becomes -1; an empty list leaves only -1. The comparison
  // comes after the clamp, so a value clamped to the present index fires no event.
  Value = std::clamp<Integer>(Value, -1, FItems->Count() - 1);
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  // Moves a press in progress to the new selection as well, so a release elsewhere selects nothing
  // unless the mouse has moved to another item since.
  FMouseDownIndex = Value;
  RequestRepaint();
  DoChange();
}

void TiRadioGroup::ItemsChanged(TObject*) { ClampItemIndexAndRepaint(); }

void TiRadioGroup::ClampItemIndexAndRepaint() {
  // The index can change here without DoChange: cutting the list to three items turns index 4 into
  // 2 silently. Emptying it gives -1, and refilling does not bring the old index back.
  FItemIndex = std::clamp<Integer>(FItemIndex, -1, FItems->Count() - 1);
  RequestRepaint();
}

void TiRadioGroup::Dispatch(TMessage& Message) {
  TiCustomComponent::Dispatch(Message);
  if (Message.Msg == CM_FONTCHANGED) ClampItemIndexAndRepaint();
}

void TiRadioGroup::DoChange() {
  // Loading a form fires no events. Afterwards OnChangeUser runs last, and only while iMouseUp
  // holds FUserGenerated set.
  if (GetLoading()) return;
  if (OnChangeProtected) OnChangeProtected(this, u"ItemIndex");
  if (OnChange) OnChange(this);
  if (FUserGenerated && OnChangeUser) OnChangeUser(this);
}

// ---- layout ------------------------------------------------------------------------------------

void TiRadioGroup::ComputeLayout(TCanvas* Canvas) {
  const Integer h = Canvas->TextHeight(u"ABC");
  // Rounds up: 7 items in 3 columns need 2 + 1 = 3 rows.
  FMaxRows = FItems->Count() / FColumns + (FItems->Count() % FColumns != 0 ? 1 : 0);
  // With no items there is no row to share the height among: the spacing is taken as for one.
  FItemsRowSpacing = (Height() - h - h / 4) / std::max<Integer>(FMaxRows, 1);
  // Half a row's space goes above the first centre. With height 100, text height 16 and 4 rows,
  // the spacing is 80 / 4 = 20 and the centres lie at 26, 46, 66 and 86.
  FItemsRowStart = static_cast<Integer>(Round(h + FItemsRowSpacing / 2));
  FItemsColStart = 14;
  FItemsColSpacing = (Width() - 14) / FColumns;
}

TPoint TiRadioGroup::ItemCenter(Integer Index) const {
  // Items run down each column: with 3 rows, item 4 is in column 1, row 1, both counted from 0.
  // The lower bound of 1 avoids dividing by zero when no rows are laid out.
  const Integer rows = std::max<Integer>(FMaxRows, 1);
  return TPoint(FItemsColStart + static_cast<Integer>(Round((Index / rows) * FItemsColSpacing)),
                FItemsRowStart + static_cast<Integer>(Round((Index % rows) * FItemsRowSpacing)));
}

Integer TiRadioGroup::ItemAtPos(Integer X, Integer Y) const {
  // A group too short or too narrow for its items has no spacing to divide by: nothing is hit.
  if (FItemsRowSpacing <= 0) return -1;
  // Reverses ItemCenter by rounding to the nearest row: with start 26 and spacing 20, Y = 50 gives
  // 1.2, so row 1.
  const Integer row = static_cast<Integer>(Round((Y - FItemsRowStart) / FItemsRowSpacing));
  // With a single column X plays no part, so a click anywhere along the row hits its item.
  if (FColumns == 1) return row;
  if (FItemsColSpacing <= 0) return -1;
  // Each column after the first begins 6 pixels left of its bullet centres. With spacing 50 and 3
  // rows, X = 60 gives 52 / 50, so column 1, and row 1 there is item 4.
  return static_cast<Integer>(Trunc((X - FItemsColStart + 6) / FItemsColSpacing)) * FMaxRows + row;
}

// ---- input -------------------------------------------------------------------------------------

void TiRadioGroup::iWantSpecialKey(Word& CharCode, LRESULT& Result) {
  // The four arrow keys have consecutive codes from VK_LEFT to VK_DOWN; a nonzero result claims
  // them before dialog navigation takes them.
  if (CharCode >= VK_LEFT && CharCode <= VK_DOWN) Result = 1;
}

void TiRadioGroup::iKeyDown(Word& Key, TShiftState) {
  FKeyDown = true;
  const Integer count = FItems->Count();
  if ((Key == VK_RIGHT || Key == VK_DOWN) && count > 0) {
    // Wraps from the last item to the first; with nothing selected, -1 steps to 0.
    SetItemIndex(FItemIndex >= count - 1 ? 0 : FItemIndex + 1);
    Key = 0;
  } else if (Key == VK_LEFT || Key == VK_UP) {
    // Wraps from the first item to the last, but -1 stays as it is.
    if (FItemIndex >= 0 && count > 0) SetItemIndex(FItemIndex == 0 ? count - 1 : FItemIndex - 1);
    Key = 0;
  } else if (Key == VK_RIGHT || Key == VK_DOWN) {
    Key = 0;
  }
  RequestRepaint();
}

void TiRadioGroup::iKeyUp(Word&, TShiftState) {
  FKeyDown = false;
  RequestRepaint();
}

void TiRadioGroup::iMouseDown(TMouseButton Button, TShiftState, Integer X, Integer Y) {
  if (Button != mbLeft) return;
  if (CanFocus()) SetFocus();
  FMouseDown = true;
  // May lie outside the list; iMouseUp checks the range before selecting.
  FMouseDownIndex = ItemAtPos(X, Y);
  RequestRepaint();
}

void TiRadioGroup::iMouseMove(TShiftState, Integer X, Integer Y) {
  if (!FMouseDown) return;
  const Integer index = ItemAtPos(X, Y);
  if (index == FMouseDownIndex) return;
  // The press follows the pointer, so a release selects the item the drag ended on.
  FMouseDownIndex = index;
  RequestRepaint();
}

void TiRadioGroup::iMouseUp(TMouseButton, TShiftState, Integer X, Integer Y) {
  if (!FMouseDown) return;
  RequestRepaint();
  // Cleared before the checks and the selection, so each way out ends the press and change
  // handlers already see it ended.
  FMouseDown = false;
  if (FMouseDownIndex < 0 || FMouseDownIndex >= FItems->Count() || ItemAtPos(X, Y) != FMouseDownIndex) return;
  FUserGenerated = true;
  try {
    SetItemIndex(FMouseDownIndex);
  } catch (...) {
    // Without this reset, a handler that raises would leave later program changes reported as user
    // changes.
    FUserGenerated = false;
    throw;
  }
  FUserGenerated = false;
}

void TiRadioGroup::iDoSetFocus() {
  TiCustomComponent::iDoSetFocus();
  RepaintNow();
}

void TiRadioGroup::iDoKillFocus() {
  // No base call: its left-button release would select the item pressed when the focus went.
  FHasFocus = false;
  // A later button release now finds no press and returns without selecting.
  FMouseDown = false;
  FKeyDown = false;
  RequestRepaint();
}

// ---- painting ----------------------------------------------------------------------------------

void TiRadioGroup::DrawBullet(TCanvas* Canvas, Integer X, Integer Y, bool Pressed) {
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Pressed ? clBtnFace : clWhite);
  Canvas->Pen()->SetColor(Pressed ? clBtnFace : clWhite);
  // The disc spans X - 3 to X + 5, so its middle is X + 1, the offset the rim and the selection
  // dot share.
  Canvas->Ellipse(X - 3, Y - 4, X + 5, Y + 4);
  // The rim: dark on the upper left, light on the lower right, outer ring then inner ring.
  struct TSegment {
    TColor Color;
    Integer X1, Y1, X2, Y2;
  };
  const TSegment rim[] = {
      {clBtnShadow, -4, 1, -4, -3},   {clBtnShadow, -4, -3, -2, -5},  {clBtnShadow, -2, -5, 2, -5},
      {clBtnShadow, 2, -5, 4, -3},    {cl3DDkShadow, -3, 1, -3, -3},  {cl3DDkShadow, -3, -3, -1, -4},
      {cl3DDkShadow, -1, -4, 3, -4},  {clBtnHighlight, -4, 2, -2, 4}, {clBtnHighlight, -2, 4, 2, 4},
      {clBtnHighlight, 2, 4, 4, 2},   {clBtnHighlight, 4, 2, 4, -3},  {clBtnFace, -3, 2, -1, 3},
      {clBtnFace, -1, 3, 3, 3},       {clBtnFace, 3, 3, 3, -2},
  };
  for (const TSegment& s : rim) {
    Canvas->Pen()->SetColor(s.Color);
    // LineTo leaves out its end pixel, which the next segment of the ring draws as its own start.
    Canvas->MoveTo(X + 1 + s.X1, Y + s.Y1);
    Canvas->LineTo(X + 1 + s.X2, Y + s.Y2);
  }
}

void TiRadioGroup::iPaintTo(TCanvas* Canvas) {
  SetTransparent(true);
  DrawBackGround(Canvas, BackGroundColor());
  Canvas->SetFont(Font());
  Canvas->Brush()->SetStyle(bsSolid);
  // Must follow SetFont, as it measures text. ItemAtPos uses this layout until the next paint.
  ComputeLayout(Canvas);
  const Integer h = Canvas->TextHeight(u"ABC");
  const Integer a = Canvas->TextWidth(u"A");

  // The group frame: an etched line round the items, open where the caption sits.
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetWidth(1);
  Canvas->Pen()->SetColor(clBtnHighlight);
  // This highlight runs one pixel inside the shadow line drawn next, which gives the etched look.
  Canvas->MoveTo(1, Height() - 1);
  Canvas->LineTo(1, h / 2 + 1);
  Canvas->LineTo(Width() - 2, h / 2 + 1);
  Canvas->Pen()->SetColor(clBtnShadow);
  Canvas->Polyline({TPoint(0, h / 2), TPoint(Width() - 2, h / 2), TPoint(Width() - 2, Height() - 2),
                    TPoint(0, Height() - 2), TPoint(0, h / 2)});
  Canvas->Pen()->SetColor(clBtnHighlight);
  Canvas->MoveTo(Width() - 1, h / 2);
  Canvas->LineTo(Width() - 1, Height() - 1);
  Canvas->LineTo(-1, Height() - 1);

  TRect caption(a, 0, a + Canvas->TextWidth(FCaption), Canvas->TextHeight(FCaption));
  Canvas->Brush()->SetColor(clWindow);
  // Painted after the frame, so it covers the top line behind the caption.
  Canvas->FillRect(caption);
  Canvas->Brush()->SetStyle(bsClear);
  iDrawText(Canvas, FCaption, caption, clWindow, Enabled(), itfLeft | itfVCenter);

  // During a press the focus rectangle goes with the pressed item; an index outside the list shows
  // none.
  const Integer focusIndex = FMouseDown ? FMouseDownIndex : FItemIndex;
  for (Integer i = 0; i < FItems->Count(); ++i) {
    const TPoint c = ItemCenter(i);
    DrawBullet(Canvas, c.X, c.Y, FMouseDown && i == FMouseDownIndex);
    const String& text = FItems->Strings(i);
    const Integer textWidth = Canvas->TextWidth(text);
    const Integer textHeight = Canvas->TextHeight(text);
    TRect textRect(c.X + 12, c.Y - textHeight / 2, c.X + 12 + textWidth, c.Y - textHeight / 2 + textHeight);
    Canvas->Brush()->SetStyle(bsClear);
    iDrawText(Canvas, text, textRect, BackGroundColor(), Enabled(), itfVCenter | itfNoClip | itfLeft);
    if (i == FItemIndex) {
      Canvas->Pen()->SetColor(clBlack);
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(clBlack);
      Canvas->Ellipse(c.X - 1, c.Y - 2, c.X + 3, c.Y + 2);
    }
    if (FHasFocus && i == focusIndex) {
      Canvas->Font()->SetColor(clWhite);
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(clBlack);
      Canvas->DrawFocusRect(TRect(textRect.Left - 1, textRect.Top - 1, textRect.Right + 1, textRect.Bottom + 3));
      // Puts the control's font back before the next item's text is drawn.
      Canvas->Font()->Assign(Font());
    }
  }
}
