#pragma once
// The workbook model's shared strings: one stored BIFF8 string with all its parts (8-bit or
// 16-bit characters, rich-text runs, far-east data), an entry of the table with the number of
// text cells that use it, the table in file order, and a sorted index over it for lookup.

#include <memory>

#include "export/biff/XLSModelUtils.h"
#include "export/biff/XLSRecordObjects.h"

namespace QExport4 {

class TxlsString : public TObject {
public:
  // Reads a string at Offset of a record chain, leaving Record and Offset after it.
  TxlsString(bool IsWideStr, Integer& Offset, TbiffRecord*& Record);
  // A string of a text: 16-bit characters, or the low 8 bits of each (at most 255 characters,
  // else "Invalid String record").
  TxlsString(bool IsWideStr, const String& Str);

  Integer LenOfLen() const { return FIsWideStr ? 2 : 1; }
  Byte OptionFlags() const { return FOptionFlags; }
  bool HasWideChar() const { return FOptionFlags & 1; }
  bool HasFarEast() const { return FOptionFlags & 4; }
  bool HasRichText() const { return FOptionFlags & 8; }
  Integer CharSize() const { return HasWideChar() ? 2 : 1; }
  // The stored form in three parts: count, option byte, run count and far-east size; the
  // characters; the runs and far-east data. A string too long for one record is cut between them.
  void Parts(std::vector<Byte>& Head, std::vector<Byte>& Chars, std::vector<Byte>& Tail) const;
  const String& WideData() const { return FWideData; }
  const TShortData& ShortData() const { return FShortData; }
  const std::vector<Byte>& RTFData() const { return FRTFData; }
  String Value() const { return HasWideChar() ? FWideData : ShortToWide(FShortData); }
  Integer TotalSize() const;
  // Negative, 0 or positive: count width first, then option byte, then the characters.
  Integer Compare(const TxlsString& Str) const;
  void Save(TStream& Stream) const;

private:
  bool FIsWideStr;
  Word FStrLen = 0;
  Byte FOptionFlags = 0;
  String FWideData;
  TShortData FShortData;
  Word FRTFNumber = 0;
  std::vector<Byte> FRTFData;
  Cardinal FFarEastDataSize = 0;
  std::vector<Byte> FFarEastData;
};

class TxlsSSTEntry : public TObject {
public:
  explicit TxlsSSTEntry(std::unique_ptr<TxlsString> Str) : FValue(std::move(Str)) {}
  explicit TxlsSSTEntry(const String& Str) : FValue(std::make_unique<TxlsString>(true, Str)) {}
  ~TxlsSSTEntry() override;

  Integer RefCount() const { return FRefCount; }
  void IncRef() { ++FRefCount; }
  void DecRef() { --FRefCount; }
  const TxlsString& Value() const { return *FValue; }
  Integer TableIndex() const { return FTableIndex; }
  void SetTableIndex(Integer Value) { FTableIndex = Value; }
  Integer Index() const { return FIndex; }
  void SetIndex(Integer Value) { FIndex = Value; }
  Integer TotalSize() const { return FValue->TotalSize(); }
  // Where the last save wrote the string: stream position, distance from its record's header.
  void SetSavedAt(Int64 StreamPosition, Int64 SSTPosition) { FStreamPosition = StreamPosition, FSSTPosition = SSTPosition; }
  TxlsNotify OnDestroy;

private:
  Integer FRefCount = 0;
  std::unique_ptr<TxlsString> FValue;
  Integer FTableIndex = 0;
  Int64 FStreamPosition = 0, FSSTPosition = 0;
  Integer FIndex = 0;
};

class TxlsSSTIndex;

class TbiffSSTList : public TxlsListOf<TxlsSSTEntry> {
public:
  using TxlsListOf::TxlsListOf;
  // Appends, numbers the entry and adds it to the attached index.
  Integer Add(TxlsSSTEntry* Item);
  void Load(TbiffSST& SST);
  // The SST record and its CONTINUE records: a string goes whole into one record where a record
  // can hold it; a longer one goes on over CONTINUE records, its characters resuming after an
  // option byte, so whatever was loaded is saved.
  void Save(TStream& Stream);
  Integer TotalSize() const;
  // The position of the entry holding the text, made when needed; reference counts unchanged.
  Integer AddString(const String& Str);
  // Frees the entries no cell uses, renumbers the others and rebuilds the index.
  void ClearEmptyEntries();
  void SetSSTIndex(TxlsSSTIndex* Index) { FSSTIndex = Index; }

protected:
  // An entry taken out or moved: the index is rebuilt before its next use.
  void Changed() override;

private:
  // Writes the records to Stream (null: only counts) and returns their bytes.
  Integer Layout(TStream* Stream) const;
  TxlsSSTIndex* FSSTIndex = nullptr;
};

// The entries of one table ordered by their strings; it does not own them. When the table
// changes other than by Add, the index is rebuilt (and the entries renumbered) at its next use.
class TxlsSSTIndex {
public:
  explicit TxlsSSTIndex(TbiffSSTList& SSTList) : FSSTList(SSTList) { SSTList.SetSSTIndex(this); }
  ~TxlsSSTIndex() { FSSTList.SetSSTIndex(nullptr); }
  void Add(TxlsSSTEntry* Item);
  // True with the entry's Index when found; else false with the insertion position.
  bool Find(const TxlsString& Str, Integer& Index);
  void Sort();
  // Renumbers the table's entries and indexes them all again.
  void Recreate();
  void Clear() { FItems.clear(), FSorted = true, FStale = false; }
  void Invalidate() { FItems.clear(), FStale = true; }

private:
  std::vector<TxlsSSTEntry*> FItems;
  bool FSorted = true;
  bool FStale = false;
  TbiffSSTList& FSSTList;
};

}  // namespace QExport4
