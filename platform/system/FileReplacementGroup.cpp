#include "platform/system/FileReplacementGroup.h"

#include <optional>

#include "platform/system/FolderTurn.h"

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
  // group never places between this one's files. A file alone needs neither: its placing is whole
  // or nothing.
  const bool together = FMembers.size() > 1;
  std::optional<TFolderTurn> turn;
  if (together) turn.emplace(FMembers.front()->Folder());
  std::size_t placed = 0;
  try {
    for (TFileReplacement* member : renamed) {
      if (together) member->KeepEarlier();
      ++placed;
      member->Place();
    }
    for (TFileReplacement* member : inPlace) member->Commit();
  } catch (...) {
    // The one that failed to take its place still has its earlier file there: that loses its second name.
    while (placed > 0) renamed[--placed]->PutEarlierBack();
    throw;
  }
  for (TFileReplacement* member : renamed) member->ForgetEarlier();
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
