// The user's per-field pictures in the spreadsheets: LibreOffice shows each XLSX, ODS and XLS
// cell as the exporter's own text of it (what DOCX and ODT show), and the cells keep their
// values: openpyxl and xlrd read the Excel dates as dates, odfpy the ODS dates as date values
// wherever a date style can show the picture.

#include <gtest/gtest.h>

#include "PackageFixture.h"
#include "export/biff/QExport4XLS.h"
#include "export/package/QExport4ODS.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4Test {
namespace {

using namespace QExport4;

struct TPictureCase {
  const char16_t* Picture;
  const char* Shown;  // the exporter's text, LibreOffice's too
  bool OdsDate;       // an ODS date style shows it: the cell is a date value
};

// 29 February 2024, 23:59:07.250, and the reading 12.5; dates with "." as their separator. The
// pictures' codes differ from the spreadsheets' ("nn" minutes, "zzz", quoted text, "%" as text).
const TPictureCase kDates[] = {
    {u"yyyy-mm-dd hh:nn", "2024-02-29 23:59", true},
    {u"dd.mm.yy 'um' hh:nn:ss", "29.02.24 um 23:59:07", true},
    {u"h:nn AM/PM, dddd", "11:59 PM, Thursday", true},
    {u"yyyy年m月d日", "2024年2月29日", true},
    {u"hh:nn:ss.zzz", "23:59:07.250", true},
    {u"mmmm d, yyyy", "February 29, 2024", true},
    {u"d/m/yyyy", "29.2.2024", true},
    {u"h:nn a/p", "11:59 p", false},
};
const TPictureCase kNumbers[] = {
    {u"0.0 'kN'", "12.5 kN", false},
    {u"0.0%", "12.5%", false},
};

std::string CsvField(const std::string& text) {
  return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
}

template <class TExporter>
fs::path ExportPictures(TExporter& Exporter, TMemoryDataSet& Table, const fs::path& File) {
  Exporter.SetDataSet(&Table);
  Exporter.Formats()->SetDateSeparator(u'.');
  for (std::size_t i = 0; i < std::size(kDates); ++i)
    Exporter.UserFormats()->Add(u"D" + IntToStr(Integer(i + 1)) + u"=" + kDates[i].Picture);
  for (std::size_t i = 0; i < std::size(kNumbers); ++i)
    Exporter.UserFormats()->Add(u"N" + IntToStr(Integer(i + 1)) + u"=" + kNumbers[i].Picture);
  Exporter.SetFileName(UTF8ToString(File.string()));
  Exporter.Execute();
  return File;
}

TEST(UserFormats, SpreadsheetsShowTheUsersPicturesAndKeepTheValues) {
  TScratchDir dir, csv;
  TMemoryDataSet table(nullptr);
  std::vector<Variant> row;
  std::string captions, shown;
  for (std::size_t i = 0; i < std::size(kDates); ++i) {
    table.AddFieldDef(u"D" + IntToStr(Integer(i + 1)), ftDateTime);
    row.push_back(Variant::FromDateTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 7, 250)));
    captions += "D" + std::to_string(i + 1) + ",";
    shown += CsvField(kDates[i].Shown) + ",";
  }
  for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
    table.AddFieldDef(u"N" + IntToStr(Integer(i + 1)), ftFloat);
    row.push_back(Variant(12.5));
    captions += "N" + std::to_string(i + 1) + ",";
    shown += CsvField(kNumbers[i].Shown) + ",";
  }
  captions.back() = '\n', shown.back() = '\n';
  table.AddRow(row);
  table.Open();
  TQExport4Xlsx xlsx(nullptr);
  TQExport4ODS ods(nullptr);
  const fs::path book = ExportPictures(xlsx, table, dir / "pictures_xlsx.xlsx");
  const fs::path sheet = ExportPictures(ods, table, dir / "pictures_ods.ods");
  ExpectSoundPackage(book);
  ExpectSoundPackage(sheet);
  TQExport4XLS xls(nullptr);
  const fs::path workbook = ExportPictures(xls, table, dir / "pictures_xls.xls");

  const std::string log = ConvertWithOffice({book, sheet, workbook}, kOfficeCsv, csv.Path);
  for (const char* name : {"pictures_xlsx.csv", "pictures_ods.csv", "pictures_xls.csv"})
    EXPECT_EQ(ReadFileText(csv / name), captions + shown) << name << "\n" << log;

  std::string allDates, xlsDates, odsTypes;
  for (const TPictureCase& c : kDates) {
    allDates += std::string(allDates.empty() ? "" : ", ") + "True";
    // The XLS exporter writes a value shown with thousandths of a second as its text.
    xlsDates += std::string(xlsDates.empty() ? "" : ", ") + (String(c.Picture).find(u".zzz") == String::npos ? "True" : "False");
    odsTypes += std::string(odsTypes.empty() ? "" : ", ") + (c.OdsDate ? "'date'" : "'string'");
  }
  for (std::size_t i = 0; i < std::size(kNumbers); ++i) odsTypes += ", 'string'";  // literal text: as text, as before
  const std::string dates = std::to_string(std::size(kDates));
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import openpyxl, datetime\n"
                       "s = openpyxl.load_workbook('" + book.string() + "').active\n"
                       "moment = datetime.datetime(2024, 2, 29, 23, 59, 7, 250000)\n"
                       "print([c.is_date and abs((c.value - moment).total_seconds()) < 0.001 for c in s[2][:" + dates + "]],\n"
                       "      [c.value for c in s[2][" + dates + ":]])\""),
            "[" + allDates + "] [12.5, 12.5]\n");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"from odf.opendocument import load\nfrom odf import table\n"
                       "rows = load('" + sheet.string() + "').spreadsheet.getElementsByType(table.TableRow)\n"
                       "print([c.getAttribute('valuetype') for c in rows[1].getElementsByType(table.TableCell)])\""),
            "[" + odsTypes + "]\n");
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import xlrd\n"
                       "s = xlrd.open_workbook('" + workbook.string() + "').sheet_by_index(0)\n"
                       "print([s.cell_type(1, c) == xlrd.XL_CELL_DATE for c in range(" + dates + ")])\""),
            "[" + xlsDates + "]\n");
}

// The Formats page's date, time and date-time pictures, with their AM/PM markers and quoted
// text, under every date separator and whichever of picture and separator is set first (the
// export form sets the pictures first): XLS and XLSX cells show the exporter's own text in
// LibreOffice, and the dates stay dates for xlrd and openpyxl.
TEST(UserFormats, FormatsPagePicturesShowAsTheExporterWritesThemUnderEveryDateSeparator) {
  const struct {
    const char16_t *Date, *Time, *DateTime;
    const char* Shown;  // "/" the date separator
  } pictures[] = {
      {u"dd/mm/yyyy", u"h:nn AM/PM", u"dd/mm/yyyy h:nn AM/PM", "29/02/2024,11:59 PM,29/02/2024 11:59 PM"},
      {u"d/m/yy \"m/d\"", u"hh:nn am/pm", u"yyyy/m/d hh:nn am/pm", "29/2/24 m\\d,11:59 pm,2024/2/29 11:59 pm"},
      {u"'on' dd/mm", u"h:nn a/p", u"dd/mm h:nn a/p \"a/p\"", "on 29/02,11:59 p,29/02 11:59 p a\\p"},
  };
  TScratchDir dir, csv;
  TMemoryDataSet table(nullptr);
  table.AddFieldDef(u"Day", ftDate);
  table.AddFieldDef(u"Time", ftTime);
  table.AddFieldDef(u"Stamp", ftDateTime);
  table.AddRow({Variant::FromDateTime(EncodeDate(2024, 2, 29)), Variant::FromDateTime(EncodeTime(23, 59, 7, 0)),
                Variant::FromDateTime(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 7, 0))});
  table.Open();
  std::vector<fs::path> files;
  std::vector<std::string> shown;
  auto exportWith = [&](auto& exporter, const fs::path& file, const auto& picture, Char separator, bool separatorFirst) {
    exporter.SetDataSet(&table);
    TQExportFormats* formats = exporter.Formats();
    if (separatorFirst) formats->SetDateSeparator(separator);
    formats->SetDateFormat(picture.Date);
    formats->SetTimeFormat(picture.Time);
    formats->SetDateTimeFormat(picture.DateTime);
    formats->SetDateSeparator(separator);
    exporter.SetFileName(UTF8ToString(file.string()));
    exporter.Execute();
    files.push_back(file);
  };
  for (std::size_t p = 0; p < std::size(pictures); ++p)
    for (const char separator : {'/', '.', '-'})
      for (const bool separatorFirst : {true, false}) {
        const std::string name = "p" + std::to_string(p) + "_" + std::to_string(int(separator)) + (separatorFirst ? "s" : "f");
        TQExport4XLS xls(nullptr);
        TQExport4Xlsx xlsx(nullptr);
        exportWith(xls, dir / (name + "_xls.xls"), pictures[p], separator, separatorFirst);
        exportWith(xlsx, dir / (name + "_xlsx.xlsx"), pictures[p], separator, separatorFirst);
        // A quoted slash is no separator: the table writes it as a backslash.
        std::string text = pictures[p].Shown;
        for (char& c : text) c = c == '/' ? separator : c == '\\' ? '/' : c;
        shown.insert(shown.end(), 2, "Day,Time,Stamp\n" + text + "\n");
      }

  // LibreOffice shows an AM/PM marker in capitals whatever case the picture gives it.
  auto capitals = [](std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  const std::string log = ConvertWithOffice(files, kOfficeCsv, csv.Path);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path converted = csv / (files[i].stem().string() + ".csv");
    EXPECT_EQ(capitals(ReadFileText(converted)), capitals(shown[i])) << files[i].filename() << "\n" << log;
  }
  std::string books;
  for (const fs::path& file : files) books += " " + Quote(file);
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import sys, xlrd, openpyxl\n"
                       "for name in sys.argv[1:]:\n"
                       "  if name.endswith('.xls'):\n"
                       "    s = xlrd.open_workbook(name).sheet_by_index(0)\n"
                       "    dates = [s.cell_type(1, c) == xlrd.XL_CELL_DATE for c in (0, 2)]\n"
                       "  else:\n"
                       "    row = openpyxl.load_workbook(name).active[2]\n"
                       "    dates = [row[c].is_date for c in (0, 2)]\n"
                       "  if dates != [True] * 2: print(name, dates)\n"
                       "print('ok')\"" + books),
            "ok\n");
}

}  // namespace
}  // namespace QExport4Test
