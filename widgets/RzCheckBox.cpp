// The check box: its state cycle, keys and accelerator, its glyph in each look, and the action
// link that keeps Checked with the action's.

#include "widgets/RzCheckBox.h"

#include "platform/graphics/Gdi.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"

namespace Rz {

// Mouse, Space and accelerator all end in ToggleAndClick, which picks the next state and hands it
// to SetState; that stores it, repaints and clicks. InitState takes the same path with
// FClicksDisabled set, so code and actions can change the state without a click. DrawStateGlyph
// turns the state and the pressed, hover and enabled flags into a picture, by image index, theme
// element or drawing flags. The action link follows its action only while both agree on Checked.
const TClassInfo& TRzCustomCheckBox::StaticClassInfo() {
  // The initializer runs once, on the first call, so the enum's names are registered a single
  // time.
  static const TClassInfo info = [] {
    RegisterEnum<TCheckBoxState>({u"cbUnchecked", u"cbChecked", u"cbGrayed"});
    using C = TRzCustomCheckBox;
    return TClassBuilder<C, TRzCustomGlyphButton>(u"TRzCustomCheckBox")
        .Property(u"AllowGrayed", &C::AllowGrayed, &C::SetAllowGrayed)
        .Default(false)
        .Property(u"Checked", &C::CheckedValue, &C::SetCheckedValue)
        .Default(false)
        .Stored(&C::IsCheckedStored)
        .Property(u"State", &C::State, &C::SetState)
        .Redeclare(u"AlignmentVertical")
        .Default(avTop)
        .Build();
  }();
  return info;
}

const TClassInfo& TRzCheckBox::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCheckBox, TRzCustomCheckBox>(u"TRzCheckBox").Build();
  return info;
}

TRzCustomCheckBox::TRzCustomCheckBox(TComponent* AOwner) : TRzCustomGlyphButton(AOwner) {
  // The property table above declares the same default for AlignmentVertical; change both
  // together.
  FAlignmentVertical = avTop;
  // Three states, each in a normal, pressed and disabled picture, matching indexes 0 to 8 in
  // DrawStateGlyph.
  FNumGlyphs = 9;
}

// ---- the state -------------------------------------------------------------------------------

void TRzCustomCheckBox::SetState(TCheckBoxState Value) {
  // Setting the present state again neither repaints nor clicks.
  if (FState == Value) return;
  // The new state is stored before Click runs, so a handler reads the new value.
  FState = Value;
  UpdateDisplay();
  if (!FClicksDisabled) Click();
}

// The box still repaints; only the click is held back. The flag is cleared on an exception too, or
// later changes by the user would stay silent.
void TRzCustomCheckBox::InitState(TCheckBoxState Value) {
  FClicksDisabled = true;
  try {
    SetState(Value);
  } catch (...) {
    FClicksDisabled = false;
    throw;
  }
  FClicksDisabled = false;
}

// The result is never cbGrayed, even where AllowGrayed is set.
void TRzCustomCheckBox::SetCheckedQuietly(bool Value) { InitState(Value ? cbChecked : cbUnchecked); }

void TRzCustomCheckBox::ToggleAndClick() {
  // Only the mouse path needs this test; the key and accelerator paths check ReadOnly before they
  // call.
  if (FUsingMouse && ReadOnly()) return;
  switch (FState) {
    // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked. Without it the box
    // alternates between two states, and a grayed state set from code moves on to checked.
    case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

bool TRzCustomCheckBox::IsCheckedStored() const {
  // While the box follows its action, the action supplies the value and nothing is stored; once
  // they differ, the box's own value is.
  return ActionLink() == nullptr || !ActionLink()->IsCheckedLinked();
}

// ---- keys ------------------------------------------------------------------------------------

void TRzCustomCheckBox::KeyDown(Word& Key, TShiftState Shift) {
  if (!ReadOnly()) {
    // Space only arms the box and shows it pressed; the change waits for the release, so Escape
    // can still call it off.
    if (Key == VK_SPACE) {
      FShowDownVersion = true;
      FKeyToggle = true;
      UpdateDisplay();
    } else if (Key == VK_ESCAPE && FKeyToggle) {
      FShowDownVersion = false;
      FKeyToggle = false;
      UpdateDisplay();
    }
  }
  TRzCustomGlyphButton::KeyDown(Key, Shift);
}

void TRzCustomCheckBox::KeyUp(Word& Key, TShiftState Shift) {
  if (Key == VK_SPACE && !ReadOnly()) {
    FShowDownVersion = false;
    // FKeyToggle shows that the press began here. A Space pressed in another control and released
    // in this one changes nothing. It is cleared before the toggle, so a click handler finds the
    // key press finished.
    if (FKeyToggle) {
      FKeyToggle = false;
      ToggleAndClick();
    }
    UpdateDisplay();
  }
  TRzCustomGlyphButton::KeyUp(Key, Shift);
}

void TRzCustomCheckBox::DoExit() {
  // Once the focus is gone the release of Space goes elsewhere, so a pending press is dropped
  // here.
  FShowDownVersion = false;
  FKeyToggle = false;
  TRzCustomGlyphButton::DoExit();
}

void TRzCustomCheckBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case BM_GETCHECK:
      // The ordinals 0, 1 and 2 are the values BM_GETCHECK answers for unchecked, checked and
      // indeterminate.
      Message.Result = FState;
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(LoWord(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // Moving the focus can fail or be redirected by a handler, so the box toggles only if it
        // really has it. The character counts as handled either way, also for a read-only box.
        if (Focused() && !ReadOnly()) ToggleAndClick();
        Message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  TRzCustomGlyphButton::Dispatch(Message);
}

// ---- the glyph -------------------------------------------------------------------------------

TColor TRzCustomCheckBox::GetStyleFontColor(bool Enabled) {
  return ActiveStyleFontColor(Enabled ? sfCheckBoxTextNormal : sfCheckBoxTextDisabled);
}

void TRzCustomCheckBox::UpdateGlyphSize() {
  // Only a custom style without custom glyphs takes its glyph size from the style; otherwise the
  // size stays as it is.
  if (UsingSystemStyle() || UseCustomGlyphs()) return;
  TSize size;
  if (!StyleServices()->GetElementSize(Canvas()->Handle(), StyleServices()->GetElementDetails(tbCheckBoxUncheckedNormal),
                                       esActual, size))
    return;
  // An unchanged size stops here, so AutoSizeBounds runs only when there is something to fit.
  if (size.cx == FGlyphWidth && size.cy == FGlyphHeight) return;
  FGlyphWidth = size.cx;
  FGlyphHeight = size.cy;
  AutoSizeBounds();
}

void TRzCustomCheckBox::DrawStateGlyph(TBitmap* Bitmap) {
  TCanvas* canvas = Bitmap->Canvas();
  const TRect glyph(0, 0, FGlyphWidth, FGlyphHeight);
  const Integer state = FState;
  if (UseCustomGlyphs()) {
    TCustomImageList* list = CustomGlyphImages();
    if (list != nullptr && list->Count() > 0) {
      // Disabled comes before pressed, and pressed before hot: disabled and checked gives 6 + 1 =
      // 7, pressed and grayed 3 + 2 = 5. Hot pictures start at 9 and are used only if the list has
      // more than nine images; otherwise the normal one stands in.
      Integer index = state;
      if (!Enabled())
        index = 6 + state;
      else if (FShowDownVersion)
        index = 3 + state;
      else if (FMouseOverButton && FHotTrack && list->Count() > 9)
        index = 9 + state;
      // The image may leave pixels uncovered; these keep the transparent colour.
      canvas->Brush()->SetColor(TransparentColor());
      canvas->FillRect(glyph);
      list->Draw(canvas, 0, 0, index, true);
    } else {
      // A glyph bitmap has no hot pictures, so hovering shows the normal one.
      ExtractGlyph(!Enabled() ? 6 + state : FShowDownVersion ? 3 + state : state, Bitmap, CustomGlyphs());
    }
    return;
  }
  // Normal, hot, pressed and disabled, for each state in turn.
  const Integer look = !Enabled() ? 3 : FShowDownVersion ? 2 : FMouseOverButton ? 1 : 0;
  if (UseThemes()) {
    // This relies on the order of the theme elements: checked and pressed is 4 + 2 = 6 past the
    // first, grayed and disabled 8 + 3 = 11.
    const TThemedButton element = static_cast<TThemedButton>(tbCheckBoxUncheckedNormal + 4 * state + look);
    StyleServices()->DrawElement(canvas->Handle(), StyleServices()->GetElementDetails(element), glyph);
  } else if (FHotTrack) {
    TColor light, strong;
    GetHotTrackColors(FHotTrackColor, FHotTrackColorType, light, strong);
    const TRzCheckBoxDrawState drawState = !Enabled()          ? cdsDisabled
                                           : FShowDownVersion  ? cdsPressed
                                           : FMouseOverButton  ? cdsHot
                                                               : cdsNormal;
    DrawFlatCheckBox(canvas, glyph, FState, drawState, Focused(), HotTrackStyle(), FrameColor(), FHighlightColor,
                     FillColor(), FocusColor(), DisabledColor(), light, strong, ReadOnly(), ReadOnlyColorOnFocus(),
                     ReadOnlyColor());
  } else {
    Cardinal flags = DFCS_BUTTONCHECK;
    if (FState == cbChecked) flags |= DFCS_CHECKED;
    // The system draws the grayed mark only with both flags set. This look has no hover picture.
    if (FState == cbGrayed) flags |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (FShowDownVersion) flags |= DFCS_PUSHED;
    if (!Enabled()) flags |= DFCS_INACTIVE;
    TRect r = glyph;
    DrawFrameControl(canvas->Handle(), &r, DFC_BUTTON, flags);
  }
}

// ---- actions ---------------------------------------------------------------------------------

TControlActionLink* TRzCustomCheckBox::CreateActionLink() { return new TRzCheckedActionLink(this); }

// With CheckDefaults set, a box that is already checked keeps its state; without it the action's
// value always wins.
void TRzCustomCheckBox::ActionChange(TObject* Sender, bool CheckDefaults) {
  TRzCustomGlyphButton::ActionChange(Sender, CheckDefaults);
  // Taking the action's state is no click: a click would run the action again.
  if (auto* action = dynamic_cast<TCustomAction*>(Sender); action && (!CheckDefaults || !Checked()))
    SetCheckedQuietly(action->Checked());
}

bool TRzCheckedActionLink::IsCheckedLinked() {
  // If the box is checked and its action is not, the link counts as broken, and SetChecked then
  // leaves the box alone.
  return TControlActionLink::IsCheckedLinked() && FBox->Checked() == CustomAction()->Checked();
}

void TRzCheckedActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) FBox->SetCheckedQuietly(Value);
}

}  // namespace Rz
