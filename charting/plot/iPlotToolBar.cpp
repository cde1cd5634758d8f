// The toolbar's row of buttons, its properties and the actions its buttons run.

#include "charting/plot/iPlotToolBar.h"

#include <cmath>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotManagers.h"
#include "charting/plot/iPlotMasterManager.h"

// Builds the toolbar's fixed row of buttons and spacers, publishes its properties and carries out
// what the buttons do to the plot. A mouse click reaches the matching DoButtonClick method, which
// wraps its work in RunAction so that the plot's handlers can cancel it first. Select, Zoom Box
// and Cursor keep their mode in the button's Down state; for Select and Cursor a separate handler
// carries a change of Down on to the plot. The buttons share one image list, which has to be
// emptied whenever the picture size changes.
const TClassInfo& TiPlotToolBar::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotToolBar;
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotToolBar")
        .Property(u"ShowResumeButton", &C::ShowResumeButton, &C::SetShowResumeButton)
        .Default(true)
        .Property(u"ShowPauseButton", &C::ShowPauseButton, &C::SetShowPauseButton)
        .Default(true)
        .Property(u"ShowAxesModeButtons", &C::ShowAxesModeButtons, &C::SetShowAxesModeButtons)
        .Default(true)
        .Property(u"ShowZoomInOutButtons", &C::ShowZoomInOutButtons, &C::SetShowZoomInOutButtons)
        .Default(true)
        .Property(u"ShowSelectButton", &C::ShowSelectButton, &C::SetShowSelectButton)
        .Default(false)
        .Property(u"ShowZoomBoxButton", &C::ShowZoomBoxButton, &C::SetShowZoomBoxButton)
        .Default(true)
        .Property(u"ShowCursorButton", &C::ShowCursorButton, &C::SetShowCursorButton)
        .Default(true)
        .Property(u"ShowEditButton", &C::ShowEditButton, &C::SetShowEditButton)
        .Default(true)
        .Property(u"ShowCopyButton", &C::ShowCopyButton, &C::SetShowCopyButton)
        .Default(true)
        .Property(u"ShowSaveButton", &C::ShowSaveButton, &C::SetShowSaveButton)
        .Default(true)
        .Property(u"ShowPrintButton", &C::ShowPrintButton, &C::SetShowPrintButton)
        .Default(true)
        .Property(u"ShowPreviewButton", &C::ShowPreviewButton, &C::SetShowPreviewButton)
        .Default(false)
        .Property(u"ZoomInOutFactor", &C::ZoomInOutFactor, &C::SetZoomInOutFactor)
        .Property(u"FlatBorder", &C::FlatBorder, &C::SetFlatBorder)
        .Default(false)
        .Property(u"FlatButtons", &C::FlatButtons, &C::SetFlatButtons)
        .Default(false)
        .Property(u"SmallButtons", &C::SmallButtons, &C::SetSmallButtons)
        .Default(false)
        .Build();
  }();
  return info;
}

// Creation order is row order, because Draw walks FButtonList from front to back; moving an Add
// call moves the button on screen. Each result must be stored here, since the button members have
// no initial value and the property getters follow them without a null check.
TiPlotToolBar::TiPlotToolBar(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                             const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FImageList(std::make_unique<TCustomImageList>(24, 24)) {
  SetHorizontal(true);
  using T = TiPlotToolBar;
  FResumeButton = AddButton(u"Resume All (Tracking)", u"AUTO", 0, &T::ResumeClick);
  FPauseButton = AddButton(u"Pause All (Tracking)", u"PAUSE", 0, &T::PauseClick);
  FResumePauseSpacer = AddSpacer();
  FAxesModeScrollButton = AddButton(u"Scroll (Axes)", u"SCROLL", 2, &T::ScrollAxesModeClick);
  FAxesModeZoomButton = AddButton(u"Zoom (Axes)", u"ZOOM", 2, &T::ZoomAxesModeClick);
  FAxesModeSpacer = AddSpacer();
  FZoomOutButton = AddButton(u"Zoom Out All Axes", u"ZOOMOUT", 0, &T::ZoomOutClick);
  FZoomInButton = AddButton(u"Zoom In All Axes", u"ZOOMIN", 0, &T::ZoomInClick);
  FZoomInOutSpacer = AddSpacer();
  // Select and Zoom Box share group -1, as the two axis-mode buttons share 2, so
  // DoButtonGroupClick treats each pair as exclusive. Cursor is alone in -2 and can be down
  // together with either of them.
  FSelectButton = AddButton(u"Select", u"SELECT", -1, &T::SelectClick);
  FZoomBoxButton = AddButton(u"Zoom Box", u"SCROLLBOX", -1, &T::ZoomBoxClick);
  FCursorButton = AddButton(u"Cursor", u"CURSOR", -2, &T::CursorClick);
  FZoomBoxCursorSpacer = AddSpacer();
  FEditButton = AddButton(u"Properties", u"PROPERTIES", 0, &T::EditClick);
  FEditSpacer = AddSpacer();
  FCopyButton = AddButton(u"Copy to Clipboard", u"COPY", 0, &T::CopyClick);
  FSaveButton = AddButton(u"Save to File", u"SAVE", 0, &T::SaveClick);
  FPrintButton = AddButton(u"Print", u"PRINTER", 0, &T::PrintClick);
  FPreviewButton = AddButton(u"Preview", u"PREVIEW", 0, &T::PreviewClick);
  FAxesModeScrollButton->SetDown(true);
  // These handlers hang on the Down state rather than on the click, so a change made from code,
  // such as TurnOffCursor, has the same effect on the plot as one made by mouse.
  FCursorButton->OnDownChange = TNotifyEvent(this, &T::DoCursorDownChange);
  FZoomBoxButton->OnDownChange = TNotifyEvent(this, &T::DoZoomBoxDownChange);
  FSelectButton->OnDownChange = TNotifyEvent(this, &T::DoSelectDownChange);
  // The two buttons hidden here are the ones whose Show property is declared with Default(false)
  // in StaticClassInfo; keep both places in step.
  FSelectButton->SetVisible(false);
  FPreviewButton->SetVisible(false);
  LoadImageNames(false);
}

// The buttons are destroyed by hand while the rest of the toolbar still exists, because they hold
// plain pointers to it and to FImageList. Left to the members' reverse order of destruction, the
// image list would go first. After the loop the named button members dangle.
TiPlotToolBar::~TiPlotToolBar() {
  LeavePlot();
  for (auto& button : FButtonList) button.reset();
}

// Creates a button, wires its events to this toolbar and appends it to the row. Click is the
// member run by OnClick; the other handlers are the same for each button.
TiPlotToolBarButton* TiPlotToolBar::AddButton(const String& Hint, const String& ImageName, Integer GroupIndex,
                                              void (TiPlotToolBar::*Click)(TObject*)) {
  auto button = std::make_unique<TiPlotToolBarButton>(Owner());
  button->SetToolBar(this);
  button->OnInvalidate = TNotifyEvent(this, &TiPlotToolBar::DoButtonInvalidate);
  button->OnClick = TNotifyEvent(this, Click);
  button->OnGroupClick = TNotifyEvent(this, &TiPlotToolBar::DoButtonGroupClick);
  button->SetOnChange(OnChange());
  button->SetHint(Hint);
  button->SetStyle(iptbbsButton);
  button->SetGroupIndex(GroupIndex);
  button->SetImageList(FImageList.get());
  // An index of -1 means "not loaded yet": the button's first Draw fetches the picture by name and
  // stores the real index.
  button->SetImageIndex(-1);
  button->SetImageName(ImageName);
  FButtonList.push_back(std::move(button));
  // The returned pointer stays valid while the vector grows, since reallocation moves the
  // unique_ptrs and not the buttons they own.
  return FButtonList.back().get();
}

// A spacer is a button without image list, click handlers or hint. Its FImageList stays null, so
// code that walks FButtonList must check Style before using the list.
TiPlotToolBarButton* TiPlotToolBar::AddSpacer() {
  auto spacer = std::make_unique<TiPlotToolBarButton>(Owner());
  spacer->SetToolBar(this);
  spacer->SetOnChange(OnChange());
  spacer->SetStyle(iptbbsSpacer);
  FButtonList.push_back(std::move(spacer));
  return FButtonList.back().get();
}

// Type is used directly as an index, so this array must follow the order of the enum, which is not
// the row order: Select and Zoom Box come before the zoom buttons here. There is no range check; a
// value outside the fourteen entries reads past the array.
TiPlotToolBarButton* TiPlotToolBar::Button(TiPlotToolBarButtonType Type) const {
  TiPlotToolBarButton* const byType[] = {FResumeButton, FPauseButton,   FAxesModeScrollButton, FAxesModeZoomButton,
                                         FSelectButton, FZoomBoxButton, FZoomOutButton,        FZoomInButton,
                                         FCursorButton, FEditButton,    FCopyButton,           FSaveButton,
                                         FPrintButton,  FPreviewButton};
  return byType[Type];
}

// ---- properties ----------------------------------------------------------------------------------

void TiPlotToolBar::SetShowAxesModeButtons(bool Value) {
  // Both buttons change together because the getter asks only the Scroll button and answers for
  // the pair.
  FAxesModeScrollButton->SetVisible(Value);
  FAxesModeZoomButton->SetVisible(Value);
}

void TiPlotToolBar::SetShowZoomInOutButtons(bool Value) {
  FZoomInButton->SetVisible(Value);
  FZoomOutButton->SetVisible(Value);
}

void TiPlotToolBar::SetZoomInOutFactor(double Value) {
  // A factor below 1 would zoom the wrong way, and 0 would collapse every axis.
  if (!(Value >= 1)) Value = 1;
  SetDoubleProperty(Value, FZoomInOutFactor, &TiPlotObject::DoChange);
}

void TiPlotToolBar::SetFlatButtons(bool Value) {
  if (Value == FFlatButtons) return;
  FFlatButtons = Value;
  // Each button keeps its own copy of the flag, which its Draw reads, so the toolbar's value alone
  // would change nothing on screen.
  for (auto& button : FButtonList) button->SetFlat(Value);
  DoChange();
}

void TiPlotToolBar::SetSmallButtons(bool Value) {
  if (Value == FSmallButtons) return;
  FSmallButtons = Value;
  LoadImageNames(Value);
  DoChange();
}

// Gives each button the resource name for the wanted size and resets the shared image list. The
// small set uses the same names with a prefix: ZOOMIN becomes SMALLZOOMIN.
void TiPlotToolBar::LoadImageNames(bool Small) {
  static const char16_t* const kNames[] = {u"AUTO",   u"PAUSE",     u"SCROLL", u"ZOOM",       u"ZOOMOUT",
                                           u"ZOOMIN", u"SELECT",    u"SCROLLBOX", u"CURSOR", u"PROPERTIES",
                                           u"COPY",   u"SAVE",      u"PRINTER", u"PREVIEW"};
  // Runs parallel to kNames: entry i here gets name i there, so a new button needs an entry at the
  // same position in both arrays.
  TiPlotToolBarButton* const buttons[] = {FResumeButton,  FPauseButton,  FAxesModeScrollButton, FAxesModeZoomButton,
                                          FZoomOutButton, FZoomInButton, FSelectButton,         FZoomBoxButton,
                                          FCursorButton,  FEditButton,   FCopyButton,           FSaveButton,
                                          FPrintButton,   FPreviewButton};
  for (std::size_t i = 0; i < std::size(buttons); ++i)
    buttons[i]->SetImageName((Small ? String(u"SMALL") : String()) + kNames[i]);
  // Pictures of the old size must go before the list is resized, and with them the cached indexes
  // lose their meaning, which is why the loop below resets each one to -1.
  FImageList->Clear();
  const Integer size = Small ? 16 : 24;
  FImageList->SetHeight(size);
  FImageList->SetWidth(size);
  // Each picture is loaded again at its button's next draw.
  for (auto& button : FButtonList) button->SetImageIndex(-1);
}

// ---- actions -------------------------------------------------------------------------------------

template <class F>
void TiPlotToolBar::RunAction(TiPlotToolBarButtonType Type, F Action) {
  // Starts as false, so a before-handler that leaves it alone lets the action run. A cancelled
  // click skips both the action and the after-event.
  bool cancel = false;
  Owner()->DoBeforeToolBarButtonClick(this, Type, cancel);
  if (cancel) return;
  Action();
  if (Type != iptbbtEdit) Owner()->DoToolBarButtonClick(this, Type);
}

// Visits the X axes first, then the Y axes. The counts are read again on each pass, so Apply
// should not add or remove axes.
template <class F>
void TiPlotToolBar::ForEachAxis(F Apply) {
  TiPlotComponent* plot = Owner();
  for (Integer i = 0; i < plot->XAxisCount(); ++i) Apply(static_cast<TiPlotAxis*>(plot->GetXAxis(i)));
  for (Integer i = 0; i < plot->YAxisCount(); ++i) Apply(static_cast<TiPlotAxis*>(plot->GetYAxis(i)));
}

// Pauses tracking first so that the zoomed range is not moved on by new data. The pause goes
// through its own click, so its events nest inside those of the zoom, and cancelling it leaves
// tracking on without stopping the zoom.
void TiPlotToolBar::ZoomAllAxes(double LinearFactor, double LogExponent) {
  DoButtonClickPause();
  // A linear axis takes a multiplier, any other scale an exponent step. With the default factor 2,
  // zooming out passes 2 or 1.0 and zooming in passes 0.5 or -1.0.
  ForEachAxis([&](TiPlotAxis* Axis) { Axis->Zoom(Axis->ScaleType() == ipstLinear ? LinearFactor : LogExponent); });
}

// Returns the plot to live tracking: cursor and select mode are ended, every object is deselected,
// then tracking is enabled.
void TiPlotToolBar::DoButtonClickResume() {
  RunAction(iptbbtResume, [this] {
    // The click methods toggle, so they may be called only while the mode is active; otherwise
    // Resume would switch it on. Each raises its own before-event, and a handler that cancels
    // there leaves that mode active.
    if (CursorActive()) DoButtonClickCursor();
    if (SelectActive()) DoButtonClickSelect();
    TiPlotObjectManager* objects = Owner()->GetObjectManager();
    for (Integer i = 0; i < objects->Count(); ++i) objects->GetObject(i)->SetUserSelected(false);
    Owner()->EnableAllTracking();
  });
}

void TiPlotToolBar::DoButtonClickPause() {
  RunAction(iptbbtPause, [this] { Owner()->DisableAllTracking(); });
}

// Sets both Down states outright instead of toggling, so repeating the call changes nothing and a
// call from code leaves the pair as consistent as a mouse click does.
void TiPlotToolBar::DoButtonClickScrollAxesMode() {
  RunAction(iptbbtScrollAxesMode, [this] {
    FAxesModeScrollButton->SetDown(true);
    FAxesModeZoomButton->SetDown(false);
    ForEachAxis([](TiPlotAxis* Axis) { Axis->SetMode(ipamScroll); });
  });
}

void TiPlotToolBar::DoButtonClickZoomAxesMode() {
  RunAction(iptbbtZoomAxesMode, [this] {
    FAxesModeZoomButton->SetDown(true);
    FAxesModeScrollButton->SetDown(false);
    ForEachAxis([](TiPlotAxis* Axis) { Axis->SetMode(ipamZoom); });
  });
}

// Toggles Select and always releases Zoom Box, so the two modes are never both on after this, and
// both are off when Select was down.
void TiPlotToolBar::DoButtonClickSelect() {
  RunAction(iptbbtSelect, [this] {
    FSelectButton->SetDown(!FSelectButton->Down());
    FZoomBoxButton->SetDown(false);
  });
}

void TiPlotToolBar::DoButtonClickZoomBox() {
  RunAction(iptbbtZoomBox, [this] {
    FSelectButton->SetDown(false);
    FZoomBoxButton->SetDown(!FZoomBoxButton->Down());
  });
}

void TiPlotToolBar::DoButtonClickZoomOut() {
  RunAction(iptbbtZoomOut, [this] { ZoomAllAxes(FZoomInOutFactor, 1.0); });
}

void TiPlotToolBar::DoButtonClickZoomIn() {
  RunAction(iptbbtZoomIn, [this] { ZoomAllAxes(1 / FZoomInOutFactor, -1.0); });
}

void TiPlotToolBar::DoButtonClickCursor() {
  RunAction(iptbbtCursor, [this] { FCursorButton->SetDown(!FCursorButton->Down()); });
}

void TiPlotToolBar::DoButtonClickEdit() {
  RunAction(iptbbtEdit, [this] { Owner()->Master()->EditProperties(); });
}

void TiPlotToolBar::DoButtonClickCopy() {
  RunAction(iptbbtCopy, [this] { Owner()->CopyToClipBoard(); });
}

void TiPlotToolBar::DoButtonClickSave() {
  RunAction(iptbbtSave, [this] { Owner()->Save(); });
}

void TiPlotToolBar::DoButtonClickPrint() {
  RunAction(iptbbtPrint, [this] { Owner()->PrintChart(); });
}

void TiPlotToolBar::DoButtonClickPreview() {
  RunAction(iptbbtPreview, [this] { Owner()->PreviewChart(); });
}

// Releases the other members of the clicked button's group. Sender must be a toolbar button, as
// the cast is unchecked.
void TiPlotToolBar::DoButtonGroupClick(TObject* Sender) {
  auto* clicked = static_cast<TiPlotToolBarButton*>(Sender);
  for (auto& button : FButtonList)
    if (button.get() != clicked && button->GroupIndex() == clicked->GroupIndex()) button->SetDown(false);
}

// Shows or hides all data cursors with the button. Going down also stops tracking and selects the
// first cursor; with no cursors, only tracking is affected. The plot is called directly, so no
// Pause event is raised.
void TiPlotToolBar::DoCursorDownChange(TObject*) {
  TiPlotComponent* plot = Owner();
  const bool down = FCursorButton->Down();
  for (Integer i = 0; i < plot->DataCursorCount(); ++i) plot->GetDataCursor(i)->SetVisible(down);
  if (!down) return;
  plot->DisableAllTracking();
  if (plot->DataCursorCount() > 0) plot->GetDataCursor(0)->SetUserSelected(true);
}

void TiPlotToolBar::DoSelectDownChange(TObject*) {
  if (FSelectButton->Down()) Owner()->DisableAllTracking();
  // A second toolbar's Select button drives toolbar 0's, which is the plot's select mode.
  Owner()->SetSelectActive(FSelectButton->Down());
}

// Resume is enabled if at least one axis is paused, Pause if at least one is tracking. With two
// axes tracking and one paused both are enabled; with no axes both are disabled.
void TiPlotToolBar::UpdateTrackingButtons() {
  bool anyPaused = false, anyTracking = false;
  ForEachAxis([&](TiPlotAxis* Axis) {
    (Axis->TrackingEnabled() ? anyTracking : anyPaused) = true;
  });
  FResumeButton->SetEnabled(anyPaused);
  FPauseButton->SetEnabled(anyTracking);
}

// ---- layout, mouse and focus ---------------------------------------------------------------------

Integer TiPlotToolBar::GetRequiredWidth(TCanvas*) { return FSmallButtons ? 28 : 36; }

TiPlotObject* TiPlotToolBar::GetMouseOverObject(Integer X, Integer Y) {
  // Called for its effect only; the result is dropped because the buttons are tested next.
  TiPlotLayoutObject::GetMouseOverObject(X, Y);
  for (auto& button : FButtonList) {
    // The rectangles are those set by the last Draw. A hidden button keeps an old one, hence the
    // Visible test. Right and bottom edges are excluded, so a point on the border of two
    // neighbours belongs to the right one.
    const TRect r = button->DrawRect();
    if (button->Visible() && X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return button.get();
  }
  return this;
}

void TiPlotToolBar::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
}

void TiPlotToolBar::NotificationSetFocus(TObject* Sender) {
  // Gives up the toolbar's own selection once another object is found to be selected.
  if (OtherSelectedObject(Sender) != nullptr) SetUserSelected(false);
}
