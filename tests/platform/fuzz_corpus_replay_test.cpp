// Replays every input kept in the fuzz corpora of the text form reader, the ini readers and the
// readers of other programs' file lists and desktop entries, so what the fuzzer once found stays
// fixed. The corpora grow by running tools/fuzz/build.sh.

#include <gtest/gtest.h>

#include "tests/platform/FuzzReplay.h"
#include "tests/platform/classes/fuzz_text_form.h"
#include "tests/platform/shellns/fuzz_shell_readers.h"
#include "tests/platform/system/fuzz_ini.h"

TEST(TextFormFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  ReplayFuzzCorpus(FG_SOURCE_DIR "/tests/platform/classes/corpus", 10, FuzzTextForm);
}

TEST(IniFuzzCorpus, EveryInputIsReadWithoutFault) {
  ReplayFuzzCorpus(FG_SOURCE_DIR "/tests/platform/system/corpus", 5, FuzzIni);
}

TEST(ShellReadersFuzzCorpus, EveryInputIsReadOrRefusedWithoutFault) {
  ReplayFuzzCorpus(FG_SOURCE_DIR "/tests/platform/shellns/corpus", 7, FuzzShellReaders);
}
