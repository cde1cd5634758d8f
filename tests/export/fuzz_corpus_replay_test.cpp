// Replays every input kept in the fuzz corpora of the exporters' options reader and of the XLS
// workbook model, so what the fuzzer once found stays fixed. The corpora grow by running
// tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include "tests/export/biff/fuzz_xls_model.h"
#include "tests/export/core/fuzz_export_options.h"

namespace {

template <class Target>
void Replay(const char* Folder, std::size_t AtLeast, Target Fuzz) {
  const auto files = FuzzCorpusFiles(Folder);
  EXPECT_GE(files.size(), AtLeast);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadFuzzFile(file);
    EXPECT_NO_THROW(Fuzz(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
}

}  // namespace

TEST(ExportOptionsFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  Replay(FG_SOURCE_DIR "/tests/export/core/corpus", 10, FuzzExportOptions);
}

TEST(XlsModelFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  Replay(FG_SOURCE_DIR "/tests/export/biff/corpus", 3, FuzzXlsModel);
}
