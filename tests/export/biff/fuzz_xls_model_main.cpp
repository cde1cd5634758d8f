// libFuzzer entry for the XLS workbook model, built by tools/fuzz/build.sh (not by the test
// build). Its seeds are the workbooks of tests/export/biff/corpus.
#include "export/biff/fuzz_xls_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return FuzzXlsModel(data, size); }
