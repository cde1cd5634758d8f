// Text helpers of the shell controls: trailing characters, message formatting with numbered
// inserts, trimming and copying that never split a character in two, and the name a label edit
// asks for.

#include "shell/RzShellUtils.h"

#include <algorithm>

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

String EditedName(const String& Before, const String& Edited) {
  const std::size_t n = Edited.size(), shorter = std::min(Before.size(), n);
  // The edit left a start and an end as they were; between them [from, to) is what was typed.
  std::size_t kept = 0, keptEnd = 0;
  while (kept < shorter && Before[kept] == Edited[kept]) ++kept;
  while (keptEnd < shorter - kept && Before[Before.size() - 1 - keptEnd] == Edited[n - 1 - keptEnd]) ++keptEnd;
  std::size_t from = kept, to = n - keptEnd;
  auto blank = [&](std::size_t At) { return Edited[At] <= u' '; };
  std::size_t lead = 0, trail = 0;
  while (lead < n && blank(lead)) ++lead;
  while (trail < n && blank(n - 1 - trail)) ++trail;
  // Typed blanks that begin or end the whole name go.
  if (from <= lead)
    while (from < to && blank(from)) ++from;
  if (to >= n - trail)
    while (to > from && blank(to - 1)) --to;
  return Edited.substr(0, kept) + Edited.substr(from, to - from) + Edited.substr(n - keptEnd);
}
