/*
 * The painters get their colours here, either from a fixed table for the desktop's colour scheme
 * or derived from the system colours. At unit start-up the scheme and the colour depth are stored
 * in two globals, which the later calls read without asking the system again. SchemeSet() makes
 * the choice between the two sources for all the colour functions, and its nullptr sends them to
 * the system colours.
 */
#include "widgets/RzScheme.h"

#include "platform/classes/UnitRegistry.h"
#include "platform/system/Registry.h"
#include "platform/system/StringUtils.h"
#include "widgets/RzColors.h"

namespace Rz {

namespace {

Byte gXPColorScheme = 0;
bool gMoreThan256Colors = true;

// The unit's start-up: what the painters read later.
TUnit gRzCommonUnit(
    u"RzCommon", 300,
    [] {
      gMoreThan256Colors = HasMoreThan256Colors();
      gXPColorScheme = GetXPColorScheme();
    },
    nullptr);

// Per scheme (blue, olive, silver): selection frame, selection start and stop, gradient start
// and stop, flat border colour, bar gradient start and stop.
constexpr TColor kSchemeColors[3][8] = {
    {0x800000, 0xC2EEFF, 0xA0D9FF, 0xFFEFE3, 0xEABB99, 0xBF7F57, 0xE7A27B, 0xD67563},
    {0x385D3F, 0xC2EEFF, 0xA0D9FF, 0xEDFFFF, 0x92C7B8, 0x77A17F, 0xADD9CC, 0x84BDA5},
    {0x6F4B4B, 0xC2EEFF, 0xA0D9FF, 0xFFF9F9, 0xD0BCBD, 0xB19F9F, 0xD4C8C4, 0xC8B3B1},
};

// The scheme's colour set, or nullptr when the colours come from the system colours.
const TColor* SchemeSet(TRzGradientColorStyle ColorStyle) {
  if (ColorStyle != gcsMSOffice || !StyleServicesEnabled()) return nullptr;
  // A stored value outside the three rows falls back to row 0, the blue set, so the index stays in
  // range.
  return kSchemeColors[gXPColorScheme < 3 ? gXPColorScheme : 0];
}

TColor Sys(TColor c) { return ActiveStyleSystemColor(c); }

}  // namespace

Byte GetXPColorScheme() {
  TRegistry registry(KEY_READ);
  String name;
  // If the key cannot be opened the name stays empty and the result is 0. The name is put in upper
  // case, so its spelling in the registry does not matter.
  if (registry.OpenKeyReadOnly(u"\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager"))
    name = UpperCase(registry.ReadString(u"ColorName"));
  if (name == u"HOMESTEAD") return 1;
  if (name == u"METALLIC") return 2;
  return 0;
}

Byte XPColorScheme() { return gXPColorScheme; }
bool MoreThan256Colors() { return gMoreThan256Colors; }
void UpdateXPColorScheme() { gXPColorScheme = GetXPColorScheme(); }

void GetSchemeSelectionColors(TRzGradientColorStyle ColorStyle, TColor& Frame, TColor& Start, TColor& Stop) {
  if (const TColor* set = SchemeSet(ColorStyle)) {
    Frame = set[0];
    Start = set[1];
    Stop = set[2];
  } else {
    Frame = Sys(clHighlight);
    // Stop is worked out first because Start is a lighter shade of it.
    Stop = BlendColors(Sys(clHighlight), Sys(clWindow), 77);
    Start = LighterColor(Stop, 20);
  }
  // On a display with few colours the selection becomes one flat colour, from either source; the
  // gradient and bar functions keep their two colours.
  if (!gMoreThan256Colors) Start = Stop;
}

void GetSchemeGradientColors(TRzGradientColorStyle ColorStyle, TColor& Start, TColor& Stop) {
  if (const TColor* set = SchemeSet(ColorStyle)) {
    Start = set[3];
    Stop = set[4];
  } else {
    Start = Sys(clWindow);
    Stop = DarkerColor(Sys(clBtnFace), 10);
  }
}

TColor GetSchemeFlatColor(TRzGradientColorStyle ColorStyle) {
  if (const TColor* set = SchemeSet(ColorStyle)) return set[5];
  return LighterColor(Sys(clBtnShadow), 30);
}

void GetSchemeBarColors(TRzGradientColorStyle ColorStyle, TColor& Start, TColor& Stop) {
  if (const TColor* set = SchemeSet(ColorStyle)) {
    Start = set[6];
    Stop = set[7];
  } else {
    Start = BlendColors(clBlack, Sys(clBtnFace), 30);
    Stop = BlendColors(clBlack, Sys(clBtnFace), 60);
  }
}

namespace RzDetail {
void SetMoreThan256Colors(bool Value) { gMoreThan256Colors = Value; }
}  // namespace RzDetail

}  // namespace Rz
