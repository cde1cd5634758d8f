#pragma once
// The simple-controls form with a tinted panel for the toolkit's buttons, probes read in a
// control's own client coordinates, and recording style services that stand for a themed
// desktop while a test wants one.

#include <memory>

#include "platform/controls/StyleServices.h"
#include "platform/controls/TestDriver.h"
#include "tests/platform/controls/SimpleControlsFixture.h"
#include "widgets/RzColors.h"
#include "widgets/RzScheme.h"

class ButtonTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    Host->SetColor(HostColor);
    TTestDriver::ProcessMessages();
  }
  void TearDown() override {
    SetStyleServices(nullptr);
    Rz::RzDetail::SetMoreThan256Colors(true);
    SimpleControlsTest::TearDown();
    TTestDriver::ProcessMessages();
  }

  template <class T>
  T* Add(const TRect& Bounds) {
    auto* control = new T(Form);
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

  // The picture once everything pending has been handled.
  void Snap() {
    TTestDriver::ProcessMessages();
    SimpleControlsTest::Snap();
  }
  using SimpleControlsTest::At;
  TColor At(TControl* c, Integer x, Integer y) { return At(c->Left() + x, c->Top() + y); }
  TRect InkBounds(TControl* c, const TRect& Area, TColor Background) {
    TRect box = SimpleControlsTest::InkBounds(OnHost(c, Area), Background);
    if (!IsRectEmpty(box)) OffsetRect(box, -c->Left(), -c->Top());
    return box;
  }
  int Count(TControl* c, const TRect& Area, TColor Color) { return SimpleControlsTest::Count(OnHost(c, Area), Color); }
  int CountNear(TControl* c, const TRect& Area, TColor Color) {
    return SimpleControlsTest::CountNear(OnHost(c, Area), Color);
  }
  static TColor Rgb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

  TColor HostColor = RGB(200, 220, 240);

private:
  static TRect OnHost(TControl* c, TRect Area) {
    OffsetRect(Area, c->Left(), c->Top());
    return Area;
  }
};
