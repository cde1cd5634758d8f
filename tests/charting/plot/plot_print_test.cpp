// Printing the plot: the printout read back by qpdf, pdfinfo and pdftoppm (where the plot lands
// on the page), the pages of a range wider than the span, empty ranges, the print dialog, a page
// that fails, the paper helpers, and a CUPS queue that receives the job.

#include <cups/cups.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "charting/plot/iPlotComponent.h"
#include "platform/graphics/CupsQueues.h"
#include "tests/charting/plot/PlotPrintFixture.h"
#include "platform/TestSupport.h"
#include "tests/platform/graphics/FakeCupsServer.h"

using printtest::PageInk;
using printtest::PdfInfo;
using printtest::RunTool;

namespace {

class PlotPrint : public PlotPrintTest {
protected:
  // The X axis showing Min .. Min + Span.
  void ShowX(double Min, double Span) {
    Plot->GetXAxis(0)->SetMin(Min);
    Plot->GetXAxis(0)->SetSpan(Span);
  }
  // What each OnBeforePrintPage saw: the page, LastPage and X axis 0's Min.
  struct TPage {
    Integer Index;
    bool Last;
    double Min;
    bool operator==(const TPage&) const = default;
  };
  void RecordPages() {
    Pages.clear();
    Plot->OnBeforePrintPage = [this](Integer Index, bool Last) {
      Pages.push_back({Index, Last, Plot->GetXAxis(0)->Min()});
    };
  }
  std::vector<TPage> Pages;
};

TEST_F(PlotPrint, APrintedPlotIsAValidPdfWithThePlotInsideTheMarginsLessThePrintersOffsets) {
  SKIP_WITHOUT("/usr/bin/qpdf");
  SKIP_WITHOUT("/usr/bin/pdftoppm");
  // The same page from a printer that reaches the paper's edges and one that does not: the plot's
  // corner is one inch in from the paper's edges either way.
  for (bool edged : {false, true}) {
    SCOPED_TRACE(edged ? "printer with unprintable edges" : "PDF file printer");
    printtest::path printed = Pdf();
    if (edged) {
      auto queue = std::make_unique<printtest::TEdgedQueue>(Dir, TPaperMargins{0.25, 0.5, 0.25, 0.5});
      printed = queue->Kept();
      TPrintDestinations destinations;
      destinations.push_back(std::move(queue));
      UsePrinter(std::move(destinations));
    }
    Plot->PrintChart();
    const auto check = RunTool("qpdf --check " + printtest::Quote(printed));
    EXPECT_EQ(check.Status, 0) << check.Output;
    EXPECT_EQ(PdfInfo(printed, "Page size"), "792 x 612 pts (letter)");  // Letter, landscape
    EXPECT_EQ(PdfInfo(printed, "Pages"), "1");
    // 500 x 200 pixels scaled into 9 x 6.5 inches: 9 by 3.6 inches, at 1 inch from the top left.
    const printtest::TInkBox ink = PageInk(printed, 100);
    EXPECT_NEAR(ink.Left, 100, 1);
    EXPECT_NEAR(ink.Top, 100, 1);
    EXPECT_NEAR(ink.Right, 1000, 1);
    EXPECT_NEAR(ink.Bottom, 460, 1);
  }
  EXPECT_EQ(Plot->PrinterPaperWidthInches(), 11);
  EXPECT_EQ(Plot->PrinterPaperHeightInches(), 8.5);
  EXPECT_DOUBLE_EQ(Plot->PrinterPaperWidthCentimeters(), 27.94);
  EXPECT_DOUBLE_EQ(Plot->PrinterPaperHeightCentimeters(), 21.59);
  EXPECT_EQ(Plot->PrinterPaperWidthPixels(), 6600);
  EXPECT_EQ(Plot->PrinterPaperHeightPixels(), 5100);
}

TEST_F(PlotPrint, ARangeWiderThanTheSpanPrintsAPagePerSpanAndTheAxisIsRestored) {
  ShowX(0, 10);
  RecordPages();
  std::vector<TObject*> senders;
  Plot->OnBeforePrint = [&](TObject* Sender) {
    senders.push_back(Sender);
    Plot->GetXAxis(0)->SetSpan(3);
  };
  Plot->OnAfterPrint = [&](TObject* Sender) { senders.push_back(Sender); };
  Plot->PrintChart();
  EXPECT_EQ(Pages, (std::vector<TPage>{{1, false, 0}, {2, false, 3}, {3, false, 6}, {4, true, 9}}));
  EXPECT_EQ(senders, (std::vector<TObject*>{Plot, Plot}));
  EXPECT_EQ(Plot->PrintXStart(), 0);
  EXPECT_EQ(Plot->PrintXStop(), 10);
  EXPECT_EQ(Plot->GetXAxis(0)->Min(), 0);
  EXPECT_EQ(Plot->GetXAxis(0)->Span(), 10);
  EXPECT_EQ(PdfInfo(Pdf(), "Pages"), "4");
}

TEST_F(PlotPrint, AZeroSpanPrintsOnePageOrNothingAtAll) {
  struct TCase {
    const char* Name;
    double Min, SpanAtStart;
    std::optional<double> SpanInOnBeforePrint;
    std::vector<TPage> Expected;
  } cases[] = {
      // At 0 the axis's smallest span, which stands for 0, would still move the axis on.
      {"span set to 0 by the handler at 0", 0, 10, 0.0, {{1, false, 0}}},
      {"span set to 0 by the handler", 5, 10, 0.0, {{1, false, 5}}},
      // An empty range draws no page, and a job without a page is dropped, not printed blank.
      {"span 0 from the start", 5, 0, std::nullopt, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    imagetest::fs::remove(Pdf());
    ShowX(c.Min, c.SpanAtStart);
    RecordPages();
    Integer afterPrint = 0;
    Plot->OnBeforePrint = [&](TObject*) {
      if (c.SpanInOnBeforePrint) Plot->GetXAxis(0)->SetSpan(*c.SpanInOnBeforePrint);
    };
    Plot->OnAfterPrint = [&](TObject*) { ++afterPrint; };
    Plot->PrintChart();
    EXPECT_EQ(Pages, c.Expected);
    EXPECT_EQ(afterPrint, 1);
    EXPECT_EQ(Plot->GetXAxis(0)->Min(), c.Min);
    EXPECT_EQ(Plot->GetXAxis(0)->Span(), std::max(c.SpanAtStart, 1e-300));
    if (c.Expected.empty())
      EXPECT_FALSE(imagetest::fs::exists(Pdf()));
    else
      EXPECT_EQ(PdfInfo(Pdf(), "Pages"), "1");
    EXPECT_FALSE(Printer()->Printing());
  }
}

TEST_F(PlotPrint, ThePrintDialogComesFirstAndItsCancelPrintsNothing) {
  Plot->SetPrintShowDialog(true);
  Integer events = 0;
  Plot->OnBeforePrint = [&](TObject*) { ++events; };
  Plot->OnAfterPrint = [&](TObject*) { ++events; };
  Plot->OnBeforePrintPage = [&](Integer, bool) { ++events; };
  QueueDialogCancel();
  Plot->PrintChart();
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(imagetest::fs::exists(Pdf()));

  QueueDialogStep([](TForm* Dialog) { Dialog->SetModalResult(mrOk); });
  Plot->PrintChart();
  EXPECT_EQ(events, 3);
  EXPECT_TRUE(imagetest::fs::exists(Pdf()));
  ASSERT_EQ(ShownDialogs().size(), 2u);
  EXPECT_EQ(ShownDialogs()[0].Kind, dkPrint);
  EXPECT_EQ(ShownDialogs()[0].Result, mrCancel);
  EXPECT_EQ(ShownDialogs()[1].Result, mrOk);
}

TEST_F(PlotPrint, AFailingJobRaisesErrorPrintingAndLeavesThePlotAsItWas) {
  Plot->AddToolBar();
  Plot->GetToolBar(1)->SetVisible(false);
  ShowX(0, 10);
  Plot->SetOuterMarginLeft(7);

  struct TCase {
    const char* Name;
    std::function<void()> Arrange;
    const char16_t* Message;
  } cases[] = {
      {"a page's handler fails",
       [&] {
         // The job changes what it restores before the failing second page.
         Plot->OnBeforePrint = [&](TObject*) {
           Plot->GetXAxis(0)->SetSpan(3);
           Plot->PrintSizeToFillPage();
           Plot->SetOuterMarginLeft(0);
         };
         Plot->OnBeforePrintPage = [](Integer Page, bool) {
           if (Page == 2) throw Exception(u"page 2 failed");
         };
       },
       u"Error Printing : page 2 failed"},
      {"drawing the page fails",
       [&] {
         Plot->OnBeforePrint = nullptr;
         Plot->OnBeforePrintPage = nullptr;
         Plot->OnAfterPaint = [](TObject*) { throw Exception(u"paint failed"); };
       },
       u"Error Printing : paint failed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Arrange();
    Integer afterPrint = 0;
    Plot->OnAfterPrint = [&](TObject*) { ++afterPrint; };
    EXPECT_EQ(WhatOf<Exception>([&] { Plot->PrintChart(); }), UTF8Encode(c.Message));
    EXPECT_EQ(afterPrint, 0);
    EXPECT_EQ(Plot->GetXAxis(0)->Min(), 0);
    EXPECT_EQ(Plot->GetXAxis(0)->Span(), 10);
    EXPECT_EQ(Plot->Height(), 200);
    EXPECT_EQ(Plot->OuterMarginLeft(), 7);
    EXPECT_TRUE(Plot->GetToolBar(0)->Visible());
    EXPECT_FALSE(Plot->GetToolBar(1)->Visible());
    EXPECT_FALSE(Plot->GetUpdateActive());
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(imagetest::fs::exists(Pdf())) << "a failed job is dropped";
  }
  Plot->OnAfterPaint = nullptr;

  // No printer at all: the printer's own error, wrapped the same way.
  UsePrinter({});
  const std::string message = WhatOf<Exception>([&] { Plot->PrintChart(); });
  EXPECT_EQ(message.rfind("Error Printing : ", 0), 0u) << message;
}

TEST_F(PlotPrint, ThePaperHelpersUseTheLastJobsPaperAndTheRealPrintScale) {
  // Before any job the paper is 0 wide: a floating-point error that changes nothing.
  EXPECT_THROW(Plot->PrintSizeToFillPage(), EMathError);
  EXPECT_EQ(Plot->Height(), 200);

  Plot->PrintChart();  // Letter landscape, 11 x 8.5 inches, 1-inch margins: 9 x 6.5 printable
  // 500 x 200 is limited by the width (9 / 500 inch a pixel), 300 x 400 by the height (6.5 / 400).
  struct TCase {
    Integer Width, Height;
    double InchesPerPixel;
  } cases[] = {{500, 200, 9.0 / 500}, {300, 400, 6.5 / 400}};
  for (const TCase& c : cases) {
    Plot->SetBounds(10, 10, c.Width, c.Height);
    Plot->ReCalcLayout();
    const TiPlotXAxis* axis = Plot->GetXAxis(0);
    const double millimeters = std::abs(axis->MaxPixels() - axis->MinPixels()) * c.InchesPerPixel * 25.4;
    ASSERT_GT(millimeters, 0);
    Plot->PrintAdjustXSpanToMinutesPerMillimeter(1);
    EXPECT_NEAR(axis->Span() * 1440, millimeters, 1e-9) << c.Width << " x " << c.Height;
  }

  Plot->SetBounds(10, 10, 500, 200);
  Plot->PrintSizeToFillPage();
  EXPECT_EQ(Plot->Height(), 386);  // Trunc(500 x 8.5 / 11)
}

TEST_F(PlotPrint, ANamedCupsQueueReceivesTheJob) {
  const std::string oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", Dir.c_str(), 1);
  {
    TFakeCupsServer server(Dir / "cups.sock");
    cupsSetServer(server.SocketPath().c_str());
    TPrintDestinations destinations = PdfPrinter();
    destinations.push_back(NewCupsQueue(u"Office", false, DMPAPER_A4, {}));
    UsePrinter(std::move(destinations));
    Plot->SetPrinterName(u"OFFICE");  // any case
    Plot->SetPrintDocumentName(u"Force run 12");
    Plot->PrintChart();
    cupsSetServer(nullptr);

    std::vector<TFakeCupsServer::TRequest> requests = server.Requests();
    std::erase_if(requests, [](const auto& r) { return r.Operation == TFakeCupsServer::kGetPrinterAttributes; });
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Operation, TFakeCupsServer::kCreateJob);
    EXPECT_NE(requests[0].Bytes.find("Force run 12"), std::string::npos) << "the job's title";
    EXPECT_EQ(requests[1].Operation, TFakeCupsServer::kSendDocument);
    EXPECT_NE(requests[1].Bytes.find("%PDF"), std::string::npos) << "the document";
  }
  EXPECT_FALSE(imagetest::fs::exists(Pdf())) << "the PDF file printer was not chosen";
  // A4 in landscape.
  EXPECT_NEAR(Plot->PrinterPaperWidthCentimeters(), 29.7, 1e-9);
  EXPECT_NEAR(Plot->PrinterPaperHeightCentimeters(), 21.0, 1e-9);
  oldTmp.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", oldTmp.c_str(), 1);
}

TEST_F(PlotPrint, TheToolBarsPrintButtonPrints) {
  Plot->GetToolBar(0)->DoButtonClickPrint();
  EXPECT_EQ(PdfInfo(Pdf(), "Pages"), "1");
}

}  // namespace
