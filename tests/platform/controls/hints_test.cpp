/*
 * Drives hint display without a real screen: simulated mouse moves start a hint, a test clock runs
 * out its pause, and the application's shared hint window is then read for text, colour and place.
 * The fixture builds a form with one control that shows hints and one that does not. A move comes
 * first, then Wait, since time counts from the move. The last two tests leave the fixture aside
 * and check the splitting of hint text and the sizing of a hint window directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HintWindow.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"

namespace {

// A control that may rewrite its hint before it shows (CM_HINTSHOW).
class THinted : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // Empty keeps the hint's own text, so a rewrite to empty text cannot be expressed here.
  String replacement;
  bool refuse = false;
  // Milliseconds; 0 leaves the timeout that came with the message.
  Integer hideTimeout = 0;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_HINTSHOW) {
      // LParam carries the address of the sender's record, so changes made here reach the sender
      // without a reply.
      auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
      if (!replacement.empty()) info->HintStr = replacement;
      if (hideTimeout) info->HideTimeout = hideTimeout;
      // A nonzero result refuses the hint. Returning here keeps the inherited dispatch from
      // handling the message as well.
      Message.Result = refuse;
      return;
    }
    TCustomControl::Dispatch(Message);
  }
};

class HintsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    app = std::make_unique<TApplication>(nullptr);
    form = new TForm(nullptr);
    form->SetBounds(100, 100, 300, 200);
    // The form owns both controls, so deleting the form frees them; a test may also delete one
    // earlier.
    hinted = new THinted(form);
    hinted->SetParent(form);
    hinted->SetBounds(10, 10, 100, 30);
    hinted->SetHint(u"Start|Starts the measurement");
    hinted->SetShowHint(true);
    plain = new THinted(form);
    plain->SetParent(form);
    plain->SetBounds(10, 100, 100, 30);
    plain->SetHint(u"Never shown");
    plain->SetShowHint(false);
    // Cuts the control off from its parent, so the form's own ShowHint does not reach it.
    plain->SetParentShowHint(false);
    form->Show();
    app->OnHint = [this](TObject*) { hints.push_back(Application->Hint()); };
  }
  // The hint is cancelled while its control still exists, and the application goes last because
  // the form is destroyed under it.
  void TearDown() override {
    Application->CancelHint();
    delete form;
    app.reset();
  }
  // Advancing the clock is only half the step: the messages must be pumped for timers that have
  // come due to act.
  void Wait(Int64 ms) {
    clock.Advance(ms);
    TTestDriver::ProcessMessages();
  }
  // The window pointer may be null, which counts as not showing.
  static bool HintShowing() { return ApplicationHintWindow() && ApplicationHintWindow()->Visible(); }

  TTestClock clock;
  std::unique_ptr<TApplication> app;
  TForm* form = nullptr;
  THinted* hinted = nullptr;
  THinted* plain = nullptr;
  std::vector<String> hints;
};

TEST_F(HintsTest, TheShortHintShowsAfterThePauseAndHidesLater) {
  TTestDriver::MouseMove(hinted, 5, 5);
  EXPECT_EQ(std::vector<String>{u"Starts the measurement"}, hints);  // the long part, for a status bar
  // The pause is 500 ms: nothing at 499, the hint at 499 + 1.
  Wait(499);
  EXPECT_FALSE(HintShowing());
  Wait(1);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(u"Start", ApplicationHintWindow()->Caption());
  EXPECT_EQ(clInfoBk, ApplicationHintWindow()->Color());
  // Below the cursor, on the screen.
  const TPoint cursor = hinted->ClientToScreen(TPoint(5, 5));
  EXPECT_GT(ApplicationHintWindow()->Top(), cursor.Y);
  // The hint stays for 2500 ms, counted from when it appeared: still there after 2499, gone one
  // later.
  Wait(2499);
  EXPECT_TRUE(HintShowing());
  Wait(1);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintsTest, ClicksKeysAndLeavingEndTheHint) {
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"click", [&] { TTestDriver::Click(hinted, 5, 5); }},
      {"key", [&] { DeliverKeyMessage(form, WM_KEYDOWN, VK_SHIFT, 0); }},
      {"leave", [&] { TTestDriver::MouseMove(form, 200, 150); }},
      {"cancel", [&] { Application->CancelHint(); }},
  };
  for (const Case& c : cases) {
    // Starts each round on bare form, outside both controls, so the next move enters the control
    // afresh.
    TTestDriver::MouseMove(form, 250, 180);
    TTestDriver::MouseMove(hinted, 5, 5);
    Wait(500);
    ASSERT_TRUE(HintShowing()) << c.what;
    c.act();
    // No Wait in between: the hint must go during the action itself.
    EXPECT_FALSE(HintShowing()) << c.what;
  }
}

TEST_F(HintsTest, AControlFreedWhileItsHintWaitsShowsNothing) {
  TTestDriver::MouseMove(hinted, 5, 5);
  Wait(200);
  delete hinted;
  // 200 + 400 = 600 ms, past the 500 at which the freed control's hint would have come up.
  Wait(400);
  EXPECT_FALSE(HintShowing());
  TTestDriver::MouseMove(plain, 5, 5);  // and the next control is tracked as usual
  plain->SetShowHint(true);
  // One pixel further, so that the application sees a new move after ShowHint was turned on.
  TTestDriver::MouseMove(plain, 6, 6);
  Wait(500);
  EXPECT_TRUE(HintShowing());
}

TEST_F(HintsTest, ControlsWithoutShowHintShowNothing) {
  TTestDriver::MouseMove(plain, 5, 5);
  Wait(3000);
  EXPECT_FALSE(HintShowing());
  // ParentShowHint: a child follows its parent.
  auto* child = new THinted(form);
  child->SetParent(hinted);
  child->SetBounds(0, 0, 20, 20);
  child->SetHint(u"Child");
  form->SetShowHint(true);
  TTestDriver::MouseMove(child, 2, 2);
  Wait(500);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(u"Child", ApplicationHintWindow()->Caption());
  // The application can switch hints off altogether.
  Application->SetShowHint(false);
  EXPECT_FALSE(HintShowing());
  // x = 50 lies beyond the 20-pixel child, so this move lands on its parent.
  TTestDriver::MouseMove(hinted, 50, 5);
  Wait(3000);
  EXPECT_FALSE(HintShowing());
}

TEST_F(HintsTest, TheControlMayRewriteOrRefuseItsHint) {
  hinted->replacement = u"Measuring: 12.5 N";
  hinted->hideTimeout = 100;
  TTestDriver::MouseMove(hinted, 5, 5);
  Wait(500);
  ASSERT_TRUE(HintShowing());
  EXPECT_EQ(u"Measuring: 12.5 N", ApplicationHintWindow()->Caption());
  Wait(100);
  EXPECT_FALSE(HintShowing());
  hinted->refuse = true;
  Application->CancelHint();
  TTestDriver::MouseMove(hinted, 6, 6);
  // The replacement text is still set here, so a refusal outweighs a rewrite.
  Wait(600);
  EXPECT_FALSE(HintShowing());
}

// The first bar divides the text: "a|b|c" gives "a" and "b|c". Without a bar both parts are the
// whole text.
TEST(HintTextTest, ShortAndLongParts) {
  struct Case {
    const char16_t* hint;
    const char16_t* shortPart;
    const char16_t* longPart;
  };
  const Case cases[] = {
      {u"Save|Saves the file", u"Save", u"Saves the file"},
      {u"Only", u"Only", u"Only"},
      {u"|Long only", u"", u"Long only"},
      {u"Short|", u"Short", u""},
      {u"a|b|c", u"a", u"b|c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shortPart, GetShortHint(c.hint));
    EXPECT_EQ(c.longPart, GetLongHint(c.hint));
  }
}

TEST(HintWindowTest, TheRectangleGrowsWithTheTextAndStaysOnScreen) {
  // Set here because the fixture's suite setup does not run for a plain TEST.
  SetWindowSystem(CreateHeadlessWindowSystem());
  THintWindow window(nullptr);
  const TRect one = window.CalcHintRect(1000, u"Short", nullptr);
  const TRect two = window.CalcHintRect(1000, u"Short\nSecond line", nullptr);
  const TRect wide = window.CalcHintRect(1000, u"A considerably longer hint text", nullptr);
  EXPECT_GT(two.Height(), one.Height());
  EXPECT_GT(wide.Width(), one.Width());
  // A width limit of 60 instead of 1000 forces the same text onto more lines.
  const TRect wrapped = window.CalcHintRect(60, u"A considerably longer hint text", nullptr);
  EXPECT_GT(wrapped.Height(), wide.Height());
  // Shown partly off the right edge, it moves back in.
  const Integer screenRight = WindowSystem().ScreenRect().Right;
  TRect r = one;
  OffsetRect(r, screenRight - 10, 50);
  window.ActivateHint(r, u"Short");
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(screenRight, window.Left() + window.Width());
  window.ReleaseHandle();
  EXPECT_FALSE(window.Visible());
}

}  // namespace
