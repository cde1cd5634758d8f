// The plot on a real X display: what the window shows, read back from the server, is the plot's
// picture, with the back buffer in memory shared with the server and without it, also after the
// form changed size.

#include <cstdlib>

#include "platform/classes/MessageLoop.h"
#include "platform/controls/WindowSystem.h"
#include "platform/graphics/Bitmap.h"
#include "tests/charting/plot/PlotFixture.h"
#include "tests/platform/controls/X11Peer.h"
#include "tests/platform/controls/X11TestSupport.h"

namespace {

class TPicturePlot : public TiPlot {
public:
  using TiPlot::TiPlot;
  using TiComponent::PaintToBitmap;
};

// How many pixels of the window's area at the plot's place differ from the plot painted on a
// memory surface (-1 when the server gave no pixels).
Integer DifferingPixels(TForm& Form, TPicturePlot* Plot) {
  const TPixelBuffer expected = Plot->PaintToBitmap()->ToPixels();
  TNativeWindow* window = Form.NativeWindow();
  const TPoint at = Plot->ClientToScreen(TPoint(0, 0));
  const TRect place = Bounds(at.X - window->Bounds().Left, at.Y - window->Bounds().Top, Plot->Width(), Plot->Height());
  const TPixelBuffer shown = TX11Peer().Pixels(window->NativeId(), place);
  if (shown.Empty()) return -1;
  Integer differing = 0;
  for (Integer y = 0; y < shown.Height; ++y)
    for (Integer x = 0; x < shown.Width; ++x) differing += (shown.At(x, y) & 0xFFFFFF) != (expected.At(x, y) & 0xFFFFFF);
  return differing;
}

TEST(PlotWindowX11, TheWindowShowsThePlotsPictureWithAndWithoutSharedMemory) {
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  TXvfb server;
  std::string whyNot;
  ASSERT_TRUE(server.Start(whyNot)) << whyNot;
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared memory" : "FG_X11_NO_SHM set");
    if (!shared) setenv("FG_X11_NO_SHM", "1", 1);
    String why;
    std::unique_ptr<TWindowSystem> system = CreateX11WindowSystem(&why);
    unsetenv("FG_X11_NO_SHM");
    ASSERT_TRUE(system) << UTF8Encode(why);
    SetWindowSystem(std::move(system));
    {
      TForm form(nullptr);
      form.SetBounds(0, 0, 420, 300);
      auto* plot = new TPicturePlot(&form);
      plot->SetParent(&form);
      plot->SetBounds(10, 10, 360, 220);
      TiPlotChannel* channel = plot->GetChannel(0);
      for (Integer i = 0; i < 200; ++i) channel->AddXY(i, (i * 37) % 101 - 50);
      form.Show();
      // Mapped and painted: the window shows the picture once the server has it.
      EXPECT_TRUE(ServeUntil([&] { return DifferingPixels(form, plot) == 0; })) << DifferingPixels(form, plot);

      // A new frame after new points, and a larger form with a larger back buffer.
      for (Integer i = 200; i < 260; ++i) channel->AddXY(i, (i * 53) % 97 - 40);
      EXPECT_TRUE(ServeUntil([&] { return DifferingPixels(form, plot) == 0; })) << DifferingPixels(form, plot);
      form.SetBounds(0, 0, 700, 520);
      plot->SetBounds(20, 15, 640, 460);
      EXPECT_TRUE(ServeUntil([&] { return DifferingPixels(form, plot) == 0; })) << DifferingPixels(form, plot);
    }
    SetWindowSystem(CreateHeadlessWindowSystem());
  }
  server.Stop();
}

}  // namespace
