// The main window at its designed size, over the rectangles of the control dump: no control covers
// another, and the unit caption sits at the chart's top left without covering what the chart
// draws (its tool bar, axes, legend, plot area), with the side panel closed and open.

#include "tests/app/AppFixture.h"

#include <map>
#include <set>
#include <sstream>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/controls/ControlDump.h"

namespace apptest {
namespace {

// One control of the dump: its parent and its screen rectangle.
struct TDumped {
  std::string Parent;
  TRect Rect;
  bool Visible = false;
};
using TDump = std::map<std::string, TDumped>;

// The text after "key": in one line of the dump (a string without its quotes, or a bare value).
std::string Field(const std::string& Line, const std::string& Key) {
  const std::string marker = "\"" + Key + "\":";
  std::size_t at = Line.find(marker);
  if (at == std::string::npos) return {};
  at += marker.size();
  if (Line[at] != '"') return Line.substr(at, Line.find_first_of(",}", at) - at);
  std::string text;
  for (++at; at < Line.size() && Line[at] != '"'; ++at) text += Line[at] == '\\' ? Line[++at] : Line[at];
  return text;
}

// The main window's controls as the dump lists them, by name.
TDump MainWindowDump() {
  TDump controls;
  std::istringstream lines(ControlDumpText());
  for (std::string line; std::getline(lines, line);) {
    if (Field(line, "form") != "主窗") continue;
    TDumped& c = controls[Field(line, "name")];
    c.Parent = Field(line, "parent");
    c.Rect = Bounds(std::stoi(Field(line, "left")), std::stoi(Field(line, "top")), std::stoi(Field(line, "width")),
                    std::stoi(Field(line, "height")));
    c.Visible = Field(line, "visible") == "true";
  }
  return controls;
}

bool Shown(const TDump& Dump, std::string Name) {
  for (auto it = Dump.find(Name); it != Dump.end(); it = Dump.find(it->second.Parent))
    if (!it->second.Visible) return false;
  return true;
}

bool Contains(const TDump& Dump, const std::string& Ancestor, std::string Name) {
  for (auto it = Dump.find(Name); it != Dump.end(); it = Dump.find(it->second.Parent))
    if (it->second.Parent == Ancestor) return true;
  return false;
}

std::string Describe(const TRect& R) {
  std::ostringstream text;
  text << '(' << R.Left << ',' << R.Top << ")-(" << R.Right << ',' << R.Bottom << ')';
  return text.str();
}

bool Overlap(const TRect& A, const TRect& B) {
  TRect both;
  return IntersectRect(both, A, B);
}

// Placeholders the design lays behind the chart, where nothing shows them.
const std::set<std::string> kBehindTheChart = {"Label3", "RzLabel1", "RzLabel2"};
const std::string kChart = "曲线显示", kUnitCaption = "曲线单位显示";

// Every pair of shown controls that overlap, neither inside the other. The unit caption is laid on
// the chart on purpose; it is held to what the chart draws instead.
std::vector<std::string> CoveringPairs(const TDump& Dump) {
  std::vector<std::string> pairs;
  for (auto a = Dump.begin(); a != Dump.end(); ++a)
    for (auto b = std::next(a); b != Dump.end(); ++b) {
      const std::string &nameA = a->first, &nameB = b->first;
      if (!Shown(Dump, nameA) || !Shown(Dump, nameB)) continue;
      if (kBehindTheChart.count(nameA) || kBehindTheChart.count(nameB)) continue;
      if (Contains(Dump, nameA, nameB) || Contains(Dump, nameB, nameA)) continue;
      if (std::set<std::string>{nameA, nameB} == std::set<std::string>{kChart, kUnitCaption}) continue;
      if (Overlap(a->second.Rect, b->second.Rect))
        pairs.push_back(nameA + " " + Describe(a->second.Rect) + " and " + nameB + " " + Describe(b->second.Rect));
    }
  return pairs;
}

// What the chart draws, each object's rectangle on the screen. The axes' labels reach past the
// axis's ends by its overhang.
struct TDrawnPart {
  std::string Name;
  TRect Rect;
  bool Blank;  // draws nothing: a label without a caption
};

std::vector<TDrawnPart> DrawnParts(TiPlot* Chart) {
  Chart->ReCalcLayout();
  std::vector<TDrawnPart> parts;
  auto add = [&](const std::string& kind, Integer index, TiPlotLayoutObject* object, Integer overhang, bool blank) {
    if (!object->Visible()) return;
    TRect r = object->DrawRect();
    if (object->Horizontal())
      InflateRect(r, overhang, 0);
    else
      InflateRect(r, 0, overhang);
    const TPoint origin = Chart->ClientToScreen(TPoint(0, 0));
    OffsetRect(r, origin.X, origin.Y);
    parts.push_back({kind + " " + std::to_string(index), r, blank});
  };
  TCanvas* canvas = Chart->Canvas();
  for (Integer i = 0; i < Chart->ToolBarCount(); ++i) add("tool bar", i, Chart->GetToolBar(i), 0, false);
  for (Integer i = 0; i < Chart->LegendCount(); ++i) add("legend", i, Chart->GetLegend(i), 0, false);
  for (Integer i = 0; i < Chart->DataViewCount(); ++i) add("plot area", i, Chart->GetDataView(i), 0, false);
  for (Integer i = 0; i < Chart->XAxisCount(); ++i)
    add("X axis", i, Chart->GetXAxis(i), Chart->GetXAxis(i)->GetRequiredOverhang(canvas), false);
  for (Integer i = 0; i < Chart->YAxisCount(); ++i)
    add("Y axis", i, Chart->GetYAxis(i), Chart->GetYAxis(i)->GetRequiredOverhang(canvas), false);
  for (Integer i = 0; i < Chart->LabelCount(); ++i)
    add("label", i, Chart->GetLabel(i), 0, Trim(Chart->GetLabel(i)->Caption()).empty());
  return parts;
}

using MainWindowLayout = ProgramTest;

TEST_F(MainWindowLayout, NoControlCoversAnotherAndTheUnitCaptionCoversNothingTheChartDraws) {
  {
    TADOConnection db(nullptr);
    db.SetConnectionString(u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;");
    db.Execute(u"INSERT INTO [测试列表] ([SID], [测试名称], [单位]) VALUES (1, 'spring', 'N')");
  }
  CreateProgram();
  ASSERT_EQ(Main().ClientWidth(), 1072);
  ASSERT_EQ(Main().ClientHeight(), 566);
  struct TState {
    const char* Name;
    std::function<void()> Enter;
  };
  const TState states[] = {
      {"at start", [] {}},
      {"with the side panel open",
       [&] {
         ASSERT_TRUE(PumpUntil([&] { return Enabled(u"查看数据按钮"); }));
         Click(u"查看数据按钮");
         ASSERT_TRUE(Control(u"RzPanel6")->Visible());
       }},
  };
  for (const TState& state : states) {
    SCOPED_TRACE(state.Name);
    state.Enter();
    TTestDriver::ProcessMessages();
    const TDump dump = MainWindowDump();
    ASSERT_TRUE(dump.count(kChart) && dump.count(kUnitCaption));
    for (const std::string& pair : CoveringPairs(dump)) ADD_FAILURE() << "overlapping: " << pair;

    // The caption at the chart's top left, over none of the chart's parts but a blank title.
    TiPlot* chart = Main().曲线显示();
    const TRect caption = dump.at(kUnitCaption).Rect, chartRect = dump.at(kChart).Rect;
    EXPECT_EQ(caption.Left, chartRect.Left + 2);
    EXPECT_TRUE(caption.Top >= chartRect.Top && caption.Bottom <= chartRect.Bottom) << Describe(caption);
    for (const TDrawnPart& part : DrawnParts(chart)) {
      if (part.Name == "plot area 0") {
        EXPECT_LE(caption.Bottom, part.Rect.Top) << "not above the plot";
      }
      if (part.Blank) continue;
      EXPECT_FALSE(Overlap(caption, part.Rect))
          << "the unit caption " << Describe(caption) << " covers the chart's " << part.Name << " "
          << Describe(part.Rect);
    }
  }
}

}  // namespace
}  // namespace apptest
