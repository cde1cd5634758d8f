#include "app/ForceGaugeProgram.h"

#include <filesystem>

#include "app/ForceGaugeClasses.h"
#include "app/MainWindow.h"
#include "app/NewTestForm.h"
#include "app/StatisticsForm.h"
#include "app/WaitForm.h"
#include "platform/classes/Application.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/data/AdoSqlite.h"

namespace {
// The main window's form opens it by this name, in the working folder.
constexpr const Char* kDatabaseFile = u"db.mdb";

// The database is there but holds nothing the program can use: an empty file (which SQLite would
// take for a new database without the program's tables), a file that is no SQLite database, or
// one SQLite finds damaged. A missing or unreadable file has its own message.
bool DatabaseDamaged() {
  const std::filesystem::path path(UTF8Encode(kDatabaseFile));
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  if (std::filesystem::file_size(path, error) == 0 && !error) return true;
  return SqliteFileDamaged(kDatabaseFile);
}

// Whatever the damage, the user's choices are the same; the file stays as it is for them.
String DamagedDatabaseMessage() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(UTF8Encode(kDatabaseFile), error);
  return u"The database file '" + (error ? String(kDatabaseFile) : UTF8ToString(path.string())) +
         u"' is damaged and cannot be used: restore it from a copy, or move it aside to start with a new one. "
         u"The program has left it unchanged.";
}
}  // namespace

void CreateForceGaugeForms() {
  RegisterForceGaugeClasses();
  Application->CreateForm(主窗);
  Application->CreateForm(Frm_New);
  Application->CreateForm(Frm_TongJi);
  Application->CreateForm(Frm_WAIT);
}

void ForgetForceGaugeForms() {
  主窗 = nullptr;
  Frm_New = nullptr;
  Frm_TongJi = nullptr;
  Frm_WAIT = nullptr;
}

int RunForceGauge() {
  InitializeUnits();
  int exitCode = 0;
  {
    TApplication application(nullptr);
    Application->Initialize();
    Application->SetTitle(u"Force gauge software v6.0");
    try {
      CreateForceGaugeForms();
    } catch (Exception& e) {
      if (DatabaseDamaged()) {
        Exception damaged(DamagedDatabaseMessage());
        Application->ShowException(&damaged);
      } else {
        Application->ShowException(&e);
      }
      exitCode = 1;
    }
    if (exitCode == 0) Application->Run();
  }
  ForgetForceGaugeForms();
  FinalizeUnits();
  return exitCode;
}
