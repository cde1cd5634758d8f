// A form may hold exporters of every library: the registration call of the package writers brings
// the stream exporters with it, and the form reads them whatever way the libraries were linked.
#include <gtest/gtest.h>

#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4PDF.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4PackageClasses.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"

using namespace QExport4;

// Reads a form from text into a plain component, then looks up its four children by name and
// checks the class of each and the properties the text sets.
TEST(ExportClasses, AFormHoldsTheExportersOfBothLibraries) {
  // Must come before the read, which meets the exporters only as class names in the text.
  RegisterExportPackageClasses();
  TComponent module(nullptr);
  // The values differ in kind: an enumeration name, a quoted string and a dotted path into a
  // nested options object.
  ReadComponentText(&module, u"object Module: TComponent\n"
                             u"  object Csv: TQExport4ASCII\n"
                             u"    ExportType = etCSV\n"
                             u"  end\n"
                             u"  object Pdf: TQExport4PDF\n"
                             u"  end\n"
                             u"  object Xlsx: TQExport4Xlsx\n"
                             u"    SheetName = 'Results'\n"
                             u"  end\n"
                             u"  object Docx: TQExport4Docx\n"
                             u"    DocxOptions.PageOrientation = poLandscape\n"
                             u"  end\n"
                             u"end\n");
  auto* csv = dynamic_cast<TQExport4ASCII*>(module.FindComponent(u"Csv"));
  auto* xlsx = dynamic_cast<TQExport4Xlsx*>(module.FindComponent(u"Xlsx"));
  auto* docx = dynamic_cast<TQExport4Docx*>(module.FindComponent(u"Docx"));
  // A cast gives null for a missing child and for one of another class, so this catches both and
  // ends the test before the pointers are used below.
  ASSERT_TRUE(csv && xlsx && docx && dynamic_cast<TQExport4PDF*>(module.FindComponent(u"Pdf")));
  EXPECT_EQ(csv->ExportType(), etCSV);
  EXPECT_EQ(xlsx->SheetName(), u"Results");
  EXPECT_EQ(docx->DocxOptions()->PageOrientation, poLandscape);
}
