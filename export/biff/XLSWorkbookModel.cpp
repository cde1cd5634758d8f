#include "export/biff/XLSWorkbookModel.h"

#include <cmath>
#include <cstring>

#include "export/biff/BIFFRecords.h"
#include "export/biff/SSTStrings.h"
#include "export/biff/XLSTables.h"
#include "platform/system/CompoundFile.h"
#include "platform/system/FileUtils.h"
#include "platform/system/MemoryStream.h"

namespace QExport4 {

namespace {

const char16_t* const kInvalid = u"Error reading Excel records. File invalid";
enum : Word {
  INDEX = 0x020B, DBCELL = 0x00D7, EXTSST = 0x00FF, STRING = 0x0207, RK = 0x027E, MULRK = 0x00BD, MULBLANK = 0x00BE,
  LABEL = 0x0204, RSTRING = 0x00D6, SHRFMLA = 0x04BC, ARRAY = 0x0221, TABLE = 0x0236,
};

[[noreturn]] void Invalid() { throw ExlsFileError(kInvalid); }

// Reads records from a byte vector; every read is checked against its end.
class TRecordReader {
public:
  explicit TRecordReader(const std::vector<Byte>& data) : FData(data) {}
  bool AtEnd() const { return FAt + 4 > FData.size(); }
  Word PeekId() const { return GetWord(FData.data(), Integer(FAt)); }
  TbiffRawRecord Next() {
    TbiffRawRecord r = Read();
    while (!AtEnd() && PeekId() == biff::CONTINUE) r.Continues.push_back(Read().Data);
    return r;
  }

private:
  TbiffRawRecord Read() {
    if (AtEnd()) Invalid();
    TbiffRawRecord r;
    r.ID = GetWord(FData.data(), Integer(FAt));
    const std::size_t size = GetWord(FData.data(), Integer(FAt + 2));
    if (FAt + 4 + size > FData.size()) Invalid();
    r.Data.assign(FData.begin() + std::ptrdiff_t(FAt + 4), FData.begin() + std::ptrdiff_t(FAt + 4 + size));
    FAt += 4 + size;
    return r;
  }
  const std::vector<Byte>& FData;
  std::size_t FAt = 0;
};

// The bytes of a record and its CONTINUE records as one run, with the piece boundaries, so that
// strings can be read across them (each piece of a string starts with its option byte again).
class TPieces {
public:
  explicit TPieces(const TbiffRawRecord& r) {
    FPieces.push_back(&r.Data);
    for (const auto& c : r.Continues) FPieces.push_back(&c);
  }
  void Skip(std::size_t n) {
    while (n > 0) {
      Need();
      const std::size_t step = std::min(n, Left());
      FAt += step, n -= step;
    }
  }
  Byte U8() {
    Need();
    return (*FPieces[FPiece])[FAt++];
  }
  Word U16() { return Word(U8() | U8() << 8); }
  Cardinal U32() { return Cardinal(U16()) | Cardinal(U16()) << 16; }
  // A BIFF8 string with a 16-bit count, possibly spread over pieces; its rich-text runs go to
  // Runs when given.
  String Str(std::vector<Byte>* Runs = nullptr) {
    const Word count = U16();
    Byte options = U8();
    const Word runs = options & 8 ? U16() : 0;
    const Cardinal farEast = options & 4 ? U32() : 0;
    String text;
    text.reserve(count);
    while (text.size() < count) {
      if (Left() == 0) {
        NextPiece();
        options = U8();  // each piece repeats the width flag
      }
      text += options & 1 ? Char(U16()) : Char(U8());
    }
    if (Runs) {
      Runs->resize(4 * std::size_t(runs));
      for (Byte& b : *Runs) b = U8();
    } else {
      Skip(4 * std::size_t(runs));
    }
    Skip(farEast);
    return text;
  }

private:
  std::size_t Left() const { return FPieces[FPiece]->size() - FAt; }
  void Need() {
    while (Left() == 0) NextPiece();
  }
  void NextPiece() {
    if (FPiece + 1 >= FPieces.size()) Invalid();
    ++FPiece, FAt = 0;
  }
  std::vector<const std::vector<Byte>*> FPieces;
  std::size_t FPiece = 0, FAt = 0;
};

double DecodeRK(Cardinal rk) {
  double value;
  if (rk & 2) {
    value = double(Integer(rk) >> 2);
  } else {
    const uint64_t bits = uint64_t(rk & 0xFFFFFFFC) << 32;
    std::memcpy(&value, &bits, 8);
  }
  return rk & 1 ? value / 100 : value;
}

bool IsCell(Word id) {
  return id == biff::NUMBER || id == biff::LABELSST || id == biff::BLANK || id == biff::BOOLERR || id == biff::FORMULA ||
         id == RK || id == MULRK || id == MULBLANK || id == LABEL || id == RSTRING;
}

void Need(const TbiffRawRecord& r, std::size_t size) {
  if (r.Data.size() < size) Invalid();
}

void SaveRaw(TStream& out, const TbiffRawRecord& r) {
  SaveRecord(out, r.ID, r.Data.data(), r.Data.size());
  for (const auto& c : r.Continues) SaveRecord(out, biff::CONTINUE, c.data(), c.size());
}

}  // namespace

const TxlsModelCell* TxlsWorkSheet::GetCells(Integer Row, Integer Col) const {
  if (Row < 0 || Row > 65535) throw ExlsFileError(u"Invalid Row (%d)", {Row});
  if (Col < 0 || Col > 255) throw ExlsFileError(u"Invalid Column (%d)", {Col});
  auto it = FCells.find({Row, Col});
  return it == FCells.end() ? nullptr : &it->second;
}

void TxlsWorkSheet::SetCell(Integer Row, Integer Col, const Variant& Value) {
  GetCells(Row, Col);  // checks the place
  TxlsModelCell& cell = FCells[{Row, Col}];
  cell.Raw.clear();
  cell.Runs.clear();
  cell.Value = VarIsNumeric(Value) && VarType(Value) != varBoolean ? Variant(static_cast<double>(Value))
               : VarType(Value) == varBoolean                      ? Value
               : VarIsEmpty(Value) || VarIsNull(Value)             ? Variant()
                                                                   : Variant(VarToStr(Value));
}

void TxlsFile::Clear() {
  FGlobals.clear();
  FSST.clear();
  FFormatList.Clear();
  FSheets.clear();
  FLoaded = false;
}

void TxlsFile::Load() {
  if (FFileName.empty()) throw ExlsFileError(u"File name is not defined");
  if (!FileExists(FFileName)) throw ExlsFileError(u"File %s does not exist", {FFileName});
  Clear();
  TCompoundFileReader reader(FFileName);
  bool found = false;
  for (const TCompoundElement& e : reader.Elements()) found = found || (e.Type == cetStream && e.Name == u"Workbook");
  if (!found) throw ExlsFileError(u"File %s is not an Excel Workbook", {FFileName});
  TMemoryStream stream;
  reader.ReadStream(u"Workbook", stream);
  const auto* bytes = static_cast<const Byte*>(stream.Memory());
  try {
    LoadStream(std::vector<Byte>(bytes, bytes + stream.Size()));
  } catch (...) {
    Clear();
    throw;
  }
  FLoaded = true;
}

void TxlsFile::LoadStream(const std::vector<Byte>& Stream) {
  TRecordReader reader(Stream);
  // The globals.
  TbiffRawRecord bof = reader.Next();
  if (bof.ID != biff::BOF || bof.Data.size() < 4 || GetWord(bof.Data.data(), 0) != 0x0600 || GetWord(bof.Data.data(), 2) != 0x0005)
    Invalid();
  FGlobals.push_back(std::move(bof));
  std::vector<String> sheetNames;
  while (true) {
    TbiffRawRecord r = reader.Next();
    if (r.ID == biff::BOF) Invalid();
    if (r.ID == biff::SST) {
      Need(r, 8);
      TPieces pieces(r);
      pieces.Skip(4);
      // The count of distinct strings is a 32-bit number.
      const Cardinal unique = pieces.U32();
      for (Cardinal i = 0; i < unique; ++i) {
        TSharedText shared;
        shared.Text = pieces.Str(&shared.Runs);
        FSST.push_back(std::move(shared));
      }
    }
    if (r.ID == biff::FORMAT) {
      Need(r, 5);
      TPieces pieces(r);
      const Word id = pieces.U16();
      FFormatList.Add(id, pieces.Str());
    }
    if (r.ID == biff::BOUNDSHEET) {
      Need(r, 8);
      TPieces pieces(r);
      pieces.Skip(6);
      const Byte length = pieces.U8(), options = pieces.U8();
      String name;
      for (Byte i = 0; i < length; ++i) name += options & 1 ? Char(pieces.U16()) : Char(pieces.U8());
      sheetNames.push_back(name);
    }
    const bool end = r.ID == biff::EOF_;
    if (r.ID != EXTSST) FGlobals.push_back(std::move(r));
    if (end) break;
  }
  // The sheets, in the order of their BOUNDSHEET records.
  for (const String& name : sheetNames) {
    TbiffRawRecord sheetBof = reader.Next();
    if (sheetBof.ID != biff::BOF || sheetBof.Data.size() < 4 || GetWord(sheetBof.Data.data(), 2) != 0x0010) Invalid();
    auto sheet = std::make_unique<TxlsWorkSheet>();
    sheet->FName = name;
    sheet->FOthers1.push_back(std::move(sheetBof));
    bool afterCells = false;
    std::pair<Integer, Integer> lastFormula{-1, -1};
    while (true) {
      TbiffRawRecord r = reader.Next();
      if (r.ID == biff::BOF) Invalid();  // embedded charts are not loaded
      if (r.ID == INDEX || r.ID == DBCELL) continue;
      // A formula's string result and the shared, array or table formula it starts stay with it.
      if (r.ID == STRING || r.ID == SHRFMLA || r.ID == ARRAY || r.ID == TABLE) {
        auto it = sheet->FCells.find(lastFormula);
        if (it == sheet->FCells.end()) Invalid();
        it->second.Raw.push_back(std::move(r));
        continue;
      }
      if (!IsCell(r.ID)) {
        if (r.ID == biff::WINDOW2) afterCells = true;
        const bool end = r.ID == biff::EOF_;
        (afterCells || !sheet->FCells.empty() ? sheet->FOthers2 : sheet->FOthers1).push_back(std::move(r));
        if (end) break;
        continue;
      }
      if (afterCells) Invalid();
      Need(r, 6);
      const Integer row = GetWord(r.Data.data(), 0), col = GetWord(r.Data.data(), 2);
      const Word xf = GetWord(r.Data.data(), 4);
      TxlsModelCell cell;
      cell.XF = xf;
      switch (r.ID) {
        case biff::NUMBER: Need(r, 14); {
            double v;
            std::memcpy(&v, r.Data.data() + 6, 8);
            cell.Value = Variant(v);
          }
          break;
        case RK: Need(r, 10); cell.Value = Variant(DecodeRK(GetCardinal(r.Data.data(), 6))); break;
        case biff::LABELSST: {
          Need(r, 10);
          const Cardinal index = GetCardinal(r.Data.data(), 6);
          if (index >= FSST.size()) Invalid();
          cell.Value = Variant(FSST[index].Text);
          cell.Runs = FSST[index].Runs;
          break;
        }
        case biff::BOOLERR:
          Need(r, 8);
          if (r.Data[7] == 0) cell.Value = Variant(r.Data[6] != 0);
          else cell.Raw.push_back(r);  // an error value stays as it was
          break;
        case biff::BLANK: break;
        case MULRK:
        case MULBLANK: {
          const std::size_t step = r.ID == MULRK ? 6 : 2;
          if (r.Data.size() < 6 + step || (r.Data.size() - 6) % step != 0) Invalid();
          const std::size_t count = (r.Data.size() - 6) / step;
          if (col + count > 256) Invalid();
          for (std::size_t k = 0; k < count; ++k) {
            TxlsModelCell each;
            each.XF = GetWord(r.Data.data(), Integer(4 + k * step));
            if (r.ID == MULRK) each.Value = Variant(DecodeRK(GetCardinal(r.Data.data(), Integer(6 + k * step))));
            sheet->FCells[{row, col + Integer(k)}] = std::move(each);
          }
          continue;
        }
        default:  // formulas and old labels are kept as read
          if (r.ID == biff::FORMULA) lastFormula = {row, col};
          cell.Raw.push_back(std::move(r));
          break;
      }
      sheet->FCells[{row, col}] = std::move(cell);
    }
    FSheets.push_back(std::move(sheet));
  }
}

String TbiffFormatList::GetFormat(Word ID) const {
  const auto it = FFormats.find(ID);
  return it != FFormats.end() ? it->second : XlsBuiltinFormat(ID);
}

void TxlsFile::Save() {
  if (FFileName.empty()) throw ExlsFileError(u"File name is not defined");
  if (FGlobals.empty()) throw ExlsFileError(u"A section of the workbook is not loaded");
  const std::vector<Byte> stream = SaveStream();
  TCompoundFileWriter writer(FFileName, u"Workbook");
  WriteChecked(writer.Stream(), stream.data(), static_cast<Integer>(stream.size()));
  writer.Commit();
  FLoaded = true;
}

std::vector<Byte> TxlsFile::SaveStream() const {
  // The shared strings of the text cells as they are now.
  TsstStrings sst;
  sst.SetAutoTruncateValue(true);
  std::vector<TMemoryStream> sheets(FSheets.size());
  for (std::size_t s = 0; s < FSheets.size(); ++s) {
    const TxlsWorkSheet& sheet = *FSheets[s];
    TMemoryStream& out = sheets[s];
    Integer firstRow = -1, lastRow = -1, firstCol = -1, lastCol = -1;
    for (const auto& [place, cell] : sheet.FCells) {
      if (firstRow < 0) firstRow = place.first;
      lastRow = place.first;
      firstCol = firstCol < 0 ? place.second : std::min(firstCol, place.second);
      lastCol = std::max(lastCol, place.second);
    }
    for (TbiffRawRecord r : sheet.FOthers1) {
      if (r.ID == biff::DIMENSIONS && r.Data.size() >= 12 && firstRow >= 0) {
        SetCardinal(r.Data.data(), 0, Cardinal(firstRow));
        SetCardinal(r.Data.data(), 4, Cardinal(lastRow + 1));
        SetWord(r.Data.data(), 8, Word(firstCol));
        SetWord(r.Data.data(), 10, Word(lastCol + 1));
      }
      SaveRaw(out, r);
    }
    for (const auto& [place, cell] : sheet.FCells) {
      if (!cell.Raw.empty()) {
        for (const TbiffRawRecord& r : cell.Raw) SaveRaw(out, r);
        continue;
      }
      TBiffBody body;
      body.U16(Word(place.first)).U16(Word(place.second)).U16(cell.XF);
      Word id = biff::BLANK;
      if (VarType(cell.Value) == varBoolean) id = biff::BOOLERR, body.U8(static_cast<bool>(cell.Value) ? 1 : 0).U8(0);
      else if (VarIsNumeric(cell.Value)) id = biff::NUMBER, body.F64(static_cast<double>(cell.Value));
      else if (VarIsStr(cell.Value)) id = biff::LABELSST, body.U32(sst.AddString(VarToStr(cell.Value), cell.Runs));
      SaveRecord(out, id, body);
    }
    for (const TbiffRawRecord& r : sheet.FOthers2) SaveRaw(out, r);
  }
  TMemoryStream globals;
  std::vector<Int64> offsetPlaces;
  for (const TbiffRawRecord& r : FGlobals) {
    if (r.ID == biff::SST) continue;
    if (r.ID == biff::EOF_) sst.Save(globals);
    if (r.ID == biff::BOUNDSHEET) offsetPlaces.push_back(globals.Position() + 4);
    SaveRaw(globals, r);
  }
  if (offsetPlaces.size() != FSheets.size()) Invalid();
  Int64 offset = globals.Size();
  for (std::size_t s = 0; s < FSheets.size(); ++s) {
    SetCardinal(static_cast<Byte*>(globals.Memory()) + offsetPlaces[s], 0, Cardinal(offset));
    offset += sheets[s].Size();
  }
  std::vector<Byte> result(static_cast<const Byte*>(globals.Memory()), static_cast<const Byte*>(globals.Memory()) + globals.Size());
  for (TMemoryStream& s : sheets)
    result.insert(result.end(), static_cast<const Byte*>(s.Memory()), static_cast<const Byte*>(s.Memory()) + s.Size());
  return result;
}

}  // namespace QExport4
