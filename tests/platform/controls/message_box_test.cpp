/*
 * Checks message boxes and message dialogs on a headless window system: the buttons and answers
 * that flags give, the size of the box around its text and title, scripted answers, and the state
 * of other forms meanwhile. Boxes are seen in two ways. MessageBox, MessageDlg and ShowMessage
 * return without a user and leave a record in ShownMessageBoxes(), while CreateMessageBoxForm and
 * CreateMessageDialog hand over the form itself, to be measured or run with real keys. Records and
 * queued answers outlive a single call, so they are reset around each test and wherever a later
 * step counts records from zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/NumberText.h"

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
  // Installed once for the suite, before the first test makes a window.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    // Application is global and may already be set; only when it is not does the fixture make one,
    // which then lives as long as the fixture.
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    ResetMessageBoxScript();
  }
  void TearDown() override { ResetMessageBoxScript(); }

  // Runs a box as the user would answer it: the key arrives through the message queue while the
  // box's loop runs; a click on `fallback` follows in case the key does nothing.
  static Integer AnswerWithKey(TForm* box, Word key, const String& fallback) {
    // Takes ownership of the box, so callers pass a fresh form each time; it is freed once
    // ShowModal has given its result.
    std::unique_ptr<TForm> owner(box);
    TWinControl* focused = box->ActiveControl();
    // Posted rather than sent: the message waits in the queue until ShowModal runs its loop. The
    // key goes in ahead of the clicks, so a key that answers the box decides the result, and a
    // dead key leaves it to the fallback instead of hanging the test.
    PostMessage(focused->Handle(), WM_KEYDOWN, key, 0);
    for (Integer i = 0; i < box->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TButton*>(box->Controls(i)); b && b->Caption() == fallback)
        PostMessage(b->Handle(), BM_CLICK, 0, 0);
    return box->ShowModal();
  }
  std::unique_ptr<TApplication> ownApplication;
};

TEST_F(MessageBoxTest, ButtonsDefaultsAndEscapeFollowTheFlags) {
  struct Case {
    UINT flags;
    std::vector<String> buttons;
    Integer enterAnswer;
    Integer escapeAnswer;  // 0: Esc does nothing, the fallback click answers
    // Must match one of the captions in buttons, ampersand included, or no click is posted. Where
    // it differs from the expected answer it exposes a dead key: in the plain MB_YESNO row an
    // ignored Enter would give IDNO instead of IDYES.
    String fallback;
  };
  // Esc answers Cancel where there is one and OK where that is the only button; Yes/No and
  // Abort/Retry/Ignore boxes have no answer for it.
  const Case cases[] = {
      {MB_OK, {u"OK"}, IDOK, IDOK, u"OK"},
      {MB_OKCANCEL, {u"OK", u"Cancel"}, IDOK, IDCANCEL, u"OK"},
      {MB_OKCANCEL | MB_DEFBUTTON2, {u"OK", u"Cancel"}, IDCANCEL, IDCANCEL, u"OK"},
      {MB_YESNO, {u"&Yes", u"&No"}, IDYES, 0, u"&No"},
      {MB_YESNO | MB_DEFBUTTON2, {u"&Yes", u"&No"}, IDNO, 0, u"&Yes"},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {u"&Yes", u"&No", u"Cancel"}, IDCANCEL, IDCANCEL, u"&Yes"},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {u"&Abort", u"&Retry", u"&Ignore"}, IDRETRY, 0, u"&Ignore"},
      {MB_RETRYCANCEL, {u"&Retry", u"Cancel"}, IDRETRY, IDCANCEL, u"&Retry"},
      {MB_OK | MB_DEFBUTTON2, {u"OK"}, IDOK, IDOK, u"OK"},  // no second button: the first is the default
  };
  for (const Case& c : cases) {
    // The checks below read record 0 as this case's own, so the record of the previous case has to
    // go first.
    ResetMessageBoxScript();
    // Headless and unscripted, a box answers its default button.
    EXPECT_EQ(c.enterAnswer, MessageBox(nullptr, u"Text", u"Title", c.flags)) << c.flags;
    // An ASSERT, because the next lines index the first record and would read past the end of an
    // empty list.
    ASSERT_EQ(1u, ShownMessageBoxes().size());
    EXPECT_EQ(c.buttons, ShownMessageBoxes()[0].Buttons) << c.flags;
    EXPECT_EQ(c.enterAnswer, ShownMessageBoxes()[0].DefaultResult) << c.flags;
    EXPECT_EQ(c.flags, ShownMessageBoxes()[0].Flags);
    // The keys on the real box.
    EXPECT_EQ(c.enterAnswer, AnswerWithKey(CreateMessageBoxForm(u"Text", u"Title", c.flags), VK_RETURN, c.fallback))
        << c.flags;
    // When Esc should do nothing, the expected result is that of the fallback button, read from a
    // second box with the same flags. For MB_YESNO the fallback &No is found at i = 1, so the
    // probe's Button2 supplies the value.
    const Integer fallbackResult = c.escapeAnswer ? c.escapeAnswer : [&] {
      for (std::size_t i = 0; i < c.buttons.size(); ++i)
        if (c.buttons[i] == c.fallback) {
          std::unique_ptr<TForm> probe(CreateMessageBoxForm(u"", u"", c.flags));
          // Buttons are named by position from 1; adding i to the character '1' gives a single
          // digit, enough for the three buttons at most in these cases.
          return dynamic_cast<TButton*>(probe->FindComponent(u"Button" + String(1, Char(u'1' + i))))->ModalResult();
        }
      return 0;
    }();
    EXPECT_EQ(fallbackResult, AnswerWithKey(CreateMessageBoxForm(u"Text", u"Title", c.flags), VK_ESCAPE, c.fallback))
        << c.flags;
  }
}

TEST_F(MessageBoxTest, TextAndCaptionAreKeptExactly) {
  // Blanks at the end, all three kinds of line break, an empty text and single and double
  // ampersands: each would show a trim, a line-end conversion or mnemonic handling applied to the
  // recorded text.
  const String texts[] = {u"Trailing blanks   ", u"Line one\r\nline two\nline three\rend", u"", u"A & B && C"};
  for (const String& text : texts) {
    ResetMessageBoxScript();
    MessageBox(nullptr, text, u"", MB_OK | MB_ICONWARNING);
    ASSERT_EQ(1u, ShownMessageBoxes().size());
    EXPECT_EQ(text, ShownMessageBoxes()[0].Text);
    EXPECT_EQ(u"", ShownMessageBoxes()[0].Caption);
  }
  std::unique_ptr<TForm> box(CreateMessageBoxForm(u"Line one\r\nline two", u"  Spaced  ", MB_OK));
  EXPECT_EQ(u"  Spaced  ", box->Caption());
  // Without a Message component the comparison gets an empty string and fails, instead of calling
  // through null.
  EXPECT_EQ(u"Line one\r\nline two", box->FindComponent(u"Message") ? dynamic_cast<TControl*>(box->FindComponent(u"Message"))->Caption() : String());
  // Two lines need more room than one.
  std::unique_ptr<TForm> single(CreateMessageBoxForm(u"Line one", u"", MB_OK));
  EXPECT_GT(box->ClientHeight(), single->ClientHeight());
}

TEST_F(MessageBoxTest, TheBoxIsAsWideAsItsWidestLine) {
  // Title, buttons and icon are the same for each call, so a difference in width can come only
  // from the text.
  auto widthFor = [](const String& text) {
    std::unique_ptr<TForm> box(CreateMessageBoxForm(text, u"Title", MB_YESNO | MB_ICONWARNING));
    return box->ClientWidth();
  };
  const String longest = u"/tmp/some/folder/file.txt already exists.";
  // The short line is tried both after and before the long one. Measuring the text as one run, or
  // only its first or last line, would make one of these widths differ.
  EXPECT_EQ(widthFor(longest + u"\r\nReplace it?"), widthFor(longest));
  EXPECT_EQ(widthFor(u"Replace it?\r\n" + longest), widthFor(longest));
}

// A title bar shows its caption whole when the box is as wide as the caption in a bold title face
// plus the window icon and the frame's buttons; a title wider than the screen stops at its edge.
TEST_F(MessageBoxTest, TheBoxIsWideEnoughForItsWholeTitle) {
  const auto titleWidth = [](const String& caption) {
    TBitmap measure;
    measure.SetSize(1, 1);
    // Assign replaces the whole font, so the bold style and the size have to be set after it. The
    // bitmap is only there to lend a canvas for measuring; nothing is drawn, and one pixel is
    // enough.
    measure.Canvas()->Font()->Assign(ScreenObject()->MenuFont());
    measure.Canvas()->Font()->SetStyle(TFontStyles{fsBold});
    measure.Canvas()->Font()->SetSize(10);
    return measure.Canvas()->TextWidth(caption) + GetSystemMetrics(SM_CXSMICON) + 3 * GetSystemMetrics(SM_CXSIZE);
  };
  const String longCaption(400, u'w');
  // Boxes are made through functions so that each exists only during its own pass of the loop. The
  // MessageDlg row passes no title: its caption comes from the dialog type.
  const struct {
    const char* Name;
    std::function<TForm*()> Create;
    String Caption;
  } cases[] = {
      {"MessageBox", [] { return CreateMessageBoxForm(u"OK?", u"Force gauge software v6.0", MB_OK); }, u"Force gauge software v6.0"},
      {"MessageBox with an icon",
       [] { return CreateMessageBoxForm(u"Saved.", u"Statistics of the force gauge software", MB_OK | MB_ICONINFORMATION); },
       u"Statistics of the force gauge software"},
      {"MessageDlg", [] { return CreateMessageDialog(u"Sure?", mtConfirmation, {mbYes, mbNo}); }, u"Confirm"},
      {"a title wider than the screen", [&] { return CreateMessageBoxForm(u"x", longCaption, MB_OK); }, longCaption},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TForm> box(c.Create());
    EXPECT_EQ(box->Caption(), c.Caption);
    // For a title wider than the screen the minimum is the screen's width, and together with the
    // upper bound below this pins the box to exactly that width.
    EXPECT_GE(box->Width(), std::min(titleWidth(c.Caption), Screen->Width()));
    EXPECT_LE(box->Width(), Screen->Width());
  }
  // A short title leaves the box as the text and buttons make it.
  std::unique_ptr<TForm> shortTitle(CreateMessageBoxForm(u"Are you sure you want to quit?  ", u"pop", MB_OKCANCEL));
  // The text and buttons already need more room than the title "pop", so having it or no title at
  // all must give the same width.
  std::unique_ptr<TForm> noTitle(CreateMessageBoxForm(u"Are you sure you want to quit?  ", u"", MB_OKCANCEL));
  EXPECT_EQ(shortTitle->Width(), noTitle->Width());
}

// Texts without spaces to wrap at (a long name, a path past the system's limit) and a long text
// of short words: the box stays within the screen, its text broken into lines that fit the box and
// its button in sight.
TEST_F(MessageBoxTest, LongTextsWrapWithinTheScreen) {
  // The piece added has 7 characters, so the loop ends after 600 rounds at exactly 4200
  // characters.
  String deepPath;
  while (deepPath.size() < 4200) deepPath += u"/folder";
  String words;
  for (int i = 0; i < 600; ++i) words += u"word ";
  const struct {
    const char* Name;
    String Text;
  } cases[] = {
      {"a 300-byte name",
       u"Cannot rename \"a.txt\" to \"" + String(300, u'n') + u"\".\n\nA name may be 255 bytes long."},
      {"a path past the limit", deepPath + u"\nThe above file name is too long."},
      {"many words", words},
      {"a name of wide letters", String(300, u'W')},
  };
  const auto messageOf = [](TForm* Box) { return dynamic_cast<TControl*>(Box->FindComponent(u"Message")); };
  std::unique_ptr<TForm> oneLine(CreateMessageBoxForm(u"x", u"Error", MB_OK));
  // The height of a one-line message serves as the unit for counting lines below, so the test
  // depends on no particular font.
  const Integer lineHeight = messageOf(oneLine.get())->Height();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TForm> box(CreateMessageBoxForm(c.Text, u"Error", MB_OK));
    EXPECT_LE(box->Width(), Screen->Width());
    EXPECT_LE(box->Height(), Screen->Height());
    TControl* message = messageOf(box.get());
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->Left() + message->Width(), box->ClientWidth());
    // The texts of words and of wide letters contain no line breaks, so three lines there can come
    // only from wrapping.
    EXPECT_GE(message->Height(), 3 * lineHeight) << "the text was not wrapped";
    // Makes sure the message and the OK button are the only controls before index 1 is taken to be
    // the button.
    ASSERT_EQ(box->ControlCount(), 2);
    TControl* ok = box->Controls(1);
    EXPECT_GE(ok->Left(), 0);
    EXPECT_LE(ok->Left() + ok->Width(), box->ClientWidth());
    EXPECT_LE(ok->Top() + ok->Height(), box->ClientHeight());
  }
}

// Texts taller than the screen holds even at its whole width (a name of 200 line breaks, a long
// list of failures), in both kinds of box: the box stays within the work area with its buttons
// below the text, and the text it records is still the whole text.
TEST_F(MessageBoxTest, TallTextsAreCutWithinTheWorkAreaTheirButtonsInSight) {
  // 200 line breaks make 201 lines, the last holding just the closing quote and full stop.
  String breaks = u"Cannot move to the trash \"";
  for (int i = 0; i < 200; ++i) breaks += u"a\n";
  breaks += u"\".";
  // The opposite kind of tall text: no line breaks at all, so its height comes from wrapping
  // alone.
  String failures;
  for (int i = 0; i < 3000; ++i) failures += u"item-" + IntToStr(i) + u".txt could not be trashed; ";
  const struct {
    const char* Name;
    std::function<TForm*()> Create;
    String Text;
  } cases[] = {
      {"MessageBox, 200 line breaks", [&] { return CreateMessageBoxForm(breaks, u"Error", MB_OK | MB_ICONERROR); }, breaks},
      {"MessageBox, a wall of words", [&] { return CreateMessageBoxForm(failures, u"Error", MB_YESNOCANCEL); }, failures},
      {"MessageDlg, 200 line breaks", [&] { return CreateMessageDialog(breaks, mtWarning, {mbYes, mbNo}); }, breaks},
  };
  // The work area is the limit here, not the whole screen as in the wrapping test.
  const TRect area = Screen->WorkAreaRect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TForm> box(c.Create());
    EXPECT_LE(box->Height(), area.Height());
    EXPECT_LE(box->Width(), area.Width());
    auto* message = dynamic_cast<TControl*>(box->FindComponent(u"Message"));
    ASSERT_NE(message, nullptr);
    EXPECT_LE(message->Top() + message->Height(), box->ClientHeight());
    for (Integer i = 0; i < box->ControlCount(); ++i) {
      // Every control other than the message is held to the button checks, so anything placed
      // beside the text would fail them too.
      if (box->Controls(i) == message) continue;
      TControl* button = box->Controls(i);
      EXPECT_GE(button->Top(), message->Top() + message->Height()) << "a button over the text";
      EXPECT_LE(button->Top() + button->Height(), box->ClientHeight()) << "a button below the box";
    }
    // Only the space given to the message may be cut; the control must still return the full
    // string.
    EXPECT_EQ(message->Text(), c.Text);
  }
  // Shown, the box records the whole text.
  QueueMessageBoxAnswer(IDOK);
  MessageBox(nullptr, breaks, u"Error", MB_OK);
  // The forms above were created but never shown, so this call's record is the only one.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Text, breaks);
}

TEST_F(MessageBoxTest, QueuedAnswersAreGivenInOrderAndMustBeOnOffer) {
  // Answers are used up first in, first out, and Application->MessageBox draws on the same queue
  // as the plain function.
  QueueMessageBoxAnswer(IDNO);
  QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(IDNO, MessageBox(nullptr, u"First?", u"Q", MB_YESNOCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(IDCANCEL, Application->MessageBox(u"Second?", u"Q", MB_OKCANCEL));
  ASSERT_EQ(2u, ShownMessageBoxes().size());
  EXPECT_EQ(IDNO, ShownMessageBoxes()[0].Result);
  EXPECT_EQ(IDCANCEL, ShownMessageBoxes()[1].Result);
  // A Yes/No box has no Cancel button, so this answer must raise an error rather than be returned.
  // The 2 in the expected message is the value of IDCANCEL.
  QueueMessageBoxAnswer(IDCANCEL);
  try {
    MessageBox(nullptr, u"Yes or no?", u"Q", MB_YESNO);
    FAIL() << "an answer the box does not offer was given";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(u"The message box \"Yes or no?\" has no button answering 2", e.Message());
  }
}

TEST_F(MessageBoxTest, MessageDlgCaptionsButtonsAndResults) {
  // The title has to be set first: the mtCustom row and ShowMessage, which have no caption of
  // their own, are expected to show it.
  Application->SetTitle(u"Gauge");
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    String caption;
    // In the order shown, which is the dialog's own: No to All comes before Yes to All. Their
    // mnemonics are O and A, as Y and N are taken by the plain buttons.
    std::vector<String> captions;
    Integer defaultResult;
  };
  const Case cases[] = {
      {mtWarning, {mbOK}, u"Warning", {u"OK"}, mrOk},
      {mtError, mbOKCancel, u"Error", {u"OK", u"Cancel"}, mrOk},
      {mtInformation, {mbOK}, u"Information", {u"OK"}, mrOk},
      {mtConfirmation, mbYesNoCancel, u"Confirm", {u"&Yes", u"&No", u"Cancel"}, mrYes},
      {mtConfirmation, mbYesAllNoAllCancel, u"Confirm", {u"&Yes", u"&No", u"Cancel", u"N&o to All", u"Yes to &All"}, mrYes},
      {mtCustom, mbAbortRetryIgnore, u"Gauge", {u"&Abort", u"&Retry", u"&Ignore"}, mrRetry},
  };
  for (const Case& c : cases) {
    ResetMessageBoxScript();
    // Nothing is queued, so the dialog answers its default button: the first in these rows, except
    // Retry for Abort/Retry/Ignore.
    EXPECT_EQ(c.defaultResult, MessageDlg(u"Sure?", c.type, c.buttons, 0));
    ASSERT_EQ(1u, ShownMessageBoxes().size());
    EXPECT_EQ(c.caption, ShownMessageBoxes()[0].Caption);
    EXPECT_EQ(c.captions, ShownMessageBoxes()[0].Buttons);
  }
  // Esc answers Cancel, else No, else OK.
  EXPECT_EQ(mrNo, AnswerWithKey(CreateMessageDialog(u"Sure?", mtConfirmation, {mbYes, mbNo}), VK_ESCAPE, u"&Yes"));
  // Clears the record of the last case, so that ShowMessage, which returns no result to check, is
  // judged by a single record.
  ResetMessageBoxScript();
  ShowMessage(u"Saved.");
  ASSERT_EQ(1u, ShownMessageBoxes().size());
  EXPECT_EQ(u"Gauge", ShownMessageBoxes()[0].Caption);
  EXPECT_EQ(std::vector<String>{u"OK"}, ShownMessageBoxes()[0].Buttons);
}

TEST_F(MessageBoxTest, TheOwnerFormWaitsWhileTheBoxIsUp) {
  TForm owner(nullptr);
  owner.Show();
  // Starts as true so that the test fails if the probe never gets its message.
  bool ownerEnabledDuringBox = true;
  TButton* probe = new TButton(&owner);
  probe->SetParent(&owner);
  // The box disables the other forms; check from inside its loop.
  PostMessage(probe->Handle(), WM_USER, 0, 0);
  // Hooked after the message was posted, which is in time because nothing is dispatched before the
  // box's loop runs. The earlier handler is kept in old and called for every message, so the
  // button goes on working normally.
  probe->WindowProc = [&, old = probe->WindowProc](TMessage& m) {
    if (m.Msg == WM_USER) ownerEnabledDuringBox = owner.Enabled();
    old(m);
  };
  MessageBox(nullptr, u"Busy", u"", MB_OK);
  EXPECT_FALSE(ownerEnabledDuringBox);
  // The owner must be usable again as soon as the call returns.
  EXPECT_TRUE(owner.Enabled());
}

TEST_F(MessageBoxTest, BeepRingsTheWindowSystemsBell) {
  // The counter may already hold earlier beeps, so the test compares the difference. Both calls
  // must count, whatever their type argument.
  const int before = HeadlessWindowSystem()->BeepCount();
  MessageBeep(MB_ICONWARNING);
  MessageBeep(0);
  EXPECT_EQ(before + 2, HeadlessWindowSystem()->BeepCount());
}

}  // namespace
