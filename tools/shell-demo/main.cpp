// The shell controls on a real display: a look-in combo above a shell tree and a shell list on the
// two panes of a splitter, all three linked, browsing the user's home folder (or the folder named
// on the command line). A second combo below them switches the list's view style.
//
//   shell-demo [--at X,Y] [FOLDER]    closing the window ends the program
//
// --at puts the window's top left corner there (two demos side by side, to drag between them).

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/classes/Application.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/system/Exceptions.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "shell/RzSplit.h"
#include "shell/ShellClasses.h"

namespace {

String gFolder;  // where the demo starts
TPoint gAt(40, 40);  // where the window goes

class TShellDemoForm : public TForm {
public:
  explicit TShellDemoForm(TComponent* AOwner) : TForm(AOwner) {
    SetName(u"ShellDemoForm");
    SetCaption(u"Shell controls");
    SetBounds(gAt.X, gAt.Y, 760, 480);
    auto* combo = new TRzShellCombo(this);
    combo->SetName(u"ShellCombo");
    combo->SetParent(this);
    combo->SetAlign(alTop);
    auto* splitter = new Rz::TRzSplitter(this);
    splitter->SetName(u"Splitter");
    splitter->SetParent(this);
    splitter->SetAlign(alClient);
    splitter->SetPosition(220);
    auto* tree = new TRzShellTree(this);
    tree->SetName(u"ShellTree");
    tree->SetParent(splitter->UpperLeftPane());
    tree->SetAlign(alClient);
    tree->BaseFolder()->SetPathName(gFolder);
    // The tree shows where the list is while the user works in the list.
    tree->SetHideSelection(false);
    auto* list = new TRzShellList(this);
    list->SetName(u"ShellList");
    list->SetParent(splitter->LowerRightPane());
    list->SetAlign(alClient);
    list->SetViewStyle(vsReport);
    list->SetMultiSelect(true);
    tree->SetShellList(list);
    combo->SetShellTree(tree);
    auto* view = new TComboBox(this);
    view->SetName(u"ViewStyle");
    view->SetParent(this);
    view->SetAlign(alBottom);
    view->SetStyle(csDropDownList);
    for (const char16_t* style : {u"Icons", u"Small icons", u"List", u"Details"}) view->Items()->Add(style);
    view->SetItemIndex(static_cast<Integer>(vsReport));
    view->OnChange = [list, view](TObject*) { list->SetViewStyle(static_cast<TViewStyle>(view->ItemIndex())); };
  }
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  bool wrong = false;
  if (argc > 2 && std::strcmp(argv[1], "--at") == 0) {
    int x = 0, y = 0;
    wrong = std::sscanf(argv[2], "%d,%d", &x, &y) != 2;
    gAt = TPoint(x, y);
    first = 3;
  }
  if (wrong || argc > first + 1) {
    std::fprintf(stderr, "usage: shell-demo [--at X,Y] [FOLDER]\n");
    return 2;
  }
  const char* home = std::getenv("HOME");
  gFolder = UTF8ToString(argc == first + 1 ? argv[first] : home != nullptr ? home : "/");
  try {
    TApplication application(nullptr);
    Application->Initialize();
    RegisterShellClasses();
    TShellDemoForm* form = nullptr;
    Application->CreateForm(form);
    Application->Run();
  } catch (const Exception& e) {
    std::fprintf(stderr, "shell-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
