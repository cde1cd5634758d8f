/*
 * Tests printing from TPrinter down to the finished PDF or the CUPS request. A printer is built
 * from a list of destinations; the selected one names the job file and sets paper and margins,
 * BeginDoc opens the document, the canvas draws on it, and EndDoc completes it or Abort drops it.
 * Tools such as pdfinfo, pdftotext and pdftoppm read the result back, and tests that need one skip
 * without it. Queues are replaced by a fake destination or a fake server on a socket. Environment
 * variables and the CUPS server setting belong to the whole process, so tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/graphics/CupsQueues.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Printer.h"
#include "platform/TestSupport.h"
#include "platform/Waiting.h"
#include "tests/platform/graphics/FakeCupsServer.h"

namespace fs = std::filesystem;

namespace {

// The exit code and everything the command printed, errors included.
struct TRun {
  int exitCode;
  std::string output;
};

// Runs the command in a shell with the error output joined to the normal one, so a tool's
// complaint appears in the test's failure text. The command is passed as it is: a path with spaces
// or brackets must be quoted by the caller.
TRun Shell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  const int status = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1, which no check takes for success.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// One field of pdfinfo's report ("Pages", "Page size", "Title"), trimmed.
std::string PdfInfo(const fs::path& pdf, const std::string& key) {
  std::istringstream lines(Shell("pdfinfo '" + pdf.string() + "'").output);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + ":", 0) == 0) {
      // Skips the key, its colon and the spaces pdfinfo uses to line up its columns. A field with
      // nothing after the colon gives an empty string.
      const std::size_t start = line.find_first_not_of(' ', key.size() + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
  // A missing field gives a text that equals no expected value and names the key in the failure.
  return "(no " + key + ")";
}

// The shell itself answers: "command -v" ends with 0 only if it finds the name.
bool HaveTool(const char* name) { return Shell(std::string("command -v ") + name).exitCode == 0; }

// A queue-like destination with margins that keeps what it is handed.
class TFakeQueue : public TPrintDestination {
public:
  TFakeQueue(String name, SmallInt paper, TPaperMargins margins, fs::path dir, bool isDefault = false)
      : FName(std::move(name)), FPaper(paper), FMargins(margins), FDir(std::move(dir)), FDefault(isDefault) {}
  String Name() const override { return FName; }
  bool IsDefault() const override { return FDefault; }
  SmallInt DefaultPaper() const override { return FPaper; }
  TPaperMargins Margins() const override { return FMargins; }
  // Ignores the title and names the same file for each job, so a later job writes over an earlier
  // one.
  String JobFile(const String&) override { return UTF8ToString((FDir / "queue-job.pdf").string()); }
  // Reads the whole file while the call lasts, so tests can look at the bytes however long the job
  // file stays on disk.
  void Submit(const String& file, const String& title, Integer copies) override {
    SubmittedFile = file;
    SubmittedTitle = title;
    SubmittedCopies = copies;
    std::ifstream in(UTF8Encode(file), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    SubmittedBytes = bytes.str();
  }

  String SubmittedFile, SubmittedTitle;
  std::string SubmittedBytes;
  // 0 until a job arrives; the jobs tested carry at least 1, so the two cannot be mixed up.
  Integer SubmittedCopies = 0;

private:
  String FName;
  SmallInt FPaper;
  TPaperMargins FMargins;
  fs::path FDir;
  bool FDefault;
};

// Gives each test a scratch folder and a printer with two destinations whose output lands in that
// folder.
class PrinterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's folder.
    FDir = fs::temp_directory_path() / ("fg_printer_" + std::to_string(getpid()));
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  // A printer with the PDF file printer writing to out.pdf and a fake queue.
  std::unique_ptr<TPrinter> MakePrinter(TPaperMargins margins = {0.25, 0.5, 0.3, 0.4}, SmallInt paper = DMPAPER_A4) {
    TPrintDestinations d;
    auto pdf = std::make_unique<TPdfFilePrinter>();
    // The PDF file printer goes in first and gets index 0, the fake queue gets index 1. Neither is
    // marked as default, and a new printer then starts on index 0.
    pdf->SetFileName(UTF8ToString(Out().string()));
    d.push_back(std::move(pdf));
    auto queue = std::make_unique<TFakeQueue>(u"Office Laser", paper, margins, FDir);
    // The plain pointer is taken before ownership moves on. The printer owns the queue, so Queue
    // is valid only as long as that printer lives.
    Queue = queue.get();
    d.push_back(std::move(queue));
    return std::make_unique<TPrinter>(std::move(d));
  }
  fs::path Out() const { return FDir / "out.pdf"; }
  // The selected printer's device settings (and its name).
  static PDeviceMode SelectedMode(TPrinter& Printer, String* Device = nullptr) {
    String device, driver, port;
    PDeviceMode mode = nullptr;
    Printer.GetPrinter(device, driver, port, mode);
    if (Device != nullptr) *Device = device;
    // This is the printer's own record, not a copy: what a test writes into it applies to later
    // jobs, and changes made through the printer show up in it.
    return mode;
  }

  fs::path FDir;
  TFakeQueue* Queue = nullptr;
};

// Fixes the exception class to EPrinter, so the tests only compare the message.
std::string ErrorOf(const std::function<void()>& f) { return WhatOf<EPrinter>(f); }

// Sets an environment variable for the life of the object, then puts the old value back.
class TEnvOverride {
public:
  TEnvOverride(const char* name, const char* value) : FName(name) {
    // The old value is read before the change. If there was none, FOld stays empty and the
    // destructor removes the variable again.
    if (const char* old = std::getenv(name)) FOld = old;
    // A null value removes the variable for the time being; the 1 lets setenv replace an existing
    // value.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~TEnvOverride() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

private:
  // Only the pointer is kept, so the name must outlive the object. The tests pass literals.
  const char* FName;
  std::optional<std::string> FOld;
};

// The first dark pixel (column, row) of page 1 rendered at dpi.
std::pair<int, int> FirstInk(const fs::path& pdf, int dpi) {
  const fs::path base = pdf.parent_path() / "page";
  // With -singlefile the tool writes page.pgm without a page number in the name, which is the file
  // opened below.
  const TRun r = Shell("pdftoppm -r " + std::to_string(dpi) + " -gray -f 1 -l 1 -singlefile " + pdf.string() + " " +
                     base.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(base.string() + ".pgm", std::ios::binary);
  std::string magic;
  // These stay 0 if the file cannot be read, so the scan finds nothing and the result is (-1, -1).
  int w = 0, h = 0, maxValue = 0;
  in >> magic >> w >> h >> maxValue;
  // One white-space character separates the header from the pixels. The extraction above stops
  // before it, and leaving it in would shift the picture by one pixel.
  in.get();
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h);
  in.read(reinterpret_cast<char*>(px.data()), px.size());
  // Goes row by row from the top, so for an upright rectangle the result is its top left corner.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (px[y * w + x] < 128) return {x, y};
  // A page without a pixel darker than 128 gives a position that is not on it.
  return {-1, -1};
}

}  // namespace

TEST_F(PrinterTest, PdfPrintoutIsAValidDocumentWithPagesTitleAndText) {
  if (!HaveTool("qpdf") || !HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "PDF tools missing";
  auto printer = MakePrinter();
  // No destination is marked as default, so the first one, the PDF file printer, is selected.
  ASSERT_EQ(printer->Printers()->Strings(printer->PrinterIndex()), u"PDF file");
  printer->SetTitle(u"Force report");
  printer->BeginDoc();
  EXPECT_TRUE(printer->Printing());
  EXPECT_EQ(printer->PageNumber(), 1);
  printer->Canvas()->Font()->SetName(u"Arial");
  printer->Canvas()->Font()->SetSize(12);
  printer->Canvas()->TextOut(600, 600, u"Peak force 12.5 N");
  printer->NewPage();
  EXPECT_EQ(printer->PageNumber(), 2);
  printer->Canvas()->TextOut(600, 600, u"Second page");
  // The tools below may only run after this, because the document is complete only once the job
  // has ended.
  printer->EndDoc();
  EXPECT_FALSE(printer->Printing());

  const TRun check = Shell("qpdf --check " + Out().string());
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(PdfInfo(Out(), "Pages"), "2");
  // The PDF file printer starts with Letter paper: 8.5 x 11 inches at 72 points.
  EXPECT_EQ(PdfInfo(Out(), "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(PdfInfo(Out(), "Title"), "Force report");
  const TRun text = Shell("pdftotext " + Out().string() + " -");
  EXPECT_NE(text.output.find("Peak force 12.5 N"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Second page"), std::string::npos) << text.output;
  // Fonts are sized for 600 dots per inch: 12-point text stands about 12 points high on paper.
  const TRun box = Shell("pdftotext -f 1 -l 1 -bbox " + Out().string() + " -");
  // The report has one word element per word with its box in attributes. The word is found first,
  // then the search goes back to the start of its tag.
  const std::size_t word = box.output.find(">Peak<");
  ASSERT_NE(word, std::string::npos) << box.output;
  const std::string tag = box.output.substr(box.output.rfind("<word", word), word - box.output.rfind("<word", word));
  auto attribute = [&](const std::string& name) {
    // Skips the name, the equals sign and the opening quote; stod then stops at the closing quote
    // by itself.
    const std::size_t at = tag.find(name + "=\"");
    return std::stod(tag.substr(at + name.size() + 2));
  };
  const double height = attribute("yMax") - attribute("yMin");
  // Text sized for 96 dots per inch would be 16 dots high, which is less than 2 points on a page
  // of 600 dots per inch. The limits leave room for the font's own line height.
  EXPECT_GT(height, 10.0) << tag;
  EXPECT_LT(height, 16.0) << tag;
  EXPECT_NEAR(attribute("xMin"), 72.0, 1.0) << tag;  // x = 600 dots = 1 inch
}

TEST_F(PrinterTest, PageGeometryAndPlacementFollowPaperOrientationAndMargins) {
  if (!HaveTool("pdfinfo") || !HaveTool("pdftoppm")) GTEST_SKIP() << "PDF tools missing";
  struct Case {
    TPrinterOrientation orientation;
    int physW, physH, offX, offY, width, height;
    const char* pageSize;
  };
  // A4 = 4961 x 7016 dots; margins left 0.25, top 0.5, right 0.3, bottom 0.4 inch (150, 300,
  // 180, 240 dots); landscape turns top into left and left into top.
  const Case cases[] = {
      {poPortrait, 4961, 7016, 150, 300, 4961 - 330, 7016 - 540, "595.32 x 841.92 pts (A4)"},
      {poLandscape, 7016, 4961, 300, 150, 7016 - 540, 4961 - 330, "841.92 x 595.32 pts (A4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation == poPortrait ? "portrait" : "landscape");
    auto printer = MakePrinter();
    printer->SetPrinterIndex(printer->Printers()->IndexOf(u"office LASER"));  // names compare without case
    // Shows that the index found by name leads to the fake queue, whose captured job is read
    // below.
    ASSERT_EQ(printer->Destination(), Queue);
    printer->SetOrientation(c.orientation);
    // The handle is taken outside a job and must already describe the page, since callers lay out
    // their pages before they begin.
    const HDC dc = printer->Handle();
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.physW);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.physH);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), c.offX);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), c.offY);
    // The printable width is the paper less both side margins: 4961 - 150 - 180 = 4631 dots in
    // portrait.
    EXPECT_EQ(printer->PageWidth(), c.width);
    EXPECT_EQ(printer->PageHeight(), c.height);

    printer->SetTitle(u"Placement");
    printer->BeginDoc();
    // The canvas of the running job must report the same offset as the handle did before it.
    EXPECT_EQ(GetDeviceCaps(printer->Canvas()->Handle(), PHYSICALOFFSETX), c.offX);
    // A square one inch in from the printable corner, so at (offset + 600) dots from the paper edge.
    printer->Canvas()->Brush()->SetColor(clBlack);
    // Canvas coordinates start at the printable corner, so the offset has to be added once on the
    // way to the paper.
    printer->Canvas()->FillRect(Rect(600, 600, 1200, 1200));
    printer->EndDoc();

    ASSERT_EQ(Queue->SubmittedTitle, u"Placement");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // first bytes of the file.
    EXPECT_EQ(Queue->SubmittedBytes.rfind("%PDF", 0), 0u);
    const fs::path kept = FDir / "submitted.pdf";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // when pdfinfo opens it.
    std::ofstream(kept, std::ios::binary) << Queue->SubmittedBytes;
    EXPECT_EQ(PdfInfo(kept, "Page size"), c.pageSize);
    // Rendered at 100 dpi a dot is 1/6 pixel.
    const auto [x, y] = FirstInk(kept, 100);
    // In portrait the corner is at (150 + 600) / 6 = 125 across and (300 + 600) / 6 = 150 down;
    // landscape swaps the two.
    EXPECT_NEAR(x, (c.offX + 600) / 6.0, 1.0);
    EXPECT_NEAR(y, (c.offY + 600) / 6.0, 1.0);
  }
}

TEST_F(PrinterTest, RecordedPictureStretchedOntoThePageStaysVector) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfimages") || !HaveTool("pdftoppm")) GTEST_SKIP() << "PDF tools missing";
  // A 500 x 200 pixel chart on Letter landscape with 1-inch margins prints 9 by 3.6 inches.
  TMetafile picture;
  picture.SetWidth(500);
  picture.SetHeight(200);
  {
    TMetafileCanvas canvas(&picture, nullptr, u"Rorove", u"");
    canvas.Brush()->SetColor(clBlack);
    // A black fill with a white one 10 pixels inside it leaves a black frame. Its outer corner is
    // the first ink looked for at the end.
    canvas.FillRect(Rect(0, 0, 500, 200));
    canvas.Brush()->SetColor(clWhite);
    canvas.FillRect(Rect(10, 10, 490, 190));
    canvas.Font()->SetName(u"Arial");
    canvas.Font()->SetSize(14);
    canvas.TextOut(40, 80, u"Vector chart");
  }
  auto printer = MakePrinter();
  printer->SetOrientation(poLandscape);
  const Integer dpi = GetDeviceCaps(printer->Handle(), LOGPIXELSX);
  // The smaller factor keeps the picture inside the margins both ways: 9 * 600 / 500 = 10.8 across
  // against 6.5 * 600 / 200 = 19.5 down. At 10.8 it becomes 5400 x 2160 dots.
  const double scale = std::min((11.0 - 2) * dpi / 500, (8.5 - 2) * dpi / 200);
  const TRect target(dpi, dpi, static_cast<Integer>(dpi + 500 * scale), static_cast<Integer>(dpi + 200 * scale));
  EXPECT_EQ(target.Width(), 9 * 600);
  EXPECT_EQ(target.Height(), static_cast<Integer>(3.6 * 600));
  printer->BeginDoc();
  printer->Canvas()->StretchDraw(target, &picture);
  printer->EndDoc();

  // The words can be extracted only if the text went over as text and not as outlines or pixels.
  EXPECT_NE(Shell("pdftotext " + Out().string() + " -").output.find("Vector chart"), std::string::npos);
  // No raster image in the file: the picture went over as drawing operations.
  const TRun images = Shell("pdfimages -list " + Out().string());
  EXPECT_EQ(images.exitCode, 0);
  EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2) << images.output;  // header only
  const auto [x, y] = FirstInk(Out(), 100);
  EXPECT_NEAR(x, 100, 1);  // one inch in at 100 dpi
  EXPECT_NEAR(y, 100, 1);
}

TEST_F(PrinterTest, DeviceModeChangesApplyToTheNextJob) {
  if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo missing";
  auto printer = MakePrinter();
  String device;
  // The pointer is fetched once and used through the whole test, which checks that both sides work
  // on the same record.
  PDeviceMode mode = SelectedMode(*printer, &device);
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(device, u"PDF file");
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_LETTER);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_PORTRAIT);
  printer->SetOrientation(poLandscape);
  // The printer's setter is seen through the pointer; the next lines go the other way and write
  // the paper into the record.
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  mode->dmPaperSize = DMPAPER_LEGAL;
  // Legal is 8.5 x 14 inches, and in landscape the long side is the width.
  EXPECT_EQ(GetDeviceCaps(printer->Handle(), PHYSICALWIDTH), 14 * 600);
  // A job without any drawing still produces a page, so its size can be read.
  printer->BeginDoc();
  printer->EndDoc();
  // 14 * 72 = 1008 and 8.5 * 72 = 612 points.
  EXPECT_EQ(PdfInfo(Out(), "Page size"), "1008 x 612 pts");
}

// A job prints on the paper its device settings name, whichever of the set-up dialog's papers
// that is (pdfinfo reads the page back); a code nobody knows is refused, not swapped for Letter.
TEST_F(PrinterTest, EveryKnownPaperPrintsInItsSizeAndAnUnknownOneIsRefused) {
  if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo missing";
  auto printer = MakePrinter();
  // The papers are chosen by writing the code into this record, as a set-up dialog would, and not
  // through a setter that could check it first.
  PDeviceMode mode = SelectedMode(*printer);
  struct TCase {
    SmallInt Code;
    const char* PageSize;  // in points, as pdfinfo prints it
  } cases[] = {
      {DMPAPER_A4, "595.32 x 841.92 pts (A4)"}, {13, "515.88 x 728.52 pts"}, {7, "522.12 x 756 pts"},
      {20, "297.12 x 684 pts"}, {75, "792 x 612 pts (letter)"}, {66, "1190.52 x 1683.72 pts (A2)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    // The table must know the code; for an unknown one the lookup gives null.
    ASSERT_NE(FindPaperSize(c.Code), nullptr);
    mode->dmPaperSize = c.Code;
    printer->BeginDoc();
    printer->EndDoc();
    EXPECT_EQ(PdfInfo(Out(), "Page size"), c.PageSize);
    fs::remove(Out());  // the next job takes the name again
  }
  // Codes the paper table does not have. Both starting a job and asking for the page width must
  // name the code in the refusal.
  for (SmallInt unknown : {SmallInt(0), SmallInt(48), SmallInt(119), SmallInt(256)}) {
    SCOPED_TRACE(unknown);
    mode->dmPaperSize = unknown;
    const std::string refusal = "Paper code " + std::to_string(unknown) +
                                " is unknown; choose a paper size the printer set-up dialog offers";
    EXPECT_EQ(ErrorOf([&] { printer->BeginDoc(); }), refusal);
    EXPECT_EQ(ErrorOf([&] { printer->PageWidth(); }), refusal);
    // The refusal comes before the job counts as started, so the printer can be used again without
    // an Abort.
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(GetDeviceCaps(printer->Handle(), LOGPIXELSX), 600) << "what does not need the paper still answers";
  }
  // The last good file was removed in the loop above, so a file here could only come from a
  // refused job.
  EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(PrinterTest, CopiesLiveInEachPrintersDeviceModeAndGoWithTheQueuesJob) {
  auto printer = MakePrinter();
  // Index 1 is the fake queue, which records the number of copies it is handed.
  printer->SetPrinterIndex(1);
  PDeviceMode mode = SelectedMode(*printer);
  // The cases share one printer and run in order, so each starts from what the one before it left
  // behind.
  struct Case {
    const char* what;
    std::function<void()> set;
    Integer copies;
  };
  const Case cases[] = {
      {"a new printer", [] {}, 1},
      {"set on the printer", [&] { printer->SetCopies(3); }, 3},
      {"written into the device mode, as the print dialog does", [&] { mode->dmCopies = 2; }, 2},
      {"none", [&] { printer->SetCopies(0); }, 1},
      {"too many for the device mode", [&] { printer->SetCopies(40000); }, 32767},
      {"a device mode holding none", [&] { mode->dmCopies = 0; }, 1},
  };
  // Each count is checked twice, as the printer reports it and as the queue receives it. 0 becomes
  // 1, and 40000 is held at 32767, the largest value of the 16-bit field.
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(printer->Copies(), c.copies) << c.what;
    printer->BeginDoc();
    printer->EndDoc();
    EXPECT_EQ(Queue->SubmittedCopies, c.copies) << c.what;
  }
  // Each printer keeps its own; the PDF file printer still writes one file.
  printer->SetCopies(4);
  printer->SetPrinterIndex(0);
  // The PDF file printer has a record of its own, so the 4 set on the queue does not show here.
  EXPECT_EQ(printer->Copies(), 1);
  printer->SetCopies(5);
  printer->BeginDoc();
  // The settings are locked from BeginDoc to EndDoc; the attempt raises and the job goes on.
  EXPECT_EQ(ErrorOf([&] { printer->SetCopies(2); }), "Printing in progress");
  printer->EndDoc();
  EXPECT_TRUE(fs::is_regular_file(Out()));
  printer->SetPrinterIndex(1);
  // Still 4 after another printer was selected and given 5.
  EXPECT_EQ(printer->Copies(), 4);
  // Without any printer there is one copy and nothing to set.
  TPrinter none{TPrintDestinations{}};
  // Must not raise: with no destination the value has nowhere to go and is dropped.
  none.SetCopies(3);
  EXPECT_EQ(none.Copies(), 1);
}

TEST_F(PrinterTest, AbortDropsTheFileAndJobStateIsChecked) {
  auto printer = MakePrinter();
  // Without a running job, ending it, adding a page and aborting all raise the same message.
  EXPECT_EQ(ErrorOf([&] { printer->EndDoc(); }), "Printer is not currently printing");
  EXPECT_EQ(ErrorOf([&] { printer->NewPage(); }), "Printer is not currently printing");
  EXPECT_EQ(ErrorOf([&] { printer->Abort(); }), "Printer is not currently printing");
  printer->BeginDoc();
  // The file exists from BeginDoc on, which is why Abort has something to remove.
  EXPECT_TRUE(fs::exists(Out()));
  EXPECT_EQ(ErrorOf([&] { printer->BeginDoc(); }), "Printing in progress");
  EXPECT_EQ(ErrorOf([&] { printer->SetOrientation(poLandscape); }), "Printing in progress");
  EXPECT_EQ(ErrorOf([&] { printer->SetPrinterIndex(1); }), "Printing in progress");
  printer->Canvas()->TextOut(10, 10, u"never printed");
  printer->Abort();
  // The flag stays set after the job is gone, so a caller can still ask why printing stopped. The
  // next BeginDoc clears it.
  EXPECT_TRUE(printer->Aborted());
  EXPECT_FALSE(printer->Printing());
  EXPECT_FALSE(fs::exists(Out()));
  // The next job starts afresh.
  printer->BeginDoc();
  EXPECT_FALSE(printer->Aborted());
  printer->EndDoc();
  EXPECT_TRUE(fs::exists(Out()));
  // A printer freed in the middle of a job leaves no file behind.
  fs::remove(Out());
  printer->BeginDoc();
  // Destroying the printer during a job has to act like Abort and remove the file.
  printer.reset();
  EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(PrinterTest, AbortLeavesAPrintFileThatIsNoRegularFile) {
  const fs::path pipe = FDir / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Atomic because the reader thread sets it while the main thread polls it.
  std::atomic<bool> drained{false};
  // Opening a pipe blocks until the other end is opened too, so the reader needs its own thread;
  // without one, opening the pipe to write could wait forever.
  std::thread reader([&] {
    std::ifstream in(pipe, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    drained = true;
  });
  TPrintDestinations d;
  auto pdf = std::make_unique<TPdfFilePrinter>();
  pdf->SetFileName(UTF8ToString(pipe.string()));
  d.push_back(std::move(pdf));
  TPrinter printer(std::move(d));
  printer.BeginDoc();
  // Abort removes the file of a job, but a pipe is not a file the job made. It must still be there
  // at the end of the test.
  printer.Abort();
  // Lets a reader still waiting for a writer go, however late it came to open the pipe: a writer
  // opens only while a reader is there.
  EXPECT_TRUE(WaitUntil([&] {
    // Opening to write without blocking fails while nobody reads. Once it succeeds, closing the
    // end at once gives the reader its end of file, and it can finish.
    if (int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
    return drained.load();
  }));
  reader.join();
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(PrinterTest, UnwritableFileFailsBeginDocAndLeavesThePrinterIdle) {
  TPrintDestinations d;
  auto pdf = std::make_unique<TPdfFilePrinter>();
  // The parent folder does not exist, so the file cannot be created.
  pdf->SetFileName(UTF8ToString((FDir / "no-such-folder" / "x.pdf").string()));
  d.push_back(std::move(pdf));
  TPrinter printer(std::move(d));
  const std::string error = ErrorOf([&] { printer.BeginDoc(); });
  EXPECT_NE(error.find("Cannot write the print file"), std::string::npos) << error;
  // A failed start leaves no half-open job that would make the next BeginDoc fail with "Printing
  // in progress".
  EXPECT_FALSE(printer.Printing());
}

TEST_F(PrinterTest, WithoutAnyDestinationThePrinterErrorsAppear) {
  TPrinter printer{TPrintDestinations{}};
  EXPECT_EQ(printer.Printers()->Count(), 0);
  // -1 stands for no selection.
  EXPECT_EQ(printer.PrinterIndex(), -1);
  // Selecting the current index again, as callers do when the device mode is missing, is harmless.
  printer.SetPrinterIndex(printer.PrinterIndex());
  String device, driver, port;
  // Starts from a value that is not null, so the null below proves that GetPrinter has set it.
  PDeviceMode mode = reinterpret_cast<PDeviceMode>(1);
  printer.GetPrinter(device, driver, port, mode);
  EXPECT_EQ(mode, nullptr);
  printer.SetOrientation(poLandscape);  // nothing to change; no error until the job
  EXPECT_EQ(ErrorOf([&] { printer.BeginDoc(); }), "Printer selected is not valid");
  EXPECT_EQ(ErrorOf([&] { printer.Canvas(); }), "Printer selected is not valid");
  // With an empty list even 0 is out of range, while -1 was accepted above.
  EXPECT_EQ(ErrorOf([&] { printer.SetPrinterIndex(0); }), "Printer index out of range");
}

TEST_F(PrinterTest, DefaultQueueIsSelectedFirst) {
  TPrintDestinations d;
  d.push_back(std::make_unique<TFakeQueue>(u"A", DMPAPER_A4, TPaperMargins{}, FDir));
  // Marked as default and placed second, so that a printer which simply took the first entry would
  // fail.
  d.push_back(std::make_unique<TFakeQueue>(u"B", DMPAPER_A4, TPaperMargins{}, FDir, true));
  d.push_back(std::make_unique<TPdfFilePrinter>());
  TPrinter printer(std::move(d));
  EXPECT_EQ(printer.PrinterIndex(), 1);
  printer.SetPrinterIndex(2);
  // -1 selects the default printer again, here index 1, whatever was selected before.
  printer.SetPrinterIndex(-1);
  EXPECT_EQ(printer.PrinterIndex(), 1);
}

TEST_F(PrinterTest, PdfFilePrinterNamesItsFile) {
  TPdfFilePrinter pdf;
  const String chosen = UTF8ToString((FDir / "chosen.pdf").string());
  {
    // With no file name set on the object, the variable decides the path and the title is not
    // used.
    TEnvOverride file("FG_PRINT_PDF_FILE", UTF8Encode(chosen).c_str());
    EXPECT_EQ(pdf.JobFile(u"x"), chosen);
  }
  // Removed in case the surrounding environment sets it; it would hide the rules checked next.
  TEnvOverride file("FG_PRINT_PDF_FILE", nullptr);
  // Home and configuration folder point into the scratch folder, so nothing is created in or read
  // from the user's own.
  TEnvOverride home("HOME", FDir.c_str());
  TEnvOverride config("XDG_CONFIG_HOME", (FDir / "config").c_str());
  // Slashes and backslashes become underscores, so a title cannot lead into another folder.
  EXPECT_EQ(pdf.JobFile(u"a/b\\c"), UTF8ToString((FDir / "Documents" / "a_b_c.pdf").string()));
  EXPECT_EQ(pdf.JobFile(u""), UTF8ToString((FDir / "Documents" / "Untitled.pdf").string()));
  const String own = UTF8ToString((FDir / "own.pdf").string());
  // A name set on the object goes before the title and the Documents folder.
  pdf.SetFileName(own);
  EXPECT_EQ(pdf.JobFile(u"x"), own);
  // Each name is the job's from the moment it is given: the next job of that name gets another.
  EXPECT_TRUE(fs::is_regular_file(FDir / "own.pdf"));
  // The number goes before the extension, or at the end of a name that has none, as the last check
  // shows.
  EXPECT_EQ(pdf.JobFile(u"x"), UTF8ToString((FDir / "own (2).pdf").string()));
  pdf.SetFileName(UTF8ToString((FDir / "no extension").string()));
  // Called for its effect: it takes the plain name, so the next call has to add a number.
  pdf.JobFile(u"x");
  EXPECT_EQ(pdf.JobFile(u"x"), UTF8ToString((FDir / "no extension (2)").string()));
}

// Printing twice under one title writes over nothing, neither an earlier print nor someone's file
// of that name; each finished job says once where it went, an aborted one says nothing.
TEST_F(PrinterTest, PrintsOfOneNameGoToNumberedFilesAndEachJobSaysWhereItWent) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "PDF tools missing";
  TEnvOverride file("FG_PRINT_PDF_FILE", nullptr);
  TEnvOverride home("HOME", FDir.c_str());
  TEnvOverride config("XDG_CONFIG_HOME", (FDir / "config").c_str());
  std::vector<String> notices;
  // The notice procedure is shared by the whole process and collects into a local vector.
  SetPrintNotice([&](const String& message) { notices.push_back(message); });
  const fs::path documents = FDir / "Documents";
  fs::create_directories(documents);
  // Takes the plain name before the first job, so the prints must start at number 2.
  std::ofstream(documents / "Report.pdf") << "someone's own file";
  TPrintDestinations d;
  d.push_back(std::make_unique<TPdfFilePrinter>());
  TPrinter printer(std::move(d));
  printer.SetTitle(u"Report");
  // Prints one job with the given text and, if asked, a second page, which lets the page count
  // tell the two prints apart.
  const auto print = [&](const String& text, bool twoPages) {
    printer.BeginDoc();
    printer.Canvas()->TextOut(600, 600, text);
    if (twoPages) {
      printer.NewPage();
      printer.Canvas()->TextOut(600, 600, u"page 2");
    }
    printer.EndDoc();
  };
  print(u"first print", true);
  printer.BeginDoc();
  // The aborted job had taken "Report (3).pdf". Removing the file frees the name, and the next
  // print gets the same number.
  printer.Abort();
  print(u"second print", false);
  // Must be cleared before the test ends, because the procedure refers to the local vector.
  SetPrintNotice(nullptr);

  std::ifstream original(documents / "Report.pdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(original), {}), "someone's own file");
  struct TPrinted {
    const char* File;
    const char* Text;
    const char* Pages;
  };
  const TPrinted printed[] = {{"Report (2).pdf", "first print", "2"}, {"Report (3).pdf", "second print", "1"}};
  // Ends the test on a wrong count, since the loop uses the same index for both lists. Two notices
  // for three jobs also show that the aborted one stayed silent.
  ASSERT_EQ(notices.size(), std::size(printed));
  for (std::size_t i = 0; i < std::size(printed); ++i) {
    const fs::path pdf = documents / printed[i].File;
    SCOPED_TRACE(pdf);
    EXPECT_NE(Shell("pdftotext '" + pdf.string() + "' -").output.find(printed[i].Text), std::string::npos);
    EXPECT_EQ(PdfInfo(pdf, "Pages"), printed[i].Pages);
    EXPECT_EQ(notices[i], u"\"Report\" was printed to the PDF file\n" + UTF8ToString(pdf.string()));
  }
  // Three files: the one that was there before and the two finished prints.
  EXPECT_EQ(std::distance(fs::directory_iterator(documents), fs::directory_iterator()), 3) << "the aborted job left a file";
}

TEST_F(PrinterTest, RefusedQueueJobIsReportedAndItsFileRemoved) {
  // Sends the temporary print file into the scratch folder, where the last check would see it if
  // it were left behind.
  TEnvOverride tmp("TMPDIR", FDir.c_str());
  TPrintDestinations d;
  d.push_back(NewCupsQueue(u"fg-no-such-queue", true, DMPAPER_A4, {}));
  TPrinter printer(std::move(d));
  printer.SetTitle(u"Lost job");
  printer.BeginDoc();
  printer.Canvas()->TextOut(0, 0, u"x");
  // The queue is first needed when the file is handed over, so the error comes from EndDoc and not
  // from BeginDoc.
  const std::string error = ErrorOf([&] { printer.EndDoc(); });
  // Only the start is compared; the reason after the colon depends on what CUPS answers on the
  // machine.
  EXPECT_EQ(error.rfind("Printing \"Lost job\" on \"fg-no-such-queue\" failed: ", 0), 0u) << error;
  EXPECT_FALSE(printer.Printing());
  EXPECT_TRUE(fs::is_empty(FDir)) << "print file left behind";
}

TEST_F(PrinterTest, ACupsQueueJobAsksTheServerForItsCopies) {
  TEnvOverride tmp("TMPDIR", FDir.c_str());
  TFakeCupsServer server(FDir / "cups.sock");
  // A server name that starts with a slash is taken as the path of a local socket, which leads the
  // client to the fake server.
  cupsSetServer(server.SocketPath().c_str());
  TPrintDestinations d;
  d.push_back(NewCupsQueue(u"Office", true, DMPAPER_A4, {}));
  TPrinter printer(std::move(d));
  printer.SetTitle(u"Copies");
  // The same printer sends both jobs, one with a single copy and one with three.
  for (Integer copies : {1, 3}) {
    printer.SetCopies(copies);
    printer.BeginDoc();
    printer.Canvas()->TextOut(0, 0, u"x");
    printer.EndDoc();
  }
  // Back to the default server; the setting would otherwise outlive this test and the fake server.
  cupsSetServer(nullptr);
  // The client also looks the queue up; the job is made, then its document sent.
  std::vector<TFakeCupsServer::TRequest> requests = server.Requests();
  // How often the client looks the queue up is its own affair, so those requests are dropped
  // before counting.
  std::erase_if(requests, [](const auto& r) { return r.Operation == TFakeCupsServer::kGetPrinterAttributes; });
  // Two jobs with two requests each; the comparison below indexes both lists up to this count.
  ASSERT_EQ(requests.size(), 4u);
  struct Expected {
    int operation;
    std::optional<int> copies;
  };
  // A single copy is the server's default and is not sent at all. Three copies go with the request
  // that makes the job, not with the one that sends its document.
  const Expected expected[] = {{TFakeCupsServer::kCreateJob, std::nullopt},
                               {TFakeCupsServer::kSendDocument, std::nullopt},
                               {TFakeCupsServer::kCreateJob, 3},
                               {TFakeCupsServer::kSendDocument, std::nullopt}};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].Operation, expected[i].operation) << i;
    EXPECT_EQ(requests[i].Integer("copies"), expected[i].copies) << i;
  }
  EXPECT_NE(requests[0].Bytes.find("Copies"), std::string::npos) << "the job's name";
  EXPECT_NE(requests[1].Bytes.find("%PDF"), std::string::npos) << "the document";
  for (const auto& entry : fs::directory_iterator(FDir))
    EXPECT_NE(entry.path().filename().string().rfind("fg-print-", 0), 0u) << "print file left: " << entry.path();
}

// A program prints through the global printer the way the force-gauge program does and ends:
// the printer is torn down at exit after the globals it was used with, and the process must
// still end cleanly (under the sanitizers a read of freed memory or a leak fails the exit).
TEST_F(PrinterTest, AProgramThatPrintedThroughTheGlobalPrinterExitsCleanly) {
  if (!HaveTool("qpdf") || !HaveTool("pdftotext")) GTEST_SKIP() << "PDF tools missing";
  // The program runs as a new process (this test again, as a program starts, with the
  // sanitizers' report in the failure); it finds the file to print to in the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Unset in the test itself, which then picks a file in its own folder. The new process runs this
  // test from the start with another process number, hence another folder, and must take the path
  // from the variable.
  const char* named = std::getenv("FG_TEST_EXIT_PDF");
  const fs::path pdf = named != nullptr ? fs::path(named) : FDir / "global.pdf";
  // Set before the new process starts, because it inherits the environment as it is then.
  TEnvOverride file("FG_TEST_EXIT_PDF", pdf.c_str());
  // No socket exists at this path, so asking for CUPS queues finds none.
  const std::string noServer = (FDir / "no-cups.sock").string();
  EXPECT_EXIT(
      {
        fs::remove_all(FDir);  // the program's own scratch folder; it prints into the test's
        // No CUPS server answers: the PDF file printer is the one there is.
        cupsSetServer(noServer.c_str());
        setenv("FG_PRINT_PDF_FILE", pdf.c_str(), 1);
        TPrinter* printer = Printer();
        printer->SetTitle(u"Printed before exit");
        printer->BeginDoc();
        TCanvas* canvas = printer->Canvas();
        canvas->Font()->SetName(u"Arial");
        canvas->Font()->SetSize(14);
        canvas->TextOut(600, 600, u"Force 12.5 N");
        canvas->Rectangle(600, 900, 3000, 1500);
        printer->EndDoc();
        // Measured outside a job, as a preview does before printing again.
        canvas->TextWidth(u"Force 12.5 N");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // Checked by the parent after the other process has ended: the document must be whole although
  // its program is gone.
  EXPECT_EQ(Shell("qpdf --check " + pdf.string()).exitCode, 0);
  EXPECT_NE(Shell("pdftotext " + pdf.string() + " -").output.find("Force 12.5 N"), std::string::npos);
}

TEST(DeviceCaps, BitmapContextsAnswerAsTheScreen) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 50);
  {
    // The block ends the canvas before the surface under it is destroyed.
    TCanvas canvas(surface);
    const HDC dc = canvas.Handle();
    // The resolution is that of a screen and the size is that of the surface, 120 x 50. The paper
    // values are 0 because a bitmap has no paper.
    const std::pair<Integer, Integer> cases[] = {{LOGPIXELSX, 96}, {LOGPIXELSY, 96}, {HORZRES, 120}, {VERTRES, 50},
                                                 {PHYSICALWIDTH, 0}, {PHYSICALOFFSETX, 0}};
    for (const auto& [index, value] : cases) EXPECT_EQ(GetDeviceCaps(dc, index), value) << index;
  }
  cairo_surface_destroy(surface);
  // A null context gives 0 and does not fail.
  EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSX), 0);
}

TEST(CupsQueues, MediaNamesGivePaperCodes) {
  // The names follow the pattern class, name and size. A name without a known paper code, such as
  // the small photo or the empty string, gives 1, the code of Letter, so a result of 1 does not
  // show that the name was recognised.
  const std::pair<const char*, SmallInt> cases[] = {
      {"na_letter_8.5x11in", 1},       {"na_legal_8.5x14in", 5},       {"iso_a3_297x420mm", 8},
      {"iso_a4_210x297mm", 9},         {"iso_a5_148x210mm", 11},       {"jis_b5_182x257mm", 13},
      {"iso_b5_176x250mm", 34},        {"na_executive_7.25x10.5in", 7}, {"na_number-10_4.125x9.5in", 20},
      {"iso_a6_105x148mm", 70},        {"om_small-photo_100x150mm", 1}, {"na_letter", 1},
      {"", 1}};
  for (const auto& [media, code] : cases) EXPECT_EQ(MediaPaperCode(media), code) << media;
}
