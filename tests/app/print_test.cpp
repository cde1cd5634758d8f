// Printing the chart: the print button's preview prints the recorded curve to the PDF printer;
// qpdf finds the file sound, the rendered page shows the curve's colour, and the program says once
// where the file went.

#include "tests/app/AppFixture.h"

#include <cmath>

#include "charting/plot/iPlotPreview.h"
#include "platform/controls/DialogScript.h"
#include "platform/graphics/PrintDestinations.h"
#include "platform/graphics/Printer.h"
#include "tests/platform/graphics/ImageTools.h"

namespace apptest {
namespace {

using imagetest::Quote;
using imagetest::RunTool;

// Pixels of the data channel's lime on a page rendered as a binary PPM.
int LimePixels(const fs::path& Ppm) {
  std::ifstream in(Ppm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxValue = 0;
  in >> magic >> w >> h >> maxValue;
  in.get();
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  int lime = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] < 100 && rgb[i + 1] > 200 && rgb[i + 2] < 100) ++lime;
  return lime;
}

class Print : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ResetDialogScript();
    TPrintDestinations destinations;
    auto pdf = std::make_unique<TPdfFilePrinter>();
    pdf->SetFileName(UTF8ToString(Pdf().string()));
    destinations.push_back(std::move(pdf));
    FOldPrinter = SetPrinter(new TPrinter(std::move(destinations)));
  }
  void TearDown() override {
    delete SetPrinter(FOldPrinter);
    ResetDialogScript();
    ProgramTest::TearDown();
  }
  fs::path Pdf() const { return Folder.Path() / "printed.pdf"; }

private:
  TPrinter* FOldPrinter = nullptr;
};

TEST_F(Print, ThePreviewPrintsTheRecordedCurve) {
  CreateProgram();
  Main().测试进行中 = true;
  for (int i = 0; i < 120; ++i) {
    float value = float(15 * std::sin(i / 10.0));
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Deliver(Main(), Answer(Word(bits >> 16), Word(bits & 0xFFFF), 12, 0));
  }
  ASSERT_EQ(Main().数据计数(), 120);
  // The printer dialog the chart asks first is confirmed as it stands.
  QueueDialogStep([](TForm* Dialog) { Dialog->SetModalResult(mrOk); });
  ClickIntoModal(u"按钮_打印", [] {
    auto* preview = dynamic_cast<TiPlotPreviewForm*>(Screen->ActiveForm());
    ASSERT_NE(preview, nullptr);
    TTestDriver::Click(preview->PrintButton(), 5, 5);
    TTestDriver::Click(preview->CloseButton(), 5, 5);
  });
  ASSERT_TRUE(fs::exists(Pdf()));
  TTestDriver::ProcessMessages();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].Caption, Application->Title());
  EXPECT_EQ(ShownMessageBoxes()[0].Text, u"\"Untitled\" was printed to the PDF file\n" + UTF8ToString(Pdf().string()));
  const auto check = RunTool("qpdf --check " + Quote(Pdf()));
  EXPECT_EQ(check.Status, 0) << check.Output;
  const fs::path page = Folder.Path() / "page";
  const auto render = RunTool("pdftoppm -r 72 -f 1 -l 1 -singlefile " + Quote(Pdf()) + " " + Quote(page));
  ASSERT_EQ(render.Status, 0) << render.Output;
  EXPECT_GT(LimePixels(page.string() + ".ppm"), 100) << "the page shows no curve";
}

}  // namespace
}  // namespace apptest
