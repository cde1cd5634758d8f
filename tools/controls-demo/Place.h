#pragma once
// Placing a named control on a parent: what both demo forms build themselves with.

#include "platform/controls/Forms.h"

// The control is owned by the parent's form, so the form finds it by name.
template <class T>
T* Place(TWinControl* parent, const char16_t* name, Integer left, Integer top, Integer width, Integer height) {
  T* control = new T(GetParentForm(parent));
  control->SetName(name);
  control->SetParent(parent);
  control->SetBounds(left, top, width, height);
  return control;
}
