/*
 * Hands the control classes to the class registry from a static's initialiser, so that one
 * completed run serves the whole program.
 */
#include "widgets/WidgetClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/PlatformClasses.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzBorder.h"
#include "widgets/RzButton.h"
#include "widgets/RzCheckBox.h"
#include "widgets/RzComboBox.h"
#include "widgets/RzDBGrid.h"
#include "widgets/RzEdit.h"
#include "widgets/RzLabel.h"
#include "widgets/RzPanel.h"
#include "widgets/RzToolButton.h"

using namespace Rz;

void RegisterWidgetClasses() {
  static const bool registered = [] {
    // Should anything here throw, the static stays uninitialised and the next call starts again
    // from this line.
    RegisterPlatformClasses();
    RegisterClasses<TRzPanel, TRzLabel, TRzEdit, TRzComboBox, TRzButton, TRzBitBtn, TRzToolButton, TRzCheckBox,
                    TRzDBGrid, TRzBorder, TRzLEDDisplay>();
    return true;
  }();
  (void)registered;
}
