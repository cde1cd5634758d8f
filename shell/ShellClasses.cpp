#include "shell/ShellClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "shell/RzSplit.h"
#include "widgets/WidgetClasses.h"

void RegisterShellClasses() {
  static const bool registered = [] {
    RegisterWidgetClasses();
    RegisterClasses<Rz::TRzSplitter>();
    RegisterClasses<TRzShellTree>();
    RegisterClasses<TRzShellList>();
    return true;
  }();
  (void)registered;
}
