#include "shell/ShellClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "shell/RzShellCombo.h"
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
    RegisterClasses<TRzShellCombo>();
    return true;
  }();
  (void)registered;
}
