#pragma once
// What the Excel page's tests share: bringing a control of the page into view as a user would
// (each tab on its way picked), picking list items, and the format an item owns.

#include "export/dialog/QExport4XLSColorEditor.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/TestDriver.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {

template <class T>
T* FindOn(TComponent* form, const char16_t* name) {
  auto* control = TTestDriver::Find<T>(form, name);
  EXPECT_NE(control, nullptr) << UTF8Encode(name);
  return control;
}

// Picks every tab sheet between the control and the form, outermost first; a page control whose
// tab changes hears of it as from a user's click.
inline void BringIntoView(TControl* control) {
  std::vector<TTabSheet*> sheets;
  for (TWinControl* parent = control->Parent(); parent; parent = parent->Parent())
    if (auto* sheet = dynamic_cast<TTabSheet*>(parent)) sheets.insert(sheets.begin(), sheet);
  for (TTabSheet* sheet : sheets) {
    TPageControl* pages = sheet->PageControl();
    if (pages->ActivePage() == sheet) continue;
    pages->SetActivePage(sheet);
    if (pages->OnChange) pages->OnChange(pages);
  }
}

inline TxlsFormat* FormatOf(TListView* list, Integer index) {
  return static_cast<TxlsFormat*>(list->Items()->Item(index)->Data());
}

// Selects exactly the items given, the last one focused, as a click and ctrl-clicks would.
inline void SelectItems(TListView* list, std::initializer_list<Integer> indexes) {
  BringIntoView(list);
  list->ClearSelection();
  for (Integer i : indexes) {
    list->Items()->Item(i)->SetSelected(true);
    list->Items()->Item(i)->SetFocused(true);
  }
}

inline std::vector<String> Captions(TListView* list) {
  std::vector<String> captions;
  for (Integer i = 0; i < list->Items()->Count(); ++i) captions.push_back(list->Items()->Item(i)->Caption());
  return captions;
}

// Clicks a colour button; the colour editor that opens gets the swatch of Color double-clicked.
inline void PickColorWith(TSpeedButton* button, TxlsColor color) {
  BringIntoView(button);
  TTestDriver::Schedule([color] {
    auto* editor = dynamic_cast<TfmQExport4XLSColorEditor*>(Screen->ActiveForm());
    ASSERT_NE(editor, nullptr) << "the colour editor did not open";
    auto* colors = TTestDriver::Find<TPaintBox>(editor, u"pbColors");
    TTestDriver::DoubleClick(colors, color % kXLSColorColumns * kXLSColorCellSize + 5,
                             color / kXLSColorColumns * kXLSColorCellSize + 5);
  });
  button->Click();
}

inline void ChooseInCombo(TComboBox* combo, Integer index) {
  BringIntoView(combo);
  TTestDriver::SelectItem(combo, index);
}

}  // namespace QExport4Test
