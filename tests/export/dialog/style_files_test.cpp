// The strip style files of the export form's ODS and ODT pages: a file written from the page,
// loaded into a fresh form and written again is the same byte for byte; loading takes the
// sections of its own prefix in file order and keeps their numbers; saving replaces the file.

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "platform/controls/ListView.h"
#include "platform/controls/TestDriver.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/DialogFixture.h"

namespace QExport4Test {
namespace {

std::vector<String> Captions(TQExport4DialogF* form, const char16_t* list) {
  std::vector<String> names;
  TListItems* items = TTestDriver::Find<TListView>(form, list)->Items();
  for (Integer i = 0; i < items->Count(); ++i) names.push_back(items->Item(i)->Caption());
  return names;
}

template <class S>
S* StyleOf(TQExport4DialogF* form, const char16_t* list, Integer index) {
  return static_cast<S*>(static_cast<TPersistent*>(TTestDriver::Find<TListView>(form, list)->Items()->Item(index)->Data()));
}

class StyleFilesTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    char pattern[] = "/tmp/export_styles_XXXXXX";
    folder = mkdtemp(pattern);
  }
  void TearDown() override { RunTool("rm -rf '" + folder + "'"); }
  String Path(const std::string& name) const { return UTF8ToString(folder + "/" + name); }
  std::string folder;
};

TEST_F(StyleFilesTest, AnOdsStyleFileLoadedIntoAFreshFormIsWrittenAgainByteForByte) {
  for (TColor colour : {clRed, clBlue}) {
    TODSStripCellParagraphStyle* strip = dialog->ODSOptions()->StripStylesList.Add();
    strip->BackgroundColor = colour;
    strip->Font()->SetName(u"Courier New");
    strip->Font()->SetStyle(TFontStyles{fsBold, fsStrikeOut});
    strip->Alignment = taODFJustify;
    strip->VerticalAligment = taODFMiddle;
  }
  WithForm([&](TQExport4DialogF* form) { form->SaveODSStripStyles(Path("first.dst")); });
  dialog->ODSOptions()->StripStylesList.Clear();
  WithForm([&](TQExport4DialogF* form) {
    form->LoadODSStripStyles(Path("first.dst"));
    EXPECT_EQ(Captions(form, u"lvODSSStyles"), (std::vector<String>{u"Strip_Style_1", u"Strip_Style_2"}));
    EXPECT_EQ(StyleOf<TODSCellParagraphStyle>(form, u"lvODSSStyles", 1)->BackgroundColor, clBlue);
    form->SaveODSStripStyles(Path("second.dst"));
  });
  const std::string first = ReadFile(folder + "/first.dst");
  EXPECT_NE(first.find("[ODS_STRIP_STYLE_2]"), std::string::npos);
  EXPECT_EQ(first, ReadFile(folder + "/second.dst"));
}

// Sections are taken in file order with their own numbers, whatever the prefix's case; the other
// page's sections are passed over, and a save drops everything the file held before.
TEST_F(StyleFilesTest, LoadingKeepsTheFilesNumbersAndSavingReplacesTheFile) {
  const std::string path = folder + "/hand.dst";
  WriteFile(path,
            "[ODS_STRIP_STYLE_3]\nFontName=Arial\nFontSize=14\n"
            "[ODT_STRIP_STYLE_1]\nFontName=Arial\n"
            "[ods_strip_style_1]\nFontName=Arial\nFontSize=9\n");
  WithForm([&](TQExport4DialogF* form) {
    form->LoadODSStripStyles(UTF8ToString(path));
    EXPECT_EQ(Captions(form, u"lvODSSStyles"), (std::vector<String>{u"Strip_Style_3", u"Strip_Style_1"}));
    EXPECT_EQ(StyleOf<TODSCellParagraphStyle>(form, u"lvODSSStyles", 0)->Font()->Size(), 14);
    form->SaveODSStripStyles(UTF8ToString(path));
  });
  const std::string saved = ReadFile(path);
  EXPECT_EQ(saved.find("ODT_STRIP_STYLE_1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[ODS_STRIP_STYLE_2]"), std::string::npos) << saved;
}

TEST_F(StyleFilesTest, AnOdtStyleFileLoadedIntoAFreshFormIsWrittenAgainByteForByte) {
  for (TColor colour : {clRed, clBlue}) {
    TODTCellParagraphStyle* strip = dialog->ODTOptions()->StripStylesList.Add();
    strip->BackgroundColor = colour;
    strip->AllowHighlight = true;
    strip->HighlightColor = clYellow;
    strip->Font()->SetStyle(TFontStyles{fsItalic});
    strip->VerticalAligment = taODFTop;
  }
  WithForm([&](TQExport4DialogF* form) { form->SaveODTStripStyles(Path("first.dtt")); });
  dialog->ODTOptions()->StripStylesList.Clear();
  WithForm([&](TQExport4DialogF* form) {
    form->LoadODTStripStyles(Path("first.dtt"));
    EXPECT_EQ(Captions(form, u"lvODTSStyles"), (std::vector<String>{u"Strip_Style_1", u"Strip_Style_2"}));
    EXPECT_EQ(StyleOf<TODTCellParagraphStyle>(form, u"lvODTSStyles", 0)->HighlightColor, clYellow);
    form->SaveODTStripStyles(Path("second.dtt"));
  });
  const std::string first = ReadFile(folder + "/first.dtt");
  EXPECT_NE(first.find("[ODT_STRIP_STYLE_2]"), std::string::npos);
  EXPECT_EQ(first, ReadFile(folder + "/second.dtt"));
}

}  // namespace
}  // namespace QExport4Test
