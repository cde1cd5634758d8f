#include "tools/pacing-relay/PacedPipe.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <vector>

PacedPipe::PacedPipe(int from, int to, Clock::duration characterTime)
    : FFrom(from), FTo(to), FCharacterTime(characterTime) {}

bool PacedPipe::TakeInput(Clock::time_point now) {
  uint8_t block[4096];
  for (;;) {
    ssize_t n = read(FFrom, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    if (n == 0) return true;
    for (ssize_t i = 0; i < n; ++i) {
      // A character that arrives while the line is idle starts now; otherwise it queues behind
      // the previous one. It is delivered once its last bit would have arrived.
      FLineFreeAt = std::max(FLineFreeAt, now) + FCharacterTime;
      FQueue.push_back({block[i], FLineFreeAt});
    }
  }
}

bool PacedPipe::Deliver(Clock::time_point now) {
  std::vector<uint8_t> due;
  FLateness = FQueue.empty() || FQueue.front().Due > now ? Clock::duration::zero() : now - FQueue.front().Due;
  for (auto it = FQueue.begin(); it != FQueue.end() && it->Due <= now; ++it) due.push_back(it->Byte);
  size_t done = 0;
  while (done < due.size()) {
    ssize_t n = write(FTo, due.data() + done, due.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;  // retried on the next pass
    if (n < 0) return false;
    done += size_t(n);
  }
  FQueue.erase(FQueue.begin(), FQueue.begin() + long(done));
  return true;
}

PacedPipe::Clock::time_point PacedPipe::NextDue() const {
  return FQueue.empty() ? Clock::time_point::max() : FQueue.front().Due;
}
