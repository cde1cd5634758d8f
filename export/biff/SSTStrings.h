#pragma once
// The shared string table: each distinct text gets its index when first added (the cell record
// needs it at once), and the SST record with its CONTINUE records is laid out while texts arrive,
// so that saving is one pass.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/system/Stream.h"

namespace QExport4 {

struct TsstString {
  Cardinal FID = 0;
  String FValue;
  Cardinal FRefCount = 0;
};

class TsstStrings {
public:
  // The longest text a cell can hold.
  static constexpr std::size_t MaxLength = 32767;

  bool AutoTruncateValue() const { return FAutoTruncateValue; }
  void SetAutoTruncateValue(bool Value) { FAutoTruncateValue = Value; }

  // False when AddString would refuse the text as too long.
  bool Fits(const String& Value) const;
  // The text's index; CR LF and lone CR become LF first. A text over 32767 characters raises
  // "String too large!" unless AutoTruncateValue cuts it (between characters).
  Cardinal AddString(const String& Value);
  // A text with rich-text runs (character position and font index, 4 bytes each) as an entry of
  // its own, apart from the same text without runs. Runs that are not whole, and runs of a text
  // that the line breaks or the cut changed or that is too long for one record, are dropped.
  Cardinal AddString(const String& Value, const std::vector<Byte>& Runs);
  // Writes SST and its CONTINUE records; once, after the last AddString.
  void Save(TStream& Stream);

  Cardinal TotalCount() const { return FTotalCount; }
  Cardinal UniqueCount() const { return FUniqueCount; }
  const String& Strings(Cardinal Index) const { return FPlainList.at(Index)->FValue; }
  const std::vector<Integer>& ContinueList() const { return FContinueList; }

private:
  String Prepared(const String& Value) const;
  void PlaceInLayout(const String& Text, std::size_t RunBytes);

  std::vector<std::unique_ptr<TsstString>> FPlainList;
  // The plain texts by hash, open addressing kept at most half full: a lookup touches a slot or
  // two whatever the size of the table, and only a text with the same hash is compared.
  struct TSlot {
    Cardinal Entry = 0;  // index into FPlainList + 1; 0: free
    Cardinal Hash = 0;
  };
  void GrowIndex();
  std::vector<TSlot> FSlots;
  std::size_t FPlainCount = 0;
  // The texts with runs, kept apart so that plain texts pay nothing for them.
  std::map<std::pair<String, std::vector<Byte>>, Cardinal> FRichIndex;
  std::map<Cardinal, std::vector<Byte>> FRunsById;
  std::vector<Integer> FContinueList;
  Integer FCurrentSize = 8;
  Integer FTotalSize = 8;
  Cardinal FTotalCount = 0;
  Cardinal FUniqueCount = 0;
  bool FAutoTruncateValue = false;
};

}  // namespace QExport4
