// Text helpers of the shell controls: trailing characters, message formatting with numbered
// inserts, and trimming and copying that never split a character in two.

#include "shell/RzShellUtils.h"

#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"

namespace {

// A character that takes two units: the pair is kept together whatever the code page.
bool StartsPair(const String& Text, std::size_t At) {
  return At + 1 < Text.size() && IsHighSurrogate(Text[At]) && IsLowSurrogate(Text[At + 1]);
}

}  // namespace

String IncludeTrailingChar(const String& Text, WideChar Char) {
  if (Text.empty()) return Text;
  WideChar last = Text.back();
  if (!IsHighSurrogate(last) && !IsLowSurrogate(last) && last == Char) return Text;
  return Text + Char;
}

String FormatStrPos(const String& Format, const std::vector<String>& Strings) {
  if (Strings.size() > 50) throw Exception(u"FormatStrPos: Too many substitution strings");
  String result;
  if (Format.empty() || !FormatMessageText(Format, Strings, result)) return u"";
  return result;
}

String DBCSTrimRight(const String& Text) {
  std::size_t end = Text.size();
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (StartsPair(Text, i)) {
      ++i;
      end = Text.size();
    } else if (Text[i] <= 32) {
      if (end == Text.size()) end = i;
    } else {
      end = Text.size();
    }
  }
  return Text.substr(0, end);
}

void AppendDBCSChar(Integer& Position, const String& Text, String& Destination) {
  auto at = static_cast<std::size_t>(Position - 1);
  Integer units = StartsPair(Text, at) ? 2 : 1;
  Destination += Text.substr(at, static_cast<std::size_t>(units));
  Position += units;
}
