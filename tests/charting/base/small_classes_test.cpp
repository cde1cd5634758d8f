// The small shared classes: the 8-bit text stream and its XML reader, the pixel column's
// extremes, and the limits' value triples.

#include <gtest/gtest.h>

#include <string>

#include "charting/base/iClasses.h"
#include "tests/platform/TestSupport.h"

namespace {

// Exercises the small shared classes directly, without a window or a control. This helper fills a
// stream and then rewinds it, because writing and reading share one position and a read would
// otherwise begin at the end. The XML tests walk a document forward piece by piece, so each call
// depends on where the one before it stopped. The other tests check running extremes, list growth
// and bounds, and what clearing leaves behind.
void Load(TiXMLMemoryStream& stream, const std::string& text) {
  stream.WriteBuffer(text.data(), static_cast<Integer>(text.size()));
  stream.SetPosition(0);
}

// Copies the whole buffer by its size, wherever the stream's position stands.
std::string Text(TMemoryStream& stream) {
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

TEST(MemoryStream, WritesAtMost255CharactersAsOneString) {
  TiXMLMemoryStream stream;
  stream.WriteStringCRLF(String(255, u'a'));
  // The limit counts the text alone: 255 characters plus CR and LF make 257 bytes.
  EXPECT_EQ(stream.Size(), 257);
  EXPECT_EQ(MessageOf([&] { stream.WriteString(String(256, u'a')); }), u"String Exceeds 255 Characters");
  TiXMLMemoryStream xml;
  xml.StartElement(u"Scheme");
  xml.WriteElement(u"Name", u"a<b");
  xml.EndElement(u"Scheme");
  EXPECT_EQ(Text(xml), "<Scheme>\r\n<Name>a<b</Name>\r\n</Scheme>\r\n");  // nothing escaped
}

// Line breaks are dropped and tags come without their angle brackets, so the document yields two
// blanks, the opening tag, "value one" and the closing tag.
TEST(XMLReader, PiecesAreTagsOrTheTextBetweenThem) {
  TiXMLMemoryStream doc;
  Load(doc, "\r\n  <Scheme attr=\"1\">\r\nvalue one</Scheme>");
  String piece;
  bool isTag = true;
  doc.GetNextPiece(piece, isTag);
  EXPECT_EQ(piece, u"  ");  // blanks between tags are text
  EXPECT_FALSE(isTag);
  // Peeking leaves the position alone, so the next call returns the same piece again.
  doc.PeekNextPiece(piece);
  EXPECT_EQ(piece, u"Scheme attr=\"1\"");
  doc.GetNextPiece(piece, isTag);
  EXPECT_EQ(piece, u"Scheme attr=\"1\"");
  EXPECT_TRUE(isTag);
  doc.GetNextPiece(piece);
  EXPECT_EQ(piece, u"value one");
  doc.GetNextPiece(piece);
  EXPECT_EQ(piece, u"/Scheme");
  EXPECT_EQ(MessageOf([&] { doc.GetNextPiece(piece); }), u"EOF");  // read to its last ">", then no further
}

TEST(XMLReader, ElementsAreFoundByNamePastDeclarationsAndClosingTags) {
  TiXMLMemoryStream doc;
  Load(doc, "<?xml version=\"1.0\"?><Root></Other><Name kind=\"x\">First</Name><Name>Second</Name></Root>");
  String name;
  doc.GetNameElementStart(name);
  // The name ends at the first blank, which leaves the version attribute out.
  EXPECT_EQ(name, u"?xml");
  String value;
  // The search passes Root and the stray closing tag, and the kind attribute does not prevent the
  // match.
  doc.GetElement(u"Name", value);
  EXPECT_EQ(value, u"First");
  doc.GotoElementStart(u"Name");
  doc.GetElementValue(value);
  EXPECT_EQ(value, u"Second");
  // Reading the value stops right before the closing tag, which is where this call has to start.
  doc.GetNameElementStop(name);
  EXPECT_EQ(name, u"Name");
  EXPECT_EQ(MessageOf([&] { doc.GotoElementStart(u"Missing"); }), u"EOF");
}

// The first text fails at its first character, the second passes that check and fails at the next
// one.
TEST(XMLReader, AClosingTagMustStartWithLessThanAndSlash) {
  String name;
  TiXMLMemoryStream noBracket;
  Load(noBracket, "x</a>");
  EXPECT_EQ(MessageOf([&] { noBracket.GetNameElementStop(name); }), u"XML Parsing Error - \"<\" not Found");
  TiXMLMemoryStream noSlash;
  Load(noSlash, "<a>");
  EXPECT_EQ(MessageOf([&] { noSlash.GetNameElementStop(name); }), u"XML Parsing Error - \"/\" not Found");
}

TEST(MinMaxPoint, TheFirstSampleFixesTheColumnAndEveryOneMovesTheExtremes) {
  TiPlotMinMaxPoint point;
  EXPECT_TRUE(point.Empty);
  // The empty extremes are reversed, with the maximum far below the minimum, so the first ordinary
  // sample replaces both.
  EXPECT_EQ(point.YMax, -1e301);
  EXPECT_EQ(point.YMin, 1e301);
  point.AddData(1.5, 5, 12);
  EXPECT_FALSE(point.Empty);
  EXPECT_EQ(point.YMax, 5);
  EXPECT_EQ(point.YMin, 5);
  EXPECT_EQ(point.YFirst, 5);
  EXPECT_EQ(point.YLast, 5);
  point.AddData(1.6, -2, 13);
  point.AddData(1.7, 9, 14);
  point.AddData(1.8, 3, 15);
  // Only the first sample sets the pixel and the X value. The later ones, at pixels 13 to 15,
  // change just the extremes and the last value.
  EXPECT_EQ(point.XPixels, 12);
  EXPECT_EQ(point.XValue, 1.5);
  EXPECT_EQ(point.YMax, 9);
  EXPECT_EQ(point.YMin, -2);
  EXPECT_EQ(point.YFirst, 5);
  EXPECT_EQ(point.YLast, 3);
  TiPlotMinMaxPoint copy;
  copy.AssignDown(&point);
  EXPECT_EQ(copy.YMin, -2);
  EXPECT_EQ(copy.XPixels, 12);
  point.Clear();
  EXPECT_TRUE(point.Empty);
}

TEST(LimitDataList, StoresTriplesGrowingLikeThePointLists) {
  TiLimitDataList list;
  EXPECT_EQ(MessageOf([&] { list.GetItem1(0); }), u"Index out of Bounds");
  for (Integer i = 0; i < 13; ++i) EXPECT_EQ(list.Add(i, i * 10, i * 100), i);
  EXPECT_EQ(list.Capacity(), 28);  // 4, 8, 12, then 12 + 16
  EXPECT_EQ(list.GetItem2(12), 120);
  list.SetItem3(3, -1);
  EXPECT_EQ(list.GetItem3(3), -1);
  // Valid indexes end at the count, not the capacity: 13 is refused although there is room for 28.
  EXPECT_EQ(MessageOf([&] { list.SetItem1(13, 0); }), u"Index out of Bounds");
  EXPECT_EQ(MessageOf([&] { list.SetCapacity(0x8000000); }), u"Exceed Maximum List Size");
  // A capacity below the count cuts the list, here from 13 entries to 5.
  list.SetCapacity(5);
  EXPECT_EQ(list.Count(), 5);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
}

TEST(DigitalSequenceData, ClearDropsTheFlagsAndKeepsTheValues) {
  TDigitalSequenceData data;
  data.StartSet = data.StopSet = data.TransitionSet = true;
  data.StartXValue = 4;
  data.Clear();
  EXPECT_FALSE(data.StartSet || data.StopSet || data.TransitionSet);
  // The old value survives, so the flags alone tell whether a value is set.
  EXPECT_EQ(data.StartXValue, 4);
}

}  // namespace
