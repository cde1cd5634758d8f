#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/controls/LineLayout.h"
#include "platform/controls/MemoEngine.h"

namespace {

const String kGrin = u"\U0001F600";  // one code point, two units

// Fixed 10-pixel characters, a pair counting as one character.
Integer Fixed(std::u16string_view s) {
  Integer n = 0;
  for (Char c : s)
    if (!IsLowSurrogate(c)) ++n;
  return n * 10;
}

// Widths as a font gives them: narrow i and blank, wide m, and "AV" and "To" closing up, so a
// text measured in other pieces than a fresh measurement uses measures differently.
Integer Kerned(std::u16string_view s) {
  Integer width = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    width += s[i] == u'i' || s[i] == u' ' ? 3 : s[i] == u'm' ? 12 : 8;
    if (i > 0 && ((s[i - 1] == u'A' && s[i] == u'V') || (s[i - 1] == u'T' && s[i] == u'o'))) width -= 3;
  }
  return width;
}

TEST(LineLayout, HitTestAndCaret) {
  const TLineLayout layout = MeasureLine(u"ab" + kGrin + u"c", Fixed);
  struct Position {
    Integer index, x, next;
  };
  // Inside the pair the x is the one before it, and the caret never stops there.
  for (Position p : {Position{0, 0, 1}, Position{1, 10, 2}, Position{2, 20, 4}, Position{3, 20, 4},
                     Position{4, 30, 5}, Position{5, 40, 5}}) {
    EXPECT_EQ(layout.XOf(p.index), p.x) << p.index;
    EXPECT_EQ(layout.NextStop(p.index), p.next) << p.index;
  }
  EXPECT_EQ(layout.XOf(99), 40);
  struct Case {
    Integer x, index;
  };
  for (Case c : {Case{-5, 0}, Case{4, 0}, Case{5, 1}, Case{24, 2}, Case{26, 4}, Case{36, 5}, Case{500, 5}})
    EXPECT_EQ(layout.IndexAt(c.x), c.index) << c.x;
  EXPECT_EQ(layout.IndexAt(500, 1, 2), 2);  // within a range only its stops count
  EXPECT_EQ(layout.IndexAt(-5, 1, 2), 1);

  // Alignment while the text fits; scrolling once it does not.
  EXPECT_EQ(TextOriginX(layout.TextWidth(), 100, taLeftJustify, 0), 0);
  EXPECT_EQ(TextOriginX(layout.TextWidth(), 100, taRightJustify, 0), 59);
  EXPECT_EQ(TextOriginX(layout.TextWidth(), 100, taCenter, 0), 30);
  const TLineLayout wide = MeasureLine(String(30, u'x'), Fixed);  // 300 pixels in a 90-pixel box
  auto keep = [&](Integer caret, Integer scroll) { return KeepCaretVisible(wide.TextWidth(), 90, wide.XOf(caret), scroll); };
  EXPECT_EQ(keep(0, 0), 0);
  Integer scroll = keep(30, 0);
  EXPECT_EQ(scroll, 211);  // the caret at the end is the last visible column
  EXPECT_EQ(TextOriginX(wide.TextWidth(), 90, taRightJustify, scroll), -211);
  scroll = keep(12, scroll);  // left of the view: a third of the box more
  EXPECT_EQ(scroll, 90);
  EXPECT_EQ(keep(15, scroll), 90);   // visible: no scroll
  EXPECT_EQ(keep(25, 90), 191);      // right of the view: a third of the box more
  EXPECT_EQ(keep(29, 90), 211);      // but never past the end of the text
}

TEST(LineLayout, WordsAreMeasuredEachFromItsStart) {
  // "AV" closes up inside a word, not across the blank that ends one; a word longer than the
  // longest piece is measured in pieces.
  const TLineLayout layout = MeasureLine(u"AV A" + String(20, u'x'), Kerned);
  EXPECT_EQ(layout.XOf(2), 13);
  EXPECT_EQ(layout.XOf(4), 13 + 3 + 8);
  EXPECT_EQ(layout.TextWidth(), 13 + 3 + 8 + 20 * 8);
  const auto [start, end] = layout.WordsCovering(30, 31);  // inside the long word's first piece
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 3 + static_cast<Integer>(TLineLayout::kMaxWordLength));
}

// The same x, caret stops and words everywhere.
void ExpectSameLayout(const TLineLayout& got, const TLineLayout& want, const std::string& what) {
  ASSERT_EQ(got.Length(), want.Length()) << what;
  for (Integer i = 0; i <= want.Length(); ++i) {
    ASSERT_EQ(got.XOf(i), want.XOf(i)) << what << " at " << i;
    ASSERT_EQ(got.NextStop(i), want.NextStop(i)) << what << " at " << i;
  }
  for (Integer x = 0; x <= want.TextWidth(); ++x) ASSERT_EQ(got.WordsCovering(x, x + 1), want.WordsCovering(x, x + 1)) << what << " at x " << x;
}

// text with count units at start replaced by value, as the engine reports it.
TTextChange Edit(String& text, Integer start, Integer count, const String& value) {
  text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(count), value);
  return TTextChange{start, start + count, start + static_cast<Integer>(value.size())};
}

TEST(LineLayout, FollowsAnEditAsIfMeasuredAfresh) {
  struct Case {
    const char* what;
    String before;
    Integer start, count;
    String value;
  };
  const Case cases[] = {
      {"typing at the end", u"hello", 5, 0, u"x"},
      {"a blank splits a word", u"helloworld", 5, 0, u" "},
      {"a deleted blank joins words", u"AV To", 2, 1, u""},
      {"a break", u"ab cd", 2, 0, u"\r\n"},
      {"LF after CR makes one break", u"a\rb", 2, 0, u"\n"},
      {"a pair", u"abc", 1, 0, kGrin},
      {"inside a long word", String(40, u'm'), 3, 0, u"i"},
      {"everything replaced", u"AV To", 0, 5, u"xyz"},
      {"emptied", u"abc", 0, 3, u""},
      {"from empty", u"", 0, 0, u"To AV"},
      {"ideographs", u"\u6F22\u5B57\u304B\u306A", 1, 0, u"x"},
  };
  for (const Case& c : cases) {
    TLineLayout layout = MeasureLine(c.before, Kerned);
    String text = c.before;
    const TTextChange change = Edit(text, c.start, c.count, c.value);
    const TTextChange measured = layout.Update(text, change, Kerned);
    ExpectSameLayout(layout, MeasureLine(text, Kerned), c.what);
    EXPECT_LE(measured.Start, change.Start) << c.what;
    EXPECT_GE(measured.NewEnd, change.NewEnd) << c.what;
    EXPECT_EQ(measured.Delta(), change.Delta()) << c.what;
  }
}

// Random edits of a text of words, blanks, breaks, pairs and ideographs; each is followed by
// check(text, change).
template <class Check>
void RandomEdits(String text, unsigned seed, int count, Check check) {
  const String pieces[] = {u"A", u"V", u"T", u"o", u"i", u"m", u"m", u" ", u" ", u"\t", u"\r\n", kGrin, u"\u6F22"};
  std::mt19937 random(seed);
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int step = 0; step < count; ++step) {
    std::size_t start = below(text.size() + 1);
    if (InsideCluster(text, start)) --start;
    const std::size_t removed = text.size() > 300 ? 20 : below(4);  // a long text gets shorter
    std::size_t end = std::min(text.size(), start + removed);
    if (InsideCluster(text, end)) ++end;
    String value;
    for (std::size_t n = below(5); n > 0; --n) value += pieces[below(std::size(pieces))];
    const TTextChange change =
        Edit(text, static_cast<Integer>(start), static_cast<Integer>(end - start), value);
    check(text, change, step);
  }
}

TEST(LineLayout, StaysAsIfMeasuredAfreshThroughManyEdits) {
  const String start = u"To AV mmmm iii";
  TLineLayout layout = MeasureLine(start, Kerned);
  RandomEdits(start, 1, 400, [&](const String& text, const TTextChange& change, int step) {
    layout.Update(text, change, Kerned);
    ExpectSameLayout(layout, MeasureLine(text, Kerned), "step " + std::to_string(step));
  });
}

TEST(LineLayout, AKeyMeasuresTheSameWhateverTheTextLength) {
  // Units handed to the measuring while following a key typed into a word in the middle.
  auto unitsMeasured = [](std::size_t words) {
    String text;
    for (std::size_t i = 0; i < words; ++i) text += u"lorem ipsum ";
    TLineLayout layout = MeasureLine(text, Kerned);
    std::size_t units = 0;
    const auto counting = [&](std::u16string_view s) {
      units += s.size();
      return Kerned(s);
    };
    const Integer at = static_cast<Integer>(words / 2 * 12 + 3);  // inside a "lorem"
    layout.Update(text, Edit(text, at, 0, u"x"), counting);
    return units;
  };
  const std::size_t few = unitsMeasured(100);
  EXPECT_EQ(unitsMeasured(10000), few);
  EXPECT_LE(few, 2 * TLineLayout::kMaxWordLength * TLineLayout::kMaxWordLength);
}

// ---- word wrap following edits

using TLines = std::vector<std::tuple<Integer, Integer, Integer>>;
TLines Lines(const TMemoLayout& layout) {
  TLines lines;
  for (Integer i = 0; i < layout.Count(); ++i)
    lines.emplace_back(layout.Line(i).Start, layout.Line(i).Length, layout.Line(i).Width);
  return lines;
}

// A text laid out afresh, in lines wrapWidth wide.
TLines Fresh(const String& text, Integer wrapWidth) {
  TMemoLayout layout;
  layout.Build(text, wrapWidth, MeasureLine(text, Kerned));
  return Lines(layout);
}

TEST(MemoLayout, FollowsAnEditAsIfLaidOutAfresh) {
  struct Case {
    const char* what;
    String before;
    Integer wrap, start, count;
    String value;
  };
  const String longWord(12, u'm');
  const Case cases[] = {
      {"a word moves down", u"aaaa bbbb cccc", 50, 9, 0, u"xx"},
      {"a word moves up", u"aaaa bbbb cccc", 50, 5, 3, u""},
      // "i " | "mmmmm" | "mmmmm" | "mm": a blank after the first five m lets them join "i ".
      {"a blank lets a word's start join the line two above", u"i " + longWord, 70, 7, 0, u" "},
      {"a break splits a wrapped line", u"aaaa bbbb cccc dddd", 50, 7, 0, u"\r\n"},
      {"a deleted break joins paragraphs", u"aaaa\r\nbbbb cccc", 50, 4, 2, u""},
      {"unwrapped", u"ab\r\ncd\r\nef", 0, 4, 0, u"xyz"},
      {"a final break adds an empty line", u"ab", 0, 2, 0, u"\r\n"},
  };
  for (const Case& c : cases) {
    TLineLayout measured = MeasureLine(c.before, Kerned);
    TMemoLayout layout;
    layout.Build(c.before, c.wrap, measured);
    String text = c.before;
    layout.Update(text, measured.Update(text, Edit(text, c.start, c.count, c.value), Kerned), c.wrap, measured);
    EXPECT_EQ(Lines(layout), Fresh(text, c.wrap)) << c.what;
  }
}

TEST(MemoLayout, StaysAsIfLaidOutAfreshThroughManyEdits) {
  for (Integer wrap : {0, 25, 70}) {
    const String start = u"To AV mmmm iii";
    TLineLayout measured = MeasureLine(start, Kerned);
    TMemoLayout layout;
    layout.Build(start, wrap, measured);
    RandomEdits(start, 2, 300, [&](const String& text, const TTextChange& change, int step) {
      layout.Update(text, measured.Update(text, change, Kerned), wrap, measured);
      ASSERT_EQ(Lines(layout), Fresh(text, wrap)) << "wrap " << wrap << ", step " << step;
    });
  }
}

}  // namespace
