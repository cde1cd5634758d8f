// The streaming XML writer and the base64 encoder.

#include "export/core/QXMLWriter.h"
#include "platform/system/StringStream.h"
#include <fstream>

#include "tests/export/core/ExportFixture.h"
#include "tests/platform/controls/X11TestSupport.h"

using namespace QExport4;

// Compares the XML writer's output byte for byte, then the base64 encoder's with fixed texts and
// with Python's encoder. The XML test writes to one stream throughout, so its single expected text
// also fixes where line ends fall between nodes. Each BeginNode needs its EndNode; the test ends
// with one too many.
TEST(XMLWriter, NestsElementsWithOneOpenStartTag) {
  TStringStream out;
  TQXMLWriter writer(&out);
  writer.CreateProcessingInstruction(u"1.0", u"UTF-8", u"yes");
  writer.BeginNode(u"A");
  writer.AddAttr(u"x", u"1");
  writer.BeginNode(u"B");
  // Nothing was put into B, so it closes in the short form. The argument asks for a line end after
  // the tag.
  writer.EndNode(true);
  writer.EndNode(true);
  writer.CreateFullNode(u"row", {}, {}, u"");
  writer.CreateFullNode(u"row", u"5");
  writer.BeginNode(u"r");
  writer.BeginNode(u"c", {u"t"}, {u"s"});
  writer.CreateFullNode(u"v", u"中");  // UTF-8
  writer.EndNode(false);
  writer.EndNode(true);
  writer.BeginNode(u"p", u"text", {u"a"}, {u"1"});
  writer.EndNode(u"p", true);
  writer.CreateFullNode(u"e", u"", {u"a", u"b"}, {u"1", u"2"});
  EXPECT_EQ(out.DataString(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\r\n"
            "<A x=\"1\"><B/>\r\n</A>\r\n"
            "<row/>\r\n<row>5</row>\r\n"
            "<r><c t=\"s\"><v>\xE4\xB8\xAD</v>\r\n</c></r>\r\n"
            "<p a=\"1\" >text</p>\r\n"
            "<e a=\"1\" b=\"2\" />");

  const auto size = out.Size();
  try {
    // Two names with one value must be refused before any output, which the size taken above
    // proves.
    writer.BeginNode(u"bad", {u"a", u"b"}, {u"1"});
    ADD_FAILURE() << "no error";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), u"The number of attributes is not equal to the number of values. NodeName = \"bad\"");
  }
  EXPECT_EQ(out.Size(), size);  // nothing of the element written
  EXPECT_THROW(writer.EndNode(true), EListError);
}

TEST(Base64, GroupsLinesAndStreams) {
  EXPECT_EQ(EncodeStringBase64(u"abc"), u"YWJj");
  EXPECT_EQ(EncodeStringBase64(u"a"), u"YQ==");
  EXPECT_EQ(EncodeStringBase64(u"ab"), u"YWI=");
  // 57 bytes make 19 groups of three and so 76 characters, a full line. A full line gets its line
  // end even when nothing follows.
  const String line(76, u'A');
  EXPECT_EQ(EncodeStringBase64(String(57, u'\0')), line + u"\r\n");
  EXPECT_EQ(EncodeStringBase64(String(58, u'\0')), line + u"\r\nAA==");
  // Across blocks of 510 bytes the lines go on counting, as Python's encoder has it.
  AnsiString bytes;
  // The 2000 bytes fill three blocks of 510 and part of a fourth. As 510 is no multiple of 57,
  // lines run across the block ends.
  for (int i = 0; i < 2000; ++i) bytes += static_cast<char>(i * 7);
  TStringStream source(bytes), dest;
  EncodeStreamBase64(&source, &dest);
  const std::string file = testing::TempDir() + "base64_" + std::to_string(getpid()) + ".bin";
  std::ofstream(file, std::ios::binary) << bytes;
  const std::string python = CommandOutput(
      "/usr/bin/python3 -c \"import base64,sys; s=base64.b64encode(open(sys.argv[1],'rb').read()).decode(); "
      "sys.stdout.write(chr(13).join(s[i:i+76]+chr(10) for i in range(0,len(s),76)))\" " + file);
  std::remove(file.c_str());
  std::string expected;
  for (char c : python) expected += c == '\r' ? std::string("") : c == '\n' ? std::string("\r\n") : std::string(1, c);
  // 2000 leaves 5 over 57, so the last line is short and Python's final line end is cut off.
  if (bytes.size() % 57 != 0) expected.resize(expected.size() - 2);  // no line end after a short last line
  EXPECT_EQ(dest.DataString(), expected);
}
