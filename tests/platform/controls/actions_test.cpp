/*
 * Checks how an action hands its values and handler to the controls and menu items bound to it,
 * and how a click travels back through the action's update, the list's handler and the action's
 * own handler. The fixture wires one action into one list and gives it a handler that records each
 * run in a shared log. Most tests compare that log as a whole, so the order and number of the
 * calls matter as much as their presence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/ActnList.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Menus.h"

namespace {

class ActionsTest : public ::testing::Test {
protected:
  ActionsTest() {
    action = new TAction(&form);
    action->SetName(u"SaveAction");
    action->SetActionList(list);
    action->SetCaption(u"&Save");
    action->SetHint(u"Save the test");
    action->OnExecute = TNotifyEvent(this, &ActionsTest::Execute, u"Execute");
  }

  // Handlers are methods, as in forms: a control's OnClick is "the action's" only when it is the
  // same method of the same object.
  void Execute(TObject* Sender) {
    log.push_back(u"execute " + Sender->ClassName());
    // Read while the action is executing, since the component is null again once the click
    // returns. The null check covers the test that frees the action and still clicks an item
    // holding this handler.
    seen = action != nullptr ? action->ActionComponent() : nullptr;
  }

  // Declared ahead of the list because the list's initializer takes its address, and members are
  // built in declaration order.
  TComponent form{nullptr};
  TActionList* list = new TActionList(&form);
  TAction* action;
  std::vector<String> log;
  TComponent* seen = nullptr;
};

TEST_F(ActionsTest, BoundControlTakesTheActionsValuesAndFollowsItsChanges) {
  TControl control(nullptr);
  control.SetAction(action);
  EXPECT_EQ(control.Caption(), u"&Save");
  EXPECT_EQ(control.Hint(), u"Save the test");
  EXPECT_TRUE(control.Enabled());

  action->SetCaption(u"Save &all");
  action->SetEnabled(false);
  action->SetHint(u"Save everything");
  action->SetVisible(false);
  EXPECT_EQ(control.Caption(), u"Save &all");
  EXPECT_FALSE(control.Enabled());
  EXPECT_EQ(control.Hint(), u"Save everything");
  EXPECT_FALSE(control.Visible());
}

TEST_F(ActionsTest, PropertySetOnTheControlByHandIsNoLongerLinked) {
  TControl control(nullptr);
  control.SetAction(action);
  // The link is kept per property: a caption of its own cuts the control off from the action's
  // caption only.
  control.SetCaption(u"Mine");
  action->SetCaption(u"Theirs");
  EXPECT_EQ(control.Caption(), u"Mine");
  // Other properties keep following.
  action->SetEnabled(false);
  EXPECT_FALSE(control.Enabled());
}

TEST_F(ActionsTest, ClickingTheControlExecutesTheActionWithTheControlAsComponent) {
  TControl control(nullptr);
  control.SetAction(action);
  control.Click();
  EXPECT_EQ(seen, &control);
  EXPECT_EQ(action->ActionComponent(), nullptr);
  EXPECT_EQ(log, (std::vector<String>{u"execute TAction"}));

  // A handler of the control's own runs instead of the action.
  control.OnClick = [this](TObject*) { log.push_back(u"own"); };
  control.Click();
  EXPECT_EQ(log.back(), u"own");
}

TEST_F(ActionsTest, ALambdaTakenFromTheActionStillRunsAsTheActions) {
  std::vector<TObject*> senders;
  action->OnExecute = [&](TObject* Sender) { senders.push_back(Sender); };
  // Handled is left alone, so execution goes on to the action's lambda. The "list" entry proves
  // that the click went through the action rather than calling a copy of the lambda directly.
  list->OnExecute = [this](TBasicAction*, bool&) { log.push_back(u"list"); };
  TControl control(nullptr);
  control.SetAction(action);
  ASSERT_TRUE(control.OnClick.Assigned());
  control.Click();
  EXPECT_EQ(senders, std::vector<TObject*>{action});
  EXPECT_EQ(log, std::vector<String>{u"list"});

  // A new lambda on the action reaches the control the same way.
  std::vector<TObject*> laterSenders;
  action->SetOnExecute([&](TObject* Sender) { laterSenders.push_back(Sender); });
  control.Click();
  EXPECT_EQ(laterSenders, std::vector<TObject*>{action});

  // One of the control's own runs with the control as Sender and leaves the action alone.
  senders.clear();
  control.OnClick = [&](TObject* Sender) { senders.push_back(Sender); };
  control.Click();
  EXPECT_EQ(senders, std::vector<TObject*>{&control});
}

TEST_F(ActionsTest, AControlUnboundFromALambdaActionKeepsItsHandler) {
  int runs = 0;
  action->OnExecute = [&](TObject*) { ++runs; };
  TControl control(nullptr);
  control.SetAction(action);
  // Unbinding does not clear the handler the control took, so the click below still counts one
  // run.
  control.SetAction(nullptr);
  control.Click();
  EXPECT_EQ(runs, 1);
}

TEST_F(ActionsTest, ExecuteUpdatesFirstAndADisabledActionDoesNothing) {
  // The log's length drives the state. In the first run the update makes it 1, the action stays
  // enabled and the handler makes it 2. In the second the update makes it 3, which disables the
  // action before its handler is reached.
  action->OnUpdate = [this](TObject*) {
    log.push_back(u"update");
    action->SetEnabled(log.size() < 3);
  };
  EXPECT_TRUE(action->Execute());
  EXPECT_FALSE(action->Execute());  // the update disabled it
  EXPECT_EQ(log, (std::vector<String>{u"update", u"execute TAction", u"update"}));
}

TEST_F(ActionsTest, ListHandlerMayTakeOverExecutionAndASuspendedListRunsNothing) {
  // The first call finds one entry and claims the execution. The second finds two, leaves Handled
  // false, and the action's own handler adds the third.
  list->OnExecute = [this](TBasicAction* Action, bool& Handled) {
    log.push_back(u"list " + static_cast<TComponent*>(Action)->Name());
    Handled = log.size() == 1;
  };
  action->Execute();  // handled by the list
  action->Execute();  // not handled: the action's own handler runs
  EXPECT_EQ(log, (std::vector<String>{u"list SaveAction", u"list SaveAction", u"execute TAction"}));
  log.clear();
  list->SetState(asSuspended);
  EXPECT_FALSE(action->Execute());
  EXPECT_TRUE(log.empty());
}

TEST_F(ActionsTest, CheckingAGroupedActionUnchecksTheOthersOfItsGroup) {
  auto* a = new TAction(&form);
  auto* b = new TAction(&form);
  auto* other = new TAction(&form);
  for (TAction* x : {a, b, other}) x->SetActionList(list);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  other->SetGroupIndex(2);
  other->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());

  // AutoCheck: executing a grouped, checked action leaves it checked; an ungrouped one toggles.
  b->SetAutoCheck(true);
  b->Execute();
  EXPECT_TRUE(b->Checked());
  action->SetAutoCheck(true);
  action->Execute();
  EXPECT_TRUE(action->Checked());
  action->Execute();
  EXPECT_FALSE(action->Checked());
}

TEST_F(ActionsTest, MenuItemFollowsTheActionAndClickRunsIt) {
  TMenuItem item(nullptr);
  item.SetAction(action);
  EXPECT_EQ(item.Caption(), u"&Save");
  action->SetChecked(true);
  action->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));
  action->SetEnabled(false);
  EXPECT_TRUE(item.Checked());
  // 'S' is 0x53, and the Ctrl modifier adds 0x4000.
  EXPECT_EQ(item.ShortCut(), 0x4053);
  EXPECT_FALSE(item.Enabled());
  // Enabled again before the click, because a disabled action would not run its handler.
  action->SetEnabled(true);
  item.Click();
  EXPECT_EQ(log, (std::vector<String>{u"execute TAction"}));
  EXPECT_EQ(seen, &item);
}

TEST_F(ActionsTest, FreeingTheActionUnbindsItsClients) {
  TMenuItem item(nullptr);
  TControl control(nullptr);
  item.SetAction(action);
  control.SetAction(action);
  EXPECT_EQ(action->ClientCount(), 2);
  delete action;
  // Keeps the fixture's handler from reading the freed object when the item is clicked below.
  action = nullptr;
  EXPECT_EQ(item.Action(), nullptr);
  EXPECT_EQ(control.Action(), nullptr);
  EXPECT_EQ(list->ActionCount(), 0);
  // The handler the item took from the action stays its own.
  item.Click();
  // With no action left the Sender is the item itself, hence its class name in the log.
  EXPECT_EQ(log, (std::vector<String>{u"execute TMenuItem"}));
}

TEST_F(ActionsTest, ShortCutOfAListRunsTheEnabledActionOnly) {
  action->SetShortCut(ShortCut(VK_F2, {}));
  EXPECT_EQ(list->FindShortCut(VK_F2), action);
  EXPECT_TRUE(list->IsShortCut(VK_F2));
  EXPECT_FALSE(list->IsShortCut(VK_F3));
  action->SetEnabled(false);
  EXPECT_FALSE(list->IsShortCut(VK_F2));
  // FindShortCut only looks the action up, while a successful IsShortCut also runs it. Of the four
  // calls just the F2 one made while the action was enabled leaves an entry.
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
