// Alignment order and anchors, BorderWidth, Disable/EnableAlign, constraints and auto size.

#include "tests/platform/controls/ControlTreeFixture.h"

namespace {

using AlignTest = ControlTreeTest;

// Expected is read by the index of the child, so it needs an entry for each of Children.
struct TAlignCase {
  const char* What;
  std::vector<std::pair<TAlign, TRect>> Children;  // alignment and requested bounds, in creation order
  std::vector<TRect> Expected;                      // bounds after alignment, same order
};
// Found by the test framework through the argument's namespace; without it a failing case would be
// printed as raw bytes.
void PrintTo(const TAlignCase& Case, std::ostream* Out) { *Out << Case.What; }


class AlignOrderTest : public ControlTreeTest, public ::testing::WithParamInterface<TAlignCase> {};

TEST_P(AlignOrderTest, ChildrenTakeTheirPlacesInTheFrameworksOrder) {
  // Top's client is 300 x 200.
  std::vector<TControl*> children;
  // Holds alignment back until every child exists. Otherwise each SetAlign would move its control
  // at once, and the requested positions that decide the order would be lost before the later
  // children arrive.
  Top->DisableAlign();
  for (const auto& [align, r] : GetParam().Children) {
    auto* c = Add<TProbeGraphic>(Top, r, clRed);
    c->SetAlign(align);
    children.push_back(c);
  }
  Top->EnableAlign();
  for (std::size_t i = 0; i < children.size(); ++i)
    EXPECT_EQ(children[i]->BoundsRect(), GetParam().Expected[i]) << GetParam().What << " child " << i;
}

// In the first case the bar asking for Top 5 beats the one asking for 50, so it takes 0 to 30 and
// the other follows at 30. In the third the client is left 300 - 40 - 50 = 210 wide and 200 - 10 -
// 15 = 175 high. In the last the bottom bar starts at 200 - 150 = 50 and overlaps the top bar, and
// the client stays at 150 with height 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignOrderTest,
    ::testing::Values(
        TAlignCase{"top bars stack by their Top, whatever their Left, Width and Top say",
                   {{alTop, Bounds(40, 50, 10, 20)}, {alTop, Bounds(7, 5, 99, 30)}},
                   {Bounds(0, 30, 300, 20), Bounds(0, 0, 300, 30)}},
        TAlignCase{"bottom bars: the lower one goes nearest the edge",
                   {{alBottom, Bounds(0, 100, 10, 20)}, {alBottom, Bounds(0, 150, 10, 30)}},
                   {Bounds(0, 150, 300, 20), Bounds(0, 170, 300, 30)}},
        TAlignCase{"top and bottom first, then left and right between them, client last",
                   {{alClient, Bounds(0, 0, 1, 1)},
                    {alLeft, Bounds(0, 0, 40, 1)},
                    {alRight, Bounds(0, 0, 50, 1)},
                    {alTop, Bounds(0, 0, 1, 10)},
                    {alBottom, Bounds(0, 0, 1, 15)}},
                   {Bounds(40, 10, 210, 175), Bounds(0, 10, 40, 175), Bounds(250, 10, 50, 175), Bounds(0, 0, 300, 10),
                    Bounds(0, 185, 300, 15)}},
        TAlignCase{"left panes by Left, right panes with the rightmost at the edge",
                   {{alLeft, Bounds(30, 0, 20, 1)}, {alLeft, Bounds(10, 0, 25, 1)}, {alRight, Bounds(200, 0, 30, 1)},
                    {alRight, Bounds(280, 0, 10, 1)}},
                   {Bounds(25, 0, 20, 200), Bounds(0, 0, 25, 200), Bounds(260, 0, 30, 200), Bounds(290, 0, 10, 200)}},
        TAlignCase{"more than fits: the client control gets nothing, not a negative size",
                   {{alTop, Bounds(0, 0, 1, 150)}, {alBottom, Bounds(0, 0, 1, 150)}, {alClient, Bounds(0, 0, 1, 1)}},
                   {Bounds(0, 0, 300, 150), Bounds(0, 50, 300, 150), Bounds(0, 150, 300, 0)}}));

TEST_F(AlignTest, BorderWidthShrinksTheRoomAndHiddenControlsTakeNone) {
  Top->SetBorderWidth(5);
  auto* bar = Add<TProbeGraphic>(Top, Bounds(0, 0, 10, 20), clRed);
  bar->SetAlign(alTop);
  auto* hidden = Add<TProbeGraphic>(Top, Bounds(0, 0, 10, 30), clRed);
  hidden->SetVisible(false);
  hidden->SetAlign(alTop);
  auto* rest = Add<TProbeGraphic>(Top, Bounds(0, 0, 10, 10), clRed);
  rest->SetAlign(alClient);
  // The border leaves a room of 290 x 190 starting at (5, 5). The bar takes 20 of the height, so
  // the rest starts at 25 and is 170 high.
  EXPECT_EQ(bar->BoundsRect(), Bounds(5, 5, 290, 20));
  EXPECT_EQ(rest->BoundsRect(), Bounds(5, 25, 290, 170));
  hidden->SetVisible(true);
  // The shown bar takes another 30: 25 + 30 = 55 and 170 - 30 = 140. This holds whichever of the
  // two bars lies on top.
  EXPECT_EQ(rest->BoundsRect(), Bounds(5, 55, 290, 140));
}

TEST_F(AlignTest, ChangingAnAlignedControlsSizeOrTheParentsSizeRealigns) {
  auto* bar = Add<TProbeGraphic>(Top, Bounds(0, 0, 10, 20), clRed);
  bar->SetAlign(alTop);
  auto* rest = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  rest->SetAlign(alClient);
  // No explicit realign is asked for: the new height alone pushes the client control down to 50
  // and leaves it 200 - 50 = 150.
  bar->SetHeight(50);
  EXPECT_EQ(rest->BoundsRect(), Bounds(0, 50, 300, 150));
  Top->SetBounds(100, 100, 400, 300);
  EXPECT_EQ(rest->BoundsRect(), Bounds(0, 50, 400, 250));
  EXPECT_EQ(bar->Width(), 400);
}

TEST_F(AlignTest, WhileAlignIsDisabledNothingMovesUntilItIsEnabledAgain) {
  auto* rest = Add<TProbeGraphic>(Top, Bounds(0, 0, 10, 10), clRed);
  Top->DisableAlign();
  rest->SetAlign(alClient);
  EXPECT_EQ(rest->BoundsRect(), Bounds(0, 0, 10, 10));
  Top->EnableAlign();
  EXPECT_EQ(rest->BoundsRect(), Bounds(0, 0, 300, 200));
}

struct TAnchorCase {
  const char* What;
  TAnchors Anchors;
  TRect After;  // the child at (100, 50, 40 x 20) after the parent's client grows from 300 x 200 to 400 x 260
};
void PrintTo(const TAnchorCase& Case, std::ostream* Out) { *Out << Case.What; }


class AnchorTest : public ControlTreeTest, public ::testing::WithParamInterface<TAnchorCase> {};

TEST_P(AnchorTest, AnchoredSidesKeepTheirDistanceToTheParentsEdges) {
  auto* c = Add<TProbeWindow>(Top, Bounds(100, 50, 40, 20), clRed);
  c->SetAnchors(GetParam().Anchors);
  // The parent grows by 100 across and 60 down after the anchors are set, so the distances to keep
  // are those of the 300 x 200 client.
  Top->SetBounds(100, 100, 400, 260);
  EXPECT_EQ(c->BoundsRect(), GetParam().After) << GetParam().What;
}

// A right anchor alone moves the child by the growth, 100 + 100 = 200, while opposite anchors
// stretch it to 40 + 100 = 140 by 20 + 60 = 80. With no horizontal anchor the centre at 120 of 300
// goes to 160 of 400, and half the width is taken off to give a Left of 140.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTest,
    ::testing::Values(TAnchorCase{"left and top stay", {akLeft, akTop}, Bounds(100, 50, 40, 20)},
                      TAnchorCase{"right keeps its distance", {akRight, akTop}, Bounds(200, 50, 40, 20)},
                      TAnchorCase{"both sides stretch", {akLeft, akRight, akTop, akBottom}, Bounds(100, 50, 140, 80)},
                      TAnchorCase{"bottom only moves down", {akLeft, akBottom}, Bounds(100, 110, 40, 20)},
                      TAnchorCase{"no horizontal anchor keeps the centre proportional", {akTop},
                                  Bounds(120 * 400 / 300 - 20, 50, 40, 20)}));

TEST_F(AlignTest, ConstraintsClampEverySizeChangeAndRefusalsKeepTheOldBounds) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed);
  c->Constraints()->SetMinWidth(30);
  c->Constraints()->SetMaxHeight(60);
  // The width of 10 is raised to the minimum of 30 and the height of 100 is cut to the maximum of
  // 60.
  c->SetBounds(0, 0, 10, 100);
  EXPECT_EQ(c->BoundsRect(), Bounds(0, 0, 30, 60));
  c->Constraints()->SetMaxWidth(20);  // below the minimum: the minimum follows
  EXPECT_EQ(c->Constraints()->MinWidth(), 20);
  EXPECT_EQ(c->Width(), 20);

  // The handler sees the requested width before the constraints are applied. It accepts 15 because
  // that is below 20, and only then is the width raised to 20; asked afterwards, it would have
  // refused.
  c->OnCanResize = [](TObject*, Integer& W, Integer&, bool& Resize) { Resize = W < 20; };
  c->SetBounds(5, 5, 15, 15);
  EXPECT_EQ(c->BoundsRect(), Bounds(5, 5, 20, 15));  // the minimum still applies
  c->SetBounds(7, 7, 40, 40);
  // A refusal drops the whole change, so the position stays at (5, 5) as well.
  EXPECT_EQ(c->BoundsRect(), Bounds(5, 5, 20, 15));
  c->OnCanResize = nullptr;
  c->SetBounds(0, 0, -5, -5);
  // The height is the one to check here, since the minimum keeps the width at 20.
  EXPECT_EQ(c->Height(), 0);  // sizes never go negative
}

// Reports a fixed wanted size, so a test can tell which side came from auto size and which from
// alignment.
class TSizedLabel : public TProbeGraphic {
public:
  using TProbeGraphic::TProbeGraphic;
  Integer Wanted = 77;

protected:
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override {
    NewWidth = Wanted;
    NewHeight = 13;
    return true;
  }
};

TEST_F(AlignTest, AutoSizeAsksTheControlForItsSizeButAlignmentKeepsItsSide) {
  auto* label = Add<TSizedLabel>(Top, Bounds(0, 0, 10, 10), clRed);
  label->SetAutoSize(true);
  EXPECT_EQ(label->BoundsRect(), Bounds(0, 0, 77, 13));
  label->SetAlign(alTop);
  // Alignment to the top dictates the width of 300, while the height of 13 is still the label's
  // own.
  EXPECT_EQ(label->BoundsRect(), Bounds(0, 0, 300, 13));
}

TEST_F(AlignTest, AnAutoSizedWindowWrapsItsChildrenAndFollowsThem) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 10, 200, 150), clBlue);
  panel->SetStyle(panel->Style() | WS_BORDER);
  panel->SetBorderWidth(3);
  auto* a = Add<TProbeGraphic>(panel, Bounds(5, 5, 40, 20), clRed);
  Add<TProbeGraphic>(panel, Bounds(20, 30, 30, 10), clRed);
  ShowTop();
  panel->SetAutoSize(true);
  // The children reach right to 20 + 30 = 50 and down to 30 + 10 = 40. To that come the border
  // width of 3 and two pixels for the window's border, one on each side.
  EXPECT_EQ(panel->BoundsRect(), Bounds(10, 10, 50 + 3 + 2, 40 + 3 + 2));
  a->SetWidth(80);
  // The first child now reaches furthest, to 5 + 80 = 85.
  EXPECT_EQ(panel->Width(), 85 + 3 + 2);
}

TEST_F(AlignTest, ResizingAnnouncesTheNewBoundsThenSendsWmSizeAndFiresOnResize) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed);
  c->SetStyle(c->Style() | WS_BORDER);
  LPARAM size = 0;
  Integer resizes = 0, widthBefore = 0, widthAnnounced = 0, widthAfter = 0;
  // The former procedure is kept and called from the replacement, because the control would
  // otherwise no longer process its messages. The width changes inside that call, so it is read on
  // both sides of it.
  const auto logged = c->WindowProc;
  c->WindowProc = [&, logged](TMessage& M) {
    if (M.Msg == WM_SIZE) size = M.LParam;
    if (M.Msg == WM_WINDOWPOSCHANGED) {
      // A handler acting before the framework compares the new size with the old one.
      widthBefore = c->Width();
      widthAnnounced = reinterpret_cast<const WINDOWPOS*>(M.LParam)->cx;
    }
    logged(M);
    if (M.Msg == WM_WINDOWPOSCHANGED) widthAfter = c->Width();
  };
  c->OnResize = [&](TObject*) { ++resizes; };
  c->SetBounds(0, 0, 80, 60);
  EXPECT_EQ(widthBefore, 50);
  EXPECT_EQ(widthAnnounced, 80);
  EXPECT_EQ(widthAfter, 80);
  // WM_SIZE carries the client size: 80 x 60 less one border pixel on each side.
  EXPECT_EQ(size, MakeLParam(78, 58));
  EXPECT_EQ(resizes, 1);
  c->SetBounds(10, 10, 80, 60);  // a move is no resize
  EXPECT_EQ(resizes, 1);
}

}  // namespace
