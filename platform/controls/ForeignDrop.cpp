/*
 * Lets drags that start in other programs run through the same drop tracking as the program's own.
 * The first report of a drag wraps its data in a reference-counted IDataObject, which the
 * following reports reuse. A target asks that object for a format, and the bytes are fetched once
 * and handed out as global memory blocks. Leaving or dropping detaches the object from the drag
 * and lets go of the receiver's reference, so the next drag starts with a new one.
 */
#include "platform/controls/ForeignDrop.h"

#include <cstring>
#include <map>
#include <string>

#include "platform/controls/Clipbrd.h"
#include "platform/controls/DropTargets.h"
#include "platform/controls/WindowSystem.h"

namespace {

// The data of another program's drag. The drag's data go away when it ends: the sink detaches the
// object then, and a target that kept a reference finds nothing on offer.
class TForeignDataObject final : public IDataObject {
public:
  explicit TForeignDataObject(TForeignDragData* Data) : FData(Data) {}

  void Detach() { FData = nullptr; }

  HRESULT QueryInterface(const TGUID& Iid, void** Object) override {
    if (Object == nullptr) return E_INVALIDARG;
    if (Iid == IUnknown::IID || Iid == IDataObject::IID) {
      *Object = static_cast<IDataObject*>(this);
      _AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++FRefs; }
  // The count starts at zero and the destructor is private, so the object lives on the heap and
  // goes with its last reference; whoever creates it must call _AddRef first.
  Integer _Release() override {
    const Integer left = --FRefs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT QueryGetData(const FORMATETC* Format) override {
    if (Format == nullptr) return E_INVALIDARG;
    if (Format->dwAspect != DVASPECT_CONTENT || MimeOffered(Format->cfFormat).empty()) return DV_E_FORMATETC;
    // tymed is a set of bits: a request for TYMED_HGLOBAL together with TYMED_ISTREAM is accepted
    // and answered with global memory.
    return (Format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
  }
  HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override {
    // Passing this test also proves that FData is not null, which the fetch below relies on.
    if (const HRESULT offered = QueryGetData(Format); offered != S_OK) return offered;
    if (Medium == nullptr) return E_INVALIDARG;
    const std::string mime = MimeOffered(Format->cfFormat);
    auto cached = FFetched.find(mime);
    // An empty answer is stored as well, so a refused type is not asked for again during this
    // drag.
    if (cached == FFetched.end()) cached = FFetched.emplace(mime, FData->Data(mime)).first;
    if (cached->second.empty()) return DV_E_FORMATETC;  // refused, or no answer in time
    HGLOBAL block = GlobalAlloc(GHND, cached->second.size());
    if (block == nullptr) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(block), cached->second.data(), cached->second.size());
    GlobalUnlock(block);
    *Medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
  HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(const FORMATETC*, STGMEDIUM*, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
  ~TForeignDataObject() = default;

  // The MIME type a format stands for when the drag offers it; empty otherwise.
  std::string MimeOffered(CLIPFORMAT Format) const {
    const std::string name = UTF8Encode(GetClipboardFormatName(Format));
    if (FData == nullptr || name.empty()) return {};
    for (const std::string& type : FData->Types())
      if (type == name) return type;
    return {};
  }

  Integer FRefs = 0;
  TForeignDragData* FData;
  // Fetched bytes by MIME type; an empty string records a fetch that brought nothing.
  std::map<std::string, std::string> FFetched;
};

class TForeignDropReceiver final : public TForeignDropSink {
public:
  DWORD ForeignDragOver(TForeignDragData& Data, TPoint Screen, DWORD KeyState, DWORD Allowed) override {
    FTracking.Track(Object(Data), Screen, KeyState, Allowed);
    return FTracking.Effect() & kAnyDropEffect;
  }
  void ForeignDragLeave() override {
    // The tracking leaves first, while the object is still attached and referenced.
    FTracking.Leave();
    EndDrag();
  }
  DWORD ForeignDrop(TForeignDragData& Data, TPoint Screen, DWORD KeyState, DWORD Allowed) override {
    DWORD effect = DROPEFFECT_NONE;
    try {
      effect = FTracking.Drop(Object(Data), Screen, KeyState, Allowed);
    } catch (...) {
      // A drop that throws must still end the drag, or FObject would keep pointing at data that
      // are gone and the next drag would be given them.
      EndDrag();
      throw;
    }
    EndDrag();
    return effect;
  }

private:
  IDataObject* Object(TForeignDragData& Data) {
    // Data is used only for the first report of a drag, so a drag has to end through EndDrag
    // before another one begins.
    if (FObject == nullptr) {
      FObject = new TForeignDataObject(&Data);
      FObject->_AddRef();
    }
    return FObject;
  }
  void EndDrag() {
    if (FObject == nullptr) return;
    FObject->Detach();
    FObject->_Release();
    FObject = nullptr;
  }

  TDropTracking FTracking;
  TForeignDataObject* FObject = nullptr;
};

}  // namespace

void InstallForeignDropSink() {
  // Never destroyed: the window system may report a drag until the process ends.
  static TForeignDropReceiver& receiver = *new TForeignDropReceiver;
  SetForeignDropSink(&receiver);
}
