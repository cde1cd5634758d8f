#pragma once
// Unit start-up and shutdown around the program block. Each library registers an initialization
// and a finalization with an explicit order key (static initialisation order between files is
// unspecified, so the key fixes it):
//
//   static TUnit unit(u"ModbusComm", 100, [] { ... }, [] { ... });  // in a .cpp that is linked
//
// main() calls InitializeUnits() first and FinalizeUnits() last.

#include <functional>

#include "platform/system/Types.h"

using TUnitProc = std::function<void()>;

// Either procedure may be empty.
void RegisterUnit(const String& name, Integer order, TUnitProc initialization, TUnitProc finalization);

// Runs the initializations of the units not started yet, lowest key first. Two units with the same
// key raise EInvalidOperation before anything runs. When an initialization raises, the exception
// passes on and the units after it are not started; the failed unit is never finalized nor
// started again, and the units started so far stay started, so FinalizeUnits shuts them down.
void InitializeUnits();

// Runs the finalizations of the started units in the reverse order of their start. Every one runs
// even if an earlier one raises; the first exception is raised again at the end.
void FinalizeUnits();

struct TUnit {
  TUnit(const String& name, Integer order, TUnitProc initialization, TUnitProc finalization) {
    RegisterUnit(name, order, std::move(initialization), std::move(finalization));
  }
};
