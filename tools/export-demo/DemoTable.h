#pragma once
// The demo's data: an SQLite file with one table, "Orders", of numbers, dates, texts and Chinese
// names, made when the file is missing so the demo always has rows to export. A file that is
// there is used as it stands.

#include "platform/system/Types.h"

// The table the demo shows.
inline constexpr const char16_t* kDemoTableName = u"Orders";
// How many rows a new file gets.
inline constexpr int kDemoRowCount = 12;

// Raises EADOError when the file cannot be made or filled.
void MakeDemoTableIfMissing(const String& FileName);
