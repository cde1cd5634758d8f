#pragma once
// How X keyboard and mouse input becomes the Win32 input the controls were written for: keysyms
// to virtual keys, the characters a key press types, key-message flags and double-click
// recognition. Free of Xlib types so it can be checked without a display.

#include <cstdint>
#include <string>

#include "platform/controls/ControlMessages.h"

// The virtual key of a keysym; 0 for keys that only type text (such as the Unicode keysyms a
// tool maps onto a spare key code). Letters give their capital, whatever the shift state.
Word VirtualKeyOfKeySym(unsigned long keysym);

// The UTF-16 characters a key press types, one WM_CHAR each. `text` is what the input method
// returned (UTF-8). With Ctrl alone the original platform types control characters: Ctrl+A..Z
// give #1..#26, Ctrl+[ \ ] give #27..#29, Ctrl+Backspace #127, Ctrl+Enter #10, and nothing else;
// Delete types nothing, although X reports #127 for it.
String TypedChars(Word virtualKey, const std::string& text, bool control, bool alt);

// The text a keysym stands for when no input method is available: Latin-1 and Unicode keysyms.
std::string KeySymText(unsigned long keysym);

// A key message's lParam: repeat count 1, the scan code, bit 29 while Alt is down, bit 30 when the
// key was already down (auto-repeat, and every release), bit 31 on release.
LPARAM KeyMessageLParam(unsigned scanCode, bool alt, bool wasDown, bool release);

// Recognises the second press of a double click: the same window and button within 500 ms and
// within 2 px each way (the 4-px square) of the first press. A recognised double click ends the
// sequence, so a third quick press is a plain press again.
class TDoubleClickTracker {
public:
  static constexpr unsigned long TimeMs = 500;
  static constexpr Integer Size = 4;
  // X event times are 32-bit milliseconds that wrap around.
  bool Press(std::uintptr_t window, int button, TPoint at, std::uint32_t timeMs);
  void Reset() { FButton = 0; }

private:
  std::uintptr_t FWindow = 0;
  int FButton = 0;
  TPoint FAt;
  std::uint32_t FTime = 0;
};
