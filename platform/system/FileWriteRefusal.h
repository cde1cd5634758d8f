#pragma once
// Why the system refused to write a file, as the user should read it: the cause in words, then
// what to do about it.

#include "platform/system/Types.h"

// Error is the errno of the refusal; ByFolder says it was the folder, not the file, that refused
// (a permission error is then the folder's, not a read-only file's).
String WriteRefusalText(int Error, bool ByFolder);

// A target that is there but is no file the content can be kept in (a pipe, a device, a socket),
// by its mode.
String NotAFileRefusalText(unsigned Mode);
// A link on the way to the target that another user made in a folder everyone may write to, named
// as Link ("" for the target itself), which is not followed: it could send the write to any file
// of the writer's.
String ForeignLinkRefusalText(const String& Link);
