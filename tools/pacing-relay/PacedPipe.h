#pragma once
// One direction of the pacing relay: bytes read from one descriptor are written to the other no
// earlier than a serial line would have finished sending them, one character time apart.

#include <chrono>
#include <cstdint>
#include <deque>

class PacedPipe {
public:
  using Clock = std::chrono::steady_clock;

  PacedPipe(int from, int to, Clock::duration characterTime);

  // Reads what the source holds and schedules it; false when the source has failed for good.
  bool TakeInput(Clock::time_point now);
  // Writes every byte that is due; false when the destination has failed for good.
  bool Deliver(Clock::time_point now);
  // How far behind its due time the latest delivery was.
  Clock::duration Lateness() const { return FLateness; }
  // When the next byte is due, or time_point::max() when nothing waits.
  Clock::time_point NextDue() const;

  int From() const { return FFrom; }

private:
  struct Pending {
    uint8_t Byte;
    Clock::time_point Due;
  };
  int FFrom, FTo;
  Clock::duration FCharacterTime;
  Clock::time_point FLineFreeAt{};  // when the last scheduled character leaves the wire
  Clock::duration FLateness{};
  std::deque<Pending> FQueue;
};
