#pragma once
// What the panel, the label and the border control share: the three-layer border (an outer
// frame style, a band of BorderWidth in BorderColor, an inner frame style) on chosen sides, the
// colours it is painted in, and a frame controller's settings mapped onto it.
//
//   class TRzBorder : public Rz::TRzBorderedControl<TGraphicControl> { ... };
//
// A windowed base keeps its own BorderWidth (it narrows the client area); a graphic base gets
// one here. Changes of a style, the sides or a width call BordersResized, other changes
// repaint. The class table publishes the properties with PublishBorderProperties.

#include <type_traits>

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"
#include "widgets/RzFrameController.h"

namespace Rz {

// How deep a frame style is on each side it is drawn on.
Integer FrameStyleDepth(TFrameStyleEx Style, Integer BevelWidth);

// The colours a three-layer border and the face inside it are painted in.
struct TRzBorderColors {
  TColor Flat = clBtnShadow;
  Integer FlatAdjustment = 30;
  TColor Parent = clBtnFace;  // what the rounded corners show
  TColor Border = clBtnFace;
  TColor Highlight = clBtnHighlight;
  TColor Shadow = clBtnShadow;
  TColor Fill = clBtnFace;
};

// Under a framework visual style the style's panel element gives the face (which the rounded
// corners then show too) and the bevel's edges, where it has them; the flat and band colours
// are the style's own versions of the system colours.
void ApplyStyleToBorderColors(TRzBorderColors& Colors);

template <class Base>
class TRzBorderedControl : public Base, public IRzCustomFramingNotification {
  static constexpr bool Windowed = std::is_base_of_v<TWinControl, Base>;

public:
  explicit TRzBorderedControl(TComponent* AOwner) : Base(AOwner) {}
  ~TRzBorderedControl() override {
    if (FFrameController != nullptr) FFrameController->RemoveControl(this);
  }

  Integer BevelWidth() const { return FBevelWidth; }
  virtual void SetBevelWidth(Integer Value) { StoreAndResize(FBevelWidth, Value); }
  Integer BorderWidth() const {
    if constexpr (Windowed) return Base::BorderWidth();
    else return FBorderWidth;
  }
  virtual void SetBorderWidth(Integer Value) {
    if constexpr (Windowed) {
      if (Value == Base::BorderWidth()) return;
      Base::SetBorderWidth(Value);
      BordersResized();
    } else {
      StoreAndResize(FBorderWidth, Value);
    }
  }
  TColor BorderColor() const { return FBorderColor; }
  virtual void SetBorderColor(TColor Value) { StoreAndInvalidate(FBorderColor, Value); }
  TColor BorderHighlight() const { return FBorderHighlight; }
  virtual void SetBorderHighlight(TColor Value) { StoreAndInvalidate(FBorderHighlight, Value); }
  TColor BorderShadow() const { return FBorderShadow; }
  virtual void SetBorderShadow(TColor Value) { StoreAndInvalidate(FBorderShadow, Value); }
  TFrameStyleEx BorderInner() const { return FBorderInner; }
  virtual void SetBorderInner(TFrameStyleEx Value) { StoreAndResize(FBorderInner, Value); }
  TFrameStyleEx BorderOuter() const { return FBorderOuter; }
  virtual void SetBorderOuter(TFrameStyleEx Value) { StoreAndResize(FBorderOuter, Value); }
  TSides BorderSides() const { return FBorderSides; }
  virtual void SetBorderSides(TSides Value) { StoreAndResize(FBorderSides, Value); }
  TColor FlatColor() const { return FFlatColor; }
  virtual void SetFlatColor(TColor Value) { StoreAndInvalidate(FFlatColor, Value); }
  Integer FlatColorAdjustment() const { return FFlatColorAdjustment; }
  virtual void SetFlatColorAdjustment(Integer Value) { StoreAndInvalidate(FFlatColorAdjustment, Value); }
  TRzFrameController* FrameController() const { return FFrameController; }
  virtual void SetFrameController(TRzFrameController* Value) { ChangeFrameController(this, FFrameController, Value); }
  TRzFrameControllerNotifications FrameControllerNotifications() const { return FFrameControllerNotifications; }
  void SetFrameControllerNotifications(TRzFrameControllerNotifications Value) {
    FFrameControllerNotifications = Value;
  }

  // Rect less the outer and inner styles on BorderSides, and less BorderWidth all round when asked.
  TRect AdjustRectForBorders(TRect Rect, bool IncludeBorderWidth) const {
    if (IncludeBorderWidth) InflateRect(Rect, -BorderWidth(), -BorderWidth());
    for (TFrameStyleEx style : {FBorderOuter, FBorderInner}) {
      const Integer depth = FrameStyleDepth(style, FBevelWidth);
      if (FBorderSides.Contains(sdLeft)) Rect.Left += depth;
      if (FBorderSides.Contains(sdTop)) Rect.Top += depth;
      if (FBorderSides.Contains(sdRight)) Rect.Right -= depth;
      if (FBorderSides.Contains(sdBottom)) Rect.Bottom -= depth;
    }
    return Rect;
  }

  // The controller's frame, while it shows one, becomes this control's outer border; its colour
  // becomes the face and the bevel's edges are shades of it.
  void CustomFramingChanged() override {
    if (FFrameController == nullptr || !FFrameController->FrameVisible()) return;
    const TRzFrameControllerNotifications take = FFrameControllerNotifications;
    if (take.Contains(fcpFrameStyle)) FBorderOuter = FFrameController->FrameStyle();
    if (take.Contains(fcpFrameSides)) FBorderSides = FFrameController->FrameSides();
    if (take.Contains(fcpFrameColor)) {
      FFlatColor = FFrameController->FrameColor();
      FFlatColorAdjustment = 0;
    }
    if (take.Contains(fcpColor)) this->SetColor(FFrameController->Color());
    if (take.Contains(fcpParentColor)) this->SetParentColor(FFrameController->ParentColor());
    if (take.Contains(fcpColor)) {
      FBorderHighlight = LighterColor(this->Color(), 100);
      FBorderShadow = DarkerColor(this->Color(), 50);
    }
    this->Invalidate();
  }

  HRESULT QueryInterface(const TGUID& iid, void** obj) override { return TComponent::QueryInterface(iid, obj); }
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

protected:
  bool GetInterface(const TGUID& iid, void** obj) override {
    if (iid == IRzCustomFramingNotification::IID) {
      *obj = static_cast<IRzCustomFramingNotification*>(this);
      return true;
    }
    return Base::GetInterface(iid, obj);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Base::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFrameController) FFrameController = nullptr;
  }

  // Stores a changed value and repaints.
  template <class T>
  void StoreAndInvalidate(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    this->Invalidate();
  }

  // A style, the sides or a width changed: the room inside the borders did too.
  virtual void BordersResized() { this->Invalidate(); }

  // The colour the rounded corners blend into: the parent's, clBtnFace without a parent.
  TColor ParentFaceColor() const { return this->Parent() != nullptr ? this->Parent()->Color() : clBtnFace; }

  // The colours as set, with Fill for the face; under a framework visual style (UseStyle) the
  // style's versions.
  TRzBorderColors BorderColors(bool UseStyle, TColor Fill) const {
    TRzBorderColors colors{FFlatColor, FFlatColorAdjustment, ParentFaceColor(), FBorderColor,
                           FBorderHighlight, FBorderShadow, Fill};
    if (UseStyle) ApplyStyleToBorderColors(colors);
    return colors;
  }

  // Paints the three layers over Rect; returns what lies inside them.
  TRect DrawBorders(TCanvas* Canvas, const TRect& Rect, const TRzBorderColors& Colors, bool Transparent) {
    return DrawInnerOuterBorders(Canvas, Rect, FBorderOuter, FBorderInner, BorderWidth(), FBorderSides, FBevelWidth,
                                 Colors.Border, Colors.Highlight, Colors.Shadow, Colors.Flat, Colors.FlatAdjustment,
                                 Colors.Fill, Colors.Parent, Transparent, false);
  }

  Integer FBevelWidth = 1;
  Integer FBorderWidth = 0;  // graphic bases only
  TColor FBorderColor = clBtnFace;
  TColor FBorderHighlight = clBtnHighlight;
  TColor FBorderShadow = clBtnShadow;
  TFrameStyleEx FBorderInner = fsNone;
  TFrameStyleEx FBorderOuter = fsNone;
  TSides FBorderSides = sdAllSides;
  TColor FFlatColor = clBtnShadow;
  Integer FFlatColorAdjustment = 30;

private:
  template <class T>
  void StoreAndResize(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    BordersResized();
  }

  TRzFrameController* FFrameController = nullptr;
  TRzFrameControllerNotifications FFrameControllerNotifications = AllFrameControllerNotifications;
};

// Adds the border properties of a TRzBorderedControl descendant C to its class table, with
// OuterDefault as BorderOuter's default (a windowed control's BorderWidth is its base's).
template <class C, class P>
TClassBuilder<C, P>& PublishBorderProperties(TClassBuilder<C, P>& b, TFrameStyleEx OuterDefault) {
  RegisterRzTypes();
  b.Property(u"BevelWidth", &C::BevelWidth, &C::SetBevelWidth).Default(1);
  if constexpr (!std::is_base_of_v<TWinControl, C>)
    b.Property(u"BorderWidth", &C::BorderWidth, &C::SetBorderWidth).Default(0);
  b.Property(u"BorderColor", &C::BorderColor, &C::SetBorderColor).Idents(ColorToIdent, IdentToColor)
      .Default(clBtnFace);
  b.Property(u"BorderHighlight", &C::BorderHighlight, &C::SetBorderHighlight).Idents(ColorToIdent, IdentToColor)
      .Default(clBtnHighlight);
  b.Property(u"BorderShadow", &C::BorderShadow, &C::SetBorderShadow).Idents(ColorToIdent, IdentToColor)
      .Default(clBtnShadow);
  b.Property(u"BorderInner", &C::BorderInner, &C::SetBorderInner).Default(fsNone);
  b.Property(u"BorderOuter", &C::BorderOuter, &C::SetBorderOuter).Default(OuterDefault);
  b.Property(u"BorderSides", &C::BorderSides, &C::SetBorderSides).Default(sdAllSides);
  b.Property(u"FlatColor", &C::FlatColor, &C::SetFlatColor).Idents(ColorToIdent, IdentToColor)
      .Default(clBtnShadow);
  b.Property(u"FlatColorAdjustment", &C::FlatColorAdjustment, &C::SetFlatColorAdjustment).Default(30);
  b.Property(u"FrameController", &C::FrameController, &C::SetFrameController);
  b.Property(u"FrameControllerNotifications", &C::FrameControllerNotifications,
             &C::SetFrameControllerNotifications)
      .Default(AllFrameControllerNotifications);
  return b;
}

}  // namespace Rz
