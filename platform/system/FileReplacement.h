#pragma once
// A file the user names is written whole or not at all. Its bytes go to a new file beside it (in
// the same folder, so that the rename stays on one disk), which takes the target's place, with the
// earlier file's permissions, only when committed. Until then, and for good when the writing
// fails, the file that was there stays as it was and no part-written file is left.

#include <functional>

#include "platform/system/Exceptions.h"
#include "platform/system/Types.h"

class TFileReplacement {
public:
  // Makes the new file beside Target; EFCreateError naming Target when its folder takes none.
  // A Target that exists and is no regular file (a device, a pipe) is written in place: there is
  // nothing in it to keep, and a rename would put a plain file in the device's place.
  explicit TFileReplacement(const String& Target);
  // Removes the new file unless it was committed.
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // The name to write the new file under.
  const String& FileName() const { return FFileName; }
  const String& Target() const { return FTarget; }
  // The new file reaches the disk and takes the target's place; EWriteError naming the target
  // when it cannot (the earlier file then stays).
  void Commit();
  // The exception of a failed write as the user should read it: the new file's name becomes the
  // target's, and a message that does not name the target says which file was not written.
  void NameTarget(Exception& E) const;

private:
  String FTarget;
  String FFileName;
  bool FInPlace = false;
  bool FCommitted = false;
};

// The exception of a write that did not happen as the user should read it: a message that does
// not name Target gets a sentence that does.
void NameUnwrittenFile(Exception& E, const String& Target);

// Write makes the file under the name it is given; when it returns, the file takes Target's
// place. An exception leaves the earlier file as it was, and goes on naming Target.
void ReplaceFile(const String& Target, const std::function<void(const String& FileName)>& Write);
