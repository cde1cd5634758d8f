// The drawing of a sheet (its notes as OfficeArt shapes with their OBJ, TXO and NOTE records)
// and the drawing group of the globals.

#include "export/biff/QExport4XLS.h"

namespace QExport4 {

namespace {

constexpr Word kMSODRAWINGGROUP = 0x00EB;
constexpr Word kOBJ = 0x005D;
constexpr Word kTXO = 0x01B6;
constexpr Word kNOTE = 0x001C;
// A CONTINUE record of note text holds its option byte and 4,111 characters.
constexpr std::size_t kTextPiece = (biff::MaxRecordBody - 1) / 2;

std::unique_ptr<TmsoContainer> NoteShape(const TxlsNote& Note, Integer Number) {
  auto shape = std::make_unique<TmsoContainer>(0xF004, 15, 0);
  shape->Add(mso::Sp(2, 202, Word(0x401 + Number), 0xA00));
  auto table = std::make_unique<TmsoOPT>(3);
  table->Add(0x0080, Cardinal(Number + 1));
  table->Add(0x007D, 1);
  table->Add(0x00BF, 0x00080008);
  table->Add(0x0158, 0);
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

Integer TQExport4XLS::NoteFontIndex(const TxlsFont& Font) {
  const Integer listed = FFontList->ListIndexByFont(&Font);
  if (listed >= 0) return listed + 5;
  auto font = std::make_unique<TxlsFont>(Font);
  font->FontIndex = Word(++FLastFont);
  FFontList->Add(std::move(font));
  return FLastFont;
}

void TQExport4XLS::WriteNoteText(const TxlsNote& Note) {
  const String text = Note.Text();
  const TxlsNoteFormat& format = Note.Format();
  static const Word horizontal[] = {0x02, 0x02, 0x04, 0x06, 0x08};
  static const Word vertical[] = {0x10, 0x20, 0x30, 0x40};
  TBiffBody txo;
  txo.U16(Word(horizontal[format.Alignment.Horizontal] | vertical[format.Alignment.Vertical]));
  txo.U16(Word(format.Orientation)).Zeros(6).U16(Word(text.size())).U16(16).Zeros(4);
  WriteRecord(kTXO, txo);
  // A long text goes on over several CONTINUE records, each starting with its option byte.
  for (std::size_t done = 0; done < text.size(); done += kTextPiece)
    WriteRecord(biff::CONTINUE, TBiffBody().U8(1).Chars(text.substr(done, kTextPiece)));
  TBiffBody runs;
  runs.U16(0).U16(Word(NoteFontIndex(format.Font))).Zeros(4).U16(Word(text.size())).U16(0).Zeros(4);
  WriteRecord(biff::CONTINUE, runs);
}

void TQExport4XLS::WriteDrawing(TxlsSheet* Sheet) {
  std::vector<const TxlsNote*> notes;
  for (Integer i = 0; i < Sheet->Notes()->Count(); ++i)
    if (Sheet->Notes()->Items(i)->IsValid()) notes.push_back(Sheet->Notes()->Items(i));
  if (notes.empty()) return;
  TxlsMSODrawing drawing;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    drawing.Data().push_back(NoteShape(*notes[k], Integer(k)));
    drawing.Data().push_back(mso::ClientTextBox());
  }
  std::size_t item = 0;
  for (std::size_t k = 0; k < notes.size(); ++k) {
    drawing.Save(Out(), item);
    TBiffBody obj;
    obj.U16(0x0015).U16(18).U16(0x0019).U16(Word(k + 1)).U16(0x0011).Zeros(12);
    obj.U16(0x000D).U16(0).U16(0x0000).U16(0);
    WriteRecord(kOBJ, obj);
    drawing.Save(Out(), item + 1);
    WriteNoteText(*notes[k]);
    item += 2;
  }
  for (std::size_t k = 0; k < notes.size(); ++k) {
    const TxlsNote& note = *notes[k];
    // Readers expect the author: an empty one, and the byte that pads it.
    WriteRecord(kNOTE, TBiffBody().U16(Word(note.Row - 1)).U16(Word(note.Col - 1)).U16(0).U16(Word(k + 1)).U16(0).U8(0).U8(0));
  }
}

void TQExport4XLS::WriteDrawingGroup(TStream& Stream) {
  Cardinal shapes = 0;
  for (Integer i = 0; i < FSheets->Count(); ++i) shapes += Cardinal(FSheets->Items(i)->Notes()->Count());
  if (shapes == 0) return;
  TmsoContainer group(0xF000, 0x0F, 0);
  group.Add(mso::Dgg(shapes));
  auto table = std::make_unique<TmsoOPT>(3);
  table->Add(0x00BF, 0x00080008);
  table->Add(0x0181, 0x08000009);
  table->Add(0x01C0, 0x08000040);
  group.Add(std::move(table));
  group.Add(mso::SplitMenuColors());
  TBiffBody body;
  group.Write(body);
  SaveRecord(Stream, kMSODRAWINGGROUP, body);
}

}  // namespace QExport4
