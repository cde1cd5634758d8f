/*
 * Shows a form described by registered text and answers its buttons by switching and moving
 * controls. The constructor registers the classes and the text, and StaticClassInfo ties handler
 * names to methods. The handlers keep no control pointers: they look controls up by name through
 * Part on each call.
 */
#include "tools/widgets-demo/WidgetsDemoForm.h"

#include "WidgetsDemo.dfm.h"
#include "serialport/SerialPortClasses.h"
#include "widgets/WidgetClasses.h"

namespace {

constexpr const char16_t* kKeyButtons[] = {u"按钮_设置", u"按钮_翻转", u"按钮_关机", u"按钮_单位",
                                           u"按钮_存储", u"按钮_查看", u"按钮_峰值", u"按钮_置零"};
}  // namespace

TWidgetsDemoForm::TWidgetsDemoForm(TComponent* AOwner) : TForm(AOwner) {
  // The initialiser of a static local runs once, so further forms don't register again.
  static const bool registered = [] {
    RegisterWidgetClasses();
    RegisterSerialPortClasses();
    RegisterFormText(u"TWidgetsDemoForm", kWidgetsDemoFormText);
    return true;
  }();
  (void)registered;
}

const TClassInfo& TWidgetsDemoForm::StaticClassInfo() {
  using C = TWidgetsDemoForm;
  // These strings are not tied to the method names by the compiler; renaming a method leaves its
  // string unchanged.
  static const TClassInfo info = TClassBuilder<C, TForm>(u"TWidgetsDemoForm")
                                     .Method(u"FormCreate", &C::FormCreate)
                                     .Method(u"按钮_联机Click", &C::按钮_联机Click)
                                     .Method(u"按钮_脱机Click", &C::按钮_脱机Click)
                                     .Method(u"RzBitBtn22Click", &C::RzBitBtn22Click)
                                     .Build();
  return info;
}

template <class T>
T* TWidgetsDemoForm::Part(const String& Name) const {
  // A missing control and one of the wrong type both give null here and so throw, which lets
  // callers use the result unchecked.
  T* part = dynamic_cast<T*>(FindComponent(Name));
  if (part == nullptr) throw Exception(u"The demo's form has no " + Name);
  return part;
}

void TWidgetsDemoForm::FormCreate(TObject*) { PlaceUnitCaption(); }

void TWidgetsDemoForm::按钮_联机Click(TObject*) { ShowOnline(true); }

void TWidgetsDemoForm::按钮_脱机Click(TObject*) { ShowOnline(false); }

void TWidgetsDemoForm::RzBitBtn22Click(TObject*) {
  Part(u"RzPanel6")->SetVisible(false);
  PlaceUnitCaption();
}

// Exactly one of the two buttons is enabled afterwards, and the eight keys follow Online.
void TWidgetsDemoForm::ShowOnline(bool Online) {
  Part(u"按钮_联机")->SetEnabled(!Online);
  Part(u"按钮_脱机")->SetEnabled(Online);
  for (const char16_t* key : kKeyButtons) Part(key)->SetEnabled(Online);
}

void TWidgetsDemoForm::PlaceUnitCaption() { Part(u"曲线单位显示")->SetLeft(Part(u"曲线显示")->Left() + 2); }
