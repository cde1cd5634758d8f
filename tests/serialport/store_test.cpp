// Port settings in an ini file and in the registry store, checked with an independent ini
// reader (crudini) and read back into ports.

#include <filesystem>
#include <optional>

#include "platform/system/Registry.h"
#include "tests/serialport/PortFixture.h"

namespace {

// Stores port settings to ini files and to the file-backed registry, then examines the files
// through the crudini command line tool, so that a mistake shared by the writing and reading code
// cannot hide itself. Other tests go the opposite way: they write keys with crudini, or store from
// one port, and load into a port. The fixture points the registry at a temporary folder through
// environment variables, which must happen before a test touches the registry, and restores them
// afterwards. The section or last key part is the port's name, so a second port must take the same
// name to read the settings back.
bool CrudiniInstalled() { return std::system("command -v crudini >/dev/null 2>&1") == 0; }

// Runs a shell command and returns what it printed, without the trailing line ends. Error output
// is discarded and the exit status is ignored, so a failed command usually shows up as an empty
// result.
std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

// Single quotes make the shell take the text literally, which the backslashes in registry section
// names and the blanks in paths need. The text itself must not contain a single quote.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Both registry files and the ini file in a folder of the test's own.
class StoreTest : public PortTest {
protected:
  void SetUp() override {
    // The skip returns from SetUp at once, so neither the port nor the folder is prepared on a
    // machine without the tool.
    if (!CrudiniInstalled()) GTEST_SKIP() << "crudini is not installed";
    PortTest::SetUp();
    for (const char* name : {"XDG_CONFIG_HOME", "FG_MACHINE_REGISTRY"}) {
      const char* value = std::getenv(name);
      // nullopt records that the variable was not set, so that TearDown removes it instead of
      // setting it to an empty text.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // The process id and the test's name together keep tests that run at the same time out of each
    // other's folders.
    dir = std::filesystem::temp_directory_path() /
          ("serialport_store_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    setenv("FG_MACHINE_REGISTRY", (dir / "machine.ini").c_str(), 1);
    ini = (dir / "ports.ini").string();
  }
  // The base fixture is torn down first, then the folder goes, and the environment is put back
  // last.
  void TearDown() override {
    PortTest::TearDown();
    std::filesystem::remove_all(dir);
    for (const auto& [name, value] : saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  // A missing key and an empty value both come back as an empty text, so a caller cannot tell them
  // apart by this result.
  std::string Get(const std::string& file, const std::string& section, const std::string& key) {
    return Output("crudini --get " + Quote(file) + " " + Quote(section) + " " + Quote(key));
  }
  // Without a key name crudini lists the keys of the section, one a line.
  std::string Keys(const std::string& file, const std::string& section) {
    return Output("crudini --get " + Quote(file) + " " + Quote(section));
  }
  // Writes into the test's ini file from outside the port code, which allows texts that the port
  // itself would not write. The assertion ends only this helper, not the test that called it.
  void Set(const std::string& section, const std::string& key, const std::string& value) {
    ASSERT_EQ(std::system(("crudini --set " + Quote(ini) + " " + Quote(section) + " " + Quote(key) + " " +
                           Quote(value)).c_str()),
              0);
  }
  std::string UserFile() { return (dir / "config" / "forcegauge" / "registry.ini").string(); }
  std::string MachineFile() { return (dir / "machine.ini").string(); }

  std::filesystem::path dir;
  std::string ini;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(StoreTest, AnIniSectionHoldsTheBasicSettingsByDefault) {
  port->SetBaudRate(br19200);
  port->SetDataBits(dbSeven);
  port->SetStopBits(sbTwoStopBits);
  port->Parity()->SetBits(prEven);
  port->FlowControl()->SetFlowControl(fcHardware);
  port->StoreSettings(stIniFile, UTF8ToString(ini));
  // The comparison covers the order of the keys as well as their names. CustomBaudRate is absent
  // because the rate is a listed one.
  EXPECT_EQ(Keys(ini, "ComPort1"), "Port\nBaudRate\nStopBits\nDataBits\nParity\nFlowControl");
  EXPECT_EQ(Get(ini, "ComPort1", "Port"), pty.SlavePath());
  EXPECT_EQ(Get(ini, "ComPort1", "BaudRate"), "19200");
  EXPECT_EQ(Get(ini, "ComPort1", "StopBits"), "2");
  EXPECT_EQ(Get(ini, "ComPort1", "DataBits"), "7");
  EXPECT_EQ(Get(ini, "ComPort1", "Parity"), "Even");
  EXPECT_EQ(Get(ini, "ComPort1", "FlowControl"), "Hardware");

  // A custom rate brings its number along.
  port->SetCustomBaudRate(250000);
  port->SetBaudRate(brCustom);
  port->StoreSettings(stIniFile, UTF8ToString(ini));
  EXPECT_EQ(Get(ini, "ComPort1", "BaudRate"), "Custom");
  EXPECT_EQ(Get(ini, "ComPort1", "CustomBaudRate"), "250000");
}

TEST_F(StoreTest, EveryGroupIsWrittenInItsTextForm) {
  // All six groups are switched on, otherwise only the basic keys would be written.
  port->SetStoredProps({spBasic, spOthers, spParity, spBuffer, spTimeouts, spFlowControl});
  port->SetEventChar(u'U');
  port->SetDiscardNull(true);
  port->Parity()->SetCheck(true);
  // Character 13 is a carriage return, which would break a line of the ini file, so it is stored
  // by number as "#13".
  port->Parity()->SetReplaceChar(13);
  port->Buffer()->SetInputSize(4096);
  port->Timeouts()->SetReadTotalConstant(25);
  port->FlowControl()->SetControlDTR(dtrEnable);
  // RTS toggle belongs to neither the hardware nor the software preset, so the FlowControl key is
  // expected to read "Custom" while the single flags carry the detail.
  port->FlowControl()->SetControlRTS(rtsToggle);
  port->FlowControl()->SetXoffChar(u' ');
  port->StoreSettings(stIniFile, UTF8ToString(ini));
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"EventChar", "U"},
      {"DiscardNull", "Yes"},
      {"Parity.Check", "Yes"},
      {"Parity.Replace", "No"},
      {"Parity.ReplaceChar", "#13"},
      {"Buffer.OutputSize", "1024"},
      {"Buffer.InputSize", "4096"},
      {"Timeouts.ReadInterval", "-1"},
      {"Timeouts.ReadTotalConstant", "25"},
      {"Timeouts.WriteTotalMultiplier", "100"},
      {"FlowControl.ControlRTS", "Toggle"},
      {"FlowControl.ControlDTR", "Enable"},
      {"FlowControl.OutCTSFlow", "No"},
      {"FlowControl.XonChar", "#17"},
      {"FlowControl.XoffChar", "#32"},  // a blank is not stored as itself
      {"FlowControl", "Custom"},
  };
  for (const Case& c : cases) EXPECT_EQ(Get(ini, "ComPort1", c.key), c.text) << c.key;
  EXPECT_EQ(Keys(ini, "ComPort1").find("CustomBaudRate"), std::string::npos);

  // Another port reads every group back.
  TComPort copy(nullptr);
  copy.SetName(u"ComPort1");
  // The reading port's own StoredProps decide which groups it loads, so they have to match those
  // of the port that stored.
  copy.SetStoredProps(port->StoredProps());
  copy.LoadSettings(stIniFile, UTF8ToString(ini));
  EXPECT_EQ(copy.Port(), port->Port());
  EXPECT_EQ(copy.EventChar(), u'U');
  EXPECT_TRUE(copy.DiscardNull());
  EXPECT_TRUE(copy.Parity()->Check());
  EXPECT_EQ(copy.Parity()->ReplaceChar(), 13);
  EXPECT_EQ(copy.Buffer()->InputSize(), 4096);
  EXPECT_EQ(copy.Timeouts()->ReadTotalConstant(), 25);
  EXPECT_EQ(copy.FlowControl()->ControlRTS(), rtsToggle);
  EXPECT_EQ(copy.FlowControl()->XoffChar(), u' ');
}

TEST_F(StoreTest, ReadingAnIniSectionKeepsWhatIsMissingAndConvertsOddTexts) {
  port->SetStoredProps({spBasic, spOthers, spFlowControl});
  // Set to true beforehand, so that a load which reset flags without a key would be noticed.
  port->FlowControl()->SetOutDSRFlow(true);
  port->SetDataBits(dbSix);
  // This is no rate name, so the conversion falls back to br9600 rather than keeping the old rate
  // or failing.
  Set("ComPort1", "BaudRate", "fast");
  // The number after "#" is reduced to one byte: 300 - 256 = 44.
  Set("ComPort1", "EventChar", "#300");
  Set("ComPort1", "DiscardNull", "yes");
  Set("ComPort1", "FlowControl.XonChar", "");
  // What follows "#" is not a number, and the character then reads as 0.
  Set("ComPort1", "FlowControl.XoffChar", "#x");
  Set("ComPort1", "FlowControl.ControlDTR", "HANDSHAKE");
  Set("ComPort1", "FlowControl.OutCTSFlow", "true");  // only "Yes" is true
  port->LoadSettings(stIniFile, UTF8ToString(ini));
  EXPECT_EQ(port->Port(), pty.SlaveName());  // no "Port" key
  EXPECT_EQ(port->BaudRate(), br9600);
  EXPECT_EQ(port->DataBits(), dbSix);
  EXPECT_EQ(port->EventChar(), 44);  // 300 mod 256
  EXPECT_TRUE(port->DiscardNull());
  EXPECT_EQ(port->FlowControl()->XonChar(), 0);
  EXPECT_EQ(port->FlowControl()->XoffChar(), 0);
  EXPECT_EQ(port->FlowControl()->ControlDTR(), dtrHandshake);
  EXPECT_FALSE(port->FlowControl()->OutCTSFlow());
  EXPECT_TRUE(port->FlowControl()->OutDSRFlow());  // no key: as it was

  // A custom rate without its number reads as 9600.
  Set("ComPort1", "BaudRate", "Custom");
  // A number other than 9600 is set first, which shows that the load replaces it instead of
  // leaving the old one in place.
  port->SetCustomBaudRate(1234);
  port->LoadSettings(stIniFile, UTF8ToString(ini));
  EXPECT_EQ(port->BaudRate(), brCustom);
  EXPECT_EQ(port->CustomBaudRate(), 9600);
}

TEST_F(StoreTest, LoadingIntoAnOpenPortAppliesTheSettingsOnce) {
  OpenQuiet();
  // The second pty gives the stored Port key a real device to move to while the first is open.
  PtyPair other;
  Set("ComPort1", "Port", other.SlavePath());
  Set("ComPort1", "BaudRate", "19200");
  Set("ComPort1", "Parity", "Odd");
  int opens = 0;
  unsigned rateWhenReopened = 0;
  port->OnAfterOpen = [&](TObject*) {
    ++opens;
    // The line's rate is captured inside the event, because after LoadSettings returns the moment
    // of reopening can no longer be observed.
    rateWhenReopened = RateOf(other);
  };
  port->LoadSettings(stIniFile, UTF8ToString(ini));
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(port->Connected());
  // The new name reopens the port at once; the settings follow when the load ends.
  EXPECT_NE(rateWhenReopened, 19200u);
  EXPECT_EQ(RateOf(other), 19200u);
  EXPECT_TRUE(LineOf(other).c_cflag & PARODD);
}

TEST_F(StoreTest, TheRegistryKeyIsThePathFollowedByThePortsName) {
  port->SetStoredProps({spBasic, spBuffer, spFlowControl});
  port->Buffer()->SetInputSize(4096);
  port->StoreSettings(stRegistry, u"HKEY_LOCAL_MACHINE\\A\\B");
  const std::string key = "HKEY_LOCAL_MACHINE\\A\\B\\ComPort1";
  EXPECT_EQ(Get(MachineFile(), key, "FlowControl.XonChar"), "sz:#17");
  EXPECT_EQ(Get(MachineFile(), key, "BaudRate"), "sz:9600");
  // Integers are stored as a dword in eight hex digits, so 4096 appears as 00001000, while texts
  // carry the prefix "sz:".
  EXPECT_EQ(Get(MachineFile(), key, "Buffer.InputSize"), "dword:00001000");
  EXPECT_EQ(Get(MachineFile(), key, "Port"), "sz:" + pty.SlavePath());

  // The root's name in any case; a trailing "\" is not doubled; another root's name is the
  // current user's.
  port->StoreSettings(stRegistry, u"hkey_current_user\\Software\\Gauge\\");
  EXPECT_EQ(Get(UserFile(), "HKEY_CURRENT_USER\\Software\\Gauge\\ComPort1", "Parity"), "sz:None");
  port->StoreSettings(stRegistry, u"HKEY_ELSEWHERE\\Software\\Other");
  EXPECT_EQ(Get(UserFile(), "HKEY_CURRENT_USER\\Software\\Other\\ComPort1", "DataBits"), "sz:8");
  // Nothing after the root's "\": the key is the name itself.
  port->StoreSettings(stRegistry, u"HKEY_CURRENT_USER\\");
  // The path ends right after the root, so no extra separator may appear between the root and the
  // port's name.
  EXPECT_EQ(Get(UserFile(), "HKEY_CURRENT_USER\\ComPort1", "StopBits"), "sz:1");

  TComPort copy(nullptr);
  copy.SetName(u"ComPort1");
  copy.SetStoredProps(port->StoredProps());
  copy.LoadSettings(stRegistry, u"HKEY_LOCAL_MACHINE\\A\\B");
  EXPECT_EQ(copy.Port(), port->Port());
  EXPECT_EQ(copy.Buffer()->InputSize(), 4096);
  // No preset was set on the port, and its flags must still read as fcNone after the trip through
  // the registry.
  EXPECT_EQ(copy.FlowControl()->FlowControl(), fcNone);
}

TEST_F(StoreTest, RegistryFailuresAreReportedAndKeepWhatWasReadBefore) {
  port->SetStoredProps({spBasic, spBuffer});
  port->SetBaudRate(br57600);
  port->StoreSettings(stRegistry, u"HKEY_CURRENT_USER\\Software\\Gauge");
  TRegistry reg;
  // TRegistry starts at the current user's root, so the path is given without it. The second
  // argument forbids creating the key.
  ASSERT_TRUE(reg.OpenKey(u"Software\\Gauge\\ComPort1", false));
  // One integer is removed from an otherwise complete key, so the load fails part way through and
  // not at the start.
  ASSERT_TRUE(reg.DeleteValue(u"Buffer.InputSize"));
  reg.CloseKey();

  TComPort copy(nullptr);
  copy.SetName(u"ComPort1");
  copy.SetStoredProps({spBasic, spBuffer});
  // 2048 differs from both the default 1024 and the usual test value 4096, so an untouched size
  // can be recognised.
  copy.Buffer()->SetInputSize(2048);
  EXPECT_EQ(MessageOf<EComPort>([&] { copy.LoadSettings(stRegistry, u"HKEY_CURRENT_USER\\Software\\Gauge"); }),
            u"Failed to load settings");
  EXPECT_EQ(copy.BaudRate(), br57600);             // read before the failure
  EXPECT_EQ(copy.Buffer()->OutputSize(), 1024);    // read before it as well
  EXPECT_EQ(copy.Buffer()->InputSize(), 2048);     // missing integer: the failure

  // A key that is not there: nothing is read (its absent values would blank the port's name).
  TComPort fresh(nullptr);
  fresh.SetName(u"ComPort9");
  // The port name is set to something other than the default COM1, so that both blanking and
  // resetting would show.
  fresh.SetPort(u"ttyS3");
  EXPECT_EQ(ErrorCodeOf([&] { fresh.LoadSettings(stRegistry, u"HKEY_CURRENT_USER\\Software\\Gauge"); }),
            CError_LoadFailed);
  EXPECT_EQ(fresh.Port(), u"ttyS3");
  // The leading "\" makes the path start at the root, whatever key was open before.
  EXPECT_FALSE(reg.KeyExists(u"\\Software\\Gauge\\ComPort9"));  // and nothing was made
  // A path without a root: nowhere to store or load.
  EXPECT_EQ(ErrorCodeOf([&] { fresh.StoreSettings(stRegistry, u"Software"); }), CError_StoreFailed);
  EXPECT_EQ(ErrorCodeOf([&] { fresh.LoadSettings(stRegistry, u"Software"); }), CError_LoadFailed);
}

TEST_F(StoreTest, AnIniFileThatCannotBeWrittenFailsToStore) {
  // The folder in the middle of the path does not exist, so the file cannot be created.
  const String unwritable = UTF8ToString((dir / "no such folder" / "ports.ini").string());
  // With no OnException handler the failure comes out as an EComPort exception.
  EXPECT_EQ(MessageOf<EComPort>([&] { port->StoreSettings(stIniFile, unwritable); }), u"Failed to store settings");
  std::vector<std::pair<TComExceptions, Int64>> reports;
  // Once a handler is attached, the same failure goes to it and StoreSettings returns normally, so
  // the call below needs no guard.
  port->OnException = [&](TObject*, TComExceptions kind, const String&, Int64 winError, const String&) {
    reports.emplace_back(kind, winError);
  };
  port->StoreSettings(stIniFile, unwritable);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, CE_StoreFailed);
  EXPECT_LE(reports[0].second, 0);  // no system error number
}

TEST_F(StoreTest, LoadingFromAMissingIniFileFailsAndChangesNothing) {
  port->SetStoredProps({spBasic, spOthers});
  port->SetBaudRate(br57600);
  // The rate and event character are given values of their own, so a load that fell back to
  // defaults would be visible afterwards.
  port->SetEventChar(u'U');
  const String missing = UTF8ToString((dir / "typo.ini").string());
  std::vector<TComExceptions> reports;
  port->OnException = [&](TObject*, TComExceptions kind, const String&, Int64 winError, const String&) {
    reports.push_back(kind);
    EXPECT_LE(winError, 0);  // no system error number
  };
  port->LoadSettings(stIniFile, missing);
  EXPECT_EQ(reports, std::vector<TComExceptions>{CE_LoadFailed});
  EXPECT_EQ(port->Port(), pty.SlaveName());
  EXPECT_EQ(port->BaudRate(), br57600);
  EXPECT_EQ(port->EventChar(), u'U');
  EXPECT_FALSE(std::filesystem::exists(dir / "typo.ini"));

  // Storing makes the file; loading it then succeeds, also for a section it does not hold.
  port->StoreSettings(stIniFile, missing);
  EXPECT_EQ(Get((dir / "typo.ini").string(), "ComPort1", "BaudRate"), "57600");
  TComPort other(nullptr);
  other.SetName(u"ComPort2");
  other.SetBaudRate(br1200);
  // An error code of 0 means the load raised nothing. The file exists but has no ComPort2 section,
  // which counts as every key missing, so the rate of 1200 stays.
  EXPECT_EQ(ErrorCodeOf([&] { other.LoadSettings(stIniFile, missing); }), 0);
  EXPECT_EQ(other.BaudRate(), br1200);
  port->LoadSettings(stIniFile, missing);
  // The count is still the one from the first load, so neither storing nor the second load
  // reported a failure.
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
