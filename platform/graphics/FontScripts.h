#pragma once
// The scripts (character sets) a face can write, as the font dialog offers them: a charset per
// script, named as users know them ("Western", "Cyrillic", ...).

#include <vector>

#include "platform/graphics/GraphicsObjects.h"

// The charsets whose language the face covers, in the dialog's order; Western when it covers
// none of them (a symbol face).
std::vector<TFontCharset> FontCharsets(const String& FaceName);
// "Western", "Central European" ...; the charset's number for one without a script name.
String CharsetScriptName(TFontCharset Charset);
