/*
 * Gives persistent objects their default behaviour: Assign turns the copy round, so the source
 * writes itself into the target through AssignTo, whose base version raises EConvertError.
 */
#include "platform/classes/Persistent.h"

#include "platform/classes/Properties.h"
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

String TPersistent::GetNamePath() {
  String result = ClassName();
  if (TPersistent* owner = GetOwner()) {
    String ownerPath = owner->GetNamePath();
    // An owner with an empty path adds no prefix, which keeps a leading dot out of the result.
    if (!ownerPath.empty()) result = ownerPath + u"." + result;
  }
  return result;
}

void TPersistent::DefineProperties(TFiler*) {}

TPersistent* TPersistent::GetOwner() { return nullptr; }

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPersistent, void>(u"TPersistent").Build();
  return info;
}
