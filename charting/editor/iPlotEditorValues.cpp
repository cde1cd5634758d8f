// Moving values between the editor's controls and the objects' published properties.

#include "charting/editor/iPlotEditorValues.h"

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iUpDown.h"
#include "charting/plot/iPlotObject.h"
#include "platform/classes/Properties.h"

namespace iEditorValues {

// FindPropPath also yields the instance that holds the property, which need not be Object itself,
// so every read goes through path.Instance. The row's Kind selects both the property accessor and
// the control class of an unchecked static_cast: a row's Kind must match the class of the control
// bound to it.
void Load(const TiPlotEditorForm::TBinding& Binding, TObject* Object) {
  const TPropPath path = FindPropPath(Object, Binding.Row->Property);
  if (path.Prop == nullptr) return;
  TObject* o = path.Instance;
  const TPropInfo* p = path.Prop;
  TControl* c = Binding.Control;
  switch (Binding.Row->Kind) {
    case erTextEdit: static_cast<TiComponentEditorEdit*>(c)->SetAsString(GetStrProp(o, p)); break;
    case erIntegerEdit:
      static_cast<TiComponentEditorEdit*>(c)->SetAsInteger(static_cast<Integer>(GetOrdProp(o, p)));
      break;
    case erFloatEdit:
      static_cast<TiComponentEditorEdit*>(c)->SetAsFloat(static_cast<double>(GetFloatProp(o, p)));
      break;
    case erCheckBox: static_cast<TiComponentEditorCheckBox*>(c)->SetAsBoolean(GetOrdProp(o, p) != 0); break;
    case erComboBox:
      static_cast<TiComponentEditorComboBox*>(c)->SetAsInteger(static_cast<Integer>(GetOrdProp(o, p)));
      break;
    case erTextComboBox: static_cast<TiComponentEditorComboBox*>(c)->SetAsString(GetStrProp(o, p)); break;
    // The property holds a name but the control is set by position, so the item list must be
    // filled before this runs. A name missing from the list gives index -1.
    case erNameComboBox: {
      auto* combo = static_cast<TiComponentEditorComboBox*>(c);
      combo->SetAsInteger(combo->Items()->IndexOf(GetStrProp(o, p)));
      break;
    }
    case erRadioGroup:
      static_cast<TiComponentEditorRadioGroup*>(c)->SetAsInteger(static_cast<Integer>(GetOrdProp(o, p)));
      break;
    case erColorPicker:
      static_cast<TiComponentEditorColorPicker*>(c)->SetColor(static_cast<TColor>(GetOrdProp(o, p)));
      break;
    case erFontPicker:
      // The cast yields null when the property holds no object or one that is not a TFont; the
      // picker then keeps the font it already shows.
      if (auto* font = dynamic_cast<TFont*>(GetObjectProp(o, p)))
        static_cast<TiComponentEditorFontPicker*>(c)->SetFont(font);
      break;
    default: break;
  }
}

namespace {

// Mirrors Load kind by kind, so a new control kind needs a case in both. It takes the resolved
// instance and property, which lets Write do the lookup once and wrap the store in its notice
// handling.
void WriteValue(const TiPlotEditorForm::TBinding& Binding, TObject* o, const TPropInfo* p) {
  TControl* c = Binding.Control;
  switch (Binding.Row->Kind) {
    case erTextEdit: SetStrProp(o, p, static_cast<TiComponentEditorEdit*>(c)->AsString()); break;
    case erIntegerEdit: SetOrdProp(o, p, static_cast<TiComponentEditorEdit*>(c)->AsInteger()); break;
    case erFloatEdit: SetFloatProp(o, p, static_cast<TiComponentEditorEdit*>(c)->AsFloat()); break;
    case erCheckBox: SetOrdProp(o, p, static_cast<TiComponentEditorCheckBox*>(c)->AsBoolean() ? 1 : 0); break;
    case erComboBox: {
      const Integer index = static_cast<TiComponentEditorComboBox*>(c)->AsInteger();
      // A negative index means no item is chosen, and the property keeps its value. Otherwise the
      // position is the stored ordinal: the third item stores 2, so the items must stand in the
      // order of the property's values.
      if (index >= 0) SetOrdProp(o, p, index);
      break;
    }
    case erTextComboBox:
    // Both kinds store the text itself, so the order of the items does not affect what a name
    // combo writes, although Load selects its item by index.
    case erNameComboBox: SetStrProp(o, p, static_cast<TiComponentEditorComboBox*>(c)->AsString()); break;
    case erRadioGroup: {
      const Integer index = static_cast<TiComponentEditorRadioGroup*>(c)->AsInteger();
      if (index >= 0) SetOrdProp(o, p, index);
      break;
    }
    case erColorPicker: SetOrdProp(o, p, static_cast<TiComponentEditorColorPicker*>(c)->Color()); break;
    case erFontPicker: SetObjectProp(o, p, static_cast<TiComponentEditorFontPicker*>(c)->Font()); break;
    default: break;
  }
}

}  // namespace

// The lookup comes first because the notice to silence belongs to the instance that holds the
// property, which may be a part of Object.
void Write(const TiPlotEditorForm::TBinding& Binding, TObject* Object) {
  const TPropPath path = FindPropPath(Object, Binding.Row->Property);
  if (path.Prop == nullptr) return;
  // A quiet setting is stored with the object's change notice switched off for the write.
  auto* quiet = Binding.Row->Quiet ? dynamic_cast<TiPlotObject*>(path.Instance) : nullptr;
  // The handler is saved before it is cleared and put back after the write, so the order of these
  // steps matters. When the instance is not a TiPlotObject, quiet is null and the write goes ahead
  // as an ordinary one.
  const TNotifyEvent onChange = quiet != nullptr ? quiet->OnChange() : TNotifyEvent();
  if (quiet != nullptr) quiet->SetOnChange(TNotifyEvent());
  WriteValue(Binding, path.Instance, path.Prop);
  if (quiet != nullptr) quiet->SetOnChange(onChange);
}

void Switch(TControl* Control, bool Enable) {
  // The generic lambda is instantiated for each concrete control type, so these classes need no
  // common base that declares Enable and Disable.
  auto use = [Enable](auto* c) {
    if (Enable)
      c->Enable();
    else
      c->Disable();
  };
  // The first matching cast wins, so a class derived from another one in this chain has to be
  // tested before its base. A null Control would fail every cast and be dereferenced in the last
  // branch; callers must pass a control.
  if (auto* c = dynamic_cast<TiComponentEditorComboBox*>(Control)) use(c);
  else if (auto* r = dynamic_cast<TiComponentEditorRadioGroup*>(Control)) use(r);
  else if (auto* e = dynamic_cast<TiComponentEditorEdit*>(Control)) use(e);
  else if (auto* k = dynamic_cast<TiComponentEditorCheckBox*>(Control)) use(k);
  else if (auto* p = dynamic_cast<TiComponentEditorColorPicker*>(Control)) use(p);
  else if (auto* u = dynamic_cast<TiUpDown*>(Control)) use(u);
  else Control->SetEnabled(Enable);
}

}  // namespace iEditorValues
