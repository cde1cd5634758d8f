#pragma once
// Conversions between String (UTF-16) and 8-bit text in a Windows code page, through iconv.
// Code pages 0, 1 and 2 (and 3, the thread's page) stand for the user's ANSI, OEM and Macintosh
// pages, derived from the locale as Windows derives them; FG_CODEPAGE_LOCALE (e.g. "zh_CN")
// overrides the locale used for that derivation.
//
// Encoding: a character the target page cannot express becomes "?" (the default character);
// decoding: a byte sequence the page does not define becomes U+FFFD. Nothing is cut silently.

#include <string_view>

#include "platform/system/Types.h"

constexpr Cardinal CP_ACP = 0;
constexpr Cardinal CP_OEMCP = 1;
constexpr Cardinal CP_MACCP = 2;
constexpr Cardinal CP_THREAD_ACP = 3;
constexpr Cardinal CP_UTF16LE = 1200;
constexpr Cardinal CP_UTF16BE = 1201;
constexpr Cardinal CP_UTF32LE = 12000;
constexpr Cardinal CP_UTF32BE = 12001;
constexpr Cardinal CP_UTF7 = 65000;
constexpr Cardinal CP_UTF8 = 65001;

// MultiByteToWideChar flags.
constexpr DWORD MB_PRECOMPOSED = 0x01;
constexpr DWORD MB_COMPOSITE = 0x02;
constexpr DWORD MB_USEGLYPHCHARS = 0x04;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;

// WideCharToMultiByte flags.
constexpr DWORD WC_DISCARDNS = 0x10;          // drop a non-spacing mark that does not compose
constexpr DWORD WC_SEPCHARS = 0x20;           // keep base and mark apart (default char for the mark)
constexpr DWORD WC_DEFAULTCHAR = 0x40;        // unmappable mark becomes the default character
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;  // fail on a lone surrogate (UTF-8 only)
constexpr DWORD WC_COMPOSITECHECK = 0x200;    // base + non-spacing mark -> precomposed character
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;

// The user's ANSI, OEM and Macintosh code pages (e.g. 936/936/10008 for zh_CN,
// 1252/850/10000 by default).
Cardinal GetACP();
Cardinal GetOEMCP();
Cardinal GetMACCP();

// 0..3 replaced by the page they stand for; any other number unchanged.
Cardinal ResolveCodePage(Cardinal codePage);
// True when the page can be converted on this system.
bool IsValidCodePage(Cardinal codePage);

// Whole-string conversions. An unknown code page raises EConvertError naming it.
AnsiString StringToCodePage(const String& text, Cardinal codePage);
String CodePageToString(std::string_view bytes, Cardinal codePage);
AnsiString StringToAnsi(const String& text);     // StringToCodePage(text, CP_ACP)
String AnsiToString(std::string_view bytes);     // CodePageToString(bytes, CP_ACP)

// The Win32 entry points, with their buffer protocol: a length of -1 means "zero-terminated" (the
// terminator is converted and counted too); an output size of 0 asks for the size needed.
// Returns the number of units written (or needed); 0 on failure with GetLastError set:
// ERROR_INVALID_PARAMETER (unknown page, bad arguments), ERROR_INSUFFICIENT_BUFFER,
// ERROR_NO_UNICODE_TRANSLATION (invalid input with MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS).
int MultiByteToWideChar(Cardinal codePage, DWORD flags, const char* multiByte, int multiByteCount,
                        WideChar* wide, int wideCount);
// defaultChar (one character in the target page; "?" when null) replaces what the page lacks;
// *usedDefaultChar tells whether that happened.
int WideCharToMultiByte(Cardinal codePage, DWORD flags, const WideChar* wide, int wideCount,
                        char* multiByte, int multiByteCount, const char* defaultChar,
                        bool* usedDefaultChar);

// True when the byte starts a two-byte character in the ANSI (or given) code page.
bool IsDBCSLeadByte(Byte b);
bool IsDBCSLeadByteEx(Cardinal codePage, Byte b);
