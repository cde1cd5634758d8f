#include "export/biff/XLSModelStrings.h"

#include <algorithm>

namespace QExport4 {

namespace {
// The largest record body the table's records are grouped into.
constexpr Integer MaxGroup = 8223;

void Write(TStream& Stream, const void* Data, Integer Count) { WriteChecked(Stream, Data, Count); }
void WriteWord(TStream& Stream, Word Value) {
  Byte b[2];
  SetWord(b, 0, Value);
  Write(Stream, b, 2);
}
void WriteCardinal(TStream& Stream, Cardinal Value) {
  Byte b[4];
  SetCardinal(b, 0, Value);
  Write(Stream, b, 4);
}
}  // namespace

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
  if (FOptionFlags & 1) FShortData.clear();
  else FWideData.clear();
  FRTFData.resize(4 * std::size_t(FRTFNumber));
  ReadMem(Record, Offset, 4 * FRTFNumber, FRTFData.data());
  // The far-east size comes from the file: read it piece by piece rather than trusting it
  // with one allocation.
  for (Cardinal left = FFarEastDataSize; left > 0;) {
    const Integer step = Integer(std::min<Cardinal>(left, 8224));
    const std::size_t at = FFarEastData.size();
    FFarEastData.resize(at + std::size_t(step));
    ReadMem(Record, Offset, step, FFarEastData.data() + at);
    left -= Cardinal(step);
  }
}

TxlsString::TxlsString(bool IsWideStr, const String& Str) : FIsWideStr(IsWideStr) {
  if (!IsWideStr && Str.size() > 255) throw ExlsFileError(u"Invalid String record");
  FStrLen = Word(std::min<std::size_t>(Str.size(), 65535));
  if (IsWideStr) FOptionFlags = 1, FWideData = Str.substr(0, FStrLen);
  else FShortData = WideToShort(Str);
}

Integer TxlsString::TotalSize() const {
  return CharSize() * FStrLen + LenOfLen() + 1 + (HasRichText() ? 4 * FRTFNumber + 2 : 0) +
         (HasFarEast() ? Integer(FFarEastDataSize) + 4 : 0);
}

Integer TxlsString::Compare(const TxlsString& Str) const {
  if (LenOfLen() != Str.LenOfLen()) return LenOfLen() - Str.LenOfLen();
  if (FOptionFlags != Str.FOptionFlags) return Integer(FOptionFlags) - Integer(Str.FOptionFlags);
  if (HasWideChar()) {
    if (FWideData.size() != Str.FWideData.size()) return FWideData.size() < Str.FWideData.size() ? -1 : 1;
    return FWideData.compare(Str.FWideData);
  }
  const auto mismatch = std::mismatch(FShortData.begin(), FShortData.end(), Str.FShortData.begin(), Str.FShortData.end());
  if (mismatch.first != FShortData.end() && mismatch.second != Str.FShortData.end())
    return Integer(*mismatch.first) - Integer(*mismatch.second);
  return FShortData.size() == Str.FShortData.size() ? 0 : FShortData.size() < Str.FShortData.size() ? -1 : 1;
}

void TxlsString::Save(TStream& Stream) const {
  if (FIsWideStr) WriteWord(Stream, FStrLen);
  else Write(Stream, &FStrLen, 1);
  Write(Stream, &FOptionFlags, 1);
  if (HasRichText()) WriteWord(Stream, FRTFNumber);
  if (HasFarEast()) WriteCardinal(Stream, FFarEastDataSize);
  if (HasWideChar())
    for (Char c : FWideData) WriteWord(Stream, Word(c));
  else
    Write(Stream, FShortData.data(), Integer(FShortData.size()));
  if (HasRichText()) Write(Stream, FRTFData.data(), Integer(FRTFData.size()));
  if (HasFarEast()) Write(Stream, FFarEastData.data(), Integer(FFarEastData.size()));
}

TxlsSSTEntry::~TxlsSSTEntry() {
  if (OnDestroy) OnDestroy(this);
}

void TxlsSSTEntry::Save(TStream& Stream, Int64 StartPosition) {
  FStreamPosition = Stream.Position();
  FSSTPosition = FStreamPosition - StartPosition;
  FValue->Save(Stream);
}

Integer TbiffSSTList::Add(TxlsSSTEntry* Item) {
  const Integer index = TxlsList::Add(Item);
  Item->SetIndex(index);
  if (FSSTIndex) FSSTIndex->Add(Item);
  return index;
}

void TbiffSSTList::Load(TbiffSST& SST) {
  TbiffRecord* record = &SST;
  Integer offset = 8;
  for (Cardinal i = 0; i < SST.Count(); ++i) Add(new TxlsSSTEntry(std::make_unique<TxlsString>(true, offset, record)));
}

Integer TbiffSSTList::Group(Integer First, Integer Running, Integer& Size) const {
  Integer last = First;
  while (last < Count() && Running + Items(last)->TotalSize() <= MaxGroup) Running += Items(last++)->TotalSize();
  if (last == First && First < Count()) throw Exception(u"String too large!");
  Size = Running;
  return last;
}

void TbiffSSTList::Save(TStream& Stream) {
  Cardinal total = 0;
  for (Integer i = 0; i < Count(); ++i) Items(i)->SetTableIndex(i), total += Cardinal(std::max(0, Items(i)->RefCount()));
  Integer size = 0;
  Int64 header = Stream.Position();
  Integer next = Group(0, 8, size);
  WriteWord(Stream, biff::SST);
  WriteWord(Stream, Word(size));
  WriteCardinal(Stream, total);
  WriteCardinal(Stream, Cardinal(Count()));
  for (Integer i = 0; i < next; ++i) Items(i)->Save(Stream, header);
  while (next < Count()) {
    const Integer first = next;
    header = Stream.Position();
    next = Group(first, 0, size);
    WriteWord(Stream, biff::CONTINUE);
    WriteWord(Stream, Word(size));
    for (Integer i = first; i < next; ++i) Items(i)->Save(Stream, header);
  }
}

Integer TbiffSSTList::TotalSize() const {
  Integer size = 0;
  Integer next = Group(0, 8, size);
  Integer total = 4 + size;
  while (next < Count()) {
    next = Group(next, 0, size);
    total += 4 + size;
  }
  return total;
}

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
  for (Integer i = Count() - 1; i >= 0; --i)
    if (Items(i)->RefCount() <= 0) Delete(i);
  for (Integer i = 0; i < Count(); ++i) Items(i)->SetIndex(i);
  if (FSSTIndex) FSSTIndex->Recreate();
}

bool TxlsSSTIndex::Find(const TxlsString& Str, Integer& Index) {
  if (!FSorted) Sort();
  auto it = std::lower_bound(FItems.begin(), FItems.end(), &Str,
                             [](TxlsSSTEntry* e, const TxlsString* s) { return e->Value().Compare(*s) < 0; });
  if (it != FItems.end() && (*it)->Value().Compare(Str) == 0) {
    Index = (*it)->Index();
    return true;
  }
  Index = static_cast<Integer>(it - FItems.begin());
  return false;
}

void TxlsSSTIndex::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(), [](TxlsSSTEntry* a, TxlsSSTEntry* b) { return a->Value().Compare(b->Value()) < 0; });
  FSorted = true;
}

void TxlsSSTIndex::Recreate() {
  FItems.clear();
  for (Integer i = 0; i < FSSTList.Count(); ++i) FItems.push_back(FSSTList.Items(i));
  Sort();
}

}  // namespace QExport4
