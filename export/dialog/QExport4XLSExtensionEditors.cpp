// The Extensions tab's editor pages: one table pairs each control with the property of the
// selected object it edits; selecting a node loads its page from the table, and each control's
// handler writes its value back. Numbers are applied when their edit is left and are cut to the
// width of their property, the edit then showing what was stored.

#include <functional>
#include <type_traits>

#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSMergedCells.h"
#include "export/biff/XLSNotes.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4XLSColorEditor.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/Variant.h"

namespace QExport4 {

namespace {

// The locale string UpdateDependentControls puts before the percentage in the transparency label.
constexpr Integer STransparency = 34348;

// Decides how BindEditors hooks a control up and how ShowEditor loads it. A new kind needs a case
// in both switches, or its controls are not written or not shown.
enum TBindingKind {
  bkNumber,    // an edit holding an integer, applied on leaving it
  bkText,      // an edit, memo or combo box text, applied on change
  bkIndex,     // a radio group's or combo box's item index
  bkCheck,     // a check box
  bkButtons,   // radio or speed buttons, each standing for a value; None when none is down
  bkColumn,    // a combo box of the dialog's column names
  bkTrack      // a track bar's position
};

using TGet = std::function<Integer(void*)>;
using TSet = std::function<void(void*, Integer)>;
using TGetText = std::function<String(void*)>;
using TSetText = std::function<void(void*, const String&)>;

// One row of the table. bkText and bkColumn rows use GetText and SetText, the other kinds Get and
// Set; the unused pair stays empty, and calling an empty std::function throws. The void pointer
// handed to the accessors must point to the class that belongs to Kind.
struct TBinding {
  const char16_t* Control = nullptr;
  Integer Kind = 0;  // the image of the nodes whose object it edits
  TBindingKind How = bkText;
  TGet Get;
  TSet Set;
  TGetText GetText;
  TSetText SetText;
  std::vector<const char16_t*> Buttons;  // bkButtons: the buttons, in the order of Values
  std::vector<Integer> Values;
  Integer None = -1;      // bkButtons: the value when no button is down; -1 keeps the value
  Integer Fallback = 0;   // bkNumber: the value of a text that is no integer
};

// Fills in the key fields alone; the caller must still supply the accessor pair that How needs.
TBinding Make(const char16_t* Control, Integer Kind, TBindingKind How) {
  TBinding b;
  b.Control = Control, b.Kind = Kind, b.How = How;
  return b;
}

template <class Item>
Item& As(void* Object) {
  // An unchecked cast: it is right only because the handlers compare the node's image index with
  // the row's Kind before they pass the node's data on.
  return *static_cast<Item*>(Object);
}

// A number, an enumeration or a flag reached through Ref; storing casts to the field's type,
// so a number keeps only the low bits that fit.
template <class Item, class Ref>
TBinding Field(const char16_t* Control, Integer Kind, TBindingKind How, Ref ref) {
  // Ref has to return a reference to the field, since Set assigns through it. For a Word field
  // 70000 is stored as 4464, which is 70000 - 65536; for a bool any value but 0 becomes true.
  TBinding b = Make(Control, Kind, How);
  b.Get = [ref](void* o) { return static_cast<Integer>(ref(As<Item>(o))); };
  b.Set = [ref](void* o, Integer v) {
    auto& field = ref(As<Item>(o));
    field = static_cast<std::remove_reference_t<decltype(field)>>(v);
  };
  return b;
}

template <class Item, class Ref>
TBinding Number(const char16_t* Control, Integer Kind, Ref ref, Integer Fallback = 0) {
  // Fallback is used by ApplyNumber when the text cannot be read as an integer; without one such a
  // text stores 0.
  TBinding b = Field<Item>(Control, Kind, bkNumber, ref);
  b.Fallback = Fallback;
  return b;
}

template <class Item, class Ref>
TBinding Text(const char16_t* Control, Integer Kind, Ref ref, TBindingKind How = bkText) {
  // How is bkText for free text or bkColumn for a name picked from the column list; both store the
  // string itself, not an index.
  TBinding b = Make(Control, Kind, How);
  b.GetText = [ref](void* o) { return ref(As<Item>(o)); };
  b.SetText = [ref](void* o, const String& v) { ref(As<Item>(o)) = v; };
  return b;
}

template <class Item, class Ref>
TBinding Buttons(Integer Kind, std::vector<const char16_t*> Names, std::vector<Integer> Values, Integer None, Ref ref) {
  // Names must not be empty, and its first entry is read here before the vector is moved away
  // below. Names and Values run in parallel: the button at position i stands for the value at
  // position i.
  TBinding b = Field<Item>(Names.front(), Kind, bkButtons, ref);
  b.Buttons = std::move(Names);
  b.Values = std::move(Values);
  b.None = None;
  return b;
}

// One style flag of a note's font, on a toggle button.
TBinding StyleFlag(const char16_t* Control, TxlsFontStyle Flag) {
  // A toggle treated as a group of one button: down stores 1, which includes the flag, and up
  // falls to None, 0, which excludes it. With None left at -1 the flag could be set but not
  // cleared again.
  TBinding b = Make(Control, xeiNote, bkButtons);
  b.Buttons = {Control};
  b.Values = {1};
  b.None = 0;
  b.Get = [Flag](void* o) { return As<TxlsNote>(o).Format().Font.Style.Contains(Flag) ? 1 : 0; };
  b.Set = [Flag](void* o, Integer v) {
    TxlsFontStyles& style = As<TxlsNote>(o).Format().Font.Style;
    v ? style.Include(Flag) : style.Exclude(Flag);
  };
  return b;
}

const std::vector<TBinding>& Bindings() {
  using H = TxlsHyperlink;
  using N = TxlsNote;
  using C = TxlsChart;
  using S = TxlsChartSeries;
  using X = TxlsCell;
  using M = TxlsMergedCells;
  // Built at the first call and not changed afterwards. BindEditors keeps pointers to the elements
  // in its handlers, so the vector must not grow or be rebuilt later.
  static const std::vector<TBinding> bindings = [] {
    std::vector<TBinding> b;
    // Hyperlinks
    b.push_back(Number<H>(u"edXLSHyperlinkCol", xeiHyperlink, [](H& h) -> Word& { return h.Col; }));
    b.push_back(Number<H>(u"edXLSHyperlinkRow", xeiHyperlink, [](H& h) -> Word& { return h.Row; }));
    b.push_back(Field<H>(u"rgXLSHyperlinkStyle", xeiHyperlink, bkIndex, [](H& h) -> auto& { return h.Style; }));
    b.push_back(Text<H>(u"edXLSHyperlinkTitle", xeiHyperlink, [](H& h) -> String& { return h.Title; }));
    b.push_back(Text<H>(u"edXLSHyperlinkTarget", xeiHyperlink, [](H& h) -> String& { return h.Target; }));
    b.push_back(Text<H>(u"edXLSHyperlinkScreenTip", xeiHyperlink, [](H& h) -> String& { return h.ScreenTip; }));
    // Notes: place and text
    b.push_back(Number<N>(u"edXLSNoteCol", xeiNote, [](N& n) -> Word& { return n.Col; }));
    b.push_back(Number<N>(u"edXLSNoteRow", xeiNote, [](N& n) -> Word& { return n.Row; }));
    {
      // The memo's text is reached through Lines(), not through a String field, so Text<N> does
      // not fit and the accessors are written out.
      TBinding lines = Make(u"mmXLSNoteLines", xeiNote, bkText);
      lines.GetText = [](void* o) { return As<N>(o).Lines()->Text(); };
      lines.SetText = [](void* o, const String& v) { As<N>(o).Lines()->SetText(v); };
      b.push_back(lines);
    }
    // Notes: font
    b.push_back(Text<N>(u"cbXLSNoteFont", xeiNote, [](N& n) -> String& { return n.Format().Font.Name; }));
    // A size that is no integer becomes 8 rather than 0.
    b.push_back(Number<N>(u"cbXLSNoteFontSize", xeiNote, [](N& n) -> Integer& { return n.Format().Font.Size; }, 8));
    b.push_back(StyleFlag(u"btnXLSNoteFontBold", xfsBold));
    b.push_back(StyleFlag(u"btnXLSNoteFontItalic", xfsItalic));
    b.push_back(StyleFlag(u"btnXLSNoteFontStrikeOut", xfsStrikeOut));
    // With none of the four buttons down the note gets fulNone, and a note with fulNone shows all
    // four up.
    b.push_back(Buttons<N>(xeiNote,
                           {u"btnXLSNoteUnderlineSingle", u"btnXLSNoteUnderlineSingleAccounting",
                            u"btnXLSNoteUnderlineDouble", u"btnXLSNoteUnderlineDoubleAccounting"},
                           {fulSingle, fulSingleAccounting, fulDouble, fulDoubleAccounting}, fulNone,
                           [](N& n) -> auto& { return n.Format().Font.Underline; }));
    b.push_back(Buttons<N>(xeiNote,
                           {u"btnXLSNoteHorizontalLeft", u"btnXLSNoteHorizontalCenter", u"btnXLSNoteHorizontalRight",
                            u"btnXLSNoteHorizontalFill"},
                           {halLeft, halCenter, halRight, halFill}, halGeneral,
                           [](N& n) -> auto& { return n.Format().Alignment.Horizontal; }));
    // Here None is -1: with no button down the vertical alignment keeps its value, unlike the
    // horizontal one above, which goes to halGeneral.
    b.push_back(Buttons<N>(xeiNote,
                           {u"btnXLSNoteVerticalTop", u"btnXLSNoteVerticalCenter", u"btnXLSNoteVerticalBottom"},
                           {valTop, valCenter, valBottom}, -1,
                           [](N& n) -> auto& { return n.Format().Alignment.Vertical; }));
    // The item index is cast straight to the enumeration, so the order of the group's items in the
    // form must match the order of the enumeration's values. This holds for the other bkIndex rows
    // too.
    b.push_back(Field<N>(u"rgXLSNoteOrientation", xeiNote, bkIndex, [](N& n) -> auto& { return n.Format().Orientation; }));
    // Notes: fill
    b.push_back(Buttons<N>(xeiNote, {u"rbXLSNoteFillSolid", u"rbXLSNoteFillGradient"}, {nftSolid, nftGradient}, -1,
                           [](N& n) -> auto& { return n.Format().FillType; }));
    b.push_back(Buttons<N>(xeiNote,
                           {u"rbXLSNoteGradientHorizontal", u"rbXLSNoteGradientVertical", u"rbXLSNoteGradientDiagonalUp",
                            u"rbXLSNoteGradientDiagonalDown", u"rbXLSNoteGradientFromCorner",
                            u"rbXLSNoteGradientFromCenter"},
                           {ngrHorizontal, ngrVertical, ngrDiagonalUp, ngrDiagonalDown, ngrFromCorner, ngrFromCenter},
                           -1, [](N& n) -> auto& { return n.Format().Gradient; }));
    b.push_back(Field<N>(u"trXLSNoteTransparency", xeiNote, bkTrack, [](N& n) -> auto& { return n.Format().Transparency; }));
    // Charts
    b.push_back(Text<C>(u"edXLSChartTitle", xeiChart, [](C& c) -> String& { return c.Title; }));
    b.push_back(Field<C>(u"cbXLSChartStyle", xeiChart, bkIndex, [](C& c) -> auto& { return c.Style; }));
    b.push_back(Field<C>(u"rgXLSChartLegendPosition", xeiChart, bkIndex, [](C& c) -> auto& { return c.LegendPlacement; }));
    b.push_back(Field<C>(u"chXLSChartShowLegend", xeiChart, bkCheck, [](C& c) -> bool& { return c.ShowLegend; }));
    b.push_back(Field<C>(u"chXLSChartAutoColor", xeiChart, bkCheck, [](C& c) -> bool& { return c.AutoColor; }));
    b.push_back(Buttons<C>(xeiChart, {u"rbXLSChartAutoPosition", u"rbXLSChartCustomPosition"}, {cptAuto, cptCustom}, -1,
                           [](C& c) -> auto& { return c.Position.PositionType; }));
    b.push_back(Field<C>(u"rgXLSChartPlacement", xeiChart, bkIndex,
                         [](C& c) -> auto& { return c.Position.AutoPosition.Placement; }));
    b.push_back(Number<C>(u"edXLSChartLeft", xeiChart, [](C& c) -> Integer& { return c.Position.AutoPosition.Left; }));
    b.push_back(Number<C>(u"edXLSChartTop", xeiChart, [](C& c) -> Integer& { return c.Position.AutoPosition.Top; }));
    b.push_back(Number<C>(u"edXLSChartHeight", xeiChart, [](C& c) -> Integer& { return c.Position.AutoPosition.Height; }));
    b.push_back(Number<C>(u"edXLSChartWidth", xeiChart, [](C& c) -> Integer& { return c.Position.AutoPosition.Width; }));
    // The columns of a chart's custom position are Bytes and its rows are Words, so the same input
    // may be cut differently: 300 is stored as 44 in X1 but stays 300 in Y1.
    b.push_back(Number<C>(u"edXLSChartPositionX1", xeiChart, [](C& c) -> Byte& { return c.Position.CustomPosition.X1; }));
    b.push_back(Number<C>(u"edXLSChartPositionX2", xeiChart, [](C& c) -> Byte& { return c.Position.CustomPosition.X2; }));
    b.push_back(Number<C>(u"edXLSChartPositionY1", xeiChart, [](C& c) -> Word& { return c.Position.CustomPosition.Y1; }));
    b.push_back(Number<C>(u"edXLSChartPositionY2", xeiChart, [](C& c) -> Word& { return c.Position.CustomPosition.Y2; }));
    b.push_back(Buttons<C>(xeiChart, {u"rbXLSChartCategoryLabelColumn", u"rbXLSChartCategoryLabelCustom"},
                           {rtColumn, rtCustom}, -1, [](C& c) -> auto& { return c.CategoryLabelsType; }));
    // Stores the column's name, so the choice does not depend on the column's place in the list.
    b.push_back(Text<C>(u"cbXLSChartCategoryLabelColumn", xeiChart, [](C& c) -> String& { return c.CategoryLabelsColumn; },
                        bkColumn));
    b.push_back(Number<C>(u"edXLSChartCategoryLabelsCol1", xeiChart, [](C& c) -> Byte& { return c.CategoryLabels.Col1; }));
    b.push_back(Number<C>(u"edXLSChartCategoryLabelsCol2", xeiChart, [](C& c) -> Byte& { return c.CategoryLabels.Col2; }));
    b.push_back(Number<C>(u"edXLSChartCategoryLabelsRow1", xeiChart, [](C& c) -> Word& { return c.CategoryLabels.Row1; }));
    b.push_back(Number<C>(u"edXLSChartCategoryLabelsRow2", xeiChart, [](C& c) -> Word& { return c.CategoryLabels.Row2; }));
    // Series
    b.push_back(Text<S>(u"edXLSSeriesTitle", xeiSeries, [](S& s) -> String& { return s.Title; }));
    b.push_back(Buttons<S>(xeiSeries, {u"rbXLSSeriesColumn", u"rbXLSSeriesCustom"}, {rtColumn, rtCustom}, -1,
                           [](S& s) -> auto& { return s.DataRangeType; }));
    b.push_back(Text<S>(u"cbXLSSeriesColumn", xeiSeries, [](S& s) -> String& { return s.DataColumn; }, bkColumn));
    // As with the chart ranges, columns are cut to a Byte and rows to a Word.
    b.push_back(Number<S>(u"edXLSSeriesDataRangeCol1", xeiSeries, [](S& s) -> Byte& { return s.DataRange.Col1; }));
    b.push_back(Number<S>(u"edXLSSeriesDataRangeCol2", xeiSeries, [](S& s) -> Byte& { return s.DataRange.Col2; }));
    b.push_back(Number<S>(u"edXLSSeriesDataRangeRow1", xeiSeries, [](S& s) -> Word& { return s.DataRange.Row1; }));
    b.push_back(Number<S>(u"edXLSSeriesDataRangeRow2", xeiSeries, [](S& s) -> Word& { return s.DataRange.Row2; }));
    // Custom cells
    b.push_back(Number<X>(u"edXLSCellCol", xeiCell, [](X& x) -> Word& { return x.Col; }));
    b.push_back(Number<X>(u"edXLSCellRow", xeiCell, [](X& x) -> Word& { return x.Row; }));
    b.push_back(Field<X>(u"cbXLSCellType", xeiCell, bkIndex, [](X& x) -> auto& { return x.CellType; }));
    {
      // The value is built from the edit's text whatever CellType is; changing the type does not
      // rewrite it here.
      TBinding value = Make(u"edXLSCellValue", xeiCell, bkText);
      value.GetText = [](void* o) { return VarToStr(As<X>(o).GetValue()); };
      value.SetText = [](void* o, const String& v) { As<X>(o).SetValue(Variant(v)); };
      b.push_back(value);
    }
    b.push_back(Text<X>(u"edXLSCellDateTimeFormat", xeiCell, [](X& x) -> String& { return x.DateTimeFormat; }));
    b.push_back(Text<X>(u"edXLSCellNumericFormat", xeiCell, [](X& x) -> String& { return x.NumericFormat; }));
    // Merged ranges
    b.push_back(Number<M>(u"edXLSMergedCellsFirstCol", xeiMergedCells, [](M& m) -> Word& { return m.FirstCol; }));
    b.push_back(Number<M>(u"edXLSMergedCellsFirstRow", xeiMergedCells, [](M& m) -> Word& { return m.FirstRow; }));
    b.push_back(Number<M>(u"edXLSMergedCellsLastCol", xeiMergedCells, [](M& m) -> Word& { return m.LastCol; }));
    b.push_back(Number<M>(u"edXLSMergedCellsLastRow", xeiMergedCells, [](M& m) -> Word& { return m.LastRow; }));
    return b;
  }();
  return bindings;
}

}  // namespace

// A colour button with the swatch painted over it: palette colours are picked in the colour
// editor, screen colours in the form's colour dialog, each opened on the current colour.
struct TColorPick {
  const char16_t* Button;
  const char16_t* Swatch;
  Integer Kind;
  // Tells how the Integer of Get and Set is to be read: true for a palette index, false for a
  // TColor. It selects the dialog in PickColor and the conversion in the swatch's OnPaint.
  bool Palette;
  TGet Get;
  TSet Set;
};

namespace {

template <class Item, class Ref>
TColorPick Pick(const char16_t* Button, const char16_t* Swatch, Integer Kind, bool Palette, Ref ref) {
  // Field is borrowed for its two accessors with their casts; bkNumber has no effect, as the
  // binding itself is dropped and does not enter the Bindings table.
  const TBinding field = Field<Item>(Button, Kind, bkNumber, ref);
  return {Button, Swatch, Kind, Palette, field.Get, field.Set};
}

const std::vector<TColorPick>& ColorPicks() {
  // Like the bindings, these entries stay at fixed addresses, which the button and swatch handlers
  // rely on.
  static const std::vector<TColorPick> picks = {
      Pick<TxlsNote>(u"btnXLSNoteFontColor", u"pbXLSNoteFontColor", xeiNote, true,
                     [](TxlsNote& n) -> TxlsColor& { return n.Format().Font.Color; }),
      Pick<TxlsNote>(u"btnXLSNoteBackgroundColor", u"pbXLSNoteBackgroundColor", xeiNote, false,
                     [](TxlsNote& n) -> TColor& { return n.Format().BackgroundColor; }),
      Pick<TxlsNote>(u"btnXLSNoteForegroundColor", u"pbXLSNoteForegroundColor", xeiNote, false,
                     [](TxlsNote& n) -> TColor& { return n.Format().ForegroundColor; }),
      Pick<TxlsChartSeries>(u"btnXLSSeriesColor", u"pbXLSSeriesColor", xeiSeries, true,
                            [](TxlsChartSeries& s) -> TxlsColor& { return s.Color; }),
  };
  return picks;
}

// Controls enabled only while a choice of their object says so.
struct TEnableRule {
  const char16_t* Control;
  Integer Kind;
  // Called with the selected node's data, which must be non-null and of the class that belongs to
  // Kind.
  bool (*When)(void* Object);
};

// The predicates read the object without a null check; UpdateDependentControls returns before
// calling them when the node has no data.
bool IsGradient(void* o) { return As<TxlsNote>(o).Format().FillType == nftGradient; }
bool IsAutoPosition(void* o) { return As<TxlsChart>(o).Position.PositionType == cptAuto; }
// Defined as the negation, so exactly one of the two position groups is enabled whatever the field
// holds. The category and series pairs below work the same way.
bool IsCustomPosition(void* o) { return !IsAutoPosition(o); }
bool IsCategoryColumn(void* o) { return As<TxlsChart>(o).CategoryLabelsType == rtColumn; }
bool IsCategoryCustom(void* o) { return !IsCategoryColumn(o); }
bool IsSeriesColumn(void* o) { return As<TxlsChartSeries>(o).DataRangeType == rtColumn; }
bool IsSeriesCustom(void* o) { return !IsSeriesColumn(o); }
bool IsDateTimeCell(void* o) { return As<TxlsCell>(o).CellType == ctDateTime; }
bool IsNumericCell(void* o) { return As<TxlsCell>(o).CellType == ctNumeric; }

// The rules are applied on top of EnableControls, which has just enabled the whole page. Each
// control is listed once; with two rules for one control the later one would win.
constexpr TEnableRule kEnableRules[] = {
    {u"rbXLSNoteGradientHorizontal", xeiNote, IsGradient},
    {u"rbXLSNoteGradientVertical", xeiNote, IsGradient},
    {u"rbXLSNoteGradientDiagonalUp", xeiNote, IsGradient},
    {u"rbXLSNoteGradientDiagonalDown", xeiNote, IsGradient},
    {u"rbXLSNoteGradientFromCorner", xeiNote, IsGradient},
    {u"rbXLSNoteGradientFromCenter", xeiNote, IsGradient},
    {u"rgXLSChartPlacement", xeiChart, IsAutoPosition},
    {u"edXLSChartLeft", xeiChart, IsAutoPosition},
    {u"edXLSChartTop", xeiChart, IsAutoPosition},
    {u"edXLSChartHeight", xeiChart, IsAutoPosition},
    {u"edXLSChartWidth", xeiChart, IsAutoPosition},
    {u"edXLSChartPositionX1", xeiChart, IsCustomPosition},
    {u"edXLSChartPositionX2", xeiChart, IsCustomPosition},
    {u"edXLSChartPositionY1", xeiChart, IsCustomPosition},
    {u"edXLSChartPositionY2", xeiChart, IsCustomPosition},
    {u"cbXLSChartCategoryLabelColumn", xeiChart, IsCategoryColumn},
    {u"edXLSChartCategoryLabelsCol1", xeiChart, IsCategoryCustom},
    {u"edXLSChartCategoryLabelsCol2", xeiChart, IsCategoryCustom},
    {u"edXLSChartCategoryLabelsRow1", xeiChart, IsCategoryCustom},
    {u"edXLSChartCategoryLabelsRow2", xeiChart, IsCategoryCustom},
    {u"cbXLSSeriesColumn", xeiSeries, IsSeriesColumn},
    {u"edXLSSeriesDataRangeCol1", xeiSeries, IsSeriesCustom},
    {u"edXLSSeriesDataRangeCol2", xeiSeries, IsSeriesCustom},
    {u"edXLSSeriesDataRangeRow1", xeiSeries, IsSeriesCustom},
    {u"edXLSSeriesDataRangeRow2", xeiSeries, IsSeriesCustom},
    {u"edXLSCellDateTimeFormat", xeiCell, IsDateTimeCell},
    {u"edXLSCellNumericFormat", xeiCell, IsNumericCell},
};

// Ties a node's image index to the tab sheet that edits it and to the locale strings for the hints
// of the add and delete buttons.
struct TKindPage {
  Integer Kind;
  const char16_t* Sheet;
  Integer AddHint, DelHint;
};

constexpr TKindPage kPages[] = {
    {xeiHyperlink, u"tshXLSHyperlinks", 34294, 34295}, {xeiNote, u"tshXLSNotes", 34306, 34307},
    {xeiChart, u"tshXLSCharts", 34350, 34351},         {xeiSeries, u"tshXLSSeries", 34401, 34402},
    {xeiCell, u"tshXLSCells", 34414, 34415},           {xeiMergedCells, u"tshXLSMergedCells", 34429, 34430},
};

// Gives nullptr for an image index that has no page.
const TKindPage* PageOf(Integer Kind) {
  for (const TKindPage& page : kPages)
    if (page.Kind == Kind) return &page;
  return nullptr;
}

// Every control on Parent, at any depth, but not the tab sheets and page controls that hold them,
// nor the colour swatches, which stay disabled so that clicks reach the button under them.
void EnableControls(TWinControl* Parent, bool Enabled) {
  for (Integer i = 0; i < Parent->ControlCount(); ++i) {
    TControl* control = Parent->Controls(i);
    if (!dynamic_cast<TTabSheet*>(control) && !dynamic_cast<TPageControl*>(control) &&
        !dynamic_cast<TPaintBox*>(control))
      control->SetEnabled(Enabled);
    // Runs for the skipped tab sheets and page controls as well: they keep their own state, but
    // the controls inside them are still reached.
    if (auto* container = dynamic_cast<TWinControl*>(control)) EnableControls(container, Enabled);
  }
}

// Radio buttons and speed buttons report their state through different members; a control of
// another class counts as not down, so it cannot be chosen as a group's value.
bool IsDown(TControl* Button) {
  if (auto* radio = dynamic_cast<TRadioButton*>(Button)) return radio->Checked();
  if (auto* speed = dynamic_cast<TSpeedButton*>(Button)) return speed->Down();
  return false;
}

void SetDown(TControl* Button, bool Down) {
  if (auto* radio = dynamic_cast<TRadioButton*>(Button))
    radio->SetChecked(Down);
  else if (auto* speed = dynamic_cast<TSpeedButton*>(Button))
    speed->SetDown(Down);
}

}  // namespace

// ---- Binding ----------------------------------------------------------------------------------------

void TXLSExtensionsPage::BindEditors() {
  // The column boxes need their entries before a node is shown, because ShowEditor looks a column
  // up by its name in the list.
  FillLists();
  Tree()->OnChange = [this](TObject*, TTreeNode* Node) { tvXLSExtensionsChange(Node); };
  FForm->Control<TToolButton>(u"tbtAddXLSExtension")->OnClick = [this](TObject*) { tbtAddXLSExtensionClick(); };
  FForm->Control<TToolButton>(u"tbtDelXLSExtension")->OnClick = [this](TObject*) { tbtDelXLSExtensionClick(); };
  TPageControl* pages = FForm->Control<TPageControl>(u"pcXLSExtensions");
  // The tabs themselves are hidden: the page shown is the one tvXLSExtensionsChange activates for
  // the selected node.
  for (Integer i = 0; i < pages->PageCount(); ++i) pages->Pages(i)->SetTabVisible(false);

  for (const TBinding& binding : Bindings()) {
    // The handlers outlive this loop, so they capture a pointer to the table element and not the
    // loop's reference.
    const TBinding* b = &binding;
    // Writes the control's value into the selected object of its kind, then lets what follows
    // that value catch up.
    auto apply = [this, b](std::function<void(void*)> Write) {
      // ShowEditor sets the controls from the object, which can fire these same handlers. Without
      // this test a half-loaded page, such as a button group with some buttons not yet set, would
      // be written back into the object.
      if (FLoadingEditor) return;
      TTreeNode* node = Tree()->Selected();
      // The image index is what tells the class of the node's data. A handler that ran for a node
      // of another kind would have its accessor cast the pointer to the wrong class.
      if (!node || !node->Data() || node->ImageIndex() != b->Kind) return;
      Write(node->Data());
      // A write may change a field that a rule depends on: choosing the gradient fill, for
      // instance, has to enable the gradient buttons.
      UpdateDependentControls();
    };
    TComponent* control = FForm->FindComponent(b->Control);
    switch (b->How) {
      case bkNumber: {
        // The common base class is enough for OnExit and is needed, as a number may sit in an edit
        // or, like the note's font size, in a combo box.
        auto* edit = dynamic_cast<TWinControl*>(control);
        edit->OnExit = [this, b](TObject*) { ApplyNumber(b->Control); };
        // In a cell's column and row edits Return applies the number too, without leaving the
        // edit, and ApplyNumber then refreshes the node's text.
        if (b->Kind == xeiCell)
          edit->OnKeyDown = [this, b](TObject*, Word& Key, TShiftState) {
            if (Key == VK_RETURN) ApplyNumber(b->Control);
          };
        break;
      }
      case bkText:
        // The memo is tried before TCustomEdit so that its text goes through Lines() even if it
        // also counts as an edit.
        if (auto* memo = dynamic_cast<TMemo*>(control))
          memo->OnChange = [apply, b, memo](TObject*) { apply([&](void* o) { b->SetText(o, memo->Lines()->Text()); }); };
        else if (auto* edit = dynamic_cast<TCustomEdit*>(control))
          edit->OnChange = [apply, b, edit](TObject*) { apply([&](void* o) { b->SetText(o, edit->Text()); }); };
        else if (auto* combo = dynamic_cast<TComboBox*>(control))
          combo->OnChange = [apply, b, combo](TObject*) { apply([&](void* o) { b->SetText(o, combo->Text()); }); };
        break;
      case bkColumn: {
        auto* combo = dynamic_cast<TComboBox*>(control);
        combo->OnChange = [apply, b, combo](TObject*) {
          // Without a chosen entry there is no name to read, so the stored column stays as it is.
          if (combo->ItemIndex() < 0) return;
          apply([&](void* o) { b->SetText(o, combo->Items()->Strings(combo->ItemIndex())); });
        };
        break;
      }
      case bkIndex:
        if (auto* group = dynamic_cast<TRadioGroup*>(control))
          group->OnClick = [apply, b, group](TObject*) { apply([&](void* o) { b->Set(o, group->ItemIndex()); }); };
        else if (auto* combo = dynamic_cast<TComboBox*>(control))
          combo->OnChange = [apply, b, combo](TObject*) { apply([&](void* o) { b->Set(o, combo->ItemIndex()); }); };
        break;
      case bkCheck: {
        auto* check = dynamic_cast<TCheckBox*>(control);
        check->OnClick = [apply, b, check](TObject*) { apply([&](void* o) { b->Set(o, check->Checked() ? 1 : 0); }); };
        break;
      }
      case bkTrack: {
        auto* track = dynamic_cast<TTrackBar*>(control);
        track->OnChange = [apply, b, track](TObject*) { apply([&](void* o) { b->Set(o, track->Position()); }); };
        break;
      }
      case bkButtons:
        for (const char16_t* name : b->Buttons) {
          auto* button = dynamic_cast<TControl*>(FForm->FindComponent(name));
          // Every button of the group gets the same handler, which looks at the whole group
          // instead of at the button clicked. That way a click that releases a toggle is handled
          // as well as one that presses it.
          button->OnClick = [this, apply, b](TObject*) {
            apply([&](void* o) {
              // The first button found down decides, and the return skips the None case below.
              for (std::size_t i = 0; i < b->Buttons.size(); ++i)
                if (IsDown(FForm->Control<TControl>(b->Buttons[i]))) return b->Set(o, b->Values[i]);
              if (b->None >= 0) b->Set(o, b->None);
            });
          };
        }
        break;
    }
  }
  for (const TColorPick& pick : ColorPicks()) {
    // A pointer into the static ColorPicks table, for the same reason as with the bindings.
    const TColorPick* p = &pick;
    auto* button = FForm->Control<TControl>(p->Button);
    button->OnClick = [this, p](TObject*) { PickColor(*p); };
    auto* swatch = FForm->Control<TPaintBox>(p->Swatch);
    // The swatch goes down with its button while it is held, as on the other pages.
    button->OnMouseDown = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressDown(swatch); };
    button->OnMouseUp = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressUp(swatch); };
    // The colour is read from the selected object at each paint, so a repaint is enough to show a
    // change. When the selection is of another kind or has no object nothing is drawn.
    swatch->OnPaint = [this, p, swatch](TObject*) {
      TTreeNode* node = Tree()->Selected();
      if (!node || !node->Data() || node->ImageIndex() != p->Kind) return;
      const Integer color = p->Get(node->Data());
      // A palette index has to be translated to a screen colour first; the other colours are
      // screen colours already.
      swatch->Canvas()->Brush()->SetColor(p->Palette ? XlsPaletteColor(color) : static_cast<TColor>(color));
      swatch->Canvas()->FillRect(swatch->ClientRect());
    };
  }
  // The lent format tabs show the sample cell below their own controls.
  auto* cells = FForm->Control<TPageControl>(u"pcXLSCells");
  cells->OnChange = [this, cells](TObject*) {
    // The first tab does not borrow the sample; it stays on the tab that had it last.
    if (cells->ActivePageIndex() == 0) return;
    auto* sample = FForm->Control<TPanel>(u"paXLSSampleCell");
    sample->SetParent(cells->ActivePage());
    // Set after the change of parent, because the bounds are relative to the parent.
    sample->SetBounds(4, 125, 251, 90);
  };
  // The node's text follows a hyperlink's title.
  auto* title = FForm->Control<TEdit>(u"edXLSHyperlinkTitle");
  // This has to come after the loop over the bindings, which assigns OnChange. Taken earlier, the
  // saved handler would not yet store the title, and the loop would then replace the handler set
  // here.
  auto titleChange = title->OnChange;
  title->OnChange = [this, titleChange, title](TObject* Sender) {
    // The bound handler runs first, so the object has the new title before the node's text
    // follows.
    titleChange(Sender);
    TTreeNode* node = Tree()->Selected();
    if (!FLoadingEditor && node && node->Data() && node->ImageIndex() == xeiHyperlink) node->SetText(title->Text());
  };
  // The tab opens with no node selected: nothing to edit or delete yet.
  tvXLSExtensionsChange(Tree()->Selected());
}

// Fills the combo boxes whose entries depend on the system or on the exported columns rather than
// on the selected node.
void TXLSExtensionsPage::FillLists() {
  FForm->Control<TComboBox>(u"cbXLSNoteFont")->Items()->Assign(Screen->Fonts());
  for (const char16_t* name : {u"cbXLSChartCategoryLabelColumn", u"cbXLSSeriesColumn"}) {
    TStrings* items = FForm->Control<TComboBox>(name)->Items();
    // Cleared first, so that filling the list again does not double the names.
    items->Clear();
    TQExportColumns* columns = FForm->Dialog()->Columns();
    for (Integer i = 0; i < columns->Count(); ++i) items->Add(columns->GetColumn(i)->Name());
  }
}

// ---- Colours ----------------------------------------------------------------------------------------

void TXLSExtensionsPage::PickColor(const TColorPick& Pick) {
  const TColorPick* p = &Pick;
  TTreeNode* node = Tree()->Selected();
  // A click counts only if the selected node has an object of the kind this button edits;
  // otherwise the accessors would read another class.
  if (!node || !node->Data() || node->ImageIndex() != p->Kind) return;
  const Integer current = p->Get(node->Data());
  // Starts as the current colour, so a cancelled colour dialog ends at the comparison below and
  // nothing is written.
  Integer picked = current;
  if (p->Palette) {
    // Returns its argument when the editor is cancelled, which has the same effect as the
    // cancelled colour dialog.
    picked = RunXLSColorEditor(static_cast<TxlsColor>(current));
  } else {
    auto* dialog = FForm->Control<TColorDialog>(u"ColorDialog");
    dialog->SetColor(static_cast<TColor>(current));
    if (dialog->Execute()) picked = dialog->Color();
  }
  if (picked == current) return;
  p->Set(node->Data(), picked);
  // The swatch's OnPaint fetches the new colour from the object. No rule in kEnableRules depends
  // on a colour, so the other controls need no update.
  FForm->Control<TPaintBox>(p->Swatch)->Invalidate();
}

// ---- Numbers ----------------------------------------------------------------------------------------

void TXLSExtensionsPage::ApplyNumber(const char16_t* EditName) {
  TTreeNode* node = Tree()->Selected();
  for (const TBinding& b : Bindings()) {
    // Compares the characters of the names, not the pointers, so EditName need not come from the
    // table.
    if (String(b.Control) != EditName) continue;
    // The edit may be left while a node of another kind is selected; the number then has no object
    // to go to and is dropped.
    if (!node || !node->Data() || node->ImageIndex() != b.Kind) return;
    auto* control = FForm->FindComponent(EditName);
    auto* edit = dynamic_cast<TCustomEdit*>(control);
    auto* combo = dynamic_cast<TComboBox*>(control);
    const String text = edit ? edit->Text() : combo->Text();
    // Typing 300 for a chart's X1 stores 44 in the Byte field, and typing abc stores the fallback
    // 0.
    b.Set(node->Data(), StrToIntDef(text, b.Fallback));
    // Read back from the object instead of reusing the parsed number, since Set may have cut it.
    const String stored = IntToStr(b.Get(node->Data()));
    // Rewritten only when the texts differ: after 300 the edit shows 44, and 007 becomes 7, while
    // an accepted 12 is left alone.
    if (text != stored) edit ? edit->SetText(stored) : combo->SetText(stored);
    // The text of a cell's node is rebuilt after each number applied to the cell, so that the tree
    // keeps up with its column and row.
    if (b.Kind == xeiCell) node->SetText(CellNodeText(node));
    return;
  }
}

// Stores the number in the edit that still has the focus, whose OnExit has not run yet. A caller
// about to use the objects needs this, or the number typed last would be missing.
void TXLSExtensionsPage::ApplyPendingNumber() {
  TWinControl* focused = FForm->ActiveControl();
  if (!focused) return;
  for (const TBinding& b : Bindings()) {
    // The other kinds write their value on change or click, so they have nothing pending.
    if (b.How != bkNumber) continue;
    TComponent* control = FForm->FindComponent(b.Control);
    // The parent is compared too, for the case that the focus lies on a child window inside the
    // bound control.
    if (control == focused || control == focused->Parent()) return ApplyNumber(b.Control);
  }
}

// ---- Showing a node ---------------------------------------------------------------------------------

void TXLSExtensionsPage::tvXLSExtensionsChange(TTreeNode* Node) {
  auto* add = FForm->Control<TToolButton>(u"tbtAddXLSExtension");
  auto* del = FForm->Control<TToolButton>(u"tbtDelXLSExtension");
  // The editors follow the selection: with none, the editor shown takes nothing.
  add->SetEnabled(Node != nullptr);
  if (!Node) {
    del->SetEnabled(false);
    if (TTabSheet* shown = FForm->Control<TPageControl>(u"pcXLSExtensions")->ActivePage())
      EnableControls(shown, false);
    return;
  }
  // A node whose image has no page leaves the hints, the delete button and the page shown as they
  // were.
  const TKindPage* page = PageOf(Node->ImageIndex());
  if (!page) return;
  add->SetHint(LoadLocaleString(page->AddHint));
  del->SetHint(LoadLocaleString(page->DelHint));
  const Integer level = Node->Level();
  // Nodes at levels 1 and 3 can be deleted themselves. At other levels the button is enabled only
  // while the node has children, so an empty branch offers nothing to delete.
  del->SetEnabled(level == 1 || level == 3 || Node->Count() > 0);
  FForm->Control<TPageControl>(u"pcXLSExtensions")->SetActivePage(FForm->Control<TTabSheet>(page->Sheet));
  ShowEditor(Node);
}

// Loads the node's object into the controls of its page. It expects a node whose kind is in
// kPages, as the result of PageOf is used unchecked; tvXLSExtensionsChange makes sure of that
// before the call.
void TXLSExtensionsPage::ShowEditor(TTreeNode* Node) {
  const Integer kind = Node->ImageIndex();
  void* object = Node->Data();
  // Enables the whole page first; UpdateDependentControls at the end then disables what the
  // object's choices rule out. In the reverse order this call would undo the rules.
  EnableControls(FForm->Control<TTabSheet>(PageOf(kind)->Sheet), object != nullptr);
  // EnableControls passes over page controls themselves, so without a cell the whole page control
  // is hidden instead.
  if (kind == xeiCell) FForm->Control<TPageControl>(u"pcXLSCells")->SetVisible(object != nullptr);
  // A node without an object leaves the old values standing in the disabled controls.
  if (!object) return;
  // From here to the reset below the bound handlers write nothing. Code added in between must not
  // return early, because with the flag left on, later edits made through apply would be ignored.
  FLoadingEditor = true;
  for (const TBinding& b : Bindings()) {
    if (b.Kind != kind) continue;
    TComponent* control = FForm->FindComponent(b.Control);
    switch (b.How) {
      case bkNumber:
        if (auto* edit = dynamic_cast<TCustomEdit*>(control))
          edit->SetText(IntToStr(b.Get(object)));
        else
          dynamic_cast<TComboBox*>(control)->SetText(IntToStr(b.Get(object)));
        break;
      case bkText:
        if (auto* memo = dynamic_cast<TMemo*>(control))
          memo->Lines()->SetText(b.GetText(object));
        else
          dynamic_cast<TControl*>(control)->SetText(b.GetText(object));
        break;
      case bkColumn: {
        auto* combo = dynamic_cast<TComboBox*>(control);
        // A column name that is not in the list gives -1, so the box shows no entry; the name
        // stored in the object is not touched.
        combo->SetItemIndex(combo->Items()->IndexOf(b.GetText(object)));
        break;
      }
      case bkIndex:
        if (auto* group = dynamic_cast<TRadioGroup*>(control))
          group->SetItemIndex(b.Get(object));
        else
          dynamic_cast<TComboBox*>(control)->SetItemIndex(b.Get(object));
        break;
      case bkCheck: dynamic_cast<TCheckBox*>(control)->SetChecked(b.Get(object) != 0); break;
      case bkTrack: dynamic_cast<TTrackBar*>(control)->SetPosition(b.Get(object)); break;
      case bkButtons: {
        const Integer value = b.Get(object);
        // Sets every button of the group, not just the matching one, so those left down by the
        // previous object go up. A value that has no button, such as halGeneral, leaves them all
        // up.
        for (std::size_t i = 0; i < b.Buttons.size(); ++i)
          SetDown(FForm->Control<TControl>(b.Buttons[i]), b.Values[i] == value);
        break;
      }
    }
  }
  // The swatches hold no colour of their own and still show the previous object until they are
  // repainted.
  for (const TColorPick& pick : ColorPicks())
    if (pick.Kind == kind) FForm->Control<TPaintBox>(pick.Swatch)->Invalidate();
  // Done before the flag is cleared, so bound handlers that this may set off do not write back.
  if (kind == xeiCell) FForm->ShowXLSFormat(static_cast<TxlsCell*>(object)->Format());
  FLoadingEditor = false;
  // The handlers skipped their own call while the flag was on, so the rules are applied once here
  // for the loaded object.
  UpdateDependentControls();
}

// Goes through every rule of the selected node's kind, whichever field has changed. It runs after
// a page is loaded and after each write through apply, so the enabled state follows the object and
// not the order of the clicks.
void TXLSExtensionsPage::UpdateDependentControls() {
  TTreeNode* node = Tree()->Selected();
  if (!node || !node->Data()) return;
  for (const TEnableRule& rule : kEnableRules)
    if (rule.Kind == node->ImageIndex())
      FForm->Control<TControl>(rule.Control)->SetEnabled(rule.When(node->Data()));
  if (node->ImageIndex() == xeiNote) {
    auto* track = FForm->Control<TTrackBar>(u"trXLSNoteTransparency");
    // Extends the track bar's marked range up to the slider.
    track->SetSelEnd(track->Position());
    // The doubled percent sign prints a single one: at position 40 the caption ends in " - 40%".
    FForm->Control<TLabel>(u"laXLSNoteTransparency")
        ->SetCaption(LoadLocaleString(STransparency) + Format(u" - %d%%", {track->Position()}));
  }
}

}  // namespace QExport4
