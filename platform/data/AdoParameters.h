#pragma once
// TParameters: the parameters of an ADO command or query. They are made from the ":name"
// markers of the command text (":PARAM0", ":SID"), in order of first appearance, and each has a
// DataType that decides how its Value is written (integer, text, date ...). ftUnknown writes the
// value by its own variant type.

#include "platform/classes/Collection.h"
#include "platform/data/FieldTypes.h"
#include "platform/system/Variant.h"

class TSqliteStatement;

class TParameter : public TCollectionItem {
  PUBLISHED_CLASS(TParameter)

  explicit TParameter(TCollection* Collection);

  const String& Name() const { return FName; }
  void SetName(const String& Value) { FName = Value; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }
  Integer Size() const { return FSize; }
  void SetSize(Integer Value) { FSize = Value; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value) { FValue = Value; }

  void Assign(TPersistent* Source) override;

protected:
  String GetDisplayName() override { return FName; }

private:
  String FName;
  TFieldType FDataType = ftUnknown;
  Integer FSize = 0;
  Variant FValue;
};

class TParameters : public TOwnedCollection {
  PUBLISHED_CLASS(TParameters)

  explicit TParameters(TPersistent* AOwner);

  TParameter* Items(Integer Index) const { return static_cast<TParameter*>(TCollection::Items(Index)); }
  TParameter* AddParameter() { return static_cast<TParameter*>(Add()); }
  TParameter* CreateParameter(const String& Name, TFieldType DataType, const Variant& Value);
  // nullptr when there is none (names compare without regard to case).
  TParameter* FindParam(const String& Name) const;
  // EADOError "Parameter '%s' not found".
  TParameter* ParamByName(const String& Name) const;
  Variant ParamValues(const String& Name) const { return ParamByName(Name)->Value(); }
  void SetParamValues(const String& Name, const Variant& Value) { ParamByName(Name)->SetValue(Value); }

  // Returns SQL with each ":name" marker replaced by "?n", n the 1-based position of the
  // parameter of that name. With DoCreate the list is rebuilt from the markers first; parameters
  // whose names remain keep their type and value. Markers are not looked for in quoted text
  // ('...', "..."), bracketed names or comments, and "::" is not a marker.
  String ParseSQL(const String& SQL, bool DoCreate);

  // Writes every parameter's value into the statement, parameter i into marker ?i+1.
  void Bind(TSqliteStatement& Statement) const;
};
