#include "platform/controls/MemoEngine.h"

#include <algorithm>

namespace {

bool IsBlank(Char c) { return c == u' ' || c == u'\t'; }
bool IsBreak(Char c) { return c == u'\r' || c == u'\n'; }

struct TNextLine {
  TMemoLine Line;
  Integer Next;  // where the line after it starts; -1 after the last line
};

// The line starting at start. Wrapped, it ends after the last blank that fits, or inside a word
// that alone is wider than wrapWidth; blanks right after the break hang on the line.
TNextLine LineFrom(const String& text, Integer start, Integer wrapWidth, const TLineLayout* measured) {
  const Integer length = static_cast<Integer>(text.size());
  auto at = [&](Integer i) { return text[static_cast<std::size_t>(i)]; };
  auto line = [&](Integer end, Integer next) {
    const Integer width = measured ? measured->XOf(end) - measured->XOf(start) : 0;
    return TNextLine{TMemoLine{start, end - start, width}, next};
  };
  // The line ends at the break at end; the next one starts after it (CR LF is one break, a lone
  // CR or LF that a program set ends a line as well).
  auto paragraphEnd = [&](Integer end) {
    if (end >= length) return line(end, -1);
    return line(end, end + (at(end) == u'\r' && end + 1 < length && at(end + 1) == u'\n' ? 2 : 1));
  };
  if (wrapWidth <= 0 || !measured) {
    Integer end = start;
    while (end < length && !IsBreak(at(end))) ++end;
    return paragraphEnd(end);
  }
  // Only the text up to the furthest stop that fits decides the line.
  const Integer fit = measured->LastStopWithin(measured->XOf(start) + wrapWidth, start, length);
  for (Integer i = start; i < fit; ++i)
    if (IsBreak(at(i))) return paragraphEnd(i);
  if (fit == length || IsBreak(at(fit))) return paragraphEnd(fit);
  // Break after the last blank that fits; a word wider than the line breaks where it stops fitting.
  Integer cut = fit;
  while (cut > start && !IsBlank(at(cut - 1))) --cut;
  if (cut == start) cut = fit == start ? measured->NextStop(start) : fit;  // not even one character fits: it takes a line
  while (cut < length && IsBlank(at(cut))) ++cut;
  if (cut == length || IsBreak(at(cut))) return paragraphEnd(cut);
  return line(cut, cut);
}

}  // namespace

void TMemoLayout::Build(const String& text, Integer wrapWidth, const TLineLayout& measured) {
  FLines.clear();
  for (TNextLine next{TMemoLine{}, 0}; next.Next >= 0;) {
    next = LineFrom(text, next.Next, wrapWidth, &measured);
    FLines.push_back(next.Line);
  }
}

void TMemoLayout::Build(const String& text) {
  FLines.clear();
  for (TNextLine next{TMemoLine{}, 0}; next.Next >= 0;) {
    next = LineFrom(text, next.Next, 0, nullptr);
    FLines.push_back(next.Line);
  }
}

void TMemoLayout::Update(const String& text, const TTextChange& change, Integer wrapWidth, const TLineLayout& measured) {
  // A change can let the start of a line's first word move up to the line before, and a blank
  // typed into a word wider than the line can let its first part join the line before that.
  std::size_t first = static_cast<std::size_t>(LineOf(change.Start));
  for (int back = 0; back < 2 && first > 0 && !IsBreak(text[static_cast<std::size_t>(FLines[first].Start - 1)]); ++back)
    --first;
  std::vector<TMemoLine> lines;
  std::size_t old = first;
  for (Integer start = FLines[first].Start;;) {
    const TNextLine next = LineFrom(text, start, wrapWidth, &measured);
    lines.push_back(next.Line);
    if (next.Next < 0) {
      old = FLines.size();
      break;
    }
    start = next.Next;
    if (start < change.NewEnd) continue;
    // Past the change, a line starting where an old one started is laid out as that one was.
    while (old < FLines.size() && FLines[old].Start < start - change.Delta()) ++old;
    if (old < FLines.size() && FLines[old].Start == start - change.Delta()) break;
  }
  for (std::size_t i = old; i < FLines.size(); ++i) FLines[i].Start += change.Delta();
  FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(first), FLines.begin() + static_cast<std::ptrdiff_t>(old));
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin(), lines.end());
}

Integer TMemoLayout::LineOf(Integer index) const {
  auto after = std::upper_bound(FLines.begin(), FLines.end(), index,
                                [](Integer value, const TMemoLine& line) { return value < line.Start; });
  if (after == FLines.begin()) return 0;
  return static_cast<Integer>(after - FLines.begin()) - 1;
}

Integer TMemoLayout::WidestLine() const {
  Integer widest = 0;
  for (const TMemoLine& line : FLines) widest = std::max(widest, line.Width);
  return widest;
}

Integer TMemoCaret::PositionOnLine(const String& text, const TMemoLayout& layout, Integer line,
                                   const TLineLayout& measured) {
  const TMemoLine& target = layout.Line(std::clamp<Integer>(line, 0, layout.Count() - 1));
  if (!FHasGoal) return target.Start;
  Integer at = measured.IndexAt(measured.XOf(target.Start) + FGoalX, target.Start, target.End()) - target.Start;
  // On a wrapped line the caret stays before the blanks that hang at its end, so it does not
  // jump to the start of the next line.
  const bool wrapped = target.End() < static_cast<Integer>(text.size()) && !IsBreak(text[static_cast<std::size_t>(target.End())]);
  if (wrapped && at == target.Length && at > 0) --at;
  return target.Start + at;
}

void TMemoCaret::KeepGoal(const TMemoLayout& layout, Integer caret, const TLineLayout& measured) {
  if (FHasGoal) return;
  const TMemoLine& line = layout.Line(layout.LineOf(caret));
  FGoalX = measured.XOf(caret) - measured.XOf(line.Start);
  FHasGoal = true;
}
