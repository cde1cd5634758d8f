// The strip styles of the Excel page: the styles list with its tool bar (add, delete, move,
// save to and load from a style file) and the strip type.

#include <memory>

#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4OptionsFileFrame.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/ListView.h"
#include "platform/controls/ToolBar.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

constexpr Integer kStyleImage = 2;
// In a style file the prefix is followed by the position counted from 0, as in XLS_STYLE_0. The
// options file uses the same prefix with the caption.
const String kStyleSection = u"XLS_STYLE_";

// Number is text because the loader passes on the tail of a section name, which is not checked to
// be a number.
String StyleCaption(const String& Number) { return LoadLocaleString(34252) + Number; }

// Only the given item is focused and selected.
void SelectOnly(TListView* List, TListItem* Item) {
  for (Integer i = 0; i < List->Items()->Count(); ++i) {
    TListItem* other = List->Items()->Item(i);
    // Item is set after the loop, when the others have already given up focus and selection.
    if (other == Item) continue;
    other->SetFocused(false);
    other->SetSelected(false);
  }
  Item->SetFocused(true);
  Item->SetSelected(true);
}

// Does nothing while the list can't take the focus, for example when its page is hidden.
void FocusList(TListView* List) {
  if (List->CanFocus()) List->SetFocus();
}

}  // namespace

// The new item carries Format as untyped data, and callers hand over a newly made object without
// freeing it themselves. The parameter type matters: a TxlsFieldFormat is turned into a TxlsFormat
// pointer before it becomes a void pointer, which is what the casts elsewhere expect when they
// read it back.
TListItem* TQExport4DialogF::AppendXLSStyle(const String& Caption, TxlsFormat* Format) {
  TListItem* item = XLSStylesList()->Items()->Add();
  item->SetCaption(Caption);
  item->SetData(Format);
  item->SetImageIndex(kStyleImage);
  return item;
}

// Has to be called after each change to the list, its focus or its selection. Delete goes by the
// selection, while the move buttons go by the focused item, as MoveXLSStyle does.
void TQExport4DialogF::UpdateXLSStyleButtons() {
  TListView* list = XLSStylesList();
  TListItem* focused = list->ItemFocused();
  const Integer count = list->Items()->Count();
  Control<TToolButton>(u"tbtDelXLSStyle")->SetEnabled(list->SelCount() > 0);
  // With three styles and the focus at index 2, Up is enabled because 2 > 0 and Down is not
  // because 2 < 2 fails.
  Control<TToolButton>(u"tbtUpXLSStyle")->SetEnabled(focused && count > 1 && focused->Index() > 0);
  Control<TToolButton>(u"tbtDownXLSStyle")->SetEnabled(focused && count > 1 && focused->Index() < count - 1);
  Control<TToolButton>(u"tbtSaveXLSStyle")->SetEnabled(count > 0);
  Control<TToolButton>(u"tbtAddXLSStyle")->SetEnabled(true);
  Control<TToolButton>(u"tbtLoadXLSStyle")->SetEnabled(true);
}

// Derives the captions from the positions, counted from 1. After the second of three styles is
// deleted, the former third is captioned with 2.
void TQExport4DialogF::RenumberXLSStyles() {
  TListView* list = XLSStylesList();
  TListItem* selected = list->Selected();
  // DeleteXLSStyles calls this inside an update block of its own, so each BeginUpdate needs its
  // matching EndUpdate.
  list->Items()->BeginUpdate();
  for (Integer i = 0; i < list->Items()->Count(); ++i) list->Items()->Item(i)->SetCaption(StyleCaption(IntToStr(i + 1)));
  if (selected) {
    selected->SetFocused(true);
    selected->SetSelected(true);
  }
  list->Items()->EndUpdate();
}

// The caption is worked out before the item is added: with two styles in the list the new one gets
// number 3.
void TQExport4DialogF::AddXLSStyle() {
  TListView* list = XLSStylesList();
  list->Items()->BeginUpdate();
  // A style made here is a field format like the fields' own (its style file section holds an
  // Aggregate key); styles read from a style file are plain formats.
  TListItem* item = AppendXLSStyle(StyleCaption(IntToStr(list->Items()->Count() + 1)), new TxlsFieldFormat());
  // Leaves the new style as the only selected one, so that a following delete or move doesn't
  // touch the styles selected before.
  SelectOnly(list, item);
  list->Items()->EndUpdate();
  FocusList(list);
  UpdateXLSStyleButtons();
}

void TQExport4DialogF::DeleteXLSStyles() {
  TListView* list = XLSStylesList();
  TListItems* items = list->Items();
  if (list->SelCount() == 0) return;
  items->BeginUpdate();
  // Noted before anything is deleted, as the focused item may itself go. Without a focus the last
  // position is used.
  const Integer remembered = list->ItemFocused() ? list->ItemFocused()->Index() : items->Count() - 1;
  // Runs from the end so that a deletion doesn't shift the items still to be visited.
  for (Integer i = items->Count() - 1; i >= 0; --i)
    if (items->Item(i)->Selected()) {
      // The current item must not point to a list item that is about to be destroyed.
      if (FXLSListItem == items->Item(i)) FXLSListItem = nullptr;
      items->Delete(i);
    }
  if (items->Count() > 0) {
    // Of five styles, let indexes 1 and 3 be selected with the focus at 3. Three remain, min(3, 2)
    // gives 2, and the style that was last is selected.
    TListItem* next = items->Item(std::min(remembered, items->Count() - 1));
    next->SetFocused(true);
    next->SetSelected(true);
  }
  RenumberXLSStyles();
  items->EndUpdate();
  FocusList(list);
  UpdateXLSStyleButtons();
}

// Swaps the formats of two neighbouring items; the items themselves stay in place. Without a
// focused item, or at the end of the list in that direction, nothing happens. Moving index 2 with
// Delta -1 puts its format into item 1 and the format of item 1 into item 2.
void TQExport4DialogF::MoveXLSStyle(Integer Delta) {
  TListView* list = XLSStylesList();
  TListItem* focused = list->ItemFocused();
  if (!focused) return;
  const Integer target = focused->Index() + Delta;
  if (target < 0 || target >= list->Items()->Count()) return;
  TListItem* other = list->Items()->Item(target);
  // Captions stay with their positions: the moved style takes its new position's number.
  void* data = focused->Data();
  focused->SetData(other->Data());
  other->SetData(data);
  // The selected state travels with the style: the two items exchange it just as they exchange
  // their formats.
  const bool selected = focused->Selected();
  focused->SetSelected(other->Selected());
  other->SetSelected(selected);
  other->SetFocused(true);
  // If the moved style is the current one, its format now sits in the other item, so the pointer
  // follows it.
  if (FXLSListItem == focused) FXLSListItem = other;
  RefreshXLSList(list, other);
  UpdateXLSStyleButtons();
}

// Writes one section per style, numbered by position from 0. Captions are not saved; the loader
// makes new ones from the section names.
void TQExport4DialogF::SaveXLSStylesToFile(const String& FileName) {
  SaveExportOptionsFile(FileName, [&](TQIniFile* Ini) {
    TListItems* items = XLSStylesList()->Items();
    for (Integer i = 0; i < items->Count(); ++i)
      static_cast<TxlsFormat*>(items->Item(i)->Data())->SaveToIniFile(Ini, kStyleSection + IntToStr(i));
  });
}

// Replaces the whole list rather than adding to it, so a file without style sections leaves the
// list empty.
void TQExport4DialogF::LoadXLSStylesFromFile(const String& FileName) {
  TListView* list = XLSStylesList();
  list->Items()->BeginUpdate();
  // Forgets the current item only if it belongs to this list, whose items the next line destroys.
  FXLSListItem = FXLSListItem && FXLSListItem->ListView() == list ? nullptr : FXLSListItem;
  list->Items()->Clear();
  TQIniFile ini(FileName);
  ini.ReadVersionSection();
  TStringList sections;
  ini.ReadSections(&sections);
  const Integer prefix = static_cast<Integer>(kStyleSection.size());
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String section = sections.Strings(i);
    // A name shorter than the prefix is compared whole and doesn't match, so no length test is
    // needed.
    if (!SameText(section.substr(0, prefix), kStyleSection)) continue;
    auto* format = new TxlsFormat();
    // The item gets the format first, and the load then fills it through the same pointer.
    AppendXLSStyle(StyleCaption(section.substr(prefix)), format);
    format->LoadFromIniFile(&ini, section);
  }
  // Only a list with items has a first one to select; otherwise the button update below turns Save
  // off.
  if (list->Items()->Count() > 0) {
    FocusList(list);
    SelectOnly(list, list->Items()->Item(0));
  }
  list->Items()->EndUpdate();
  UpdateXLSStyleButtons();
}

// The handlers capture the form itself and look up their data on each click, so they hold no list
// item that might be gone by then.
void TQExport4DialogF::BindXLSStylesPage() {
  Control<TToolButton>(u"tbtAddXLSStyle")->OnClick = [this](TObject*) { AddXLSStyle(); };
  Control<TToolButton>(u"tbtDelXLSStyle")->OnClick = [this](TObject*) { DeleteXLSStyles(); };
  // Index 0 is the top of the list, so up is -1 and down is 1.
  Control<TToolButton>(u"tbtUpXLSStyle")->OnClick = [this](TObject*) { MoveXLSStyle(-1); };
  Control<TToolButton>(u"tbtDownXLSStyle")->OnClick = [this](TObject*) { MoveXLSStyle(1); };
  Control<TToolButton>(u"tbtSaveXLSStyle")->OnClick = [this](TObject*) {
    auto* save = Control<TSaveDialog>(u"sdXLSStyle");
    // Cancelling the dialog writes nothing.
    if (save->Execute()) SaveXLSStylesToFile(save->FileName());
  };
  Control<TToolButton>(u"tbtLoadXLSStyle")->OnClick = [this](TObject*) {
    auto* open = Control<TOpenDialog>(u"odXLSStyle");
    // The current styles are cleared only after a file has been chosen.
    if (open->Execute()) LoadXLSStylesFromFile(open->FileName());
  };
}

}  // namespace QExport4
