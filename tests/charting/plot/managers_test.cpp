// The object managers and the master manager: default names, the channel palette, what new
// objects are bound to, the owner-callback checks, removal news, and input routing to the
// selected objects.

#include <gtest/gtest.h>

#include <vector>

#include "charting/plot/iPlotAnnotation.h"
#include "tests/charting/plot/PlotFixture.h"

namespace {

using Managers = PlotTest;

// Existing holds names given to channels in order; Next is the name the channel added after them
// must receive.
struct NamingCase {
  std::vector<const char16_t*> Existing;
  const char16_t* Next;
};

// The number comes from the highest one found, not from a gap or a count: "Channel 1" and "Channel
// 3" lead to "Channel 4". Spacing before the digits does not matter, so "Channel12" leads to 13.
// Names without a number, or with another base word such as "Other 9", add nothing.
TEST_F(Managers, TheNextNameFollowsTheHighestNumberAfterTheBaseWordIgnoringCase) {
  const NamingCase cases[] = {
      {{u"Channel 1", u"Channel 3"}, u"Channel 4"},
      {{u"channel 7"}, u"Channel 8"},
      {{u"Channel", u"ChannelX"}, u"Channel 1"},
      {{u"Channel12"}, u"Channel 13"},
      {{u"Channel  5", u"Other 9"}, u"Channel 6"},
      {{}, u"Channel 1"},
  };
  for (const NamingCase& c : cases) {
    // Each case needs a plot of its own, since channels left from an earlier case would raise the
    // next number.
    auto* plot = new TiPlotComponent(Form);
    plot->Master()->SetChannelClass(&PlotObjectClass<TiPlotChannel>);
    // A channel already has a default name when it is added; SetName replaces it at once, so only
    // the listed names count when the last channel is named.
    for (const char16_t* name : c.Existing) plot->GetChannel(plot->AddChannel())->SetName(name);
    plot->AddChannel();
    EXPECT_EQ(plot->GetChannel(plot->ChannelCount() - 1)->Name(), String(c.Next));
    delete plot;
  }
}

TEST_F(Managers, NamesAreTakenFromTheListAsItIsNow) {
  auto* plot = new TiPlotComponent(Form);
  plot->AddToolBar();
  plot->AddToolBar();
  EXPECT_EQ(plot->GetToolBar(0)->Name(), u"Toolbar 1");
  EXPECT_EQ(plot->GetToolBar(1)->Name(), u"Toolbar 2");
  // Deleting "Toolbar 1" moves "Toolbar 2" to index 0. The next name is 2 + 1 = 3, whereas a name
  // built from the count would repeat "Toolbar 2".
  plot->DeleteToolBar(0);
  plot->AddToolBar();
  EXPECT_EQ(plot->GetToolBar(1)->Name(), u"Toolbar 3");
  // An axis is titled with its name; an annotation stays nameless.
  plot->AddXAxis();
  EXPECT_EQ(plot->GetXAxis(0)->Title(), u"X-Axis 1");
  plot->AddAnnotation();
  EXPECT_EQ(plot->GetAnnotation(0)->Name(), u"");
}

TEST_F(Managers, TheDefaultTiPlotHasItsObjectsNamedAndBound) {
  TiPlot* plot = NewPlot();
  EXPECT_EQ(plot->GetToolBar(0)->Name(), u"Toolbar 1");
  EXPECT_EQ(plot->GetLegend(0)->Name(), u"Legend 1");
  EXPECT_EQ(plot->GetXAxis(0)->Name(), u"X-Axis 1");
  EXPECT_EQ(plot->GetYAxis(0)->Title(), u"Y-Axis 1");
  TiPlotChannel* channel = plot->GetChannel(0);
  EXPECT_EQ(channel->Name(), u"Channel 1");
  EXPECT_EQ(channel->TitleText(), u"Channel 1");
  EXPECT_EQ(channel->Color(), RGB(255, 0, 0));
  EXPECT_EQ(channel->XAxisName(), u"X-Axis 1");
  EXPECT_EQ(channel->YAxisName(), u"Y-Axis 1");
  EXPECT_EQ(plot->GetDataView(0)->GridYAxisName(), u"Y-Axis 1");
  EXPECT_EQ(plot->GetDataCursor(0)->Name(), u"Cursor 1");
  EXPECT_EQ(plot->GetDataCursor(0)->ChannelName(), u"Channel 1");
  // The cursor refers to its data view by pointer, while channels and axes are checked by name.
  EXPECT_EQ(plot->GetDataCursor(0)->DataView(), plot->GetDataView(0));
  EXPECT_EQ(plot->GetLabel(0)->Name(), u"Title");
  EXPECT_EQ(plot->TitleText(), u"Untitled");
  // Lookup by name ignores case, and an unknown name gives null rather than an exception.
  EXPECT_EQ(plot->GetChannelByName(u"CHANNEL 1"), plot->GetChannel(0));
  EXPECT_EQ(plot->GetChannelByName(u"Channel 9"), nullptr);
  // Renaming an axis carries its name into the channel bound to it.
  plot->GetYAxis(0)->SetName(u"Force");
  EXPECT_EQ(channel->YAxisName(), u"Force");
}

TEST_F(Managers, ThirtyOneChannelsTakeThePaletteInOrderThenTheLeastUsedColour) {
  TiPlot* plot = NewPlot();
  // The default channel has to go first, so that the channel at index i is also the one that takes
  // palette entry i.
  plot->RemoveAllChannels();
  for (Integer i = 0; i < 31; ++i) plot->AddChannel();
  for (Integer i = 0; i < 30; ++i) EXPECT_EQ(plot->GetChannel(i)->Color(), ChannelPalette[i]) << i;
  // Index 30 lies past the thirty entries compared above, so this colour comes from how often
  // colours are used, not from the channel's position.
  EXPECT_EQ(plot->GetChannel(30)->Color(), RGB(255, 255, 0));
}

TEST_F(Managers, AddReturnsTheIndexOfTheNewObjectAndWithoutAChannelClassAddingAChannelRaises) {
  auto* plot = new TiPlotComponent(Form);
  // The inner catch checks that the message names the missing property, then rethrows so that
  // EXPECT_THROW still sees the exception.
  EXPECT_THROW(
      {
        try {
          plot->AddChannel();
        } catch (const Exception& e) {
          EXPECT_NE(e.Message().find(u"ChannelClass"), String::npos);
          throw;
        }
      },
      Exception);
  // The failed call must leave no half-added channel behind, or the indexes expected below would
  // start at 1.
  EXPECT_EQ(plot->ChannelCount(), 0);
  plot->Master()->SetChannelClass(&PlotObjectClass<TiPlotChannel>);
  EXPECT_EQ(plot->AddChannel(), 0);
  EXPECT_EQ(plot->AddChannel(), 1);
  EXPECT_EQ(plot->GetChannel(1)->Name(), u"Channel 2");
  // With two channels the valid indexes are 0 and 1, so an index equal to the count already
  // raises.
  EXPECT_THROW(plot->GetChannel(2), EListError);
}

TEST_F(Managers, AnObjectRefusesAMissingOwnerOrCallback) {
  auto* plot = new TiPlotComponent(Form);
  // This callback does nothing but is assigned, so each case below lacks exactly one argument and
  // its message can only be about that one.
  const TNotifyEvent set = [](TObject*) {};
  struct Case {
    TiPlotComponent* Owner;
    TNotifyEvent Change, Insert, Remove, Rename;
    const char16_t* Message;
  };
  const Case cases[] = {
      {nullptr, set, set, set, set, u"Owner must be assigned"},
      {plot, nullptr, set, set, set, u"OnChange event handler can not be null"},
      {plot, set, nullptr, set, set, u"OnInsert event handler can not be null"},
      {plot, set, set, nullptr, set, u"OnRemove event handler can not be null"},
      {plot, set, set, set, nullptr, u"AOnRename event handler can not be null"},
  };
  for (const Case& c : cases) {
    try {
      TiPlotToolBar toolBar(c.Owner, c.Change, c.Insert, c.Remove, c.Rename);
      // Reached only when the constructor accepts the missing argument; a constructor that throws
      // goes straight to the catch.
      ADD_FAILURE() << "no error for " << UTF8Encode(c.Message);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), String(c.Message));
    }
  }
}

TEST_F(Managers, RemovalIsReportedWithTheIndexTheObjectStillHas) {
  TiPlot* plot = NewPlot();
  plot->AddChannel();
  plot->AddChannel();
  std::vector<Integer> removed;
  plot->OnRemoveChannel = [&removed](Integer Index) { removed.push_back(Index); };
  plot->DeleteChannel(1);
  plot->RemoveAllChannels();
  // Three channels exist at first. Deleting the middle one reports 1, then the two left are each
  // taken from the front, so both report 0.
  EXPECT_EQ(removed, (std::vector<Integer>{1, 0, 0}));
  EXPECT_EQ(plot->ChannelCount(), 0);
}

TEST_F(Managers, LabelZeroIsTheTitleAndCannotBeDeleted) {
  TiPlot* plot = NewPlot();
  plot->AddLabel();
  plot->AddLabel();
  try {
    plot->DeleteLabel(0);
    ADD_FAILURE() << "label 0 deleted";
  } catch (const Exception& e) {
    // The message is compared letter for letter, so its wording here and in the component must
    // change together.
    EXPECT_EQ(e.Message(), u"Label Index 0 can not be Deleted (Resevered for Title)");
  }
  plot->RemoveAllLabels();
  // Two labels were added to the title; removing all takes those two and keeps label 0.
  EXPECT_EQ(plot->LabelCount(), 1);
  EXPECT_EQ(plot->GetLabel(0)->Name(), u"Title");
  // Without labels the title reads empty and ignores writes.
  auto* bare = new TiPlotComponent(Form);
  bare->SetTitleText(u"ignored");
  EXPECT_EQ(bare->TitleText(), u"");
}

TEST_F(Managers, TheCursorManagerForgetsBothManagersItReliesOn) {
  auto* plot = new TiPlotComponent(Form);
  TiPlotDataCursorManager* cursors = plot->Master()->DataCursorManager();
  ASSERT_EQ(cursors->DataViewManager(), plot->Master()->DataViewManager());
  // The master frees the data-view manager before the cursor manager; a cursor manager that
  // kept pointing at it would name new cursors from freed memory.
  delete plot->Master()->DataViewManager();
  // Deleting a manager directly must clear both pointers to it, the cursor manager's and the
  // master's own.
  EXPECT_EQ(cursors->DataViewManager(), nullptr);
  EXPECT_EQ(plot->Master()->DataViewManager(), nullptr);
  delete plot->Master()->ChannelManager();
  EXPECT_EQ(cursors->ChannelManager(), nullptr);
  // A cursor can still be added with both managers gone; it is then bound to no data view and no
  // channel.
  plot->AddDataCursor();
  EXPECT_EQ(plot->GetDataCursor(0)->DataView(), nullptr);
  EXPECT_EQ(plot->GetDataCursor(0)->ChannelName(), u"");
}

TEST_F(Managers, TheWheelGoesToEverySelectedObjectAndCountsWhenAnyUsedIt) {
  struct TWheelAxis : TiPlotYAxis {
    using TiPlotYAxis::TiPlotYAxis;
    bool DoMouseWheel(Integer, TShiftState, Integer, Integer) override {
      // Counted even when the axis declines the wheel, so a test can tell being asked from using
      // it.
      ++Turns;
      return Uses;
    }
    bool Uses = false;
    Integer Turns = 0;
  };
  // The class must be set before the plot is built, because the default Y axis is created from it;
  // otherwise the cast of axis 0 below would give null.
  PlotObjectClasses().YAxis = &PlotObjectClass<TWheelAxis>;
  TiPlot* plot = NewPlot();
  plot->AddYAxis();
  auto* first = dynamic_cast<TWheelAxis*>(plot->GetYAxis(0));
  auto* second = dynamic_cast<TWheelAxis*>(plot->GetYAxis(1));
  first->Uses = true;
  first->SetUserSelected(true);
  first->SetShiftState(TShiftState{ssCtrl});  // Ctrl keeps both axes selected
  second->SetUserSelected(true);
  // The first axis uses the wheel and the second does not: the result is true, and the second
  // one's count of 1 shows that the first did not end the round.
  EXPECT_TRUE(plot->GetObjectManager()->MouseWheelFocusObjects(120, {}, TPoint(1, 1)));
  EXPECT_EQ(second->Turns, 1);
  // Only the axis that declines the wheel stays selected, so the result turns false.
  first->SetUserSelected(false);
  EXPECT_FALSE(plot->GetObjectManager()->MouseWheelFocusObjects(120, {}, TPoint(1, 1)));
}

TEST_F(Managers, PercentsAreClampedSoAnObjectAlwaysSpansOnePercent) {
  TiPlot* plot = NewPlot();
  TiPlotLegend* legend = plot->GetLegend(0);
  // The start stops at 99, which leaves one percent before the end at 100.
  legend->SetStartPercent(150);
  EXPECT_EQ(legend->StartPercent(), 99);
  EXPECT_EQ(legend->StopPercent(), 100);
  legend->SetStartPercent(0);
  // With the start at 0, a stop of 0.5 is raised to 0 + 1 = 1.
  legend->SetStopPercent(0.5);
  EXPECT_EQ(legend->StartPercent(), 0);
  EXPECT_EQ(legend->StopPercent(), 1);
  legend->SetStopPercent(40.5);
  // The stop of 40.5 was accepted while the start was 0. A start of 40 leaves only half a percent,
  // so the stop is pushed to 41 and the start is kept.
  legend->SetStartPercent(40);
  EXPECT_EQ(legend->StopPercent(), 41);
}

TEST_F(Managers, DisablingASelectedObjectDeselectsItWithALostFocusEvent) {
  TiPlot* plot = NewPlot();
  std::vector<Integer> got, lost;
  plot->OnGotFocusXAxis = [&got](Integer Index) { got.push_back(Index); };
  plot->OnLostFocusXAxis = [&lost](Integer Index) { lost.push_back(Index); };
  plot->GetXAxis(0)->SetUserSelected(true);
  // Nothing here deselects the axis explicitly; disabling it has to do so and raise the event.
  plot->GetXAxis(0)->SetEnabled(false);
  EXPECT_FALSE(plot->GetXAxis(0)->UserSelected());
  // Comparing whole lists also proves that each event came exactly once, for axis 0.
  EXPECT_EQ(got, std::vector<Integer>{0});
  EXPECT_EQ(lost, std::vector<Integer>{0});
}

}  // namespace
