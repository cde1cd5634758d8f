/*
 * Runs the form of the open/save dialog: it binds the controls by name, fills the places bar and
 * passes filter, options and start folder on to the shell list and tree. FormCreate has to come
 * first, because the other methods work through the pointers that FindParts sets. The current
 * folder is held by the shell list, and the places bar both moves it and reads it back. Chosen
 * files gather in FSelections and are handed out through FFiles. Checking typed text and deciding
 * whether the form may close are left to free functions that receive the form.
 */
#include "shell/RzShellOpenSaveForm.h"

#include "platform/classes/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellList.h"
#include "shell/RzShellToolbarImages.h"
#include "shell/RzShellTree.h"
#include "shell/RzShellUtils.h"
#include "shell/RzSplit.h"
#include "shell/ShellClasses.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzCheckBox.h"
#include "widgets/RzColors.h"
#include "widgets/RzComboBox.h"
#include "widgets/RzEdit.h"
#include "widgets/RzPanel.h"
#include "widgets/RzToolButton.h"

using namespace Rz;

const TClassInfo& TRzShellOpenSaveForm::StaticClassInfo() {
  using C = TRzShellOpenSaveForm;
  // Built once, on the first call. The handlers are registered under the names by which a form
  // file refers to them, so a renamed method needs the same change there.
  static const TClassInfo info = TClassBuilder<C, TForm>(u"TRzShellOpenSaveForm")
                                     .Method(u"FormCreate", &C::FormCreate)
                                     .Method(u"FormDestroy", &C::FormDestroy)
                                     .Method(u"FormCloseQuery", &C::FormCloseQuery)
                                     .Method(u"FormKeyDown", &C::FormKeyDown)
                                     .Method(u"FormResize", &C::FormResize)
                                     .Method(u"btnPlaceClick", &C::btnPlaceClick)
                                     .Method(u"btnUpOneLevelClick", &C::btnUpOneLevelClick)
                                     .Method(u"btnShowDesktopClick", &C::btnShowDesktopClick)
                                     .Method(u"btnCreateNewFolderClick", &C::btnCreateNewFolderClick)
                                     .Method(u"btnShowTreeClick", &C::btnShowTreeClick)
                                     .Method(u"ViewBtnClick", &C::ViewBtnClick)
                                     .Method(u"Paste1MitmClick", &C::Paste1MitmClick)
                                     .Method(u"Properties1MitmClick", &C::Properties1MitmClick)
                                     .Method(u"btnHelpClick", &C::btnHelpClick)
                                     .Method(u"ShellListChange", &C::ShellListChange)
                                     .Method(u"ShellListFolderChanged", &C::ShellListFolderChanged)
                                     .Method(u"ShellTreeChange", &C::ShellTreeChange)
                                     .Method(u"edtFileNameChange", &C::edtFileNameChange)
                                     .Method(u"cbxFileTypesSelEndOk", &C::cbxFileTypesSelEndOk)
                                     .Method(u"chkReadOnlyClick", &C::chkReadOnlyClick)
                                     .Build();
  return info;
}

TRzShellOpenSaveForm::TRzShellOpenSaveForm(TComponent* AOwner)
    : TForm(AOwner), FFiles(std::make_unique<TStringList>()), FSelections(std::make_unique<TStringList>()) {
  RegisterShellClasses();
}

TRzShellOpenSaveForm::~TRzShellOpenSaveForm() {
  // OnDestroy frees the file-type records while this form is still whole, however it is freed.
  BeforeDestruction();
}

// Throws instead of returning null, so a form file that does not fit is reported with the name of
// the absent control rather than failing later at its first use.
TComponent* TRzShellOpenSaveForm::RequiredPart(const char16_t* Name) const {
  TComponent* part = FindComponent(Name);
  if (part == nullptr)
    throw Exception(u"The open/save form has no " + String(Name) + u"; its form file does not match the program");
  return part;
}

void TRzShellOpenSaveForm::FindParts() {
  FPnlJumps = Part<TPanel>(u"PnlJumps");
  FPnlWork = Part<TPanel>(u"PnlWork");
  FPnlEdits = Part<TRzPanel>(u"PnlEdits");
  FLblLookIn = Part<TLabel>(u"lblLookIn");
  FLblFileName = Part<TLabel>(u"lblFileName");
  FLblFilesOfType = Part<TLabel>(u"lblFilesOfType");
  // The buttons are btnPlace0 to btnPlace4, and each one's number is also its index in
  // FPlacesList.
  for (Integer i = 0; i < 5; ++i)
    FPlaceButtons[i] = Part<TRzToolButton>((u"btnPlace" + IntToStr(i)).c_str());
  FShellCombo = Part<TRzShellCombo>(u"ShellCombo");
  FShellTree = Part<TRzShellTree>(u"ShellTree");
  FShellList = Part<TRzShellList>(u"ShellList");
  FSplitter = Part<TRzSplitter>(u"RzSplitter1");
  FBtnShowTree = Part<TRzToolButton>(u"btnShowTree");
  FBtnList = Part<TRzToolButton>(u"btnList");
  FBtnDetails = Part<TRzToolButton>(u"btnDetails");
  FEdtFileName = Part<TRzEdit>(u"edtFileName");
  FCbxFileName = Part<TRzComboBox>(u"cbxFileName");
  FCbxFileTypes = Part<TRzComboBox>(u"cbxFileTypes");
  FChkReadOnly = Part<TRzCheckBox>(u"chkReadOnly");
  FBtnOpen = Part<TRzBitBtn>(u"btnOpen");
  FBtnCancel = Part<TRzBitBtn>(u"btnCancel");
  FBtnHelp = Part<TRzBitBtn>(u"btnHelp");
}

void TRzShellOpenSaveForm::FormCreate(TObject*) {
  // Must stay first: everything below uses the pointers it sets.
  FindParts();
  // Double-clicking a file closes the form as OK would; folders still open in the list.
  FShellList->OnDblClickOpen = [this](TObject*, bool& Handled) {
    // The form still closes by way of FormCloseQuery, which sees mrOk and applies the same check
    // as for the Open button.
    SetModalResult(mrOk);
    Handled = true;
  };
  // What the shell controls do not publish.
  FShellTree->SetHideSelection(false);
  FShellTree->SetIndent(19);
  FShellTree->OnChange = [this](TObject* Sender, TTreeNode* Node) { ShellTreeChange(Sender, Node); };
  FShellList->SetViewStyle(vsList);
  FShellList->SetHideSelection(false);
  FShellList->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) {
    ShellListChange(Sender, Item, Change);
  };
  FPnlJumps->SetDoubleBuffered(true);
  FPnlWork->SetDoubleBuffered(true);
  // The handle set next is the system's image list, not the form's. Sharing keeps TImageList from
  // destroying it when the form goes.
  Part<TImageList>(u"imlPlaces")->SetShareImages(true);
  Part<TImageList>(u"imlPlaces")->SetHandle(GetSystemImageList(1));
  AddOpenSaveToolbarImages(Part<TImageList>(u"imlToolbar"));
  // Read once here; ShowPlaces, btnPlaceClick and UpdatePlacesBar all index this same list, so its
  // order must not change afterwards.
  FPlacesList = ReadPlacesBar();
  ShowPlaces();
}

void TRzShellOpenSaveForm::FormDestroy(TObject*) {
  // The list lets go of its items after this form has stopped being one.
  if (FShellList != nullptr) FShellList->OnChange = nullptr;
  DeleteFilterItems();
}

void TRzShellOpenSaveForm::DeleteFilterItems() {
  // Covers a form whose FindParts did not get as far as the type box.
  if (FCbxFileTypes == nullptr) return;
  TStrings* items = FCbxFileTypes->Items();
  for (Integer i = 0; i < items->Count(); ++i) {
    delete items->Objects(i);
    // The null lets this run again without deleting a record twice, and leaves the box no pointer
    // to a freed one.
    items->SetObjects(i, nullptr);
  }
}

// ---- places bar ---------------------------------------------------------------------------------

void TRzShellOpenSaveForm::ShowPlaces() {
  // With three places, buttons 0 to 2 are filled and 3 and 4 hidden; places after the fifth get no
  // button.
  for (Integer i = 0; i < 5; ++i) {
    TRzToolButton* button = FPlaceButtons[i];
    const bool shown = i < static_cast<Integer>(FPlacesList.size());
    button->SetVisible(shown);
    if (!shown) continue;
    button->SetCaption(FPlacesList[i]->Caption);
    button->SetImageIndex(FPlacesList[i]->ImageIndex);
  }
}

void TRzShellOpenSaveForm::btnPlaceClick(TObject* Sender) {
  // The button's Tag is its place number. As an unsigned value a negative Tag becomes very large,
  // so the one comparison below turns away both kinds of wrong index.
  const auto index = static_cast<std::size_t>(static_cast<TComponent*>(Sender)->Tag());
  if (index >= FPlacesList.size()) return;
  const TRzPlaceData& place = *FPlacesList[index];
  // A place is either a path or a special folder; csidlNone marks the path kind.
  if (place.CSIDL == csidlNone)
    FShellList->Folder()->SetPathName(place.Path);
  else
    FShellList->Folder()->SetCSIDL(place.CSIDL);
  // The buttons are set from the folder the list is now in, not from the click, so a place that
  // could not be reached does not stay pressed.
  UpdatePlacesBar();
}

void TRzShellOpenSaveForm::UpdatePlacesBar() {
  const TCSIDL current = PidlToCSIDL(FShellList->Folder()->IdList());
  // Windows paths ignore case, so both sides are compared in capitals.
  const String path = UpperCase(FShellList->Folder()->PathName());
  for (std::size_t i = 0; i < FPlacesList.size() && i < 5; ++i) {
    const TRzPlaceData& place = *FPlacesList[i];
    const bool here = place.CSIDL == csidlNone ? UpperCase(place.Path) == path : place.CSIDL == current;
    FPlaceButtons[i]->SetDown(here);
  }
}

// ---- the dialog's interface ---------------------------------------------------------------------

String TRzShellOpenSaveForm::FileName() {
  // While the dialog executes, the name is the first of the chosen files, or empty when there are
  // none; otherwise it is whatever the edit box holds.
  if (!FExecuting) return FEdtFileName->Text();
  TStrings* files = Files();
  return files->Count() > 0 ? files->Strings(0) : String();
}

void TRzShellOpenSaveForm::SetFileName(const String& Value) { FEdtFileName->SetText(Value); }

TStrings* TRzShellOpenSaveForm::Files() {
  // Copied afresh at every call, so what a caller changes in the returned list is lost at the next
  // one. The list belongs to the form and must not be freed.
  FFiles->Assign(FSelections.get());
  return FFiles.get();
}

// The list gets the whole text, while the type box gets one item for each pair. "Text|*.txt|All"
// gives "Text" with the mask "*.txt" and then "All" with an empty mask.
void TRzShellOpenSaveForm::SetFilter(const String& Value) {
  FFilter = Value;
  FShellList->SetFileFilter(Value);
  // Pairs of fields: a description, then its mask; a trailing description has an empty mask.
  std::size_t at = 0;
  // Each call returns the text up to the next bar and leaves at just behind that bar, ready for
  // the following field.
  auto field = [&Value, &at] {
    String text;
    while (at < Value.size() && Value[at] != u'|') {
      // A double-byte pair is one character: a bar after its lead unit belongs to the field.
      if (IsDBCSLeadByte(static_cast<Byte>(Value[at])) && at + 1 < Value.size()) text += Value[at++];
      text += Value[at++];
    }
    if (at < Value.size()) ++at;  // the bar
    return text;
  };
  while (at < Value.size()) {
    // Two separate statements fix the order. As arguments of a single call the two fields could be
    // read in either order, because C++ does not settle it.
    const String description = field();
    const String mask = field();
    // The record belongs to the form, not to the box; DeleteFilterItems frees it.
    FCbxFileTypes->Items()->AddObject(description, new TFilterItemRec(mask));
  }
}

Integer TRzShellOpenSaveForm::FilterIndex() {
  // Counts from 1, with 0 for no filter. An unselected box has ItemIndex -1, which also gives 0.
  return FCbxFileTypes->Items()->Count() == 0 ? 0 : FCbxFileTypes->ItemIndex() + 1;
}

void TRzShellOpenSaveForm::SetFilterIndex(Integer Value) {
  const Integer count = FCbxFileTypes->Items()->Count();
  // With two filters, 2 selects the item at index 1, while 0 or 3 falls through to the first item.
  if (Value >= 1 && Value <= count) {
    FCbxFileTypes->SetItemIndex(Value - 1);
    // A selection made by code sends no notification, so the handler is called here as if the user
    // had picked the type.
    cbxFileTypesSelEndOk(FCbxFileTypes);
  } else if (count > 0) {
    FCbxFileTypes->SetItemIndex(0);
  }
}

Integer TRzShellOpenSaveForm::FormSplitterPos() { return FSplitter->Position(); }
void TRzShellOpenSaveForm::SetFormSplitterPos(Integer Value) { FSplitter->SetPosition(Value); }

void TRzShellOpenSaveForm::SetInitialDir(const String& Value) {
  // Keeps the text as given, even when the list cannot go to that folder.
  FInitialDir = Value;
  FShellList->Folder()->SetPathName(Value);
}

// The four accessors below work directly on the list's and the tree's own events; the form keeps
// no copy that could differ from them.
TRzShAddItemEvent TRzShellOpenSaveForm::OnAddListItem() const { return FShellList->OnAddItem; }
void TRzShellOpenSaveForm::SetOnAddListItem(const TRzShAddItemEvent& Value) { FShellList->OnAddItem = Value; }
TRzShAddItemEvent TRzShellOpenSaveForm::OnAddTreeItem() const { return FShellTree->OnAddItem; }
void TRzShellOpenSaveForm::SetOnAddTreeItem(const TRzShAddItemEvent& Value) { FShellTree->OnAddItem = Value; }

void TRzShellOpenSaveForm::SetOptions(TRzOpenSaveOptions Value) {
  FOptions = Value;
  // The present options are read, changed and written back, so those without a counterpart in the
  // dialog's options keep their values.
  TRzShellTreeOptions tree = FShellTree->Options();
  TRzShellListOptions list = FShellList->Options();
  // Generic because the tree and the list have different option types. It also excludes, so an
  // option dropped from Value is switched off in the control.
  auto copy = [&Value](auto& Target, TRzOpenSaveOption From, auto To) {
    if (Value.Contains(From))
      Target.Include(To);
    else
      Target.Exclude(To);
  };
  copy(tree, osoOleDrag, stoOleDrag);
  copy(list, osoOleDrag, sloOleDrag);
  copy(tree, osoOleDrop, stoOleDrop);
  copy(list, osoOleDrop, sloOleDrop);
  copy(tree, osoShowHidden, stoShowHidden);
  copy(list, osoShowHidden, sloShowHidden);
  copy(list, osoHideFoldersInListWhenTreeVisible, sloHideFoldersWhenLinkedToTree);
  copy(list, osoFilesCanBeFolders, sloFilesCanBeFolders);
  FShellList->SetMultiSelect(Value.Contains(osoAllowMultiselect));
  FShellTree->SetOptions(tree);
  FShellList->SetOptions(list);
  // The option says hide, so its sense is turned round here.
  FChkReadOnly->SetVisible(!Value.Contains(osoHideReadOnly));
  FBtnHelp->SetVisible(Value.Contains(osoShowHelp));
  SetShowHint(Value.Contains(osoShowHints));
}

void TRzShellOpenSaveForm::chkReadOnlyClick(TObject*) {
  // Keeps FOptions in step with the box, so the options tell the caller what the user chose.
  if (FChkReadOnly->Checked())
    FOptions.Include(osoReadOnly);
  else
    FOptions.Exclude(osoReadOnly);
}

// The leading :: is needed: without it the name would find this member and not the free function.
bool TRzShellOpenSaveForm::ParseInputstring(const String& Text) { return ::ParseInputstring(*this, Text); }

// The free function learns only whether the form closes with mrOk, and gives its verdict through
// CanClose.
void TRzShellOpenSaveForm::FormCloseQuery(TObject*, bool& CanClose) {
  ::FormCloseQuery(*this, ModalResult() == mrOk, CanClose);
}
