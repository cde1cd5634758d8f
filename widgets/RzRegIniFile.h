#pragma once
// TRzRegIniFile: one ini-style settings interface (sections, named values, typed reads with
// defaults) over an ini file or a registry key, chosen by PathType. The location is resolved
// from Path, SpecialFolder and the program's name when first needed and again after any of
// them changes; afterwards Path holds the resolved location.
//
// Ini files: a bare file name lies beside the program with the extension ".ini"; a name with a
// folder is used as it is; no name means the program's own name with ".ini". With a special
// folder, Path's folder part goes below that folder (created when missing) and the file gets
// ".ini". Registry: no Path means "\Software\Temp\<application title>".

#include <memory>

#include "platform/classes/Component.h"
#include "platform/system/IniFiles.h"
#include "platform/system/Registry.h"
#include "platform/system/Set.h"
#include "widgets/RzUtils.h"

namespace Rz {

enum TRzPathType : Byte { ptIniFile, ptRegistry };
enum TRzIniFileEncoding : Byte { feDefault, feUTF8, feUnicode };
enum TRzRegKey : Byte {
  hkeyClassesRoot, hkeyCurrentUser, hkeyLocalMachine, hkeyUsers, hkeyPerformanceData, hkeyCurrentConfig, hkeyDynData
};
enum TRzRegAccessItem : Byte {
  keyQueryValue, keySetValue, keyCreateSubKey, keyEnumerateSubKeys, keyNotify, keyCreateLink, keyRead, keyWrite,
  keyExecute, keyAllAccess
};
using TRzRegAccess = Set<TRzRegAccessItem>;

class TRzRegIniFile : public TComponent {
  PUBLISHED_CLASS(TRzRegIniFile)
  explicit TRzRegIniFile(TComponent* AOwner);
  // Writes an ini file held back by AutoUpdateIniFile False. A write that fails goes to the
  // application's exception handler, naming the file in the temporary folder that keeps the
  // unsaved settings.
  ~TRzRegIniFile() override;

  const String& Path() const { return FPath; }
  virtual void SetPath(const String& Value);
  TRzPathType PathType() const { return FPathType; }
  virtual void SetPathType(TRzPathType Value);
  TRzRegKey RegKey() const { return FRegKey; }
  virtual void SetRegKey(TRzRegKey Value);
  TRzRegAccess RegAccess() const { return FRegAccess; }
  virtual void SetRegAccess(TRzRegAccess Value);
  TRzSpecialFolder SpecialFolder() const { return FSpecialFolder; }
  virtual void SetSpecialFolder(TRzSpecialFolder Value);
  TRzIniFileEncoding FileEncoding() const { return FFileEncoding; }
  virtual void SetFileEncoding(TRzIniFileEncoding Value);
  // Ini files: every change is written at once; otherwise only by UpdateIniFile (or when the
  // store is destroyed).
  bool AutoUpdateIniFile() const { return FAutoUpdateIniFile; }
  void SetAutoUpdateIniFile(bool Value) { FAutoUpdateIniFile = Value; }

  bool SectionExists(const String& Section);
  bool ValueExists(const String& Section, const String& Name);
  bool ReadBool(const String& Section, const String& Name, bool Default);
  void WriteBool(const String& Section, const String& Name, bool Value);
  TDateTime ReadDate(const String& Section, const String& Name, TDateTime Default);
  void WriteDate(const String& Section, const String& Name, TDateTime Value);
  TDateTime ReadDateTime(const String& Section, const String& Name, TDateTime Default);
  void WriteDateTime(const String& Section, const String& Name, TDateTime Value);
  double ReadFloat(const String& Section, const String& Name, double Default);
  void WriteFloat(const String& Section, const String& Name, double Value);
  Integer ReadInteger(const String& Section, const String& Name, Integer Default);
  void WriteInteger(const String& Section, const String& Name, Integer Value);
  String ReadString(const String& Section, const String& Name, const String& Default);
  void WriteString(const String& Section, const String& Name, const String& Value);
  TDateTime ReadTime(const String& Section, const String& Name, TDateTime Default);
  void WriteTime(const String& Section, const String& Name, TDateTime Value);
  // The number of bytes read into Stream.
  Integer ReadBinaryStream(const String& Section, const String& Name, TStream& Stream);
  void WriteBinaryStream(const String& Section, const String& Name, TStream& Stream);
  void ReadSection(const String& Section, TStrings* Strings);
  void ReadSections(TStrings* Strings);
  // Name=Value lines. From the registry: the values sorted by name, strings as text, integers in
  // decimal, binary data as two hexadecimal digits and a blank per byte, anything else as
  // "Unknown Data Type"; the unnamed value is "Default".
  void ReadSectionValues(const String& Section, TStrings* Strings);
  void EraseSection(const String& Section);
  void DeleteKey(const String& Section, const String& Name);
  // Writes the ini file (in FileEncoding); nothing for the registry.
  void UpdateIniFile();

private:
  // Resolves the location and makes the storage object when a location property has changed.
  void UpdateStorage();
  // Writes the ini file's unsaved changes in the encoding they were made in, and lets it go.
  void WritePendingChanges();
  // Writes Ini; when that fails its content is kept in a new file in the temporary folder and
  // the EIniFileException says where (or that it could not be kept).
  static void WriteOrKeep(TMemIniFile& Ini);
  // The name of the new file holding Ini's content; "" when none could be written.
  static String KeepUnsavedCopy(TMemIniFile& Ini);
  TCustomIniFile* Storage();
  // After a change to an ini file.
  void Changed();
  HKEY RootKey() const;
  DWORD AccessMask() const;
  Cardinal CodePage() const;
  template <class T>
  void SetLocation(T& Field, T Value);

  String FPath;
  TRzPathType FPathType = ptIniFile;
  TRzRegKey FRegKey = hkeyCurrentUser;
  TRzRegAccess FRegAccess{keyAllAccess};
  TRzSpecialFolder FSpecialFolder = sfNone;
  TRzIniFileEncoding FFileEncoding = feDefault;
  bool FAutoUpdateIniFile = true;
  std::unique_ptr<TMemIniFile> FIniFile;
  // Changes made to FIniFile that are not in its file yet.
  bool FIniFileChanged = false;
  std::unique_ptr<TRegistryIniFile> FRegIniFile;
  bool FRefreshStorage = true;
};

}  // namespace Rz
