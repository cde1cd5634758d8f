/*
 * Shows a string list as a grid of radio buttons, one for each item, and keeps the index of the
 * checked one. A change to the list runs ItemsChange, which corrects the index and lets
 * UpdateButtons match the buttons to the items. A click travels from the button to ButtonClick,
 * which stores the index and fires the group's events. While a form is being read this work is
 * held back, and Loaded does it once at the end.
 */
#include <algorithm>

#include "platform/classes/Properties.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrlsText.h"

const TClassInfo& TCustomRadioGroup::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomRadioGroup, TCustomGroupBox>(u"TCustomRadioGroup").Build();
  return info;
}

const TClassInfo& TRadioGroup::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRadioGroup, TCustomRadioGroup>(u"TRadioGroup")
                                     .Property(u"Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption)
                                     .Property(u"Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns)
                                     .Default(1)
                                     .Property(u"ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex)
                                     .Default(-1)
                                     .Property(u"Items", &TRadioGroup::Items, &TRadioGroup::SetItems)
                                     .Property(u"TabOrder", &TRadioGroup::TabOrder, &TRadioGroup::SetTabOrder)
                                     .Property(u"TabStop", &TRadioGroup::TabStop, &TRadioGroup::SetTabStop)
                                     .Default(false)
                                     .Property(u"OnEnter", &TRadioGroup::OnEnter)
                                     .Property(u"OnExit", &TRadioGroup::OnExit)
                                     .Property(u"OnKeyDown", &TRadioGroup::OnKeyDown)
                                     .Property(u"OnKeyPress", &TRadioGroup::OnKeyPress)
                                     .Property(u"OnKeyUp", &TRadioGroup::OnKeyUp)
                                     .Build();
  return info;
}

// One item's button: its click reports to the group, and its keys reach the group's key events.
class TCustomRadioGroup::TGroupButton : public TRadioButton {
public:
  explicit TGroupButton(TCustomRadioGroup* Group) : TRadioButton(Group), FGroup(Group) {
    SetParent(Group);
  }
  void Click() override {
    TRadioButton::Click();
    // The index is looked up at each click instead of being stored in the button. A button already
    // taken out of the list, as one being deleted is, reports nothing.
    auto it = std::find(FGroup->FButtons.begin(), FGroup->FButtons.end(), this);
    if (it != FGroup->FButtons.end()) FGroup->ButtonClick(static_cast<Integer>(it - FGroup->FButtons.begin()));
  }

protected:
  void KeyDown(Word& Key, TShiftState Shift) override {
    TRadioButton::KeyDown(Key, Shift);
    // The button handles the key first, and the group sees it unless the button set it to zero.
    if (Key != 0) FGroup->KeyDown(Key, Shift);
  }
  void KeyPress(Char& Key) override {
    // The other way round from KeyDown: the group's handler goes first and can swallow the
    // character by setting Key to 0.
    FGroup->KeyPress(Key);
    if (Key != 0) TRadioButton::KeyPress(Key);
  }

private:
  TCustomRadioGroup* FGroup;
};

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner)
    : TCustomGroupBox(AOwner), FItems(std::make_unique<TStringList>()) {
  FControlStyle = TControlStyle{csSetCaption, csDoubleClicks, csParentBackground};
  FItems->OnChange = [this](TObject* Sender) { ItemsChange(Sender); };
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // Unhooked first, so no list change can call back into a group that is being taken down.
  FItems->OnChange = nullptr;
  // The buttons go while the group is still a whole control they can leave.
  while (!FButtons.empty()) {
    TRadioButton* button = FButtons.back();
    // Taken out of the list before it is deleted, so FButtons never holds a dead pointer while the
    // button's destructor runs.
    FButtons.pop_back();
    delete button;
  }
}

void TCustomRadioGroup::SetColumns(Integer Value) {
  // At least one column, because ArrangeButtons divides by FColumns.
  Value = std::clamp(Value, 1, 16);
  if (FColumns == Value) return;
  FColumns = Value;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::SetItemIndex(Integer Value) {
  // While a form is read, Items may come after ItemIndex: Loaded applies it.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) {
    FItemIndex = Value;
    return;
  }
  // Without buttons the range is -1..-1, so any value ends as -1, nothing checked. The clamp also
  // keeps the indexing below within FButtons.
  Value = std::clamp(Value, -1, ButtonCount() - 1);
  if (FItemIndex == Value) return;
  // The old button is reached through FItemIndex, so it is unchecked before the index changes.
  if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(false);
  FItemIndex = Value;
  // Checking the button clicks it, and its click fires the group's OnClick.
  if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
}

void TCustomRadioGroup::ButtonClick(Integer Index) {
  // UpdateButtons checks a button to match the stored index; that is no choice by the user and
  // must not fire events.
  if (FUpdating) return;
  // Stored before the events, so their handlers read the new ItemIndex.
  FItemIndex = Index;
  Changed();
  Click();
}

void TCustomRadioGroup::ItemsChange(TObject*) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading)) return;
  // UpdateButtons indexes FButtons with this value, so it must fit first. With item 4 chosen and
  // the list cut to three, the index becomes 2; with the list emptied it becomes -1.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::UpdateButtons() {
  std::size_t count = static_cast<std::size_t>(FItems->Count());
  while (FButtons.size() < count) FButtons.push_back(new TGroupButton(this));
  // Surplus buttons go from the end whichever item was removed, since the loop below gives every
  // remaining button its caption again by position.
  while (FButtons.size() > count) {
    TRadioButton* button = FButtons.back();
    FButtons.pop_back();
    delete button;
  }
  FUpdating = true;
  for (std::size_t i = 0; i < count; ++i) {
    FButtons[i]->SetCaption(FItems->Strings(static_cast<Integer>(i)));
    FButtons[i]->SetEnabled(Enabled());
  }
  if (FItemIndex >= 0) FButtons[static_cast<std::size_t>(FItemIndex)]->SetChecked(true);
  FUpdating = false;
  ArrangeButtons();
  Invalidate();
}

void TCustomRadioGroup::ArrangeButtons() {
  // With no buttons perColumn would be 0 and the divisions below would fail.
  if (FButtons.empty() || ComponentState().Contains(csLoading)) return;
  // Columns filled top to bottom, below the caption line; the spare height is shared out as a
  // margin above the first row.
  Integer lineHeight = MeasureFont(Font()).tmHeight;
  Integer count = ButtonCount();
  // Rounded up: 5 items in 2 columns give 3 rows, items 0 to 2 on the left and 3 and 4 on the
  // right. At height 107 with a 13-pixel line, space is 89, each button is 29 high, and half of
  // the 2 left over puts the first row at 15.
  Integer perColumn = (count + FColumns - 1) / FColumns;
  Integer buttonWidth = (Width() - 10) / FColumns;
  Integer space = Height() - lineHeight - 5;
  Integer buttonHeight = space / perColumn;
  Integer topMargin = lineHeight + 1 + (space % perColumn) / 2;
  for (Integer i = 0; i < count; ++i) {
    TRadioButton* button = FButtons[static_cast<std::size_t>(i)];
    button->SetBounds((i / perColumn) * buttonWidth + 8, (i % perColumn) * buttonHeight + topMargin, buttonWidth,
                      buttonHeight);
    button->SetVisible(true);
  }
}

void TCustomRadioGroup::Loaded() {
  // The base class goes first, as it ends the loading state in which ArrangeButtons does nothing.
  TCustomGroupBox::Loaded();
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::Resize() {
  ArrangeButtons();
  TCustomGroupBox::Resize();
}

// Reports no children, so the item buttons are not written with a form; UpdateButtons makes them
// again from Items.
void TCustomRadioGroup::GetChildren(const TGetChildProc&, TComponent*) {}

void TCustomRadioGroup::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
      for (TRadioButton* button : FButtons) button->SetEnabled(Enabled());
      break;
    case CM_FONTCHANGED:
      // The base class takes in the new font before the buttons are arranged by its line height.
      TCustomGroupBox::Dispatch(Message);
      ArrangeButtons();
      return;
  }
  TCustomGroupBox::Dispatch(Message);
}
