#pragma once
// A file the user names is written whole or not at all. Its bytes go to a new file in the same
// folder (so that the rename stays on one disk), made there with no name, or with a short one only
// this process opens, and written only through the descriptor that made it. It takes the earlier
// file's mode, owner, group and extended attributes (so its ACLs), read through one descriptor of
// the file that was looked at, and its place only when finished. Until then, and for good when the
// writing fails, the file that was there stays as it was and no part-written file is left.
//
// Where the new file could not keep what the earlier one was (an owner this user may not give, a
// file with other hard links, a folder that takes no new file), the earlier file is written in
// place instead. A copy of it is kept beside it meanwhile, where the folder allows, under the
// earlier file's name and ".earlier": it is put back when the writing fails, and it stays for the
// user when the writer is killed, until the write is whole.
//
// A link at the target stays a link: the file it points at (or would, for a dangling one) is the
// one written. In a folder everyone may write to and that keeps others from removing files (as
// /tmp), a link is followed only when it is the writer's own or the folder owner's, whatever the
// machine's setting for the kernel's like rule; another's is refused. A target that is not a
// regular file (a pipe, a device, a socket) is refused before anything is written.
//
// Several files that belong together are first finished each (Finish: nothing has moved yet, and
// any of them may still fail), then placed each (Place). A replacement that is destroyed unplaced
// leaves the earlier file as it was.

#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/system/Exceptions.h"
#include "platform/system/Stream.h"
#include "platform/system/Types.h"

class TFileReplacement {
public:
  // Opens the new file (or the earlier one, in place). Refused with EFCreateError naming Target,
  // and advice that follows the cause (a read-only file or folder or disk, a missing folder, a
  // name too long, a full disk), when neither can be written.
  explicit TFileReplacement(const String& Target);
  // Abandons an unplaced replacement.
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  const String& Target() const { return FTarget; }
  // The descriptor to write the new content to (from its start; it is empty). Writers make their
  // streams over it (TFileStream(Handle(), Target())) and never open the file by a name.
  int Handle() const { return FHandle; }
  // Whether the earlier file itself is written (it cannot be put back once finished), rather than
  // a new one that takes its place.
  bool InPlace() const { return FInPlace; }
  // The folder the file written is in: a link's end, not the link's.
  int Folder() const { return FFolder; }
  // The path of the file written (a link's end), where the files that go with it belong.
  String WrittenName() const;

  // The content reaches the disk, with the earlier file's attributes; EWriteError naming the
  // target when it does not. Nothing has taken the target's place yet.
  void Finish();
  // The finished file takes the target's place; EWriteError naming the target when it cannot
  // (the earlier file then stays).
  void Place();
  void Commit() {
    Finish();
    Place();
  }

  // For files placed together: before Place, the earlier file gets a second name beside it (its
  // kept copy's name). PutEarlierBack returns it to the target, where this file took its place,
  // and ForgetEarlier drops that name once the group is whole. A file written in place keeps its
  // copy itself.
  void KeepEarlier();
  void PutEarlierBack();
  void ForgetEarlier();

  // Gives up an unplaced replacement: the new file goes; written in place, the earlier bytes are
  // put back from the copy where there is one. The destructor does it too.
  void Abandon();
  // What a failure did to the target, as the end of a sentence: that the earlier file is left as
  // it was, or, written in place and not put back, where its earlier content is kept, or that it
  // may be incomplete.
  String FailureOutcome() const;
  // The exception of a failed write as the user should read it: a message that does not name
  // the target says which file was not written and what became of it (the replacement is
  // abandoned first, so that this is known).
  void NameTarget(Exception& E);

private:
  // Follows the links at the target's name to the folder and name of the file to write; the
  // errno that stopped it, or 0.
  int FollowLinks(std::string Path);
  // Opens what is at the name now, without following a link, as FEarlier; false when nothing is.
  bool LookAtEarlier(struct stat& Earlier);
  nlink_t OwnLinks(const struct stat& Earlier) const;
  bool MakeNewFile(const struct stat* Earlier, int& Error);
  // Opens the file looked at for writing in place; false when the name is no longer that file.
  bool OpenInPlace(const struct stat& Earlier, bool WithCopy);
  // A copy of the earlier file's bytes, whole on the disk, under its kept name; the errno that
  // stopped it, or 0.
  int KeepCopy(const struct stat& Earlier);
  void RemoveCopy();
  // 0 once the new file is in the target's place; else the errno that stopped it.
  int PlaceOnce();
  // The content and attributes of the written file in a new unnamed one, which takes its place.
  bool MoveToNewFile();
  void ForgetName(std::string& Name);
  // Drops Name when it still names the file open as Handle.
  void ForgetNameOf(std::string& Name, int Handle);
  void CloseAll();
  [[noreturn]] void Fail(int Error, bool ByFolder);
  [[noreturn]] void Refuse(const String& Why);

  String FTarget;
  int FFolder = -1;        // the folder the written file lives in
  std::string FName;       // its name there (a link's end, not the link)
  int FEarlier = -1;       // the file that was at the name when looked at (O_PATH), if any
  std::string FKeptName;   // the earlier file's second name, while a group places its files
  std::string FTempName;   // the new file's name while it has one
  int FHandle = -1;
  int FCopy = -1;          // the earlier bytes, kept while the file is written in place
  std::string FCopyName;   // the copy's name beside it, until the write is whole or put back
  bool FInPlace = false;
  bool FFinished = false;
  bool FPlaced = false;
  bool FAbandoned = false;
  bool FPutBack = false;
};

// The exception of a write that did not happen as the user should read it: a message that does
// not name Target gets a sentence that does, ending with Outcome (what became of the file there).
void NameUnwrittenFile(Exception& E, const String& Target, const String& Outcome);
void NameUnwrittenFile(Exception& E, const String& Target);

// Write fills the file through the replacement's descriptor; when it returns, the file takes
// Target's place. An exception leaves the earlier file as it was, and goes on naming Target.
void ReplaceFile(const String& Target, const std::function<void(TFileReplacement& File)>& Write);
// The same, with Write given a stream over the new file.
void ReplaceFileThroughStream(const String& Target, const std::function<void(TStream& File)>& Write);
