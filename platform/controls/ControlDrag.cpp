// The drag between controls: TControl's drag members and the one drag that can run at a time,
// which docks its control when it is a dock drag.

#include <cstdlib>
#include <memory>

#include "platform/controls/ControlDock.h"
#include "platform/controls/ControlTree.h"
#include "platform/controls/Controls.h"
#include "platform/controls/DockOutline.h"
#include "platform/controls/DragTracker.h"

namespace {

constexpr Integer kDefaultDragThreshold = 5;

// The dock site a control dragged to dock would go to at a screen point: the innermost shown,
// enabled dock site under the point whose site information lets the control dock there, or else
// one whose influence area holds the point. Never the control itself or one inside it.
TWinControl* FindDockSite(TControl* Client, TPoint Pos) {
  TWinControl* found = nullptr;
  bool foundUnder = false;
  const auto visit = [&](const auto& self, TWinControl* control) -> void {
    if (control == Client || !control->Visible() || !control->Enabled()) return;
    if (control->DockSite() && control->Showing()) {
      TRect influence;
      bool canDock = true;
      control->GetSiteInfo(Client, influence, Pos, canDock);
      TRect window;
      GetWindowRect(control->Handle(), &window);
      const bool under = PtInRect(window, Pos);
      if (canDock && PtInRect(influence, Pos) && (under || !foundUnder)) {
        found = control;
        foundUnder = under;
      }
    }
    for (Integer i = 0; i < control->ControlCount(); ++i)
      if (auto* child = dynamic_cast<TWinControl*>(control->Controls(i))) self(self, child);
  };
  // The windows on top are looked at last, so their sites win.
  for (TWinControl* top : TControlTree::TopLevels()) visit(visit, top);
  return found;
}

}  // namespace

TCursor TDragObject::GetDragCursor(bool Accepted, Integer, Integer) { return Accepted ? crDrag : crNoDrop; }

TCursor TDragControlObject::GetDragCursor(bool Accepted, Integer, Integer) {
  return Accepted ? FControl->DragCursor() : TCursor{crNoDrop};
}

struct TControlDrag {
  TControlDrag(TControl* ASource, TDragObject* AObject, TPoint AStart, Integer AThreshold)
      : Source(ASource), Object(AObject), StartPos(AStart), Threshold(AThreshold) {}

  // The running drag. Whoever calls out to handlers holds a copy, so a drag that a handler ends
  // lives until the caller is done with it.
  static std::shared_ptr<TControlDrag>& Current() {
    static std::shared_ptr<TControlDrag> current;
    return current;
  }
  bool Running() const { return Current().get() == this; }

  static void Start(TControl* Source, TDragObject* Object, TPoint From, bool Immediate, Integer Threshold);
  void ControlGoing(TControl* Control);

  void TrackerMessage(TMessage& Message);
  void Move(TPoint Pos);
  void Finish(bool Drop);
  // CM_DRAG to a target; true when it accepts.
  bool Send(TControl* Target, TDragMessage Msg, TPoint Pos);
  // The release of a press that never became a drag goes on to the source: a click.
  void PassRelease(const TMessage& Message);

  // For a dock drag: which client of the site under the pointer it is over, and on which side.
  void PlaceOnSite(TWinControl* Site, TPoint Pos);
  // A dock drag's end: it docks at the accepting target, or floats where its rectangle is.
  void DockAtEnd(TControl* Target, bool Accepted, bool Drop);

  TControl* Source;        // nullptr once the source is being destroyed
  TDragObject* Object;
  TDragDockObject* Dock = nullptr;  // Object, when the drag docks
  std::unique_ptr<TDockOutline> Outline;
  std::unique_ptr<TDragObject> OwnedObject;
  std::unique_ptr<TDragTracker> Tracker;
  TPoint StartPos;  // where the pointer was when the drag began
  Integer Threshold;
  bool Active = false;  // the pointer has passed the threshold
  bool Ending = false;
};

bool TControlDrag::Send(TControl* Target, TDragMessage Msg, TPoint Pos) {
  TDragRec rec{Pos, Object, Target};
  return Target->Perform(CM_DRAG, Msg, reinterpret_cast<LPARAM>(&rec)) != 0;
}

void TControlDrag::Move(TPoint Pos) {
  if (!Active) {
    if (std::abs(Pos.X - StartPos.X) < Threshold && std::abs(Pos.Y - StartPos.Y) < Threshold) return;
    Active = true;
    // The press now belongs to the drag: no click comes of it.
    if (Source != nullptr) Source->FControlState.Exclude(csClicked).Exclude(csLButtonDown);
  }
  TControl* target = nullptr;
  if (Dock == nullptr) target = FindDragTarget(Pos, false);
  else if (GetKeyState(VK_CONTROL) >= 0) target = FindDockSite(Dock->Control(), Pos);  // Ctrl: no docking
  if (Dock != nullptr && target != nullptr) PlaceOnSite(static_cast<TWinControl*>(target), Pos);
  if (target != Object->FDragTarget) {
    if (TControl* old = Object->FDragTarget) {
      Send(old, dmDragLeave, Pos);
      if (!Running()) return;
    }
    Object->FDragTarget = target;
    Object->FDragPos = Pos;
    if (target != nullptr) {
      Send(target, dmDragEnter, Pos);
      if (!Running()) return;
    }
  }
  Object->FDragPos = Pos;
  target = Object->FDragTarget;  // a handler may have freed it
  const bool accepted = target != nullptr && Send(target, dmDragMove, Pos);
  if (!Running()) return;
  SetCursorShape(Object->GetDragCursor(accepted, Pos.X, Pos.Y));
  if (Dock != nullptr) {
    Dock->FFloating = !accepted;
    if (!accepted) Dock->SetDockRect(Dock->FloatingRect());
    if (Outline == nullptr) Outline = std::make_unique<TDockOutline>();
    Outline->Show(Dock->DockRect(), Dock->FrameWidth());
  }
}

void TControlDrag::PlaceOnSite(TWinControl* Site, TPoint Pos) {
  Dock->FDropOnControl = nullptr;
  IDockManager* manager = Site->DockManager();
  const TPoint at = Site->ScreenToClient(Pos);
  for (Integer i = 0; i < Site->DockClientCount() && Dock->FDropOnControl == nullptr; ++i) {
    TControl* client = Site->DockClients(i);
    if (client == Dock->Control() || !client->Visible()) continue;
    TRect zone = client->BoundsRect();
    if (manager != nullptr) manager->GetControlBounds(client, zone);
    if (PtInRect(zone, at)) Dock->FDropOnControl = client;
  }
  TControl* on = Dock->FDropOnControl;
  Dock->FDropAlign = on != nullptr ? on->GetDockEdge(on->ScreenToClient(Pos)) : Site->GetDockEdge(at);
}

void TControlDrag::DockAtEnd(TControl* Target, bool Accepted, bool Drop) {
  TControl* control = Dock->Control();
  TWinControl* host = control->HostDockSite();
  if (Accepted) {
    auto* site = static_cast<TWinControl*>(Target);
    // The site it leaves may keep it.
    if (host == nullptr || host->DoUnDock(site, control)) {
      Object->FDropped = true;
      Send(site, dmDragDrop, Object->FDragPos);
    }
    return;
  }
  if (!Drop || !Active) return;
  // Floating alone already, its window just moves to the rectangle.
  if (control->Floating() && host->DockClientCount() == 1) {
    const TRect rect = Dock->DockRect();
    const TPoint client = host->ClientOrigin();
    host->SetBounds(rect.Left - (client.X - host->Left()), rect.Top - (client.Y - host->Top()), host->Width(),
                    host->Height());
    return;
  }
  control->ManualFloat(Dock->DockRect());
}

void TControlDrag::Finish(bool Drop) {
  if (Ending) return;
  Ending = true;
  const std::shared_ptr<TControlDrag> self = Current();
  Tracker->Release();
  if (Outline != nullptr) Outline->Hide();
  const TPoint pos = Object->FDragPos;
  bool accepted = false;
  if (Active && Object->FDragTarget != nullptr) accepted = Send(Object->FDragTarget, dmDragLeave, pos) && Drop;
  if (Dock != nullptr && Source != nullptr) {
    DockAtEnd(Object->FDragTarget, accepted, Drop);
  } else if (accepted && Object->FDragTarget != nullptr) {
    Object->FDropped = true;
    Send(Object->FDragTarget, dmDragDrop, pos);
  }
  TControl* target = accepted ? Object->FDragTarget : nullptr;
  // A dock drag ends where its control now is: the site, or the window it floats in.
  if (Dock != nullptr && Source != nullptr) target = accepted || (Drop && Active) ? Source->HostDockSite() : nullptr;
  const TPoint targetPos = target != nullptr ? target->ScreenToClient(pos) : TPoint(0, 0);
  Current().reset();
  if (Source == nullptr) return;
  if (Dock != nullptr) Source->DoEndDock(target, targetPos.X, targetPos.Y);
  else Source->DoEndDrag(target, targetPos.X, targetPos.Y);
}

void TControlDrag::Start(TControl* Source, TDragObject* Object, TPoint From, bool Immediate, Integer Threshold) {
  auto drag = std::make_shared<TControlDrag>(Source, Object, From, Threshold);
  if (Object == nullptr) {
    if (Source->DragKind() == dkDock) drag->OwnedObject = std::make_unique<TDragDockObject>(Source);
    else drag->OwnedObject = std::make_unique<TDragControlObject>(Source);
    drag->Object = drag->OwnedObject.get();
  }
  drag->Object->FDragPos = From;
  drag->Dock = dynamic_cast<TDragDockObject*>(drag->Object);
  if (TDragDockObject* dock = drag->Dock) {
    // The point pressed, as fractions of the control: a floating rectangle keeps it under the pointer.
    const TRect rect(Source->ClientToScreen(TPoint(0, 0)),
                     Source->ClientToScreen(TPoint(Source->Width(), Source->Height())));
    dock->FMouseDeltaX = rect.Width() > 0 ? double(From.X - rect.Left) / rect.Width() : 0;
    dock->FMouseDeltaY = rect.Height() > 0 ? double(From.Y - rect.Top) / rect.Height() : 0;
    dock->SetDockRect(rect);
  }
  Current() = drag;
  drag->Tracker = std::make_unique<TDragTracker>([d = drag.get()](TMessage& Message) { d->TrackerMessage(Message); });
  if (Immediate) {
    drag->Active = true;
    drag->Move(From);
  }
}

void TControlDrag::ControlGoing(TControl* Control) {
  const std::shared_ptr<TControlDrag> self = Current();
  if (Object->FDragTarget == Control) Object->FDragTarget = nullptr;
  if (Source != Control) return;
  // A source being destroyed hears nothing more; its drag just stops.
  Source = nullptr;
  Object->FDragTarget = nullptr;
  Finish(false);
}

void TControlDrag::PassRelease(const TMessage& Message) {
  if (Source == nullptr) return;
  const TPoint p = Source->ScreenToClient(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
  Source->Perform(Message.Msg, Message.WParam, MakeLParam(p.X, p.Y));
}

void TControlDrag::TrackerMessage(TMessage& Message) {
  const std::shared_ptr<TControlDrag> self = Current();
  if (!Running() || Ending) return;
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      Move(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
      return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // The drop goes where the last move took the drag.
      if (Active) {
        Finish(true);
      } else {
        Finish(false);
        PassRelease(Message);
      }
      return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      Finish(false);
      return;
    case WM_KEYDOWN:
      if (Message.WParam == VK_ESCAPE) Finish(false);
      return;
    default:
      return;
  }
}

// ---- TControl ------------------------------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, Integer Threshold) {
  TPoint start;
  GetCursorPos(&start);
  TControlTree::BeginDragFrom(this, start, Immediate, Threshold);
}

void TControlTree::BeginDragFrom(TControl* Source, TPoint Start, bool Immediate, Integer Threshold) {
  if (TControlDrag::Current() != nullptr) return;
  TDragObject* object = nullptr;
  if (Source->DragKind() == dkDock) Source->DoStartDock(object);
  else Source->DoStartDrag(object);
  if (TControlDrag::Current() != nullptr) return;  // the handler started a drag of its own
  Source->SetMouseCapture(false);
  TControlDrag::Start(Source, object, Start, Immediate, Threshold < 0 ? kDefaultDragThreshold : Threshold);
}

void TControl::EndDrag(bool Drop) {
  if (Dragging()) TControlDrag::Current()->Finish(Drop);
}

bool TControl::Dragging() const {
  const auto& drag = TControlDrag::Current();
  return drag != nullptr && drag->Source == this;
}

void TControl::DragDrop(TObject* Source, Integer X, Integer Y) { OnDragDrop(this, Source, X, Y); }

void TControl::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  Accept = OnDragOver.Assigned();
  if (Accept) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DoStartDrag(TDragObject*& DragObject) { OnStartDrag(this, DragObject); }

void TControl::DoEndDrag(TObject* Target, Integer X, Integer Y) { OnEndDrag(this, Target, X, Y); }

void TControl::DragMessage(TMessage& Message) {
  const auto* rec = reinterpret_cast<const TDragRec*>(Message.LParam);
  const TPoint p = ScreenToClient(rec->Pos);
  // Dock drags go to dock sites only, which are windowed.
  if (auto* dock = dynamic_cast<TDragDockObject*>(rec->Source)) {
    auto* site = static_cast<TWinControl*>(this);
    if (Message.WParam == dmDragDrop) {
      site->DockDrop(dock, p.X, p.Y);
      return;
    }
    bool accept = true;
    site->DockOver(dock, p.X, p.Y, static_cast<TDragState>(Message.WParam), accept);
    Message.Result = accept ? 1 : 0;
    return;
  }
  TObject* source = rec->Source;
  if (auto* control = dynamic_cast<TDragControlObject*>(rec->Source)) source = control->Control();
  if (Message.WParam == dmDragDrop) {
    DragDrop(source, p.X, p.Y);
    return;
  }
  bool accept = false;
  DragOver(source, p.X, p.Y, static_cast<TDragState>(Message.WParam), accept);
  Message.Result = accept ? 1 : 0;
}

void TControl::DragControlGoing() {
  if (TControlDrag::Current() != nullptr) TControlDrag::Current()->ControlGoing(this);
}
