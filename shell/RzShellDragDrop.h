#pragma once
// Drag and drop of shell items: the offered formats and their enumerator, the drop source, the
// data object with its "Shell IDList Array", CF_HDROP and "text/uri-list" blocks (the last for
// other programs, which a drag offers what has a MIME name), and the effects a dragged set allows. The objects count their references by hand from 0: whoever creates one adds the first.

#include <vector>

#include "shell/RzShellUtils.h"

// The clipboard format "Shell IDList Array".
CLIPFORMAT CF_IDLIST();
// The registered format "text/uri-list": the items' file URIs, their paths' bytes whole.
CLIPFORMAT CF_URILIST();

// A control's registered drop target: the four steps go to the control's OleDragEnter,
// OleDragOver, OleDragLeave and OleDrop.
template <class Control>
class TRzControlDropTarget final : public IDropTarget {
public:
  explicit TRzControlDropTarget(Control* Owner) : FOwner(Owner) {}
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override {
    if (Iid == IUnknown::IID || Iid == IDropTarget::IID) {
      *Object = static_cast<IDropTarget*>(this);
      _AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  Integer _AddRef() override { return ++FRefs; }
  Integer _Release() override {
    const Integer refs = --FRefs;
    if (refs == 0) delete this;
    return refs;
  }
  HRESULT DragEnter(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) override {
    return FOwner->OleDragEnter(Data, KeyState, Point, *Effect);
  }
  HRESULT DragOver(DWORD KeyState, TPoint Point, DWORD* Effect) override {
    return FOwner->OleDragOver(KeyState, Point, *Effect);
  }
  HRESULT DragLeave() override { return FOwner->OleDragLeave(); }
  HRESULT Drop(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) override {
    return FOwner->OleDrop(Data, KeyState, Point, *Effect);
  }

private:
  ~TRzControlDropTarget() = default;
  Control* FOwner;
  Integer FRefs = 0;
};

class TRzFormatEtcList {
public:
  TRzFormatEtcList() = default;
  ~TRzFormatEtcList() { Clear(); }
  TRzFormatEtcList(const TRzFormatEtcList&) = delete;
  TRzFormatEtcList& operator=(const TRzFormatEtcList&) = delete;

  // One entry per format: no target device, content aspect, index -1, global memory.
  void Add(const CLIPFORMAT* Formats, Integer Count);
  void Clear();
  HRESULT FormatSupported(const FORMATETC& Request) const;
  // A new enumerator at the first entry, with no reference yet.
  IEnumFORMATETC* CreateIEnumFormatEtc();

  const FORMATETC& Items(Integer Index) const { return mList.at(static_cast<std::size_t>(Index)); }
  Integer ItemCount() const { return static_cast<Integer>(mList.size()); }

private:
  std::vector<FORMATETC> mList;  // each target device an owned copy
};

class TRzFormatEtcList_IEnumFormatEtc final : public IEnumFORMATETC {
public:
  TRzFormatEtcList_IEnumFormatEtc(TRzFormatEtcList* Owner, Integer Current = 0) : FOwner(Owner), mCurrent(Current) {}
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override;
  Integer _AddRef() override { return ++mcRefs; }
  Integer _Release() override;
  HRESULT Next(Cardinal Count, FORMATETC* Formats, Cardinal* Fetched) override;
  HRESULT Skip(Cardinal Count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumFORMATETC** Enum) override;

private:
  Integer mcRefs = 0;
  TRzFormatEtcList* FOwner;  // not owned
  Integer mCurrent;
};

class TDropSource_shlvtv final : public IDropSource {
public:
  // DragButton: the key-state bit of the button that started the drag (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON).
  explicit TDropSource_shlvtv(DWORD DragButton) : mDragButton(DragButton) {}
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override;
  Integer _AddRef() override { return ++mcRefs; }
  Integer _Release() override;
  HRESULT QueryContinueDrag(bool EscapePressed, DWORD KeyState) override;
  HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
  Integer mcRefs = 0;
  DWORD mDragButton;
};

// The data object of dragged shell items: items of one parent folder, each a relative list.
// Nothing is offered without items. Both blocks are built once; each GetData hands out a copy.
class TDataObject_shtv final : public IDataObject {
public:
  TDataObject_shtv(PCItemIDList ParentAbsIdList, const std::vector<PCItemIDList>& Items);
  HRESULT QueryInterface(const TGUID& Iid, void** Object) override;
  Integer _AddRef() override { return ++mcRefs; }
  Integer _Release() override;
  HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override;
  HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(const FORMATETC* Format) override;
  HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* Canonical) override;
  HRESULT SetData(const FORMATETC*, STGMEDIUM*, bool) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override;
  HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
  ~TDataObject_shtv();
  Integer mcRefs = 0;
  HGLOBAL mhCFHDrop = nullptr;
  HGLOBAL mhCFIdList = nullptr;
  HGLOBAL mhCFUriList = nullptr;
  TRzFormatEtcList mFormats;
};

// "Shell IDList Array" of a parent list (the empty list when null) and its items.
HRESULT BuildIdListArray(PCItemIDList Parent, const std::vector<PCItemIDList>& Items, HGLOBAL& Block);
// CF_HDROP of the paths, each in the ANSI code page.
HRESULT BuildHDrop(const std::vector<String>& Paths, HGLOBAL& Block);
// The items' URI list; nullptr when an item has no path or memory ran out.
HGLOBAL BuildUriList(PCItemIDList Parent, const std::vector<PCItemIDList>& Items);
// A new block with the same bytes; nullptr when memory ran out.
HGLOBAL CopyGlobalBlock(HGLOBAL Block);
// Copy, move and link as the dragged items allow them (all three without "Shell IDList Array").
// Raises the COM error when the items' folder cannot be bound or asked.
DWORD GetDataObjectEffects(IDataObject_NRC* DataObject);
