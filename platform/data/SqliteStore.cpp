/*
 * Feeds a data set in two ways: a table is read through its rowids, while a query's whole result
 * is held in memory and addressed by row position. Both take the same path: OpenRows describes the
 * columns, ReadKeys lists the keys to show, and ReadRows fills rows for a batch of those keys,
 * leaving an empty row where a key finds nothing. For a table OpenRows has to come first, because
 * it builds the field list and the statements that the later calls bind and run, and CloseRows
 * drops those statements again.
 */
#include "platform/data/SqliteStore.h"

#include <algorithm>
#include <unordered_map>

#include "platform/data/AdoTypes.h"
#include "platform/system/StringUtils.h"

namespace {

String Number(Int64 value) { return UTF8ToString(std::to_string(value)); }

// OpenRows writes this many markers into the set statement and ReadRows has to bind each of them,
// so both count by this constant.
constexpr Integer kSelectSetSize = 64;

String Marker(Int64 n) {
  String marker(1, u'?');
  marker += Number(n);
  return marker;
}

// Appends name to a comma-separated list.
void AddToList(String& list, const String& item) {
  if (!list.empty()) list += u',';
  list += item;
}

// The value is stored first and the marker takes the new size, so marker n belongs to arguments[n
// - 1]: on an empty list the first call gives ?1. BindArguments relies on this pairing.
String Marker(std::vector<Variant>& arguments, Variant value) {
  arguments.push_back(std::move(value));
  return Marker(static_cast<Int64>(arguments.size()));
}

String LikePattern(const String& pattern) {
  String out;
  for (Char c : pattern) {
    if (c == u'*') out += u'%';
    else if (c == u'_' || c == u'\\') out += String(u"\\") + c;
    else out += c;
  }
  return out;
}

// For a text column the literal's text is bound even when it is also known as a number, so 007 and
// 7 stay different values.
Variant LiteralValue(const TFilterNode& node) {
  if (node.Affinity == afText) return Variant(node.Text);
  switch (node.LiteralKind) {
    case flInteger: return Variant(static_cast<long long>(node.IntValue));
    case flFloat: return Variant(node.FloatValue);
    default: return Variant(node.Text);  // SQLite reads a number in it for a numeric column
  }
}

void BindArguments(TSqliteStatement& statement, const std::vector<Variant>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i)
    BindVariant(statement, static_cast<int>(i + 1), arguments[i], ftUnknown);
}

// A column without a declared type (an expression of a query) takes the type of its first value.
TAdoColumnType ColumnTypeOfValue(TSqliteValueType stored) {
  TAdoColumnType type;
  switch (stored) {
    case svInteger: type.DataType = ftLargeint; break;
    case svFloat: type.DataType = ftFloat; break;
    case svBlob: type.DataType = ftBlob; break;
    // Text comes here, and so does NULL, which says nothing about the column's type.
    default: type.DataType = ftWideString; type.Size = 255; break;
  }
  return type;
}

}  // namespace

String QuoteSqlName(const String& name, Char open, Char close) {
  String out(1, open);
  for (Char c : name) {
    out += c;
    if (c == close) out += c;
  }
  return out + close;
}

String QuoteSqlName(const String& name) { return QuoteSqlName(name, u'"', u'"'); }

// Walks the tree and puts each AND or OR in its own parentheses, so the grouping does not depend
// on SQL's precedence. (a=1 OR b=2) AND c=3 becomes (("a" = ?1 OR "b" = ?2) AND "c" = ?3).
String FilterToSql(const TFilterNode& node, const std::vector<TFieldDefData>& defs, std::vector<Variant>& arguments) {
  if (node.Kind == fnAnd || node.Kind == fnOr) {
    // The sides are built in separate statements because the operands of + may be evaluated in any
    // order; this way the markers count from left to right.
    const String left = FilterToSql(*node.Left, defs, arguments);
    const String right = FilterToSql(*node.Right, defs, arguments);
    return u"(" + left + (node.Kind == fnAnd ? u" AND " : u" OR ") + right + u")";
  }
  if (node.FieldIndex < 0 || node.FieldIndex >= static_cast<Integer>(defs.size()))
    throw EADOError(u"The filter names the unknown field '%s'", {node.FieldName});
  const String column = QuoteSqlName(defs[node.FieldIndex].Name);
  // In SQL a comparison with NULL is not true even for NULL itself, so equality needs IS NULL. The
  // remaining operators, LIKE included, cannot match and give the constant 0, a condition no row
  // meets.
  if (node.LiteralKind == flNull) {
    if (node.Op == foEqual) return column + u" IS NULL";
    if (node.Op == foNotEqual) return column + u" IS NOT NULL";
    return u"0";
  }
  if (node.Op == foLike)
    return column + u" LIKE " + Marker(arguments, Variant(LikePattern(node.Text))) + u" ESCAPE '\\'";
  // Indexed by the operator's enumeration value, so the order here must follow the enumeration's;
  // foLike has already returned above.
  static const char16_t* const operators[] = {u" = ", u" <> ", u" < ", u" > ", u" <= ", u" >= "};
  return column + operators[node.Op] + Marker(arguments, LiteralValue(node));
}

// ---- Tables ------------------------------------------------------------------------------------

TSqliteTableStore::TSqliteTableStore(TSqliteDatabase& Database, const String& TableName)
    : FDatabase(Database), FTableName(TableName), FQuotedTable(QuoteSqlName(TableName)) {}

TSqliteTableStore::~TSqliteTableStore() = default;

void TSqliteTableStore::OpenRows(std::vector<TFieldDefData>& defs) {
  TSqliteStatement info(FDatabase, u"SELECT name, type, \"notnull\", dflt_value IS NOT NULL, pk "
                                   u"FROM pragma_table_info(?1)");
  info.BindText(1, FTableName);
  FDefs.clear();
  while (info.Step()) {
    TFieldDefData def;
    def.Name = info.ColumnText(0);
    const TAdoColumnType type = ColumnTypeOfDeclaredType(info.ColumnText(1));
    def.DataType = type.DataType == ftUnknown ? ftWideString : type.DataType;
    def.Size = type.DataType == ftUnknown ? 255 : type.Size;
    def.Precision = type.Precision;
    const bool rowidAlias = info.ColumnInteger(4) > 0 && UpperCase(info.ColumnText(1)) == u"INTEGER";
    // A NOT NULL column is demanded from the user only when nothing else fills it: a default does,
    // and SQLite gives an INTEGER PRIMARY KEY its number when an insert leaves it out.
    def.Required = info.ColumnInteger(2) != 0 && info.ColumnInteger(3) == 0 && !rowidAlias;
    FDefs.push_back(def);
  }
  if (FDefs.empty())
    throw EADOError(u"The table '%s' does not exist in the database '%s'", {FTableName, FDatabase.FileName()});
  FColumnList.clear();
  for (const TFieldDefData& def : FDefs) AddToList(FColumnList, QuoteSqlName(def.Name));
  String set;
  for (Integer i = 1; i <= kSelectSetSize; ++i) AddToList(set, Marker(i));
  // Both selects put the rowid in column 0, because the rows need not arrive in the order of the
  // requested keys and have to be matched to them. The fields follow from column 1 in FDefs order,
  // as ReadRow expects.
  FSelectSet = std::make_unique<TSqliteStatement>(
      FDatabase, u"SELECT rowid," + FColumnList + u" FROM " + FQuotedTable + u" WHERE rowid IN (" + set + u")");
  FSelectRange = std::make_unique<TSqliteStatement>(
      FDatabase, u"SELECT rowid," + FColumnList + u" FROM " + FQuotedTable + u" WHERE rowid BETWEEN ?1 AND ?2");
  FDelete = std::make_unique<TSqliteStatement>(FDatabase, u"DELETE FROM " + FQuotedTable + u" WHERE rowid = ?1");
  defs = FDefs;
}

// The cached inserts and updates are keyed by column positions in FDefs, which the next OpenRows
// rebuilds, so they must not outlive this opening.
void TSqliteTableStore::CloseRows() {
  FSelectSet.reset();
  FSelectRange.reset();
  FDelete.reset();
  FInserts.clear();
  FUpdates.clear();
}

void TSqliteTableStore::ReadKeys(const TFilterNode* filter, TRowKeys& keys, bool& filterApplied) {
  std::vector<Variant> arguments;
  String sql = u"SELECT rowid FROM " + FQuotedTable;
  if (filter) sql += u" WHERE " + FilterToSql(*filter, FDefs, arguments);
  sql += u" ORDER BY rowid";
  TSqliteStatement statement(FDatabase, sql);
  BindArguments(statement, arguments);
  keys.clear();
  while (statement.Step()) keys.push_back(statement.ColumnInteger(0));
  filterApplied = filter != nullptr;
}

void TSqliteTableStore::ReadRow(TSqliteStatement& statement, int firstColumn, std::vector<Variant>& row) const {
  row.resize(FDefs.size());
  for (size_t c = 0; c < FDefs.size(); ++c)
    ReadVariantInto(statement, firstColumn + static_cast<int>(c), FDefs[c].DataType, row[c]);
}

void TSqliteTableStore::ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) {
  if (count <= 0) {
    rows.clear();
    return;
  }
  const auto [low, high] = std::minmax_element(keys, keys + count);
  // Neighbouring rows (an unfiltered table, a dense filter) are read in one range scan; rows
  // scattered over the table by sets of rowids below. (Rowids may be negative: the span is
  // taken without overflow.)
  const UInt64 span = static_cast<UInt64>(*high) - static_cast<UInt64>(*low);
  // Ten keys from 100 to 190 span 90, within 10 * 4 + 64 = 104, and are scanned as a range; ten
  // keys from 100 to 300 are fetched by sets. The limit bounds how many unwanted rows a scan steps
  // over.
  if (span <= static_cast<UInt64>(count) * 4 + 64) {
    FSelectRange->BindInteger(1, *low);
    FSelectRange->BindInteger(2, *high);
    if (std::is_sorted(keys, keys + count)) {
      // Keys in rowid order (every walk through a table) meet the scan's rows in the same order.
      // The rows a page held before are overwritten in place, which spares an allocation a row.
      rows.resize(count);
      Integer next = 0;
      // Merges two ascending sequences. With keys 5, 6, 8 and table rows 5, 7, 8, key 6 gets an
      // empty row when 7 arrives, 7 itself is skipped because no key asks for it, and 8 is read.
      while (next < count && FSelectRange->Step()) {
        const Int64 rowid = FSelectRange->ColumnInteger(0);
        while (next < count && keys[next] < rowid) rows[next++].clear();
        if (next < count && keys[next] == rowid) ReadRow(*FSelectRange, 1, rows[next++]);
      }
      // The loop can stop at the last key before the scan reports its end, and SQLite refuses new
      // bindings on a statement that is still in mid-run.
      FSelectRange->Reset();
      // Keys left when the scan runs out have no row; without clearing, their reused rows would
      // show an earlier page's values.
      for (; next < count; ++next) rows[next].clear();
      return;
    }
    rows.assign(count, {});
    std::unordered_map<Int64, Integer> wanted;
    wanted.reserve(count);
    for (Integer i = 0; i < count; ++i) wanted.emplace(keys[i], i);
    while (FSelectRange->Step()) {
      const auto it = wanted.find(FSelectRange->ColumnInteger(0));
      if (it != wanted.end()) ReadRow(*FSelectRange, 1, rows[it->second]);
    }
    return;
  }
  // A set of rowids per statement, so the file is locked and checked once per set rather than
  // once per row.
  rows.assign(count, {});
  for (Integer start = 0; start < count; start += kSelectSetSize) {
    const Integer n = std::min<Integer>(kSelectSetSize, count - start);
    std::unordered_map<Int64, Integer> wanted;
    for (Integer i = 0; i < kSelectSetSize; ++i) {
      if (i < n) {
        FSelectSet->BindInteger(i + 1, keys[start + i]);
        wanted.emplace(keys[start + i], start + i);
      } else {
        // Bindings stay from one run to the next, so spare markers are set to NULL, which matches
        // no rowid. With 70 keys the second pass binds 6 keys and 58 NULLs.
        FSelectSet->BindNull(i + 1);
      }
    }
    while (FSelectSet->Step()) {
      const auto it = wanted.find(FSelectSet->ColumnInteger(0));
      if (it != wanted.end()) ReadRow(*FSelectSet, 1, rows[it->second]);
    }
  }
}

// Builds the statement for a set of columns, numbering only those in the mask. For columns a, b, c
// with a and c set, the insert ends in ("a","c") VALUES(?1,?2), and the update reads SET
// "a"=?1,"c"=?2 WHERE rowid = ?3, the key coming last.
TSqliteStatement& TSqliteTableStore::Prepared(std::map<std::vector<bool>, std::unique_ptr<TSqliteStatement>>& cache,
                                              const std::vector<bool>& mask, bool insert) {
  auto& slot = cache[mask];
  if (slot) return *slot;
  String columns, values;
  Integer n = 0;
  for (size_t c = 0; c < FDefs.size(); ++c) {
    if (!mask[c]) continue;
    ++n;
    if (insert) {
      AddToList(columns, QuoteSqlName(FDefs[c].Name));
      AddToList(values, Marker(n));
    } else {
      AddToList(columns, QuoteSqlName(FDefs[c].Name));
      columns += u'=';
      columns += Marker(n);
    }
  }
  String sql;
  if (insert)
    sql = n == 0 ? u"INSERT INTO " + FQuotedTable + u" DEFAULT VALUES"
                 : u"INSERT INTO " + FQuotedTable + u"(" + columns + u") VALUES(" + values + u")";
  else
    sql = u"UPDATE " + FQuotedTable + u" SET " + columns + u" WHERE rowid = " + Marker(n + 1);
  slot = std::make_unique<TSqliteStatement>(FDatabase, sql);
  return *slot;
}

// Values are bound in field order, counting only the assigned ones, just as Prepared numbered its
// markers. The new key is the connection's latest rowid, so it must be read before another insert
// runs.
Int64 TSqliteTableStore::InsertRow(const std::vector<Variant>& values, const std::vector<bool>& assigned) {
  TSqliteStatement& statement = Prepared(FInserts, assigned, true);
  int n = 0;
  for (size_t c = 0; c < FDefs.size(); ++c)
    if (assigned[c]) BindVariant(statement, ++n, values[c], FDefs[c].DataType);
  statement.Execute();
  return FDatabase.LastInsertRowId();
}

void TSqliteTableStore::UpdateRow(Int64 key, const std::vector<Variant>& values, const std::vector<bool>& changed) {
  // An UPDATE without a SET column is not valid SQL, so a post that changes nothing ends here.
  if (std::none_of(changed.begin(), changed.end(), [](bool c) { return c; })) return;
  TSqliteStatement& statement = Prepared(FUpdates, changed, false);
  int n = 0;
  for (size_t c = 0; c < FDefs.size(); ++c)
    if (changed[c]) BindVariant(statement, ++n, values[c], FDefs[c].DataType);
  statement.BindInteger(n + 1, key);
  statement.Execute();
  // SQLite counts a matched row as changed even when its values stay the same, so 0 means the key
  // was not found.
  if (FDatabase.Changes() == 0)
    throw EADOError(u"Row cannot be located for updating: it was deleted from '%s' since it was read", {FTableName});
}

void TSqliteTableStore::DeleteRow(Int64 key) {
  FDelete->BindInteger(1, key);
  FDelete->Execute();
  if (FDatabase.Changes() == 0)
    throw EADOError(u"Row cannot be located for deletion: it was deleted from '%s' since it was read", {FTableName});
}

// ---- Queries -----------------------------------------------------------------------------------

TSqliteQueryStore::TSqliteQueryStore(TSqliteDatabase& Database, const String& SQL, TBinder Bind)
    : FDatabase(Database), FSQL(SQL), FBind(std::move(Bind)) {}

void TSqliteQueryStore::OpenRows(std::vector<TFieldDefData>& defs) {
  TSqliteStatement statement(FDatabase, FSQL);
  if (statement.ColumnCount() == 0)
    throw EADOError(u"The query returns no rows to show; run it with ExecSQL: %s", {FSQL});
  if (FBind) FBind(statement);
  const int columns = statement.ColumnCount();
  std::vector<TAdoColumnType> types(columns);
  for (int c = 0; c < columns; ++c) types[c] = ColumnTypeOfDeclaredType(statement.ColumnDeclType(c));
  FRows.clear();
  bool first = true;
  while (statement.Step()) {
    if (first) {
      for (int c = 0; c < columns; ++c)
        if (types[c].DataType == ftUnknown) types[c] = ColumnTypeOfValue(statement.ColumnType(c));
      first = false;
    }
    std::vector<Variant> row(columns);
    for (int c = 0; c < columns; ++c) row[c] = ReadVariant(statement, c, types[c].DataType);
    FRows.push_back(std::move(row));
  }
  defs.clear();
  for (int c = 0; c < columns; ++c) {
    TFieldDefData def;
    def.Name = statement.ColumnName(c);
    // A type can still be unknown here only when the query returned no rows, since the first row
    // settles the open ones.
    def.DataType = types[c].DataType == ftUnknown ? ftWideString : types[c].DataType;
    def.Size = types[c].DataType == ftUnknown ? 255 : types[c].Size;
    def.Precision = types[c].Precision;
    defs.push_back(def);
  }
}

void TSqliteQueryStore::CloseRows() { FRows.clear(); }

// Keys are positions in FRows, counted from 0. The filter is not used, and filterApplied tells the
// caller that the keys are unfiltered.
void TSqliteQueryStore::ReadKeys(const TFilterNode*, TRowKeys& keys, bool& filterApplied) {
  keys.clear();
  for (size_t i = 0; i < FRows.size(); ++i) keys.push_back(static_cast<Int64>(i));
  filterApplied = false;
}

void TSqliteQueryStore::ReadRows(const Int64* keys, Integer count, std::vector<std::vector<Variant>>& rows) {
  rows.assign(count, {});
  for (Integer i = 0; i < count; ++i)
    if (keys[i] >= 0 && keys[i] < static_cast<Int64>(FRows.size())) rows[i] = FRows[keys[i]];
}

void TSqliteQueryStore::ReadOnlyError() const {
  throw EADOError(u"The rows of a query cannot be changed; change the table with an ADO command: %s", {FSQL});
}

Int64 TSqliteQueryStore::InsertRow(const std::vector<Variant>&, const std::vector<bool>&) { ReadOnlyError(); }

void TSqliteQueryStore::UpdateRow(Int64, const std::vector<Variant>&, const std::vector<bool>&) { ReadOnlyError(); }

void TSqliteQueryStore::DeleteRow(Int64) { ReadOnlyError(); }
