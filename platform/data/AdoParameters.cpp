/*
 * Turns the ":name" markers of a command text into SQLite's numbered "?n" markers and later
 * supplies the values for them. ParseSQL copies quoted pieces and comments through untouched,
 * numbers the names by first appearance and, on request, rebuilds the collection in that order.
 * Bind then goes by position alone and never looks at names. Removing or reordering parameters
 * between the two calls therefore changes which value reaches which marker.
 */
#include "platform/data/AdoParameters.h"

#include <tuple>
#include <vector>

#include "platform/classes/Properties.h"
#include "platform/data/AdoSqlite.h"
#include "platform/data/AdoTypes.h"
#include "platform/system/StringUtils.h"

const TClassInfo& TParameter::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TParameter, TCollectionItem>(u"TParameter")
                                     .Property(u"Name", &TParameter::Name, &TParameter::SetName)
                                     .Property(u"Size", &TParameter::Size, &TParameter::SetSize)
                                     .Default(0)
                                     .Property(u"Value", &TParameter::Value, &TParameter::SetValue)
                                     .Build();
  return info;
}

const TClassInfo& TParameters::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TParameters, TOwnedCollection>(u"TParameters").Build();
  return info;
}

TParameter::TParameter(TCollection* Collection) : TCollectionItem(Collection) {}

void TParameter::Assign(TPersistent* Source) {
  // The cast also fails for a null Source or another class; both are left to the base class.
  if (auto* other = dynamic_cast<TParameter*>(Source)) {
    FName = other->FName;
    FDataType = other->FDataType;
    FSize = other->FSize;
    FValue = other->FValue;
    return;
  }
  TCollectionItem::Assign(Source);
}

TParameters::TParameters(TPersistent* AOwner) : TOwnedCollection(AOwner, TParameter::StaticClassInfo()) {}

TParameter* TParameters::CreateParameter(const String& Name, TFieldType DataType, const Variant& Value) {
  TParameter* parameter = AddParameter();
  parameter->SetName(Name);
  parameter->SetDataType(DataType);
  parameter->SetValue(Value);
  return parameter;
}

TParameter* TParameters::FindParam(const String& Name) const {
  // The first match wins, and CreateParameter does not check for a name already in use, so a later
  // duplicate can be reached by index only.
  for (Integer i = 0; i < Count(); ++i)
    if (SameText(Items(i)->Name(), Name)) return Items(i);
  return nullptr;
}

TParameter* TParameters::ParamByName(const String& Name) const {
  TParameter* parameter = FindParam(Name);
  if (!parameter) throw EADOError(u"Parameter '%s' not found", {Name});
  return parameter;
}

namespace {

bool IsNameChar(Char c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c >= 0x80;
}

// Copies a quoted piece, a bracketed name or a comment starting at i; false when none starts there.
bool CopyOpaque(const String& sql, size_t& i, String& out) {
  const size_t start = i;
  const Char c = sql[i];
  if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
    const Char close = c == u'[' ? u']' : c;
    for (++i; i < sql.size(); ++i) {
      if (sql[i] != close) continue;
      // A doubled quote stands for the quote itself, so 'it''s :x' is one piece and its :x is no
      // marker. Brackets have no such escape here: the name ends at the first "]".
      if (close != u']' && i + 1 < sql.size() && sql[i + 1] == close) {
        ++i;
        continue;
      }
      ++i;
      break;
    }
  } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
    while (i < sql.size() && sql[i] != u'\n') ++i;
  } else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
    // A comment that is never closed runs to the end of the text.
    const size_t end = sql.find(u"*/", i + 2);
    i = end == String::npos ? sql.size() : end + 2;
  } else {
    return false;
  }
  out += sql.substr(start, i - start);
  return true;
}

}  // namespace

String TParameters::ParseSQL(const String& SQL, bool DoCreate) {
  std::vector<String> names;
  String out;
  size_t i = 0;
  while (i < SQL.size()) {
    if (CopyOpaque(SQL, i, out)) continue;
    const Char c = SQL[i];
    // A colon counts only before a name character and not after a colon or name character. In
    // "a::b" the first colon is followed by ":" and the second preceded by one, so neither is a
    // marker; "x:y" has none either.
    const bool marker = c == u':' && i + 1 < SQL.size() && IsNameChar(SQL[i + 1]) &&
                        (i == 0 || (SQL[i - 1] != u':' && !IsNameChar(SQL[i - 1])));
    if (!marker) {
      out += c;
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < SQL.size() && IsNameChar(SQL[end])) ++end;
    const String name = SQL.substr(i + 1, end - i - 1);
    // Names that differ only in case share one number: "a = :ID OR b = :Name OR c = :id" becomes
    // "a = ?1 OR b = ?2 OR c = ?1" and needs two parameters.
    size_t position = 0;
    while (position < names.size() && !SameText(names[position], name)) ++position;
    if (position == names.size()) names.push_back(name);
    out += u'?';
    out += UTF8ToString(std::to_string(position + 1));
    i = end;
  }
  if (DoCreate) {
    // Keep what callers set on parameters that are still there, in the new order.
    BeginUpdate();
    try {
      // The settings are copied out before Clear, which discards the items that hold them.
      std::vector<std::tuple<String, TFieldType, Integer, Variant>> old;
      for (Integer k = 0; k < Count(); ++k)
        old.emplace_back(Items(k)->Name(), Items(k)->DataType(), Items(k)->Size(), Items(k)->Value());
      Clear();
      for (const String& name : names) {
        TParameter* parameter = AddParameter();
        parameter->SetName(name);
        for (const auto& [oldName, type, size, value] : old) {
          if (!SameText(oldName, name)) continue;
          parameter->SetDataType(type);
          parameter->SetSize(size);
          parameter->SetValue(value);
          break;
        }
      }
    } catch (...) {
      // BeginUpdate must be paired with EndUpdate on the failing path too.
      EndUpdate();
      throw;
    }
    EndUpdate();
  }
  return out;
}

void TParameters::Bind(TSqliteStatement& Statement) const {
  // For text made by ParseSQL this is the highest n, that is, the number of distinct names.
  // Surplus parameters are ignored; too few is an error.
  const int markers = Statement.ParameterCount();
  if (markers > Count())
    throw EADOError(u"The command has %d parameters but only %d are defined (%s)", {markers, Count(), Statement.SQL()});
  for (Integer i = 0; i < markers; ++i) BindVariant(Statement, i + 1, Items(i)->Value(), Items(i)->DataType());
}
