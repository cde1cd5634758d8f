/*
 * Publishes the font dialog's properties and option names, and runs the dialog: Execute turns the
 * stored font into a LOGFONT and a plain RGB colour, lets ChooseFontW edit both, and writes them
 * back to the same TFont on OK.
 */
#include "platform/controls/FontDialog.h"

#include "platform/classes/Properties.h"
#include "platform/controls/CommDlg.h"

const TClassInfo& TFontDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TFontDialog, TCommonDialog>(u"TFontDialog")
                                     .Property(u"Font", &TFontDialog::Font, &TFontDialog::SetFont)
                                     .Property(u"Options", &TFontDialog::Options, &TFontDialog::SetOptions)
                                     .Default(TFontDialogOptions{fdEffects}.Bits())
                                     .Build();
  return info;
}

namespace {
// The names stand in the order of TFontDialogOption, so a new option needs its name at the
// matching place.
const bool kEnumNames = [] {
  RegisterEnum<TFontDialogOption>({u"fdAnsiOnly", u"fdTrueTypeOnly", u"fdEffects", u"fdFixedPitchOnly",
                                   u"fdForceFontExist", u"fdNoFaceSel", u"fdNoOEMFonts", u"fdNoSimulations",
                                   u"fdNoSizeSel", u"fdNoStyleSel", u"fdNoVectorFonts", u"fdShowHelp", u"fdWysiwyg",
                                   u"fdLimitSize", u"fdScalableOnly", u"fdApplyButton"});
  return true;
}();
}  // namespace

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
  LOGFONT lf;
  GetObject(FFont->Handle(), sizeof(LOGFONT), &lf);
  CHOOSEFONTW cf;
  cf.lpLogFont = &lf;
  cf.rgbColors = static_cast<COLORREF>(ColorToRGB(FFont->Color()));
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | (FOptions.Contains(fdEffects) ? DWORD{CF_EFFECTS} : 0);
  const COLORREF startColor = cf.rgbColors;
  if (!ChooseFontW(&cf)) return false;
  // ColorToRGB has flattened a system colour to its RGB value, so an unchanged value puts the
  // original TColor back. The test is on RGB alone: picking the very shade a system colour has at
  // the moment keeps the system colour.
  const TColor color = cf.rgbColors == startColor ? FFont->Color() : static_cast<TColor>(cf.rgbColors);
  HFONT chosen = CreateFontIndirect(lf);
  FFont->SetHandle(chosen);
  DeleteObject(chosen);
  FFont->SetColor(color);
  return true;
}
