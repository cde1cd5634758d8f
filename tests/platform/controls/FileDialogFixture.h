#pragma once
// What the file dialog tests share, beyond the common dialogs' fixture: a temporary folder tree, a
// clean message box script, and user actions on the showing dialog form (clicking list rows by
// name, typing a name and Enter) through the test driver.
//
//   <root>/docs/a.txt b.txt c.md deep/d.txt
//   <root>/pics/
//   <root>/notes.txt Makefile image.PNG .hidden .secret/

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/controls/Dialogs.h"
#include "platform/controls/FileDialogForm.h"
#include "platform/system/FileUtils.h"
#include "tests/platform/controls/CommonDialogFixture.h"

class FileDialogTest : public CommonDialogTest {
protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    ResetMessageBoxScript();
    std::string pattern = UTF8Encode(GetTempPath()) + "filedialog-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    rootPath = pattern;
    root = UTF8ToString(pattern) + u"/";
    for (const char* dir : {"docs/deep", "pics", ".secret"}) std::filesystem::create_directories(rootPath / dir);
    for (const char* file : {"docs/a.txt", "docs/b.txt", "docs/c.md", "docs/deep/d.txt", "notes.txt", "Makefile",
                             "image.PNG", ".hidden"})
      std::ofstream(rootPath / file) << "content of " << file;
  }
  void TearDown() override {
    CommonDialogTest::TearDown();
    ResetMessageBoxScript();
    std::filesystem::remove_all(rootPath);
  }

  static TFileDialogForm* Form(TForm* Dialog) { return dynamic_cast<TFileDialogForm*>(Dialog); }
  static TListView* List(TForm* Dialog) { return Get<TListView>(Dialog, u"FileList"); }
  static String EditText(TForm* Dialog) { return Get<TEdit>(Dialog, u"FileNameEdit")->Text(); }

  // The list's names, top to bottom.
  static std::vector<String> Shown(TForm* Dialog) {
    std::vector<String> names;
    TListItems* items = List(Dialog)->Items();
    for (Integer i = 0; i < items->Count(); ++i) names.push_back(items->Item(i)->Caption());
    return names;
  }
  // The middle of the row showing Name, in the list's client coordinates.
  static TPoint Row(TForm* Dialog, const String& Name) {
    TListItems* items = List(Dialog)->Items();
    for (Integer i = 0; i < items->Count(); ++i)
      if (items->Item(i)->Caption() == Name) {
        const TRect r = List(Dialog)->ItemRect(i);
        return TPoint(r.Left + 10, (r.Top + r.Bottom) / 2);
      }
    throw Exception(u"\"%s\" is not in the list", {Name});
  }
  static void ClickRow(TForm* Dialog, const String& Name, TShiftState Shift = {}) {
    const TPoint p = Row(Dialog, Name);
    TTestDriver::Click(List(Dialog), p.X, p.Y, mbLeft, Shift);
  }
  static void DoubleClickRow(TForm* Dialog, const String& Name) {
    const TPoint p = Row(Dialog, Name);
    TTestDriver::DoubleClick(List(Dialog), p.X, p.Y);
  }
  // Replaces the file name field's text by typing, then presses Enter.
  static void TypeName(TForm* Dialog, const String& Text) {
    TypeInto(Dialog, u"FileNameEdit", Text);
    TTestDriver::Key(VK_RETURN);
  }
  static void Cancel(TForm* Dialog) { Press(Dialog, u"CancelButton"); }

  // The message boxes shown so far, by their text.
  static std::vector<String> BoxTexts() {
    std::vector<String> texts;
    for (const TShownMessageBox& box : ShownMessageBoxes()) texts.push_back(box.Text);
    return texts;
  }

  std::filesystem::path rootPath;
  String root;  // with a trailing "/"
};
