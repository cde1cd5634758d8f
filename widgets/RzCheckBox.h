#pragma once
// The toolkit's check box: three states (unchecked, checked and, with AllowGrayed, grayed), drawn
// by the platform (classic or themed), as a flat box while hot-tracked, or from custom glyphs. A
// click, Space or the accelerator steps the state round; a read-only box ignores all three.

#include "platform/controls/ActnList.h"
#include "platform/controls/StdCtrls.h"
#include "widgets/RzGlyphButton.h"

namespace Rz {

class TRzCustomCheckBox : public TRzCustomGlyphButton {
  PUBLISHED_CLASS(TRzCustomCheckBox)
  explicit TRzCustomCheckBox(TComponent* AOwner);

  bool AllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  TCheckBoxState State() const { return FState; }
  // A change repaints at once and clicks.
  virtual void SetState(TCheckBoxState Value);
  bool Checked() override { return FState == cbChecked; }
  void SetChecked(bool Value) override { SetState(Value ? cbChecked : cbUnchecked); }
  // Sets the state without a click.
  void InitState(TCheckBoxState Value);

  void Dispatch(TMessage& Message) override;

protected:
  void ToggleAndClick() override;
  TColor GetStyleFontColor(bool Enabled) override;
  void UpdateGlyphSize() override;
  void DrawStateGlyph(TBitmap* Bitmap) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyUp(Word& Key, TShiftState Shift) override;
  void DoExit() override;
  void ActionChange(TObject* Sender, bool CheckDefaults) override;
  TControlActionLink* CreateActionLink() override;

private:
  friend class TRzCheckedActionLink;
  bool CheckedValue() const { return FState == cbChecked; }
  void SetCheckedValue(bool Value) { SetChecked(Value); }
  bool IsCheckedStored() const;
  // Sets the checked state without a click.
  void SetCheckedQuietly(bool Value);

  bool FAllowGrayed = false;
  TCheckBoxState FState = cbUnchecked;
  bool FKeyToggle = false;
};

class TRzCheckBox : public TRzCustomCheckBox {
  PUBLISHED_CLASS(TRzCheckBox)
  using TRzCustomCheckBox::TRzCustomCheckBox;
};

// Keeps a check box's Checked in step with its action's without a click.
class TRzCheckedActionLink : public TControlActionLink {
public:
  explicit TRzCheckedActionLink(TRzCustomCheckBox* AClient) : TControlActionLink(AClient), FBox(AClient) {}
  bool IsCheckedLinked() override;
  void SetChecked(bool Value) override;

private:
  TRzCustomCheckBox* FBox;
};

}  // namespace Rz
