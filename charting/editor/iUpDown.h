#pragma once
// TiUpDown: the editor kit's spinner, a windowless pair of arrow buttons beside an edit (its
// Associate). A press steps the edit's value once at once, then again after 500 ms and every
// 50 ms while held, upwards while the pointer stays on the up button. Min and Max limit the value
// unless both are 0.

#include <memory>

#include "charting/editor/iEditorEdit.h"
#include "platform/classes/Timer.h"

class TiUpDown : public TGraphicControl {
  PUBLISHED_CLASS(TiUpDown)
  explicit TiUpDown(TComponent* AOwner);
  ~TiUpDown() override;

  TiComponentEditorEdit* Associate() const { return FAssociate; }
  // Moves the spinner to the edit's right edge, as high as the edit.
  void SetAssociate(TiComponentEditorEdit* Value);
  SmallInt Min() const { return FMin; }
  void SetMin(SmallInt Value) { FMin = Value; }
  SmallInt Max() const { return FMax; }
  void SetMax(SmallInt Value) { FMax = Value; }
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer Value) { FIncrement = Value; }

  // The associate's value (0 without one); writing loads it silently, within Min..Max.
  Integer AsInteger() const;
  void SetAsInteger(Integer Value);

  void Disable();
  void Enable();

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TimerTick(TObject* Sender);
  void UpdateButtons();
  void StepByUser();
  void WriteValue(Integer Value);

  std::unique_ptr<TTimer> FTimer;
  bool FFirstTimerMessage = false;
  TiComponentEditorEdit* FAssociate = nullptr;
  SmallInt FMin = 0;
  SmallInt FMax = 100;
  Integer FIncrement = 1;
  bool FMouseDown = false;
  Integer FMouseDownX = 0;
  Integer FMouseDownY = 0;
  bool FUpButtonPressed = false;
  bool FDownButtonPressed = false;
  TRect FUpButtonRect;
  TRect FDownButtonRect;
  bool FUserGenerated = false;
};
