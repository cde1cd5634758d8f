// The tool button: groups, drop-down and split buttons with their menu, hot tracking by the real
// pointer, images by state, where image and caption go, a toolbar it follows, themed elements,
// older forms and actions.

#include "platform/classes/Filer.h"
#include "platform/controls/ActnList.h"
#include "platform/system/Clock.h"
#include "tests/widgets/ButtonFixture.h"
#include "widgets/RzToolButton.h"

using namespace Rz;

namespace {

// A toolbar container for the buttons to follow.
class TTestToolbar : public TCustomControl, public IRzToolbar {
public:
  using TCustomControl::TCustomControl;
  // Images and ShowCaptions can be changed by a test; the other answers are fixed. Style, captions
  // and size differ from what a button off the toolbar has in these tests, so a followed value can
  // be told from the button's own.
  TCustomImageList* ToolbarImages() const override { return Images; }
  TCustomImageList* ToolbarDisabledImages() const override { return nullptr; }
  Integer ButtonWidth() const override { return 30; }
  Integer ButtonHeight() const override { return 28; }
  bool ShowButtonCaptions() const override { return ShowCaptions; }
  TButtonLayout ButtonLayout() const override { return blGlyphTop; }
  TRzVisualStyle ToolbarVisualStyle() const override { return vsGradient; }
  TRzGradientColorStyle ToolbarGradientColorStyle() const override { return gcsCustom; }
  TCustomImageList* Images = nullptr;
  bool ShowCaptions = false;
};

// Shown() finds a picture by counting pixels of exactly these colours, so they must differ from
// each other and from HostColor.
const TColor kImageColours[] = {RGB(255, 0, 255), RGB(0, 200, 0), RGB(0, 0, 255), RGB(255, 128, 0)};

class ToolButton : public ButtonTest {
protected:
  // The base SetUp runs first, because Form is the owner of the image list and menu made here.
  void SetUp() override {
    ButtonTest::SetUp();
    Images = new TImageList(Form);
    // Fills one 16 x 16 picture per colour in array order, so an image's index in the list is also
    // its index in kImageColours.
    for (TColor colour : kImageColours) {
      TBitmap picture(16, 16);
      picture.Canvas()->Brush()->SetColor(colour);
      picture.Canvas()->FillRect(TRect(0, 0, 16, 16));
      Images->Add(&picture, nullptr);
    }
    Menu = new TPopupMenu(Form);
    // The second caption is the wider one and decides the menu's width; the work area test
    // measures the same text, so change both together.
    for (const char16_t* caption : {u"&First", u"A rather longer second item"}) {
      auto* item = new TMenuItem(Menu);
      item->SetCaption(caption);
      Menu->Items()->Add(item);
    }
    // Every menu that opens is closed again with Esc, unless the test closes it itself.
    Menu->OnPopup = [this](TObject*) {
      // The Esc is scheduled, not sent from here, so that it arrives after this handler has
      // returned.
      ++Popups;
      if (AutoClose) TTestDriver::Schedule([] { TTestDriver::Key(VK_ESCAPE); });
    };
  }
  // Gives the button image 0 and records the sender of OnDropDown, which the drop-down test
  // expects to be the menu, not the button.
  TRzToolButton* Tool(const TRect& Bounds) {
    auto* b = Add<TRzToolButton>(Bounds);
    b->SetImages(Images);
    b->SetImageIndex(0);
    b->OnDropDown = [this](TObject* Sender) { DroppedFor = Sender; };
    return b;
  }
  // Presses at (X, Y) a while after anything before.
  void PressAndRelease(TRzToolButton* b, Integer X, Integer Y) {
    // Moves the test clock before clicking, so the press is not taken together with an earlier one
    // that closed a menu.
    Clock.Advance(500);
    TTestDriver::Click(b, X, Y);
  }
  // Which of the list's pictures shows.
  Integer Shown(TRzToolButton* b) {
    // Takes a new picture of the form and returns the first colour with more than 100 pixels. A
    // full image has 16 * 16 = 256, so a few stray pixels do not count; -1 means that none of the
    // four shows, as with a greyed image.
    Snap();
    for (Integer i = 0; i < 4; ++i)
      if (Count(b, TRect(0, 0, b->Width(), b->Height()), kImageColours[i]) > 100) return i;
    return -1;
  }
  TTestClock Clock;
  TImageList* Images = nullptr;
  TPopupMenu* Menu = nullptr;
  int Popups = 0;
  // When false, nothing here closes an opened menu: the test must schedule the closing itself
  // before it opens one.
  bool AutoClose = true;
  TObject* DroppedFor = nullptr;
  int Clicks = 0;
};

TEST_F(ToolButton, OneButtonOfAGroupIsDownAndItsClickCountsOnlyWhenDownChanged) {
  TRzToolButton* a = Tool(Bounds(10, 10, 25, 25));
  TRzToolButton* b = Tool(Bounds(40, 10, 25, 25));
  // Only a counts its clicks, so the presses on b leave Clicks alone.
  a->OnClick = [this](TObject*) { ++Clicks; };
  for (TRzToolButton* x : {a, b}) x->SetGroupIndex(3);
  TTestDriver::Click(a, 5, 5);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->State(), tbsExclusive);
  TTestDriver::Click(b, 5, 5);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  // The first click raises b and puts a down, which makes two counted clicks; the second finds a
  // down already and changes nothing.
  TTestDriver::Click(a, 5, 5);
  TTestDriver::Click(a, 5, 5);  // stays down: no click
  EXPECT_EQ(Clicks, 2);
  a->SetDown(false);
  EXPECT_TRUE(a->Down()) << "raised only with AllowAllUp";
  // Set on b but read from a: the buttons of a group share this setting.
  b->SetAllowAllUp(true);
  EXPECT_TRUE(a->AllowAllUp());
  // With AllowAllUp a click on the down button raises it. That is a change of Down, so it counts
  // as the third click.
  TTestDriver::Click(a, 5, 5);
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(Clicks, 3);
  // A press released outside leaves a down button down.
  TTestDriver::Click(b, 5, 5);
  // The button is 25 pixels wide, so the release at x = 60 falls outside it and the press is given
  // up.
  TTestDriver::MouseDown(b, 5, 5);
  TTestDriver::MouseUp(b, 60, 5);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->State(), tbsExclusive);
  // Without a group there is no down.
  TRzToolButton* plain = Tool(Bounds(70, 10, 25, 25));
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
}

TEST_F(ToolButton, TheDropDownStyleAddsTheArrowPartAndTakesNoGroup) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  // The group is set first to show that the change of style clears it. The arrow part adds 14
  // pixels, 25 + 14 = 39, and going back to tsButton takes them off again.
  b->SetGroupIndex(2);
  b->SetToolStyle(tsDropDown);
  EXPECT_EQ(b->Width(), 39);
  EXPECT_EQ(b->GroupIndex(), 0);
  b->SetGroupIndex(4);
  EXPECT_EQ(b->GroupIndex(), 0);
  b->SetToolStyle(tsButton);
  EXPECT_EQ(b->Width(), 25);
}

TEST_F(ToolButton, ADropDownButtonWithoutAClickOpensItsMenuWhereverItIsPressed) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  b->SetToolStyle(tsDropDown);
  b->SetDropDownMenu(Menu);
  // The arrow part covers x from 25 to 39, so 3 presses the main part and 30 the arrow. Without an
  // OnClick handler both open the menu.
  for (Integer x : {3, 30}) {
    // Cleared on each pass, so that the value left by the first press cannot satisfy the check for
    // the second.
    DroppedFor = nullptr;
    PressAndRelease(b, x, 12);
    EXPECT_EQ(DroppedFor, Menu) << x;
    EXPECT_EQ(Menu->PopupComponent(), b);
  }
  EXPECT_EQ(Popups, 2);
  EXPECT_EQ(b->State(), tbsUp);
  // Its accelerator drops the menu down too.
  b->SetCaption(u"&Menu");
  // The key does not go through PressAndRelease, so the clock has to be moved here.
  Clock.Advance(500);
  TTestDriver::Key('M', {ssAlt});
  EXPECT_EQ(Popups, 3);
}

TEST_F(ToolButton, ASplitButtonClicksOnItsMainPartAndDropsDownOnItsArrowInBothReadingOrders) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  b->SetToolStyle(tsDropDown);
  b->SetDropDownMenu(Menu);
  // This handler is what gives the main part a click of its own; without it a press there would
  // open the menu.
  b->OnClick = [this](TObject*) { ++Clicks; };
  // Left to right the arrow part is x 25 to 39; right to left it moves to x 0 to 14. The same two
  // points, 5 and 30, therefore swap roles.
  struct {
    TBiDiMode Mode;
    Integer Main, Arrow;
  } const orders[] = {{bdLeftToRight, 5, 30}, {bdRightToLeft, 30, 5}};
  for (const auto& o : orders) {
    SCOPED_TRACE(o.Mode);
    b->SetBiDiMode(o.Mode);
    // Counts are compared with their values at the start of the pass, so the second reading order
    // does not depend on the first.
    const int popups = Popups, clicks = Clicks;
    PressAndRelease(b, o.Main, 12);
    EXPECT_EQ(Popups, popups);
    EXPECT_EQ(Clicks, clicks + 1);
    PressAndRelease(b, o.Arrow, 12);
    EXPECT_EQ(Popups, popups + 1);
    EXPECT_EQ(Clicks, clicks + 1);
    // The first press on the main part after the menu is a click of its own.
    PressAndRelease(b, o.Main, 12);
    EXPECT_EQ(Clicks, clicks + 2);
  }
}

TEST_F(ToolButton, PressingTheArrowAgainWhileTheMenuIsOpenClosesItWithoutReopening) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  b->SetToolStyle(tsDropDown);
  b->SetDropDownMenu(Menu);
  AutoClose = false;
  Clock.Advance(500);
  // The second click is scheduled before the first is made, because the first does not return
  // until the menu has closed. It lands on the arrow while the menu is open, and Popups must stay
  // at 1.
  TTestDriver::Schedule([b] { TTestDriver::Click(b, 30, 12); });
  TTestDriver::Click(b, 30, 12);
  // The later press needs the automatic Esc again, as nothing else would close its menu.
  AutoClose = true;
  EXPECT_EQ(Popups, 1);
  EXPECT_EQ(b->State(), tbsUp);
  PressAndRelease(b, 30, 12);
  EXPECT_EQ(Popups, 2) << "a later press opens it again";
}

TEST_F(ToolButton, AMenuNearTheRightEdgeOfTheWorkAreaMovesLeftToFit) {
  const TRect work = Screen->WorkAreaRect();
  // Puts the form flush against the right edge of the work area, so the menu has too little room
  // to start at the button's left edge.
  Form->SetBounds(work.Right - 100, 100, 100, 100);
  TRzToolButton* b = Tool(Bounds(60, 10, 25, 25));
  b->SetToolStyle(tsDropDown);
  b->SetDropDownMenu(Menu);
  TBitmap measure;
  measure.Canvas()->Font()->Assign(Screen->MenuFont());
  // Text width in the menu font plus 56 has to agree with the width the menu works out for itself;
  // the expected X depends on it.
  const Integer menuWidth = measure.Canvas()->TextWidth(u"A rather longer second item") + 56;
  PressAndRelease(b, 30, 12);
  EXPECT_EQ(Menu->PopupPoint().X, work.Right - menuWidth);
  // Only X is moved to fit: the menu still opens at the button's lower edge, 25 pixels down.
  EXPECT_EQ(Menu->PopupPoint().Y, b->ClientToScreen(TPoint(0, 25)).Y);
  // Room enough: the menu starts under the button's left edge.
  Form->SetBounds(work.Left + 10, 100, 100, 100);
  PressAndRelease(b, 30, 12);
  EXPECT_EQ(Menu->PopupPoint().X, b->ClientToScreen(TPoint(0, 0)).X);
}

TEST_F(ToolButton, AFlatButtonShowsItsBorderOnlyUnderTheRealPointer) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  // Without an image only the border and the background are left to look at.
  b->SetImageIndex(-1);
  // Reads one pixel in the middle of the top row, where a raised border is light and a sunken one
  // dark. Each call takes a new picture first.
  auto border = [&] {
    Snap();
    return At(b, 12, 0);
  };
  EXPECT_EQ(border(), Rgb(HostColor));
  TTestDriver::MouseMove(b, 12, 12);
  EXPECT_TRUE(b->MouseOverButton());
  EXPECT_EQ(border(), Rgb(clBtnHighlight)) << "the raised flat border";
  TTestDriver::MouseDown(b, 12, 12);
  EXPECT_EQ(border(), Rgb(clBtnShadow)) << "the sunken one while pressed";
  TTestDriver::MouseUp(b, 12, 12);
  TTestDriver::MouseMove(Host, 200, 200);
  EXPECT_FALSE(b->MouseOverButton());
  EXPECT_EQ(border(), Rgb(HostColor));
  // Not flat: always a border.
  b->SetFlat(false);
  b->SetVisualStyle(vsClassic);
  EXPECT_EQ(border(), Rgb(clBtnHighlight));
}

TEST_F(ToolButton, TheImageFollowsTheState) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  // With ImageIndex 0 left as it is, each state has a picture of its own: 0 at rest, 1 under the
  // pointer, 2 pressed, although the pointer is then still over the button.
  b->SetHotIndex(1);
  b->SetDownIndex(2);
  EXPECT_EQ(Shown(b), 0);
  TTestDriver::MouseMove(b, 12, 12);
  EXPECT_EQ(Shown(b), 1);
  TTestDriver::MouseDown(b, 12, 12);
  EXPECT_EQ(Shown(b), 2);
  TTestDriver::MouseUp(b, 12, 12);
  TTestDriver::MouseMove(Host, 200, 200);
  // Disabled: the list greys ImageIndex itself, unless a disabled image or list is given.
  b->SetEnabled(false);
  EXPECT_EQ(Shown(b), -1);
  auto* greys = new TImageList(Form);
  // The colours go in backwards, so image 0 of this list has the colour of index 3. Shown()
  // returning 3 thus proves that the picture came from greys and not from Images.
  for (Integer i = 0; i < 4; ++i) {
    TBitmap picture(16, 16);
    picture.Canvas()->Brush()->SetColor(kImageColours[3 - i]);
    picture.Canvas()->FillRect(TRect(0, 0, 16, 16));
    greys->Add(&picture, nullptr);
  }
  b->SetDisabledImages(greys);
  EXPECT_EQ(Shown(b), 3);
  // DisabledIndex wins over the disabled list: image 1 of Images has colour 1, while image 1 of
  // greys would have shown as 2.
  b->SetDisabledIndex(1);
  EXPECT_EQ(Shown(b), 1);
}

TEST_F(ToolButton, ImageAndCaptionSitByLayoutAndAlignment) {
  TRzToolButton* b = Tool(Bounds(10, 10, 60, 25));
  // Boxes whatever differs from HostColor, so it gives the image alone only while no border or
  // caption is drawn.
  auto image = [&] { return InkBounds(b, TRect(0, 0, 60, 25), HostColor); };
  // Content area (2, 2, 58, 23); a 16 x 16 image alone is centred, Alignment moves it by its
  // distance from the left edge less Spacing.
  struct {
    // Centred, the image starts at (60 - 16) / 2 = 22. The shift is 22 less the Spacing of 4,
    // which is 18, giving 22 - 18 = 4 on the left and 22 + 18 = 40 on the right.
    TAlignment Alignment;
    Integer Left;
  } const cases[] = {{taCenter, 22}, {taLeftJustify, 4}, {taRightJustify, 40}};
  for (const auto& c : cases) {
    b->SetAlignment(c.Alignment);
    Snap();
    EXPECT_EQ(image(), Bounds(c.Left, 4, 16, 16)) << c.Alignment;
  }
  // Pressed, the content moves one pixel right and down (classic look, no themes).
  b->SetAlignment(taCenter);
  // The press also brings up the border, so the search below keeps to the content area inside it.
  // The image goes from (22, 4) to (23, 5).
  TTestDriver::MouseDown(b, 5, 5);
  Snap();
  EXPECT_EQ(InkBounds(b, TRect(2, 2, 58, 23), HostColor).TopLeft(), TPoint(23, 5));
  TTestDriver::MouseUp(b, 5, 5);
  // Takes the pointer off the button, so that no border disturbs the measurements that follow.
  TTestDriver::MouseMove(Host, 300, 200);

  // A caption below the image: image, Spacing, then the text, centred together.
  b->SetBounds(10, 10, 60, 50);
  b->SetCaption(u"Go");
  b->SetShowCaption(true);
  b->SetLayout(blGlyphTop);
  Snap();
  // Starts inside out, so the first matching pixel sets all four sides. If none matches, the width
  // stays at -60 and the check below fails. The exact colour is searched because the caption is
  // ink as well.
  TRect picture(60, 50, 0, 0);
  for (Integer y = 0; y < 50; ++y)
    for (Integer x = 0; x < 60; ++x)
      if (At(b, x, y) == Rgb(kImageColours[0])) picture = TRect(std::min(picture.Left, x), std::min(picture.Top, y),
                                                                 std::max(picture.Right, x + 1), std::max(picture.Bottom, y + 1));
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Left, 22);
  TBitmap measure;
  measure.Canvas()->Font()->Assign(b->Font());
  // The 4 is Spacing, and the text is measured in the button's own font. The ink of the letters
  // may fill less than this line, hence the bounds instead of equality.
  const Integer lineBottom = picture.Bottom + 4 + measure.Canvas()->TextHeight(u"Go");
  const TRect text = InkBounds(b, TRect(0, picture.Bottom, 60, 50), HostColor);
  EXPECT_GE(text.Top, picture.Bottom + 4);
  EXPECT_LE(text.Bottom, lineBottom);
  // The content area runs from y = 2 to y = 48. One pixel of difference is allowed for an odd
  // amount of free room.
  EXPECT_NEAR(picture.Top - 2, 48 - lineBottom, 1) << "as much room above as below";
}

TEST_F(ToolButton, OnAToolbarItFollowsTheToolbarUntilToldOtherwise) {
  auto* bar = new TTestToolbar(Form);
  bar->SetParent(Host);
  bar->SetBounds(0, 100, 300, 40);
  bar->Images = Images;
  bar->ShowCaptions = true;
  auto* b = new TRzToolButton(Form);
  b->SetName(u"Tool");
  b->SetCaption(u"Go");
  b->SetImageIndex(1);
  // The button has been given no images, size or style of its own up to here, so the values
  // checked next can only come from bar.
  b->SetParent(bar);
  EXPECT_EQ(b->ImageList(), Images);
  EXPECT_TRUE(b->ShowCaption());
  EXPECT_EQ(b->Layout(), blGlyphTop);
  EXPECT_EQ(b->VisualStyle(), vsGradient);
  EXPECT_EQ(b->GradientColorStyle(), gcsCustom);
  EXPECT_EQ(b->Height(), 28);
  // Only a lower bound, unlike the height: the toolbar asks for 30, and the width may be larger.
  EXPECT_GE(b->Width(), 30);
  String text = ComponentToText(b);
  // Followed values must stay out of the stored text; those set on the button later must appear in
  // it.
  for (const char16_t* followed : {u"Width =", u"Height =", u"ShowCaption =", u"VisualStyle ="})
    EXPECT_EQ(text.find(followed), String::npos) << UTF8Encode(followed);
  // A value set on the button is its own from then on.
  b->SetWidth(50);
  EXPECT_FALSE(b->UseToolbarButtonSize());
  b->SetVisualStyle(vsClassic);
  EXPECT_FALSE(b->UseToolbarVisualStyle());
  text = ComponentToText(b);
  EXPECT_NE(text.find(u"Width = 50"), String::npos);
  EXPECT_NE(text.find(u"VisualStyle = vsClassic"), String::npos);
  // Following again drops the button's own vsClassic.
  b->SetUseToolbarVisualStyle(true);
  EXPECT_EQ(b->VisualStyle(), vsGradient);
  // A drop-down button is wider by its arrow part.
  b->SetToolStyle(tsDropDown);
  // SetWidth(50) above ended the following of the size, so it is turned on again for each style
  // before the widths are compared.
  b->SetUseToolbarButtonSize(true);
  const Integer withArrow = b->Width();
  b->SetToolStyle(tsButton);
  b->SetUseToolbarButtonSize(true);
  EXPECT_EQ(withArrow - b->Width(), 14);
  // Off the toolbar nothing is followed.
  auto* loose = Tool(Bounds(10, 10, 25, 25));
  EXPECT_FALSE(loose->ShowCaption());
  EXPECT_EQ(loose->VisualStyle(), vsWinXP);
}

TEST_F(ToolButton, ThemedButtonsAskForToolbarElements) {
  TRecordingStyleServices* theme = Themed();
  TRzToolButton* b = Tool(Bounds(10, 10, 39, 25));
  // Lets pending messages finish and clears the records before Snap, so only that one painting is
  // counted. The elements keep their drawing order, and the comparisons depend on it: main part
  // first, then arrow part.
  auto elements = [&] {
    TTestDriver::ProcessMessages();
    theme->Records.clear();
    Snap();
    std::vector<TThemedElementDetails> drawn;
    for (const auto& r : theme->Records)
      if (r.Call == TRecordingStyleServices::rcDrawElement && r.Details.Element == teToolBar) drawn.push_back(r.Details);
    return drawn;
  };
  auto is = [&](std::initializer_list<TThemedToolBar> states) {
    std::vector<TThemedElementDetails> v;
    for (TThemedToolBar s : states) v.push_back(theme->GetElementDetails(s));
    return v;
  };
  EXPECT_EQ(elements(), is({ttbButtonNormal}));
  TTestDriver::MouseMove(b, 5, 5);
  EXPECT_EQ(elements(), is({ttbButtonHot}));
  TTestDriver::MouseDown(b, 5, 5);
  EXPECT_EQ(elements(), is({ttbButtonPressed}));
  TTestDriver::MouseUp(b, 5, 5);
  // Down needs a group, and the pointer leaves before the check so that the checked element is not
  // the hot one.
  b->SetGroupIndex(1);
  b->SetDown(true);
  TTestDriver::MouseMove(Host, 300, 200);
  EXPECT_EQ(elements(), is({ttbButtonChecked}));
  TTestDriver::MouseMove(b, 5, 5);
  EXPECT_EQ(elements(), is({ttbButtonCheckedHot}));
  // Without AllowAllUp the group would refuse to let its down button up.
  b->SetAllowAllUp(true);
  b->SetDown(false);
  // A split button: the main part and the arrow part.
  b->SetToolStyle(tsDropDown);
  b->SetDropDownMenu(Menu);
  // An empty handler is enough to make this a split button, whose two parts are drawn as separate
  // elements.
  b->OnClick = [](TObject*) {};
  TTestDriver::MouseMove(Host, 300, 200);
  EXPECT_EQ(elements(), is({ttbSplitButtonNormal, ttbSplitButtonDropDownNormal}));
  TTestDriver::MouseMove(b, 5, 5);
  EXPECT_EQ(elements(), is({ttbSplitButtonHot, ttbSplitButtonDropDownHot}));
  // The pointer is still over the button, yet neither part may be drawn hot once it is disabled.
  b->SetEnabled(false);
  EXPECT_EQ(elements(), is({ttbSplitButtonNormal, ttbSplitButtonDropDownDisabled}));
}

TEST_F(ToolButton, OlderFormsLoadTheirGradientAndFrameSettings) {
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  b->SetName(u"Old");
  // The older names are read into the present properties: the two gradient colours and the frame
  // colour become selection colours, and UseGradients selects vsGradient. A colour may be given by
  // name or as a number.
  ReadComponentText(b,
                    u"object Old: TRzToolButton\n"
                    u"  GradientColorDefault = False\n"
                    u"  ThemeAware = False\n"
                    u"  GradientColorStart = clRed\n"
                    u"  GradientColorStop = 65280\n"
                    u"  FrameColor = clNavy\n"
                    u"  UseGradients = True\n"
                    u"end\n");
  EXPECT_EQ(b->SelectionColorStart(), clRed);
  EXPECT_EQ(b->SelectionColorStop(), TColor(65280));
  EXPECT_EQ(b->SelectionFrameColor(), clNavy);
  EXPECT_EQ(b->VisualStyle(), vsGradient);
  const String text = ComponentToText(b);
  // The two spaces before FrameColor keep the search from matching the end of SelectionFrameColor,
  // which is rightly stored.
  for (const char16_t* old : {u"GradientColor", u"ThemeAware", u"  FrameColor", u"UseGradients"})
    EXPECT_EQ(text.find(old), String::npos) << UTF8Encode(old);
  EXPECT_NE(text.find(u"SelectionColorStart = clRed"), String::npos);
  EXPECT_THROW(ReadComponentText(b, u"object Old: TRzToolButton\n  FrameColor = clNoSuch\nend\n"), EReadError);
}

TEST_F(ToolButton, AnActionSuppliesDownAndImageIndex) {
  auto* list = new TActionList(Form);
  auto* action = new TAction(Form);
  action->SetActionList(list);
  action->SetImageIndex(2);
  action->SetGroupIndex(0);
  TRzToolButton* b = Tool(Bounds(10, 10, 25, 25));
  b->SetName(u"Linked");
  // The button needs a group to be down at all, and AllowAllUp so that unchecking the action can
  // raise it.
  b->SetGroupIndex(1);
  b->SetAllowAllUp(true);
  // Checked before the action is linked, so SetAction itself has to bring the state over; the
  // later changes test the link while it stands.
  action->SetChecked(true);
  b->SetAction(action);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->ImageIndex(), 2);
  // Values that match the action's are left out of the stored text.
  String text = ComponentToText(b);
  EXPECT_EQ(text.find(u"Down ="), String::npos);
  EXPECT_EQ(text.find(u"ImageIndex ="), String::npos);
  action->SetChecked(false);
  EXPECT_FALSE(b->Down());
  action->SetImageIndex(3);
  EXPECT_EQ(b->ImageIndex(), 3);
  // A button that went its own way is stored again.
  b->SetImageIndex(1);
  EXPECT_NE(ComponentToText(b).find(u"ImageIndex = 1"), String::npos);
  // And it gives its state to an action.
  auto* other = new TAction(Form);
  // The other direction: Assign copies the button's present state, including the image index 1 it
  // set for itself, not the linked action's 3.
  b->SetDown(true);
  other->Assign(b);
  EXPECT_TRUE(other->Checked());
  EXPECT_EQ(other->ImageIndex(), 1);
}

}  // namespace
