// The user-action driver: input goes to the top level's sink as a backend would deliver it.

#include "platform/controls/TestDriver.h"

#include <algorithm>
#include <memory>

#include "platform/classes/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlTree.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

namespace {

struct TMouseTarget {
  TNativeWindowSink* Sink = nullptr;
  TPoint Buffer;  // the point in the native window's client coordinates
  TPoint Screen;
};

TMouseTarget Locate(TControl* Control, Integer X, Integer Y) {
  TMouseTarget target;
  TNativeWindow* native = Control->NativeWindow();
  if (native == nullptr) throw EInvalidOperation(u"Control '%s' is not on screen", {Control->Name()});
  target.Sink = TControlTree::Sink(Control);
  target.Screen = Control->ClientToScreen(TPoint(X, Y));
  target.Buffer = TPoint(target.Screen.X - native->Bounds().Left, target.Screen.Y - native->Bounds().Top);
  return target;
}

WPARAM ButtonFlag(TMouseButton Button) {
  return Button == mbLeft ? WPARAM{MK_LBUTTON} : Button == mbRight ? WPARAM{MK_RBUTTON} : WPARAM{MK_MBUTTON};
}

UINT ButtonMessage(TMouseButton Button, UINT LeftMessage) {
  // The right and middle buttons' messages follow the left one's at steps of 3 and 6.
  return LeftMessage + (Button == mbLeft ? 0 : Button == mbRight ? 3 : 6);
}

// The buttons pressed with MouseDown and not yet released: every event in between reports them,
// keys included, as a window system does.
WPARAM& HeldButtons() {
  static WPARAM held = 0;
  return held;
}

void SetButtonState(WPARAM Buttons) {
  SetMouseButtons((Buttons & MK_LBUTTON) != 0, (Buttons & MK_RBUTTON) != 0, (Buttons & MK_MBUTTON) != 0);
}

// The modifier keys and held buttons, as the backend reports them before each event.
class TInputState {
public:
  TInputState(TShiftState Shift, WPARAM Buttons) {
    SetKeyboardModifiers(Shift.Contains(ssShift), Shift.Contains(ssCtrl), Shift.Contains(ssAlt));
    SetButtonState(Buttons);
  }
  ~TInputState() {
    SetKeyboardModifiers(false, false, false);
    SetButtonState(HeldButtons());
  }
  TInputState(const TInputState&) = delete;
  TInputState& operator=(const TInputState&) = delete;
};

WPARAM KeyFlags(TShiftState Shift) {
  return (Shift.Contains(ssShift) ? WPARAM{MK_SHIFT} : 0) | (Shift.Contains(ssCtrl) ? WPARAM{MK_CONTROL} : 0);
}

void SendMouse(const TMouseTarget& Target, UINT Msg, WPARAM Flags) {
  WindowSystem().SetCursorPos(Target.Screen);
  Target.Sink->NativeMessage(Msg, Flags, MakeLParam(Target.Buffer.X, Target.Buffer.Y));
}

// The sink of the window that takes keys: the one holding the focus, else the active one.
TNativeWindowSink* KeySink() {
  TWinControl* control = FindControl(GetFocus());
  if (control == nullptr) control = FindControl(GetActiveWindow());
  if (control == nullptr) throw EInvalidOperation(u"No window has the keyboard focus");
  TNativeWindowSink* sink = TControlTree::Sink(control);
  if (sink == nullptr) throw EInvalidOperation(u"Control '%s' is not on screen", {control->Name()});
  return sink;
}

// The character a key types with these modifiers on a US keyboard (0: none).
Char KeyChar(Word Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  if (ctrl && Shift.Contains(ssAlt)) return 0;
  switch (Key) {
    case VK_BACK: return 8;
    case VK_TAB: return ctrl ? 0 : 9;
    case VK_RETURN: return ctrl ? 10 : 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return u' ';
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: break;
  }
  if (Key >= 'A' && Key <= 'Z') {
    if (ctrl) return static_cast<Char>(Key - 'A' + 1);
    return static_cast<Char>(shift ? Key : Key + 32);
  }
  if (ctrl) return 0;
  if (Key >= '0' && Key <= '9') return shift ? u")!@#$%^&*("[Key - '0'] : static_cast<Char>(Key);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return static_cast<Char>(u'0' + (Key - VK_NUMPAD0));
  return 0;
}

// Whether the key makes the system key messages: with Alt held, and Alt and F10 themselves, as
// the window systems deliver them.
bool IsSystemKey(Word Key, TShiftState Shift) { return Shift.Contains(ssAlt) || Key == VK_MENU || Key == VK_F10; }

void FindIn(TComponent* Root, const String& Name, TComponent*& Found) {
  for (Integer i = 0; i < Root->ComponentCount() && Found == nullptr; ++i) {
    TComponent* c = Root->Components(i);
    if (SameText(c->Name(), Name)) Found = c;
    else FindIn(c, Name, Found);
  }
  if (auto* win = dynamic_cast<TWinControl*>(Root))
    for (Integer i = 0; i < win->ControlCount() && Found == nullptr; ++i) {
      TControl* c = win->Controls(i);
      if (SameText(c->Name(), Name)) Found = c;
      else FindIn(c, Name, Found);
    }
}

}  // namespace

// As the application's loop does: posted key messages (a Tab an edit posts to move on) take the
// key pipeline; everything else goes to its window.
void TTestDriver::ProcessMessages() {
  MSG msg;
  for (;;) {
    if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
      if (PeekServedWithoutMessage()) continue;  // a window system's input, one event a look
      return;
    }
    if (msg.message == WM_QUIT) return;
    if (!TApplication::KeyMessageHook || !TApplication::KeyMessageHook(msg)) DispatchMessage(msg);
  }
}

void TTestDriver::Schedule(std::function<void()> Step) {
  using TStep = std::function<void()>;
  static const HWND runner = AllocateHWnd([](TMessage& Message) {
    if (Message.Msg != WM_USER) return;
    const std::unique_ptr<TStep> step(reinterpret_cast<TStep*>(Message.LParam));
    (*step)();
  });
  PostOwnedMessage(runner, WM_USER, 0, std::make_unique<TStep>(std::move(Step)));
}

void TTestDriver::MouseMove(TControl* Control, Integer X, Integer Y, TShiftState Shift) {
  const TMouseTarget target = Locate(Control, X, Y);
  const WPARAM buttons = HeldButtons() | (Shift.Contains(ssLeft) ? WPARAM{MK_LBUTTON} : 0) |
                         (Shift.Contains(ssRight) ? WPARAM{MK_RBUTTON} : 0) |
                         (Shift.Contains(ssMiddle) ? WPARAM{MK_MBUTTON} : 0);
  TInputState state(Shift, buttons);
  SendMouse(target, WM_MOUSEMOVE, buttons | KeyFlags(Shift));
  ProcessMessages();
}

void TTestDriver::MouseDown(TControl* Control, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  const TMouseTarget target = Locate(Control, X, Y);
  const WPARAM before = HeldButtons();
  HeldButtons() |= ButtonFlag(Button);
  TInputState state(Shift, HeldButtons());
  SendMouse(target, WM_MOUSEMOVE, before | KeyFlags(Shift));
  SendMouse(target, ButtonMessage(Button, WM_LBUTTONDOWN), HeldButtons() | KeyFlags(Shift));
  ProcessMessages();
}

void TTestDriver::MouseUp(TControl* Control, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  const TMouseTarget target = Locate(Control, X, Y);
  HeldButtons() &= ~ButtonFlag(Button);
  TInputState state(Shift, HeldButtons());
  SendMouse(target, ButtonMessage(Button, WM_LBUTTONUP), HeldButtons() | KeyFlags(Shift));
  ProcessMessages();
}

void TTestDriver::Click(TControl* Control, Integer X, Integer Y, TMouseButton Button, TShiftState Shift) {
  MouseDown(Control, X, Y, Button, Shift);
  MouseUp(Control, X, Y, Button, Shift);
}

void TTestDriver::DoubleClick(TControl* Control, Integer X, Integer Y, TShiftState Shift) {
  Click(Control, X, Y, mbLeft, Shift);
  const TMouseTarget target = Locate(Control, X, Y);
  HeldButtons() |= MK_LBUTTON;
  {
    TInputState state(Shift, HeldButtons());
    SendMouse(target, WM_LBUTTONDBLCLK, HeldButtons() | KeyFlags(Shift));
  }
  ProcessMessages();
  MouseUp(Control, X, Y, mbLeft, Shift);
}

void TTestDriver::MouseLeave(TControl* Control) {
  TNativeWindowSink* sink = TControlTree::Sink(Control);
  if (sink == nullptr) throw EInvalidOperation(u"Control '%s' is not on screen", {Control->Name()});
  sink->NativeMessage(WM_MOUSELEAVE, 0, 0);
  ProcessMessages();
}

void TTestDriver::Wheel(TControl* Control, Integer Delta, TShiftState Shift) {
  const TMouseTarget target = Locate(Control, Control->ClientWidth() / 2, Control->ClientHeight() / 2);
  TInputState state(Shift, HeldButtons());
  SendMouse(target, WM_MOUSEMOVE, HeldButtons() | KeyFlags(Shift));
  target.Sink->NativeMessage(WM_MOUSEWHEEL, MakeWParam(static_cast<Integer>(HeldButtons() | KeyFlags(Shift)), Delta),
                             MakeLParam(target.Screen.X, target.Screen.Y));
  ProcessMessages();
}

void TTestDriver::Drag(TControl* Control, TPoint From, TPoint To, TMouseButton Button, Integer Steps) {
  MouseDown(Control, From.X, From.Y, Button);
  Steps = std::max(Steps, 1);
  TShiftState held{Button == mbLeft ? ssLeft : Button == mbRight ? ssRight : ssMiddle};
  for (Integer i = 1; i <= Steps; ++i)
    MouseMove(Control, From.X + (To.X - From.X) * i / Steps, From.Y + (To.Y - From.Y) * i / Steps, held);
  MouseUp(Control, To.X, To.Y, Button);
}

void TTestDriver::KeyDown(Word VirtualKey, TShiftState Shift) {
  TNativeWindowSink* sink = KeySink();
  TInputState state(Shift, HeldButtons());
  const bool alt = Shift.Contains(ssAlt);
  const LPARAM data = 1 | (alt ? KF_ALTDOWN_BIT : 0);
  sink->NativeMessage(IsSystemKey(VirtualKey, Shift) ? WM_SYSKEYDOWN : WM_KEYDOWN, VirtualKey, data);
  if (const Char c = KeyChar(VirtualKey, Shift)) {
    ProcessMessages();
    KeySink()->NativeMessage(alt ? WM_SYSCHAR : WM_CHAR, c, data);
  }
  ProcessMessages();
}

void TTestDriver::KeyUp(Word VirtualKey, TShiftState Shift) {
  TNativeWindowSink* sink = KeySink();
  TInputState state(Shift, HeldButtons());
  const bool alt = Shift.Contains(ssAlt);
  sink->NativeMessage(IsSystemKey(VirtualKey, Shift) ? WM_SYSKEYUP : WM_KEYUP, VirtualKey,
                      static_cast<LPARAM>(0xC0000001u) | (alt ? KF_ALTDOWN_BIT : 0));
  ProcessMessages();
}

void TTestDriver::Key(Word VirtualKey, TShiftState Shift) {
  KeyDown(VirtualKey, Shift);
  KeyUp(VirtualKey, Shift);
}

void TTestDriver::TypeText(const String& Text) {
  for (Char c : Text) KeySink()->NativeMessage(WM_CHAR, c, 1);
  ProcessMessages();
}

void TTestDriver::FocusNext(bool Forward) { Key(VK_TAB, Forward ? TShiftState{} : TShiftState{ssShift}); }

namespace {

void ClickListItem(TWinControl* List, Integer Index) {
  TRect item;
  List->Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&item));
  if (!PtInRect(List->ClientRect(), CenterPoint(item))) {
    List->Perform(LB_SETTOPINDEX, static_cast<WPARAM>(Index), 0);
    List->Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&item));
  }
  const TPoint p = CenterPoint(item);
  TTestDriver::Click(List, p.X, p.Y);
}

// Where the item shows in an open drop-down list, in the list window's client coordinates;
// false when it lies outside the rows in view.
bool DroppedItemPoint(TWinControl* Combo, TWinControl* DropDown, Integer Index, TPoint& Point) {
  const auto top = static_cast<Integer>(Combo->Perform(CB_GETTOPINDEX, 0, 0));
  if (Index < top) return false;
  Integer y = 0;
  for (Integer i = top; i < Index; ++i) y += static_cast<Integer>(Combo->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0));
  const auto height = static_cast<Integer>(Combo->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(Index), 0));
  if (y + height > DropDown->ClientHeight()) return false;
  Point = TPoint(DropDown->ClientWidth() / 2, y + height / 2);
  return true;
}

// Opens the list with a click on the combo's button, then clicks the item when it is in view;
// otherwise walks to it with the keys. A simple combo has no button (its list never drops):
// the arrows walk its list.
void PickComboItem(TWinControl* Combo, Integer Index) {
  // The focus comes first, as the user's click would give it; a control on a form takes it
  // through the form, one in a bare window (where a click gives none) directly.
  if (GetParentForm(Combo) != nullptr) Combo->SetFocus();
  else ::SetFocus(Combo->Handle());
  TTestDriver::ProcessMessages();
  const auto* combo = dynamic_cast<TCustomComboBox*>(Combo);
  if (combo != nullptr && combo->Style() == csSimple) {
    // Each arrow selects in a simple combo's list (Home belongs to its edit part); from no
    // selection the first Down selects the first item.
    const auto current = static_cast<Integer>(Combo->Perform(CB_GETCURSEL, 0, 0));
    if (current < 0) TTestDriver::Key(VK_DOWN);
    for (Integer i = std::max(current, 0); i < Index; ++i) TTestDriver::Key(VK_DOWN);
    for (Integer i = current; i > Index; --i) TTestDriver::Key(VK_UP);
    return;
  }
  TTestDriver::Click(Combo, Combo->ClientWidth() - 3, Combo->ClientHeight() / 2);
  if (Combo->Perform(CB_GETDROPPEDSTATE, 0, 0) != 0) {
    TRect dropped;
    Combo->Perform(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    TWinControl* list = FindControl(WindowFromPoint(CenterPoint(dropped)));
    TPoint p;
    if (list != nullptr && list != Combo && DroppedItemPoint(Combo, list, Index, p)) {
      TTestDriver::Click(list, p.X, p.Y);
      return;
    }
  }
  TTestDriver::Key(VK_HOME);
  for (Integer i = 0; i < Index; ++i) TTestDriver::Key(VK_DOWN);
  TTestDriver::Key(VK_RETURN);
}

}  // namespace

void TTestDriver::SelectItem(TWinControl* Control, Integer Index) {
  // A list box counts its items under LB_GETCOUNT, a combo box under CB_GETCOUNT; other
  // windows answer 0 to both.
  if (Index >= 0 && Control->Perform(LB_GETCOUNT, 0, 0) > Index) {
    ClickListItem(Control, Index);
    return;
  }
  if (Index < 0 || Control->Perform(CB_GETCOUNT, 0, 0) <= Index)
    throw EInvalidOperation(u"Control '%s' has no item %d", {Control->Name(), Index});
  PickComboItem(Control, Index);
}

TComponent* TTestDriver::Find(TComponent* Root, const String& Name) {
  TComponent* found = nullptr;
  if (Root != nullptr) FindIn(Root, Name, found);
  return found;
}
