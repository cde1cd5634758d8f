/*
 * Draws the exported rows as a ruled table in a PDF document. BeginExport places the columns and
 * opens the document, the row methods draw downwards from CurY, and FinishDocument rules off the
 * sides and adds the footer. Columns too many for one page's width go into further bands, each
 * with a page of its own, and the bands share CurY so that a row stands at the same height in
 * each. Y falls going down the page. Drawing relies on FTrim, FPlaces and FBandRights, so
 * BeginExport must have run first.
 */
#include "export/core/QExport4PDF.h"

#include <algorithm>
#include <cmath>

#include "export/core/QExport4Common.h"

namespace QExport4 {

namespace {

// The initialiser does the registering when the program or library loads, so no call is needed.
const bool kEnumNames = [] {
  RegisterEnum<TQExportUnits>({u"unInch", u"unMillimeter", u"unDot"});
  RegisterEnum<TQExportPageFormat>({u"pfLetter", u"pfLegal", u"pfA3", u"pfA4", u"pfA5", u"pfB5_JIS",
                                    u"pfUS_Std_Fanfold", u"pfFanfold", u"pfUser"});
  RegisterEnum<TQExportPageOrientation>({u"poPortrait", u"poLandscape"});
  return true;
}();

// Cuts towards zero: 12.5 gives 12 and -12.5 gives -12.
Integer Trunc(double X) { return static_cast<Integer>(std::trunc(X)); }

}  // namespace

// ---- TQExportPDFPageOptions ------------------------------------------------------------------------

const TClassInfo& TQExportPDFPageOptions::StaticClassInfo() {
  using C = TQExportPDFPageOptions;
  // SetWidth and SetHeight convert by the units in force when they are called, so Units has to be
  // set before them. They also turn the format into pfUser, so a named Format has to be set after
  // them.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExportPDFPageOptions")
      .Property(u"Units", &C::Units, &C::SetUnits).Default(unInch)
      .Property(u"Width", &C::Width, &C::SetWidth).Stored(&C::IsUserFormat)
      .Property(u"Height", &C::Height, &C::SetHeight).Stored(&C::IsUserFormat)
      .Property(u"Format", &C::Format, &C::SetFormat).Default(pfA4)
      .Property(u"Orientation", &C::Orientation, &C::SetOrientation).Default(poPortrait)
      .Property(u"MarginLeft", &C::MarginLeft, &C::SetMarginLeft)
      .Property(u"MarginRight", &C::MarginRight, &C::SetMarginRight)
      .Property(u"MarginTop", &C::MarginTop, &C::SetMarginTop)
      .Property(u"MarginBottom", &C::MarginBottom, &C::SetMarginBottom)
      .Build();
  return info;
}

// Sizes are kept in points, 72 to the inch, whatever Units says; the starting size has to agree
// with the default format, pfA4.
TQExportPDFPageOptions::TQExportPDFPageOptions()
    : FWidth(72 * PageFormatWidth(pfA4)),
      FHeight(72 * PageFormatHeight(pfA4)),
      FMediaBox(std::make_unique<TPDFBox>()),
      FTrimBox(std::make_unique<TPDFBox>()) {}

TQExportPDFPageOptions::~TQExportPDFPageOptions() = default;

// Copies the fields directly, because the setters have side effects: SetWidth would turn the
// format into pfUser and SetOrientation would swap the sizes. The two boxes are left out, as
// MediaBox and TrimBox refill them at each call.
void TQExportPDFPageOptions::Assign(TPersistent* Source) {
  auto* options = dynamic_cast<TQExportPDFPageOptions*>(Source);
  if (!options) return TPersistent::Assign(Source);
  FUnits = options->FUnits;
  FFormat = options->FFormat;
  FWidth = options->FWidth;
  FHeight = options->FHeight;
  FOrientation = options->FOrientation;
  FMarginLeft = options->FMarginLeft;
  FMarginRight = options->FMarginRight;
  FMarginTop = options->FMarginTop;
  FMarginBottom = options->FMarginBottom;
}

void TQExportPDFPageOptions::SetFormat(TQExportPageFormat Value) {
  if (Value == FFormat) return;
  FFormat = Value;
  // A user format has no size of its own, so the current one stays as its starting point.
  if (Value == pfUser) return;
  FWidth = 72 * PageFormatWidth(Value);
  FHeight = 72 * PageFormatHeight(Value);
}

// Takes the value in the current units and stores points. Even a width equal to the present one
// makes the format pfUser.
void TQExportPDFPageOptions::SetWidth(double Value) {
  FWidth = UnitsToPoints(FUnits, Value);
  FFormat = pfUser;
}

void TQExportPDFPageOptions::SetHeight(double Value) {
  FHeight = UnitsToPoints(FUnits, Value);
  FFormat = pfUser;
}

// Turns the page a quarter, margins included. Margins of left 10, right 20, top 30 and bottom 40
// become left 40, right 30, top 10 and bottom 20 in landscape, and turning back restores them. The
// early return is needed because a repeated call would swap the sizes again.
void TQExportPDFPageOptions::SetOrientation(TQExportPageOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  std::swap(FWidth, FHeight);
  // Copies, because the assignments below overwrite margins that later ones still need.
  const Integer left = FMarginLeft, right = FMarginRight, top = FMarginTop, bottom = FMarginBottom;
  if (Value == poLandscape) {
    FMarginLeft = bottom, FMarginRight = top, FMarginTop = left, FMarginBottom = right;
  } else {
    FMarginLeft = top, FMarginRight = bottom, FMarginTop = right, FMarginBottom = left;
  }
}

// Refills the same box at each call, so the result follows the current size. The box stays owned
// by the options, and a pointer kept from an earlier call sees the new values.
TPDFBox* TQExportPDFPageOptions::MediaBox() {
  *FMediaBox = TPDFBox(0, 0, FWidth, FHeight);
  return FMediaBox.get();
}

// The page less its margins, measured from the lower left corner: a width of 595 with a right
// margin of 30 puts the right edge at 565.
TPDFBox* TQExportPDFPageOptions::TrimBox() {
  *FTrimBox = TPDFBox(FMarginLeft, FMarginBottom, FWidth - FMarginRight, FHeight - FMarginTop);
  return FTrimBox.get();
}

// ---- TPDFOptions ------------------------------------------------------------------------------------

const TClassInfo& TPDFOptions::StaticClassInfo() {
  using C = TPDFOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TPDFOptions")
      .Property(u"HeaderFont", &C::HeaderFont, &C::SetHeaderFont)
      .Property(u"CaptionFont", &C::CaptionFont, &C::SetCaptionFont)
      .Property(u"DataFont", &C::DataFont, &C::SetDataFont)
      .Property(u"FooterFont", &C::FooterFont, &C::SetFooterFont)
      .Property(u"PageOptions", &C::PageOptions, &C::SetPageOptions)
      .Property(u"RowSpacing", &C::RowSpacing, &C::SetRowSpacing).Stored(&C::IsRowSpacingStored)
      .Property(u"ColSpacing", &C::ColSpacing, &C::SetColSpacing).Stored(&C::IsColSpacingStored)
      .Property(u"GridLineWidth", &C::GridLineWidth, &C::SetGridLineWidth).Default(1)
      .Property(u"GridLineColor", &C::GridLineColor, &C::SetGridLineColor).Default(0)
      .Build();
  return info;
}

TPDFOptions::TPDFOptions()
    : FHeaderFont(std::make_unique<TPDFFont>()),
      FCaptionFont(std::make_unique<TPDFFont>()),
      FDataFont(std::make_unique<TPDFFont>()),
      FFooterFont(std::make_unique<TPDFFont>()),
      FPageOptions(std::make_unique<TQExportPDFPageOptions>()) {
  FHeaderFont->SetFontName(u"HeaderFont");
  FCaptionFont->SetFontName(u"CaptionFont");
  FDataFont->SetFontName(u"DataFont");
  FFooterFont->SetFontName(u"FooterFont");
}

TPDFOptions::~TPDFOptions() = default;

// Assigns into the fonts and page options this object already owns, so pointers handed out before
// stay valid and two option sets do not share a font.
void TPDFOptions::Assign(TPersistent* Source) {
  auto* options = dynamic_cast<TPDFOptions*>(Source);
  if (!options) return TPersistent::Assign(Source);
  FHeaderFont->Assign(options->FHeaderFont.get());
  FCaptionFont->Assign(options->FCaptionFont.get());
  FDataFont->Assign(options->FDataFont.get());
  FFooterFont->Assign(options->FFooterFont.get());
  FPageOptions->Assign(options->FPageOptions.get());
  FRowSpacing = options->FRowSpacing;
  FColSpacing = options->FColSpacing;
  FGridLineWidth = options->FGridLineWidth;
  FGridLineColor = options->FGridLineColor;
}

// ---- TQExport4PDF -------------------------------------------------------------------------------------

const TClassInfo& TQExport4PDF::StaticClassInfo() {
  using C = TQExport4PDF;
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4PDF")
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Property(u"AutoBreakString", &C::AutoBreakString, &C::SetAutoBreakString).Default(true)
      .Property(u"ColumnsWidth", &C::ColumnsWidth, &C::SetColumnsWidth)
      .Property(u"ColumnsAlign", &C::ColumnsAlign, &C::SetColumnsAlign)
      .Property(u"OnGetCellParams", &C::OnGetCellParams)
      .Build();
  return info;
}

TQExport4PDF::TQExport4PDF(TComponent* AOwner) : TQExport4FormatText(AOwner), FOptions(std::make_unique<TPDFOptions>()) {}

TQExport4PDF::~TQExport4PDF() = default;

// The cast is unchecked: the exporter's writer has to be a TQPDFWriter.
TPDFDocument* TQExport4PDF::Document() const { return static_cast<TQPDFWriter*>(GetWriter())->PDFDocument(); }

TQExportCharSet TQExport4PDF::GetSpecialCharacters() {
  TQExportCharSet set;
  set.set(u'\\');
  return set;
}

// A PDF literal string stands in parentheses with the backslash as its escape, so "a(b)" has to be
// written as "a\(b\)". Widths are measured on the text before this, since the added backslashes
// are not drawn.
String TQExport4PDF::NormalString(const String& S) {
  String out;
  out.reserve(S.size());
  for (Char c : S) {
    if (c == u'\\' || c == u'(' || c == u')') out += u'\\';
    out += c;
  }
  return out;
}

// The width of X average characters; X may be a fraction, as when half the column spacing is asked
// for.
Integer TQExport4PDF::AvgWidth(const TPDFFont* Font, double X) {
  return Font->UseUserFont() ? Font->AverageCharWidth(X)
                             : AverageCharWidthStandardFont(Font->FontSize(), Font->BaseFont(), X);
}

Integer TQExport4PDF::TextWidth(const TPDFFont* Font, const String& Text) {
  return Font->UseUserFont() ? TextWidthUserFont(Text, *Font)
                             : TextWidthStandardFont(Text, Font->FontSize(), Font->BaseFont());
}

// The baseline one line below Y. RowSpacing is a share of the font size: with size 10 and spacing
// 1 the step is 15, made of the text's 10 and half of the spacing.
Integer TQExport4PDF::NextTextLine(const TPDFFont* Font, Integer Y) const {
  return Y - Trunc(Font->Size() * (FOptions->RowSpacing() / 2 + 1));
}

// The order counts: the fonts' widths are calculated and FTrim is set before LayOutColumns uses
// them, and the bands it finds decide how many pages are added once the header is written.
void TQExport4PDF::BeginExport() {
  TQExport4FormatText::BeginExport();
  FFinished = false;
  for (TPDFFont* font : {FOptions->HeaderFont(), FOptions->CaptionFont(), FOptions->DataFont(), FOptions->FooterFont()})
    font->CalcFontWidth();
  // The table is laid out in whole points, inside the margins.
  const TPDFBox* trim = FOptions->PageOptions()->TrimBox();
  // Rounded inwards, so that the table keeps within the margins: a left edge of 28.3 becomes 29
  // and a right edge of 566.9 becomes 566.
  FTrim = TPDFBox(std::ceil(trim->Left()), std::ceil(trim->Bottom()), std::floor(trim->Right()), std::floor(trim->Top()));
  CurY = TableBeginY = FTrim.Top();
  LayOutColumns();
  TPDFDocument* doc = Document();
  doc->SetMediaBox(FOptions->PageOptions()->MediaBox());
  doc->SetTrimBox(&FTrim);
  doc->BeginDoc();
  doc->NewPages(1);
  doc->SetLineWidth(FOptions->GridLineWidth());
  doc->SetLineSpacing(FOptions->RowSpacing());
  doc->ChangeLineColor(FOptions->GridLineColor());
  if (Header()->Count() > 0) {
    WriteLines(Header(), FOptions->HeaderFont(), true);
    CurY -= Trunc(FOptions->HeaderFont()->Size() * FOptions->RowSpacing() / 2);
  }
  // The first band has its page already; this adds the pages of the others.
  doc->AddPages(BandCount() - 1);
  // The header may have moved CurY down, and the vertical lines must start below it.
  TableBeginY = CurY;
  for (TPDFFont* font : {FOptions->DataFont(), FOptions->CaptionFont(), FOptions->HeaderFont(), FOptions->FooterFont()})
    doc->AddFont(font);
  // The driver ends an export aborted this early without EndExport: the document is closed here.
  if (Aborted()) FinishDocument();
}

// A column is as wide as its characters and spacing, or its caption when captions are written,
// but never wider than the page: its text wraps instead.
void TQExport4PDF::LayOutColumns() {
  const TPDFFont* data = FOptions->DataFont();
  const TPDFFont* caption = FOptions->CaptionFont();
  const double spacing = FOptions->ColSpacing();
  // At least one point, so that margins wider than the page do not give columns a zero or negative
  // width.
  const Integer left = FTrim.Left(), room = std::max<Integer>(FTrim.Right() - left, 1);
  FPlaces.clear();
  // One entry for each band, holding the right edge reached so far. There is one band even when
  // there are no columns.
  FBandRights.assign(1, left);
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    Integer width = AvgWidth(data, Columns()->GetColumn(i)->Width() + spacing);
    if (AllowCaptions()) width = std::max(width, AvgWidth(caption, GetColCaption(i).size() + 2 * spacing));
    width = std::min(width, room);
    // With edges at 30 and 530 and three columns 200 wide, the first two take 30 to 230 and 230 to
    // 430; the third would end at 630, so it opens a new band at 30. A band that is still empty
    // takes its column regardless, so none is left without one.
    if (FBandRights.back() + width > FTrim.Right() && FBandRights.back() > left) FBandRights.push_back(left);
    const Integer x = FBandRights.back();
    FPlaces.push_back({BandCount() - 1, x, x + width});
    FBandRights.back() = x + width;
  }
}

// Writes header or footer lines, moving CurY to each baseline before drawing. The header goes on
// the first band's page, the footer on the last band's, below the table.
void TQExport4PDF::WriteLines(TStrings* Lines, TPDFFont* Font, bool BeforeTable) {
  TPDFDocument* doc = Document();
  doc->SelectPage(BeforeTable ? 0 : BandCount() - 1);
  doc->SetTextFont(Font);
  for (Integer i = 0; i < Lines->Count(); ++i) {
    CurY = NextTextLine(Font, CurY);
    if (CurY < FTrim.Bottom()) {
      // Header lines go on the first band's pages alone: the other bands' pages open beside the
      // page the table starts on, so none is left blank.
      doc->NewPages(1);
      CurY = NextTextLine(Font, FTrim.Top());
    }
    doc->StringOut(FTrim.Left(), CurY, Font->Color(), NormalString(Lines->Strings(i)));
  }
}

// Each band's rule ends at that band's own right edge, since the bands may differ in width.
void TQExport4PDF::HorizontalLine(Integer Y) {
  for (Integer band = 0; band < BandCount(); ++band) {
    Document()->SelectPage(band);
    Document()->Line(FTrim.Left(), Y, FBandRights[band], Y, FOptions->GridLineColor());
  }
}

// Draws a rule, the captions and a second rule. With font size 10 and spacing 1 the baseline lies
// 15 below the first rule and the second rule 5 below the baseline, 20 in all. Called for the
// start of the table; StartNextPage does not repeat the captions.
void TQExport4PDF::WriteCaptionRow() {
  const TPDFFont* font = FOptions->CaptionFont();
  Document()->SetTextFont(FOptions->CaptionFont());
  const double spacing = FOptions->ColSpacing();
  HorizontalLine(CurY);
  CurY -= Trunc(font->Size() * (FOptions->RowSpacing() / 2 + 1));
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    Document()->SelectPage(FPlaces[i].Band);
    Document()->StringOut(FPlaces[i].Left + AvgWidth(font, spacing / 2), CurY, font->Color(), GetColCaption(i));
  }
  CurY -= Trunc(font->Size() * FOptions->RowSpacing() / 2);
  HorizontalLine(CurY);
}

std::vector<String> TQExport4PDF::RowTexts() {
  std::vector<String> texts;
  texts.reserve(ExportRow()->Count());
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    TQExportCol* cell = ExportRow()->Get(i);
    texts.push_back(GetColData(cell->Value(), Columns()->GetColumn(cell->ColumnIndex())));
  }
  return texts;
}

// A row cut into parts is drawn part by part, so the cell event runs once for each part of a cell,
// each time with the full text.
void TQExport4PDF::WriteDataRow() {
  Document()->SetTextFont(FOptions->DataFont());
  const std::vector<String> texts = RowTexts();
  for (const std::vector<String>& part : PageSizedParts(texts)) DrawRow(texts, part);
}

// A row taller than a page would run off its bottom: its cells are cut into parts of a page's
// lines at most, each drawn as a row of its own.
std::vector<std::vector<String>> TQExport4PDF::PageSizedParts(const std::vector<String>& Texts) const {
  // Without line breaking a row is one line high and is not cut.
  const Integer lines = FAutoBreakString ? MaxLinesInRow(Texts) : 1;
  const TPDFFont* data = FOptions->DataFont();
  const Integer lineHeight = std::max<Integer>(1, Trunc(data->Size() * (FOptions->RowSpacing() + 1)));
  // Two lines less than a page holds: the cut counts characters, the lines come from widths.
  const Integer most = std::max<Integer>(1, (FTrim.Top() - FTrim.Bottom()) / lineHeight - 2);
  if (lines <= most) return {Texts};
  // Rounded up: 80 lines at 33 to a page make 3 parts.
  const Integer parts = (lines + most - 1) / most;
  std::vector<std::vector<String>> result(parts, std::vector<String>(Texts.size()));
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    const String& text = Texts[i];
    // Shares the characters out evenly over the cell's lines. A text of 1000 characters in 80
    // lines counts 13 to a line, so at 33 lines a part holds 429 characters and the three parts
    // take 429, 429 and 142. A shorter cell runs out early and stays empty in the later parts.
    const std::size_t cellLines = std::max<Integer>(1, LinesNeeded(static_cast<Integer>(i), text));
    const std::size_t perLine = (text.size() + cellLines - 1) / cellLines;
    const std::size_t length = std::max<std::size_t>(1, perLine * most);
    std::size_t at = 0;
    for (Integer k = 0; k < parts && at < text.size(); ++k) {
      // The last part takes whatever is left, so no text is lost when the estimate falls short.
      std::size_t end = k + 1 < parts ? std::min(text.size(), at + length) : text.size();
      // Never between the halves of a surrogate pair.
      if (end < text.size() && end > at + 1 && text[end - 1] >= 0xD800 && text[end - 1] < 0xDC00) --end;
      result[k][i] = text.substr(at, end - at);
      at = end;
    }
  }
  return result;
}

// Cells holds the row's texts, given to the cell event; Shown what is drawn of them.
void TQExport4PDF::DrawRow(const std::vector<String>& Cells, const std::vector<String>& Shown) {
  TPDFFont* data = FOptions->DataFont();
  const Integer lines = FAutoBreakString ? MaxLinesInRow(Shown) : 1;
  // Decided before anything of the row is drawn, because the row is drawn whole on one page of
  // each band.
  if (RowDoesNotFit(CurY, lines)) StartNextPage();
  CurY = NextTextLine(data, CurY);
  Integer lowest = CurY;
  TFont cellFont;
  for (Integer i = 0; i < static_cast<Integer>(Shown.size()); ++i) {
    TQExportColAlign align = Columns()->GetColumn(ExportRow()->Get(i)->ColumnIndex())->ColAlign();
    TColor background = clWhite;
    // Set anew for each cell, so a colour the event gives one cell does not carry over to the
    // next.
    cellFont.SetColor(data->Color());
    // The event may change the alignment, the font colour and the background, so it runs before
    // they are used.
    DoGetCellParams(RecordCounter(), i, Cells[i], align, &cellFont, background);
    Document()->SelectPage(FPlaces[i].Band);
    // Drawn before the text, which it would otherwise cover.
    DrawCellBackground(i, lines, CurY, background);
    Integer y = CurY;
    DrawCellText(FAutoBreakString ? CellLines(i, Shown[i]) : std::vector<String>{Shown[i]}, i, y, cellFont.Color(),
                 align);
    // Y falls down the page, so the lowest baseline is the smallest. Cells of 1, 3 and 2 lines
    // from 500 with a step of 15 end at 500, 470 and 485, and the row's rule is placed from 470.
    lowest = std::min(lowest, y);
  }
  CurY = std::min(CurY, lowest);
  CurY -= Trunc(data->Size() * FOptions->RowSpacing() / 2);
  HorizontalLine(CurY);
}

// MaxLines is 1 without breaking, so the second test then says the same as the first.
bool TQExport4PDF::RowDoesNotFit(Integer Y, Integer MaxLines) const {
  // With size 10 and spacing 1 a line counts 20. From 80 with the bottom at 30, two lines reach 40
  // and fit, while three reach 20 and do not.
  const Integer h = Trunc(FOptions->DataFont()->Size() * (FOptions->RowSpacing() + 1));
  return Y - h < FTrim.Bottom() || Y - h * MaxLines < FTrim.Bottom();
}

// Closes the table on the pages being left, then opens a page for each band. The vertical lines
// must come first: they need the old TableBeginY and CurY, and the old pages.
void TQExport4PDF::StartNextPage() {
  DrawVerticalLines(TableBeginY, CurY);
  CurY = TableBeginY = FTrim.Top();
  Document()->NewPages(BandCount());
  HorizontalLine(CurY);
}

// Draws the left edge of each column, then the right edge of each band. Each line runs half a line
// width past both ends, so the corners with the horizontal rules are filled: with width 1, a table
// from 700 to 500 gets lines from 700.5 to 499.5.
void TQExport4PDF::DrawVerticalLines(Integer Top, Integer Bottom) {
  const double half = FOptions->GridLineWidth() / 2.0;
  const auto line = [&](Integer band, Integer x) {
    Document()->SelectPage(band);
    Document()->Line(x, Top + half, x, Bottom - half, FOptions->GridLineColor());
  };
  for (const TColumnPlace& place : FPlaces) line(place.Band, place.Left);
  for (Integer band = 0; band < BandCount(); ++band) line(band, FBandRights[band]);
}

// A column too narrow to hold any text takes it on one line; a line holds one character at least
// and never half of a surrogate pair, and breaks between words where it can. Widths are measured cut to whole points, so a line keeps a
// point to spare.
std::vector<String> TQExport4PDF::CellLines(Integer Index, const String& Text) const {
  const TPDFFont* data = FOptions->DataFont();
  // The column's width less the spacing kept free beside the text.
  const Integer room = FPlaces[Index].Right - FPlaces[Index].Left - AvgWidth(data, FOptions->ColSpacing());
  const auto fits = [&](std::size_t From, std::size_t To) { return TextWidth(data, Text.substr(From, To - From)) < room; };
  if (room <= 0 || fits(0, Text.size())) return {Text};
  std::vector<String> lines;
  for (std::size_t start = 0; start < Text.size();) {
    // The longest run that fits: doubling steps past the last end known to fit, then halving.
    std::size_t fit = start + 1, over = Text.size() + 1;
    // Measures near the length of a line instead of the whole remaining text. If 11 characters
    // fit, the ends tried are 2, 4, 8 and 16; 16 fails, and halving tries 12, 10 and 11 and stops
    // at 11.
    for (std::size_t step = 1; fit < Text.size(); step *= 2) {
      const std::size_t probe = std::min(Text.size(), fit + step);
      if (!fits(start, probe)) {
        over = probe;
        break;
      }
      fit = probe;
    }
    // Here fit is known to fit, or is the one character a line must take, and over is known not
    // to. When the rest of the text fits, over is one past its end and nothing is left to halve.
    while (over - fit > 1) {
      const std::size_t middle = fit + (over - fit) / 2;
      (fits(start, middle) ? fit : over) = middle;
    }
    // The line would end between two halves: it gives the first half back, or takes both when that
    // half is all it holds, so that the loop still advances.
    if (fit < Text.size() && Text[fit - 1] >= 0xD800 && Text[fit - 1] < 0xDC00) {
      if (fit - 1 > start) --fit;
      else ++fit;
    }
    // The line ends at the last blank that fits, which the break takes: a word is cut only when
    // it alone is wider than the column.
    std::size_t next = fit;
    if (fit < Text.size()) {
      // If 5 characters of "red green" fit, the last blank is at 3: the line is "red" and the next
      // starts at 4. A blank at the line's very start does not count, as breaking there would give
      // an empty line.
      const std::size_t blank = Text[fit] == u' ' ? fit : Text.find_last_of(u' ', fit - 1);
      if (blank != String::npos && blank > start) fit = blank, next = blank + 1;
    }
    lines.push_back(Text.substr(start, fit - start));
    start = next;
  }
  return lines;
}

Integer TQExport4PDF::LinesNeeded(Integer Index, const String& Text) const {
  return static_cast<Integer>(CellLines(Index, Text).size());
}

// At least 1, so a row without text still takes up a line.
Integer TQExport4PDF::MaxLinesInRow(const std::vector<String>& Texts) const {
  Integer most = 1;
  for (Integer i = 0; i < static_cast<Integer>(Texts.size()); ++i) most = std::max(most, LinesNeeded(i, Texts[i]));
  return most;
}

// With a column from 100 to 200, a spacing 10 wide and a text 40 wide, left alignment starts at
// 105, right at 150 and centred at 128, which is 105 plus 22.5 rounded up.
Integer TQExport4PDF::CellTextX(const String& Text, Integer Index, TQExportColAlign Align) const {
  const TPDFFont* data = FOptions->DataFont();
  const double spacing = FOptions->ColSpacing();
  const TColumnPlace& place = FPlaces[Index];
  const Integer left = place.Left + AvgWidth(data, spacing / 2);
  switch (Align) {
    case ecaLeft: break;
    case ecaCenter:
      return left + static_cast<Integer>(std::ceil(
                        (place.Right - place.Left - TextWidth(data, Text) - AvgWidth(data, 1.5 * spacing)) / 2.0));
    case ecaRight: return place.Right - AvgWidth(data, spacing) - TextWidth(data, Text);
  }
  return left;
}

// Y is the row's first baseline and its lines go down the page: the background reaches from
// below the last line up to the row's top, never over the rows above.
void TQExport4PDF::DrawCellBackground(Integer Index, Integer Lines, Integer Y, TColor Color) {
  // White stands for no background, the value DrawRow starts each cell with.
  if (Color == clWhite) return;
  const double size = FOptions->DataFont()->Size(), spacing = FOptions->RowSpacing();
  // The distance from the first baseline to the last; 0 for a single line.
  const Integer below = (Lines - 1) * (Y - NextTextLine(FOptions->DataFont(), Y));
  // With size 10, spacing 1, grid width 1 and three lines from 500, the rectangle starts at 465
  // and is 49.5 high. It ends at 514.5, half a line width short of the rule at 515, which it would
  // otherwise paint over.
  Document()->FillRect(FPlaces[Index].Left, Y - below - size * spacing / 2, FPlaces[Index].Right - FPlaces[Index].Left,
                       size * (spacing + 1) - FOptions->GridLineWidth() / 2.0 + below, Color);
}

// Leaves Y at the last line's baseline, from which DrawRow finds the row's lowest point. Each line
// is aligned by its own width.
void TQExport4PDF::DrawCellText(const std::vector<String>& Lines, Integer Index, Integer& Y, TColor Color,
                                TQExportColAlign Align) {
  for (std::size_t k = 0; k < Lines.size(); ++k) {
    if (k > 0) Y = NextTextLine(FOptions->DataFont(), Y);
    Document()->StringOut(CellTextX(Lines[k], Index, Align), Y, Color, NormalString(Lines[k]));
  }
}

void TQExport4PDF::FinishDocument() {
  // An export aborted during BeginExport gets here from there; the flag keeps a later call from
  // closing the document twice.
  if (FFinished) return;
  FFinished = true;
  // Comes before the footer, because WriteLines moves CurY, where these lines have to end. With
  // CurY still at the page's top there is no table height to draw them for.
  if (CurY != FTrim.Top()) DrawVerticalLines(TableBeginY, CurY);
  if (Footer()->Count() > 0) WriteLines(Footer(), FOptions->FooterFont(), false);
  Document()->EndPage();
  Document()->EndDoc();
}

void TQExport4PDF::EndExport() {
  FinishDocument();
  TQExport4FormatText::EndExport();
}

}  // namespace QExport4
