#pragma once
// String tables by id: the program's own table, where each library registers its texts at
// start-up (a later registration of an id replaces the text, which is how a translation is put
// in force), optional replacement tables (the stand-in for a language resource module), and the
// OnLocalize hook that may answer first.

#include <functional>
#include <initializer_list>
#include <map>
#include <shared_mutex>
#include <utility>

#include "platform/system/Types.h"

// The longest text a load returns: the framework reads into a buffer of 1024 units.
constexpr int MaxLoadedStringLength = 1023;

class TStringTable {
public:
  // Sets the text of id, replacing an earlier one.
  void Add(Integer id, const String& text);
  void Add(std::initializer_list<std::pair<Integer, const char16_t*>> texts);
  void Remove(Integer id);
  void Clear();
  bool Contains(Integer id) const;
  // The text of id cut to MaxLoadedStringLength units (never inside a surrogate pair); "" when
  // the table has no such id.
  String Load(Integer id) const;
  // Adds the texts of a catalogue file (the stand-in for a language resource module): UTF-8
  // lines "id=text", where "\n", "\r", "\t" and "\\" stand for a line feed, a carriage return,
  // a tab and a backslash; empty lines and lines starting with ";" are skipped. False, with the
  // table unchanged, when the file cannot be read or a line is not of that form.
  bool LoadFromFile(const String& fileName);

private:
  mutable std::shared_mutex FLock;
  std::map<Integer, String> FTexts;
};

// The program's own table.
TStringTable& ProgramStrings();

// Called first by LoadStr with the id and an empty text; a non-empty text it leaves is the
// result. Assign it at start-up, before other threads load strings.
using TLocalizeEvent = std::function<void(Integer stringId, String& resultString)>;
extern TLocalizeEvent OnLocalize;

// OnLocalize, else the text of id in the program's table; "" when neither has one. Either way
// at most MaxLoadedStringLength units.
String LoadStr(Integer id);
// The text of id in module alone (a replacement table; OnLocalize is not asked);
// nullptr means LoadStr(id).
String LoadStr(const TStringTable* module, Integer id);

// The Win32 buffer form: copies at most bufferMax - 1 units and a terminating zero; returns the
// number of units copied, 0 for a missing id or a buffer without room.
int LoadString(const TStringTable* module, Integer id, WideChar* buffer, int bufferMax);
