/*
 * Gives the property system a name for each value of the shared charting enumerations, through one
 * function that class tables can call repeatedly.
 */
#include "charting/base/iTypes.h"

#include "platform/classes/Properties.h"

void RegisterChartingTypes() {
  // The static's initialiser runs on the first call only, so later calls register nothing again.
  static const bool registered = [] {
    // Names go by position, so each list must keep its enumeration's declared order: ibsRaised,
    // second here, belongs to ordinal 1. A value added to an enumeration needs its name at the
    // same place.
    RegisterEnum<TiBevelStyle>({u"ibsNone", u"ibsRaised", u"ibsLowered"});
    RegisterEnum<TiRotationAngle>({u"ira000", u"ira090", u"ira180", u"ira270"});
    RegisterEnum<TiAlignmentHorizontal>({u"iahCenter", u"iahLeft", u"iahRight"});
    RegisterEnum<TiAlignmentVertical>({u"iavCenter", u"iavTop", u"iavBottom"});
    RegisterEnum<TiPrecisionStyle>({u"ipsSignificantDigits", u"ipsFixedDecimalPoints"});
    RegisterEnum<TiFillDirection>({u"ifdTopBottom", u"ifdBottomTop", u"ifdLeftRight", u"ifdRightLeft",
                                   u"ifdTopLeftBottomRight", u"ifdBottomRightTopLeft", u"ifdBottomLeftTopRight",
                                   u"ifdTopRightBottomLeft", u"ifdRectangleOut", u"ifdRectangleIn", u"ifdCircleOut",
                                   u"ifdCircleIn"});
    RegisterEnum<TiPlotLineStyle>({u"iplsSolid", u"iplsDash", u"iplsDot", u"iplsDashDot", u"iplsDashDotDot"});
    RegisterEnum<TiPlotMarkerStyle>({u"ipmsCircle", u"ipmsSquare", u"ipmsDiamond", u"ipmsCross", u"ipmsPlus",
                                     u"ipmsTriangleUp", u"ipmsTriangleDown", u"ipmsTriangleLeft",
                                     u"ipmsTriangleRight", u"ipmsVerticalLine", u"ipmsHorizontalLine",
                                     u"ipmsCharacter"});
    return true;
  }();
  (void)registered;
}
