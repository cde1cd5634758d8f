// The framed list view's own header: the sort arrow's place by display mode and its shape by
// direction, no arrow on a narrow column, the platform's drawing under hsdmNone, the sections
// and the empty area handed to OnDrawHeader in display order, the hot section under a visual
// style, and a custom style's header colours.

#include <gtest/gtest.h>

#include "platform/controls/TestDriver.h"
#include "shell/RzListVw.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/shell/FramedViewFixture.h"

namespace {

// Each test sets header options on a report-style list, and most then take a picture with Snap and
// measure pixels inside one section: clBtnShadow counts as the sort arrow, dark pixels as the
// caption. Ink and TextRight read the last picture, so Snap has to follow a change before they are
// used again.
class RzListHeaderTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    list = new TRzCustomListView(Form);
    list->SetParent(Host);
    list->SetBounds(10, 10, 340, 200);
    // The columns take 120 + 90 + 17 = 227 of the list's 340 pixels. Keeping the last one at its
    // own width leaves it narrow and leaves an empty area after it, and tests below need both.
    list->SetFillLastColumn(false);
    list->SetViewStyle(vsReport);
    AddColumn(u"Name", 120, taLeftJustify);
    AddColumn(u"Size", 90, taRightJustify);
    AddColumn(u"X", 17, taLeftJustify);
    list->Items()->Add()->SetCaption(u"row");
    header = list->Header();
  }
  void TearDown() override {
    // Removed before the base tears down, so that a style installed by one test does not reach the
    // next.
    SetStyleServices(nullptr);
    SimpleControlsTest::TearDown();
  }
  void AddColumn(const char16_t* Caption, Integer Width, TAlignment Alignment) {
    TListColumn* column = list->Columns()->Add();
    column->SetCaption(Caption);
    column->SetWidth(Width);
    column->SetAlignment(Alignment);
  }
  // Section Index in the host's picture, less its 3-pixel border.
  TRect Inside(Integer Index) {
    // Both origins go through screen coordinates, and their difference is the header's place in
    // the host's picture.
    const TPoint at = header->ClientToScreen(TPoint(0, 0)), host = Host->ClientToScreen(TPoint(0, 0));
    TRect r = header->SectionRect(Index);
    OffsetRect(r, at.X - host.X, at.Y - host.Y);
    InflateRect(r, -3, -3);
    return r;
  }
  // The pixels of exactly Color in Area: their bounds, and how many lie on its first and last row.
  struct TInk {
    TRect Bounds;
    // Comparing the two counts gives the direction: a triangle pointing up has fewer pixels in its
    // first row than in its last.
    int TopRow = 0, BottomRow = 0;
  };
  TInk Ink(const TRect& Area, TColor Color) {
    TInk ink;
    TRect& b = ink.Bounds;
    // The bounds start inside out, so the first matching pixel sets all four sides through min and
    // max, and no match leaves them empty.
    b = TRect(Area.Right, Area.Bottom, Area.Left, Area.Top);
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x)
        if (Is(x, y, Color)) {
          b.Left = std::min(b.Left, x);
          b.Top = std::min(b.Top, y);
          // Right and Bottom are exclusive: a single pixel at x = 10 gives Left 10, Right 11 and a
          // width of 1.
          b.Right = std::max(b.Right, x + 1);
          b.Bottom = std::max(b.Bottom, y + 1);
        }
    // With no match the inverted bounds are dropped for a fresh TInk with zero counts.
    if (IsRectEmpty(b)) return TInk{};
    for (Integer x = b.Left; x < b.Right; ++x) {
      ink.TopRow += Is(x, b.Top, Color);
      ink.BottomRow += Is(x, b.Bottom - 1, Color);
    }
    return ink;
  }
  // The right edge of the caption's dark pixels in Area.
  Integer TextRight(const TRect& Area) {
    // Without a dark pixel the answer is Area.Left, which is how a test can tell that the caption
    // is missing.
    Integer right = Area.Left;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) {
        const COLORREF c = ColorToRGB(At(x, y));
        // All three channels must be below 90. TextRight scans the arrow's pixels too, so the
        // arrow's colour has to be lighter than that or it would count as text.
        if (GetRValue(c) < 90 && GetGValue(c) < 90 && GetBValue(c) < 90) right = std::max(right, x + 1);
      }
    return right;
  }

  TRzCustomListView* list = nullptr;
  THeaderControl* header = nullptr;
};

TEST_F(RzListHeaderTest, RightOfTextPutsTheArrowFivePixelsAfterALeftAlignedCaption) {
  // No display mode is set, so this also fixes hsdmRightOfText as the behaviour a new list starts
  // with.
  list->SetHeaderSortColumn(0);
  Snap();
  const TRect area = Inside(0);
  const TInk arrow = Ink(area, clBtnShadow);
  ASSERT_FALSE(IsRectEmpty(arrow.Bounds));
  // TextRight is one past the last dark pixel, so the difference is the number of free columns:
  // text ending at pixel 40 and an arrow starting at 46 give 46 - 41 = 5.
  const Integer gap = arrow.Bounds.Left - TextRight(area);
  EXPECT_GE(gap, 5);
  EXPECT_LE(gap, 7);
  EXPECT_EQ(arrow.Bounds.Width(), 8) << "the right end point is not filled";
  EXPECT_LT(arrow.TopRow, arrow.BottomRow) << "ascending points up";
  EXPECT_TRUE(IsRectEmpty(Ink(Inside(1), clBtnShadow).Bounds)) << "only the sort column";

  list->SetHeaderSortDirection(sdDescending);
  Snap();
  const TInk down = Ink(area, clBtnShadow);
  EXPECT_GT(down.TopRow, down.BottomRow) << "descending points down";
  // The downward arrow starts one pixel further right than the upward one.
  EXPECT_EQ(down.Bounds.Left, arrow.Bounds.Left + 1);
}

TEST_F(RzListHeaderTest, ARightAlignedSortColumnHasItsArrowAtTheRightAndItsCaptionBeforeIt) {
  for (TRzLVHeaderSortDisplayMode mode : {hsdmRightOfText, hsdmRightAlign}) {
    SCOPED_TRACE(mode);
    // For a right-aligned column both modes must give the same place, so the expected position
    // does not depend on the mode.
    list->SetHeaderSortDisplayMode(mode);
    list->SetHeaderSortColumn(1);
    Snap();
    // Inside cut 3 pixels off, which is why the expected position adds 3 back. A section ending at
    // 210 has its arrow start at 210 - 2 - 4 - 5 - 9 = 190.
    const TRect area = Inside(1);
    const TInk arrow = Ink(area, clBtnShadow);
    // The arrow's 9 pixels end 5 before the text area, which ends 4 inside the 2-pixel border.
    EXPECT_EQ(arrow.Bounds.Left, area.Right + 3 - 2 - 4 - 5 - 9);
    EXPECT_LE(TextRight(area), arrow.Bounds.Left - 5);
  }
}

TEST_F(RzListHeaderTest, LeftAlignPutsTheArrowFirstAndANarrowColumnShowsNone) {
  list->SetHeaderSortDisplayMode(hsdmLeftAlign);
  list->SetHeaderSortColumn(0);
  Snap();
  const TRect area = Inside(0);
  const TInk arrow = Ink(area, clBtnShadow);
  // Subtracting 3 returns to the section's edge, then come the 2-pixel border and 4 pixels of
  // margin: a section starting at 0 has its arrow at 6.
  EXPECT_EQ(arrow.Bounds.Left, area.Left - 3 + 2 + 4);
  EXPECT_GT(TextRight(area), arrow.Bounds.Right + 5) << "the caption follows the arrow";
  // 17 pixels are not more than twice the arrow's 9.
  for (TRzLVHeaderSortDisplayMode mode : {hsdmLeftAlign, hsdmRightOfText, hsdmRightAlign}) {
    list->SetHeaderSortDisplayMode(mode);
    list->SetHeaderSortColumn(2);
    Snap();
    EXPECT_TRUE(IsRectEmpty(Ink(Inside(2), clBtnShadow).Bounds)) << mode;
  }
}

TEST_F(RzListHeaderTest, WithoutADisplayModeThePlatformDrawsTheHeaderWithoutArrow) {
  list->SetHeaderSortColumn(0);
  // The sort column stays set, so a missing arrow is due to the mode alone.
  list->SetHeaderSortDisplayMode(hsdmNone);
  Snap();
  EXPECT_TRUE(IsRectEmpty(Ink(Inside(0), clBtnShadow).Bounds));
  EXPECT_GT(TextRight(Inside(0)), Inside(0).Left) << "the caption is still there";
  // The section's style decides who draws: hsText leaves it to the platform, hsOwnerDraw hands it
  // to the list. Changing the mode must switch the style at once, without a repaint in between.
  EXPECT_EQ(header->Sections()->Items(0)->Style(), hsText);
  list->SetHeaderSortDisplayMode(hsdmRightOfText);
  EXPECT_EQ(header->Sections()->Items(0)->Style(), hsOwnerDraw);
}

TEST_F(RzListHeaderTest, OnDrawHeaderGetsTheSectionsInDisplayOrderAndTheAreaAfterThem) {
  struct TCall {
    Integer Index;
    TRect Rect;
    bool operator==(const TCall&) const = default;
  };
  std::vector<TCall> calls;
  list->SetHeaderDefaultDrawing(false);
  list->OnDrawHeader = [&](TObject* Sender, TCanvas* Canvas, Integer Index, TRect Rect) {
    EXPECT_EQ(Sender, list);
    EXPECT_NE(Canvas, nullptr);
    calls.push_back({Index, Rect});
  };
  // The array lists section indexes from left to right: "X" comes first, then "Name", then "Size".
  ASSERT_TRUE(header->SetOrderArray({2, 0, 1}));
  Snap();
  // The handler is given the section without its 2-pixel border, so a 120-pixel section arrives
  // 116 wide.
  auto inner = [](TRect R) {
    InflateRect(R, -2, -2);
    return R;
  };
  // Section 1 now stands last, so its right edge is where the empty area begins.
  const Integer last = header->SectionRect(1).Right;
  // The area after the sections is reported with index -1. Its rectangle is widened by 2 before
  // the inset, so the two cancel on the right and it ends exactly at the header's width.
  const std::vector<TCall> want = {{2, inner(header->SectionRect(2))},
                                   {0, inner(header->SectionRect(0))},
                                   {1, inner(header->SectionRect(1))},
                                   {-1, inner(TRect(last, 0, header->Width() + 2, header->Height()))}};
  // Stops here on a wrong count, since the loop would otherwise index past the recorded calls.
  ASSERT_EQ(calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(calls[i].Index, want[i].Index) << i;
    EXPECT_EQ(calls[i].Rect, want[i].Rect) << i;
  }
}

TEST_F(RzListHeaderTest, UnderAVisualStyleTheSectionUnderTheMouseIsDrawnHot) {
  auto* styles = new TRecordingStyleServices;
  // Ownership passes to the style services; the raw pointer is kept only to read the records.
  SetStyleServices(std::unique_ptr<TCustomStyleServices>(styles));
  const TRect second = header->SectionRect(1);
  TTestDriver::MouseMove(header, second.Left + 10, second.Height() / 2);
  // Drops what was recorded before, so that stateOf sees only the drawing done for the next
  // picture.
  styles->Records.clear();
  Snap();
  // Finds a section's drawing by its rectangle. A section that was not drawn gives default
  // details, and the comparison with the expected state then reports it.
  auto stateOf = [&](Integer Index) {
    for (const auto& r : styles->Records)
      if (r.Call == TRecordingStyleServices::rcDrawElement && r.Rect == header->SectionRect(Index)) return r.Details;
    return TThemedElementDetails{};
  };
  EXPECT_EQ(stateOf(1), StyleServices()->GetElementDetails(thHeaderItemHot));
  EXPECT_EQ(stateOf(0), StyleServices()->GetElementDetails(thHeaderItemNormal));
  // Moving over the list itself takes the hot look away.
  TTestDriver::MouseMove(list, 20, 100);
  styles->Records.clear();
  Snap();
  EXPECT_EQ(stateOf(1), StyleServices()->GetElementDetails(thHeaderItemNormal));
}

TEST_F(RzListHeaderTest, ACustomStyleColoursTheCaptionAndTheArrow) {
  SetStyleServices(std::make_unique<TCustomStyle>());
  list->SetHeaderSortColumn(0);
  // Asks for the header to be drawn again, so the picture shows it under the new style.
  header->Invalidate();
  Snap();
  EXPECT_GT(CountNear(Inside(0), clMaroon), 5) << "caption in the style's header font colour";
  EXPECT_EQ(Ink(Inside(0), clMaroon).Bounds.Width() > 0, true);
  EXPECT_TRUE(IsRectEmpty(Ink(Inside(0), clBtnShadow).Bounds)) << "the arrow takes the style's colour too";
}

}  // namespace
