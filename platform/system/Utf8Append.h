#pragma once
// UTF-8 written into a buffer that a writer keeps from text to text, so that encoding a row costs
// no allocation of its own.

#include <string>
#include <string_view>

// UTF8Encode's bytes appended to out.
void AppendUTF8(std::string& out, std::u16string_view text);

// UTF8ToString's text put into out, whose storage is reused: a data set reads page after page of
// rows into the same strings.
void AssignUTF8(std::u16string& out, std::string_view utf8);
