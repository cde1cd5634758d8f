// The control tree: parents and z-order, the messages tree changes send, inherited font and
// colour, text, visibility and enabling, and what destruction leaves behind.

#include "tests/platform/controls/ControlTreeFixture.h"
#include "tests/platform/TestSupport.h"

namespace {

using TreeTest = ControlTreeTest;

// The list runs from the back of the z-order to the front, so the last element is the topmost
// child.
std::vector<TControl*> Children(TWinControl* Parent) {
  std::vector<TControl*> out;
  for (Integer i = 0; i < Parent->ControlCount(); ++i) out.push_back(Parent->Controls(i));
  return out;
}

TEST_F(TreeTest, ReparentingMovesTheControlToTheTopOfTheNewParentAndTellsBothParents) {
  auto* a = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed, u"A");
  auto* b = Add<TProbeWindow>(Top, Bounds(60, 0, 50, 50), clBlue, u"B");
  auto* label = Add<TProbeGraphic>(a, Bounds(0, 0, 10, 10), clGreen);
  // Building the tree may already have sent messages to a and b. Clearing both logs leaves only
  // those of the move below.
  a->Messages.clear();
  b->Messages.clear();

  label->SetParent(b);

  EXPECT_EQ(Children(a), std::vector<TControl*>{});
  EXPECT_EQ(Children(b), std::vector<TControl*>{label});
  EXPECT_EQ(label->Parent(), b);
  // Each parent must get both messages, the one losing the child as well as the one gaining it.
  EXPECT_TRUE(a->Got(CM_CONTROLLISTCHANGE) && a->Got(CM_CONTROLCHANGE));
  EXPECT_TRUE(b->Got(CM_CONTROLLISTCHANGE) && b->Got(CM_CONTROLCHANGE));
  EXPECT_TRUE(b->ContainsControl(label));
  // Top holds the label only by way of b, so ContainsControl has to look through every level and
  // not just at direct children.
  EXPECT_TRUE(Top->ContainsControl(label));
  EXPECT_FALSE(a->ContainsControl(label));
}

TEST_F(TreeTest, AControlCannotBecomeItsOwnAncestor) {
  auto* outer = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed, u"Outer");
  auto* inner = Add<TProbeWindow>(outer, Bounds(0, 0, 50, 50), clBlue, u"Inner");
  // A control counts as its own ancestor here, so naming itself as parent fails just as naming a
  // descendant does.
  EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
  EXPECT_EQ(MessageOf([&] { outer->SetParent(inner); }), u"Control 'Outer' cannot be placed inside its own child");
  // The refused calls leave the old parent in place.
  EXPECT_EQ(outer->Parent(), Top);
}

TEST_F(TreeTest, BringToFrontAndSendToBackReorderAmongAllChildren) {
  auto* a = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  // The graphic control sits between the two windows so that the reordering has to cross a child
  // of the other kind.
  auto* g = Add<TProbeGraphic>(Top, Bounds(0, 0, 10, 10), clRed);
  auto* b = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  a->BringToFront();
  // From a, g, b the first call gives g, b, a. Sending b to the back then gives b, g, a, with the
  // window behind the graphic control in the child list.
  EXPECT_EQ(Children(Top), (std::vector<TControl*>{g, b, a}));
  b->SendToBack();
  EXPECT_EQ(Children(Top), (std::vector<TControl*>{b, g, a}));
}

TEST_F(TreeTest, ControlAtPosFindsTheTopmostVisibleChildAndHonoursTheFilters) {
  auto* win = Add<TProbeWindow>(Top, Bounds(0, 0, 50, 50), clRed);
  auto* below = Add<TProbeGraphic>(Top, Bounds(0, 0, 40, 40), clRed);
  auto* above = Add<TProbeGraphic>(Top, Bounds(20, 20, 40, 40), clRed);
  // win starts at Top's origin, so a point such as (5, 5) reads the same in both, and inner covers
  // it.
  auto* inner = Add<TProbeGraphic>(win, Bounds(0, 0, 10, 10), clRed);

  // Both graphic controls cover (25, 25) and the later one wins. Only below reaches (5, 5).
  // Windowed children are passed over unless the third argument is true, and the fourth makes the
  // search go down into them.
  EXPECT_EQ(Top->ControlAtPos(TPoint(25, 25), false), above);
  EXPECT_EQ(Top->ControlAtPos(TPoint(5, 5), false), below);
  // Windowed children lie above every graphic one.
  EXPECT_EQ(Top->ControlAtPos(TPoint(25, 25), false, true), win);
  EXPECT_EQ(Top->ControlAtPos(TPoint(5, 5), false, true, true), inner);
  // With the second argument false a disabled control is passed over and the one beneath it is
  // found. With true it is found like any other.
  above->SetEnabled(false);
  EXPECT_EQ(Top->ControlAtPos(TPoint(25, 25), false), below);
  EXPECT_EQ(Top->ControlAtPos(TPoint(25, 25), true), above);
  // Hiding is stricter than disabling, as the second argument doesn't bring the control back. win
  // still covers (5, 5), but windowed children weren't asked for, so the result is null.
  below->SetVisible(false);
  EXPECT_EQ(Top->ControlAtPos(TPoint(5, 5), true), nullptr);
}

TEST_F(TreeTest, ParentFontAndColourFlowToChildrenUntilTheyChooseTheirOwn) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed);
  // Add was given a colour for the panel, so it has to be told to follow its parent again. The
  // child below is made without Add and so has no colour chosen for it.
  panel->SetParentColor(true);
  auto* child = new TProbeGraphic(Top);
  child->SetParent(panel);

  Top->SetColor(clYellow);
  Top->Font()->SetSize(14);
  EXPECT_EQ(panel->Color(), clYellow);
  EXPECT_EQ(child->Color(), clYellow);
  EXPECT_EQ(child->Font()->Size(), 14);
  EXPECT_TRUE(child->ParentFont());

  // Changing the font through the child's own Font object is enough to clear ParentFont.
  child->Font()->SetSize(9);
  EXPECT_FALSE(child->ParentFont());
  // The new size 20 reaches the panel, which still follows Top, but stops at the child with its
  // own 9.
  Top->Font()->SetSize(20);
  EXPECT_EQ(child->Font()->Size(), 9);
  EXPECT_EQ(panel->Font()->Size(), 20);

  // Following again takes effect at once: the child picks up the present 20 without waiting for
  // another change of the parent's font.
  child->SetParentFont(true);
  EXPECT_EQ(child->Font()->Size(), 20);
}

TEST_F(TreeTest, ReadingOrderFlowsToChildrenAndOnlyRightToLeftMirrorsAlignment) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed);
  auto* child = new TProbeGraphic(Top);
  child->SetParent(panel);
  // The child hangs two levels below Top, so the mode has to pass through the panel to reach it.
  Top->SetBiDiMode(bdRightToLeft);
  EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
  EXPECT_TRUE(child->ParentBiDiMode());
  EXPECT_TRUE(child->UseRightToLeftAlignment());

  // Right-to-left reading holds for all three right-to-left modes, but mirrored alignment only for
  // bdRightToLeft itself.
  struct {
    TBiDiMode Mode;
    bool Alignment, Reading;
  } const modes[] = {{bdLeftToRight, false, false},
                     {bdRightToLeft, true, true},
                     {bdRightToLeftNoAlign, false, true},
                     {bdRightToLeftReadingOnly, false, true}};
  for (const auto& m : modes) {
    child->SetBiDiMode(m.Mode);
    EXPECT_EQ(child->UseRightToLeftAlignment(), m.Alignment) << m.Mode;
    EXPECT_EQ(child->UseRightToLeftReading(), m.Reading) << m.Mode;
  }
  // Setting a mode in the loop made the child stop following its parent. It keeps the last mode of
  // the table until SetParentBiDiMode(true) below.
  EXPECT_FALSE(child->ParentBiDiMode());
  Top->SetBiDiMode(bdLeftToRight);
  EXPECT_EQ(child->BiDiMode(), bdRightToLeftReadingOnly) << "a mode of its own stays";
  child->SetParentBiDiMode(true);
  EXPECT_EQ(child->BiDiMode(), bdLeftToRight);

  // A control put on a parent takes the parent's mode.
  auto* late = new TProbeGraphic(Top);
  panel->SetBiDiMode(bdRightToLeftNoAlign);
  late->SetParent(panel);
  EXPECT_EQ(late->BiDiMode(), bdRightToLeftNoAlign);
}

TEST_F(TreeTest, TextChangesSendSetTextThenTextChangedOnlyWhenDifferent) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  c->Messages.clear();
  c->SetText(u"abc");
  EXPECT_EQ(c->Text(), u"abc");
  auto sets = std::count(c->Messages.begin(), c->Messages.end(), WM_SETTEXT);
  auto changes = std::count(c->Messages.begin(), c->Messages.end(), CM_TEXTCHANGED);
  EXPECT_EQ(sets, 1);
  EXPECT_EQ(changes, 1);
  // The counts above show that each message is there exactly once, so comparing the two offsets
  // really compares their order.
  const auto setAt = std::find(c->Messages.begin(), c->Messages.end(), WM_SETTEXT);
  EXPECT_LT(setAt - c->Messages.begin(),
            std::find(c->Messages.begin(), c->Messages.end(), CM_TEXTCHANGED) - c->Messages.begin());
  c->Messages.clear();
  // Caption and Text share one value, so setting the same string through the other setter is no
  // change and sends nothing.
  c->SetCaption(u"abc");
  EXPECT_FALSE(c->Got(WM_SETTEXT) || c->Got(CM_TEXTCHANGED));

  // Room for three characters holds two and the terminator, so "abc" is cut to "ab". The result
  // counts the characters copied without the terminator.
  Char small[3];
  EXPECT_EQ(c->Perform(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
  EXPECT_EQ(String(small), u"ab");
}

TEST_F(TreeTest, ADisabledParentLeavesItsChildrensOwnEnabledAlone) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed);
  auto* child = Add<TProbeWindow>(panel, Bounds(0, 0, 10, 10), clRed);
  child->Messages.clear();
  panel->SetEnabled(false);
  // Enabled is the control's own setting, while IsEnabledInTree also asks the parents. Disabling
  // the panel changes only the second, and the child gets no message about it.
  EXPECT_TRUE(child->Enabled());
  EXPECT_FALSE(child->IsEnabledInTree());
  EXPECT_FALSE(child->Got(CM_ENABLEDCHANGED));
  panel->SetEnabled(true);
  EXPECT_TRUE(child->IsEnabledInTree());
}

TEST_F(TreeTest, ShowingFollowsTheWholeChainAndIsAnnounced) {
  auto* panel = Add<TProbeWindow>(Top, Bounds(0, 0, 100, 100), clRed);
  auto* child = Add<TProbeWindow>(panel, Bounds(0, 0, 10, 10), clRed);
  // The child is visible by its own setting, but Top isn't shown yet, and Showing needs the whole
  // chain.
  EXPECT_FALSE(child->Showing());
  ShowTop();
  EXPECT_TRUE(child->Showing());
  EXPECT_TRUE(child->HandleAllocated());
  child->Messages.clear();
  panel->Hide();
  EXPECT_FALSE(child->Showing());
  // Hiding the panel leaves the child's own Visible alone. Only Showing and the state of the
  // window change, and the child is told by CM_SHOWINGCHANGED.
  EXPECT_TRUE(child->Visible());
  EXPECT_TRUE(child->Got(CM_SHOWINGCHANGED));
  EXPECT_FALSE(IsWindowVisible(child->Handle()));
}

TEST_F(TreeTest, FreeingAParentDetachesChildrenAndFreeingAChildLeavesTheParent) {
  // None of the three controls has an owner, so only the deletes in this test free them and what
  // it sees comes from the parent link alone.
  auto* panel = new TProbeWindow(nullptr);
  panel->SetParent(Top);
  auto* child = new TProbeGraphic(nullptr);
  child->SetParent(panel);
  auto* other = new TProbeWindow(nullptr);
  other->SetParent(panel);

  delete other;
  EXPECT_EQ(Children(panel), std::vector<TControl*>{child});
  // Deleting a parent doesn't delete a graphic child it doesn't own. The child is left without a
  // parent and has to be deleted separately below.
  delete panel;
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_EQ(Children(Top), std::vector<TControl*>{});
  delete child;
}

TEST_F(TreeTest, HandlesMapBackToTheirControlsAndReachTheMessageProcedure) {
  auto* c = Add<TProbeWindow>(Top, Bounds(0, 0, 10, 10), clRed);
  // The handle is kept in a variable because it is looked up again after the control is gone.
  HWND h = c->Handle();
  EXPECT_EQ(FindControl(h), c);
  EXPECT_EQ(GetParent(h), Top->Handle());
  c->Messages.clear();
  // A posted message waits in the queue, so it reaches the control only when ProcessMessages runs.
  // SendMessage further down returns its answer directly.
  PostMessage(h, WM_USER + 1, 0, 0);
  TTestDriver::ProcessMessages();
  EXPECT_TRUE(c->Got(WM_USER + 1));
  EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 0);
  delete c;
  EXPECT_EQ(FindControl(h), nullptr);
  EXPECT_FALSE(IsWindow(h));
}

// Answers reflected notifications (CN_BASE and up) with a result of its own and logs them.
class TNotifiedChild : public TCustomControl {
public:
  explicit TNotifiedChild(TComponent* Owner) : TCustomControl(Owner) {}
  std::vector<std::pair<UINT, LPARAM>> Reflected;

protected:
  void Dispatch(TMessage& Message) override {
    // Reflected messages end here with the child's own result and never reach the base class.
    // Everything below CN_BASE is handled as usual.
    if (Message.Msg >= CN_BASE) {
      Reflected.emplace_back(Message.Msg, Message.LParam);
      Message.Result = 77;
      return;
    }
    TCustomControl::Dispatch(Message);
  }
};

// A parent that takes WM_COMMAND itself, as a form serving its own buttons would.
class TCommandTaker : public TCustomControl {
public:
  explicit TCommandTaker(TComponent* Owner) : TCustomControl(Owner) {}
  Integer Commands = 0;

protected:
  void Dispatch(TMessage& Message) override {
    // Returning without calling the base Dispatch is what stops the reflection: the child named in
    // the message hears nothing.
    if (Message.Msg == WM_COMMAND) {
      ++Commands;
      return;
    }
    TCustomControl::Dispatch(Message);
  }
};

TEST_F(TreeTest, ChildNotificationsAreReflectedBackToTheChildWithItsAnswer) {
  auto* child = Add<TNotifiedChild>(Top, Bounds(0, 0, 20, 20), clRed);
  HWND h = child->Handle();
  // The messages name their child in different ways: by a handle in LParam, by hwndFrom in the
  // header, by hwndItem, or by a control identifier.
  NMHDR header;
  header.hwndFrom = h;
  DRAWITEMSTRUCT draw;
  draw.CtlType = ODT_LISTBOX;
  draw.hwndItem = h;
  DELETEITEMSTRUCT deleted;
  deleted.hwndItem = h;
  // MEASUREITEMSTRUCT has no window handle, so the child is found by identifier. The 12 set here
  // must match CtlID below.
  SetWindowLong(h, GWL_ID, 12);
  MEASUREITEMSTRUCT measure;
  measure.CtlType = ODT_COMBOBOX;
  measure.CtlID = 12;
  const auto handle = reinterpret_cast<LPARAM>(h);
  const struct {
    const char* Name;
    UINT Msg;
    LPARAM LParam;
  } cases[] = {
      {"command", WM_COMMAND, handle},
      {"notify", WM_NOTIFY, reinterpret_cast<LPARAM>(&header)},
      {"draw item", WM_DRAWITEM, reinterpret_cast<LPARAM>(&draw)},
      {"delete item", WM_DELETEITEM, reinterpret_cast<LPARAM>(&deleted)},
      {"measure item by its identifier", WM_MEASUREITEM, reinterpret_cast<LPARAM>(&measure)},
      {"horizontal scroll", WM_HSCROLL, handle},
      {"vertical scroll", WM_VSCROLL, handle},
      {"edit colour", WM_CTLCOLOREDIT, handle},
      {"static colour", WM_CTLCOLORSTATIC, handle},
      {"message box colour", 0x0132, handle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    child->Reflected.clear();
    // The message goes to the parent, yet the result is the 77 that only the child sets, so the
    // child's answer has to travel back through Top.
    EXPECT_EQ(SendMessage(Top->Handle(), c.Msg, 5, c.LParam), 77);
    // Exactly one message may arrive, with CN_BASE added to its number and LParam passed on
    // unchanged.
    EXPECT_EQ(child->Reflected, (std::vector<std::pair<UINT, LPARAM>>{{CN_BASE + c.Msg, c.LParam}}));
  }
}

TEST_F(TreeTest, NotificationsNamingNoControlAndOnesAParentHandlesAreNotReflected) {
  auto* child = Add<TNotifiedChild>(Top, Bounds(0, 0, 20, 20), clRed);
  DRAWITEMSTRUCT menuDraw;
  // For a menu item hwndItem is not a control's window. It holds the child's handle on purpose
  // here, so that only the item type can keep the message from being reflected.
  menuDraw.CtlType = ODT_MENU;
  menuDraw.hwndItem = child->Handle();
  SendMessage(Top->Handle(), WM_COMMAND, 1, 0);                 // a menu or accelerator command
  SendMessage(Top->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);        // the window's own scroll bar
  SendMessage(Top->Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuDraw));
  SendMessage(Top->Handle(), WM_NOTIFY, 0, 0);
  MEASUREITEMSTRUCT unnumbered;
  unnumbered.CtlType = ODT_LISTBOX;
  SendMessage(Top->Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&unnumbered));
  EXPECT_TRUE(child->Reflected.empty());

  auto* taker = Add<TCommandTaker>(Top, Bounds(30, 0, 50, 50), clRed);
  auto* inner = Add<TNotifiedChild>(taker, Bounds(0, 0, 20, 20), clRed);
  // LParam names inner, a direct child of taker, so this command would be reflected if taker
  // didn't handle it first.
  SendMessage(taker->Handle(), WM_COMMAND, 0, reinterpret_cast<LPARAM>(inner->Handle()));
  EXPECT_EQ(taker->Commands, 1);
  EXPECT_TRUE(inner->Reflected.empty());
}

TEST_F(TreeTest, ClientCoordinatesAccountForParentsAndFrames) {
  Top->SetStyle(Top->Style() | WS_BORDER);
  auto* panel = Add<TProbeWindow>(Top, Bounds(10, 20, 100, 100), clRed);
  panel->SetStyle(panel->Style() | WS_BORDER);
  auto* label = Add<TProbeGraphic>(panel, Bounds(5, 6, 10, 10), clRed);
  // Top at (100, 100) with a 1-pixel border, panel's client at +1 as well.
  EXPECT_EQ(label->ClientToScreen(TPoint(0, 0)), TPoint(100 + 1 + 10 + 1 + 5, 100 + 1 + 20 + 1 + 6));
  // This is the same sum backwards: 117 is 100 + 1 + 10 + 1 + 5 and 128 is 100 + 1 + 20 + 1 + 6,
  // which leads to the label's origin.
  EXPECT_EQ(label->ScreenToClient(TPoint(117, 128)), TPoint(0, 0));
  // Only what lies between the label and Top's client area counts, so Top's position and its own
  // border are left out. The result is (17, 28).
  EXPECT_EQ(label->ClientToParent(TPoint(1, 1), Top), TPoint(1 + 5 + 1 + 10, 1 + 6 + 1 + 20));
  // Top is only the owner of this control, and an owner doesn't stand in for a parent. The control
  // was given no name, so the quotes in the message are empty.
  EXPECT_EQ(MessageOf<EInvalidOperation>([&] { (new TProbeGraphic(Top))->ClientToScreen(TPoint(0, 0)); }),
            u"Control '' has no parent window");
}

}  // namespace
