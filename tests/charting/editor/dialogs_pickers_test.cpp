// The common-dialog wrappers and the pickers over them, answered through the dialog script as a
// user would answer the dialogs.

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "charting/editor/iCommonDialogs.h"
#include "charting/editor/iEditorPickers.h"
#include "platform/controls/ColorDialogControls.h"
#include "platform/controls/FileDialogForm.h"
#include "platform/controls/FileDialogs.h"
#include "platform/system/FileUtils.h"
#include "tests/charting/editor/EditorKitFixture.h"

namespace {

// Each test gets a temporary folder of its own, holding docs/a.txt and docs/b.txt. RootPath and
// Root name the same folder, one for the file system calls and one for the dialogs; Root ends in a
// slash, so names can be appended to it directly.
class DialogsTest : public EditorKitTest {
protected:
  void SetUp() override {
    EditorKitTest::SetUp();
    std::string pattern = UTF8Encode(GetTempPath()) + "kitdialogs-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so pattern must be a writable buffer and
    // holds the created folder's path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    RootPath = pattern;
    Root = UTF8ToString(pattern) + u"/";
    std::filesystem::create_directories(RootPath / "docs");
    for (const char* file : {"docs/a.txt", "docs/b.txt"}) std::ofstream(RootPath / file) << "x";
  }
  void TearDown() override {
    EditorKitTest::TearDown();
    std::filesystem::remove_all(RootPath);
  }
  template <class T>
  static T* Get(TForm* Dialog, const String& Name) {
    T* control = TTestDriver::Find<T>(Dialog, Name);
    // Throwing keeps a dialog step from going on with a null control.
    if (!control) throw Exception(u"The dialog has no control \"%s\"", {Name});
    return control;
  }
  static void Press(TForm* Dialog, const String& Name) {
    TControl* button = Get<TControl>(Dialog, Name);
    TTestDriver::Click(button, button->Width() / 2, button->Height() / 2);
  }
  // Types Name into the file dialog's name field and presses Enter, in Folder when one is given.
  // StartFolder receives the folder the dialog opened in.
  static void QueueFileAnswer(const String& Name, const String& Folder = String(), String* StartFolder = nullptr) {
    // Without a Folder the name is entered wherever the dialog opened, and StartFolder is not
    // filled.
    if (Folder.empty()) {
      QueueFileDialogInput(Name);
      return;
    }
    // The step runs later, inside the dialog's Execute, so the strings are captured by value.
    // StartFolder is kept as a pointer and must still be valid then.
    QueueDialogStep([Name, Folder, StartFolder](TForm* dialog) {
      // Has to be read before OpenFolder replaces the folder the dialog started in.
      if (StartFolder) *StartFolder = dynamic_cast<TFileDialogForm*>(dialog)->Folder();
      dynamic_cast<TFileDialogForm*>(dialog)->OpenFolder(Folder);
      auto* edit = Get<TWinControl>(dialog, u"FileNameEdit");
      dialog->FocusControl(edit);
      // Emptied first, so that the typed name stands alone and does not join a proposed one.
      edit->SetText(String());
      TTestDriver::TypeText(Name);
      TTestDriver::Key(VK_RETURN);
    });
  }

  std::filesystem::path RootPath;
  String Root;
};

TEST_F(DialogsTest, SaveDialogGivesTheChosenTypesExtensionToANameWithoutIt) {
  struct Case {
    String filter;
    Integer filterIndex;
    String typed;
    String returnExt;
    String saved;
  };
  // A filter alternates descriptions and masks, and the filter index counts the pairs from 1, so 2
  // is PNG. With it, "chart.bmp" becomes "chart.bmp.png" because its ending is not the chosen
  // type's, while "chart.PNG" stays, as case does not matter. The mask *.* adds nothing to the
  // name, though ReturnExt still gives ".*".
  const String pictures = u"Bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png";
  const Case cases[] = {
      {pictures, 2, u"chart.bmp", u".png", u"chart.bmp.png"},
      {pictures, 2, u"chart.png", u".png", u"chart.png"},
      {pictures, 2, u"chart.PNG", u".png", u"chart.PNG"},
      {pictures, 1, u"chart", u".bmp", u"chart.bmp"},
      {u"Any file|*.*", 1, u"chart.xyz", u".*", u"chart.xyz"},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no name or extension carries over from the one before.
    TiSaveDialog dialog(Form);
    dialog.SetFilter(c.filter);
    dialog.SetDefaultDir(Root);
    dialog.SetFilterIndex(c.filterIndex);
    QueueFileAnswer(c.typed);
    ASSERT_TRUE(dialog.Execute()) << UTF8Encode(c.typed);
    EXPECT_EQ(c.returnExt, dialog.ReturnExt()) << UTF8Encode(c.typed);
    EXPECT_EQ(Root + c.saved, dialog.FileName()) << UTF8Encode(c.typed);
    EXPECT_EQ(c.filterIndex, dialog.FilterIndex());
  }
  // Cancelled: nothing changes.
  TiSaveDialog dialog(Form);
  dialog.SetFileName(u"kept");
  QueueDialogCancel();
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(u"kept", dialog.FileName());
  EXPECT_EQ(u"", dialog.ReturnExt());
}

TEST_F(DialogsTest, OpenDialogReturnsEveryNameOfAMultipleSelection) {
  TiOpenDialog dialog(Form);
  dialog.SetAllowMultiSelect(true);
  dialog.SetDefaultDir(Root + u"docs");
  // Quoted names separated by a space are how several files are typed into one field; both are
  // looked up in the default folder.
  QueueFileAnswer(u"\"a.txt\" \"b.txt\"");
  ASSERT_TRUE(dialog.Execute());
  ASSERT_EQ(2, dialog.Files()->Count());
  EXPECT_EQ(Root + u"docs/a.txt", dialog.Files()->Strings(0));
  EXPECT_EQ(Root + u"docs/b.txt", dialog.Files()->Strings(1));
  EXPECT_EQ(dialog.Files()->Strings(0), dialog.FileName());

  // A cancel still empties the list.
  QueueDialogCancel();
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(0, dialog.Files()->Count());

  // Without a form or windowed control among the owners there is no dialog.
  TComponent loose(nullptr);
  TiOpenDialog orphan(&loose);
  EXPECT_FALSE(orphan.Execute());
  // The two are the confirmed and the cancelled dialog; the orphan's Execute returned false
  // without showing a third.
  EXPECT_EQ(2u, ShownDialogs().size());
}

TEST_F(DialogsTest, ColourAndFontDialogsOpenAlsoForAnOwnerWithoutAWindow) {
  TComponent loose(nullptr);
  TiColorDialog colour(&loose);
  colour.SetColor(clBtnFace);
  COLORREF picked = 0;
  // Capturing by reference works because the step runs within Execute below, while picked still
  // exists. The expected colour is read from the dialog's own box, so the test assumes nothing
  // about the palette.
  QueueDialogStep([&](TForm* dialog) {
    auto* boxes = Get<TColorBoxes>(dialog, u"BasicColors");
    const TRect cell = boxes->CellRect(0);
    picked = static_cast<COLORREF>(boxes->Colors(0));
    TTestDriver::Click(boxes, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    Press(dialog, u"OKButton");
  });
  ASSERT_TRUE(colour.Execute());
  EXPECT_EQ(static_cast<TColor>(picked), colour.Color());
  // The second cancel has to leave the colour of the confirmed dialog, not the one set at the
  // start.
  QueueDialogCancel();
  EXPECT_FALSE(colour.Execute());
  EXPECT_EQ(static_cast<TColor>(picked), colour.Color());

  TiFontDialog font(&loose);
  font.Font()->SetName(u"Arial");
  QueueDialogCancel();
  EXPECT_FALSE(font.Execute());
  EXPECT_EQ(u"Arial", font.Font()->Name());
  ASSERT_EQ(3u, ShownDialogs().size());
  EXPECT_EQ(dkFont, ShownDialogs().back().Kind);
}

TEST_F(DialogsTest, PickersStartTheirDialogsAsTheyShouldAndReportAConfirmedChoice) {
  auto* open = Place<TiComponentEditorOpenPicker>(10, 10, 75, 25);
  // A path ending in a slash names a folder but no file, and the picker then proposes "Untitled"
  // as the name.
  open->SetFileName(Root + u"docs/");
  String startName;
  QueueDialogStep([&](TForm* dialog) {
    startName = Get<TEdit>(dialog, u"FileNameEdit")->Text();
    Press(dialog, u"CancelButton");
  });
  Integer changes = 0;
  open->OnChange = [&](TObject*) { ++changes; };
  TTestDriver::Click(open, 10, 10);
  EXPECT_EQ(u"Untitled", ExtractFileName(startName));
  EXPECT_EQ(0, changes + Form->UserChanges);

  auto* save = Place<TiComponentEditorSavePicker>(10, 40, 75, 25);
  save->SetDefaultDir(Root + u"docs");
  save->OnChange = [&](TObject*) { ++changes; };
  String folders[2];
  for (String& folder : folders) {
    // The first run starts in the default folder docs, and the step then moves to Root and saves
    // there. The second run of the same picker must not be sent back to docs.
    QueueFileAnswer(u"out.txt", Root, &folder);
    ASSERT_TRUE(save->Execute());
  }
  // Both sides get a trailing delimiter, so a slash more or less does not decide the comparison.
  EXPECT_EQ(IncludeTrailingPathDelimiter(Root + u"docs"), IncludeTrailingPathDelimiter(folders[0]));
  EXPECT_NE(IncludeTrailingPathDelimiter(Root + u"docs"), IncludeTrailingPathDelimiter(folders[1]));
  EXPECT_EQ(Root + u"out.txt", save->FileName());
  // Both runs confirm the same file name, and each is reported all the same; the cancelled open
  // picker added nothing.
  EXPECT_EQ(2, changes);
  EXPECT_EQ(2, Form->UserChanges);
}

}  // namespace
