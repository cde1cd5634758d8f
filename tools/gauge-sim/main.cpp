// gauge-sim: a force gauge on a serial line, a Modbus RTU server at address 1 built on libmodbus.

#include "tools/common/CommandLine.h"
#include "tools/common/Pty.h"
#include "tools/gauge-sim/GaugeModel.h"
#include "tools/gauge-sim/ReplyFaults.h"

#include <modbus/modbus.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr int GaugeAddress = 1;
// The mapping must reach the key register itself, hence 101 registers, 0 to 100.
constexpr int HoldingRegisterCount = GaugeKeyRegister + 1;

const char* const Usage =
    "Usage: gauge-sim [options] DEVICE\n"
    "       gauge-sim [options] --pty\n"
    "A force gauge: Modbus RTU server at address 1. Holding registers 0-12 carry the reading,\n"
    "limits, compare value (IEEE singles, high word first), range index (10) and unit index (11);\n"
    "register 100 takes remote key codes (4 unit, 7 peak hold, 8 zero).\n"
    "\n"
    "  -b, --baud RATE         line speed (default 9600)\n"
    "  -f, --format DPS        data bits, parity N/E/O, stop bits (default 8N1)\n"
    "  -s, --script FILE       readings from FILE, one force in newtons per line, one per poll,\n"
    "                          repeated from the top (default: a slow 0-100 N curve, 20 s period)\n"
    "  -r, --range INDEX       range index shown in register 10 (0-31, default 12 = 100N)\n"
    "  -F, --fault MODE        none, silent, exception, wrong-address, bad-crc, short, echo\n"
    "  -n, --fault-count N     spoil only the first N queries, then answer soundly (default 0 =\n"
    "                          every query)\n"
    "  -p, --pty               create a pseudo-terminal pair and print the path to open\n"
    "  -h, --help              this text\n";

struct Options {
  std::string Device;
  int Baud = 9600;
  int DataBits = 8;
  char Parity = 'N';
  int StopBits = 1;
  std::string Script;
  int Range = 12;
  FaultMode Fault = fmNone;
  long FaultCount = 0;
  bool Pty = false;
};

[[noreturn]] void Fail(const std::string& message) { FailCommand("gauge-sim", message); }

long ParseNumber(const char* text, const char* what, long low, long high) {
  return ParseNumberOption("gauge-sim", text, what, low, high);
}

// Turns the command line into Options and ends the program on the first mistake, so main gets only
// values that passed these checks. Help goes to stdout with status 0; an unknown option prints the
// same text to stderr with status 2.
Options ParseOptions(int argc, char** argv) {
  static const option longOptions[] = {
      {"baud", required_argument, nullptr, 'b'},   {"format", required_argument, nullptr, 'f'},
      {"script", required_argument, nullptr, 's'}, {"range", required_argument, nullptr, 'r'},
      {"fault", required_argument, nullptr, 'F'},  {"fault-count", required_argument, nullptr, 'n'},
      {"pty", no_argument, nullptr, 'p'},          {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0}};
  Options o;
  for (int c; (c = getopt_long(argc, argv, "b:f:s:r:F:n:ph", longOptions, nullptr)) != -1;) {
    switch (c) {
      case 'b': o.Baud = int(ParseNumber(optarg, "baud rate", 50, 4000000)); break;
      case 'f': {
        std::string f = optarg;
        // The length is tested first, since the later tests index three characters. 7E2 gives 7
        // data bits, even parity and 2 stop bits.
        if (f.size() != 3 || f[0] < '5' || f[0] > '8' || std::string("NEO").find(f[1]) == std::string::npos ||
            (f[2] != '1' && f[2] != '2'))
          Fail("invalid format '" + f + "' (for example 8N1, 8E1, 7O2)");
        o.DataBits = f[0] - '0';
        o.Parity = f[1];
        o.StopBits = f[2] - '0';
        break;
      }
      case 's': o.Script = optarg; break;
      case 'r': o.Range = int(ParseNumber(optarg, "range index", 0, 31)); break;
      case 'F': {
        auto mode = FaultModeFromName(optarg);
        // Fail does not return, so the mode below is read only when the name was known.
        if (!mode) Fail(std::string("unknown fault mode '") + optarg + "'");
        o.Fault = *mode;
        break;
      }
      case 'n': o.FaultCount = ParseNumber(optarg, "fault count", 0, 1L << 40); break;
      case 'p': o.Pty = true; break;
      case 'h': std::fputs(Usage, stdout); std::exit(0);
      default: std::fputs(Usage, stderr); std::exit(2);
    }
  }
  if (optind < argc) o.Device = argv[optind++];
  if (optind < argc) Fail("more than one device given");
  // The two sides are equal when both or neither were given, so exactly one of DEVICE and --pty
  // gets through.
  if (o.Pty == !o.Device.empty()) Fail("give either DEVICE or --pty\n" + std::string(Usage));
  return o;
}

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Register writes of the query that land on the key register, in order.
std::vector<uint16_t> KeysWritten(const uint8_t* q, int length) {
  // Handles a single write (6) and a block write (16). A block may cover the key register among
  // others, and then only that one value counts.
  std::vector<uint16_t> keys;
  if (q[1] == 6 && length >= 8 && Word(q + 2) == GaugeKeyRegister) keys.push_back(Word(q + 4));
  if (q[1] == 16 && length >= 9) {
    const int start = Word(q + 2), count = Word(q + 4);
    // The block must span register 100, and its value must lie wholly before the two CRC bytes.
    // For a start of 99 and a count of 2 the key is in bytes 9 and 10, so the query needs at least
    // 13 bytes.
    if (start <= GaugeKeyRegister && GaugeKeyRegister < start + count &&
        7 + 2 * (GaugeKeyRegister - start) + 2 <= length - 2)
      keys.push_back(Word(q + 7 + 2 * (GaugeKeyRegister - start)));
  }
  return keys;
}

// The reading fills registers 0 and 1, so a read that touches either one counts as a poll. Reads
// of the limits or the unit alone take no new sample and leave a script where it is.
bool ReadsTheReading(const uint8_t* q, int length) {
  return (q[1] == 3 || q[1] == 4) && length >= 8 && Word(q + 2) <= 1 && Word(q + 4) > 0;
}

// write may accept only part of the frame, so the loop sends the rest from where it stopped, and
// it retries when a signal interrupts the call.
void WriteAll(int fd, const std::vector<uint8_t>& frame) {
  size_t done = 0;
  while (done < frame.size()) {
    ssize_t n = write(fd, frame.data() + done, frame.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(std::string("write failed: ") + std::strerror(errno));
    done += size_t(n);
  }
}

}  // namespace

// Sets up the gauge and the line, then serves one query at a time until the line is lost or the
// process is ended. For each query the order is: sample, decide on a fault, answer or apply the
// write, press keys, refresh the registers, and send a spoiled frame if one is due.
int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  try {
    // The script is read before the line is set up, so a bad file ends the program before a client
    // can connect.
    GaugeModel gauge(o.Script.empty() ? std::vector<double>{} : LoadForceScript(o.Script), o.Range);

    PtyPair pty;
    if (o.Pty) pty = OpenRawPty();
    modbus_t* ctx = modbus_new_rtu(o.Pty ? pty.SlavePath.c_str() : o.Device.c_str(), o.Baud,
                                   o.Parity, o.DataBits, o.StopBits);
    if (!ctx) Fail(std::string("cannot set up the line: ") + modbus_strerror(errno));
    modbus_set_slave(ctx, GaugeAddress);
    if (o.Pty) {
      // The simulator talks through the master end it already holds, so modbus_connect is not
      // called; the slave path is left for the client to open.
      modbus_set_socket(ctx, pty.Master);
    } else if (modbus_connect(ctx) != 0) {
      Fail("cannot open " + o.Device + ": " + modbus_strerror(errno));
    }
    modbus_mapping_t* map = modbus_mapping_new(0, 0, HoldingRegisterCount, 0);
    if (!map) Fail("out of memory");

    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    // Gives the registers valid limits, range and unit before the first query, which may not be a
    // poll.
    gauge.Fill(map->tab_registers);
    if (o.Pty) {
      std::printf("%s\n", pty.SlavePath.c_str());
      // Stdout is block-buffered when it goes to a pipe, so without the flush a program waiting
      // for the path would not get it.
      std::fflush(stdout);
    }

    long faultsLeft = o.FaultCount;
    uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
    for (;;) {
      const int length = modbus_receive(ctx, query);
      if (length < 0) {
        if (errno == EIO || errno == EBADF) Fail(std::string("line lost: ") + modbus_strerror(errno));
        continue;  // a bad query (CRC, size) gets no answer, as on a real bus
      }
      if (length == 0) continue;  // addressed to another server
      // Sampling comes before the fault decision, so a poll that is left unanswered or spoiled
      // still uses up one script value.
      if (ReadsTheReading(query, length)) {
        gauge.Sample(seconds());
        gauge.Fill(map->tab_registers);
      }

      // A count of 0 spoils every query. With a count of 2 the first two are spoiled while
      // faultsLeft falls to 0, and the third is answered soundly.
      const bool spoil = o.Fault != fmNone && (o.FaultCount == 0 || faultsLeft > 0);
      if (spoil && faultsLeft > 0) --faultsLeft;
      // Under silent and exception the gauge behaves as if it had not carried out the query, so
      // keys have no effect. The other faults damage only the answer, and the write still counts.
      const bool applied = !spoil || (o.Fault != fmSilent && o.Fault != fmException);
      if (!spoil) {
        // modbus_reply both answers and stores written values in the mapping. A spoiled query
        // bypasses it, so the branch below stores a single write itself, after checking that the
        // register exists.
        modbus_reply(ctx, query, length, map);
      } else if (applied && query[1] == 6 && length >= 8 && Word(query + 2) < HoldingRegisterCount) {
        map->tab_registers[Word(query + 2)] = Word(query + 4);
      }
      if (applied) {
        for (uint16_t key : KeysWritten(query, length)) gauge.PressKey(key);
        // Shows the effect of the keys, and puts the gauge's own values back if the query wrote
        // into registers 0 to 12.
        gauge.Fill(map->tab_registers);
      }
      // Address 0 is the Modbus broadcast, which servers act on without replying. The frame is
      // written straight to the descriptor because libmodbus would send a sound one.
      if (spoil && query[0] != 0)
        WriteAll(modbus_get_socket(ctx),
                 BuildFaultyReply(o.Fault, query, length, map->tab_registers, HoldingRegisterCount));
    }
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}
