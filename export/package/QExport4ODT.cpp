/*
 * Writes an export run as a table in an OpenDocument text document, with the header lines as
 * paragraphs before it and the footer lines after it. Rows go out one step late: the caption and
 * data methods fill a buffer, and FlushRow writes it when the next row arrives or when AfterExport
 * runs, because only then is it known whether the row is the last and needs a bottom border.
 * FlushRow also records the border variants it used, and EndExport declares them once the table is
 * complete. FRowCounter tells what the buffer holds: 0 is the caption, any other value the number
 * of a data row.
 */
#include "export/package/QExport4ODT.h"

#include "export/core/QExport4Locale.h"
#include "export/package/QExport4ODS.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

// A text table's borders are drawn by both neighbours, so each side takes half the width.
constexpr double kOdtBorderFactor = 0.0352 / 2;

}  // namespace

// The class description is built on the first call and kept.
const TClassInfo& TQExport4ODT::StaticClassInfo() {
  using C = TQExport4ODT;
  static const TClassInfo info = TClassBuilder<C, TQExport4AdvancedText>(u"TQExport4ODT")
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Property(u"TableName", &C::TableName, &C::SetTableName)
      .Property(u"ODTOptions", &C::ODTOptions, &C::SetODTOptions)
      .Build();
  return info;
}

TQExport4ODT::TQExport4ODT(TComponent* AOwner)
    : TQExport4AdvancedText(AOwner),
      FTableName(LoadLocaleString(34656)),
      FODTOptions(std::make_unique<TQExportODTOptions>(this)),
      FODTFile(std::make_unique<TBaseODFFile>()) {}

TQExport4ODT::~TQExport4ODT() { FODTFile->Renew(); }

void TQExport4ODT::Execute() {
  WithStampedFileName([this] {
    // An empty name ends the run here, before BeginExport has opened the package.
    if (FTableName.empty()) throw Exception(u"Table name is not defined");
    DoExport();
    ShowResult();
  });
}

Integer TQExport4ODT::StripCount() const {
  // An empty strip list means no strips, whatever the strip kind says.
  return FODTOptions->StripStyle == sstNone ? 0 : FODTOptions->StripStylesList.Count();
}

void TQExport4ODT::BeginExport() {
  TQExport4AdvancedText::BeginExport();
  TBaseODFFile& file = *FODTFile;
  file.Renew();
  FRowCounter = 0;
  // One slot per column, all empty, so a row with fewer cells still gives a full table row.
  FBufferRow.assign(static_cast<std::size_t>(Columns()->Count()), String());
  // Variants of an earlier run must not be declared again, as the options may have changed since.
  FUsedVariants.clear();
  try {
    file.SetTypeConvert(odfText);
    file.SetFileName(FileName());
    file.MakeAll();
    file.OpenStream(u"table.xml");
    file.CheckStatus();
    // Header lines are ordinary paragraphs, so they have to be written before the table is opened.
    for (Integer i = 0; i < Header()->Count(); ++i)
      file.WriteSpecificNode(18, EscapeODFText(Header()->Strings(i)), {u"text:style-name"}, {u"Header"});
    file.WriteSpecificNode(15, {u"table:name"}, {EscapeODFAttr(FTableName)});
    for (Integer i = 0; i < Columns()->Count(); ++i)
      file.WriteSpecificNode(19, {u"table:style-name"}, {u"DefaultColumnStyle"});
  } catch (...) {
    // No separators need restoring here: this class applies them around each value in
    // WriteDataRow, not for the whole run.
    file.Renew();
    throw;
  }
}

// Writes nothing yet. The texts are escaped as they enter the buffer, so FlushRow must not escape
// them again.
void TQExport4ODT::WriteCaptionRow() {
  for (Integer i = 0; i < Columns()->Count(); ++i)
    FBufferRow[static_cast<std::size_t>(i)] = EscapeODFText(GetColCaption(i));
}

void TQExport4ODT::WriteDataRow() {
  // Sends out the previous row before the buffer is overwritten. For three data rows, the calls
  // write the caption, row 1 and row 2, and AfterExport writes row 3.
  FlushRow(FRowCounter == 0, false);
  // Clears the old texts, so that a shorter row does not repeat cells of the row before it.
  std::fill(FBufferRow.begin(), FBufferRow.end(), String());
  for (Integer i = 0; i < ExportRow()->Count() && i < static_cast<Integer>(FBufferRow.size()); ++i) {
    Formats()->ApplyParams();
    const String text = GetExportedValue(ExportRow()->Get(i));
    Formats()->RestoreSeparators();
    FBufferRow[static_cast<std::size_t>(i)] = EscapeODFText(text);
  }
  // Raised only after the buffer is filled, so that at the next flush it is the one-based number
  // of the row being written.
  ++FRowCounter;
}

// Writes the row still held in the buffer. If there were no data rows the counter is 0, and the
// caption itself becomes the last row; with captions off as well, no row is written.
void TQExport4ODT::AfterExport() { FlushRow(FRowCounter == 0, true); }

// Caption says that the buffer holds the column captions, and Last that no row follows. Cells are
// written as strings, without typed values.
void TQExport4ODT::FlushRow(bool Caption, bool Last) {
  // With captions off, the first flush has nothing to show, and the buffer is simply refilled by
  // the caller.
  if (Caption && !AllowCaptions()) return;
  TBaseODFFile& file = *FODTFile;
  const bool solid = Solid();
  const Integer n = StripCount();
  // Wraps the caption row alone; the matching 1030 below must run under the same condition.
  if (Caption) file.WriteSpecificNode(30);
  file.WriteSpecificNode(16);
  const Integer count = static_cast<Integer>(FBufferRow.size());
  for (Integer i = 0; i < count; ++i) {
    String base = u"CaptionCellRow", paragraph = u"CaptionRow";
    if (!Caption) {
      const Integer k = ODFStripNumber(FODTOptions->StripStyle, n, i, FRowCounter);
      base = k == 0 ? String(u"DataCellStyle") : u"StripCellStyle" + IntToStr(k);
      paragraph = k == 0 ? String(u"DataStyle") : u"StripStyle" + IntToStr(k);
    }
    String prefix;
    // Only solid borders need variants. In a last row of three columns the prefixes are "Layer",
    // "Layer" and "LayerEnder"; in other rows only the last column gets one, "Ender".
    if (solid) prefix = String(Last ? u"Layer" : u"") + (i + 1 == count ? u"Ender" : u"");
    if (!prefix.empty())
      NoteVariant(prefix + base, Caption ? -1 : ODFStripNumber(FODTOptions->StripStyle, n, i, FRowCounter));
    file.WriteSpecificNode(17, {u"table:style-name", u"office:value-type"}, {prefix + base, u"string"});
    file.WriteSpecificNode(18, FBufferRow[static_cast<std::size_t>(i)], {u"text:style-name"}, {paragraph});
    file.WriteSpecificNode(1017);
  }
  file.WriteSpecificNode(1016);
  if (Caption) file.WriteSpecificNode(1030);
}

// Keeps the first entry for each name. Nothing is lost by this, as the name already contains the
// strip number. Strip is -1 for the caption, 0 for the plain data style and otherwise the strip.
void TQExport4ODT::NoteVariant(const String& Name, Integer Strip) {
  for (const auto& used : FUsedVariants)
    if (used.first == Name) return;
  FUsedVariants.emplace_back(Name, Strip);
}

void TQExport4ODT::EndExport() {
  TBaseODFFile& file = *FODTFile;
  try {
    // Rows cut short by an error are not the data: the package is dropped, never written.
    if (RowsFailed()) {
      file.Renew();
    } else {
      file.CheckStatus();
      if (AllowCaptions()) ++FRowCounter;
      // The table is closed first, which makes the footer lines paragraphs below it and not part
      // of a cell.
      file.WriteSpecificNode(1015);
      for (Integer i = 0; i < Footer()->Count(); ++i)
        file.WriteSpecificNode(18, EscapeODFText(Footer()->Strings(i)), {u"text:style-name"}, {u"Footer"});
      file.CloseStream();
      file.EndFormingContent();
      // Has to wait until all rows are flushed, since the set of used variants is complete only
      // then.
      WriteStyleFragments();
      file.FinishPackage();
    }
  } catch (...) {
    file.Renew();
    TQExport4AdvancedText::EndExport();
    throw;
  }
  TQExport4AdvancedText::EndExport();
}

void TQExport4ODT::WriteStyleFragments() {
  TBaseODFFile& file = *FODTFile;
  const TQExportODTOptions& o = *FODTOptions;
  std::vector<const TODSParagraphStyle*> fontStyles{&o.HeaderStyle, &o.FooterStyle, &o.CaptionRowStyle, &o.DataStyle};
  // Goes by the list itself and not by StripCount, so strip fonts are declared even when strips
  // are switched off.
  for (Integer k = 0; k < o.StripStylesList.Count(); ++k) fontStyles.push_back(o.StripStylesList.Items(k));
  for (const char16_t* name : {u"facefont.xml", u"facefontstyles.xml"}) {
    file.OpenStream(name);
    WriteODFFontFaces(file, *FODTOptions, fontStyles);
    file.CloseStream();
  }
  file.OpenStream(u"auto.xml");
  file.WriteSpecificNode(11);
  // The table's columns name this style; a reader must find it declared.
  file.WriteSpecificNode(21, {u"style:name", u"style:family"}, {u"DefaultColumnStyle", u"table-column"});
  file.WriteSpecificNode(23);
  file.WriteSpecificNode(1021);
  // The same block is written again into autoStyles.xml below, so both fragments declare identical
  // styles.
  WriteCellStyleBlock();
  file.WriteSpecificNode(1011);
  file.WriteSpecificNode(12);
  file.WriteSpecificNode(14);
  file.CloseStream();
  file.OpenStream(u"autoStyles.xml");
  file.WriteSpecificNode(27);
  WriteCellStyleBlock();
  file.WriteSpecificNode(1027);
  file.WriteSpecificNode(211);
  file.WriteSpecificNode(1028);
  file.CloseStream();
}

// A table cell here needs two styles: a cell style for borders, background and vertical position,
// and a paragraph style for the font and alignment. The names must match those that FlushRow
// builds.
void TQExport4ODT::WriteCellStyleBlock() {
  const TQExportODTOptions& o = *FODTOptions;
  const Integer n = StripCount();
  auto strip = [&](const String& prefix, Integer k) {
    // Strip numbers start at 1 and list positions at 0.
    WriteCellStyle(prefix + u"StripCellStyle" + IntToStr(k), *o.StripStylesList.Items(k - 1),
                   o.StripStylesList.Items(k - 1)->VerticalAligment);
  };
  WriteCellStyle(u"CaptionCellRow", o.CaptionRowStyle, o.CaptionRowStyle.VerticalAligment);
  WriteCellStyle(u"DataCellStyle", o.DataStyle, o.DataStyle.VerticalAligment);
  for (Integer k = 1; k <= n; ++k) strip(u"", k);
  // The last-row and last-column variants exactly as the rows used them.
  for (const auto& [name, k] : FUsedVariants) {
    // The stored number leads back to the source style: -1 to the caption, 0 to the data style,
    // and k to strip k.
    if (k < 0)
      WriteCellStyle(name, o.CaptionRowStyle, o.CaptionRowStyle.VerticalAligment);
    else if (k == 0)
      WriteCellStyle(name, o.DataStyle, o.DataStyle.VerticalAligment);
    else
      WriteCellStyle(name, *o.StripStylesList.Items(k - 1), o.StripStylesList.Items(k - 1)->VerticalAligment);
  }
  WriteParagraphStyle(u"Header", o.HeaderStyle);
  WriteParagraphStyle(u"Footer", o.FooterStyle);
  WriteParagraphStyle(u"CaptionRow", o.CaptionRowStyle);
  WriteParagraphStyle(u"DataStyle", o.DataStyle);
  for (Integer k = 1; k <= n; ++k) WriteParagraphStyle(u"StripStyle" + IntToStr(k), *o.StripStylesList.Items(k - 1));
}

// Each cell draws its top and left edge, and the bottom and right edges are left to the neighbours
// below and beside it. Only the last row and the last column have no such neighbour and draw these
// edges themselves.
void TQExport4ODT::WriteCellStyle(const String& Name, const TODSParagraphStyle& Source,
                                  TODFTextVerticalAligment Vertical) {
  TBaseODFFile& file = *FODTFile;
  const TODFBorder* border = Solid() ? &FODTOptions->Border : nullptr;
  // At the halved factor a border of width 2 measures 2 * 0.0176 = 0.0352, written as "0.035cm".
  const String line = ODFBorderText(border, kOdtBorderFactor);
  const String none = u"none";
  // The variant is read back from the name, so no base style name may contain "Layer" or "Ender".
  const bool layer = Name.find(u"Layer") != String::npos, ender = Name.find(u"Ender") != String::npos;
  file.WriteSpecificNode(21, {u"style:name", u"style:family"}, {Name, u"table-cell"});
  TXMLNames names{u"fo:padding", u"fo:border-top", u"fo:border-left", u"style:vertical-align", u"fo:border-bottom",
                  u"fo:border-right"};
  TXMLNames values{u"0.035cm", line, line, ODFVerticalAlign(Vertical), layer ? line : none, ender ? line : none};
  if (Source.AllowBackground)
    names.push_back(u"fo:background-color"), values.push_back(ColorToODFColor(Source.BackgroundColor));
  file.WriteSpecificNode(25, names, values);
  file.WriteSpecificNode(1021);
}

void TQExport4ODT::WriteParagraphStyle(const String& Name, const TODTParagraphStyle& Style) {
  TBaseODFFile& file = *FODTFile;
  file.WriteSpecificNode(21, {u"style:family", u"style:parent-style-name", u"style:name"},
                         {u"paragraph", u"Standard", Name});
  TXMLNames names, values;
  AddODFTextProperties(Style, names, values);
  // The highlight belongs to the text properties and colours the text only. The background further
  // down uses the same attribute name in the paragraph properties, so the two must stay in
  // separate nodes.
  if (Style.AllowHighlight)
    names.push_back(u"fo:background-color"), values.push_back(ColorToODFColor(Style.HighlightColor));
  file.WriteSpecificNode(26, names, values);
  // Assigning new lists discards the text attributes, which have already been written.
  names = {u"fo:text-align"};
  values = {ODFTextAlign(Style.Alignment)};
  if (Style.AllowBackground)
    names.push_back(u"fo:background-color"), values.push_back(ColorToODFColor(Style.BackgroundColor));
  file.WriteSpecificNode(29, names, values);
  file.WriteSpecificNode(1021);
}

}  // namespace QExport4
