#pragma once
// The export options file's frame: its version, the common sections (GENERAL, FORMATS,
// USER_FORMATS, FIELDS, HEADER, FOOTER, CAPTIONS, ALIGN, WIDTH) written from and read into a plain
// settings structure, and a save that replaces the file only once it is written whole. The
// sections of one export type are the form's to write, inside the same save.

#include <functional>
#include <utility>
#include <vector>

#include "export/core/QExport4IniFiles.h"

namespace QExport4 {

// (key, value) pairs in file order: field name and user format, field name and caption, ...
using TOptionsPairs = std::vector<std::pair<String, String>>;

// Defaults as the dialog component declares them.
struct TExportOptionsGeneral {
  Integer ExportType = 0;  // the ordinal of the export type, 0 (XLS) to 19
  String FileName;
  bool ShowFile = true;
  bool PrintFile = false;
  bool GoToFirstRecord = true;
  bool ExportEmpty = true;
  bool CurrentRecordOnly = false;
  Integer ExportRecCount = 0;
  Integer SkipRecCount = 0;
  bool AllowCaptions = true;
  Integer CaptionRow = -1;
};

struct TExportOptionsFormats {
  String IntegerFmt, FloatFmt, DateFmt, TimeFmt, DateTimeFmt, CurrencyFmt;
  String BooleanTrue, BooleanFalse, NullString;
  Char DecimalSpt = u'.', ThousandSpt = u',', DateSpt = u'/', TimeSpt = u':';
};

struct TExportCommonOptions {
  TExportOptionsGeneral General;
  // Which pages the form shows: a hidden page's sections are not saved.
  bool FormatsShown = true;
  bool HeaderFooterShown = true;
  bool CaptionsShown = true;
  TExportOptionsFormats Formats;
  TOptionsPairs UserFormats;  // field name, format
  std::vector<String> Fields;  // the exported fields in order
  std::vector<String> Header, Footer;
  // Per field: the caption; the alignment text (Word, RTF, HTML, PDF and TXT); the width as the
  // grid holds it (XLS, Word, RTF, PDF and TXT), saved as a whole number.
  TOptionsPairs Captions, Aligns, Widths;
};

// Writes the common sections, in the order the form reads them, into an empty file made with the
// current version (SaveExportOptionsFile gives one). A width that is no whole number raises
// EConvertError naming the field.
void WriteCommonOptions(TQIniFile* IniFile, const TExportCommonOptions& Options);

// Reads the version and the common sections. What Options holds when called are the defaults
// (the dialog component's values), except ExportType, whose default is 0 (XLS). Lists come back
// in file order as the file holds them, for the form to match against its fields; the header and
// footer lines in the order of their keys; ALIGN and WIDTH only for the types that have them
// (else empty). A missing file reads as an empty one.
void ReadCommonOptions(TQIniFile* IniFile, TExportCommonOptions& Options);

// Saves the options file through Write, which gets a new, empty file beside FileName: only when
// Write returns is the result put in FileName's place (keeping that file's permissions), so a
// save that fails on the way leaves what was there byte for byte. The failure is raised again
// with its class, its message saying which file was not saved, why, and that the old one stays.
void SaveExportOptionsFile(const String& FileName, const std::function<void(TQIniFile* IniFile)>& Write);

}  // namespace QExport4
