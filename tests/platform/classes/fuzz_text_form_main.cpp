// libFuzzer entry for the text form reader, built by tools/fuzz/build.sh (not by the test build).
// Run with FG_FUZZ_WRITE_SEEDS=<folder>, it writes its seed inputs there and ends.
#include <cstdlib>

#include "platform/classes/fuzz_text_form.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string seeds = FuzzSeedFolder();
  if (seeds.empty()) return 0;
  WriteTextFormSeeds(seeds, FG_SOURCE_DIR "/resources/forms");
  std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzTextForm(data, size); }
