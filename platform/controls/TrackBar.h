#pragma once
// The track bar: a thumb sliding along a channel between Min and Max, with tick marks, an
// optional highlighted selection range (SelStart..SelEnd), keyboard steps (LineSize, PageSize,
// Home/End), paging by a click on the channel and dragging the thumb. OnChange fires whenever
// Position changes, in code or by the user.

#include "platform/controls/Controls.h"

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

class TTrackBar : public TWinControl {
  PUBLISHED_CLASS(TTrackBar)
  explicit TTrackBar(TComponent* AOwner);

  Integer Min() const { return FMin; }
  void SetMin(Integer Value);
  Integer Max() const { return FMax; }
  void SetMax(Integer Value);
  Integer Position() const { return FPosition; }
  // Clamped to Min..Max.
  void SetPosition(Integer Value);
  Integer Frequency() const { return FFrequency; }
  void SetFrequency(Integer Value);
  Integer LineSize() const { return FLineSize; }
  void SetLineSize(Integer Value) { FLineSize = Value; }
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer Value) { FPageSize = Value; }
  TTrackBarOrientation Orientation() const { return FOrientation; }
  // Switching swaps width and height.
  void SetOrientation(TTrackBarOrientation Value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);
  // A tick at Value for tsManual (Min and Max always have one).
  void SetTick(Integer Value);
  Integer SelStart() const { return FSelStart; }
  void SetSelStart(Integer Value);
  Integer SelEnd() const { return FSelEnd; }
  void SetSelEnd(Integer Value);

  // The channel and the thumb in client coordinates.
  TRect ChannelRect();
  TRect ThumbRect();
  // The pixel along the channel where Value lies, and the value nearest a pixel.
  Integer ValueToPixel(Integer Value);
  Integer PixelToValue(Integer Pixel);

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  virtual void Changed();
  void PaintWindow(HDC DC) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  std::vector<Integer> TickValues();
  Integer Along(Integer X, Integer Y) const { return FOrientation == trHorizontal ? X : Y; }
  Integer FMin = 0, FMax = 10, FPosition = 0;
  Integer FFrequency = 1, FLineSize = 1, FPageSize = 2;
  Integer FSelStart = 0, FSelEnd = 0;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickStyle FTickStyle = tsAuto;
  TTickMark FTickMarks = tmBottomRight;
  std::vector<Integer> FTicks;
  bool FDragging = false;
  Integer FDragOffset = 0;  // pointer to thumb centre when the drag began
};
