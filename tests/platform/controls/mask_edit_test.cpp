#include <gtest/gtest.h>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/TestDriver.h"

namespace {

TEST(EditMaskTest, FieldsGiveBlankTextAndLiteralSaving) {
  struct Case {
    const char16_t* Mask;
    const char16_t* Blank;
    bool Save;
  };
  const Case cases[] = {
      {u"(999) 000-0000;1;_", u"(___) ___-____", true},
      {u"!99/99/00;0; ", u"  /  /  ", false},
      {u"000", u"___", true},
      {u"\\L\\;0;1;*", u"L;*", true},   // escaped pattern characters and an escaped separator
      {u">LL_<ll", u"__ __", true},      // case marks take no position; '_' is a space literal
  };
  for (const Case& c : cases) {
    const TEditMask mask(c.Mask);
    EXPECT_EQ(String(c.Blank), mask.BlankText()) << UTF8Encode(c.Mask);
    EXPECT_EQ(c.Save, mask.SaveLiterals()) << UTF8Encode(c.Mask);
  }
  EXPECT_TRUE(TEditMask(u"").Empty());
}

TEST(EditMaskTest, EachPatternCharacterAcceptsItsClassAndAppliesCase) {
  struct Case {
    const char16_t* Mask;
    Char Ch;
    Char Want;  // 0: rejected
  };
  const Case cases[] = {
      {u"L", u'a', u'a'}, {u"L", u'5', 0},     {u"A", u'5', u'5'}, {u"A", u'-', 0},  {u"C", u'-', u'-'},
      {u"0", u'7', u'7'}, {u"0", u'x', 0},     {u"9", u'+', 0},    {u"#", u'+', u'+'}, {u"#", u'-', u'-'},
      {u">L", u'q', u'Q'}, {u"<L", u'Q', u'q'}, {u"><L", u'Q', u'q'}, {u"<>L", u'Q', u'Q'}, {u"x", u'x', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.Want, TEditMask(c.Mask).Accept(0, c.Ch)) << UTF8Encode(c.Mask) << " " << char(c.Ch);
}

TEST(EditMaskTest, TextRoundTripsThroughTheEditText) {
  struct Case {
    const char16_t* Mask;
    const char16_t* Text;
    const char16_t* Edit;
    const char16_t* Back;
  };
  const Case cases[] = {
      {u"(999) 000-0000;1;_", u"(555) 123-4567", u"(555) 123-4567", u"(555) 123-4567"},
      {u"(999) 000-0000;0;_", u"5551234567", u"(555) 123-4567", u"5551234567"},
      {u"000-000;0;_", u"12", u"12_-___", u"12"},          // unfilled input at the end is dropped
      {u"99:99;1;_", u"1:", u"1_:__", u"1 :"},              // blanks before kept input become spaces
      {u"!999;0;_", u"", u"___", u"   "},                   // '!' keeps the blanks, in front
      {u"000;0;_", u"1x3", u"1_3", u"1 3"},                 // a rejected character leaves a blank
  };
  for (const Case& c : cases) {
    const TEditMask mask(c.Mask);
    const String edit = mask.FormatText(c.Text);
    EXPECT_EQ(String(c.Edit), edit) << UTF8Encode(c.Mask);
    EXPECT_EQ(String(c.Back), mask.ExtractText(edit)) << UTF8Encode(c.Mask);
  }
}

TEST(EditMaskTest, FirstInvalidFindsMissingRequiredInput) {
  const TEditMask mask(u"00-99;1;_");
  EXPECT_EQ(-1, mask.FirstInvalid(u"12-__"));
  EXPECT_EQ(1, mask.FirstInvalid(u"1_-34"));
  EXPECT_EQ(0, mask.FirstInvalid(u"a2-34"));
  EXPECT_EQ(3, mask.NextInput(2, true));
  EXPECT_EQ(1, mask.NextInput(3, false));
  EXPECT_EQ(-1, mask.NextInput(5, true));
}

class MaskEditTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    edit = new TMaskEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 150, 24);
    edit->OnChange = [this](TObject*) { ++changes; };
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(10, 50, 150, 24);
    form->Show();
    edit->SetFocus();
  }
  void TearDown() override { delete form; }
  // Focus goes to the other edit and back with Tab, so the edit's text at entry is its text now.
  void Reenter() {
    TTestDriver::FocusNext();
    TTestDriver::FocusNext(false);
    ASSERT_TRUE(edit->Focused());
  }
  TForm* form = nullptr;
  TMaskEdit* edit = nullptr;
  TEdit* other = nullptr;
  int changes = 0;
};

TEST_F(MaskEditTest, WithoutAMaskItIsAPlainEdit) {
  EXPECT_FALSE(edit->IsMasked());
  TTestDriver::TypeText(u"a-b");
  EXPECT_EQ(u"a-b", edit->Text());
  EXPECT_EQ(u"a-b", edit->EditText());
  EXPECT_NO_THROW(edit->ValidateEdit());
}

TEST_F(MaskEditTest, TypingSkipsLiteralsAndRejectsWrongCharacters) {
  edit->SetEditMask(u"(999) 000-0000;0;_");
  EXPECT_TRUE(edit->IsMasked());
  EXPECT_EQ(u"(___) ___-____", edit->EditText());
  edit->SetSelStart(0);
  TTestDriver::TypeText(u"55x5123");
  EXPECT_EQ(u"(555) 123-____", edit->EditText());
  EXPECT_EQ(10, edit->SelStart());  // past the '-' already
  EXPECT_EQ(u"555123", edit->Text());
  // Backspace blanks the input before the caret, jumping back over the literal.
  TTestDriver::Key(VK_BACK);
  EXPECT_EQ(u"(555) 12_-____", edit->EditText());
  EXPECT_EQ(8, edit->SelStart());
  // Delete blanks a selection and keeps every literal in place.
  edit->SetSelStart(1);
  edit->SetSelLength(6);
  TTestDriver::Key(VK_DELETE);
  EXPECT_EQ(u"(___) _2_-____", edit->EditText());
  EXPECT_GT(changes, 0);
}

TEST_F(MaskEditTest, ArrowKeysStepOverLiterals) {
  edit->SetEditMask(u"(99)-99;1;_");
  struct Step {
    Word Key;
    Integer Caret;
  };
  // Home lands after the leading '(' ; Right from 2 skips ")-"; Left from 5 goes back to 2.
  const Step steps[] = {{VK_HOME, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 5}, {VK_LEFT, 2}, {VK_END, 7}, {VK_LEFT, 6}};
  for (const Step& s : steps) {
    TTestDriver::Key(s.Key);
    EXPECT_EQ(s.Caret, edit->SelStart()) << s.Key;
  }
}

TEST_F(MaskEditTest, ValidateEditRaisesForMissingInputAndPutsTheCaretThere) {
  edit->SetEditMask(u"00/00;1;_");
  EXPECT_NO_THROW(edit->ValidateEdit());  // untouched text is not checked
  edit->SetSelStart(0);
  TTestDriver::TypeText(u"1");
  try {
    edit->ValidateEdit();
    FAIL() << "no error";
  } catch (const EDBEditError& e) {
    EXPECT_NE(String::npos, e.Message().find(u"Invalid input value"));
  }
  EXPECT_EQ(1, edit->SelStart());
  TTestDriver::TypeText(u"234");
  EXPECT_EQ(u"12/34", edit->Text());
  EXPECT_NO_THROW(edit->ValidateEdit());
}

TEST_F(MaskEditTest, ANewMaskReshapesTheCurrentValue) {
  edit->SetText(u"1234");
  edit->SetEditMask(u"00-00;0;*");
  EXPECT_EQ(u"12-34", edit->EditText());
  EXPECT_EQ(u"1234", edit->Text());
  edit->SetEditMask(u"");
  EXPECT_EQ(u"1234", edit->EditText());
  // Saved literals: the new mask's literal shows even where the old text already gave the same value.
  edit->SetEditMask(u"00/00;1;_");
  edit->SetText(u"12/34");
  edit->SetEditMask(u"00-00;1;_");
  EXPECT_EQ(u"12-34", edit->EditText());
  EXPECT_EQ(u"12-34", edit->Text());
}

TEST_F(MaskEditTest, ClipboardEditsKeepTheLiteralsInPlace) {
  edit->SetEditMask(u"000-0000;1;_");
  Clipboard()->SetAsText(u"55x5-12");
  edit->SetSelStart(0);
  edit->PasteFromClipboard();
  EXPECT_EQ(u"555-12__", edit->EditText());
  edit->SetSelStart(2);
  edit->SetSelLength(3);
  edit->CutToClipboard();
  EXPECT_EQ(u"5-1", Clipboard()->AsText());
  EXPECT_EQ(u"55_-_2__", edit->EditText());
  edit->SelectAll();
  edit->ClearSelection();
  EXPECT_EQ(u"___-____", edit->EditText());
}

TEST_F(MaskEditTest, DestroyingTheFormWithInvalidInputRaisesNothing) {
  edit->SetEditMask(u"000;1;_");
  edit->SetSelStart(0);
  TTestDriver::TypeText(u"1");
  delete form;
  form = nullptr;
}

TEST_F(MaskEditTest, EscRestoresTheTextItHadWhenItGotTheFocus) {
  auto* cancel = new TButton(form);
  cancel->SetParent(form);
  cancel->SetBounds(10, 100, 75, 25);
  cancel->SetCancel(true);
  int cancelled = 0;
  cancel->OnClick = [&](TObject*) { ++cancelled; };
  edit->SetEditMask(u"(999) 000-0000;1;_");
  edit->SetText(u"(555) 123-4567");
  Reenter();
  // Several steps since the entry, not just the last one, are abandoned.
  edit->SetSelStart(1);
  TTestDriver::TypeText(u"99");
  TTestDriver::Key(VK_BACK);
  edit->SetSelStart(6);
  TTestDriver::Key(VK_DELETE);
  EXPECT_EQ(u"(9_5) _23-4567", edit->EditText());
  changes = 0;
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(u"(555) 123-4567", edit->EditText());
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(1, changes);
  EXPECT_EQ(0, cancelled);  // the edit took the key
  // With nothing left to abandon, Esc is the form's again.
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(1, cancelled);
  EXPECT_EQ(u"(555) 123-4567", edit->EditText());
}

TEST_F(MaskEditTest, EscAfterARejectedExitAbandonsTheChangesAsTheErrorSays) {
  String error;
  SetLoopExceptionHandler([&](TObject*) {
    try {
      throw;
    } catch (const EDBEditError& e) {
      error = e.Message();
    }
  });
  struct TRestore {
    ~TRestore() { SetLoopExceptionHandler(nullptr); }
  } restore;
  edit->SetEditMask(u"00/00;1;_");
  edit->SetText(u"12/34");
  Reenter();
  edit->SetSelStart(3);
  TTestDriver::Key(VK_DELETE);
  EXPECT_EQ(u"12/_4", edit->EditText());
  TTestDriver::FocusNext();  // refused: the focus comes back to the edit
  EXPECT_NE(String::npos, error.find(u"Use escape key to abandon changes"));
  EXPECT_TRUE(edit->Focused());
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_EQ(u"12/34", edit->EditText());  // the text from before the rejected exit
  error.clear();
  TTestDriver::FocusNext();
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(u"", error);
}

}  // namespace
