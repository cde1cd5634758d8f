#pragma once
// TQExport4ASCII: the rows of any export source as fixed-width text (TXT), delimiter-separated
// values (CSV), Data Interchange Format (DIF) or the symbolic link format (SYLK), each in the
// exporter's charset; TXT starts with that charset's byte-order mark.

#include "export/core/QExport4Text.h"
#include "export/core/QExport4Writer.h"

namespace QExport4 {

enum TQExportASCIIType { etTXT, etCSV, etDIF, etSYLK };

// Every type is written in the character set the user chose (the exporter's CharsetType).
class TQASCIIWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;
};

class TQExport4ASCII : public TQExport4FormatText {
  PUBLISHED_CLASS(TQExport4ASCII)
  explicit TQExport4ASCII(TComponent* AOwner);

  TQExportASCIIType ExportType() const { return FExportType; }
  // Changing to TXT also turns AutoCalcColWidth on.
  void SetExportType(TQExportASCIIType Value);
  Char CSVComma() const { return FCSVComma; }
  void SetCSVComma(Char Value) { FCSVComma = Value; }
  // #0: no quoting at all.
  Char CSVQuote() const { return FCSVQuote; }
  void SetCSVQuote(Char Value) { FCSVQuote = Value; }
  bool CSVQuoteCaptions() const { return FCSVQuoteCaptions; }
  void SetCSVQuoteCaptions(bool Value) { FCSVQuoteCaptions = Value; }
  // Quote the values of string (and unknown) columns.
  bool CSVQuoteStrings() const { return FCSVQuoteStrings; }
  void SetCSVQuoteStrings(bool Value) { FCSVQuoteStrings = Value; }
  // Blanks between fixed-width columns.
  Integer TXTSpacing() const { return FTXTSpacing; }
  void SetTXTSpacing(Integer Value) { FTXTSpacing = Value; }
  // Fixed-width captions are cut or filled to the column width.
  bool TrimCaptionsToDataLength() const { return FTrimCaptionsToDataLength; }
  void SetTrimCaptionsToDataLength(bool Value) { FTrimCaptionsToDataLength = Value; }
  // The data rows the DIF counting pass found.
  Integer TotalRows() const { return FTotalRows; }

  TQExportWriterClass GetWriterClass() override { return &WriterClass<TQASCIIWriter>; }
  void BeginExport() override;
  void EndExport() override;
  String GetCaptionRow() override;
  void WriteCaptionRow() override;
  String GetDataRow() override;
  void WriteDataRow() override;
  String GetColCaption(Integer Index) override;
  String GetColData(const String& Value, TQExportColumn* Column) override;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

private:
  TQASCIIWriter* Writer() const { return static_cast<TQASCIIWriter*>(GetWriter()); }
  // What comes before the captions: byte-order mark, title and header, or the DIF and SYLK heads.
  void WriteHead();
  // TXT: number and date columns at least as wide as the longest text of their type.
  void WidenNumberAndDateColumns();
  // Counts the rows of the export for the DIF head; false when an abort stopped it.
  bool CountDIFRows();
  void WriteTrailer();
  String FixedWidthCell(const String& Text, const TQExportColumn* Column, Integer Width) const;
  String CSVCell(const String& Text, bool QuoteAlways) const;
  void AppendCSVCell(String& Out, const String& Text, bool QuoteAlways) const;
  void AppendCSVRow(String& Row) const;
  // CSVQuoteStrings applies to the column's values.
  bool QuotesValues(const TQExportColumn& Column) const;
  String DIFCell(const String& Text, const TQExportColumn* Column, bool IsCaption) const;
  String SYLKCell(const String& Text, Integer Column, Integer Row) const;
  String JoinRow(String Row) const;

  TQExportASCIIType FExportType = etTXT;
  Char FCSVComma;
  Char FCSVQuote = u'"';
  bool FCSVQuoteCaptions = true;
  bool FCSVQuoteStrings = true;
  Integer FTXTSpacing = 1;
  Integer FTotalRows = 0;
  bool FTrimCaptionsToDataLength = true;
  bool FTrailerWritten = false;
  String FRowText;  // the CSV row being written
};

}  // namespace QExport4
