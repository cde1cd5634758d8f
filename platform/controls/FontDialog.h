#pragma once
// TFontDialog: picks a font in the font dialog (ChooseFontW). Font is copied in (SetFont assigns)
// and, after OK, holds the face, size, style and charset chosen, and the colour when the dialog
// shows the effects (fdEffects, set by default). A colour the user leaves alone stays as it was,
// a system colour included. Cancel changes nothing.

#include <memory>

#include "platform/controls/CommonDialog.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/Set.h"

// Of these only fdEffects changes the dialog; the others are read from form files and kept.
enum TFontDialogOption {
  fdAnsiOnly, fdTrueTypeOnly, fdEffects, fdFixedPitchOnly, fdForceFontExist, fdNoFaceSel, fdNoOEMFonts,
  fdNoSimulations, fdNoSizeSel, fdNoStyleSel, fdNoVectorFonts, fdShowHelp, fdWysiwyg, fdLimitSize,
  fdScalableOnly, fdApplyButton
};
using TFontDialogOptions = Set<TFontDialogOption>;

class TFontDialog : public TCommonDialog {
  PUBLISHED_CLASS(TFontDialog)
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;

  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TFontDialogOptions Options() const { return FOptions; }
  void SetOptions(TFontDialogOptions Value) { FOptions = Value; }

  bool Execute() override;

private:
  std::unique_ptr<TFont> FFont;
  TFontDialogOptions FOptions{fdEffects};
};
