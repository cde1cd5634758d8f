#pragma once
// The toolkit's label: the three-layer border, raised, recessed and shadowed text, text turned
// by any angle or laid along an arc round a chosen centre, captions shortened with ellipses,
// blinking in step with every other blinking label, and a fly-by colour under the mouse.

#include "platform/controls/StdCtrls.h"
#include "widgets/RzBorderedControl.h"

namespace Rz {

enum TRzCondenseCaption : Byte { ccNone, ccAtEnd, ccWithinPath };
enum TCenterPoint : Byte {
  cpUpperLeft, cpUpperCenter, cpUpperRight, cpLeftCenter, cpCenter, cpRightCenter, cpLowerLeft, cpLowerCenter,
  cpLowerRight
};
enum TRotation : Byte { roNone, roFlat, roCurve };

class TRzLabel : public TRzBorderedControl<TCustomLabel> {
  PUBLISHED_CLASS(TRzLabel)
  explicit TRzLabel(TComponent* AOwner);
  ~TRzLabel() override;

  // Degrees, kept within 0..359. A turned caption needs an outline font: another face becomes
  // Verdana. A non-zero angle on an unrotated label rotates it flat.
  Integer Angle() const { return FAngle; }
  virtual void SetAngle(Integer Value);
  TRotation Rotation() const { return FRotation; }
  // roNone and roFlat start again at angle 0 (roFlat about the centre).
  virtual void SetRotation(TRotation Value);
  TCenterPoint CenterPoint() const { return FCenterPoint; }
  virtual void SetCenterPoint(TCenterPoint Value);
  bool Blinking() const { return FBlinking; }
  virtual void SetBlinking(bool Value);
  TColor BlinkColor() const { return FBlinkColor; }
  virtual void SetBlinkColor(TColor Value);
  // Shared by every label: how long the font colour and the blink colour show.
  Word BlinkIntervalOff() const;
  virtual void SetBlinkIntervalOff(Word Value);
  Word BlinkIntervalOn() const;
  virtual void SetBlinkIntervalOn(Word Value);
  // Anything but ccNone switches AutoSize off: the caption is shortened to the label instead.
  TRzCondenseCaption CondenseCaption() const { return FCondenseCaption; }
  virtual void SetCondenseCaption(TRzCondenseCaption Value);
  TColor FlyByColor() const { return FFlyByColor; }
  virtual void SetFlyByColor(TColor Value);
  bool FlyByEnabled() const { return FFlyByEnabled; }
  virtual void SetFlyByEnabled(bool Value);
  bool LightTextStyle() const { return FLightTextStyle; }
  virtual void SetLightTextStyle(bool Value);
  TColor HighlightColor() const { return FHighlightColor; }
  virtual void SetHighlightColor(TColor Value);
  TColor ShadowColor() const { return FShadowColor; }
  virtual void SetShadowColor(TColor Value);
  Integer ShadowDepth() const { return FShadowDepth; }
  virtual void SetShadowDepth(Integer Value);
  Integer TextMargin() const { return FTextMargin; }
  virtual void SetTextMargin(Integer Value);
  TTextStyle TextStyle() const { return FTextStyle; }
  virtual void SetTextStyle(TTextStyle Value);

  void Dispatch(TMessage& Message) override;

protected:
  // The shared list's new state: non-zero shows the blink colour, zero the font colour.
  virtual void BlinkStateChanged(Integer NewState);
  // Grows a measured text rectangle to the whole label: borders, margins, the shadow, and the
  // box of the text turned by Angle.
  virtual void GrowRectForBorders(TRect& Rect);
  void AdjustBounds() override;
  void BordersResized() override;
  void Paint() override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;

private:
  Cardinal TextFlags() const;
  // The colour of flat text: the style's label colour, or the current colour while blinking or
  // under the system look.
  TColor FlatTextColor() const;
  TColor DisabledTextColor() const;
  // Outputs the caption in the 3-D style: Output(colour, dx, dy) for each layer, the text itself
  // last in Ink at (TextOffset, TextOffset); a shadow lies ShadowOffset down and right.
  template <class F>
  void OutputStyledText(TColor Ink, Integer ShadowOffset, Integer TextOffset, F Output);
  void DrawFlatText();
  void DrawArcText();
  TPoint CenterOf() const;
  // A turned caption needs an outline font.
  void EnsureOutlineFont();
  bool Reading() const;

  Integer FAngle = 0;
  TRotation FRotation = roNone;
  TCenterPoint FCenterPoint = cpCenter;
  bool FBlinking = false;
  TColor FBlinkColor = clHighlight;
  TRzCondenseCaption FCondenseCaption = ccNone;
  TColor FFlyByColor = clHighlight;
  bool FFlyByEnabled = false;
  bool FFlownBy = false;  // the fly-by colour stands in for FSavedFontColor
  TColor FSavedFontColor = clWindowText;
  bool FLightTextStyle = false;
  TColor FHighlightColor = clBtnHighlight;
  TColor FShadowColor = clBtnShadow;
  Integer FShadowDepth = 2;
  Integer FTextMargin = 0;
  TTextStyle FTextStyle = tsNormal;
  TColor FFontColor = clWindowText;
  TColor FCurrentColor = clWindowText;
  bool FInitializing = false;
};

}  // namespace Rz
