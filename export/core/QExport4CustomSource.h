#pragma once
// TqeCustomSource4: an export source whose rows and values come from the application's event
// handlers. Record 1 is offered once a next-record handler exists; after each row the handler is
// asked whether another follows; the column handler gives each cell of the current record.

#include "export/core/QExport4Types.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/system/Variant.h"

namespace QExport4 {

class TqeCustomSource4;
class TqeCustomColumns;

class TqeCustomColumn : public TCollectionItem {
  PUBLISHED_CLASS(TqeCustomColumn)
  // Named "Column<n>" with the first n from 0 that no other column of the collection has.
  explicit TqeCustomColumn(TCollection* Collection);
  void Assign(TPersistent* Source) override;

  const String& ColumnName() const { return FColumnName; }
  // Kept unchanged when the name is empty or another column of the collection has it (in any case).
  void SetColumnName(const String& Value);
  TQExportColType ColumnType() const { return FColumnType; }
  void SetColumnType(TQExportColType Value) { FColumnType = Value; }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  Integer Size() const { return FSize; }
  void SetSize(Integer Value) { FSize = Value; }
  Integer Tag() const { return FTag; }
  void SetTag(Integer Value) { FTag = Value; }

  // The column's value for the current record as text (Null gives ""); "" without a source or a
  // column handler.
  String AsString() const;

protected:
  String GetDisplayName() override { return FColumnName; }

private:
  TqeCustomColumns* Holder() const;
  bool NameTaken(const String& Name) const;

  String FColumnName;
  TQExportColType FColumnType = ectString;
  String FCaption;
  Integer FWidth = 15;
  Integer FSize = 15;
  Integer FTag = 0;
};

class TqeCustomColumns : public TCollection {
  PUBLISHED_CLASS(TqeCustomColumns)
  explicit TqeCustomColumns(TqeCustomSource4* CustomSource);

  TqeCustomColumn* Add() { return static_cast<TqeCustomColumn*>(TCollection::Add()); }
  TqeCustomColumn* Items(Integer Index) const { return static_cast<TqeCustomColumn*>(TCollection::Items(Index)); }
  // Without regard to case; -1 when none.
  Integer IndexOf(const String& ColumnName) const;
  TqeCustomSource4* CustomSource() const { return FCustomSource; }

protected:
  TPersistent* GetOwner() override;

private:
  TqeCustomSource4* FCustomSource;
};

using TGetNextRecordEvent = TMethodEvent<void(TObject* Sender, Integer RecNo, bool& Eof)>;
using TGetColumnValueEvent =
    TMethodEvent<void(TObject* Sender, Integer RecNo, TqeCustomColumn* Column, Variant& Value)>;

class TqeCustomSource4 : public TComponent {
  PUBLISHED_CLASS(TqeCustomSource4)
  explicit TqeCustomSource4(TComponent* AOwner);
  ~TqeCustomSource4() override;

  TqeCustomColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TqeCustomColumns* Value) { FColumns->Assign(Value); }
  Integer ColCount() const { return FColumns->Count(); }
  bool Eof() const { return FEof; }
  Integer RecNo() const { return FRecNo; }

  // Record 1 again.
  void First();
  // Asks the next-record handler; stays at the end once it has reported it.
  void Next();
  // Without regard to case; nullptr when none.
  TqeCustomColumn* ColumnByName(const String& Name) const;

  // Bookmark returns go straight to a record.
  void SetPosition(Integer RecNo);

  TGetNextRecordEvent OnGetNextRecord;
  TGetColumnValueEvent OnGetColumnValue;

private:
  std::unique_ptr<TqeCustomColumns> FColumns;
  Integer FRecNo = 1;
  bool FEof = false;
};

}  // namespace QExport4
