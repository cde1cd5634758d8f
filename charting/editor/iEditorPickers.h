#pragma once
// The editor kit's pickers: a colour swatch with its "..." button, and buttons that open the
// font, open-file and save-file dialogs (iCommonDialogs.h) or the value converter. A confirmed
// choice is stored, the form hears of it (UserChange) and OnChange fires; a cancelled one changes
// nothing. Also the kit's paint box, a surface its owner draws in OnPaint.

#include <memory>

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"

class TiComponentEditorColorPicker : public TCustomControl {
  PUBLISHED_CLASS(TiComponentEditorColorPicker)
  explicit TiComponentEditorColorPicker(TComponent* AOwner);

  TColor Color() const { return FColor; }
  // Stores and repaints, without events.
  void SetColor(TColor Value);
  // The button stays at the right edge, as high as the control.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Disable();
  void Enable();
  TButton* Button() const { return FButton; }
  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void DblClick() override;
  void KeyPress(Char& Key) override;

private:
  void ButtonClick(TObject* Sender);
  void ChooseColor();

  TiComponentEditorButton* FButton;
  TColor FColor = clRed;
};

// The buttons that open a dialog: a click runs the base click event, then the dialog.
class TiComponentEditorDialogButton : public TiComponentEditorButton {
  PUBLISHED_CLASS(TiComponentEditorDialogButton)
  explicit TiComponentEditorDialogButton(TComponent* AOwner);
  void Disable() { SetEnabled(false); }
  void Enable() { SetEnabled(true); }
  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  // A confirmed choice: the form hears of it, the button repaints, OnChange fires.
  void ReportChange();
};

class TiComponentEditorFontPicker : public TiComponentEditorDialogButton {
  PUBLISHED_CLASS(TiComponentEditorFontPicker)
  explicit TiComponentEditorFontPicker(TComponent* AOwner);
  // The font chosen (the button's own caption font is TControl::Font).
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  void Click() override;

private:
  std::unique_ptr<TFont> FFont;
};

class TiComponentEditorOpenPicker : public TiComponentEditorDialogButton {
  PUBLISHED_CLASS(TiComponentEditorOpenPicker)
  explicit TiComponentEditorOpenPicker(TComponent* AOwner);
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  const String& DefaultDir() const { return FDefaultDir; }
  void SetDefaultDir(const String& Value) { FDefaultDir = Value; }
  bool FileMustExist() const { return FFileMustExist; }
  void SetFileMustExist(bool Value) { FFileMustExist = Value; }
  bool AllowMultiSelect() const { return FAllowMultiSelect; }
  void SetAllowMultiSelect(bool Value) { FAllowMultiSelect = Value; }
  TStrings* Files() const { return FFiles.get(); }
  void Click() override;

private:
  String FFileName;
  String FFilter;
  String FDefaultExt;
  String FDefaultDir;
  bool FDefaultDirUsed = false;
  bool FFileMustExist = false;
  bool FAllowMultiSelect = false;
  std::unique_ptr<TStringList> FFiles;
};

class TiComponentEditorSavePicker : public TiComponentEditorDialogButton {
  PUBLISHED_CLASS(TiComponentEditorSavePicker)
  explicit TiComponentEditorSavePicker(TComponent* AOwner);
  const String& FileName() const { return FFileName; }
  void SetFileName(const String& Value) { FFileName = Value; }
  const String& Filter() const { return FFilter; }
  void SetFilter(const String& Value) { FFilter = Value; }
  Integer FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
  const String& DefaultExt() const { return FDefaultExt; }
  void SetDefaultExt(const String& Value) { FDefaultExt = Value; }
  const String& DefaultDir() const { return FDefaultDir; }
  void SetDefaultDir(const String& Value) { FDefaultDir = Value; }
  // Runs the save dialog; true when the user confirmed a name (then in FileName). DefaultDir is
  // handed to the dialog on the first run only; later runs start where the user last was.
  bool Execute();
  void Click() override;

private:
  String FFileName;
  String FFilter;
  Integer FFilterIndex = 1;
  String FDefaultExt;
  String FDefaultDir;
  bool FDefaultDirUsed = false;
};

enum TiValueConverterPageType { ivcptInterval, ivcptDateTime, ivcptPrice32nd };
// Translates a form's captions.
using TFormTranslationMethod = TMethodEvent<void(TCustomForm* AForm)>;

class TiComponentEditorValueConverterPicker : public TiComponentEditorDialogButton {
  PUBLISHED_CLASS(TiComponentEditorValueConverterPicker)
  explicit TiComponentEditorValueConverterPicker(TComponent* AOwner);
  ~TiComponentEditorValueConverterPicker() override;

  TiComponentEditorEdit* Associate() const { return FAssociate; }
  // Places the picker at the edit's right edge.
  void SetAssociate(TiComponentEditorEdit* Value);
  double DateTime() const { return FDateTime; }
  void SetDateTime(double Value) { FDateTime = Value; }
  TiValueConverterPageType DefaultPage() const { return FDefaultPage; }
  void SetDefaultPage(TiValueConverterPageType Value) { FDefaultPage = Value; }
  void Click() override;

  TFormTranslationMethod TranslationMethod;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  double FDateTime = 0;
  TiComponentEditorEdit* FAssociate = nullptr;
  TiValueConverterPageType FDefaultPage = ivcptInterval;
};

class TiPaintBox : public TCustomControl {
  PUBLISHED_CLASS(TiPaintBox)
  explicit TiPaintBox(TComponent* AOwner);
  using TCustomControl::Canvas;

  TNotifyEvent OnPaint;

protected:
  void Paint() override;
};
