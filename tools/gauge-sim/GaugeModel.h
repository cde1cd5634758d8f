#pragma once
// The simulated force gauge: the values behind holding registers 0 to 12 and the remote keys
// written to register 100.

#include <cstdint>
#include <string>
#include <vector>

enum GaugeKey : uint16_t {
  gkSet = 1, gkTurn = 2, gkOff = 3, gkUnit = 4, gkSave = 5, gkView = 6, gkPeak = 7, gkZero = 8
};

constexpr int GaugeRegisterCount = 13;  // registers 0 to 12 answer the poll
constexpr int GaugeKeyRegister = 100;

class GaugeModel {
public:
  // With no script the force follows a slow curve (0 to 100 N and back every 20 s); with a
  // script each sample takes the next scripted force, starting again after the last.
  explicit GaugeModel(std::vector<double> scriptNewtons = {}, int rangeIndex = 12);

  // Takes a new force sample (time in seconds since start).
  void Sample(double seconds);
  // Writes what the gauge shows into registers 0 to 12.
  void Fill(uint16_t* registers) const;
  void PressKey(uint16_t code);

  int UnitIndex() const { return FUnit; }
  bool PeakHold() const { return FPeakHold; }

private:
  double FactorFromNewtons() const;

  std::vector<double> FScript;
  size_t FScriptPos = 0;
  int FRange;
  int FUnit = 0;
  double FZeroOffset = 0;   // newtons taken off every raw sample after "zero"
  double FLastRaw = 0;      // newtons, before the zero offset
  bool FPeakHold = false;
  double FPeak = 0;         // newtons after the zero offset
  double FShown = 0;        // newtons the reading shows
};

// Reads one force in newtons per line; blank lines and lines starting with '#' are skipped.
// Throws std::runtime_error naming the file and line of anything that is not a number.
std::vector<double> LoadForceScript(const std::string& path);

// Registers hold IEEE singles high word first.
void PutFloat(float value, uint16_t* registers);
