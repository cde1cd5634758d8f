#pragma once
// Programs in the Send To folder of a home of the test's own that record how they were run:
// "record" takes the files as its arguments; "each.desktop" runs it once a file, with "two words"
// and the file's URI. Each run leaves its arguments in a file of its own.

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/Waiting.h"
#include "tests/platform/shellns/ShellTestSupport.h"

class TSendToRecorder {
public:
  TSendToRecorder() {
    namespace fs = std::filesystem;
    const fs::path sendTo = fs::path(FHome.Path()) / ".local/share/SendTo", runs = fs::path(FHome.Path()) / "runs";
    fs::create_directories(sendTo);
    fs::create_directories(runs);
    FRuns = runs.string();
    const std::string record = (sendTo / "record").string();
    std::ofstream(record) << "#!/bin/sh\nout=\"" << FRuns << "/run.$$\"\nprintf '%s|' \"$@\" > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n";
    chmod(record.c_str(), 0755);
    std::ofstream(sendTo / "each.desktop") << "[Desktop Entry]\nType=Application\nName=Each\nExec=\"" << record
                                           << "\" \"two words\" %u\n";
  }
  // The arguments of every run so far, "|" after each, one run a line, sorted.
  std::string Runs() const {
    std::vector<std::string> runs;
    for (const auto& entry : std::filesystem::directory_iterator(FRuns))
      if (entry.path().extension() != ".tmp") {
        std::ostringstream text;
        text << std::ifstream(entry.path()).rdbuf();
        runs.push_back(text.str());
      }
    std::sort(runs.begin(), runs.end());
    std::string all;
    for (const std::string& run : runs) all += run + "\n";
    return all;
  }
  // Waits for Count runs in all (the programs run on their own) and gives what they recorded.
  std::string RunsOnceThere(std::size_t Count) const {
    WaitUntil([&] {
      const std::string runs = Runs();
      return std::count(runs.begin(), runs.end(), '\n') >= std::ptrdiff_t(Count);
    });
    return Runs();
  }
  void Forget() const {
    for (const auto& entry : std::filesystem::directory_iterator(FRuns)) std::filesystem::remove(entry.path());
  }

private:
  TFixtureHome FHome;
  std::string FRuns;
};
