#pragma once
// The editor kit's choice and container controls: page control, push button, group box, check
// box, radio group, combo box and the object list box. Each loads values silently and reports a
// user's change through its own event and the form's UserChange (iCustomEditorForm.h).

#include "charting/base/iCheckBox.h"
#include "charting/base/iRadioGroup.h"
#include "charting/editor/iCustomEditorForm.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"

class TiComponentEditorPageControl : public TPageControl {
  PUBLISHED_CLASS(TiComponentEditorPageControl)
  explicit TiComponentEditorPageControl(TComponent* AOwner) : TPageControl(AOwner) {}
  // Kept with the form; nothing else reads it.
  Integer TabIndex() const { return FTabIndex; }
  void SetTabIndex(Integer Value) { FTabIndex = Value; }
  void Dispatch(TMessage& Message) override;

protected:
  void KeyPress(Char& Key) override;

private:
  Integer FTabIndex = 0;
};

class TiComponentEditorButton : public TButton {
  PUBLISHED_CLASS(TiComponentEditorButton)
  explicit TiComponentEditorButton(TComponent* AOwner) : TButton(AOwner) {}

protected:
  void KeyPress(Char& Key) override;
};

class TiComponentEditorGroupBox : public TGroupBox {
  PUBLISHED_CLASS(TiComponentEditorGroupBox)
  explicit TiComponentEditorGroupBox(TComponent* AOwner) : TGroupBox(AOwner) {}
};

class TiComponentEditorCheckBox : public TiCheckBox {
  PUBLISHED_CLASS(TiComponentEditorCheckBox)
  explicit TiComponentEditorCheckBox(TComponent* AOwner) : TiCheckBox(AOwner) {}
  bool AsBoolean() const { return Checked(); }
  void SetAsBoolean(bool Value);
  void Disable();
  void Enable() { SetEnabled(true); }
  void Dispatch(TMessage& Message) override;
  // OnClick comes from the change report only, so a click that toggles fires it once.
  void Click() override {}

protected:
  // The base report, then the form's UserChange (not while loading by code), then OnClick.
  void DoChange() override;
  void KeyPress(Char& Key) override;

private:
  bool FBlockingEvents = false;
};

class TiComponentEditorRadioGroup : public TiRadioGroup {
  PUBLISHED_CLASS(TiComponentEditorRadioGroup)
  explicit TiComponentEditorRadioGroup(TComponent* AOwner) : TiRadioGroup(AOwner) {}
  Integer AsInteger() const { return ItemIndex(); }
  void SetAsInteger(Integer Value);
  void Disable();
  void Enable() { SetEnabled(true); }
  // OnClick, then the form's UserChange unless loading by code.
  void Click() override;

protected:
  void KeyPress(Char& Key) override;

private:
  bool FBlockingEvents = false;
};

class TiComponentEditorComboBox : public TComboBox {
  PUBLISHED_CLASS(TiComponentEditorComboBox)
  explicit TiComponentEditorComboBox(TComponent* AOwner) : TComboBox(AOwner) {}
  Integer AsInteger() { return ItemIndex(); }
  void SetAsInteger(Integer Value);
  String AsString() { return Text(); }
  void SetAsString(const String& Value);
  void Disable();
  void Enable();
  void Dispatch(TMessage& Message) override;

protected:
  void KeyPress(Char& Key) override;

private:
  bool FBlockingEvents = false;
};

// What an item of the object list shows: a colour box and a text, both changeable by the handler.
using TiListBoxGetDataEvent =
    TMethodEvent<void(TObject* Sender, Integer Index, bool& DrawColorBox, TColor& AColor, String& AText)>;

class TiComponentEditorListBox : public TListBox {
  PUBLISHED_CLASS(TiComponentEditorListBox)
  explicit TiComponentEditorListBox(TComponent* AOwner);

  void SelectLast();
  // Deletes the selected item and frees its object; the selection stays at the same place.
  void DeleteSelectedObject();
  // Deletes the item holding AObject without freeing it; nothing when no item holds it.
  void DeleteObjectIndex(TObject* AObject);
  // Moves the selected item to the row dropped on.
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  void Dispatch(TMessage& Message) override;

  TiListBoxGetDataEvent OnGetData;
  TNotifyEvent OnItemMove;

protected:
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void KeyPress(Char& Key) override;
};
