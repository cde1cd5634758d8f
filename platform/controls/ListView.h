#pragma once
// TListView: items with a caption, sub-items, pictures and states, shown in one of four styles:
// large icons in rows (vsIcon), small icons in rows (vsSmallIcon), a list filled column by column
// (vsList), or a report with one column per sub-item under a header (vsReport).
//
// Every state change of an item, by the user or by program, asks OnChanging (which may refuse)
// and reports OnChange with ctState and OnSelectItem; when one selection replaces another, the
// old item's deselection is reported before the new item's selection, so the item reported last
// is the one that now holds the state.
//
// The control tells itself what happens as the native list control tells its owner, through
// CN_NOTIFY: item changing and changed (an NMLISTVIEW with the state bits before and after, so a
// check-box change reads 0x1000 <-> 0x2000), an item dragged with the left or right button
// beyond the drag distance (LVN_BEGINDRAG, LVN_BEGINRDRAG: iItem and ptAction), the display info of each text and picture as it is
// painted or measured (NMLVDISPINFO: texts are call-backs, asked every time), and the info tip
// of the item under the resting mouse (NMLVGETINFOTIP), and a left press as NM_CLICK once it has
// selected, a right press as NM_RCLICK when it goes up without having dragged (NMITEMACTIVATE; a
// non-zero answer to NM_RCLICK takes the context menu). The default handling gives the item's
// own texts, OnGetImageIndex, OnChanging/OnChange/OnSelectItem and OnInfoTip; a descendant may
// answer them its own way in Dispatch. The report's header is a THeaderControl child (Header),
// whose notifications reach the list view as WM_NOTIFY. Typed characters are the list's own
// (they search the items' captions, IncrementalSearch.h), never a mnemonic of another control.

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/controls/Controls.h"
#include "platform/controls/IncrementalSearch.h"
#include "platform/controls/ItemNotify.h"
#include "platform/system/StringList.h"

class TCustomListView;
class TListItems;
class TCustomImageList;
class TCustomEdit;
class TLabelEditor;
class THeaderControl;
class THintWindow;

// ---- the notifications ---------------------------------------------------------------------

enum : UINT {
  LVN_FIRST = 0u - 100u,
  LVN_ITEMCHANGING = LVN_FIRST - 0,
  LVN_ITEMCHANGED = LVN_FIRST - 1,
  LVN_BEGINDRAG = LVN_FIRST - 9,
  LVN_BEGINRDRAG = LVN_FIRST - 11,
  LVN_GETINFOTIP = LVN_FIRST - 58,
  LVN_GETDISPINFO = LVN_FIRST - 77,
};
// What changed (uChanged) or is asked for (mask).
enum : UINT { LVIF_TEXT = 0x1, LVIF_IMAGE = 0x2, LVIF_PARAM = 0x4, LVIF_STATE = 0x8 };
// Item state bits: the overlay in bits 8-11 and the state picture in bits 12-15, both one more
// than the index (0: none); a check box is state picture 1 (unchecked) or 2 (checked).
enum : UINT {
  LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_CUT = 0x4, LVIS_DROPHILITED = 0x8,
  LVIS_OVERLAYMASK = 0x0F00, LVIS_STATEIMAGEMASK = 0xF000,
};
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT Index) { return Index << 12; }

// An item's display information: iSubItem 0 is the caption, n the sub-item n-1; lParam is the
// TListItem. Text goes into pszText, at most cchTextMax units with the terminating zero.
struct LVITEM {
  UINT mask = 0;
  Integer iItem = 0;
  Integer iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  Char* pszText = nullptr;
  Integer cchTextMax = 0;
  Integer iImage = -1;
  LPARAM lParam = 0;
};

struct NMLISTVIEW {
  NMHDR hdr;
  Integer iItem = -1;
  Integer iSubItem = 0;
  UINT uNewState = 0;  // the changed state bits (uChanged LVIF_STATE) after
  UINT uOldState = 0;  // and before
  UINT uChanged = 0;
  TPoint ptAction;
  LPARAM lParam = 0;
};

struct NMLVDISPINFO {
  NMHDR hdr;
  LVITEM item;
};

// NM_CLICK, NM_RCLICK: the item pressed (-1: none) and the point.
struct NMITEMACTIVATE {
  NMHDR hdr;
  Integer iItem = -1;
  TPoint ptAction;
};

// The tip's text comes in as the item's caption and goes out in pszText (empty: no tip).
struct NMLVGETINFOTIP {
  NMHDR hdr;
  DWORD dwFlags = 0;
  Char* pszText = nullptr;
  Integer cchTextMax = 0;
  Integer iItem = -1;
  Integer iSubItem = 0;
  LPARAM lParam = 0;
};

// ---- items and columns ---------------------------------------------------------------------

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum TItemChange { ctText, ctImage, ctState };
enum TItemState { isNone, isCut, isDropHilited, isFocused, isSelected, isActivating };
using TItemStates = Set<TItemState>;
enum TSearchDirection { sdLeft, sdRight, sdAbove, sdBelow, sdAll };
// The parts of an item: its whole extent, its picture, its label, and picture and label together.
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

class TListItem {
public:
  explicit TListItem(TListItems* AOwner);
  ~TListItem();
  TListItem(const TListItem&) = delete;
  TListItem& operator=(const TListItem&) = delete;

  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TStrings* SubItems() const { return FSubItems.get(); }
  // Pictures: ImageIndex in the small or large images, StateIndex in the state images, and
  // OverlayIndex an overlay of the image list (set up by its Overlay); -1 for none.
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  Integer StateIndex() const { return FStateIndex; }
  void SetStateIndex(Integer Value);
  Integer OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(Integer Value);
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value);
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // A cut item's picture is drawn ghosted.
  bool Cut() const { return FCut; }
  void SetCut(bool Value);
  // The drop target is drawn highlighted as the target of a drag.
  bool DropTarget() const { return FDropTarget; }
  void SetDropTarget(bool Value);
  Integer Index() const;
  TListItems* Owner() const { return FOwner; }
  TCustomListView* ListView() const;
  void Delete();

  // Scrolls the item into view; with PartialOK a partly shown item is left where it is.
  void MakeVisible(bool PartialOK);
  // A part of the item in client coordinates (also when scrolled out of view).
  TRect DisplayRect(TDisplayCode Code) const;
  // Starts editing the caption in place (through CanEdit/OnEditing); false when refused.
  bool EditCaption();

private:
  friend class TCustomListView;
  friend class TListItems;
  TListItems* FOwner;
  String FCaption;
  std::unique_ptr<TStringList> FSubItems;
  Integer FImageIndex = -1;
  Integer FStateIndex = -1;
  Integer FOverlayIndex = -1;
  void* FData = nullptr;
  bool FSelected = false;
  bool FFocused = false;
  bool FChecked = false;
  bool FCut = false;
  bool FDropTarget = false;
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
  // Holds back repainting and the layout until the matching EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  TCustomListView* Owner() const { return FOwner; }

private:
  friend class TCustomListView;
  TCustomListView* FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
  Integer FUpdateCount = 0;
};

class TListColumn : public TCollectionItem {
  PUBLISHED_CLASS(TListColumn)
  explicit TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // Zero hides the column; negative widths are taken as zero.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // A picture of the small images in the column's header; -1 for none.
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);

  void Assign(TPersistent* Source) override;

protected:
  String GetDisplayName() override { return FCaption.empty() ? TCollectionItem::GetDisplayName() : FCaption; }

private:
  String FCaption;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  Integer FImageIndex = -1;
};

// Add and Insert tell the list view once the new column is made (the collection's own would
// tell it while the column is still being constructed).
class TListColumns : public TOwnedCollection {
  PUBLISHED_CLASS(TListColumns)
  explicit TListColumns(TCustomListView* AOwner);
  TListColumn* Add();
  TListColumn* Insert(Integer Index);
  // EListError outside 0..Count-1.
  TListColumn* Items(Integer Index) const { return static_cast<TListColumn*>(TCollection::Items(Index)); }
  TCustomListView* Owner() const;

protected:
  void Update(TCollectionItem* Item) override;
};

// ---- the view ------------------------------------------------------------------------------

using TLVChangeEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVSelectItemEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVDeletedEvent = TMethodEvent<void(TObject* Sender, TListItem* Item)>;
using TLVNotifyEvent = TMethodEvent<void(TObject* Sender, TListItem* Item)>;
using TLVColumnClickEvent = TMethodEvent<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = TMethodEvent<void(TObject* Sender, TListItem* Item1, TListItem* Item2, Integer Data, Integer& Compare)>;
using TLVEditingEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, String& S)>;
using TLVInfoTipEvent = TMethodEvent<void(TObject* Sender, TListItem* Item, String& InfoTip)>;
// Custom drawing: what is drawn (the control, an item, a sub-item), at which stage, and the
// state the item is drawn in.
enum TCustomDrawTarget { dtControl, dtItem, dtSubItem };
enum TCustomDrawStage { cdPrePaint, cdPostPaint, cdPreErase, cdPostErase };
enum TCustomDrawStateItem {
  cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot, cdsMarked, cdsIndeterminate
};
using TCustomDrawState = Set<TCustomDrawStateItem>;
// Before an item is drawn, with the canvas holding the control's font and colour: a handler may
// change the canvas's font and brush (the item's text is drawn in them) or draw the item itself
// and clear DefaultDraw.
using TLVCustomDrawItemEvent =
    TMethodEvent<void(TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw)>;
// A sort callback: negative when the first item goes first.
using TLVCompare = std::function<Integer(LPARAM Item1, LPARAM Item2, LPARAM Data)>;

class TCustomListView : public TCustomControl {
  PUBLISHED_CLASS(TCustomListView)
  explicit TCustomListView(TComponent* AOwner);
  ~TCustomListView() override;

  TListItems* Items() const { return FItems.get(); }
  TListColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TListColumns* Value) { FColumns->Assign(Value); }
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
  // Without label editing neither F2, the slow second click nor EditCaption edits.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // The selection shows only while the control has the focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  // Large images for vsIcon, small ones for the other styles and the column headers.
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList* Value);
  TCustomImageList* StateImages() const { return FStateImages; }
  void SetStateImages(TCustomImageList* Value);

  // The first selected item, nullptr for none; setting it selects that item alone.
  TListItem* Selected() const;
  void SetSelected(TListItem* Value);
  Integer SelCount() const;
  TListItem* ItemFocused() const;
  void SetItemFocused(TListItem* Value);
  TListItem* DropTarget() const;
  void SetDropTarget(TListItem* Value);
  // The next item from StartItem holding all of States: in list order (sdAll; from the top
  // when StartItem is nullptr) or the nearest such item in a direction as the view shows them.
  TListItem* GetNextItem(TListItem* StartItem, TSearchDirection Direction, TItemStates States) const;
  // The item whose picture or label is at (X, Y) in client coordinates (in the report, its
  // first column, or its whole row with RowSelect); nullptr elsewhere.
  TListItem* GetItemAt(Integer X, Integer Y) const;
  void ClearSelection();
  // Selects every item of a multi-selecting list.
  virtual void SelectAll();
  // How many items the list makes room for at a time (a hint before many are added).
  Integer AllocBy() const { return FAllocBy; }
  void SetAllocBy(Integer Value);

  bool CustomSort(TLVCompare SortProc, LPARAM Data);
  bool AlphaSort();

  // Scrolling: the first item in view, how many items a page shows (every item in the icon
  // styles), and a scroll by pixels (the report moves by whole rows, the list by whole columns).
  TListItem* TopItem() const;
  Integer VisibleRowCount() const;
  void Scroll(Integer DX, Integer DY);

  bool IsEditing() const { return FEditItem != nullptr; }
  // The label editor: its text may be changed in CanEdit or OnEditing before it shows.
  TCustomEdit* EditControl() const;
  // The report's column header (hidden in the other styles or without column headers).
  THeaderControl* Header() const { return FHeader; }

  Integer HeaderHeight() const;
  Integer RowHeight() const;
  // The item's bounds in client coordinates.
  TRect ItemRect(Integer Index) const;

  void Dispatch(TMessage& Message) override;

  TLVChangeEvent OnChange;
  TLVChangingEvent OnChanging;
  TLVSelectItemEvent OnSelectItem;
  TLVDeletedEvent OnDeletion;
  TLVDeletedEvent OnInsert;
  TLVColumnClickEvent OnColumnClick;
  TLVCompareEvent OnCompare;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  // Asked each time the item's picture is needed, so it can follow state kept elsewhere.
  TLVNotifyEvent OnGetImageIndex;
  TLVInfoTipEvent OnInfoTip;
  TLVCustomDrawItemEvent OnCustomDrawItem;

protected:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumns;

  // The steps the notifications go through; each fires its event.
  virtual bool CanChange(TListItem* Item, TItemChange Change);
  virtual void Change(TListItem* Item, TItemChange Change);
  virtual void InsertItem(TListItem* Item);
  virtual void Delete(TListItem* Item);
  virtual void ColClick(TListColumn* Column);
  virtual bool CanEdit(TListItem* Item);
  // The caption edit ended with Text (not for a cancelled edit): OnEdited, then the caption.
  virtual void Edit(TListItem* Item, String Text);
  virtual void GetImageIndex(TListItem* Item);
  virtual void DoInfoTip(TListItem* Item, String& InfoTip);
  // Whether Target is custom drawn at Stage: here, items before painting while OnCustomDrawItem
  // is assigned.
  virtual bool IsCustomDrawn(TCustomDrawTarget Target, TCustomDrawStage Stage);
  // Fires OnCustomDrawItem at cdPrePaint; false: the item is not drawn by the control.
  virtual bool CustomDrawItem(TListItem* Item, TCustomDrawState State, TCustomDrawStage Stage);

  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void WndProc(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TListColumn;
  // Where the pointer is on an item.
  enum THitPart { hpNowhere, hpStateIcon, hpIcon, hpLabel, hpElsewhere };
  struct THit {
    Integer Index = -1;
    THitPart Part = hpNowhere;
  };
  // An item's parts in client coordinates: the check box or state picture, the picture, the
  // label, and all of it (the report's whole row).
  struct TItemLayout {
    TRect State, Icon, Label, Bounds;
  };

  // ---- state changes (ListViewItems.cpp)
  UINT ItemState(const TListItem* Item) const;
  // Tells LVN_ITEMCHANGING (which may refuse: false) and, once Apply ran, LVN_ITEMCHANGED.
  bool ChangeItem(TListItem* Item, UINT What, UINT OldState, UINT NewState, const std::function<void()>& Apply);
  bool ChangeState(TListItem* Item, TItemState State, bool Value);
  void AnswerNotify(TMessage& Message);
  void ItemDeleting(TListItem* Item);
  // Keeps the widest caption known (for the list's columns) as captions come and go.
  void LabelWidthChanged(Integer Before, Integer After);

  // ---- what is shown where (ListViewLayout.cpp)
  String DisplayText(Integer Index, Integer Column) const;
  Integer DisplayImage(Integer Index);
  Integer LineHeight() const;
  Integer StateWidth() const;
  Integer IconWidth() const;
  Integer LabelWidth(Integer Index) const;  // the caption's width with its margins
  TSize CellSize() const;                   // one item's place
  Integer ItemsPerLine() const;  // the list's rows per column, the icon styles' items per row
  Integer LineCount() const;     // columns of the list, rows of the icon styles
  Integer VisibleLines() const;  // whole rows (columns of the list) in view
  TPoint CellOrigin(Integer Index) const;
  TItemLayout LayoutOf(Integer Index) const;
  std::vector<Integer> ColumnOrder() const;
  Integer ColumnLeft(Integer Column) const;
  Integer ColumnsWidth() const;
  THit HitTest(Integer X, Integer Y) const;
  TListItem* ItemHit(const THit& Hit) const;
  Integer Neighbour(Integer Index, TSearchDirection Direction) const;
  TPoint MaxScroll() const;
  void LayoutChanged();
  void UpdateScrollBars();
  void PlaceHeader();
  void ScrollTo(TPoint Position);
  void ScrollMessage(Integer Bar, WPARAM WParam);

  // ---- painting (ListViewPaint.cpp)
  // The colours of an item's text where it is not highlighted, and behind it (clNone: the
  // control's own background shows).
  struct TItemColors {
    TColor Text, Back;
  };
  bool ShowsSelection();
  // Asks a custom drawer about the item; false when it drew the item itself.
  bool CustomDrawColors(TCanvas* Canvas, Integer Index, TItemColors& Colors);
  void PaintItem(TCanvas* Canvas, Integer Index, const TItemColors& Colors);
  void PaintReportItem(TCanvas* Canvas, Integer Index, const TItemColors& Colors);
  void PaintPictures(TCanvas* Canvas, Integer Index, const TItemLayout& Layout, bool Highlight);
  TColor HighlightColor(const TListItem* Item);
  // Highlight clNone paints the text plain, in Colors.
  void PaintText(TCanvas* Canvas, const TRect& Fill, TRect Text, const String& S, Cardinal Format, TColor Highlight,
                 const TItemColors& Colors);

  // ---- columns, the user, editing (ListView.cpp)
  void ColumnsChanged();
  Integer ContentWidth(Integer Column);
  void HeaderNotify(TMessage& Message);
  void ClickItem(TListItem* Item, TShiftState Shift);
  void MouseAt(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Double);
  // Tells NM_CLICK or NM_RCLICK for a press at At; returns the answer.
  LRESULT TellClick(UINT Code, TPoint At);
  void CancelSlowClick();
  void TimerFired(UINT_PTR Id);
  void MouseMoved(TShiftState Shift, Integer X, Integer Y);
  void HideInfoTip();
  void KeyNavigate(Word Key, TShiftState Shift);
  void TypeSelect(Char Key);
  bool StartEdit(TListItem* Item);
  void FinishEdit(bool Cancel);

  std::unique_ptr<TListItems> FItems;
  std::unique_ptr<TListColumns> FColumns;
  THeaderControl* FHeader = nullptr;
  TViewStyle FViewStyle = vsIcon;
  bool FMultiSelect = false;
  bool FRowSelect = false;
  bool FCheckboxes = false;
  bool FShowColumnHeaders = true;
  bool FReadOnly = false;
  bool FHideSelection = true;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FSmallImages = nullptr;
  TCustomImageList* FStateImages = nullptr;
  TListItem* FAnchor = nullptr;  // where a Shift range starts
  // The scroll position: the report's pixels across and first row; the list's first column;
  // the icon styles' pixels down.
  TPoint FScroll;
  bool FUpdatingScrollBars = false;
  mutable Integer FLineHeight = 0;      // the font's, 0 until measured
  mutable Integer FLabelWidthMax = -1;  // the widest caption, -1 until measured
  TListItem* FSlowClickItem = nullptr;  // a second click on it edits unless a double click follows
  TListItem* FTipItem = nullptr;        // the item under the resting mouse
  TItemPress<TListItem> FPress;         // pressed, and not yet dragged
  TIncrementalSearch FSearch;
  Integer FAllocBy = 0;
  THintWindow* FTip = nullptr;
  TListItem* FEditItem = nullptr;
  TLabelEditor* FEditor = nullptr;  // made on first use
};

class TListView : public TCustomListView {
  PUBLISHED_CLASS(TListView)
  explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
};
