#pragma once
// A shown headless form with a white panel to put controls on, a picture of the panel painted
// into a bitmap, and pixel probes over that picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/graphics/Bitmap.h"

class SimpleControlsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Host = new TPanel(Form);
    Host->SetParent(Form);
    Host->SetBevelOuter(bvNone);
    Host->SetColor(clWhite);
    Host->SetBounds(0, 0, 380, 280);
    Form->Show();
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    delete Form;
  }

  // Paints the host panel (and everything on it) into Picture.
  void Snap() {
    Picture.SetSize(Host->Width(), Host->Height());
    Host->PaintTo(Picture.Canvas(), 0, 0);
  }
  TColor At(Integer x, Integer y) { return Picture.Canvas()->Pixels(x, y); }
  bool Is(Integer x, Integer y, TColor color) { return At(x, y) == ColorToRGB(color); }
  // The smallest rectangle inside Area holding every pixel that differs from Background.
  TRect InkBounds(const TRect& Area, TColor Background = clWhite) {
    TRect box(Area.Right, Area.Bottom, Area.Left, Area.Top);
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x)
        if (!Is(x, y, Background)) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x + 1);
          box.Bottom = std::max(box.Bottom, y + 1);
        }
    return IsRectEmpty(box) ? TRect() : box;
  }
  // Pixels within 48 of Color on every channel (text edges are blended with the background).
  int CountNear(const TRect& Area, TColor Color) {
    COLORREF want = ColorToRGB(Color);
    int n = 0;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) {
        COLORREF got = ColorToRGB(At(x, y));
        n += std::abs(GetRValue(got) - GetRValue(want)) <= 48 && std::abs(GetGValue(got) - GetGValue(want)) <= 48 &&
             std::abs(GetBValue(got) - GetBValue(want)) <= 48;
      }
    return n;
  }
  // Pixels of exactly Color inside Area.
  int Count(const TRect& Area, TColor Color) {
    int n = 0;
    for (Integer y = Area.Top; y < Area.Bottom; ++y)
      for (Integer x = Area.Left; x < Area.Right; ++x) n += Is(x, y, Color);
    return n;
  }

  // A left click at (x, y) in Control's client coordinates, delivered as the tree delivers mouse input.
  static void ClickAt(TControl* Control, Integer x, Integer y) {
    Control->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    Control->Perform(WM_LBUTTONUP, 0, MakeLParam(x, y));
  }
  static void Key(TWinControl* Target, Word vk) {
    DeliverKeyMessage(Target, WM_KEYDOWN, vk, 0);
    DeliverKeyMessage(Target, WM_KEYUP, vk, 0);
  }

  TForm* Form = nullptr;
  TPanel* Host = nullptr;
  TBitmap Picture;
  std::vector<String> Events;
};
