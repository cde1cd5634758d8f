// The data of a shell-list item.

#include "platform/classes/SystemServices.h"
#include "platform/system/FileUtils.h"
#include "shell/RzShellCtrls.h"
#include "shell/RzShellItemData.h"

TRzShellListData::~TRzShellListData() {
  ShellMemFree(FRelPidl);
  ShellMemFree(FAbsPidl);
}

// Takes ownership of List without copying it, so the caller must not free it afterwards. Flush
// then drops the values worked out from the old list.
void TRzShellListData::SetRelativeIdList(PItemIDList List) {
  ShellMemFree(FRelPidl);
  FRelPidl = List;
  Flush();
}

PCItemIDList TRzShellListData::AbsoluteIdList() {
  // Built on the first request and kept until Flush. The result still belongs to this object, so
  // callers must not free it.
  if (FAbsPidl == nullptr) FAbsPidl = ConcatPidls(nullptr, FOwner->ListFolderIdList(), FRelPidl);
  return FAbsPidl;
}

DWORD TRzShellListData::Attributes() {
  return ShellItemAttributes(FOwner->ListFolder(), FRelPidl, PathName(), kListItemAttributeRequest);
}

bool TRzShellListData::IsValid() {
  IShellFolder_NRC* folder = FOwner->ListFolder();
  if (folder == nullptr) return false;
  // SFGAO_VALIDATE makes the folder check that the item still exists. Only success or failure
  // counts; the attributes returned are ignored.
  DWORD attributes = SFGAO_VALIDATE;
  PCItemIDList items[] = {FRelPidl};
  return Succeeded(folder->GetAttributesOf(1, items, &attributes));
}

String TRzShellListData::DisplayName() {
  if (FDisplayName.empty()) GetPidlDisplayName(FOwner->ListFolder(), FRelPidl, nkNormal, FDisplayName);
  return FDisplayName;
}

String TRzShellListData::FileName() { return ExtractFileName(PathName()); }

void TRzShellListData::FillTexts() {
  if (FDataValid) return;
  // One call fetches all three texts. The flag is set only after it returns, so a fetch that
  // throws is tried again next time.
  GetItemTexts(AbsoluteIdList(), Attributes(), FSize, FModified, FType);
  FDataValid = true;
}

String TRzShellListData::Size() {
  FillTexts();
  return FSize;
}

String TRzShellListData::FileType() {
  FillTexts();
  return FType;
}

String TRzShellListData::Modified() {
  FillTexts();
  return FModified;
}

String TRzShellListData::GetColText(Integer Column) {
  if (Column == 0) return String();
  // The folder's own details come first. If they exist but the call fails, the text stays empty;
  // the fixed columns below serve only folders without a details interface.
  if (IShellDetails_NRC* details = FOwner->ListShellDetails()) {
    // A detail of an item on a drive without a medium must not bring up an error box.
    const UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    TShColInfo info;
    String text;
    if (Succeeded(details->GetDetailsOf(FRelPidl, static_cast<Cardinal>(Column), &info))) {
      StrRetToString(FRelPidl, info.str, text);
      FreeStrRet(info.str);
    }
    SetErrorMode(oldMode);
    return text;
  }
  switch (Column) {
    case 1: return Size();
    case 2: return FileType();
    case 3: return Modified();
    default: return String();
  }
}

void TRzShellListData::Flush() {
  ShellMemFree(FAbsPidl);
  // The null makes AbsoluteIdList build the list again and keeps the destructor from freeing it
  // twice.
  FAbsPidl = nullptr;
  FDisplayName.clear();
  FDataValid = false;
}
