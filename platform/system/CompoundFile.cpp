/*
 * Writes and reads OLE compound files, the sector-based container format of Windows structured
 * storage. The writer holds the content of a single stream until Commit, which computes the whole
 * layout and writes the file in one pass. The reader loads the complete file in its constructor,
 * checks the header, then rebuilds the allocation table, the directory and the mini stream, each
 * step relying on the one before. ReadStream afterwards works from that loaded data alone. Damaged
 * input ends in an EOleError raised through Corrupt.
 */
#include "platform/system/CompoundFile.h"

#include <algorithm>
#include <cstring>

#include "platform/system/Exceptions.h"

namespace {

constexpr Byte kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// This and the next three values stand in allocation-table slots in place of a next-sector number.
// They are larger than any real table, so a plain bounds check rejects them as sector numbers.
constexpr DWORD kDifSect = 0xFFFFFFFC;
constexpr DWORD kFatSect = 0xFFFFFFFD;
constexpr DWORD kEndOfChain = 0xFFFFFFFE;
constexpr DWORD kFreeSect = 0xFFFFFFFF;
// Same bits as kFreeSect, but used in directory links, where it means "no entry".
constexpr DWORD kNoStream = 0xFFFFFFFF;
// The sector size the writer uses; the reader takes its own from the header.
constexpr Integer kSectorSize = 512;
constexpr Integer kMiniSectorSize = 64;
// Streams below this size live in the mini stream; one of exactly 4096 bytes uses ordinary
// sectors.
constexpr DWORD kMiniCutoff = 4096;
constexpr Integer kEntrySize = 128;
// These slots fill the header to its end: 76 + 109 * 4 = 512.
constexpr Integer kHeaderDifat = 109;
constexpr Integer kMaxNameLength = 31;  // UTF-16 units, before the terminating zero

// Stores byte by byte, so the file is little-endian whatever the host's order is.
void Put16(Byte* p, Word v) {
  p[0] = static_cast<Byte>(v);
  p[1] = static_cast<Byte>(v >> 8);
}

void Put32(Byte* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<Byte>(v >> (8 * i));
}

Word Get16(const Byte* p) { return static_cast<Word>(p[0] | p[1] << 8); }

DWORD Get32(const Byte* p) {
  // Widened before shifting, because a byte promoted to int and shifted by 24 could reach the sign
  // bit.
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

// Rounds up: 513 bytes in units of 512 need 2, and 0 bytes need 0.
DWORD Sectors(Int64 bytes, Int64 unit) { return static_cast<DWORD>((bytes + unit - 1) / unit); }

// Fills one directory slot that must already be zeroed, since the fields not set here are left
// alone. The caller keeps the name within 31 units; a longer one would run into the length field
// at offset 64.
void PutEntry(Byte* p, const String& name, Byte type, DWORD child, DWORD start, Int64 size) {
  for (std::size_t i = 0; i < name.size(); ++i) Put16(p + 2 * i, name[i]);
  // Counted in bytes with the terminating zero: "Root Entry" has 10 units and gives 22.
  Put16(p + 64, static_cast<Word>((name.size() + 1) * 2));
  p[66] = type;
  p[67] = 1;  // black: a one-node tree is trivially balanced
  Put32(p + 68, kNoStream);
  Put32(p + 72, kNoStream);
  Put32(p + 76, child);
  Put32(p + 116, start);
  Put32(p + 120, static_cast<DWORD>(size));  // version 3 keeps the high half zero
}

// An unused slot still needs explicit "no entry" links, because a zero would point at entry 0, the
// root.
void PutEmptyEntry(Byte* p) {
  Put32(p + 68, kNoStream);
  Put32(p + 72, kNoStream);
  Put32(p + 76, kNoStream);
}

// Marks a run of consecutive sectors as one chain in the allocation table.
void Chain(std::vector<DWORD>& fat, DWORD first, DWORD count) {
  // With first 5 and count 3, slot 5 holds 6, slot 6 holds 7 and slot 7 the end mark. A count of 0
  // changes nothing.
  for (DWORD i = 0; i < count; ++i) fat[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
}

}  // namespace

// ---- TCompoundFileWriter ----

namespace {

// Called from the constructors' initialiser lists, so a bad name throws before the file is created
// or an existing one overwritten.
const String& CheckedStreamName(const String& streamName) {
  if (streamName.empty() || streamName.size() > kMaxNameLength)
    throw EOleError(u"Invalid compound-file stream name '%s' (1 to 31 characters)", {streamName});
  return streamName;
}

}  // namespace

TCompoundFileWriter::TCompoundFileWriter(const String& fileName, const String& streamName)
    : FStreamName(CheckedStreamName(streamName)) {
  FFile = std::make_unique<TFileStream>(fileName, fmCreate | fmShareExclusive);
}

TCompoundFileWriter::TCompoundFileWriter(int handle, const String& fileName, const String& streamName)
    : FStreamName(CheckedStreamName(streamName)) {
  FFile = std::make_unique<TFileStream>(handle, fileName);
}

TCompoundFileWriter::~TCompoundFileWriter() {
  // Commits if the owner has not done so. Call Commit explicitly to learn about errors, as they
  // are swallowed here.
  try {
    Commit();
  } catch (const Exception&) {
    // A destructor cannot report; the partial file stays as far as it got.
  }
}

// Layout: [stream data or mini stream][mini FAT][directory][FAT][DIFAT]. Everything is
// contiguous, so each chain is a run of consecutive sectors.
void TCompoundFileWriter::Commit() {
  if (FCommitted) return;
  // Set before the work starts, so the destructor does not repeat a commit that failed.
  FCommitted = true;
  const Int64 size = FContent.Size();
  // Version 3 records stream sizes in 32 bits.
  if (size > 0xFFFFFFFFLL) throw EOleError(u"Stream \"%s\" is too large for a compound file", {FStreamName});
  // An empty stream is not mini: it takes no sectors at all, and its start is the end mark.
  const bool mini = size > 0 && size < kMiniCutoff;
  // For 100 bytes: 2 mini sectors, which fit in 1 data sector, plus 1 mini FAT sector for their
  // two 4-byte entries.
  const DWORD miniSectors = mini ? Sectors(size, kMiniSectorSize) : 0;
  const DWORD dataSectors =
      mini ? Sectors(Int64(miniSectors) * kMiniSectorSize, kSectorSize) : Sectors(size, kSectorSize);
  const DWORD miniFatSectors = Sectors(Int64(miniSectors) * 4, kSectorSize);
  // One sector holds four entries: the root, the stream and two unused ones.
  const DWORD dirSectors = 1;
  const DWORD fixedSectors = dataSectors + miniFatSectors + dirSectors;

  // The FAT covers itself and the DIFAT, so grow both until they fit.
  DWORD fatSectors = 1, difatSectors = 0;
  // For 1,000,000 bytes there are 1954 data sectors and 1 directory sector. The first round totals
  // 1956 sectors and asks for 16 FAT sectors; the second totals 1971, still needs 16, and stops.
  // The counts only grow, so the loop cannot swing between two answers.
  for (;;) {
    DWORD total = fixedSectors + fatSectors + difatSectors;
    DWORD neededFat = Sectors(Int64(total) * 4, kSectorSize);
    // The header lists the first 109 FAT sectors. A DIFAT sector lists 127 more and keeps its last
    // slot for the link to the next one.
    DWORD neededDifat = neededFat > kHeaderDifat ? Sectors(neededFat - kHeaderDifat, 127) : 0;
    if (neededFat <= fatSectors && neededDifat <= difatSectors) break;
    fatSectors = std::max(fatSectors, neededFat);
    difatSectors = std::max(difatSectors, neededDifat);
  }

  const DWORD miniFatStart = dataSectors;
  const DWORD dirStart = miniFatStart + miniFatSectors;
  const DWORD fatStart = dirStart + dirSectors;
  const DWORD difatStart = fatStart + fatSectors;
  const DWORD totalSectors = difatStart + difatSectors;

  // Starts out all free, so slots past the last real sector need no further care.
  std::vector<DWORD> fat(std::size_t(fatSectors) * (kSectorSize / 4), kFreeSect);
  Chain(fat, 0, dataSectors);
  Chain(fat, miniFatStart, miniFatSectors);
  Chain(fat, dirStart, dirSectors);
  // FAT and DIFAT sectors carry a marker instead of a chain link; they are found through the
  // header and the DIFAT.
  for (DWORD i = 0; i < fatSectors; ++i) fat[fatStart + i] = kFatSect;
  for (DWORD i = 0; i < difatSectors; ++i) fat[difatStart + i] = kDifSect;

  // The content goes to the file straight from the stream; header and tail are built here.
  std::vector<Byte> headerBlock(kSectorSize, 0);
  // Holds every sector after the data, from the mini FAT to the end of the file.
  std::vector<Byte> tail(std::size_t(totalSectors - miniFatStart) * kSectorSize, 0);
  Byte* header = headerBlock.data();
  std::memcpy(header, kSignature, 8);
  Put16(header + 24, 0x003E);  // minor version
  Put16(header + 26, 0x0003);  // major version: 512-byte sectors
  Put16(header + 28, 0xFFFE);  // little-endian
  // Sizes are stored as powers of two: 1 << 9 is 512, and the 6 below gives 64.
  Put16(header + 30, 9);       // sector shift
  Put16(header + 32, 6);       // mini sector shift
  Put32(header + 44, fatSectors);
  Put32(header + 48, dirStart);
  Put32(header + 56, kMiniCutoff);
  Put32(header + 60, miniFatSectors ? miniFatStart : kEndOfChain);
  Put32(header + 64, miniFatSectors);
  Put32(header + 68, difatSectors ? difatStart : kEndOfChain);
  Put32(header + 72, difatSectors);
  for (DWORD i = 0; i < DWORD(kHeaderDifat); ++i)
    Put32(header + 76 + 4 * i, i < fatSectors ? fatStart + i : kFreeSect);

  // Maps a sector number to its place in tail; n must not be below miniFatStart, as data sectors
  // are not in there.
  auto sector = [&](DWORD n) { return tail.data() + std::size_t(n - miniFatStart) * kSectorSize; };

  if (mini) {
    std::vector<DWORD> miniFat(std::size_t(miniFatSectors) * (kSectorSize / 4), kFreeSect);
    Chain(miniFat, 0, miniSectors);
    for (std::size_t i = 0; i < miniFat.size(); ++i) Put32(sector(miniFatStart) + 4 * i, miniFat[i]);
  }

  Byte* dir = sector(dirStart);
  // The data begins at sector 0, or at mini sector 0 for a small stream, so one value serves both
  // cases.
  const DWORD dataStart = size > 0 ? 0 : kEndOfChain;
  // The root entry owns the mini stream: its start and size describe that, with the size in whole
  // mini sectors, 128 for 100 bytes of content. Its child link names entry 1, the stream.
  PutEntry(dir, u"Root Entry", 5, 1, mini ? dataStart : kEndOfChain,
           Int64(miniSectors) * kMiniSectorSize);
  PutEntry(dir + kEntrySize, FStreamName, 2, kNoStream, dataStart, size);
  PutEmptyEntry(dir + 2 * kEntrySize);
  PutEmptyEntry(dir + 3 * kEntrySize);

  // The FAT sectors are consecutive, so the table can be written as one run across their
  // boundaries.
  for (std::size_t i = 0; i < fat.size(); ++i) Put32(sector(fatStart) + 4 * i, fat[i]);

  for (DWORD d = 0; d < difatSectors; ++d) {
    Byte* p = sector(difatStart + d);
    for (DWORD i = 0; i < 127; ++i) {
      // Continues where the header stopped: the first DIFAT sector begins with FAT sector 109, the
      // second with 236.
      DWORD index = kHeaderDifat + d * 127 + i;
      Put32(p + 4 * i, index < fatSectors ? fatStart + index : kFreeSect);
    }
    Put32(p + 508, d + 1 < difatSectors ? difatStart + d + 1 : kEndOfChain);
  }

  FFile->SetPosition(0);
  FFile->SetSize(0);
  FFile->WriteBuffer(header, kSectorSize);
  // The padding below is computed on the basis that exactly size bytes are written here.
  if (size > 0) FFile->CopyFrom(FContent, 0);
  // Fills the data up to a sector boundary, so that the tail lands on the sector numbers computed
  // above: 1000 bytes get 24 more, and 100 bytes get 412.
  const std::vector<Byte> padding(std::size_t(dataSectors) * kSectorSize - std::size_t(size), 0);
  FFile->WriteBuffer(padding.data(), static_cast<Integer>(padding.size()));
  FFile->WriteBuffer(tail.data(), static_cast<Integer>(tail.size()));
  FFile.reset();  // closes the file and lifts the exclusive lock
}

// ---- Reading ----

bool IsCompoundFile(const String& fileName) {
  // Checks the signature alone, so the reader may still refuse a file that passes. A file that is
  // too short or raises a stream error gives false.
  try {
    TFileStream file(fileName, fmOpenRead | fmShareDenyNone);
    Byte signature[8];
    return file.Read(signature, 8) == 8 && std::memcmp(signature, kSignature, 8) == 0;
  } catch (const EStreamError&) {
    return false;
  }
}

// Always throws; the checks in the reader rely on it not returning.
void TCompoundFileReader::Corrupt(const char16_t* what) const {
  throw EOleError(u"\"%s\" is not a valid compound file: %s", {FFileName, String(what)});
}

// Collects the bytes of a chain. A negative size means "up to the end mark", for tables whose
// length is not recorded. skip is 1 for file sectors, because the header comes before sector 0,
// and 0 inside the mini stream: sector 3 starts at (3 + 1) * 512 = 2048, mini sector 3 at 3 * 64 =
// 192.
std::vector<Byte> TCompoundFileReader::Chain(const std::vector<DWORD>& table, DWORD start,
                                             Int64 size, const std::vector<Byte>& source,
                                             Integer unit, Integer skip) const {
  std::vector<Byte> result;
  if (size > 0) {
    // A stream cannot be larger than the file it sits in.
    if (static_cast<std::size_t>(size) > source.size()) Corrupt(u"a stream is larger than the file");
    // Reserved only after the check above, so a damaged size field cannot demand a huge
    // allocation.
    result.reserve(static_cast<std::size_t>(size));
  }
  const std::size_t wanted = size < 0 ? SIZE_MAX : static_cast<std::size_t>(size);
  DWORD sector = start;
  std::vector<bool> visited(table.size(), false);
  // A size of 0 returns at once, without looking at start.
  while (result.size() < wanted) {
    // With a known size, an early end mark is not accepted here and fails the bounds check on the
    // next line.
    if (sector == kEndOfChain && size < 0) break;
    if (sector >= table.size()) Corrupt(u"a sector chain is broken");
    if (visited[sector]) Corrupt(u"a sector chain runs in a loop");
    visited[sector] = true;
    std::size_t offset = (std::size_t(sector) + std::size_t(skip)) * std::size_t(unit);
    if (offset >= source.size()) Corrupt(u"a sector lies beyond the end of the file");
    // The last piece is cut to what is still wanted: 1000 bytes come as 512 and 488.
    std::size_t n = std::min({std::size_t(unit), source.size() - offset, wanted - result.size()});
    // A sector cut off by the end of the file is tolerated when it still completes the stream, or
    // when the length is open.
    if (n < std::size_t(unit) && result.size() + n < wanted && size >= 0)
      Corrupt(u"a sector lies beyond the end of the file");
    result.insert(result.end(), source.begin() + std::ptrdiff_t(offset),
                  source.begin() + std::ptrdiff_t(offset + n));
    sector = table[sector];
  }
  return result;
}

TCompoundFileReader::TCompoundFileReader(const String& fileName) : FFileName(fileName) {
  {
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    Int64 size = file.Size();
    FData.resize(static_cast<std::size_t>(size));
    for (Int64 done = 0; done < size;) {
      // Read in pieces of at most 1 GiB, since the count is an Integer while the file size has 64
      // bits.
      auto n = static_cast<Integer>(std::min<Int64>(size - done, 1 << 30));
      file.ReadBuffer(FData.data() + done, n);
      done += n;
    }
  }
  // The length test comes first, because the header fields are then read at fixed offsets without
  // further checks.
  if (FData.size() < std::size_t(kSectorSize) || std::memcmp(FData.data(), kSignature, 8) != 0)
    Corrupt(u"the signature is missing");
  const Byte* h = FData.data();
  if (Get16(h + 28) != 0xFFFE) Corrupt(u"the byte order mark is wrong");
  Word shift = Get16(h + 30);
  // Accepts version 3 with 512-byte sectors or version 4 with 4096-byte sectors, both with 64-byte
  // mini sectors.
  if (!((Get16(h + 26) == 3 && shift == 9) || (Get16(h + 26) == 4 && shift == 12)) ||
      Get16(h + 32) != 6)
    Corrupt(u"the version or the sector size is not supported");
  FSectorSize = 1 << shift;
  FMiniCutoff = Get32(h + 56);
  const DWORD fatCount = Get32(h + 44);
  const std::size_t fileSectors = FData.size() / std::size_t(FSectorSize);
  if (fatCount > fileSectors) Corrupt(u"the allocation table is larger than the file");

  // Locations of the FAT sectors: 109 in the header, the rest in the DIFAT chain.
  std::vector<DWORD> fatSectors;
  for (Integer i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i)
    fatSectors.push_back(Get32(h + 76 + 4 * i));
  // The last slot of a DIFAT sector is the link onwards, leaving 127 locations in a 512-byte
  // sector and 1023 in a 4096-byte one.
  const std::size_t perDifat = std::size_t(FSectorSize) / 4 - 1;
  DWORD difat = Get32(h + 68);
  // Entered only when the header's 109 slots were not enough. The step count ends a chain that
  // loops back on itself.
  for (std::size_t steps = 0; fatSectors.size() < fatCount; ++steps) {
    if (difat >= fileSectors || steps > fileSectors) Corrupt(u"the DIFAT chain is broken");
    const Byte* p = FData.data() + (std::size_t(difat) + 1) * std::size_t(FSectorSize);
    if (p + FSectorSize > FData.data() + FData.size()) Corrupt(u"the DIFAT chain is broken");
    for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatCount; ++i)
      fatSectors.push_back(Get32(p + 4 * i));
    difat = Get32(p + 4 * perDifat);
  }
  // The FAT sectors are joined in the listed order, so a sector number can index FFat directly.
  for (DWORD s : fatSectors) {
    std::size_t offset = (std::size_t(s) + 1) * std::size_t(FSectorSize);
    if (s >= fileSectors || offset + std::size_t(FSectorSize) > FData.size())
      Corrupt(u"an allocation table sector lies beyond the end of the file");
    for (Integer i = 0; i < FSectorSize; i += 4) FFat.push_back(Get32(FData.data() + offset + i));
  }

  std::vector<Byte> dir = Chain(FFat, Get32(h + 48), -1, FData, FSectorSize, 1);
  // Unused entries are kept as well, because the tree links refer to entries by their position in
  // this list.
  for (std::size_t at = 0; at + kEntrySize <= dir.size(); at += kEntrySize) {
    const Byte* e = dir.data() + at;
    Entry entry;
    Word nameBytes = Get16(e + 64);
    if (nameBytes > 64 || nameBytes % 2 != 0) Corrupt(u"a directory entry has a bad name length");
    // Stops before the terminating zero: a length of 22 bytes gives 10 characters, and a length of
    // 0 an empty name.
    for (Word i = 0; i + 2 < nameBytes; i += 2) entry.Name += static_cast<char16_t>(Get16(e + i));
    entry.Type = e[66];
    entry.Left = Get32(e + 68);
    entry.Right = Get32(e + 72);
    entry.Child = Get32(e + 76);
    entry.Start = Get32(e + 116);
    // Version 3 files may carry junk in the high half of the size.
    entry.Size = FSectorSize == 512 ? Get32(e + 120) : Int64(Get32(e + 120)) | Int64(Get32(e + 124)) << 32;
    FEntries.push_back(std::move(entry));
  }
  if (FEntries.empty() || FEntries[0].Type != 5) Corrupt(u"the root entry is missing");

  // Without a mini FAT the header holds the end mark, and the result is empty.
  std::vector<Byte> miniFat = Chain(FFat, Get32(h + 60), -1, FData, FSectorSize, 1);
  for (std::size_t i = 0; i + 4 <= miniFat.size(); i += 4) FMiniFat.push_back(Get32(miniFat.data() + i));
  if (FEntries[0].Size > 0)
    FMiniStream = Chain(FFat, FEntries[0].Start, FEntries[0].Size, FData, FSectorSize, 1);

  // The root's children form a binary tree; walk it in order, refusing cycles.
  std::vector<bool> seen(FEntries.size(), false);
  std::vector<DWORD> stack;
  DWORD node = FEntries[0].Child;
  // Goes left as far as possible, stacking entries, then lists the top one and turns to its right
  // subtree, so elements come out in tree order. Contents of nested storages are not visited.
  while (node != kNoStream || !stack.empty()) {
    while (node != kNoStream) {
      if (node >= FEntries.size() || seen[node]) Corrupt(u"the directory tree is damaged");
      seen[node] = true;
      stack.push_back(node);
      node = FEntries[node].Left;
    }
    const Entry& entry = FEntries[stack.back()];
    stack.pop_back();
    // Entries of another type are left out of the list, but their right subtree is still followed.
    if (entry.Type == cetStorage || entry.Type == cetStream)
      FElements.push_back({entry.Name, static_cast<TCompoundElementType>(entry.Type),
                           entry.Type == cetStream ? entry.Size : 0});
    node = entry.Right;
  }
}

// Searches the directory tree again, because FElements does not record where a stream starts. It
// does not rely on the tree being sorted; names must match exactly, including case.
void TCompoundFileReader::ReadStream(const String& name, TStream& dest) const {
  const Entry* found = nullptr;
  std::vector<bool> seen(FEntries.size(), false);
  std::vector<DWORD> pending{FEntries[0].Child};
  while (!pending.empty() && !found) {
    DWORD node = pending.back();
    pending.pop_back();
    if (node == kNoStream || node >= FEntries.size() || seen[node]) continue;
    seen[node] = true;
    const Entry& entry = FEntries[node];
    if (entry.Type == cetStream && entry.Name == name) found = &entry;
    pending.push_back(entry.Left);
    pending.push_back(entry.Right);
  }
  if (!found) throw EOleError(u"\"%s\" has no stream named \"%s\"", {FFileName, name});
  // The stored size picks the route: 100 bytes come from the mini stream, 4096 from ordinary
  // sectors under the usual cutoff. The stream is assembled in full before the first write, so a
  // broken chain leaves dest untouched.
  std::vector<Byte> bytes =
      found->Size < FMiniCutoff
          ? Chain(FMiniFat, found->Start, found->Size, FMiniStream, kMiniSectorSize, 0)
          : Chain(FFat, found->Start, found->Size, FData, FSectorSize, 1);
  for (std::size_t done = 0; done < bytes.size();) {
    auto n = static_cast<Integer>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
    dest.WriteBuffer(bytes.data() + done, n);
    done += static_cast<std::size_t>(n);
  }
}
