#pragma once
// Scheduling for threads that stand in for hardware: a serial driver or a wire delivers bytes
// when they are due, whatever else the machine is doing.

// Asks the system to run the calling thread ahead of ordinary work: real-time scheduling where it
// is granted (to root), otherwise a raised priority where that is allowed. Best effort: true when
// real-time scheduling was granted.
bool SchedulePromptly();
