/*
 * Converts the small values that workbook records hold and walks record chains on behalf of their
 * readers. ReadMem and ReadChars take the record and offset by reference and move both along, so
 * one call continues where the last one stopped, in whichever CONTINUE record that was. Their
 * bounds checks throw ExlsFileError, with the position possibly already moved. The number, name
 * and format helpers keep no state.
 */
#include "export/biff/XLSModelUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "export/biff/XLSRecordObjects.h"
#include "export/biff/XLSTables.h"

namespace QExport4 {

namespace {
[[noreturn]] void ReadError() { throw ExlsFileError(u"Error reading record"); }

// Moves to the chained CONTINUE record when the current body is used up.
void NextRecord(TbiffRecord*& Record, Integer& Offset) {
  if (!Record->Continue()) ReadError();
  Record = Record->Continue();
  Offset = 0;
}
}  // namespace

bool EncodeRK(double Value, Cardinal& RK) {
  // Factor 1 is tried first, so the hundredths bit is set just for values that need it. 0.01 fails
  // as it stands, then 0.01 * 100 = 1.0 has the high word 0x3FF00000 and gives RK 0x3FF00001.
  for (const Integer factor : {1, 100}) {
    const double y = Value * factor;
    uint64_t bits;
    std::memcpy(&bits, &y, 8);
    const Cardinal low = Cardinal(bits), high = Cardinal(bits >> 32);
    const Cardinal hundredth = factor == 100 ? 1 : 0;
    if (low == 0 && (high & 3) == 0) {
      RK = high + hundredth;
      return true;
    }
    // The bounds are those of a signed 30-bit integer, because two of the 32 bits are flags.
    // 1234567 needs too many mantissa bits for the form above and becomes 1234567 * 4 + 2 =
    // 4938270.
    if (std::trunc(y) == y && y >= -536870912.0 && y <= 536870911.0) {
      RK = Cardinal(static_cast<Integer>(std::lround(y)) * 4 + 2) + hundredth;
      return true;
    }
  }
  return false;
}

double DecodeRK(Cardinal RK) {
  double value;
  if (RK & 2) {
    // The shift is done on the signed type so that negative integers keep their sign.
    value = double(static_cast<Integer>(RK) >> 2);
  } else {
    const uint64_t bits = uint64_t(RK & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, 8);
  }
  return RK & 1 ? value / 100 : value;
}

bool IsDateTimeFormat(const String& Format) {
  const auto any = [](Char c, const char16_t* letters) { return String(letters).find(c) != String::npos; };
  bool quoted = false, skipNext = false;
  std::size_t bracket = String::npos;  // where the open bracketed section starts
  // Quotes, brackets and escapes are tracked because their letters are not format codes: the d in
  // "[Red]0.00" must not make it a date. A bracket is judged when it closes, so "[h]:mm" returns
  // true at the "]".
  for (std::size_t i = 0; i < Format.size(); ++i) {
    const Char c = Format[i];
    if (skipNext) {
      skipNext = false;
    } else if (quoted) {
      quoted = c != u'"';
    } else if (bracket != String::npos) {
      if (c != u']') continue;
      // An elapsed time ("[h]", "[mm]", "[ss]") is the one bracketed section that shows a time.
      const String inside = Format.substr(bracket + 1, i - bracket - 1);
      if (!inside.empty() && std::all_of(inside.begin(), inside.end(), [&](Char x) { return any(x, u"hmsHMS"); }))
        return true;
      bracket = String::npos;
    } else if (c == u'"') {
      quoted = true;
    } else if (c == u'[') {
      bracket = i;
    } else if (any(c, u"\\_*")) {
      skipNext = true;
    } else if (any(c, u"ymdhsYMDHS")) {
      return true;
    }
  }
  return false;
}

String ColToLetters(Integer Col) {
  // Works on the 0-based column: 28 gives n = 27, so 27 / 26 = 1 is A and 27 % 26 = 1 is B, "AB".
  // There are at most two letters, which covers columns up to 702.
  const Integer n = Col > 0 ? Col - 1 : 0;
  String letters;
  if (n / 26 > 0) letters += Char(u'A' + n / 26 - 1);
  letters += Char(u'A' + n % 26);
  return letters;
}

String RowText(Integer Row) {
  String text;
  for (char c : std::to_string(Row)) text += Char(c);
  return text;
}

String CellName(Integer Row, Integer Col) { return ColToLetters(Col + 1) + RowText(Row + 1); }

String ErrorCodeToText(Integer Code) {
  for (Integer i = 0; i < XlsErrorCount; ++i)
    if (XlsErrorCodes[i] == Code) return XlsErrorTexts[i];
  return XlsErrorTexts[0];
}

Byte TextToErrorCode(const String& Text) {
  for (Integer i = 0; i < XlsErrorCount; ++i)
    if (Text == XlsErrorTexts[i]) return XlsErrorCodes[i];
  throw ExlsFileError(u"Invalid cell error code: '%s'", {Text});
}

void ReadMem(TbiffRecord*& Record, Integer& Offset, Integer Count, Byte* Dest) {
  while (true) {
    if (!Record || Offset > Record->DataSize() || Count < 0) ReadError();
    // Moves on only while bytes are still wanted. A read that ends exactly at the end of a body
    // stays there, which lets ReadChars make the move itself and see the option byte of a
    // continued string.
    if (Offset == Record->DataSize() && Count > 0) NextRecord(Record, Offset);
    // With 10 bytes wanted and 4 left, this pass takes 4 and the next takes 6 from the following
    // body. An empty body gives 0 and the loop goes on.
    const Integer take = std::min(Count, Record->DataSize() - Offset);
    if (Dest && take > 0) std::memcpy(Dest, Record->Data() + Offset, std::size_t(take));
    Offset += take;
    Count -= take;
    if (Count == 0) return;
    if (Dest) Dest += take;
  }
}

// PieceFlags holds the width of the characters in the current body, OptionFlags the width of the
// whole string and so which buffer is filled. They differ when an 8-bit piece follows a 16-bit
// one: its characters are then widened one by one.
void ReadChars(TbiffRecord*& Record, Integer& Offset, TShortData& ShortData, Integer Count, Integer& Pos,
               Byte& PieceFlags, Byte& OptionFlags, String& WideData) {
  if (ShortData.size() < std::size_t(Count) && !(OptionFlags & 1)) ShortData.resize(std::size_t(Count));
  if (WideData.size() < std::size_t(Count) && (OptionFlags & 1)) WideData.resize(std::size_t(Count));
  while (Pos < Count) {
    if (!Record || Offset > Record->DataSize()) ReadError();
    if (Offset == Record->DataSize()) {
      // Before the first character there is no piece to continue, so the next body starts directly
      // with characters and PieceFlags stays as the caller set it.
      const bool started = Pos > 0;
      NextRecord(Record, Offset);
      if (started) {
        if (Record->DataSize() < 1) ReadError();
        PieceFlags = Record->Data()[0];
        Offset = 1;
        if ((PieceFlags & 1) && !(OptionFlags & 1)) {
          // Characters already read move to the wide buffer at the same positions, so Pos stays
          // valid.
          WideData = ShortToWide(ShortData);
          WideData.resize(std::size_t(Count));
          OptionFlags |= 1;
        }
      }
    }
    const bool wide = PieceFlags & 1;
    const Integer left = Record->DataSize() - Offset;
    const Integer chars = std::min(Count - Pos, wide ? left / 2 : left);
    if (chars == 0) {
      if (left > 0) ReadError();  // half a 16-bit character before the end of a body
      continue;
    }
    const Byte* at = Record->Data() + Offset;
    for (Integer i = 0; i < chars; ++i) {
      const Word c = wide ? GetWord(at, 2 * i) : at[i];
      if (OptionFlags & 1) WideData[std::size_t(Pos + i)] = Char(c);
      else ShortData[std::size_t(Pos + i)] = Byte(c);
    }
    Offset += wide ? 2 * chars : chars;
    Pos += chars;
  }
}

Integer GetStrLen(bool CountIs16Bit, const Byte* Data, Integer Size, Integer Pos, Integer GivenCount, bool CountGiven) {
  Integer at = Pos;
  const auto need = [&](Integer n) {
    if (at + n > Size) throw ExlsFileError(u"Error reading record");
  };
  Integer count = GivenCount;
  if (!CountGiven) {
    need(CountIs16Bit ? 2 : 1);
    count = CountIs16Bit ? GetWord(Data, at) : Data[at];
    at += CountIs16Bit ? 2 : 1;
  }
  need(1);
  const Byte options = Data[at++];
  Integer runs = 0;
  Int64 farEast = 0;
  if (options & 8) need(2), runs = GetWord(Data, at), at += 2;
  if (options & 4) need(4), farEast = GetCardinal(Data, at), at += 4;
  // Summed in 64 bits so that a huge far-east size cannot wrap before the check. A 16-bit count of
  // 3 with options 9 and 2 runs gives 2 + 1 + 2 header bytes, 6 for characters and 8 for runs: 19.
  const Int64 total = Int64(at - Pos) + Int64(count) * (options & 1 ? 2 : 1) + 4 * Int64(runs) + farEast;
  if (Pos + total > Size) throw ExlsFileError(u"Error reading record");
  return static_cast<Integer>(total);
}

String ShortToWide(const TShortData& Short) {
  String wide;
  wide.reserve(Short.size());
  for (Byte b : Short) wide += Char(b);
  return wide;
}

TShortData WideToShort(const String& Wide) {
  TShortData data;
  data.reserve(Wide.size());
  // Keeps the low byte of each character, so only text up to 0xFF survives the way back through
  // ShortToWide.
  for (Char c : Wide) data.push_back(Byte(c));
  return data;
}

}  // namespace QExport4
