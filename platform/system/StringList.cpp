/*
 * Implements the list in two layers: the base class builds its operations on a few virtuals such
 * as Get, GetCount, Insert and Delete, and the concrete list keeps strings and object pointers in
 * a vector and overrides what it can do directly. Changes to that vector run between Changing and
 * Changed, which stay silent while an update block is open; the outermost BeginUpdate and
 * EndUpdate notify instead. Compound operations also close their block when an exception passes,
 * or the list would stay silent for good. Loaded bytes are decoded into one string, which SetText
 * then splits into Add calls.
 */
#include "platform/system/StringList.h"

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/classes/Properties.h"
#include "platform/system/Exceptions.h"
#include "platform/system/QuickSort.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileStream.h"
#include "platform/system/StringUtils.h"

namespace {

const String SListIndexError = u"List index out of bounds (%d)";
const String SSortedListError = u"Operation not allowed on sorted list";
const String SDuplicateString = u"String list does not allow duplicates";

bool IsBlank(Char c) { return c <= u' '; }

// Text of a file or stream: a byte-order mark names the encoding (codePage becomes it) and is
// dropped; otherwise the bytes are in codePage.
String DecodeText(std::string_view bytes, Cardinal& codePage) {
  struct Mark { std::string_view bytes; Cardinal codePage; };
  // No mark is the beginning of another, so the order of the table does not matter.
  static constexpr Mark marks[] = {{"\xEF\xBB\xBF", CP_UTF8}, {"\xFF\xFE", CP_UTF16LE}, {"\xFE\xFF", CP_UTF16BE}};
  for (const auto& mark : marks) {
    if (bytes.starts_with(mark.bytes)) {
      codePage = mark.codePage;
      return CodePageToString(bytes.substr(mark.bytes.size()), codePage);
    }
  }
  return CodePageToString(bytes, codePage);
}

// The Unicode encodings carry their byte-order mark so a later load recognises them.
std::string EncodeText(const String& text, Cardinal codePage) {
  std::string bom;
  if (codePage == CP_UTF8)
    bom = "\xEF\xBB\xBF";
  else if (codePage == CP_UTF16LE)
    bom = "\xFF\xFE";
  else if (codePage == CP_UTF16BE)
    bom = "\xFE\xFF";
  return bom + StringToCodePage(text, codePage);
}

std::string ReadAll(TStream& stream) {
  std::string bytes;
  char buffer[65536];
  // Reads from the stream's current position. A short read is no end, since the loop goes on until
  // Read returns zero or less.
  for (Integer n; (n = stream.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  return bytes;
}

// The framework's quoting: quote characters inside are doubled.
String QuoteString(const String& s, Char quote) {
  String result(1, quote);
  for (Char c : s) {
    result += c;
    if (c == quote) result += quote;
  }
  result += quote;
  return result;
}

// Reads a quoted string starting at text[pos] (the opening quote): doubled quotes become one,
// the string ends at a single quote or at the end of the text. pos ends past the closing quote.
String ExtractQuoted(const String& text, std::size_t& pos, Char quote) {
  String result;
  // The caller must stand on the opening quote, which is skipped unchecked. From "a""b",c the
  // result is a"b and pos stops at the comma.
  ++pos;
  while (pos < text.size()) {
    if (text[pos] == quote) {
      if (pos + 1 < text.size() && text[pos + 1] == quote) {
        result += quote;
        pos += 2;
        continue;
      }
      ++pos;
      break;
    }
    result += text[pos++];
  }
  return result;
}

}  // namespace

// ---- TStrings ----

const TClassInfo& TStrings::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStrings, TPersistent>(u"TStrings").Build();
  return info;
}

const TClassInfo& TStringList::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TStringList, TStrings>(u"TStringList").Build();
  return info;
}

void TStrings::DefineProperties(TFiler* filer) {
  TPersistent::DefineProperties(filer);
  filer->DefineProperty(
      u"Strings",
      [this](TReader* reader) {
        reader->ReadListBegin();
        // Loading replaces the strings already there, and the block turns the many additions into
        // one pair of notifications.
        BeginUpdate();
        try {
          Clear();
          while (!reader->EndOfList()) Add(reader->ReadString());
        } catch (...) {
          EndUpdate();
          throw;
        }
        EndUpdate();
        reader->ReadListEnd();
      },
      [this](TWriter* writer) {
        writer->WriteListBegin();
        for (Integer i = 0; i < GetCount(); ++i) writer->WriteString(Get(i));
        writer->WriteListEnd();
      },
      GetCount() > 0);
}

// Appends by inserting at the count. TStringList needs its own version, because a sorted list
// chooses the position itself and refuses Insert.
Integer TStrings::Add(const String& s) {
  Integer result = GetCount();
  Insert(result, s);
  return result;
}

Integer TStrings::AddObject(const String& s, TObject* object) {
  // The object goes to the index Add reports, which need not be the end of the list.
  Integer result = Add(s);
  PutObject(result, object);
  return result;
}

void TStrings::AddStrings(TStrings* strings) {
  BeginUpdate();
  try {
    // The count is taken first so a list can add itself once.
    Integer count = strings->Count();
    for (Integer i = 0; i < count; ++i) AddObject(strings->Strings(i), strings->Objects(i));
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Assign(TPersistent* source) {
  auto* strings = dynamic_cast<TStrings*>(source);
  if (strings == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Without this test, assigning a list to itself would clear the source before it is copied.
  if (strings == this) return;
  BeginUpdate();
  try {
    Clear();
    // The text-format settings come along, but sorting and the duplicates policy stay the target's
    // own, so AddStrings may order or drop strings by those rules.
    FDelimiter = strings->FDelimiter;
    FQuoteChar = strings->FQuoteChar;
    FNameValueSeparator = strings->FNameValueSeparator;
    FStrictDelimiter = strings->FStrictDelimiter;
    AddStrings(strings);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // The state changes before the count rises, so if a handler throws here the count is still zero
  // and no EndUpdate is owed.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored, which keeps the count from going
  // negative.
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

void TStrings::Exchange(Integer index1, Integer index2) {
  BeginUpdate();
  try {
    // The first string and object are saved because the next two calls overwrite them.
    String s = Get(index1);
    TObject* o = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s);
    PutObject(index2, o);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

Integer TStrings::IndexOf(const String& s) {
  for (Integer i = 0; i < GetCount(); ++i)
    if (CompareStrings(Get(i), s) == 0) return i;
  return -1;
}

Integer TStrings::IndexOfName(const String& name) {
  for (Integer i = 0; i < GetCount(); ++i) {
    String s = Get(i);
    std::size_t p = s.find(FNameValueSeparator);
    // A string without the separator has no name and cannot match, even when its whole text equals
    // name. "a=b=c" has the name "a".
    if (p != String::npos && CompareStrings(s.substr(0, p), name) == 0) return i;
  }
  return -1;
}

Integer TStrings::IndexOfObject(TObject* object) {
  for (Integer i = 0; i < GetCount(); ++i)
    if (GetObject(i) == object) return i;
  return -1;
}

void TStrings::InsertObject(Integer index, const String& s, TObject* object) {
  Insert(index, s);
  PutObject(index, object);
}

void TStrings::Move(Integer curIndex, Integer newIndex) {
  if (curIndex == newIndex) return;
  // Checked before the string is taken out, so a bad target cannot lose it.
  if (newIndex < 0 || newIndex >= GetCount()) Error(SListIndexError, newIndex);
  BeginUpdate();
  try {
    String s = Get(curIndex);
    TObject* o = GetObject(curIndex);
    Delete(curIndex);
    // newIndex is the final position, counted after the removal: moving 0 to 2 in a, b, c gives b,
    // c, a.
    InsertObject(newIndex, s, o);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

bool TStrings::Equals(TStrings* strings) {
  if (strings->Count() != GetCount()) return false;
  for (Integer i = 0; i < GetCount(); ++i)
    if (Get(i) != strings->Strings(i)) return false;
  return true;
}

TObject* TStrings::GetObject(Integer) { return nullptr; }

void TStrings::Put(Integer index, const String& s) {
  // Replacing is a delete and an insert here, so the object must be fetched before Delete drops
  // it.
  TObject* o = GetObject(index);
  Delete(index);
  InsertObject(index, s, o);
}

void TStrings::PutObject(Integer, TObject*) {}

Integer TStrings::CompareStrings(const String& s1, const String& s2) { return AnsiCompareText(s1, s2); }

void TStrings::Error(const String& format, Integer data) { throw EStringListError(format, {data}); }

String TStrings::Names(Integer index) {
  String s = Get(index);
  std::size_t p = s.find(FNameValueSeparator);
  return p == String::npos ? String() : s.substr(0, p);
}

String TStrings::Values(const String& name) {
  Integer i = IndexOfName(name);
  return i < 0 ? String() : ValueFromIndex(i);
}

void TStrings::SetValues(const String& name, const String& value) {
  Integer i = IndexOfName(name);
  if (!value.empty()) {
    // A new name starts as an empty string at the end of an unsorted list, so the Put below serves
    // new and existing pairs alike.
    if (i < 0) i = Add(String());
    Put(i, name + FNameValueSeparator + value);
  } else if (i >= 0) {
    Delete(i);
  }
}

String TStrings::ValueFromIndex(Integer index) {
  if (index < 0) return String();
  String s = Get(index);
  std::size_t p = s.find(FNameValueSeparator);
  // Skips one separator and keeps later ones: "a=b=c" gives the value "b=c".
  return p == String::npos ? String() : s.substr(p + 1);
}

void TStrings::SetValueFromIndex(Integer index, const String& value) {
  if (!value.empty()) {
    // A negative index appends a string whose name is empty, so the value 5 is stored as "=5".
    if (index < 0) index = Add(String());
    Put(index, Names(index) + FNameValueSeparator + value);
  } else if (index >= 0) {
    Delete(index);
  }
}

String TStrings::Text() {
  String result;
  for (Integer i = 0; i < GetCount(); ++i) {
    result += Get(i);
    result += u"\r\n";
  }
  return result;
}

void TStrings::SetText(const String& value) {
  BeginUpdate();
  try {
    Clear();
    std::size_t pos = 0;
    while (pos < value.size()) {
      std::size_t start = pos;
      while (pos < value.size() && value[pos] != u'\r' && value[pos] != u'\n') ++pos;
      // "a", CR LF, LF, "b" gives a, an empty string and b. A final line break adds no further
      // string, so the output of Text reads back with the same count when no string contains a
      // break itself.
      Add(value.substr(start, pos - start));
      if (pos < value.size() && value[pos] == u'\r') ++pos;
      if (pos < value.size() && value[pos] == u'\n') ++pos;
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

String TStrings::CommaText() { return GetDelimited(u',', u'"', false); }

void TStrings::SetCommaText(const String& value) { SetDelimited(value, u',', u'"', false); }

String TStrings::DelimitedText() { return GetDelimited(FDelimiter, FQuoteChar, FStrictDelimiter); }

void TStrings::SetDelimitedText(const String& value) { SetDelimited(value, FDelimiter, FQuoteChar, FStrictDelimiter); }

String TStrings::GetDelimited(Char delimiter, Char quote, bool strict) {
  Integer count = GetCount();
  // A lone empty string must still read back as one string.
  if (count == 1 && Get(0).empty()) return String(2, quote);
  String result;
  for (Integer i = 0; i < count; ++i) {
    String s = Get(i);
    // Without strict mode, "a b" and "c" are written as "a b",c with the quotes, because the blank
    // would otherwise split the first string on reading. In strict mode the same list is written
    // as a b,c.
    bool needsQuotes = std::any_of(s.begin(), s.end(), [&](Char c) {
      return c == quote || c == delimiter || c == 0 || (!strict && IsBlank(c));
    });
    if (i > 0) result += delimiter;
    result += needsQuotes ? QuoteString(s, quote) : s;
  }
  return result;
}

void TStrings::SetDelimited(const String& value, Char delimiter, Char quote, bool strict) {
  auto skipBlanks = [&](std::size_t& pos) {
    if (!strict)
      while (pos < value.size() && value[pos] != 0 && IsBlank(value[pos])) ++pos;
  };
  BeginUpdate();
  try {
    Clear();
    std::size_t pos = 0;
    skipBlanks(pos);
    while (pos < value.size()) {
      if (value[pos] == quote) {
        Add(ExtractQuoted(value, pos, quote));
      } else {
        std::size_t start = pos;
        while (pos < value.size() && value[pos] != delimiter && (strict || !IsBlank(value[pos]))) ++pos;
        Add(value.substr(start, pos - start));
      }
      skipBlanks(pos);
      // One delimiter is consumed per round, so a,,b keeps the empty string in the middle.
      if (pos < value.size() && value[pos] == delimiter) {
        // A delimiter at the very end stands for one more, empty, string.
        if (pos + 1 == value.size()) Add(String());
        ++pos;
        skipBlanks(pos);
      }
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::LoadFromFile(const String& fileName, Cardinal codePage) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(stream, codePage);
}

void TStrings::LoadFromStream(TStream& stream, Cardinal codePage) {
  // Decoded before the list changes, so a bad code page leaves the list as it was.
  String text = DecodeText(ReadAll(stream), codePage);
  SetText(text);
  // Set last, so that an exception while the list is filled leaves the earlier encoding in force.
  FEncoding = codePage;
}

void TStrings::SaveToFile(const String& fileName, Cardinal codePage) {
  // Encoded first: a conversion failure must not leave an emptied file behind.
  std::string bytes = EncodeText(Text(), codePage);
  ReplaceFileThroughStream(fileName, [&bytes](TStream& stream) {
    stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
  });
}

void TStrings::SaveToStream(TStream& stream, Cardinal codePage) {
  std::string bytes = EncodeText(Text(), codePage);
  stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

// ---- TStringList ----

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::Changing() {
  if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::SetUpdateState(bool updating) {
  // The handlers are called directly, so an update block reports its start and end even when
  // nothing inside it changed.
  if (updating) {
    if (OnChanging) OnChanging(this);
  } else if (OnChange) {
    OnChange(this);
  }
}

void TStringList::CheckIndex(Integer index) {
  if (index < 0 || index >= GetCount()) Error(SListIndexError, index);
}

Integer TStringList::Add(const String& s) { return AddObject(s, nullptr); }

Integer TStringList::AddObject(const String& s, TObject* object) {
  Integer result;
  // An unsorted list appends without looking at the duplicates policy. Otherwise Find sets result,
  // to the insertion point when the string is new.
  if (!FSorted) {
    result = GetCount();
  } else if (Find(s, result)) {
    switch (FDuplicates) {
      // The existing entry keeps its own object, and the one passed in is not stored.
      case dupIgnore: return result;
      case dupError: throw EStringListError(SDuplicateString);
      case dupAccept: break;
    }
  }
  InsertItem(result, s, object);
  return result;
}

void TStringList::Clear() {
  // Clearing an empty list sends no notification.
  if (FList.empty()) return;
  Changing();
  // The list does not own the attached objects: removing entries drops the pointers and leaves the
  // objects alive.
  FList.clear();
  Changed();
}

void TStringList::Delete(Integer index) {
  // The index is checked before Changing, so a bad one raises without any notification.
  CheckIndex(index);
  Changing();
  FList.erase(FList.begin() + index);
  Changed();
}

void TStringList::Exchange(Integer index1, Integer index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(FList[static_cast<std::size_t>(index1)], FList[static_cast<std::size_t>(index2)]);
  Changed();
}

// Needs a list sorted by the current comparison, which is not checked here. In a, c, e a search
// for d moves l to 2, then h to 1, so index becomes 2, the place between c and e.
bool TStringList::Find(const String& s, Integer& index) {
  bool found = false;
  Integer l = 0;
  Integer h = GetCount() - 1;
  while (l <= h) {
    Integer i = (l + h) >> 1;
    Integer c = CompareStrings(FList[static_cast<std::size_t>(i)].FString, s);
    if (c < 0) {
      l = i + 1;
    } else {
      h = i - 1;
      if (c == 0) {
        found = true;
        // Puts l above h and so ends the search at this match. With dupAccept the search goes on
        // to the left, so in a, c, c, e it finds c at index 1.
        if (FDuplicates != dupAccept) l = i;
      }
    }
  }
  index = l;
  return found;
}

Integer TStringList::IndexOf(const String& s) {
  if (!FSorted) return TStrings::IndexOf(s);
  Integer index;
  return Find(s, index) ? index : -1;
}

void TStringList::Move(Integer curIndex, Integer newIndex) {
  if (FSorted) throw EStringListError(SSortedListError);
  TStrings::Move(curIndex, newIndex);
}

void TStringList::Insert(Integer index, const String& s) { InsertObject(index, s, nullptr); }

void TStringList::InsertObject(Integer index, const String& s, TObject* object) {
  if (FSorted) throw EStringListError(SSortedListError);
  // An index equal to the count is valid and appends.
  if (index < 0 || index > GetCount()) Error(SListIndexError, index);
  InsertItem(index, s, object);
}

// Checks neither the index nor the sort order, so callers must pass a position from 0 to the count
// that suits the list. AddObject comes here directly because InsertObject refuses a sorted list.
void TStringList::InsertItem(Integer index, const String& s, TObject* object) {
  Changing();
  FList.insert(FList.begin() + index, TStringItem{s, object});
  Changed();
}

String TStringList::Get(Integer index) {
  CheckIndex(index);
  return FList[static_cast<std::size_t>(index)].FString;
}

TObject* TStringList::GetObject(Integer index) {
  CheckIndex(index);
  return FList[static_cast<std::size_t>(index)].FObject;
}

void TStringList::Put(Integer index, const String& s) {
  // New text could break the order that Find relies on. PutObject has no such test, as objects
  // play no part in the order.
  if (FSorted) throw EStringListError(SSortedListError);
  CheckIndex(index);
  Changing();
  FList[static_cast<std::size_t>(index)].FString = s;
  Changed();
}

void TStringList::PutObject(Integer index, TObject* object) {
  CheckIndex(index);
  Changing();
  FList[static_cast<std::size_t>(index)].FObject = object;
  Changed();
}

void TStringList::SetCapacity(Integer value) {
  if (value < GetCount()) Error(SListIndexError, value);
  // reserve does not shrink the vector, so a value below the present capacity changes nothing.
  FList.reserve(static_cast<std::size_t>(value));
}

// Searching, name lookup and Sort share this comparison, so they agree on which strings are equal.
Integer TStringList::CompareStrings(const String& s1, const String& s2) {
  return FCaseSensitive ? AnsiCompareStr(s1, s2) : AnsiCompareText(s1, s2);
}

void TStringList::Sort() {
  CustomSort([](TStringList* list, Integer a, Integer b) {
    return list->CompareStrings(list->FList[static_cast<std::size_t>(a)].FString,
                                list->FList[static_cast<std::size_t>(b)].FString);
  });
}

void TStringList::CustomSort(const TStringListSortCompare& compare) {
  // A sorted list is left alone, since a caller's own order would defeat the binary search.
  // SetSorted and SetCaseSensitive therefore call Sort while FSorted is false.
  if (FSorted || GetCount() <= 1) return;
  Changing();
  // compare receives current positions, and the swaps move items between calls, so it must look
  // the items up afresh.
  IndexQuickSort(
      0, GetCount() - 1, [&](Integer i, Integer j) { return compare(this, i, j); },
      [&](Integer i, Integer j) { std::swap(FList[static_cast<std::size_t>(i)], FList[static_cast<std::size_t>(j)]); });
  Changed();
}

void TStringList::SetSorted(bool value) {
  if (FSorted == value) return;
  // Sorting comes before the flag is set, or CustomSort would return at once. Turning sorting off
  // keeps the present order.
  if (value) Sort();
  FSorted = value;
}

void TStringList::SetCaseSensitive(bool value) {
  if (FCaseSensitive == value) return;
  FCaseSensitive = value;
  // The order depends on the comparison, so a sorted list is put in the new order.
  if (FSorted) {
    // Lowered for the moment so that CustomSort does its work.
    FSorted = false;
    Sort();
    FSorted = true;
  }
}
