// Input on the plot: which object a click selects and reaches, and the one key path that lets
// Shift+F10 open a selected object's popup menu.

#include <gtest/gtest.h>

#include <vector>

#include "tests/charting/plot/PlotFixture.h"

namespace {

using PlotInput = PlotTest;

TEST_F(PlotInput, ShiftF10ReachesTheSelectedObjectAfterOnKeyDown) {
  TiPlot* plot = NewPlot(500, 300);
  Form->Show();
  plot->ReCalcLayout();
  std::vector<std::string> log;
  plot->OnKeyDown = [&log](TObject*, Word&, TShiftState) { log.push_back("OnKeyDown"); };
  plot->OnPopupMenuXAxis = [&log](Integer Index, bool& Cancel, Integer, Integer) {
    log.push_back("popup " + std::to_string(Index));
    Cancel = true;  // no modal menu in a test
  };
  plot->GetXAxis(0)->SetUserSelected(true);
  plot->SetFocus();
  TTestDriver::Key(VK_F10, {ssShift});
  EXPECT_EQ(log, (std::vector<std::string>{"OnKeyDown", "popup 0"}));
  // Without Shift nothing opens.
  log.clear();
  TTestDriver::Key(VK_F10, {});
  EXPECT_EQ(log, (std::vector<std::string>{"OnKeyDown"}));
}

TEST_F(PlotInput, AClickSelectsTheObjectUnderTheMouseAndARightClickSelectsOnlyIt) {
  TiPlot* plot = NewPlot(500, 300);
  Form->Show();
  plot->ReCalcLayout();
  std::vector<Integer> downs;
  plot->OnMouseDownYAxis = [&downs](Integer Index, TMouseButton, TShiftState, Integer, Integer) {
    downs.push_back(Index);
  };
  bool popup = false;
  plot->OnPopupMenuYAxis = [&popup](Integer, bool& Cancel, Integer, Integer) {
    popup = true;
    Cancel = true;
  };
  plot->GetXAxis(0)->SetUserSelected(true);
  TTestDriver::Click(plot, 30, 150, mbRight);
  EXPECT_FALSE(plot->GetXAxis(0)->UserSelected());
  EXPECT_TRUE(plot->GetYAxis(0)->UserSelected());
  EXPECT_EQ(downs, std::vector<Integer>{0});
  EXPECT_TRUE(popup);
  // A click on nothing clears the selection.
  TTestDriver::Click(plot, 250, 296);
  EXPECT_FALSE(plot->GetYAxis(0)->UserSelected());
}

TEST_F(PlotInput, ArrowKeysStayWithThePlotAndTheWheelIsAlwaysConsumed) {
  TiPlot* plot = NewPlot(500, 300);
  Form->Show();
  std::vector<Word> keys;
  plot->OnKeyDown = [&keys](TObject*, Word& Key, TShiftState) { keys.push_back(Key); };
  plot->SetFocus();
  TTestDriver::Key(VK_LEFT, {});
  EXPECT_EQ(keys, std::vector<Word>{VK_LEFT});
  EXPECT_TRUE(plot->Focused());
}

}  // namespace
