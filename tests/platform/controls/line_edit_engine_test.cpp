/*
 * Drives the line edit engine without a window: characters, key presses and direct calls go in,
 * and text, caret, selection, undo state and change reports are read back. A small fixture holds
 * one engine and a string that serves as its clipboard, so the tests share no state. Most rules
 * are tables of cases, each run on a new fixture that is first brought to a known text and
 * selection. Positions are UTF-16 units throughout, which is why surrogate pairs and CR LF breaks
 * get tests of their own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/LineEditEngine.h"

namespace {

// An engine wired to a private clipboard.
struct Fixture {
  TLineEditEngine e;
  String clipboard;
  // Both callbacks capture this, so they are tied to the address of this fixture; it is handed on
  // by reference and must not be copied or moved.
  Fixture() {
    e.GetClipboardText = [this] { return clipboard; };
    e.SetClipboardText = [this](const String& s) { clipboard = s; };
  }
  // Sends one unit at a time, so a surrogate pair arrives as two calls. The |= does not
  // short-circuit: every unit is sent even after one has changed the text.
  bool Type(const String& s) {
    bool changed = false;
    for (Char c : s) changed |= e.KeyPress(c);
    return changed;
  }
  // Goes through KeyDown, the path for arrows, Delete and Insert. Backspace and the Ctrl+letter
  // commands come as control characters through KeyPress instead.
  bool Key(Word key, bool shift = false, bool ctrl = false) { return e.KeyDown(TEditKey{key, shift, ctrl}); }
};

const String kGrin = u"\U0001F600";  // one code point, two units

TEST(LineEditEngine, TypingInsertsAtCaretAndReplacesSelection) {
  Fixture f;
  EXPECT_TRUE(f.Type(u"helo"));
  f.e.MoveCaret(3, false);
  EXPECT_TRUE(f.Type(u"l"));
  EXPECT_EQ(f.e.Text(), u"hello");
  EXPECT_EQ(f.e.Caret(), 4);
  // Units 1 to 3 are "el". The E replaces both and gives "hElo", then the L goes in at the caret
  // as plain typing.
  f.e.SetSel(1, 3);
  EXPECT_TRUE(f.Type(u"EL"));
  EXPECT_EQ(f.e.Text(), u"hELlo");
  EXPECT_EQ(f.e.SelLength(), 0);
  EXPECT_TRUE(f.e.Modified());
}

TEST(LineEditEngine, ControlCharactersAreNotText) {
  Fixture f;
  f.e.SetText(u"ab");
  f.e.MoveCaret(2, false);
  // Tab and the breaks are refused because the engine is in single-line mode; with
  // SetMultiLine(true) they become text.
  for (Char c : {Char(2), Char(9), Char(13), Char(10), Char(27)}) EXPECT_FALSE(f.e.KeyPress(c)) << int(c);
  EXPECT_EQ(f.e.Text(), u"ab");
}

TEST(LineEditEngine, SetTextResetsCaretUndoAndModified) {
  Fixture f;
  f.Type(u"abc");
  EXPECT_TRUE(f.e.CanUndo());
  EXPECT_TRUE(f.e.SetText(u"xyz"));
  EXPECT_FALSE(f.e.SetText(u"xyz"));  // the same text is no change
  EXPECT_EQ(f.e.Caret(), 0);
  EXPECT_FALSE(f.e.CanUndo());
  EXPECT_FALSE(f.e.Modified());
}

TEST(LineEditEngine, MaxLengthCutsTypingAndPaste) {
  // The room for a paste is MaxLength minus what stays after the selection is removed. For "abcde"
  // with 1 to 3 selected that is 5 - (5 - 2) = 2, so "12" of "123" goes in. The result is false
  // when the cut leaves nothing to insert.
  struct Case {
    const char16_t* text;
    Integer selStart, selEnd;
    const char16_t* pasted;
    const char16_t* expect;
    bool changed;
  };
  // MaxLength 5 throughout.
  const Case cases[] = {
      {u"abc", 3, 3, u"12345", u"abc12", true},
      {u"abcde", 5, 5, u"1", u"abcde", false},      // full: nothing fits, nothing changes
      {u"abcde", 1, 3, u"123", u"a12de", true},     // the selection's room counts
      {u"abcd", 4, 4, u"\U0001F600", u"abcd", false},  // half a pair never goes in
      {u"abc", 3, 3, u"x\U0001F600y", u"abcx", true},  // cut before the pair that would split
      {u"", 0, 0, u"one\r\ntwo", u"one", true},     // one line: cut at the first break
  };
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetMaxLength(5);
    f.e.SetText(c.text);
    f.e.SetSel(c.selStart, c.selEnd);
    f.clipboard = c.pasted;
    EXPECT_EQ(f.e.PasteFromClipboard(), c.changed) << String(c.pasted).size();
    EXPECT_EQ(f.e.Text(), c.expect);
  }
}

TEST(LineEditEngine, MaxLengthStopsTypingButNotPrograms) {
  Fixture f;
  f.e.SetMaxLength(3);
  f.Type(u"abcd");
  EXPECT_EQ(f.e.Text(), u"abc");
  EXPECT_TRUE(f.e.SetText(u"longer than three"));  // a program may set any text
  EXPECT_EQ(f.e.Text(), u"longer than three");
  f.e.MoveCaret(0, false);
  // The text has 17 units against a limit of 3, so there is no room at any caret position.
  EXPECT_FALSE(f.Type(u"x"));
  f.e.SetText(u"ab");
  f.e.SetSel(0, 1);
  // ReplaceSel keeps to the limit although SetText does not: one unit stays, 3 - 1 = 2 fit, and
  // "12" replaces the "a".
  EXPECT_TRUE(f.e.ReplaceSel(u"1234"));  // the room is what is left plus the selection
  EXPECT_EQ(f.e.Text(), u"12b");
}

TEST(LineEditEngine, ReadOnlyRefusesUserEditsButNotCopyOrPrograms) {
  Fixture f;
  f.e.SetText(u"fixed");
  f.e.SetReadOnly(true);
  // With everything selected and text on the clipboard, each of the edits below would have an
  // effect if it were not refused.
  f.e.SelectAll();
  f.clipboard = u"other";
  EXPECT_FALSE(f.Type(u"x"));
  EXPECT_FALSE(f.e.KeyPress(8));
  EXPECT_FALSE(f.Key(VK_DELETE));
  EXPECT_FALSE(f.e.PasteFromClipboard());
  EXPECT_FALSE(f.e.CutToClipboard());
  EXPECT_EQ(f.e.Text(), u"fixed");
  f.e.CopyToClipboard();
  EXPECT_EQ(f.clipboard, u"fixed");
  EXPECT_TRUE(f.e.ReplaceSel(u"set by code"));
  EXPECT_EQ(f.e.Text(), u"set by code");
}

TEST(LineEditEngine, CharCaseAppliesToTypingPastingAndText) {
  Fixture f;
  f.e.SetText(u"Mixed Ärger");
  EXPECT_TRUE(f.e.SetCharCase(ecUpperCase));
  EXPECT_EQ(f.e.Text(), u"MIXED ÄRGER");
  f.e.MoveCaret(5, false);
  f.Type(u"ä");
  EXPECT_EQ(f.e.Text(), u"MIXEDÄ ÄRGER");
  // Changing the case keeps the caret at 6, behind the ä, which is where the paste then lands.
  f.e.SetCharCase(ecLowerCase);
  f.clipboard = u"ABC";
  f.e.PasteFromClipboard();
  f.e.SetText(f.e.Text() + u"XY");
  EXPECT_EQ(f.e.Text(), u"mixedäabc ärgerxy");
  EXPECT_FALSE(f.e.SetCharCase(ecNormal));  // normal keeps the text as it is
}

TEST(LineEditEngine, SurrogatePairsStayWhole) {
  Fixture f;
  // Input methods send a pair as two WM_CHARs; nothing appears until both halves came.
  EXPECT_FALSE(f.e.KeyPress(kGrin[0]));
  EXPECT_EQ(f.e.Text(), u"");
  EXPECT_TRUE(f.e.KeyPress(kGrin[1]));
  EXPECT_EQ(f.e.Text(), kGrin);
  f.Type(u"x");
  // A lone half is dropped, the character after it still counts.
  f.e.KeyPress(kGrin[0]);
  f.e.KeyPress(u'y');
  f.e.KeyPress(kGrin[1]);
  EXPECT_EQ(f.e.Text(), kGrin + u"xy");

  // The pair takes units 0 and 1, x is unit 2 and y is unit 3, so 4 is the end of the text.
  f.e.MoveCaret(4, false);
  f.Key(VK_LEFT);
  f.Key(VK_LEFT);
  EXPECT_EQ(f.e.Caret(), 2);
  f.Key(VK_LEFT);
  EXPECT_EQ(f.e.Caret(), 0);  // over the whole pair
  f.Key(VK_RIGHT, true);
  EXPECT_EQ(f.e.SelText(), kGrin);
  f.e.MoveCaret(1, false);  // inside the pair: moved back to its start
  EXPECT_EQ(f.e.Caret(), 0);
  f.e.SetSel(1, 1);
  EXPECT_EQ(f.e.Caret(), 0);
  f.e.MoveCaret(2, false);
  EXPECT_TRUE(f.e.KeyPress(8));  // Backspace takes the whole pair
  EXPECT_EQ(f.e.Text(), u"xy");
}

// The first argument becomes the anchor and the second the caret, so 3, 1 selects the same units
// as 1, 3 but leaves the caret on the left. An end of -1 means the end of the text, and positions
// past it are clamped to 6.
TEST(LineEditEngine, SetSelClampsAndKeepsDirection) {
  struct Case {
    Integer start, end;
    Integer anchor, caret;
  };
  // Text "abcdef".
  const Case cases[] = {
      {1, 3, 1, 3}, {3, 1, 3, 1}, {0, -1, 0, 6}, {2, 99, 2, 6}, {99, 2, 6, 2},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetText(u"abcdef");
    f.e.SetSel(c.start, c.end);
    EXPECT_EQ(f.e.Anchor(), c.anchor) << c.start << "," << c.end;
    EXPECT_EQ(f.e.Caret(), c.caret) << c.start << "," << c.end;
  }
  Fixture f;
  f.e.SetText(u"abcdef");
  f.e.SetSel(1, 4);
  f.e.SetSel(-1, 0);  // deselects, the caret stays
  EXPECT_EQ(f.e.Caret(), 4);
  EXPECT_EQ(f.e.SelLength(), 0);
}

TEST(LineEditEngine, ShiftArrowsGrowAndShrinkFromTheAnchor) {
  Fixture f;
  f.e.SetText(u"abcdef");
  f.e.MoveCaret(3, false);
  // The anchor stays at 3 through all the shifted keys. The caret goes to 2 and 1, back to 2 and
  // 3, where the selection is empty, and then to 4 on the other side.
  f.Key(VK_LEFT, true);
  f.Key(VK_LEFT, true);
  EXPECT_EQ(f.e.SelStart(), 1);
  EXPECT_EQ(f.e.SelLength(), 2);
  f.Key(VK_RIGHT, true);  // shrinks back towards the anchor
  EXPECT_EQ(f.e.SelStart(), 2);
  EXPECT_EQ(f.e.SelLength(), 1);
  f.Key(VK_RIGHT, true);
  f.Key(VK_RIGHT, true);  // crosses the anchor
  EXPECT_EQ(f.e.SelStart(), 3);
  EXPECT_EQ(f.e.SelLength(), 1);
  f.Key(VK_HOME, true);
  EXPECT_EQ(f.e.SelText(), u"abc");
  f.Key(VK_END, true);
  EXPECT_EQ(f.e.SelText(), u"def");
  // Plain arrows collapse a selection to its side.
  f.e.SetSel(4, 1);
  // The caret is at 1 here, yet Right goes to 4: the side of the selection counts, not the place
  // of the caret.
  f.Key(VK_RIGHT);
  EXPECT_EQ(f.e.Caret(), 4);
  f.e.SetSel(1, 4);
  f.Key(VK_LEFT);
  EXPECT_EQ(f.e.Caret(), 1);
}

TEST(LineEditEngine, WordJumps) {
  struct Case {
    const char16_t* text;
    std::vector<Integer> rightStops;  // Ctrl+Right from 0 until the end
  };
  // A jump passes the word and the blanks after it. In "a.b, c" the stop at 3 is the comma and the
  // next is 5, because the blank at 4 goes with it. Leading blanks make a stop of their own.
  const Case cases[] = {
      {u"one two  three", {4, 9, 14}},
      {u"a.b, c", {1, 2, 3, 5, 6}},                  // punctuation runs are words of their own
      {u"file_name2.txt", {10, 11, 14}},             // underscore and digits belong to the word
      {u"中文输入 ok", {1, 2, 3, 5, 7}},               // each ideograph stands alone
      {u"价格：100元", {1, 2, 3, 6, 7}},                // full-width colon is punctuation
      {u"  lead", {2, 6}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetText(c.text);
    std::vector<Integer> right;
    for (Integer at = 0; at < static_cast<Integer>(f.e.Text().size());) {
      f.Key(VK_RIGHT, false, true);
      // Stops the test if a jump stands still, which would otherwise keep this loop running
      // forever.
      ASSERT_GT(f.e.Caret(), at);
      at = f.e.Caret();
      right.push_back(at);
    }
    EXPECT_EQ(right, c.rightStops) << String(c.text).size();
    // Ctrl+Left visits word starts: the stops after spaces, in reverse.
    std::vector<Integer> left;
    while (f.e.Caret() > 0) {
      f.Key(VK_LEFT, false, true);
      left.push_back(f.e.Caret());
    }
    EXPECT_EQ(left.back(), 0);
  }
  Fixture f;
  f.e.SetText(u"one two  three");
  f.e.MoveCaret(14, false);
  f.Key(VK_LEFT, false, true);
  EXPECT_EQ(f.e.Caret(), 9);
  f.Key(VK_LEFT, false, true);
  EXPECT_EQ(f.e.Caret(), 4);
  // The anchor stays at 4 while the caret jumps to 0, so the word is selected with its blank.
  f.Key(VK_LEFT, true, true);
  EXPECT_EQ(f.e.SelText(), u"one ");
}

TEST(LineEditEngine, PasswordHidesWordsAndRefusesCopy) {
  Fixture f;
  f.e.SetText(u"pass word");
  f.e.SetPasswordChar(u'*');
  EXPECT_EQ(f.e.DisplayText(), u"*********");
  // The blank at 4 must not stop the jump, as that would give away where the words end; the hidden
  // text acts as one word of nine units.
  f.Key(VK_RIGHT, false, true);
  EXPECT_EQ(f.e.Caret(), 9);
  f.e.SelectWordAt(2);
  EXPECT_EQ(f.e.SelLength(), 9);
  f.clipboard = u"before";
  f.e.CopyToClipboard();
  EXPECT_FALSE(f.e.CutToClipboard());
  EXPECT_EQ(f.clipboard, u"before");
  EXPECT_EQ(f.e.Text(), u"pass word");
}

TEST(LineEditEngine, DoubleClickSelectsTheWordUnderThePointer) {
  struct Case {
    Integer at;
    const char16_t* word;
  };
  // The letters of "alpha" are units 0 to 4, the blanks 5 and 6, "beta" 7 to 10, the dots 11 to 13
  // and the two ideographs 14 and 15. A position of 99 falls back to the last unit.
  const Case cases[] = {{1, u"alpha"}, {5, u"  "}, {8, u"beta"}, {11, u"..."}, {14, u"中"}, {99, u"文"}};
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetText(u"alpha  beta...中文");
    f.e.SelectWordAt(c.at);
    EXPECT_EQ(f.e.SelText(), c.word) << c.at;
  }
}

TEST(LineEditEngine, DeletingKeys) {
  struct Case {
    const char16_t* text;
    Integer caret;
    Word key;  // 0: Backspace, 1: Ctrl+Backspace; otherwise a key down with the flags
    bool ctrl;
    const char16_t* expect;
  };
  const Case cases[] = {
      {u"abc", 1, 0, false, u"bc"},
      {u"abc", 0, 0, false, u"abc"},
      {u"abc", 1, VK_DELETE, false, u"ac"},
      {u"abc", 3, VK_DELETE, false, u"abc"},
      {u"one two", 7, 1, false, u"one "},
      {u"one two", 4, VK_DELETE, true, u"one "},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetText(c.text);
    f.e.MoveCaret(c.caret, false);
    if (c.key == 0) {
      f.e.KeyPress(8);
    } else if (c.key == 1) {
      f.e.KeyPress(127);
    } else {
      f.Key(c.key, false, c.ctrl);
    }
    EXPECT_EQ(f.e.Text(), c.expect);
  }
}

TEST(LineEditEngine, ClipboardKeys) {
  Fixture f;
  f.e.SetText(u"copy me");
  f.e.SetSel(0, 4);
  // Ctrl with a letter arrives as the letter's place in the alphabet: 3 for C, 22 for V, 24 for X,
  // 1 for A and 26 for Z.
  f.e.KeyPress(3);  // Ctrl+C
  EXPECT_EQ(f.clipboard, u"copy");
  f.e.MoveCaret(7, false);
  EXPECT_TRUE(f.e.KeyPress(22));  // Ctrl+V
  EXPECT_EQ(f.e.Text(), u"copy mecopy");
  f.e.SetSel(0, 5);
  EXPECT_TRUE(f.e.KeyPress(24));  // Ctrl+X
  EXPECT_EQ(f.clipboard, u"copy ");
  EXPECT_EQ(f.e.Text(), u"mecopy");
  f.e.SetSel(0, 2);
  f.Key(VK_INSERT, false, true);  // Ctrl+Insert copies
  EXPECT_EQ(f.clipboard, u"me");
  EXPECT_TRUE(f.Key(VK_DELETE, true));  // Shift+Delete cuts
  EXPECT_EQ(f.e.Text(), u"copy");
  f.e.MoveCaret(4, false);
  EXPECT_TRUE(f.Key(VK_INSERT, true));  // Shift+Insert pastes
  EXPECT_EQ(f.e.Text(), u"copyme");
  f.e.KeyPress(1);  // Ctrl+A
  EXPECT_EQ(f.e.SelLength(), 6);
  // Nothing selected: copy and cut leave the clipboard alone.
  f.e.MoveCaret(0, false);
  f.e.KeyPress(24);
  EXPECT_EQ(f.clipboard, u"me");
}

// A run of typing or deleting is undone in one step, and undo brings back the selection along with
// the text. The two deleting cases move the caret first, which drops the selection, so they expect
// an empty one.
TEST(LineEditEngine, UndoRestoresTheStateBeforeTheLastChange) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    const char16_t* after;
    const char16_t* selectedAfterUndo = u"as";
  };
  // Each starts from "base" with "as" selected (1..3) and the clipboard holding "XY".
  const Case cases[] = {
      {"typing run", [](Fixture& f) { f.Type(u"123"); }, u"b123e"},
      {"paste", [](Fixture& f) { f.e.KeyPress(22); }, u"bXYe"},
      {"cut", [](Fixture& f) { f.e.KeyPress(24); }, u"be"},
      {"backspace run", [](Fixture& f) { f.e.MoveCaret(4, false); f.e.KeyPress(8); f.e.KeyPress(8); }, u"ba", u""},
      {"delete run", [](Fixture& f) { f.e.MoveCaret(1, false); f.Key(VK_DELETE); f.Key(VK_DELETE); }, u"be", u""},
      {"typing over the selection, then on", [](Fixture& f) { f.Type(u"a"); f.Type(u"s"); }, u"base"},
      {"replace sel", [](Fixture& f) { f.e.ReplaceSel(u"-"); }, u"b-e"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetText(u"base");
    f.e.SetSel(1, 3);
    f.clipboard = u"XY";
    c.change(f);
    EXPECT_EQ(f.e.Text(), c.after) << c.what;
    ASSERT_TRUE(f.e.CanUndo()) << c.what;
    // Typing "a" and "s" over "as" gives "base" again. There is still a state to undo to, but
    // returning to it changes no text, so undo reports false and only restores the selection.
    const bool changed = String(c.after) != u"base";
    EXPECT_EQ(f.e.KeyPress(26), changed) << c.what;  // Ctrl+Z
    EXPECT_EQ(f.e.Text(), u"base") << c.what;
    EXPECT_EQ(f.e.SelText(), c.selectedAfterUndo) << c.what;
    EXPECT_EQ(f.e.Undo(), changed) << c.what;  // undo of the undo redoes
    EXPECT_EQ(f.e.Text(), c.after) << c.what;
  }
}

TEST(LineEditEngine, TypingRunEndsWhenTheCaretMoves) {
  Fixture f;
  f.Type(u"ab");
  // Had the run gone on across this move, one undo would have emptied the text.
  f.Key(VK_LEFT);
  f.Type(u"X");
  f.e.Undo();
  EXPECT_EQ(f.e.Text(), u"ab");  // only the typing after the move is undone
}

TEST(LineEditEngine, ReplaceSelWithoutUndoEmptiesUndo) {
  Fixture f;
  f.Type(u"abc");
  // The false asks for a replacement that cannot be undone; the earlier typing is dropped as well.
  f.e.ReplaceSel(u"d", false);
  EXPECT_FALSE(f.e.CanUndo());
  EXPECT_FALSE(f.e.Undo());
}

TEST(LineEditEngine, MultiLineKeepsBreaksAsCrLf) {
  Fixture f;
  f.e.SetMultiLine(true);
  f.Type(u"a\rb");
  EXPECT_EQ(f.e.Text(), u"a\r\nb");
  f.Key(VK_LEFT);
  f.Key(VK_LEFT);
  EXPECT_EQ(f.e.Caret(), 1);  // the break is one step
  f.e.MoveCaret(2, false);
  EXPECT_EQ(f.e.Caret(), 1);  // never between CR and LF
  // Position 3 is just behind the LF, and one Backspace there removes both CR and LF.
  f.e.MoveCaret(3, false);
  f.e.KeyPress(8);
  EXPECT_EQ(f.e.Text(), u"ab");
  f.clipboard = u"x\ny\rz\r\n";
  f.e.PasteFromClipboard();
  EXPECT_EQ(f.e.Text(), u"ax\r\ny\r\nz\r\nb");
  f.e.KeyPress(9);
  EXPECT_EQ(f.e.Text(), u"ax\r\ny\r\nz\r\n\tb");
  // MaxLength never leaves half a break.
  Fixture g;
  g.e.SetMultiLine(true);
  g.e.SetMaxLength(2);
  // The "a" leaves room for one unit and a break needs two, so the break is refused whole.
  g.Type(u"a\r");
  EXPECT_EQ(g.e.Text(), u"a");
}

// A change says that units Start to OldEnd of the old shown text became Start to NewEnd of the
// new. Several edits merge into one range: an X typed at 5 and the "h" deleted at 0 turn "hello"
// into "elloX", which is 0, 5, 5.
TEST(LineEditEngine, ReportsWhichPartOfTheShownTextChanged) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    std::optional<TTextChange> want;  // of "hello world", caret at 5
  };
  const Case cases[] = {
      {"caret move", [](Fixture& f) { f.Key(VK_RIGHT); }, std::nullopt},
      {"typing", [](Fixture& f) { f.Type(u"XY"); }, TTextChange{5, 5, 7}},
      {"backspace", [](Fixture& f) { f.e.KeyPress(8); }, TTextChange{4, 5, 4}},
      {"two places", [](Fixture& f) { f.Type(u"X"); f.e.MoveCaret(1, false); f.e.KeyPress(8); }, TTextChange{0, 5, 5}},
      {"undo", [](Fixture& f) { f.Type(u"X"); f.e.TakeChange(); f.e.Undo(); }, TTextChange{5, 6, 5}},
      {"same text", [](Fixture& f) { f.e.SetText(u"hello world"); }, std::nullopt},
      {"new text", [](Fixture& f) { f.e.SetText(u"bye"); }, TTextChange{0, 11, 3}},
      {"password", [](Fixture& f) { f.e.SetPasswordChar(u'*'); }, TTextChange{0, 11, 11}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.e.SetText(u"hello world");
    f.e.MoveCaret(5, false);
    // Takes the change left by the setup, so that the next report covers only the case's own edit.
    f.e.TakeChange();
    c.change(f);
    const std::optional<TTextChange> got = f.e.TakeChange();
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (got) {
      EXPECT_EQ(got->Start, c.want->Start) << c.what;
      EXPECT_EQ(got->OldEnd, c.want->OldEnd) << c.what;
      EXPECT_EQ(got->NewEnd, c.want->NewEnd) << c.what;
    }
    EXPECT_FALSE(f.e.TakeChange()) << c.what << ": taken once";
  }
}

}  // namespace
