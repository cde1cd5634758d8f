/*
 * Converts text between UTF-16 and 8-bit bytes, with code of its own for the UTF-8, UTF-16 and
 * UTF-32 pages and through iconv for the rest. Public calls funnel into Decode or Encode, which
 * resolve the placeholder page numbers, pick one of the two routes and return false when iconv has
 * no converter for the page. The whole-string functions turn that false into an exception, the
 * Win32-style ones into a last-error code and a result of 0. iconv descriptors carry conversion
 * state and sit in a per-thread cache, so ConverterFor resets a descriptor each time it hands one
 * out.
 */
#include "platform/system/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/system/Composition.h"
#include "platform/system/Exceptions.h"
#include "platform/system/OsError.h"

namespace {

// ---- The user's pages, from the locale -------------------------------------------------------

struct UserPages {
  Cardinal ansi, oem, mac;
};

// The first variable that is set and not empty wins; an empty one counts as unset. The fallback
// "C" matches no language in PagesForLocale and so ends at its default pages.
std::string LocaleForPages() {
  for (const char* name : {"FG_CODEPAGE_LOCALE", "LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "C";
}

// Only language and territory decide, so a UTF-8 locale still gets a legacy page: "zh_TW.UTF-8" is
// cut to "zh_TW", split into "zh" and "TW", and yields 950/950/10002. The comparisons are
// case-sensitive.
UserPages PagesForLocale(const std::string& locale) {
  // "zh_CN.UTF-8@x" -> language "zh", territory "CN".
  auto end = locale.find_first_of(".@");
  // Without a "." or "@", end is npos and substr keeps the whole string.
  std::string name = locale.substr(0, end);
  auto sep = name.find_first_of("_-");
  std::string language = name.substr(0, sep);
  std::string territory = sep == std::string::npos ? "" : name.substr(sep + 1);
  if (language == "zh") {
    if (territory == "TW" || territory == "HK" || territory == "MO") return {950, 950, 10002};
    // Also taken by a bare "zh" with no territory.
    return {936, 936, 10008};
  }
  if (language == "ja") return {932, 932, 10001};
  if (language == "ko") return {949, 949, 10003};
  if (language == "ru") return {1251, 866, 10007};
  return {1252, 850, 10000};
}

UserPages CurrentPages() { return PagesForLocale(LocaleForPages()); }

// ---- iconv names and descriptors -------------------------------------------------------------

std::string IconvName(Cardinal cp) {
  // Pages whose iconv name is not simply "CP" plus the number. Anything absent falls through to
  // that rule, so 1252 becomes "CP1252".
  static const std::map<Cardinal, const char*> names = {
      {65000, "UTF-7"},           {20127, "ANSI_X3.4-1968"},  {20866, "KOI8-R"},
      {21866, "KOI8-U"},          {20932, "EUC-JP"},          {51932, "EUC-JP"},
      {20936, "GB2312"},          {51936, "EUC-CN"},          {51949, "EUC-KR"},
      {50220, "ISO-2022-JP"},     {50221, "ISO-2022-JP"},     {50222, "ISO-2022-JP"},
      {54936, "GB18030"},         {10000, "MACINTOSH"},       {10001, "SHIFT_JIS"},
      {10002, "BIG5"},            {10003, "EUC-KR"},          {10007, "MAC-CYRILLIC"},
      {10008, "EUC-CN"},          {10029, "MAC-CENTRALEUROPE"}, {10079, "MAC-IS"},
      {10017, "MACUKRAINIAN"},    {28591, "ISO-8859-1"},      {28592, "ISO-8859-2"},
      {28593, "ISO-8859-3"},      {28594, "ISO-8859-4"},      {28595, "ISO-8859-5"},
      {28596, "ISO-8859-6"},      {28597, "ISO-8859-7"},      {28598, "ISO-8859-8"},
      {28599, "ISO-8859-9"},      {28603, "ISO-8859-13"},     {28605, "ISO-8859-15"},
  };
  auto it = names.find(cp);
  if (it != names.end()) return it->second;
  return "CP" + std::to_string(cp);
}

// Owns one iconv descriptor and closes it on destruction. Copying is deleted because two owners
// would close the same descriptor twice. Construction does not throw when iconv lacks the pair, so
// Valid must be checked before the handle is used.
class Converter {
public:
  // iconv_open takes the target encoding first and the source second.
  Converter(const std::string& to, const std::string& from)
      : FHandle(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (Valid()) iconv_close(FHandle);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return FHandle != reinterpret_cast<iconv_t>(-1); }
  iconv_t Handle() const { return FHandle; }
  // A call with null buffers puts the descriptor back into its initial state, dropping whatever an
  // interrupted conversion left behind.
  void Reset() { iconv(FHandle, nullptr, nullptr, nullptr, nullptr); }

private:
  iconv_t FHandle;
};

enum Direction { toUnicode, fromUnicode };

// iconv's own internal form (UCS-4 in host order) on the Unicode side: a one-step conversion
// reports the exact position of an unmappable character without rescanning the input, which
// keeps text with many such characters linear.
static_assert(sizeof(wchar_t) == 4, "WCHAR_T must be UCS-4");
const char* const wideName = "WCHAR_T";

// One descriptor per page and direction per thread: iconv descriptors are not shareable.
Converter* ConverterFor(Cardinal cp, Direction direction) {
  // Entries are not removed, so a returned pointer stays good until its thread ends. It must not
  // be passed to another thread.
  thread_local std::map<std::pair<Cardinal, int>, std::unique_ptr<Converter>> cache;
  auto key = std::make_pair(cp, static_cast<int>(direction));
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::string name = IconvName(cp);
    auto make = [&](const std::string& n) {
      return direction == toUnicode ? std::make_unique<Converter>(wideName, n)
                                    : std::make_unique<Converter>(n, wideName);
    };
    auto converter = make(name);
    // Only names built by the "CP" rule get a second try: 1252 is opened as "CP1252", then as
    // "WINDOWS-1252".
    if (!converter->Valid() && name.rfind("CP", 0) == 0) converter = make("WINDOWS-" + std::to_string(cp));
    // A failure is cached as null, so an unsupported page is looked up in iconv just once per
    // thread and direction.
    if (!converter->Valid()) converter.reset();
    it = cache.emplace(key, std::move(converter)).first;
  }
  // Fetching the same page and direction again in the middle of a conversion would wipe its state.
  // The two directions are separate descriptors and do not disturb each other.
  if (it->second) it->second->Reset();
  return it->second.get();
}

// Pages handled without iconv. UTF-7 is not among them and goes through the iconv table.
bool IsUnicodePage(Cardinal cp) {
  return cp == CP_UTF8 || cp == CP_UTF16LE || cp == CP_UTF16BE || cp == CP_UTF32LE ||
         cp == CP_UTF32BE;
}

// The Windows 125x tables give the bytes they leave undefined in 0x80..0x9F the C1 control of
// the same value, so every byte survives a trip through String (binary data travels that way).
bool IsWindowsSingleBytePage(Cardinal cp) { return cp >= 1250 && cp <= 1258; }

// ---- Decoding --------------------------------------------------------------------------------

struct Decoded {
  String text;
  bool invalid = false;  // some input was not valid in the page
};

Decoded DecodeUnicode(std::string_view in, Cardinal cp) {
  Decoded d;
  if (cp == CP_UTF8) {
    d.text = UTF8ToString(in);
    d.invalid = UTF8Encode(d.text) != in;  // valid UTF-8 is exactly what re-encoding gives
    return d;
  }
  // The cast through Byte stops a char above 0x7F from being sign-extended into the upper bits.
  auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<Byte>(in[i])); };
  std::size_t width = (cp == CP_UTF16LE || cp == CP_UTF16BE) ? 2 : 4;
  bool little = cp == CP_UTF16LE || cp == CP_UTF32LE;
  // Rounds down to complete units: 7 bytes of UTF-16 give 6, and the odd byte is dealt with after
  // the loop.
  std::size_t whole = in.size() / width * width;
  for (std::size_t i = 0; i < whole; i += width) {
    char32_t v = 0;
    // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
    for (std::size_t k = 0; k < width; ++k) v |= byte(i + k) << (8 * (little ? k : width - 1 - k));
    // Only 32-bit units are range-checked. 16-bit units pass one by one, surrogates included,
    // because a pair is made of two valid units.
    if (width == 4 && (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))) {
      v = 0xFFFD;
      d.invalid = true;
    }
    AppendCodePoint(d.text, v);
  }
  if (whole != in.size()) {
    d.text.push_back(0xFFFD);  // a unit cut short
    d.invalid = true;
  }
  return d;
}

// Converts through a fixed buffer, emptying it after each iconv call. iconv moves src and srcLeft
// past what it consumed, so each round resumes where the last one stopped. The descriptor must
// come freshly reset.
Decoded DecodeWithIconv(std::string_view in, Cardinal cp, Converter& conv) {
  Decoded d;
  d.text.reserve(in.size());
  wchar_t buffer[1024];
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  while (true) {
    char* dst = reinterpret_cast<char*>(buffer);
    std::size_t dstLeft = sizeof buffer;
    std::size_t r = srcLeft ? iconv(conv.Handle(), &src, &srcLeft, &dst, &dstLeft)
                            : iconv(conv.Handle(), nullptr, nullptr, &dst, &dstLeft);
    // Saved at once, since appending to the string may allocate and change errno.
    int err = errno;
    // Emptied before the result is examined, because a call that fails may already have converted
    // the characters ahead of the bad one.
    for (wchar_t* p = buffer; p < reinterpret_cast<wchar_t*>(dst); ++p) AppendCodePoint(d.text, static_cast<char32_t>(*p));
    if (r != static_cast<std::size_t>(-1)) {
      if (srcLeft == 0) break;
      continue;
    }
    // The buffer was full, which is no fault of the input; the next round continues with an empty
    // one.
    if (err == E2BIG) continue;
    // EILSEQ: an undefined sequence; EINVAL: a sequence cut short at the end.
    Byte b = static_cast<Byte>(*src);
    // If iconv rejects byte 0x81 on page 1252, the text gets U+0081 and the input does not count
    // as invalid.
    if (err == EILSEQ && IsWindowsSingleBytePage(cp) && b >= 0x80 && b <= 0x9F) {
      d.text.push_back(b);
    } else {
      d.text.push_back(0xFFFD);
      d.invalid = true;
    }
    // The remaining bytes are one unfinished sequence, already represented by a single U+FFFD;
    // another try would stop at the same place.
    if (err == EINVAL) break;
    // Skips one byte rather than the whole presumed sequence, so a valid character right after a
    // bad lead byte is still decoded.
    ++src;
    --srcLeft;
    conv.Reset();
  }
  return d;
}

// ---- Encoding --------------------------------------------------------------------------------

struct EncodeOptions {
  // Encoding itself looks at WC_COMPOSITECHECK and WC_DISCARDNS, and only on the iconv route;
  // WC_ERR_INVALID_CHARS is applied afterwards by WideCharToMultiByte.
  DWORD flags = 0;
  // Appended byte for byte without conversion, so it must already be in the target page; it may be
  // longer than one byte.
  std::string defaultChar = "?";
};

struct Encoded {
  std::string bytes;
  // Stays false for the Unicode pages, which have no use for a default character.
  bool usedDefault = false;
  bool invalid = false;  // a lone surrogate (only the UTF pages report it)
};

// Writes the low width bytes of v: 0x20AC with width 2 becomes AC 20 in little-endian order and 20
// AC in big-endian order.
void AppendUnit(std::string& out, char32_t v, std::size_t width, bool little) {
  for (std::size_t k = 0; k < width; ++k)
    out.push_back(static_cast<char>((v >> (8 * (little ? k : width - 1 - k))) & 0xFF));
}

// Looks at the neighbour on the matching side: in D83D DE00 neither half is lone, while D83D
// followed by 0041 is.
bool IsLoneSurrogateAt(std::u16string_view s, std::size_t i) {
  char16_t c = s[i];
  if (IsHighSurrogate(c)) return !(i + 1 < s.size() && IsLowSurrogate(s[i + 1]));
  if (IsLowSurrogate(c)) return !(i > 0 && IsHighSurrogate(s[i - 1]));
  return false;
}

Encoded EncodeUnicode(std::u16string_view in, Cardinal cp) {
  Encoded e;
  for (std::size_t i = 0; i < in.size(); ++i)
    if (IsLoneSurrogateAt(in, i)) e.invalid = true;
  if (cp == CP_UTF8) {
    e.bytes = UTF8Encode(in);
    return e;
  }
  bool little = cp == CP_UTF16LE || cp == CP_UTF32LE;
  if (cp == CP_UTF16LE || cp == CP_UTF16BE) {
    // Units are copied as they stand, so a lone surrogate is written unchanged and shows only in
    // the invalid flag.
    for (char16_t c : in) AppendUnit(e.bytes, c, 2, little);
    return e;
  }
  for (std::size_t i = 0; i < in.size();) {
    // NextCodePoint moves i forward, which is why the loop header has no increment. A surrogate
    // value coming back means an unpaired one, which UTF-32 cannot hold.
    char32_t v = NextCodePoint(in, i);
    if (IsSurrogate(v)) v = 0xFFFD;
    AppendUnit(e.bytes, v, 4, little);
  }
  return e;
}

// Undefined C1 slots of a Windows 125x page (see IsWindowsSingleBytePage).
bool IsUndefinedC1Slot(Cardinal cp, char16_t c) {
  // Asks iconv to decode the single byte; a refusal means the slot is undefined. On page 1252 the
  // byte 0x80 is the euro sign, so U+0080 is not such a slot and takes the default character
  // instead.
  if (!IsWindowsSingleBytePage(cp) || c < 0x80 || c > 0x9F) return false;
  Converter* conv = ConverterFor(cp, toUnicode);
  if (!conv) return false;
  char byte = static_cast<char>(c);
  char* src = &byte;
  std::size_t srcLeft = 1;
  char out[8];
  char* dst = out;
  std::size_t dstLeft = sizeof out;
  bool undefined = iconv(conv->Handle(), &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1);
  conv->Reset();
  return undefined;
}

// Requires a page that has a converter; Encode checks this beforehand, and the pointer is not
// tested again here.
Encoded EncodeWithIconv(std::u16string_view text, Cardinal cp, const EncodeOptions& options) {
  Encoded e;
  // Declared outside the if because text becomes a view of it and is read further down.
  String composed;
  if (options.flags & WC_COMPOSITECHECK) {
    composed = ComposeText(text);
    text = composed;
  }
  // Code points; a lone surrogate becomes a value no page maps, so it takes the default char.
  constexpr wchar_t loneSurrogate = 0x7FFFFFFF;
  // One element per code point, so stepping over a failed character is one fixed-size move, even
  // for characters that take two UTF-16 units.
  std::wstring in;
  in.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = NextCodePoint(text, i);
    if (IsSurrogate(c)) c = loneSurrogate;
    in.push_back(static_cast<wchar_t>(c));
  }
  e.bytes.reserve(text.size());

  Converter* conv = ConverterFor(cp, fromUnicode);
  char buffer[4096];
  char* src = reinterpret_cast<char*>(in.data());
  std::size_t srcLeft = in.size() * sizeof(wchar_t);
  while (true) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    std::size_t r = srcLeft ? iconv(conv->Handle(), &src, &srcLeft, &dst, &dstLeft)
                            : iconv(conv->Handle(), nullptr, nullptr, &dst, &dstLeft);
    int err = errno;
    e.bytes.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (r != static_cast<std::size_t>(-1)) {
      if (srcLeft == 0) break;
      continue;
    }
    if (err == E2BIG) continue;
    // The character at src has no form in the page.
    std::size_t index = static_cast<std::size_t>(src - reinterpret_cast<char*>(in.data())) / sizeof(wchar_t);
    // src stops at the start of a 4-byte element, so the division is exact: byte offset 12 is
    // element 3.
    auto c = static_cast<char32_t>(in[index]);
    // The range test must come before the cast to 16 bits, or U+10081 would be cut to U+0081 and
    // pass for a C1 control.
    if (c < 0x10000 && IsUndefinedC1Slot(cp, static_cast<char16_t>(c))) {
      e.bytes.push_back(static_cast<char>(c));
    } else if ((options.flags & WC_DISCARDNS) && index > 0 && IsNonSpacingMark(c)) {
      // the mark goes; its base character stays
    } else {
      e.bytes += options.defaultChar;
      e.usedDefault = true;
    }
    src += sizeof(wchar_t);
    srcLeft -= sizeof(wchar_t);
  }
  return e;
}

// ---- Shared front ends -----------------------------------------------------------------------

bool Decode(std::string_view in, Cardinal cp, Decoded& out) {
  // Resolving first means the cache is keyed by real page numbers. False reports a missing
  // converter only; bad bytes are recorded in out.invalid.
  cp = ResolveCodePage(cp);
  if (IsUnicodePage(cp)) {
    out = DecodeUnicode(in, cp);
    return true;
  }
  Converter* conv = ConverterFor(cp, toUnicode);
  if (!conv) return false;
  out = DecodeWithIconv(in, cp, *conv);
  return true;
}

bool Encode(std::u16string_view in, Cardinal cp, const EncodeOptions& options, Encoded& out) {
  cp = ResolveCodePage(cp);
  if (IsUnicodePage(cp)) {
    out = EncodeUnicode(in, cp);
    return true;
  }
  // Tests for existence only; EncodeWithIconv fetches the descriptor again from the cache.
  if (!ConverterFor(cp, fromUnicode)) return false;
  out = EncodeWithIconv(in, cp, options);
  return true;
}

// Callers pass the number they were given, before resolution, so a failing CP_ACP is reported as
// page 0.
[[noreturn]] void RaiseUnknownPage(Cardinal cp) {
  throw EConvertError(u"Code page " + UTF8ToString(std::to_string(cp)) +
                      u" is not supported on this system");
}

}  // namespace

// The environment is read on each call, so a changed locale variable takes effect at the next
// conversion that uses a placeholder page.
Cardinal GetACP() { return CurrentPages().ansi; }
Cardinal GetOEMCP() { return CurrentPages().oem; }
Cardinal GetMACCP() { return CurrentPages().mac; }

Cardinal ResolveCodePage(Cardinal codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP: return GetACP();
    case CP_OEMCP: return GetOEMCP();
    case CP_MACCP: return GetMACCP();
    default: return codePage;
  }
}

bool IsValidCodePage(Cardinal codePage) {
  Cardinal cp = ResolveCodePage(codePage);
  // Tests the decoding direction only; the descriptor it opens stays cached for later use.
  return IsUnicodePage(cp) || ConverterFor(cp, toUnicode) != nullptr;
}

AnsiString StringToCodePage(const String& text, Cardinal codePage) {
  Encoded e;
  if (!Encode(text, codePage, EncodeOptions{}, e)) RaiseUnknownPage(codePage);
  // The explicit move is needed: a member of a local object would otherwise be copied on return.
  return std::move(e.bytes);
}

String CodePageToString(std::string_view bytes, Cardinal codePage) {
  Decoded d;
  if (!Decode(bytes, codePage, d)) RaiseUnknownPage(codePage);
  return std::move(d.text);
}

AnsiString StringToAnsi(const String& text) { return StringToCodePage(text, CP_ACP); }
String AnsiToString(std::string_view bytes) { return CodePageToString(bytes, CP_ACP); }

// Converts the whole input before looking at the output size. A size query therefore costs a full
// conversion, and a buffer that is too small is left unwritten.
int MultiByteToWideChar(Cardinal codePage, DWORD flags, const char* multiByte, int multiByteCount,
                        WideChar* wide, int wideCount) {
  if (!multiByte || multiByteCount == 0 || multiByteCount < -1 || wideCount < 0 ||
      (wideCount > 0 && !wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is part of the input, so "abc" yields 4 units. An explicit count
  // converts exactly that many bytes and adds no terminator.
  std::size_t size = multiByteCount == -1 ? std::strlen(multiByte) + 1 : static_cast<std::size_t>(multiByteCount);
  Decoded d;
  if (!Decode(std::string_view(multiByte, size), codePage, d)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (d.invalid && (flags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  int needed = static_cast<int>(d.text.size());
  if (wideCount == 0) return needed;
  if (needed > wideCount) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(wide, d.text.data(), d.text.size() * sizeof(WideChar));
  return needed;
}

int WideCharToMultiByte(Cardinal codePage, DWORD flags, const WideChar* wide, int wideCount,
                        char* multiByte, int multiByteCount, const char* defaultChar,
                        bool* usedDefaultChar) {
  if (!wide || wideCount == 0 || wideCount < -1 || multiByteCount < 0 ||
      (multiByteCount > 0 && !multiByte)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::size_t size = wideCount == -1 ? std::char_traits<char16_t>::length(wide) + 1 : static_cast<std::size_t>(wideCount);
  EncodeOptions options;
  options.flags = flags;
  // An empty string is treated like null and leaves "?" in place.
  if (defaultChar && *defaultChar) options.defaultChar = defaultChar;
  Encoded e;
  if (!Encode(std::u16string_view(wide, size), codePage, options, e)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Only the Unicode route sets invalid; on an iconv page a lone surrogate becomes the default
  // character and the call succeeds.
  if (e.invalid && (flags & WC_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // Set before the size checks, so a size query or a short buffer reports it too; the earlier
  // failures leave it untouched.
  if (usedDefaultChar) *usedDefaultChar = e.usedDefault;
  int needed = static_cast<int>(e.bytes.size());
  if (multiByteCount == 0) return needed;
  if (needed > multiByteCount) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(multiByte, e.bytes.data(), e.bytes.size());
  return needed;
}

// The answer depends on the byte value alone, so it means something only at a character boundary:
// trail bytes can fall into the same ranges. Pages not listed, UTF-8 among them, give false.
bool IsDBCSLeadByteEx(Cardinal codePage, Byte b) {
  switch (ResolveCodePage(codePage)) {
    case 932:
    // Two ranges, because the bytes between them include the single-byte half-width katakana.
    case 10001: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 10002: return b >= 0x81 && b <= 0xFE;
    case 10003:
    case 10008: return b >= 0xA1 && b <= 0xFE;
    default: return false;
  }
}

bool IsDBCSLeadByte(Byte b) { return IsDBCSLeadByteEx(CP_ACP, b); }
