// PDF and HTML exports of a test's samples (PID, 测试时间, 测试数据) from a data set, each against a
// peer writing the same table in the same run: cairo drawing the ruled table into a PDF surface,
// and a plain fprintf writer of the same HTML table with the same escaping. "ratio" is the
// export's time over the peer's; "us_per_row" shows the cost stays flat as rows grow;
// "rss_growth_kb" is how much the peak memory grew after a warm-up export.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchDir.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4PDF.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/system/StringUtils.h"

using namespace QExport4;

namespace {

// Times an exporter and a hand-written peer on the same generated rows, both writing into one
// scratch folder that is made on first use and lives until the process ends. The rows are built
// once per benchmark, as plain structs for the peer and as an open data set for the exporter,
// before any timing. RunAgainstPeer then does one untimed export, alternates peer and exporter in
// each iteration, and derives the counters from the two totals. Only the exporter's seconds are
// reported as the iteration time.
TBenchDir& Dir() {
  static TBenchDir dir("pdfhtml_bench");
  return dir;
}

// Time and Reading are already text, so neither side pays for formatting them; the peers format
// only PID themselves.
struct TSample {
  int PID;
  std::string Time, Reading;
};

// The rows depend only on the count, so runs are repeatable: row 1 is 1, "0.1", "1.50", and row
// 1000 is 1000, "100.0", "0.50", as the reading wraps every 1000 rows.
std::vector<TSample> Samples(int rows) {
  std::vector<TSample> samples;
  samples.reserve(rows);
  char time[32], reading[32];
  for (int i = 1; i <= rows; ++i) {
    std::snprintf(time, sizeof time, "%.1f", i / 10.0);
    std::snprintf(reading, sizeof reading, "%d.50", i % 1000);
    samples.push_back({i, time, reading});
  }
  return samples;
}

// Values in a row go by position, so they must keep the order of the field definitions. The UTF-8
// conversion happens here, outside the measured time.
std::unique_ptr<TMemoryDataSet> SampleTable(const std::vector<TSample>& samples) {
  auto table = std::make_unique<TMemoryDataSet>(nullptr);
  table->AddFieldDef(u"PID", ftInteger);
  table->AddFieldDef(u"测试时间", ftWideString, 20);
  table->AddFieldDef(u"测试数据", ftWideString, 20);
  for (const TSample& s : samples)
    table->AddRow({Variant(s.PID), Variant(UTF8ToString(s.Time)), Variant(UTF8ToString(s.Reading))});
  table->Open();
  return table;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The figure is a high-water mark for the whole process: it never falls when memory is freed, so a
// difference of two calls shows only new peaks.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

template <class E>
double ExportSeconds(TMemoryDataSet* table, const char* file, const std::function<void(E&)>& setup) {
  // The clock covers building and configuring the exporter as well as Execute, but not its
  // destruction, which follows the computing of the return value.
  const auto start = std::chrono::steady_clock::now();
  E exporter(nullptr);
  exporter.SetDataSet(table);
  exporter.SetFileName(UTF8ToString(Dir().File(file)));
  setup(exporter);
  exporter.Execute();
  return Seconds(start);
}

// The same A4 table with cairo: per row three texts and a rule, vertical rules per page.
double CairoSeconds(const std::vector<TSample>& samples) {
  const auto start = std::chrono::steady_clock::now();
  // The page size is in points, 595 x 841 being about A4.
  cairo_surface_t* surface = cairo_pdf_surface_create(Dir().File("cairo.pdf").c_str(), 595, 841);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "Helvetica", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  cairo_set_line_width(cr, 1);
  const double xs[] = {84, 150, 230, 310};
  double y = 57;
  auto rule = [&](double at) {
    cairo_move_to(cr, xs[0], at);
    cairo_line_to(cr, xs[3], at);
    cairo_stroke(cr);
  };
  // Takes y by reference and draws down to its current value, so it must run before y is reset for
  // a new page.
  auto verticals = [&] {
    for (double x : xs) {
      cairo_move_to(cr, x, 57);
      cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  };
  rule(y);
  char pid[16];
  for (const TSample& s : samples) {
    // A row takes 20 points, 15 down to the text baseline and 5 more to its rule. From 57, 36 rows
    // reach 777; the next would end at 797, past 785, so it starts a new page.
    if (y + 20 > 785) {
      verticals();
      cairo_show_page(cr);
      y = 57;
      rule(y);
    }
    y += 15;
    std::snprintf(pid, sizeof pid, "%d", s.PID);
    const char* texts[] = {pid, s.Time.c_str(), s.Reading.c_str()};
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, xs[i] + 4, y);
      cairo_show_text(cr, texts[i]);
    }
    y += 5;
    rule(y);
  }
  // The last page never meets the page-break test, so its vertical rules are drawn here.
  verticals();
  cairo_destroy(cr);
  // Finishing writes out the rest of the PDF, so it has to come before the clock is read.
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return Seconds(start);
}

// Works byte by byte: UTF-8 bytes of non-ASCII characters match none of the cases and pass through
// unchanged. The generated samples hold only digits and dots, so they pay for the test of each
// character but never for a replacement.
void PutEscaped(FILE* f, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': std::fputs("&amp;", f); break;
      case '<': std::fputs("&lt;", f); break;
      case '>': std::fputs("&gt;", f); break;
      case '"': std::fputs("&quot;", f); break;
      case ' ': std::fputs("&#160;", f); break;
      default: std::fputc(c, f);
    }
  }
}

// The same page as the exporter's, written with stdio.
double FprintfSeconds(const std::vector<TSample>& samples) {
  const auto start = std::chrono::steady_clock::now();
  FILE* f = std::fopen(Dir().File("fprintf.html").c_str(), "wb");
  std::fputs("<HTML>\r\n<HEAD>\r\n<META http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\r\n"
             "</HEAD>\r\n<BODY>\r\n<Table Border=\"1\" Cellpadding=\"4\" Cellspacing=\"1\">\r\n",
             f);
  std::fputs("  <tr>\r\n    <td class=\"ThRows\">PID</td>\r\n    <td class=\"ThRows\">测试时间</td>\r\n"
             "    <td class=\"ThRows\">测试数据</td>\r\n  </tr>\r\n",
             f);
  bool odd = true;
  for (const TSample& s : samples) {
    // The row class alternates, beginning with TrOdd for the first sample.
    const char* cls = odd ? "TrOdd" : "TrRows";
    std::fprintf(f, "  <tr>\r\n    <td class=\"%s\" align=Right>%d</td>\r\n", cls, s.PID);
    for (const std::string* text : {&s.Time, &s.Reading}) {
      std::fprintf(f, "    <td class=\"%s\" align=Left>", cls);
      PutEscaped(f, *text);
      std::fputs("</td>\r\n", f);
    }
    std::fputs("  </tr>\r\n", f);
    odd = !odd;
  }
  std::fputs("</Table>\r\n</BODY>\r\n</HTML>\r\n", f);
  // Closing flushes what stdio still buffers, so that writing counts in the peer's time.
  std::fclose(f);
  return Seconds(start);
}

template <class E>
void RunAgainstPeer(benchmark::State& state, const char* file, const std::function<void(E&)>& setup,
                    const std::function<double(const std::vector<TSample>&)>& peer, const char* peerName) {
  const std::vector<TSample> samples = Samples(static_cast<int>(state.range(0)));
  const std::unique_ptr<TMemoryDataSet> table = SampleTable(samples);
  // The discarded result keeps first-use costs out of the totals, and the memory this export needs
  // is already in the peak read next.
  ExportSeconds<E>(table.get(), file, setup);  // warm up
  const long peakBefore = PeakKilobytes();
  double peerTotal = 0, exported = 0;
  for (auto _ : state) {
    // Peer and export take turns within each iteration, so a slow spell of the machine tends to
    // touch both totals.
    peerTotal += peer(samples);
    const double seconds = ExportSeconds<E>(table.get(), file, setup);
    exported += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters[std::string(peerName) + "_ms"] = benchmark::Counter(peerTotal * 1000 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(exported / peerTotal);
  // Total seconds become microseconds per export, then per row: 0.3 s over 3 iterations of 10,000
  // rows gives 10.
  state.counters["us_per_row"] = benchmark::Counter(exported * 1e6 / state.iterations() / state.range(0));
  state.counters["rss_growth_kb"] = benchmark::Counter(static_cast<double>(PeakKilobytes() - peakBefore));
}

void BM_PdfExportOfSamples(benchmark::State& state) {
  // The empty setup leaves the exporter at its defaults.
  RunAgainstPeer<TQExport4PDF>(
      state, "export.pdf", [](TQExport4PDF&) {}, CairoSeconds, "cairo");
}
BENCHMARK(BM_PdfExportOfSamples)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_HtmlExportOfSamples(benchmark::State& state) {
  RunAgainstPeer<TQExport4HTML>(
      state, "export.html", [](TQExport4HTML&) {}, FprintfSeconds, "fprintf");
}
BENCHMARK(BM_HtmlExportOfSamples)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PagedHtmlExportOfSamples(benchmark::State& state) {
  // The peer still writes one unbroken table, so this ratio has the same base as the unpaged
  // benchmark's, and the difference between them shows what the limit of 1000 records costs.
  RunAgainstPeer<TQExport4HTML>(
      state, "paged.html", [](TQExport4HTML& e) { e.SetMaxRecords(1000); }, FprintfSeconds, "fprintf");
}
BENCHMARK(BM_PagedHtmlExportOfSamples)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
