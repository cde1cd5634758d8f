// The plot's event gateway (objects report here; the plot fires its published event for the
// object's kind, with the object's index in its manager), the master axes, the image lists and
// the small utilities.

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "platform/system/DateTime.h"
#include "platform/system/NumberText.h"

using C = TiPlotComponent;

// Works out which kind of plot object Sender is by asking each manager for its position, and
// returns the position through Index. Membership decides, not the class: an object that no manager
// lists yields ipokNone even if its type is a known one. On a match Index is 0 or more; on failure
// it is negative.
TiPlotObjectKind TiPlotComponent::KindOf(const TObject* Sender, Integer& Index) const {
  const auto* object = dynamic_cast<const TiPlotObject*>(Sender);
  Index = -1;
  // The cast gives null both for a null Sender and for an object that is not a plot object, so
  // both leave here with Index at -1.
  if (object == nullptr) return ipokNone;
  // The pairs are rebuilt on each call because the manager pointers come from FMaster at that
  // moment. The search stops at the first manager that knows the object, so a new object kind
  // needs its own row here before it can be recognised.
  const std::pair<TiPlotObjectKind, TiPlotObjectManagerCustom*> kinds[] = {
      {ipokChannel, FMaster->ChannelManager()},   {ipokXAxis, FMaster->XAxisManager()},
      {ipokYAxis, FMaster->YAxisManager()},       {ipokDataCursor, FMaster->DataCursorManager()},
      {ipokDataView, FMaster->DataViewManager()}, {ipokLegend, FMaster->LegendManager()},
      {ipokLimit, FMaster->LimitManager()},       {ipokAnnotation, FMaster->AnnotationManager()},
      {ipokTable, FMaster->TableManager()},       {ipokToolBar, FMaster->ToolBarManager()},
      {ipokLabel, FMaster->LabelManager()}};
  for (const auto& [kind, manager] : kinds) {
    if (manager == nullptr) continue;
    // Index is overwritten on each pass, so the value left after a miss comes from the last
    // manager asked. Callers should test for a negative value or for ipokNone.
    Index = manager->GetIndex(object);
    if (Index >= 0) return kind;
  }
  return ipokNone;
}

namespace {

// The per-kind event tables, in the order of TiPlotObjectKind.
constexpr TiPlotObjectEvent C::* ClickEvents[] = {&C::OnClickChannel,    &C::OnClickXAxis,    &C::OnClickYAxis,
                                                  &C::OnClickDataCursor, &C::OnClickDataView, &C::OnClickLegend,
                                                  &C::OnClickLimit,      &C::OnClickAnnotation};
// The entries are pointers to members, so one constant table serves every plot and is combined
// with a particular plot only when an event fires. Position is the only link between an entry and
// its kind: a kind inserted in the middle needs a slot at the same place in each of these tables.
constexpr TiPlotObjectEvent C::* DblClickEvents[] = {
    &C::OnDblClickChannel,  &C::OnDblClickXAxis, &C::OnDblClickYAxis, &C::OnDblClickDataCursor,
    &C::OnDblClickDataView, &C::OnDblClickLegend, &C::OnDblClickLimit, &C::OnDblClickAnnotation};
constexpr TiPlotObjectMouseEvent C::* MouseDownEvents[] = {
    &C::OnMouseDownChannel,  &C::OnMouseDownXAxis,  &C::OnMouseDownYAxis, &C::OnMouseDownDataCursor,
    &C::OnMouseDownDataView, &C::OnMouseDownLegend, &C::OnMouseDownLimit, &C::OnMouseDownAnnotation};
constexpr TiPlotObjectMouseMoveEvent C::* MouseMoveEvents[] = {
    &C::OnMouseMoveChannel,  &C::OnMouseMoveXAxis,  &C::OnMouseMoveYAxis, &C::OnMouseMoveDataCursor,
    &C::OnMouseMoveDataView, &C::OnMouseMoveLegend, &C::OnMouseMoveLimit, &C::OnMouseMoveAnnotation};
constexpr TiPlotObjectMouseEvent C::* MouseUpEvents[] = {
    &C::OnMouseUpChannel,  &C::OnMouseUpXAxis,  &C::OnMouseUpYAxis, &C::OnMouseUpDataCursor,
    &C::OnMouseUpDataView, &C::OnMouseUpLegend, &C::OnMouseUpLimit, &C::OnMouseUpAnnotation};
constexpr TiPlotObjectMouseWheelEvent C::* MouseWheelEvents[] = {
    &C::OnMouseWheelChannel,  &C::OnMouseWheelXAxis,  &C::OnMouseWheelYAxis, &C::OnMouseWheelDataCursor,
    &C::OnMouseWheelDataView, &C::OnMouseWheelLegend, &C::OnMouseWheelLimit, &C::OnMouseWheelAnnotation};
constexpr TiPlotObjectGetMouseCursorEvent C::* GetMouseCursorEvents[] = {
    &C::OnGetMouseCursorChannel,  &C::OnGetMouseCursorXAxis,  &C::OnGetMouseCursorYAxis,
    &C::OnGetMouseCursorDataCursor, &C::OnGetMouseCursorDataView, &C::OnGetMouseCursorLegend,
    &C::OnGetMouseCursorLimit,    &C::OnGetMouseCursorAnnotation};
constexpr TiPlotPopupMenuEvent C::* PopupMenuEvents[] = {
    &C::OnPopupMenuChannel,  &C::OnPopupMenuXAxis,  &C::OnPopupMenuYAxis, &C::OnPopupMenuDataCursor,
    &C::OnPopupMenuDataView, &C::OnPopupMenuLegend, &C::OnPopupMenuLimit, &C::OnPopupMenuAnnotation};
// Limits report no focus changes.
constexpr TiPlotObjectEvent C::* GotFocusEvents[] = {
    &C::OnGotFocusChannel,  &C::OnGotFocusXAxis,  &C::OnGotFocusYAxis, &C::OnGotFocusDataCursor,
    &C::OnGotFocusDataView, &C::OnGotFocusLegend, nullptr,             &C::OnGotFocusAnnotation};
// The null slot for limits holds the place open, so that annotations keep their position. Code
// that reads this table or GotFocusEvents has to test the entry before applying it to a plot.
constexpr TiPlotObjectEvent C::* LostFocusEvents[] = {
    &C::OnLostFocusChannel,  &C::OnLostFocusXAxis,  &C::OnLostFocusYAxis, &C::OnLostFocusDataCursor,
    &C::OnLostFocusDataView, &C::OnLostFocusLegend, nullptr,              &C::OnLostFocusAnnotation};

// The channel's index when Sender is a channel of the plot, else -1.
template <class E, class... A>
void FireChannelEvent(const C* Plot, const TObject* Sender, const E& Event, A&&... Args) {
  // Starts at -1, so a plot without a channel manager falls through to the test below and fires
  // nothing.
  Integer index = -1;
  if (Plot->Master()->ChannelManager() != nullptr)
    index = Plot->Master()->ChannelManager()->GetIndex(dynamic_cast<const TiPlotObject*>(Sender));
  // Forwarding keeps an argument such as a hint text as a reference to the caller's variable, so a
  // handler that takes it by reference can change what the caller goes on to use.
  if (index >= 0 && Event.Assigned()) Event(index, std::forward<A>(Args)...);
}

}  // namespace

// ---- the gateway -----------------------------------------------------------------------------

void TiPlotComponent::DoObjectClick(TiPlotObject* Sender) {
  // Leaving here also skips the reset at the end, so a double-click flag that was set stays set
  // while the plot loads.
  if (GetLoading()) return;
  // One report from the object serves both events: FDBLClickActive, set elsewhere, decides whether
  // it counts as a double click or a single one.
  if (FDBLClickActive)
    FireKindEvent(Sender, DblClickEvents);
  else
    FireKindEvent(Sender, ClickEvents);
  // Cleared after the event has fired, so the next click is single again. DoDataPointClick reads
  // the same flag without clearing it, so a data point's report must come before this one to be
  // seen as a double click.
  FDBLClickActive = false;
}

void TiPlotComponent::DoObjectMouseDown(TiPlotObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                        Integer Y) {
  if (!GetLoading()) FireKindEvent(Sender, MouseDownEvents, Button, Shift, X, Y);
}

void TiPlotComponent::DoObjectMouseMove(TiPlotObject* Sender, TShiftState Shift, Integer X, Integer Y) {
  if (!GetLoading()) FireKindEvent(Sender, MouseMoveEvents, Shift, X, Y);
}

void TiPlotComponent::DoObjectMouseUp(TiPlotObject* Sender, TMouseButton Button, TShiftState Shift, Integer X,
                                      Integer Y) {
  if (!GetLoading()) FireKindEvent(Sender, MouseUpEvents, Button, Shift, X, Y);
}

void TiPlotComponent::DoObjectMouseWheel(TiPlotObject* Sender, Integer WheelDelta, TShiftState Shift, Integer X,
                                         Integer Y) {
  if (GetLoading()) return;
  // Of the channels only the Y-versus-X ones report the wheel.
  if (dynamic_cast<TiPlotChannelCustom*>(Sender) != nullptr && dynamic_cast<TiPlotChannel*>(Sender) == nullptr) return;
  FireKindEvent(Sender, MouseWheelEvents, WheelDelta, Shift, X, Y);
}

// MouseCursor is both input and output: the caller passes the cursor it would use, and a handler
// may replace it. While the plot loads, the caller's value stands.
void TiPlotComponent::DoObjectGetMouseCursor(TiPlotObject* Sender, TCursor& MouseCursor) {
  if (!GetLoading()) FireKindEvent(Sender, GetMouseCursorEvents, MouseCursor);
}

// Nothing here gives Cancel a starting value, so the caller must set it before the call and read
// it afterwards to learn whether the handler refused the menu.
void TiPlotComponent::DoObjectPopupMenu(TiPlotObject* Sender, bool& Cancel, Integer ScreenX, Integer ScreenY) {
  if (!GetLoading()) FireKindEvent(Sender, PopupMenuEvents, Cancel, ScreenX, ScreenY);
}

void TiPlotComponent::DoObjectGotFocus(TiPlotObject* Sender) {
  if (!GetLoading()) FireKindEvent(Sender, GotFocusEvents);
}

void TiPlotComponent::DoObjectLostFocus(TiPlotObject* Sender) {
  if (!GetLoading()) FireKindEvent(Sender, LostFocusEvents);
}

void TiPlotComponent::DoDataPointClick(TiPlotObject* Sender, Integer DataIndex) {
  // The double-click flag is read but left set, because DoObjectClick still needs it for the
  // channel's own event and clears it there. A Sender that is not a listed channel fires nothing.
  if (!GetLoading()) FireChannelEvent(this, Sender, FDBLClickActive ? OnDblClickDataPoint : OnClickDataPoint, DataIndex);
}

// Data-point events carry two indices: first the channel's, which FireChannelEvent looks up, then
// the point's within that channel. The mouse data is unpacked into the separate arguments that the
// published event expects.
void TiPlotComponent::DoDataPointMouseDown(TiPlotObject* Sender, Integer DataIndex, const TiPlotMouseData& MouseData) {
  if (!GetLoading())
    FireChannelEvent(this, Sender, OnMouseDownDataPoint, DataIndex, MouseData.Button, MouseData.Shift, MouseData.X,
                     MouseData.Y);
}

void TiPlotComponent::DoDataPointMouseMove(TiPlotObject* Sender, Integer DataIndex, const TiPlotMouseData& MouseData) {
  if (!GetLoading())
    FireChannelEvent(this, Sender, OnMouseMoveDataPoint, DataIndex, MouseData.Shift, MouseData.X, MouseData.Y);
}

void TiPlotComponent::DoDataPointMouseUp(TiPlotObject* Sender, Integer DataIndex, const TiPlotMouseData& MouseData) {
  if (!GetLoading())
    FireChannelEvent(this, Sender, OnMouseUpDataPoint, DataIndex, MouseData.Button, MouseData.Shift, MouseData.X,
                     MouseData.Y);
}

void TiPlotComponent::DoDataPointMoved(TiPlotObject* Sender, Integer DataIndex, double OldX, double OldY, double NewX,
                                       double NewY) {
  if (!GetLoading()) FireChannelEvent(this, Sender, OnDataPointMoved, DataIndex, OldX, OldY, NewX, NewY);
}

void TiPlotComponent::DoDataPointCustomizeHint(TiPlotObject* Sender, Integer DataIndex, String& AText) {
  if (!GetLoading()) FireChannelEvent(this, Sender, OnDataPointCustomizeHint, DataIndex, AText);
}

namespace {

// The X-axis event for X axes, the Y-axis event for Y axes.
template <class E>
const E& AxisEvent(const TiPlotAxis* Sender, const E& XEvent, const E& YEvent) {
  // Returns a reference to one of the two arguments without copying the event, so callers must
  // pass events that outlive the result, such as the plot's own members. A temporary would leave
  // the reference dangling.
  return Sender->IsXAxis() ? XEvent : YEvent;
}

// Sender's index among the axes of its kind; -1 when the plot does not list it.
Integer AxisIndex(const TiPlotMasterManager* Master, const TiPlotAxis* Sender) {
  // The cast gives both branches of the conditional a common type; the Y-axis manager then
  // converts to that base by itself.
  const TiPlotObjectManagerCustom* manager = Sender->IsXAxis()
                                                 ? static_cast<const TiPlotObjectManagerCustom*>(Master->XAxisManager())
                                                 : Master->YAxisManager();
  return manager == nullptr ? -1 : manager->GetIndex(Sender);
}

}  // namespace

// A scrolling axis changes its range with every point: without a handler nothing is looked up.
#define I_PLOT_AXIS_EVENT(Operation, XEvent, YEvent, Params, Args)                    \
  void TiPlotComponent::Operation Params {                                           \
    if (GetLoading()) return;                                                        \
    const auto& event = AxisEvent(Sender, XEvent, YEvent);                           \
    if (!event.Assigned()) return;                                                   \
    const Integer index = AxisIndex(FMaster.get(), Sender);                          \
    if (index >= 0) event Args;                                                      \
  }

// Each use of the macro defines one complete method. The last argument is a parenthesised list
// pasted directly after the event, and its index is the local variable declared inside the macro
// body, just as Sender must be the name of the axis parameter. Renaming either in one place only
// breaks the expansion. The handler test comes before the index lookup, which keeps unhandled
// changes cheap.
I_PLOT_AXIS_EVENT(DoAxisMinChange, OnXAxisMinChange, OnYAxisMinChange,
                  (TiPlotAxis * Sender, double OldValue, double NewValue), (index, OldValue, NewValue))
I_PLOT_AXIS_EVENT(DoAxisSpanChange, OnXAxisSpanChange, OnYAxisSpanChange,
                  (TiPlotAxis * Sender, double OldValue, double NewValue), (index, OldValue, NewValue))
I_PLOT_AXIS_EVENT(DoAxisMinSpanChange, OnXAxisMinSpanChange, OnYAxisMinSpanChange,
                  (TiPlotAxis * Sender, double OldMin, double OldSpan, double NewMin, double NewSpan),
                  (index, OldMin, OldSpan, NewMin, NewSpan))
I_PLOT_AXIS_EVENT(DoAxisMinSpanChangeFinished, OnXAxisMinSpanChangeFinished, OnYAxisMinSpanChangeFinished,
                  (TiPlotAxis * Sender, double OldMin, double OldSpan, double NewMin, double NewSpan),
                  (index, OldMin, OldSpan, NewMin, NewSpan))
#undef I_PLOT_AXIS_EVENT

void TiPlotComponent::DoAxisCustomizeLabel(TiPlotAxis* Sender, double Value, String& ALabel) {
  if (GetLoading()) return;
  const Integer index = AxisIndex(FMaster.get(), Sender);
  // An axis the plot does not list leaves both ALabel and FTempCustomLabel as they were.
  if (index < 0) return;
  const auto& event = AxisEvent(Sender, OnXAxisCustomizeLabel, OnYAxisCustomizeLabel);
  // A handler may change the text through its parameter or through SetCustomizeLabelText; the
  // last value written wins.
  FTempCustomLabel = ALabel;
  // The handler is given the member itself rather than ALabel, so both ways of setting the text
  // write to the same string.
  if (event.Assigned()) event(index, Value, FTempCustomLabel);
  // Without a handler this copies back the text stored just above, so the label comes out
  // unchanged.
  ALabel = FTempCustomLabel;
}

namespace {

// Fires Event(index, Args...) when Sender is listed in Manager.
template <class E, class... A>
void FireForManager(const TiPlotObjectManagerCustom* Manager, const TObject* Sender, const E& Event, A&&... Args) {
  // A missing manager counts as "not listed", so the callers below can pass a manager pointer
  // without testing it first.
  const Integer index = Manager == nullptr ? -1 : Manager->GetIndex(dynamic_cast<const TiPlotObject*>(Sender));
  if (index >= 0 && Event.Assigned()) Event(index, std::forward<A>(Args)...);
}

}  // namespace

// AText arrives holding the proposed hint and is passed on by reference. It keeps that text when
// the plot is loading, the axis is not listed or no handler is assigned.
void TiPlotComponent::DoXAxisCustomizeHint(TiPlotObject* Sender, String& AText) {
  if (!GetLoading()) FireForManager(FMaster->XAxisManager(), Sender, OnXAxisCustomizeHint, AText);
}

void TiPlotComponent::DoYAxisCustomizeHint(TiPlotObject* Sender, String& AText) {
  if (!GetLoading()) FireForManager(FMaster->YAxisManager(), Sender, OnYAxisCustomizeHint, AText);
}

void TiPlotComponent::DoDataCursorCustomizeHint(TiPlotObject* Sender, String& AText) {
  if (!GetLoading()) FireForManager(FMaster->DataCursorManager(), Sender, OnDataCursorCustomizeHint, AText);
}

void TiPlotComponent::DoDataCursorChange(TiPlotObject* Sender) {
  FireForManager(FMaster->DataCursorManager(), Sender, OnDataCursorChange);
}

void TiPlotComponent::DoBeforeDataCursorUpdate(TiPlotObject* Sender) {
  // The lookup serves only as a filter here: the handler receives the plot itself, not the
  // cursor's index, so FireForManager does not fit.
  if (!GetLoading() && FMaster->DataCursorManager()->GetIndex(Sender) >= 0 && OnBeforeDataCursorUpdate.Assigned())
    OnBeforeDataCursorUpdate(this);
}

void TiPlotComponent::DoToolBarCustomizeHint(TiPlotObject* Sender, String& AText) {
  if (!GetLoading()) FireForManager(FMaster->ToolBarManager(), Sender, OnToolBarCustomizeHint, AText);
}

void TiPlotComponent::DoToolBarButtonClick(TiPlotObject* Sender, TiPlotToolBarButtonType ButtonType) {
  if (!GetLoading()) FireForManager(FMaster->ToolBarManager(), Sender, OnToolBarButtonClick, ButtonType);
}

// Raised separately from DoToolBarButtonClick so that a handler can veto the action through
// Cancel. The caller has to initialise Cancel and check it after the call, since nothing here acts
// on it.
void TiPlotComponent::DoBeforeToolBarButtonClick(TiPlotObject* Sender, TiPlotToolBarButtonType ButtonType,
                                                 bool& Cancel) {
  if (!GetLoading()) FireForManager(FMaster->ToolBarManager(), Sender, OnBeforeToolBarButtonClick, ButtonType, Cancel);
}

void TiPlotComponent::DoAnnotationCoordinatesChange(TiPlotObject* Sender) {
  if (!GetLoading()) FireForManager(FMaster->AnnotationManager(), Sender, OnAnnotationCoordinatesChange);
}

void TiPlotComponent::DoAnnotationMoveUser(TiPlotObject* Sender) {
  if (!GetLoading()) FireForManager(FMaster->AnnotationManager(), Sender, OnAnnotationMoveUser);
}

void TiPlotComponent::DoAnnotationResizeUser(TiPlotObject* Sender) {
  if (!GetLoading()) FireForManager(FMaster->AnnotationManager(), Sender, OnAnnotationResizeUser);
}

void TiPlotComponent::DoAnnotationCoordinatesChangeFinished(TiPlotObject* Sender) {
  if (!GetLoading()) FireForManager(FMaster->AnnotationManager(), Sender, OnAnnotationCoordinatesChangeFinished);
}

void TiPlotComponent::DoLimitLine1PositionChange(TiPlotObject* Sender, double OldValue, double NewValue) {
  if (!GetLoading()) FireForManager(FMaster->LimitManager(), Sender, OnLimitLine1PositionChange, OldValue, NewValue);
}

void TiPlotComponent::DoLimitLine2PositionChange(TiPlotObject* Sender, double OldValue, double NewValue) {
  if (!GetLoading()) FireForManager(FMaster->LimitManager(), Sender, OnLimitLine2PositionChange, OldValue, NewValue);
}

// Translates a mouse position into distances along each axis direction, so that axis code need not
// know the plot's orientation. For X = 120 and Y = 40 the normal layout gives XAxisPixels 120 and
// YAxisPixels 40; with the axes reversed it gives 40 and 120. X and Y themselves stay unchanged.
void TiPlotComponent::SetMouseDataAxisPixels(TiPlotMouseData& MouseData) const {
  const bool reversed = FMaster->LayoutManager()->XYAxesReverse();
  MouseData.XAxisPixels = reversed ? MouseData.Y : MouseData.X;
  MouseData.YAxisPixels = reversed ? MouseData.X : MouseData.Y;
}

// ---- master axes -----------------------------------------------------------------------------

template <class F>
void TiPlotComponent::MasterAxisAction(TiPlotAxis* Sender, F Action) {
  // Guards against recursion: an action run on another axis may lead back to one of the MasterAxis
  // methods, and that nested call must end here, or the axes would keep passing the same input to
  // each other. The flag belongs to the plot, so it covers X and Y axes and all kinds of input
  // together.
  if (FMasterAxisBlock) return;
  FMasterAxisBlock = true;
  try {
    // The input stays within one direction: an X axis drives the other X axes, and any other
    // sender is treated as a Y axis.
    const bool isX = dynamic_cast<TiPlotXAxis*>(Sender) != nullptr;
    TiPlotObjectManagerCustom* manager = isX ? static_cast<TiPlotObjectManagerCustom*>(FMaster->XAxisManager())
                                             : static_cast<TiPlotObjectManagerCustom*>(FMaster->YAxisManager());
    // The sender is skipped. With three X axes and the first as sender, the action runs on the
    // second and third, in manager order.
    for (Integer i = 0; i < manager->Count(); ++i)
      if (manager->GetObject(i) != Sender) Action(static_cast<TiPlotAxis*>(manager->GetObject(i)));
  } catch (...) {
    // The flag must be released before the exception travels on; left set, it would silently block
    // every later master-axis action of this plot.
    FMasterAxisBlock = false;
    throw;
  }
  FMasterAxisBlock = false;
}

// The axes receive the sender's mouse data as it is, with no conversion to their own position. The
// same holds for the move and release methods below.
void TiPlotComponent::MasterAxisMouseLeft(TiPlotAxis* Sender, const TiPlotMouseData& MouseData) {
  MasterAxisAction(Sender, [&](TiPlotAxis* axis) { axis->DoMouseLeft(MouseData); });
}

void TiPlotComponent::MasterAxisMouseMove(TiPlotAxis* Sender, const TiPlotMouseData& MouseData) {
  MasterAxisAction(Sender, [&](TiPlotAxis* axis) { axis->DoMouseMove(MouseData); });
}

void TiPlotComponent::MasterAxisMouseUp(TiPlotAxis* Sender, const TiPlotMouseData& MouseData) {
  MasterAxisAction(Sender, [&](TiPlotAxis* axis) { axis->DoMouseUp(MouseData); });
}

void TiPlotComponent::MasterAxisMouseWheel(TiPlotAxis* Sender, Integer WheelDelta, TShiftState Shift, Integer X,
                                           Integer Y) {
  MasterAxisAction(Sender, [&](TiPlotAxis* axis) { axis->DoMouseWheel(WheelDelta, Shift, X, Y); });
}

// CharCode is captured by reference, so each axis is handed the caller's own variable. If one axis
// changes it, the next axis and the caller see the new value.
void TiPlotComponent::MasterAxisKeyDown(TiPlotAxis* Sender, Word& CharCode, TShiftState Shift) {
  MasterAxisAction(Sender, [&](TiPlotAxis* axis) { axis->iKeyDown(CharCode, Shift, FPopupMenu); });
}

// ---- image lists -----------------------------------------------------------------------------

TCustomImageList* TiPlotComponent::GetImageList(Integer ImageListIndex) const {
  // The returned pointer is borrowed: the plot's member keeps ownership, and callers must not
  // delete it. Any index outside 0 to 2 raises an exception, so the image methods below stop
  // before changing anything.
  switch (ImageListIndex) {
    case 0: return FImageList0.get();
    case 1: return FImageList1.get();
    case 2: return FImageList2.get();
    default: throw Exception(u"ImageList Index must be 0-2");
  }
}

void TiPlotComponent::ImageListClear(Integer ImageListIndex) {
  GetImageList(ImageListIndex)->Clear();
  RequestRepaint();
}

void TiPlotComponent::ImageListAdd(Integer ImageListIndex, TBitmap* ABitmap) {
  TCustomImageList* list = GetImageList(ImageListIndex);
  const Integer width = ABitmap->Width(), height = ABitmap->Height();
  // The first image fixes the list's image size; every later one is measured against it until the
  // list is empty again.
  if (list->Count() == 0) {
    list->SetWidth(width);
    list->SetHeight(height);
  } else if (width < list->Width() && height < list->Height()) {
    // A bitmap smaller on both sides is centred on a canvas of the list's size. In a 32 by 32
    // list, a 16 by 16 bitmap is drawn at 8, 8. Each half is rounded down separately, so a width
    // of 15 gives 16 - 7 = 9.
    TBitmap padded;
    padded.SetWidth(list->Width());
    padded.SetHeight(list->Height());
    // The border is filled with the bitmap's own transparent colour, so that the mask hides it
    // along with the rest of the background.
    padded.Canvas()->Brush()->SetColor(ABitmap->TransparentColor());
    padded.Canvas()->FillRect(TRect(0, 0, list->Width(), list->Height()));
    padded.Canvas()->Draw(list->Width() / 2 - width / 2, list->Height() / 2 - height / 2, ABitmap);
    // This replaces the content of the caller's bitmap, which has the list's size after the call.
    // A caller that still needs the original must pass a copy.
    ABitmap->Assign(&padded);
  } else if (!((width > list->Width() && height > list->Height()) || width == list->Width() ||
               height == list->Height())) {
    // Reached when one side is larger and the other smaller, such as a 40 by 20 bitmap for a 32 by
    // 32 list. Bitmaps larger on both sides, or equal on at least one, are added without padding.
    throw Exception(u"Image Width and Height must be the same as other images, or both smaller, or both larger");
  }
  list->AddMasked(ABitmap, ABitmap->TransparentColor());
  RequestRepaint();
}

// The program's bitmap resources are compiled in, whatever module handle is given.
void TiPlotComponent::ImageListLoadFromResourceName(Integer ImageListIndex, HINSTANCE, const String& ResName) {
  // The bitmap is local, so any padding done by ImageListAdd touches only this temporary. The same
  // size rules apply as for a bitmap passed in directly.
  TBitmap bitmap;
  LoadResourceBitmap(&bitmap, ResName);
  ImageListAdd(ImageListIndex, &bitmap);
}

// A numbered resource is the name "#<number>".
void TiPlotComponent::ImageListLoadFromResourceID(Integer ImageListIndex, HINSTANCE Instance, Integer ResID) {
  // For ResID 105 the name looked up is "#105". Instance is merely passed along and has no effect
  // on the lookup.
  ImageListLoadFromResourceName(ImageListIndex, Instance, u"#" + IntToStr(ResID));
}

// ---- channel and axis utilities --------------------------------------------------------------

void TiPlotComponent::TransferChannelData(Integer SourceChannelIndex, Integer DestinationChannelIndex,
                                          Integer StartIndex, Integer StopIndex) {
  // Both channels must be of type TiPlotChannel; another channel class gives null here and raises
  // the cast error. All checks run before the first point is added, so a rejected call leaves the
  // destination untouched.
  auto* source = dynamic_cast<TiPlotChannel*>(GetChannel(SourceChannelIndex));
  auto* destination = dynamic_cast<TiPlotChannel*>(GetChannel(DestinationChannelIndex));
  if (source == nullptr || destination == nullptr) throw EInvalidCast(u"Invalid class typecast");
  if (StartIndex < 0) throw Exception(u"Start Index Must be 0 or Greater");
  // StopIndex is inclusive: with 100 points in the source, 99 is accepted and 100 raises. A
  // StopIndex below StartIndex passes the checks and copies nothing.
  if (StopIndex > source->Count() - 1) throw Exception(u"StopIndex Must Out Of Range");
  for (Integer i = StartIndex; i <= StopIndex; ++i) {
    // Points are appended after whatever the destination already holds, so their indices may
    // differ from the source's: 10 to 12 copied into a channel with 5 points become 5 to 7 if the
    // additions are simply appended. The returned index is therefore the one to use for the flags.
    const Integer added = destination->AddXY(source->GetDataX(i), source->GetDataY(i));
    // AddXY takes only the coordinates, so the null and empty marks have to be carried over
    // separately, or gaps in the source would turn into ordinary points.
    destination->SetDataNull(added, source->GetDataNull(i));
    destination->SetDataEmpty(added, source->GetDataEmpty(i));
  }
}

void TiPlotComponent::DisableAllTracking() {
  for (Integer i = 0; i < XAxisCount(); ++i) GetXAxis(i)->SetTrackingEnabled(false);
  for (Integer i = 0; i < YAxisCount(); ++i) GetYAxis(i)->SetTrackingEnabled(false);
}

// Switches tracking on for every axis, including those that were off before DisableAllTracking
// ran, because no earlier state is remembered. Calling the two as a pair therefore does not
// restore a mixed setup.
void TiPlotComponent::EnableAllTracking() {
  for (Integer i = 0; i < XAxisCount(); ++i) GetXAxis(i)->SetTrackingEnabled(true);
  for (Integer i = 0; i < YAxisCount(); ++i) GetYAxis(i)->SetTrackingEnabled(true);
}

void TiPlotComponent::ClearAllData() {
  // The log's pending rows go out while their points still exist.
  if (FLoggingActive) LogDeactivate();
  // Logging is not started again here, so a log that was active before the call stays closed until
  // something else activates it.
  FMaster->ClearAllData();
}

double TiPlotComponent::GetNow() const { return Now(); }

// Only the first toolbar counts. Without one the answer is false, since the count is tested before
// GetToolBar(0) is called.
bool TiPlotComponent::IsSelectActive() const { return ToolBarCount() > 0 && GetToolBar(0)->SelectActive(); }

void TiPlotComponent::SetSelectActive(bool Value) {
  // The change goes through the toolbar's button, as if the user had clicked it, and only when the
  // state differs, so setting the current value does nothing. Without a toolbar the request is
  // ignored.
  if (ToolBarCount() > 0 && GetToolBar(0)->SelectActive() != Value) GetToolBar(0)->ClickSelectButton();
}
