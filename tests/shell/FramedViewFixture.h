#pragma once
// What the framed tree and list view tests share: a popup menu that records where it was shown
// instead of tracking, and style services of a custom (not the system) visual style.

#include <vector>

#include "platform/controls/Menus.h"
#include "platform/controls/StyleServices.h"

class TRecordingPopupMenu : public TPopupMenu {
public:
  explicit TRecordingPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}
  void Popup(Integer X, Integer Y) override { Shown.emplace_back(X, Y); }
  std::vector<TPoint> Shown;  // screen points, one per popup
};

// A custom style: themed drawing on, the system look off, and its font colours by index.
class TCustomStyle : public TRecordingStyleServices {
public:
  bool IsSystemStyle() const override { return false; }
  TColor GetStyleFontColor(TStyleFont Font) override { return Font == 38 ? clMaroon : Font == 37 ? clNavy : clOlive; }
};
