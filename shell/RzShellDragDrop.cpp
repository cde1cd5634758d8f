// The drag-and-drop objects of the shell controls and the data blocks they hand out.

#include "shell/RzShellDragDrop.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/classes/ComObj.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ControlMessages.h"
#include "platform/shellns/FileUris.h"
#include "platform/shellns/ShellFolder.h"
#include "platform/shellns/ShellItem.h"
#include "platform/system/CodePages.h"
#include "platform/system/GlobalMemory.h"

namespace {

// QueryInterface for an object answering IUnknown and one interface.
template <class TInterface>
HRESULT AnswerInterface(TInterface* Self, const TGUID& Iid, void** Object) {
  if (Object == nullptr) return E_INVALIDARG;
  // Succeeds for IUnknown or the single interface given as TInterface; any other id gets a null
  // pointer and E_NOINTERFACE.
  if (Iid == IUnknown::IID || Iid == TInterface::IID) {
    *Object = Self;
    // The caller receives a counted reference. As counts start at 0, this may be the first one the
    // object ever has.
    Self->_AddRef();
    return S_OK;
  }
  *Object = nullptr;
  return E_NOINTERFACE;
}

// Copies bytes rather than casting the pointer, so At needs no particular alignment. The value is
// stored in the machine's byte order, as ReadDword expects.
void WriteDword(Byte* At, DWORD Value) { std::memcpy(At, &Value, 4); }

DWORD ReadDword(const Byte* At) {
  DWORD value = 0;
  std::memcpy(&value, At, 4);
  return value;
}

// Whether an item list starts at Offset of a block of Size bytes and ends, terminator and all,
// within it.
bool ListFits(const Byte* Block, std::size_t Size, std::size_t Offset) {
  // Walks from item to item by their length words. With Offset 0, the bytes 04 00 xx xx 00 00 fit
  // in a Size of 6: length 4 leads to the zero word at 4. With Size 5 that word is no longer
  // whole, so the answer is false.
  for (std::size_t at = Offset; at + 2 <= Size;) {
    const std::size_t length = Block[at] | std::size_t(Block[at + 1]) << 8;
    if (length == 0) return true;
    // An item's length counts its own two length bytes, so 1 cannot be valid. Refusing it also
    // means each step moves on by at least 2.
    if (length < 2) return false;
    at += length;
  }
  return false;
}

// The item lists of an item-list drop block (a count, the parent's offset, the items' offsets,
// then the lists), each checked against the block's size: the block may come from another
// program. False for a block that does not hold what it claims.
bool ReadIdListBlock(const Byte* Block, std::size_t Size, PCItemIDList& Parent, std::vector<PCItemIDList>& Items) {
  // The count and the parent's offset take 8 bytes. This check must come first, because Size - 8
  // below would wrap round for a smaller block.
  if (Block == nullptr || Size < 8) return false;
  const DWORD count = ReadDword(Block);
  // Dividing the space left, instead of multiplying the count, keeps a huge count from
  // overflowing. A block of 20 bytes has room for at most (20 - 8) / 4 = 3 item offsets.
  if (count > (Size - 8) / 4) return false;
  const DWORD parent = ReadDword(Block + 4);
  if (!ListFits(Block, Size, parent)) return false;
  // Parent and the entries of Items point into Block and are not copies, so they are valid only
  // while the block stays locked.
  Parent = reinterpret_cast<PCItemIDList>(Block + parent);
  Items.clear();
  for (DWORD i = 0; i < count; ++i) {
    const DWORD offset = ReadDword(Block + 8 + 4 * std::size_t{i});
    // One bad offset refuses the whole block. Parent and some Items may already be set by then, so
    // the caller must not use them after false.
    if (!ListFits(Block, Size, offset)) return false;
    Items.push_back(reinterpret_cast<PCItemIDList>(Block + offset));
  }
  return true;
}

}  // namespace

CLIPFORMAT CF_IDLIST() {
  // Registered on the first call and then remembered, so later calls return the same id without
  // asking again.
  static const CLIPFORMAT format = RegisterClipboardFormat(u"Shell IDList Array");
  return format;
}

CLIPFORMAT CF_URILIST() {
  static const CLIPFORMAT format = RegisterClipboardFormat(UTF8ToString(shellns::kUriListMime));
  return format;
}

// ---- format list --------------------------------------------------------------------------------

void TRzFormatEtcList::Add(const CLIPFORMAT* Formats, Integer Count) {
  for (Integer i = 0; i < Count; ++i) {
    FORMATETC entry;
    entry.cfFormat = Formats[i];
    entry.dwAspect = DVASPECT_CONTENT;
    entry.lindex = -1;
    entry.tymed = TYMED_HGLOBAL;
    mList.push_back(entry);
  }
}

void TRzFormatEtcList::Clear() {
  // An entry's target device is freed with std::free, so one stored here must come from malloc or
  // be null.
  for (FORMATETC& entry : mList) std::free(entry.ptd);
  mList.clear();
}

// Tells the two refusals apart: DV_E_TYMED when the format is listed but not in the requested
// medium, DV_E_FORMATETC when the format or aspect is not offered. The request's lindex and target
// device are not compared.
HRESULT TRzFormatEtcList::FormatSupported(const FORMATETC& Request) const {
  if (Request.dwAspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
  bool formatSeen = false;
  for (const FORMATETC& entry : mList) {
    if (entry.cfFormat != Request.cfFormat) continue;
    // tymed is a set of bits, so one shared medium is enough. After a mismatch the search goes on,
    // as a later entry may offer the same format in another medium.
    if ((entry.tymed & Request.tymed) != 0) return S_OK;
    formatSeen = true;
  }
  return formatSeen ? DV_E_TYMED : DV_E_FORMATETC;
}

// The enumerator reads this list through a pointer rather than a copy, so the list has to outlive
// it.
IEnumFORMATETC* TRzFormatEtcList::CreateIEnumFormatEtc() { return new TRzFormatEtcList_IEnumFormatEtc(this); }

// ---- enumerator ---------------------------------------------------------------------------------

HRESULT TRzFormatEtcList_IEnumFormatEtc::QueryInterface(const TGUID& Iid, void** Object) {
  return AnswerInterface<IEnumFORMATETC>(this, Iid, Object);
}

Integer TRzFormatEtcList_IEnumFormatEtc::_Release() {
  const Integer left = --mcRefs;
  // The count is copied to a local first because no member may be read after the delete. The
  // object must therefore have been created with new.
  if (left == 0) delete this;
  return left;
}

HRESULT TRzFormatEtcList_IEnumFormatEtc::Next(Cardinal Count, FORMATETC* Formats, Cardinal* Fetched) {
  Cardinal copied = 0;
  while (copied < Count && mCurrent < FOwner->ItemCount()) Formats[copied++] = FOwner->Items(mCurrent++);
  if (Fetched != nullptr) *Fetched = copied;
  // S_FALSE reports a short read, not an error: with 3 entries, position 2 and Count 2, one entry
  // is copied and Fetched becomes 1.
  return copied == Count ? S_OK : S_FALSE;
}

HRESULT TRzFormatEtcList_IEnumFormatEtc::Skip(Cardinal Count) {
  const Integer left = FOwner->ItemCount() - mCurrent;
  // Skipping exactly to the end still counts as success. With 3 entries and position 1, Skip(2)
  // gives S_OK and Skip(3) gives S_FALSE, and both leave the position at 3.
  if (left < static_cast<Integer>(Count)) {
    mCurrent = FOwner->ItemCount();
    return S_FALSE;
  }
  mCurrent += static_cast<Integer>(Count);
  return S_OK;
}

HRESULT TRzFormatEtcList_IEnumFormatEtc::Reset() {
  mCurrent = 0;
  return S_OK;
}

HRESULT TRzFormatEtcList_IEnumFormatEtc::Clone(IEnumFORMATETC** Enum) {
  // The clone starts at the current position, then moves independently over the same list. The
  // caller gets it with one reference.
  if (Enum == nullptr) return E_INVALIDARG;
  *Enum = new TRzFormatEtcList_IEnumFormatEtc(FOwner, mCurrent);
  (*Enum)->_AddRef();
  return S_OK;
}

// ---- drop source ----------------------------------------------------------------------------------

HRESULT TDropSource_shlvtv::QueryInterface(const TGUID& Iid, void** Object) {
  return AnswerInterface<IDropSource>(this, Iid, Object);
}

Integer TDropSource_shlvtv::_Release() {
  const Integer left = --mcRefs;
  if (left == 0) delete this;
  return left;
}

HRESULT TDropSource_shlvtv::QueryContinueDrag(bool EscapePressed, DWORD KeyState) {
  constexpr DWORD kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;
  // The exclusive or leaves the two buttons that did not start the drag, so pressing either one
  // cancels. Cancelling is tested before the drop, so Escape wins even if the drag button is
  // released at the same moment.
  if (EscapePressed || (KeyState & (kButtons ^ mDragButton)) != 0) return DRAGDROP_S_CANCEL;
  return (KeyState & mDragButton) != 0 ? S_OK : DRAGDROP_S_DROP;
}

// ---- blocks ---------------------------------------------------------------------------------------

HRESULT BuildIdListArray(PCItemIDList Parent, const std::vector<PCItemIDList>& Items, HGLOBAL& Block) {
  // Two zero bytes are an item list holding nothing but its terminator, which stands in for a null
  // parent.
  static const Word emptyList = 0;
  if (Parent == nullptr) Parent = reinterpret_cast<PCItemIDList>(&emptyList);
  const std::size_t count = Items.size();
  const std::size_t parentSize = static_cast<std::size_t>(PidlSize(Parent));
  // The layout is count, parent offset, one offset per item, then the lists themselves. With two
  // items and a 10-byte parent list, the parent lies at 8 + 4 * 2 = 16 and the first item at 26.
  std::size_t size = 8 + 4 * count + parentSize;
  for (PCItemIDList item : Items) size += static_cast<std::size_t>(PidlSize(item));
  Block = GlobalAlloc(GHND, size);
  if (Block == nullptr) return E_OUTOFMEMORY;
  auto* bytes = static_cast<Byte*>(GlobalLock(Block));
  WriteDword(bytes, static_cast<DWORD>(count));
  std::size_t at = 8 + 4 * count;
  WriteDword(bytes + 4, static_cast<DWORD>(at));
  std::memcpy(bytes + at, Parent, parentSize);
  at += parentSize;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t itemSize = static_cast<std::size_t>(PidlSize(Items[i]));
    WriteDword(bytes + 8 + 4 * i, static_cast<DWORD>(at));
    std::memcpy(bytes + at, Items[i], itemSize);
    at += itemSize;
  }
  GlobalUnlock(Block);
  return S_OK;
}

HRESULT BuildHDrop(const std::vector<String>& Paths, HGLOBAL& Block) {
  std::vector<AnsiString> ansi;
  // A 20-byte header plus the extra zero that ends the path list. The ASCII paths "/a" and "/bc"
  // add 3 and 4 bytes, 28 in all.
  std::size_t size = 20 + 1;
  for (const String& path : Paths) {
    ansi.push_back(StringToAnsi(path));
    size += ansi.back().size() + 1;
  }
  Block = GlobalAlloc(GHND, size);
  if (Block == nullptr) return E_OUTOFMEMORY;
  auto* bytes = static_cast<Byte*>(GlobalLock(Block));
  WriteDword(bytes, 20);  // point, non-client and wide flags stay 0
  std::size_t at = 20;
  for (const AnsiString& path : ansi) {
    // Each path is copied with its own terminator. The last byte of the block is never written and
    // keeps the zero GHND gave it, which closes the list.
    std::memcpy(bytes + at, path.c_str(), path.size() + 1);
    at += path.size() + 1;
  }
  GlobalUnlock(Block);
  return S_OK;
}

HGLOBAL BuildUriList(PCItemIDList Parent, const std::vector<PCItemIDList>& Items) {
  std::vector<std::string> paths;
  for (PCItemIDList item : Items) {
    PItemIDList absolute = shellns::JoinLists({Parent, item});
    std::optional<std::string> path = shellns::ItemListPath(absolute);
    CoTaskMemFree(absolute);
    // One item without a path gives up the whole list, so a receiver never gets only part of the
    // dragged set.
    if (!path) return nullptr;
    paths.push_back(std::move(*path));
  }
  const std::string list = shellns::UriList(paths);
  // The block is exactly as long as the text, and no terminating zero is added.
  HGLOBAL block = GlobalAlloc(GHND, list.size());
  if (block == nullptr) return nullptr;
  std::memcpy(GlobalLock(block), list.data(), list.size());
  GlobalUnlock(block);
  return block;
}

HGLOBAL CopyGlobalBlock(HGLOBAL Block) {
  const std::size_t size = GlobalSize(Block);
  HGLOBAL copy = GlobalAlloc(GHND, size);
  if (copy == nullptr) return nullptr;
  std::memcpy(GlobalLock(copy), GlobalLock(Block), size);
  GlobalUnlock(Block);
  GlobalUnlock(copy);
  return copy;
}

// ---- data object ------------------------------------------------------------------------------------

TDataObject_shtv::TDataObject_shtv(PCItemIDList ParentAbsIdList, const std::vector<PCItemIDList>& Items) {
  // Without items the handles stay null and mFormats stays empty, so each request for data is
  // refused.
  if (Items.empty()) return;
  IShellFolder_NRC* parent = nullptr;
  std::vector<String> paths;
  if (Succeeded(GetShellFolderOfPidl(ParentAbsIdList, parent))) {
    for (PCItemIDList item : Items) {
      String path;
      GetPidlDisplayName(parent, item, nkForParsing, path);
      paths.push_back(path);
    }
    parent->_Release();
  }
  if (Failed(BuildIdListArray(ParentAbsIdList, Items, mhCFIdList))) mhCFIdList = nullptr;
  // If the parent folder could not be bound, paths is empty and the sizes differ, so CF_HDROP is
  // left out while the item-list block may still be offered.
  if (paths.size() != Items.size() || Failed(BuildHDrop(paths, mhCFHDrop))) mhCFHDrop = nullptr;
  mhCFUriList = BuildUriList(ParentAbsIdList, Items);
  const CLIPFORMAT idList = CF_IDLIST(), hDrop = CF_HDROP, uriList = CF_URILIST();
  // A format is listed only when its block exists, which keeps QueryGetData and the enumerator in
  // step with what GetData can deliver.
  if (mhCFIdList != nullptr) mFormats.Add(&idList, 1);
  if (mhCFHDrop != nullptr) mFormats.Add(&hDrop, 1);
  if (mhCFUriList != nullptr) mFormats.Add(&uriList, 1);
}

TDataObject_shtv::~TDataObject_shtv() {
  if (mhCFHDrop != nullptr) GlobalFree(mhCFHDrop);
  if (mhCFIdList != nullptr) GlobalFree(mhCFIdList);
  if (mhCFUriList != nullptr) GlobalFree(mhCFUriList);
}

HRESULT TDataObject_shtv::QueryInterface(const TGUID& Iid, void** Object) {
  return AnswerInterface<IDataObject>(this, Iid, Object);
}

Integer TDataObject_shtv::_Release() {
  const Integer left = --mcRefs;
  if (left == 0) delete this;
  return left;
}

HRESULT TDataObject_shtv::QueryGetData(const FORMATETC* Format) {
  return Format == nullptr ? E_INVALIDARG : mFormats.FormatSupported(*Format);
}

HRESULT TDataObject_shtv::GetData(const FORMATETC* Format, STGMEDIUM* Medium) {
  // This also rejects a null Format, so it must run before Format is read below.
  const HRESULT supported = QueryGetData(Format);
  if (Failed(supported)) return supported;
  if (Medium == nullptr) return E_INVALIDARG;
  HGLOBAL source = Format->cfFormat == CF_IDLIST()  ? mhCFIdList
                   : Format->cfFormat == CF_HDROP   ? mhCFHDrop
                   : Format->cfFormat == CF_URILIST() ? mhCFUriList
                                                     : nullptr;
  if (source == nullptr) return DV_E_FORMATETC;
  Medium->tymed = TYMED_HGLOBAL;
  // With no release object, ReleaseStgMedium frees the memory itself. The receiver thus owns its
  // copy, and this object's block stays usable for further requests.
  Medium->pUnkForRelease = nullptr;
  Medium->hGlobal = CopyGlobalBlock(source);
  return Medium->hGlobal == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT TDataObject_shtv::GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* Canonical) {
  if (Canonical != nullptr) Canonical->ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT TDataObject_shtv::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) {
  if (Enum == nullptr) return E_INVALIDARG;
  *Enum = nullptr;
  // Only formats to read are listed, as SetData is not implemented.
  if (Direction != DATADIR_GET) return E_NOTIMPL;
  *Enum = mFormats.CreateIEnumFormatEtc();
  (*Enum)->_AddRef();
  return S_OK;
}

// ---- effects ----------------------------------------------------------------------------------------

DWORD GetDataObjectEffects(IDataObject_NRC* DataObject) {
  constexpr DWORD kAll = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  FORMATETC request;
  request.cfFormat = CF_IDLIST();
  request.tymed = TYMED_HGLOBAL;
  STGMEDIUM medium;
  // Without a readable item list there is nothing to ask a folder about, so all three effects are
  // allowed.
  if (DataObject == nullptr || DataObject->QueryGetData(&request) != S_OK ||
      DataObject->GetData(&request, &medium) != S_OK)
    return kAll;
  const auto* bytes = static_cast<const Byte*>(GlobalLock(medium.hGlobal));
  PCItemIDList parent = nullptr;
  std::vector<PCItemIDList> items;
  if (!ReadIdListBlock(bytes, GlobalSize(medium.hGlobal), parent, items)) {
    // A block that does not hold what it claims allows nothing to be done with it.
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return DROPEFFECT_NONE;
  }
  IShellFolder_NRC* folder = nullptr;
  // Goes in as the question and comes back as the answer. This works because the shell's copy,
  // move and link attribute bits have the same values as the drop effects: 1, 2 and 4.
  DWORD attributes = kAll;
  HRESULT result = GetShellFolderOfPidl(parent, folder);
  if (Succeeded(result))
    result = folder->GetAttributesOf(static_cast<Cardinal>(items.size()), items.data(), &attributes);
  if (folder != nullptr) folder->_Release();
  // The lists passed to the folder point into this block, so it may be unlocked and released only
  // after the folder has answered.
  GlobalUnlock(medium.hGlobal);
  ReleaseStgMedium(&medium);
  // Raises on failure, so it comes after the folder, the lock and the medium have been given back.
  OleCheck(result);
  // Drops any other attribute bits the folder returned; an answer of 5 means copy and link but not
  // move.
  return kAll & attributes;
}
