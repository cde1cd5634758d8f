// Opening serial devices and programming their line settings.

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include "tests/platform/comm/PtyPair.h"

namespace {

// Exercises the Win32-style serial calls on pseudo-terminals, so no serial hardware is needed.
// Most tests create a PtyPair, open its slave as a port, program it through a DCB or COMMTIMEOUTS,
// and read the settings back. Where the kernel's view matters, the helpers ask it directly, apart
// from the calls under test. Several tests run a table of cases over one open port, so a case must
// either set what it checks or start from the shared 9600 baud baseline.
HANDLE Open(const String& name) {
  return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                     nullptr);
}

// TCGETS2 fills c_ospeed with the rate as a plain number, which lets callers compare rates that
// have no B constant. A failed ioctl is recorded without stopping the test, and the caller then
// sees an all-zero structure.
termios2 SlaveTermios(const PtyPair& pty) {
  // The slave's settings as the kernel holds them (asked on the master, which reports its slave's).
  termios2 t{};
  EXPECT_EQ(ioctl(pty.Master(), TCGETS2, &t), 0);
  return t;
}

// Whether the kernel refuses unprivileged opens of the slave.
int KernelExclusive(const PtyPair& pty) {
  // O_NOCTTY keeps the slave from becoming the test's controlling terminal.
  const int fd = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);  // allowed: tests run privileged
  if (fd < 0) return -1;
  // Stays -1 if the query fails, the same answer as for a refused open, so a failure matches
  // neither the 1 nor the 0 that callers expect.
  int exclusive = -1;
  ioctl(fd, TIOCGEXCL, &exclusive);
  close(fd);
  return exclusive;
}

// Parity and StopBits keep the values a new DCB starts with. XonChar and XoffChar must differ,
// because equal ones are refused once fOutX is on.
DCB NineSixEightN1() {
  DCB dcb;
  dcb.BaudRate = CBR_9600;
  dcb.ByteSize = 8;
  dcb.fBinary = true;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.XonChar = 17;
  dcb.XoffChar = 19;
  return dcb;
}

}  // namespace

TEST(CommPort, OpensByNameOrPathExclusivelyAndCloses) {
  PtyPair pty;
  const String path = pty.SlaveName();                      // "/dev/pts/N"
  const String underDev = path.substr(5);                   // "pts/N" is found under /dev
  // All four spellings must reach the same slave. Each round opens it afresh, so a close that did
  // not release the port would fail the next round.
  for (const String& name : {path, u"\\\\.\\" + path, underDev, u"\\\\.\\" + underDev}) {
    SCOPED_TRACE(UTF8Encode(name));
    HANDLE port = Open(name);
    ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
    // A port in use is refused as on a PC, even to a process with every privilege.
    SetLastError(0);
    // The second open uses the full path whatever spelling the first one had, so a port opened as
    // "pts/3" must also block "/dev/pts/3".
    EXPECT_EQ(Open(path), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(KernelExclusive(pty), 1);
    EXPECT_TRUE(CloseHandle(port));
    EXPECT_EQ(KernelExclusive(pty), 0);  // open to the next user again
    EXPECT_FALSE(SetupComm(port, 1024, 1024));  // the handle is gone
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  }
}

TEST(CommPort, MissingDeviceAndNonPortsAreRefused) {
  struct Case {
    String name;
    DWORD error;
  } cases[] = {
      {u"\\\\.\\COM1", ERROR_FILE_NOT_FOUND},  // "Unable to open com port (Error: 2)"
      {u"/dev/ttyNoSuchPort", ERROR_FILE_NOT_FOUND},
      {u"/dev/null", Win32ErrorFromErrno(ENOTTY)},
  };
  // /dev/null exists and can be opened, so its expected error is the one for ENOTTY, the errno for
  // a terminal request on something that is no terminal.
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.name));
    // Two cases in a row expect the same code, so a leftover error could pass for a new one.
    SetLastError(0);
    EXPECT_EQ(Open(c.name), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_NE(SysErrorMessage(GetLastError()), u"");
  }
  // A handle that is no port: every call says so.
  HANDLE event = CreateEvent(nullptr, true, false, nullptr);
  DCB dcb;
  EXPECT_FALSE(GetCommState(event, &dcb));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(PurgeComm(event, PURGE_RXCLEAR));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseHandle(event);
}

TEST(CommPort, SettingsRoundTripAndReachTheKernel) {
  struct Case {
    DWORD baud;
    Byte byteSize, parity, stopBits;
    bool ctsFlow, xonXoff;
    tcflag_t parityBits;  // what the kernel keeps of them (a pty forces 8 bits, no parity enable)
  } cases[] = {
      {CBR_9600, 8, NOPARITY, ONESTOPBIT, false, false, 0},
      {CBR_19200, 7, EVENPARITY, TWOSTOPBITS, true, false, 0},
      {CBR_14400, 8, ODDPARITY, ONESTOPBIT, false, true, PARODD},  // no B constant: BOTHER
      {CBR_256000, 6, MARKPARITY, TWOSTOPBITS, false, false, PARODD | CMSPAR},
      {250000, 5, SPACEPARITY, ONE5STOPBITS, true, true, CMSPAR},  // custom rate
      {CBR_110, 8, NOPARITY, TWOSTOPBITS, false, false, 0},
  };
  // The port stays open across the cases, so each must also clear what the last one set: after
  // 250000 baud with space parity and both flow controls, the 110 baud case expects none of those
  // bits.
  PtyPair pty;
  OpenPort port(pty);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    DCB dcb = NineSixEightN1();
    dcb.BaudRate = c.baud;
    dcb.ByteSize = c.byteSize;
    dcb.Parity = c.parity;
    dcb.fParity = c.parity != NOPARITY;
    dcb.StopBits = c.stopBits;
    dcb.fOutxCtsFlow = c.ctsFlow;
    // The kernel has a single CRTSCTS flag for both directions, so the CTS and RTS halves are
    // switched together.
    dcb.fRtsControl = c.ctsFlow ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    dcb.fOutX = dcb.fInX = c.xonXoff;
    // Kept without kernel support, read back unchanged.
    dcb.fDtrControl = DTR_CONTROL_HANDSHAKE;
    dcb.fDsrSensitivity = true;
    dcb.fTXContinueOnXoff = true;
    dcb.XonLim = 100;
    dcb.XoffLim = 200;
    dcb.EvtChar = '\n';
    ASSERT_TRUE(SetCommState(port.handle, &dcb)) << GetLastError();

    DCB back;
    ASSERT_TRUE(GetCommState(port.handle, &back));
    // Comparing the packed word covers every flag it holds at once, including those the kernel has
    // no place for.
    EXPECT_EQ(DcbFlags(back), DcbFlags(dcb));
    EXPECT_EQ(back.BaudRate, c.baud);
    EXPECT_EQ(back.ByteSize, c.byteSize);
    EXPECT_EQ(back.Parity, c.parity);
    EXPECT_EQ(back.StopBits, c.stopBits);
    EXPECT_EQ(back.XonLim, 100);
    EXPECT_EQ(back.XoffLim, 200);
    EXPECT_EQ(back.EvtChar, '\n');

    const termios2 t = SlaveTermios(pty);
    EXPECT_EQ(t.c_ospeed, c.baud);
    // Even parity gives 0 here, just like no parity; the INPCK check below tells them apart. Mark
    // sets both bits and space only CMSPAR.
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), c.parityBits);
    // One bit stands for both 1.5 and 2 stop bits, so only the DCB read back shows which was asked
    // for.
    EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stopBits != ONESTOPBIT);
    EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.ctsFlow);
    EXPECT_EQ((t.c_iflag & IXON) != 0, c.xonXoff);
    EXPECT_EQ((t.c_iflag & IXOFF) != 0, c.xonXoff);
    EXPECT_EQ((t.c_iflag & INPCK) != 0, c.parity != NOPARITY);
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(t.c_cc[VSTOP], 19);
    EXPECT_EQ(t.c_cc[VMIN], 0);  // reads never wait in the kernel
    // ICANON would hold bytes back until a line ends, ECHO would send input back to the master,
    // and ISIG would turn some bytes into signals.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
  }
}

TEST(CommPort, SettingsChangeWhileBytesFlow) {
  PtyPair pty;
  OpenPort port(pty);
  DCB dcb = NineSixEightN1();
  ASSERT_TRUE(SetCommState(port.handle, &dcb));
  // These bytes are still unread when the rate changes, so applying settings in a way that flushes
  // input would lose them.
  pty.Send("ab");
  dcb.BaudRate = CBR_115200;
  ASSERT_TRUE(SetCommState(port.handle, &dcb));  // applied again while open: nothing is lost
  pty.Send("cd");
  Overlapped ov;
  char buffer[8] = {};
  DWORD read = 0;
  COMMTIMEOUTS timeouts{0, 0, kSettleMs, 0, 0};  // a lost byte shows, a slow one does not
  ASSERT_TRUE(SetCommTimeouts(port.handle, &timeouts));
  // A false return can mean the read is still pending; the second call then waits for it to finish
  // and fills in the count.
  ASSERT_TRUE(ReadFile(port.handle, buffer, 4, &read, &ov.record) ||
              GetOverlappedResult(port.handle, &ov.record, &read, true));
  // The string is built from the count read, so a timeout after three bytes gives a shorter string
  // and not padding.
  EXPECT_EQ(std::string(buffer, read), "abcd");
}

TEST(CommPort, RefusesImpossibleSettings) {
  struct Case {
    const char* what;
    void (*change)(DCB&);
  } cases[] = {
      {"rate 0", [](DCB& d) { d.BaudRate = 0; }},
      {"4 data bits", [](DCB& d) { d.ByteSize = 4; }},
      {"9 data bits", [](DCB& d) { d.ByteSize = 9; }},
      {"parity 5", [](DCB& d) { d.Parity = 5; }},
      {"stop bits 3", [](DCB& d) { d.StopBits = 3; }},
      {"1.5 stop bits with 8 data bits", [](DCB& d) { d.StopBits = ONE5STOPBITS; }},
      {"2 stop bits with 5 data bits", [](DCB& d) { d.ByteSize = 5, d.StopBits = TWOSTOPBITS; }},
      {"XON equal to XOFF", [](DCB& d) { d.fOutX = true, d.XoffChar = d.XonChar; }},
  };
  PtyPair pty;
  OpenPort port(pty);
  const DCB good = NineSixEightN1();
  ASSERT_TRUE(SetCommState(port.handle, &good));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from a fresh copy keeps each refusal down to the one change named. ONE5STOPBITS,
    // refused here with 8 data bits, is accepted with 5 in the round-trip test.
    DCB dcb = good;
    c.change(dcb);
    EXPECT_FALSE(SetCommState(port.handle, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DCB back;
    ASSERT_TRUE(GetCommState(port.handle, &back));
    EXPECT_EQ(back.BaudRate, good.BaudRate);  // the old settings stay
    EXPECT_EQ(back.ByteSize, good.ByteSize);
  }
}

TEST(CommPort, FlagWordMatchesTheWin32Layout) {
  struct Case {
    // RTS control takes two bits: 0x2000 is the value 2, handshake, and 0x3000 is 3, toggle. DTR
    // control does the same lower down, where 0x0020 is handshake.
    DWORD flags;
    void (*check)(const DCB&);
  } cases[] = {
      {0x0001, [](const DCB& d) { EXPECT_TRUE(d.fBinary); }},
      {0x0004 | 0x2000, [](const DCB& d) { EXPECT_TRUE(d.fOutxCtsFlow && d.fRtsControl == RTS_CONTROL_HANDSHAKE); }},
      {0x0008 | 0x0020, [](const DCB& d) { EXPECT_TRUE(d.fOutxDsrFlow && d.fDtrControl == DTR_CONTROL_HANDSHAKE); }},
      {0x3000, [](const DCB& d) { EXPECT_EQ(d.fRtsControl, RTS_CONTROL_TOGGLE); }},
      {0x0040 | 0x0080, [](const DCB& d) { EXPECT_TRUE(d.fDsrSensitivity && d.fTXContinueOnXoff); }},
      {0x0100 | 0x0200, [](const DCB& d) { EXPECT_TRUE(d.fOutX && d.fInX); }},
      {0x0400 | 0x0800 | 0x4000, [](const DCB& d) { EXPECT_TRUE(d.fErrorChar && d.fNull && d.fAbortOnError); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    DCB dcb;
    SetDcbFlags(dcb, c.flags);
    c.check(dcb);
    // Packing again must give exactly the same word, which also catches a bit that sets a second
    // field by mistake.
    EXPECT_EQ(DcbFlags(dcb), c.flags);
  }
  COMSTAT stat;
  stat.fCtsHold = stat.fXoffHold = stat.fTxim = true;
  // The three flags are not neighbours, so the sum 0x49 also checks the gaps left for the fields
  // between them.
  EXPECT_EQ(ComStatFlags(stat), 0x1u | 0x8u | 0x40u);
}

TEST(CommPort, TimeoutsRoundTripAndRefuseTheAllMaximumRead) {
  PtyPair pty;
  OpenPort port(pty);
  const COMMTIMEOUTS set{MAXDWORD, 0, 0, 100, 1000};
  ASSERT_TRUE(SetCommTimeouts(port.handle, &set));
  COMMTIMEOUTS back;
  ASSERT_TRUE(GetCommTimeouts(port.handle, &back));
  EXPECT_EQ(back.ReadIntervalTimeout, MAXDWORD);
  EXPECT_EQ(back.WriteTotalTimeoutMultiplier, 100u);
  EXPECT_EQ(back.WriteTotalTimeoutConstant, 1000u);
  // Only the read fields differ in kind from the accepted set: there MAXDWORD stands in the
  // interval alone, with both totals 0.
  const COMMTIMEOUTS bad{MAXDWORD, MAXDWORD, MAXDWORD, 0, 0};
  EXPECT_FALSE(SetCommTimeouts(port.handle, &bad));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CommPort, LineControlOnADeviceWithoutModemLines) {
  PtyPair pty;
  OpenPort port(pty);
  // A pseudo-terminal has no modem lines: the levels are accepted and no input line is on.
  for (DWORD f : {SETRTS, CLRRTS, SETDTR, CLRDTR, SETBREAK, CLRBREAK, SETXOFF, SETXON})
    EXPECT_TRUE(EscapeCommFunction(port.handle, f)) << f << " " << GetLastError();
  // A function code outside the list above must be reported as an error, not silently accepted.
  EXPECT_FALSE(EscapeCommFunction(port.handle, 7));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Starts non-zero so that the 0 expected below proves the call wrote its result.
  DWORD status = 0xFF;
  ASSERT_TRUE(GetCommModemStatus(port.handle, &status));
  EXPECT_EQ(status, 0u);
  EXPECT_TRUE(SetCommBreak(port.handle));
  EXPECT_TRUE(ClearCommBreak(port.handle));
}
