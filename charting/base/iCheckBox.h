#pragma once
// TiCheckBox: the library's own owner-drawn check box. It paints through iPaintTo, takes Space and
// the left button through the component base's input hooks, asks OnRequestEdit before a change,
// reports it through OnChangeProtected, OnChange and (for keyboard and mouse changes only)
// OnChangeUser, and pushes "Checked" to bound OPC items. The property editor's check box derives
// from it.

#include "charting/base/iVCLComponent.h"

// Where the text stands: taLeftJustify puts the box at the right edge, taRightJustify (the
// default) at the left.
using TLeftRight = TAlignment;

class TiCheckBox : public TiCustomComponent {
  PUBLISHED_CLASS(TiCheckBox)
  explicit TiCheckBox(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TLeftRight Alignment() const { return FAlignment; }
  void SetAlignment(TLeftRight Value);
  bool AutoSize() const { return FAutoSize; }
  // The control's own sizing (the caption plus the box), not the framework's.
  void SetAutoSize(bool Value) override;

  void iPaintTo(TCanvas* Canvas) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnChangeUser;

protected:
  // The change hook: OnChangeProtected ("Checked"), OnChange, then OnChangeUser for a user change;
  // nothing while loading.
  virtual void DoChange();
  void iKeyDown(Word& Key, TShiftState Shift) override;
  void iKeyUp(Word& Key, TShiftState Shift) override;
  void iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iDoSetFocus() override;
  void iDoKillFocus() override;
  void Dispatch(TMessage& Message) override;
  void Loaded() override;

private:
  void ToggleByUser();
  void DoAutoSize();

  bool FMouseDown = false;
  bool FKeyDown = false;
  bool FUserGenerated = false;
  bool FDoingAutoSize = false;
  bool FChecked = false;
  String FCaption = u"Caption";
  bool FAutoSize = true;
  TLeftRight FAlignment = taRightJustify;
};
