#include <gtest/gtest.h>

#include "platform/controls/MemoEngine.h"

namespace {

// Every unit 10 pixels wide.
Integer Measure(std::u16string_view s) { return static_cast<Integer>(s.size()) * 10; }

// The lines as "start+length" pairs.
std::vector<std::pair<Integer, Integer>> Lines(const TMemoLayout& layout) {
  std::vector<std::pair<Integer, Integer>> out;
  for (Integer i = 0; i < layout.Count(); ++i) out.emplace_back(layout.Line(i).Start, layout.Line(i).Length);
  return out;
}

TEST(MemoLayout, LinesEndAtEveryBreak) {
  struct Case {
    const char16_t* text;
    std::vector<std::pair<Integer, Integer>> lines;
  };
  const Case cases[] = {
      {u"", {{0, 0}}},
      {u"one", {{0, 3}}},
      {u"a\r\nbc", {{0, 1}, {3, 2}}},
      {u"a\r\n", {{0, 1}, {3, 0}}},      // a final break leaves an empty last line
      {u"\r\n\r\n", {{0, 0}, {2, 0}, {4, 0}}},
      {u"a\nb\rc", {{0, 1}, {2, 1}, {4, 1}}},  // lone LF and CR set by a program break too
  };
  for (const Case& c : cases) {
    TMemoLayout layout;
    layout.Build(c.text);
    EXPECT_EQ(Lines(layout), c.lines) << String(c.text).size();
  }
}

TEST(MemoLayout, WrapsAfterBlanksOrInsideLongWords) {
  struct Case {
    const char16_t* text;
    Integer width;
    std::vector<std::pair<Integer, Integer>> lines;
  };
  const Case cases[] = {
      {u"aaa bbb ccc", 80, {{0, 8}, {8, 3}}},       // "aaa bbb " fits with its blank hanging
      {u"aaa bbb ccc", 50, {{0, 4}, {4, 4}, {8, 3}}},
      {u"aaa   bbb", 40, {{0, 6}, {6, 3}}},        // blanks after the break hang on the line
      {u"abcdefgh", 30, {{0, 3}, {3, 3}, {6, 2}}},  // a word wider than the box breaks inside
      {u"abc", 5, {{0, 1}, {1, 1}, {2, 1}}},        // nothing fits: one character a line
      {u"aa bb\r\ncc dd", 30, {{0, 3}, {3, 2}, {7, 3}, {10, 2}}},
  };
  for (const Case& c : cases) {
    TMemoLayout layout;
    layout.Build(c.text, c.width, Measure);
    EXPECT_EQ(Lines(layout), c.lines) << String(c.text).size() << " in " << c.width;
  }
}

TEST(MemoLayout, PositionsBelongToTheLineStartingThere) {
  TMemoLayout layout;
  layout.Build(u"aaa bbb\r\nccc", 40, Measure);  // lines: "aaa " | "bbb" | "ccc"
  struct Case {
    Integer index, line;
  };
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{9, 2}, Case{12, 2}})
    EXPECT_EQ(layout.LineOf(c.index), c.line) << c.index;
}

TEST(MemoCaret, UpAndDownKeepTheColumn) {
  const String text = u"abcdef\r\nab\r\nabcdefgh";
  TMemoLayout layout;
  layout.Build(text);
  TMemoCaret caret;
  caret.KeepGoal(text, layout, 5, Measure);  // column 5 on the first line
  EXPECT_EQ(caret.PositionOnLine(text, layout, 1, Measure), 10);  // the short line's end
  caret.KeepGoal(text, layout, 10, Measure);  // a kept goal is not replaced by the clipped caret
  EXPECT_EQ(caret.PositionOnLine(text, layout, 2, Measure), 17);  // column 5 again
  caret.ForgetGoal();
  caret.KeepGoal(text, layout, 10, Measure);
  EXPECT_EQ(caret.PositionOnLine(text, layout, 2, Measure), 14);
}

TEST(MemoCaret, StaysOnAWrappedLineBeforeItsHangingBlank) {
  const String text = u"aaa bbbb";
  TMemoLayout layout;
  layout.Build(text, 40, Measure);  // "aaa " | "bbbb"
  TMemoCaret caret;
  caret.KeepGoal(text, layout, 8, Measure);  // end of "bbbb": 40 pixels, past the blank above
  const Integer up = caret.PositionOnLine(text, layout, 0, Measure);
  EXPECT_EQ(up, 3);
  EXPECT_EQ(layout.LineOf(up), 0);
}

}  // namespace
