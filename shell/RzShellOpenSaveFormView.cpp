// The open/save form on screen: the show and hide steps, the tree shown or hidden, the views and
// tool commands, the keys and the layout on resizing.

#include "platform/classes/Application.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/FileUtils.h"
#include "shell/RzShellCombo.h"
#include "shell/RzShellList.h"
#include "shell/RzShellOpenSaveForm.h"
#include "shell/RzShellTree.h"
#include "shell/RzSplit.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzCheckBox.h"
#include "widgets/RzColors.h"
#include "widgets/RzComboBox.h"
#include "widgets/RzEdit.h"
#include "widgets/RzPanel.h"
#include "widgets/RzToolButton.h"

using namespace Rz;

namespace {
constexpr Integer kGripSize = 13;
// Smallest window size the user can drag to, handed to the system in Dispatch. It counts the whole
// window, frame and caption included.
constexpr Integer kMinTrackWidth = 463;
constexpr Integer kMinTrackHeight = 274;

// Shows the hourglass over the screen and the form until it goes out of scope.
class TFormHourglass {
public:
  // The screen cursor is read before it is replaced, so objects can nest: DoShow holds one while
  // SetShowTree may make another, and the inner one puts back the hourglass it found. The form's
  // own cursor is not saved and returns to crDefault.
  explicit TFormHourglass(TControl* Form) : FForm(Form), FScreenCursor(Screen->Cursor()) {
    Screen->SetCursor(crHourGlass);
    FForm->SetCursor(crHourGlass);
  }
  ~TFormHourglass() {
    Screen->SetCursor(FScreenCursor);
    FForm->SetCursor(crDefault);
  }

private:
  TControl* FForm;
  TCursor FScreenCursor;
};
}  // namespace

// The order matters: the panel height and captions are settled before DoFormShow lays the form
// out, and SetShowTree links the shell controls before ChooseStartFolder moves them.
void TRzShellOpenSaveForm::DoShow() {
  TFormHourglass busy(this);
  TForm::DoShow();
  // With the extended interface F4 no longer opens this combo and the Down key does, which leaves
  // F4 to the form's look-in toggle.
  FCbxFileTypes->Perform(CB_SETEXTENDEDUI, 1);
  // The shift is measured before anything moves. With the tree button at 100, list at 124 and
  // details at 147 it is 24, so they end at 100 and 123. On a second show it is 0 and nothing
  // moves again.
  if (!FOptions.Contains(osoAllowTree)) {
    // The view buttons close the gap the tree button leaves.
    const Integer shift = FBtnList->Left() - FBtnShowTree->Left();
    FBtnShowTree->SetVisible(false);
    FBtnList->SetLeft(FBtnList->Left() - shift);
    FBtnDetails->SetLeft(FBtnDetails->Left() - shift);
  }
  // Finds the lowest edge among the visible children, so controls the dialog has hidden leave no
  // empty strip: a lowest edge of 84 gives a height of 92. FormResize needs this height for the
  // splitter.
  Integer bottom = 0;
  for (Integer i = 0; i < FPnlEdits->ControlCount(); ++i) {
    TControl* child = FPnlEdits->Controls(i);
    if (child->Visible()) bottom = std::max(bottom, child->Top() + child->Height());
  }
  FPnlEdits->SetHeight(bottom + 8);
  InitCaptions();
  // The look-in caption, set by the dialog, ends where the places bar does.
  FLblLookIn->SetLeft(FPnlJumps->Width() - FLblLookIn->Width());
  SetShowTree(FOptions.Contains(osoShowTree));
  ChooseStartFolder();
  FLastInputState = lisList;
  // Set only after the start folder is chosen, so edits and selections made by the steps above are
  // not taken for user input. It precedes DoFormShow so that an OnFormShow handler finds the form
  // executing.
  FExecuting = true;
  DoFormShow();
}

// Takes the first that applies: the initial directory, the folder part of the preset name, the
// current directory. With an initial directory the preset name stays in the edit as it is, path
// included.
void TRzShellOpenSaveForm::ChooseStartFolder() {
  if (!FInitialDir.empty()) {
    FShellCombo->SelectedFolder()->SetPathName(FInitialDir);
    return;
  }
  const String typed = FEdtFileName->Text();
  const String folder = ExtractFileDir(typed);
  // "C:\docs\a.txt" opens C:\docs and leaves a.txt in the edit. "a.txt" has no folder part and
  // falls through to the current directory, as does text that is itself its folder.
  if (!folder.empty() && folder != typed) {
    FShellCombo->SelectedFolder()->SetPathName(folder);
    const String name = ExtractFileName(typed);
    // A preset ending in a backslash has no name part; the edit then keeps its text.
    if (!name.empty()) FEdtFileName->SetText(name);
    return;
  }
  FShellCombo->SelectedFolder()->SetPathName(GetCurrentDir());
}

// The layout comes first, so the handler sees final positions and may still change them.
void TRzShellOpenSaveForm::DoFormShow() {
  FormResize(this);
  if (OnFormShow.Assigned()) OnFormShow(this);
}

// The flag falls first, so list, edit and folder changes during hiding are ignored, and an
// OnFormClose handler already finds Executing() false.
void TRzShellOpenSaveForm::DoHide() {
  FExecuting = false;
  TForm::DoHide();
  if (OnFormClose.Assigned()) OnFormClose(this);
}

// Replaces the texts of the form file. Part raises if a named button or menu item is missing, so
// renaming one in the form file means changing the name here too. The file-name label gets its
// caption before its width is measured below.
void TRzShellOpenSaveForm::InitCaptions() {
  FBtnCancel->SetCaption(u"Cancel");
  FBtnHelp->SetCaption(u"&Help");
  Part<TRzToolButton>(u"btnUpOneLevel")->SetHint(u"Up One Level");
  Part<TRzToolButton>(u"btnCreateNewFolder")->SetHint(u"Create New Folder");
  FBtnList->SetHint(u"List|Displays items in a list.");
  FBtnDetails->SetHint(u"Details|Displays information about each item in the window.");
  FChkReadOnly->SetCaption(u"Open as &read-only");
  FLblFileName->SetCaption(u"File &name:");
  FBtnShowTree->SetHint(u"Show Tree (F12)");
  struct TMenuText {
    const char16_t* Name;
    const char16_t* Caption;
    const char16_t* Hint;
  };
  static const TMenuText kMenuTexts[] = {
      {u"View1Mitm", u"&View", u"Contains commands for customizing this window."},
      {u"LargeIcons1Mitm", u"Lar&ge Icons", u"Displays items by using large icons."},
      {u"Smallicons1MItm", u"S&mall Icons", u"Displays items by using small icons."},
      {u"List1Mitm", u"&List", u"Displays items in a list."},
      {u"Details1Mitm", u"&Details", u"Displays information about each item in the window."},
      {u"Paste1Mitm", u"&Paste", u"Inserts the items you have copied or cut into the selected location."},
      {u"New1Mitm", u"Ne&w", u"Contains commands for creating new items."},
      {u"Folder1Mitm", u"&Folder", u"Creates a new, empty folder."},
      {u"Properties1Mitm", u"P&roperties", u"Displays the properties of the selected items."},
  };
  for (const TMenuText& text : kMenuTexts) {
    auto* item = Part<TMenuItem>(text.Name);
    item->SetCaption(text.Caption);
    item->SetHint(text.Hint);
  }
  // The fields start just right of the longer of their two labels and keep their right edges.
  const Integer left = std::max(FLblFileName->Left() + FLblFileName->Width(),
                                FLblFilesOfType->Left() + FLblFilesOfType->Width()) + 8;
  for (TControl* field : {static_cast<TControl*>(FCbxFileTypes), static_cast<TControl*>(FEdtFileName),
                          static_cast<TControl*>(FChkReadOnly)}) {
    // The right edge is taken before the move: a field at 90 with width 300 ends at 390, so a new
    // left of 110 gives it a width of 280.
    const Integer right = field->Left() + field->Width();
    field->SetBounds(left, field->Top(), right - left, field->Height());
  }
}

// ---- the tree -----------------------------------------------------------------------------------

void TRzShellOpenSaveForm::RestoreSplitterPosition() {
  // A negative position is replaced by 200; any other is set again as it stands.
  const Integer position = FormSplitterPos();
  SetFormSplitterPos(position < 0 ? 200 : position);
}

// Switches between two chains. With the tree, the combo drives the tree and the tree drives the
// list; without it, the combo drives the list directly. The old link to the list is cut before the
// new one is made, so the list does not hang on both at once.
void TRzShellOpenSaveForm::SetShowTree(bool Show) {
  TRzSplitterPane* treePane = FSplitter->UpperLeftPane();
  if (Show) {
    if (FShellCombo->ShellTree() == FShellTree && treePane->Visible()) return;
    FBtnShowTree->SetDown(true);
    try {
      if (FShellCombo->ShellTree() == FShellTree) {
        FShellTree->SetShellList(FShellList);
        FShellCombo->SetShellTree(FShellTree);
        RestoreSplitterPosition();
      } else {
        TFormHourglass busy(this);
        // The tree goes to the combo's folder before the two are linked, so they start out on the
        // same one.
        FShellTree->SetSelectedFolder(FShellCombo->SelectedFolder());
        FShellCombo->SetShellList(nullptr);
        FShellCombo->SetShellTree(FShellTree);
        FShellTree->SetShellList(FShellList);
        treePane->SetVisible(true);
        RestoreSplitterPosition();
      }
    } catch (...) {
      // Lets the button up again so that it does not announce a tree that failed to appear.
      // osoShowTree is still unchanged here, since it is included only after the try block.
      FBtnShowTree->SetDown(false);
      throw;
    }
    FOptions.Include(osoShowTree);
    FShellTree->SetTabStop(true);
    // The folder was selected while the tree had no room to scroll it into view.
    if (TTreeNode* selected = FShellTree->Selected()) selected->MakeVisible();
  } else {
    FBtnShowTree->SetDown(false);
    // Focus must leave the tree before its pane is hidden, or the keys would go to a control the
    // user cannot see.
    if (FShellTree->Focused()) FShellList->SetFocus();
    FShellTree->SetTabStop(false);
    FShellTree->SetShellList(nullptr);
    FShellCombo->SetShellTree(nullptr);
    FShellCombo->SetShellList(FShellList);
    SetFormSplitterPos(FormSplitterPos());
    treePane->SetVisible(false);
    FOptions.Exclude(osoShowTree);
  }
  // Folders appear in the list or leave it as the tree comes and goes.
  if (FShellList->Visible() && FShellList->Options().Contains(sloHideFoldersWhenLinkedToTree)) FShellList->FillItems();
}

// The click has already flipped the button, so its state is the one wanted. F12 does not flip it,
// which is why FormKeyDown passes the opposite.
void TRzShellOpenSaveForm::btnShowTreeClick(TObject*) { SetShowTree(FBtnShowTree->Down()); }

// ---- views and commands -------------------------------------------------------------------------

void TRzShellOpenSaveForm::ViewBtnClick(TObject* Sender) {
  // The view buttons and the four menu items carry their view style as a number in Tag, so one
  // handler serves them and can mark whichever match. A style that neither button has, such as
  // large icons, leaves both buttons up.
  const auto style = static_cast<Integer>(static_cast<TComponent*>(Sender)->Tag());
  FShellList->SetViewStyle(static_cast<TViewStyle>(style));
  FBtnList->SetDown(FBtnList->Tag() == style);
  FBtnDetails->SetDown(FBtnDetails->Tag() == style);
  for (const char16_t* name : {u"LargeIcons1Mitm", u"Smallicons1MItm", u"List1Mitm", u"Details1Mitm"}) {
    auto* item = Part<TMenuItem>(name);
    item->SetChecked(item->Tag() == style);
  }
}

void TRzShellOpenSaveForm::btnUpOneLevelClick(TObject*) { FShellList->GoUp(1); }

void TRzShellOpenSaveForm::btnShowDesktopClick(TObject*) { FShellList->Folder()->SetCSIDL(csidlDesktop); }

void TRzShellOpenSaveForm::btnCreateNewFolderClick(TObject*) {
  const bool treeShown = FSplitter->UpperLeftPane()->Visible() && FOptions.Contains(osoShowTree);
  // The folder is made in the tree when that has the focus, or when the list is set to hide
  // folders beside a visible tree and so would not show the new one.
  if (FShellTree->Focused() || (treeShown && FOptions.Contains(osoHideFoldersInListWhenTreeVisible)))
    FShellTree->CreateNewFolder(true);
  else
    FShellList->CreateNewFolder(true);
}

void TRzShellOpenSaveForm::Paste1MitmClick(TObject*) { FShellList->DoCommandForFolder("paste"); }
void TRzShellOpenSaveForm::Properties1MitmClick(TObject*) { FShellList->DoCommandForFolder("properties"); }

// Without a handler the click does nothing; the handler's answer in callHelp is not used here.
void TRzShellOpenSaveForm::btnHelpClick(TObject*) {
  bool callHelp = true;
  if (OnFormHelp.Assigned()) OnFormHelp(1, HelpContext, callHelp);
}

void TRzShellOpenSaveForm::ShellListFolderChanged(TObject*) {
  // Folder changes reported before the form is executing, such as those from choosing the start
  // folder, reach neither the handler nor the places bar.
  if (!FExecuting) return;
  if (OnFolderChanged.Assigned()) OnFolderChanged(this);
  UpdatePlacesBar();
}

void TRzShellOpenSaveForm::ShellTreeChange(TObject*, TTreeNode*) {}

// ---- keys ---------------------------------------------------------------------------------------

void TRzShellOpenSaveForm::ToggleLookInDropDown() {
  if (FShellCombo->DroppedDown()) {
    FShellCombo->SetDroppedDown(false);
    FShellList->SetFocus();
    // The highlighted folder is applied as if the user had picked it.
    FShellCombo->Perform(CN_COMMAND, MakeWParam(0, CBN_SELENDOK), 0);
  } else {
    // The combo takes the focus before it drops down, so the arrow keys act on the open list.
    FShellCombo->SetFocus();
    FShellCombo->SetDroppedDown(true);
  }
}

void TRzShellOpenSaveForm::RefreshControls() {
  // A focused shell control refreshes itself on F5.
  if (!FShellCombo->Focused()) FShellCombo->FillItems();
  if (!FShellList->Focused()) FShellList->FillItems();
  // SetShowTree cuts the tree's link to the list when it hides the tree, so a missing link means
  // there is no tree on show to refresh.
  if (FShellTree->ShellList() != nullptr && !FShellTree->Focused()) FShellTree->RefreshNodes();
}

void TRzShellOpenSaveForm::FormKeyDown(TObject*, Word& Key, TShiftState Shift) {
  // Only the bare keys count, so combinations such as Alt+F4 keep their usual meaning. Key is not
  // cleared below, and the focused control can still act on it, as RefreshControls expects for F5.
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
  switch (Key) {
    case VK_F4:
      ToggleLookInDropDown();
      break;
    case VK_F5:
      RefreshControls();
      break;
    case VK_F12:
      // Bound to the same option that hides the tree button in DoShow, so the key cannot bring up
      // a tree the dialog does not allow.
      if (FOptions.Contains(osoAllowTree)) SetShowTree(!FBtnShowTree->Down());
      break;
    default:
      break;
  }
}

// ---- size ---------------------------------------------------------------------------------------

void TRzShellOpenSaveForm::FormResize(TObject*) {
  if (FSplitter == nullptr) return;  // still reading the form file
  const Integer top = FShellCombo->Top() + FShellCombo->Height() + 8;
  // top is taken off twice, once for the strip above the splitter and once more from Height(),
  // which covers caption and frame too. With top 32, height 400 and an edits panel of 92 the
  // splitter gets 244.
  FSplitter->SetBounds(0, top, FPnlWork->Width() - 8, Height() - top - FPnlEdits->Height() - top);
  // The Open button's width sets the column for all three buttons. With a panel of 500 and a
  // button of 75 the column starts at 409, and a field at 100 gets width 301, ending 8 pixels
  // short of it.
  const Integer buttonsLeft = FPnlWork->Width() - FBtnOpen->Width() - 16;
  for (TControl* button : {FBtnOpen, FBtnCancel, FBtnHelp}) button->SetLeft(buttonsLeft);
  for (TControl* field : {static_cast<TControl*>(FCbxFileName), static_cast<TControl*>(FEdtFileName),
                          static_cast<TControl*>(FCbxFileTypes)})
    field->SetWidth(buttonsLeft - field->Left() - 8);
  if (FSizeGrip != nullptr)
    FSizeGrip->SetBounds(ClientWidth() - kGripSize, ClientHeight() - kGripSize, kGripSize, kGripSize);
}

void TRzShellOpenSaveForm::CreateWnd() {
  TForm::CreateWnd();
  // The window can be created anew during the form's life; the first test keeps that from adding a
  // second grip. The form owns the grip and frees it.
  if (FSizeGrip != nullptr || !UsingSystemStyle()) return;
  FSizeGrip = new TScrollBar(this);
  // The style is set before SetParent, so it is in place when the grip's own window is created.
  FSizeGrip->SetStyle(FSizeGrip->Style() | SBS_SIZEGRIP);
  FSizeGrip->SetBounds(ClientWidth() - kGripSize, ClientHeight() - kGripSize, kGripSize, kGripSize);
  FSizeGrip->SetParent(this);
  FSizeGrip->BringToFront();
}

void TRzShellOpenSaveForm::Dispatch(TMessage& Message) {
  // The form handles the message first and the minimum is written afterwards, so this size
  // replaces whatever minimum the base class put there while the other fields of the structure
  // stay.
  TForm::Dispatch(Message);
  if (Message.Msg == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
    info->ptMinTrackSize = TPoint(kMinTrackWidth, kMinTrackHeight);
  }
}
