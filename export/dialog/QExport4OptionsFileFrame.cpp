/*
 * Moves the export options that every export type shares between a settings structure and an ini
 * file, section by section, and wraps saving so that a failure reports which file was not saved.
 * Writing and reading mirror each other: they share the table of format keys and the two tests
 * that decide which types have alignments and widths, so a change to either side usually needs its
 * counterpart. The export type steers both directions, which is why GENERAL is read before the
 * sections that depend on it. Writing only fills the ini object it is given; the save function
 * stores the result once its callback has returned.
 */
#include "export/dialog/QExport4OptionsFileFrame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/system/Exceptions.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The export types' ordinals the common sections depend on.
constexpr Integer kXLS = 0, kWord = 1, kRTF = 2, kHTML = 3, kPDF = 6, kTXT = 7;

// HTML has alignments but no widths, and XLS widths but no alignments. Writer and reader both ask
// these two tests, so a type added to one gets its section saved and read back alike.
bool HasAligns(Integer Type) {
  return Type == kWord || Type == kRTF || Type == kHTML || Type == kPDF || Type == kTXT;
}
bool HasWidths(Integer Type) {
  return Type == kXLS || Type == kWord || Type == kRTF || Type == kPDF || Type == kTXT;
}

String Numbered(const char16_t* Prefix, std::size_t Index) { return Prefix + IntToStr(static_cast<Integer>(Index)); }

void WriteGeneral(TQIniFile* Ini, const TExportOptionsGeneral& G) {
  const String s = u"GENERAL";
  Ini->WriteInteger(s, u"ExportType", G.ExportType);
  Ini->WriteString(s, u"FileName", G.FileName);
  Ini->WriteBool(s, u"ShowFile", G.ShowFile);
  Ini->WriteBool(s, u"PrintFile", G.PrintFile);
  Ini->WriteBool(s, u"GoToFirstRecord", G.GoToFirstRecord);
  Ini->WriteBool(s, u"ExportEmpty", G.ExportEmpty);
  Ini->WriteBool(s, u"CurrentRecordOnly", G.CurrentRecordOnly);
  Ini->WriteInteger(s, u"ExportRecCount", G.ExportRecCount);
  Ini->WriteInteger(s, u"SkipRecCount", G.SkipRecCount);
  Ini->WriteBool(s, u"AllowCaptions", G.AllowCaptions);
  Ini->WriteInteger(s, u"CaptionRow", G.CaptionRow);
}

void ReadGeneral(TQIniFile* Ini, TExportOptionsGeneral& G) {
  const String s = u"GENERAL";
  G.FileName = Ini->ReadString(s, u"FileName", G.FileName);
  // The default is a fixed 0, not the value G already holds as for the other keys: with
  // G.ExportType at 6 and no such key in the file, the result is 0.
  G.ExportType = Ini->ReadInteger(s, u"ExportType", 0);
  G.ShowFile = Ini->ReadBool(s, u"ShowFile", G.ShowFile);
  G.PrintFile = Ini->ReadBool(s, u"PrintFile", G.PrintFile);
  G.GoToFirstRecord = Ini->ReadBool(s, u"GoToFirstRecord", G.GoToFirstRecord);
  G.ExportEmpty = Ini->ReadBool(s, u"ExportEmpty", G.ExportEmpty);
  G.CurrentRecordOnly = Ini->ReadBool(s, u"CurrentRecordOnly", G.CurrentRecordOnly);
  G.ExportRecCount = Ini->ReadInteger(s, u"ExportRecCount", G.ExportRecCount);
  G.SkipRecCount = Ini->ReadInteger(s, u"SkipRecCount", G.SkipRecCount);
  G.AllowCaptions = Ini->ReadBool(s, u"AllowCaptions", G.AllowCaptions);
  G.CaptionRow = Ini->ReadInteger(s, u"CaptionRow", G.CaptionRow);
}

// The FORMATS keys in the order they are written.
struct TFormatKey {
  const char16_t* Key;
  // Each row sets exactly one of the two member pointers. The code below tests only Text and
  // otherwise goes through Separator, so a row with both null must not be added.
  String TExportOptionsFormats::*Text;
  Char TExportOptionsFormats::*Separator;
};
const TFormatKey kFormatKeys[] = {
    {u"Integer", &TExportOptionsFormats::IntegerFmt, nullptr},
    {u"Float", &TExportOptionsFormats::FloatFmt, nullptr},
    {u"Date", &TExportOptionsFormats::DateFmt, nullptr},
    {u"Time", &TExportOptionsFormats::TimeFmt, nullptr},
    {u"DateTime", &TExportOptionsFormats::DateTimeFmt, nullptr},
    {u"Currency", &TExportOptionsFormats::CurrencyFmt, nullptr},
    {u"BooleanTrue", &TExportOptionsFormats::BooleanTrue, nullptr},
    {u"BooleanFalse", &TExportOptionsFormats::BooleanFalse, nullptr},
    {u"NullString", &TExportOptionsFormats::NullString, nullptr},
    {u"DecimalSeparator", nullptr, &TExportOptionsFormats::DecimalSpt},
    {u"ThousandSeparator", nullptr, &TExportOptionsFormats::ThousandSpt},
    {u"DateSeparator", nullptr, &TExportOptionsFormats::DateSpt},
    {u"TimeSeparator", nullptr, &TExportOptionsFormats::TimeSpt},
};

void WriteFormats(TQIniFile* Ini, const TExportOptionsFormats& F) {
  for (const TFormatKey& k : kFormatKeys)
    Ini->WriteString(u"FORMATS", k.Key, k.Text ? F.*k.Text : String(1, F.*k.Separator));
}

// The current value of each member is passed as its default, so a key that is absent, as when the
// formats page was hidden during the save, leaves that member unchanged.
void ReadFormats(TQIniFile* Ini, TExportOptionsFormats& F) {
  for (const TFormatKey& k : kFormatKeys)
    if (k.Text)
      F.*k.Text = Ini->ReadString(u"FORMATS", k.Key, F.*k.Text);
    else
      F.*k.Separator = Ini->ReadSettingChar(u"FORMATS", k.Key, F.*k.Separator);
}

void WritePairs(TQIniFile* Ini, const String& Section, const TOptionsPairs& Pairs) {
  for (const auto& [key, value] : Pairs) Ini->WriteString(Section, key, value);
}

// Every key of the section in file order with its value (Default when it reads as missing).
TOptionsPairs ReadPairs(TQIniFile* Ini, const String& Section, const String& Default) {
  // The keys are listed first and then looked up one by one, so the pairs follow the file and need
  // no list of expected names; an absent section gives no pairs.
  TStringList keys;
  Ini->ReadSection(Section, &keys);
  TOptionsPairs pairs;
  for (Integer i = 0; i < keys.Count(); ++i)
    pairs.emplace_back(keys.Strings(i), Ini->ReadString(Section, keys.Strings(i), Default));
  return pairs;
}

// The lines become line0, line1 and so on, and an empty vector writes no key at all.
void WriteLines(TQIniFile* Ini, const String& Section, const std::vector<String>& Lines) {
  for (std::size_t i = 0; i < Lines.size(); ++i) Ini->WriteStringW(Section, Numbered(u"line", i), Lines[i]);
}

// The line order is the order of the keys in the file; their numbers are not looked at.
std::vector<String> ReadLines(TQIniFile* Ini, const String& Section) {
  TStringList keys;
  Ini->ReadSection(Section, &keys);
  std::vector<String> lines;
  for (Integer i = 0; i < keys.Count(); ++i) lines.push_back(Ini->ReadStringW(Section, keys.Strings(i), u""));
  return lines;
}

void WriteWidths(TQIniFile* Ini, const TOptionsPairs& Widths) {
  for (const auto& [field, cell] : Widths) {
    Integer width = 0;
    // The cell is free text from the grid: "12" is written as 12, while "abc" or an empty cell
    // raises. Widths before the bad one are already in Ini by then, which does no harm as long as
    // the caller does not store it, as in SaveExportOptionsFile.
    if (!TryStrToInt(cell, width))
      throw EConvertError(u"The width \"%s\" of field %s is not a whole number; enter the width in characters",
                          {cell, field});
    Ini->WriteInteger(u"WIDTH", field, width);
  }
}

}  // namespace

void WriteCommonOptions(TQIniFile* IniFile, const TExportCommonOptions& Options) {
  WriteGeneral(IniFile, Options.General);
  if (Options.FormatsShown) {
    WriteFormats(IniFile, Options.Formats);
    WritePairs(IniFile, u"USER_FORMATS", Options.UserFormats);
  }
  // The field list is written whatever pages are shown, unlike the sections around it.
  for (std::size_t i = 0; i < Options.Fields.size(); ++i)
    IniFile->WriteString(u"FIELDS", Numbered(u"field", i), Options.Fields[i]);
  if (Options.HeaderFooterShown) {
    WriteLines(IniFile, u"HEADER", Options.Header);
    WriteLines(IniFile, u"FOOTER", Options.Footer);
  }
  if (Options.CaptionsShown) {
    WritePairs(IniFile, u"CAPTIONS", Options.Captions);
    // With the captions page shown, type 3 (HTML) writes ALIGN only, type 0 (XLS) WIDTH only, type
    // 6 (PDF) both, and type 4 neither.
    if (HasAligns(Options.General.ExportType)) WritePairs(IniFile, u"ALIGN", Options.Aligns);
    if (HasWidths(Options.General.ExportType)) WriteWidths(IniFile, Options.Widths);
  }
}

void ReadCommonOptions(TQIniFile* IniFile, TExportCommonOptions& Options) {
  IniFile->ReadVersionSection();
  ReadGeneral(IniFile, Options.General);
  ReadFormats(IniFile, Options.Formats);
  Options.UserFormats = ReadPairs(IniFile, u"USER_FORMATS", u"");
  Options.Fields.clear();
  // Only the values are kept; the order of the keys in the file gives the order of the fields.
  for (const auto& [key, field] : ReadPairs(IniFile, u"FIELDS", u"")) Options.Fields.push_back(field);
  Options.Header = ReadLines(IniFile, u"HEADER");
  Options.Footer = ReadLines(IniFile, u"FOOTER");
  Options.Captions = ReadPairs(IniFile, u"CAPTIONS", u"");
  // This is the type just read from the file, not the one Options came in with, so ReadGeneral has
  // to run first.
  const Integer type = Options.General.ExportType;
  Options.Widths = HasWidths(type) ? ReadPairs(IniFile, u"WIDTH", u"0") : TOptionsPairs();
  Options.Aligns = HasAligns(type) ? ReadPairs(IniFile, u"ALIGN", u"Left") : TOptionsPairs();
}

void SaveExportOptionsFile(const String& FileName, const std::function<void(TQIniFile* IniFile)>& Write) {
  // The full path is fixed before Write runs, so the file stored and the name in the message stay
  // the same even if the current directory changes meanwhile.
  const String target = ExpandFileName(FileName);
  // Tells the handler how far the save got. While it is false, opening or Write failed, for
  // instance on a bad width, and the message can add that the old file was left as it was.
  bool writing = false;
  try {
    TQIniFile ini(target, QExportIniVersion, qwOnUpdate);
    Write(&ini);
    // The file is written whole here, or not at all, and a failure says what became of it.
    writing = true;
    ini.UpdateFile();
  } catch (Exception& e) {
    e.SetMessage(Format(writing ? u"The export options were not saved to %s: %s"
                                : u"The export options were not saved to %s: %s. The file there was left as it was.",
                        {target, e.Message()}));
    // Rethrows the same object, which was caught by reference, so the caller sees the original
    // class with the new message; throwing a copy of e would reduce it to a plain Exception.
    throw;
  }
}

}  // namespace QExport4
