/*
 * Checks the data filter language by sending filter texts through ParseFilter, BindFilter and
 * FilterMatches and comparing the kept row numbers with expected lists. The fixture's five-row
 * table is the shared input, and the order is fixed: parse once, bind the tree to the table's
 * fields, then test each row. Other tests look at the wildcard matcher, the parser's error
 * messages and the shape of the tree on their own. ToSql turns the same trees into SQL, so the
 * sqlite3 program can judge the same rows independently.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/data/Filter.h"
#include "platform/system/FloatText.h"
#include "tests/platform/data/DataTestSupport.h"

namespace {

// Rows with a text SID (as the samples table stores it), an integer N, a float F and a name.
class FilterTest : public ::testing::Test {
protected:
  // Values in AddRow follow the order of the AddFieldDef calls. Expected lists throughout the
  // fixture's tests name rows by position, so a row inserted or moved here shifts them; Null in N
  // (row 4) and in SID and F (row 5) is what the Null cases rely on.
  FilterTest() : table(nullptr) {
    table.AddFieldDef(u"SID", ftWideString, 20);
    table.AddFieldDef(u"N", ftInteger);
    table.AddFieldDef(u"F", ftFloat);
    table.AddFieldDef(u"测试名称", ftWideString, 50);
    table.AddRow({Variant(u"3"), Variant(1), Variant(0.5), Variant(u"abc")});     // row 1
    table.AddRow({Variant(u"3.0"), Variant(2), Variant(2.0), Variant(u"ABD")});   // row 2
    table.AddRow({Variant(u"10"), Variant(3), Variant(-1.5), Variant(u"x'y")});   // row 3
    table.AddRow({Variant(u"2"), Null(), Variant(3.0), Variant(u"a*c")});         // row 4
    table.AddRow({Null(), Variant(5), Null(), Variant(u"测试")});                 // row 5
    table.Open();
  }

  // The 1-based positions of the rows the filter keeps.
  std::vector<Integer> Matching(const String& filter) {
    // Blank text parses to nullptr, so the filter passed in must hold a condition: the tree is
    // dereferenced on the next line.
    auto node = ParseFilter(filter);
    BindFilter(*node, *table.Fields());
    std::vector<Integer> rows;
    Integer index = 1;
    for (table.First(); !table.Eof(); table.Next(), ++index) {
      std::vector<Variant> values;
      // FilterMatches sees only the tree and this list, so the values must stand in the same field
      // order that BindFilter was given, Nulls included.
      for (Integer i = 0; i < table.FieldCount(); ++i) values.push_back(table.Fields()->Fields(i)->Value());
      if (FilterMatches(*node, values)) rows.push_back(index);
    }
    return rows;
  }

  TFixedFormatSettings settings;
  TMemoryDataSet table;
};

TEST_F(FilterTest, ComparesByTheColumnsAffinity) {
  struct Case {
    const char16_t* filter;
    std::vector<Integer> rows;
  } cases[] = {
      {u"SID=3", {1}},                // a number against text compares as written: not "3.0"
      {u"SID='3'", {1}},
      {u"SID=3.0", {2}},
      {u"SID>2", {1, 2}},             // text order: "10" < "2" < "3" < "3.0"
      {u"SID<'3'", {3, 4}},
      {u"N='2'", {2}},                // text that reads as a number against a number column
      {u"N=2.0", {2}},
      {u"N>=2", {2, 3, 5}},
      {u"N<>2", {1, 3, 5}},           // Null matches no comparison
      {u"N<'abc'", {1, 2, 3, 5}},     // numbers order before text
      {u"F<0", {3}},
      {u"F<=2", {1, 2, 3}},
      {u"F>-1.5e0", {1, 2, 4}},
      {u"SID=NULL", {5}},
      {u"N<>null", {1, 2, 3, 5}},
      {u"n=1", {1}},                  // field names without regard to case
      {u"[测试名称]='测试'", {5}},
      {u"测试名称='x''y'", {3}},
      {u"测试名称=\"abc\"", {1}},
      {u"测试名称='ABC'", {}},        // text compares with case
  };
  for (const Case& c : cases) EXPECT_EQ(Matching(c.filter), c.rows) << UTF8Encode(c.filter);
}

// The parentheses case shows the grouping: without them, N=1 OR (N=2 AND F=2) would keep row 1 as
// well, while with them row 1 fails on its F of 0.5.
TEST_F(FilterTest, CombinesConditionsWithAndOrAndParentheses) {
  struct Case {
    const char16_t* filter;
    std::vector<Integer> rows;
  } cases[] = {
      {u"N>1 AND N<5", {2, 3}},
      {u"N=1 or N=3", {1, 3}},
      {u"N=1 OR N=2 AND F=0.5", {1}},       // AND binds tighter than OR
      {u"(N=1 OR N=2) AND F=2", {2}},
      {u"((SID='2') or (N=5))", {4, 5}},
      {u"  N = 1  ", {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Matching(c.filter), c.rows) << UTF8Encode(c.filter);
}

TEST_F(FilterTest, LikeTakesStarAndPercentAsWildcards) {
  struct Case {
    const char16_t* filter;
    std::vector<Integer> rows;
  } cases[] = {
      {u"测试名称 LIKE 'ab*'", {1, 2}},   // ASCII letters without regard to case
      {u"测试名称 like '%C'", {1, 4}},
      {u"测试名称 LIKE '*'", {1, 2, 3, 4, 5}},
      {u"测试名称 LIKE 'a*c'", {1, 4}},
      {u"测试名称 LIKE '测*'", {5}},
      {u"N LIKE '5'", {5}},                  // numbers are read as text
      {u"SID LIKE '3*'", {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(Matching(c.filter), c.rows) << UTF8Encode(c.filter);
}

// An underscore is an ordinary character here, while SQL's LIKE lets it stand for any one
// character. The "*sip*" case needs the matcher to go on after a false start: "mississippi" has
// "sis" before it has "sip".
TEST(FilterLike, MatchesLikeSQLite) {
  struct Case {
    const char16_t* value;
    const char16_t* pattern;
    bool match;
  } cases[] = {
      {u"", u"", true},          {u"", u"*", true},          {u"a", u"", false},
      {u"abc", u"a%c", true},    {u"abbbc", u"a*b*c", true}, {u"abcd", u"a*c", false},
      {u"ABC", u"abc", true},    {u"Ä", u"ä", false},        {u"a_c", u"a_c", true},
      {u"abc", u"a_c", false},   {u"mississippi", u"*sip*", true}, {u"aaa", u"*aaaa", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterLikeMatch(c.value, c.pattern), c.match) << UTF8Encode(c.value) << " LIKE " << UTF8Encode(c.pattern);
}

TEST(FilterParse, RejectsWhatIsNoFilterWithTheReason) {
  struct Case {
    const char16_t* filter;
    const char16_t* reason;
  } cases[] = {
      {u"SID=", u"a value was expected after \"SID\""},
      {u"SID 3", u"a comparison operator was expected after \"SID\""},
      {u"(N=1", u"missing \")\""},
      {u"N='3", u"missing closing quote"},
      {u"N=1 AND", u"a condition is missing at the end"},
      {u"=3", u"a field name was expected before \"=\""},
      {u"N=1 N=2", u"unexpected \"N\""},
      {u"[N=1", u"missing \"]\""},
  };
  for (const Case& c : cases) {
    try {
      ParseFilter(c.filter);
      // Reached only when nothing was thrown; without it, a wrongly accepted filter would pass
      // unnoticed.
      ADD_FAILURE() << UTF8Encode(c.filter) << " parsed";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), u"Invalid filter \"" + String(c.filter) + u"\": " + c.reason);
    }
  }
  EXPECT_EQ(ParseFilter(u"   "), nullptr);
}

TEST(FilterParse, GivesBackendsATreeToTranslate) {
  auto node = ParseFilter(u"SID=3 AND (Name LIKE 'a*' OR N<>NULL)");
  // Fatal on purpose: the children are followed next, and a comparison node at the root would not
  // have them.
  ASSERT_EQ(node->Kind, fnAnd);
  const TFilterNode& sid = *node->Left;
  EXPECT_EQ(sid.FieldName, u"SID");
  EXPECT_EQ(sid.Op, foEqual);
  EXPECT_EQ(sid.LiteralKind, flInteger);
  EXPECT_EQ(sid.IntValue, 3);
  EXPECT_EQ(sid.Text, u"3");
  ASSERT_EQ(node->Right->Kind, fnOr);
  EXPECT_EQ(node->Right->Left->Op, foLike);
  // The star stays in the tree as written, so each backend has to put in its own wildcard, as
  // ToSql does.
  EXPECT_EQ(node->Right->Left->Text, u"a*");
  EXPECT_EQ(node->Right->Right->LiteralKind, flNull);
  EXPECT_EQ(node->Right->Right->Op, foNotEqual);
}

// The filter as SQLite's WHERE clause, numbers as written, so SQLite applies its own affinity rules.
std::string quote(String text) {
  // Stepping by two passes both the inserted quote and the original, otherwise the search would
  // find the same quote forever. For x'y the quote at 1 becomes a pair and the search goes on at
  // 3.
  for (std::size_t i = 0; (i = text.find(u'\'', i)) != String::npos; i += 2) text.insert(i, 1, u'\'');
  return "'" + UTF8Encode(text) + "'";
}

// Each AND or OR gets its own parentheses, so the tree's grouping survives whatever the precedence
// rules of SQL are.
std::string ToSql(const TFilterNode& node) {
  if (node.Kind != fnCompare)
    return "(" + ToSql(*node.Left) + (node.Kind == fnAnd ? " AND " : " OR ") + ToSql(*node.Right) + ")";
  std::string column = "\"" + UTF8Encode(node.FieldName) + "\"";
  // Indexed by node.Op, so the strings must stay in the order of the operator enum.
  static const char* const ops[] = {" = ", " <> ", " < ", " > ", " <= ", " >= ", " LIKE "};
  // In SQL a comparison with NULL is never true, but the filter language lets = and <> test for
  // Null, hence IS NULL and IS NOT NULL. The other operators keep NULL and so select nothing.
  if (node.LiteralKind == flNull) {
    if (node.Op == foEqual) return column + " IS NULL";
    if (node.Op == foNotEqual) return column + " IS NOT NULL";
    return column + ops[node.Op] + "NULL";
  }
  if (node.Op == foLike) {
    String pattern = node.Text;
    for (Char& c : pattern) if (c == u'*') c = u'%';
    return column + " LIKE " + quote(pattern);
  }
  if (node.LiteralKind == flText) return column + ops[node.Op] + quote(node.Text);
  return column + ops[node.Op] + UTF8Encode(node.Text);
}

TEST_F(FilterTest, AgreesWithSQLiteOnTheSameRows) {
  const char16_t* filters[] = {
      u"SID=3", u"SID='3'", u"SID=3.0", u"SID>2", u"SID<'3'", u"SID<=10", u"N='2'", u"N=2.0", u"N>=2",
      u"N<>2", u"N<'abc'", u"N>'abc'", u"N='2.0'", u"F<0", u"F<=2", u"F='2'", u"F>-1.5", u"SID=NULL",
      u"N<>null", u"N<NULL", u"测试名称='ABC'", u"测试名称>'a'", u"测试名称 LIKE 'ab*'",
      u"测试名称 like '%C'", u"测试名称 LIKE 'a*c'", u"测试名称 LIKE '测*'", u"N LIKE '5'",
      u"SID LIKE '3*'", u"F LIKE '2*'", u"N=1 OR N=2 AND F=0.5", u"(N=1 OR N=2) AND F=2",
  };
  // mkdtemp writes the generated name over the X's, so this must be a writable array.
  char dir[] = "/tmp/fg_filter_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string script = std::string(dir) + "/check.sql";
  {
    // The enclosing block closes the stream, so the whole script is on disk before sqlite3 reads
    // it.
    std::ofstream sql(script);
    sql << "CREATE TABLE t(\"SID\" TEXT, \"N\" INTEGER, \"F\" REAL, \"测试名称\" TEXT);\n";
    for (table.First(); !table.Eof(); table.Next()) {
      sql << "INSERT INTO t VALUES(";
      for (Integer i = 0; i < table.FieldCount(); ++i) {
        TField* field = table.Fields()->Fields(i);
        if (i > 0) sql << ", ";
        if (field->IsNull()) sql << "NULL";
        else if (field->DataType() == ftWideString) sql << quote(field->AsString());
        else sql << UTF8Encode(field->AsString());
      }
      sql << ");\n";
    }
    // Each filter must print exactly one line, because results are paired by position.
    // group_concat over no rows gives NULL, which coalesce turns into "-". In the fresh table
    // rowid counts from 1 in insertion order, like the positions from Matching.
    for (const char16_t* filter : filters)
      sql << "SELECT coalesce((SELECT group_concat(rowid, ',') FROM (SELECT rowid FROM t WHERE "
          << ToSql(*ParseFilter(filter)) << " ORDER BY rowid)), '-');\n";
  }
  std::string command = "sqlite3 -batch :memory: < " + script;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> lines;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  // A shell that cannot find sqlite3 exits with a nonzero status, which shows up here. The check
  // is not fatal, so the temporary files are still removed.
  EXPECT_EQ(pclose(pipe), 0);
  std::remove(script.c_str());
  rmdir(dir);
  // Comes after the cleanup because it may leave the test, and before the loop because that
  // indexes both lists together.
  ASSERT_EQ(lines.size(), std::size(filters));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string ours;
    for (Integer row : Matching(filters[i])) ours += (ours.empty() ? "" : ",") + std::to_string(row);
    EXPECT_EQ(ours.empty() ? "-" : ours, lines[i]) << UTF8Encode(filters[i]) << "  as  " << ToSql(*ParseFilter(filters[i]));
  }
}

// Parsing accepts any field name; only binding knows the columns. The unknown name sits in the
// right branch of the OR, so binding has to visit both sides.
TEST_F(FilterTest, UnknownFieldsAreReportedWhenBinding) {
  auto node = ParseFilter(u"N=1 OR Missing=2");
  EXPECT_THROW(BindFilter(*node, *table.Fields()), EDatabaseError);
}

}  // namespace
