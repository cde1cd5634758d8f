#pragma once
// TRzToolButton: a windowless toolbar button showing an image and optionally its caption. It
// is flat until the mouse is over it, can be grouped into exclusive sets, and with ToolStyle
// tsDropDown carries a drop-down menu opened from an arrow part 14 pixels wide at its right edge
// (left under right-to-left alignment). A drop-down button that has an OnClick handler or an
// action is a split button: its main part clicks and only the arrow part drops the menu down.
// It draws itself classic (3-D borders), vsWinXP (the toolbar theme, or flat borders without
// themes) or vsGradient (a framed selection gradient). On a toolbar container (IRzToolbar) it
// can follow the container's images, button size, layout, caption visibility and visual style.

#include <memory>

#include "platform/controls/ActnList.h"
#include "platform/controls/Menus.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/ImageList.h"
#include "widgets/RzTypes.h"

namespace Rz {

enum TRzToolStyle : Byte { tsButton, tsDropDown };
enum TRzToolButtonState : Byte { tbsUp, tbsDisabled, tbsDown, tbsExclusive, tbsDropDown };

// A tool button asks itself to follow its toolbar with these.
enum : UINT {
  CM_RZTOOLBARSHOWCAPTION = 0xB3EA,
  CM_RZTOOLBARLAYOUT = 0xB3EB,
  CM_RZTOOLBARBUTTONSIZE = 0xB3EC,
  CM_RZTOOLBARVISUALSTYLE = 0xB3ED,
};

// What a toolbar container shares with the tool buttons placed on it.
class IRzToolbar {
public:
  virtual TCustomImageList* ToolbarImages() const = 0;
  virtual TCustomImageList* ToolbarDisabledImages() const = 0;
  virtual Integer ButtonWidth() const = 0;
  virtual Integer ButtonHeight() const = 0;
  virtual bool ShowButtonCaptions() const = 0;
  virtual TButtonLayout ButtonLayout() const = 0;
  virtual TRzVisualStyle ToolbarVisualStyle() const = 0;
  virtual TRzGradientColorStyle ToolbarGradientColorStyle() const = 0;

protected:
  ~IRzToolbar() = default;
};

class TRzToolButton : public TGraphicControl {
  PUBLISHED_CLASS(TRzToolButton)
  explicit TRzToolButton(TComponent* AOwner);
  ~TRzToolButton() override;

  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  // Where image and caption go across the button.
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Only a grouped button goes down; one down in a group raises the others.
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* Value);
  // No border while idle.
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  // Always 0 for a drop-down button.
  Integer GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Integer Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // Images for the pressed, hot and disabled looks; -1 takes ImageIndex.
  Integer DownIndex() const { return FDownIndex; }
  void SetDownIndex(Integer Value);
  Integer HotIndex() const { return FHotIndex; }
  void SetHotIndex(Integer Value);
  Integer DisabledIndex() const { return FDisabledIndex; }
  void SetDisabledIndex(Integer Value);
  // Grows the button to at least the image size.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  Integer Spacing() const { return FSpacing; }
  void SetSpacing(Integer Value);
  // Switching to tsDropDown widens the button by the arrow part; back narrows it.
  TRzToolStyle ToolStyle() const { return FToolStyle; }
  void SetToolStyle(TRzToolStyle Value);
  // No background fill.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  TRzVisualStyle VisualStyle() const { return FVisualStyle; }
  void SetVisualStyle(TRzVisualStyle Value);
  TRzGradientColorStyle GradientColorStyle() const { return FGradientColorStyle; }
  void SetGradientColorStyle(TRzGradientColorStyle Value);
  // The gradient's colours with gcsCustom.
  TColor SelectionColorStart() const { return FSelectionColorStart; }
  void SetSelectionColorStart(TColor Value);
  TColor SelectionColorStop() const { return FSelectionColorStop; }
  void SetSelectionColorStop(TColor Value);
  TColor SelectionFrameColor() const { return FSelectionFrameColor; }
  void SetSelectionFrameColor(TColor Value);
  bool UseToolbarButtonLayout() const { return FUseToolbarButtonLayout; }
  void SetUseToolbarButtonLayout(bool Value);
  bool UseToolbarButtonSize() const { return FUseToolbarButtonSize; }
  void SetUseToolbarButtonSize(bool Value);
  bool UseToolbarShowCaption() const { return FUseToolbarShowCaption; }
  void SetUseToolbarShowCaption(bool Value);
  bool UseToolbarVisualStyle() const { return FUseToolbarVisualStyle; }
  void SetUseToolbarVisualStyle(bool Value);
  // A size set here stops following the toolbar's button size.
  void SetWidth(Integer Value);
  void SetHeight(Integer Value);

  // The image lists in use: the button's own, else its toolbar's.
  TCustomImageList* ImageList() const;
  TCustomImageList* DisabledImageList() const;
  TRzToolButtonState State() const { return FState; }
  bool MouseOverButton() const { return FMouseOverButton; }

  void Click() override;
  void Dispatch(TMessage& Message) override;
  void SetParent(TWinControl* AParent) override;
  void AssignTo(TPersistent* Dest) override;

  // Fired with the drop-down menu as sender just before it opens.
  TNotifyEvent OnDropDown;

protected:
  virtual void SyncWithToolbar();
  // The border of the state's look; Rect shrinks to what lies inside it.
  virtual void DrawButtonFace(TRect& Rect);
  virtual void DrawImage(const TRect& Rect);
  virtual void DrawDropDownPart();
  virtual void DrawCaption(const TRect& Rect);
  // Opens the drop-down menu under the button and returns when it has closed.
  virtual void DoDropDown();
  virtual void GetImageSize(TSize& Size);
  virtual void GetContentRects(TRect& ImageRect, TRect& TextRect);
  virtual void DropDown();

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  TControlActionLink* CreateActionLink() override;
  void DefineProperties(TFiler* Filer) override;

private:
  IRzToolbar* Toolbar() const;
  bool IsSplit();
  bool InArrowPart(Integer X);
  TRect ArrowPart();
  bool IsActive() const;
  bool PressedLooking();
  bool Themed() const;
  void GetSelectionColors(TColor& Frame, TColor& Start, TColor& Stop) const;
  void RecheckMouseOver();
  void SetMouseOver(bool Value);
  void NotifyGroup();
  void ButtonPressed(TMessage& Message);
  void GrowToImages();
  void ToolbarMessage(TMessage& Message);
  void PressAsButton(TMouseButton Button);
  // The last release was outside the button: the next press is an ordinary one again.
  void EndDropDownPress(Integer X, Integer Y);

  String CaptionValue() const { return const_cast<TRzToolButton*>(this)->Caption(); }
  bool IsDownStored() const;
  bool IsImageIndexStored() const;
  bool IsSizeStored() const;
  bool IsShowCaptionStored() const { return !FUseToolbarShowCaption; }
  bool IsVisualStyleStored() const { return !FUseToolbarVisualStyle; }

  bool FAllowAllUp = false;
  bool FDown = false;
  bool FDragging = false;
  bool FFlat = true;
  Integer FGroupIndex = 0;
  Integer FImageIndex = -1, FDownIndex = -1, FDisabledIndex = -1, FHotIndex = -1;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImagesChangeLink;
  TCustomImageList* FDisabledImages = nullptr;
  std::unique_ptr<TChangeLink> FDisabledImagesChangeLink;
  TButtonLayout FLayout = blGlyphLeft;
  bool FMouseOverButton = false;
  TPopupMenu* FDropDownMenu = nullptr;
  Cardinal FDropTime = 0;
  bool FTreatAsNormal = true;
  TRzToolStyle FToolStyle = tsButton;
  bool FShowCaption = false;
  Integer FSpacing = 4;
  bool FTransparent = true;
  bool FInDoDropDown = false;
  TAlignment FAlignment = taCenter;
  TRzVisualStyle FVisualStyle = vsWinXP;
  TRzGradientColorStyle FGradientColorStyle = gcsSystem;
  TColor FSelectionColorStart = clBtnFace;
  TColor FSelectionColorStop = clBtnShadow;
  TColor FSelectionFrameColor = cl3DDkShadow;
  bool FUseToolbarButtonLayout = true;
  bool FUseToolbarButtonSize = true;
  bool FUseToolbarShowCaption = true;
  bool FUseToolbarVisualStyle = true;
  TRzToolButtonState FState = tbsUp;
};

// Binds a tool button to an action: Down follows Checked and ImageIndex the action's image.
class TRzToolButtonActionLink : public TControlActionLink {
public:
  explicit TRzToolButtonActionLink(TRzToolButton* AClient) : TControlActionLink(AClient), FButton(AClient) {}
  bool IsCheckedLinked() override;
  bool IsImageIndexLinked() override;
  void SetChecked(bool Value) override;
  void SetImageIndex(Integer Value) override;

private:
  TRzToolButton* FButton;
};

}  // namespace Rz
