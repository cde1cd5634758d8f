// ASCII framing against pymodbus (its framer, message classes and data store) in both roles,
// over the pacing relay's pair of pseudo-terminals. Skipped when pymodbus is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

// FG_SOURCE_DIR comes from the build as a string literal and is joined to the path at compile
// time, so the peer script is found whatever folder the test runs from.
const std::string PeerScript =
    std::string(FG_SOURCE_DIR "/tests/modbus/interop_ascii_peer.py");

// Lets the interpreter try the import: a missing module and a missing /usr/bin/python3 both give a
// non-zero status, so either one skips the tests instead of failing them.
bool PymodbusPresent() {
  return std::system("/usr/bin/python3 -c 'import pymodbus.framer.ascii_framer' >/dev/null 2>&1") == 0;
}

class AsciiAgainstPymodbus : public ::testing::Test {
protected:
  void SetUp() override {
    if (!PymodbusPresent()) GTEST_SKIP() << "pymodbus (python3-pymodbus) is not installed";
    // Waits for two announced lines, one for each end of the relay. Port(0) is opened by our
    // connection and Line(1) is handed to the Python peer.
    Relay = std::make_unique<ChildProcess>(std::vector<std::string>{ToolPath("pacing-relay"), "--baud", "115200"}, 2);
    Connection = std::make_unique<TModbusConnection>(nullptr);
    Connection->SetPort(Relay->Port(0));
    Connection->SetBaudRate(br115200);
    Connection->SetParity(psNone);
    Connection->SetTransmissionMode(tmASCII);
    Connection->SetSilentInterval(50);
    Connection->SetReceiveTimeout(10000);  // the Python peer may be slow on a busy machine
  }
  // Also runs after a skip, when these pointers are still null. The client and server go before
  // the connection they were attached to by raw pointer, and the relay goes last because it
  // carries the line for both sides.
  void TearDown() override {
    Client.reset();
    Server.reset();
    Connection.reset();
    Peer.reset();
    Relay.reset();
  }

  std::unique_ptr<ChildProcess> Relay, Peer;
  std::unique_ptr<TModbusConnection> Connection;
  std::unique_ptr<TModbusClient> Client;
  std::unique_ptr<TModbusServer> Server;
};

TEST_F(AsciiAgainstPymodbus, OurClientAgainstTheirServer) {
  // The constructor returns only once the peer has printed a line, so the first query is not sent
  // before the server has reported itself ready.
  Peer = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/python3", PeerScript, "server", Relay->Line(1)}, 1);
  ASSERT_EQ(Peer->Line(0), "ready");
  Connection->SetActive(true);
  Client = std::make_unique<TModbusClient>(nullptr);
  Client->SetConnection(Connection.get());
  std::vector<std::pair<TTransactionInfo, TRegValues>> regs;
  std::vector<TBitValues> bits;
  int writes = 0;
  Client->OnHoldingRegistersRead = [&](TObject*, const TTransactionInfo& info, Word, Word, const TRegValues& v) {
    regs.push_back({info, v});
  };
  Client->OnCoilsRead = [&](TObject*, const TTransactionInfo&, Word, Word, const TBitValues& v) { bits.push_back(v); };
  Client->OnSingleRegisterWrite = [&](TObject*, const TTransactionInfo& info, Word, Word) {
    writes += info.Reply == srNormalReply;
  };

  Client->ReadHoldingRegisters(0, 13);
  Client->WriteSingleRegister(50, 8);
  Client->ReadHoldingRegisters(50, 1);
  Client->ReadCoils(0, 10);
  Client->ReadHoldingRegisters(95, 10);
  // The write is not waited for by name: it was queued ahead of the last read, so its count is
  // checked once that read has completed.
  ASSERT_TRUE(PumpUntil([&] { return regs.size() == 3 && bits.size() == 1; }));

  EXPECT_EQ(regs[0].first.Reply, srNormalReply);
  TRegValues want;
  for (Word i = 0; i < 13; ++i) want.push_back(Word(7 * i));
  EXPECT_EQ(regs[0].second, want);
  EXPECT_EQ(writes, 1);
  // Register 50 held 350 if it followed the 7 * i pattern, so reading 8 shows that the write took
  // effect at the peer.
  EXPECT_EQ(regs[1].second, TRegValues{8});
  EXPECT_EQ(bits[0], (TBitValues{0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  // The read of 95 to 104 runs past what the peer serves and must come back as an exception, not
  // as a shortened list.
  EXPECT_EQ(regs[2].first.Reply, srExceptionReply);
  EXPECT_EQ(regs[2].first.ExceptionCode, 2);
}

TEST_F(AsciiAgainstPymodbus, TheirClientAgainstOurServer) {
  Connection->SetConnectionMode(cmServer);
  Server = std::make_unique<TModbusServer>(nullptr);
  Server->SetConnection(Connection.get());
  Word holding[100];
  bool coils[100] = {};
  for (Word i = 0; i < 100; ++i) holding[i] = Word(1000 + i);
  Server->OnAcceptCommand = [](TObject*, Byte, bool& accept) { accept = true; };
  // The limit equals the size of both arrays. The value handlers below index them without a check
  // of their own, so the two must change together.
  Server->OnCanReadHoldingRegister = Server->OnCanReadCoil = [](TObject*, Word a, bool& allow) { allow = a < 100; };
  Server->OnCanWriteHoldingRegister = [](TObject*, Word a, Word, TItemWriteStatus& s) {
    s = a < 100 ? iwsAllowWrite : iwsIllegalAddress;
  };
  Server->OnCanWriteCoil = [](TObject*, Word a, bool, TItemWriteStatus& s) {
    s = a < 100 ? iwsAllowWrite : iwsIllegalAddress;
  };
  Server->OnGetHoldingRegisterValue = [&](TObject*, Word a, Word& v) { v = holding[a]; };
  Server->OnSetHoldingRegisterValue = [&](TObject*, Word a, Word v) { holding[a] = v; };
  Server->OnGetCoilValue = [&](TObject*, Word a, bool& v) { v = coils[a]; };
  Server->OnSetCoilValue = [&](TObject*, Word a, bool v) { coils[a] = v; };
  Connection->SetActive(true);

  // Zero announced lines, because the constructor does not run messages while it waits. The peer's
  // output is collected in the loop below, which keeps our server's events flowing.
  Peer = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/python3", PeerScript, "client", Relay->Line(1)}, 0);
  ASSERT_TRUE(PumpUntil([&] {
    Peer->ReadOutput();
    auto lines = Peer->Lines();
    return !lines.empty() && lines.back() == "done";
  }));
  // The coil line follows from the write before it: three coils from address 3 are set to 1 0 1,
  // and the other seven keep their initial 0.
  const std::vector<std::string> expected = {
      "read_holding 1000 1001 1002 1003 1004 1005 1006 1007 1008 1009 1010 1011 1012",
      "write_single 50 8",
      "write_multiple 10 3",
      "write_coils 3 3",
      "read_coils 0 0 0 1 0 1 0 0 0 0",
      "read_outside 2",
      "done"};
  EXPECT_EQ(Peer->Lines(), expected);
  EXPECT_EQ(holding[50], 8);
  EXPECT_EQ(holding[10], 0xAAAA);
  EXPECT_EQ(holding[11], 0x5555);
  EXPECT_EQ(holding[12], 1);
}

}  // namespace
