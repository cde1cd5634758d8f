#pragma once
// Values set into a variant that already exists: a data set reads page after page of rows into
// the same variants, and a text set this way reuses the storage of the variant's last text.

#include <string_view>

#include "platform/system/Variant.h"

// v becomes the text (varUString) that utf8 holds, decoded as UTF8ToString decodes it.
void VarSetUTF8Text(Variant& v, std::string_view utf8);

// out becomes VarToStr(v); a text is copied into out's own storage.
void VarToStrInto(String& out, const Variant& v);
