// The drawing of a sheet (its notes as OfficeArt shapes with their OBJ, TXO and NOTE records)
// and the drawing group of the globals.

#include <cmath>

#include "export/biff/QExport4XLS.h"
#include "export/biff/XLSRecordObjects.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

constexpr Word kMSODRAWINGGROUP = 0x00EB;
constexpr Word kOBJ = 0x005D;
constexpr Word kTXO = 0x01B6;
constexpr Word kNOTE = 0x001C;
// The rest of a note's identity after its drawing and object ids.
constexpr Byte kNoteGuid[12] = {0x51, 0x45, 0x34, 0x58, 0x4C, 0x53, 0x4E, 0x6F, 0x74, 0x65, 0x49, 0x44};
// A CONTINUE record of note text holds its option byte and 4,111 characters.
constexpr std::size_t kTextPiece = (biff::MaxRecordBody - 1) / 2;

std::unique_ptr<TmsoContainer> NoteShape(const TxlsNote& Note, Integer Number, Cardinal ShapeId) {
  auto shape = std::make_unique<TmsoContainer>(0xF004, 15, 0);
  shape->Add(mso::Sp(2, 202, ShapeId, 0xA00));
  // Readers take the properties in ascending order only, and some refuse a lone 0x007D.
  auto table = std::make_unique<TmsoOPT>(3);
  table->Add(0x0080, Cardinal(Number + 1));
  table->Add(0x00BF, 0x00080008);
  table->Add(0x0158, 0);
  // The fill's own ids have to lie between 0x0158 and 0x01BF, or the table loses its ascending
  // order.
  Note.Format().AddFillProperties(*table);
  table->Add(0x01BF, 0x00110010);
  table->Add(0x0201, 0);
  table->Add(0x023F, 0x00030003);
  table->Add(0x03BF, 0x000A0002);
  shape->Add(std::move(table));
  shape->Add(mso::ClientAnchor(3, Note.GetAnchor()));
  shape->Add(mso::ClientData());
  shape->AddSize = 8;  // the text box follows as an item of its own
  return shape;
}

}  // namespace

// A listed font is numbered by its place plus 5; another one is copied into the list and takes the
// next number from FLastFont. The two ways agree only while FLastFont is the list's count plus 4:
// with 3 fonts it is 7, the new font gets 8, and its place 3 later gives 3 + 5 = 8 again.
Integer TQExport4XLS::NoteFontIndex(const TxlsFont& Font) {
  const Integer listed = FFontList->ListIndexByFont(&Font);
  if (listed >= 0) return listed + 5;
  auto font = std::make_unique<TxlsFont>(Font);
  font->FontIndex = Word(++FLastFont);
  FFontList->Add(std::move(font));
  return FLastFont;
}

// Writes the TXO record, then the text, then the formatting runs; the order is fixed because TXO
// announces the sizes of both. A text of 5,000 characters goes out in pieces of 4,111 and 889.
void TQExport4XLS::WriteNoteText(const TxlsNote& Note) {
  const String text = Note.Text();
  const TxlsNoteFormat& format = Note.Format();
  // The alignment enumerators index these tables, so horizontal must stay within 0 to 4 and
  // vertical within 0 to 3. Entries 2 and 1 combine to 0x04 | 0x20 = 0x24.
  static const Word horizontal[] = {0x02, 0x02, 0x04, 0x06, 0x08};
  static const Word vertical[] = {0x10, 0x20, 0x30, 0x40};
  TBiffBody txo;
  txo.U16(Word(horizontal[format.Alignment.Horizontal] | vertical[format.Alignment.Vertical]));
  // The 16 is the byte length of the two runs of 8 bytes written at the end; another run means
  // raising it.
  txo.U16(Word(format.Orientation)).Zeros(6).U16(Word(text.size())).U16(16).Zeros(4);
  WriteRecord(kTXO, txo);
  // A long text goes on over several CONTINUE records, each starting with its option byte.
  for (std::size_t done = 0; done < text.size(); done += kTextPiece)
    WriteRecord(biff::CONTINUE, TBiffBody().U8(1).Chars(text.substr(done, kTextPiece)));
  TBiffBody runs;
  runs.U16(0).U16(Word(NoteFontIndex(format.Font))).Zeros(4).U16(Word(text.size())).U16(0).Zeros(4);
  WriteRecord(biff::CONTINUE, runs);
}

namespace {

std::unique_ptr<TmsoContainer> ChartShape(Cardinal ShapeId, const TMSO_Anchor& Anchor) {
  auto shape = std::make_unique<TmsoContainer>(0xF004, 15, 0);
  shape->Add(mso::Sp(2, 201, ShapeId, 0xA00));
  auto table = std::make_unique<TmsoOPT>(3);
  for (auto [id, value] : {std::pair<Word, Cardinal>{0x007F, 0x01040104}, {0x00BF, 0x00080008}, {0x0181, 0x0800004E},
                           {0x0183, 0x0800004D}, {0x01BF, 0x00100010}, {0x01C0, 0x0800004D}, {0x01FF, 0x00080008},
                           {0x023F, 0x00020000}, {0x03BF, 0x00080000}})
    table->Add(id, value);
  shape->Add(std::move(table));
  shape->Add(mso::ClientAnchor(0, Anchor));
  shape->Add(mso::ClientData());
  return shape;
}

std::unique_ptr<TmsoContainer> ImageShape(const TxlsImage& Image, Cardinal ShapeId, Integer PictureIndex,
                                          const TMSO_Anchor& Anchor) {
  auto shape = std::make_unique<TmsoContainer>(0xF004, 15, 0);
  shape->Add(mso::Sp(2, 75, ShapeId, 0xA00));
  auto table = std::make_unique<TmsoOPT>(3);
  table->Add(0x007F, 0x00800000);
  // The top two bits of an id are flags and do not count for the order: 0x4104 sorts as 0x0104 and
  // 0x4380 as 0x0380, so the table still ascends.
  table->Add(0x4104, Cardinal(PictureIndex));
  table->AddStrValue(0x4105, Image.Title);
  table->Add(0x01BF, 0x00010000);
  table->Add(0x033F, 0x00100000);
  table->AddStrValue(0x4380, Image.Title);
  table->Add(0x03BF, 0x00080000);
  shape->Add(std::move(table));
  shape->Add(mso::ClientAnchor(2, Anchor));
  shape->Add(mso::ClientData());
  return shape;
}

}  // namespace

// Finds the cell where the picture ends by taking column widths and row heights off its zoomed
// size until the rest turns negative. An unknown picture name gives the default anchor.
TMSO_Anchor TQExport4XLS::ImageAnchor(TxlsSheet* Sheet, const TxlsImage& Image) {
  TMSO_Anchor anchor;
  Integer index = -1;
  if (!FPictures->Find(Image.PictureName, index)) return anchor;
  Integer height = 0, width = 0;
  FPictures->Items(index)->GetPictureSize(height, width);
  // Called for FZeroWidth, which the column steps below need; its result is dropped.
  TextWidthInFont(u"0", nullptr);  // measures the default font's "0" once
  // The height is turned into twentieths of a point, the unit of the row heights below, at 15 to a
  // pixel (1440 / 96): 40 pixels at full zoom become 600.
  double w = std::nearbyint(width * Image.Zoom / 100.0);
  double h = std::nearbyint(height * Image.Zoom / 100.0) * 15;
  // Columns: their widths are kept in 1/256 of a character.
  Integer c = Image.Col, step = 0;
  // With FZeroWidth 7 and 8 characters a column takes 9 * 7 + 1 = 64. A width of 150 leaves 86, 22
  // and -42, so the picture ends in the third column at (-42 + 64) * 1024 / 64 = 352. A width of
  // 128 ends there too, at offset 0.
  do {
    // Widths are looked up relative to the first data column: a nonzero collected width first,
    // then the sheet's own column, else the default. A collected 2400 counts as 9 characters.
    const Integer i = c - Sheet->StartDataCol();
    Integer characters = Sheet->DefColWidth();
    if (i >= 0 && i < Integer(FColWidthList.size()) && FColWidthList[std::size_t(i)] != 0)
      characters = FColWidthList[std::size_t(i)] / 256;
    else if (i >= 0 && i < Sheet->Columns()->Count())
      characters = Sheet->Columns()->GetColumn(i)->Width();
    step = (characters + 1) * FZeroWidth + 1;
    ++c;
    w -= step;
  } while (w >= 0);
  anchor.Col1 = Image.Col;
  anchor.Col2 = Word(c - 1);
  anchor.Col2Offset = Word(std::nearbyint((w + step) * 1024 / step));
  const double rowHeight = Sheet->DefRowHeight() > 0 ? Sheet->DefRowHeight() * 20 : 255;
  Integer r = Image.Row;
  double rowStep = rowHeight;
  // The same walk over rows, in 256ths: 600 over rows of 255 leaves 345, 90 and -165, so the
  // picture ends in the third row at 90 * 256 / 255, rounded to 90.
  do {
    // The rows' own heights are this sheet's.
    rowStep = Sheet->RowHeight(r) > 0 ? Sheet->RowHeight(r) : rowHeight;
    ++r;
    h -= rowStep;
  } while (h >= 0);
  anchor.Row1 = Image.Row;
  anchor.Row2 = Word(r - 1);
  anchor.Row2Offset = Word(std::nearbyint((h + rowStep) * 256 / rowStep));
  return anchor;
}

// Throws at the first image that fails a test. ReadStoredPictures must have run before, since the
// last test looks in FStoredPictures. The folder test comes before the existence test so that a
// folder gets a message of its own.
void TQExport4XLS::RequireSheetPictures(TxlsSheet* Sheet) const {
  for (Integer i = 0; i < Sheet->Images()->Count(); ++i) {
    const TxlsImage& image = *Sheet->Images()->Items(i);
    Integer index = -1;
    if (!FPictures->Find(image.PictureName, index)) {
      const String shown = image.PictureName.empty()
                               ? String(u"no picture")
                               : Format(u"the picture \"%s\", which is not among the workbook's pictures", {image.PictureName});
      throw ExlsFileError(u"The image \"%s\" shows %s. Choose one of the workbook's pictures for the image, or remove "
                          u"the image, and export again.",
                          {image.Title, shown});
    }
    const TxlsPicture& picture = *FPictures->Items(index);
    if (picture.IsFileSource() && DirectoryExists(picture.FileName()))
      throw ExlsFileError(u"The picture file \"%s\" of the image \"%s\" is a folder. Choose the picture's file in "
                          u"it, or remove the image, and export again.",
                          {NameInMessage(picture.FileName()), image.Title});
    if (picture.IsFileSource() && !FileExists(picture.FileName()))
      throw ExlsFileError(u"The picture file \"%s\" of the image \"%s\" does not exist. Choose the picture's file "
                          u"again, or remove the image, and export again.",
                          {NameInMessage(picture.FileName()), image.Title});
    if (StoredPictureNumber(image) == 0)
      throw ExlsFileError(u"The picture \"%s\" of the image \"%s\" cannot be stored: it is no JPEG, PNG, GIF or BMP "
                          u"picture, nor a WMF or EMF one with its bounds. Choose another picture, or remove the "
                          u"image, and export again.",
                          {picture.Name(), image.Title});
  }
  RequireBackground(*Sheet->Background(), Sheet->Title());
}

// Counts from 1, so 0 is free to mean that no stored picture has the name.
Integer TQExport4XLS::StoredPictureNumber(const TxlsImage& Image) const {
  for (std::size_t k = 0; k < FStoredPictures.size(); ++k)
    if (AnsiCompareText(FStoredPictures[k].Name, Image.PictureName) == 0) return Integer(k + 1);
  return 0;
}

TxlsPictureType TQExport4XLS::PictureTypeOf(const TxlsImage& Image) const {
  const Integer stored = StoredPictureNumber(Image);
  return stored > 0 ? FStoredPictures[std::size_t(stored - 1)].Type : ptUndefined;
}

// Builds the sheet's shapes first, then writes each with its records. Both passes take notes,
// images and charts in the same order, since item and objectId just count along: 2 notes, 1 image
// and 1 chart fill items 0 to 5, a note taking two, and get object ids 1 to 4.
void TQExport4XLS::WriteDrawing(TxlsSheet* Sheet) {
  std::vector<const TxlsNote*> notes;
  for (Integer i = 0; i < Sheet->Notes()->Count(); ++i)
    if (Sheet->Notes()->Items(i)->IsValid()) notes.push_back(Sheet->Notes()->Items(i));
  const Integer images = Sheet->Images()->Count();
  const Integer charts = Sheet->Charts()->Count();
  // Returning before AddDrawing keeps FShapeIds empty for a workbook without shapes, and
  // WriteDrawingGroup then writes nothing.
  if (notes.empty() && images == 0 && charts == 0) return;
  // The sheet being written must be the last in the bound sheet list, as the chart anchors use its
  // rows and columns.
  const TxlsBoundSheet* bound = FBoundSheetList->Get(FBoundSheetList->Count() - 1);
  const TmsoDrawingIds ids = FShapeIds.AddDrawing(Cardinal(notes.size() + images + charts));
  Cardinal shape = 0;
  TxlsMSODrawing drawing(ids);
  for (std::size_t k = 0; k < notes.size(); ++k) {
    drawing.Data().push_back(NoteShape(*notes[k], Integer(k), ids.ShapeId(shape++)));
    drawing.Data().push_back(mso::ClientTextBox());
  }
  for (Integer i = 0; i < images; ++i) {
    const TxlsImage& image = *Sheet->Images()->Items(i);
    drawing.Data().push_back(ImageShape(image, ids.ShapeId(shape++), StoredPictureNumber(image), ImageAnchor(Sheet, image)));
  }
  for (Integer j = 0; j < charts; ++j)
    drawing.Data().push_back(
        ChartShape(ids.ShapeId(shape++), Sheet->Charts()->Items(j)->GetAnchor(bound->FLastRow, bound->FFirstCol, bound->FLastCol)));
  Word objectId = 0;
  std::size_t item = 0;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    drawing.Save(Out(), item);
    TBiffBody obj;
    // The second word of a sub-record is the length of what follows it, here 2 + 2 + 2 + 12 = 18;
    // it has to change with the fields.
    obj.U16(0x0015).U16(18).U16(0x0019).U16(++objectId).U16(0x0011).Zeros(12);
    // The note's identity, unique in the workbook, in the full form: some readers take the
    // text of no note whose sub-record is empty.
    obj.U16(0x000D).U16(22).U16(ids.DrawingId).U16(objectId).Bytes(kNoteGuid, 12).U16(0).U32(0);
    obj.U16(0x0000).U16(0);
    WriteRecord(kOBJ, obj);
    drawing.Save(Out(), item + 1);
    WriteNoteText(*notes[k]);
    item += 2;
  }
  for (Integer i = 0; i < images; ++i) {
    drawing.Save(Out(), item++);
    TBiffBody obj;
    obj.U16(0x0015).U16(18).U16(0x0008).U16(++objectId).U16(0x0011).Zeros(12);
    // The clipboard format (a metafile or a bitmap) and the picture flags, two bytes each.
    const TxlsPictureType type = PictureTypeOf(*Sheet->Images()->Items(i));
    obj.U16(0x0007).U16(2).U16(type == ptWMF || type == ptEMF ? 0x0002 : 0x0009).U16(0x0008).U16(2).U16(0);
    obj.U16(0x0000).U16(0);
    WriteRecord(kOBJ, obj);
  }
  for (Integer j = 0; j < charts; ++j) {
    drawing.Save(Out(), item++);
    TBiffBody obj;
    obj.U16(0x0015).U16(18).U16(0x0005).U16(++objectId).U16(0x0011).Zeros(12).U16(0x0000).U16(0);
    WriteRecord(kOBJ, obj);
    WriteChart(FBoundSheetList->Count() - 1, Sheet, *Sheet->Charts()->Items(j));
  }
  for (std::size_t k = 0; k < notes.size(); ++k) {
    // Object id k + 1 is right because the notes took their ids first, from 1 on. The record
    // counts cells from 0: row 5, column 2 becomes 4, 1.
    const TxlsNote& note = *notes[k];
    // Readers expect the author: an empty one, and the byte that pads it.
    WriteRecord(kNOTE, TBiffBody().U16(Word(note.Row - 1)).U16(Word(note.Col - 1)).U16(0).U16(Word(k + 1)).U16(0).U8(0).U8(0));
  }
}

void TQExport4XLS::WriteDrawingGroup(TStream& Stream) {
  if (FShapeIds.Empty()) return;
  TmsoContainer group(0xF000, 0x0F, 0);
  group.Add(FShapeIds.Dgg());
  if (!FStoredPictures.empty()) {
    auto store = group.Add(std::make_unique<TmsoContainer>(0xF001, 0x0F, Word(FStoredPictures.size())));
    for (const TStoredPicture& picture : FStoredPictures) {
      // Counts the images of all sheets that show this picture. One with 0 is stored too, as
      // leaving it out would shift the numbers the shapes refer to.
      Cardinal references = 0;
      for (Integer s = 0; s < FSheets->Count(); ++s)
        for (Integer k = 0; k < FSheets->Items(s)->Images()->Count(); ++k)
          if (AnsiCompareText(FSheets->Items(s)->Images()->Items(k)->PictureName, picture.Name) == 0) ++references;
      store->Add(PictureStoreEntry(picture.Bytes, picture.Type, references));
    }
  }
  auto table = std::make_unique<TmsoOPT>(3);
  table->Add(0x00BF, 0x00080008);
  table->Add(0x0181, 0x08000009);
  table->Add(0x01C0, 0x08000040);
  group.Add(std::move(table));
  group.Add(mso::SplitMenuColors());
  TBiffBody body;
  group.Write(body);
  // The size is read before the vector is moved away; among the call's arguments the order would
  // not be fixed.
  const Cardinal size = Cardinal(body.Size());
  TbiffMSODrawingGroup::CreateEx(nullptr, kMSODRAWINGGROUP, size, std::move(body.Vector()))->Save(&Stream);
}

// Skips pictures whose type stays undefined, so numbers can differ from places in FPictures: if
// the second of three is skipped, the third becomes number 2.
void TQExport4XLS::ReadStoredPictures() {
  FStoredPictures.clear();
  for (Integer i = 0; i < FPictures->Count(); ++i) {
    const TxlsPicture* picture = FPictures->Items(i);
    TStoredPicture stored{picture->Name(), ptUndefined, {}};
    stored.Bytes = picture->StoredBytes(stored.Type);
    if (stored.Type != ptUndefined) FStoredPictures.push_back(std::move(stored));
  }
}

}  // namespace QExport4
