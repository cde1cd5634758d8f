#pragma once
// Finding an export's cells in the text a reader extracted from a typeset document (pdftotext):
// the texts the exporter was given are recorded as it runs, and each must turn up in the
// extracted text. Typesetting wraps lines and spreads blanks, so blanks are ignored on both
// sides; a long cell is looked for in pieces, since its lines may be laid out in parts.

#include <functional>
#include <string>
#include <vector>

#include "export/core/QExport4.h"
#include "platform/system/StringUtils.h"

namespace QExport4Test {

// The display texts of the exported cells, row by row, as the exporter fills them.
class TCellRecorder {
public:
  explicit TCellRecorder(QExport4::TQExport4& Exporter, Integer ColumnCount) : FColumns(ColumnCount) {
    Exporter.OnGetExportText = [this](TObject*, Integer, String& Text) {
      if (FCells.empty() || FCells.back().size() == static_cast<std::size_t>(FColumns)) FCells.emplace_back();
      FCells.back().push_back(Text);
    };
  }
  const std::vector<std::vector<String>>& Cells() const { return FCells; }

private:
  Integer FColumns;
  std::vector<std::vector<String>> FCells;
};

inline std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
  return out;
}

// The cells not found in Extracted, each Shown (what the document prints for a text) in pieces
// of forty characters; an empty list when every cell is there.
inline std::vector<std::string> MissingCells(const std::string& Extracted, const std::vector<std::vector<String>>& Cells,
                                             const std::function<String(const String&)>& Shown) {
  const std::string text = WithoutBlanks(Extracted);
  std::vector<std::string> missing;
  for (std::size_t r = 0; r < Cells.size(); ++r)
    for (std::size_t c = 0; c < Cells[r].size(); ++c)
      for (std::size_t at = 0; at < Cells[r][c].size(); at += 40) {
        const std::string piece = WithoutBlanks(UTF8Encode(Shown(Cells[r][c].substr(at, 40))));
        if (!piece.empty() && text.find(piece) == std::string::npos) {
          missing.push_back("row " + std::to_string(r + 1) + " column " + std::to_string(c) + ": " + piece);
          break;
        }
      }
  return missing;
}

}  // namespace QExport4Test
