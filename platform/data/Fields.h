#pragma once
// The TField family. A field holds no value of its own: it reads and writes the data set's
// active row (the current row, the row being edited or inserted, or the row a grid is drawing)
// through its index. Fields are created by the data set when it opens, one per column of the
// backend, in column order, and freed when it closes.
//
// Values by class (what a backend hands the data set for a column of that type):
//   strings, memos (ftString, ftFixedChar, ftWideString, ftFixedWideChar, ftMemo, ftFmtMemo,
//     ftWideMemo, ftGuid)                         String (varUString)
//   ftSmallint, ftInteger, ftWord, ftAutoInc, ftShortint, ftByte, ftLongWord   integers
//   ftLargeint                                     Int64
//   ftFloat, ftCurrency, ftExtended                double
//   ftBCD, ftFMTBcd                                Currency
//   ftBoolean                                      bool
//   ftDate, ftTime, ftDateTime, ftTimeStamp        TDateTime (varDate or a number)
//   ftBlob, ftGraphic, ftBytes, ftVarBytes, ftTypedBinary   the raw bytes as an AnsiString (varString)
//   any column                                     Null for NULL
// A value of another type (SQLite lets any column hold any value) is converted when read.
//
// Conversions (the getters): Null gives "" and 0 (and False); float to integer rounds halves to
// even; float to text is FloatToStr (15 significant digits); text to number is StrToInt /
// StrToFloat and raises EConvertError on junk; a conversion a class does not offer raises
// EDatabaseError "Cannot access field '%s' as type %s".
//
// DisplayWidth defaults (characters): string and wide string: Size; Smallint 6; Word 5;
// Integer and AutoInc 11; Largeint 15; Float, Currency and BCD 10; Boolean 5; Date and Time 10;
// DateTime 18; Bytes and VarBytes 2 x Size; blobs and memos 10.
// DataSize (bytes of the framework's record buffer): Smallint/Word 2, Integer/AutoInc 4,
// Largeint/Float/Currency/DateTime 8, Boolean 2, Date/Time 4, BCD 34, String Size + 1,
// WideString 2 x (Size + 1), Bytes Size, VarBytes Size + 2, blobs 0.
//
// DisplayText (what a grid draws) applies DisplayFormat where the class has one; AsString and
// Value never do (exporters format values themselves).

#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/data/FieldTypes.h"
#include "platform/system/Stream.h"
#include "platform/system/Variant.h"

class TDataSet;

class TField : public TComponent {
public:
  TField(TDataSet* DataSet, const String& FieldName, TFieldType DataType, Integer Size);
  ~TField() override;

  TDataSet* DataSet() const { return FDataSet; }
  const String& FieldName() const { return FFieldName; }
  TFieldType DataType() const { return FDataType; }
  Integer Size() const { return FSize; }  // string length, BCD scale, byte count
  virtual Integer DataSize() const;
  // Position in the data set's Fields; setting it moves the field there.
  Integer Index() const;
  void SetIndex(Integer Value);
  Integer FieldNo() const { return FFieldNo; }  // 1-based column of the backend

  String DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const String& Value) { FDisplayLabel = Value == FFieldName ? String() : Value; }
  String DisplayName() const { return DisplayLabel(); }
  Integer DisplayWidth() const { return FDisplayWidth >= 0 ? FDisplayWidth : DefaultWidth(); }
  void SetDisplayWidth(Integer Value) { FDisplayWidth = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Required() const { return FRequired; }
  void SetRequired(bool Value) { FRequired = Value; }
  virtual bool IsBlob() const { return false; }

  bool IsNull() const;
  void Clear() { PutValue(Null()); }

  virtual Variant Value() const;
  // Value() put into Out; a text field copies its text into Out's own storage, which spares a
  // reader of every row (an export) an allocation a cell.
  virtual void ValueInto(Variant& Out) const { Out = Value(); }
  virtual void SetValue(const Variant& Value);
  Variant AsVariant() const { return Value(); }
  void SetAsVariant(const Variant& Value) { SetValue(Value); }

  virtual String AsString() const;
  virtual void SetAsString(const String& Value);
  String AsWideString() const { return AsString(); }
  void SetAsWideString(const String& Value) { SetAsString(Value); }
  virtual Integer AsInteger() const;
  virtual void SetAsInteger(Integer Value);
  virtual Int64 AsLargeInt() const;
  virtual void SetAsLargeInt(Int64 Value);
  virtual double AsFloat() const;
  virtual void SetAsFloat(double Value);
  virtual Currency AsCurrency() const;
  virtual void SetAsCurrency(Currency Value);
  virtual TDateTime AsDateTime() const;
  virtual void SetAsDateTime(TDateTime Value);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool Value);

  // The text a grid shows: AsString, or the value under DisplayFormat where the class has one.
  virtual String DisplayText() const { return AsString(); }

protected:
  virtual Integer DefaultWidth() const { return 10; }
  // The stored value of the active row (Null when absent).
  const Variant& RawValue() const;
  // The stored value, Null when absent, put into Out.
  void StoredValueInto(Variant& Out) const;
  // Stores a value already converted to this class's storage type.
  void PutValue(const Variant& Value);
  [[noreturn]] void AccessError(const String& TypeName) const;

private:
  friend class TDataSet;
  friend class TFields;
  TDataSet* FDataSet;
  String FFieldName;
  TFieldType FDataType;
  Integer FSize;
  Integer FFieldNo = 0;
  Integer FIndex = 0;
  String FDisplayLabel;
  Integer FDisplayWidth = -1;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
};

// ---- Text ----------------------------------------------------------------------------------

class TStringField : public TField {
public:
  TStringField(TDataSet* DataSet, const String& FieldName, Integer Size, TFieldType DataType = ftString)
      : TField(DataSet, FieldName, DataType, Size) {}
  Integer DataSize() const override;
  void ValueInto(Variant& Out) const override;
  void SetValue(const Variant& Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Integer AsInteger() const override;
  void SetAsInteger(Integer Value) override;
  Int64 AsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
  TDateTime AsDateTime() const override;
  void SetAsDateTime(TDateTime Value) override;
  // True when the text starts with T or Y (either case).
  bool AsBoolean() const override;
  void SetAsBoolean(bool Value) override;

protected:
  Integer DefaultWidth() const override { return Size(); }
};

class TWideStringField : public TStringField {
public:
  TWideStringField(TDataSet* DataSet, const String& FieldName, Integer Size, TFieldType DataType = ftWideString)
      : TStringField(DataSet, FieldName, Size, DataType) {}
  Integer DataSize() const override;
};

// ---- Numbers --------------------------------------------------------------------------------

class TNumericField : public TField {
public:
  using TField::TField;
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }
  String DisplayText() const override;

private:
  String FDisplayFormat;
};

class TIntegerField : public TNumericField {
public:
  TIntegerField(TDataSet* DataSet, const String& FieldName, TFieldType DataType = ftInteger)
      : TNumericField(DataSet, FieldName, DataType, 0) {}
  Integer DataSize() const override;
  Variant Value() const override;
  void SetValue(const Variant& Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Integer AsInteger() const override;
  void SetAsInteger(Integer Value) override { SetAsLargeInt(Value); }
  Int64 AsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override;
  double AsFloat() const override { return static_cast<double>(AsLargeInt()); }
  void SetAsFloat(double Value) override;
  // Ordinal value 1 for True, as the Boolean field gives.
  bool AsBoolean() const override { return AsLargeInt() != 0; }
  void SetAsBoolean(bool Value) override { SetAsLargeInt(Value ? 1 : 0); }

protected:
  Integer DefaultWidth() const override { return 11; }
  // The range the class stores; values outside raise EDatabaseError "%d is not a valid value
  // for field '%s'. The allowed range is %d to %d".
  virtual Int64 MinValue() const { return INT32_MIN; }
  virtual Int64 MaxValue() const { return INT32_MAX; }
};

class TSmallintField : public TIntegerField {
public:
  TSmallintField(TDataSet* DataSet, const String& FieldName) : TIntegerField(DataSet, FieldName, ftSmallint) {}
protected:
  Integer DefaultWidth() const override { return 6; }
  Int64 MinValue() const override { return -32768; }
  Int64 MaxValue() const override { return 32767; }
};

class TWordField : public TIntegerField {
public:
  TWordField(TDataSet* DataSet, const String& FieldName) : TIntegerField(DataSet, FieldName, ftWord) {}
protected:
  Integer DefaultWidth() const override { return 5; }
  Int64 MinValue() const override { return 0; }
  Int64 MaxValue() const override { return 65535; }
};

class TAutoIncField : public TIntegerField {
public:
  TAutoIncField(TDataSet* DataSet, const String& FieldName) : TIntegerField(DataSet, FieldName, ftAutoInc) {}
};

class TLargeintField : public TIntegerField {
public:
  TLargeintField(TDataSet* DataSet, const String& FieldName) : TIntegerField(DataSet, FieldName, ftLargeint) {}
  Integer AsInteger() const override;  // raises EDatabaseError when the value does not fit
protected:
  Integer DefaultWidth() const override { return 15; }
  Int64 MinValue() const override { return INT64_MIN; }
  Int64 MaxValue() const override { return INT64_MAX; }
};

class TFloatField : public TNumericField {
public:
  TFloatField(TDataSet* DataSet, const String& FieldName, TFieldType DataType = ftFloat)
      : TNumericField(DataSet, FieldName, DataType, 0) {}
  Integer DataSize() const override { return 8; }
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }
  bool IsCurrency() const { return FCurrency; }
  void SetCurrency(bool Value) { FCurrency = Value; }
  Variant Value() const override;
  void SetValue(const Variant& Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Integer AsInteger() const override;
  void SetAsInteger(Integer Value) override { SetAsFloat(Value); }
  Int64 AsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override { SetAsFloat(static_cast<double>(Value)); }
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
  Currency AsCurrency() const override { return Currency::FromDouble(AsFloat()); }
  void SetAsCurrency(Currency Value) override { SetAsFloat(Value.ToDouble()); }
  String DisplayText() const override;

private:
  Integer FPrecision = 15;
  bool FCurrency = false;
};

class TCurrencyField : public TFloatField {
public:
  TCurrencyField(TDataSet* DataSet, const String& FieldName) : TFloatField(DataSet, FieldName, ftCurrency) {
    SetCurrency(true);
  }
};

// Fixed-point decimal: Size is the scale, Precision the number of digits; held as Currency.
class TBCDField : public TNumericField {
public:
  TBCDField(TDataSet* DataSet, const String& FieldName, Integer Size = 4, Integer Precision = 0,
            TFieldType DataType = ftBCD)
      : TNumericField(DataSet, FieldName, DataType, Size), FPrecision(Precision) {}
  Integer DataSize() const override { return 34; }
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }
  Variant Value() const override;
  void SetValue(const Variant& Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;
  Integer AsInteger() const override;
  void SetAsInteger(Integer Value) override { SetAsCurrency(Currency::FromScaled(Int64{Value} * 10000)); }
  Int64 AsLargeInt() const override;
  void SetAsLargeInt(Int64 Value) override { SetAsCurrency(Currency::FromScaled(Value * 10000)); }
  double AsFloat() const override { return AsCurrency().ToDouble(); }
  void SetAsFloat(double Value) override { SetAsCurrency(Currency::FromDouble(Value)); }
  Currency AsCurrency() const override;
  void SetAsCurrency(Currency Value) override;

private:
  Integer FPrecision;
};

// ---- Boolean, dates ---------------------------------------------------------------------------

class TBooleanField : public TField {
public:
  TBooleanField(TDataSet* DataSet, const String& FieldName) : TField(DataSet, FieldName, ftBoolean, 0) {}
  Integer DataSize() const override { return 2; }
  Variant Value() const override;
  void SetValue(const Variant& Value) override;
  // "True" / "False" (DisplayValues "Yes;No" changes the words); Null gives "".
  String AsString() const override;
  // Accepts the display words, "True"/"False", "T"/"F", "Y"/"N", "1"/"0" ignoring case, or "" (Null).
  void SetAsString(const String& Value) override;
  Integer AsInteger() const override { return AsBoolean() ? 1 : 0; }
  void SetAsInteger(Integer Value) override { SetAsBoolean(Value != 0); }
  bool AsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  const String& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& Value);

protected:
  Integer DefaultWidth() const override;

private:
  String FDisplayValues;
  String FTrueText = u"True";
  String FFalseText = u"False";
};

class TDateTimeField : public TField {
public:
  TDateTimeField(TDataSet* DataSet, const String& FieldName, TFieldType DataType = ftDateTime)
      : TField(DataSet, FieldName, DataType, 0) {}
  Integer DataSize() const override { return 8; }
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value) { FDisplayFormat = Value; }
  Variant Value() const override;
  void SetValue(const Variant& Value) override;
  // DateTimeToStr (the date alone for a date field, the long time for a time field).
  String AsString() const override;
  void SetAsString(const String& Value) override;
  double AsFloat() const override { return AsDateTime(); }
  void SetAsFloat(double Value) override { SetAsDateTime(Value); }
  TDateTime AsDateTime() const override;
  void SetAsDateTime(TDateTime Value) override;
  String DisplayText() const override;

protected:
  Integer DefaultWidth() const override { return 18; }

private:
  String FDisplayFormat;
};

class TDateField : public TDateTimeField {
public:
  TDateField(TDataSet* DataSet, const String& FieldName) : TDateTimeField(DataSet, FieldName, ftDate) {}
  Integer DataSize() const override { return 4; }
protected:
  Integer DefaultWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField {
public:
  TTimeField(TDataSet* DataSet, const String& FieldName) : TDateTimeField(DataSet, FieldName, ftTime) {}
  Integer DataSize() const override { return 4; }
protected:
  Integer DefaultWidth() const override { return 10; }
};

// ---- Bytes and blobs --------------------------------------------------------------------------

// Raw bytes; AsString shows them through the ANSI code page, Value is a byte array.
class TBinaryField : public TField {
public:
  using TField::TField;
  Variant Value() const override;
  // Takes a byte array or the bytes of an AnsiString; a String is stored in the ANSI code page.
  void SetValue(const Variant& Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;
  // The stored bytes, never passed through a code page.
  AnsiString AsBytes() const;
  void SetAsBytes(const AnsiString& Value);
};

class TBytesField : public TBinaryField {
public:
  TBytesField(TDataSet* DataSet, const String& FieldName, Integer Size, TFieldType DataType = ftBytes)
      : TBinaryField(DataSet, FieldName, DataType, Size) {}
  Integer DataSize() const override { return Size(); }
protected:
  Integer DefaultWidth() const override { return Size() * 2; }
};

class TVarBytesField : public TBytesField {
public:
  TVarBytesField(TDataSet* DataSet, const String& FieldName, Integer Size)
      : TBytesField(DataSet, FieldName, Size, ftVarBytes) {}
  Integer DataSize() const override { return Size() + 2; }
};

class TBlobField : public TBinaryField {
public:
  TBlobField(TDataSet* DataSet, const String& FieldName, TFieldType DataType = ftBlob)
      : TBinaryField(DataSet, FieldName, DataType, 0) {}
  Integer DataSize() const override { return 0; }
  bool IsBlob() const override { return true; }
  TBlobType BlobType() const { return DataType(); }
  // The bytes SaveToStream writes: the stored bytes; a memo's text in the ANSI code page, a
  // wide memo's as UTF-16 (low byte first).
  Integer BlobSize() const { return static_cast<Integer>(BlobBytes().size()); }
  void SaveToStream(TStream& Stream) const;
  // Replaces the value with the whole stream (read from its start).
  void LoadFromStream(TStream& Stream);
  // "(BLOB)", "(MEMO)", "(WIDEMEMO)", "(GRAPHIC)"; in lower case when the value is Null.
  String DisplayText() const override;

protected:
  virtual AnsiString BlobBytes() const { return AsBytes(); }
  virtual void SetBlobBytes(const AnsiString& Bytes) { SetAsBytes(Bytes); }
};

class TGraphicField : public TBlobField {
public:
  TGraphicField(TDataSet* DataSet, const String& FieldName) : TBlobField(DataSet, FieldName, ftGraphic) {}
};

// Text blobs: the value is text, AsString gives it whole.
class TMemoField : public TBlobField {
public:
  TMemoField(TDataSet* DataSet, const String& FieldName, TFieldType DataType = ftMemo)
      : TBlobField(DataSet, FieldName, DataType) {}
  Variant Value() const override;
  void SetValue(const Variant& Value) override;
  String AsString() const override;
  void SetAsString(const String& Value) override;

protected:
  AnsiString BlobBytes() const override;
  void SetBlobBytes(const AnsiString& Bytes) override;
};

class TWideMemoField : public TMemoField {
public:
  TWideMemoField(TDataSet* DataSet, const String& FieldName) : TMemoField(DataSet, FieldName, ftWideMemo) {}
};

// The field class the data set creates for a column of that type (ftUnknown and the types
// without a class here raise EDatabaseError "Field '%s' has an unsupported type %s").
std::unique_ptr<TField> CreateField(TDataSet* DataSet, const String& FieldName, TFieldType DataType,
                                    Integer Size, Integer Precision);

// A stream over a blob field's bytes. Reading gives the stored bytes; in bmWrite or
// bmReadWrite mode the bytes written replace the field's value when the stream is freed
// (bmWrite starts empty). The data set must be editing for a writing stream.
enum TBlobStreamMode { bmRead, bmWrite, bmReadWrite };
std::unique_ptr<TStream> CreateBlobStream(TField* Field, TBlobStreamMode Mode);

// ---- The field list -------------------------------------------------------------------------

class TFields {
public:
  explicit TFields(TDataSet* DataSet) : FDataSet(DataSet) {}
  Integer Count() const { return static_cast<Integer>(FList.size()); }
  // EListError "List index out of bounds (%d)" outside 0..Count-1.
  TField* Fields(Integer Index) const;
  TField* operator[](Integer Index) const { return Fields(Index); }
  // Case-insensitive; nullptr when absent.
  TField* FindField(const String& FieldName) const;
  // EDatabaseError "Field '%s' not found" when absent.
  TField* FieldByName(const String& FieldName) const;

private:
  friend class TDataSet;
  friend class TField;
  void Add(std::unique_ptr<TField> Field);
  void Clear();
  void Move(Integer CurIndex, Integer NewIndex);
  TDataSet* FDataSet;
  std::vector<std::unique_ptr<TField>> FList;
};
