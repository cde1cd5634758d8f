#pragma once
// The outline a dock drag shows where its control would go: four strips on the screen (popup
// windows, so it shows over every window and outside them) in a black and white chequer that
// reads on any background.

#include <array>
#include <memory>

#include "platform/controls/WindowSystem.h"

class TDockOutline {
public:
  TDockOutline() = default;
  ~TDockOutline() { Hide(); }
  TDockOutline(const TDockOutline&) = delete;
  TDockOutline& operator=(const TDockOutline&) = delete;

  // Shows the outline of Rect (screen coordinates), Width pixels thick.
  void Show(const TRect& Rect, Integer Width);
  void Hide();

private:
  void ShowStrip(std::size_t Index, const TRect& Strip);

  std::array<std::unique_ptr<TNativeWindow>, 4> FStrips;
};
