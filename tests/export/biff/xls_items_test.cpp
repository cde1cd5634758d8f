// The XLS exporter's items as objects: their kinds, the numbers they keep in range, and
// graphics and pictures taken from a file or from data in memory.

#include <gtest/gtest.h>

#include <memory>

#include "export/biff/QExport4XLS.h"
#include "export/biff/XLSCells.h"
#include "export/biff/XLSCharts.h"
#include "export/biff/XLSHyperlinks.h"
#include "export/biff/XLSMergedCells.h"
#include "export/biff/XLSNotes.h"
#include "export/biff/XLSPictures.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringList.h"

using namespace QExport4;

namespace {

TEST(XlsItems, EveryItemTellsItsKindAndKeepsATag) {
  TxlsFormat format;
  TxlsFieldFormat field;
  TxlsHyperlink link;
  TxlsNote note;
  TxlsChart chart;
  TxlsChartSeries series;
  TxlsPicture picture;
  TxlsImage image;
  TxlsGraphic graphic;
  TxlsCell cell;
  TxlsMergedCells merged;
  TxlsNoteFormat noteFormat;
  // The table holds base pointers, so the checks below go through TxlsCustomItem. The structured
  // binding copies each pair, but the pointer in it still leads to the local object whose Tag is
  // written.
  const std::pair<TxlsCustomItem*, TxlsItemType> items[] = {
      {&format, itFormat}, {&field, itFieldFormat}, {&link, itHyperlink}, {&note, itNote},
      {&chart, itChart},   {&series, itSeries},     {&picture, itPicture}, {&image, itImage},
      {&graphic, itGraphic}, {&cell, itCell},       {&merged, itMergedCells}, {&noteFormat, itNoteFormat}};
  for (auto [item, type] : items) {
    EXPECT_EQ(item->ItemType(), type) << UTF8Encode(item->ClassName());
    EXPECT_EQ(item->Tag, 0);
    item->Tag = 7;
    EXPECT_EQ(item->Tag, 7);
  }
}

// A note's transparency and an image's zoom stay in their ranges however they are set, so the
// opacity written for a note never wraps round.
TEST(XlsItems, PercentAndZoomStayInRange) {
  // A value below the range ends at its lower edge and one above at its upper edge: -5 reads back
  // as 0 and 300 as 100, while 0, 40 and 100 pass unchanged.
  const std::pair<Integer, Integer> percents[] = {{-5, 0}, {0, 0}, {40, 40}, {100, 100}, {300, 100}};
  for (auto [set, kept] : percents) {
    TxlsNoteFormat format;
    format.Transparency = set;
    EXPECT_EQ(Integer(format.Transparency), kept) << set;
  }
  // Zoom runs from 0 to 1000, so 1000 itself is kept and 5000 is cut to it. Each case uses a fresh
  // image, so no earlier value can hide a setter that ignored its input.
  const std::pair<Integer, Integer> zooms[] = {{-1, 0}, {250, 250}, {1000, 1000}, {5000, 1000}};
  for (auto [set, kept] : zooms) {
    TxlsImage image;
    image.Zoom = set;
    EXPECT_EQ(Integer(image.Zoom), kept) << set;
  }
}

// The extension is matched without regard to case and after trailing blanks are dropped, so
// "a.JPEG " is a JPG. Both .qbmp and .bmp mean BMP; a name with no extension, or one outside the
// list such as .tiff, gives gtUnknown rather than an error.
TEST(XlsItems, GraphicTypeComesFromTheTrimmedExtension) {
  const std::pair<const char16_t*, TxlsGraphicType> names[] = {
      {u"a.JPEG ", gtJPG}, {u"a.jpg", gtJPG}, {u"a.qbmp", gtBMP}, {u"b.BMP", gtBMP}, {u"c.wmf", gtWMF},
      {u"d.Emf", gtEMF},   {u"e.png", gtPNG}, {u"f.gif", gtGIF},  {u"g.ico", gtICO}, {u"noextension", gtUnknown},
      {u"h.tiff", gtUnknown}};
  for (auto [name, type] : names) {
    TxlsGraphic graphic;
    graphic.SetFileName(name);
    EXPECT_EQ(graphic.GraphicType(), type) << UTF8Encode(name);
  }
}

// Data in a picture's stream stand for its file: its size is the one given, the store takes the
// data as the kind the file name says, and copies carry the data along.
TEST(XlsItems, APictureFromAStreamNeedsNoFile) {
  TxlsPictures pictures(nullptr);
  TxlsPicture* picture = pictures.Add();
  EXPECT_TRUE(picture->IsFileSource());
  picture->SetFileName(u"/nowhere/logo.png");
  // The variable starts as ptPNG on purpose: with no readable file, StoredBytes must return
  // nothing and also overwrite the type with ptUndefined, although the name ends in .png.
  TxlsPictureType type = ptPNG;
  EXPECT_TRUE(picture->StoredBytes(type).empty());
  EXPECT_EQ(type, ptUndefined);

  // These seven bytes are no complete image and hold no dimensions. The size checked below can
  // therefore come just from the Height and Width set by hand, and the bytes must come back
  // unchanged.
  const std::vector<Byte> data = {0x89, 'P', 'N', 'G', 1, 2, 3};
  TMemoryStream source;
  source.Write(data.data(), Integer(data.size()));
  picture->SetStream(&source);
  picture->Height = 40, picture->Width = 120;
  EXPECT_FALSE(picture->IsFileSource());
  EXPECT_EQ(picture->PictureType(), ptPNG);
  EXPECT_EQ(picture->StoredBytes(type), data);
  EXPECT_EQ(type, ptPNG);
  Integer height = 0, width = 0;
  // The out parameters come height first, then width, the order the pair below relies on.
  picture->GetPictureSize(height, width);
  EXPECT_EQ(std::make_pair(height, width), std::make_pair(40, 120));

  TxlsGraphic copy;
  copy.Assign(picture);
  EXPECT_EQ(copy.Bytes(), data);
  EXPECT_EQ(copy.Width, 120);
  // Taking the stream away turns the copy back into a file source. The picture must still have its
  // bytes afterwards, which fails if Assign shared the data instead of duplicating it.
  copy.SetStream(nullptr);
  EXPECT_TRUE(copy.IsFileSource());
  EXPECT_EQ(picture->Bytes(), data);  // the copy's data were its own

  Integer index = -1;
  // The picture was given no name, so it is found under its display name, the prefix with its
  // index in the collection. The search ignores case: PICTURE_0 finds Picture_0.
  EXPECT_TRUE(pictures.Find(u"PICTURE_0", index));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(picture->Pictures(), &pictures);
  EXPECT_EQ(picture->DisplayName(), u"Picture_0");
}

// A sheet's cell forms take the cell already at their place and drop the formats of its former
// kind; copying a sheet into Sheets.Items keeps the target's tag.
TEST(XlsItems, ASheetsCellFormsReuseTheCellAtTheirPlace) {
  TQExport4XLS xls(nullptr);
  TxlsSheet* sheet = xls.Sheets()->Add();
  TxlsCell* cell = sheet->AddDateTimeCell(2, 3, u"yyyy", 45000.5);
  // A date cell is given a numeric format by hand, so that both formats are filled when the cell
  // turns numeric. The new call must replace this one with 0.00 and clear the date format.
  cell->NumericFormat = u"0.0";
  EXPECT_EQ(sheet->AddNumericCell(2, 3, u"0.00", 1.5), cell);
  EXPECT_EQ(cell->CellType, ctNumeric);
  EXPECT_EQ(cell->NumericValue, 1.5);
  EXPECT_EQ(cell->NumericFormat, u"0.00");
  EXPECT_EQ(cell->DateTimeFormat, u"");
  // The same check the other way round: the numeric cell now carries a date format too, and
  // turning it back into a date cell must clear the numeric one.
  cell->DateTimeFormat = u"hh";
  EXPECT_EQ(sheet->AddDateTimeCell(2, 3, u"yyyy", 45000.5), cell);
  EXPECT_EQ(cell->NumericFormat, u"");
  EXPECT_EQ(sheet->AddStringCell(2, 3, u"text"), cell);
  EXPECT_EQ(cell->StringValue, u"text");
  EXPECT_EQ(cell->DateTimeFormat, u"");
  EXPECT_EQ(sheet->AddBooleanCell(2, 3, true)->CellType, ctBoolean);
  EXPECT_EQ(sheet->Cells()->Count(), 1);
  // Swapping the two coordinates names another place, so (3, 2) gets a cell of its own and the
  // count rises to 2.
  EXPECT_NE(sheet->AddStringCell(3, 2, u"elsewhere"), cell);
  EXPECT_EQ(sheet->Cells()->Count(), 2);

  TxlsSheet* other = xls.Sheets()->Add();
  other->SetTag(5);
  sheet->SetTag(9);
  sheet->SetTitle(u"Forces");
  // SetItems copies into the sheet already at index 1 and does not swap the object, so the pointer
  // in other stays usable. Title and cells are taken over, but tag 5 stays and the source's 9 is
  // not copied.
  xls.Sheets()->SetItems(1, sheet);
  EXPECT_EQ(other->Title(), u"Forces");
  EXPECT_EQ(other->Cells()->Count(), 2);
  EXPECT_EQ(other->Tag(), 5);
}

TEST(XlsItems, FormatsAndImagesByNameAndByValue) {
  TQExport4XLS xls(nullptr);
  for (Integer i = 0; i < 4; ++i) xls.StripStyles()->Add();
  EXPECT_EQ(xls.StripStyles()->Items(3)->DisplayName(), u"StripStyle_3");
  // A format's display name depends on its collection: the exporter's strip styles number theirs,
  // while a list standing alone falls back to the class name.
  TxlsFormats own(nullptr);
  EXPECT_EQ(own.Add()->DisplayName(), u"TxlsFormat");

  TStringList names;
  for (const char16_t* name : {u"Force", u"Time", u"Speed"}) names.Add(name);
  // This entry with aggSum must vanish: assigning a string list replaces the contents, leaving
  // three formats rather than four, each with default settings.
  xls.FieldFormats()->Add()->SetAggregate(aggSum);
  xls.FieldFormats()->Assign(&names);
  ASSERT_EQ(xls.FieldFormats()->Count(), 3);
  const TxlsFieldFormat fresh;
  for (Integer i = 0; i < 3; ++i) {
    const TxlsFieldFormat* f = xls.FieldFormats()->Items(i);
    EXPECT_EQ(f->FieldName(), names.Strings(i));
    EXPECT_EQ(f->Aggregate(), aggNone);
    EXPECT_EQ(f->Width(), 0);
    // Three formats with different field names all equal the same fresh one, so IsEqual compares
    // the settings and leaves the name out.
    EXPECT_TRUE(f->IsEqual(&fresh));
  }
  EXPECT_EQ(xls.FieldFormats()->Items(1)->DisplayName(), u"Time");

  TxlsFormats copy(nullptr);
  copy.Assign(xls.StripStyles());
  EXPECT_TRUE(copy.IsEqual(xls.StripStyles()));
  copy.Items(2)->Font().Size = 12;
  EXPECT_FALSE(copy.IsEqual(xls.StripStyles()));
  // The font size is put back before another format is added, so that the next comparison turns on
  // the number of formats alone.
  copy.Items(2)->Font().Size = 10;
  copy.Add();
  EXPECT_FALSE(copy.IsEqual(xls.StripStyles()));
  EXPECT_FALSE(copy.IsEqual(nullptr));

  xls.Images()->Add();
  xls.Images()->Add()->Title = u"Logo";
  Integer index = -1;
  EXPECT_TRUE(xls.Images()->Find(u"LOGO", index));
  EXPECT_EQ(index, 1);
  // A title takes the place of the numbered name: the second image answers to Logo and can no
  // longer be found as Image_1.
  EXPECT_FALSE(xls.Images()->Find(u"Image_1", index));
}

}  // namespace
