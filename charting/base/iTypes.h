#pragma once
// Enumerations and event types that the charting library's controls, plot objects and helpers
// share. RegisterChartingTypes names the enumeration values for the property tables (form files
// and the property editor show them by name); every class table that publishes one calls it.

#include "platform/classes/Events.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Variant.h"

enum TiBevelStyle { ibsNone, ibsRaised, ibsLowered };
enum TiRotationAngle { ira000, ira090, ira180, ira270 };
enum TiAlignmentHorizontal { iahCenter, iahLeft, iahRight };
enum TiAlignmentVertical { iavCenter, iavTop, iavBottom };
enum TiPrecisionStyle { ipsSignificantDigits, ipsFixedDecimalPoints };

// Directions of a gradient fill: the first colour lies where the name starts (top, left, the
// corner named first, or the centre for the "Out" shapes).
enum TiFillDirection {
  ifdTopBottom, ifdBottomTop, ifdLeftRight, ifdRightLeft, ifdTopLeftBottomRight, ifdBottomRightTopLeft,
  ifdBottomLeftTopRight, ifdTopRightBottomLeft, ifdRectangleOut, ifdRectangleIn, ifdCircleOut, ifdCircleIn
};

// The pen style of a channel's trace.
enum TiPlotLineStyle { iplsSolid, iplsDash, iplsDot, iplsDashDot, iplsDashDotDot };

// Marker shapes; ordinals 0 to 11 (a compact point record keeps them in four bits).
enum TiPlotMarkerStyle {
  ipmsCircle, ipmsSquare, ipmsDiamond, ipmsCross, ipmsPlus, ipmsTriangleUp, ipmsTriangleDown, ipmsTriangleLeft,
  ipmsTriangleRight, ipmsVerticalLine, ipmsHorizontalLine, ipmsCharacter
};

// Fired after a buffered paint with the canvas painted on.
using TiPaintEvent = TMethodEvent<void(TObject* Sender, TCanvas* Canvas)>;
// A property changed through user input.
using TChangePropertyEvent = TMethodEvent<void(TObject* Sender, const String& PropName)>;
// Asked before a user edit is applied; CanEdit starts true.
using TRequestEditEvent = TMethodEvent<void(TObject* Sender, const String& PropName, bool& CanEdit)>;
// Lets an owner override the design-time answer.
using TGetDesigningEvent = TMethodEvent<void(TObject* Sender, bool& Designing)>;
using TIndexObjectEvent = TMethodEvent<void(TObject* Sender, Integer Index)>;
// A value from an OPC item, before it is written into its property; the handler may change it.
using TBeforeOPCNewDataEvent = TMethodEvent<void(TObject* Sender, Integer Index, Variant& Data)>;

void RegisterChartingTypes();
