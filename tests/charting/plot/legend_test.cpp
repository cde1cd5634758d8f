// The legend: its layout against the fixed-pitch font (every character 6 pixels wide, 12 high),
// wrapping, scrolling, the texts of its columns, its line samples and what the mouse reaches.

#include <gtest/gtest.h>

#include "charting/plot/iPlotLegend.h"
#include "platform/system/Clock.h"
#include "platform/system/NumberText.h"
#include "tests/charting/plot/AxisFixture.h"

namespace {

class LegendTest : public AxisTest {
protected:
  void SetUp() override {
    AxisTest::SetUp();
    for (TFont* font : {L()->Font(), L()->SelectedItemFont(), L()->ColumnTitlesFont()}) UseFixedPitch(font);
  }
  TiPlotLegend* L() const { return Plot->GetLegend(0); }
  // Channels "ch0" ... in the legend (the plot's own channel is the first).
  void Channels(Integer Count) {
    while (Plot->ChannelCount() < Count) Plot->AddChannel();
    for (Integer i = 0; i < Count; ++i) Plot->GetChannel(i)->SetTitleText(u"ch" + IntToStr(i));
  }
  void Layout(const TRect& Rect) {
    L()->SetDrawRect(Rect);
    L()->CalcLayout(Canvas());
  }
  std::vector<Integer> ShownTops() const {
    std::vector<Integer> tops;
    for (Integer i = L()->ViewStartIndex(); i <= L()->ViewStopIndex(); ++i) tops.push_back(L()->Items()[i].ATop);
    return tops;
  }
};

// With the settings after creation: margins of one "0" (6 across, 12 down), column spacing 3,
// row spacing 3, a 16-pixel line column and 18-pixel names; an entry is 37 wide and rows are 15
// apart.
TEST_F(LegendTest, EightChannelsInAVerticalLegendWrapIntoTheRowsThatFitAndScroll) {
  Channels(8);
  Layout(TRect(100, 50, 200, 50 + 24 + 60));  // room for (60 + 3) / 15 = 4 rows
  EXPECT_EQ(L()->ItemWidth(), 37);
  ASSERT_EQ(L()->Items().size(), 8u);
  EXPECT_EQ(L()->ViewStartIndex(), 0);
  EXPECT_EQ(L()->ViewStopIndex(), 3);
  EXPECT_EQ(ShownTops(), (std::vector<Integer>{62, 77, 92, 107}));
  EXPECT_EQ(L()->Items()[0].ALeft, 106);
  EXPECT_TRUE(L()->UpButton()->Visible());
  EXPECT_FALSE(L()->UpButton()->Enabled());
  EXPECT_TRUE(L()->DownButton()->Enabled());
  EXPECT_TRUE(L()->DownButton()->DrawRect() == TRect(177, 105, 194, 122));
  // One width of entries plus the margins and the buttons' room.
  EXPECT_EQ(L()->RequiredWidthPixels(), 37 + 12 + 25);
  EXPECT_EQ(L()->RequiredHeightPixels(), 12 + 4 * 15 - 3 + 12);

  L()->DownButton()->OnClick(L()->DownButton());
  Layout(L()->DrawRect());
  EXPECT_EQ(L()->ViewStartIndex(), 1);
  EXPECT_EQ(L()->ViewStopIndex(), 4);
  EXPECT_TRUE(L()->UpButton()->Enabled());

  // When everything fits again the buttons go and the view starts over.
  Layout(TRect(100, 50, 200, 50 + 24 + 200));
  EXPECT_FALSE(L()->DownButton()->Visible());
  EXPECT_EQ(L()->ViewStartIndex(), 0);
  EXPECT_EQ(L()->ViewStopIndex(), 7);
}

TEST_F(LegendTest, RowCountsFollowTheRoomTheSettingsAndTheThreeRowMinimum) {
  Channels(8);
  const struct {
    const char* what;
    Integer height;  // of the items area
    bool colAuto;
    Integer colMax;
    Integer rows, stop;
  } cases[] = {
      {"two rows fit: three are used", 30, false, 100, 3, 2},
      {"one row fits", 5, false, 100, 3, 2},
      {"automatic columns take what the rows leave", 60, true, 100, 4, 7},
      {"at most WrapColAutoCountMax columns", 60, true, 1, 4, 3},
      {"a maximum of 0 columns still shows one", 60, true, 0, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    L()->SetWrapColAutoCountEnabled(c.colAuto);
    L()->SetWrapColAutoCountMax(c.colMax);
    L()->SetViewStartIndex(0);
    Layout(TRect(0, 0, 400, 24 + c.height));
    EXPECT_EQ(L()->ViewStopIndex(), c.stop);
    Integer rows = 0;
    for (Integer i = 0; i <= L()->ViewStopIndex(); ++i) rows = std::max(rows, L()->Items()[i].ARow);
    EXPECT_EQ(rows, c.rows);
  }
}

TEST_F(LegendTest, AHorizontalLegendSpreadsItsColumnsOverTheWidthLessTheButtonsRoom) {
  Channels(8);
  L()->SetHorizontal(true);
  L()->SetWrapColAutoCountEnabled(true);
  L()->SetWrapRowAutoCountEnabled(false);
  L()->SetWrapRowDesiredCount(2);
  // 400 wide: 388 inside; room for (388 - 25 + 24) / (37 + 24) = 6 columns; 2 rows of 4.
  Layout(TRect(0, 0, 400, 100));
  EXPECT_EQ(L()->ColumnLefts().size(), 4u);
  const Integer gap = (388 - 25 - 4 * 37) / 3;
  EXPECT_EQ(L()->ColumnLefts(), (std::vector<Integer>{6, 6 + 37 + gap, 6 + 2 * (37 + gap), 6 + 3 * (37 + gap)}));
  EXPECT_EQ(L()->Items()[7].ALeft, 6 + 3 * (37 + gap));
  EXPECT_EQ(L()->Items()[7].ARow, 2);
  // A horizontal legend asks for its height.
  EXPECT_EQ(L()->GetRequiredWidth(Canvas()), L()->RequiredHeightPixels());

  // With one column the minimum spacing stays.
  for (Integer i = 1; i < 8; ++i) Plot->GetChannel(i)->SetVisibleInLegend(false);
  Layout(TRect(0, 0, 400, 100));
  EXPECT_EQ(L()->ColumnLefts(), std::vector<Integer>{6});
}

TEST_F(LegendTest, EmptyTextsAndZeroSpacingsLeaveNothingToDivideByZero) {
  Channels(3);
  L()->SetShowColumnLine(false);
  for (Integer i = 0; i < 3; ++i) Plot->GetChannel(i)->SetTitleText(u" ");
  for (Integer i = 0; i < 3; ++i) Plot->GetChannel(i)->SetName(u"");
  L()->SetColumnSpacing(0);
  L()->SetRowSpacing(0);
  L()->SetWrapColSpacingMin(0);
  L()->SetMarginTop(0);
  L()->SetMarginBottom(0);
  L()->SetWrapColAutoCountEnabled(true);
  L()->SetWrapColAutoCountMax(0);
  // Nameless entries of no width in no room: one column (the column maximum 0 counts as one) of
  // the three-row minimum, rows one character high and touching, everything shown.
  for (bool horizontal : {false, true}) {
    L()->SetHorizontal(horizontal);
    Layout(TRect(0, 0, 0, 0));
    EXPECT_EQ(L()->ItemWidth(), 0) << horizontal;
    EXPECT_EQ(L()->ViewStopIndex(), 2) << horizontal;
    EXPECT_EQ(ShownTops(), (std::vector<Integer>{0, 12, 24})) << horizontal;
    for (const TiPlotLegendItem& item : L()->Items()) EXPECT_EQ(item.ALeft, 6) << horizontal;
    EXPECT_FALSE(L()->DownButton()->Visible()) << horizontal;
    EXPECT_EQ(L()->RequiredWidthPixels(), 12) << horizontal;
    EXPECT_EQ(L()->RequiredHeightPixels(), 36) << horizontal;
  }
}

TEST_F(LegendTest, ABlankTitleListsTheChannelByNameAndColumnTitlesTakeTheirBand) {
  Channels(2);
  Plot->GetChannel(1)->SetTitleText(u"   ");
  Plot->GetChannel(1)->SetName(u"abcdefghij");
  L()->SetColumnTitlesVisible(true);
  Layout(TRect(0, 0, 400, 200));
  ASSERT_EQ(L()->Items().size(), 2u);
  // Below the top margin, a title band one "0" high and a quarter of it.
  EXPECT_EQ(L()->Items()[0].ATop, 12 + 12 + 3);
  // The name column is as wide as the widest name: ten characters.
  TBitmap picture(400, 200);
  L()->Draw(picture.Canvas(), clBlack);
  EXPECT_EQ(Plot->GetChannel(0)->LegendRect().Width(), 61);
  EXPECT_EQ(Plot->GetChannel(1)->LegendRect().Left, 6 + 16 + 3);
}

TEST_F(LegendTest, ValueColumnsAreAsWideAsTheirTextsAndACursorOnAllChannelsAddsXAndY) {
  Channels(1);
  L()->SetShowColumnLine(false);
  Layout(TRect(0, 0, 400, 200));
  EXPECT_EQ(L()->ItemWidth(), 18);  // the name alone
  // A data cursor on every channel shows the X and Y columns, each at least the axis's cursor
  // width (five "0").
  L()->SetCursorShowsAllChannels(true);
  Layout(TRect(0, 0, 400, 200));
  EXPECT_EQ(L()->ItemWidth(), 18 + 3 + 30 + 3 + 30);
  L()->SetCursorShowsAllChannels(false);
  // A channel with no points reads "Empty"; one without its Y axis "N/A".
  L()->SetShowColumnYMax(true);
  Layout(TRect(0, 0, 400, 200));
  EXPECT_EQ(L()->ItemWidth(), 18 + 3 + 5 * 6);
  Plot->GetChannel(0)->SetYAxisName(u"no such axis");
  Layout(TRect(0, 0, 400, 200));
  EXPECT_EQ(L()->ItemWidth(), 18 + 3 + 3 * 6);
}

TEST_F(LegendTest, LineSamplesDrawTheirStylesPatternRowsAroundTheEntrysMiddle) {
  Channels(1);
  L()->SetMarginLeft(0);
  L()->SetMarginTop(0);
  L()->SetBackGroundTransparent(false);
  L()->SetBackGroundColor(clBlack);
  TiPlotChannel* channel = Plot->GetChannel(0);
  channel->SetColor(clRed);
  const struct {
    TiPlotLineStyle style;
    const char* row;  // the 13 pixels of one row, x = red
  } cases[] = {
      {iplsSolid, "xxxxxxxxxxxxx"},  {iplsDash, "xxxxx...xxxxx"},     {iplsDot, "xx..xx..xx..."},
      {iplsDashDot, "xxxxx..xx...."}, {iplsDashDotDot, "xxxxx..xx..xx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    channel->SetTraceLineStyle(c.style);
    TBitmap picture(200, 100);
    Layout(TRect(0, 0, 200, 100));
    L()->Draw(picture.Canvas(), clBlack);
    // Height 3: rows 6 - 1 to 6 + 2 around the middle of a 12-pixel entry.
    for (Integer y = 3; y <= 10; ++y) {
      std::string row;
      for (Integer x = 0; x < 13; ++x) row += picture.Canvas()->Pixels(x, y) == Rgb(clRed) ? 'x' : '.';
      EXPECT_EQ(row, (y >= 5 && y <= 8) ? c.row : ".............") << "row " << y;
    }
  }
}

TEST_F(LegendTest, ASelectedChannelsNameCellIsFilledAndAClickOnANameSelectsItsChannel) {
  Channels(2);
  Form->Show();
  L()->SetSelectedItemBackGroundColor(clYellow);
  std::unique_ptr<TBitmap> picture = Picture();
  TiPlotChannel* second = Plot->GetChannel(1);
  const TRect name = second->LegendRect();
  ASSERT_GT(name.Width(), 0);
  EXPECT_NE(At(picture.get(), name.Left + 1, name.Bottom - 1), Rgb(clYellow));

  TTestDriver::Click(Plot, name.Left + 2, name.Top + 2);
  EXPECT_TRUE(second->UserSelected());
  picture = Picture();
  EXPECT_EQ(At(picture.get(), name.Left + 1, name.Bottom - 1), Rgb(clYellow));
  // Only the name cell: left of it, over the line sample's gap, the background shows.
  EXPECT_NE(At(picture.get(), name.Left - 2, name.Bottom - 1), Rgb(clYellow));
}

TEST_F(LegendTest, ANameTakesClicksOnlyWhileTheLegendShowsIt) {
  // The chart repaints at most once a frame period: a change is laid out by the frame after it,
  // which the test's clock brings.
  TTestClock clock;
  auto nextFrame = [&] {
    clock.Advance(1000);
    TTestDriver::ProcessMessages();
  };
  Channels(2);
  Form->Show();
  std::vector<Integer> channelClicks, viewClicks;
  // Two clicks at one place may make a double click, whatever the time between them.
  Plot->OnClickChannel = Plot->OnDblClickChannel = [&](Integer Index) { channelClicks.push_back(Index); };
  Plot->OnClickDataView = Plot->OnDblClickDataView = [&](Integer Index) { viewClicks.push_back(Index); };
  Picture();
  const TRect name = Plot->GetChannel(1)->LegendRect();
  ASSERT_GT(name.Width(), 0);
  L()->SetVisible(false);
  nextFrame();
  const TPoint where(name.Left + 2, name.Top + 2);
  ASSERT_TRUE(PtInRect(Plot->GetDataView(0)->DrawRect(), where));  // the view took the legend's room
  TTestDriver::Click(Plot, where.X, where.Y);
  EXPECT_TRUE(channelClicks.empty());
  EXPECT_FALSE(Plot->GetChannel(1)->UserSelected());
  EXPECT_EQ(viewClicks, std::vector<Integer>{0});
  // Shown again, the name is clickable where it is drawn.
  L()->SetVisible(true);
  nextFrame();
  const TRect shown = Plot->GetChannel(1)->LegendRect();
  ASSERT_GT(shown.Width(), 0);
  TTestDriver::Click(Plot, shown.Left + 2, shown.Top + 2);
  EXPECT_EQ(channelClicks, std::vector<Integer>{1});
  EXPECT_TRUE(Plot->GetChannel(1)->UserSelected());
}

}  // namespace
