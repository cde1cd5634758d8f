// libFuzzer entry for the Modbus decoders (built by tools/fuzz/build.sh, not by the test build).
#include "modbus/fuzz_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzModbusDecoders(data, size);
}
