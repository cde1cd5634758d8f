// Docking: the members of TControl and TWinControl that move a control into a dock site, out to
// float, and keep each site's list of clients and its dock manager.

#include <algorithm>
#include <cmath>

#include "platform/classes/Application.h"
#include "platform/controls/ControlDock.h"
#include "platform/controls/DockTree.h"
#include "platform/controls/Forms.h"

// Moves controls between dock sites and floating windows, keeping a control's FHostDockSite, its
// site's FDockClients and the site's dock manager in step. ManualDock and ManualFloat first ask
// the present host through DoUnDock, which may refuse. Both then end in Dock, which switches the
// host and the client list; ManualDock gets there through DockDrop, as a mouse drag does. Dock
// itself asks nobody, so its callers must have had the old host's consent.
TCursor TDragDockObject::GetDragCursor(bool, Integer, Integer) { return crDefault; }

TRect TDragDockObject::FloatingRect() {
  const Integer width = FControl->UndockWidth(), height = FControl->UndockHeight();
  const TPoint pos = DragPos();
  // With a width of 200, a press a quarter of the way across and the pointer at X 500, the left
  // edge is 500 - 50 = 450.
  TRect rect = Bounds(static_cast<Integer>(std::lround(pos.X - width * FMouseDeltaX)),
                      static_cast<Integer>(std::lround(pos.Y - height * FMouseDeltaY)), width, height);
  AdjustDockRect(rect);
  return rect;
}

// ---- TControl ------------------------------------------------------------------------------------

const TClassInfo* TControl::FloatingDockSiteClass() const {
  return FFloatingDockSiteClass != nullptr ? FFloatingDockSiteClass : &TCustomDockForm::StaticClassInfo();
}

bool TControl::Floating() const {
  // The class must match exactly: a host of a class derived from the floating one does not count.
  return FHostDockSite != nullptr && FHostDockSite->ClassInfo() == FloatingDockSiteClass();
}

// MousePos is in the control's client coordinates. Outside a corner, left and right win over top
// and bottom because they are tested first.
TAlign TControl::GetDockEdge(TPoint MousePos) {
  if (MousePos.X <= 0) return alLeft;
  if (MousePos.X >= FWidth) return alRight;
  if (MousePos.Y <= 0) return alTop;
  if (MousePos.Y >= FHeight) return alBottom;
  // Inside: the nearest side, the first of equals in the order left, right, top, bottom.
  const Integer distances[] = {MousePos.X, FWidth - MousePos.X, MousePos.Y, FHeight - MousePos.Y};
  // Must keep the order of distances, since the index of the smallest picks the side. In a 100 by
  // 40 control the point (30, 35) gives 30, 70, 35, 5, so alBottom.
  static constexpr TAlign kSides[] = {alLeft, alRight, alTop, alBottom};
  return kSides[std::min_element(std::begin(distances), std::end(distances)) - std::begin(distances)];
}

void TControl::DoStartDock(TDragObject*& DragObject) {
  TDragDockObject* dock = nullptr;
  OnStartDock(this, dock);
  // With no object from the handler DragObject keeps its value; BeginDragFrom passes nullptr, and
  // the drag then makes its own TDragDockObject.
  if (dock != nullptr) DragObject = dock;
}

void TControl::DoEndDock(TObject* Target, Integer X, Integer Y) { OnEndDock(this, Target, X, Y); }

TWinControl* TControl::CreateFloatingDockSite(const TRect& Bounds) {
  const TClassInfo* siteClass = FloatingDockSiteClass();
  // A control that is itself of the floating class gets no host, and ManualFloat then floats it
  // without one.
  if (siteClass == ClassInfo() || siteClass->CreateComponent == nullptr) return nullptr;
  TComponent* created = siteClass->CreateComponent(Application);
  auto* site = dynamic_cast<TWinControl*>(created);
  if (site == nullptr) {
    delete created;
    return nullptr;
  }
  site->SetClientWidth(Bounds.Width());
  site->SetClientHeight(Bounds.Height());
  // The client area goes to Bounds: the window starts its frame's width further up and left.
  const TPoint client = site->ClientOrigin();
  // If the client area starts 8 right of and 30 below the window's corner, Bounds at (300, 200)
  // puts the window at (292, 170).
  site->SetBounds(Bounds.Left - (client.X - site->Left()), Bounds.Top - (client.Y - site->Top()), site->Width(),
                  site->Height());
  return site;
}

void TControl::Dock(TWinControl* NewDockSite, const TRect& ARect) {
  TWinControl* old = FHostDockSite;
  if (old != NewDockSite) {
    if (old != nullptr) {
      // After DoUnDock the manager has already been told to remove this control, so RemoveControl
      // has to accept a second call for it.
      if (old->FDockManager != nullptr) old->FDockManager->RemoveControl(this);
      old->DoRemoveDockClient(this);
      std::erase(old->FDockClients, this);
    }
    // The size it had undocked, kept for when it floats again.
    if (old == nullptr && NewDockSite != nullptr) {
      // Just a zero size is filled in, so one kept earlier survives.
      if (FUndockWidth == 0) FUndockWidth = FWidth;
      if (FUndockHeight == 0) FUndockHeight = FHeight;
    }
    FHostDockSite = NewDockSite;
    if (NewDockSite != nullptr) NewDockSite->FDockClients.push_back(this);
  }
  if (NewDockSite != nullptr) {
    // Also runs when the site is unchanged, so docking again at the same site still applies ARect.
    NewDockSite->DoAddDockClient(this, ARect);
  } else {
    // The parent goes first: ARect is in screen coordinates here, not relative to the old parent.
    SetParent(nullptr);
    SetBoundsRect(ARect);
  }
}

bool TControl::ManualFloat(const TRect& ScreenPos) {
  if (FHostDockSite != nullptr && !FHostDockSite->DoUnDock(nullptr, this)) return false;
  // A floating window holds its control alone: only the size it floats at is kept.
  if (Floating()) {
    FUndockWidth = FWidth;
    FUndockHeight = FHeight;
  }
  TWinControl* host = CreateFloatingDockSite(ScreenPos);
  if (host == nullptr) {
    Dock(nullptr, ScreenPos);
    return true;
  }
  Dock(host, host->ClientRect());
  return true;
}

bool TControl::ManualDock(TWinControl* NewDockSite, TControl* DropControl, TAlign ControlSide) {
  TRect place = BoundsRect();
  if (FParent != nullptr) place = ClientToScreenRect(FParent, place);
  if (NewDockSite == nullptr) {
    // Floats where its frame lies now, at its undocked size.
    if (FHostDockSite != nullptr && FHostDockSite->FDockManager != nullptr) {
      // Read before ManualFloat, whose DoUnDock takes the control out of the manager.
      FHostDockSite->FDockManager->GetControlBounds(this, place);
      place = ClientToScreenRect(FHostDockSite, place);
    }
    return ManualFloat(Bounds(place.Left, place.Top, UndockWidth(), UndockHeight()));
  }
  if (FHostDockSite != nullptr && !FHostDockSite->DoUnDock(NewDockSite, this)) return false;
  // Stands in for a mouse drag, without any DockOver call. It lives on the stack, so an OnDockDrop
  // handler must not keep it.
  TDragDockObject dock(this);
  dock.FDragTarget = NewDockSite;
  dock.FDropAlign = ControlSide;
  dock.FDropOnControl = DropControl;
  dock.FFloating = false;
  dock.SetDockRect(place);
  const TPoint at = NewDockSite->ScreenToClient(place.TopLeft());
  NewDockSite->DockDrop(&dock, at.X, at.Y);
  return true;
}

// Call only while docked, as the host is used unchecked.
void TControl::NotifyHostDockSite(TMessage& Message) {
  FHostDockSite->Perform(CM_DOCKNOTIFICATION, reinterpret_cast<WPARAM>(this), reinterpret_cast<LPARAM>(&Message));
}

// ---- TWinControl ---------------------------------------------------------------------------------

void TWinControl::SetDockSite(bool Value) {
  if (FDockSite == Value) return;
  FDockSite = Value;
  UpdateDockManager();
}

void TWinControl::SetUseDockManager(bool Value) {
  if (FUseDockManager == Value) return;
  FUseDockManager = Value;
  UpdateDockManager();
}

void TWinControl::UpdateDockManager() {
  if (ComponentState().Contains(csLoading)) return;  // Loaded comes back here
  if (!FDockSite || !FUseDockManager) {
    // The clients stay docked and in FDockClients, so a manager created later can take them over.
    FDockManager.reset();
    return;
  }
  if (FDockManager != nullptr) return;
  FDockManager.reset(CreateDockManager());
  // Clients docked earlier go in one by one in list order, each at the site's usual side.
  for (TControl* client : FDockClients) FDockManager->InsertControl(client, alNone, nullptr);
}

IDockManager* TWinControl::CreateDockManager() { return new TDockTree(this); }

void TWinControl::DoAddDockClient(TControl* Client, const TRect& ARect) {
  // A dock manager places its clients itself.
  if (FDockManager != nullptr) Client->SetAlign(alNone);
  Client->SetParent(this);
  Client->SetBoundsRect(ARect);
}

// Dock and ForgetDockClient call this while the client is still listed and its FHostDockSite still
// set.
void TWinControl::DoRemoveDockClient(TControl*) {}

// Unlike Dock, this leaves the client's parent and bounds alone, and OnUnDock gets no chance to
// refuse.
void TWinControl::ForgetDockClient(TControl* Client) {
  if (FDockManager != nullptr) FDockManager->RemoveControl(Client);
  DoRemoveDockClient(Client);
  std::erase(FDockClients, Client);
  Client->FHostDockSite = nullptr;
}

void TWinControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  GetWindowRect(Handle(), &InfluenceRect);
  // The site also attracts drags passing within 10 pixels: a window from 100 to 300 reaches from
  // 90 to 310.
  InflateRect(InfluenceRect, 10, 10);
  OnGetSiteInfo(this, Client, InfluenceRect, MousePos, CanDock);
}

void TWinControl::PositionDockRect(TDragDockObject* DragDockObject) {
  if (FDockManager == nullptr) {
    DragDockObject->SetDockRect(DragDockObject->FloatingRect());
    return;
  }
  TRect rect;
  GetWindowRect(Handle(), &rect);
  // The drop control and side must be set by now; during a drag PlaceOnSite does that before the
  // messages are sent.
  FDockManager->PositionDockRect(DragDockObject->Control(), DragDockObject->DropOnControl(),
                                 DragDockObject->DropAlign(), rect);
  DragDockObject->SetDockRect(rect);
}

void TWinControl::DockOver(TDragDockObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  // Placed before the event, so a handler can still replace the rectangle.
  PositionDockRect(Source);
  OnDockOver(this, Source, X, Y, State, Accept);
}

void TWinControl::DockDrop(TDragDockObject* Source, Integer X, Integer Y) {
  TControl* control = Source->Control();
  const TRect place = ScreenToClientRect(this, Source->DockRect());
  // Holds alignment until the control is both parented and inserted. Each way out needs its
  // EnableAlign, hence the rethrow.
  DisableAlign();
  try {
    control->Dock(this, place);
    // Needed even when the control stays at this site, because DoUnDock removed it from the
    // manager.
    if (FDockManager != nullptr) FDockManager->InsertControl(control, Source->DropAlign(), Source->DropOnControl());
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
  OnDockDrop(this, Source, X, Y);
}

bool TWinControl::DoUnDock(TWinControl* NewTarget, TControl* Client) {
  bool allow = true;
  OnUnDock(this, Client, NewTarget, allow);
  // Takes back just the manager's place; the client list and FHostDockSite change later, in Dock.
  if (allow && FDockManager != nullptr) FDockManager->RemoveControl(Client);
  return allow;
}
