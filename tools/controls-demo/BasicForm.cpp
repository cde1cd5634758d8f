/*
 * Fills one form with basic controls at fixed pixel positions and wires up the few that react. The
 * constructor builds the menus first, because the memo takes the popup menu made there, then
 * creates the controls through Place, which makes the form their owner and the given control their
 * parent. Handlers are lambdas holding plain pointers to controls of the same form. The clear
 * command looks its memo up by name instead, since the memo does not exist yet when the menu is
 * built.
 */
#include "tools/controls-demo/BasicForm.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Memo.h"
#include "platform/controls/StdCtrls.h"
#include "tools/controls-demo/Place.h"

namespace {

// The item is owned by owner but is in no menu until the caller adds it. Without onClick its
// handler stays empty, so choosing it does nothing.
TMenuItem* MenuItem(TComponent* owner, const String& caption, TNotifyEvent onClick = nullptr) {
  auto* item = new TMenuItem(owner);
  item->SetCaption(caption);
  item->OnClick = onClick;
  return item;
}

}  // namespace

TDemoForm::TDemoForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(u"DemoForm");
  SetCaption(u"Controls demo");
  SetBounds(40, 40, 660, 470);
  // Has to run before the memo is set up: FPopup is null until then.
  BuildMenus();

  auto* label = Place<TLabel>(this, u"Label1", 12, 14, 60, 15);
  label->SetCaption(u"&Name:");
  auto* edit = Place<TEdit>(this, u"Edit1", 80, 10, 200, 21);
  edit->SetText(u"");
  label->SetFocusControl(edit);

  auto* memo = Place<TMemo>(this, u"Memo1", 12, 44, 268, 90);
  memo->Lines()->Add(u"A memo with two lines,");
  memo->Lines()->Add(u"and a popup menu.");
  memo->SetPopupMenu(FPopup);

  auto* button = Place<TButton>(this, u"Button1", 300, 10, 90, 25);
  button->SetCaption(u"&Copy name");
  // The pointers are captured by value, because the local variables are gone once the constructor
  // returns.
  button->OnClick = [edit, memo](TObject*) { memo->Lines()->Add(edit->Text()); };

  auto* check = Place<TCheckBox>(this, u"CheckBox1", 300, 44, 140, 17);
  check->SetCaption(u"Check box");
  check->SetAllowGrayed(true);

  auto* group = Place<TGroupBox>(this, u"GroupBox1", 300, 70, 150, 70);
  group->SetCaption(u"Group box");
  Place<TRadioButton>(group, u"RadioButton1", 10, 20, 120, 17)->SetCaption(u"First");
  auto* second = Place<TRadioButton>(group, u"RadioButton2", 10, 42, 120, 17);
  second->SetCaption(u"Second");
  // Radio buttons exclude each other within one parent, here the group box, so this leaves First
  // unchecked.
  second->SetChecked(true);

  auto* radios = Place<TRadioGroup>(this, u"RadioGroup1", 470, 10, 170, 130);
  radios->SetCaption(u"Radio group");
  for (const char16_t* text : {u"One", u"Two", u"Three"}) radios->Items()->Add(text);
  radios->SetItemIndex(0);

  auto* combo = Place<TComboBox>(this, u"ComboBox1", 12, 150, 180, 21);
  combo->SetStyle(csDropDownList);
  for (const char16_t* text : {u"alpha", u"beta", u"gamma", u"delta"}) combo->Items()->Add(text);
  // Indexes count from 0, so this picks "beta".
  combo->SetItemIndex(1);

  auto* list = Place<TListBox>(this, u"ListBox1", 210, 150, 150, 100);
  for (const char16_t* text : {u"Apples", u"Pears", u"Plums", u"Cherries", u"Grapes"}) list->Items()->Add(text);
  list->SetItemIndex(2);

  auto* panel = Place<TPanel>(this, u"Panel1", 380, 150, 260, 100);
  panel->SetCaption(u"Panel");
  auto* bevel = Place<TBevel>(panel, u"Bevel1", 10, 10, 100, 80);
  bevel->SetShape(bsFrame);

  auto* image = Place<TImage>(this, u"Image1", 12, 270, 64, 64);
  TCanvas* picture = image->Canvas();
  picture->Brush()->SetColor(clWhite);
  // Covers the whole 64x64 picture first; the circle then leaves a white margin of 8 pixels.
  picture->FillRect(TRect(0, 0, 64, 64));
  picture->Brush()->SetColor(clRed);
  picture->Ellipse(8, 8, 56, 56);

  auto* paintBox = Place<TPaintBox>(this, u"PaintBox1", 90, 270, 190, 64);
  // A paint box keeps no picture, so the handler redraws everything each time, using the size at
  // that moment.
  paintBox->OnPaint = [paintBox](TObject*) {
    TCanvas* canvas = paintBox->Canvas();
    canvas->Brush()->SetColor(clNavy);
    canvas->FillRect(TRect(0, 0, paintBox->Width(), paintBox->Height()));
    canvas->Font()->SetColor(clWhite);
    canvas->TextOut(8, 8, u"Paint box 测试");
  };

  auto* scroll = Place<TScrollBar>(this, u"ScrollBar1", 12, 350, 268, 17);
  scroll->SetParams(30, 0, 100);
}

void TDemoForm::BuildMenus() {
  auto* menu = new TMainMenu(this);
  menu->SetName(u"MainMenu1");
  auto* file = MenuItem(this, u"&File");
  file->Add(MenuItem(this, u"&Clear memo", [this](TObject*) {
    // Looked up at click time. If no memo has this name, the cast gives null and the click does
    // nothing.
    if (auto* memo = dynamic_cast<TMemo*>(FindComponent(u"Memo1"))) memo->Lines()->Clear();
  }));
  file->Add(MenuItem(this, u"-"));
  file->Add(MenuItem(this, u"E&xit", [this](TObject*) { Close(); }));
  menu->Items()->Add(file);
  auto* view = MenuItem(this, u"&View");
  auto* checked = MenuItem(this, u"&Checked item");
  checked->SetChecked(true);
  view->Add(checked);
  auto* disabled = MenuItem(this, u"&Disabled item");
  disabled->SetEnabled(false);
  view->Add(disabled);
  menu->Items()->Add(view);
  SetMenu(menu);

  FPopup = new TPopupMenu(this);
  FPopup->SetName(u"PopupMenu1");
  FPopup->Items()->Add(MenuItem(this, u"&Select all"));
  FPopup->Items()->Add(MenuItem(this, u"C&opy"));
}

