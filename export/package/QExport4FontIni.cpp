/*
 * Loads and stores a font as name, size, colour and one boolean key per requested style, with both
 * directions going through FlagKey so that they agree on the key names.
 */
#include "export/package/QExport4FontIni.h"

namespace QExport4 {

namespace {

const char16_t* FlagKey(TFontStyle Flag) {
  switch (Flag) {
    case fsBold: return u"FontBold";
    case fsItalic: return u"FontItalic";
    case fsUnderline: return u"FontUnderline";
    default: return u"FontStrikeOut";
  }
}

}  // namespace

void ReadFontFromIni(TQIniFile* IniFile, const String& Section, TFont& Font, const String& DefaultName,
                     Integer DefaultSize, TColor DefaultColor, TFontIniFlags Flags) {
  Font.SetName(IniFile->ReadString(Section, u"FontName", DefaultName));
  Font.SetSize(IniFile->ReadInteger(Section, u"FontSize", DefaultSize));
  Font.SetColor(IniFile->ReadInteger(Section, u"FontColor", DefaultColor));
  for (TFontStyle flag : Flags) {
    // Starting from the font's current set leaves styles outside Flags untouched: with Flags
    // {fsBold}, an italic font stays italic whatever the section holds, while a missing FontBold
    // clears bold.
    TFontStyles styles = Font.Style();
    if (IniFile->ReadBool(Section, FlagKey(flag), false)) styles.Include(flag); else styles.Exclude(flag);
    Font.SetStyle(styles);
  }
}

void WriteFontToIni(TQIniFile* IniFile, const String& Section, const TFont& Font, TFontIniFlags Flags) {
  IniFile->WriteString(Section, u"FontName", Font.Name());
  IniFile->WriteInteger(Section, u"FontSize", Font.Size());
  IniFile->WriteInteger(Section, u"FontColor", Font.Color());
  for (TFontStyle flag : Flags) IniFile->WriteBool(Section, FlagKey(flag), Font.Style().Contains(flag));
}

}  // namespace QExport4
