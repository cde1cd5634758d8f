#pragma once
// What the XLSX and DOCX file makers share: the parts they write and zip into the export file, and
// the XML every Office Open XML package repeats (relationships, the package's own relationships
// part, the heads of the two property parts).

#include <utility>

#include "export/package/QExport4BaseArchiveClass.h"
#include "export/package/QExport4PartFile.h"

namespace QExport4 {

class TOfficePackage {
public:
  explicit TOfficePackage(const String& ExportFile) { FArchive.SetFileName(ExportFile); }

  const String& ExportFileName() const { return FArchive.FileName(); }
  TPackageParts& Parts() { return FArchive.Parts(); }
  // Zips the parts into the export file and forgets them.
  void Compress() { FArchive.Compress(); }

private:
  TBaseArchiveClass FArchive;
};

void OfficeElement(TQXMLWriter& W, const String& Name, const TXMLNames& Names, const TXMLNames& Values);
// A relationship whose type is one of the officeDocument relationship types.
void OfficeRelationship(TQXMLWriter& W, const String& Id, const String& Type, const String& Target);
// Opens <Relationships> with the package relationships namespace.
void BeginRelationships(TQXMLWriter& W);
// Opens <Properties> of docProps/app.xml and <cp:coreProperties> of docProps/core.xml.
void BeginAppProperties(TQXMLWriter& W);
void BeginCoreProperties(TQXMLWriter& W);
// _rels/.rels: the two property parts and MainPart as the office document.
void WritePackageRelationships(TPackageParts& Parts, const String& MainPart);

// A part with just what Body writes between the prolog and the close.
template <class F>
void WriteOfficePart(TPackageParts& Parts, const String& Entry, F&& Body) {
  TPartFile part(Parts, Entry);
  part.WriteOfficeProlog();
  std::forward<F>(Body)(part.Writer());
  part.Close();
}

}  // namespace QExport4
