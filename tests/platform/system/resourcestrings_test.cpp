#include <gtest/gtest.h>

#include "platform/system/ResourceStrings.h"

namespace {

// Leaves the program's table and the hook as it found them.
class ResourceStrings : public ::testing::Test {
protected:
  void TearDown() override {
    for (Integer id : {34017, 34025, 64921, 35001}) ProgramStrings().Remove(id);
    OnLocalize = nullptr;
  }
};

}  // namespace

TEST_F(ResourceStrings, TableByIdWithReplacement) {
  ProgramStrings().Add({{34017, u"Export source (%s) is empty"}, {64921, u"Ctrl+A"}});
  EXPECT_EQ(LoadStr(34017), u"Export source (%s) is empty");
  EXPECT_EQ(LoadStr(64921), u"Ctrl+A");
  EXPECT_EQ(LoadStr(34999), u"");  // not in the table
  ProgramStrings().Add(64921, u"Strg+A");  // a translation registered later wins
  EXPECT_EQ(LoadStr(64921), u"Strg+A");
}

TEST_F(ResourceStrings, LongTextsAreCutTo1023UnitsWithoutSplittingAPair) {
  ProgramStrings().Add(35001, String(2000, u'x'));
  EXPECT_EQ(LoadStr(35001).size(), 1023u);
  String pairAtTheCut = String(1022, u'x') + u"\U0001F600";  // the pair takes units 1023-1024
  ProgramStrings().Add(35001, pairAtTheCut);
  EXPECT_EQ(LoadStr(35001), String(1022, u'x'));
}

TEST_F(ResourceStrings, OnLocalizeAnswersFirstAndFallsBackWhenEmpty) {
  ProgramStrings().Add({{34017, u"Export source (%s) is empty"}, {34025, u"Directory \"%s\" not found"}});
  OnLocalize = [](Integer id, String& text) {
    if (id == 34017) text = u"Exportquelle (%s) ist leer";
  };
  EXPECT_EQ(LoadStr(34017), u"Exportquelle (%s) ist leer");
  EXPECT_EQ(LoadStr(34025), u"Directory \"%s\" not found");
  EXPECT_EQ(LoadStr(34999), u"");
}

TEST_F(ResourceStrings, ReplacementTablesAndTheBufferForm) {
  ProgramStrings().Add(64921, u"Ctrl+A");
  TStringTable german;
  german.Add(64921, u"Strg+A");
  OnLocalize = [](Integer, String& text) { text = u"hooked"; };
  EXPECT_EQ(LoadStr(&german, 64921), u"Strg+A");  // the module's own text, no hook
  EXPECT_EQ(LoadStr(&german, 64922), u"");        // a module without the id has no text
  OnLocalize = nullptr;
  EXPECT_EQ(LoadStr(nullptr, 64921), u"Ctrl+A");

  WideChar buffer[5] = {};
  EXPECT_EQ(LoadString(nullptr, 64921, buffer, 5), 4);
  EXPECT_EQ(String(buffer), u"Ctrl");
  EXPECT_EQ(LoadString(&german, 64921, buffer, 0), 0);
  EXPECT_EQ(LoadString(&german, 12345, buffer, 5), 0);
  EXPECT_EQ(buffer[0], 0);
}
