// Replays every input kept in the plot file readers' fuzz corpus, so what the fuzzer once found
// stays fixed. The corpus grows by running tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include "tests/charting/plot/fuzz_plot_files.h"
#include "tests/platform/FuzzReplay.h"

TEST(PlotFilesFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  ReplayFuzzCorpus(FG_SOURCE_DIR "/tests/charting/plot/corpus", 8, FuzzPlotFiles);
}
