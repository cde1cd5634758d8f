#pragma once
// What the channel tests share: a TiPlot on a headless form with its first channel and axes,
// axes held at fixed ranges (the channel's adds no longer move them) and laid out, and the
// channel drawn alone onto a black picture of the plot's size.

#include <gtest/gtest.h>

#include <memory>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"

class ChannelTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 700, 500);
    Plot = new TiPlot(Form);
    Plot->SetParent(Form);
    Plot->SetBounds(0, 0, 600, 400);
    Channel = Plot->GetChannel(0);
    XAxis = Plot->GetXAxis(0);
    YAxis = Plot->GetYAxis(0);
  }
  void TearDown() override {
    delete Form;
    TTestDriver::ProcessMessages();
  }

  // Both axes at these ranges, laid out; Target's adds leave them there.
  void SetRanges(double XMin, double XSpan, double YMin, double YSpan, TiPlotChannelCustom* Target = nullptr) {
    if (Target == nullptr) Target = Channel;
    Target->SetXAxisTrackingEnabled(false);
    Target->SetYAxisTrackingEnabled(false);
    XAxis->SetMinSpan(XMin, XSpan);
    YAxis->SetMinSpan(YMin, YSpan);
    Plot->ReCalcLayout();
  }
  Integer PX(double X) const { return XAxis->PositionToPixels(X); }
  Integer PY(double Y) const { return YAxis->PositionToPixels(Y); }

  // Target (the first channel by default) drawn alone on black, after its frame set-up.
  std::unique_ptr<TBitmap> DrawAlone(TiPlotChannelCustom* Target = nullptr) {
    if (Target == nullptr) Target = Channel;
    auto bitmap = std::make_unique<TBitmap>(Plot->Width(), Plot->Height());
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(TRect(0, 0, Plot->Width(), Plot->Height()));
    Target->PrepareDraw(canvas);
    if (Target->CanDraw()) Target->Draw(canvas, clBlack);
    return bitmap;
  }
  static TColor At(TBitmap* Bitmap, Integer X, Integer Y) { return Bitmap->Canvas()->Pixels(X, Y); }
  // Pixels of Color inside Rect (right and bottom edges out).
  static Integer CountColor(TBitmap* Bitmap, const TRect& Rect, TColor Color) {
    Integer n = 0;
    for (Integer y = Rect.Top; y < Rect.Bottom; ++y)
      for (Integer x = Rect.Left; x < Rect.Right; ++x)
        if (At(Bitmap, x, y) == Color) ++n;
    return n;
  }
  // The pixels of Color, as a bounding rectangle (empty when none).
  static TRect Bounds(TBitmap* Bitmap, TColor Color) {
    TRect r(1 << 20, 1 << 20, -1, -1);
    for (Integer y = 0; y < Bitmap->Height(); ++y)
      for (Integer x = 0; x < Bitmap->Width(); ++x)
        if (At(Bitmap, x, y) == Color) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r.Right < 0 ? TRect() : r;
  }

  TForm* Form = nullptr;
  TiPlot* Plot = nullptr;
  TiPlotChannel* Channel = nullptr;
  TiPlotXAxis* XAxis = nullptr;
  TiPlotYAxis* YAxis = nullptr;
};
