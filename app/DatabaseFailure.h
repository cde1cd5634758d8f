#pragma once
// Why the program's database could not be opened at start, told so that the operator knows which
// file it is and what to do about it.

#include "platform/system/Exceptions.h"

// The message for the failure E met while the forms were created over the database file FileName:
// a file that is not there, a folder or other special file in its place, a damaged file or one
// that is no SQLite database, another program's database (without the program's tables), or a
// file SQLite refused (locked by another program, unreadable). Each names the file by its full
// path and says what to do. A failure that is not the database's is told as it came.
String StartupFailureMessage(const String& FileName, const Exception& E);
