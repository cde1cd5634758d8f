// The open/save form's data side: what the name rules read from and do to it, the list's
// selection written into the file-name edit, the file-type choice, and the appearance settings
// the dialog hands over.

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellItemData.h"
#include "shell/RzShellList.h"
#include "shell/RzShellOpenSaveForm.h"
#include "shell/RzShellTree.h"
#include "platform/system/FileUtils.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzCheckBox.h"
#include "widgets/RzComboBox.h"
#include "widgets/RzEdit.h"
#include "widgets/RzToolButton.h"

using namespace Rz;

// ---- the list's selection into the file-name edit ----------------------------------------------

void TRzShellOpenSaveForm::ShellListChange(TObject*, TListItem* Item, TItemChange Change) {
  // FExecuting is set near the end of DoShow and cleared in DoHide, so selection changes reported
  // outside that span leave the file-name edit and FLastInputState as they are.
  if (Change != ctState || !FExecuting || Item == nullptr) return;
  // Gives null for folders and for items without shell data, so the lists built below hold files
  // only.
  auto fileData = [this](TListItem* Candidate) -> TRzShellListData* {
    TRzShellListData* data = FShellList->GetDataFromItem(Candidate);
    return data != nullptr && !data->IsFolder() ? data : nullptr;
  };
  std::vector<TRzShellListData*> files;
  if (FShellList->SelCount() < 2) {
    if (TRzShellListData* data = fileData(FShellList->Selected())) files.push_back(data);
  } else {
    TListItems* items = FShellList->Items();
    // Selected files are gathered in list order, beginning at the item Selected() returns, so the
    // names in the edit follow the list and not the order of the clicks.
    for (Integer i = FShellList->Selected()->Index(); i < items->Count(); ++i)
      if (items->Item(i)->Selected())
        if (TRzShellListData* data = fileData(items->Item(i))) files.push_back(data);
  }
  // Several files become quoted names parted by spaces, without their folder: C:\x\a b.txt and
  // C:\x\c.txt give "a b.txt" "c.txt". The quotes keep a name with a space in one piece.
  if (files.size() > 1) {
    String text;
    for (TRzShellListData* data : files) {
      if (!text.empty()) text += u' ';
      text += u'"' + ExtractFileName(data->PathName()) + u'"';
    }
    FEdtFileName->SetText(text);
  } else if (files.size() == 1) {
    // One file together with selected folders also ends here, since the folders were dropped
    // above, and its name is written without quotes. With no file selected neither branch runs, so
    // picking a folder leaves a typed name in place.
    FEdtFileName->SetText(files.front()->DisplayName());
  }
  // Written after the edit, whose change handler has just marked the edit as the last input.
  FLastInputState = lisList;
  // Raised for folder-only selections too, and after the edit and FLastInputState are up to date,
  // so a handler reads the new state.
  if (OnSelectionChanged.Assigned()) OnSelectionChanged(this);
}

// Changes made before the form is executing do not count as typing: a name preset by the dialog,
// or shortened by ChooseStartFolder, leaves the list as the last input.
void TRzShellOpenSaveForm::edtFileNameChange(TObject*) {
  if (FExecuting) FLastInputState = lisEdit;
}

// The edit is emptied only while a mask from SetUserFilter is in force; a plain file name survives
// a change of type. FUserFilter is cleared after that test, and the event comes last, when the
// list already has the new mask.
void TRzShellOpenSaveForm::cbxFileTypesSelEndOk(TObject*) {
  if (!FUserFilter.empty()) FEdtFileName->SetText(u"");
  FUserFilter.clear();
  FShellList->SetFileFilter(SelectedTypeMask());
  if (FExecuting && OnTypeChanged.Assigned()) OnTypeChanged(this);
}

// ---- what the name rules see -------------------------------------------------------------------

String TRzShellOpenSaveForm::EditText() { return FEdtFileName->Text(); }
// Setting the text runs edtFileNameChange, so while the form is executing a rewrite by the name
// rules also makes the edit the last input.
void TRzShellOpenSaveForm::SetEditText(const String& Text) { FEdtFileName->SetText(Text); }
void TRzShellOpenSaveForm::SelectAllEditText() { FEdtFileName->SelectAll(); }
String TRzShellOpenSaveForm::ListFolderPath() { return FShellList->Folder()->PathName(); }

// Path is written only when the result is true. Unlike ShellListChange this does not filter out
// folders, so a caller can get a folder's path.
bool TRzShellOpenSaveForm::SelectedListItemPath(String& Path) {
  TRzShellListData* data = FShellList->SelectedItem();
  if (data == nullptr) return false;
  Path = data->PathName();
  return true;
}

Integer TRzShellOpenSaveForm::ListItemCount() { return FShellList->Items()->Count(); }
String TRzShellOpenSaveForm::ListItemCaption(Integer Index) { return FShellList->Items()->Item(Index)->Caption(); }

// Index must lie between 0 and ListItemCount() - 1, as it is not checked here. An item without
// shell data gives an empty string.
String TRzShellOpenSaveForm::ListItemPath(Integer Index) {
  TRzShellListData* data = FShellList->GetDataFromItem(FShellList->Items()->Item(Index));
  return data != nullptr ? data->PathName() : String();
}

// Selection and the item's focus mark are set in either case; keyboard focus moves only if the
// list can take it at that moment.
void TRzShellOpenSaveForm::FocusListItem(Integer Index) {
  TListItem* item = FShellList->Items()->Item(Index);
  FShellList->SetSelected(item);
  FShellList->SetItemFocused(item);
  if (FShellList->CanFocus()) FShellList->SetFocus();
}

// Keeping the mask in FUserFilter is what lets the next choice of a file type recognise it and
// clear the edit. The list is refilled at once, so its items match the mask on return.
void TRzShellOpenSaveForm::SetUserFilter(const String& Mask) {
  FUserFilter = Mask;
  FShellList->SetFileFilter(Mask);
  FShellList->FillItems();
}

// The folder is set on the combo because SetShowTree links either the tree or the list to it, so
// one change here moves the whole chain.
void TRzShellOpenSaveForm::BrowseTo(PCItemIDList IdList) {
  FShellCombo->SelectedFolder()->SetIdList(IdList);
  FShellCombo->Synchronize(true);  // the list follows now, not on its next timer
}

// Gives an empty string when no type is chosen (index -1) or when the entry carries no
// TFilterItemRec. The mask may hold several patterns, as in "*.jpg;*.jpeg".
String TRzShellOpenSaveForm::SelectedTypeMask() {
  const Integer index = FCbxFileTypes->ItemIndex();
  if (index < 0) return {};
  auto* rec = dynamic_cast<TFilterItemRec*>(FCbxFileTypes->Items()->Objects(index));
  return rec != nullptr ? rec->FExtension : String();
}

HWND TRzShellOpenSaveForm::OwnerWindow() { return HandleAllocated() ? Handle() : 0; }

Integer TRzShellOpenSaveForm::ShowMessageBox(const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  return ShowOpenSaveMessage(this, Text, DlgType, Buttons);
}

// ---- appearance the dialog hands over ----------------------------------------------------------

namespace {
// A template because the tree, the list, the edit and the combos are passed as their own types; a
// control only needs these four setters.
template <class T>
void Frame(T* Control, TColor FrameColor, TFrameStyle FrameStyle, TFramingPreference FramingPreference,
           bool FrameVisible) {
  Control->SetFrameColor(FrameColor);
  Control->SetFrameStyle(FrameStyle);
  Control->SetFrameVisible(FrameVisible);
  Control->SetFramingPreference(FramingPreference);
}

template <class T>
void HotTracking(T* Control, bool HotTrack, TRzHotTrackColorType HotTrackColorType, TColor HotTrackColor,
                 TColor HighlightColor) {
  Control->SetHotTrack(HotTrack);
  Control->SetHighlightColor(HighlightColor);
  Control->SetHotTrackColor(HotTrackColor);
  Control->SetHotTrackColorType(HotTrackColorType);
}
}  // namespace

void TRzShellOpenSaveForm::InitFraming(TColor FrameColor, TFrameStyle FrameStyle, TFramingPreference FramingPreference,
                                       bool FrameVisible) {
  Frame(FShellTree, FrameColor, FrameStyle, FramingPreference, FrameVisible);
  Frame(FShellList, FrameColor, FrameStyle, FramingPreference, FrameVisible);
  Frame(FEdtFileName, FrameColor, FrameStyle, FramingPreference, FrameVisible);
  // The casts give the three combos one common type, which the braced list needs. Their drop
  // buttons turn flat exactly when the frame is visible.
  for (TRzCustomComboBox* combo : {static_cast<TRzCustomComboBox*>(FShellCombo),
                                   static_cast<TRzCustomComboBox*>(FCbxFileName),
                                   static_cast<TRzCustomComboBox*>(FCbxFileTypes)}) {
    Frame(combo, FrameColor, FrameStyle, FramingPreference, FrameVisible);
    combo->SetFlatButtons(FrameVisible);
  }
}

// ButtonColor goes to the three push buttons alone; the check box takes just the hot-track
// settings.
void TRzShellOpenSaveForm::InitHotTracking(TColor ButtonColor, bool HotTrack, TRzHotTrackColorType HotTrackColorType,
                                           TColor HotTrackColor, TColor HighlightColor) {
  HotTracking(FChkReadOnly, HotTrack, HotTrackColorType, HotTrackColor, HighlightColor);
  for (TRzBitBtn* button : {FBtnOpen, FBtnCancel, FBtnHelp}) {
    button->SetColor(ButtonColor);
    HotTracking(button, HotTrack, HotTrackColorType, HotTrackColor, HighlightColor);
  }
}

// False leaves the buttons untouched and does not take glyphs away again. Each call with true
// widens them by another 20 pixels, say from 75 to 95, so call it once per form and before the
// form is shown: FormResize places the buttons by the width it finds.
void TRzShellOpenSaveForm::InitShowButtonGlyphs(bool Show) {
  if (!Show) return;
  const std::pair<TRzBitBtn*, const char16_t*> glyphs[] = {
      {FBtnOpen, u"RZCOMMON_OK"}, {FBtnCancel, u"RZCOMMON_CANCEL"}, {FBtnHelp, u"RZCOMMON_HELP"}};
  for (const auto& [button, resource] : glyphs) {
    TBitmap glyph;
    LoadResourceBitmap(&glyph, resource);
    button->SetGlyph(&glyph);
    button->SetWidth(button->Width() + 20);
  }
}

void TRzShellOpenSaveForm::InitToolButtons(TRzGradientColorStyle GradientColorStyle, TColor SelectionColorStart,
                                           TRzVisualStyle VisualStyle, TColor SelectionFrameColor,
                                           TColor SelectionColorStop) {
  // Gathers eleven buttons: the five places, three that have no field and are looked up by name,
  // and the three held in fields. Part raises if the form file lacks one of the named buttons,
  // before any button has been changed.
  std::vector<TRzToolButton*> buttons(std::begin(FPlaceButtons), std::end(FPlaceButtons));
  for (const char16_t* name : {u"btnUpOneLevel", u"btnShowDesktop", u"btnCreateNewFolder"})
    buttons.push_back(Part<TRzToolButton>(name));
  buttons.insert(buttons.end(), {FBtnShowTree, FBtnList, FBtnDetails});
  for (TRzToolButton* button : buttons) {
    button->SetGradientColorStyle(GradientColorStyle);
    button->SetSelectionColorStart(SelectionColorStart);
    button->SetVisualStyle(VisualStyle);
    button->SetSelectionFrameColor(SelectionFrameColor);
    button->SetSelectionColorStop(SelectionColorStop);
  }
}
