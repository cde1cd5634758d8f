// The XY channel: points joined in the order they came whatever their X, gaps and placeholders
// without coordinates, every point in the drawing range, the extents axes fit to, and the OPC
// settings it keeps on its two items.

#include <gtest/gtest.h>

#include "charting/plot/iXYPlotChannel.h"
#include "tests/charting/plot/ChannelFixture.h"

namespace {

class XYChannel : public ChannelTest {
protected:
  void SetUp() override {
    ChannelTest::SetUp();
    Plot->Master()->SetChannelClass(&PlotObjectClass<TiXYPlotChannel>);
    XY = dynamic_cast<TiXYPlotChannel*>(Plot->TiPlotComponent::GetChannel(Plot->AddChannel()));
    ASSERT_NE(XY, nullptr);
    XY->SetColor(clRed);
    SetRanges(-1, 3, -1, 3, XY);
  }
  bool Lit(TBitmap* Bitmap, double X, double Y) {
    return CountColor(Bitmap, TRect(PX(X) - 1, PY(Y) - 1, PX(X) + 2, PY(Y) + 2), clRed) > 0;
  }

  TiXYPlotChannel* XY = nullptr;
};

TEST_F(XYChannel, PointsAreJoinedInTheOrderTheyCame) {
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}, {1.0, 0.0}}) XY->AddXY(x, y);
  auto bitmap = DrawAlone(XY);
  EXPECT_EQ(XY->DrawStartIndex(), 0);
  EXPECT_EQ(XY->DrawStopIndex(), 3);
  EXPECT_TRUE(Lit(bitmap.get(), 0.5, 0.5));  // the crossing
  EXPECT_TRUE(Lit(bitmap.get(), 0.5, 1));
  EXPECT_TRUE(Lit(bitmap.get(), 0.25, 0.75));
  EXPECT_FALSE(Lit(bitmap.get(), 0, 0.5));
  EXPECT_FALSE(Lit(bitmap.get(), 0.5, 0));
}

TEST_F(XYChannel, AGapBreaksTheCurveAndAPlaceholderIsJumped) {
  // The points stay away from 0, where the placeholders' stored coordinates lie, so counting a
  // placeholder would show in the statistics.
  XY->AddXY(2, 2);
  XY->AddXY(3, 2);
  XY->AddNull();
  XY->AddXY(3, 3);
  XY->AddXY(2, 3);
  XY->AddEmpty();
  XY->AddXY(2, 3.5);
  EXPECT_EQ(XY->RunningXMin(), 2);
  EXPECT_EQ(XY->RunningYMin(), 2);
  EXPECT_TRUE(XY->GetDataNull(2));
  EXPECT_EQ(XY->GetDataX(2), 0);
  SetRanges(1.5, 2, 1.5, 2.5, XY);
  auto bitmap = DrawAlone(XY);
  EXPECT_TRUE(Lit(bitmap.get(), 2.5, 2));
  EXPECT_FALSE(Lit(bitmap.get(), 3, 2.5));  // nothing from (3, 2) to (3, 3)
  EXPECT_TRUE(Lit(bitmap.get(), 2.5, 3));
  EXPECT_TRUE(Lit(bitmap.get(), 2, 3.25));  // joined across the placeholder
}

TEST_F(XYChannel, ExtentsCoverEveryValidPointAndAnEmptyChannelHasNone) {
  EXPECT_EQ(XY->GetXDrawMax(), -1e300);
  EXPECT_EQ(XY->GetYDrawMin(), 1e300);
  DrawAlone(XY);
  EXPECT_FALSE(XY->CanDraw());
  XY->AddXY(0.5, 2);
  XY->AddNull();
  XY->AddXY(-0.5, -2);
  XY->AddXY(1.5, 0);
  EXPECT_EQ(XY->GetXDrawMax(), 1.5);
  EXPECT_EQ(XY->GetXDrawMin(), -0.5);
  EXPECT_EQ(XY->GetYDrawMax(), 2);
  EXPECT_EQ(XY->GetYDrawMin(), -2);
  XY->SetMarkersVisible(true);
  EXPECT_GT(XY->GetXDrawMax(), 1.5);
}

TEST_F(XYChannel, TheOPCSettingsLiveOnTheTwoItems) {
  XY->SetOPCServerName(u"Sim.Server");
  XY->SetOPCItemName(u"x");
  XY->SetOPCItem2Name(u"y");
  XY->SetOPCUpdateRate(250);
  XY->SetOPCScalar2(2.5);
  EXPECT_EQ(XY->OPCServerName(), u"Sim.Server");
  EXPECT_EQ(XY->OPCItemName(), u"x");
  EXPECT_EQ(XY->OPCItem2Name(), u"y");
  EXPECT_EQ(XY->OPCUpdateRate(), 250);
  EXPECT_EQ(XY->OPCScalar2(), 2.5);
  // Without the OPC library nothing connects.
  XY->OPCActivate();
  EXPECT_FALSE(XY->OPCActive());
  Channel->SetOPCXValueSource(iopcxvsOPCItem);
  Channel->SetOPCServerName(u"Sim.Server");
  Channel->OPCActivate();
  EXPECT_FALSE(Channel->OPCActive());
  EXPECT_EQ(Channel->OPCItem2Name(), u"");
}

}  // namespace
