#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/UnitRegistry.h"
#include "platform/system/Exceptions.h"

namespace {

std::vector<std::string> gLog;

void Add(const char* name, Integer order, bool failStart = false, bool failStop = false) {
  const std::string n = name;
  RegisterUnit(UTF8ToString(n), order,
               [n, failStart] {
                 if (failStart) throw EOSError(UTF8ToString("cannot start " + n));
                 gLog.push_back("init " + n);
               },
               [n, failStop] {
                 gLog.push_back("done " + n);
                 if (failStop) throw EInvalidOperation(UTF8ToString("cannot stop " + n));
               });
}

// Registered during static initialisation, in whatever order the files happen to be linked.
TUnit gLate(u"late", 300, [] { gLog.push_back("init late"); }, [] { gLog.push_back("done late"); });
TUnit gEarly(u"early", 100, [] { gLog.push_back("init early"); }, nullptr);

}  // namespace

// One test: the registry is process-wide and a unit starts once.
TEST(UnitRegistry, FixedOrderFailuresAndShutdown) {
  Add("middle", 200);
  InitializeUnits();
  EXPECT_EQ(gLog, (std::vector<std::string>{"init early", "init middle", "init late"}));
  gLog.clear();
  InitializeUnits();  // nothing new: nothing runs again
  EXPECT_TRUE(gLog.empty());
  FinalizeUnits();
  EXPECT_EQ(gLog, (std::vector<std::string>{"done late", "done middle"}));  // "early" has none

  // A failing start stops the rest; only the started ones are shut down.
  gLog.clear();
  Add("a", 400);
  Add("b", 410, true);
  Add("c", 420);
  EXPECT_THROW(InitializeUnits(), EOSError);
  EXPECT_EQ(gLog, (std::vector<std::string>{"init a"}));
  FinalizeUnits();
  EXPECT_EQ(gLog, (std::vector<std::string>{"init a", "done a"}));

  // Every shutdown runs even when some fail; the first failure comes out at the end.
  gLog.clear();
  Add("d", 500, false, true);
  Add("e", 510, false, true);
  InitializeUnits();  // "c" was left waiting behind the failed "b"; "b" is not retried
  EXPECT_EQ(gLog, (std::vector<std::string>{"init c", "init d", "init e"}));
  gLog.clear();
  try {
    FinalizeUnits();
    FAIL() << "the failed shutdown was swallowed";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "cannot stop e");
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"done e", "done d", "done c"}));
}

TEST(UnitRegistry, DuplicateOrderKeysAreRefusedBeforeAnythingRuns) {
  gLog.clear();
  Add("x", 900);
  Add("y", 900);
  try {
    InitializeUnits();
    FAIL() << "no error for a shared key";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("900"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(gLog.empty());
}
