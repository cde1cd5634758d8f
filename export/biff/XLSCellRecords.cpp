/*
 * Gives typed access to cell records while keeping their values in the raw record body. A cell's
 * body starts with row, column and XF index, two bytes each, and its value follows at byte 6.
 * Constructors test the body's length before the fixed offsets are used, and setters change the
 * bytes and then call Changed to mark the workbook modified. Text cells differ: they hold a
 * counted reference to a shared table entry and put its index into the body when saved. The
 * multiple-cell records are unpacked into single cells, one per call.
 */
#include "export/biff/XLSCellRecords.h"

#include <cmath>
#include <cstring>

#include "export/biff/XLSModelStrings.h"
#include "export/biff/XLSModelUtils.h"
#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FloatText.h"

namespace QExport4 {

TbiffColRow::TbiffColRow(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffRecord(Section, ID, std::move(Data)) {
  if (DataSize() < 4) throw ExlsFileError(u"Record with ID 0x%x is invalid", {Integer(ID)});
}

// A record without a section, or whose section has no workbook, can still be edited; there is just
// nothing to mark.
void TbiffColRow::Changed() const {
  if (FSection && FSection->Workbook()) FSection->Workbook()->SetModified();
}

TbiffCell::TbiffCell(TxlsSection* Section, Word ID, std::vector<Byte> Data)
    : TbiffColRow(Section, ID, std::move(Data)), FWorkSheet(dynamic_cast<TxlsWorkSheet*>(Section)) {}

// An XF index beyond the list gives format 0, the General format, instead of an error.
Integer TbiffCell::FormatIndex() const {
  const TbiffXFList& xfs = XFList();
  const Word xf = XFIndex();
  return xf < xfs.Count() ? xfs.Items(xf)->FormatIndex() : 0;
}

String TbiffCell::CellName() const { return QExport4::CellName(Row(), Col()); }

bool TbiffCell::IsDateOnly() const {
  // The type comes first because the base AsDateTime raises for cells that hold no date.
  if (CellType() != bctDateTime) return false;
  const double value = AsDateTime();
  return value - std::trunc(value) == 0;
}

// The value 0 is both date-only and time-only, so the order in which callers ask matters.
bool TbiffCell::IsTimeOnly() const { return CellType() == bctDateTime && std::trunc(AsDateTime()) == 0; }

void TbiffCell::CannotAccess(const char16_t* Type) const {
  throw ExlsFileError(u"Cannot access cell '%s' as type %s", {CellName(), String(Type)});
}

// These defaults refuse each access by raising; a kind of cell overrides the ones it supports.
void TbiffCell::SetAsString(const String&) { CannotAccess(u"String"); }
bool TbiffCell::AsBoolean() const { CannotAccess(u"Boolean"); }
void TbiffCell::SetAsBoolean(bool) { CannotAccess(u"Boolean"); }
double TbiffCell::AsFloat() const { CannotAccess(u"Float"); }
void TbiffCell::SetAsFloat(double) { CannotAccess(u"Float"); }
TDateTime TbiffCell::AsDateTime() const { CannotAccess(u"DateTime"); }
void TbiffCell::SetAsDateTime(TDateTime) { CannotAccess(u"DateTime"); }
void TbiffCell::SetAsVariant(const Variant&) { CannotAccess(u"Variant"); }

namespace {
// Sizes include the 6 bytes before the value: 14 for a number's 8-byte double, 10 for a 4-byte RK
// value or table index.
void NeedBody(const TbiffRecord& r, Integer Size) {
  if (r.DataSize() < Size) throw ExlsFileError(u"Record with ID 0x%x is invalid", {Integer(r.ID())});
}
}  // namespace

TbiffBoolErr::TbiffBoolErr(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffCell(Section, ID, std::move(Data)) {
  NeedBody(*this, 8);
}

// Byte 7 tells an error code from a boolean and byte 6 holds either one, so clearing byte 7 turns
// an error cell into a boolean cell.
void TbiffBoolErr::SetAsBoolean(bool Value) {
  SetB(7, 0);
  SetB(6, Value ? 1 : 0);
  Changed();
}

Variant TbiffBoolErr::AsVariant() const {
  if (B(7) != 0) return Variant(ErrorCodeToText(B(6)));
  return Variant(AsBoolean());
}

void TbiffBoolErr::SetAsVariant(const Variant& Value) {
  if (VarIsNull(Value)) throw ExlsFileError(u"Invalid cell value: '%s'", {String()});
  if (VarIsStr(Value)) {
    // Text is taken as the name of an error, not as a boolean. It is converted before either byte
    // changes.
    const Byte code = TextToErrorCode(VarToStr(Value));
    SetB(7, 1);
    SetB(6, code);
    Changed();
  } else if (VarType(Value) == varBoolean) {
    SetAsBoolean(static_cast<bool>(Value));
  } else {
    throw Exception(u"Invalid cell value: '%s'", {VarToStr(Value)});
  }
}

TbiffNumber::TbiffNumber(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffCell(Section, ID, std::move(Data)) {
  NeedBody(*this, 14);
}

double TbiffNumber::AsFloat() const {
  double value;
  // Copied bytewise, since offset 6 need not be aligned for a double.
  std::memcpy(&value, FData.data() + 6, 8);
  return value;
}

void TbiffNumber::SetAsFloat(double Value) {
  std::memcpy(FData.data() + 6, &Value, 8);
  Changed();
}
String TbiffNumber::AsString() const { return FloatToStr(AsFloat()); }
void TbiffNumber::SetAsString(const String& Value) { SetAsFloat(StrToFloat(Value)); }

TbiffRK::TbiffRK(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffCell(Section, ID, std::move(Data)) {
  NeedBody(*this, 10);
}

// The bytes of a date and a number look the same; only the cell's number format tells them apart.
TbiffCellType TbiffRK::CellType() const {
  return FormatList().IsDateTime(Word(FormatIndex())) ? bctDateTime : bctNumeric;
}

double TbiffRK::AsFloat() const { return DecodeRK(C(6)); }

void TbiffRK::SetAsFloat(double Value) {
  Cardinal rk;
  // RK packs a number into 4 bytes and cannot hold every double: 1/3, for one, does not fit. The
  // body is still unchanged when this raises.
  if (!EncodeRK(Value, rk)) throw ExlsFileError(u"Invalid cell value: '%s'", {FloatToStr(Value)});
  SetC(6, rk);
  Changed();
}

// For date cells, 45000 shows as a date, 0.25 as a time and 45000.5 as both; 0 shows as a date,
// because that test comes first.
String TbiffRK::AsString() const {
  if (CellType() == bctNumeric) return FloatToStr(AsFloat());
  if (IsDateOnly()) return DateToStr(AsDateTime());
  if (IsTimeOnly()) return TimeToStr(AsDateTime());
  return DateTimeToStr(AsDateTime());
}

void TbiffRK::SetAsString(const String& Value) {
  if (CellType() == bctNumeric) SetAsFloat(StrToFloat(Value));
  else SetAsDateTime(StrToDateTime(Value));
}

TbiffLabelSST::TbiffLabelSST(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffCell(Section, ID, std::move(Data)) {
  NeedBody(*this, 10);
  TbiffSSTList& list = SSTList();
  const Cardinal index = C(6);
  // The unsigned comparison also catches indexes that would turn negative in the cast to Integer
  // below.
  if (index >= Cardinal(list.Count())) throw ExlsFileError(u"Error reading Excel records. File invalid");
  Use(list.Items(Integer(index)));
}

TbiffLabelSST::~TbiffLabelSST() {
  if (FSSTEntry) FSSTEntry->DecRef(), FSSTEntry->OnDestroy = nullptr;
}

void TbiffLabelSST::Use(TxlsSSTEntry* Entry) {
  // Counted before the previous entry is released, so that setting the same entry again takes its
  // count from 1 to 2 and back, never to zero.
  Entry->IncRef();
  // An entry freed while the cell still uses it (the table cleared first) is forgotten.
  Entry->OnDestroy = [this](TObject* Sender) {
    if (FSSTEntry == Sender) FSSTEntry = nullptr;
  };
  TxlsSSTEntry* previous = FSSTEntry;
  FSSTEntry = Entry;
  if (previous && previous != Entry) previous->OnDestroy = nullptr;
  if (previous) previous->DecRef();
}

String TbiffLabelSST::AsString() const { return FSSTEntry ? FSSTEntry->Value().Value() : String(); }

// Moves the cell to another entry and leaves the old one's text alone, as other cells may share
// it.
void TbiffLabelSST::SetAsString(const String& Value) {
  TbiffSSTList& list = SSTList();
  Use(list.Items(list.AddString(Value)));
  Changed();
}

void TbiffLabelSST::Save(TStream* Stream) const {
  auto* self = const_cast<TbiffLabelSST*>(this);
  // The entry's position is asked for only now, so the index read from the file may be replaced;
  // without an entry the old index stays.
  if (FSSTEntry) self->SetC(6, Cardinal(FSSTEntry->TableIndex()));
  TbiffCell::Save(Stream);
}

TbiffFormula::TbiffFormula(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffCell(Section, ID, std::move(Data)) {
  NeedBody(*this, 22);
  // The result's 8 bytes are a double unless the top two are FFFF, a pattern that as a double
  // would be no number. Byte 6 then gives the kind and byte 8 the value: 1 and 1 mean True.
  if (W(12) != 0xFFFF) {
    double value;
    std::memcpy(&value, FData.data() + 6, 8);
    FValue = Variant(value);
  } else if (B(6) == 0) {
    FValue = Variant(String());  // the STRING record that follows brings the text
  } else if (B(6) == 1) {
    FValue = Variant(B(8) == 1);
  } else if (B(6) == 2) {
    FValue = Variant(ErrorCodeToText(B(8)));
  } else {
    FValue = Null();
  }
  FExprLen = W(20);
  // FExprLen keeps the length the record states, while the copy stops at the end of the body: with
  // 12 stated and a body of 30 bytes, 8 are taken.
  const Integer length = std::min<Integer>(FExprLen, DataSize() - 22);
  FExpression.assign(FData.begin() + 22, FData.begin() + 22 + length);
}

void TbiffFormula::Save(TStream* Stream) const {
  TbiffCell::Save(Stream);
  // Must come straight after the formula's own record, since a STRING record belongs to the
  // formula before it.
  FTrailing.Save(Stream);
}

TbiffMulBlank::TbiffMulBlank(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffMultiple(Section, ID, std::move(Data)) {
  NeedBody(*this, 6);
}

// Each call builds the cell of the next column and advances FCol. With first column 3 and FCol 2,
// the cell is in column 5 and its XF index is read at byte 8.
TbiffCell* TbiffMulBlank::Cell() {
  std::vector<Byte> body(6);
  SetWord(body.data(), 0, W(0));
  SetWord(body.data(), 2, Word(W(2) + FCol));
  SetWord(body.data(), 4, W(4 + 2 * FCol));
  ++FCol;
  return new TbiffBlank(FSection, biff::BLANK, std::move(body));
}

TbiffMulRK::TbiffMulRK(TxlsSection* Section, Word ID, std::vector<Byte> Data) : TbiffMultiple(Section, ID, std::move(Data)) {
  NeedBody(*this, 6);
}

TbiffCell* TbiffMulRK::Cell() {
  std::vector<Byte> body(10);
  SetWord(body.data(), 0, W(0));
  SetWord(body.data(), 2, Word(W(2) + FCol));
  // An entry is an XF index and an RK value, 6 bytes together, in the order a single RK record has
  // them from byte 4; the third entry starts at byte 16.
  const Integer at = 4 + 6 * FCol;
  Need(at + 6);
  std::memcpy(body.data() + 4, FData.data() + at, 6);
  ++FCol;
  return new TbiffRK(FSection, 0x027E, std::move(body));
}

}  // namespace QExport4
