#pragma once
// TRzCustomListView: the platform's list view with the toolkit's frame, a report header it paints
// itself with a sort arrow in one of four places, sorting by a click on a column's header, an
// info tip that follows the mouse, item context menus with an event that may replace the menu,
// check-box change events, a last column that fills the remaining width, and caption editing
// kept to the label in row-select report view. The shell list derives from it and publishes its
// properties (PublishRzListViewProperties).

#include "platform/controls/HeaderControl.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Menus.h"
#include "widgets/RzFramedControl.h"

class THintWindow;

enum TRzLVSortDirection { sdAscending, sdDescending };
// hsdmNone leaves the header to the platform.
enum TRzLVHeaderSortDisplayMode { hsdmNone, hsdmLeftAlign, hsdmRightOfText, hsdmRightAlign };

using TRzLVCheckStateChanging =
    TMethodEvent<void(TObject* Sender, TListItem* Item, bool ToBeChecked, bool& AllowChange)>;
// Menu starts as the control's PopupMenu; a handler may move Pos (client coordinates), replace
// the menu or clear it to show none.
using TRzLVOnItemContextMenuEvent =
    TMethodEvent<void(TObject* Sender, TListItem* Item, TPoint& Pos, TPopupMenu*& Menu)>;
// Index -1 is the empty area right of the last section.
using TRzLVDrawHeaderEvent = TMethodEvent<void(TObject* Sender, TCanvas* Canvas, Integer Index, TRect Rect)>;

class TRzCustomListView : public Rz::TRzFramedControl<TCustomListView> {
  PUBLISHED_CLASS(TRzCustomListView)
  explicit TRzCustomListView(TComponent* AOwner);
  ~TRzCustomListView() override;

  // ---- properties -----------------------------------------------------------------------------
  // A header click sorts every item by that column's text, the second click on it descending.
  bool AlphaSortAll() const { return FAlphaSortAll; }
  void SetAlphaSortAll(bool Value) { FAlphaSortAll = Value; }
  bool FillLastColumn() const { return FFillLastColumn; }
  virtual void SetFillLastColumn(bool Value);
  // In row-select report view, a click anywhere on the row may start caption editing.
  bool EditOnRowClick() const { return FEditOnRowClick; }
  void SetEditOnRowClick(bool Value) { FEditOnRowClick = Value; }
  // The column showing the sort arrow, -1 for none.
  Integer HeaderSortColumn() const { return FHeaderSortColumn; }
  void SetHeaderSortColumn(Integer Value);
  TRzLVSortDirection HeaderSortDirection() const { return FHeaderSortDirection; }
  void SetHeaderSortDirection(TRzLVSortDirection Value);
  TRzLVHeaderSortDisplayMode HeaderSortDisplayMode() const { return FHeaderSortDisplayMode; }
  void SetHeaderSortDisplayMode(TRzLVHeaderSortDisplayMode Value);
  // False: OnDrawHeader draws each section on the button face.
  bool HeaderDefaultDrawing() const { return FHeaderDefaultDrawing; }
  void SetHeaderDefaultDrawing(bool Value) { FHeaderDefaultDrawing = Value; }
  // Switching to the report view styles its header.
  void SetViewStyle(TViewStyle Value);

  // ---- operations -----------------------------------------------------------------------------
  // Sorts by column Index at once in Direction (through the column-click step).
  void SortByColumn(Integer Index, TRzLVSortDirection Direction);
  // Scrolls so that item Index is the top one.
  void SetTopIndex(Integer Index);
  // Starts editing Item's caption wherever the mouse is; false when it did not begin.
  bool EditItemCaption(TListItem* Item);
  bool EditSelectedCaption() { return EditItemCaption(Selected()); }
  // The header window the control paints, nullptr while it has no window.
  THeaderControl* HeaderHandle() const;
  // Takes the header's window procedure over (again).
  void ResetHeaderHandle();
  // Writes the header sections' formats for the display mode and repaints the header.
  void UpdateHeaderStyle();
  virtual void FillLastColumnWidth();
  void RepaintFrame() override;

  TRzLVCheckStateChanging OnCheckStateChanging;
  TLVNotifyEvent OnCheckStateChange;
  TRzLVOnItemContextMenuEvent OnItemContextMenu;
  TRzLVDrawHeaderEvent OnDrawHeader;

  void Dispatch(TMessage& Message) override;

protected:
  void CreateWnd() override;
  void Loaded() override;
  void Resize() override;
  void ColClick(TListColumn* Column) override;
  bool CanEdit(TListItem* Item) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

  virtual void DoDrawHeader(Integer Index, TRect Rect);
  virtual void DoCheckStateChange(TListItem* Item);
  virtual bool DoCheckStateChanging(TListItem* Item, bool ToBeChecked);
  virtual void ShowContextMenu(TPoint Pos);
  virtual void ItemContextMenu(TPoint Pos);
  virtual void DoItemContextMenu(TListItem* Item, TPoint& Pos, TPopupMenu*& Menu);
  // A menu was already shown for this right click (the context-menu request that follows it asks
  // for no other).
  bool MenuAlreadyHandled() const { return FMenuAlreadyHandled; }

  bool FDragStarted = false;  // a drag began (left or right)
  THintWindow* FHintWnd = nullptr;  // the info tip, made on first use

private:
  // ---- the header (RzListVwHeader.cpp)
  void HeaderWndProc(TMessage& Message);
  void HeaderMessage(TMessage& Message);
  void PaintHeader(HDC DC);
  void DrawHeaderSection(Integer Index, TRect Rect);
  void DefaultDrawHeaderSection(Integer Index, TRect Rect);
  // Draws the column's picture and caption in Text; returns the right edge of what was drawn.
  Integer DrawHeaderCaption(Integer Index, TRect Text, bool Measure);
  void DrawSortArrow(Integer Index, const TRect& Arrow);
  void InvalidateHeaderSection(Integer Index);
  void InvalidateHeader();
  bool StyledHeader() const;
  bool HotSection(Integer Index) const { return Index >= 0 && Index == FOverHeaderSection; }
  void ClearHotSection();
  void HeaderNotified(TMessage& Message);

  // ---- the list (RzListVw.cpp)
  void ListNotified(TMessage& Message);
  void PlainMenu(TPoint Pos);
  void PopupAt(TPopupMenu* Menu, TPoint Pos);
  void ContextMenuRequest(TMessage& Message);
  void RightButtonUp(TMessage& Message);
  void UpdateInfoTip(TPoint Pos);
  void HideInfoTip();
  TPoint CursorInClient();

  bool FAlphaSortAll = false;
  Integer FLastIndex = -1;
  bool FFillLastColumn = true;
  bool FEditOnRowClick = false;
  bool FEditingCaption = false;
  bool FMenuAlreadyHandled = false;
  std::unique_ptr<TCanvas> FHeaderCanvas;
  Integer FHeaderSortColumn = -1;
  TRzLVSortDirection FHeaderSortDirection = sdAscending;
  TRzLVHeaderSortDisplayMode FHeaderSortDisplayMode = hsdmRightOfText;
  bool FHeaderDefaultDrawing = true;
  Integer FSetHeaderODStyleSem = 0;
  THeaderControl* FInternalHeaderHandle = nullptr;
  TWndMethod FDefHeaderProc;
  bool FRightClicked = false;
  bool FLoading = false;
  Integer FOverHeaderSection = -1;
  bool FHeaderSectionDown = false;
};

// Adds the framed list's published properties to the class table of a descendant C.
template <class C, class P>
TClassBuilder<C, P>& PublishRzListViewProperties(TClassBuilder<C, P>& b) {
  Rz::PublishFrameProperties(b);
  b.Property(u"HeaderSortDisplayMode", &C::HeaderSortDisplayMode, &C::SetHeaderSortDisplayMode)
      .Default(hsdmRightOfText);
  b.Property(u"OnItemContextMenu", &C::OnItemContextMenu);
  return b;
}
