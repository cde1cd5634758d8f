/*
 * Drives push buttons on a shown form under the headless window system and checks the press, focus
 * and default-button rules. The fixture builds the form and two buttons anew for each test; a test
 * then sends window messages with Perform, or keys with DeliverKeyMessage, and reads back the
 * click count, the button state, the form's modal result or a painted pixel. Only the first button
 * has a click handler, so a click that must not happen shows in the same counter as one that must.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/graphics/Bitmap.h"

namespace {

class ButtonsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    // The form owns both buttons, which is why TearDown deletes the form alone.
    button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 75, 25);
    button->SetCaption(u"&Go");
    button->OnClick = [this](TObject*) { ++clicks; };
    other = new TButton(form);
    other->SetParent(form);
    other->SetBounds(100, 10, 75, 25);
    form->Show();
  }
  void TearDown() override { delete form; }
  TForm* form = nullptr;
  TButton* button = nullptr;
  TButton* other = nullptr;
  int clicks = 0;
};

// The key is compared with the character after a single ampersand, case ignored even beyond ASCII.
// A doubled ampersand is a literal one, so A&&B has no hotkey, and an ampersand at the very end
// marks nothing, not even key 0.
TEST(AcceleratorTest, AKeyMatchesTheHotkeyOfACaptionWhateverItsCase) {
  EXPECT_TRUE(IsAccel('V', u"Sa&ve"));
  EXPECT_TRUE(IsAccel('v', u"Sa&ve"));
  EXPECT_FALSE(IsAccel('S', u"Sa&ve"));
  EXPECT_TRUE(IsAccel(u'ä', u"&Ärger"));
  EXPECT_FALSE(IsAccel('B', u"A&&B"));
  EXPECT_FALSE(IsAccel(0, u"End&"));
}

TEST_F(ButtonsTest, AMouseClickCountsOnlyWhenReleasedOverTheButton) {
  button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  EXPECT_TRUE(button->Focused());
  EXPECT_EQ(BST_PUSHED | BST_FOCUS, WPARAM(button->Perform(BM_GETSTATE)));
  button->Perform(WM_LBUTTONUP, 0, MakeLParam(6, 6));
  EXPECT_EQ(1, clicks);
  // Pressed, dragged off and released outside: no click.
  button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  // Mouse coordinates are relative to the button, so x = 200 is past its 75-pixel width. The
  // pushed bit drops while the focus stays.
  button->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(200, 5));
  EXPECT_EQ(BST_FOCUS, WPARAM(button->Perform(BM_GETSTATE)));
  button->Perform(WM_LBUTTONUP, 0, MakeLParam(200, 5));
  EXPECT_EQ(1, clicks);
  // A cancelled press (the capture taken away) does not click either.
  button->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 5));
  button->Perform(WM_CANCELMODE);
  button->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));
  EXPECT_EQ(1, clicks);
}

TEST_F(ButtonsTest, SpaceClicksOnRelease) {
  button->SetFocus();
  DeliverKeyMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(0, clicks);
  DeliverKeyMessage(button, WM_CHAR, u' ', 0);
  DeliverKeyMessage(button, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(1, clicks);
  // Leaving the button between press and release drops the press.
  DeliverKeyMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  other->SetFocus();
  // The release still goes to the first button, so that button must itself have forgotten the
  // press when it lost the focus.
  DeliverKeyMessage(button, WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(1, clicks);
}

TEST_F(ButtonsTest, ClickSetsTheFormsModalResult) {
  button->SetModalResult(mrYes);
  button->Perform(BM_CLICK);
  EXPECT_EQ(1, clicks);
  EXPECT_EQ(mrYes, form->ModalResult());
  other->Perform(BM_CLICK);  // a button without a result resets it
  EXPECT_EQ(mrNone, form->ModalResult());
}

TEST_F(ButtonsTest, TheActiveButtonFollowsTheFocus) {
  button->SetDefault(true);
  EXPECT_TRUE(button->Active());
  EXPECT_EQ(DLGC_BUTTON | DLGC_DEFPUSHBUTTON, button->Perform(WM_GETDLGCODE));
  EXPECT_EQ(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, other->Perform(WM_GETDLGCODE));
  // A focused button takes the active role although Default stays set on the first one.
  other->SetFocus();
  EXPECT_FALSE(button->Active());
  EXPECT_TRUE(other->Active());
  button->SetFocus();
  EXPECT_TRUE(button->Active());
  EXPECT_FALSE(other->Active());
  button->SetDefault(false);
  other->SetFocus();
  EXPECT_FALSE(button->Active());
}

TEST_F(ButtonsTest, TheActiveButtonWearsADarkFrame) {
  auto corner = [](TButton* b) {
    TBitmap bitmap;
    bitmap.SetSize(b->Width(), b->Height());
    b->PaintTo(bitmap.Canvas(), 0, 0);
    return ColorToRGB(bitmap.Canvas()->Pixels(0, 0));
  };
  // A focusable control that is no button: while it has the focus, the active role falls back to
  // the default button.
  auto* field = new TCustomControl(form);
  field->SetParent(form);
  field->SetTabStop(true);
  button->SetFocus();
  other->SetDefault(true);
  // The focused button is the active one; the default one waits without its frame.
  EXPECT_EQ(ColorToRGB(clWindowFrame), corner(button));
  EXPECT_NE(ColorToRGB(clWindowFrame), corner(other));
  field->SetFocus();
  EXPECT_NE(ColorToRGB(clWindowFrame), corner(button));
  EXPECT_EQ(ColorToRGB(clWindowFrame), corner(other));
}

TEST_F(ButtonsTest, AcceleratorAndDialogKeysNeedAFocusableButton) {
  button->SetCancel(true);
  EXPECT_EQ(1, form->Perform(CM_DIALOGCHAR, 'g', 0));
  EXPECT_EQ(1, form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0));
  EXPECT_EQ(2, clicks);
  // A hidden button cannot take the focus, so both keys now return 0, meaning not handled, and the
  // count stays at 2.
  button->SetVisible(false);
  EXPECT_EQ(0, form->Perform(CM_DIALOGCHAR, 'g', 0));
  EXPECT_EQ(0, form->Perform(CM_DIALOGKEY, VK_ESCAPE, 0));
  EXPECT_EQ(2, clicks);
}

}  // namespace
