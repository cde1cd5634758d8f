// The shell's text helpers: trailing characters, numbered inserts, and trimming and copying that
// keep a character whole.

#include <gtest/gtest.h>

#include "platform/system/Exceptions.h"
#include "shell/RzShellUtils.h"

namespace {

TEST(ShellText, IncludeTrailingChar) {
  struct Case {
    String Text, Expected;
  } cases[] = {
      {u"C:", u"C:/"}, {u"/home/", u"/home/"}, {u"", u""}, {u"/data", u"/data/"},
      // A lone half of a pair is no character to compare with.
      {u"/x\xD83D", u"/x\xD83D/"},
  };
  for (const Case& c : cases) EXPECT_EQ(IncludeTrailingChar(c.Text, u'/'), c.Expected);
}

TEST(ShellText, FormatStrPosTakesInsertsByPositionUpToFifty) {
  EXPECT_EQ(FormatStrPos(u"Unable to create the folder '%2'\n\n%1", {u"Access is denied.", u"New Folder"}),
            u"Unable to create the folder 'New Folder'\n\nAccess is denied.");
  EXPECT_EQ(FormatStrPos(u"", {u"x"}), u"");
  std::vector<String> fifty(50, u"s");
  fifty[49] = u"last";
  EXPECT_EQ(FormatStrPos(u"%50", fifty), u"last");
  fifty.push_back(u"one more");
  try {
    FormatStrPos(u"%1", fifty);
    FAIL() << "51 strings were accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"FormatStrPos: Too many substitution strings");
  }
}

TEST(ShellText, TrimRightKeepsLeadingAndInnerSpacesAndWholeCharacters) {
  struct Case {
    String Text, Expected;
  } cases[] = {
      {u" a b\t \t", u" a b"}, {u"\t\r\n ", u""}, {u"abc", u"abc"},
      {u"图像|*.jpg  ", u"图像|*.jpg"}, {u"x\U0001F600 ", u"x\U0001F600"},
  };
  for (const Case& c : cases) EXPECT_EQ(DBCSTrimRight(c.Text), c.Expected);
}

TEST(ShellText, AppendCopiesSurrogatePairsWholeAndNothingElseAsPairs) {
  // Lead-byte tests on UTF-16 units took "像" (0x50CF, low byte a lead byte in code page 936)
  // for half of a pair and swallowed the "|" after it.
  String text = u"图像|\U0001F600*";
  String copied;
  std::vector<Integer> steps;
  for (Integer position = 1; position <= static_cast<Integer>(text.size());) {
    Integer before = position;
    AppendDBCSChar(position, text, copied);
    steps.push_back(position - before);
  }
  EXPECT_EQ(copied, text);
  EXPECT_EQ(steps, (std::vector<Integer>{1, 1, 1, 2, 1}));
}

}  // namespace
