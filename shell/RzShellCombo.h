#pragma once
// TRzCustomShellCombo: a look-in box of the shell namespace. Its entries are the desktop, the
// desktop's folders, the drives under Computer and the chain of folders from the top down to
// SelectedFolder, each with its small icon and indented by its depth. Only the selected entry's
// caption and icon are worked out when the entries are made; the others get theirs when first
// drawn. Choosing an entry makes it the selected folder and moves the linked tree or list there;
// those controls move the combo when they change folder.

#include <memory>
#include <unordered_set>
#include <vector>

#include "shell/RzIdListArray.h"
#include "shell/RzShellItemData.h"
#include "shell/RzShellLocator.h"
#include "widgets/RzImageComboBox.h"

class TImageList;
class TTreeNode;
class TRzCustomShellTree;
class TRzCustomShellList;

enum TRzShellComboOption { scoAutofill, scoNonFilesystemAncestors };
using TRzShellComboOptions = Set<TRzShellComboOption>;
const TRzShellComboOptions kDefaultShellComboOptions{scoAutofill, scoNonFilesystemAncestors};

class TRzCustomShellCombo : public Rz::TRzCustomImageComboBox {
  PUBLISHED_CLASS(TRzCustomShellCombo)
  explicit TRzCustomShellCombo(TComponent* AOwner);
  ~TRzCustomShellCombo() override;

  // ---- properties -----------------------------------------------------------------------------
  TRzShellLocator* SelectedFolder() const { return FSelectedFolder.get(); }
  void SetSelectedFolder(TRzShellLocator* Value) { FSelectedFolder->Assign(Value); }
  // One link at a time: setting a tree while a list is linked is ignored, and the reverse.
  TRzCustomShellTree* ShellTree() const { return FShellTree; }
  void SetShellTree(TRzCustomShellTree* Value);
  TRzCustomShellList* ShellList() const { return FShellList; }
  void SetShellList(TRzCustomShellList* Value);
  TRzShellComboOptions Options() const { return FOptions; }
  void SetOptions(TRzShellComboOptions Value) { FOptions = Value; }
  // Each drop-down makes the list reach down to the bottom of the screen.
  bool AutoDropDownCount() const { return FAutoDropDownCount; }
  void SetAutoDropDownCount(bool Value) { FAutoDropDownCount = Value; }

  // ---- operations -----------------------------------------------------------------------------
  // Rebuilds the entries for SelectedFolder (nothing without a window).
  void FillItems();
  // Selects the entry Levels above the current one in the chain; nothing from the desktop.
  void GoUp(Integer Levels);
  // Runs the linked tree's and list's pending refreshes now when ApplyToGroup; the combo itself
  // has none.
  void Synchronize(bool ApplyToGroup);
  // Raises EInvalidCast when entry Index carries data of another kind; nullptr without data.
  TRzShellComboData* GetShellComboData(Integer Index);
  // The linked tree selected Node: the combo shows its folder.
  virtual void TreeNodeSelected(TTreeNode* Node);

protected:
  // Whether an item of Folder becomes an entry; a point where descendants may filter.
  virtual bool DoAddItem(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, Integer Level, DWORD Attributes,
                         PCItemIDList RelIdList);
  virtual void FolderChanged();
  virtual void DeviceChange(TMessage& Message);
  // Adds Folder's sub-folders at indent Level (the desktop entry first when Level < 0), following
  // the path of PathArray below the one on it.
  virtual void AddFolderItems(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, TRzIdListArray& PathArray,
                              Integer Level);

  void DoDeleteItem(void* Item) override;
  void GetItemData(Rz::TRzImageComboBoxItem* Item) override;
  void SelEndOk() override;
  void DropDown() override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) override;

private:
  // The entries from a path entry (RelIdList of Folder, at indent Level) down to the selected
  // folder, without their siblings.
  void AddPathItems(IShellFolder_NRC* Folder, PCItemIDList AbsIdList, PCItemIDList RelIdList, TRzIdListArray& PathArray,
                    Integer Level);
  Rz::TRzImageComboBoxItem* AddEntry(IShellFolder_NRC* Folder, PCItemIDList ParentAbsIdList, PCItemIDList RelIdList,
                                     DWORD Attributes, Integer Level, const String& Caption, Integer Image);
  HWND OwnerWindow();

  // The entry data the combo made: an application's entries may carry data of their own.
  TRzShellComboData* OwnData(void* Data) const;

  std::unordered_set<void*> FOwnData;
  Integer FIgnoreChanges = 0;
  TRzCustomShellTree* FShellTree = nullptr;
  TRzCustomShellList* FShellList = nullptr;
  std::unique_ptr<TRzShellLocator> FSelectedFolder;
  TRzShellComboOptions FOptions = kDefaultShellComboOptions;
  bool FAutoDropDownCount = true;
  TImageList* FSystemImages = nullptr;  // shares the system's small icons
};

// The shell combo with its properties published.
class TRzShellCombo : public TRzCustomShellCombo {
  PUBLISHED_CLASS(TRzShellCombo)
  explicit TRzShellCombo(TComponent* AOwner) : TRzCustomShellCombo(AOwner) {}
};

// Sorts List (relative lists of Folder's items) in Folder's name order. Raises Exception
// "Recursive call to SortPidls" when called from inside its own comparison.
void SortPidls(IShellFolder_NRC* Folder, std::vector<PItemIDList>& List);
