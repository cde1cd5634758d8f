// A folder is never copied or moved into itself, whatever link leads there: pasted after Copy or
// Cut in the list, dropped with the right button's Copy here or Move here on the list's item, or
// dragged onto the tree's node. Each way says why in one box and leaves the folder as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/controls/Dialogs.h"
#include "platform/controls/TestDriver.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "tests/platform/shellns/ShellTestSupport.h"

namespace {

namespace fs = std::filesystem;

const char16_t* const kRefusal = u"The folder \"sp\" cannot be pasted into itself or a folder inside it.";

class ShellIntoItself : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
    GetSystemImageList(1);
    fs::create_directories(FFolder.Path() / "base/sp/inner");
    std::ofstream(FFolder.Path() / "base/sp/inner/file.txt") << "x";
    // The ways a link leads into sp.
    fs::create_symlink(FFolder.Path() / "base/sp/inner", FFolder.Path() / "base/splink");  // absolute
    fs::create_symlink("sp/inner", FFolder.Path() / "base/rel");                           // relative
    fs::create_symlink("splink", FFolder.Path() / "base/chain");                           // a link to a link
    fs::create_symlink("sp", FFolder.Path() / "base/self");                                // sp itself
  }

  String Path(const std::string& Relative) const { return FFolder.Name(Relative); }
  TRzCustomShellList* MakeList() {
    auto* list = new TRzCustomShellList(Form);
    list->SetViewStyle(vsReport);
    list->SetParent(Host);
    list->SetBounds(10, 10, 360, 260);
    list->Folder()->SetPathName(Path("base"));
    return list;
  }
  TRzCustomShellTree* MakeTree() {
    auto* tree = new TRzCustomShellTree(Form);
    tree->BaseFolder()->SetPathName(Path("base"));
    tree->SetParent(Host);
    tree->SetBounds(10, 10, 360, 260);
    return tree;
  }
  static TListItem* Item(TRzCustomShellList* List, const std::string& Name) {
    for (Integer i = 0; i < List->Items()->Count(); ++i)
      if (auto* data = List->GetDataFromItem(List->Items()->Item(i)); data != nullptr && data->DisplayName() == UTF8ToString(Name))
        return List->Items()->Item(i);
    return nullptr;
  }
  static TPoint LabelOf(TListItem* Item) {
    const TRect r = Item->DisplayRect(drLabel);
    return TPoint(r.Left + 3, (r.Top + r.Bottom) / 2);
  }
  static TTreeNode* Node(TRzCustomShellTree* Tree, const std::string& Name) {
    for (TTreeNode* n = Tree->Items()->GetFirstNode()->GetFirstChild(); n != nullptr; n = n->GetNextSibling())
      if (n->Text() == UTF8ToString(Name)) return n;
    return nullptr;
  }
  static TPoint LabelOf(TTreeNode* Node) {
    const TRect r = Node->DisplayRect(true);
    return TPoint(r.Left + 3, (r.Top + r.Bottom) / 2);
  }
  // Presses Button on From in Control, drags to To and lets go there; the right button's menu
  // gets the letter Pick.
  static void Drag(TControl* Control, TPoint From, TPoint To, TMouseButton Button, Char Pick) {
    const TShiftState held{Button == mbLeft ? ssLeft : ssRight};
    TTestDriver::MouseDown(Control, From.X, From.Y, Button);
    TTestDriver::Schedule([=] {
      TTestDriver::MouseMove(Control, To.X, To.Y, held);
      TTestDriver::MouseMove(Control, To.X + 1, To.Y, held);
      if (Button == mbRight) TTestDriver::Schedule([=] { TTestDriver::TypeText(String(1, Pick)); });
      TTestDriver::MouseUp(Control, To.X + 1, To.Y, Button);
    });
    TTestDriver::MouseMove(Control, From.X + 12, From.Y + 6, held);
    TTestDriver::ProcessMessages();
  }
  // sp as it was made: one file in its one folder, in its place.
  void ExpectSpUntouched() const {
    std::size_t entries = 0;
    for (auto it = fs::recursive_directory_iterator(FFolder.Path() / "base/sp"); it != fs::recursive_directory_iterator();
         ++it)
      ++entries;
    EXPECT_EQ(entries, 2u) << "sp holds more than inner and its file";
  }

  TTempFolder FFolder{"shell-into-itself"};
};

TEST_F(ShellIntoItself, EveryWayIntoTheFolderThroughALinkIsRefusedWithWhy) {
  using TWay = std::function<void(const std::string& Target)>;
  // The list shows base, sp is clicked and copied or cut, the target is opened and pasted into.
  auto paste = [this](Char Key) {
    return [this, Key](const std::string& Target) {
      TRzCustomShellList* list = MakeList();
      list->SetFocus();
      const TPoint sp = LabelOf(Item(list, "sp"));
      TTestDriver::Click(list, sp.X, sp.Y);
      TTestDriver::Key(Key, {ssCtrl});
      list->Folder()->SetPathName(Path("base/" + Target));
      TTestDriver::Key('V', {ssCtrl});
      delete list;
    };
  };
  auto listDrop = [this](Char Pick) {
    return [this, Pick](const std::string& Target) {
      TRzCustomShellList* list = MakeList();
      TListItem* target = Item(list, Target);
      ASSERT_NE(target, nullptr) << Target;
      Drag(list, LabelOf(Item(list, "sp")), LabelOf(target), mbRight, Pick);
      delete list;
    };
  };
  auto treeDrag = [this](TMouseButton Button, Char Pick) {
    return [this, Button, Pick](const std::string& Target) {
      TRzCustomShellTree* tree = MakeTree();
      TTreeNode* target = Node(tree, Target);
      ASSERT_NE(target, nullptr) << Target;
      Drag(tree, LabelOf(Node(tree, "sp")), LabelOf(target), Button, Pick);
      delete tree;
    };
  };
  const struct {
    const char* Name;
    TWay Way;
    std::vector<std::string> Targets;
  } ways[] = {
      {"Copy, then Paste", paste('C'), {"splink", "rel", "chain", "self", "self/inner"}},
      {"Cut, then Paste", paste('X'), {"splink", "rel", "chain", "self", "self/inner"}},
      {"the list's right drag, Copy here", listDrop(u'c'), {"splink", "rel", "chain", "self"}},
      {"the list's right drag, Move here", listDrop(u'm'), {"splink", "rel", "chain", "self"}},
      {"the tree's drag", treeDrag(mbLeft, 0), {"splink", "rel", "chain", "self"}},
      {"the tree's right drag, Copy here", treeDrag(mbRight, u'c'), {"splink", "rel", "chain", "self"}},
  };
  for (const auto& way : ways)
    for (const std::string& target : way.Targets) {
      SCOPED_TRACE(std::string(way.Name) + " into " + target);
      ResetMessageBoxScript();
      way.Way(target);
      const std::vector<TShownMessageBox>& boxes = ShownMessageBoxes();
      EXPECT_EQ(boxes.size(), 1u) << "one box says why";
      if (!boxes.empty()) {
        EXPECT_NE(boxes.back().Text.find(kRefusal), String::npos) << UTF8Encode(boxes.back().Text);
      }
      ExpectSpUntouched();
    }
}

}  // namespace
