/*
 * Registers the library's messages at load time and finds a text by its id. The catalogue handle
 * and its flag change together, and LoadStr reads both.
 */
#include "export/core/QExport4Locale.h"

#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {
// Registered when the library loads, so a translation the program registers later wins.
const bool kRegistered = [] {
  for (const TExportMessage& message : ExportMessageTable()) ProgramStrings().Add(message.Id, message.Text);
  return true;
}();
}  // namespace

String TQExportLocale::LoadStr(Integer ID) const {
  if (OnLocalize) {
    String text;
    OnLocalize(ID, text);
    if (!text.empty()) return LeftUnits(text, MaxLoadedStringLength);
  }
  return ::LoadStr(FLoaded ? FDllHandle.get() : nullptr, ID);
}

void TQExportLocale::LoadDll(const String& Name) {
  UnloadDll();
  auto table = std::make_unique<TStringTable>();
  // The previous catalogue is already unloaded, so it does not come back when this load fails.
  if (!table->LoadFromFile(Name)) return;
  FDllHandle = std::move(table);
  FLoaded = true;
}

void TQExportLocale::UnloadDll() {
  FDllHandle.reset();
  FLoaded = false;
}

TQExportLocale& GetExportLocale() {
  // Built at the first call, so static initialisers elsewhere can use it too.
  static TQExportLocale locale;
  return locale;
}

String LoadLocaleString(Integer ID) { return GetExportLocale().LoadStr(ID); }

}  // namespace QExport4
