#include "export/core/QExport4PDF.h"

#include <algorithm>
#include <cmath>

#include "export/core/QExport4Common.h"

namespace QExport4 {

namespace {

const bool kEnumNames = [] {
  RegisterEnum<TQExportUnits>({u"unInch", u"unMillimeter", u"unDot"});
  RegisterEnum<TQExportPageFormat>({u"pfLetter", u"pfLegal", u"pfA3", u"pfA4", u"pfA5", u"pfB5_JIS",
                                    u"pfUS_Std_Fanfold", u"pfFanfold", u"pfUser"});
  RegisterEnum<TQExportPageOrientation>({u"poPortrait", u"poLandscape"});
  return true;
}();

Integer Trunc(double X) { return static_cast<Integer>(std::trunc(X)); }

}  // namespace

// ---- TQExportPDFPageOptions ------------------------------------------------------------------------

const TClassInfo& TQExportPDFPageOptions::StaticClassInfo() {
  using C = TQExportPDFPageOptions;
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

TQExportPDFPageOptions::TQExportPDFPageOptions()
    : FMediaBox(std::make_unique<TPDFBox>()), FTrimBox(std::make_unique<TPDFBox>()) {}

TQExportPDFPageOptions::~TQExportPDFPageOptions() = default;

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
  if (Value == pfUser) return;
  FWidth = Trunc(72 * PageFormatWidth(Value));
  FHeight = Trunc(72 * PageFormatHeight(Value));
}

void TQExportPDFPageOptions::SetWidth(double Value) {
  FWidth = UnitsToDots(FUnits, Value);
  FFormat = pfUser;
}

void TQExportPDFPageOptions::SetHeight(double Value) {
  FHeight = UnitsToDots(FUnits, Value);
  FFormat = pfUser;
}

void TQExportPDFPageOptions::SetOrientation(TQExportPageOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  std::swap(FWidth, FHeight);
  const Integer left = FMarginLeft, right = FMarginRight, top = FMarginTop, bottom = FMarginBottom;
  if (Value == poLandscape) {
    FMarginLeft = bottom, FMarginRight = top, FMarginTop = left, FMarginBottom = right;
  } else {
    FMarginLeft = top, FMarginRight = bottom, FMarginTop = right, FMarginBottom = left;
  }
}

TPDFBox* TQExportPDFPageOptions::MediaBox() {
  *FMediaBox = TPDFBox(0, 0, FWidth - 1, FHeight - 1);
  return FMediaBox.get();
}

TPDFBox* TQExportPDFPageOptions::TrimBox() {
  *FTrimBox = TPDFBox(FMarginLeft, FMarginBottom, FWidth - FMarginRight - 1, FHeight - FMarginTop - 1);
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

TPDFDocument* TQExport4PDF::Document() const { return static_cast<TQPDFWriter*>(GetWriter())->PDFDocument(); }

TQExportCharSet TQExport4PDF::GetSpecialCharacters() {
  TQExportCharSet set;
  set.set(u'\\');
  return set;
}

String TQExport4PDF::NormalString(const String& S) {
  String out;
  out.reserve(S.size());
  for (Char c : S) {
    if (c == u'\\' || c == u'(' || c == u')') out += u'\\';
    out += c;
  }
  return out;
}

Integer TQExport4PDF::AvgWidth(const TPDFFont* Font, double X) {
  return Font->UseUserFont() ? Font->AverageCharWidth(X)
                             : AverageCharWidthStandardFont(Font->FontSize(), Font->BaseFont(), X);
}

Integer TQExport4PDF::TextWidth(const TPDFFont* Font, const String& Text) {
  return Font->UseUserFont() ? TextWidthUserFont(Text, *Font)
                             : TextWidthStandardFont(Text, Font->FontSize(), Font->BaseFont());
}

Integer TQExport4PDF::NextTextLine(const TPDFFont* Font, Integer Y) const {
  return Y - Trunc(Font->Size() * (FOptions->RowSpacing() / 2 + 1));
}

void TQExport4PDF::BeginExport() {
  TQExport4FormatText::BeginExport();
  FFinished = false;
  for (TPDFFont* font : {FOptions->HeaderFont(), FOptions->CaptionFont(), FOptions->DataFont(), FOptions->FooterFont()})
    font->CalcFontWidth();
  FTrim.Assign(FOptions->PageOptions()->TrimBox());
  CurY = TableBeginY = FTrim.Top();
  const TPDFFont* data = FOptions->DataFont();
  ColXs.assign(1, FTrim.Left());
  for (Integer i = 0; i < Columns()->Count(); ++i)
    ColXs.push_back(ColXs[i] + AvgWidth(data, Columns()->GetColumn(i)->Width() + FOptions->ColSpacing()));
  TPDFDocument* doc = Document();
  doc->SetMediaBox(FOptions->PageOptions()->MediaBox());
  doc->SetTrimBox(&FTrim);
  doc->BeginDoc();
  doc->NewPage();
  doc->SetLineWidth(FOptions->GridLineWidth());
  doc->SetLineSpacing(FOptions->RowSpacing());
  doc->ChangeLineColor(FOptions->GridLineColor());
  if (Header()->Count() > 0) {
    WriteLines(Header(), FOptions->HeaderFont());
    CurY -= Trunc(FOptions->HeaderFont()->Size() * FOptions->RowSpacing() / 2);
  }
  TableBeginY = CurY;
  for (TPDFFont* font : {FOptions->DataFont(), FOptions->CaptionFont(), FOptions->HeaderFont(), FOptions->FooterFont()})
    doc->AddFont(font);
  // The driver ends an export aborted this early without EndExport: the document is closed here.
  if (Aborted()) FinishDocument();
}

void TQExport4PDF::WriteLines(TStrings* Lines, TPDFFont* Font) {
  TPDFDocument* doc = Document();
  doc->SetTextFont(Font);
  for (Integer i = 0; i < Lines->Count(); ++i) {
    CurY = NextTextLine(Font, CurY);
    if (CurY < FTrim.Bottom()) {
      doc->NewPage();
      doc->ChangeFillColor(Font->Color());
      doc->ChangeLineColor(FOptions->GridLineColor());
      CurY = NextTextLine(Font, FTrim.Top());
    }
    doc->StringOut(FTrim.Left(), CurY, Font->Color(), NormalString(Lines->Strings(i)));
  }
}

void TQExport4PDF::HorizontalLine(Integer Y) {
  Document()->Line(ColXs.front(), Y, ColXs.back(), Y, FOptions->GridLineColor());
}

void TQExport4PDF::WriteCaptionRow() {
  const TPDFFont* font = FOptions->CaptionFont();
  Document()->SetTextFont(FOptions->CaptionFont());
  const double spacing = FOptions->ColSpacing();
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    const Integer needed = ColXs[i] + AvgWidth(font, GetColCaption(i).size() + 2 * spacing);
    if (ColXs[i + 1] < needed) {
      const Integer shift = needed - ColXs[i + 1];
      for (std::size_t k = i + 1; k < ColXs.size(); ++k) ColXs[k] += shift;
    }
  }
  HorizontalLine(CurY);
  CurY -= Trunc(font->Size() * (FOptions->RowSpacing() / 2 + 1));
  for (Integer i = 0; i < Columns()->Count(); ++i)
    Document()->StringOut(ColXs[i] + AvgWidth(font, spacing / 2), CurY, font->Color(), GetColCaption(i));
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

void TQExport4PDF::WriteDataRow() {
  TPDFFont* data = FOptions->DataFont();
  Document()->SetTextFont(data);
  const std::vector<String> texts = RowTexts();
  const Integer lines = FAutoBreakString ? MaxLinesInRow(texts) : 1;
  if (RowDoesNotFit(CurY, lines)) StartNextPage();
  CurY = NextTextLine(data, CurY);
  Integer lowest = CurY;
  TFont cellFont;
  for (Integer i = 0; i < static_cast<Integer>(texts.size()); ++i) {
    TQExportColAlign align = Columns()->GetColumn(ExportRow()->Get(i)->ColumnIndex())->ColAlign();
    TColor background = clWhite;
    cellFont.SetColor(data->Color());
    DoGetCellParams(RecordCounter(), i, texts[i], align, &cellFont, background);
    const Integer n = FAutoBreakString ? LinesNeeded(i, texts[i]) : 1;
    DrawCellBackground(i, lines, CurY, background);
    Integer y = CurY;
    DrawCellText(texts[i], n, i, y, cellFont.Color(), align);
    lowest = std::min(lowest, y);
  }
  CurY = std::min(CurY, lowest);
  CurY -= Trunc(data->Size() * FOptions->RowSpacing() / 2);
  HorizontalLine(CurY);
}

// MaxLines is 1 without breaking, so the second test then says the same as the first.
bool TQExport4PDF::RowDoesNotFit(Integer Y, Integer MaxLines) const {
  const Integer h = Trunc(FOptions->DataFont()->Size() * (FOptions->RowSpacing() + 1));
  return Y - h < FTrim.Bottom() || Y - h * MaxLines < FTrim.Bottom();
}

void TQExport4PDF::StartNextPage() {
  DrawVerticalLines(TableBeginY, CurY);
  CurY = TableBeginY = FTrim.Top();
  TPDFDocument* doc = Document();
  doc->NewPage();
  doc->ChangeFillColor(FOptions->DataFont()->Color());
  doc->ChangeLineColor(FOptions->GridLineColor());
  HorizontalLine(CurY);
}

void TQExport4PDF::DrawVerticalLines(Integer Top, Integer Bottom) {
  const double half = FOptions->GridLineWidth() / 2.0;
  for (Integer x : ColXs) Document()->Line(x, Top + half, x, Bottom - half, FOptions->GridLineColor());
}

// A column too narrow to hold any text takes it on one line.
Integer TQExport4PDF::LinesNeeded(Integer Index, const String& Text) const {
  const TPDFFont* data = FOptions->DataFont();
  const Integer room = ColXs[Index + 1] - ColXs[Index] - AvgWidth(data, FOptions->ColSpacing());
  if (room <= 0) return 1;
  return static_cast<Integer>(std::ceil(static_cast<double>(TextWidth(data, Text)) / room));
}

Integer TQExport4PDF::MaxLinesInRow(const std::vector<String>& Texts) const {
  Integer most = 1;
  for (Integer i = 0; i < static_cast<Integer>(Texts.size()); ++i) most = std::max(most, LinesNeeded(i, Texts[i]));
  return most;
}

Integer TQExport4PDF::CellTextX(const String& Text, Integer Index, TQExportColAlign Align) const {
  const TPDFFont* data = FOptions->DataFont();
  const double spacing = FOptions->ColSpacing();
  const Integer left = ColXs[Index] + AvgWidth(data, spacing / 2);
  switch (Align) {
    case ecaLeft: break;
    case ecaCenter:
      return left + static_cast<Integer>(std::ceil(
                        (ColXs[Index + 1] - ColXs[Index] - TextWidth(data, Text) - AvgWidth(data, 1.5 * spacing)) / 2.0));
    case ecaRight: return ColXs[Index + 1] - AvgWidth(data, spacing) - TextWidth(data, Text);
  }
  return left;
}

void TQExport4PDF::DrawCellBackground(Integer Index, Integer Lines, Integer Y, TColor Color) {
  if (Color == clWhite) return;
  const double size = FOptions->DataFont()->Size(), spacing = FOptions->RowSpacing();
  Document()->FillRect(ColXs[Index], Y - size * spacing / 2, ColXs[Index + 1] - ColXs[Index],
                       (size * (spacing + 1) - FOptions->GridLineWidth() / 2.0) * Lines, Color);
}

void TQExport4PDF::DrawCellText(const String& Text, Integer N, Integer Index, Integer& Y, TColor Color,
                                TQExportColAlign Align) {
  TPDFDocument* doc = Document();
  const Integer pieces = std::min<Integer>(N, std::max<Integer>(1, static_cast<Integer>(Text.size())));
  if (pieces < 2) {
    doc->StringOut(CellTextX(Text, Index, Align), Y, Color, NormalString(Text));
    return;
  }
  const std::size_t length = Text.size() / pieces;
  for (Integer k = 0; k < pieces; ++k) {
    const String piece = k + 1 < pieces ? Text.substr(k * length, length) : Text.substr(k * length);
    if (k > 0) Y = NextTextLine(FOptions->DataFont(), Y);
    doc->StringOut(CellTextX(piece, Index, Align), Y, Color, NormalString(piece));
  }
}

void TQExport4PDF::FinishDocument() {
  if (FFinished) return;
  FFinished = true;
  if (CurY != FTrim.Top()) DrawVerticalLines(TableBeginY, CurY);
  if (Footer()->Count() > 0) WriteLines(Footer(), FOptions->FooterFont());
  Document()->EndPage();
  Document()->EndDoc();
}

void TQExport4PDF::EndExport() {
  FinishDocument();
  TQExport4FormatText::EndExport();
}

}  // namespace QExport4
