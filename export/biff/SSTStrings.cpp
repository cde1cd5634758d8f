#include "export/biff/SSTStrings.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "export/biff/BIFFRecords.h"
#include "export/core/QExport4SpreadsheetCells.h"

namespace QExport4 {

namespace {

constexpr Integer kMax = biff::MaxRecordBody;
// The SST record's own fields before its first text.
constexpr Integer kHead = 8;
// A text too long for the rest of its record is cut into pieces: the first after the text's count
// and option byte, each later one after its option byte in a CONTINUE record of its own (4111
// characters fill one).
constexpr std::size_t kNextChars = 4111;

// The bytes of a stored text: count, option byte, the run count when there are runs, 16-bit
// characters and the runs.
Integer StoredSize(std::size_t length, std::size_t runBytes) {
  return static_cast<Integer>(2 * length + 3 + (runBytes > 0 ? 2 + runBytes : 0));
}

// The characters each record holds of a text that starts with Used bytes of its record taken: one
// piece when it fits. A piece ends one character early rather than between the halves of a
// surrogate pair, which readers decode piece by piece.
std::vector<std::size_t> PieceLengths(const String& text, Integer Used) {
  std::vector<std::size_t> pieces;
  std::size_t done = 0, room = static_cast<std::size_t>(kMax - Used - 3) / 2;
  while (text.size() - done > room) {
    std::size_t piece = room;
    if (IsHighSurrogate(text[done + piece - 1]) && IsLowSurrogate(text[done + piece])) --piece;
    pieces.push_back(piece);
    done += piece;
    room = kNextChars;
  }
  pieces.push_back(text.size() - done);
  return pieces;
}

std::size_t NormalisedLength(const String& value) {
  std::size_t length = value.size();
  for (std::size_t i = 0; i + 1 < value.size(); ++i)
    if (value[i] == u'\r' && value[i + 1] == u'\n') --length;
  return length;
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

String TsstStrings::Prepared(const String& Value) const {
  String text = NormaliseLineBreaks(Value);
  if (text.size() > MaxLength) {
    if (!FAutoTruncateValue) throw ExlsFileError(u"String too large!");
    text = CutSpreadsheetCellText(text);
  }
  ReplaceLoneSurrogates(text);
  return text;
}

bool TsstStrings::Fits(const String& Value) const {
  return FAutoTruncateValue || Value.size() <= MaxLength || NormalisedLength(Value) <= MaxLength;
}

void TsstStrings::GrowIndex() {
  std::vector<TSlot> slots(std::max<std::size_t>(1024, FSlots.size() * 2));
  const std::size_t mask = slots.size() - 1;
  for (const TSlot& slot : FSlots) {
    if (slot.Entry == 0) continue;
    std::size_t at = slot.Hash & mask;
    while (slots[at].Entry != 0) at = (at + 1) & mask;
    slots[at] = slot;
  }
  FSlots.swap(slots);
}

Cardinal TsstStrings::AddString(const String& Value) {
  String text = Prepared(Value);
  if (2 * (FPlainCount + 1) > FSlots.size()) GrowIndex();
  const auto hash = static_cast<Cardinal>(std::hash<std::u16string_view>{}(text));
  const std::size_t mask = FSlots.size() - 1;
  std::size_t at = hash & mask;
  for (; FSlots[at].Entry != 0; at = (at + 1) & mask) {
    if (FSlots[at].Hash != hash) continue;
    TsstString& found = *FPlainList[FSlots[at].Entry - 1];
    if (found.FValue != text) continue;
    ++found.FRefCount;
    ++FTotalCount;
    return found.FID;
  }
  auto item = std::make_unique<TsstString>();
  item->FID = static_cast<Cardinal>(FPlainList.size());
  item->FValue = std::move(text);
  item->FRefCount = 1;
  FSlots[at] = {item->FID + 1, hash};
  ++FPlainCount;
  PlaceInLayout(item->FValue, 0);
  FPlainList.push_back(std::move(item));
  return FPlainList.back()->FID;
}

Cardinal TsstStrings::AddString(const String& Value, const std::vector<Byte>& Runs) {
  String text = Prepared(Value);
  if (Runs.empty() || Runs.size() % 4 != 0 || text != Value || StoredSize(text.size(), Runs.size()) > kMax - kHead)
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
  PlaceInLayout(item->FValue, Runs.size());
  FPlainList.push_back(std::move(item));
  return FPlainList.back()->FID;
}

void TsstStrings::PlaceInLayout(const String& Text, std::size_t RunBytes) {
  const Integer n = StoredSize(Text.size(), RunBytes);
  // A text that does not fit the rest of the record starts a new one; but the first goes into the
  // SST record itself, where readers look for it.
  if (FCurrentSize + n > kMax && FUniqueCount > 0) {
    FContinueList.push_back(FCurrentSize);
    FCurrentSize = 0;
  }
  Integer last = n;
  if (FCurrentSize + n > kMax) {  // never a text with runs
    const std::vector<std::size_t> pieces = PieceLengths(Text, FCurrentSize);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
      const Integer bytes = static_cast<Integer>(2 * pieces[i] + (i == 0 ? 3 : 1));
      FContinueList.push_back((i == 0 ? FCurrentSize : 0) + bytes);
      FTotalSize += bytes;
    }
    FCurrentSize = 0;
    last = static_cast<Integer>(2 * pieces.back() + 1);
  }
  FTotalSize += last;
  FCurrentSize += last;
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
  Integer written = kHead;
  auto nextRich = FRunsById.begin();  // in id order, as the entries are
  for (const auto& item : FPlainList) {
    const String& text = item->FValue;
    const bool rich = nextRich != FRunsById.end() && nextRich->first == item->FID;
    const Integer n = StoredSize(text.size(), rich ? nextRich->second.size() : 0);
    if (written + n > kMax && item != FPlainList.front()) {
      written = 0;
      beginRecord(biff::CONTINUE);
    }
    if (rich) {  // always fits one record
      const std::vector<Byte>& runs = (nextRich++)->second;
      out.U16(Word(text.size())).U8(1 | 8).U16(Word(runs.size() / 4)).Chars(text).Bytes(runs.data(), runs.size());
      written += n;
      continue;
    }
    if (written + n <= kMax) {
      out.U16(Word(text.size())).U8(1).Chars(text);
      written += n;
      continue;
    }
    const std::vector<std::size_t> pieces = PieceLengths(text, written);
    out.U16(Word(text.size())).U8(1).Chars(text.substr(0, pieces[0]));
    std::size_t done = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      beginRecord(biff::CONTINUE);
      out.U8(1).Chars(text.substr(done, pieces[i]));
      done += pieces[i];
      written = static_cast<Integer>(2 * pieces[i] + 1);
    }
  }
  WriteChecked(Stream, out.Data(), out.Size());
}

}  // namespace QExport4
