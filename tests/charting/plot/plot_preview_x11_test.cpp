// The print preview on a real X display: the modal form with the plot on its page, photographed
// by ImageMagick's import (kept next to the test program as plot-preview.png).

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "charting/plot/iPlotPreview.h"
#include "platform/controls/WindowSystem.h"
#include "tests/charting/plot/PlotFixture.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace {

// The plot's background, as TColor and as ImageMagick writes it.
constexpr TColor PlotInk = static_cast<TColor>(0x204080);
constexpr const char* PlotInkHex = "804020";

}  // namespace

TEST(PlotPreviewX11, ThePreviewShowsThePlotOnItsPage) {
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  for (const char* tool : {"xdotool", "import", "identify", "convert"})
    if (!ProgramInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
  TXvfb server;
  ASSERT_EQ(StartX11WindowSystem(server), "");

  {
    TForm form(nullptr);
    form.SetBounds(0, 0, 600, 300);
    auto* plot = new TiPlot(&form);
    plot->SetParent(&form);
    plot->SetBounds(10, 10, 500, 200);
    plot->SetBackGroundColor(PlotInk);
    plot->SetPrintDocumentName(u"Preview shot");

    std::string window, size, histogram;
    bool inked = false;
    TTestDriver::Schedule([&] {
      auto* preview = dynamic_cast<TiPlotPreviewForm*>(Screen->ActiveCustomForm());
      if (preview == nullptr) throw Exception(u"no preview is shown");
      // The form is on the screen once the X server knows its window by title, and has painted
      // once a photograph shows the plot on it. A sanitized program on a busy machine may take
      // long to get there.
      auto known = [&] {
        window = Shell("xdotool search --name 'Preview shot'");
        window = window.substr(0, window.find('\n'));
        return !window.empty();
      };
      auto painted = [&] {
        size = KeepScreenshot("-window " + window, "plot-preview.png");
        histogram = Shell("convert " + ProgramFolder() + "/plot-preview.png -format %c histogram:info:-");
        return histogram.find(PlotInkHex) != std::string::npos;
      };
      const auto bound = std::chrono::minutes(2);
      inked = ServeUntil(known, bound) && ServeUntil(painted, bound);
      preview->SetModalResult(mrOk);
    });
    plot->PreviewChart();
    EXPECT_FALSE(window.empty()) << "the preview never reached the X server";
    EXPECT_TRUE(inked) << "the plot never appeared in the preview";
    EXPECT_GE(std::atoi(size.c_str()), 500) << "the preview's photograph is " << size;
    // Paper, shadow, button face, the plot's own colours: many colours, not an empty window.
    EXPECT_GT(std::count(histogram.begin(), histogram.end(), '\n'), 8);
  }

  SetWindowSystem(CreateHeadlessWindowSystem());
  server.Stop();
}
