// The plot's clipboard copy on a real X display: another program (xclip) reads the picture back
// in each format, and the independent checkers accept what it got.

#include "platform/controls/Clipbrd.h"
#include "platform/controls/WindowSystem.h"
#include "tests/charting/plot/PlotFixture.h"
#include "tests/platform/controls/X11TestSupport.h"
#include "tests/platform/graphics/ImageTools.h"

using imagetest::Quote;
using imagetest::RunTool;

TEST(PlotClipboardX11, OtherProgramsReadTheCopiedPlotInEachFormat) {
  // The skips come before the server starts, so a machine lacking one of the tools leaves no
  // display or folder behind.
  if (!TXvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  if (!ProgramInstalled("xclip")) GTEST_SKIP() << "xclip is not installed";
  SKIP_WITHOUT(imagetest::Identify);
  SKIP_WITHOUT("/usr/bin/jpeginfo");
  SKIP_WITHOUT("/usr/bin/emf2svg-conv");
  TXvfb server;
  ASSERT_EQ(StartX11WindowSystem(server), "");
  std::string pattern = (imagetest::fs::temp_directory_path() / "plot-clipboard-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside pattern itself, so dir may be taken from it only after this
  // call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const imagetest::fs::path dir = pattern;

  {
    // Declared ahead of the form, so it is destroyed after the form and the plot that the form
    // owns.
    TTestKindsScope kinds;
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* plot = new TiPlot(&form);
    plot->SetParent(&form);
    plot->SetBounds(10, 10, 300, 160);

    // What xclip reads under a target, kept in a file for the checkers.
    auto read = [&](TiPlotExportFormat Format, const std::string& Target, const std::string& File) {
      plot->SetCopyToClipBoardFormat(Format);
      plot->CopyToClipBoard();
      imagetest::fs::path path = dir / File;
      // An X selection is handed over by the program that owns it, on request. This process must
      // therefore go on handling events while xclip waits; simply blocking on the command would
      // leave both waiting.
      const std::string bytes = CommandOutputWhilePumping("xclip -o -selection clipboard -t " + Target);
      imagetest::WriteFile(path, std::vector<Byte>(bytes.begin(), bytes.end()));
      return path;
    };

    const auto png = read(ipefBitmap, "image/png", "copy.png");
    // 300 by 160 is the plot's own size, not the 400 by 300 of the form around it.
    EXPECT_EQ(RunTool(std::string(imagetest::Identify) + " -format '%m %w %h' " + Quote(png)).Output, "PNG 300 160");

    const auto jpeg = read(ipefJPEG, "image/jpeg", "copy.jpg");
    const auto jpeginfo = RunTool("/usr/bin/jpeginfo -c " + Quote(jpeg));
    EXPECT_EQ(jpeginfo.Status, 0) << jpeginfo.Output;
    EXPECT_NE(jpeginfo.Output.find(" OK"), std::string::npos) << jpeginfo.Output;
    EXPECT_EQ(RunTool(std::string(imagetest::Identify) + " -format '%m %w %h' " + Quote(jpeg)).Output, "JPEG 300 160");

    const auto emf = read(ipefMetaFile, "image/x-emf", "copy.emf");
    const auto svg = RunTool("/usr/bin/emf2svg-conv -i " + Quote(emf) + " -o " + Quote(dir / "copy.svg"));
    EXPECT_EQ(svg.Status, 0) << svg.Output;
    EXPECT_TRUE(imagetest::fs::exists(dir / "copy.svg"));
  }

  imagetest::fs::remove_all(dir);
  // The block has ended, so form and plot are gone. The headless system takes over while the
  // server still runs, and only then is the display stopped.
  SetWindowSystem(CreateHeadlessWindowSystem());
  server.Stop();
}
