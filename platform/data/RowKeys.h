#pragma once
// TRowKeys: the keys of the rows a data set shows, in view order, kept as runs of consecutive
// keys (first key and length). A table read in rowid order costs one run however many rows it
// has; deleted rows and rows inserted out of order split runs. Positions are exact: the key at a
// position and the position of a key are found by halves over the runs.

#include <cstddef>
#include <vector>

#include "platform/system/Types.h"

class TRowKeys {
public:
  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  void clear();

  // The key at Index (0 <= Index < size()).
  Int64 operator[](std::size_t Index) const;
  void push_back(Int64 Key);
  void insert(std::size_t Index, Int64 Key);
  void erase(std::size_t Index);

  // The position of Key, -1 when it is not among the keys.
  Integer Find(Int64 Key) const;
  // Count keys from Start on into Keys (replacing what it held), for a backend that reads rows
  // by a list of keys.
  void CopyTo(std::size_t Start, std::size_t Count, std::vector<Int64>& Keys) const;
  std::size_t RunCount() const { return FRuns.size(); }

private:
  struct TRun {
    Int64 First;
    std::size_t Start;  // position of First
    std::size_t Count;
    Int64 Last() const { return static_cast<Int64>(static_cast<UInt64>(First) + (Count - 1)); }
  };
  // The run holding position Index.
  std::size_t RunAt(std::size_t Index) const;
  // Joins run i with run i + 1 when their keys follow on.
  void JoinWithNext(std::size_t i);
  void ShiftStarts(std::size_t fromRun, std::ptrdiff_t by);

  std::vector<TRun> FRuns;
  std::size_t FCount = 0;
  bool FAscending = true;  // keys in increasing order: Find searches by halves
};
