/*
 * Checks the connection and client classes from settings through opening and device state to
 * request checks and transaction IDs, without real hardware. Tests that need no open port build a
 * component on the stack, while the rest use the ActiveConnection fixture, whose connection is set
 * up for a scripted peer's port but left closed, so a test can change settings before it calls
 * Open. Refusals are compared as message text through ErrorOf, which also gives a fixed string
 * when nothing was raised. Order matters within a test, since the open state and the ID counter
 * carry over from one step to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modbus/ModbusComm.h"
#include "error_of.h"
#include "scripted_peer.h"

namespace {

TEST(ModbusConnection, Defaults) {
  TModbusConnection c(nullptr);
  EXPECT_EQ(c.Port(), u"COM1");
  EXPECT_EQ(c.BaudRate(), br19200);
  EXPECT_EQ(c.Parity(), psEven);
  EXPECT_EQ(c.SilentInterval(), 4u);
  EXPECT_EQ(c.MaxRetries(), 1u);
  EXPECT_EQ(c.ReceiveTimeout(), 1000u);
  EXPECT_EQ(c.TurnaroundDelay(), 100u);
  EXPECT_FALSE(c.Active());
  EXPECT_EQ(c.DeviceHandle(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(c.CountPendingTransactions(nullptr), 0);
}

TEST(ModbusConnection, SettingsThatNeedNoDevice) {
  TModbusConnection c(nullptr);
  // Giving a custom rate also switches the rate selector to brCustom, so no separate SetBaudRate
  // call is needed.
  c.SetCustomBaudRate(250000);
  EXPECT_EQ(c.BaudRate(), brCustom);
  // Zero is refused by raising, not by clamping, and the earlier value of 1 stays in force.
  EXPECT_EQ(ErrorOf([&] { c.SetMaxRetries(0); }), u"Value must be between 1 and 4294967295");
  EXPECT_EQ(c.MaxRetries(), 1u);
  EXPECT_EQ(ErrorOf([&] { c.ChangeDTR(true); }),
            u"Connection MUST be active for the requested action to be performed");
  // The connection's own write needs an open port too. It must raise before it takes a transaction
  // ID: the first ID read below is still 0.
  EXPECT_EQ(ErrorOf([&] { c.WriteSingleRegister(1, 2); }),
            u"Connection MUST be active for the requested action to be performed");
  // Transaction IDs are the connection's own counter.
  EXPECT_EQ(c.GetNextUniqueID(), 0u);
  // Reading the counter advances it, so a check like this uses up an ID and shifts the ones that
  // later requests get.
  EXPECT_EQ(c.GetNextUniqueID(), 1u);
}

TEST(ModbusConnection, OpenFailures) {
  TModbusConnection c(nullptr);
  std::vector<std::string> events;
  // The two handlers log to one list, so its content shows how far an open got. A failed open
  // leaves just "before": OnBeforeOpen runs ahead of the attempt, and OnAfterOpen is kept for
  // success.
  c.OnBeforeOpen = [&](TObject*) { events.push_back("before"); };
  c.OnAfterOpen = [&](TObject*) { events.push_back("after"); };
  c.SetPort(u"/dev/no-such-modbus-port");
  EXPECT_EQ(ErrorOf([&] { c.SetActive(true); }), u"Could not open serial port: No such file or directory (ENOENT)");
  EXPECT_FALSE(c.Active());
  EXPECT_EQ(events, (std::vector<std::string>{"before"}));
  // A port another program holds is busy, which its access-denied code alone would not tell.
  peer::ScriptedPeer peer;
  // The holder must be open before c tries the same port, as the clash is what produces the EBUSY
  // text. It stays open until the test ends.
  TModbusConnection holder(nullptr);
  holder.SetPort(peer.Port());
  holder.SetActive(true);
  c.SetPort(peer.Port());
  EXPECT_EQ(ErrorOf([&] { c.SetActive(true); }), u"Could not open serial port: Device or resource busy (EBUSY)");
  EXPECT_FALSE(c.Active());

  // With hooking on, the handle has to come from OnGetHookedPortHandle, which is not assigned
  // here. The open fails with the bare message, without a system reason after it.
  c.SetHookExistingPort(true);
  EXPECT_EQ(ErrorOf([&] { c.Open(); }), u"Could not open serial port");
  EXPECT_FALSE(c.Active());
}

TEST(ModbusConnection, ClientAndServerLists) {
  TComponent owner(nullptr);
  // The owner frees what is still alive when the test ends. Deleting the client and the connection
  // early is fine because a destroyed component leaves its owner's list, so nothing is freed
  // twice.
  auto* c = new TModbusConnection(&owner);
  auto* client = new TModbusClient(&owner);
  auto* server = new TModbusServer(&owner);
  // Binding from the client's side also enters it in the connection's list, which is why the
  // explicit RegisterClient below finds it there. A null client is ignored and leaves the count at
  // 1.
  client->SetConnection(c);
  server->SetConnection(c);
  c->RegisterClient(client);  // already there: not added twice
  c->RegisterClient(nullptr);
  EXPECT_EQ(c->ClientCount(), 1);
  EXPECT_EQ(c->ServerCount(), 1);
  EXPECT_EQ(c->Clients(0), client);
  EXPECT_THROW(c->Clients(1), EListError);
  // Unbinding works in both directions: a destroyed client leaves the connection's list, and
  // further down a destroyed connection resets the server's pointer to null, so neither side keeps
  // a dangling pointer.
  delete client;
  EXPECT_EQ(c->ClientCount(), 0);
  // A destroyed connection is dropped by what was bound to it.
  delete c;
  EXPECT_EQ(server->Connection(), nullptr);
}

// Members are destroyed in reverse order of declaration, so the owner frees the connection and
// client while the peer's port still exists. Keep line declared before owner.
struct ActiveConnection : ::testing::Test {
  peer::ScriptedPeer line;
  TComponent owner{nullptr};
  TModbusConnection* connection = new TModbusConnection(&owner);
  TModbusClient* client = new TModbusClient(&owner);

  ActiveConnection() {
    connection->SetPort(line.Port());
    connection->SetBaudRate(br9600);
    connection->SetParity(psNone);
    connection->SetSilentInterval(25);
    client->SetConnection(connection);
  }
};

TEST_F(ActiveConnection, GroupOneSettingsOnlyWhileInactive) {
  connection->SetPort(u"other");
  connection->SetPort(line.Port());
  connection->Open();
  // With 8 data bits, no parity and 1 stop bit a character counts as 9 bits: 9 x 25 x 1000 / 9600
  // = 23.4, rounded up to 24.
  EXPECT_EQ(connection->RealSilentInterval(), 24u);
  EXPECT_EQ(ErrorOf([&] { connection->SetPort(u"third"); }),
            u"Connection must NOT be active for the requested action to be performed");
  EXPECT_EQ(connection->Port(), line.Port());
  connection->SetPort(line.Port());  // the same value is accepted silently
  EXPECT_EQ(ErrorOf([&] { connection->SetTransmissionMode(tmASCII); }),
            u"Connection must NOT be active for the requested action to be performed");
  // Line settings apply at once to the open port.
  connection->SetBaudRate(br115200);
  // The interval is worked out again from the new rate: 9 x 4 x 1000 / 115200 = 0.3, which the
  // floor lifts to 16.
  connection->SetSilentInterval(4);
  EXPECT_EQ(connection->RealSilentInterval(), 16u);
  connection->SetSilentInterval(2000);
  EXPECT_EQ(connection->RealSilentInterval(), 157u);  // 9 bits x 2000 x 1000 / 115200 = 156.25
  EXPECT_TRUE(connection->Active());
  connection->Close();
  EXPECT_FALSE(connection->Active());
  EXPECT_EQ(connection->DeviceHandle(), INVALID_HANDLE_VALUE);
}

TEST_F(ActiveConnection, DeviceControlBlock) {
  // One flow control choice with the two line switches, and the DCB fields they must lead to. A
  // handshake overrides the switch of the line it drives: fcRtsCts gives RTS_CONTROL_HANDSHAKE
  // although rts is true, while DTR still follows dtr. fcRtsToggle starts with RTS off even when
  // rts is true.
  struct Case {
    TFlowControl flow;
    bool rts, dtr;
    DWORD rtsControl, dtrControl;
    bool cts, dsr;
  };
  const Case cases[] = {
      {fcNone, true, true, RTS_CONTROL_ENABLE, DTR_CONTROL_ENABLE, false, false},
      {fcNone, false, false, RTS_CONTROL_DISABLE, DTR_CONTROL_DISABLE, false, false},
      {fcRtsToggle, true, true, RTS_CONTROL_DISABLE, DTR_CONTROL_ENABLE, false, false},
      {fcRtsCts, true, true, RTS_CONTROL_HANDSHAKE, DTR_CONTROL_ENABLE, true, false},
      {fcDtrDsr, true, true, RTS_CONTROL_ENABLE, DTR_CONTROL_HANDSHAKE, false, true},
  };
  for (const Case& c : cases) {
    connection->SetFlowControl(c.flow);
    connection->SetRTSEnabled(c.rts);
    connection->SetDTREnabled(c.dtr);
    connection->Open();
    DCB dcb;
    // The settings are read back from the device itself, so this proves what the open wrote and
    // not merely what the connection remembers. ASSERT stops the test here, as the fields of dcb
    // would otherwise be uninitialised.
    ASSERT_TRUE(GetCommState(connection->DeviceHandle(), &dcb));
    EXPECT_EQ(dcb.BaudRate, 9600u) << c.flow;
    EXPECT_EQ(dcb.ByteSize, 8);
    EXPECT_EQ(dcb.Parity, NOPARITY);
    EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
    EXPECT_TRUE(dcb.fBinary);
    EXPECT_FALSE(dcb.fParity);
    EXPECT_FALSE(dcb.fOutX || dcb.fInX);
    EXPECT_EQ(dcb.XonChar, 0x11);
    EXPECT_EQ(dcb.XoffChar, 0x13);
    EXPECT_EQ(dcb.fRtsControl, c.rtsControl) << c.flow;
    EXPECT_EQ(dcb.fDtrControl, c.dtrControl) << c.flow;
    EXPECT_EQ(dcb.fOutxCtsFlow, c.cts) << c.flow;
    EXPECT_EQ(dcb.fOutxDsrFlow, c.dsr) << c.flow;
    // Closing ends the pass, so the next case sets its options on an inactive connection and has
    // them applied by a fresh Open.
    connection->Close();
  }
  // Line settings changed while open reach the device at once.
  connection->SetFlowControl(fcNone);
  connection->Open();
  // The device gets the plain number 250000. Choosing odd parity must also turn on fParity, which
  // was off for psNone in the loop above.
  connection->SetCustomBaudRate(250000);
  connection->SetParity(psOdd);
  connection->SetDataBits(db7);
  connection->SetStopBits(sb2);
  DCB dcb;
  ASSERT_TRUE(GetCommState(connection->DeviceHandle(), &dcb));
  EXPECT_EQ(dcb.BaudRate, 250000u);
  EXPECT_EQ(dcb.Parity, ODDPARITY);
  EXPECT_TRUE(dcb.fParity);
  EXPECT_EQ(dcb.ByteSize, 7);
  EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
}

TEST(ModbusClient, ExceptionTexts) {
  TModbusClient client(nullptr);
  EXPECT_EQ(client.ExceptionCodeToStr(6), u"Server is busy");
  EXPECT_EQ(client.ExceptionCodeToStr(12), u"Unknown exception code");
  EXPECT_EQ(client.ExceptionCodeToStr(0), u"Unknown exception code");
  // The handler gets the text by reference and may replace it. A code it leaves alone keeps the
  // built-in text, as code 8 shows below.
  client.OnTranslateExceptionCode = [](TObject*, Byte code, String& text) {
    if (code == 12) text = u"Vendor fault";
  };
  EXPECT_EQ(client.ExceptionCodeToStr(12), u"Vendor fault");
  EXPECT_EQ(client.ExceptionCodeToStr(8), u"Memory parity error");
  // Negative limits are stored as -1, whatever their size.
  client.SetMaxConsecutiveTimeouts(-5);
  EXPECT_EQ(client.MaxConsecutiveTimeouts(), -1);
}

TEST_F(ActiveConnection, FlowControlRefusals) {
  connection->SetFlowControl(fcDtrDsr);
  connection->Open();
  EXPECT_EQ(ErrorOf([&] { connection->ChangeDTR(true); }),
            u"Flow control is not valid for the requested action to be performed");
  // Just the line that the handshake drives is locked. Under fcDtrDsr RTS can still be switched by
  // hand, and under fcRtsCts DTR can; these calls are not wrapped, so an error from them would
  // fail the test.
  connection->ChangeRTS(false);
  connection->Close();
  connection->SetFlowControl(fcRtsCts);
  connection->Open();
  EXPECT_EQ(ErrorOf([&] { connection->ChangeRTS(true); }),
            u"Flow control is not valid for the requested action to be performed");
  connection->ChangeDTR(false);
}

TEST_F(ActiveConnection, RequestChecks) {
  EXPECT_EQ(ErrorOf([&] { client->ReadHoldingRegisters(0, 13); }), u"There is no active connection");
  EXPECT_EQ(connection->GetNextUniqueID(), 0u);  // the refused request took no ID
  connection->Open();
  connection->SetMaxRetries(1);
  // A null error marks a request that must be accepted.
  struct Case {
    const char* name;
    std::function<void()> request;
    const char16_t* error;
  };
  // Limits are tested on both sides where possible. Start plus count may reach 65536 but not pass
  // it: 65500 + 36 ends at register 65535, while 65500 + 37 would need register 65536. In a
  // combined read/write the write range is checked as well, even when the read range is valid.
  const std::vector<Case> cases = {
      {"125 registers", [&] { client->ReadHoldingRegisters(0, 125); }, nullptr},
      {"126 registers", [&] { client->ReadHoldingRegisters(0, 126); }, u"Register count must be between 1 and 125"},
      {"0 registers", [&] { client->ReadInputRegisters(0, 0); }, u"Register count must be between 1 and 125"},
      {"last register 65535", [&] { client->ReadHoldingRegisters(65500, 36); }, nullptr},
      {"past 65535", [&] { client->ReadHoldingRegisters(65500, 37); }, u"Starting register index is invalid (65500)"},
      {"2008 coils", [&] { client->ReadCoils(0, 2008); }, nullptr},
      {"2009 coils", [&] { client->ReadDiscreteInputs(0, 2009); }, u"Discrete i/o count must be between 1 and 2008"},
      {"coils past 65535", [&] { client->ReadCoils(65535, 2); }, u"Starting discrete i/o index is invalid (65535)"},
      {"124 written", [&] { client->WriteMultipleRegisters(0, TRegValues(124)); },
       u"Register count must be between 1 and 123"},
      {"none written", [&] { client->WriteMultipleRegisters(0, {}); }, u"Register count must be between 1 and 123"},
      {"1977 coils written", [&] { client->WriteMultipleCoils(0, TBitValues(1977)); },
       u"Discrete i/o count must be between 1 and 1976"},
      {"122 in read/write", [&] { client->ReadWriteMultipleRegisters(0, 1, 0, TRegValues(122)); },
       u"Register count must be between 1 and 121"},
      {"read/write write range", [&] { client->ReadWriteMultipleRegisters(0, 1, 65535, TRegValues(2)); },
       u"Starting register index is invalid (65535)"},
      {"custom 253 bytes", [&] { client->InitCustomTransaction(0x41, std::vector<Byte>(253), false); },
       u"Invalid request data size (253)"},
      {"empty file list", [&] { TModbusFileRecordList l; client->ReadFileRecord(&l); },
       u"File record list is empty or invalid"},
      {"36 file records", [&] {
         // Too many records are refused with the same message as an empty list.
         TModbusFileRecordList l;
         for (int i = 0; i < 36; ++i) l.Add(1, static_cast<Word>(i), 1);
         client->ReadFileRecord(&l);
       }, u"File record list is empty or invalid"},
      {"connection broadcast 1977 coils", [&] { connection->WriteMultipleCoils(0, TBitValues(1977)); },
       u"Discrete i/o count must be between 1 and 1976"},
  };
  for (const Case& c : cases) {
    String error = ErrorOf(c.request);
    // A null pointer cannot be turned into a String, so it is mapped to the text ErrorOf returns
    // when nothing was raised.
    EXPECT_EQ(error, c.error ? String(c.error) : u"(nothing raised)") << c.name;
  }
}

TEST_F(ActiveConnection, HookedPortIsUsedButNotClosed) {
  // Share mode 0 makes this handle exclusive, so the connection can become active only by using
  // the handle it is given, not by opening the port again.
  HANDLE port = CreateFileW(line.Port().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED, nullptr);
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  connection->SetHookExistingPort(true);
  connection->OnGetHookedPortHandle = [&](TObject*, HANDLE& h) { h = port; };
  connection->Open();
  EXPECT_EQ(connection->DeviceHandle(), port);
  connection->Close();
  // Still ours: a call on it works, and closing it is our job.
  EXPECT_TRUE(PurgeComm(port, PURGE_RXCLEAR));
  EXPECT_TRUE(CloseHandle(port));
}

TEST_F(ActiveConnection, IdsKeepCountingAcrossReopen) {
  // The responder returns an empty frame for any query, and the short receive timeout replaces the
  // default of 1000, so requests are not held up for long. IDs are given out per request, whether
  // or not it is answered, and Close does not reset them: 0 and 1 before, 2 after.
  line.SetResponder([](const peer::Frame&) { return peer::Frame{}; });
  connection->SetReceiveTimeout(10);
  connection->Open();
  EXPECT_EQ(client->WriteSingleRegister(100, 3), 0u);
  EXPECT_EQ(client->WriteSingleRegister(100, 3), 1u);
  connection->Close();
  connection->Open();
  EXPECT_EQ(client->ReadHoldingRegisters(0, 13), 2u);
}

}  // namespace
