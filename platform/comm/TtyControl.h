#pragma once
// The kernel's tty calls behind the serial device, kept apart because the kernel's termios2 record
// and the C library's termios cannot be declared in one file. Each call returns 0 or an errno value.

#include "platform/comm/Comm.h"

// Raw mode for a freshly opened device: no echo, no line editing, no output processing, reads that
// never wait in the kernel (VMIN = VTIME = 0; time-outs are ours), the receiver on, modem lines
// ignored for hang-up.
int TtyMakeRaw(int fd);
// Programs rate, character format and flow control from a device control block (all checks done by
// the caller). With `markErrors` bytes received with parity or framing errors come marked as
// 0xFF 0x00 X, and a received 0xFF as 0xFF 0xFF.
int TtyApplyLine(int fd, const DCB& dcb, bool markErrors);
// The current rate, character format, flow control and XON/XOFF characters as a device control block.
int TtyReadLine(int fd, DCB& dcb);

enum TTtyLine { tlDtr = 1, tlRts = 2 };
int TtySetLines(int fd, int lines, bool on);
// MS_*_ON bits of the current modem inputs.
int TtyModemStatus(int fd, DWORD& status);
int TtyBreak(int fd, bool on);
int TtyFlush(int fd, bool input, bool output);
// A pseudo-terminal's end, where what is written is at once the other end's input.
bool TtyIsPseudoTerminal(int fd);
int TtyDrain(int fd);
int TtyOutputFlow(int fd, bool on);
int TtyQueues(int fd, DWORD& input, DWORD& output);
// Refuses further opens of the device (except to privileged processes) while `on`. A
// pseudo-terminal keeps the mark after its slave is closed, so it is taken off before closing.
int TtyExclusive(int fd, bool on);
// Hands RTS switching around transmissions to the driver; fails where the driver cannot.
int TtyRs485Toggle(int fd, bool on);

// The driver's running counts of line events.
struct TTtyCounts {
  Int64 breaks = 0, frame = 0, parity = 0, overrun = 0, bufferOverrun = 0;
};
int TtyCounts(int fd, TTtyCounts& counts);
