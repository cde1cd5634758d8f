#pragma once
// Files that belong together (a table and its memo, a document and its schema or style sheet)
// change together or not at all. None takes its place before all are whole; when one cannot take
// its place, those placed before it are put back (or removed, where no file was there), so a failed
// write leaves every earlier file as it was and no new one. Two groups placing into one folder at
// once take turns, so the files one reader finds together are always from the same writer. While
// they are placed, each earlier file keeps a second name beside it (its name and ".earlier"): a
// writer killed between two placements leaves every earlier file whole in its folder.

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/FileReplacement.h"

class TFileReplacementGroup {
public:
  TFileReplacementGroup() = default;
  // Abandons whatever is unplaced.
  ~TFileReplacementGroup();
  TFileReplacementGroup(const TFileReplacementGroup&) = delete;
  TFileReplacementGroup& operator=(const TFileReplacementGroup&) = delete;

  // A new member, refused as TFileReplacement refuses. The group owns it.
  TFileReplacement& Add(const String& Target);
  // All members finished, then placed, the first added first. An EWriteError naming the file that
  // could not be finished or placed leaves every member's earlier file as it was.
  void Commit();
  // The exception of a failed write as the user should read it, naming the files not written.
  void NameTargets(Exception& E);

private:
  std::vector<std::unique_ptr<TFileReplacement>> FMembers;
};

// Write adds the files and fills them through their replacements; when it returns, they take their
// places together. An exception leaves every earlier file as it was, and goes on naming them.
void ReplaceFiles(const std::function<void(TFileReplacementGroup& Files)>& Write);
