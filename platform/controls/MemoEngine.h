#pragma once
// The line model of a multi-line text: where each line starts, with or without word wrap, and
// the caret movements that need it (up and down keep the column the caret came from). The text
// itself, its editing and undo live in TLineEditEngine (multi-line mode); this class only lays
// the text out, with the widths of the measured text (TLineLayout). Line breaks in the text are
// CR LF.

#include <vector>

#include "platform/controls/LineLayout.h"

// One line as shown: Length units from Start, its line break not included, Width pixels wide
// (0 when laid out without measuring).
struct TMemoLine {
  Integer Start = 0;
  Integer Length = 0;
  Integer Width = 0;
  Integer End() const { return Start + Length; }
};

class TMemoLayout {
public:
  // Lines end at every line break; with wrapWidth > 0 a longer line is also broken after the
  // last blank that fits (blanks after it stay on the line), or inside a word that alone is
  // wider than wrapWidth. A text ending in a line break has an empty last line. measured is the
  // measured text.
  void Build(const String& text, Integer wrapWidth, const TLineLayout& measured);
  // The lines without wrapping (no measuring needed).
  void Build(const String& text);
  // Follows a change of the text that measured already follows (change as its Update returned
  // it): only the lines from shortly before the change to where they meet the old lines again
  // are laid out anew.
  void Update(const String& text, const TTextChange& change, Integer wrapWidth, const TLineLayout& measured);

  Integer Count() const { return static_cast<Integer>(FLines.size()); }
  const TMemoLine& Line(Integer index) const { return FLines.at(static_cast<std::size_t>(index)); }
  // The line a text position falls on; a position where a wrapped line breaks belongs to the
  // line that starts there.
  Integer LineOf(Integer index) const;
  // The widest line, in pixels.
  Integer WidestLine() const;

private:
  std::vector<TMemoLine> FLines;
};

// Caret movement over the layout. GoalX is the column (pixels) that up and down try to keep;
// it is set from the caret when a horizontal move or a click placed it.
class TMemoCaret {
public:
  // The position on line `line` nearest to the goal column (the line's start when none is set).
  Integer PositionOnLine(const String& text, const TMemoLayout& layout, Integer line, const TLineLayout& measured);
  void ForgetGoal() { FHasGoal = false; }
  // Remembers the caret's column as the goal unless one is kept already.
  void KeepGoal(const TMemoLayout& layout, Integer caret, const TLineLayout& measured);

private:
  bool FHasGoal = false;
  Integer FGoalX = 0;
};
