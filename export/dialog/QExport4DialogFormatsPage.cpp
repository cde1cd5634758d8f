// The Formats page's user formats: a field's suggested formats by its type, and the list of
// per-field formats the run hands to the exporter.

#include <cstdint>

#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/InputQuery.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Keeps the user's per-field format strings in a list view and offers ready-made ones for the
// field picked in a combo box. Picking a field refills the suggestions from its column type;
// adding one writes a row that the edit and delete handlers then reach through the list's
// selection. The rows themselves are the store, with no second copy kept here. BindFormatsPage
// connects the controls, and its page-change handler also readies the lists of the XLS and RTF
// pages.
constexpr Integer SQNewFormatTitle = 34021;
constexpr Integer SQNewFormatPrompt = 34022;

// "00.00" with the locale's currency symbol where its currency format puts it.
String CurrencySuggestion() {
  const String symbol = FormatSettings.CurrencyString;
  // With "$" as the symbol, 0 gives "$00.00", 1 "00.00$", 2 "$ 00.00" and 3 "00.00 $"; a value
  // outside 1 to 3 is treated like 0.
  switch (FormatSettings.CurrencyFormat) {
    case 1: return u"00.00" + symbol;
    case 2: return symbol + u" 00.00";
    case 3: return u"00.00 " + symbol;
    default: return symbol + u"00.00";
  }
}

}  // namespace

// The order counts, because SuggestUserFormats preselects the first entry. Date and time patterns
// are read from FormatSettings at each call, so a changed setting shows the next time a field is
// picked.
std::vector<String> TQExport4DialogF::FormatSuggestions(TQExportColType Type) {
  const TFormatSettings& f = FormatSettings;
  switch (Type) {
    case ectInteger:
    case ectBigint: return {u"#,###,##0", u"0"};
    case ectFloat:
    case ectNumeric: return {u"#,###,##0.00", u"#,###,##0.000", u"#,###,##0.0000", u"0.00"};
    case ectCurrency: return {CurrencySuggestion()};
    case ectDate: return {f.ShortDateFormat, f.LongDateFormat};
    case ectTime: return {f.ShortTimeFormat, f.LongTimeFormat};
    case ectDateTime:
      // Two date patterns times two time patterns give four combinations; the four single patterns
      // follow, eight entries in all.
      return {f.ShortDateFormat + u" " + f.ShortTimeFormat, f.ShortDateFormat + u" " + f.LongTimeFormat,
              f.LongDateFormat + u" " + f.ShortTimeFormat,  f.LongDateFormat + u" " + f.LongTimeFormat,
              f.ShortDateFormat, f.LongDateFormat, f.ShortTimeFormat, f.LongTimeFormat};
    default: return {};
  }
}

// The box is cleared before the field is looked at, so with no field picked no earlier suggestion
// stays behind. The column type travels as an integer in the object slot of the field's combo
// item.
void TQExport4DialogF::SuggestUserFormats() {
  auto* fields = Control<TComboBox>(u"cbxFormatFields");
  auto* formats = Control<TComboBox>(u"cbxUserFormats");
  formats->Items()->Clear();
  const Integer index = fields->ItemIndex();
  if (index < 0) return;
  const auto type = static_cast<TQExportColType>(reinterpret_cast<std::intptr_t>(fields->Items()->Objects(index)));
  for (const String& suggestion : FormatSuggestions(type)) formats->Items()->Add(suggestion);
  formats->SetItemIndex(formats->Items()->Count() > 0 ? 0 : -1);
}

void TQExport4DialogF::AddUserFormat() {
  auto* fields = Control<TComboBox>(u"cbxFormatFields");
  const String format = Control<TComboBox>(u"cbxUserFormats")->Text();
  if (format.empty() || fields->ItemIndex() < 0) return;
  const String field = fields->Items()->Strings(fields->ItemIndex());
  TListItems* items = Control<TListView>(u"lstUserFormats")->Items();
  // One format per field: a new one replaces the old.
  for (Integer i = items->Count() - 1; i >= 0; --i)
    if (SameText(items->Item(i)->Caption(), field)) items->Delete(i);
  TListItem* item = items->Add();
  item->SetCaption(field);
  // Subitem 0 is only the sign shown between the columns; the format is subitem 1, the index
  // EditUserFormat reads and writes.
  item->SubItems()->Add(u"=");
  item->SubItems()->Add(format);
  item->SetImageIndex(2);
  item->SetSelected(true);
  UpdateUserFormatButtons();
}

void TQExport4DialogF::EditUserFormat() {
  TListItem* item = Control<TListView>(u"lstUserFormats")->Selected();
  // The buttons are enabled by the row count, not by the selection, so a click can arrive with
  // nothing selected.
  if (!item) return;
  String format = item->SubItems()->Strings(1);
  if (InputQuery(LoadLocaleString(SQNewFormatTitle), LoadLocaleString(SQNewFormatPrompt), format) &&
      format != item->SubItems()->Strings(1))
    item->SubItems()->SetStrings(1, format);
  UpdateUserFormatButtons();
}

void TQExport4DialogF::DeleteUserFormat() {
  auto* list = Control<TListView>(u"lstUserFormats");
  if (TListItem* item = list->Selected()) item->Delete();
  // Selecting the first remaining row keeps repeated deletes going, and ClearUserFormats relies on
  // it: its loop runs until no row is left to select.
  if (list->Items()->Count() > 0) list->Items()->Item(0)->SetSelected(true);
  UpdateUserFormatButtons();
}

void TQExport4DialogF::ClearUserFormats() {
  auto* list = Control<TListView>(u"lstUserFormats");
  while (list->Selected()) DeleteUserFormat();
}

void TQExport4DialogF::UpdateUserFormatButtons() {
  const bool any = Control<TListView>(u"lstUserFormats")->Items()->Count() > 0;
  for (const char16_t* name : {u"bEditUserFormat", u"bDeleteUserFormat", u"bClearUserFormats"})
    Control<TButton>(name)->SetEnabled(any);
}

void TQExport4DialogF::ShowFieldLabels() {
  // Either the field names or the display labels, never both.
  const Integer nameWidth = FShowDisplayLabel ? 0 : 195;
  const Integer labelWidth = FShowDisplayLabel ? 195 : 0;
  for (TListView* list : {AvailableList(), ExportedList()}) {
    // A column of width 0 is hidden, so the switch needs no change to the columns or their items.
    list->Columns()->Items(0)->SetWidth(nameWidth);
    list->Columns()->Items(1)->SetWidth(labelWidth);
  }
}

namespace {

// A list's selected item, else its first, focused and selected, the list focused when it can be.
TListItem* TakeListItem(TListView* List) {
  // An empty list gives null, on which the page-change handler skips the call that would load an
  // item into the editor.
  if (List->Items()->Count() == 0) return nullptr;
  TListItem* item = List->Selected() ? List->Selected() : List->Items()->Item(0);
  item->SetFocused(true);
  item->SetSelected(true);
  if (List->CanFocus()) List->SetFocus();
  return item;
}

}  // namespace

void TQExport4DialogF::BindFormatsPage() {
  Control<TComboBox>(u"cbxFormatFields")->OnChange = [this](TObject*) { SuggestUserFormats(); };
  Control<TButton>(u"bAddUserFormat")->OnClick = [this](TObject*) { AddUserFormat(); };
  Control<TButton>(u"bEditUserFormat")->OnClick = [this](TObject*) { EditUserFormat(); };
  Control<TButton>(u"bDeleteUserFormat")->OnClick = [this](TObject*) { DeleteUserFormat(); };
  Control<TButton>(u"bClearUserFormats")->OnClick = [this](TObject*) { ClearUserFormats(); };
  Control<TPageControl>(u"Pages")->OnChange = [this](TObject*) {
    TTabSheet* page = Control<TPageControl>(u"Pages")->ActivePage();
    if (page == Sheet(u"tshFormats")) UpdateUserFormatButtons();
    // The style page that comes up edits an item of its current list straight away.
    if (page == Sheet(u"tshXLS"))
      if (TListView* list = ActiveXLSFormatList())
        if (TListItem* item = TakeListItem(list)) XLSListChange(list, item, ctState);
    if (page == Sheet(u"tshRTF"))
      if (TListView* list = ActiveRTFStyleList())
        if (TListItem* item = TakeListItem(list)) RTFStyleListChanged(list, item);
  };
}

}  // namespace QExport4
