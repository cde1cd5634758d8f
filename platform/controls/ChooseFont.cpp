// ChooseFontW: the classic font dialog as our own form. Three lists with edits (face, style,
// size), the effects (strike-out, underline, colour), the script and a sample.
//
// What the user leaves alone comes back as it went in: the height when the size text is not
// touched, the weight and italic flag when the style is not, and the charset while neither the
// face nor the script changes. So a LOGFONT with a height in cell pixels, a semibold weight or
// DEFAULT_CHARSET survives a dialog in which only the colour was changed.

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/controls/ComboBox.h"
#include "platform/controls/CommDlgCall.h"
#include "platform/controls/DialogControls.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/FontScripts.h"
#include "platform/graphics/Fonts.h"
#include "platform/system/MathUtils.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace {

constexpr Integer TrueTypeSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr Integer RasterSizes[] = {8, 10, 12, 14, 18, 24};
constexpr Integer MaxPointSize = 1638;
constexpr Integer ScreenDpi = 96;

enum TStyleIndex { siRegular, siItalic, siBold, siBoldItalic };
const char16_t* const StyleNames[] = {u"Regular", u"Italic", u"Bold", u"Bold Italic"};

struct TNamedColor {
  COLORREF Color;
  const char16_t* Name;
};
constexpr TNamedColor EffectColors[] = {
    {RGB(0, 0, 0), u"Black"},      {RGB(128, 0, 0), u"Maroon"},  {RGB(0, 128, 0), u"Green"},
    {RGB(128, 128, 0), u"Olive"},  {RGB(0, 0, 128), u"Navy"},    {RGB(128, 0, 128), u"Purple"},
    {RGB(0, 128, 128), u"Teal"},   {RGB(128, 128, 128), u"Gray"}, {RGB(192, 192, 192), u"Silver"},
    {RGB(255, 0, 0), u"Red"},      {RGB(0, 255, 0), u"Lime"},    {RGB(255, 255, 0), u"Yellow"},
    {RGB(0, 0, 255), u"Blue"},     {RGB(255, 0, 255), u"Fuchsia"}, {RGB(0, 255, 255), u"Aqua"},
    {RGB(255, 255, 255), u"White"},
};

enum TSizeText { stNumber, stNotNumber, stOutOfRange };

// A size as typed: a whole or decimal number of points ("10", "10.5"), in tenths; 1 to 1638.
TSizeText ParsePointSize(const String& Text, Integer& Tenths) {
  const String text = Trim(Text);
  std::size_t i = 0;
  double value = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') value = value * 10 + (text[i++] - u'0');
  if (i < text.size() && text[i] == u'.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, scale /= 10) value += (text[i] - u'0') * scale;
  }
  if (text.empty() || text == u"." || i != text.size()) return stNotNumber;
  if (value < 1 || value > MaxPointSize) return stOutOfRange;
  Tenths = static_cast<Integer>(std::lround(value * 10));
  return stNumber;
}

// The em size in whole points of a LOGFONT height at screen resolution; 0 for the default height.
Integer PointsOfHeight(const LOGFONT& Lf) {
  if (Lf.lfHeight == 0) return 0;
  Integer em = -Lf.lfHeight;
  if (Lf.lfHeight > 0) em = Lf.lfHeight - FontInstance(Lf)->Metrics().tmInternalLeading;
  return MulDiv(em, 72, ScreenDpi);
}

class TFontDialogForm : public TForm {
public:
  TFontDialogForm(const LOGFONT& Initial, COLORREF Color, DWORD Flags) : TForm(nullptr), FInitial(Initial), FColor(Color) {
    SetUpDialogForm(this, u"FontDialog", u"Font", 432, 282);
    FEffects = (Flags & CF_EFFECTS) != 0;
    FInitialFace = LogFontFaceName(Initial);

    FFace = NewList(u"FontName", TRect(8, 24, 158, 150), csSimple);
    NewLabel(this, this, u"FontNameLabel", u"&Font:", 8, 8, FFace);
    FFace->SetItems(ScreenObject()->Fonts());
    FStyle = NewList(u"FontStyle", TRect(166, 24, 270, 150), csSimple);
    NewLabel(this, this, u"FontStyleLabel", u"Font st&yle:", 166, 8, FStyle);
    for (const char16_t* style : StyleNames) FStyle->Items()->Add(style);
    SendMessage(FStyle->EditHandle(), EM_SETREADONLY, 1, 0);  // a style is picked, not typed
    FSize = NewList(u"FontSize", TRect(278, 24, 338, 150), csSimple);
    NewLabel(this, this, u"FontSizeLabel", u"&Size:", 278, 8, FSize);
    NewOkCancel(this, this, 346, 24, true, [this] { return Accept(); });

    auto* effects = NewControl<TGroupBox>(this, this, u"EffectsGroup", TRect(8, 160, 158, 270));
    effects->SetCaption(u"Effects");
    effects->SetVisible(FEffects);
    FStrikeOut = NewControl<TCheckBox>(this, effects, u"StrikeOut", TRect(10, 20, 130, 37));
    FStrikeOut->SetCaption(u"Stri&keout");
    FUnderline = NewControl<TCheckBox>(this, effects, u"Underline", TRect(10, 42, 130, 59));
    FUnderline->SetCaption(u"&Underline");
    FColorBox = NewList(u"FontColor", TRect(10, 82, 140, 102), csOwnerDrawFixed, effects);
    NewLabel(this, effects, u"ColorLabel", u"&Color:", 10, 66, FColorBox);

    auto* sampleGroup = NewControl<TGroupBox>(this, this, u"SampleGroup", TRect(166, 160, 338, 222));
    sampleGroup->SetCaption(u"Sample");
    FSample = NewControl<TPaintBox>(this, sampleGroup, u"Sample", TRect(8, 18, 164, 56));
    FSample->OnPaint = [this](TObject*) { PaintSample(); };
    FScript = NewList(u"Script", TRect(166, 246, 338, 266), csDropDownList);
    NewLabel(this, this, u"ScriptLabel", u"Sc&ript:", 166, 230, FScript);

    FillFromInitial();
    FFace->OnChange = [this](TObject*) { FaceChanged(); };
    const TNotifyEvent repaint = [this](TObject*) { FSample->Invalidate(); };
    FStyle->OnChange = repaint;
    FSize->OnChange = repaint;
    FScript->OnChange = [this](TObject*) {
      FWantedCharset = FCharsets[static_cast<std::size_t>(FScript->ItemIndex())];
      FSample->Invalidate();
    };
    FColorBox->OnChange = repaint;
    FStrikeOut->OnClick = repaint;
    FUnderline->OnClick = repaint;
    SetActiveControl(FFace);
  }

  const LOGFONT& LogFont() const { return FResult; }
  Integer PointSize() const { return FPointSize; }
  COLORREF Color() const { return FColor; }

private:
  // OK closes the dialog only with a face and a size that make a font; the result is taken then.
  bool Accept() {
    if (IndexOfText(FFace, Trim(FFace->Text())) < 0) {
      RefuseInput(this, u"There is no font with that name.\nChoose a font from the list of fonts.", FFace);
      return false;
    }
    Integer tenths = 0;
    switch (ParsePointSize(FSize->Text(), tenths)) {
      case stNumber: break;
      case stNotNumber: RefuseInput(this, u"Size must be a number.", FSize); return false;
      case stOutOfRange: RefuseInput(this, u"Size must be between 1 and 1638 points.", FSize); return false;
    }
    FResult = Chosen(tenths);
    FPointSize = tenths;
    if (FEffects) FColor = SelectedColor();
    return true;
  }

  TComboBox* NewList(const String& Name, const TRect& Bounds, TComboBoxStyle Style, TWinControl* Parent = nullptr) {
    auto* combo = new TComboBox(this);
    combo->SetName(Name);
    combo->SetStyle(Style);
    combo->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    combo->SetParent(Parent ? Parent : this);
    return combo;
  }

  void FillFromInitial() {
    if (const Integer face = IndexOfText(FFace, FInitialFace); face >= 0)
      FFace->SetItemIndex(face);
    else
      FFace->SetText(FInitialFace);
    FillSizes();
    const Integer points = PointsOfHeight(FInitial);
    FInitialSizeText = points > 0 ? IntToStr(points) : String();
    FSize->SetText(FInitialSizeText);
    if (const Integer index = IndexOfText(FSize, FInitialSizeText); index >= 0) FSize->SetItemIndex(index);
    FInitialStyle = (FInitial.lfWeight >= 600 ? siBold : siRegular) + (FInitial.lfItalic ? siItalic : siRegular);
    FStyle->SetItemIndex(FInitialStyle);
    FStrikeOut->SetChecked(FInitial.lfStrikeOut != 0);
    FUnderline->SetChecked(FInitial.lfUnderline != 0);
    FColorBox->OnDrawItem = [this](TWinControl*, Integer Index, TRect Rect, TOwnerDrawState State) {
      DrawColorItem(Index, Rect, State);
    };
    for (const TNamedColor& color : EffectColors) {
      FColorBox->Items()->Add(color.Name);
      FColors.push_back(color.Color);
    }
    // A colour outside the sixteen is offered as "Custom", so OK without a pick keeps it.
    const auto known = static_cast<Integer>(std::find(FColors.begin(), FColors.end(), FColor & 0xFFFFFF) - FColors.begin());
    if (known == static_cast<Integer>(FColors.size())) {
      FColorBox->Items()->Add(u"Custom");
      FColors.push_back(FColor & 0xFFFFFF);
    }
    FColorBox->SetItemIndex(known);
    FWantedCharset = FInitial.lfCharSet;
    FillScripts(FWantedCharset);
    FInitialScript = FScript->ItemIndex();
  }

  static Integer IndexOfText(TComboBox* Combo, const String& Text) {
    TStrings* items = Combo->Items();
    for (Integer i = 0; i < items->Count(); ++i)
      if (SameText(items->Strings(i), Text)) return i;
    return -1;
  }

  // The face as typed or picked, spelt as the list spells it.
  String FaceName() const {
    const String typed = Trim(FFace->Text());
    const Integer index = IndexOfText(FFace, typed);
    return index >= 0 ? FFace->Items()->Strings(index) : typed;
  }

  void FillSizes() {
    const String text = FSize->Text();
    FSize->Items()->Clear();
    if (IsTrueTypeFont(FaceName()))
      for (Integer size : TrueTypeSizes) FSize->Items()->Add(IntToStr(size));
    else
      for (Integer size : RasterSizes) FSize->Items()->Add(IntToStr(size));
    FSize->SetText(text);
    if (const Integer index = IndexOfText(FSize, text); index >= 0) FSize->SetItemIndex(index);
  }

  // The scripts of the face, keeping Wanted when the face writes it, else the face's first.
  void FillScripts(TFontCharset Wanted) {
    FCharsets = FontCharsets(FaceName());
    FScript->Items()->Clear();
    for (TFontCharset charset : FCharsets) FScript->Items()->Add(CharsetScriptName(charset));
    const auto found = std::find(FCharsets.begin(), FCharsets.end(), Wanted);
    FScript->SetItemIndex(found == FCharsets.end() ? 0 : static_cast<Integer>(found - FCharsets.begin()));
  }

  // A face picked or typed in full: its sizes and scripts. The script the user chose last is kept
  // wherever the face writes it, so walking the list through faces without it does not lose it.
  // While a name is typed the list selects it, or the first face it begins.
  void FaceChanged() {
    SelectTypedFace();
    if (IndexOfText(FFace, Trim(FFace->Text())) < 0) return;  // still typing
    FillSizes();
    FillScripts(FWantedCharset);
    FSample->Invalidate();
  }

  // Selects the face the typed text names, or else the first one it begins, in the list, leaving
  // the text and the caret as they are.
  void SelectTypedFace() {
    const String typed = FFace->Text();
    const String name = Trim(typed);
    Integer index = IndexOfText(FFace, name);
    if (index < 0 && !name.empty())
      index = static_cast<Integer>(FFace->Perform(CB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(name.c_str())));
    if (index < 0 || index == FFace->ItemIndex()) return;
    const Integer caret = FFace->SelStart();
    FFace->SetItemIndex(index);
    FFace->SetText(typed);
    FFace->SetSelStart(caret);
  }

  COLORREF SelectedColor() const {
    const Integer index = FColorBox->ItemIndex();
    return index >= 0 ? FColors[static_cast<std::size_t>(index)] : FColor;
  }

  // The LOGFONT the controls describe, with the size in tenths of a point.
  LOGFONT Chosen(Integer Tenths) const {
    LOGFONT lf = FInitial;
    const bool faceChanged = !SameText(Trim(FFace->Text()), FInitialFace);
    if (faceChanged) SetLogFontFaceName(lf, FaceName());
    const bool sizeChanged = FSize->Text() != FInitialSizeText || FInitial.lfHeight == 0;
    if (sizeChanged) lf.lfHeight = -MulDiv(Tenths, ScreenDpi, 720);
    if (sizeChanged || faceChanged) lf.lfWidth = 0;
    if (const Integer style = FStyle->ItemIndex(); style != FInitialStyle) {
      lf.lfWeight = (style & siBold) ? FW_BOLD : FW_NORMAL;
      lf.lfItalic = (style & siItalic) ? 1 : 0;
    }
    if (FEffects) {
      lf.lfStrikeOut = FStrikeOut->Checked() ? 1 : 0;
      lf.lfUnderline = FUnderline->Checked() ? 1 : 0;
    }
    const Integer script = FScript->ItemIndex();
    if ((faceChanged || script != FInitialScript) && script >= 0) lf.lfCharSet = FCharsets[static_cast<std::size_t>(script)];
    return lf;
  }

  void PaintSample() {
    Integer tenths = 0;
    if (ParsePointSize(FSize->Text(), tenths) != stNumber) tenths = 80;
    const LOGFONT lf = Chosen(tenths);
    TCanvas* canvas = FSample->Canvas();
    HFONT font = CreateFontIndirect(lf);
    canvas->Font()->SetHandle(font);
    DeleteObject(font);
    canvas->Font()->SetColor(static_cast<TColor>(FEffects ? SelectedColor() : RGB(0, 0, 0)));
    canvas->Brush()->SetStyle(bsClear);
    TRect r = FSample->ClientRect();
    DrawText(canvas->Handle(), u"AaBbYyZz", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }

  void DrawColorItem(Integer Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = FColorBox->Canvas();
    const bool selected = State.Contains(odSelected);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(selected ? clHighlight : clWindow);
    canvas->FillRect(Rect);
    if (Index < 0 || Index >= static_cast<Integer>(FColors.size())) return;
    const TRect swatch(Rect.Left + 2, Rect.Top + 2, Rect.Left + 24, Rect.Bottom - 2);
    canvas->Brush()->SetColor(static_cast<TColor>(FColors[static_cast<std::size_t>(Index)]));
    canvas->FillRect(swatch);
    canvas->Brush()->SetColor(clBlack);
    canvas->FrameRect(swatch);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(selected ? clHighlightText : clWindowText);
    canvas->TextOut(Rect.Left + 28, Rect.Top + 1, FColorBox->Items()->Strings(Index));
  }

  LOGFONT FInitial;
  String FInitialFace;
  String FInitialSizeText;
  Integer FInitialStyle = siRegular;
  Integer FInitialScript = -1;
  TFontCharset FWantedCharset = DEFAULT_CHARSET;
  bool FEffects = false;
  COLORREF FColor;
  std::vector<COLORREF> FColors;          // of the colour list's items
  std::vector<TFontCharset> FCharsets;    // of the script list's items
  TComboBox* FFace = nullptr;
  TComboBox* FStyle = nullptr;
  TComboBox* FSize = nullptr;
  TComboBox* FColorBox = nullptr;
  TComboBox* FScript = nullptr;
  TCheckBox* FStrikeOut = nullptr;
  TCheckBox* FUnderline = nullptr;
  TPaintBox* FSample = nullptr;
  LOGFONT FResult;
  Integer FPointSize = 0;
};

}  // namespace

bool ChooseFontW(CHOOSEFONTW* Cf) {
  if (!StartCommDlgCall(Cf, Cf != nullptr && Cf->lpLogFont != nullptr)) return false;
  if (ScreenObject()->Fonts()->Count() == 0) {
    SetCommDlgExtendedError(CFERR_NOFONTS);
    return false;
  }
  const LOGFONT initial = (Cf->Flags & CF_INITTOLOGFONTSTRUCT) ? *Cf->lpLogFont : LOGFONT();
  std::unique_ptr<TFontDialogForm> form(new TFontDialogForm(initial, Cf->rgbColors, Cf->Flags));
  if (RunScriptedDialog(form.get(), dkFont) != mrOk) return false;
  *Cf->lpLogFont = form->LogFont();
  Cf->iPointSize = form->PointSize();
  if (Cf->Flags & CF_EFFECTS) Cf->rgbColors = form->Color();
  return true;
}
