/*
 * Keeps a one-line edit's frame, colours and text hint in step with its state, and runs a drop
 * button that lies outside the client area. Messages carry the button: WM_NCCALCSIZE cuts its
 * strip from the client area, WM_NCHITTEST notes whether the mouse is on it, WM_NCPAINT draws it
 * and a left click runs the drop-down. FDropButtonVisible holds what the program asked for,
 * FShowDropButton what is in effect. Presses pass through SetButtonDown, which repaints at once.
 */
#include "widgets/RzEdit.h"

#include "platform/classes/MessageLoop.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzDropButton.h"
#include "widgets/RzUtils.h"

namespace Rz {

const TClassInfo& TRzCustomEdit::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzCustomEdit, TCustomMaskEdit>(u"TRzCustomEdit").Build();
  return info;
}

const TClassInfo& TRzEdit::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TRzEdit, TRzCustomEdit> b(u"TRzEdit");
    b.Property(u"Alignment", &TRzEdit::Alignment, &TRzEdit::SetAlignment).Default(taLeftJustify);
    b.Property(u"AutoSelect", &TRzEdit::AutoSelect, &TRzEdit::SetAutoSelect).Default(true);
    b.Property(u"AutoSize", &TRzEdit::AutoSize, &TRzEdit::SetAutoSize).Default(true);
    b.Property(u"CharCase", &TRzEdit::CharCase, &TRzEdit::SetCharCase).Default(ecNormal);
    b.Property(u"HideSelection", &TRzEdit::HideSelection, &TRzEdit::SetHideSelection).Default(true);
    b.Property(u"MaxLength", &TRzEdit::MaxLength, &TRzEdit::SetMaxLength).Default(0);
    b.Property(u"PasswordChar", &TRzEdit::PasswordChar, &TRzEdit::SetPasswordChar).Default(Char(0));
    b.Property(u"ReadOnly", &TRzEdit::ReadOnly, &TRzEdit::SetReadOnly).Default(false);
    b.Property(u"TabOnEnter", &TRzEdit::TabOnEnter, &TRzEdit::SetTabOnEnter).Default(false);
    b.Property(u"Text", &TCustomMaskEdit::Text, &TCustomMaskEdit::SetText);
    b.Property(u"TextHint", &TRzEdit::TextHint, &TRzEdit::SetTextHint);
    b.Property(u"TextHintVisibleOnFocus", &TRzEdit::TextHintVisibleOnFocus, &TRzEdit::SetTextHintVisibleOnFocus)
        .Default(false);
    b.Property(u"OnChange", &TRzEdit::OnChange);
    PublishFrameProperties(b, fpuReadOnlyColors);
    return b.Build();
  }();
  return info;
}

TRzCustomEdit::TRzCustomEdit(TComponent* AOwner) : TRzFramedControl(AOwner) {
  TControlStyle style = ControlStyle();
  style.Exclude(csSetCaption);
  style.Include(csCaptureMouse);
  SetControlStyle(style);
  // The qualified call goes past this class's override, whose repaint has no use before there is a
  // window.
  TRzFramedControl::SetFlatButtons(false);
}

void TRzCustomEdit::SetReadOnly(bool Value) {
  if (Value == ReadOnly()) return;
  TCustomMaskEdit::SetReadOnly(Value);
  ReadOnlyChanged();
}

void TRzCustomEdit::ReadOnlyChanged() {
  // Neither branch touches FDropButtonVisible, so the program's wish outlives a read-only spell: a
  // wanted button goes when ReadOnly turns on and comes back when it turns off.
  if (ReadOnly())
    HideDropButton();
  else
    ShowDropButtonAgain();
  UpdateColors();
  RepaintNonClient();
}

void TRzCustomEdit::SetTextHintVisibleOnFocus(bool Value) {
  FTextHintVisibleOnFocus = Value;
  if (!ComponentState().Contains(csLoading)) DoSetTextHint(TextHint());
}

// The edit shows its cue banner whatever the theme (the platform's edit draws it itself).
void TRzCustomEdit::DoSetTextHint(const String& Value) {
  Perform(EM_SETCUEBANNER, FTextHintVisibleOnFocus ? 1 : 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TRzCustomEdit::UpdateFrame(bool ViaMouse, bool Entering) {
  (ViaMouse ? FOverControl : FInControl) = Entering;
  if (FShowDropButton) {
    // The button looks hot too, unless it is held down.
    if ((FlatButtons() || FrameHotTrack() || StyleServicesEnabled()) && !FButtonDown) RepaintFrame();
  } else if (FrameHotTrack()) {
    RepaintFrame();
  }
  UpdateColors();
}

void TRzCustomEdit::SetFlatButtons(bool Value) {
  if (Value == FlatButtons()) return;
  TRzFramedControl::SetFlatButtons(Value);
  RepaintNonClient();
}

void TRzCustomEdit::RepaintNonClient() {
  // RDW_FRAME brings the border and button into the repaint, and RDW_UPDATENOW paints before
  // returning. RunDropDown needs that: the button must look pressed before DropDown starts.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

// ---- keys and validation --------------------------------------------------------------------

void TRzCustomEdit::KeyDown(Word& Key, TShiftState Shift) {
  TRzFramedControl::KeyDown(Key, Shift);
  if (!FShowDropButton) return;
  // The inherited handling ran first, so a key it has set to 0 matches neither test.
  const bool altDown = Key == VK_DOWN && Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssShift);
  // Alt is ruled out so that Alt+F4 keeps its usual meaning of closing the window.
  const bool f4 = Key == VK_F4 && !Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssShift);
  if (altDown || f4) {
    RunDropDown();
    Key = 0;
  }
}

void TRzCustomEdit::KeyPress(Char& Key) {
  if (FTabOnEnter && Key == u'\r') {
    // The Tab goes round the key pipeline like a typed one, so the form moves the focus on.
    Key = 0;
    PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    return;
  }
  TRzFramedControl::KeyPress(Key);
}

void TRzCustomEdit::ValidateError() {
  if (OnValidateError) {
    String message;
    OnValidateError(this, message);
    if (!message.empty()) throw EDBEditError(message);
  }
  TRzFramedControl::ValidateError();
}

// ---- the drop button ------------------------------------------------------------------------

void TRzCustomEdit::SetDropButtonVisible(bool Value) {
  if (Value == FDropButtonVisible) return;
  FDropButtonVisible = Value;
  // Asking for the button on a read-only edit only records the wish; ReadOnlyChanged shows it
  // later.
  SetShowDropButton(Value && !ReadOnly());
}

void TRzCustomEdit::HideDropButton() {
  if (FDropButtonVisible) SetShowDropButton(false);
}

void TRzCustomEdit::ShowDropButtonAgain() {
  if (FDropButtonVisible) SetShowDropButton(true);
}

void TRzCustomEdit::SetShowDropButton(bool Value) {
  if (Value == FShowDropButton) return;
  FShowDropButton = Value;
  // An old hit would otherwise still count as being over the button when the strip returns.
  if (!Value) FMouseOverButton = false;
  FrameChanged();
}

void TRzCustomEdit::SetButtonDown(bool Value) {
  if (Value == FButtonDown) return;
  FButtonDown = Value;
  RepaintNonClient();
}

void TRzCustomEdit::DropDown() { OnDropDown(this); }

void TRzCustomEdit::CloseUp() { OnCloseUp(this); }

void TRzCustomEdit::RunDropDown() {
  if (!FShowDropButton) return;
  // A drop-down may handle messages while it is open, and the mouse button coming up then reaches
  // ReleaseButton. This flag makes ReleaseButton leave the button pressed until CloseUp has run.
  // It is cleared on an exception too, so that a later release can lift the button.
  FDroppedDown = true;
  try {
    SetCapture(Handle());
    SetButtonDown(true);
    DropDown();
    CloseUp();
    SetButtonDown(false);
  } catch (...) {
    FDroppedDown = false;
    throw;
  }
  FDroppedDown = false;
}

void TRzCustomEdit::ReleaseButton() {
  if (!FDroppedDown) SetButtonDown(false);
  // The capture goes even while a drop-down is open, but only if this window holds it, so another
  // window's capture is left alone.
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
}

Integer TRzCustomEdit::DropButtonWidth() {
  return GetSystemMetrics(SM_CXVSCROLL) - (StyleServicesEnabled() ? 1 : 0);
}

// The strip beside the client area, inside the border; the themed button takes one pixel less.
TRect TRzCustomEdit::DropButtonRect() {
  if (!FShowDropButton || !HandleAllocated()) return TRect();
  const TPoint client = ClientOriginInWindow(this);
  const Integer width = DropButtonWidth();
  // The client area has already given up the strip. With a border of 2, a client width of 100 and
  // a button width of 17, the strip runs from 102 to 119; under right-to-left alignment the client
  // area starts at 19 and the strip runs from 2 to 19.
  const Integer left = UseRightToLeftAlignment() ? client.X - width : client.X + ClientWidth();
  return TRect(left, client.Y, left + width, client.Y + ClientHeight());
}

void TRzCustomEdit::DrawDropButton(TCanvas* Canvas, const TRect& Rect) {
  const bool hot = FInControl || FOverControl;
  if (StyleServicesEnabled()) {
    if (FlatButtons() && !hot) {
      DrawFlatDropButtonAtRest(Canvas, Rect, UsingSystemStyle() ? Color() : ActiveStyleColor(scEdit), 1, Enabled());
      return;
    }
    // The first match wins: a disabled button never looks pressed, and a pressed one does not look
    // hot.
    const TThemedComboBox state = !Enabled()    ? tcDropDownButtonDisabled
                                  : FButtonDown ? tcDropDownButtonPressed
                                  : hot         ? tcDropDownButtonHot
                                                : tcDropDownButtonNormal;
    TRect r = Rect;
    if (!UsingSystemStyle()) --r.Left;
    if (RunningAtLeast(7)) {
      --r.Top;
      ++r.Bottom;
      ++r.Right;
    }
    StyleServices()->DrawElement(Canvas->Handle(), StyleServices()->GetElementDetails(state), r);
  } else if (!FlatButtons()) {
    UINT state = DFCS_SCROLLCOMBOBOX;
    if (FButtonDown) state |= DFCS_PUSHED | DFCS_FLAT;
    if (!Enabled()) state |= DFCS_INACTIVE;
    TRect r = Rect;
    DrawFrameControl(Canvas->Handle(), &r, DFC_SCROLL, state);
  } else if (!hot) {
    DrawFlatDropButtonAtRest(Canvas, Rect, Color(), 0, Enabled());
  } else {
    DrawFlatDropButtonHot(Canvas, Rect, FlatButtonColor(), FButtonDown, Enabled());
  }
}

void TRzCustomEdit::PaintDropButton(HDC DC) {
  if (DC == nullptr) return;
  const TRect button = DropButtonRect();
  // Clipped inside the border: the themed button reaches one pixel further.
  const Integer saved = SaveDC(DC);
  IntersectClipRect(DC, button.Left, button.Top, button.Right, button.Bottom);
  TCanvas canvas;
  try {
    BindCanvasToDC(&canvas, DC);
    DrawDropButton(&canvas, button);
  } catch (...) {
    RestoreDC(DC, saved);
    throw;
  }
  RestoreDC(DC, saved);
}

// ---- messages -------------------------------------------------------------------------------

void TRzCustomEdit::Dispatch(TMessage& Message) {
  const bool overButton = FShowDropButton && FMouseOverButton;
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      // The cast serves both forms of the message, since rgrc[0] is the first member and a plain
      // rectangle sits at the same address. The strip comes off before the inherited handling
      // takes the border: a window 121 wide with a 17-pixel button is cut to 104, and a border of
      // 2 then leaves the client area from 2 to 102.
      if (FShowDropButton && Message.LParam != 0) {
        TRect& client = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam)->rgrc[0];
        if (UseRightToLeftAlignment()) client.Left += DropButtonWidth();
        else client.Right -= DropButtonWidth();
      }
      break;
    case CM_BIDIMODECHANGED:
      // The button's strip changes sides.
      TRzFramedControl::Dispatch(Message);
      if (FShowDropButton) FrameChanged();
      return;
    case WM_NCHITTEST: {
      TRzFramedControl::Dispatch(Message);
      FMouseOverButton = false;
      if (!FShowDropButton) return;
      TRect window;
      GetWindowRect(Handle(), &window);
      // The message carries screen coordinates; DropButtonRect is relative to the window's corner.
      const TPoint p(GetXLParam(Message.LParam) - window.Left, GetYLParam(Message.LParam) - window.Top);
      if (PtInRect(DropButtonRect(), p)) {
        FMouseOverButton = true;
        // The strip is non-client, so its clicks would arrive as WM_NCLBUTTONDOWN; HTCLIENT turns
        // them into the WM_LBUTTONDOWN handled below.
        Message.Result = HTCLIENT;
      }
      return;
    }
    case WM_NCPAINT:
      TRzFramedControl::Dispatch(Message);
      if (FShowDropButton) {
        PaintDropButton(reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 0;
      }
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press on the button is not passed on, so it does not move the caret or start a
      // selection. A double click counts as another press.
      if (overButton) {
        if (!Focused() && CanFocus()) SetFocus();
        RunDropDown();
        Message.Result = 0;
        return;
      }
      TRzFramedControl::Dispatch(Message);
      // An edit that did not take the focus from the click gives the capture back.
      if (Message.Msg == WM_LBUTTONDOWN && !Focused()) ReleaseButton();
      return;
    case WM_RBUTTONDOWN:
      if (overButton) return;
      break;
    case WM_SETCURSOR:
      // The button shows the arrow, not the text cursor.
      if (overButton) Message.LParam = MakeLParam(HTNOWHERE, HiWord(Message.LParam));
      break;
    case WM_LBUTTONUP:
    case WM_KILLFOCUS:
      TRzFramedControl::Dispatch(Message);
      ReleaseButton();
      return;
    case CM_ENABLEDCHANGED:
      TRzFramedControl::Dispatch(Message);
      RepaintNonClient();
      return;
    default:
      break;
  }
  TRzFramedControl::Dispatch(Message);
}

}  // namespace Rz
