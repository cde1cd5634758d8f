// Renaming in place in the shell list and the shell tree, by F2, keys and Enter: a name left as it
// was leaves the item alone, an edit of one part of a name keeps every other byte of it (bytes
// that are not UTF-8, blanks at either end, line breaks), and a blank typed at the end is dropped
// while the name's own stay.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/controls/TestDriver.h"
#include "platform/system/FileNameText.h"
#include "shell/RzShellList.h"
#include "shell/RzShellTree.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

namespace fs = std::filesystem;

struct TNameCase {
  const char* What;
  std::string Name;    // the folder's name, as bytes
  std::string Edited;  // the name after Home, Right and an "x"
};

const TNameCase kNames[] = {
    {"not UTF-8", "caf\xe9", "cxaf\xe9"},
    {"leading blank", " lead", " xlead"},
    {"trailing blank", "trail ", "txrail "},
    {"line breaks", "two\nlines\n", "txwo\nlines\n"},
};

class ShellRenameInPlace : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    GetSystemImageList(0);  // made once per process
  }
  // A folder holding one folder of each name.
  fs::path MakeFolder(const std::string& Name) {
    const fs::path folder = FFolder.Path() / Name;
    for (const TNameCase& c : kNames) fs::create_directories(folder / c.Name);
    return folder;
  }
  static std::set<std::string> Entries(const fs::path& Folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder)) names.insert(entry.path().filename().string());
    return names;
  }
  enum TEdit { eNone, eInsert, eBlankAtEnd };
  // F2 on what was clicked, the edit, then Enter.
  static void RenameByKeys(TEdit Edit) {
    TTestDriver::Key(VK_F2);
    if (Edit == eInsert) {
      TTestDriver::Key(VK_HOME);
      TTestDriver::Key(VK_RIGHT);
      TTestDriver::TypeText(u"x");
    } else if (Edit == eBlankAtEnd) {
      TTestDriver::Key(VK_END);
      TTestDriver::TypeText(u" ");
    }
    TTestDriver::Key(VK_RETURN);
  }
  static TPoint Middle(const TRect& R) { return TPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2); }

  TTempFolder FFolder{"shell-rename"};
};

TEST_F(ShellRenameInPlace, ANameLeftAsItWasStaysAndAnEditKeepsTheBytesItDidNotTouch) {
  for (const bool inTree : {false, true})
    for (const TEdit edit : {eNone, eInsert, eBlankAtEnd}) {
      const std::string what = std::string(inTree ? "tree" : "list") + (edit == eNone     ? ", no edit"
                                                                       : edit == eInsert ? ", an x typed"
                                                                                         : ", a blank typed at the end");
      SCOPED_TRACE(what);
      const fs::path folder = MakeFolder(what);
      const String folderName = FileNameToString(folder.string());
      TRzCustomShellList* list = nullptr;
      TRzCustomShellTree* tree = nullptr;
      if (inTree) {
        tree = new TRzCustomShellTree(Form);
        tree->BaseFolder()->SetPathName(folderName);
        tree->SetParent(Host);
        tree->SetBounds(10, 10, 300, 250);
      } else {
        list = new TRzCustomShellList(Form);
        list->SetViewStyle(vsReport);
        list->SetParent(Host);
        list->SetBounds(10, 10, 360, 250);
        list->Folder()->SetPathName(folderName);
      }
      // Where the item of a name is drawn now (a rename may move it).
      auto place = [&](const std::string& Name) -> TPoint {
        const String path = FileNameToString((folder / Name).string());
        if (tree != nullptr) {
          for (TTreeNode* node = tree->Items()->GetFirstNode(); node != nullptr; node = node->GetNext())
            if (TRzShellTreeData* data = tree->GetDataFromNode(node); data != nullptr && data->PathName() == path)
              return Middle(node->DisplayRect(true));
        } else {
          for (Integer i = 0; i < list->Items()->Count(); ++i)
            if (list->GetDataFromItem(list->Items()->Item(i))->PathName() == path)
              return Middle(list->Items()->Item(i)->DisplayRect(drLabel));
        }
        ADD_FAILURE() << "no item for \"" << Name << "\"";
        return TPoint(-1, -1);
      };
      TControl* view = inTree ? static_cast<TControl*>(tree) : list;
      for (const TNameCase& c : kNames) {
        SCOPED_TRACE(c.What);
        const TPoint at = place(c.Name);
        TTestDriver::Click(view, at.X, at.Y);
        RenameByKeys(edit);
        const std::set<std::string> names = Entries(folder);
        EXPECT_EQ(names.count(edit == eInsert ? c.Edited : c.Name), 1u) << ::testing::PrintToString(names);
        if (edit == eInsert) {
          EXPECT_EQ(names.count(c.Name), 0u) << "the edit renamed nothing";
        }
      }
      delete view;
    }
}

}  // namespace
