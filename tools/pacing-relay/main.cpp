// pacing-relay: two pseudo-terminals joined like the two ends of a serial cable, delivering
// bytes at the wire speed of a chosen baud rate, so timing on a pseudo-terminal means something.

#include "platform/system/Scheduling.h"
#include "tools/common/CommandLine.h"
#include "tools/common/Pty.h"
#include "tools/pacing-relay/PacedPipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <string>

namespace {

const char* const Usage =
    "Usage: pacing-relay [options]\n"
    "Creates two pseudo-terminals, prints their paths (one per line) and relays bytes between\n"
    "them, each delivered one character time after the previous one, as a serial line would.\n"
    "Whenever a delivery runs later than any before (by a millisecond or a quarter), it prints\n"
    "'late MILLISECONDS': a receiver may have seen a gap there that the line did not have.\n"
    "\n"
    "  -b, --baud RATE   line speed (default 9600)\n"
    "  -c, --bits N      bits per character on the wire (default 10: start, 8 data, stop)\n"
    "  -h, --help        this text\n";

[[noreturn]] void Fail(const std::string& message) { FailCommand("pacing-relay", message); }


long ParseNumber(const char* text, const char* what, long low, long high) {
  return ParseNumberOption("pacing-relay", text, what, low, high);
}

// A machine too busy to run the relay on time opens gaps in what it delivers; saying so lets a
// timing measurement tell such a run from a fault of the receiver.
void ReportLateness(PacedPipe::Clock::duration lateness) {
  static auto reported = std::chrono::milliseconds(0);
  // A new record by a millisecond or a quarter, whichever is more: a few lines however late it gets.
  if (lateness < std::max<PacedPipe::Clock::duration>(reported + std::chrono::milliseconds(1), reported * 5 / 4)) return;
  reported = std::chrono::duration_cast<std::chrono::milliseconds>(lateness);
  std::printf("late %.1f\n", std::chrono::duration<double, std::milli>(lateness).count());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  static const option longOptions[] = {{"baud", required_argument, nullptr, 'b'},
                                       {"bits", required_argument, nullptr, 'c'},
                                       {"help", no_argument, nullptr, 'h'},
                                       {nullptr, 0, nullptr, 0}};
  long baud = 9600, bits = 10;
  for (int c; (c = getopt_long(argc, argv, "b:c:h", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'b': baud = ParseNumber(optarg, "baud rate", 50, 4000000); break;
      case 'c': bits = ParseNumber(optarg, "bit count", 7, 13); break;
      case 'h': std::fputs(Usage, stdout); return 0;
      default: std::fputs(Usage, stderr); return 2;
    }
  }
  if (optind < argc) Fail("unexpected argument '" + std::string(argv[optind]) + "'");
  // A relay that runs late delivers the late bytes together after a gap no real line would have,
  // and a receiver takes that gap for the end of a frame.
  SchedulePromptly();

  PtyPair a, b;
  try {
    a = OpenRawPty();
    b = OpenRawPty();
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  for (int fd : {a.Master, b.Master}) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  std::printf("%s\n%s\n", a.SlavePath.c_str(), b.SlavePath.c_str());
  std::fflush(stdout);

  const auto characterTime = std::chrono::nanoseconds(bits * 1'000'000'000LL / baud);
  PacedPipe pipes[2] = {PacedPipe(a.Master, b.Master, characterTime),
                        PacedPipe(b.Master, a.Master, characterTime)};
  for (;;) {
    auto now = PacedPipe::Clock::now();
    auto next = std::min(pipes[0].NextDue(), pipes[1].NextDue());
    timespec wait{};
    timespec* timeout = nullptr;
    if (next != PacedPipe::Clock::time_point::max()) {
      auto ns = std::max<long long>(0, (next - now).count());
      wait = {time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
      timeout = &wait;
    }
    pollfd fds[2] = {{a.Master, POLLIN, 0}, {b.Master, POLLIN, 0}};
    if (ppoll(fds, 2, timeout, nullptr) < 0 && errno != EINTR) Fail(std::strerror(errno));
    now = PacedPipe::Clock::now();
    for (int i = 0; i < 2; ++i) {
      if ((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) && !pipes[i].TakeInput(now))
        Fail(std::string("reading a pseudo-terminal failed: ") + std::strerror(errno));
      if (!pipes[i].Deliver(now)) Fail(std::string("writing a pseudo-terminal failed: ") + std::strerror(errno));
      ReportLateness(pipes[i].Lateness());
    }
  }
}
