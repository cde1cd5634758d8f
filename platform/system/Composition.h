#pragma once
// Canonical composition of a base character and a combining mark into one precomposed character,
// for the code-page conversions that turn "e" + U+0301 into "é" before looking up the page.

#include <string_view>

#include "platform/system/Types.h"

// The precomposed character for base + mark, or 0 when there is none.
char16_t ComposePair(char16_t base, char16_t mark);

// The reverse: base and mark of a precomposed character; false when it has no canonical pair.
bool DecomposeChar(char16_t composed, char16_t& base, char16_t& mark);

// True for the combining (non-spacing) marks of the common scripts.
bool IsNonSpacingMark(char32_t c);

// Every base + mark pair that has a precomposed form replaced by it, repeatedly, so
// "a" U+0323 U+0302 becomes U+1EAD. Marks that do not compose stay.
String ComposeText(std::u16string_view text);
