#pragma once
// The line model of a multi-line text: where each line starts, with or without word wrap, and
// the caret movements that need it (up and down keep the column the caret came from). The text
// itself, its editing and undo live in TLineEditEngine (multi-line mode); this class only lays
// the text out. Line breaks in the text are CR LF.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/controls/LineEditEngine.h"

// One line as shown: Length units from Start, its line break not included.
struct TMemoLine {
  Integer Start = 0;
  Integer Length = 0;
  Integer End() const { return Start + Length; }
};

using TTextMeasure = std::function<Integer(std::u16string_view)>;

class TMemoLayout {
public:
  // Lines end at every line break; with wrapWidth > 0 a longer line is also broken after the
  // last blank that fits (blanks after it stay on the line), or inside a word that alone is
  // wider than wrapWidth. A text ending in a line break has an empty last line.
  void Build(const String& text, Integer wrapWidth, const TTextMeasure& measure);
  // The lines without wrapping (no measuring needed).
  void Build(const String& text) { Build(text, 0, nullptr); }

  Integer Count() const { return static_cast<Integer>(FLines.size()); }
  const TMemoLine& Line(Integer index) const { return FLines.at(static_cast<std::size_t>(index)); }
  // The line a text position falls on; a position where a wrapped line breaks belongs to the
  // line that starts there.
  Integer LineOf(Integer index) const;

private:
  std::vector<TMemoLine> FLines;
};

// Caret movement over the layout. GoalX is the column (pixels) that up and down try to keep;
// it is set from the caret when a horizontal move or a click placed it.
class TMemoCaret {
public:
  // The position on line `line` nearest to the goal column (the line's start when none is set).
  Integer PositionOnLine(const String& text, const TMemoLayout& layout, Integer line, const TTextMeasure& measure);
  void ForgetGoal() { FHasGoal = false; }
  // Remembers the caret's column as the goal unless one is kept already.
  void KeepGoal(const String& text, const TMemoLayout& layout, Integer caret, const TTextMeasure& measure);

private:
  bool FHasGoal = false;
  Integer FGoalX = 0;
};

// The layout of one shown line (for caret x and hit tests).
TLineLayout MeasureMemoLine(const String& text, const TMemoLine& line, const TTextMeasure& measure);
