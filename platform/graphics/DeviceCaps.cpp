/*
 * Answers capability queries for device contexts. A context registered in the mutex-guarded map is
 * answered by its own function, and others are answered as a 32-bit screen by ScreenDeviceCaps.
 */
#include "platform/graphics/DeviceCaps.h"

#include <map>
#include <mutex>

#include "platform/graphics/DeviceContext.h"

namespace {
// Never destroyed: a printer freed at exit still takes its answer away.
std::mutex& Lock() {
  static auto& m = *new std::mutex;
  return m;
}
std::map<HDC, std::function<Integer(Integer)>>& Providers() {
  static auto& providers = *new std::map<HDC, std::function<Integer(Integer)>>;
  return providers;
}
}  // namespace

void SetDeviceCapsProvider(HDC dc, std::function<Integer(Integer)> provider) {
  std::lock_guard<std::mutex> guard(Lock());
  if (provider)
    Providers()[dc] = std::move(provider);
  else
    Providers().erase(dc);
}

Integer GetDeviceCaps(HDC dc, Integer index) {
  if (!dc) return 0;
  // The function is copied under the lock and called after it is released, so a provider may
  // itself query or register capabilities without a deadlock, and removing it meanwhile does not
  // destroy the running copy.
  std::function<Integer(Integer)> provider;
  {
    std::lock_guard<std::mutex> guard(Lock());
    const auto it = Providers().find(dc);
    if (it != Providers().end()) provider = it->second;
  }
  return provider ? provider(index) : ScreenDeviceCaps(dc, index, 32);
}

Integer ScreenDeviceCaps(HDC dc, Integer index, Integer bitsPerPixel) {
  const TRect bounds = dc->Bounds();
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case HORZRES:
      return bounds.Right - bounds.Left;
    case VERTRES:
      return bounds.Bottom - bounds.Top;
    case HORZSIZE:
      // At 96 pixels per inch, 960 pixels are 10 inches, or 254 millimetres.
      return (bounds.Right - bounds.Left) * 254 / 960;
    case VERTSIZE:
      return (bounds.Bottom - bounds.Top) * 254 / 960;
    case BITSPIXEL:
      return bitsPerPixel;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return bitsPerPixel > 8 ? -1 : 1 << bitsPerPixel;
    default:
      return 0;  // a display has no physical page
  }
}
