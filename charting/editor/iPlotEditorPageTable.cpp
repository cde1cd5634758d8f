// The row makers and the item lists the editor's page tables share.

#include "charting/editor/iPlotEditorPageTable.h"

namespace iEditorRows {

namespace {
// Turns short calls into table rows, so that a page reads as a list of controls. Each maker passes
// its kind, name, caption and property through the private Row helper, then sets the few extra
// fields its kind needs; all other fields keep the defaults of TiEditorRow. Hide, WithAll and
// Quiet take a finished row and return it with one flag set, so they can wrap any maker or each
// other. The constant lists at the end supply items for combos.
TiEditorRow Row(TiEditorRowKind Kind, const String& Name, const String& Caption, const String& Property = {}) {
  TiEditorRow row;
  row.Kind = Kind;
  row.Name = Name;
  row.Caption = Caption;
  row.Property = Property;
  return row;
}
}  // namespace

TiEditorRow Pages(const String& Name) { return Row(erPages, Name, {}); }

TiEditorRow Tab(const String& Name, const String& Caption, bool Hidden) {
  TiEditorRow row = Row(erTab, Name, Caption);
  row.Hidden = Hidden;
  return row;
}

TiEditorRow Group(const String& Name, const String& Caption, bool Hidden) {
  TiEditorRow row = Row(erGroup, Name, Caption);
  row.Hidden = Hidden;
  return row;
}

// Carries no name, so an End matches its container purely by position in the table.
TiEditorRow End() { return Row(erEnd, {}, {}); }

TiEditorRow TextEdit(const String& Name, const String& Label, const String& Property) {
  return Row(erTextEdit, Name, Label, Property);
}

TiEditorRow IntEdit(const String& Name, const String& Label, const String& Property) {
  return Row(erIntegerEdit, Name, Label, Property);
}

TiEditorRow SpinEdit(const String& Name, const String& Label, const String& Property, Integer Min, Integer Max,
                     Integer Increment) {
  TiEditorRow row = Row(erIntegerEdit, Name, Label, Property);
  // This flag is what separates a spinner from IntEdit, as both produce the same row kind.
  row.Spin = true;
  row.SpinMin = Min;
  row.SpinMax = Max;
  row.SpinIncrement = Increment;
  return row;
}

TiEditorRow FloatEdit(const String& Name, const String& Label, const String& Property) {
  return Row(erFloatEdit, Name, Label, Property);
}

TiEditorRow Check(const String& Name, const String& Caption, const String& Property) {
  return Row(erCheckBox, Name, Caption, Property);
}

TiEditorRow Combo(const String& Name, const String& Label, const String& Property, std::vector<String> Items) {
  TiEditorRow row = Row(erComboBox, Name, Label, Property);
  // Items arrives by value, so moving it avoids a second copy and leaves a shared list passed by
  // the caller untouched.
  row.Items = std::move(Items);
  return row;
}

TiEditorRow TextCombo(const String& Name, const String& Label, const String& Property, std::vector<String> Items) {
  TiEditorRow row = Row(erTextComboBox, Name, Label, Property);
  row.Items = std::move(Items);
  return row;
}

TiEditorRow NameCombo(const String& Name, const String& Label, const String& Property, TiEditorNameList List) {
  // No items are stored, only which names to list, because the objects come and go while the table
  // stays fixed.
  TiEditorRow row = Row(erNameComboBox, Name, Label, Property);
  row.NameList = List;
  return row;
}

TiEditorRow Radio(const String& Name, const String& Caption, const String& Property, std::vector<String> Items,
                  Integer Columns) {
  TiEditorRow row = Row(erRadioGroup, Name, Caption, Property);
  row.Items = std::move(Items);
  row.Columns = Columns;
  return row;
}

TiEditorRow Color(const String& Name, const String& Label, const String& Property) {
  return Row(erColorPicker, Name, Label, Property);
}

TiEditorRow Font(const String& Name, const String& Caption, const String& Property) {
  return Row(erFontPicker, Name, Caption, Property);
}

TiEditorRow Converter(const String& Name, const String& Edit, TiEditorConverterPage Page) {
  // Property here holds the name of the edit that the button serves, not a property of the edited
  // object, so code that walks the rows by Property must look at the kind first.
  TiEditorRow row = Row(erConverterPicker, Name, u"...", Edit);
  row.ConverterPage = Page;
  row.Hint = u"Date/Time Editor";
  return row;
}

TiEditorRow Button(const String& Name, const String& Caption) { return Row(erButton, Name, Caption); }
TiEditorRow OpenFile(const String& Name, const String& Caption, const String& Filter, const String& DefaultExt,
                     bool MustExist) {
  // File pickers, like buttons, are made without a property and so are not tied to a value of the
  // edited object.
  TiEditorRow row = Row(erOpenPicker, Name, Caption);
  row.Filter = Filter;
  row.DefaultExt = DefaultExt;
  row.FileMustExist = MustExist;
  return row;
}

TiEditorRow SaveFile(const String& Name, const String& Caption, const String& Filter, const String& DefaultExt) {
  TiEditorRow row = Row(erSavePicker, Name, Caption);
  row.Filter = Filter;
  row.DefaultExt = DefaultExt;
  return row;
}

TiEditorRow Note(const String& Name, const String& Caption) { return Row(erNote, Name, Caption); }
TiEditorRow Display(const String& Name, const String& Caption) { return Row(erDisplay, Name, Caption); }

TiEditorRow Hide(TiEditorRow Row) {
  // Inside this function Row is the parameter, which hides the helper of the same name. It is a
  // copy, so the row passed in stays as it was.
  Row.Hidden = true;
  return Row;
}

TiEditorRow WithAll(TiEditorRow Row) {
  Row.NameListAll = true;
  return Row;
}

TiEditorRow Quiet(TiEditorRow Row) {
  Row.Quiet = true;
  return Row;
}

// Where a list fills a Combo or Radio row, positions are the stored values: Solid is 0, Clear 1,
// DiagCross 7. Inserting or sorting entries would shift the meaning of every later one.
const std::vector<String> BrushStyles{u"Solid",    u"Clear",     u"Horizontal", u"Vertical",
                                      u"FDiagonal", u"BDiagonal", u"Cross",      u"DiagCross"};
// Clear is 5 here but 1 among the brush styles, so the two lists are not interchangeable.
const std::vector<String> PenStyles{u"Solid", u"Dash", u"Dot", u"DashDot", u"DashDotDot", u"Clear", u"Inside Frame"};
const std::vector<String> GridLineStyles{u"Solid", u"Dash", u"Dot"};
const std::vector<String> ReferenceKinds{u"DataView", u"Channel", u"Auto"};
const std::vector<String> AxesControlStyles{u"X-Axis", u"Y-Axis", u"Both", u"None"};

}  // namespace iEditorRows
