#pragma once
// How much memory a step adds at its peak: the process's resident peak is reset before the step
// (Linux keeps it in VmHWM and resets it on "5" written to clear_refs), so what is read after it
// is the step's own peak over what the process held before, whatever earlier steps reached.

#include <fstream>
#include <string>

class TPeakMemory {
public:
  TPeakMemory() : FBefore(Kilobytes("VmRSS:")) { std::ofstream("/proc/self/clear_refs") << "5"; }
  // Kilobytes the peak rose over the resident size at the start.
  long AddedKilobytes() const { return Kilobytes("VmHWM:") - FBefore; }

private:
  static long Kilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
      if (word == key) {
        long value = 0;
        status >> value;
        return value;
      }
    return 0;
  }
  long FBefore;
};
