#pragma once
// TCustomListBox / TListBox: a scrolling list of strings with objects, single or multiple
// selection, standard or owner-drawn items.
//
// The control behaves as its own list window: the LB_ messages (ControlMessages.h, ListModel.h)
// are its built-in behaviour in DefaultHandler, Items sends them, and a user's selection change
// goes to the parent as WM_COMMAND LBN_SELCHANGE (LBN_DBLCLK for a double click), reflected back
// as CN_COMMAND, where it becomes OnClick (OnDblClick). Setting ItemIndex or Selected[] by
// program fires nothing. Items are drawn through CN_DRAWITEM and DrawItem, so OnDrawItem and
// descendants see every item with its owner-draw state; items with non-zero data that go away
// are announced to the parent with WM_DELETEITEM.

#include <memory>

#include "platform/controls/Controls.h"
#include "platform/controls/ListModel.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

using TDrawItemEvent = TMethodEvent<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TMethodEvent<void(TWinControl* Control, Integer Index, Integer& Height)>;

class TCustomListBox : public TCustomControl {
  PUBLISHED_CLASS(TCustomListBox)
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer Count() { return FItems->Count(); }
  // The selected item (multiple selection: the focused item); -1 for none.
  Integer ItemIndex();
  void SetItemIndex(Integer Value);
  bool Selected(Integer Index);
  void SetSelected(Integer Index, bool Value);
  // The number of selected items; -1 for a single-selection list.
  Integer SelCount();
  Integer TopIndex();
  void SetTopIndex(Integer Value);
  Integer ItemHeight();
  void SetItemHeight(Integer Value);
  bool Sorted() const { return FModel.Sorted(); }
  void SetSorted(bool Value);
  TListBoxStyle Style() const { return FListStyle; }
  void SetStyle(TListBoxStyle Value);
  bool MultiSelect() const { return FModel.MultiSelect(); }
  void SetMultiSelect(bool Value);
  // With MultiSelect: Shift extends from the anchor and Ctrl toggles (else a click toggles).
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  // Keeps the height a whole number of items.
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);

  void AddItem(const String& Item, TObject* AObject) { FItems->AddObject(Item, AObject); }
  void Clear() { FItems->Clear(); }
  void ClearSelection();
  void SelectAll();
  void DeleteSelected();
  // The item under Pos (client coordinates); below the last item: Count, or -1 when Existing;
  // outside the client area: -1.
  Integer ItemAtPos(TPoint Pos, bool Existing);
  // The item's rectangle in client coordinates (Count: the row after the last).
  TRect ItemRect(Integer Index);

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  Integer FOwnerItemHeight = 16;  // the ItemHeight of the owner-drawn styles

  void CreateParams(TCreateParams& Params) override;
  // The scroll bar set up before the window existed is applied to it.
  void CreateWnd() override;
  void Paint() override;
  // Draws one item on Canvas (OnDrawItem when assigned, else the text).
  virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(Integer Index, Integer& Height);
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Resize() override;

private:
  LRESULT ListMessage(UINT Msg, WPARAM WParam, LPARAM LParam, bool& Handled);
  Integer InsertItem(Integer Index, const String& Text, bool Sorted);
  void DeleteItem(Integer Index);
  void ResetContent();
  void Notify(Word Code);
  void SelectionChanged();
  void UpdateScrollBar();
  void UpdateViewHeight();
  Integer StandardItemHeight();
  void ClickAt(Integer Index, TShiftState Shift);
  void KeyNavigate(Word Key, TShiftState Shift);
  void MoveCaretTo(Integer Index, TShiftState Shift);
  void TypeSelect(Char Key);
  void Scroll(Word Code);
  UINT ItemState(Integer Index);

  std::unique_ptr<TStrings> FItems;
  TListModel FModel;
  TListBoxStyle FListStyle = lbStandard;
  bool FExtendedSelect = true;
  bool FIntegralHeight = false;
  TBorderStyle FBorderStyle = bsSingle;
  bool FTracking = false;  // left button held after a press on an item
};

class TListBox : public TCustomListBox {
  PUBLISHED_CLASS(TListBox)
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};
