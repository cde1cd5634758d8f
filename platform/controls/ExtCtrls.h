#pragma once
// Panel, bevel, image, paint box and radio group.

#include <memory>
#include <vector>

#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Picture.h"
#include "platform/system/StringList.h"

// Draws Width nested one-pixel frames inside Rect, top and left in TopColor, bottom and right in
// BottomColor, and leaves Rect inside them.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, Integer Width);

// ---- Panel -----------------------------------------------------------------------------------------

// A container with an outer bevel, a BorderWidth band in its colour, an inner bevel and a
// caption. Its children are laid out inside all three.
class TCustomPanel : public TCustomControl {
  PUBLISHED_CLASS(TCustomPanel)
  explicit TCustomPanel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  Integer BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(Integer Value);
  // bsSingle adds a window border: sunken client edge with Ctl3D, a black line without.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Kept for form files: a resized control is always repainted whole here.
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value) { FFullRepaint = Value; }
  bool ParentBackground() const { return FControlStyle.Contains(csParentBackground); }
  void SetParentBackground(bool Value);
  // Kept for form files: a locked panel is one an embedded document's tools may not take over;
  // nothing embeds documents here.
  bool Locked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }

  void AdjustClientRect(TRect& Rect) override;
  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;
  // The bevels' total width on each side (without BorderWidth).
  Integer BevelSize() const;

private:
  void UpdateBorderStyle();
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVerticalAlignment = taVerticalCenter;
  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  Integer FBevelWidth = 1;
  TBorderStyle FBorderStyle = bsNone;
  bool FFullRepaint = true;
  bool FLocked = false;
};

class TPanel : public TCustomPanel {
  PUBLISHED_CLASS(TPanel)
  using TCustomPanel::TCustomPanel;
};

// ---- Bevel -----------------------------------------------------------------------------------------

enum TBevelStyle { bsLowered, bsRaised };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };

class TBevel : public TGraphicControl {
  PUBLISHED_CLASS(TBevel)
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};

// ---- Image and paint box -----------------------------------------------------------------------------

// Shows Picture: at its own size from the top left, centred (Center), stretched to the control
// (Stretch), or scaled keeping its aspect (Proportional: shrinks a larger picture, and with
// Stretch also grows a smaller one).
class TImage : public TGraphicControl {
  PUBLISHED_CLASS(TImage)
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value) { FPicture->Assign(Value); }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);
  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool Value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // The canvas of the picture's bitmap; an empty picture becomes a bitmap of the control's size.
  // EInvalidOperation "Can only modify an image if it contains a bitmap" for other pictures.
  TCanvas* Canvas();
  // Where the picture is drawn, in client coordinates.
  TRect DestRect();

protected:
  void Paint() override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;

private:
  void PictureChanged(TObject* Sender);
  std::unique_ptr<TPicture> FPicture;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FTransparent = false;
  bool FDrawing = false;
};

// A windowless surface the program draws on in OnPaint.
class TPaintBox : public TGraphicControl {
  PUBLISHED_CLASS(TPaintBox)
  explicit TPaintBox(TComponent* AOwner);
  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};

// ---- Radio group -----------------------------------------------------------------------------------

// A group box holding one radio button per item, in Columns columns (filled top to bottom). Items
// changes rebuild the buttons; ItemIndex is the checked one (-1: none). Setting ItemIndex, and the
// user checking a button, fire OnClick; clearing it (-1) does not.
class TCustomRadioGroup : public TCustomGroupBox {
  PUBLISHED_CLASS(TCustomRadioGroup)
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer ItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  Integer Columns() const { return FColumns; }
  // Kept within 1..16.
  void SetColumns(Integer Value);
  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  TRadioButton* Buttons(Integer Index) const { return FButtons.at(static_cast<std::size_t>(Index)); }

  void Dispatch(TMessage& Message) override;
  // The buttons belong to the group, not to the form: they are not streamed.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
  void Loaded() override;
  void Resize() override;

private:
  class TGroupButton;
  void ItemsChange(TObject* Sender);
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClick(Integer Index);
  std::unique_ptr<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;
  Integer FItemIndex = -1;
  Integer FColumns = 1;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  PUBLISHED_CLASS(TRadioGroup)
  using TCustomRadioGroup::TCustomRadioGroup;
};
