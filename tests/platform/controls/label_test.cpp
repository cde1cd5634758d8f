// Labels: auto size per alignment and word wrap, layout and alignment of the painted text,
// transparency, the embossed disabled look, accelerators and the focus control.

#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// The expected sizes come from measuring the same text in the label's own font, so they hold
// whatever font the machine supplies.
class LabelTest : public SimpleControlsTest {
protected:
  // The form owns the label, so a test need not delete it. The caption is set last, so the
  // resizing it causes starts from a label already parented and placed.
  TLabel* NewLabel(const String& caption) {
    auto* label = new TLabel(Form);
    label->SetParent(Host);
    label->SetLeft(100);
    label->SetTop(20);
    label->SetCaption(caption);
    return label;
  }
  // An ampersand counts as an accelerator mark here unless flags carries DT_NOPREFIX.
  TSize Extent(TLabel* label, const String& text, Cardinal flags = 0) {
    TRect r = MeasureText(label->Font(), text, TRect(), DT_EXPANDTABS | flags);
    return TSize(r.Width(), r.Height());
  }
};

TEST_F(LabelTest, AutoSizeFitsTheTextKeepingTheRightEdgeOnlyWhenRightAligned) {
  struct Case {
    TAlignment alignment;
    bool rightStays;
  };
  for (const Case c : {Case{taLeftJustify, false}, Case{taCenter, false}, Case{taRightJustify, true}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    TLabel* label = NewLabel(u"Short");
    label->SetAlignment(c.alignment);
    // Both edges are read after the alignment is set and before the caption grows. If the width
    // went from 30 to 120, a right-aligned label would keep its right edge at 130 and move its
    // left from 100 to 10; the others would stay at 100.
    Integer left = label->Left(), right = label->Left() + label->Width();
    label->SetCaption(u"A much longer caption");
    TSize text = Extent(label, u"A much longer caption");
    EXPECT_EQ(label->Width(), text.cx);
    EXPECT_EQ(label->Height(), text.cy);
    if (c.rightStays) EXPECT_EQ(label->Left() + label->Width(), right);
    else EXPECT_EQ(label->Left(), left);
    delete label;
  }
}

TEST_F(LabelTest, AutoSizeEdgeCases) {
  TLabel* label = NewLabel(u"");
  TSize blank = Extent(label, u" ");
  EXPECT_EQ(label->Height(), blank.cy) << "an empty caption keeps one line";
  label->SetCaption(u"&");
  EXPECT_EQ(label->Height(), blank.cy) << "a lone accelerator mark keeps one line";

  // The font grows: the label follows.
  label->SetCaption(u"Grow");
  Integer before = label->Height();
  // The caption is not touched, so the growth has to come from the font change reaching the label.
  label->Font()->SetSize(label->Font()->Size() * 2);
  EXPECT_GT(label->Height(), before);

  // Without AutoSize nothing follows the caption.
  label->SetAutoSize(false);
  label->SetBounds(100, 20, 30, 40);
  label->SetCaption(u"A caption much wider than thirty pixels");
  EXPECT_EQ(label->Width(), 30);
  EXPECT_EQ(label->Height(), 40);
}

TEST_F(LabelTest, WordWrapKeepsTheWidthAndGrowsDown) {
  TLabel* label = NewLabel(u"one");
  // Auto size is off while the width is set, since it would otherwise fit the label to "one". Once
  // wrapping is on, the 60 pixels become the limit to wrap at.
  label->SetAutoSize(false);
  label->SetWidth(60);
  label->SetWordWrap(true);
  label->SetAutoSize(true);
  label->SetCaption(u"several words that cannot fit on one line of sixty pixels");
  Integer line = Extent(label, u"one").cy;
  EXPECT_LE(label->Width(), 60);
  EXPECT_GE(label->Height(), 3 * line);
}

TEST_F(LabelTest, LayoutAndAlignmentPlaceThePaintedText) {
  TLabel* label = NewLabel(u"Text");
  label->SetAutoSize(false);
  label->SetBounds(20, 20, 200, 60);
  label->SetColor(clWhite);
  TSize text = Extent(label, u"Text");
  struct Case {
    TTextLayout layout;
    TAlignment alignment;
    Integer top;   // expected top of the text's line box
    Integer left;  // expected left of the line box
  };
  // The label spans 20 to 220 across and 20 to 80 down. For a text of 24 by 14 pixels the centred
  // line box starts at top 20 + 46 / 2 = 43 and left 20 + 176 / 2 = 108, and the bottom right one
  // at top 66 and left 196.
  const Case cases[] = {
      {tlTop, taLeftJustify, 20, 20},
      {tlCenter, taCenter, 20 + (60 - text.cy) / 2, 20 + (200 - text.cx) / 2},
      {tlBottom, taRightJustify, 80 - text.cy, 220 - text.cx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    label->SetLayout(c.layout);
    label->SetAlignment(c.alignment);
    Snap();
    TRect ink = InkBounds(label->BoundsRect());
    ASSERT_FALSE(IsRectEmpty(ink));
    // The glyphs lie inside their line box.
    EXPECT_GE(ink.Top, c.top);
    EXPECT_LE(ink.Bottom, c.top + text.cy);
    EXPECT_GE(ink.Left, c.left);
    EXPECT_LE(ink.Right, c.left + text.cx + 1);
  }
}

TEST_F(LabelTest, OpaqueLabelsFillTransparentOnesDoNot) {
  TLabel* label = NewLabel(u"");
  label->SetAutoSize(false);
  label->SetBounds(20, 20, 50, 20);
  label->SetColor(clYellow);
  Snap();
  EXPECT_TRUE(Is(25, 25, clYellow));
  label->SetTransparent(true);
  Snap();
  EXPECT_TRUE(Is(25, 25, clWhite)) << "the parent shows through";
}

TEST_F(LabelTest, DisabledTextIsEmbossed) {
  TLabel* label = NewLabel(u"Disabled");
  label->SetColor(clTeal);
  // Red text on teal shares no colour with the embossing. The red count before disabling shows
  // that the zero afterwards means a changed colour, not unpainted text.
  label->Font()->SetColor(clRed);
  TRect area = label->BoundsRect();
  Snap();
  EXPECT_GT(CountNear(area, clRed), 0);
  label->SetEnabled(false);
  Snap();
  EXPECT_EQ(CountNear(area, clRed), 0);
  EXPECT_GT(CountNear(area, clBtnShadow), 0);
  // The light copy lies one pixel down and right of the shadow-coloured text, so the lowest
  // row of ink is mostly light.
  TRect ink = InkBounds(area, clTeal);
  ASSERT_FALSE(IsRectEmpty(ink));
  TRect lowest(ink.Left, ink.Bottom - 1, ink.Right, ink.Bottom);
  EXPECT_GT(CountNear(lowest, clBtnHighlight), CountNear(lowest, clBtnShadow));
}

TEST_F(LabelTest, AcceleratorUnderlineShowsOnceTheKeyboardIsUsed) {
  TLabel* label = NewLabel(u"&File");
  label->SetColor(clWhite);
  // "&File" shows as "File", as wide as "File"; its underline waits for keyboard use.
  EXPECT_EQ(label->Width(), Extent(label, u"File").cx);
  Snap();
  TRect hidden = InkBounds(label->BoundsRect());
  // The message goes to the form and not to the label, so the cleared hide flag has to spread down
  // to the painted controls before the next snapshot.
  Form->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEACCEL));
  Snap();
  TRect shown = InkBounds(label->BoundsRect());
  EXPECT_GT(shown.Bottom, hidden.Bottom) << "the underline lies below the letters";
  EXPECT_LE(shown.Right, hidden.Right) << "but only under the F";

  label->SetShowAccelChar(false);
  EXPECT_EQ(label->Width(), Extent(label, u"&File", DT_NOPREFIX).cx) << "the ampersand is text now";
  Snap();
  // Accelerators are still switched on at this point, so ink ending at the same row as in the
  // hidden snapshot can only come from the missing prefix handling.
  TRect literal = InkBounds(label->BoundsRect());
  EXPECT_GT(literal.Width(), shown.Width());
  EXPECT_EQ(literal.Bottom, hidden.Bottom) << "and nothing is underlined";
}

TEST_F(LabelTest, ClicksReachTheLabelThroughItsParent) {
  TLabel* label = NewLabel(u"Click me");
  int clicks = 0;
  label->OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, label);
    ++clicks;
  };
  // A label has no window of its own, so the click goes to the host in host coordinates and must
  // be passed on to the control at that point.
  ClickAt(Host, label->Left() + 2, label->Top() + 2);
  EXPECT_EQ(clicks, 1);
  ClickAt(Host, label->Left() + label->Width() + 5, label->Top() + 2);
  EXPECT_EQ(clicks, 1) << "beside the label";
}

TEST_F(LabelTest, AcceleratorFocusesTheFocusControl) {
  TLabel* label = NewLabel(u"&Name:");
  auto* target = new TCheckBox(Form);
  target->SetParent(Host);
  target->SetBounds(10, 100, 80, 17);
  auto* other = new TCheckBox(Form);
  other->SetParent(Host);
  other->SetBounds(10, 130, 80, 17);
  // The focus starts on a third control, so a refused key is seen to leave it there.
  other->SetFocus();

  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, u'n'), 0) << "no focus control yet";
  label->SetFocusControl(target);
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, u'x'), 0) << "not its accelerator";
  EXPECT_TRUE(other->Focused());
  // The result 1 reports the key as handled. A lower-case n matches the capital N marked in the
  // caption.
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, u'n'), 1);
  EXPECT_TRUE(target->Focused());
  EXPECT_FALSE(target->Checked()) << "a label only moves the focus";

  // A disabled label or one without accelerator display does not react.
  other->SetFocus();
  // Each refusal gets a single cause: the label is enabled again before its accelerator display is
  // turned off.
  label->SetEnabled(false);
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, u'N'), 0);
  label->SetEnabled(true);
  label->SetShowAccelChar(false);
  EXPECT_EQ(label->Perform(CM_DIALOGCHAR, u'N'), 0);

  // The focus control going away leaves no dangling reference.
  delete target;
  EXPECT_EQ(label->FocusControl(), nullptr);
}

}  // namespace
