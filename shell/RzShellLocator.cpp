// The locator's two modes, its change rules and its stored block.

#include "shell/RzShellLocator.h"

#include <cstring>
#include <vector>

#include "platform/classes/Filer.h"

namespace {

// Null and a bare two-byte terminator both count as having no items.
bool HasItems(PCItemIDList List) { return List != nullptr && PidlSize(List) > 2; }

// Items of two-byte lengths (each at least its own length field) that end with the zero length
// exactly at the end of Bytes.
bool IsWholeIdList(const std::vector<Byte>& Bytes) {
  // For the bytes 04 00 AA BB 00 00 the first length is 4, so at moves to 4; the zero found there
  // ends exactly at 6, the size, and the block is accepted. One more byte after it would make the
  // block fail.
  std::size_t at = 0;
  while (at + 2 <= Bytes.size()) {
    const std::size_t length = Bytes[at] | std::size_t(Bytes[at + 1]) << 8;
    if (length == 0) return at + 2 == Bytes.size();
    if (length < 2) return false;
    at += length;
  }
  // Reached when a length leads past the end or the terminator is missing.
  return false;
}

}  // namespace

TRzShellLocator::~TRzShellLocator() { FreeList(); }

void TRzShellLocator::FreeList() {
  ShellMemFree(FIdList);
  FIdList = nullptr;
}

// A special folder is resolved once and its list kept. If resolving fails the result is null, and
// the next call tries again. The list stays the locator's own and lasts only until the locator
// changes.
PCItemIDList TRzShellLocator::IdList() {
  if (FWhich == useCSIDL && FIdList == nullptr) {
    PItemIDList resolved = nullptr;
    if (Succeeded(GetSpecialFolderPidl(nullptr, FCSIDL, resolved))) FIdList = resolved;
  }
  return FIdList;
}

void TRzShellLocator::SetIdList(PCItemIDList Value) {
  // The old mode and list are compared before either is replaced. Leaving special-folder mode
  // counts as a change even when both name the same folder.
  const TRzShellLocator_Which oldWhich = FWhich;
  FWhich = usePidl;
  bool changed;
  if (FIdList != nullptr) {
    const Integer order = ComparePidls(FIdList, Value);
    changed = oldWhich == useCSIDL || (order != 0 && order != 2147483647);
  } else {
    changed = oldWhich == useCSIDL || HasItems(Value);
  }
  FreeList();
  // The desktop is kept as no list.
  if (HasItems(Value)) FIdList = CopyPidl(nullptr, Value);
  FCSIDL = csidlNone;
  if (changed) Changed();
}

void TRzShellLocator::SetPathName(const String& Value) {
  PItemIDList list = nullptr;
  if (Failed(PathToPidl(Value, list))) {
    // A path that cannot be turned into a list leaves the locator at the desktop.
    SetIdList(nullptr);
    return;
  }
  SetIdList(list);
  // SetIdList has kept its own copy, so this one is freed here.
  ShellMemFree(list);
}

void TRzShellLocator::SetCSIDL(TCSIDL Value) {
  // The list goes even when the number is the same, so the next IdList resolves the folder afresh,
  // though Changed is not called.
  FreeList();
  const bool changed = FWhich != useCSIDL || FCSIDL != Value;
  FWhich = useCSIDL;
  FCSIDL = Value;
  if (changed) Changed();
}

bool TRzShellLocator::IsEqual(const TRzShellLocator* Other) const {
  // The modes must match: a special folder and an item list that lead to the same place are not
  // equal.
  if (Other == nullptr || Other->FWhich != FWhich) return false;
  if (Other == this) return true;
  return FWhich == usePidl ? ComparePidls(FIdList, Other->FIdList) == 0 : FCSIDL == Other->FCSIDL;
}

void TRzShellLocator::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    if (FIdList != nullptr) {
      FreeList();
      FWhich = usePidl;
      Changed();
    }
    return;
  }
  if (auto* other = dynamic_cast<TRzShellLocator*>(Source)) {
    if (IsEqual(other)) return;
    FreeList();
    FWhich = other->FWhich;
    // Only the number is taken over; this locator resolves its own list when asked.
    if (FWhich == useCSIDL) FCSIDL = other->FCSIDL;
    else if (other->FIdList != nullptr) FIdList = CopyPidl(nullptr, other->FIdList);
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

// The setters call this last, so a handler already reads the new state.
void TRzShellLocator::Changed() {
  if (OnChange.Assigned()) OnChange(this);
}

void TRzShellLocator::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  // A locator with no list and no special folder is in its default state and is not stored.
  Filer->DefineBinaryProperty(
      u"Pidl", [this](TStream* Stream) { ReadPidl(Stream); }, [this](TStream* Stream) { WritePidl(Stream); },
      FIdList != nullptr || FWhich == useCSIDL);
}

// Loading sets the fields directly and never calls Changed, so OnChange stays silent while a form
// is read.
void TRzShellLocator::ReadPidl(TStream* Stream) {
  Byte which = 0;
  Stream->ReadBuffer(&which, 1);
  if (which != 0) {
    Byte csidl = 0;
    Stream->ReadBuffer(&csidl, 1);
    FWhich = useCSIDL;
    FCSIDL = static_cast<TCSIDL>(csidl);
    return;
  }
  Byte sizeBytes[4] = {};
  Stream->ReadBuffer(sizeBytes, 4);
  // The lowest byte comes first: 16 01 00 00 (hex) gives 0x0116, or 278 bytes.
  const DWORD size = DWORD(sizeBytes[0]) | DWORD(sizeBytes[1]) << 8 | DWORD(sizeBytes[2]) << 16 | DWORD(sizeBytes[3]) << 24;
  if (size > 0) {
    // The block is checked before anything is allocated or kept: the size against the bytes that
    // follow, the items' lengths against the size.
    const Int64 left = Stream->Size() - Stream->Position();
    if (Int64(size) > left)
      throw EReadError(u"The stored shell folder claims %d bytes but its block holds %d; the form file is damaged",
                       {Int64(size), left});
    std::vector<Byte> bytes(size);
    Stream->ReadBuffer(bytes.data(), static_cast<Integer>(size));
    if (!IsWholeIdList(bytes))
      throw EReadError(u"The stored shell folder is not a well-formed item list; the form file is damaged");
    // The held list is given up only now, after both checks, so a damaged list block leaves the
    // locator as it was.
    FreeList();
    FWhich = usePidl;
    FIdList = static_cast<PItemIDList>(ShellMemAlloc(size));
    std::memcpy(FIdList, bytes.data(), size);
    return;
  }
  FreeList();
  // A stored empty list names the desktop by its number.
  FWhich = useCSIDL;
  FCSIDL = csidlDesktop;
}

void TRzShellLocator::WritePidl(TStream* Stream) {
  const Byte which = FWhich == usePidl ? 0 : 1;
  Stream->WriteBuffer(&which, 1);
  if (FWhich == useCSIDL) {
    const Byte csidl = static_cast<Byte>(FCSIDL);
    Stream->WriteBuffer(&csidl, 1);
    return;
  }
  // The size includes the terminator, which IsWholeIdList needs to find when the block is read
  // back.
  const DWORD size = FIdList == nullptr ? 0 : static_cast<DWORD>(PidlSize(FIdList));
  const Byte sizeBytes[4] = {Byte(size), Byte(size >> 8), Byte(size >> 16), Byte(size >> 24)};
  Stream->WriteBuffer(sizeBytes, 4);
  if (size > 0) Stream->WriteBuffer(FIdList, static_cast<Integer>(size));
}
