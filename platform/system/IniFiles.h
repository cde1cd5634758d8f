#pragma once
// Ini files: TCustomIniFile (the typed readers and writers every kind shares), TIniFile (the
// file itself, read and written on every call, by the Windows profile rules) and TMemIniFile
// (the whole file in memory until UpdateFile).

#include "platform/system/RegistryStore.h"
#include "platform/system/Stream.h"
#include "platform/system/StringList.h"
#include "platform/system/Types.h"

class TCustomIniFile : public TObject {
public:
  explicit TCustomIniFile(const String& fileName) : FFileName(fileName) {}
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const String& FileName() const { return FFileName; }

  virtual String ReadString(const String& section, const String& ident, const String& defaultValue) = 0;
  virtual void WriteString(const String& section, const String& ident, const String& value) = 0;
  // Decimal, or hexadecimal after "$" or "0x"; a missing value or one that is not a number
  // gives the default.
  virtual Integer ReadInteger(const String& section, const String& ident, Integer defaultValue);
  virtual void WriteInteger(const String& section, const String& ident, Integer value);
  // Read as an integer, anything but 0 is true; written as "1" or "0".
  virtual bool ReadBool(const String& section, const String& ident, bool defaultValue);
  virtual void WriteBool(const String& section, const String& ident, bool value);
  // Floats, dates and times are text in the process's format settings; text that does not
  // convert gives the default.
  virtual double ReadFloat(const String& section, const String& ident, double defaultValue);
  virtual void WriteFloat(const String& section, const String& ident, double value);
  virtual TDateTime ReadDate(const String& section, const String& ident, TDateTime defaultValue);
  virtual void WriteDate(const String& section, const String& ident, TDateTime value);
  virtual TDateTime ReadTime(const String& section, const String& ident, TDateTime defaultValue);
  virtual void WriteTime(const String& section, const String& ident, TDateTime value);
  virtual TDateTime ReadDateTime(const String& section, const String& ident, TDateTime defaultValue);
  virtual void WriteDateTime(const String& section, const String& ident, TDateTime value);
  // Binary data as upper-case hexadecimal, two digits a byte. Reading writes the bytes to value
  // at its position (decoding stops at the first pair that is not hexadecimal) and returns how
  // many; writing takes value from its position to its end.
  virtual Integer ReadBinaryStream(const String& section, const String& ident, TStream& value);
  virtual void WriteBinaryStream(const String& section, const String& ident, TStream& value);

  // These fill strings after clearing it.
  virtual void ReadSection(const String& section, TStrings* strings) = 0;
  virtual void ReadSections(TStrings* strings) = 0;
  // Name=Value for every key of the section, the value as ReadString gives it.
  virtual void ReadSectionValues(const String& section, TStrings* strings);
  virtual void EraseSection(const String& section) = 0;
  virtual void DeleteKey(const String& section, const String& ident) = 0;
  virtual void UpdateFile() = 0;
  // A section exists when it holds at least one key.
  bool SectionExists(const String& section);
  virtual bool ValueExists(const String& section, const String& ident);

private:
  String FFileName;
};

// The profile rules: section and key names compared without regard to case, values trimmed of
// blanks, one pair of outer quotes (single or double) dropped on reading, at most 2047
// characters read, sections and keys in file order. Text goes to and from the file in the ANSI
// code page; the AnsiString accessors pass the bytes unchanged, so 8-bit data (UTF-8 text, for
// one) survives whatever the ANSI page. A bare file name is a file in the current folder.
// Reading a missing file gives the defaults; a file that cannot be read raises EIniFileException
// naming it; a write that cannot be made raises EIniFileException naming the file, why, and what
// to do, and leaves the file as it was.
class TIniFile : public TCustomIniFile {
public:
  explicit TIniFile(const String& fileName);

  String ReadString(const String& section, const String& ident, const String& defaultValue) override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  AnsiString ReadAnsiString(const String& section, const String& ident, const AnsiString& defaultValue);
  // Line breaks cannot be stored in a value (nor in a name, nor "=" in a key name): such a write
  // is refused with EIniFileException rather than splitting the line.
  void WriteAnsiString(const String& section, const String& ident, const AnsiString& value);
  void ReadSection(const String& section, TStrings* strings) override;
  void ReadSections(TStrings* strings) override;
  void ReadSectionValues(const String& section, TStrings* strings) override;
  // Every key of the section once, in file order, with its value as ReadAnsiString gives it,
  // from one reading of the file.
  std::vector<TIniStore::TKeyValue> ReadSectionAnsiValues(const String& section);
  void EraseSection(const String& section) override;
  void DeleteKey(const String& section, const String& ident) override;
  // Every write has already reached the file.
  void UpdateFile() override {}

private:
  TIniStore Load();

  String FPath;
};

// The whole file in memory: read once when created (a missing file is an empty one; an
// unreadable one raises EFOpenError and no object is made), written back by UpdateFile in the
// encoding it was read in: ANSI, or UTF-8 or UTF-16LE with their byte-order marks. Values are
// trimmed but kept with their quotes. A file in a byte encoding (ANSI or UTF-8) is kept as its
// bytes, so lines no call changed are written back byte for byte, also where they are not
// valid in the code page (UTF-8 text in an ANSI file under a Chinese locale, for one).
class TMemIniFile : public TCustomIniFile {
public:
  // codePage: how a file without a byte-order mark is read, and how a new file is written.
  explicit TMemIniFile(const String& fileName, Cardinal codePage = CP_ACP);

  String ReadString(const String& section, const String& ident, const String& defaultValue) override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  void ReadSection(const String& section, TStrings* strings) override;
  void ReadSections(TStrings* strings) override;
  void ReadSectionValues(const String& section, TStrings* strings) override;
  void EraseSection(const String& section) override;
  void DeleteKey(const String& section, const String& ident) override;
  // Writes the file as a whole; a refusal raises EIniFileException "Unable to write to <file>".
  void UpdateFile() override;

  void Clear() { FStore.Clear(); }
  // The whole content as lines, and back.
  void GetStrings(TStrings* strings);
  void SetStrings(TStrings* strings);
  Cardinal Encoding() const { return FEncoding; }
  void SetEncoding(Cardinal codePage) { FEncoding = codePage; }

private:
  // Starts an empty store holding text in codePage: the file's own for a byte encoding, UTF-8
  // for UTF-16.
  void ResetStore(Cardinal codePage);

  // The code page of the store's bytes.
  Cardinal FStorePage = CP_UTF8;
  TIniStore FStore{CP_UTF8};
  Cardinal FEncoding;
};
