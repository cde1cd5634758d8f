// The legend's properties, its scroll buttons, its column texts and its answers to the mouse.

#include "charting/plot/iPlotLegend.h"

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "platform/graphics/Colors.h"
#include "platform/system/StringUtils.h"

// Publishes the legend's settings, sets up the fonts and buttons it owns, and answers text,
// scrolling and mouse requests from the entries in FItemList. Font changes arrive through
// FontChange, while the two buttons report clicks and repaint requests through the handlers hooked
// in the constructor. Value texts check the axis first and the data second, so each column gets a
// readable word instead of a number when either is absent. The scroll handlers move
// FItemViewStartIndex within the list, and hit testing relies on the rectangles left by the last
// layout. Entries hold plain channel pointers, which is why removal notices have to reach
// NotificationRemove.
const TClassInfo& TiPlotLegend::StaticClassInfo() {
  // The lambda runs once, on the first call, and later calls return the same object. The enum is
  // registered before the builder chain that publishes a property of that type.
  static const TClassInfo info = [] {
    // The names are listed in the enumerators' declaration order in the header. A new enumerator
    // needs its name here at the same position.
    RegisterEnum<TiPlotLegendChannelNameColorStyle>(
        {u"iplcncsFont", u"iplcncsChannelColor", u"iplcncsXAxisFontColor", u"iplcncsYAxisFontColor"});
    using C = TiPlotLegend;
    // Idents and Default belong to the Property call just before them, so a new property must not
    // be put between a property and its qualifiers. Values are set through the normal setters, so
    // a published WrapColDesiredCount of 0 is raised to 1 as it would be from code. RowSpacing and
    // WrapRowSpacingMin end in the same field, so whichever is set last wins.
    return TClassBuilder<C, TiPlotLayoutObject>(u"TiPlotLegend")
        .Property(u"MarginLeft", &C::MarginLeft, &C::SetMarginLeft)
        .Property(u"MarginRight", &C::MarginRight, &C::SetMarginRight)
        .Property(u"MarginTop", &C::MarginTop, &C::SetMarginTop)
        .Property(u"MarginBottom", &C::MarginBottom, &C::SetMarginBottom)
        .Property(u"BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clGray)
        .Property(u"BackGroundTransparent", &C::BackGroundTransparent, &C::SetBackGroundTransparent)
        .Default(true)
        .Property(u"SelectedItemBackGroundColor", &C::SelectedItemBackGroundColor, &C::SetSelectedItemBackGroundColor)
        .Idents(&ColorToIdent, &IdentToColor)
        .Default(clYellow)
        .Property(u"SelectedItemFont", &C::SelectedItemFont, &C::SetSelectedItemFont)
        .Property(u"ShowColumnLine", &C::ShowColumnLine, &C::SetShowColumnLine)
        .Default(true)
        .Property(u"ShowColumnMarker", &C::ShowColumnMarker, &C::SetShowColumnMarker)
        .Default(false)
        .Property(u"ShowColumnXAxisTitle", &C::ShowColumnXAxisTitle, &C::SetShowColumnXAxisTitle)
        .Default(false)
        .Property(u"ShowColumnYAxisTitle", &C::ShowColumnYAxisTitle, &C::SetShowColumnYAxisTitle)
        .Default(false)
        .Property(u"ShowColumnXValue", &C::ShowColumnXValue, &C::SetShowColumnXValue)
        .Default(false)
        .Property(u"ShowColumnYValue", &C::ShowColumnYValue, &C::SetShowColumnYValue)
        .Default(false)
        .Property(u"ShowColumnYMax", &C::ShowColumnYMax, &C::SetShowColumnYMax)
        .Default(false)
        .Property(u"ShowColumnYMin", &C::ShowColumnYMin, &C::SetShowColumnYMin)
        .Default(false)
        .Property(u"ShowColumnYMean", &C::ShowColumnYMean, &C::SetShowColumnYMean)
        .Default(false)
        .Property(u"CaptionColumnTitle", &C::CaptionColumnTitle, &C::SetCaptionColumnTitle)
        .Property(u"CaptionColumnXAxisTitle", &C::CaptionColumnXAxisTitle, &C::SetCaptionColumnXAxisTitle)
        .Property(u"CaptionColumnYAxisTitle", &C::CaptionColumnYAxisTitle, &C::SetCaptionColumnYAxisTitle)
        .Property(u"CaptionColumnXValue", &C::CaptionColumnXValue, &C::SetCaptionColumnXValue)
        .Property(u"CaptionColumnYValue", &C::CaptionColumnYValue, &C::SetCaptionColumnYValue)
        .Property(u"CaptionColumnYMax", &C::CaptionColumnYMax, &C::SetCaptionColumnYMax)
        .Property(u"CaptionColumnYMin", &C::CaptionColumnYMin, &C::SetCaptionColumnYMin)
        .Property(u"CaptionColumnYMean", &C::CaptionColumnYMean, &C::SetCaptionColumnYMean)
        .Property(u"Font", &C::Font, &C::SetFont)
        .Property(u"ColumnSpacing", &C::ColumnSpacing, &C::SetColumnSpacing)
        .Property(u"RowSpacing", &C::RowSpacing, &C::SetRowSpacing)
        .Property(u"WrapColDesiredCount", &C::WrapColDesiredCount, &C::SetWrapColDesiredCount)
        .Property(u"WrapColAutoCountEnabled", &C::WrapColAutoCountEnabled, &C::SetWrapColAutoCountEnabled)
        .Property(u"WrapColAutoCountMax", &C::WrapColAutoCountMax, &C::SetWrapColAutoCountMax)
        .Property(u"WrapColSpacingMin", &C::WrapColSpacingMin, &C::SetWrapColSpacingMin)
        .Property(u"WrapColSpacingAuto", &C::WrapColSpacingAuto, &C::SetWrapColSpacingAuto)
        .Property(u"WrapRowDesiredCount", &C::WrapRowDesiredCount, &C::SetWrapRowDesiredCount)
        .Property(u"WrapRowAutoCountEnabled", &C::WrapRowAutoCountEnabled, &C::SetWrapRowAutoCountEnabled)
        .Property(u"WrapRowAutoCountMax", &C::WrapRowAutoCountMax, &C::SetWrapRowAutoCountMax)
        .Property(u"WrapRowSpacingMin", &C::WrapRowSpacingMin, &C::SetWrapRowSpacingMin)
        .Property(u"WrapRowSpacingAuto", &C::WrapRowSpacingAuto, &C::SetWrapRowSpacingAuto)
        .Property(u"ColumnTitlesVisible", &C::ColumnTitlesVisible, &C::SetColumnTitlesVisible)
        .Default(false)
        .Property(u"ColumnTitlesFont", &C::ColumnTitlesFont, &C::SetColumnTitlesFont)
        .Property(u"ChannelNameMaxWidth", &C::ChannelNameMaxWidth, &C::SetChannelNameMaxWidth)
        .Property(u"ChannelNameColorStyle", &C::ChannelNameColorStyle, &C::SetChannelNameColorStyle)
        .Default(iplcncsFont)
        .Property(u"LineColumnWidth", &C::LineColumnWidth, &C::SetLineColumnWidth)
        .Default(13)
        .Property(u"LineColumnHeight", &C::LineColumnHeight, &C::SetLineColumnHeight)
        .Default(13)
        .Build();
  }();
  return info;
}

TiPlotLegend::TiPlotLegend(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                           const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename)
    : TiPlotLayoutObject(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename),
      FUpButton(std::make_unique<TiPlotLegendButton>(AOwner)),
      FDownButton(std::make_unique<TiPlotLegendButton>(AOwner)),
      FSelectedItemFont(std::make_unique<TFont>()),
      FFont(std::make_unique<TFont>()),
      FColumnTitlesFont(std::make_unique<TFont>()) {
  // A legend starts vertical, so GetRequiredWidth reports its real width until the orientation is
  // changed.
  SetHorizontal(false);
  FSelectedItemFont->SetColor(clBlack);
  FFont->SetColor(clWhite);
  FColumnTitlesFont->SetColor(clAqua);
  FColumnTitlesFont->SetStyle(TFontStyles{fsBold});
  // The hooks are attached after the starting colours and style are set, so that setup does not
  // run FontChange on a legend still under construction.
  for (TFont* font : {FSelectedItemFont.get(), FFont.get(), FColumnTitlesFont.get()})
    font->OnChange = TNotifyEvent(this, &TiPlotLegend::FontChange);
  // Both buttons share the timer, repaint and visibility setup and differ only in the click
  // handler given below. They start hidden, so GetMouseOverObject cannot return one before
  // something shows it.
  for (TiPlotLegendButton* button : {FUpButton.get(), FDownButton.get()}) {
    button->SetTimerEnabled(true);
    button->OnInvalidate = TNotifyEvent(this, &TiPlotLegend::DoButtonInvalidate);
    button->SetVisible(false);
  }
  FUpButton->OnClick = TNotifyEvent(this, &TiPlotLegend::DoUpButtonClick);
  FDownButton->OnClick = TNotifyEvent(this, &TiPlotLegend::DoDownButtonClick);
}

// LeavePlot is called in this body, while the buttons, fonts and entries still exist and virtual
// calls still reach the legend's own overrides. Left to the base destructor, it would run after
// those members were gone.
TiPlotLegend::~TiPlotLegend() { LeavePlot(); }

// The floor is applied before the value reaches SetIntegerProperty, so 0 or -3 is handed on as 1
// and the field never holds a count below one column.
void TiPlotLegend::SetWrapColDesiredCount(Integer Value) {
  SetIntegerProperty(std::max(Value, 1), FWrapColDesiredCount, &TiPlotObject::DoChange);
}

// Same floor as for the columns: a request for 0 rows is stored as 1, while 5 passes unchanged.
void TiPlotLegend::SetWrapRowDesiredCount(Integer Value) {
  SetIntegerProperty(std::max(Value, 1), FWrapRowDesiredCount, &TiPlotObject::DoChange);
}

// The result is the legend's thickness measured away from the data view, not always its width. The
// layout is run first so that both sizes are current. For a legend 120 wide and 40 high it returns
// 120 when vertical and 40 when horizontal. Calling it therefore also refreshes the layout state.
Integer TiPlotLegend::GetRequiredWidth(TCanvas* Canvas) {
  CalcLayout(Canvas);
  return Horizontal() ? FRequiredHeight : FRequiredWidth;
}

// ---- texts ------------------------------------------------------------------------------------

String TiPlotLegend::ChannelNameText(TiPlotChannelCustom* Channel) const {
  // Trim serves only the blank test. A title of spaces falls back to the channel's name, but a
  // title such as " Flow " is returned with its spaces.
  return Trim(Channel->TitleText()).empty() ? Channel->Name() : Channel->TitleText();
}

namespace {

// Shared by the X and Y title columns. It takes the legend only to reach TranslateString. A
// channel without an axis gives "None", and an axis with a blank title gives the axis name.
String AxisTitleText(const TiPlotObject* Legend, TiPlotAxis* Axis) {
  if (Axis == nullptr) return Legend->TranslateString(u"None");
  return Trim(Axis->Title()).empty() ? Axis->Name() : Axis->Title();
}

}  // namespace

String TiPlotLegend::GetXAxisTitleText(TiPlotChannelCustom* Channel) {
  return AxisTitleText(this, Channel->XAxis());
}

String TiPlotLegend::GetYAxisTitleText(TiPlotChannelCustom* Channel) {
  return AxisTitleText(this, Channel->YAxis());
}

// The missing axis is tested before the missing data, so a channel lacking both shows "N/A". XLast
// is read only once the channel is known to hold a point.
String TiPlotLegend::GetXValueText(TiPlotChannelCustom* Channel) {
  TiPlotAxis* axis = Channel->XAxis();
  if (axis == nullptr) return TranslateString(u"N/A");
  if (Channel->Count() == 0) return TranslateString(u"Empty");
  return axis->GetLegendText(Channel->XLast());
}

String TiPlotLegend::GetYValueText(TiPlotChannelCustom* Channel) {
  // YLast is not asked of an empty channel. The 0 passed in its place never shows, because
  // GetYStatisticText returns "N/A" or "Empty" before it formats the value.
  return GetYStatisticText(Channel, Channel->Count() == 0 ? 0 : Channel->YLast());
}

// The caller supplies the number and this method supplies the wording, so the columns that use it
// share the same texts for a missing axis or an empty channel. The Y axis does the formatting.
String TiPlotLegend::GetYStatisticText(TiPlotChannelCustom* Channel, double Value) {
  TiPlotAxis* axis = Channel->YAxis();
  if (axis == nullptr) return TranslateString(u"N/A");
  if (Channel->Count() == 0) return TranslateString(u"Empty");
  return axis->GetLegendText(Value);
}

// ---- scrolling and the mouse ---------------------------------------------------------------------

void TiPlotLegend::DoUpButtonClick(TObject*) {
  // Stops at 0 without wrapping. The handler changes only the index and does not call DoChange,
  // unlike SetViewStartIndex.
  if (FItemViewStartIndex > 0) --FItemViewStartIndex;
}

void TiPlotLegend::DoDownButtonClick(TObject*) {
  // The size is cast to a signed Integer before 1 is subtracted. An empty list then gives -1 and
  // the test fails, where an unsigned size would wrap to a huge limit. With five entries the index
  // stops at 4, so the last entry can still be the first one shown.
  if (FItemViewStartIndex < static_cast<Integer>(FItemList.size()) - 1) ++FItemViewStartIndex;
}

TiPlotObject* TiPlotLegend::GetMouseOverObject(Integer X, Integer Y) {
  // The base result is dropped. The tests below decide the answer in order: buttons, then entries,
  // then the legend itself, so a button wins where it overlaps an entry.
  TiPlotLayoutObject::GetMouseOverObject(X, Y);
  // A hidden button keeps its last place; it answers only while shown.
  for (TiPlotLegendButton* button : {FUpButton.get(), FDownButton.get()})
    if (button->Visible() && PtInRect(button->DrawRect(), TPoint(X, Y))) return button;
  // VisibleInLegend is asked again here because a channel may have been hidden since the list was
  // built, and its old rectangle must not catch the mouse.
  for (const TiPlotLegendItem& item : FItemList)
    if (item.Channel->VisibleInLegend() && PtInRect(item.Channel->LegendRect(), TPoint(X, Y))) return item.Channel;
  return this;
}

TCursor TiPlotLegend::GetMouseCursor(TPoint) {
  // The default cursor is set first so that there is a valid answer if the owner leaves it alone.
  // The position plays no part.
  TCursor cursor = crDefault;
  Owner()->DoObjectGetMouseCursor(this, cursor);
  return cursor;
}

void TiPlotLegend::DoMouseUp(const TiPlotMouseData& MouseData) {
  // A click needs both the press recorded in FMouseDown and a release inside the legend. Pressing
  // inside and dragging out before release reports nothing.
  if (FMouseDown && PtInRect(DrawRect(), TPoint(MouseData.X, MouseData.Y))) Owner()->DoObjectClick(this);
}

void TiPlotLegend::PreparePopupMenu(TPopupMenu* PopupMenu) {
  TiPlotLayoutObject::PreparePopupMenu(PopupMenu);
  AddEditMenuItem(PopupMenu);
}

void TiPlotLegend::NotificationRemove(TObject* Sender) {
  // The entry must go before the channel dies, because GetMouseOverObject follows these pointers.
  // A sender that is not a listed channel leaves the list unchanged. The start index is not
  // adjusted here, so it may lie past the end until the next layout.
  std::erase_if(FItemList, [Sender](const TiPlotLegendItem& item) { return item.Channel == Sender; });
}

void TiPlotLegend::NotificationSetFocus(TObject* Sender) {
  // The legend gives up its user selection only when OtherSelectedObject returns an object for
  // this sender; otherwise the selection stays.
  if (OtherSelectedObject(Sender) != nullptr) SetUserSelected(false);
}
