#pragma once
// The up-down control: a pair of arrow buttons stepping an integer Position between Min and Max
// (16-bit, as the native control keeps them), optionally wrapping, with auto-repeat while a button
// is held. With an Associate (usually an edit) it sits at the associate's side, shows the position
// as the associate's text, reads back what the user typed there before stepping, and steps on the
// associate's Up/Down keys.

#include "platform/controls/Controls.h"

enum TUDAlignButton { udLeft, udRight };
enum TUDOrientation { udHorizontal, udVertical };
enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = TMethodEvent<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = TMethodEvent<void(TObject* Sender, bool& AllowChange)>;

class TCustomUpDown : public TWinControl {
  PUBLISHED_CLASS(TCustomUpDown)
  explicit TCustomUpDown(TComponent* AOwner);
  ~TCustomUpDown() override;

  TWinControl* Associate() const { return FAssociate; }
  // Attaches to Value (nullptr detaches): the up-down moves beside it, takes its height, and the
  // associate shows the position.
  void SetAssociate(TWinControl* Value);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton Value);
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool Value) { FArrowKeys = Value; }
  SmallInt Min() const { return FMin; }
  void SetMin(SmallInt Value);
  SmallInt Max() const { return FMax; }
  void SetMax(SmallInt Value);
  SmallInt Position() const { return FPosition; }
  // Clamped to the range; a change in code fires no event.
  void SetPosition(SmallInt Value);
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer Value) { FIncrement = Value; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  bool Thousands() const { return FThousands; }
  void SetThousands(bool Value);
  TUDOrientation Orientation() const { return FOrientation; }
  // Switching swaps width and height.
  void SetOrientation(TUDOrientation Value);

  void Dispatch(TMessage& Message) override;

  // Hides the control's plain OnClick: an up-down reports which button stepped it.
  TUDClickEvent OnClick;
  TUDChangingEvent OnChanging;

protected:
  virtual bool CanChange();
  virtual void Click(TUDBtnType Button);
  // One user step: reads the associate, asks OnChanging, moves (wrapping or stopping at the
  // ends), updates the associate and reports the click.
  void Step(TUDBtnType Button);
  void PaintWindow(HDC DC) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  TUDBtnType ButtonAt(Integer X, Integer Y);
  TRect ButtonRect(TUDBtnType Button);
  void UpdateAssociateText();
  void ReadAssociate();
  void PlaceBesideAssociate();
  void Unhook();
  void StopRepeat();
  TWinControl* FAssociate = nullptr;
  TWndMethod FAssociateProc;  // the associate's own WindowProc while we listen to its keys
  TUDAlignButton FAlignButton = udRight;
  TUDOrientation FOrientation = udVertical;
  SmallInt FMin = 0, FMax = 100, FPosition = 0;
  Integer FIncrement = 1;
  bool FWrap = false, FThousands = true, FArrowKeys = true;
  bool FPressed = false;  // a button is held down
  bool FOver = false;     // the pointer is over the held button
  TUDBtnType FHeld = btNext;
};

class TUpDown : public TCustomUpDown {
  PUBLISHED_CLASS(TUpDown)
  using TCustomUpDown::TCustomUpDown;
};
