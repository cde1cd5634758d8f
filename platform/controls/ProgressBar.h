#pragma once
// The progress bar: Position between Min and Max drawn as blocks (or a smooth bar) in a sunken
// frame. StepIt starts over from Min once it passes Max, as the native control does; StepBy and
// Position stop at the ends.

#include "platform/controls/Controls.h"

enum TProgressBarOrientation { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
  PUBLISHED_CLASS(TProgressBar)
  explicit TProgressBar(TComponent* AOwner);

  Integer Min() const { return FMin; }
  void SetMin(Integer Value);
  Integer Max() const { return FMax; }
  void SetMax(Integer Value);
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value);
  Integer Step() const { return FStep; }
  void SetStep(Integer Value) { FStep = Value; }
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);
  void StepIt();
  void StepBy(Integer Delta) { SetPosition(FPosition + Delta); }

protected:
  void PaintWindow(HDC DC) override;

private:
  Integer FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};
