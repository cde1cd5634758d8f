#pragma once
// TOpenDialog and TSaveDialog: the file dialogs as components. Execute shows our own dialog form
// (FileDialogForm.h) through the dialog script and, when the user accepts, hands back the chosen
// names in FileName and Files, the filter chosen in FilterIndex and the read-only box and
// extension state in Options. A cancelled dialog changes no property.
//
// Filter holds descriptions and masks alternating, separated by "|" ("Text files|*.txt;*.text|All
// files|*.*"); FilterIndex counts its entries from 1. DefaultExt (without the dot) is added to a
// typed name that has none: the selected filter's extension when its first mask names one
// ("*.png"), else DefaultExt itself.

#include <memory>

#include "platform/controls/CommonDialog.h"
#include "platform/controls/DialogScript.h"
#include "platform/system/StringList.h"

enum TOpenOption {
  ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect,
  ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn,
  ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks,
  ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent, ofForceShowHidden,
};
using TOpenOptions = Set<TOpenOption>;

class TFileDialogForm;

class TOpenDialog : public TCommonDialog {
  PUBLISHED_CLASS(TOpenDialog)
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  String DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  // The chosen file with its folder; with several chosen, the first of Files.
  String FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // Every chosen file with its folder, in the order shown.
  TStrings* Files() const { return FFiles.get(); }
  String Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  // Where the dialog opens when FileName names no existing folder; empty: the current folder.
  String InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value) { FInitialDir = Value; }
  TOpenOptions Options() const { return FOptions; }
  void SetOptions(TOpenOptions Value) { FOptions = Value; }
  // The caption; empty gives the dialog's own ("Open", "Save As").
  String Title() const { return FTitle; }
  void SetTitle(const String& Value) { FTitle = Value; }

  // Shows the dialog; true when the user accepted a name.
  bool Execute() override;

protected:
  virtual TDialogKind Kind() const { return dkOpen; }
  // The form about to be shown, for dialogs that add to it.
  virtual void PrepareForm(TFileDialogForm*) {}

private:
  String FDefaultExt;
  String FFileName;
  std::unique_ptr<TStringList> FFiles;
  String FFilter;
  Integer FFilterIndex = 1;
  String FInitialDir;
  TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
  String FTitle;
};

class TSaveDialog : public TOpenDialog {
  PUBLISHED_CLASS(TSaveDialog)
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

protected:
  TDialogKind Kind() const override { return dkSave; }
};

// A step for the dialog script: types Text into the showing file dialog's name field and presses
// Enter, as a user answers it. When the dialog is still showing afterwards (a prompt refused the
// name, or Text named a folder or a mask), it raises EInvalidOperation, which cancels the dialog.
void QueueFileDialogInput(const String& Text);
