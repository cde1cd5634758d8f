/*
 * Describes TCommonDialog to the class system as a TComponent, adding no properties.
 */
#include "platform/controls/CommonDialog.h"

#include "platform/classes/ClassRegistry.h"

const TClassInfo& TCommonDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCommonDialog, TComponent>(u"TCommonDialog").Build();
  return info;
}
