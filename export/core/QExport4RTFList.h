#pragma once
// TQRTFWriter: the writer of RTF documents. It writes the document head (header, font table,
// colour table) and hands out the control words selecting fonts and colours; a font or colour
// first needed after the tables were written is inserted into its table in the stream, the
// rest of the stream moving behind it.

#include <memory>
#include <vector>

#include "export/core/QExport4Writer.h"
#include "platform/graphics/Colors.h"

class TFont;

namespace QExport4 {

struct TRTFHeader {
  Integer DefaultFont = 0;
  Integer Version = 1;
  Integer DefaultTab = 720;
  String Code = u"ansi";
};

struct TRTFFontTableItem {
  Integer FontNumber = 0;
  String FontFamily;
  String FontName;
  // {\f<number>\f<family> <name>;}, the name written as RTF text.
  String AsText() const;
};

struct TRTFColorTableItem {
  Integer Red = 0, Green = 0, Blue = 0;
  // Red in the lowest byte; a system colour's high byte is not resolved.
  static TRTFColorTableItem FromColor(TColor Color);
  TColor Color() const { return static_cast<TColor>(Red + Green * 256 + Blue * 65536); }
  String AsText() const;
};

enum TrtfColorType { ctText, ctBackground, ctHighlight };

// A text as RTF: "\u<unit>?" for every UTF-16 unit (above 32767 as unit - 65536), but carriage
// return, line feed and backslash as they are.
String RTFEncodedText(const String& S);

class TQRTFWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;

  TRTFHeader& Header() { return FHeader; }
  void WriteBOF() { Write(u"{"); }
  void WriteHeader();
  void AddFont(const TRTFFontTableItem& Item) { FFonts.push_back(Item); }
  void AddColor(const TRTFColorTableItem& Item) { FColors.push_back(Item); }
  void WriteFontTable();
  void WriteColorTable();
  void WritePara() { WriteLn(u"\\par"); }
  void WriteEOF() { Write(u"}"); }
  String AlignToStr(TQExportColAlign Value) override;
  // RTF is 8-bit text whatever the exporter's charset: a wide charset is written as UTF-8, which
  // the escaped document (ASCII throughout) is byte for byte.
  TQExportCharsetType Charset() const override;
  // "\f<n>\fs<twice the points>" of the font, adding it to the font table when new; written on
  // a line of its own when NeedWrite.
  void SetFont(TFont* Font, bool NeedWrite, String& FontStr);
  // "\cf<n>", "\cbpat<n>" or "\highlight<n>" of the colour, adding it when new.
  String GetColorText(TColor Color, TrtfColorType ColorType);
  String GetFontText(TFont* Font);
  // Text (in the output encoding) into the stream at the byte position; returns its byte count.
  Int64 Insert(Int64 APosition, const String& Text);

  const std::vector<TRTFFontTableItem>& Fonts() const { return FFonts; }

private:
  Integer FontIndex(TFont* Font);

  TRTFHeader FHeader;
  std::vector<TRTFFontTableItem> FFonts;
  std::vector<TRTFColorTableItem> FColors;
  // Byte positions of the tables' closing braces once written; -1 before.
  Int64 FFontTableClose = -1;
  Int64 FColorTableClose = -1;
};

}  // namespace QExport4
