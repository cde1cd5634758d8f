/*
 * Registers the classes and form texts that the export form, its progress window and its colour
 * editor are built from, inside the initialiser of a function-local static, so that the first call
 * does the work, later calls skip it, and nothing called there may call back into this function.
 */
#include "export/dialog/QExport4DialogClasses.h"

#include "QExport4Dialog.dfm.h"
#include "QExport4Progress.dfm.h"
#include "QExport4XLSColorEditor.dfm.h"
#include "export/biff/QExport4XLS.h"
#include "export/dialog/QExport4Dialog.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4Progress.h"
#include "export/dialog/QExport4XLSColorEditor.h"
#include "export/package/QExport4PackageClasses.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Forms.h"

using namespace QExport4;

void RegisterExportDialogClasses() {
  static const bool registered = [] {
    RegisterExportPackageClasses();
    RegisterClasses<TQExport4XLS, TQExport4Dialog, TQExport4DialogF, TfmQExport4Progress>();
    RegisterFormText(u"TQExport4DialogF", kQExport4DialogFormText);
    RegisterFormText(u"TfmQExport4Progress", kQExport4ProgressFormText);
    RegisterClasses<TfmQExport4XLSColorEditor>();
    RegisterFormText(u"TfmQExport4XLSColorEditor", kQExport4XLSColorEditorFormText);
    return true;
  }();
  (void)registered;
}
