// The workbook model: it loads the exporter's files and files LibreOffice wrote, edits cells and
// saves, and the independent readers see the new values; damaged files give clear errors and
// never crash the reader (a short fuzz run over tests/export/biff/corpus).

#include <random>

#include "export/biff/XLSPalette.h"
#include "export/biff/XLSTables.h"
#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/Exceptions.h"
#include "tests/export/biff/XlsFixture.h"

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
    ASSERT_EQ(file.SheetCount(), 1) << seed;
    TxlsWorkSheet* sheet = file.Sheet(0);
    ASSERT_NE(sheet->GetCells(0, 2), nullptr) << seed;
    EXPECT_EQ(VarToStr(sheet->GetCells(0, 2)->Value), u"Note") << seed;
    EXPECT_EQ(static_cast<double>(sheet->GetCells(4, 1)->Value), 4.5) << seed;
    EXPECT_EQ(sheet->GetCells(40, 40), nullptr);
    sheet->SetCell(4, 1, Variant(123.25));
    sheet->SetCell(2, 2, Variant(u"changed 中文"));
    sheet->SetCell(20, 5, Variant(true));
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

std::string PythonText(const String& text) {
  std::string quoted = "\"";
  for (char c : UTF8Encode(text)) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
  return quoted + "\"";
}

// LibreOffice writes a workbook with a defined name and a FORMAT record of its own; the model
// keeps the NAME record through an edit and a save, and its formats match what xlrd reads.
TEST_F(XlsModel, DefinedNamesAndFormatsOfALibreOfficeFile) {
  Convert(Dir, FG_SOURCE_DIR "/tests/export/biff/named_range.fods", "xls");
  const String written = File("out/named_range.xls");
  TxlsFile file;
  file.SetFileName(written);
  file.Load();
  // Every FORMAT record of the stream, looked up through the model and checked against xlrd.
  std::string checks;
  for (const TRecord& r : Records(WorkbookStream(written)))
    if (r.Id == biff::FORMAT) {
      const Word id = GetWord(r.Body.data(), 0);
      checks += "eq(book.format_map[" + std::to_string(id) + "].format_str, " +
                PythonText(file.FormatList().GetFormat(id)) + ", 'format " + std::to_string(id) + "')\n";
    }
  EXPECT_NE(checks.find("0.000\\\" kg\\\""), std::string::npos) << checks;  // the cell's own format is among them
  EXPECT_EQ(CheckWithReaders(Dir, written, checks), "ok");
  // Ids without a record fall back to the built-in texts, and past them to nothing.
  EXPECT_EQ(file.FormatList().GetFormat(14), u"m/d/yy");
  EXPECT_EQ(file.FormatList().GetFormat(49), u"@");
  EXPECT_EQ(file.FormatList().GetFormat(30), u"");
  EXPECT_EQ(file.FormatList().GetFormat(50), u"");

  file.Sheet(0)->SetCell(1, 0, Variant(20.5));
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
  EXPECT_EQ(file.Sheet(0)->GetCells(0, 0)->Runs.size(), 8u);
  file.Sheet(0)->SetCell(1, 1, Variant(42.0));
  file.Sheet(0)->SetCell(0, 1, Variant(u"changed"));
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
    } catch (const ExlsFileError& e) {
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
  for (const char* seed : {"exporter.xls", "libreoffice.xls", "rich_text.xls"}) {
    const std::vector<Byte> good = WorkbookStream(UTF8ToString(kCorpus + seed));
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
  EXPECT_EQ(loaded + refused, 450);
  EXPECT_GT(refused, 0);
}

}  // namespace
