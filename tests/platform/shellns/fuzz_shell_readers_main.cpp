// libFuzzer entry for the readers of URI lists, copied-files texts and desktop entries, built by
// tools/fuzz/build.sh (not by the test build). Run with FG_FUZZ_WRITE_SEEDS=<folder>, it writes
// its seed inputs there and ends.
#include <cstdlib>

#include "platform/shellns/fuzz_shell_readers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string seeds = FuzzSeedFolder();
  if (seeds.empty()) return 0;
  WriteShellReaderSeeds(seeds);
  std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzShellReaders(data, size); }
