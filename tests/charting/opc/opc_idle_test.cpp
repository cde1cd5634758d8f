// Without the outside OPC client library (none ships) the bridge stays idle: loading reports it
// missing, items never connect and every call is quiet, except the few that exist only to reach
// the library.

#include <gtest/gtest.h>

#include <cstdlib>

#include "charting/opc/iOPCDLLLoader.h"
#include "charting/opc/iOPCItem.h"
#include "charting/opc/iOPCManager.h"
#include "platform/classes/Filer.h"
#include "platform/classes/UnitRegistry.h"
#include "tests/charting/base/ChartingFixture.h"
#include "tests/platform/TestSupport.h"

namespace {

using OPCIdle = ChartingTest;

TEST(OPCLibrary, IsLookedForAtStartUpAndReportedMissing) {
  InitializeUnits();
  EXPECT_FALSE(OPCDLLLoaded());
  EXPECT_FALSE(OPCDLLLoad(kOPCDLLName));
  FinalizeUnits();
}

// Start-up really looks: a process whose library path holds a library of that name loads it. The
// loader reads the path when a process starts, so the check runs in a new one.
TEST(OPCLibrary, IsLoadedAtStartUpWhenOnTheLibraryPath) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  setenv("LD_LIBRARY_PATH", OPC_CLIENT_FOLDER, 1);
  EXPECT_EXIT(
      {
        InitializeUnits();
        std::_Exit(OPCDLLLoaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  unsetenv("LD_LIBRARY_PATH");
}

TEST_F(OPCIdle, ItemsNeverConnectAndStayQuiet) {
  TiOPCItem* item = Control->GetOPCItem(Control->OPCAddItem());
  item->SetPropertyName(u"Count");
  item->SetServerName(u"Sim.Server");
  item->SetItemName(u"Gauge.Count");
  item->SetAutoError(true);
  item->SetAutoConnect(true);
  item->Activate();
  item->ActivateSuspend();
  item->UpdateSuspend();
  item->UpdateResume();
  item->SetData(Variant(3));
  Word quality = 99;
  EXPECT_TRUE(VarIsEmpty(item->GetDataNow(quality)));
  EXPECT_EQ(quality, 0);
  EXPECT_FALSE(item->Active());
  EXPECT_FALSE(item->UpdateSuspended());
  EXPECT_FALSE(Control->ErrorActive());
  Control->SetLevel(2);  // nothing to send to
  Control->OPCItemDeactivate(0);
  Control->OPCDeleteItem(0);
  EXPECT_EQ(Control->OPCItemCount(), 0);
  EXPECT_EQ(MessageOf<EListError>([&] { Control->GetOPCItem(0); }), u"List index out of bounds (0)");
}

TEST_F(OPCIdle, GroupsAreKeptButGetNoHandle) {
  TiOPCManager manager(nullptr);
  EXPECT_FALSE(manager.FirstInstance());
  EXPECT_FALSE(manager.Visible());
  manager.GroupAdd(u"Fast", u"Local", u"Sim.Server", 100);
  EXPECT_EQ(manager.GetGroup(0)->DLLGroupHandle(), 0);
  // What exists only to reach the library says that it is missing.
  EXPECT_EQ(MessageOf([&] { manager.CloseAllServerConnections(); }), u"Rorove OPC DLL Not Found.");
  EXPECT_EQ(MessageOf([&] { manager.GetGroup(0)->Resume(); }), u"Rorove OPC DLL Not Found.");
  EXPECT_EQ(MessageOf([&] { manager.GetGroup(0)->SetUpdateRate(5); }), u"Rorove OPC DLL Not Found.");
  EXPECT_EQ(MessageOf([&] { manager.ExplorerShow(); }), u"Rorove OPC DLL Not Found.");
  delete OPCExplorerForm();
  manager.GroupClear();
  EXPECT_EQ(manager.GroupCount(), 0);
}

TEST_F(OPCIdle, ItemsStillStreamInFormFiles) {
  RegisterClasses<TTestChartControl>();
  TiOPCItem* item = Control->GetOPCItem(Control->OPCAddItem());
  item->SetPropertyName(u"Level");
  item->SetGroupName(u"Fast");
  item->SetItemName(u"Gauge.Level");
  item->SetOffset(-1.5);
  Control->SetName(u"Curve");
  const String text = ComponentToText(Form);
  TForm copy(nullptr);
  ReadComponentText(&copy, text);
  auto* curve = dynamic_cast<TTestChartControl*>(copy.FindComponent(u"Curve"));
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->OPCItemCount(), 1);
  EXPECT_EQ(curve->GetOPCItemPropertyName(0), u"Level");
  EXPECT_EQ(curve->GetOPCItem(0)->GroupName(), u"Fast");
  EXPECT_EQ(curve->GetOPCItem(0)->Offset(), -1.5);
  EXPECT_FALSE(curve->GetOPCItem(0)->Active());
  Control->OPCRemoveAllItems();
  EXPECT_EQ(ComponentToText(Form).find(u"OPCItems"), String::npos);  // nothing to store: no property
}

}  // namespace
