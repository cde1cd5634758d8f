#include "export/biff/XLSCells.h"

#include <cmath>

#include "platform/classes/Properties.h"
#include "platform/system/DateTime.h"
#include "platform/system/Format.h"
#include "platform/system/FormatSettings.h"

namespace QExport4 {

const TClassInfo& TxlsCell::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsCell, TCollectionItem>(u"TxlsCell").Build();
  return info;
}

TxlsCell::TxlsCell(TCollection* Collection) : TCollectionItem(Collection) {
  const TFormatSettings& settings = FormatSettings;
  DateTimeFormat = ::Format(u"%s %s", {settings.ShortDateFormat, settings.LongTimeFormat});
  DateTimeValue = std::floor(Now());
}

void TxlsCell::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TxlsCell*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  CellType = s->CellType, Col = s->Col, DateTimeFormat = s->DateTimeFormat, NumericFormat = s->NumericFormat, Row = s->Row;
  FFormat.Assign(&s->FFormat);
  SetValue(s->GetValue());
}

String TxlsCell::GetDisplayName() { return ::Format(u"Col: %d Row: %d ", {Integer(Col), Integer(Row)}); }

Variant TxlsCell::GetValue() const {
  switch (CellType) {
    case ctBoolean: return Variant(BooleanValue);
    case ctDateTime: return Variant::FromDateTime(DateTimeValue);
    case ctNumeric: return Variant(NumericValue);
    case ctString: return Variant(StringValue);
  }
  return Variant();
}

void TxlsCell::SetValue(const Variant& Value) {
  static const TVarType types[] = {varBoolean, varDate, varDouble, varUString};
  Variant converted;
  const bool ok = TryVarAsType(Value, types[CellType], converted);
  switch (CellType) {
    case ctBoolean: BooleanValue = ok && static_cast<bool>(converted); break;
    case ctDateTime: DateTimeValue = ok ? static_cast<double>(converted) : Now(); break;
    case ctNumeric: NumericValue = ok ? static_cast<double>(converted) : 0; break;
    case ctString: StringValue = ok ? static_cast<String>(converted) : String(); break;
  }
}

const TClassInfo& TxlsCells::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TxlsCells, TOwnedCollection>(u"TxlsCells").Build();
  return info;
}

}  // namespace QExport4
