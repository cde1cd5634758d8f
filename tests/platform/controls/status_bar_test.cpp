// The status bar: docking at the bottom, the panel layout with the last panel stretched, owner
// drawing through OnDrawPanel, the simple text replacing the panels, and the size grip corner
// that sizes its form.

#include <vector>

#include "platform/classes/Filer.h"
#include "platform/system/Exceptions.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/TestDriver.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

class StatusBarTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Bar = new TStatusBar(Form);
    Bar->SetParent(Host);
    for (Integer width : {100, 60, 80}) Bar->Panels()->Add()->SetWidth(width);
  }
  // Top of the bar in the host picture.
  Integer BarTop() { return Host->ClientHeight() - Bar->Height(); }
  TStatusBar* Bar = nullptr;
};

TEST_F(StatusBarTest, DocksAtTheBottomAndLaysOutPanels) {
  EXPECT_EQ(Bar->Align(), alBottom);
  EXPECT_EQ(Bar->Top(), BarTop());
  EXPECT_EQ(Bar->Width(), Host->ClientWidth());
  struct Case {
    Integer index, left, right;
  };
  const Integer w = Bar->ClientWidth();
  for (const Case& c : {Case{0, 0, 100}, Case{1, 100, 160}, Case{2, 160, w}}) {
    TRect r = Bar->PanelRect(c.index);
    EXPECT_EQ(r.Left, c.left) << c.index;
    EXPECT_EQ(r.Right, c.right) << c.index;
    EXPECT_EQ(r.Bottom, Bar->ClientHeight()) << c.index;
  }
  EXPECT_THROW(Bar->PanelRect(3), EListError);
  EXPECT_THROW(Bar->Panels()->Delete(-1), EListError);
  // Deleting a panel moves the later ones left; the last one still ends at the bar's edge.
  Bar->Panels()->Delete(1);
  EXPECT_EQ(Bar->PanelRect(1), TRect(100, 0, w, Bar->ClientHeight()));
}

TEST_F(StatusBarTest, OwnerDrawPanelsGoThroughTheEvent) {
  std::vector<std::pair<TStatusPanel*, TRect>> calls;
  Bar->OnDrawPanel = [&](TStatusBar* Sender, TStatusPanel* Panel, const TRect& Rect) {
    EXPECT_EQ(Sender, Bar);
    calls.emplace_back(Panel, Rect);
    Sender->Canvas()->Brush()->SetColor(clRed);
    Sender->Canvas()->FillRect(Rect);
  };
  Bar->Panels()->Items(1)->SetStyle(psOwnerDraw);
  Snap();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, Bar->Panels()->Items(1));
  EXPECT_EQ(calls[0].second, TRect(101, 1, 159, Bar->ClientHeight() - 1));
  EXPECT_TRUE(Is(130, BarTop() + 9, clRed));
  EXPECT_FALSE(Is(50, BarTop() + 9, clRed));

  // The simple text covers the whole bar: no panel is drawn, owner-drawn or not.
  calls.clear();
  Bar->SetSimplePanel(true);
  Snap();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(Is(130, BarTop() + 9, clRed));
}

TEST_F(StatusBarTest, BevelsAndSizeGrip) {
  Bar->Panels()->Items(0)->SetBevel(pbLowered);
  Bar->Panels()->Items(1)->SetBevel(pbRaised);
  Bar->Panels()->Items(2)->SetBevel(pbNone);
  Bar->SetSizeGrip(false);
  Snap();
  const Integer y = BarTop() + 9;
  EXPECT_TRUE(Is(0, y, clBtnShadow));     // lowered: dark on the left
  EXPECT_TRUE(Is(100, y, clBtnHighlight));  // raised: light on the left
  EXPECT_TRUE(Is(160, y, clBtnFace));     // no bevel
  const TRect corner(Bar->Width() - 16, BarTop() + Bar->Height() - 16, Bar->Width(), BarTop() + Bar->Height());
  EXPECT_EQ(CountNear(corner, clBtnShadow), 0);
  Bar->SetSizeGrip(true);
  Snap();
  EXPECT_EQ(CountNear(corner, clBtnShadow), 0) << "no grip on a bar that does not lie on a form";
}

// A bar on the form itself: its grip shows while the form can be sized, and dragging it sizes
// the form through the whole input path (hit test, cursor, the press handed to the form).
class StatusBarGripTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Host->SetVisible(false);
    Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    TTestDriver::ProcessMessages();
  }
  // Grip ridges drawn in the bar's bottom-right corner.
  int GripPixels() {
    TBitmap shot(Bar->Width(), Bar->Height());
    Bar->PaintTo(shot.Canvas(), 0, 0);
    int n = 0;
    for (Integer y = Bar->Height() - 14; y < Bar->Height(); ++y)
      for (Integer x = Bar->Width() - 14; x < Bar->Width(); ++x) n += shot.Canvas()->Pixels(x, y) == ColorToRGB(clBtnShadow);
    return n;
  }
  // The grip's centre in the form's client coordinates, which stay put while the form grows.
  TPoint Grip() { return TPoint(Bar->Left() + Bar->Width() - 5, Bar->Top() + Bar->Height() - 5); }
  LRESULT HitAt(TPoint FormPoint) {
    const TPoint screen = Form->ClientToScreen(FormPoint);
    return Bar->Perform(WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y));
  }
  TStatusBar* Bar = nullptr;
};

TEST_F(StatusBarGripTest, TheGripShowsAndAnswersTheHitTestOnlyWhileTheFormCanBeSized) {
  struct Case {
    const char* what;
    TFormBorderStyle border;
    bool sizeGrip;
    bool shown;
  };
  for (const Case& c : {Case{"sizeable", bsSizeable, true, true}, Case{"grip off", bsSizeable, false, false},
                        Case{"tool window", bsSizeToolWin, true, true}, Case{"dialog", bsDialog, true, false}}) {
    Form->SetBorderStyle(c.border);
    Bar->SetSizeGrip(c.sizeGrip);
    EXPECT_EQ(GripPixels() > 0, c.shown) << c.what;
    EXPECT_EQ(HitAt(Grip()), c.shown ? HTBOTTOMRIGHT : HTCLIENT) << c.what;
  }
  EXPECT_EQ(HitAt(TPoint(Grip().X - 30, Grip().Y)), HTCLIENT) << "left of the grip";
}

TEST_F(StatusBarGripTest, DraggingTheGripSizesTheFormWithinItsTrackingSize) {
  const TRect start = Form->BoundsRect();
  TTestDriver::MouseMove(Form, Grip().X, Grip().Y);
  EXPECT_EQ(HeadlessWindowSystem()->CurrentCursor(), crSizeNWSE);
  TTestDriver::Drag(Form, Grip(), TPoint(Grip().X + 60, Grip().Y + 40));
  EXPECT_EQ(Form->BoundsRect(), TRect(start.Left, start.Top, start.Right + 60, start.Bottom + 40));
  EXPECT_EQ(Bar->Top() + Bar->Height(), Form->ClientHeight()) << "the bar stays at the bottom";
  EXPECT_EQ(Bar->Width(), Form->ClientWidth());

  // The form's answer to WM_GETMINMAXINFO bounds the drag; the release ends it.
  const TWndMethod formProc = Form->WindowProc;
  Form->WindowProc = [formProc](TMessage& Message) {
    if (Message.Msg == WM_GETMINMAXINFO) {
      auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
      info->ptMinTrackSize = TPoint(250, 150);
      info->ptMaxTrackSize = TPoint(500, 420);
      return;
    }
    formProc(Message);
  };
  TTestDriver::Drag(Form, Grip(), TPoint(Grip().X - 400, Grip().Y - 400));
  EXPECT_EQ(Form->Width(), 250);
  EXPECT_EQ(Form->Height(), 150);
  TTestDriver::Drag(Form, Grip(), TPoint(Grip().X + 900, Grip().Y + 900));
  EXPECT_EQ(Form->Width(), 500);
  EXPECT_EQ(Form->Height(), 420);
  TTestDriver::MouseMove(Form, 10, 10);
  EXPECT_EQ(Form->Width(), 500) << "released: the form stays";
  Form->WindowProc = formProc;
}

TEST_F(StatusBarTest, PanelsLoadFromAndWriteToFormText) {
  const char16_t* text =
      u"object Form1: TForm\n"
      u"  object StatusBar1: TStatusBar\n"
      u"    Panels = <\n"
      u"      item\n"
      u"        Text = 'Ready'\n"
      u"        Width = 120\n"
      u"      end\n"
      u"      item\n"
      u"        Alignment = taCenter\n"
      u"        Bevel = pbRaised\n"
      u"        Style = psOwnerDraw\n"
      u"        Width = 80\n"
      u"      end>\n"
      u"  end\n"
      u"end\n";
  TForm form(nullptr);
  ReadComponentText(&form, text);
  auto* bar = dynamic_cast<TStatusBar*>(form.FindComponent(u"StatusBar1"));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Panels()->Count(), 2);
  EXPECT_EQ(bar->Panels()->Items(0)->Text(), u"Ready");
  EXPECT_EQ(bar->PanelRect(1).Left, 120);
  EXPECT_EQ(bar->Panels()->Items(1)->Bevel(), pbRaised);
  EXPECT_EQ(bar->Panels()->Items(1)->Style(), psOwnerDraw);
  const String written = ComponentToText(&form);
  EXPECT_NE(written.find(u"Text = 'Ready'"), String::npos);
  TForm again(nullptr);
  ReadComponentText(&again, written);
  EXPECT_EQ(ComponentToText(&again), written);
}

}  // namespace
