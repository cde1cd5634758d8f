#pragma once
// What the list box and the combo box's list share: the items with their data, sorted insertion,
// prefix and exact search, the selection (single or multiple, with caret and anchor), the top
// index and the vertical geometry of fixed and variable item heights; the owner-draw state; and
// the Items string list that works through the control's own list messages, as callers may
// send those messages directly and must see the same list.

#include <functional>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Set.h"
#include "platform/system/StringList.h"

class TWinControl;
class TFont;
class TCanvas;

// Bit i is the ODS_ flag 1 << i, so a DRAWITEMSTRUCT's itemState converts with FromBits.
enum TOwnerDrawStateItem {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
  odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit,
};
using TOwnerDrawState = Set<TOwnerDrawStateItem>;
inline TOwnerDrawState OwnerDrawStateOf(UINT itemState) { return TOwnerDrawState::FromBits(itemState & 0xFFFF); }

class TListModel {
public:
  struct TItem {
    String Text;
    UINT_PTR Data = 0;
    Integer Height = 0;  // variable-height lists only
    bool Selected = false;
  };

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TItem& Item(Integer index) const { return FItems.at(index); }
  bool ValidIndex(Integer index) const { return index >= 0 && index < Count(); }

  // Sorted lists insert at the item's place in case-insensitive text order (after equal items).
  bool Sorted() const { return FSorted; }
  // Turning sorting on sorts the present items; selection and caret stay with their items.
  void SetSorted(bool value);
  // LB_ADDSTRING: at the end or, sorted, at its place. Returns the index.
  Integer Add(const String& text, Integer height = 0);
  // LB_INSERTSTRING: at index (-1 = the end) even in a sorted list; -1 when index is past the end.
  Integer Insert(Integer index, const String& text, Integer height = 0);
  // Removes one item; false when index is not an item.
  bool Delete(Integer index);
  void Clear();
  bool SetData(Integer index, UINT_PTR data);
  bool SetItemHeight(Integer index, Integer height);
  // Copies the item's text and a terminating zero to buffer, as LB_GETTEXT and CB_GETLBTEXT
  // do; returns the text's length, or -1 when index is not an item.
  Integer CopyText(Integer index, Char* buffer) const;

  // Case-insensitive searches that start after `start` (-1 or past the end: from the top) and
  // wrap round to it; -1 when nothing matches.
  Integer FindPrefix(Integer start, const String& prefix) const;
  Integer FindExact(Integer start, const String& text) const;

  // ---- selection ----------------------------------------------------------------------------
  bool MultiSelect() const { return FMultiSelect; }
  // Leaving multiple selection keeps only the caret's item selected (if it was).
  void SetMultiSelect(bool value);
  // Single selection: the selected item or -1. Multiple selection: the caret (focused item).
  Integer ItemIndex() const;
  // Single selection: selects index alone (-1 or a bad index: none).
  void SetCurSel(Integer index);
  bool Selected(Integer index) const { return ValidIndex(index) && FItems[index].Selected; }
  // Multiple selection: one item on or off. Single selection: on selects it, off clears it
  // when it was selected.
  void SetSelected(Integer index, bool value);
  void SelectRange(Integer first, Integer last, bool value);
  void ClearSelection();
  Integer SelCount() const;
  Integer Caret() const { return FCaret; }
  void SetCaret(Integer index);
  Integer Anchor() const { return FAnchor; }
  void SetAnchor(Integer index) { FAnchor = ValidIndex(index) ? index : -1; }

  // ---- vertical geometry --------------------------------------------------------------------
  Integer ItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer value) { FItemHeight = value > 0 ? value : 1; }
  bool VariableHeight() const { return FVariableHeight; }
  void SetVariableHeight(bool value) { FVariableHeight = value; }
  Integer HeightOf(Integer index) const;
  // The client height items are laid out in; scrolling stops when the last item shows whole.
  Integer ViewHeight() const { return FViewHeight; }
  void SetViewHeight(Integer value);
  Integer TopIndex() const { return FTopIndex; }
  void SetTopIndex(Integer index);
  Integer MaxTopIndex() const;
  // Items from the top index that show whole (at least 1 while there are items).
  Integer VisibleCount() const;
  // Scrolls the least so the item shows whole.
  void MakeVisible(Integer index);
  // The item's top relative to the client top (negative above the top index).
  Integer ItemTop(Integer index) const;
  // The item under y (client coordinates), or -1 below the last item or above the client.
  Integer ItemAtY(Integer y) const;
  // Item index after moving `rows` rows from index (pages of VisibleCount), clamped to the list.
  Integer Step(Integer index, Integer rows) const;
  // Gives each item the height measure makes of proposed (variable-height lists).
  void MeasureAll(Integer proposed, const std::function<void(Integer index, Integer& height)>& measure);

private:
  Integer SortedPosition(const String& text) const;
  void Inserted(Integer index);
  void ClampTop();

  std::vector<TItem> FItems;
  bool FSorted = false;
  bool FMultiSelect = false;
  Integer FCaret = -1;
  Integer FAnchor = -1;
  Integer FItemHeight = 16;
  bool FVariableHeight = false;
  Integer FViewHeight = 0;
  Integer FTopIndex = 0;
};

// The message ids one kind of list control answers, so one Items class serves both.
struct TListMessageIds {
  UINT AddString, InsertString, DeleteString, ResetContent, GetCount, GetText, GetTextLen, GetItemData,
      SetItemData, FindStringExact;
  LRESULT Err;
};
extern const TListMessageIds ListBoxMessageIds;
extern const TListMessageIds ComboBoxMessageIds;

// A control's Items: every call is a list message to the control, so a subclass that watches
// those messages sees every change. Objects travel as the items' data.
class TListControlStrings : public TStrings {
public:
  TListControlStrings(TWinControl* control, const TListMessageIds& ids) : FControl(control), FIds(ids) {}
  Integer Add(const String& s) override;
  Integer AddObject(const String& s, TObject* object) override;
  void Clear() override;
  void Delete(Integer index) override;
  void Insert(Integer index, const String& s) override;
  void InsertObject(Integer index, const String& s, TObject* object) override;
  // Case-insensitive, as the list's own exact search.
  Integer IndexOf(const String& s) override;

protected:
  String Get(Integer index) override;
  Integer GetCount() override;
  TObject* GetObject(Integer index) override;
  void PutObject(Integer index, TObject* object) override;

private:
  LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  TWinControl* FControl;
  const TListMessageIds& FIds;
};

// The height of a standard (not owner-drawn) item: the font's line height.
Integer ListFontHeight(TFont* Font);
// A list notification as the framework's list windows send it: WM_COMMAND with the window's
// identifier and the code to the parent, which reflects it back to the control as CN_COMMAND.
void SendCommandNotification(TWinControl* Control, Word Code);
// Scrolls the rows for a WM_VSCROLL code, the thumb codes to the track position of Window's
// vertical bar; false for a code that does not scroll.
bool ScrollRows(TListModel& Model, HWND Window, Word Code);
// Scrolls the rows for a wheel turn: the system's lines per notch, or a page.
void ScrollRowsByWheel(TListModel& Model, Integer WheelDelta);
// Answers CN_DRAWITEM and CN_MEASUREITEM of a list (result 1). Drawing: the canvas takes the
// control's font and colour (the highlight colours for a selected row), Draw paints a row
// (index -1, an empty list's focus row, is only filled) and a focused row gets the focus
// rectangle. Measuring: Measure may change the proposed height.
void AnswerOwnerDraw(TMessage& Message, TCanvas* Canvas, TFont* Font, TColor Color,
                     const std::function<void(Integer Index, TRect Rect, TOwnerDrawState State)>& Draw,
                     const std::function<void(Integer Index, Integer& Height)>& Measure);
// EListError "List index out of bounds (Index)".
[[noreturn]] void ListIndexError(Integer Index);
// WM_DELETEITEM for an item with data that leaves the list (nothing when Target is nullptr).
void SendDeleteItem(TWinControl* Target, UINT CtlType, HWND Item, Integer Index, UINT_PTR Data);
