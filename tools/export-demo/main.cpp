// The export dialog on a real display: a grid over a small SQLite table (numbers, dates, texts,
// Chinese) with an "Export" button that opens the dialog on it, for a look and for the end-to-end
// test, which drives the dialog under Xvfb with xdotool and reads its controls from the dump
// (FG_CONTROL_DUMP=<file>).
//
//   export-demo [DATABASE]   shows the table of DATABASE (default export-demo.db in the current
//                            folder), made with sample rows when the file is missing; closing the
//                            window ends the program

#include <cstdio>

#include "platform/classes/Application.h"
#include "platform/system/Exceptions.h"
#include "tools/export-demo/DemoTable.h"
#include "tools/export-demo/ExportDemoForm.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: export-demo [DATABASE]\n");
    return 2;
  }
  try {
    const String database = UTF8ToString(argc == 2 ? argv[1] : "export-demo.db");
    MakeDemoTableIfMissing(database);
    TApplication application(nullptr);
    Application->Initialize();
    TExportDemoForm* form = nullptr;
    Application->CreateForm(form);
    form->OpenTable(database);
    Application->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "export-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
