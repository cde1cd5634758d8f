// The export options file through the form: a save read back by a fresh form and by Python's
// configparser, what the form drops from a hand-written file, a bad width cell stopping the save,
// and the automatic save on close.

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "export/package/QExport4Docx.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Memo.h"
#include "platform/controls/TestDriver.h"
#include "platform/system/Exceptions.h"
#include "tests/export/core/ExportFixture.h"
#include "tests/export/core/ToolRun.h"
#include "tests/export/dialog/DialogFixture.h"
#include "tests/export/dialog/XLSPageFixture.h"

namespace QExport4Test {
namespace {

std::vector<String> Items(TQExport4DialogF* form, const char16_t* list) {
  std::vector<String> names;
  TListItems* items = TTestDriver::Find<TListView>(form, list)->Items();
  for (Integer i = 0; i < items->Count(); ++i) names.push_back(items->Item(i)->Caption());
  return names;
}

class OptionsFileTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    char pattern[] = "/tmp/export_options_XXXXXX";
    folder = mkdtemp(pattern);
    file = folder + "/options.cfg";
  }
  void TearDown() override { RunTool("rm -rf '" + folder + "'"); }
  String File() const { return UTF8ToString(file); }
  // The dialog over a table with a Chinese field name, for a Chinese user (ANSI page GBK) until the
  // test ends.
  void ForAChineseUser() {
    auto* chinese = new TMemoryDataSet(&owner);
    chinese->AddFieldDef(u"PID", ftInteger);
    chinese->AddFieldDef(u"测试数据", ftFloat);
    chinese->Open();
    dialog->SetDataSet(chinese);
    chineseUser.emplace("zh_CN");
  }

  std::string folder, file;
  std::optional<TUserCodePages> chineseUser;
};

TEST_F(OptionsFileTest, ASavedFormComesBackWholeInAFreshFormAndConfigparserReadsIt) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeCSV);
    form->SetFileName(u"/data/out.csv");
    form->SetPrintFile(true);
    form->SetExportEmpty(false);
    form->SetSkipRecCount(2);
    form->SetDateFmt(u"dd.MM.yyyy");
    form->SetThousandSpt(u'\'');
    form->SetCSVComma(u'\t');
    form->SetCSVQuoteStrings(false);
    auto* exported = TTestDriver::Find<TListView>(form, u"lstExportedFields");
    form->MoveFieldItem(exported->Items()->Item(0), TTestDriver::Find<TListView>(form, u"lstAvailableFields"), -1);
    TTestDriver::Find<TMemo>(form, u"memHeader")->Lines()->Add(u"拉力测试 batch 7");
    TTestDriver::Find<TMemo>(form, u"memFooter")->Lines()->Add(u"end");
    auto* fields = TTestDriver::Find<TComboBox>(form, u"cbxFormatFields");
    fields->SetItemIndex(fields->Items()->IndexOf(u"Amount"));
    form->SuggestUserFormats();
    form->AddUserFormat();
    TTestDriver::Find<TStringGrid>(form, u"sgrCaptions")->SetCells(1, 3, u"Betrag");
    form->SaveOptions(File());
  });
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(form->ExportType(), aeCSV);
    EXPECT_EQ(form->FileName(), u"/data/out.csv");
    EXPECT_TRUE(form->PrintFile());
    EXPECT_FALSE(form->ExportEmpty());
    EXPECT_EQ(form->SkipRecCount(), 2);
    EXPECT_EQ(form->DateFmt(), u"dd.MM.yyyy");
    EXPECT_EQ(form->ThousandSpt(), u'\'');
    EXPECT_EQ(form->CSVComma(), u'\t');
    EXPECT_FALSE(form->CSVQuoteStrings());
    EXPECT_EQ(Items(form, u"lstExportedFields"), (std::vector<String>{u"Name", u"Amount"}));
    EXPECT_EQ(TTestDriver::Find<TMemo>(form, u"memHeader")->Lines()->Text(), u"拉力测试 batch 7\r\n");
    EXPECT_EQ(TTestDriver::Find<TStringGrid>(form, u"sgrCaptions")->Cells(1, 3), u"Betrag");
    EXPECT_EQ(Items(form, u"lstUserFormats"), (std::vector<String>{u"Amount"}));
    EXPECT_EQ(TTestDriver::Find<TMemo>(form, u"memFooter")->Lines()->Text(), u"end\r\n");
  });
  const TToolResult read = RunTool(
      "/usr/bin/python3 -c 'import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(sys.argv[1], encoding=\"utf-8\")\n"
      "print(\" \".join(c.sections()))\n"
      "print(c[\"GENERAL\"][\"ExportType\"], list(c[\"GENERAL\"])[:3])\n"
      "print(c[\"HEADER\"][\"line0\"])' '" + file + "'");
  ASSERT_EQ(read.Status, 0) << read.Output;
  EXPECT_TRUE(InOrder(read.Output, {"IniVersion GENERAL FORMATS USER_FORMATS FIELDS HEADER FOOTER CAPTIONS CSV\n",
                                    "8 ['ExportType', 'FileName', 'ShowFile']\n", "拉力测试 batch 7\n"}))
      << read.Output;
}

// The Excel section and one section per cell format; loading puts the file's strip styles in
// place of the list's and every format the file names back, the others to their defaults.
TEST_F(OptionsFileTest, TheExcelSectionsComeBackAndTheFilesStripStylesReplaceTheList) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeXLS);
    form->SetXLSPageHeader(u"Pull test");
    form->SetXLSSheetTitle(u"Run 7");
    form->SetXLSStripType(ssCol);
    form->SetXLSAutoTruncateValue(true);
    form->SetXLSDefRowHeight(15.5);
    FormatOf(form->XLSFieldsList(), 2)->Font().Size = 16;
    static_cast<TxlsFieldFormat*>(FormatOf(form->XLSFieldsList(), 2))->SetAggregate(aggMax);
    FormatOf(form->XLSOptionsList(), 0)->Fill().Background = clrTan;
    form->AddXLSStyle();
    form->AddXLSStyle();
    FormatOf(form->XLSStylesList(), 1)->Borders().Bottom.Style = bstDouble;
    form->SaveOptions(File());
  });
  TToolResult read = RunTool(
      "/usr/bin/python3 -c 'import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None); c.optionxform=str; c.read(sys.argv[1], encoding=\"latin-1\")\n"
      "x=c[\"XLS\"]; print(list(x.keys()))\n"
      "print(x[\"SheetTitle\"], x[\"StripType\"], x[\"DefRowHeight\"])\n"
      "print(\" \".join(s for s in c.sections() if s.startswith(\"XLS_\")))\n"
      "print(c[\"XLS_FIELD_AMOUNT\"][\"FontSize\"], c[\"XLS_FIELD_AMOUNT\"][\"Aggregate\"], "
      "c[\"XLS_STYLE_ITEM_2\"][\"BorderBottom\"])' '" + file + "'");
  ASSERT_EQ(read.Status, 0) << read.Output;
  EXPECT_TRUE(InOrder(read.Output,
                      {"['PageHeader', 'PageFooter', 'SheetTitle', 'StripType', 'AutoCalcColWidth', 'AutoAddSheet', "
                       "'AutoTruncateValue', 'PageBackground', 'DefRowHeight']\n",
                       "Run 7 1 15.5\n",
                       "XLS_FIELD_ID XLS_FIELD_NAME XLS_FIELD_AMOUNT XLS_FIELD_REMARK XLS_OPTION_HEADER "
                       "XLS_OPTION_CAPTION XLS_OPTION_AGGREGATE XLS_OPTION_FOOTER XLS_OPTION_HYPERLINK "
                       "XLS_STYLE_ITEM_1 XLS_STYLE_ITEM_2\n",
                       "16 4 6\n"}))
      << read.Output;

  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeXLS);
    for (Integer i = 0; i < 3; ++i) form->AddXLSStyle();
    FormatOf(form->XLSFieldsList(), 0)->Font().Size = 30;  // the file holds this field at 10
    form->LoadOptions(File());
    EXPECT_EQ(form->XLSPageHeader(), u"Pull test");
    EXPECT_EQ(form->XLSSheetTitle(), u"Run 7");
    EXPECT_EQ(form->XLSStripType(), ssCol);
    EXPECT_TRUE(form->XLSAutoTruncateValue());
    EXPECT_EQ(form->XLSDefRowHeight(), 15.5);
    EXPECT_EQ(FormatOf(form->XLSFieldsList(), 2)->Font().Size, 16);
    EXPECT_EQ(static_cast<TxlsFieldFormat*>(FormatOf(form->XLSFieldsList(), 2))->Aggregate(), aggMax);
    EXPECT_EQ(FormatOf(form->XLSFieldsList(), 0)->Font().Size, 10);
    EXPECT_EQ(FormatOf(form->XLSOptionsList(), 0)->Fill().Background, clrTan);
    EXPECT_TRUE(FormatOf(form->XLSOptionsList(), 1)->Font().Style.Contains(xfsBold));
    EXPECT_EQ(Captions(form->XLSStylesList()), (std::vector<String>{u"ITEM_1", u"ITEM_2"}));
    EXPECT_EQ(FormatOf(form->XLSStylesList(), 1)->Borders().Bottom.Style, bstDouble);
    EXPECT_TRUE(form->XLSStylesList()->Items()->Item(0)->Selected());
    const std::string again = folder + "/again.cfg";
    form->SaveOptions(UTF8ToString(again));
    EXPECT_EQ(ReadFile(again), ReadFile(file));
  });
}

TEST_F(OptionsFileTest, AHandWrittenFileLoadsByItsOwnOrderAndDropsWhatItCannotPlace) {
  dialog->SetAllowedExports(TAllowedExports{aeXLS, aeCSV});
  WriteFile(file,
            "[GENERAL]\nExportType=12\n"
            "[FIELDS]\nfield0=Amount\nfield1=Nothing\nfield2=ID\nfield3=amount\n");
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeCSV);
    form->LoadOptions(File());
    // SQL is not offered: the type stays.
    EXPECT_EQ(form->ExportType(), aeCSV);
    EXPECT_EQ(Items(form, u"lstExportedFields"), (std::vector<String>{u"Amount", u"ID"}));
  });
}

// The messages and the write errors are the options-file frame's own tests; here the form's grid
// cell must reach that save as it stands, and the form's save must be the one that keeps the file.
TEST_F(OptionsFileTest, ABadWidthCellStopsTheSaveAndAGoodSaveKeepsThePermissions) {
  WriteFile(file, "[IniVersion]\nNumber=400\n; kept\n");
  chmod(file.c_str(), 0640);
  const std::string before = ReadFile(file);
  String message;
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeXLS);
    auto* grid = TTestDriver::Find<TStringGrid>(form, u"sgrCaptions");
    grid->SetCells(2, 1, u"wide");
    try {
      form->SaveOptions(File());
    } catch (const EConvertError& e) {
      message = e.Message();
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(RunTool("ls '" + folder + "'").Output, "options.cfg\n");
    EXPECT_NE(message.find(u"\"wide\" of field " + grid->Cells(0, 1)), String::npos) << UTF8Encode(message);

    grid->SetCells(2, 1, u"12");
    form->SaveOptions(File());
  });
  struct stat st{};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_NE(ReadFile(file), before);
  EXPECT_EQ(RunTool("ls '" + folder + "'").Output, "options.cfg\n");
}

TEST_F(OptionsFileTest, ClosingSavesWhenAskedAndOnlyWithAName) {
  dialog->SetAutoSaveOptions(true);
  WithForm([](TQExport4DialogF*) {});
  EXPECT_EQ(RunTool("ls '" + folder + "'").Output, "");
  dialog->SetOptionsFileName(File());
  WithForm([](TQExport4DialogF* form) { form->SetSkipRecCount(4); });
  EXPECT_NE(ReadFile(file).find("SkipRecCount=4"), std::string::npos) << ReadFile(file);

  dialog->SetAutoSaveOptions(false);
  dialog->SetAutoLoadOptions(true);
  Integer skip = 0;
  WithForm([&](TQExport4DialogF* form) { skip = form->SkipRecCount(); });
  EXPECT_EQ(skip, 4);
}

// The whole file is UTF-8 whatever the user's locale: Chinese field names and captions and the
// "¥" of a format come back exactly, under a Western locale as under a Chinese one, and
// configparser reads the file as UTF-8.
TEST_F(OptionsFileTest, ChineseNamesCaptionsAndFormatsComeBackUnderAnyLocale) {
  auto* chinese = new TMemoryDataSet(&owner);
  chinese->AddFieldDef(u"PID", ftInteger);
  chinese->AddFieldDef(u"测试数据", ftFloat);
  chinese->AddRow({Variant(1), Variant(2.5)});
  chinese->Open();
  dialog->SetDataSet(chinese);
  for (const char* locale : {"C", "zh_CN.UTF-8"}) {
    setenv("FG_CODEPAGE_LOCALE", locale, 1);
    WithForm([&](TQExport4DialogF* form) {
      form->SetExportType(aeCSV);
      form->SetCurrencyFmt(u"¥#,##0.00");
      TTestDriver::Find<TStringGrid>(form, u"sgrCaptions")->SetCells(1, 2, u"测试 值");
      form->SaveOptions(File());
    });
    const TToolResult read = RunTool(
        "/usr/bin/python3 -c 'import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None); c.optionxform=str\n"
        "c.read_string(open(sys.argv[1], encoding=\"utf-8\", errors=\"strict\").read())\n"
        "print(\" \".join(c[\"FIELDS\"].values()))\n"
        "print(\" \".join(k + \"=\" + v for k, v in c[\"CAPTIONS\"].items()))\n"
        "print(c[\"FORMATS\"][\"Currency\"])' '" + file + "'");
    ASSERT_EQ(read.Status, 0) << locale << ": " << read.Output;
    EXPECT_NE(read.Output.find("PID 测试数据\n"), std::string::npos) << locale << ": " << read.Output;
    EXPECT_NE(read.Output.find("测试 值"), std::string::npos) << locale << ": " << read.Output;
    EXPECT_NE(read.Output.find("¥#,##0.00\n"), std::string::npos) << locale << ": " << read.Output;
    WithForm([&](TQExport4DialogF* form) {
      form->LoadOptions(File());
      EXPECT_EQ(Items(form, u"lstExportedFields"), (std::vector<String>{u"PID", u"测试数据"})) << locale;
      EXPECT_EQ(TTestDriver::Find<TStringGrid>(form, u"sgrCaptions")->Cells(1, 2), u"测试 值") << locale;
      EXPECT_EQ(form->CurrencyFmt(), u"¥#,##0.00") << locale;
    });
    unsetenv("FG_CODEPAGE_LOCALE");
  }
}

// A file written before the whole file was UTF-8: no version, names and values in the ANSI code
// page (GBK for a Chinese user), still loads.
TEST_F(OptionsFileTest, AFileInTheAnsiCodePageStillLoads) {
  ForAChineseUser();
  // 测试数据 in GBK.
  WriteFile(file, "[GENERAL]\nExportType=8\n[FIELDS]\nfield0=\xB2\xE2\xCA\xD4\xCA\xFD\xBE\xDD\nfield1=PID\n");
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(Items(form, u"lstExportedFields"), (std::vector<String>{u"测试数据", u"PID"}));
  });
}

// A version-400 file in which an earlier release wrote a caption's key, a Chinese field name, in the
// ANSI page (GBK for a Chinese user): the caption loads with its field, as a value in that page does.
TEST_F(OptionsFileTest, ACaptionKeyInTheAnsiPageOfAUtf8FileStillLoads) {
  ForAChineseUser();
  // The field list in UTF-8, the caption's key 测试数据 in GBK, its value in UTF-8.
  WriteFile(file,
            "[IniVersion]\nNumber=400\n[GENERAL]\nExportType=8\n[FIELDS]\nfield0=PID\nfield1=测试数据\n"
            "[CAPTIONS]\nPID=Sample\n\xB2\xE2\xCA\xD4\xCA\xFD\xBE\xDD=测试 值\n");
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(Items(form, u"lstExportedFields"), (std::vector<String>{u"PID", u"测试数据"}));
    auto* captions = TTestDriver::Find<TStringGrid>(form, u"sgrCaptions");
    EXPECT_EQ(captions->Cells(1, 1), u"Sample");
    EXPECT_EQ(captions->Cells(1, 2), u"测试 值");
  });
}

// What the form sets up by itself on opening never overrides what the file loaded at opening holds.
// A separator in the file that names no one character would make every separator of the export a
// NUL: it keeps the character the form had, and the form says so once the file is loaded, naming
// each value. The file's good values load.
TEST_F(OptionsFileTest, ASeparatorOfMoreThanOneCharacterKeepsTheEarlierOneAndSaysSo) {
  WriteFile(file,
            "[IniVersion]\nNumber=400\n[GENERAL]\nExportType=8\n"
            "[FORMATS]\nDecimalSeparator=;;\nDateSeparator=-\nTimeSeparator=#0\n"
            "[CSV]\nComma=;;\nQuote=#39\n");
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(form->ExportType(), aeCSV);
    EXPECT_EQ(form->CSVComma(), u',');
    EXPECT_EQ(form->DecimalSpt(), u'.');
    EXPECT_EQ(form->TimeSpt(), u':');
    EXPECT_EQ(form->DateSpt(), u'-');
    EXPECT_EQ(form->CSVQuote(), u'\'');
    EXPECT_EQ(TTestDriver::Find<TEdit>(form, u"edCSVComma")->Text(), u",");
  });
  ASSERT_EQ(ShownMessageBoxes().size(), 1u) << "the refused separators were not mentioned";
  const std::string said = UTF8Encode(ShownMessageBoxes().back().Text);
  for (const char* part : {"[FORMATS] DecimalSeparator=;;: the earlier \".\" is kept",
                           "[FORMATS] TimeSeparator=#0: the earlier \":\" is kept",
                           "[CSV] Comma=;;: the earlier \",\" is kept", "#9 for a tab"})
    EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
  EXPECT_NE(said.find(file), std::string::npos) << said;
  ResetMessageBoxScript();
}

TEST_F(OptionsFileTest, SettingsLoadedOnOpeningAreWhatTheFormShows) {
  dialog->SetOptionsFileName(File());
  WithForm([&](TQExport4DialogF* form) {
    EXPECT_EQ(form->AccessTableName(), u"ExportTable");
    EXPECT_TRUE(form->AccessCreateTable());
    form->SetExportType(aeAccess);
    form->SetAccessTableName(u"Measurements");
    form->SetAccessCreateTable(false);
    form->SaveOptions(File());
  });
  dialog->SetAutoLoadOptions(true);
  WithForm([&](TQExport4DialogF* form) {
    EXPECT_EQ(form->ExportType(), aeAccess);
    EXPECT_EQ(form->AccessTableName(), u"Measurements");
    EXPECT_FALSE(form->AccessCreateTable());
  });
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// The Xlsx page's styles come back in a fresh form: the part styles by caption, the strip styles
// by number until the first gap; a file saying "not bold" clears a bold style; configparser reads
// the sections.
TEST_F(OptionsFileTest, XlsxStylesComeBackAndNotBoldClearsABoldStyle) {
  for (TColor colour : {clRed, clLime, clBlue}) {
    TXlsxCellStyle* strip = dialog->XlsxOptions()->StripStylesList.Add();
    strip->UseBackground = true;
    strip->BackgroundColor = colour;
  }
  dialog->XlsxOptions()->HeaderStyle.Font()->SetStyle(TFontStyles{fsBold});
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeXlsx);
    form->SetXlsxSheetName(u"Kept");
    form->SaveOptions(File());
  });
  const TToolResult read = RunTool("/usr/bin/python3 -c 'import configparser,sys\n"
                                   "c=configparser.ConfigParser(); c.read(sys.argv[1])\n"
                                   "print(c[\"XLSX\"][\"SheetName\"], c[\"XLSX_OPTIONS_Header\"][\"FontBold\"],"
                                   " [s for s in c.sections() if s.startswith(\"XLSX_STRIP\")])' '" + file + "'");
  EXPECT_EQ(read.Output, "Kept 1 ['XLSX_STRIP_STYLE_0', 'XLSX_STRIP_STYLE_1', 'XLSX_STRIP_STYLE_2']\n");

  // A hand edit: the header not bold, and a gap before the third strip style.
  std::string text = ReadFile(file);
  text.replace(text.find("FontBold=1"), 10, "FontBold=0");
  text.replace(text.find("[XLSX_STRIP_STYLE_1]"), 20, "[XLSX_STRIP_STYLE_5]");
  WriteFile(file, text);
  dialog->XlsxOptions()->StripStylesList.Clear();
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_EQ(form->XlsxSheetName(), u"Kept");
    EXPECT_EQ(Items(form, u"lvXlsxSStyles"), std::vector<String>{u"Strip Style 1"});
    TListView* parts = TTestDriver::Find<TListView>(form, u"lvXlsxOptions");
    const auto* header = static_cast<TXlsxCellStyle*>(static_cast<TPersistent*>(parts->Items()->Item(0)->Data()));
    EXPECT_FALSE(header->Font()->Style().Contains(fsBold));
    const auto* strip = static_cast<TXlsxCellStyle*>(
        static_cast<TPersistent*>(TTestDriver::Find<TListView>(form, u"lvXlsxSStyles")->Items()->Item(0)->Data()));
    EXPECT_EQ(strip->BackgroundColor, clRed);
  });
}

// The Docx table border's colour and style are saved from the form's exporter and loaded back
// into it, with the border switch.
TEST_F(OptionsFileTest, TheDocxBorderColourAndStyleComeBackIntoTheExporter) {
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeDocx);
    TQExport4DocxOptions* docx = TTestDriver::Find<TQExport4Docx>(form, u"DocxExp")->DocxOptions();
    TTestDriver::Find<TCheckBox>(form, u"chkDocxUseBorder")->SetChecked(true);
    docx->Border.Color = clRed;
    docx->Border.Style = dbsDouble;
    form->SaveOptions(File());
  });
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeDocx);
    form->LoadOptions(File());
    const TQExport4DocxOptions* docx = TTestDriver::Find<TQExport4Docx>(form, u"DocxExp")->DocxOptions();
    EXPECT_TRUE(docx->UseBorder);
    EXPECT_EQ(docx->Border.Color, clRed);
    EXPECT_EQ(docx->Border.Style, dbsDouble);
    EXPECT_EQ(TTestDriver::Find<TComboBox>(form, u"cbDocxBorderStyle")->ItemIndex(), dbsDouble);
  });
}

}  // namespace
}  // namespace QExport4Test

namespace QExport4Test {
namespace {

// The ODS page's styles come back in a fresh form, the strip styles replacing the list; a file
// saying "not bold" clears a bold part style.
TEST_F(OptionsFileTest, OdsStylesComeBackAndNotBoldClearsABoldStyle) {
  for (TColor colour : {clRed, clBlue}) dialog->ODSOptions()->StripStylesList.Add()->BackgroundColor = colour;
  dialog->ODSOptions()->HeaderStyle.Font()->SetStyle(TFontStyles{fsBold});
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeODS);
    form->SetODSSheetName(u"Kept");
    form->SaveOptions(File());
  });
  const TToolResult read = RunTool("/usr/bin/python3 -c 'import configparser,sys\n"
                                   "c=configparser.ConfigParser(); c.read(sys.argv[1])\n"
                                   "print(c[\"ODS\"][\"SheetName\"], c[\"ODS_STYLE_Header\"][\"FontBold\"],"
                                   " [s for s in c.sections() if s.startswith(\"ODS_STRIP\")])' '" + file + "'");
  EXPECT_EQ(read.Output, "Kept 1 ['ODS_STRIP_STYLE_1', 'ODS_STRIP_STYLE_2']\n");

  std::string text = ReadFile(file);
  text.replace(text.find("FontBold=1"), 10, "FontBold=0");
  WriteFile(file, text);
  WithForm([&](TQExport4DialogF* form) {  // the component's two strips are in the list before loading
    form->LoadOptions(File());
    EXPECT_EQ(form->ODSSheetName(), u"Kept");
    EXPECT_EQ(Items(form, u"lvODSSStyles"), (std::vector<String>{u"Strip_Style_1", u"Strip_Style_2"}));
    TListView* parts = TTestDriver::Find<TListView>(form, u"lvODSOptions");
    const auto* header = static_cast<TODSCellParagraphStyle*>(static_cast<TPersistent*>(parts->Items()->Item(0)->Data()));
    EXPECT_FALSE(header->Font()->Style().Contains(fsBold));
    const auto* strip = static_cast<TODSCellParagraphStyle*>(
        static_cast<TPersistent*>(TTestDriver::Find<TListView>(form, u"lvODSSStyles")->Items()->Item(1)->Data()));
    EXPECT_EQ(strip->BackgroundColor, clBlue);
  });
}

// The ODT table border comes back from its section; a border style other than 1 clears it.
TEST_F(OptionsFileTest, OdtBorderAndStylesComeBack) {
  dialog->ODTOptions()->StripStylesList.Add()->HighlightColor = clYellow;
  WithForm([&](TQExport4DialogF* form) {
    form->SetExportType(aeODT);
    form->SetODTBorderColor(clRed);
    form->SetODTBorderWidth(4);
    form->SaveOptions(File());
  });
  dialog->ODTOptions()->StripStylesList.Clear();
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_TRUE(form->ODTUseBorder());
    EXPECT_EQ(form->ODTBorderColor(), clRed);
    EXPECT_EQ(form->ODTBorderWidth(), 4);
    ASSERT_EQ(Items(form, u"lvODTSStyles"), std::vector<String>{u"Strip_Style_1"});
    const auto* strip = static_cast<TODTCellParagraphStyle*>(
        static_cast<TPersistent*>(TTestDriver::Find<TListView>(form, u"lvODTSStyles")->Items()->Item(0)->Data()));
    EXPECT_EQ(strip->HighlightColor, clYellow);
  });
  std::string text = ReadFile(file);
  text.replace(text.find("BorderStyle=1"), 13, "BorderStyle=2");
  WriteFile(file, text);
  WithForm([&](TQExport4DialogF* form) {
    form->LoadOptions(File());
    EXPECT_FALSE(form->ODTUseBorder());
  });
}

}  // namespace
}  // namespace QExport4Test
