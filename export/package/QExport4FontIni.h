#pragma once
// The font keys every style section of the package options files holds: FontName, FontSize,
// FontColor, then one FontBold/FontItalic/FontUnderline/FontStrikeOut flag for each style the
// format keeps, in the order its sections list them (option files written before keep loading).

#include <initializer_list>

#include "export/core/QExport4IniFiles.h"
#include "platform/graphics/GraphicsObjects.h"

namespace QExport4 {

using TFontIniFlags = std::initializer_list<TFontStyle>;

// A missing flag key reads as off.
void ReadFontFromIni(TQIniFile* IniFile, const String& Section, TFont& Font, const String& DefaultName,
                     Integer DefaultSize, TColor DefaultColor, TFontIniFlags Flags);
void WriteFontToIni(TQIniFile* IniFile, const String& Section, const TFont& Font, TFontIniFlags Flags);

}  // namespace QExport4
