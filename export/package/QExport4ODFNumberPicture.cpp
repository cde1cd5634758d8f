#include "export/package/QExport4ODFNumberPicture.h"

#include <algorithm>

namespace QExport4 {

bool TryODFNumberPicture(const String& Picture, TODFNumberPicture& Style) {
  const std::size_t point = Picture.find(u'.');
  const String whole = Picture.substr(0, point);
  const String decimals = point == String::npos ? String() : Picture.substr(point + 1);
  // "0." prints a bare point, which a number style cannot.
  if (point != String::npos && decimals.empty()) return false;
  if (!std::all_of(decimals.begin(), decimals.end(), [](Char c) { return c == u'0'; })) return false;
  TODFNumberPicture style;
  style.MinIntegerDigits = 0;
  for (Char c : whole) {
    if (c == u',') style.Grouping = true;
    else if (c == u'0') ++style.MinIntegerDigits;
    // A "#" after a "0" would still print a digit; such pictures are left to the text.
    else if (c != u'#' || style.MinIntegerDigits > 0) return false;
  }
  if (style.MinIntegerDigits == 0) return false;
  style.DecimalPlaces = static_cast<Integer>(decimals.size());
  Style = style;
  return true;
}

}  // namespace QExport4
