// The workbook model's building blocks: RK numbers, cell names, error names, reading across
// CONTINUE records, the model's strings and string table, the record factory and the cell
// records, each against the byte layouts BIFF8 readers expect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "export/biff/OfficeArt.h"
#include "export/biff/XLSWorkbookModel.h"
#include "platform/system/FloatText.h"
#include "platform/system/Format.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/StringUtils.h"

using namespace QExport4;

namespace {

std::vector<Byte> Bytes(std::initializer_list<int> values) {
  std::vector<Byte> bytes;
  for (int v : values) bytes.push_back(Byte(v));
  return bytes;
}

// A record header and body as they stand in a stream.
std::vector<Byte> Rec(Word id, const std::vector<Byte>& body) {
  // The header is four bytes, the id and then the length, both as words. The length counts the
  // body alone, so a reader reaches the next record by adding 4 to it.
  std::vector<Byte> out(4 + body.size());
  SetWord(out.data(), 0, id);
  SetWord(out.data(), 2, Word(body.size()));
  std::copy(body.begin(), body.end(), out.begin() + 4);
  return out;
}

std::vector<Byte> Saved(const TbiffRecord& r) {
  TMemoryStream stream;
  r.Save(&stream);
  // The bytes are copied out because the stream, and the memory it lends here, ends with this
  // function.
  const auto* p = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(p, p + stream.Size());
}

// Runs f and returns the message of the exception it raises. E is named by the caller and F
// deduced. An exception of another type is not caught and fails the test, and a call that raises
// nothing yields a text that matches none of the expected messages.
template <class E, class F>
String MessageOf(F f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return u"(nothing raised)";
}

TEST(XlsModelUtils, RKEncodingAndDecoding) {
  struct Case {
    double value;
    bool ok;
    Cardinal rk;
  };
  // The two low bits of an RK number are flags: bit 0 means divided by 100, bit 1 means a 30-bit
  // integer instead of the top of a double. So 0.03 is the top of 3.0 with bit 0 set, and
  // 123456.78 is 12345678 shifted left by two with both bits set, 0x02F1853B. 536870911 is the
  // largest such integer; 0.001 and 536870913 fit none of the forms.
  for (const Case& c : {Case{1.0, true, 0x3FF00000}, Case{0.5, true, 0x3FE00000}, Case{0.03, true, 0x40080001},
                        Case{0.1, true, 0x40240001}, Case{123456.78, true, 0x02F1853B}, Case{536870911, true, 0x7FFFFFFE},
                        Case{-536870912, true, 0xC1C00000}, Case{3, true, 0x40080000}, Case{0.001, false, 0},
                        Case{536870913, false, 0}}) {
    Cardinal rk = 0;
    EXPECT_EQ(EncodeRK(c.value, rk), c.ok) << c.value;
    if (!c.ok) continue;
    EXPECT_EQ(rk, c.rk) << c.value;
    EXPECT_EQ(DecodeRK(rk), c.value) << c.value;
  }
  // Decoding must also take forms the encoder was not asked for above: here the top of 1.0 with
  // the division flag, which gives 0.01.
  EXPECT_EQ(DecodeRK(0x3FF00001), 0.01);
}

TEST(XlsModelUtils, DateFormatsAreToldByTheirLettersOutsideLiteralsAndBrackets) {
  // Brackets are not simply skipped: elapsed-time parts such as [h] and [mm] make a date format,
  // while a colour or locale in brackets does not. The last case has its date letters in the
  // second section, so looking at the first section is not enough.
  for (const char16_t* date : {u"m/d/yy", u"YYYY-MM-DD", u"yyyy\\-mm\\-dd", u"[h]:mm:ss", u"[mm]", u"[$-409]d-mmm",
                               u"h:mm AM/PM", u"0.00;[Red]dd"})
    EXPECT_TRUE(IsDateTimeFormat(date)) << UTF8Encode(date);
  // Each trap here has a date letter that must not count: the d of [Red], the s inside quotes, the
  // d after a backslash and the s that is a fill character after an asterisk.
  for (const char16_t* number : {u"#,##0.00;[Red]-#,##0.00", u"0\" pcs\"", u"0.0\\d", u"_(* #,##0_)", u"0*s",
                                 u"[$\u20ac-407] #,##0.00", u"General", u"@", u"0.00E+00", u""})
    EXPECT_FALSE(IsDateTimeFormat(number)) << UTF8Encode(number);
}

TEST(XlsModelUtils, CellNamesAndErrorNames) {
  // ColToLetters counts columns from 1 and treats 0 like 1. There is no zero digit in this
  // numbering, so 26 is Z, 27 is AA and 702, which is 26 * 26 + 26, is ZZ.
  for (auto [col, letters] : {std::pair{1, u"A"}, {26, u"Z"}, {27, u"AA"}, {52, u"AZ"}, {256, u"IV"}, {702, u"ZZ"}, {0, u"A"}})
    EXPECT_EQ(ColToLetters(col), letters) << col;
  // CellName takes row before column and counts both from 0, unlike ColToLetters: row 9 and column
  // 2 are C10.
  EXPECT_EQ(CellName(9, 2), u"C10");
  EXPECT_EQ(CellName(0, 0), u"A1");
  EXPECT_EQ(ErrorCodeToText(0x2A), u"#N/A");
  // The two directions treat unknown input differently. An unknown code becomes #NULL!, whereas an
  // unknown text raises, and the match is case-sensitive, so #n/a is refused although #N/A is a
  // valid name.
  EXPECT_EQ(ErrorCodeToText(99), u"#NULL!");
  EXPECT_EQ(TextToErrorCode(u"#REF!"), 0x17);
  EXPECT_EQ(MessageOf<ExlsFileError>([] { TextToErrorCode(u"#n/a"); }), u"Invalid cell error code: '#n/a'");
}

// A body of 4 bytes left and a CONTINUE record of 10: 6 bytes take 4 and 2.
TEST(XlsModelUtils, ReadMemRunsIntoTheContinueRecord) {
  TbiffRecord first(nullptr, 0x00FC, Bytes({0, 0, 1, 2, 3, 4}));
  auto* next = new TbiffContinue(nullptr, biff::CONTINUE, Bytes({5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // From here the first record owns the CONTINUE record, so next is never deleted by the test.
  first.AddContinue(next);
  TbiffRecord* record = &first;
  Integer offset = 2;
  Byte out[6];
  // ReadMem takes the record and offset by reference and moves both on. Four bytes come from the
  // first body and two from the next, which leaves the position at offset 2 of the CONTINUE
  // record.
  ReadMem(record, offset, 6, out);
  EXPECT_EQ(std::vector<Byte>(out, out + 6), Bytes({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(record, next);
  EXPECT_EQ(offset, 2);
  // A null target skips bytes without copying. From offset 2, eight bytes reach the end of the
  // ten-byte body exactly, so one more byte has nowhere to come from and raises.
  ReadMem(record, offset, 8, nullptr);
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { ReadMem(record, offset, 1, nullptr); }), u"Error reading record");
  // A second CONTINUE record is refused and stays the caller's.
  TbiffContinue extra(nullptr, biff::CONTINUE, {});
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { first.AddContinue(&extra); }),
            u"Trying to add more than one CONTINUE record to the same record");
  EXPECT_EQ(first.Continue(), next);
  // The total covers the whole chain with its headers: 4 + 6 for the first record and 4 + 10 for
  // the CONTINUE record, 24 in all.
  EXPECT_EQ(first.TotalSize(), 6 + 4 + 14);
}

// Strings across CONTINUE records: an 8-bit start that the next piece turns 16-bit, and a 16-bit
// string whose next piece is 8-bit.
TEST(XlsModelStrings, StringsReadAcrossContinueRecords) {
  {
    TbiffRecord r(nullptr, 0x00FC, Bytes({10, 0, 0, 'a', 'b', 'c', 'd'}));
    // A continued string starts its next piece with an option byte of its own, here 1 for 16-bit
    // characters. It is not a character: the count of 10 is met by four letters before the break
    // and six after it.
    std::vector<Byte> rest = {1};
    for (Char c : String(u"ef中hij")) rest.push_back(Byte(c)), rest.push_back(Byte(c >> 8));
    r.AddContinue(new TbiffContinue(nullptr, biff::CONTINUE, rest));
    TbiffRecord* at = &r;
    Integer offset = 0;
    TxlsString s(true, offset, at);
    EXPECT_TRUE(s.HasWideChar());
    EXPECT_EQ(s.Value(), u"abcdef中hij");
    EXPECT_TRUE(s.ShortData().empty());
    // The offset now belongs to the CONTINUE record: one option byte and six 16-bit characters, 13
    // bytes.
    EXPECT_EQ(offset, Integer(rest.size()));
  }
  {
    TbiffRecord r(nullptr, 0x00FC, Bytes({4, 0, 1, 'x', 0, 'y', 0}));
    // The option byte 0 switches to one byte per character, and each byte is widened to the code
    // unit of the same value, so 0xE9 becomes é. The string as a whole stays 16-bit.
    r.AddContinue(new TbiffContinue(nullptr, biff::CONTINUE, Bytes({0, 0xE9, 'z'})));
    TbiffRecord* at = &r;
    Integer offset = 0;
    TxlsString s(true, offset, at);
    EXPECT_TRUE(s.HasWideChar());
    EXPECT_EQ(s.Value(), u"xyéz");
  }
}

TEST(XlsModelStrings, SizesAndOrder) {
  // The record lives just as long as the call, so the returned string must hold its own copy of
  // whatever it needs from the body.
  const auto read = [](const std::vector<Byte>& body) {
    TbiffRecord r(nullptr, 0x00FC, body);
    TbiffRecord* at = &r;
    Integer offset = 0;
    return TxlsString(true, offset, at);
  };
  EXPECT_EQ(read(Bytes({3, 0, 0, 'a', 'b', 'c'})).TotalSize(), 6);
  // Option 8 announces formatting runs. The size is 2 for the count, 1 option byte, 2 for the
  // number of runs, 3 characters and two runs of 4 bytes, 16 together.
  EXPECT_EQ(read(Bytes({3, 0, 8, 2, 0, 'a', 'b', 'c', 0, 0, 1, 0, 2, 0, 0, 0})).TotalSize(), 16);
  // Option 4 announces a trailing block with a four-byte length: 2 + 1 + 4 + 3 + 10 makes 20.
  // Saving must write that block back as well.
  const TxlsString farEast = read(Bytes({3, 0, 4, 10, 0, 0, 0, 'a', 'b', 'c', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(farEast.TotalSize(), 20);
  TMemoryStream saved;
  farEast.Save(saved);
  EXPECT_EQ(saved.Size(), 20);
  // The array holds just the start of a string, since GetStrLen works the length out from it: five
  // 16-bit characters with two runs need 2 + 1 + 2 + 10 + 8 = 23 bytes. A limit of 23 is enough
  // and 22 raises.
  const Byte bytes[] = {5, 0, 9, 2, 0};
  EXPECT_EQ(GetStrLen(true, bytes, 23, 0, 0, false), 23);
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { GetStrLen(true, bytes, 22, 0, 0, false); }), u"Error reading record");

  const TxlsString narrow(false, u"zz"), wideA(true, u"a"), wideB(true, u"b"), wideLong(true, u"aa");
  EXPECT_LT(narrow.Compare(wideA), 0);  // a 1-byte count first
  EXPECT_LT(read(Bytes({2, 0, 0, 'z', 'z'})).Compare(wideA), 0);  // 8-bit before 16-bit
  EXPECT_LT(wideB.Compare(wideLong), 0);  // shorter first
  EXPECT_LT(wideA.Compare(wideB), 0);
  EXPECT_EQ(wideA.Compare(TxlsString(true, u"a")), 0);
  // The one-byte count reaches 255, so a short string of 256 characters cannot be expressed and is
  // refused.
  EXPECT_EQ(MessageOf<ExlsFileError>([] { TxlsString(false, String(256, u'x')); }), u"Invalid String record");
}

// The table groups whole strings into records of at most 8223 bytes.
TEST(XlsModelStrings, TableSavesWholeStringsPerRecord) {
  TbiffSSTList list;
  TxlsSSTIndex index(list);
  // 8 count bytes + a 16-bit string of 4103 bytes + an 8-bit one of 4112 fill the SST record to
  // 8223 bytes; the next string starts a CONTINUE record.
  list.Add(new TxlsSSTEntry(String(2050, u'a')));
  // A text handed over as a String is stored 16-bit, so the 8-bit entry has to be read from a
  // record. Its two count bytes and option byte make 4112 with the 4109 characters.
  std::vector<Byte> narrow(3 + 4109, 'b');
  narrow[0] = Byte(4109 & 0xFF), narrow[1] = Byte(4109 >> 8), narrow[2] = 0;
  TbiffRecord narrowRecord(nullptr, 0x00FC, narrow);
  TbiffRecord* at = &narrowRecord;
  Integer offset = 0;
  list.Add(new TxlsSSTEntry(std::make_unique<TxlsString>(true, offset, at)));
  list.Add(new TxlsSSTEntry(String(u"c")));
  // The header holds two different numbers: references summed over the entries, 1 + 1 + 2 = 4, and
  // distinct strings, 3. The third entry is referenced twice to keep them apart.
  list.Items(0)->IncRef(), list.Items(1)->IncRef(), list.Items(2)->IncRef(), list.Items(2)->IncRef();
  TMemoryStream stream;
  list.Save(stream);
  const auto* p = static_cast<const Byte*>(stream.Memory());
  EXPECT_EQ(GetWord(p, 0), biff::SST);
  EXPECT_EQ(GetWord(p, 2), 8223);
  EXPECT_EQ(GetCardinal(p, 4), 4u);  // references
  EXPECT_EQ(GetCardinal(p, 8), 3u);  // strings
  EXPECT_EQ(GetWord(p, 4 + 8223), biff::CONTINUE);
  // A string that begins in a CONTINUE record has no extra option byte before it: count, option
  // byte and one 16-bit character are 5 bytes.
  EXPECT_EQ(GetWord(p, 4 + 8223 + 2), 5);
  EXPECT_EQ(stream.Size(), list.TotalSize());
  EXPECT_EQ(list.Items(2)->TableIndex(), 2);

  // A string longer than a record goes on in a CONTINUE record after an option byte, and
  // reads back whole.
  TbiffSSTList longText;
  longText.Add(new TxlsSSTEntry(String(4200, u'x')));
  longText.Add(new TxlsSSTEntry(String(u"after")));
  TMemoryStream saved;
  longText.Save(saved);
  EXPECT_EQ(saved.Size(), longText.TotalSize());
  const auto* q = static_cast<const Byte*>(saved.Memory());
  std::vector<std::pair<Word, Word>> headers;
  // Steps from header to header by the stored length, so a wrong length anywhere would show as a
  // wrong list of headers.
  for (Int64 at = 0; at + 4 <= saved.Size(); at += 4 + GetWord(q, Integer(at + 2)))
    headers.emplace_back(GetWord(q, Integer(at)), GetWord(q, Integer(at + 2)));
  // The counts, the string's count and option byte and 4106 characters; an option byte, the
  // other 94 characters and "after".
  EXPECT_EQ(headers, (std::vector<std::pair<Word, Word>>{{biff::SST, 8223}, {biff::CONTINUE, 1 + 188 + 13}}));
  EXPECT_EQ(q[4 + 8223 + 4], 1);  // the option byte the characters resume after
  // LoadRecord expects the header to have been read already and the stream to stand at the body,
  // hence the four bytes taken first. It also collects the CONTINUE record, without which the long
  // text could not be completed.
  saved.SetPosition(0);
  Byte header[4];
  saved.Read(header, 4);
  std::unique_ptr<TbiffRecord> sst(LoadRecord(nullptr, saved, header));
  TbiffSSTList read;
  read.Load(static_cast<TbiffSST&>(*sst));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.Items(0)->Value().Value(), String(4200, u'x'));
  EXPECT_EQ(read.Items(1)->Value().Value(), u"after");
}

TEST(XlsModelStrings, AddStringAndClearEmptyEntries) {
  TbiffSSTList list;
  TxlsSSTIndex index(list);
  EXPECT_EQ(list.AddString(u"one"), 0);
  EXPECT_EQ(list.AddString(u"two"), 1);
  EXPECT_EQ(list.AddString(u"three"), 2);
  EXPECT_EQ(list.AddString(u"two"), 1);
  EXPECT_EQ(list.Count(), 3);
  // AddString by itself adds no reference, so "one" is left at zero and is the entry
  // ClearEmptyEntries removes. "two" and "three" move down to 0 and 1, and the lookup must follow:
  // "three" is found at 1 and "one" is added anew at 2.
  list.Items(1)->IncRef(), list.Items(2)->IncRef();
  list.ClearEmptyEntries();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0)->Index(), 0);
  EXPECT_EQ(list.Items(1)->Index(), 1);
  EXPECT_EQ(list.AddString(u"three"), 1);
  EXPECT_EQ(list.AddString(u"one"), 2);
  // Entries the list's own operations take out leave nothing behind in the lookup.
  list.Delete(0);  // "two"
  EXPECT_EQ(list.AddString(u"three"), 0);
  EXPECT_EQ(list.AddString(u"two"), 2);
  list.Clear();
  EXPECT_EQ(list.AddString(u"one"), 0);
  EXPECT_EQ(list.Count(), 1);
}

// The model's lists refuse an index outside them as the platform's lists do.
TEST(XlsModelLists, IndexesOutsideAListAreRefused) {
  const String refused = u"List index out of bounds (%d)";
  TbiffRecordList list;
  auto* record = new TbiffRecord(nullptr, 0x0012, {});
  // A refused Insert does not take the record, which is why the same pointer can be inserted on
  // the next line. An index equal to the count is valid for Insert but not for Get, Put or Delete.
  EXPECT_EQ(MessageOf<EListError>([&] { list.Insert(1, record); }), Format(refused, {1}));
  list.Insert(0, record);  // at the end
  EXPECT_EQ(MessageOf<EListError>([&] { list.Get(-1); }), Format(refused, {-1}));
  EXPECT_EQ(MessageOf<EListError>([&] { list.Put(1, nullptr); }), Format(refused, {1}));
  EXPECT_EQ(MessageOf<EListError>([&] { list.Delete(2); }), Format(refused, {2}));
  EXPECT_EQ(list.Count(), 1);
  TxlsColInfoList columns;
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Insert(1, {}); }), Format(refused, {1}));
  columns.Insert(0, {4, 256, 15, 0});
  // Inserting at 0 pushes column 4 back. The list keeps the order it is given, so ascending
  // columns are up to the caller.
  columns.Insert(0, {2, 512, 15, 0});
  EXPECT_EQ(columns.Items(0).Column, 2);
  EXPECT_EQ(MessageOf<EListError>([&] { columns.Items(2); }), Format(refused, {2}));
  TxlsMSODrawing drawing;
  TMemoryStream out;
  EXPECT_EQ(MessageOf<EListError>([&] { drawing.Save(out, 0); }), Format(refused, {0}));
}

TEST(XlsModelRecords, SaveSplitsLongBodiesAndChainsContinues) {
  const auto pieces = [](const std::vector<Byte>& out) {
    std::vector<std::pair<Word, Word>> headers;
    for (std::size_t at = 0; at + 4 <= out.size(); at += 4 + GetWord(out.data(), Integer(at + 2)))
      headers.emplace_back(GetWord(out.data(), Integer(at)), GetWord(out.data(), Integer(at + 2)));
    return headers;
  };
  using P = std::vector<std::pair<Word, Word>>;
  // An ordinary record holds at most 8220 body bytes, a little less than the string table's 8223.
  // One byte more goes into a CONTINUE record, id 0x003C.
  EXPECT_EQ(pieces(Saved(TbiffRecord(nullptr, 0x0012, std::vector<Byte>(8220)))), (P{{0x0012, 8220}}));
  EXPECT_EQ(pieces(Saved(TbiffRecord(nullptr, 0x0012, std::vector<Byte>(8221)))), (P{{0x0012, 8220}, {0x003C, 1}}));
  TbiffRecord empty(nullptr, 0x00EB, {});
  empty.AddContinue(new TbiffContinue(nullptr, biff::CONTINUE, std::vector<Byte>(10)));
  // A record with an empty body still writes its header, because the CONTINUE record has to follow
  // something: 4 + 4 + 10 = 18 bytes.
  EXPECT_EQ(pieces(Saved(empty)), (P{{0x00EB, 0}, {0x003C, 10}}));
  EXPECT_EQ(empty.TotalSize(), 18);

  TbiffBoundSheet sheet(nullptr, biff::BOUNDSHEET, std::vector<Byte>(8));
  EXPECT_EQ(sheet.Name(), u"");
  // The layout is the id, a two-byte character count, an option byte of 1 and then four 16-bit
  // characters.
  TbiffFormat format(nullptr, biff::FORMAT, Bytes({0xA4, 0, 4, 0, 1, '0', 0, '.', 0, '0', 0, '0', 0}));
  EXPECT_EQ(format.Format(), u"0.00");
  EXPECT_EQ(format.FormatID(), 0xA4);
  // The body is filled with 0xFF so that the zero below must have been written: SetReserved stores
  // 0 whatever value it is passed.
  TbiffDimensions dims(nullptr, biff::DIMENSIONS, std::vector<Byte>(14, 0xFF));
  dims.SetReserved(0x1234);
  EXPECT_EQ(GetWord(dims.Data(), 12), 0);
  // A field past a short body is refused, not read.
  TbiffFont font(nullptr, biff::FONT, std::vector<Byte>(16));
  // The word puts a length of 5 at byte 14 and the 16-bit option at byte 15. The name would need
  // ten more bytes, but the body ends at 16, so Name raises.
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { SetWord(font.Data(), 14, 0x0105), font.Name(); }), u"Error reading record");
}

// The factory: CONTINUE chains, a STRING record only behind a formula, the next header left in
// the stream.
TEST(XlsModelRecords, LoadRecordChainsContinuesAndRefusesAStrayString) {
  const auto stream = [](std::initializer_list<std::vector<Byte>> records) {
    auto s = std::make_unique<TMemoryStream>();
    for (const auto& r : records) s->Write(r.data(), Integer(r.size()));
    // The caller passes the first header separately, so the stream starts behind it, at the body.
    s->SetPosition(4);
    return s;
  };
  const auto load = [](TStream& s, const std::vector<Byte>& first) {
    return std::unique_ptr<TbiffRecord>(LoadRecord(nullptr, s, first.data()));
  };
  const std::vector<Byte> unknown = Rec(0x00EC, Bytes({1, 2}));
  {
    auto s = stream({unknown, Rec(biff::CONTINUE, Bytes({3})), Rec(biff::CONTINUE, Bytes({4, 5})), Rec(0x0012, Bytes({0, 0}))});
    auto r = load(*s, unknown);
    ASSERT_NE(r->Continue(), nullptr);
    // Each CONTINUE record hangs on the one before it, since a record accepts a single one. The
    // third record of another kind ends the chain.
    ASSERT_NE(r->Continue()->Continue(), nullptr);
    EXPECT_EQ(r->Continue()->Continue()->DataSize(), 2);
    EXPECT_EQ(r->TotalSize(), 6 + 5 + 6);
    // The loader has to read the next header to see whether the chain goes on, and must then step
    // back: 4 + 2 + 5 + 6 = 17 is where that header begins.
    EXPECT_EQ(s->Position(), 4 + 2 + 5 + 6);  // before the next header
  }
  std::vector<Byte> number(14);
  const std::vector<Byte> numberRec = Rec(biff::NUMBER, number);
  const std::vector<Byte> stringRec = Rec(0x0207, Bytes({1, 0, 0, 'x'}));
  {
    auto s = stream({numberRec, stringRec});
    EXPECT_EQ(MessageOf<ExlsFileError>([&] { load(*s, numberRec); }), u"Error reading Excel records. File invalid");
  }
  std::vector<Byte> formula(22);
  // The result fills bytes 6 to 13 of the body. With 0xFFFF in its last word it is not a number,
  // and the zero in its first byte makes it a text, which the following STRING record supplies.
  SetWord(formula.data(), 12, 0xFFFF);  // a text result
  const std::vector<Byte> formulaRec = Rec(biff::FORMULA, formula);
  {
    auto s = stream({formulaRec, stringRec});
    auto r = load(*s, formulaRec);
    EXPECT_NE(dynamic_cast<TbiffFormula*>(r.get()), nullptr);
  }
  {
    auto s = stream({numberRec});
    // The header still promises 14 bytes but 11 are left, so the load must fail instead of
    // returning a partly filled record.
    s->SetSize(s->Size() - 3);
    EXPECT_EQ(MessageOf<Exception>([&] { load(*s, numberRec); }), u"Error reading Excel records. File invalid");
  }
  {  // a cell record shorter than row and column
    const std::vector<Byte> shortBlank = Rec(biff::BLANK, Bytes({1, 0, 2}));
    auto s = stream({shortBlank});
    EXPECT_EQ(MessageOf<ExlsFileError>([&] { load(*s, shortBlank); }), u"Record with ID 0x201 is invalid");
  }
}

// Cells of a workbook: XF 0 plain, XF 1 formatted as a date (format 14), one shared string.
class XlsModelCells : public ::testing::Test {
protected:
  void SetUp() override {
    TxlsGlobals& g = File.Workbook().Globals();
    // A cell names its XF by position in the list, so the order of adding matters: format 0 gives
    // XF 0 and format 14 gives XF 1.
    for (Word format : {0, 14}) {
      std::vector<Byte> xf(20);
      SetWord(xf.data(), 2, format);
      g.XFList().Add(new TbiffXF(&g, biff::XF, xf));
    }
    // This puts the text at index 0 with no reference yet; the cells built in the tests are what
    // count it up.
    g.SSTList().AddString(u"shared");
    Sheet = std::make_unique<TxlsWorkSheet>(&File.Workbook());
  }
  // Builds a cell record from the six bytes the cells share, row, column and XF index, followed by
  // the tail for its kind. A value therefore begins at offset 6 of the body.
  template <class T>
  std::unique_ptr<T> Cell(Word id, Word row, Word col, Word xf, std::vector<Byte> tail) {
    std::vector<Byte> body(6);
    SetWord(body.data(), 0, row), SetWord(body.data(), 2, col), SetWord(body.data(), 4, xf);
    body.insert(body.end(), tail.begin(), tail.end());
    return std::make_unique<T>(Sheet.get(), id, std::move(body));
  }
  static std::vector<Byte> Double(double v) {
    std::vector<Byte> b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  }

  // File is declared before Sheet because members are destroyed in reverse order: the sheet was
  // built on the workbook and has to go first.
  TxlsFile File;
  std::unique_ptr<TxlsWorkSheet> Sheet;
};

TEST_F(XlsModelCells, NumbersBooleansAndErrors) {
  auto number = Cell<TbiffNumber>(biff::NUMBER, 0, 0, 0, Double(2.5));
  EXPECT_EQ(number->AsString(), FloatToStr(2.5));
  EXPECT_TRUE(number->IsFloat());
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { number->AsBoolean(); }), u"Cannot access cell 'A1' as type Boolean");
  auto blank = Cell<TbiffBlank>(biff::BLANK, 9, 2, 0, {});
  EXPECT_TRUE(VarIsNull(blank->AsVariant()));
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { blank->SetAsFloat(1); }), u"Cannot access cell 'C10' as type Float");

  // The first byte is the value and the second tells its kind: 1 for an error code, 0 for a
  // Boolean. Assigning must rewrite both, so #REF! gives 0x17 and 1, and true gives 1 and 0.
  auto error = Cell<TbiffBoolErr>(biff::BOOLERR, 0, 1, 0, Bytes({0x07, 1}));
  EXPECT_EQ(VarToStr(error->AsVariant()), u"#DIV/0!");
  error->SetAsVariant(Variant(u"#REF!"));
  EXPECT_EQ(std::vector<Byte>(error->Data() + 6, error->Data() + 8), Bytes({0x17, 1}));
  error->SetAsVariant(Variant(true));
  EXPECT_EQ(std::vector<Byte>(error->Data() + 6, error->Data() + 8), Bytes({1, 0}));
  // Null and a plain number are refused, as the record can hold just a Boolean or an error. Null
  // shows as an empty text in the message.
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { error->SetAsVariant(Null()); }), u"Invalid cell value: ''");
  EXPECT_EQ(MessageOf<Exception>([&] { error->SetAsVariant(Variant(3)); }), u"Invalid cell value: '3'");
}

TEST_F(XlsModelCells, RKNumbersAndDates) {
  // The four bytes are the RK number 0x40E54E00, the top of the double 43632. XF 1 with its date
  // format turns it into a date, and having no fraction it counts as a date without a time.
  auto date = Cell<TbiffRK>(0x027E, 0, 0, 1, Bytes({0x00, 0x4E, 0xE5, 0x40}));
  EXPECT_EQ(date->CellType(), bctDateTime);
  EXPECT_EQ(date->AsDateTime(), 43632.0);
  EXPECT_TRUE(date->IsDateOnly());
  EXPECT_FALSE(date->IsTimeOnly());
  auto number = Cell<TbiffRK>(0x027E, 0, 1, 0, Bytes({0x00, 0x00, 0xF0, 0x3F}));
  EXPECT_EQ(number->CellType(), bctNumeric);
  // The body is kept for comparison because a value that no RK form can hold must be refused
  // before anything is written.
  const std::vector<Byte> before(number->Data(), number->Data() + 10);
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { number->SetAsFloat(0.001); }), u"Invalid cell value: '" + FloatToStr(0.001) + u"'");
  EXPECT_EQ(std::vector<Byte>(number->Data(), number->Data() + 10), before);
  number->SetAsFloat(0.03);
  EXPECT_EQ(GetCardinal(number->Data(), 6), 0x40080001u);
}

TEST_F(XlsModelCells, FormulaResults) {
  struct Case {
    std::vector<Byte> result;
    Variant value;
  };
  // A last word of 0xFFFF marks a result that is not a number. The first byte then tells the kind,
  // 1 Boolean, 2 error, 0 text, and the third holds the Boolean or error code. The text case has
  // no STRING record behind it here and so reads as empty.
  const Case cases[] = {
      {Double(7), Variant(7.0)},
      {Bytes({1, 0, 0, 0, 0, 0, 0xFF, 0xFF}), Variant(false)},
      {Bytes({1, 0, 1, 0, 0, 0, 0xFF, 0xFF}), Variant(true)},
      {Bytes({2, 0, 0x07, 0, 0, 0, 0xFF, 0xFF}), Variant(u"#DIV/0!")},
      {Bytes({0, 0, 0, 0, 0, 0, 0xFF, 0xFF}), Variant(String())},
  };
  for (const Case& c : cases) {
    std::vector<Byte> tail = c.result;
    // Pads the tail to the 16 bytes before the expression; its last word is the expression's
    // length, at offset 20 of the body.
    tail.resize(16);
    SetWord(tail.data(), 14, 3);  // expression length
    tail.insert(tail.end(), {0x1E, 7, 0});
    auto formula = Cell<TbiffFormula>(biff::FORMULA, 0, 0, 0, tail);
    EXPECT_TRUE(formula->IsFormula());
    EXPECT_EQ(formula->AsVariant(), c.value);
    // The type is compared as well as the value, so that a Boolean result cannot pass as a number.
    EXPECT_EQ(VarType(formula->AsVariant()), VarType(c.value));
    EXPECT_EQ(formula->Expression(), Bytes({0x1E, 7, 0}));
  }
}

TEST_F(XlsModelCells, MultipleRecordsHandOutTheirCells) {
  std::vector<Byte> body = Bytes({3, 0, 4, 0});
  for (double v : {1.0, 2.0, 3.0}) {
    Cardinal rk;
    EncodeRK(v, rk);
    body.insert(body.end(), {15, 0, Byte(rk), Byte(rk >> 8), Byte(rk >> 16), Byte(rk >> 24)});
  }
  // The body closes with the last column: first column 4 and three cells make it 6. Each cell
  // before it takes six bytes, an XF index and an RK number.
  body.insert(body.end(), {6, 0});
  TbiffMulRK mulrk(Sheet.get(), 0x00BD, body);
  for (Word i = 0; i < 3; ++i) {
    ASSERT_FALSE(mulrk.Eof());
    // Cell hands out a new single RK record that the caller owns and moves on to the next column,
    // so Eof turns true after the third call.
    std::unique_ptr<TbiffCell> cell(mulrk.Cell());
    EXPECT_EQ(cell->ID(), 0x027E);
    EXPECT_EQ((std::pair{cell->Row(), cell->Col()}), (std::pair<Word, Word>{3, Word(4 + i)}));
    EXPECT_EQ(cell->AsFloat(), 1.0 + i);
    EXPECT_EQ(cell->XFIndex(), 15);
  }
  EXPECT_TRUE(mulrk.Eof());
}

// Two text cells share an entry; a new text for one moves one reference.
TEST_F(XlsModelCells, TextCellsCountTheirReferences) {
  TbiffSSTList& list = File.Workbook().Globals().SSTList();
  auto a = Cell<TbiffLabelSST>(biff::LABELSST, 0, 0, 0, Bytes({0, 0, 0, 0}));
  auto b = Cell<TbiffLabelSST>(biff::LABELSST, 1, 0, 0, Bytes({0, 0, 0, 0}));
  EXPECT_EQ(list.Items(0)->RefCount(), 2);
  b->SetAsString(u"new");
  EXPECT_EQ(list.Items(0)->RefCount(), 1);
  EXPECT_EQ(list.Items(1)->RefCount(), 1);
  // The text is already in the table, so the cell joins entry 1 instead of adding another. Entry 0
  // drops to no references but keeps its place, so indexes held by other cells stay valid.
  a->SetAsString(u"new");
  EXPECT_EQ(list.Items(0)->RefCount(), 0);
  EXPECT_EQ(list.Items(1)->RefCount(), 2);
  EXPECT_EQ(a->AsString(), u"new");
  // Destroying a cell gives its reference back.
  b.reset();
  EXPECT_EQ(list.Items(1)->RefCount(), 1);
  // The table has no entry 9, and the index is checked when the cell is built, before a reference
  // could be counted.
  EXPECT_EQ(MessageOf<ExlsFileError>([&] { Cell<TbiffLabelSST>(biff::LABELSST, 0, 0, 0, Bytes({9, 0, 0, 0})); }),
            u"Error reading Excel records. File invalid");
}

}  // namespace
