// The tool button's behaviour: properties, the toolbar it may follow, groups, the press, the
// drop-down menu and the action link. Its pictures are in RzToolButtonPaint.cpp.

#include "widgets/RzToolButton.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/DrawText.h"
#include "platform/system/Clock.h"
#include "widgets/RzControlHelpers.h"
#include "widgets/RzOldProps.h"
#include "widgets/RzUtils.h"

namespace Rz {

namespace {

// The extra width of a tsDropDown button and also the zone where a press counts as one on the
// arrow. SetToolStyle(), the toolbar sizing and InArrowPart() must agree on it.
constexpr Integer kArrowWidth = 14;
// A press this soon after a menu closed is the press that closed it.
constexpr Cardinal kMenuClosingPress = 100;

}  // namespace

const TClassInfo& TRzToolButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The enumerations are registered before the builder runs, as the properties below use them.
    RegisterRzTypes();
    RegisterEnum<TButtonLayout>({u"blGlyphLeft", u"blGlyphRight", u"blGlyphTop", u"blGlyphBottom"});
    RegisterEnum<TRzToolStyle>({u"tsButton", u"tsDropDown"});
    using C = TRzToolButton;
    // The defaults must match what a new button holds, such as the size of 25 by 25 set in the
    // constructor, because a property at its default is not written to the form. The Stored tests
    // also hold back values that come from the action or the toolbar; GradientColorStyle shares
    // its test with VisualStyle, since the toolbar supplies both together.
    return TClassBuilder<C, TGraphicControl>(u"TRzToolButton")
        .Property(u"AllowAllUp", &C::AllowAllUp, &C::SetAllowAllUp)
        .Default(false)
        .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
        .Default(taCenter)
        .Property(u"Caption", &C::CaptionValue, &C::SetCaption)
        .Property(u"DisabledIndex", &C::DisabledIndex, &C::SetDisabledIndex)
        .Default(-1)
        .Property(u"DisabledImages", &C::DisabledImages, &C::SetDisabledImages)
        .Property(u"Down", &C::Down, &C::SetDown)
        .Default(false)
        .Stored(&C::IsDownStored)
        .Property(u"DownIndex", &C::DownIndex, &C::SetDownIndex)
        .Default(-1)
        .Property(u"DropDownMenu", &C::DropDownMenu, &C::SetDropDownMenu)
        .Property(u"Flat", &C::Flat, &C::SetFlat)
        .Default(true)
        .Property(u"GradientColorStyle", &C::GradientColorStyle, &C::SetGradientColorStyle)
        .Default(gcsSystem)
        .Stored(&C::IsVisualStyleStored)
        .Property(u"GroupIndex", &C::GroupIndex, &C::SetGroupIndex)
        .Default(0)
        .Property(u"HotIndex", &C::HotIndex, &C::SetHotIndex)
        .Default(-1)
        .Property(u"ImageIndex", &C::ImageIndex, &C::SetImageIndex)
        .Default(-1)
        .Stored(&C::IsImageIndexStored)
        .Property(u"Images", &C::Images, &C::SetImages)
        .Property(u"Layout", &C::Layout, &C::SetLayout)
        .Default(blGlyphLeft)
        .Property(u"SelectionColorStart", &C::SelectionColorStart, &C::SetSelectionColorStart)
        .Default(clBtnFace)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"SelectionColorStop", &C::SelectionColorStop, &C::SetSelectionColorStop)
        .Default(clBtnShadow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"SelectionFrameColor", &C::SelectionFrameColor, &C::SetSelectionFrameColor)
        .Default(cl3DDkShadow)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"ShowCaption", &C::ShowCaption, &C::SetShowCaption)
        .Default(false)
        .Stored(&C::IsShowCaptionStored)
        .Property(u"Spacing", &C::Spacing, &C::SetSpacing)
        .Default(4)
        .Property(u"ToolStyle", &C::ToolStyle, &C::SetToolStyle)
        .Default(tsButton)
        .Property(u"Transparent", &C::Transparent, &C::SetTransparent)
        .Default(true)
        .Property(u"UseToolbarButtonLayout", &C::UseToolbarButtonLayout, &C::SetUseToolbarButtonLayout)
        .Default(true)
        .Property(u"UseToolbarButtonSize", &C::UseToolbarButtonSize, &C::SetUseToolbarButtonSize)
        .Default(true)
        .Property(u"UseToolbarShowCaption", &C::UseToolbarShowCaption, &C::SetUseToolbarShowCaption)
        .Default(true)
        .Property(u"UseToolbarVisualStyle", &C::UseToolbarVisualStyle, &C::SetUseToolbarVisualStyle)
        .Default(true)
        .Property(u"VisualStyle", &C::VisualStyle, &C::SetVisualStyle)
        .Default(vsWinXP)
        .Stored(&C::IsVisualStyleStored)
        .Property(u"OnDropDown", &C::OnDropDown)
        .Redeclare(u"Width")
        .Default(25)
        .Stored(&C::IsSizeStored)
        .Redeclare(u"Height")
        .Default(25)
        .Stored(&C::IsSizeStored)
        .Redeclare(u"Color")
        .Default(clBtnFace)
        .Redeclare(u"ParentColor")
        .Default(false)
        .Build();
  }();
  return info;
}

TRzToolButton::TRzToolButton(TComponent* AOwner)
    : TGraphicControl(AOwner),
      FImagesChangeLink(std::make_unique<TChangeLink>()),
      FDisabledImagesChangeLink(std::make_unique<TChangeLink>()) {
  // csCaptureMouse keeps mouse messages coming while the button is held and the pointer leaves it.
  // Without csClickEvents the inherited mouse handling raises no click, so MouseUp() calls Click()
  // itself.
  FControlStyle = TControlStyle{csCaptureMouse};
  // The size is set through TControl, as SetWidth() and SetHeight() would end the following of the
  // toolbar's size.
  TControl::SetBounds(Left(), Top(), 25, 25);
  SetColor(clBtnFace);
  SetDragMode(dmManual);
  // A change in the main list may bring larger images, so the button grows first; the disabled
  // list only asks for a repaint.
  FImagesChangeLink->OnChange = [this](TObject*) {
    GrowToImages();
    Invalidate();
  };
  FDisabledImagesChangeLink->OnChange = [this](TObject*) { Invalidate(); };
}

TRzToolButton::~TRzToolButton() = default;

// ---- properties ------------------------------------------------------------------------------

void TRzToolButton::SetAlignment(TAlignment Value) {
  // StoreChanged() stores the value and tells whether it was a new one, so setting the same value
  // again causes no repaint. The setters below work the same way.
  if (StoreChanged(FAlignment, Value)) Invalidate();
}
void TRzToolButton::SetFlat(bool Value) {
  if (StoreChanged(FFlat, Value)) Invalidate();
}
void TRzToolButton::SetImageIndex(Integer Value) {
  if (StoreChanged(FImageIndex, Value)) Invalidate();
}
void TRzToolButton::SetDownIndex(Integer Value) {
  if (StoreChanged(FDownIndex, Value)) Invalidate();
}
void TRzToolButton::SetHotIndex(Integer Value) {
  if (StoreChanged(FHotIndex, Value)) Invalidate();
}
void TRzToolButton::SetDisabledIndex(Integer Value) {
  if (StoreChanged(FDisabledIndex, Value)) Invalidate();
}
void TRzToolButton::SetSpacing(Integer Value) {
  if (StoreChanged(FSpacing, Value)) Invalidate();
}
void TRzToolButton::SetTransparent(bool Value) {
  if (StoreChanged(FTransparent, Value)) Invalidate();
}
void TRzToolButton::SetGradientColorStyle(TRzGradientColorStyle Value) {
  if (StoreChanged(FGradientColorStyle, Value)) Invalidate();
}
void TRzToolButton::SetSelectionColorStart(TColor Value) {
  if (StoreChanged(FSelectionColorStart, Value)) Invalidate();
}
void TRzToolButton::SetSelectionColorStop(TColor Value) {
  if (StoreChanged(FSelectionColorStop, Value)) Invalidate();
}
void TRzToolButton::SetSelectionFrameColor(TColor Value) {
  if (StoreChanged(FSelectionFrameColor, Value)) Invalidate();
}

void TRzToolButton::SetShowCaption(bool Value) {
  // A value set directly ends the following of the toolbar. ToolbarMessage() uses this same setter
  // and therefore sets the flag again afterwards.
  FUseToolbarShowCaption = false;
  if (StoreChanged(FShowCaption, Value)) Invalidate();
}

void TRzToolButton::SetLayout(TButtonLayout Value) {
  // Layout has no Stored test, so a form may hold a layout that came from the toolbar. Reading it
  // back must not end the following.
  if (!ComponentState().Contains(csReading)) FUseToolbarButtonLayout = false;
  if (StoreChanged(FLayout, Value)) Invalidate();
}

void TRzToolButton::SetVisualStyle(TRzVisualStyle Value) {
  FUseToolbarVisualStyle = false;
  if (StoreChanged(FVisualStyle, Value)) Invalidate();
}

void TRzToolButton::SetWidth(Integer Value) {
  // While a form loads, its stored size is applied without ending the following; a width set later
  // by the program does end it.
  if (!ComponentState().Contains(csLoading)) FUseToolbarButtonSize = false;
  TControl::SetWidth(Value);
}

void TRzToolButton::SetHeight(Integer Value) {
  if (!ComponentState().Contains(csLoading)) FUseToolbarButtonSize = false;
  TControl::SetHeight(Value);
}

void TRzToolButton::SetUseToolbarButtonLayout(bool Value) {
  // Switching the flag on takes over the toolbar's value at once through the button's own message
  // handler. Switching it off changes nothing else, since the handler stops at the flag. While a
  // form is read the message is left out, as Loaded() sends them all at the end.
  FUseToolbarButtonLayout = Value;
  if (!ComponentState().Contains(csReading)) Perform(CM_RZTOOLBARLAYOUT);
}
void TRzToolButton::SetUseToolbarButtonSize(bool Value) {
  FUseToolbarButtonSize = Value;
  if (!ComponentState().Contains(csReading)) Perform(CM_RZTOOLBARBUTTONSIZE);
}
void TRzToolButton::SetUseToolbarShowCaption(bool Value) {
  FUseToolbarShowCaption = Value;
  if (!ComponentState().Contains(csReading)) Perform(CM_RZTOOLBARSHOWCAPTION);
}
void TRzToolButton::SetUseToolbarVisualStyle(bool Value) {
  FUseToolbarVisualStyle = Value;
  if (!ComponentState().Contains(csReading)) Perform(CM_RZTOOLBARVISUALSTYLE);
}

// A 25-pixel button becomes 39 wide as tsDropDown and 25 again when it goes back.
void TRzToolButton::SetToolStyle(TRzToolStyle Value) {
  if (!StoreChanged(FToolStyle, Value)) return;
  // A drop-down button belongs to no group; SetGroupIndex() keeps to the same rule by storing 0
  // for this style.
  FGroupIndex = 0;
  // The arrow part comes and goes with the style; the toolbar's size stays followed.
  if (!ComponentState().Contains(csLoading))
    TControl::SetWidth(Width() + (Value == tsDropDown ? kArrowWidth : -kArrowWidth));
  Invalidate();
}

void TRzToolButton::SetDropDownMenu(TPopupMenu* Value) {
  FDropDownMenu = Value;
  // The button does not own the menu. This makes Notification() run when the menu is freed, so
  // that the pointer can be cleared.
  if (Value != nullptr) Value->FreeNotification(this);
  Invalidate();
}

void TRzToolButton::SetImages(TCustomImageList* Value) {
  RelinkImageList(FImages, Value, FImagesChangeLink.get(), this);
  GrowToImages();
  Invalidate();
}

void TRzToolButton::SetDisabledImages(TCustomImageList* Value) {
  RelinkImageList(FDisabledImages, Value, FDisabledImagesChangeLink.get(), this);
  Invalidate();
}

// The button only grows and does not shrink to smaller images: 25 by 25 with images of 32 by 16
// gives 32 by 25. The call to TControl leaves the following of the toolbar's size in force.
void TRzToolButton::GrowToImages() {
  if (FImages == nullptr) return;
  TControl::SetBounds(Left(), Top(), std::max(Width(), FImages->Width()), std::max(Height(), FImages->Height()));
}

void TRzToolButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A list is past its own destructor here and has already let go of the link.
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FDisabledImages) FDisabledImages = nullptr;
  if (AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

// Down goes into the form unless the action supplies it. The link counts only while button and
// action agree, so a button with a value of its own still stores it.
bool TRzToolButton::IsDownStored() const { return ActionLink() == nullptr || !ActionLink()->IsCheckedLinked(); }

bool TRzToolButton::IsImageIndexStored() const {
  return ActionLink() == nullptr || !ActionLink()->IsImageIndexLinked();
}

// Left out of the form only when both measures equal the toolbar's. A drop-down button of 39
// pixels on a toolbar with 25-pixel buttons is therefore stored, even though its size follows the
// toolbar.
bool TRzToolButton::IsSizeStored() const {
  IRzToolbar* toolbar = Toolbar();
  return !(FUseToolbarButtonSize && toolbar != nullptr && Width() == toolbar->ButtonWidth() &&
           Height() == toolbar->ButtonHeight());
}

// ---- the toolbar -----------------------------------------------------------------------------

IRzToolbar* TRzToolButton::Toolbar() const { return dynamic_cast<IRzToolbar*>(Parent()); }

// The button's own list wins over the toolbar's. The result is null when neither exists, so
// callers must allow for a button without images.
TCustomImageList* TRzToolButton::ImageList() const {
  if (FImages != nullptr) return FImages;
  IRzToolbar* toolbar = Toolbar();
  return toolbar != nullptr ? toolbar->ToolbarImages() : nullptr;
}

TCustomImageList* TRzToolButton::DisabledImageList() const {
  if (FDisabledImages != nullptr) return FDisabledImages;
  IRzToolbar* toolbar = Toolbar();
  return toolbar != nullptr ? toolbar->ToolbarDisabledImages() : nullptr;
}

void TRzToolButton::SyncWithToolbar() {
  if (Parent() == nullptr) return;
  // The order matters: the size is worked out from the caption setting and the layout, so those
  // two must be up to date before CM_RZTOOLBARBUTTONSIZE.
  Perform(CM_RZTOOLBARSHOWCAPTION);
  Perform(CM_RZTOOLBARLAYOUT);
  Perform(CM_RZTOOLBARBUTTONSIZE);
  Perform(CM_RZTOOLBARVISUALSTYLE);
}

void TRzToolButton::ToolbarMessage(TMessage& Message) {
  IRzToolbar* toolbar = Toolbar();
  // On a parent that is no toolbar the messages have no effect and the button keeps its own
  // values.
  if (toolbar == nullptr) return;
  switch (Message.Msg) {
    case CM_RZTOOLBARSHOWCAPTION:
      if (!FUseToolbarShowCaption) return;
      SetShowCaption(toolbar->ShowButtonCaptions());
      // SetShowCaption() has just cleared the flag, as it does for a value set by hand. Without
      // this line the button would follow the toolbar only once. The other cases restore their
      // flags for the same reason.
      FUseToolbarShowCaption = true;
      return;
    case CM_RZTOOLBARLAYOUT:
      if (!FUseToolbarButtonLayout) return;
      SetLayout(toolbar->ButtonLayout());
      FUseToolbarButtonLayout = true;
      return;
    case CM_RZTOOLBARVISUALSTYLE:
      if (!FUseToolbarVisualStyle) return;
      SetVisualStyle(toolbar->ToolbarVisualStyle());
      SetGradientColorStyle(toolbar->ToolbarGradientColorStyle());
      FUseToolbarVisualStyle = true;
      return;
    case CM_RZTOOLBARBUTTONSIZE: {
      if (!FUseToolbarButtonSize) return;
      Integer width = toolbar->ButtonWidth();
      // With a toolbar width of 25, an image 16 wide and a caption of 40, a layout with the image
      // at the side needs 16 + 40 + 12 = 68 pixels, and one with the image above or below needs 40
      // + 8 = 48. The toolbar's width is the minimum, and a drop-down button adds 14 for the
      // arrow.
      if (FShowCaption) {
        // The canvas must hold the button's font before the text is measured. The accelerator
        // marks are taken out because they are not drawn as characters.
        Canvas()->Font()->Assign(Font());
        const Integer caption = Canvas()->TextWidth(StripAccelerators(Caption()));
        TSize image;
        GetImageSize(image);
        width = std::max(width, FLayout == blGlyphLeft || FLayout == blGlyphRight ? image.cx + caption + 12 : caption + 8);
      }
      if (FToolStyle == tsDropDown) width += kArrowWidth;
      SetWidth(width);
      SetHeight(toolbar->ButtonHeight());
      FUseToolbarButtonSize = true;
      return;
    }
    default:
      return;
  }
}

void TRzToolButton::SetParent(TWinControl* AParent) {
  TGraphicControl::SetParent(AParent);
  // During loading the parent may be set before the button's properties have been read, so the
  // toolbar's values wait for Loaded().
  if (!ComponentState().Contains(csLoading)) SyncWithToolbar();
}

void TRzToolButton::Loaded() {
  TGraphicControl::Loaded();
  SyncWithToolbar();
}

// ---- groups ----------------------------------------------------------------------------------

void TRzToolButton::SetDown(bool Value) {
  // Only a button in a group can stay down.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  if (FDown && !FAllowAllUp) return;  // the down button of an exclusive group stays down
  FDown = Value;
  if (Value) {
    // When a mouse press leads here the state is tbsDown, and MouseUp() does the repainting after
    // this call.
    if (FState == tbsUp) Invalidate();
    FState = tbsExclusive;
    // Sent after FDown is set, because the other buttons ask the sender whether it is down before
    // they let go.
    NotifyGroup();
  } else {
    FState = tbsUp;
    Repaint();
  }
}

// Joining a group announces the button to it: if this one is down, a button of the group that was
// down is released, and the others take over its AllowAllUp.
void TRzToolButton::SetGroupIndex(Integer Value) {
  FGroupIndex = FToolStyle == tsDropDown ? 0 : Value;
  NotifyGroup();
}

// AllowAllUp belongs to the whole group, so a change on one button is passed on to the rest.
void TRzToolButton::SetAllowAllUp(bool Value) {
  FAllowAllUp = Value;
  NotifyGroup();
}

void TRzToolButton::NotifyGroup() {
  if (FGroupIndex == 0 || Parent() == nullptr) return;
  // The message carries the group in WParam and the sender in LParam. The broadcast also reaches
  // the sender itself, which ButtonPressed() filters out.
  TMessage message{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
  Parent()->Broadcast(message);
}

void TRzToolButton::ButtonPressed(TMessage& Message) {
  auto* sender = dynamic_cast<TRzToolButton*>(reinterpret_cast<TControl*>(Message.LParam));
  // Messages from other kinds of control, from the button itself and from other groups are
  // ignored.
  if (sender == nullptr || sender == this || static_cast<Integer>(Message.WParam) != FGroupIndex) return;
  if (sender->Down() && FDown) {
    // The fields are set directly, since SetDown(false) would refuse to release the button while
    // AllowAllUp is off.
    FDown = false;
    FState = tbsUp;
    Invalidate();
  }
  // The setter would broadcast again, and the buttons of the group would keep answering one
  // another.
  FAllowAllUp = sender->AllowAllUp();
}

// ---- the press -------------------------------------------------------------------------------

bool TRzToolButton::IsSplit() { return FToolStyle == tsDropDown && (OnClick.Assigned() || Action() != nullptr); }

// In a button 39 wide the arrow part covers x from 25 on; with right-to-left alignment it lies at
// the left, below 14.
bool TRzToolButton::InArrowPart(Integer X) {
  return FToolStyle == tsDropDown && (UseRightToLeftAlignment() ? X < kArrowWidth : X >= Width() - kArrowWidth);
}

void TRzToolButton::PressAsButton(TMouseButton Button) {
  if (Button != mbLeft || !Enabled()) return;
  // A button that is already down in its group also shows the press, as its state is tbsExclusive
  // at that point.
  if (!FDown || FState == tbsExclusive) {
    FState = tbsDown;
    Invalidate();
  }
  // Marks a press that began on this button. MouseMove() and MouseUp() act on the press only while
  // it is set, so other mouse buttons and a disabled button start nothing.
  FDragging = true;
}

void TRzToolButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (FToolStyle == tsButton) {
    PressAsButton(Button);
    return;
  }
  // The menu opens for a left press without Shift, Ctrl or Alt: on the arrow, or anywhere on a
  // button that has no click of its own.
  const bool plain = (Shift * TShiftState{ssShift, ssCtrl, ssAlt}).Empty();
  // FDropTime is 0 when there is no closing to compare with. The difference of the unsigned
  // counters stays right when the tick count wraps round: from 4294967290 to 10 it gives 16.
  const bool pressClosedMenu = FDropTime != 0 && GetTickCount() - FDropTime < kMenuClosingPress;
  if (FDropDownMenu != nullptr && Button == mbLeft && plain && Enabled() && (InArrowPart(X) || !IsSplit())) {
    if (pressClosedMenu) {
      // The user pressed the button again to close its menu, so the menu is not opened a second
      // time. Clearing FDropTime lets the next press open it.
      FTreatAsNormal = true;
      FDropTime = 0;
      SetMouseCapture(false);
    } else {
      // Painted before DoDropDown(), so that the button shows its open state while the menu is up.
      FState = tbsDropDown;
      Repaint();
      DoDropDown();
      FTreatAsNormal = false;
      // Taken after the menu has closed, as the start of the short span in which a press counts as
      // the one that closed it.
      FDropTime = GetTickCount();
    }
    // The press ends here. This path does not set FDragging, so MouseUp() raises no click and goes
    // on to EndDropDownPress(), which puts the button back up.
    MouseUp(Button, Shift, X, Y);
    return;
  }
  // The press that closed the menu is not a press of its own; a later one is.
  if (!FTreatAsNormal) {
    FTreatAsNormal = true;
    if (pressClosedMenu) return;
  }
  PressAsButton(Button);
}

void TRzToolButton::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (FDragging) {
    // During a press the button follows the pointer: it looks pressed inside and up outside, which
    // shows that a release there has no effect. A button that is down in its group keeps its look.
    const TRzToolButtonState state =
        FDown ? tbsExclusive : (X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight() ? tbsDown : tbsUp);
    if (StoreChanged(FState, state)) Invalidate();
  } else if (!FMouseOverButton) {
    // Catches a pointer that is over the button although no enter message has set the hot state.
    RecheckMouseOver();
  }
}

void TRzToolButton::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
  if (FDragging) {
    // Cleared before Click(), so that mouse messages handled during the click handler do not take
    // the press as still going on.
    FDragging = false;
    bool clicked = false;
    if (FGroupIndex == 0) {
      FState = tbsUp;
      FMouseOverButton = false;
      clicked = inside;
      // Drawn at once, so the button is already up while a long click handler runs.
      if (inside) Repaint();
    } else if (inside) {
      const bool was = FDown;
      SetDown(!FDown);
      // In a group only a real change counts as a click. Pressing the down button of a group
      // without AllowAllUp leaves FDown true, so no click follows.
      clicked = FDown != was;
      if (FDown) {
        // The press had set tbsDown; this restores the look of a down button even when SetDown()
        // returned without a change.
        FState = tbsExclusive;
        Repaint();
      }
    } else {
      if (FDown) FState = tbsExclusive;
      Repaint();
    }
    if (clicked) Click();
    // Asked after the click, because the handler may have moved, hidden or disabled the button.
    RecheckMouseOver();
  }
  if (FToolStyle == tsDropDown) EndDropDownPress(X, Y);
}

void TRzToolButton::EndDropDownPress(Integer X, Integer Y) {
  // A release outside the button ends the special treatment after a menu, so the next press is an
  // ordinary one.
  if (X < 0 || X >= ClientWidth() || Y < 0 || Y >= ClientHeight()) FTreatAsNormal = true;
  FState = tbsUp;
  Repaint();
  RecheckMouseOver();
}

void TRzToolButton::Click() {
  // After its menu was opened by a press, a drop-down button raises no click until FTreatAsNormal
  // is set again. Clicks from the keyboard pass through here too.
  if (FToolStyle == tsButton || FTreatAsNormal) TGraphicControl::Click();
}

void TRzToolButton::RecheckMouseOver() {
  if (!Enabled()) return;
  TPoint cursor;
  GetCursorPos(&cursor);
  // The cursor's present position is used, not that of a message, and the button counts as hot
  // only if it is the control found there. Another control lying over it therefore takes the hot
  // state away.
  SetMouseOver(FindDragTarget(cursor, false) == this);
}

void TRzToolButton::SetMouseOver(bool Value) {
  // An open menu keeps its button hot.
  if (!Value && FInDoDropDown) return;
  if (!StoreChanged(FMouseOverButton, Value)) return;
  Invalidate();
}

// ---- the drop-down menu ----------------------------------------------------------------------

void TRzToolButton::DropDown() {
  // The handler gets the menu before it opens and may still change its items.
  if (OnDropDown) OnDropDown(FDropDownMenu);
}

void TRzToolButton::DoDropDown() {
  if (FDropDownMenu == nullptr) return;
  // Keeps SetMouseOver() from taking the hot look away while the menu is open. It has to be reset
  // on both ways out, or the button would stay hot.
  FInDoDropDown = true;
  try {
    // Runs before the width is measured below, so items added by the handler are counted.
    DropDown();
    const bool rtl = UseRightToLeftAlignment();
    Integer x = 0;
    // The menu hangs from the button's lower edge: at its left, right or middle, with left and
    // right swapped for right-to-left alignment.
    switch (FDropDownMenu->Alignment()) {
      case paLeft: x = rtl ? Width() : 0; break;
      case paRight: x = rtl ? 0 : Width(); break;
      case paCenter: x = Width() / 2; break;
    }
    TPoint anchor = ClientToScreen(TPoint(x, Height()));
    // The menu's width: its widest caption in the menu font, plus room for checks and arrows.
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Screen->MenuFont());
    Integer widest = 0;
    for (Integer i = 0; i < FDropDownMenu->Items()->Count(); ++i)
      widest = std::max(widest, canvas->TextWidth(StripAccelerators(FDropDownMenu->Items()->Items(i)->Caption())));
    const Integer menuWidth = widest + 56;
    TMonitor* monitor = FindMonitorAt(anchor);
    // Keeps the menu inside the monitor's work area, or the screen when no monitor is found. With
    // a menu width of 156 and a right edge of 1920, an anchor at 1850 moves to 1764. A
    // right-aligned menu extends to the left of its anchor, so with a left edge of 0 an anchor at
    // 100 moves to 156. A centred menu keeps its place.
    if (FDropDownMenu->Alignment() == paLeft) {
      const Integer right = monitor != nullptr ? GetMonitorWorkArea(monitor).Right : Screen->Width();
      if (anchor.X + menuWidth > right) anchor.X = right - menuWidth;
    } else if (FDropDownMenu->Alignment() == paRight) {
      const Integer left = monitor != nullptr ? GetMonitorWorkArea(monitor).Left : 0;
      if (anchor.X - menuWidth < left) anchor.X = left + menuWidth;
    }
    // Lets the menu's handlers find out which button opened it.
    FDropDownMenu->SetPopupComponent(this);
    FDropDownMenu->Popup(anchor.X, anchor.Y);
  } catch (...) {
    FInDoDropDown = false;
    throw;
  }
  FInDoDropDown = false;
  if (FGroupIndex > 0 && !FDown) Click();
}

// ---- messages --------------------------------------------------------------------------------

void TRzToolButton::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TGraphicControl::Dispatch(Message);
      // In the form designer the button does not turn hot.
      if (!ComponentState().Contains(csDesigning)) SetMouseOver(Message.Msg == CM_MOUSEENTER);
      return;
    case CM_BUTTONPRESSED:
      ButtonPressed(Message);
      return;
    case CM_DIALOGCHAR:
      // The accelerator works only on an enabled button that can be seen. A button with a click of
      // its own is clicked; a drop-down button without one opens its menu.
      if (IsAccel(LoWord(Message.WParam), Caption()) && Enabled() && Visible() && Parent() != nullptr &&
          Parent()->Showing()) {
        if (FToolStyle == tsButton || IsSplit())
          Click();
        else
          DoDropDown();
        // A result other than 0 reports the key as handled, so that no further control is asked.
        Message.Result = 1;
        return;
      }
      break;
    case CM_TEXTCHANGED:
      TGraphicControl::Dispatch(Message);
      // A new caption may need another width, which the toolbar sizing works out from the text.
      SyncWithToolbar();
      Invalidate();
      return;
    case CM_RZTOOLBARSHOWCAPTION:
    case CM_RZTOOLBARLAYOUT:
    case CM_RZTOOLBARBUTTONSIZE:
    case CM_RZTOOLBARVISUALSTYLE:
      ToolbarMessage(Message);
      return;
    default:
      break;
  }
  TGraphicControl::Dispatch(Message);
}

// ---- actions and older forms -----------------------------------------------------------------

TControlActionLink* TRzToolButton::CreateActionLink() { return new TRzToolButtonActionLink(this); }

void TRzToolButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  TGraphicControl::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  // With CheckDefaults the action fills in only what the button still has at its default: not
  // down, or an image index of -1. Without it the action's values replace the button's.
  if (!CheckDefaults || !FDown) SetDown(action->Checked());
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
}

void TRzToolButton::AssignTo(TPersistent* Dest) {
  // The other direction of ActionChange(): the button's values are copied into an action.
  if (auto* action = dynamic_cast<TCustomAction*>(Dest)) {
    action->SetChecked(FDown);
    action->SetImageIndex(FImageIndex);
    return;
  }
  TGraphicControl::AssignTo(Dest);
}

bool TRzToolButtonActionLink::IsCheckedLinked() {
  // The link holds only while both sides have the same value. A button that was set differently
  // has left the link and is not stored or updated through it.
  return TControlActionLink::IsCheckedLinked() && FButton->Down() == CustomAction()->Checked();
}

bool TRzToolButtonActionLink::IsImageIndexLinked() {
  return TControlActionLink::IsImageIndexLinked() && FButton->ImageIndex() == CustomAction()->ImageIndex();
}

void TRzToolButtonActionLink::SetChecked(bool Value) {
  // The test compares with the value the action holds at this moment, so a button with its own
  // setting is left as it is.
  if (IsCheckedLinked()) FButton->SetDown(Value);
}

void TRzToolButtonActionLink::SetImageIndex(Integer Value) {
  if (IsImageIndexLinked()) FButton->SetImageIndex(Value);
}

namespace {

// A colour stored by name or by number.
TColor ReadColorValue(TReader* Reader) {
  // A colour such as clRed is stored as an identifier, and one without a name as a number. An
  // unknown name is reported through the reader.
  if (Reader->NextValue() != vaIdent) return static_cast<TColor>(Reader->ReadInteger());
  const String name = Reader->ReadIdent();
  Int64 colour = 0;
  if (!IdentToColor(name, colour)) Reader->Error(u"Invalid property value " + name);
  return static_cast<TColor>(colour);
}

}  // namespace

void TRzToolButton::DefineProperties(TFiler* Filer) {
  TGraphicControl::DefineProperties(Filer);
  // What older forms stored under names the button no longer publishes.
  Filer->DefineProperty(u"GradientColorDefault", TRzOldPropReader::ReadOldBooleanProp, nullptr, false);
  // These entries have no writer and are marked as having no data, so they are read from older
  // forms and not written again.
  Filer->DefineProperty(u"ThemeAware", TRzOldPropReader::ReadOldBooleanProp, nullptr, false);
  // The older gradient colours live on as the selection colours, and the older frame colour as the
  // selection frame.
  Filer->DefineProperty(
      u"GradientColorStart", [this](TReader* Reader) { SetSelectionColorStart(ReadColorValue(Reader)); }, nullptr,
      false);
  Filer->DefineProperty(
      u"GradientColorStop", [this](TReader* Reader) { SetSelectionColorStop(ReadColorValue(Reader)); }, nullptr,
      false);
  Filer->DefineProperty(
      u"FrameColor", [this](TReader* Reader) { SetSelectionFrameColor(ReadColorValue(Reader)); }, nullptr, false);
  Filer->DefineProperty(
      u"UseGradients",
      [this](TReader* Reader) {
        // SetVisualStyle() also stops the following of the toolbar's style, so the gradient look
        // of the older form survives the synchronizing in Loaded(). A stored False changes
        // nothing.
        if (Reader->ReadBoolean()) SetVisualStyle(vsGradient);
      },
      nullptr, false);
}

}  // namespace Rz
