// An object of any kind deleted from code with `delete` leaves the plot the way Free does: gone
// from its manager and the layout, and a plot that paints, answers the mouse, saves and closes.

#include <functional>

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/Bitmap.h"
#include "tests/charting/plot/PlotFilesFixture.h"

namespace {

using ObjectDelete = PlotFilesTest;

// The pointer crosses every part of the plot, so objects under it are asked about it.
void SweepMouse(TiPlot* Plot) {
  for (Integer y = 0; y < Plot->Height(); y += 16)
    for (Integer x = 0; x < Plot->Width(); x += 16) TTestDriver::MouseMove(Plot, x, y);
}

void Paint(TiPlot* Plot) {
  TBitmap picture(Plot->Width(), Plot->Height());
  Plot->iPaintTo(picture.Canvas());
}

TEST_F(ObjectDelete, DeletingAnObjectOfAnyKindLeavesAPlotThatPaintsSavesAndCloses) {
  const struct {
    const char* Kind;
    std::function<TiPlotObject*(TiPlot*)> Object;
    std::function<Integer(TiPlot*)> Count;
    const char* CountLine;
  } kinds[] = {
      {"channel", [](TiPlot* p) { return p->GetChannel(0); }, [](TiPlot* p) { return p->ChannelCount(); },
       "ChannelCount"},
      {"X axis", [](TiPlot* p) { return p->GetXAxis(0); }, [](TiPlot* p) { return p->XAxisCount(); }, "XAxisCount"},
      {"Y axis", [](TiPlot* p) { return p->GetYAxis(0); }, [](TiPlot* p) { return p->YAxisCount(); }, "YAxisCount"},
      {"legend", [](TiPlot* p) { return p->GetLegend(0); }, [](TiPlot* p) { return p->LegendCount(); },
       "LegendCount"},
      {"table", [](TiPlot* p) { return p->GetTable(0); }, [](TiPlot* p) { return p->TableCount(); }, "TableCount"},
      {"tool bar", [](TiPlot* p) { return p->GetToolBar(0); }, [](TiPlot* p) { return p->ToolBarCount(); },
       "ToolBarCount"},
      {"data view", [](TiPlot* p) { return p->GetDataView(0); }, [](TiPlot* p) { return p->DataViewCount(); },
       "DataViewCount"},
      {"label", [](TiPlot* p) { return p->GetLabel(1); }, [](TiPlot* p) { return p->LabelCount(); }, "LabelCount"},
      {"title label", [](TiPlot* p) { return p->GetLabel(0); }, [](TiPlot* p) { return p->LabelCount(); },
       "LabelCount"},
      {"data cursor", [](TiPlot* p) { return p->GetDataCursor(0); }, [](TiPlot* p) { return p->DataCursorCount(); },
       "DataCursorCount"},
      {"limit", [](TiPlot* p) { return p->GetLimit(0); }, [](TiPlot* p) { return p->LimitCount(); }, "LimitCount"},
      {"annotation", [](TiPlot* p) { return p->GetAnnotation(0); }, [](TiPlot* p) { return p->AnnotationCount(); },
       nullptr},
  };
  Form->Show();
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.Kind);
    TiPlot* plot = NewPlot();
    plot->AddTable();
    plot->AddLabel();
    plot->AddDataCursor();
    plot->AddLimit();
    plot->AddAnnotation();
    for (double x : {1.0, 2.0, 3.0}) plot->GetChannel(0)->AddXY(x, x * x);
    Paint(plot);
    SweepMouse(plot);

    TiPlotObject* object = kind.Object(plot);
    const Integer before = kind.Count(plot);
    const bool placed = dynamic_cast<TiPlotLayoutObject*>(object) != nullptr;
    const Integer laidOut = plot->Master()->LayoutManager()->Count();
    delete object;
    EXPECT_EQ(kind.Count(plot), before - 1);
    EXPECT_EQ(plot->Master()->LayoutManager()->Count(), laidOut - (placed ? 1 : 0));

    Paint(plot);
    SweepMouse(plot);
    // The saved file counts the objects that are left (annotations go to a file of their own).
    plot->SavePropertiesToFile(FileName("plot.ini"));
    if (kind.CountLine != nullptr) {
      const std::string line = std::string(kind.CountLine) + " = " + std::to_string(kind.Count(plot)) + "\r\n";
      EXPECT_NE(Bytes("plot.ini").find(line), std::string::npos) << line;
    }
    delete plot;
    TTestDriver::ProcessMessages();
  }
}

}  // namespace
