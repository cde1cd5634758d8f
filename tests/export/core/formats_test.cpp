// Display formats and the column model: the format setters, the separator swap, field formatting
// by type, column types, widths, alignments and SQL types.

#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4Columns.h"
#include "platform/system/FloatText.h"
#include "tests/export/core/ExportFixture.h"

using namespace QExport4Test;

// One object carries its state through the whole test, so each expectation depends on the setters
// before it; moving a block changes the pictures that later ones start from.
TEST(ExportFormats, SettersKeepDefaultsAndMoveSeparatorsIntoThePictures) {
  TQExportFormats f;
  UseProgramFormats(&f);
  f.SetFloatFormat(u"");  // stays empty: the general number format
  EXPECT_EQ(f.FloatFormat(), u"");
  // Unlike the float format, an empty integer format is refused and the earlier picture stays.
  f.SetIntegerFormat(u"");
  EXPECT_EQ(f.IntegerFormat(), u"#,###,##0");
  f.SetBooleanTrue(u"");
  // The null text is trimmed when it is set.
  f.SetNULLString(u"  n/a ");
  EXPECT_EQ(f.BooleanTrue(), u"true");
  EXPECT_EQ(f.NULLString(), u"n/a");

  f.SetDateFormat(u"dd/mm/yyyy");
  f.SetDateTimeFormat(u"dd/mm/yyyy hh:nn");
  // Setting a separator rewrites the pictures already stored, both the date one and the date part
  // of the date-time one. The time separator below likewise changes just the colon.
  f.SetDateSeparator(u'-');
  EXPECT_EQ(f.DateFormat(), u"dd-mm-yyyy");
  EXPECT_EQ(f.DateTimeFormat(), u"dd-mm-yyyy hh:nn");
  f.SetTimeSeparator(u'.');
  EXPECT_EQ(f.DateTimeFormat(), u"dd-mm-yyyy hh.nn");

  f.SetThousandSeparator(u' ');
  EXPECT_EQ(f.IntegerFormat(), u"# ### ##0");
  // A separator the picture language reads as its own character stays out of the pictures.
  f.SetThousandSeparator(u'.');
  // In a picture "." marks the decimal point, so the commas return as neutral placeholders.
  // Otherwise "#.###.##0" would be read as a number with decimals.
  EXPECT_EQ(f.IntegerFormat(), u"#,###,##0");
  f.SetFloatFormat(u"#,###,##0.00");
  f.SetDecimalSeparator(u',');
  // ApplyParams puts the separators into the global FormatSettings, where FormatFloat finds them:
  // the picture's "," is printed as "." and its "." as ",". Until RestoreSeparators runs, other
  // formatting in the program is affected too.
  f.ApplyParams();
  EXPECT_EQ(FormatFloat(f.FloatFormat(), 1234567.891), u"1.234.567,89");
  f.RestoreSeparators();
  f.RestoreSeparators();  // twice does no harm
  EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');
  f.SetThousandSeparator(u'\'');
  // The apostrophe opens quoted text in a picture, so it is kept out just as the dot was.
  EXPECT_EQ(f.IntegerFormat(), u"#,###,##0");

  TQExportFormats copy;
  copy.Assign(&f);
  EXPECT_EQ(copy.ThousandSeparator(), u'\'');
  EXPECT_EQ(copy.DateTimeFormat(), f.DateTimeFormat());
  EXPECT_EQ(copy.NULLString(), u"n/a");
}

namespace {

// The awkward values through the column model and the text exporter's formatting.
class ExportColumnsOfADataSet : public ::testing::Test {
protected:
  void SetUp() override {
    FillAwkward(Table);
    Table.Open();
    Exporter.SetDataSet(&Table);
    UseProgramFormats(Exporter.Formats());
    // The blanks around the text are trimmed, so exported nulls read "null".
    Exporter.Formats()->SetNULLString(u" null ");
    Exporter.SetExportType(etCSV);
  }
  // The columns belong to the exporter; callers only borrow the pointer.
  TQExportColumn* Column(Integer i) { return Exporter.Columns()->GetColumn(i); }
  TMemoryDataSet Table{nullptr};
  TQExport4ASCII Exporter{nullptr};
};

}  // namespace

TEST_F(ExportColumnsOfADataSet, ColumnsTakeTypesWidthsAlignmentsAndSQLTypesFromTheirFields) {
  // These lists hold Name=value lines keyed by field name, and must be filled before BeginExport
  // builds the columns from them. BeginExport is called on its own here, as the test needs the
  // columns but no rows.
  Exporter.ColumnsAlign()->Add(u"Note=center");
  Exporter.UserFormats()->Add(u"Amount=0.0");
  Exporter.Captions()->Add(u"Day=Date of test");
  Exporter.BeginExport();
  struct TExpected {
    TQExportColType Type;
    TQExportColAlign Align;
    const char16_t *Caption, *Format, *SQL;
    Integer Width;
  };
  const TExpected expected[] = {
      {ectInteger, ecaRight, u"ID", u"#,###,##0", u"INTEGER", 13},  // 10 digits, 3 separators
      {ectFloat, ecaRight, u"Amount", u"0.0", u"DOUBLE PRECISION", 29},
      {ectDate, ecaLeft, u"Date of test", u"yyyy/M/d", u"DATE", 10},
      {ectString, ecaCenter, u"Note", u"", u"CHAR(60)", 60},
  };
  // A wrong count stops the test here, before the loop asks for columns that do not exist.
  ASSERT_EQ(Exporter.Columns()->Count(), 4);
  for (Integer i = 0; i < 4; ++i) {
    EXPECT_EQ(Column(i)->ColType(), expected[i].Type) << i;
    EXPECT_EQ(Column(i)->ColAlign(), expected[i].Align) << i;
    EXPECT_EQ(Column(i)->Caption(), expected[i].Caption) << i;
    EXPECT_EQ(Column(i)->Format(), expected[i].Format) << i;
    EXPECT_EQ(Column(i)->SQLType(), expected[i].SQL) << i;
    EXPECT_EQ(Column(i)->Width(), expected[i].Width) << i;
  }
  EXPECT_TRUE(Column(0)->IsDefaultFormat());
  // The user format for Amount makes its column differ from the exporter's default; ID has no such
  // entry.
  EXPECT_FALSE(Column(1)->IsDefaultFormat());
  EXPECT_EQ(Column(3)->Length(), 60);
}

TEST_F(ExportColumnsOfADataSet, ValuesAreFormattedByTypeAndNullsReadAsTheNullText) {
  // A quote of 0 turns quoting off, so the quotes, commas and line break inside the notes go out
  // exactly as they are stored. The tab keeps the cells apart.
  Exporter.SetCSVQuote(0);
  Exporter.SetCSVComma(u'\t');
  Exporter.Formats()->SetThousandSeparator(u'.');
  Exporter.Formats()->SetDecimalSeparator(u',');
  Exporter.SetAllowCaptions(false);
  Exporter.SetCharsetType(ectLocalANSI);
  // The ANSI charset follows the user's code page, so it is fixed to a Western one to make the
  // question marks below predictable, one for each Chinese character.
  TUserCodePages westernUser("en_US");
  EXPECT_EQ(ExportBytes(&Exporter),
            "1\t1.234,50\t2024/1/31\tplain\r\n"
            "2\t-98.765,25\t1999/12/31\tHe said \"hi\"; then left\r\n"
            "3\t0,50\tnull\ttwo\r\nlines, one cell\r\n"
            "4\tnull\t2000/2/29\t???? ??\r\n"  // Chinese in the ANSI page 1252
            "5.000.000\t1.000.000,00\t2023/7/4\tnull\r\n");
  EXPECT_EQ(FormatSettings.DecimalSeparator, u'.');  // the swap is undone after each value
  EXPECT_EQ(FormatSettings.ThousandSeparator, u',');
}

TEST_F(ExportColumnsOfADataSet, TextsGuessTheirTypes) {
  struct TCase {
    const char16_t* Text;
    TQExportColType Type;
  };
  // 3000000000 is above 2147483647, the largest 32-bit integer, and so becomes a big integer. The
  // empty text falls back to string.
  const TCase cases[] = {{u"", ectString},          {u"TRUE", ectBoolean},        {u"12", ectInteger},
                         {u"3000000000", ectBigint}, {u"1.5", ectFloat},          {u"1/31/2024", ectDate},
                         {u"10:30", ectTime},        {u"1/31/2024 10:30", ectDateTime}, {u"abc", ectString}};
  // Dates are recognised by the global short date format: "1/31/2024" needs the month first. The
  // settings are saved and put back so that later tests in the same process see them unchanged;
  // EXPECT_EQ does not leave the function on a mismatch, so the restoring line is still reached.
  const TFormatSettings saved = FormatSettings;
  FormatSettings.ShortDateFormat = u"M/d/yyyy";
  for (const TCase& c : cases) EXPECT_EQ(GuessColTypeOfText(c.Text, u"true", u"false"), c.Type) << UTF8Encode(c.Text);
  FormatSettings = saved;
}
