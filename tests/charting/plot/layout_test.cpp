// The stacking model and the layout computation: which side each object lands on, how places
// are opened, merged and closed, and the rectangles the paint computes from them.

#include <gtest/gtest.h>

#include "tests/charting/plot/PlotFixture.h"

namespace {

using Layout = PlotTest;

std::vector<String> Names(const TiPlotSideList& List) {
  std::vector<String> names;
  for (Integer i = 0; i < List.Count(); ++i) names.push_back(List.Items(i)->Name());
  return names;
}

TEST_F(Layout, TheDefaultPlotStandsOnItsFourSides) {
  TiPlot* plot = NewPlot();
  TiPlotLayoutManager* layout = plot->Master()->LayoutManager();
  // The label (place 2) and the toolbar (3) above the data view (1), the X axis (0) below it,
  // the Y axis (0) left of it and the legend (2) right of it.
  EXPECT_EQ(Names(layout->TopList()), (std::vector<String>{u"Title", u"Toolbar 1"}));
  EXPECT_EQ(Names(layout->BottomList()), (std::vector<String>{u"X-Axis 1"}));
  EXPECT_EQ(Names(layout->LeftList()), (std::vector<String>{u"Y-Axis 1"}));
  EXPECT_EQ(Names(layout->RightList()), (std::vector<String>{u"Legend 1"}));
  EXPECT_TRUE(plot->GetToolBar(0)->ReverseSide());
  EXPECT_FALSE(plot->GetXAxis(0)->ReverseSide());
  EXPECT_EQ(plot->DataViewZHorz(), 1);
  EXPECT_EQ(plot->DataViewZVert(), 1);
  EXPECT_EQ(layout->TopUniqueCount(), 2);
}

struct ZOrderCase {
  const char* What;
  double NewStart, NewStop;       // the second X axis's stretch
  TiInsertDirection Direction;
  Integer Value;
  Integer FirstAxis, SecondAxis, DataViewPlace, ToolBar;
};

TEST_F(Layout, InsertingIntoAStackMergesWhenThereIsRoomAndOpensAPlaceOtherwise) {
  // The first X axis covers 50..100 % of place 0; the plot's toolbar is at 3, the view at 1.
  const ZOrderCase cases[] = {
      {"overlapping merge opens place 0", 0, 100, iidMerge, 0, 1, 0, 2, 4},
      {"room along the side merges", 0, 50, iidMerge, 0, 0, 0, 1, 3},
      {"below opens the place asked for", 0, 50, iidBelow, 0, 1, 0, 2, 4},
      {"above opens the place after it", 0, 50, iidAbove, 0, 0, 1, 2, 4},
  };
  for (const ZOrderCase& c : cases) {
    SCOPED_TRACE(c.What);
    TiPlot* plot = NewPlot();
    plot->GetXAxis(0)->SetStartPercent(50);
    plot->DisableLayoutManager();
    TiPlotXAxis* second = plot->GetXAxis(plot->AddXAxis());
    second->SetStartPercent(c.NewStart);
    second->SetStopPercent(c.NewStop);
    plot->EnableLayoutManager();
    plot->Master()->LayoutManager()->InsertZOrder(second, c.Value, c.Direction);
    EXPECT_EQ(plot->GetXAxis(0)->ZOrder(), c.FirstAxis);
    EXPECT_EQ(second->ZOrder(), c.SecondAxis);
    EXPECT_EQ(plot->DataViewZHorz(), c.DataViewPlace);
    EXPECT_EQ(plot->GetToolBar(0)->ZOrder(), c.ToolBar);
    EXPECT_EQ(plot->GetYAxis(0)->ZOrder(), 0);  // the other stack is untouched
    delete plot;
  }
}

TEST_F(Layout, ANewAxisTakesTheOutermostPlaceAndRemovingItClosesTheGap) {
  TiPlot* plot = NewPlot();
  const Integer index = plot->AddXAxis();
  EXPECT_EQ(plot->GetXAxis(index)->ZOrder(), 0);
  EXPECT_EQ(plot->GetXAxis(0)->ZOrder(), 1);
  EXPECT_EQ(plot->DataViewZHorz(), 2);
  EXPECT_EQ(plot->GetLabel(0)->ZOrder(), 3);
  EXPECT_EQ(plot->GetToolBar(0)->ZOrder(), 4);
  EXPECT_EQ(plot->GetLegend(0)->ZOrder(), 2);  // vertical: not moved
  plot->DeleteXAxis(index);
  EXPECT_EQ(plot->GetXAxis(0)->ZOrder(), 0);
  EXPECT_EQ(plot->DataViewZHorz(), 1);
  EXPECT_EQ(plot->GetToolBar(0)->ZOrder(), 3);
  // One of two objects sharing a place goes: nothing moves.
  plot->GetXAxis(0)->SetStopPercent(50);
  TiPlotXAxis* half = plot->GetXAxis(plot->AddXAxis());
  half->SetStartPercent(50);
  plot->Master()->LayoutManager()->RemoveZOrder(half);
  plot->Master()->LayoutManager()->InsertZOrder(half, 0, iidMerge);
  EXPECT_EQ(half->ZOrder(), 0);
  plot->DeleteXAxis(1);
  EXPECT_EQ(plot->GetXAxis(0)->ZOrder(), 0);
  EXPECT_EQ(plot->DataViewZHorz(), 1);
}

TEST_F(Layout, SwappingTheAxesTurnsThemAndGivesThemTheOutermostPlaces) {
  TiPlot* plot = NewPlot();
  plot->SetXYAxesReverse(true);
  EXPECT_FALSE(plot->GetXAxis(0)->Horizontal());
  EXPECT_TRUE(plot->GetYAxis(0)->Horizontal());
  TiPlotLayoutManager* layout = plot->Master()->LayoutManager();
  EXPECT_EQ(Names(layout->LeftList()), (std::vector<String>{u"X-Axis 1"}));
  EXPECT_EQ(Names(layout->BottomList()), (std::vector<String>{u"Y-Axis 1"}));
}

TEST_F(Layout, TheDefaultPlotIsLaidOutAroundTheDataView) {
  TiPlot* plot = NewPlot(500, 300);
  plot->ReCalcLayout();
  // Border 2, margins 5; the Y axis (50 wide, overhang 8) left, the legend (80) right, the X
  // axis (40, overhang 12) below, the label (20) and the toolbar (30) above.
  const TRect view = plot->GetDataView(0)->DrawRect();
  const TRect yAxis = plot->GetYAxis(0)->DrawRect();
  const TRect xAxis = plot->GetXAxis(0)->DrawRect();
  const TRect legend = plot->GetLegend(0)->DrawRect();
  const TRect label = plot->GetLabel(0)->DrawRect();
  const TRect toolBar = plot->GetToolBar(0)->DrawRect();
  EXPECT_EQ(yAxis, TRect(7, 57, 57, 252));
  EXPECT_EQ(xAxis, TRect(57, 252, 412, 292));
  EXPECT_EQ(legend, TRect(412, 57, 492, 252));
  // The data view ends where the axis scales end.
  EXPECT_EQ(view, TRect(57, 57, 412, 252));
  // The title stands above the corner room the Y axis's overhang needs (8), spanning the width
  // inside the border and margins.
  EXPECT_EQ(label, TRect(7, 29, 495, 49));
  // The toolbar is pinned to the top edge, inside the border, across the whole width.
  EXPECT_EQ(toolBar, TRect(2, 2, 497, 32));
}

TEST_F(Layout, AxesSharingAPlaceShareItsDepthAndReserveNoRoomWhereTheyMeet) {
  TiPlot* plot = NewPlot(500, 300);
  plot->RemoveAllLabels();
  plot->GetLabel(0)->SetVisible(false);
  plot->GetToolBar(0)->SetVisible(false);
  plot->GetLegend(0)->SetVisible(false);
  plot->RemoveAllYAxes();
  plot->GetXAxis(0)->SetStopPercent(50);
  TiPlotXAxis* right = plot->GetXAxis(plot->AddXAxis());
  right->SetStartPercent(50);
  plot->Master()->LayoutManager()->RemoveZOrder(right);
  plot->Master()->LayoutManager()->InsertZOrder(right, 0, iidMerge);
  plot->ReCalcLayout();
  TiPlotXAxis* left = plot->GetXAxis(0);
  EXPECT_TRUE(left->StopStacked());
  EXPECT_FALSE(left->StartStacked());
  EXPECT_TRUE(right->StartStacked());
  EXPECT_EQ(left->Top(), right->Top());
  EXPECT_EQ(left->Height(), 40);
  EXPECT_EQ(left->Right(), right->Left());
  // Without a Y axis the data view keeps the layout's height: from inside the border and margin
  // at the top down to the X axes.
  const TRect view = plot->GetDataView(0)->DrawRect();
  EXPECT_EQ(view.Top, 7);
  EXPECT_EQ(view.Bottom, left->Top());
  EXPECT_EQ(view.Left, left->Left());
  EXPECT_EQ(view.Right, right->Right());
}

TEST_F(Layout, AStreamedPlotWithToolbarAndTitleInOnePlaceGetsTheToolbarRaised) {
  TiPlot* plot = NewPlot();
  plot->GetToolBar(0)->SetZOrder(2);
  ComponentToText(Form);
  EXPECT_EQ(plot->GetToolBar(0)->ZOrder(), 3);
}

}  // namespace
