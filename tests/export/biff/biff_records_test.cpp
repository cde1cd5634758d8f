// The record layer beneath the XLS writer: records split into CONTINUE records, the shared-string
// table's layout over SST and CONTINUE (rich texts included), the FONT and XF bodies made of a cell format, and the
// COLINFO list.

#include <gtest/gtest.h>

#include <map>

#include "export/biff/BIFFRecords.h"
#include "export/biff/OfficeArt.h"
#include "export/biff/SSTStrings.h"
#include "export/biff/XLSRecordObjects.h"
#include "export/biff/XLSStyles.h"
#include "platform/system/MemoryStream.h"

using namespace QExport4;

namespace {

struct TPiece {
  Word Id;
  std::size_t Size;
  bool operator==(const TPiece&) const = default;
};

std::vector<Byte> Bytes(TMemoryStream& stream) {
  const auto* p = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(p, p + stream.Size());
}

// The records in a stream: id and body length.
std::vector<TPiece> Pieces(const std::vector<Byte>& bytes) {
  std::vector<TPiece> pieces;
  for (std::size_t at = 0; at + 4 <= bytes.size();) {
    pieces.push_back({GetWord(bytes.data(), Integer(at)), GetWord(bytes.data(), Integer(at + 2))});
    at += 4 + pieces.back().Size;
  }
  return pieces;
}

TEST(BiffRecord, LongBodiesGoOnInContinueRecords) {
  struct Case {
    std::size_t size;
    std::vector<TPiece> pieces;
  };
  const Case cases[] = {
      {0, {{0x0A, 0}}},
      {8220, {{0xEB, 8220}}},
      {8221, {{0xEB, 8220}, {0x3C, 1}}},
      {20000, {{0xEB, 8220}, {0x3C, 8220}, {0x3C, 3560}}},
  };
  for (const Case& c : cases) {
    TMemoryStream stream;
    std::vector<Byte> body(c.size, 0x5A);
    SaveRecord(stream, c.pieces[0].Id, body.data(), body.size());
    EXPECT_EQ(Pieces(Bytes(stream)), c.pieces) << c.size;
    EXPECT_EQ(stream.Size(), Int64(c.size + 4 * c.pieces.size()));
  }
}

TEST(SharedStrings, SameTextSameIndexAndLineBreaksAreLF) {
  TsstStrings sst;
  EXPECT_EQ(sst.AddString(u"AA"), 0u);
  EXPECT_EQ(sst.AddString(u"B"), 1u);
  EXPECT_EQ(sst.AddString(u"A"), 2u);
  EXPECT_EQ(sst.AddString(u"B"), 1u);
  EXPECT_EQ(sst.AddString(u"a\r\nb"), 3u);
  EXPECT_EQ(sst.AddString(u"a\nb"), 3u);
  EXPECT_EQ(sst.AddString(u"a\rb"), 3u);
  EXPECT_EQ(sst.AddString(u""), 4u);
  EXPECT_EQ(sst.Strings(3), u"a\nb");
  TMemoryStream stream;
  sst.Save(stream);
  const std::vector<Byte> bytes = Bytes(stream);
  EXPECT_EQ(GetCardinal(bytes.data(), 4), 8u);  // total
  EXPECT_EQ(GetCardinal(bytes.data(), 8), 5u);  // unique
  // The empty text is its count and option byte: 00 00 01.
  EXPECT_EQ(std::vector<Byte>(bytes.end() - 3, bytes.end()), (std::vector<Byte>{0, 0, 1}));
}

TEST(SharedStrings, TooLongTextFailsOrIsCut) {
  TsstStrings sst;
  const String tooLong(32768, u'x');
  try {
    sst.AddString(tooLong);
    FAIL() << "no error";
  } catch (const ExlsFileError& e) {
    EXPECT_EQ(e.Message(), u"String too large!");
  }
  EXPECT_EQ(sst.UniqueCount(), 0u);
  sst.SetAutoTruncateValue(true);
  EXPECT_EQ(sst.Strings(sst.AddString(tooLong)).size(), 32767u);
}

// The layout recorded while adding is the one written: record lengths match the bytes.
TEST(SharedStrings, RecordsSplitBetweenTextsAndLongTextsInPieces) {
  struct Case {
    const char* what;
    std::vector<std::size_t> lengths;
    std::vector<TPiece> pieces;
  };
  const Case cases[] = {
      {"empty table", {}, {{0xFC, 8}}},
      // 8 + 8203 + 13 = 8224 bytes exactly fill the SST record; the next text moves on.
      {"exact fill", {4100, 5, 1}, {{0xFC, 8224}, {0x3C, 5}}},
      {"two bytes over", {4100, 6}, {{0xFC, 8211}, {0x3C, 15}}},
      // The first text starts in the SST record itself, where readers look for it.
      {"long text", {5000, 2}, {{0xFC, 8223}, {0x3C, 1789 + 7}}},
      {"very long text", {20000}, {{0xFC, 8223}, {0x3C, 8223}, {0x3C, 8223}, {0x3C, 8223}, {0x3C, 7123}}},
      {"long text after another", {2, 5000}, {{0xFC, 15}, {0x3C, 8223}, {0x3C, 1781}}},
  };
  for (const Case& c : cases) {
    TsstStrings sst;
    Char letter = u'a';
    for (std::size_t length : c.lengths) sst.AddString(String(length, letter++));
    TMemoryStream stream;
    sst.Save(stream);
    const std::vector<Byte> bytes = Bytes(stream);
    EXPECT_EQ(Pieces(bytes), c.pieces) << c.what;
    std::size_t total = 0;
    for (const TPiece& p : c.pieces) total += 4 + p.Size;
    EXPECT_EQ(bytes.size(), total) << c.what;
  }
}

TEST(SharedStrings, PiecesOfALongTextStartWithTheOptionByte) {
  TsstStrings sst;
  sst.AddString(String(5000, u'q'));
  TMemoryStream stream;
  sst.Save(stream);
  const std::vector<Byte> bytes = Bytes(stream);
  const std::size_t first = 12, second = 4 + 8223;
  EXPECT_EQ(GetWord(bytes.data(), first), 5000);  // the count
  EXPECT_EQ(bytes[first + 2], 1);
  EXPECT_EQ(GetWord(bytes.data(), second + 2), 1789);
  EXPECT_EQ(bytes[second + 4], 1);
  EXPECT_EQ(GetWord(bytes.data(), second + 5), u'q');
}

// A text with rich-text runs is an entry of its own, stored with its run count and runs; the
// layout counts them, and a rich text too long for one record goes plain.
TEST(SharedStrings, RichTextsKeepTheirRuns) {
  const std::vector<Byte> boldFirst = {0, 0, 5, 0, 1, 0, 6, 0}, boldSecond = {1, 0, 5, 0};
  TsstStrings sst;
  EXPECT_EQ(sst.AddString(u"ab", boldFirst), 0u);
  EXPECT_EQ(sst.AddString(u"ab"), 1u);
  EXPECT_EQ(sst.AddString(u"ab", boldFirst), 0u);
  EXPECT_EQ(sst.AddString(u"ab", boldSecond), 2u);
  EXPECT_EQ(sst.AddString(u"ab", {1, 0, 5}), 1u);  // no whole run: plain
  TMemoryStream stream;
  sst.Save(stream);
  const std::vector<Byte> bytes = Bytes(stream);
  EXPECT_EQ(Pieces(bytes), (std::vector<TPiece>{{0xFC, 8 + 17 + 7 + 13}}));
  EXPECT_EQ(std::vector<Byte>(bytes.begin() + 12, bytes.begin() + 29),
            (std::vector<Byte>{2, 0, 0x09, 2, 0, 'a', 0, 'b', 0, 0, 0, 5, 0, 1, 0, 6, 0}));

  struct Case {
    const char* what;
    std::size_t richLength;
    std::vector<TPiece> pieces;
  };
  const Case cases[] = {
      // 8 + (8192 + 3 + 2 + 8) = 8213; a plain text of 13 bytes no longer fits.
      {"runs counted", 4096, {{0xFC, 8213}, {0x3C, 13}}},
      {"too long for runs", 5000, {{0xFC, 8223}, {0x3C, 1789 + 13}}},
  };
  for (const Case& c : cases) {
    TsstStrings table;
    table.AddString(String(c.richLength, u'r'), boldFirst);
    table.AddString(u"plain");
    TMemoryStream out;
    table.Save(out);
    EXPECT_EQ(Pieces(Bytes(out)), c.pieces) << c.what;
  }
}

// Thousands of texts of every kind, many repeated, some long enough to be cut in pieces: each
// keeps the index of its first appearance, and the table's bytes are the ones this writer has
// always written (readers rely on the order, and a changed byte shows here first).
TEST(SharedStrings, ManyTextsKeepFirstAppearanceOrderAndBytes) {
  TsstStrings sst;
  std::map<String, Cardinal> firstIndex;
  Cardinal added = 0;
  for (int i = 0; i < 30000; ++i) {
    const int n = i % 7 == 3 ? i / 2 : i;  // every seventh text repeats an earlier one
    String text = UTF8ToString(std::to_string(n * 7919 % 100003));
    if (n % 5 == 0) text += u"\u6D4B\u529B " + String(n % 40, u'x');
    if (n % 11 == 0) text = u"\xD83D\xDE00" + text;
    if (n % 997 == 0) text += String(3000 + n % 4000, u'L');
    if (n % 13 == 0) text += u"\r\nline";
    const Cardinal index = sst.AddString(text);
    const auto [it, isNew] = firstIndex.try_emplace(sst.Strings(index), index);
    if (isNew) {
      EXPECT_EQ(index, added++) << i;
    }
    EXPECT_EQ(index, it->second) << i;
  }
  EXPECT_EQ(sst.UniqueCount(), added);
  TMemoryStream stream;
  sst.Save(stream);
  UInt64 digest = 14695981039346656037ull;  // FNV-1a
  for (Byte b : Bytes(stream)) digest = (digest ^ b) * 1099511628211ull;
  EXPECT_EQ(stream.Size(), Int64(846733));
  EXPECT_EQ(digest, 1481990911751619397ull);
}

TEST(BiffFont, BodyCarriesSizeStyleColourAndUnderline) {
  TxlsFont font;
  font.Style.Include(xfsBold).Include(xfsItalic).Include(xfsStrikeOut);
  font.Color = clrRed;
  font.Underline = fulDoubleAccounting;
  font.Name = u"Tahoma";
  TbiffFont body;
  font.FillBiffFont(body);
  ASSERT_EQ(body.DataSize(), 16 + 12);
  EXPECT_EQ(GetWord(body.Data(), 0), 200);
  EXPECT_EQ(GetWord(body.Data(), 2), 2 + 8);
  EXPECT_EQ(GetWord(body.Data(), 4), 10);
  EXPECT_EQ(GetWord(body.Data(), 6), 700);
  EXPECT_EQ(body.Data()[10], 0x22);
  EXPECT_EQ(body.Data()[14], 6);
  EXPECT_EQ(GetWord(body.Data(), 16), u'T');
  // A name too long for its count byte is cut where the count says, not wrapped round.
  font.Name = String(300, u'n');
  font.FillBiffFont(body);
  EXPECT_EQ(body.NameLen(), 255);
  EXPECT_EQ(body.Name(), String(255, u'n'));
  EXPECT_EQ(body.DataSize(), 16 + 2 * 255);
  TxlsFont other = font;
  other.FontIndex = 9;
  EXPECT_TRUE(font.IsEqual(&other));
  other.Name = u"tahoma";
  EXPECT_FALSE(font.IsEqual(&other));
}

TEST(BiffXF, BordersDiagonalsAndIndent) {
  struct Case {
    const char* what;
    void (*setup)(TxlsXFormat&);
    Word colors1;        // bytes 12-13
    Cardinal colors2;    // bytes 14-17
    Word attributes;     // bytes 8-9
  };
  const Case cases[] = {
      {"diagonal up only", [](TxlsXFormat& x) { x.Borders.DiagUp = {bstDashed, clrRed}; }, 0x8000,
       Cardinal(10) << 14 | Cardinal(bstDashed) << 21, 0x7000},
      {"both diagonals: down wins",
       [](TxlsXFormat& x) { x.Borders.DiagUp = {bstDashed, clrRed}, x.Borders.DiagDown = {bstThick, clrBlue}; }, 0xC000,
       Cardinal(12) << 14 | Cardinal(bstThick) << 21, 0x7000},
      {"indent kept when left", [](TxlsXFormat& x) { x.Alignment.Horizontal = halLeft, x.Indent = 17; }, 0, 0, 0x5001},
      {"indent dropped when centred", [](TxlsXFormat& x) { x.Alignment.Horizontal = halCenter, x.Indent = 3; }, 0, 0, 0x5000},
  };
  for (const Case& c : cases) {
    TxlsXFormat xf(nullptr, nullptr);
    c.setup(xf);
    TbiffXF body;
    xf.FillBiffXF(body);
    ASSERT_EQ(body.DataSize(), 20);
    EXPECT_EQ(GetWord(body.Data(), 12), c.colors1) << c.what;
    EXPECT_EQ(GetCardinal(body.Data(), 14), c.colors2) << c.what;
    EXPECT_EQ(GetWord(body.Data(), 8), c.attributes) << c.what;
    EXPECT_EQ(GetWord(body.Data(), 0), 1) << c.what;  // the default cell XF's font
  }
}

TEST(BiffXF, FillColoursGoToThePatternColourWord) {
  TxlsXFormat xf(nullptr, nullptr);
  xf.Fill = {clrYellow, ptSolid, clrBlack};
  TbiffXF body;
  xf.FillBiffXF(body);
  EXPECT_EQ(GetWord(body.Data(), 18), (0x20C0 & 0xC000) | 13 | (8 << 7));
  EXPECT_EQ(GetCardinal(body.Data(), 14), Cardinal(ptSolid) << 26);
}

TEST(ColInfoList, SavesOneSortedRecordPerColumn) {
  TxlsColInfoList list;
  for (Word column : {3, 1, 2}) list.Add({column, Word(column * 256), 15, 0});
  Integer index = -1;
  EXPECT_TRUE(list.Find(2, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find(7, index));
  EXPECT_EQ(index, 3);
  TMemoryStream stream;
  list.Save(stream);
  const std::vector<Byte> bytes = Bytes(stream);
  ASSERT_EQ(bytes.size(), 45u);
  EXPECT_EQ(list.TotalSize(), 45);
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(GetWord(bytes.data(), 15 * i + 2), 11);
    EXPECT_EQ(GetWord(bytes.data(), 15 * i + 4), i + 1);
    EXPECT_EQ(GetWord(bytes.data(), 15 * i + 8), (i + 1) * 256);
  }
  TxlsColInfoList read;
  const Byte record[] = {2, 0, 4, 0, 0, 3, 15, 0, 0, 0, 0};
  read.AddRecord(record, sizeof record);
  EXPECT_EQ(read.Count(), 3);
  EXPECT_TRUE(read.Items(2).IsEqual(read.Items(0)));
}

// The first MSODRAWING record carries the sheet's containers, whose lengths count every shape
// item written in later records.
TEST(OfficeArt, DrawingContainersCountEveryItem) {
  TxlsMSODrawing drawing;
  auto shape = std::make_unique<TmsoContainer>(0xF004, 15, 0);
  shape->Add(std::make_unique<TmsoAtom>(0xF00A, 2, 202, std::move(TBiffBody().Zeros(84))));
  ASSERT_EQ(shape->GetSize(), 100u);
  drawing.Data().push_back(std::move(shape));
  drawing.Data().push_back(mso::ClientTextBox());
  EXPECT_EQ(drawing.GetSize(0), 100u + 8 + 16 + 8 + 8 + 24 + 16);
  EXPECT_EQ(drawing.GetSize(1), 8u);
  TMemoryStream stream;
  drawing.Save(stream, 0);
  const std::vector<Byte> bytes = Bytes(stream);
  ASSERT_EQ(bytes.size(), 4u + 180);
  EXPECT_EQ(GetWord(bytes.data(), 2), 180);
  EXPECT_EQ(GetWord(bytes.data(), 6), 0xF002);
  EXPECT_EQ(GetCardinal(bytes.data(), 8), 16u + 8 + 8 + 24 + 16 + 108);  // the group container and both items
  EXPECT_EQ(GetWord(bytes.data(), 4 + 8 + 16 + 2), 0xF003);
  EXPECT_EQ(GetCardinal(bytes.data(), 4 + 8 + 16 + 4), 8u + 24 + 16 + 108);
}

TEST(OfficeArt, PropertyTableWritesComplexDataAfterTheProperties) {
  TmsoOPT table(3);
  table.Add(0x007F, 0x00800000);
  table.AddStrValue(0x4380, u"Pic");
  EXPECT_EQ(table.GetSize(), 28u);
  TBiffBody body;
  table.Write(body);
  ASSERT_EQ(body.Size(), 28);
  EXPECT_EQ(GetWord(body.Data(), 0), 3 | 2 << 4);  // the instance counts the properties
  EXPECT_EQ(GetWord(body.Data(), 14), 0xC380);
  EXPECT_EQ(GetCardinal(body.Data(), 16), 8u);
  EXPECT_EQ(std::vector<Byte>(body.Data() + 20, body.Data() + 28), (std::vector<Byte>{'P', 0, 'i', 0, 'c', 0, 0, 0}));
  TmsoOPT empty(3);
  empty.AddStrValue(0x4380, u"");
  TBiffBody two;
  empty.Write(two);
  EXPECT_EQ(two.Size(), 16);
  EXPECT_EQ(GetCardinal(two.Data(), 4), 8u);
}

std::vector<Cardinal> Cardinals(const TBiffBody& Body, Integer From) {
  std::vector<Cardinal> values;
  for (Integer at = From; at + 4 <= Body.Size(); at += 4) values.push_back(GetCardinal(Body.Data(), at));
  return values;
}

// Each drawing of a workbook has its own drawing id and its shape ids in clusters of its own,
// one after another; the drawing group's Dgg lists every cluster with the ids it uses.
TEST(OfficeArt, DrawingsHaveShapeIdsOfTheirOwn) {
  TmsoShapeIds ids;
  TBiffBody single;
  TmsoShapeIds one;
  one.AddDrawing(3);
  one.Dgg()->Write(single);
  EXPECT_EQ(Cardinals(single, 8), (std::vector<Cardinal>{0x404, 2, 4, 1, 1, 4}));
  struct {
    Cardinal Shapes;
    Word DrawingId;
    Cardinal FirstId, LastId;
  } const cases[] = {{3, 1, 0x400, 0x403}, {1, 2, 0x800, 0x801}, {1100, 3, 0xC00, 0xC00 + 1100}, {1, 4, 0x1400, 0x1401}};
  for (const auto& c : cases) {
    const TmsoDrawingIds d = ids.AddDrawing(c.Shapes);
    EXPECT_EQ(d.DrawingId, c.DrawingId);
    EXPECT_EQ(d.FirstId, c.FirstId);
    EXPECT_EQ(d.LastId(), c.LastId);
  }
  TBiffBody dgg;
  ids.Dgg()->Write(dgg);
  // The largest id + 1, clusters + 1, shapes with the group shapes, drawings; then the clusters,
  // the third drawing's over two of them.
  EXPECT_EQ(Cardinals(dgg, 8), (std::vector<Cardinal>{0x1402, 6, 4 + 2 + 1101 + 2, 4, 1, 4, 2, 2, 3, 1024, 3, 77, 4, 2}));
  // The drawing's own records: Dg with its id as instance, its shape count and last id, and the
  // group shape at the first id.
  TxlsMSODrawing drawing({2, 0x800, 1});
  drawing.Data().push_back(mso::ClientData());
  TMemoryStream stream;
  drawing.Save(stream, 0);
  const std::vector<Byte> bytes = Bytes(stream);
  const Byte* dg = bytes.data() + 4 + 8;
  EXPECT_EQ(GetWord(dg, 0), 2 << 4);
  EXPECT_EQ(GetWord(dg, 2), 0xF008);
  EXPECT_EQ(GetCardinal(dg, 8), 2u);
  EXPECT_EQ(GetCardinal(dg, 12), 0x801u);
  EXPECT_EQ(GetCardinal(dg + 16 + 8 + 8 + 24, 8), 0x800u);  // past the group containers and Spgr
}

TEST(OfficeArt, FixedRecords) {
  TBiffBody colors;
  mso::SplitMenuColors()->Write(colors);
  EXPECT_EQ(std::vector<Byte>(colors.Data(), colors.Data() + 8), (std::vector<Byte>{0x40, 0, 0x1E, 0xF1, 0x10, 0, 0, 0}));
}

}  // namespace
