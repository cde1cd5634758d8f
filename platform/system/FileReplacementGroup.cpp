#include "platform/system/FileReplacementGroup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/system/Descriptors.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FolderLeftovers.h"
#include "platform/system/FolderTurn.h"

namespace {

// The file a target's name leads to (through any links), split into its folder, open, and its
// name there; false when no file is there.
bool OpenFolderOf(const String& Target, int& Folder, std::string& Name) {
  char* real = realpath(FileNameToBytes(Target).c_str(), nullptr);
  if (!real) return false;
  const std::string path = real;
  std::free(real);
  const auto at = path.rfind('/');
  Name = path.substr(at + 1);
  Folder = open(at == 0 ? "/" : path.substr(0, at).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return Folder >= 0;
}

// The folder a group's first target is in: the folder its turn is taken on.
int OpenTargetFolder(const String& Target) {
  std::string name;
  int folder = -1;
  if (OpenFolderOf(Target, folder, name)) return folder;
  // No file there yet: its folder is the one named.
  const std::string path = FileNameToBytes(Target);
  const auto at = path.rfind('/');
  return open(at == std::string::npos ? "." : at == 0 ? "/" : path.substr(0, at).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

// A placed member, and what was at its target before: the earlier file is kept under a second,
// locked name until the whole group is placed.
struct TFileReplacementGroup::TPlaced {
  TFileReplacement* Member = nullptr;
  int Folder = -1;
  std::string Name;
  bool HadEarlier = false;
  int Kept = -1;
  std::string KeptName;

  explicit TPlaced(TFileReplacement* M) : Member(M) {}
  TPlaced(TPlaced&& Other) noexcept { *this = std::move(Other); }
  TPlaced& operator=(TPlaced&& Other) noexcept {
    std::swap(Member, Other.Member), std::swap(HadEarlier, Other.HadEarlier), std::swap(Folder, Other.Folder), std::swap(Name, Other.Name);
    std::swap(Kept, Other.Kept), std::swap(KeptName, Other.KeptName);
    return *this;
  }
  ~TPlaced() {
    if (!KeptName.empty() && Kept >= 0 && NamesOpenFile(Folder, KeptName, Kept)) unlinkat(Folder, KeptName.c_str(), 0);
    CloseHandle(Kept);
    CloseHandle(Folder);
  }

  // Gives the earlier file a second name, locked so that no other writer takes it for a leftover.
  void KeepEarlier() {
    HadEarlier = OpenFolderOf(Member->Target(), Folder, Name);
    if (!HadEarlier) return;
    Kept = openat(Folder, Name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Kept < 0) return;
    flock(Kept, LOCK_EX | LOCK_NB);
    const std::string self = "/proc/self/fd/" + std::to_string(Kept);
    KeptName = LinkUnderNewName([&](const std::string& name) {
      return linkat(AT_FDCWD, self.c_str(), Folder, name.c_str(), AT_SYMLINK_FOLLOW);
    });
  }

  void NoteWhereItWent() {
    if (Folder < 0) OpenFolderOf(Member->Target(), Folder, Name);
  }

  // The earlier file back under the target's name, or, where there was none, the new one gone;
  // unless another writer's file has taken the name since. An earlier file that could not be
  // given a second name (one this user may not read) has no way back.
  void PutBack() {
    if (Folder < 0 || !NamesOpenFile(Folder, Name, Member->Handle())) return;
    if (!HadEarlier)
      unlinkat(Folder, Name.c_str(), 0);
    else if (!KeptName.empty() && renameat(Folder, KeptName.c_str(), Folder, Name.c_str()) == 0)
      KeptName.clear();
  }
};

TFileReplacementGroup::~TFileReplacementGroup() = default;

TFileReplacement& TFileReplacementGroup::Add(const String& Target) {
  FMembers.push_back(std::make_unique<TFileReplacement>(Target));
  return *FMembers.back();
}

void TFileReplacementGroup::Commit() {
  // Files written in place cannot be put back once finished: they are finished last, when only
  // their own failure can still stop the group, and that failure puts them back from their copies.
  std::vector<TFileReplacement*> renamed, inPlace;
  for (const auto& member : FMembers) (member->InPlace() ? inPlace : renamed).push_back(member.get());
  for (TFileReplacement* member : renamed) member->Finish();
  if (FMembers.empty()) return;
  // The turn lasts until the earlier files' second names are gone, or they are put back: another
  // group never places between this one's files, nor a writer sees a second name.
  int folder = OpenTargetFolder(FMembers.front()->Target());
  const TFolderTurn turn(folder, true);
  CloseHandle(folder);
  std::vector<TPlaced> placed;
  try {
    PlaceAll(renamed, inPlace, placed);
  } catch (...) {
    PutBack(placed);
    throw;
  }
}

void TFileReplacementGroup::PlaceAll(const std::vector<TFileReplacement*>& Renamed,
                                     const std::vector<TFileReplacement*>& InPlace, std::vector<TPlaced>& Placed) {
  for (TFileReplacement* member : Renamed) {
    Placed.emplace_back(member);
    Placed.back().KeepEarlier();
    member->Place();
    Placed.back().NoteWhereItWent();
  }
  for (TFileReplacement* member : InPlace) member->Commit();
}

void TFileReplacementGroup::PutBack(std::vector<TPlaced>& Placed) {
  for (auto it = Placed.rbegin(); it != Placed.rend(); ++it) it->PutBack();
}

void TFileReplacementGroup::NameTargets(Exception& E) {
  for (const auto& member : FMembers) member->NameTarget(E);
}

void ReplaceFiles(const std::function<void(TFileReplacementGroup& Files)>& Write) {
  TFileReplacementGroup files;
  try {
    Write(files);
    files.Commit();
  } catch (Exception& e) {
    files.NameTargets(e);
    throw;
  }
}
