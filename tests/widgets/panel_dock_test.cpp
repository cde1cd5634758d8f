// The panel as a dock site: its dock manager lays a client dropped on it out below a 14-pixel
// caption bar (beside it in a panel aligned to the top or bottom, the caption turned), inside the
// panel's border; the bar's colours follow the client's focus, it ends in a close glyph that hides
// the client, and without client captions the dock tree's own grabber shows.

#include <gtest/gtest.h>

#include "platform/controls/ControlDock.h"
#include "platform/controls/TestDriver.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzPanel.h"
#include "widgets/RzPanelDockManager.h"

using namespace Rz;

namespace {

constexpr Integer kBar = 14;

class RzPanelDocking : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Site = new TRzPanel(Form);
    Site->SetParent(Host);
    Site->SetBounds(0, 0, 160, 280);
    Site->SetAlign(alLeft);
    Site->SetBorderOuter(fsNone);
    Site->SetDockSite(true);
    Client = new TRzPanel(Form);
    Client->SetParent(Host);
    Client->SetBounds(220, 40, 120, 90);
    Client->SetCaption(u"Readings");
    Client->SetDragKind(dkDock);
    Client->SetDragMode(dmAutomatic);
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    if (TWinControl* host = Client->HostDockSite(); host != nullptr && host != Site) delete host;
    SimpleControlsTest::TearDown();
  }
  // The user drags the client by its middle onto the site's middle.
  void DropOnSite() {
    const TPoint to = Client->ScreenToClient(Site->ClientToScreen(TPoint(Site->Width() / 2, Site->Height() / 2)));
    TTestDriver::Drag(Client, TPoint(60, 45), to);
  }
  int CountIn(const TRect& Area, TColor Color) { return CountNear(Area, Color); }

  TRzPanel* Site = nullptr;
  TRzPanel* Client = nullptr;
};

TEST_F(RzPanelDocking, ADroppedClientLiesBelowACaptionBarWithItsTextAndACloseGlyph) {
  EXPECT_NE(dynamic_cast<TRzPanelDockManager*>(Site->DockManager()), nullptr);
  EXPECT_TRUE(Site->DoubleBuffered());
  DropOnSite();
  ASSERT_EQ(Client->HostDockSite(), Site);
  EXPECT_EQ(Client->BoundsRect(), TRect(0, kBar, 160, 280));
  Snap();
  // Not focused: the inactive caption colours, the text from the bar's left, the glyph at its right.
  EXPECT_TRUE(Is(120, 1, clInactiveCaption));
  EXPECT_TRUE(Is(159, 13, clInactiveCaption));
  const TRect text = InkBounds(TRect(0, 0, 145, kBar), clInactiveCaption);
  EXPECT_GE(text.Left, 2);
  EXPECT_LE(text.Left, 4);
  EXPECT_GT(text.Width(), 30) << "\"Readings\"";
  const TRect glyph = InkBounds(TRect(145, 0, 160, kBar), clInactiveCaption);
  EXPECT_FALSE(IsRectEmpty(glyph));
  EXPECT_GE(glyph.Left, 145);
  EXPECT_LE(glyph.Right, 158);
  EXPECT_GT(CountIn(glyph, clInactiveCaptionText), 0);

  // Focused, the active ones.
  Client->SetFocus();
  Snap();
  EXPECT_TRUE(Is(120, 1, clActiveCaption));
  EXPECT_GT(CountIn(InkBounds(TRect(145, 0, 160, kBar), clActiveCaption), clCaptionText), 0);

  // The glyph closes the client: it hides, and the bar goes with it.
  TTestDriver::Click(Site, 152, 6);
  EXPECT_FALSE(Client->Visible());
  Snap();
  EXPECT_EQ(CountIn(TRect(0, 0, 160, kBar), clActiveCaption), 0);
}

TEST_F(RzPanelDocking, APanelAlignedToTheTopHasItsBarsAtTheLeftWithTheCaptionReadingUpward) {
  Site->SetAlign(alTop);
  Site->SetHeight(120);
  DropOnSite();
  ASSERT_EQ(Client->HostDockSite(), Site);
  EXPECT_EQ(Client->BoundsRect(), TRect(kBar, 0, Site->Width(), 120));
  Snap();
  EXPECT_TRUE(Is(1, 60, clInactiveCaption));
  // The close glyph at the bar's top, the caption turned along the rest of it from the foot.
  const TRect glyph = InkBounds(TRect(0, 0, kBar, 13), clInactiveCaption);
  EXPECT_FALSE(IsRectEmpty(glyph));
  const TRect text = InkBounds(TRect(0, 14, kBar, 120), clInactiveCaption);
  ASSERT_FALSE(IsRectEmpty(text));
  EXPECT_GT(text.Height(), 2 * text.Width()) << "the caption runs along the bar";
  EXPECT_GE(text.Bottom, 110) << "it starts at the bar's foot";
  EXPECT_GT(CountIn(text, clCaptionText), 0);
}

TEST_F(RzPanelDocking, TheBorderHoldsTheClientsAndCaptionsCanGiveWayToPlainGrabbers) {
  Site->SetBorderOuter(fsGroove);
  DropOnSite();
  ASSERT_EQ(Client->HostDockSite(), Site);
  EXPECT_EQ(Client->BoundsRect(), TRect(2, 2 + kBar, 158, 278));
  Site->SetShowDockClientCaptions(false);
  Snap();
  EXPECT_TRUE(Is(120, 3, clBtnFace)) << "no caption bar";
  EXPECT_GT(CountIn(TRect(2, 2, 158, 2 + kBar), clBtnHighlight), 20) << "the grabber's ridges";
}

}  // namespace
