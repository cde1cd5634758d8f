/*
 * Writes BIFF records to a stream through WriteChecked, which turns a short write into an
 * exception, and keeps the column list in a form that can be searched and saved. Changes to the
 * list clear FSorted, and Find and Save sort again when they need the order.
 */
#include "export/biff/BIFFRecords.h"

#include <algorithm>
#include <cstring>

namespace QExport4 {

void CheckListIndex(Integer Index, Integer Count) {
  if (Index < 0 || Index >= Count) throw EListError(u"List index out of bounds (%d)", {Index});
}

void WriteChecked(TStream& stream, const void* data, Integer count) {
  if (count > 0 && stream.Write(data, count) != count) throw EWriteError(u"Error writing output file");
}

// Copies the bytes as they lie in memory, so the little-endian result relies on a little-endian
// host.
TBiffBody& TBiffBody::F64(double value) { return Bytes(&value, sizeof value); }

TBiffBody& TBiffBody::Bytes(const void* data, std::size_t count) {
  const auto* bytes = static_cast<const Byte*>(data);
  FData.insert(FData.end(), bytes, bytes + count);
  return *this;
}

TBiffBody& TBiffBody::Chars(const String& text) {
  for (Char c : text) U16(Word(c));
  return *this;
}

void SaveRecord(TStream& stream, Word id, const Byte* body, std::size_t size) {
  std::size_t done = 0;
  // The test comes last so that an empty body still gets its 4-byte header. A body of 10000 bytes
  // becomes a record of 8220 and a CONTINUE of 1780.
  do {
    const std::size_t piece = std::min<std::size_t>(size - done, biff::ContinuePiece);
    Byte header[4];
    SetWord(header, 0, done == 0 ? id : Word(biff::CONTINUE));
    SetWord(header, 2, Word(piece));
    WriteChecked(stream, header, 4);
    WriteChecked(stream, body + done, static_cast<Integer>(piece));
    done += piece;
  } while (done < size);
}

void TxlsColInfoList::Insert(Integer Index, const TxlsColInfo& Item) {
  // Index equal to Count appends, which CheckListIndex alone would refuse.
  if (Index != Count()) CheckListIndex(Index, Count());
  FItems.insert(FItems.begin() + Index, Item);
  FSorted = false;
}

void TxlsColInfoList::Sort() {
  // Stable, so items for the same column stay in list order and Find returns the first of them.
  std::stable_sort(FItems.begin(), FItems.end(), [](const TxlsColInfo& a, const TxlsColInfo& b) { return a.Column < b.Column; });
  FSorted = true;
}

bool TxlsColInfoList::Find(Word Column, Integer& Index) {
  if (!FSorted) Sort();
  auto it = std::lower_bound(FItems.begin(), FItems.end(), Column,
                             [](const TxlsColInfo& item, Word column) { return item.Column < column; });
  Index = static_cast<Integer>(it - FItems.begin());
  return it != FItems.end() && it->Column == Column;
}

void TxlsColInfoList::AddRecord(const Byte* body, Integer size) {
  if (!body || size < 10) return;
  // The counter is wider than Word, so a last column of 65535 still ends the loop instead of
  // wrapping to 0.
  for (Integer column = GetWord(body, 0); column <= GetWord(body, 2); ++column)
    Add({Word(column), GetWord(body, 4), GetWord(body, 6), GetWord(body, 8)});
}

void TxlsColInfoList::Save(TStream& stream) {
  if (!FSorted) Sort();
  for (const TxlsColInfo& item : FItems) {
    TBiffBody record;
    // The column is written twice, as first and last of a range of one. Five words and a byte make
    // the body of 11, and the 4-byte header brings it to the 15 that TotalSize counts.
    record.U16(biff::COLINFO).U16(11).U16(item.Column).U16(item.Column).U16(item.Width).U16(item.XF).U16(item.Options).U8(0);
    WriteChecked(stream, record.Data(), record.Size());
  }
}

}  // namespace QExport4
