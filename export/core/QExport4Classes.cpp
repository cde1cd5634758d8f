/*
 * Registers the platform's classes, the exporters and their option and style classes in one call,
 * so that they are in the class registry before anything looks them up there.
 */
#include "export/core/QExport4Classes.h"

#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4Clipboard.h"
#include "export/core/QExport4CustomSource.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4LaTeX.h"
#include "export/core/QExport4PDF.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/PlatformClasses.h"

using namespace QExport4;

// Repeated calls are harmless: the static's initializer runs once, on the first call. A new
// exporter class has to be added to the list here.
void RegisterExportClasses() {
  static const bool registered = [] {
    RegisterPlatformClasses();
    RegisterClasses<TQExport4ASCII, TQExport4Clipboard, TqeCustomSource4, TQExport4DBF, TQExport4HTML, TQExport4LaTeX,
                    TQExport4PDF, TQExport4RTF, TQExport4SQL, TQExport4XML, TADO_QExport4Access>();
    RegisterClasses<TLaTeXOptions, TrtfStyle, TrtfStyles, TRTFOptions, TXMLOptions>();
    return true;
  }();
  (void)registered;
}
