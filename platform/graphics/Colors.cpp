/*
 * Resolves colour values to plain RGB and converts them to and from text. A negative value stands
 * for an entry of the fixed system colour table, which ColorToRGB looks up through GetSysColor.
 * The two text directions share one table of names: ColorToString and StringToColor try it first
 * and fall back on a hexadecimal or other number.
 */
#include "platform/graphics/Colors.h"

#include <array>
#include <iterator>

#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// The classic "Windows Standard" scheme.
constexpr std::array<COLORREF, 31> SysColors = {
    RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
    RGB(236, 233, 216)};

struct TColorName {
  TColor Value;
  const char16_t* Name;
};

// One row serves both directions. The lookups scan from the top and stop at the first match, so if
// two names shared a value, the upper one would be the name written out.
constexpr TColorName ColorNames[] = {
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clMoneyGreen, u"clMoneyGreen"},
    {clSkyBlue, u"clSkyBlue"},
    {clCream, u"clCream"},
    {clMedGray, u"clMedGray"},
    {clActiveBorder, u"clActiveBorder"},
    {clActiveCaption, u"clActiveCaption"},
    {clAppWorkSpace, u"clAppWorkSpace"},
    {clBackground, u"clBackground"},
    {clBtnFace, u"clBtnFace"},
    {clBtnHighlight, u"clBtnHighlight"},
    {clBtnShadow, u"clBtnShadow"},
    {clBtnText, u"clBtnText"},
    {clCaptionText, u"clCaptionText"},
    {clDefault, u"clDefault"},
    {clGradientActiveCaption, u"clGradientActiveCaption"},
    {clGradientInactiveCaption, u"clGradientInactiveCaption"},
    {clGrayText, u"clGrayText"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clHotLight, u"clHotLight"},
    {clInactiveBorder, u"clInactiveBorder"},
    {clInactiveCaption, u"clInactiveCaption"},
    {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clInfoBk, u"clInfoBk"},
    {clInfoText, u"clInfoText"},
    {clMenu, u"clMenu"},
    {clMenuBar, u"clMenuBar"},
    {clMenuHighlight, u"clMenuHighlight"},
    {clMenuText, u"clMenuText"},
    {clNone, u"clNone"},
    {clScrollBar, u"clScrollBar"},
    {cl3DDkShadow, u"cl3DDkShadow"},
    {cl3DLight, u"cl3DLight"},
    {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"},
    {clWindowText, u"clWindowText"},
};

}  // namespace

// An index outside 0 to 30 gives 0, which is also what the black entries hold, so the result does
// not tell a bad index from black.
COLORREF GetSysColor(Integer index) {
  if (index < 0 || index >= static_cast<Integer>(SysColors.size())) return 0;
  return SysColors[static_cast<std::size_t>(index)];
}

Integer ColorToRGB(TColor color) {
  // The low byte of a negative value is the table index: 0x80000005 gives index 5, which is white.
  // For other values the top byte is dropped, so 0x02FF0000 becomes 0xFF0000.
  if (color < 0) return static_cast<Integer>(GetSysColor(color & 0xFF));
  return color & 0xFFFFFF;
}

// The whole value has to match, and ident keeps its old content when no entry does.
bool ColorToIdent(Int64 color, String& ident) {
  for (const TColorName& entry : ColorNames) {
    if (entry.Value == color) {
      ident = entry.Name;
      return true;
    }
  }
  return false;
}

bool IdentToColor(const String& ident, Int64& color) {
  for (const TColorName& entry : ColorNames) {
    if (SameText(ident, entry.Name)) {
      color = entry.Value;
      return true;
    }
  }
  return false;
}

String ColorToString(TColor color) {
  String name;
  if (ColorToIdent(color, name)) return name;
  // The cast writes a negative colour as its 32-bit pattern, so -1 becomes "$FFFFFFFF" rather than
  // a signed number.
  return u"$" + IntToHex(static_cast<Cardinal>(color), 8);
}

TColor StringToColor(const String& text) {
  Int64 value = 0;
  if (IdentToColor(text, value)) return static_cast<TColor>(value);
  // Text that is no known name goes to StrToInt as it is, and how text that is no number either is
  // handled is up to that function.
  return StrToInt(text);
}
