#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/TestDriver.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

class PageControlTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Pages = MakePages(Host, {u"One", u"Two", u"Three"});
    Pages->SetBounds(10, 10, 300, 200);
    Pages->OnChanging = [this](TObject*, bool& allow) {
      Events.push_back(u"changing " + Active());
      allow = Allow;
    };
    Pages->OnChange = [this](TObject*) { Events.push_back(u"change " + Active()); };
    TTestDriver::ProcessMessages();
  }

  TPageControl* MakePages(TWinControl* Parent, std::initializer_list<const char16_t*> Captions) {
    auto* pages = new TPageControl(Form);
    pages->SetParent(Parent);
    for (const char16_t* caption : Captions) {
      auto* sheet = new TTabSheet(Form);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages);
    }
    return pages;
  }
  String Active() { return Pages->ActivePage() ? Pages->ActivePage()->Caption() : String(u"none"); }
  TTabSheet* Sheet(Integer i) { return Pages->Pages(i); }
  TPoint TabCentre(TCustomTabControl* Control, Integer Index) {
    TRect r = Control->TabRect(Index);
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  void ClickTab(TCustomTabControl* Control, Integer Index) {
    TPoint p = TabCentre(Control, Index);
    TTestDriver::Click(Control, p.X, p.Y);
  }

  TPageControl* Pages = nullptr;
  bool Allow = true;
};

TEST_F(PageControlTest, FirstSheetBecomesActiveAndOnlyTheActiveSheetShows) {
  EXPECT_EQ(Pages->PageCount(), 3);
  EXPECT_EQ(Pages->ActivePage(), Sheet(0));
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  EXPECT_TRUE(Sheet(0)->Visible());
  EXPECT_FALSE(Sheet(1)->Visible());
  EXPECT_EQ(Pages->TabCount(), 3);

  // Tabs are laid out before the control is on screen, one after another.
  TPageControl* loose = MakePages(nullptr, {u"Wide caption", u"B"});
  TRect first = loose->TabRect(0), second = loose->TabRect(1);
  EXPECT_GT(first.Width(), second.Width());
  EXPECT_GE(second.Left, first.Right - 2);
  EXPECT_GT(loose->DisplayRect().Top, second.Bottom);

  auto* empty = new TPageControl(Form);
  empty->SetParent(Host);
  EXPECT_EQ(empty->ActivePageIndex(), -1);
  EXPECT_EQ(empty->ActivePage(), nullptr);
  EXPECT_EQ(empty->TabIndex(), -1);
}

TEST_F(PageControlTest, SettingTheActivePageInCodeFiresNoEvents) {
  Pages->SetActivePage(Sheet(2));
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
  EXPECT_EQ(Pages->TabIndex(), 2);
  EXPECT_TRUE(Sheet(2)->Visible());
  EXPECT_FALSE(Sheet(0)->Visible());
  Pages->SetActivePageIndex(1);
  EXPECT_EQ(Pages->ActivePage(), Sheet(1));
  Pages->SetActivePageIndex(7);  // out of range: ignored
  EXPECT_EQ(Pages->ActivePage(), Sheet(1));
  Pages->SetActivePageIndex(-1);
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_FALSE(Sheet(1)->Visible());

  // A sheet of another page control is not taken.
  TPageControl* other = MakePages(Host, {u"Else"});
  Pages->SetActivePage(other->Pages(0));
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_TRUE(Events.empty());
}

TEST_F(PageControlTest, SheetsFillTheDisplayArea) {
  TRect display = Pages->DisplayRect();
  EXPECT_GT(display.Top, 10);  // below the tab row
  EXPECT_EQ(Sheet(0)->BoundsRect(), display);
  Pages->SetActivePage(Sheet(1));
  EXPECT_EQ(Sheet(1)->BoundsRect(), display);
  Pages->SetBounds(10, 10, 200, 150);
  EXPECT_EQ(Sheet(1)->BoundsRect(), Pages->DisplayRect());
  EXPECT_EQ(Pages->DisplayRect().Right, 200 - 4);
}

TEST_F(PageControlTest, HiddenTabsLeaveTheRowButTheirSheetsCanStillBeShownInCode) {
  Sheet(1)->SetTabVisible(false);
  EXPECT_EQ(Pages->TabCount(), 2);
  EXPECT_EQ(Sheet(1)->TabIndex(), -1);
  EXPECT_EQ(Sheet(2)->TabIndex(), 1);
  EXPECT_EQ(Sheet(1)->PageIndex(), 1);

  Pages->SetActivePage(Sheet(1));
  EXPECT_EQ(Pages->ActivePage(), Sheet(1));
  EXPECT_EQ(Pages->ActivePageIndex(), 1);
  EXPECT_TRUE(Sheet(1)->Visible());
  EXPECT_EQ(Pages->TabIndex(), -1);  // no tab selected

  // Hiding the active sheet's tab keeps it shown.
  Pages->SetActivePage(Sheet(2));
  Sheet(2)->SetTabVisible(false);
  EXPECT_EQ(Pages->ActivePage(), Sheet(2));
  EXPECT_EQ(Pages->TabIndex(), -1);

  // All tabs hidden: no tab to go to; the user's Ctrl+Tab changes nothing.
  Sheet(0)->SetTabVisible(false);
  EXPECT_EQ(Pages->TabCount(), 0);
  EXPECT_EQ(Pages->FindNextPage(Sheet(2), true, true), nullptr);
  EXPECT_EQ(Pages->FindNextPage(Sheet(2), true, false), Sheet(0));
  Pages->SetFocus();
  TTestDriver::Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(Pages->ActivePage(), Sheet(2));
  EXPECT_TRUE(Events.empty());

  // Showing a tab again puts it back in page order, with the sheet's current caption.
  Sheet(1)->SetCaption(u"A much longer caption");
  Sheet(1)->SetTabVisible(true);
  EXPECT_EQ(Sheet(1)->TabIndex(), 0);
  Integer before = Pages->TabRect(0).Width();
  Sheet(1)->SetCaption(u"X");
  EXPECT_LT(Pages->TabRect(0).Width(), before);
}

TEST_F(PageControlTest, PageIndexReordersPagesAndTabs) {
  struct Case {
    Integer From, To;
    std::vector<String> Order;
  };
  const Case cases[] = {
      {0, 2, {u"Two", u"Three", u"One"}},
      {2, 0, {u"Three", u"One", u"Two"}},
      {1, 9, {u"One", u"Three", u"Two"}},  // past the end: last
      {1, -4, {u"Two", u"One", u"Three"}},  // before the start: first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
    TPageControl* pages = MakePages(Host, {u"One", u"Two", u"Three"});
    TTabSheet* moved = pages->Pages(c.From);
    moved->SetPageIndex(c.To);
    for (Integer i = 0; i < 3; ++i) {
      EXPECT_EQ(pages->Pages(i)->Caption(), c.Order[i]);
      EXPECT_EQ(pages->Pages(i)->PageIndex(), i);
      EXPECT_EQ(pages->Pages(i)->TabIndex(), i);
    }
    // The active page stays the same sheet, its tab follows it.
    EXPECT_EQ(pages->TabIndex(), pages->ActivePage()->TabIndex());
  }
}

TEST_F(PageControlTest, SheetsMoveBetweenPageControlsAtRunTime) {
  TPageControl* other = MakePages(Host, {u"Else"});
  TTabSheet* moving = Sheet(0);  // the active one
  moving->SetPageControl(other);
  EXPECT_EQ(moving->PageControl(), other);
  EXPECT_EQ(moving->Parent(), other);
  EXPECT_EQ(other->PageCount(), 2);
  EXPECT_EQ(moving->PageIndex(), 1);
  EXPECT_FALSE(moving->Visible());  // not the other control's active page
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage(), Sheet(0));  // the next sheet took over
  EXPECT_EQ(Sheet(0)->Caption(), u"Two");
  EXPECT_TRUE(Sheet(0)->Visible());

  // Setting the parent (as the form reader does) moves it too; a non-page parent takes it out.
  moving->SetParent(Pages);
  EXPECT_EQ(moving->PageControl(), Pages);
  EXPECT_EQ(other->PageCount(), 1);
  moving->SetParent(Host);
  EXPECT_EQ(moving->PageControl(), nullptr);
  EXPECT_EQ(moving->PageIndex(), -1);
  EXPECT_EQ(Pages->PageCount(), 2);
  moving->SetPageControl(nullptr);
  EXPECT_TRUE(Events.empty());
}

TEST_F(PageControlTest, FreeingSheetsOrThePageControlLeavesNoDanglingPage) {
  delete Sheet(0);
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Pages->ActivePage(), Sheet(0));
  delete Sheet(1);
  delete Sheet(0);
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_EQ(Pages->TabCount(), 0);

  TPageControl* other = MakePages(Host, {u"A", u"B"});
  TTabSheet* survivor = other->Pages(1);
  delete other;
  EXPECT_EQ(survivor->PageControl(), nullptr);
  survivor->SetTabVisible(false);
  EXPECT_EQ(survivor->PageIndex(), -1);
}

TEST_F(PageControlTest, ClickingATabSwitchesWithChangingThenChange) {
  ClickTab(Pages, 2);
  EXPECT_EQ(Events, (std::vector<String>{u"changing One", u"change Three"}));
  EXPECT_TRUE(Sheet(2)->Visible());
  EXPECT_FALSE(Sheet(0)->Visible());
  EXPECT_TRUE(Pages->Focused());

  // The active tab again: nothing.
  Events.clear();
  ClickTab(Pages, 2);
  EXPECT_TRUE(Events.empty());

  // Refused: the page stays.
  Allow = false;
  ClickTab(Pages, 0);
  EXPECT_EQ(Events, (std::vector<String>{u"changing Three"}));
  EXPECT_EQ(Pages->ActivePage(), Sheet(2));
  EXPECT_EQ(Pages->TabIndex(), 2);

  // Beside the tabs: nothing.
  Events.clear();
  Allow = true;
  TTestDriver::Click(Pages, 295, 5);
  EXPECT_TRUE(Events.empty());
}

TEST_F(PageControlTest, KeyboardMovesBetweenTabs) {
  Pages->SetFocus();
  struct Step {
    Word Key;
    TShiftState Shift;
    const char16_t* Active;
  };
  const Step steps[] = {
      {VK_RIGHT, {}, u"Two"},          {VK_RIGHT, {}, u"Three"},
      {VK_RIGHT, {}, u"Three"},        // arrows stop at the end
      {VK_LEFT, {}, u"Two"},           {VK_TAB, {ssCtrl}, u"Three"},
      {VK_TAB, {ssCtrl}, u"One"},      // Ctrl+Tab wraps
      {VK_TAB, {ssCtrl, ssShift}, u"Three"},
      {VK_LEFT, {}, u"Two"},
  };
  for (const Step& s : steps) {
    TTestDriver::Key(s.Key, s.Shift);
    EXPECT_EQ(Active(), s.Active);
  }
  EXPECT_EQ(Events.size(), 2u * 7u);  // every move but the one at the end reported both events

  // Ctrl+Tab skips a hidden tab.
  Sheet(0)->SetTabVisible(false);
  Events.clear();
  TTestDriver::Key(VK_TAB, {ssCtrl});
  TTestDriver::Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(Active(), u"Two");
}

TEST_F(PageControlTest, CtrlTabFromAControlOnThePageMovesTheFocusToTheTabs) {
  auto* field = new TPanel(Form);
  field->SetTabStop(true);
  field->SetParent(Sheet(0));
  TTestDriver::ProcessMessages();
  field->SetFocus();
  ASSERT_TRUE(field->Focused());
  TTestDriver::Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(Active(), u"Two");
  EXPECT_EQ(Events, (std::vector<String>{u"changing One", u"change Two"}));
  // The hidden page cannot keep the keyboard.
  EXPECT_TRUE(Pages->Focused());

  // Without the focus on or in the page control, Ctrl+Tab is not its key.
  auto* outside = new TPanel(Form);
  outside->SetTabStop(true);
  outside->SetParent(Host);
  outside->SetBounds(320, 10, 40, 40);
  TTestDriver::ProcessMessages();
  outside->SetFocus();
  TTestDriver::Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(Active(), u"Two");
}

TEST_F(PageControlTest, CtrlTabInsideANestedPageControlSwitchesTheInnerOne) {
  TPageControl* inner = MakePages(Sheet(0), {u"In1", u"In2"});
  auto* edit = new TPanel(Form);  // a focusable control on the inner page
  edit->SetTabStop(true);
  edit->SetParent(inner->Pages(0));
  TTestDriver::ProcessMessages();
  inner->SetFocus();
  TTestDriver::Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(inner->ActivePage()->Caption(), u"In2");
  EXPECT_EQ(Active(), u"One");
  EXPECT_TRUE(Events.empty());

  // With the focus on the outer tabs the outer control moves.
  Pages->SetFocus();
  TTestDriver::Key(VK_TAB, {ssCtrl});
  EXPECT_EQ(Active(), u"Two");
  EXPECT_FALSE(inner->Showing());
}

TEST_F(PageControlTest, SelectedTabIsRaisedAndJoinsTheBody) {
  TTestDriver::ProcessMessages();
  Snap();
  TRect selected = Pages->TabRect(0);
  TRect plain = Pages->TabRect(1);
  EXPECT_LT(selected.Top, plain.Top);
  // The selected tab's top edge is highlight; an unselected tab's top sits lower.
  Integer x0 = 10 + (selected.Left + selected.Right) / 2;
  Integer x1 = 10 + (plain.Left + plain.Right) / 2;
  EXPECT_TRUE(Is(x0, 10 + selected.Top, clBtnHighlight));
  EXPECT_TRUE(Is(x1, 10 + plain.Top, clBtnHighlight));
  EXPECT_FALSE(Is(x1, 10 + selected.Top, clBtnHighlight));
  // The body's top line is broken under the selected tab only.
  Integer bodyTop = 10 + selected.Bottom;
  EXPECT_TRUE(Is(x1, bodyTop, clBtnHighlight));
  EXPECT_FALSE(Is(x0, bodyTop, clBtnHighlight));
  // Captions are drawn in the tabs.
  EXPECT_GT(CountNear(TRect(10 + plain.Left, 10 + plain.Top, 10 + plain.Right, 10 + plain.Bottom), clBlack), 0);
}

TEST_F(PageControlTest, AFormFileBuildsPagesAndNamesTheActivePage) {
  std::unique_ptr<TForm> form(new TForm(nullptr));
  // The active page is named before its sheet is read, as the form writer puts it.
  ReadComponentText(form.get(), u"object Form1: TForm\n"
                                u"  object Book: TPageControl\n"
                                u"    ActivePage = Second\n"
                                u"    object First: TTabSheet\n"
                                u"      Caption = 'First'\n"
                                u"    end\n"
                                u"    object Second: TTabSheet\n"
                                u"      Caption = 'Second'\n"
                                u"      TabVisible = False\n"
                                u"    end\n"
                                u"  end\n"
                                u"end\n");
  auto* book = TTestDriver::Find<TPageControl>(form.get(), u"Book");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->PageCount(), 2);
  EXPECT_EQ(book->ActivePageIndex(), 1);
  EXPECT_EQ(book->TabCount(), 1);
  EXPECT_TRUE(book->Pages(1)->Visible());
  EXPECT_FALSE(book->Pages(0)->Visible());
}

TEST_F(PageControlTest, ARowTooLongScrollsByWholeTabsWithItsArrows) {
  TPageControl* editor = MakePages(Host, {u"Control", u"Layout", u"Channels", u"Cursors", u"Limits", u"Labels"});
  editor->SetBounds(10, 10, 200, 120);
  editor->OnChange = [this](TObject*) { Events.push_back(u"change"); };
  TTestDriver::ProcessMessages();
  const TRect left = editor->ScrollArrowRect(false), right = editor->ScrollArrowRect(true);
  ASSERT_FALSE(IsRectEmpty(left));
  EXPECT_EQ(right.Left, left.Right);
  EXPECT_EQ(right.Right, editor->Width());
  EXPECT_GT(editor->TabRect(5).Right, left.Left);  // the last tab lies beyond the arrows
  // The arrow with nowhere to go is drawn grey, the other black.
  Snap();
  auto offset = [](TRect r) { return TRect(r.Left + 10, r.Top + 10, r.Right + 10, r.Bottom + 10); };
  EXPECT_EQ(CountNear(offset(left), clBlack), 0);
  EXPECT_GT(CountNear(offset(right), clBlack), 0);

  auto click = [&](const TRect& r) { TTestDriver::Click(editor, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); };
  click(left);  // already at the start
  EXPECT_EQ(editor->FirstVisibleTab(), 0);
  const Integer x1 = editor->TabRect(1).Left, x2 = editor->TabRect(2).Left;
  click(right);
  EXPECT_EQ(editor->FirstVisibleTab(), 1);
  // The row moved as a whole, by the first tab: the second starts it now.
  EXPECT_EQ(x1 - editor->TabRect(1).Left, x2 - editor->TabRect(2).Left);
  EXPECT_GE(editor->TabRect(1).Left, 0);
  EXPECT_LT(editor->TabRect(0).Right, 10);
  EXPECT_EQ(editor->ActivePageIndex(), 0);  // scrolling selects nothing
  for (int i = 0; i < 10; ++i) click(right);  // stops once the last tab shows
  EXPECT_LT(editor->FirstVisibleTab(), 5);
  EXPECT_LE(editor->TabRect(5).Right, left.Left);
  EXPECT_TRUE(Events.empty());
  // A tab under the arrows is not hit; a tab in view is.
  click(editor->TabRect(5));
  EXPECT_EQ(editor->ActivePageIndex(), 5);
  EXPECT_EQ(Events, (std::vector<String>{u"change"}));

  // Moving to a tab out of view (keys or code) scrolls it in.
  editor->SetFocus();
  TTestDriver::Key(VK_TAB, {ssCtrl});  // wraps to the first tab
  EXPECT_EQ(editor->ActivePageIndex(), 0);
  EXPECT_EQ(editor->FirstVisibleTab(), 0);
  editor->SetActivePageIndex(4);
  EXPECT_LE(editor->TabRect(4).Right, left.Left);
  // Wide enough for every tab: no arrows, nothing scrolled.
  editor->SetWidth(370);
  EXPECT_TRUE(IsRectEmpty(editor->ScrollArrowRect(false)));
  EXPECT_EQ(editor->FirstVisibleTab(), 0);
  EXPECT_EQ(editor->IndexOfTabAt(editor->TabRect(5).Left + 2, editor->TabRect(5).Top + 4), 5);
}

TEST_F(PageControlTest, AltWithATabsAcceleratorSwitchesToItsPage) {
  TPageControl* dialog = MakePages(Host, {u"Export &Type", u"F&ields", u"Hea&der && Footer", u"&SQL Options"});
  dialog->SetBounds(10, 10, 360, 200);
  dialog->OnChanging = [this](TObject*, bool& allow) { Events.push_back(u"changing"); allow = Allow; };
  dialog->OnChange = [this](TObject*) { Events.push_back(u"change"); };
  dialog->Pages(3)->SetTabVisible(false);
  TTestDriver::ProcessMessages();
  struct Step { Word key; Integer active; std::vector<String> events; };
  const Step steps[] = {
      {'D', 2, {u"changing", u"change"}},
      {'D', 2, {}},  // its page already
      {'I', 1, {u"changing", u"change"}},
      {'S', 1, {}},  // the tab is hidden
      {'F', 1, {}},  // "Footer" has no accelerator: "&&" is a plain ampersand
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<char>(s.key));
    Events.clear();
    TTestDriver::Key(s.key, {ssAlt});
    EXPECT_EQ(dialog->ActivePageIndex(), s.active);
    EXPECT_EQ(Events, s.events);
  }
  Allow = false;
  Events.clear();
  TTestDriver::Key('T', {ssAlt});
  EXPECT_EQ(dialog->ActivePageIndex(), 1);
  EXPECT_EQ(Events, (std::vector<String>{u"changing"}));
}

class TabControlTest : public SimpleControlsTest {};

TEST_F(TabControlTest, TabsListDrivesTheRowAndUserSwitchesFireEvents) {
  auto* tabs = new TTabControl(Form);
  tabs->SetParent(Host);
  tabs->SetBounds(0, 0, 300, 120);
  tabs->OnChanging = [this](TObject*, bool& allow) { Events.push_back(u"changing"); allow = true; };
  tabs->OnChange = [this](TObject*) { Events.push_back(u"change"); };
  EXPECT_EQ(tabs->TabIndex(), -1);
  tabs->Tabs()->Add(u"Alpha");
  tabs->Tabs()->Add(u"Beta");
  tabs->Tabs()->Add(u"Gamma");
  tabs->SetTabIndex(2);
  tabs->SetTabIndex(5);  // ignored
  EXPECT_EQ(tabs->TabIndex(), 2);
  EXPECT_TRUE(Events.empty());

  TTestDriver::ProcessMessages();
  TRect r = tabs->TabRect(0);
  TTestDriver::Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  EXPECT_EQ(tabs->TabIndex(), 0);
  EXPECT_EQ(Events, (std::vector<String>{u"changing", u"change"}));

  // Deleting the selected last tab moves the selection onto the new last one.
  tabs->SetTabIndex(2);
  tabs->Tabs()->Delete(2);
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(tabs->IndexOfTabAt(-5, -5), -1);
}

}  // namespace
