// The charting library on a real display: the program's chart fed at ten points a second, with
// its legend and toolbar, for a look and for the end-to-end test, which clicks the toolbar under
// Xvfb with xdotool and reads the axes back from the control dump (FG_CONTROL_DUMP=<file>).
//
//   chart-demo     shows the chart; closing the window ends the program

#include <cstdio>

#include "platform/classes/Application.h"
#include "platform/system/Exceptions.h"
#include "tools/chart-demo/ChartDemoForm.h"

int main(int argc, char**) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: chart-demo\n");
    return 2;
  }
  try {
    TApplication application(nullptr);
    Application->Initialize();
    TChartDemoForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chart-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
