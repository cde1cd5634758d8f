// Every package format exports into a folder that does not exist yet.

#include "export/package/QExport4Docx.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "tests/export/MissingFolder.h"
#include "tests/export/core/FormatFixture.h"

using namespace QExport4Test;

// Runs one shared check for the four package exporters, each with its own file name under a common
// test folder, so that exporting into a folder not yet there is covered for all of them.
TEST(ExportFolder, EveryPackageFormatCreatesAMissingFolder) {
  TTestFolder folder;
  ExpectMissingFolderCreated<TQExport4Xlsx>(folder.Path(), "samples.xlsx");
  ExpectMissingFolderCreated<TQExport4ODS>(folder.Path(), "samples.ods");
  ExpectMissingFolderCreated<TQExport4ODT>(folder.Path(), "samples.odt");
  ExpectMissingFolderCreated<TQExport4Docx>(folder.Path(), "samples.docx");
}
