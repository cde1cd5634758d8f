#pragma once
// What the plot tests share: small stand-ins for the object kinds that do not draw yet (each
// fills its rectangle in its own colour and asks for a fixed room), installed as the classes
// new plots make their objects of, and a shown headless form.

#include <gtest/gtest.h>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

// A layout kind K that fills its draw rectangle with Ink and needs Depth pixels across its side
// and Overhang beyond each end.
template <class K, TColor Ink, Integer Depth, Integer Overhang = 0>
class TTestKind : public K {
public:
  using K::K;
  Integer GetRequiredWidth(TCanvas*) override { return Depth; }
  Integer GetRequiredOverhang(TCanvas*) override { return Overhang; }
  void Draw(TCanvas* Canvas, TColor) override {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Ink);
    Canvas->FillRect(this->DrawRect());
  }
};

using TTestToolBar = TTestKind<TiPlotToolBar, clYellow, 30>;
using TTestLegend = TTestKind<TiPlotLegend, clFuchsia, 80>;
using TTestXAxis = TTestKind<TiPlotXAxis, clLime, 40, 12>;
using TTestYAxis = TTestKind<TiPlotYAxis, clAqua, 50, 8>;
using TTestLabel = TTestKind<TiPlotLabel, clWhite, 20>;
using TTestTable = TTestKind<TiPlotTable, clSilver, 25>;

// Installs the stand-ins for the life of a test and puts the library's kinds back afterwards.
class TTestKindsScope {
public:
  TTestKindsScope() : FSaved(PlotObjectClasses()) {
    TiPlotObjectClasses& classes = PlotObjectClasses();
    classes.ToolBar = &PlotObjectClass<TTestToolBar>;
    classes.Legend = &PlotObjectClass<TTestLegend>;
    classes.XAxis = &PlotObjectClass<TTestXAxis>;
    classes.YAxis = &PlotObjectClass<TTestYAxis>;
    classes.Label = &PlotObjectClass<TTestLabel>;
    classes.Table = &PlotObjectClass<TTestTable>;
  }
  ~TTestKindsScope() { PlotObjectClasses() = FSaved; }

private:
  TiPlotObjectClasses FSaved;
};

class PlotTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 700, 400);
  }
  void TearDown() override {
    delete Form;
    TTestDriver::ProcessMessages();
  }

  // A TiPlot on the form at (10, 10).
  TiPlot* NewPlot(Integer Width = 500, Integer Height = 200) {
    auto* plot = new TiPlot(Form);
    plot->SetParent(Form);
    plot->SetBounds(10, 10, Width, Height);
    return plot;
  }

  TTestKindsScope Kinds;
  TForm* Form = nullptr;
};
