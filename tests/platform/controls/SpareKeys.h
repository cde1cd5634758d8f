#pragma once
// Characters the keyboard lacks, bound to spare keys for as long as a test types them.
// Include it after every other header: Xlib's macros (None, Bool, Status) would break theirs.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <X11/Xlib.h>

// Binds characters the keyboard lacks to spare keys while it lives. A tool typing such characters
// binds each for a moment only, and a program that reads the key map after that moment (on a busy
// machine) finds it gone; bound for the whole typing, the program must still notice the change.
class TSpareKeys {
public:
  explicit TSpareKeys(std::initializer_list<KeySym> characters) : FDisplay(XOpenDisplay(nullptr)) {
    if (!FDisplay) {
      ADD_FAILURE() << "no display";
      return;
    }
    int first, last, perCode;
    XDisplayKeycodes(FDisplay, &first, &last);
    KeySym* map = XGetKeyboardMapping(FDisplay, KeyCode(first), last - first + 1, &perCode);
    int code = last;  // spare keys lie at the top
    for (KeySym character : characters) {
      const auto spare = [&](int c) {
        const KeySym* row = map + (c - first) * perCode;
        return std::all_of(row, row + perCode, [](KeySym k) { return k == NoSymbol; });
      };
      while (code >= first && !spare(code)) --code;
      if (code < first) break;
      KeySym bound = character;
      XChangeKeyboardMapping(FDisplay, code, 1, &bound, 1);
      FCodes.push_back(code--);
    }
    XFree(map);
    XSync(FDisplay, False);
    EXPECT_EQ(FCodes.size(), characters.size()) << "no spare keys";
  }
  ~TSpareKeys() {
    if (!FDisplay) return;
    KeySym none = NoSymbol;
    for (int code : FCodes) XChangeKeyboardMapping(FDisplay, code, 1, &none, 1);
    XCloseDisplay(FDisplay);  // flushes the last requests
  }
  TSpareKeys(const TSpareKeys&) = delete;
  TSpareKeys& operator=(const TSpareKeys&) = delete;

private:
  Display* FDisplay;
  std::vector<int> FCodes;
};
