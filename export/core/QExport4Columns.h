#pragma once
// TQExportColumns: the columns an export writes, built from the holder's source (an exporter or
// the export dialog) and its per-column lists, which it reads by published property name. A holder
// that does not publish a list gets no overrides from it.

#include <functional>

#include "export/core/QExport4Formats.h"
#include "export/core/QExport4Sources.h"
#include "export/core/QExport4Types.h"
#include "platform/classes/Collection.h"
#include "platform/data/Fields.h"
#include "platform/system/StringList.h"

namespace QExport4 {

class TQExportColumns;

class TQExportColumn : public TCollectionItem {
  PUBLISHED_CLASS(TQExportColumn)
  explicit TQExportColumn(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(TPersistent* Source) override;

  TQExportColumns* Columns() const;

  // The column's index in its source.
  Integer Number() const { return FNumber; }
  void SetNumber(Integer Value) { FNumber = Value; }
  TQExportColType ColType() const { return FColType; }
  void SetColType(TQExportColType Value) { FColType = Value; }
  // ftUnknown for sources without fields.
  TFieldType FieldType() const { return FFieldType; }
  void SetFieldType(TFieldType Value) { FFieldType = Value; }
  // Matches the per-column lists and the row's cells.
  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  // Characters.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  TQExportColAlign ColAlign() const { return FColAlign; }
  void SetColAlign(TQExportColAlign Value) { FColAlign = Value; }
  const String& Format() const { return FFormat; }
  void SetFormat(const String& Value) { FFormat = Value; }
  const String& SQLType() const { return FSQLType; }
  void SetSQLType(const String& Value) { FSQLType = Value; }
  // Longest text of a string column.
  Integer Length() const { return FLength; }
  void SetLength(Integer Value) { FLength = Value; }
  // Free for writers.
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }
  // Integer to date-time, numeric.
  bool AllowFormat() const { return FAllowFormat; }
  void SetAllowFormat(bool Value) { FAllowFormat = Value; }
  bool IsNumeric() const { return FIsNumeric; }
  void SetIsNumeric(bool Value) { FIsNumeric = Value; }
  bool IsString() const { return FIsString; }
  void SetIsString(bool Value) { FIsString = Value; }
  bool IsBlob() const { return FIsBlob; }
  void SetIsBlob(bool Value) { FIsBlob = Value; }
  bool IsMemo() const { return FIsMemo; }
  void SetIsMemo(bool Value) { FIsMemo = Value; }
  bool IsVisible() const { return FIsVisible; }
  void SetIsVisible(bool Value) { FIsVisible = Value; }
  // Kept for the export dialog.
  bool IsExported() const { return FIsExported; }
  void SetIsExported(bool Value) { FIsExported = Value; }
  Integer NumPrecision() const { return FNumPrecision; }
  void SetNumPrecision(Integer Value) { FNumPrecision = Value; }
  Integer NumSize() const { return FNumSize; }
  void SetNumSize(Integer Value) { FNumSize = Value; }

  // Format is the holder formats' entry for the column's type.
  bool IsDefaultFormat() const;
  // That entry; "" for types without a format or a holder without formats.
  String GetDefaultFormat() const;
  void SetDefaultFormat() { FFormat = GetDefaultFormat(); }

private:
  Integer FNumber = 0;
  TQExportColType FColType = ectInteger;
  TFieldType FFieldType = ftUnknown;
  String FName;
  String FCaption;
  Integer FWidth = 0;
  TQExportColAlign FColAlign = ecaLeft;
  String FFormat;
  String FSQLType;
  Integer FLength = 0;
  Integer FTag = 0;
  bool FAllowFormat = false;
  bool FIsNumeric = false;
  bool FIsString = false;
  bool FIsBlob = false;
  bool FIsMemo = false;
  bool FIsVisible = true;
  bool FIsExported = false;
  Integer FNumPrecision = 0;
  Integer FNumSize = 0;
};

// The holder's text normalisation (its NormalString).
using TNormalFunc = std::function<String(const String& S)>;

class TQExportColumns : public TCollection {
  PUBLISHED_CLASS(TQExportColumns)
  TQExportColumns(TObject* Holder, TNormalFunc NormalFunc);

  TQExportColumn* Add() { return static_cast<TQExportColumn*>(TCollection::Add()); }
  TQExportColumn* GetColumn(Integer Index) const { return static_cast<TQExportColumn*>(Items(Index)); }
  TQExportColumn* operator[](Integer Index) const { return GetColumn(Index); }
  void SetColumn(Integer Index, TQExportColumn* Value) { SetItems(Index, Value); }

  // Rebuilds the columns from the holder's source; blob fields only when IncludeBlobs.
  void Fill(bool IncludeBlobs);
  // Widens the columns not listed in ColumnsWidth to their captions (when AllowCaptions) and to
  // their longest value over a pass of the source, which is then returned to where it stood.
  void AutoCalcColWidth(bool AllowCaptions);
  // Without regard to case; -1 when none.
  Integer IndexOfName(const String& AName) const;
  void EmptyTags();
  bool ContainsBLOB() const;
  bool ContainsMEMO() const;
  // The field's null state and value for field sources; False and "" for the others.
  bool GetColumnIsNull(Integer Index) const;
  void GetColumnData(Integer Index, Variant& Value) const;

  TObject* Holder() const { return FHolder; }
  const TQExportSourceRefs& OwnerSource() const { return FOwnerSource; }
  TQExportFormats* OwnerFormats() const { return FOwnerFormats; }

  // The field of a data-set or data-grid column; nullptr otherwise.
  TField* ColumnField(const TQExportColumn* Column) const;

private:
  void LoadOwnerProperties();
  Integer SourceColumnCount() const;
  Integer SourceColumnNumber(Integer Entry, bool IncludeBlobs) const;
  void SetupColumn(TQExportColumn* Column, Integer Position);
  String ColumnName(const TQExportColumn* Column, Integer Position) const;
  TQExportColType ColumnType(TQExportColumn* Column) const;
  String ColumnCaption(const TQExportColumn* Column) const;
  Integer ColumnWidth(const TQExportColumn* Column) const;
  TQExportColAlign ColumnAlign(const TQExportColumn* Column) const;
  Integer ColumnLength(const TQExportColumn* Column) const;

  TObject* FHolder;
  TNormalFunc FNormalFunc;
  Integer FRecordCounter = 0;
  // The holder's settings as of the last Fill.
  TStrings* FOwnerExportedFields = nullptr;
  TQExportSourceRefs FOwnerSource;
  bool FOwnerOnlyVisibleFields = false;
  TQExportFormats* FOwnerFormats = nullptr;
  bool FOwnerAutoCalcStrType = false;
  TStrings* FOwnerUserFormats = nullptr;
  TStrings* FOwnerColumnsWidth = nullptr;
  TStrings* FOwnerCaptions = nullptr;
  TStrings* FOwnerColumnsAlign = nullptr;
  Integer FOwnerSkipRecCount = 0;
  Integer FOwnerExportRecCount = 0;
  TStrings* FOwnerColumnsLength = nullptr;
  Integer FOwnerCaptionRow = -1;
  bool FOwnerAutoCalcColWidth = false;
  TExportedRecordEvent FOwnerOnFetchedRecord;
};

TQExportColType FieldTypeToColType(const TField* Field);
String FieldTypeToSQLType(const TField* Field);
String ColumnToSQLType(const TQExportColumn* Column);
// "Integer", "Float", ... ("Integer" also for big integers).
String ColTypeName(TQExportColType ColType);
// The column's own format, or Default when it has none: a reference to one of the two.
const String& GetColumnFormatOrDefault(const TQExportColumn* Column, const String& Default);
// The type a text reads as: empty text string, TrueText or FalseText (any case) boolean, then
// the first that converts of 32-bit integer, 64-bit integer, float and date-time.
TQExportColType GuessColTypeOfText(const String& Text, const String& TrueText, const String& FalseText);

}  // namespace QExport4
