#pragma once
// TiRadioGroup: the library's own owner-drawn radio group. Items fill a column top to bottom, then
// the next; the arrow keys move the selection (a program change), a click on an item selects it
// (a user change). Changes are reported like the check box's (iCheckBox.h) under "ItemIndex".

#include <memory>

#include "charting/base/iVCLComponent.h"
#include "platform/system/StringList.h"

class TiRadioGroup : public TiCustomComponent {
  PUBLISHED_CLASS(TiRadioGroup)
  explicit TiRadioGroup(TComponent* AOwner);
  ~TiRadioGroup() override;

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  TStrings* Items() const { return FItems.get(); }
  // Copies the strings.
  void SetItems(TStrings* Value);
  Integer ItemIndex() const { return FItemIndex; }
  // Held to -1 .. item count - 1.
  void SetItemIndex(Integer Value);
  Integer Columns() const { return FColumns; }
  // Values below 1 are ignored.
  void SetColumns(Integer Value);

  void iPaintTo(TCanvas* Canvas) override;
  // The item under (X, Y) by the last painted layout; not range-checked.
  Integer ItemAtPos(Integer X, Integer Y) const;

  TNotifyEvent OnChange;
  TNotifyEvent OnChangeUser;

protected:
  virtual void DoChange();
  void iWantSpecialKey(Word& CharCode, LRESULT& Result) override;
  void iKeyDown(Word& Key, TShiftState Shift) override;
  void iKeyUp(Word& Key, TShiftState Shift) override;
  void iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iMouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iDoSetFocus() override;
  void iDoKillFocus() override;
  void Dispatch(TMessage& Message) override;

private:
  void ItemsChanged(TObject* Sender);
  void ClampItemIndexAndRepaint();
  void ComputeLayout(TCanvas* Canvas);
  TPoint ItemCenter(Integer Index) const;
  void DrawBullet(TCanvas* Canvas, Integer X, Integer Y, bool Pressed);

  bool FMouseDown = false;
  Integer FMouseDownIndex = 0;
  bool FKeyDown = false;
  bool FUserGenerated = false;
  Integer FItemsRowStart = 0;
  double FItemsRowSpacing = 0;
  Integer FItemsColStart = 14;
  double FItemsColSpacing = 0;
  Integer FMaxRows = 0;
  String FCaption = u"Radio Group";
  std::unique_ptr<TStringList> FItems;
  Integer FItemIndex = 0;
  Integer FColumns = 1;
};
