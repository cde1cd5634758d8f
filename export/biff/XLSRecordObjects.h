#pragma once
// The record objects of the workbook model: one BIFF8 record body owned in memory, with its
// chained CONTINUE record, named access to the fields of the kinds the model reads, and the
// owning list the model is made of. Field getters check the body: a field past its end raises
// "Error reading record", so damaged files fail with a message and never read past a body.

#include <algorithm>
#include <functional>
#include <memory>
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
  // A name as BOUNDSHEET and FONT keep it: count byte and option byte at Offset, then 16-bit
  // characters (at most 255, a surrogate pair never cut), ending the body.
  void SetShortName(Integer Offset, const String& Value);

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

// Records a writer builds start from a body of their size, zeroed; loaded ones take the body read.

class TbiffBoundSheet : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  TbiffBoundSheet() : TbiffRecord(nullptr, biff::BOUNDSHEET, std::vector<Byte>(8)) {}
  Cardinal BOFPos() const { return C(0); }
  void SetBOFPos(Cardinal Value) { SetC(0, Value); }
  Byte Visibility() const { return B(4); }
  void SetVisibility(Byte Value) { SetB(4, Value); }
  Byte SheetType() const { return B(5); }
  void SetSheetType(Byte Value) { SetB(5, Value); }
  Byte NameLen() const { return B(6); }
  Byte NameOpt() const { return B(7); }
  // 16-bit or 8-bit characters as NameOpt says: other writers store plain names in 8 bits.
  String Name() const { return Chars(8, NameLen(), NameOpt() & 1); }
  // Stores the name in 16-bit characters, at most 255 of them, sizing the body to it.
  void SetName(const String& Value) { SetShortName(6, Value); }
};

class TbiffCountry : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  TbiffCountry() : TbiffRecord(nullptr, biff::COUNTRY, std::vector<Byte>(4)) {}
  Word CountryDef() const { return W(0); }
  void SetCountryDef(Word Value) { SetW(0, Value); }
  Word CountryWinIni() const { return W(2); }
  void SetCountryWinIni(Word Value) { SetW(2, Value); }
};

class TbiffFont : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  TbiffFont() : TbiffRecord(nullptr, biff::FONT, std::vector<Byte>(16)) {}
  Word Height() const { return W(0); }
  void SetHeight(Word Value) { SetW(0, Value); }
  Word Option() const { return W(2); }
  void SetOption(Word Value) { SetW(2, Value); }
  Word PaletteIndex() const { return W(4); }
  void SetPaletteIndex(Word Value) { SetW(4, Value); }
  Word Boldness() const { return W(6); }
  void SetBoldness(Word Value) { SetW(6, Value); }
  Word Script() const { return W(8); }
  void SetScript(Word Value) { SetW(8, Value); }
  Byte Underline() const { return B(10); }
  void SetUnderline(Byte Value) { SetB(10, Value); }
  Byte Family() const { return B(11); }
  void SetFamily(Byte Value) { SetB(11, Value); }
  Byte Charset() const { return B(12); }
  void SetCharset(Byte Value) { SetB(12, Value); }
  Byte NotUsed() const { return B(13); }
  void SetNotUsed(Byte) { SetB(13, 0); }
  Byte NameLen() const { return B(14); }
  Byte NameOpt() const { return B(15); }
  String Name() const { return Chars(16, NameLen(), NameOpt() & 1); }
  // As BOUNDSHEET's: 16-bit characters, at most 255, the body sized to them.
  void SetName(const String& Value) { SetShortName(14, Value); }
};

class TbiffStyle : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
};

// The rest of an XF record after its font and format, as BIFF8 packs it: type and protection,
// alignment and rotation, indent and used attributes, line styles, colours and diagonals, the
// top, bottom and diagonal colours with the fill pattern, and the pattern colours.
class TbiffXF : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  TbiffXF() : TbiffRecord(nullptr, biff::XF, std::vector<Byte>(20)) {}
  Word FontIndex() const { return W(0); }
  void SetFontIndex(Word Value) { SetW(0, Value); }
  Word FormatIndex() const { return W(2); }
  void SetFormatIndex(Word Value) { SetW(2, Value); }
  Word Data1() const { return W(4); }
  void SetData1(Word Value) { SetW(4, Value); }
  Word Data2() const { return W(6); }
  void SetData2(Word Value) { SetW(6, Value); }
  Word Data3() const { return W(8); }
  void SetData3(Word Value) { SetW(8, Value); }
  Word Data4() const { return W(10); }
  void SetData4(Word Value) { SetW(10, Value); }
  Word Data5() const { return W(12); }
  void SetData5(Word Value) { SetW(12, Value); }
  Cardinal Data6() const { return C(14); }
  void SetData6(Cardinal Value) { SetC(14, Value); }
  Word Data7() const { return W(18); }
  void SetData7(Word Value) { SetW(18, Value); }
};

class TbiffFormat : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  TbiffFormat() : TbiffRecord(nullptr, biff::FORMAT, std::vector<Byte>(5)) {}
  Word FormatID() const { return W(0); }
  void SetFormatID(Word Value) { SetW(0, Value); }
  Word FormatLen() const { return W(2); }
  Byte FormatOpt() const { return B(4); }
  String Format() const;
  // Stores the text in 16-bit characters, the body sized to it.
  void SetFormat(const String& Value);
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
  TbiffWindow1() : TbiffRecord(nullptr, biff::WINDOW1, std::vector<Byte>(18)) {}
  Word Left() const { return W(0); }
  void SetLeft(Word Value) { SetW(0, Value); }
  Word Top() const { return W(2); }
  void SetTop(Word Value) { SetW(2, Value); }
  Word Width() const { return W(4); }
  void SetWidth(Word Value) { SetW(4, Value); }
  Word Height() const { return W(6); }
  void SetHeight(Word Value) { SetW(6, Value); }
  Word Options() const { return W(8); }
  void SetOptions(Word Value) { SetW(8, Value); }
  Word ActiveSheet() const { return W(10); }
  void SetActiveSheet(Word Value) { SetW(10, Value); }
  Word FirstVisible() const { return W(12); }
  void SetFirstVisible(Word Value) { SetW(12, Value); }
  Word SelectCount() const { return W(14); }
  void SetSelectCount(Word Value) { SetW(14, Value); }
  Word TabWidth() const { return W(16); }
  void SetTabWidth(Word Value) { SetW(16, Value); }
};

class TbiffWindow2 : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  TbiffWindow2() : TbiffRecord(nullptr, biff::WINDOW2, std::vector<Byte>(18)) {}
  Word Options() const { return W(0); }
  void SetOptions(Word Value) { SetW(0, Value); }
  Word TopRow() const { return W(2); }
  void SetTopRow(Word Value) { SetW(2, Value); }
  Word LeftCol() const { return W(4); }
  void SetLeftCol(Word Value) { SetW(4, Value); }
  Cardinal GridLineColor() const { return C(6); }
  void SetGridLineColor(Cardinal Value) { SetC(6, Value); }
  Word ZoomInPreview() const { return W(10); }
  void SetZoomInPreview(Word Value) { SetW(10, Value); }
  Word ZoomInNormal() const { return W(12); }
  void SetZoomInNormal(Word Value) { SetW(12, Value); }
  Cardinal Reserved() const { return C(14); }
  void SetReserved(Cardinal) { SetC(14, 0); }
};

// A reference to the workbook itself, which 3-D references (a chart's ranges) go through.
class TbiffSupbookInternal : public TbiffRecord {
public:
  // Only a body with the self-reference marker is one (the record factory tells them apart).
  using TbiffRecord::TbiffRecord;
  explicit TbiffSupbookInternal(Word SheetCount) : TbiffRecord(nullptr, biff::SUPBOOK, std::vector<Byte>(4)) {
    SetW(0, SheetCount);
    SetW(2, Marker);
  }
  static constexpr Word Marker = 0x0401;
  Word SheetCount() const { return W(0); }
  void SetSheetCount(Word Value) { SetW(0, Value); }
};

// The sheets 3-D references name: each entry a supporting book and a range of its sheets.
class TbiffExternSheet : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  explicit TbiffExternSheet(Word RefCount)
      : TbiffRecord(nullptr, biff::EXTERNSHEET, std::vector<Byte>(2 + 6 * std::size_t(RefCount))) {
    SetW(0, RefCount);
  }
  Word RefCount() const { return W(0); }
  void SetReference(Integer Index, Word Supbook, Word FirstSheet, Word LastSheet);
};

// The workbook's drawing group; a body longer than one record goes on in CONTINUE records.
class TbiffMSODrawingGroup : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  // The serialised group of DataSize bytes (32-bit: the picture store may be large).
  static std::unique_ptr<TbiffMSODrawingGroup> CreateEx(TxlsSection* Section, Word ID, Cardinal DataSize,
                                                        std::vector<Byte> Data);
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

// Owns its items: deleting an item or clearing the list frees them. An index outside the list
// raises EListError.
class TxlsList : public TObject {
public:
  explicit TxlsList(TxlsWorkbook* Workbook = nullptr) : FWorkbook(Workbook) {}
  ~TxlsList() override { Clear(); }
  TxlsList(const TxlsList&) = delete;
  TxlsList& operator=(const TxlsList&) = delete;

  TxlsWorkbook* Workbook() const { return FWorkbook; }
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  Integer Add(TObject* Item);
  // At Index, 0 to Count.
  void Insert(Integer Index, TObject* Item);
  // Takes the entry out first and then frees the item, so an item whose destruction takes it
  // out of the list is not taken out twice.
  void Delete(Integer Index);
  void Clear();
  TObject* Extract(TObject* Item);
  void Remove(TObject* Item) { Extract(Item); }
  Integer IndexOf(const TObject* Item) const;
  TObject* Get(Integer Index) const {
    CheckListIndex(Index, Count());
    return FList[static_cast<std::size_t>(Index)];
  }
  // Replaces the entry without freeing the old item.
  void Put(Integer Index, TObject* Item);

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

  // Told when an entry was inserted, taken out or replaced (not when one is added at the end).
  virtual void Changed() {}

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
