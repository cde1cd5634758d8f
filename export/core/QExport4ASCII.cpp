/*
 * Writes exported rows as plain text, CSV, DIF or SYLK, with FExportType choosing the layout at
 * each stage. BeginExport adjusts the columns and writes the head, the captions and rows follow as
 * cells shaped by GetColCaption and GetColData, and EndExport closes with the trailer. CSV data
 * rows take a shorter path that appends straight from ExportRow to one buffer. DIF states its row
 * count ahead of the data, so its head first makes a counting pass over the source and then
 * returns to the record it started from.
 */
#include "export/core/QExport4ASCII.h"

#include <algorithm>

#include "export/core/QExport4Common.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4IniLists.h"
#include "export/core/QExport4TypeWidths.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The names stand in the order of TQExportASCIIType, so a new type needs its name at the same
// position here.
const bool kEnumNames = [] {
  RegisterEnum<TQExportASCIIType>({u"etTXT", u"etCSV", u"etDIF", u"etSYLK"});
  return true;
}();

constexpr char16_t kCRLF[] = u"\r\n";
constexpr char16_t kDIFRowStart[] = u"-1,0\r\nBOT\r\n";

// The decimal form of a number as the formats wrote it ("1,234.50" or "1.234,50" -> "1234.50");
// "" when the text is no number.
String InvariantNumber(const String& text, const TQExportFormats& formats) {
  String number = ConvertToInvariantSeparators(text, formats.DecimalSeparator(), formats.ThousandSeparator());
  std::erase(number, u',');
  static const TFormatSettings invariant = [] {
    TFormatSettings s;
    s.DecimalSeparator = u'.';
    return s;
  }();
  double value;
  // Parsing is just a test: the text itself is returned, so "1234.50" keeps its trailing zero. A
  // number with blanks around it is refused and becomes a string tuple in DIFCell.
  if (number.empty() || number != Trim(number) || !TryStrToFloat(number, value, invariant)) return String();
  return number;
}

// SYLK text: a ";" doubled, line breaks as the escape sequence ESC " :" that spreadsheets read
// as a line feed; the record then stays one line.
String SYLKText(const String& text) {
  String out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Char c = text[i];
    if (c == u';') {
      out += u";;";
    } else if (c == u'\r' || c == u'\n') {
      // CR LF counts as one break: "a;b", CR LF, "c" gives "a;;b", a single escape sequence and
      // "c".
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u"\x1b :";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

const TClassInfo& TQExport4ASCII::StaticClassInfo() {
  using C = TQExport4ASCII;
  // The defaults given here for this class's own fields repeat the initializers in the header,
  // such as 1 for TXTSpacing; change both together.
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4ASCII")
      .Property(u"ExportType", &C::ExportType, &C::SetExportType).Default(etTXT)
      .Property(u"CSVComma", &C::CSVComma, &C::SetCSVComma)
      .Property(u"CSVQuote", &C::CSVQuote, &C::SetCSVQuote).Default(u'"')
      .Property(u"CSVQuoteStrings", &C::CSVQuoteStrings, &C::SetCSVQuoteStrings).Default(true)
      .Property(u"CSVQuoteCaptions", &C::CSVQuoteCaptions, &C::SetCSVQuoteCaptions).Default(true)
      .Property(u"TXTSpacing", &C::TXTSpacing, &C::SetTXTSpacing).Default(1)
      .Property(u"AutoCalcColWidth", &C::AutoCalcColWidth, &C::SetAutoCalcColWidth).Default(false)
      .Property(u"TrimCaptionsToDataLength", &C::TrimCaptionsToDataLength, &C::SetTrimCaptionsToDataLength)
      .Default(true)
      .Property(u"ColumnsAlign", &C::ColumnsAlign, &C::SetColumnsAlign)
      .Property(u"ColumnsWidth", &C::ColumnsWidth, &C::SetColumnsWidth)
      .Property(u"OnFetchedRecord", &C::OnFetchedRecord)
      .Build();
  return info;
}

// The delimiter starts as the locale's list separator, so the same export can differ between
// machines until CSVComma is set or loaded.
TQExport4ASCII::TQExport4ASCII(TComponent* AOwner) : TQExport4FormatText(AOwner), FCSVComma(GetLocaleListSeparator()) {}

void TQExport4ASCII::SetExportType(TQExportASCIIType Value) {
  // Setting the current type again must not touch AutoCalcColWidth. A new exporter is already
  // etTXT, so setting etTXT on it leaves that property as it was.
  if (Value == FExportType) return;
  FExportType = Value;
  if (Value == etTXT) SetAutoCalcColWidth(true);
}

void TQExport4ASCII::BeginExport() {
  TQExport4FormatText::BeginExport();
  // Without this reset a second export from the same object would end without its trailer.
  FTrailerWritten = false;
  if (FExportType != etTXT) SetAutoCalcColWidth(false);
  // Widths have to be final before the captions are written, since captions and data are padded to
  // the same column width.
  if (FExportType == etTXT) WidenNumberAndDateColumns();
  WriteHead();
  // The driver ends an export aborted this early without EndExport: the file still ends as one
  // without an abort would.
  if (Aborted()) WriteTrailer();
}

// A field's display width fits its usual values, not "-2147483648" or a date-time with seconds.
void TQExport4ASCII::WidenNumberAndDateColumns() {
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    TQExportColumn* column = Columns()->GetColumn(i);
    // Widths grow but never shrink: if the longest text takes 11 characters, a width of 6 becomes
    // 11 and a width of 20 stays.
    column->SetWidth(std::max(column->Width(), LongestTypeText(*column)));
  }
}

void TQExport4ASCII::WriteHead() {
  switch (FExportType) {
    case etTXT:
      Writer()->WriteSignature();
      if (!Title().empty()) {
        Writer()->WriteLn(Title());
        Writer()->CharLine(u'-', 80);
        Writer()->EmptyLine();
      }
      // TXT goes on to write the same header lines as CSV; the title and its rule above them
      // belong to TXT alone.
      [[fallthrough]];
    case etCSV:
      for (Integer i = 0; i < Header()->Count(); ++i) Writer()->WriteLn(Header()->Strings(i));
      break;
    case etDIF: {
      Writer()->WriteLn(u"TABLE");
      Writer()->WriteLn(u"0,1");
      Writer()->WriteLn(u"\"" + Title() + u"\"");
      Writer()->WriteLn(u"VECTORS");
      Writer()->WriteLn(u"0," + IntToStr(Columns()->Count()));
      Writer()->WriteLn(u"\"\"");
      Writer()->WriteLn(u"TUPLES");
      // The caption row is a tuple too.
      const Integer tuples = CountDIFRows() ? FTotalRows + (AllowCaptions() ? 1 : 0) : 0;
      // Ten data rows with captions give 11 tuples. A counting pass stopped by an abort gives 0,
      // whatever it had counted so far.
      Writer()->WriteLn(u"0," + IntToStr(tuples));
      Writer()->WriteLn(u"\"\"");
      Writer()->WriteLn(u"DATA");
      Writer()->WriteLn(u"0,0");
      Writer()->WriteLn(u"\"\"");
      break;
    }
    case etSYLK: Writer()->WriteLn(u"ID;PVASCIIEXPORT"); break;
  }
}

// Walks the source once from its first exported record, because the DIF head needs the total
// before any row is written. The source's position is bookmarked and restored, so the data pass
// starts where it would have without the count.
bool TQExport4ASCII::CountDIFRows() {
  FTotalRows = 0;
  // Leaving before the bookmark is taken means there is nothing to restore or free.
  if (Aborted()) return false;
  TBookmark bookmark = GetBookmark();
  GoToFirst();
  SkipRecords();
  SetRecordCounter(0);
  bool finished = true;
  // An ExportRecCount of 0 sets no limit, so the pass then runs to the end of the source.
  while (!EndOfSource() && (ExportRecCount() == 0 || ExportRecCount() > RecordCounter())) {
    // QueryContinue is asked only once an abort is pending; if it answers true, counting goes on.
    if (Aborted() && !QueryContinue()) {
      finished = false;
      break;
    }
    GoToNext();
    ++FTotalRows;
    if (OnFetchedRecord) OnFetchedRecord(this, RecordCounter());
  }
  // A stopped count leaves the loop by break rather than by return, so it passes through here and
  // the source gets its position back too.
  GotoBookmark(bookmark);
  FreeBookmark(bookmark);
  return finished;
}

void TQExport4ASCII::WriteTrailer() {
  // Both BeginExport, after an early abort, and EndExport may call this; the flag keeps the
  // trailer from being written twice.
  if (FTrailerWritten) return;
  FTrailerWritten = true;
  switch (FExportType) {
    case etTXT:
    case etCSV:
      for (Integer i = 0; i < Footer()->Count(); ++i) Writer()->WriteLn(Footer()->Strings(i));
      break;
    case etDIF:
      Writer()->WriteLn(u"-1,0");
      Writer()->WriteLn(u"EOD");
      break;
    case etSYLK: Writer()->WriteLn(u"E"); break;
  }
}

void TQExport4ASCII::EndExport() {
  WriteTrailer();
  TQExport4FormatText::EndExport();
}

// Ends a row built from finished cells. In CSV "a," and "b," arrive as "a,b," and leave as "a,b"
// plus a line break; the empty check matters because pop_back on an empty string is undefined. DIF
// and SYLK rows pass unchanged, as their cells bring their own line breaks.
String TQExport4ASCII::JoinRow(String Row) const {
  if (FExportType == etCSV && !Row.empty()) Row.pop_back();  // the delimiter after the last cell
  if (FExportType == etCSV || FExportType == etTXT) Row += kCRLF;
  return Row;
}

String TQExport4ASCII::GetCaptionRow() { return JoinRow(TQExport4FormatText::GetCaptionRow()); }

void TQExport4ASCII::WriteCaptionRow() {
  const String row = GetCaptionRow();
  // TXT and CSV rows hold at least a line break after JoinRow, so an empty row here can come only
  // from DIF or SYLK.
  if (!row.empty()) Writer()->Write(row);
}

String TQExport4ASCII::GetDataRow() {
  // CSV rows bypass GetColData, so a change to its CSV cells has to be repeated in AppendCSVRow.
  if (FExportType != etCSV) return JoinRow(TQExport4FormatText::GetDataRow());
  String row;
  AppendCSVRow(row);
  return row;
}

// A CSV row, most of what large exports write, goes into one buffer kept from row to row: its
// cells add no texts of their own.
void TQExport4ASCII::WriteDataRow() {
  if (FExportType != etCSV) {
    Writer()->Write(GetDataRow());
    return;
  }
  FRowText.clear();
  AppendCSVRow(FRowText);
  Writer()->Write(FRowText);
}

// The cells as GetColData makes them, without the delimiter after the last one, and the line break.
void TQExport4ASCII::AppendCSVRow(String& Row) const {
  const std::size_t start = Row.size();
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    const TQExportCol* cell = ExportRow()->Get(i);
    AppendCSVCell(Row, cell->Value(), QuotesValues(*Columns()->GetColumn(cell->ColumnIndex())));
  }
  // Row may already hold text from the caller. Comparing with the starting size makes sure that a
  // row without cells does not lose the last character of that text.
  if (Row.size() > start) Row.pop_back();
  Row += kCRLF;
}

bool TQExport4ASCII::QuotesValues(const TQExportColumn& Column) const {
  return FCSVQuoteStrings && (Column.ColType() == ectString || Column.ColType() == ectUnknown);
}

String TQExport4ASCII::FixedWidthCell(const String& Text, const TQExportColumn* Column, Integer Width) const {
  // Texts are cut at their column's width; a number or a date cut short would read as another.
  if (IsNumberOrDateType(Column->ColType())) Width = std::max(Width, static_cast<Integer>(Text.size()));
  String cell = Text;
  if (static_cast<Integer>(cell.size()) != Width) {
    switch (Column->ColAlign()) {
      case ecaLeft: cell = TQExportWriter::PadR(cell, u' ', Width); break;
      case ecaCenter: cell = TQExportWriter::PadC(cell, u' ', Width); break;
      case ecaRight: cell = TQExportWriter::PadL(cell, u' ', Width); break;
    }
  }
  // The last column gets no spacing. A negative spacing counts as 0, since it would otherwise
  // convert to a huge string length.
  if (Column->Index() < Columns()->Count() - 1) cell += String(FTXTSpacing > 0 ? FTXTSpacing : 0, u' ');
  return cell;
}

// A cell holding the delimiter, the quote or a line break is quoted whatever its type, or it
// would split its row. The delimiter follows the cell.
void TQExport4ASCII::AppendCSVCell(String& Out, const String& Text, bool QuoteAlways) const {
  const auto special = [&] {
    return std::any_of(Text.begin(), Text.end(), [&](Char c) {
      return c == FCSVComma || c == FCSVQuote || c == u'\r' || c == u'\n';
    });
  };
  // The scan for special characters runs only when quoting is not already required. With a comma
  // as delimiter, the number 1,5 is quoted for this reason. A quote character of 0 turns quoting
  // off even for such cells.
  if (FCSVQuote != 0 && (QuoteAlways || special())) AppendQuotedText(Out, Text, FCSVQuote);
  else Out += Text;
  Out += FCSVComma;
}

String TQExport4ASCII::CSVCell(const String& Text, bool QuoteAlways) const {
  String cell;
  // Room for two quotes and the delimiter; a text that needs more just makes the string grow.
  cell.reserve(Text.size() + 3);
  AppendCSVCell(cell, Text, QuoteAlways);
  return cell;
}

// Numbers go as numeric tuples in invariant form; anything else, and a text that is no number,
// as a string tuple.
String TQExport4ASCII::DIFCell(const String& Text, const TQExportColumn* Column, bool IsCaption) const {
  String cell = Column->Index() == 0 ? kDIFRowStart : u"";
  // Captions and string columns are not tried as numbers, so a code such as "007" in a string
  // column stays text.
  const String number = IsCaption || Column->ColType() == ectString ? String() : InvariantNumber(Text, *Formats());
  if (number.empty()) return cell + u"1,0\r\n\"" + Text + u"\"\r\n";
  return cell + u"0," + number + u"\r\nV\r\n";
}

// Column counts from 0 and Row from 1: column 0, row 1 and text "a" give C;X1;Y1;K"a". Numbers are
// quoted like text.
String TQExport4ASCII::SYLKCell(const String& Text, Integer Column, Integer Row) const {
  return u"C;X" + IntToStr(Column + 1) + u";Y" + IntToStr(Row) + u";K\"" + SYLKText(Text) + u"\"\r\n";
}

String TQExport4ASCII::GetColCaption(Integer Index) {
  const String caption = TQExport4FormatText::GetColCaption(Index);
  TQExportColumn* column = Columns()->GetColumn(Index);
  switch (FExportType) {
    case etTXT:
      // Without trimming, the caption's own length is the width, so it is neither cut nor padded
      // to its column.
      return FixedWidthCell(caption, column,
                            FTrimCaptionsToDataLength ? column->Width() : static_cast<Integer>(caption.size()));
    case etCSV: return CSVCell(caption, FCSVQuoteCaptions);
    case etDIF: return DIFCell(caption, column, true);
    case etSYLK: return SYLKCell(caption, Index, 1);
  }
  return caption;
}

String TQExport4ASCII::GetColData(const String& Value, TQExportColumn* Column) {
  const String text = TQExport4FormatText::GetColData(Value, Column);
  switch (FExportType) {
    case etTXT: return FixedWidthCell(text, Column, Column->Width());
    case etCSV:
      return CSVCell(text, QuotesValues(*Column));
    case etDIF: return DIFCell(text, Column, false);
    // Captions take row 1, so the record at counter 0 goes to row 2 with them and to row 1
    // without.
    case etSYLK: return SYLKCell(text, Column->Index(), RecordCounter() + 1 + (AllowCaptions() ? 1 : 0));
  }
  return text;
}

void TQExport4ASCII::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4FormatText::SavePropertiesToIni(IniFile);
  constexpr char16_t kASCII[] = u"ASCII";
  IniFile->WriteInteger(kASCII, u"ExportType", FExportType);
  IniFile->WriteString(kASCII, u"Comma", CharToSettingStr(FCSVComma));
  IniFile->WriteString(kASCII, u"Quote", CharToSettingStr(FCSVQuote));
  IniFile->WriteBool(kASCII, u"QuoteStrings", FCSVQuoteStrings);
  IniFile->WriteBool(kASCII, u"QuoteCaptions", FCSVQuoteCaptions);
  IniFile->WriteInteger(kASCII, u"Spacing", FTXTSpacing);
  IniFile->WriteInteger(kASCII, u"Encoding", CharsetType());
  IniFile->WriteBool(kASCII, u"AutoCalcColWidth", AutoCalcColWidth());
  IniFile->WriteBool(kASCII, u"TrimCaptionsToDataLength", FTrimCaptionsToDataLength);
  WriteIniLines(IniFile, u"ALIGN", u"line", ColumnsAlign());
  WriteIniLines(IniFile, u"WIDTH", u"line", ColumnsWidth());
}

// Each setting is read with its current value as the fallback, so a missing key leaves it alone.
void TQExport4ASCII::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4FormatText::LoadPropertiesFromIni(IniFile);
  constexpr char16_t kASCII[] = u"ASCII";
  SetExportType(ReadEnumeration(IniFile, kASCII, u"ExportType", FExportType, etSYLK));
  FCSVComma = IniFile->ReadSettingChar(kASCII, u"Comma", FCSVComma);
  FCSVQuote = IniFile->ReadSettingChar(kASCII, u"Quote", FCSVQuote);
  FCSVQuoteStrings = IniFile->ReadBool(kASCII, u"QuoteStrings", FCSVQuoteStrings);
  FCSVQuoteCaptions = IniFile->ReadBool(kASCII, u"QuoteCaptions", FCSVQuoteCaptions);
  FTXTSpacing = IniFile->ReadInteger(kASCII, u"Spacing", FTXTSpacing);
  SetCharsetType(ReadEnumeration(IniFile, kASCII, u"Encoding", CharsetType(), ectUTF32));
  // This has to follow SetExportType, which turns the property on when it changes the type to TXT;
  // read earlier, a stored false would be lost.
  SetAutoCalcColWidth(IniFile->ReadBool(kASCII, u"AutoCalcColWidth", AutoCalcColWidth()));
  FTrimCaptionsToDataLength = IniFile->ReadBool(kASCII, u"TrimCaptionsToDataLength", FTrimCaptionsToDataLength);
  // Lines written by this program are "line<n>=<Name=Value>"; a hand-written section of plain
  // "Name=Value" lines is taken as it stands.
  for (auto [section, list] : {std::pair{u"ALIGN", ColumnsAlign()}, std::pair{u"WIDTH", ColumnsWidth()}}) {
    TStringList read;
    IniFile->ReadSectionValues(section, &read);
    list->Clear();
    for (Integer i = 0; i < read.Count(); ++i)
      if (SameText(read.Names(i), u"line" + IntToStr(i)) && !read.ValueFromIndex(i).empty())
        list->Add(read.ValueFromIndex(i));
    // For "line0=Name=10" the loop adds "Name=10". If no entry has the name "line" plus its own
    // position, counted from 0, the whole section is copied, and an empty section leaves the list
    // empty.
    if (list->Count() == 0) list->Assign(&read);
  }
}

}  // namespace QExport4
