/*
 * Queued steps stand in for the user while modal dialogs run on a headless window system. Each
 * test queues steps, passes the fixture's form to RunScriptedDialog, then checks the returned
 * modal result and the ShownDialogs record. Queue and record outlive a single test, so the fixture
 * resets them on both sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

namespace {

class DialogScriptTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    // Made only when no application exists yet; it then lives as long as this test's fixture.
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    ResetDialogScript();
    form = std::make_unique<TForm>(nullptr);
    form->SetCaption(u"Pick");
    ok = new TButton(form.get());
    ok->SetName(u"OK");
    ok->SetParent(form.get());
    ok->SetModalResult(mrOk);
  }
  void TearDown() override { ResetDialogScript(); }

  std::unique_ptr<TApplication> ownApplication;
  std::unique_ptr<TForm> form;
  TButton* ok = nullptr;
};

TEST_F(DialogScriptTest, StepsDriveTheShowingFormInTurnAndUnscriptedDialogsCancel) {
  bool sawVisible = false;
  QueueDialogStep([&](TForm* dialog) {
    sawVisible = dialog->Visible();
    // The button is named "OK", so finding it as "ok" shows that the lookup ignores case.
    TTestDriver::Click(TTestDriver::Find<TButton>(dialog, u"ok"), 2, 2);
  });
  QueueDialogCancel();
  EXPECT_EQ(mrOk, RunScriptedDialog(form.get(), dkColor));
  EXPECT_TRUE(sawVisible);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(mrCancel, RunScriptedDialog(form.get(), dkFont));
  EXPECT_EQ(mrCancel, RunScriptedDialog(form.get(), dkPrint));  // nothing queued: headless cancels

  // Each run adds one record, in order: index 0 is the clicked colour dialog, index 2 the
  // unscripted print dialog.
  ASSERT_EQ(3u, ShownDialogs().size());
  EXPECT_EQ(dkColor, ShownDialogs()[0].Kind);
  EXPECT_EQ(u"Pick", ShownDialogs()[0].Caption);
  EXPECT_EQ(mrOk, ShownDialogs()[0].Result);
  EXPECT_EQ(mrCancel, ShownDialogs()[2].Result);
}

TEST_F(DialogScriptTest, AFailingStepClosesTheDialogAndReachesTheCaller) {
  QueueDialogStep([](TForm*) { throw Exception(u"no such control"); });
  EXPECT_THROW(RunScriptedDialog(form.get(), dkOpen), Exception);
  EXPECT_FALSE(form->Visible());
  // The run is recorded as cancelled even though the call threw.
  ASSERT_EQ(1u, ShownDialogs().size());
  EXPECT_EQ(mrCancel, ShownDialogs()[0].Result);
  // The failed run leaves nothing behind: the next dialog runs normally.
  QueueDialogStep([](TForm* dialog) { dialog->SetModalResult(mrOk); });
  EXPECT_EQ(mrOk, RunScriptedDialog(form.get(), dkOpen));
}

}  // namespace
