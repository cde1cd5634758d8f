/*
 * Turns text into bytes of the chosen charset and hands them to the stream in one WriteBuffer call
 * per text. AppendEncodedText encodes for both the free WriteEncodedText and the writer's DoWrite,
 * which the line helpers end in too. The writer asks the virtual Charset() at each write, so a
 * class that overrides it changes the text and the byte-order mark together.
 */
#include "export/core/QExport4Writer.h"

#include "export/core/QExport4.h"
#include "export/core/QExport4Common.h"
#include "platform/system/Utf8Append.h"

namespace QExport4 {

void AppendEncodedText(std::string& Bytes, const String& S, TQExportCharsetType Charset) {
  switch (Charset) {
    case ectLocalANSI: Bytes += WideToCodePage(S, 0); break;
    case ectLocalOEM: Bytes += WideToCodePage(S, 1); break;
    case ectLocalMAC: Bytes += WideToCodePage(S, 2); break;
    case ectUTF8: AppendUTF8(Bytes, S); break;
    case ectUTF16:
      Bytes.reserve(Bytes.size() + S.size() * 2);
      // Low byte first: U+20AC goes out as AC 20. Surrogates pass through as the two units they
      // are.
      for (Char c : S) Bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      break;
    case ectUTF32:
      Bytes.reserve(Bytes.size() + S.size() * 4);
      for (std::size_t i = 0; i < S.size();) {
        // NextCodePoint moves i past what it read, which is why the loop has no increment of its
        // own.
        const char32_t cp = NextCodePoint(S, i);
        for (int shift = 0; shift < 32; shift += 8) Bytes += static_cast<char>((cp >> shift) & 0xFF);
      }
      break;
  }
}

void WriteEncodedText(TStream* Stream, const String& S, TQExportCharsetType Charset) {
  if (S.empty()) return;
  std::string bytes;
  AppendEncodedText(bytes, S, Charset);
  Stream->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

// The bytes go through a buffer the writer keeps, so a row costs no allocation of its own.
void TQExportWriter::DoWrite(const String& S) {
  if (!FOwner || S.empty()) return;
  FBytes.clear();
  AppendEncodedText(FBytes, S, Charset());
  FStream->WriteBuffer(FBytes.data(), static_cast<Integer>(FBytes.size()));
}

TQExportCharsetType TQExportWriter::Charset() const { return FOwner ? FOwner->CharsetType() : ectUTF8; }

void TQExportWriter::CharLine(Char Chr, Integer Count) { WriteLn(String(Count > 0 ? Count : 0, Chr)); }

String TQExportWriter::PadL(const String& S, Char Chr, Integer Count) {
  if (static_cast<Integer>(S.size()) > Count) return S.substr(0, Count > 0 ? Count : 0);
  // The check above guarantees that Count is not below the size, so the unsigned subtraction
  // cannot wrap.
  return String(Count - S.size(), Chr) + S;
}

String TQExportWriter::PadR(const String& S, Char Chr, Integer Count) {
  if (static_cast<Integer>(S.size()) > Count) return S.substr(0, Count > 0 ? Count : 0);
  return S + String(Count - S.size(), Chr);
}

String TQExportWriter::PadC(const String& S, Char Chr, Integer Count) {
  if (static_cast<Integer>(S.size()) >= Count) return S.substr(0, Count > 0 ? Count : 0);
  // "abc" centred in 6 has a fill of 3: one character goes left and two go right.
  const std::size_t fill = Count - S.size();
  return String(fill / 2, Chr) + S + String(fill - fill / 2, Chr);
}

void TQExportWriter::WriteSignature() {
  if (!FOwner) return;
  // The UTF-32 mark ends in zero bytes, so the marks are written with explicit lengths, not as C
  // strings.
  static constexpr char kUtf8[] = "\xEF\xBB\xBF", kUtf16[] = "\xFF\xFE", kUtf32[] = "\xFF\xFE\0\0";
  switch (Charset()) {
    case ectUTF8: FStream->WriteBuffer(kUtf8, 3); break;
    case ectUTF16: FStream->WriteBuffer(kUtf16, 2); break;
    case ectUTF32: FStream->WriteBuffer(kUtf32, 4); break;
    default: break;
  }
}

String TQExportWriter::AlignToStr(TQExportColAlign Value) {
  switch (Value) {
    case ecaLeft: return u"Left alignment";
    case ecaCenter: return u"Center alignment";
    case ecaRight: return u"Right alignment";
  }
  return u"Unknown alignment";
}

}  // namespace QExport4
