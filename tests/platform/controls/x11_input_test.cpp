// X keyboard and mouse input as Win32 input: no display needed.

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "platform/controls/X11Input.h"

namespace {

// Tables of inputs and expected results pin down how X input becomes Win32 input: keysyms to
// virtual keys, keys and text to typed characters, key state to message flags, and presses to
// double clicks. The first three are plain function calls, so their rows are independent of each
// other. The double-click tracker remembers earlier presses, so its cases are sequences whose
// order matters.
TEST(X11InputTest, KeySymsGiveTheVirtualKeysOfTheOriginalPlatform) {
  struct Case { unsigned long KeySym; Word Key; };
  // Both cases of a letter and both Shift keys share one virtual key, and 0 means that there is
  // none. The keypad follows the symbol rather than the key: XK_KP_7 is a number key, XK_KP_Home
  // is plain Home.
  const Case cases[] = {
      {XK_a, 'A'}, {XK_z, 'Z'}, {XK_Q, 'Q'}, {XK_0, '0'}, {XK_9, '9'},
      {XK_F1, VK_F1}, {XK_F10, VK_F10}, {XK_F12, VK_F12},
      {XK_Left, VK_LEFT}, {XK_Up, VK_UP}, {XK_Right, VK_RIGHT}, {XK_Down, VK_DOWN},
      {XK_Home, VK_HOME}, {XK_End, VK_END}, {XK_Prior, VK_PRIOR}, {XK_Next, VK_NEXT},
      {XK_Insert, VK_INSERT}, {XK_Delete, VK_DELETE}, {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB},
      {XK_Return, VK_RETURN}, {XK_Escape, VK_ESCAPE}, {XK_BackSpace, VK_BACK}, {XK_space, VK_SPACE},
      {XK_Shift_L, VK_SHIFT}, {XK_Shift_R, VK_SHIFT}, {XK_Control_R, VK_CONTROL},
      {XK_Alt_L, VK_MENU}, {XK_Menu, VK_APPS},
      {XK_KP_0, VK_NUMPAD0}, {XK_KP_7, VK_NUMPAD7}, {XK_KP_Home, VK_HOME}, {XK_KP_Enter, VK_RETURN},
      {XK_KP_Add, VK_ADD}, {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Delete, VK_DELETE},
      {XK_minus, 0xBD}, {XK_period, 0xBE}, {XK_bracketleft, 0xDB},
      {0x01006D4B, 0},  // a Unicode keysym (typed CJK text) is no key
      {XK_exclam, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyOfKeySym(c.KeySym), c.Key) << std::hex << c.KeySym;
}

TEST(X11InputTest, TypedCharsFollowTheControlKeyRules) {
  struct Case { Word Key; const char* Text; bool Control, Alt; String Expected; };
  // Ctrl with a letter gives the letter's low five bits whatever the text says: 'Z' is 0x5A, so
  // 0x1A. With Alt held too, the text counts again. Rows with key 0 carry text that belongs to no
  // virtual key, and U+1F600 comes out as the surrogates D83D and DE00.
  const Case cases[] = {
      {'A', "a", false, false, u"a"},
      {'A', "A", false, false, u"A"},
      {'A', "\x01", true, false, u"\x01"},
      {'Z', "z", true, false, u"\x1A"},       // whatever the input method said
      {'C', "", true, false, u"\x03"},
      {0xDB, "[", true, false, u"\x1B"},
      {VK_BACK, "\b", true, false, u"\x7F"},
      {VK_RETURN, "\r", true, false, u"\n"},
      {'1', "1", true, false, u""},           // Ctrl+digit types nothing
      {VK_TAB, "\t", true, false, u""},
      {'Q', "@", true, true, u"@"},           // AltGr (Ctrl+Alt) types what the layout shows
      {VK_DELETE, "\x7F", false, false, u""}, // X's DEL character is not typed
      {VK_BACK, "\b", false, false, u"\b"},
      {VK_RETURN, "\r", false, false, u"\r"},
      {'X', "x", false, true, u"x"},          // Alt+letter: the caller sends it as WM_SYSCHAR
      {0, "\xE6\xB5\x8B\xE8\xAF\x95", false, false, u"测试"},
      {0, "\xF0\x9F\x98\x80", false, false, u"\xD83D\xDE00"},  // one WM_CHAR per UTF-16 unit
      {VK_SHIFT, "", false, false, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypedChars(c.Key, c.Text, c.Control, c.Alt), c.Expected) << c.Key << " " << c.Text;
}

TEST(X11InputTest, KeySymTextWithoutAnInputMethod) {
  struct Case { unsigned long KeySym; std::string Text; };
  // Keysyms from 0x01000000 up hold the code point in their low bits: 0x01006D4B is U+6D4B, three
  // bytes in UTF-8. Keys that only move, shift or trigger something give an empty text.
  const Case cases[] = {
      {XK_a, "a"}, {XK_eacute, "\xC3\xA9"}, {0x01006D4B, "\xE6\xB5\x8B"}, {0x0101F600, "\xF0\x9F\x98\x80"},
      {XK_KP_5, "5"}, {XK_KP_Multiply, "*"}, {XK_Return, "\r"}, {XK_KP_Enter, "\r"},
      {XK_BackSpace, "\b"}, {XK_Escape, "\x1B"}, {XK_F1, ""}, {XK_Shift_L, ""}, {XK_Left, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeySymText(c.KeySym), c.Text) << std::hex << c.KeySym;
}

TEST(X11InputTest, KeyMessageFlags) {
  // The scan code 30 is 0x1E and sits in bits 16 to 23, above a repeat count of 1. The flags add
  // bit 29 for Alt, bit 30 for a key already down and bit 31 for a release.
  EXPECT_EQ(KeyMessageLParam(30, false, false, false), LPARAM(0x001E0001));
  EXPECT_EQ(KeyMessageLParam(30, true, false, false), LPARAM(0x201E0001));
  EXPECT_EQ(KeyMessageLParam(30, false, true, false), LPARAM(0x401E0001));  // auto-repeat
  // A release has bits 30 and 31: negative as the 32-bit value it is.
  EXPECT_EQ(KeyMessageLParam(30, false, true, true), LPARAM(std::int32_t(0xC01E0001u)));
  // The sign must survive widening to a 64-bit LPARAM, also when the key is not marked as
  // previously down.
  EXPECT_LT(KeyMessageLParam(30, false, false, true), 0);
}

TEST(X11InputTest, DoubleClicksNeedTheSameButtonWindowPlaceAndTime) {
  // Double is the answer expected for that very press.
  struct Step { std::uintptr_t Window; int Button; TPoint At; std::uint32_t Time; bool Double; };
  struct Case { const char* Name; std::vector<Step> Steps; };
  // Both limits are inclusive: 500 ms and 2 pixels on each axis still pair, 501 ms or 3 pixels
  // don't. A completed pair is used up, so the third press starts anew. In the wrap case the
  // unsigned difference 0x40 - 0xFFFFFF00 is 0x140, or 320 ms, so the pair counts.
  const Case cases[] = {
      {"quick pair", {{1, 1, {10, 10}, 1000, false}, {1, 1, {10, 10}, 1500, true}}},
      {"too slow", {{1, 1, {10, 10}, 1000, false}, {1, 1, {10, 10}, 1501, false}}},
      {"within 2 px", {{1, 1, {10, 10}, 1000, false}, {1, 1, {12, 8}, 1100, true}}},
      {"3 px away", {{1, 1, {10, 10}, 1000, false}, {1, 1, {13, 10}, 1100, false}}},
      {"other button", {{1, 1, {10, 10}, 1000, false}, {1, 3, {10, 10}, 1100, false}}},
      {"other window", {{1, 1, {10, 10}, 1000, false}, {2, 1, {10, 10}, 1100, false}}},
      {"third press is plain, fourth double again",
       {{1, 1, {5, 5}, 0, false}, {1, 1, {5, 5}, 100, true}, {1, 1, {5, 5}, 200, false},
        {1, 1, {5, 5}, 300, true}}},
      {"a slow second press starts a new pair",
       {{1, 1, {5, 5}, 0, false}, {1, 1, {5, 5}, 900, false}, {1, 1, {5, 5}, 1000, true}}},
      {"the X clock wraps", {{1, 1, {5, 5}, 0xFFFFFF00u, false}, {1, 1, {5, 5}, 0x40, true}}},
  };
  for (const Case& c : cases) {
    // A new tracker per case, because most cases use the same window and button and a remembered
    // press could pair with the next case's first one.
    TDoubleClickTracker tracker;
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
      const Step& s = c.Steps[i];
      EXPECT_EQ(tracker.Press(s.Window, s.Button, s.At, s.Time), s.Double) << c.Name << ", press " << i;
    }
  }
}

}  // namespace
