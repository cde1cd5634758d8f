#pragma once
// TCustomComboBox / TComboBox: a selection field (an edit part for csDropDown and csSimple) with
// a list, dropped down in a popup window (ComboDropDown.cpp) or, for csSimple, always shown
// under the edit in a child window (ComboListWindow.cpp); either list has a vertical scroll bar
// while its items overflow.
//
// The control is its own combo window: the CB_ messages are its built-in behaviour
// (DefaultHandler), Items sends them, and notifications go to the parent as WM_COMMAND, reflected
// back as CN_COMMAND:
//   - a pick from the dropped list (click, Enter, F4, Alt+Up/Down): the item selected, then
//     CBN_SELENDOK, CBN_CLOSEUP,
//     then CBN_SELCHANGE; CBN_SELCHANGE makes Text the item's and fires OnChange, OnSelect and
//     OnClick; Esc, a click outside the list, losing the focus or DroppedDown := false close it
//     with CBN_SELENDCANCEL and CBN_CLOSEUP and change nothing;
//   - the arrow keys and typed first letters on a closed list: CBN_SELCHANGE;
//   - typing in the edit part: CBN_EDITUPDATE, CBN_EDITCHANGE (OnChange);
//   - opening: CBN_DROPDOWN (OnDropDown, which may still fill Items) before the list shows.
// Setting ItemIndex or Text by program fires none of them.
//
// The edit part has its own window handle (EditHandle). Its key, character and mouse messages
// pass through EditWndProc and then ComboWndProc(Message, EditHandle, default edit procedure)
// before the edit acts on them, so a descendant overriding ComboWndProc sees them first and may
// consume them (by not calling the inherited one). Messages sent to EditHandle (EM_SETSEL,
// EM_SETREADONLY, WM_CUT, WM_PASTE, ...) take the same road.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/DropDown.h"
#include "platform/controls/LineEditEngine.h"
#include "platform/controls/LineLayout.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListModel.h"

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboDropDown;
class TComboSimpleList;

class TCustomComboBox : public TCustomControl {
  PUBLISHED_CLASS(TCustomComboBox)
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  TComboBoxStyle Style() const { return FComboStyle; }
  void SetStyle(TComboBoxStyle Value);
  Integer ItemIndex();
  void SetItemIndex(Integer Value);
  bool Sorted() const { return FModel.Sorted(); }
  void SetSorted(bool Value);
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  Integer DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(Integer Value) { FDropDownCount = Value < 1 ? 1 : Value; }
  bool DroppedDown();
  void SetDroppedDown(bool Value);
  // The list's width: never narrower than the control.
  Integer DroppedWidth();
  void SetDroppedWidth(Integer Value);
  // A typed character opens a closed list.
  bool AutoDropDown() const { return FAutoDropDown; }
  void SetAutoDropDown(bool Value) { FAutoDropDown = Value; }
  // Kept for form files: every pick closes the list here.
  bool AutoCloseUp() const { return FAutoCloseUp; }
  void SetAutoCloseUp(bool Value) { FAutoCloseUp = Value; }
  Integer MaxLength() const { return FEdit.MaxLength(); }
  void SetMaxLength(Integer Value);
  // Shown greyed in an empty edit part while the control is not focused.
  String TextHint() const { return FTextHint; }
  void SetTextHint(const String& Value);
  TEditCharCase CharCase() const { return FEdit.CharCase(); }
  void SetCharCase(TEditCharCase Value);
  Integer SelStart();
  void SetSelStart(Integer Value);
  Integer SelLength();
  void SetSelLength(Integer Value);
  String SelText() const { return FEdit.SelText(); }
  void SelectAll();
  void Clear();
  void AddItem(const String& Item, TObject* AObject) { FItems->AddObject(Item, AObject); }
  // The edit part's window (nullptr for the list styles) and the list's (a simple combo's list
  // window, else the dropped list).
  HWND EditHandle() const { return HasEdit() ? FEditHandle : nullptr; }
  HWND ListHandle();
  // The canvas items are drawn on: the list's while it draws its items, else the control's.
  TCanvas* Canvas() const;

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  // A simple combo's list window shows what changed too.
  void Invalidate() override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  // What the edit part's messages pass through, in this order: EditWndProc, then ComboWndProc
  // with ComboWnd = EditHandle and ComboProc = the edit's own behaviour.
  virtual void EditWndProc(TMessage& Message);
  virtual void ComboWndProc(TMessage& Message, HWND ComboWnd, const TWndMethod& ComboProc);
  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(Integer Index, Integer& Height);
  void Paint() override;
  // The colour of the field behind the text.
  virtual TColor FieldColor() { return Enabled() ? Color() : clBtnFace; }
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void KeyPress(Char& Key) override;
  void CreateParams(TCreateParams& Params) override;
  // A form file may name the item index and a list style's text before its items: they are
  // applied once everything is read.
  void Loaded() override;

  Integer FOwnerItemHeight = 16;  // the ItemHeight of the owner-drawn styles

private:
  friend class TComboListWindow;
  friend class TComboDropDown;
  friend class TComboSimpleList;
  bool HasEdit() const { return FComboStyle == csDropDown || FComboStyle == csSimple; }
  bool IsOwnerDraw() const { return FComboStyle == csOwnerDrawFixed || FComboStyle == csOwnerDrawVariable; }
  LRESULT ComboMessage(UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled);
  void EditDefaultProc(TMessage& Message);
  Integer InsertItem(Integer Index, const String& Text, bool Sorted);
  void DeleteItem(Integer Index);
  void Notify(Word Code);
  // The selection by program (no notification): the edit part shows the item.
  void SetCurSel(Integer Index);
  // A user's selection on a closed list: CBN_SELCHANGE when it changed.
  void UserSelect(Integer Index);
  void SetEditText(const String& Value);
  // The caret moved or the text changed: the edit part scrolls to keep the caret in view.
  void EditMoved();
  void EditChanged();
  // Built-in keys of the combo (closed and dropped); false when the key is not one of them.
  bool ComboKeyDown(Word Key, TShiftState Shift);
  bool TypeSelect(Char Key);
  void ShowList(bool ByMousePress);
  // Closes the dropped list; Accept picks its highlighted item.
  void HideList(bool Accept);
  void MeasureAll();
  Integer StandardItemHeight();
  Integer FieldHeight();
  TRect ButtonRect();
  TRect FieldRect();
  TRect SimpleListRect();
  void PaintField(TCanvas* Canvas, const TRect& Field);
  void PaintEdit(TCanvas* Canvas, const TRect& Field);
  // Sends CN_DRAWITEM for an item onto canvas (the control's or a list window's).
  void DrawItemOn(TCanvas* Target, Integer Index, const TRect& Rect, UINT State);
  TLineLayout EditLayout();
  Integer EditIndexAt(Integer X);

  std::unique_ptr<TStrings> FItems;
  TListModel FModel;
  TLineEditEngine FEdit;
  HWND FEditHandle = nullptr;
  std::unique_ptr<TComboDropDown> FDropDown;
  std::unique_ptr<TComboSimpleList> FSimpleList;  // csSimple only
  TCanvas* FDrawCanvas = nullptr;
  TComboBoxStyle FComboStyle = csDropDown;
  Integer FDropDownCount = 8;
  Integer FDroppedWidth = 0;
  bool FExtendedUI = false;
  bool FAutoDropDown = false;
  bool FAutoCloseUp = false;
  bool FDropped = false;
  bool FEditTracking = false;  // the mouse selects in the edit part
  Integer FEditScroll = 0;
  Integer FLoadedIndex = -1;
  String FLoadedText;
  String FTextHint;
};

class TComboBox : public TCustomComboBox {
  PUBLISHED_CLASS(TComboBox)
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// A window showing the combo's list: the items of the combo's model from its top index, drawn
// through the combo (CN_DRAWITEM), with a vertical scroll bar while they overflow.
class TComboListWindow : public TCustomControl {
public:
  explicit TComboListWindow(TCustomComboBox* Combo);
  // The scroll bar follows the model's count, visible rows and top index.
  void UpdateScrollBar();
  void Dispatch(TMessage& Message) override;

protected:
  // The ODS_ state an item is drawn in.
  virtual UINT ItemState(Integer Index) = 0;
  void Paint() override;

  TCustomComboBox* FCombo;
};

// The dropped list: a parentless popup window under (or above) the combo that holds the mouse
// capture while it shows, so a click anywhere else closes it.
class TComboDropDown : public TComboListWindow {
public:
  explicit TComboDropDown(TCustomComboBox* Combo);
  // Places and shows the list; ByMousePress: the button that opened it is still held.
  void Open(bool ByMousePress);
  void Close();
  Integer Hot() const { return FHot; }
  void SetHot(Integer Index);
  // Moves the highlight by rows (pages of the visible rows), clamped to the list.
  void MoveHot(Integer Rows);
  Integer VisibleRows();
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  UINT ItemState(Integer Index) override;

private:
  Integer FHot = -1;
  bool FPressed = false;        // the button went down on the list
  bool FOpenedByPress = false;  // the press that opened the list is still held
  bool FBarTracking = false;    // the scroll bar has the mouse
};

// A simple combo's list: a child window under the edit part, showing the selection. A click
// selects (as the arrow keys on the combo do) and the focus stays with the combo, which takes
// the wheel too.
class TComboSimpleList : public TComboListWindow {
public:
  explicit TComboSimpleList(TCustomComboBox* Combo);
  void Dispatch(TMessage& Message) override;

protected:
  UINT ItemState(Integer Index) override;
};
