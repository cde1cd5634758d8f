#pragma once
// Why the system refused to write a file, as the user should read it: the cause in words, then
// what to do about it.

#include "platform/system/Types.h"

// Error is the errno of the refusal; ByFolder says it was the folder, not the file, that refused
// (a permission error is then the folder's, not a read-only file's).
String WriteRefusalText(int Error, bool ByFolder);
