#pragma once
// The border control, a windowless three-layer border around an empty client area, and the
// dot-matrix LED display built on it.

#include <memory>

#include "platform/classes/Timer.h"
#include "widgets/RzBorderedControl.h"

namespace Rz {

class TRzBorder : public TRzBorderedControl<TGraphicControl> {
  PUBLISHED_CLASS(TRzBorder)
  explicit TRzBorder(TComponent* AOwner);

  // The area inside the borders; (0, 0, 0, 0) when they leave none.
  TRect ClientRect() override;

protected:
  void Paint() override;
  // The face colour an opaque descendant fills its client area with.
  virtual TColor GetBackColor() { return static_cast<TColor>(65535); }
};

enum TRzScrollType : Byte { stNone, stRightToLeft, stLeftToRight };
using TRzScrollDisplayEvent = TMethodEvent<void(TObject* Sender, Integer CurrentStep, Integer TotalSteps)>;

// Shows Caption as a row of 5 x 7 dot characters: each dot a small square lit in SegOnColor or
// unlit in SegOffColor on BackColor, the dot size following the client height. The text is
// aligned left, right or centred, or scrolled across by a timer one dot pitch every
// ScrollDelay milliseconds; one pass covers the caption's width plus the control's.
class TRzLEDDisplay : public TRzBorder {
  PUBLISHED_CLASS(TRzLEDDisplay)
  explicit TRzLEDDisplay(TComponent* AOwner);
  ~TRzLEDDisplay() override;

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  String Caption() { return GetText(); }
  virtual void SetCaption(const String& Value);
  TColor BackColor() const { return FBackColor; }
  virtual void SetBackColor(TColor Value);
  TColor SegOnColor() const { return FSegOnColor; }
  virtual void SetSegOnColor(TColor Value);
  TColor SegOffColor() const { return FSegOffColor; }
  virtual void SetSegOffColor(TColor Value);
  // Any type but stNone runs the timer, even while Scrolling is off: the position and the
  // events then move on while the text stands still.
  TRzScrollType ScrollType() const { return FScrollType; }
  void SetScrollType(TRzScrollType Value);
  bool Scrolling() const { return FScrolling; }
  // Switching it off puts the text back at its start.
  virtual void SetScrolling(bool Value);
  Word ScrollDelay() const { return FScrollDelay; }
  void SetScrollDelay(Word Value);

  // The dot metrics of the current size and borders.
  Integer DotSize() const { return FDotSize; }
  Integer DotGap() const { return FDotGap; }
  // The length of one scroll pass in pixels, and how far the current one has gone.
  Integer Steps() const { return FSteps; }
  Integer CurrentStep() const { return FCurrentStep; }

  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Dispatch(TMessage& Message) override;

  TRzScrollDisplayEvent OnScrollDisplay;
  TNotifyEvent OnScrollComplete;

protected:
  // Draws the character Code (code 127 for one outside 32..255) into the cell at Cell's top left.
  virtual void DrawCharCell(TCanvas* Canvas, const TRect& Cell, Integer Code);
  virtual void DoScrollDisplay();
  virtual void DoScrollComplete();
  void Paint() override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;
  TColor GetBackColor() override { return FBackColor; }
  void BordersResized() override;

private:
  void UpdateDotMetrics();
  void UpdateSteps();
  void TimerExpired(TObject* Sender);

  TAlignment FAlignment = taLeftJustify;
  Integer FDotSize = 2;
  Integer FDotGap = 0;
  TColor FBackColor = clBlack;
  TColor FSegOnColor = static_cast<TColor>(65280);
  TColor FSegOffColor = static_cast<TColor>(13056);
  TRzScrollType FScrollType = stRightToLeft;
  bool FScrolling = false;
  Integer FSteps = 0;
  Word FScrollDelay = 100;
  std::unique_ptr<TTimer> FTimer;
  Integer FCurrentStep = 0;
};

}  // namespace Rz
