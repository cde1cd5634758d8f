// The style previews of QExport4Common.h.

#include <array>
#include <vector>

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Common.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

namespace QExport4 {

namespace {

constexpr char16_t kSample[] = u"Aa Zz";
// Handed to LoadLocaleString for the text that stands in for a line when the style is bstNone.
constexpr Integer SNone = 34272;

// A repeating dash pattern: pieces (start, length) within each period; a period of 0 is one
// unbroken line.
struct TDashPiece {
  // Counted from the beginning of the period, not from the end of the piece before.
  Integer Start;
  Integer Length;
};
struct TDashPattern {
  Integer Period = 0;
  // Not looked at when Period is 0 or less.
  std::vector<TDashPiece> Pieces;
};

// A horizontal run of pixels X1 .. X2 - 1 in the pen.
void DrawRun(TCanvas* Canvas, Integer X1, Integer X2, Integer Y) {
  // Without this test a reversed span would be drawn leftwards. The accounting underline can ask
  // for one when the text is very narrow.
  if (X1 >= X2) return;
  Canvas->MoveTo(X1, Y);
  Canvas->LineTo(X2, Y);
}

// Draws the pattern along one line from From to To (exclusive), horizontal or vertical.
void DrawDashedLine(TCanvas* Canvas, TPoint From, Integer To, bool Horizontal, const TDashPattern& Pattern) {
  const Integer start = Horizontal ? From.X : From.Y;
  const auto piece = [&](Integer a, Integer b) {
    // A dash reaching past To is cut there, and one that starts at or beyond it is dropped.
    if (b > To) b = To;
    if (a >= b) return;
    if (Horizontal) return DrawRun(Canvas, a, b, From.Y);
    Canvas->MoveTo(From.X, a);
    Canvas->LineTo(From.X, b);
  };
  // Has to precede the loop, where a period of 0 would never move base forward.
  if (Pattern.Period <= 0) return piece(start, To);
  // A period of 18 with pieces {0, 7} and {11, 3}, drawn from 10 to 40, gives 10 to 17, 21 to 24,
  // 28 to 35 and 39 to 40, the last cut back from 42.
  for (Integer base = start; base < To; base += Pattern.Period)
    for (const TDashPiece& p : Pattern.Pieces) piece(base + p.Start, base + p.Start + p.Length);
}

Integer BorderPenWidth(TxlsBorderStyle Style) {
  switch (Style) {
    case bstMedium:
    case bstMediumDashed:
    case bstMediumDashDot:
    case bstMediumDashDotDot:
    case bstSlantedDashDot: return 2;
    case bstThick: return 3;
    // bstDouble falls here too, as its callers draw it as two thin lines.
    default: return 1;
  }
}

// The border-style list's patterns (bstDouble is two solid lines).
TDashPattern StyleListPattern(TxlsBorderStyle Style) {
  switch (Style) {
    case bstDashed:
    // The period covers the dash and the gap after it: 7 pixels drawn, 7 left blank.
    case bstMediumDashed: return {14, {{0, 7}}};
    case bstDotted: return {6, {{0, 3}}};
    case bstHair: return {4, {{0, 2}}};
    case bstDashDot:
    case bstMediumDashDot:
    // Gaps of 4 follow both pieces: 7 + 4 + 3 + 4 = 18.
    case bstSlantedDashDot: return {18, {{0, 7}, {11, 3}}};
    case bstDashDotDot:
    // One long and two short pieces, each with a gap of 4: 7 + 4 + 3 + 4 + 3 + 4 = 25.
    case bstMediumDashDotDot: return {25, {{0, 7}, {11, 3}, {18, 3}}};
    default: return {};
  }
}

// The cell preview's border patterns, coarser than the list's.
TDashPattern CellBorderPattern(TxlsBorderStyle Style) {
  switch (Style) {
    case bstDotted: return {5, {{0, 2}}};
    case bstHair: return {3, {{0, 1}}};
    case bstDashed:
    case bstMediumDashed: return {15, {{0, 10}}};
    case bstDashDot:
    case bstMediumDashDot:
    // The gaps are 5 pixels here: 10 + 5 + 2 + 5 = 22. A second short piece with its gap adds 7
    // and makes the 29 below.
    case bstSlantedDashDot: return {22, {{0, 10}, {15, 2}}};
    case bstDashDotDot:
    case bstMediumDashDotDot: return {29, {{0, 10}, {15, 2}, {22, 2}}};
    default: return {};
  }
}

// The canvas keeps its pen from one drawing to the next, so all three settings are made each time.
// Dashes come from separate short runs, which is why the pen itself stays solid.
void SetSolidPen(TCanvas* Canvas, TColor Color, Integer Width) {
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(Color);
  Canvas->Pen()->SetWidth(Width);
}

// Rows of a 4 x 4 tile, top to bottom; bit 3 is the tile's left column.
using TTileRows = std::array<Byte, 4>;
TTileRows PatternTile(TxlsPattern Pattern) {
  switch (Pattern) {
    case ptChess: return {0b1010, 0b0101, 0b1010, 0b0101};
    case ptWhiteSpots: return {0b0111, 0b1101, 0b0111, 0b1101};
    case ptBlackSpots: return {0b1000, 0b0010, 0b1000, 0b0010};
    case ptBoldHorizontal: return {0b1111, 0b1111, 0b0000, 0b0000};
    case ptBoldVertical: return {0b1100, 0b1100, 0b1100, 0b1100};
    // The pair of set pixels steps one column to the right per row and wraps at the edge: 0b1001
    // is columns 3 and 0. That lets the diagonal run on into the neighbouring tiles.
    case ptBoldDiagRight: return {0b1100, 0b0110, 0b0011, 0b1001};
    case ptBoldDiagLeft: return {0b1001, 0b0011, 0b0110, 0b1100};
    case ptBoldChess: return {0b1100, 0b1100, 0b0011, 0b0011};
    case ptRingMail: return {0b1111, 0b1100, 0b0011, 0b1111};
    case ptThinGorizontal: return {0b1111, 0b0000, 0b0000, 0b0000};
    case ptThinVertical: return {0b1000, 0b1000, 0b1000, 0b1000};
    case ptThinDiagLeft: return {0b1000, 0b0100, 0b0010, 0b0001};
    case ptThinDiagRight: return {0b1000, 0b0001, 0b0010, 0b0100};
    case ptCells: return {0b1111, 0b1000, 0b1000, 0b1000};
    case ptCrissCross: return {0b1010, 0b0100, 0b0010, 0b0001};
    case ptThinSpots: return {0b1000, 0b0000, 0b0010, 0b0000};
    case ptThinThinSpots: return {0b1000, 0b0000, 0b1000, 0b0000};
    // No pixel is set, so only the background colour of the fill shows.
    default: return {0, 0, 0, 0};
  }
}

void SetXlsFont(TFont* Font, const TxlsFont& Source) {
  Font->SetName(Source.Name);
  Font->SetSize(Source.Size);
  Font->SetCharset(Source.Charset);
  Font->SetColor(XlsPaletteColor(Source.Color));
  // Underline is not passed on, because DrawUnderline draws it as lines of its own; a TFont style
  // has no double or accounting kind.
  TFontStyles styles;
  if (Source.Style.Contains(xfsBold)) styles.Include(fsBold);
  if (Source.Style.Contains(xfsItalic)) styles.Include(fsItalic);
  if (Source.Style.Contains(xfsStrikeOut)) styles.Include(fsStrikeOut);
  Font->SetStyle(styles);
}

bool IsDoubleUnderline(TxlsFontUnderline Underline) {
  return Underline == fulDouble || Underline == fulDoubleAccounting;
}

void DrawFill(TCanvas* Canvas, const TRect& Box, const TxlsFill& Fill) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(XlsPaletteColor(Fill.Background));
  Canvas->FillRect(Box);
  SetSolidPen(Canvas, XlsPaletteColor(Fill.Foreground), 1);
  // Only whole tiles fit downwards: at height 30 the last row of tiles starts at 24, and the
  // lowest two pixel rows keep the plain background. Positions count from 0, which suits a box
  // that is a client rectangle.
  for (Integer y = 0; y <= Box.Height() - 4; y += 4)
    for (Integer x = 0; x <= Box.Width(); x += 4) DrawXlsPatternTile(Canvas, Fill.Pattern, x, y);
}

// Where the font's underline runs below the top of its text, and how thick it is.
struct TUnderlineMetrics {
  Integer Offset;
  Integer Thickness;
};
TUnderlineMetrics UnderlineMetrics(TCanvas* Canvas) {
  OUTLINETEXTMETRIC metrics;
  GetOutlineTextMetrics(Canvas->Handle(), sizeof(metrics), &metrics);
  // The underscore position is measured upwards from the baseline and so is negative below it: an
  // ascent of 16 and a position of -2 give an offset of 18. A thickness of 0 is raised to 1 so
  // that a line can be seen.
  return {metrics.otmTextMetrics.tmAscent - metrics.otmsUnderscorePosition,
          metrics.otmsUnderscoreSize > 0 ? metrics.otmsUnderscoreSize : 1};
}

// The underline's lines below text drawn at (X, Y), Width wide.
void DrawUnderline(TCanvas* Canvas, const TxlsFont& Font, Integer X, Integer Y, Integer Width) {
  if (Font.Underline == fulNone) return;
  const TUnderlineMetrics underline = UnderlineMetrics(Canvas);
  const Integer thickness = underline.Thickness;
  SetSolidPen(Canvas, XlsPaletteColor(Font.Color), thickness);
  const bool accounting = Font.Underline == fulSingleAccounting || Font.Underline == fulDoubleAccounting;
  // With X 5, Width 40 and thickness 1 the middle is 25, and the accounting runs are 5 to 23 and
  // 27 to 45.
  const Integer middle = X + Width / 2;
  const auto line = [&](Integer y) {
    if (!accounting) return DrawRun(Canvas, X, X + Width, y);
    // The accounting kinds leave a gap of four thicknesses round the middle of the text.
    DrawRun(Canvas, X, middle - 2 * thickness, y);
    DrawRun(Canvas, middle + 2 * thickness, X + Width, y);
  };
  line(Y + underline.Offset);
  // A step of one thickness plus 1 leaves a single blank pixel between the two lines.
  if (IsDoubleUnderline(Font.Underline)) line(Y + underline.Offset + thickness + 1);
}

void DrawSampleText(TCanvas* Canvas, const TRect& Box, const TxlsFormat& Format) {
  const TxlsFont& font = Format.Font();
  SetXlsFont(Canvas->Font(), font);
  // With a clear brush the text is drawn without a background of its own, so the fill pattern
  // stays visible between the letters.
  Canvas->Brush()->SetStyle(bsClear);
  // Measured only after the font is set, since the extent depends on the canvas's current font.
  const TSize text = Canvas->TextExtent(kSample);
  const Integer w = Box.Width(), h = Box.Height();
  // The left margin holds for each horizontal alignment other than the two tested next.
  Integer x = 5;
  if (Format.Alignment().Horizontal == halCenter) x = (w - text.cx) / 2;
  if (Format.Alignment().Horizontal == halRight) x = w - text.cx - 5;
  Integer y = 0;
  switch (Format.Alignment().Vertical) {
    case valTop: y = 5; break;
    case valCenter: y = (h - text.cy) / 2; break;
    case valBottom: y = h - text.cy - 5; break;
    case valJustify: y = 0; break;
  }
  if (IsDoubleUnderline(font.Underline) && Format.Alignment().Vertical != valTop &&
      Format.Alignment().Vertical != valJustify) {
    // Room for the second line below the text.
    const Integer thickness = UnderlineMetrics(Canvas).Thickness;
    // The second line needs thickness + 1 more pixels. At thickness 1 bottom-aligned text
    // therefore moves up from 5 to 7 pixels above the lower edge, and centred text by half the
    // extra room.
    y = Format.Alignment().Vertical == valCenter ? (h - text.cy - thickness - 1) / 2 : h - text.cy - thickness - 6;
  }
  Canvas->TextOut(x, y, kSample);
  DrawUnderline(Canvas, font, x, y, text.cx);
  // Put back to solid so that the clear brush does not carry over into later drawing.
  Canvas->Brush()->SetStyle(bsSolid);
}

// To is exclusive and lies on the axis the line runs along. Inward is a step of one pixel towards
// the inside of the cell. A double border puts its second line two steps in, so the top one draws
// at y 2 and y 4 with a blank row between.
void DrawCellBorder(TCanvas* Canvas, const TxlsBorder& Border, TPoint From, Integer To, bool Horizontal,
                    TPoint Inward) {
  if (Border.Style == bstNone) return;
  SetSolidPen(Canvas, XlsPaletteColor(Border.Color), BorderPenWidth(Border.Style));
  const TDashPattern pattern = CellBorderPattern(Border.Style);
  DrawDashedLine(Canvas, From, To, Horizontal, pattern);
  if (Border.Style == bstDouble)
    DrawDashedLine(Canvas, TPoint(From.X + 2 * Inward.X, From.Y + 2 * Inward.Y), To, Horizontal, pattern);
}

void DrawBorders(TCanvas* Canvas, const TRect& Box, const TxlsBorders& Borders) {
  const Integer w = Box.Width(), h = Box.Height();
  // Top and left both start at (2, 2); the left border is drawn later, so its colour wins in that
  // corner.
  DrawCellBorder(Canvas, Borders.Top, TPoint(2, 2), w - 2, true, TPoint(0, 1));
  DrawCellBorder(Canvas, Borders.Bottom, TPoint(2, h - 2), w - 2, true, TPoint(0, -1));
  DrawCellBorder(Canvas, Borders.Left, TPoint(2, 2), h - 2, false, TPoint(1, 0));
  DrawCellBorder(Canvas, Borders.Right, TPoint(w - 2, 2), h - 2, false, TPoint(-1, 0));
}

// Fills Box and draws the sample centred in Font; the text's rectangle comes back.
TRect CentredSampleRect(TCanvas* Canvas, const TRect& Box) {
  // Only measures: filling and drawing are left to the callers, which must have set the canvas's
  // font before. Text larger than the box gets a rectangle that sticks out evenly on both sides.
  const TSize text = Canvas->TextExtent(kSample);
  const Integer x = Box.Left + (Box.Width() - text.cx) / 2;
  const Integer y = Box.Top + (Box.Height() - text.cy) / 2;
  return TRect(x, y, x + text.cx, y + text.cy);
}

}  // namespace

void DrawXlsBorderStyleSample(TxlsBorderStyle Style, TCanvas* Canvas, const TRect& Rect) {
  if (Style == bstNone) {
    const String none = LoadLocaleString(SNone);
    const TSize text = Canvas->TextExtent(none);
    Canvas->TextOut(Rect.Left + (Rect.Width() - text.cx) / 2, Rect.Top + (Rect.Height() - text.cy) / 2, none);
    return;
  }
  // Read first because SetSolidPen sets the colour along with the rest. The caller's colour
  // survives, while the pen's style and width stay as set here.
  const TColor color = Canvas->Pen()->Color();
  SetSolidPen(Canvas, color, BorderPenWidth(Style));
  const Integer y = Rect.Top + Rect.Height() / 2;
  // The line keeps 10 pixels clear of the rectangle at either end.
  const TPoint from(Rect.Left + 10, y);
  const Integer to = Rect.Left + Rect.Width() - 10;
  if (Style == bstDouble) {
    // Two thin lines, one above and one below the middle row, which itself stays blank.
    DrawDashedLine(Canvas, TPoint(from.X, y - 1), to, true, {});
    DrawDashedLine(Canvas, TPoint(from.X, y + 1), to, true, {});
    return;
  }
  DrawDashedLine(Canvas, from, to, true, StyleListPattern(Style));
}

void DrawXlsPatternTile(TCanvas* Canvas, TxlsPattern Pattern, Integer X, Integer Y) {
  const TTileRows rows = PatternTile(Pattern);
  for (Integer row = 0; row < 4; ++row)
    for (Integer col = 0; col < 4;) {
      // Bit 3 stands for column 0, so 8 is shifted right by the column number.
      if (!(rows[row] & (8 >> col))) {
        ++col;
        continue;
      }
      // Neighbouring set pixels are joined into one run: 0b1101 draws columns 0 to 1 together and
      // column 3 alone.
      const Integer run = col;
      while (col < 4 && (rows[row] & (8 >> col))) ++col;
      DrawRun(Canvas, X + run, X + col, Y + row);
    }
}

void DrawXlsFormatSample(TPaintBox* Box, const TxlsFormat& Format) {
  TCanvas* canvas = Box->Canvas();
  const TRect box = Box->ClientRect();
  // The order matters: the fill covers the whole box and would wipe out anything drawn before it,
  // and the borders go on top of the text.
  DrawFill(canvas, box, Format.Fill());
  DrawSampleText(canvas, box, Format);
  DrawBorders(canvas, box, Format.Borders());
}

void DrawRtfStyleSample(TPaintBox* Box, TrtfStyle* Style) {
  TCanvas* canvas = Box->Canvas();
  const TRect box = Box->ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Style->AllowBackground() ? Style->BackgroundColor() : clWhite);
  canvas->FillRect(box);
  // The shrinking below works on the canvas's own font, so the style keeps its size.
  canvas->Font()->Assign(Style->Font());
  // A large font shrinks until the sample fits the box.
  while (canvas->Font()->Size() > 1) {
    const TSize text = canvas->TextExtent(kSample);
    // Width and height must both fit. At size 1 the loop gives up, and the sample is drawn even if
    // it is still too large.
    if (text.cx <= box.Width() && text.cy <= box.Height()) break;
    canvas->Font()->SetSize(canvas->Font()->Size() - 1);
  }
  // Taken after the shrinking, so that the highlight and the text use the final size.
  const TRect text = CentredSampleRect(canvas, box);
  if (Style->AllowHighlight() && Style->HighlightColor() != Style->BackgroundColor()) {
    canvas->Brush()->SetColor(Style->HighlightColor());
    canvas->FillRect(text);
  }
  // Switched only after the fills, which need the solid brush; the text then leaves the highlight
  // behind it intact.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(text.Left, text.Top, kSample);
  canvas->Brush()->SetStyle(bsSolid);
}

void DrawFontSample(TPaintBox* Box, TFont* Font) {
  TCanvas* canvas = Box->Canvas();
  const TRect box = Box->ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(box);
  canvas->Font()->Assign(Font);
  // The two styles are taken off the canvas's font only, and Font keeps them. Its size is not
  // reduced to fit, unlike in the RTF sample.
  canvas->Font()->SetStyle(Font->Style() - TFontStyles{fsUnderline, fsStrikeOut});
  const TRect text = CentredSampleRect(canvas, box);
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextOut(text.Left, text.Top, kSample);
  canvas->Brush()->SetStyle(bsSolid);
}

}  // namespace QExport4
