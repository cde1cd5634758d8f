/*
 * Translates between the field types and variants of the data sets and what SQLite stores.
 * Declared column types are mapped to field types and back, Jet SQL is adjusted to SQLite's
 * syntax, and dates are kept as text. On the way in, BindVariant converts a value to the form its
 * field type calls for and raises EADOError if it cannot. On the way out, ReadVariant is lenient:
 * a value that does not suit the field type is returned as it is stored. Both directions share one
 * date text format, so the writer and the parser must be changed together.
 */
#include "platform/data/AdoTypes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/system/DateTime.h"
#include "platform/system/StringUtils.h"
#include "platform/system/VariantInPlace.h"

namespace {

bool Contains(const String& text, const char16_t* part) { return text.find(part) != String::npos; }

bool IsWordChar(Char c) {
  // Characters from 0x80 up count as part of a word, so names with accented or non-Latin letters
  // stay whole.
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
         c >= 0x80;
}

// The numbers inside "(n)" or "(p,s)"; absent ones stay as given.
void ReadTypeArguments(const String& type, Integer& first, Integer& second) {
  const size_t open = type.find(u'(');
  if (open == String::npos) return;
  Integer* target = &first;
  // -1 means no digit seen yet, which is what leaves the caller's default in place: "(,2)" sets
  // only the second number and "(max)" neither.
  Integer value = -1;
  for (size_t i = open + 1; i < type.size() && type[i] != u')'; ++i) {
    const Char c = type[i];
    if (c >= u'0' && c <= u'9') {
      value = (value < 0 ? 0 : value) * 10 + (c - u'0');
      if (value > 1000000000) value = 1000000000;
    } else if (c == u',') {
      if (value >= 0) *target = value;
      target = &second;
      value = -1;
    }
  }
  if (value >= 0) *target = value;
}

}  // namespace

TAdoColumnType ColumnTypeOfDeclaredType(const String& declaredType) {
  const String type = UpperCase(Trim(declaredType));
  // The word stops at the bracket, so "decimal (10,2)" and "DECIMAL" both give "DECIMAL". Without
  // a bracket it is the whole text.
  const String word = Trim(type.substr(0, type.find(u'(')));
  TAdoColumnType result;
  if (type.empty()) return result;
  // The order of the tests matters. SMALLINT, BIGINT and TINYINT have to be met before the general
  // search for "INT", and the memo names before the search for "TEXT".
  if (word == u"SMALLINT") result.DataType = ftSmallint;
  else if (word == u"BIGINT") result.DataType = ftLargeint;
  else if (word == u"COUNTER" || word == u"AUTOINCREMENT") result.DataType = ftAutoInc;
  else if (word == u"BYTE" || word == u"TINYINT") result.DataType = ftWord;
  else if (word == u"BIT" || word == u"BOOLEAN" || word == u"BOOL" || word == u"LOGICAL" || word == u"YESNO")
    result.DataType = ftBoolean;
  else if (word == u"CURRENCY" || word == u"MONEY") result.DataType = ftCurrency;
  else if (word == u"DECIMAL" || word == u"NUMERIC" || word == u"DEC") {
    result.DataType = ftBCD;
    result.Precision = 18;
    // "decimal(10,2)" gives Precision 10 and Size 2, so Size holds the decimals here. Plain
    // "decimal" keeps Precision 18 and the default Size.
    ReadTypeArguments(type, result.Precision, result.Size);
  } else if (word == u"DATETIME" || word == u"DATE" || word == u"TIME" || word == u"TIMESTAMP")
    result.DataType = ftDateTime;
  else if (Contains(word, u"MEMO") || word == u"LONGTEXT" || word == u"NTEXT" || word == u"LONGCHAR" ||
           word == u"CLOB")
    result.DataType = ftWideMemo;
  else if (Contains(word, u"INT")) result.DataType = ftInteger;
  else if (Contains(word, u"CHAR") || Contains(word, u"TEXT") || Contains(word, u"CLOB")) {
    result.DataType = ftWideString;
    result.Size = 255;
    // Both targets are Size: "nvarchar(50)" gives 50, and a missing number leaves 255.
    ReadTypeArguments(type, result.Size, result.Size);
  } else if (Contains(word, u"BLOB") || word == u"LONGBINARY" || word == u"IMAGE" || word == u"OLEOBJECT" ||
             Contains(word, u"BINARY"))
    result.DataType = ftBlob;
  else result.DataType = ftFloat;  // REAL, FLOAT, DOUBLE and SQLite's numeric affinity
  return result;
}

String DeclaredTypeOfField(TFieldType type, Integer size, Integer precision) {
  // Several field types share one declared type, so reading a column back can give a different
  // one: ftWord becomes "integer" and returns as ftInteger, ftDate becomes "datetime" and returns
  // as ftDateTime. Types without a counterpart give an empty string.
  switch (type) {
    case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar:
      return u"nvarchar(" + UTF8ToString(std::to_string(size > 0 ? size : 255)) + u")";
    case ftGuid: return u"nvarchar(38)";
    case ftSmallint: case ftShortint: return u"smallint";
    case ftInteger: case ftWord: case ftByte: return u"integer";
    case ftAutoInc: return u"counter";
    case ftLargeint: case ftLongWord: return u"bigint";
    case ftBoolean: return u"bit";
    case ftFloat: case ftExtended: return u"double";
    case ftCurrency: return u"currency";
    case ftBCD: case ftFMTBcd:
      return u"decimal(" + UTF8ToString(std::to_string(precision > 0 ? precision : 18)) + u"," +
             UTF8ToString(std::to_string(size > 0 ? size : 0)) + u")";
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: return u"datetime";
    case ftMemo: case ftWideMemo: case ftFmtMemo: case ftOraClob: return u"memo";
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftTypedBinary: case ftParadoxOle:
    case ftDBaseOle: case ftOraBlob:
      return u"blob";
    default: return u"";
  }
}

namespace {

// "[a]]b]" names a]b; SQLite's brackets end at the first "]", so the name goes in double quotes.
String BracketNameAsQuoted(const String& Name) {
  String out = u"\"";
  // The loop leaves out the outer brackets. A quote in the name is doubled for the new quoting,
  // and the second half of "]]" is skipped: [a"]]b] becomes "a""]b".
  for (size_t i = 1; i + 1 < Name.size(); ++i) {
    out += Name[i];
    if (Name[i] == u'"') out += u'"';
    if (Name[i] == u']') ++i;
  }
  return out + u"\"";
}

}  // namespace

// Makes two changes and copies the rest as it stands: bracketed names containing "]]" are
// requoted, and memo columns in CREATE TABLE and ALTER TABLE get a type name SQLite treats as
// text. It works token by token and remembers the last two tokens, which is enough to recognize
// where a column type stands.
String JetSqlToSqlite(const String& sql) {
  // Tokens: words, quoted names ([x] "x" `x`), string literals ('x'), single characters.
  enum TKind { tkNone, tkWord, tkName, tkLiteral, tkChar };
  struct TToken {
    TKind Kind = tkNone;
    String Text;
  };
  String out;
  TToken prev, prevPrev;
  int wordCount = 0;
  bool tableStatement = false;
  String firstWord;
  size_t i = 0;
  while (i < sql.size()) {
    const Char c = sql[i];
    const size_t start = i;
    TToken token;
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      out += c;
      ++i;
      continue;
    }
    if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
      while (i < sql.size() && sql[i] != u'\n') ++i;
      out += sql.substr(start, i - start);
      continue;
    }
    bool doubledBracket = false;
    if (c == u'[' || c == u'"' || c == u'`' || c == u'\'') {
      const Char close = c == u'[' ? u']' : c;
      ++i;
      while (i < sql.size()) {
        if (sql[i] == close) {
          if (i + 1 < sql.size() && sql[i + 1] == close) {
            // Doubling is skipped for each kind of quote so that the token ends at the right
            // place, but only a doubled bracket needs rewriting.
            doubledBracket = doubledBracket || close == u']';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      token.Kind = c == u'\'' ? tkLiteral : tkName;
    } else if (IsWordChar(c)) {
      while (i < sql.size() && IsWordChar(sql[i])) ++i;
      token.Kind = tkWord;
    } else {
      ++i;
      token.Kind = tkChar;
    }
    token.Text = doubledBracket ? BracketNameAsQuoted(sql.substr(start, i - start)) : sql.substr(start, i - start);
    // A semicolon starts a new statement, so its first two words are judged afresh.
    if (token.Kind == tkChar && token.Text == u";") wordCount = 0, tableStatement = false;
    if (token.Kind == tkWord) {
      ++wordCount;
      const String upper = UpperCase(token.Text);
      if (wordCount == 1) firstWord = upper;
      // The two words must come first and follow each other as words, so "CREATE TABLE" qualifies
      // and "CREATE INDEX" does not. Quoted names are not counted.
      if (wordCount == 2) tableStatement = (firstWord == u"CREATE" || firstWord == u"ALTER") && upper == u"TABLE";
    }
    // A type follows a column name, which itself follows "(", ",", ADD or COLUMN. In "(id counter,
    // Note memo)" the token before memo is Note and the one before that is ",", so memo is a type.
    // In "(memo memo)" the first memo follows "(" directly and is left alone as a name.
    const bool typePosition =
        (prev.Kind == tkWord || prev.Kind == tkName) &&
        ((prevPrev.Kind == tkChar && (prevPrev.Text == u"(" || prevPrev.Text == u",")) ||
         (prevPrev.Kind == tkWord && (SameText(prevPrev.Text, u"ADD") || SameText(prevPrev.Text, u"COLUMN"))));
    // SQLite gives a column declared "memo" numeric affinity and would turn the text "007" into
    // the number 7. With "text" in the declaration the value stays text, and
    // ColumnTypeOfDeclaredType still finds "MEMO" in it and answers ftWideMemo.
    if (tableStatement && token.Kind == tkWord && SameText(token.Text, u"memo") && typePosition)
      out += token.Text + u" text";
    else
      out += token.Text;
    // Blanks and comments never get this far, so they do not come between a name and its type.
    // prevPrev must take over the old prev before prev is replaced.
    prevPrev = std::move(prev);
    prev = std::move(token);
  }
  return out;
}

String DateTimeToSqlText(TDateTime value) {
  Word y, mo, d, h, mi, s, ms;
  DecodeDateTime(value, y, mo, d, h, mi, s, ms);
  char buffer[80];
  // Milliseconds are written only when there are any. The fixed widths, year first, let the stored
  // text sort in order of time.
  if (ms)
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u.%03u", y, mo, d, h, mi, s, ms);
  else
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u %02u:%02u:%02u", y, mo, d, h, mi, s);
  return UTF8ToString(buffer);
}

// Accepts "yyyy-mm-dd", optionally followed by a blank or "T" and hh:mm, then seconds, then a
// fraction. Missing time parts count as 0, and anything left over at the end makes it fail.
bool SqlTextToDateTime(const String& text, TDateTime& value) {
  const String t = Trim(text);
  size_t i = 0;
  // Takes exactly the given number of digits, so "2024-1-5" is refused.
  auto number = [&](size_t digits, int& out) {
    out = 0;
    for (size_t k = 0; k < digits; ++k, ++i) {
      if (i >= t.size() || t[i] < u'0' || t[i] > u'9') return false;
      out = out * 10 + (t[i] - u'0');
    }
    return true;
  };
  auto expect = [&](Char c) {
    if (i >= t.size() || t[i] != c) return false;
    ++i;
    return true;
  };
  int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
  if (!number(4, y) || !expect(u'-') || !number(2, mo) || !expect(u'-') || !number(2, d)) return false;
  if (i < t.size()) {
    if (t[i] != u' ' && t[i] != u'T') return false;
    ++i;
    if (!number(2, h) || !expect(u':') || !number(2, mi)) return false;
    if (i < t.size()) {
      if (!expect(u':') || !number(2, s)) return false;
      if (i < t.size()) {
        if (!expect(u'.')) return false;
        double scale = 100;
        double fraction = 0;
        const size_t digitsStart = i;
        // Each digit is worth a tenth of the one before, starting at 100 ms: ".25" gives 200 + 50
        // = 250.
        for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i, scale /= 10) fraction += (t[i] - u'0') * scale;
        if (i == digitsStart || i != t.size()) return false;
        ms = static_cast<int>(std::lround(fraction));
        // Rounding can reach a full second: ".9996" gives 999.6, rounded to 1000, which is not a
        // valid millisecond count and is held at 999.
        if (ms > 999) ms = 999;
      }
    }
  }
  // Up to here only the layout has been checked; whether the numbers form a real date is left to
  // TryEncodeDateTime.
  return TryEncodeDateTime(static_cast<Word>(y), static_cast<Word>(mo), static_cast<Word>(d),
                           static_cast<Word>(h), static_cast<Word>(mi), static_cast<Word>(s),
                           static_cast<Word>(ms), value);
}

namespace {

[[noreturn]] void MismatchError(int index, const Variant& value, TFieldType type) {
  throw EADOError(u"Type mismatch: parameter %d holds %s '%s', which is not a value of type %s",
                  {index, VarTypeAsText(VarType(value)), VarToStrDef(value, u""), FieldTypeName(type)});
}

void BindBytes(TSqliteStatement& statement, int index, const Variant& value) {
  // The mask removes the array flag and leaves the element type, so this branch takes byte arrays
  // alone.
  if (VarIsArray(value) && (VarType(value) & varTypeMask) == varByte) {
    // Locking needs a variant that is not const, hence the copy. With bounds 0 and 9 the size is 9
    // - 0 + 1 = 10 bytes.
    Variant copy = value;
    const Integer size = VarArrayHighBound(copy, 1) - VarArrayLowBound(copy, 1) + 1;
    void* data = VarArrayLock(copy);
    statement.BindBlob(index, data, static_cast<size_t>(size));
    // The lock can end right after binding because BindBlob makes SQLite copy the bytes.
    VarArrayUnlock(copy);
  } else if (VarType(value) == varString) {
    // A byte string goes in as it is, whereas values of the remaining kinds are turned into text
    // and stored as its UTF-8 bytes.
    const AnsiString bytes(value);
    statement.BindBlob(index, bytes.data(), bytes.size());
  } else {
    const std::string bytes = UTF8Encode(VarToStr(value));
    statement.BindBlob(index, bytes.data(), bytes.size());
  }
}

void BindByValue(TSqliteStatement& statement, int index, const Variant& value) {
  // Used when the field type does not settle the form, as with ftUnknown: the variant's own type
  // decides instead.
  switch (VarType(value) & varTypeMask) {
    case varBoolean: statement.BindInteger(index, static_cast<bool>(value) ? 1 : 0); return;
    case varSingle: case varDouble: statement.BindFloat(index, static_cast<double>(value)); return;
    case varCurrency: statement.BindFloat(index, static_cast<Currency>(value).ToDouble()); return;
    case varDate: statement.BindText(index, DateTimeToSqlText(VarToDateTime(value))); return;
    case varString: case varOleStr: case varUString: statement.BindText(index, VarToStr(value)); return;
    default:
      // A byte array arrives here because varByte has no case above. Other types without a case
      // are converted to an integer.
      if (VarIsArray(value)) BindBytes(statement, index, value);
      else statement.BindInteger(index, static_cast<Int64>(value));
  }
}

}  // namespace

void BindVariant(TSqliteStatement& statement, int index, const Variant& value, TFieldType type) {
  // Tested before the type, so Null and an unassigned value bind as Null whatever the parameter's
  // type.
  if (VarIsNull(value) || VarIsEmpty(value)) {
    statement.BindNull(index);
    return;
  }
  // Conversions inside the switch may fail, for instance a word given for an integer parameter.
  // Both kinds of conversion error become one EADOError that names the parameter, the value and
  // the expected type.
  try {
    switch (type) {
      case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftLongWord:
      case ftShortint: case ftByte:
        statement.BindInteger(index, static_cast<Int64>(value));
        return;
      case ftBoolean: statement.BindInteger(index, static_cast<bool>(value) ? 1 : 0); return;
      case ftFloat: case ftExtended: statement.BindFloat(index, static_cast<double>(value)); return;
      case ftCurrency: statement.BindFloat(index, static_cast<Currency>(value).ToDouble()); return;
      case ftBCD: case ftFMTBcd:
        // Decimal text is passed on as text, since going through a double could lose digits.
        if (VarIsStr(value)) statement.BindText(index, VarToStr(value));
        else statement.BindFloat(index, static_cast<double>(value));
        return;
      case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: {
        // Text in the stored form is taken as it reads; other text by the locale's date format.
        TDateTime date = 0;
        // SqlTextToDateTime fills date when it succeeds; otherwise VarToDateTime converts the
        // value. Either way the date is written in the one stored format.
        if (!VarIsStr(value) || !SqlTextToDateTime(VarToStr(value), date)) date = VarToDateTime(value);
        statement.BindText(index, DateTimeToSqlText(date));
        return;
      }
      case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar: case ftMemo: case ftWideMemo:
      case ftFmtMemo: case ftGuid: case ftOraClob:
        statement.BindText(index, VarToStr(value));
        return;
      case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftTypedBinary: case ftOraBlob:
      case ftParadoxOle: case ftDBaseOle:
        BindBytes(statement, index, value);
        return;
      default: BindByValue(statement, index, value); return;
    }
  } catch (const EVariantError&) {
    MismatchError(index, value, type);
  } catch (const EConvertError&) {
    MismatchError(index, value, type);
  }
}

namespace {

Variant StoredValue(const TSqliteStatement& statement, int column) {
  // Follows the value's storage class and ignores the field type; ReadVariant falls back on this.
  switch (statement.ColumnType(column)) {
    case svNull: return Null();
    case svInteger: return Variant(static_cast<long long>(statement.ColumnInteger(column)));
    case svFloat: return Variant(statement.ColumnFloat(column));
    case svText: return Variant(statement.ColumnText(column));
    case svBlob: return Variant(statement.ColumnBlob(column));
  }
  return Null();
}

// Field types whose values the data set keeps as text.
bool KeptAsText(TFieldType type) {
  // ReadVariant and ReadVariantInto both rely on this list, which keeps their results for a text
  // field in agreement.
  switch (type) {
    case ftString: case ftWideString: case ftFixedChar: case ftFixedWideChar: case ftMemo: case ftWideMemo:
    case ftFmtMemo: case ftGuid: case ftOraClob:
      return true;
    default: return false;
  }
}

}  // namespace

// SQLite lets a column hold values of other types than the declared one, so each case checks what
// is really stored before converting. A mismatch is not an error: text in an integer field comes
// back as text.
Variant ReadVariant(const TSqliteStatement& statement, int column, TFieldType type) {
  const TSqliteValueType stored = statement.ColumnType(column);
  if (stored == svNull) return Null();
  // Numbers in a text field are read as text, so a stored 42 gives "42"; a blob keeps its bytes.
  if (KeptAsText(type)) return stored == svBlob ? StoredValue(statement, column) : Variant(statement.ColumnText(column));
  const bool number = stored == svInteger || stored == svFloat;
  switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftShortint: case ftByte: {
      if (stored != svInteger) return StoredValue(statement, column);
      const Int64 v = statement.ColumnInteger(column);
      // Values that fit are returned as 32-bit integers. A larger one, such as 3000000000, becomes
      // a 64-bit variant instead of being cut off.
      if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int>(v));
      return Variant(static_cast<long long>(v));
    }
    case ftLargeint: case ftLongWord:
      if (stored != svInteger) return StoredValue(statement, column);
      return Variant(static_cast<long long>(statement.ColumnInteger(column)));
    case ftBoolean:
      if (!number) return StoredValue(statement, column);
      // Any number but zero is true, so 1 and -1 read alike, and so does 0.5.
      return Variant(statement.ColumnFloat(column) != 0);
    case ftFloat: case ftExtended: case ftCurrency:
      if (!number) return StoredValue(statement, column);
      return Variant(statement.ColumnFloat(column));
    case ftBCD: case ftFMTBcd:
      if (!number) return StoredValue(statement, column);
      return Variant(Currency::FromDouble(statement.ColumnFloat(column)));
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: {
      TDateTime value = 0;
      // A number in a date column is taken directly as a TDateTime, days with the time as the
      // fraction: 45000.5 is noon on day 45000.
      if (number) return Variant::FromDateTime(statement.ColumnFloat(column));
      if (stored == svText && SqlTextToDateTime(statement.ColumnText(column), value))
        return Variant::FromDateTime(value);
      // Text that is not in the stored date format, and blobs, are handed back unconverted.
      return StoredValue(statement, column);
    }
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftTypedBinary: case ftOraBlob:
    case ftParadoxOle: case ftDBaseOle:
      return Variant(statement.ColumnBlob(column));
    default: return StoredValue(statement, column);
  }
}

void ReadVariantInto(const TSqliteStatement& statement, int column, TFieldType type, Variant& value) {
  if (KeptAsText(type) && statement.ColumnType(column) == svText) {
    // The common case of stored text goes straight from SQLite's buffer into the variant, without
    // a String in between. The view is used at once, because the next step or reset ends its
    // validity. Other cases give the same result as ReadVariant.
    VarSetUTF8Text(value, statement.ColumnUTF8(column));
    return;
  }
  value = ReadVariant(statement, column, type);
}
