// The default dock manager: zones, their layout, the grabbers' painting and the mouse on them.

#include "platform/controls/DockTree.h"

#include <algorithm>
#include <vector>

#include "platform/controls/ControlTree.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Gdi.h"

namespace {

// The gap between neighbouring zones, which is also the bar the mouse drags. Layout, hit testing
// and removal all count with it.
constexpr Integer kSplitWidth = 4;
// The least a zone keeps along its parent's orientation when a split is dragged.
constexpr Integer kMinExtent = 16;

// A rectangle's extent along an orientation: side by side (doVertical) counts widths.
Integer ExtentOf(const TRect& Rect, TDockOrientation Orientation) {
  return Orientation == doVertical ? Rect.Width() : Rect.Height();
}

}  // namespace

// One zone: a client (Control), or zones arranged by Orientation.
struct TDockTree::TZone {
  // A plain back pointer, null for the root. Children owns the zones, so whatever moves a zone to
  // another place must also set its Parent.
  TZone* Parent = nullptr;
  std::vector<std::unique_ptr<TZone>> Children;
  TDockOrientation Orientation = doNoOrient;
  // Set in a leaf and null in a zone that only arranges others. The tree does not own the control.
  TControl* Control = nullptr;
  // Its share along the parent's orientation: the shown zones of a parent share its room in the
  // proportions of their shares, so a zone that shows again gets its room back.
  Integer Extent = 0;
  // The area given by the last layout, grabber included. A hidden child is not laid out and keeps
  // its old Bounds, so users of Bounds test visibility first.
  TRect Bounds;

  bool Visible() const {
    if (Control != nullptr) return Control->Visible();
    return std::any_of(Children.begin(), Children.end(), [](const auto& c) { return c->Visible(); });
  }
  // Needs a Parent, so it must not be called on the root.
  std::size_t IndexIn() const {
    for (std::size_t i = 0; i < Parent->Children.size(); ++i)
      if (Parent->Children[i].get() == this) return i;
    return 0;
  }
  // The shares of the shown children become their extents as laid out, in pixels.
  void SharesFromLayout() {
    // Hidden children keep the share they had, and one without an area yet keeps the share it
    // asked for.
    for (auto& child : Children)
      if (child->Visible() && !IsRectEmpty(child->Bounds)) child->Extent = ExtentOf(child->Bounds, Orientation);
  }
  template <class F>
  void ForEachLeaf(const F& Visit) {
    if (Control != nullptr) Visit(this);
    for (auto& child : Children) child->ForEachLeaf(Visit);
  }
};

TDockTree::TDockTree(TWinControl* DockSite) : FDockSite(DockSite) {
  // The tree listens by replacing the site's window procedure and passes on what it does not
  // consume. The destructor puts the old one back, so the site must still exist then.
  FOldWndProc = DockSite->WindowProc;
  DockSite->WindowProc = [this](TMessage& Message) { WindowProcHook(Message); };
}

TDockTree::~TDockTree() { FDockSite->WindowProc = FOldWndProc; }

// An empty tree and a tree with a single client both give doNoOrient, as a leaf has no
// orientation.
TDockOrientation TDockTree::Orientation() const { return FRoot != nullptr ? FRoot->Orientation : doNoOrient; }

bool TDockTree::GrabbersOnLeft() const { return FDockSite->Align() == alTop || FDockSite->Align() == alBottom; }

void TDockTree::AdjustDockRect(TControl*, TRect& ARect) {
  if (GrabbersOnLeft()) ARect.Left += FGrabberSize;
  else ARect.Top += FGrabberSize;
}

TRect TDockTree::CloseButtonRect(const TRect& Zone) const {
  // With a grabber size of 12, say, the zone (0, 0, 100, 50) has its button at (1, 1, 10, 10) when
  // grabbers are on the left, and at (87, 1, 98, 10) when they run along the top.
  const Integer bottom = Zone.Top + FGrabberSize - 2;
  if (GrabbersOnLeft()) return TRect(Zone.Left + 1, Zone.Top + 1, Zone.Left + FGrabberSize - 2, bottom);
  return TRect(Zone.Right - FGrabberSize - 1, Zone.Top + 1, Zone.Right - 2, bottom);
}

// ---- zones ---------------------------------------------------------------------------------------

TDockTree::TZone* TDockTree::FindZone(TControl* Control) const {
  if (Control == nullptr || FRoot == nullptr) return nullptr;
  TZone* found = nullptr;
  FRoot->ForEachLeaf([&](TZone* z) {
    if (z->Control == Control) found = z;
  });
  return found;
}

void TDockTree::InsertControl(TControl* Control, TAlign InsertAt, TControl* DropCtl) {
  // A control has at most one zone, so inserting it again changes nothing, not even its place.
  if (FindZone(Control) != nullptr) return;
  auto zone = std::make_unique<TZone>();
  zone->Control = Control;
  if (FRoot == nullptr) {
    FRoot = std::move(zone);
    ResetBounds(true);
    return;
  }
  // Any other alignment falls back to an edge: the right where grabbers are on the left, the
  // bottom otherwise.
  if (InsertAt != alLeft && InsertAt != alRight && InsertAt != alTop && InsertAt != alBottom)
    InsertAt = GrabbersOnLeft() ? alRight : alBottom;
  const TDockOrientation orientation = InsertAt == alLeft || InsertAt == alRight ? doVertical : doHorizontal;
  const bool before = InsertAt == alLeft || InsertAt == alTop;
  TZone* target = FindZone(DropCtl);
  // With no drop control, or one that has no zone, the newcomer goes beside the whole layout.
  if (target == nullptr) target = FRoot.get();
  // The newcomer takes the room it asks for, at most half of the zone it goes beside.
  const Integer asked = orientation == doVertical ? Control->LRDockWidth() : Control->TBDockHeight();
  const Integer room = ExtentOf(target->Bounds, orientation);
  // Asking for 200 beside a zone of 300 gives min(200, 150) = 150. A zone not laid out yet has no
  // room to measure, so the wish is taken as it is.
  zone->Extent = room > 0 ? std::min(asked, room / 2) : asked;
  if (target->Parent != nullptr && target->Parent->Orientation == orientation) {
    TZone* parent = target->Parent;
    // The newcomer's extent is in pixels, so its siblings' shares must be too before they are
    // mixed. The target then pays for it: 300 less 100 leaves 200, and the other siblings keep
    // their shares.
    parent->SharesFromLayout();
    target->Extent = std::max(0, target->Extent - zone->Extent);
    zone->Parent = parent;
    const auto at = static_cast<std::ptrdiff_t>(target->IndexIn() + (before ? 0 : 1));
    parent->Children.insert(parent->Children.begin() + at, std::move(zone));
  } else {
    // The zone dropped on splits: a new zone in its place holds both.
    auto split = std::make_unique<TZone>();
    split->Orientation = orientation;
    // The new zone takes over the target's share, so the proportions in the parent above stay as
    // they were.
    split->Extent = target->Extent;
    split->Parent = target->Parent;
    // The slot must be found before the target is moved out of it, since IndexIn looks for the
    // target's pointer among the parent's children.
    std::unique_ptr<TZone>& place = target->Parent != nullptr ? target->Parent->Children[target->IndexIn()] : FRoot;
    std::unique_ptr<TZone> old = std::move(place);
    // The old zone's share now counts along the new orientation: of 300 pixels with 100 for the
    // newcomer it keeps 200. With no layout yet, both get the same share and so split evenly.
    old->Extent = room > 0 ? room - zone->Extent : asked;
    old->Parent = zone->Parent = split.get();
    if (before) {
      split->Children.push_back(std::move(zone));
      split->Children.push_back(std::move(old));
    } else {
      split->Children.push_back(std::move(old));
      split->Children.push_back(std::move(zone));
    }
    place = std::move(split);
  }
  ResetBounds(true);
}

void TDockTree::RemoveControl(TControl* Control) {
  TZone* zone = FindZone(Control);
  if (zone == nullptr) return;
  // Neither a pending press nor a split drag may outlive the zones it refers to. Any removal ends
  // the drag, because the tree may be rearranged below.
  if (FClosePressed == Control) FClosePressed = nullptr;
  FSizing = nullptr;
  if (zone == FRoot.get()) {
    FRoot.reset();
  } else {
    TZone* parent = zone->Parent;
    // A zone with children has at least two, which insertion and the collapse below maintain. So a
    // first child always has a neighbour after it.
    const std::size_t at = zone->IndexIn();
    // Its room goes to the neighbour before it (after it when it was first).
    TZone* heir = parent->Children[at > 0 ? at - 1 : at + 1].get();
    // The bar between the two disappears as well, so its pixels go along: 100 beside a removed 50
    // becomes 154.
    heir->Extent += zone->Extent + kSplitWidth;
    parent->Children.erase(parent->Children.begin() + static_cast<std::ptrdiff_t>(at));
    if (parent->Children.size() == 1) {
      // A zone left with one child gives its place to it.
      std::unique_ptr<TZone> only = std::move(parent->Children.front());
      // Its old share counted along the removed parent's orientation. In the new place the
      // parent's own share is the one that fits.
      only->Extent = parent->Extent;
      only->Parent = parent->Parent;
      // This slot owns parent, so the assignment below destroys it. The remaining child and all
      // that is needed from parent must be taken out before that.
      std::unique_ptr<TZone>& place = parent->Parent != nullptr ? parent->Parent->Children[parent->IndexIn()] : FRoot;
      place = std::move(only);
    }
  }
  ResetBounds(true);
}

void TDockTree::GetControlBounds(TControl* Control, TRect& CtlBounds) {
  if (TZone* zone = FindZone(Control)) CtlBounds = zone->Bounds;
  else CtlBounds = TRect();
}

// ---- layout ----------------------------------------------------------------------------------------

TRect TDockTree::SiteArea() const {
  TRect area = FDockSite->ClientRect();
  FDockSite->AdjustClientRect(area);
  return area;
}

void TDockTree::BeginUpdate() { ++FUpdateCount; }

void TDockTree::EndUpdate() {
  // Pairs may nest, and only the outermost end lays out, once, if something asked meanwhile. An
  // end without a begin is ignored.
  if (FUpdateCount > 0 && --FUpdateCount == 0 && FResetPending) ResetBounds(true);
}

void TDockTree::ResetBounds(bool Force) {
  if (FUpdateCount > 0) {
    FResetPending = true;
    return;
  }
  FResetPending = false;
  const TRect area = SiteArea();
  // An unforced call is for a site that may have been resized, and does nothing when the area is
  // the same. Changes to the tree leave the area alone and therefore have to force.
  if (!Force && area == FLastArea) return;
  FLastArea = area;
  if (FRoot != nullptr) LayoutZone(FRoot.get(), area);
  FDockSite->Invalidate();
}

void TDockTree::LayoutZone(TZone* Zone, const TRect& Area) {
  Zone->Bounds = Area;
  if (Zone->Control != nullptr) {
    // A hidden control is left where it is. A shown one gets the zone's area less the grabber.
    if (!Zone->Control->Visible()) return;
    TRect inner = Area;
    AdjustDockRect(Zone->Control, inner);
    Zone->Control->SetBoundsRect(inner);
    return;
  }
  // Hidden children take neither room nor a bar, so their neighbours close up over them.
  std::vector<TZone*> shown;
  for (auto& child : Zone->Children)
    if (child->Visible()) shown.push_back(child.get());
  if (shown.empty()) return;
  const bool sideBySide = Zone->Orientation == doVertical;
  const Integer splits = kSplitWidth * static_cast<Integer>(shown.size() - 1);
  const Integer room = std::max(0, ExtentOf(Area, Zone->Orientation) - splits);
  // 64 bits, because a share multiplied by the room can exceed 32 bits before the division.
  Int64 asked = 0;
  for (TZone* z : shown) asked += std::max(z->Extent, 0);
  // The room is shared in the proportions of the shares; the last zone takes what rounding leaves.
  Integer start = sideBySide ? Area.Left : Area.Top, left = room;
  // Shares of 100 and 300 in a width of 204 leave 200 after one bar. The first zone gets 100 * 200
  // / 400 = 50 and spans 0 to 50, the second takes the remaining 150 and spans 54 to 204.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    TZone* z = shown[i];
    Integer extent = left;
    // When no shown zone has a positive share the room is divided evenly, which also avoids
    // dividing by zero.
    if (i + 1 < shown.size())
      extent = asked > 0 ? static_cast<Integer>(Int64(std::max(z->Extent, 0)) * room / asked)
                         : room / static_cast<Integer>(shown.size());
    extent = std::min(extent, left);
    const TRect part = sideBySide ? TRect(start, Area.Top, start + extent, Area.Bottom)
                                  : TRect(Area.Left, start, Area.Right, start + extent);
    LayoutZone(z, part);
    start += extent + kSplitWidth;
    left -= extent;
  }
}

void TDockTree::PositionDockRect(TControl* Client, TControl* DropCtl, TAlign DropAlign, TRect& DockRect) {
  TRect rect = SiteArea();
  // A site whose only shown client is the one dragged is as good as empty.
  bool others = false;
  if (FRoot != nullptr)
    FRoot->ForEachLeaf([&](TZone* z) { others = others || (z->Control != Client && z->Control->Visible()); });
  if (others) {
    if (TZone* zone = FindZone(DropCtl)) rect = zone->Bounds;
    // Half the zone is the most InsertControl gives a newcomer beside a laid-out zone, so the
    // control may end up smaller than this preview. Other alignments keep the whole rectangle.
    switch (DropAlign) {
      case alLeft: rect.Right = rect.Left + rect.Width() / 2; break;
      case alRight: rect.Left = rect.Right - rect.Width() / 2; break;
      case alTop: rect.Bottom = rect.Top + rect.Height() / 2; break;
      case alBottom: rect.Top = rect.Bottom - rect.Height() / 2; break;
      default: break;
    }
  }
  DockRect = ClientToScreenRect(FDockSite, rect);
}

// ---- painting ----------------------------------------------------------------------------------------

void TDockTree::PaintSite(HDC DC) {
  if (FRoot == nullptr) return;
  TCanvas canvas;
  BindCanvasToDC(&canvas, DC);
  FRoot->ForEachLeaf([&](TZone* z) {
    if (z->Control->Visible()) PaintDockFrame(&canvas, z->Control, z->Bounds);
  });
  // The canvas only borrows the DC, so it is detached before it goes out of scope.
  canvas.SetSurface(nullptr);
}

// Two raised ridges along the grabber and a close button at its end.
void TDockTree::PaintDockFrame(TCanvas* Canvas, TControl*, const TRect& ARect) {
  TRect close = CloseButtonRect(ARect);
  for (Integer ridge = 0; ridge < 2; ++ridge) {
    // The ridges start 3 and 7 pixels in and are 3 thick, which leaves one pixel between them.
    const Integer offset = 3 + ridge * 4;
    TRect r = GrabbersOnLeft() ? TRect(ARect.Left + offset, close.Bottom + 2, ARect.Left + offset + 3, ARect.Bottom - 2)
                               : TRect(ARect.Left + 2, ARect.Top + offset, close.Left - 2, ARect.Top + offset + 3);
    if (r.Width() > 0 && r.Height() > 0) Frame3D(Canvas, r, clBtnHighlight, clBtnShadow, 1);
  }
  DrawFrameControl(Canvas->Handle(), &close, DFC_BUTTON, DFCS_BUTTONPUSH);
  Canvas->Pen()->SetColor(clBtnText);
  const Integer inset = 3;
  for (Integer d = 0; d < 2; ++d) {  // the cross, two pixels thick
    Canvas->MoveTo(close.Left + inset + d, close.Top + inset);
    Canvas->LineTo(close.Right - inset + d, close.Bottom - inset);
    Canvas->MoveTo(close.Right - inset - 1 + d, close.Top + inset);
    Canvas->LineTo(close.Left + inset - 1 + d, close.Bottom - inset);
  }
}

// ---- the mouse -------------------------------------------------------------------------------------

TControl* TDockTree::HitTest(TPoint MousePos, Integer& HTFlag) {
  HTFlag = HTNOWHERE;
  if (FRoot == nullptr) return nullptr;
  TControl* control = nullptr;
  // The first shown leaf under the point wins. Its control is returned wherever in the zone the
  // point lies, and HTFlag tells the part.
  FRoot->ForEachLeaf([&](TZone* z) {
    if (control != nullptr || !z->Control->Visible() || !PtInRect(z->Bounds, MousePos)) return;
    control = z->Control;
    TRect client = z->Bounds;
    AdjustDockRect(control, client);
    // The close button lies within the grabber, so it is tested before the grabber can claim the
    // point.
    if (PtInRect(CloseButtonRect(z->Bounds), MousePos)) HTFlag = HTCLOSE;
    else if (PtInRect(client, MousePos)) HTFlag = HTCLIENT;
    else HTFlag = HTCAPTION;
  });
  // Bars belong to no leaf, so they are looked for only when no client was hit. The result is then
  // null with HTBORDER.
  if (control == nullptr && SplitAt(MousePos) != nullptr) HTFlag = HTBORDER;
  return control;
}

// Returns the zone before the bar, the one that grows when the bar moves right or down. The search
// descends through the zones containing the point, with the lambda passed to itself for the
// recursion.
TDockTree::TZone* TDockTree::SplitAt(TPoint MousePos) const {
  TZone* found = nullptr;
  const auto visit = [&](const auto& self, TZone* zone) -> void {
    if (found != nullptr || zone->Control != nullptr || !PtInRect(zone->Bounds, MousePos)) return;
    TZone* previous = nullptr;
    for (auto& child : zone->Children) {
      if (!child->Visible()) continue;
      if (previous != nullptr) {
        const bool sideBySide = zone->Orientation == doVertical;
        const Integer from = sideBySide ? previous->Bounds.Right : previous->Bounds.Bottom;
        const Integer at = sideBySide ? MousePos.X : MousePos.Y;
        // A bar begins where the previous shown zone ends: with its right edge at 50, the
        // positions 50 to 53 hit.
        if (at >= from && at < from + kSplitWidth) {
          found = previous;
          return;
        }
      }
      self(self, child.get());
      previous = child.get();
    }
  };
  if (FRoot != nullptr) visit(visit, FRoot.get());
  return found;
}

void TDockTree::MoveSplit(TPoint MousePos) {
  TZone* parent = FSizing->Parent;
  const bool sideBySide = parent->Orientation == doVertical;
  TZone* next = nullptr;
  // The partner is the next shown zone, as hidden ones between the two have no area to give.
  for (std::size_t i = FSizing->IndexIn() + 1; i < parent->Children.size() && next == nullptr; ++i)
    if (parent->Children[i]->Visible()) next = parent->Children[i].get();
  if (next == nullptr) return;
  // Mouse movement is in pixels, so the shares must be pixels before the movement is added to
  // them.
  parent->SharesFromLayout();
  Integer delta = sideBySide ? MousePos.X - FSizingFrom.X : MousePos.Y - FSizingFrom.Y;
  delta = std::clamp(delta, kMinExtent - FSizing->Extent, next->Extent - kMinExtent);
  if (delta == 0) return;
  // One zone gains what the other loses, so the sum and the other zones stay the same. The
  // starting point advances only by the movement applied, so a bar held at its limit waits until
  // the mouse returns to it.
  FSizing->Extent += delta;
  next->Extent -= delta;
  (sideBySide ? FSizingFrom.X : FSizingFrom.Y) += delta;
  LayoutZone(parent, parent->Bounds);
  FDockSite->Invalidate();
}

// A form is closed through Close, so its own close handling decides what happens; any other
// control is just hidden. Hiding keeps the zone and its share for when the control shows again.
void TDockTree::CloseClient(TControl* Control) {
  if (auto* form = dynamic_cast<TCustomForm*>(Control)) form->Close();
  else Control->Hide();
}

void TDockTree::ClientNotification(TControl* Client, const TMessage& ClientMessage) {
  if (FindZone(Client) == nullptr) return;
  // Visibility changes who shares the room, so the site is laid out again. Anything else needs
  // only a repaint.
  if (ClientMessage.Msg == CM_VISIBLECHANGED) ResetBounds(true);
  else FDockSite->Invalidate();  // its caption
}

void TDockTree::WindowProcHook(TMessage& Message) {
  // Decoded for every message, but only the mouse cases use it. In the switch below, return
  // consumes a message and break hands it to the site's old procedure.
  const TPoint point(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
  Integer part = HTNOWHERE;
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: {
      TControl* control = HitTest(point, part);
      // A press on a grabber belongs to the client's drag (which holds the mouse from now on),
      // measured from where the press happened, not from where a program behind its input finds
      // the pointer; presses on close buttons and splits go on to the site, which captures it.
      if (part == HTCAPTION) {
        TControlTree::BeginDragFrom(control, FDockSite->ClientToScreen(point), false, -1);
        return;
      }
      // Only remembered here; the client closes when the button is released over the same close
      // button.
      if (part == HTCLOSE) FClosePressed = control;
      if (part == HTBORDER) {
        FSizing = SplitAt(point);
        FSizingFrom = point;
      }
      break;
    }
    case WM_LBUTTONDBLCLK: {
      TControl* control = HitTest(point, part);
      if (part == HTCAPTION) {
        control->ManualDock(nullptr);
        return;
      }
      break;
    }
    case WM_MOUSEMOVE:
      if (FSizing != nullptr) MoveSplit(point);
      break;
    case WM_LBUTTONUP:
      FSizing = nullptr;
      if (TControl* pressed = FClosePressed) {
        // Cleared before closing, so that whatever closing sets off finds no press pending.
        FClosePressed = nullptr;
        // HitTest fills in part, so it has to stay on the left of the && that reads it.
        if (HitTest(point, part) == pressed && part == HTCLOSE) {
          // The site finishes with the release before closing can change the tree. The return then
          // keeps it from getting the message twice.
          FOldWndProc(Message);
          CloseClient(pressed);
          return;
        }
      }
      break;
    case WM_SETCURSOR:
      // Here LParam carries a hit code, not a position, so the pointer's place is asked for
      // separately.
      if (LoWord(Message.LParam) == HTCLIENT) {
        TPoint cursor;
        GetCursorPos(&cursor);
        if (TZone* split = SplitAt(FDockSite->ScreenToClient(cursor))) {
          SetCursorShape(split->Parent->Orientation == doVertical ? crHSplit : crVSplit);
          // A result of 1 reports the cursor as set, so the site's own does not replace the split
          // cursor.
          Message.Result = 1;
          return;
        }
      }
      break;
    case CM_DOCKNOTIFICATION:
      ClientNotification(reinterpret_cast<TControl*>(Message.WParam),
                         *reinterpret_cast<const TMessage*>(Message.LParam));
      return;
    default:
      break;
  }
  FOldWndProc(Message);
}
