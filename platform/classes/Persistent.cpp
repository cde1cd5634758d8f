#include "platform/classes/Persistent.h"

#include "platform/system/Exceptions.h"

void TPersistent::Assign(TPersistent* source) {
  if (source != nullptr)
    source->AssignTo(this);
  else
    throw EConvertError(u"Cannot assign a %s to a %s", {u"nil", ClassName()});
}

void TPersistent::AssignTo(TPersistent* dest) {
  throw EConvertError(u"Cannot assign a %s to a %s", {ClassName(), dest->ClassName()});
}

String TPersistent::GetNamePath() { return ClassName(); }

void TPersistent::DefineProperties(TFiler*) {}

TPersistent* TPersistent::GetOwner() { return nullptr; }
