#pragma once
// The user-action driver for headless tests: clicks, double clicks, moves, wheel turns, drags,
// keys and typed text are handed to the top-level window's input sink exactly as a window-system
// backend hands them over, so the whole pipeline (hit testing, capture, enter/leave, cursors, the
// key pipeline with its dialog keys) runs; then the pending messages are processed, the paint
// pass included. Coordinates are client coordinates of the control named. Buttons pressed with
// MouseDown stay held, for every event, until their MouseUp.

#include <functional>

#include "platform/controls/Controls.h"

class TTestDriver {
public:
  static void Click(TControl* Control, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  // A press and release followed by a second press reported as a double click, and its release.
  static void DoubleClick(TControl* Control, Integer X, Integer Y, TShiftState Shift = {});
  static void MouseDown(TControl* Control, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  static void MouseUp(TControl* Control, Integer X, Integer Y, TMouseButton Button = mbLeft, TShiftState Shift = {});
  static void MouseMove(TControl* Control, Integer X, Integer Y, TShiftState Shift = {});
  // The pointer leaves the control's native window.
  static void MouseLeave(TControl* Control);
  // Turns the wheel over the control (Delta in WHEEL_DELTA units: 120 = one notch away from the user).
  static void Wheel(TControl* Control, Integer Delta, TShiftState Shift = {});
  // Press at From, moves in Steps to To, release there (both in Control's client coordinates).
  static void Drag(TControl* Control, TPoint From, TPoint To, TMouseButton Button = mbLeft, Integer Steps = 4);

  // A key press and release on the active window, with the character it types (Ctrl+letter gives
  // #1..#26, Enter #13, Esc #27, Backspace #8, Tab #9; Alt makes the system variants).
  static void Key(Word VirtualKey, TShiftState Shift = {});
  static void KeyDown(Word VirtualKey, TShiftState Shift = {});
  static void KeyUp(Word VirtualKey, TShiftState Shift = {});
  // Text as an input method delivers it: one WM_CHAR per UTF-16 unit (surrogate pairs as two).
  static void TypeText(const String& Text);
  // Tab (Shift+Tab when backwards) on the active window.
  static void FocusNext(bool Forward = true);
  // Picks an item as a user does: a list box item by clicking it (scrolled into view first), a
  // combo box item by opening the list with its button and clicking the item when it shows,
  // else walking to it with the keys and Enter (a simple combo's list never drops: keys).
  static void SelectItem(TWinControl* Control, Integer Index);

  // The component called Name owned by Root or by anything below it (controls included),
  // without regard to case; nullptr when there is none.
  static TComponent* Find(TComponent* Root, const String& Name);
  template <class T>
  static T* Find(TComponent* Root, const String& Name) {
    return dynamic_cast<T*>(Find(Root, Name));
  }

  // Handles everything pending (posted messages, due timers, the paint pass).
  static void ProcessMessages();
  // Runs Step from the message loop once the caller is back in it. Scheduled just before an
  // input that opens a modal loop (a drag loop, a modal form), it runs inside that loop, where
  // it can go on with the input (move, release, press Esc).
  static void Schedule(std::function<void()> Step);
};
