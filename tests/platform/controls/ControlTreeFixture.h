#pragma once
// What the control-tree tests share: a fresh headless window system per test, a top-level
// window on screen, controls that paint one colour and log their messages, and pixel probes of
// what the window shows.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <vector>

#include "platform/controls/Controls.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Gdi.h"

// A windowed control painted in its Color, remembering the messages it got.
class TProbeWindow : public TCustomControl {
public:
  explicit TProbeWindow(TComponent* Owner) : TCustomControl(Owner) {
    Logging = [this](TMessage& M) {
      Messages.push_back(M.Msg);
      WndProc(M);
    };
    WindowProc = Logging;
  }
  std::vector<UINT> Messages;
  Integer Paints = 0;
  bool Got(UINT Msg) const { return std::find(Messages.begin(), Messages.end(), Msg) != Messages.end(); }
  using TControl::SendCancelMode;
  using TWinControl::SetStyle;

protected:
  void Paint() override { ++Paints; }

private:
  TWndMethod Logging;
};

// A graphic control filling itself with its Color.
class TProbeGraphic : public TGraphicControl {
public:
  explicit TProbeGraphic(TComponent* Owner) : TGraphicControl(Owner) {}
  Integer Paints = 0;

protected:
  void Paint() override {
    ++Paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(TRect(0, 0, Width(), Height()));
  }
};

class ControlTreeTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetWindowSystem(CreateHeadlessWindowSystem());
    Top = new TProbeWindow(nullptr);
    Top->SetName(u"Top");
    Top->SetBounds(100, 100, 300, 200);
    Top->SetColor(clWhite);
  }
  void TearDown() override {
    delete Top;
    TTestDriver::ProcessMessages();
  }

  void ShowTop() {
    Top->Show();
    TTestDriver::ProcessMessages();
  }

  template <class T>
  T* Add(TWinControl* Parent, const TRect& R, TColor Color, const char16_t* Name = u"") {
    auto* c = new T(Top);
    if (*Name) c->SetName(Name);
    c->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    c->SetColor(Color);
    c->SetParent(Parent);
    return c;
  }

  // The pixel the user sees at a point of Top's window, as 0x00RRGGBB.
  std::uint32_t Shown(Integer X, Integer Y) {
    cairo_surface_t* screen = HeadlessScreen(Top->NativeWindow());
    cairo_surface_flush(screen);
    const auto* row = cairo_image_surface_get_data(screen) + Y * cairo_image_surface_get_stride(screen);
    return reinterpret_cast<const std::uint32_t*>(row)[X] & 0xFFFFFF;
  }

  static std::uint32_t Rgb(TColor Color) {
    const auto c = static_cast<std::uint32_t>(ColorToRGB(Color));
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  }

  TProbeWindow* Top = nullptr;
};
