// A control looks disabled by its own Enabled only: while a modal dialog is up its owner form is
// disabled, and the controls on it must look just as before.

#include <functional>

#include "platform/controls/Edit.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

using DisabledLookTest = SimpleControlsTest;

// Parent is passed as owner too, yet the test deletes each control itself so that the next one
// starts on an empty spot.
template <class T>
T* PlacedOn(TWinControl* Parent) {
  auto* control = new T(Parent);
  control->SetParent(Parent);
  return control;
}

TEST_F(DisabledLookTest, ADisabledFormLeavesItsControlsLookingEnabled) {
  struct Case {
    const char* name;
    std::function<TWinControl*(TWinControl* Parent)> make;
    // True unless a case says otherwise; a false here skips only the last comparison, not the one
    // under the disabled form.
    bool greysWhenDisabled = true;  // the track bar has no disabled look of its own
  } cases[] = {
      {"edit",
       [](TWinControl* Parent) {
         auto* edit = PlacedOn<TEdit>(Parent);
         edit->SetText(u"some text");
         return edit;
       }},
      {"memo with a scroll bar",
       [](TWinControl* Parent) {
         auto* memo = PlacedOn<TMemo>(Parent);
         memo->SetScrollBars(ssVertical);
         // Twenty lines are more than a box 60 pixels high can show, so the scroll bar has
         // something to scroll.
         for (int i = 0; i < 20; ++i) memo->Lines()->Add(u"line");
         return memo;
       }},
      {"tab control",
       [](TWinControl* Parent) {
         auto* tabs = PlacedOn<TTabControl>(Parent);
         for (const char16_t* tab : {u"First", u"Second", u"A tab too many", u"And another"}) tabs->Tabs()->Add(tab);
         tabs->SetTabIndex(1);
         return tabs;
       }},
      {"up-down",
       [](TWinControl* Parent) {
         auto* upDown = PlacedOn<TUpDown>(Parent);
         upDown->SetPosition(50);
         return upDown;
       }},
      {"track bar",
       [](TWinControl* Parent) {
         auto* track = PlacedOn<TTrackBar>(Parent);
         track->SetPosition(4);
         return track;
       },
       false},
      {"scroll bar",
       [](TWinControl* Parent) {
         auto* bar = PlacedOn<TScrollBar>(Parent);
         bar->SetPosition(30);
         return bar;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWinControl* control = c.make(Host);
    control->SetBounds(10, 10, 180, 60);
    TTestDriver::ProcessMessages();
    // Read back after the messages have run, so a control that adjusts its own size is still
    // compared over its real area.
    const TRect area = control->BoundsRect();
    // Takes a new snapshot on every call and reads it row by row, right and bottom edges excluded:
    // a control that keeps 180 by 60 gives 10800 colours.
    auto picture = [&] {
      Snap();
      std::vector<TColor> pixels;
      for (Integer y = area.Top; y < area.Bottom; ++y)
        for (Integer x = area.Left; x < area.Right; ++x) pixels.push_back(At(x, y));
      return pixels;
    };
    // The reference for both comparisons below, taken while form and control are enabled.
    const std::vector<TColor> enabled = picture();
    Form->SetEnabled(false);  // as the modal loop does to the other forms
    TTestDriver::ProcessMessages();
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel vectors.
    EXPECT_TRUE(picture() == enabled) << "the control looks different while its form is disabled";
    // Its own Enabled still shows.
    control->SetEnabled(false);
    TTestDriver::ProcessMessages();
    if (c.greysWhenDisabled) {
      EXPECT_FALSE(picture() == enabled) << "the disabled control looks enabled";
    }
    // The form is shared by all cases; left disabled, it would spoil the next control's reference
    // picture.
    Form->SetEnabled(true);
    delete control;
  }
}

}  // namespace
