#pragma once
// The toolkit's panel: a container with the three-layer border, a client area filled with a
// solid colour or a gradient (or left transparent over its parent), an optional dot or line
// grid, a caption aligned both ways, and children that are disabled with it and get back the
// state they had.

#include <utility>
#include <vector>

#include "platform/controls/ExtCtrls.h"
#include "widgets/RzBorderedControl.h"

namespace Rz {

enum TRzGridStyle : Byte { gsDots, gsDottedLines, gsSolidLines };

class TRzCustomPanel : public TRzBorderedControl<TCustomPanel> {
  PUBLISHED_CLASS(TRzCustomPanel)
  explicit TRzCustomPanel(TComponent* AOwner);

  TAlignmentVertical AlignmentVertical() const { return FAlignmentVertical; }
  virtual void SetAlignmentVertical(TAlignmentVertical Value);
  TRzGradientColorStyle GradientColorStyle() const { return FGradientColorStyle; }
  virtual void SetGradientColorStyle(TRzGradientColorStyle Value);
  TColor GradientColorStart() const { return FGradientColorStart; }
  // The gradient setters also repaint transparent children, which show the gradient.
  virtual void SetGradientColorStart(TColor Value);
  TColor GradientColorStop() const { return FGradientColorStop; }
  virtual void SetGradientColorStop(TColor Value);
  TGradientDirection GradientDirection() const { return FGradientDirection; }
  virtual void SetGradientDirection(TGradientDirection Value);
  TColor GridColor() const { return FGridColor; }
  virtual void SetGridColor(TColor Value);
  TRzGridStyle GridStyle() const { return FGridStyle; }
  virtual void SetGridStyle(TRzGridStyle Value);
  Word GridXSize() const { return FGridXSize; }
  virtual void SetGridXSize(Word Value);
  Word GridYSize() const { return FGridYSize; }
  virtual void SetGridYSize(Word Value);
  void SetGridSize(Word XSize, Word YSize);
  bool PaintClientArea() const { return FPaintClientArea; }
  virtual void SetPaintClientArea(bool Value);
  // Docked clients show their captions on their grabbers (TRzPanelDockManager).
  bool ShowDockClientCaptions() const { return FShowDockClientCaptions; }
  void SetShowDockClientCaptions(bool Value) { StoreAndInvalidate(FShowDockClientCaptions, Value); }
  bool ShowGrid() const { return FShowGrid; }
  virtual void SetShowGrid(bool Value);
  Integer TextMargin() const { return FTextMargin; }
  virtual void SetTextMargin(Integer Value);
  Integer TextMarginVertical() const { return FTextMarginVertical; }
  virtual void SetTextMarginVertical(Integer Value);
  // A transparent panel paints no face: its parent's picture shows through.
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  TRzVisualStyle VisualStyle() const { return FVisualStyle; }
  virtual void SetVisualStyle(TRzVisualStyle Value);
  bool WordWrap() const { return FWordWrap; }
  virtual void SetWordWrap(bool Value);

  // Children are laid out inside all three border layers.
  void AdjustClientRect(TRect& Rect) override;
  // A bottom- or right-aligned panel resized keeps its bottom or right edge.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnPaint;

protected:
  // Disabling records each child's state and disables them all; enabling gives back what was
  // recorded (children added meanwhile are enabled).
  virtual void EnableChildControls(bool Enabled);
  virtual void GetGradientColors(TColor& Start, TColor& Stop);
  virtual void GetFlatColors(TColor& FlatColor, Integer& Adjustment);
  virtual void DrawCaption(TRect Rect);
  virtual void DrawGrid(const TRect& Rect);
  void BordersResized() override;
  // A dock site's manager is a TRzPanelDockManager; the panel then paints double-buffered.
  IDockManager* CreateDockManager() override;
  void Paint() override;
  void Loaded() override;
  void DefineProperties(TFiler* Filer) override;

private:
  void InvalidateTransparentChildren();
  // Color under the system style is the panel's own; a framework style gives its face colour.
  void ApplyPanelColor();

  TAlignmentVertical FAlignmentVertical = avCenter;
  TRzGradientColorStyle FGradientColorStyle = gcsSystem;
  TColor FGradientColorStart = clWhite;
  TColor FGradientColorStop = clBtnFace;
  TGradientDirection FGradientDirection = gdHorizontalEnd;
  TColor FGridColor = clBtnShadow;
  TRzGridStyle FGridStyle = gsDots;
  Word FGridXSize = 8;
  Word FGridYSize = 8;
  bool FPaintClientArea = true;
  bool FShowDockClientCaptions = true;
  bool FShowGrid = false;
  Integer FTextMargin = 0;
  Integer FTextMarginVertical = 0;
  bool FTransparent = false;
  TRzVisualStyle FVisualStyle = vsWinXP;
  bool FWordWrap = true;
  TColor FPanelColor = clBtnFace;
  std::vector<std::pair<bool, TControl*>> FEnabledList;  // each child's state when disabled
};

class TRzPanel : public TRzCustomPanel {
  PUBLISHED_CLASS(TRzPanel)
  using TRzCustomPanel::TRzCustomPanel;
};

}  // namespace Rz
