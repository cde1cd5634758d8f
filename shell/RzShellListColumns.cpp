// The shell list's columns: the folder's own detail columns where the folder describes them,
// else Name, Size, Type and Modified; and the widths the user gave the columns of a file-system
// folder, remembered for every list of the process.
#include <array>
#include <atomic>
#include <cstring>

#include "platform/system/Registry.h"
#include "shell/RzShellList.h"

namespace {

// The widths of the last file-system folder's columns, one memory for all lists.
std::vector<Integer>& ColumnWidthMemory() {
  static std::vector<Integer> widths;
  return widths;
}

// The Explorer's column widths as 16-bit words: what the default columns start from, and the
// copy taken at the last build that tells whether the user's widths still apply.
constexpr Integer kDirectoryColsSize = 22;
using TDirectoryCols = std::array<Word, kDirectoryColsSize / 2>;
struct TDirectoryColsSnapshot {
  TDirectoryCols Words{};
  Integer Size = 0;  // 0 until the first build of the default columns
};
TDirectoryColsSnapshot& DirectoryColsSnapshot() {
  static TDirectoryColsSnapshot snapshot;
  return snapshot;
}

// The widths Name 200, Size 60, Type 100, Modified 120 (and 50), overlaid by the registry's
// value when it has one of at most 22 bytes.
TDirectoryColsSnapshot ReadDirectoryCols() {
  TDirectoryColsSnapshot read;
  const Word defaults[] = {200, 60, 100, 120, 50};
  std::copy(std::begin(defaults), std::end(defaults), read.Words.begin());
  read.Size = sizeof(defaults);
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (registry.OpenKeyReadOnly(u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer")) {
      const Integer size = registry.GetDataSize(u"DirectoryCols");
      if (size >= 0 && size <= kDirectoryColsSize) {
        std::array<Byte, kDirectoryColsSize> bytes{};
        std::memcpy(bytes.data(), read.Words.data(), kDirectoryColsSize);
        read.Size = registry.ReadBinaryData(u"DirectoryCols", bytes.data(), size);
        std::memcpy(read.Words.data(), bytes.data(), kDirectoryColsSize);
      }
    }
  } catch (const Exception&) {
    // An unreadable registry leaves the defaults.
  }
  return read;
}

void ApplyWidthMemory(TListColumns* Columns) {
  const std::vector<Integer>& memory = ColumnWidthMemory();
  for (size_t i = 0; i < memory.size() && static_cast<Integer>(i) < Columns->Count(); ++i)
    Columns->Items(static_cast<Integer>(i))->SetWidth(memory[i]);
}

// A folder's detail columns as the list shows them: the columns the folder shows by default,
// up to the first one it does not.
class TShellFolder2ToShellDetailsAdapter final : public IShellDetails_NRC {
public:
  explicit TShellFolder2ToShellDetailsAdapter(IShellFolder2_NRC* Folder) : FShellFolder2(Folder) {
    FShellFolder2->_AddRef();
  }
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override {
    if (Iid == IUnknown::IID || Iid == IShellDetails::IID) {
      *Object = static_cast<IShellDetails_NRC*>(this);
      _AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++FCount; }
  Integer _Release() override {
    const Integer count = --FCount;
    if (count == 0) delete this;
    return count;
  }
  HRESULT GetDetailsOf(PCItemIDList List, Cardinal Column, SHELLDETAILS* Details) override {
    SHCOLSTATEF state = 0;
    if (Failed(FShellFolder2->GetDefaultColumnState(Column, &state)) || (state & SHCOLSTATE_ONBYDEFAULT))
      return FShellFolder2->GetDetailsOf(List, Column, Details);
    return E_INVALIDARG;
  }
  HRESULT ColumnClick(Cardinal) override { return E_NOTIMPL; }

private:
  ~TShellFolder2ToShellDetailsAdapter() { FShellFolder2->_Release(); }
  std::atomic<Integer> FCount{0};
  IShellFolder2_NRC* FShellFolder2;
};

// Whether a folder describes column 0 (a null item asks for the heading).
bool AnswersFirstColumn(IShellFolder2_NRC* Folder) {
  SHELLDETAILS info;
  if (Failed(Folder->GetDetailsOf(nullptr, 0, &info))) return false;
  FreeStrRet(info.str);
  return true;
}

}  // namespace

void TRzCustomShellList::ReleaseShellDetails() {
  if (FIShellDetails != nullptr) FIShellDetails->_Release();
  FIShellDetails = nullptr;
}

// A folder that describes its columns itself gives its default ones; otherwise the folder or
// its view object may offer them; a folder without the description asks only its view object.
void TRzCustomShellList::LookUpShellDetails() {
  ReleaseShellDetails();
  if (FIShf == nullptr) return;
  auto offered = [](HRESULT Result, void* Object) {
    return Succeeded(Result) ? static_cast<IShellDetails_NRC*>(Object) : nullptr;
  };
  void* object = nullptr;
  auto fromView = [&] { return offered(FIShf->CreateViewObject(OwnerWindow(), IShellDetails_NRC::IID, &object), object); };
  if (Failed(FIShf->QueryInterface(IShellFolder2_NRC::IID, &object)) || object == nullptr) {
    FIShellDetails = fromView();
    return;
  }
  auto* folder2 = static_cast<IShellFolder2_NRC*>(object);
  if (AnswersFirstColumn(folder2)) {
    FIShellDetails = new TShellFolder2ToShellDetailsAdapter(folder2);
    FIShellDetails->_AddRef();
  } else {
    FIShellDetails = offered(FIShf->QueryInterface(IShellDetails_NRC::IID, &object), object);
    if (FIShellDetails == nullptr) FIShellDetails = fromView();
  }
  folder2->_Release();
}

void TRzCustomShellList::SaveColumnWidths() {
  if (!FLastFolderWasDir || Columns()->Count() == 0) return;
  std::vector<Integer>& memory = ColumnWidthMemory();
  memory.clear();
  for (Integer i = 0; i < Columns()->Count(); ++i) memory.push_back(Columns()->Items(i)->Width());
}

void TRzCustomShellList::UpdateColumns() {
  SaveColumnWidths();
  Columns()->BeginUpdate();
  try {
    if (FIShellDetails != nullptr) BuildDetailColumns();
    else BuildDefaultColumns();
  } catch (...) {
    Columns()->EndUpdate();
    throw;
  }
  Columns()->EndUpdate();
  UpdateHeaderStyle();
  SetSortColumn(std::abs(FSortColumn) > Columns()->Count() ? 1 : FSortColumn);
}

// The user's widths apply while the Explorer's own widths are the ones seen last time.
void TRzCustomShellList::BuildDefaultColumns() {
  const TDirectoryColsSnapshot read = ReadDirectoryCols();
  TDirectoryColsSnapshot& snapshot = DirectoryColsSnapshot();
  Columns()->Clear();
  static const char16_t* const kCaptions[] = {u"Name", u"Size", u"Type", u"Modified"};
  for (Integer i = 0; i < 4; ++i) {
    TListColumn* column = Columns()->Add();
    column->SetCaption(kCaptions[i]);
    if (i == 1) column->SetAlignment(taRightJustify);
    column->SetWidth(read.Words[static_cast<size_t>(i)]);
  }
  if (snapshot.Size != 0 && snapshot.Size == read.Size && snapshot.Words == read.Words && !ColumnWidthMemory().empty())
    ApplyWidthMemory(Columns());
  snapshot = read;
  FLastColState = lcsDefault;
  FLastFolderWasDir = true;
}

void TRzCustomShellList::BuildDetailColumns() {
  const bool fileSystem = !PidlToPath(FIShfPidl).empty();
  const bool remembered = fileSystem && !ColumnWidthMemory().empty();
  Columns()->Clear();
  SHELLDETAILS info;
  for (Cardinal index = 0; Succeeded(FIShellDetails->GetDetailsOf(nullptr, index, &info)); ++index) {
    TListColumn* column = Columns()->Add();
    column->SetCaption(StrRetToString(nullptr, info.str));
    FreeStrRet(info.str);
    column->SetAlignment(info.fmt == LVCFMT_RIGHT ? taRightJustify : info.fmt == LVCFMT_CENTER ? taCenter : taLeftJustify);
    if (!remembered) column->SetWidth(info.cxChar * 9);
  }
  if (remembered) ApplyWidthMemory(Columns());
  FLastFolderWasDir = fileSystem;
  FLastColState = lcsShellDetails;
}
