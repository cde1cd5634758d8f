/*
 * Implements the font, pen and brush objects and the GDI-style records and handles behind them.
 * Each object holds its settings as fields and builds a handle from them on the first call to
 * Handle. Setters that alter a field call Changed, which frees the cached handle and then notifies
 * the owner, so the next Handle call reflects the new settings. A handle obtained from an object
 * therefore belongs to it and is valid only until its next change. The Create functions instead
 * return handles that the caller must free with DeleteObject.
 */
#include "platform/graphics/GraphicsObjects.h"

#include <algorithm>
#include <cstring>

#include "platform/classes/Properties.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Graphic.h"
#include "platform/system/MathUtils.h"
#include "platform/system/StringUtils.h"

namespace {

struct TCharsetName {
  Integer Value;
  const char16_t* Name;
};
// Searched in both directions by the two functions below, and the first match wins.
constexpr TCharsetName CharsetNames[] = {
    {ANSI_CHARSET, u"ANSI_CHARSET"},         {DEFAULT_CHARSET, u"DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, u"SYMBOL_CHARSET"},     {MAC_CHARSET, u"MAC_CHARSET"},
    {SHIFTJIS_CHARSET, u"SHIFTJIS_CHARSET"}, {HANGEUL_CHARSET, u"HANGEUL_CHARSET"},
    {JOHAB_CHARSET, u"JOHAB_CHARSET"},       {GB2312_CHARSET, u"GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, u"CHINESEBIG5_CHARSET"}, {GREEK_CHARSET, u"GREEK_CHARSET"},
    {TURKISH_CHARSET, u"TURKISH_CHARSET"},   {VIETNAMESE_CHARSET, u"VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, u"HEBREW_CHARSET"},     {ARABIC_CHARSET, u"ARABIC_CHARSET"},
    {BALTIC_CHARSET, u"BALTIC_CHARSET"},     {RUSSIAN_CHARSET, u"RUSSIAN_CHARSET"},
    {THAI_CHARSET, u"THAI_CHARSET"},         {EASTEUROPE_CHARSET, u"EASTEUROPE_CHARSET"},
    {OEM_CHARSET, u"OEM_CHARSET"}};

// An unknown value returns false and leaves ident untouched, so the caller must check the result
// before using it.
bool CharsetToIdent(Int64 value, String& ident) {
  for (const TCharsetName& entry : CharsetNames)
    if (entry.Value == value) {
      ident = entry.Name;
      return true;
    }
  return false;
}

// The name is matched without regard to case.
bool IdentToCharset(const String& ident, Int64& value) {
  for (const TCharsetName& entry : CharsetNames)
    if (SameText(ident, entry.Name)) {
      value = entry.Value;
      return true;
    }
  return false;
}

// 8 * 96 / 72 is 10.67, rounded to 11. The minus sign marks a character height rather than a cell
// height, as in LOGFONT.
constexpr Integer DefaultFontHeight = -11;  // 8 pt at 96 ppi
const char16_t* const DefaultFontName = u"MS Sans Serif";

}  // namespace

// ---- Logical records ------------------------------------------------------------------------

String LogFontFaceName(const LOGFONT& lf) {
  // The array may be filled to its end without a terminator, so the scan is bounded by its size as
  // well.
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(LF_FACESIZE) && lf.lfFaceName[n] != 0) ++n;
  return String(lf.lfFaceName, n);
}

void SetLogFontFaceName(LOGFONT& lf, const String& name) {
  // Clearing the whole array first supplies the terminator and leaves no remains of an earlier,
  // longer name.
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), Char(0));
  // One element is held back for the terminator; longer names are cut.
  std::size_t n = std::min<std::size_t>(name.size(), LF_FACESIZE - 1);
  std::copy_n(name.begin(), n, lf.lfFaceName);
}

HFONT CreateFontIndirect(const LOGFONT& lf) { return new TFontObject(lf); }

HPEN CreatePen(Integer style, Integer width, COLORREF color) {
  LOGPEN lp;
  lp.lopnStyle = static_cast<Cardinal>(style);
  // A pen's width travels in X; Y is not used.
  lp.lopnWidth = TPoint(width, 0);
  lp.lopnColor = color;
  return new TPenObject(lp);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  LOGBRUSH lb;
  lb.lbStyle = BS_SOLID;
  lb.lbColor = color;
  return new TBrushObject(lb);
}

HBRUSH CreateHatchBrush(Integer hatch, COLORREF color) {
  LOGBRUSH lb;
  lb.lbStyle = BS_HATCHED;
  lb.lbColor = color;
  lb.lbHatch = hatch;
  return new TBrushObject(lb);
}

// The virtual destructor of the base class lets one function free every kind of object. Handles
// returned by TFont, TPen or TBrush must not be passed here, since those objects free them
// themselves.
bool DeleteObject(HGDIOBJ object) {
  if (object == nullptr) return false;
  delete object;
  return true;
}

// Works out the object's kind by trying each cast in turn. A null buffer asks for the record's
// size, a buffer that is too small gets nothing and returns 0, and otherwise the whole record is
// copied. A null object fails each cast and also ends in 0.
Integer GetObjectW(HGDIOBJ object, Integer size, void* buffer) {
  if (auto* font = dynamic_cast<TFontObject*>(object)) {
    if (buffer == nullptr) return sizeof(LOGFONT);
    if (size < static_cast<Integer>(sizeof(LOGFONT))) return 0;
    std::memcpy(buffer, &font->LogFont, sizeof(LOGFONT));
    return sizeof(LOGFONT);
  }
  if (auto* pen = dynamic_cast<TPenObject*>(object)) {
    if (buffer == nullptr) return sizeof(LOGPEN);
    if (size < static_cast<Integer>(sizeof(LOGPEN))) return 0;
    std::memcpy(buffer, &pen->LogPen, sizeof(LOGPEN));
    return sizeof(LOGPEN);
  }
  if (auto* brush = dynamic_cast<TBrushObject*>(object)) {
    if (buffer == nullptr) return sizeof(LOGBRUSH);
    if (size < static_cast<Integer>(sizeof(LOGBRUSH))) return 0;
    std::memcpy(buffer, &brush->LogBrush, sizeof(LOGBRUSH));
    return sizeof(LOGBRUSH);
  }
  return 0;
}

// ---- TGraphicsObject ----------------------------------------------------------------------

void TGraphicsObject::Changed() { OnChange(this); }

// ---- TFont --------------------------------------------------------------------------------

const TClassInfo& TFont::StaticClassInfo() {
  // Built once, on the first call, and shared by later ones. The enum names are registered first,
  // in the order of their values, because the names carry no numbers of their own.
  static const TClassInfo info = [] {
    RegisterEnum<TFontStyle>({u"fsBold", u"fsItalic", u"fsUnderline", u"fsStrikeOut"});
    RegisterEnum<TFontPitch>({u"fpDefault", u"fpVariable", u"fpFixed"});
    // Size is published but not stored: it is computed from Height, which carries the same
    // information without a second rounding.
    return TClassBuilder<TFont, TPersistent>(u"TFont")
        .Property(u"Charset", &TFont::Charset, &TFont::SetCharset)
        .Idents(CharsetToIdent, IdentToCharset)
        .Property(u"Color", &TFont::Color, &TFont::SetColor)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"Height", &TFont::Height, &TFont::SetHeight)
        .Property(u"Name", &TFont::Name, &TFont::SetName)
        .Property(u"Orientation", &TFont::Orientation, &TFont::SetOrientation)
        .Default(0)
        .Property(u"Pitch", &TFont::Pitch, &TFont::SetPitch)
        .Default(fpDefault)
        .Property(u"Size", &TFont::Size, &TFont::SetSize)
        .Stored(false)
        .Property(u"Style", &TFont::Style, &TFont::SetStyle)
        .Build();
  }();
  return info;
}

TFont::TFont()
    : FName(DefaultFontName), FHeight(DefaultFontHeight), FColor(clWindowText), FCharset(DEFAULT_CHARSET),
      FPitch(fpDefault), FOrientation(0), FPixelsPerInch(96) {}

TFont::~TFont() = default;

// Fields are copied directly instead of through the setters, so one notification goes out after
// the last of them. The target keeps its own resolution: a height of -11 at 96 ppi becomes -22 in
// a font at 192.
void TFont::Assign(TPersistent* source) {
  if (auto* font = dynamic_cast<TFont*>(source)) {
    if (font == this) return;
    FName = font->FName;
    // Heights are in pixels of the source's resolution; the size in points is what carries over.
    FHeight = font->FPixelsPerInch == FPixelsPerInch ? font->FHeight
                                                     : MulDiv(font->FHeight, FPixelsPerInch, font->FPixelsPerInch);
    FColor = font->FColor;
    FStyle = font->FStyle;
    FCharset = font->FCharset;
    FPitch = font->FPitch;
    FOrientation = font->FOrientation;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TFont::SetName(const String& value) {
  // An empty name is ignored, so the font keeps the face it had.
  if (value.empty() || value == FName) return;
  FName = value;
  Changed();
}

void TFont::SetHeight(Integer value) {
  if (value == FHeight) return;
  FHeight = value;
  Changed();
}

// Inverse of SetSize, with rounding: -11 at 96 ppi is 8.25 points and reads as 8. A positive
// height reads as a negative size.
Integer TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

// Only the height is kept. 10 points at 96 ppi is stored as -13, which Size reads back as 9.75,
// rounded to 10.
void TFont::SetSize(Integer value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TFont::SetCharset(TFontCharset value) {
  if (value == FCharset) return;
  FCharset = value;
  Changed();
}

void TFont::SetPitch(TFontPitch value) {
  if (value == FPitch) return;
  FPitch = value;
  Changed();
}

void TFont::SetOrientation(Integer value) {
  if (value == FOrientation) return;
  FOrientation = value;
  Changed();
}

// Rejecting zero and below protects the divisions in Size and Assign. The height in pixels stays
// as it is and no change is announced, so the point size shifts: -11 reads as 8 at 96 ppi and as 4
// at 192.
void TFont::SetPixelsPerInch(Integer value) {
  if (value > 0) FPixelsPerInch = value;
}

HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONT lf;
    lf.lfHeight = FHeight;
    // Both angles get the same value, so the characters turn together with the line of text.
    lf.lfEscapement = FOrientation;
    lf.lfOrientation = FOrientation;
    // Style knows only bold or not, so no weights in between are produced.
    lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = FStyle.Contains(fsItalic);
    lf.lfUnderline = FStyle.Contains(fsUnderline);
    lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
    lf.lfCharSet = FCharset;
    lf.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    SetLogFontFaceName(lf, FName);
    FHandle = std::make_unique<TFontObject>(lf);
  }
  return FHandle.get();
}

// Reads the settings out of the record and does not take ownership of the handle; null is ignored.
void TFont::SetHandle(HFONT value) {
  if (value == nullptr) return;
  const LOGFONT lf = value->LogFont;  // value may be our own handle, which Changed frees
  FName = LogFontFaceName(lf);
  FHeight = lf.lfHeight;
  FOrientation = lf.lfEscapement;
  FStyle = TFontStyles();
  // Weights below FW_BOLD, such as 600, become normal, and the next handle is built with
  // FW_NORMAL.
  if (lf.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
  if (lf.lfItalic) FStyle.Include(fsItalic);
  if (lf.lfUnderline) FStyle.Include(fsUnderline);
  if (lf.lfStrikeOut) FStyle.Include(fsStrikeOut);
  FCharset = lf.lfCharSet;
  // The low two bits hold the pitch and the higher ones the font family, which is dropped: 0x31 &
  // 3 gives 1, FIXED_PITCH.
  Byte pitch = lf.lfPitchAndFamily & 3;
  FPitch = pitch == FIXED_PITCH ? fpFixed : pitch == VARIABLE_PITCH ? fpVariable : fpDefault;
  Changed();
}

// The handle goes before the notification, so a listener that calls Handle already gets one with
// the new settings.
void TFont::Changed() {
  FHandle.reset();
  TGraphicsObject::Changed();
}

// ---- TPen ---------------------------------------------------------------------------------

const TClassInfo& TPen::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterEnum<TPenStyle>({u"psSolid", u"psDash", u"psDot", u"psDashDot", u"psDashDotDot", u"psClear", u"psInsideFrame"});
    RegisterEnum<TPenMode>({u"pmBlack", u"pmWhite", u"pmNop", u"pmNot", u"pmCopy", u"pmNotCopy", u"pmMergePenNot",
                            u"pmMaskPenNot", u"pmMergeNotPen", u"pmMaskNotPen", u"pmMerge", u"pmNotMerge", u"pmMask",
                            u"pmNotMask", u"pmXor", u"pmNotXor"});
    // The defaults declared here must agree with the values a new pen starts with, because a
    // property equal to its default is left out when saved.
    return TClassBuilder<TPen, TPersistent>(u"TPen")
        .Property(u"Color", &TPen::Color, &TPen::SetColor)
        .Default(clBlack)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"Mode", &TPen::Mode, &TPen::SetMode)
        .Default(pmCopy)
        .Property(u"Style", &TPen::Style, &TPen::SetStyle)
        .Default(psSolid)
        .Property(u"Width", &TPen::Width, &TPen::SetWidth)
        .Default(1)
        .Build();
  }();
  return info;
}

TPen::TPen() = default;
TPen::~TPen() = default;

// Copies the settings but not the handle; each pen builds its own when asked.
void TPen::Assign(TPersistent* source) {
  if (auto* pen = dynamic_cast<TPen*>(source)) {
    if (pen == this) return;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TPen::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TPen::SetWidth(Integer value) {
  // Negative widths are ignored, while 0 is accepted.
  if (value < 0 || value == FWidth) return;
  FWidth = value;
  Changed();
}

void TPen::SetStyle(TPenStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

// The mode is not part of the LOGPEN record, but a change still drops the handle and notifies the
// owner.
void TPen::SetMode(TPenMode value) {
  if (value == FMode) return;
  FMode = value;
  Changed();
}

HPEN TPen::Handle() {
  if (!FHandle) {
    LOGPEN lp;
    // For example psClear is the sixth style, value 5, which equals PS_NULL.
    lp.lopnStyle = static_cast<Cardinal>(FStyle);  // TPenStyle follows the PS_ order
    lp.lopnWidth = TPoint(FWidth, 0);
    // System colours are resolved when the handle is built and stay fixed in it until the next
    // change.
    lp.lopnColor = static_cast<COLORREF>(ColorToRGB(FColor));
    FHandle = std::make_unique<TPenObject>(lp);
  }
  return FHandle.get();
}

void TPen::Changed() {
  FHandle.reset();
  TGraphicsObject::Changed();
}

// ---- TBrush -------------------------------------------------------------------------------

const TClassInfo& TBrush::StaticClassInfo() {
  static const TClassInfo info = [] {
    RegisterEnum<TBrushStyle>({u"bsSolid", u"bsClear", u"bsHorizontal", u"bsVertical", u"bsFDiagonal",
                               u"bsBDiagonal", u"bsCross", u"bsDiagCross"});
    // The bitmap is not among the published properties; only colour and style are.
    return TClassBuilder<TBrush, TPersistent>(u"TBrush")
        .Property(u"Color", &TBrush::Color, &TBrush::SetColor)
        .Default(clWhite)
        .Idents(ColorToIdent, IdentToColor)
        .Property(u"Style", &TBrush::Style, &TBrush::SetStyle)
        .Default(bsSolid)
        .Build();
  }();
  return info;
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

// The bitmap is shared, not duplicated: both brushes then point at the same picture.
void TBrush::Assign(TPersistent* source) {
  if (auto* brush = dynamic_cast<TBrush*>(source)) {
    if (brush == this) return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    FBitmap = brush->FBitmap;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TBrush::SetColor(TColor value) {
  // A clear brush goes on even when the colour is unchanged, because the assignment also has to
  // make it solid.
  if (value == FColor && FStyle != bsClear) return;
  FColor = value;
  // Giving a clear brush a colour makes it solid again, as the framework does.
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

// Stores the pointer without copying the picture, so the picture must stay alive while the brush
// refers to it. Null returns the brush to its colour and style.
void TBrush::SetBitmap(TGraphic* value) {
  if (value == FBitmap) return;
  FBitmap = value;
  Changed();
}

// A bitmap that is not empty takes precedence over the style, even over bsClear; otherwise the
// style selects a solid, null or hatched record. The style field is filled in by whichever branch
// is taken.
HBRUSH TBrush::Handle() {
  if (!FHandle) {
    LOGBRUSH lb;
    lb.lbColor = static_cast<COLORREF>(ColorToRGB(FColor));
    auto handle = std::make_unique<TBrushObject>(lb);
    if (FBitmap != nullptr && !FBitmap->Empty()) {
      // The pattern's pixels, copied by drawing the picture on a surface of its size.
      Integer w = FBitmap->Width(), h = FBitmap->Height();
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
      {
        // The enclosing block ends the canvas's life before the surface's pixels are read.
        TCanvas canvas(surface);
        canvas.StretchDraw(Rect(0, 0, w, h), FBitmap);
      }
      // Cairo requires a flush before the pixel memory is accessed directly, so that pending
      // drawing has reached it.
      cairo_surface_flush(surface);
      auto pixels = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(w) * h);
      const unsigned char* data = cairo_image_surface_get_data(surface);
      int stride = cairo_image_surface_get_stride(surface);
      // Cairo's rows are stride bytes apart, while the copy is packed with w pixels to a row: with
      // w 8, the pixel at x 3, y 2 lands at index 19. The mask clears the top byte, which the
      // RGB24 format leaves undefined.
      for (Integer y = 0; y < h; ++y)
        for (Integer x = 0; x < w; ++x)
          (*pixels)[static_cast<std::size_t>(y) * w + x] =
              reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] & 0xFFFFFF;
      // The pattern has its own copy by now, so the surface is no longer needed.
      cairo_surface_destroy(surface);
      handle->LogBrush.lbStyle = BS_PATTERN;
      handle->PatternWidth = w;
      handle->PatternHeight = h;
      handle->Pattern = std::move(pixels);
    } else if (FStyle == bsSolid) {
      handle->LogBrush.lbStyle = BS_SOLID;
    } else if (FStyle == bsClear) {
      handle->LogBrush.lbStyle = BS_NULL;
    } else {
      // The remaining styles are the hatches, counted from bsHorizontal: bsHorizontal gives 0 and
      // bsDiagCross, five places later, gives 5.
      handle->LogBrush.lbStyle = BS_HATCHED;
      handle->LogBrush.lbHatch = static_cast<Integer>(FStyle) - bsHorizontal;  // HS_ follow the bs order
    }
    // Cached only once it is complete, so an exception during the build leaves no half-filled
    // handle behind.
    FHandle = std::move(handle);
  }
  return FHandle.get();
}

// Also discards the pattern reference held by the old handle, so the next Handle call draws the
// bitmap afresh.
void TBrush::Changed() {
  FHandle.reset();
  TGraphicsObject::Changed();
}
