// The open/save form read from its form file on the headless window system: the places bar from
// the settings store's policy values, the options carried onto the shell controls, the file types,
// the tree shown (scrolled to the dialog's folder) and hidden (button, F12), the list's selection
// written into the file-name edit, the show step's start folder, and the layout after resizing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Registry.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellList.h"
#include "shell/RzShellOpenSaveForm.h"
#include "shell/RzShellTree.h"
#include "shell/RzShellUtils.h"
#include "shell/RzSplit.h"
#include "shell/ShellClasses.h"
#include "tests/platform/shellns/ShellTestSupport.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzCheckBox.h"
#include "widgets/RzComboBox.h"
#include "widgets/RzEdit.h"
#include "widgets/RzPanel.h"
#include "widgets/RzToolButton.h"

using namespace Rz;

namespace {

namespace fs = std::filesystem;

// Drives a TRzShellOpenSaveForm without its modal loop: a test prepares folders or policy values,
// creates the form, changes it through setters, keys and clicks, and reads the outcome back from
// the child controls. Folders and policy have to be in place before Make, because the places bar
// is already filled when creation returns. Options, names and start folders go in before Show, and
// posted messages are then processed so that focus, links and layout have settled. The helpers
// share one raw Form pointer that TearDown deletes, so a test that deletes the form itself also
// sets the pointer to null.
class OpenSaveForm : public ::testing::Test {
protected:
  // Installed once for the suite, before the first form is created; the tests then share this
  // window system.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    FHome = std::make_unique<TFixtureHome>();
    RegisterShellClasses();
    GetSystemImageList(0);  // made once per process
    GetSystemImageList(1);
  }
  void TearDown() override {
    // The modifier state is not held by the form, so deleting the form would not clear it. Without
    // the reset, a Shift left down by one test would change the keys of the next, where F12 and
    // Shift+F12 mean different things.
    SetKeyboardModifiers(false, false, false);
    // The form goes before the home, since its list and tree may still be showing folders there. A
    // test that has already deleted the form left null here, which delete accepts.
    delete Form;
    FHome.reset();
  }
  // The form gets no owner, so nothing but TearDown or the test frees it. Calling this again
  // without deleting the first form would lose the only pointer to it.
  TRzShellOpenSaveForm* Make() {
    Form = TCustomForm::Create<TRzShellOpenSaveForm>(nullptr);
    return Form;
  }
  // The form shown the way the dialog shows it, without its modal loop.
  TRzShellOpenSaveForm* MakeShown(TRzOpenSaveOptions Options) {
    Make();
    // Set before Show so that the show step already finds the options, such as whether a tree is
    // allowed.
    Form->SetOptions(Options);
    Form->Show();
    TTestDriver::ProcessMessages();
    return Form;
  }
  // Opens the key with the create flag, so a callback that writes nothing still leaves an empty
  // key behind. The form treats that differently from no key at all: no places instead of the five
  // usual ones. Call it before Make; a form that already exists keeps the places it has read.
  void WritePolicy(const std::function<void(TRegistry&)>& Write) {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(kPlacesBarKey, true));
    Write(registry);
  }
  // The ids come in button order. A place given by a path has no folder id and appears as
  // csidlNone.
  std::vector<TCSIDL> PlaceIds() const {
    std::vector<TCSIDL> ids;
    for (const auto& place : Form->Places()) ids.push_back(place->CSIDL);
    return ids;
  }
  // Goes through all five buttons, not through Places(), which may be shorter: the buttons past
  // its end have to be hidden.
  Integer VisiblePlaceButtons() const {
    Integer count = 0;
    for (Integer i = 0; i < 5; ++i) count += Form->PlaceButton(i)->Visible() ? 1 : 0;
    return count;
  }
  std::string Home() const { return FHome->Path(); }

  std::unique_ptr<TFixtureHome> FHome;
  // Owned by hand and null while no form exists.
  TRzShellOpenSaveForm* Form = nullptr;
};

TEST_F(OpenSaveForm, ReadsItsFormFileWithTheEditFirstInTheTabOrder) {
  Make();
  EXPECT_EQ(Form->ClientWidth(), 552);
  EXPECT_EQ(Form->ClientHeight(), 382);
  EXPECT_TRUE(Form->KeyPreview());
  EXPECT_EQ(Form->Constraints()->MinWidth(), 560);
  EXPECT_EQ(Form->Constraints()->MinHeight(), 420);
  EXPECT_EQ(Form->ShellTree()->Parent(), Form->Splitter()->UpperLeftPane());
  EXPECT_EQ(Form->ShellList()->Parent(), Form->Splitter()->LowerRightPane());
  EXPECT_EQ(Form->ShellCombo()->ShellList(), Form->ShellList()) << "the combo starts linked to the list";
  EXPECT_EQ(Form->Splitter()->Position(), 160);
  EXPECT_TRUE(Form->OpenButton()->Default());
  EXPECT_EQ(Form->OpenButton()->ModalResult(), mrOk);
  // With no options set, the name is typed into the plain edit and the combo box in its place
  // stays hidden; the Help button waits for osoShowHelp.
  EXPECT_FALSE(TTestDriver::Find<TControl>(Form, u"cbxFileName")->Visible());
  EXPECT_FALSE(TTestDriver::Find<TControl>(Form, u"btnHelp")->Visible());
  // The file-name edit is the first control to take the focus.
  Form->Show();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Form->ActiveControl(), Form->FileNameEdit());
}

TEST_F(OpenSaveForm, WithoutAPolicyTheBarShowsTheFiveUsualPlaces) {
  Make();
  // This order also gives each slot its fallback: slot 0 falls back to csidlRecent, slot 3 to
  // csidlDrives. The tests with unusable values below rely on the same order.
  EXPECT_EQ(PlaceIds(), (std::vector<TCSIDL>{csidlRecent, csidlDesktop, csidlPersonal, csidlDrives, csidlNetwork}));
  EXPECT_EQ(VisiblePlaceButtons(), 5);
  for (Integer i = 0; i < 5; ++i) EXPECT_EQ(Form->PlaceButton(i)->Caption(), Form->Places()[i]->Caption);
  EXPECT_FALSE(Form->Places()[1]->Caption.empty()) << "the desktop has a name";
}

TEST_F(OpenSaveForm, PolicyValuesFillTheButtonsInOrderWithoutGaps) {
  // Creates the key and writes no value, the case that has to be told apart from a missing key.
  WritePolicy([](TRegistry&) {});
  Make();
  EXPECT_TRUE(Form->Places().empty());
  EXPECT_EQ(VisiblePlaceButtons(), 0) << "a key without values hides every place";
  // The bar does not follow later policy changes, so the second set of values needs a new form.
  delete Form;
  Form = nullptr;

  WritePolicy([](TRegistry& r) {
    // Slots 1, 2 and 4 have no value and are skipped, so Place3 moves up to button 1. A missing
    // value closes the gap, while an unusable one keeps its slot with the default.
    r.WriteInteger(u"Place0", csidlDrives);
    r.WriteInteger(u"Place3", csidlDesktop);
  });
  Make();
  EXPECT_EQ(PlaceIds(), (std::vector<TCSIDL>{csidlDrives, csidlDesktop}));
  EXPECT_TRUE(Form->PlaceButton(0)->Visible());
  EXPECT_TRUE(Form->PlaceButton(1)->Visible());
  EXPECT_FALSE(Form->PlaceButton(2)->Visible());
}

TEST_F(OpenSaveForm, UnusableFolderIdsAndBinaryValuesGiveTheSlotsDefault) {
  // Four bytes is also the size of an integer value, so the length would not give this one away;
  // only its type does.
  const Byte binary[] = {1, 2, 3, 4};
  WritePolicy([&binary](TRegistry& r) {
    r.WriteInteger(u"Place0", 12);   // no folder behind this id
    r.WriteInteger(u"Place1", -1);   // below the ids
    r.WriteInteger(u"Place2", 62);   // above them
    r.WriteBinaryData(u"Place3", binary, sizeof(binary));  // not a number at all
    r.WriteInteger(u"Place4", csidlFavorites);
  });
  Make();  // a binary value must not stop the form from opening
  // The fallback is decided slot by slot: slots 0 to 3 take their own defaults, and Place4 after
  // them is still read and keeps csidlFavorites.
  EXPECT_EQ(PlaceIds(), (std::vector<TCSIDL>{csidlRecent, csidlDesktop, csidlPersonal, csidlDrives, csidlFavorites}));
  EXPECT_EQ(VisiblePlaceButtons(), 5);
}

TEST_F(OpenSaveForm, PathPlacesAreNamedByTheirLastComponent) {
  FHome->MakeFolder("Projects");
  // The variable has to exist until Make returns, because it is expanded when the form reads the
  // policy and not when the value is written. The place then holds the finished path, so the
  // variable can be removed before the checks.
  setenv("FG_PLACE_TEST", Home().c_str(), 1);
  WritePolicy([](TRegistry& r) {
    r.WriteExpandString(u"Place0", u"%FG_PLACE_TEST%/Projects/");
    r.WriteString(u"Place1", u"   ");  // blank: the slot's default
    r.WriteString(u"Place2", u"/");
  });
  Make();
  unsetenv("FG_PLACE_TEST");
  // Three of the five slots have values, and the lines below index all three, so a wrong count has
  // to stop the test here.
  ASSERT_EQ(Form->Places().size(), 3u);
  const TRzPlaceData& path = *Form->Places()[0];
  EXPECT_EQ(path.CSIDL, csidlNone);
  EXPECT_EQ(path.Path, UTF8ToString(Home() + "/Projects")) << "expanded, without the trailing delimiter";
  EXPECT_EQ(path.Caption, u"Projects");
  EXPECT_EQ(Form->Places()[1]->CSIDL, csidlDesktop);
  // The root consists of nothing but a delimiter; stripping it as for the first place would leave
  // an empty path.
  EXPECT_EQ(Form->Places()[2]->Path, u"/");
  EXPECT_FALSE(Form->Places()[2]->Caption.empty()) << "a root is named by its display name";

  // A click on a path place browses there and presses only that place's button.
  Form->PlaceButton(0)->Click();
  // Compared with the path the place holds, so the expanded text is shown to be usable for
  // browsing as well as for display.
  EXPECT_EQ(Form->ShellList()->Folder()->PathName(), path.Path);
  EXPECT_TRUE(Form->PlaceButton(0)->Down());
  EXPECT_FALSE(Form->PlaceButton(2)->Down());
}

TEST_F(OpenSaveForm, OptionsAreCarriedOntoTheShellControls) {
  Make();
  // An option missing from this set counts as off: without osoHideReadOnly the read-only box
  // shows, without osoShowHints there are no hints, and without osoOleDrop neither list nor tree
  // accepts drops.
  Form->SetOptions({osoAllowMultiselect, osoShowHelp, osoShowHidden, osoHideFoldersInListWhenTreeVisible, osoOleDrag});
  EXPECT_TRUE(Form->ShellList()->MultiSelect());
  EXPECT_TRUE(TTestDriver::Find<TControl>(Form, u"chkReadOnly")->Visible());
  EXPECT_TRUE(TTestDriver::Find<TControl>(Form, u"btnHelp")->Visible());
  EXPECT_FALSE(Form->ShowHint());
  const TRzShellListOptions list = Form->ShellList()->Options();
  EXPECT_TRUE(list.Contains(sloShowHidden));
  EXPECT_TRUE(list.Contains(sloHideFoldersWhenLinkedToTree));
  EXPECT_TRUE(list.Contains(sloOleDrag));
  EXPECT_FALSE(list.Contains(sloOleDrop));
  EXPECT_FALSE(list.Contains(sloFilesCanBeFolders));
  EXPECT_TRUE(list.Contains(sloAutoFill)) << "options the form does not map stay as they were";
  const TRzShellTreeOptions tree = Form->ShellTree()->Options();
  EXPECT_TRUE(tree.Contains(stoShowHidden));
  EXPECT_TRUE(tree.Contains(stoOleDrag));
  EXPECT_FALSE(tree.Contains(stoOleDrop));

  // This set has no option in common with the one before, so what was switched on has to go off
  // again. It would fail if SetOptions added to the earlier options instead of replacing them.
  Form->SetOptions({osoHideReadOnly, osoShowHints, osoFilesCanBeFolders});
  EXPECT_FALSE(Form->ShellList()->MultiSelect());
  EXPECT_FALSE(TTestDriver::Find<TControl>(Form, u"chkReadOnly")->Visible());
  EXPECT_FALSE(TTestDriver::Find<TControl>(Form, u"btnHelp")->Visible());
  EXPECT_TRUE(Form->ShowHint());
  EXPECT_FALSE(Form->ShellList()->Options().Contains(sloShowHidden));
  EXPECT_TRUE(Form->ShellList()->Options().Contains(sloFilesCanBeFolders));

  // The read-only box starts unchecked whatever the options say, and sets the option when checked.
  Form->SetOptions({osoReadOnly});
  auto* box = TTestDriver::Find<TRzCheckBox>(Form, u"chkReadOnly");
  EXPECT_FALSE(box->Checked());
  box->SetChecked(true);
  EXPECT_TRUE(Form->Options().Contains(osoReadOnly));
  // Clearing the box takes the option out again, so the form's options follow the box in both
  // directions.
  box->SetChecked(false);
  EXPECT_FALSE(Form->Options().Contains(osoReadOnly));
}

TEST_F(OpenSaveForm, FilterEntriesAndTheChosenIndex) {
  // Filter and Index go in; the rest is expected back: the entries' texts and masks, the index the
  // form then reports, and the filter handed to the list. Indexes count from 1, and 0 is read back
  // when there are no entries.
  struct Case {
    const char16_t* Filter;
    Integer Index;
    std::vector<String> Texts;
    std::vector<String> Masks;
    Integer ReadBack;
    const char16_t* ListFilter;
  };
  // The filter text splits at the bars into pairs of description and mask.
  // "jpg(*.jpg)|*.jpg|All|*.*" gives two entries, so index 2 picks "All" and the list filters by
  // "*.*", while index 1 gives it "*.jpg".
  const Case cases[] = {
      {u"jpg(*.jpg)|*.jpg|All|*.*", 2, {u"jpg(*.jpg)", u"All"}, {u"*.jpg", u"*.*"}, 2, u"*.*"},
      {u"jpg(*.jpg)|*.jpg|All|*.*", 1, {u"jpg(*.jpg)", u"All"}, {u"*.jpg", u"*.*"}, 1, u"*.jpg"},
      // Out of range: the first entry is selected, the list keeps the whole filter text.
      {u"jpg(*.jpg)|*.jpg|All|*.*", 0, {u"jpg(*.jpg)", u"All"}, {u"*.jpg", u"*.*"}, 1, u"jpg(*.jpg)|*.jpg|All|*.*"},
      {u"jpg(*.jpg)|*.jpg|All|*.*", 3, {u"jpg(*.jpg)", u"All"}, {u"*.jpg", u"*.*"}, 1, u"jpg(*.jpg)|*.jpg|All|*.*"},
      // A description without a mask at the end.
      {u"Pictures|*.png;*.jpg|Other", 2, {u"Pictures", u"Other"}, {u"*.png;*.jpg", u""}, 2, u""},
      {u"", 1, {}, {}, 0, u""},
  };
  for (const Case& c : cases) {
    // A new form for each case, so that no entry or index of the case before can make this one
    // pass.
    Make();
    Form->SetFilter(c.Filter);
    // Set after the filter, because the index chooses among the entries the filter has just made.
    Form->SetFilterIndex(c.Index);
    TStrings* items = Form->FileTypes()->Items();
    std::vector<String> texts, masks;
    for (Integer i = 0; i < items->Count(); ++i) {
      texts.push_back(items->Strings(i));
      // The mask travels as the item's object. Even an entry without a mask, such as "Other",
      // needs a record there holding an empty text, since the cast and the access do not check for
      // null.
      masks.push_back(static_cast<TFilterItemRec*>(items->Objects(i))->FExtension);
    }
    const std::string what = UTF8Encode(c.Filter) + " index " + std::to_string(c.Index);
    EXPECT_EQ(texts, c.Texts) << what;
    EXPECT_EQ(masks, c.Masks) << what;
    EXPECT_EQ(Form->FilterIndex(), c.ReadBack) << what;
    EXPECT_EQ(Form->ShellList()->FileFilter(), c.ListFilter) << what;
    delete Form;
    Form = nullptr;
  }
}

TEST_F(OpenSaveForm, TheTreeFollowsItsButtonAndF12OnlyWhenAllowed) {
  FHome->MakeFolder("work");
  // osoAllowTree permits the tree but does not show it; osoShowTree is what records that it is
  // showing.
  MakeShown({osoAllowTree});
  auto* pane = Form->Splitter()->UpperLeftPane();
  auto* button = TTestDriver::Find<TRzToolButton>(Form, u"btnShowTree");
  EXPECT_FALSE(pane->Visible());
  EXPECT_EQ(Form->ShellCombo()->ShellList(), Form->ShellList());

  // The key goes to whichever control has the focus; the form gets to see it first because
  // KeyPreview is on.
  TTestDriver::Key(VK_F12);
  EXPECT_TRUE(pane->Visible());
  EXPECT_TRUE(button->Down());
  EXPECT_TRUE(Form->Options().Contains(osoShowTree));
  // Showing the tree changes the chain of links: the combo now leads to the tree and the tree to
  // the list. While the tree is hidden the combo leads straight to the list and the tree has none,
  // so a hidden tree cannot steer the list.
  EXPECT_EQ(Form->ShellCombo()->ShellTree(), Form->ShellTree());
  EXPECT_EQ(Form->ShellTree()->ShellList(), Form->ShellList());
  EXPECT_TRUE(Form->ShellTree()->TabStop());

  TTestDriver::Key(VK_F12, {ssShift});
  EXPECT_TRUE(pane->Visible()) << "F12 with Shift is not the tree key";

  // Hiding the tree while it has the focus gives the focus to the list.
  Form->ShellTree()->SetFocus();
  TTestDriver::Key(VK_F12);
  EXPECT_FALSE(pane->Visible());
  EXPECT_FALSE(button->Down());
  EXPECT_FALSE(Form->Options().Contains(osoShowTree));
  EXPECT_TRUE(Form->ShellList()->Focused());
  EXPECT_EQ(Form->ShellCombo()->ShellList(), Form->ShellList());
  EXPECT_EQ(Form->ShellTree()->ShellList(), nullptr);

  TTestDriver::Click(button, 5, 5);
  EXPECT_TRUE(pane->Visible()) << "the tool button shows it as well";
  EXPECT_TRUE(button->Down());
}

// The tree shows the dialog's folder where the eye falls: below many folders, it is scrolled to.
TEST_F(OpenSaveForm, TheTreeShownScrollsToTheDialogsFolder) {
  // The names run from f100 to f159, all of one length, so they sort by number, and "zz" comes
  // after all sixty. Its row therefore lies far below the top unless the tree scrolls.
  for (int i = 0; i < 60; ++i) FHome->MakeFolder("many/f" + std::to_string(100 + i));
  FHome->MakeFolder("many/zz");
  const String folder = UTF8ToString(Home() + "/many/zz");
  Make();
  Form->SetOptions({osoAllowTree});
  // Only the folder part matters here: the show step takes it as the start folder, and chart.jpg
  // does not have to exist.
  Form->SetFileName(folder + u"/chart.jpg");
  Form->Show();
  TTestDriver::ProcessMessages();
  TRzShellTree* tree = Form->ShellTree();
  auto* button = TTestDriver::Find<TRzToolButton>(Form, u"btnShowTree");
  for (const char* how : {"F12", "button"}) {
    SCOPED_TRACE(how);
    if (std::string(how) == "F12")
      TTestDriver::Key(VK_F12);
    else
      TTestDriver::Click(button, 5, 5);
    TTestDriver::ProcessMessages();
    ASSERT_TRUE(Form->Splitter()->UpperLeftPane()->Visible());
    ASSERT_NE(tree->Selected(), nullptr);
    EXPECT_EQ(tree->SelectedPathName(), folder);
    // An empty rectangle is ruled out first, because one of all zeros would pass both edge checks
    // although no row is drawn.
    const TRect row = tree->Selected()->DisplayRect(false);
    EXPECT_FALSE(IsRectEmpty(row));
    EXPECT_GE(row.Top, 0);
    EXPECT_LE(row.Bottom, tree->ClientHeight());
    // Hidden again with the tree scrolled to its top, for the next way of showing it.
    TTestDriver::Key(VK_F12);
    tree->SetTopItem(tree->Items()->GetFirstNode());
  }
}

TEST_F(OpenSaveForm, WithoutTheTreeOptionThereIsNoTreeButtonAndF12DoesNothing) {
  // With no options at all the tree is not permitted, so neither its button nor its key may work.
  MakeShown({});
  auto* button = TTestDriver::Find<TRzToolButton>(Form, u"btnShowTree");
  EXPECT_FALSE(button->Visible());
  EXPECT_EQ(TTestDriver::Find<TControl>(Form, u"btnList")->Left(), 361) << "the view buttons close the gap";
  EXPECT_EQ(TTestDriver::Find<TControl>(Form, u"btnDetails")->Left(), 384);
  TTestDriver::Key(VK_F12);
  EXPECT_FALSE(Form->Splitter()->UpperLeftPane()->Visible());
}

TEST_F(OpenSaveForm, F4OpensTheLookInListAndASecondF4AppliesTheHighlightedFolder) {
  FHome->MakeFolder("work");
  MakeShown({});
  const String home = UTF8ToString(Home());
  // Starts one level down so that the entry above the current one in the combo is the home folder.
  Form->ShellCombo()->SelectedFolder()->SetPathName(home + u"/work");
  TTestDriver::ProcessMessages();
  TTestDriver::Key(VK_F4);
  EXPECT_TRUE(Form->ShellCombo()->DroppedDown());
  EXPECT_TRUE(Form->ShellCombo()->Focused());
  // Highlight the entry above the current one (its parent) and close with F4.
  Form->ShellCombo()->SetItemIndex(Form->ShellCombo()->ItemIndex() - 1);
  TTestDriver::Key(VK_F4);
  TTestDriver::ProcessMessages();
  EXPECT_FALSE(Form->ShellCombo()->DroppedDown());
  EXPECT_TRUE(Form->ShellList()->Focused());
  EXPECT_EQ(Form->ShellList()->Folder()->PathName(), home) << "the highlighted folder was applied";
}

TEST_F(OpenSaveForm, TheShowStepStartsInTheFolderOfTheTypedName) {
  FHome->MakeFolder("pictures");
  Make();
  const String folder = UTF8ToString(Home() + "/pictures");
  // The show step splits this: the folder goes to the combo and only "chart.jpg" stays in the
  // edit.
  Form->SetFileName(folder + u"/chart.jpg");
  Form->Show();
  TTestDriver::ProcessMessages();
  EXPECT_EQ(Form->ShellCombo()->SelectedFolder()->PathName(), folder);
  EXPECT_EQ(Form->FileNameEdit()->Text(), u"chart.jpg");
  EXPECT_TRUE(Form->Executing());
  // The property changes its meaning with the state: before Show it holds the name to start with,
  // during the run the accepted name, which is empty until something is accepted.
  EXPECT_EQ(Form->FileName(), u"") << "while shown, the name is the accepted one";
  Form->Hide();
  EXPECT_FALSE(Form->Executing());
}

TEST_F(OpenSaveForm, SelectedFilesAreWrittenIntoTheNameEdit) {
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the form lists the folder.
  std::ofstream(Home() + "/a.txt") << "a";
  std::ofstream(Home() + "/b.txt") << "b";
  FHome->MakeFolder("sub");
  Make();
  Form->SetInitialDir(UTF8ToString(Home()));
  Form->SetOptions({osoAllowMultiselect});
  Form->Show();
  TTestDriver::ProcessMessages();
  TRzShellList* list = Form->ShellList();
  // Finds an item by the start of its caption, so it works whether or not the list shows
  // extensions. Gives null if none matches, and the first match otherwise, so the fixture's names
  // must differ in their first letters.
  auto item = [list](const String& Caption) -> TListItem* {
    for (Integer i = 0; i < list->Items()->Count(); ++i)
      if (list->Items()->Item(i)->Caption().rfind(Caption, 0) == 0) return list->Items()->Item(i);
    return nullptr;
  };
  ASSERT_NE(item(u"a"), nullptr);
  ASSERT_NE(item(u"sub"), nullptr);
  item(u"a")->SetSelected(true);
  // With two files selected, each name is quoted and a blank separates them; a single file is
  // written without quotes, as the last check shows.
  item(u"b")->SetSelected(true);
  EXPECT_EQ(Form->FileNameEdit()->Text(), u"\"a.txt\" \"b.txt\"");
  list->ClearSelection();
  item(u"sub")->SetSelected(true);
  item(u"b")->SetSelected(true);
  EXPECT_EQ(Form->FileNameEdit()->Text(), item(u"b")->Caption()) << "a folder among them is left out";
}

TEST_F(OpenSaveForm, EnterInTheListOpensASelectedFolderAndTakesASelectedFile) {
  FHome->MakeFolder("sub");
  std::ofstream(Home() + "/sub/inner.txt") << "x";
  Make();
  Form->SetInitialDir(UTF8ToString(Home()));
  // A name typed beforehand, to show that walking into a folder from the list does not overwrite
  // it.
  Form->SetFileName(u"report.csv");
  Form->Show();
  TTestDriver::ProcessMessages();
  TRzShellList* list = Form->ShellList();
  // Gives the list the focus, or Enter would go to the file-name edit. The item is both selected
  // and focused, since selection and keyboard focus are set separately in a list view.
  auto select = [list](const String& Caption) {
    for (Integer i = 0; i < list->Items()->Count(); ++i)
      if (list->Items()->Item(i)->Caption().rfind(Caption, 0) == 0) {
        list->SetFocus();
        list->SetSelected(list->Items()->Item(i));
        list->SetItemFocused(list->Items()->Item(i));
        return true;
      }
    return false;
  };
  ASSERT_TRUE(select(u"sub"));
  TTestDriver::Key(VK_RETURN);
  // The Open button is the form's default button, so an Enter that the list did not use itself
  // would press it and end the dialog with mrOk.
  EXPECT_EQ(Form->ModalResult(), mrNone) << "Enter on a folder pressed OK";
  EXPECT_EQ(list->Folder()->PathName(), UTF8ToString(Home() + "/sub"));
  EXPECT_EQ(Form->FileNameEdit()->Text(), u"report.csv");

  // A file: Enter takes it as a double click would.
  ASSERT_TRUE(select(u"inner"));
  TTestDriver::Key(VK_RETURN);
  EXPECT_EQ(Form->ModalResult(), mrOk);
}

TEST_F(OpenSaveForm, ResizingLaysOutTheSplitterButtonsFieldsAndGrip) {
  MakeShown({});
  // Larger than the form's minimum of 560 by 420, so the constraints do not alter the requested
  // size.
  Form->SetBounds(0, 0, 800, 600);
  TTestDriver::ProcessMessages();
  auto* work = TTestDriver::Find<TControl>(Form, u"PnlWork");
  auto* edits = TTestDriver::Find<TControl>(Form, u"PnlEdits");
  // The splitter begins 8 pixels below the look-in combo.
  const Integer top = Form->ShellCombo()->Top() + Form->ShellCombo()->Height() + 8;
  EXPECT_EQ(Form->Splitter()->BoundsRect(),
            TRect(0, top, work->Width() - 8, Form->Height() - top - edits->Height()));
  // Both buttons share this left edge, and the name edit and the file types end 8 pixels before
  // it. All of it follows from the panel's width, so widening the form stretches the fields and
  // moves the buttons.
  const Integer left = work->Width() - Form->OpenButton()->Width() - 16;
  EXPECT_EQ(Form->OpenButton()->Left(), left);
  EXPECT_EQ(TTestDriver::Find<TControl>(Form, u"btnCancel")->Left(), left);
  EXPECT_EQ(Form->FileNameEdit()->Left() + Form->FileNameEdit()->Width(), left - 8);
  EXPECT_EQ(Form->FileTypes()->Left() + Form->FileTypes()->Width(), left - 8);
  // A form without a grip is accepted; where there is one, it is a 13-pixel square in the bottom
  // right corner of the client area.
  if (Form->SizeGrip() != nullptr) {
    EXPECT_EQ(Form->SizeGrip()->BoundsRect(), Bounds(Form->ClientWidth() - 13, Form->ClientHeight() - 13, 13, 13));
  }

  // Zeroed first, so the size read afterwards can only come from the form's handling of the
  // message.
  MINMAXINFO info{};
  Form->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize, TPoint(463, 274));
}

}  // namespace
