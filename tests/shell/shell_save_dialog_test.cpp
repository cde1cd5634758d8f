// The save dialog component: runs of the open/save form driven through the dialog script (typed
// name and Enter, Cancel, a second run from inside the first), what a run copies in and back, the
// 23-byte state record in a stream (read back by Python's struct) and in the settings store, and
// the component in a form file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Exceptions.h"
#include "platform/system/MemoryStream.h"
#include "shell/RzShellDialog.h"
#include "shell/RzShellList.h"
#include "shell/RzShellUtils.h"
#include "shell/ShellClasses.h"
#include "tests/platform/Waiting.h"
#include "tests/platform/shellns/ShellTestSupport.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzEdit.h"

using namespace Rz;

// A form whose methods a form file names as the dialog's handlers.
class THandlersForm : public TForm {
  PUBLISHED_CLASS(THandlersForm)
  explicit THandlersForm(TComponent* AOwner) : TForm(AOwner) {}
  // Empty, because the test only asks whether the events are assigned and never raises them. One
  // method serves the list, tree and combo events.
  void AddItem(TObject*, IShellFolder_NRC*, PCItemIDList, PCItemIDList, Integer, bool&) {}
  bool Help(Word, NativeInt, bool&) { return true; }
};

// Built on the first call and kept from then on. The names given to Method are the ones a form
// file uses, so a line such as "OnHelp = Help" finds its method through this table.
const TClassInfo& THandlersForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<THandlersForm, TForm>(u"THandlersForm")
                                     .Method(u"AddItem", &THandlersForm::AddItem)
                                     .Method(u"Help", &THandlersForm::Help)
                                     .Build();
  return info;
}

namespace {

namespace fs = std::filesystem;

// Execute blocks until its form closes, so a test queues what the user would do first; the step
// then runs inside Execute on the live form, and the results are checked after it returns. A step
// has to end the run, by Enter or a modal result. Anything wanted from the form is copied out
// within the step, because the form is gone afterwards.
class SaveDialog : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    FHome = std::make_unique<TFixtureHome>();
    RegisterShellClasses();
    GetSystemImageList(0);
    GetSystemImageList(1);
    // The queued steps and the records of shown dialogs and message boxes outlive a dialog object,
    // so they are cleared here. Tests that expect one shown dialog or no message box would
    // otherwise count those of an earlier test.
    ResetDialogScript();
    ResetMessageBoxScript();
    // Taken before any run, since TearDown needs the directory the process started in.
    FStartDir = fs::current_path();
    Dialog = std::make_unique<TRzSaveDialog>(nullptr);
    Dialog->SetName(u"RzSaveDialog1");
    // These settings complete a bare name: "chart" becomes chart.jpg in the fixture home.
    Dialog->SetDefaultExt(u"jpg");
    Dialog->SetFilter(u"jpg(*.jpg)|*.jpg");
    Dialog->SetInitialDir(UTF8ToString(FHome->Path()));
  }
  void TearDown() override {
    Dialog.reset();
    fs::current_path(FStartDir);  // a run moves the current directory
    ResetDialogScript();
    ResetMessageBoxScript();
    // Last, when neither the dialog nor the current directory refers to the home any longer.
    FHome.reset();
  }
  // The step a user takes: types Name into the file-name edit and presses Enter.
  static void QueueTypedName(const String& Name, String* Caption = nullptr, String* OkCaption = nullptr) {
    // The step runs later than this call, so Name is captured as a copy. Caption and OkCaption are
    // captured as pointers and must stay valid until Execute returns; null means the text is not
    // wanted.
    QueueDialogStep([Name, Caption, OkCaption](TForm* Form) {
      if (Caption != nullptr) *Caption = Form->Caption();
      if (OkCaption != nullptr) *OkCaption = TTestDriver::Find<TRzBitBtn>(Form, u"btnOpen")->Caption();
      TypeNameAndEnter(Form, Name);
    });
  }
  static void TypeNameAndEnter(TForm* Form, const String& Name) {
    auto* edit = TTestDriver::Find<TRzEdit>(Form, u"edtFileName");
    edit->SetFocus();
    // Selects what the edit already holds, such as the name accepted by an earlier run, so that
    // typing replaces it instead of adding to it.
    edit->SelectAll();
    TTestDriver::TypeText(Name);
    TTestDriver::Key(VK_RETURN);
  }
  String InHome(const std::string& Name) const { return UTF8ToString(FHome->Path() + "/" + Name); }

  std::unique_ptr<TFixtureHome> FHome;
  std::unique_ptr<TRzSaveDialog> Dialog;
  fs::path FStartDir;
};

TEST_F(SaveDialog, ATypedNameGetsTheDefaultExtensionAndTheFolder) {
  String caption, okCaption;
  QueueTypedName(u"chart", &caption, &okCaption);
  ASSERT_TRUE(Dialog->Execute());
  EXPECT_EQ(caption, u"Save As");
  EXPECT_EQ(okCaption, u"&Save");
  ASSERT_EQ(Dialog->Files()->Count(), 1);
  EXPECT_EQ(Dialog->FileName(), InHome("chart.jpg"));
  EXPECT_EQ(Dialog->Form(), nullptr) << "the form lives only for the run";
  // An unused dialog has a form width of -1, so a positive one shows that the run copied the
  // form's size back.
  EXPECT_GT(Dialog->FormWidth(), 0) << "the geometry comes back";
  EXPECT_GT(Dialog->FormHeight(), 0);
  EXPECT_EQ(Dialog->FilterIndex(), 1);
  EXPECT_TRUE(ShownMessageBoxes().empty());

  // The next run starts with the accepted name and a title of the program's choosing.
  Dialog->SetTitle(u"Store the chart");
  String nameShown;
  // Ends the run with a modal result and without typing, so the edit is seen exactly as the run
  // filled it.
  QueueDialogStep([&nameShown, &caption](TForm* Form) {
    caption = Form->Caption();
    nameShown = TTestDriver::Find<TRzEdit>(Form, u"edtFileName")->Text();
    Form->SetModalResult(mrCancel);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(caption, u"Store the chart");
  EXPECT_EQ(nameShown, InHome("chart.jpg")) << "the accepted name, whole";
}

// The folder shown is removed while the form is up (by another program): the form moves to the
// nearest folder still there, as the shell list does beside a tree, and a name typed then is saved
// there. The folder may go alone or with its parent.
TEST_F(SaveDialog, AFolderRemovedWhileShownGivesWayToItsNearestExistingParent) {
  // Shown is the folder the dialog opens in, Removed the one deleted under it, and Left the folder
  // expected afterwards, all relative to the home, with an empty Left for the home itself. With
  // "work/pics" shown and "work" removed, the nearest folder left is the home; with "keep/pics"
  // removed it is "keep".
  const struct {
    const char* Name;
    std::string Shown, Removed, Left;
    bool EmptiedFirst;  // its file removed, and seen to go, before the folder
  } cases[] = {
      {"the folder with its file", "pics", "pics", "", false},
      {"the folder emptied first", "pics", "pics", "", true},
      {"its parent with it", "work/pics", "work", "", false},
      {"the folder below one that stays", "keep/pics", "keep/pics", "keep", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Made anew for each case, because the case before removed it.
    FHome->MakeFolder(c.Shown);
    std::ofstream(FHome->Path() + "/" + c.Shown + "/old.jpg") << "x";
    // The one dialog serves all the cases and still holds the name accepted in the last one, so
    // this folder has to win over that name's folder. The first check in the step makes sure of
    // it.
    Dialog->SetInitialDir(InHome(c.Shown));
    // The slash is added only for a named folder; for the home a trailing one would make the
    // comparison with the list's path fail.
    const String left = UTF8ToString(FHome->Path() + (c.Left.empty() ? "" : "/" + c.Left));
    QueueDialogStep([&](TForm* Form) {
      auto* list = TTestDriver::Find<TRzShellList>(Form, u"ShellList");
      ASSERT_EQ(list->Folder()->PathName(), InHome(c.Shown));
      // Removed once the user sees what it holds.
      ASSERT_TRUE(ServeUntil([&] { return list->Items()->Count() == 1; })) << "the list showed nothing";
      // Waiting until the list is empty separates the two changes. Otherwise the file and the
      // folder could vanish together, which is the first case again.
      if (c.EmptiedFirst) {
        fs::remove(FHome->Path() + "/" + c.Shown + "/old.jpg");
        ASSERT_TRUE(ServeUntil([&] { return list->Items()->Count() == 0; })) << "the list kept the removed file";
      }
      fs::remove_all(FHome->Path() + "/" + c.Removed);
      // The list learns of the removal through a notification and not within the call that removes
      // the folder, so messages are served until it has moved.
      EXPECT_TRUE(ServeUntil([&] { return list->Folder()->PathName() == left; }))
          << "the list stayed in " << UTF8Encode(list->Folder()->PathName());
      // Typed only after the move, since the bare name is completed with the folder shown at that
      // moment.
      TypeNameAndEnter(Form, u"chart");
    });
    ASSERT_TRUE(Dialog->Execute());
    EXPECT_EQ(Dialog->FileName(), left + u"/chart.jpg");
    EXPECT_TRUE(ShownMessageBoxes().empty());
  }
}

TEST_F(SaveDialog, CancelReturnsFalseWithNoFile) {
  // Values unlike the unset -1, so that finding them again after the run means something.
  Dialog->SetFormWidth(600);
  Dialog->SetFormHeight(450);
  QueueDialogCancel();
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(Dialog->Files()->Count(), 0);
  EXPECT_EQ(Dialog->FileName(), u"");
  EXPECT_EQ(Dialog->FormWidth(), 600) << "the geometry comes back after Cancel too";
  EXPECT_EQ(Dialog->FormHeight(), 450);
  // The count is asserted first because the next line reads entry 0.
  ASSERT_EQ(ShownDialogs().size(), 1u);
  EXPECT_EQ(ShownDialogs()[0].Kind, dkSave);
}

TEST_F(SaveDialog, AFormTheUserMaximisedIsStoredMaximisedOverItsRestoredRectangleAndOpensMaximised) {
  Dialog->SetFormWidth(600);
  Dialog->SetFormHeight(450);
  TRect shownAt;
  QueueDialogStep([&shownAt](TForm* Form) {
    // Taken before maximising: this is the rectangle the dialog has to store.
    shownAt = Form->BoundsRect();
    // Done on the native window and not through the form's own property, so the form has to notice
    // a change made from outside.
    Form->NativeWindow()->SetState(nwsMaximized);  // the window manager's maximise button
    Form->SetModalResult(mrCancel);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(Dialog->FormWindowState(), wsMaximized);
  // The four stored numbers are joined into a rectangle to compare position and size at once.
  // Storing the maximised bounds would lose the size to go back to.
  EXPECT_EQ(Bounds(Dialog->FormLeft(), Dialog->FormTop(), Dialog->FormWidth(), Dialog->FormHeight()), shownAt)
      << "the rectangle it goes back to, not the screen it filled";
  EXPECT_EQ(shownAt.Width(), 600);

  // Through the state record into another dialog, which opens the form maximised over it.
  TMemoryStream stream;
  Dialog->WriteStateToStream(stream);
  // A dialog with nothing set, so whatever it shows can only have come from the record.
  TRzSaveDialog next(nullptr);
  // Writing left the position at the end of the stream; reading has to start at the record's first
  // byte.
  stream.SetPosition(0);
  next.ReadStateFromStream(stream);
  TNativeWindowState state = nwsNormal;
  TRect bounds, restored;
  // Reads three things separately: the window's state, the bounds it fills now, and the rectangle
  // kept for restoring. A form merely sized to the work area would pass the second check but not
  // the first.
  QueueDialogStep([&](TForm* Form) {
    state = Form->NativeWindow()->State();
    bounds = Form->BoundsRect();
    restored = Form->RestoredBounds();
    // Restored before closing, so the run stores the normal state together with the width of 600.
    Form->SetWindowState(wsNormal);
    Form->SetModalResult(mrCancel);
  });
  EXPECT_FALSE(next.Execute());
  EXPECT_EQ(state, nwsMaximized);
  EXPECT_EQ(bounds, Screen->WorkAreaRect());
  EXPECT_EQ(restored, shownAt);
  EXPECT_EQ(next.FormWindowState(), wsNormal) << "restored by the user before closing";
  EXPECT_EQ(next.FormWidth(), 600);
}

TEST_F(SaveDialog, ASecondRunWhileOneRunsIsRefused) {
  String refusal;
  // The step runs inside the outer Execute, so this inner call meets a dialog that is already
  // running. The exception is caught within the step, which lets the outer run go on and end by
  // Cancel.
  QueueDialogStep([this, &refusal](TForm* Form) {
    try {
      Dialog->Execute();
    } catch (const Exception& e) {
      refusal = e.Message();
    }
    Form->SetModalResult(mrCancel);
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_EQ(refusal, u"TRzSaveDialog already executing");
  // The refused call left the dialog able to run again.
  QueueDialogCancel();
  EXPECT_FALSE(Dialog->Execute());
}

TEST_F(SaveDialog, TheStateRecordReadsBackInPython) {
  // The values differ from one another, so swapped fields would show, and the negative one shows
  // that the position is stored with its sign.
  Dialog->SetFormLeft(-5);
  Dialog->SetFormTop(20);
  Dialog->SetFormWidth(640);
  Dialog->SetFormHeight(480);
  Dialog->SetFormWindowState(wsMaximized);
  Dialog->SetFormPosition(poDesigned);
  // Adds to the options already there. Of all the options, the record carries only whether the
  // tree is shown.
  Dialog->SetOptions(Dialog->Options() + TRzOpenSaveOptions{osoShowTree});
  Dialog->SetFormSplitterPos(210);
  TMemoryStream stream;
  Dialog->WriteStateToStream(stream);
  // Four 4-byte integers, three single bytes and one more integer: 16 + 3 + 4 = 23. There is no
  // padding, which a plain struct would normally add before the last integer.
  ASSERT_EQ(stream.Size(), 23);
  const fs::path file = fs::path(FHome->Path()) / "state.bin";
  // The temporary stream closes with the statement, so the file is complete when Python opens it.
  std::ofstream(file, std::ios::binary).write(static_cast<const char*>(stream.Memory()), 23);
  const std::string command = "/usr/bin/python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(); "
                              "print(len(d), *struct.unpack('<iiiiBBBi', d))\" " + file.string();
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof(line), pipe), nullptr);
  pclose(pipe);
  // The length comes first, then left, top, width and height. Of the three bytes, 2 is
  // wsMaximized, 0 is poDesigned and 1 is the tree flag; 210 is the splitter position.
  EXPECT_STREQ(line, "23 -5 20 640 480 2 0 1 210\n");

  // Read back into a fresh dialog unchanged, the tree flag included and no other option touched.
  TRzSaveDialog copy(nullptr);
  // Starts with an option the record does not carry, to show that reading adds osoShowTree and
  // leaves this one in place.
  copy.SetOptions({osoOverwritePrompt});
  stream.SetPosition(0);
  copy.ReadStateFromStream(stream);
  EXPECT_EQ(copy.FormLeft(), -5);
  EXPECT_EQ(copy.FormTop(), 20);
  EXPECT_EQ(copy.FormWidth(), 640);
  EXPECT_EQ(copy.FormHeight(), 480);
  EXPECT_EQ(copy.FormWindowState(), wsMaximized);
  EXPECT_EQ(copy.FormPosition(), poDesigned);
  EXPECT_EQ(copy.FormSplitterPos(), 210);
  EXPECT_EQ(copy.Options(), (TRzOpenSaveOptions{osoOverwritePrompt, osoShowTree}));

  TMemoryStream shortStream;
  // Three bytes short, so the data ends inside the last integer, and reading has to fail instead
  // of accepting part of a record.
  shortStream.WriteBuffer(stream.Memory(), 20);
  shortStream.SetPosition(0);
  EXPECT_THROW(copy.ReadStateFromStream(shortStream), EReadError);
}

TEST_F(SaveDialog, TheStateRecordInTheSettingsStore) {
  Dialog->SetFormWidth(700);
  Dialog->SetFormSplitterPos(99);
  Dialog->WriteStateToRegistry(HKEY_CURRENT_USER, u"Software\\ForceGauge\\Dialogs", u"Save");
  TRzSaveDialog copy(nullptr);
  // A different dialog reads the value, so nothing but the settings store links the two.
  copy.ReadStateFromRegistry(HKEY_CURRENT_USER, u"Software\\ForceGauge\\Dialogs", u"Save");
  EXPECT_EQ(copy.FormWidth(), 700);
  EXPECT_EQ(copy.FormSplitterPos(), 99);

  // A missing value is an error, not a silent return to defaults; a caller reading settings for
  // the first time has to expect it.
  EXPECT_THROW(copy.ReadStateFromRegistry(HKEY_CURRENT_USER, u"Software\\ForceGauge\\Dialogs", u"Missing"),
               EReadError);
  {
    // The block closes this registry object before the dialog opens the same key. The key is
    // opened without the create flag because the write above has already made it.
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"Software\\ForceGauge\\Dialogs", false));
    // 129 bytes, well beyond the 23 of a record. A value that is too long or of the wrong type
    // raises ERegistryException, while a missing one raises EReadError.
    const std::vector<Byte> tooLong(129, 0);
    registry.WriteBinaryData(u"TooLong", tooLong.data(), static_cast<Integer>(tooLong.size()));
    registry.WriteString(u"Text", u"not a record");
  }
  EXPECT_THROW(copy.ReadStateFromRegistry(HKEY_CURRENT_USER, u"Software\\ForceGauge\\Dialogs", u"TooLong"),
               ERegistryException);
  EXPECT_THROW(copy.ReadStateFromRegistry(HKEY_CURRENT_USER, u"Software\\ForceGauge\\Dialogs", u"Text"),
               ERegistryException);
}

TEST_F(SaveDialog, AFormFileSetsTheAddItemAndHelpHandlersAndTheHistory) {
  // The dialog's own class was registered in SetUp; this adds the form class that the text names
  // as its root.
  RegisterClasses<THandlersForm>();
  auto* form = new THandlersForm(nullptr);
  // The form passed in is the root of the text, and the handler names are looked up among its
  // published methods. AddItem appears three times to cover each of the events separately.
  ReadComponentText(form, u"object MainForm: THandlersForm\n"
                          "  object RzSaveDialog1: TRzSaveDialog\n"
                          "    HistoryList.Strings = (\n"
                          "      'first.csv'\n"
                          "      'second.csv')\n"
                          "    OnAddListItem = AddItem\n"
                          "    OnAddTreeItem = AddItem\n"
                          "    OnAddComboItem = AddItem\n"
                          "    OnHelp = Help\n"
                          "  end\n"
                          "end\n");
  auto* dialog = TTestDriver::Find<TRzSaveDialog>(form, u"RzSaveDialog1");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->OnAddListItem().Assigned());
  EXPECT_TRUE(dialog->OnAddTreeItem().Assigned());
  EXPECT_TRUE(dialog->OnAddComboItem().Assigned());
  EXPECT_TRUE(dialog->OnHelp.Assigned());
  // Asserted because the next line reads the second entry.
  ASSERT_EQ(dialog->HistoryList()->Count(), 2);
  EXPECT_EQ(dialog->HistoryList()->Strings(1), u"second.csv");
  // Also frees the dialog, which reading the text created as a component of this form.
  delete form;
}

TEST_F(SaveDialog, AFormFileStoresOnlyWhatDiffersFromTheDefaults) {
  auto* form = new TForm(nullptr);
  ReadComponentText(form, u"object MainForm: TForm\n"
                          "  object RzSaveDialog1: TRzSaveDialog\n"
                          "    DefaultExt = 'jpg'\n"
                          "    Filter = 'jpg(*.jpg)|*.jpg'\n"
                          "    Left = 8\n"
                          "    Top = 8\n"
                          "  end\n"
                          "end\n");
  auto* dialog = TTestDriver::Find<TRzSaveDialog>(form, u"RzSaveDialog1");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->DefaultExt(), u"jpg");
  EXPECT_EQ(dialog->Filter(), u"jpg(*.jpg)|*.jpg");
  // The text does not mention the options, so they stay at the defaults of a save dialog. The -1
  // below likewise stands for a width that was never set.
  EXPECT_EQ(dialog->Options(), kDefaultSaveDialogOptions);
  EXPECT_EQ(dialog->FilterIndex(), 1);
  EXPECT_EQ(dialog->FormWidth(), -1);
  EXPECT_EQ(dialog->HotTrackColor(), TColor(1350640));

  // Moves one property away from its default, so that the text has something new to store beside
  // DefaultExt.
  dialog->SetOptions(dialog->Options() + TRzOpenSaveOptions{osoOverwritePrompt});
  const std::string text = UTF8Encode(ComponentToText(form));
  EXPECT_NE(text.find("DefaultExt = 'jpg'"), std::string::npos) << text;
  EXPECT_NE(text.find("osoOverwritePrompt"), std::string::npos) << text;
  // Each of these is still at its default. The search covers the whole text, so a name turning up
  // anywhere in it, even inside another, counts as stored.
  for (const char* unstored : {"FilterIndex", "FormWidth", "FrameColor", "ToolBtnVisualStyle", "HistoryList"})
    EXPECT_EQ(text.find(unstored), std::string::npos) << unstored << " is at its default\n" << text;
  delete form;
}

}  // namespace
