// The editor kit's choice and container controls.

#include "charting/editor/iEditorChoiceControls.h"

#include <algorithm>

#include "charting/plot/iPlotObject.h"
#include "platform/controls/ControlMessages.h"

namespace {

// The answer to WM_GETDLGCODE that leaves all keys, Tab included, to the control; without it
// dialog navigation would take Tab before KeyPress could see it.
constexpr LRESULT kWantsAllKeysAndTab = DLGC_WANTALLKEYS | DLGC_WANTTAB;

}  // namespace

// ---- class tables --------------------------------------------------------------------------------

const TClassInfo& TiComponentEditorPageControl::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiComponentEditorPageControl;
    return TClassBuilder<C, TPageControl>(u"TiComponentEditorPageControl")
        .Property(u"TabIndex", &C::TabIndex, &C::SetTabIndex)
        .Build();
  }();
  return info;
}

const TClassInfo& TiComponentEditorButton::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiComponentEditorButton, TButton>(u"TiComponentEditorButton").Build();
  return info;
}

const TClassInfo& TiComponentEditorGroupBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiComponentEditorGroupBox, TGroupBox>(u"TiComponentEditorGroupBox").Build();
  return info;
}

const TClassInfo& TiComponentEditorCheckBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiComponentEditorCheckBox, TiCheckBox>(u"TiComponentEditorCheckBox").Redeclare(u"TabOrder").Build();
  return info;
}

const TClassInfo& TiComponentEditorRadioGroup::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiComponentEditorRadioGroup, TiRadioGroup>(u"TiComponentEditorRadioGroup").Redeclare(u"TabOrder").Build();
  return info;
}

const TClassInfo& TiComponentEditorComboBox::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiComponentEditorComboBox, TComboBox>(u"TiComponentEditorComboBox").Build();
  return info;
}

const TClassInfo& TiComponentEditorListBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiComponentEditorListBox;
    return TClassBuilder<C, TListBox>(u"TiComponentEditorListBox")
        .Property(u"OnGetData", &C::OnGetData)
        .Property(u"OnItemMove", &C::OnItemMove)
        .Build();
  }();
  return info;
}

// ---- page control and button ---------------------------------------------------------------------

void TiComponentEditorPageControl::Dispatch(TMessage& Message) {
  TPageControl::Dispatch(Message);
  if (Message.Msg == WM_GETDLGCODE) Message.Result += DLGC_WANTALLKEYS + DLGC_WANTTAB;
}

void TiComponentEditorPageControl::KeyPress(Char& Key) {
  // The base sees a key only when it was not Tab; HandleTabChar has already cleared a Tab and
  // moved the focus.
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TPageControl::KeyPress(Key);
}

void TiComponentEditorButton::KeyPress(Char& Key) {
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TButton::KeyPress(Key);
}

// ---- check box -----------------------------------------------------------------------------------

void TiComponentEditorCheckBox::SetAsBoolean(bool Value) {
  // The block lasts to the end of the method, so a DoChange raised by SetChecked finds the flag
  // set and OnClick empty.
  TiEventBlock block(FBlockingEvents, OnClick);
  SetChecked(Value);
}

// The old state is not kept: after Enable the box is unchecked until a value is loaded again.
void TiComponentEditorCheckBox::Disable() {
  TiEventBlock block(FBlockingEvents, OnClick);
  SetEnabled(false);
  SetChecked(false);
}

void TiComponentEditorCheckBox::DoChange() {
  TiCheckBox::DoChange();
  // The flag is needed besides the detached OnClick, because UserChange is a call on the form and
  // not an event that could be detached.
  if (!FBlockingEvents) iEditorKit::NotifyUserChange(Owner());
  if (OnClick) OnClick(this);
}

void TiComponentEditorCheckBox::Dispatch(TMessage& Message) {
  // The base runs first because its own answer would otherwise replace the one set below.
  TiCheckBox::Dispatch(Message);
  if (Message.Msg == WM_GETDLGCODE) Message.Result = kWantsAllKeysAndTab;
}

void TiComponentEditorCheckBox::KeyPress(Char& Key) {
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TiCheckBox::KeyPress(Key);
}

// ---- radio group ---------------------------------------------------------------------------------

void TiComponentEditorRadioGroup::SetAsInteger(Integer Value) {
  // Both blocks share one flag, and the first one destroyed clears it. Whatever must stay silent
  // therefore has to run while both are alive.
  TiEventBlock clickBlock(FBlockingEvents, OnClick);
  TiEventBlock changeBlock(FBlockingEvents, OnChange);
  SetItemIndex(Value);
}

void TiComponentEditorRadioGroup::Disable() {
  TiEventBlock clickBlock(FBlockingEvents, OnClick);
  TiEventBlock changeBlock(FBlockingEvents, OnChange);
  SetEnabled(false);
  // An index of -1 selects no button; as with the check box, the former choice is not remembered.
  SetItemIndex(-1);
}

void TiComponentEditorRadioGroup::Click() {
  TiRadioGroup::Click();
  if (!FBlockingEvents) iEditorKit::NotifyUserChange(Owner());
}

void TiComponentEditorRadioGroup::KeyPress(Char& Key) {
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TiRadioGroup::KeyPress(Key);
}

// ---- combo box -----------------------------------------------------------------------------------

void TiComponentEditorComboBox::SetAsInteger(Integer Value) {
  TiEventBlock block(FBlockingEvents, OnChange);
  SetItemIndex(Value);
}

void TiComponentEditorComboBox::SetAsString(const String& Value) {
  TiEventBlock block(FBlockingEvents, OnChange);
  SetText(Value);
}

// The text is cleared besides the index because SetAsString can have put in a text that belongs to
// no item.
void TiComponentEditorComboBox::Disable() {
  TiEventBlock block(FBlockingEvents, OnChange);
  SetEnabled(false);
  SetColor(clBtnFace);
  SetItemIndex(-1);
  SetText(String());
}

// Brings back the look and the input but not the value, which the caller has to load again.
void TiComponentEditorComboBox::Enable() {
  SetEnabled(true);
  SetColor(clWindow);
}

void TiComponentEditorComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND:
      // The high word holds the notification code. A selection change is dealt with completely
      // here and never reaches the base; other notifications do.
      if (HiWord(Message.WParam) == CBN_SELCHANGE) {
        // The pick is the change: the text follows it and OnChange reports it; no click event.
        const Integer index = ItemIndex();
        // The text is set before Change, so an OnChange handler reading AsString gets the new
        // pick. Without a selected item the text stays as it is.
        if (index >= 0) SetText(Items()->Strings(index));
        Change();
        Select();
        if (!FBlockingEvents) iEditorKit::NotifyUserChange(Owner());
        return;
      }
      break;
    case CM_WANTSPECIALKEY:
      // The low word is the key. Left and Right are claimed for the control, other keys are
      // declined, and the base is not asked.
      Message.Result = LoWord(Message.WParam) == VK_LEFT || LoWord(Message.WParam) == VK_RIGHT ? 1 : 0;
      return;
    case WM_GETDLGCODE:
      // Or'ed, not added: the base answer already holds the arrows (and all keys while the list
      // is open), and a sum would carry into other flags and lose them.
      TComboBox::Dispatch(Message);
      Message.Result |= DLGC_WANTARROWS | DLGC_WANTTAB;
      return;
  }
  TComboBox::Dispatch(Message);
}

void TiComponentEditorComboBox::KeyPress(Char& Key) {
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TComboBox::KeyPress(Key);
}

// ---- list box ------------------------------------------------------------------------------------

TiComponentEditorListBox::TiComponentEditorListBox(TComponent* AOwner) : TListBox(AOwner) {
  // The fixed owner-draw style is what brings each row to DrawItem, and automatic dragging lets a
  // mouse press start the drag that DragDrop finishes.
  SetStyle(lbOwnerDrawFixed);
  SetDragMode(dmAutomatic);
}

void TiComponentEditorListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // A handler for OnDrawItem takes over the whole row; OnGetData is then not asked.
  if (OnDrawItem) {
    TListBox::DrawItem(Index, Rect, State);
    return;
  }
  // Without an OnGetData handler a row shows a red box and its own text. The handler receives
  // these locals by reference, so its changes affect this painting and not the stored item.
  bool drawColorBox = true;
  TColor color = clRed;
  String text = Items()->Strings(Index);
  if (OnGetData) OnGetData(this, Index, drawColorBox, color, text);

  TCanvas* c = Canvas();
  const bool selected = State.Contains(odSelected);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(selected ? clTeal : clWindow);
  c->Font()->SetColor(selected ? clWhite : clBlack);
  c->FillRect(Rect);
  if (drawColorBox) {
    // The text is written while the brush still has the row's background colour. The box ends 18
    // pixels in and the text starts at 22, which leaves a gap of 4; a row without a box starts its
    // text at 2.
    c->TextOut(Rect.Left + 22, Rect.Top, text);
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(color);
    c->Rectangle(Rect.Left + 2, Rect.Top + 1, Rect.Left + 18, Rect.Bottom - 1);
  } else {
    c->TextOut(Rect.Left + 2, Rect.Top, text);
  }
}

void TiComponentEditorListBox::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  TListBox::DragOver(Source, X, Y, State, Accept);
  // Replaces whatever the base or its handler decided: only a drag that began in this list may
  // drop here.
  Accept = Source == this;
}

void TiComponentEditorListBox::DragDrop(TObject* Source, Integer X, Integer Y) {
  TListBox::DragDrop(Source, X, Y);
  const Integer count = Items()->Count();
  // Leaves before count - 1 could become -1 as a target.
  if (count == 0) return;
  // With rows 16 high, TopIndex 3 and Y 40, (40 + 48) / 16 gives row 5. A drop below the last row
  // counts as a drop on it.
  const Integer target = std::min((Y + TopIndex() * ItemHeight()) / ItemHeight(), count - 1);
  const Integer selected = ItemIndex();
  if (target == selected || selected < 0) return;
  Items()->Move(selected, target);
  // The selection follows the moved item before OnItemMove fires, so the handler sees the new
  // order and the new index.
  SetItemIndex(target);
  if (OnItemMove) OnItemMove(this);
}

// On an empty list this is -1, which means no selection.
void TiComponentEditorListBox::SelectLast() { SetItemIndex(Items()->Count() - 1); }

void TiComponentEditorListBox::DeleteSelectedObject() {
  const Integer count = Items()->Count();
  if (count == 0) return;
  const Integer index = ItemIndex();
  TObject* object = Items()->Objects(index);  // the list's index error when nothing is selected
  // The row goes before its object, so nothing that runs during the destruction can find the
  // object through this list.
  Items()->Delete(index);
  // A plot object leaves the plot through Free, while it is still whole: its managers and the
  // layout ask it what it is as it goes.
  if (auto* plotObject = dynamic_cast<TiPlotObject*>(object))
    plotObject->Free();
  else
    delete object;
  const Integer remaining = Items()->Count();
  // Deleting row 1 of 5 selects the item that moved up into row 1; deleting row 4, the last, gives
  // min(4, 3) and selects row 3.
  if (remaining > 0) SetItemIndex(std::min(index, remaining - 1));
}

void TiComponentEditorListBox::DeleteObjectIndex(TObject* AObject) {
  Integer found = -1;
  for (Integer i = 0; i < Items()->Count() && found < 0; ++i)
    if (Items()->Objects(i) == AObject) found = i;
  // Only the first row holding the object is removed, and an unknown object leaves list and
  // selection alone.
  if (found < 0) return;
  // Read before the deletion, which may itself change the selection.
  const Integer selected = ItemIndex();
  Items()->Delete(found);
  const Integer remaining = Items()->Count();
  // With nothing selected the minimum stays -1, so no row becomes selected by accident.
  if (remaining > 0) SetItemIndex(std::min(selected, remaining - 1));
}

void TiComponentEditorListBox::Dispatch(TMessage& Message) {
  TListBox::Dispatch(Message);
  // Assigned after the base has answered, so this value is the one that counts.
  if (Message.Msg == WM_GETDLGCODE) Message.Result = kWantsAllKeysAndTab;
}

void TiComponentEditorListBox::KeyPress(Char& Key) {
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TListBox::KeyPress(Key);
}
