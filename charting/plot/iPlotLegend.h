/*
 * Keeps two kinds of state: settings changed through the property setters, and measurements that
 * CalcLayout derives from them. Value setters pass the address of their field and DoChange to the
 * base class helpers, while font setters assign into fonts the legend owns. GetRequiredWidth runs
 * the layout and then picks the size that suits the orientation, so sizes and places are
 * meaningful only after a layout. The entry list and the view start index are shared by layout,
 * scroll buttons and hit testing. Channels are only pointed to, so their removal must be notified.
 */
#pragma once
// TiPlotLegend: one entry per channel shown in the legend, in channel order, with optional
// columns (line and marker samples, name, axis titles, latest values, running Y max, min and
// mean). Entries wrap into columns and rows; when not all fit, two buttons page through them.
// Clicking a name hands the mouse to that channel. Layout in iPlotLegendLayout.cpp, drawing in
// iPlotLegendDraw.cpp.

#include <memory>
#include <vector>

#include "charting/plot/iPlotObject.h"
#include "platform/graphics/GraphicsObjects.h"

// A forward declaration is enough because this header only stores and passes pointers to channels.
// Code that calls their methods needs the full channel header.
class TiPlotChannelCustom;

// StaticClassInfo registers a name for each value in this order, so an insertion or a reordering
// has to be made in both places.
enum TiPlotLegendChannelNameColorStyle {
  iplcncsFont, iplcncsChannelColor, iplcncsXAxisFontColor, iplcncsYAxisFontColor
};

// One shown channel and where the last layout put it.
struct TiPlotLegendItem {
  // Not owned. The pointer is valid only while the channel lives, and NotificationRemove erases
  // the entry when the channel goes.
  TiPlotChannelCustom* Channel = nullptr;
  Integer ARow = 0, ACol = 0, ALeft = 0, ATop = 0;
  Integer MaxHeight = 0;
};

// Adds only the drawing to TiPlotButton, whose constructors it inherits. The direction is an
// argument of DrawArrow rather than stored state, so one class serves both the up and the down
// button.
class TiPlotLegendButton : public TiPlotButton {
public:
  using TiPlotButton::TiPlotButton;
  // The face with its raised (sunken while pressed) bevel and an up or down triangle.
  void DrawArrow(TCanvas* Canvas, bool Up);
};

// Owns its two buttons and three fonts but none of the channels it lists.
class TiPlotLegend : public TiPlotLayoutObject {
  // The macro also supplies the declaration of StaticClassInfo, whose body is in the source file.
  PUBLISHED_CLASS(TiPlotLegend)
  TiPlotLegend(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
               const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotLegend() override;

  // Set by the paint when a visible data cursor reads "<All>" channels into the legend.
  bool CursorShowsAllChannels() const { return FCursorAllChannels; }
  // A plain assignment without DoChange. The flag is set during a paint, and reporting a change
  // from there would announce a new change on every paint.
  void SetCursorShowsAllChannels(bool Value) { FCursorAllChannels = Value; }

  // ---- published ----------------------------------------------------------------------------
  double MarginLeft() const { return FMarginLeft; }
  // The pattern for the simple setters: the helper receives the new value, the field to write and
  // the member function to call for a change. Writing a field directly would skip that
  // notification.
  void SetMarginLeft(double Value) { SetDoubleProperty(Value, FMarginLeft, &TiPlotObject::DoChange); }
  double MarginRight() const { return FMarginRight; }
  void SetMarginRight(double Value) { SetDoubleProperty(Value, FMarginRight, &TiPlotObject::DoChange); }
  double MarginTop() const { return FMarginTop; }
  void SetMarginTop(double Value) { SetDoubleProperty(Value, FMarginTop, &TiPlotObject::DoChange); }
  double MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(double Value) { SetDoubleProperty(Value, FMarginBottom, &TiPlotObject::DoChange); }
  TColor BackGroundColor() const { return FBackGroundColor; }
  void SetBackGroundColor(TColor Value) { SetColorProperty(Value, FBackGroundColor, &TiPlotObject::DoChange); }
  bool BackGroundTransparent() const { return FBackGroundTransparent; }
  void SetBackGroundTransparent(bool Value) { SetBooleanProperty(Value, FBackGroundTransparent, &TiPlotObject::DoChange); }
  TColor SelectedItemBackGroundColor() const { return FSelectedItemBackGroundColor; }
  void SetSelectedItemBackGroundColor(TColor Value) {
    SetColorProperty(Value, FSelectedItemBackGroundColor, &TiPlotObject::DoChange);
  }
  TFont* SelectedItemFont() const { return FSelectedItemFont.get(); }
  // The owned font object is never replaced. Pointers returned by SelectedItemFont stay valid, and
  // the constructor's OnChange hook is on the object that receives the new values. The other two
  // font setters work the same way.
  void SetSelectedItemFont(TFont* Value) { FSelectedItemFont->Assign(Value); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TFont* ColumnTitlesFont() const { return FColumnTitlesFont.get(); }
  void SetColumnTitlesFont(TFont* Value) { FColumnTitlesFont->Assign(Value); }

// Each use expands to a getter and a setter. Name and Field are separate arguments because they do
// not always match: ShowColumnXAxisTitle is kept in FShowColumnXName. The expansion ends in a
// function body, so uses take no semicolon.
#define I_LEGEND_BOOL(Name, Field) \
  bool Name() const { return Field; } \
  void Set##Name(bool Value) { SetBooleanProperty(Value, Field, &TiPlotObject::DoChange); }
// The getter returns a reference to the field, so a caller that needs the old caption after a set
// must copy it first.
#define I_LEGEND_STRING(Name, Field) \
  const String& Name() const { return Field; } \
  void Set##Name(const String& Value) { SetStringProperty(Value, Field, &TiPlotObject::DoChange); }
#define I_LEGEND_DOUBLE(Name, Field) \
  double Name() const { return Field; } \
  void Set##Name(double Value) { SetDoubleProperty(Value, Field, &TiPlotObject::DoChange); }
// Stores the value as given, with no range check. A count that needs a lower limit is therefore
// written by hand, as WrapColDesiredCount and WrapRowDesiredCount are.
#define I_LEGEND_INTEGER(Name, Field) \
  Integer Name() const { return Field; } \
  void Set##Name(Integer Value) { SetIntegerProperty(Value, Field, &TiPlotObject::DoChange); }
  // A setting added here also needs its field below and, to be published, an entry in
  // StaticClassInfo. The macros are undefined after the list, so further uses must stay above that
  // point.
  I_LEGEND_BOOL(ShowColumnLine, FShowColumnLine)
  I_LEGEND_BOOL(ShowColumnMarker, FShowColumnMarker)
  I_LEGEND_BOOL(ShowColumnXAxisTitle, FShowColumnXName)
  I_LEGEND_BOOL(ShowColumnYAxisTitle, FShowColumnYName)
  I_LEGEND_BOOL(ShowColumnXValue, FShowColumnXValue)
  I_LEGEND_BOOL(ShowColumnYValue, FShowColumnYValue)
  I_LEGEND_BOOL(ShowColumnYMax, FShowColumnYMax)
  I_LEGEND_BOOL(ShowColumnYMin, FShowColumnYMin)
  I_LEGEND_BOOL(ShowColumnYMean, FShowColumnYMean)
  I_LEGEND_STRING(CaptionColumnTitle, FCaptionColumnTitle)
  I_LEGEND_STRING(CaptionColumnXAxisTitle, FCaptionColumnXName)
  I_LEGEND_STRING(CaptionColumnYAxisTitle, FCaptionColumnYName)
  I_LEGEND_STRING(CaptionColumnXValue, FCaptionColumnXValue)
  I_LEGEND_STRING(CaptionColumnYValue, FCaptionColumnYValue)
  I_LEGEND_STRING(CaptionColumnYMax, FCaptionColumnYMax)
  I_LEGEND_STRING(CaptionColumnYMin, FCaptionColumnYMin)
  I_LEGEND_STRING(CaptionColumnYMean, FCaptionColumnYMean)
  I_LEGEND_DOUBLE(ColumnSpacing, FColumnSpacing)
  // RowSpacing and WrapRowSpacingMin are one value.
  I_LEGEND_DOUBLE(RowSpacing, FRowSpacing)
  I_LEGEND_DOUBLE(WrapRowSpacingMin, FRowSpacing)
  I_LEGEND_BOOL(WrapColAutoCountEnabled, FWrapColAutoCountEnabled)
  I_LEGEND_INTEGER(WrapColAutoCountMax, FWrapColAutoCountMax)
  I_LEGEND_DOUBLE(WrapColSpacingMin, FWrapColSpacingMin)
  I_LEGEND_BOOL(WrapColSpacingAuto, FWrapColSpacingAuto)
  I_LEGEND_BOOL(WrapRowAutoCountEnabled, FWrapRowAutoCountEnabled)
  I_LEGEND_INTEGER(WrapRowAutoCountMax, FWrapRowAutoCountMax)
  I_LEGEND_BOOL(WrapRowSpacingAuto, FWrapRowSpacingAuto)
  I_LEGEND_BOOL(ColumnTitlesVisible, FColumnTitlesVisible)
  I_LEGEND_DOUBLE(ChannelNameMaxWidth, FChannelNameMaxWidth)
  I_LEGEND_INTEGER(LineColumnWidth, FLineColumnWidth)
  I_LEGEND_INTEGER(LineColumnHeight, FLineColumnHeight)
#undef I_LEGEND_BOOL
#undef I_LEGEND_STRING
#undef I_LEGEND_DOUBLE
#undef I_LEGEND_INTEGER
  // Values below 1 are stored as 1.
  Integer WrapColDesiredCount() const { return FWrapColDesiredCount; }
  void SetWrapColDesiredCount(Integer Value);
  Integer WrapRowDesiredCount() const { return FWrapRowDesiredCount; }
  void SetWrapRowDesiredCount(Integer Value);
  TiPlotLegendChannelNameColorStyle ChannelNameColorStyle() const { return FChannelNameColorStyle; }
  // Takes the enum type itself and does no range check. Its default, iplcncsFont, is repeated in
  // StaticClassInfo.
  void SetChannelNameColorStyle(TiPlotLegendChannelNameColorStyle Value) {
    SetEnumProperty(Value, FChannelNameColorStyle, &TiPlotObject::DoChange);
  }

  // ---- public -------------------------------------------------------------------------------
  // The first entry shown; the next layout clamps it.
  Integer ViewStartIndex() const { return FItemViewStartIndex; }
  // Accepts any number, even a negative one, and reports the change. The button handlers write the
  // field directly and keep their own limits.
  void SetViewStartIndex(Integer Value) { SetIntegerProperty(Value, FItemViewStartIndex, &TiPlotObject::DoChange); }
  Integer ViewStopIndex() const { return FItemViewStopIndex; }
  const std::vector<TiPlotLegendItem>& Items() const { return FItemList; }
  // The legend keeps ownership of both buttons. The returned pointers must not be deleted or kept
  // beyond the legend's life.
  TiPlotLegendButton* UpButton() const { return FUpButton.get(); }
  TiPlotLegendButton* DownButton() const { return FDownButton.get(); }
  // The true width from the last layout, whatever the orientation, and 0 before the first one.
  // Unlike GetRequiredWidth it computes nothing and never returns the height.
  Integer RequiredWidthPixels() const { return FRequiredWidth; }
  Integer RequiredHeightPixels() const { return FRequiredHeight; }
  Integer ItemWidth() const { return FItemWidth; }
  Integer RowSpacingPixels() const { return FRowSpacingPixels; }
  // Left x of each wrap column of the last layout.
  const std::vector<Integer>& ColumnLefts() const { return FColumnList; }

  // Computes every size and place that drawing and the layout manager need (iPlotLegendLayout.cpp).
  void CalcLayout(TCanvas* Canvas);

  // ---- plot-object contract -------------------------------------------------------------------
  Integer GetRequiredWidth(TCanvas* Canvas) override;
  // Inside Draw the parameter hides the BackGroundColor() property of the same name. The legend's
  // own colour has to be read from FBackGroundColor or through this->.
  void Draw(TCanvas* Canvas, TColor BackGroundColor) override;
  void DoMouseUp(const TiPlotMouseData& MouseData) override;
  TiPlotObject* GetMouseOverObject(Integer X, Integer Y) override;
  TCursor GetMouseCursor(TPoint Point) override;
  void PreparePopupMenu(TPopupMenu* PopupMenu) override;
  void NotificationSetFocus(TObject* Sender) override;
  // A removed channel leaves the items.
  void NotificationRemove(TObject* Sender) override;

private:
  // All three fonts share this handler, so the sender is ignored and a change to any of them
  // counts as a change to the whole legend.
  void FontChange(TObject*) { DoChange(); }
  void DoUpButtonClick(TObject*);
  void DoDownButtonClick(TObject*);
  // Passes a repaint request from either button to the legend's DoInvalidateNow, not to DoChange,
  // since a button's look is not a change of settings.
  void DoButtonInvalidate(TObject*) { DoInvalidateNow(); }

  // Layout steps.
  void CalcChannelLabelSizes(TCanvas* Canvas, Integer W0, Integer H0);
  void CalcColumnTitleSizes(TCanvas* Canvas);
  void CalcColumnWidths(TCanvas* Canvas, Integer W0);
  void CalcColumnStarts();
  // FirstColumnRows is a reference, so this step can hand a value back. SpreadColumnsAndRows takes
  // a value of the same name as plain input.
  void PlaceItems(Integer Rows, Integer Cols, Integer& FirstColumnRows);
  void SpreadColumnsAndRows(Integer Cols, Integer FirstColumnRows);

  // Texts of the columns.
  String ChannelNameText(TiPlotChannelCustom* Channel) const;
  String GetXAxisTitleText(TiPlotChannelCustom* Channel);
  String GetYAxisTitleText(TiPlotChannelCustom* Channel);
  String GetXValueText(TiPlotChannelCustom* Channel);
  String GetYValueText(TiPlotChannelCustom* Channel);
  // Value must already be known for a channel with data. For an empty channel any number will do,
  // since it is not formatted.
  String GetYStatisticText(TiPlotChannelCustom* Channel, double Value);

  // Drawing steps (iPlotLegendDraw.cpp).
  void DrawColumnTitles(TCanvas* Canvas);
  void DrawItem(TCanvas* Canvas, const TiPlotLegendItem& Item, TColor BackGroundColor);
  void DrawLineSample(TCanvas* Canvas, Integer X, Integer Y, TColor Color, TPenStyle Style);

  // Created in the constructor and never null afterwards. They are destroyed after the destructor
  // body, so they are still there while LeavePlot runs.
  std::unique_ptr<TiPlotLegendButton> FUpButton, FDownButton;
  Integer FRequiredWidth = 0, FRequiredHeight = 0;
  TRect FInnerRect;
  // Indexes such as FItemViewStartIndex count entries in this list, not channels of the plot, so a
  // channel left out of the legend takes no index.
  std::vector<TiPlotLegendItem> FItemList;
  std::vector<Integer> FColumnList;
  Integer FItemWidth = 0;
  Integer FColumnSpacingPixels = 0, FRowSpacingPixels = 0, FWrapSpacingPixels = 0;
  // One start for each kind of column. The FMaxWidth fields below cover the same ten kinds, so a
  // new column needs a field in both groups.
  Integer FColumnStartChannel = 0, FColumnStartLine = 0, FColumnStartMarker = 0, FColumnStartXName = 0,
          FColumnStartYName = 0, FColumnStartXValue = 0, FColumnStartYValue = 0, FColumnStartYMax = 0,
          FColumnStartYMin = 0, FColumnStartYMean = 0;
  Integer FMaxWidthLine = 0, FMaxWidthMarker = 0, FMaxWidthChannelLabel = 0, FMaxWidthXName = 0,
          FMaxWidthYName = 0, FMaxWidthXValue = 0, FMaxWidthYValue = 0, FMaxWidthYMax = 0, FMaxWidthYMin = 0,
          FMaxWidthYMean = 0;
  // The buttons keep the start between 0 and the last entry. The setter and a removed channel can
  // both leave it outside that range, so code running before the next layout must not index
  // FItemList with it unchecked.
  Integer FItemViewStartIndex = 0, FItemViewStopIndex = 0;
  Integer FItemHeight = 0;
  Integer FMaxItemHeight = 0;
  Integer FColumnTitlesHeightPixels = 0, FColumnTitlesMarginPixels = 0;
  TRect FColumnTitlesRect, FItemsRect;
  double FMarginLeft = 1.0, FMarginRight = 1.0, FMarginBottom = 1.0, FMarginTop = 1.0;
  // This starting value is repeated as a Default in StaticClassInfo, as are the transparency flag
  // and the selected item colour below. Change both places together, or the published default no
  // longer describes a new legend.
  TColor FBackGroundColor = clGray;
  bool FBackGroundTransparent = true;
  TColor FSelectedItemBackGroundColor = clYellow;
  // Empty until the constructor creates them and sets their colours, unlike the neighbouring
  // fields, which get their starting values here.
  std::unique_ptr<TFont> FSelectedItemFont, FFont, FColumnTitlesFont;
  // A new legend shows the line sample and none of the optional columns in this group. The same
  // starting values are given as Defaults in StaticClassInfo.
  bool FShowColumnLine = true, FShowColumnMarker = false, FShowColumnXName = false, FShowColumnYName = false,
       FShowColumnXValue = false, FShowColumnYValue = false, FShowColumnYMax = false, FShowColumnYMin = false,
       FShowColumnYMean = false;
  bool FShowColumnXValue2 = false, FShowColumnYValue2 = false;
  // Used as starting captions only. They have no Default in StaticClassInfo, so these literals are
  // the only place to change them.
  String FCaptionColumnTitle = u"Title", FCaptionColumnXName = u"X-Axis", FCaptionColumnYName = u"Y-Axis",
         FCaptionColumnXValue = u"X", FCaptionColumnYValue = u"Y", FCaptionColumnYMax = u"Y-Max",
         FCaptionColumnYMin = u"Y-Min", FCaptionColumnYMean = u"Y-Mean";
  double FColumnSpacing = 0.5;
  // Backs both RowSpacing and WrapRowSpacingMin: setting one to 0.5 makes the other read 0.5 too.
  double FRowSpacing = 0.25;
  // The initial value bypasses the setter, so it has to respect the minimum of 1 by itself. The
  // same goes for the row count below.
  Integer FWrapColDesiredCount = 1;
  bool FWrapColAutoCountEnabled = false;
  Integer FWrapColAutoCountMax = 100;
  double FWrapColSpacingMin = 2.0;
  bool FWrapColSpacingAuto = true;
  Integer FWrapRowDesiredCount = 5;
  // Automatic counting starts on for rows but off for columns, so the two directions do not behave
  // alike in a new legend.
  bool FWrapRowAutoCountEnabled = true;
  Integer FWrapRowAutoCountMax = 100;
  bool FWrapRowSpacingAuto = false;
  bool FColumnTitlesVisible = false;
  double FChannelNameMaxWidth = 0;
  TiPlotLegendChannelNameColorStyle FChannelNameColorStyle = iplcncsFont;
  Integer FLineColumnWidth = 13;
  Integer FLineColumnHeight = 3;
  // Stays false until a paint sets it, so a layout run before that sees no cursor reading all
  // channels.
  bool FCursorAllChannels = false;
};
