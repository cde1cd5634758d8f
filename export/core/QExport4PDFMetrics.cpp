/*
 * Supplies the names and width tables of the standard fonts. A table is read from its AFM file, or
 * filled with one width for Courier, the first time StandardFontWidths needs it, and then stays in
 * a static slot for later calls. Fonts that share a slot get the same widths, so bold text is laid
 * out with the regular face's table.
 */
#include "export/core/QExport4PDFMetrics.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

constexpr char kMetricsFolder[] = "/usr/share/fonts/type1/urw-base35/";

// Where a table comes from: the width of codes without a glyph, and that of code 160, which has
// no glyph in the built-in encoding but is measured as a wide blank (0: no such rule).
struct TTableSource {
  const char* File;
  Integer Missing;
  Integer NoBreakSpace;
};

// "C 65 ; WX 667 ; N A ; ..." lines give the width of each encoded glyph.
TPDFWidthTable ReadAfmWidths(const TTableSource& source) {
  const std::string path = std::string(kMetricsFolder) + source.File;
  std::ifstream file(path);
  if (!file)
    throw Exception(u"Font metrics file " + UTF8ToString(path) +
                    u" cannot be read: install the package fonts-urw-base35");
  TPDFWidthTable widths;
  // Filled first, so a code without a usable line keeps the missing width.
  widths.fill(source.Missing);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("C ", 0) != 0) continue;
    std::istringstream fields(line);
    std::string c, semicolon, wx;
    int code = -1, width = 0;
    // AFM files give unencoded glyphs the code -1, which the range check drops; C 65 ; WX 667 sets
    // widths[65] to 667.
    if (fields >> c >> code >> semicolon >> wx >> width && wx == "WX" && code >= 0 && code < 256) widths[code] = width;
  }
  if (source.NoBreakSpace) widths[160] = source.NoBreakSpace;
  return widths;
}

}  // namespace

String StandardFontName(TPDFFontName Font) {
  // Indexed by TPDFFontName, so the order must match the enum.
  static const char16_t* const kNames[] = {
      u"Helvetica",   u"Helvetica-Bold", u"Helvetica-Oblique",  u"Helvetica-BoldOblique", u"Courier",
      u"Courier-Bold", u"Courier-Oblique", u"Courier-BoldOblique", u"Times-Roman",          u"Times-Bold",
      u"Times-Italic", u"Times-BoldItalic", u"Symbol",            u"ZapfDingbats"};
  return kNames[Font];
}

// The lock covers the first fill; a filled table never changes, so callers read the returned
// reference without it. A failed read leaves the slot empty, and the next call tries again.
const TPDFWidthTable& StandardFontWidths(TPDFFontName Font) {
  static std::mutex lock;
  static std::unique_ptr<TPDFWidthTable> helvetica, times, dingbats, courier;
  const std::lock_guard<std::mutex> guard(lock);
  auto table = [](std::unique_ptr<TPDFWidthTable>& slot, const TTableSource& source) -> const TPDFWidthTable& {
    if (!slot) slot = std::make_unique<TPDFWidthTable>(ReadAfmWidths(source));
    return *slot;
  };
  switch (Font) {
    case poHelvetica:
    case poHelveticaBold:
    case poHelveticaOblique:
    case poHelveticaBoldOblique: return table(helvetica, {"NimbusSans-Regular.afm", 663, 400});
    case poCourier:
    case poCourierBold:
    case poCourierOblique:
    case poCourierBoldOblique:
      if (!courier) {
        courier = std::make_unique<TPDFWidthTable>();
        courier->fill(600);
      }
      return *courier;
    case poZapfDingbats: return table(dingbats, {"D050000L.afm", 741, 0});
    // Times in its four styles and Symbol land here.
    default: return table(times, {"NimbusRoman-Regular.afm", 663, 300});
  }
}

}  // namespace QExport4
