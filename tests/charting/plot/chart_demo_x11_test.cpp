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
                  std::map<std::string, std::string>& Last) const {
    return WaitUntil([&] {
      Last = Probe();
      return Condition(Last);
    });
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
  const std::string crop = "-window root -crop " + std::to_string(form.Width) + "x" + std::to_string(form.Height) +
                           "+" + std::to_string(form.Left) + "+" + std::to_string(form.Top) + " +repage";
  EXPECT_EQ(KeepScreenshot(crop, "chart-demo.png"), std::to_string(form.Width) + " " + std::to_string(form.Height));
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

  const TDumpedControl edit = Control("EditButton");
  Shell("xdotool mousemove " + std::to_string(edit.Left + edit.Width / 2) + " " +
        std::to_string(edit.Top + edit.Height / 2) + " click 1");
  ASSERT_TRUE(WaitUntil([&] { return Control("OuterMarginTopEdit").Visible; })) << "no editor showed";

  const TDumpedControl editor = Control("iPlotEditorForm");
  const std::string crop = "-window root -crop " + std::to_string(editor.Width) + "x" +
                           std::to_string(editor.Height) + "+" + std::to_string(editor.Left) + "+" +
                           std::to_string(editor.Top) + " +repage";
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

}  // namespace
