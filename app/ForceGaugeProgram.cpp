/*
 * Carries the program from start to exit code, with the application object confined to an inner
 * block. The units are initialized before that object exists and finalized after it is destroyed.
 * The forms' globals are cleared in between, once the forms they pointed to are gone.
 */
#include "app/ForceGaugeProgram.h"

#include "app/DatabaseFailure.h"
#include "app/ForceGaugeClasses.h"
#include "app/MainWindow.h"
#include "app/NewTestForm.h"
#include "app/StatisticsForm.h"
#include "app/WaitForm.h"
#include "platform/classes/Application.h"
#include "platform/classes/UnitRegistry.h"

namespace {
// The main window's form opens it by this name, in the working folder.
constexpr const Char* kDatabaseFile = u"db.mdb";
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
      // The text is replaced inside the caught exception itself, so ShowException displays the
      // explained message. The exit code of 1 then keeps the message loop from running.
      e.SetMessage(StartupFailureMessage(kDatabaseFile, e));
      Application->ShowException(&e);
      exitCode = 1;
    }
    if (exitCode == 0) Application->Run();
  }
  ForgetForceGaugeForms();
  FinalizeUnits();
  return exitCode;
}
