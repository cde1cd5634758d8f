#pragma once
// The plot editor's pages as tables: each row names one control, its kind, caption, items,
// spinner limits and the published property of the edited object it shows. The form builds its
// pages from these rows, and loads and writes objects through the same rows, so a page's layout,
// its refresh and its apply step cannot drift apart.
//
// A table is read top to bottom as a small stack of containers: Pages opens a page control in
// the current container, Tab a sheet in the nearest open page control, Group a group box in the
// current container; End closes the innermost one. Every other row is a control placed in the
// current container.

#include <vector>

#include "platform/system/Types.h"

enum TiEditorRowKind {
  erPages,        // a sub page control
  erTab,          // a tab sheet
  erGroup,        // a group box
  erEnd,          // closes the innermost container
  erTextEdit,     // an edit holding a string property
  erIntegerEdit,  // an edit holding an integer property, with a spinner when Spin is set
  erFloatEdit,    // an edit holding a floating-point property
  erCheckBox,
  erComboBox,     // a drop-down list whose item index is the property's ordinal
  erTextComboBox, // an editable combo: its items are suggestions, its text is the value
  erNameComboBox, // a list of object names (see TiEditorNameList); its text is the value
  erRadioGroup,   // item index is the property's ordinal
  erColorPicker,
  erFontPicker,
  erConverterPicker,  // a value-converter "..." button beside the edit named in Property
  erButton,
  erOpenPicker,   // a file-open button (Caption, Filter, DefaultExt)
  erSavePicker,   // a file-save button
  erNote,         // a label of its own, not tied to a control
  erDisplay,      // a read-only pair "Caption =" and a display label named Name
};

// Which objects a name combo lists.
enum TiEditorNameList { enlNone, enlXAxes, enlYAxes, enlChannels };

// Which value-converter page a picker opens on (TiValueConverterPageType's order).
enum TiEditorConverterPage { ecpInterval, ecpDateTime };

struct TiEditorRow {
  TiEditorRowKind Kind = erEnd;
  String Name;
  String Caption;
  // The edited property (a dotted path); for a converter picker, the edit it serves.
  String Property;
  std::vector<String> Items;
  bool Spin = false;
  Integer SpinMin = 0;
  Integer SpinMax = 0;
  Integer SpinIncrement = 1;
  TiEditorNameList NameList = enlNone;
  // The name list ends with "<All>" (the data view's grid axes).
  bool NameListAll = false;
  // A name combo that is refilled only on refresh, not when it drops down.
  bool NoFillOnDropDown = false;
  Integer Columns = 1;
  TiEditorConverterPage ConverterPage = ecpInterval;
  bool Hidden = false;
  String Hint;
  String Filter;
  String DefaultExt;
  bool FileMustExist = false;
  // Stored without the object's change notice: settings that only steer the mouse and keys,
  // which give the plot nothing to redraw.
  bool Quiet = false;
};

using TiEditorTable = std::vector<TiEditorRow>;

// Row makers, so that the tables read as lists of controls.
namespace iEditorRows {
TiEditorRow Pages(const String& Name);
TiEditorRow Tab(const String& Name, const String& Caption, bool Hidden = false);
TiEditorRow Group(const String& Name, const String& Caption, bool Hidden = false);
TiEditorRow End();
TiEditorRow TextEdit(const String& Name, const String& Label, const String& Property);
TiEditorRow IntEdit(const String& Name, const String& Label, const String& Property);
// An integer edit with a spinner; Min and Max both 0 leave the value unlimited.
TiEditorRow SpinEdit(const String& Name, const String& Label, const String& Property, Integer Min, Integer Max,
                     Integer Increment = 1);
TiEditorRow FloatEdit(const String& Name, const String& Label, const String& Property);
TiEditorRow Check(const String& Name, const String& Caption, const String& Property);
TiEditorRow Combo(const String& Name, const String& Label, const String& Property, std::vector<String> Items);
TiEditorRow TextCombo(const String& Name, const String& Label, const String& Property, std::vector<String> Items);
TiEditorRow NameCombo(const String& Name, const String& Label, const String& Property, TiEditorNameList List);
TiEditorRow Radio(const String& Name, const String& Caption, const String& Property, std::vector<String> Items,
                  Integer Columns = 1);
TiEditorRow Color(const String& Name, const String& Label, const String& Property);
TiEditorRow Font(const String& Name, const String& Caption, const String& Property);
TiEditorRow Converter(const String& Name, const String& Edit, TiEditorConverterPage Page);
TiEditorRow Button(const String& Name, const String& Caption);
TiEditorRow OpenFile(const String& Name, const String& Caption, const String& Filter, const String& DefaultExt,
                     bool MustExist = false);
TiEditorRow SaveFile(const String& Name, const String& Caption, const String& Filter, const String& DefaultExt);
TiEditorRow Note(const String& Name, const String& Caption);
TiEditorRow Display(const String& Name, const String& Caption);
TiEditorRow Hide(TiEditorRow Row);
// A name combo whose list ends with "<All>".
TiEditorRow WithAll(TiEditorRow Row);
TiEditorRow Quiet(TiEditorRow Row);

// The item lists several pages share.
extern const std::vector<String> BrushStyles;
extern const std::vector<String> PenStyles;
extern const std::vector<String> GridLineStyles;
extern const std::vector<String> ReferenceKinds;
extern const std::vector<String> AxesControlStyles;
}  // namespace iEditorRows

// The pages, one table each. The Control page edits the plot; the others the selected object of
// their kind.
const TiEditorTable& ControlPageTable();
const TiEditorTable& ToolBarPageTable();
const TiEditorTable& LegendPageTable();
const TiEditorTable& TablePageTable();
const TiEditorTable& LabelPageTable();
const TiEditorTable& DataViewPageTable();
const TiEditorTable& ChannelPageTable();
const TiEditorTable& DataCursorPageTable();
const TiEditorTable& LimitPageTable();
const TiEditorTable& XAxisPageTable();
const TiEditorTable& YAxisPageTable();
// The order the axis change handlers write their properties in (the Y axis writes its desired
// increment before its desired start).
const std::vector<String>& AxisWriteOrder(bool YAxis);
