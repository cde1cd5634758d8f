// The keyboard pipeline of windowed controls: the CN_ step (menu shortcuts, dialog keys and
// accelerators through the parent form), the key events with KeyPreview, focus messages, and the
// entry point that routes input to the focused control in that order.

#include "platform/classes/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"

namespace {

// A key down consumed by the CN_ step makes no character: the character the window system sends
// for that key is dropped. Only that one: text from an input method arrives without key downs and
// must not be lost after a Tab, so the wait ends with the key's release or the next key down.
Word gConsumedKey = 0;

// Whether Ch is what the key types (Ctrl and Alt variants included).
bool IsCharOfKey(Word Key, Char Ch) {
  switch (Key) {
    case VK_TAB: return Ch == u'\t';
    case VK_RETURN: return Ch == u'\r' || Ch == u'\n';
    case VK_ESCAPE: return Ch == 0x1B;
    case VK_BACK: return Ch == 0x08 || Ch == 0x7F;
    case VK_SPACE: return Ch == u' ';
    default: break;
  }
  if (Key >= 'A' && Key <= 'Z')
    return Ch == Key || Ch == Key + (u'a' - u'A') || Ch == static_cast<Char>(Key - u'A' + 1);
  // Other keys (digits, punctuation, the keypad) type one ASCII character that depends on the
  // layout; what an input method commits is not ASCII.
  return Ch < 0x80;
}

// Which special key a control may claim through WM_GETDLGCODE.
LRESULT DialogCodeMask(Word Key) {
  switch (Key) {
    case VK_TAB: return DLGC_WANTTAB;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: return DLGC_WANTARROWS;
    case VK_RETURN: case VK_ESCAPE: case VK_CANCEL: return DLGC_WANTALLKEYS;
    default: return 0;
  }
}

bool IsContextMenuKey(Word Key, LPARAM KeyData) {
  if (Key == VK_APPS) return true;
  return Key == VK_F10 && KeyDataToShiftState(KeyData).Contains(ssShift);
}

// The keys that open a form's menu bar (F10, Alt alone, Alt+letter) once nothing else took them,
// as the window's default handling does.
void MenuBarKey(TWinControl* Target, UINT Msg, WPARAM WParam, LPARAM LParam) {
  const bool candidate = Msg == WM_SYSKEYDOWN || Msg == WM_SYSKEYUP || Msg == WM_SYSCHAR ||
                         (Msg == WM_KEYDOWN && WParam == VK_F10 && !KeyDataToShiftState(LParam).Contains(ssShift));
  if (!candidate) return;
  TCustomForm* form = GetParentForm(Target);
  if (!form || !form->Menu()) return;
  TMessage message{Msg, WParam, LParam, 0};
  form->Menu()->MenuKey(message);
}

// Key messages posted to a control (a Tab posted to move the focus on) take the same way as typed
// ones when the application's loop takes them from the queue.
bool QueuedKeyMessage(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  TWinControl* target = FindControl(GetCapture() ? GetCapture() : Msg.hwnd);
  if (!target) return false;
  DeliverKeyMessage(target, Msg.message, Msg.wParam, Msg.lParam);
  return true;
}

const bool gQueuedKeysRouted = (TApplication::KeyMessageHook = QueuedKeyMessage, true);

}  // namespace

bool DeliverKeyMessage(TWinControl* Target, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (!Target) return false;
  switch (Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      gConsumedKey = 0;
      if (Application) Application->CancelHint();
      if (Target->Perform(CN_BASE + Msg, WParam, LParam) != 0) {
        gConsumedKey = LoWord(WParam);
        return true;
      }
      break;
    case WM_CHAR:
    case WM_SYSCHAR: {
      const Word consumed = gConsumedKey;
      gConsumedKey = 0;
      if (consumed != 0 && IsCharOfKey(consumed, static_cast<Char>(WParam))) return true;
      if (Target->Perform(CN_BASE + Msg, WParam, LParam) != 0) return true;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      gConsumedKey = 0;
      if (Target->Perform(CN_BASE + Msg, WParam, LParam) != 0) return true;
      break;
    default:
      break;
  }
  TMessage message{Msg, WParam, LParam, 0};
  Target->WindowProc(message);
  // A control that handled the key itself (Key := 0 leaves WParam 0) keeps it from the menu.
  if (message.WParam != 0) MenuBarKey(Target, Msg, message.WParam, LParam);
  return false;
}

bool TWinControl::DoKeyDown(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyDown(Message)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Word key = LoWord(Message.WParam);
    KeyDown(key, KeyDataToShiftState(Message.LParam));
    Message.WParam = key;
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyUp(Message)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Word key = LoWord(Message.WParam);
    KeyUp(key, KeyDataToShiftState(Message.LParam));
    Message.WParam = key;
    if (key == 0) return true;
  }
  return false;
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  if (form && form != this && form->KeyPreview() && static_cast<TWinControl*>(form)->DoKeyPress(Message)) return true;
  if (!FControlStyle.Contains(csNoStdEvents)) {
    Char ch = static_cast<Char>(Message.WParam);
    KeyPress(ch);
    Message.WParam = ch;
    if (ch == 0) return true;
  }
  return false;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(Char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::DialogChar(TMessage& Message) {
  Broadcast(Message);
  return Message.Result != 0;
}

bool TWinControl::KeyboardDispatch(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  const Word key = LoWord(Message.WParam);
  switch (Message.Msg) {
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN: {
      Message.Result = 1;
      if (form) {
        // The keyboard is in use: focus cues (Tab, arrows) and accelerators (Alt) show from now on.
        if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN))
          form->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        else if (key == VK_MENU || Message.Msg == CN_SYSKEYDOWN)
          form->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEACCEL), 0);
      }
      // Shortcuts: the popup menus of the control and its parents, then the form's.
      for (TControl* c = this; c; c = c->Parent())
        if (c->PopupMenu() && c->PopupMenu()->IsShortCut(Message)) return true;
      if (form && form->IsShortCut(Message)) return true;
      if (Message.Msg == CN_SYSKEYDOWN) {
        if (form && form->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return true;
      } else if (const LRESULT mask = DialogCodeMask(key);
                 mask != 0 && Perform(CM_WANTSPECIALKEY, key, Message.LParam) == 0 &&
                 (Perform(WM_GETDLGCODE) & mask) == 0 && form &&
                 form->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) {
        return true;
      }
      Message.Result = 0;
      return true;
    }
    case CN_CHAR:
      Message.Result = 1;
      if ((Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0 && form &&
          form->Perform(CM_DIALOGCHAR, key, Message.LParam) != 0)
        return true;
      Message.Result = 0;
      return true;
    case CN_SYSCHAR:
      Message.Result = (key != VK_SPACE && form) ? form->Perform(CM_DIALOGCHAR, key, Message.LParam) : 0;
      return true;
    case CN_KEYUP:
    case UINT(CN_BASE) + UINT(WM_SYSKEYUP):
      Message.Result = 0;
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (DoKeyDown(Message)) return true;
      if (IsContextMenuKey(LoWord(Message.WParam), Message.LParam)) {
        Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Handle()), -1);
        return true;
      }
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return DoKeyUp(Message);
    case WM_CHAR:
      return DoKeyPress(Message);
    case WM_SETFOCUS:
      // A focus change that did not come through the form (a click, the window system) is
      // reported to it now; while the form itself moves the focus this control is marked.
      if (form && !FControlState.Contains(csFocusing)) form->SetFocusedControl(this);
      return false;
    case WM_KILLFOCUS:
      return false;
    case CM_ENTER:
      DoEnter();
      return true;
    case CM_EXIT:
      DoExit();
      return true;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      DialogChar(Message);
      return true;
    default:
      return false;
  }
}
