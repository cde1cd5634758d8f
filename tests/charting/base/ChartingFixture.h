/*
 * Shows one TTestChartControl on a headless form for each test and lets the test read back its
 * pixels, paint count and hook calls. Painting waits for the message queue, so a test changes
 * something, pumps with ProcessMessages or PaintsAfterMessages, and only then looks at Shown or
 * Paints. SetUp pumps once and zeroes Paints, so the first showing is not counted. StaticClassInfo
 * describes the control to the property routines, and its defaults have to match the values the
 * fields start with.
 */
#pragma once
// What the charting base tests share: a windowed charting control that paints one colour (or
// raises) and records what reached it, and a shown headless form to put it on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charting/base/iVCLComponent.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"

// StaticClassInfo registers these names in the order of the values, so a new shade needs its name
// there at the same position.
enum TTestShade { tsPlain, tsDeep };

// A control with a few published properties of every kind the property routines handle, that
// paints its background and then a square of Ink in its middle.
class TTestChartControl : public TiCustomComponent {
  PUBLISHED_CLASS(TTestChartControl)
  explicit TTestChartControl(TComponent* AOwner) : TiCustomComponent(AOwner) {}

  TColor Ink() const { return FInk; }
  void SetInk(TColor Value) { SetColorProperty(Value, FInk, 0); }
  double Level() const { return FLevel; }
  void SetLevel(double Value) {
    // An equal value leaves before the OPC notification, so only real changes are announced. The
    // field is stored first, so Level() already returns the new value while the notification runs.
    if (Value == FLevel) return;
    FLevel = Value;
    OPCPropertyChange(u"Level", Value);
  }
  const String& Note() const { return FNote; }
  void SetNote(const String& Value) { FNote = Value; }
  TTestShade Shade() const { return FShade; }
  void SetShade(TTestShade Value) { FShade = Value; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool Value) { FFlag = Value; }
  Integer Count() const { return FCount; }
  void SetCount(Integer Value) { FCount = Value; }

  void iPaintTo(TCanvas* Canvas) override {
    // Counted before the possible raise, so a paint that fails counts as well.
    ++Paints;
    // An empty PaintError means paint normally. The raise comes before any drawing, so a failed
    // paint leaves no background or ink from here.
    if (!PaintError.empty()) throw Exception(PaintError);
    DrawBackGround(Canvas, BackGroundColor());
    Canvas->Brush()->SetColor(FInk);
    // The right and bottom edges are exclusive. At 200 by 100 the square runs from (50,25) to
    // (150,75), so its last ink pixel is (149,74).
    Canvas->FillRect(TRect(Width() / 4, Height() / 4, 3 * Width() / 4, 3 * Height() / 4));
  }

  // What the input hooks saw, in order.
  std::vector<std::string> Log;
  Integer Paints = 0;
  String PaintError;

  using TiComponent::BeginUpdate;
  using TiComponent::EndUpdate;
  using TiComponent::GetTimerActive;
  using TiComponent::RequestFullRepaint;
  using TiComponent::RequestRepaint;
  using TiVCLComponent::TimerStart;
  using TiVCLComponent::TimerStop;

protected:
  void iKeyDown(Word& Key, TShiftState Shift) override {
    Log.push_back("iKeyDown " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : ""));
  }
  void iKeyUp(Word& Key, TShiftState Shift) override {
    Log.push_back("iKeyUp " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : ""));
  }
  void iMouseDown(TMouseButton, TShiftState, Integer X, Integer Y) override {
    Log.push_back("iMouseDown " + std::to_string(X) + "," + std::to_string(Y));
  }
  void iMouseUp(TMouseButton, TShiftState, Integer X, Integer Y) override {
    Log.push_back("iMouseUp " + std::to_string(X) + "," + std::to_string(Y));
  }
  // The focus hooks log first and then call the base, so whatever the base triggers appears in Log
  // after them. The key and mouse hooks only log.
  void iDoSetFocus() override {
    Log.push_back("iDoSetFocus");
    TiVCLComponent::iDoSetFocus();
  }
  bool iMouseWheel(Integer WheelDelta, TShiftState, TPoint) override {
    Log.push_back("iMouseWheel " + std::to_string(WheelDelta));
    // True reports the wheel as handled, which keeps OnMouseWheel from firing.
    return true;
  }
  void iDoKillFocus() override {
    Log.push_back("iDoKillFocus");
    TiVCLComponent::iDoKillFocus();
  }

private:
  // These starting values repeat the Default entries in StaticClassInfo. Change both together, or
  // a fresh control would no longer hold its declared defaults.
  TColor FInk = clRed;
  double FLevel = 0;
  String FNote;
  TTestShade FShade = tsPlain;
  bool FFlag = true;
  Integer FCount = 0;
};

inline const TClassInfo& TTestChartControl::StaticClassInfo() {
  // Built on the first call and shared by later ones. The enum names are registered in the same
  // initialiser, ahead of the Shade property that uses them.
  static const TClassInfo info = [] {
    RegisterEnum<TTestShade>({u"tsPlain", u"tsDeep"});
    using C = TTestChartControl;
    return TClassBuilder<C, TiCustomComponent>(u"TTestChartControl")
        .Redeclare(u"Font")
        .Property(u"BackGroundColor", &C::BackGroundColor, &C::SetBackGroundColor)
        .Default(clBtnFace)
        .Property(u"BorderStyle", &C::BorderStyle, &C::SetBorderStyle)
        .Default(ibsNone)
        .Property(u"Ink", &C::Ink, &C::SetInk)
        .Default(clRed)
        .Property(u"Level", &C::Level, &C::SetLevel)
        .Property(u"Note", &C::Note, &C::SetNote)
        .Property(u"Shade", &C::Shade, &C::SetShade)
        .Default(tsPlain)
        .Property(u"Flag", &C::Flag, &C::SetFlag)
        .Default(true)
        .Property(u"Count", &C::Count, &C::SetCount)
        .Default(0)
        .Build();
  }();
  return info;
}

class ChartingTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    // Owned by the form, so deleting Form in TearDown frees the control too.
    Control = new TTestChartControl(Form);
    Control->SetParent(Form);
    Control->SetBounds(10, 10, 200, 100);
    Form->Show();
    TTestDriver::ProcessMessages();
    Control->Paints = 0;
  }
  void TearDown() override {
    // The modifier state does not belong to the form. Clearing it keeps a held shift from reaching
    // the next test.
    SetKeyboardModifiers(false, false, false);
    delete Form;
    TTestDriver::ProcessMessages();
  }

  // Handles what is pending (painting included) and returns how many times the control painted.
  Integer PaintsAfterMessages() {
    TTestDriver::ProcessMessages();
    const Integer paints = Control->Paints;
    Control->Paints = 0;
    return paints;
  }

  // The colour the user sees at a point of Control's client area.
  TColor Shown(TControl* Of, Integer X, Integer Y) {
    TNativeWindow* window = Form->NativeWindow();
    // Goes from control to screen to window coordinates, because the surface read below starts at
    // the window's top-left corner. The point has to lie inside the window, as it is used directly
    // as row and column.
    const TPoint screenPoint = Of->ClientToScreen(TPoint(X, Y));
    const TPoint at(screenPoint.X - window->Bounds().Left, screenPoint.Y - window->Bounds().Top);
    cairo_surface_t* screen = HeadlessScreen(window);
    // Cairo requires a flush before the pixel memory of a surface is read directly.
    cairo_surface_flush(screen);
    // The stride is in bytes, so the row is found on the byte pointer and only then read as 32-bit
    // pixels.
    const auto* row = cairo_image_surface_get_data(screen) + at.Y * cairo_image_surface_get_stride(screen);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[at.X];
    // Cairo keeps red in the high colour byte and TColor keeps it in the low one, so the channels
    // are repacked: blue 0xFF0000FF becomes 0x00FF0000.
    return static_cast<TColor>(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
  }
  TColor Shown(Integer X, Integer Y) { return Shown(Control, X, Y); }
  // Turns system colours such as clBtnFace into plain RGB values, the only form Shown returns.
  static TColor Rgb(TColor Color) { return static_cast<TColor>(ColorToRGB(Color)); }

  TForm* Form = nullptr;
  TTestChartControl* Control = nullptr;
};
