// Which plot object gets the mouse, the wheel and the keys; how selection follows clicks; how a
// drag reaches every selected object; the hover hint, timed by the component's timer; and the
// objects deleted while the plot handles a message, destroyed once it has been handled.

#include <utility>

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/controls/Forms.h"

namespace {

// A null pointer gives false, because dynamic_cast of null is null. The hint code in iMouseMove
// relies on this when no object has had a hint yet.
template <class K>
bool Is(const TObject* Object) {
  return dynamic_cast<const K*>(Object) != nullptr;
}

bool IsDataViewOrLegend(const TObject* Object) {
  return Is<TiPlotDataViewLayout>(Object) || Is<TiPlotDataView>(Object) || Is<TiPlotLegend>(Object);
}

// Objects that take their own press rather than passing it to every selected object.
bool TakesOwnPress(TiPlotObject* Object) {
  return Is<TiPlotAnnotation>(Object) || Is<TiPlotLegendButton>(Object) || Is<TiPlotTableButton>(Object) ||
         Is<TiPlotToolBarButton>(Object) || Is<TiPlotLimit>(Object) || !Object->CanFocus();
}

}  // namespace

TPoint TiPlotComponent::ScreenPoint(Integer X, Integer Y) { return ClientToScreen(TPoint(X, Y)); }

// Searches in up to three passes, and in each the first match in the manager's order wins:
// selected objects, then the others, then the data views and legends, which would otherwise take
// clicks meant for objects lying over them. The result comes from the hit object's
// GetMouseOverObject, so it can be a different object from the one hit.
TiPlotObject* TiPlotComponent::GetMouseObject(const TiPlotMouseData& MouseData) {
  const TiPlotObjectManager* objects = FMaster->ObjectManager();
  auto find = [&](auto Accept) -> TiPlotObject* {
    for (Integer i = 0; i < objects->Count(); ++i) {
      TiPlotObject* object = objects->GetObject(i);
      if (object->Enabled() && object->Visible() && Accept(object) && object->iHitTest(MouseData))
        return object->GetMouseOverObject(MouseData.X, MouseData.Y);
    }
    return nullptr;
  };
  if (TiPlotObject* found = find([](TiPlotObject* o) { return o->UserSelected() && !IsDataViewOrLegend(o); }))
    return found;
  if (TiPlotObject* found = find([](TiPlotObject* o) { return !IsDataViewOrLegend(o); })) return found;
  // A layout object that is neither a data view nor a legend is refused by all three passes.
  return find([](TiPlotObject* o) { return Is<TiPlotDataView>(o) || Is<TiPlotLegend>(o); });
}

// Starts a press that lasts until iMouseUp. FMouseDownObject remembers what was hit, and
// iMouseMove sends drags there, or to the focus objects, without a new hit test.
void TiPlotComponent::iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FShiftState = Shift;
  FMaster->ObjectManager()->SetShiftState(Shift);
  FMouseDown = true;
  if (CanFocus()) SetFocus();
  HideHint();
  // Cleared before the hit test, so that the pass preferring selected objects does not favour an
  // old selection on a right press.
  if (Button == mbRight) FMaster->DeSelectAll();
  TiPlotMouseData data;
  data.X = X;
  data.Y = Y;
  // A right click near a channel's line hits the channel.
  data.Button = Button;
  SetMouseDataAxisPixels(data);
  FMouseDownObject = GetMouseObject(data);
  if (FMouseDownObject == nullptr) {
    FMaster->DeSelectAll();
    return;
  }
  TiPlotObject* object = FMouseDownObject;
  const bool isAxis = Is<TiPlotAxis>(object);
  // Shift only adds to the selection. Ctrl toggles an axis but only adds other objects: on a
  // selected axis it deselects, on a selected channel it changes nothing. After either kind of
  // click on an axis, FSelectingActive makes iMouseMove ignore moves until the release, so
  // choosing several axes does not drag them.
  if (Shift.Contains(ssShift)) {
    FSelectingActive = isAxis;
    object->SetUserSelected(true);
  } else if (Shift.Contains(ssCtrl)) {
    if (isAxis) {
      object->SetUserSelected(!object->UserSelected());
      FSelectingActive = true;
    } else {
      object->SetUserSelected(true);
      FSelectingActive = false;
    }
  } else if (!Is<TiPlotToolBar>(object) && object->CanFocus()) {
    object->SetUserSelected(true);
  }
  if (Button == mbRight) SetMouseCapture(true);
  const TPoint screen = ScreenPoint(X, Y);
  if (Button == mbRight || TakesOwnPress(object))
    object->iMouseDown(Button, Shift, X, Y, screen.X, screen.Y, FPopupMenu);
  else
    FMaster->ObjectManager()->MouseDownFocusObjects(Button, Shift, FPopupMenu, screen.X, screen.Y, X, Y);
}

void TiPlotComponent::iMouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (GetDesigning() || FSelectingActive) return;
  try {
    const bool buttonDown = Shift.Contains(ssLeft) || Shift.Contains(ssRight);
    // HintTimer takes the capture while a hint shows, so moves outside the plot still arrive. Such
    // a move without a button gives the capture back. With a width of 300, X = 299 is still inside
    // and X = 300 is out.
    if ((X < 0 || Y < 0 || X >= ClientWidth() || Y >= ClientHeight()) && !buttonDown && MouseCapture())
      SetMouseCapture(false);
    FShiftState = Shift;
    FMaster->ObjectManager()->SetShiftState(Shift);
    TiPlotMouseData data;
    data.X = X;
    data.Y = Y;
    SetMouseDataAxisPixels(data);
    const TPoint screen = ScreenPoint(X, Y);

    // A drag returns before the hit test and the hint code, so passing over other objects changes
    // neither the hovered object nor the hint.
    if (buttonDown && FMouseDownObject != nullptr) {
      TiPlotObject* object = FMouseDownObject;
      if (Is<TiPlotAnnotation>(object) || Is<TiPlotToolBar>(object) || !object->CanFocus()) {
        TiHintData hint;
        object->iMouseMove(hint, Shift, X, Y, screen.X, screen.Y, FDBLClickActive);
      } else {
        FMaster->ObjectManager()->MouseMoveFocusObjects(TiHintData(), Shift, FDBLClickActive, screen.X, screen.Y, X, Y);
      }
      SetCursor(crDefault);
      return;
    }

    // A release that never arrived (the capture was taken away) ends the press now.
    if (FMouseDownObject != nullptr)
      FMouseDownObject->iMouseUp(mbLeft, Shift, X, Y, screen.X, screen.Y, FDBLClickActive, FPopupMenu);
    // Runs on each move that is not a drag, even if nothing was pressed, so the objects must
    // accept a release that has no matching press.
    FMaster->ObjectManager()->MouseUpFocusObjects(mbLeft, Shift, FPopupMenu, FDBLClickActive, screen.X, screen.Y, X, Y);

    TiPlotObject* object = GetMouseObject(data);
    if (FLastMouseOverObject != nullptr && FLastMouseOverObject != object) FLastMouseOverObject->DoMouseNotOver();
    // Set again only at the end of the move, so an empty spot or an exception on the way leaves no
    // object marked as hovered.
    FLastMouseOverObject = nullptr;
    if (object == nullptr) {
      SetCursor(crDefault);
      return;
    }
    SetCursor(object->GetMouseCursor(TPoint(X, Y)));

    TiHintData hint;
    object->iMouseMove(hint, Shift, X, Y, screen.X, screen.Y, FDBLClickActive);
    // The timer and FHintData.Visible together give the hint's state: no timer means idle, a timer
    // without a hint is waiting out FHintsPause, and a timer with a hint is counting down
    // FHintsHidePause. The order of the tests below matters, since the later ones rely on the
    // earlier ones having failed.
    if (FHintsShow) {
      FHintData.Text = hint.Text;
      FHintData.Left = hint.Left;
      FHintData.Top = hint.Top;
      FHintData.Width = hint.Width;
      FHintData.Height = hint.Height;
      if (buttonDown || Shift.Contains(ssMiddle)) {
        HideHint();
      } else if (FHintData.Text.empty()) {
        // Forgetting the object and the rectangle lets the previous object show its hint again
        // when the pointer returns to it.
        HideHint();
        FLastHintObject = nullptr;
        FLastHintShowRect = TRect();
      } else if (FLastHintObject != nullptr && FLastHintObject != object && !Is<TiPlotToolBarButton>(FLastHintObject)) {
        // Moving to another object drops the old hint, and a later move starts the new wait. Tool
        // bar buttons are exempt: the text was already replaced above, so going from one button to
        // the next changes a visible hint at once.
        HideHint();
        FLastHintObject = nullptr;
      } else if (GetTimerActive() && !FHintData.Visible) {
        // Each move restarts the wait, so the hint appears only after the pointer has rested for
        // FHintsPause.
        TimerStop();
        TimerStart(FHintsPause, FHintsPause);
      } else if (GetTimerActive() && FHintData.Visible &&
                 (Is<TiPlotToolBarButton>(FLastHintObject) || Is<TiPlotChannelCustom>(FLastHintObject))) {
        TimerStop();
        TimerStart(FHintsHidePause, FHintsHidePause);
      } else if (GetTimerActive() && FHintData.Visible) {
        HideHint();
      } else if (!GetTimerActive() && !PtInRect(FLastHintShowRect, TPoint(X, Y)) && FLastHintObject != object) {
        // A new wait needs both a place outside the last hint's rectangle and an object other than
        // the last one hinted. Without this, a hint that had just been hidden would come back
        // while the pointer stayed on the same object.
        FLastHintX = X;
        FLastHintY = Y;
        FLastHintObject = object;
        TimerStart(FHintsPause, FHintsPause);
      }
      if (FHintData.Visible) ForceRepaint();
    }
    FLastMouseOverObject = object;
  } catch (const std::exception&) {
    // A failing move is lost; the next one starts afresh.
  }
}

void TiPlotComponent::iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (GetDesigning()) return;
  FMouseDown = false;
  FShiftState = Shift;
  FMaster->ObjectManager()->SetShiftState(Shift);
  HideHint();
  FSelectingActive = false;
  const TPoint screen = ScreenPoint(X, Y);
  if (FMouseDownObject != nullptr)
    FMouseDownObject->iMouseUp(Button, Shift, X, Y, screen.X, screen.Y, FDBLClickActive, FPopupMenu);
  FMaster->ObjectManager()->MouseUpFocusObjects(Button, Shift, FPopupMenu, FDBLClickActive, screen.X, screen.Y, X, Y);
  // Cleared only after the objects have had the release, which still carries the double-click
  // flag.
  FMouseDownObject = nullptr;
  FDBLClickActive = false;
}

// Only sets a flag. The moves and the release that follow pass it to the objects, and iMouseUp
// clears it.
void TiPlotComponent::iDoubleClick() { FDBLClickActive = true; }

bool TiPlotComponent::iMouseWheel(Integer WheelDelta, TShiftState Shift, TPoint MousePos) {
  FMaster->ObjectManager()->MouseWheelFocusObjects(WheelDelta, Shift, MousePos);
  return true;
}

void TiPlotComponent::iKeyDown(Word& CharCode, TShiftState Shift) {
  FMaster->ObjectManager()->KeyDownFocusObjects(CharCode, Shift, FPopupMenu);
}

void TiPlotComponent::iWantSpecialKey(Word& CharCode, LRESULT& Result) {
  // The arrow key codes are consecutive (left, up, right, down: 37 to 40), so the range covers
  // exactly those four. A nonzero result asks for them to reach the plot instead of moving the
  // focus on the form.
  Result = CharCode >= VK_LEFT && CharCode <= VK_DOWN;
}

void TiPlotComponent::Dispatch(TMessage& Message) {
  ++FMessageDepth;
  // The destructor keeps the depth balanced even when a handler throws.
  struct TEnd {
    TiPlotComponent* Plot;
    ~TEnd() { Plot->EndMessage(); }
  } end{this};
  // Losing the capture, to another window or to none, ends the hover: the hint goes and the
  // hovered object is told.
  if (Message.Msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(Message.LParam) != Handle()) {
    HideHint();
    if (FLastMouseOverObject != nullptr) FLastMouseOverObject->DoMouseNotOver();
    FLastMouseOverObject = nullptr;
  }
  TiCustomComponent::Dispatch(Message);
}

void TiPlotComponent::EndMessage() {
  // Messages can nest. A handler that sends another takes the depth from 1 to 2; the inner end
  // brings it back to 1 and destroys nothing, because an outer handler may still be running inside
  // one of the waiting objects.
  if (--FMessageDepth > 0) return;
  // Taken out first: a destructor may delete more (a tool bar its buttons), which now goes at once.
  for (TiPlotObject* object : std::exchange(FObjectsToDestroy, {})) delete object;
}

// One timer serves both waits: it fires first to show the hint and then, if nothing restarted or
// stopped it, to hide it.
void TiPlotComponent::HintTimer(TObject*) {
  TimerStop();
  if (FHintData.Visible) {
    HideHint();
    if (MouseCapture()) SetMouseCapture(false);
  } else {
    FHintData.Visible = true;
    // Centred where the wait began, not where the pointer came to rest. For (100, 50) it spans 97
    // to 103 by 47 to 53, and PtInRect leaves out the right and bottom edges.
    FLastHintShowRect = TRect(FLastHintX - 3, FLastHintY - 3, FLastHintX + 3, FLastHintY + 3);
    TimerStart(FHintsHidePause, FHintsHidePause);
    if (!MouseCapture()) SetMouseCapture(true);
  }
  ForceRepaint();
}

void TiPlotComponent::HideHint() {
  TimerStop();
  FHintData.Visible = false;
  // FHintShowing tells what the last paint drew, so the many calls made with no hint on screen
  // cost no repaint.
  if (FHintShowing) ForceRepaint();
}

// These pointers outlive a single message, so an object that goes away has to be cleared from all
// three. The tests are separate because one object can be pressed, hovered and hinted at once.
void TiPlotComponent::ForgetMouseObject(TObject* Sender) {
  if (Sender == FMouseDownObject) FMouseDownObject = nullptr;
  if (Sender == FLastMouseOverObject) FLastMouseOverObject = nullptr;
  if (Sender == FLastHintObject) FLastHintObject = nullptr;
}
