/*
 * Holds BIFF8 record bodies as raw bytes and reads or writes their fields by offset, with each
 * access first passing a size check that raises if the body is too short. The setters never grow a
 * body, so methods that store text resize it first and then fill it. Records form chains through
 * their CONTINUE record, and sizing, saving and destruction all walk that chain. The lists own the
 * objects put in them and tell subclasses about changes through a virtual hook.
 */
#include "export/biff/XLSRecordObjects.h"

#include <algorithm>
#include <iterator>

#include "export/biff/XLSModelUtils.h"
#include "export/biff/XLSWorkbookModel.h"

namespace QExport4 {

namespace {
[[noreturn]] void ReadError() { throw ExlsFileError(u"Error reading record"); }
}  // namespace

TbiffRecord::TbiffRecord(TxlsSection* Section, Word ID, std::vector<Byte> Data)
    : FSection(Section), FID(ID), FData(std::move(Data)) {}

TbiffRecord::~TbiffRecord() {
  // The handler runs before the chain is freed, so it can still reach the CONTINUE record.
  if (OnDestroy) OnDestroy(this);
  delete FContinue;
}

Integer TbiffRecord::TotalSize() const { return DataSize() + 4 + (FContinue ? FContinue->TotalSize() : 0); }

void TbiffRecord::Save(TStream* Stream) const {
  if (!Stream) return;
  SaveRecord(*Stream, FID, FData.data(), FData.size());
  if (FContinue) FContinue->Save(Stream);
}

void TbiffRecord::Clear() { std::fill(FData.begin(), FData.end(), Byte(0)); }

// A record holds one CONTINUE at most; a longer chain grows by adding each piece to the previous
// one, as LoadRecord does with its tail.
void TbiffRecord::AddContinue(TbiffContinue* Continue) {
  if (FContinue) throw ExlsFileError(u"Trying to add more than one CONTINUE record to the same record");
  FContinue = Continue;
}

// Records built by the default constructors have no section, so asking them for a workbook list
// raises here.
TxlsGlobals& TbiffRecord::Globals() const {
  if (!FSection || !FSection->Workbook())
    throw ExlsFileError(u"Record with ID 0x%x belongs to no workbook: create it in a section of one", {Integer(FID)});
  return FSection->Workbook()->Globals();
}

TbiffXFList& TbiffRecord::XFList() const { return Globals().XFList(); }
TbiffFormatList& TbiffRecord::FormatList() const { return Globals().FormatList(); }
TbiffSSTList& TbiffRecord::SSTList() const { return Globals().SSTList(); }

void TbiffRecord::Need(Integer Size) const {
  if (Size > DataSize()) ReadError();
}
Word TbiffRecord::W(Integer Offset) const { return Need(Offset + 2), GetWord(FData.data(), Offset); }
Cardinal TbiffRecord::C(Integer Offset) const { return Need(Offset + 4), GetCardinal(FData.data(), Offset); }
Byte TbiffRecord::B(Integer Offset) const { return Need(Offset + 1), FData[static_cast<std::size_t>(Offset)]; }
void TbiffRecord::SetW(Integer Offset, Word Value) { Need(Offset + 2), SetWord(FData.data(), Offset, Value); }
void TbiffRecord::SetC(Integer Offset, Cardinal Value) { Need(Offset + 4), SetCardinal(FData.data(), Offset, Value); }
void TbiffRecord::SetB(Integer Offset, Byte Value) { Need(Offset + 1), FData[static_cast<std::size_t>(Offset)] = Value; }

// The whole run is checked before the loop: 3 wide characters at offset 8 need a body of 14 bytes.
// 8-bit characters are widened one to one, without a code page.
String TbiffRecord::Chars(Integer Offset, Integer Count, bool Wide) const {
  Need(Offset + Count * (Wide ? 2 : 1));
  String text;
  for (Integer i = 0; i < Count; ++i) text += Wide ? Char(GetWord(FData.data(), Offset + 2 * i)) : Char(FData[std::size_t(Offset + i)]);
  return text;
}

void TbiffRecord::SetShortName(Integer Offset, const String& Value) {
  std::size_t length = std::min<std::size_t>(Value.size(), 255);
  // Steps back when the cut would fall inside a surrogate pair: with 256 units and a pair at 254
  // and 255, the length becomes 254.
  if (length < Value.size() && length > 0 && Value[length - 1] >= 0xD800 && Value[length - 1] < 0xDC00) --length;
  // Must precede the setters, which raise past the end. Three characters at offset 6 give 6 + 2 +
  // 6 = 14 bytes.
  FData.resize(std::size_t(Offset) + 2 + 2 * length);
  SetB(Offset, Byte(length));
  SetB(Offset + 1, 1);
  for (std::size_t i = 0; i < length; ++i) SetW(Offset + 2 + Integer(2 * i), Word(Value[i]));
}

TbiffBOF::TbiffBOF(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffRecord(Section, ID, std::move(Data)) {
  Need(4);
  const TxlsWorkbook* book = FSection ? FSection->Workbook() : nullptr;
  // The version matters only while a file loads; records built without a section skip the test.
  if (book && book->ExcelFile() && book->ExcelFile()->Loading() && Version() != 0x0600)
    throw Exception(u"File is saved with an invalid Excel version");
}

String TbiffFormat::Format() const {
  const Byte opt = FormatOpt();
  // Option values above 1 carry flags this reader does not handle, so they yield an empty format
  // instead of misread text.
  if (FormatLen() == 0 || opt > 1) return String();
  return Chars(5, FormatLen(), opt == 1);
}

void TbiffFormat::SetFormat(const String& Value) {
  // The length field is 16 bits wide, which caps the text at 65535 units.
  const std::size_t length = std::min<std::size_t>(Value.size(), 0xFFFF);
  FData.resize(5 + 2 * length);
  SetW(2, Word(length));
  SetB(4, 1);
  for (std::size_t i = 0; i < length; ++i) SetW(5 + Integer(2 * i), Word(Value[i]));
}

void TbiffExternSheet::SetReference(Integer Index, Word Supbook, Word FirstSheet, Word LastSheet) {
  // Entries of 6 bytes follow the 2-byte count, so index 1 starts at offset 8. An index past the
  // sized body raises.
  const Integer at = 2 + 6 * Index;
  SetW(at, Supbook);
  SetW(at + 2, FirstSheet);
  SetW(at + 4, LastSheet);
}

std::unique_ptr<TbiffMSODrawingGroup> TbiffMSODrawingGroup::CreateEx(TxlsSection* Section, Word ID, Cardinal DataSize,
                                                                     std::vector<Byte> Data) {
  // Makes the body exactly DataSize long, cutting any excess or padding with zeros.
  Data.resize(DataSize);
  return std::make_unique<TbiffMSODrawingGroup>(Section, ID, std::move(Data));
}

TbiffDimensions::TbiffDimensions(TxlsSection* Section, Word ID, std::vector<Byte> Data)
    : TbiffRecord(Section, ID, std::move(Data)) {
  if (DataSize() < 14) throw ExlsFileError(u"Record with ID 0x%x is invalid", {Integer(ID)});
}

TbiffSST::TbiffSST(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffRecord(Section, ID, std::move(Data)) {
  // The number of distinct strings is 32-bit: a table of more than 65535 must read whole.
  FCount = C(4);
}

TbiffShrFmla::TbiffShrFmla(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffRecord(Section, ID, std::move(Data)) {
  // Covers the last field, the byte at offset 5, so the range getters and Key cannot raise later.
  Need(6);
}

String TbiffString::Value() const {
  TbiffRecord* record = const_cast<TbiffString*>(this);
  Integer offset = 0;
  TxlsString text(true, offset, record);
  return text.Value();
}

Integer TbiffName::NameSize() const { return GetStrLen(false, FData.data(), DataSize(), 14, NameLength(), true); }

// The formula starts right after the name. If NameSize gives 6, the token is at 20 and Row1 reads
// the word at 23, past the token byte and a 2-byte sheet reference. The three ids are the
// reference, value and array forms of a 3-D area. A name without a formula gives -1, while a
// truncated area raises.
Integer TbiffName::AreaWord(Integer Offset) const {
  const Integer token = 14 + NameSize();
  if (token >= DataSize()) return -1;
  const Byte id = FData[std::size_t(token)];
  return id == 0x3B || id == 0x5B || id == 0x7B ? Integer(W(token + Offset)) : -1;
}

Integer TxlsList::Add(TObject* Item) {
  FList.push_back(Item);
  return Count() - 1;
}

void TxlsList::Insert(Integer Index, TObject* Item) {
  if (Index != Count()) CheckListIndex(Index, Count());
  FList.insert(FList.begin() + Index, Item);
  Changed();
}

void TxlsList::Delete(Integer Index) {
  TObject* item = Get(Index);
  FList.erase(FList.begin() + Index);
  // The hook sees the list already without the item, which is still alive at this point.
  Changed();
  delete item;
}

void TxlsList::Clear() {
  // Freeing one item may take others out, so the index is tested again each time. If freeing the
  // last of 5 removes two more, 2 remain and indexes 3 and 2 are skipped.
  for (Integer i = Count() - 1; i >= 0; --i)
    if (i < Count()) Delete(i);
  FList.clear();
}

TObject* TxlsList::Extract(TObject* Item) {
  // Searched from the back: lists are freed from their end, so an item that takes itself out as
  // it is freed (a cell from its column) is found at once, and a large sheet frees in linear time.
  auto it = std::find(FList.rbegin(), FList.rend(), Item);
  if (it == FList.rend()) return nullptr;
  // A reverse iterator's base is one past its element, hence the step: for a match on the last of
  // 3 items, base() is the end and next(it).base() is index 2.
  FList.erase(std::next(it).base());
  Changed();
  return Item;
}

void TxlsList::Put(Integer Index, TObject* Item) {
  CheckListIndex(Index, Count());
  FList[static_cast<std::size_t>(Index)] = Item;
  Changed();
}

Integer TxlsList::IndexOf(const TObject* Item) const {
  auto it = std::find(FList.begin(), FList.end(), Item);
  return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

// Null entries count as nothing here and are skipped by Save too.
Integer TbiffRecordList::TotalSize() const {
  Integer total = 0;
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)) total += Items(i)->TotalSize();
  return total;
}

void TbiffRecordList::Save(TStream* Stream) const {
  for (Integer i = 0; i < Count(); ++i)
    if (Items(i)) Items(i)->Save(Stream);
}

}  // namespace QExport4
