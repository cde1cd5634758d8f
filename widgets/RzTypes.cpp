/*
 * Gives the toolkit's enumerations their textual names, one RegisterEnum call for each type. The
 * calls sit in the initialiser of a function-local static, so the first RegisterRzTypes does the
 * work and later ones find it done.
 */
#include "widgets/RzTypes.h"

#include "platform/classes/Properties.h"

namespace Rz {

void RegisterRzTypes() {
  static const bool registered = [] {
    // RegisterEnum receives names without values, so position alone ties them together: fsLowered
    // is fifth here and has the value 4. A new enumerator needs its name at the same place in the
    // list.
    RegisterEnum<TFrameStyleEx>({u"fsNone", u"fsFlat", u"fsGroove", u"fsBump", u"fsLowered", u"fsButtonDown",
                                 u"fsRaised", u"fsButtonUp", u"fsStatus", u"fsPopup", u"fsFlatBold",
                                 u"fsFlatRounded"});
    RegisterEnum<TSide>({u"sdLeft", u"sdTop", u"sdRight", u"sdBottom"});
    RegisterEnum<TGradientDirection>({u"gdDiagonalUp", u"gdDiagonalDown", u"gdHorizontalEnd", u"gdHorizontalCenter",
                                      u"gdHorizontalBox", u"gdVerticalEnd", u"gdVerticalCenter", u"gdVerticalBox",
                                      u"gdSquareBox", u"gdBigSquareBox"});
    RegisterEnum<TRzVisualStyle>({u"vsClassic", u"vsWinXP", u"vsGradient"});
    RegisterEnum<TRzGradientColorStyle>({u"gcsSystem", u"gcsMSOffice", u"gcsCustom"});
    RegisterEnum<TAlignmentVertical>({u"avTop", u"avCenter", u"avBottom"});
    RegisterEnum<TTextStyle>({u"tsNormal", u"tsRaised", u"tsRecessed", u"tsShadow"});
    RegisterEnum<TRzButtonHotTrackStyle>({u"htsInterior", u"htsFrame"});
    RegisterEnum<TFramingPreference>({u"fpCustomFraming", u"fpXPThemes"});
    // fcpAll comes last with the value 16, just beyond the sixteen bits that
    // AllFrameControllerNotifications sets.
    RegisterEnum<TRzFrameControllerProperty>(
        {u"fcpColor", u"fcpFocusColor", u"fcpDisabledColor", u"fcpReadOnlyColor", u"fcpReadOnlyColorOnFocus",
         u"fcpParentColor", u"fcpFlatButtonColor", u"fcpFlatButtons", u"fcpFrameColor", u"fcpFrameHotColor",
         u"fcpFrameHotTrack", u"fcpFrameHotStyle", u"fcpFrameSides", u"fcpFrameStyle", u"fcpFrameVisible",
         u"fcpFramingPreference", u"fcpAll"});
    return true;
  }();
  (void)registered;
}

}  // namespace Rz
