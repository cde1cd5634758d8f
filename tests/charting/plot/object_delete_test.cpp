// An object of any kind deleted from code with `delete` leaves the plot the way Free does: gone
// from its manager and the layout, and a plot that paints, answers the mouse, saves and closes.
// Taken away either way while the pointer hovers over or presses one of its buttons, it leaves no
// button in use.

#include <functional>
#include <string>
#include <vector>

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

// The form shows the whole plot, so the pointer reaches every part of it.
class ObjectDelete : public PlotFilesTest {
protected:
  void SetUp() override {
    PlotFilesTest::SetUp();
    Form->SetClientWidth(600);
    Form->SetClientHeight(400);
  }
};

// The pointer crosses every part of the plot, so objects under it are asked about it.
void SweepMouse(TiPlot* Plot) {
  for (Integer y = 0; y < Plot->Height(); y += 16)
    for (Integer x = 0; x < Plot->Width(); x += 16) TTestDriver::MouseMove(Plot, x, y);
}

void Paint(TiPlot* Plot) {
  TBitmap picture(Plot->Width(), Plot->Height());
  Plot->iPaintTo(picture.Canvas());
}

// The two ways code takes an object away.
const struct {
  const char* Name;
  void (*Remove)(TiPlotObject*);
} kRemovals[] = {
    {"delete", [](TiPlotObject* o) { delete o; }},
    {"Free", [](TiPlotObject* o) { o->Free(); }},
};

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

// Buttons belong to their tool bar, legend or table and never reach the plot's managers, yet the
// plot's press, hover and hint can be on one when code takes its container away.
TEST_F(ObjectDelete, TakingAwayAnObjectWithThePointerOnOneOfItsButtonsLeavesNoButtonInUse) {
  const struct {
    const char* Container;
    std::function<TiPlotObject*(TiPlot*)> Object;
    std::function<std::vector<TiPlotButton*>(TiPlot*)> Buttons;
  } containers[] = {
      {"tool bar", [](TiPlot* p) { return p->GetToolBar(0); },
       [](TiPlot* p) {
         std::vector<TiPlotButton*> buttons;
         for (const auto& button : p->GetToolBar(0)->Buttons()) buttons.push_back(button.get());
         return buttons;
       }},
      {"legend", [](TiPlot* p) { return p->GetLegend(0); },
       [](TiPlot* p) {
         return std::vector<TiPlotButton*>{p->GetLegend(0)->UpButton(), p->GetLegend(0)->DownButton()};
       }},
      {"table", [](TiPlot* p) { return p->GetTable(0); },
       [](TiPlot* p) { return std::vector<TiPlotButton*>{p->GetTable(0)->UpButton(), p->GetTable(0)->DownButton()}; }},
  };
  // Every tool-bar button shown, and more legend entries and table rows than fit, so that the
  // scroll buttons show.
  auto plotWithButtons = [this] {
    TiPlot* plot = NewPlot();
    plot->GetToolBar(0)->SetShowSelectButton(true);
    plot->GetToolBar(0)->SetShowPreviewButton(true);
    while (plot->ChannelCount() < 20) plot->AddChannel();
    TiPlotTable* table = plot->GetTable(plot->AddTable());
    table->AddColumn(u"column");
    for (Integer row = 0; row < 10; ++row) table->SetData(0, table->AddRow(), u"cell");
    table->SetRowsMax(3);
    Paint(plot);
    return plot;
  };
  Form->Show();
  TiPlot* model = plotWithButtons();  // how many buttons each container has
  for (const auto& removal : kRemovals)
    for (const bool pressed : {false, true})
      for (const auto& container : containers) {
        for (size_t i = 0; i < container.Buttons(model).size(); ++i) {
          SCOPED_TRACE(std::string(container.Container) + " button " + std::to_string(i) +
                       (pressed ? " pressed" : " hovered") + ", then " + removal.Name);
          TiPlot* plot = plotWithButtons();
          TiPlotButton* button = container.Buttons(plot)[i];
          ASSERT_TRUE(button->Visible());
          const TRect r = button->DrawRect();
          const Integer x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
          TTestDriver::MouseMove(plot, x, y);
          TiPlotMouseData under;
          under.X = x;
          under.Y = y;
          ASSERT_EQ(plot->GetMouseObject(under), button);
          if (pressed) TTestDriver::MouseDown(plot, x, y);

          removal.Remove(container.Object(plot));
          // The next moves, still held when pressed, then the release; AddressSanitizer
          // stops the test at any read of the button that went.
          TTestDriver::MouseMove(plot, x + 1, y);
          TTestDriver::MouseMove(plot, x, y + 1);
          if (pressed) TTestDriver::MouseUp(plot, x, y + 1);
          TTestDriver::MouseMove(plot, x, y);
          Paint(plot);
          delete plot;
          TTestDriver::ProcessMessages();
        }
      }
}

}  // namespace
