// The check box: its state cycle by click, Space and accelerator, read-only boxes, the flat glyph
// by pixels, custom and themed glyphs, sizing to its caption, the frame controller's settings and
// actions.

#include "platform/classes/Filer.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Edit.h"
#include "platform/graphics/DrawText.h"
#include "tests/widgets/ButtonFixture.h"
#include "widgets/RzCheckBox.h"

using namespace Rz;

namespace {

// Drives a check box with simulated mouse and keyboard input or through its setters, then checks
// its state, the click events it raised and the pixels it drew. Box creates the control and hooks
// OnClick, so that Clicks collects the state seen at each event. Pixel tests call Snap after each
// change and before reading At or Count. InitState puts a box into a state without adding to
// Clicks, which lets a test prepare one quietly. Later steps often build on the state that earlier
// ones left behind, so their order matters.
class CheckBox : public ButtonTest {
protected:
  // The default caption makes R the accelerator, which the Alt+R tests rely on. Pixel tests pass
  // an empty caption to keep text out of the picture.
  TRzCheckBox* Box(const TRect& Bounds, const char16_t* Caption = u"&Read-only") {
    auto* b = Add<TRzCheckBox>(Bounds);
    b->SetCaption(Caption);
    // The handler reads the state when the event fires, so Clicks holds the value after the step,
    // not the one before it.
    b->OnClick = [this, b](TObject*) { Clicks.push_back(b->State()); };
    return b;
  }
  std::vector<TCheckBoxState> Clicks;
};

TEST_F(CheckBox, ClicksStepThroughTheStatesGrayedOnlyWhenAllowed) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  // Two clicks go to checked and back to unchecked. With grayed allowed, the next three go from
  // unchecked to grayed, then checked, then unchecked.
  for (int i = 0; i < 2; ++i) TTestDriver::Click(b, 5, 5);
  b->SetAllowGrayed(true);
  for (int i = 0; i < 3; ++i) TTestDriver::Click(b, 5, 5);
  EXPECT_EQ(Clicks, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbGrayed, cbChecked, cbUnchecked}));
  // Released outside: no step.
  TTestDriver::MouseDown(b, 5, 5);
  // The press began inside the box, but y 40 is below it, so the release counts as a cancelled
  // click.
  TTestDriver::MouseUp(b, 5, 40);
  EXPECT_EQ(b->State(), cbUnchecked);
  // Set in code: a change clicks, the same state does not, InitState never does.
  Clicks.clear();
  // The second call repeats the same state and adds no event. SetChecked(true) then leaves grayed
  // for checked, which makes two events in all.
  b->SetState(cbGrayed);
  b->SetState(cbGrayed);
  b->SetChecked(true);
  b->InitState(cbUnchecked);
  EXPECT_EQ(Clicks, (std::vector<TCheckBoxState>{cbGrayed, cbChecked}));
  EXPECT_EQ(b->State(), cbUnchecked);
  for (TCheckBoxState s : {cbUnchecked, cbChecked, cbGrayed}) {
    b->InitState(s);
    // The button message answers with the enumeration's own number, 0, 1 or 2, so the order of
    // TCheckBoxState must match the values of BM_GETCHECK.
    EXPECT_EQ(b->Perform(BM_GETCHECK), static_cast<LRESULT>(s));
  }
}

TEST_F(CheckBox, SpaceTogglesOnReleaseAndEscCancels) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  b->SetFocus();
  // Space works in two halves: key down just shows the pressed look, and key up takes the step.
  TTestDriver::KeyDown(VK_SPACE);
  EXPECT_TRUE(b->ShowDownVersion());
  EXPECT_EQ(b->State(), cbUnchecked);
  TTestDriver::KeyUp(VK_SPACE);
  EXPECT_EQ(b->State(), cbChecked);
  TTestDriver::KeyDown(VK_SPACE);
  TTestDriver::Key(VK_ESCAPE);
  EXPECT_FALSE(b->ShowDownVersion());
  // The key is still physically down after Esc, so its release has to arrive and be ignored.
  TTestDriver::KeyUp(VK_SPACE);
  EXPECT_EQ(b->State(), cbChecked) << "Esc took the press back";
  TTestDriver::KeyDown(VK_SPACE);
  // Focus moves while Space is held and no key up follows. The state stays checked, as the
  // accelerator's step to unchecked below confirms.
  edit->SetFocus();
  EXPECT_FALSE(b->ShowDownVersion()) << "leaving drops the pressed look";
  // The accelerator focuses the box and steps it.
  TTestDriver::Key('R', {ssAlt});
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(b->State(), cbUnchecked);
}

TEST_F(CheckBox, AReadOnlyBoxIgnoresClicksSpaceAndItsAccelerator) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  b->SetReadOnly(true);
  TTestDriver::Click(b, 5, 5);
  TTestDriver::Key(VK_SPACE);
  // Focus is moved away first, otherwise the later check could not show that the accelerator
  // brought it back.
  edit->SetFocus();
  TTestDriver::Key('R', {ssAlt});
  EXPECT_EQ(b->State(), cbUnchecked);
  EXPECT_TRUE(Clicks.empty());
  EXPECT_TRUE(b->Focused()) << "the accelerator still takes it to the box";
  // Read-only blocks the user's input but not the setter.
  b->SetChecked(true);
  EXPECT_EQ(b->State(), cbChecked) << "code may still set it";
}

TEST_F(CheckBox, EnterMovesOnWithTabOnEnter) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  auto* edit = Add<TEdit>(Bounds(10, 60, 100, 21));
  b->SetFocus();
  // Without TabOnEnter the key does nothing here. With it, focus goes on to the edit that was
  // added after the box, and in neither case does Enter change the state.
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(b->Focused());
  b->SetTabOnEnter(true);
  TTestDriver::Key(VK_RETURN);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(b->State(), cbUnchecked);
}

// The flat glyph's pixels (13 x 13 at the box's top left, two pixels down): a frame ring, the
// fill, and a check mark of 21 pixels or a grayed square.
TEST_F(CheckBox, TheFlatGlyphIsDrawnPixelByPixel) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"");
  // Hot tracking selects the flat glyph, so it has to be on before any of these pixels mean
  // anything.
  b->SetHotTrack(true);
  b->SetFrameColor(RGB(10, 20, 30));
  b->SetFillColor(RGB(250, 250, 200));
  b->SetHighlightColor(RGB(200, 0, 0));
  const TColor frame = RGB(10, 20, 30), fill = RGB(250, 250, 200), check = RGB(200, 0, 0);
  // Offsets of the mark from the pixel diagonally outside the fill's top-left corner, that is
  // from the glyph's own corner.
  const char* const mark[13] = {".............", ".............", ".............", ".........#...",
                                "........##...", "...#...###...", "...##.###....", "...#####.....",
                                "....###......", ".....#.......", ".............", ".............",
                                "............."};
  // The glyph starts two pixels below the top of the control, so the tests below can use the
  // glyph's own coordinates.
  auto glyph = [&](Integer x, Integer y) { return At(b, x, 2 + y); };
  struct {
    TCheckBoxState State;
    const char* What;
  } const cases[] = {{cbUnchecked, "unchecked"}, {cbChecked, "checked"}, {cbGrayed, "grayed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    b->InitState(c.State);
    Snap();
    // The frame is decided first, since it wins on the outer ring. The mark or the square comes
    // next, and what is left over is fill. In the grayed state, for example, (3, 3) is expected in
    // the check colour and (2, 3) in the fill.
    for (Integer y = 0; y < 13; ++y)
      for (Integer x = 0; x < 13; ++x) {
        TColor want = fill;
        if (x == 0 || y == 0 || x == 12 || y == 12)
          want = frame;
        else if (c.State == cbChecked && mark[y][x] == '#')
          want = check;
        else if (c.State == cbGrayed && x >= 3 && x <= 9 && y >= 3 && y <= 9)
          want = check;
        EXPECT_EQ(glyph(x, y), Rgb(want)) << x << "," << y;
      }
  }
  // Disabled: the fill in DisabledColor and the mark in the button shadow.
  b->InitState(cbChecked);
  b->SetEnabled(false);
  Snap();
  EXPECT_EQ(glyph(1, 1), Rgb(clBtnFace));
  EXPECT_EQ(glyph(3, 5), Rgb(clBtnShadow));
  // A disabled control cannot take the focus, so the box is enabled again before SetFocus.
  b->SetEnabled(true);
  // Focused: FocusColor; pressed: a darker FocusColor.
  b->SetFocusColor(RGB(220, 255, 220));
  b->SetFocus();
  Snap();
  EXPECT_EQ(glyph(1, 1), RGB(220, 255, 220));
  TTestDriver::MouseDown(b, 5, 5);
  Snap();
  EXPECT_EQ(glyph(1, 1), Rgb(DarkerColor(RGB(220, 255, 220), 20)));
  // Releasing outside ends the press without a step.
  TTestDriver::MouseUp(b, 5, 30);
}

TEST_F(CheckBox, AHotFlatGlyphShowsItsRingInsideTheFrame) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"");
  b->SetHotTrack(true);
  b->SetHotTrackColor(RGB(0, 0, 255));
  auto glyph = [&](Integer x, Integer y) { return At(b, x, 2 + y); };
  // The pointer is put over the box once, and both styles are then tried while it stays hot.
  TTestDriver::MouseMove(b, 5, 5);
  b->SetHotTrackStyle(htsFrame);
  Snap();
  EXPECT_EQ(glyph(0, 6), RGB(0, 0, 255)) << "the frame itself in the strong colour";
  EXPECT_EQ(glyph(1, 6), RGB(0, 0, 255)) << "and a ring inside it";
  EXPECT_EQ(glyph(2, 6), Rgb(clWindow));
  b->SetHotTrackStyle(htsInterior);
  Snap();
  // In the interior style the frame keeps its normal colour, while columns 1 and 2 are shaded and
  // column 3 is the plain fill again.
  EXPECT_EQ(glyph(0, 6), Rgb(clBtnShadow));
  EXPECT_NE(glyph(1, 6), Rgb(clWindow)) << "a gradient ring two pixels deep";
  EXPECT_NE(glyph(2, 6), Rgb(clWindow));
  EXPECT_EQ(glyph(3, 6), Rgb(clWindow));
  // Moving onto the host takes the pointer off the box, and the ring must go with it.
  TTestDriver::MouseMove(Host, 300, 200);
  Snap();
  EXPECT_EQ(glyph(1, 6), Rgb(clWindow));
}

TEST_F(CheckBox, TheClassicGlyphShowsTheGrayedStateGreyOnTheFace) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"");
  b->SetAllowGrayed(true);
  // These are control coordinates, so the glyph's two-pixel offset from the top is included.
  const TRect inside(3, 4, 10, 12);  // inside the sunken square, around the tick
  struct {
    TCheckBoxState State;
    TColor Face, Tick;  // clNone: no tick
  } const cases[] = {{cbUnchecked, clWindow, clNone}, {cbChecked, clWindow, clBtnText}, {cbGrayed, clBtnFace, clBtnShadow}};
  for (const auto& c : cases) {
    b->InitState(c.State);
    Snap();
    EXPECT_EQ(At(b, 3, 4), Rgb(c.Face)) << c.State;
    // Both sides are yes or no: whether any tick pixel was found and whether one is expected. With
    // no tick expected, it looks for clBtnText and must count zero.
    EXPECT_EQ(Count(b, inside, c.Tick == clNone ? clBtnText : c.Tick) > 0, c.Tick != clNone) << c.State;
  }
}

TEST_F(CheckBox, ThemedBoxesAskForTheCheckBoxElementOfTheirStateAndLook) {
  TRecordingStyleServices* theme = Themed();
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  b->SetAllowGrayed(true);
  // Pending messages are handled and old records dropped before the snapshot, so the first element
  // found comes from that drawing. If no element was drawn, empty details come back, which is what
  // the box that is not theme-aware must give.
  auto element = [&] {
    TTestDriver::ProcessMessages();
    theme->Records.clear();
    Snap();
    for (const auto& r : theme->Records)
      if (r.Call == TRecordingStyleServices::rcDrawElement) return r.Details;
    return TThemedElementDetails{};
  };
  auto is = [&](TThemedButton state) { return theme->GetElementDetails(state); };
  EXPECT_EQ(element(), is(tbCheckBoxUncheckedNormal));
  TTestDriver::MouseMove(b, 5, 5);
  EXPECT_EQ(element(), is(tbCheckBoxUncheckedHot));
  TTestDriver::MouseDown(b, 5, 5);
  EXPECT_EQ(element(), is(tbCheckBoxUncheckedPressed));
  TTestDriver::MouseUp(b, 5, 5);
  // The click stepped from unchecked to grayed, which the theme calls mixed, and the pointer is
  // still over the box, so the look is hot.
  EXPECT_EQ(element(), is(tbCheckBoxMixedHot));
  b->SetEnabled(false);
  EXPECT_EQ(element(), is(tbCheckBoxMixedDisabled));
  b->InitState(cbChecked);
  EXPECT_EQ(element(), is(tbCheckBoxCheckedDisabled));
  // Not theme-aware: its own picture.
  b->SetThemeAware(false);
  EXPECT_EQ(element(), TThemedElementDetails{});
}

TEST_F(CheckBox, CustomGlyphsComeFromAStripOrAnImageListWithHotCellsFromTwelveImages) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"");
  b->SetAllowGrayed(true);
  b->SetHotTrack(true);
  // A strip of 9 cells, 13 x 13, each a solid colour 10 * (cell + 1) in red.
  TBitmap strip(117, 13);
  for (Integer i = 0; i < 9; ++i) {
    strip.Canvas()->Brush()->SetColor(RGB(static_cast<Byte>(10 * (i + 1)), 0, 0));
    strip.Canvas()->FillRect(Bounds(13 * i, 0, 13, 13));
  }
  b->SetCustomGlyphs(&strip);
  EXPECT_TRUE(b->UseCustomGlyphs());
  EXPECT_EQ(b->GlyphWidth(), 13);
  EXPECT_EQ(b->GlyphHeight(), 13);
  // The cell number is recovered from the red value at the glyph's centre, (6, 6) plus the
  // two-pixel offset. With divisor 10, red 30 gives 30 / 10 - 1 = 2, the normal grayed cell.
  auto cell = [&](Integer divisor) {
    Snap();
    return GetRValue(ColorToRGB(At(b, 6, 8))) / divisor - 1;
  };
  EXPECT_EQ(cell(10), 0);
  b->InitState(cbGrayed);
  EXPECT_EQ(cell(10), 2);
  b->SetEnabled(false);
  EXPECT_EQ(cell(10), 8);
  b->SetEnabled(true);
  TTestDriver::MouseDown(b, 5, 5);
  EXPECT_EQ(cell(10), 5);
  // The release is outside, so the box stays grayed.
  TTestDriver::MouseUp(b, 5, 40);

  // With 12 images the last three are the hot cells, so a hot checked box uses 9 + 1 = 10. With 9
  // there are none, and it stays on the normal cell 1.
  for (Integer images : {9, 12}) {
    SCOPED_TRACE(images);
    auto* list = new TImageList(Form);
    list->SetWidth(13);
    list->SetHeight(13);
    for (Integer i = 0; i < images; ++i) {
      TBitmap picture(13, 13);
      // Steps of 20 tell the list from the strip, which is still set. The strip's checked cell has
      // red 20 and would read as 0, the list's has red 40 and reads as 1. The twelfth image
      // reaches 240, which still fits a byte.
      picture.Canvas()->Brush()->SetColor(RGB(static_cast<Byte>(20 * (i + 1)), 0, 0));
      picture.Canvas()->FillRect(TRect(0, 0, 13, 13));
      list->Add(&picture, nullptr);
    }
    b->SetCustomGlyphImages(list);
    b->InitState(cbChecked);
    // The pointer is moved off first, because the previous round left it over the box.
    TTestDriver::MouseMove(Host, 300, 200);
    EXPECT_EQ(cell(20), 1);
    TTestDriver::MouseMove(b, 5, 5);
    EXPECT_EQ(cell(20), images == 12 ? 10 : 1);
    // The list is detached before it is deleted, so the box is not left holding it.
    b->SetCustomGlyphImages(nullptr);
    delete list;
  }
  // Without pictures the drawn box comes back.
  TBitmap none;
  // An empty bitmap is the way to switch custom glyphs off.
  b->SetCustomGlyphs(&none);
  EXPECT_FALSE(b->UseCustomGlyphs());
}

TEST_F(CheckBox, ItSizesItselfToItsCaptionKeepingARightGlyphsEdge) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"Short");
  // Text is measured on a separate bitmap with the box's font, so the expected sizes do not come
  // from the control itself.
  TBitmap measure(10, 10);
  measure.Canvas()->Font()->Assign(b->Font());
  auto extent = [&](const char16_t* caption) {
    TRect r(0, 0, 200, 100);
    DrawText(measure.Canvas()->Handle(), caption, r, DT_CALCRECT | DT_EXPANDTABS);
    return r;
  };
  // The glyph takes 13 pixels and 6 more go to spacing, so a caption 40 pixels wide needs a box of
  // 59.
  auto expectedWidth = [&](const char16_t* caption) { return extent(caption).Width() + 13 + 6; };
  EXPECT_EQ(b->Width(), expectedWidth(u"Short"));
  EXPECT_EQ(b->Height(), std::max(13 + 2, extent(u"Short").Height() + 2));
  b->Font()->SetSize(20);
  EXPECT_EQ(b->Height(), [&] {
    // The measuring font is a copy and does not follow the box, so it has to be assigned again
    // after each size change.
    measure.Canvas()->Font()->Assign(b->Font());
    return extent(u"Short").Height() + 2;
  }()) << "a tall caption sets the height";
  b->Font()->SetSize(8);
  measure.Canvas()->Font()->Assign(b->Font());
  b->SetAlignment(taLeftJustify);  // glyph on the right
  // With the glyph on the right, growing must move Left and keep this edge in place.
  const Integer right = b->Left() + b->Width();
  b->SetCaption(u"A much longer caption");
  EXPECT_EQ(b->Width(), expectedWidth(u"A much longer caption"));
  EXPECT_EQ(b->Left() + b->Width(), right);
  b->SetAutoSize(false);
  b->SetCaption(u"x");
  EXPECT_EQ(b->Width(), expectedWidth(u"A much longer caption")) << "no longer sized";
}

TEST_F(CheckBox, TheGlyphSideFollowsAlignmentAndReadingOrder) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"Side");
  b->SetHotTrack(true);
  b->SetFrameColor(RGB(10, 20, 30));
  // Row 8 runs through the middle of the glyph, so the first pixel in the frame colour is the
  // glyph's left edge, or -1 if none is found.
  auto glyphLeft = [&] {
    Snap();
    for (Integer x = 0; x < b->Width(); ++x)
      if (At(b, x, 8) == RGB(10, 20, 30)) return x;
    return -1;
  };
  // Alignment names the side of the text, so right-justified puts the glyph on the left. Reading
  // from right to left swaps the two.
  struct {
    TAlignment Alignment;
    TBiDiMode Mode;
    bool Right;
  } const cases[] = {{taRightJustify, bdLeftToRight, false},
                     {taLeftJustify, bdLeftToRight, true},
                     {taRightJustify, bdRightToLeft, true},
                     {taLeftJustify, bdRightToLeft, false}};
  for (const auto& c : cases) {
    b->SetBiDiMode(c.Mode);
    b->SetAlignment(c.Alignment);
    // A glyph on the right starts 13 pixels before the end, so a box 60 wide has it at 47.
    EXPECT_EQ(glyphLeft(), c.Right ? b->Width() - 13 : 0) << c.Alignment << " " << c.Mode;
  }
  // The last case left the box right-to-left with taLeftJustify, and the reported alignment is the
  // mirrored one.
  EXPECT_EQ(b->GetControlsAlignment(), taRightJustify);
  b->SetAlignment(taRightJustify);
  EXPECT_EQ(b->GetControlsAlignment(), taLeftJustify);
}

TEST_F(CheckBox, AFrameControllerWithAVisibleFrameTurnsItsSettingsIntoTheFlatBox) {
  TRzFrameController controller(Form);
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  controller.SetColor(RGB(1, 2, 3));
  controller.SetFrameColor(RGB(4, 5, 6));
  controller.SetFrameHotColor(RGB(7, 8, 9));
  controller.SetFrameHotTrack(true);
  controller.SetFrameVisible(false);
  b->SetFrameController(&controller);
  EXPECT_FALSE(b->HotTrack()) << "without a visible frame nothing is taken";
  // Showing the frame on a controller that is already attached passes on its settings at once,
  // with no need to attach it again.
  controller.SetFrameVisible(true);
  EXPECT_TRUE(b->HotTrack());
  EXPECT_EQ(b->FillColor(), RGB(1, 2, 3));
  EXPECT_EQ(b->FrameColor(), RGB(4, 5, 6));
  EXPECT_EQ(b->HotTrackStyle(), htsFrame);
  EXPECT_EQ(b->HotTrackColor(), RGB(7, 8, 9));
  // Settings whose bits are off stay the box's own.
  b->SetFrameControllerNotifications(AllFrameControllerNotifications - TRzFrameControllerNotifications{fcpFrameColor});
  controller.SetFrameColor(RGB(99, 99, 99));
  EXPECT_EQ(b->FrameColor(), RGB(4, 5, 6));
  controller.SetColor(RGB(11, 12, 13));
  EXPECT_EQ(b->FillColor(), RGB(11, 12, 13));
}

TEST_F(CheckBox, AnActionSetsCheckedWithoutAClick) {
  auto* list = new TActionList(Form);
  auto* action = new TAction(Form);
  action->SetActionList(list);
  action->SetChecked(true);
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  b->SetName(u"Linked");
  // Linking copies the action's checked value to the box straight away, and later changes of the
  // action follow through.
  b->SetAction(action);
  EXPECT_TRUE(b->Checked());
  action->SetChecked(false);
  EXPECT_FALSE(b->Checked());
  action->SetChecked(true);
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(Clicks.empty());
  // The saved text holds no Checked value for the linked box.
  EXPECT_EQ(ComponentToText(b).find(u"Checked ="), String::npos);
}

TEST_F(CheckBox, FormFilesStoreTheStateAlwaysAndReadTheOldFlatFlag) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17));
  b->SetName(u"Box");
  const String text = ComponentToText(b);
  // The state is written even at cbUnchecked, while the properties listed next, which were not set
  // here, are left out.
  EXPECT_NE(text.find(u"State = cbUnchecked"), String::npos);
  for (const char16_t* absent : {u"AlignmentVertical", u"AutoSize", u"Alignment =", u"Transparent", u"FillColor"})
    EXPECT_EQ(text.find(absent), String::npos) << UTF8Encode(absent);
  // The old Flat property is still read and turns on HotTrack, but it is not written out again.
  ReadComponentText(b, u"object Box: TRzCheckBox\n  Flat = True\n  State = cbGrayed\nend\n");
  EXPECT_TRUE(b->HotTrack());
  EXPECT_EQ(b->State(), cbGrayed);
  EXPECT_EQ(ComponentToText(b).find(u"Flat ="), String::npos);
}

TEST_F(CheckBox, ATransparentBoxShowsItsParentBehindIt) {
  TRzCheckBox* b = Box(Bounds(10, 10, 100, 17), u"");
  b->SetParentColor(false);
  b->SetColor(RGB(0, 255, 0));
  Snap();
  // x 40 is to the right of the 13-pixel glyph and there is no caption, so this is plain
  // background.
  EXPECT_EQ(At(b, 40, 8), RGB(0, 255, 0));
  b->SetTransparent(true);
  Snap();
  EXPECT_EQ(At(b, 40, 8), Rgb(HostColor));
}

}  // namespace
