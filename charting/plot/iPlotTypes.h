#pragma once
// What the plot, its objects and its managers share: the enumerations of the plot's published
// properties, the two records of the plot-object input contract, the kinds of plot object, and
// the plot's object event types (none carries a sender: the plot fires them with the object's
// index in its manager).

#include "charting/base/iTypes.h"
#include "platform/classes/Events.h"
#include "platform/controls/Controls.h"

enum TiPlotCartesianStyle { ipcsNone, ipcsMaster, ipcsChild };
enum TiInsertDirection { iidMerge, iidBelow, iidAbove };
enum TiPlotFormStyle { ipfsModal, ipfsStayOnTop };
enum TiPlotExportFormat { ipefMetaFile, ipefBitmap, ipefJPEG };
enum TiPlotReferenceType { iprtDataView, iprtChannel, iprtXChannelYDataView, iprtXDataViewYChannel };
enum TiPlotReferenceIndividual { ipriDataView, ipriChannel, ipriAuto };
enum TiPlotImageFormatStyle { ipifBitmap, ipifEnhancedMetaFile, ipifJPEG, ipifPNG };
enum TiPlotDataFileColumnSeparator { ipdfcsTab, ipdfcsComma };
enum TiPlotDataFileFormat { ipdffText, ipdffCompactInterval };
enum TiPlotToolBarButtonType {
  iptbbtResume, iptbbtPause, iptbbtScrollAxesMode, iptbbtZoomAxesMode, iptbbtSelect, iptbbtZoomBox, iptbbtZoomOut,
  iptbbtZoomIn, iptbbtCursor, iptbbtEdit, iptbbtCopy, iptbbtSave, iptbbtPrint, iptbbtPreview
};

// The status of a value a channel reports to a data cursor.
enum TiPlotDataPointStatus { ipdpsValid, ipdpsNull, ipdpsEmpty };

// The kinds of plot object, in the order the event gateway tests them.
enum TiPlotObjectKind {
  ipokChannel, ipokXAxis, ipokYAxis, ipokDataCursor, ipokDataView, ipokLegend, ipokLimit, ipokAnnotation,
  ipokTable, ipokToolBar, ipokLabel, ipokNone
};

// A mouse action as the plot objects see it. XAxisPixels and YAxisPixels are the position along
// the X and the Y axis: X and Y, swapped while the plot's X and Y axes are swapped.
struct TiPlotMouseData {
  Integer X = 0;
  Integer Y = 0;
  Integer ScreenX = 0;
  Integer ScreenY = 0;
  Integer XAxisPixels = 0;
  Integer YAxisPixels = 0;
  TShiftState Shift;
  TMouseButton Button = mbLeft;
  bool DblClickActive = false;
};

// The hover hint: an object fills Text and the rectangle, the plot owns Visible.
struct TiHintData {
  String Text;
  Integer Top = 0;
  Integer Left = 0;
  Integer Width = 0;
  Integer Height = 0;
  bool Visible = false;
};

using TiPlotObjectEvent = TMethodEvent<void(Integer Index)>;
using TiPlotObjectMouseEvent = TMethodEvent<void(Integer Index, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TiPlotObjectMouseMoveEvent = TMethodEvent<void(Integer Index, TShiftState Shift, Integer X, Integer Y)>;
using TiPlotObjectMouseWheelEvent =
    TMethodEvent<void(Integer Index, Integer WheelDelta, TShiftState Shift, Integer X, Integer Y)>;
using TiPlotDataPointMouseEvent = TMethodEvent<void(Integer ChannelIndex, Integer DataIndex, TMouseButton Button,
                                                    TShiftState Shift, Integer X, Integer Y)>;
using TiPlotDataPointMouseMoveEvent =
    TMethodEvent<void(Integer ChannelIndex, Integer DataIndex, TShiftState Shift, Integer X, Integer Y)>;
using TiPlotClickDataPointEvent = TMethodEvent<void(Integer ChannelIndex, Integer DataIndex)>;
using TiPlotDataPointMovedEvent =
    TMethodEvent<void(Integer ChannelIndex, Integer DataIndex, double OldX, double OldY, double NewX, double NewY)>;
using TiPlotObjectDoubleValueChangeEvent = TMethodEvent<void(Integer Index, double OldValue, double NewValue)>;
using TiPlotAxesMinSpanChangeEvent =
    TMethodEvent<void(Integer Index, double OldMin, double OldSpan, double NewMin, double NewSpan)>;
using TiPlotAxesCustomizeLabelEvent = TMethodEvent<void(Integer Index, double Value, String& ALabel)>;
using TiPlotObjectCustomizeTextEvent = TMethodEvent<void(Integer Index, String& AText)>;
using TiPlotDataPointCustomizeTextEvent = TMethodEvent<void(Integer ChannelIndex, Integer DataPointIndex, String& AText)>;
using TiPlotToolBarButtonEvent = TMethodEvent<void(Integer Index, TiPlotToolBarButtonType ButtonType)>;
using TiPlotToolBarButtonBeforeEvent =
    TMethodEvent<void(Integer Index, TiPlotToolBarButtonType ButtonType, bool& Cancel)>;
using TiPlotObjectGetMouseCursorEvent = TMethodEvent<void(Integer Index, TCursor& MouseCursor)>;
using TiPlotPopupMenuEvent = TMethodEvent<void(Integer Index, bool& Cancel, Integer ScreenX, Integer ScreenY)>;
// Before each printed page; LastPage when the page reaches the end of the range to print.
using TiPlotPrintPageEvent = TMethodEvent<void(Integer PageIndex, bool LastPage)>;
// Before a zoom box is applied: the handler may change the rectangle or cancel.
using TiPlotBeforeZoomBoxEvent = TMethodEvent<void(TRect& ZoomRect, bool& Cancel)>;

// Names the values of the enumerations above for the property tables.
void RegisterPlotTypes();
