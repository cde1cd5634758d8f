// The open and save dialog components, driven through their form as a user would.

#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/controls/ExtDlgs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "tests/platform/controls/FileDialogFixture.h"

namespace {

using Names = std::vector<String>;

// Copies the list into a vector, so that one assertion checks both the count and the order.
Names Lines(TStrings* Strings) {
  Names lines;
  for (Integer i = 0; i < Strings->Count(); ++i) lines.push_back(Strings->Strings(i));
  return lines;
}

// The parts alternate between a description and its masks. A trailing ';' adds no empty mask,
// blanks around a mask are trimmed, and a pair left without masks is dropped, as is a description
// with no partner. So "Nothing", ";", "All", "*" gives one filter, "All" with the mask "*".
TEST(FileDialogText, FiltersPairDescriptionsWithTheirMasks) {
  struct Case {
    std::vector<String> parts;
    std::vector<std::pair<String, Names>> filters;
  };
  const Case cases[] = {
      {{u"Pictures", u"*.gif;*.jpg;*.jpeg;*.bmp;", u"Text", u" *.txt "},
       {{u"Pictures", {u"*.gif", u"*.jpg", u"*.jpeg", u"*.bmp"}}, {u"Text", {u"*.txt"}}}},
      {{u"HTML", u"*.html*.htm"}, {{u"HTML", {u"*.html*.htm"}}}},  // one mask, taken as it stands
      {{u"Nothing", u";", u"All", u"*"}, {{u"All", {u"*"}}}},
      {{u"Odd one out"}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<TFileFilter> filters = PairFileFilters(c.parts);
    // The loop below indexes c.filters by the size of the result, so a longer result has to stop
    // the test here rather than read past the end.
    ASSERT_EQ(c.filters.size(), filters.size());
    for (std::size_t i = 0; i < filters.size(); ++i) {
      EXPECT_EQ(c.filters[i].first, filters[i].Description);
      EXPECT_EQ(c.filters[i].second, filters[i].Masks);
    }
  }
}

// Text without quotes is one name, trimmed at both ends with its inner blanks kept. With quotes,
// each quoted stretch is a name, whether or not a blank separates them, and an empty pair gives
// none.
TEST(FileDialogText, TypedNamesSplitAtQuotes) {
  const std::pair<String, Names> cases[] = {
      {u"  my file.txt ", {u"my file.txt"}},
      {u"\"a.txt\" \"b c.txt\"", {u"a.txt", u"b c.txt"}},
      {u"\"a.txt\"\"b.txt\"", {u"a.txt", u"b.txt"}},
      {u"\"a.txt\" \"b", {u"a.txt", u"b"}},  // an unclosed quote runs to the end
      {u"\"\" \"x\"", {u"x"}},
      {u"   ", {}},
  };
  for (const auto& [text, names] : cases) EXPECT_EQ(names, SplitFileNames(text)) << UTF8Encode(text);
}

TEST_F(FileDialogTest, BrowsesByDoubleClickUpButtonKeysComboAndTypedPaths) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(root);
  // The step is queued first because Execute does not return until the dialog closes. The lambda
  // runs inside that call, so it can capture locals by reference.
  QueueDialogStep([&](TForm* d) {
    TFileDialogForm* form = Form(d);
    // Folders first, then files, each by name; hidden entries are left out.
    EXPECT_EQ((Names{u"docs", u"pics", u"image.PNG", u"Makefile", u"notes.txt"}), Shown(d));
    // Row 0 is "docs", as folders come first.
    EXPECT_EQ(u"Folder", List(d)->Items()->Item(0)->SubItems()->Strings(1));

    DoubleClickRow(d, u"docs");
    EXPECT_EQ(root + u"docs/", form->Folder());
    EXPECT_EQ((Names{u"deep", u"a.txt", u"b.txt", u"c.md"}), Shown(d));
    EXPECT_EQ(u"", EditText(d));  // a folder's name is not a file name

    TTestDriver::Click(Get<TSpeedButton>(d, u"UpButton"), 5, 5);
    EXPECT_EQ(root, form->Folder());

    // A typed name that turns out to be a folder is opened and the edit is emptied, so the dialog
    // stays up and the next name starts afresh.
    TypeName(d, u"docs/deep");  // relative to the folder shown
    EXPECT_EQ(root + u"docs/deep/", form->Folder());
    EXPECT_EQ(u"", EditText(d));
    TypeName(d, u"..");
    EXPECT_EQ(root + u"docs/", form->Folder());
    TypeName(d, root + u"pics/");  // absolute
    EXPECT_EQ(root + u"pics/", form->Folder());

    // The key is sent without naming a control, so the focus decides what Backspace does. In the
    // list it goes up one folder.
    d->FocusControl(List(d));
    TTestDriver::Key(VK_BACK);
    EXPECT_EQ(root, form->Folder());

    // The combo holds the path's folders from the root down; picking one opens it.
    auto* combo = Get<TComboBox>(d, u"FolderCombo");
    TStrings* path = combo->Items();
    ASSERT_GE(path->Count(), 3);
    EXPECT_EQ(u"/", path->Strings(0));
    // The entries carry no trailing delimiter, whereas root ends in one, so it is stripped before
    // comparing.
    EXPECT_EQ(ExcludeTrailingPathDelimiter(root), path->Strings(path->Count() - 1));
    EXPECT_EQ(path->Count() - 1, combo->ItemIndex());
    // The top folder has no parent, which is why the Up button is disabled there.
    TTestDriver::SelectItem(combo, 0);
    EXPECT_EQ(u"/", form->Folder());
    EXPECT_FALSE(Get<TSpeedButton>(d, u"UpButton")->Enabled());
    // An absolute path leads back from "/" to the folder that holds the rows used next.
    TypeName(d, root + u"docs");

    // Enter on a folder in the list opens it; a double click on a file picks it.
    ClickRow(d, u"deep");
    TTestDriver::Key(VK_RETURN);
    EXPECT_EQ(root + u"docs/deep/", form->Folder());
    DoubleClickRow(d, u"d.txt");
  });
  // Read before Execute, to be compared with the folder after the browsing above.
  const String cwd = GetCurrentDir();
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(root + u"docs/deep/d.txt", dialog.FileName());
  EXPECT_EQ(1, dialog.Files()->Count());
  EXPECT_EQ(cwd, GetCurrentDir());  // browsing never moves the program's current folder
  ASSERT_EQ(1u, ShownDialogs().size());
  EXPECT_EQ(dkOpen, ShownDialogs()[0].Kind);
  EXPECT_EQ(u"Open", ShownDialogs()[0].Caption);
}

TEST_F(FileDialogTest, FiltersAndTypedMasksChooseTheFilesShownAndTheIndexComesBack) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(root + u"docs");
  // The second type ends in ';' and has two masks. The combo lists the descriptions without the
  // masks.
  dialog.SetFilter(u"Text files (*.txt)|*.txt|Markdown|*.md;*.markdown;|All files|*.*");
  dialog.SetFilterIndex(2);
  QueueDialogStep([&](TForm* d) {
    auto* types = Get<TComboBox>(d, u"FilterCombo");
    EXPECT_EQ((Names{u"Text files (*.txt)", u"Markdown", u"All files"}), Lines(types->Items()));
    // FilterIndex counts from 1 and ItemIndex from 0, so 2 going in selects item 1, and item 2 at
    // the end comes back as 3.
    EXPECT_EQ(1, types->ItemIndex());
    // Masks apply to files. Folders stay listed under any type, or the user could not browse on.
    EXPECT_EQ((Names{u"deep", u"c.md"}), Shown(d));
    TTestDriver::SelectItem(types, 0);
    EXPECT_EQ((Names{u"deep", u"a.txt", u"b.txt"}), Shown(d));

    // A typed mask filters until another type is picked; masks ignore case.
    TypeName(d, u"*.MD");
    EXPECT_EQ((Names{u"deep", u"c.md"}), Shown(d));
    EXPECT_EQ(u"*.MD", EditText(d));
    // The folder part is applied first and the mask then filters there: from docs/, ".." leads to
    // root, where "*.png" matches image.PNG.
    TypeName(d, u"../*.png");
    EXPECT_EQ(root, Form(d)->Folder());
    EXPECT_EQ((Names{u"docs", u"pics", u"image.PNG"}), Shown(d));
    // Picking a type replaces the typed mask. "*.*" also matches Makefile, which has no dot.
    TTestDriver::SelectItem(types, 2);
    EXPECT_EQ((Names{u"docs", u"pics", u"image.PNG", u"Makefile", u"notes.txt"}), Shown(d));
    TypeName(d, u"notes.txt");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(root + u"notes.txt", dialog.FileName());
  EXPECT_EQ(3, dialog.FilterIndex());

  // An index out of range shows the first type and comes back as 1; without a filter every file
  // shows and the index is left alone.
  const std::pair<String, Integer> cases[] = {{u"Text|*.txt|All|*.*", 0}, {u"Text|*.txt|All|*.*", 3},
                                              {u"Text|*.txt|All|*.*", -1}, {u"", 5}};
  for (const auto& [filter, index] : cases) {
    dialog.SetFilter(filter);
    dialog.SetFilterIndex(index);
    // The run before left a full path in FileName, and a path there takes precedence over
    // InitialDir when the first folder is chosen.
    dialog.SetFileName(String());
    dialog.SetInitialDir(root + u"docs");
    Names shown;
    QueueDialogStep([&](TForm* d) {
      shown = Shown(d);
      TypeName(d, u"a.txt");
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(filter.empty() ? (Names{u"deep", u"a.txt", u"b.txt", u"c.md"}) : (Names{u"deep", u"a.txt", u"b.txt"}), shown);
    // With two types, 0, 3 and -1 all come back as 1, while the empty filter returns its 5
    // untouched.
    EXPECT_EQ(filter.empty() ? index : 1, dialog.FilterIndex()) << index;
  }
}

// An extension is added when DefaultExt is set and the typed name has none. The picked type's own
// extension is preferred: with DefaultExt "bmp" and type 2 (*.png), "chart" becomes chart.png. In
// an open dialog an existing file named exactly as typed wins over the extended name.
TEST_F(FileDialogTest, DefaultExtensionFollowsTheTypePickedAndOnlyWhenNoneWasTyped) {
  struct Case {
    bool save;
    String defaultExt;
    Integer filterIndex;
    String typed;
    String chosen;  // under root
    // Whether ofExtensionDifferent is set afterwards, which happens when the chosen name's
    // extension is not DefaultExt. For chart.png against "bmp" it is true. With an empty
    // DefaultExt it stays false.
    bool extensionDifferent;
  };
  const Case cases[] = {
      {true, u"bmp", 2, u"chart", u"chart.png", true},      // the type's extension
      {true, u"bmp", 3, u"chart", u"chart.bmp", false},     // "*.*" names none: DefaultExt
      {true, u"bmp", 2, u"chart.bmp", u"chart.bmp", false}, // typed extensions stay
      {true, u"bmp", 1, u"chart.png", u"chart.png", true},
      {true, u".bmp", 3, u"chart", u"chart.bmp", false},    // a dot given with it is not doubled
      {true, u"", 2, u"chart", u"chart", false},             // no DefaultExt, no extension added
      {true, u"bmp", 3, u"docs/chart", u"docs/chart.bmp", false},
      {false, u"txt", 3, u"notes", u"notes.txt", false},
      {false, u"txt", 3, u"Makefile", u"Makefile", true},   // an existing file without extension
      {false, u"txt", 3, u"ghost", u"ghost.txt", false},
  };
  for (const Case& c : cases) {
    // TSaveDialog derives from TOpenDialog, so both kinds run through the same steps. The pointer
    // deletes either one through the base class, which relies on a virtual destructor.
    std::unique_ptr<TOpenDialog> dialog(c.save ? new TSaveDialog(nullptr) : new TOpenDialog(nullptr));
    dialog->SetInitialDir(root);
    dialog->SetFilter(u"Bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png|All files|*.*");
    dialog->SetFilterIndex(c.filterIndex);
    dialog->SetDefaultExt(c.defaultExt);
    QueueFileDialogInput(c.typed);
    ASSERT_TRUE(dialog->Execute()) << UTF8Encode(c.typed);
    EXPECT_EQ(root + c.chosen, dialog->FileName());
    EXPECT_EQ(c.extensionDifferent, dialog->Options().Contains(ofExtensionDifferent)) << UTF8Encode(c.typed);
  }
}

// A refused name shows a box and leaves the dialog open for the next try, so one Execute call runs
// through all the tries of a case. The last one is accepted and ends it.
TEST_F(FileDialogTest, MustExistAndOverwritePromptsKeepTheDialogOpenUntilANameIsAccepted) {
  struct Case {
    bool save;
    TOpenOptions options;
    Names tries;                 // each refused but the last
    // Replies to the replace question, used in order. The boxes that merely report an error need
    // none queued.
    std::vector<Integer> answers;
    Names boxes;                 // the texts of the boxes shown, in order
    String chosen;
  };
  // Follows the full path of the file, whereas the other boxes begin with the name as it was
  // typed.
  const String replace = u" already exists.\nDo you want to replace it?";
  // ofFileMustExist covers the folder too: nowhere/x.txt is reported as a missing folder, not a
  // missing file. With no options the same name is accepted, but "nowhere/" ends in a delimiter,
  // so it asks for a folder and is refused. Two quoted names are refused without
  // ofAllowMultiSelect, while a single quoted name loses its quotes and is taken.
  const Case cases[] = {
      {false, {ofFileMustExist}, {u"missing.txt", u"notes.txt"}, {},
       {u"missing.txt\nFile not found.\nCheck the file name and try again."}, u"notes.txt"},
      {false, {ofFileMustExist}, {u"nowhere/x.txt", u"notes.txt"}, {},
       {u"nowhere/x.txt\nThe folder does not exist.\nCheck the path and try again."}, u"notes.txt"},
      {true, {ofPathMustExist}, {u"nowhere/x.txt", u"ghost.txt"}, {},
       {u"nowhere/x.txt\nThe folder does not exist.\nCheck the path and try again."}, u"ghost.txt"},
      {false, {}, {u"nowhere/x.txt"}, {}, {}, u"nowhere/x.txt"},
      {true, {}, {u"nowhere/", u"notes.txt"}, {},
       {u"nowhere/\nThe folder does not exist.\nCheck the path and try again."}, u"notes.txt"},
      {true, {ofOverwritePrompt}, {u"notes.txt", u"notes.txt"}, {IDNO, IDYES},
       {root + u"notes.txt" + replace, root + u"notes.txt" + replace}, u"notes.txt"},
      {true, {ofOverwritePrompt}, {u"new.txt"}, {}, {}, u"new.txt"},
      {true, {}, {u"notes.txt"}, {}, {}, u"notes.txt"},
      {false, {}, {u"\"a\" \"b\"", u"\"notes.txt\""}, {}, {u"\"a\" \"b\"\nThe file name is not valid."}, u"notes.txt"},
  };
  for (const Case& c : cases) {
    // The shown boxes are compared as a whole list for each case, so those of the case before must
    // be gone.
    ResetMessageBoxScript();
    std::unique_ptr<TOpenDialog> dialog(c.save ? new TSaveDialog(nullptr) : new TOpenDialog(nullptr));
    dialog->SetInitialDir(root);
    dialog->SetOptions(c.options);
    for (Integer answer : c.answers) QueueMessageBoxAnswer(answer);
    QueueDialogStep([&](TForm* d) {
      // Written as i + 1 < size() because size() - 1 would wrap round for an empty list. Even so,
      // back() below needs at least one try in each case.
      for (std::size_t i = 0; i + 1 < c.tries.size(); ++i) {
        TypeName(d, c.tries[i]);
        // mrNone means that the refused name has not ended the modal run.
        EXPECT_EQ(mrNone, d->ModalResult()) << UTF8Encode(c.tries[i]);
      }
      TypeName(d, c.tries.back());
    });
    ASSERT_TRUE(dialog->Execute()) << UTF8Encode(c.tries.back());
    EXPECT_EQ(root + c.chosen, dialog->FileName());
    EXPECT_EQ(c.boxes, BoxTexts());
    for (const TShownMessageBox& box : ShownMessageBoxes()) {
      EXPECT_EQ(dialog->Title().empty() ? (c.save ? u"Save As" : u"Open") : dialog->Title(), box.Caption);
      // The replace question is the one with a choice. MB_DEFBUTTON2 makes No the default, so a
      // hasty Enter does not overwrite the file.
      if (box.Text.find(u"replace") != String::npos) {
        EXPECT_EQ(UINT(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2), box.Flags);
      }
    }
  }
}

TEST_F(FileDialogTest, MultipleSelectionByClicksAndByQuotedNames) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(root + u"docs");
  dialog.SetOptions({ofHideReadOnly, ofAllowMultiSelect, ofFileMustExist});
  QueueDialogStep([&](TForm* d) {
    // A plain click selects one row, Shift extends the selection from there to the clicked row,
    // and Ctrl toggles a single row. A lone name is shown bare, several are shown in quotes.
    ClickRow(d, u"a.txt");
    EXPECT_EQ(u"a.txt", EditText(d));
    ClickRow(d, u"c.md", {ssShift});
    EXPECT_EQ(u"\"a.txt\" \"b.txt\" \"c.md\"", EditText(d));
    ClickRow(d, u"b.txt", {ssCtrl});
    EXPECT_EQ(u"\"a.txt\" \"c.md\"", EditText(d));
    ClickRow(d, u"deep", {ssCtrl});  // folders are not file names
    EXPECT_EQ(u"\"a.txt\" \"c.md\"", EditText(d));
    // A second Ctrl click takes the folder out of the selection again, so Enter finds nothing but
    // files and accepts them.
    ClickRow(d, u"deep", {ssCtrl});
    TTestDriver::Key(VK_RETURN);
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ((Names{root + u"docs/a.txt", root + u"docs/c.md"}), Lines(dialog.Files()));
  // With several files chosen, FileName is the first of Files.
  EXPECT_EQ(root + u"docs/a.txt", dialog.FileName());

  // Typed quoted names, one in a sub-folder; a missing one is refused first.
  QueueDialogStep([&](TForm* d) {
    // One missing name refuses the whole set, although b.txt exists, and the box names just the
    // missing one.
    TypeName(d, u"\"b.txt\" \"zz.txt\"");
    EXPECT_EQ((Names{u"zz.txt\nFile not found.\nCheck the file name and try again."}), BoxTexts());
    TypeName(d, u"\"b.txt\" \"deep/d.txt\"");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ((Names{root + u"docs/b.txt", root + u"docs/deep/d.txt"}), Lines(dialog.Files()));
}

// An accepted run first gives the properties values worth losing. Each cancelled run then changes
// the type, the folder, the mask and the name, none of which may reach the component.
TEST_F(FileDialogTest, CancelLeavesEveryPropertyAsItWas) {
  TSaveDialog dialog(nullptr);
  dialog.SetFilter(u"Text|*.txt|All|*.*");
  dialog.SetFilterIndex(2);
  dialog.SetDefaultExt(u"txt");
  dialog.SetInitialDir(root + u"docs");
  dialog.SetOptions({ofOverwritePrompt, ofHideReadOnly});
  QueueFileDialogInput(u"first.cfg");  // fills Files and sets ofExtensionDifferent
  ASSERT_TRUE(dialog.Execute());

  const String fileName = dialog.FileName();
  const TOpenOptions options = dialog.Options();
  const std::vector<std::function<void(TForm*)>> cancels = {
      [](TForm* d) { Cancel(d); },
      [](TForm*) { TTestDriver::Key(VK_ESCAPE); },
  };
  for (const auto& cancel : cancels) {
    QueueDialogStep([&](TForm* d) {
      TTestDriver::SelectItem(Get<TComboBox>(d, u"FilterCombo"), 0);
      DoubleClickRow(d, u"deep");
      TypeName(d, u"*.txt");
      // The text is set but not entered, so a name is still pending in the edit when the dialog is
      // cancelled.
      Get<TEdit>(d, u"FileNameEdit")->SetText(u"second");
      cancel(d);
    });
    EXPECT_FALSE(dialog.Execute());
  }
  EXPECT_FALSE(dialog.Execute());  // headless and unscripted: cancelled at once
  EXPECT_EQ(fileName, dialog.FileName());
  EXPECT_EQ((Names{fileName}), Lines(dialog.Files()));
  EXPECT_EQ(2, dialog.FilterIndex());
  EXPECT_EQ(root + u"docs", dialog.InitialDir());
  EXPECT_EQ(options, dialog.Options());
  EXPECT_TRUE(options.Contains(ofExtensionDifferent));
  // One accepted run, two scripted cancels and the unscripted one make four, so index 3 is the
  // last.
  ASSERT_EQ(4u, ShownDialogs().size());
  EXPECT_EQ(mrCancel, ShownDialogs()[3].Result);
}

// FileName's own folder is used if it exists, with a relative one taken from InitialDir. Otherwise
// InitialDir is used if it exists, and failing that the current folder. The edit shows the name
// without its folder, except when that folder is missing: gone/x.txt opens in pics/ and keeps its
// whole path.
TEST_F(FileDialogTest, TheFirstFolderComesFromFileNameThenInitialDirThenTheCurrentFolder) {
  struct Case {
    String fileName, initialDir;
    String folder, edit;
  };
  // Folder() ends in a delimiter, so the current folder is brought to the same form.
  const String cwd = IncludeTrailingPathDelimiter(GetCurrentDir());
  const Case cases[] = {
      {root + u"docs/a.txt", root + u"pics", root + u"docs/", u"a.txt"},
      {u"x.txt", root + u"pics", root + u"pics/", u"x.txt"},
      {u"docs/a.txt", root, root + u"docs/", u"a.txt"},  // relative to InitialDir
      {root + u"gone/x.txt", root + u"pics", root + u"pics/", root + u"gone/x.txt"},
      {u"", root + u"nothing", cwd, u""},
      {u"", u"", cwd, u""},
      {root + u"docs/*.md", u"", root + u"docs/", u"*.md"},
  };
  for (const Case& c : cases) {
    TOpenDialog dialog(nullptr);
    dialog.SetFileName(c.fileName);
    dialog.SetInitialDir(c.initialDir);
    // Filled by the step while the dialog is up, and checked once it has closed.
    String folder, edit;
    Names shown;
    QueueDialogStep([&](TForm* d) {
      folder = Form(d)->Folder();
      edit = EditText(d);
      shown = Shown(d);
      Cancel(d);
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(c.folder, folder) << UTF8Encode(c.fileName);
    EXPECT_EQ(c.edit, edit) << UTF8Encode(c.fileName);
    // A mask in FileName filters the list from the start, even though no Filter is set.
    if (c.edit == u"*.md") {
      EXPECT_EQ((Names{u"deep", u"c.md"}), shown);
    }
  }
}

TEST_F(FileDialogTest, TheReadOnlyBoxShowsUnlessHiddenAndSetsTheOption) {
  TOpenDialog dialog(nullptr);
  dialog.SetInitialDir(root);
  // Without ofHideReadOnly in the set, the dialog has the check box.
  dialog.SetOptions({});
  QueueDialogStep([&](TForm* d) {
    TTestDriver::Click(Get<TCheckBox>(d, u"ReadOnlyCheck"), 5, 5);
    TypeName(d, u"notes.txt");
  });
  ASSERT_TRUE(dialog.Execute());
  // The option stays in Options, and the next run of the same dialog starts from it.
  EXPECT_TRUE(dialog.Options().Contains(ofReadOnly));

  // ofReadOnly going in ticks the box; a save dialog has none.
  bool ticked = false, saveHasBox = true, hiddenHasBox = true;
  QueueDialogStep([&](TForm* d) {
    ticked = Get<TCheckBox>(d, u"ReadOnlyCheck")->Checked();
    Cancel(d);
  });
  dialog.Execute();
  EXPECT_TRUE(ticked);
  TSaveDialog save(nullptr);
  save.SetOptions({});
  QueueDialogStep([&](TForm* d) {
    // Find returns nullptr when the form has no control of that name, so a missing box can be
    // tested for.
    saveHasBox = TTestDriver::Find(d, u"ReadOnlyCheck") != nullptr;
    Cancel(d);
  });
  save.Execute();
  // Replaces the whole set, so ofReadOnly from the first run goes as well.
  dialog.SetOptions({ofHideReadOnly});
  QueueDialogStep([&](TForm* d) {
    hiddenHasBox = TTestDriver::Find(d, u"ReadOnlyCheck") != nullptr;
    Cancel(d);
  });
  dialog.Execute();
  // Both flags started as true, so a step that never ran would fail here.
  EXPECT_FALSE(saveHasBox);
  EXPECT_FALSE(hiddenHasBox);
}

TEST_F(FileDialogTest, ThePictureDialogFiltersPicturesAndPreviewsTheSelectedOne) {
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  bitmap.SaveToFile(root + u"pics/red.bmp");
  // The name passes the filter but the content cannot be decoded. The temporary stream is closed
  // at the end of this statement, so the file is complete before the dialog lists it.
  std::ofstream(rootPath / "pics/fake.png") << "not a picture";

  TOpenPictureDialog dialog(nullptr);
  // Position 0 means that the filter starts with the type that covers all pictures.
  EXPECT_EQ(0u, dialog.Filter().find(u"All (*.bmp;*.ico;"));
  EXPECT_NE(String::npos, dialog.Filter().find(u"|Bitmaps (*.bmp)|*.bmp|"));
  dialog.SetInitialDir(root + u"pics");
  QueueDialogStep([&](TForm* d) {
    EXPECT_EQ((Names{u"fake.png", u"red.bmp"}), Shown(d));
    auto* size = Get<TLabel>(d, u"PictureLabel");
    EXPECT_EQ(u"(None)", size->Caption());
    ClickRow(d, u"red.bmp");
    EXPECT_EQ(u"3 x 2", size->Caption());
    EXPECT_EQ(3, Get<TImage>(d, u"PictureImage")->Picture()->Width());
    // A file that does not load has to clear the preview of the one before, or red.bmp would still
    // be shown beside the name fake.png.
    ClickRow(d, u"fake.png");
    EXPECT_EQ(u"(None)", size->Caption());
    EXPECT_EQ(nullptr, Get<TImage>(d, u"PictureImage")->Picture()->Graphic());
    ClickRow(d, u"red.bmp");
    TTestDriver::Key(VK_RETURN);
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(root + u"pics/red.bmp", dialog.FileName());
  EXPECT_EQ(dkOpenPicture, ShownDialogs().back().Kind);
}

TEST_F(FileDialogTest, DialogsReadAndWriteTheirPropertiesInFormFiles) {
  // The text is compared as a whole at the end, so it must match what the writer produces in
  // order, indentation and quoting. A property that is not listed here must not be written either.
  const String text =
      u"object sdOptions: TSaveDialog\n"
      u"  DefaultExt = 'cfg'\n"
      u"  Filter = 'Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*'\n"
      u"  FilterIndex = 2\n"
      u"  Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]\n"
      u"  Title = 'Save options'\n"
      u"end\n";
  // Created without an owner, so the unique_ptr alone frees it.
  std::unique_ptr<TComponent> read(TReader(text).ReadRootComponent(nullptr));
  // Checks that the class name in the text produced the matching type, before the pointer is used.
  auto* dialog = dynamic_cast<TSaveDialog*>(read.get());
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(u"cfg", dialog->DefaultExt());
  EXPECT_EQ(2, dialog->FilterIndex());
  EXPECT_EQ((TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing}), dialog->Options());
  EXPECT_EQ(text, ComponentToText(dialog));
}

}  // namespace
