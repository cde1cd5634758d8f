/*
 * Builds the demo's database file on first use and leaves an existing one alone. The provider
 * creates an empty database, then a connection to it creates the table and inserts the sample rows
 * as SQL text. Because values travel as text, numbers and dates go through a fixed format and
 * strings through quoting before they reach a statement.
 */
#include "tools/export-demo/DemoTable.h"

#include <iterator>

#include "platform/data/AdoConnection.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace {

struct TOrder {
  const char16_t* Product;
  const char16_t* Note;
};

// Latin and Chinese names, and notes with the characters text formats must quote or escape.
constexpr TOrder kOrders[] = {
    {u"spring clip", u"first batch"},   {u"弹簧夹", u"样品，待检"},      {u"door latch", u"says \"urgent\""},
    {u"门闩", u"三次循环"},             {u"cable tie", u"a, b and c"},   {u"扎带", u"拉伸试验"},
    {u"hinge", u"peel test"},           {u"铰链", u"剥离"},               {u"bolt M8", u"100 N < F < 200 N"},
    {u"螺栓 M8", u"扭矩 & 拉力"},       {u"rivet", u""},                 {u"铆钉", u"最后一批"},
};
// The insert loop counts to kDemoRowCount while indexing kOrders, so the two must change together.
static_assert(std::size(kOrders) == kDemoRowCount);

// Numbers as SQL text, whatever the locale.
const TFormatSettings kPoint{};

// Doubles each single quote so that the text stays one SQL literal: it's becomes 'it''s'. Empty
// text gives ''.
String Quoted(const String& Text) {
  String quoted = u"'";
  for (Char c : Text) quoted += c == u'\'' ? String(u"''") : String(1, c);
  return quoted + u"'";
}

}  // namespace

void MakeDemoTableIfMissing(const String& FileName) {
  if (FileExists(FileName)) return;
  const String connectionString = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + FileName + u";";
  TADOXCatalog().Create(connectionString);
  TADOConnection connection(nullptr);
  connection.SetConnectionString(connectionString);
  connection.Execute(String(u"CREATE TABLE [") + kDemoTableName +
                     u"] (ID integer PRIMARY KEY, Product nvarchar(40), Quantity integer, Price double, "
                     u"Ordered datetime, Note nvarchar(60))");
  // One transaction holds all the inserts; otherwise each would be committed by itself.
  connection.BeginTrans();
  for (int i = 0; i < kDemoRowCount; ++i) {
    // The last row, i = 11, gets ID 12, quantity 300, price 39.75 and the time 2024-03-12
    // 10:55:00.
    const TOrder& order = kOrders[i];
    // A day apart from 1 March 2024, each at its own time of day.
    const String ordered = u"'2024-03-" + FormatFloat(u"00", i + 1, kPoint) + u" " +
                           FormatFloat(u"00", 8 + i % 9, kPoint) + u":" + FormatFloat(u"00", i * 5 % 60, kPoint) +
                           u":00'";
    connection.Execute(String(u"INSERT INTO [") + kDemoTableName + u"] VALUES (" + IntToStr(i + 1) + u", " +
                       Quoted(order.Product) + u", " + IntToStr((i + 1) * 25) + u", " +
                       FormatFloat(u"0.00", 1.25 + i * 3.5, kPoint) + u", " + ordered + u", " + Quoted(order.Note) +
                       u")");
  }
  connection.CommitTrans();
}
