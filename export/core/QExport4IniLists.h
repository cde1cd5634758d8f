#pragma once
// List-valued options in an options file: one key per line, named by a prefix and a 0-based
// counter ("line0", "field0"), in a section erased before it is written.

#include "export/core/QExport4IniFiles.h"

namespace QExport4 {

// Wide lists (header and footer) go through the UTF-8 form of TQIniFile.
void WriteIniLines(TQIniFile* IniFile, const String& Section, const String& Prefix, TStrings* Lines, bool Wide = false);
// The section's values in key order, each the part of its "key=value" line after the first "=".
void ReadIniLines(TQIniFile* IniFile, const String& Section, TStrings* Lines, bool Wide = false);
// The same for lists of "Name=Value" lines written whole: a line whose value holds "=" is
// replaced by that value, others are kept as read.
void StripIniLinePrefixes(TStrings* Lines);

}  // namespace QExport4
