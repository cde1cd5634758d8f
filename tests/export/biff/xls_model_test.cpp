// The workbook model: it loads the exporter's files and files LibreOffice wrote, edits cells and
// saves, and the independent readers see the new values; damaged files give clear errors and
// never crash the reader (a short fuzz run over tests/export/biff/corpus).

#include <functional>
#include <random>

#include "export/biff/XLSPalette.h"
#include "export/biff/XLSTables.h"
#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FloatText.h"
#include "tests/export/biff/XlsFixture.h"
#include "tests/export/biff/XlsModelEdit.h"

using namespace XlsTest;

namespace {

const std::string kCorpus = FG_SOURCE_DIR "/tests/export/biff/corpus/";

class XlsModel : public XlsFolder {};

// Seed files: exporter.xls (our writer: captions, numbers, texts, booleans, a SUM formula, a
// merged range, a note) and libreoffice.xls (LibreOffice's save of it: ROW, INDEX, DBCELL, RK
// and MULRK records, EXTSST, its own formula records).
TEST_F(XlsModel, EditsSurviveASaveInBothWritersFiles) {
  for (const char* seed : {"exporter.xls", "libreoffice.xls"}) {
    TxlsFile file;
    file.SetFileName(UTF8ToString(kCorpus + seed));
    file.Load();
    ASSERT_EQ(file.Workbook().WorkSheets().Count(), 1) << seed;
    TxlsWorkSheet* sheet = file.Workbook().WorkSheets().Items(0);
    ASSERT_NE(sheet->GetCells(0, 2), nullptr) << seed;
    EXPECT_EQ(sheet->GetCells(0, 2)->AsString(), u"Note") << seed;
    EXPECT_EQ(sheet->GetCells(4, 1)->AsFloat(), 4.5) << seed;
    EXPECT_EQ(sheet->GetCells(40, 40), nullptr);
    sheet->GetCells(4, 1)->SetAsFloat(123.25);
    sheet->GetCells(2, 2)->SetAsString(u"changed 中文");
    PutCell(*sheet, 20, 5, Variant(true));
    file.SetFileName(File(std::string("edited_") + seed));
    file.Save();
    EXPECT_EQ(CheckWithReaders(Dir, File(std::string("edited_") + seed), R"(
s = book.sheet_by_index(0)
eq(s.cell_value(4, 1), 123.25, "number"); eq(s.cell_value(2, 2), "changed 中文", "text")
eq((s.cell_type(20, 5), s.cell_value(20, 5)), (xlrd.XL_CELL_BOOLEAN, 1), "new cell")
eq(s.cell_value(3, 2), "even", "untouched text"); eq(s.cell_value(6, 0), 5.0, "untouched number")
eq(s.merged_cells, [(8, 9, 0, 2)], "merged range kept")
)"), "ok") << seed;
    WalkWorkbook(WorkbookStream(File(std::string("edited_") + seed)));
  }
  // LibreOffice reads the edited file and recalculates the kept formula.
  const std::string command = "cd " + Dir + " && timeout 300 soffice -env:UserInstallation=file://" + Dir +
                              "/profile --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' --outdir " + Dir + "/out edited_libreoffice.xls >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::stringstream csv;
  csv << std::ifstream(Dir + "/out/edited_libreoffice.csv").rdbuf();
  EXPECT_NE(csv.str().find("123.25"), std::string::npos) << csv.str();
  EXPECT_NE(csv.str().find("changed 中文"), std::string::npos) << csv.str();
  EXPECT_NE(csv.str().find(",141.25,"), std::string::npos) << csv.str();  // the sum over the edited column
}

// Runs LibreOffice headless on one file; the converted file lands in Dir/out.
void Convert(const std::string& dir, const std::string& source, const std::string& format) {
  const std::string command = "cd " + dir + " && timeout 300 soffice -env:UserInstallation=file://" + dir +
                              "/profile --headless --convert-to " + format + " --outdir " + dir + "/out '" + source +
                              "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << source;
}

template <class F>
String MessageOf(F f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return u"(nothing raised)";
}

std::string PythonText(const String& text) {
  std::string quoted = "\"";
  for (char c : UTF8Encode(text)) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return quoted + "\"";
}

// LibreOffice writes a workbook with a defined name and a FORMAT record of its own; the model
// keeps the NAME record through an edit and a save, and its formats match what xlrd reads.
// The first record of the globals' other records that is a T.
template <class T>
T* FirstRecord(TxlsGlobals& Globals) {
  for (TbiffRecordList* list : {&Globals.Others1(), &Globals.Others2()})
    for (Integer i = 0; i < list->Count(); ++i)
      if (auto* record = dynamic_cast<T*>(list->Items(i))) return record;
  return nullptr;
}

// The globals and window records load as their classes, and what their setters change is saved
// and read back by xlrd (and by the model: xlrd does not read WINDOW1).
TEST_F(XlsModel, GlobalsRecordsLoadAsTheirClassesAndTheirChangesAreSaved) {
  TxlsFile file;
  file.SetFileName(UTF8ToString(kCorpus + "formulas_libreoffice.xls"));
  file.Load();
  TxlsGlobals& globals = file.Workbook().Globals();
  auto* country = FirstRecord<TbiffCountry>(globals);
  auto* supbook = FirstRecord<TbiffSupbookInternal>(globals);
  auto* externs = FirstRecord<TbiffExternSheet>(globals);
  ASSERT_TRUE(country && supbook && externs && FirstRecord<TbiffMSODrawingGroup>(globals));
  EXPECT_EQ(supbook->SheetCount(), 1);
  EXPECT_EQ(externs->RefCount(), 1);
  ASSERT_NE(globals.Window1(), nullptr);
  EXPECT_EQ(globals.Window1()->SelectCount(), 1);
  TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
  ASSERT_NE(sheet.Window2(), nullptr);

  country->SetCountryDef(49), country->SetCountryWinIni(86);
  TbiffFont& font = *globals.FontList().Items(0);
  font.SetScript(1), font.SetUnderline(2), font.SetFamily(2), font.SetCharset(134), font.SetName(u"Noto Sans 中文");
  const Word xf = sheet.GetCells(0, 0)->XFIndex();
  TbiffXF& format = *globals.XFList().Items(xf);
  format.SetData2(Word((format.Data2() & ~0x0007) | 2));  // centred
  globals.BoundSheetList().Items(0)->SetName(u"Daten 数据");
  globals.Window1()->SetTabWidth(750);
  sheet.Window2()->SetGridLineColor(10), sheet.Window2()->SetZoomInNormal(150);
  file.SetFileName(File("changed.xls"));
  file.Save();
  EXPECT_EQ(CheckWithReaders(Dir, File("changed.xls"), R"(
f = book.font_list[0]
eq((f.escapement, f.underline_type, f.family, f.character_set, f.name), (1, 2, 2, 134, "Noto Sans 中文"), "font")
eq(book.xf_list[)" + std::to_string(xf) + R"(].alignment.hor_align, 2, "alignment")
eq(book.sheet_names(), ["Daten 数据"], "sheet name")
eq(book.countries, (49, 86), "countries")
s = book.sheet_by_index(0)
eq((s.gridline_colour_index, s.cached_normal_view_mag_factor), (10, 150), "window")
eq(s.cell_value(0, 0), "text", "cell")
)"), "ok");
  TxlsFile reread;
  reread.SetFileName(File("changed.xls"));
  reread.Load();
  EXPECT_EQ(reread.Workbook().Globals().Window1()->TabWidth(), 750);
  EXPECT_EQ(reread.Workbook().WorkSheets().Items(0)->Name(), u"Daten 数据");
}

TEST_F(XlsModel, DefinedNamesAndFormatsOfALibreOfficeFile) {
  Convert(Dir, FG_SOURCE_DIR "/tests/export/biff/named_range.fods", "xls");
  const String written = File("out/named_range.xls");
  TxlsFile file;
  file.SetFileName(written);
  file.Load();
  TbiffFormatList& formats = file.Workbook().Globals().FormatList();
  // Every FORMAT record of the stream, looked up through the model and checked against xlrd.
  std::string checks;
  for (const TRecord& r : Records(WorkbookStream(written)))
    if (r.Id == biff::FORMAT) {
      const Word id = GetWord(r.Body.data(), 0);
      checks += "eq(book.format_map[" + std::to_string(id) + "].format_str, " +
                PythonText(formats.GetFormat(id)) + ", 'format " + std::to_string(id) + "')\n";
    }
  EXPECT_NE(checks.find("0.000\\\" kg\\\""), std::string::npos) << checks;  // the cell's own format is among them
  EXPECT_EQ(CheckWithReaders(Dir, written, checks), "ok");
  // Ids without a record fall back to the built-in texts, and past them to nothing.
  EXPECT_EQ(formats.GetFormat(14), u"m/d/yy");
  EXPECT_EQ(formats.GetFormat(49), u"@");
  EXPECT_EQ(formats.GetFormat(30), u"");
  EXPECT_EQ(formats.GetFormat(50), u"");

  file.Workbook().WorkSheets().Items(0)->GetCells(1, 0)->SetAsFloat(20.5);
  file.SetFileName(File("edited.xls"));
  file.Save();
  EXPECT_EQ(CheckWithReaders(Dir, File("edited.xls"), R"(
eq([n.name for n in book.name_obj_list], ["Forces"], "names")
sheet, rlo, rhi, clo, chi = book.name_obj_list[0].area2d()
eq((sheet.name, rlo, rhi, clo, chi), ("Data", 0, 3, 0, 1), "named range")
eq(book.sheet_by_index(0).cell_value(1, 0), 20.5, "edited cell")
)"), "ok");
  Convert(Dir, Dir + "/edited.xls", "fods");
  std::stringstream flat;
  flat << std::ifstream(Dir + "/out/edited.fods").rdbuf();
  EXPECT_NE(flat.str().find("table:name=\"Forces\" table:base-cell-address=\"$Data.$A$1\" "
                            "table:cell-range-address=\"$Data.$A$1:.$A$3\""),
            std::string::npos);
  EXPECT_NE(flat.str().find("office:value=\"20.5\""), std::string::npos);
}

// A LibreOffice workbook with rich text: an edit elsewhere and a save keep the runs of the texts
// not changed, and the same text without runs stays plain.
TEST_F(XlsModel, RichTextRunsSurviveAnEditElsewhere) {
  Convert(Dir, FG_SOURCE_DIR "/tests/export/biff/rich_text.fods", "xls");
  const String written = File("out/rich_text.xls");
  const std::string runsOf = R"(
s = book.sheet_by_index(0)
runs = s.rich_text_runlist_map
bold = [r for r in runs.get((0, 0), []) if book.font_list[r[1]].weight >= 700]
italic = [r for r in runs.get((1, 0), []) if book.font_list[r[1]].italic]
eq((bold[:1], [r[0] for r in runs[(0, 0)]]), ([(0, bold[0][1])], [0, 5]), "bold Force")
eq([r[0] for r in italic], [6], "italic mm/s")
eq(((2, 0) in runs, s.cell_value(2, 0)), (False, "Force in N"), "plain twin")
)";
  ASSERT_EQ(CheckWithReaders(Dir, written, runsOf), "ok");  // LibreOffice wrote the runs
  TxlsFile file;
  file.SetFileName(written);
  file.Load();
  TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
  EXPECT_EQ(static_cast<TbiffLabelSST*>(sheet.GetCells(0, 0))->SSTEntry()->Value().RTFData().size(), 8u);
  PutCell(sheet, 1, 1, Variant(42.0));
  PutCell(sheet, 0, 1, Variant(u"changed"));
  file.SetFileName(File("edited.xls"));
  file.Save();
  EXPECT_EQ(CheckWithReaders(Dir, File("edited.xls"), runsOf + R"(
eq((s.cell_value(1, 1), s.cell_value(0, 1)), (42.0, "changed"), "edits")
)"), "ok");
  WalkWorkbook(WorkbookStream(File("edited.xls")));
  // LibreOffice reads the runs back as spans with their styles.
  Convert(Dir, Dir + "/edited.xls", "fods");
  std::ofstream(Dir + "/spans.py") << R"py(import sys, xml.etree.ElementTree as ET
ns = {"office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0", "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0", "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"}
root = ET.parse(sys.argv[1]).getroot()
looks = {}
for st in root.iter("{%s}style" % ns["style"]):
    props = st.find("style:text-properties", ns)
    if props is not None:
        looks[st.get("{%s}name" % ns["style"])] = (props.get("{%s}font-weight" % ns["fo"]), props.get("{%s}font-style" % ns["fo"]))
spans = [(sp.text, looks.get(sp.get("{%s}style-name" % ns["text"]))) for sp in root.iter("{%s}span" % ns["text"])]
assert ("Force", ("bold", "normal")) in spans, spans
assert ("mm/s", ("normal", "italic")) in spans, spans
print("ok")
)py";
  std::system(("/usr/bin/python3 " + Dir + "/spans.py " + Dir + "/out/edited.fods > " + Dir + "/spans.out 2>&1").c_str());
  std::stringstream out;
  out << std::ifstream(Dir + "/spans.out").rdbuf();
  EXPECT_EQ(out.str(), "ok\n");
}

// The error texts in the order of their codes, as xlrd names them; the colour names follow the
// palette's own order.
TEST(XlsTables, ErrorTextsAndColourNames) {
  std::string checks;
  for (Integer i = 0; i < XlsErrorCount; ++i)
    checks += "eq(xlrd.error_text_from_code[" + std::to_string(XlsErrorCodes[i]) + "], " +
              PythonText(XlsErrorTexts[i]) + ", 'error')\n";
  const std::string dir = testing::TempDir() + "xls_tables_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  EXPECT_EQ(CheckWithReaders(dir, UTF8ToString(FG_SOURCE_DIR "/tests/export/biff/corpus/exporter.xls"), checks), "ok");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(String(XlsColorNames[clrLihtGreen]), u"Liht Green");
  EXPECT_EQ(String(XlsColorNames[clrWhite]), u"White");
  EXPECT_EQ(String(XlsColorNames[clrWhite + 1]), u"Color1");
  EXPECT_EQ(String(XlsColorNames[55]), u"Color16");
}

// Every function number with the name and argument bounds xlrd gives it; xlrd's open lists end
// at 30 arguments where ours say 99 and need at least one. The numbers xlrd does not know (the
// macro-sheet functions and eight numbers no function has) carry no worksheet function's name.
TEST(XlsTables, FunctionsAgreeWithXlrd) {
  std::string checks = "ours = {}\n";
  for (Integer i = 0; i < XlsFunctionCount; ++i)
    checks += "ours[" + std::to_string(i) + "] = (" + std::to_string(XlsFunctions[i].Min) + ", " +
              std::to_string(XlsFunctions[i].Max) + ", " + PythonText(XlsFunctions[i].Name) + ")\n";
  checks += R"(
defs = xlrd.formula.func_defs
known = {d[0]: n for n, d in defs.items()}
for i, (low, high, name) in ours.items():
    if i not in defs:
        assert name not in known, "%s at %d, not at %d" % (name, i, known.get(name))
        continue
    name_x, low_x, high_x = defs[i][:3]
    eq(name, name_x, "name of %d" % i)
    eq((low, high), (max(low_x, 1), 99) if high_x >= 30 else (low_x, high_x), "arguments of %s" % name)
eq(sorted(i for i, (low, high, name) in ours.items() if name == str(i)), [202, 203, 217, 218, 249, 250, 255, 333], "gaps")
eq(sorted(i for i in defs if i < 368 and i not in ours), [], "numbers we lack")
)";
  const std::string dir = testing::TempDir() + "xls_functions_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  EXPECT_EQ(CheckWithReaders(dir, UTF8ToString(FG_SOURCE_DIR "/tests/export/biff/corpus/exporter.xls"), checks), "ok");
  std::filesystem::remove_all(dir);

  struct Row {
    Integer Number, Min, Max;
    const char16_t* Name;
  };
  for (const Row& r : {Row{0, 1, 99, u"COUNT"}, Row{1, 2, 3, u"IF"}, Row{19, 0, 0, u"PI"}, Row{100, 2, 99, u"CHOOSE"},
                       Row{202, 1, 1, u"202"}, Row{344, 2, 99, u"SUBTOTAL"}, Row{367, 1, 99, u"VARA"}}) {
    EXPECT_EQ(XlsFunctionNumber(r.Name), r.Number) << UTF8Encode(r.Name);
    EXPECT_EQ(XlsFunctions[r.Number].Min, r.Min) << UTF8Encode(r.Name);
    EXPECT_EQ(XlsFunctions[r.Number].Max, r.Max) << UTF8Encode(r.Name);
  }
  EXPECT_EQ(XlsFunctionNumber(u"sum"), -1);
}

TEST_F(XlsModel, DamagedFilesGiveClearErrors) {
  std::ofstream(Dir + "/text.xls") << "not a workbook";
  {
    TCompoundFileWriter other(File("other.xls"), u"Book");
    other.Stream().Write("abcd", 4);
  }
  const std::vector<Byte> good = WorkbookStream(UTF8ToString(kCorpus + "exporter.xls"));
  {
    TCompoundFileWriter cut(File("cut.xls"), u"Workbook");
    cut.Stream().Write(good.data(), Integer(good.size() / 2));
  }
  struct Case {
    std::string file;
    String message;
  };
  const Case cases[] = {
      {"", u"File name is not defined"},
      {"missing.xls", u"File " + File("missing.xls") + u" does not exist"},
      {"other.xls", u"File " + File("other.xls") + u" is not an Excel Workbook"},
      {"cut.xls", u"Error reading Excel records. File invalid"},
  };
  for (const Case& c : cases) {
    TxlsFile file;
    if (!c.file.empty()) file.SetFileName(File(c.file));
    try {
      file.Load();
      ADD_FAILURE() << c.file << " loaded";
    } catch (const Exception& e) {  // a short record body is the platform's error, the rest the model's
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_FALSE(file.Loaded());
  }
  TxlsFile text;
  text.SetFileName(File("text.xls"));
  EXPECT_THROW(text.Load(), Exception);  // the container's own error names the file
}

// Truncations, flipped bytes and overwritten record lengths of the seed files (rich_text.xls is
// LibreOffice's save of rich_text.fods, shared strings with rich-text runs): each load either
// succeeds (and then saves) or raises an exception; the sanitizers catch any overrun.
TEST_F(XlsModel, FuzzedWorkbookStreamsNeverCrashTheReader) {
  std::mt19937 random(20261213);
  Integer loaded = 0, refused = 0;
  const char* const seeds[] = {"exporter.xls", "libreoffice.xls", "rich_text.xls", "model_xlwt.xls", "model_libreoffice.xls",
                               "model_gnumeric.xls"};
  for (const char* seed : seeds) {
    const std::vector<Byte> good = WithoutZeroTail(WorkbookStream(UTF8ToString(kCorpus + seed)));
    for (Integer round = 0; round < 150; ++round) {
      std::vector<Byte> bad = good;
      switch (round % 3) {
        case 0: bad.resize(random() % bad.size()); break;
        case 1:
          for (Integer k = 0; k < 4; ++k) bad[random() % bad.size()] = Byte(random());
          break;
        default: {
          const std::vector<TRecord> records = Records(good);
          const TRecord& r = records[random() % records.size()];
          SetWord(bad.data(), Integer(r.Offset + 2), Word(random()));
          break;
        }
      }
      {
        TCompoundFileWriter writer(File("fuzz.xls"), u"Workbook");
        writer.Stream().Write(bad.data(), Integer(bad.size()));
      }
      TxlsFile file;
      file.SetFileName(File("fuzz.xls"));
      try {
        file.Load();
        file.SetFileName(File("fuzz_saved.xls"));
        file.Save();
        ++loaded;
      } catch (const Exception&) {
        ++refused;
      }
    }
  }
  EXPECT_EQ(loaded + refused, 150 * Integer(std::size(seeds)));
  EXPECT_GT(refused, 0);
}

// Writes a workbook stream as a compound file.
void WriteWorkbook(const String& file, const std::vector<Byte>& stream) {
  TCompoundFileWriter writer(file, u"Workbook");
  writer.Stream().Write(stream.data(), Integer(stream.size()));
}

std::vector<Byte> Join(const std::vector<TRecord>& records) {
  std::vector<Byte> stream;
  for (const TRecord& r : records) {
    const Byte header[4] = {Byte(r.Id), Byte(r.Id >> 8), Byte(r.Body.size()), Byte(r.Body.size() >> 8)};
    stream.insert(stream.end(), header, header + 4);
    stream.insert(stream.end(), r.Body.begin(), r.Body.end());
  }
  return stream;
}

// Rows and columns exist up to the last cell, empty ones included; DIMENSIONS follows the cells;
// sheet names match without regard to case; a zero tail after the last sheet ends the read.
TEST_F(XlsModel, RowsColumnsNamesAndAZeroTail) {
  const std::string script = "import xlwt\nb = xlwt.Workbook()\nb.add_sheet('Sheet1').write(5, 2, 7)\n"
                             "b.add_sheet('Zweites')\nb.save('" + Dir + "/row5.xls')\n";
  std::ofstream(Dir + "/row5.py") << script;
  ASSERT_EQ(std::system(("/usr/bin/python3 " + Dir + "/row5.py").c_str()), 0);
  std::vector<Byte> stream = WorkbookStream(File("row5.xls"));
  stream.resize(stream.size() + 512, 0);
  WriteWorkbook(File("padded.xls"), stream);
  TxlsFile file;
  file.SetFileName(File("padded.xls"));
  file.Load();
  TxlsWorkSheetList& sheets = file.Workbook().WorkSheets();
  ASSERT_EQ(sheets.Count(), 2);
  TxlsWorkSheet& sheet = *sheets.Items(0);
  EXPECT_EQ(sheet.RowCount(), 6);
  EXPECT_EQ(sheet.ColCount(), 3);
  for (Integer row = 0; row < 5; ++row) EXPECT_EQ(sheet.Rows().Items(row)->Count(), 0) << row;
  EXPECT_EQ(sheet.GetCells(2, 0), nullptr);
  EXPECT_EQ(sheet.GetCells(5, 2)->AsFloat(), 7);
  ASSERT_NE(sheet.Window2(), nullptr);
  ASSERT_NE(sheet.Dimensions(), nullptr);
  EXPECT_EQ(MessageOf([&] { sheet.GetCells(70000, 0); }), u"Invalid Row (70000)");
  EXPECT_EQ(MessageOf([&] { sheet.GetCells(0, 300); }), u"Invalid Column (300)");
  EXPECT_EQ(sheets.IndexOfName(u"sheet1"), 0);
  EXPECT_EQ(sheets.IndexOfName(u"ZWEITES"), 1);
  EXPECT_EQ(sheets.IndexOfName(u"Sheet"), -1);
  PutCell(sheet, 5, 4, Variant(1.5));
  file.SetFileName(File("saved.xls"));
  file.Save();
  for (const TRecord& r : Records(WorkbookStream(File("saved.xls"))))
    if (r.Id == biff::DIMENSIONS) {
      EXPECT_EQ((std::vector<Cardinal>{GetCardinal(r.Body.data(), 0), GetCardinal(r.Body.data(), 4), GetWord(r.Body.data(), 8),
                                       GetWord(r.Body.data(), 10)}),
                (std::vector<Cardinal>{5, 6, 2, 5}));
      break;
    }
  EXPECT_EQ(CheckWithReaders(Dir, File("saved.xls"), "s = book.sheet_by_index(0)\n"
                                                        "eq((s.nrows, s.ncols, s.cell_value(5, 2), s.cell_value(5, 4)), (6, 5, 7.0, 1.5), 'cells')\n"),
            "ok");
}

// What the model loads it saves: a text longer than a record (xlwt splits it over CONTINUE
// records, as Excel does) goes back whole.
TEST_F(XlsModel, ATextLongerThanARecordIsSavedBack) {
  const std::string script = "import xlwt\nb = xlwt.Workbook(encoding='utf-8')\ns = b.add_sheet('Long')\n"
                             "s.write(0, 0, '中' * 3000 + 'x' * 3000)\ns.write(1, 0, 'short')\nb.save('" + Dir + "/long.xls')\n";
  std::ofstream(Dir + "/long.py") << script;
  ASSERT_EQ(std::system(("/usr/bin/python3 " + Dir + "/long.py").c_str()), 0);
  TxlsFile file;
  file.SetFileName(File("long.xls"));
  file.Load();
  EXPECT_EQ(file.Workbook().WorkSheets().Items(0)->GetCells(0, 0)->AsString(), String(3000, u'中') + String(3000, u'x'));
  file.Workbook().WorkSheets().Items(0)->GetCells(1, 0)->SetAsString(u"edited");
  file.SetFileName(File("saved.xls"));
  file.Save();
  WalkWorkbook(WorkbookStream(File("saved.xls")));
  EXPECT_EQ(CheckWithReaders(Dir, File("saved.xls"), "s = book.sheet_by_index(0)\n"
                                                      "eq(s.cell_value(0, 0), '中' * 3000 + 'x' * 3000, 'long text')\n"
                                                      "eq(s.cell_value(1, 0), 'edited', 'edit')\n"),
            "ok");
}

// A built-in number format has no FORMAT record: which ones show dates and times the reader
// must know, whatever program wrote the file. xlwt stores mm:ss, [h]:mm:ss and mm:ss.0 as the
// built-in 45 to 47; the other rows use every built-in number from 0 to 163 in turn (made from
// xlwt's custom formats "fN" by pointing each XF at N and moving the FORMAT record out of the
// way). Each number cell is a date-time to the model exactly where it is a date to xlrd.
TEST_F(XlsModel, BuiltInDateAndTimeFormatsReadAsXlrdReadsThem) {
  constexpr int kBuiltins = 164;
  const std::string script = "import xlwt\nb = xlwt.Workbook()\ns = b.add_sheet('Formats')\n"
                             "for i in range(" + std::to_string(kBuiltins) + "):\n"
                             "    s.write(i, 0, 0.75, xlwt.easyxf(num_format_str='\"f%d\"0' % i))\n"
                             "for i, f in enumerate(['mm:ss', '[h]:mm:ss', 'mm:ss.0']):\n"
                             "    s.write(" + std::to_string(kBuiltins) + " + i, 0, 0.75, xlwt.easyxf(num_format_str=f))\n"
                             "b.save('" + Dir + "/formats.xls')\n";
  std::ofstream(Dir + "/formats.py") << script;
  ASSERT_EQ(std::system(("/usr/bin/python3 " + Dir + "/formats.py").c_str()), 0);
  std::vector<TRecord> records = Records(WithoutZeroTail(WorkbookStream(File("formats.xls"))));
  std::map<Word, Word> builtin;  // xlwt's custom id -> the built-in number it stands for
  for (TRecord& r : records) {
    if (r.Id != biff::FORMAT) continue;
    const bool wide = r.Body[4] & 1;
    std::string text;
    for (Word k = 0; k < GetWord(r.Body.data(), 2); ++k) text += char(r.Body[5 + (wide ? 2 * k : k)]);
    if (text.size() < 4 || text.rfind("\"f", 0) != 0) continue;
    const Word id = GetWord(r.Body.data(), 0), number = Word(std::stoi(text.substr(2)));
    builtin[id] = number;
    SetWord(r.Body.data(), 0, Word(1000 + number));  // kept, so no offset moves, but used by no XF
  }
  ASSERT_EQ(builtin.size(), std::size_t(kBuiltins));
  for (TRecord& r : records)
    if (r.Id == biff::XF && builtin.count(GetWord(r.Body.data(), 2))) SetWord(r.Body.data(), 2, builtin[GetWord(r.Body.data(), 2)]);
  WriteWorkbook(File("builtin.xls"), Join(records));

  TxlsFile file;
  file.SetFileName(File("builtin.xls"));
  file.Load();
  TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
  std::string dates = "[";
  Integer count = 0;
  for (Integer row = 0; row < kBuiltins + 3; ++row) {
    TbiffCell* cell = sheet.GetCells(row, 0);
    ASSERT_TRUE(dynamic_cast<TbiffRK*>(cell)) << "row " << row << " is no RK cell";
    dates += cell->IsDateTime() ? "True, " : "False, ";
    count += cell->IsDateTime();
  }
  EXPECT_EQ(count, 9 + 10 + 3 + 9 + 11 + 3);  // 14-22, 27-36, 45-47, 50-58, 71-81 and xlwt's three
  EXPECT_EQ(sheet.GetCells(kBuiltins, 0)->AsString(), TimeToStr(0.75));
  EXPECT_EQ(CheckWithReaders(Dir, File("builtin.xls"),
                             "s = book.sheet_by_index(0)\n"
                             "got = [s.cell_type(r, 0) == xlrd.XL_CELL_DATE for r in range(s.nrows)]\n"
                             "want = " + dates + "]\n"
                             "eq([r for r in range(s.nrows) if got[r] != want[r]], [], 'rows the model reads otherwise')\n"),
            "ok");
}

// A cell set on a sheet that has neither cells nor a WINDOW2 record lands inside that sheet,
// and the sheet after it still loads, in every reader.
TEST_F(XlsModel, ACellSetOnASheetWithoutCellsOrWindowStaysInIt) {
  std::vector<TRecord> records = Records(WorkbookStream(UTF8ToString(kCorpus + "model_libreoffice.xls")));
  // The first worksheet ("Data") is emptied of its cells and its window records.
  std::vector<TRecord> kept;
  Integer bofs = 0;
  for (const TRecord& r : records) {
    if (r.Id == biff::BOF) ++bofs;
    const bool cellOrWindow = r.Id == biff::NUMBER || r.Id == biff::LABELSST || r.Id == biff::BOOLERR || r.Id == biff::BLANK ||
                              r.Id == biff::FORMULA || r.Id == 0x027E || r.Id == 0x00BD || r.Id == 0x00BE || r.Id == 0x0207 ||
                              r.Id == biff::WINDOW2 || r.Id == biff::SELECTION || r.Id == 0x00A0 || r.Id == 0x0041;
    if (bofs == 2 && cellOrWindow) continue;
    kept.push_back(r);
  }
  WriteWorkbook(File("bare.xls"), Join(kept));
  TxlsFile file;
  file.SetFileName(File("bare.xls"));
  file.Load();
  TxlsWorkSheet& bare = *file.Workbook().WorkSheets().Items(0);
  ASSERT_EQ(bare.RowCount(), 0);
  ASSERT_EQ(bare.Window2(), nullptr);
  PutCell(bare, 2, 1, Variant(u"set later"));
  file.SetFileName(File("saved.xls"));
  file.Save();
  WalkWorkbook(WorkbookStream(File("saved.xls")));
  EXPECT_EQ(CheckWithReaders(Dir, File("saved.xls"), R"(
eq(book.sheet_by_index(0).cell_value(2, 1), "set later", "set cell")
eq(book.sheet_by_index(1).cell_value(2, 1), 42.0, "next sheet")
)"), "ok");
  TxlsFile again;
  again.SetFileName(File("saved.xls"));
  again.Load();
  EXPECT_EQ(again.Workbook().WorkSheets().Items(0)->GetCells(2, 1)->AsString(), u"set later");
  EXPECT_EQ(again.Workbook().WorkSheets().Items(1)->GetCells(2, 1)->AsFloat(), 42.0);
}

// The cached results of formulas (number, text, Boolean, error) as xlrd reads them, in files
// python3-xlwt, LibreOffice and gnumeric wrote.
TEST_F(XlsModel, FormulaResultsMatchWhatXlrdReads) {
  for (const char* seed : {"model_xlwt.xls", "model_libreoffice.xls", "model_gnumeric.xls"}) {
    TxlsFile file;
    file.SetFileName(UTF8ToString(kCorpus + seed));
    file.Load();
    TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
    std::string checks = "s = book.sheet_by_index(0)\n";
    for (Integer col = 0; col < 4; ++col) {
      TbiffCell* cell = sheet.GetCells(5, col);
      ASSERT_TRUE(cell && cell->IsFormula()) << seed << " column " << col;
      const Variant v = cell->AsVariant();
      const std::string at = "s.cell(5, " + std::to_string(col) + ")";
      const std::string expected = VarType(v) == varBoolean ? (static_cast<bool>(v) ? "(xlrd.XL_CELL_BOOLEAN, 1)" : "(xlrd.XL_CELL_BOOLEAN, 0)")
                                   : VarIsNumeric(v)        ? "(xlrd.XL_CELL_NUMBER, " + UTF8Encode(FloatToStr(static_cast<double>(v))) + ")"
                                   : VarToStr(v).starts_with(u"#")
                                       ? "(xlrd.XL_CELL_ERROR, xlrd.error_text_from_code[" + at + ".value])"
                                       : "(xlrd.XL_CELL_TEXT, " + PythonText(VarToStr(v)) + ")";
      const std::string actual = VarToStr(v).starts_with(u"#") ? "(" + at + ".ctype, " + PythonText(VarToStr(v)) + ")"
                                                                 : "(" + at + ".ctype, " + at + ".value)";
      checks += "eq(" + actual + ", " + expected + ", 'formula in column " + std::to_string(col) + "')\n";
    }
    EXPECT_EQ(CheckWithReaders(Dir, UTF8ToString(kCorpus + seed), checks), "ok") << seed << "\n" << checks;
  }
  // gnumeric calculated all four kinds.
  TxlsFile file;
  file.SetFileName(UTF8ToString(kCorpus + "model_gnumeric.xls"));
  file.Load();
  TxlsWorkSheet& sheet = *file.Workbook().WorkSheets().Items(0);
  EXPECT_EQ(sheet.GetCells(5, 0)->AsVariant(), Variant(536870918.0));
  EXPECT_EQ(sheet.GetCells(5, 1)->AsVariant(), Variant(u"Force!"));
  EXPECT_EQ(VarType(sheet.GetCells(5, 2)->AsVariant()), varBoolean);
  EXPECT_EQ(sheet.GetCells(5, 3)->AsVariant(), Variant(u"#DIV/0!"));
}

// Streams the model refuses, each with its message: a BIFF version other than 8, a chart sheet,
// an embedded chart, a STRING record behind a text cell, a second globals section, a cell in the
// globals.
TEST_F(XlsModel, ChartsOtherVersionsAndStrayRecordsAreRefused) {
  const std::vector<TRecord> good = Records(WorkbookStream(UTF8ToString(kCorpus + "model_libreoffice.xls")));
  const auto firstOf = [&](Word id, Integer skip = 0) {
    for (std::size_t i = 0; i < good.size(); ++i)
      if (good[i].Id == id && skip-- == 0) return i;
    return good.size();
  };
  const TRecord eof{biff::EOF_, 0, {}};
  struct Case {
    const char* what;
    std::function<std::vector<TRecord>()> make;
    String message;
  };
  const Case cases[] = {
      {"BIFF5 globals", [&] { auto r = good; SetWord(r[0].Body.data(), 0, 0x0500); return r; },
       u"File is saved with an invalid Excel version"},
      {"chart sheet", [&] { auto r = good; SetWord(r[firstOf(biff::BOF, 1)].Body.data(), 2, 0x0020); return r; },
       u"Error reading Excel records. File invalid"},
      {"embedded chart", [&] {
         auto r = good;
         TRecord chart = r[0];
         SetWord(chart.Body.data(), 2, 0x0020);
         const std::size_t at = firstOf(biff::WINDOW2);
         r.insert(r.begin() + std::ptrdiff_t(at), {chart, eof});
         return r;
       }, u"Error reading Excel records. File invalid"},
      {"STRING behind LABELSST", [&] {
         auto r = good;
         r.insert(r.begin() + std::ptrdiff_t(firstOf(biff::LABELSST) + 1), TRecord{0x0207, 0, {1, 0, 0, 'x'}});
         return r;
       }, u"Error reading Excel records. File invalid"},
      {"text cell in the globals", [&] {
         auto r = good;
         r.insert(r.begin() + std::ptrdiff_t(firstOf(biff::EOF_)), good[firstOf(biff::LABELSST)]);
         return r;
       }, u"Error reading Excel records. File invalid"},
      {"second globals", [&] {
         auto r = good;
         const std::size_t end = firstOf(biff::EOF_);
         r.insert(r.end(), good.begin(), good.begin() + std::ptrdiff_t(end + 1));
         return r;
       }, u"Error reading Excel records. File invalid"},
  };
  for (const Case& c : cases) {
    WriteWorkbook(File("refused.xls"), Join(c.make()));
    TxlsFile file;
    file.SetFileName(File("refused.xls"));
    EXPECT_EQ(MessageOf([&] { file.Load(); }), c.message) << c.what;
    EXPECT_FALSE(file.Loaded()) << c.what;
    EXPECT_EQ(file.Workbook().WorkSheets().Count(), 0) << c.what;
  }
}

// The keyed lists sort on demand and find by binary search, or give the insertion place.
TEST(XlsModelLists, KeyedListsSortOnDemand) {
  TbiffShrFmlaList formulas;
  for (auto [row, col] : {std::pair{9, 1}, {2, 3}, {2, 1}}) {
    std::vector<Byte> body(10);
    SetWord(body.data(), 0, Word(row)), body[4] = Byte(col);
    formulas.Add(new TbiffShrFmla(nullptr, 0x04BC, body));
  }
  Integer index;
  EXPECT_TRUE(formulas.Find(2 + 65536 * 3, index));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(formulas.Items(0)->Key(), 2u + 65536u);
  EXPECT_FALSE(formulas.Find(3 + 65536, index));
  EXPECT_EQ(index, 1);
}

}  // namespace
