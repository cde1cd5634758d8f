#pragma once
// TRzShellOpenSaveForm: the modal window behind the shell save dialog (its form file is
// RzShellOpenSaveForm.dfm). A places bar, the look-in combo, a tool bar, a splitter holding the
// folder tree and the file list, and the file-name and file-type fields. The dialog component
// makes one per run, configures it through the public interface, shows it and reads the accepted
// names back; whether OK may close is decided by the name rules (RzShellDialogParse.h).

#include <memory>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/Forms.h"
#include "shell/RzShellDialogOptions.h"
#include "shell/RzShellDialogParse.h"
#include "shell/RzShellIntf.h"
#include "shell/RzShellPlaces.h"
#include "shell/RzShellTree.h"
#include "widgets/RzButton.h"
#include "widgets/RzTypes.h"

class TImageList;
class TLabel;
class TMenuItem;
class TScrollBar;
class TRzShellCombo;
class TRzShellList;
class TRzShellTree;
namespace Rz {
class TRzBitBtn;
class TRzCheckBox;
class TRzComboBox;
class TRzEdit;
class TRzPanel;
class TRzSplitter;
class TRzToolButton;
}  // namespace Rz

// Help requests the form passes on: Command is the help command (1: a help context), Data its
// argument; the handler answers whether help was shown.
using TRzFormHelpEvent = TMethodEvent<bool(Word Command, NativeInt Data, bool& CallHelp)>;

// The mask of one file-type entry ("*.jpg" or "*.jpg;*.jpeg"), kept as the entry's object.
class TFilterItemRec : public TObject {
public:
  explicit TFilterItemRec(const String& Extension) : FExtension(Extension) {}
  String FExtension;
};

class TRzShellOpenSaveForm : public TForm, private IRzOpenSaveFormSide {
  PUBLISHED_CLASS(TRzShellOpenSaveForm)
  explicit TRzShellOpenSaveForm(TComponent* AOwner);
  ~TRzShellOpenSaveForm() override;

  // ---- what the dialog sets and reads
  // While shown: the first accepted name (or ""); otherwise the edit's text.
  String FileName();
  void SetFileName(const String& Value);
  // The names the last parse accepted.
  TStrings* Files();
  String Filter() const { return FFilter; }
  // Appends the entries of Value ("description|mask|...") to the file-type combo.
  void SetFilter(const String& Value);
  Integer FilterIndex();
  void SetFilterIndex(Integer Value);
  Integer FormSplitterPos();
  void SetFormSplitterPos(Integer Value);
  String InitialDir() const { return FInitialDir; }
  void SetInitialDir(const String& Value);
  TRzOpenSaveOptions Options() override { return FOptions; }
  void SetOptions(TRzOpenSaveOptions Value);
  String DefaultExt() override { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  TRzShAddItemEvent OnAddListItem() const;
  void SetOnAddListItem(const TRzShAddItemEvent& Value);
  TRzShAddItemEvent OnAddTreeItem() const;
  void SetOnAddTreeItem(const TRzShAddItemEvent& Value);
  // The combo has no such event: accepted and ignored.
  void SetOnAddComboItem(const TRzShAddItemEvent&) {}
  bool Executing() const { return FExecuting; }

  void InitFraming(TColor FrameColor, Rz::TFrameStyle FrameStyle, Rz::TFramingPreference FramingPreference,
                   bool FrameVisible);
  void InitHotTracking(TColor ButtonColor, bool HotTrack, Rz::TRzHotTrackColorType HotTrackColorType,
                       TColor HotTrackColor, TColor HighlightColor);
  void InitShowButtonGlyphs(bool Show);
  void InitToolButtons(Rz::TRzGradientColorStyle GradientColorStyle, TColor SelectionColorStart,
                       Rz::TRzVisualStyle VisualStyle, TColor SelectionFrameColor, TColor SelectionColorStop);

  bool ParseInputstring(const String& Text);
  void SetShowTree(bool Show);

  TNotifyEvent OnTypeChanged;
  TNotifyEvent OnFolderChanged;
  TNotifyEvent OnSelectionChanged;
  TNotifyEvent OnFormShow;
  TNotifyEvent OnFormClose;
  TRzFormHelpEvent OnFormHelp;
  NativeInt HelpContext = 0;

  // ---- the controls, for the dialog and the tests
  TRzShellCombo* ShellCombo() const { return FShellCombo; }
  TRzShellTree* ShellTree() const { return FShellTree; }
  TRzShellList* ShellList() const { return FShellList; }
  Rz::TRzSplitter* Splitter() const { return FSplitter; }
  Rz::TRzEdit* FileNameEdit() const { return FEdtFileName; }
  Rz::TRzComboBox* FileTypes() const { return FCbxFileTypes; }
  Rz::TRzBitBtn* OpenButton() const { return FBtnOpen; }
  TLabel* LookInLabel() const { return FLblLookIn; }
  TLabel* FilesOfTypeLabel() const { return FLblFilesOfType; }
  Rz::TRzToolButton* PlaceButton(Integer Index) const { return FPlaceButtons[Index]; }
  const TRzPlacesList& Places() const { return FPlacesList; }
  TScrollBar* SizeGrip() const { return FSizeGrip; }
  String UserFilter() const { return FUserFilter; }

  // ---- the handlers the form file names
  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void FormResize(TObject* Sender);
  void btnPlaceClick(TObject* Sender);
  void btnUpOneLevelClick(TObject* Sender);
  void btnShowDesktopClick(TObject* Sender);
  void btnCreateNewFolderClick(TObject* Sender);
  void btnShowTreeClick(TObject* Sender);
  void ViewBtnClick(TObject* Sender);
  void Paste1MitmClick(TObject* Sender);
  void Properties1MitmClick(TObject* Sender);
  void btnHelpClick(TObject* Sender);
  void ShellListChange(TObject* Sender, TListItem* Item, TItemChange Change);
  void ShellListFolderChanged(TObject* Sender);
  void ShellTreeChange(TObject* Sender, TTreeNode* Node);
  void edtFileNameChange(TObject* Sender);
  void cbxFileTypesSelEndOk(TObject* Sender);
  void chkReadOnlyClick(TObject* Sender);

  void Dispatch(TMessage& Message) override;

protected:
  void DoShow() override;
  void DoHide() override;
  void CreateWnd() override;
  virtual void DoFormShow();
  void InitCaptions();

private:
  // ---- IRzOpenSaveFormSide: what the name rules see of the form
  String EditText() override;
  void SetEditText(const String& Text) override;
  void SelectAllEditText() override;
  TRzShellOpenSaveForm_LIS LastInputState() override { return FLastInputState; }
  String ListFolderPath() override;
  bool SelectedListItemPath(String& Path) override;
  Integer ListItemCount() override;
  String ListItemCaption(Integer Index) override;
  String ListItemPath(Integer Index) override;
  void FocusListItem(Integer Index) override;
  void SetUserFilter(const String& Mask) override;
  void BrowseTo(PCItemIDList IdList) override;
  String SelectedTypeMask() override;
  TStrings* Selections() override { return FSelections.get(); }
  HWND OwnerWindow() override;
  Integer ShowMessageBox(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) override;

  // The component the form file names; raises when the file lacks it.
  TComponent* RequiredPart(const char16_t* Name) const;
  template <class T>
  T* Part(const char16_t* Name) const {
    T* part = dynamic_cast<T*>(RequiredPart(Name));
    if (part == nullptr) throw Exception(String(Name) + u" in the open/save form file is of the wrong class");
    return part;
  }
  void FindParts();
  void ShowPlaces();
  void UpdatePlacesBar();
  void RestoreSplitterPosition();
  void ChooseStartFolder();
  void ToggleLookInDropDown();
  void RefreshControls();
  void DeleteFilterItems();

  TRzPlacesList FPlacesList;
  String FDefaultExt;
  TRzOpenSaveOptions FOptions;
  std::unique_ptr<TStringList> FFiles;
  String FFilter;
  String FInitialDir;
  String FUserFilter;
  bool FExecuting = false;
  std::unique_ptr<TStringList> FSelections;
  TRzShellOpenSaveForm_LIS FLastInputState = lisList;
  TScrollBar* FSizeGrip = nullptr;

  TPanel* FPnlJumps = nullptr;
  TPanel* FPnlWork = nullptr;
  Rz::TRzPanel* FPnlEdits = nullptr;
  TLabel* FLblLookIn = nullptr;
  TLabel* FLblFileName = nullptr;
  TLabel* FLblFilesOfType = nullptr;
  Rz::TRzToolButton* FPlaceButtons[5] = {};
  TRzShellCombo* FShellCombo = nullptr;
  TRzShellTree* FShellTree = nullptr;
  TRzShellList* FShellList = nullptr;
  Rz::TRzSplitter* FSplitter = nullptr;
  Rz::TRzToolButton* FBtnShowTree = nullptr;
  Rz::TRzToolButton* FBtnList = nullptr;
  Rz::TRzToolButton* FBtnDetails = nullptr;
  Rz::TRzEdit* FEdtFileName = nullptr;
  Rz::TRzComboBox* FCbxFileName = nullptr;
  Rz::TRzComboBox* FCbxFileTypes = nullptr;
  Rz::TRzCheckBox* FChkReadOnly = nullptr;
  Rz::TRzBitBtn* FBtnOpen = nullptr;
  Rz::TRzBitBtn* FBtnCancel = nullptr;
  Rz::TRzBitBtn* FBtnHelp = nullptr;
};
