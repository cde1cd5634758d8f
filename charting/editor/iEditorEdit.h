#pragma once
// TiComponentEditorEdit: the editor kit's single-line edit. Its text is committed on Enter and
// when the focus leaves it, firing OnUpdate only when the text differs from the last committed
// or loaded one (FOriginalText); Esc puts that text back. Values loaded through the As...
// setters are silent and become the committed text.

#include "charting/editor/iCustomEditorForm.h"
#include "platform/controls/Edit.h"

class TiComponentEditorEdit : public TEdit {
  PUBLISHED_CLASS(TiComponentEditorEdit)
  explicit TiComponentEditorEdit(TComponent* AOwner);

  String AsString() const { return Text(); }
  void SetAsString(const String& Value);
  // The trimmed text as a decimal integer; 0 when it is not one.
  Integer AsInteger() const;
  void SetAsInteger(Integer Value);
  // The trimmed text in the user's number format; 0 when it is not a number.
  double AsFloat() const;
  void SetAsFloat(double Value);
  // The trimmed text in the user's date-time format; unreadable text raises EConvertError.
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime Value);

  // As a user typing the value: the text changes with OnChange attached, the form hears of it,
  // and the edit commits.
  void SetStringWithEvent(const String& Value);
  void SetIntegerWithEvent(Integer Value);
  void SetDoubleWithEvent(double Value);

  void Disable();
  void DisableNoClear();
  void Enable();
  // The colour follows: window when enabled, button face when not.
  void SetEnabled(bool Value) override;

  // Fires OnUpdate and tells the form when the text differs from the committed one.
  void CommitText();

  TNotifyEvent OnUpdate;

protected:
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  void DoExit() override;
  LRESULT DialogCode() override;
  void Dispatch(TMessage& Message) override;

private:
  void LoadSilently(const String& Text);
  static String FloatText(double Value);

  bool FBlockingEvents = false;
  String FOriginalText;
};
