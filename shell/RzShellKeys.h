#pragma once
// The shell controls' default keys (select all, delete, copy, cut, paste, refresh, rename) and
// the conversion between shortcuts and their texts ("Ctrl+A"). A shortcut is the key code in the
// low byte with 0x2000 Shift, 0x4000 Ctrl and 0x8000 Alt.

#include <array>

#include "platform/system/Types.h"

struct TRzShellControlDefKeyRec {
  String str;
  Word shortcut = 0;
};

constexpr Integer kShellDefKeyCount = 7;
// The string-table ids of the key texts, in table order.
constexpr Integer kShellDefKeyFirstId = 64921;

// The table, filled on the first call (texts from the string table, shortcuts from the texts);
// later calls return it as it is.
const std::array<TRzShellControlDefKeyRec, kShellDefKeyCount>& InitDefKeys();

String ShortCutToTextRz(Word ShortCut);
// 0 for a text that names no shortcut.
Word TextToShortCutRz(const String& Text);
