/*
 * Drives speed buttons with simulated mouse input and direct property changes, then checks their
 * down states, click count and painted pixels. The fixture puts three buttons of one group on a
 * shown form, and the shared Make helper wires each button to a common click counter. Behaviour
 * tests compare the down states as a list in button order. Picture tests paint the button's parent
 * into a bitmap and sample single pixels, so they depend on the button's size of 25 by 25.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/TestDriver.h"

namespace {

class SpeedButtonTest : public ::testing::Test {
protected:
  // The window system is installed once for the whole suite, before the first form is created, so
  // that forms can be shown and receive input without a real display.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    // The buttons stand at x = 10, 40 and 70, all with group index 1.
    for (int i = 0; i < 3; ++i) buttons.push_back(Make(form, 10 + 30 * i, 1));
    form->Show();
  }
  void TearDown() override { delete form; }
  // The main form is the owner of the button whichever parent is passed, so a button on another
  // parent is still tied to that form's lifetime.
  TSpeedButton* Make(TWinControl* parent, Integer x, Integer group) {
    auto* b = new TSpeedButton(form);
    b->SetParent(parent);
    b->SetBounds(x, 10, 25, 25);
    b->SetGroupIndex(group);
    b->OnClick = [this, b](TObject* sender) {
      EXPECT_EQ(b, sender);
      ++clicks;
    };
    return b;
  }
  std::vector<bool> DownStates() {
    std::vector<bool> s;
    for (auto* b : buttons) s.push_back(b->Down());
    return s;
  }
  TForm* form = nullptr;
  std::vector<TSpeedButton*> buttons;
  int clicks = 0;
};

TEST_F(SpeedButtonTest, ClickingAGroupKeepsExactlyOneDown) {
  TTestDriver::Click(buttons[0], 5, 5);
  EXPECT_EQ((std::vector<bool>{true, false, false}), DownStates());
  TTestDriver::Click(buttons[2], 5, 5);
  EXPECT_EQ((std::vector<bool>{false, false, true}), DownStates());
  // Without AllowAllUp a click on the down button leaves it down, yet still clicks.
  TTestDriver::Click(buttons[2], 5, 5);
  EXPECT_EQ((std::vector<bool>{false, false, true}), DownStates());
  // All three clicks counted, although the last one changed no down state.
  EXPECT_EQ(3, clicks);
}

TEST_F(SpeedButtonTest, AllowAllUpIsSharedByTheGroupAndLetsTheDownButtonRise) {
  buttons[0]->SetAllowAllUp(true);
  // The flag was set on the first button and is read from the third, which shows that the setter
  // passes it on to the group.
  EXPECT_TRUE(buttons[2]->AllowAllUp());
  // The first click lowers the button and the second raises it, leaving the whole group up.
  TTestDriver::Click(buttons[1], 5, 5);
  TTestDriver::Click(buttons[1], 5, 5);
  EXPECT_EQ((std::vector<bool>{false, false, false}), DownStates());
}

TEST_F(SpeedButtonTest, DownSetInCodeFollowsTheGroupRulesWithoutClicking) {
  buttons[1]->SetDown(true);
  buttons[0]->SetDown(true);
  EXPECT_EQ((std::vector<bool>{true, false, false}), DownStates());
  buttons[0]->SetDown(false);  // the only down button of a group without AllowAllUp
  EXPECT_TRUE(buttons[0]->Down());
  EXPECT_EQ(0, clicks);
  // An ungrouped button never stays down.
  TSpeedButton* plain = Make(form, 150, 0);
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  TTestDriver::Click(plain, 5, 5);
  EXPECT_FALSE(plain->Down());
  EXPECT_EQ(1, clicks);
}

TEST_F(SpeedButtonTest, GroupsAreSeparateByIndexAndByParent) {
  auto* panel = new TForm(nullptr);  // another parent with a button of the same index
  panel->SetBounds(0, 0, 100, 100);
  // This button shares index 1 with the fixture's buttons but not their parent; the next one
  // shares the parent but not the index. All must be able to stay down together.
  TSpeedButton* elsewhere = Make(panel, 0, 1);
  TSpeedButton* otherGroup = Make(form, 150, 2);
  panel->Show();
  buttons[0]->SetDown(true);
  elsewhere->SetDown(true);
  otherGroup->SetDown(true);
  EXPECT_TRUE(buttons[0]->Down());
  EXPECT_TRUE(elsewhere->Down());
  EXPECT_TRUE(otherGroup->Down());
  // The button is owned by the main form but lies on the panel, so it is deleted while both still
  // exist, and before the panel.
  delete elsewhere;
  delete panel;
}

TEST_F(SpeedButtonTest, APressDraggedOffTheButtonNeitherClicksNorLowersIt) {
  TTestDriver::MouseDown(buttons[0], 5, 5);
  EXPECT_TRUE(buttons[0]->Pressed());
  // The button is 25 pixels wide, so x = 200 is well outside; it still gets the move because it
  // was pressed, and shows itself as up.
  TTestDriver::MouseMove(buttons[0], 200, 5, TShiftState{ssLeft});
  EXPECT_FALSE(buttons[0]->Pressed());
  TTestDriver::MouseUp(buttons[0], 200, 5);
  EXPECT_EQ(0, clicks);
  EXPECT_FALSE(buttons[0]->Down());
  // A disabled button does not respond.
  buttons[1]->SetEnabled(false);
  TTestDriver::Click(buttons[1], 5, 5);
  EXPECT_EQ(0, clicks);
}

TEST_F(SpeedButtonTest, AFlatButtonShowsItsFrameOnlyUnderTheMouseOrDown) {
  TSpeedButton* b = buttons[0];
  b->SetFlat(true);
  // Handles pending messages, then paints the parent shifted so that the button's top left corner
  // falls on pixel 0,0. That pixel belongs to the frame: plain face when there is none, highlight
  // when raised, shadow when down.
  auto corner = [&] {
    TTestDriver::ProcessMessages();
    TBitmap shot(b->Width(), b->Height());
    b->Parent()->PaintTo(shot.Canvas(), -b->Left(), -b->Top());
    return shot.Canvas()->Pixels(0, 0);
  };
  EXPECT_EQ(ColorToRGB(clBtnFace), corner());
  TTestDriver::MouseMove(b, 5, 5);
  EXPECT_TRUE(b->MouseInControl());
  EXPECT_EQ(ColorToRGB(clBtnHighlight), corner());
  TTestDriver::MouseMove(form, 250, 150);
  EXPECT_FALSE(b->MouseInControl());
  EXPECT_EQ(ColorToRGB(clBtnFace), corner());
  b->SetDown(true);
  EXPECT_EQ(ColorToRGB(clBtnShadow), corner());
}

TEST_F(SpeedButtonTest, TheFaceShowsTheGlyphImageOfItsState) {
  // A two-image strip: up image red, disabled image blue; white is the transparent colour.
  TBitmap strip(16, 8);
  strip.Canvas()->Brush()->SetColor(clWhite);
  strip.Canvas()->FillRect(TRect(0, 0, 16, 8));
  strip.Canvas()->Brush()->SetColor(clRed);
  strip.Canvas()->FillRect(TRect(2, 0, 8, 6));
  strip.Canvas()->Brush()->SetColor(clBlue);
  // The blue square is the red one moved right by 8, the width of one image, so both states colour
  // the same place.
  strip.Canvas()->FillRect(TRect(10, 0, 16, 6));
  TSpeedButton* b = buttons[0];
  b->SetGlyph(&strip);
  b->SetNumGlyphs(2);
  auto centre = [&] {
    TBitmap shot(b->Width(), b->Height());
    b->Parent()->PaintTo(shot.Canvas(), -b->Left(), -b->Top());
    // An 8 pixel image centred in 25 pixels starts at 8. Pixel 12,11 is then image pixel 4,3,
    // inside the coloured square, and 9,14 is image pixel 1,6, which is white and must let the
    // face through.
    return std::pair(shot.Canvas()->Pixels(12, 11), shot.Canvas()->Pixels(9, 14));
  };
  // The glyph sits centred: its coloured part near the middle, its transparent corner shows the face.
  EXPECT_EQ(ColorToRGB(clRed), centre().first);
  EXPECT_EQ(ColorToRGB(clBtnFace), centre().second);
  b->SetEnabled(false);
  EXPECT_EQ(ColorToRGB(clBlue), centre().first);
}

}  // namespace
