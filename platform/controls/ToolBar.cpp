// TToolBar's layout and TToolButton's styles, groups, drop-down arrow and face.

#include "platform/controls/ToolBar.h"

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"

namespace {
// The arrow part of a drop-down button and the width separators and dividers take.
constexpr Integer kArrowWidth = 14;
constexpr Integer kGapWidth = 8;
}  // namespace

// ---- TToolButton -----------------------------------------------------------------------------

const TClassInfo& TToolButton::StaticClassInfo() {
  // A function-local static, so registration and building run once, on the first call. The style
  // names stand in the order of TToolButtonStyle's enumerators, and a new style needs its name at
  // the same place in this list.
  static const TClassInfo info = [] {
    RegisterEnum<TToolButtonStyle>({u"tbsButton", u"tbsCheck", u"tbsDropDown", u"tbsSeparator", u"tbsDivider"});
    return TClassBuilder<TToolButton, TGraphicControl>(u"TToolButton")
        .Property(u"AllowAllUp", &TToolButton::AllowAllUp, &TToolButton::SetAllowAllUp)
        .Default(false)
        .Property(u"Caption", &TToolButton::CaptionValue, &TToolButton::SetCaption)
        .Property(u"Down", &TToolButton::Down, &TToolButton::SetDown)
        .Default(false)
        .Property(u"Grouped", &TToolButton::Grouped, &TToolButton::SetGrouped)
        .Default(false)
        .Property(u"ImageIndex", &TToolButton::ImageIndex, &TToolButton::SetImageIndex)
        .Default(-1)
        .Property(u"Style", &TToolButton::Style, &TToolButton::SetStyle)
        .Default(tbsButton)
        .Build();
  }();
  return info;
}

// The assignment replaces whatever style set the base constructor left instead of adding to it.
// The 23 by 22 size equals the bar's default button size; once on a bar, ArrangeButtons decides
// the bounds.
TToolButton::TToolButton(TComponent* AOwner) : TPressButton(AOwner) {
  FControlStyle = TControlStyle{csCaptureMouse, csSetCaption};
  SetBounds(Left(), Top(), 23, 22);
}

// Leaving the bar while still a button, so the bar's list and layout drop it.
TToolButton::~TToolButton() { SetParent(nullptr); }

// Derived from Parent on each call, so there is no second pointer to keep in step when the button
// moves to another parent. A parent that is not a TToolBar gives nullptr.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// A linear search of the bar's list, in which hidden buttons and separators count too. The result
// is -1 without a bar, or when the bar's list does not hold this button.
Integer TToolButton::Index() const {
  TToolBar* bar = ToolBar();
  if (!bar) return -1;
  for (Integer i = 0; i < bar->ButtonCount(); ++i)
    if (bar->Buttons(i) == this) return i;
  return -1;
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // Down belongs to check buttons alone, the rule SetDown also applies, so leaving that style
  // drops it.
  if (FStyle != tbsCheck) FDown = false;
  // The width depends on the style: at the default ButtonWidth a plain button takes 23 pixels, a
  // drop-down 23 + 14 = 37 and a gap 8, so the buttons after this one have to move.
  if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
  Invalidate();
}

// Walks outwards from this button in both directions and stops at the first neighbour that is not
// a grouped check button. With check buttons A and B, a separator, then C, all three grouped, A's
// only mate is B and C has none. Visibility plays no part, so a hidden check button still links
// its neighbours.
std::vector<TToolButton*> TToolButton::GroupMates() const {
  std::vector<TToolButton*> mates;
  TToolBar* bar = ToolBar();
  const Integer index = Index();
  if (!bar || !FGrouped || FStyle != tbsCheck || index < 0) return mates;
  auto inGroup = [](TToolButton* b) { return b->FGrouped && b->FStyle == tbsCheck; };
  for (Integer i = index - 1; i >= 0 && inGroup(bar->Buttons(i)); --i) mates.push_back(bar->Buttons(i));
  for (Integer i = index + 1; i < bar->ButtonCount() && inGroup(bar->Buttons(i)); ++i) mates.push_back(bar->Buttons(i));
  return mates;
}

void TToolButton::SetDown(bool Value) {
  // Asking another style to go down turns into a request to be up, which the next line normally
  // finds already met.
  if (FStyle != tbsCheck) Value = false;
  if (FDown == Value) return;
  const std::vector<TToolButton*> mates = GroupMates();
  // The group's only down button rises only when the group allows all up.
  if (!Value && FGrouped && !FAllowAllUp && !mates.empty()) return;
  FDown = Value;
  if (FDown)
    for (TToolButton* mate : mates)
      if (mate->FDown) {
        // The field is written directly because SetDown(false) on the mate would be refused: it is
        // grouped and has mates, so without AllowAllUp the rule above would keep it down as well.
        mate->FDown = false;
        mate->Invalidate();
      }
  Invalidate();
}

void TToolButton::SetImageIndex(Integer Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Invalidate();
}

// The caption is taken over at this moment only; a later change to the item's caption does not
// pass through here. Passing nullptr detaches the item and leaves the caption as it is. The free
// notification lets Notification clear the pointer when the item is destroyed.
void TToolButton::SetMenuItem(TMenuItem* Value) {
  FMenuItem = Value;
  if (Value) {
    Value->FreeNotification(this);
    SetCaption(Value->Caption());
  }
}

void TToolButton::SetDropdownMenu(TPopupMenu* Value) {
  FDropdownMenu = Value;
  if (Value) Value->FreeNotification(this);
  Invalidate();
}

// Clears the pointers to components that are going away, since Click and MouseDown would otherwise
// call into a destroyed item or menu. Both tests are made for each removal.
void TToolButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMenuItem) FMenuItem = nullptr;
  if (AComponent == FDropdownMenu) FDropdownMenu = nullptr;
}

// The toggle comes before the inherited Click, so an OnClick handler already reads the new Down. A
// grouped button that is down without AllowAllUp stays down, yet the click itself still goes
// through.
void TToolButton::Click() {
  if (FStyle == tbsCheck) {
    if (!FDown)
      SetDown(true);
    else if (!FGrouped || FAllowAllUp)
      SetDown(false);
  }
  TGraphicControl::Click();
  // FMenuItem is tested after the inherited Click, so a handler that detaches the item there stops
  // this second click.
  if (FMenuItem) FMenuItem->Click();
}

// The arrow part is the last 14 pixels: on a drop-down button 37 wide it begins at X = 23.
bool TToolButton::OnArrow(Integer X) const { return FStyle == tbsDropDown && X >= Width() - kArrowWidth; }

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled() || FStyle == tbsSeparator || FStyle == tbsDivider) return;
  if (OnArrow(X)) {
    // The arrow opens the menu under the button at once; the button itself does not click.
    if (FDropdownMenu) {
      // Popup is given screen coordinates, so the button's bottom left corner is converted first.
      const TPoint at = const_cast<TToolButton*>(this)->ClientToScreen(TPoint(0, Height()));
      FDropdownMenu->Popup(at.X, at.Y);
    }
    // Returning before BeginPress is what keeps the arrow from clicking the button, and it holds
    // with no menu assigned too.
    return;
  }
  BeginPress();
}

void TToolButton::Paint() {
  TCanvas* canvas = Canvas();
  TRect rect(0, 0, Width(), Height());
  TToolBar* bar = ToolBar();
  const bool flat = bar && bar->Flat();
  if (FStyle == tbsSeparator || FStyle == tbsDivider) {
    // A divider is an etched line in its gap; a separator is a plain gap, except on a flat bar,
    // where the line is all that marks it.
    if (FStyle == tbsDivider || flat) {
      // Two pixels wide around the middle: in a gap of 8 it runs from 3 to 5, with one pixel left
      // free at top and bottom. BF_LEFT draws just the left edge, which for an etched edge is
      // those two pixels.
      TRect line(Width() / 2 - 1, 1, Width() / 2 + 1, Height() - 1);
      DrawEdge(canvas->Handle(), &line, EDGE_ETCHED, BF_LEFT);
    }
    return;
  }
  PaintEdge(canvas, rect, flat, FDown);
  // A pressed or down button moves its image and caption one pixel right and down, so the face
  // seems to sink with the edge.
  const Integer shift = Pressed() || FDown ? 1 : 0;
  Integer faceWidth = Width();
  if (FStyle == tbsDropDown) {
    faceWidth -= kArrowWidth;
    // The arrow: a small downward triangle centred in its part.
    const Integer cx = faceWidth + kArrowWidth / 2, cy = Height() / 2;
    canvas->Pen()->SetColor(Enabled() ? clBtnText : clBtnShadow);
    // LineTo leaves out its end point, so the rows are 5, 3 and 1 pixels long. For a button 37 by
    // 22, cx is 30 and cy is 11: the first row covers x 28 to 32 at y 10, the last is the single
    // pixel 30 at y 12.
    for (Integer i = 0; i < 3; ++i) {
      canvas->MoveTo(cx - 2 + i, cy - 1 + i);
      canvas->LineTo(cx + 3 - i, cy - 1 + i);
    }
  }
  TCustomImageList* images = bar ? bar->Images() : nullptr;
  // Stays 0 when no image is drawn, so the caption then starts 3 pixels from the top.
  Integer imageHeight = 0;
  if (images && FImageIndex >= 0) {
    imageHeight = images->Height();
    const Integer x = (faceWidth - images->Width()) / 2 + shift;
    const Integer y = (bar->ShowCaptions() ? 3 : (Height() - imageHeight) / 2) + shift;
    // A disabled button prefers the separate list, drawn as it is; without one the normal list is
    // told through its last argument that the button is disabled.
    if (!Enabled() && bar->DisabledImages())
      bar->DisabledImages()->Draw(canvas, x, y, FImageIndex);
    else
      images->Draw(canvas, x, y, FImageIndex, Enabled());
  }
  if (bar && bar->ShowCaptions()) {
    canvas->SetFont(Font());
    canvas->Font()->SetColor(Enabled() ? clBtnText : clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    // The box starts below the image and is shifted on all four sides, so it keeps its size while
    // pressed. With a 16 pixel image its top is 3 + 16 = 19, so ButtonHeight has to leave room
    // beneath that.
    TRect box(shift, 3 + imageHeight + shift, faceWidth + shift, Height() + shift);
    DrawText(canvas->Handle(), const_cast<TToolButton*>(this)->Caption(), box,
             DT_CENTER | DT_SINGLELINE | AccelTextFlags(this));
  }
}

// ---- TToolBar --------------------------------------------------------------------------------

const TClassInfo& TToolBar::StaticClassInfo() {
  // The defaults given here repeat the field initialisers in the class, and the two have to be
  // changed together.
  static const TClassInfo info = [] {
    return TClassBuilder<TToolBar, TCustomControl>(u"TToolBar")
        .Property(u"ButtonHeight", &TToolBar::ButtonHeight, &TToolBar::SetButtonHeight)
        .Default(22)
        .Property(u"ButtonWidth", &TToolBar::ButtonWidth, &TToolBar::SetButtonWidth)
        .Default(23)
        .Property(u"Flat", &TToolBar::Flat, &TToolBar::SetFlat)
        .Default(false)
        .Property(u"Images", &TToolBar::Images, &TToolBar::SetImages)
        .Property(u"ShowCaptions", &TToolBar::ShowCaptions, &TToolBar::SetShowCaptions)
        .Default(false)
        .Property(u"Wrapable", &TToolBar::Wrapable, &TToolBar::SetWrapable)
        .Default(true)
        .Build();
  }();
  return info;
}

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(Left(), Top(), 150, 29);
  SetAlign(alTop);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TToolBar::SetButtonWidth(Integer Value) {
  // Zero and negative widths are ignored without an error and the old width stays; SetButtonHeight
  // treats heights the same way.
  if (FButtonWidth == Value || Value <= 0) return;
  FButtonWidth = Value;
  ArrangeButtons();
}

void TToolBar::SetButtonHeight(Integer Value) {
  if (FButtonHeight == Value || Value <= 0) return;
  FButtonHeight = Value;
  ArrangeButtons();
}

// The layout does not depend on this flag: button sizes still come from ButtonWidth and
// ButtonHeight, so a caller showing captions sets a fitting height itself.
void TToolBar::SetShowCaptions(bool Value) {
  if (FShowCaptions == Value) return;
  FShowCaptions = Value;
  ArrangeButtons();
  Invalidate();
}

void TToolBar::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  // Flat changes how buttons are painted and not where they are, so a repaint of each is enough.
  for (TToolButton* b : FButtons) b->Invalidate();
}

void TToolBar::SetWrapable(bool Value) {
  if (FWrapable == Value) return;
  FWrapable = Value;
  ArrangeButtons();
}

// Button sizes do not follow the image size, so a new list needs a repaint but no new layout.
// nullptr is accepted and leaves the buttons without images.
void TToolBar::SetImages(TCustomImageList* Value) {
  FImages = Value;
  if (Value) Value->FreeNotification(this);
  for (TToolButton* b : FButtons) b->Invalidate();
}

void TToolBar::SetDisabledImages(TCustomImageList* Value) {
  FDisabledImages = Value;
  if (Value) Value->FreeNotification(this);
  for (TToolButton* b : FButtons) b->Invalidate();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The same list may serve as both Images and DisabledImages, so the two pointers are tested
  // independently.
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FDisabledImages) FDisabledImages = nullptr;
}

// Places the visible buttons in list order, row by row. In a client width of 60 with 23 pixel
// buttons, the first two go to x 0 and 23; the third would end at 69, so it goes to x 0, y 22.
// FArranging turns a call that comes back in while SetBounds is running into a no-op.
void TToolBar::ArrangeButtons() {
  if (FArranging) return;
  FArranging = true;
  const Integer right = ClientWidth();
  Integer x = 0, y = 0;
  for (TToolButton* b : FButtons) {
    if (!b->Visible()) continue;
    const bool gap = b->Style() == tbsSeparator || b->Style() == tbsDivider;
    const Integer w = gap ? kGapWidth : FButtonWidth + (b->Style() == tbsDropDown ? kArrowWidth : 0);
    // A button that would cross the edge starts the next row, unless it is first in its row.
    if (FWrapable && x > 0 && x + w > right) {
      x = 0;
      y += FButtonHeight;
    }
    b->SetBounds(x, y, w, FButtonHeight);
    x += w;
  }
  FArranging = false;
}

// LParam tells joining (non-zero) from leaving (zero). A joining button is appended, which makes
// the order of joining the layout order, and one already in the list is not added twice. Children
// that are not tool buttons are ignored.
void TToolBar::Dispatch(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  switch (Message.Msg) {
    case CM_CONTROLCHANGE: {
      auto* control = reinterpret_cast<TControl*>(Message.WParam);
      // Removal compares addresses only: a control going away may no longer be a button.
      auto it = std::find(FButtons.begin(), FButtons.end(), control);
      if (!Message.LParam && it != FButtons.end()) {
        FButtons.erase(it);
        ArrangeButtons();
      } else if (auto* button = dynamic_cast<TToolButton*>(control); Message.LParam && button && it == FButtons.end()) {
        FButtons.push_back(button);
        ArrangeButtons();
      }
      break;
    }
    case WM_SIZE:
      // The row breaks depend on the client width, so a new size can move buttons to other rows.
      ArrangeButtons();
      break;
    default:
      break;
  }
}
