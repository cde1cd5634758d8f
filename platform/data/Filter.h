#pragma once
// Filters in the ADO syntax, parsed into an expression tree that a backend may translate into
// its own query language, and evaluated here for backends that do not (and for in-memory rows).
//
//   filter   := orTerm
//   orTerm   := andTerm { OR andTerm }
//   andTerm  := factor { AND factor }
//   factor   := "(" orTerm ")" | field op value
//   field    := name | [name]            (matched to the data set's fields without regard to case)
//   op       := = | <> | < | > | <= | >= | LIKE
//   value    := 'text' ('' inside stands for ') | "text" | number | NULL | other unquoted text
//
// Comparison follows SQLite's rules for the column's affinity, so the in-memory result equals
// what SQLite's WHERE gives for the same literal bound as a parameter:
//   - a column of text type (strings, memos) compares as text: a number literal is compared by
//     its text as written ("SID=3" on a text column matches the text "3", not "3.0");
//   - a column of numeric type (integers, floats, currency, BCD, Boolean, dates) turns a literal
//     that reads as a number ('3', '2.5') into that number;
//   - a NULL value never matches a comparison; "field = NULL" and "field <> NULL" test for NULL;
//   - values of different storage classes order NULL < numbers < text < bytes;
//   - text compares by code point, with case (SQLite's BINARY collation);
//   - LIKE: * and % match any run of characters; every other character matches itself, ASCII
//     letters without regard to case (as SQLite's LIKE); the value is read as text.

#include <memory>
#include <vector>

#include "platform/data/FieldTypes.h"
#include "platform/system/Variant.h"

class TFields;

enum TFilterNodeKind { fnAnd, fnOr, fnCompare };
enum TFilterOperator { foEqual, foNotEqual, foLess, foGreater, foLessEqual, foGreaterEqual, foLike };
enum TFilterLiteralKind { flNull, flInteger, flFloat, flText };
// How a column compares values: as text, as numbers, or as stored (bytes).
enum TColumnAffinity { afText, afNumeric, afNone };

TColumnAffinity FieldTypeAffinity(TFieldType type);

struct TFilterNode {
  TFilterNodeKind Kind = fnCompare;
  // fnAnd, fnOr
  std::unique_ptr<TFilterNode> Left, Right;
  // fnCompare
  String FieldName;        // as written, without brackets
  Integer FieldIndex = -1;  // column of the row (the field's FieldNo - 1), set by BindFilter
  TColumnAffinity Affinity = afNone;  // set by BindFilter
  TFilterOperator Op = foEqual;
  // After BindFilter a text literal that reads as a number, compared with a numeric column, is
  // flInteger or flFloat (SQLite would convert it the same way).
  TFilterLiteralKind LiteralKind = flNull;
  String Text;             // the literal as written (unquoted); LIKE patterns keep * and %
  Int64 IntValue = 0;      // flInteger
  double FloatValue = 0;   // flFloat
};

// EDatabaseError "Invalid filter "%s": <what is wrong>" for text that is not a filter. An empty
// or blank text gives nullptr (no filter).
std::unique_ptr<TFilterNode> ParseFilter(const String& text);

// Resolves field names to indexes and affinities; EDatabaseError "Field '%s' not found".
void BindFilter(TFilterNode& node, const TFields& fields);

// Whether a row (values by field index, as the data set holds them) passes a bound filter.
bool FilterMatches(const TFilterNode& node, const std::vector<Variant>& row);

// SQLite's LIKE with * as a second spelling of %: case-insensitive for ASCII letters.
bool FilterLikeMatch(const String& value, const String& pattern);
