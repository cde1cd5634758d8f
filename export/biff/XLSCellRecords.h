#pragma once
// The cell records of the workbook model: every cell knows its row, column and XF and reads and
// changes its value as text, Boolean, number, date-time or variant, as far as its kind allows;
// MULBLANK and MULRK records hand out their cells one by one.

#include "export/biff/XLSRecordObjects.h"
#include "platform/system/Variant.h"

namespace QExport4 {

class TxlsWorkSheet;
class TxlsSSTEntry;

enum TbiffCellType { bctString, bctBoolean, bctNumeric, bctDateTime, bctUnknown };

class TbiffColRow : public TbiffRecord {
public:
  // A body shorter than 4 bytes raises "Record with ID 0x%x is invalid".
  TbiffColRow(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  Word Row() const { return W(0); }
  Word Col() const { return W(2); }
  void SetRow(Word Value) { SetW(0, Value), Changed(); }
  void SetCol(Word Value) { SetW(2, Value), Changed(); }

protected:
  // Tells the owning workbook that a value changed, so that its formulas are recalculated.
  void Changed() const;
};

class TbiffCell : public TbiffColRow {
public:
  TbiffCell(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  // A cell taken away changes what formulas see too.
  ~TbiffCell() override { Changed(); }
  TxlsWorkSheet* WorkSheet() const { return FWorkSheet; }
  Word XFIndex() const { return W(4); }
  void SetXFIndex(Word Value) { SetW(4, Value); }
  // The format of the cell's XF in the owning workbook.
  Integer FormatIndex() const;
  String CellName() const;

  virtual TbiffCellType CellType() const { return bctUnknown; }
  virtual bool IsFormula() const { return false; }
  bool IsString() const { return CellType() == bctString; }
  bool IsBoolean() const { return CellType() == bctBoolean; }
  bool IsFloat() const { return CellType() == bctNumeric; }
  bool IsDateTime() const { return CellType() == bctDateTime; }
  bool IsVariant() const { return CellType() == bctUnknown; }
  bool IsDateOnly() const;
  bool IsTimeOnly() const;

  // What a kind does not support raises "Cannot access cell '%s' as type %s".
  virtual String AsString() const { return String(); }
  virtual void SetAsString(const String& Value);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool Value);
  virtual double AsFloat() const;
  virtual void SetAsFloat(double Value);
  virtual TDateTime AsDateTime() const;
  virtual void SetAsDateTime(TDateTime Value);
  virtual Variant AsVariant() const { return Null(); }
  virtual void SetAsVariant(const Variant& Value);
  Variant Value() const { return AsVariant(); }
  void SetValue(const Variant& Value) { SetAsVariant(Value); }

protected:
  [[noreturn]] void CannotAccess(const char16_t* Type) const;

private:
  TxlsWorkSheet* FWorkSheet;
};

class TbiffBlank : public TbiffCell {
public:
  using TbiffCell::TbiffCell;
};

class TbiffBoolErr : public TbiffCell {
public:
  TbiffBoolErr(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  TbiffCellType CellType() const override { return bctBoolean; }
  bool AsBoolean() const override { return B(6) != 0; }
  void SetAsBoolean(bool Value) override;
  // An error reads as its name ("#DIV/0!"); a text sets an error by its name.
  Variant AsVariant() const override;
  void SetAsVariant(const Variant& Value) override;
};

class TbiffNumber : public TbiffCell {
public:
  TbiffNumber(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  TbiffCellType CellType() const override { return bctNumeric; }
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Variant AsVariant() const override { return Variant(AsFloat()); }
  void SetAsVariant(const Variant& Value) override { SetAsFloat(static_cast<double>(Value)); }
};

class TbiffRK : public TbiffCell {
public:
  TbiffRK(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  // A date-time when the cell's number format is one.
  TbiffCellType CellType() const override;
  double AsFloat() const override;
  // A number without an RK form raises "Invalid cell value: '%s'" and leaves the body.
  void SetAsFloat(double Value) override;
  TDateTime AsDateTime() const override { return AsFloat(); }
  void SetAsDateTime(TDateTime Value) override { SetAsFloat(Value); }
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Variant AsVariant() const override { return Variant(AsFloat()); }
  void SetAsVariant(const Variant& Value) override { SetAsFloat(static_cast<double>(Value)); }
};

class TbiffLabelSST : public TbiffCell {
public:
  // Takes a reference to entry SSTIndex of the workbook's string table.
  TbiffLabelSST(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  ~TbiffLabelSST() override;
  TbiffCellType CellType() const override { return bctString; }
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Variant AsVariant() const override { return Variant(AsString()); }
  void SetAsVariant(const Variant& Value) override { SetAsString(VarToStr(Value)); }
  TxlsSSTEntry* SSTEntry() const { return FSSTEntry; }
  // Writes the entry's position in the table as saved.
  void Save(TStream* Stream) const override;

private:
  void Use(TxlsSSTEntry* Entry);
  TxlsSSTEntry* FSSTEntry = nullptr;
};

// A formula keeps its body as read, cached result included, so readers that do not calculate
// still see the value; once the workbook is edited, the body also asks for calculation on load.
// The records that belong to it (its text result, a shared, array or table formula it starts)
// are kept behind it and written with it.
class TbiffFormula : public TbiffCell {
public:
  TbiffFormula(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  TbiffCellType CellType() const override { return bctUnknown; }
  bool IsFormula() const override { return true; }
  Variant AsVariant() const override { return FValue; }
  void SetAsVariant(const Variant& Value) override { FValue = Value, Changed(); }
  String AsString() const override { return VarToStr(FValue); }
  void SetAsString(const String& Value) override { FValue = Variant(Value), Changed(); }
  // Sets the option that makes readers calculate the formula when they open the file.
  void SetCalcOnLoad() { SetW(14, Word(W(14) | 0x0002)); }
  Word ExprLen() const { return FExprLen; }
  const std::vector<Byte>& Expression() const { return FExpression; }
  // Records written right behind the formula; owned.
  TbiffRecordList& Trailing() { return FTrailing; }
  Integer TotalSize() const override { return TbiffCell::TotalSize() + FTrailing.TotalSize(); }
  void Save(TStream* Stream) const override;

private:
  Variant FValue;
  Word FExprLen;
  std::vector<Byte> FExpression;
  TbiffRecordList FTrailing;
};

class TbiffMultiple : public TbiffRecord {
public:
  using TbiffRecord::TbiffRecord;
  virtual bool Eof() const = 0;
  // The next cell, a new record in the same section; owned by the caller.
  virtual TbiffCell* Cell() = 0;

protected:
  Integer FCol = 0;
};

class TbiffMulBlank : public TbiffMultiple {
public:
  TbiffMulBlank(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  bool Eof() const override { return FCol * 2 + 6 >= DataSize(); }
  TbiffCell* Cell() override;
};

class TbiffMulRK : public TbiffMultiple {
public:
  TbiffMulRK(TxlsSection* Section, Word ID, std::vector<Byte> Data);
  bool Eof() const override { return FCol * 6 + 10 >= DataSize(); }
  TbiffCell* Cell() override;
};

}  // namespace QExport4
