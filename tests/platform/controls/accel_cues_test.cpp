// "&" underlines follow one rule wherever a caption has a hotkey: hidden until the user presses
// Alt on the form, shown from then on. Each control is drawn twice, captioned "&Wide" and "Wide":
// the two pictures match while the cues are hidden and differ (by the underline) once Alt went down.

#include <functional>

#include "platform/controls/Buttons.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

class AccelCuesTest : public SimpleControlsTest {
protected:
  // Whether the pictures of two equal areas of the host differ.
  bool Differ(const TRect& A, const TRect& B) {
    for (Integer y = 0; y < A.Height(); ++y)
      for (Integer x = 0; x < A.Width(); ++x)
        if (At(A.Left + x, A.Top + y) != At(B.Left + x, B.Top + y)) return true;
    return false;
  }
  static void PressAlt() {
    TTestDriver::KeyDown(VK_MENU);
    TTestDriver::KeyUp(VK_MENU);
  }
};

TEST_F(AccelCuesTest, EveryCaptionedControlHidesItsUnderlineUntilAltIsPressed) {
  // Makes a control with a caption at a place of the host.
  using TMake = std::function<TControl*(const String& Caption, Integer Left, Integer Top)>;
  auto place = [this](TControl* control, Integer left, Integer top, Integer width, Integer height) {
    control->SetParent(Host);
    control->SetBounds(left, top, width, height);
    return control;
  };
  auto captioned = [place](auto* control, const String& caption, Integer left, Integer top, Integer width, Integer height) {
    control->SetCaption(caption);
    return place(control, left, top, width, height);
  };
  const struct {
    const char* what;
    TMake make;
  } kinds[] = {
      {"label", [&](const String& c, Integer l, Integer t) { return captioned(new TLabel(Form), c, l, t, 60, 20); }},
      {"button", [&](const String& c, Integer l, Integer t) { return captioned(new TButton(Form), c, l, t, 80, 25); }},
      {"check box", [&](const String& c, Integer l, Integer t) { return captioned(new TCheckBox(Form), c, l, t, 80, 20); }},
      {"radio button", [&](const String& c, Integer l, Integer t) { return captioned(new TRadioButton(Form), c, l, t, 80, 20); }},
      {"group box", [&](const String& c, Integer l, Integer t) { return captioned(new TGroupBox(Form), c, l, t, 80, 40); }},
      {"panel", [&](const String& c, Integer l, Integer t) { return captioned(new TPanel(Form), c, l, t, 80, 30); }},
      {"speed button", [&](const String& c, Integer l, Integer t) { return captioned(new TSpeedButton(Form), c, l, t, 80, 25); }},
      {"tab control",
       [&](const String& c, Integer l, Integer t) {
         auto* tabs = new TTabControl(Form);
         place(tabs, l, t, 100, 40);
         tabs->Tabs()->Add(c);
         return tabs;
       }},
      {"tool button",
       [&](const String& c, Integer l, Integer t) {
         auto* bar = new TToolBar(Form);
         bar->SetAlign(alNone);
         bar->SetShowCaptions(true);
         place(bar, l, t, 100, 30);
         bar->SetButtonWidth(60);
         auto* button = new TToolButton(Form);
         button->SetCaption(c);
         button->SetParent(bar);
         return bar;
       }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    Form->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_INITIALIZE, 0), 0);
    TControl* marked = kind.make(u"&Wide", 10, 10);
    TControl* plain = kind.make(u"Wide", 10, 150);
    Snap();
    EXPECT_FALSE(Differ(marked->BoundsRect(), plain->BoundsRect())) << "hidden before Alt";
    PressAlt();
    Snap();
    EXPECT_TRUE(Differ(marked->BoundsRect(), plain->BoundsRect())) << "shown once Alt went down";
    delete marked;
    delete plain;
  }
}

TEST_F(AccelCuesTest, MenusFollowTheSameRuleOnTheBarAndInTheirItems) {
  // Two menu bars, on two forms alike but for the "&" of their item.
  auto giveBar = [](TForm* form, const String& caption) {
    auto* menu = new TMainMenu(form);
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    menu->Items()->Add(item);
    form->SetMenu(menu);
    return menu;
  };
  TMainMenu* bar = giveBar(Form, u"&Wide");
  TForm* other = new TForm(nullptr);
  other->SetBounds(0, 0, Form->Width(), Form->Height());
  giveBar(other, u"Wide");
  other->Show();
  Form->Show();
  TTestDriver::ProcessMessages();
  auto barsDiffer = [&] {
    TBitmap marked(Form->Width(), Form->Height()), plain(Form->Width(), Form->Height());
    Form->PaintTo(marked.Canvas(), 0, 0);
    other->PaintTo(plain.Canvas(), 0, 0);
    const TRect r = bar->BarRect();
    for (Integer y = r.Top; y < r.Bottom; ++y)
      for (Integer x = r.Left; x < r.Right; ++x)
        if (marked.Canvas()->Pixels(x, y) != plain.Canvas()->Pixels(x, y)) return true;
    return false;
  };
  // A popup menu of the form with two items alike but for the "&".
  auto* popup = new TPopupMenu(Form);
  for (const char16_t* caption : {u"&Wide", u"Wide"}) {
    auto* item = new TMenuItem(Form);
    item->SetCaption(caption);
    popup->Items()->Add(item);
  }
  auto popupItemsDiffer = [&] {
    bool differ = false;
    TTestDriver::Schedule([&] {
      TCustomControl* window = TrackedMenuWindow(0);
      TBitmap shot(window->Width(), window->Height());
      window->PaintTo(shot.Canvas(), 0, 0);
      const TRect a = TrackedMenuItemRect(0, 0), b = TrackedMenuItemRect(0, 1);
      for (Integer y = 0; y < a.Height(); ++y)
        for (Integer x = 0; x < a.Width(); ++x)
          differ = differ || shot.Canvas()->Pixels(a.Left + x, a.Top + y) != shot.Canvas()->Pixels(b.Left + x, b.Top + y);
      EndMenu();
    });
    popup->Popup(50, 50);
    return differ;
  };

  EXPECT_FALSE(barsDiffer());
  EXPECT_FALSE(popupItemsDiffer());
  // What Alt does to the form (Alt itself would enter the bar's menu mode here).
  Form->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEACCEL), 0);
  EXPECT_TRUE(barsDiffer());
  EXPECT_TRUE(popupItemsDiffer());
  delete other;
}

}  // namespace
