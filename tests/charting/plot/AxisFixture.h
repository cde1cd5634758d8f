#pragma once
// What the tests of axes, data views, limits and data cursors share: a TiPlot made of the
// library's own kinds on a headless form, a canvas to measure and draw on, the en-US number
// format, and a fixed-pitch labels font (every character 6 pixels wide, lines 12 high), so
// that pixel results computed from text sizes do not depend on a proportional face.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLimit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/FormatSettings.h"

// Six pixels per character, twelve per line.
inline void UseFixedPitch(TFont* Font) {
  Font->SetName(u"SimSun");
  Font->SetHeight(-12);
}

class AxisTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    SavedSettings = FormatSettings;
    FormatSettings = TFormatSettings::Create(u"C");
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 700, 500);
    Plot = new TiPlot(Form);
    Plot->SetParent(Form);
    Plot->SetBounds(10, 10, 500, 300);
    for (TiPlotAxis* axis : {static_cast<TiPlotAxis*>(X()), static_cast<TiPlotAxis*>(Y())})
      UseFixedPitch(axis->LabelsFont());
    Bitmap = std::make_unique<TBitmap>(600, 400);
  }
  void TearDown() override {
    SetKeyboardModifiers(false, false, false);
    Bitmap.reset();
    delete Form;
    TTestDriver::ProcessMessages();
    FormatSettings = SavedSettings;
  }

  TiPlotXAxis* X() const { return Plot->GetXAxis(0); }
  TiPlotYAxis* Y() const { return Plot->GetYAxis(0); }
  TCanvas* Canvas() const { return Bitmap->Canvas(); }

  // The axis laid out on Rect (no stacking, so its scale covers all of it).
  void Place(TiPlotAxis* Axis, const TRect& Rect) {
    Axis->SetDrawRect(Rect);
    Axis->CalcScaleRect(Canvas());
  }
  // Places the axis and computes its ticks.
  void Ticks(TiPlotAxis* Axis, const TRect& Rect) {
    Axis->SetDrawRect(Rect);
    Axis->CalcTicks(Canvas());
  }
  // The positions of the ticks of one type.
  static std::vector<double> TickPositions(TiPlotAxis* Axis, TiPlotTickType Type) {
    std::vector<double> positions;
    for (Integer i = 0; i < Axis->TickListCount(); ++i)
      if (Axis->GetTickObject(i)->TickType == Type) positions.push_back(Axis->GetTickObject(i)->Position);
    return positions;
  }
  // The plot's picture at its size.
  std::unique_ptr<TBitmap> Picture() {
    auto picture = std::make_unique<TBitmap>(Plot->Width(), Plot->Height());
    Plot->iPaintTo(picture->Canvas());
    return picture;
  }
  static TColor At(TBitmap* Picture, Integer X, Integer Y) { return Picture->Canvas()->Pixels(X, Y); }
  static TColor Rgb(TColor Color) { return static_cast<TColor>(ColorToRGB(Color)); }

  TForm* Form = nullptr;
  TiPlot* Plot = nullptr;
  std::unique_ptr<TBitmap> Bitmap;
  TFormatSettings SavedSettings;
};
