/*
 * Setters for the location only note that something changed; the next read or write goes through
 * Storage(), which has UpdateStorage() save the old ini file, work out the new location and build
 * the store for it. After that either FIniFile or FRegIniFile holds the store and the other is
 * null, and much of the code tells the two kinds apart by testing FIniFile. Each write to an ini
 * file ends in Changed(), which saves at once or marks the change as pending. Pending changes are
 * written by UpdateIniFile(), by the next change of location or by the destructor.
 */
#include "widgets/RzRegIniFile.h"

#include <algorithm>

#include "platform/classes/Application.h"
#include "platform/classes/Properties.h"
#include "platform/system/CodePages.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace Rz {

const TClassInfo& TRzRegIniFile::StaticClassInfo() {
  using C = TRzRegIniFile;
  // The static makes the registration run once, before the class info below is built. The names
  // stand in the order of the enumerators, so a new enumerator needs its name at the same
  // position.
  static const bool registered = [] {
    RegisterEnum<TRzPathType>({u"ptIniFile", u"ptRegistry"});
    RegisterEnum<TRzIniFileEncoding>({u"feDefault", u"feUTF8", u"feUnicode"});
    RegisterEnum<TRzRegKey>({u"hkeyClassesRoot", u"hkeyCurrentUser", u"hkeyLocalMachine", u"hkeyUsers",
                             u"hkeyPerformanceData", u"hkeyCurrentConfig", u"hkeyDynData"});
    RegisterEnum<TRzRegAccessItem>({u"keyQueryValue", u"keySetValue", u"keyCreateSubKey", u"keyEnumerateSubKeys",
                                    u"keyNotify", u"keyCreateLink", u"keyRead", u"keyWrite", u"keyExecute",
                                    u"keyAllAccess"});
    RegisterEnum<TRzSpecialFolder>(
        {u"sfNone", u"sfUserAppDataRoaming", u"sfUserAppDataLocal", u"sfUserDocuments", u"sfProgramData"});
    return true;
  }();
  (void)registered;
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TRzRegIniFile")
                                     .Property(u"AutoUpdateIniFile", &C::AutoUpdateIniFile, &C::SetAutoUpdateIniFile)
                                     .Default(true)
                                     .Property(u"FileEncoding", &C::FileEncoding, &C::SetFileEncoding)
                                     .Default(feDefault)
                                     .Property(u"Path", &C::Path, &C::SetPath)
                                     .Property(u"PathType", &C::PathType, &C::SetPathType)
                                     .Default(ptIniFile)
                                     .Property(u"RegKey", &C::RegKey, &C::SetRegKey)
                                     .Default(hkeyCurrentUser)
                                     .Property(u"RegAccess", &C::RegAccess, &C::SetRegAccess)
                                     .Default(TRzRegAccess{keyAllAccess})
                                     .Property(u"SpecialFolder", &C::SpecialFolder, &C::SetSpecialFolder)
                                     .Default(sfNone)
                                     .Build();
  return info;
}

// Nothing is opened here: FRefreshStorage starts as true, so the first access resolves the
// location with the properties as they are by then.
TRzRegIniFile::TRzRegIniFile(TComponent* AOwner) : TComponent(AOwner) {}

// A destructor cannot raise: a final write that fails is reported through the application's
// exception handler, and the changes it held are kept in a file the report names.
TRzRegIniFile::~TRzRegIniFile() {
  // FIniFile is null when the store was never opened or when it works on the registry.
  if (FAutoUpdateIniFile || !FIniFile) return;
  try {
    // After a change of location only what was written for the old file is saved; no file is
    // made at the new one.
    if (FRefreshStorage) {
      WritePendingChanges();
    } else {
      FIniFile->SetEncoding(CodePage());
      WriteOrKeep(*FIniFile);
    }
  } catch (...) {
    if (Application != nullptr) Application->HandleException(this);
  }
}

template <class T>
void TRzRegIniFile::SetLocation(T& Field, T Value) {
  // The comparison is with the resolved location once the store has been opened. If "settings" was
  // resolved to a full name ending in "settings.ini", assigning "settings" again counts as a
  // change.
  if (Field == Value) return;
  Field = Value;
  // The old store stays alive until UpdateStorage() runs, so its pending changes still go to the
  // old file in the old encoding.
  FRefreshStorage = true;
}

void TRzRegIniFile::SetPath(const String& Value) { SetLocation(FPath, Value); }
void TRzRegIniFile::SetPathType(TRzPathType Value) { SetLocation(FPathType, Value); }
void TRzRegIniFile::SetRegKey(TRzRegKey Value) { SetLocation(FRegKey, Value); }
void TRzRegIniFile::SetRegAccess(TRzRegAccess Value) { SetLocation(FRegAccess, Value); }
void TRzRegIniFile::SetSpecialFolder(TRzSpecialFolder Value) { SetLocation(FSpecialFolder, Value); }
void TRzRegIniFile::SetFileEncoding(TRzIniFileEncoding Value) { SetLocation(FFileEncoding, Value); }

// The enumerators stand in the order of the predefined root keys, so the value serves as an
// offset: hkeyCurrentUser is 1 and selects the key after HKEY_CLASSES_ROOT.
HKEY TRzRegIniFile::RootKey() const { return HKEY_CLASSES_ROOT + FRegKey; }

DWORD TRzRegIniFile::AccessMask() const {
  // Indexed by TRzRegAccessItem, so the entries must keep the order of that enumeration.
  static constexpr DWORD kMasks[] = {KEY_QUERY_VALUE, KEY_SET_VALUE, KEY_CREATE_SUB_KEY, KEY_ENUMERATE_SUB_KEYS,
                                     KEY_NOTIFY,      KEY_CREATE_LINK, KEY_READ,         KEY_WRITE,
                                     KEY_EXECUTE,     KEY_ALL_ACCESS};
  // The rights add up: keyQueryValue (1) and keySetValue (2) give 3, and an empty set gives 0.
  DWORD mask = 0;
  for (int i = keyQueryValue; i <= keyAllAccess; ++i)
    if (FRegAccess.Contains(static_cast<TRzRegAccessItem>(i))) mask |= kMasks[i];
  return mask;
}

// feDefault ends at CP_ACP, the system's ANSI code page.
Cardinal TRzRegIniFile::CodePage() const {
  return FFileEncoding == feUTF8 ? CP_UTF8 : FFileEncoding == feUnicode ? CP_UTF16LE : CP_ACP;
}

void TRzRegIniFile::WritePendingChanges() {
  // Taken out first, so that a file that cannot be written is reported once and the store still
  // moves on to its new location.
  std::unique_ptr<TMemIniFile> ini = std::move(FIniFile);
  // The mark is read and cleared before the write, because WriteOrKeep() may throw and the mark
  // must not carry over to the next file. A store without pending changes is dropped without
  // touching its file.
  const bool pending = FIniFileChanged;
  FIniFileChanged = false;
  if (ini && pending) WriteOrKeep(*ini);
}

void TRzRegIniFile::WriteOrKeep(TMemIniFile& Ini) {
  try {
    Ini.UpdateFile();
  } catch (const Exception& E) {
    // The copy is made before the exception leaves, since both callers are about to give up the
    // store and its content with it.
    const String kept = KeepUnsavedCopy(Ini);
    if (kept.empty())
      throw EIniFileException(u"%s; the unsaved settings could not be kept elsewhere either and are lost",
                              {E.Message()});
    throw EIniFileException(u"%s; the unsaved settings were kept in %s, copy them into place once it can be written",
                            {E.Message(), kept});
  }
}

String TRzRegIniFile::KeepUnsavedCopy(TMemIniFile& Ini) {
  // A new file of its own in the temporary folder: always writable, and nothing is overwritten.
  const String kept = GetTempFileName(GetTempPath(), ExtractFileName(Ini.FileName()) + u".unsaved-");
  // An empty name means that no file could be made; the caller then reports the settings as lost.
  if (kept.empty()) return String();
  try {
    // The copy takes the encoding of the original, so it can later be put in its place unchanged.
    TMemIniFile copy(kept, Ini.Encoding());
    TStringList lines;
    Ini.GetStrings(&lines);
    copy.SetStrings(&lines);
    copy.UpdateFile();
    return kept;
  } catch (const Exception&) {
    // The temporary file exists already when a later step fails; it is removed so that a reported
    // name stands for a complete copy.
    DeleteFile(kept);
    return String();
  }
}

// FRefreshStorage is cleared only in the last step. If the old file cannot be written or the key
// cannot be opened, the exception leaves it set and the next access tries again; the old ini file
// has been let go by then and is not written a second time.
void TRzRegIniFile::UpdateStorage() {
  if (!FRefreshStorage) return;
  WritePendingChanges();
  FRegIniFile.reset();
  String path = FPath;
  const String exe = ParamStr(0);
  if (FPathType == ptIniFile) {
    // With the path "Suite\tool.cfg" the folder part "Suite\" goes to SpecialFolderDirectory() and
    // the file becomes "tool.ini" in the folder it returns. An empty result leaves the path to the
    // rules below.
    if (FSpecialFolder != sfNone) {
      const String folder = SpecialFolderDirectory(FSpecialFolder, ExtractFilePath(path));
      if (!folder.empty())
        path = folder + ChangeFileExt(ExtractFileName(path.empty() ? exe : path), u".ini");
    }
    // A path built from a special folder already has a folder part and passes through here
    // unchanged.
    if (!path.empty() && ExtractFilePath(path).empty()) path = ExtractFilePath(exe) + ChangeFileExt(path, u".ini");
    if (path.empty()) path = ChangeFileExt(exe, u".ini");
    FIniFile = std::make_unique<TMemIniFile>(path, CodePage());
  } else {
    // A program "tool.exe" without an application title gets "\Software\Temp\tool".
    if (path.empty()) {
      const String title = Application != nullptr ? Application->Title() : String();
      path = u"\\Software\\Temp\\" + (!title.empty() ? title : ChangeFileExt(ExtractFileName(exe), u""));
    }
    // Opened from the root first, so that nothing is created under another root on the way.
    auto registry = std::make_unique<TRegistryIniFile>(String(), AccessMask());
    registry->RegIniFile().SetRootKey(RootKey());
    // The second argument lets a missing key be created. On failure the local pointer frees the
    // object and FRegIniFile stays null.
    if (!registry->RegIniFile().OpenKey(path, true))
      throw ERegistryException(u"Failed to open key %s", {path});
    FRegIniFile = std::move(registry);
  }
  // The field is set directly, because SetPath() would ask for another refresh.
  FPath = path;
  FRefreshStorage = false;
}

// The result is not null: UpdateStorage() either leaves one of the two stores in place or throws,
// so callers use the pointer without a test.
TCustomIniFile* TRzRegIniFile::Storage() {
  UpdateStorage();
  return FIniFile ? static_cast<TCustomIniFile*>(FIniFile.get()) : FRegIniFile.get();
}

// Registry writes need no second step, so there is nothing to save or mark for them.
void TRzRegIniFile::Changed() {
  if (!FIniFile) return;
  if (FAutoUpdateIniFile)
    UpdateIniFile();
  else
    FIniFileChanged = true;
}

// Even a plain query can write a file or raise an exception, because Storage() may first have to
// save the old ini file and open the new location.
bool TRzRegIniFile::SectionExists(const String& Section) { return Storage()->SectionExists(Section); }
bool TRzRegIniFile::ValueExists(const String& Section, const String& Name) {
  return Storage()->ValueExists(Section, Name);
}

bool TRzRegIniFile::ReadBool(const String& Section, const String& Name, bool Default) {
  return Storage()->ReadBool(Section, Name, Default);
}
// The write methods share this order: Changed() comes after the storage call, so a write that
// throws is neither saved nor marked.
void TRzRegIniFile::WriteBool(const String& Section, const String& Name, bool Value) {
  Storage()->WriteBool(Section, Name, Value);
  Changed();
}
TDateTime TRzRegIniFile::ReadDate(const String& Section, const String& Name, TDateTime Default) {
  return Storage()->ReadDate(Section, Name, Default);
}
void TRzRegIniFile::WriteDate(const String& Section, const String& Name, TDateTime Value) {
  Storage()->WriteDate(Section, Name, Value);
  Changed();
}
TDateTime TRzRegIniFile::ReadDateTime(const String& Section, const String& Name, TDateTime Default) {
  return Storage()->ReadDateTime(Section, Name, Default);
}
void TRzRegIniFile::WriteDateTime(const String& Section, const String& Name, TDateTime Value) {
  Storage()->WriteDateTime(Section, Name, Value);
  Changed();
}
double TRzRegIniFile::ReadFloat(const String& Section, const String& Name, double Default) {
  return Storage()->ReadFloat(Section, Name, Default);
}
void TRzRegIniFile::WriteFloat(const String& Section, const String& Name, double Value) {
  Storage()->WriteFloat(Section, Name, Value);
  Changed();
}
Integer TRzRegIniFile::ReadInteger(const String& Section, const String& Name, Integer Default) {
  return Storage()->ReadInteger(Section, Name, Default);
}
void TRzRegIniFile::WriteInteger(const String& Section, const String& Name, Integer Value) {
  Storage()->WriteInteger(Section, Name, Value);
  Changed();
}
String TRzRegIniFile::ReadString(const String& Section, const String& Name, const String& Default) {
  return Storage()->ReadString(Section, Name, Default);
}
void TRzRegIniFile::WriteString(const String& Section, const String& Name, const String& Value) {
  Storage()->WriteString(Section, Name, Value);
  Changed();
}
TDateTime TRzRegIniFile::ReadTime(const String& Section, const String& Name, TDateTime Default) {
  return Storage()->ReadTime(Section, Name, Default);
}
void TRzRegIniFile::WriteTime(const String& Section, const String& Name, TDateTime Value) {
  Storage()->WriteTime(Section, Name, Value);
  Changed();
}
Integer TRzRegIniFile::ReadBinaryStream(const String& Section, const String& Name, TStream& Stream) {
  return Storage()->ReadBinaryStream(Section, Name, Stream);
}
void TRzRegIniFile::WriteBinaryStream(const String& Section, const String& Name, TStream& Stream) {
  Storage()->WriteBinaryStream(Section, Name, Stream);
  Changed();
}
void TRzRegIniFile::ReadSection(const String& Section, TStrings* Strings) { Storage()->ReadSection(Section, Strings); }
void TRzRegIniFile::ReadSections(TStrings* Strings) { Storage()->ReadSections(Strings); }
void TRzRegIniFile::EraseSection(const String& Section) {
  Storage()->EraseSection(Section);
  Changed();
}
void TRzRegIniFile::DeleteKey(const String& Section, const String& Name) {
  Storage()->DeleteKey(Section, Name);
  Changed();
}

void TRzRegIniFile::ReadSectionValues(const String& Section, TStrings* Strings) {
  // Called before FIniFile is tested, since it may change the kind of store and it puts the
  // resolved key into FPath.
  TCustomIniFile* storage = Storage();
  if (FIniFile) {
    storage->ReadSectionValues(Section, Strings);
    return;
  }
  Strings->BeginUpdate();
  try {
    Strings->Clear();
    // A separate object with read access does the listing, so the key the store holds open is not
    // moved.
    TRegistry registry(KEY_READ);
    registry.SetRootKey(RootKey());
    // A backslash is added only where the path lacks one: "\Software\Temp\tool" and "Window" give
    // "\Software\Temp\tool\Window".
    const String key = FPath + (!FPath.empty() && FPath.back() == u'\\' ? u"" : u"\\") + Section;
    // A missing key is no error; the list just stays empty.
    if (registry.OpenKeyReadOnly(key)) {
      TStringList names;
      registry.GetValueNames(&names);
      // Sorting comes before the unnamed value is shown as "Default", so that value, whose name is
      // empty, comes first and not among the names with D. The registry calls below need the real
      // name, not the shown one.
      names.Sort();
      for (Integer i = 0; i < names.Count(); ++i) {
        const String name = names.Strings(i);
        const String shown = name.empty() ? String(u"Default") : name;
        switch (registry.GetDataType(name)) {
          case rdString:
          case rdExpandString:
            Strings->Add(Format(u"%s=%s", {shown, registry.ReadString(name)}));
            break;
          case rdInteger:
            Strings->Add(Format(u"%s=%d", {shown, registry.ReadInteger(name)}));
            break;
          case rdBinary: {
            // A negative size is taken as 0, as the cast would otherwise turn it into a huge
            // count.
            std::vector<Byte> data(static_cast<std::size_t>(std::max(registry.GetDataSize(name), 0)));
            registry.ReadBinaryData(name, data.data(), static_cast<Integer>(data.size()));
            String text;
            // The bytes 10 and 255 become "0A FF " with the blank at the end kept.
            for (Byte b : data) text += IntToHex(b, 2) + u" ";
            Strings->Add(Format(u"%s=%s", {shown, text}));
            break;
          }
          default:
            Strings->Add(Format(u"%s=%s", {shown, String(u"Unknown Data Type")}));
            break;
        }
      }
    }
  } catch (...) {
    // Every BeginUpdate() needs its EndUpdate(), also when a registry call throws.
    Strings->EndUpdate();
    throw;
  }
  Strings->EndUpdate();
}

// Unlike WriteOrKeep(), this makes no copy in the temporary folder: the store keeps its content,
// and the error reaches the caller as it is.
void TRzRegIniFile::UpdateIniFile() {
  UpdateStorage();
  if (!FIniFile) return;
  FIniFile->SetEncoding(CodePage());
  FIniFile->UpdateFile();
  // Reached only after a successful write, so after a failure pending changes stay marked and can
  // be written later.
  FIniFileChanged = false;
}

}  // namespace Rz
