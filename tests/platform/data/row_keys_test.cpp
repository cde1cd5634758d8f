// The data set's key list kept as runs: it must answer exactly as a plain list of the same keys
// would, while a table of consecutive keys costs one run.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "platform/data/RowKeys.h"

namespace {

void ExpectSame(const TRowKeys& keys, const std::vector<Int64>& model, const std::string& step) {
  ASSERT_EQ(keys.size(), model.size()) << step;
  for (std::size_t i = 0; i < model.size(); ++i) {
    ASSERT_EQ(keys[i], model[i]) << step << " at " << i;
    ASSERT_EQ(keys.Find(model[i]), static_cast<Integer>(i)) << step << " key " << model[i];
  }
  std::vector<Int64> page;
  if (!model.empty()) {
    const std::size_t start = model.size() / 3, count = model.size() - start;
    keys.CopyTo(start, count, page);
    EXPECT_EQ(page, std::vector<Int64>(model.begin() + static_cast<std::ptrdiff_t>(start), model.end())) << step;
  }
}

TEST(RowKeys, ConsecutiveKeysAreOneRunAndGapsSplitThem) {
  TRowKeys keys;
  for (Int64 k = 1; k <= 1000000; ++k) keys.push_back(k);
  EXPECT_EQ(keys.RunCount(), 1u);
  EXPECT_EQ(keys[999999], 1000000);
  EXPECT_EQ(keys.Find(500000), 499999);
  EXPECT_EQ(keys.Find(0), -1);
  EXPECT_EQ(keys.Find(1000001), -1);
  keys.erase(499999);  // key 500000
  EXPECT_EQ(keys.RunCount(), 2u);
  EXPECT_EQ(keys.Find(500000), -1);
  EXPECT_EQ(keys.Find(500001), 499999);
  keys.insert(499999, 500000);  // back in its place: the runs join again
  EXPECT_EQ(keys.RunCount(), 1u);
  keys.insert(10, 2000000);  // a new row shown among old ones
  EXPECT_EQ(keys.RunCount(), 3u);
  EXPECT_EQ(keys.Find(2000000), 10);
  EXPECT_EQ(keys.Find(11), 11);
  keys.erase(10);
  EXPECT_EQ(keys.RunCount(), 1u);
}

// The largest and smallest keys never count as neighbours of each other.
TEST(RowKeys, KeysAtTheEndsOfTheRangeDoNotWrap) {
  constexpr Int64 lo = std::numeric_limits<Int64>::min(), hi = std::numeric_limits<Int64>::max();
  const std::vector<Int64> model = {hi - 1, hi, lo, lo + 1, -1, 0};
  TRowKeys keys;
  for (Int64 k : model) keys.push_back(k);
  EXPECT_EQ(keys.RunCount(), 3u);
  ExpectSame(keys, model, "ends");
}

// Random inserts, deletes and appends against a plain list: once with the keys kept in increasing
// order (found by halves), once with new keys shown anywhere (found by a walk over the runs).
TEST(RowKeys, AnswersAsAPlainListOverRandomChanges) {
  for (bool ordered : {true, false}) {
    std::mt19937 random(ordered ? 7 : 11);
    std::vector<Int64> model;
    TRowKeys keys;
    for (Int64 k = 0; k < 300; ++k) {
      model.push_back(ordered ? k * 3 : (k * 37) % 300);
      keys.push_back(model.back());
    }
    ExpectSame(keys, model, "filled");
    Int64 next = 1000;
    for (int step = 0; step < 400; ++step) {
      const std::size_t at = random() % (model.size() + 1);
      if (random() % 2 == 0 && at < model.size()) {
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        keys.erase(at);
      } else {
        // The key after the row before (runs grow and join), or a fresh one.
        Int64 key = at > 0 && (ordered || random() % 2 == 0) ? model[at - 1] + 1 : next++;
        if (ordered && at == 0) key = model.empty() ? 0 : model.front() - 1;
        const bool fits = !ordered || at == model.size() || key < model[at];
        if (!fits || std::find(model.begin(), model.end(), key) != model.end()) continue;
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), key);
        keys.insert(at, key);
      }
      ExpectSame(keys, model, (ordered ? "ordered step " : "scattered step ") + std::to_string(step));
      if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(!ordered || std::is_sorted(model.begin(), model.end()));
  }
}

}  // namespace
