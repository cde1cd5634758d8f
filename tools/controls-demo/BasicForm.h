#pragma once
// The form with every basic control: labels, edits, memo, buttons, check and radio boxes, group
// boxes, combo and list boxes, panel and bevel, image, paint box, scroll bar and menus.

#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"

class TDemoForm : public TForm {
public:
  explicit TDemoForm(TComponent* AOwner);

private:
  void BuildMenus();
  TPopupMenu* FPopup = nullptr;
};
