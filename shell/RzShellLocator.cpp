// The locator's two modes, its change rules and its stored block.

#include "shell/RzShellLocator.h"

#include <cstring>

#include "platform/classes/Filer.h"

namespace {

bool HasItems(PCItemIDList List) { return List != nullptr && PidlSize(List) > 2; }

}  // namespace

TRzShellLocator::~TRzShellLocator() { FreeList(); }

void TRzShellLocator::FreeList() {
  ShellMemFree(FIdList);
  FIdList = nullptr;
}

PCItemIDList TRzShellLocator::IdList() {
  if (FWhich == useCSIDL && FIdList == nullptr) {
    PItemIDList resolved = nullptr;
    if (Succeeded(GetSpecialFolderPidl(nullptr, FCSIDL, resolved))) FIdList = resolved;
  }
  return FIdList;
}

void TRzShellLocator::SetIdList(PCItemIDList Value) {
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
    SetIdList(nullptr);
    return;
  }
  SetIdList(list);
  ShellMemFree(list);
}

void TRzShellLocator::SetCSIDL(TCSIDL Value) {
  FreeList();
  const bool changed = FWhich != useCSIDL || FCSIDL != Value;
  FWhich = useCSIDL;
  FCSIDL = Value;
  if (changed) Changed();
}

bool TRzShellLocator::IsEqual(const TRzShellLocator* Other) const {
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
    if (FWhich == useCSIDL) FCSIDL = other->FCSIDL;
    else if (other->FIdList != nullptr) FIdList = CopyPidl(nullptr, other->FIdList);
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TRzShellLocator::Changed() {
  if (OnChange.Assigned()) OnChange(this);
}

void TRzShellLocator::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      u"Pidl", [this](TStream* Stream) { ReadPidl(Stream); }, [this](TStream* Stream) { WritePidl(Stream); },
      FIdList != nullptr || FWhich == useCSIDL);
}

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
  const Integer size = sizeBytes[0] | sizeBytes[1] << 8 | sizeBytes[2] << 16 | sizeBytes[3] << 24;
  FreeList();
  if (size > 0) {
    FIdList = static_cast<PItemIDList>(ShellMemAlloc(static_cast<NativeUInt>(size)));
    Stream->ReadBuffer(FIdList, size);
    return;
  }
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
  const DWORD size = FIdList == nullptr ? 0 : static_cast<DWORD>(PidlSize(FIdList));
  const Byte sizeBytes[4] = {Byte(size), Byte(size >> 8), Byte(size >> 16), Byte(size >> 24)};
  Stream->WriteBuffer(sizeBytes, 4);
  if (size > 0) Stream->WriteBuffer(FIdList, static_cast<Integer>(size));
}
