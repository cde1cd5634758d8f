// The widget toolkit on a real display: a form laid out like the force-gauge program's main
// window, read from its form file (WidgetsDemo.dfm), with the toolkit's panels, LED display,
// bitmap buttons, labels, edits and data grids over a database like the program's, for a look and
// for the end-to-end test, which drives it under Xvfb with xdotool and reads its controls from
// the dump (FG_CONTROL_DUMP=<file>).
//
//   widgets-demo     shows the form; closing it ends the program
//
// The chart's place is an empty panel, on which two panels ("Peak", "Limits") can be dragged to
// the dock site at its right, where they dock under caption bars, and off it, where they float.

#include <cstdio>

#include "platform/classes/Application.h"
#include "platform/system/Exceptions.h"
#include "tools/widgets-demo/DemoDatabase.h"
#include "tools/widgets-demo/WidgetsDemoForm.h"

int main(int argc, char**) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: widgets-demo\n");
    return 2;
  }
  try {
    TDemoDatabase database;
    TApplication application(nullptr);
    Application->Initialize();
    TWidgetsDemoForm* form = nullptr;
    Application->CreateForm(form);
    database.Discard();
    Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "widgets-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
