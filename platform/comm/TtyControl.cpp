/*
 * Turns DCB line settings, modem control lines, queue and buffer requests into ioctl calls on a
 * tty descriptor the caller owns. No state is kept here: the settings live in the kernel, so a
 * change reads the current termios2, edits the bits it is responsible for and writes the whole
 * record back. Apart from the pseudo-terminal test, the calls report 0 or an errno value and leave
 * the reaction to the caller.
 */
#include "platform/comm/TtyControl.h"

// termios2 (any bit rate through BOTHER) lives in the kernel's headers, which clash with <termios.h>.
#include <asm/termbits.h>
#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Must wrap the ioctl directly, since errno is only meaningful until the next library call.
int Call(int result) { return result < 0 ? errno : 0; }

struct TRate {
  DWORD rate;
  tcflag_t code;
};
constexpr TRate rates[] = {
    {50, B50},         {75, B75},         {110, B110},         {134, B134},         {150, B150},
    {200, B200},       {300, B300},       {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// 9600 gives B9600; a rate missing from the table, such as 250000, gives BOTHER, which makes the
// kernel take the number from c_ospeed instead.
tcflag_t RateCode(DWORD rate) {
  for (const auto& r : rates)
    if (r.rate == rate) return r.code;
  return BOTHER;
}

}  // namespace

int TtyMakeRaw(int fd) {
  termios2 t;
  if (ioctl(fd, TCGETS2, &t) < 0) return errno;
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK | IGNPAR);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | CMSPAR | CSTOPB | CRTSCTS);
  // CLOCAL keeps a missing carrier from blocking or hanging up the port.
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  // With both VMIN and VTIME at zero a read returns at once with whatever is queued, even nothing.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return Call(ioctl(fd, TCSETS2, &t));
}

// Unlike TtyMakeRaw this leaves c_lflag, c_oflag, VMIN and VTIME alone, so the raw mode set
// earlier survives a change of settings.
int TtyApplyLine(int fd, const DCB& dcb, bool markErrors) {
  termios2 t;
  if (ioctl(fd, TCGETS2, &t) < 0) return errno;
  const tcflag_t code = RateCode(dcb.BaudRate);
  t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));  // input rate follows the output rate
  t.c_cflag |= code;
  t.c_ispeed = t.c_ospeed = dcb.BaudRate;

  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  static constexpr tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  // ByteSize indexes the four-entry table and must already be 5 to 8: 7 gives index 2, CS7.
  // Anything else reads outside it.
  t.c_cflag |= sizes[dcb.ByteSize - 5] | CREAD | CLOCAL;
  switch (dcb.Parity) {
    case ODDPARITY: t.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: t.c_cflag |= PARENB; break;
    // CMSPAR makes the parity bit constant, and PARODD then picks its value: set for mark (1),
    // clear for space (0).
    case MARKPARITY: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  // 1.5 stop bits are what a UART sends for "two" with 5 data bits.
  if (dcb.StopBits != ONESTOPBIT) t.c_cflag |= CSTOPB;
  // The kernel's RTS/CTS handshake covers both directions at once.
  if (dcb.fOutxCtsFlow || dcb.fRtsControl == RTS_CONTROL_HANDSHAKE) t.c_cflag |= CRTSCTS;

  t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK | PARMRK | IGNPAR | ISTRIP | IGNBRK | BRKINT);
  if (dcb.fOutX) t.c_iflag |= IXON;
  if (dcb.fInX) t.c_iflag |= IXOFF;
  if (dcb.fParity) t.c_iflag |= INPCK;
  // With PARMRK a damaged byte X arrives as 0xFF 0x00 X and a genuine 0xFF is doubled, so the
  // reader has to undo both.
  if (markErrors) t.c_iflag |= PARMRK;
  t.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
  t.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
  // TCSETS2 acts immediately, without waiting for queued output, so bytes not yet sent may leave
  // with the new settings.
  return Call(ioctl(fd, TCSETS2, &t));
}

int TtyReadLine(int fd, DCB& dcb) {
  termios2 t;
  if (ioctl(fd, TCGETS2, &t) < 0) return errno;
  dcb.BaudRate = t.c_ospeed;
  switch (t.c_cflag & CSIZE) {
    case CS5: dcb.ByteSize = 5; break;
    case CS6: dcb.ByteSize = 6; break;
    case CS7: dcb.ByteSize = 7; break;
    default: dcb.ByteSize = 8; break;
  }
  if (!(t.c_cflag & PARENB))
    dcb.Parity = NOPARITY;
  else if (t.c_cflag & CMSPAR)
    dcb.Parity = (t.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else
    dcb.Parity = (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  // 1.5 stop bits share CSTOPB with two, so they read back as TWOSTOPBITS.
  dcb.StopBits = (t.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  const bool rtsCts = t.c_cflag & CRTSCTS;
  dcb.fOutxCtsFlow = rtsCts;
  // One kernel flag stands for both directions, so a DCB that asked for only one of them reads
  // back with both on.
  dcb.fRtsControl = rtsCts ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fOutX = t.c_iflag & IXON;
  dcb.fInX = t.c_iflag & IXOFF;
  dcb.fParity = t.c_iflag & INPCK;
  dcb.XonChar = static_cast<char>(t.c_cc[VSTART]);
  dcb.XoffChar = static_cast<char>(t.c_cc[VSTOP]);
  return 0;
}

int TtySetLines(int fd, int lines, bool on) {
  int bits = 0;
  if (lines & tlDtr) bits |= TIOCM_DTR;
  if (lines & tlRts) bits |= TIOCM_RTS;
  // TIOCMBIS and TIOCMBIC touch just the lines named in bits; the other one keeps its level.
  return Call(ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits));
}

int TtyModemStatus(int fd, DWORD& status) {
  int bits = 0;
  if (ioctl(fd, TIOCMGET, &bits) < 0) return errno;
  status = 0;
  if (bits & TIOCM_CTS) status |= MS_CTS_ON;
  if (bits & TIOCM_DSR) status |= MS_DSR_ON;
  if (bits & TIOCM_RI) status |= MS_RING_ON;
  if (bits & TIOCM_CD) status |= MS_RLSD_ON;
  return 0;
}

int TtyBreak(int fd, bool on) { return Call(ioctl(fd, on ? TIOCSBRK : TIOCCBRK)); }

int TtyFlush(int fd, bool input, bool output) {
  // TCFLSH has no selector for "neither queue", so that case succeeds without a call.
  if (!input && !output) return 0;
  const int which = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
  return Call(ioctl(fd, TCFLSH, which));
}

bool TtyIsPseudoTerminal(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  // The multiplexer (5, 2), and the masters (128-135) and slaves (136-143) it hands out.
  const unsigned kind = major(st.st_rdev);
  return (kind == 5 && minor(st.st_rdev) == 2) || (kind >= 128 && kind <= 143);
}

// Blocks the calling thread until the output has left, which can last as long as flow control
// holds it.
int TtyDrain(int fd) {
  // TCSBRK with a non-zero argument waits for the output to drain and sends no break.
  for (;;) {
    if (ioctl(fd, TCSBRK, 1) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

int TtyOutputFlow(int fd, bool on) { return Call(ioctl(fd, TCXONC, on ? TCOON : TCOOFF)); }

int TtyQueues(int fd, DWORD& input, DWORD& output) {
  int in = 0, out = 0;
  // Both queries must succeed before either result is stored, so a failure leaves the caller's
  // values untouched.
  if (ioctl(fd, TIOCINQ, &in) < 0 || ioctl(fd, TIOCOUTQ, &out) < 0) return errno;
  input = static_cast<DWORD>(in);
  output = static_cast<DWORD>(out);
  return 0;
}

int TtyExclusive(int fd, bool on) { return Call(ioctl(fd, on ? TIOCEXCL : TIOCNXCL)); }

int TtyRs485Toggle(int fd, bool on) {
  serial_rs485 rs485{};
  // Without the flag for RTS after sending, the line drops once transmission ends. When turning
  // off, the zeroed record disables the mode.
  if (on) rs485.flags = SER_RS485_ENABLED | SER_RS485_RTS_ON_SEND;
  return Call(ioctl(fd, TIOCSRS485, &rs485));
}

// The driver's counters are running totals, so new errors show only as a difference from an
// earlier snapshot.
int TtyCounts(int fd, TTtyCounts& counts) {
  serial_icounter_struct c{};
  if (ioctl(fd, TIOCGICOUNT, &c) < 0) return errno;
  counts.breaks = c.brk;
  counts.frame = c.frame;
  counts.parity = c.parity;
  counts.overrun = c.overrun;
  counts.bufferOverrun = c.buf_overrun;
  return 0;
}
