// The clipboard exporter: separated and fixed-width lines on the headless clipboard.

#include "export/core/QExport4Clipboard.h"
#include "platform/controls/Clipbrd.h"
#include "platform/system/StringUtils.h"
#include "tests/export/core/ExportFixture.h"

using namespace QExport4Test;

namespace {

// Exports a table of two rows to the clipboard and compares the whole clipboard text, line ends
// included. Each test changes the exporter's options after SetUp has opened the table, then runs
// Execute and reads the clipboard back.
class ExportClipboard : public ::testing::Test {
protected:
  void SetUp() override {
    Table.AddFieldDef(u"Name", ftWideString, 20);
    Table.AddFieldDef(u"Force", ftFloat);
    Table.AddRow({Variant(u"first"), Variant(1234.5)});
    Table.AddRow({Variant(u"b"), Variant(-2.0)});
    Table.Open();
    Exporter.SetDataSet(&Table);
    UseProgramFormats(Exporter.Formats());
    // A leftover text, so that an export which never touches the clipboard fails the comparison.
    Clipboard()->SetAsText(u"before");
  }
  TMemoryDataSet Table{nullptr};
  TQExport4Clipboard Exporter{nullptr};
};

}  // namespace

TEST_F(ExportClipboard, SeparatedLinesHaveNoSeparatorAtTheirEnds) {
  Exporter.SetSeparator(u'\t');
  Exporter.Execute();
  EXPECT_EQ(Clipboard()->AsText(), u"Name\tForce\r\nfirst\t1,234.50\r\nb\t-2.00\r\n");
}

TEST_F(ExportClipboard, FixedColumnsRightAlignToTheLongestTextWithHeaderAndFooter) {
  Exporter.SetExportType(etFixed);
  Exporter.Header()->Add(u"Test 7");
  Exporter.Footer()->Add(u"end");
  Exporter.SetTitle(u"Samples");
  Exporter.Execute();
  // Each column is as wide as its longest text: 5 for "first" and 8 for "1,234.50". Nothing
  // separates the columns, so these two meet as "first1,234.50", while "b" gets four blanks before
  // it.
  EXPECT_EQ(Clipboard()->AsText(),
            u"Samples\r\nTest 7\r\n\r\n"
            u" Name   Force\r\n"
            u"first1,234.50\r\n"
            u"    b   -2.00\r\n"
            u"end\r\n\r\n");
}

TEST_F(ExportClipboard, NothingToWriteLeavesTheClipboardEmpty) {
  Table.Close();
  TMemoryDataSet empty(nullptr);
  empty.AddFieldDef(u"Name", ftWideString, 20);
  empty.Open();
  Exporter.SetDataSet(&empty);
  // Without captions, a table with no rows gives no line at all.
  Exporter.SetAllowCaptions(false);
  Exporter.Execute();
  EXPECT_EQ(Clipboard()->AsText(), u"");
}

TEST_F(ExportClipboard, ZeroCharactersBecomeBlanksWhenAsked) {
  Exporter.SetAllowCaptions(false);
  Exporter.SetSeparator(u';');
  // Turns "first" into "f", a zero character and "rst"; the numbers hold no "i" and stay as they
  // are.
  Exporter.OnGetExportText = [](TObject*, Integer, String& Text) { Text = StringReplace(Text, u"i", String(1, u'\0'), {}); };
  Exporter.Execute();
  EXPECT_EQ(Clipboard()->AsText(), u"f");  // the clipboard's text ends at a zero character
  Exporter.SetReplaceZeroChars(true);
  Exporter.Execute();
  EXPECT_EQ(Clipboard()->AsText(), u"f rst;1,234.50\r\nb;-2.00\r\n");
}
