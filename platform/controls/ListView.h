#pragma once
// TListView: items with sub-items shown in columns under a header (report style), with single or
// multiple selection, a focused item distinct from the selection, check boxes and custom sorting.
//
// Every state change of an item, by the user or by program, asks OnChanging (which may refuse)
// and reports OnChange with ctState and OnSelectItem; when one selection replaces another, the
// old item's deselection is reported before the new item's selection, so the item reported last
// is the one that now holds the state.

#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/system/StringList.h"

class TCustomListView;
class TListItems;

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
enum TItemState { isNone, isCut, isDropHilited, isFocused, isSelected, isActivating };
using TItemStates = Set<TItemState>;
enum TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };

class TListItem {
public:
  TListItem(TListItems* AOwner);
  ~TListItem();
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;

  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TStrings* SubItems() const { return FSubItems.get(); }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  Integer Index() const;
  TCustomListView* ListView() const;
  void Delete();

private:
  friend class TCustomListView;
  friend class TListItems;
  TListItems* FOwner;
  String FCaption;
  std::unique_ptr<TStringList> FSubItems;
  Integer FImageIndex = -1;
  void* FData = nullptr;
  bool FSelected = false;
  bool FFocused = false;
  bool FChecked = false;
};

class TListItems {
public:
  explicit TListItems(TCustomListView* AOwner) : FOwner(AOwner) {}
  ~TListItems();
  TListItem* Add() { return Insert(Count()); }
  // Index may equal Count (appends); anything else out of range raises.
  TListItem* Insert(Integer Index);
  void Delete(Integer Index);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TListItem* Item(Integer Index) const;
  Integer IndexOf(const TListItem* Item) const;
  void BeginUpdate();
  void EndUpdate();
  TCustomListView* Owner() const { return FOwner; }

private:
  friend class TCustomListView;
  TCustomListView* FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
  Integer FUpdateCount = 0;
};

class TListColumns;

class TListColumn {
public:
  TListColumn(TListColumns* AOwner) : FOwner(AOwner) {}
  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Zero hides the column; negative widths are taken as zero.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  Integer Index() const;

private:
  TListColumns* FOwner;
  String FCaption;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
};

class TListColumns {
public:
  explicit TListColumns(TCustomListView* AOwner) : FOwner(AOwner) {}
  TListColumn* Add();
  void Delete(Integer Index);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TListColumn* Items(Integer Index) const;
  Integer IndexOf(const TListColumn* Column) const;
  TCustomListView* Owner() const { return FOwner; }

private:
  TCustomListView* FOwner;
  std::vector<std::unique_ptr<TListColumn>> FItems;
};

using TLVChangeEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVSelectItemEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVDeletedEvent = TMethodEvent<void(TObject* Sender, TListItem* Item)>;
using TLVColumnClickEvent = TMethodEvent<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = TMethodEvent<void(TObject* Sender, TListItem* Item1, TListItem* Item2, Integer Data, Integer& Compare)>;
// A sort callback: negative when the first item goes first.
using TLVCompare = std::function<Integer(LPARAM Item1, LPARAM Item2, LPARAM Data)>;

class TCustomListView : public TCustomControl {
  PUBLISHED_CLASS(TCustomListView)
  explicit TCustomListView(TComponent* AOwner);
  ~TCustomListView() override;

  TListItems* Items() const { return FItems.get(); }
  TListColumns* Columns() const { return FColumns.get(); }
  TViewStyle ViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle Value);
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool RowSelect() const { return FRowSelect; }
  void SetRowSelect(bool Value);
  bool Checkboxes() const { return FCheckboxes; }
  void SetCheckboxes(bool Value);
  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }

  // The first selected item, nullptr for none; setting it selects that item alone.
  TListItem* Selected() const;
  void SetSelected(TListItem* Value);
  Integer SelCount() const;
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* Value);
  // The next item after StartItem (from the top when nullptr) holding all of States.
  TListItem* GetNextItem(TListItem* StartItem, TSearchDirection Direction, TItemStates States) const;
  // The item at (X, Y) in client coordinates; outside a label (without RowSelect) nullptr.
  TListItem* GetItemAt(Integer X, Integer Y) const;
  void ClearSelection();
  void SelectAll();

  bool CustomSort(TLVCompare SortProc, LPARAM Data);
  bool AlphaSort();

  // Layout of the report view, in client coordinates.
  Integer HeaderHeight() const;
  Integer RowHeight() const;
  TRect ItemRect(Integer Index) const;

  TLVChangeEvent OnChange;
  TLVChangingEvent OnChanging;
  TLVSelectItemEvent OnSelectItem;
  TLVDeletedEvent OnDeletion;
  TLVColumnClickEvent OnColumnClick;
  TLVCompareEvent OnCompare;

protected:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumn;
  friend class TListColumns;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // The arrow keys move within the list rather than between controls.
  void Dispatch(TMessage& Message) override;

private:
  // Applies a state change through OnChanging/OnChange/OnSelectItem; false when refused.
  bool ChangeState(TListItem* Item, TItemState State, bool Value);
  bool AskChanging(TListItem* Item, TItemChange Change);
  void Changed(TListItem* Item, TItemChange Change);
  void ItemDeleting(TListItem* Item);
  void ListChanged();
  void ClickItem(TListItem* Item, TShiftState Shift);
  void PaintItem(TCanvas* Canvas, Integer Index);
  Integer ColumnsWidth() const;

  std::unique_ptr<TListItems> FItems;
  std::unique_ptr<TListColumns> FColumns;
  TViewStyle FViewStyle = vsIcon;
  bool FMultiSelect = false;
  bool FRowSelect = false;
  bool FCheckboxes = false;
  bool FShowColumnHeaders = true;
  bool FReadOnly = false;
  TListItem* FAnchor = nullptr;  // where a Shift-click range starts
};

class TListView : public TCustomListView {
  PUBLISHED_CLASS(TListView)
  explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
};
