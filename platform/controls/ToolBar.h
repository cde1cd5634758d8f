#pragma once
// TToolBar and TToolButton: a strip of windowless buttons laid out left to right in the order
// they joined the bar, wrapping to a new row when the next one would cross the right edge
// (Wrapable). Buttons take the bar's ButtonWidth and ButtonHeight, draw the bar's Images (its
// DisabledImages when disabled, else the same image greyed) and, with ShowCaptions, their
// caption under the image.
//
// Styles: tbsButton clicks; tbsCheck toggles Down on a click; Grouped check buttons next to each
// other (no separator between) form a group where at most one is down, and one always is unless
// AllowAllUp; tbsDropDown has an arrow part that opens DropdownMenu under the button instead of
// clicking; tbsSeparator and tbsDivider are gaps (the divider with an etched line, and the
// separator too on a Flat bar). Setting Down in code keeps the group rules and fires no OnClick.
// A button with a MenuItem clicks the item after its own OnClick.
//
// On a Flat bar a button shows its edge only while the pointer is over it (raised) or while it
// is pressed or down (sunken).

#include <vector>

#include "platform/controls/PressButton.h"
#include "platform/controls/Menus.h"
#include "platform/graphics/ImageList.h"

class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TPressButton {
  PUBLISHED_CLASS(TToolButton)
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool Value) { FGrouped = Value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  TMenuItem* MenuItem() const { return FMenuItem; }
  void SetMenuItem(TMenuItem* Value);
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* Value);
  // The bar the button sits on, or nullptr.
  TToolBar* ToolBar() const;
  // The position on the bar.
  Integer Index() const;

  void Click() override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The check buttons that share a group with this one (itself excluded).
  std::vector<TToolButton*> GroupMates() const;
  bool OnArrow(Integer X) const;
  String CaptionValue() const { return const_cast<TToolButton*>(this)->Caption(); }
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  Integer FImageIndex = -1;
  TMenuItem* FMenuItem = nullptr;
  TPopupMenu* FDropdownMenu = nullptr;
};

class TToolBar : public TCustomControl {
  PUBLISHED_CLASS(TToolBar)
  explicit TToolBar(TComponent* AOwner);

  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  TToolButton* Buttons(Integer Index) const { return FButtons.at(Index); }
  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer Value);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* Value);
  // Places the buttons again (the bar does it itself when buttons or sizes change).
  void ArrangeButtons();

  void Dispatch(TMessage& Message) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::vector<TToolButton*> FButtons;
  Integer FButtonWidth = 23;
  Integer FButtonHeight = 22;
  bool FShowCaptions = false;
  bool FFlat = false;
  bool FWrapable = true;
  bool FArranging = false;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FDisabledImages = nullptr;
};
