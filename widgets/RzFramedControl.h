#pragma once
// What every framed windowed control (edit, combo box, data grid, tree and list views) shares:
// the frame properties, the colour that follows focus, read-only and enabled state, the frame
// painted in the non-client area (hot while focused or under the mouse), and the link to a
// frame controller.
//
//   class TRzEdit : public Rz::TRzFramedControl<TCustomMaskEdit> { ... };
//
// A control that can be read-only overrides IsReadOnly; one that paints more than the frame (a
// drop button, a grid's band) overrides PaintFrame; tree and list views override RepaintFrame.
// Its class table publishes the frame properties with PublishFrameProperties.

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"
#include "widgets/RzFrameController.h"
#include "widgets/RzOldProps.h"

namespace Rz {

template <class Base>
class TRzFramedControl : public Base {
public:
  explicit TRzFramedControl(TComponent* AOwner) : Base(AOwner) {}
  ~TRzFramedControl() override {
    if (FFrameController != nullptr) FFrameController->RemoveControl(this);
  }

  TColor DisabledColor() const { return FDisabledColor; }
  virtual void SetDisabledColor(TColor Value) {
    FDisabledColor = Value;
    if (!this->Enabled()) UpdateColors();
  }
  TColor FocusColor() const { return FFocusColor; }
  virtual void SetFocusColor(TColor Value) {
    FFocusColor = Value;
    if (HasFocus()) UpdateColors();
  }
  TColor ReadOnlyColor() const { return FReadOnlyColor; }
  virtual void SetReadOnlyColor(TColor Value) {
    FReadOnlyColor = Value;
    if (IsReadOnly()) UpdateColors();
  }
  bool ReadOnlyColorOnFocus() const { return FReadOnlyColorOnFocus; }
  void SetReadOnlyColorOnFocus(bool Value) {
    FReadOnlyColorOnFocus = Value;
    UpdateColors();
  }
  TColor FlatButtonColor() const { return FFlatButtonColor; }
  virtual void SetFlatButtonColor(TColor Value) { FFlatButtonColor = Value; }
  bool FlatButtons() const { return FFlatButtons; }
  virtual void SetFlatButtons(bool Value) { FFlatButtons = Value; }
  TColor FrameColor() const { return FFrameColor; }
  virtual void SetFrameColor(TColor Value) { StoreAndRepaint(FFrameColor, Value); }
  TColor FrameHotColor() const { return FFrameHotColor; }
  virtual void SetFrameHotColor(TColor Value) { StoreAndRepaint(FFrameHotColor, Value); }
  TFrameStyle FrameHotStyle() const { return FFrameHotStyle; }
  virtual void SetFrameHotStyle(TFrameStyle Value) { StoreAndRepaint(FFrameHotStyle, Value); }
  TSides FrameSides() const { return FFrameSides; }
  virtual void SetFrameSides(TSides Value) { StoreAndRepaint(FFrameSides, Value); }
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  virtual void SetFrameStyle(TFrameStyle Value) { StoreAndRepaint(FFrameStyle, Value); }
  bool FrameHotTrack() const { return FFrameHotTrack; }
  // Hot tracking needs the frame: switching it on shows the frame on all four sides.
  virtual void SetFrameHotTrack(bool Value) {
    if (FFrameHotTrack == Value) return;
    FFrameHotTrack = Value;
    if (Value) {
      SetFrameVisible(true);
      if (!this->ComponentState().Contains(csLoading)) FFrameSides = sdAllSides;
    }
    RepaintFrame();
    this->Invalidate();
  }
  bool FrameVisible() const { return FFrameVisible; }
  virtual void SetFrameVisible(bool Value) {
    if (FFrameVisible == Value) return;
    FFrameVisible = Value;
    if (Value) this->SetCtl3D(true);
    this->FrameChanged();
  }
  TFramingPreference FramingPreference() const { return FFramingPreference; }
  virtual void SetFramingPreference(TFramingPreference Value) {
    if (FFramingPreference == Value) return;
    FFramingPreference = Value;
    if (Value == fpCustomFraming) RepaintFrame();
  }
  TRzFrameController* FrameController() const { return FFrameController; }
  virtual void SetFrameController(TRzFrameController* Value) { ChangeFrameController(this, FFrameController, Value); }
  TRzFrameControllerNotifications FrameControllerNotifications() const { return FFrameControllerNotifications; }
  void SetFrameControllerNotifications(TRzFrameControllerNotifications Value) {
    FFrameControllerNotifications = Value;
  }

  // Color by state: disabled, focused (read-only with ReadOnlyColorOnFocus), read-only, normal.
  virtual void UpdateColors() {
    if (this->ComponentState().Contains(csLoading)) return;
    FUpdatingColor = true;
    try {
      if (!this->Enabled())
        this->SetColor(FDisabledColor);
      else if (HasFocus())
        this->SetColor(IsReadOnly() && FReadOnlyColorOnFocus ? FReadOnlyColor : FFocusColor);
      else
        this->SetColor(IsReadOnly() ? FReadOnlyColor : FNormalColor);
    } catch (...) {
      FUpdatingColor = false;
      throw;
    }
    FUpdatingColor = false;
  }
  // A change of focus (ViaMouse false) or of the mouse over the control.
  virtual void UpdateFrame(bool ViaMouse, bool Entering) {
    (ViaMouse ? FOverControl : FInControl) = Entering;
    if (FFrameHotTrack) RepaintFrame();
    UpdateColors();
  }
  virtual void RepaintFrame() {
    if (this->HandleAllocated()) RedrawWindowFrame(this->Handle(), this->ClientRect());
  }
  // The frame is left to the platform theme while this holds.
  virtual bool UseThemes() const { return FFramingPreference == fpXPThemes && StyleServicesEnabled(); }
  virtual bool IsReadOnly() const { return false; }
  // Hot: hot tracking on and the control focused or under the mouse.
  bool FrameHot() { return FFrameHotTrack && (HasFocus() || FOverControl); }

  // Stored-property rules: a setting the frame controller governs is not written.
  template <TRzFrameControllerProperty P>
  bool IsFrameStored() const {
    return FFrameController == nullptr || !FFrameControllerNotifications.Contains(P);
  }
  // A form file gets the user's colour, not the focus, read-only or disabled colour Color shows
  // meanwhile: read back, the control shows its own colour again.
  TColor NormalColor() const { return FNormalColor; }
  bool IsColorStored() const { return IsFrameStored<fcpColor>() && !this->ParentColor(); }
  bool IsFocusColorStored() const {
    return IsFrameStored<fcpFocusColor>() && ColorToRGB(FFocusColor) != ColorToRGB(FNormalColor);
  }

  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
      case CM_ENTER:
        UpdateFrame(false, true);
        Base::Dispatch(Message);
        return;
      case CM_EXIT:
        Base::Dispatch(Message);
        UpdateFrame(false, false);
        return;
      case CM_MOUSEENTER:
        Base::Dispatch(Message);
        if (!InPlaceEditorFocused()) UpdateFrame(true, true);
        return;
      case CM_MOUSELEAVE:
        Base::Dispatch(Message);
        if (!InPlaceEditorFocused()) UpdateFrame(true, false);
        return;
      case CM_ENABLEDCHANGED:
        Base::Dispatch(Message);
        UpdateColors();
        return;
      case CM_COLORCHANGED:
        Base::Dispatch(Message);
        if (!FUpdatingColor) FollowColor();
        RepaintVisibleFrame();
        return;
      case CM_PARENTCOLORCHANGED:
        Base::Dispatch(Message);
        if (this->ParentColor()) FollowColor();
        RepaintVisibleFrame();
        return;
      case WM_SIZE:
        Base::Dispatch(Message);
        RepaintVisibleFrame();
        return;
      case WM_NCPAINT:
        Base::Dispatch(Message);
        if (FFrameVisible && !UseThemes()) {
          PaintFrame(reinterpret_cast<HDC>(Message.WParam));
          Message.Result = 0;
        }
        return;
      default:
        Base::Dispatch(Message);
    }
  }

protected:
  void Loaded() override {
    Base::Loaded();
    UpdateColors();
    UpdateFrame(false, false);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Base::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFrameController) FFrameController = nullptr;
  }
  void DefineProperties(TFiler* Filer) override {
    Base::DefineProperties(Filer);
    DefineOldFrameProperties(Filer, this);
  }
  // The frame over the window rectangle, on the non-client paint's context (or the window's).
  virtual void PaintFrame(HDC DC) {
    PaintOnWindow(DC, [this](TCanvas* Canvas) {
      const bool hot = FrameHot();
      DrawControlFrame(Canvas, this->Width(), this->Height(), hot ? FFrameHotStyle : FFrameStyle, this->Color(),
                       hot ? FFrameHotColor : FFrameColor, FFrameSides, false);
    });
  }
  // Paint draws on a canvas over the whole window: DC, or the window's own context when DC is
  // nullptr (released on every path).
  template <class F>
  void PaintOnWindow(HDC DC, F&& Paint) {
    const bool own = DC == nullptr;
    if (own) DC = GetWindowDC(this->Handle());
    TCanvas canvas;
    try {
      BindCanvasToDC(&canvas, DC);
      Paint(&canvas);
    } catch (...) {
      if (own) ReleaseDC(this->Handle(), DC);
      throw;
    }
    if (own) ReleaseDC(this->Handle(), DC);
  }
  // A control whose in-place editor has the focus (the grid) ignores the mouse for its frame:
  // the pointer moving onto the editor must not take the frame's hot look away.
  virtual bool InPlaceEditorFocused() { return false; }
  // Focused for its colour and frame: as focus entering and leaving last said (UpdateFrame);
  // the grid asks the control instead.
  virtual bool HasFocus() { return FInControl; }

  TColor FNormalColor = clWindow;  // the user's colour, while Color shows a state's colour
  bool FUpdatingColor = false;
  bool FInControl = false;   // has the focus
  bool FOverControl = false;  // under the mouse

private:
  // The user changed Color: it becomes the normal colour (FocusColor follows when they agreed).
  void FollowColor() {
    if (FFocusColor == FNormalColor) FFocusColor = this->Color();
    FNormalColor = this->Color();
  }
  void RepaintVisibleFrame() {
    if (FFrameVisible && !UseThemes()) RepaintFrame();
  }
  template <class T>
  void StoreAndRepaint(T& Field, T Value) {
    if (Field == Value) return;
    Field = Value;
    RepaintFrame();
  }

  TColor FDisabledColor = clBtnFace;
  TColor FFocusColor = clWindow;
  TColor FReadOnlyColor = clInfoBk;
  bool FReadOnlyColorOnFocus = false;
  TColor FFlatButtonColor = clBtnFace;
  bool FFlatButtons = true;
  TColor FFrameColor = clBtnShadow;
  TColor FFrameHotColor = clBtnShadow;
  bool FFrameHotTrack = false;
  TFrameStyle FFrameHotStyle = fsFlatBold;
  TSides FFrameSides = sdAllSides;
  TFrameStyle FFrameStyle = fsFlat;
  bool FFrameVisible = false;
  TFramingPreference FFramingPreference = fpXPThemes;
  TRzFrameController* FFrameController = nullptr;
  TRzFrameControllerNotifications FFrameControllerNotifications = AllFrameControllerNotifications;
};

// Which optional frame properties a control publishes.
enum TRzFramePublish : Byte { fpuReadOnlyColors = 1, fpuFlatButtons = 2 };

// Adds the frame properties of a TRzFramedControl descendant C to its class table, with their
// defaults and storing rules (Color redeclared with the default clWindow, ParentColor with False).
template <class C, class P>
TClassBuilder<C, P>& PublishFrameProperties(TClassBuilder<C, P>& b, Byte Optional = 0) {
  RegisterRzTypes();
  b.Redeclare(u"Color").Default(clWindow).StoredValue(&C::NormalColor).Stored(&C::IsColorStored);
  b.Redeclare(u"ParentColor").Default(false).Stored(&C::template IsFrameStored<fcpParentColor>);
  b.Property(u"DisabledColor", &C::DisabledColor, &C::SetDisabledColor)
      .Idents(ColorToIdent, IdentToColor).Default(clBtnFace).Stored(&C::template IsFrameStored<fcpDisabledColor>);
  // No default: a focus colour is written exactly when it differs from Color, as reading it
  // back otherwise makes it follow Color.
  b.Property(u"FocusColor", &C::FocusColor, &C::SetFocusColor)
      .Idents(ColorToIdent, IdentToColor).Stored(&C::IsFocusColorStored);
  if (Optional & fpuReadOnlyColors) {
    b.Property(u"ReadOnlyColor", &C::ReadOnlyColor, &C::SetReadOnlyColor)
        .Idents(ColorToIdent, IdentToColor).Default(clInfoBk).Stored(&C::template IsFrameStored<fcpReadOnlyColor>);
    b.Property(u"ReadOnlyColorOnFocus", &C::ReadOnlyColorOnFocus, &C::SetReadOnlyColorOnFocus)
        .Default(false).Stored(&C::template IsFrameStored<fcpReadOnlyColorOnFocus>);
  }
  if (Optional & fpuFlatButtons) {
    b.Property(u"FlatButtonColor", &C::FlatButtonColor, &C::SetFlatButtonColor)
        .Idents(ColorToIdent, IdentToColor).Default(clBtnFace).Stored(&C::template IsFrameStored<fcpFlatButtonColor>);
    b.Property(u"FlatButtons", &C::FlatButtons, &C::SetFlatButtons)
        .Default(true).Stored(&C::template IsFrameStored<fcpFlatButtons>);
  }
  b.Property(u"FrameColor", &C::FrameColor, &C::SetFrameColor)
      .Idents(ColorToIdent, IdentToColor).Default(clBtnShadow).Stored(&C::template IsFrameStored<fcpFrameColor>);
  b.Property(u"FrameController", &C::FrameController, &C::SetFrameController);
  b.Property(u"FrameControllerNotifications", &C::FrameControllerNotifications, &C::SetFrameControllerNotifications)
      .Default(AllFrameControllerNotifications);
  b.Property(u"FrameHotColor", &C::FrameHotColor, &C::SetFrameHotColor)
      .Idents(ColorToIdent, IdentToColor).Default(clBtnShadow).Stored(&C::template IsFrameStored<fcpFrameHotColor>);
  b.Property(u"FrameHotTrack", &C::FrameHotTrack, &C::SetFrameHotTrack)
      .Default(false).Stored(&C::template IsFrameStored<fcpFrameHotTrack>);
  b.Property(u"FrameHotStyle", &C::FrameHotStyle, &C::SetFrameHotStyle)
      .Default(fsFlatBold).Stored(&C::template IsFrameStored<fcpFrameHotStyle>);
  b.Property(u"FrameSides", &C::FrameSides, &C::SetFrameSides)
      .Default(sdAllSides).Stored(&C::template IsFrameStored<fcpFrameSides>);
  b.Property(u"FrameStyle", &C::FrameStyle, &C::SetFrameStyle)
      .Default(fsFlat).Stored(&C::template IsFrameStored<fcpFrameStyle>);
  b.Property(u"FrameVisible", &C::FrameVisible, &C::SetFrameVisible)
      .Default(false).Stored(&C::template IsFrameStored<fcpFrameVisible>);
  b.Property(u"FramingPreference", &C::FramingPreference, &C::SetFramingPreference)
      .Default(fpXPThemes).Stored(&C::template IsFrameStored<fcpFramingPreference>);
  return b;
}

}  // namespace Rz
