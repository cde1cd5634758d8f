#pragma once
// File names are bytes that need not be UTF-8. As text, each byte that starts no UTF-8 character
// is kept as the unit U+DC80..U+DCFF, which no valid text holds, and FileNameToBytes gives the
// same bytes back: a name read from a folder names the same file when handed back. Drawn or
// written as UTF-8, such a unit reads as U+FFFD.

#include <string>
#include <string_view>

#include "platform/system/Types.h"

String FileNameToString(std::string_view bytes);
std::string FileNameToBytes(std::u16string_view text);

// A name as a message shows it, on one line: a line break, a tab or another control character is
// written as its escape ("\n", "\r", "\t", "\x1B", "\u2028"), so a name cannot stretch a box off
// the screen or pass for the message's own lines.
String NameInMessage(std::u16string_view name);
