/*
 * Writes exports to disk and keeps the exporters' settings in ini files. Execute prepares the
 * folder, writes the main file and its companions as one replacement group, and then shows or
 * prints the result. FFiles and FMainFile are set only while that group is being written, and the
 * file name and companion routines act differently then. Each class saves and loads its base
 * class's settings before its own, and the two sides have to use the same sections and keys.
 */
#include "export/core/QExport4Text.h"

#include "export/core/QExport4Common.h"
#include "export/core/QExport4IniLists.h"
#include "export/core/QExport4Locale.h"
#include "platform/classes/SystemServices.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileUtils.h"

namespace QExport4 {

namespace {

constexpr char16_t kGeneral[] = u"GENERAL";
constexpr char16_t kFormats[] = u"FORMATS";

// A blank or control character would be trimmed away by the ini file's reading: such a
// separator is written in quotes, which the reading drops again.
String SeparatorSetting(Char C) { return C <= u' ' ? String{u'"', C, u'"'} : String(1, C); }

// The keys have to match those in LoadFormats. Without WithSeparators the four separators and
// KeepOriginalFormat are not written here, but the user formats always are.
void SaveFormats(TQIniFile* IniFile, TQExport4* Exporter, bool WithSeparators) {
  TQExportFormats* f = Exporter->Formats();
  IniFile->WriteString(kFormats, u"Integer", f->IntegerFormat());
  IniFile->WriteString(kFormats, u"Float", f->FloatFormat());
  IniFile->WriteString(kFormats, u"Date", f->DateFormat());
  IniFile->WriteString(kFormats, u"Time", f->TimeFormat());
  IniFile->WriteString(kFormats, u"DateTime", f->DateTimeFormat());
  IniFile->WriteString(kFormats, u"Currency", f->CurrencyFormat());
  IniFile->WriteString(kFormats, u"BooleanTrue", f->BooleanTrue());
  IniFile->WriteString(kFormats, u"BooleanFalse", f->BooleanFalse());
  IniFile->WriteString(kFormats, u"NullString", f->NULLString());
  if (WithSeparators) {
    IniFile->WriteString(kFormats, u"DecimalSeparator", SeparatorSetting(f->DecimalSeparator()));
    IniFile->WriteString(kFormats, u"ThousandSeparator", SeparatorSetting(f->ThousandSeparator()));
    IniFile->WriteString(kFormats, u"DateSeparator", SeparatorSetting(f->DateSeparator()));
    IniFile->WriteString(kFormats, u"TimeSeparator", SeparatorSetting(f->TimeSeparator()));
    IniFile->WriteBool(kFormats, u"KeepOriginalFormat", f->KeepOriginalFormat());
  }
  WriteIniLines(IniFile, u"USER_FORMATS", u"line", Exporter->UserFormats());
}

// Each read passes the current value as its default, so a key missing from the file leaves that
// setting unchanged.
void LoadFormats(TQIniFile* IniFile, TQExport4* Exporter, bool WithSeparators) {
  TQExportFormats* f = Exporter->Formats();
  f->SetIntegerFormat(IniFile->ReadString(kFormats, u"Integer", f->IntegerFormat()));
  f->SetFloatFormat(IniFile->ReadString(kFormats, u"Float", f->FloatFormat()));
  f->SetDateFormat(IniFile->ReadString(kFormats, u"Date", f->DateFormat()));
  f->SetTimeFormat(IniFile->ReadString(kFormats, u"Time", f->TimeFormat()));
  f->SetDateTimeFormat(IniFile->ReadString(kFormats, u"DateTime", f->DateTimeFormat()));
  f->SetCurrencyFormat(IniFile->ReadString(kFormats, u"Currency", f->CurrencyFormat()));
  f->SetBooleanTrue(IniFile->ReadString(kFormats, u"BooleanTrue", f->BooleanTrue()));
  f->SetBooleanFalse(IniFile->ReadString(kFormats, u"BooleanFalse", f->BooleanFalse()));
  f->SetNULLString(IniFile->ReadString(kFormats, u"NullString", f->NULLString()));
  if (WithSeparators) {
    // An empty value (a hand-edited file) keeps the current separator.
    f->SetDecimalSeparator(IniFile->ReadSettingChar(kFormats, u"DecimalSeparator", f->DecimalSeparator()));
    f->SetThousandSeparator(IniFile->ReadSettingChar(kFormats, u"ThousandSeparator", f->ThousandSeparator()));
    f->SetDateSeparator(IniFile->ReadSettingChar(kFormats, u"DateSeparator", f->DateSeparator()));
    f->SetTimeSeparator(IniFile->ReadSettingChar(kFormats, u"TimeSeparator", f->TimeSeparator()));
    f->SetKeepOriginalFormat(IniFile->ReadBool(kFormats, u"KeepOriginalFormat", f->KeepOriginalFormat()));
  }
  IniFile->ReadSectionValues(u"USER_FORMATS", Exporter->UserFormats());
  // Has to follow the read: the lines arrive with their ini keys in front, and these are taken off
  // here.
  StripIniLinePrefixes(Exporter->UserFormats());
}

}  // namespace

// ---- TQExport4Text ------------------------------------------------------------------------------------

const TClassInfo& TQExport4Text::StaticClassInfo() {
  using C = TQExport4Text;
  // Built once, on the first call, and shared afterwards; the language makes this first call safe
  // between threads. The second template argument names the base class and has to follow the class
  // declaration.
  static const TClassInfo info = TClassBuilder<C, TQExport4>(u"TQExport4Text")
      .Property(u"FileName", &C::FileName, &C::SetFileName)
      .Property(u"ShowFile", &C::ShowFile, &C::SetShowFile).Default(false)
      .Property(u"PrintFile", &C::PrintFile, &C::SetPrintFile).Default(false)
      .Build();
  return info;
}

void ForceFileFolder(const String& FileName) {
  String dir = ExtractFileDir(FileName);
  // A bare name such as out.sql has no folder part, so the program's own folder is checked
  // instead.
  if (dir.empty()) dir = ExtractFileDir(ParamStr(0));
  if (DirectoryExists(dir)) return;
  CreateDirectoryPath(dir);
  // The folder's existence decides, not the outcome of the creation, so it does not matter if
  // another process made it in between.
  if (!DirectoryExists(dir)) throw Exception(LoadLocaleString(SQDirectoryNotFound), {dir});
}

// The steps depend on their order: the folder has to exist before a file is created in it, and the
// result can be opened only once the files are in place. All three run inside WithStampedFileName
// so that they see the same FFileName. An exception from the first two skips ShowResult.
void TQExport4Text::Execute() {
  WithStampedFileName([this] {
    ForceFileFolder(FFileName);
    WriteExportFile();
    ShowResult();
  });
}

void TQExport4Text::WriteExportFile() {
  ReplaceExportFiles([this](TFileReplacement& File) { ExportToFile(File); });
}

// Opens a replacement group, adds the main file and hands it to Write, which may add companions
// through AddCompanionFile while it runs.
void TQExport4Text::ReplaceExportFiles(const std::function<void(TFileReplacement& File)>& Write) {
  ReplaceFiles([&](TFileReplacementGroup& Files) {
    FFiles = &Files;
    try {
      // This reference and FMainFile stay in use while Write adds companions, so the group has to
      // keep its entries at fixed addresses.
      TFileReplacement& main = Files.Add(FFileName);
      FMainFile = &main;
      Write(main);
    } catch (...) {
      // Both pointers lead into the group, which ends with this call. They are cleared on failure
      // as well as on success, or a later WrittenFileName would follow a dangling pointer. The
      // rethrow lets ReplaceFiles learn that the write failed.
      FFiles = nullptr;
      FMainFile = nullptr;
      throw;
    }
    FFiles = nullptr;
    FMainFile = nullptr;
  });
}

// During a write this is the name the replacement reports for the main file, at other times the
// target name.
String TQExport4Text::WrittenFileName() const { return FMainFile ? FMainFile->WrittenName() : FFileName; }

String TQExport4Text::CompanionFileName(const String& Extension) const { return ChangeFileExt(WrittenFileName(), Extension); }

// The group owns the returned file, so the pointer must not be deleted or kept after the write.
// Outside ReplaceExportFiles there is no group and the result is nullptr, which callers have to
// check.
TFileReplacement* TQExport4Text::AddCompanionFile(const String& Target) {
  return FFiles ? &FFiles->Add(Target) : nullptr;
}

void TQExport4Text::WriteCompanionFile(const String& Target, const std::function<void(TStream& File)>& Write) {
  TFileReplacement* file = AddCompanionFile(Target);
  // Outside a group write the companion is replaced on its own; inside one it belongs to the same
  // group as the main file.
  if (!file) return ReplaceFileThroughStream(Target, Write);
  TFileStream stream(file->Handle(), Target);
  Write(stream);
}

void TQExport4Text::ExportToFile(const TFileReplacement& File) {
  TBufferedFileStream file(File.Handle(), File.Target());
  ExportToStream(&file);
  // Flushed here rather than left to the destructor, so that an exception from writing the last
  // bytes still reaches ReplaceExportFiles.
  file.FlushBuffer();
}

// Needs one RestoreFileName afterwards. A second call before that would save the stamped name as
// the old one and lose the original.
void TQExport4Text::StampFileName() {
  if (!FAppendDateTimeToFileName) return;
  FOldFileName = FFileName;
  FFileName = DateTimeStampedFileName(FFileName);
}

void TQExport4Text::RestoreFileName() {
  // Taken before the restore, so it keeps the name the export really used, stamp included.
  FExportedFileName = FFileName;
  // Reads the same flag as StampFileName. Were it switched on in between, FFileName would get an
  // FOldFileName that this export never set.
  if (FAppendDateTimeToFileName) FFileName = FOldFileName;
}

void TQExport4Text::ShowResult() {
  // An aborted export is neither shown nor printed. Otherwise the two settings work independently,
  // and with both on the file is opened first.
  if (Aborted()) return;
  if (FShowFile) ShellExecute(0, u"open", GetShowFileName().c_str(), u"", u"", SW_SHOWNORMAL);
  if (FPrintFile) ShellExecute(0, u"print", GetPrintFileName().c_str(), u"", u"", SW_SHOWNORMAL);
}

void TQExport4Text::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4::SavePropertiesToIni(IniFile);
  // Stores the name as it is at this moment: between StampFileName and RestoreFileName that is the
  // stamped one.
  IniFile->WriteString(kGeneral, u"FileName", FFileName);
  IniFile->WriteBool(kGeneral, u"ShowFile", FShowFile);
  IniFile->WriteBool(kGeneral, u"PrintFile", FPrintFile);
  IniFile->WriteBool(kGeneral, u"AppendDateTimeToFileName", FAppendDateTimeToFileName);
}

// The current values serve as defaults, so an older or partial file changes only what it contains.
void TQExport4Text::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4::LoadPropertiesFromIni(IniFile);
  FFileName = IniFile->ReadString(kGeneral, u"FileName", FFileName);
  FShowFile = IniFile->ReadBool(kGeneral, u"ShowFile", FShowFile);
  FPrintFile = IniFile->ReadBool(kGeneral, u"PrintFile", FPrintFile);
  FAppendDateTimeToFileName = IniFile->ReadBool(kGeneral, u"AppendDateTimeToFileName", FAppendDateTimeToFileName);
}

// ---- TQExport4AdvancedText --------------------------------------------------------------------------------

const TClassInfo& TQExport4AdvancedText::StaticClassInfo() {
  using C = TQExport4AdvancedText;
  static const TClassInfo info = TClassBuilder<C, TQExport4Text>(u"TQExport4AdvancedText")
      .Property(u"Header", &C::Header, &C::SetHeader)
      .Property(u"Footer", &C::Footer, &C::SetFooter)
      .Build();
  return info;
}

void TQExport4AdvancedText::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4Text::SavePropertiesToIni(IniFile);
  // The final true is passed to ReadIniLines on loading as well; change the two together.
  WriteIniLines(IniFile, u"HEADER", u"line", Header(), true);
  WriteIniLines(IniFile, u"FOOTER", u"line", Footer(), true);
}

void TQExport4AdvancedText::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4Text::LoadPropertiesFromIni(IniFile);
  ReadIniLines(IniFile, u"HEADER", Header(), true);
  ReadIniLines(IniFile, u"FOOTER", Footer(), true);
}

// ---- TQExport4FormatText ---------------------------------------------------------------------------------

const TClassInfo& TQExport4FormatText::StaticClassInfo() {
  using C = TQExport4FormatText;
  // Formats and UserFormats are published here and again in TQExport4FormatTextSQL, which derives
  // from TQExport4AdvancedText and not from this class. A change to one list usually belongs in
  // the other too.
  static const TClassInfo info = TClassBuilder<C, TQExport4AdvancedText>(u"TQExport4FormatText")
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"Formats", &C::Formats, &C::SetFormats)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Build();
  return info;
}

void TQExport4FormatText::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4AdvancedText::SavePropertiesToIni(IniFile);
  IniFile->WriteBool(kGeneral, u"AllowCaptions", AllowCaptions());
  WriteIniLines(IniFile, u"CAPTIONS", u"line", Captions());
  SaveFormats(IniFile, this, true);
}

void TQExport4FormatText::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4AdvancedText::LoadPropertiesFromIni(IniFile);
  SetAllowCaptions(IniFile->ReadBool(kGeneral, u"AllowCaptions", AllowCaptions()));
  IniFile->ReadSectionValues(u"CAPTIONS", Captions());
  // As with the user formats, the keys are stripped only after the section has been read into the
  // list.
  StripIniLinePrefixes(Captions());
  LoadFormats(IniFile, this, true);
}

// ---- TQExport4FormatTextSQL ------------------------------------------------------------------------------

const TClassInfo& TQExport4FormatTextSQL::StaticClassInfo() {
  using C = TQExport4FormatTextSQL;
  // Derives from TQExport4AdvancedText directly, so SQL exporters get the formats without the
  // caption properties.
  static const TClassInfo info = TClassBuilder<C, TQExport4AdvancedText>(u"TQExport4FormatTextSQL")
      .Property(u"Formats", &C::Formats, &C::SetFormats)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Build();
  return info;
}

void TQExport4FormatTextSQL::SavePropertiesToIni(TQIniFile* IniFile) {
  TQExport4AdvancedText::SavePropertiesToIni(IniFile);
  // False leaves the separators and KeepOriginalFormat out of the FORMATS section; TQExport4SQL
  // exposes the latter as FormatValues.
  SaveFormats(IniFile, this, false);
}

void TQExport4FormatTextSQL::LoadPropertiesFromIni(TQIniFile* IniFile) {
  TQExport4AdvancedText::LoadPropertiesFromIni(IniFile);
  // False here too: a settings file saved by a TQExport4FormatText exporter may hold separators,
  // and these must not change the ones in use for SQL values.
  LoadFormats(IniFile, this, false);
}

}  // namespace QExport4
