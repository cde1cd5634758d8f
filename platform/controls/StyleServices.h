#pragma once
// Style (theme) services. There is no platform theme here: the services report themed drawing
// off and the unstyled system style, so every control paints its classic or hot-tracked look.
// Tests install TRecordingStyleServices, which reports themed drawing on and records which
// element each control asks for, to check the themed paths of the controls.

#include <memory>
#include <vector>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GdiTypes.h"

enum TThemedElement { teButton, teComboBox, teEdit, teExplorerBar, teHeader, teToolBar, tePanel };

// The element states per element, in the framework's order. Each state maps to the theme's part
// and state numbers (GetElementDetails).
enum TThemedButton {
  tbButtonDontCare, tbButtonRoot,
  tbPushButtonNormal, tbPushButtonHot, tbPushButtonPressed, tbPushButtonDisabled, tbPushButtonDefaulted,
  tbRadioButtonUncheckedNormal, tbRadioButtonUncheckedHot, tbRadioButtonUncheckedPressed,
  tbRadioButtonUncheckedDisabled, tbRadioButtonCheckedNormal, tbRadioButtonCheckedHot,
  tbRadioButtonCheckedPressed, tbRadioButtonCheckedDisabled,
  tbCheckBoxUncheckedNormal, tbCheckBoxUncheckedHot, tbCheckBoxUncheckedPressed, tbCheckBoxUncheckedDisabled,
  tbCheckBoxCheckedNormal, tbCheckBoxCheckedHot, tbCheckBoxCheckedPressed, tbCheckBoxCheckedDisabled,
  tbCheckBoxMixedNormal, tbCheckBoxMixedHot, tbCheckBoxMixedPressed, tbCheckBoxMixedDisabled,
  tbGroupBoxNormal, tbGroupBoxDisabled,
  tbUserButton,
};

enum TThemedComboBox {
  tcComboBoxDontCare, tcComboBoxRoot,
  tcDropDownButtonNormal, tcDropDownButtonHot, tcDropDownButtonPressed, tcDropDownButtonDisabled,
};

enum TThemedEdit {
  teEditDontCare, teEditRoot,
  teEditTextNormal, teEditTextHot, teEditTextSelected, teEditTextDisabled, teEditTextFocused,
  teEditTextReadOnly, teEditTextAssist,
  teEditCaret,
  teEditBorderNoScrollNormal, teEditBorderNoScrollHot, teEditBorderNoScrollFocused,
  teEditBorderNoScrollDisabled,
};

enum TThemedExplorerBar {
  tebExplorerBarDontCare, tebExplorerBarRoot,
  tebHeaderBackgroundNormal, tebHeaderBackgroundHot, tebHeaderBackgroundPressed,
  tebHeaderCloseNormal, tebHeaderCloseHot, tebHeaderClosePressed,
  tebHeaderPinNormal, tebHeaderPinHot, tebHeaderPinPressed, tebHeaderPinSelectedNormal,
  tebHeaderPinSelectedHot, tebHeaderPinSelectedPressed,
  tebIEBarMenuNormal, tebIEBarMenuHot, tebIEBarMenuPressed,
  tebNormalGroupBackground,
  tebNormalGroupCollapseNormal, tebNormalGroupCollapseHot, tebNormalGroupCollapsePressed,
  tebNormalGroupExpandNormal, tebNormalGroupExpandHot, tebNormalGroupExpandPressed,
  tebNormalGroupHead,
  tebSpecialGroupBackground,
  tebSpecialGroupCollapseSpecial, tebSpecialGroupCollapseHot, tebSpecialGroupCollapsePressed,
  tebSpecialGroupExpandSpecial, tebSpecialGroupExpandHot, tebSpecialGroupExpandPressed,
  tebSpecialGroupHead,
};

enum TThemedHeader {
  thHeaderDontCare, thHeaderRoot,
  thHeaderItemNormal, thHeaderItemHot, thHeaderItemPressed,
  thHeaderItemLeftNormal, thHeaderItemLeftHot, thHeaderItemLeftPressed,
  thHeaderItemRightNormal, thHeaderItemRightHot, thHeaderItemRightPressed,
  thHeaderSortArrowSortedUp, thHeaderSortArrowSortedDown,
};

enum TThemedToolBar {
  ttbToolBarDontCare, ttbToolBarRoot,
  ttbButtonNormal, ttbButtonHot, ttbButtonPressed, ttbButtonDisabled, ttbButtonChecked, ttbButtonCheckedHot,
  ttbDropDownButtonNormal, ttbDropDownButtonHot, ttbDropDownButtonPressed, ttbDropDownButtonDisabled,
  ttbDropDownButtonChecked, ttbDropDownButtonCheckedHot,
  ttbSplitButtonNormal, ttbSplitButtonHot, ttbSplitButtonPressed, ttbSplitButtonDisabled,
  ttbSplitButtonChecked, ttbSplitButtonCheckedHot,
  ttbSplitButtonDropDownNormal, ttbSplitButtonDropDownHot, ttbSplitButtonDropDownPressed,
  ttbSplitButtonDropDownDisabled, ttbSplitButtonDropDownChecked, ttbSplitButtonDropDownCheckedHot,
  ttbSeparatorNormal, ttbSeparatorHot, ttbSeparatorPressed, ttbSeparatorDisabled, ttbSeparatorChecked,
  ttbSeparatorCheckedHot,
};

// A panel's face (its fill colour) and its bevel (its edge colours).
enum TThemedPanel { tpPanelDontCare, tpPanelRoot, tpPanelBackground, tpPanelBevel };

struct TThemedElementDetails {
  TThemedElement Element = teButton;
  Integer Part = 0;
  Integer State = 0;
  bool operator==(const TThemedElementDetails&) const = default;
};

enum TElementSize { esMinimum, esActual, esStretch };
enum TElementColor {
  ecBorderColor, ecFillColor, ecTextColor, ecEdgeLightColor, ecEdgeHighlightColor, ecEdgeShadowColor,
  ecEdgeDkShadowColor, ecEdgeFillColor, ecTransparentColor, ecGradientColor1, ecGradientColor2,
  ecGradientColor3, ecGradientColor4, ecGradientColor5, ecShadowColor, ecGlowColor, ecTextBorderColor,
  ecTextShadowColor, ecGlyphTextColor, ecGlowIntensity,
};

// Colour properties of GetThemeColor.
enum : Integer {
  TMT_BORDERCOLOR = 3801, TMT_FILLCOLOR = 3802, TMT_TEXTCOLOR = 3803, TMT_GRADIENTCOLOR1 = 3810,
};

// A custom style's colour and font-colour indexes.
enum TStyleColor {
  scBorder, scButtonDisabled, scButtonFocused, scButtonHot, scButtonNormal, scButtonPressed,
  scCategoryButtons, scCategoryButtonsGradientBase, scCategoryButtonsGradientEnd, scCategoryPanelGroup,
  scComboBox, scComboBoxDisabled, scEdit, scEditDisabled, scGrid, scGenericBackground,
  scGenericGradientBase, scGenericGradientEnd, scHintGradientBase, scHintGradientEnd, scListBox,
  scListBoxDisabled, scListView, scPanel, scPanelDisabled, scSplitter, scToolBarGradientBase,
  scToolBarGradientEnd, scTreeView, scWindow,
};
using TStyleFont = Integer;
// The style fonts the controls ask the colour of.
enum : TStyleFont {
  sfButtonTextDisabled, sfButtonTextNormal, sfCheckBoxTextDisabled, sfCheckBoxTextNormal, sfToolItemTextDisabled,
  sfToolItemTextNormal, sfTextLabelNormal, sfWindowTextDisabled, sfListItemTextNormal, sfComboBoxItemNormal,
  sfComboBoxItemSelected, sfComboBoxItemDisabled,
};

class TCustomStyleServices {
public:
  virtual ~TCustomStyleServices() = default;

  // Themed drawing is available (a platform theme or a custom style).
  virtual bool Enabled() const { return false; }
  bool ThemesEnabled() const { return Enabled(); }
  bool Available() const { return Enabled(); }
  // The unstyled system look (no custom style replaces colours).
  virtual bool IsSystemStyle() const { return true; }

  TThemedElementDetails GetElementDetails(TThemedButton detail) const;
  TThemedElementDetails GetElementDetails(TThemedComboBox detail) const;
  TThemedElementDetails GetElementDetails(TThemedEdit detail) const;
  TThemedElementDetails GetElementDetails(TThemedExplorerBar detail) const;
  TThemedElementDetails GetElementDetails(TThemedHeader detail) const;
  TThemedElementDetails GetElementDetails(TThemedToolBar detail) const;
  TThemedElementDetails GetElementDetails(TThemedPanel detail) const;

  // Each answers false (nothing drawn, nothing known) while themed drawing is off.
  virtual bool DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& rect,
                           const TRect* clipRect = nullptr);
  virtual bool GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size);
  virtual bool GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color);
  // The theme's colour property (TMT_*) of an element part and state.
  virtual bool GetThemeColor(TThemedElement element, Integer part, Integer state, Integer propId, TColor& color);
  virtual bool HasTransparentParts(const TThemedElementDetails& details);

  // Under the system style a system colour stays itself; custom styles have none here.
  virtual TColor GetSystemColor(TColor color) { return color; }
  virtual TColor GetStyleColor(TStyleColor) { return clNone; }
  virtual TColor GetStyleFontColor(TStyleFont) { return clNone; }
};

// The process's style services ("off" unless a test installed others).
TCustomStyleServices* StyleServices();
TCustomStyleServices* ThemeServices();
// Installs other services (tests); nullptr puts the default back. Returns the ones replaced.
std::unique_ptr<TCustomStyleServices> SetStyleServices(std::unique_ptr<TCustomStyleServices> services);

// Reports themed drawing on and records every element request; sizes and colours come from
// tables the test fills.
class TRecordingStyleServices : public TCustomStyleServices {
public:
  enum TCall { rcDrawElement, rcGetElementSize, rcGetElementColor, rcGetThemeColor };
  struct TRecord {
    TCall Call;
    TThemedElementDetails Details;
    TRect Rect;  // DrawElement only
    Integer PropId = 0;  // GetThemeColor only
  };

  bool Enabled() const override { return true; }
  bool DrawElement(HDC dc, const TThemedElementDetails& details, const TRect& rect,
                   const TRect* clipRect = nullptr) override;
  bool GetElementSize(HDC dc, const TThemedElementDetails& details, TElementSize kind, TSize& size) override;
  bool GetElementColor(const TThemedElementDetails& details, TElementColor kind, TColor& color) override;
  bool GetThemeColor(TThemedElement element, Integer part, Integer state, Integer propId, TColor& color) override;
  bool HasTransparentParts(const TThemedElementDetails&) override { return false; }

  std::vector<TRecord> Records;
  TSize ElementSize{13, 13};   // what GetElementSize answers
  TColor ElementColor = clBlack;  // what the colour queries answer
};
