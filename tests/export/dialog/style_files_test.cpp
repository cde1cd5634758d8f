// The strip style files of the export form's ODS and ODT pages: a file written from the page,
// loaded into a fresh form and written again is the same byte for byte; loading takes the
// sections of its own prefix in file order and keeps their numbers; saving replaces the file.
// The style files of every page keep any text whatever the ANSI code page, and are written once.

#include <stdlib.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "export/biff/XLSFormats.h"
#include "export/dialog/QExport4StyleLists.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/CodePages.h"
#include "tests/export/core/ExportFixture.h"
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

// How a page's style file is made and read back: its list, a strip style with a given font, the
// first style's font after a load.
struct TStylePage {
  const char* Extension;
  const char16_t* List;
  std::function<void(TQExport4Dialog*, const String&)> AddStrip;
  void (TQExport4DialogF::*Save)(const String&);
  void (TQExport4DialogF::*Load)(const String&);
  std::function<String(TListItem*)> FontOf;
};

// The times the file was put in place: a rename onto its name, as every whole write ends.
class TReplacements {
public:
  TReplacements(const std::string& Folder, std::string Name)
      : FWatch(inotify_init1(IN_NONBLOCK)), FName(std::move(Name)) {
    inotify_add_watch(FWatch, Folder.c_str(), IN_MOVED_TO);
  }
  ~TReplacements() { close(FWatch); }
  int Count() {
    alignas(inotify_event) char buffer[65536];
    for (ssize_t got; (got = read(FWatch, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0 && FName == event->name) ++FCount;
        at += sizeof(inotify_event) + event->len;
      }
    return FCount;
  }

private:
  int FWatch;
  std::string FName;
  int FCount = 0;
};

// Under a Western user's ANSI page, which cannot hold "宋体", a style file keeps it: the file is
// UTF-8 and says so with its version. The file is built in memory and put in place once, not
// rewritten for every key. A file from before, without a version and in a Chinese user's ANSI
// page, still loads.
TEST_F(StyleFilesTest, StyleFilesKeepAnyTextAreWrittenOnceAndOlderFilesInTheAnsiPageStillLoad) {
  const String font = u"宋体";
  const std::vector<TStylePage> pages = {
      {"xst", u"lstXLSStyles", nullptr, &TQExport4DialogF::SaveXLSStylesToFile, &TQExport4DialogF::LoadXLSStylesFromFile,
       [](TListItem* item) { return static_cast<TxlsFormat*>(item->Data())->Font().Name; }},
      {"rst", u"lstRTFStripStyles",
       [](TQExport4Dialog* dialog, const String& name) { dialog->RTFOptions()->StripStyles()->Add()->Font()->SetName(name); },
       &TQExport4DialogF::SaveRTFStylesToFile, &TQExport4DialogF::LoadRTFStylesFromFile,
       [](TListItem* item) { return static_cast<TrtfStyle*>(item->Data())->Font()->Name(); }},
      {"dst", u"lvODSSStyles",
       [](TQExport4Dialog* dialog, const String& name) { dialog->ODSOptions()->StripStylesList.Add()->Font()->SetName(name); },
       &TQExport4DialogF::SaveODSStripStyles, &TQExport4DialogF::LoadODSStripStyles,
       [](TListItem* item) { return ItemStyle<TODSCellParagraphStyle>(item)->Font()->Name(); }},
      {"dtt", u"lvODTSStyles",
       [](TQExport4Dialog* dialog, const String& name) { dialog->ODTOptions()->StripStylesList.Add()->Font()->SetName(name); },
       &TQExport4DialogF::SaveODTStripStyles, &TQExport4DialogF::LoadODTStripStyles,
       [](TListItem* item) { return ItemStyle<TODTCellParagraphStyle>(item)->Font()->Name(); }},
  };
  for (const TStylePage& page : pages) {
    SCOPED_TRACE(page.Extension);
    const std::string name = std::string("styles.") + page.Extension, path = folder + "/" + name;
    const std::string old = folder + "/old." + std::string(page.Extension);
    const auto firstFont = [&](TQExport4DialogF* form) {
      TListItems* items = TTestDriver::Find<TListView>(form, page.List)->Items();
      return items->Count() > 0 ? page.FontOf(items->Item(0)) : String(u"(none)");
    };
    {
      TUserCodePages western("en_US");
      if (page.AddStrip) page.AddStrip(dialog, font);
      TReplacements replacements(folder, name);
      WithForm([&](TQExport4DialogF* form) {
        if (!page.AddStrip) {
          form->AddXLSStyle();
          static_cast<TxlsFormat*>(form->XLSStylesList()->Items()->Item(0)->Data())->Font().Name = font;
        }
        (form->*page.Save)(UTF8ToString(path));
      });
      EXPECT_EQ(replacements.Count(), 1);
      WithForm([&](TQExport4DialogF* form) {
        (form->*page.Load)(UTF8ToString(path));
        EXPECT_EQ(firstFont(form), font);
      });
    }
    // The same file as an earlier release wrote it for a Chinese user: no version, GBK.
    std::string text = ReadFile(path);
    const std::string version = "[IniVersion]\r\nNumber=400\r\n";
    ASSERT_EQ(text.rfind(version, 0), 0u) << text;
    TUserCodePages chinese("zh_CN");
    WriteFile(old, StringToCodePage(UTF8ToString(text.substr(version.size())), 936));
    WithForm([&](TQExport4DialogF* form) {
      (form->*page.Load)(UTF8ToString(old));
      EXPECT_EQ(firstFont(form), font);
    });
  }
}

}  // namespace
}  // namespace QExport4Test
