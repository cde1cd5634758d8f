/*
 * Checks menu shortcuts, the item tree, HMENU functions, item drawing, popups and the main menu
 * bar of a form. Showing a menu blocks in its own message loop, so a test must queue its input
 * first: either as plain posted keys, or as steps of a TScript, whose hidden window runs them one
 * by one while the menu is open. The fixtures' item handlers append captions to a shared log, so
 * the order of its entries shows which clicks ran and when. Menus and items belong to an owner
 * component that frees them, unless a test deletes them earlier. Tests that show menus install a
 * headless window system first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/ControlDump.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/WindowSystem.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ImageList.h"
#include "tests/platform/TestSupport.h"

namespace {

// ---- Shortcut and hotkey texts ---------------------------------------------------------------

TEST(ShortCutTest, TextsOfShortCutsRoundTrip) {
  // One row serves both directions, so a row fits here only if its text names exactly one shortcut
  // value.
  struct Case {
    TShortCut ShortCut;
    const char16_t* Text;
  };
  // The low byte holds the key and the high bits the modifiers: 0x2000 Shift, 0x4000 Ctrl, 0x8000
  // Alt. So 0xE041 is 0x8000 + 0x4000 + 0x2000 + 0x41 ('A'), written in the fixed order Shift,
  // Ctrl, Alt.
  const Case cases[] = {
      {0x4053, u"Ctrl+S"},        {0x602E, u"Shift+Ctrl+Del"}, {VK_F5, u"F5"},
      {0x8000 | VK_F12, u"Alt+F12"}, {0xE041, u"Shift+Ctrl+Alt+A"}, {VK_RETURN, u"Enter"},
      {VK_ESCAPE, u"Esc"},        {VK_SPACE, u"Space"},       {VK_PRIOR, u"PgUp"},
      {VK_NEXT, u"PgDn"},         {VK_INSERT, u"Ins"},        {VK_BACK, u"BkSp"},
      {VK_TAB, u"Tab"},           {'7', u"7"},                {scCtrl | (VK_F1 + 23), u"Ctrl+F24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ShortCut);
    EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text);
    EXPECT_EQ(TextToShortCut(c.Text), c.ShortCut);
  }
}

TEST(ShortCutTest, OddTextsAndKeys) {
  EXPECT_EQ(ShortCutToText(0), u"");
  EXPECT_EQ(ShortCutToText(scCtrl | 0xFF), u"") << "a key without a name has no text";
  // The numpad key shares its text with the digit key, so this value cannot be recovered from the
  // text and has no place in the round-trip table above.
  EXPECT_EQ(ShortCutToText(VK_NUMPAD3), u"3");
  EXPECT_EQ(TextToShortCut(u"ctrl+a"), 0x4041);
  // Reading ignores case and the order of the modifiers, while writing uses one order: this text
  // gives 0x602E, which is written as Shift+Ctrl+Del.
  EXPECT_EQ(TextToShortCut(u"CTRL+SHIFT+del"), 0x602E);
  // An unknown modifier spoils the whole text: the result is 0, not a bare X. A modifier without a
  // key gives 0 as well.
  EXPECT_EQ(TextToShortCut(u"Hyper+X"), 0);
  EXPECT_EQ(TextToShortCut(u"Ctrl+"), 0);
  EXPECT_EQ(TextToShortCut(u""), 0);
  // 0x53 for 'S' plus 0x4000 for Ctrl and 0x2000 for Shift makes 0x6053.
  EXPECT_EQ(ShortCut('S', TShiftState{ssCtrl, ssShift}), 0x6053);
  EXPECT_EQ(ShortCut(0x1234, {}), 0) << "a key code that does not fit the low byte";
  Word key = 0;
  TShiftState shift;
  // Splitting goes the other way: 0xA041 is 0x8000 + 0x2000 + 0x41, so the key is 'A' and the set
  // holds Alt and Shift but not Ctrl.
  ShortCutToKey(0xA041, key, shift);
  EXPECT_EQ(key, 'A');
  EXPECT_EQ(shift, (TShiftState{ssShift, ssAlt}));
}

TEST(ShortCutTest, HotkeysInCaptions) {
  struct Case {
    const char16_t* Caption;
    const char16_t* Stripped;
    Char Hotkey;
  };
  // A doubled & stands for a literal one and marks nothing. In "&&&x" the first two give "&" and
  // the third marks x, so the text is "&x" and the hotkey 'X'. A trailing & is dropped without a
  // hotkey. Hotkeys come back in upper case, also beyond ASCII, and 0 means none.
  const Case cases[] = {
      {u"&File", u"File", u'F'},       {u"Save &as...", u"Save as...", u'A'},
      {u"R&&D", u"R&D", 0},            {u"&&&x", u"&x", u'X'},
      {u"", u"", 0},                   {u"end&", u"end", 0},
      {u"查看图表(&V)", u"查看图表(V)", u'V'}, {u"&数据", u"数据", u'数'},
      {u"&ä", u"ä", u'Ä'},
  };
  for (const Case& c : cases) {
    // The trace message is narrow text, so the UTF-16 caption is converted for it.
    SCOPED_TRACE(UTF8Encode(c.Caption));
    EXPECT_EQ(StripHotkey(c.Caption), c.Stripped);
    EXPECT_EQ(GetHotkey(c.Caption), c.Hotkey);
  }
}

// ---- The item tree ---------------------------------------------------------------------------

TMenuItem* Item(TComponent* owner, const String& caption) {
  // The item belongs to the owner from here on, but has no parent until it is added to a menu or
  // another item.
  auto* item = new TMenuItem(owner);
  item->SetCaption(caption);
  return item;
}

TEST(MenuItemTest, SubItemsAreAddedInsertedFoundAndRemoved) {
  TComponent form(nullptr);
  TMenuItem* root = Item(&form, u"&File");
  TMenuItem* open = Item(&form, u"&Open");
  TMenuItem* save = Item(&form, u"&Save");
  TMenuItem* exit = Item(&form, u"E&xit");
  root->Add(open);
  root->Add(exit);
  // Inserting at 1 pushes exit back, so the order becomes open, save, exit, and exit reports index
  // 2.
  root->Insert(1, save);
  EXPECT_EQ(root->Count(), 3);
  EXPECT_EQ(root->Items(1), save);
  EXPECT_EQ(save->Parent(), root);
  EXPECT_EQ(exit->MenuIndex(), 2);
  // Find compares captions without their hotkey marks and without regard to case, so "exit"
  // matches "E&xit" and "&save" matches "&Save".
  EXPECT_EQ(root->Find(u"exit"), exit);
  EXPECT_EQ(root->Find(u"&save"), save);
  EXPECT_EQ(root->Find(u"Close"), nullptr);

  // Setting the index moves the item among its siblings: the order is now exit, open, save.
  exit->SetMenuIndex(0);
  EXPECT_EQ(root->IndexOf(exit), 0);
  // Delete takes the item at the position out of its parent but does not free it, so exit can
  // still be asked for its parent and stays owned by the form.
  root->Delete(0);
  EXPECT_EQ(exit->Parent(), nullptr);
  EXPECT_EQ(root->Count(), 2);

  EXPECT_EQ(MessageOf<EMenuError>([&] { root->Items(5); }), u"Menu index out of range");
  EXPECT_EQ(MessageOf<EMenuError>([&] { root->Add(open); }), u"Menu inserted twice");
  // open is already a child of root, so adding root to it would close a loop in the tree. The
  // check must look at the ancestors, not just at the item itself.
  EXPECT_EQ(MessageOf<EMenuError>([&] { open->Add(root); }), u"A menu item cannot hold itself");
  EXPECT_EQ(MessageOf<EMenuError>([&] { root->Remove(exit); }), u"Sub-menu is not in menu");

  // Clearing frees the sub-items, which leave their owner too.
  Integer owned = form.ComponentCount();
  // root still holds open and save, while exit was detached above. Of the form's four components
  // two are freed, leaving root and exit.
  root->Clear();
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(form.ComponentCount(), owned - 2);
}

TEST(MenuItemTest, RadioItemsOfAGroupExcludeEachOtherWithoutClicks) {
  TComponent form(nullptr);
  TMenuItem* root = Item(&form, u"View");
  std::vector<TMenuItem*> items;
  Integer clicks = 0;
  // Gives three radio items in group 1 and one in group 2, so that both exclusion within a group
  // and independence between groups can be seen.
  for (Byte group : {1, 1, 1, 2}) {
    TMenuItem* item = Item(&form, u"x");
    item->SetRadioItem(true);
    item->SetGroupIndex(group);
    item->OnClick = [&](TObject*) { ++clicks; };
    root->Add(item);
    items.push_back(item);
  }
  // A checked item without RadioItem sits among the same siblings to show that the exclusion
  // passes over it.
  TMenuItem* plain = Item(&form, u"plain");
  plain->SetChecked(true);
  root->Add(plain);

  // The order matters: items[0] is checked before items[2], so the second one has something to
  // clear, and items[3] is checked first so that both later changes could disturb it.
  items[3]->SetChecked(true);
  items[0]->SetChecked(true);
  items[2]->SetChecked(true);
  EXPECT_FALSE(items[0]->Checked());
  EXPECT_FALSE(items[1]->Checked());
  EXPECT_TRUE(items[2]->Checked());
  EXPECT_TRUE(items[3]->Checked()) << "another group";
  EXPECT_TRUE(plain->Checked()) << "not a radio item";
  EXPECT_EQ(clicks, 0) << "Checked set in code fires no OnClick";

  // Moving a checked radio item into the group makes it the checked one there.
  items[3]->SetGroupIndex(1);
  EXPECT_FALSE(items[2]->Checked());
}

TEST(MenuItemTest, ClickRespectsEnabledAndAutoCheck) {
  TMenuItem item(nullptr);
  Integer clicks = 0;
  // The handler also checks that the item passes itself as the sender.
  item.OnClick = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &item);
    ++clicks;
  };
  item.SetAutoCheck(true);
  item.Click();
  EXPECT_TRUE(item.Checked());
  EXPECT_EQ(clicks, 1);
  // The item is checked at this point. A click that still applied AutoCheck would turn the check
  // off, so Checked staying true shows that a disabled item skips the toggle as well as its
  // OnClick.
  item.SetEnabled(false);
  item.Click();
  EXPECT_TRUE(item.Checked());
  EXPECT_EQ(clicks, 1);
}

TEST(MenuTest, ShortCutsRunTheirItemAfterOpeningItsParents) {
  TComponent form(nullptr);
  TMainMenu menu(&form);
  TMenuItem* file = Item(&form, u"&File");
  TMenuItem* save = Item(&form, u"&Save");
  menu.Items()->Add(file);
  file->Add(save);
  save->SetShortCut(TextToShortCut(u"Ctrl+S"));
  std::vector<String> log;
  // On the first shortcut the log holds one entry, 1 < 2, and save stays enabled. On the second it
  // holds file, save, file, so 3 < 2 fails and save is disabled before its turn. This works
  // because the parent's OnClick runs before the item is tested.
  file->OnClick = [&](TObject*) {
    log.push_back(u"file");
    save->SetEnabled(log.size() < 2);  // the parent's OnClick may update its items
  };
  save->OnClick = [&](TObject*) { log.push_back(u"save"); };
  // One lookup serves several kinds of key: the shortcut value here, the command number on the
  // next line and a sub-menu handle further down.
  EXPECT_EQ(menu.FindItem(0x4053, fkShortCut), save);
  EXPECT_EQ(menu.FindItem(save->Command(), fkCommand), save);

  // The key message carries only 'S'. Ctrl comes from the keyboard state set here, which is reset
  // below so that it does not leak into later checks.
  SetKeyboardModifiers(false, true, false);
  TMessage key{WM_KEYDOWN, 'S', 0, 0};
  EXPECT_TRUE(menu.IsShortCut(key));
  EXPECT_FALSE(menu.IsShortCut(key)) << "the item disabled by its parent's OnClick";
  TMessage other{WM_KEYDOWN, 'Q', 0, 0};
  EXPECT_FALSE(menu.IsShortCut(other));
  SetKeyboardModifiers(false, false, false);
  EXPECT_EQ(log, (std::vector<String>{u"file", u"save", u"file"}));

  // A built handle's sub-menus name their items while the handle lives.
  HMENU handle = menu.BuildHandle(true);
  HMENU fileMenu = GetSubMenu(handle, 0);
  EXPECT_EQ(menu.FindItem(reinterpret_cast<UINT_PTR>(fileMenu), fkHandle), file);
  // Once the handle is destroyed, its old sub-menu value no longer leads to the File item.
  DestroyMenu(handle);
  EXPECT_EQ(menu.FindItem(reinterpret_cast<UINT_PTR>(fileMenu), fkHandle), nullptr);

  // save is still disabled by the second shortcut, yet the result is true: it says that the
  // command belongs to this menu, not that an OnClick ran.
  EXPECT_TRUE(menu.DispatchCommand(save->Command()));
  EXPECT_EQ(FindMenuItemByCommand(save->Command()), save);
  // The command number must be read before the delete. Afterwards neither the global lookup nor
  // the menu finds it, so deleting an item also takes it out of its parent.
  Word gone = save->Command();
  delete save;
  EXPECT_EQ(FindMenuItemByCommand(gone), nullptr);
  EXPECT_FALSE(menu.DispatchCommand(gone));
}

// A root that writes its own components without a parent, as a form does.
class TMenuRoot : public TComponent {
public:
  TMenuRoot() : TComponent(nullptr) {}
  // Items read from the form text are owned by the root but have a parent. Passing them on here as
  // well would write them a second time, next to the copy nested in their menu.
  void GetChildren(const TGetChildProc& Proc, TComponent*) override {
    for (Integer i = 0; i < ComponentCount(); ++i)
      if (!Components(i)->HasParent()) Proc(Components(i));
  }
};

TEST(MenuTest, MenusAndTheirItemTreesAreReadFromFormText) {
  TMenuRoot root;
  ReadComponentText(&root, uR"(object Root: TComponent
  object PopupMenu1: TPopupMenu
    AutoPopup = False
    Alignment = paRight
    object ViewItem: TMenuItem
      Caption = '&View'
      ShortCut = 16470
      object ChartItem: TMenuItem
        Caption = 'Chart'
        RadioItem = True
        GroupIndex = 3
        Checked = True
      end
    end
    object N1: TMenuItem
      Caption = '-'
    end
  end
end
)");
  auto* menu = dynamic_cast<TPopupMenu*>(root.FindComponent(u"PopupMenu1"));
  // A null menu ends the test here, as the lines below dereference it.
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->AutoPopup());
  EXPECT_EQ(menu->Alignment(), paRight);
  ASSERT_EQ(menu->Items()->Count(), 2);
  TMenuItem* view = menu->Items()->Items(0);
  EXPECT_EQ(view->Name(), u"ViewItem");
  // The stored 16470 is 0x4056, that is 0x4000 for Ctrl plus 0x56 for 'V'.
  EXPECT_EQ(ShortCutToText(view->ShortCut()), u"Ctrl+V");
  ASSERT_EQ(view->Count(), 1);
  EXPECT_TRUE(view->Items(0)->Checked());
  EXPECT_EQ(view->Items(0)->GroupIndex(), 3);
  // A caption of a single '-' is what makes an item a separator; the text sets no other property
  // for it.
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  // Ownership and nesting differ: the root owns the item, though it sits inside the popup menu in
  // the text. Name lookup goes by owner and drawing by parent menu.
  EXPECT_EQ(view->Owner(), &root);
  EXPECT_EQ(view->GetParentMenu(), menu);

  // Written back, the items nest under their menu and parent item again.
  String text = ComponentToText(&root);
  // The positions of the object headers stand in for the nesting: menu before its item, and that
  // item before its sub-item.
  std::size_t menuAt = text.find(u"object PopupMenu1: TPopupMenu");
  std::size_t viewAt = text.find(u"object ViewItem: TMenuItem");
  std::size_t chartAt = text.find(u"object ChartItem: TMenuItem");
  ASSERT_NE(menuAt, String::npos);
  EXPECT_LT(menuAt, viewAt);
  EXPECT_LT(viewAt, chartAt);
  EXPECT_EQ(text.find(u"object ChartItem", chartAt + 1), String::npos) << "written once";
  // A second, empty root reads the written text, so the two trees share nothing and the copy can
  // only come from the text.
  TMenuRoot again;
  ReadComponentText(&again, text);
  auto* copy = dynamic_cast<TPopupMenu*>(again.FindComponent(u"PopupMenu1"));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->Items()->Count(), 2);
  EXPECT_EQ(copy->Items()->Items(0)->Items(0)->Caption(), u"Chart");
}

// ---- Menu handles ----------------------------------------------------------------------------

TEST(MenuHandleTest, ItemsByPositionAndCommandThroughSubMenus) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(menu, MF_STRING, 1000, u"&Open"));
  ASSERT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
  // With MF_POPUP the id argument carries the sub-menu's handle instead of a command number.
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(sub), u"Send &To"));
  ASSERT_TRUE(AppendMenu(sub, MF_STRING, 1, u"Desktop"));
  // Inserting by command places the new item before the one with id 1000, that is at position 0.
  // The order becomes 1001, 1000, the separator, Send To.
  ASSERT_TRUE(InsertMenu(menu, 1000, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 1001, u"E&xplore"));
  // For an owner-drawn item the text argument is not text but a value for the owner. The 7 comes
  // back as dwItemData below and must not be read as a pointer.
  ASSERT_TRUE(InsertMenu(sub, 0, MF_BYPOSITION | MF_OWNERDRAW, 2, reinterpret_cast<const Char*>(7)));

  EXPECT_EQ(GetMenuItemCount(menu), 4);
  EXPECT_EQ(GetMenuItemID(menu, 0), 1001u);
  EXPECT_EQ(GetMenuItemID(menu, 3), 0xFFFFFFFFu) << "a sub-menu item";
  EXPECT_EQ(GetSubMenu(menu, 3), sub);
  EXPECT_EQ(GetMenuState(menu, 1001, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  // For a sub-menu item the state carries the number of its sub-items in the second byte, here 2
  // << 8, beside the flags in the low byte.
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | MF_GRAYED | (2 << 8)));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), static_cast<UINT>(MF_OWNERDRAW)) << "found in the sub-menu";
  EXPECT_EQ(GetMenuState(menu, 4242, MF_BYCOMMAND), 0xFFFFFFFFu);
  Char text[8];
  EXPECT_EQ(GetMenuString(menu, 1000, text, 8, MF_BYCOMMAND), 5);
  EXPECT_EQ(String(text), u"&Open");
  // The count given includes the terminator: a buffer of 5 leaves room for the 4 characters of
  // "Send".
  EXPECT_EQ(GetMenuString(menu, 3, text, 5, MF_BYPOSITION), 4) << "cut to the buffer";
  MENUITEMINFO info;
  info.fMask = MIIM_DATA | MIIM_FTYPE;
  ASSERT_TRUE(GetMenuItemInfo(sub, 0, true, &info));
  EXPECT_EQ(info.dwItemData, 7u);
  EXPECT_EQ(info.fType, static_cast<UINT>(MFT_OWNERDRAW));

  // Both calls return the state before the change: 1001 was checked, and 1000 was enabled, which
  // is 0.
  EXPECT_EQ(CheckMenuItem(menu, 1001, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(EnableMenuItem(menu, 1000, MF_GRAYED), 0u);
  EXPECT_EQ(GetMenuState(menu, 1000, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));

  // RemoveMenu hands the sub-menu back; DeleteMenu would have destroyed it.
  ASSERT_TRUE(RemoveMenu(menu, 3, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));
  ASSERT_TRUE(AppendMenu(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"again"));
  // Three items were left after the removal, so the appended sub-menu is at position 3 again. This
  // time it goes down together with its item.
  ASSERT_TRUE(DeleteMenu(menu, 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_FALSE(DeleteMenu(menu, 9, MF_BYPOSITION));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  // After DestroyMenu the handle is dead: counting gives -1, and tracking returns 0 at once
  // instead of entering its loop.
  EXPECT_EQ(GetMenuItemCount(menu), -1);
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0);
}

// ---- Drawing ---------------------------------------------------------------------------------

TEST(MenuDrawingTest, HighlightCheckMarkAndSeparatorAreVisible) {
  TBitmap bitmap(160, 60);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Font()->Assign(MenuFont());
  TMenuItemLook look;
  look.Caption = u"&Checked";
  look.Checked = true;
  look.Selected = true;
  look.ShortCutText = u"Ctrl+K";
  // The item fills rows 0 to 19, and the separator drawn next fills rows 20 to 28. The two share
  // no rows, so the pixel checks cannot mix them up.
  DrawMenuItem(canvas, TRect(0, 0, 160, 20), look);
  TMenuItemLook separator;
  separator.Separator = true;
  DrawMenuItem(canvas, TRect(0, 20, 160, 29), separator);

  // Row 1 lies above the letters, and column 100 between the caption and the shortcut text, so
  // only background is sampled.
  EXPECT_EQ(canvas->Pixels(100, 1), ColorToRGB(clHighlight)) << "selected background";
  // Counts pixels in the highlighted text colour within the left 18 columns, the gutter before the
  // caption. A minimum count keeps the check independent of the exact shape of the tick.
  Integer tickPixels = 0;
  for (Integer y = 0; y < 20; ++y)
    for (Integer x = 0; x < 18; ++x) tickPixels += canvas->Pixels(x, y) == ColorToRGB(clHighlightText);
  EXPECT_GE(tickPixels, 8) << "the tick in the gutter";
  // The separator's row is 9 pixels high from 20, so its middle is at 24; the dark line lies just
  // above the light one.
  EXPECT_EQ(canvas->Pixels(80, 23), ColorToRGB(clBtnShadow)) << "separator's shadow line";
  EXPECT_EQ(canvas->Pixels(80, 24), ColorToRGB(clBtnHighlight)) << "separator's light line";
  // Any pixel here that differs from the highlight background must come from the right-aligned
  // shortcut text, as the short caption ends well to the left.
  Integer rightText = 0;
  for (Integer y = 0; y < 20; ++y)
    for (Integer x = 100; x < 144; ++x) rightText += canvas->Pixels(x, y) != ColorToRGB(clHighlight);
  EXPECT_GT(rightText, 0) << "the shortcut text at the right";

  TMenuItemLook item;
  item.Caption = u"Item";
  TSize plain = MeasureMenuItem(canvas, item);
  TMenuItemLook withShortCut = item;
  withShortCut.ShortCutText = u"Ctrl+Shift+F12";
  // The margin of 40 makes sure that the width of the text is added, not just a small gap.
  EXPECT_GT(MeasureMenuItem(canvas, withShortCut).cx, plain.cx + 40);
  EXPECT_LT(MeasureMenuItem(canvas, separator).cy, plain.cy);
}

// ---- Popup menus -------------------------------------------------------------------------------

// A window that runs scripted steps while a menu is open: one step per posted WM_USER, the next
// posted after a step ran, so it comes after whatever input that step posted.
class TScript {
public:
  TScript() {
    // The window procedure takes WM_USER as the signal for the next step while steps are left.
    // Whatever else arrives is logged and answered by FAnswer, or with 0 if that is not set.
    FWnd = AllocateHWnd([this](TMessage& Message) {
      if (Message.Msg == WM_USER && FNext < FSteps.size()) {
        // FNext moves on before the step runs, because the step may block in or end a menu loop,
        // and the same step must not be started twice.
        FSteps[FNext++]();
        if (FNext < FSteps.size()) PostMessage(FWnd, WM_USER, 0, 0);
        return;
      }
      FLog.push_back(Message.Msg);
      Message.Result = FAnswer ? FAnswer(Message) : 0;
    });
  }
  // The window's procedure captures this object, so the window has to go before the object does.
  ~TScript() { DeallocateHWnd(FWnd); }
  HWND Wnd() const { return FWnd; }
  void Then(std::function<void()> step) {
    // Posts a signal only if no step is waiting. Of two steps added in a row the first finds 0 ==
    // 0 and posts, the second finds 0 and 1 and does not; the window posts for it after the first
    // has run. Once the list is used up, adding a step starts it again.
    if (FNext == FSteps.size()) PostMessage(FWnd, WM_USER, 0, 0);
    FSteps.push_back(std::move(step));
  }
  std::vector<UINT> FLog;
  // Lets a test act as the menu's owner window: its result becomes the message's result.
  std::function<LRESULT(TMessage&)> FAnswer;

private:
  HWND FWnd;
  // Finished steps stay in the list; FNext is the index of the next one to run, and equals the
  // size when none is waiting.
  std::vector<std::function<void()>> FSteps;
  std::size_t FNext = 0;
};

// The open menu takes keys from the message queue whichever window they are addressed to, so the
// script's hidden window will do as the target.
void PostKey(HWND wnd, Word key) { PostMessage(wnd, WM_KEYDOWN, key, 0); }

// Clicks an item of an open menu level with posted mouse messages.
void ClickItem(Integer level, Integer index) {
  // Level 0 is the first popup and level 1 its open sub-menu. The window exists only while the
  // menu is showing, so this has to be called from a script step.
  TCustomControl* window = TrackedMenuWindow(level);
  ASSERT_NE(window, nullptr);
  TRect r = TrackedMenuItemRect(level, index);
  // The item's rectangle is in the client coordinates of its window, as mouse messages expect, so
  // its middle can be used without conversion.
  LPARAM at = MakeLParam((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  PostMessage(window->Handle(), WM_MOUSEMOVE, 0, at);
  PostMessage(window->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(window->Handle(), WM_LBUTTONUP, 0, at);
}

class PopupMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetWindowSystem(CreateHeadlessWindowSystem());
    // The form owns the menu, so the fixture frees nothing itself, and a test may delete the menu
    // early.
    menu = new TPopupMenu(&form);
    menu->OnPopup = [this](TObject*) { log.push_back(u"popup"); };
    // Positions used by the tests: 0 Open, 1 separator, 2 Disabled, 3 Send To, 4 Exit.
    for (const char16_t* caption : {u"&Open", u"-", u"&Disabled", u"Send &To", u"E&xit"}) {
      TMenuItem* item = Item(&form, caption);
      // The item is captured by value, since the loop variable is gone when the handler runs. Send
      // To gets a handler too, which is why opening its sub-menu shows up in the log.
      item->OnClick = [this, item](TObject*) { log.push_back(StripHotkey(item->Caption())); };
      menu->Items()->Add(item);
    }
    menu->Items()->Items(2)->SetEnabled(false);
    // These become items 0 and 1 of Send To, which turns it into a sub-menu.
    for (const char16_t* caption : {u"&Desktop", u"&Mail"}) {
      TMenuItem* item = Item(&form, caption);
      item->OnClick = [this, item](TObject*) { log.push_back(StripHotkey(item->Caption())); };
      menu->Items()->Items(3)->Add(item);
    }
  }

  TComponent form{nullptr};
  TPopupMenu* menu;
  std::vector<String> log;
  TScript script;
};

TEST_F(PopupMenuTest, KeyboardChoosesAnItemAndItsClickRunsAfterTheMenuClosed) {
  // Starts as true so that the check below also fails if the click never ran.
  bool openDuringClick = true;
  menu->Items()->Items(4)->OnClick = [&](TObject*) {
    openDuringClick = MenuTracking();
    log.push_back(u"Exit");
  };
  // Down: Open; Down skips the separator to the disabled item; Enter on it does nothing;
  // Down twice: Send To, Exit; Enter.
  for (Word key : {VK_DOWN, VK_DOWN, VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN}) PostKey(script.Wnd(), key);
  // Popup returns only after the menu has closed and the chosen click has run, so the keys had to
  // be queued before this call.
  menu->Popup(100, 100);
  EXPECT_EQ(log, (std::vector<String>{u"popup", u"Exit"}));
  EXPECT_FALSE(openDuringClick);
  EXPECT_FALSE(MenuTracking());
  EXPECT_EQ(menu->PopupPoint(), TPoint(100, 100));
}

TEST_F(PopupMenuTest, EscapeCancelsWithoutAClick) {
  PostKey(script.Wnd(), VK_DOWN);
  PostKey(script.Wnd(), VK_ESCAPE);
  menu->Popup(10, 10);
  EXPECT_EQ(log, (std::vector<String>{u"popup"}));
}

TEST_F(PopupMenuTest, HotkeyLettersAndSubMenus) {
  // "t" opens Send To, Right is not needed then; "m" picks Mail.
  // Opening a sub-menu clicks the item that holds it.
  PostMessage(script.Wnd(), WM_CHAR, u't', 0);
  // The second letter is looked up in the sub-menu that the first one opened, because the deepest
  // open level takes the keys.
  PostMessage(script.Wnd(), WM_CHAR, u'm', 0);
  menu->Popup(10, 10);
  EXPECT_EQ(log, (std::vector<String>{u"popup", u"Send To", u"Mail"}));

  // Arrows: down to Send To, Right opens it on Desktop, Left closes it again, Up, Enter: Open.
  log.clear();
  // With nothing highlighted, Up starts at the last item: Exit, then Send To. Right opens and Left
  // closes the sub-menu, then Up goes to Disabled and, past the separator, to Open.
  for (Word key : {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_UP, VK_UP, VK_RETURN}) PostKey(script.Wnd(), key);
  menu->Popup(10, 10);
  EXPECT_EQ(log, (std::vector<String>{u"popup", u"Send To", u"Open"}));

  // Esc in a sub-menu closes only the sub-menu.
  log.clear();
  PostMessage(script.Wnd(), WM_CHAR, u'T', 0);
  // After Esc the highlight is still on Send To, so a single Down reaches Exit.
  for (Word key : {VK_ESCAPE, VK_DOWN, VK_RETURN}) PostKey(script.Wnd(), key);
  menu->Popup(10, 10);
  EXPECT_EQ(log, (std::vector<String>{u"popup", u"Send To", u"Exit"}));
}

TEST_F(PopupMenuTest, MouseClicksChooseAndAPressOutsideCancels) {
  script.Then([] { ClickItem(0, 3); });  // opens the sub-menu
  // Runs after the first step's mouse messages have been handled, so level 1 is open by then.
  script.Then([] { ClickItem(1, 1); });  // Mail
  menu->Popup(50, 60);
  EXPECT_EQ(log, (std::vector<String>{u"popup", u"Send To", u"Mail"}));

  log.clear();
  script.Then([] { ClickItem(0, 2); });  // disabled: stays open
  script.Then([] {
    TCustomControl* window = TrackedMenuWindow(0);
    ASSERT_NE(window, nullptr);
    // Negative client coordinates lie above and to the left of the popup window, outside any item.
    PostMessage(window->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(-20, -20));
  });
  menu->Popup(50, 60);
  EXPECT_EQ(log, (std::vector<String>{u"popup"}));
}

TEST_F(PopupMenuTest, MenuFreedWhileShowingEndsItsPopupQuietly) {
  // Set only to show that it does not run: the log below has no "close".
  menu->OnClose = [this](TObject*) { log.push_back(u"close"); };
  script.Then([this] {
    // The key is queued before the delete, so it reaches the loop when the menu it was meant for
    // is already gone.
    PostKey(script.Wnd(), VK_DOWN);
    delete menu;
  });
  TPopupMenu* showing = menu;
  // The object is deleted while this call is still running on it. The test wants the loop to end,
  // with no click or close event, and the call to return.
  showing->Popup(10, 10);
  EXPECT_EQ(log, (std::vector<String>{u"popup"}));
  EXPECT_FALSE(MenuTracking());
}

TEST_F(PopupMenuTest, ItemsAreRebuiltForEachShowing) {
  Integer shown = -1;
  // Counts upwards until an index has an empty rectangle, which marks the end of the items. The
  // separator has a rectangle and counts too. Esc then ends the showing, as Popup would not return
  // otherwise.
  auto count = [&] {
    shown = 0;
    while (TrackedMenuItemRect(0, shown) != TRect()) ++shown;
    PostKey(script.Wnd(), VK_ESCAPE);
  };
  script.Then(count);
  menu->Popup(0, 0);
  EXPECT_EQ(shown, 5);
  // Of five items one is hidden and one added, 5 - 1 + 1 = 5. Both changes are made between
  // showings.
  menu->Items()->Items(0)->SetVisible(false);
  menu->Items()->Add(Item(&form, u"New"));
  script.Then(count);
  menu->Popup(0, 0);
  EXPECT_EQ(shown, 5) << "one hidden, one added";
}

// The end-to-end tests aim their input at what the dump lists: each open level with its items,
// the level that takes the keys marked focused, and nothing once the menu has closed.
TEST_F(PopupMenuTest, TheOpenLevelsAndTheirItemsAreInTheControlDump) {
  // Cuts one control's line out of the dump, or gives an empty text if it is absent. For "Menu0/2"
  // the form is "Menu0", the part before the slash. The closing quote in the search keeps "Menu0"
  // from matching "Menu0/2".
  auto line = [](const std::string& Dump, const std::string& Name) {
    const std::size_t at = Dump.find("{\"form\":\"" + Name.substr(0, Name.find('/')) + "\",\"name\":\"" + Name + "\"");
    return at == std::string::npos ? std::string() : Dump.substr(at, Dump.find('\n', at) - at);
  };
  std::string top, both, exitAt;
  script.Then([&] {
    top = ControlDumpText();
    const TRect item = TrackedMenuItemRect(0, 4);
    // The dump gives screen positions, while the item's rectangle is relative to its window, so
    // the corner is converted before the comparison.
    const TPoint screen = TrackedMenuWindow(0)->ClientToScreen(item.TopLeft());
    // The trailing comma ends the last number: a height of 2 would otherwise match 20.
    exitAt = "\"left\":" + std::to_string(screen.X) + ",\"top\":" + std::to_string(screen.Y) +
             ",\"width\":" + std::to_string(item.Width()) + ",\"height\":" + std::to_string(item.Height()) + ",";
  });
  script.Then([&] { PostMessage(script.Wnd(), WM_CHAR, u't', 0); });  // opens Send To
  script.Then([&] { both = ControlDumpText(); });
  script.Then([&] { PostKey(script.Wnd(), VK_ESCAPE); });
  // Two Esc steps are needed: the first closes the sub-menu, the second the menu itself.
  script.Then([&] { PostKey(script.Wnd(), VK_ESCAPE); });
  menu->Popup(40, 30);

  EXPECT_NE(line(top, "Menu0").find("\"class\":\"TMenuPopup\""), std::string::npos) << top;
  EXPECT_NE(line(top, "Menu0").find("\"left\":40,\"top\":30,"), std::string::npos) << "where it was opened";
  EXPECT_NE(line(top, "Menu0").find("\"focused\":true"), std::string::npos);
  EXPECT_NE(line(top, "Menu0/0").find("\"text\":\"Open\""), std::string::npos) << "the caption without its hotkey mark";
  EXPECT_EQ(line(top, "Menu0/1"), "") << "a separator is nothing to aim at";
  EXPECT_NE(line(top, "Menu0/2").find("\"text\":\"Disabled\""), std::string::npos);
  EXPECT_NE(line(top, "Menu0/2").find("\"enabled\":false"), std::string::npos);
  EXPECT_NE(line(top, "Menu0/4").find("\"text\":\"Exit\""), std::string::npos);
  EXPECT_NE(line(top, "Menu0/4").find(exitAt), std::string::npos) << "on the screen where a click picks it: " << exitAt;
  EXPECT_EQ(line(top, "Menu1"), "");

  EXPECT_NE(line(both, "Menu0").find("\"focused\":false"), std::string::npos) << "the sub-menu takes the keys";
  EXPECT_NE(line(both, "Menu1").find("\"focused\":true"), std::string::npos) << both;
  EXPECT_NE(line(both, "Menu1/1").find("\"text\":\"Mail\""), std::string::npos);
  EXPECT_EQ(ControlDumpText().find("Menu0"), std::string::npos) << "the closed menu is still dumped";
}

TEST_F(PopupMenuTest, MenuStaysOnTheScreen) {
  TRect screen = WindowSystem().ScreenRect();
  TRect shown;
  script.Then([&] {
    shown = TrackedMenuWindow(0)->BoundsRect();
    PostKey(script.Wnd(), VK_ESCAPE);
  });
  // Opening 5 pixels from the bottom right corner leaves no room for the menu there, so it has to
  // be moved to fit.
  menu->Popup(screen.Right - 5, screen.Bottom - 5);
  EXPECT_LE(shown.Right, screen.Right);
  EXPECT_LE(shown.Bottom, screen.Bottom);
  // The rectangle starts out empty, so a width above 0 proves that the step ran and the two checks
  // before it compared something real.
  EXPECT_GT(shown.Width(), 0);
}

// ---- TrackPopupMenu on a handle --------------------------------------------------------------

TEST(TrackPopupMenuTest, OwnerGetsTheMenuMessagesAndTheCommand) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  TScript owner;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 1001, u"&Rename");
  // The 42 is item data, not text; it comes back in the measure message.
  AppendMenu(menu, MF_OWNERDRAW, 1002, reinterpret_cast<const Char*>(42));
  AppendMenu(menu, MF_STRING, 1003, u"Delete");
  Integer drawn = 0;
  // Plays the owner window: gives a size when asked to measure, counts the draw requests and
  // answers letters that match no hotkey.
  owner.FAnswer = [&](TMessage& m) -> LRESULT {
    if (m.Msg == WM_MEASUREITEM) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      EXPECT_EQ(measure->itemData, 42u);
      measure->itemWidth = 120;
      measure->itemHeight = 30;
      return 1;
    }
    if (m.Msg == WM_DRAWITEM) {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
      EXPECT_EQ(draw->CtlType, static_cast<UINT>(ODT_MENU));
      EXPECT_EQ(draw->rcItem.Height(), 30);
      ++drawn;
      return 1;
    }
    // No item has "D" as its hotkey: the owner picks item 2 for it.
    if (m.Msg == WM_MENUCHAR) return LoWord(m.WParam) == u'd' ? MakeLParam(2, MNC_EXECUTE) : 0;
    // Other messages get 0 and are still found in the log.
    return 0;
  };
  owner.Then([&] {
    // Painting the window draws the owner-drawn item through the owner.
    TBitmap bitmap(200, 100);
    // Painting on request makes the draw message certain, without waiting for the window to be
    // repainted.
    TrackedMenuWindow(0)->PaintTo(bitmap.Canvas(), 0, 0);
    EXPECT_EQ(TrackedMenuItemRect(0, 1).Height(), 30);
    PostMessage(owner.Wnd(), WM_CHAR, u'd', 0);
  });
  // With TPM_RETURNCMD the id of the chosen item is the result. The owner's answer to 'd' picks
  // position 2, Delete, whose id is 1003.
  Integer command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, 20, 20, 0, owner.Wnd(), nullptr);
  EXPECT_EQ(command, 1003);
  EXPECT_GE(drawn, 1);
  auto seen = [&](UINT msg) { return std::count(owner.FLog.begin(), owner.FLog.end(), msg); };
  EXPECT_EQ(seen(WM_ENTERMENULOOP), 1);
  EXPECT_EQ(seen(WM_INITMENUPOPUP), 1);
  EXPECT_EQ(seen(WM_MENUCHAR), 1);
  EXPECT_GE(seen(WM_MENUSELECT), 2) << "the highlight and the closing";
  EXPECT_EQ(seen(WM_EXITMENULOOP), 1);

  // Without TPM_RETURNCMD the choice arrives as a posted WM_COMMAND.
  owner.FLog.clear();
  PostKey(owner.Wnd(), VK_DOWN);
  PostKey(owner.Wnd(), VK_RETURN);
  // Here the result tells only that the call succeeded; the choice itself is still in the queue,
  // so WM_COMMAND is seen only after ProcessMessages.
  EXPECT_EQ(TrackPopupMenu(menu, 0, 20, 20, 0, owner.Wnd(), nullptr), 1);
  EXPECT_EQ(seen(WM_COMMAND), 0);
  ProcessMessages();
  EXPECT_EQ(seen(WM_COMMAND), 1);
  DestroyMenu(menu);
}

// ---- Real input: through the form's native window, with a focused control ----------------------

class FormMenuTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetWindowSystem(CreateHeadlessWindowSystem());
    form = new TForm(nullptr);
    form->SetName(u"MenuForm");
    form->SetBounds(100, 100, 400, 300);
    edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 40, 200, 22);
    // The form is shown before the edit is focused, as a control on a hidden form cannot take the
    // focus. The messages this causes are then worked off, so that they do not mix with a test's
    // own input.
    form->Show();
    edit->SetFocus();
    TTestDriver::ProcessMessages();
  }
  // The form owns the edit and the menus and items made by the tests, so one delete frees them
  // together.
  void TearDown() override { delete form; }

  TMenuItem* Add(TMenuItem* parent, const String& caption) {
    TMenuItem* item = Item(form, caption);
    // Logs the caption without its hotkey mark. The handler also runs when an item with sub-items
    // is opened.
    item->OnClick = [this, item](TObject*) { log.push_back(StripHotkey(item->Caption())); };
    parent->Add(item);
    return item;
  }

  TForm* form = nullptr;
  TEdit* edit = nullptr;
  std::vector<String> log;
  TScript script;
};

TEST_F(FormMenuTest, PopupMenuOwnsTheKeyboardWhileOpenAndTheFocusedEditGetsNothing) {
  auto* menu = new TPopupMenu(form);
  Add(menu->Items(), u"&Open");
  Add(menu->Items(), u"E&xit");
  // The key goes through the native window, where the focused edit would normally get it. It is
  // the hotkey of E&xit, so the menu must pick Exit and the edit must stay empty.
  script.Then([] { TTestDriver::Key('X'); });
  menu->Popup(150, 150);
  EXPECT_EQ(log, (std::vector<String>{u"Exit"}));
  EXPECT_EQ(edit->Text(), u"");
  // Once the menu is gone the edit types again.
  TTestDriver::Key('X');
  EXPECT_EQ(edit->Text(), u"x");

  log.clear();
  script.Then([] {
    TTestDriver::Key(VK_DOWN);
    TTestDriver::Key(VK_RETURN);
  });
  menu->Popup(150, 150);
  EXPECT_EQ(log, (std::vector<String>{u"Open"}));
  EXPECT_EQ(edit->Text(), u"x");
  EXPECT_TRUE(edit->Focused());
}

TEST_F(FormMenuTest, ClicksOnThePopupWindowAndOutsideIt) {
  auto* menu = new TPopupMenu(form);
  Add(menu->Items(), u"&Open");
  Add(menu->Items(), u"E&xit");
  script.Then([] {
    TRect r = TrackedMenuItemRect(0, 1);
    TTestDriver::Click(TrackedMenuWindow(0), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  });
  menu->Popup(150, 150);
  EXPECT_EQ(log, (std::vector<String>{u"Exit"}));

  log.clear();
  // The point is on the form but away from the popup, which opens near its top left corner. The
  // press cancels the menu without a click.
  script.Then([this] { TTestDriver::Click(form, 380, 280); });
  menu->Popup(150, 150);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(MenuTracking());
}

TEST_F(FormMenuTest, MenuClosesWhenItsWindowLosesActivationOrCancelsModes) {
  auto* menu = new TPopupMenu(form);
  Add(menu->Items(), u"&Open");
  for (UINT msg : {UINT(WM_ACTIVATE), UINT(WM_CANCELMODE)}) {
    SCOPED_TRACE(msg);
    // Reaches the form while the menu loop is running. WA_INACTIVE matters only for WM_ACTIVATE;
    // the other message takes no parameter.
    script.Then([this, msg] { form->Perform(msg, WA_INACTIVE, 0); });
    menu->Popup(150, 150);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(MenuTracking());
  }
  // The form has its own message procedure back.
  TTestDriver::Key('Q');
  EXPECT_EQ(edit->Text(), u"q");
}

TEST_F(FormMenuTest, ContextRequestsShowTheControlsPopupMenuForIt) {
  auto* menu = new TPopupMenu(form);
  Add(menu->Items(), u"&Cut");
  Add(menu->Items(), u"&Paste");
  edit->SetPopupMenu(menu);
  TPoint shownAt;
  // The click's own message processing comes first: the step is queued once the menu opens.
  menu->OnPopup = [&](TObject*) {
    script.Then([&] {
      shownAt = menu->PopupPoint();
      // 'P' is the hotkey of Paste, and closes the menu so that the right click can return.
      TTestDriver::Key('P');
    });
  };
  TTestDriver::Click(edit, 30, 5, mbRight);
  EXPECT_EQ(log, (std::vector<String>{u"Paste"}));
  EXPECT_EQ(menu->PopupComponent(), edit);
  // The menu opens at the clicked point of the edit, converted to the screen.
  EXPECT_EQ(shownAt, edit->ClientToScreen(TPoint(30, 5)));

  // Without AutoPopup the request is left to others.
  log.clear();
  // The same click must now open nothing. A menu that did open would queue a 'P' through OnPopup
  // and log Paste.
  menu->SetAutoPopup(false);
  TTestDriver::Click(edit, 30, 5, mbRight);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(MenuTracking());
}

TEST_F(FormMenuTest, APopupMenuFreedBeforeItsControlLeavesNothingBehind) {
  auto* menu = new TPopupMenu(form);
  Add(menu->Items(), u"&Cut");
  edit->SetPopupMenu(menu);
  // Deleting the menu must also clear the edit's pointer to it, although the edit does not own it.
  delete menu;
  EXPECT_EQ(edit->PopupMenu(), nullptr);
  // A context request now finds no menu to show (under ASan: touches no freed one).
  TTestDriver::Click(edit, 30, 5, mbRight);
  EXPECT_FALSE(MenuTracking());
  EXPECT_TRUE(log.empty());
}

TEST_F(FormMenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheirEvents) {
  auto* menu = new TPopupMenu(form);
  menu->SetOwnerDraw(true);
  TMenuItem* plain = Add(menu->Items(), u"&Plain");
  TMenuItem* fancy = Add(menu->Items(), u"&Fancy");
  fancy->SetChecked(true);
  // Replaces the measured size with its own. The row is then exactly 40 high but may be wider than
  // 150, as the items share the width of the window.
  fancy->OnMeasureItem = [](TObject*, TCanvas*, Integer& Width, Integer& Height) {
    Width = 150;
    Height = 40;
  };
  std::vector<TOwnerDrawState> states;
  fancy->OnAdvancedDrawItem = [&](TObject*, TCanvas* Canvas, TRect Rect, TOwnerDrawState State) {
    states.push_back(State);
    Canvas->Brush()->SetColor(clLime);
    Canvas->FillRect(Rect);
  };
  TColor drawn = clNone;
  script.Then([&] {
    EXPECT_EQ(TrackedMenuItemRect(0, 1).Height(), 40);
    EXPECT_GE(TrackedMenuItemRect(0, 1).Width(), 150);
    // Two Downs move from Plain to Fancy, so the last recorded state contains odSelected beside
    // odChecked.
    TTestDriver::Key(VK_DOWN);
    TTestDriver::Key(VK_DOWN);
    TBitmap bitmap(300, 200);
    TrackedMenuWindow(0)->PaintTo(bitmap.Canvas(), 0, 0);
    TRect r = TrackedMenuItemRect(0, 1);
    // Five pixels inside the corner lies within the filled rectangle, so lime shows that the
    // event's drawing was kept.
    drawn = bitmap.Canvas()->Pixels(r.Left + 5, r.Top + 5);
    TTestDriver::Key(VK_ESCAPE);
  });
  menu->Popup(150, 150);
  EXPECT_EQ(drawn, clLime);
  ASSERT_FALSE(states.empty());
  EXPECT_TRUE(states.back().Contains(odSelected));
  EXPECT_TRUE(states.back().Contains(odChecked));
  EXPECT_GE(plain->Command(), 1);
}

TEST_F(FormMenuTest, ImagesOfTheMenusListAreDrawnBesideTheCaptions) {
  TCustomImageList images(16, 16);
  TBitmap red(16, 16);
  red.Canvas()->Brush()->SetColor(clRed);
  red.Canvas()->FillRect(TRect(0, 0, 16, 16));
  // Fuchsia is the transparent colour. The bitmap is plain red, so the whole image is opaque.
  images.AddMasked(&red, clFuchsia);
  auto* menu = new TPopupMenu(form);
  menu->SetImages(&images);
  Add(menu->Items(), u"&Plain");
  Add(menu->Items(), u"&Picture")->SetImageIndex(0);
  TColor plainGutter = clNone;
  TColor pictureGutter = clNone;
  Integer height = 0;
  script.Then([&] {
    TBitmap bitmap(300, 200);
    TrackedMenuWindow(0)->PaintTo(bitmap.Canvas(), 0, 0);
    TRect plain = TrackedMenuItemRect(0, 0);
    TRect picture = TrackedMenuItemRect(0, 1);
    height = picture.Height();
    // Ten pixels from the left, at half height, falls within the gutter where the image is drawn.
    // The same spot of the item without an image shows the plain menu colour.
    plainGutter = bitmap.Canvas()->Pixels(plain.Left + 10, (plain.Top + plain.Bottom) / 2);
    pictureGutter = bitmap.Canvas()->Pixels(picture.Left + 10, (picture.Top + picture.Bottom) / 2);
    TTestDriver::Key(VK_ESCAPE);
  });
  menu->Popup(150, 150);
  EXPECT_GE(height, 20) << "room for the 16-pixel image";
  EXPECT_EQ(pictureGutter, clRed);
  EXPECT_EQ(plainGutter, ColorToRGB(clMenu));
  // The list is a local that ends with the test, while the menu lives until the form is deleted,
  // so the link is cut here.
  menu->SetImages(nullptr);
}

TEST_F(FormMenuTest, MainMenuBarOpensByClickF10AndAltLetter) {
  auto* menu = new TMainMenu(form);
  TMenuItem* file = Add(menu->Items(), u"&File");
  TMenuItem* editMenu = Add(menu->Items(), u"&Edit");
  Add(file, u"&New");
  Add(file, u"&Quit");
  Add(editMenu, u"&Copy");
  Add(editMenu, u"&Paste");
  form->SetMenu(menu);
  TTestDriver::ProcessMessages();
  // The height of the bar is the system's menu height, which the form gives up from its client
  // area.
  ASSERT_EQ(menu->BarRect().Height(), GetSystemMetrics(SM_CYMENU));

  // Alt+E opens Edit with Copy highlighted; Down, Enter: Paste. Opening ran Edit's OnClick.
  script.Then([] {
    TTestDriver::Key(VK_DOWN);
    TTestDriver::Key(VK_RETURN);
  });
  TMessage altE{WM_SYSCHAR, u'e', KF_ALTDOWN_BIT, 0};
  // MenuKey returns only after the menu it opened has closed, so the step queued above drives it
  // from inside.
  EXPECT_TRUE(menu->MenuKey(altE));
  EXPECT_EQ(log, (std::vector<String>{u"Edit", u"Paste"}));

  // F10 highlights File; Down drops it, Left wraps to Edit, Right wraps back to File; Enter: New.
  log.clear();
  // One step per showing: keys after the one that closes a menu belong to the next menu.
  script.Then([] { TTestDriver::Key(VK_DOWN); });
  script.Then([] { TTestDriver::Key(VK_LEFT); });
  script.Then([] { TTestDriver::Key(VK_RIGHT); });
  script.Then([] { TTestDriver::Key(VK_RETURN); });
  TMessage f10{WM_SYSKEYDOWN, VK_F10, 0, 0};
  EXPECT_TRUE(menu->MenuKey(f10));
  EXPECT_EQ(log, (std::vector<String>{u"File", u"Edit", u"File", u"New"}));

  // A click on the bar's File opens it; a click on Quit chooses it.
  log.clear();
  script.Then([] {
    TRect r = TrackedMenuItemRect(0, 1);
    TTestDriver::Click(TrackedMenuWindow(0), (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  });
  // The bar lies above the client area: client y -10 is on it.
  TTestDriver::Click(form, 8, -10);
  EXPECT_EQ(log, (std::vector<String>{u"File", u"Quit"}));

  // No item on the bar has Z as its hotkey, so the key is reported as not handled and nothing
  // opens.
  TMessage other{WM_SYSCHAR, u'z', KF_ALTDOWN_BIT, 0};
  EXPECT_FALSE(menu->MenuKey(other));
  form->SetMenu(nullptr);
  EXPECT_TRUE(IsRectEmpty(menu->BarRect()));
}

// Menu mode: the bar's item highlighted (raised) with nothing dropped, as Alt or F10 alone leave it.
class MenuModeTest : public FormMenuTest {
public:
  // What shows: whether a menu is tracked, whether one is dropped, and the bar item marked with
  // an edge (its left end, -1 for none) and how (raised, else sunken).
  struct TSeen {
    bool Tracking;
    bool Dropped;
    Integer Marked;
    bool Raised;
    // Lets a whole state be compared at once; the output operator below makes a failed comparison
    // readable.
    bool operator==(const TSeen&) const = default;
  };

protected:
  void SetUp() override {
    FormMenuTest::SetUp();
    menu = new TMainMenu(form);
    TMenuItem* file = Add(menu->Items(), u"&File");
    Add(file, u"&New");
    Add(file, u"&Quit");
    TMenuItem* editMenu = Add(menu->Items(), u"&Edit");
    Add(editMenu, u"&Copy");
    Add(editMenu, u"&Paste");
    form->SetMenu(menu);
    TTestDriver::ProcessMessages();
  }
  TSeen Seen() {
    // The picture covers the whole form, not just its client area, because the bar lies outside
    // the latter.
    TBitmap shot(form->Width(), form->Height());
    form->PaintTo(shot.Canvas(), 0, 0);
    const TRect bar = menu->BarRect();
    TSeen seen{MenuTracking(), TrackedMenuWindow(0) != nullptr, -1, false};
    // The edge's bottom line: dark under a raised item, light under a sunken one.
    for (Integer x = bar.Left; x < bar.Right && seen.Marked < 0; ++x) {
      // Walks along the bar's bottom row and stops at the first pixel that is not background. That
      // is the left end of the marked item's edge; with no edge Marked stays -1.
      const TColor c = shot.Canvas()->Pixels(x, bar.Bottom - 1);
      if (c == ColorToRGB(clMenu)) continue;
      // Stored relative to the bar, so an edge at its left end gives 0, the first item.
      seen.Marked = x - bar.Left;
      seen.Raised = c == ColorToRGB(clBtnShadow);
    }
    return seen;
  }
  // Alt pressed and released alone, or F10: menu mode, where the steps run one per menu loop
  // (Alt enters it on its release, F10 on its press).
  void Enter(Word Key, const std::vector<std::function<void()>>& Steps) {
    // The steps are queued between press and release: the menu loop that they are meant for starts
    // with the release, and that call returns only when menu mode has ended. For F10 the press
    // itself starts it.
    if (Key == VK_MENU) TTestDriver::KeyDown(VK_MENU);
    for (const auto& step : Steps) script.Then(step);
    if (Key == VK_MENU) TTestDriver::KeyUp(VK_MENU);
    else TTestDriver::Key(Key);
  }
  TMainMenu* menu = nullptr;
};

std::ostream& operator<<(std::ostream& out, const MenuModeTest::TSeen& s) {
  return out << "{tracking " << s.Tracking << ", dropped " << s.Dropped << ", marked " << s.Marked
             << (s.Raised ? " raised}" : " sunken}");
}

TEST_F(MenuModeTest, AltHighlightsTheFirstItemArrowsMoveAndDropAndEachEscLeavesALevel) {
  std::vector<TSeen> seen;
  auto lookThenPress = [&](Word key) {
    // Looks first and presses afterwards, so seen[i] is the state before key i. The key is
    // captured by value because the step runs after this call has returned.
    return [&seen, this, key] {
      seen.push_back(Seen());
      TTestDriver::Key(key);
    };
  };
  Enter(VK_MENU, {lookThenPress(VK_RIGHT), lookThenPress(VK_DOWN), lookThenPress(VK_ESCAPE), lookThenPress(VK_ESCAPE)});
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (TSeen{true, false, 0, true})) << "File highlighted, nothing dropped";
  // The position of Edit depends on the font, so it is taken from the first picture that shows it
  // and then compared with the later ones.
  const Integer editItem = seen[1].Marked;
  EXPECT_GT(editItem, 0);
  EXPECT_EQ(seen[1], (TSeen{true, false, editItem, true})) << "Right: Edit highlighted";
  EXPECT_EQ(seen[2], (TSeen{true, true, editItem, false})) << "Down: Edit dropped";
  EXPECT_EQ(seen[3], (TSeen{true, false, editItem, true})) << "the first Esc closes the drop-down only";
  EXPECT_EQ(Seen(), (TSeen{false, false, -1, false})) << "the second leaves menu mode";
  EXPECT_EQ(log, (std::vector<String>{u"Edit"})) << "dropping Edit was its click; nothing was chosen";
  // The keyboard is the edit's again.
  TTestDriver::Key('X');
  EXPECT_EQ(edit->Text(), u"x");
}

TEST_F(MenuModeTest, WaysIntoAndOutOfMenuMode) {
  // The bar lies above the client area, so minus half its height, used as a client y below, is its
  // middle.
  const TRect bar = menu->BarRect();
  const struct {
    const char* what;
    Word enter;  // VK_MENU (pressed and released alone) or VK_F10
    // Each step runs once the loop has dealt with the previous one. In the Enter case Enter drops
    // File with New highlighted, Down moves to Quit and Enter picks it.
    std::vector<std::function<void()>> steps;
    // Dropping an item counts as its click, so cases that drop a menu expect its caption even when
    // nothing is chosen from it.
    std::vector<String> log;
  } cases[] = {
      {"Alt again leaves", VK_MENU, {[] { TTestDriver::Key(VK_MENU); }}, {}},
      {"F10 again leaves", VK_F10, {[] { TTestDriver::Key(VK_F10); }}, {}},
      {"a click elsewhere leaves", VK_F10, {[this] { TTestDriver::Click(form, 300, 200); }}, {}},
      {"losing activation leaves", VK_MENU,
       {[this] { SendMessage(form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0); }}, {}},
      {"a letter drops its item with the first item highlighted", VK_MENU,
       {[] { TTestDriver::Key('E'); }, [] { TTestDriver::Key(VK_RETURN); }}, {u"Edit", u"Copy"}},
      {"Enter drops the item", VK_F10, {[] { TTestDriver::Key(VK_RETURN); }, [] { TTestDriver::Key(VK_DOWN); },
                                        [] { TTestDriver::Key(VK_RETURN); }}, {u"File", u"Quit"}},
      {"Left wraps to the last item", VK_MENU, {[] { TTestDriver::Key(VK_LEFT); }, [] { TTestDriver::Key(VK_UP); },
                                                [] { TTestDriver::Key(VK_ESCAPE); }, [] { TTestDriver::Key(VK_ESCAPE); }},
       {u"Edit"}},
      {"a click on an item drops it", VK_MENU,
       {[&] { TTestDriver::Click(form, 8, -bar.Height() / 2); }, [] { TTestDriver::Key(VK_ESCAPE); },
        [] { TTestDriver::Key(VK_ESCAPE); }},
       {u"File"}},
  };
  for (const auto& c : cases) {
    log.clear();
    Enter(c.enter, c.steps);
    EXPECT_FALSE(MenuTracking()) << c.what;
    EXPECT_EQ(log, c.log) << c.what;
    EXPECT_EQ(Seen(), (TSeen{false, false, -1, false})) << c.what;
    // One case deactivates the form, so it is made active again before the next case begins.
    form->Perform(WM_ACTIVATE, WA_ACTIVE, 0);
  }
}

TEST_F(FormMenuTest, MainMenuBarTakesItsHeightFromTheClientAreaWhileItHasVisibleItems) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetAlign(alTop);
  panel->SetHeight(30);
  // Measured before any menu is set; the expected height of each step counts from this value, not
  // from the step before.
  const Integer clientHeight = form->ClientHeight();
  const Integer bar = GetSystemMetrics(SM_CYMENU);
  auto* menu = new TMainMenu(form);

  struct Step {
    const char* what;
    std::function<void()> change;
    Integer lost;  // client height taken by the bar afterwards
  };
  // Filled in by the second step and used by later ones through the captured reference, so the
  // steps depend on their order.
  TMenuItem* file = nullptr;
  const Step steps[] = {
      {"a menu without items shows no bar", [&] { form->SetMenu(menu); }, 0},
      {"an item shows the bar", [&] { file = Add(menu->Items(), u"&File"); }, bar},
      {"hiding the only item hides the bar", [&] { file->SetVisible(false); }, 0},
      {"showing it again", [&] { file->SetVisible(true); }, bar},
      {"removing the menu gives the height back", [&] { form->SetMenu(nullptr); }, 0},
      {"setting it again", [&] { form->SetMenu(menu); }, bar},
      {"freeing the menu gives the height back", [&] { delete menu; }, 0},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(form->ClientHeight(), clientHeight - step.lost) << step.what;
    // Aligned children follow the client area.
    EXPECT_EQ(panel->Top(), 0) << step.what;
    // The panel keeps to the top of the client area, so its Top stays 0 with or without a bar: the
    // client area moves, not the panel.
    EXPECT_EQ(panel->Width(), form->ClientWidth()) << step.what;
  }
}

TEST_F(FormMenuTest, MainMenuBarGrowsForALargeMenuFont) {
  auto* menu = new TMainMenu(form);
  Add(menu->Items(), u"&File");
  form->SetMenu(menu);
  // Adding the normal bar back gives the client height the form would have without a menu.
  const Integer clientHeight = form->ClientHeight() + GetSystemMetrics(SM_CYMENU);
  TFont* font = Screen->MenuFont();
  // The font belongs to the global Screen and outlives the test, so its height is saved and put
  // back before the checks.
  const Integer oldHeight = font->Height();
  // A negative height gives the size of the characters themselves, here 40 pixels, which does not
  // fit the normal bar.
  font->SetHeight(-40);
  TBitmap scratch(1, 1);
  scratch.Canvas()->Font()->Assign(font);
  const Integer text = scratch.Canvas()->TextHeight(u"Wg");
  // Has the form work out its frame again, so that the bar takes its height from the larger font.
  form->FrameChanged();
  const Integer bar = menu->BarRect().Height();
  font->SetHeight(oldHeight);
  EXPECT_GT(bar, text);
  EXPECT_EQ(form->ClientHeight(), clientHeight - bar);
}

TEST_F(FormMenuTest, ControlAtTheTopIsPaintedBelowTheBarAndTheBarHighlightsTheHoveredItem) {
  auto* menu = new TMainMenu(form);
  // The inner call returns File, so New becomes its sub-item.
  Add(Add(menu->Items(), u"&File"), u"&New");
  form->SetMenu(menu);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 60, 20);
  // Without a bevel the panel is plain lime up to its edges, so the samples near its first and
  // last rows are exact.
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clLime);
  TTestDriver::ProcessMessages();

  const Integer bar = GetSystemMetrics(SM_CYMENU);
  TBitmap shot(form->Width(), form->Height());
  form->PaintTo(shot.Canvas(), 0, 0);
  // Column 50 is right of File but within the panel's 60 pixels, so one column serves the bar and
  // the panel.
  EXPECT_EQ(shot.Canvas()->Pixels(50, bar / 2), ColorToRGB(clMenu)) << "the bar, right of File";
  EXPECT_EQ(shot.Canvas()->Pixels(50, bar + 1), ColorToRGB(clLime)) << "the panel at Top 0";
  // The panel has 20 rows from the end of the bar: bar + 19 is its last one, and bar + 21 lies
  // below it.
  EXPECT_EQ(shot.Canvas()->Pixels(50, bar + 19), ColorToRGB(clLime));
  EXPECT_NE(shot.Canvas()->Pixels(50, bar + 21), ColorToRGB(clLime));

  // Hovering File raises it (its shadowed bottom edge), and moving into the client area lowers it.
  const TRect file = menu->BarRect();
  // Paints the form anew and samples the bar's bottom row 5 pixels from the left, under File,
  // where a raised item has its shadow line.
  auto edgeAt = [&] {
    TBitmap after(form->Width(), form->Height());
    form->PaintTo(after.Canvas(), 0, 0);
    return after.Canvas()->Pixels(file.Left + 5, file.Bottom - 1);
  };
  const TColor plain = edgeAt();
  // A negative client y puts the mouse on the bar, half its height above the client area.
  TTestDriver::MouseMove(form, 4, -bar / 2);
  EXPECT_NE(edgeAt(), plain);
  TTestDriver::MouseMove(form, 100, 100);
  EXPECT_EQ(edgeAt(), plain);
}

}  // namespace
