#pragma once
// Ports over pseudo-terminal pairs: the port opens the slave, the test plays the far end through
// the master and reads the line settings the kernel holds for the slave.

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <memory>

#include "platform/classes/Application.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "serialport/CPort.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/Waiting.h"
#include "tests/platform/comm/PtyPair.h"

using namespace CPort;

// The rate and character size the kernel holds for the pty's slave.
inline termios2 LineOf(const PtyPair& pty) {
  termios2 t{};
  EXPECT_EQ(ioctl(pty.Master(), TCGETS2, &t), 0);
  return t;
}
inline unsigned RateOf(const PtyPair& pty) { return LineOf(pty).c_ospeed; }

// The code of the EComPort the action raises; 0 when it raises none.
template <typename Action>
Integer ErrorCodeOf(Action&& action) {
  try {
    action();
  } catch (const EComPort& e) {
    return e.Code();
  }
  return 0;
}

// A port named after the pty's slave, owned by the test, on the headless window system.
class PortTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    port = std::make_unique<TComPort>(nullptr);
    port->SetName(u"ComPort1");
    port->SetPort(pty.SlaveName());
  }
  void TearDown() override { port.reset(); }

  // The port opened without its event thread.
  void OpenQuiet() {
    port->SetEvents({});
    port->Open();
    ASSERT_TRUE(port->Connected());
  }

  PtyPair pty;
  std::unique_ptr<TApplication> ownApplication;
  std::unique_ptr<TComPort> port;
};
