#pragma once
// The form behind the open and save dialogs (the components and the Win32 entry points): a "Look
// in" combo with the shown folder's path, an up-one-level button, the folder's sub-folders and then
// its files matching the current filter (hidden entries left out), the file name edit, the "Files of
// type" combo, an "Open as read-only" box for open dialogs without ofHideReadOnly, and the
// Open/Save and Cancel buttons. Paths are POSIX paths.
//
// The user browses by double-clicking a folder (or Enter on it in the list, or Backspace and the
// up button for its parent), by picking a folder of the path in the combo, or by typing a folder,
// absolute or relative to the shown one. A typed mask ("*.txt") filters the list until another
// type is picked. Selecting files puts their names into the edit, quoted when there are several
// ("a.txt" "b.txt"); quoted names typed work the same way. Open/Save (or Enter) accepts the typed
// names once the options' checks pass: the folder must exist (ofPathMustExist, ofFileMustExist),
// the file must exist (ofFileMustExist), replacing a file is confirmed (ofOverwritePrompt, save
// dialogs). A refused name keeps the dialog open with a message box telling why.
//
// The controls are named (FolderCombo, UpButton, FileList, FileNameEdit, FilterCombo,
// ReadOnlyCheck, OKButton, CancelButton) so scripts and tests find them.

#include <functional>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/ListView.h"
#include "platform/controls/StdCtrls.h"

class TButton;
class TSpeedButton;

struct TFileFilter {
  String Description;
  std::vector<String> Masks;  // never empty
};

// The pieces of Text between Separators ("a|b|" gives "a", "b", ""); none for an empty text.
std::vector<String> SplitText(const String& Text, Char Separator);

// Pairs a filter's parts up: description, masks ("*.gif;*.jpg", blanks and empty masks dropped),
// description, masks ... A description without masks is left out.
std::vector<TFileFilter> PairFileFilters(const std::vector<String>& Parts);

// The names of a file name field: each quoted name ("a b.txt" "c.txt"), or the whole trimmed text
// when it holds no quote.
std::vector<String> SplitFileNames(const String& Text);

struct TFileDialogSetup {
  TDialogKind Kind = dkOpen;  // dkOpen, dkOpenPicture: an open dialog; dkSave, dkSavePicture: a save dialog
  String Title;               // empty: "Open" or "Save As"
  String FileName;            // a folder part picks the folder shown first when it exists
  std::vector<TFileFilter> Filters;
  Integer FilterIndex = 1;    // 1-based; out of range selects the first
  String InitialDir;
  String DefaultExt;
  TOpenOptions Options;
};

class TFileDialogForm : public TForm {
public:
  explicit TFileDialogForm(const TFileDialogSetup& Setup);

  // After the dialog was accepted: the chosen files with their folders, in order.
  const std::vector<String>& Files() const { return FFiles; }
  // The folder shown, with a trailing "/".
  const String& Folder() const { return FFolder; }
  // The chosen filter (1-based); the setup's index when there are no filters.
  Integer FilterIndex();
  // The options as accepted: ofReadOnly from the box, ofExtensionDifferent when the first file's
  // extension is not DefaultExt.
  TOpenOptions ResultOptions() const { return FResultOptions; }

  // The empty panel right of the list that picture dialogs show their preview in; nullptr in
  // other dialogs.
  TPanel* PreviewPanel() const { return FPreviewPanel; }

  // Shows Path (a folder); false, with the reason in a message box, when it cannot be read.
  bool OpenFolder(const String& Path);

  // Fired when the list's selection changes, with the one selected file ("" for none or several).
  std::function<void(const String& FileName)> OnFileSelected;

  void Dispatch(TMessage& Message) override;

private:
  struct TEntry {
    String Name;
    bool Folder = false;
    Int64 Size = 0;
    TDateTime Time = 0;
  };

  bool IsOpenDialog() const { return FSetup.Kind == dkOpen || FSetup.Kind == dkOpenPicture; }
  bool IsPictureDialog() const { return FSetup.Kind == dkOpenPicture || FSetup.Kind == dkSavePicture; }
  void BuildControls();
  void FillFolderCombo();
  void FillList();
  std::vector<String> CurrentMasks();
  const TEntry* EntryOf(TListItem* Item) const;
  // Reacting to the user.
  void SelectionChanged();
  void ListMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void ListKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void ItemActivated(Integer Index);
  void GoUp();
  void Accept();
  // A single typed name naming a folder or a mask is followed; true when it was one.
  bool FollowTypedName(const String& Name);
  // The full file a typed name stands for, checked against the options; false after telling why.
  bool CheckFile(const String& Name, String& Path);
  String WithDefaultExtension(const String& Path);
  String Resolve(const String& Name) const;
  // Tells the user why the typed name was refused; the name stays selected for retyping.
  void Refuse(const String& Text);
  void SelectFileName();

  TFileDialogSetup FSetup;
  String FFolder;
  String FUserMask;  // a typed mask filtering the list until another type is picked
  std::vector<TEntry> FEntries;
  bool FFilling = false;
  std::vector<String> FFiles;
  TOpenOptions FResultOptions;

  TComboBox* FFolderCombo = nullptr;
  TSpeedButton* FUpButton = nullptr;
  TListView* FFileList = nullptr;
  TEdit* FFileNameEdit = nullptr;
  TComboBox* FFilterCombo = nullptr;
  TCheckBox* FReadOnlyCheck = nullptr;
  TButton* FOKButton = nullptr;
  TButton* FCancelButton = nullptr;
  TPanel* FPreviewPanel = nullptr;
};
