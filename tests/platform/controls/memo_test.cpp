#include <gtest/gtest.h>

#include "platform/controls/MemoEngine.h"

namespace {

// Every unit 10 pixels wide.
Integer Measure(std::u16string_view s) { return static_cast<Integer>(s.size()) * 10; }

// A text laid out in lines wrapWidth wide (0: no wrap), with its measured widths.
struct TLaidOut {
  TLaidOut(const String& text, Integer wrapWidth) : measured(MeasureLine(text, Measure)) {
    layout.Build(text, wrapWidth, measured);
  }
  TLineLayout measured;
  TMemoLayout layout;
};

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
  for (const Case& c : cases)
    EXPECT_EQ(Lines(TLaidOut(c.text, c.width).layout), c.lines) << String(c.text).size() << " in " << c.width;
}

TEST(MemoLayout, PositionsBelongToTheLineStartingThere) {
  const TMemoLayout layout = TLaidOut(u"aaa bbb\r\nccc", 40).layout;  // lines: "aaa " | "bbb" | "ccc"
  struct Case {
    Integer index, line;
  };
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{9, 2}, Case{12, 2}})
    EXPECT_EQ(layout.LineOf(c.index), c.line) << c.index;
}

TEST(MemoCaret, UpAndDownKeepTheColumn) {
  const String text = u"abcdef\r\nab\r\nabcdefgh";
  const TLaidOut t(text, 0);
  TMemoCaret caret;
  caret.KeepGoal(t.layout, 5, t.measured);  // column 5 on the first line
  EXPECT_EQ(caret.PositionOnLine(text, t.layout, 1, t.measured), 10);  // the short line's end
  caret.KeepGoal(t.layout, 10, t.measured);  // a kept goal is not replaced by the clipped caret
  EXPECT_EQ(caret.PositionOnLine(text, t.layout, 2, t.measured), 17);  // column 5 again
  caret.ForgetGoal();
  caret.KeepGoal(t.layout, 10, t.measured);
  EXPECT_EQ(caret.PositionOnLine(text, t.layout, 2, t.measured), 14);
}

TEST(MemoCaret, StaysOnAWrappedLineBeforeItsHangingBlank) {
  const String text = u"aaa bbbb";
  const TLaidOut t(text, 40);  // "aaa " | "bbbb"
  TMemoCaret caret;
  caret.KeepGoal(t.layout, 8, t.measured);  // end of "bbbb": 40 pixels, past the blank above
  const Integer up = caret.PositionOnLine(text, t.layout, 0, t.measured);
  EXPECT_EQ(up, 3);
  EXPECT_EQ(t.layout.LineOf(up), 0);
}

}  // namespace

// ---- the memo control ------------------------------------------------------------------------

#include <memory>

#include "platform/classes/Filer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Memo.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/EditorFormFixture.h"

namespace {

class MemoTest : public EditorFormTest {
protected:
  void SetUp() override {
    MakeForm(400, 300);
    memo = AddEditor<TMemo>(Bounds(10, 10, 200, 100));
    next = AddEditor<TMemo>(Bounds(10, 150, 200, 60));
    ShowFocused(memo);
  }

  TMemo* memo = nullptr;
  TMemo* next = nullptr;
};

TEST_F(MemoTest, LinesAreTheTextsLines) {
  TStrings* lines = memo->Lines();
  EXPECT_EQ(lines->Count(), 0);
  lines->Add(u"first");
  EXPECT_EQ(memo->Text(), u"first\r\n");
  lines->Add(u"second");
  EXPECT_EQ(memo->Text(), u"first\r\nsecond\r\n");
  EXPECT_EQ(lines->Count(), 2);
  lines->Insert(0, u"zero");
  lines->SetStrings(2, u"2nd");
  EXPECT_EQ(memo->Text(), u"zero\r\nfirst\r\n2nd\r\n");
  lines->Delete(1);
  EXPECT_EQ(memo->Text(), u"zero\r\n2nd\r\n");
  EXPECT_EQ(changes, 5);  // every change of Lines changes the text

  memo->SetText(u"a\r\nb");  // no final break: adding starts a new line
  lines->Add(u"c");
  EXPECT_EQ(memo->Text(), u"a\r\nb\r\nc");
  EXPECT_EQ(lines->Strings(2), u"c");
  lines->Delete(2);
  EXPECT_EQ(memo->Text(), u"a\r\nb\r\n");
  EXPECT_EQ(lines->Text(), memo->Text());
  lines->SetText(u"x\ny\rz");
  EXPECT_EQ(memo->Text(), u"x\r\ny\r\nz");
  EXPECT_EQ(MessageOf<EStringListError>([&] { lines->Strings(3); }), u"List index out of bounds (3)");
  EXPECT_EQ(MessageOf<EStringListError>([&] { lines->Insert(5, u"z"); }), u"List index out of bounds (5)");
  lines->Clear();
  EXPECT_EQ(memo->Text(), u"");
}

TEST_F(MemoTest, WrappedLinesStayOneLineInLines) {
  memo->SetText(u"one two three four five six seven eight nine ten eleven twelve");
  EXPECT_EQ(memo->Lines()->Count(), 1);
  // On screen the text takes several lines: the end of the text is on a later one.
  EXPECT_GT(HiWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(150, 60))), 0);
  memo->SetWordWrap(false);
  EXPECT_EQ(HiWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(150, 60))), 0);
}

TEST_F(MemoTest, ReturnsAndTabsAreTextOnlyWhenWanted) {
  Key(VK_RETURN);
  Key(VK_TAB);
  EXPECT_EQ(memo->Text(), u"\r\n");
  EXPECT_EQ(form->ActiveControl(), next);  // Tab went on to the next control
  next->SetWantTabs(true);
  next->SetWantReturns(false);
  EXPECT_EQ(next->Perform(WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTALLKEYS), DLGC_WANTTAB);
  Key(VK_TAB);
  Key(VK_RETURN);
  EXPECT_EQ(next->Text(), u"\t");
  EXPECT_EQ(memo->Perform(WM_GETDLGCODE) & (DLGC_WANTTAB | DLGC_WANTALLKEYS), DLGC_WANTALLKEYS);
}

TEST_F(MemoTest, EnterReachesTheDefaultButtonWithoutWantReturns) {
  auto* ok = new TButton(form);
  ok->SetParent(form);
  ok->SetBounds(250, 10, 75, 25);
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TObject*) { ++clicks; };
  memo->SetWantReturns(false);
  Key(VK_RETURN);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(memo->Text(), u"");
}

TEST_F(MemoTest, UpDownKeepTheColumnAndPagesScroll) {
  memo->SetText(u"abcdef\r\nab\r\nabcdefgh");
  memo->SetSelStart(5);
  Key(VK_DOWN);
  EXPECT_EQ(memo->SelStart(), 10);  // end of the short line
  Key(VK_DOWN);
  EXPECT_EQ(memo->SelStart(), 17);  // back in column 5
  Key(VK_UP, true);
  EXPECT_EQ(memo->SelText(), u"\r\nabcde");
  Key(VK_HOME);
  EXPECT_EQ(memo->SelStart(), 8);
  Key(VK_END);
  EXPECT_EQ(memo->SelStart(), 10);
  Key(VK_END, false, true);
  EXPECT_EQ(memo->SelStart(), 20);

  String many;
  for (int i = 0; i < 40; ++i) many += u"line\r\n";
  memo->SetText(many);
  memo->SetSelStart(0);
  Key(VK_NEXT);
  const Integer top = memo->TopLine();
  EXPECT_GT(top, 0);
  Key(VK_NEXT);
  EXPECT_GT(memo->TopLine(), top);
  Key(VK_END, false, true);  // the caret on the last line is scrolled into view at the bottom
  EXPECT_EQ(HiWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(5, memo->ClientHeight() - 2))), 40);
  Key(VK_HOME, false, true);
  EXPECT_EQ(memo->TopLine(), 0);
}

TEST_F(MemoTest, WheelScrollsThreeLinesANotchUpToTheLastLine) {
  String many;
  for (int i = 0; i < 40; ++i) many += u"line\r\n";
  memo->SetText(many);
  TTestDriver::Wheel(memo, -WHEEL_DELTA);
  EXPECT_EQ(memo->TopLine(), 3);
  TTestDriver::Wheel(memo, -20 * WHEEL_DELTA);
  EXPECT_EQ(HiWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(5, memo->ClientHeight() - 2))), 40);
  const Integer bottom = memo->TopLine();
  TTestDriver::Wheel(memo, -WHEEL_DELTA);
  EXPECT_EQ(memo->TopLine(), bottom);
  TTestDriver::Wheel(memo, 2 * WHEEL_DELTA);
  EXPECT_EQ(memo->TopLine(), bottom - 6);
}

TEST_F(MemoTest, VerticalScrollBarFollowsTheText) {
  memo->SetScrollBars(ssVertical);
  String many;
  for (int i = 0; i < 30; ++i) many += u"row\r\n";
  memo->SetText(many);
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_VERT, &info));
  EXPECT_EQ(info.nMax, 30);  // 31 lines with the empty last one
  EXPECT_GT(info.nPage, 1u);
  EXPECT_EQ(info.nPos, 0);
  memo->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  memo->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(memo->TopLine(), 2);
  GetScrollInfo(memo->Handle(), SB_VERT, &info);
  EXPECT_EQ(info.nPos, 2);
  memo->Perform(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(memo->TopLine() + static_cast<Integer>(info.nPage), 31);
  memo->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, 5), 0);
  EXPECT_EQ(memo->TopLine(), 5);
}

TEST_F(MemoTest, HorizontalBarScrollsLongLinesInsteadOfWrapping) {
  const Integer fullWidth = memo->ClientWidth();
  memo->SetScrollBars(ssBoth);
  EXPECT_EQ(memo->ClientWidth(), fullWidth - GetSystemMetrics(SM_CXVSCROLL));
  memo->SetText(String(100, u'm'));
  EXPECT_EQ(HiWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(5, 40))), 0);  // still one line
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(memo->Handle(), SB_HORZ, &info));
  EXPECT_GT(info.nMax, memo->ClientWidth() * 2);
  EXPECT_EQ(info.nPos, 0);
  for (int i = 0; i < 10; ++i) memo->Perform(WM_HSCROLL, SB_LINEDOWN, 0);
  EXPECT_GT(LoWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(2, 5))), 0);  // the line's start is out of view
  GetScrollInfo(memo->Handle(), SB_HORZ, &info);
  EXPECT_GT(info.nPos, 0);
  // Typing at the end brings the caret back into view.
  memo->SetSelStart(100);
  TTestDriver::TypeText(u"x");
  EXPECT_EQ(LoWord(memo->Perform(EM_CHARFROMPOS, 0, MakeLParam(memo->ClientWidth() - 2, 5))), 101);
}

// Rows of the painted client area (inside the border) holding ink and holding selection.
struct TRowProbe {
  std::vector<bool> Ink, Selected;
};
TRowProbe ProbeRows(TMemo* memo) {
  TBitmap bitmap;
  bitmap.SetSize(memo->Width(), memo->Height());
  memo->PaintTo(bitmap.Canvas(), 0, 0);
  TRowProbe probe;
  for (Integer y = 2; y < memo->Height() - 2; ++y) {
    bool ink = false, selected = false;
    for (Integer x = 4; x < memo->Width() - 4; ++x) {
      const Integer rgb = ColorToRGB(bitmap.Canvas()->Pixels(x, y));
      ink |= rgb != ColorToRGB(clWindow) && rgb != ColorToRGB(clHighlight);
      selected |= rgb == ColorToRGB(clHighlight);
    }
    probe.Ink.push_back(ink);
    probe.Selected.push_back(selected);
  }
  return probe;
}
// The runs of consecutive rows where flags is set, as first and last row.
std::vector<std::pair<int, int>> Runs(const std::vector<bool>& flags) {
  std::vector<std::pair<int, int>> runs;
  for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
    if (!flags[i]) continue;
    if (runs.empty() || runs.back().second != i - 1)
      runs.emplace_back(i, i);
    else
      runs.back().second = i;
  }
  return runs;
}

TEST_F(MemoTest, PaintsFromTheTopLineWithTheSelectionOnItsRows) {
  String text = u"WWWW\r\n\r\nWWWW";
  for (int i = 0; i < 20; ++i) text += u"\r\n";  // more lines than the memo shows
  memo->SetText(text);
  const auto lines = Runs(ProbeRows(memo).Ink);  // the rows of the first and the third line
  ASSERT_EQ(lines.size(), 2u);
  memo->Perform(WM_VSCROLL, SB_LINEDOWN, 0);  // the first line scrolls out, the third moves up one
  const auto scrolled = Runs(ProbeRows(memo).Ink);
  ASSERT_EQ(scrolled.size(), 1u);
  EXPECT_EQ(scrolled[0].first - lines[0].first, (lines[1].first - lines[0].first) / 2);
  memo->Perform(WM_VSCROLL, SB_TOP, 0);
  memo->Perform(EM_SETSEL, 2, 10);  // from the first line into the third
  const auto selected = Runs(ProbeRows(memo).Selected);
  ASSERT_EQ(selected.size(), 2u);  // the empty second line shows no selection
  EXPECT_LE(selected[0].first, lines[0].first);
  EXPECT_GE(selected[1].second, lines[1].second);
}

TEST_F(MemoTest, TypedTextLooksAsTheSameTextSetWhole) {
  // Each key lays out again only the lines it touched; the result must be what a fresh layout
  // of the whole text shows, at the top and where the caret went.
  String text;
  for (int i = 0; i < 40; ++i) text += u"lorem ipsum dolor ";
  memo->SetText(text);
  TypeAt(memo, {400, 30, 700}, {VK_BACK, VK_RETURN});
  auto* fresh = AddEditor<TMemo>(Bounds(210, 10, 200, 100));
  fresh->SetText(memo->Text());
  next->SetFocus();  // neither shows its caret
  for (Integer top : {memo->TopLine(), 0}) {
    memo->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, top), 0);
    fresh->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, top), 0);
    EXPECT_EQ(DifferingPixels(memo, fresh), 0) << "from line " << top;
  }
}

TEST_F(MemoTest, LinesReadFromAForm) {
  std::unique_ptr<TForm> other(new TForm(nullptr));
  ReadComponentText(other.get(), u"object Form2: TForm\n"
                                 u"  object Memo1: TMemo\n"
                                 u"    Lines.Strings = (\n"
                                 u"      'Header line'\n"
                                 u"      'second')\n"
                                 u"    ScrollBars = ssBoth\n"
                                 u"    WantTabs = True\n"
                                 u"    WordWrap = False\n"
                                 u"  end\n"
                                 u"end\n");
  auto* m = dynamic_cast<TMemo*>(other->FindComponent(u"Memo1"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Lines()->Count(), 2);
  EXPECT_EQ(m->Lines()->Strings(0), u"Header line");
  EXPECT_EQ(m->ScrollBars(), ssBoth);
  EXPECT_TRUE(m->WantTabs());
  EXPECT_FALSE(m->WordWrap());
  const String written = ComponentToText(other.get());
  EXPECT_NE(written.find(u"'second'"), String::npos);
}

}  // namespace
