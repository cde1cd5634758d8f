#pragma once
// Format and the message-insert form of it, to the framework's rules.

#include <vector>

#include "platform/system/Types.h"

struct TFormatSettings;

// %d %u %s %f %e %g %n %m %x %p with "%index:", "-", width, ".precision" and "*".
// A bad format or a mismatched argument raises EConvertError.
String Format(const String& format, TVarRecs args);
String Format(const String& format, TVarRecs args, const TFormatSettings& settings);

// Message text with inserts by position: "%1" ... "%99" take inserts[0] ... inserts[98] (an
// optional "!s!" after the number is accepted); "%n" is a line break (CR LF), "%r" a CR, "%t" a
// tab, "%0" ends the text, and "%%", "%.", "%!" and "% " stand for the character itself. Returns
// false, leaving `result` alone, when the text names an insert that is not there.
bool FormatMessageText(const String& format, const std::vector<String>& inserts, String& result);
