/*
 * Free functions that keep no state of their own: they work on the font, control or string passed
 * in, or on platform globals such as Win32Platform and Screen. Both version tests feed the running
 * system's numbers to one table, the font queries share a helper that measures on the screen's
 * context, and the monitor and folder functions wrap Screen and the shell.
 */
#include "widgets/RzUtils.h"

#include <algorithm>

#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/Environment.h"
#include "platform/system/FileUtils.h"

namespace Rz {

namespace RzDetail {

// Exactly asks for this version alone, otherwise a later one will do as well. NT 4 and the 9x
// systems share major version 4, so the platform id must tell them apart: 4.10 on the 9x platform
// satisfies index 2 but not index 1.
bool WindowsVersionMatches(Byte Version, bool Exactly, Integer Platform, Integer Major, Integer Minor) {
  const bool nt = Platform == VER_PLATFORM_WIN32_NT;
  const bool win9x = Platform == VER_PLATFORM_WIN32_WINDOWS;
  auto atLeast = [&](Integer major, Integer minor) { return Major > major || (Major == major && Minor >= minor); };
  auto is = [&](Integer major, Integer minor) { return Major == major && Minor == minor; };
  switch (Version) {
    case 0: return Exactly ? win9x && Major <= 4 && Minor == 0 : (win9x || nt) && Major >= 4;
    case 1: return Exactly ? nt && Major <= 4 : nt && Major >= 4;
    // NT 5.0 counts as at least this version because the major number is compared first, while NT
    // 4.0 fails on its minor number.
    case 2: return Exactly ? win9x && Major <= 4 && Minor == 10 : (win9x || nt) && atLeast(4, 10);
    case 3: return Exactly ? win9x && Major <= 4 && Minor == 90 : (win9x || nt) && atLeast(4, 90);
    case 4: return nt && (Exactly ? is(5, 0) : atLeast(5, 0));
    case 5: return nt && (Exactly ? is(5, 1) : atLeast(5, 1));
    case 6: return nt && (Exactly ? is(5, 2) : atLeast(5, 2));
    case 7: return nt && (Exactly ? is(6, 0) : atLeast(6, 0));
    case 8: return nt && (Exactly ? is(6, 1) : atLeast(6, 1));
    // Both 6.2 and 6.3 match index 9 exactly.
    case 9: return nt && (Exactly ? Major == 6 && Minor > 1 : atLeast(6, 2));
    case 10: return nt && (Exactly ? Major == 10 : atLeast(10, 0));
    default: return false;
  }
}

}  // namespace RzDetail

bool RunningAtLeast(Byte Version) {
  return RzDetail::WindowsVersionMatches(Version, false, Win32Platform, Win32MajorVersion, Win32MinorVersion);
}

bool RunningOn(Byte Version) {
  return RzDetail::WindowsVersionMatches(Version, true, Win32Platform, Win32MajorVersion, Win32MinorVersion);
}

HFONT CreateRotatedFont(TFont* Font, Integer Angle) {
  LOGFONT lf;
  lf.lfHeight = Font->Height();
  lf.lfWidth = 0;
  // GDI takes the escapement in tenths of a degree, so an Angle of 90 becomes 900.
  lf.lfEscapement = Angle * 10;
  lf.lfOrientation = 0;
  lf.lfWeight = Font->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = Font->Style().Contains(fsItalic);
  lf.lfUnderline = Font->Style().Contains(fsUnderline);
  lf.lfStrikeOut = Font->Style().Contains(fsStrikeOut);
  lf.lfCharSet = static_cast<Byte>(Font->Charset());
  lf.lfPitchAndFamily = Font->Pitch() == fpVariable ? VARIABLE_PITCH : Font->Pitch() == fpFixed ? FIXED_PITCH
                                                                                                  : DEFAULT_PITCH;
  SetLogFontFaceName(lf, Font->Name());
  return CreateFontIndirect(lf);
}

namespace {

// The font's metrics on the screen's context.
TEXTMETRIC ScreenMetrics(TFont* Font) {
  TEXTMETRIC metrics;
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, Font->Handle());
  GetTextMetrics(dc, &metrics);
  // The font must leave the context before the release, as its handle still belongs to Font.
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return metrics;
}

}  // namespace

bool IsTrueTypeFont(TFont* Font) { return (ScreenMetrics(Font).tmPitchAndFamily & TMPF_TRUETYPE) != 0; }

Integer GetFontLineHeight(TFont* Font) { return ScreenMetrics(Font).tmHeight + 2; }

Integer DrawString(TCanvas* Canvas, const String& Text, TRect& Rect, Cardinal Flags) {
  return DrawText(Canvas->Handle(), Text, Rect, Flags);
}

Char LastChar(const String& S) { return S.empty() ? u'\0' : S.back(); }

Integer CountChar(Char Ch, const String& S) { return static_cast<Integer>(std::count(S.begin(), S.end(), Ch)); }

String CopyThroughNthChar(const String& S, Integer Start, Char Ch, Integer N) {
  if (Start < 1 || static_cast<Integer>(S.size()) < Start) return S;
  Integer found = 0;
  for (std::size_t i = static_cast<std::size_t>(Start - 1); i < S.size(); ++i)
    if (S[i] == Ch && ++found == N) return S.substr(static_cast<std::size_t>(Start - 1), i + 1);
  return S;
}

String StripAccelerators(const String& S) {
  String result;
  if (S.empty()) return result;
  std::size_t i = 0;
  // Stopping one short keeps S[i + 1] inside the string; the last character is appended
  // afterwards, unexamined. "&File" drops the "&", copies "Fil" here and gets its "e" from that
  // final append.
  while (i + 1 < S.size()) {
    if (S[i] == u'&') {
      if (S[i + 1] == u'&') {
        // For "&&x" one "&" is written here, and the second, now followed by "x", is dropped,
        // giving "&x".
        result += u'&';
        ++i;  // the second "&" is looked at again
      } else {
        ++i;
      }
      continue;
    }
    result += S[i++];
  }
  result += S.back();
  return result;
}

String ExpandEnvironmentVariables(const String& S) { return ExpandEnvironmentStrings(S); }

TRect GetWorkAreaOfControl(TWinControl* Control) {
  const TRect bounds = Control->BoundsRect();
  // A child's bounds are relative to its parent's client area and need converting, while without a
  // parent they are already screen coordinates. The centre picks the monitor when a control
  // straddles two.
  const TPoint centre = Control->Parent() != nullptr
                            ? Control->Parent()->ClientToScreen(CenterPoint(bounds))
                            : CenterPoint(bounds);
  return GetMonitorWorkArea(Screen->MonitorFromPoint(centre));
}

Integer GetWorkAreaWidth(TWinControl* Control) { return GetWorkAreaOfControl(Control).Width(); }

TRect GetMonitorWorkArea(TMonitor* Monitor) { return Monitor->WorkareaRect(); }

TRect GetMonitorBounds(TMonitor* Monitor) { return Monitor->BoundsRect(); }

TMonitor* FindMonitorAt(TPoint Point) {
  // PtInRect leaves out the right and bottom edges, so with monitors spanning 0 to 1920 and 1920
  // to 3840, x = 1920 belongs to the second.
  for (Integer i = 0; i < Screen->MonitorCount(); ++i)
    if (PtInRect(Screen->Monitors(i)->BoundsRect(), Point)) return Screen->Monitors(i);
  return nullptr;
}

String GetSpecialFolderPath(Integer CSIDL) {
  String path;
  if (!SHGetSpecialFolderPath(path, CSIDL, false)) return String();
  return IncludeTrailingPathDelimiter(path);
}

String SpecialFolderDirectory(TRzSpecialFolder Kind, const String& Subfolder) {
  // Indexed by Kind, so the order must follow TRzSpecialFolder; the leading 0 only fills the place
  // of sfNone.
  static constexpr Integer kFolders[] = {0, CSIDL_APPDATA, CSIDL_LOCAL_APPDATA, CSIDL_PERSONAL, CSIDL_COMMON_APPDATA};
  if (Kind == sfNone) return String();
  // On a new account the folder itself may not exist yet: it is made, as settings go there.
  String path;
  if (!SHGetSpecialFolderPath(path, kFolders[Kind], true)) return String();
  path = IncludeTrailingPathDelimiter(path) + Subfolder;
  ForceDirectories(path);
  return IncludeTrailingPathDelimiter(path);
}

}  // namespace Rz
