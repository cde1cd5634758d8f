// Every file format of the framework exports into a folder that does not exist yet.

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4LaTeX.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "tests/export/MissingFolder.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

// The template argument picks the exporter and the file name gives it its usual extension. All
// calls share one temporary root, which TTestFolder holds for the length of the test. The formats
// are listed by hand, so a new file format is covered here only once a line for it is added.
TEST(ExportFolder, EveryFormatCreatesAMissingFolder) {
  TTestFolder folder;
  ExpectMissingFolderCreated<TQExport4ASCII>(folder.Path(), "samples.txt");
  ExpectMissingFolderCreated<TQExport4DBF>(folder.Path(), "samples.dbf");
  ExpectMissingFolderCreated<TQExport4XML>(folder.Path(), "samples.xml");
  ExpectMissingFolderCreated<TQExport4SQL>(folder.Path(), "samples.sql");
  ExpectMissingFolderCreated<TQExport4RTF>(folder.Path(), "samples.rtf");
  ExpectMissingFolderCreated<TQExport4HTML>(folder.Path(), "samples.html");
  ExpectMissingFolderCreated<TQExport4LaTeX>(folder.Path(), "samples.tex");
  ExpectMissingFolderCreated<TADO_QExport4Access>(folder.Path(), "samples.mdb");
}
