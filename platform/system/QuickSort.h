#pragma once
// The framework's list quick sort (middle pivot, not stable). Lists share it so callers see the
// same order of equal items everywhere. compare(i, j) orders the items at two indexes;
// exchange(i, j) swaps them. The pivot's index follows it through the swaps.

#include "platform/system/Types.h"

template <class Compare, class Exchange>
void IndexQuickSort(Integer l, Integer r, const Compare& compare, const Exchange& exchange) {
  Integer i;
  do {
    i = l;
    Integer j = r;
    Integer p = (l + r) >> 1;
    do {
      while (compare(i, p) < 0) ++i;
      while (compare(j, p) > 0) --j;
      if (i <= j) {
        if (i != j) exchange(i, j);
        if (p == i)
          p = j;
        else if (p == j)
          p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) IndexQuickSort(l, j, compare, exchange);
    l = i;
  } while (i < r);
}
