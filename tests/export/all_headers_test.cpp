// Every export header in one source file (the build writes the list): a name that two of them
// declare stops this file compiling, as it would stop any source that uses several formats.
#include "AllExportHeaders.h"

#include <gtest/gtest.h>

// Option files store the strip kind as its ordinal, whichever writer reads it back.
TEST(ExportHeaders, TheWritersShareTheStoredStripKinds) {
  // Qualified: the platform's scroll styles have an ssNone of their own.
  EXPECT_EQ(QExport4::ssNone, 0);
  EXPECT_EQ(QExport4::ssCol, QExport4::ssColumn);
  EXPECT_EQ(QExport4::ssColumn, 1);
  EXPECT_EQ(QExport4::ssRow, 2);
}
