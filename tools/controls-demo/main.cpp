// Forms with every control, for looking at the visual layer on a real display and for the
// end-to-end tests, which drive them under Xvfb with xdotool and read their controls from the dump
// (FG_CONTROL_DUMP=<file>).
//
//   controls-demo            the basic controls
//   controls-demo complex    the complex controls and the common dialogs; the file dialogs open
//                            in the folder FG_DEMO_FOLDER names, when it is set
//
// Closing the form ends the program.

#include <cstdio>
#include <cstring>

#include "platform/classes/Application.h"
#include "platform/system/Exceptions.h"
#include "tools/controls-demo/BasicForm.h"
#include "tools/controls-demo/ComplexForm.h"

int main(int argc, char** argv) {
  const bool complex = argc > 1 && std::strcmp(argv[1], "complex") == 0;
  if (argc > 2 || (argc == 2 && !complex)) {
    std::fprintf(stderr, "usage: controls-demo [complex]\n");
    return 2;
  }
  try {
    TApplication application(nullptr);
    Application->Initialize();
    if (complex) {
      TComplexForm* form = nullptr;
      Application->CreateForm(form);
    } else {
      TDemoForm* form = nullptr;
      Application->CreateForm(form);
    }
    Application->Run();
  } catch (const Exception& e) {
    std::fprintf(stderr, "controls-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
