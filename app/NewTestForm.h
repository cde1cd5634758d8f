#pragma once
// The new-test dialog (NewTest.dfm): the test's name, batch and description. OK prepares the main
// window for recording; cancel closes it.

#include "platform/controls/Forms.h"

class TFrm_New : public TForm {
  PUBLISHED_CLASS(TFrm_New)
  explicit TFrm_New(TComponent* AOwner) : TForm(AOwner) {}

  void RzBitBtn1Click(TObject* Sender);
  void RzBitBtn2Click(TObject* Sender);

  // Empties the three inputs before the dialog shows.
  void 清空输入();
  String 名称() const { return Input(u"名称框"); }
  String 批次() const { return Input(u"批次框"); }
  String 描述() const { return Input(u"描述框"); }

private:
  String Input(const String& Name) const;
};

extern TFrm_New* Frm_New;
