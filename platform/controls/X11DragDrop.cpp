// Drag and drop with other programs over the XDND protocol (version 5, down to 3 with older
// programs): our drags over their windows, the source side, and theirs over ours, the target side.
// A drag's data travel as the XdndSelection, served and fetched as the clipboard's are.

#include <X11/Xatom.h>

#include <algorithm>

#include "platform/controls/ActiveX.h"
#include "platform/controls/X11Private.h"

namespace {

constexpr int kVersion = 5;
constexpr int kOldestVersion = 3;
// An enter message carries three types itself; a drag with more lists them in XdndTypeList.
constexpr std::size_t kTypesInEnter = 3;

long PackPoint(TPoint Point) { return (long(Point.X) << 16) | (long(Point.Y) & 0xFFFF); }

TPoint UnpackPoint(long Packed) { return TPoint(Integer((Packed >> 16) & 0xFFFF), Integer(Packed & 0xFFFF)); }

}  // namespace

// Our drag over other programs' windows: enter when the pointer comes to one, a position at every
// move (one at a time: the next waits for the answer to the last), leave or drop, then the
// answer that it finished.
class TX11DragSource final : public TForeignDragSource {
public:
  TX11DragSource(TX11WindowSystem& System, std::vector<TClipboardItem> Offered) : FSystem(System) {
    Display* display = System.XDisplay();
    const auto& atoms = System.Atoms();
    for (const TClipboardItem& item : Offered) FTypes.push_back(XInternAtom(display, item.MimeType.c_str(), False));
    XChangeProperty(display, System.SelectionWindow(), atoms.XdndTypeList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(FTypes.data()), int(FTypes.size()));
    XSetSelectionOwner(display, atoms.XdndSelection, System.SelectionWindow(),
                       System.LastEventTime() ? System.LastEventTime() : CurrentTime);
    System.SetDragSource(this, std::move(Offered));
    System.Flush();
  }
  ~TX11DragSource() override {
    if (FTarget != 0 && !FDropped) Leave();
    FSystem.SetDragSource(nullptr, {});
    XDeleteProperty(FSystem.XDisplay(), FSystem.SelectionWindow(), FSystem.Atoms().XdndTypeList);
    XDeleteProperty(FSystem.XDisplay(), FSystem.SelectionWindow(), FSystem.Atoms().XdndActionList);
    FSystem.Flush();
  }

  bool Over(TPoint Screen, DWORD Wanted, DWORD Allowed) override {
    int version = 0;
    bool ours = false;
    const Window target = FSystem.DropWindowAt(Screen, version, ours);
    if (target != FTarget) {
      Leave();
      FTarget = target;
      FVersion = std::min(version, kVersion);
      if (FTarget != 0) Enter(Allowed);
    }
    // Where another program's window takes no drops, nothing does: not our window below it either.
    if (FTarget == 0) return !ours;
    FPoint = Screen;
    FWanted = Wanted;
    FPositionDue = true;
    if (!FAwaitingStatus) SendPosition();
    return true;
  }
  DWORD Accepted() const override { return FAccepted; }
  void Leave() override {
    if (FTarget == 0) return;
    FSystem.SendDndMessage(FTarget, FSystem.Atoms().XdndLeave, {long(FSystem.SelectionWindow())});
    FTarget = 0;
    FAccepted = DROPEFFECT_NONE;
    FAwaitingStatus = false;
  }
  void Drop() override {
    if (FTarget == 0) return;
    FDropped = true;
    FSystem.SendDndMessage(FTarget, FSystem.Atoms().XdndDrop,
                           {long(FSystem.SelectionWindow()), 0, long(FSystem.LastEventTime())});
  }
  bool Finished(DWORD& Effect) const override {
    Effect = FFinalEffect;
    return FFinished;
  }

  // The target's answers: its status after a position, its word that it finished after the drop.
  void Answer(const XClientMessageEvent& Message) {
    if (Window(Message.data.l[0]) != FTarget || FTarget == 0) return;
    const bool accepted = (Message.data.l[1] & 1) != 0;
    if (Message.message_type == FSystem.Atoms().XdndFinished) {
      if (!FDropped) return;
      FFinished = true;
      // Before version 5 the answer does not say what was done: what it accepted last.
      const DWORD done = FVersion >= 5 ? FSystem.EffectOfAction(Atom(Message.data.l[2])) : FAccepted;
      FFinalEffect = FVersion >= 5 && !accepted ? DROPEFFECT_NONE : done != 0 ? done : FAccepted;
      return;
    }
    FAwaitingStatus = false;
    const DWORD action = FSystem.EffectOfAction(Atom(Message.data.l[4]));
    FAccepted = !accepted ? DROPEFFECT_NONE : action != 0 ? action : FWanted;
    if (FPositionDue && !FDropped) SendPosition();
  }

private:
  void Enter(DWORD Allowed) {
    const auto& atoms = FSystem.Atoms();
    std::vector<Atom> actions;
    for (DWORD effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
      if ((Allowed & effect) != 0) actions.push_back(FSystem.ActionOfEffect(effect));
    XChangeProperty(FSystem.XDisplay(), FSystem.SelectionWindow(), atoms.XdndActionList, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(actions.data()), int(actions.size()));
    std::vector<long> data{long(FSystem.SelectionWindow()),
                           (long(FVersion) << 24) | (FTypes.size() > kTypesInEnter ? 1 : 0), 0, 0, 0};
    for (std::size_t i = 0; i < FTypes.size() && i < kTypesInEnter; ++i) data[2 + i] = long(FTypes[i]);
    FSystem.SendDndMessage(FTarget, atoms.XdndEnter, data);
    FAccepted = DROPEFFECT_NONE;
    FAwaitingStatus = false;
  }
  void SendPosition() {
    FPositionDue = false;
    FAwaitingStatus = true;
    FSystem.SendDndMessage(FTarget, FSystem.Atoms().XdndPosition,
                           {long(FSystem.SelectionWindow()), 0, PackPoint(FPoint), long(FSystem.LastEventTime()),
                            long(FSystem.ActionOfEffect(FWanted))});
  }

  TX11WindowSystem& FSystem;
  std::vector<Atom> FTypes;
  Window FTarget = 0;
  int FVersion = 0;
  TPoint FPoint;
  DWORD FWanted = DROPEFFECT_NONE;
  DWORD FAccepted = DROPEFFECT_NONE;
  bool FAwaitingStatus = false;
  bool FPositionDue = false;
  bool FDropped = false;
  bool FFinished = false;
  DWORD FFinalEffect = DROPEFFECT_NONE;
};

std::unique_ptr<TForeignDragSource> TX11WindowSystem::StartForeignDrag(std::vector<TClipboardItem> offered) {
  return std::make_unique<TX11DragSource>(*this, std::move(offered));
}

DWORD TX11WindowSystem::EffectOfAction(Atom action) const {
  if (action == FAtoms.XdndActionCopy) return DROPEFFECT_COPY;
  if (action == FAtoms.XdndActionMove) return DROPEFFECT_MOVE;
  if (action == FAtoms.XdndActionLink) return DROPEFFECT_LINK;
  return DROPEFFECT_NONE;
}

Atom TX11WindowSystem::ActionOfEffect(DWORD effect) const {
  if (effect & DROPEFFECT_COPY) return FAtoms.XdndActionCopy;
  if (effect & DROPEFFECT_MOVE) return FAtoms.XdndActionMove;
  if (effect & DROPEFFECT_LINK) return FAtoms.XdndActionLink;
  return 0;
}

Window TX11WindowSystem::DropWindowAt(TPoint screen, int& version, bool& ours) {
  version = 0;
  ours = false;
  Window found = 0;
  // Down from the root through the windows under the point (a window manager's frame, then the
  // program's own window) to the first that says it takes drops.
  for (Window window = FRoot;;) {
    Window child = 0;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(FDisplay, FRoot, window, screen.X, screen.Y, &x, &y, &child) || child == 0) break;
    window = child;
    if (Find(window) != nullptr) {  // ours: the drag stays in this process
      ours = true;
      break;
    }
    const std::vector<long> aware = LongsProperty(window, FAtoms.XdndAware, XA_ATOM, 1);
    if (aware.empty()) continue;
    if (aware[0] >= kOldestVersion) {
      found = window;
      version = int(aware[0]);
    }
    break;
  }
  AfterRoundTrip();
  return found;
}

void TX11WindowSystem::SendDndMessage(Window to, Atom type, const std::vector<long>& data) {
  // A window may name a proxy that takes its messages, when the proxy names itself as well.
  Window destination = to;
  const std::vector<long> proxy = LongsProperty(to, FAtoms.XdndProxy, XA_WINDOW, 1);
  if (!proxy.empty()) {
    const std::vector<long> itself = LongsProperty(Window(proxy[0]), FAtoms.XdndProxy, XA_WINDOW, 1);
    if (!itself.empty() && itself[0] == proxy[0]) destination = Window(proxy[0]);
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  for (std::size_t i = 0; i < data.size() && i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(FDisplay, destination, False, NoEventMask, &event);
  Flush();
}

std::string TX11DropState::Data(const std::string& mimeType) {
  const Atom target = XInternAtom(FSystem.XDisplay(), mimeType.c_str(), False);
  std::string data;
  Atom type = 0;
  return FSystem.ConvertSelection(FSystem.Atoms().XdndSelection, target, Stamp, data, type) && type == target
             ? data
             : std::string();
}

DWORD TX11WindowSystem::PointerKeyState() {
  Window root, child;
  int rootX, rootY, x, y;
  unsigned mask = 0;
  XQueryPointer(FDisplay, FRoot, &root, &child, &rootX, &rootY, &x, &y, &mask);
  AfterRoundTrip();
  DWORD state = 0;
  if (mask & Button1Mask) state |= MK_LBUTTON;
  if (mask & Button2Mask) state |= MK_MBUTTON;
  if (mask & Button3Mask) state |= MK_RBUTTON;
  if (mask & ShiftMask) state |= MK_SHIFT;
  if (mask & ControlMask) state |= MK_CONTROL;
  if (mask & Mod1Mask) state |= MK_ALT;
  return state;
}

bool TX11WindowSystem::HandleDndMessage(const XClientMessageEvent& message) {
  const Atom type = message.message_type;
  if (type == FAtoms.XdndStatus || type == FAtoms.XdndFinished) {
    if (FDragSource != nullptr) FDragSource->Answer(message);
    return true;
  }
  if (type == FAtoms.XdndEnter) {
    DropEntered(message);
    return true;
  }
  if (type == FAtoms.XdndPosition) {
    DropPosition(message);
    return true;
  }
  if (type == FAtoms.XdndDrop) {
    DropDropped(message);
    return true;
  }
  if (type != FAtoms.XdndLeave) return false;
  if (FDrop != nullptr && Window(message.data.l[0]) == FDrop->Source) {
    if (TForeignDropSink* sink = ForeignDropSink()) sink->ForeignDragLeave();
    FDrop.reset();
  }
  return true;
}

void TX11WindowSystem::DropEntered(const XClientMessageEvent& message) {
  // An enter without the last drag's leave: that drag is over.
  if (FDrop != nullptr)
    if (TForeignDropSink* sink = ForeignDropSink()) sink->ForeignDragLeave();
  FDrop.reset();
  const int version = int((unsigned long)(message.data.l[1]) >> 24);
  if (version < kOldestVersion) return;
  auto drop = std::make_unique<TX11DropState>(*this);
  drop->Source = Window(message.data.l[0]);
  drop->Target = message.window;
  drop->Version = std::min(version, kVersion);
  std::vector<long> types;
  if (message.data.l[1] & 1) types = LongsProperty(drop->Source, FAtoms.XdndTypeList, XA_ATOM, 1024);
  else types.assign(message.data.l + 2, message.data.l + 2 + kTypesInEnter);
  for (long atom : types) {
    if (atom == 0) continue;
    if (char* name = XGetAtomName(FDisplay, Atom(atom))) {
      drop->FTypes.push_back(name);
      XFree(name);
    }
  }
  for (long action : LongsProperty(drop->Source, FAtoms.XdndActionList, XA_ATOM, 16))
    drop->Allowed |= EffectOfAction(Atom(action));
  AfterRoundTrip();
  FDrop = std::move(drop);
}

void TX11WindowSystem::DropPosition(const XClientMessageEvent& message) {
  if (FDrop == nullptr || Window(message.data.l[0]) != FDrop->Source) return;
  TX11DropState& drop = *FDrop;
  drop.Point = UnpackPoint(message.data.l[2]);
  drop.Stamp = Time(message.data.l[3]);
  // The effect the other program asks for, and whatever else its action list allows.
  const DWORD asked = EffectOfAction(Atom(message.data.l[4]));
  const DWORD allowed = (drop.Allowed | asked) != 0 ? drop.Allowed | asked : DWORD(DROPEFFECT_COPY);
  TForeignDropSink* sink = ForeignDropSink();
  const DWORD effect = sink != nullptr ? sink->ForeignDragOver(drop, drop.Point, PointerKeyState(), allowed) : 0;
  if (FDrop.get() != &drop) return;  // the drag ended meanwhile
  drop.Accepted = effect;
  drop.Allowed |= asked;
  // Bit 1: positions wanted everywhere, since the answer depends on the item under the pointer.
  SendDndMessage(drop.Source, FAtoms.XdndStatus,
                 {long(drop.Target), (effect != 0 ? 1 : 0) | 2, 0, 0, long(ActionOfEffect(effect))});
}

void TX11WindowSystem::DropDropped(const XClientMessageEvent& message) {
  if (FDrop == nullptr || Window(message.data.l[0]) != FDrop->Source) return;
  std::unique_ptr<TX11DropState> drop = std::move(FDrop);
  drop->Stamp = Time(message.data.l[2]);
  DWORD effect = DROPEFFECT_NONE;
  auto finish = [&] {
    SendDndMessage(drop->Source, FAtoms.XdndFinished,
                   {long(drop->Target), effect != 0 ? 1 : 0, long(ActionOfEffect(effect))});
  };
  TForeignDropSink* sink = ForeignDropSink();
  if (sink == nullptr) return finish();
  try {
    if (drop->Accepted != 0) effect = sink->ForeignDrop(*drop, drop->Point, PointerKeyState(), drop->Allowed);
    else sink->ForeignDragLeave();
  } catch (...) {
    // The other program still hears the drag is over, whatever went wrong here.
    effect = DROPEFFECT_NONE;
    finish();
    throw;
  }
  finish();
}
