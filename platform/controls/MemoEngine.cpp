#include "platform/controls/MemoEngine.h"

#include <algorithm>

namespace {

bool IsBlank(Char c) { return c == u' ' || c == u'\t'; }

// Appends the shown lines of one text line [start, end) wrapped to wrapWidth.
void WrapLine(const String& text, Integer start, Integer end, Integer wrapWidth, const TTextMeasure& measure,
              std::vector<TMemoLine>& lines) {
  if (wrapWidth <= 0 || start == end) {
    lines.push_back(TMemoLine{start, end - start});
    return;
  }
  const std::u16string_view whole(text.data() + start, static_cast<std::size_t>(end - start));
  const TLineLayout layout = MeasureLine(whole, measure);
  // Widths of later pieces are differences of prefix widths: one measuring pass per line.
  Integer pos = 0;
  const Integer length = end - start;
  while (pos < length) {
    const Integer base = layout.XOf(pos);
    if (layout.TextWidth() - base <= wrapWidth) {
      lines.push_back(TMemoLine{start + pos, length - pos});
      return;
    }
    // The furthest caret stop that still fits.
    Integer fit = pos;
    for (Integer stop : layout.Stops)
      if (stop > pos && layout.XOf(stop) - base <= wrapWidth) fit = stop;
    // Break after the last blank that fits; blanks right after the break hang on this line.
    Integer cut = fit;
    while (cut > pos && !IsBlank(whole[static_cast<std::size_t>(cut - 1)])) --cut;
    if (cut == pos) {
      cut = fit;
      if (cut == pos) {  // not even one character fits: it takes a line of its own
        auto next = std::upper_bound(layout.Stops.begin(), layout.Stops.end(), pos);
        cut = next == layout.Stops.end() ? length : *next;
      }
    }
    while (cut < length && IsBlank(whole[static_cast<std::size_t>(cut)])) ++cut;
    lines.push_back(TMemoLine{start + pos, cut - pos});
    pos = cut;
  }
}

}  // namespace

void TMemoLayout::Build(const String& text, Integer wrapWidth, const TTextMeasure& measure) {
  FLines.clear();
  const Integer length = static_cast<Integer>(text.size());
  Integer start = 0;
  for (Integer i = 0; i <= length; ++i) {
    const bool atEnd = i == length;
    if (!atEnd && text[static_cast<std::size_t>(i)] != u'\r' && text[static_cast<std::size_t>(i)] != u'\n') continue;
    WrapLine(text, start, i, measure ? wrapWidth : 0, measure, FLines);
    if (atEnd) break;
    // CR LF is one break; a lone CR or LF (a program may set one) ends a line as well.
    if (text[static_cast<std::size_t>(i)] == u'\r' && i + 1 < length && text[static_cast<std::size_t>(i) + 1] == u'\n') ++i;
    start = i + 1;
  }
}

Integer TMemoLayout::LineOf(Integer index) const {
  auto after = std::upper_bound(FLines.begin(), FLines.end(), index,
                                [](Integer value, const TMemoLine& line) { return value < line.Start; });
  if (after == FLines.begin()) return 0;
  return static_cast<Integer>(after - FLines.begin()) - 1;
}

TLineLayout MeasureMemoLine(const String& text, const TMemoLine& line, const TTextMeasure& measure) {
  return MeasureLine(std::u16string_view(text.data() + line.Start, static_cast<std::size_t>(line.Length)), measure);
}

Integer TMemoCaret::PositionOnLine(const String& text, const TMemoLayout& layout, Integer line,
                                   const TTextMeasure& measure) {
  const TMemoLine& target = layout.Line(std::clamp<Integer>(line, 0, layout.Count() - 1));
  if (!FHasGoal) return target.Start;
  const TLineLayout shown = MeasureMemoLine(text, target, measure);
  Integer at = shown.IndexAt(FGoalX);
  // On a wrapped line the caret stays before the blanks that hang at its end, so it does not
  // jump to the start of the next line.
  const bool wrapped = target.End() < static_cast<Integer>(text.size()) && text[static_cast<std::size_t>(target.End())] != u'\r' &&
                       text[static_cast<std::size_t>(target.End())] != u'\n';
  if (wrapped && at == target.Length && at > 0) --at;
  return target.Start + at;
}

void TMemoCaret::KeepGoal(const String& text, const TMemoLayout& layout, Integer caret, const TTextMeasure& measure) {
  if (FHasGoal) return;
  const TMemoLine& line = layout.Line(layout.LineOf(caret));
  FGoalX = MeasureMemoLine(text, line, measure).XOf(caret - line.Start);
  FHasGoal = true;
}
