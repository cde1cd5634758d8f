/*
 * Fills the class registry in a single pass: the platform's classes, then the charting classes,
 * then four form texts, each stored under the name of its form class.
 */
#include "charting/ChartingClasses.h"

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iEditorPickers.h"
#include "charting/editor/iPlotLayoutViewer.h"
#include "charting/editor/iUpDown.h"
#include "charting/opc/iOPCManager.h"
#include "charting/plot/iPlot.h"
#include "iOPCExplorerForm.dfm.h"
#include "iPlotPreview.dfm.h"
#include "iPlotPreviewSettings.dfm.h"
#include "iValueConverterEdit.dfm.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Forms.h"
#include "platform/controls/PlatformClasses.h"

void RegisterChartingClasses() {
  // The static's initializer does the work, so the language runs it once even when several threads
  // call together. If a registration throws, the static stays uninitialized and the next call runs
  // the whole list again.
  static const bool registered = [] {
    RegisterPlatformClasses();
    RegisterClasses<TiPlot, TiOPCManager>();
    RegisterClasses<TiComponentEditorEdit, TiUpDown, TiComponentEditorButton, TiComponentEditorPageControl,
                    TiComponentEditorGroupBox, TiComponentEditorRadioGroup, TiComponentEditorComboBox, TiPaintBox>();
    RegisterClasses<TiPlotLayoutViewer>();
    RegisterFormText(u"TiPlotPreviewForm", kiPlotPreviewFormText);
    RegisterFormText(u"TiPlotPreviewSettingsForm", kiPlotPreviewSettingsFormText);
    RegisterFormText(u"TiValueConverterEditForm", kiValueConverterEditFormText);
    RegisterFormText(u"TiOPCExplorerForm", kiOPCExplorerFormFormText);
    return true;
  }();
  (void)registered;
}
