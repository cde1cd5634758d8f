// Replays every input kept in the fuzz corpora of the exporters' options reader and of the XLS
// workbook model, so what the fuzzer once found stays fixed. The corpora grow by running
// tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include "tests/export/biff/fuzz_xls_model.h"
#include "tests/export/core/fuzz_export_options.h"
#include "tests/platform/FuzzReplay.h"

TEST(ExportOptionsFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  ReplayFuzzCorpus(FG_SOURCE_DIR "/tests/export/core/corpus", 10, FuzzExportOptions);
}

TEST(XlsModelFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  ReplayFuzzCorpus(FG_SOURCE_DIR "/tests/export/biff/corpus", 3, FuzzXlsModel);
}
