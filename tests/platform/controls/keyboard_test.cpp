/*
 * Checks the path a key takes through a form: shortcuts, dialog keys, the form's preview, the
 * focused control's handlers and its default handling. Two probe controls and the form's handlers
 * write to one shared log, and the tests compare that log or the focus with what is expected. Keys
 * are delivered straight to a control, through the message queue or from the window system. The
 * modifier state is global, so a test sets it before a key and clears it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/Application.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/TestDriver.h"

namespace {

// A focusable control that logs what reaches it and claims dialog keys through WM_GETDLGCODE.
class TKeyProbe : public TCustomControl {
public:
  // The parent is also the owner and frees the probe. Log is held by reference and has to outlive
  // it; the fixture's member does, as the form is deleted in TearDown.
  TKeyProbe(TWinControl* Parent, const String& Name, std::vector<std::string>& Log) : TCustomControl(Parent), FLog(Log) {
    SetName(Name);
    SetParent(Parent);
    SetTabStop(true);
    SetBounds(0, 0, 50, 20);
    OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
      Add("OnKeyDown " + std::to_string(Key));
      // Logged first, then zeroed: a stopped key still leaves its OnKeyDown line, but no
      // "WM_KEYDOWN default" line follows.
      if (Key == StopKey) Key = 0;
    };
    OnKeyPress = [this](TObject*, Char& Key) { Add("OnKeyPress " + std::to_string(Key)); };
    OnKeyUp = [this](TObject*, Word& Key, TShiftState) { Add("OnKeyUp " + std::to_string(Key)); };
  }
  // The answer to WM_GETDLGCODE; 0 claims no keys, so Tab, Enter and arrows stay with the form.
  LRESULT DialogCode = 0;
  Word StopKey = 0;
  // The key claimed through CM_WANTSPECIALKEY, a second way to keep a dialog key; 0 claims none.
  Word WantSpecialKey = 0;
  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
      case WM_GETDLGCODE:
        Message.Result = DialogCode;
        return;
      case CM_WANTSPECIALKEY:
        // The second condition keeps a key code of 0 from matching the unset field.
        Message.Result = LoWord(Message.WParam) == WantSpecialKey && WantSpecialKey != 0;
        return;
      case WM_CONTEXTMENU:
        // LParam is logged because it tells a keyboard request, -1, from one at a mouse position.
        Add("WM_CONTEXTMENU " + std::to_string(Message.LParam));
        return;
      default:
        TCustomControl::Dispatch(Message);
    }
  }
  // Reached when no handler consumed the message, so these lines prove that a key got all the way
  // through. WM_SYSKEYDOWN is not logged here, which is why Alt keys leave no default line.
  void DefaultHandler(TMessage& Message) override {
    if (Message.Msg == WM_KEYDOWN) Add("WM_KEYDOWN default " + std::to_string(Message.WParam));
    if (Message.Msg == WM_CHAR) Add("WM_CHAR default " + std::to_string(Message.WParam));
    TCustomControl::DefaultHandler(Message);
  }

private:
  // Entries read like "First OnKeyDown 65": control name, event, decimal code.
  void Add(const std::string& What) { FLog.push_back(UTF8Encode(Name()) + " " + What); }
  std::vector<std::string>& FLog;
};

class KeyboardTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }
  void SetUp() override {
    // An application that already exists is used as it is, and is not destroyed with the fixture.
    if (!Application) ownApplication = std::make_unique<TApplication>(nullptr);
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 400, 300);
    form->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
      log.push_back("Form OnKeyDown " + std::to_string(Key));
      if (Key == formStopKey) Key = 0;
    };
    form->OnKeyPress = [this](TObject*, Char& Key) {
      log.push_back("Form OnKeyPress " + std::to_string(Key));
      if (Key == formStopChar) Key = 0;
    };
    // Creation order sets the tab order: First, then Second.
    first = new TKeyProbe(form, u"First", log);
    second = new TKeyProbe(form, u"Second", log);
    form->Show();
    first->SetFocus();
  }
  void TearDown() override {
    // Global state: a test that stops early would otherwise leave Shift or Ctrl down for the next
    // one.
    SetKeyboardModifiers(false, false, false);
    delete form;
  }
  // Key down, its character (when it has one), key up: as the window system sends a key.
  void Key(Word vk, Char ch = 0, LPARAM keyData = 0) {
    // The active control is looked up again for each message. After a Tab that moved the focus,
    // the character and the key up therefore go to the new control. The Alt bit in keyData picks
    // the WM_SYS variants for all three messages.
    DeliverKeyMessage(form->ActiveControl(), keyData & KF_ALTDOWN_BIT ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, keyData);
    if (ch) DeliverKeyMessage(form->ActiveControl(), keyData & KF_ALTDOWN_BIT ? WM_SYSCHAR : WM_CHAR, ch, keyData);
    DeliverKeyMessage(form->ActiveControl(), keyData & KF_ALTDOWN_BIT ? WM_SYSKEYUP : WM_KEYUP, vk, keyData);
  }
  TButton* AddButton(const String& name, const String& caption, bool isDefault, bool isCancel) {
    auto* b = new TButton(form);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetParent(form);
    b->SetDefault(isDefault);
    b->SetCancel(isCancel);
    // The name is captured by value because the handler runs long after this call has returned.
    b->OnClick = [this, name](TObject*) { log.push_back(UTF8Encode(name) + " click"); };
    return b;
  }

  std::unique_ptr<TApplication> ownApplication;
  TForm* form = nullptr;
  TKeyProbe* first = nullptr;
  TKeyProbe* second = nullptr;
  Word formStopKey = 0;
  Char formStopChar = 0;
  std::vector<std::string> log;
};

TEST_F(KeyboardTest, KeyDownThenCharacterThenKeyUpWithKeyPreviewFirst) {
  struct Case {
    const char* name;
    bool preview;
    Word formStopKey;
    Char formStopChar;
    Word controlStopKey;
    std::vector<std::string> expected;
  };
  // Key 'A' is 65 and the character 'a' is 97. Zeroing the key down removes what comes after it in
  // that chain but not the character, which is a message of its own; zeroing the character
  // likewise leaves the key up in place.
  const Case cases[] = {
      {"no preview", false, 0, 0, 0,
       {"First OnKeyDown 65", "First WM_KEYDOWN default 65", "First OnKeyPress 97", "First WM_CHAR default 97",
        "First OnKeyUp 65"}},
      {"preview", true, 0, 0, 0,
       {"Form OnKeyDown 65", "First OnKeyDown 65", "First WM_KEYDOWN default 65", "Form OnKeyPress 97",
        "First OnKeyPress 97", "First WM_CHAR default 97", "First OnKeyUp 65"}},
      // Key := 0 in the form's handler: the control never sees the key down, but the character
      // still comes (it was made from the key before anybody looked at it).
      {"preview stops the key", true, 65, 0, 0,
       {"Form OnKeyDown 65", "Form OnKeyPress 97", "First OnKeyPress 97", "First WM_CHAR default 97",
        "First OnKeyUp 65"}},
      {"preview stops the character", true, 0, u'a', 0,
       {"Form OnKeyDown 65", "First OnKeyDown 65", "First WM_KEYDOWN default 65", "Form OnKeyPress 97",
        "First OnKeyUp 65"}},
      {"control stops the key", false, 0, 0, 65,
       {"First OnKeyDown 65", "First OnKeyPress 97", "First WM_CHAR default 97", "First OnKeyUp 65"}},
  };
  for (const Case& c : cases) {
    // Log, preview and all stop values are set anew for each case, since the controls are shared
    // by all of them.
    log.clear();
    form->SetKeyPreview(c.preview);
    formStopKey = c.formStopKey;
    formStopChar = c.formStopChar;
    first->StopKey = c.controlStopKey;
    Key('A', u'a');
    std::vector<std::string> got;
    for (const auto& e : log)
      if (e.find("OnKeyUp") == std::string::npos || e.find("Form") == std::string::npos) got.push_back(e);
    EXPECT_EQ(c.expected, got) << c.name;
  }
}

TEST_F(KeyboardTest, TabMovesTheFocusUnlessTheControlWantsIt) {
  Key(VK_TAB, u'\t');
  EXPECT_TRUE(second->Focused());
  // The first flag is Shift, which turns Tab backwards; the second, used further down, is Ctrl.
  SetKeyboardModifiers(true, false, false);
  Key(VK_TAB, u'\t');
  EXPECT_TRUE(first->Focused());
  SetKeyboardModifiers(false, false, false);

  // A dialog key produces no character: nothing typed reached either control.
  for (const auto& e : log) EXPECT_EQ(std::string::npos, e.find("OnKeyPress")) << e;
  // Text an input method commits right after a Tab (no key downs of its own) is not lost, even
  // before the Tab is released.
  log.clear();
  // The Tab moves the focus to Second and its own character is swallowed there. The two characters
  // sent to First, 20013 and 25991, must still arrive: just the Tab's character may be dropped,
  // not whatever comes before the key up.
  DeliverKeyMessage(first, WM_KEYDOWN, VK_TAB, 0);
  DeliverKeyMessage(second, WM_CHAR, u'\t', 0);
  DeliverKeyMessage(first, WM_CHAR, u'中', 0);
  DeliverKeyMessage(first, WM_CHAR, u'文', 0);
  EXPECT_EQ((std::vector<std::string>{"First OnKeyPress 20013", "First WM_CHAR default 20013", "First OnKeyPress 25991",
                                      "First WM_CHAR default 25991"}),
            log);
  DeliverKeyMessage(first, WM_KEYUP, VK_TAB, 0);
  // The Tab above left the focus on Second.
  first->SetFocus();

  first->DialogCode = DLGC_WANTTAB;
  log.clear();
  // With DLGC_WANTTAB the Tab is an ordinary key and runs through the full sequence, character 9
  // included.
  Key(VK_TAB, u'\t');
  EXPECT_TRUE(first->Focused());
  EXPECT_EQ((std::vector<std::string>{"First OnKeyDown 9", "First WM_KEYDOWN default 9", "First OnKeyPress 9",
                                      "First WM_CHAR default 9", "First OnKeyUp 9"}),
            log);

  first->DialogCode = 0;
  // The same claim by the other message, with the dialog code back at 0 so that it cannot be what
  // holds the Tab.
  first->WantSpecialKey = VK_TAB;
  Key(VK_TAB, u'\t');
  EXPECT_TRUE(first->Focused());

  // Ctrl+Tab is no dialog key for the form.
  first->WantSpecialKey = 0;
  SetKeyboardModifiers(false, true, false);
  Key(VK_TAB);
  EXPECT_TRUE(first->Focused());
}

TEST_F(KeyboardTest, EnterAndEscReachTheDefaultAndCancelButtons) {
  TButton* ok = AddButton(u"Ok", u"&OK", true, false);
  TButton* cancel = AddButton(u"Cancel", u"Cancel", false, true);
  (void)cancel;
  Key(VK_RETURN, u'\r');
  Key(VK_ESCAPE, u'\x1b');
  // The key down becomes a click and its character vanishes, yet the key up still reaches the
  // focused control.
  EXPECT_EQ((std::vector<std::string>{"Ok click", "First OnKeyUp 13", "Cancel click", "First OnKeyUp 27"}), log);

  // A control that wants Enter gets it, and the default button stays put.
  first->DialogCode = DLGC_WANTALLKEYS;
  log.clear();
  Key(VK_RETURN, u'\r');
  EXPECT_EQ((std::vector<std::string>{"First OnKeyDown 13", "First WM_KEYDOWN default 13", "First OnKeyPress 13",
                                      "First WM_CHAR default 13", "First OnKeyUp 13"}),
            log);

  // Enter with a modifier is no dialog key for buttons.
  first->DialogCode = 0;
  log.clear();
  // Just the key down, with the Alt bit set, as that is the message that would trigger the button.
  DeliverKeyMessage(first, WM_KEYDOWN, VK_RETURN, KF_ALTDOWN_BIT);
  EXPECT_EQ(std::find(log.begin(), log.end(), "Ok click"), log.end());

  // A disabled default button does not answer.
  ok->SetEnabled(false);
  log.clear();
  Key(VK_RETURN, u'\r');
  EXPECT_EQ(std::find(log.begin(), log.end(), "Ok click"), log.end());
}

TEST_F(KeyboardTest, EnterClicksTheFocusedButtonRatherThanTheDefaultOne) {
  AddButton(u"Ok", u"OK", true, false);
  TButton* other = AddButton(u"Other", u"Other", false, false);
  other->SetFocus();
  // The focused button takes over the role of answering Enter.
  EXPECT_TRUE(other->Active());
  log.clear();
  Key(VK_RETURN, u'\r');
  // No key up line here: the button has the focus, and it does not write key events to the log.
  EXPECT_EQ((std::vector<std::string>{"Other click"}), log);
  first->SetFocus();  // the default button takes over again
  log.clear();
  Key(VK_RETURN, u'\r');
  EXPECT_EQ((std::vector<std::string>{"Ok click", "First OnKeyUp 13"}), log);
}

TEST_F(KeyboardTest, AcceleratorsClickButtons) {
  AddButton(u"Ok", u"&OK", false, false);
  AddButton(u"Apply", u"&Apply", false, false);
  // Alt+letter from anywhere: the key down is the control's, the character the button's.
  Key('A', u'a', KF_ALTDOWN_BIT);
  // The key down has no default line because it came as WM_SYSKEYDOWN. The click takes the place
  // of the OnKeyPress line, so the accelerator consumed the character.
  EXPECT_EQ((std::vector<std::string>{"First OnKeyDown 65", "Apply click", "First OnKeyUp 65"}), log);
  // A plain letter too while the focused control does not take characters...
  log.clear();
  // The button acts on the character, 111, which is then kept from the focused control.
  Key('O', u'o');
  EXPECT_NE(std::find(log.begin(), log.end(), "Ok click"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "First OnKeyPress 111"), log.end());
  // ...but not when it does.
  first->DialogCode = DLGC_WANTCHARS;
  log.clear();
  Key('O', u'o');
  EXPECT_EQ(std::find(log.begin(), log.end(), "Ok click"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "First OnKeyPress 111"), log.end());
}

TEST_F(KeyboardTest, ShortcutsComeBeforeTheControlSeesTheKey) {
  auto* menu = new TMainMenu(form);
  auto* file = new TMenuItem(form);
  file->SetCaption(u"&File");
  auto* save = new TMenuItem(form);
  save->SetCaption(u"&Save");
  save->SetShortCut(ShortCut('S', {ssCtrl}));
  save->OnClick = [this](TObject*) { log.push_back("Save"); };
  file->Add(save);
  menu->Items()->Add(file);
  form->SetMenu(menu);
  auto* actions = new TActionList(form);
  auto* print = new TAction(form);
  print->SetActionList(actions);
  // This shortcut belongs to an action without a menu item, so it can only be found through the
  // action list.
  print->SetShortCut(ShortCut('P', {ssCtrl}));
  print->OnExecute = [this](TObject*) { log.push_back("Print"); };
  bool formHandles = false;
  // Off at first, so that the first Ctrl+S falls through to the menu. Once switched on, the same
  // key stops here and the menu item does not run.
  form->OnShortCut = [&](TObject*, TMessage& Message, bool& Handled) {
    Handled = formHandles && LoWord(Message.WParam) == 'S';
    if (Handled) log.push_back("OnShortCut");
  };

  SetKeyboardModifiers(false, true, false);
  // Ctrl+S also produces the control character 19. It must disappear with the shortcut, so the log
  // has no OnKeyPress 19.
  Key('S', u'\x13');
  Key('P', u'\x10');
  formHandles = true;
  Key('S', u'\x13');
  // By contrast Ctrl+Q is nobody's shortcut, so its character 17 does arrive.
  Key('Q', u'\x11');  // no shortcut: the control gets it
  SetKeyboardModifiers(false, false, false);
  EXPECT_EQ((std::vector<std::string>{"Save", "First OnKeyUp 83", "Print", "First OnKeyUp 80", "OnShortCut",
                                      "First OnKeyUp 83", "First OnKeyDown 81", "First WM_KEYDOWN default 81",
                                      "First OnKeyPress 17", "First WM_CHAR default 17", "First OnKeyUp 81"}),
            log);
}

TEST_F(KeyboardTest, PopupMenuShortcutsOfTheFocusedChainAndTheMenuBarKeys) {
  auto* popup = new TPopupMenu(form);
  auto* copy = new TMenuItem(form);
  copy->SetShortCut(ShortCut('C', {ssCtrl}));
  copy->OnClick = [this](TObject*) { log.push_back("Copy"); };
  popup->Items()->Add(copy);
  form->SetPopupMenu(popup);  // the focused control's parent has it
  SetKeyboardModifiers(false, true, false);
  Key('C', u'\x03');
  SetKeyboardModifiers(false, false, false);
  // at() throws on an empty log, so a shortcut that did nothing fails the test cleanly instead of
  // reading past the end.
  EXPECT_EQ("Copy", log.at(0));

  // Alt+letter of a top-level item without sub-items runs it, once no accelerator took the key.
  auto* menu = new TMainMenu(form);
  auto* help = new TMenuItem(form);
  help->SetCaption(u"&Help");
  help->OnClick = [this](TObject*) { log.push_back("Help"); };
  menu->Items()->Add(help);
  form->SetMenu(menu);
  log.clear();
  Key('H', u'h', KF_ALTDOWN_BIT);
  // Key down and character both arrive, but the item may run just once.
  EXPECT_EQ(1, std::count(log.begin(), log.end(), "Help"));
  // A control that takes the key itself keeps it from the menu.
  first->StopKey = 'H';
  log.clear();
  // Sent without its character, to show that a consumed key down alone does not reach the menu.
  DeliverKeyMessage(first, WM_SYSKEYDOWN, 'H', KF_ALTDOWN_BIT);
  EXPECT_EQ(std::find(log.begin(), log.end(), "Help"), log.end());
}

TEST_F(KeyboardTest, ArrowsMoveWithinTheParentUnlessClaimed) {
  // Both probes have the same bounds, so the arrows step by order and not by position on the form.
  Key(VK_RIGHT);
  EXPECT_TRUE(second->Focused());
  Key(VK_LEFT);
  EXPECT_TRUE(first->Focused());
  first->DialogCode = DLGC_WANTARROWS;
  Key(VK_RIGHT);
  EXPECT_TRUE(first->Focused());
}

TEST_F(KeyboardTest, ContextMenuKeysAskTheFocusedControl) {
  Key(VK_APPS);
  SetKeyboardModifiers(true, false, false);
  Key(VK_F10);
  SetKeyboardModifiers(false, false, false);
  Key(VK_F10);  // F10 alone is not a context-menu key
  std::vector<std::string> menus;
  for (const auto& e : log)
    if (e.find("WM_CONTEXTMENU") != std::string::npos) menus.push_back(e);
  // Two entries from three keys: the menu key and Shift+F10 each ask once, F10 alone does not.
  EXPECT_EQ((std::vector<std::string>{"First WM_CONTEXTMENU -1", "First WM_CONTEXTMENU -1"}), menus);
  // A control that handles the key itself (Key := 0) gets no request.
  first->StopKey = VK_APPS;
  log.clear();
  Key(VK_APPS);
  for (const auto& e : log) EXPECT_EQ(std::string::npos, e.find("WM_CONTEXTMENU"));
}

TEST_F(KeyboardTest, APostedTabMovesTheFocusOn) {
  // What an edit that moves on with Enter does: it swallows the Enter and posts a Tab.
  PostMessage(first->Handle(), WM_KEYDOWN, VK_TAB, 0);
  // The posted key takes effect when the queue is pumped, and it must be treated as a dialog key
  // there too.
  Application->ProcessMessages();
  EXPECT_TRUE(second->Focused());
}

TEST_F(KeyboardTest, KeysFromTheWindowSystemTakeTheSamePipeline) {
  AddButton(u"Ok", u"OK", true, false);
  // Here the driver names no control: the key goes to whichever one has the focus.
  TTestDriver::Key(VK_TAB);
  EXPECT_TRUE(second->Focused());
  log.clear();
  TTestDriver::Key(VK_RETURN);
  // The first entry is the click, so the focused probe saw no key down before it.
  EXPECT_EQ("Ok click", log.at(0));
  for (const auto& e : log) EXPECT_EQ(std::string::npos, e.find("OnKeyPress")) << e;
}

}  // namespace
