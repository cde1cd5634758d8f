#pragma once
// TRegistry and the ini-style views of it (TRegIniFile, TRegistryIniFile), over the ini-format
// store of RegistryStore.h. Every call reads the store; every change is written at once.

#include "platform/system/IniFiles.h"
#include "platform/system/RegistryStore.h"
#include "platform/system/Stream.h"
#include "platform/system/StringList.h"

// Win32 access rights.
constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_NOTIFY = 0x0010;
constexpr DWORD KEY_CREATE_LINK = 0x0020;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_EXECUTE = 0x20019;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  Integer DataSize = 0;
};

struct TRegKeyInfo {
  Integer NumSubKeys = 0;
  Integer MaxSubKeyLen = 0;
  Integer NumValues = 0;
  Integer MaxValueLen = 0;
  Integer MaxDataLen = 0;
};

// Key paths: "\A\B" starts at the root, "A\B" at the open key (or the root when none is open).
// Reading a value that is missing or of the wrong type raises ERegistryException with the
// framework's texts "Failed to get data for '<name>'" and "Invalid data type for '<name>'",
// except ReadString, which gives "" for a missing value. A write to a key opened without
// KEY_SET_VALUE, or one the store refuses, raises "Failed to set data for '<name>'".
class TRegistry : public TObject {
public:
  explicit TRegistry(DWORD access = KEY_ALL_ACCESS) : FAccess(access) {}
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  HKEY RootKey() const { return FRootKey; }
  // Closes the open key.
  void SetRootKey(HKEY value);
  // Used by the next OpenKey.
  DWORD Access() const { return FAccess; }
  void SetAccess(DWORD value) { FAccess = value; }
  // The open key's path below the root (without a leading "\"); "" when none is open.
  const String& CurrentPath() const { return FCurrentPath; }
  // Nonzero while a key is open.
  HKEY CurrentKey() const { return FKeyOpen ? FRootKey : 0; }
  // Changes reach the store at once whatever this says.
  bool LazyWrite() const { return FLazyWrite; }
  void SetLazyWrite(bool value) { FLazyWrite = value; }

  // False when the key is missing and may not be created, or creating it needs access the
  // registry object was not given (KEY_CREATE_SUB_KEY). A store file that cannot be read or
  // written raises ERegistryException naming it.
  bool OpenKey(const String& key, bool canCreate);
  // Opens an existing key with KEY_READ: values can be read, not written.
  bool OpenKeyReadOnly(const String& key);
  void CloseKey();
  // Raises ERegistryException "Failed to create key <key>" when it cannot.
  bool CreateKey(const String& key);
  // Deletes the key with everything below it.
  bool DeleteKey(const String& key);
  bool KeyExists(const String& key);
  bool HasSubKeys();
  bool GetKeyInfo(TRegKeyInfo& info);
  void GetKeyNames(TStrings* strings);

  bool ValueExists(const String& name);
  void GetValueNames(TStrings* strings);
  bool DeleteValue(const String& name);
  bool GetDataInfo(const String& name, TRegDataInfo& info);
  // -1 when the value is missing.
  Integer GetDataSize(const String& name);
  // rdUnknown when the value is missing.
  TRegDataType GetDataType(const String& name);

  String ReadString(const String& name);
  void WriteString(const String& name, const String& value);
  void WriteExpandString(const String& name, const String& value);
  Integer ReadInteger(const String& name);
  void WriteInteger(const String& name, Integer value);
  bool ReadBool(const String& name) { return ReadInteger(name) != 0; }
  void WriteBool(const String& name, bool value) { WriteInteger(name, value ? 1 : 0); }
  // Floats, dates and times as the eight bytes of a double in a binary value.
  double ReadFloat(const String& name);
  void WriteFloat(const String& name, double value);
  TDateTime ReadDate(const String& name) { return ReadFloat(name); }
  void WriteDate(const String& name, TDateTime value) { WriteFloat(name, value); }
  TDateTime ReadTime(const String& name) { return ReadFloat(name); }
  void WriteTime(const String& name, TDateTime value) { WriteFloat(name, value); }
  TDateTime ReadDateTime(const String& name) { return ReadFloat(name); }
  void WriteDateTime(const String& name, TDateTime value) { WriteFloat(name, value); }
  // Binary (or unknown-type) data: copies the value into buffer and returns its size; 0 when the
  // value is missing; a value of another type or larger than bufSize raises "Invalid data type".
  Integer ReadBinaryData(const String& name, void* buffer, Integer bufSize);
  void WriteBinaryData(const String& name, const void* buffer, Integer bufSize);

protected:
  struct TKeyState {
    bool Open;
    String Path;
    DWORD Access;
  };
  TKeyState SaveKey() const { return {FKeyOpen, FCurrentPath, FKeyAccess}; }
  void RestoreKey(const TKeyState& state);
  // The open key's raw value (the root's when none is open).
  std::optional<TRegValue> GetValue(const String& name);
  void PutValue(const String& name, const TRegValue& value);
  [[noreturn]] static void ReadError(const String& name);
  // The path below the root that key names.
  String ResolvePath(const String& key) const;

private:
  HKEY FRootKey = HKEY_CURRENT_USER;
  DWORD FAccess;
  DWORD FKeyAccess = 0;
  bool FKeyOpen = false;
  bool FLazyWrite = true;
  String FCurrentPath;
};

// Ini-style access to the key it opens (creating it) under HKEY_CURRENT_USER: sections are
// subkeys ("" = the key itself), idents are values. Integers and booleans are written as text,
// as a profile would; reading takes either text or DWORD values.
class TRegIniFile : public TRegistry {
public:
  explicit TRegIniFile(const String& fileName, DWORD access = KEY_ALL_ACCESS);

  const String& FileName() const { return FFileName; }
  // A missing value gives the default; a value that is not text raises "Invalid data type".
  String ReadString(const String& section, const String& ident, const String& defaultValue);
  void WriteString(const String& section, const String& ident, const String& value);
  Integer ReadInteger(const String& section, const String& ident, Integer defaultValue);
  void WriteInteger(const String& section, const String& ident, Integer value);
  bool ReadBool(const String& section, const String& ident, bool defaultValue);
  void WriteBool(const String& section, const String& ident, bool value);
  // Value names of the section, subkey names of the open key, and Name=Value lines (integers
  // in decimal; a value of another type raises "Invalid data type").
  void ReadSection(const String& section, TStrings* strings);
  void ReadSections(TStrings* strings);
  void ReadSectionValues(const String& section, TStrings* strings);
  void EraseSection(const String& section);
  void DeleteKey(const String& section, const String& ident);

  using TRegistry::DeleteKey;
  using TRegistry::ReadBool;
  using TRegistry::ReadInteger;
  using TRegistry::ReadString;
  using TRegistry::WriteBool;
  using TRegistry::WriteInteger;
  using TRegistry::WriteString;

private:
  friend class TRegistryIniFile;
  // Runs action with the section's key open (created when create is set); false when the
  // section does not exist and was not created. The open key is restored afterwards.
  template <typename Action>
  bool InSection(const String& section, bool create, Action action);

  String FFileName;
};

// TCustomIniFile over TRegIniFile: integers and booleans as DWORD values (text values are
// still read, and kept text when rewritten), floats and dates as binary doubles, streams as
// binary values.
class TRegistryIniFile : public TCustomIniFile {
public:
  explicit TRegistryIniFile(const String& fileName, DWORD access = KEY_ALL_ACCESS);

  TRegIniFile& RegIniFile() { return FRegIniFile; }

  String ReadString(const String& section, const String& ident, const String& defaultValue) override;
  void WriteString(const String& section, const String& ident, const String& value) override;
  Integer ReadInteger(const String& section, const String& ident, Integer defaultValue) override;
  void WriteInteger(const String& section, const String& ident, Integer value) override;
  bool ReadBool(const String& section, const String& ident, bool defaultValue) override;
  void WriteBool(const String& section, const String& ident, bool value) override;
  double ReadFloat(const String& section, const String& ident, double defaultValue) override;
  void WriteFloat(const String& section, const String& ident, double value) override;
  TDateTime ReadDate(const String& section, const String& ident, TDateTime defaultValue) override;
  void WriteDate(const String& section, const String& ident, TDateTime value) override;
  TDateTime ReadTime(const String& section, const String& ident, TDateTime defaultValue) override;
  void WriteTime(const String& section, const String& ident, TDateTime value) override;
  TDateTime ReadDateTime(const String& section, const String& ident, TDateTime defaultValue) override;
  void WriteDateTime(const String& section, const String& ident, TDateTime value) override;
  Integer ReadBinaryStream(const String& section, const String& ident, TStream& value) override;
  void WriteBinaryStream(const String& section, const String& ident, TStream& value) override;
  void ReadSection(const String& section, TStrings* strings) override;
  void ReadSections(TStrings* strings) override;
  void EraseSection(const String& section) override;
  void DeleteKey(const String& section, const String& ident) override;
  void UpdateFile() override {}

private:
  TRegIniFile FRegIniFile;
};
