/*
 * Builds a small Jet database in a new temporary folder and fills it with made-up test results.
 * The constructor makes the folder current before it creates the catalogue, because the connection
 * string names db.mdb without a path. Fill then runs the schema script and inserts each entry of
 * kTests with its computed readings. Discard undoes the folder change and deletes the folder, and
 * can be called more than once.
 */
#include "tools/widgets-demo/DemoDatabase.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

#include "platform/data/AdoConnection.h"
#include "platform/system/FloatText.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"

namespace {

struct TStoredTest {
  const char16_t* Name;
  const char16_t* Batch;
  const char16_t* Time;
  const char16_t* Unit;
  double UpLimit, LowLimit;
  const char16_t* Description;
  int Samples;
};

constexpr TStoredTest kTests[] = {
    {u"spring clip", u"B-0412", u"2024/3/15 9:30:12", u"N", 20, 5, u"pull to break", 40},
    {u"door latch", u"B-0413", u"2024/3/15 10:02:47", u"N", 50, 10, u"push, 3 cycles", 60},
    {u"cable tie", u"C-0077", u"2024/3/16 14:11:05", u"KGF", 5, 1, u"tensile", 30},
    {u"hinge", u"C-0078", u"2024/3/16 15:40:31", u"LBF", 10, 2, u"peel", 50},
};

// Numbers as the SQL text and the samples hold them, whatever the locale.
const TFormatSettings kPoint{};

// Adds the quotes and changes nothing inside, so the text must not hold an apostrophe of its own.
String Quoted(const String& text) { return u"'" + text + u"'"; }
String Number(double value) { return FormatFloat(u"0.00", value, kPoint); }

// A pull rising to a little under the upper limit and falling back, as displayed ("0.00").
std::vector<String> Readings(const TStoredTest& test) {
  std::vector<String> readings;
  // Dividing by Samples + 1 leaves out both ends of the half sine, where the value would be zero.
  // For the spring clip (limit 20, 40 samples) the first reading is "0.39" and the highest
  // "18.58".
  for (int i = 1; i <= test.Samples; ++i)
    readings.push_back(Number(0.93 * test.UpLimit * std::pow(std::sin(std::numbers::pi * i / (test.Samples + 1)), 1.5)));
  return readings;
}

// The path is fixed when the program is built, so the source folder must still be there when it
// runs.
String ReadSchema() {
  const char* path = FG_SOURCE_DIR "/resources/db/schema.sql";
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Exception(u"Cannot read the database schema " + UTF8ToString(path));
  return UTF8ToString(std::string(std::istreambuf_iterator<char>(file), {}));
}

void Fill(TADOConnection& connection) {
  ExecuteScript(connection, ReadSchema());
  connection.BeginTrans();
  // Numbers the tests from 1; the same number, as quoted text, ties each sample row to its test.
  for (int sid = 1; sid <= static_cast<int>(std::size(kTests)); ++sid) {
    const TStoredTest& test = kTests[sid - 1];
    const std::vector<String> readings = Readings(test);
    // Compares the readings as numbers, since as text "9.30" would sort after "18.58".
    const auto byValue = [](const String& a, const String& b) { return StrToFloat(a, kPoint) < StrToFloat(b, kPoint); };
    // Both iterators are dereferenced below, so each test needs at least one sample.
    const auto [least, most] = std::minmax_element(readings.begin(), readings.end(), byValue);
    connection.Execute(u"INSERT INTO [测试列表] VALUES (" + IntToStr(sid) + u", " + Quoted(test.Name) + u", " +
                       Quoted(test.Batch) + u", " + Quoted(test.Time) + u", " + Quoted(test.Unit) + u", " +
                       Number(test.UpLimit) + u", " + Number(test.LowLimit) + u", " + Quoted(test.Description) +
                       u", " + *most + u", " + *least + u", '')");
    // The second value steps by 0.1 from '0.0' while the third counts from 1: the 40th row of the
    // spring clip gets '3.9' and 40.
    for (int i = 0; i < test.Samples; ++i)
      connection.Execute(u"INSERT INTO [测试数据] VALUES (" + Quoted(IntToStr(sid)) + u", " +
                         Quoted(FormatFloat(u"0.0", i * 0.1, kPoint)) + u", " + IntToStr(i + 1) + u", " +
                         Quoted(readings[static_cast<std::size_t>(i)]) + u")");
  }
  connection.CommitTrans();
}

}  // namespace

TDemoDatabase::TDemoDatabase() : FPrevious(std::filesystem::current_path()) {
  std::string folder = (std::filesystem::temp_directory_path() / "widgets-demo-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's, so it needs a string it can change.
  if (mkdtemp(folder.data()) == nullptr) throw Exception(u"Cannot make a folder for the demo's database");
  FFolder = folder;
  std::filesystem::current_path(FFolder);
  const String connectionString = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;";
  TADOXCatalog().Create(connectionString);
  TADOConnection connection(nullptr);
  connection.SetConnectionString(connectionString);
  Fill(connection);
}

// An empty FFolder means there is nothing left to remove. Errors are ignored because the
// destructor calls this and must not throw. The current folder is changed back first, so that the
// process isn't left in a deleted one.
void TDemoDatabase::Discard() {
  if (FFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::current_path(FPrevious, ignored);
  std::filesystem::remove_all(FFolder, ignored);
  FFolder.clear();
}
