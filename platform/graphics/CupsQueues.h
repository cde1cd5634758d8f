#pragma once
// The print queues of the local CUPS server as print destinations.

#include <string>

#include "platform/graphics/PrintDestinations.h"

// Every queue the server lists, with its default paper and margins; none when no server answers.
TPrintDestinations CupsQueues();

// One queue of that name, as CupsQueues lists it.
std::unique_ptr<TPrintDestination> NewCupsQueue(const String& name, bool isDefault, SmallInt paper,
                                                TPaperMargins margins);

// Device-mode paper code of a CUPS/PWG media name: na_letter 1, na_legal 5, iso_a3 8, iso_a4 9,
// iso_a5 11; any other media gives Letter (1).
SmallInt MediaPaperCode(const std::string& media);
