// Cell formats and a sheet's items (hyperlinks, notes, custom cells, merged ranges, charts) in
// the settings file, and the colour texts formats are kept as.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <fstream>
#include <sstream>

#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSFormats.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSMergedCells.h"
#include "export/biff/XLSNotes.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

using namespace QExport4;

namespace {

// Every entry's text must lead back to the same entry, so no two entries in the range may share a
// text.
TEST(XlsColors, TextsRoundTripThroughThePalette) {
  for (Integer i = 0; i <= clrWhite; ++i) EXPECT_EQ(StringToXlsColor(XlsColorToString(i)), i) << i;
  // An entry has either a clr name or a hex text as its one written form. The hex digits run blue,
  // green, red: $00003399 is blue 00, green 33, red 99.
  EXPECT_EQ(XlsColorToString(clrBrown), u"$00003399");
  EXPECT_EQ(XlsColorToString(clrRed), u"clRed");
  EXPECT_EQ(StringToXlsColor(u"$00FF9999"), 40);
  // A well-formed colour that is not in the palette gives 0, which is also the number of clrBlack,
  // so a caller cannot tell the two apart by the result.
  EXPECT_EQ(StringToXlsColor(u"$00123456"), 0);  // no such entry
}

// A platform font becomes a cell font with the palette entry of its colour (black for a colour
// outside the standard sixteen) and goes back to the same font.
TEST(XlsStyles, PlatformFontsComeAndGoWithTheirColours) {
  TFont font;
  font.SetName(u"Tahoma"), font.SetSize(12), font.SetCharset(204);
  TFontStyles styles;
  styles.Include(fsBold), styles.Include(fsUnderline);
  font.SetStyle(styles);
  // The last two pairs have no palette entry of their own: 0x123456 is an arbitrary RGB value and
  // clBtnFace is a system colour, and both must fall back to black.
  const std::pair<TColor, TxlsColor> colors[] = {{0x0000FF, clrRed},       {0x808080, clrGray50Percent}, {0xFF0000, clrBlue},
                                                 {0xFFFFFF, clrWhite},     {0x123456, clrBlack},         {clBtnFace, clrBlack}};
  for (auto [color, entry] : colors) {
    font.SetColor(color);
    TxlsFont cell;
    // Two fields the platform font knows nothing about are set beforehand to show what Assign does
    // with them: Script is reset to none, while FontIndex keeps its 9.
    cell.Script = fscSubscript, cell.FontIndex = 9;
    cell.Assign(font);
    EXPECT_EQ(cell.Color, entry) << std::hex << color;
    EXPECT_EQ(cell.Size, 12);
    EXPECT_TRUE(cell.Style.Contains(xfsBold));
    EXPECT_FALSE(cell.Style.Contains(xfsItalic));
    // Underline is a style flag in the platform font but a field of its own in the cell font,
    // where the flag turns into a single line.
    EXPECT_EQ(cell.Underline, fulSingle);
    EXPECT_EQ(cell.Script, fscNone);
    EXPECT_EQ(cell.Charset, 204);
    EXPECT_EQ(cell.Name, u"Tahoma");
    EXPECT_EQ(cell.FontIndex, 9);
  }
  TxlsFont red;
  font.SetColor(0x0000FF);
  red.Assign(font);
  TFont back;
  red.AssignTo(&back);
  EXPECT_EQ(back.Color(), TColor(0x0000FF));
  // AssignTo has to merge the separate Underline field back into the style set, or only bold would
  // return.
  EXPECT_TRUE(back.Style() == styles);
  // The font still carries red, bold and underline from the steps above, so the checks below show
  // that the defaults overwrite old values and don't just fill gaps.
  SetDefaultXlsFont(&back);
  EXPECT_EQ(back.Name(), u"arial");
  EXPECT_EQ(back.Size(), 10);
  EXPECT_EQ(back.Color(), TColor(0));
  EXPECT_EQ(back.Charset(), 1);
  EXPECT_TRUE(back.Style() == TFontStyles());
}

TEST(XlsStyles, StripStyleEntriesAreFoundByTheirXF) {
  TxlsXFormat first(nullptr, nullptr), second(nullptr, nullptr), third(nullptr, nullptr);
  // The indexes are set by hand, which gives the searches known numbers to look for.
  first.FormatIndex = 21, second.FormatIndex = 22, third.FormatIndex = 23;
  TxlsXFormatColRowList list;
  list.Add({0, 1, &first});
  // An entry may have no format. The search for 22 has to pass this one to reach position 2, so it
  // must cope with the null pointer.
  list.Add({0, 2, nullptr});
  list.Add({1, 1, &second});
  EXPECT_EQ(list.IndexByXF(22), 2);
  EXPECT_EQ(list.IndexByXF(23), -1);
  // Put replaces the entry in place: 22 is no longer found, and 23 appears at the same position 2.
  // The search must therefore reflect the current entries after a replacement.
  list.Put(2, {1, 1, &third});
  EXPECT_EQ(list.IndexByXF(22), -1);
  EXPECT_EQ(list.IndexByXF(23), 2);
  EXPECT_EQ(list.XFIndexByNumber(1, 1), 23);
}

TEST(XlsFormatsIni, FormatsComeBackFromTheirSections) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const std::string file = testing::TempDir() + "xls_formats_" + std::to_string(getpid()) + ".ini";
  // A file left by an earlier process with the same id would bring in old sections and upset the
  // counts below.
  std::filesystem::remove(file);
  {
    TQIniFile ini(UTF8ToString(file));
    TxlsFieldFormats formats(nullptr);
    TxlsFieldFormat* f = formats.Add();
    f->Font().Name = u"Tahoma";
    f->Font().Size = 12;
    f->Font().Color = clrBrown;
    f->Font().Style.Include(xfsItalic);
    f->Font().Underline = fulDouble;
    f->Alignment() = {halRight, valTop};
    f->Borders().Left = {bstDashed, clrRed};
    f->Fill() = {clrYellow, ptSolid, clrBlue};
    f->SetAggregate(aggMax);
    f->SetWrap(true);
    f->SaveToIniFile(&ini, u"XLS_STYLE_7");
    TStringList keys;
    ini.ReadSection(u"XLS_STYLE_7", &keys);
    // The number of keys is part of the file format checked here. A change to what a field format
    // saves has to change this count too.
    EXPECT_EQ(keys.Count(), 21);
    // This section lies outside the prefix used for loading, so it must not show up as a second
    // format.
    TxlsFormat plain;
    plain.SaveToIniFile(&ini, u"other");
    ini.UpdateFile();
  }
  TQIniFile ini(UTF8ToString(file));
  TxlsFormats loaded(nullptr);
  // The prefix matches in any case, and the 7 in the section name is no position: the format lands
  // at index 0.
  loaded.LoadFromIniFile(&ini, u"xls_style_");
  ASSERT_EQ(loaded.Count(), 1);
  const TxlsFormat* f = loaded.Items(0);
  EXPECT_EQ(f->Font().Name, u"Tahoma");
  EXPECT_EQ(f->Font().Size, 12);
  EXPECT_EQ(f->Font().Color, clrBrown);
  EXPECT_TRUE(f->Font().Style.Contains(xfsItalic));
  EXPECT_FALSE(f->Font().Style.Contains(xfsBold));
  EXPECT_EQ(f->Font().Underline, fulDouble);
  EXPECT_EQ(f->Alignment().Horizontal, halRight);
  EXPECT_EQ(f->Borders().Left.Style, bstDashed);
  EXPECT_EQ(f->Borders().Left.Color, clrRed);
  EXPECT_TRUE(f->Fill().IsEqual({clrYellow, ptSolid, clrBlue}));
  EXPECT_FALSE(f->Wrap());  // not kept in the file
  std::filesystem::remove(file);
}

// One item of every kind, each field away from its default, in its own section.
struct SheetItems {
  // The same struct serves as source and as target. A target must start empty, because Load
  // appends items while Save writes the first link, note, range and chart.
  TxlsHyperlinks Links{nullptr};
  TxlsNotes Notes{nullptr};
  TxlsCells Cells{nullptr};
  TxlsMergedCellList Merged{nullptr};
  TxlsCharts Charts{nullptr};

  void Fill() {
    TxlsHyperlink* link = Links.Add();
    link->Col = 3, link->Row = 7, link->Style = hlsLocalFile;
    link->Title = u"Kraftmessung – Ergebnis", link->Target = u"/tmp/測定.txt", link->ScreenTip = u"öffnen";
    link->Format()->Font().Color = clrBlue;
    TxlsNote* note = Notes.Add();
    note->Col = 2, note->Row = 9;
    note->Lines()->Add(u"first line");
    note->Lines()->Add(u"zweite Zeile – ü");
    note->Format().FillType = nftGradient, note->Format().Gradient = ngrFromCenter;
    note->Format().BackgroundColor = 0x00336699, note->Format().Transparency = 40;
    note->Format().Orientation = xlrClockWise, note->Format().Font.Style.Exclude(xfsBold);
    note->Format().Alignment = {halRight, valBottom};
    // The cells' order matters: they become CELL_0 to CELL_2, and the test later looks them up by
    // these positions.
    TxlsCell* number = Cells.Add();
    number->CellType = ctNumeric, number->Col = 4, number->Row = 2, number->NumericValue = -1234.5678;
    number->NumericFormat = u"0.000\" Н\"";
    TxlsCell* moment = Cells.Add();
    moment->CellType = ctDateTime, moment->Col = 5, moment->Row = 3;
    // A date and a time of day are added into one value. The leap day and the 250 milliseconds
    // would expose a text form that drops part of the moment.
    moment->DateTimeValue = EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250);
    moment->DateTimeFormat = u"yyyy年mm月dd日 hh:nn";
    TxlsCell* text = Cells.Add();
    text->Col = 6, text->Row = 4, text->StringValue = u"Привет €", text->BooleanValue = true;
    text->Format()->Fill().Pattern = ptSolid, text->Format()->Font().Name = u"文泉驿正黑";
    TxlsMergedCells* range = Merged.Add();
    range->FirstCol = 1, range->FirstRow = 2, range->LastCol = 3, range->LastRow = 4;
    TxlsChart* chart = Charts.Add();
    chart->AutoColor = false, chart->ShowLegend = false, chart->LegendPlacement = clpTop, chart->Style = xcsPie3d;
    chart->Title = u"Kraft über Zeit", chart->CategoryLabelsType = rtCustom, chart->CategoryLabelsColumn = u"Время";
    chart->CategoryLabels = {1, 1, 2, 11};
    // Both positions below are filled, though the type selects the custom one.
    chart->Position.PositionType = cptCustom;
    chart->Position.AutoPosition = {cpRight, 12, 1, 2, 7};
    chart->Position.CustomPosition = {2, 6, 3, 10};
    // Black comes second so that series 1 is the one written as Color=0. The titles become "Serie
    // 16" and "Serie 0".
    for (TxlsColor color : {clrRed, clrBlack}) {
      TxlsChartSeries* series = chart->Series()->Add();
      series->Color = color, series->Title = u"Serie " + IntToStr(Integer(color)), series->DataColumn = u"Сила";
      series->DataRangeType = rtCustom, series->DataRange = {2, 2, 2, 11};
    }
  }
  // Parts with a list of their own go to sections derived from the given name, such as
  // NOTE_0_LINES and CHART_0_SERIES_1.
  void Save(TQIniFile& ini) {
    Links.Items(0)->SaveToIniFile(&ini, u"LINK_0");
    Notes.Items(0)->SaveToIniFile(&ini, u"NOTE_0");
    for (Integer i = 0; i < Cells.Count(); ++i) Cells.Items(i)->SaveToIniFile(&ini, u"CELL_" + IntToStr(i));
    Merged.Items(0)->SaveToIniFile(&ini, u"MERGED_0");
    Charts.Items(0)->SaveToIniFile(&ini, u"CHART_0");
  }
  void Load(TQIniFile& ini) {
    Links.Add()->LoadFromIniFile(&ini, u"LINK_0");
    Notes.Add()->LoadFromIniFile(&ini, u"NOTE_0");
    // The count is fixed and must match the number of cells that Fill adds; nothing here looks up
    // how many cell sections exist.
    for (Integer i = 0; i < 3; ++i) Cells.Add()->LoadFromIniFile(&ini, u"CELL_" + IntToStr(i));
    Merged.Add()->LoadFromIniFile(&ini, u"MERGED_0");
    Charts.Add()->LoadFromIniFile(&ini, u"CHART_0");
  }
};

// Reading in binary keeps the line ends as they are. A missing file gives an empty string, not an
// error.
std::string FileText(const std::string& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

// Whatever is saved loads into new items that save the same file again, byte for byte: no key
// is lost, read under another name or with another value on the way.
TEST(XlsItemsIni, SavedItemsLoadAndSaveTheSameFile) {
  const std::string dir = testing::TempDir() + "xls_items_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string first = dir + "/first.ini", second = dir + "/second.ini";
  {
    TQIniFile ini(UTF8ToString(first), QExportIniVersion);
    SheetItems items;
    items.Fill();
    items.Save(ini);
  }
  // Declared outside the blocks because it is filled from the first file, written to the second
  // and inspected at the end.
  SheetItems loaded;
  {
    TQIniFile ini(UTF8ToString(first));
    ini.ReadVersionSection();
    loaded.Load(ini);
  }
  {
    // Both writers get the same version constant, so the version cannot make the two files differ.
    TQIniFile ini(UTF8ToString(second), QExportIniVersion);
    loaded.Save(ini);
  }
  const std::string saved = FileText(first);
  // Comparing the two files cannot reveal a wrong name or value that saving and loading share, nor
  // two empty files. These literal pieces pin down section names, numbering from zero, line ends
  // and enumerations kept as numbers.
  for (const char* line : {"[NOTE_0_LINES]\r\nline0=first line\r\nline1=", "[CHART_0_SERIES_1]\r\nColor=0\r\n",
                           "Separator=", "Style=1\r\n", "FillType=1\r\n", "PositionType=1\r\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  EXPECT_EQ(FileText(second), saved);
  EXPECT_EQ(loaded.Links.Items(0)->Title, u"Kraftmessung – Ergebnis");
  EXPECT_EQ(loaded.Notes.Items(0)->Text(), u"first line\nzweite Zeile – ü");
  EXPECT_EQ(loaded.Cells.Items(0)->NumericValue, -1234.5678);
  EXPECT_EQ(loaded.Cells.Items(1)->DateTimeValue, EncodeDate(2024, 2, 29) + EncodeTime(13, 45, 30, 250));
  ASSERT_EQ(loaded.Charts.Items(0)->Series()->Count(), 2);
  EXPECT_EQ(loaded.Charts.Items(0)->Series()->Items(1)->Color, clrBlack);
  // Texts outside any 8-bit code page come back whole.
  EXPECT_EQ(loaded.Cells.Items(0)->NumericFormat, u"0.000\" Н\"");
  EXPECT_EQ(loaded.Cells.Items(1)->DateTimeFormat, u"yyyy年mm月dd日 hh:nn");
  EXPECT_EQ(loaded.Cells.Items(2)->StringValue, u"Привет €");
  EXPECT_EQ(loaded.Cells.Items(2)->Format()->Font().Name, u"文泉驿正黑");
  EXPECT_EQ(loaded.Charts.Items(0)->CategoryLabelsColumn, u"Время");
  EXPECT_EQ(loaded.Charts.Items(0)->Series()->Items(1)->DataColumn, u"Сила");
  std::filesystem::remove_all(dir);
}

// Files written by hand or by other versions: note lines in key order, series found by a
// prefix in any case, defaults for missing keys, a number kept with its own separator.
TEST(XlsItemsIni, LoadingFollowsTheFileNotTheNumbers) {
  const std::string dir = testing::TempDir() + "xls_items_hand_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const std::string file = dir + "/hand.ini";
  // The temporary stream is closed at the end of this statement, before the ini file is opened.
  // Its lines end in a bare line feed, unlike the saved files, and its series suffixes are
  // letters, so nothing can depend on numbering.
  std::ofstream(file) << "[NOTE_0]\nCol=2\nRow=1\n[NOTE_0_LINES]\nline2=third\nline0=first\nline1=second\n"
                         "[CHART_0]\nTitle=Force\n[chart_0_series_b]\nTitle=no colour\n[CHART_0_SERIES_a]\nColor=16\n"
                         "[CELL_0]\nCellType=2\nSeparator=,\nNumericValue=2,5\n[CELL_1]\nCellType=3\n"
                         "[CELL_2]\nNumericValue=many\n";
  TQIniFile ini(UTF8ToString(file));
  TxlsNotes notes(nullptr);
  TxlsNote* note = notes.Add();
  note->LoadFromIniFile(&ini, u"NOTE_0");
  // The keys stand in the order line2, line0, line1, and the text follows that order without
  // sorting by number.
  EXPECT_EQ(note->Text(), u"third\nfirst\nsecond");
  EXPECT_EQ(note->Format().Font.Name, u"Tahoma");  // the box's defaults, not a cell's
  EXPECT_TRUE(note->Format().Font.Style.Contains(xfsBold));
  EXPECT_EQ(note->Format().Alignment.Horizontal, halLeft);

  TxlsCharts charts(nullptr);
  TxlsChart* chart = charts.Add();
  chart->Series()->Add();  // replaced by what the file holds
  chart->LoadFromIniFile(&ini, u"CHART_0");
  // Two, not three: the series added beforehand is gone. The file's order counts again, so
  // series_b comes before SERIES_a.
  ASSERT_EQ(chart->Series()->Count(), 2);
  EXPECT_EQ(chart->Series()->Items(0)->Title, u"no colour");
  EXPECT_EQ(chart->Series()->Items(0)->Color, clrBlack);
  EXPECT_EQ(chart->Series()->Items(1)->Color, clrRed);
  EXPECT_EQ(chart->LegendPlacement, clpRight);
  EXPECT_EQ(chart->Position.AutoPosition.Height, 10);

  TxlsCells cells(nullptr);
  // The separator is global state, so it is remembered here to check that loading cells leaves it
  // unchanged.
  const Char separator = FormatSettings.DecimalSeparator;
  TxlsCell* number = cells.Add();
  number->LoadFromIniFile(&ini, u"CELL_0");
  // The cell's own Separator is a comma, so "2,5" reads as 2.5 whatever the global setting is.
  EXPECT_EQ(number->NumericValue, 2.5);
  TxlsCell* text = cells.Add();
  // CELL_1 has no StringValue key, and a missing key leaves the value already in the cell.
  text->StringValue = u"kept";
  text->LoadFromIniFile(&ini, u"CELL_1");
  EXPECT_EQ(text->StringValue, u"kept");
  // A text that is no number raises an exception and doesn't pass as zero.
  EXPECT_THROW(cells.Add()->LoadFromIniFile(&ini, u"CELL_2"), Exception);
  // Checked after the throwing load as well, so the global separator must also be intact when
  // loading fails halfway.
  EXPECT_EQ(FormatSettings.DecimalSeparator, separator);
  std::filesystem::remove_all(dir);
}

}  // namespace
