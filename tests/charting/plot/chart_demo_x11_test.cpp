// The chart demo on a private Xvfb server: the program's chart fed at ten points a second, with
// real xdotool clicks on its toolbar's Pause and Zoom In buttons, whose effect on the axes is read
// back from the control dump. A screenshot of the window is kept next to the test program
// (chart-demo.png); ImageMagick reads it back.

#include <cstdlib>
#include <map>

#include "tests/platform/controls/X11TestSupport.h"

namespace {

// The demo's probe: "key=value;" pairs, values being numbers or "l,t,r,b" rectangles.
std::map<std::string, std::string> Fields(const std::string& Text) {
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = Text.find(';', start)) != std::string::npos; start = end + 1) {
    const std::string pair = Text.substr(start, end - start);
    const std::size_t eq = pair.find('=');
    if (eq != std::string::npos) fields[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  return fields;
}

double Number(const std::map<std::string, std::string>& Fields, const std::string& Key) {
  const auto it = Fields.find(Key);
  return it == Fields.end() ? -1 : std::atof(it->second.c_str());
}

class ChartDemoX11Test : public DemoOnXvfbTest {
protected:
  void SetUp() override {
    StartDemo("chart-demo", {}, {"xdotool", "import", "identify", "convert"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(Started("ToolBarProbe")) << "the demo wrote no dump";
    Shell("xdotool mousemove 0 0");
  }
  std::map<std::string, std::string> Probe() const { return Fields(Control("ToolBarProbe").Text); }
  // Waits until the probe satisfies the condition; the last probe read stays in `last`.
  bool ProbeShows(const std::function<bool(const std::map<std::string, std::string>&)>& Condition,
                  std::map<std::string, std::string>& Last, std::chrono::milliseconds Bound = kSettleBound) const {
    return WaitUntil(
        [&] {
          Last = Probe();
          return Condition(Last);
        },
        Bound);
  }
  // import's arguments for a screenshot of one control.
  static std::string CropOf(const TDumpedControl& Control) {
    return "-window root -crop " + std::to_string(Control.Width) + "x" + std::to_string(Control.Height) + "+" +
           std::to_string(Control.Left) + "+" + std::to_string(Control.Top) + " +repage";
  }
  void ClickOn(const TDumpedControl& Control) { Shell("xdotool mousemove " + Center(Control) + " click 1"); }
  // Opens the editor by the demo's Edit button; false when no editor showed.
  bool OpenEditor() {
    ClickOn(Control("EditButton"));
    return WaitUntil([&] { return Control("OuterMarginTopEdit").Visible; });
  }
  // A real click in the middle of a toolbar button, whose rectangle the probe gives in the chart.
  void ClickButton(const std::string& Name) {
    const std::map<std::string, std::string> probe = Probe();
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_EQ(std::sscanf(probe.at(Name).c_str(), "%d,%d,%d,%d", &l, &t, &r, &b), 4) << Name;
    ASSERT_GT(r, l) << Name << " is not drawn";
    const TDumpedControl chart = Control("Chart");
    Shell("xdotool mousemove " + std::to_string(chart.Left + (l + r) / 2) + " " +
          std::to_string(chart.Top + (t + b) / 2) + " click 1");
  }
};

TEST_F(ChartDemoX11Test, PauseStopsTheScrollingAndZoomInHalvesBothAxes) {
  std::map<std::string, std::string> probe;
  // The chart fills while the X axis scrolls with the points.
  ASSERT_TRUE(ProbeShows([](const auto& p) { return Number(p, "samples") > 20 && p.count("Pause"); }, probe));
  const double firstMin = Number(probe, "xmin");
  ASSERT_TRUE(ProbeShows([&](const auto& p) { return Number(p, "xmin") != firstMin; }, probe))
      << "the X axis does not scroll";

  const TDumpedControl form = Control("ChartDemoForm");
  EXPECT_EQ(KeepScreenshot(CropOf(form), "chart-demo.png"), std::to_string(form.Width) + " " + std::to_string(form.Height));
  // A chart with its curves, legend and toolbar has many colours; an empty window has a few.
  EXPECT_GT(std::atoi(Shell("convert " + ProgramFolder() + "/chart-demo.png -format %k info:").c_str()), 8);

  ClickButton("Pause");
  ASSERT_TRUE(ProbeShows([](const auto& p) { return Number(p, "tracking") == 0; }, probe));
  // Points keep coming, but the axis stays where it stopped.
  const double pausedMin = Number(probe, "xmin"), pausedSamples = Number(probe, "samples");
  ASSERT_TRUE(ProbeShows([&](const auto& p) { return Number(p, "samples") > pausedSamples + 10; }, probe));
  EXPECT_EQ(Number(probe, "xmin"), pausedMin);

  const double xSpan = Number(probe, "xspan"), ySpan = Number(probe, "yspan");
  ClickButton("ZoomIn");
  EXPECT_TRUE(ProbeShows([&](const auto& p) { return Number(p, "xspan") < xSpan * 0.51; }, probe))
      << "X span " << Number(probe, "xspan") << " after zooming in from " << xSpan;
  EXPECT_NEAR(Number(probe, "yspan"), ySpan / 2, ySpan * 1e-6);
}

// The demo's Edit button opens the chart's property editor; a top margin typed into its Control
// page moves the chart's data view down at once. Screenshots of the editor's pages are kept
// (chart-editor.png for the first).
TEST_F(ChartDemoX11Test, TheEditorOpensByAClickAndItsEditsReachTheChart) {
  std::map<std::string, std::string> probe;
  ASSERT_TRUE(ProbeShows([](const auto& p) { return p.count("view") > 0; }, probe));
  // The top edge of the data view: the second of its "l,t,r,b".
  auto viewTop = [](const std::map<std::string, std::string>& p) {
    const auto it = p.find("view");
    return it == p.end() ? -1 : std::atoi(it->second.substr(it->second.find(',') + 1).c_str());
  };
  const int top = viewTop(probe);

  ASSERT_TRUE(OpenEditor()) << "no editor showed";
  const std::string crop = CropOf(Control("iPlotEditorForm"));
  // The pages' frames, captions and fields have several colours once the editor has painted.
  EXPECT_TRUE(WaitUntil([&] {
    KeepScreenshot(crop, "chart-editor.png");
    return std::atoi(Shell("convert " + ProgramFolder() + "/chart-editor.png -format %k info:").c_str()) > 4;
  })) << "the editor was never painted";

  const TDumpedControl margin = Control("OuterMarginTopEdit");
  Shell("xdotool mousemove " + std::to_string(margin.Left + margin.Width / 2) + " " +
        std::to_string(margin.Top + margin.Height / 2) + " click 1 key ctrl+a type 100");
  Shell("xdotool key Return");
  EXPECT_TRUE(ProbeShows([&](const auto& p) { return viewTop(p) >= top + 90; }, probe))
      << "the data view stays at " << probe["view"];

  // A tour of the pages by the keyboard from the first tab: one screenshot per page is kept
  // (chart-editor-<page>.png), each taken once the page has been painted.
  const TDumpedControl pages = Control("PageControl");
  Shell("xdotool mousemove " + std::to_string(pages.Left + 20) + " " + std::to_string(pages.Top + 10) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Control("GeneralTabSheet").Visible; }));
  for (const char* sheet : {"LayoutTabSheet", "ChannelsTabSheet", "DataCursorTabSheet", "LimitTabSheet",
                            "LabelsTabSheet", "XAxesTabSheet", "YAxesTabSheet", "LegendTabSheet", "TablesTabSheet",
                            "ToolBarTabSheet", "DataViewTabSheet"}) {
    Shell("xdotool key Right");
    ASSERT_TRUE(WaitUntil([&] { return Control(sheet).Visible; })) << sheet << " did not come up";
    // Kept once two screenshots in a row agree: the page has finished painting.
    const std::string shot = std::string("chart-editor-") + sheet + ".png";
    const std::string folder = ProgramFolder() + "/";
    EXPECT_TRUE(WaitUntil([&] {
      KeepScreenshot(crop, shot + ".before.png");
      KeepScreenshot(crop, shot);
      return Shell("cmp -s " + folder + shot + ".before.png " + folder + shot + " && echo same") == "same\n" &&
             std::atoi(Shell("convert " + folder + shot + " -format %k info:").c_str()) > 4;
    })) << sheet << " was never painted";
    std::remove((folder + shot + ".before.png").c_str());
  }
}

// The Y axis follows the reading's minimum and maximum: every point of the reading in view lies
// within its range, also after a low has widened it downwards while an earlier high is still in
// view. Each probe is checked until the reading has passed two highs and a low; a screenshot of
// the chart is kept (chart-demo-tracking.png).
TEST_F(ChartDemoX11Test, TheYAxisKeepsEveryPointOfTheReadingInView) {
  std::map<std::string, std::string> probe, cut;
  const auto cuts = [](const std::map<std::string, std::string>& p) {
    if (!p.count("readinghigh") || !p.count("ymin")) return false;
    const double min = Number(p, "ymin"), max = min + Number(p, "yspan");
    return Number(p, "readinglow") < min - 1e-9 || Number(p, "readinghigh") > max + 1e-9;
  };
  EXPECT_TRUE(ProbeShows(
      [&](const auto& p) {
        if (cuts(p) && cut.empty()) cut = p;
        return Number(p, "samples") > 260;
      },
      probe, std::chrono::minutes(3)))
      << "the reading stopped at " << Number(probe, "samples") << " points";
  EXPECT_TRUE(cut.empty()) << "the Y axis runs from " << Number(cut, "ymin") << " over " << Number(cut, "yspan")
                           << " while the reading in view reaches " << Number(cut, "readinglow") << " and "
                           << Number(cut, "readinghigh");
  EXPECT_GT(Number(probe, "readinghigh"), 10);
  EXPECT_LT(Number(probe, "readinglow"), -10);
  KeepScreenshot(CropOf(Control("Chart")), "chart-demo-tracking.png");
}

// The X axis removed in the editor by clicks on its row and on "Remove": the chart keeps taking
// points and painting without it. A screenshot of the chart is kept (chart-demo-no-x-axis.png).
TEST_F(ChartDemoX11Test, AnAxisRemovedInTheEditorLeavesTheChartRunning) {
  std::map<std::string, std::string> probe;
  ASSERT_TRUE(ProbeShows([](const auto& p) { return Number(p, "samples") > 10; }, probe));
  ASSERT_TRUE(OpenEditor()) << "no editor showed";
  // The X axes' page: from the first tab by the arrow keys.
  const TDumpedControl pages = Control("PageControl");
  Shell("xdotool mousemove " + Center(pages, 20, 10) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Control("GeneralTabSheet").Visible; }));
  for (const char* sheet : {"LayoutTabSheet", "ChannelsTabSheet", "DataCursorTabSheet", "LimitTabSheet",
                            "LabelsTabSheet", "XAxesTabSheet"}) {
    Shell("xdotool key Right");
    ASSERT_TRUE(WaitUntil([&] { return Control(sheet).Visible; })) << sheet << " did not come up";
  }
  Shell("xdotool mousemove " + Center(Control("XAxisListBox"), 10, 8) + " click 1");
  ClickOn(Control("XAxisRemoveButton"));

  ASSERT_TRUE(ProbeShows([](const auto& p) { return Number(p, "xaxes") == 0; }, probe)) << "the X axis is still there";
  const double removedAt = Number(probe, "samples");
  EXPECT_TRUE(ProbeShows([&](const auto& p) { return Number(p, "samples") > removedAt + 10; }, probe))
      << "the chart stopped painting";
  EXPECT_FALSE(DemoEnded()) << "the demo ended with status " << FExitStatus;
  EXPECT_EQ(Number(probe, "yaxes"), 1);
  KeepScreenshot(CropOf(Control("Chart")), "chart-demo-no-x-axis.png");
}

}  // namespace
