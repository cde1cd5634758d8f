#pragma once
// The colour dialog's own controls: a grid of colour boxes (the basic and the custom colours),
// the hue/saturation field and the luminance bar. Each reports a user's pick through OnSelect;
// setting its values in code fires nothing.

#include "platform/controls/Controls.h"
#include "platform/graphics/Bitmap.h"

// Boxes in rows of Columns. A click or an arrow key selects a box and fires OnSelect, also when
// the box was already selected (picking it again takes its colour again).
class TColorBoxes : public TCustomControl {
public:
  TColorBoxes(TComponent* AOwner, Integer Columns, Integer Rows);

  Integer Count() const { return static_cast<Integer>(FColors.size()); }
  COLORREF Colors(Integer Index) const { return FColors.at(static_cast<std::size_t>(Index)); }
  void SetColors(Integer Index, COLORREF Value);
  // The selected box; -1 for none.
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  // The box's cell in client coordinates (the frame of a selected box fills it).
  TRect CellRect(Integer Index) const;

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnSelect;

  static constexpr Integer CellWidth = 25;
  static constexpr Integer CellHeight = 21;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  void Pick(Integer Index);
  Integer FColumns;
  std::vector<COLORREF> FColors;
  Integer FItemIndex = -1;
  Integer FFocusIndex = 0;  // where the focus rectangle is while nothing is selected
};

// A surface the user points into: a press and a drag pick the value under the pointer and fire
// OnSelect for each position.
class TColorPickArea : public TCustomControl {
public:
  explicit TColorPickArea(TComponent* AOwner);

  TNotifyEvent OnSelect;

protected:
  // Takes the value at the client point (held to the surface) and shows it.
  virtual void PickAt(Integer X, Integer Y) = 0;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  bool FTracking = false;
};

// Hue runs left to right (0 to 239), saturation bottom to top (0 to 240), drawn at half
// luminance; a cross marks the current pair.
class TColorSpectrum : public TColorPickArea {
public:
  explicit TColorSpectrum(TComponent* AOwner);

  Word Hue() const { return FHue; }
  Word Saturation() const { return FSaturation; }
  void SetHueSaturation(Word Hue, Word Saturation);
  // Where a pair lies, in client coordinates.
  TPoint PointOf(Word Hue, Word Saturation) const;

protected:
  void Paint() override;
  void PickAt(Integer X, Integer Y) override;

private:
  TRect FieldRect() const;
  Word FHue = 0;
  Word FSaturation = 0;
  std::unique_ptr<TBitmap> FField;  // the colours, made on first paint
};

// Luminance from 240 at the top to 0 at the bottom, in the current hue and saturation; an arrow
// on the right points at the current luminance.
class TLuminanceBar : public TColorPickArea {
public:
  explicit TLuminanceBar(TComponent* AOwner);

  void SetHueSaturation(Word Hue, Word Saturation);
  Word Luminance() const { return FLuminance; }
  void SetLuminance(Word Value);
  // The row of a luminance, in client coordinates.
  Integer RowOf(Word Luminance) const;

protected:
  void Paint() override;
  void PickAt(Integer X, Integer Y) override;

private:
  TRect BarRect() const;
  Word FHue = 0;
  Word FSaturation = 0;
  Word FLuminance = 0;
};
