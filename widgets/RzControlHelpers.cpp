/*
 * Moves a change link from a control's old image list to its new one; either may be null.
 */
#include "widgets/RzControlHelpers.h"

namespace Rz {

void RelinkImageList(TCustomImageList*& Field, TCustomImageList* Value, TChangeLink* Link, TComponent* Client) {
  if (Field != nullptr) Field->UnRegisterChanges(Link);
  Field = Value;
  if (Value == nullptr) return;
  Value->RegisterChanges(Link);
  Value->FreeNotification(Client);
}

}  // namespace Rz
