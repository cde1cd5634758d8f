/*
 * Shows the colour dialog, carrying the colour, the custom colours and the options into a
 * CHOOSECOLORW and the results back out. Execute decodes the string list into an array for the
 * call and, only when the dialog is accepted, stores the colour and encodes the array into the
 * list again. The class information publishes the same three values as properties.
 */
#include "platform/controls/ColorDialog.h"

#include "platform/classes/Properties.h"
#include "platform/controls/CommDlg.h"
#include "platform/system/NumberText.h"

const TClassInfo& TColorDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TColorDialog, TCommonDialog>(u"TColorDialog")
                                     .Property(u"Color", &TColorDialog::Color, &TColorDialog::SetColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Default(clBlack)
                                     .Property(u"CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors)
                                     .Property(u"Options", &TColorDialog::Options, &TColorDialog::SetOptions)
                                     .Default(0)
                                     .Build();
  return info;
}

namespace {

const bool kEnumNames = [] {
  // The names stand in the order of the enum's values, so a new option needs its name at the same
  // position.
  RegisterEnum<TColorDialogOption>({u"cdFullOpen", u"cdPreventFullOpen", u"cdShowHelp", u"cdSolidColor", u"cdAnyColor"});
  return true;
}();

constexpr Integer CustomColorCount = 16;

// Index 0 gives "ColorA" and 15 gives "ColorP".
String CustomColorName(Integer Index) { return u"Color" + String(1, static_cast<Char>(u'A' + Index)); }

}  // namespace

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(std::make_unique<TStringList>()) {}

TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
  COLORREF custom[CustomColorCount];
  for (Integer i = 0; i < CustomColorCount; ++i) {
    Integer value = 0;
    const String text = FCustomColors->Values(CustomColorName(i));
    // The "$" prefix makes the text parse as hexadecimal: "CE6B00" becomes 0xCE6B00, that is blue
    // CE, green 6B, red 00. The mask keeps the three colour bytes.
    custom[i] = !text.empty() && TryStrToInt(u"$" + text, value) ? static_cast<COLORREF>(value) & 0xFFFFFF : 0xFFFFFF;
  }
  CHOOSECOLORW cc;
  cc.rgbResult = static_cast<COLORREF>(ColorToRGB(FColor));
  cc.lpCustColors = custom;
  // CC_RGBINIT makes the dialog start from rgbResult.
  cc.Flags = CC_RGBINIT;
  if (FOptions.Contains(cdFullOpen)) cc.Flags |= CC_FULLOPEN;
  if (FOptions.Contains(cdPreventFullOpen)) cc.Flags |= CC_PREVENTFULLOPEN;
  if (FOptions.Contains(cdSolidColor)) cc.Flags |= CC_SOLIDCOLOR;
  if (FOptions.Contains(cdAnyColor)) cc.Flags |= CC_ANYCOLOR;
  if (!ChooseColorW(&cc)) return false;
  FColor = static_cast<TColor>(cc.rgbResult);
  for (Integer i = 0; i < CustomColorCount; ++i)
    FCustomColors->SetValues(CustomColorName(i), IntToHex(custom[i], 6));
  return true;
}
