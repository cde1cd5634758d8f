#pragma once
// Tab control, page control and tab sheets, drawn in the classic look: one row of tabs along the
// top, the selected tab raised two pixels and joined to the raised body below it. A row too long
// for the control scrolls by whole tabs with two arrow buttons at its right end.
//
// Events follow the framework: OnChanging (which may refuse) and OnChange fire when the user
// switches tabs (click, arrows on the focused tabs, Ctrl+Tab / Ctrl+Shift+Tab); setting TabIndex,
// ActivePage or ActivePageIndex in code fires neither.

#include <memory>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/system/StringList.h"

using TTabChangingEvent = TMethodEvent<void(TObject* Sender, bool& AllowChange)>;

class TCustomTabControl : public TCustomControl {
  PUBLISHED_CLASS(TCustomTabControl)
  explicit TCustomTabControl(TComponent* AOwner);
  ~TCustomTabControl() override;

  // The selected tab (-1: none). Out-of-range values are ignored.
  Integer TabIndex() const { return FTabIndex; }
  void SetTabIndex(Integer Value);
  Integer TabCount() const { return FTabs->Count(); }
  // A tab's rectangle in client coordinates (the selected one includes its raised margin).
  TRect TabRect(Integer Index);
  // The tab under a client point, or -1 (also on the scroll arrows).
  Integer IndexOfTabAt(Integer X, Integer Y);
  // The first tab in view: above 0 while the row is scrolled.
  Integer FirstVisibleTab() const { return FFirstTab; }
  // The left and right scroll arrows; empty while every tab fits.
  TRect ScrollArrowRect(bool Right);
  // Where the pages (or the tab control's own children) lie: the body less its frame.
  TRect DisplayRect();

  void AdjustClientRect(TRect& Rect) override;
  void Dispatch(TMessage& Message) override;

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

protected:
  TStringList* TabList() const { return FTabs.get(); }
  // Asked before a user switch: OnChanging.
  virtual bool CanChange();
  // After a user switch: OnChange.
  virtual void Change();
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  // Ctrl+Tab while the focus is on or inside the control; false when not taken.
  virtual bool SelectNextTab(bool GoForward);
  // A user switch to Index: asks CanChange, selects, reports Change.
  void UserSelect(Integer Index);
  Integer TabsHeight();

  void Resize() override;

private:
  void TabsChanged(TObject* Sender);
  Integer TabWidth(Integer Index);
  // Where the tabs must end: before the arrows when the row does not fit.
  Integer RowEnd();
  bool RowOverflows();
  // The furthest the row scrolls: the first tab from which the rest fits before the arrows.
  Integer LastFirstTab();
  // Scrolls so First is the first tab in view, no further than LastFirstTab.
  void ScrollTabs(Integer First);
  void ScrollTabIntoView(Integer Index);
  void PaintScrollArrows();
  std::unique_ptr<TStringList> FTabs;
  Integer FTabIndex = -1;
  Integer FFirstTab = 0;
};

// A row of tabs over one body; the program shows what the selected tab stands for.
class TTabControl : public TCustomTabControl {
  PUBLISHED_CLASS(TTabControl)
  using TCustomTabControl::TCustomTabControl;
  TStrings* Tabs() const { return TabList(); }
  void SetTabs(TStrings* Value) { TabList()->Assign(Value); }
};

class TPageControl;

// A page of a page control. Its PageControl may change at run time: the sheet moves to the other
// control's pages (its tab with it). Only the active sheet is shown.
class TTabSheet : public TCustomControl {
  PUBLISHED_CLASS(TTabSheet)
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  // The position among the page control's pages (-1 without one); setting it reorders them.
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  // The position among the visible tabs (-1 when the tab is hidden or there is no page control).
  Integer TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);

  // Putting a sheet on a page control (the form reader does) makes it one of its pages.
  void SetParent(TWinControl* AParent) override;
  void Dispatch(TMessage& Message) override;

private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

class TPageControl : public TCustomTabControl {
  PUBLISHED_CLASS(TPageControl)
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
  TTabSheet* Pages(Integer Index) const { return FPages.at(static_cast<std::size_t>(Index)); }
  TTabSheet* ActivePage() const { return FActivePage; }
  // Shows Page (also one whose tab is hidden) without OnChanging/OnChange; a sheet of another
  // page control is ignored.
  void SetActivePage(TTabSheet* Page);
  Integer ActivePageIndex() const;
  void SetActivePageIndex(Integer Value);
  // The page after (or before) CurPage, wrapping; with CheckTabVisible only pages with a visible
  // tab. nullptr when there is none.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
  // Moves to the next page as the user does: OnChanging may refuse, OnChange follows.
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

  // A tab's accelerator ("&Fields": Alt+F) switches to its page as a click does.
  void Dispatch(TMessage& Message) override;

protected:
  void Change() override;
  bool SelectNextTab(bool GoForward) override;

private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, Integer NewIndex);
  // Rebuilds the tab list from the pages with a visible tab and selects the active page's tab.
  void UpdateTabs();
  void ShowPage(TTabSheet* Page);
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};
