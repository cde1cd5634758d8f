#pragma once
// Format and the number <-> text routines, to the framework's rules.

#include "platform/system/Types.h"

struct TFormatSettings;

// %d %u %s %f %e %g %n %m %x %p with "%index:", "-", width, ".precision" and "*".
// A bad format or a mismatched argument raises EConvertError.
String Format(const String& format, TVarRecs args);
String Format(const String& format, TVarRecs args, const TFormatSettings& settings);
