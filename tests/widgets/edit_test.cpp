// The toolkit's edit: colours by state, the frame in the non-client area and its hot look under
// the real mouse path, Tab on Enter through the key pipeline, the mask error a handler may word,
// older forms' frame properties, and the drop button descendants can show.

#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/controls/TestDriver.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzDropButton.h"
#include "widgets/RzEdit.h"

using namespace Rz;

namespace {

// Each test builds edits on the fixture's host, changes their state through setters or simulated
// input, and checks the outcome in the control's properties, in recorded events or in pixels of a
// fresh picture. Pixel checks go through WindowPixel, whose coordinates start at the edit's outer
// window corner, so X = 0 is the outermost frame column and not the first client pixel. Tests that
// install style services take them out again before they end, because that setting is shared
// beyond the single edit. The drop-button tests derive from this fixture and add two ready-made
// edits with event logging.
class RzEditTest : public SimpleControlsTest {
protected:
  // The form owns the edit, so a test need not delete it. Passing the current height back to
  // SetBounds keeps the height the control chose for itself.
  TRzEdit* Edit(Integer Left, Integer Top, Integer Width = 120) {
    auto* e = new TRzEdit(Form);
    e->SetParent(Host);
    e->SetBounds(Left, Top, Width, e->Height());
    return e;
  }
  // A pixel of the edit's window (its frame included) in the host's picture.
  TColor WindowPixel(TControl* Control, Integer X, Integer Y) {
    // A new picture is taken for each reading, so a caller may change state between two calls
    // without repainting by hand.
    Snap();
    return At(Control->Left() + X, Control->Top() + Y);
  }
};

TEST_F(RzEditTest, TheColourFollowsEnabledFocusAndReadOnlyState) {
  struct Case {
    bool Enabled, Focused, ReadOnly, ReadOnlyColorOnFocus;
    TColor Want;
  };
  // The rows fix the precedence: disabled beats read-only (last row, clSilver), and focus beats
  // read-only (fourth row, clYellow) unless ReadOnlyColorOnFocus is set (fifth row, clInfoBk). The
  // test never sets clInfoBk, so it has to come from the edit's own read-only default.
  const Case cases[] = {
      {true, false, false, false, clAqua},    {true, true, false, false, clYellow},
      {true, false, true, false, clInfoBk},   {true, true, true, false, clYellow},
      {true, true, true, true, clInfoBk},     {false, false, true, false, clSilver},
  };
  auto* other = Edit(10, 60);
  for (const Case& c : cases) {
    auto* e = Edit(10, 10);
    e->SetColor(clAqua);
    e->SetFocusColor(clYellow);
    e->SetDisabledColor(clSilver);
    e->SetReadOnlyColorOnFocus(c.ReadOnlyColorOnFocus);
    e->SetReadOnly(c.ReadOnly);
    e->SetEnabled(c.Enabled);
    if (c.Focused) e->SetFocus();
    EXPECT_EQ(e->Color(), c.Want) << c.Enabled << c.Focused << c.ReadOnly << c.ReadOnlyColorOnFocus;
    EXPECT_EQ(WindowPixel(e, e->Width() / 2, e->Height() - 4), ColorToRGB(c.Want)) << "the field shows it";
    // The focus moves away before the edit is deleted, so the next case starts with its new edit
    // unfocused.
    other->SetFocus();
    delete e;
  }
  // Back to normal: the read-only colour goes with read-only.
  auto* e = Edit(10, 10);
  e->SetReadOnly(true);
  e->SetReadOnly(false);
  EXPECT_EQ(e->Color(), clWindow);
}

TEST_F(RzEditTest, TabOnEnterMovesTheFocusOnAndTypesNothing) {
  auto* first = Edit(10, 10);
  auto* second = Edit(10, 50);
  first->SetTabOnEnter(true);
  String keys;
  // The handler logs each character that reaches the key-press event, so a swallowed Enter shows
  // up as a missing character.
  first->OnKeyPress = [&](TObject*, Char& Key) { keys += Key; };
  first->SetFocus();
  TTestDriver::TypeText(u"ab");
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(first->Text(), u"ab");
  EXPECT_EQ(keys, u"ab") << "the Enter is swallowed before the key-press event";
  // Shift+Enter goes back, as Shift+Tab does.
  second->SetTabOnEnter(true);
  TTestDriver::Key(VK_RETURN, {ssShift});
  EXPECT_TRUE(first->Focused());
  // Without it Enter stays in the edit.
  first->SetTabOnEnter(false);
  // The first edit has the focus again at this point, and a second edit is there to receive it, so
  // staying put is due to the cleared setting alone.
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(first->Focused());
}

TEST_F(RzEditTest, TheFrameIsPaintedOverTheBorderAndTurnsHotUnderTheMouse) {
  auto* e = Edit(20, 20);
  auto* other = Edit(20, 80);
  e->SetFrameVisible(true);
  e->SetFrameColor(clRed);
  e->SetFrameHotColor(clBlue);
  e->SetFrameHotTrack(true);
  EXPECT_EQ(e->FrameSides(), sdAllSides);
  // Half the height keeps the samples on the left side of the frame, clear of the corners and the
  // horizontal edges.
  const Integer y = e->Height() / 2;
  EXPECT_EQ(WindowPixel(e, 0, y), ColorToRGB(clRed)) << "flat frame";
  EXPECT_EQ(WindowPixel(e, 1, y), ColorToRGB(clWindow)) << "band in the edit's colour";
  TTestDriver::MouseMove(e, 10, 5);
  EXPECT_EQ(WindowPixel(e, 0, y), ColorToRGB(clBlue)) << "hot: bold";
  EXPECT_EQ(WindowPixel(e, 1, y), ColorToRGB(clBlue));
  TTestDriver::MouseMove(other, 10, 5);
  EXPECT_EQ(WindowPixel(e, 0, y), ColorToRGB(clRed));
  EXPECT_EQ(WindowPixel(e, 1, y), ColorToRGB(clWindow));
  // The mouse has already moved to the other edit, so the hot look can only come from the focus.
  e->SetFocus();
  EXPECT_EQ(WindowPixel(e, 1, y), ColorToRGB(clBlue)) << "the focus makes it hot too";
  // The platform theme keeps its own border while it is preferred.
  SetStyleServices(std::make_unique<TRecordingStyleServices>());
  // The edit is still focused and hot, so its own frame would read blue here; another colour shows
  // that the theme's border won.
  const TColor themed = WindowPixel(e, 0, y);
  e->SetFramingPreference(fpCustomFraming);
  const TColor custom = WindowPixel(e, 0, y);
  SetStyleServices(nullptr);
  EXPECT_NE(themed, ColorToRGB(clBlue));
  EXPECT_EQ(custom, ColorToRGB(clBlue));
}

TEST_F(RzEditTest, AHandlerMayWordTheMaskError) {
  struct Case {
    const char16_t* HandlerMessage;  // nullptr: no handler
    const char16_t* Want;
    int Beeps;
  };
  // The table below holds pointers into this string, so it must be declared first and outlive the
  // cases.
  const String standard = u"Invalid input value.  Use escape key to abandon changes";
  // A handler that leaves the message empty counts as no handler: standard text and one beep. Its
  // own wording replaces the text and silences the beep.
  const Case cases[] = {
      {nullptr, standard.c_str(), 1},
      {u"", standard.c_str(), 1},
      {u"Three digits, please", u"Three digits, please", 0},
  };
  for (const Case& c : cases) {
    auto* e = Edit(10, 10);
    // The mask asks for three digits; the single "4" typed below leaves two missing, which makes
    // ValidateEdit throw.
    e->SetEditMask(u"000;1;_");
    if (c.HandlerMessage != nullptr)
      e->OnValidateError = [&](TObject*, String& Message) {
        EXPECT_EQ(Message, u"") << "the handler starts from an empty message";
        Message = c.HandlerMessage;
      };
    e->SetFocus();
    TTestDriver::TypeText(u"4");
    // The beep counter runs on across cases, so only the difference is compared.
    const int before = HeadlessWindowSystem()->BeepCount();
    EXPECT_EQ(MessageOf<EDBEditError>([&] { e->ValidateEdit(); }), String(c.Want));
    EXPECT_EQ(HeadlessWindowSystem()->BeepCount() - before, c.Beeps);
    delete e;
  }
}

TEST_F(RzEditTest, FormsWriteOnlyWhatDiffersAndOlderFramePropertiesAreRead) {
  auto* e = Edit(10, 10);
  ReadComponentText(e,
                    u"object E: TRzEdit\n  Color = clBtnFace\n  Ctl3D = False\n  Alignment = taRightJustify\n"
                    u"  FrameStyle = fsNone\n  FrameFlat = True\n  FrameFocusStyle = fsButtonDown\n"
                    u"  FrameFlatStyle = fsGroove\n  TabOnEnter = True\n  Text = '12.50'\nend\n");
  EXPECT_EQ(e->Color(), clBtnFace);
  EXPECT_TRUE(e->Ctl3D()) << "a visible frame brings the 3-D edge back";
  EXPECT_EQ(e->Alignment(), taRightJustify);
  EXPECT_TRUE(e->FrameHotTrack()) << "FrameFlat";
  EXPECT_TRUE(e->FrameVisible());
  // Neither fsNone nor fsGroove from the form text survives loading.
  EXPECT_EQ(e->FrameStyle(), fsStatus);
  EXPECT_EQ(e->FrameHotStyle(), fsButtonDown) << "FrameFocusStyle";
  EXPECT_EQ(e->Text(), u"12.50");
  const String text = ComponentToText(e);
  // The search is by substring, so "FrameFlat" also rules out FrameFlatStyle being written back.
  for (const char16_t* gone : {u"FrameFlat", u"FrameFocusStyle", u"FocusColor", u"ReadOnly", u"AutoSelect"})
    EXPECT_EQ(text.find(gone), String::npos) << UTF8Encode(gone);
  for (const char16_t* kept : {u"Color = clBtnFace", u"Alignment = taRightJustify", u"FrameHotTrack = True",
                               u"FrameStyle = fsStatus", u"TabOnEnter = True", u"Text = '12.50'"})
    EXPECT_NE(text.find(kept), String::npos) << UTF8Encode(kept);
}

TEST_F(RzEditTest, TheTextHintCanStayWhileFocused) {
  auto* e = Edit(10, 10, 160);
  e->SetTextHint(u"File name");
  auto hintInk = [&] {
    Snap();
    // Three pixels are cut from each side, so the frame cannot be counted as hint text.
    return CountNear(Bounds(e->Left() + 3, e->Top() + 3, e->Width() - 6, e->Height() - 6), clGrayText);
  };
  EXPECT_GT(hintInk(), 20);
  e->SetFocus();
  EXPECT_EQ(hintInk(), 0);
  e->SetTextHintVisibleOnFocus(true);
  EXPECT_GT(hintInk(), 20);
}

// ---- the drop button ------------------------------------------------------------------------

class RzEditDropButtonTest : public RzEditTest {
protected:
  // The base fixture must be set up first, since Edit needs its form and host.
  void SetUp() override {
    RzEditTest::SetUp();
    E = Edit(20, 20, 150);
    Other = Edit(20, 100);
    E->OnDropDown = [this](TObject*) {
      // The label records the state seen from inside the handler: "(down)" is added only if the
      // button is pressed and the edit already reports itself dropped down.
      Events.push_back(E->ButtonDown() && E->DroppedDown() ? u"dropdown (down)" : u"dropdown");
    };
    E->OnCloseUp = [this](TObject*) { Events.push_back(u"closeup"); };
  }
  // A point on the button, in the edit's client coordinates.
  TPoint OnButton() { return TPoint(E->ClientWidth() + 6, E->ClientHeight() / 2); }
  TRzEdit* E = nullptr;
  // Somewhere for the mouse to go when it has to leave the first edit.
  TRzEdit* Other = nullptr;
};

TEST_F(RzEditDropButtonTest, TheButtonTakesAStripOfTheClientAndRunsTheDropDown) {
  const Integer width = E->ClientWidth();
  E->SetDropButtonVisible(true);
  EXPECT_EQ(E->ClientWidth(), width - GetSystemMetrics(SM_CXVSCROLL));
  TTestDriver::Click(E, OnButton().X, OnButton().Y);
  EXPECT_EQ(Events, (std::vector<String>{u"dropdown (down)", u"closeup"}));
  EXPECT_TRUE(E->Focused()) << "a click on the button focuses the edit";
  EXPECT_FALSE(E->ButtonDown());
  EXPECT_EQ(GetCapture(), nullptr);
  // The text keeps its own clicks; the keys drop down too.
  Events.clear();
  TTestDriver::Click(E, 5, 5);
  EXPECT_TRUE(Events.empty());
  TTestDriver::Key(VK_F4);
  TTestDriver::Key(VK_DOWN, {ssAlt});
  TTestDriver::Key(VK_F4, {ssCtrl});
  // F4 and Alt+Down each log a drop-down and a close-up, 2 + 2 = 4, which leaves nothing for
  // Ctrl+F4.
  EXPECT_EQ(Events.size(), 4u);
  // Read-only hides it until read-only ends.
  Events.clear();
  // Hiding gives the strip back to the client area and turns off the keys as well. The visible
  // setting itself is kept, so the button returns without being set again.
  E->SetReadOnly(true);
  EXPECT_FALSE(E->ShowDropButton());
  EXPECT_EQ(E->ClientWidth(), width);
  TTestDriver::Key(VK_F4);
  EXPECT_TRUE(Events.empty());
  E->SetReadOnly(false);
  EXPECT_TRUE(E->ShowDropButton());
}

TEST_F(RzEditDropButtonTest, RightToLeftAlignmentPutsTheButtonAtTheLeft) {
  E->SetDropButtonVisible(true);
  const Integer clientWidth = E->ClientWidth(), strip = GetSystemMetrics(SM_CXVSCROLL);
  struct TCase {
    TBiDiMode Mode;
    bool AtTheLeft;
  } cases[] = {{bdRightToLeft, true}, {bdRightToLeftNoAlign, false}, {bdLeftToRight, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    E->SetBiDiMode(c.Mode);  // the strip changes sides on the shown edit
    EXPECT_EQ(E->ClientWidth(), clientWidth);
    const TPoint client = ClientOriginInWindow(E);
    const TRect button = E->DropButtonRect();
    EXPECT_EQ(button.Width(), strip);
    // Button and client area must share an edge: the button's right edge meets the client's left
    // one, or its left edge meets the client's right one.
    EXPECT_EQ(c.AtTheLeft ? button.Right : button.Left, c.AtTheLeft ? client.X : client.X + clientWidth);
    // Its face shows there, the field on the other side.
    const Integer face = c.AtTheLeft ? button.Left + strip / 2 : button.Right - strip / 2;
    // This point lies half a strip inside the far end of the client area. With a 16-pixel strip at
    // the left and a client width of 130, it is 122 pixels right of the button.
    const Integer field = c.AtTheLeft ? button.Right + clientWidth - strip / 2 : button.Left - clientWidth + strip / 2;
    EXPECT_EQ(WindowPixel(E, face, button.Top + 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(WindowPixel(E, field, button.Top + 2), ColorToRGB(clWindow));
    // A real click on it drops down.
    Events.clear();
    // Click takes client coordinates, so a button at the left is hit with a negative X, -8 for a
    // 16-pixel strip.
    TTestDriver::Click(E, c.AtTheLeft ? -strip / 2 : clientWidth + strip / 2, E->ClientHeight() / 2);
    EXPECT_EQ(Events, (std::vector<String>{u"dropdown (down)", u"closeup"}));
  }
}

TEST_F(RzEditDropButtonTest, TheButtonIsPaintedInItsLook) {
  E->SetDropButtonVisible(true);
  E->SetColor(clAqua);
  const TRect button = E->DropButtonRect();
  auto pixel = [&](Integer X, Integer Y) { return WindowPixel(E, button.Left + X, button.Top + Y); };
  const Integer right = button.Width() - 1, bottom = button.Height() - 1;
  // Classic: a raised scroll-bar button on the face colour.
  EXPECT_EQ(pixel(right / 2, 2), ColorToRGB(clBtnFace));
  EXPECT_EQ(pixel(right, bottom), ColorToRGB(cl3DDkShadow));
  // Flat at rest: the field's colour; hot: a one-pixel raised bevel.
  E->SetFlatButtons(true);
  EXPECT_EQ(pixel(right / 2, 2), ColorToRGB(clAqua));
  EXPECT_EQ(pixel(0, 0), ColorToRGB(clAqua));
  // The pointer is over the text and not the button, yet the button turns hot: the whole edit
  // counts.
  TTestDriver::MouseMove(E, 5, 5);
  EXPECT_EQ(pixel(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(pixel(right, bottom), ColorToRGB(clBtnShadow));
  EXPECT_EQ(pixel(right / 2, 2), ColorToRGB(clBtnFace));
  // Themed: the combo box's drop-down element by state, reaching a pixel beyond the strip.
  auto* themes = new TRecordingStyleServices;
  SetStyleServices(std::unique_ptr<TCustomStyleServices>(themes));
  E->SetFlatButtons(false);
  // Old records are cleared before the repaint, so the result belongs to the current state. If no
  // combo-box element is drawn, an empty record comes back and the comparison fails.
  auto drawn = [&] {
    themes->Records.clear();
    Snap();
    for (const auto& r : themes->Records)
      if (r.Details.Element == teComboBox) return r;
    return TRecordingStyleServices::TRecord{};
  };
  EXPECT_EQ(drawn().Details, themes->GetElementDetails(tcDropDownButtonHot)) << "the mouse is over it";
  TTestDriver::MouseMove(Other, 5, 5);
  const auto normal = drawn();
  EXPECT_EQ(normal.Details, themes->GetElementDetails(tcDropDownButtonNormal));
  const TRect strip = E->DropButtonRect();
  // The rectangle grows by one pixel at the top, right and bottom, while the left edge stays on
  // the strip.
  EXPECT_EQ(normal.Rect, TRect(strip.Left, strip.Top - 1, strip.Right + 1, strip.Bottom + 1));
  E->SetEnabled(false);
  EXPECT_EQ(drawn().Details, themes->GetElementDetails(tcDropDownButtonDisabled));
  SetStyleServices(nullptr);
}

}  // namespace
