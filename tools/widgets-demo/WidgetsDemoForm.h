#pragma once
// The demo's form, read from WidgetsDemo.dfm: the widget toolkit's controls laid out like the
// force-gauge program's main window, over a database like the program's, showing a reading and,
// as the window's "view data" leaves it, the side panel with the first test's samples. Its
// handlers do what the window's own do to the controls, and nothing more: going online or offline
// switches the buttons, the side panel's close button hides it.

#include "platform/controls/Forms.h"

class TWidgetsDemoForm : public TForm {
  PUBLISHED_CLASS(TWidgetsDemoForm)
  // Registers its form text and the classes the text names, before the text is read.
  explicit TWidgetsDemoForm(TComponent* AOwner);

  void FormCreate(TObject* Sender);
  void 按钮_联机Click(TObject* Sender);
  void 按钮_脱机Click(TObject* Sender);
  void RzBitBtn22Click(TObject* Sender);

private:
  template <class T = TControl>
  T* Part(const String& Name) const;
  // Online: "online" disabled, "offline" and the gauge's eight keys enabled; offline the reverse.
  void ShowOnline(bool Online);
  // The unit caption sits at the chart's top left, wherever the side panel has left the chart.
  void PlaceUnitCaption();
};
