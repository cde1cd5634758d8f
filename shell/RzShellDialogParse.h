#pragma once
// Whether the open/save form may close on OK and which full names it returns: the parser of the
// typed text and the close rules. They see the form only through IRzOpenSaveFormSide, so the
// form keeps its controls and these rules keep the decisions.

#include "platform/controls/Dialogs.h"
#include "platform/system/StringList.h"
#include "shell/RzPathSyntax.h"
#include "shell/RzShellDialogOptions.h"
#include "shell/RzShellIntf.h"

class TCustomForm;

// Which the user touched last: the file-name edit or the list's selection.
enum TRzShellOpenSaveForm_LIS { lisEdit, lisList };

// The string-table ids of the refusal and question texts, in this order: invalid name, read-only,
// replace, not found, create, ambiguous, too long.
constexpr Integer kRzOpenSaveMessageFirstId = 64880;

// What the rules read from and do to the form.
class IRzOpenSaveFormSide {
public:
  virtual ~IRzOpenSaveFormSide() = default;

  // The syntax of the paths the form's folders have; the form runs with POSIX names.
  virtual const TRzPathSyntax& PathSyntax() const { return PosixPathSyntax(); }

  // ---- the file-name edit
  virtual String EditText() = 0;
  virtual void SetEditText(const String& Text) = 0;
  virtual void SelectAllEditText() = 0;
  virtual TRzShellOpenSaveForm_LIS LastInputState() = 0;

  // ---- the shell list
  // The file-system path of the list's folder; "" when it has none.
  virtual String ListFolderPath() = 0;
  // The full path of the selected item when it is a shell item; false when there is none.
  virtual bool SelectedListItemPath(String& Path) = 0;
  virtual Integer ListItemCount() = 0;
  virtual String ListItemCaption(Integer Index) = 0;
  // The item's full path; "" for an item without shell data.
  virtual String ListItemPath(Integer Index) = 0;
  // Selects and focuses the item and gives the list the focus.
  virtual void FocusListItem(Integer Index) = 0;
  // The user's wildcard: kept as the form's user filter, made the list's file filter, list refilled.
  virtual void SetUserFilter(const String& Mask) = 0;

  // ---- the look-in combo: its selected folder becomes IdList, and the list has moved there
  // when this returns.
  virtual void BrowseTo(PCItemIDList IdList) = 0;

  // ---- the file-type combo: the mask of the selected entry; "" when none is selected.
  virtual String SelectedTypeMask() = 0;

  // ---- settings and results
  virtual String DefaultExt() = 0;
  virtual TRzOpenSaveOptions Options() = 0;
  virtual void SetOptions(TRzOpenSaveOptions Value) = 0;
  virtual TStrings* Selections() = 0;  // the accepted full names
  virtual HWND OwnerWindow() = 0;

  // A modal message box titled with the form's caption; returns its mr result.
  virtual Integer ShowMessageBox(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) = 0;
};

// Parses Text into full names in Selections; may move the look-in folder, show messages and set
// or clear osoExtensionDifferent. True when every name was accepted; on false Selections is empty.
bool ParseInputstring(IRzOpenSaveFormSide& Side, const String& Text);

// The form's close query; CanClose comes in true. ModalResultOK: OK was pressed (or a file was
// double-clicked). After a close that goes ahead, Cancel too, the list's folder becomes the
// process's current directory unless osoNoChangeDir is set.
void FormCloseQuery(IRzOpenSaveFormSide& Side, bool ModalResultOK, bool& CanClose);

// The form side's message box: a framework message dialog with Form's caption as its title.
Integer ShowOpenSaveMessage(TCustomForm* Form, const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
