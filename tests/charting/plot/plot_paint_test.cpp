// The default TiPlot's picture, painted through iPaintTo into a PNG file: every default object
// where the layout puts it (the object kinds here are stand-ins that fill their rectangles),
// checked by pixel probes and against a reviewed picture in the tests' data folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngImage.h"
#include "tests/charting/plot/PlotFixture.h"

namespace {

const std::filesystem::path Golden = FG_SOURCE_DIR "/tests/charting/plot/data/default_plot.png";

class PlotPaint : public PlotTest {
protected:
  // The plot's picture as written to a PNG file and read back. With FG_WRITE_GOLDEN set, the
  // file asked for becomes the reviewed picture (look at it before committing it).
  std::unique_ptr<TBitmap> Picture(TiPlot* Plot, bool Reviewed = false) {
    // One name per process: the fixture's tests run side by side.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fg_default_plot_" + std::to_string(getpid()) + ".png");
    Plot->SaveImageToPNG(UTF8ToString(file.string()), 9);
    auto bitmap = Load(file);
    if (Reviewed && std::getenv("FG_WRITE_GOLDEN") != nullptr)
      std::filesystem::copy_file(file, Golden, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(file);
    return bitmap;
  }
  static std::unique_ptr<TBitmap> Load(const std::filesystem::path& File) {
    TPngImage png;
    png.LoadFromFile(UTF8ToString(File.string()));
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->Assign(&png);
    return bitmap;
  }
  static TColor At(TBitmap* Bitmap, Integer X, Integer Y) { return Bitmap->Canvas()->Pixels(X, Y); }
};

TEST_F(PlotPaint, TheDefaultPlotShowsItsObjectsWhereTheLayoutPutsThem) {
  // The axes and the data view are the real ones; the other kinds are stand-ins.
  PlotObjectClasses().XAxis = &PlotObjectClass<TiPlotXAxis>;
  PlotObjectClasses().YAxis = &PlotObjectClass<TiPlotYAxis>;
  TiPlot* plot = NewPlot(500, 300);
  plot->GetDataView(0)->SetBackgroundTransparent(false);
  auto picture = Picture(plot, true);
  ASSERT_EQ(picture->Width(), 500);
  ASSERT_EQ(picture->Height(), 300);
  struct Probe {
    Integer X, Y;
    TColor Color;
    const char* What;
  };
  const TRect view = plot->GetDataView(0)->DrawRect();
  const TRect yAxis = plot->GetYAxis(0)->DrawRect(), xAxis = plot->GetXAxis(0)->DrawRect();
  const Probe probes[] = {
      {250, 15, clYellow, "toolbar, pinned to the top"},
      {250, 40, clWhite, "title"},
      {450, 150, clFuchsia, "legend, right"},
      {view.Left + 3, view.Top + 3, clTeal, "data view"},
      {view.Left, view.Top + 3, clGreen, "data view's left frame line"},
      {view.Right, view.Bottom, clGreen, "data view's bottom-right corner, included"},
      {yAxis.Right - 5, (yAxis.Top + yAxis.Bottom) / 2, clWhite, "Y axis scale line, 5 pixels off the view"},
      {yAxis.Right - 3, (yAxis.Top + yAxis.Bottom) / 2, clBlack, "between the Y scale line and the view"},
      {(xAxis.Left + xAxis.Right) / 2, xAxis.Top + 5, clWhite, "X axis scale line"},
      {250, 296, clBlack, "margin below the X axis"},
      {0, 150, clBtnShadow, "lowered border"},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(At(picture.get(), p.X, p.Y), static_cast<TColor>(ColorToRGB(p.Color))) << p.What;

  auto golden = Load(Golden);
  ASSERT_EQ(golden->Width(), 500);
  Integer differences = 0;
  for (Integer y = 0; y < 300; ++y)
    for (Integer x = 0; x < 500; ++x) differences += At(golden.get(), x, y) != At(picture.get(), x, y);
  EXPECT_EQ(differences, 0);
}

TEST_F(PlotPaint, APlotWithoutToolbarPaintsNothingUntilOneIsBack) {
  TiPlot* plot = NewPlot(300, 200);
  plot->SetBackGroundColor(clNavy);
  Integer paints = 0;
  plot->OnAfterPaint = [&paints](TObject*) { ++paints; };
  plot->RemoveAllToolBars();
  auto blank = Picture(plot);
  EXPECT_EQ(paints, 0);
  EXPECT_NE(At(blank.get(), 150, 100), static_cast<TColor>(ColorToRGB(clNavy)));
  plot->AddToolBar();  // a new object takes the outermost place below the data view
  auto shown = Picture(plot);
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(At(shown.get(), 150, 200 - 2 - 5 - 15), static_cast<TColor>(ColorToRGB(clYellow)));
}

TEST_F(PlotPaint, AGradientCoversTheWholePlotAndTheBorderIsDrawnOverIt) {
  TiPlot* plot = NewPlot(300, 200);
  plot->RemoveAllLabels();
  plot->GetLabel(0)->SetVisible(false);
  plot->SetBackGroundGradientEnabled(true);
  auto picture = Picture(plot);
  const TColor top = At(picture.get(), 150, 34), bottom = At(picture.get(), 150, 196);
  EXPECT_GT(GetBValue(top), GetBValue(bottom));  // blue at the top to black at the bottom
  EXPECT_EQ(At(picture.get(), 0, 100), static_cast<TColor>(ColorToRGB(clBtnShadow)));
}

}  // namespace
