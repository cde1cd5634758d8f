#pragma once
// TRzFrameController: one set of frame settings pushed to every control registered with it.
// A setting reaches a control through the control's published property of the same name,
// when the control's FrameControllerNotifications lets it through; a control that implements
// IRzCustomFramingNotification maps the settings onto its own border model instead. Load and
// Save keep the settings in a settings store.

#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/Interface.h"
#include "platform/system/Exceptions.h"
#include "widgets/RzRegIniFile.h"
#include "widgets/RzTypes.h"

class TControl;
class TFiler;

namespace Rz {

struct IRzCustomFramingNotification : IInterface {
  static constexpr TGUID IID{0x64B1C9EA, 0xC954, 0x428A, {0x95, 0xC4, 0x4E, 0xA2, 0xEB, 0x0F, 0x1E, 0x16}};
  virtual void CustomFramingChanged() = 0;
};

FG_DECLARE_EXCEPTION(ENoRegIniFile, Exception);

class TRzFrameController : public TComponent {
  PUBLISHED_CLASS(TRzFrameController)
  explicit TRzFrameController(TComponent* AOwner);
  ~TRzFrameController() override;

  TColor Color() const { return FColor; }
  virtual void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  virtual void SetParentColor(bool Value);
  TColor FlatButtonColor() const { return FFlatButtonColor; }
  virtual void SetFlatButtonColor(TColor Value);
  bool FlatButtons() const { return FFlatButtons; }
  virtual void SetFlatButtons(bool Value);
  TColor DisabledColor() const { return FDisabledColor; }
  virtual void SetDisabledColor(TColor Value);
  TColor ReadOnlyColor() const { return FReadOnlyColor; }
  virtual void SetReadOnlyColor(TColor Value);
  bool ReadOnlyColorOnFocus() const { return FReadOnlyColorOnFocus; }
  virtual void SetReadOnlyColorOnFocus(bool Value);
  TColor FocusColor() const { return FFocusColor; }
  virtual void SetFocusColor(TColor Value);
  TColor FrameColor() const { return FFrameColor; }
  virtual void SetFrameColor(TColor Value);
  TColor FrameHotColor() const { return FFrameHotColor; }
  virtual void SetFrameHotColor(TColor Value);
  bool FrameHotTrack() const { return FFrameHotTrack; }
  virtual void SetFrameHotTrack(bool Value);
  TFrameStyle FrameHotStyle() const { return FFrameHotStyle; }
  virtual void SetFrameHotStyle(TFrameStyle Value);
  TSides FrameSides() const { return FFrameSides; }
  virtual void SetFrameSides(TSides Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  virtual void SetFrameStyle(TFrameStyle Value);
  bool FrameVisible() const { return FFrameVisible; }
  virtual void SetFrameVisible(bool Value);
  TFramingPreference FramingPreference() const { return FFramingPreference; }
  virtual void SetFramingPreference(TFramingPreference Value);
  TRzRegIniFile* RegIniFile() const { return FRegIniFile; }
  virtual void SetRegIniFile(TRzRegIniFile* Value);

  // Registering pushes every setting to the control at once; a control is listed only once.
  void AddControl(TControl* Control);
  void RemoveControl(TControl* Control);
  Integer ControlCount() const { return FFrameList ? static_cast<Integer>(FFrameList->size()) : 0; }
  // Changes inside are pushed once, as a whole, by the outermost EndUpdate.
  void BeginUpdate();
  void EndUpdate();
  void UpdateControls();
  // From another controller: all sixteen settings.
  void Assign(TPersistent* Source) override;
  // The settings in a section of RegIniFile; ENoRegIniFile without one.
  void Load(const String& Section);
  void Save(const String& Section);

protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DefineProperties(TFiler* Filer) override;
  virtual void UpdateControlFrame(TControl* Control, TRzFrameControllerProperty Property);
  virtual void UpdateControlFrames(TRzFrameControllerProperty Property);

private:
  template <class T>
  bool Store(T& Field, T Value);
  bool IsColorStored() const { return !FParentColor; }

  TColor FColor = clWindow;
  bool FParentColor = false;
  TColor FFlatButtonColor = clBtnFace;
  bool FFlatButtons = true;
  TColor FDisabledColor = clBtnFace;
  TColor FReadOnlyColor = clInfoBk;
  bool FReadOnlyColorOnFocus = false;
  TColor FFocusColor = clWindow;
  TColor FFrameColor = clBtnShadow;
  TColor FFrameHotColor = clBtnShadow;
  bool FFrameHotTrack = false;
  TFrameStyle FFrameHotStyle = fsFlatBold;
  TSides FFrameSides = sdAllSides;
  TFrameStyle FFrameStyle = fsFlat;
  bool FFrameVisible = false;
  TFramingPreference FFramingPreference = fpXPThemes;
  TRzRegIniFile* FRegIniFile = nullptr;
  Integer FUpdateCount = 0;
  std::unique_ptr<std::vector<TControl*>> FFrameList;
};

// Moves Control from the controller in Field to Value: registering pushes Value's settings, and
// Value's free notification lets Control forget it.
void ChangeFrameController(TControl* Control, TRzFrameController*& Field, TRzFrameController* Value);

}  // namespace Rz
