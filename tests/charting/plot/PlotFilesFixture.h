#pragma once
// What the plot file tests share: a TiPlot on a headless form, a temporary folder, explicit
// number settings and code page, and a way to read a channel's points back with their flags.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/FormatSettings.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/TestSupport.h"

struct TPoint3 {
  double X, Y;
  char Flag;  // 'n' Null, 'e' Empty, ' ' valid
  bool operator==(const TPoint3&) const = default;
};
inline std::ostream& operator<<(std::ostream& Out, const TPoint3& P) {
  return Out << "(" << P.X << ", " << P.Y << ", '" << P.Flag << "')";
}

class PlotFilesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    SavedSettings = FormatSettings;
    FormatSettings.DecimalSeparator = u'.';
    setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
    Form = new TForm(nullptr);
    Plot = NewPlot();
  }
  void TearDown() override {
    delete Form;
    TTestDriver::ProcessMessages();
    FormatSettings = SavedSettings;
    unsetenv("FG_CODEPAGE_LOCALE");
  }

  TiPlot* NewPlot() {
    auto* plot = new TiPlot(Form);
    plot->SetParent(Form);
    plot->SetBounds(0, 0, 600, 400);
    return plot;
  }
  // A plot with Count channels titled A, B, C...
  TiPlot* PlotWithChannels(Integer Count) {
    TiPlot* plot = NewPlot();
    plot->RemoveAllChannels();
    for (Integer i = 0; i < Count; ++i)
      plot->GetChannel(plot->AddChannel())->SetTitleText(String(1, static_cast<Char>(u'A' + i)));
    return plot;
  }
  static std::vector<TPoint3> Points(TiPlotChannelCustom* Channel) {
    std::vector<TPoint3> points;
    for (Integer i = 0; i < Channel->Count(); ++i) {
      double x, y;
      bool empty, null;
      Channel->GetXYEmptyNull(i, x, y, empty, null);
      points.push_back({x, y, null ? 'n' : empty ? 'e' : ' '});
    }
    return points;
  }
  String FileName(const std::string& Name) const { return Folder.Name(Name); }
  std::string Bytes(const std::string& Name) const { return Folder.Bytes(Name); }
  void Write(const std::string& Name, const std::string& Bytes) const { Folder.Write(Name, Bytes); }
  // What Debian's Python prints for Script run with the file as its argument.
  std::string Python(const std::string& Script, const std::string& File) const {
    const std::string scriptFile = (Folder.Path() / "check.py").string();
    Folder.Write("check.py", Script);
    const std::string command = "/usr/bin/python3 " + scriptFile + " " + (Folder.Path() / File).string();
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    if (pipe != nullptr) pclose(pipe);
    return out;
  }

  TForm* Form = nullptr;
  TiPlot* Plot = nullptr;
  TTempFolder Folder{"plot-files"};
  TFormatSettings SavedSettings;
};
