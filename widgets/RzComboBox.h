#pragma once
// TRzCustomComboBox / TRzComboBox: the toolkit's combo box. Typing searches the list: the first
// item that starts with what was typed is selected and the rest of its text offered, selected,
// after the caret (the list styles select by the typed prefix too, forgotten after a pause).
// Text that is no item may be typed only with AllowEdit; leaving such text fires OnNotInList.
// Read-only, Tab on Enter, a beep on keys that match nothing, a list at least as wide as its
// widest item, colours by state and the toolkit's frame and flat drop button painted over the
// platform's combo box. TRzComboBox adds a parallel list of values.

#include <memory>

#include "platform/classes/Timer.h"
#include "platform/controls/ComboBox.h"
#include "platform/system/StringList.h"
#include "widgets/RzFramedControl.h"

namespace Rz {

// The item data of an item being deleted (not called for items without data).
using TRzDeleteComboItemEvent = TMethodEvent<void(TObject* Sender, void* Item)>;

// Milliseconds without keys after which a list-style combo forgets what was typed.
inline Integer SearchResetDelay = 1500;

class TRzCustomComboBox : public TRzFramedControl<TCustomComboBox> {
  PUBLISHED_CLASS(TRzCustomComboBox)
  explicit TRzCustomComboBox(TComponent* AOwner);
  ~TRzCustomComboBox() override;

  // The toolkit's search and completion.
  bool AutoComplete() const { return FAutoComplete; }
  void SetAutoComplete(bool Value) { FAutoComplete = Value; }
  // Text that matches no item may be typed, pasted, cut or deleted.
  bool AllowEdit() const { return FAllowEdit; }
  void SetAllowEdit(bool Value) { FAllowEdit = Value; }
  bool BeepOnInvalidKey() const { return FBeepOnInvalidKey; }
  void SetBeepOnInvalidKey(bool Value) { FBeepOnInvalidKey = Value; }
  // Completion keeps the typed letters in their typed case.
  bool KeepSearchCase() const { return FKeepSearchCase; }
  void SetKeepSearchCase(bool Value) { FKeepSearchCase = Value; }
  // A fixed width for the dropped list; 0 or less: as wide as the widest item.
  Integer DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(Integer Value) { FDropDownWidth = Value; }
  // The width the list was given when it last dropped down (never narrower than the combo then);
  // 0 before it first drops.
  Integer ActualDropDownWidth() const { return FActualDropDownWidth; }
  bool TabOnEnter() const { return FTabOnEnter; }
  void SetTabOnEnter(bool Value) { FTabOnEnter = Value; }
  bool ReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value);
  // What the user has typed so far.
  String SearchString() const { return FSearchString; }
  void ClearSearchString() { FSearchString.clear(); }

  // ---- the items --------------------------------------------------------------------------
  Integer Add(const String& S) { return Items()->Add(S); }
  Integer AddObject(const String& S, TObject* Object) { return Items()->AddObject(S, Object); }
  void Insert(Integer Index, const String& S) { Items()->Insert(Index, S); }
  void InsertObject(Integer Index, const String& S, TObject* Object) { Items()->InsertObject(Index, S, Object); }
  virtual void Delete(Integer Index) { Items()->Delete(Index); }
  virtual void ClearItems() { Items()->Clear(); }
  Integer Count() const { return Items()->Count(); }
  // The first item of that whole text, without regard to case; -1 when none.
  virtual Integer IndexOf(const String& S) { return Items()->IndexOf(S); }
  // Selects the item of that whole text (FindItem) or the first starting with it
  // (FindClosestItem); false, and nothing selected anew, when there is none.
  bool FindItem(const String& S);
  bool FindClosestItem(const String& S);
  // Sets the text without completing it.
  void ForceText(const String& Value);

  bool IsReadOnly() const override { return FReadOnly; }
  void UpdateFrame(bool ViaMouse, bool Entering) override;
  void SetFrameVisible(bool Value) override;
  void SetFlatButtons(bool Value) override;
  void SetFlatButtonColor(TColor Value) override;

  TRzDeleteComboItemEvent OnDeleteItem;
  TNotifyEvent OnMatch;       // completion selected another item
  TNotifyEvent OnNotInList;   // the focus left text that is no item
  TNotifyEvent OnSelEndCancel;
  TNotifyEvent OnSelEndOk;

  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

protected:
  virtual void InvalidKeyBeep();
  // List styles: selects the first item starting with Text, which becomes the search string.
  virtual void SelectMatch(const String& Text, Char Key);
  // Edit styles: selects the first item starting with Text and selects the rest of its text;
  // false when there is none.
  virtual bool CompleteText(const String& Text);
  // The first item starting with Text, without regard to case; -1 when none.
  virtual Integer FindPrefix(const String& Text);
  virtual void DoDeleteItem(void* Item);
  virtual void Match();
  virtual void NotInList();
  virtual void SelEndCancel();
  virtual void SelEndOk();
  void ComboWndProc(TMessage& Message, HWND ComboWnd, const TWndMethod& ComboProc) override;
  void KeyPress(Char& Key) override;
  void DropDown() override;
  void CloseUp() override;
  TColor FieldColor() override { return Color(); }

  bool FShowFocus = true;  // selected owner-drawn items get a focus rectangle

private:
  bool HasEditPart() const { return Style() == csDropDown || Style() == csSimple; }
  // The edit part's keys and characters; true when consumed.
  bool EditKeyDown(TMessage& Message);
  bool EditChar(TMessage& Message, const TWndMethod& ComboProc);
  bool EditBackspace(TMessage& Message, const TWndMethod& ComboProc);
  bool EditPrintable(TMessage& Message, const TWndMethod& ComboProc);
  // The list styles' keys and characters; true when consumed.
  bool ListKey(TMessage& Message);
  // The text the program set: a drop-down combo completes it.
  void ProgramTextChanged();
  void SearchTimerFired(TObject* Sender);
  void PostTab();
  void SetEditText(const String& Value);
  void DrawOwnerItem(TMessage& Message);
  // The toolkit's painting over the platform's, in window coordinates.
  void PaintOverlay(TCanvas* Canvas);
  // On a device context whose origin is ClientOrigin of the window (0, 0 for the whole window).
  void PaintOverlayOn(HDC DC, TPoint ClientOrigin);
  Integer WidestItem();

  bool FAutoComplete = true;
  bool FAllowEdit = true;
  bool FBeepOnInvalidKey = true;
  bool FKeepSearchCase = false;
  String FSearchString;
  Integer FDropDownWidth = 0;
  Integer FActualDropDownWidth = 0;
  Integer FKeyCount = 0;  // a list-style search key is being handled
  std::unique_ptr<TTimer> FTimer;
  bool FTabOnEnter = false;
  // The text changes now come from the user's typing, key or pick: they are not completed.
  bool FTyping = false;
  // The Enter key went down on a dropped list: it picks, it does not move on, and the next text
  // set by the program keeps the search.
  bool FEnterPressed = false;
  bool FReadOnly = false;
  bool FSysKeyDown = false;
};

class TRzComboBox : public TRzCustomComboBox {
  PUBLISHED_CLASS(TRzComboBox)
  explicit TRzComboBox(TComponent* AOwner);
  ~TRzComboBox() override;

  // Values[i] stands for item i; an empty or missing entry stands for the item's text.
  TStrings* Values() const { return FValues.get(); }
  void SetValues(TStrings* Value) { FValues->Assign(Value); }
  String ItemValue(Integer Index);
  // The selected item's value (for the edit styles the item of the text), else the text.
  String Value();
  // Selects the first item whose value is exactly Value (none: no item).
  void SetValue(const String& Value);

  void ClearItemsValues();
  void AddItemValue(const String& Item, const String& Value);
  void InsertItemValue(Integer Index, const String& Item, const String& Value);
  void DeleteItemValue(Integer Index);

protected:
  void Change() override;
  void Click() override;

private:
  void ApplyValue(const String& Value, bool Force);
  void ValuesChanged(TObject* Sender);
  // Values reaches Index (missing entries stand for their items' texts).
  void PadValues(Integer Index);

  String FValue;
  std::unique_ptr<TStringList> FValues;
  bool FInSetValue = false;
  bool FForceSetValue = false;
};

}  // namespace Rz
