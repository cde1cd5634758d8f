// TRzComboBox: the published combo box and its parallel list of values.

#include "widgets/RzComboBox.h"

namespace Rz {

// The lambda runs on the first call and its result is kept for later ones. The defaults have to
// match what a new combo holds, because a property equal to its default is normally left out when
// a form is saved.
const TClassInfo& TRzComboBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TRzComboBox;
    TClassBuilder<C, TRzCustomComboBox> b(u"TRzComboBox");
    b.Property(u"Style", &C::Style, &C::SetStyle).Default(csDropDown);
    b.Property(u"AllowEdit", &C::AllowEdit, &C::SetAllowEdit).Default(true);
    b.Property(u"AutoCloseUp", &C::AutoCloseUp, &C::SetAutoCloseUp).Default(false);
    b.Property(u"AutoComplete", &C::AutoComplete, &C::SetAutoComplete).Default(true);
    b.Property(u"AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown).Default(false);
    b.Property(u"BeepOnInvalidKey", &C::BeepOnInvalidKey, &C::SetBeepOnInvalidKey).Default(true);
    b.Property(u"CharCase", &C::CharCase, &C::SetCharCase).Default(ecNormal);
    b.Property(u"DropDownCount", &C::DropDownCount, &C::SetDropDownCount).Default(8);
    b.Property(u"DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth).Default(0);
    b.Property(u"FlatButtonColor", &C::FlatButtonColor, &C::SetFlatButtonColor)
        .Idents(ColorToIdent, IdentToColor).Default(clBtnFace).Stored(&C::IsFrameStored<fcpFlatButtonColor>);
    b.Property(u"FlatButtons", &C::FlatButtons, &C::SetFlatButtons)
        .Default(false).Stored(&C::IsFrameStored<fcpFlatButtons>);
    b.Property(u"ItemHeight", &C::FOwnerItemHeight, &C::SetItemHeight).Default(16);
    b.Property(u"ItemIndex", &C::ItemIndex, &C::SetItemIndex).Default(-1);
    b.Property(u"Items", &C::Items, &C::SetItems);
    b.Property(u"KeepSearchCase", &C::KeepSearchCase, &C::SetKeepSearchCase).Default(false);
    b.Property(u"MaxLength", &C::MaxLength, &C::SetMaxLength).Default(0);
    b.Property(u"ReadOnly", &C::ReadOnly, &C::SetReadOnly).Default(false);
    b.Property(u"Sorted", &C::Sorted, &C::SetSorted).Default(false);
    b.Property(u"TabOnEnter", &C::TabOnEnter, &C::SetTabOnEnter).Default(false);
    b.Property(u"Text", &C::Text, &TControl::SetText);
    b.Property(u"TextHint", &C::TextHint, &C::SetTextHint);
    b.Property(u"Values", &C::Values, &C::SetValues);
    b.Property(u"OnChange", &C::OnChange);
    b.Property(u"OnCloseUp", &C::OnCloseUp);
    b.Property(u"OnDeleteItem", &C::OnDeleteItem);
    b.Property(u"OnDrawItem", &C::OnDrawItem);
    b.Property(u"OnDropDown", &C::OnDropDown);
    b.Property(u"OnMatch", &C::OnMatch);
    b.Property(u"OnMeasureItem", &C::OnMeasureItem);
    b.Property(u"OnNotInList", &C::OnNotInList);
    b.Property(u"OnSelect", &C::OnSelect);
    b.Property(u"OnSelEndCancel", &C::OnSelEndCancel);
    b.Property(u"OnSelEndOk", &C::OnSelEndOk);
    PublishFrameProperties(b, fpuReadOnlyColors);
    return b.Build();
  }();
  return info;
}

TRzComboBox::TRzComboBox(TComponent* AOwner) : TRzCustomComboBox(AOwner), FValues(std::make_unique<TStringList>()) {
  // Any edit of the value list, including one made directly through Values, matches the selection
  // again.
  FValues->OnChange = [this](TObject* Sender) { ValuesChanged(Sender); };
}

// Unhooked before the members go, so the list cannot call ValuesChanged on a half-destroyed combo.
TRzComboBox::~TRzComboBox() { FValues->OnChange = nullptr; }

// A blank value counts as no value and falls back to the item's text. With items Red, Green and
// values r, blank: index 0 gives r, index 1 gives Green, and index 2 or -1 gives an empty string.
String TRzComboBox::ItemValue(Integer Index) {
  if (Index >= 0 && Index < FValues->Count() && !FValues->Strings(Index).empty()) return FValues->Strings(Index);
  if (Index >= 0 && Index < Items()->Count()) return Items()->Strings(Index);
  return String();
}

// The editable styles look the text up among the items, so of two equal texts the first counts;
// the list styles use the selected index. Text without a value of its own is returned as it is.
// Reading also has a side effect: a value that is found is stored in FValue, which ApplyValue
// compares against.
String TRzComboBox::Value() {
  const String text = Text();
  Integer index;
  if (Style() == csDropDown || Style() == csSimple)
    index = text.empty() ? -1 : Items()->IndexOf(text);
  else
    index = ItemIndex();
  if (index >= 0 && index < FValues->Count() && !FValues->Strings(index).empty()) {
    FValue = FValues->Strings(index);
    return FValue;
  }
  return text;
}

void TRzComboBox::SetValue(const String& Value) { ApplyValue(Value, false); }

// The first item whose ItemValue equals Value is selected, so an item without a value can be found
// by its text. FInSetValue stays set throughout, and is cleared on an exception too, or Change and
// Click would remain silenced.
void TRzComboBox::ApplyValue(const String& Value, bool Force) {
  if (Value == FValue && !Force) return;
  FInSetValue = true;
  try {
    Integer found = -1;
    for (Integer i = 0; i < Items()->Count() && found < 0; ++i)
      if (ItemValue(i) == Value) found = i;
    // Without a match this passes -1, yet FValue still takes the requested value.
    SetItemIndex(found);
    FValue = Value;
  } catch (...) {
    FInSetValue = false;
    throw;
  }
  FInSetValue = false;
}

void TRzComboBox::ValuesChanged(TObject*) {
  FForceSetValue = true;
  try {
    // Forced because Value() may just have stored the same string in FValue, and the equality test
    // would then skip the selection.
    ApplyValue(Value(), true);
  } catch (...) {
    FForceSetValue = false;
    throw;
  }
  FForceSetValue = false;
}

// FForceSetValue also covers the moments in ValuesChanged when FInSetValue is not set, such as the
// call to Value().
void TRzComboBox::Change() {
  if (!FInSetValue && !FForceSetValue) TRzCustomComboBox::Change();
}

void TRzComboBox::Click() {
  if (!FInSetValue) TRzCustomComboBox::Click();
}

// Insert needs an index no greater than the count, so blanks fill the gap: with one value and
// Index 3, two are added. The update bracket holds back notifications until the list is long
// enough.
void TRzComboBox::PadValues(Integer Index) {
  FValues->BeginUpdate();
  while (FValues->Count() < Index) FValues->Add(String());
  FValues->EndUpdate();
}

void TRzComboBox::ClearItemsValues() {
  ClearItems();
  FValues->Clear();
}

void TRzComboBox::AddItemValue(const String& Item, const String& Value) {
  // The position comes from Add because a sorted list may put the item anywhere; the value must go
  // to the same index.
  const Integer index = Items()->Add(Item);
  PadValues(index);
  FValues->Insert(index, Value);
}

void TRzComboBox::InsertItemValue(Integer Index, const String& Item, const String& Value) {
  Items()->Insert(Index, Item);
  PadValues(Index);
  FValues->Insert(Index, Value);
}

void TRzComboBox::DeleteItemValue(Integer Index) {
  Items()->Delete(Index);
  // The value list may be shorter than the items, in which case there is nothing to remove.
  if (Index < FValues->Count()) FValues->Delete(Index);
}

}  // namespace Rz
