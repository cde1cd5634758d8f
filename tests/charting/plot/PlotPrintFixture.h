#pragma once
// What the print and preview tests share: the application's printer replaced by one whose PDF
// file printer writes into a temporary folder (optionally with a queue-like printer that has
// unprintable edges), a plot whose background stands out on white paper, and the PDF tools that
// read the printout back.

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/controls/DialogScript.h"
#include "platform/graphics/Printer.h"
#include "tests/charting/plot/PlotFixture.h"
#include "tests/platform/graphics/ImageTools.h"

namespace printtest {

using imagetest::fs::path;
using imagetest::Quote;
using imagetest::RunTool;

// The plot's background: dark on paper and in the preview, and nothing else is drawn in it.
constexpr TColor PlotInk = static_cast<TColor>(0x400000);

// A printer with edges it cannot reach that keeps each job it is handed in Kept.
class TEdgedQueue : public TPrintDestination {
public:
  TEdgedQueue(path Dir, TPaperMargins Margins) : FDir(std::move(Dir)), FMargins(Margins) {}
  String Name() const override { return u"Edged Laser"; }
  SmallInt DefaultPaper() const override { return DMPAPER_LETTER; }
  TPaperMargins Margins() const override { return FMargins; }
  String JobFile(const String&) override { return UTF8ToString((FDir / "edged-job.pdf").string()); }
  void Submit(const String& File, const String&, Integer) override {
    imagetest::fs::copy_file(UTF8Encode(File), Kept(), imagetest::fs::copy_options::overwrite_existing);
  }
  path Kept() const { return FDir / "edged.pdf"; }

private:
  path FDir;
  TPaperMargins FMargins;
};

// The rectangle of dark pixels on page 1 rendered at Dpi; all -1 when the page is blank.
struct TInkBox {
  int Left = -1, Top = -1, Right = -1, Bottom = -1;
};

inline TInkBox PageInk(const path& Pdf, int Dpi) {
  const path base = Pdf.parent_path() / "page";
  const auto run = RunTool("pdftoppm -r " + std::to_string(Dpi) + " -gray -f 1 -l 1 -singlefile " + Quote(Pdf) + " " +
                           Quote(base));
  EXPECT_EQ(run.Status, 0) << run.Output;
  std::ifstream in(base.string() + ".pgm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxValue = 0;
  in >> magic >> w >> h >> maxValue;
  in.get();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h);
  in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  TInkBox box;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[static_cast<std::size_t>(y) * w + x] < 128) {
        if (box.Left < 0 || x < box.Left) box.Left = x;
        if (box.Top < 0) box.Top = y;
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = y + 1;
      }
  return box;
}

// One field of pdfinfo's report ("Pages", "Page size"), trimmed.
inline std::string PdfInfo(const path& Pdf, const std::string& Key) {
  std::istringstream lines(RunTool("pdfinfo " + Quote(Pdf)).Output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(Key + ":", 0) == 0) {
      const std::size_t start = line.find_first_not_of(' ', Key.size() + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
  return "(no " + Key + ")";
}

}  // namespace printtest

class PlotPrintTest : public PlotTest {
protected:
  void SetUp() override {
    PlotTest::SetUp();
    ResetDialogScript();
    std::string pattern = (imagetest::fs::temp_directory_path() / "plot-print-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    UsePrinter(PdfPrinter());
    Plot = NewPlot(500, 200);
    Plot->SetBackGroundColor(printtest::PlotInk);
    Plot->SetBorderStyle(ibsNone);  // the background reaches the edges
    Plot->SetPrintShowDialog(false);
  }
  void TearDown() override {
    delete SetPrinter(FOldPrinter);
    ResetDialogScript();
    imagetest::fs::remove_all(Dir);
    PlotTest::TearDown();
  }

  // The application's printer becomes one with these destinations.
  void UsePrinter(TPrintDestinations Destinations) {
    TPrinter* old = SetPrinter(new TPrinter(std::move(Destinations)));
    if (FReplaced)
      delete old;
    else
      FOldPrinter = old;
    FReplaced = true;
  }
  TPrintDestinations PdfPrinter() {
    TPrintDestinations destinations;
    auto pdf = std::make_unique<TPdfFilePrinter>();
    pdf->SetFileName(UTF8ToString(Pdf().string()));
    destinations.push_back(std::move(pdf));
    return destinations;
  }
  printtest::path Pdf() const { return Dir / "printed.pdf"; }

  printtest::path Dir;
  TiPlot* Plot = nullptr;

private:
  TPrinter* FOldPrinter = nullptr;
  bool FReplaced = false;
};
