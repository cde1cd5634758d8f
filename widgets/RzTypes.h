#pragma once
// The toolkit's shared vocabulary: frame styles and sides, gradient directions, the looks and
// colour sources of its controls, and the frame settings a frame controller pushes.
//
// The toolkit lives in the namespace Rz: the platform's list view already has a search
// direction sdLeft/sdRight in the global namespace, and a framed list view uses both.

#include "platform/graphics/Colors.h"
#include "platform/system/Set.h"

namespace Rz {

enum TFrameStyleEx : Byte {
  fsNone, fsFlat, fsGroove, fsBump, fsLowered, fsButtonDown, fsRaised, fsButtonUp, fsStatus, fsPopup, fsFlatBold,
  fsFlatRounded
};
// The styles of FrameStyle and FrameHotStyle: fsNone to fsFlatBold (fsFlatRounded is for the
// borders of panels, labels and border controls only).
using TFrameStyle = TFrameStyleEx;

enum TSide : Byte { sdLeft, sdTop, sdRight, sdBottom };
using TSides = Set<TSide>;
inline constexpr TSides sdAllSides{sdLeft, sdTop, sdRight, sdBottom};

enum TGradientDirection : Byte {
  gdDiagonalUp, gdDiagonalDown, gdHorizontalEnd, gdHorizontalCenter, gdHorizontalBox, gdVerticalEnd,
  gdVerticalCenter, gdVerticalBox, gdSquareBox, gdBigSquareBox
};

enum TRzVisualStyle : Byte { vsClassic, vsWinXP, vsGradient };
enum TRzGradientColorStyle : Byte { gcsSystem, gcsMSOffice, gcsCustom };
enum TAlignmentVertical : Byte { avTop, avCenter, avBottom };
enum TTextStyle : Byte { tsNormal, tsRaised, tsRecessed, tsShadow };
enum TRzButtonHotTrackStyle : Byte { htsInterior, htsFrame };

enum TFramingPreference : Byte { fpCustomFraming, fpXPThemes };

// What a frame controller pushes to its controls; bit n of a control's
// FrameControllerNotifications lets value n through.
enum TRzFrameControllerProperty : Byte {
  fcpColor, fcpFocusColor, fcpDisabledColor, fcpReadOnlyColor, fcpReadOnlyColorOnFocus, fcpParentColor,
  fcpFlatButtonColor, fcpFlatButtons, fcpFrameColor, fcpFrameHotColor, fcpFrameHotTrack, fcpFrameHotStyle,
  fcpFrameSides, fcpFrameStyle, fcpFrameVisible, fcpFramingPreference, fcpAll
};
using TRzFrameControllerNotifications = Set<TRzFrameControllerProperty>;
inline constexpr TRzFrameControllerNotifications AllFrameControllerNotifications =
    TRzFrameControllerNotifications::FromBits(0xFFFF);

// Names the values of these enumerations for forms and property texts; every class that
// publishes one of them calls it from its StaticClassInfo (it runs once).
void RegisterRzTypes();

}  // namespace Rz
