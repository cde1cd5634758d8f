#pragma once
// The print queues of the local CUPS server as print destinations.

#include <string>

#include "platform/graphics/PrintDestinations.h"

// Every queue the server lists, with its default paper and margins; none when no server answers.
TPrintDestinations CupsQueues();

// One queue of that name, as CupsQueues lists it.
std::unique_ptr<TPrintDestination> NewCupsQueue(const String& name, bool isDefault, SmallInt paper,
                                                TPaperMargins margins);

// Device-mode paper code of a CUPS/PWG media name, found by the size the name ends in
// ("iso_a4_210x297mm" 9, "na_number-10_4.125x9.5in" 20); a size no code has gives Letter (1),
// which the queue's user can change in the printer set-up dialog.
SmallInt MediaPaperCode(const std::string& media);
