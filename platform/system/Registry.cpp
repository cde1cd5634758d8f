/*
 * Implements registry access as a cursor over TRegistryStore: a root key, the path of the open key
 * and the rights it was opened with. Key names are resolved against that cursor into normalized
 * paths, value reads go through GetValue and value writes through PutValue, which checks the
 * rights first. TRegIniFile maps ini sections to subkeys by moving the cursor for the length of
 * one action and putting it back, even when the action throws. TRegistryIniFile forwards to such
 * an object but stores numbers in binary form rather than as text. With no key open the path is
 * empty, and value calls work on the root itself.
 */
#include "platform/system/Registry.h"

#include <cstring>

#include "platform/system/Exceptions.h"
#include "platform/system/NumberText.h"

namespace {

// Types outside the four listed become rdUnknown, which is also what GetDataType answers for a
// missing value; callers that must tell the two apart ask ValueExists as well.
TRegDataType DataTypeOf(DWORD type) {
  switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
  }
}

// The components of a key path joined by single "\", without one at either end.
String NormalizePath(const String& path) {
  String result;
  std::size_t start = 0;
  // An empty component is skipped, so "\A\\B\" becomes "A\B" and "\" becomes "". When no separator
  // is left, end is the size, and start moves one past it, which ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == String::npos) end = path.size();
    if (end > start) {
      if (!result.empty()) result += u'\\';
      result += path.substr(start, end - start);
    }
    start = end + 1;
  }
  return result;
}

// Callers fetch the items before this runs, so a store error leaves the list as it was. EndUpdate
// is called on both ways out, because an unmatched BeginUpdate would leave the list in its
// updating state.
void FillStrings(TStrings* strings, const std::vector<String>& items) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    for (const auto& item : items) strings->Add(item);
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

// Reads from the stream's current position, without rewinding, until Read returns zero or less.
std::string ReadRest(TStream& stream) {
  std::string bytes;
  char buffer[4096];
  for (Integer n; (n = stream.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

}  // namespace

// ---- TRegistry ----

void TRegistry::SetRootKey(HKEY value) {
  if (value == FRootKey) return;
  // The open path is relative to the old root and would name another key under the new one.
  // Setting the same root again returns earlier and keeps the key open.
  CloseKey();
  FRootKey = value;
}

// Puts the cursor fields back without asking the store whether the key still exists. The root and
// FAccess are not part of the saved state.
void TRegistry::RestoreKey(const TKeyState& state) {
  FKeyOpen = state.Open;
  FCurrentPath = state.Path;
  FKeyAccess = state.Access;
}

String TRegistry::ResolvePath(const String& key) const {
  if (key.starts_with(u'\\')) return NormalizePath(key);
  // With "A" open, "B" gives "A\B", and an empty key gives "A\", which normalizes to "A", the open
  // key itself.
  if (FKeyOpen && !FCurrentPath.empty()) return NormalizePath(FCurrentPath + u'\\' + key);
  return NormalizePath(key);
}

// The cursor moves only after the key is known to exist or has been created, so a false result or
// an exception leaves the previously open key in place. InSection relies on this.
bool TRegistry::OpenKey(const String& key, bool canCreate) {
  String path = ResolvePath(key);
  if (!TRegistryStore::KeyExists(FRootKey, path)) {
    if (!canCreate || (FAccess & KEY_CREATE_SUB_KEY) == 0 || TRegistryStore::IsReadOnly(FRootKey, path)) return false;
    TRegistryStore::CreateKey(FRootKey, path);
  }
  FKeyOpen = true;
  FCurrentPath = path;
  // A copy is taken, so a later SetAccess does not change what may be done to the values of the
  // key already open.
  FKeyAccess = FAccess;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& key) {
  String path = ResolvePath(key);
  if (!TRegistryStore::KeyExists(FRootKey, path)) return false;
  FKeyOpen = true;
  FCurrentPath = path;
  // KEY_READ lacks the KEY_SET_VALUE bit, so PutValue raises and DeleteValue returns false for
  // this key. CreateKey and DeleteKey go by FAccess and are not affected.
  FKeyAccess = KEY_READ;
  return true;
}

void TRegistry::CloseKey() {
  FKeyOpen = false;
  FCurrentPath.clear();
  FKeyAccess = 0;
}

// Does not move the cursor. A key that already exists counts as success whatever the access
// rights; otherwise the result is true or an exception, never false.
bool TRegistry::CreateKey(const String& key) {
  String path = ResolvePath(key);
  if (TRegistryStore::KeyExists(FRootKey, path)) return true;
  if ((FAccess & KEY_CREATE_SUB_KEY) == 0 || TRegistryStore::IsReadOnly(FRootKey, path))
    throw ERegistryException(u"Failed to create key %s", {key});
  try {
    TRegistryStore::CreateKey(FRootKey, path);
  } catch (const ERegistryException& e) {
    // The store's own message is appended, so the caller sees both the key asked for and the
    // cause.
    throw ERegistryException(u"Failed to create key %s: %s", {key, e.Message()});
  }
  return true;
}

bool TRegistry::DeleteKey(const String& key) {
  // Either of the two rights is enough; only when both are missing is the deletion refused.
  if ((FAccess & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) == 0) return false;
  return TRegistryStore::DeleteKey(FRootKey, ResolvePath(key));
}

bool TRegistry::KeyExists(const String& key) { return TRegistryStore::KeyExists(FRootKey, ResolvePath(key)); }

bool TRegistry::HasSubKeys() { return !TRegistryStore::SubKeys(FRootKey, FCurrentPath).empty(); }

// Name lengths count UTF-16 units, while MaxDataLen counts bytes of raw data. The result is true
// even for a key without subkeys or values, which leaves the counters at zero.
bool TRegistry::GetKeyInfo(TRegKeyInfo& info) {
  info = TRegKeyInfo();
  for (const auto& name : TRegistryStore::SubKeys(FRootKey, FCurrentPath)) {
    ++info.NumSubKeys;
    info.MaxSubKeyLen = std::max(info.MaxSubKeyLen, static_cast<Integer>(name.size()));
  }
  for (const auto& name : TRegistryStore::ValueNames(FRootKey, FCurrentPath)) {
    ++info.NumValues;
    info.MaxValueLen = std::max(info.MaxValueLen, static_cast<Integer>(name.size()));
    // The data is looked up separately from the name list, so a name that no longer has a value is
    // still counted but adds no data length.
    if (auto value = TRegistryStore::Value(FRootKey, FCurrentPath, name))
      info.MaxDataLen = std::max(info.MaxDataLen, static_cast<Integer>(value->Data.size()));
  }
  return true;
}

void TRegistry::GetKeyNames(TStrings* strings) { FillStrings(strings, TRegistryStore::SubKeys(FRootKey, FCurrentPath)); }

void TRegistry::GetValueNames(TStrings* strings) {
  FillStrings(strings, TRegistryStore::ValueNames(FRootKey, FCurrentPath));
}

bool TRegistry::ValueExists(const String& name) { return GetValue(name).has_value(); }

bool TRegistry::DeleteValue(const String& name) {
  // With no key open the value belongs to the root, and FKeyAccess is 0, so the object's own
  // access decides instead.
  DWORD access = FKeyOpen ? FKeyAccess : FAccess;
  if ((access & KEY_SET_VALUE) == 0) return false;
  return TRegistryStore::DeleteValue(FRootKey, FCurrentPath, name);
}

bool TRegistry::GetDataInfo(const String& name, TRegDataInfo& info) {
  // Reset first, so a missing value leaves rdUnknown and size 0 rather than the caller's old
  // contents.
  info = TRegDataInfo();
  auto value = GetValue(name);
  if (!value) return false;
  info.RegData = DataTypeOf(value->Type);
  info.DataSize = static_cast<Integer>(value->Data.size());
  return true;
}

Integer TRegistry::GetDataSize(const String& name) {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.DataSize : -1;
}

TRegDataType TRegistry::GetDataType(const String& name) {
  TRegDataInfo info;
  return GetDataInfo(name, info) ? info.RegData : rdUnknown;
}

std::optional<TRegValue> TRegistry::GetValue(const String& name) {
  return TRegistryStore::Value(FRootKey, FCurrentPath, name);
}

// The value writers of all three classes end here, so the KEY_SET_VALUE check and the wording of
// write errors are kept in one place.
void TRegistry::PutValue(const String& name, const TRegValue& value) {
  DWORD access = FKeyOpen ? FKeyAccess : FAccess;
  if ((access & KEY_SET_VALUE) == 0) throw ERegistryException(u"Failed to set data for '%s'", {name});
  try {
    TRegistryStore::SetValue(FRootKey, FCurrentPath, name, value);
  } catch (const ERegistryException& e) {
    // A refusal by the store carries its reason after the name; the access refusal above has none.
    throw ERegistryException(u"Failed to set data for '%s': %s", {name, e.Message()});
  }
}

void TRegistry::ReadError(const String& name) { throw ERegistryException(u"Invalid data type for '%s'", {name}); }

String TRegistry::ReadString(const String& name) {
  auto value = GetValue(name);
  if (!value) return String();
  // ReadError does not return, so the conversion below sees only the two text types.
  if (value->Type != REG_SZ && value->Type != REG_EXPAND_SZ) ReadError(name);
  return value->AsString();
}

void TRegistry::WriteString(const String& name, const String& value) {
  PutValue(name, TRegValue::FromString(REG_SZ, value));
}

void TRegistry::WriteExpandString(const String& name, const String& value) {
  PutValue(name, TRegValue::FromString(REG_EXPAND_SZ, value));
}

Integer TRegistry::ReadInteger(const String& name) {
  auto value = GetValue(name);
  if (!value) throw ERegistryException(u"Failed to get data for '%s'", {name});
  // The size is checked as well as the type, because the copy below takes exactly four bytes.
  if (value->Type != REG_DWORD || value->Data.size() != 4) ReadError(name);
  Integer result;
  std::memcpy(&result, value->Data.data(), 4);
  return result;
}

void TRegistry::WriteInteger(const String& name, Integer value) {
  // The cast keeps the bit pattern: -1 is stored as 0xFFFFFFFF, and ReadInteger copies the bits
  // back into a signed value.
  PutValue(name, TRegValue::FromDword(static_cast<DWORD>(value)));
}

double TRegistry::ReadFloat(const String& name) {
  auto value = GetValue(name);
  if (!value) throw ERegistryException(u"Failed to get data for '%s'", {name});
  // A binary value carries no mark of being a float, so its length of sizeof(double) is the only
  // check possible; any other length is refused before the copy.
  if (value->Type != REG_BINARY || value->Data.size() != sizeof(double)) ReadError(name);
  double result;
  std::memcpy(&result, value->Data.data(), sizeof result);
  return result;
}

void TRegistry::WriteFloat(const String& name, double value) { WriteBinaryData(name, &value, sizeof value); }

Integer TRegistry::ReadBinaryData(const String& name, void* buffer, Integer bufSize) {
  auto value = GetValue(name);
  if (!value) return 0;
  TRegDataType type = DataTypeOf(value->Type);
  // The size test comes before the copy, so a buffer that is too small raises and is left
  // untouched instead of receiving part of the data.
  if ((type != rdBinary && type != rdUnknown) || static_cast<Integer>(value->Data.size()) > bufSize) ReadError(name);
  std::memcpy(buffer, value->Data.data(), value->Data.size());
  return static_cast<Integer>(value->Data.size());
}

void TRegistry::WriteBinaryData(const String& name, const void* buffer, Integer bufSize) {
  // The explicit length keeps zero bytes inside the data. bufSize must not be negative, since the
  // cast would make it a huge length.
  PutValue(name, TRegValue{REG_BINARY, std::string(static_cast<const char*>(buffer), static_cast<std::size_t>(bufSize))});
}

// ---- TRegIniFile ----

TRegIniFile::TRegIniFile(const String& fileName, DWORD access) : TRegistry(access), FFileName(fileName) {
  OpenKey(fileName, true);
}

// The section is resolved against the open key: with "App" open, "Main" runs the action on
// "App\Main". Actions can therefore use the plain TRegistry calls with just a value name.
template <typename Action>
bool TRegIniFile::InSection(const String& section, bool create, Action action) {
  if (section.empty()) {
    action();
    return true;
  }
  // Saved before OpenKey moves the cursor. If opening fails nothing has moved, so the early return
  // needs no restore.
  TKeyState state = SaveKey();
  if (!OpenKey(section, create)) return false;
  try {
    action();
  } catch (...) {
    // Without this, an action that throws, for example on a wrong data type, would leave the
    // section open, and the next section name would be resolved below it.
    RestoreKey(state);
    throw;
  }
  RestoreKey(state);
  return true;
}

String TRegIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  String result = defaultValue;
  InSection(section, false, [&] {
    // TRegistry::ReadString gives "" for a missing value too, so existence is tested first: a
    // stored empty text is returned as "", and only a missing value or section gives the default.
    if (ValueExists(ident)) result = TRegistry::ReadString(ident);
  });
  return result;
}

void TRegIniFile::WriteString(const String& section, const String& ident, const String& value) {
  // False means the section could neither be opened nor created; it is reported like a failed
  // write so that the loss does not go unnoticed.
  if (!InSection(section, true, [&] { TRegistry::WriteString(ident, value); }))
    throw ERegistryException(u"Failed to set data for '%s'", {ident});
}

Integer TRegIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
  Integer result = defaultValue;
  InSection(section, false, [&] {
    switch (GetDataType(ident)) {
      case rdInteger: result = TRegistry::ReadInteger(ident); break;
      case rdString:
      // Text is parsed by the StrToInt rules: "$1F" gives 31, while "12 " with its trailing blank
      // gives the default.
      case rdExpandString: result = StrToIntDef(TRegistry::ReadString(ident), defaultValue); break;
      default:
        // rdUnknown also stands for a missing value, which keeps the default; a value that does
        // exist here is binary or of an unknown type and raises.
        if (ValueExists(ident)) ReadError(ident);
    }
  });
  return result;
}

void TRegIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
  WriteString(section, ident, IntToStr(value));
}

// Any nonzero number is true. Text that is not a number, such as "yes", gives the default.
bool TRegIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteString(section, ident, value ? u"1" : u"0");
}

// Clears the list before looking for the section, so a missing section leaves it empty.
// GetValueNames opens an update of its own inside this one, and each is closed by its own
// EndUpdate.
void TRegIniFile::ReadSection(const String& section, TStrings* strings) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    InSection(section, false, [&] { GetValueNames(strings); });
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

void TRegIniFile::ReadSections(TStrings* strings) { GetKeyNames(strings); }

void TRegIniFile::ReadSectionValues(const String& section, TStrings* strings) {
  strings->BeginUpdate();
  try {
    strings->Clear();
    InSection(section, false, [&] {
      // The names need a list of their own, because GetValueNames clears the list it fills.
      TStringList names;
      GetValueNames(&names);
      for (Integer i = 0; i < names.Count(); ++i) {
        String name = names.Strings(i);
        // A DWORD 5 named Count becomes "Count=5". Types other than DWORD go to ReadString, which
        // raises for binary data; lines added before that stay in the list.
        String text = GetDataType(name) == rdInteger ? IntToStr(TRegistry::ReadInteger(name)) : TRegistry::ReadString(name);
        strings->Add(name + u"=" + text);
      }
    });
  } catch (...) {
    strings->EndUpdate();
    throw;
  }
  strings->EndUpdate();
}

void TRegIniFile::EraseSection(const String& section) { TRegistry::DeleteKey(section); }

// Removes one value, not a key. The section is not created for it, so a missing section changes
// nothing.
void TRegIniFile::DeleteKey(const String& section, const String& ident) {
  InSection(section, false, [&] { DeleteValue(ident); });
}

// ---- TRegistryIniFile ----

TRegistryIniFile::TRegistryIniFile(const String& fileName, DWORD access)
    : TCustomIniFile(fileName), FRegIniFile(fileName, access) {}

String TRegistryIniFile::ReadString(const String& section, const String& ident, const String& defaultValue) {
  return FRegIniFile.ReadString(section, ident, defaultValue);
}

void TRegistryIniFile::WriteString(const String& section, const String& ident, const String& value) {
  FRegIniFile.WriteString(section, ident, value);
}

Integer TRegistryIniFile::ReadInteger(const String& section, const String& ident, Integer defaultValue) {
  return FRegIniFile.ReadInteger(section, ident, defaultValue);
}

// Looks at the present value first: text "7" rewritten with 8 stays text, "8", while a missing
// value is created as a DWORD. The qualified calls choose the plain registry writers, which act on
// the section InSection has opened.
void TRegistryIniFile::WriteInteger(const String& section, const String& ident, Integer value) {
  TRegIniFile& reg = FRegIniFile;
  bool done = reg.InSection(section, true, [&] {
    if (reg.GetDataType(ident) == rdString)
      reg.TRegistry::WriteString(ident, IntToStr(value));
    else
      reg.TRegistry::WriteInteger(ident, value);
  });
  if (!done) throw ERegistryException(u"Failed to set data for '%s'", {ident});
}

bool TRegistryIniFile::ReadBool(const String& section, const String& ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(const String& section, const String& ident, bool value) {
  WriteInteger(section, ident, value ? 1 : 0);
}

double TRegistryIniFile::ReadFloat(const String& section, const String& ident, double defaultValue) {
  double result = defaultValue;
  FRegIniFile.InSection(section, false, [&] {
    // The default covers only a missing section or value. One stored as text or as a DWORD raises
    // in TRegistry::ReadFloat, unlike ReadInteger, which accepts text.
    if (FRegIniFile.ValueExists(ident)) result = FRegIniFile.TRegistry::ReadFloat(ident);
  });
  return result;
}

void TRegistryIniFile::WriteFloat(const String& section, const String& ident, double value) {
  if (!FRegIniFile.InSection(section, true, [&] { FRegIniFile.TRegistry::WriteFloat(ident, value); }))
    throw ERegistryException(u"Failed to set data for '%s'", {ident});
}

// Date, time and date-time share the eight-byte form of ReadFloat, and nothing is cut off: a value
// written by WriteDateTime and read here still has its time part.
TDateTime TRegistryIniFile::ReadDate(const String& section, const String& ident, TDateTime defaultValue) {
  return ReadFloat(section, ident, defaultValue);
}

void TRegistryIniFile::WriteDate(const String& section, const String& ident, TDateTime value) {
  WriteFloat(section, ident, value);
}

TDateTime TRegistryIniFile::ReadTime(const String& section, const String& ident, TDateTime defaultValue) {
  return ReadFloat(section, ident, defaultValue);
}

void TRegistryIniFile::WriteTime(const String& section, const String& ident, TDateTime value) {
  WriteFloat(section, ident, value);
}

TDateTime TRegistryIniFile::ReadDateTime(const String& section, const String& ident, TDateTime defaultValue) {
  return ReadFloat(section, ident, defaultValue);
}

void TRegistryIniFile::WriteDateTime(const String& section, const String& ident, TDateTime value) {
  WriteFloat(section, ident, value);
}

// Returns the number of bytes added at the stream's current position. A missing section or value
// gives 0 and leaves the stream untouched.
Integer TRegistryIniFile::ReadBinaryStream(const String& section, const String& ident, TStream& value) {
  Integer count = 0;
  FRegIniFile.InSection(section, false, [&] {
    TRegDataInfo info;
    if (!FRegIniFile.GetDataInfo(ident, info)) return;
    std::string bytes(static_cast<std::size_t>(info.DataSize), '\0');
    // The buffer is sized from the data info just read, and ReadBinaryData refuses text and DWORD
    // values before anything is written to the stream.
    count = FRegIniFile.ReadBinaryData(ident, bytes.data(), info.DataSize);
    value.WriteBuffer(bytes.data(), count);
  });
  return count;
}

void TRegistryIniFile::WriteBinaryStream(const String& section, const String& ident, TStream& value) {
  // The stream is read before the section is opened, so a failing read creates no section. Only
  // the bytes from the current position onward are stored.
  std::string bytes = ReadRest(value);
  if (!FRegIniFile.InSection(section, true, [&] {
        FRegIniFile.WriteBinaryData(ident, bytes.data(), static_cast<Integer>(bytes.size()));
      }))
    throw ERegistryException(u"Failed to set data for '%s'", {ident});
}

void TRegistryIniFile::ReadSection(const String& section, TStrings* strings) { FRegIniFile.ReadSection(section, strings); }

// Lists the subkeys of whichever key FRegIniFile has open; code that moves it through RegIniFile()
// changes what the section names here refer to.
void TRegistryIniFile::ReadSections(TStrings* strings) { FRegIniFile.ReadSections(strings); }

void TRegistryIniFile::EraseSection(const String& section) { FRegIniFile.EraseSection(section); }

void TRegistryIniFile::DeleteKey(const String& section, const String& ident) { FRegIniFile.DeleteKey(section, ident); }
