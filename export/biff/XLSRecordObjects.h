#pragma once
// The record objects of the workbook model: one BIFF8 record body owned in memory, with its
// chained CONTINUE record, named access to the fields of the kinds the model reads, and the
// owning list the model is made of. Field getters check the body: a field past its end raises
// "Error reading record", so damaged files fail with a message and never read past a body.

#include <algorithm>
#include <functional>
#include <vector>

#include "export/biff/BIFFRecords.h"

namespace QExport4 {

class TxlsSection;
class TxlsWorkbook;
class TxlsGlobals;
class TbiffContinue;
class TbiffXFList;
class TbiffFormatList;
class TbiffSSTList;

using TxlsNotify = std::function<void(TObject* Sender)>;

class TbiffRecord : public TObject {
public:
  // Takes the body; Section may be null for a record that belongs to no workbook.
  TbiffRecord(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  ~TbiffRecord() override;
  TbiffRecord(const TbiffRecord&) = delete;
  TbiffRecord& operator=(const TbiffRecord&) = delete;

  TxlsSection* Section() const { return FSection; }
  Word ID() const { return FID; }
  Byte* Data() { return FData.data(); }
  const Byte* Data() const { return FData.data(); }
  Integer DataSize() const { return static_cast<Integer>(FData.size()); }
  TbiffContinue* Continue() const { return FContinue; }
  TxlsNotify OnDestroy;

  // The bytes Save writes: the body, plus the chained CONTINUE record.
  virtual Integer TotalSize() const;
  // Bodies over 8220 bytes are written in pieces with CONTINUE headers; a null stream writes
  // nothing.
  virtual void Save(TStream* Stream) const;
  // Zeroes the body.
  void Clear();
  // Chains the CONTINUE record and owns it; a second one raises and stays the caller's.
  void AddContinue(TbiffContinue* Continue);

  // The owning workbook's lists; need a section in a workbook.
  TbiffXFList& XFList() const;
  TbiffFormatList& FormatList() const;
  TbiffSSTList& SSTList() const;

protected:
  TxlsGlobals& Globals() const;
  // Checked access: an offset past the body raises "Error reading record".
  Word W(Integer Offset) const;
  Cardinal C(Integer Offset) const;
  Byte B(Integer Offset) const;
  void SetW(Integer Offset, Word Value);
  void SetC(Integer Offset, Cardinal Value);
  void SetB(Integer Offset, Byte Value);
  void Need(Integer Size) const;
  // Count characters at Offset, 16-bit or 8-bit.
  String Chars(Integer Offset, Integer Count, bool Wide) const;

  TxlsSection* FSection;
  Word FID;
  std::vector<Byte> FData;
  TbiffContinue* FContinue = nullptr;
};

class TbiffContinue : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
};

class TbiffBOF : public TbiffRecord {
public:
  // While the owning file loads, a version other than BIFF8 raises "File is saved with an
  // invalid Excel version".
  TbiffBOF(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  Word Version() const { return W(0); }
  Word DataType() const { return W(2); }
  Word BuildID() const { return W(4); }
  Word BuildYear() const { return W(6); }
  Cardinal HistoryFlags() const { return C(8); }
  Cardinal LowVersion() const { return C(12); }
};

class TbiffEOF : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
};

class TbiffBoundSheet : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Cardinal BOFPos() const { return C(0); }
  void SetBOFPos(Cardinal Value) { SetC(0, Value); }
  Byte Visibility() const { return B(4); }
  Byte SheetType() const { return B(5); }
  Byte NameLen() const { return B(6); }
  Byte NameOpt() const { return B(7); }
  // 16-bit or 8-bit characters as NameOpt says: other writers store plain names in 8 bits.
  String Name() const { return Chars(8, NameLen(), NameOpt() & 1); }
};

class TbiffFont : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word Height() const { return W(0); }
  Word Option() const { return W(2); }
  Word PaletteIndex() const { return W(4); }
  Word Boldness() const { return W(6); }
  Byte NameLen() const { return B(14); }
  Byte NameOpt() const { return B(15); }
  String Name() const { return Chars(16, NameLen(), NameOpt() & 1); }
};

class TbiffStyle : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
};

class TbiffXF : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word FontIndex() const { return W(0); }
  Word FormatIndex() const { return W(2); }
};

class TbiffFormat : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word FormatID() const { return W(0); }
  Word FormatLen() const { return W(2); }
  Byte FormatOpt() const { return B(4); }
  String Format() const;
};

class TbiffDefColWidth : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word Width() const { return W(0); }
};

class TbiffDefRowHeight : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word Height() const { return W(2); }
};

class TbiffColInfo : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
};

class TbiffDimensions : public TbiffRecord {
public:
  TbiffDimensions(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  Cardinal FirstRow() const { return C(0); }
  Cardinal LastRow() const { return C(4); }
  Word FirstCol() const { return W(8); }
  Word LastCol() const { return W(10); }
  void SetFirstRow(Cardinal Value) { SetC(0, Value); }
  void SetLastRow(Cardinal Value) { SetC(4, Value); }
  void SetFirstCol(Word Value) { SetW(8, Value); }
  void SetLastCol(Word Value) { SetW(10, Value); }
  void SetReserved(Word) { SetW(12, 0); }
};

class TbiffWindow1 : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word ActiveSheet() const { return W(10); }
  Word FirstVisible() const { return W(12); }
};

class TbiffWindow2 : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Word Options() const { return W(0); }
  Word TopRow() const { return W(2); }
  Word LeftCol() const { return W(4); }
};

// The shared strings as read; the model moves them into its string table.
class TbiffSST : public TbiffRecord {
public:
  TbiffSST(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  Cardinal Count() const { return FCount; }

private:
  Cardinal FCount;
};

// A formula's text result.
class TbiffString : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  String Value() const;
};

class TbiffName : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  Byte NameLength() const { return B(3); }
  Byte OptionFlags() const { return B(14); }
  String Name() const { return Chars(15, NameLength(), OptionFlags() & 1); }
  Integer NameSize() const;
  // The corners of a 3-D area the name refers to; -1 for any other formula.
  Integer Row1() const { return AreaWord(3); }
  Integer Row2() const { return AreaWord(5); }
  Integer Col1() const { return AreaWord(7); }
  Integer Col2() const { return AreaWord(9); }

private:
  Integer AreaWord(Integer Offset) const;
};

class TbiffShrFmla : public TbiffRecord {
public:
  TbiffShrFmla(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  Word FirstRow() const { return W(0); }
  Word LastRow() const { return W(2); }
  Byte FirstCol() const { return B(4); }
  Byte LastCol() const { return B(5); }
  Cardinal Key() const { return FirstRow() + 65536u * FirstCol(); }
};

// Owns its items: deleting an item or clearing the list frees them.
class TxlsList : public TObject {
public:
  explicit TxlsList(TxlsWorkbook* Workbook = nullptr) : FWorkbook(Workbook) {}
  ~TxlsList() override { Clear(); }
  TxlsList(const TxlsList&) = delete;
  TxlsList& operator=(const TxlsList&) = delete;

  TxlsWorkbook* Workbook() const { return FWorkbook; }
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  Integer Add(TObject* Item);
  void Insert(Integer Index, TObject* Item);
  // Takes the entry out first and then frees the item, so an item whose destruction takes it
  // out of the list is not taken out twice.
  void Delete(Integer Index);
  void Clear();
  TObject* Extract(TObject* Item);
  void Remove(TObject* Item) { Extract(Item); }
  Integer IndexOf(const TObject* Item) const;
  TObject* Get(Integer Index) const { return FList.at(static_cast<std::size_t>(Index)); }
  // Replaces the entry without freeing the old item.
  void Put(Integer Index, TObject* Item) { FList.at(static_cast<std::size_t>(Index)) = Item; }

protected:
  // Stable sort by a key, and binary search on it: true with the index, else the insertion
  // index.
  template <class T, class Key>
  void SortBy(Key key) {
    std::stable_sort(FList.begin(), FList.end(), [&](TObject* a, TObject* b) { return key(static_cast<T*>(a)) < key(static_cast<T*>(b)); });
  }
  template <class T, class Key, class Value>
  bool FindBy(Key key, Value value, Integer& Index) const {
    auto it = std::lower_bound(FList.begin(), FList.end(), value, [&](TObject* a, Value v) { return key(static_cast<T*>(a)) < v; });
    Index = static_cast<Integer>(it - FList.begin());
    return it != FList.end() && key(static_cast<T*>(*it)) == value;
  }

  TxlsWorkbook* FWorkbook;
  std::vector<TObject*> FList;
};

// A list of one item class.
template <class T, class Base = TxlsList>
class TxlsListOf : public Base {
public:
  using Base::Base;
  T* Items(Integer Index) const { return static_cast<T*>(this->Get(Index)); }
  T* First() const { return this->Count() ? Items(0) : nullptr; }
  T* Last() const { return this->Count() ? Items(this->Count() - 1) : nullptr; }
};

class TbiffRecordList : public TxlsListOf<TbiffRecord> {
public:
  using TxlsListOf::TxlsListOf;
  virtual Integer TotalSize() const;
  virtual void Save(TStream* Stream) const;
};

}  // namespace QExport4
