// Cell formats in the settings file and the colour texts they are kept as.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "export/biff/XLSFormats.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

using namespace QExport4;

namespace {

TEST(XlsColors, TextsRoundTripThroughThePalette) {
  for (Integer i = 0; i <= clrWhite; ++i) EXPECT_EQ(StringToXlsColor(XlsColorToString(i)), i) << i;
  EXPECT_EQ(XlsColorToString(clrBrown), u"$00003399");
  EXPECT_EQ(XlsColorToString(clrRed), u"clRed");
  EXPECT_EQ(StringToXlsColor(u"$00FF9999"), 40);
  EXPECT_EQ(StringToXlsColor(u"$00123456"), 0);  // no such entry
}

TEST(XlsFormatsIni, FormatsComeBackFromTheirSections) {
  const std::string file = testing::TempDir() + "xls_formats_" + std::to_string(getpid()) + ".ini";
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
    EXPECT_EQ(keys.Count(), 21);
    TxlsFormat plain;
    plain.SaveToIniFile(&ini, u"other");
    ini.UpdateFile();
  }
  TQIniFile ini(UTF8ToString(file));
  TxlsFormats loaded(nullptr);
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

}  // namespace
