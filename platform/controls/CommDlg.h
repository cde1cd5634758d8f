#pragma once
// The Win32 common-dialog entry points, over our own dialog forms. The structures carry the
// fields callers fill and read; the dialogs run through the dialog script (DialogScript.h), so
// tests answer them like any other common dialog.
//
// A dialog returns false both when the user cancels and when it cannot run; CommDlgExtendedError
// then tells the two apart (0 for a cancel, else one of the CDERR_/FNERR_ codes below).

#include "platform/classes/Messages.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/GraphicsObjects.h"

// ---- open and save ------------------------------------------------------------------------------

enum : DWORD {
  OFN_READONLY = 0x00000001,
  OFN_OVERWRITEPROMPT = 0x00000002,
  OFN_HIDEREADONLY = 0x00000004,
  OFN_NOCHANGEDIR = 0x00000008,
  OFN_ALLOWMULTISELECT = 0x00000200,
  OFN_EXTENSIONDIFFERENT = 0x00000400,
  OFN_PATHMUSTEXIST = 0x00000800,
  OFN_FILEMUSTEXIST = 0x00001000,
  OFN_CREATEPROMPT = 0x00002000,
  OFN_NOREADONLYRETURN = 0x00008000,
  OFN_EXPLORER = 0x00080000,
  OFN_ENABLESIZING = 0x00800000,
};

struct OPENFILENAMEW {
  DWORD lStructSize = sizeof(OPENFILENAMEW);
  HWND hwndOwner = nullptr;
  const Char* lpstrFilter = nullptr;  // "description\0pattern\0...\0\0"
  Char* lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;             // 1-based, in and out
  Char* lpstrFile = nullptr;          // in: the initial name; out: the name(s) chosen
  DWORD nMaxFile = 0;                 // size of lpstrFile in characters, the final NUL included
  Char* lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  const Char* lpstrInitialDir = nullptr;
  const Char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  Word nFileOffset = 0;               // out: where the name starts in lpstrFile
  Word nFileExtension = 0;            // out: where the extension starts (0 when there is none)
  const Char* lpstrDefExt = nullptr;  // added when the name typed has no extension
};
using OPENFILENAME = OPENFILENAMEW;

bool GetOpenFileNameW(OPENFILENAMEW* Ofn);
bool GetSaveFileNameW(OPENFILENAMEW* Ofn);
inline bool GetOpenFileName(OPENFILENAMEW* Ofn) { return GetOpenFileNameW(Ofn); }
inline bool GetSaveFileName(OPENFILENAMEW* Ofn) { return GetSaveFileNameW(Ofn); }

// ---- colour -------------------------------------------------------------------------------------

enum : DWORD { CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2, CC_PREVENTFULLOPEN = 0x4, CC_ANYCOLOR = 0x100, CC_SOLIDCOLOR = 0x80 };

struct CHOOSECOLORW {
  DWORD lStructSize = sizeof(CHOOSECOLORW);
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;              // in with CC_RGBINIT, out on OK
  COLORREF* lpCustColors = nullptr;    // 16 entries, read and written back
  DWORD Flags = 0;
};
using CHOOSECOLOR = CHOOSECOLORW;

bool ChooseColorW(CHOOSECOLORW* Cc);
inline bool ChooseColor(CHOOSECOLORW* Cc) { return ChooseColorW(Cc); }

// ---- font ---------------------------------------------------------------------------------------

enum : DWORD {
  CF_SCREENFONTS = 0x00000001,
  CF_PRINTERFONTS = 0x00000002,
  CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS,
  CF_INITTOLOGFONTSTRUCT = 0x00000040,
  CF_EFFECTS = 0x00000100,
  CF_LIMITSIZE = 0x00002000,
  CF_FORCEFONTEXIST = 0x00010000,
  CF_NOSCRIPTSEL = 0x00800000,
};

struct CHOOSEFONTW {
  DWORD lStructSize = sizeof(CHOOSEFONTW);
  HWND hwndOwner = nullptr;
  HDC hDC = nullptr;
  LOGFONTW* lpLogFont = nullptr;  // in with CF_INITTOLOGFONTSTRUCT, out on OK
  Integer iPointSize = 0;         // out: tenths of a point
  DWORD Flags = 0;
  COLORREF rgbColors = 0;         // in and out with CF_EFFECTS
  Integer nSizeMin = 0;           // with CF_LIMITSIZE
  Integer nSizeMax = 0;
};
using CHOOSEFONT = CHOOSEFONTW;

bool ChooseFontW(CHOOSEFONTW* Cf);
inline bool ChooseFont(CHOOSEFONTW* Cf) { return ChooseFontW(Cf); }

// ---- errors -------------------------------------------------------------------------------------

enum : DWORD {
  CDERR_STRUCTSIZE = 0x0001,
  CDERR_INITIALIZATION = 0x0002,
  CDERR_NOHOOK = 0x000B,
  CDERR_DIALOGFAILURE = 0xFFFF,
  CDERR_GENERALCODES = 0x0000,
  FNERR_SUBCLASSFAILURE = 0x3001,
  FNERR_INVALIDFILENAME = 0x3002,
  FNERR_BUFFERTOOSMALL = 0x3003,
  CFERR_NOFONTS = 0x2001,
};

// The error of the last common dialog call on this thread; 0 after a success or a cancel.
DWORD CommDlgExtendedError();
// For the dialogs' own use: what CommDlgExtendedError reports next.
void SetCommDlgExtendedError(DWORD Error);
