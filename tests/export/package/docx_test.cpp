// The DOCX exporter end to end: documents read back by python-docx, checked by unzip and xmllint,
// and converted to PDF by LibreOffice.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PackageExportTest.h"
#include "export/package/QExport4Docx.h"
#include "platform/system/Exceptions.h"

namespace QExport4Test {
namespace {

using namespace QExport4;
using ::testing::HasSubstr;
using ::testing::Not;

// Exports a small set of readings with different options and compares the text listing that Export
// returns after writing the named document into the fixture's folder. Details the listing does not
// show are read from the package's XML parts with unzip, and page size and visible text come from
// a PDF made by LibreOffice. Options set on the exporter last from one Export to the next, so a
// test that exports twice changes just what differs. The picture and temporary-folder tests call
// Execute themselves, the pictures through a fixture with its own data set.
class DocxTest : public PackageExportTest<TQExport4Docx> {
protected:
  DocxTest() : PackageExportTest("docx") {}
};

TEST_F(DocxTest, GaugeReadingsFillOneTableWithStyledCells) {
  exporter.Header()->SetText(u"Force test");
  exporter.Footer()->SetText(u"End of test");
  TQExport4DocxOptions& o = *exporter.DocxOptions();
  o.UseBorder = true;
  o.Border.Style = dbsDot;
  // Colours hold red in the low byte while the document wants RRGGBB, so the bytes swap: 0x0000FF
  // is expected as FF0000, the font's 0xFF0000 as 0000FF and the caption background 0x00FFFF as
  // FFFF00.
  o.Border.Color = 0x0000FF;
  // Word counts font sizes in half-points, so 14 points must come back as sz=28, with szCs=28 for
  // complex scripts.
  o.DataStyle.Font()->SetSize(14);
  o.DataStyle.Font()->SetStyle(TFontStyles{fsBold});
  o.DataStyle.Font()->SetColor(0xFF0000);
  o.CaptionRowStyle.UseBackground = true;
  o.CaptionRowStyle.BackgroundColor = 0x00FFFF;
  o.CaptionRowStyle.Alignment = caCenter;
  o.FooterStyle.UseHighlight = true;
  o.FooterStyle.HighlightColor = hcYellow;
  // Header and footer are one-cell rows at the ends of the same table, and the border option does
  // not reach them. Captions take the border and background but not the data font. The empty cells
  // of row 4 still carry the full data style, so an empty value does not lose its formatting.
  EXPECT_EQ(Export("gauge.docx"),
            "tables 1 section PORTRAIT (0) 7560310\n"
            "row 0 cells 1\n"
            "  cell 0 'Force test' props=lang border=- shd=- jc=-\n"
            "row 1 cells 4\n"
            "  cell 0 'ID' props=lang border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 "
            "shd=FFFF00 jc=center\n"
            "  cell 1 'Force' props=lang border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 "
            "shd=FFFF00 jc=center\n"
            "  cell 2 'Taken' props=lang border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 "
            "shd=FFFF00 jc=center\n"
            "  cell 3 'Note' props=lang border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 "
            "shd=FFFF00 jc=center\n"
            "row 2 cells 4\n"
            "  cell 0 '1' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 1 '12.50' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 2 '2024/3/5 14:30' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 3 '拉力测试 A&B <ok>' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "row 3 cells 4\n"
            "  cell 0 '2' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 1 '-0.25' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 2 '1999/12/31 23:59' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 3 '  two  blanks' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "row 4 cells 4\n"
            "  cell 0 '3' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 1 '' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 2 '' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 3 '' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "row 5 cells 4\n"
            "  cell 0 '1,000,000' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 1 '1,234,567.88' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 2 '2000/2/29 0:00' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "  cell 3 'bellgone' props=color=0000FF|sz=28|szCs=28|b|lang "
            "border=top:dot:FF0000,left:dot:FF0000,bottom:dot:FF0000,right:dot:FF0000 shd=- jc=-\n"
            "row 6 cells 1\n"
            "  cell 0 'End of test' props=highlight=yellow|lang border=- shd=- jc=-\n");
  // The listing has no column grid, so it is checked in the raw part. Widths are in twentieths of
  // a point: four columns of 2392 make 9568, within the page's 11906 (7560310 EMU at 635 EMU to a
  // unit).
  EXPECT_THAT(RunCommand("unzip -p " + Quote(dir / "gauge.docx") + " word/document.xml"),
              HasSubstr("<w:tblGrid><w:gridCol w:w=\"2392\"/>"));
}

TEST_F(DocxTest, LandscapeAndRowStripsFollowTheOptions) {
  TQExport4DocxOptions& o = *exporter.DocxOptions();
  // Landscape must change both the orientation flag and the page size: the section's width becomes
  // A4's long side, 10692130 EMU instead of 7560310.
  o.PageOrientation = poLandscape;
  o.StripStyleType = ssRow;
  // Two strip styles take turns by row, so rows 1 and 3 are italic and row 2 gets the second
  // style. The first leaves background and alignment alone, which shows that nothing leaks from
  // one strip into the other.
  o.StripStylesList.Add()->Font()->SetStyle(TFontStyles{fsItalic});
  TDocxCellStyle* second = o.StripStylesList.Add();
  second->Alignment = caJustify;
  second->UseBackground = true;
  second->BackgroundColor = 0xC0C0C0;
  // Without captions the first data row is also the table's first row.
  exporter.SetAllowCaptions(false);
  const std::string got = Export("strips.docx");
  EXPECT_THAT(got, HasSubstr("section LANDSCAPE (1) 10692130"));
  EXPECT_THAT(got, HasSubstr("  cell 0 '1' props=i|lang border=- shd=- jc=-"));
  // Justified text is called "both" in WordprocessingML.
  EXPECT_THAT(got, HasSubstr("  cell 0 '2' props=lang border=- shd=C0C0C0 jc=both"));
  EXPECT_THAT(got, HasSubstr("  cell 0 '3' props=i|lang border=- shd=- jc=-"));
}

// Supplies one row for each kind of blob the exporter must tell apart: a PNG, a JPEG, bytes that
// are no picture, and null. The exporter keeps a pointer to the table, so the table is declared
// before it and is destroyed after it.
class DocxPictureTest : public ::testing::Test {
protected:
  DocxPictureTest() : table(nullptr), exporter(nullptr) {
    // The two images differ in size as well as format, so swapped pictures or swapped width and
    // height would show up in the expected numbers.
    RunCommand("convert -size 40x20 xc:red " + Quote(dir / "red.png"));
    RunCommand("convert -size 30x10 xc:blue " + Quote(dir / "blue.jpg"));
    table.AddFieldDef(u"ID", ftInteger);
    table.AddFieldDef(u"Photo", ftBlob);
    table.AddRow({Variant(1), Variant(AnsiString(ReadFileText(dir / "red.png")))});
    table.AddRow({Variant(2), Variant(AnsiString(ReadFileText(dir / "blue.jpg")))});
    table.AddRow({Variant(3), Variant(AnsiString("not a picture"))});
    table.AddRow({Variant(4), Null()});
    table.Open();
    exporter.SetDataSet(&table);
  }
  TPrivateTempDir temp;
  TScratchDir dir;
  TMemoryDataSet table;
  TQExport4Docx exporter;
};

TEST_F(DocxPictureTest, PictureFieldsBecomeInlinePicturesOfTheirSizeAndOtherBlobsText) {
  exporter.SetFileName(U(dir / "pictures.docx"));
  exporter.Execute();
  ExpectSoundPackage(dir / "pictures.docx");
  const std::string got = ReadBack("docx", dir / "pictures.docx");
  // 9525 EMU to a pixel at the screen's 96 pixels per inch.
  EXPECT_THAT(got, HasSubstr("picture 381000 190500 /word/media/image1.png image/png"));
  // 30 x 10 pixels give 285750 x 95250 EMU. The data set holds just the bytes, not the name
  // blue.jpg, so the .jpeg extension and the content type have to come from the picture's own
  // data.
  EXPECT_THAT(got, HasSubstr("picture 285750 95250 /word/media/image2.jpeg image/jpeg"));
  // Bytes that are not a picture end up as text in the cell, and the null in row 4 as an empty
  // cell; neither stops the export.
  EXPECT_THAT(got, HasSubstr("  cell 1 'bm90IGEgcGljdHVyZQ==' props=lang"));
  EXPECT_THAT(got, HasSubstr("row 4 cells 2\n  cell 0 '4' props=lang border=- shd=- jc=-\n  cell 1 '' props=lang"));
  const std::string rels = RunCommand("unzip -p " + Quote(dir / "pictures.docx") + " word/_rels/document.xml.rels");
  // The document reaches its pictures through relationship ids. The numbers are pinned here, so a
  // change in how relationships are numbered fails this test.
  EXPECT_THAT(rels, HasSubstr("Id=\"rId6\""));
  EXPECT_THAT(rels, HasSubstr("Id=\"rId7\""));
  // cmp prints nothing when its inputs match, so "same" appears only if the stored image equals
  // the source byte for byte, that is, if it was not encoded again.
  EXPECT_EQ(RunCommand("unzip -p " + Quote(dir / "pictures.docx") + " word/media/image1.png | cmp - " +
                       Quote(dir / "red.png") + " && echo same"),
            "same\n");
  EXPECT_TRUE(temp.Leftovers().empty());
}

TEST_F(DocxTest, LibreOfficeRendersTheDocuments) {
  exporter.Header()->SetText(u"Force test");
  Export("office.docx");
  exporter.DocxOptions()->PageOrientation = poLandscape;
  Export("landscape.docx");
  TScratchDir pdf;
  // One conversion handles both documents. Its output is kept so that a text missing from the PDF
  // is reported together with what the converter said.
  const std::string log = ConvertWithOffice({dir / "office.docx", dir / "landscape.docx"}, "pdf", pdf.Path);
  const std::string text = RunCommand("pdftotext -layout " + Quote(pdf / "office.pdf") + " -");
  for (const char* expected : {"Force test", "Taken", "12.50", "2024/3/5 14:30", "拉力测试 A&B <ok>", "1,234,567.88",
                               "bellgone"})
    EXPECT_THAT(text, HasSubstr(expected)) << log;
  // The PDF page is wider than high, which proves that the swapped size reached the layout: 16838
  // twentieths of a point are 841.9 points.
  EXPECT_THAT(RunCommand("pdfinfo " + Quote(pdf / "landscape.pdf")), HasSubstr("841.89 x 595.304 pts (A4)"));
}

TEST_F(DocxTest, WithoutItsTemporaryFolderTheExportFailsInsteadOfWritingAnIncompletePackage) {
  // /dev/null exists but is no directory, so creating a file under it fails for any user, root
  // included. A folder that is merely read-only would not stop root.
  setenv("TMPDIR", "/dev/null", 1);
  exporter.SetFileName(U(dir / "nowhere.docx"));
  try {
    exporter.Execute();
    FAIL() << "no error";
  } catch (const Exception& e) {
    // rfind with position 0 can match only at the start, so this is a prefix test: the cause and
    // the advice about TMPDIR are fixed, and the rest of the message is free to change.
    EXPECT_EQ(UTF8Encode(e.Message()).rfind("Cannot create a temporary file in /dev/null/: Not a directory. Make TMPDIR "
                                            "name a writable folder",
                                            0),
              0u)
        << UTF8Encode(e.Message());
  }
  // A failed export must not leave a file under the target name that could be taken for a finished
  // document.
  EXPECT_FALSE(fs::exists(dir / "nowhere.docx"));
}

}  // namespace
}  // namespace QExport4Test
