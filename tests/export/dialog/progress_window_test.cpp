// The progress window: what each code shows, the elapsed time and speed read from the monotonic
// clock, and what its button does in each state.

#include <gtest/gtest.h>

#include <memory>

#include "export/core/QExport4ASCII.h"
#include "export/dialog/QExport4Progress.h"
#include "platform/classes/MessageLoop.h"
#include "platform/classes/Timer.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Clock.h"

namespace {

using namespace QExport4;

class ProgressWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    progress.reset(TfmQExport4Progress::CreateProgress(nullptr, &exporter));
    progress->Show();
  }
  void Code(Integer code) { progress->Perform(WM_QEPROGRESS, static_cast<WPARAM>(code), 0); }
  String Label(const char16_t* name) { return TTestDriver::Find<TLabel>(progress.get(), name)->Caption(); }
  TButton* Button() { return TTestDriver::Find<TButton>(progress.get(), u"bButton"); }

  TTestClock clock;
  TQExport4ASCII exporter{nullptr};
  std::unique_ptr<TfmQExport4Progress> progress;
};

TEST_F(ProgressWindowTest, EachCodeShowsItsStatusCounterAndButton) {
  struct Step {
    Integer Code;
    const char16_t *Status, *Counter, *Value, *Button;
  };
  const Step steps[] = {
      {1, u"Preparing...", u"Exported", u"0", u"Cancel"}, {3, u"Skipping...", u"Skipped", u"1", u"Cancel"},
      {4, u"Exporting...", u"Exported", u"1", u"Cancel"},
      // With the clock standing still a further row is counted but not shown until a change of state.
      {4, u"Exporting...", u"Exported", u"1", u"Cancel"},
      {5, u"Pause", u"Exported", u"2", u"Cancel"},        {6, u"Exporting...", u"Exported", u"2", u"Cancel"},
      // The first row after going on is shown at once, the clock standing still or not.
      {4, u"Exporting...", u"Exported", u"3", u"Cancel"},  {4, u"Exporting...", u"Exported", u"3", u"Cancel"},
      {42, u"Exporting...", u"Exported", u"3", u"Cancel"}, {8, u"Finished", u"Exported", u"4", u"OK"},
  };
  for (const Step& s : steps) {
    Code(s.Code);
    EXPECT_EQ(Label(u"laStatusValue"), s.Status) << s.Code;
    EXPECT_EQ(Label(u"laExported"), s.Counter) << s.Code;
    EXPECT_EQ(Label(u"laExportedValue"), s.Value) << s.Code;
    EXPECT_EQ(Button()->Caption(), s.Button) << s.Code;
  }
  Code(7);
  EXPECT_EQ(Label(u"laStatusValue"), u"Aborted");
}

// Every row is counted, but the label follows only once per timer interval (or at the timer's
// tick), and only then does the window ask to be painted.
TEST_F(ProgressWindowTest, TheCounterLabelFollowsTheRowsAtTheTimersPace) {
  Code(1);
  EXPECT_TRUE(progress->TakeRepaintDue());
  Code(4);
  EXPECT_EQ(Label(u"laExportedValue"), u"1");
  EXPECT_TRUE(progress->TakeRepaintDue());
  for (Integer i = 0; i < 99; ++i) Code(4);
  EXPECT_EQ(progress->ExportedRows(), 100);
  EXPECT_EQ(Label(u"laExportedValue"), u"1");
  EXPECT_FALSE(progress->TakeRepaintDue());
  clock.Advance(TTestDriver::Find<TTimer>(progress.get(), u"tmTimer")->Interval());
  Code(4);
  EXPECT_EQ(Label(u"laExportedValue"), u"101");
  EXPECT_TRUE(progress->TakeRepaintDue());
  EXPECT_FALSE(progress->TakeRepaintDue());
  Code(4);
  progress->ShowTime();
  EXPECT_EQ(Label(u"laExportedValue"), u"102");
}

// Each of the four rows, its caption and its value, sits in a bevel of its own.
TEST_F(ProgressWindowTest, EachRowSitsInItsBevel) {
  const std::pair<const char16_t*, const char16_t*> rows[] = {
      {u"bvStatus", u"laStatus"}, {u"bvExported", u"laExported"}, {u"bvTime", u"laTime"}, {u"bvSpeed", u"laSpeed"}};
  for (const auto& [bevel, caption] : rows) {
    auto* frame = TTestDriver::Find<TBevel>(progress.get(), bevel);
    ASSERT_NE(frame, nullptr) << UTF8Encode(bevel);
    const TRect box = frame->BoundsRect();
    for (const String& label : {String(caption), String(caption) + u"Value"}) {
      const TRect inner = TTestDriver::Find<TLabel>(progress.get(), label)->BoundsRect();
      EXPECT_TRUE(inner.Left > box.Left && inner.Right < box.Right && inner.Top > box.Top && inner.Bottom < box.Bottom)
          << UTF8Encode(label) << " is not inside " << UTF8Encode(bevel);
    }
  }
}

// The speed comes from the milliseconds passed: a run of under a second has one, shown when it
// ends, before any tick of the timer.
TEST_F(ProgressWindowTest, TheSpeedOfAShortRunIsShownWhenItEnds) {
  const struct {
    Integer Rows;
    Int64 Ms;
    const char16_t* Speed;
  } cases[] = {{12, 40, u"300 rows/sec"}, {3311, 800, u"4138 rows/sec"}, {5, 0, u"5000 rows/sec"}};
  for (const auto& c : cases) {
    progress.reset(TfmQExport4Progress::CreateProgress(nullptr, &exporter));
    Code(1);
    for (Integer i = 0; i < c.Rows; ++i) Code(4);
    clock.Advance(c.Ms);
    Code(8);
    EXPECT_EQ(Label(u"laSpeedValue"), c.Speed) << c.Rows << " rows in " << c.Ms << " ms";
    EXPECT_EQ(Label(u"laTimeValue"), u"0:00:00");
  }
}

TEST_F(ProgressWindowTest, TheTimeIsRealElapsedTimeAndTheSpeedRowsPerSecond) {
  Code(1);
  EXPECT_EQ(Label(u"laSpeedValue"), u"0 rows/sec");
  for (Integer i = 0; i < 500; ++i) Code(4);
  clock.Advance(5000);
  ProcessMessages();
  EXPECT_EQ(Label(u"laTimeValue"), u"0:00:05");
  EXPECT_EQ(Label(u"laSpeedValue"), u"100 rows/sec");
  // A pause stops the clock of the window; continuing goes on from where it stood.
  Code(5);
  clock.Advance(60000);
  Code(6);
  clock.Advance(5000);
  ProcessMessages();
  EXPECT_EQ(Label(u"laTimeValue"), u"0:00:10");
  EXPECT_DOUBLE_EQ(progress->ElapsedSeconds(), 10.0);
}

TEST_F(ProgressWindowTest, TheButtonAbortsOnlyWhileTheExportRunsAndAlwaysSetsTheResult) {
  Code(1);
  Code(4);
  Button()->Click();
  EXPECT_TRUE(exporter.Aborted());
  EXPECT_EQ(progress->ModalResult(), mrOk);

  TQExport4ASCII finished(nullptr);
  std::unique_ptr<TfmQExport4Progress> after(TfmQExport4Progress::CreateProgress(nullptr, &finished));
  after->Perform(WM_QEPROGRESS, 8, 0);
  TTestDriver::Find<TButton>(after.get(), u"bButton")->Click();
  EXPECT_FALSE(finished.Aborted());
  EXPECT_EQ(after->ModalResult(), mrOk);
}

}  // namespace
