/*
 * Enters the package exporters and their border, style, list and options classes in the class
 * registry, after the classes of RegisterExportClasses.
 */
#include "export/package/QExport4PackageClasses.h"

#include "export/core/QExport4Classes.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4DocxStyles.h"
#include "export/package/QExport4ODFStyles.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4ODT.h"
#include "export/package/QExport4Xlsx.h"
#include "export/package/QExport4XlsxStyles.h"
#include "platform/classes/ClassRegistry.h"

using namespace QExport4;

void RegisterExportPackageClasses() {
  // The initialiser of a local static runs once, even when several threads make the first call
  // together. If it throws, the static stays unset and the next call tries again.
  static const bool registered = [] {
    RegisterExportClasses();
    RegisterClasses<TQExport4Xlsx, TQExport4Docx, TQExport4ODS, TQExport4ODT>();
    RegisterClasses<TXlsxBorder, TXlsxCellStyle, TXlsxStyleItem, TXlsxStyleList, TQExport4XlsxOptions>();
    RegisterClasses<TDocxBorder, TDocxCellStyle, TDocxStripStyle, TDocxStripStyleList, TQExport4DocxOptions>();
    RegisterClasses<TODFBorder, TODSParagraphStyle, TODTParagraphStyle, TODSCellParagraphStyle,
                    TODSStripCellParagraphStyle, TODTCellParagraphStyle, TODSStylesList, TODTStylesList,
                    TQExportODSOptions, TQExportODTOptions>();
    return true;
  }();
  (void)registered;
}
