#pragma once
// The measured shown text of a text box: the x of every caret stop, for painting, hit tests,
// scrolling and word wrap. The text is measured word by word (a word with the blanks after it,
// a line break, an ideograph, or a piece of at most kMaxWordLength units of a longer word), each
// word from its own start; a position's x is the width of the words before it plus its offset
// in its word. After an edit only the words the edit touched are measured again, so a key costs
// the same however long the text is.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/LineEditEngine.h"

// The width of a string in the control's font.
using TTextMeasure = std::function<Integer(std::u16string_view)>;

class TLineLayout {
public:
  static constexpr std::size_t kMaxWordLength = 16;

  // Measures text whole.
  void Assign(std::u16string_view text, const TTextMeasure& measure);
  // Follows an edit that made text out of the text measured before. Returns the part measured
  // again: the change widened to whole words (positions from its NewEnd on are as they were,
  // moved by its Delta).
  TTextChange Update(std::u16string_view text, const TTextChange& change, const TTextMeasure& measure);

  Integer Length() const { return FLength; }
  Integer TextWidth() const { return XOf(FLength); }
  // The x of index from the start of the text; a unit inside a surrogate pair or a CR LF has the
  // x of the caret stop before it.
  Integer XOf(Integer index) const;
  // The caret stop in [from, to] nearest to x (measured from the start of the text): past the
  // middle of a character the caret goes after it. A to of -1 is the end of the text.
  Integer IndexAt(Integer x, Integer from = 0, Integer to = -1) const;
  // The furthest caret stop in [from, to] whose x is at most x; from when there is none.
  Integer LastStopWithin(Integer x, Integer from, Integer to) const;
  // The caret stop after index (the length at the end).
  Integer NextStop(Integer index) const;
  // The smallest run of whole words that covers x from left to right: [start, end).
  std::pair<Integer, Integer> WordsCovering(Integer left, Integer right) const;

private:
  struct TStop {
    Integer Offset;  // from the word's start; the last stop is the word's end
    Integer Width;   // of the word's units before Offset
  };
  struct TWord {
    Integer Start = 0;  // as stored: see FMovedFrom
    Integer X = 0;
    std::vector<TStop> Stops;
    Integer Length() const { return Stops.back().Offset; }
    Integer Width() const { return Stops.back().Width; }
  };
  // Measures the words of text from start (at x) on, until a word ends at or after resyncFrom
  // where an old word starts too (found from old onwards); returns that old word's index, or the
  // count of old words when measuring reached the end of the text.
  std::size_t MeasureWords(std::u16string_view text, Integer start, Integer x, Integer resyncFrom, Integer delta,
                           std::size_t old, const TTextMeasure& measure, std::vector<TWord>& words) const;
  Integer StartOf(std::size_t word) const { return FWords[word].Start + (word >= FMovedFrom ? FMovedStart : 0); }
  Integer XOfWord(std::size_t word) const { return FWords[word].X + (word >= FMovedFrom ? FMovedX : 0); }
  // Adds start and x to the stored places of the words from..to.
  void MoveWords(std::size_t from, std::size_t to, Integer start, Integer x);
  // The last word whose key (start or x) is at most value; the first word when none is.
  template <class TKey>
  std::size_t LastWordUpTo(Integer value, TKey key) const;
  // The word holding index (the last word for the end of the text).
  std::size_t WordAt(Integer index) const;
  // The last word starting at or left of x (the first word when none does).
  std::size_t WordAtX(Integer x) const;

  std::vector<TWord> FWords;
  Integer FLength = 0;
  // An edit moves every word after it. So that a key costs the same however many words follow,
  // the words from FMovedFrom on stand FMovedStart units and FMovedX pixels further than stored;
  // an edit elsewhere stores the move of the words between the two edits.
  std::size_t FMovedFrom = 0;
  Integer FMovedStart = 0;
  Integer FMovedX = 0;
};

// Measures every caret stop of text with measure.
TLineLayout MeasureLine(std::u16string_view text, const TTextMeasure& measure);

// Where a text textWidth wide starts in a box clientWidth wide: aligned when it fits, otherwise
// scrolled left by scrollX. KeepCaretVisible returns the scroll that shows the caret at caretX
// with a jump of a third of the box, and never scrolls past the end of the text.
Integer TextOriginX(Integer textWidth, Integer clientWidth, TAlignment alignment, Integer scrollX);
Integer KeepCaretVisible(Integer textWidth, Integer clientWidth, Integer caretX, Integer scrollX);
