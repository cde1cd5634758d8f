#pragma once
// Moving values between the editor's controls and the published properties of the objects
// they edit, as the page tables pair them; and switching a control on or off its own way.

#include "charting/editor/iPlotEditor.h"

namespace iEditorValues {
// Loads the property into its control, silently; nothing when the object has no such property
// (the line channel's own properties on another channel class).
void Load(const TiPlotEditorForm::TBinding& Binding, TObject* Object);
// Writes the control's value through the property's setter.
void Write(const TiPlotEditorForm::TBinding& Binding, TObject* Object);
// Each control's own Disable/Enable (which empties the disabled ones); others switch Enabled.
void Switch(TControl* Control, bool Enable);
}  // namespace iEditorValues
