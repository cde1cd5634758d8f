// Replays every input kept in the plot file readers' fuzz corpus, so what the fuzzer once found
// stays fixed. The corpus grows by running tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include "tests/charting/plot/fuzz_plot_files.h"

TEST(PlotFilesFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  const auto files = FuzzCorpusFiles(FG_SOURCE_DIR "/tests/charting/plot/corpus");
  EXPECT_GE(files.size(), 8u);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadFuzzFile(file);
    EXPECT_NO_THROW(FuzzPlotFiles(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
}
