#pragma once
// The framework's drag and drop between controls: the types TControl's drag members use.
//
// A drag starts with BeginDrag, or with a left press on a control whose DragMode is dmAutomatic
// (as BeginDrag(false) once the control has handled the press, so a list first selects the item
// pressed). It fires the source's OnStartDrag, which may hand over a drag object of its own. From
// then on a tracker holds the mouse capture and reads the mouse and the keys. A drag that is not
// immediate waits until the pointer has moved Threshold pixels from where it started; released
// before that, it ends without a target and the release goes on to the control: a click.
// While it runs, the control under the pointer is asked with OnDragOver: dsDragEnter when the
// pointer comes in, dsDragMove at each move (its answer sets the cursor: the source's DragCursor
// when accepted, crNoDrop when not), dsDragLeave when the pointer goes. On release the target is
// asked once more (dsDragLeave); when it accepts, it gets OnDragDrop. Esc, a right press or the
// loss of the capture cancel. Last of all the source gets OnEndDrag with the target and the
// point in the target's coordinates, or with no target and (0, 0).
//
// Targets get the messages as CM_DRAG (wParam a TDragMessage, lParam a TDragRec*, result 1 when
// accepted), which TControl turns into DragOver and DragDrop.
//
// Docking. A control whose DragKind is dkDock drags itself (a TDragDockObject) toward the windowed
// controls whose DockSite is set. The target is the dock site under the pointer whose GetSiteInfo
// (OnGetSiteInfo) allows the control and whose influence rectangle (the site's window rectangle
// grown by 10 pixels) holds the pointer; Ctrl held keeps the control from docking. The site is
// asked with DockOver (OnDockOver, Accept starting true), which also places the dock rectangle: the
// dock manager's place for the drop (the part of the client dropped on, on the side nearest the
// pointer), or the whole site; over no site the rectangle is the control's undocked size around
// the pointer. An outline shows the rectangle while the drag runs. On release an accepting site
// gets DockDrop (the control docks, the dock manager places it, OnDockDrop); with no site the
// control floats in a window of its own at the rectangle. The site the control leaves is asked
// first (OnUnDock; refusing keeps it docked). Last the control gets OnEndDock.

#include "platform/classes/Events.h"
#include "platform/controls/ControlMessages.h"

class TControl;
class TWinControl;
class TDragDockObject;  // ControlDock.h

enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
// CM_DRAG's wParam; the first three match TDragState.
enum TDragMessage { dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop };

// What is being dragged. The source's OnStartDrag may supply its own (which stays the caller's
// to free, for example in OnEndDrag); otherwise the drag carries a TDragControlObject of the
// source, owned by the drag.
class TDragObject : public TObject {
public:
  // The cursor while over a target that accepts (Accepted) or refuses, at a screen point.
  virtual TCursor GetDragCursor(bool Accepted, Integer X, Integer Y);
  // The screen point of the last move, and the control under it (nullptr over no control).
  TPoint DragPos() const { return FDragPos; }
  TControl* DragTarget() const { return FDragTarget; }
  // Set once the drag has ended by a drop that the target accepted.
  bool Dropped() const { return FDropped; }

private:
  friend struct TControlDrag;
  friend class TControl;
  TPoint FDragPos;
  TControl* FDragTarget = nullptr;
  bool FDropped = false;
};

// A control being dragged: targets see the control itself as the Source of their events.
class TDragControlObject : public TDragObject {
public:
  explicit TDragControlObject(TControl* AControl) : FControl(AControl) {}
  TControl* Control() const { return FControl; }
  // The control's DragCursor when accepted.
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;

private:
  TControl* FControl;
};

// CM_DRAG's lParam.
struct TDragRec {
  TPoint Pos;               // screen point
  TDragObject* Source = nullptr;
  TControl* Target = nullptr;
};

using TDragOverEvent =
    TMethodEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TMethodEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TStartDragEvent = TMethodEvent<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = TMethodEvent<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TStartDockEvent = TMethodEvent<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TDockOverEvent = TMethodEvent<void(TObject* Sender, TDragDockObject* Source, Integer X, Integer Y,
                                         TDragState State, bool& Accept)>;
using TDockDropEvent = TMethodEvent<void(TObject* Sender, TDragDockObject* Source, Integer X, Integer Y)>;
using TGetSiteInfoEvent = TMethodEvent<void(TObject* Sender, TControl* DockClient, TRect& InfluenceRect,
                                            TPoint MousePos, bool& CanDock)>;
using TUnDockEvent =
    TMethodEvent<void(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow)>;
