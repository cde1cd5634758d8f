// Shortcut texts and the default key table.

#include "shell/RzShellKeys.h"

#include <mutex>

#include "platform/system/ResourceStrings.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

// Converts shortcuts to texts and back, and builds the default key table on top of that.
// ShortCutToTextRz supplies the key names for both directions: TextToShortCutRz strips the
// modifiers, then searches for the code whose text equals the rest, so a name changed in KeyName
// changes for reading too. InitDefKeys sends its texts through the same parser and keeps the
// result for later calls.
constexpr Word kShift = 0x2000, kCtrl = 0x4000, kAlt = 0x8000;

String KeyName(Byte Key) {
  switch (Key) {
    case 8: return u"BkSp";
    case 9: return u"Tab";
    case 13: return u"Enter";
    case 27: return u"Esc";
    case 32: return u"Space";
    case 33: return u"PgUp";
    case 34: return u"PgDn";
    case 35: return u"End";
    case 36: return u"Home";
    case 37: return u"Left";
    case 38: return u"Up";
    case 39: return u"Right";
    case 40: return u"Down";
    case 45: return u"Ins";
    case 46: return u"Del";
    default: break;
  }
  // Digits and capital letters have their own character as key code: 65 gives "A".
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return String(1, static_cast<char16_t>(Key));
  if (Key >= 96 && Key <= 105) return String(1, static_cast<char16_t>(Key - 48));  // the number pad
  // 112 gives "F1", 135 gives "F24".
  if (Key >= 112 && Key <= 135) return u"F" + IntToStr(static_cast<Integer>(Key - 111));
  // The empty name makes ShortCutToTextRz write a number instead.
  return {};
}

// Strips Prefix from the front of Text, ignoring case.
bool StripPrefix(String& Text, const String& Prefix) {
  if (Text.size() < Prefix.size() || CompareText(Text.substr(0, Prefix.size()), Prefix) != 0) return false;
  Text.erase(0, Prefix.size());
  return true;
}

}  // namespace

String ShortCutToTextRz(Word ShortCut) {
  String name = KeyName(static_cast<Byte>(ShortCut & 0xFF));
  // A key without a name of its own is written as the whole shortcut's number.
  if (name.empty()) name = u"#" + IntToStr(static_cast<Integer>(ShortCut));
  String text;
  // Written in this fixed order; TextToShortCutRz takes the prefixes in any order.
  if (ShortCut & kShift) text += u"Shift+";
  if (ShortCut & kCtrl) text += u"Ctrl+";
  if (ShortCut & kAlt) text += u"Alt+";
  return text + name;
}

Word TextToShortCutRz(const String& Text) {
  String rest = Text;
  Word modifiers = 0;
  // Each pass takes one prefix off the front until none is found: "Alt+Shift+F5" leaves "F5" and
  // 0xA000.
  for (bool stripped = true; stripped;) {
    stripped = true;
    if (StripPrefix(rest, u"Shift+")) modifiers |= kShift;
    else if (StripPrefix(rest, u"^") || StripPrefix(rest, u"Ctrl+")) modifiers |= kCtrl;
    else if (StripPrefix(rest, u"Alt+")) modifiers |= kAlt;
    else stripped = false;
  }
  // Modifiers alone name no key.
  if (rest.empty()) return 0;
  // The lowest matching code wins: "5" gives 53, not the number pad's 101, which has the same
  // text. "Ctrl+A" arrives here as "A", matches 65 and returns as 0x4041.
  for (Word code = 8; code <= 0x255; ++code)
    if (CompareText(ShortCutToTextRz(code), rest) == 0) return code | modifiers;
  return 0;
}

const std::array<TRzShellControlDefKeyRec, kShellDefKeyCount>& InitDefKeys() {
  static std::array<TRzShellControlDefKeyRec, kShellDefKeyCount> keys;
  static std::once_flag filled;
  // If the filling throws, the flag stays unset and the next call tries again.
  std::call_once(filled, [] {
    static const char16_t* const texts[kShellDefKeyCount] = {u"Ctrl+A", u"Del", u"Ctrl+C", u"Ctrl+X",
                                                             u"Ctrl+V", u"F5",  u"F2"};
    for (Integer i = 0; i < kShellDefKeyCount; ++i) {
      // The English texts, unless a translation is already in the table.
      if (!ProgramStrings().Contains(kShellDefKeyFirstId + i)) ProgramStrings().Add(kShellDefKeyFirstId + i, texts[i]);
      keys[i].str = LoadStr(kShellDefKeyFirstId + i);
      // Parsed from the loaded text, so a translation can change the key itself; a text the parser
      // cannot read gives 0.
      keys[i].shortcut = TextToShortCutRz(keys[i].str);
    }
  });
  return keys;
}
