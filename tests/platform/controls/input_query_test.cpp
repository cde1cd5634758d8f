/*
 * Tests the modal text prompt by scripting the user. A step is queued before the call, because the
 * call does not return until the box is closed; the step runs while the box is up, types or
 * presses a button, and so ends it. What a test wants to know about the form is copied out inside
 * the step and checked after the call.
 */
#include <gtest/gtest.h>

#include "platform/controls/InputQuery.h"
#include "platform/controls/StdCtrls.h"
#include "tests/platform/controls/CommonDialogFixture.h"

namespace {

class InputQueryTest : public CommonDialogTest {};

TEST_F(InputQueryTest, OkTakesTheTextAndCancelKeepsTheValue) {
  String value = u"#,##0.00";
  // Filled inside the step, since the form is no longer there to ask once the call returns.
  String shown, prompt, caption;
  QueueDialogStep([&](TForm* form) {
    auto* edit = Get<TEdit>(form, u"Value");
    shown = edit->Text();
    prompt = Get<TLabel>(form, u"Prompt")->Caption();
    caption = form->Caption();
    // The text starts selected and focused: typing replaces it; Enter answers OK.
    TTestDriver::TypeText(u"0.000");
    TTestDriver::Key(VK_RETURN);
  });
  EXPECT_TRUE(InputQuery(u"New format value", u"Enter Value:", value));
  EXPECT_EQ(u"#,##0.00", shown);
  EXPECT_EQ(u"Enter Value:", prompt);
  EXPECT_EQ(u"New format value", caption);
  EXPECT_EQ(u"0.000", value);
  ASSERT_EQ(1u, ShownDialogs().size());
  EXPECT_EQ(dkInputQuery, ShownDialogs()[0].Kind);

  // Esc, the Cancel button and an unscripted headless box all leave the value alone.
  QueueDialogStep([&](TForm*) {
    TTestDriver::TypeText(u"discarded");
    TTestDriver::Key(VK_ESCAPE);
  });
  EXPECT_FALSE(InputQuery(u"C", u"P", value));
  QueueDialogStep([&](TForm* form) {
    TTestDriver::TypeText(u"discarded");
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(InputQuery(u"C", u"P", value));
  // No step is queued for this call, so the box answers as cancelled by itself.
  EXPECT_FALSE(InputQuery(u"C", u"P", value));
  EXPECT_EQ(u"0.000", value);
}

TEST_F(InputQueryTest, InputBoxGivesTheTextOrTheDefault) {
  QueueDialogStep([&](TForm* form) {
    TypeInto(form, u"Value", u"");  // an empty answer is an answer
    Press(form, u"OKButton");
  });
  EXPECT_EQ(u"", InputBox(u"C", u"P", u"default"));
  QueueDialogCancel();
  EXPECT_EQ(u"default", InputBox(u"C", u"P", u"default"));
}

TEST_F(InputQueryTest, TheBoxFitsItsPromptAndTakesAtMost255Characters) {
  // 120 wide letters push the prompt past 270 pixels, and the box has to widen with it.
  const String longPrompt(120, u'W');
  String value;
  Integer width = 0, promptRight = 0;
  QueueDialogStep([&](TForm* form) {
    width = form->ClientWidth();
    TLabel* prompt = Get<TLabel>(form, u"Prompt");
    promptRight = prompt->Left() + prompt->Width();
    TTestDriver::TypeText(String(300, u'x'));
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(InputQuery(u"C", longPrompt, value));
  EXPECT_GT(promptRight, 270);
  EXPECT_LE(promptRight, width);
  // Of 300 typed characters the first 255 are kept; the rest are dropped without refusing the
  // answer.
  EXPECT_EQ(String(255, u'x'), value);
}

}  // namespace
