/*
 * Stores a string list as numbered keys of one ini section and reads it back by cutting each line
 * after its first equals sign.
 */
#include "export/core/QExport4IniLists.h"

#include "platform/system/NumberText.h"

namespace QExport4 {

void WriteIniLines(TQIniFile* IniFile, const String& Section, const String& Prefix, TStrings* Lines, bool Wide) {
  // Erasing first keeps a shorter list from leaving old higher-numbered keys behind.
  IniFile->EraseSection(Section);
  for (Integer i = 0; i < Lines->Count(); ++i) {
    const String key = Prefix + IntToStr(i);
    if (Wide)
      IniFile->WriteStringW(Section, key, Lines->Strings(i));
    else
      IniFile->WriteString(Section, key, Lines->Strings(i));
  }
}

void ReadIniLines(TQIniFile* IniFile, const String& Section, TStrings* Lines, bool Wide) {
  TStringList read;
  if (Wide)
    IniFile->ReadSectionValuesW(Section, &read);
  else
    IniFile->ReadSectionValues(Section, &read);
  Lines->Clear();
  for (Integer i = 0; i < read.Count(); ++i) {
    const String line = read.Strings(i);
    const std::size_t equals = line.find(u'=');
    // Only the first equals sign divides, so line0=a=b gives a=b.
    Lines->Add(equals == String::npos ? line : line.substr(equals + 1));
  }
}

void StripIniLinePrefixes(TStrings* Lines) {
  for (Integer i = 0; i < Lines->Count(); ++i) {
    const String line = Lines->Strings(i);
    const std::size_t equals = line.find(u'=');
    // line0=Name=Value becomes Name=Value, while Name=Value with its single equals sign stays
    // whole.
    if (equals != String::npos && line.find(u'=', equals + 1) != String::npos)
      Lines->SetStrings(i, line.substr(equals + 1));
  }
}

}  // namespace QExport4
