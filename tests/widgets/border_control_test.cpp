// The border control and what every bordered control shares: the client area left inside the
// border layers, a frame controller's settings mapped onto the border, and the colours a
// framework visual style gives the border and the face.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/StyleServices.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzBorder.h"
#include "widgets/RzPanel.h"

using namespace Rz;

namespace {

class BorderControl : public SimpleControlsTest {
protected:
  // Makes a TRzBorder unless another class is named. The form becomes the owner and Host the
  // parent, so the bounds are in Host's coordinates.
  template <class T = TRzBorder>
  T* Make(const TRect& r) {
    auto* b = new T(Form);
    b->SetParent(Host);
    b->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    return b;
  }
};

TEST_F(BorderControl, TheClientAreaLiesInsideEveryLayerAndIsEmptyWhenTheyLeaveNone) {
  struct TCase {
    TFrameStyleEx Outer, Inner;
    Integer BevelWidth, BorderWidth;
    TSides Sides;
    Integer Size;
    // Each side loses the sum of its layers. In the third row the flat frame takes 1, the bold one
    // 2 and the border width 4, so the client area starts at 7. In the fourth only the top and
    // right lose 4 pixels; the left and bottom sides stay at the control's edge.
    TRect Client;
  } cases[] = {
      {fsGroove, fsNone, 1, 0, sdAllSides, 50, Rect(2, 2, 48, 48)},  // the defaults
      {fsStatus, fsNone, 3, 0, sdAllSides, 50, Rect(3, 3, 47, 47)},
      {fsFlat, fsFlatBold, 1, 4, sdAllSides, 50, Rect(7, 7, 43, 43)},
      {fsPopup, fsLowered, 2, 0, {sdTop, sdRight}, 50, Rect(0, 4, 46, 50)},
      {fsGroove, fsGroove, 1, 3, sdAllSides, 12, Rect(7, 7, 5, 5)},  // inverted
      {fsStatus, fsNone, 6, 0, sdAllSides, 10, Rect(6, 6, 4, 4)},
  };
  for (const TCase& c : cases) {
    TRzBorder* b = Make(Bounds(0, 0, c.Size, c.Size));
    b->SetBorderOuter(c.Outer);
    b->SetBorderInner(c.Inner);
    b->SetBevelWidth(c.BevelWidth);
    b->SetBorderWidth(c.BorderWidth);
    b->SetBorderSides(c.Sides);
    // Two grooves of 2 and a border width of 3 take 7 from each side, which in a 12 pixel control
    // would run from 7 back to 5. Such rows expect an all-zero rectangle instead of the inverted
    // one.
    const TRect expected = c.Client.Right < c.Client.Left ? TRect() : c.Client;
    EXPECT_EQ(b->ClientRect(), expected) << c.Outer << " " << c.Inner << " " << c.Size;
    delete b;
  }
}

TEST_F(BorderControl, TheBorderIsPaintedAndTheClientAreaLeftAlone) {
  TRzBorder* b = Make(Bounds(10, 10, 50, 50));
  Snap();
  // The control covers 10 to 59 both ways, and row 30 is far from the corners. The groove is two
  // pixels wide, so its right side starts at 58.
  EXPECT_TRUE(Is(10, 30, clBtnShadow)) << "groove: shadow outside";
  EXPECT_TRUE(Is(11, 30, clBtnHighlight));
  EXPECT_TRUE(Is(58, 30, clBtnShadow));
  EXPECT_EQ(InkBounds(Rect(12, 12, 58, 58)), TRect()) << "the host shows inside";
  b->SetBorderOuter(fsFlatRounded);
  b->SetFlatColor(clRed);
  // Without an adjustment the frame shows exactly the colour that was set, so the check can
  // compare with plain red.
  b->SetFlatColorAdjustment(0);
  Snap();
  EXPECT_TRUE(Is(12, 10, clRed));
  EXPECT_TRUE(Is(10, 10, clWhite)) << "the corner shows the parent's colour";
}

TEST_F(BorderControl, AFrameControllerShowingItsFrameSetsTheBorder) {
  TRzFrameController controller(nullptr);
  TRzBorder* b = Make(Bounds(10, 10, 50, 50));
  TRzPanel* p = Make<TRzPanel>(Bounds(80, 10, 100, 60));
  // The panel follows the controller in everything but the frame's sides.
  p->SetFrameControllerNotifications(AllFrameControllerNotifications - TRzFrameControllerNotifications{fcpFrameSides});
  controller.SetFrameStyle(fsFlatBold);
  controller.SetFrameColor(clRed);
  controller.SetFrameSides({sdLeft, sdTop});
  controller.SetColor(RGB(200, 220, 240));
  b->SetFrameController(&controller);
  p->SetFrameController(&controller);
  EXPECT_EQ(b->BorderOuter(), fsGroove) << "nothing while the controller shows no frame";
  // Settings made while the frame was hidden reach both controls now, without being set again.
  controller.SetFrameVisible(true);
  EXPECT_EQ(b->BorderOuter(), fsFlatBold);
  EXPECT_EQ(b->BorderSides(), TSides({sdLeft, sdTop}));
  EXPECT_EQ(b->FlatColor(), clRed);
  EXPECT_EQ(b->FlatColorAdjustment(), 0);
  EXPECT_EQ(b->Color(), RGB(200, 220, 240));
  // Highlight and shadow aren't settings of the controller here; they are worked out from its
  // colour.
  EXPECT_EQ(b->BorderHighlight(), LighterColor(RGB(200, 220, 240), 100));
  EXPECT_EQ(b->BorderShadow(), DarkerColor(RGB(200, 220, 240), 50));
  EXPECT_EQ(p->BorderOuter(), fsFlatBold);
  EXPECT_EQ(p->BorderSides(), sdAllSides) << "its notifications leave the sides out";
  Snap();
  EXPECT_TRUE(Is(80, 30, clRed));
  // The bold frame is two pixels wide: columns 80 and 81. It shows on the left, and the panel kept
  // all its sides anyway.
  EXPECT_TRUE(Is(81, 30, clRed));
  EXPECT_EQ(controller.ControlCount(), 2);
  delete b;
  EXPECT_EQ(controller.ControlCount(), 1) << "a freed control leaves the controller";
  {
    TRzFrameController passing(nullptr);
    p->SetFrameController(&passing);
    // A control belongs to one controller at a time, so joining the second takes the panel off the
    // first. The inner block then destroys the second while the panel still refers to it.
    EXPECT_EQ(controller.ControlCount(), 0);
  }
  EXPECT_EQ(p->FrameController(), nullptr) << "a freed controller is forgotten";
}

// A framework visual style: its own versions of the system colours and a panel element with a
// face and bevel edges of its own.
class TStyled : public TRecordingStyleServices {
public:
  bool IsSystemStyle() const override { return false; }
  // Only the shadow colour is replaced, so purple in the picture shows that a colour went through
  // the style.
  TColor GetSystemColor(TColor color) override { return color == clBtnShadow ? clPurple : color; }
  bool GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) override {
    // The base class is called for its record of the request, which the test searches later; its
    // return value is dropped.
    TRecordingStyleServices::GetElementColor(details, kind, color);
    if (details.Element != tePanel) return false;
    // Each kind of colour gets a value of its own, so a pixel tells which kind the control used.
    color = kind == ecFillColor ? clYellow : kind == ecEdgeHighlightColor ? clAqua : kind == ecEdgeShadowColor ? clNavy
                                                                                                              : clNone;
    return true;
  }
};

TEST_F(BorderControl, UnderAFrameworkStyleTheStyleGivesTheBevelAndTheFace) {
  // The earlier services are kept here and put back at the end. The checks in between are EXPECTs,
  // which don't leave the test on failure, so the restoring line is still reached.
  auto previous = SetStyleServices(std::make_unique<TStyled>());
  TRzBorder* b = Make(Bounds(10, 10, 50, 50));
  b->SetBorderOuter(fsPopup);
  TRzPanel* p = Make<TRzPanel>(Bounds(80, 10, 60, 40));
  p->SetBorderOuter(fsFlat);
  p->SetFlatColorAdjustment(0);
  Snap();
  EXPECT_TRUE(Is(10, 30, clAqua)) << "popup: the style's highlight above and left";
  EXPECT_TRUE(Is(59, 30, clNavy));
  // The style turns only clBtnShadow into purple, so the panel's flat colour, never set here, must
  // have been that one.
  EXPECT_TRUE(Is(80, 30, clPurple)) << "the flat colour as the style shows it";
  EXPECT_TRUE(Is(100, 30, clYellow)) << "the style's panel face";
  const auto* styled = static_cast<TStyled*>(StyleServices());
  // The pixels alone don't say which element was asked for; the records show that it was the panel
  // bevel.
  EXPECT_TRUE(std::any_of(styled->Records.begin(), styled->Records.end(), [](const auto& r) {
    return r.Details == StyleServices()->GetElementDetails(tpPanelBevel);
  }));
  // The style services stay in force; only this panel stops using them, and its face returns to
  // clBtnFace.
  p->SetVisualStyle(vsClassic);
  Snap();
  EXPECT_TRUE(Is(100, 30, clBtnFace)) << "the classic look keeps its own colours";
  SetStyleServices(std::move(previous));
}

}  // namespace
