// The toolkit's panel: children laid out inside every border layer, the border, face, grid and
// caption by pixels and ink boxes, transparency, gradients, children disabled and given back
// their state, edges kept by aligned panels, and older forms' properties.

#include <gtest/gtest.h>

#include "platform/classes/Filer.h"
#include "platform/controls/Buttons.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzPanel.h"

using namespace Rz;

namespace {

// Builds panels on the fixture's host, sets their properties in code or from form text, and checks
// the result by geometry, by pixels or by the text written back. Panel() puts a new panel straight
// on Host, so its bounds are also its place in the picture that Snap() takes. Pixel checks read
// that picture, so a test calls Snap() again after changing a property and before the next check.
// Geometry checks such as BoundsRect() need no picture.
class RzPanel : public SimpleControlsTest {
protected:
  TRzPanel* Panel(const TRect& r) {
    auto* p = new TRzPanel(Form);
    p->SetParent(Host);
    p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return p;
  }
  // Both ends count. Ink positions depend on the font's glyph shapes, so the tests give them a few
  // pixels of room instead of an exact value.
  static bool Within(Integer value, Integer low, Integer high) { return value >= low && value <= high; }
};

TEST_F(RzPanel, ChildrenAreLaidOutInsideEveryBorderLayer) {
  // Each row adds up the layers per edge. In the third, groove 2, flat 1 and border width 2 give 5
  // on all four edges. In the last only the right edge has a frame, 2 wide; the border width of 1
  // still applies all round, so the left inset is 1 and the right one 3.
  struct TCase {
    TFrameStyleEx Outer, Inner;
    Integer BevelWidth, BorderWidth;
    TSides Sides;
    TRect Client;
  } cases[] = {
      {fsRaised, fsNone, 1, 0, sdAllSides, Rect(2, 2, 98, 58)},  // the defaults
      {fsStatus, fsNone, 3, 0, sdAllSides, Rect(3, 3, 97, 57)},
      {fsGroove, fsFlat, 1, 2, sdAllSides, Rect(5, 5, 95, 55)},
      {fsFlatRounded, fsNone, 1, 0, {sdLeft, sdTop}, Rect(2, 2, 100, 60)},
      {fsNone, fsPopup, 2, 1, {sdRight}, Rect(1, 1, 97, 59)},
  };
  for (const TCase& c : cases) {
    TRzPanel* p = Panel(Bounds(0, 0, 100, 60));
    auto* child = new TPanel(Form);
    child->SetParent(p);
    // The child is aligned before the borders are set, so it reaches the expected rectangle only
    // if a border change lays out children that are already there.
    child->SetAlign(alClient);
    p->SetBorderOuter(c.Outer);
    p->SetBorderInner(c.Inner);
    p->SetBevelWidth(c.BevelWidth);
    p->SetBorderWidth(c.BorderWidth);
    p->SetBorderSides(c.Sides);
    EXPECT_EQ(child->BoundsRect(), c.Client) << c.Outer << " " << c.Inner;
    delete p;
  }
}

TEST_F(RzPanel, AGroovedPanelPaintsItsEtchedRingItsFaceAndACentredCaption) {
  TRzPanel* p = Panel(Bounds(10, 10, 120, 40));
  p->SetBorderOuter(fsGroove);
  p->SetCaption(u"Reading");
  Snap();
  // The etched ring is two pixels wide and its colours swap from side to side: shadow then
  // highlight going in from the left edge at 10, highlight then shadow going in from the right
  // edge at 129.
  EXPECT_TRUE(Is(10, 30, clBtnShadow));
  EXPECT_TRUE(Is(11, 30, clBtnHighlight));
  EXPECT_TRUE(Is(129, 30, clBtnHighlight));
  EXPECT_TRUE(Is(128, 30, clBtnShadow));
  EXPECT_TRUE(Is(12, 12, clBtnFace));
  const TRect ink = InkBounds(Rect(12, 12, 128, 48), clBtnFace);
  ASSERT_FALSE(IsRectEmpty(ink));
  // The face inside the ring runs from 12 to 128 across and from 12 to 48 down, so its centre is
  // at 70, 30; two pixels either way are allowed for the glyphs.
  EXPECT_TRUE(Within((ink.Left + ink.Right) / 2, 68, 72)) << ink.Left << ".." << ink.Right;
  EXPECT_TRUE(Within((ink.Top + ink.Bottom) / 2, 28, 32)) << ink.Top << ".." << ink.Bottom;
}

TEST_F(RzPanel, TheCaptionGoesWhereTheAlignmentsAndMarginsSay) {
  TRzPanel* p = Panel(Bounds(0, 0, 200, 80));
  p->SetBorderOuter(fsNone);
  p->SetTextMargin(5);
  p->SetTextMarginVertical(4);
  p->SetCaption(u"Hj");
  const TRect area(0, 0, 200, 80);
  p->SetAlignment(taLeftJustify);
  p->SetAlignmentVertical(avTop);
  Snap();
  TRect ink = InkBounds(area, clBtnFace);
  EXPECT_TRUE(Within(ink.Left, 5, 7)) << ink.Left;
  EXPECT_TRUE(Within(ink.Top, 4, 8)) << ink.Top;
  p->SetAlignment(taRightJustify);
  p->SetAlignmentVertical(avBottom);
  Snap();
  ink = InkBounds(area, clBtnFace);
  // Right and Bottom are exclusive. The margin of 5 puts the limit at 200 - 5 = 195, and the
  // vertical one at 80 - 4 - 1 = 75.
  EXPECT_TRUE(Within(ink.Right, 192, 195)) << ink.Right;
  EXPECT_TRUE(Within(ink.Bottom, 72, 75)) << "one pixel above the margin: " << ink.Bottom;
  // Text taller than the room keeps the room's top.
  p->SetBounds(0, 0, 40, 30);
  // The vertical alignment is still avBottom, the setting that would push the first line out above
  // the panel if overlong text were simply hung from the bottom margin.
  p->SetAlignment(taLeftJustify);
  p->SetCaption(u"Hj Hj Hj Hj Hj");
  Snap();
  ink = InkBounds(Rect(0, 0, 40, 30), clBtnFace);
  EXPECT_TRUE(Within(ink.Top, 4, 8)) << ink.Top;
  // Disabled: grey text.
  p->SetEnabled(false);
  Snap();
  EXPECT_GT(CountNear(Rect(0, 0, 40, 30), clGrayText), 0);
  // No pixel may keep the normal text colour, so the grey replaces the caption and is not drawn
  // beside it.
  EXPECT_EQ(CountNear(Rect(0, 0, 40, 30), clBtnText), 0);
  p->SetCaption(u"");
  Snap();
  EXPECT_EQ(InkBounds(Rect(0, 0, 40, 30), clBtnFace), TRect()) << "no caption, no ink";
}

TEST_F(RzPanel, TheGridDrawsDotsOrLinesEveryGridSize) {
  TRzPanel* p = Panel(Bounds(0, 0, 40, 24));
  p->SetBorderOuter(fsNone);
  p->SetGridColor(clRed);
  p->SetShowGrid(true);
  Snap();
  // With a step of 8 the dots sit on the last pixel of each cell: x at 7, 15, 23, 31 and 39, y at
  // 7, 15 and 23, which makes 15.
  EXPECT_EQ(Count(Rect(0, 0, 40, 24), clRed), 5 * 3);
  EXPECT_TRUE(Is(7, 7, clRed));
  EXPECT_TRUE(Is(39, 23, clRed));
  // A step of zero must be accepted and draw nothing, not divide by zero or loop without end.
  p->SetGridXSize(0);
  Snap();
  EXPECT_EQ(Count(Rect(0, 0, 40, 24), clRed), 0) << "no columns, so no dots";
  p->SetGridSize(8, 8);
  p->SetGridStyle(gsSolidLines);
  Snap();
  // The one-pixel strips pick out a single grid line each: column 7 over the full height of 24,
  // then row 15 over the full width of 40.
  EXPECT_EQ(Count(Rect(7, 0, 8, 24), clRed), 24);
  EXPECT_EQ(Count(Rect(0, 15, 40, 16), clRed), 40);
  p->SetGridStyle(gsDottedLines);
  Snap();
  EXPECT_TRUE(Is(7, 1, clRed));
  EXPECT_FALSE(Is(7, 2, clRed));
  // The dots fall on odd rows, 1, 3 and so on to 23, which makes 12. The horizontal lines cross
  // column 7 at rows 7, 15 and 23, odd as well, so they add none.
  EXPECT_EQ(Count(Rect(7, 0, 8, 24), clRed), 12) << "every second pixel";
}

TEST_F(RzPanel, ATransparentPanelShowsItsParentAndAGradientPanelItsGradient) {
  TRzPanel* p = Panel(Bounds(10, 10, 60, 40));
  p->SetBorderOuter(fsNone);
  p->SetColor(clRed);
  Snap();
  // With neither border nor caption the face covers the whole panel, so the exact pixel count
  // holds here and again for the host's colour below.
  EXPECT_EQ(Count(Bounds(10, 10, 60, 40), clRed), 60 * 40);
  p->SetTransparent(true);
  Snap();
  EXPECT_EQ(Count(Bounds(10, 10, 60, 40), clWhite), 60 * 40) << "the host's white shows through";
  p->SetTransparent(false);
  p->SetVisualStyle(vsGradient);
  p->SetGradientColorStyle(gcsCustom);
  p->SetGradientColorStart(clRed);
  p->SetGradientColorStop(clBlue);
  Snap();
  // The gradient runs downward: the first row, 10, has the pure start colour and the last, 10 + 40
  // - 1 = 49, the pure stop colour.
  EXPECT_TRUE(Is(30, 10, clRed));
  EXPECT_TRUE(Is(30, 49, clBlue));
  // The system colour set: from the window colour to a shade darker than the face.
  p->SetGradientColorStyle(gcsSystem);
  Snap();
  EXPECT_TRUE(Is(30, 10, clWindow));
  EXPECT_TRUE(Is(30, 49, DarkerColor(clBtnFace, 10)));
}

TEST_F(RzPanel, DisabledChildrenStayDisabledWhenThePanelIsEnabledAgain) {
  TRzPanel* p = Panel(Bounds(0, 0, 100, 60));
  TButton* children[3];
  for (TButton*& child : children) {
    child = new TButton(Form);
    child->SetParent(p);
  }
  // Disabled by itself before the panel is, which is the state the panel has to remember and give
  // back.
  children[1]->SetEnabled(false);
  p->SetEnabled(false);
  for (TButton* child : children) EXPECT_FALSE(child->Enabled());
  // Added while the panel is already disabled, so it missed the moment when the children's states
  // were recorded, and its own disabling is not kept.
  auto* late = new TButton(Form);
  late->SetParent(p);
  late->SetEnabled(false);
  p->SetEnabled(true);
  EXPECT_TRUE(children[0]->Enabled());
  EXPECT_FALSE(children[1]->Enabled()) << "it was disabled before";
  EXPECT_TRUE(children[2]->Enabled());
  EXPECT_TRUE(late->Enabled()) << "a child the panel did not record is enabled";
}

TEST_F(RzPanel, PanelsAlignedBottomOrRightKeepThatEdgeWhenResized) {
  TRzPanel* bottom = Panel(Bounds(0, 0, 380, 41));
  bottom->SetAlign(alBottom);
  // The host is 280 high: 280 - 41 = 239. Growing the panel to 60 has to move its top up to 220 so
  // that the bottom edge stays at 280.
  EXPECT_EQ(bottom->Top(), 239);
  bottom->SetHeight(60);
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 220, 380, 280));
  TRzPanel* right = Panel(Bounds(0, 0, 50, 100));
  right->SetAlign(alRight);
  right->SetWidth(80);
  // The right edge stays at the host's width of 380, so a width of 80 leaves the left at 300.
  EXPECT_EQ(right->Left(), 300);
  EXPECT_EQ(right->Width(), 80);
  TRzPanel* free = Panel(Bounds(5, 5, 50, 50));
  free->SetHeight(20);
  EXPECT_EQ(free->BoundsRect(), Rect(5, 5, 55, 25)) << "an unaligned panel keeps its top";
}

// Locked has no effect here, but a form that sets it loads and keeps it.
TEST_F(RzPanel, AFormFileWithALockedPanelLoadsAndKeepsIt) {
  // Both classes go through the same steps by their common base; the object line below is built
  // from ClassName() so that it fits either one.
  for (TCustomPanel* p : std::initializer_list<TCustomPanel*>{new TRzPanel(Form), new TPanel(Form)}) {
    SCOPED_TRACE(UTF8Encode(p->ClassName()));
    p->SetName(u"Panel1");
    p->SetParent(Host);
    ReadComponentText(p, u"object Panel1: " + p->ClassName() + u"\n  Locked = True\nend\n");
    EXPECT_TRUE(p->Locked());
    EXPECT_NE(ComponentToText(p).find(u"\n  Locked = True\n"), String::npos);
    p->SetLocked(false);
    EXPECT_EQ(ComponentToText(p).find(u"Locked"), String::npos) << "not written at its default";
    delete p;
  }
}

TEST_F(RzPanel, OlderFormsLoadTheirObsoletePropertiesWhichAreNeverWritten) {
  auto* p = new TRzPanel(Form);
  p->SetName(u"Panel1");
  p->SetParent(Host);
  ReadComponentText(p,
                    u"object Panel1: TRzPanel\n"
                    u"  Left = 0\n"
                    u"  Top = 0\n"
                    u"  Width = 185\n"
                    u"  Height = 41\n"
                    u"  BorderOuter = fsGroove\n"
                    u"  FrameSides = [sdLeft, sdTop]\n"
                    u"  ThemeAware = False\n"
                    u"  UseGradients = True\n"
                    u"end\n");
  EXPECT_EQ(p->BorderOuter(), fsGroove);
  EXPECT_EQ(p->VisualStyle(), vsGradient);
  // FrameSides is read and dropped: its two sides do not reach BorderSides. UseGradients, by
  // contrast, lives on as VisualStyle.
  EXPECT_EQ(p->BorderSides(), sdAllSides);
  // Comparing the whole text also fixes the order of the properties and shows that none of the
  // three old names comes back.
  EXPECT_EQ(ComponentToText(p),
            u"object Panel1: TRzPanel\n"
            u"  Left = 0\n"
            u"  Top = 0\n"
            u"  Width = 185\n"
            u"  Height = 41\n"
            u"  TabOrder = 0\n"
            u"  BorderOuter = fsGroove\n"
            u"  VisualStyle = vsGradient\n"
            u"end\n");
}

}  // namespace
