#pragma once
// The framework's dock tree: the default dock manager of a dock site. The docked clients share
// the site's client area as a tree of zones: a zone holds one client, or zones side by side or
// one above another, with a 4-pixel split between neighbours that the user can drag. Each client
// sits in its zone below (or, in a site aligned to the top or bottom, beside) a grabber with a
// close button: dragging the grabber undocks the client, a double click on it floats the client,
// the close button hides it (closes a form). A hidden client's zone gives its room to its
// neighbours until it shows again.
//
// The tree hooks the site's window procedure for the mouse on grabbers and splits and for the
// clients' notifications (CM_DOCKNOTIFICATION), and restores it when it goes.

#include <memory>

#include "platform/controls/ControlDock.h"

enum TDockOrientation { doNoOrient, doHorizontal, doVertical };

class TDockTree : public IDockManager {
public:
  explicit TDockTree(TWinControl* DockSite);
  ~TDockTree() override;
  TDockTree(const TDockTree&) = delete;
  TDockTree& operator=(const TDockTree&) = delete;

  void BeginUpdate() override;
  void EndUpdate() override;
  void GetControlBounds(TControl* Control, TRect& CtlBounds) override;
  void InsertControl(TControl* Control, TAlign InsertAt, TControl* DropCtl) override;
  void RemoveControl(TControl* Control) override;
  void PaintSite(HDC DC) override;
  // The part of the zone dropped on (the site's client area when DropCtl has none) on the
  // DropAlign side: its half, or all of it for alNone and alClient, and all of a site that shows no
  // client but Client.
  void PositionDockRect(TControl* Client, TControl* DropCtl, TAlign DropAlign, TRect& DockRect) override;
  void ResetBounds(bool Force) override;

  // The client whose zone holds a point of the site (client coordinates) and the part of it there:
  // HTCAPTION (the grabber), HTCLOSE (its close button) or HTCLIENT; on a split nullptr and
  // HTBORDER, elsewhere nullptr and HTNOWHERE.
  TControl* HitTest(TPoint MousePos, Integer& HTFlag);
  TWinControl* DockSite() const { return FDockSite; }
  Integer GrabberSize() const { return FGrabberSize; }
  // How the clients are arranged: the root zone's orientation (doNoOrient with one client).
  TDockOrientation Orientation() const;

protected:
  // The client's part of its zone: the zone less the grabber.
  virtual void AdjustDockRect(TControl* Control, TRect& ARect);
  // Paints a client's grabber and close button; ARect is its whole zone.
  virtual void PaintDockFrame(TCanvas* Canvas, TControl* Control, const TRect& ARect);
  // The site's messages, before its own procedure.
  virtual void WindowProcHook(TMessage& Message);
  // Grabbers lie at the left of their zones in a site aligned to the top or bottom, else on top.
  bool GrabbersOnLeft() const;
  // The close button's place in a zone.
  TRect CloseButtonRect(const TRect& Zone) const;

  Integer FGrabberSize = 12;

private:
  struct TZone;
  TZone* FindZone(TControl* Control) const;
  void LayoutZone(TZone* Zone, const TRect& Area);
  TRect SiteArea() const;
  // The split under a point: the zone before it (nullptr when the point is on none).
  TZone* SplitAt(TPoint MousePos) const;
  void MoveSplit(TPoint MousePos);
  void CloseClient(TControl* Control);
  void ClientNotification(TControl* Client, const TMessage& ClientMessage);

  TWinControl* FDockSite;
  TWndMethod FOldWndProc;
  std::unique_ptr<TZone> FRoot;
  Integer FUpdateCount = 0;
  bool FResetPending = false;
  TRect FLastArea;
  TControl* FClosePressed = nullptr;  // the client whose close button the mouse went down on
  TZone* FSizing = nullptr;           // the zone before the split being dragged
  TPoint FSizingFrom;
};
