/*
 * Keeps a process-wide list of units and runs their start-up and shutdown procedures under one
 * lock. A unit moves from registered through started to finished, and the separate list of started
 * indexes records the real start order, which shutdown walks backwards.
 */
#include "platform/classes/UnitRegistry.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

#include "platform/system/Exceptions.h"

namespace {

enum TUnitState { usRegistered, usStarted, usFinished };

struct TUnitEntry {
  String name;
  Integer order;
  TUnitProc initialization;
  TUnitProc finalization;
  TUnitState state = usRegistered;
};

struct TRegistry {
  std::recursive_mutex lock;  // a unit may register another from its initialization
  std::vector<TUnitEntry> units;
  std::vector<std::size_t> started;  // indexes, in start order
};

TRegistry& Registry() {
  // Built on first use, so a static TUnit in another file can register before this file's own
  // statics would be ready.
  static TRegistry registry;
  return registry;
}

}  // namespace

void RegisterUnit(const String& name, Integer order, TUnitProc initialization, TUnitProc finalization) {
  TRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  r.units.push_back({name, order, std::move(initialization), std::move(finalization)});
}

void InitializeUnits() {
  TRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  std::vector<std::size_t> pending;
  for (std::size_t i = 0; i < r.units.size(); ++i)
    if (r.units[i].state == usRegistered) pending.push_back(i);
  std::sort(pending.begin(), pending.end(),
            [&](std::size_t a, std::size_t b) { return r.units[a].order < r.units[b].order; });
  // Compares the units already started too, not just the pending ones: with key 100 started
  // earlier, a newly registered unit with key 100 raises. Finished units no longer block their
  // key. The check stands before the start loop, so a clash changes no state.
  for (std::size_t i = 0; i < r.units.size(); ++i)
    for (std::size_t j = i + 1; j < r.units.size(); ++j)
      if (r.units[i].order == r.units[j].order && r.units[i].state != usFinished && r.units[j].state != usFinished)
        throw EInvalidOperation(u"Units %s and %s share the start-up order %d",
                                {r.units[i].name, r.units[j].name, r.units[i].order});
  for (std::size_t index : pending) {
    TUnitEntry& unit = r.units[index];
    // A unit that failed to start is not shut down, nor started again.
    unit.state = usFinished;
    if (unit.initialization) unit.initialization();
    unit.state = usStarted;
    r.started.push_back(index);
  }
}

void FinalizeUnits() {
  TRegistry& r = Registry();
  std::lock_guard guard(r.lock);
  std::exception_ptr first;
  while (!r.started.empty()) {
    TUnitEntry& unit = r.units[r.started.back()];
    // Removed before its finalization runs, so a unit that raises is not finalized a second time.
    r.started.pop_back();
    unit.state = usFinished;
    try {
      if (unit.finalization) unit.finalization();
    } catch (...) {
      // Later exceptions are dropped; the first one waits until the list is empty.
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}
