#include "platform/system/ResourceStrings.h"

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

TStringTable& ProgramStrings() {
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
  String text = LeftUnits(LoadStr(module, id), bufferMax - 1);
  std::char_traits<char16_t>::copy(buffer, text.data(), text.size());
  buffer[text.size()] = 0;
  return static_cast<int>(text.size());
}
