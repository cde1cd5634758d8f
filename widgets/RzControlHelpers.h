#pragma once
// Small steps the toolkit's controls share in their property writers.

#include "platform/graphics/ImageList.h"

namespace Rz {

// Stores Value in Field; true when that changed it.
template <class T>
bool StoreChanged(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

// Points Field at the image list Value (nullptr: none), moving Link over to it and asking it to
// tell Client when it is freed.
void RelinkImageList(TCustomImageList*& Field, TCustomImageList* Value, TChangeLink* Link, TComponent* Client);

}  // namespace Rz
