#pragma once
// Hints: THintWindow (a popup showing a text in the info colours, usable for a control's own
// tips) and the application's hint logic. When the mouse rests on a control whose ShowHint is on
// (ParentShowHint follows the parent) for Application->HintPause ms, the short part of its Hint
// ("short|long") is shown below the cursor; it hides after HintHidePause ms, when the mouse leaves
// the control's hint rectangle, on a click or a key, and on CancelHint. Before showing, the control
// gets CM_HINTSHOW with a THintInfo (LParam) in which it may change the text, position, colour,
// hint rectangle and hide time; a non-zero result shows nothing.

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"

struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;            // screen position of the hint window's top left
  Integer HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;          // client coordinates of HintControl: leaving it hides the hint
  TPoint CursorPos;          // client coordinates of HintControl
  Integer ReshowTimeout = 0;
  Integer HideTimeout = 0;   // ms; 0 keeps the application's HintHidePause
  String HintStr;
  void* HintData = nullptr;
};

class THintWindow : public TCustomControl {
  PUBLISHED_CLASS(THintWindow)
  explicit THintWindow(TComponent* AOwner);

  // Shows Hint in Rect (screen coordinates) above every window.
  virtual void ActivateHint(TRect Rect, const String& Hint);
  // The rectangle (origin 0, 0) the text needs, wrapped at MaxWidth.
  virtual TRect CalcHintRect(Integer MaxWidth, const String& Hint, void* Data);
  // Hides the window.
  void ReleaseHandle();

protected:
  void Paint() override;
  void FillNativeParams(TNativeWindowParams& Params) override;
};

// "short|long": the part before the bar, and the part after it (the whole text without a bar).
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);

// The application's hint window (nullptr while no hint was shown).
THintWindow* ApplicationHintWindow();
