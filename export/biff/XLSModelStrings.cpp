/*
 * Reads, compares and writes the shared strings of a workbook. Load builds the table entry by
 * entry from the SST record chain, and AddString finds or appends a text, through the sorted index
 * when one is attached. Layout cuts the table into records again and serves both Save and
 * TotalSize, so size and output agree. Entries are shared by table and index: the table owns them,
 * and its changes must reach the index before the next lookup.
 */
#include "export/biff/XLSModelStrings.h"

#include <algorithm>

namespace QExport4 {

namespace {
// The largest record body the table's records are grouped into.
constexpr Integer MaxGroup = 8223;
}  // namespace

// The parts come in a fixed order: count, option byte, run count, far-east size, characters, runs,
// far-east data. Each read moves Record and Offset on, so no step can be swapped or left out.
TxlsString::TxlsString(bool IsWideStr, Integer& Offset, TbiffRecord*& Record) : FIsWideStr(IsWideStr) {
  Byte b[4] = {};
  ReadMem(Record, Offset, IsWideStr ? 2 : 1, b);
  FStrLen = IsWideStr ? GetWord(b, 0) : b[0];
  ReadMem(Record, Offset, 1, &FOptionFlags);
  if (FOptionFlags & 8) ReadMem(Record, Offset, 2, b), FRTFNumber = GetWord(b, 0);
  if (FOptionFlags & 4) ReadMem(Record, Offset, 4, b), FFarEastDataSize = GetCardinal(b, 0);
  Integer pos = 0;
  Byte pieceFlags = FOptionFlags;
  ReadChars(Record, Offset, FShortData, FStrLen, pos, pieceFlags, FOptionFlags, FWideData);
  // Bit 0 decides which buffer stays; Compare, Parts and Value look just at the one it names.
  if (FOptionFlags & 1) FShortData.clear();
  else FWideData.clear();
  FRTFData.resize(4 * std::size_t(FRTFNumber));
  ReadMem(Record, Offset, 4 * FRTFNumber, FRTFData.data());
  // The far-east size comes from the file: read it piece by piece rather than trusting it
  // with one allocation.
  for (Cardinal left = FFarEastDataSize; left > 0;) {
    // A size of 20000 is read as 8224, 8224 and 3552 bytes, so memory grows only as data is really
    // read.
    const Integer step = Integer(std::min<Cardinal>(left, 8224));
    const std::size_t at = FFarEastData.size();
    FFarEastData.resize(at + std::size_t(step));
    ReadMem(Record, Offset, step, FFarEastData.data() + at);
    left -= Cardinal(step);
  }
}

// IsWideStr sets both the width of the count and that of the characters here, whereas a string
// read from a record may pair a two-byte count with 8-bit characters. A longer text is cut to
// 65535 units in the wide form.
TxlsString::TxlsString(bool IsWideStr, const String& Str) : FIsWideStr(IsWideStr) {
  if (!IsWideStr && Str.size() > 255) throw ExlsFileError(u"Invalid String record");
  FStrLen = Word(std::min<std::size_t>(Str.size(), 65535));
  if (IsWideStr) FOptionFlags = 1, FWideData = Str.substr(0, FStrLen);
  else FShortData = WideToShort(Str);
}

// The size of the string in one piece: five 16-bit characters with a two-byte count take 10 + 2 +
// 1 = 13 bytes. The option bytes Layout adds when it cuts a string are not in it.
Integer TxlsString::TotalSize() const {
  return CharSize() * FStrLen + LenOfLen() + 1 + (HasRichText() ? 4 * FRTFNumber + 2 : 0) +
         (HasFarEast() ? Integer(FFarEastDataSize) + 4 : 0);
}

Integer TxlsString::Compare(const TxlsString& Str) const {
  if (LenOfLen() != Str.LenOfLen()) return LenOfLen() - Str.LenOfLen();
  // The whole option byte counts, so the same text in 8-bit and 16-bit form is unequal, and plain
  // text does not match a string with runs.
  if (FOptionFlags != Str.FOptionFlags) return Integer(FOptionFlags) - Integer(Str.FOptionFlags);
  if (HasWideChar()) {
    // Wide strings are ordered by length before content, so "b" comes before "aa"; the 8-bit ones
    // below go by the first differing byte, which puts "aa" first.
    if (FWideData.size() != Str.FWideData.size()) return FWideData.size() < Str.FWideData.size() ? -1 : 1;
    return FWideData.compare(Str.FWideData);
  }
  const auto mismatch = std::mismatch(FShortData.begin(), FShortData.end(), Str.FShortData.begin(), Str.FShortData.end());
  if (mismatch.first != FShortData.end() && mismatch.second != Str.FShortData.end())
    return Integer(*mismatch.first) - Integer(*mismatch.second);
  return FShortData.size() == Str.FShortData.size() ? 0 : FShortData.size() < Str.FShortData.size() ? -1 : 1;
}

void TxlsString::Parts(std::vector<Byte>& Head, std::vector<Byte>& Chars, std::vector<Byte>& Tail) const {
  TBiffBody head, chars, tail;
  if (FIsWideStr) head.U16(FStrLen);
  else head.U8(Byte(FStrLen));
  head.U8(FOptionFlags);
  if (HasRichText()) head.U16(FRTFNumber);
  if (HasFarEast()) head.U32(FFarEastDataSize);
  if (HasWideChar()) chars.Chars(FWideData);
  else chars.Bytes(FShortData.data(), FShortData.size());
  if (HasRichText()) tail.Bytes(FRTFData.data(), FRTFData.size());
  if (HasFarEast()) tail.Bytes(FFarEastData.data(), FFarEastData.size());
  Head = std::move(head.Vector()), Chars = std::move(chars.Vector()), Tail = std::move(tail.Vector());
}

void TxlsString::Save(TStream& Stream) const {
  std::vector<Byte> head, chars, tail;
  Parts(head, chars, tail);
  for (const std::vector<Byte>* part : {&head, &chars, &tail}) WriteChecked(Stream, part->data(), Integer(part->size()));
}

TxlsSSTEntry::~TxlsSSTEntry() {
  // The value is still alive at this point, so the handler can read the entry's string.
  if (OnDestroy) OnDestroy(this);
}

Integer TbiffSSTList::Add(TxlsSSTEntry* Item) {
  const Integer index = TxlsList::Add(Item);
  // The number is set before the index sees the entry, since Find hands it out as the result.
  Item->SetIndex(index);
  if (FSSTIndex) FSSTIndex->Add(Item);
  return index;
}

void TbiffSSTList::Load(TbiffSST& SST) {
  TbiffRecord* record = &SST;
  // Skips the two four-byte counts. From there each string leaves record and offset where the next
  // one begins, possibly in a CONTINUE record.
  Integer offset = 8;
  for (Cardinal i = 0; i < SST.Count(); ++i) Add(new TxlsSSTEntry(std::make_unique<TxlsString>(true, offset, record)));
}

// The counting pass does the same cutting without a stream. It still sets each entry's TableIndex,
// but leaves the saved positions alone.
Integer TbiffSSTList::Layout(TStream* Stream) const {
  Cardinal total = 0;
  for (Integer i = 0; i < Count(); ++i) total += Cardinal(std::max(0, Items(i)->RefCount()));
  std::vector<Byte> body;
  Word id = biff::SST;
  Integer written = 0;
  Int64 start = Stream ? Stream->Position() : 0;
  const auto flush = [&] {
    if (Stream) {
      // Written as one record: SaveRecord would cut a body of more than 8220 bytes.
      Byte header[4];
      SetWord(header, 0, id);
      SetWord(header, 2, Word(body.size()));
      WriteChecked(*Stream, header, 4);
      WriteChecked(*Stream, body.data(), Integer(body.size()));
      start = Stream->Position();
    }
    written += 4 + Integer(body.size());
    body.clear();
    id = biff::CONTINUE;
  };
  const auto append = [&](const Byte* data, std::size_t size) { body.insert(body.end(), data, data + size); };
  Byte counts[8];
  // The number of uses in cells comes first, then the number of entries: two texts used three
  // times and once give 4 and 2.
  SetCardinal(counts, 0, total);
  SetCardinal(counts, 4, Cardinal(Count()));
  append(counts, 8);
  std::vector<Byte> head, chars, tail;
  for (Integer i = 0; i < Count(); ++i) {
    TxlsSSTEntry* entry = Items(i);
    entry->SetTableIndex(i);
    entry->Value().Parts(head, chars, tail);
    const std::size_t charSize = std::size_t(entry->Value().CharSize());
    const std::size_t size = head.size() + chars.size() + tail.size();
    // A string that does not fit the room left goes whole into the next record when a record
    // can hold it; a longer one starts here when its count and a character fit. Every record
    // holds the start of a string: readers look for one right after the counts.
    const std::size_t room = std::size_t(MaxGroup) - body.size();
    const bool started = body.size() > (id == biff::SST ? 8u : 0u);
    // With 23 bytes of room, a string of 43 bytes moves whole to the next record, while one of
    // 9000 starts here, as its 3-byte head and a 2-byte character fit.
    if (size > room && started && (size <= std::size_t(MaxGroup) || room < head.size() + charSize)) flush();
    // Set after the possible flush, so that it refers to the record the string really starts in.
    // The first string of the table lies 4 + 8 = 12 bytes from the header.
    if (Stream) entry->SetSavedAt(start + 4 + Int64(body.size()), 4 + Int64(body.size()));
    append(head.data(), head.size());
    // The characters go on after an option byte in each CONTINUE record, whole characters only;
    // runs and far-east data simply go on.
    for (std::size_t done = 0; done < chars.size();) {
      // The room is rounded down to whole characters: 21 bytes take ten 16-bit ones and leave a
      // byte unused.
      const std::size_t piece = std::min((std::size_t(MaxGroup) - body.size()) / charSize * charSize, chars.size() - done);
      append(chars.data() + done, piece);
      done += piece;
      if (done == chars.size()) break;
      flush();
      body.push_back(entry->Value().HasWideChar() ? 1 : 0);
    }
    for (std::size_t done = 0; done < tail.size();) {
      // Flushing just when more data is due avoids an empty record after a tail that ends exactly
      // at the limit.
      if (body.size() == std::size_t(MaxGroup)) flush();
      const std::size_t piece = std::min(std::size_t(MaxGroup) - body.size(), tail.size() - done);
      append(tail.data() + done, piece);
      done += piece;
    }
  }
  // Writes the last record; an empty table still gives an SST record of 12 bytes, header and
  // counts.
  flush();
  return written;
}

void TbiffSSTList::Save(TStream& Stream) { Layout(&Stream); }

Integer TbiffSSTList::TotalSize() const { return Layout(nullptr); }

void TbiffSSTList::Changed() {
  if (FSSTIndex) FSSTIndex->Invalidate();
}

// A new entry starts without references, so the caller has to count its use or ClearEmptyEntries
// will remove it.
Integer TbiffSSTList::AddString(const String& Str) {
  auto text = std::make_unique<TxlsString>(true, Str);
  Integer index;
  if (FSSTIndex && FSSTIndex->Find(*text, index)) return index;
  if (!FSSTIndex)
    for (Integer i = 0; i < Count(); ++i)
      if (Items(i)->Value().Compare(*text) == 0) return i;
  return Add(new TxlsSSTEntry(std::move(text)));
}

void TbiffSSTList::ClearEmptyEntries() {
  // Runs backwards so that a deletion does not shift entries still to be visited. Load leaves the
  // counts at zero, so the cells must have taken their references first.
  for (Integer i = Count() - 1; i >= 0; --i)
    if (Items(i)->RefCount() <= 0) Delete(i);
  for (Integer i = 0; i < Count(); ++i) Items(i)->SetIndex(i);
  if (FSSTIndex) FSSTIndex->Recreate();
}

void TxlsSSTIndex::Add(TxlsSSTEntry* Item) {
  if (FStale) return;  // the rebuild takes it
  FItems.push_back(Item);
  // Sorting waits for the next Find, so a run of additions costs one sort.
  FSorted = false;
}

bool TxlsSSTIndex::Find(const TxlsString& Str, Integer& Index) {
  if (FStale) Recreate();
  if (!FSorted) Sort();
  auto it = std::lower_bound(FItems.begin(), FItems.end(), &Str,
                             [](TxlsSSTEntry* e, const TxlsString* s) { return e->Value().Compare(*s) < 0; });
  if (it != FItems.end() && (*it)->Value().Compare(Str) == 0) {
    Index = (*it)->Index();
    return true;
  }
  // This is a place in the sorted order, not a position in the table.
  Index = static_cast<Integer>(it - FItems.begin());
  return false;
}

void TxlsSSTIndex::Sort() {
  // Being stable, the sort keeps equal strings in table order, and Find returns the first of them,
  // as the plain scan in AddString does.
  std::stable_sort(FItems.begin(), FItems.end(), [](TxlsSSTEntry* a, TxlsSSTEntry* b) { return a->Value().Compare(b->Value()) < 0; });
  FSorted = true;
}

// An index attached to a table that already has entries knows none of them until this has run.
void TxlsSSTIndex::Recreate() {
  FItems.clear();
  for (Integer i = 0; i < FSSTList.Count(); ++i) FSSTList.Items(i)->SetIndex(i), FItems.push_back(FSSTList.Items(i));
  FStale = false;
  Sort();
}

}  // namespace QExport4
