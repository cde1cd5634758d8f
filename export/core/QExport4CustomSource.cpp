/*
 * Feeds an export with rows supplied by two event handlers, using only a record number and an end
 * flag as its cursor. First or SetPosition places the cursor, Next asks the application whether to
 * move on, and a column's AsString fetches the value for the current record. A column finds the
 * handler through its collection, which points back to the source. Column names are kept unique
 * within a collection regardless of case, so lookups by name have one answer.
 */
#include "export/core/QExport4CustomSource.h"

#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
// The constant exists to run the registration during static initialization. The names are listed
// without values, so their order is what ties them to the enumerators.
const bool kEnumNames = [] {
  RegisterEnum<TQExportColType>({u"ectInteger", u"ectBigint", u"ectFloat", u"ectCurrency", u"ectDate", u"ectTime",
                                 u"ectDateTime", u"ectString", u"ectBoolean", u"ectUnknown", u"ectNumeric"});
  return true;
}();
}  // namespace

// ---- TqeCustomColumn -------------------------------------------------------------------------------

const TClassInfo& TqeCustomColumn::StaticClassInfo() {
  using C = TqeCustomColumn;
  // The defaults given here repeat the field initializers in the class, so a change to one must be
  // made in the other.
  static const TClassInfo info = TClassBuilder<C, TCollectionItem>(u"TqeCustomColumn")
      .Property(u"ColumnName", &C::ColumnName, &C::SetColumnName)
      .Property(u"ColumnType", &C::ColumnType, &C::SetColumnType).Default(ectString)
      .Property(u"Caption", &C::Caption, &C::SetCaption)
      .Property(u"Width", &C::Width, &C::SetWidth).Default(15)
      .Property(u"Size", &C::Size, &C::SetSize).Default(15)
      .Property(u"Tag", &C::Tag, &C::SetTag).Default(0)
      .Build();
  return info;
}

TqeCustomColumn::TqeCustomColumn(TCollection* Collection) : TCollectionItem(Collection) {
  String name;
  // The candidate is stored and tested in one step, so the loop ends with the first free name:
  // beside Column0 and Column2 the new column becomes Column1. Without a collection nothing is
  // taken and the name is Column0.
  for (Integer n = 0; NameTaken(name = Format(u"Column%d", {n})); ++n) {
  }
  FColumnName = name;
  FCaption = name;
}

void TqeCustomColumn::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqeCustomColumn*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  // The name goes through the setter, so a column keeps its own name when another one in its
  // collection already has the source's. The remaining properties are copied regardless.
  SetColumnName(source->FColumnName);
  FColumnType = source->FColumnType;
  FCaption = source->FCaption;
  FWidth = source->FWidth;
  FSize = source->FSize;
  FTag = source->FTag;
}

TqeCustomColumns* TqeCustomColumn::Holder() const { return static_cast<TqeCustomColumns*>(Collection()); }

bool TqeCustomColumn::NameTaken(const String& Name) const {
  if (!Holder()) return false;
  // The column itself is skipped, which lets SetColumnName change only the case of its name, "id"
  // to "ID".
  for (Integer i = 0; i < Holder()->Count(); ++i)
    if (Holder()->Items(i) != this && AnsiSameText(Holder()->Items(i)->FColumnName, Name)) return true;
  return false;
}

void TqeCustomColumn::SetColumnName(const String& Value) {
  if (Value == FColumnName || Value.empty() || NameTaken(Value)) return;
  FColumnName = Value;
}

String TqeCustomColumn::AsString() const {
  TqeCustomSource4* source = Holder() ? Holder()->CustomSource() : nullptr;
  if (!source || !source->OnGetColumnValue) return String();
  // The value starts as Null, so a handler that leaves it alone produces an empty text.
  Variant value = Null();
  source->OnGetColumnValue(source, source->RecNo(), const_cast<TqeCustomColumn*>(this), value);
  return VarToStr(value);
}

// ---- TqeCustomColumns ---------------------------------------------------------------------------

const TClassInfo& TqeCustomColumns::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TqeCustomColumns, TCollection>(u"TqeCustomColumns").Build();
  return info;
}

// Passing the column's class information makes the collection create columns of that class, which
// the casts in Add and Items depend on. The source is only pointed to, not owned.
TqeCustomColumns::TqeCustomColumns(TqeCustomSource4* CustomSource)
    : TCollection(TqeCustomColumn::StaticClassInfo()), FCustomSource(CustomSource) {}

Integer TqeCustomColumns::IndexOf(const String& ColumnName) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiSameText(Items(i)->ColumnName(), ColumnName)) return i;
  return -1;
}

TPersistent* TqeCustomColumns::GetOwner() { return FCustomSource; }

// ---- TqeCustomSource4 ------------------------------------------------------------------------------

const TClassInfo& TqeCustomSource4::StaticClassInfo() {
  using C = TqeCustomSource4;
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TqeCustomSource4")
      .Property(u"Columns", &C::Columns, &C::SetColumns)
      .Property(u"OnGetNextRecord", &C::OnGetNextRecord)
      .Property(u"OnGetColumnValue", &C::OnGetColumnValue)
      .Build();
  return info;
}

TqeCustomSource4::TqeCustomSource4(TComponent* AOwner)
    : TComponent(AOwner), FColumns(std::make_unique<TqeCustomColumns>(this)) {}

TqeCustomSource4::~TqeCustomSource4() = default;

void TqeCustomSource4::First() { SetPosition(1); }

void TqeCustomSource4::Next() {
  if (FEof) return;
  bool eof = false;
  // The handler receives the number of the record just finished, before it is raised. With three
  // rows it is called with 1, 2 and 3; when it reports the end at 3, the record number stays 3.
  if (OnGetNextRecord) OnGetNextRecord(this, FRecNo, eof);
  if (eof)
    FEof = true;
  else
    ++FRecNo;
}

TqeCustomColumn* TqeCustomSource4::ColumnByName(const String& Name) const {
  const Integer index = FColumns->IndexOf(Name);
  return index < 0 ? nullptr : FColumns->Items(index);
}

// Clearing the end flag lets Next ask the handler again after a return from the end. No handler is
// called and the number is not checked.
void TqeCustomSource4::SetPosition(Integer RecNo) {
  FRecNo = RecNo;
  FEof = false;
}

}  // namespace QExport4
