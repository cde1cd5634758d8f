// A channel under the mouse: points picked in select mode only, clicks and drags of points with
// their events, the legend entry's click, the data-point hint's placement at the data view's
// edges, the cursor, the menu and the selection it gives up.

#include <gtest/gtest.h>

#include "charting/plot/iPlotLegend.h"
#include "platform/controls/Menus.h"
#include "platform/system/NumberText.h"
#include "tests/charting/plot/ChannelFixture.h"

namespace {

// Drives a channel with simulated mouse input and records what the plot reports. SetUp shows the
// form, scales both axes from 0 to 10 and adds five points at Y 5, then hooks handlers that
// collect clicks, moves and channel clicks in vectors. The tests turn data positions into pixels,
// send clicks or drags there and check the vectors; some call the channel's hit test and hint
// directly.
class ChannelInput : public ChannelTest {
protected:
  void SetUp() override {
    ChannelTest::SetUp();
    Form->Show();
    SetRanges(0, 10, 0, 10);
    Channel->SetMarkersVisible(true);
    // The point at X has the index X - 1, which the expected indices below rely on.
    for (double x : {1, 2, 3, 4, 5}) Channel->AddXY(x, 5);
    Plot->OnClickDataPoint = [this](Integer ChannelIndex, Integer DataIndex) {
      Clicks.push_back({ChannelIndex, DataIndex});
    };
    Plot->OnDataPointMoved = [this](Integer, Integer DataIndex, double OldX, double OldY, double NewX, double NewY) {
      Moves.push_back({DataIndex, OldX, OldY, NewX, NewY});
    };
    Plot->OnClickChannel = [this](Integer Index) { ChannelClicks.push_back(Index); };
  }
  TPoint At(double X, double Y) const { return TPoint(PX(X), PY(Y)); }

  struct TMove {
    Integer Index;
    double OldX, OldY, NewX, NewY;
  };
  std::vector<std::pair<Integer, Integer>> Clicks;
  std::vector<TMove> Moves;
  std::vector<Integer> ChannelClicks;
};

TEST_F(ChannelInput, PointsArePickedInSelectModeOnly) {
  TTestDriver::Click(Plot, PX(3) + 1, PY(5) - 1);
  EXPECT_TRUE(Clicks.empty());
  Plot->SetSelectActive(true);
  // The same click as before, one pixel off the marker's centre both ways. Only select mode has
  // changed.
  TTestDriver::Click(Plot, PX(3) + 1, PY(5) - 1);
  EXPECT_EQ(Clicks, (std::vector<std::pair<Integer, Integer>>{{0, 3 - 1}}));
  EXPECT_TRUE(Moves.empty());
}

// Takes away one axis at a time by giving a name that no axis has. Moving and clicking over the
// bars must then pick nothing, and must not fail for want of a scale.
TEST_F(ChannelInput, AChannelWhoseAxisIsMissingIsPickedAsNothing) {
  Plot->SetSelectActive(true);
  Channel->SetBarEnabled(true);
  Channel->SetBarWidth(0.5);
  for (const bool xMissing : {true, false}) {
    Channel->SetXAxisName(xMissing ? u"nowhere" : XAxis->Name());
    // The second pass gives the X axis its name back, so just one axis is missing in each pass.
    Channel->SetYAxisName(xMissing ? YAxis->Name() : u"nowhere");
    for (double x : {1, 3, 5}) TTestDriver::MouseMove(Plot, PX(x), PY(2.5));
    TTestDriver::Click(Plot, PX(3), PY(5) - 1);
    EXPECT_TRUE(Clicks.empty()) << (xMissing ? "X" : "Y");
  }
  // With its axes back, the same click picks the point's bar.
  Channel->SetYAxisName(YAxis->Name());
  TTestDriver::Click(Plot, PX(3), PY(2.5));
  EXPECT_EQ(Clicks, (std::vector<std::pair<Integer, Integer>>{{0, 2}}));
}

TEST_F(ChannelInput, DraggingAPointWithYOnlyKeepsItsXAndReportsTheMove) {
  Plot->SetSelectActive(true);
  Channel->SetUserCanMoveDataPoints(true);
  Channel->SetUserCanMoveDataPointsStyle(ipcdpmsYOnly);
  // The drag also goes 30 pixels to the right, which must not change X.
  TTestDriver::Drag(Plot, At(4, 5), TPoint(PX(4) + 30, PY(7)));
  EXPECT_EQ(Channel->GetDataX(3), 4);
  // The mouse moves in whole pixels, so Y comes only close to 7.
  EXPECT_NEAR(Channel->GetDataY(3), 7, 0.05);
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Moves[0].Index, 3);
  // The whole drag is reported as one move, with the Y from before it began.
  EXPECT_EQ(Moves[0].OldY, 5);
  EXPECT_EQ(Moves[0].NewY, Channel->GetDataY(3));
  EXPECT_TRUE(Clicks.empty());  // released away from where it was pressed
  // Released where it was pressed: a click, no move.
  TTestDriver::Drag(Plot, At(2, 5), At(2, 8));
  // Drops the moves of the earlier drags, so that the check below sees only the last one.
  Moves.clear();
  TTestDriver::Drag(Plot, At(1, 5), At(1, 5));
  EXPECT_TRUE(Moves.empty());
  EXPECT_EQ(Clicks.back(), std::make_pair(0, 0));
}

TEST_F(ChannelInput, ARightClickNearTheLineSelectsTheChannel) {
  // Without markers, and with the click at X 2.5 between two points, only the line itself can be
  // hit.
  Channel->SetMarkersVisible(false);
  // The menus a right click opens stay shut.
  Plot->OnPopupMenuChannel = [](Integer, bool& Cancel, Integer, Integer) { Cancel = true; };
  Plot->OnPopupMenuDataView = [](Integer, bool& Cancel, Integer, Integer) { Cancel = true; };
  // Eight pixels below the line still counts as on it; thirty, as in the next click, does not, and
  // that click also takes the selection away.
  TTestDriver::Click(Plot, PX(2.5), PY(5) + 8, mbRight);
  EXPECT_TRUE(Channel->UserSelected());
  TTestDriver::Click(Plot, PX(2.5), PY(5) + 30, mbRight);
  EXPECT_FALSE(Channel->UserSelected());
}

TEST_F(ChannelInput, AClickOnTheLegendEntryIsAClickOnTheChannel) {
  // The legend tells the channel where it drew its entry.
  Plot->ReCalcLayout();
  const TRect entry = Channel->LegendRect();
  ASSERT_GT(entry.Width(), 0);
  TTestDriver::Click(Plot, entry.Left + 2, entry.Top + 2);
  EXPECT_EQ(ChannelClicks, std::vector<Integer>{0});
  // Once out of the legend, the channel must no longer answer at the place where its entry was
  // drawn.
  Channel->SetVisibleInLegend(false);
  TiPlotMouseData mouse;
  mouse.X = entry.Left + 2;
  mouse.Y = entry.Top + 2;
  EXPECT_FALSE(Channel->iHitTest(mouse));
}

TEST_F(ChannelInput, TheHintSitsAboveThePointOrBelowOrBesideItAtTheViewsEdges) {
  Plot->SetSelectActive(true);
  Channel->SetShowDataPointHints(true);
  // This point and the next lie close to the view's top and left edges, where the hint has no room
  // in its usual place.
  Channel->AddXY(5, 9.9);
  Channel->AddXY(0.05, 5);
  const TRect view = Plot->GetDataView(0)->DrawRect();
  // Does what a hovering mouse does: first the hit test, which must succeed, then the request for
  // the hint at the same position.
  auto hint = [&](double X, double Y) {
    TiPlotMouseData mouse;
    mouse.X = mouse.XAxisPixels = PX(X);
    mouse.Y = mouse.YAxisPixels = PY(Y);
    TiHintData data;
    EXPECT_TRUE(Channel->iHitTest(mouse)) << X << "," << Y;
    Channel->DoMouseHint(mouse, data);
    return data;
  };
  const TiHintData middle = hint(3, 5);
  EXPECT_EQ(middle.Text, XAxis->GetLabelText(3) + u", " + YAxis->GetLabelText(5));
  // Pixels grow downwards, so the hint's bottom edge lies above the point; it is centred on the
  // point's X.
  EXPECT_LT(middle.Top + middle.Height, PY(5));
  EXPECT_EQ(middle.Left, PX(3) - middle.Width / 2);
  // Above this point the hint would leave the view, so it goes below.
  const TiHintData top = hint(5, 9.9);
  EXPECT_GT(top.Top, PY(9.9));
  EXPECT_GE(top.Top, view.Top);
  // Centred on this point the hint would stick out on the left, so it goes to the right, centred
  // on the point's Y.
  const TiHintData left = hint(0.05, 5);
  EXPECT_GT(left.Left, PX(0.05));
  EXPECT_EQ(left.Top, PY(5) - left.Height / 2);
  // The handler gets the finished text and may replace it. The point at X 2 has index 1, hence
  // "#1".
  Plot->OnDataPointCustomizeHint = [](Integer, Integer DataIndex, String& Text) { Text = u"#" + IntToStr(DataIndex); };
  EXPECT_EQ(hint(2, 5).Text, u"#1");
}

// Selecting another object normally deselects the channel. The cursor tied to it by name and the
// legend leave its selection alone, while an axis ends it.
TEST_F(ChannelInput, TheChannelGivesUpItsSelectionExceptToTheLegendAndItsOwnCursor) {
  Channel->SetUserSelected(true);
  TiPlotDataCursor* cursor = Plot->GetDataCursor(0);
  cursor->SetChannelName(Channel->Name());
  cursor->SetUserSelected(true);
  EXPECT_TRUE(Channel->UserSelected());
  Plot->GetLegend(0)->SetUserSelected(true);
  EXPECT_TRUE(Channel->UserSelected());
  XAxis->SetUserSelected(true);
  EXPECT_FALSE(Channel->UserSelected());
}

TEST_F(ChannelInput, CursorAndMenu) {
  EXPECT_EQ(Channel->GetMouseCursor(TPoint(0, 0)), crHandPoint);
  // The handler runs after the default is chosen, so it can override the hand.
  Plot->OnGetMouseCursorChannel = [](Integer, TCursor& Cursor) { Cursor = crCross; };
  EXPECT_EQ(Channel->GetMouseCursor(TPoint(0, 0)), crCross);
  Channel->PreparePopupMenu(Plot->PopupMenu());
  ASSERT_EQ(Plot->PopupMenu()->Items()->Count(), 1);
  EXPECT_EQ(Plot->PopupMenu()->Items()->Items(0)->Caption(), u"Edit...");
}

}  // namespace
