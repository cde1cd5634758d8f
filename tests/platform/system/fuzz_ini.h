#pragma once
// One fuzz input through the ini readers, shared by the libFuzzer target and the corpus replay
// test. Input: an ini file's bytes (with or without a byte-order mark). The in-memory ini file
// reads it, lists every section with its values, takes a write and gives its lines; the file
// ini file reads the same file section by section.

#include "platform/system/Exceptions.h"
#include "platform/system/IniFiles.h"
#include "tests/platform/FuzzSupport.h"

inline int FuzzIni(const uint8_t* Data, std::size_t Size) {
  static const bool ready = [] {
    setenv("FG_CODEPAGE_LOCALE", "zh_CN", 1);
    return true;
  }();
  (void)ready;
  const String file = WriteFuzzScratch("ini", Data, Size);
  try {
    TMemIniFile memory(file);
    TIniFile onDisk(file);
    TStringList sections, values;
    memory.ReadSections(&sections);
    for (Integer i = 0; i < sections.Count(); ++i) {
      memory.ReadSectionValues(sections.Strings(i), &values);
      onDisk.ReadSectionValues(sections.Strings(i), &values);
    }
    memory.WriteString(u"Fuzz", u"Key", u"值 value");
    memory.GetStrings(&values);
  } catch (const Exception&) {
  }
  return 0;
}

// Ini files in the encodings and shapes the store meets: ANSI, UTF-8 and UTF-16 files, repeated
// sections and keys, comments, quotes, keys without "=".
inline void WriteIniSeeds(const std::string& Folder) {
  WriteFuzzSeed(Folder, "profile.ini",
                "; settings\r\n[Main]\r\n  Name =  Value with spaces  \r\nQuoted=\"  padded  \"\r\nSingle='x'\r\n"
                "Empty=\r\nBare\r\nname=second\r\n;Hidden=1\r\n\r\n[Nothing]\r\n[ Other ]\r\nK=V\n[main]\r\nExtra=1\r\n");
  WriteFuzzSeed(Folder, "bytes.ini", "[S]\r\nutf8=\xE6\x8B\x89\xE5\x8A\x9B\r\nodd=\x81\x8D\xFF\x80\r\n[a]b]\r\nk=v\r\n");
  WriteFuzzSeed(Folder, "utf8-bom.ini", "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n");
  WriteFuzzSeed(Folder, "utf16.ini", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0", 22));
  // What a settings store and an options file hold.
  TMemIniFile settings(UTF8ToString(FuzzScratchPath("ini-seed")), CP_UTF8);
  settings.WriteString(u"Form", u"Caption", u"力值 Force");
  settings.WriteInteger(u"Form", u"Left", -12);
  settings.WriteFloat(u"Gauge", u"Scale", 1.5);
  settings.WriteBool(u"Gauge", u"Live", true);
  settings.UpdateFile();
  WriteFuzzSeed(Folder, "settings.ini", ReadFuzzFile(FuzzScratchPath("ini-seed")));
}
