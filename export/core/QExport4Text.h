#pragma once
// The file exporters: TQExport4Text writes its export into a file (creating its folder, stamping
// its name with the date and time when asked) and can open or print the result through the
// desktop; three abstract descendants publish header and footer, captions and formats, and
// formats alone, with their part of the options file.

#include <functional>

#include "export/core/QExport4.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileReplacementGroup.h"
#include "platform/system/Stream.h"

namespace QExport4 {

// Creates the folder FileName goes in when it is missing (the program's folder for a bare name);
// raises "Directory ... not found and cannot be created" when that fails.
void ForceFileFolder(const String& FileName);

class TQExport4Text : public TQExport4 {
  PUBLISHED_CLASS(TQExport4Text)
  explicit TQExport4Text(TComponent* AOwner) : TQExport4(AOwner) {}

  // Stamps the name when asked, creates the folder and the file, exports into it, shows or prints
  // it, and puts the user's file name back (also after an error).
  void Execute() override;

  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  // The name of the file the last export wrote.
  const String& ExportedFileName() const { return FExportedFileName; }
  bool ShowFile() const { return FShowFile; }
  void SetShowFile(bool Value) { FShowFile = Value; }
  bool PrintFile() const { return FPrintFile; }
  void SetPrintFile(bool Value) { FPrintFile = Value; }
  bool AppendDateTimeToFileName() const { return FAppendDateTimeToFileName; }
  void SetAppendDateTimeToFileName(bool Value) { FAppendDateTimeToFileName = Value; }

  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;

protected:
  // Exports into a new file beside FileName that takes its place only when the export is whole.
  virtual void WriteExportFile();
  // The export into the file File writes.
  void ExportToFile(const TFileReplacement& File);
  // Write fills FileName's new file; it and the files that go with it, added meanwhile, take their
  // places together once all are whole.
  void ReplaceExportFiles(const std::function<void(TFileReplacement& File)>& Write);
  // A file that goes with the exported one (a memo, a schema, a style sheet), added to the files
  // that take their places with it; nullptr when the export writes to a stream, not to its file.
  TFileReplacement* AddCompanionFile(const String& Target);
  // Such a file written whole by Write; exporting to a stream, it takes its place on its own.
  void WriteCompanionFile(const String& Target, const std::function<void(TStream& File)>& Write);
  // The file the export writes, while it writes it: the end of a link FileName is, beside which
  // the files that go with it belong. FileName otherwise.
  String WrittenFileName() const;
  // The name of a file that goes with the exported one: the written file's, with Extension.
  String CompanionFileName(const String& Extension) const;
  virtual void RestoreFileName();
  virtual void StampFileName();
  // Runs Work under the stamped name and puts the user's name back after it, also after an error,
  // whose message then names the file that was not written.
  template <class F>
  void WithStampedFileName(F&& Work) {
    StampFileName();
    try {
      Work();
    } catch (Exception& e) {
      NameUnwrittenFile(e, FFileName);
      RestoreFileName();
      throw;
    } catch (...) {
      RestoreFileName();
      throw;
    }
    RestoreFileName();
  }
  // Unless aborted: "open" the file when ShowFile, "print" it when PrintFile.
  virtual void ShowResult();
  virtual String GetShowFileName() { return FFileName; }
  virtual String GetPrintFileName() { return FFileName; }

private:
  String FFileName;
  // The files of the export being written to FileName, and its own among them, while it is.
  TFileReplacementGroup* FFiles = nullptr;
  const TFileReplacement* FMainFile = nullptr;
  String FOldFileName;
  String FExportedFileName;
  bool FShowFile = false;
  bool FPrintFile = false;
  bool FAppendDateTimeToFileName = false;
};

class TQExport4AdvancedText : public TQExport4Text {
  PUBLISHED_CLASS(TQExport4AdvancedText)
  using TQExport4Text::TQExport4Text;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;
};

class TQExport4FormatText : public TQExport4AdvancedText {
  PUBLISHED_CLASS(TQExport4FormatText)
  using TQExport4AdvancedText::TQExport4AdvancedText;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;
};

class TQExport4FormatTextSQL : public TQExport4AdvancedText {
  PUBLISHED_CLASS(TQExport4FormatTextSQL)
  using TQExport4AdvancedText::TQExport4AdvancedText;
  void SavePropertiesToIni(TQIniFile* IniFile) override;
  void LoadPropertiesFromIni(TQIniFile* IniFile) override;
};

}  // namespace QExport4
