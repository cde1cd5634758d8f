// The track bar: the range rules and OnChange on every position change, keys, paging by a
// channel click, dragging the thumb, and the selection range drawn in the channel.

#include "platform/controls/TestDriver.h"
#include "platform/controls/TrackBar.h"
#include "platform/system/NumberText.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// Puts one track bar into the base fixture's Host and logs its changes in Events. The bar sits at
// 10, 10 there, which is why pixel checks on a snapshot add 10 to bar coordinates.
class TrackBarTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Bar = new TTrackBar(Form);
    Bar->SetParent(Host);
    Bar->SetBounds(10, 10, 200, 45);
    // Set last, so that placing the bar leaves nothing in Events.
    Bar->OnChange = [this](TObject*) { Events.push_back(u"change " + IntToStr(Bar->Position())); };
  }
  TTrackBar* Bar = nullptr;
};

TEST_F(TrackBarTest, OnChangeFiresWhenThePositionMovesWhoeverMovesIt) {
  struct Step {
    const char* what;
    std::function<void()> change;
    Integer position;
    std::vector<String> events;
  };
  // One bar goes through the rows in order: 4, 4 again, 99 cut to the maximum of 10, then 6 and 8
  // as the limits close in.
  const Step steps[] = {
      {"position", [&] { Bar->SetPosition(4); }, 4, {u"change 4"}},
      {"same position", [&] { Bar->SetPosition(4); }, 4, {}},
      {"beyond max clamps", [&] { Bar->SetPosition(99); }, 10, {u"change 10"}},
      {"lower max pulls it in", [&] { Bar->SetMax(6); }, 6, {u"change 6"}},
      {"min above the position", [&] { Bar->SetMin(8); }, 8, {u"change 8"}},
  };
  for (const Step& s : steps) {
    Events.clear();
    s.change();
    EXPECT_EQ(Bar->Position(), s.position) << s.what;
    EXPECT_EQ(Events, s.events) << s.what;
  }
  EXPECT_EQ(Bar->Max(), 8) << "a minimum above the maximum takes the maximum along";
}

TEST_F(TrackBarTest, KeysStepByLineAndPageWithinTheRange) {
  Bar->SetMax(20);
  Bar->SetLineSize(3);
  Bar->SetPageSize(5);
  Bar->SetPosition(10);
  Bar->SetFocus();
  struct Case {
    Word key;
    Integer position;
  };
  // Each key starts from the position the last one left: 10 plus a line of 3 is 13, then 16, and a
  // page of 5 takes 10 to 15 and 20. Further steps stop at the ends, 20 and 0.
  const Case cases[] = {{VK_RIGHT, 13}, {VK_DOWN, 16}, {VK_LEFT, 13}, {VK_UP, 10}, {VK_NEXT, 15},
                        {VK_NEXT, 20},  {VK_NEXT, 20}, {VK_PRIOR, 15}, {VK_HOME, 0}, {VK_LEFT, 0}, {VK_END, 20}};
  for (const Case& c : cases) {
    TTestDriver::Key(c.key);
    EXPECT_EQ(Bar->Position(), c.position) << "key " << c.key;
  }
}

TEST_F(TrackBarTest, ValuesAndPixelsMapBothWays) {
  Bar->SetMax(100);
  // An exact round trip needs a pixel of its own for each of the 101 values, which the 200 pixel
  // bar has room for.
  for (Integer v : {0, 1, 37, 50, 99, 100}) EXPECT_EQ(Bar->PixelToValue(Bar->ValueToPixel(v)), v) << v;
  EXPECT_EQ(Bar->PixelToValue(-500), 0);
  EXPECT_EQ(Bar->PixelToValue(5000), 100);
  Bar->SetMin(100);  // an empty range keeps the thumb at the start
  EXPECT_EQ(Bar->PixelToValue(150), 100);
}

TEST_F(TrackBarTest, DraggingTheThumbFollowsThePointer) {
  TRect thumb = Bar->ThumbRect();
  Integer y = (thumb.Top + thumb.Bottom) / 2;
  Integer grabbed = thumb.Left + 2;  // off-centre: the thumb keeps where it was held
  // The target is the grab point shifted by the distance between values 0 and 7, so the 2 pixel
  // offset inside the thumb cancels out.
  TTestDriver::Drag(Bar, Point(grabbed, y), Point(grabbed + Bar->ValueToPixel(7) - Bar->ValueToPixel(0), y));
  EXPECT_EQ(Bar->Position(), 7);
  ASSERT_FALSE(Events.empty());
  // Just the last event is checked, because the drag may report positions on the way.
  EXPECT_EQ(Events.back(), u"change 7");
  // Dragging past the end stops there.
  thumb = Bar->ThumbRect();
  TTestDriver::Drag(Bar, Point(thumb.Left + 5, y), Point(Bar->Width() + 100, y));
  EXPECT_EQ(Bar->Position(), 10);
}

TEST_F(TrackBarTest, ClickBesideTheThumbPagesTowardsIt) {
  Bar->SetPosition(5);
  TRect thumb = Bar->ThumbRect();
  Integer y = (thumb.Top + thumb.Bottom) / 2;
  // The click moves the position by one page of 2, from 5 to 7, and not to the value under the
  // pointer.
  TTestDriver::Click(Bar, thumb.Right + 20, y);
  EXPECT_EQ(Bar->Position(), 7);
  // The thumb moved with the first click, so its rectangle is read again.
  TTestDriver::Click(Bar, Bar->ThumbRect().Left - 40, y);
  EXPECT_EQ(Bar->Position(), 5);
}

TEST_F(TrackBarTest, SelectionRangeIsHighlightedInTheChannel) {
  Bar->SetSelStart(2);
  Bar->SetSelEnd(6);
  // At 9 the thumb stays clear of the probed values 1, 4 and 7.
  Bar->SetPosition(9);
  Snap();
  TRect ch = Bar->ChannelRect();
  Integer y = 10 + (ch.Top + ch.Bottom) / 2;
  auto inSelection = [&](Integer v) { return Is(10 + Bar->ValueToPixel(v), y, clHighlight); };
  EXPECT_TRUE(inSelection(4));
  EXPECT_FALSE(inSelection(1));
  EXPECT_FALSE(inSelection(7));
  // Reversed ends select the same range.
  Bar->SetSelStart(6);
  Bar->SetSelEnd(2);
  Snap();
  EXPECT_TRUE(inSelection(4));
}

}  // namespace
