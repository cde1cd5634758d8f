#pragma once
// A shown headless form with a plain panel for the toolkit's buttons, user actions through the
// test driver, a picture of the panel and probes over it, and recording style services that
// stand for a themed desktop while a test wants one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlTree.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/StyleServices.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "widgets/RzColors.h"
#include "widgets/RzScheme.h"

class ButtonTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Host = new TPanel(Form);
    Host->SetParent(Form);
    Host->SetBevelOuter(bvNone);
    Host->SetColor(HostColor);
    Host->SetBounds(0, 0, 380, 280);
    Form->Show();
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    SetStyleServices(nullptr);
    Rz::RzDetail::SetMoreThan256Colors(true);
    delete Form;
    TTestDriver::ProcessMessages();
  }

  template <class T>
  T* Add(const TRect& Bounds, const char16_t* Name = u"") {
    auto* control = new T(Form);
    if (*Name) control->SetName(Name);
    control->SetParent(Host);
    control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    return control;
  }

  // Themed drawing on, every element request recorded; returned for the test to read.
  TRecordingStyleServices* Themed() {
    auto services = std::make_unique<TRecordingStyleServices>();
    TRecordingStyleServices* raw = services.get();
    SetStyleServices(std::move(services));
    return raw;
  }

  // Paints the host panel (and everything on it) into Picture; a control's pixels are then read
  // in its own client coordinates with At(Control, x, y).
  void Snap() {
    TTestDriver::ProcessMessages();
    Picture.SetSize(Host->Width(), Host->Height());
    Host->PaintTo(Picture.Canvas(), 0, 0);
  }
  TColor At(Integer x, Integer y) { return Picture.Canvas()->Pixels(x, y); }
  TColor At(TControl* c, Integer x, Integer y) { return At(c->Left() + x, c->Top() + y); }
  // The smallest rectangle of Area (in Control's coordinates) whose pixels differ from Background.
  TRect InkBounds(TControl* c, const TRect& Area, TColor Background) {
    const COLORREF back = ColorToRGB(Background);
    TRect box(Area.Right, Area.Bottom, Area.Left, Area.Top);
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x)
        if (static_cast<COLORREF>(ColorToRGB(At(c, x, y))) != back) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return IsRectEmpty(box) ? TRect() : box;
  }
  // Pixels of Area (in Control's coordinates) of exactly Color.
  int Count(TControl* c, const TRect& Area, TColor Color) {
    int n = 0;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) n += ColorToRGB(At(c, x, y)) == ColorToRGB(Color);
    return n;
  }
  // Pixels of Area within Tolerance of Color on every channel (text edges blend with what is under them).
  int CountNear(TControl* c, const TRect& Area, TColor Color, int Tolerance = 48) {
    const COLORREF want = ColorToRGB(Color);
    int n = 0;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) {
        const COLORREF got = ColorToRGB(At(c, x, y));
        n += std::abs(GetRValue(got) - GetRValue(want)) <= Tolerance &&
             std::abs(GetGValue(got) - GetGValue(want)) <= Tolerance &&
             std::abs(GetBValue(got) - GetBValue(want)) <= Tolerance;
      }
    return n;
  }
  static TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

  TColor HostColor = RGB(200, 220, 240);
  TForm* Form = nullptr;
  TPanel* Host = nullptr;
  TBitmap Picture;
  std::vector<std::string> Events;
};
