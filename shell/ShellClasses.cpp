/*
 * Fills the class registry with the shell controls, the splitter and the dialogs, after the
 * toolkit's own widget classes, and adds the open/save form's text under its class name.
 */
#include "shell/ShellClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "RzShellOpenSaveForm.dfm.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellDialog.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "shell/RzSplit.h"
#include "widgets/WidgetClasses.h"

void RegisterShellClasses() {
  // The static's initialiser runs once, on the first call.
  static const bool registered = [] {
    RegisterWidgetClasses();
    RegisterClasses<Rz::TRzSplitter, Rz::TRzSplitterPane>();
    RegisterClasses<TRzShellTree>();
    RegisterClasses<TRzShellList>();
    RegisterClasses<TRzShellCombo>();
    RegisterClasses<TRzShellOpenSaveForm, TRzSaveDialog>();
    RegisterFormText(u"TRzShellOpenSaveForm", kRzShellOpenSaveFormFormText);
    return true;
  }();
  (void)registered;
}
