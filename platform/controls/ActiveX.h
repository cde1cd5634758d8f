#pragma once
// Data transfer and the shell-style drag and drop, in process, over our own windows.
//
// Data objects offer their data as FORMATETC records (clipboard formats from Clipbrd.h:
// CF_HDROP, RegisterClipboardFormat) and hand it out in STGMEDIUM records over global memory,
// which the receiver owns and frees with ReleaseStgMedium. The interfaces keep the COM slot
// order; objects count their references through _AddRef and _Release (IUnknown, Interface.h).
//
// DoDragDrop runs a modal loop that follows the real mouse and keys. At its start and at every
// mouse event, key event and 50 ms tick it asks the source's QueryContinueDrag (Esc pressed, key
// state): S_OK goes on, DRAGDROP_S_DROP drops, DRAGDROP_S_CANCEL (or a failure, which is the
// result) ends without a drop. Going on, the drop target is the one registered for the window
// under the pointer or its nearest registered parent; it gets DragEnter when the pointer comes to
// it, DragOver while it stays (the 50 ms ticks included, so a resting pointer can scroll or
// expand), DragLeave when it goes. A target whose DragEnter fails is no target until the pointer
// leaves it. Each call starts with the allowed effects in the effect; the answer counts only
// within them (and DROPEFFECT_SCROLL). The source's GiveFeedback gets that effect; when it
// answers DRAGDROP_S_USEDEFAULTCURSORS the cursor shows crDrag, or crNoDrop for no effect. On a
// drop over a target whose last answer was an effect, the target's Drop decides the final effect;
// otherwise the target gets DragLeave and the effect is DROPEFFECT_NONE. Key states carry
// MK_LBUTTON, MK_RBUTTON, MK_MBUTTON, MK_SHIFT, MK_CONTROL and MK_ALT as the event reports them;
// points are screen coordinates. The loop holds the mouse capture; losing it, or WM_QUIT
// (posted again for the loop outside), cancels. On the headless window system input only comes
// from what a test queued, so a drag with nothing left to handle ends as cancelled.

#include "platform/classes/Interface.h"
#include "platform/classes/Messages.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/system/GlobalMemory.h"

// ---- results -----------------------------------------------------------------------------------
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);

// ---- flags ---------------------------------------------------------------------------------------
enum : DWORD {
  DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4,
  DROPEFFECT_SCROLL = 0x80000000u,
};
// The Alt key in a drag's key state (the other MK_ flags are the mouse messages', ControlMessages.h).
constexpr DWORD MK_ALT = 0x20;
enum : DWORD {
  TYMED_NULL = 0, TYMED_HGLOBAL = 1, TYMED_FILE = 2, TYMED_ISTREAM = 4, TYMED_ISTORAGE = 8, TYMED_GDI = 16,
  TYMED_MFPICT = 32, TYMED_ENHMF = 64,
};
enum : DWORD { DVASPECT_CONTENT = 1, DVASPECT_THUMBNAIL = 2, DVASPECT_ICON = 4, DVASPECT_DOCPRINT = 8 };
enum : DWORD { DATADIR_GET = 1, DATADIR_SET = 2 };

// ---- records ---------------------------------------------------------------------------------------
using CLIPFORMAT = Word;

// A target device: a block whose first field is its size in bytes.
struct DVTARGETDEVICE {
  DWORD tdSize = 0;
  Word tdDriverNameOffset = 0;
  Word tdDeviceNameOffset = 0;
  Word tdPortNameOffset = 0;
  Word tdExtDevmodeOffset = 0;
  Byte tdData[1] = {};
};

struct FORMATETC {
  CLIPFORMAT cfFormat = 0;
  DVTARGETDEVICE* ptd = nullptr;
  DWORD dwAspect = DVASPECT_CONTENT;
  Integer lindex = -1;
  DWORD tymed = TYMED_NULL;
};

// A medium: global memory is the one kind handed over here.
struct STGMEDIUM {
  DWORD tymed = TYMED_NULL;
  HGLOBAL hGlobal = nullptr;
  IUnknown* pUnkForRelease = nullptr;  // when set, releasing the medium releases it instead
};

// Frees what the medium holds (its global memory, or a reference on pUnkForRelease) and empties it.
void ReleaseStgMedium(STGMEDIUM* Medium);

// ---- interfaces --------------------------------------------------------------------------------------
struct IAdviseSink;
struct IEnumSTATDATA;

struct IEnumFORMATETC : IUnknown {
  static constexpr TGUID IID{0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT Next(Cardinal Count, FORMATETC* Formats, Cardinal* Fetched) = 0;
  virtual HRESULT Skip(Cardinal Count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumFORMATETC** Enum) = 0;

protected:
  ~IEnumFORMATETC() = default;
};

struct IDataObject : IUnknown {
  static constexpr TGUID IID{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) = 0;
  virtual HRESULT GetDataHere(const FORMATETC* Format, STGMEDIUM* Medium) = 0;
  virtual HRESULT QueryGetData(const FORMATETC* Format) = 0;
  virtual HRESULT GetCanonicalFormatEtc(const FORMATETC* Format, FORMATETC* Canonical) = 0;
  virtual HRESULT SetData(const FORMATETC* Format, STGMEDIUM* Medium, bool Release) = 0;
  virtual HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) = 0;
  virtual HRESULT DAdvise(const FORMATETC* Format, DWORD Flags, IAdviseSink* Sink, DWORD* Connection) = 0;
  virtual HRESULT DUnadvise(DWORD Connection) = 0;
  virtual HRESULT EnumDAdvise(IEnumSTATDATA** Enum) = 0;

protected:
  ~IDataObject() = default;
};

struct IDropSource : IUnknown {
  static constexpr TGUID IID{0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT QueryContinueDrag(bool EscapePressed, DWORD KeyState) = 0;
  virtual HRESULT GiveFeedback(DWORD Effect) = 0;

protected:
  ~IDropSource() = default;
};

struct IDropTarget : IUnknown {
  static constexpr TGUID IID{0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  virtual HRESULT DragEnter(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) = 0;
  virtual HRESULT DragOver(DWORD KeyState, TPoint Point, DWORD* Effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) = 0;

protected:
  ~IDropTarget() = default;
};

// ---- drag and drop ---------------------------------------------------------------------------------
// The drag described above; Effect receives the final effect. E_INVALIDARG when Data, Source or
// Effect is missing.
HRESULT DoDragDrop(IDataObject* Data, IDropSource* Source, DWORD OkEffects, DWORD* Effect);
// Makes Target the window's drop target, holding a reference until it is revoked.
// E_INVALIDARG without a target, DRAGDROP_E_INVALIDHWND for a window that does not exist,
// DRAGDROP_E_ALREADYREGISTERED when the window has one.
HRESULT RegisterDragDrop(HWND Wnd, IDropTarget* Target);
// Drops the window's target and its reference (also after the window is gone).
// DRAGDROP_E_NOTREGISTERED when it has none, DRAGDROP_E_INVALIDHWND for an unknown window.
HRESULT RevokeDragDrop(HWND Wnd);
