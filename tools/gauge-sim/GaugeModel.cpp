/*
 * Simulates a force gauge whose state is kept in newtons and turned into the chosen unit only when
 * registers are written. Sample takes the next force from a script or a curve, PressKey changes
 * zero, unit or peak hold, and Fill copies the result out. A caller must run Fill after either of
 * them for the registers to follow.
 */
#include "tools/gauge-sim/GaugeModel.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace {

// One newton in each unit of the gauge's unit index: N, kN, gf, kgf, tf, lbf, klbf.
constexpr double UnitFactors[7] = {1.0, 0.001, 101.971621, 0.101971621, 0.000101971621,
                                   0.224808943, 0.000224808943};
constexpr double UpperLimitN = 80, LowerLimitN = 20, CompareN = 50;
constexpr double CurvePeriod = 20, CurveAmplitude = 100;

}  // namespace

// Copying the bits with memcpy avoids reading a float through an integer pointer. 1.0 is
// 0x3F800000, so the registers get 0x3F80 and 0x0000.
void PutFloat(float value, uint16_t* registers) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  registers[0] = uint16_t(bits >> 16);
  registers[1] = uint16_t(bits & 0xFFFF);
}

GaugeModel::GaugeModel(std::vector<double> scriptNewtons, int rangeIndex)
    : FScript(std::move(scriptNewtons)), FRange(rangeIndex) {}

double GaugeModel::FactorFromNewtons() const { return UnitFactors[FUnit]; }

void GaugeModel::Sample(double seconds) {
  if (FScript.empty()) {
    // Without a script the force depends on time alone: 0 N at 0 s, 50 N at 5 s, 100 N at 10 s and
    // 0 N again at 20 s.
    FLastRaw = CurveAmplitude / 2 * (1 - std::cos(2 * std::numbers::pi * seconds / CurvePeriod));
  } else {
    FLastRaw = FScript[FScriptPos];
    FScriptPos = (FScriptPos + 1) % FScript.size();
  }
  // The offset comes off before the peak is compared, so FPeak and FShown are both net values.
  FShown = FLastRaw - FZeroOffset;
  if (FPeakHold) {
    FPeak = std::max(FPeak, FShown);
    FShown = FPeak;
  }
}

void GaugeModel::Fill(uint16_t* registers) const {
  const double k = FactorFromNewtons();
  PutFloat(float(FShown * k), registers + 0);
  PutFloat(float(UpperLimitN * k), registers + 2);
  PutFloat(float(LowerLimitN * k), registers + 4);
  PutFloat(float(CompareN * k), registers + 6);
  registers[8] = registers[9] = registers[12] = 0;
  registers[10] = uint16_t(FRange);
  registers[11] = uint16_t(FUnit);
}

void GaugeModel::PressKey(uint16_t code) {
  switch (code) {
    case gkZero:
      // The last raw force becomes the new zero. After a raw 12 the reading is 0, and a following
      // raw 15 shows 3. The peak restarts too, or the old one would keep hiding the new readings.
      FZeroOffset = FLastRaw;
      FPeak = FShown = 0;
      break;
    case gkUnit:
      FUnit = (FUnit + 1) % 7;
      break;
    case gkPeak:
      FPeakHold = !FPeakHold;
      // Switching either way restarts from the current net force, so turning peak hold off shows
      // the live value at once, without waiting for a sample.
      FPeak = FShown = FLastRaw - FZeroOffset;
      break;
    default:  // the other keys change nothing the registers show
      break;
  }
}

std::vector<double> LoadForceScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the reading script " + path);
  std::vector<double> values;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    char* end = nullptr;
    double v = std::strtod(line.c_str() + first, &end);
    // Rejects a line where strtod consumed nothing, and one with anything but blanks after the
    // number, such as "12 N".
    if (end == line.c_str() + first || line.find_first_not_of(" \t\r", end - line.c_str()) != std::string::npos)
      throw std::runtime_error(path + ":" + std::to_string(number) + ": not a number: " + line);
    values.push_back(v);
  }
  if (values.empty()) throw std::runtime_error("the reading script " + path + " holds no readings");
  return values;
}
