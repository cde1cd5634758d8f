#pragma once
// UTF-8 written into a buffer that a writer keeps from text to text, so that encoding a row costs
// no allocation of its own.

#include <string>
#include <string_view>

// UTF8Encode's bytes appended to out.
void AppendUTF8(std::string& out, std::u16string_view text);
