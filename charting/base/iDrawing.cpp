/*
 * Draws and measures text, and draws bevels and focus rectangles, on a canvas the caller supplies.
 * iDrawText is the common path for drawn text and for height measuring: it translates the
 * library's flags and adds the disabled look. Changes to the canvas font are temporary, since the
 * font stays in use after the call: colour and orientation are put back. TiClipScope treats
 * clipping the same way, through a saved device context.
 */
#include "charting/base/iDrawing.h"

#include <algorithm>

#include "platform/graphics/Colors.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"

namespace {

// itfLeft and itfTop have no entry because the platform's DT_LEFT and DT_TOP are 0. The prefix
// flag is inverted: the platform handles "&" unless told not to.
Cardinal PlatformTextFlags(Integer flags) {
  struct TMap {
    Integer Own;
    Cardinal Platform;
  };
  static constexpr TMap map[] = {
      {itfCenter, DT_CENTER},         {itfRight, DT_RIGHT},
      {itfVCenter, DT_VCENTER},       {itfBottom, DT_BOTTOM},
      {itfWordBreak, DT_WORDBREAK},   {itfSingleLine, DT_SINGLELINE},
      {itfExpandTabs, DT_EXPANDTABS}, {itfNoClip, DT_NOCLIP},
      {itfCalcRect, DT_CALCRECT},     {itfEndEllipsis, DT_END_ELLIPSIS},
      {itfPathEllipsis, DT_PATH_ELLIPSIS}, {itfWordEllipsis, DT_WORD_ELLIPSIS},
      {itfModifyString, DT_MODIFYSTRING},
  };
  Cardinal result = (flags & itfPrefix) ? 0u : static_cast<Cardinal>(DT_NOPREFIX);
  for (const TMap& m : map)
    if (flags & m.Own) result |= m.Platform;
  return result;
}

Integer DrawOnce(TCanvas* canvas, const String& text, TRect& rect, Cardinal flags) {
  return DrawText(canvas->Handle(), text, rect, flags);
}

}  // namespace

TColor ShiftColor(TColor Color, Integer Amount, bool Lighter) {
  const COLORREF rgb = ColorToRGB(Color);
  // Clamping keeps a channel from wrapping round: 220 + 64 gives 255, and 20 - 32 gives 0.
  auto shift = [&](Integer part) { return std::clamp(Lighter ? part + Amount : part - Amount, 0, 255); };
  return static_cast<TColor>(RGB(shift(GetRValue(rgb)), shift(GetGValue(rgb)), shift(GetBValue(rgb))));
}

Integer iDrawText(TCanvas* Canvas, const String& Text, TRect& Rect, TColor BackColor, bool Enabled, Integer Flags) {
  const Cardinal flags = PlatformTextFlags(Flags);
  // BackColor serves just this black test; the etched colours below come from clBtnFace.
  if (Enabled || (Flags & itfCalcRect) || ColorToRGB(BackColor) == 0) return DrawOnce(Canvas, Text, Rect, flags);
  TFont* font = Canvas->Font();
  const TColor saved = font->Color();
  font->SetColor(ShiftColor(clBtnFace, 64, true));
  // A copy is moved, so the dark text still lands in the caller's Rect. The light copy goes first
  // because the dark one must cover it where they overlap.
  TRect shifted = Rect;
  OffsetRect(shifted, 1, 1);
  DrawOnce(Canvas, Text, shifted, flags);
  font->SetColor(ShiftColor(clBtnFace, 32, false));
  const Integer result = DrawOnce(Canvas, Text, Rect, flags);
  font->SetColor(saved);
  return result;
}

void DrawRotatedText(TCanvas* Canvas, const String& Text, const TRect& Rect, TRect& TextRect, TColor BackColor,
                     bool Enabled, TiAlignmentHorizontal Alignment, TiRotationAngle Angle) {
  const Integer cx = (Rect.Left + Rect.Right) / 2;
  const Integer cy = (Rect.Top + Rect.Bottom) / 2;
  const Integer w = Canvas->TextWidth(Text);
  const Integer h = Canvas->TextHeight(Text);
  const TRect across(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
  const TRect upright(cx - h / 2, cy - w / 2, cx + h / 2, cy + w / 2);
  if (Angle == ira000) {
    // The numbers are sums of the itf flags: itfNoClip (512) + itfVCenter (16), plus itfLeft (1),
    // itfRight (4) or itfCenter (2). The platform centres vertically only in single-line mode, but
    // that mode would ignore line breaks, so text with a CR goes without it.
    Integer flags = Alignment == iahLeft ? 529 : Alignment == iahRight ? 532 : 530;
    if (Text.find(u'\r') == String::npos) flags |= itfSingleLine;
    TRect r = Rect;
    iDrawText(Canvas, Text, r, BackColor, Enabled, flags);
    TextRect = across;
    return;
  }
  // The text runs from its start point, turned about it: upwards (90), upside down (180) or
  // downwards (270).
  TPoint start;
  Integer escapement = 0;
  // Angles are in tenths of a degree, counter-clockwise. At 90 the text starts at the lower left
  // and climbs; at 270 it starts at the upper right and descends. There h - h / 2 is the larger
  // half: a height of 15 starts at cx + 8.
  switch (Angle) {
    case ira090: start = TPoint(cx - h / 2, cy + w / 2), escapement = 900, TextRect = upright; break;
    case ira180: start = TPoint(cx + w / 2, cy + h / 2), escapement = 1800, TextRect = across; break;
    default: start = TPoint(cx + h - h / 2, cy - w / 2), escapement = 2700, TextRect = upright; break;
  }
  TFont* font = Canvas->Font();
  const Integer saved = font->Orientation();
  font->SetOrientation(escapement);
  // An empty rectangle serves as the anchor point, so itfNoClip is needed for the text to show at
  // all.
  TRect at(start.X, start.Y, start.X, start.Y);
  try {
    iDrawText(Canvas, Text, at, BackColor, Enabled, itfLeft | itfTop | itfSingleLine | itfNoClip);
  } catch (...) {
    font->SetOrientation(saved);
    throw;
  }
  font->SetOrientation(saved);
}

// DrawEdge takes a changeable rectangle, hence the copy. A Raised value other than 1 draws sunken.
void iDrawBevel(TCanvas* Canvas, const TRect& Rect, Integer Raised) {
  TRect r = Rect;
  DrawEdge(Canvas->Handle(), &r, Raised == 1 ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
}

void DrawFocusRectangle(TCanvas* Canvas, const TRect& Rect) { Canvas->DrawFocusRect(Rect); }

// A break at the very end adds no line, and an empty line in the middle counts as width 0.
Integer MultiLineTextWidth(TCanvas* Canvas, const String& Text) {
  std::u16string_view cursor = Text;
  String line;
  Integer widest = 0;
  while (GetNextLine(cursor, line)) widest = std::max(widest, Canvas->TextWidth(line));
  return widest;
}

Integer MultiLineTextHeight(TCanvas* Canvas, const String& Text) {
  TRect r;
  return iDrawText(Canvas, Text, r, clBlack, true, itfNoClip | itfCalcRect);
}

Integer WrappedTextHeight(TCanvas* Canvas, const String& Text, Integer Width) {
  // Measured rather than drawn out of sight, so no invisible text lands in a metafile or printout.
  TRect r(0, -800, Width, -100);
  return iDrawText(Canvas, Text, r, clBlack, true, itfLeft | itfTop | itfWordBreak | itfCalcRect);
}

bool GetNextLine(std::u16string_view& Cursor, String& Line) {
  Line.clear();
  if (Cursor.empty()) return false;
  // A missing character gives npos, the largest value, so min picks whichever break comes first,
  // and the size bound below covers text with neither. From "A\r\nB" the first call takes "A" and
  // leaves "B"; "\n\r" counts as two breaks.
  const std::size_t end = std::min(Cursor.find(u'\r'), Cursor.find(u'\n'));
  Line.assign(Cursor.substr(0, std::min(end, Cursor.size())));
  Cursor.remove_prefix(Line.size());
  if (!Cursor.empty() && Cursor.front() == u'\r') Cursor.remove_prefix(1);
  if (!Cursor.empty() && Cursor.front() == u'\n') Cursor.remove_prefix(1);
  return true;
}

// An inactive scope keeps a null canvas, which makes the destructor do nothing. The clip is
// intersected, so nested scopes can only narrow it; they must end in reverse order, because
// restoring an outer level discards the inner ones.
TiClipScope::TiClipScope(TCanvas* Canvas, const TRect& Rect, bool Active) : FCanvas(Active ? Canvas : nullptr) {
  if (FCanvas == nullptr) return;
  FLevel = SaveDC(FCanvas->Handle());
  IntersectClipRect(FCanvas->Handle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

TiClipScope::~TiClipScope() {
  if (FCanvas == nullptr) return;
  RestoreDC(FCanvas->Handle(), FLevel);
  FCanvas->Refresh();
}
