#pragma once
// TQExport4XML: the exported rows as one XML document, either a data packet (a field list and
// one ROW element per record, the cells as attributes) or an Access XML import document (one
// element per record, the cells as child elements) with an optional XML Schema file beside it.

#include <vector>

#include "export/core/QExport4Text.h"
#include "export/core/QExport4Writer.h"

namespace QExport4 {

// The tag writer of the XML exporter, named as in its own unit: it shares its class name with
// the streaming writer of QXMLWriter.h.
namespace QExport4XML {

class TQXMLWriter : public TQExportWriter {
public:
  using TQExportWriter::TQExportWriter;

  void StartTag(const String& TagName, const String& Options);
  void EndTag(const String& TagName);
  // The blank before "/>" is written even without options.
  void StartEndTag(const String& TagName, const String& Options);
  void StartTagLn(const String& TagName, const String& Options);
  void EndTagLn(const String& TagName);
  void StartEndTagLn(const String& TagName, const String& Options);
  // The encodings every XML reader takes: UTF-16 for a wide charset, else UTF-8.
  TQExportCharsetType Charset() const override;
};

}  // namespace QExport4XML

enum TQExportXMLType { xtDatapacket2, xtAccess };

class TXMLOptions : public TPersistent {
  PUBLISHED_CLASS(TXMLOptions)
  TXMLOptions() = default;
  void Assign(TPersistent* Source) override;

  bool StandAlone() const { return FStandAlone; }
  void SetStandAlone(bool Value) { FStandAlone = Value; }
  // Only the declaration's text: the bytes follow the exporter's charset.
  const String& Encoding() const { return FEncoding; }
  void SetEncoding(const String& Value) { FEncoding = Value; }
  const String& Version() const { return FVersion; }
  void SetVersion(const String& Value) { FVersion = Value; }
  TQExportXMLType DocumentType() const { return FDocumentType; }
  void SetDocumentType(TQExportXMLType Value) { FDocumentType = Value; }
  bool ExportXSDSchema() const { return FExportXSDSchema; }
  void SetExportXSDSchema(bool Value) { FExportXSDSchema = Value; }
  bool XMLMSAccessConvertImages() const { return FXMLMSAccessConvertImages; }
  void SetXMLMSAccessConvertImages(bool Value) { FXMLMSAccessConvertImages = Value; }

private:
  bool FStandAlone = true;
  String FEncoding;
  String FVersion = u"1.0";
  TQExportXMLType FDocumentType = xtDatapacket2;
  bool FExportXSDSchema = false;
  bool FXMLMSAccessConvertImages = false;
};

class TQExport4XML : public TQExport4Text {
  PUBLISHED_CLASS(TQExport4XML)
  explicit TQExport4XML(TComponent* AOwner);

  TXMLOptions* Options() const { return FOptions.get(); }
  void SetOptions(TXMLOptions* Value) { FOptions->Assign(Value); }
  // Per column, the XML name it is written under (see BuildCorrectNames).
  TStrings* CorrectNames() const { return FCorrectNames.get(); }

  TQExportWriterClass GetWriterClass() override { return &WriterClass<QExport4XML::TQXMLWriter>; }
  void BeginExport() override;
  void BeforeExport() override;
  void AfterExport() override;
  void WriteCaptionRow() override;
  String GetDataRow() override;
  void WriteDataRow() override;
  String GetColCaption(Integer Index) override;
  TQExportCharSet GetSpecialCharacters() override;
  String NormalString(const String& S) override;
  String GetExportedValue(TQExportCol* Col) override;

  // Access documents: a BMP picture (or, with XMLMSAccessConvertImages, any picture turned into
  // one) wrapped as an OLE Paintbrush object; anything else unchanged. One character per byte.
  AnsiString AddAccessOleWrap(const AnsiString& ColData);
  // In Access documents the cell's date-time as yyyy-mm-ddThh:nn:ss when it has one; else, and
  // always in a data packet, its text.
  String AccessDateString(const TQExportCol* Col);
  // The bytes of a BMP file: the data itself when it is one, with XMLMSAccessConvertImages any
  // other picture saved as one; NoImage when it is no picture.
  AnsiString StrToBitmapStr(const AnsiString& AString, bool& NoImage);

private:
  QExport4XML::TQXMLWriter* Writer() const { return static_cast<QExport4XML::TQXMLWriter*>(GetWriter()); }
  bool IsAccess() const { return FOptions->DocumentType() == xtAccess; }
  void BuildCorrectNames();
  String CorrectXMLName(const String& Name, Integer Index);
  bool IsCorrectNameUsed(const String& Name, Integer Index) const;
  // The element name of column Index in Access documents and their schema.
  String AccessElementName(Integer Index) const;
  void WriteXSDSchema();
  String GetBaseFileName() const;
  String RecordElementName() const;

  std::unique_ptr<TXMLOptions> FOptions;
  std::unique_ptr<TStringList> FCorrectNames;
  std::vector<bool> FModifiedCaption;
};

}  // namespace QExport4
