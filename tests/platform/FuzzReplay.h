#pragma once
// Replays every input of a fuzz corpus as an ordinary test, so what the fuzzer once found stays
// fixed: each input must be read or refused without a fault escaping.

#include <gtest/gtest.h>

#include "tests/platform/FuzzSupport.h"

template <class Target>
void ReplayFuzzCorpus(const char* Folder, std::size_t AtLeast, Target Fuzz) {
  const auto files = FuzzCorpusFiles(Folder);
  EXPECT_GE(files.size(), AtLeast);
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadFuzzFile(file);
    EXPECT_NO_THROW(Fuzz(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
}
