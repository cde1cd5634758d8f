#include "platform/controls/WindowSystem.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/system/Exceptions.h"

namespace {

std::mutex gSystemLock;
// Never destroyed at exit: windows freed during static destruction still reach it, and the
// message loop it unregisters from may already be gone by then.
TWindowSystem* gSystem = nullptr;

std::unique_ptr<TWindowSystem> ChooseWindowSystem() {
  const char* choice = std::getenv("FG_WINDOW_SYSTEM");
  if (choice && std::strcmp(choice, "headless") == 0) return CreateHeadlessWindowSystem();
  String whyNot;
  if (auto x11 = CreateX11WindowSystem(&whyNot)) return x11;
  throw Exception(u"No display is available (" + whyNot +
                  u"). Set DISPLAY to a running X server, or run the program under xvfb-run; "
                  u"FG_WINDOW_SYSTEM=headless runs it without a display.");
}

// Bits of the keys and buttons GetKeyState reports.
constexpr unsigned ksShift = 1, ksControl = 2, ksAlt = 4, ksLeft = 8, ksRight = 16, ksMiddle = 32;
std::atomic<unsigned> gKeyState{0};

void SetKeyBits(unsigned mask, unsigned bits) {
  unsigned old = gKeyState.load();
  while (!gKeyState.compare_exchange_weak(old, (old & ~mask) | bits)) {
  }
}

}  // namespace

TWindowSystem& WindowSystem() {
  std::lock_guard lock(gSystemLock);
  if (!gSystem) gSystem = ChooseWindowSystem().release();
  return *gSystem;
}

void SetWindowSystem(std::unique_ptr<TWindowSystem> system) {
  std::unique_ptr<TWindowSystem> old;
  {
    std::lock_guard lock(gSystemLock);
    old.reset(gSystem);
    gSystem = system.release();
  }
  // Destroyed outside the lock: a backend's teardown may still ask for WindowSystem().
}

SmallInt GetKeyState(Integer virtualKey) {
  unsigned bit = 0;
  switch (virtualKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: bit = ksShift; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: bit = ksControl; break;
    case VK_MENU: case VK_LMENU: case VK_RMENU: bit = ksAlt; break;
    case VK_LBUTTON: bit = ksLeft; break;
    case VK_RBUTTON: bit = ksRight; break;
    case VK_MBUTTON: bit = ksMiddle; break;
    default: return 0;
  }
  // A key that is down reads as 0xFF80, as the original platform reports it.
  return (gKeyState.load() & bit) ? SmallInt(-128) : SmallInt(0);
}

void SetKeyboardModifiers(bool shift, bool control, bool alt) {
  SetKeyBits(ksShift | ksControl | ksAlt,
             (shift ? ksShift : 0u) | (control ? ksControl : 0u) | (alt ? ksAlt : 0u));
}

void SetMouseButtons(bool left, bool right, bool middle) {
  SetKeyBits(ksLeft | ksRight | ksMiddle,
             (left ? ksLeft : 0u) | (right ? ksRight : 0u) | (middle ? ksMiddle : 0u));
}

namespace {
TForeignDropSink* gForeignDropSink = nullptr;
}  // namespace

void SetForeignDropSink(TForeignDropSink* sink) { gForeignDropSink = sink; }

TForeignDropSink* ForeignDropSink() { return gForeignDropSink; }
