// The push button: the press by mouse and Space, Enter and Esc through the form, the default
// button, exclusive groups, hot tracking by the real pointer, and its faces by pixels.

#include <string>

#include "platform/classes/Filer.h"
#include "platform/controls/Edit.h"
#include "platform/graphics/DrawText.h"
#include "tests/widgets/ButtonFixture.h"
#include "widgets/RzButton.h"

using namespace Rz;

namespace {

// Presses buttons through TTestDriver's mouse and keys, then checks which handlers ran, what state
// the buttons report and what they paint. Buttons made by the fixture's Button() add their names
// to Clicked, so a test can compare both the number and the order of clicks. Painted looks are
// read from a fresh Snap(), at coordinates counted from the button's own corner. The small
// subclass makes KeyWasPressed public, so that a click handler in a test can read it.
class TKeyedButton : public TRzButton {
public:
  using TRzButton::KeyWasPressed;
  using TRzButton::TRzButton;
};

// Clicked is shared by the buttons of one test and grows until the test clears it, so later checks
// count on from earlier clicks.
class PushButton : public ButtonTest {
protected:
  // Makes a TKeyedButton but returns it as its base class. The click handler keeps the Name
  // pointer and not a copy, so pass a string literal or something else that outlives the button.
  TRzButton* Button(const TRect& Bounds, const char* Name) {
    auto* b = Add<TKeyedButton>(Bounds);
    // The characters are widened one by one with no decoding, so names have to be plain ASCII.
    b->SetCaption(String(Name, Name + std::char_traits<char>::length(Name)));
    b->OnClick = [this, Name](TObject*) { Clicked.push_back(Name); };
    return b;
  }
  // The ink of a caption: pixels that differ from the face colour inside the caption area.
  std::vector<std::string> Clicked;
  // Takes its own picture, so callers need no Snap() first. The four pixels cut off each side keep
  // the border out of the box, and whatever differs from the button's Color() counts as ink,
  // including a focus rectangle or pattern in that area.
  TRect CaptionInk(TRzButton* b) {
    Snap();
    return InkBounds(b, TRect(4, 4, b->Width() - 4, b->Height() - 4), b->Color());
  }
};

TEST_F(PushButton, AMousePressClicksOnlyWhenReleasedInside) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  TTestDriver::MouseDown(b, 5, 5);
  EXPECT_TRUE(b->Focused());
  EXPECT_TRUE(b->ShowDownVersion());
  // The button is 75 wide, so x 90 is well outside. The press is only suspended there: coming back
  // with the mouse held, as further down, resumes it.
  TTestDriver::MouseMove(b, 90, 5);
  EXPECT_FALSE(b->ShowDownVersion()) << "outside it looks idle again";
  TTestDriver::MouseUp(b, 90, 5);
  EXPECT_TRUE(Clicked.empty());

  TTestDriver::MouseDown(b, 5, 5);
  TTestDriver::MouseMove(b, 90, 5);
  // The last pixel inside a button of 75 by 25.
  TTestDriver::MouseMove(b, 74, 24);
  EXPECT_TRUE(b->ShowDownVersion()) << "back inside it looks pressed";
  TTestDriver::MouseUp(b, 74, 24);
  EXPECT_EQ(Clicked, std::vector<std::string>{"b"});

  // The right edge lies outside; a right press does not press; a disabled button ignores presses.
  TTestDriver::MouseDown(b, 5, 5);
  // x 75 is the first column outside, one past the 74 that clicked above.
  TTestDriver::MouseUp(b, 75, 5);
  TTestDriver::Click(b, 5, 5, mbRight);
  b->SetEnabled(false);
  TTestDriver::Click(b, 5, 5);
  // Still the one click from before: none of the three attempts added another.
  EXPECT_EQ(Clicked.size(), 1u);
  EXPECT_FALSE(b->ShowDownVersion());
}

TEST_F(PushButton, SpaceClicksOnItsReleaseOncePerPress) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  TRzButton* other = Button(Bounds(100, 10, 75, 25), "other");
  b->SetFocus();
  // The key going down only shows the press; the click waits for the release, as it does with the
  // mouse.
  TTestDriver::KeyDown(VK_SPACE);
  EXPECT_TRUE(b->ShowDownVersion());
  EXPECT_TRUE(Clicked.empty());
  TTestDriver::KeyUp(VK_SPACE);
  EXPECT_EQ(Clicked, std::vector<std::string>{"b"});
  EXPECT_FALSE(b->ShowDownVersion());
  TTestDriver::KeyUp(VK_SPACE);
  EXPECT_EQ(Clicked.size(), 1u) << "a release without its press";

  TTestDriver::KeyDown(VK_SPACE, {ssAlt});
  TTestDriver::KeyUp(VK_SPACE, {ssAlt});
  EXPECT_FALSE(b->ShowDownVersion());
  EXPECT_EQ(Clicked.size(), 1u) << "Alt+Space is not a press";

  // The focus leaving between press and release drops the press.
  TTestDriver::KeyDown(VK_SPACE);
  // Leaving cancels the press at once, and taking the focus back before the key comes up does not
  // revive it.
  other->SetFocus();
  EXPECT_FALSE(b->ShowDownVersion());
  b->SetFocus();
  TTestDriver::KeyUp(VK_SPACE);
  EXPECT_EQ(Clicked.size(), 1u);
}

TEST_F(PushButton, EnterClicksTheActiveButtonAndEscTheCancelButton) {
  TRzButton* ok = Button(Bounds(10, 10, 75, 25), "ok");
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  TRzButton* cancel = Button(Bounds(100, 10, 75, 25), "cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);
  TRzButton* other = Button(Bounds(190, 10, 75, 25), "other");
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));

  // Enter goes to the focused button, or to the default one when the focus is in the edit. Esc
  // goes to the cancel button wherever the focus is. With Ctrl or Shift held neither key clicks.
  struct {
    TWinControl* Focus;
    Word Key;
    TShiftState Shift;
    const char* Clicked;  // nullptr: none
  } const cases[] = {
      {edit, VK_RETURN, {}, "ok"},       {edit, VK_ESCAPE, {}, "cancel"},      {other, VK_RETURN, {}, "other"},
      {other, VK_ESCAPE, {}, "cancel"},  {cancel, VK_RETURN, {}, "cancel"},    {ok, VK_RETURN, {}, "ok"},
      {edit, VK_RETURN, {ssCtrl}, nullptr}, {edit, VK_ESCAPE, {ssShift}, nullptr},
  };
  for (const auto& c : cases) {
    c.Focus->SetFocus();
    Clicked.clear();
    TTestDriver::Key(c.Key, c.Shift);
    SCOPED_TRACE(std::string(c.Focus == edit ? "edit" : "a button") + " key " + std::to_string(c.Key));
    EXPECT_EQ(Clicked, c.Clicked ? std::vector<std::string>{c.Clicked} : std::vector<std::string>{});
  }
  edit->SetFocus();
  TTestDriver::Key(VK_RETURN);
  // The click that Enter causes also hands the button's ModalResult on to the form.
  EXPECT_EQ(Form->ModalResult(), mrOk);

  // A disabled default button takes no Enter.
  ok->SetEnabled(false);
  Clicked.clear();
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(PushButton, AClickFromEnterOrEscTellsItsHandlerWhenDropDownOnEnterIsOff) {
  // The cast is valid because Button() creates this very class.
  auto* b = static_cast<TKeyedButton*>(Button(Bounds(10, 10, 75, 25), "b"));
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  b->SetCancel(true);
  std::vector<bool> seen;
  // Replaces the handler that Button() installed. The flag has to be read inside the handler,
  // since it is false again once the click is over.
  b->OnClick = [&](TObject*) { seen.push_back(b->KeyWasPressed()); };
  edit->SetFocus();
  TTestDriver::Key(VK_ESCAPE);
  b->SetDropDownOnEnter(false);
  TTestDriver::Key(VK_ESCAPE);
  TTestDriver::Click(b, 5, 5);
  // In order: Esc with DropDownOnEnter still on gives false, Esc with it off gives true, and a
  // mouse click gives false even with it off.
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(b->KeyWasPressed());
}

TEST_F(PushButton, TheAcceleratorClicksAnEnabledButton) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  b->SetCaption(u"&Go");
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  // The focus is put elsewhere, so the click has to come from the accelerator and not from the
  // button's own keys.
  edit->SetFocus();
  TTestDriver::Key('G', {ssAlt});
  EXPECT_EQ(Clicked.size(), 1u);
  b->SetEnabled(false);
  TTestDriver::Key('G', {ssAlt});
  EXPECT_EQ(Clicked.size(), 1u);
}

TEST_F(PushButton, TheDefaultButtonIsActiveUntilAnotherButtonTakesTheFocus) {
  TRzButton* ok = Button(Bounds(10, 10, 75, 25), "ok");
  TRzButton* other = Button(Bounds(100, 10, 75, 25), "other");
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  edit->SetFocus();
  ok->SetDefault(true);
  EXPECT_TRUE(ok->Active()) << "every button hears at once";
  // The active classic button wears a frame in the window-frame colour.
  auto framed = [this](TRzButton* b) {
    Snap();
    // Samples the middle of the left and of the top edge of a 75 by 25 button, away from the
    // corners.
    return At(b, 0, 12) == Rgb(clWindowFrame) && At(b, 37, 0) == Rgb(clWindowFrame);
  };
  EXPECT_TRUE(framed(ok));
  EXPECT_FALSE(framed(other));
  // Focus on another button takes the active state from the default one; focus on a control that
  // is not a button, as below, gives it back.
  other->SetFocus();
  EXPECT_FALSE(ok->Active());
  EXPECT_TRUE(other->Active());
  EXPECT_FALSE(framed(ok));
  EXPECT_TRUE(framed(other));
  edit->SetFocus();
  EXPECT_TRUE(ok->Active());
  EXPECT_FALSE(other->Active());
  ok->SetDefault(false);
  EXPECT_FALSE(ok->Active());
}

TEST_F(PushButton, OneButtonOfAGroupIsDownAtATime) {
  TRzButton* a = Button(Bounds(10, 10, 75, 25), "a");
  TRzButton* b = Button(Bounds(100, 10, 75, 25), "b");
  TRzButton* c = Button(Bounds(190, 10, 75, 25), "c");
  // A second parent for a button with the same group index, to show that index and parent together
  // make a group.
  auto* elsewhere = new TPanel(Form);
  elsewhere->SetParent(Form);
  elsewhere->SetBounds(0, 280, 380, 20);
  auto* d = new TRzButton(Form);
  d->SetParent(elsewhere);
  for (TRzButton* x : {a, b, d}) x->SetGroupIndex(1);
  c->SetGroupIndex(2);
  d->SetDown(true);

  TTestDriver::Click(a, 5, 5);
  TTestDriver::Click(b, 5, 5);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  // A button resting down in its group reports bsExclusive, not a pressed state; the one it pushed
  // out returns to bsUp.
  EXPECT_EQ(b->State(), bsExclusive);
  EXPECT_EQ(a->State(), bsUp);
  EXPECT_TRUE(d->Down()) << "a group lives on one parent";
  c->SetDown(true);
  EXPECT_TRUE(b->Down()) << "another group";

  // Without AllowAllUp the down button stays down, by click and by code; its click still runs.
  TTestDriver::Click(b, 5, 5);
  b->SetDown(false);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(Clicked, (std::vector<std::string>{"a", "b", "b"}));
  // AllowAllUp set on one member reaches the others of its group.
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());
  EXPECT_FALSE(c->AllowAllUp());
  // With AllowAllUp now on, the same click that had no effect on Down above releases the button
  // and leaves the group with none down.
  TTestDriver::Click(b, 5, 5);
  EXPECT_FALSE(b->Down());
  a->SetDown(true);
  EXPECT_TRUE(a->Down());

  // Down goes nowhere without a group.
  auto* plain = Button(Bounds(280, 10, 75, 25), "plain");
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  TTestDriver::Click(plain, 5, 5);
  EXPECT_FALSE(plain->Down());
}

TEST_F(PushButton, HotTrackingFollowsTheRealPointerAndAHotButtonClicks) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  b->SetHotTrack(true);
  // The ring's bottom row is the hot colour under the pointer, the face's dark line otherwise.
  auto ringRow = [&] {
    Snap();
    // Row 22 of 25 lies inside the outer rings, and column 37 is the middle, clear of the corners.
    return At(b, 37, 22);
  };
  const TColor idle = ringRow();
  EXPECT_EQ(idle, Rgb(DarkerColor(clBtnFace, 30)));
  TTestDriver::MouseMove(b, 20, 10);
  EXPECT_TRUE(b->MouseOverButton());
  const TColor hot = ringRow();
  // The differences of the three channels are added up and may reach 40: a pixel of 230, 150, 30
  // gives 10 + 5 + 10 = 25 and passes.
  EXPECT_LE(std::abs(GetRValue(hot) - 240) + std::abs(GetGValue(hot) - 155) + std::abs(GetBValue(hot) - 20), 40)
      << std::hex << hot;
  TTestDriver::MouseMove(Host, 200, 200);
  EXPECT_FALSE(b->MouseOverButton());
  EXPECT_EQ(ringRow(), idle);
  TTestDriver::MouseMove(b, 20, 10);
  TTestDriver::Click(b, 20, 10);
  EXPECT_EQ(Clicked, std::vector<std::string>{"b"});
  TTestDriver::MouseLeave(b);
  EXPECT_FALSE(b->MouseOverButton());
}

TEST_F(PushButton, AHotTrackedButtonLeavesItsCornersToTheParent) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  b->SetHotTrack(true);
  b->SetFrameColor(RGB(0, 60, 116));
  // Nothing set this directly: turning HotTrack on makes the button transparent, which the
  // parent-coloured corners depend on.
  EXPECT_TRUE(b->Transparent());
  Snap();
  const TColor host = Rgb(HostColor), dark = Rgb(DarkerColor(HostColor, 20)), light = Rgb(LighterColor(HostColor, 20));
  const Integer r = b->Width() - 1, bt = b->Height() - 1;
  // Three pixels for each corner, the corner itself and its neighbour along either edge: 12 in
  // all, the number the erase below has to paint.
  for (TPoint p : {TPoint(0, 0), TPoint(1, 0), TPoint(0, 1), TPoint(r, 0), TPoint(r - 1, 0), TPoint(r, 1),
                   TPoint(0, bt), TPoint(1, bt), TPoint(0, bt - 1), TPoint(r, bt), TPoint(r - 1, bt), TPoint(r, bt - 1)})
    EXPECT_EQ(At(b, p.X, p.Y), host) << p.X << "," << p.Y;
  // The outer ring in the parent's shades, the frame ring inside it with open corners.
  EXPECT_EQ(At(b, 0, 12), dark);
  EXPECT_EQ(At(b, 37, 0), dark);
  // The frame ring leaves out its own corner pixel, so the outer ring's shade shows at 1, 1 and,
  // in the light shade, at the opposite corner.
  EXPECT_EQ(At(b, 1, 1), dark);
  EXPECT_EQ(At(b, r, 12), light);
  EXPECT_EQ(At(b, 37, bt), light);
  EXPECT_EQ(At(b, r - 1, bt - 1), light);
  EXPECT_EQ(At(b, 1, 12), RGB(0, 60, 116));
  EXPECT_EQ(At(b, 37, 1), RGB(0, 60, 116));
  EXPECT_EQ(At(b, r - 1, 12), RGB(0, 60, 116));
  // Its erase paints the parent's picture into those corners and nowhere else.
  TBitmap erased(b->Width(), b->Height());
  // Black marks the pixels that the erase does not touch, so those it paints in the host's colour
  // can be counted.
  erased.Canvas()->Brush()->SetColor(clBlack);
  erased.Canvas()->FillRect(TRect(0, 0, b->Width(), b->Height()));
  // WM_ERASEBKGND carries the device context in wParam, and a result of 1 reports the background
  // as erased.
  EXPECT_EQ(b->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(erased.Canvas()->Handle()), 0), 1);
  int parentPixels = 0;
  for (Integer y = 0; y < b->Height(); ++y)
    for (Integer x = 0; x < b->Width(); ++x) parentPixels += erased.Canvas()->Pixels(x, y) == host;
  EXPECT_EQ(parentPixels, 12);
  EXPECT_EQ(erased.Canvas()->Pixels(r - 1, bt), host);
  // Disabled: the outer ring takes the parent's own colour, the frame a light shadow.
  b->SetEnabled(false);
  Snap();
  EXPECT_EQ(At(b, 0, 12), host);
  EXPECT_EQ(At(b, 1, 12), Rgb(LighterColor(clBtnShadow, 30)));
  EXPECT_EQ(At(b, 2, 12), Rgb(clBtnFace));
}

TEST_F(PushButton, PressedLooksDarkenAHotTrackedFaceAndShiftAClassicCaption) {
  struct {
    bool HotTrack;
    Integer Shift;
    // A hot-tracked button shows the press by a face 10 darker and keeps its caption in place. A
    // classic one keeps its face and moves the caption one pixel right and down.
    TColor Face;  // the face just inside the rings while pressed
  } const cases[] = {{true, 0, DarkerColor(clBtnFace, 10)}, {false, 1, clBtnFace}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.HotTrack ? "hot-tracked" : "classic");
    TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
    b->SetCaption(u"Press");
    b->SetHotTrack(c.HotTrack);
    const TRect idle = CaptionInk(b);
    TTestDriver::MouseDown(b, 5, 5);
    const TRect pressed = CaptionInk(b);
    EXPECT_EQ(pressed.Left - idle.Left, c.Shift);
    EXPECT_EQ(pressed.Top - idle.Top, c.Shift);
    EXPECT_EQ(At(b, 3, 12), Rgb(c.Face));
    TTestDriver::MouseUp(b, 5, 5);
    // The next pass puts its button at the same bounds, so this one has to go first.
    delete b;
  }
}

TEST_F(PushButton, ClassicBordersFollowTheFaceColourAndThePress) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  TRzButton* other = Button(Bounds(100, 10, 75, 25), "other");
  other->SetFocus();  // b is neither focused nor active: no frame ring
  const TColor brown = RGB(200, 100, 50);
  // The standard face takes its edges from the system colours, any other face from shades of
  // itself. Keep the idle rows ahead of the pressed ones: a press leaves the focus on b, and a
  // focused button at rest has a frame ring where the outer colour is sampled.
  struct {
    TColor Face;
    bool Pressed;
    TColor Outer, Inner;  // the top lines of the two rings
  } const cases[] = {
      {clBtnFace, false, clBtnHighlight, cl3DLight},
      {brown, false, LighterColor(brown, 100), LighterColor(brown, 40)},
      // Held by the mouse (which focuses it; a held button wears no frame ring).
      {brown, true, DarkerColor(brown, 100), DarkerColor(brown, 50)},
      {clBtnFace, true, clBtnText, clBtnShadow},
  };
  for (const auto& c : cases) {
    b->SetColor(c.Face);
    if (c.Pressed) TTestDriver::MouseDown(b, 5, 5);
    Snap();
    EXPECT_EQ(At(b, 37, 0), Rgb(c.Outer)) << std::hex << c.Face;
    EXPECT_EQ(At(b, 37, 1), Rgb(c.Inner)) << std::hex << c.Face;
    EXPECT_EQ(At(b, 37, 3), Rgb(c.Face)) << std::hex << c.Face;
    if (c.Pressed) TTestDriver::MouseUp(b, 5, 5);
  }
}

TEST_F(PushButton, ThemedButtonsAskForThePushButtonElementOfTheirState) {
  TRecordingStyleServices* theme = Themed();
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  // It is 80 wide where b is 75, so the size test in the lambda below picks out b's drawing alone.
  TRzButton* other = Button(Bounds(100, 10, 80, 25), "other");
  b->SetHotTrack(true);  // the theme wins over the hot-tracked look
  auto element = [&] {
    // Old records are dropped before the repaint, so the answer describes the current state. If b
    // draws no theme element the result is an empty value, which the last check relies on.
    theme->Records.clear();
    Snap();
    std::vector<TThemedElementDetails> drawn;
    for (const auto& r : theme->Records)
      if (r.Call == TRecordingStyleServices::rcDrawElement && r.Rect == Bounds(0, 0, 75, 25)) drawn.push_back(r.Details);
    return drawn.size() >= 1 ? drawn.front() : TThemedElementDetails{};
  };
  auto is = [&](TThemedButton state) { return theme->GetElementDetails(state); };
  // Without this b might hold the focus and ask for the defaulted element instead of the normal
  // one.
  other->SetFocus();
  EXPECT_EQ(element(), is(tbPushButtonNormal));
  TTestDriver::MouseMove(b, 5, 5);
  EXPECT_EQ(element(), is(tbPushButtonHot));
  TTestDriver::MouseDown(b, 5, 5);
  EXPECT_EQ(element(), is(tbPushButtonPressed));
  TTestDriver::MouseUp(b, 5, 5);
  // The pointer leaves but the focus from the press stays on b, so the defaulted look takes over
  // from the hot one.
  TTestDriver::MouseMove(Host, 300, 200);
  EXPECT_EQ(element(), is(tbPushButtonDefaulted)) << "focused";
  b->SetGroupIndex(1);
  EXPECT_EQ(element(), is(tbPushButtonNormal)) << "a grouped button has no default look";
  b->SetDown(true);
  EXPECT_EQ(element(), is(tbPushButtonPressed));
  // The button is still down here: disabled comes before pressed.
  b->SetEnabled(false);
  EXPECT_EQ(element(), is(tbPushButtonDisabled));
  b->SetThemeAware(false);
  EXPECT_EQ(element(), TThemedElementDetails{}) << "its own look again";
}

TEST_F(PushButton, AGroupedButtonRestingDownShowsACheckerboard) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  // Without a caption no text covers the pixels sampled below.
  b->SetCaption(u"");
  b->SetGroupIndex(1);
  b->SetDown(true);
  struct {
    TColor Face, Dots;
  } const cases[] = {{clBtnFace, clSilver}, {clSilver, clGray}, {RGB(255, 255, 255), clSilver}};
  for (const auto& c : cases) {
    b->SetColor(c.Face);
    Snap();
    // Inside the lowered border: dots where x and y have equal parity (counted from the
    // button's client origin), the face elsewhere.
    for (Integer y = 4; y < 8; ++y)
      for (Integer x = 10; x < 14; ++x)
        EXPECT_EQ(At(b, x, y), Rgb((x + y) % 2 == 0 ? c.Dots : c.Face)) << x << "," << y;
  }
  b->SetShowDownPattern(false);
  Snap();
  // White is the last face colour set in the loop. The two neighbours have different parity, so
  // finding both white shows that the dots are gone.
  EXPECT_EQ(At(b, 10, 4), Rgb(clWhite));
  EXPECT_EQ(At(b, 11, 4), Rgb(clWhite));
}

TEST_F(PushButton, ARightAlignedCaptionKeepsTheShadowDepthFromTheRightEdgeInEveryStyle) {
  TRzButton* b = Button(Bounds(10, 10, 120, 25), "b");
  b->SetCaption(u"Right");
  b->SetAlignment(taRightJustify);
  // The offset copies in the face colour: only the caption itself shows.
  b->SetTextHighlightColor(clBtnFace);
  b->SetTextShadowColor(clBtnFace);
  for (TTextStyle style : {tsNormal, tsRaised, tsRecessed, tsShadow}) {
    b->SetTextStyle(style);
    b->SetTextShadowDepth(0);
    // The flush edge is measured afresh for each style at depth 0, so only the move caused by the
    // depth is compared. It applies to tsNormal too, though that style draws no copies.
    const Integer flush = CaptionInk(b).Right;
    b->SetTextShadowDepth(5);
    EXPECT_EQ(CaptionInk(b).Right, flush - 5) << style;
  }
}

TEST_F(PushButton, TextStylesDrawTheirCopiesInTheirColours) {
  TRzButton* b = Button(Bounds(10, 10, 120, 40), "b");
  b->SetCaption(u"Text");
  b->SetTextHighlightColor(RGB(255, 0, 0));
  b->SetTextShadowColor(RGB(0, 0, 255));
  b->Font()->SetColor(RGB(0, 128, 0));
  const TRect area(4, 4, 116, 36);
  // Raised and recessed draw a highlight and a shadow copy, and the light variant leaves out the
  // shadow one. tsShadow draws the shadow copy alone, and tsNormal neither.
  struct {
    TTextStyle Style;
    bool Light;
    bool Red, Blue;
  } const cases[] = {{tsNormal, false, false, false}, {tsRaised, false, true, true}, {tsRaised, true, true, false},
                     {tsRecessed, false, true, true}, {tsRecessed, true, true, false}, {tsShadow, false, false, true}};
  for (const auto& c : cases) {
    b->SetTextStyle(c.Style);
    b->SetLightTextStyle(c.Light);
    Snap();
    EXPECT_EQ(CountNear(b, area, RGB(255, 0, 0)) > 0, c.Red) << c.Style << c.Light;
    EXPECT_EQ(CountNear(b, area, RGB(0, 0, 255)) > 0, c.Blue) << c.Style << c.Light;
    EXPECT_GT(CountNear(b, area, RGB(0, 128, 0)), 0) << "the caption itself";
  }
  // Disabled captions are grey whatever the style, darker on a grey face.
  b->SetEnabled(false);
  Snap();
  EXPECT_GT(CountNear(b, area, clGrayText), 0);
  // The style is still tsShadow from the last row, which drew a blue copy while the button was
  // enabled.
  EXPECT_EQ(CountNear(b, area, RGB(0, 0, 255)), 0);
  b->SetColor(RGB(128, 128, 128));
  Snap();
  EXPECT_GT(CountNear(b, area, cl3DDkShadow), 0);
}

TEST_F(PushButton, TheCaptionSitsAtTheTopCentreOrBottom) {
  TRzButton* b = Button(Bounds(10, 10, 75, 60), "b");
  b->SetCaption(u"Ag");
  TCanvas* canvas = Picture.Canvas();
  // The height has to be measured in the button's own font, or the expected rows below would not
  // match what it draws.
  canvas->Font()->Assign(b->Font());
  const Integer h = canvas->TextHeight(u"Ag");
  b->SetAlignmentVertical(avTop);
  const TRect top = CaptionInk(b);
  b->SetAlignmentVertical(avBottom);
  const TRect bottom = CaptionInk(b);
  b->SetAlignmentVertical(avCenter);
  const TRect centre = CaptionInk(b);
  // Caption area rows 5 to 55: at the top, h rows from 5; at the bottom, h rows ending at 54.
  EXPECT_EQ(bottom.Top - top.Top, (55 - h - 1) - 5);
  // Comparing ink tops cancels the blank rows above the glyphs. If h is 13, the bottom text starts
  // at 55 - 13 - 1 = 41, 36 below the top one, and the centred text at 47 / 2 = 23, 18 below it.
  EXPECT_EQ(centre.Top - top.Top, (5 + 55 - h) / 2 - 5);
}

TEST_F(PushButton, TheFocusRectangleShowsOnceTheKeyboardIsUsed) {
  TRzButton* b = Button(Bounds(10, 10, 75, 25), "b");
  TRzButton* other = Button(Bounds(100, 10, 75, 25), "other");
  auto dotted = [&] {
    Snap();
    // The strip is 65 pixels long, so more than 5 of them have to differ from the face before it
    // counts as a focus line.
    return Count(b, TRect(5, 4, 70, 5), clBtnFace) < 60;  // the focus line at y 4 breaks the face
  };
  TTestDriver::Click(b, 5, 5);
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(dotted()) << "a mouse user sees no focus rectangle";
  other->SetFocus();
  // Moves the focus by tab order, as a keyboard user would, and this brings it back to b with the
  // rectangle showing.
  TTestDriver::FocusNext(false);
  EXPECT_TRUE(b->Focused());
  EXPECT_TRUE(dotted());
  // The button's own setting wins even after the keyboard has been used.
  b->SetShowFocusRect(false);
  EXPECT_FALSE(dotted());
}

TEST_F(PushButton, FormFilesKeepDefaultsOutAndReadTheOldFlatFlag) {
  auto* b = Add<TRzButton>(Bounds(10, 10, 75, 25));
  b->SetName(u"Go");
  b->SetCaption(u"Go");
  const String text = ComponentToText(b);
  // The trailing " =" keeps a name from matching a longer one that starts with it, such as
  // Alignment and AlignmentVertical. Width and Height are absent because 75 by 25 is the default
  // size.
  for (const char16_t* absent : {u"Width", u"Height", u"Color", u"ParentColor", u"TabStop", u"ThemeAware", u"Alignment"})
    EXPECT_EQ(text.find(String(absent) + u" ="), String::npos) << UTF8Encode(absent);

  // The old FrameFlat flag is taken in as HotTrack, which turns Transparent on as well; writing
  // the button again gives the new name only.
  ReadComponentText(b, u"object Go: TRzButton\n  FrameFlat = True\n  HotTrackColor = clRed\nend\n");
  EXPECT_TRUE(b->HotTrack());
  EXPECT_TRUE(b->Transparent());
  EXPECT_EQ(b->HotTrackColor(), clRed);
  const String after = ComponentToText(b);
  EXPECT_EQ(after.find(u"FrameFlat"), String::npos);
  EXPECT_NE(after.find(u"HotTrack = True"), String::npos);
}

}  // namespace
