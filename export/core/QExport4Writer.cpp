#include "export/core/QExport4Writer.h"

#include "export/core/QExport4.h"
#include "export/core/QExport4Common.h"

namespace QExport4 {

void WriteEncodedText(TStream* Stream, const String& S, TQExportCharsetType Charset) {
  if (S.empty()) return;
  std::string bytes;
  switch (Charset) {
    case ectLocalANSI: bytes = WideToCodePage(S, 0); break;
    case ectLocalOEM: bytes = WideToCodePage(S, 1); break;
    case ectLocalMAC: bytes = WideToCodePage(S, 2); break;
    case ectUTF8: bytes = UTF8Encode(S); break;
    case ectUTF16:
      bytes.reserve(S.size() * 2);
      for (Char c : S) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
      break;
    case ectUTF32:
      bytes.reserve(S.size() * 4);
      for (std::size_t i = 0; i < S.size();) {
        const char32_t cp = NextCodePoint(S, i);
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((cp >> shift) & 0xFF);
      }
      break;
  }
  Stream->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

void TQExportWriter::DoWrite(const String& S) {
  if (FOwner) WriteEncodedText(FStream, S, FOwner->CharsetType());
}

void TQExportWriter::CharLine(Char Chr, Integer Count) { WriteLn(String(Count > 0 ? Count : 0, Chr)); }

String TQExportWriter::PadL(const String& S, Char Chr, Integer Count) {
  if (static_cast<Integer>(S.size()) > Count) return S.substr(0, Count > 0 ? Count : 0);
  return String(Count - S.size(), Chr) + S;
}

String TQExportWriter::PadR(const String& S, Char Chr, Integer Count) {
  if (static_cast<Integer>(S.size()) > Count) return S.substr(0, Count > 0 ? Count : 0);
  return S + String(Count - S.size(), Chr);
}

String TQExportWriter::PadC(const String& S, Char Chr, Integer Count) {
  if (static_cast<Integer>(S.size()) >= Count) return S.substr(0, Count > 0 ? Count : 0);
  const std::size_t fill = Count - S.size();
  return String(fill / 2, Chr) + S + String(fill - fill / 2, Chr);
}

void TQExportWriter::WriteSignature() {
  if (!FOwner) return;
  static constexpr char kUtf8[] = "\xEF\xBB\xBF", kUtf16[] = "\xFF\xFE", kUtf32[] = "\xFF\xFE\0\0";
  switch (FOwner->CharsetType()) {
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
