#include "export/biff/XLSTables.h"

#include <iterator>

namespace QExport4 {

namespace {

const char16_t* const kBuiltinFormats[] = {
    u"", u"0", u"0.00", u"#,##0", u"#,##0.00", u"_($#,##0_);($#,##0)", u"_($#,##0_);[Red]($#,##0)",
    u"_($#,##0.00_);($#,##0.00)", u"_($#,##0.00_);[Red]($#,##0.00)", u"0%", u"0.00%", u"0.00E+00", u"# ?/?",
    u"# ?\?/??", u"m/d/yy", u"d-mmm-y", u"d-mmm", u"mmmm-yy", u"h:mm AM/PM", u"h:mm:ss AM/PM", u"h:mm",
    u"h:mm:SS", u"m/d/yy h:mm",
    u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"",  // 23 to 36
    u"(#,##0_);(#,##0)", u"(#,##0_);[Red](#,##0)", u"(#,##0.00_);(#,##0.00)", u"(#,##0.00_);[Red](#,##0.00)",
    u"_(* #,##0_);_(* (#,##0);_(* \"-\"_);_(@_)", u"_($* #,##0_);_($* (#,##0);_($* \"-\"_);_(@_)",
    u"_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"?\?_);_(@_)", u"_($* #,##0.00_);_($* (#,##0.00);_($* \"-\"?\?_);_(@_)",
    u"mm:ss", u"[h]:mm:ss", u"mm:ss.0", u"# #0.0E+0", u"@",
};
static_assert(std::size(kBuiltinFormats) == XlsBuiltinFormatCount, "one text for every built-in format number");

}  // namespace

String XlsBuiltinFormat(Integer Index) {
  return Index >= 0 && Index < XlsBuiltinFormatCount ? String(kBuiltinFormats[Index]) : String();
}

const Byte XlsErrorCodes[XlsErrorCount] = {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};
const char16_t* const XlsErrorTexts[XlsErrorCount] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                                      u"#NAME?", u"#NUM!",   u"#N/A"};

const char16_t* const XlsColorNames[56] = {
    u"Black", u"Brown", u"Olive Green", u"Dark Green", u"Dark Teal", u"Dark Blue", u"Indigo", u"Gray-80%",
    u"Dark Red", u"Orange", u"Dark Yellow", u"Green", u"Teal", u"Blue", u"Blue-Gray", u"Gray-50%", u"Red",
    u"Light Orange", u"Lime", u"Sea Green", u"Aqua", u"Light Blue", u"Violet", u"Gray-40%", u"Pink", u"Gold",
    u"Yellow", u"Bright Green", u"Turquoise", u"Sky Blue", u"Plum", u"Gray-25%", u"Rose", u"Tan",
    u"Light Yellow", u"Liht Green", u"Light Turquoise", u"Pale Blue", u"Lavender", u"White",
    u"Color1", u"Color2", u"Color3", u"Color4", u"Color5", u"Color6", u"Color7", u"Color8",
    u"Color9", u"Color10", u"Color11", u"Color12", u"Color13", u"Color14", u"Color15", u"Color16",
};

}  // namespace QExport4
