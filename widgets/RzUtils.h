#pragma once
// Routines the toolkit's controls share that are not about colour or borders: Windows version
// tests, fonts, text drawing, delimited paths and accelerator characters, environment
// variables, monitor work areas and special folders.

#include "platform/graphics/Canvas.h"
#include "platform/system/Types.h"

class TWinControl;
class TMonitor;

namespace Rz {

// The Windows versions by index: 0 95, 1 NT 4, 2 98, 3 Me, 4 2000, 5 XP, 6 Server 2003, 7 Vista,
// 8 7, 9 8, 10 10. Any other index is never running.
bool RunningAtLeast(Byte Version);
bool RunningOn(Byte Version);

// A new font handle (the caller deletes it) like Font but with the escapement Angle x 10.
HFONT CreateRotatedFont(TFont* Font, Integer Angle);
bool IsTrueTypeFont(TFont* Font);
// The font's height on the screen plus 2.
Integer GetFontLineHeight(TFont* Font);
// DrawText of the whole text with the DT_ flags; returns the text height.
Integer DrawString(TCanvas* Canvas, const String& Text, TRect& Rect, Cardinal Flags);

// The last character; #0 for an empty string.
Char LastChar(const String& S);
Integer CountChar(Char Ch, const String& S);
// From Start (counted from 1) through the N-th Ch at or after it; S itself when S is shorter
// than Start or holds fewer such characters.
String CopyThroughNthChar(const String& S, Integer Start, Char Ch, Integer N);
// "&&" becomes "&", any other "&" goes, except a trailing one.
String StripAccelerators(const String& S);
// %NAME% references replaced by the variables' values.
String ExpandEnvironmentVariables(const String& S);

TRect GetWorkAreaOfControl(TWinControl* Control);
Integer GetWorkAreaWidth(TWinControl* Control);
TRect GetMonitorWorkArea(TMonitor* Monitor);
TRect GetMonitorBounds(TMonitor* Monitor);
// The first monitor whose rectangle holds the screen point, or nullptr.
TMonitor* FindMonitorAt(TPoint Point);

enum TRzSpecialFolder : Byte { sfNone, sfUserAppDataRoaming, sfUserAppDataLocal, sfUserDocuments, sfProgramData };
// The folder of a CSIDL with a trailing delimiter; "" when there is none.
String GetSpecialFolderPath(Integer CSIDL);
// The special folder with Subfolder appended, created when missing, with a trailing delimiter;
// "" for sfNone or when the folder is unknown.
String SpecialFolderDirectory(TRzSpecialFolder Kind, const String& Subfolder);

namespace RzDetail {
// The version table itself, for a given platform id and version.
bool WindowsVersionMatches(Byte Version, bool Exactly, Integer Platform, Integer Major, Integer Minor);
}  // namespace RzDetail

}  // namespace Rz
