#pragma once
// The GDI-style functions drawing code calls on a canvas's Handle(): state (save/restore,
// origins, clipping, colours, modes), selection of font/pen/brush handles, text metrics, blits
// with raster operations, gradient fills and the classic edge and frame pictures.
// Coordinates are logical (the origins apply); regions are in device pixels, as in GDI.

#include "platform/graphics/DeviceContext.h"

// ---- State --------------------------------------------------------------------------------
Integer SaveDC(HDC dc);
// level > 0 restores that saved state, < 0 counts back from the last one (-1 = the last).
bool RestoreDC(HDC dc, Integer level);
bool SetViewportOrgEx(HDC dc, Integer x, Integer y, TPoint* previous);
bool GetViewportOrgEx(HDC dc, TPoint* origin);
bool OffsetViewportOrgEx(HDC dc, Integer dx, Integer dy, TPoint* previous);
bool SetWindowOrgEx(HDC dc, Integer x, Integer y, TPoint* previous);
bool GetWindowOrgEx(HDC dc, TPoint* origin);
bool MoveToEx(HDC dc, Integer x, Integer y, TPoint* previous);
bool LineTo(HDC dc, Integer x, Integer y);
Cardinal SetTextAlign(HDC dc, Cardinal align);
Cardinal GetTextAlign(HDC dc);
Integer SetBkMode(HDC dc, Integer mode);
Integer GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
Integer SetROP2(HDC dc, Integer rop2);
Integer GetROP2(HDC dc);
Integer SetPolyFillMode(HDC dc, Integer mode);
// Selects a font, pen or brush handle (a region: clips to a copy of it); returns the previous one.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
COLORREF GetPixel(HDC dc, Integer x, Integer y);
COLORREF SetPixel(HDC dc, Integer x, Integer y, COLORREF color);

// ---- Regions and clipping -----------------------------------------------------------------
enum : Integer { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
enum : Integer { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };
HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom);
HRGN CreateRectRgnIndirect(const TRect& r);
Integer CombineRgn(HRGN dest, HRGN a, HRGN b, Integer mode);
Integer OffsetRgn(HRGN region, Integer dx, Integer dy);
bool PtInRegion(HRGN region, Integer x, Integer y);
Integer GetRgnBox(HRGN region, TRect* box);
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);
// nullptr removes the clip; otherwise the clip becomes a copy of region.
Integer SelectClipRgn(HDC dc, HRGN region);
Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
Integer GetClipBox(HDC dc, TRect* box);
// Whether a logical point lies on the DC's surface and inside its clip region.
bool PtVisible(HDC dc, Integer x, Integer y);

// ---- Text ---------------------------------------------------------------------------------
enum : Byte { TMPF_FIXED_PITCH = 1, TMPF_VECTOR = 2, TMPF_TRUETYPE = 4, TMPF_DEVICE = 8 };
struct TEXTMETRIC {
  Integer tmHeight = 0;
  Integer tmAscent = 0;
  Integer tmDescent = 0;
  Integer tmInternalLeading = 0;
  Integer tmExternalLeading = 0;
  Integer tmAveCharWidth = 0;
  Integer tmMaxCharWidth = 0;
  Integer tmWeight = 0;
  Integer tmOverhang = 0;
  Integer tmDigitizedAspectX = 96;
  Integer tmDigitizedAspectY = 96;
  Char tmFirstChar = 0x20;
  Char tmLastChar = 0xFFFC;
  Char tmDefaultChar = 0x1F;
  Char tmBreakChar = 0x20;
  Byte tmItalic = 0;
  Byte tmUnderlined = 0;
  Byte tmStruckOut = 0;
  Byte tmPitchAndFamily = 0;  // TMPF_FIXED_PITCH set means variable pitch, as in GDI
  Byte tmCharSet = 0;
};
using TEXTMETRICW = TEXTMETRIC;
using TTextMetric = TEXTMETRIC;
// The outline metrics the callers read.
struct OUTLINETEXTMETRIC {
  TEXTMETRIC otmTextMetrics;
  Cardinal otmEMSquare = 0;
  Integer otmAscent = 0;
  Integer otmDescent = 0;
  Integer otmsUnderscoreSize = 0;
  Integer otmsUnderscorePosition = 0;   // negative: below the baseline
  Integer otmsStrikeoutSize = 0;
  Integer otmsStrikeoutPosition = 0;
};
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
Cardinal GetOutlineTextMetrics(HDC dc, Cardinal size, OUTLINETEXTMETRIC* metrics);
bool GetTextExtentPoint32(HDC dc, const Char* text, Integer count, TSize* size);
// Advance widths of the characters first..last (codes as UTF-16 units) of the selected font.
bool GetCharWidth32(HDC dc, Cardinal first, Cardinal last, Integer* widths);
// Draws at (x, y) by the text alignment, in the text colour; OPAQUE paints the cell first.
bool TextOut(HDC dc, Integer x, Integer y, const Char* text, Integer count);
// ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED clips to it, ETO_RTLREADING
// reads the text right to left. Glyphs keep their own advances: dx (per-character spacing) is
// not applied.
enum : Cardinal { ETO_OPAQUE = 2, ETO_CLIPPED = 4, ETO_RTLREADING = 0x80 };
bool ExtTextOut(HDC dc, Integer x, Integer y, Cardinal options, const TRect* rect, const Char* text, Integer count,
                const Integer* dx);
// The face name of the selected font as the caller asked for it.
Integer GetTextFace(HDC dc, Integer count, Char* name);

// ---- Fills and blits ----------------------------------------------------------------------
Integer FillRect(HDC dc, const TRect& r, HBRUSH brush);
Integer FrameRect(HDC dc, const TRect& r, HBRUSH brush);
bool InvertRect(HDC dc, const TRect& r);
bool DrawFocusRect(HDC dc, const TRect& r);
bool Rectangle(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
bool Ellipse(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
bool Polyline(HDC dc, const TPoint* points, Integer count);
// Polylines runs of points, counts[i] points each one after the other in points, each drawn as
// Polyline draws it; a wide pen strokes them in one path.
bool PolyPolyline(HDC dc, const TPoint* points, const DWORD* counts, Integer polylines);
bool Polygon(HDC dc, const TPoint* points, Integer count);
bool RoundRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height);
// Counter-clockwise along the ellipse in the box from the ray through (x3, y3) to the ray
// through (x4, y4); Pie closes through the centre, Chord straight across.
bool Arc(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
bool Pie(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);
bool Chord(HDC dc, Integer x1, Integer y1, Integer x2, Integer y2, Integer x3, Integer y3, Integer x4, Integer y4);

constexpr Cardinal SRCCOPY = 0x00CC0020;
constexpr Cardinal SRCPAINT = 0x00EE0086;
constexpr Cardinal SRCAND = 0x008800C6;
constexpr Cardinal SRCINVERT = 0x00660046;
constexpr Cardinal SRCERASE = 0x00440328;
constexpr Cardinal NOTSRCCOPY = 0x00330008;
constexpr Cardinal NOTSRCERASE = 0x001100A6;
constexpr Cardinal MERGECOPY = 0x00C000CA;
constexpr Cardinal MERGEPAINT = 0x00BB0226;
constexpr Cardinal PATCOPY = 0x00F00021;
constexpr Cardinal PATPAINT = 0x00FB0A09;
constexpr Cardinal PATINVERT = 0x005A0049;
constexpr Cardinal DSTINVERT = 0x00550009;
constexpr Cardinal BLACKNESS = 0x00000042;
constexpr Cardinal WHITENESS = 0x00FF0062;

// Any ternary raster operation (its index is bits 16-23 of rop). The pattern is the selected
// brush; src may be nullptr for operations that do not read a source.
bool BitBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX, Integer srcY,
            Cardinal rop);
// Negative extents mirror; sizes scale by nearest pixel.
bool StretchBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX, Integer srcY,
                Integer srcWidth, Integer srcHeight, Cardinal rop);
bool PatBlt(HDC dc, Integer x, Integer y, Integer width, Integer height, Cardinal rop);
// Copies the source except its pixels of colour key (TransparentBlt).
bool TransparentBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                    Integer srcY, Integer srcWidth, Integer srcHeight, COLORREF key);
// Copies the source where the mask is black; white mask pixels leave the destination.
bool TransparentStretchBlt(HDC dest, Integer x, Integer y, Integer width, Integer height, HDC src, Integer srcX,
                           Integer srcY, Integer srcWidth, Integer srcHeight, HDC mask, Integer maskX, Integer maskY);

struct TRIVERTEX {
  Integer x = 0;
  Integer y = 0;
  Word Red = 0;     // 0x0000 - 0xFF00
  Word Green = 0;
  Word Blue = 0;
  Word Alpha = 0;
};
struct GRADIENT_RECT {
  Cardinal UpperLeft = 0;
  Cardinal LowerRight = 0;
};
enum : Cardinal { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_RECT_V = 1 };
bool GradientFill(HDC dc, const TRIVERTEX* vertices, Cardinal vertexCount, const GRADIENT_RECT* rects,
                  Cardinal rectCount, Cardinal mode);

// ---- Edges and frame controls -------------------------------------------------------------
enum : Cardinal {
  BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
  BDR_OUTER = 3, BDR_INNER = 12, BDR_RAISED = 5, BDR_SUNKEN = 10,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER
};
enum : Cardinal {
  BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_TOPLEFT = 3, BF_BOTTOMRIGHT = 12, BF_RECT = 15,
  BF_MIDDLE = 0x800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000, BF_MONO = 0x8000
};
// Classic two-tone bevels; BF_ADJUST shrinks rect by the border drawn.
bool DrawEdge(HDC dc, TRect* rect, Cardinal edge, Cardinal flags);

enum : Cardinal { DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4 };
enum : Cardinal {
  DFCS_SCROLLCOMBOBOX = 5, DFCS_SCROLLUP = 0, DFCS_SCROLLDOWN = 1, DFCS_SCROLLLEFT = 2, DFCS_SCROLLRIGHT = 3,
  DFCS_BUTTONCHECK = 0, DFCS_BUTTONRADIO = 4, DFCS_BUTTON3STATE = 8, DFCS_BUTTONPUSH = 0x10,
  DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000
};
// Combo drop buttons and scroll arrows, check boxes and push buttons in the classic look.
bool DrawFrameControl(HDC dc, TRect* rect, Cardinal type, Cardinal state);
