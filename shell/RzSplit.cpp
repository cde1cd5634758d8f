// The splitter's state: construction, the position arithmetic (margins, percentages, the fixed
// pane) and the layout of the panes and the bar.

#include "shell/RzSplit.h"

#include <climits>

#include "platform/controls/Forms.h"
#include "platform/system/MathUtils.h"

namespace Rz {

namespace {
// Converts a share of a length to whole pixels: 50 percent of 198 is 99. Callers pass Size() less
// half the bar, the same base SetPosition divides by when it derives FPercent.
Integer Percentage(Integer Percent, Integer Size) { return static_cast<Integer>(Round(Percent / 100.0 * Size)); }
}  // namespace

TRzSplitter::TRzSplitter(TComponent* AOwner) : TRzCustomPanel(AOwner) {
  // The splitter takes no dropped controls itself: they go into its panes.
  SetControlStyle((ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption}) +
                  TControlStyle{csCaptureMouse, csOpaque, csDisplayDragImage});
  FBorderOuter = fsNone;
  // The panes are held by plain pointers because passing this as owner makes the splitter free
  // them. FSplitter is set before the pane gets its parent, so messages sent during parenting
  // already find it.
  for (Integer i = 0; i < 2; ++i) {
    auto* pane = new TRzSplitterPane(this);
    pane->FSplitter = this;
    pane->SetParent(this);
    FPanes[i] = pane;
    FPanesControlList[i] = std::make_unique<TStringList>();
    FPaneData[i] = std::make_unique<TRzPaneData>(pane);
  }
  // The panes' docking events reach the splitter's own, the splitter as Sender.
  const auto forward = [this](TRzSplitterPane* Pane, TGetSiteInfoEvent TRzSplitter::*SiteInfo,
                              TDockOverEvent TRzSplitter::*Over, TDockDropEvent TRzSplitter::*Drop,
                              TUnDockEvent TRzSplitter::*UnDock) {
    // The lambda captures which event member to use, not the handler in it, so a handler assigned
    // to the splitter after construction is still reached.
    Pane->OnGetSiteInfo = [this, SiteInfo](TObject*, TControl* Client, TRect& Influence, TPoint Pos, bool& CanDock) {
      (this->*SiteInfo)(this, Client, Influence, Pos, CanDock);
    };
    Pane->OnDockOver = [this, Over](TObject*, TDragDockObject* Source, Integer X, Integer Y, TDragState State,
                                    bool& Accept) { (this->*Over)(this, Source, X, Y, State, Accept); };
    Pane->OnDockDrop = [this, Drop](TObject*, TDragDockObject* Source, Integer X, Integer Y) {
      (this->*Drop)(this, Source, X, Y);
    };
    Pane->OnUnDock = [this, UnDock](TObject*, TControl* Client, TWinControl* NewTarget, bool& Allow) {
      (this->*UnDock)(this, Client, NewTarget, Allow);
    };
  };
  forward(FPanes[0], &TRzSplitter::OnULGetSiteInfo, &TRzSplitter::OnULDockOver, &TRzSplitter::OnULDockDrop,
          &TRzSplitter::OnULUnDock);
  forward(FPanes[1], &TRzSplitter::OnLRGetSiteInfo, &TRzSplitter::OnLRDockOver, &TRzSplitter::OnLRDockDrop,
          &TRzSplitter::OnLRUnDock);
  // Without a Screen object there is nowhere to register the bar cursors, so the step is skipped.
  if (Screen != nullptr) RegisterSplitterCursors();
  // Keeps the splitter's own painting from running over its child panes.
  FStyle |= WS_CLIPCHILDREN;
  // The default size has to be in place before the next two calls, since both may measure from
  // Size(). With the defaults, Position 100 of 200 gives a manual position and a fixed size of
  // 100.
  SetBounds(Left(), Top(), 200, 100);
  UpdateManualPosition(FPosition);
  UpdateFixedSize();
  ResizePanes();
}

TRzSplitter::~TRzSplitter() {
  // A drag still in progress holds a device context, which is given back here.
  if (FMaskDC != nullptr) EndDragDrawing();
}

// ---- geometry ----------------------------------------------------------------------------------

TRect TRzSplitter::PaneArea() {
  TRect area = ClientRect();
  // A dock site lays its docked clients over the whole client area.
  if (!DockSite()) area = AdjustRectForBorders(area, true);
  return area;
}

Integer TRzSplitter::GetBorderInset() {
  Integer inset = BorderWidth();
  for (TFrameStyleEx style : {FBorderOuter, FBorderInner}) {
    Integer depth = 0;
    switch (style) {
      case fsFlat: depth = 1; break;
      case fsStatus:
      case fsPopup: depth = BevelWidth(); break;
      case fsGroove: case fsBump: case fsLowered: case fsButtonDown: case fsRaised: case fsButtonUp: depth = 2; break;
      default: break;  // fsNone, and the flat bold and rounded lines count nothing here
    }
    if (FBorderSides.Contains(sdLeft)) inset += depth;
    if (FBorderSides.Contains(sdTop)) inset += depth;
  }
  return inset;
}

void TRzSplitter::ResizePanes() {
  // During loading the position, margins and size arrive one by one, so no layout is attempted
  // from a half-read state.
  if (ComponentState().Contains(csLoading)) return;
  const TRect area = PaneArea();
  const Integer l = area.Left, t = area.Top, w = area.Width(), h = area.Height();
  const Integer p = FPosition, sw = FSplitterWidth;
  const bool horizontal = FOrientation == orHorizontal;
  TRzSplitterPane* upper = FPanes[0];
  TRzSplitterPane* lower = FPanes[1];
  // Alignment stays off while several bounds change in a row, otherwise each SetBounds could start
  // a realignment against a half-finished layout.
  DisableAlign();
  if (upper->Visible() && lower->Visible()) {
    // Pane, bar and pane tile the area without gaps. In a 200 by 100 area with Position 100 and a
    // 4 pixel bar, the upper pane covers 0 to 100, the bar 100 to 104, and the lower pane gets the
    // remaining 96.
    if (horizontal) {
      upper->SetBounds(l, t, p, h);
      FBarRect = Bounds(l + p, t, sw, h);
      lower->SetBounds(l + p + sw, t, w - p - sw, h);
    } else {
      upper->SetBounds(l, t, w, p);
      FBarRect = Bounds(l, t + p, w, sw);
      lower->SetBounds(l, t + p + sw, w, h - p - sw);
    }
  } else {
    // One visible pane takes the whole area, and with both hidden the lower one counts as shown.
    // FPosition is left alone, so the earlier split returns when the other pane reappears. The bar
    // shrinks to zero thickness, which also leaves the hot spot too thin to be hit.
    TRzSplitterPane* shown = upper->Visible() ? upper : lower;
    TRzSplitterPane* hidden = shown == upper ? lower : upper;
    shown->SetBounds(l, t, w, h);
    hidden->SetBounds(l, t, horizontal ? 0 : w, horizontal ? h : 0);
    FBarRect = horizontal ? Bounds(l, t, 0, h) : Bounds(l, t, w, 0);
  }
  // Must follow the assignment of FBarRect, from which the hot spot is computed.
  UpdateHotSpotRect();
  // Nested splitters follow their pane's new size.
  for (TRzSplitterPane* pane : FPanes)
    for (Integer i = 0; i < pane->ControlCount(); ++i)
      if (auto* nested = dynamic_cast<TRzSplitter*>(pane->Controls(i))) nested->ResizePanes();
  EnableAlign();
  // In a live drag the panes are redrawn at once rather than at the next paint message, so their
  // contents keep up with the bar.
  if (FRealTimeDrag) {
    upper->Repaint();
    lower->Repaint();
  }
  DrawSplitter();
}

void TRzSplitter::UpdateHotSpotRect() {
  if (FOrientation == orHorizontal) {
    const Integer centre = FBarRect.Top + FBarRect.Height() / 2;
    // Half the hot spot's length, laid off on both sides of the bar's centre. A bar 100 high at 40
    // percent gives 40, so half is 20 and the spot runs from 30 to 70.
    const Integer half = static_cast<Integer>(Round(FHotSpotSizePercent / 100.0 * FBarRect.Height())) / 2;
    FHotSpotRect = TRect(FBarRect.Left, centre - half, FBarRect.Right, centre + half);
  } else {
    const Integer centre = FBarRect.Left + FBarRect.Width() / 2;
    const Integer half = static_cast<Integer>(Round(FHotSpotSizePercent / 100.0 * FBarRect.Width())) / 2;
    FHotSpotRect = TRect(centre - half, FBarRect.Top, centre + half, FBarRect.Bottom);
  }
}

void TRzSplitter::ConstrainPosition(Integer& Pos) {
  // With a pane hidden there is no split to bound, so the value passes unchanged.
  if (!BothPanesVisible()) return;
  // A closed hot spot may push the bar past the margins to the very edge. This works only if
  // FHotSpotClosed is set before the position is changed, as CloseHotSpot does.
  const bool ignore = FHotSpotClosed && FHotSpotIgnoreMargins;
  const Integer first = ignore ? 0 : FMarginMin;
  const Integer second = ignore ? 0 : FMarginMax;
  if (Pos < first) Pos = first;
  // The far limit wins when the two margins leave no room.
  const Integer limit = Size() - second - FSplitterWidth - 2 * GetBorderInset();
  // Callers rely on this clamp when they pass INT_MAX for "as far as possible". With Size() 200, a
  // 4 pixel bar and no margin or border inset, the result is 196.
  if (Pos > limit) Pos = limit;
}

// ---- position ------------------------------------------------------------------------------------

void TRzSplitter::SetPosition(Integer Value) {
  // During a resize an unchanged position must still go through, because the panes, the percentage
  // and the fixed size depend on the new Size(). As a result OnChanging and OnChange also fire for
  // resizes that leave the bar where it was.
  if (!FResizing && Value == FPosition) return;
  ConstrainPosition(Value);
  // The handler sees the position after clamping and can only refuse it. A refusal leaves the
  // position, percentage and layout as they were.
  if (!DoChanging(Value)) return;
  FPosition = Value;
  const Integer divisor = Size() - HalfBar();
  // Position 99 in a 200 pixel splitter with a 4 pixel bar is 99 of 198, so 50 percent. The zero
  // test avoids a division by zero when the splitter is no larger than half its bar.
  FPercent = divisor == 0 ? 0 : static_cast<Integer>(Round(static_cast<double>(Value) / divisor * 100));
  ResizePanes();
  UpdateFixedSize();
  // Raised last, so a handler reads the finished layout and fixed size. FManualPosition is not
  // touched here; callers acting on a deliberate choice update it themselves.
  DoChange();
}

void TRzSplitter::ChangePosition(Integer Value) {
  if (Value == FPosition) return;
  SetPosition(Value);
  // Uses FPosition rather than Value, since the request may have been clamped or refused.
  UpdateManualPosition(FPosition);
}

void TRzSplitter::UpdateManualPosition(Integer Pos) {
  // Measured from the fixed pane's own edge, so the number stays meaningful when the splitter
  // changes size. At Size() 300 and position 200 it is 100 for a fixed lower-right pane, and 200
  // otherwise.
  FManualPosition = FFixedPane == fpLowerRight ? Size() - Pos : Pos;
}

void TRzSplitter::UpdateFixedSize() {
  FFixedSize = FFixedPane == fpLowerRight ? Size() - FPosition : FPosition;
}

void TRzSplitter::Resize() {
  TRzCustomPanel::Resize();
  // A resize can arrive before the constructor has made the second pane, or while the component is
  // being written or destroyed; none of these should move the bar.
  if (FPanes[1] == nullptr || ComponentState().Contains(csWriting) || ComponentState().Contains(csDestroying)) return;
  FResizing = true;
  const Integer s = Size() - HalfBar();
  if (FFixedPane == fpUpperLeft) {
    if (FUsePercent) {
      // The margins are refreshed first because SetPosition clamps against them.
      SetMarginMin(Percentage(FPercentMin, s));
      SetMarginMax(s - Percentage(FPercentMax, s));
      SetPosition(FHotSpotClosedToMin ? 0 : FHotSpotClosedToMax ? s : Percentage(FPercent, s));
    } else {
      // FPosition may have been squeezed by an earlier shrink while FManualPosition kept the
      // choice. With a choice of 150, no margins or border inset and a 4 pixel bar, a width of 100
      // forces 96; back at 200, the second call restores 150.
      SetPosition(FHotSpotClosedToMin ? 0 : FHotSpotClosedToMax ? INT_MAX : FPosition);
      // The pane grows back toward the size the user chose.
      if (FManualPosition > FPosition && !FHotSpotClosed) SetPosition(FManualPosition);
    }
  } else {
    // Holds the lower-right size constant: position 200 of 300 leaves 100, so at 400 the bar moves
    // to 300.
    SetPosition(Size() - FFixedSize);
    if (FManualPosition > FPosition && !FHotSpotClosed) SetPosition(Size() - FManualPosition);
    if (FHotSpotClosed) FHotSpotPosition = Size() - FManualPosition;
  }
  FResizing = false;
}

void TRzSplitter::SetPercent(Integer Value) {
  FPercent = Value;
  if (ComponentState().Contains(csLoading)) return;
  // Comes before the move because it recomputes both margins from their percentages, and those
  // bound the new position. While loading, only the percentage is stored.
  SetUsePercent(true);
  SetPosition(Percentage(Value, Size() - HalfBar()));
}

void TRzSplitter::SetPercentMin(Integer Value) {
  FPercentMin = std::max(Value, 0);
  if (ComponentState().Contains(csLoading) || !FUsePercent) return;
  SetMarginMin(Percentage(FPercentMin, Size() - HalfBar()));
}

void TRzSplitter::SetPercentMax(Integer Value) {
  FPercentMax = std::min(Value, 100);
  if (ComponentState().Contains(csLoading) || !FUsePercent) return;
  const Integer s = Size() - HalfBar();
  // The far margin is a distance from the end, not a position. With s at 198 and a maximum of 80
  // percent, the bar may reach 158, so the margin is 40.
  SetMarginMax(s - Percentage(FPercentMax, s));
}

void TRzSplitter::SetUsePercent(bool Value) {
  FUsePercent = Value;
  if (!Value) return;
  // Percentages are measured from the upper-left edge, so this mode needs that pane fixed;
  // SetFixedPane in turn switches the mode off for the lower-right one. Turning percentages off
  // keeps the last computed pixel margins.
  SetFixedPane(fpUpperLeft);
  SetPercentMin(FPercentMin);
  SetPercentMax(FPercentMax);
}

void TRzSplitter::SetMarginMin(Integer Value) {
  FMarginMin = std::max(Value, 0);
  // The margin being set gives way to the other: at Size() 100 with a far margin of 40, asking for
  // 80 yields 60. The bar itself is not moved; new margins take effect at the next SetPosition.
  if (FMarginMin + FMarginMax > Size()) FMarginMin = Size() - FMarginMax;
}

void TRzSplitter::SetMarginMax(Integer Value) {
  FMarginMax = std::max(Value, 0);
  if (FMarginMin + FMarginMax > Size()) FMarginMax = Size() - FMarginMin;
}

void TRzSplitter::SetFixedPane(TFixedPane Value) {
  FFixedPane = Value;
  if (Value == fpLowerRight) FUsePercent = false;
  // The remembered sizes are measured from a pane's edge, so a change of fixed pane means
  // measuring them again from the current bar.
  UpdateManualPosition(FPosition);
  UpdateFixedSize();
}

void TRzSplitter::SetOrientation(TOrientation Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  if (FUsePercent) {
    // Size() already measures along the new axis here, so the percentage is converted to pixels of
    // the new direction. Without percentages the pixel position is carried over.
    const Integer s = Size() - HalfBar();
    SetPosition(Percentage(FPercent, s));
    SetMarginMin(Percentage(FPercentMin, s));
    SetMarginMax(s - Percentage(FPercentMax, s));
  }
  // Laid out the new way even when the position comes out the same.
  ResizePanes();
  DrawSplitter();
}

// ---- hot spot ------------------------------------------------------------------------------------

void TRzSplitter::ResetHotSpot() {
  FHotSpotClosed = false;
  FHotSpotClosedToMin = false;
  FHotSpotClosedToMax = false;
}

void TRzSplitter::RestoreHotSpot() {
  if (!FHotSpotClosed) return;
  // The flags are cleared first so the margins apply again when the bar moves back.
  ResetHotSpot();
  SetPosition(FHotSpotPosition);
  UpdateManualPosition(FPosition);
}

void TRzSplitter::CloseHotSpot(bool ToMin) {
  if (FHotSpotClosed) return;
  FHotSpotClosed = true;
  // Saved before the bar moves, since SetPosition overwrites FPosition. FManualPosition is left
  // alone, so it still holds the size from before the closing.
  FHotSpotPosition = FPosition;
  if (ToMin) {
    FHotSpotClosedToMin = true;
    SetPosition(0);
  } else {
    FHotSpotClosedToMax = true;
    SetPosition(INT_MAX);
  }
}

// ---- bar and hot-spot appearance -------------------------------------------------------------------

void TRzSplitter::SetSplitterWidth(Word Value) {
  FSplitterWidth = Value;
  // ResizePanes returns early while loading, so the bar rectangle takes its new thickness here as
  // well.
  if (FOrientation == orHorizontal) FBarRect.Right = FBarRect.Left + Value;
  else FBarRect.Bottom = FBarRect.Top + Value;
  ResizePanes();
  Invalidate();
}

void TRzSplitter::SetSplitterStyle(TSplitterStyle Value) {
  FSplitterStyle = Value;
  // The grooves and bumps need room for their two strips.
  if (Value != ssStandard && FSplitterWidth < 6) SetSplitterWidth(6);
  Invalidate();
}

void TRzSplitter::SetHotSpotVisible(bool Value) {
  FHotSpotVisible = Value;
  if (Value && FSplitterWidth < 7) SetSplitterWidth(7);
  Invalidate();
}

void TRzSplitter::SetHotSpotSizePercent(Integer Value) {
  FHotSpotSizePercent = Value;
  // Depends only on the bar rectangle, so the panes need no new layout.
  UpdateHotSpotRect();
  Invalidate();
}

void TRzSplitter::SetHotSpotHighlight(TColor Value) { StoreAndRepaint(FHotSpotHighlight, Value); }
void TRzSplitter::SetHotSpotDirection(THotSpotDirection Value) { StoreAndRepaint(FHotSpotDirection, Value); }
void TRzSplitter::SetGradientColorAdjustment(Integer Value) { StoreAndRepaint(FGradientColorAdjustment, Value); }
void TRzSplitter::SetGradientPath(TRzGroupBarGradientPath Value) { StoreAndRepaint(FGradientPath, Value); }

void TRzSplitter::BordersResized() {
  TRzCustomPanel::BordersResized();
  // Frame changes alter the area the panes share, so they are laid out again.
  ResizePanes();
}

// ---- panes -----------------------------------------------------------------------------------------

void TRzSplitter::SetSelectedPane(TSelectedPane Value) { FSelectedPane = Value; }

TRzSplitterPane* TRzSplitter::GetActivePane() const { return FPanes[FSelectedPane == spUpperLeft ? 0 : 1]; }

void TRzSplitter::SetSplitterParentColor(bool Value) {
  SetParentColor(Value);
  for (TRzSplitterPane* pane : FPanes) pane->SetParentColor(Value);
}

void TRzSplitter::SetTransparent(bool Value) {
  TRzCustomPanel::SetTransparent(Value);
  // The null test covers a call made before the constructor has filled FPanes.
  for (TRzSplitterPane* pane : FPanes)
    if (pane != nullptr) pane->SetTransparent(Value);
}

void TRzSplitter::AlignControls(TControl* AControl, TRect& Rect) {
  // While splitters finish loading their panes are placed by hand.
  if (SplitterLoadingCount() > 0) return;
  TRzCustomPanel::AlignControls(AControl, Rect);
}

void TRzSplitter::ShowControl(TControl* AControl) {
  for (TRzSplitterPane* pane : FPanes) {
    if (AControl != pane || pane->Visible()) continue;
    // A focus the form kept inside the hidden pane could take no keys there; it comes to the
    // splitter rather than stay on a control the user never saw getting it.
    TCustomForm* form = GetParentForm(this);
    TWinControl* active = form != nullptr ? form->ActiveControl() : nullptr;
    // The active control is read before this call, so the test below judges the focus as it was
    // while the pane was still hidden.
    pane->SetVisible(true);
    if (active != nullptr && pane->ContainsControl(active) && CanFocus()) SetFocus();
  }
  TRzCustomPanel::ShowControl(AControl);
}

// ---- events ----------------------------------------------------------------------------------------

void TRzSplitter::DoChange() {
  if (OnChange) OnChange(this);
}

bool TRzSplitter::DoChanging(Integer NewPos) {
  // With no handler attached the move is allowed.
  bool allow = true;
  if (OnChanging) OnChanging(this, NewPos, allow);
  return allow;
}

void TRzSplitter::DoHotSpotClick() {
  if (OnHotSpotClick) OnHotSpotClick(this);
}

// ---- pane ---------------------------------------------------------------------------------------------

TRzSplitterPane::TRzSplitterPane(TComponent* AOwner) : TRzCustomPanel(AOwner) {
  FBorderOuter = fsNone;
  // Controls dropped at design time land in a pane, since the splitter itself gives up this style.
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
}

void TRzSplitterPane::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST: {
      // The inherited handling runs first because the test below adjusts the result it leaves in
      // the message.
      TRzCustomPanel::Dispatch(Message);
      // An empty part of a pane hands the mouse to the splitter (whose bar lies between the panes).
      const TPoint point = ScreenToClient(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
      // HTTRANSPARENT makes Windows offer the point to the window beneath, here the splitter. A
      // dock site or a point over a child control keeps its normal result.
      if (Message.Result == HTCLIENT && !DockSite() && ControlAtPos(point, true, true) == nullptr)
        Message.Result = HTTRANSPARENT;
      return;
    }
    case CM_ENTER:
    case CM_EXIT:
      Invalidate();
      break;
    case CM_VISIBLECHANGED:
      TRzCustomPanel::Dispatch(Message);
      // Runs after the inherited handling, when the visibility change has been dealt with, so the
      // layout gives the space to whichever panes remain visible.
      if (FSplitter != nullptr) FSplitter->ResizePanes();
      return;
    default:
      break;
  }
  TRzCustomPanel::Dispatch(Message);
}

void TRzPaneData::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TRzPaneData*>(Source);
  // A source of another type, or null, goes to the inherited Assign.
  if (other == nullptr || FPane == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // No values are stored in this object: each getter reads the source's pane and each setter
  // writes to this one's. The controls inside the panes are not copied.
  SetBorderColor(other->BorderColor());
  SetBorderInner(other->BorderInner());
  SetBorderOuter(other->BorderOuter());
  SetBorderWidth(other->BorderWidth());
  SetColor(other->Color());
  SetFlatColor(other->FlatColor());
  SetFlatColorAdjustment(other->FlatColorAdjustment());
  SetDockSite(other->DockSite());
  SetShowDockClientCaptions(other->ShowDockClientCaptions());
  SetVisible(other->Visible());
  SetPadding(other->Padding());
}

// The splitter's layout follows through the pane's CM_VISIBLECHANGED handling, so no explicit
// ResizePanes is needed.
void TRzPaneData::SetVisible(bool Value) { FPane->SetVisible(Value); }

}  // namespace Rz
