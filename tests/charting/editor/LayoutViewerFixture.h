#pragma once
// What the layout viewer tests share: a default TiPlot and a layout viewer connected to it on a
// shown headless form, and a one-line notation for a plot's layout that tests both write (to
// arrange the plot) and read back (to check it):
//
//   "rows: X-Axis 1 | # | Title | Toolbar 1; columns: Y-Axis 1 | # | Legend 1"
//
// lists the places of each stack from ZOrder 0 up ("#" is the data view's place, "-" an empty
// place); objects sharing a place are separated by commas, in StartPercent order, and a stretch
// other than 0-100 follows the name in brackets: "X-Axis 1[0-50], X-Axis 2[50-100]".

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "charting/editor/iPlotLayoutViewer.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

class LayoutViewerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 900, 400);
    Plot = new TiPlot(Form);
    Plot->SetParent(Form);
    Plot->SetBounds(0, 0, 400, 300);
    Viewer = new TiPlotLayoutViewer(Form);
    Viewer->SetParent(Form);
    Viewer->SetBounds(420, 20, 400, 300);
    Viewer->OnChange = TNotifyEvent([this](TObject*) { ++Changes; });
    Viewer->Connect(Plot->Master());
    Form->Show();
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    delete Form;
    TTestDriver::ProcessMessages();
  }

  TiPlotLayoutManager* Layout() const { return Plot->Master()->LayoutManager(); }

  // The layout object called Name ("#" the data view's place in the horizontal stack, "#|" in
  // the vertical one).
  TiPlotLayoutObject* Object(const std::string& Name) const {
    if (Name == "#") return Layout()->DataViewHorz();
    if (Name == "#|") return Layout()->DataViewVert();
    for (Integer i = 0; i < Layout()->Count(); ++i) {
      TiPlotLayoutObject* object = Layout()->GetItem(i);
      if (!IsPlace(object) && UTF8Encode(object->Name()) == Name) return object;
    }
    ADD_FAILURE() << "no layout object " << Name;
    return Layout()->DataViewHorz();
  }

  // Puts every object where Text says; each one of the plot must be named there.
  void Arrange(const std::string& Text) {
    Plot->DisableLayoutManager();
    std::vector<TiPlotLayoutObject*> placed;
    for (const auto& [horizontal, stack] : ParseStacks(Text)) {
      for (std::size_t z = 0; z < stack.size(); ++z) {
        for (const std::string& entry : Split(stack[z], ',')) {
          if (entry == "-") continue;
          double start = 0, stop = 100;
          std::string name = entry;
          if (const auto bracket = entry.find('['); bracket != std::string::npos) {
            name = Trim(entry.substr(0, bracket));
            std::istringstream range(entry.substr(bracket + 1));
            char dash;
            range >> start >> dash >> stop;
          }
          TiPlotLayoutObject* object = Object(horizontal || name != "#" ? name : "#|");
          object->SetHorizontal(horizontal);
          object->SetZOrder(static_cast<Integer>(z));
          object->SetStartStopPercent(start, stop);
          placed.push_back(object);
        }
      }
    }
    for (Integer i = 0; i < Layout()->Count(); ++i) {
      TiPlotLayoutObject* object = Layout()->GetItem(i);
      if (dynamic_cast<TiPlotDataView*>(object) == nullptr && std::count(placed.begin(), placed.end(), object) == 0)
        ADD_FAILURE() << "Arrange leaves out " << UTF8Encode(object->Name());
    }
    Plot->EnableLayoutManager();
    ShowLayout();
  }

  // The viewer follows the plot's layout when it paints (as the editor's layout page does when
  // it is shown); the blocks' rectangles the tests aim at are its.
  void ShowLayout() {
    Viewer->Invalidate();
    TTestDriver::ProcessMessages();
  }

  // The plot's layout in the notation above.
  std::string Describe() const { return "rows: " + DescribeStack(true) + "; columns: " + DescribeStack(false); }

  // A point inside the object's block: Fx, Fy are fractions of its width and height.
  TPoint At(const std::string& Name, double Fx, double Fy) const {
    const TRect r = Object(Name)->LayoutRect();
    return TPoint(r.Left + static_cast<Integer>((r.Right - r.Left) * Fx),
                  r.Top + static_cast<Integer>((r.Bottom - r.Top) * Fy));
  }

  TForm* Form = nullptr;
  TiPlot* Plot = nullptr;
  TiPlotLayoutViewer* Viewer = nullptr;
  Integer Changes = 0;

private:
  static bool IsPlace(const TiPlotLayoutObject* Object) {
    return dynamic_cast<const TiPlotDataViewLayout*>(Object) != nullptr;
  }
  static std::string Trim(const std::string& Text) {
    const auto first = Text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : Text.substr(first, Text.find_last_not_of(' ') - first + 1);
  }
  static std::vector<std::string> Split(const std::string& Text, char Separator) {
    std::vector<std::string> parts;
    std::istringstream in(Text);
    for (std::string part; std::getline(in, part, Separator);) parts.push_back(Trim(part));
    return parts;
  }
  static std::map<bool, std::vector<std::string>> ParseStacks(const std::string& Text) {
    std::map<bool, std::vector<std::string>> stacks;
    for (const std::string& side : Split(Text, ';')) {
      const auto colon = side.find(':');
      stacks[Trim(side.substr(0, colon)) == "rows"] = Split(side.substr(colon + 1), '|');
    }
    return stacks;
  }
  std::string DescribeStack(bool Horizontal) const {
    std::map<Integer, std::vector<const TiPlotLayoutObject*>> places;
    for (Integer i = 0; i < Layout()->Count(); ++i) {
      const TiPlotLayoutObject* object = Layout()->GetItem(i);
      if (dynamic_cast<const TiPlotDataView*>(object) != nullptr || object->Horizontal() != Horizontal) continue;
      places[object->ZOrder()].push_back(object);
    }
    std::string text;
    const Integer top = places.empty() ? -1 : places.rbegin()->first;
    for (Integer z = 0; z <= top; ++z) {
      std::vector<const TiPlotLayoutObject*>& place = places[z];
      std::sort(place.begin(), place.end(), [](auto* a, auto* b) { return a->StartPercent() < b->StartPercent(); });
      std::string entries;
      for (const TiPlotLayoutObject* object : place) {
        std::ostringstream entry;
        entry << (IsPlace(object) ? std::string("#") : UTF8Encode(object->Name()));
        if (object->StartPercent() != 0 || object->StopPercent() != 100)
          entry << '[' << object->StartPercent() << '-' << object->StopPercent() << ']';
        entries += (entries.empty() ? "" : ", ") + entry.str();
      }
      text += (z == 0 ? "" : " | ") + (entries.empty() ? std::string("-") : entries);
    }
    return text;
  }
};
