// Replays every input kept in the fuzz corpus (tests/modbus/corpus) through the decoders, so what
// the fuzzer once found stays fixed. The corpus grows by running tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "modbus/fuzz_decoders.h"

namespace {

const std::filesystem::path CorpusFolder = std::filesystem::path(FG_SOURCE_DIR "/tests/modbus/corpus");

TEST(FuzzCorpus, EveryInputDecodesWithoutFault) {
  ASSERT_TRUE(std::filesystem::is_directory(CorpusFolder)) << CorpusFolder;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_NO_THROW(FuzzModbusDecoders(bytes.data(), bytes.size()));
    ++replayed;
  }
  EXPECT_GT(replayed, 20);
}

}  // namespace
