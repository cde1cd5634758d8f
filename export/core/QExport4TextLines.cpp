/*
 * Collects characters into the last line and opens a new one at each break, so a break at the end
 * leaves an empty last line.
 */
#include "export/core/QExport4TextLines.h"

namespace QExport4 {

std::vector<String> TextLines(const String& Text) {
  std::vector<String> lines(1);
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const Char c = Text[i];
    if (c != u'\r' && c != u'\n') {
      lines.back() += c;
      continue;
    }
    if (c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n') ++i;
    lines.emplace_back();
  }
  return lines;
}

}  // namespace QExport4
