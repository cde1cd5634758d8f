#include "platform/controls/WindowSystem.h"

std::unique_ptr<TWindowSystem> CreateX11WindowSystem(String* whyNot) {
  if (whyNot) *whyNot = u"the X11 backend is not built yet";
  return nullptr;
}
