/*
 * Keeps texts by id in an ordered map behind a shared mutex: lookups hold the lock shared, changes
 * hold it exclusively. LoadStr asks the OnLocalize hook before it looks in the program's table,
 * and an empty answer from the hook falls through to the table. The buffer form goes through the
 * same functions and then copies the result, so both give the same text for an id apart from the
 * shorter cut.
 */
#include "platform/system/ResourceStrings.h"

#include <fstream>
#include <mutex>

#include "platform/system/StringUtils.h"

TLocalizeEvent OnLocalize;

void TStringTable::Add(Integer id, const String& text) {
  std::unique_lock lock(FLock);
  FTexts[id] = text;
}

void TStringTable::Add(std::initializer_list<std::pair<Integer, const char16_t*>> texts) {
  std::unique_lock lock(FLock);
  for (const auto& [id, text] : texts) FTexts[id] = text ? text : u"";
}

void TStringTable::Remove(Integer id) {
  std::unique_lock lock(FLock);
  FTexts.erase(id);
}

void TStringTable::Clear() {
  std::unique_lock lock(FLock);
  FTexts.clear();
}

bool TStringTable::Contains(Integer id) const {
  std::shared_lock lock(FLock);
  return FTexts.count(id) != 0;
}

String TStringTable::Load(Integer id) const {
  std::shared_lock lock(FLock);
  auto it = FTexts.find(id);
  return it == FTexts.end() ? String() : LeftUnits(it->second, MaxLoadedStringLength);
}

namespace {

// "id=text" with its escapes; false when the line is not of that form.
bool ParseCatalogueLine(const std::string& line, Integer& id, String& text) {
  const std::size_t equals = line.find('=');
  // The id needs one to nine digits, so it cannot exceed 999999999 and the sum below stays within
  // 32 bits. Later equals signs belong to the text: "12=a=b" gives id 12 and text "a=b".
  if (equals == 0 || equals == std::string::npos || equals > 9) return false;
  id = 0;
  for (std::size_t i = 0; i < equals; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
    id = id * 10 + (line[i] - '0');
  }
  std::string bytes;
  for (std::size_t i = equals + 1; i < line.size(); ++i) {
    if (line[i] != '\\') {
      bytes += line[i];
      continue;
    }
    // A backslash at the end of the line has nothing to escape, so the line is refused.
    if (++i == line.size()) return false;
    switch (line[i]) {
      case 'n': bytes += '\n'; break;
      case 'r': bytes += '\r'; break;
      case 't': bytes += '\t'; break;
      case '\\': bytes += '\\'; break;
      default: return false;
    }
  }
  text = UTF8ToString(bytes);
  return true;
}

}  // namespace

bool TStringTable::LoadFromFile(const String& fileName) {
  std::ifstream file(UTF8Encode(fileName), std::ios::binary);
  if (!file) return false;
  // Texts are gathered here first, so a bad line can return without touching FTexts, and the lock
  // is not held while the file is read. When an id is repeated, its last line wins.
  std::map<Integer, String> texts;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    Integer id;
    String text;
    if (!ParseCatalogueLine(line, id, text)) return false;
    texts[id] = text;
  }
  if (file.bad()) return false;
  std::unique_lock lock(FLock);
  for (auto& [id, text] : texts) FTexts[id] = std::move(text);
  return true;
}

TStringTable& ProgramStrings() {
  // Built on the first call, so a registration made during static initialisation finds the table
  // ready.
  static TStringTable table;
  return table;
}

String LoadStr(Integer id) {
  if (OnLocalize) {
    String text;
    OnLocalize(id, text);
    if (!text.empty()) return LeftUnits(text, MaxLoadedStringLength);
  }
  return ProgramStrings().Load(id);
}

String LoadStr(const TStringTable* module, Integer id) {
  return module ? module->Load(id) : LoadStr(id);
}

int LoadString(const TStringTable* module, Integer id, WideChar* buffer, int bufferMax) {
  if (!buffer || bufferMax <= 0) return 0;
  // One unit is kept for the zero: "Hello" with bufferMax 4 stores "Hel" and returns 3.
  String text = LeftUnits(LoadStr(module, id), bufferMax - 1);
  std::char_traits<char16_t>::copy(buffer, text.data(), text.size());
  buffer[text.size()] = 0;
  return static_cast<int>(text.size());
}
