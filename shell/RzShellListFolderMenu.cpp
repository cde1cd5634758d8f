// The shell list's menu for its empty space: the folder's own menu (Paste, New Folder,
// Properties), so that a folder can be made or pasted into even when the list is empty. A new
// folder made from it is selected with its name open for editing.
#include <cstring>

#include "platform/classes/ComObj.h"
#include "platform/controls/MenuWindow.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellList.h"

namespace {
constexpr Cardinal kFirstCommand = 1, kLastCommand = 0x7FFF;
constexpr Cardinal kExploreFlags = 4, kVerbFlags = 0;
}  // namespace

// The list's own popup menu, when it has one, serves the empty space instead; after an item's
// menu the release's request shows nothing more.
void TRzCustomShellList::DoContextPopup(TPoint MousePos, bool& Handled) {
  TRzCustomListView::DoContextPopup(MousePos, Handled);
  if (Handled || MenuAlreadyHandled() || PopupMenu() != nullptr || !FOptions.Contains(sloFolderContextMenu)) return;
  Handled = true;
  // A request from the keyboard comes without a point: the menu shows at the list's corner.
  ProcessFolderMenu(ClientToScreen(MousePos.X < 0 ? TPoint(0, 0) : MousePos));
}

void TRzCustomShellList::ProcessFolderMenu(TPoint Point) {
  void* object = nullptr;
  if (FIShf == nullptr || Failed(FIShf->CreateViewObject(OwnerWindow(), IContextMenu_NRC::IID, &object)) ||
      object == nullptr)
    return;
  auto* contextMenu = static_cast<IContextMenu_NRC*>(object);
  HMENU menu = CreatePopupMenu();
  auto end = [&] {
    FActiveContextMenu = nullptr;
    contextMenu->_Release();
    DestroyMenu(menu);
  };
  // New Folder is the list's own step: the folder is made here and its name edited in place.
  bool newFolder = false;
  Integer id = 0;
  try {
    OleCheck(contextMenu->QueryContextMenu(menu, 0, kFirstCommand, kLastCommand, kExploreFlags));
    FActiveContextMenu = contextMenu;
    id = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, Point.X, Point.Y, 0, Handle(), nullptr);
    FActiveContextMenu = nullptr;
    if (id >= static_cast<Integer>(kFirstCommand)) {
      const auto offset = static_cast<NativeUInt>(id) - kFirstCommand;
      char verb[32] = {};
      contextMenu->GetCommandString(offset, kVerbFlags, nullptr, verb, sizeof verb);
      newFolder = std::strcmp(verb, "newfolder") == 0;
      if (!newFolder) InvokeContextCommand(OwnerWindow(), contextMenu, reinterpret_cast<const char*>(offset));
    }
  } catch (...) {
    end();
    throw;
  }
  end();
  if (newFolder) CreateNewFolder(true);
  else if (id != 0) RefreshItems();
}
