#pragma once
// What the program's tests share: the program's four forms created as the program creates them,
// over an empty db.mdb made from the project's schema in a temporary working folder, and the
// gauge simulator on a pseudo-terminal that the port list offers.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ForceGaugeProgram.h"
#include "app/GaugeRegisters.h"
#include "app/MainWindow.h"
#include "app/NewTestForm.h"
#include "app/StatisticsForm.h"
#include "app/WaitForm.h"
#include "modbus/interop_peers.h"
#include "platform/classes/Application.h"
#include "platform/classes/Timer.h"
#include "platform/classes/UnitRegistry.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/TestDriver.h"
#include "platform/data/AdoConnection.h"
#include "serialport/CPortCtl.h"

namespace apptest {

namespace fs = std::filesystem;
using interop::ChildProcess;
using interop::PumpUntil;

// An empty database laid out by the project's schema, in a fresh folder that becomes the
// working folder while the test runs (the program finds db.mdb there by its relative name).
class TWorkingFolder {
public:
  TWorkingFolder() : FPrevious(fs::current_path()) {
    std::string folder = (fs::temp_directory_path() / "forcegauge-test-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    FFolder = folder;
    fs::current_path(FFolder);
  }
  ~TWorkingFolder() {
    std::error_code ignored;
    fs::current_path(FPrevious, ignored);
    fs::remove_all(FFolder, ignored);
  }
  void MakeDatabase() const {
    const String connection = u"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=db.mdb;";
    TADOXCatalog().Create(connection);
    TADOConnection db(nullptr);
    db.SetConnectionString(connection);
    std::ifstream schema(FG_SOURCE_DIR "/resources/db/schema.sql", std::ios::binary);
    ExecuteScript(db, UTF8ToString(std::string(std::istreambuf_iterator<char>(schema), {})));
  }
  const fs::path& Path() const { return FFolder; }

private:
  fs::path FFolder;
  fs::path FPrevious;
};

// The gauge simulator on its own pseudo-terminal, with its options (a force script, a fault mode).
inline std::unique_ptr<ChildProcess> StartGauge(std::vector<std::string> Options = {}) {
  Options.insert(Options.begin(), {interop::ToolPath("gauge-sim"), "--pty"});
  return std::make_unique<ChildProcess>(Options, 1);
}

// A force script for the simulator: one reading in newtons per line.
inline std::string WriteScript(const fs::path& Folder, const std::vector<double>& Newtons) {
  const fs::path file = Folder / "script.txt";
  std::ofstream out(file);
  for (double n : Newtons) out << n << "\n";
  return file.string();
}

// Thirteen registers as the gauge answers them.
inline TRegValues Answer(Word ReadingHigh, Word ReadingLow, Word Range, Word Unit) {
  TRegValues regs(kGaugeRegisterCount, 0);
  regs[grReadingHigh] = ReadingHigh;
  regs[grReadingLow] = ReadingLow;
  regs[grUpperHigh] = 0x41A0;  // 20
  regs[grLowerHigh] = 0x40A0;  // 5
  regs[grCompareHigh] = 0x4120;  // 10
  regs[grRange] = Range;
  regs[grUnit] = Unit;
  return regs;
}

inline void Deliver(T主窗& Main, const TRegValues& Regs, TServerReply Reply = srNormalReply) {
  TTransactionInfo info;
  info.Reply = Reply;
  Main.Modbus设备HoldingRegistersRead(nullptr, info, 0, kGaugeRegisterCount, Regs);
}

// The program's forms as the program creates them, with every port named in Ports offered by
// the port list; freed (and the working folder gone) when the test ends.
class ProgramTest : public ::testing::Test {
protected:
  void CreateProgram(const std::vector<std::string>& Ports = {}) {
    std::string list;
    for (const auto& port : Ports) list += (list.empty() ? "" : ":") + port;
    setenv("FG_SERIAL_PORTS", list.c_str(), 1);
    InitializeUnits();
    FApplication = std::make_unique<TApplication>(nullptr);
    Application->Initialize();
    CreateForceGaugeForms();
    主窗->Show();  // as the message loop shows the main form when it starts
    TTestDriver::ProcessMessages();
  }
  void SetUp() override {
    ResetMessageBoxScript();
    Folder.MakeDatabase();
  }
  void TearDown() override {
    FApplication.reset();
    ForgetForceGaugeForms();
    ResetMessageBoxScript();
  }

  T主窗& Main() const { return *主窗; }
  TControl* Control(const String& Name) const { return Main().Part(Name); }
  String CaptionOf(const String& Name) const { return Control(Name)->Caption(); }
  bool Enabled(const String& Name) const { return Control(Name)->Enabled(); }
  void Click(const String& Name) const {
    TControl* control = Control(Name);
    TTestDriver::Click(control, control->Width() / 2, control->Height() / 2);
  }
  // Clicks a control whose click opens a modal form; Step runs inside that form's loop.
  void ClickIntoModal(const String& Name, std::function<void()> Step) const {
    TControl* control = Control(Name);
    TTestDriver::MouseDown(control, control->Width() / 2, control->Height() / 2);
    TTestDriver::Schedule(std::move(Step));
    TTestDriver::MouseUp(control, control->Width() / 2, control->Height() / 2);
  }
  // Picks the port at that device path in the port list, as a user does.
  void PickPort(const std::string& DevicePath) const {
    auto* ports = Main().Part<CPort::TComComboBox>(u"ComComboBox1");
    const String name = UTF8ToString(DevicePath);
    const Integer index = ports->Items()->IndexOf(name);
    ASSERT_GE(index, 0) << DevicePath << " is not in the port list";
    ports->SetItemIndex(index);
    ASSERT_EQ(ports->Text(), name);
  }
  // Online on that gauge, with its first answer shown.
  void GoOnline(const ChildProcess& Gauge) {
    PickPort(Gauge.Line(0));
    Click(u"按钮_联机");
    ASSERT_TRUE(PumpUntil([&] { return !CaptionOf(u"型号显示").empty(); })) << "no answer from the gauge";
  }
  // The new-test dialog filled in and confirmed, as a user does it.
  void PrepareTest(const String& Name = u"spring", const String& Batch = u"B-1", const String& Description = u"pull") {
    ClickIntoModal(u"按钮_新建测试", [=] {
      for (auto [input, text] : {std::pair{u"名称框", Name}, {u"批次框", Batch}, {u"描述框", Description}})
        dynamic_cast<TControl*>(Frm_New->FindComponent(input))->SetText(text);
      TControl* ok = dynamic_cast<TControl*>(Frm_New->FindComponent(u"RzBitBtn1"));
      TTestDriver::Click(ok, ok->Width() / 2, ok->Height() / 2);
    });
  }

  TWorkingFolder Folder;

private:
  std::unique_ptr<TApplication> FApplication;
};

}  // namespace apptest
