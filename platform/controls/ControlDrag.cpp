// The drag between controls: TControl's drag members and the one drag that can run at a time.

#include <cstdlib>
#include <memory>

#include "platform/controls/ControlTree.h"
#include "platform/controls/Controls.h"
#include "platform/controls/DragTracker.h"

namespace {

constexpr Integer kDefaultDragThreshold = 5;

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

  TControl* Source;        // nullptr once the source is being destroyed
  TDragObject* Object;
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
  TControl* target = FindDragTarget(Pos, false);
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
  if (Running()) SetCursorShape(Object->GetDragCursor(accepted, Pos.X, Pos.Y));
}

void TControlDrag::Finish(bool Drop) {
  if (Ending) return;
  Ending = true;
  const std::shared_ptr<TControlDrag> self = Current();
  Tracker->Release();
  const TPoint pos = Object->FDragPos;
  bool accepted = false;
  if (Active && Object->FDragTarget != nullptr) accepted = Send(Object->FDragTarget, dmDragLeave, pos) && Drop;
  if (accepted && Object->FDragTarget != nullptr) {
    Object->FDropped = true;
    Send(Object->FDragTarget, dmDragDrop, pos);
  }
  TControl* target = accepted ? Object->FDragTarget : nullptr;
  const TPoint targetPos = target != nullptr ? target->ScreenToClient(pos) : TPoint(0, 0);
  Current().reset();
  if (Source != nullptr) Source->DoEndDrag(target, targetPos.X, targetPos.Y);
}

void TControlDrag::Start(TControl* Source, TDragObject* Object, TPoint From, bool Immediate, Integer Threshold) {
  auto drag = std::make_shared<TControlDrag>(Source, Object, From, Threshold);
  if (Object == nullptr) {
    drag->OwnedObject = std::make_unique<TDragControlObject>(Source);
    drag->Object = drag->OwnedObject.get();
  }
  drag->Object->FDragPos = From;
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
  Source->DoStartDrag(object);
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
  TObject* source = rec->Source;
  if (auto* control = dynamic_cast<TDragControlObject*>(rec->Source)) source = control->Control();
  const TPoint p = ScreenToClient(rec->Pos);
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
