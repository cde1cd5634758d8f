// Every export header in one source file (the build writes the list): a name that two of them
// declare stops this file compiling, as it would stop any source that uses several formats.
#include "AllExportHeaders.h"

#include <gtest/gtest.h>

using namespace QExport4;

// Option files store the strip kind as its ordinal, whichever writer reads it back.
TEST(ExportHeaders, TheWritersShareTheStoredStripKinds) {
  EXPECT_EQ(ssNone, 0);
  EXPECT_EQ(ssCol, ssColumn);
  EXPECT_EQ(ssColumn, 1);
  EXPECT_EQ(ssRow, 2);
}
