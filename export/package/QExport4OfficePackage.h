#pragma once
// What the XLSX and DOCX file makers share: the private temporary folder their parts are written
// into and zipped from, and the XML every Office Open XML package repeats (relationships, the
// package's own relationships part, the heads of the two property parts).

#include <utility>
#include <vector>

#include "export/package/QExport4PartFile.h"

namespace QExport4 {

class TOfficePackageFolder {
public:
  // Folders are relative to the temporary folder ("" is the folder itself, "/xl" one below it).
  TOfficePackageFolder(const String& ExportFile, std::vector<const char*> Folders);
  // Removes the temporary folder when the export did not get as far as zipping it.
  ~TOfficePackageFolder();
  TOfficePackageFolder(const TOfficePackageFolder&) = delete;
  TOfficePackageFolder& operator=(const TOfficePackageFolder&) = delete;

  const String& ExportFileName() const { return FExportFileName; }
  const String& TempDir() const { return FTempDir; }
  String Part(const String& Name) const { return FTempDir + u"/" + Name; }

  // Makes every folder; false when one is still missing afterwards.
  bool Create();
  bool Exists() const;
  // Zips the folder into the export file and removes it.
  void Compress();

private:
  String FExportFileName;
  String FTempDir;
  std::vector<const char*> FFolders;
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
void WritePackageRelationships(const TOfficePackageFolder& Folder, const String& MainPart);

// A part with just what Body writes between the prolog and the close.
template <class F>
void WriteOfficePart(const String& FileName, F&& Body) {
  TPartFile part(FileName);
  part.WriteOfficeProlog();
  std::forward<F>(Body)(part.Writer());
  part.Close();
}

}  // namespace QExport4
