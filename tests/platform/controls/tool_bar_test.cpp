/*
 * Drives a tool bar and its buttons on a headless window system and checks where buttons are laid
 * out, how flat ones are painted, how grouped check buttons exclude one another, and how menus and
 * clicks reach them. The fixture builds a fresh form and bar for each test, and Add appends
 * buttons whose click handlers write their index into a shared list, so a test compares a whole
 * click history at once. Painting is judged by letting the bar paint into a bitmap and reading
 * single pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "platform/graphics/Bitmap.h"

namespace {

class ToolBarTest : public ::testing::Test {
protected:
  // The window system has to be in place before SetUp creates the first form, so it is set once
  // for the whole suite.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    bar = new TToolBar(form);
    bar->SetParent(form);
    form->Show();
  }
  // The bar and its buttons were created with the form as their owner, so nothing else is deleted
  // here.
  void TearDown() override { delete form; }
  TToolButton* Add(TToolButtonStyle style, bool grouped = false) {
    auto* b = new TToolButton(form);
    b->SetStyle(style);
    b->SetGrouped(grouped);
    b->SetParent(bar);
    // The index is read when the click happens, so after a button is removed the later ones report
    // their new places.
    b->OnClick = [this, b](TObject*) { clicked.push_back(b->Index()); };
    return b;
  }
  TForm* form = nullptr;
  TToolBar* bar = nullptr;
  std::vector<Integer> clicked;
};

TEST_F(ToolBarTest, ButtonsLineUpInOrderAndWrapAtTheRightEdge) {
  bar->SetButtonWidth(60);
  bar->SetButtonHeight(20);
  for (auto style : {tbsButton, tbsSeparator, tbsDropDown, tbsButton, tbsDivider, tbsButton}) Add(style);
  ASSERT_EQ(6, bar->ButtonCount());
  // Separators take 8, the drop-down adds its arrow part; all of it fits in one row of 300.
  const TRect want[] = {{0, 0, 60, 20},    {60, 0, 68, 20},   {68, 0, 142, 20},
                        {142, 0, 202, 20}, {202, 0, 210, 20}, {210, 0, 270, 20}};
  // The left edges add up from the widths: 60, then 8 makes 68, then 74 for the drop-down (60 and
  // a 14 pixel arrow) makes 142, then 202 and 210.
  for (Integer i = 0; i < 6; ++i) EXPECT_EQ(want[i], bar->Buttons(i)->BoundsRect()) << i;
  // A narrower bar sends what does not fit to the next row.
  bar->SetAlign(alNone);
  // At 150 the first three buttons still fit, ending at 142. The fourth would end at 202, so it
  // opens the second row at y 20 and the last two follow it there.
  bar->SetWidth(150);
  EXPECT_EQ(TRect(0, 20, 60, 40), bar->Buttons(3)->BoundsRect());
  EXPECT_EQ(TRect(60, 20, 68, 40), bar->Buttons(4)->BoundsRect());
  EXPECT_EQ(TRect(68, 20, 128, 40), bar->Buttons(5)->BoundsRect());
  // A removed button leaves no hole.
  delete bar->Buttons(0);
  EXPECT_EQ(5, bar->ButtonCount());
  EXPECT_EQ(TRect(0, 0, 8, 20), bar->Buttons(0)->BoundsRect());
}

TEST_F(ToolBarTest, AFlatBarsButtonsShowAnEdgeOnlyUnderThePointerOrPressedAndItsSeparatorsALine) {
  bar->SetFlat(true);
  TToolButton* button = Add(tbsButton);
  TToolButton* separator = Add(tbsSeparator);
  TToolButton* check = Add(tbsCheck);
  TToolButton* divider = Add(tbsDivider);
  TToolButton* last = Add(tbsButton);
  // Pending messages are handled first so the pointer and button states have settled, then the bar
  // is painted afresh. The offsets are relative to the button, hence its Left and Top are added.
  auto pixel = [&](TToolButton* b, Integer x, Integer y) {
    TTestDriver::ProcessMessages();
    TBitmap shot(bar->Width(), bar->Height());
    bar->PaintTo(shot.Canvas(), 0, 0);
    return shot.Canvas()->Pixels(b->Left() + x, b->Top() + y);
  };
  // The top-left pixel of the button's edge: highlight when raised, shadow when sunken.
  auto edge = [&](TToolButton* b) { return pixel(b, 0, 0); };
  // The middle of a gap, where a line would be.
  auto line = [&](TToolButton* b) { return pixel(b, b->Width() / 2 - 1, b->Height() / 2); };
  // The steps build on each other: the release needs the press before it, and the check button
  // stays down through the last row.
  const struct {
    const char* what;
    std::function<void()> act;
    TColor button, check;
  } steps[] = {
      {"nothing under the pointer", [] {}, clBtnFace, clBtnFace},
      {"hovered", [&] { TTestDriver::MouseMove(button, 5, 5); }, clBtnHighlight, clBtnFace},
      {"pressed", [&] { TTestDriver::MouseDown(button, 5, 5); }, clBtnShadow, clBtnFace},
      {"released over it", [&] { TTestDriver::MouseUp(button, 5, 5); }, clBtnHighlight, clBtnFace},
      {"the pointer moved on", [&] { TTestDriver::MouseMove(last, 5, 5); }, clBtnFace, clBtnFace},
      {"a check button down", [&] { check->SetDown(true); }, clBtnFace, clBtnShadow},
      {"the pointer left the window", [&] { TTestDriver::MouseLeave(form); }, clBtnFace, clBtnShadow},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(edge(button), ColorToRGB(step.button)) << step.what;
    EXPECT_EQ(edge(check), ColorToRGB(step.check)) << step.what;
  }
  EXPECT_EQ(line(separator), ColorToRGB(clBtnShadow)) << "a flat bar draws its separators";
  EXPECT_EQ(line(divider), ColorToRGB(clBtnShadow));
  bar->SetFlat(false);
  EXPECT_EQ(line(separator), ColorToRGB(clBtnFace)) << "a raised bar's separator is a plain gap";
  EXPECT_EQ(line(divider), ColorToRGB(clBtnShadow)) << "a divider always has its line";
}

TEST_F(ToolBarTest, CheckButtonsToggleAndAdjacentGroupedOnesExcludeEachOther) {
  TToolButton* a = Add(tbsCheck, true);
  TToolButton* b = Add(tbsCheck, true);
  Add(tbsSeparator);
  TToolButton* c = Add(tbsCheck, true);  // a separate group: the separator splits them
  TToolButton* loose = Add(tbsCheck);
  TTestDriver::Click(a, 5, 5);
  TTestDriver::Click(c, 5, 5);
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(c->Down());
  TTestDriver::Click(b, 5, 5);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  TTestDriver::Click(b, 5, 5);  // the group keeps one down
  EXPECT_TRUE(b->Down());
  TTestDriver::Click(loose, 5, 5);
  TTestDriver::Click(loose, 5, 5);
  EXPECT_FALSE(loose->Down());
  // The separator holds index 2, so c is 3 and loose is 4. The second click on b is reported too,
  // although it changes no state.
  EXPECT_EQ((std::vector<Integer>{0, 3, 1, 1, 4, 4}), clicked);
  // Down in code keeps the rules and does not click; a plain button never stays down.
  a->SetDown(true);
  EXPECT_FALSE(b->Down());
  TToolButton* plain = Add(tbsButton);
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  EXPECT_EQ(6u, clicked.size());
}

TEST_F(ToolBarTest, TheDropDownArrowOpensTheMenuAndTheFaceClicks) {
  auto* menu = new TPopupMenu(form);
  auto* item = new TMenuItem(menu);
  item->SetCaption(u"First");
  int itemClicks = 0;
  item->OnClick = [&](TObject*) { ++itemClicks; };
  menu->Items()->Add(item);
  // This window just gives PostMessage a target; its handler ignores what arrives.
  HWND keys = AllocateHWnd([](TMessage&) {});
  TPoint shownAt;
  // The keys are posted, not sent, so they wait in the queue until the menu's own loop reads them.
  menu->OnPopup = [&](TObject*) {
    // Choose the first item once the menu runs.
    PostMessage(keys, WM_KEYDOWN, VK_DOWN, 0);
    PostMessage(keys, WM_KEYDOWN, VK_RETURN, 0);
  };
  TToolButton* drop = Add(tbsDropDown);
  drop->SetDropdownMenu(menu);
  // Four pixels from the right edge lies in the arrow part. The call returns after the posted keys
  // have closed the menu, so the counts can be checked at once.
  TTestDriver::Click(drop, drop->Width() - 4, 5);
  shownAt = menu->PopupPoint();
  EXPECT_EQ(1, itemClicks);
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(drop->ClientToScreen(TPoint(0, drop->Height())), shownAt);
  TTestDriver::Click(drop, 5, 5);
  EXPECT_EQ((std::vector<Integer>{0}), clicked);
  DeallocateHWnd(keys);
}

TEST_F(ToolBarTest, AMenuItemButtonClicksItsItemAndForgetsItWhenFreed) {
  auto* item = new TMenuItem(form);
  item->SetCaption(u"Save");
  int itemClicks = 0;
  item->OnClick = [&](TObject*) { ++itemClicks; };
  TToolButton* b = Add(tbsButton);
  b->SetMenuItem(item);
  EXPECT_EQ(u"Save", b->Caption());
  TTestDriver::Click(b, 5, 5);
  EXPECT_EQ(1, itemClicks);
  delete item;
  EXPECT_EQ(nullptr, b->MenuItem());
  TTestDriver::Click(b, 5, 5);
  // The button's own OnClick ran both times, with the item attached and after it was gone.
  EXPECT_EQ(2u, clicked.size());
}

}  // namespace
