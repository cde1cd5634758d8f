#include "export/biff/SSTStrings.h"

#include <algorithm>

#include "export/biff/BIFFRecords.h"

namespace QExport4 {

namespace {

constexpr Integer kMax = biff::MaxRecordBody;
// A text too long for one record is cut into pieces of the option byte and 4110 (first piece,
// after its count) or 4111 characters: 8223 bytes each.
constexpr Integer kPiece = 8223;
constexpr std::size_t kFirstChars = 4110;
constexpr std::size_t kNextChars = 4111;

// The bytes of a stored text: count, option byte, the run count when there are runs, 16-bit
// characters and the runs.
Integer StoredSize(std::size_t length, std::size_t runBytes) {
  return static_cast<Integer>(2 * length + 3 + (runBytes > 0 ? 2 + runBytes : 0));
}

String NormaliseLineBreaks(const String& value) {
  if (value.find(u'\r') == String::npos) return value;
  String result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != u'\r') {
      result += value[i];
      continue;
    }
    result += u'\n';
    if (i + 1 < value.size() && value[i + 1] == u'\n') ++i;
  }
  return result;
}

// A surrogate without its partner is no character: readers that decode the text as UTF-16
// refuse the whole workbook over it, so it is stored as U+FFFD.
void ReplaceLoneSurrogates(String& text) {
  const auto high = [](Char c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto low = [](Char c) { return c >= 0xDC00 && c <= 0xDFFF; };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (high(text[i]) && i + 1 < text.size() && low(text[i + 1]))
      ++i;
    else if (high(text[i]) || low(text[i]))
      text[i] = 0xFFFD;
  }
}

}  // namespace

Integer CompareSSTText(const String& a, const String& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

String TsstStrings::Prepared(const String& Value) const {
  String text = NormaliseLineBreaks(Value);
  if (text.size() > MaxLength) {
    if (!FAutoTruncateValue) throw ExlsFileError(u"String too large!");
    text.resize(MaxLength);
  }
  ReplaceLoneSurrogates(text);
  return text;
}

Cardinal TsstStrings::AddString(const String& Value) {
  String text = Prepared(Value);
  auto it = std::lower_bound(FSortedList.begin(), FSortedList.end(), text,
                             [](const TsstString* item, const String& v) { return CompareSSTText(item->FValue, v) < 0; });
  if (it != FSortedList.end() && (*it)->FValue == text) {
    ++(*it)->FRefCount;
    ++FTotalCount;
    return (*it)->FID;
  }
  auto item = std::make_unique<TsstString>();
  item->FID = static_cast<Cardinal>(FPlainList.size());
  item->FValue = std::move(text);
  item->FRefCount = 1;
  FSortedList.insert(it, item.get());
  PlaceInLayout(StoredSize(item->FValue.size(), 0));
  FPlainList.push_back(std::move(item));
  return FPlainList.back()->FID;
}

Cardinal TsstStrings::AddString(const String& Value, const std::vector<Byte>& Runs) {
  String text = Prepared(Value);
  if (Runs.empty() || Runs.size() % 4 != 0 || text != Value || StoredSize(text.size(), Runs.size()) > kMax)
    return AddString(Value);
  const auto [found, added] = FRichIndex.try_emplace({text, Runs}, static_cast<Cardinal>(FPlainList.size()));
  if (!added) {
    ++FPlainList[found->second]->FRefCount;
    ++FTotalCount;
    return found->second;
  }
  auto item = std::make_unique<TsstString>();
  item->FID = found->second;
  item->FValue = std::move(text);
  item->FRefCount = 1;
  FRunsById[item->FID] = Runs;
  PlaceInLayout(StoredSize(item->FValue.size(), Runs.size()));
  FPlainList.push_back(std::move(item));
  return FPlainList.back()->FID;
}

void TsstStrings::PlaceInLayout(Integer n) {
  if (FCurrentSize + n > kMax) {
    FContinueList.push_back(FCurrentSize);
    FCurrentSize = 0;
  }
  if (n > kMax) {
    do {
      FContinueList.push_back(kPiece);
      FTotalSize += kPiece;
      n -= kPiece - 1;  // the next piece repeats the option byte
    } while (n > kMax);
  }
  FTotalSize += n;
  FCurrentSize += n;
  ++FTotalCount;
  ++FUniqueCount;
}

void TsstStrings::Save(TStream& Stream) {
  FContinueList.push_back(FCurrentSize);
  std::size_t continueIndex = 0;
  TBiffBody out;
  auto beginRecord = [&](Word id) { out.U16(id).U16(Word(FContinueList[continueIndex++])); };
  beginRecord(biff::SST);
  out.U32(FTotalCount).U32(FUniqueCount);
  Integer written = 8;
  auto nextRich = FRunsById.begin();  // in id order, as the entries are
  for (const auto& item : FPlainList) {
    const String& text = item->FValue;
    const bool rich = nextRich != FRunsById.end() && nextRich->first == item->FID;
    const Integer n = StoredSize(text.size(), rich ? nextRich->second.size() : 0);
    if (written + n > kMax) {
      written = 0;
      beginRecord(biff::CONTINUE);
    }
    if (rich) {  // always fits one record
      const std::vector<Byte>& runs = (nextRich++)->second;
      out.U16(Word(text.size())).U8(1 | 8).U16(Word(runs.size() / 4)).Chars(text).Bytes(runs.data(), runs.size());
      written += n;
      continue;
    }
    if (n <= kMax) {
      out.U16(Word(text.size())).U8(1).Chars(text);
      written += n;
      continue;
    }
    out.U16(Word(text.size())).U8(1).Chars(text.substr(0, kFirstChars));
    std::size_t done = kFirstChars;
    while (done < text.size()) {
      const std::size_t piece = std::min(kNextChars, text.size() - done);
      beginRecord(biff::CONTINUE);
      out.U8(1).Chars(text.substr(done, piece));
      done += piece;
      written = static_cast<Integer>(2 * piece + 1);
    }
  }
  WriteChecked(Stream, out.Data(), out.Size());
}

}  // namespace QExport4
