// Global memory blocks: zero-filled, sized, locked and unlocked in pairs, and handles that are not
// (or no longer) blocks refused without touching memory.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/system/GlobalMemory.h"
#include "platform/system/OsError.h"

TEST(GlobalMemory, ABlockIsZeroFilledAndCountsItsLocks) {
  HGLOBAL block = GlobalAlloc(GHND, 21);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 21u);
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(bytes[i], 0) << i;
  std::memcpy(bytes, "abc", 3);
  EXPECT_EQ(GlobalLock(block), bytes);  // a second lock sees the same memory
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), NO_ERROR);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_EQ(std::memcmp(GlobalLock(block), "abc", 3), 0);
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);

  // An empty block is still a block.
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  EXPECT_EQ(GlobalSize(empty), 0u);
  EXPECT_NE(GlobalLock(empty), nullptr);
  GlobalUnlock(empty);
  EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST(GlobalMemory, FreedAndForeignHandlesAreRefused) {
  HGLOBAL freed = GlobalAlloc(GHND, 8);
  ASSERT_EQ(GlobalFree(freed), nullptr);
  int local = 0;
  const HGLOBAL foreign = reinterpret_cast<HGLOBAL>(&local);
  for (HGLOBAL bad : {freed, foreign}) {
    SetLastError(NO_ERROR);
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalSize(bad), 0u);
    EXPECT_FALSE(GlobalUnlock(bad));
    EXPECT_EQ(GlobalFree(bad), bad);  // a second free changes nothing
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
}
