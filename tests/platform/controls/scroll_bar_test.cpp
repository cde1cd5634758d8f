// The scroll bar control: its range rules and OnChange, user scrolling by keys and mouse with
// OnScroll (codes, positions, the handler's say), auto-repeat, thumb dragging and its picture.

#include <optional>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "platform/system/NumberText.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// Builds a vertical bar on the host and logs both of its events as text in Events, so a test can
// compare exact sequences. The log also records the order in which OnScroll, OnChange and the
// closing end event arrive.
class ScrollBarTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Bar = new TScrollBar(Form);
    Bar->SetParent(Host);
    Bar->SetKind(sbVertical);
    Bar->SetBounds(10, 10, 17, 100);  // arrows 0..17 and 83..100, track 66 pixels
    Bar->OnChange = [this](TObject*) { Events.push_back(u"change " + IntToStr(Bar->Position())); };
    // The name is picked by indexing the array with the code, so the array has to stay in the
    // order of the TScrollCode values. The proposed position is logged before Override replaces
    // it, which lets a test see both what the bar offered and what the handler chose.
    Bar->OnScroll = [this](TObject*, TScrollCode code, Integer& pos) {
      static const char16_t* names[] = {u"lineup", u"linedown", u"pageup", u"pagedown", u"position",
                                        u"track",  u"top",      u"bottom", u"end"};
      Events.push_back(String(names[code]) + u" " + IntToStr(pos));
      if (Override) pos = *Override;
    };
  }
  TScrollBar* Bar = nullptr;
  // While empty, the handler leaves the proposed position alone; once set, it is forced on each
  // scroll event.
  std::optional<Integer> Override;
};

TEST_F(ScrollBarTest, ProgrammaticChangesFireOnChangeOnlyWhenThePositionMoves) {
  struct Step {
    const char* what;
    std::function<void()> change;
    Integer position;
    std::vector<String> events;
  };
  // The rows build on each other. Position 500 is cut to 100, lowering the maximum to 50 pulls it
  // down to 50, and a minimum of 10 still contains 50, so nothing fires. Reordering the rows would
  // change the expected values.
  const Step steps[] = {
      {"position", [&] { Bar->SetPosition(30); }, 30, {u"change 30"}},
      {"same position", [&] { Bar->SetPosition(30); }, 30, {}},
      {"beyond max clamps", [&] { Bar->SetPosition(500); }, 100, {u"change 100"}},
      {"max below the position pulls it in", [&] { Bar->SetMax(50); }, 50, {u"change 50"}},
      {"min alone", [&] { Bar->SetMin(10); }, 50, {}},
      {"params", [&] { Bar->SetParams(5, 0, 20); }, 5, {u"change 5"}},
  };
  for (const Step& s : steps) {
    Events.clear();
    s.change();
    EXPECT_EQ(Bar->Position(), s.position) << s.what;
    EXPECT_EQ(Events, s.events) << s.what;
  }
  // SetParams replaced both limits at once, so the minimum of 10 and maximum of 50 from the
  // earlier rows are gone.
  EXPECT_EQ(Bar->Min(), 0);
  EXPECT_EQ(Bar->Max(), 20);
}

TEST_F(ScrollBarTest, RangeErrorsAndPageLimits) {
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { Bar->SetParams(0, 10, 5); }), u"Scrollbar property out of range");
  Bar->SetPageSize(30);
  // A maximum of 20 cannot hold the page of 30 set just before, so the call throws instead of
  // shrinking the page.
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { Bar->SetMax(20); }), u"Scrollbar property out of range");
  EXPECT_EQ(Bar->Max(), 100) << "a refused change leaves the range";
  Bar->SetPageSize(500);
  EXPECT_EQ(Bar->PageSize(), 30) << "a page larger than the range is ignored";
  // The range 0..100 holds 101 positions, so 101 is the largest page accepted here, while 500 was
  // ignored without an exception.
  Bar->SetPageSize(101);
  EXPECT_EQ(Bar->PageSize(), 101) << "a page of the whole range disables the thumb";
}

TEST_F(ScrollBarTest, KeysScrollWithOnScrollAndEndOnRelease) {
  Bar->SetParams(50, 0, 100);
  Bar->SetSmallChange(2);
  Bar->SetLargeChange(10);
  Bar->SetPageSize(20);
  Bar->SetFocus();
  struct Case {
    Word key;
    Integer position;
    String scroll;
  };
  // Each key starts where the previous one stopped, beginning at 50. End goes to 81 because the
  // last full page of 20 starts at 100 - 20 + 1. The second page down and the final up key stay at
  // the limit but still raise their scroll event.
  const Case cases[] = {
      {VK_DOWN, 52, u"linedown 52"}, {VK_UP, 50, u"lineup 50"},   {VK_NEXT, 60, u"pagedown 60"},
      {VK_PRIOR, 50, u"pageup 50"},  {VK_END, 81, u"bottom 81"},  {VK_NEXT, 81, u"pagedown 81"},
      {VK_HOME, 0, u"top 0"},        {VK_UP, 0, u"lineup 0"},
  };
  for (const Case& c : cases) {
    Events.clear();
    Key(Bar, c.key);
    EXPECT_EQ(Bar->Position(), c.position) << c.scroll.size();
    // A key that moves nothing yields only the scroll and end events; a moving one has a change
    // between them. Hence the test looks at the two ends of the log and not at its exact length.
    ASSERT_GE(Events.size(), 2u);
    EXPECT_EQ(Events.front(), c.scroll) << "the last full page is as far as the user scrolls";
    EXPECT_EQ(Events.back(), u"end " + IntToStr(c.position));
  }
  // Left and right belong to horizontal bars.
  Events.clear();
  Key(Bar, VK_RIGHT);
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Bar->Perform(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
}

TEST_F(ScrollBarTest, OnScrollDecidesThePosition) {
  Bar->SetParams(50, 0, 100);
  Override = 7;
  Events.clear();
  Key(Bar, VK_DOWN);
  EXPECT_EQ(Bar->Position(), 7);
  // The bar proposed 50 + 1 = 51, and the log holds that value because it is written before the
  // override; only the 7 reaches the position and OnChange.
  EXPECT_EQ(Events.front(), u"linedown 51");
  EXPECT_EQ(Events[1], u"change 7");
}

TEST_F(ScrollBarTest, ArrowsRepeatWhileHeld) {
  Bar->SetParams(0, 0, 100);
  Events.clear();
  // The point y = 90 lies in the lower arrow, 83..100. The press itself scrolls once, from 0 to 1,
  // before any timer tick.
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(8, 90));
  EXPECT_EQ(Bar->Position(), 1);
  // The timer message is sent directly, so each call stands for one repeat and no real time has to
  // pass.
  Bar->Perform(WM_TIMER, 1);
  Bar->Perform(WM_TIMER, 1);
  EXPECT_EQ(Bar->Position(), 3);
  // Off the arrow the repeat pauses.
  Bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(60, 90));
  // At x = 60 the mouse is outside the 17 pixel wide bar, so this tick must neither move the
  // position nor add an event.
  Bar->Perform(WM_TIMER, 1);
  EXPECT_EQ(Bar->Position(), 3);
  Bar->Perform(WM_LBUTTONUP, 0, MakeLParam(60, 90));
  EXPECT_EQ(Events, (std::vector<String>{u"linedown 1", u"change 1", u"linedown 2", u"change 2", u"linedown 3",
                                         u"change 3", u"end 3"}));
  Bar->Perform(WM_TIMER, 1);
  EXPECT_EQ(Bar->Position(), 3) << "released: no more repeats";
}

TEST_F(ScrollBarTest, HeldArrowRepeatsAfterTheDelayThenFaster) {
  Bar->SetParams(0, 0, 100);
  TTestClock clock;
  ProcessMessages();
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(8, 90));
  struct Step {
    Int64 advance;
    Integer position;
  };
  // The steps are advances, not absolute times. One millisecond short of the delay leaves the
  // position at 1 and the next one brings 2; after that the shorter interval is probed in the same
  // way, and a whole interval gives 4.
  const Step steps[] = {
      {ScrollBarRepeatDelay - 1, 1}, {1, 2}, {ScrollBarRepeatInterval - 1, 2}, {1, 3}, {ScrollBarRepeatInterval, 4},
  };
  for (const Step& s : steps) {
    clock.Advance(s.advance);
    ProcessMessages();
    EXPECT_EQ(Bar->Position(), s.position) << "after " << s.advance << " ms more";
  }
  Bar->Perform(WM_LBUTTONUP, 0, MakeLParam(8, 90));
  clock.Advance(1000);
  ProcessMessages();
  EXPECT_EQ(Bar->Position(), 4) << "released: the timer is gone";
}

TEST_F(ScrollBarTest, ThumbDragTracksAndEndsWithThePosition) {
  Bar->SetParams(0, 0, 100);
  Bar->SetPageSize(10);  // thumb 8 px at the top of the track: 17..25
  Events.clear();
  // The press lands 3 pixels below the thumb's top at 17. That distance is kept while dragging,
  // and pressing alone raises no event.
  Bar->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(8, 20));
  EXPECT_TRUE(Events.empty());
  Bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(8, 49));  // thumb top at 46: halfway
  Integer half = Bar->Position();
  // The thumb can travel 66 - 8 = 58 pixels, and 46 - 17 = 29 is half of that. The positions run
  // to 100 - 10 + 1 = 91, so half is 45.5 and either rounding is accepted.
  EXPECT_NEAR(half, 45, 1);
  Bar->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(8, 400));
  EXPECT_EQ(Bar->Position(), 91);
  Bar->Perform(WM_LBUTTONUP, 0, MakeLParam(8, 400));
  // The release reports position and then end, with no further change event because the last move
  // had already set 91.
  EXPECT_EQ(Events, (std::vector<String>{u"track " + IntToStr(half), u"change " + IntToStr(half), u"track 91",
                                         u"change 91", u"position 91", u"end 91"}));
}

TEST_F(ScrollBarTest, PageAreaClicksAndDisabledBars) {
  Bar->SetParams(0, 0, 100);
  Bar->SetLargeChange(25);
  Events.clear();
  // With the thumb at the top, y = 70 falls between it and the lower arrow at 83, so the click
  // pages down by the large change of 25.
  SimpleControlsTest::ClickAt(Bar, 8, 70);
  EXPECT_EQ(Bar->Position(), 25);
  Bar->SetEnabled(false);
  Events.clear();
  SimpleControlsTest::ClickAt(Bar, 8, 70);
  EXPECT_TRUE(Events.empty());
  EXPECT_EQ(Bar->Position(), 25);
}

TEST_F(ScrollBarTest, KindSwapsTheShapeAndThePicture) {
  Bar->SetParams(0, 0, 100);
  Bar->SetKind(sbHorizontal);
  // Changing the kind exchanges width and height, 17 by 100 becoming 100 by 17, while the top left
  // corner stays.
  EXPECT_EQ(Bar->BoundsRect(), Bounds(10, 10, 100, 17));
  Snap();
  // Arrows at the ends, the thumb at the left of the track, checker page area right of it.
  EXPECT_GT(Count(Bounds(10, 10, 17, 17), clBtnText), 3);
  // The right arrow starts at 10 + 100 - 17 = 93.
  EXPECT_GT(Count(Bounds(93, 10, 17, 17), clBtnText), 3);
  EXPECT_TRUE(Is(35, 18, clBtnFace)) << "thumb face";
  // Neighbouring pixels differ in the dithered page area, while a thumb face is one plain colour;
  // the checks after the move rely on the same contrast.
  EXPECT_NE(At(70, 18), At(71, 18)) << "checker";
  Bar->SetPosition(100);
  Snap();
  EXPECT_NE(At(35, 18), At(36, 18)) << "the thumb left; checker now";
  EXPECT_TRUE(Is(85, 18, clBtnFace));
}

}  // namespace

namespace {

TEST_F(ScrollBarTest, SizeGripResizesItsForm) {
  Bar->SetStyle(Bar->Style() | SBS_SIZEGRIP);
  Bar->SetBounds(100, 100, 13, 13);
  Snap();
  EXPECT_TRUE(Is(112, 112, clBtnFace)) << "the corner pixel";
  EXPECT_TRUE(Is(111, 112, clBtnShadow)) << "the first ridge";
  EXPECT_EQ(Bar->Perform(WM_GETDLGCODE), 0);

  // Through the window system, in the form's coordinates (the grip's own move with the form).
  Events.clear();
  TTestDriver::MouseDown(Form, 105, 105);
  TTestDriver::MouseMove(Form, 125, 115, {ssLeft});
  // The mouse went 20 right and 10 down from the press, so the form grew from 400 by 300. The next
  // move ends 10 left of and 5 above the press, which gives 390 by 295.
  EXPECT_EQ(Form->Width(), 420);
  EXPECT_EQ(Form->Height(), 310);
  TTestDriver::MouseMove(Form, 95, 100, {ssLeft});
  EXPECT_EQ(Form->Width(), 390);
  EXPECT_EQ(Form->Height(), 295);
  TTestDriver::MouseUp(Form, 95, 100);
  TTestDriver::MouseMove(Form, 150, 150);
  EXPECT_EQ(Form->Width(), 390) << "released: the form stays";
  EXPECT_TRUE(Events.empty()) << "a grip does not scroll";
}

}  // namespace
