/*
 * Turns X keysyms, typed text and button presses into the virtual keys, characters, lParam bits
 * and double-click decisions that TX11NativeWindow delivers as Win32 messages. For a key event,
 * the window finds the virtual key first, packs the lParam, and on a press hands that same key and
 * the text to TypedChars. KeySymText supplies the text when the window has no input context. Only
 * the double-click tracker remembers anything between calls; the other functions depend on their
 * arguments alone.
 */
#include "platform/controls/X11Input.h"

#include <X11/keysym.h>

#include <cstdlib>

namespace {

// The punctuation keys of a US keyboard, by their virtual keys.
constexpr Word VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
               VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
               VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

struct TKeyPair {
  unsigned long KeySym;
  Word Key;
};

// Searched in order after the range checks of VirtualKeyOfKeySym. Punctuation appears only
// unshifted, because HandleKey looks up the key's unshifted keysym first; a colon's own keysym
// finds nothing here.
constexpr TKeyPair KeyTable[] = {
    {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB}, {XK_Return, VK_RETURN},
    {XK_Pause, VK_PAUSE}, {XK_Scroll_Lock, VK_SCROLL}, {XK_Escape, VK_ESCAPE}, {XK_Delete, VK_DELETE},
    {XK_Home, VK_HOME}, {XK_Left, VK_LEFT}, {XK_Up, VK_UP}, {XK_Right, VK_RIGHT}, {XK_Down, VK_DOWN},
    {XK_Prior, VK_PRIOR}, {XK_Next, VK_NEXT}, {XK_End, VK_END}, {XK_Select, VK_SELECT},
    {XK_Print, VK_SNAPSHOT}, {XK_Insert, VK_INSERT}, {XK_Menu, VK_APPS}, {XK_Help, VK_HELP},
    {XK_Num_Lock, VK_NUMLOCK}, {XK_Caps_Lock, VK_CAPITAL}, {XK_space, VK_SPACE},
    {XK_Shift_L, VK_SHIFT}, {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU}, {XK_Alt_R, VK_MENU}, {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU}, {XK_Super_L, VK_LWIN}, {XK_Super_R, VK_RWIN},
    // The keypad: with NumLock the digit keysyms, without it the movement ones.
    {XK_KP_Space, VK_SPACE}, {XK_KP_Tab, VK_TAB}, {XK_KP_Enter, VK_RETURN}, {XK_KP_Home, VK_HOME},
    {XK_KP_Left, VK_LEFT}, {XK_KP_Up, VK_UP}, {XK_KP_Right, VK_RIGHT}, {XK_KP_Down, VK_DOWN},
    {XK_KP_Prior, VK_PRIOR}, {XK_KP_Next, VK_NEXT}, {XK_KP_End, VK_END}, {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Insert, VK_INSERT}, {XK_KP_Delete, VK_DELETE}, {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD}, {XK_KP_Separator, VK_SEPARATOR}, {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL}, {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, VK_OEM_1}, {XK_equal, VK_OEM_PLUS}, {XK_comma, VK_OEM_COMMA},
    {XK_minus, VK_OEM_MINUS}, {XK_period, VK_OEM_PERIOD}, {XK_slash, VK_OEM_2},
    {XK_grave, VK_OEM_3}, {XK_bracketleft, VK_OEM_4}, {XK_backslash, VK_OEM_5},
    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
};

}  // namespace

Word VirtualKeyOfKeySym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return Word('A' + (keysym - XK_a));
  // Capitals and digits have the same number as keysym and as virtual key, so they pass unchanged.
  if (keysym >= XK_A && keysym <= XK_Z) return Word(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return Word(keysym);
  // Both numberings run without gaps: XK_F10 is 9 past XK_F1 and gives VK_F1 + 9.
  if (keysym >= XK_F1 && keysym <= XK_F24) return Word(VK_F1 + (keysym - XK_F1));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return Word(VK_NUMPAD0 + (keysym - XK_KP_0));
  for (const TKeyPair& pair : KeyTable)
    if (pair.KeySym == keysym) return pair.Key;
  // HandleKey sends no key-down or key-up message for 0, but still sends the characters of a
  // press.
  return 0;
}

String TypedChars(Word virtualKey, const std::string& text, bool control, bool alt) {
  // Tested before the modifiers, so Delete types nothing whatever else is held.
  if (virtualKey == VK_DELETE) return {};
  if (control && !alt) {  // Ctrl with Alt is AltGr on many layouts: it types what it shows
    // The input method's text is ignored here: Ctrl+C gives 67 - 65 + 1 = 3.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return String(1, char16_t(virtualKey - 'A' + 1));
    switch (virtualKey) {
      case VK_OEM_4: return u"\x1B";
      case VK_OEM_5: return u"\x1C";
      case VK_OEM_6: return u"\x1D";
      case VK_BACK: return u"\x7F";
      case VK_RETURN: return u"\n";
      case VK_SPACE: return u" ";
      case VK_ESCAPE: return u"\x1B";
      default: return {};
    }
  }
  // A character beyond U+FFFF becomes two UTF-16 units, which HandleKey sends as two messages.
  return UTF8ToString(text);
}

std::string KeySymText(unsigned long keysym) {
  char32_t code = 0;
  // Latin-1 keysyms equal their code points; the control range 0x7F to 0x9F is left out. Unicode
  // keysyms carry an offset: 0x010020AC less 0x01000000 is U+20AC, the euro sign.
  if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
    code = char32_t(keysym);
  else if (keysym >= 0x01000100 && keysym <= 0x0110FFFF)
    code = char32_t(keysym - 0x01000000);
  else if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
    code = U'0' + char32_t(keysym - XK_KP_0);
  else
    switch (keysym) {
      case XK_BackSpace: code = 8; break;
      case XK_Tab: case XK_KP_Tab: case XK_ISO_Left_Tab: code = 9; break;
      case XK_Return: case XK_KP_Enter: code = 13; break;
      case XK_Escape: code = 27; break;
      case XK_KP_Space: code = ' '; break;
      case XK_KP_Multiply: code = '*'; break;
      case XK_KP_Add: code = '+'; break;
      case XK_KP_Subtract: code = '-'; break;
      case XK_KP_Decimal: code = '.'; break;
      case XK_KP_Divide: code = '/'; break;
      default: return {};
    }
  // Returned as UTF-8, like the input method's text, so TypedChars can take either.
  String utf16;
  AppendCodePoint(utf16, code);
  return UTF8Encode(utf16);
}

LPARAM KeyMessageLParam(unsigned scanCode, bool alt, bool wasDown, bool release) {
  // Only the scan code's low 8 bits fit, in bits 16 to 23: scan code 30 gives 0x001E0001, and its
  // release without Alt 0xC01E0001.
  std::uint32_t value = 1u | ((scanCode & 0xFFu) << 16);
  if (alt) value |= 1u << 29;
  if (wasDown || release) value |= 1u << 30;
  if (release) value |= 1u << 31;
  // The 32-bit value as Win32 hands it over, sign included.
  return LPARAM(std::int32_t(value));
}

bool TDoubleClickTracker::Press(std::uintptr_t window, int button, TPoint at, std::uint32_t timeMs) {
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A gap of
  // exactly 500 ms still counts.
  bool isDouble = FButton == button && FWindow == window &&
                  std::uint32_t(timeMs - FTime) <= TimeMs &&
                  std::abs(at.X - FAt.X) <= Size / 2 && std::abs(at.Y - FAt.Y) <= Size / 2;
  if (isDouble) {
    // No button HandleButton passes is 0, so the next press cannot match.
    FButton = 0;
  } else {
    // A press that fails the test starts a new sequence: of presses at 0, 600 and 1000 ms on one
    // spot, the third is the double click.
    FWindow = window;
    FButton = button;
    FAt = at;
    FTime = timeMs;
  }
  return isDouble;
}
