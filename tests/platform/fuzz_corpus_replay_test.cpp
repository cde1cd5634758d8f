// Replays every input kept in the fuzz corpora of the text form reader and of the ini readers, so
// what the fuzzer once found stays fixed. The corpora grow by running tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include "tests/platform/classes/fuzz_text_form.h"
#include "tests/platform/system/fuzz_ini.h"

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

TEST(TextFormFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  Replay(FG_SOURCE_DIR "/tests/platform/classes/corpus", 10, FuzzTextForm);
}

TEST(IniFuzzCorpus, EveryInputIsReadWithoutFault) { Replay(FG_SOURCE_DIR "/tests/platform/system/corpus", 5, FuzzIni); }
