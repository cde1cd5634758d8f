#pragma once
// TBaseODFFile: assembles an OpenDocument package in the parts of its base class: the fixed
// empty parts, meta.xml and the manifest at once, then the exporter's body and style
// fragments, merged into content.xml and styles.xml, and finally the zip. Every element an
// exporter writes goes through WriteSpecificNode by a numeric id, so that no exporter spells
// element names itself.

#include <memory>
#include <vector>

#include "export/core/QExport4Types.h"
#include "export/core/QXMLWriter.h"
#include "export/package/QExport4BaseArchiveClass.h"
#include "export/package/QExport4ODFDateStyle.h"
#include "export/package/QExport4ODFNumberPicture.h"
#include "export/package/QExport4PartFile.h"

namespace QExport4 {

enum TBaseODFType { odfUndefined, odfText, odfSpreadsheet };

class TBaseODFFile : public TBaseArchiveClass {
public:
  TBaseODFFile() = default;

  TBaseODFType TypeConvert() const { return FTypeConvert; }
  void SetTypeConvert(TBaseODFType Value) { FTypeConvert = Value; }

  // Forgets the parts of the last export and the document type.
  void Renew();
  // The fixed empty parts, meta.xml and the manifest; needs FileName and TypeConvert.
  void MakeAll();
  void OpenStream(const String& Name);
  void OpenWriter() {}
  void CloseWriter() {}
  // Raises when the stream could not be flushed to the disk.
  void CloseStream();
  // "Could not initialize temporary files" when no fragment is open.
  void CheckStatus() const;
  // One element of the catalogue; unknown ids write nothing.
  void WriteSpecificNode(Integer NodeId, const String& Text, const TXMLNames& AttrNames, const TXMLNames& AttrValues);
  void WriteSpecificNode(Integer NodeId) { WriteSpecificNode(NodeId, String(), {}, {}); }
  void WriteSpecificNode(Integer NodeId, const TXMLNames& AttrNames, const TXMLNames& AttrValues) {
    WriteSpecificNode(NodeId, String(), AttrNames, AttrValues);
  }
  // A number style of that name showing numbers as the picture does.
  void WriteNumberStyle(const String& Name, const TODFNumberPicture& Picture);
  // A date style (Time: a time style) of that name showing the parts in order (TryODFDateStyle).
  void WriteDateStyle(const String& Name, const std::vector<TDateTimePart>& Parts, bool Time);
  // first.xml, firstSt.xml and last.xml.
  void EndFormingContent();
  void MergeContent(const String& Target, const std::vector<String>& Sources);
  void DeleteList(const std::vector<String>& Names);
  // The fragments merged into content.xml and styles.xml, deleted, and the folder zipped.
  void FinishPackage();
  // Writes raw text into the open fragment (element content the exporter has escaped).
  void WriteRaw(const AnsiString& S);

private:
  bool CreateCommonStructure();
  void WriteMeta(TQXMLWriter& W);
  void WriteManifest(TQXMLWriter& W, bool Text);

  std::unique_ptr<TPartFile> FExportStream;
  TBaseODFType FTypeConvert = odfUndefined;
};

// Text for element content: & < > " escaped, control characters and what XML forbids dropped,
// leading and repeated blanks as text:s, tabs as text:tab and line breaks as text:line-break.
String EscapeODFText(const String& Text);
// Text for an attribute value: & < > " escaped, control characters and what XML forbids dropped.
String EscapeODFAttr(const String& Text);
// The office:value-type of a column type: "float", "date", "time" or "string".
String ODFValueTypeName(TQExportColType Type);

}  // namespace QExport4
