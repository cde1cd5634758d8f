// ChooseColorW: the classic colour dialog as our own form. The left half holds the 48 basic
// colours, the 16 custom colours and the button that opens the right half, where a colour is
// defined by hue, saturation and luminance (field, bar or edits) or by red, green and blue, and
// added to the custom colours.

#include <algorithm>
#include <memory>

#include "platform/controls/ColorDialogControls.h"
#include "platform/controls/CommDlgCall.h"
#include "platform/controls/DialogControls.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/graphics/ColorHls.h"
#include "platform/system/NumberText.h"

namespace {

// This is the length of the caller's lpCustColors array, which is read and written in full. It
// also has to equal the two rows of eight boxes made for it.
constexpr Integer CustomColorCount = 16;

// The count matches six rows of eight boxes. The constructor indexes this table by the box count,
// so the rows and the table have to change together.
constexpr COLORREF BasicColors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// The custom pane lies between these two widths, outside the client area until OpenCustomPane
// widens the form.
constexpr Integer HalfWidth = 216;
constexpr Integer FullWidth = 436;
constexpr Integer ClientHeightPx = 284;

// One number edit of the custom pane: its label, its range, and what it sets.
enum TComponentEdit { ceHue, ceSat, ceLum, ceRed, ceGreen, ceBlue };

class TColorDialogForm : public TForm {
public:
  // The order of building matters: TakeColor writes to the edits, spectrum, bar and preview, so
  // BuildCustomPane has to run before it even when the pane stays closed.
  TColorDialogForm(COLORREF Initial, const COLORREF* Custom, DWORD Flags) : TForm(nullptr) {
    SetUpDialogForm(this, u"ColorDialog", u"Color", HalfWidth, ClientHeightPx);

    FBasic = NewBoxes(u"BasicColors", 6, TRect(8, 22, 0, 0));
    for (Integer i = 0; i < FBasic->Count(); ++i) FBasic->SetColors(i, BasicColors[i]);
    NewLabel(this, this, u"BasicLabel", u"&Basic colors:", 8, 6, FBasic);
    FCustom = NewBoxes(u"CustomColors", 2, TRect(8, 176, 0, 0));
    // The high byte is dropped so that the colours compare equal to the masked starting colour; OK
    // later returns them in this masked form.
    for (Integer i = 0; i < CustomColorCount; ++i) FCustom->SetColors(i, Custom[i] & 0xFFFFFF);
    NewLabel(this, this, u"CustomLabel", u"&Custom colors:", 8, 160, FCustom);
    FDefine = NewButton(this, this, u"DefineButton", u"&Define Custom Colors >>", TRect(8, 224, 208, 247));
    FDefine->OnClick = [this](TObject*) { OpenCustomPane(); };
    FDefine->SetEnabled(!(Flags & CC_PREVENTFULLOPEN));
    NewOkCancel(this, this, 8, ClientHeightPx - 31);
    BuildCustomPane();

    // The starting colour is selected where it stands among the boxes.
    const COLORREF start = (Flags & CC_RGBINIT) ? (Initial & 0xFFFFFF) : 0;
    // The first match wins: RGB(64, 0, 64) stands at 38 and again at 46 in the basic colours, and
    // 38 is selected. A result of -1 means no box has the colour.
    const auto find = [&](TColorBoxes* Boxes) {
      for (Integer i = 0; i < Boxes->Count(); ++i)
        if (Boxes->Colors(i) == start) return i;
      return -1;
    };
    if (const Integer basic = find(FBasic); basic >= 0) {
      FBasic->SetItemIndex(basic);
    } else if (const Integer custom = find(FCustom); custom >= 0) {
      FCustom->SetItemIndex(custom);
      // Starting on a custom colour makes its box the one to be overwritten by the next addition;
      // otherwise additions begin at box 0.
      FAddTarget = custom;
    }
    SetActiveControl(FCustom->ItemIndex() >= 0 ? FCustom : FBasic);
    TakeColor(start);
    if (Flags & CC_FULLOPEN) OpenCustomPane();
  }

  COLORREF Color() const { return FColor; }
  COLORREF CustomColor(Integer Index) const { return FCustom->Colors(Index); }

private:
  // Only the left and top of At are used, which is why the callers pass zeros for the rest.
  TColorBoxes* NewBoxes(const String& Name, Integer Rows, const TRect& At) {
    auto* boxes = new TColorBoxes(this, 8, Rows);
    boxes->SetName(Name);
    boxes->SetLeft(At.Left);
    boxes->SetTop(At.Top);
    boxes->SetParent(this);
    boxes->OnSelect = [this](TObject* Sender) { BoxPicked(static_cast<TColorBoxes*>(Sender)); };
    return boxes;
  }

  void BuildCustomPane() {
    FPane = NewControl<TPanel>(this, this, u"CustomPane", TRect(HalfWidth, 0, FullWidth, ClientHeightPx));
    FPane->SetBevelOuter(bvNone);
    FPane->SetCaption(u"");
    FPane->SetVisible(false);
    FSpectrum = NewControl<TColorSpectrum>(this, FPane, u"Spectrum", TRect(6, 8, 184, 170));
    FSpectrum->OnSelect = [this](TObject*) {
      FHue = FSpectrum->Hue();
      FSat = FSpectrum->Saturation();
      // The luminance stays as it was, since the spectrum sets only hue and saturation. Passing
      // the spectrum as the source keeps ShowColor from writing back into the control being
      // worked.
      TakeHls(FSpectrum);
    };
    FLumBar = NewControl<TLuminanceBar>(this, FPane, u"LuminanceBar", TRect(190, 8, 214, 170));
    FLumBar->OnSelect = [this](TObject*) {
      FLum = FLumBar->Luminance();
      TakeHls(FLumBar);
    };
    FPreview = NewControl<TPanel>(this, FPane, u"Preview", TRect(6, 178, 70, 220));
    FPreview->SetBevelOuter(bvLowered);
    FPreview->SetCaption(u"");
    NewLabel(this, FPane, u"PreviewLabel", u"Color|Solid", 6, 224);

    struct TEditPlace {
      const char16_t* Name;
      const char16_t* Caption;
      Integer X, Y;
    };
    // The entries follow the order of TComponentEdit, because the same index picks the place, the
    // slot in FEdits and the case in EditChanged.
    static const TEditPlace places[] = {
        {u"HueEdit", u"Hu&e:", 78, 178},   {u"SatEdit", u"&Sat:", 78, 202},     {u"LumEdit", u"&Lum:", 78, 226},
        {u"RedEdit", u"&Red:", 148, 178},  {u"GreenEdit", u"&Green:", 148, 202}, {u"BlueEdit", u"Bl&ue:", 148, 226},
    };
    for (Integer i = ceHue; i <= ceBlue; ++i) {
      const TEditPlace& place = places[i];
      TEdit* edit = NewControl<TEdit>(this, FPane, place.Name, TRect(place.X + 34, place.Y, place.X + 66, place.Y + 21));
      edit->SetMaxLength(3);
      // The last four characters, "Edit", are cut off to name the label: "HueEdit" gives
      // "HueLabel".
      NewLabel(this, FPane, String(place.Name).substr(0, String(place.Name).size() - 4) + u"Label", place.Caption, place.X,
               place.Y + 3, edit);
      // The index is captured by value, as the loop variable is gone by the time the edit changes.
      edit->OnChange = [this, i](TObject*) { EditChanged(static_cast<TComponentEdit>(i)); };
      FEdits[i] = edit;
    }
    TButton* add = NewButton(this, FPane, u"AddCustomButton", u"&Add to Custom Colors", TRect(6, 252, 214, 275));
    add->OnClick = [this](TObject*) { AddCustomColor(); };
  }

  void OpenCustomPane() {
    FPane->SetVisible(true);
    SetClientWidth(FullWidth);
    // The focus moves on before the button is disabled, so that it is not left on a disabled
    // control. The pane is already visible by then, which the red edit needs to take the focus.
    if (FDefine->Focused()) FocusControl(FEdits[ceRed]);
    FDefine->SetEnabled(false);
  }

  // A box picked: its colour becomes the current one, and it is the only box selected; a custom
  // box picked is also where the next "Add to Custom Colors" goes.
  void BoxPicked(TColorBoxes* Boxes) {
    TColorBoxes* other = Boxes == FBasic ? FCustom : FBasic;
    other->SetItemIndex(-1);
    if (Boxes == FCustom) FAddTarget = Boxes->ItemIndex();
    TakeColor(Boxes->Colors(Boxes->ItemIndex()));
  }

  // The defined colour goes into the target box; the target moves on so successive additions
  // fill successive boxes.
  void AddCustomColor() {
    FCustom->SetColors(FAddTarget, FColor);
    // After box 15 the target returns to 0, since (15 + 1) % 16 = 0, and further additions
    // overwrite from the start.
    FAddTarget = (FAddTarget + 1) % CustomColorCount;
  }

  // Here the RGB value leads and hue, luminance and saturation are derived from it. No control is
  // the source, so all of them are refreshed.
  void TakeColor(COLORREF Value) {
    FColor = Value;
    ColorRGBToHLS(Value, FHue, FLum, FSat);
    ShowColor(nullptr);
  }

  // Here the HLS values lead and are not recomputed from the RGB result. At luminance 0 the colour
  // is black and has lost its hue, but FHue and FSat still hold it, so raising the luminance
  // brings the colour back.
  void TakeHls(TControl* Source) {
    FColor = ColorHLSToRGB(FHue, FLum, FSat);
    ShowColor(Source);
  }

  void EditChanged(TComponentEdit Which) {
    // Setting an edit's text raises its change event too; without this return, filling the
    // controls would feed rounded values back into the colour.
    if (FShowing) return;
    // Hue runs round a circle, so its largest value is one below HLSMAX.
    static constexpr Integer maxima[] = {HLSMAX - 1, HLSMAX, HLSMAX, 255, 255, 255};
    TEdit* edit = FEdits[Which];
    Integer value = 0;
    if (!TryStrToInt(edit->Text(), value)) return;  // empty or partly typed: wait for more
    if (value < 0 || value > maxima[Which]) {
      // Three digits allow up to 999: 300 typed as red becomes 255. The edit is rewritten at once
      // with the caret at the end, under FShowing so that the correction does not start a second
      // pass.
      value = std::clamp(value, 0, maxima[Which]);
      FShowing = true;
      edit->SetText(IntToStr(value));
      edit->SetSelStart(static_cast<Integer>(edit->Text().size()));
      FShowing = false;
    }
    const auto v = static_cast<Word>(value);
    switch (Which) {
      case ceHue: FHue = v; break;
      case ceSat: FSat = v; break;
      case ceLum: FLum = v; break;
      case ceRed: FColor = RGB(static_cast<Byte>(v), GetGValue(FColor), GetBValue(FColor)); break;
      case ceGreen: FColor = RGB(GetRValue(FColor), static_cast<Byte>(v), GetBValue(FColor)); break;
      case ceBlue: FColor = RGB(GetRValue(FColor), GetGValue(FColor), static_cast<Byte>(v)); break;
    }
    // The comparison relies on the enum listing hue, saturation and luminance before the RGB
    // parts. An RGB edit replaces one byte of FColor, after which the HLS values are derived anew.
    if (Which <= ceLum) {
      TakeHls(edit);
    } else {
      ColorRGBToHLS(FColor, FHue, FLum, FSat);
      ShowColor(edit);
    }
  }

  // Shows the current colour everywhere but in Source, which the user is working.
  void ShowColor(TControl* Source) {
    FShowing = true;
    // The values stand in the order of TComponentEdit, matching FEdits.
    const Integer values[] = {FHue, FSat, FLum, GetRValue(FColor), GetGValue(FColor), GetBValue(FColor)};
    for (Integer i = ceHue; i <= ceBlue; ++i)
      if (FEdits[i] != Source) FEdits[i]->SetText(IntToStr(values[i]));
    if (Source != FSpectrum) FSpectrum->SetHueSaturation(FHue, FSat);
    // Unlike the spectrum, the bar is set even when it is the source; it then gets back the
    // luminance it has just reported.
    FLumBar->SetHueSaturation(FHue, FSat);
    FLumBar->SetLuminance(FLum);
    FPreview->SetColor(static_cast<TColor>(FColor));
    FShowing = false;
  }

  TColorBoxes* FBasic = nullptr;
  TColorBoxes* FCustom = nullptr;
  TButton* FDefine = nullptr;
  TPanel* FPane = nullptr;
  TColorSpectrum* FSpectrum = nullptr;
  TLuminanceBar* FLumBar = nullptr;
  TPanel* FPreview = nullptr;
  TEdit* FEdits[ceBlue + 1] = {};
  // FColor and the three HLS fields describe one colour in two forms. Whoever changes one form has
  // to update the other before calling ShowColor.
  COLORREF FColor = 0;
  Word FHue = 0, FLum = 0, FSat = 0;
  Integer FAddTarget = 0;
  bool FShowing = false;  // the dialog is filling its controls: their change events are not the user's
};

}  // namespace

bool ChooseColorW(CHOOSECOLORW* Cc) {
  // The null test comes before lpCustColors is read, and a call without a custom colour array does
  // not get as far as the form.
  if (!StartCommDlgCall(Cc, Cc != nullptr && Cc->lpCustColors != nullptr)) return false;
  std::unique_ptr<TColorDialogForm> form(new TColorDialogForm(Cc->rgbResult, Cc->lpCustColors, Cc->Flags));
  // Anything but OK leaves the caller's structure and custom colours as they were, including
  // colours added while the dialog was open.
  if (RunScriptedDialog(form.get(), dkColor) != mrOk) return false;
  Cc->rgbResult = form->Color();
  for (Integer i = 0; i < CustomColorCount; ++i) Cc->lpCustColors[i] = form->CustomColor(i);
  return true;
}
