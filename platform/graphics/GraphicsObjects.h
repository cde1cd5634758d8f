#pragma once
// Fonts, pens and brushes: the canvas's drawing tools. Each one describes itself with a GDI-style
// logical record (LOGFONT, LOGPEN, LOGBRUSH) behind a handle that is made on demand and replaced
// after every change; OnChange tells the owner (a canvas re-selects the tool, a control repaints).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Set.h"

class TGraphic;

// ---- Logical records and their handles -----------------------------------------------------

enum : Byte {
  ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, SHIFTJIS_CHARSET = 128, HANGEUL_CHARSET = 129,
  GB2312_CHARSET = 134, CHINESEBIG5_CHARSET = 136, OEM_CHARSET = 255, JOHAB_CHARSET = 130,
  HEBREW_CHARSET = 177, ARABIC_CHARSET = 178, GREEK_CHARSET = 161, TURKISH_CHARSET = 162,
  VIETNAMESE_CHARSET = 163, THAI_CHARSET = 222, EASTEUROPE_CHARSET = 238, RUSSIAN_CHARSET = 204,
  MAC_CHARSET = 77, BALTIC_CHARSET = 186
};
enum : Integer { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : Byte { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
  Integer lfHeight = 0;
  Integer lfWidth = 0;
  Integer lfEscapement = 0;   // tenths of a degree, counter-clockwise
  Integer lfOrientation = 0;
  Integer lfWeight = FW_NORMAL;
  Byte lfItalic = 0;
  Byte lfUnderline = 0;
  Byte lfStrikeOut = 0;
  Byte lfCharSet = DEFAULT_CHARSET;
  Byte lfOutPrecision = 0;
  Byte lfClipPrecision = 0;
  Byte lfQuality = 0;
  Byte lfPitchAndFamily = 0;
  Char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTW = LOGFONT;

// Face name as a string, and back (cut to LF_FACESIZE - 1 units).
String LogFontFaceName(const LOGFONT& lf);
void SetLogFontFaceName(LOGFONT& lf, const String& name);

enum : Cardinal {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6
};
struct LOGPEN {
  Cardinal lopnStyle = PS_SOLID;
  TPoint lopnWidth;  // X is the width; 0 and 1 are the one-pixel cosmetic pen
  COLORREF lopnColor = 0;
};

enum : Cardinal { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2, BS_PATTERN = 3 };
enum : Integer { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };
struct LOGBRUSH {
  Cardinal lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  Integer lbHatch = 0;
};

class TFontObject : public TGdiHandleObject {
public:
  explicit TFontObject(const LOGFONT& lf) : LogFont(lf) {}
  LOGFONT LogFont;
};

class TPenObject : public TGdiHandleObject {
public:
  explicit TPenObject(const LOGPEN& lp) : LogPen(lp) {}
  LOGPEN LogPen;
};

// A pattern brush keeps its own copy of the pattern: 32-bit pixels, row by row.
class TBrushObject : public TGdiHandleObject {
public:
  explicit TBrushObject(const LOGBRUSH& lb) : LogBrush(lb) {}
  LOGBRUSH LogBrush;
  Integer PatternWidth = 0;
  Integer PatternHeight = 0;
  std::shared_ptr<const std::vector<std::uint32_t>> Pattern;  // 0x00RRGGBB per pixel, rows top down
};

HFONT CreateFontIndirect(const LOGFONT& lf);
HPEN CreatePen(Integer style, Integer width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(Integer hatch, COLORREF color);
// Frees a handle made by a Create function; false for nullptr.
bool DeleteObject(HGDIOBJ object);
// Copies the logical record behind a font, pen or brush handle (LOGFONT, LOGPEN, LOGBRUSH) into
// buffer; returns the bytes written, the record's size when buffer is nullptr, and 0 for a
// buffer smaller than the record or anything that is no such handle.
Integer GetObjectW(HGDIOBJ object, Integer size, void* buffer);
inline Integer GetObject(HGDIOBJ object, Integer size, void* buffer) { return GetObjectW(object, size, buffer); }

// ---- Tools ------------------------------------------------------------------------------------

class TGraphicsObject : public TPersistent {
public:
  TNotifyEvent OnChange;

protected:
  // Drops the cached handle and fires OnChange.
  virtual void Changed();
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = Set<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = Byte;

// Height is in pixels: negative = the em size (what Size converts to), positive = the cell
// height including the internal leading. Size is in points at PixelsPerInch (96 on screen).
class TFont : public TGraphicsObject {
  PUBLISHED_CLASS(TFont)
public:
  TFont();
  ~TFont() override;

  void Assign(TPersistent* source) override;

  const String& Name() const { return FName; }
  void SetName(const String& value);
  Integer Height() const { return FHeight; }
  void SetHeight(Integer value);
  Integer Size() const;
  void SetSize(Integer value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch value);
  // Escapement in tenths of a degree, counter-clockwise (900 runs upwards).
  Integer Orientation() const { return FOrientation; }
  void SetOrientation(Integer value);
  Integer PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(Integer value);

  // The font as a GDI handle, owned by the font; replaced after each change.
  HFONT Handle();
  // Takes name, height, style, charset, pitch and escapement from the handle's LOGFONT.
  void SetHandle(HFONT value);

protected:
  void Changed() override;

private:
  String FName;
  Integer FHeight;
  TColor FColor;
  TFontStyles FStyle;
  TFontCharset FCharset;
  TFontPitch FPitch;
  Integer FOrientation;
  Integer FPixelsPerInch;
  std::unique_ptr<TFontObject> FHandle;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
// The binary raster operations, in the order of the framework (pmCopy = R2_COPYPEN ...).
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
  pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

class TPen : public TGraphicsObject {
  PUBLISHED_CLASS(TPen)
public:
  TPen();
  ~TPen() override;

  void Assign(TPersistent* source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  // 0 and 1 both draw the one-pixel pen.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer value);
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle value);
  // The raster operation; the canvas applies it when it draws with this pen.
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode value);

  HPEN Handle();

protected:
  void Changed() override;

private:
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  std::unique_ptr<TPenObject> FHandle;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
  PUBLISHED_CLASS(TBrush)
public:
  TBrush();
  ~TBrush() override;

  void Assign(TPersistent* source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  // A pattern picture (typically 8×8) tiled from the device origin. The brush copies its pixels
  // when the handle is made and does not own the picture; nullptr returns to Style.
  TGraphic* Bitmap() const { return FBitmap; }
  void SetBitmap(TGraphic* value);

  HBRUSH Handle();

protected:
  void Changed() override;

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TGraphic* FBitmap = nullptr;
  std::unique_ptr<TBrushObject> FHandle;
};
