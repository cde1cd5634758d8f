#pragma once
// TColorDialog: picks a colour in the colour dialog (ChooseColorW). Color is the starting colour
// and, after OK, the chosen one. CustomColors holds the 16 custom colours as "ColorA=CE6B00" ...
// "ColorP=..." (six hex digits of a COLORREF, blue first); a missing or unreadable entry starts
// white, and after OK all sixteen are written back. Cancel changes nothing.

#include <memory>

#include "platform/controls/CommonDialog.h"
#include "platform/graphics/Colors.h"
#include "platform/system/Set.h"
#include "platform/system/StringList.h"

enum TColorDialogOption { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = Set<TColorDialogOption>;

class TColorDialog : public TCommonDialog {
  PUBLISHED_CLASS(TColorDialog)
  explicit TColorDialog(TComponent* AOwner);
  ~TColorDialog() override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TStrings* CustomColors() const { return FCustomColors.get(); }
  void SetCustomColors(TStrings* Value) { FCustomColors->Assign(Value); }
  // cdFullOpen shows the custom colour pane at once, cdPreventFullOpen keeps it shut; the
  // solid and any-colour choices make no difference on a true-colour display.
  TColorDialogOptions Options() const { return FOptions; }
  void SetOptions(TColorDialogOptions Value) { FOptions = Value; }

  bool Execute() override;

private:
  TColor FColor = clBlack;
  std::unique_ptr<TStringList> FCustomColors;
  TColorDialogOptions FOptions;
};
