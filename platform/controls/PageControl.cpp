/*
 * Keeps a page control's sheets, its row of tabs and the shown sheet in step. FPages holds the
 * sheets in order and each sheet points back through FPageControl; InsertPage and RemovePage
 * change both sides together. The tab list is derived data that UpdateTabs rebuilds from the
 * sheets with a visible tab, so tab numbers and page numbers differ once a tab is hidden. Switches
 * go through ShowPage, which fires no events itself: user actions ask CanChange beforehand and
 * call Change afterwards, while setters in code do neither.
 */
#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/controls/PageControl.h"

const TClassInfo& TTabSheet::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TTabSheet, TCustomControl>(u"TTabSheet")
                                     .Property(u"Caption", &TTabSheet::Caption, &TTabSheet::SetCaption)
                                     .Property(u"PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex)
                                     .Property(u"TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible)
                                     .Default(true)
                                     .Build();
  return info;
}

const TClassInfo& TPageControl::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPageControl, TCustomTabControl>(u"TPageControl")
                                     .Property(u"ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
                                     .Property(u"TabOrder", &TPageControl::TabOrder, &TPageControl::SetTabOrder)
                                     .Property(u"TabStop", &TPageControl::TabStop, &TPageControl::SetTabStop)
                                     .Default(true)
                                     .Property(u"OnChange", &TPageControl::OnChange)
                                     .Property(u"OnChanging", &TPageControl::OnChanging)
                                     .Build();
  return info;
}

// ---- TTabSheet ------------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
  SetAlign(alClient);
  // The page control shows a sheet when it becomes the active one.
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // Leaves the page list so that no dangling pointer stays behind. If the page control died first,
  // its destructor has already cleared FPageControl.
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (FPageControl == Value) return;
  if (FPageControl) FPageControl->RemovePage(this);
  // The inherited SetParent is called directly because the override would route back here. The
  // parent is set before InsertPage, which may show the sheet at once.
  TCustomControl::SetParent(Value);
  if (Value) Value->InsertPage(this);
}

void TTabSheet::SetParent(TWinControl* AParent) {
  // A null parent fails the cast as well, so it takes the path below and leaves the page control.
  if (auto* pages = dynamic_cast<TPageControl*>(AParent)) {
    SetPageControl(pages);
    return;
  }
  if (FPageControl) FPageControl->RemovePage(this);
  TCustomControl::SetParent(AParent);
}

Integer TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer Value) {
  if (FPageControl) FPageControl->MovePage(this, Value);
}

Integer TTabSheet::TabIndex() const {
  if (!FPageControl || !FTabVisible) return -1;
  Integer index = 0;
  for (TTabSheet* page : FPageControl->FPages) {
    if (page == this) return index;
    // Adds 1 for each visible tab before this sheet: behind one visible and one hidden sheet,
    // TabIndex is 1 while PageIndex is 2.
    index += page->FTabVisible;
  }
  return -1;
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  // Hiding the active sheet's tab leaves the sheet shown; the row then has no selected tab, as its
  // TabIndex is -1.
  if (FPageControl) FPageControl->UpdateTabs();
}

void TTabSheet::Dispatch(TMessage& Message) {
  // The inherited handling goes first; the tabs are then rebuilt from the changed caption.
  TCustomControl::Dispatch(Message);
  if (Message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->UpdateTabs();
}

// ---- TPageControl ---------------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
  // The sheets outlive this control with their owner: they must not call back.
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
  FPages.clear();
  FActivePage = nullptr;
}

Integer TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(Integer Value) {
  // -1 deactivates the current sheet; any other index out of range is ignored.
  if (Value >= 0 && Value < PageCount()) SetActivePage(FPages[static_cast<std::size_t>(Value)]);
  else if (Value == -1) SetActivePage(nullptr);
}

void TPageControl::SetActivePage(TTabSheet* Page) {
  if (Page && Page->FPageControl != this) return;
  ShowPage(Page);
}

void TPageControl::ShowPage(TTabSheet* Page) {
  // Comes before the early return, so the selected tab is brought back in line even when the sheet
  // is already active.
  SetTabIndex(Page ? Page->TabIndex() : -1);
  if (Page == FActivePage) return;
  TTabSheet* old = FActivePage;
  FActivePage = Page;
  bool hadFocus = false;
  if (old) {
    // The focus must be looked up before the old sheet is hidden, while it can still be found on
    // that sheet or inside it.
    TWinControl* focused = FindControl(GetFocus());
    hadFocus = focused && (focused == old || old->ContainsControl(focused));
  }
  if (Page) {
    // The new sheet is shown before the old one is hidden, so the body is not left bare in
    // between.
    Page->BringToFront();
    Page->SetVisible(true);
  }
  if (old) old->SetVisible(false);
  // The keyboard stays with the pages: on the tabs when the hidden sheet held it.
  if (hadFocus && CanFocus()) SetFocus();
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) {
  Integer count = PageCount();
  if (count == 0) return nullptr;
  Integer start = CurPage ? CurPage->PageIndex() : -1;
  // Without a valid start, the search begins one step before the wanted end. With 3 pages, forward
  // starts at 2 and looks at 0 first; backward starts at 0 and looks at 2 first.
  if (start < 0 || start >= count) start = GoForward ? count - 1 : 0;
  Integer i = start;
  do {
    // Adding count before the modulo keeps the backward step from going negative. The start page
    // is examined last, so CurPage itself can be returned when no other qualifies.
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TTabSheet* page = FPages[static_cast<std::size_t>(i)];
    if (!CheckTabVisible || page->TabVisible()) return page;
  } while (i != start);
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
  TTabSheet* page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
  // CanChange comes last, so OnChanging is not raised when there is no other page to go to.
  if (!page || page == FActivePage || !CanChange()) return;
  ShowPage(page);
  // The sheet is already shown, so the inherited Change is enough to report the switch.
  TCustomTabControl::Change();
}

bool TPageControl::SelectNextTab(bool GoForward) {
  if (PageCount() == 0) return false;
  SelectNextPage(GoForward);
  // True means the key was taken, even if the switch was refused or there was no other page.
  return true;
}

void TPageControl::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_DIALOGCHAR && CanFocus())
    for (TTabSheet* page : FPages)
      if (page->TabVisible() && IsAccel(LoWord(Message.WParam), page->Caption())) {
        if (page != FActivePage && CanChange()) {
          ShowPage(page);
          TCustomTabControl::Change();
        }
        // The accelerator counts as handled even when its page is already active or the switch was
        // refused. Returning here also ends the walk over FPages, which an event handler may have
        // altered.
        Message.Result = 1;
        return;
      }
  TCustomTabControl::Dispatch(Message);
}

void TPageControl::Change() {
  // The user picked a tab: its sheet becomes the active page before OnChange.
  for (TTabSheet* page : FPages)
    if (page->TabIndex() == TabIndex() && TabIndex() >= 0) ShowPage(page);
  TCustomTabControl::Change();
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  // List entry and back pointer must both be in place before UpdateTabs, as TabIndex relies on
  // them.
  Page->FPageControl = this;
  UpdateTabs();
  // The first tab of an empty control is selected, as a new tab row selects it.
  if (!FActivePage && Page->TabVisible()) ShowPage(Page);
}

void TPageControl::RemovePage(TTabSheet* Page) {
  // The successor is found while Page is still in the list, since the search starts from its
  // index. Of A, B, C, removing B gives C and removing C wraps to A; getting Page back means no
  // other visible tab is left.
  TTabSheet* next = FindNextPage(Page, true, true);
  if (next == Page) next = nullptr;
  FPages.erase(std::remove(FPages.begin(), FPages.end(), Page), FPages.end());
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    // Cleared first so that ShowPage does not treat the departing sheet as the old page; it is
    // hidden here instead.
    FActivePage = nullptr;
    Page->SetVisible(false);
    ShowPage(next);
  }
  // Runs last, so the selection is set again once the tab row no longer contains the removed
  // sheet.
  UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* Page, Integer NewIndex) {
  Integer old = Page->PageIndex();
  // Page is in the list, so there is at least one page and the bounds are valid.
  NewIndex = std::clamp(NewIndex, 0, PageCount() - 1);
  if (old == NewIndex) return;
  FPages.erase(FPages.begin() + old);
  // NewIndex is the final position, counted after the removal: moving A to 2 in A, B, C, D gives
  // B, C, A, D.
  FPages.insert(FPages.begin() + NewIndex, Page);
  UpdateTabs();
}

void TPageControl::UpdateTabs() {
  TStringList* tabs = TabList();
  tabs->BeginUpdate();
  tabs->Clear();
  for (TTabSheet* page : FPages)
    if (page->TabVisible()) tabs->AddObject(page->Caption(), page);
  tabs->EndUpdate();
  // Rebuilding shifts tab numbers, so the selection is worked out anew from the active sheet.
  SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
  Invalidate();
}
