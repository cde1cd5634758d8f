#include "platform/controls/LineLayout.h"

#include <algorithm>

namespace {

// The class of the code point at i and where the next one starts (a CR LF counts as one).
std::pair<TCharClass, std::size_t> ClusterAt(std::u16string_view text, std::size_t i) {
  std::size_t next = i;
  const TCharClass cls = CharClassOf(NextCodePoint(text, next));
  if (InsideCluster(text, next)) ++next;
  return {cls, next};
}

// Where the word starting at start ends. Words end only where the text alone says so (after
// blanks, around line breaks and ideographs), so after an edit the words soon fall on the old
// boundaries again; a longer run is cut into pieces of at most kMaxWordLength units.
std::size_t WordEnd(std::u16string_view text, std::size_t start) {
  const std::size_t limit = start + TLineLayout::kMaxWordLength;
  auto [previous, i] = ClusterAt(text, start);
  if (previous == ccBreak || previous == ccIdeograph) return i;
  while (i < text.size()) {
    const auto [cls, next] = ClusterAt(text, i);
    if (cls == ccBreak || cls == ccIdeograph || (previous == ccSpace && cls != ccSpace) || next > limit) return i;
    previous = cls;
    i = next;
  }
  return i;
}

}  // namespace

std::size_t TLineLayout::MeasureWords(std::u16string_view text, Integer start, Integer x, Integer resyncFrom,
                                      Integer delta, std::size_t old, const TTextMeasure& measure,
                                      std::vector<TWord>& words) const {
  while (start < static_cast<Integer>(text.size())) {
    const std::u16string_view word =
        text.substr(static_cast<std::size_t>(start), WordEnd(text, static_cast<std::size_t>(start)) - start);
    TWord measured{start, x, {{0, 0}}};
    for (std::size_t i = 1; i <= word.size(); ++i)
      if (!InsideCluster(word, i)) measured.Stops.push_back({static_cast<Integer>(i), measure(word.substr(0, i))});
    x += measured.Width();
    start += measured.Length();
    words.push_back(std::move(measured));
    if (start < resyncFrom) continue;
    // Past the edit, an old word starting at the same place begins the same text: from there on
    // the old words stand as they were.
    while (old < FWords.size() && StartOf(old) < start - delta) ++old;
    if (old < FWords.size() && StartOf(old) == start - delta) return old;
  }
  return FWords.size();
}

void TLineLayout::Assign(std::u16string_view text, const TTextMeasure& measure) {
  FWords.clear();
  FMovedFrom = 0;
  FMovedStart = FMovedX = 0;
  std::vector<TWord> words;
  MeasureWords(text, 0, 0, static_cast<Integer>(text.size()), 0, 0, measure, words);
  FWords = std::move(words);
  FLength = static_cast<Integer>(text.size());
}

void TLineLayout::MoveWords(std::size_t from, std::size_t to, Integer start, Integer x) {
  for (std::size_t i = from; i < to; ++i) {
    FWords[i].Start += start;
    FWords[i].X += x;
  }
}

TTextChange TLineLayout::Update(std::u16string_view text, const TTextChange& change, const TTextMeasure& measure) {
  // The word holding the unit before the change starts where it did (what decides a word's start
  // lies before it) but may end elsewhere: a blank typed after a word joins it.
  const std::size_t first = FWords.empty() ? 0 : WordAt(std::max(change.Start - 1, 0));
  const Integer start = first < FWords.size() ? StartOf(first) : 0;
  std::vector<TWord> words;
  const std::size_t resync = MeasureWords(text, start, first < FWords.size() ? XOfWord(first) : 0, change.NewEnd,
                                          change.Delta(), first, measure, words);
  // Measuring met the old words again only after measuring a word, so words is not empty then.
  const bool rest = resync < FWords.size();
  const Integer oldEnd = rest ? StartOf(resync) : FLength;
  const Integer newEnd = words.empty() ? start : words.back().Start + words.back().Length();
  const Integer dx = rest ? words.back().X + words.back().Width() - XOfWord(resync) : 0;
  // One pending move serves the words after this edit: the words between the last edit and this
  // one keep the move they had.
  if (FMovedFrom < first)
    MoveWords(FMovedFrom, first, FMovedStart, FMovedX);
  else if (FMovedFrom > resync)
    MoveWords(resync, FMovedFrom, -FMovedStart, -FMovedX);
  FMovedStart += newEnd - oldEnd;
  FMovedX += dx;
  // The measured words take the place of the old ones between first and resync.
  const std::size_t replaced = resync - first;
  const std::size_t common = std::min(replaced, words.size());
  std::move(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(common),
            FWords.begin() + static_cast<std::ptrdiff_t>(first));
  const auto after = FWords.begin() + static_cast<std::ptrdiff_t>(first + common);
  if (words.size() > common)
    FWords.insert(after, std::make_move_iterator(words.begin() + static_cast<std::ptrdiff_t>(common)),
                  std::make_move_iterator(words.end()));
  else
    FWords.erase(after, after + static_cast<std::ptrdiff_t>(replaced - common));
  FMovedFrom = first + words.size();
  if (FMovedFrom == FWords.size()) FMovedStart = FMovedX = 0;
  FLength = static_cast<Integer>(text.size());
  return TTextChange{start, oldEnd, newEnd};
}

template <class TKey>
std::size_t TLineLayout::LastWordUpTo(Integer value, TKey key) const {
  std::size_t low = 0, high = FWords.size();  // the first word past value lies in [low, high]
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (key(middle) <= value)
      low = middle + 1;
    else
      high = middle;
  }
  return low == 0 ? 0 : low - 1;
}

std::size_t TLineLayout::WordAt(Integer index) const {
  return LastWordUpTo(index, [this](std::size_t word) { return StartOf(word); });
}

std::size_t TLineLayout::WordAtX(Integer x) const {
  return LastWordUpTo(x, [this](std::size_t word) { return XOfWord(word); });
}

namespace {

// The last stop of stops at or before offset.
template <class TStops>
auto StopAtOrBefore(const TStops& stops, Integer offset) {
  return std::prev(std::upper_bound(stops.begin(), stops.end(), offset,
                                    [](Integer value, const auto& stop) { return value < stop.Offset; }));
}

}  // namespace

Integer TLineLayout::XOf(Integer index) const {
  if (FWords.empty()) return 0;
  index = std::clamp<Integer>(index, 0, FLength);
  const std::size_t word = WordAt(index);
  return XOfWord(word) + StopAtOrBefore(FWords[word].Stops, index - StartOf(word))->Width;
}

Integer TLineLayout::NextStop(Integer index) const {
  if (index >= FLength) return FLength;
  const std::size_t word = WordAt(index);
  return StartOf(word) + std::next(StopAtOrBefore(FWords[word].Stops, index - StartOf(word)))->Offset;
}

Integer TLineLayout::IndexAt(Integer x, Integer from, Integer to) const {
  if (to < 0 || to > FLength) to = FLength;
  // Stops of the words left of the one holding x have their next stop left of x as well.
  Integer stop = std::max(from, FWords.empty() ? 0 : StartOf(WordAtX(x)));
  while (stop < to) {
    const Integer next = std::min(NextStop(stop), to);
    const Integer left = XOf(stop);
    const Integer right = XOf(next);
    if (x < left + (right - left + 1) / 2) return stop;
    stop = next;
  }
  return to;
}

Integer TLineLayout::LastStopWithin(Integer x, Integer from, Integer to) const {
  if (XOf(to) <= x) return to;
  if (FWords.empty()) return from;
  const std::size_t word = WordAtX(x);
  Integer stop = StartOf(word);
  for (const TStop& s : FWords[word].Stops)
    if (XOfWord(word) + s.Width <= x) stop = StartOf(word) + s.Offset;
  return std::clamp(stop, from, to);
}

std::pair<Integer, Integer> TLineLayout::WordsCovering(Integer left, Integer right) const {
  if (FWords.empty()) return {0, 0};
  const std::size_t last = WordAtX(right);
  const Integer end = XOfWord(last) < right ? StartOf(last) + FWords[last].Length() : StartOf(last);
  return {StartOf(WordAtX(left)), end};
}

TLineLayout MeasureLine(std::u16string_view text, const TTextMeasure& measure) {
  TLineLayout layout;
  layout.Assign(text, measure);
  return layout;
}

Integer TextOriginX(Integer textWidth, Integer clientWidth, TAlignment alignment, Integer scrollX) {
  if (textWidth >= clientWidth) return -scrollX;
  switch (alignment) {
    case taRightJustify: return clientWidth - textWidth - 1;  // the caret after the last character stays inside
    case taCenter: return (clientWidth - textWidth) / 2;
    case taLeftJustify: break;
  }
  return -scrollX;
}

Integer KeepCaretVisible(Integer textWidth, Integer clientWidth, Integer caretX, Integer scrollX) {
  if (clientWidth <= 0 || textWidth < clientWidth) return 0;
  const Integer maxScroll = textWidth - clientWidth + 1;
  if (caretX < scrollX) {
    scrollX = caretX - clientWidth / 3;
  } else if (caretX >= scrollX + clientWidth) {
    scrollX = caretX - clientWidth + 1 + clientWidth / 3;
  }
  return std::clamp<Integer>(scrollX, 0, maxScroll);
}
