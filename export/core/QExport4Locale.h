#pragma once
// The export library's texts (message ids 34000 to 35001): one process-wide loader that asks
// the application's localisation handler first, then a replacement catalogue when one is loaded,
// else the program's own string table, where the library registers its texts at start-up.

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/ResourceStrings.h"
#include "platform/system/Types.h"

namespace QExport4 {

// Messages the framework itself raises.
constexpr Integer SQExportSourceNotAssigned = 34014;
constexpr Integer SQExportSourceClosed = 34016;
constexpr Integer SQExportSourceEmpty = 34017;
constexpr Integer SQDirectoryNotFound = 34025;

struct TExportMessage {
  Integer Id;
  const char16_t* Text;
};
// The library's own texts.
const std::vector<TExportMessage>& ExportMessageTable();

// (StringID, var ResultString); a non-empty result replaces the table's text.
using TLocalizeEvent = std::function<void(Integer StringID, String& ResultString)>;

class TQExportLocale {
public:
  TQExportLocale() = default;
  TQExportLocale(const TQExportLocale&) = delete;
  TQExportLocale& operator=(const TQExportLocale&) = delete;

  // The handler's text, else the replacement catalogue's or the program's; "" when none has one;
  // at most 1023 characters.
  String LoadStr(Integer ID) const;
  // Puts a catalogue file (see TStringTable::LoadFromFile) in force in place of the program's
  // texts; one that does not load leaves the program's texts in force.
  void LoadDll(const String& Name);
  void UnloadDll();
  bool Loaded() const { return FLoaded; }

  TLocalizeEvent OnLocalize;

private:
  std::unique_ptr<TStringTable> FDllHandle;
  bool FLoaded = false;
};

// The process's loader, made on first use.
TQExportLocale& GetExportLocale();
String LoadLocaleString(Integer ID);

}  // namespace QExport4
