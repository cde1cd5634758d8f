// The Excel page's Data format tab: the fields, options and styles lists, each item owning a cell
// format, and the Font, Borders, Fill and Aggregate controls that edit the current item's format
// and, with several items selected, the same one property of every selected item.

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4DialogPageTools.h"
#include "export/dialog/QExport4XLSColorEditor.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "export/dialog/QExport4XLSImages.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Image indexes for the lists' icons. InitXLSFormats gives a field item the first one, and
// MarkXLSExportedFields then switches between the first two as the set of exported fields changes.
constexpr Integer kFieldImage = 1;
constexpr Integer kUnexportedFieldImage = 0;
constexpr Integer kOptionImage = 3;
constexpr Integer kHyperlinkOption = 4;
// Size taken when the size box holds text that is no number: clearing the box, for example, writes
// 10 to the format.
constexpr Integer kDefaultFontSize = 10;
// Distance in both directions between the tiles that fill a row of the pattern drop-down.
constexpr Integer kPatternTile = 4;

// The options list: caption messages in list order.
constexpr Integer kOptionCaptions[] = {34243, 34244, 34246, 34247, 34248};

using TXLSColorOf = TxlsColor& (*)(TxlsFormat&);
using TXLSBorderOf = TxlsBorder& (*)(TxlsFormat&);

// Ties a colour button and its swatch, both given as component names, to the colour they stand
// for. The accessor returns a reference, so one function serves to read the colour for painting
// and to write it in an edit.
struct TXLSColorButton {
  const char16_t* Button;
  const char16_t* Swatch;
  TXLSColorOf Color;
};

// The controls of one cell side with accessors to its border. The colour has its own accessor
// inside ColorButton, so it can go through the same picking and painting code as the font and fill
// colours.
struct TXLSBorderSide {
  const char16_t* Button;
  const char16_t* Combo;
  TXLSColorButton ColorButton;
  TXLSBorderOf Border;
};

// ShowXLSSelectionFormat walks this table with a fixed count of four and BindXLSFormatsPage names
// its entries by index, so a change in the number of rows must be made there too.
const TXLSBorderSide kBorderSides[] = {
    {u"btnBorderTop", u"cmbBorderTop",
     {u"btnBorderTopColor", u"pbBorderTop", [](TxlsFormat& f) -> TxlsColor& { return f.Borders().Top.Color; }},
     [](TxlsFormat& f) -> TxlsBorder& { return f.Borders().Top; }},
    {u"btnBorderBottom", u"cmbBorderBottom",
     {u"btnBorderBottomColor", u"pbBorderBottom", [](TxlsFormat& f) -> TxlsColor& { return f.Borders().Bottom.Color; }},
     [](TxlsFormat& f) -> TxlsBorder& { return f.Borders().Bottom; }},
    {u"btnBorderLeft", u"cmbBorderLeft",
     {u"btnBorderLeftColor", u"pbBorderLeft", [](TxlsFormat& f) -> TxlsColor& { return f.Borders().Left.Color; }},
     [](TxlsFormat& f) -> TxlsBorder& { return f.Borders().Left; }},
    {u"btnBorderRight", u"cmbBorderRight",
     {u"btnBorderRightColor", u"pbBorderRight", [](TxlsFormat& f) -> TxlsColor& { return f.Borders().Right.Color; }},
     [](TxlsFormat& f) -> TxlsBorder& { return f.Borders().Right; }},
};

const TXLSColorButton kFontColor = {u"btnFontColor", u"pbFontColor",
                                    [](TxlsFormat& f) -> TxlsColor& { return f.Font().Color; }};
const TXLSColorButton kFillBackground = {u"btnFillBackground", u"pbFillBackground",
                                         [](TxlsFormat& f) -> TxlsColor& { return f.Fill().Background; }};
const TXLSColorButton kFillForeground = {u"btnFillForeground", u"pbFillForeground",
                                         [](TxlsFormat& f) -> TxlsColor& { return f.Fill().Foreground; }};

// Independent flags: any mix of these may be down, and a press changes its own flag while leaving
// the others in the style set.
const struct {
  const char16_t* Button;
  TxlsFontStyle Style;
} kStyleButtons[] = {{u"btnFontBold", xfsBold}, {u"btnFontItalic", xfsItalic}, {u"btnFontStrikeOut", xfsStrikeOut}};

// One value out of several: a format matches at most one of these buttons, and releasing the one
// that is down writes fulNone.
const struct {
  const char16_t* Button;
  TxlsFontUnderline Underline;
} kUnderlineButtons[] = {{u"btnUnderlineSingle", fulSingle},
                         {u"btnUnderlineSingleAccounting", fulSingleAccounting},
                         {u"btnUnderlineDouble", fulDouble},
                         {u"btnUnderlineDoubleAccounting", fulDoubleAccounting}};

// A format whose alignment is halGeneral matches none of these, so all four show up; releasing a
// button writes halGeneral back.
const struct {
  const char16_t* Button;
  TxlsHorizontalAlignment Alignment;
} kHorizontalButtons[] = {{u"btnHorizontalLeft", halLeft},
                          {u"btnHorizontalCenter", halCenter},
                          {u"btnHorizontalRight", halRight},
                          {u"btnHorizontalFill", halFill}};

// Unlike the horizontal buttons these have no neutral value to fall back to, so a release writes
// nothing.
const struct {
  const char16_t* Button;
  TxlsVerticalAlignment Alignment;
} kVerticalButtons[] = {{u"btnVerticalTop", valTop}, {u"btnVerticalCenter", valCenter}, {u"btnVerticalBottom", valBottom}};

// The counts rest on the named enumerator being the last of its enum. The combos are filled with
// that many items, and an item's index is cast straight to the enum value, so a list that is
// shorter or in another order would write wrong styles.
constexpr Integer kBorderStyleCount = bstSlantedDashDot + 1;
constexpr Integer kPatternCount = ptThinThinSpots + 1;

// Null for a null item, which lets callers pass the result of a search unchecked. The stored
// pointer must be a TxlsFormat*, as AddFormatItem's parameter ensures; whether it is a field
// format is found out later by dynamic_cast.
TxlsFormat* FormatOf(const TListItem* Item) { return Item ? static_cast<TxlsFormat*>(Item->Data()) : nullptr; }

// Collects the items first, in list order, so callers loop over a fixed set even if writing to the
// items disturbs the list.
std::vector<TListItem*> SelectedItems(TListView* List) {
  std::vector<TListItem*> items;
  for (Integer i = 0; i < List->Items()->Count(); ++i)
    if (List->Items()->Item(i)->Selected()) items.push_back(List->Items()->Item(i));
  return items;
}

// The topmost selected item, or null when nothing is selected; it need not be the item in
// FXLSListItem.
TListItem* FirstSelected(TListView* List) {
  for (Integer i = 0; i < List->Items()->Count(); ++i)
    if (List->Items()->Item(i)->Selected()) return List->Items()->Item(i);
  return nullptr;
}

// Hands Format over to the item: the list's OnDeletion handler deletes it, so the caller must not.
// Until SetData runs the item has no format, and XLSListChange ignores changes reported for such
// an item.
void AddFormatItem(TListView* List, const String& Caption, TxlsFormat* Format, Integer Image) {
  TListItem* item = List->Items()->Add();
  item->SetCaption(Caption);
  item->SetData(Format);
  item->SetImageIndex(Image);
}

}  // namespace

// ---- Lists and the current format ---------------------------------------------------------------

TListView* TQExport4DialogF::XLSFieldsList() const { return Control<TListView>(u"lstXLSFields"); }
TListView* TQExport4DialogF::XLSOptionsList() const { return Control<TListView>(u"lstXLSOptions"); }
TListView* TQExport4DialogF::XLSStylesList() const { return Control<TListView>(u"lstXLSStyles"); }

// Null unless the Data format tab is showing, which is how the editing code tells a list item from
// a custom cell. A page of pcXLSFormats that is neither options nor styles counts as the fields
// page.
TListView* TQExport4DialogF::ActiveXLSFormatList() const {
  if (Control<TPageControl>(u"pcXLS")->ActivePage() != Sheet(u"tshXLSDataFormat")) return nullptr;
  TTabSheet* tab = Control<TPageControl>(u"pcXLSFormats")->ActivePage();
  if (tab == Sheet(u"tshXLSOptions")) return XLSOptionsList();
  if (tab == Sheet(u"tshXLSStyles")) return XLSStylesList();
  return XLSFieldsList();
}

// The format that edits go to, or null when there is none. FXLSListItem is one member shared by
// three lists, so it has a meaning just for the active list, and XLSFormatsTabChanged sets it anew
// after a tab switch.
TxlsFormat* TQExport4DialogF::CurrentXLSFormat() const {
  // On the Extensions tab the lent format tabs edit the selected custom cell.
  if (Control<TPageControl>(u"pcXLS")->ActivePage() == Sheet(u"tshXLSExtensions"))
    if (auto* page = TXLSExtensionsPage::Of(const_cast<TQExport4DialogF*>(this))) return page->SelectedCellFormat();
  TListView* list = ActiveXLSFormatList();
  // FXLSListItem may still be set when the selection has gone, so the count decides whether there
  // is something to edit.
  if (!list || list->SelCount() == 0) return nullptr;
  return FormatOf(FXLSListItem);
}

// With exactly one item selected the selection itself decides, not the held FXLSListItem. With
// several, or on the Extensions tab, the swatches and the sample follow the current format.
TxlsFormat* TQExport4DialogF::XLSSwatchFormat() const {
  TListView* list = ActiveXLSFormatList();
  if (list && list->SelCount() == 1) return FormatOf(FirstSelected(list));
  return CurrentXLSFormat();
}

// Fills the three lists with copies of the dialog's formats, so the controls edit the copies and
// leave the options alone. The order matters: items first, then the selection, then the exported
// marks and the refresh that loads the controls.
void TQExport4DialogF::InitXLSFormats() {
  TQExportXLSOptions* xls = Dialog()->XLSOptions();
  TQExportColumns* columns = Dialog()->Columns();
  // Every item frees its format with it.
  for (TListView* list : {XLSFieldsList(), XLSOptionsList(), XLSStylesList()}) {
    // Must be set before Clear, or the formats of items left from an earlier call would leak.
    list->OnDeletion = [](TObject*, TListItem* Item) { delete FormatOf(Item); };
    list->Items()->Clear();
  }
  for (Integer i = 0; i < columns->Count(); ++i) {
    const String name = columns->GetColumn(i)->Name();
    auto* format = new TxlsFieldFormat();
    // A column with a format of its own gets a full copy of it; any other starts from the general
    // data format. That one is a plain TxlsFormat, hence the qualified Assign, which copies the
    // base part and leaves the aggregate of the new object as constructed.
    const Integer index = xls->FieldFormats()->IndexByName(name);
    if (index >= 0)
      format->Assign(xls->FieldFormats()->Items(index));
    else
      format->TxlsFormat::Assign(xls->DataFormat());
    // Set after the copying, so the item carries the column's name whichever branch ran.
    format->SetFieldName(name);
    AddFormatItem(XLSFieldsList(), name, format, kFieldImage);
  }
  // Must stay in the order of kOptionCaptions, since the loop pairs them by index: i = 1 gives
  // message 34244 the caption format, and ResetXLSFormat relies on that pair.
  TxlsFormat* options[] = {xls->HeaderFormat(), xls->CaptionFormat(), xls->AggregateFormat(), xls->FooterFormat(),
                           xls->HyperlinkFormat()};
  for (Integer i = 0; i < static_cast<Integer>(std::size(kOptionCaptions)); ++i) {
    auto* format = new TxlsFieldFormat();
    format->TxlsFormat::Assign(options[i]);
    AddFormatItem(XLSOptionsList(), LoadLocaleString(kOptionCaptions[i]), format, kOptionImage);
  }
  for (Integer i = 0; i < xls->StripStyles()->Count(); ++i) {
    auto* format = new TxlsFormat();
    format->Assign(xls->StripStyles()->Items(i));
    // Styles are numbered from one: the strip style at index 0 gets the message text followed by
    // 1.
    AppendXLSStyle(LoadLocaleString(34252) + IntToStr(i + 1), format);
  }
  TStrings* fonts = Control<TComboBox>(u"cbxXLSFont")->Items();
  fonts->Assign(Screen->Fonts());
  for (const auto& side : kBorderSides) {
    TStrings* items = Control<TComboBox>(side.Combo)->Items();
    items->Clear();
    // The numbers are not what the user sees, because OnDrawItem paints a line sample. They make
    // up the right number of items, so that item index and border style agree.
    for (Integer i = 0; i < kBorderStyleCount; ++i) items->Add(IntToStr(i));
  }
  TStrings* patterns = Control<TComboBox>(u"cmbPattern")->Items();
  patterns->Clear();
  for (Integer i = 0; i < kPatternCount; ++i) patterns->Add(IntToStr(i));
  Control<TRadioGroup>(u"rgXLSFunction")->SetEnabled(true);
  // Each list starts on its first item, so the format controls edit something from the start.
  for (TListView* list : {XLSFieldsList(), XLSOptionsList(), XLSStylesList()})
    if (list->Items()->Count() > 0) {
      // Focus matters as well as selection, because XLSFormatsTabChanged prefers the focused item
      // when it picks the one to show.
      list->Items()->Item(0)->SetFocused(true);
      list->Items()->Item(0)->SetSelected(true);
    }
  // Selecting the first items can leave an item of a hidden list here. It is cleared, and
  // XLSFormatsTabChanged below sets it for the active list, if there is one.
  FXLSListItem = nullptr;
  FXLSDataFormatPageIndex = 0;
  FXLSCellsPageIndex = 0;
  MarkXLSExportedFields();
  UpdateXLSStyleButtons();
  XLSFormatsTabChanged();
}

// ---- Selection -----------------------------------------------------------------------------------

void TQExport4DialogF::XLSListChange(TObject* Sender, TListItem* Item, TItemChange Change) {
  // Records which item is current and loads the controls to match. It also runs without a real
  // change, through RefreshXLSList, so it must depend on nothing but the list's present state.
  auto* list = dynamic_cast<TListView*>(Sender);
  if (!list || Change != ctState || !FormatOf(Item)) return;
  FXLSListItem = list->SelCount() > 0 ? Item : nullptr;
  // Only the active list's selection is shown; a change in a hidden list waits for its tab.
  if (list == ActiveXLSFormatList()) {
    // The format is taken from the selection here, since Item is whichever item changed state and
    // may be the one just deselected.
    if (list->SelCount() == 1)
      ShowXLSFormat(FormatOf(FirstSelected(list)));
    else if (list->SelCount() > 1)
      ShowXLSSelectionFormat();
    else
      RepaintXLSFormatControls();
  }
  UpdateXLSStyleButtons();
}

// Replays a state change for Item, which makes it the current one and reloads the controls. A null
// Item leaves everything as it was, the held item included.
void TQExport4DialogF::RefreshXLSList(TListView* List, TListItem* Item) {
  if (Item) XLSListChange(List, Item, ctState);
}

// Reloads the controls after code has changed a property they show. On the Data format tab this
// goes through the list, so the first selected item becomes the current one; on the Extensions tab
// the custom cell is shown directly.
void TQExport4DialogF::ShowCurrentXLSFormatAgain() {
  if (TListView* list = ActiveXLSFormatList())
    RefreshXLSList(list, FirstSelected(list));
  else if (TxlsFormat* current = CurrentXLSFormat())
    ShowXLSFormat(current);
}

// Lets the aggregate tab appear for fields alone, then moves FXLSListItem to the newly active
// list. Without that step edits would still reach the item of the list just left.
void TQExport4DialogF::XLSFormatsTabChanged() {
  TListView* list = ActiveXLSFormatList();
  ShowSheetTabWhen(Sheet(u"tshXLSAggregate"),
                   Control<TPageControl>(u"pcXLSFormats")->ActivePage() == Sheet(u"tshXLSFields"));
  if (list) RefreshXLSList(list, list->ItemFocused() ? list->ItemFocused() : FirstSelected(list));
}

// The Font, Borders and Fill tabs and the sample are shared with the custom cells of the
// Extensions tab, whose page control takes them after its own first tab.
void TQExport4DialogF::XLSPageChanged() {
  // The page control is looked up by name and may be absent; the tabs then have nowhere else to go
  // and stay where they are.
  auto* cells = dynamic_cast<TPageControl*>(FindComponent(u"pcXLSCells"));
  if (!cells) return;
  auto* formats = Control<TPageControl>(u"pcXLSDataFormat");
  auto* sample = Control<TPanel>(u"paXLSSampleCell");
  TTabSheet* shared[] = {Sheet(u"tshXLSFont"), Sheet(u"tshXLSBorders"), Sheet(u"tshXLSFill")};
  if (Control<TPageControl>(u"pcXLS")->ActivePage() == Sheet(u"tshXLSDataFormat")) {
    // Read before the tabs leave, because taking pages out of a page control can change its active
    // page. The index is used again when the Extensions tab returns.
    FXLSCellsPageIndex = cells->ActivePageIndex();
    for (Integer i = 0; i < 3; ++i) {
      shared[i]->SetPageControl(formats);
      shared[i]->SetPageIndex(i);
    }
    // Restored after the tabs are back in place, since before that the remembered index might name
    // a page the control does not have.
    formats->SetActivePageIndex(FXLSDataFormatPageIndex);
    sample->SetParent(Sheet(u"tshXLSDataFormat"));
    sample->SetBounds(185, 145, 268, 72);
    if (TListView* list = ActiveXLSFormatList()) RefreshXLSList(list, list->ItemFocused());
  } else if (Control<TPageControl>(u"pcXLS")->ActivePage() == Sheet(u"tshXLSExtensions")) {
    // The same saving step in the other direction: the Data format page is noted while the shared
    // tabs are still in its control.
    FXLSDataFormatPageIndex = formats->ActivePageIndex();
    for (Integer i = 0; i < 3; ++i) {
      shared[i]->SetPageControl(cells);
      // Leaves index 0 to the control's own first tab, so Font, Borders and Fill land at 1, 2 and
      // 3.
      shared[i]->SetPageIndex(i + 1);
    }
    cells->SetActivePageIndex(FXLSCellsPageIndex);
    // The first tab is not a format tab and gets no sample; the panel moves just when one of the
    // tabs after it is showing.
    if (cells->ActivePageIndex() > 0) {
      sample->SetParent(cells->ActivePage());
      sample->SetBounds(4, 125, 251, 90);
    }
    if (auto* page = TXLSExtensionsPage::Of(this)) page->ShowSelected();
  }
}

// ---- Showing a format ----------------------------------------------------------------------------

void TQExport4DialogF::ShowXLSFormat(const TxlsFormat* Format) {
  if (!Format) return;
  // Setting the controls below may fire their change handlers. While this flag is up EditXLSFormat
  // returns at once, so showing a format cannot write back into it or into other selected items.
  FShowingXLSFormat = true;
  Control<TButton>(u"btnXLSResetItem")->SetCaption(LoadLocaleString(34237));
  auto* font = Control<TComboBox>(u"cbxXLSFont");
  font->SetItemIndex(font->Items()->IndexOf(Format->Font().Name));
  Control<TComboBox>(u"cbxXLSFontSize")->SetText(IntToStr(Format->Font().Size));
  for (const auto& b : kStyleButtons) Control<TSpeedButton>(b.Button)->SetDown(Format->Font().Style.Contains(b.Style));
  for (const auto& b : kUnderlineButtons)
    Control<TSpeedButton>(b.Button)->SetDown(Format->Font().Underline == b.Underline);
  for (const auto& b : kHorizontalButtons)
    Control<TSpeedButton>(b.Button)->SetDown(Format->Alignment().Horizontal == b.Alignment);
  for (const auto& b : kVerticalButtons)
    Control<TSpeedButton>(b.Button)->SetDown(Format->Alignment().Vertical == b.Alignment);
  for (const auto& side : kBorderSides) {
    // The accessor takes a format it may change, so the const is cast away; the border is read
    // here and not written.
    const TxlsBorder& border = side.Border(const_cast<TxlsFormat&>(*Format));
    Control<TSpeedButton>(side.Button)->SetDown(border.Style > bstNone);
    Control<TComboBox>(side.Combo)->SetItemIndex(border.Style);
  }
  Control<TComboBox>(u"cmbPattern")->SetItemIndex(Format->Fill().Pattern);
  auto* aggregate = Control<TRadioGroup>(u"rgXLSFunction");
  const auto* field = dynamic_cast<const TxlsFieldFormat*>(Format);
  // No aggregate is marked for a format that has none, such as a strip style, which is a plain
  // TxlsFormat. The options list holds field formats, so the cast succeeds for its items.
  aggregate->SetItemIndex(aggregate->Enabled() && field ? field->Aggregate() : -1);
  FShowingXLSFormat = false;
  RepaintXLSFormatControls();
}

// Shows several selected items at once by comparing the others with the current one. Combos whose
// property differs are left blank, while the speed buttons show the current item's state even when
// the others differ.
void TQExport4DialogF::ShowXLSSelectionFormat() {
  TListView* list = ActiveXLSFormatList();
  TxlsFormat* current = FormatOf(FXLSListItem);
  if (!list || !current) return;
  FShowingXLSFormat = true;
  Control<TButton>(u"btnXLSResetItem")->SetCaption(LoadLocaleString(34238));
  // These start true and can just turn false. With sizes 10, 10 and 12 and the first item current,
  // the third comparison clears sameSize and the size box is emptied.
  bool sameName = true, sameSize = true, samePattern = true, sameAggregate = true;
  bool sameBorder[4] = {true, true, true, true};
  const auto* currentField = dynamic_cast<const TxlsFieldFormat*>(current);
  for (TListItem* item : SelectedItems(list)) {
    if (item == FXLSListItem) continue;
    TxlsFormat* other = FormatOf(item);
    sameName = sameName && SameText(other->Font().Name, current->Font().Name);
    sameSize = sameSize && other->Font().Size == current->Font().Size;
    samePattern = samePattern && other->Fill().Pattern == current->Fill().Pattern;
    // Compares the line style alone; two borders that differ in colour still count as the same.
    for (Integer s = 0; s < 4; ++s)
      sameBorder[s] = sameBorder[s] && kBorderSides[s].Border(*other).Style == kBorderSides[s].Border(*current).Style;
    const auto* otherField = dynamic_cast<const TxlsFieldFormat*>(other);
    // Two items share an aggregate when both are field formats with equal values; a plain format
    // on either side makes the group show none.
    sameAggregate = sameAggregate && currentField && otherField && otherField->Aggregate() == currentField->Aggregate();
  }
  auto* font = Control<TComboBox>(u"cbxXLSFont");
  font->SetItemIndex(sameName ? font->Items()->IndexOf(current->Font().Name) : -1);
  Control<TComboBox>(u"cbxXLSFontSize")->SetText(sameSize ? IntToStr(current->Font().Size) : String());
  for (Integer s = 0; s < 4; ++s) {
    const TxlsBorder& border = kBorderSides[s].Border(*current);
    Control<TSpeedButton>(kBorderSides[s].Button)->SetDown(border.Style > bstNone);
    // The blank index -1 is also what the combo's OnChange takes as no choice, so a mixed state is
    // not written to the formats.
    Control<TComboBox>(kBorderSides[s].Combo)->SetItemIndex(sameBorder[s] ? border.Style : -1);
  }
  Control<TComboBox>(u"cmbPattern")->SetItemIndex(samePattern ? current->Fill().Pattern : -1);
  for (const auto& b : kStyleButtons) Control<TSpeedButton>(b.Button)->SetDown(current->Font().Style.Contains(b.Style));
  for (const auto& b : kUnderlineButtons)
    Control<TSpeedButton>(b.Button)->SetDown(current->Font().Underline == b.Underline);
  for (const auto& b : kHorizontalButtons)
    Control<TSpeedButton>(b.Button)->SetDown(current->Alignment().Horizontal == b.Alignment);
  for (const auto& b : kVerticalButtons)
    Control<TSpeedButton>(b.Button)->SetDown(current->Alignment().Vertical == b.Alignment);
  // The aggregate group stays enabled: a shared aggregate shows, differing ones show none.
  auto* aggregate = Control<TRadioGroup>(u"rgXLSFunction");
  aggregate->SetItemIndex(aggregate->Enabled() && sameAggregate && currentField ? currentField->Aggregate() : -1);
  FShowingXLSFormat = false;
  RepaintXLSFormatControls();
}

// The border and pattern combos are repainted along with the swatches because they draw their
// items in colours read from the current format.
void TQExport4DialogF::RepaintXLSFormatControls() {
  for (const char16_t* name : {u"pbFontColor", u"pbFillBackground", u"pbFillForeground", u"pbXLSCell"})
    Control<TPaintBox>(name)->Invalidate();
  for (const auto& side : kBorderSides) {
    Control<TPaintBox>(side.ColorButton.Swatch)->Invalidate();
    Control<TComboBox>(side.Combo)->Invalidate();
  }
  Control<TComboBox>(u"cmbPattern")->Invalidate();
}

// ---- Editing -------------------------------------------------------------------------------------

void TQExport4DialogF::EditXLSFormat(const std::function<void(TxlsFormat&)>& Write) {
  // Shared path of the format controls' edits. The current format is written first, then the other
  // selected ones, so Write may run several times and should set a fixed value rather than toggle
  // what it finds.
  if (FShowingXLSFormat) return;
  TxlsFormat* current = CurrentXLSFormat();
  if (!current) return;
  Write(*current);
  TListView* list = ActiveXLSFormatList();
  // On the Extensions tab there is no active list, so just the selected custom cell is changed.
  if (list && list->SelCount() > 1) {
    list->Items()->BeginUpdate();
    for (TListItem* item : SelectedItems(list))
      if (item != FXLSListItem) Write(*FormatOf(item));
    list->Items()->EndUpdate();
  }
  // Called after each edit whichever item it concerned, so the Extensions page needs no separate
  // notice when the hyperlink option is the one changed.
  if (auto* page = TXLSExtensionsPage::Of(this)) page->HyperlinkOptionChanged();
  RepaintXLSFormatControls();
}

// A colour other than white with no pattern also turns the pattern solid. The test looks at the
// current format alone, but ptSolid then goes to all selected items. The controls are reloaded
// because the pattern combo would otherwise still show none.
void TQExport4DialogF::SetXLSFillBackground(TxlsColor Color) {
  EditXLSFormat([Color](TxlsFormat& f) { f.Fill().Background = Color; });
  TxlsFormat* current = CurrentXLSFormat();
  if (current && Color != clrWhite && current->Fill().Pattern == ptNone) {
    EditXLSFormat([](TxlsFormat& f) { f.Fill().Pattern = ptSolid; });
    ShowCurrentXLSFormatAgain();
  }
}

// The counterpart of SetXLSFillBackground: choosing no pattern on a coloured background also makes
// the background white. Here too the current format decides for the whole selection.
void TQExport4DialogF::SetXLSPattern(TxlsPattern Pattern) {
  EditXLSFormat([Pattern](TxlsFormat& f) { f.Fill().Pattern = Pattern; });
  TxlsFormat* current = CurrentXLSFormat();
  if (current && Pattern == ptNone && current->Fill().Background != clrWhite) {
    EditXLSFormat([](TxlsFormat& f) { f.Fill().Background = clrWhite; });
    ShowCurrentXLSFormatAgain();
  }
}

// Runs the colour editor on the current format's colour and passes the result to Store. With
// StopWhenSame an unchanged colour ends the matter; without it, the same colour is stored again,
// which spreads it to the other selected items.
void TQExport4DialogF::PickXLSColor(TXLSColorOf Color, bool StopWhenSame,
                                    const std::function<void(TxlsColor)>& Store) {
  TxlsFormat* current = CurrentXLSFormat();
  if (!current) return;
  const TxlsColor old = Color(*current);
  const TxlsColor picked = RunXLSColorEditor(old);
  if (StopWhenSame && picked == old) return;
  Store(picked);
}

void TQExport4DialogF::BindXLSFontControls() {
  auto* fontName = Control<TComboBox>(u"cbxXLSFont");
  fontName->OnChange = [this, fontName](TObject*) {
    const String name = fontName->Text();
    EditXLSFormat([name](TxlsFormat& f) { f.Font().Name = name; });
  };
  auto* fontSize = Control<TComboBox>(u"cbxXLSFontSize");
  fontSize->OnChange = [this, fontSize](TObject*) {
    // Text that is no number does not block the edit but counts as kDefaultFontSize, and the box
    // keeps what was typed.
    const Integer size = StrToIntDef(fontSize->Text(), kDefaultFontSize);
    EditXLSFormat([size](TxlsFormat& f) { f.Font().Size = size; });
  };
  Control<TSpeedButton>(kFontColor.Button)->OnClick = [this](TObject*) {
    PickXLSColor(kFontColor.Color, true, [this](TxlsColor c) { EditXLSFormat([c](TxlsFormat& f) { f.Font().Color = c; }); });
  };
  for (const auto& b : kStyleButtons) {
    auto* button = Control<TSpeedButton>(b.Button);
    const TxlsFontStyle style = b.Style;
    button->OnClick = [this, button, style](TObject*) {
      // Read once and passed by value, so all selected items end up with the button's state
      // instead of each flipping its own.
      const bool down = button->Down();
      EditXLSFormat([style, down](TxlsFormat& f) { SetXlsFontStyleFlag(f.Font(), style, down); });
    };
  }
  for (const auto& b : kUnderlineButtons) {
    auto* button = Control<TSpeedButton>(b.Button);
    const TxlsFontUnderline underline = b.Underline;
    button->OnClick = [this, button, underline](TObject*) {
      // A button that has come up means no underline at all, not a return to an earlier one.
      const TxlsFontUnderline value = button->Down() ? underline : fulNone;
      EditXLSFormat([value](TxlsFormat& f) { f.Font().Underline = value; });
    };
  }
  for (const auto& b : kHorizontalButtons) {
    auto* button = Control<TSpeedButton>(b.Button);
    const TxlsHorizontalAlignment alignment = b.Alignment;
    button->OnClick = [this, button, alignment](TObject*) {
      const TxlsHorizontalAlignment value = button->Down() ? alignment : halGeneral;
      EditXLSFormat([value](TxlsFormat& f) { f.Alignment().Horizontal = value; });
    };
  }
  for (const auto& b : kVerticalButtons) {
    auto* button = Control<TSpeedButton>(b.Button);
    const TxlsVerticalAlignment alignment = b.Alignment;
    button->OnClick = [this, button, alignment](TObject*) {
      if (button->Down()) EditXLSFormat([alignment](TxlsFormat& f) { f.Alignment().Vertical = alignment; });
    };
  }
}

void TQExport4DialogF::BindXLSBorderControls() {
  for (const auto& side : kBorderSides) {
    auto* button = Control<TSpeedButton>(side.Button);
    auto* combo = Control<TComboBox>(side.Combo);
    const TXLSBorderOf border = side.Border;
    combo->OnChange = [this, combo, button, border](TObject*) {
      const Integer index = combo->ItemIndex();
      // A blank combo, as left by a mixed selection, is no choice; casting -1 to a style would
      // store a value outside the enum.
      if (index < 0) return;
      EditXLSFormat([border, index](TxlsFormat& f) { border(f).Style = static_cast<TxlsBorderStyle>(index); });
      // Keeps the button in step with the combo: style 0 lifts it and any other presses it.
      button->SetDown(index > 0);
    };
    // Down on "no border" gives a thin one; every other press takes the border away.
    button->OnClick = [this, combo, button](TObject*) {
      if (!CurrentXLSFormat()) return;
      // After a mixed selection the index is -1, not 0, so a press there clears the border on all
      // selected items, and the handler called next lifts the button again.
      combo->SetItemIndex(button->Down() && combo->ItemIndex() == 0 ? bstThin : bstNone);
      // Called directly because setting ItemIndex in code does not raise OnChange, and that
      // handler is what writes the style to the formats.
      combo->OnChange(combo);
    };
    combo->OnDrawItem = [this, combo, border](TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
      TCanvas* canvas = combo->Canvas();
      canvas->FillRect(Rect);
      const bool highlighted = State.Contains(odSelected) || State.Contains(odFocused);
      TxlsFormat* current = CurrentXLSFormat();
      // White is used on a highlighted row so the line stands out, and also when there is no
      // current format to take a colour from.
      canvas->Pen()->SetColor(highlighted || !current ? clWhite : XlsPaletteColor(border(*current).Color));
      DrawXlsBorderStyleSample(static_cast<TxlsBorderStyle>(Index), canvas, Rect);
    };
    const TXLSColorOf color = side.ColorButton.Color;
    Control<TSpeedButton>(side.ColorButton.Button)->OnClick = [this, color](TObject*) {
      PickXLSColor(color, false, [this, color](TxlsColor c) { EditXLSFormat([color, c](TxlsFormat& f) { color(f) = c; }); });
    };
  }
}

void TQExport4DialogF::BindXLSFillControls() {
  Control<TSpeedButton>(kFillBackground.Button)->OnClick = [this](TObject*) {
    // The background goes through SetXLSFillBackground for the sake of the pattern rule; the
    // foreground has no such tie and is written directly.
    PickXLSColor(kFillBackground.Color, false, [this](TxlsColor c) { SetXLSFillBackground(c); });
  };
  Control<TSpeedButton>(kFillForeground.Button)->OnClick = [this](TObject*) {
    PickXLSColor(kFillForeground.Color, false,
                 [this](TxlsColor c) { EditXLSFormat([c](TxlsFormat& f) { f.Fill().Foreground = c; }); });
  };
  auto* pattern = Control<TComboBox>(u"cmbPattern");
  pattern->OnChange = [this, pattern](TObject*) {
    if (pattern->ItemIndex() >= 0) SetXLSPattern(static_cast<TxlsPattern>(pattern->ItemIndex()));
  };
  pattern->OnDrawItem = [this, pattern](TWinControl*, Integer Index, TRect Rect, TOwnerDrawState) {
    TxlsFormat* current = CurrentXLSFormat();
    if (!current) return;
    TCanvas* canvas = pattern->Canvas();
    // Index 0 is no pattern, drawn as centred text on white: in a row 100 wide a text 40 wide
    // starts 30 from the left.
    if (Index == 0) {
      canvas->Brush()->SetColor(clWhite);
      canvas->FillRect(Rect);
      canvas->Font()->SetColor(clBlack);
      const String none = LoadLocaleString(34283);
      canvas->TextOut(Rect.Left + (Rect.Width() - canvas->TextWidth(none)) / 2,
                      Rect.Top + (Rect.Height() - canvas->TextHeight(none)) / 2, none);
      return;
    }
    canvas->Brush()->SetColor(XlsPaletteColor(current->Fill().Background));
    canvas->Pen()->SetColor(XlsPaletteColor(current->Fill().Foreground));
    canvas->FillRect(Rect);
    // Rows stop where a whole tile no longer fits: with Top 0 and Bottom 18 tiles start at 0, 4, 8
    // and 12, as 16 is past 14. Columns run on to the right edge.
    for (Integer y = Rect.Top; y <= Rect.Bottom - kPatternTile; y += kPatternTile)
      for (Integer x = Rect.Left; x <= Rect.Right; x += kPatternTile)
        DrawXlsPatternTile(canvas, static_cast<TxlsPattern>(Index), x, y);
  };
}

// Connects the page's controls to the methods above. It loads no formats; that is left to
// InitXLSFormats.
void TQExport4DialogF::BindXLSFormatsPage() {
  DrawXLSImages(Control<TImageList>(u"ilXLSStyles"));
  for (TListView* list : {XLSFieldsList(), XLSOptionsList(), XLSStylesList()})
    list->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) { XLSListChange(Sender, Item, Change); };
  Control<TPageControl>(u"pcXLSFormats")->OnChange = [this](TObject*) { XLSFormatsTabChanged(); };
  Control<TPageControl>(u"pcXLS")->OnChange = [this](TObject*) { XLSPageChanged(); };
  BindXLSFontControls();
  BindXLSBorderControls();
  BindXLSFillControls();
  auto* aggregate = Control<TRadioGroup>(u"rgXLSFunction");
  aggregate->OnClick = [this, aggregate](TObject*) {
    TListView* list = ActiveXLSFormatList();
    // Nothing to do on the Extensions tab, where no list is active, or when the group shows no
    // choice.
    if (!list || list->SelCount() == 0 || aggregate->ItemIndex() < 0) return;
    const auto value = static_cast<TxlsAggregate>(aggregate->ItemIndex());
    EditXLSFormat([value](TxlsFormat& f) {
      // Formats without an aggregate are passed over, so a write that reaches a plain TxlsFormat
      // leaves it unchanged.
      if (auto* field = dynamic_cast<TxlsFieldFormat*>(&f)) field->SetAggregate(value);
    });
  };
  // The swatches show the colours of the single selected item, else of the current one.
  for (const TXLSColorButton* button : {&kFontColor, &kFillBackground, &kFillForeground, &kBorderSides[0].ColorButton,
                                        &kBorderSides[1].ColorButton, &kBorderSides[2].ColorButton,
                                        &kBorderSides[3].ColorButton}) {
    auto* swatch = Control<TPaintBox>(button->Swatch);
    const TXLSColorOf color = button->Color;
    swatch->OnPaint = [this, swatch, color](TObject*) {
      // The format is looked up at paint time, so invalidating the swatch is enough to make it
      // follow a new selection or edit. With no format nothing is drawn here.
      if (TxlsFormat* format = XLSSwatchFormat()) FillPaintBoxPaletteColor(swatch, color(*format));
    };
    auto* pressed = Control<TSpeedButton>(button->Button);
    pressed->OnMouseDown = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressDown(swatch); };
    pressed->OnMouseUp = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressUp(swatch); };
  }
  auto* sample = Control<TPaintBox>(u"pbXLSCell");
  sample->OnPaint = [this, sample](TObject*) {
    if (TxlsFormat* format = XLSSwatchFormat()) DrawXlsFormatSample(sample, *format);
  };
  Control<TButton>(u"btnXLSResetItem")->OnClick = [this](TObject*) { ResetXLSSelectedFormats(); };
  Control<TButton>(u"btnXLSResetAll")->OnClick = [this](TObject*) { ResetAllXLSListFormats(); };
}

// ---- Resetting -----------------------------------------------------------------------------------

void TQExport4DialogF::ResetXLSFormat(TListItem* Item) {
  // A null item or one without a format is skipped, so callers may pass FXLSListItem as it stands.
  TxlsFormat* format = FormatOf(Item);
  if (!format) return;
  // The caption option has defaults of its own and is known by its text. The list is tested first,
  // so that a field or style that happens to bear the same name gets the ordinary defaults.
  if (Item->ListView() == XLSOptionsList() && SameText(Item->Caption(), LoadLocaleString(34244)))
    SetXlsCaptionFormatDefaults(format);
  else
    format->SetDefault();
}

void TQExport4DialogF::ResetXLSSelectedFormats() {
  TListView* list = ActiveXLSFormatList();
  if (!list || list->SelCount() == 0) return;
  // The current item is reset apart from the loop, which skips it, just as EditXLSFormat does with
  // its writes.
  ResetXLSFormat(FXLSListItem);
  for (TListItem* item : SelectedItems(list))
    if (item != FXLSListItem) ResetXLSFormat(item);
  if (auto* page = TXLSExtensionsPage::Of(this)) page->HyperlinkOptionChanged();
  // The reset changed the formats behind the controls, so they are loaded again; the first
  // selected item becomes the current one.
  RefreshXLSList(list, FirstSelected(list));
}

void TQExport4DialogF::ResetAllXLSListFormats() {
  TListView* list = ActiveXLSFormatList();
  if (!list || list->Items()->Count() == 0) return;
  // The message holds the question whole, "Are you sure?" included.
  if (MessageBox(Handle(), LoadLocaleString(34241), LoadLocaleString(34240), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) ==
      IDNO)
    return;
  // The place to return to. An item held from another list says nothing about this one, so the
  // first item is used; index 0 exists because an empty list has already returned.
  const Integer position = FXLSListItem && FXLSListItem->ListView() == list ? FXLSListItem->Index() : 0;
  list->Items()->BeginUpdate();
  for (Integer i = 0; i < list->Items()->Count(); ++i) ResetXLSFormat(list->Items()->Item(i));
  TListItem* item = list->Items()->Item(position);
  // The former selection is dropped and one item is left selected, so the controls show a single
  // format afterwards.
  list->ClearSelection();
  item->SetSelected(true);
  item->SetFocused(true);
  list->Items()->EndUpdate();
  if (auto* page = TXLSExtensionsPage::Of(this)) page->HyperlinkOptionChanged();
  RefreshXLSList(list, item);
}

// Resets all three lists whichever tab is showing. Unlike ResetAllXLSListFormats it asks nothing
// and leaves selection and focus as they are.
void TQExport4DialogF::ResetAllXLSFormats() {
  for (TListView* list : {XLSFieldsList(), XLSOptionsList(), XLSStylesList()}) {
    list->Items()->BeginUpdate();
    for (Integer i = 0; i < list->Items()->Count(); ++i) ResetXLSFormat(list->Items()->Item(i));
    list->Items()->EndUpdate();
  }
  if (auto* page = TXLSExtensionsPage::Of(this)) page->HyperlinkOptionChanged();
  RepaintXLSFormatControls();
}

// ---- Exported fields -----------------------------------------------------------------------------

void TQExport4DialogF::MarkXLSExportedFields() {
  TListItems* xlsFields = XLSFieldsList()->Items();
  TListItems* exported = ExportedList()->Items();
  // An empty list of exported fields stands for no explicit choice: the fields are marked as
  // exported except blobs, and their order is kept. An item whose name matches no column counts as
  // no blob.
  if (exported->Count() == 0) {
    TQExportColumns* columns = Dialog()->Columns();
    for (Integer i = 0; i < xlsFields->Count(); ++i) {
      const Integer column = columns->IndexOfName(xlsFields->Item(i)->Caption());
      const bool blob = column >= 0 && columns->GetColumn(column)->IsBlob();
      xlsFields->Item(i)->SetImageIndex(blob ? kUnexportedFieldImage : kFieldImage);
    }
    return;
  }
  for (Integer i = 0; i < exported->Count(); ++i)
    for (Integer j = 0; j < xlsFields->Count(); ++j)
      if (SameText(xlsFields->Item(j)->Caption(), exported->Item(i)->Caption())) {
        xlsFields->Item(j)->SetImageIndex(kFieldImage);
        // Brings the fields into export order. With fields A, B, C and exported C, A, the first
        // round gives C, A, B and the second finds A already at 1.
        MoveListItemTo(xlsFields->Item(j), i);
        // Needed after the move, which shifts the items that j counts through; it also means one
        // item is taken for each exported name.
        break;
      }
  // A second pass, because the first touches matched fields alone. A field left unmatched loses
  // its mark and stays behind the exported ones.
  for (Integer j = 0; j < xlsFields->Count(); ++j) {
    bool found = false;
    for (Integer i = 0; i < exported->Count() && !found; ++i)
      found = SameText(xlsFields->Item(j)->Caption(), exported->Item(i)->Caption());
    if (!found) xlsFields->Item(j)->SetImageIndex(kUnexportedFieldImage);
  }
}

}  // namespace QExport4
