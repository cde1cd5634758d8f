// The Excel page's strip styles: the tool bar's add, delete and move, the strip type, and style
// files written, read by Python's configparser, and loaded back.

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ToolBar.h"
#include "platform/system/StringUtils.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/XLSPageFixture.h"

namespace QExport4Test {
namespace {

// Works the strip style list through the page's own buttons, then checks the captions, the format
// behind an item, the selection and which buttons are enabled. Each step runs inside OnStylesTab,
// which sets the Excel export type and brings the list into view first. The file tests write into
// a scratch folder made anew for each test and removed after it. The round trip saves from one
// OnStylesTab call, lets Python read the file, then loads it in a second call.
class XLSStylesPageTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/xls_styles_XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override { RunTool("rm -rf '" + folder + "'"); }
  // Tests fill locals captured by reference in the step and read them afterwards, so the step must
  // have finished by the time this returns.
  void OnStylesTab(std::function<void(TQExport4DialogF*)> step) {
    WithForm([step](TQExport4DialogF* form) {
      form->SetExportType(aeXLS);
      BringIntoView(form->XLSStylesList());
      step(form);
    });
  }
  static void Press(TQExport4DialogF* form, const char16_t* button) { FindOn<TToolButton>(form, button)->Click(); }
  static bool Enabled(TQExport4DialogF* form, const char16_t* button) {
    return FindOn<TToolButton>(form, button)->Enabled();
  }
  std::string folder;
};

TEST_F(XLSStylesPageTest, AddOnAnEmptyListGivesTheFirstItemSelectedAndEnablesSave) {
  OnStylesTab([](TQExport4DialogF* form) {
    TListView* styles = form->XLSStylesList();
    EXPECT_FALSE(Enabled(form, u"tbtSaveXLSStyle"));
    EXPECT_FALSE(Enabled(form, u"tbtDelXLSStyle"));
    Press(form, u"tbtAddXLSStyle");
    EXPECT_EQ(Captions(styles), std::vector<String>{u"ITEM_1"});
    EXPECT_TRUE(styles->Items()->Item(0)->Selected());
    EXPECT_EQ(styles->ItemFocused(), styles->Items()->Item(0));
    EXPECT_TRUE(Enabled(form, u"tbtSaveXLSStyle"));
    EXPECT_TRUE(Enabled(form, u"tbtDelXLSStyle"));
    EXPECT_FALSE(Enabled(form, u"tbtUpXLSStyle"));
    EXPECT_FALSE(Enabled(form, u"tbtDownXLSStyle"));
    // The second item is now last and the only one selected, so it can move up but not down.
    Press(form, u"tbtAddXLSStyle");
    EXPECT_EQ(styles->SelCount(), 1);
    EXPECT_TRUE(Enabled(form, u"tbtUpXLSStyle"));
    EXPECT_FALSE(Enabled(form, u"tbtDownXLSStyle"));
  });
}

TEST_F(XLSStylesPageTest, DeletingRenumbersAndKeepsTheFocusAtItsPlace) {
  OnStylesTab([](TQExport4DialogF* form) {
    TListView* styles = form->XLSStylesList();
    for (Integer i = 0; i < 5; ++i) Press(form, u"tbtAddXLSStyle");
    // Sizes 10 to 14 mark the formats, since the captions are renumbered and cannot tell which
    // item survived.
    for (Integer i = 0; i < 5; ++i) FormatOf(styles, i)->Font().Size = 10 + i;
    SelectItems(styles, {1, 2});
    Press(form, u"tbtDelXLSStyle");
    EXPECT_EQ(Captions(styles), (std::vector<String>{u"ITEM_1", u"ITEM_2", u"ITEM_3"}));
    // Without indexes 1 and 2 the sizes left are 10, 13 and 14, so index 2 holds what was the
    // fifth item, now under the caption ITEM_3.
    EXPECT_EQ(FormatOf(styles, 2)->Font().Size, 14);
    EXPECT_EQ(styles->ItemFocused(), styles->Items()->Item(2));
    EXPECT_TRUE(styles->Items()->Item(2)->Selected());
    EXPECT_EQ(styles->SelCount(), 1);
  });
}

TEST_F(XLSStylesPageTest, MovingExchangesTheFormatsWhileTheCaptionsKeepTheirPlaces) {
  OnStylesTab([](TQExport4DialogF* form) {
    TListView* styles = form->XLSStylesList();
    for (Integer i = 0; i < 3; ++i) Press(form, u"tbtAddXLSStyle");
    for (Integer i = 0; i < 3; ++i) FormatOf(styles, i)->Font().Size = 10 + i;
    SelectItems(styles, {2});
    Press(form, u"tbtUpXLSStyle");
    // Sizes go from 10, 11, 12 to 10, 12, 11; the second press gives 12, 10, 11. The focus follows
    // the moved format, which is why pressing Up again carries the same one on.
    EXPECT_EQ(FormatOf(styles, 1)->Font().Size, 12);
    EXPECT_EQ(FormatOf(styles, 2)->Font().Size, 11);
    EXPECT_EQ(styles->ItemFocused(), styles->Items()->Item(1));
    Press(form, u"tbtUpXLSStyle");
    EXPECT_EQ(FormatOf(styles, 0)->Font().Size, 12);
    EXPECT_FALSE(Enabled(form, u"tbtUpXLSStyle"));
    EXPECT_EQ(Captions(styles), (std::vector<String>{u"ITEM_1", u"ITEM_2", u"ITEM_3"}));
    SelectItems(styles, {2});
    EXPECT_FALSE(Enabled(form, u"tbtDownXLSStyle"));
  });
}

TEST_F(XLSStylesPageTest, TheStripTypeGroupSetsTheProperty) {
  OnStylesTab([](TQExport4DialogF* form) {
    auto* group = FindOn<TRadioGroup>(form, u"rgXLSStripType");
    // The enum value serves as the radio index, so the order of the group's buttons has to match
    // the order of the strip types.
    group->SetItemIndex(ssRow);
    EXPECT_EQ(form->XLSStripType(), ssRow);
  });
}

TEST_F(XLSStylesPageTest, AStyleFileHoldsOneSectionPerStyleAndLoadsBackByteForByte) {
  const std::string first = folder + "/first.xst", second = folder + "/second.xst";
  // An earlier file with a foreign section shows that saving replaces the whole content instead of
  // merging into it. The temporary stream closes at the end of the statement, so the text is on
  // disk before the dialog saves.
  std::ofstream(first) << "[Old]\nKey=1\n";
  OnStylesTab([&](TQExport4DialogF* form) {
    TListView* styles = form->XLSStylesList();
    for (Integer i = 0; i < 3; ++i) Press(form, u"tbtAddXLSStyle");
    // Each style gets one change of its own, so a value written to the wrong section shows up in
    // the read-back.
    SelectItems(styles, {0});
    FindOn<TSpeedButton>(form, u"btnFontBold")->Click();
    SelectItems(styles, {1});
    PickColorWith(FindOn<TSpeedButton>(form, u"btnFillBackground"), clrAqua);
    SelectItems(styles, {2});
    FindOn<TSpeedButton>(form, u"btnBorderLeft")->Click();
    form->SaveXLSStylesToFile(UTF8ToString(first));
  });
  // Without interpolation a percent sign in a value is plain text, and optionxform=str stops
  // configparser from lowercasing the keys, so they must be spelled exactly as asked for here.
  TToolResult read = RunTool(
      "/usr/bin/python3 -c 'import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(sys.argv[1])\n"
      "print(\" \".join(c.sections()))\n"
      "for s in c.sections(): print(s, c[s].get(\"FontBold\"), c[s].get(\"FillBackground\"), c[s].get(\"BorderLeft\"), "
      "c[s].get(\"FillPattern\"), \"Aggregate\" in c[s])' '" + first + "'");
  ASSERT_EQ(read.Status, 0) << read.Output;
  // Bold, the aqua fill made solid, the thin left border; a style made with Add is a field format,
  // with its aggregate.
  EXPECT_TRUE(InOrder(read.Output, {"XLS_STYLE_0 XLS_STYLE_1 XLS_STYLE_2\n", "XLS_STYLE_0 1 clWhite 0 0 True\n",
                                    "XLS_STYLE_1 0 $00CCCC33 0 1 True\n", "XLS_STYLE_2 0 clWhite 1 0 True\n"}))
      << read.Output;
  EXPECT_EQ(read.Output.find("Old"), std::string::npos) << read.Output;

  std::vector<String> loaded;
  OnStylesTab([&](TQExport4DialogF* form) {
    form->LoadXLSStylesFromFile(UTF8ToString(first));
    loaded = Captions(form->XLSStylesList());
    EXPECT_TRUE(FormatOf(form->XLSStylesList(), 0)->Font().Style.Contains(xfsBold));
    EXPECT_EQ(FormatOf(form->XLSStylesList(), 1)->Fill().Background, clrAqua);
    EXPECT_EQ(FormatOf(form->XLSStylesList(), 1)->Fill().Pattern, ptSolid);
    EXPECT_EQ(FormatOf(form->XLSStylesList(), 2)->Borders().Left.Style, bstThin);
    EXPECT_TRUE(form->XLSStylesList()->Items()->Item(0)->Selected());
    form->SaveXLSStylesToFile(UTF8ToString(second));
  });
  // A loaded caption takes its number from the section name, XLS_STYLE_0 giving ITEM_0, whereas
  // Add starts at ITEM_1.
  EXPECT_EQ(loaded, (std::vector<String>{u"ITEM_0", u"ITEM_1", u"ITEM_2"}));
  // The loaded styles are plain formats: the file they make lacks only the aggregates.
  std::string withoutAggregates;
  // getline drops each newline and the loop puts it back, so the comparison also needs the saved
  // file to end with one.
  std::istringstream lines(ReadFile(first));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("Aggregate=", 0) != 0) withoutAggregates += line + "\n";
  // Proves that the first file did have Aggregate lines; otherwise the filter would have removed
  // nothing.
  EXPECT_NE(withoutAggregates, ReadFile(first));
  EXPECT_EQ(withoutAggregates, ReadFile(second));
}

TEST_F(XLSStylesPageTest, LoadingReplacesTheListWithTheFilesStyleSectionsOnly) {
  const std::string file = folder + "/other.xst";
  // The section name is in lower case, so this also checks that the prefix is matched without
  // regard to case; its 7 becomes ITEM_7.
  std::ofstream(file) << "[xls_style_7]\nFontSize=18\n[Other]\nFontSize=9\n";
  OnStylesTab([&](TQExport4DialogF* form) {
    // Two items are there beforehand, so a load that appended would leave three.
    for (Integer i = 0; i < 2; ++i) Press(form, u"tbtAddXLSStyle");
    form->LoadXLSStylesFromFile(UTF8ToString(file));
    EXPECT_EQ(Captions(form->XLSStylesList()), std::vector<String>{u"ITEM_7"});
    EXPECT_EQ(FormatOf(form->XLSStylesList(), 0)->Font().Size, 18);
    // A missing file raises no error here: it loads as an empty list, which also turns the save
    // button off.
    form->LoadXLSStylesFromFile(UTF8ToString(folder + "/missing.xst"));
    EXPECT_EQ(form->XLSStylesList()->Items()->Count(), 0);
    EXPECT_FALSE(Enabled(form, u"tbtSaveXLSStyle"));
  });
}

}  // namespace
}  // namespace QExport4Test
