/*
 * Opens a pseudo-terminal pair in raw mode and closes it again, leaving -1 in both descriptors.
 */
#include "tools/common/Pty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

PtyPair OpenRawPty() {
  PtyPair pair;
  char name[256] = {};
  termios raw{};
  cfmakeraw(&raw);
  if (openpty(&pair.Master, &pair.Slave, name, &raw, nullptr) != 0)
    throw std::runtime_error(std::string("openpty failed: ") + std::strerror(errno));
  // Programs started with exec must not inherit either end, or the terminal would stay open after
  // ClosePty.
  fcntl(pair.Master, F_SETFD, FD_CLOEXEC);
  fcntl(pair.Slave, F_SETFD, FD_CLOEXEC);
  pair.SlavePath = name;
  return pair;
}

void ClosePty(PtyPair& pair) {
  if (pair.Master >= 0) close(pair.Master);
  if (pair.Slave >= 0) close(pair.Slave);
  pair.Master = pair.Slave = -1;
}
