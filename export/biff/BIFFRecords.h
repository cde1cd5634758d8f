#pragma once
// The BIFF8 record layer: record ids, the library's exception, little-endian body access, one
// record written with CONTINUE records where its body is too long, and the COLINFO list.

#include <vector>

#include "platform/system/Exceptions.h"
#include "platform/system/Stream.h"

namespace QExport4 {

FG_DECLARE_EXCEPTION(ExlsFileError, Exception);

namespace biff {
enum : Word {
  BOF = 0x0809, EOF_ = 0x000A, CONTINUE = 0x003C, WRITEACCESS = 0x005C, CODEPAGE = 0x0042, DSF = 0x0161,
  FNGROUPCOUNT = 0x009C, WINDOWPROTECT = 0x0019, PROTECT = 0x0012, PASSWORD = 0x0013, PROT4REV = 0x01AF,
  PROT4REVPASS = 0x01BC, WINDOW1 = 0x003D, BACKUP = 0x0040, HIDEOBJ = 0x008D, DATEMODE = 0x0022,
  PRECISION = 0x000E, REFRESHALL = 0x01B7, BOOKBOOL = 0x00DA, FONT = 0x0031, FORMAT = 0x041E, XF = 0x00E0,
  STYLE = 0x0293, PALETTE = 0x0092, BOUNDSHEET = 0x0085, COUNTRY = 0x008C, SUPBOOK = 0x01AE,
  EXTERNSHEET = 0x0017, MSODRAWINGGROUP = 0x00EB, SST = 0x00FC, CALCMODE = 0x000D, CALCCOUNT = 0x000C,
  REFMODE = 0x000F, ITERATION = 0x0011, DELTA = 0x0010, SAVERECALC = 0x005F, PRINTHEADERS = 0x002A,
  PRINTGRIDLINES = 0x002B, GRIDSET = 0x0082, GUTS = 0x0080, DEFCOLWIDTH = 0x0055, DEFAULTROWHEIGHT = 0x0225,
  WSBOOL = 0x0081, HEADER = 0x0014, FOOTER = 0x0015, HCENTER = 0x0083, VCENTER = 0x0084, COLINFO = 0x007D,
  DIMENSIONS = 0x0200, LABELSST = 0x00FD, BOOLERR = 0x0205, NUMBER = 0x0203, BLANK = 0x0201, FORMULA = 0x0006,
  MERGEDCELLS = 0x00E5, WINDOW2 = 0x023E, SELECTION = 0x001D, HLINK = 0x01B8, HLINKTOOLTIP = 0x0800,
};
// The largest body of one record.
constexpr Integer MaxRecordBody = 8224;
// The piece size record objects split their bodies into.
constexpr Integer ContinuePiece = 8220;
}  // namespace biff

// Little-endian access to a record body.
inline Word GetWord(const Byte* data, Integer offset) { return Word(data[offset] | data[offset + 1] << 8); }
inline void SetWord(Byte* data, Integer offset, Word value) {
  data[offset] = Byte(value);
  data[offset + 1] = Byte(value >> 8);
}
inline Cardinal GetCardinal(const Byte* data, Integer offset) {
  return Cardinal(GetWord(data, offset)) | Cardinal(GetWord(data, offset + 2)) << 16;
}
inline void SetCardinal(Byte* data, Integer offset, Cardinal value) {
  SetWord(data, offset, Word(value));
  SetWord(data, offset + 2, Word(value >> 16));
}

// The platform list's refusal of an index outside 0..Count-1: EListError "List index out of
// bounds (%d)".
void CheckListIndex(Integer Index, Integer Count);

// Writes exactly count bytes or raises "Error writing output file".
void WriteChecked(TStream& stream, const void* data, Integer count);

// A growable record body filled front to back, little-endian.
class TBiffBody {
public:
  // Room for any cell record, so writing one allocates once.
  TBiffBody() { FData.reserve(32); }
  TBiffBody& U8(Byte value) { FData.push_back(value); return *this; }
  TBiffBody& U16(Word value) { return U8(Byte(value)).U8(Byte(value >> 8)); }
  TBiffBody& U32(Cardinal value) { return U16(Word(value)).U16(Word(value >> 16)); }
  TBiffBody& F64(double value);
  TBiffBody& Bytes(const void* data, std::size_t count);
  TBiffBody& Zeros(std::size_t count) { FData.resize(FData.size() + count); return *this; }
  // UTF-16 code units, no count, no terminator.
  TBiffBody& Chars(const String& text);
  const Byte* Data() const { return FData.data(); }
  Byte* Data() { return FData.data(); }
  Integer Size() const { return static_cast<Integer>(FData.size()); }
  std::vector<Byte>& Vector() { return FData; }

private:
  std::vector<Byte> FData;
};

// One record: id, the first 8220 body bytes, then CONTINUE records of up to 8220 bytes each, so
// bodies of any length (a drawing group) can be stored. Every write is checked.
void SaveRecord(TStream& stream, Word id, const Byte* body, std::size_t size);
inline void SaveRecord(TStream& stream, Word id, const TBiffBody& body) {
  SaveRecord(stream, id, body.Data(), static_cast<std::size_t>(body.Size()));
}

// The widths of a sheet's columns, written as one COLINFO record per column in column order
// (never merged), each 15 bytes: the writer later patches the width field in place.
struct TxlsColInfo {
  Word Column = 0, Width = 0, XF = 0, Options = 0;
  bool IsEqual(const TxlsColInfo& Other) const {
    return Width == Other.Width && XF == Other.XF && Options == Other.Options;
  }
};

class TxlsColInfoList {
public:
  void Add(const TxlsColInfo& Item) { FItems.push_back(Item), FSorted = false; }
  // At Index, 0 to Count.
  void Insert(Integer Index, const TxlsColInfo& Item);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TxlsColInfo& Items(Integer Index) const {
    CheckListIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)];
  }
  void Sort();
  // Binary search on the column: true with its index, else false with the insertion index.
  bool Find(Word Column, Integer& Index);
  // One item per column of a COLINFO body (first column to last column).
  void AddRecord(const Byte* body, Integer size);
  void Save(TStream& stream);
  Integer TotalSize() { return 15 * Count(); }

private:
  std::vector<TxlsColInfo> FItems;
  bool FSorted = true;
};

}  // namespace QExport4
