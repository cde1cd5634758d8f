// The toolkit's label: angles kept within a turn, turned text and its auto-size box, arc text
// that needs room for its arc, labels blinking together on the test clock, the fly-by colour
// under the mouse, shadowed and shortened captions by their ink, and older forms' properties.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/classes/Filer.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzBlinking.h"
#include "widgets/RzLabel.h"

using namespace Rz;

namespace {

// The tests set properties on labels standing on Host, call Snap() and then ask about pixels. A
// property changed after a Snap() needs another one before its effect can be checked.
class RzLabel : public SimpleControlsTest {
protected:
  // Auto-size goes off before the bounds are set, so the label keeps exactly the box a test gives
  // it. Arial has outlines and can be turned without the label changing the font, and black is the
  // colour many of the ink checks look for.
  TRzLabel* Label(const TRect& r, const String& caption) {
    auto* l = new TRzLabel(Form);
    l->SetParent(Host);
    l->SetAutoSize(false);
    l->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    l->Font()->SetName(u"Arial");
    l->Font()->SetColor(clBlack);
    l->SetCaption(caption);
    return l;
  }
  // The box of the pixels of exactly Color.
  TRect ColorBox(const TRect& Area, TColor Color) {
    // The box starts inside out, so the first matching pixel sets all four sides. Right and bottom
    // are one past the last match: a single pixel at (12, 15) gives (12, 15, 13, 16).
    TRect box(Area.Right, Area.Bottom, Area.Left, Area.Top);
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x)
        if (Is(x, y, Color)) box = TRect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                                         std::max(box.Bottom, y + 1));
    // With no match the box is still inside out and counts as empty; callers then get a plain zero
    // rectangle.
    return IsRectEmpty(box) ? TRect() : box;
  }
};

TEST_F(RzLabel, AnglesAreKeptWithinOneTurnWhicheverWayTheyCome) {
  TRzLabel* l = Label(Bounds(10, 10, 80, 80), u"Force");
  // Whole turns are added or taken away until the angle lies in 0 to 359: -450 + 720 = 270, and
  // 1000 - 720 = 280. A full turn either way is 0, not 360.
  const std::pair<Integer, Integer> cases[] = {
      {45, 45}, {-90, 270}, {450, 90}, {360, 0}, {-360, 0}, {-450, 270}, {-720, 0}, {-1, 359}, {1000, 280},
  };
  for (const auto& [given, kept] : cases) {
    // One label goes through all the cases, and the last leaves it at 280, which is why the
    // rotation below is expected to be flat.
    l->SetAngle(given);
    EXPECT_EQ(l->Angle(), kept) << given;
  }
  EXPECT_EQ(l->Rotation(), roFlat) << "a non-zero angle turns the text flat";
  EXPECT_EQ(l->Font()->Name(), u"Arial") << "an outline font stays";
  // Rotation and angle are tied both ways: an angle switches the rotation on, and taking the
  // rotation away clears the angle.
  l->SetRotation(roNone);
  EXPECT_EQ(l->Angle(), 0);
  // A centre point other than the middle lasts only while the text is curved; going to flat puts
  // it back to cpCenter.
  l->SetRotation(roCurve);
  l->SetCenterPoint(cpLowerLeft);
  l->SetRotation(roFlat);
  EXPECT_EQ(l->CenterPoint(), cpCenter);
  // A font without outlines cannot be turned.
  l->Font()->SetName(u"MS Sans Serif");
  EXPECT_EQ(l->Angle(), 0);
  // Asking for an angle while the font has no outlines replaces the font by Verdana instead of
  // refusing the angle.
  l->SetAngle(45);
  EXPECT_EQ(l->Font()->Name(), u"Verdana");
}

TEST_F(RzLabel, AnAutoSizedLabelTurnedARightAngleSwapsWidthAndHeight) {
  TRzLabel* l = Label(Bounds(10, 10, 10, 10), u"Upper limit");
  l->SetAutoSize(true);
  const Integer w = l->Width(), h = l->Height();
  // Width and height must differ, or the swap below could not be told from no change at all.
  ASSERT_GT(w, h);
  l->SetAngle(90);
  EXPECT_EQ(l->Width(), h);
  EXPECT_EQ(l->Height(), w);
  l->SetAngle(270);
  EXPECT_EQ(l->Width(), h);
  l->SetAngle(180);
  EXPECT_EQ(l->Width(), w);
  l->SetAngle(135);  // the true box of the turned text, in the second quarter as in the first
  // A turned box is w*|cos| + h*|sin| wide and w*|sin| + h*|cos| high. At 135 degrees both factors
  // are the root of 0.5, so the sides are equal: 60 by 14 gives 74 * 0.7071 = 52.3, rounded to 52.
  // The cosine is negative here, so without its absolute value the width would come out wrong.
  const Integer diagonal = static_cast<Integer>(std::lround((w + h) * std::sqrt(0.5)));
  EXPECT_EQ(l->Width(), diagonal);
  EXPECT_EQ(l->Height(), diagonal);
  l->SetBorderOuter(fsGroove);
  // Taking the rotation away brings back the unturned size, so what is left over w and h is the
  // border alone: two pixels a side, four in all.
  l->SetRotation(roNone);
  EXPECT_EQ(l->Width(), w + 4) << "the border adds its depth on both sides";
  EXPECT_EQ(l->Height(), h + 4);
  Snap();
  // Row 12 lies below the two rows of the top edge, so columns 10 and 11 show the left side's two
  // rings and not a corner.
  EXPECT_TRUE(Is(10, 12, clBtnShadow)) << "the groove's outer ring";
  EXPECT_TRUE(Is(11, 12, clBtnHighlight));
}

TEST_F(RzLabel, TurnedTextStandsUpright) {
  TRzLabel* l = Label(Bounds(10, 10, 60, 120), u"Upper limit");
  l->SetAlignment(taCenter);
  l->SetAngle(90);
  Snap();
  const TRect ink = InkBounds(l->BoundsRect());
  ASSERT_FALSE(IsRectEmpty(ink));
  // Lying flat, this caption is far wider than high; only text running up the label can pass this.
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  // The label covers rows 10 to 130, so its middle is 70. The tolerance allows for glyphs that do
  // not fill their line evenly.
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 70, 4) << "centred on the label";
}

TEST_F(RzLabel, ArcTextNeedsAnArcToLieOn) {
  TRzLabel* wide = Label(Bounds(10, 10, 160, 160), u"Arc text");
  wide->SetRotation(roCurve);
  wide->SetAngle(60);
  Snap();
  EXPECT_GT(CountNear(wide->BoundsRect(), clBlack), 20) << "the text goes round the centre";
  // The label is narrower than its border band: the arc's radius is not positive.
  TRzLabel* narrow = Label(Bounds(200, 10, 20, 40), u"Arc text");
  // A band of 10 on both sides uses up the whole width: 20 - 2 * 10 = 0.
  narrow->SetBorderWidth(10);
  narrow->SetBorderColor(clYellow);
  narrow->SetRotation(roCurve);
  // The room for the arc depends on where its centre lies, so centres in the middle, on an edge
  // and in a corner are tried. Each must leave the text out and still paint the rest.
  for (TCenterPoint point : {cpCenter, cpUpperCenter, cpLeftCenter, cpUpperLeft}) {
    narrow->SetCenterPoint(point);
    Snap();
    EXPECT_EQ(CountNear(narrow->BoundsRect(), clBlack), 0) << point;
    // The point is 5 pixels in from the left and top edges, well within the band of 10.
    EXPECT_TRUE(Is(205, 15, clYellow)) << "the border is still drawn";
  }
}

TEST_F(RzLabel, BlinkingLabelsChangeColourTogetherOnTheSharedTimer) {
  TTestClock clock;
  TRzLabel* first = Label(Bounds(10, 10, 80, 20), u"ALARM");
  TRzLabel* second = Label(Bounds(10, 40, 80, 20), u"ALARM");
  TRzLabel* steady = Label(Bounds(10, 70, 80, 20), u"ALARM");
  // The steady label gets the blink colour too, so only the Blinking property sets it apart from
  // the others.
  for (TRzLabel* l : {first, second, steady}) l->SetBlinkColor(clRed);
  first->SetBlinking(true);
  second->SetBlinking(true);
  second->SetBlinkIntervalOn(200);  // shared by all labels
  EXPECT_EQ(first->BlinkIntervalOn(), 200);
  // The intervals are set through different labels on purpose: either label changes the timing of
  // both.
  first->SetBlinkIntervalOff(800);
  // The time is kept outside the lambda, so each call goes on from the last one and the times
  // passed to it must rise.
  Int64 now = 0;
  auto runTo = [&](Int64 t) {
    for (; now < t; now += 10) {
      clock.Advance(10);
      // Messages are handled after every 10 ms step, so a tick is dealt with close to its due time
      // and the next interval counts from there. One big step would blur the sequence.
      TTestDriver::ProcessMessages();
    }
    Snap();
  };
  auto red = [&](TRzLabel* l) { return CountNear(l->BoundsRect(), clRed) > 0; };
  auto black = [&](TRzLabel* l) { return CountNear(l->BoundsRect(), clBlack) > 0; };
  // The list ticks at 500 (font colour, 800 ms), at 1300 (blink colour, 200 ms), at 1500 ...
  for (const auto& [t, blinkColour] : {std::pair{400, false}, {1200, false}, {1400, true}, {1600, false},
                                        {2200, false}, {2400, true}}) {
    runTo(t);
    EXPECT_EQ(red(first), blinkColour) << t;
    EXPECT_EQ(red(second), blinkColour) << t;
    // Red and black must exclude each other: a label shows either its blink colour or its font
    // colour, not a mix of both.
    EXPECT_NE(black(first), blinkColour) << t;
    EXPECT_NE(black(second), blinkColour) << t;
    EXPECT_TRUE(black(steady) && !red(steady)) << "a label that does not blink keeps its colour";
  }
  // The last sample at 2400 left both labels red. The clock does not move again, so the first can
  // turn black only through being switched off, and the second stays red.
  first->SetBlinking(false);
  Snap();
  EXPECT_TRUE(black(first)) << "switched off in the blink colour: back to the font colour";
  EXPECT_TRUE(red(second));
}

TEST_F(RzLabel, TheFlyByColourShowsWhileTheMouseIsOver) {
  TRzLabel* l = Label(Bounds(10, 10, 80, 20), u"Link");
  l->SetFlyByColor(clBlue);
  l->SetFlyByEnabled(true);
  TTestDriver::MouseMove(l, 5, 5);
  // Fly-by changes the colour of the font itself, so the label has to remember the old colour to
  // give it back.
  EXPECT_EQ(l->Font()->Color(), clBlue);
  Snap();
  EXPECT_GT(CountNear(l->BoundsRect(), clBlue), 0);
  TTestDriver::MouseMove(Host, 300, 250);
  EXPECT_EQ(l->Font()->Color(), clBlack);
  // The mouse is put back over the label first, so that fly-by is switched off while its colour is
  // showing.
  TTestDriver::MouseMove(l, 5, 5);
  l->SetFlyByEnabled(false);
  EXPECT_EQ(l->Font()->Color(), clBlack) << "switching fly-by off gives the font its colour back";
}

TEST_F(RzLabel, ShadowRaisedAndRecessedTextByItsInk) {
  TRzLabel* l = Label(Bounds(10, 10, 120, 40), u"Peak");
  l->Font()->SetSize(16);
  // Red and blue keep the shadow and the highlight apart from the black text, so each layer can be
  // measured alone.
  l->SetShadowColor(clRed);
  l->SetHighlightColor(clBlue);
  l->SetTextStyle(tsShadow);
  l->SetShadowDepth(3);
  Snap();
  const TRect text = ColorBox(l->BoundsRect(), clBlack), shadow = ColorBox(l->BoundsRect(), clRed);
  ASSERT_FALSE(IsRectEmpty(text));
  // Right and bottom edges are compared because the shadow sticks out there, while the text covers
  // part of it towards the left and top.
  EXPECT_EQ(shadow.Right, text.Right + 3) << "the shadow lies three pixels right";
  EXPECT_EQ(shadow.Bottom, text.Bottom + 3) << "and three down";
  l->SetTextStyle(tsRaised);
  Snap();
  EXPECT_GT(Count(l->BoundsRect(), clBlue), 0) << "the highlight up and left";
  EXPECT_GT(Count(l->BoundsRect(), clRed), 0) << "the shadow down and right";
  l->SetLightTextStyle(true);
  Snap();
  EXPECT_EQ(Count(l->BoundsRect(), clRed), 0) << "light raised text has no shadow";
  l->SetEnabled(false);
  Snap();
  EXPECT_EQ(Count(l->BoundsRect(), clBlue), 0) << "disabled: only grey text";
  EXPECT_GT(CountNear(l->BoundsRect(), clGrayText), 0);
}

// A framework visual style with a label text colour and a disabled text colour of its own; it
// shows black as blue and red as aqua.
class TLabelStyle : public TRecordingStyleServices {
public:
  // Saying it is not the system style is what makes the labels ask for the style's own colours.
  bool IsSystemStyle() const override { return false; }
  // The mapping shows which way a colour took: blue is a black font colour passed through the
  // style, while black itself would mean the style was bypassed.
  TColor GetSystemColor(TColor color) override { return color == clBlack ? clBlue : color == clRed ? clAqua : color; }
  TColor GetStyleFontColor(TStyleFont font) override {
    // Other requests get olive, which no label here is expected to show, so asking for the wrong
    // font kind fails the colour check.
    return font == sfTextLabelNormal ? clLime : font == sfWindowTextDisabled ? clFuchsia : clOlive;
  }
};

TEST_F(RzLabel, UnderAFrameworkStyleTheTextTakesTheStylesLabelColours) {
  TTestClock clock;  // no blinking on its own while the test looks
  SetStyleServices(std::make_unique<TLabelStyle>());
  // The labels are 60 high and start 65 apart, so none overlaps the next and each box holds only
  // its own text.
  auto make = [&](Integer top, TRotation rotation) {
    TRzLabel* l = Label(Bounds(10, top, 150, 60), u"Force");
    l->Font()->SetSize(16);
    l->SetRotation(rotation);
    return l;
  };
  TRzLabel* plain = make(10, roNone);
  TRzLabel* turned = make(75, roFlat);
  turned->SetAngle(30);
  TRzLabel* disabled = make(140, roNone);
  disabled->SetEnabled(false);
  TRzLabel* blinking = make(205, roNone);
  blinking->SetBlinkColor(clRed);
  // Blinking starts in the font colour, and with the clock standing still no tick changes that
  // before the picture is taken.
  blinking->SetBlinking(true);
  TRzLabel* arc = Label(Bounds(170, 10, 160, 160), u"Arc text");
  arc->SetRotation(roCurve);
  arc->SetAngle(60);
  Snap();
  struct TCase {
    const char* Name;
    TRzLabel* Label;
    TColor Shown;
  } cases[] = {
      {"flat text: the style's label colour", plain, clLime},
      {"turned flat text: the same", turned, clLime},
      {"disabled: the style's disabled text colour", disabled, clFuchsia},
      {"blinking: the current colour, the font colour as the style shows it", blinking, clBlue},
      {"arc text: the current colour", arc, clBlue},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRect r = c.Label->BoundsRect();
    EXPECT_GT(CountNear(r, c.Shown), 5);
    // Each of the other text colours must be absent, plain black included: a label that painted
    // its text in two colours, or in the unmapped font colour, fails here.
    for (TColor other : {clLime, clFuchsia, clBlue, clBlack, clGrayText}) {
      if (other == c.Shown) continue;
      EXPECT_EQ(CountNear(r, other), 0) << ColorToRGB(other);
    }
  }
  // The message sets the blink colour directly, without waiting for the timer: red, which the
  // style shows as aqua.
  blinking->Perform(CM_BLINK, 1);
  Snap();
  EXPECT_GT(CountNear(blinking->BoundsRect(), clAqua), 5) << "the blink colour as the style shows it";

  // A change of style makes the style's label colour current; back under the system look, the font colour.
  arc->Perform(CM_STYLECHANGED);
  Snap();
  EXPECT_GT(CountNear(arc->BoundsRect(), clLime), 5);
  EXPECT_EQ(CountNear(arc->BoundsRect(), clBlue), 0);
  SetStyleServices(nullptr);
  arc->Perform(CM_STYLECHANGED);
  Snap();
  EXPECT_GT(CountNear(arc->BoundsRect(), clBlack), 5);
  // The test sends no style message to these two labels; their colours are looked up again when
  // they are painted.
  EXPECT_GT(CountNear(disabled->BoundsRect(), clGrayText), 5);
  EXPECT_EQ(CountNear(plain->BoundsRect(), clLime), 0);
}

TEST_F(RzLabel, ACondensedCaptionEndsInAnEllipsisAndStopsSizingItself) {
  TRzLabel* l = Label(Bounds(10, 10, 60, 20), u"abcdefghijklmnopqrstuvwxyz");
  l->SetAutoSize(true);
  l->SetCondenseCaption(ccAtEnd);
  EXPECT_FALSE(l->AutoSize());
  // Auto-size had already widened the label to its whole caption, and switching it off does not
  // bring the old width back.
  l->SetBounds(10, 10, 60, 20);
  Snap();
  const TRect ink = InkBounds(l->BoundsRect());
  ASSERT_FALSE(IsRectEmpty(ink));
  // The label ends at 10 + 60 = 70, so ink stopping before that column shows a shortened caption
  // and not a clipped one.
  EXPECT_LT(ink.Right, 70) << "nothing is cut at the edge";
  // The last few columns hold only the dots of the ellipsis, on the baseline.
  const TRect dots = InkBounds(Rect(ink.Right - 6, 10, ink.Right, 30));
  EXPECT_LE(dots.Height(), 2);
}

TEST_F(RzLabel, LayoutPlacesTheTextAndBordersCloseIn) {
  TRzLabel* l = Label(Bounds(10, 10, 100, 60), u"Zero");
  l->SetLayout(tlBottom);
  Snap();
  // The label covers rows 10 to 70. Text at the bottom ends near 70, and centred text has its
  // middle near 40.
  EXPECT_NEAR(InkBounds(l->BoundsRect()).Bottom, 70, 4);
  l->SetLayout(tlCenter);
  Snap();
  const TRect ink = InkBounds(l->BoundsRect());
  EXPECT_NEAR((ink.Top + ink.Bottom) / 2.0, 40, 3);
  l->SetLayout(tlTop);
  l->SetBorderOuter(fsFlat);
  l->SetBorderWidth(3);
  l->SetBorderColor(clYellow);
  l->SetTextMargin(2);
  Snap();
  // From the left edge: one pixel of flat border at 10, the yellow band at 11 to 13, then a margin
  // of 2, so text may begin at 10 + 1 + 3 + 2 = 16.
  EXPECT_TRUE(Is(10, 40, LighterColor(clBtnShadow, 30)));
  EXPECT_TRUE(Is(11, 40, clYellow));
  // The search area leaves out border and band, 4 pixels on each side, so that only text counts as
  // ink.
  EXPECT_GE(InkBounds(Rect(14, 14, 106, 66)).Left, 16) << "text inside border, band and margin";
}

TEST_F(RzLabel, RightToLeftAlignmentMirrorsTheCaptionAndTheEdgeAnAutoSizedLabelKeeps) {
  struct TCase {
    TAlignment Alignment;
    TBiDiMode Mode;
    bool OnTheRight;
  } cases[] = {
      {taLeftJustify, bdLeftToRight, false},
      {taLeftJustify, bdRightToLeft, true},
      {taRightJustify, bdRightToLeft, false},
      {taLeftJustify, bdRightToLeftNoAlign, false},  // reads right to left, keeps its alignment
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Alignment << " " << c.Mode);
    TRzLabel* l = Label(Bounds(10, 10, 200, 30), u"Hm");
    l->SetAlignment(c.Alignment);
    l->SetBiDiMode(c.Mode);
    Snap();
    const TRect ink = InkBounds(l->BoundsRect());
    ASSERT_FALSE(IsRectEmpty(ink));
    // Column 110 is the middle of the label, and the short caption fits well into either half.
    EXPECT_EQ(ink.Left > 110, c.OnTheRight) << ink.Left;
    // A shadow right against the edge: the text moves left to leave it room.
    l->SetTextStyle(tsShadow);
    l->SetShadowDepth(4);
    l->SetShadowColor(clRed);
    Snap();
    if (c.OnTheRight) {
      // A shadow cut off at the label's edge would end less than 4 pixels beyond the text.
      EXPECT_EQ(ColorBox(l->BoundsRect(), clRed).Right, ColorBox(l->BoundsRect(), clBlack).Right + 4);
    }
    // Growing to a longer caption, an auto-sized label keeps the edge its text stands against.
    l->SetAutoSize(true);
    // Taken after auto-size has shrunk the label to the short caption, so that only the growth to
    // the longer one is measured.
    const TRect before = l->BoundsRect();
    l->SetCaption(u"Hm Hm Hm");
    EXPECT_EQ(c.OnTheRight ? l->Left() + l->Width() : l->Left(), c.OnTheRight ? before.Right : before.Left);
    // The next case puts its label in the same place, and this one would mix its ink with it.
    delete l;
  }
}

TEST_F(RzLabel, ACaptionReadRightToLeftShowsItsNeutralEndsOnTheOtherSide) {
  // "ab!" read right to left looks exactly as "!ab" read left to right.
  TRzLabel* l = Label(Bounds(10, 10, 100, 30), u"!ab");
  l->Font()->SetSize(14);
  // Returns the label's whole box, 100 by 30 pixels, as plain RGB values so that two pictures can
  // be compared for equality.
  auto picture = [&] {
    Snap();
    std::vector<COLORREF> pixels;
    for (Integer y = 10; y < 40; ++y)
      for (Integer x = 10; x < 110; ++x) pixels.push_back(ColorToRGB(At(x, y)));
    return pixels;
  };
  const auto shown = picture();
  l->SetCaption(u"ab!");
  // First the two captions must look different when read the same way; otherwise the match below
  // would prove nothing.
  EXPECT_NE(picture(), shown);
  // This mode changes the reading order but not the alignment, so the text stays on the left and
  // the pictures can match pixel for pixel.
  l->SetBiDiMode(bdRightToLeftReadingOnly);
  EXPECT_EQ(picture(), shown);
}

TEST_F(RzLabel, OlderFormsDropTheirFrameSides) {
  auto* l = new TRzLabel(Form);
  l->SetName(u"Label1");
  l->SetParent(Host);
  // The angle and the outline font both come from the text, not from Label(). FrameSides must be
  // accepted on reading, or loading an older form would fail.
  ReadComponentText(l,
                    u"object Label1: TRzLabel\n"
                    u"  Left = 8\n"
                    u"  Top = 8\n"
                    u"  Caption = 'Unit'\n"
                    u"  Font.Name = 'Verdana'\n"
                    u"  ParentFont = False\n"
                    u"  FrameSides = [sdLeft, sdTop]\n"
                    u"  Angle = 450\n"
                    u"end\n");
  EXPECT_EQ(l->Angle(), 90);
  EXPECT_EQ(l->Rotation(), roFlat) << "the loaded angle turns the text";
  const String text = ComponentToText(l);
  // Writing the label out again leaves the dropped property behind and stores the angle as kept,
  // 90 and not 450.
  EXPECT_EQ(text.find(u"FrameSides"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(u"Angle = 90"), String::npos) << UTF8Encode(text);
}

}  // namespace
