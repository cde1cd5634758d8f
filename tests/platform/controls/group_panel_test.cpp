// Panels, bevels, group boxes and radio groups: client areas inside bevels, borders and captions,
// their painted frames, and the radio group's items, index and click rules.

#include "platform/classes/Filer.h"
#include "platform/system/NumberText.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

// Controls made here are owned by Form and parented on Host, so a test deletes one itself only
// when it wants it gone before the end.
class GroupPanelTest : public SimpleControlsTest {
protected:
  // A child aligned to the client area shows where a container lays out its children.
  TRect ClientChildBounds(TWinControl* container) {
    // The probe is deleted again before the bounds are returned, so a container can be measured
    // several times in one test without an older client-aligned child taking up its room. The
    // bounds are in the container's own client coordinates.
    auto* child = new TPaintBox(Form);
    child->SetParent(container);
    child->SetAlign(alClient);
    TRect r = child->BoundsRect();
    delete child;
    return r;
  }
  // At these bounds the panel covers x 10..109 and y 10..69 of the host, and the pixel checks in
  // the tests below count on that.
  TPanel* NewPanel() {
    auto* panel = new TPanel(Form);
    panel->SetParent(Host);
    panel->SetBounds(10, 10, 100, 60);
    return panel;
  }
  // OnClick is set after the items are added, so Events holds nothing from filling the list. The
  // handler reads ItemIndex at the moment of the event, so a recorded "click 2" also shows that
  // the index was already updated when the click fired.
  TRadioGroup* NewRadioGroup(std::initializer_list<const char16_t*> items) {
    auto* group = new TRadioGroup(Form);
    group->SetParent(Host);
    group->SetBounds(10, 10, 200, 120);
    group->SetCaption(u"Group");
    for (const char16_t* item : items) group->Items()->Add(item);
    group->OnClick = [this, group](TObject*) { Events.push_back(u"click " + IntToStr(group->ItemIndex())); };
    return group;
  }
};

TEST_F(GroupPanelTest, PanelClientAreaLiesInsideBevelsAndBorder) {
  // The inset is the whole distance from the panel's outer edge to the child, the same on all four
  // sides.
  struct Case {
    TBevelCut outer, inner;
    Integer bevelWidth, borderWidth;
    TBorderStyle borderStyle;
    Integer inset;
  };
  // A bevel that is not bvNone adds the bevel width once, and the border width is added once.
  // Raised with width 2 and border 4 gives 2 + 4 = 6; bvSpace with bvRaised, width 1 and border 2
  // gives 1 + 1 + 2 = 4, so bvSpace takes room like the visible cuts.
  const Case cases[] = {
      {bvNone, bvNone, 1, 0, bsNone, 0},        {bvRaised, bvNone, 1, 0, bsNone, 1},
      {bvRaised, bvLowered, 1, 0, bsNone, 2},   {bvLowered, bvLowered, 3, 0, bsNone, 6},
      {bvRaised, bvNone, 2, 4, bsNone, 6},      {bvSpace, bvRaised, 1, 2, bsNone, 4},
      {bvRaised, bvNone, 1, 0, bsSingle, 3},  // the sunken window edge is 2 more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << "/" << c.inner << " width " << c.bevelWidth << " border "
                                    << c.borderWidth << " style " << c.borderStyle);
    TPanel* panel = NewPanel();
    panel->SetBevelOuter(c.outer);
    panel->SetBevelInner(c.inner);
    panel->SetBevelWidth(c.bevelWidth);
    panel->SetBorderWidth(c.borderWidth);
    panel->SetBorderStyle(c.borderStyle);
    // This is not a rectangle of edges: Left and Top hold the child's position, while Right and
    // Bottom hold its width and height. An inset of 6 gives position 6,6 and size 88 by 48.
    TRect expected(c.inset, c.inset, 100 - 2 * c.inset, 60 - 2 * c.inset);
    // The window edge lies outside the client area, where child coordinates begin, so its 2 pixels
    // count for the size but not for the position. An inset of 3 gives position 1,1 and size 94 by
    // 54.
    if (c.borderStyle == bsSingle) expected = TRect(c.inset - 2, c.inset - 2, 100 - 2 * c.inset, 60 - 2 * c.inset);
    TRect child = ClientChildBounds(panel);
    EXPECT_EQ(child.Width(), expected.Right);
    EXPECT_EQ(child.Height(), expected.Bottom);
    EXPECT_EQ(child.Left, expected.Left);
    EXPECT_EQ(child.Top, expected.Top);
    delete panel;
  }
}

// From the left, x 10 is the outer bevel, 11 and 12 are the border band and 13 is the inner bevel.
// From the right, 109 is the outer bevel, 108 and 107 the band and 106 the inner one. Yellow is
// used for the face because no bevel colour can be mistaken for it.
TEST_F(GroupPanelTest, PanelPaintsBevelsBandAndFace) {
  TPanel* panel = NewPanel();
  panel->SetColor(clYellow);
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  Snap();
  // Outer raised: light top-left, dark bottom-right; then 2 pixels of face; then the lowered inner.
  EXPECT_TRUE(Is(10, 10, clBtnHighlight));
  EXPECT_TRUE(Is(40, 10, clBtnHighlight));
  EXPECT_TRUE(Is(109, 40, clBtnShadow));
  EXPECT_TRUE(Is(40, 69, clBtnShadow));
  EXPECT_TRUE(Is(11, 40, clYellow));
  EXPECT_TRUE(Is(12, 40, clYellow));
  EXPECT_TRUE(Is(13, 40, clBtnShadow)) << "inner lowered: dark top-left";
  EXPECT_TRUE(Is(106, 40, clBtnHighlight)) << "inner lowered: light bottom-right";
  EXPECT_TRUE(Is(60, 40, clYellow)) << "face";
}

TEST_F(GroupPanelTest, PanelCaptionFollowsItsAlignments) {
  // With no bevel and a white face the caption is the only ink inside the box, so the ink's bounds
  // show where the text was put.
  TPanel* panel = NewPanel();
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clWhite);
  panel->SetCaption(u"Mid");
  TRect box = panel->BoundsRect();
  Snap();
  TRect centred = InkBounds(box);
  ASSERT_FALSE(IsRectEmpty(centred));
  // The box centre is 10 + 100 / 2 = 60 across and 10 + 60 / 2 = 40 down. The tolerance is there
  // because letters do not fill their text cell evenly, more so in height than in width.
  EXPECT_NEAR((centred.Left + centred.Right) / 2, 60, 3);
  EXPECT_NEAR((centred.Top + centred.Bottom) / 2, 40, 4);

  panel->SetAlignment(taLeftJustify);
  panel->SetVerticalAlignment(taAlignTop);
  Snap();
  TRect topLeft = InkBounds(box);
  // The box edges are 10 on the left and top, 110 on the right and 70 at the bottom; each limit
  // allows a few pixels for the blank space around the letters.
  EXPECT_LE(topLeft.Left, 12);
  EXPECT_LE(topLeft.Top, 14);

  panel->SetAlignment(taRightJustify);
  panel->SetVerticalAlignment(taAlignBottom);
  Snap();
  TRect bottomRight = InkBounds(box);
  EXPECT_GE(bottomRight.Right, 107);
  EXPECT_GE(bottomRight.Bottom, 66);
}

// Each shape is checked by a few pixels that tell it from the others. White means that the bevel
// drew nothing there and the host shows through.
TEST_F(GroupPanelTest, BevelShapesAndStyles) {
  auto* bevel = new TBevel(Form);
  bevel->SetParent(Host);
  bevel->SetBounds(20, 20, 40, 30);  // x 20..59, y 20..49
  struct Probe {
    Integer x, y;
    TColor color;
  };
  struct Case {
    TBevelShape shape;
    TBevelStyle style;
    std::vector<Probe> probes;
  };
  const TColor dark = clBtnShadow, light = clBtnHighlight, none = clWhite;
  // A box has one line on each side, with the colours split between top-left and bottom-right.
  // Frames and single lines are two pixels thick, a dark line beside a light one: the lowered
  // right line is dark at x 58 and light at 59. Raised swaps the two colours, and a spacer paints
  // nothing.
  const Case cases[] = {
      {bsBox, bsLowered, {{20, 20, dark}, {40, 20, dark}, {20, 35, dark}, {59, 35, light}, {40, 49, light}, {40, 35, none}}},
      {bsBox, bsRaised, {{40, 20, light}, {59, 35, dark}, {40, 49, dark}}},
      {bsFrame, bsLowered, {{40, 20, dark}, {40, 21, light}, {58, 35, dark}, {59, 35, light}, {40, 49, light}}},
      {bsTopLine, bsLowered, {{40, 20, dark}, {40, 21, light}, {40, 49, none}, {20, 35, none}}},
      {bsBottomLine, bsLowered, {{40, 48, dark}, {40, 49, light}, {40, 20, none}}},
      {bsLeftLine, bsRaised, {{20, 35, light}, {21, 35, dark}, {59, 35, none}}},
      {bsRightLine, bsLowered, {{58, 35, dark}, {59, 35, light}, {20, 35, none}}},
      {bsSpacer, bsLowered, {{20, 20, none}, {59, 49, none}}},
  };
  for (const Case& c : cases) {
    bevel->SetShape(c.shape);
    bevel->SetStyle(c.style);
    Snap();
    for (const Probe& p : c.probes)
      EXPECT_TRUE(Is(p.x, p.y, p.color)) << "shape " << c.shape << " style " << c.style << " at " << p.x << "," << p.y;
  }
}

TEST_F(GroupPanelTest, GroupBoxChildrenStartBelowTheCaption) {
  auto* group = new TGroupBox(Form);
  group->SetParent(Host);
  group->SetBounds(10, 10, 150, 100);
  group->SetCaption(u"Options");
  // The caption takes one text line at the top, so the expected values are built from the measured
  // height and hold for whatever font the box uses.
  Integer line = MeasureFont(group->Font()).tmHeight;
  // The 3D frame takes 2 pixels on each side, so the right edge is 150 - 2 = 148 and the bottom
  // 100 - 2 = 98. Without Ctl3D the frame takes 1 pixel.
  EXPECT_EQ(ClientChildBounds(group), TRect(2, line + 2, 148, 98));
  group->SetCtl3D(false);
  EXPECT_EQ(ClientChildBounds(group), TRect(1, line + 1, 149, 99));
  // A bigger font moves the children down.
  group->SetCtl3D(true);
  group->Font()->SetSize(group->Font()->Size() * 2);
  EXPECT_GT(ClientChildBounds(group).Top, line + 2);
}

TEST_F(GroupPanelTest, GroupBoxFrameIsEtchedAndBrokenByTheCaption) {
  auto* group = new TGroupBox(Form);
  group->SetParent(Host);
  group->SetBounds(10, 10, 150, 100);
  group->SetColor(clWhite);
  group->SetCaption(u"Options");
  Integer line = MeasureFont(group->Font()).tmHeight;
  // The top line runs through the middle of the caption's text line, not along the top of the
  // control. With a text height of 13 it would lie at 10 + 6 - 1 = 15.
  Integer frameTop = 10 + line / 2 - 1;
  Snap();
  // Shadow outside, highlight one pixel inside, on the left and bottom.
  EXPECT_TRUE(Is(10, 60, clBtnShadow));
  EXPECT_TRUE(Is(11, 60, clBtnHighlight));
  // The box ends at y 109, and the highlight has that last row with the shadow just above it, so
  // at the bottom the light line is the outer one.
  EXPECT_TRUE(Is(60, 108, clBtnShadow));
  EXPECT_TRUE(Is(60, 109, clBtnHighlight));
  // The top line runs beside the caption but not through it.
  EXPECT_TRUE(Is(14, frameTop, clBtnShadow));
  EXPECT_TRUE(Is(150, frameTop, clBtnShadow));
  // The search starts at x 18, to the right of the piece of line checked at x 14, and covers only
  // the first text line.
  TRect caption = InkBounds(TRect(18, 10, 150, 10 + line));
  ASSERT_FALSE(IsRectEmpty(caption));
  // One probe could land on a letter's stroke or in a gap, so three are taken together: only an
  // unbroken line would give the shadow colour at all of them.
  EXPECT_FALSE(Is(caption.Left + 1, frameTop, clBtnShadow) && Is(caption.Left + 3, frameTop, clBtnShadow) &&
               Is(caption.Left + 5, frameTop, clBtnShadow))
      << "the caption interrupts the line";
}

TEST_F(GroupPanelTest, GroupBoxAcceleratorFocusesItsFirstChild) {
  auto* group = new TGroupBox(Form);
  group->SetParent(Host);
  group->SetBounds(10, 10, 150, 100);
  group->SetCaption(u"&Options");
  auto* first = new TCheckBox(Form);
  first->SetParent(group);
  first->SetBounds(8, 20, 100, 17);
  auto* second = new TCheckBox(Form);
  second->SetParent(group);
  second->SetBounds(8, 50, 100, 17);
  auto* outside = new TCheckBox(Form);
  outside->SetParent(Host);
  outside->SetBounds(200, 10, 100, 17);
  // The focus starts outside the group, so both a move and the lack of one can be seen.
  outside->SetFocus();
  // The result tells whether the character was taken: 0 for a key that is not the caption's
  // accelerator, 1 for a match. A lower-case o matches the capital in the caption.
  EXPECT_EQ(group->Perform(CM_DIALOGCHAR, u'x'), 0);
  EXPECT_TRUE(outside->Focused());
  EXPECT_EQ(group->Perform(CM_DIALOGCHAR, u'o'), 1);
  EXPECT_TRUE(first->Focused());
  EXPECT_FALSE(first->Checked()) << "the group only moves the focus";
}

TEST_F(GroupPanelTest, PanelWithParentBackgroundLeavesItsFaceUnpainted) {
  TPanel* panel = NewPanel();
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clYellow);
  Snap();
  EXPECT_TRUE(Is(50, 40, clYellow));
  panel->SetParentBackground(true);
  Snap();
  EXPECT_TRUE(Is(50, 40, clWhite)) << "the host's white shows through";
}

// A click is reported when the index really changes to an item. Clearing the index or setting the
// same one again is silent.
TEST_F(GroupPanelTest, RadioGroupItemIndexClicksWhenSetButNotWhenCleared) {
  TRadioGroup* group = NewRadioGroup({u"one", u"two", u"three"});
  ASSERT_EQ(group->ButtonCount(), 3);
  EXPECT_EQ(group->Buttons(1)->Caption(), u"two");
  EXPECT_EQ(group->ItemIndex(), -1);
  struct Step {
    Integer set, index;
    std::vector<String> events;
  };
  // The steps run in order on one group, so each starts from the index the step before left. The 7
  // comes after a clear on purpose: it is cut to 2, the last of three items, which is a change
  // from -1 and so clicks. Values below -1 end as -1.
  const Step steps[] = {
      {1, 1, {u"click 1"}},
      {1, 1, {}},            // same index: nothing
      {2, 2, {u"click 2"}},
      {-1, -1, {}},          // cleared: no click
      {7, 2, {u"click 2"}},  // past the end: the last item
      {-5, -1, {}},
  };
  for (const Step& s : steps) {
    Events.clear();
    group->SetItemIndex(s.set);
    EXPECT_EQ(group->ItemIndex(), s.index) << "set " << s.set;
    EXPECT_EQ(Events, s.events) << "set " << s.set;
    // The buttons have to mirror the index exactly; at -1 no button matches, so all must be
    // unchecked.
    for (Integer i = 0; i < group->ButtonCount(); ++i)
      EXPECT_EQ(group->Buttons(i)->Checked(), i == s.index) << "set " << s.set << " button " << i;
  }
}

TEST_F(GroupPanelTest, RadioGroupUserPickUpdatesTheIndex) {
  TRadioGroup* group = NewRadioGroup({u"one", u"two", u"three"});
  group->SetItemIndex(0);
  // Setting the index in code has already recorded a click, which must not be counted with the
  // user's.
  Events.clear();
  ClickAt(group->Buttons(2), 5, 5);
  EXPECT_EQ(group->ItemIndex(), 2);
  // Two buttons change state, one going off and one going on, but the group reports a single
  // click.
  EXPECT_EQ(Events, (std::vector<String>{u"click 2"}));
  EXPECT_FALSE(group->Buttons(0)->Checked());
  // Arrow keys move within the group and report through the group too.
  Events.clear();
  Key(group->Buttons(2), VK_UP);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(Events, (std::vector<String>{u"click 1"}));
}

// Changing the items keeps the buttons in step and cuts the index to what is left: with index 2
// and two items remaining it becomes 1, and with none it becomes -1. The index may change here
// without a click, unlike when SetItemIndex moves it to an item.
TEST_F(GroupPanelTest, RadioGroupRebuildsButtonsWhenItemsChange) {
  TRadioGroup* group = NewRadioGroup({u"one", u"two", u"three"});
  group->SetItemIndex(2);
  Events.clear();
  group->Items()->Delete(2);
  EXPECT_EQ(group->ButtonCount(), 2);
  EXPECT_EQ(group->ItemIndex(), 1) << "the index stays within the items";
  EXPECT_TRUE(group->Buttons(1)->Checked());
  EXPECT_TRUE(Events.empty()) << "rebuilding does not click";
  group->Items()->SetStrings(0, u"first");
  EXPECT_EQ(group->Buttons(0)->Caption(), u"first");
  group->Items()->Clear();
  EXPECT_EQ(group->ButtonCount(), 0);
  EXPECT_EQ(group->ItemIndex(), -1);
  // Items keep their objects.
  TObject tag;
  group->Items()->AddObject(u"tagged", &tag);
  EXPECT_EQ(group->Items()->Objects(0), &tag);
}

// Five items fill the columns from top to bottom, and the column count is held within 1..16, so 0
// acts as 1 and 40 as 16. The rows per column are 5 divided by the columns and rounded up: two
// columns give 3 and three give 2.
TEST_F(GroupPanelTest, RadioGroupLaysOutColumnsTopToBottom) {
  TRadioGroup* group = NewRadioGroup({u"a", u"b", u"c", u"d", u"e"});
  Integer line = MeasureFont(group->Font()).tmHeight;
  struct Case {
    Integer columns;
    Integer perColumn;
  };
  for (const Case c : {Case{1, 5}, Case{2, 3}, Case{3, 2}, Case{0, 5}, Case{40, 1}}) {
    group->SetColumns(c.columns);
    Integer columns = std::clamp<Integer>(c.columns, 1, 16);
    EXPECT_EQ(group->Columns(), columns);
    // Ten pixels of the width are kept as a margin. With two columns each button is 190 / 2 = 95
    // wide, so button 3, first in the second column, starts at 95 + 8 = 103.
    Integer width = (200 - 10) / columns;
    Integer space = 120 - line - 5;
    Integer height = space / c.perColumn;
    // Height that does not divide evenly is split, half of it going above the first row. With a
    // text height of 13 the space is 102; five rows are 20 high, 2 pixels are left over and the
    // first row starts at 14 + 1 = 15.
    Integer top = line + 1 + (space % c.perColumn) / 2;
    for (Integer i = 0; i < 5; ++i)
      EXPECT_EQ(group->Buttons(i)->BoundsRect(),
                Bounds((i / c.perColumn) * width + 8, (i % c.perColumn) * height + top, width, height))
          << c.columns << " columns, button " << i;
  }
  // A resize lays the buttons out again.
  group->SetColumns(1);
  group->SetWidth(300);
  EXPECT_EQ(group->Buttons(0)->Width(), 290);
}

}  // namespace

namespace {

// The controls as a form file holds them: properties in the writer's order (a radio group's
// ItemIndex comes before its Items), references resolved at the end, and written back without
// the radio group's own buttons.
const char16_t* const kFormText =
    u"object TestForm: TForm\n"
    u"  Left = 0\n"
    u"  Top = 0\n"
    u"  Width = 400\n"
    u"  Height = 300\n"
    u"  object Panel1: TPanel\n"
    u"    Left = 0\n"
    u"    Top = 0\n"
    u"    Width = 380\n"
    u"    Height = 280\n"
    u"    BevelOuter = bvLowered\n"
    u"    BorderWidth = 3\n"
    u"    Caption = 'Panel'\n"
    u"    object Label1: TLabel\n"
    u"      Left = 8\n"
    u"      Top = 8\n"
    u"      Caption = '&Name'\n"
    u"      FocusControl = CheckBox1\n"
    u"    end\n"
    u"    object CheckBox1: TCheckBox\n"
    u"      Left = 8\n"
    u"      Top = 40\n"
    u"      Width = 100\n"
    u"      Height = 17\n"
    u"      AllowGrayed = True\n"
    u"      Caption = 'Check'\n"
    u"      State = cbGrayed\n"
    u"    end\n"
    u"    object RadioGroup1: TRadioGroup\n"
    u"      Left = 8\n"
    u"      Top = 70\n"
    u"      Width = 200\n"
    u"      Height = 100\n"
    u"      Caption = 'Group'\n"
    u"      Columns = 2\n"
    u"      ItemIndex = 1\n"
    u"      Items.Strings = (\n"
    u"        'one'\n"
    u"        'two'\n"
    u"        'three')\n"
    u"    end\n"
    u"    object Bevel1: TBevel\n"
    u"      Left = 220\n"
    u"      Top = 8\n"
    u"      Width = 50\n"
    u"      Height = 50\n"
    u"      Shape = bsFrame\n"
    u"      Style = bsRaised\n"
    u"    end\n"
    u"    object ScrollBar1: TScrollBar\n"
    u"      Left = 220\n"
    u"      Top = 70\n"
    u"      Width = 121\n"
    u"      Height = 17\n"
    u"      Max = 50\n"
    u"      PageSize = 10\n"
    u"      Position = 20\n"
    u"    end\n"
    u"  end\n"
    u"end\n";

TEST(SimpleControlsFormFile, ControlsLoadFromAndWriteToFormText) {
  // This test has no fixture, so it installs the headless window system itself before it creates a
  // form.
  SetWindowSystem(CreateHeadlessWindowSystem());
  TForm form(nullptr);
  ReadComponentText(&form, kFormText);

  auto* panel = dynamic_cast<TPanel*>(form.FindComponent(u"Panel1"));
  auto* label = dynamic_cast<TLabel*>(form.FindComponent(u"Label1"));
  auto* check = dynamic_cast<TCheckBox*>(form.FindComponent(u"CheckBox1"));
  auto* group = dynamic_cast<TRadioGroup*>(form.FindComponent(u"RadioGroup1"));
  auto* bevel = dynamic_cast<TBevel*>(form.FindComponent(u"Bevel1"));
  auto* bar = dynamic_cast<TScrollBar*>(form.FindComponent(u"ScrollBar1"));
  // A missing name and a wrong class both give null here, and the assertion stops the test before
  // any of the pointers is used.
  ASSERT_TRUE(panel && label && check && group && bevel && bar);
  EXPECT_EQ(panel->BevelOuter(), bvLowered);
  EXPECT_EQ(label->Parent(), panel);
  // The label comes before the check box in the text, so the reference can be resolved only after
  // the check box has been read.
  EXPECT_EQ(label->FocusControl(), check);
  EXPECT_EQ(label->Width(), MeasureText(label->Font(), u"&Name", TRect(), 0).Width()) << "auto-sized once loaded";
  EXPECT_EQ(check->State(), cbGrayed);
  // The index is read while the list is still empty and must be kept until the items arrive; cut
  // to an empty list at once, it would end as -1.
  EXPECT_EQ(group->ItemIndex(), 1);
  ASSERT_EQ(group->ButtonCount(), 3);
  EXPECT_TRUE(group->Buttons(1)->Checked());
  // Three items in two columns make two rows, so button 2 starts the second column, 95 pixels to
  // the right of button 0.
  EXPECT_EQ(group->Buttons(2)->Left(), group->Buttons(0)->Left() + (200 - 10) / 2) << "two columns";
  EXPECT_EQ(bevel->Shape(), bsFrame);
  EXPECT_EQ(bevel->Style(), bsRaised);
  EXPECT_EQ(bar->Position(), 20);
  EXPECT_EQ(bar->PageSize(), 10);

  String text = ComponentToText(&form);
  auto has = [&](const char16_t* s) { return text.find(s) != String::npos; };
  EXPECT_TRUE(has(u"ItemIndex = 1"));
  EXPECT_TRUE(has(u"State = cbGrayed"));
  EXPECT_TRUE(has(u"FocusControl = CheckBox1"));
  EXPECT_TRUE(has(u"Shape = bsFrame"));
  EXPECT_FALSE(has(u"Checked")) << "a check box's state is written once, as State";
  EXPECT_FALSE(has(u"TRadioButton")) << "the radio group's buttons are its own";
  // And it reads back the same.
  TForm again(nullptr);
  ReadComponentText(&again, text);
  // The second text is compared with the first written one, not with kFormText, so the test asks
  // for a stable round trip and leaves the writer free to order or add properties.
  EXPECT_EQ(ComponentToText(&again), text);
}

}  // namespace
