#include "platform/system/Types.h"

#include <cmath>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "platform/system/FileNameText.h"
#include "platform/system/Utf8Append.h"

Currency Currency::FromDouble(double value) {
  return Currency{static_cast<Int64>(std::nearbyint(value * 10000.0))};
}

char32_t NextCodePoint(std::u16string_view s, std::size_t& i) {
  char32_t c = s[i++];
  if (IsHighSurrogate(c) && i < s.size() && IsLowSurrogate(s[i])) c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
  return c;
}

void AppendCodePoint(String& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Both conversions write into room for the longest result and cut it to size afterwards: text is
// mostly ASCII, and growing the string one character at a time cost more than the conversion.
namespace {

// What a byte that starts no UTF-8 character becomes: U+FFFD, or with Escape the unit U+DC00 + the
// byte (0x80..0xFF, so U+DC80..U+DCFF), which no valid text holds and which gives the byte back.
void DecodeUTF8(String& out, std::string_view s, bool Escape) {
  // Never more UTF-16 units than UTF-8 bytes.
  out.resize(s.size());
  char16_t* to = out.data();
  const auto n = s.size();
  for (std::size_t i = 0; i < n;) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      *to++ = c;
      ++i;
      continue;
    }
    char32_t cp;
    std::size_t len;
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { *to++ = Escape ? static_cast<char16_t>(0xDC00 + c) : char16_t{0xFFFD}; ++i; continue; }
    bool ok = i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogate code points and values past U+10FFFF are not characters.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      *to++ = Escape ? static_cast<char16_t>(0xDC00 + c) : char16_t{0xFFFD};
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *to++ = static_cast<char16_t>(cp);
    }
    i += len;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

void AssignUTF8(String& out, std::string_view s) { DecodeUTF8(out, s, false); }

String UTF8ToString(std::string_view s) {
  String out;
  AssignUTF8(out, s);
  return out;
}

namespace {

// With Escape, the units U+DC80..U+DCFF standing alone are the bytes DecodeUTF8 escaped.
void EncodeUTF8(std::string& out, std::u16string_view s, bool Escape) {
  const std::size_t start = out.size();
  // At most three bytes a UTF-16 unit (a pair's four bytes stand for two units).
  out.resize(start + s.size() * 3);
  char* to = out.data() + start;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] < 0x80) {
      *to++ = static_cast<char>(s[i++]);
      continue;
    }
    char32_t cp = NextCodePoint(s, i);
    if (Escape && cp >= 0xDC80 && cp <= 0xDCFF) {
      *to++ = static_cast<char>(cp - 0xDC00);
      continue;
    }
    if (IsSurrogate(cp)) cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
    if (cp < 0x800) {
      *to++ = static_cast<char>(0xC0 | (cp >> 6));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *to++ = static_cast<char>(0xE0 | (cp >> 12));
      *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *to++ = static_cast<char>(0xF0 | (cp >> 18));
      *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

}  // namespace

void AppendUTF8(std::string& out, std::u16string_view s) { EncodeUTF8(out, s, false); }

String FileNameToString(std::string_view bytes) {
  String out;
  DecodeUTF8(out, bytes, true);
  return out;
}

std::string FileNameToBytes(std::u16string_view text) {
  std::string out;
  EncodeUTF8(out, text, true);
  return out;
}

std::string UTF8Encode(std::u16string_view s) {
  std::string out;
  AppendUTF8(out, s);
  return out;
}

String TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return UTF8ToString(name);
}
