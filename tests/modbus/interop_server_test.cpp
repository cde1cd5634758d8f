// An independent client (libmodbus) against our server over a pseudo-terminal: the functions the
// server answers, its refusals as exception replies, broadcasts, other addresses and bad frames.

#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "interop_peers.h"
#include "modbus/ModbusComm.h"

using namespace interop;

namespace {

// Addresses 0 to 99 exist in all four tables. The permission handlers enforce this bound, and the
// value handlers index the arrays with no check of their own.
constexpr int ItemCount = 100;
// The last valid address, so a multiple write starting at 97 meets the refusal only at its third
// item. As a constant that fits in a byte, it can also stand inside the braced byte lists of the
// raw queries.
constexpr Word RefusedRegister = 99;  // the server refuses writes here as an illegal value
// How long the peer waits for an answer that must come, however busy the machine.
constexpr int AnswerSeconds = 20;

class LibmodbusAgainstServer : public ::testing::Test {
protected:
  void SetUp() override {
    // Each table gets its own pattern, so an answer taken from the wrong table or a shifted
    // address shows up. Address 5, for example, holds coil 1, input 1, holding register 15 and
    // input register 0xF005.
    for (int i = 0; i < ItemCount; ++i) {
      Coils[i] = i % 2;
      Inputs[i] = i % 5 == 0;
      Holding[i] = Word(i * 3);
      InputRegs[i] = Word(0xF000 | i);
    }
    Connection = std::make_unique<TModbusConnection>(nullptr);
    Connection->SetPort(Link.Port());
    Connection->SetBaudRate(br9600);
    Connection->SetParity(psNone);
    Connection->SetConnectionMode(cmServer);
    Connection->OnInvalidFrameDiscard = [this](TObject*) { ++Discarded; };
    Server = std::make_unique<TModbusServer>(nullptr);
    Server->SetConnection(Connection.get());
    // The handlers below capture this by value because they run long after SetUp has returned.
    auto inRange = [](Word a) { return a < ItemCount; };
    Server->OnAcceptCommand = [](TObject*, Byte, bool& accept) { accept = true; };
    Server->OnCanReadCoil = Server->OnCanReadDiscreteInput = [=](TObject*, Word a, bool& allow) { allow = inRange(a); };
    Server->OnCanReadHoldingRegister = Server->OnCanReadInputRegister = [=](TObject*, Word a, bool& allow) {
      allow = inRange(a);
    };
    Server->OnCanWriteCoil = [=](TObject*, Word a, bool, TItemWriteStatus& s) {
      s = inRange(a) ? iwsAllowWrite : iwsIllegalAddress;
    };
    Server->OnCanWriteHoldingRegister = [=](TObject*, Word a, Word, TItemWriteStatus& s) {
      // The range is tested first: address 100 gives an illegal address (exception 2), 99 an
      // illegal value (exception 3), and 98 is written.
      s = !inRange(a) ? iwsIllegalAddress : a == RefusedRegister ? iwsIllegalValue : iwsAllowWrite;
    };
    Server->OnGetCoilValue = [this](TObject*, Word a, bool& v) { v = Coils[a]; };
    Server->OnGetDiscreteInputValue = [this](TObject*, Word a, bool& v) { v = Inputs[a]; };
    Server->OnGetHoldingRegisterValue = [this](TObject*, Word a, Word& v) { v = Holding[a]; };
    Server->OnGetInputRegisterValue = [this](TObject*, Word a, Word& v) { v = InputRegs[a]; };
    Server->OnSetCoilValue = [this](TObject*, Word a, bool v) { Coils[a] = v; };
    Server->OnSetHoldingRegisterValue = [this](TObject*, Word a, Word v) { Holding[a] = v; };
    // Activated last, so every handler is in place before the first query can arrive.
    Connection->SetActive(true);

    // Creating the context opens nothing, so the device name is only a placeholder. The client is
    // never connected; it talks through the master descriptor handed over on the next line, while
    // the RTU context still supplies addressing and CRC.
    Peer = modbus_new_rtu("/dev/null", 9600, 'N', 8, 1);
    modbus_set_socket(Peer, Link.Master);
    modbus_set_slave(Peer, 1);
    modbus_set_response_timeout(Peer, AnswerSeconds, 0);
  }
  void TearDown() override {
    // Freeing the context does not close the descriptor it was given. The server goes before the
    // connection it points to.
    modbus_free(Peer);
    Server.reset();
    Connection.reset();
  }

  // Runs the peer's call on its own thread while this (the GUI) thread serves the server.
  template <class F>
  auto Peer_(F&& call) {
    // The async policy is required: a deferred call would never report ready while this thread
    // pumps. If the pump gives up, get() still blocks until the call returns, which the client's
    // response timeout bounds.
    auto result = std::async(std::launch::async, std::forward<F>(call));
    EXPECT_TRUE(PumpUntil([&] { return result.wait_for(0s) == std::future_status::ready; }));
    return result.get();
  }
  // A raw query (libmodbus adds the CRC); the exception code of the reply, 0 for a normal one,
  // -1 for none.
  int RawQuery(std::vector<uint8_t> query) {
    return Peer_([&] {
      if (modbus_send_raw_request(Peer, query.data(), int(query.size())) < 0) return -1;
      uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
      const int length = modbus_receive_confirmation(Peer, reply);
      if (length < 0) return -1;
      // An exception reply is five bytes: address, function with the top bit set, code and two CRC
      // bytes. A refused read 0x03 comes back as 01 83 02 plus CRC and yields 2.
      return length == 5 && reply[1] == (query[1] | 0x80) ? int(reply[2]) : 0;
    });
  }

  PtyLink Link;
  std::unique_ptr<TModbusConnection> Connection;
  std::unique_ptr<TModbusServer> Server;
  modbus_t* Peer = nullptr;
  bool Coils[ItemCount], Inputs[ItemCount];
  Word Holding[ItemCount], InputRegs[ItemCount];
  int Discarded = 0;
};

TEST_F(LibmodbusAgainstServer, ReadsEveryKindOfItem) {
  uint8_t bits[20], inputs[20];
  uint16_t regs[10], inputRegs[125];
  // Starts at an odd address and asks for 20 bits, so the answer is not aligned to the table and
  // its third data byte is only partly used.
  EXPECT_EQ(Peer_([&] { return modbus_read_bits(Peer, 5, 20, bits); }), 20);
  EXPECT_EQ(Peer_([&] { return modbus_read_input_bits(Peer, 0, 20, inputs); }), 20);
  // Registers 90 to 99: the range ends exactly on the last valid address.
  EXPECT_EQ(Peer_([&] { return modbus_read_registers(Peer, 90, 10, regs); }), 10);
  EXPECT_EQ(Peer_([&] { return modbus_read_input_registers(Peer, 0, 100, inputRegs); }), 100);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(bits[i], Coils[5 + i]) << i;
    EXPECT_EQ(inputs[i], Inputs[i]) << i;
  }
  for (int i = 0; i < 10; ++i) EXPECT_EQ(regs[i], Holding[90 + i]);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(inputRegs[i], InputRegs[i]);
}

TEST_F(LibmodbusAgainstServer, WritesChangeTheItems) {
  const uint8_t bits[10] = {1, 1, 0, 0, 1, 0, 1, 1, 1, 0};
  const uint16_t regs[3] = {0xDEAD, 0xBEEF, 0};
  // The client's calls return the number of items written, or -1 on failure, which the expected
  // values rely on.
  EXPECT_EQ(Peer_([&] { return modbus_write_bit(Peer, 0, 1); }), 1);
  EXPECT_EQ(Peer_([&] { return modbus_write_register(Peer, 7, 0x1234); }), 1);
  EXPECT_EQ(Peer_([&] { return modbus_write_bits(Peer, 40, 10, bits); }), 10);
  EXPECT_EQ(Peer_([&] { return modbus_write_registers(Peer, 60, 3, regs); }), 3);
  EXPECT_TRUE(Coils[0]);
  EXPECT_EQ(Holding[7], 0x1234);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Coils[40 + i], bool(bits[i])) << i;
  EXPECT_EQ(Holding[60], 0xDEAD);
  EXPECT_EQ(Holding[61], 0xBEEF);
  // Register 62 starts as 186, so reading zero proves the third value was stored.
  EXPECT_EQ(Holding[62], 0);
}

TEST_F(LibmodbusAgainstServer, RefusalsAreExceptionReplies) {
  // The expected codes are 1 for an unsupported function, 2 for a bad address and 3 for a bad
  // value or count. The accept handler agrees to every command, so each 1 is the server's own
  // refusal. The read from 0x5A asks for 11 registers, 90 to 100, and fails only on its last.
  struct Case {
    const char* what;
    std::vector<uint8_t> query;
    int code;
  } cases[] = {
      {"126 registers", {1, 0x03, 0x00, 0x00, 0x00, 0x7E}, 3},
      {"no registers", {1, 0x03, 0x00, 0x00, 0x00, 0x00}, 3},
      {"range past 65535", {1, 0x03, 0xFF, 0xFF, 0x00, 0x02}, 2},
      {"registers the server refuses to read", {1, 0x03, 0x00, 0x5A, 0x00, 0x0B}, 2},
      {"2009 coils", {1, 0x01, 0x00, 0x00, 0x07, 0xD9}, 3},
      {"coil value other than 0000/FF00", {1, 0x05, 0x00, 0x01, 0x12, 0x34}, 3},
      {"register write refused as a value", {1, 0x06, 0x00, RefusedRegister, 0x00, 0x01}, 3},
      {"register write outside", {1, 0x06, 0x01, 0x00, 0x00, 0x01}, 2},
      {"report server id", {1, 0x11}, 1},
      {"mask write", {1, 0x16, 0x00, 0x01, 0x00, 0xF2, 0x00, 0x25}, 1},
      {"read/write registers", {1, 0x17, 0, 0, 0, 1, 0, 2, 0, 1, 2, 0, 9}, 1},
      {"command 0x41", {1, 0x41, 0x00}, 1},
      // The data stop before what the count asks for: the CRC must not be taken as values.
      {"register values cut short", {1, 0x10, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01}, 3},
      {"coil bits cut short", {1, 0x0F, 0x00, 0x00, 0x00, 0x10, 0x02, 0xFF}, 3},
  };
  for (auto& c : cases) EXPECT_EQ(RawQuery(c.query), c.code) << c.what;
  EXPECT_EQ(Holding[RefusedRegister], RefusedRegister * 3) << "a refused write changes nothing";
  // The shortened writes both start at address 0. Had their leading data been applied, this
  // register would hold 1 and the coil below would be set.
  EXPECT_EQ(Holding[0], 0);
  EXPECT_FALSE(Coils[0]);
}

TEST_F(LibmodbusAgainstServer, ARefusedItemInAMultipleWriteChangesNothing) {
  const uint16_t regs[3] = {1, 2, 3};
  // errno belongs to the thread, so it must be read inside the lambda, on the thread that made the
  // call. The client reports exception code 3 as its base number plus 3.
  EXPECT_EQ(Peer_([&] { return modbus_write_registers(Peer, 97, 3, regs) < 0 ? errno : 0; }),
            int(MODBUS_ENOBASE) + 3);
  EXPECT_EQ(Holding[97], 97 * 3);
  EXPECT_EQ(Holding[98], 98 * 3);
}

TEST_F(LibmodbusAgainstServer, BroadcastWritesAreAppliedAndNotAnswered) {
  modbus_set_slave(Peer, 0);
  modbus_set_response_timeout(Peer, 0, 200000);  // libmodbus waits this long after a broadcast
  // The result is ignored, since no reply can confirm a broadcast; the register, which starts as
  // 9, shows whether it was applied.
  Peer_([&] { return modbus_write_register(Peer, 3, 0x0F0F); });
  ASSERT_TRUE(PumpUntil([&] { return Holding[3] == 0x0F0F; }));
  // An answer to the broadcast would come before the answer to this read and fail it.
  modbus_set_slave(Peer, 1);
  // The full patience is restored, because this read must be answered even on a slow machine.
  modbus_set_response_timeout(Peer, AnswerSeconds, 0);
  uint16_t reg;
  EXPECT_EQ(Peer_([&] { return modbus_read_registers(Peer, 3, 1, &reg); }), 1);
  EXPECT_EQ(reg, 0x0F0F);
  EXPECT_TRUE(Link.ReadUntilQuiet(200ms, 200ms).empty());
}

TEST_F(LibmodbusAgainstServer, OtherAddressesAndBadFramesGetNoAnswer) {
  modbus_set_slave(Peer, 5);
  modbus_set_response_timeout(Peer, 0, 300000);
  uint16_t reg;
  // Address 5 belongs to no server here, so a timeout is the expected outcome, and the short limit
  // keeps the wait brief.
  EXPECT_EQ(Peer_([&] { return modbus_read_registers(Peer, 0, 1, &reg) < 0 ? errno : 0; }), ETIMEDOUT);

  // Written straight to the line because the client would append a correct CRC.
  Link.Write({0x01, 0x03, 0x00, 0x00, 0x00, 0x0D, 0x84, 0x0E});  // CRC off by one
  // Waiting for the discard proves that the server has dealt with the frame, so the silence
  // checked next is not just a late reader.
  ASSERT_TRUE(PumpUntil([&] { return Discarded >= 1; }));
  EXPECT_TRUE(Link.ReadUntilQuiet(200ms, 200ms).empty());

  // Still serving afterwards.
  modbus_set_slave(Peer, 1);
  modbus_set_response_timeout(Peer, AnswerSeconds, 0);
  EXPECT_EQ(Peer_([&] { return modbus_read_registers(Peer, 2, 1, &reg); }), 1);
  EXPECT_EQ(reg, 6);
}

}  // namespace
