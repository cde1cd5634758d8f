/*
 * Writes the XML that Office Open XML packages share, element by element through a TQXMLWriter.
 * The Begin functions open a root element with its namespaces and leave it open, so the caller
 * adds the children and then closes it. WritePackageRelationships shows the whole path:
 * WriteOfficePart makes the part and its prolog, the lambda fills it, and the part is closed after
 * the lambda returns.
 */
#include "export/package/QExport4OfficePackage.h"

namespace QExport4 {

namespace {

const char16_t kRelType[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

}  // namespace

void OfficeElement(TQXMLWriter& W, const String& Name, const TXMLNames& Names, const TXMLNames& Values) {
  W.CreateFullNode(Name, Names, Values);
}

// Type is only the tail of the type address: "officeDocument" is appended to kRelType.
void OfficeRelationship(TQXMLWriter& W, const String& Id, const String& Type, const String& Target) {
  OfficeElement(W, u"Relationship", {u"Id", u"Type", u"Target"}, {Id, String(kRelType) + Type, Target});
}

void BeginRelationships(TQXMLWriter& W) {
  W.BeginNode(u"Relationships", {u"xmlns"}, {u"http://schemas.openxmlformats.org/package/2006/relationships"});
}

void BeginAppProperties(TQXMLWriter& W) {
  W.BeginNode(u"Properties", {u"xmlns", u"xmlns:vt"},
              {u"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
               u"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"});
}

void BeginCoreProperties(TQXMLWriter& W) {
  W.BeginNode(u"cp:coreProperties", {u"xmlns:cp", u"xmlns:dc", u"xmlns:dcterms", u"xmlns:dcmitype", u"xmlns:xsi"},
              {u"http://schemas.openxmlformats.org/package/2006/metadata/core-properties",
               u"http://purl.org/dc/elements/1.1/", u"http://purl.org/dc/terms/", u"http://purl.org/dc/dcmitype/",
               u"http://www.w3.org/2001/XMLSchema-instance"});
}

void WritePackageRelationships(TPackageParts& Parts, const String& MainPart) {
  WriteOfficePart(Parts, u"_rels/.rels", [&](TQXMLWriter& w) {
    BeginRelationships(w);
    OfficeRelationship(w, u"rId3", u"extended-properties", u"docProps/app.xml");
    // This type belongs to the package namespace and not to kRelType, so OfficeRelationship would
    // build a wrong address for it.
    OfficeElement(w, u"Relationship", {u"Id", u"Type", u"Target"},
                  {u"rId2", u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                   u"docProps/core.xml"});
    OfficeRelationship(w, u"rId1", u"officeDocument", MainPart);
    w.EndNode(true);
  });
}

}  // namespace QExport4
