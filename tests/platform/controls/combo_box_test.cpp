/*
 * Drives a combo box, with its edit part, list and notifications, through simulated input against
 * a window system that needs no display. The fixture builds a shown form with a focused four-item
 * combo for a test, and its helpers turn keys, text and list clicks into window messages. Two
 * records gather what comes back: the fixture's event names from the combo's handlers, and the
 * recording subclass's notification codes, edit messages and item data. Tests usually clear a
 * record just before the action they measure, since setting up also produces traffic. The last
 * test stands apart: it reads combos and a list box from form text and writes them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Clock.h"

namespace {

// A combo that records the notifications reflected to it and the edit-part messages it is shown
// first; a '#' typed into the edit part is consumed there.
class TRecordingCombo : public TComboBox {
public:
  using TComboBox::TComboBox;
  std::vector<Word> Codes;
  std::vector<UINT> EditMessages;
  // Item data from WM_DELETEITEM in order of arrival. It is kept as plain integers, so it can
  // still be compared once the items are gone.
  std::vector<UINT_PTR> DeletedData;
  // -2 means no end of a pick was seen, since -1 is already the answer for no selection.
  Integer IndexAtSelEndOk = -2;  // what a handler of the end of a pick reads
  // Records before it passes the message on, so IndexAtSelEndOk shows the selection as it stood
  // when the notification arrived, before the combo's own handling of it.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CN_COMMAND) Codes.push_back(HiWord(Message.WParam));
    if (Message.Msg == CN_COMMAND && HiWord(Message.WParam) == CBN_SELENDOK) IndexAtSelEndOk = ItemIndex();
    if (Message.Msg == WM_DELETEITEM) DeletedData.push_back(reinterpret_cast<DELETEITEMSTRUCT*>(Message.LParam)->itemData);
    TComboBox::Dispatch(Message);
  }

protected:
  void ComboWndProc(TMessage& Message, HWND ComboWnd, const TWndMethod& ComboProc) override {
    // Messages for the combo's other windows skip the record, so a test can compare EditMessages
    // with an exact list.
    if (ComboWnd == EditHandle()) {
      EditMessages.push_back(Message.Msg);
      // Returning without the inherited call is what consumes the character. It was pushed to
      // EditMessages just before, so it still counts as seen.
      if (Message.Msg == WM_CHAR && Message.WParam == u'#') return;
    }
    TComboBox::ComboWndProc(Message, ComboWnd, ComboProc);
  }
};

class ComboBoxTest : public ::testing::Test {
public:  // the case tables' actions drive the fixture
  // The window system is installed once and shared by the tests of this suite, so state kept
  // outside the form can outlast a single test.
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  // Leaves the combo with four items and nothing selected. The handlers are assigned last, so
  // filling the list, showing the form and taking the focus leave no entries in the events.
  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(100, 100, 400, 300);
    // The form owns the combo, and so deleting the form in TearDown frees it too. A test that adds
    // another control to the form relies on the same rule.
    combo = new TRecordingCombo(form);
    combo->SetParent(form);
    combo->SetBounds(10, 10, 150, 21);
    for (const char16_t* s : {u"Apple", u"Banana", u"Cherry", u"Date"}) combo->Items()->Add(s);
    form->Show();
    combo->SetFocus();
    combo->OnChange = [this](TObject*) { events.push_back(u"change"); };
    combo->OnSelect = [this](TObject*) { events.push_back(u"select"); };
    combo->OnClick = [this](TObject*) { events.push_back(u"click"); };
    combo->OnDropDown = [this](TObject*) { events.push_back(u"dropdown"); };
    combo->OnCloseUp = [this](TObject*) { events.push_back(u"closeup"); };
  }
  void TearDown() override {
    // The modifiers belong to no control, so they are reset here in case a test ends with one
    // still held.
    SetKeyboardModifiers(false, false, false);
    delete form;
  }

  // Sends a whole keystroke: down, a character for Enter and Esc only, then up. With alt the
  // system key messages are used and the Alt bit is set in the data. Other keys give no WM_CHAR,
  // so letters have to go through Type. The modifiers are cleared at the end so that the next key
  // starts plain.
  void Key(Word vk, bool alt = false) {
    SetKeyboardModifiers(false, false, alt);
    const LPARAM data = alt ? KF_ALTDOWN_BIT : 0;
    DeliverKeyMessage(combo, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, data);
    if (vk == VK_RETURN || vk == VK_ESCAPE) DeliverKeyMessage(combo, WM_CHAR, vk, 0);
    DeliverKeyMessage(combo, alt ? WM_SYSKEYUP : WM_KEYUP, vk, data);
    SetKeyboardModifiers(false, false, false);
  }
  // Sends one WM_CHAR for each code unit with no key down or up around it, so a test of characters
  // sees no other key messages.
  void Type(const String& text) {
    for (Char c : text) DeliverKeyMessage(combo, WM_CHAR, c, 0);
  }
  // Looks the list up afresh on each call. ListMouse uses the result unchecked, so the list must
  // have a window by then: dropped down, or part of a simple combo.
  TWinControl* List() { return FindControl(combo->ListHandle()); }
  // Mouse messages to the dropped list at a point of its client area, the pointer there too.
  void ListMouse(UINT msg, TPoint p, WPARAM keys = 0) {
    // The pointer is moved to the same spot as the message, so code that asks for the cursor
    // position and code that reads the message agree. Points outside the list, such as (-40, 200),
    // are allowed and stand for a click elsewhere.
    const TPoint screen = List()->ClientToScreen(p);
    SetCursorPos(screen.X, screen.Y);
    List()->Perform(msg, keys, MakeLParam(p.X, p.Y));
  }
  void ClickList(TPoint p) {
    ListMouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
    ListMouse(WM_LBUTTONUP, p);
  }
  // Counts rows from the top of the visible part and aims two pixels into the row: with rows 20
  // high, row 2 is clicked at y = 42. It fits lists with equal row heights, and the row equals the
  // item index only while the list is unscrolled.
  void ClickRow(Integer row) { ClickList(TPoint(5, row * combo->ItemHeight() + 2)); }

  TForm* form = nullptr;
  TRecordingCombo* combo = nullptr;
  std::vector<String> events;
};

using Events = std::vector<String>;

// Changes made by the program stay silent, while changes made by the user fire events. The
// expected index and text are measured from a common start, item 1 with the text Banana.
TEST_F(ComboBoxTest, WhichChangesFireEvents) {
  struct Case {
    const char* name;
    TComboBoxStyle style;
    std::function<void(ComboBoxTest&)> action;
    Events events;
    Integer index;
    String text;
  };
  // The list closes before the change is reported, so a handler of the change finds the list
  // already shut.
  const Events pick = {u"dropdown", u"closeup", u"change", u"select", u"click"};
  const Case cases[] = {
      {"program ItemIndex", csDropDown, [](ComboBoxTest& t) { t.combo->SetItemIndex(2); }, {}, 2, u"Cherry"},
      {"program Text", csDropDown, [](ComboBoxTest& t) { t.combo->SetText(u"Kiwi"); }, {}, 1, u"Kiwi"},
      {"program Text in a list", csDropDownList, [](ComboBoxTest& t) { t.combo->SetText(u"date"); }, {}, 3, u"Date"},
      {"pick with a click", csDropDownList,
       [](ComboBoxTest& t) {
         t.combo->SetDroppedDown(true);
         t.ClickRow(2);
       },
       pick, 2, u"Cherry"},
      {"pick with the keys", csDropDown,
       [](ComboBoxTest& t) {
         // F4 opens the list with item 1 highlighted, Down moves the highlight to item 2, and
         // Enter takes it.
         t.Key(VK_F4);
         t.Key(VK_DOWN);
         t.Key(VK_RETURN);
       },
       pick, 2, u"Cherry"},
      {"pick the selected item again", csDropDownList,
       [](ComboBoxTest& t) {
         t.combo->SetDroppedDown(true);
         // Row 1 is already selected, so the list opens and closes but no change, select or click
         // follows.
         t.ClickRow(1);
       },
       {u"dropdown", u"closeup"}, 1, u"Banana"},
      {"Esc", csDropDown,
       [](ComboBoxTest& t) {
         t.Key(VK_F4);
         t.Key(VK_DOWN);
         // The highlight had moved to item 2, but Esc drops it and the selection stays at 1.
         t.Key(VK_ESCAPE);
       },
       {u"dropdown", u"closeup"}, 1, u"Banana"},
      {"click outside", csDropDownList,
       [](ComboBoxTest& t) {
         t.combo->SetDroppedDown(true);
         // Moves the highlight to row 3 first, so the unchanged index proves that the click
         // outside cancels instead of taking the highlighted item.
         t.ListMouse(WM_MOUSEMOVE, TPoint(5, 3 * t.combo->ItemHeight()));
         t.ClickList(TPoint(-40, 200));
       },
       {u"dropdown", u"closeup"}, 1, u"Banana"},
      {"arrow on the closed list", csDropDownList, [](ComboBoxTest& t) { t.Key(VK_DOWN); },
       {u"change", u"select", u"click"}, 2, u"Cherry"},
      {"first letter", csDropDownList, [](ComboBoxTest& t) { t.Type(u"d"); }, {u"change", u"select", u"click"}, 3,
       u"Date"},
      {"typing", csDropDown, [](ComboBoxTest& t) { t.Type(u"xy"); }, {u"change", u"change"}, 1, u"Bananaxy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combo->SetStyle(c.style);
    // The cases share one combo, and one can end at index 1 with other text, as the Kiwi case
    // does. Going through -1 makes the return to 1 a real change, which brings Banana back.
    combo->SetItemIndex(-1);
    combo->SetItemIndex(1);
    // Puts the caret after the six letters of Banana with nothing selected, so typed text is
    // appended: xy gives Bananaxy.
    combo->SetSelStart(6);
    // Cleared after the preparation, so that only the action's own events are compared.
    events.clear();
    c.action(*this);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(combo->ItemIndex(), c.index);
    EXPECT_EQ(combo->Text(), c.text);
    EXPECT_FALSE(combo->DroppedDown());
  }
}

// The selection change is reported last, after the list has closed. Each way of giving up the list
// reports a cancel before the close.
TEST_F(ComboBoxTest, NotificationsComeInTheFrameworksOrder) {
  struct Case { const char* name; std::function<void(ComboBoxTest&)> action; std::vector<Word> codes; };
  const Case cases[] = {
      {"pick",
       [](ComboBoxTest& t) {
         t.combo->SetDroppedDown(true);
         t.ClickRow(3);
       },
       {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
      {"cancel",
       [](ComboBoxTest& t) {
         t.combo->SetDroppedDown(true);
         t.combo->SetDroppedDown(false);
       },
       {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"losing the focus",
       [](ComboBoxTest& t) {
         // This second combo stays on the form after its case and is freed with it.
         auto* other = new TComboBox(t.form);
         other->SetParent(t.form);
         other->SetBounds(10, 100, 100, 21);
         t.combo->SetDroppedDown(true);
         other->SetFocus();
       },
       {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
      {"typing", [](ComboBoxTest& t) { t.Type(u"z"); }, {CBN_EDITUPDATE, CBN_EDITCHANGE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case that loses the focus leaves it on another control, so the focus is brought back for
    // the next one. The codes are cleared afterwards because a focus change sends notifications of
    // its own.
    combo->SetFocus();
    combo->Codes.clear();
    c.action(*this);
    EXPECT_EQ(combo->Codes, c.codes);
  }
}

// A handler of the end of a pick (a look-in box going to the folder picked) reads the pick.
TEST_F(ComboBoxTest, ThePickIsSelectedWhenTheEndOfThePickIsReported) {
  // Starts from another item, so a 3 read in the notification can only come from this pick.
  combo->SetItemIndex(0);
  combo->SetFocus();
  combo->SetDroppedDown(true);
  ClickRow(3);
  EXPECT_EQ(combo->IndexAtSelEndOk, 3);
  EXPECT_EQ(combo->ItemIndex(), 3);
}

TEST_F(ComboBoxTest, StringSearchesThroughTheComboMessages) {
  // A search begins at the item after start and wraps round, so -1 begins at item 0, and from 1
  // the order is 2, 3, 0, 1. The plain search matches a beginning and the exact one the whole
  // text, both ignoring case.
  const auto find = [&](UINT msg, Integer start, const char16_t* text) {
    return static_cast<Integer>(combo->Perform(msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
  };
  EXPECT_EQ(find(CB_FINDSTRING, -1, u"b"), 1);
  EXPECT_EQ(find(CB_FINDSTRING, 1, u"b"), 1);  // wraps round to the start item
  EXPECT_EQ(find(CB_FINDSTRING, -1, u"CHE"), 2);
  EXPECT_EQ(find(CB_FINDSTRING, -1, u"x"), CB_ERR);
  // "da" begins Date but is not the whole item, so the exact search fails where a plain one would
  // succeed.
  EXPECT_EQ(find(CB_FINDSTRINGEXACT, -1, u"da"), CB_ERR);
  EXPECT_EQ(find(CB_FINDSTRINGEXACT, -1, u"DATE"), 3);
  EXPECT_EQ(find(CB_SELECTSTRING, -1, u"ch"), 2);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), u"Cherry");
  // A failed select leaves the selection as it was, unlike a search that finds something. Neither
  // kind of select fires events, being a request from the program.
  EXPECT_EQ(find(CB_SELECTSTRING, -1, u"zz"), CB_ERR);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_TRUE(events.empty());
}

TEST_F(ComboBoxTest, TheListDropsBelowOrAboveWhenTheScreenEndsAndIsAsWideAsAsked) {
  combo->SetDroppedWidth(90);  // narrower than the control: the control's width
  EXPECT_EQ(combo->DroppedWidth(), 150);
  combo->SetDroppedDown(true);
  TRect comboRect, listRect;
  GetWindowRect(combo->Handle(), &comboRect);
  GetWindowRect(combo->ListHandle(), &listRect);
  // The list hangs from the combo's lower edge. Its height is four rows plus 2, one pixel of
  // border above and one below.
  EXPECT_EQ(listRect, TRect(comboRect.Left, comboRect.Bottom, comboRect.Left + 150,
                            comboRect.Bottom + 4 * combo->ItemHeight() + 2));
  combo->SetDroppedDown(false);

  for (Integer i = 0; i < 10; ++i) combo->Items()->Add(u"more");
  combo->SetDroppedWidth(220);
  TRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  // Leaves the combo's lower edge at most 80 - 10 - 21 = 49 pixels above the end of the work area.
  // That is too little for the rows to come, so the list has to open upwards.
  form->SetBounds(100, work.Bottom - 80, 400, 70);
  combo->SetDroppedDown(true);
  GetWindowRect(combo->Handle(), &comboRect);
  GetWindowRect(combo->ListHandle(), &listRect);
  // There are 14 items by now, but the list shows no more than eight rows at a time.
  const Integer height = 8 * combo->ItemHeight() + 2;  // DropDownCount rows
  EXPECT_EQ(listRect, TRect(comboRect.Left, comboRect.Top - height, comboRect.Left + 220, comboRect.Top));
  EXPECT_TRUE(combo->Perform(CB_GETDROPPEDSTATE));
}

TEST_F(ComboBoxTest, OnDropDownMayFillTheListBeforeItShows) {
  combo->Clear();
  combo->SetStyle(csDropDownList);
  // Replaces the fixture's recording handler. The count check makes it fill the list on the first
  // drop only, so opening again would add no duplicates.
  combo->OnDropDown = [this](TObject*) {
    if (combo->Items()->Count() == 0)
      for (const char16_t* s : {u"<None>", u"X axis", u"Y axis"}) combo->Items()->Add(s);
  };
  combo->SetDroppedDown(true);
  TRect listRect;
  GetWindowRect(combo->ListHandle(), &listRect);
  // Three rows of height show that the list was sized after the handler ran, since it was empty
  // when the drop was asked for.
  EXPECT_EQ(listRect.Height(), 3 * combo->ItemHeight() + 2);
  ClickRow(1);
  EXPECT_EQ(combo->Text(), u"X axis");
}

// The steps run on one combo and each starts from the state the previous one left. While the list
// is open the arrows, Home and End move only the highlight, and the index follows when a key
// closes the list.
TEST_F(ComboBoxTest, OpeningAndClosingKeys) {
  struct Step { Word key; bool alt; bool dropped; Integer index; };
  const Step steps[] = {
      {VK_F4, false, true, -1},
      {VK_DOWN, false, true, -1},   // moves the highlight only
      {VK_F4, false, false, 0},     // F4 closes with the highlighted item
      {VK_DOWN, true, true, 0},     // Alt+Down opens
      {VK_END, false, true, 0},
      {VK_UP, true, false, 3},      // Alt+Up closes with it
      {VK_HOME, false, false, 0},   // a closed drop-down list moves at once
  };
  combo->SetStyle(csDropDownList);
  for (const Step& s : steps) {
    // Traces the key code, which tells the steps apart when one fails.
    SCOPED_TRACE(s.key);
    Key(s.key, s.alt);
    EXPECT_EQ(combo->DroppedDown(), s.dropped);
    EXPECT_EQ(combo->ItemIndex(), s.index);
  }
}

TEST_F(ComboBoxTest, AutoDropDownOpensOnTyping) {
  combo->SetStyle(csDropDownList);
  combo->SetAutoDropDown(true);
  // The letter both opens the list and highlights Cherry, and Enter then takes that item.
  Type(u"c");
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), -1);  // only highlighted
  Key(VK_RETURN);
  EXPECT_EQ(combo->Text(), u"Cherry");
}

TEST_F(ComboBoxTest, SimpleComboShowsItsListUnderTheEdit) {
  combo->SetStyle(csSimple);
  combo->SetBounds(10, 10, 150, 120);
  EXPECT_EQ(combo->Height(), 120);
  const Integer row = combo->ItemHeight();
  const Integer listTop = row + 5;  // under the edit part
  // Two pixels into the second row of the list, in the combo's own coordinates, which is item 1.
  TTestDriver::Click(combo, 10, listTop + row + 2);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), u"Banana");
  EXPECT_EQ(events, (Events{u"change", u"select", u"click"}));
  EXPECT_EQ(GetFocus(), combo->Handle()) << "the list window never takes the focus";
  Key(VK_F4);
  // A simple combo has nothing to drop, so F4 leaves the state alone. Down then selects the next
  // item at once, with no highlight step between.
  EXPECT_FALSE(combo->DroppedDown());
  Key(VK_DOWN);
  EXPECT_EQ(combo->ItemIndex(), 2);
  for (Integer i = 0; i < 20; ++i) combo->Items()->Add(u"more");
  TTestDriver::Wheel(combo, -WHEEL_DELTA);  // the list scrolls, the edit stays
  // One notch of the wheel scrolls three rows, from 0 to 3. The selection and the text stay where
  // they were.
  EXPECT_EQ(combo->Perform(CB_GETTOPINDEX), 3);
  EXPECT_EQ(combo->Text(), u"Cherry");
}

// The bar comes and goes with the number of items, and its position has to match the first visible
// row whichever way the list is scrolled.
TEST_F(ComboBoxTest, SimpleCombosListHasAScrollBarWhileItsItemsOverflow) {
  combo->SetStyle(csSimple);
  combo->SetBounds(10, 10, 150, 120);
  TWinControl* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Parent(), combo);
  // Only whole rows count, and this number is also the page size expected of the bar.
  const Integer rows = list->ClientHeight() / combo->ItemHeight();
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  EXPECT_FALSE(list->Style() & WS_VSCROLL) << "four items fit";
  for (Integer i = 0; i < 20; ++i) combo->Items()->Add(u"more");
  ASSERT_TRUE(list->Style() & WS_VSCROLL);
  ASSERT_TRUE(GetScrollInfo(list->Handle(), SB_VERT, &si));
  // The range ends at the last item's index: 4 + 20 items give 0 to 23.
  EXPECT_EQ(si.nMax, 23);
  EXPECT_EQ(si.nPage, UINT(rows));
  EXPECT_EQ(si.nPos, 0);

  // The bar's down arrow scrolls a row, the wheel three; the bar follows either.
  TTestDriver::Click(list, list->ClientWidth() + 5, list->ClientHeight() - 5);
  EXPECT_EQ(combo->Perform(CB_GETTOPINDEX), 1);
  TTestDriver::Wheel(combo, -WHEEL_DELTA);
  // The arrow had moved the list to row 1, and the wheel adds three.
  EXPECT_EQ(combo->Perform(CB_GETTOPINDEX), 4);
  GetScrollInfo(list->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, 4);
  // Selecting an item out of view scrolls the list to it, the bar with it.
  combo->SetItemIndex(20);
  const Integer top = static_cast<Integer>(combo->Perform(CB_GETTOPINDEX));
  // Checks only that item 20 lies within the visible rows, leaving open at which of them the list
  // stops.
  EXPECT_TRUE(top <= 20 && 20 < top + rows) << top;
  GetScrollInfo(list->Handle(), SB_VERT, &si);
  EXPECT_EQ(si.nPos, top);
  // Fewer items again: the bar goes.
  while (combo->Items()->Count() > 2) combo->Items()->Delete(combo->Items()->Count() - 1);
  EXPECT_FALSE(list->Style() & WS_VSCROLL);
  combo->SetStyle(csDropDown);
  EXPECT_EQ(combo->ControlCount(), 0) << "only a simple combo has a list window of its own";
}

TEST_F(ComboBoxTest, ExtendedInterfaceOpensWithDownNotF4) {
  combo->Perform(CB_SETEXTENDEDUI, 1);
  EXPECT_EQ(combo->Perform(CB_GETEXTENDEDUI), 1);
  Key(VK_F4);
  EXPECT_FALSE(combo->DroppedDown());
  Key(VK_DOWN);
  EXPECT_TRUE(combo->DroppedDown());
  // The key that opens the list is spent on opening it and selects nothing.
  EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, TheEditPartsMessagesReachTheHookFirst) {
  Type(u"a#b");
  EXPECT_EQ(combo->Text(), u"ab");
  std::vector<UINT> chars;
  for (UINT m : combo->EditMessages)
    if (m == WM_CHAR) chars.push_back(m);
  // Three characters were seen although only two reached the text, because the recorder notes the
  // '#' before it swallows it.
  EXPECT_EQ(chars.size(), 3u);
  combo->EditMessages.clear();
  Key(VK_LEFT);
  // Sent to the combo, not to the edit part, to show that the combo passes mouse messages on
  // through the same hook.
  combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 8));
  combo->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 8));
  EXPECT_EQ(combo->EditMessages, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
  // The clipboard commands sent to the combo reach the edit part through the hook.
  combo->SetSelStart(1);
  combo->EditMessages.clear();
  Clipboard()->SetAsText(u"XY");
  events.clear();
  combo->Perform(WM_PASTE);
  EXPECT_EQ(combo->EditMessages, (std::vector<UINT>{WM_PASTE}));
  // The caret stood after the first letter of "ab", so the paste lands between the two letters.
  // Two pasted characters make one change event, where typing them would make two.
  EXPECT_EQ(combo->Text(), u"aXYb");
  EXPECT_EQ(events, (Events{u"change"}));
  // What is sent to the edit's own handle takes the same road.
  combo->EditMessages.clear();
  SendMessage(combo->EditHandle(), EM_SETSEL, 0, 1);
  EXPECT_EQ(combo->EditMessages, (std::vector<UINT>{EM_SETSEL}));
  EXPECT_EQ(combo->SelLength(), 1);
  // The list styles have no edit part.
  combo->SetStyle(csDropDownList);
  EXPECT_EQ(combo->EditHandle(), nullptr);
  EXPECT_EQ(combo->Perform(CB_GETEDITSEL), CB_ERR);
}

TEST_F(ComboBoxTest, TheEditPartScrollsToKeepTheCaretInView) {
  // Forty wide letters overflow a field 150 pixels wide, and the caret at their end forces the
  // text to scroll.
  Type(String(40, u'W'));
  combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 8));
  combo->Perform(WM_LBUTTONUP, 0, MakeLParam(3, 8));
  EXPECT_GT(combo->SelStart(), 10);  // the left edge shows a later part of the text
  // Home brings the start of the text back into view, so the same click near the left edge now
  // finds position 0.
  Key(VK_HOME);
  combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 8));
  combo->Perform(WM_LBUTTONUP, 0, MakeLParam(3, 8));
  EXPECT_EQ(combo->SelStart(), 0);
}

TEST_F(ComboBoxTest, EditSelectionAndLimit) {
  // Emptied first, so the limit of three applies to what is typed: from "abcde" the first three
  // letters stay and the rest are refused.
  combo->SetText(u"");
  combo->SetMaxLength(3);
  Type(u"abcde");
  EXPECT_EQ(combo->Text(), u"abc");
  // The low word is the start and the high word the end, where -1 means the end of the text. With
  // "abc" that selects from 1 to 3, the two letters "bc".
  combo->Perform(CB_SETEDITSEL, 0, MakeLParam(1, -1));
  EXPECT_EQ(combo->SelStart(), 1);
  EXPECT_EQ(combo->SelLength(), 2);
  EXPECT_EQ(combo->SelText(), u"bc");
  DWORD start = 0, end = 0;
  // The bounds come back through the two pointers, the end being one past the last selected
  // character.
  combo->Perform(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
}

TEST_F(ComboBoxTest, OwnerDrawnFieldAndListItemsCarryTheirStates) {
  struct Drawn { Integer index; TOwnerDrawState state; };
  std::vector<Drawn> drawn;
  combo->SetStyle(csOwnerDrawFixed);
  combo->SetItemHeight(20);
  // The control's height follows the item height here: 20 plus 8.
  EXPECT_EQ(combo->Height(), 28);
  // One handler serves the field and the list rows. It stores them in painting order, so for the
  // unscrolled list a position in the record is also the item's index.
  combo->OnDrawItem = [&](TWinControl* control, Integer index, TRect rect, TOwnerDrawState state) {
    static_cast<TCustomComboBox*>(control)->Canvas()->FillRect(rect);
    drawn.push_back({index, state});
  };
  combo->SetItemIndex(1);
  TBitmap bitmap;
  bitmap.SetSize(300, 200);
  combo->PaintTo(bitmap.Canvas(), 0, 0);
  // Painting the combo alone draws just the field, and the odComboBoxEdit state is what sets it
  // apart from a list row.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].index, 1);
  EXPECT_EQ(drawn[0].state, (TOwnerDrawState{odSelected, odFocused, odComboBoxEdit}));

  drawn.clear();
  combo->SetDroppedDown(true);
  List()->PaintTo(bitmap.Canvas(), 0, 0);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[1].state, (TOwnerDrawState{odSelected, odFocused}));  // the highlighted item
  EXPECT_EQ(drawn[2].state, TOwnerDrawState{});
  ListMouse(WM_MOUSEMOVE, TPoint(5, 3 * 20 + 5));  // the highlight follows the mouse
  // Cleared so that the second painting starts again at position 0. The mouse went to y = 65,
  // inside row 3, which covers 60 to 79.
  drawn.clear();
  List()->PaintTo(bitmap.Canvas(), 0, 0);
  EXPECT_EQ(drawn[3].state, (TOwnerDrawState{odSelected, odFocused}));
  EXPECT_EQ(drawn[1].state, TOwnerDrawState{});
}

TEST_F(ComboBoxTest, AFocusedListFieldAndTheHighlightedItemPaintInHighlightColour) {
  combo->SetStyle(csDropDownList);
  combo->SetItemIndex(2);
  TBitmap bitmap;
  bitmap.SetSize(200, 100);
  combo->PaintTo(bitmap.Canvas(), 0, 0);
  // The right end of the field in the picture: a frame of 2 pixels, then the client width less the
  // drop-down button. The samples are taken a few pixels to either side of it.
  const Integer fieldRight = 2 + combo->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_EQ(bitmap.Canvas()->Pixels(fieldRight - 4, combo->Height() / 2), ColorToRGB(clHighlight));
  EXPECT_EQ(bitmap.Canvas()->Pixels(fieldRight + 2, combo->Height() / 2), ColorToRGB(clBtnFace));  // the button
  combo->SetDroppedDown(true);
  List()->PaintTo(bitmap.Canvas(), 0, 0);
  const Integer row = combo->ItemHeight();
  // One pixel of border, two full rows and half a row give the middle of item 2. At x = 140 the
  // point lies beyond the text, so it shows the background and not a letter.
  EXPECT_EQ(bitmap.Canvas()->Pixels(140, 1 + 2 * row + row / 2), ColorToRGB(clHighlight));
  EXPECT_EQ(bitmap.Canvas()->Pixels(140, 1 + row + row / 2), ColorToRGB(clWindow));
  combo->PaintTo(bitmap.Canvas(), 0, 0);  // a dropped list takes the highlight from the field
  EXPECT_EQ(bitmap.Canvas()->Pixels(fieldRight - 4, combo->Height() / 2), ColorToRGB(clWindow));
}

TEST_F(ComboBoxTest, RightToLeftAlignmentPutsTheButtonLeftAndTheTextRight) {
  auto* other = new TComboBox(form);
  other->SetParent(form);
  other->SetBounds(10, 100, 150, 21);
  struct TCase {
    TComboBoxStyle Style;
    TBiDiMode Mode;
    bool Mirrored;
  } cases[] = {
      {csDropDown, bdRightToLeft, true},
      {csDropDownList, bdRightToLeft, true},
      {csDropDown, bdRightToLeftNoAlign, false},  // reads right to left, keeps its alignment
  };
  const Integer button = GetSystemMetrics(SM_CXVSCROLL), width = combo->Width(), middle = combo->Height() / 2;
  // The extent of the ink in a row of a picture that is neither white nor the button face.
  auto inkIn = [](TBitmap& bitmap, Integer y, Integer from, Integer to) {
    Integer left = to, right = from;
    for (Integer x = from; x < to; ++x)
      for (Integer dy = -3; dy <= 3; ++dy) {
        const TColor c = bitmap.Canvas()->Pixels(x, y + dy);
        if (c != ColorToRGB(clWindow) && c != ColorToRGB(clBtnFace)) {
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
      }
    return std::pair{left, right};
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Style << " " << c.Mode);
    other->SetFocus();  // the field shows its text, not the focus highlight
    combo->SetStyle(c.Style);
    combo->SetBiDiMode(c.Mode);
    combo->SetItemIndex(0);
    TBitmap bitmap;
    bitmap.SetSize(200, 100);
    combo->PaintTo(bitmap.Canvas(), 0, 0);
    // With a button 17 wide and a combo 150 wide, the button's middle is at 10 when mirrored and
    // at 140 otherwise, and the field is sampled at the opposite end.
    const Integer buttonMiddle = c.Mirrored ? 2 + button / 2 : width - 2 - button / 2;
    const Integer fieldMiddle = c.Mirrored ? width - 2 - button / 2 : 2 + button / 2;
    EXPECT_EQ(bitmap.Canvas()->Pixels(buttonMiddle, 4), ColorToRGB(clBtnFace)) << "the button";
    EXPECT_EQ(bitmap.Canvas()->Pixels(fieldMiddle, 4), ColorToRGB(clWindow)) << "the field";
    // The button is left out of the scan, because its arrow would count as ink and pull the range
    // to that side.
    const auto [left, right] =
        inkIn(bitmap, middle, 2 + (c.Mirrored ? button : 0), width - 2 - (c.Mirrored ? 0 : button));
    ASSERT_LT(left, right) << "the text shows";
    EXPECT_EQ(left > width / 2, c.Mirrored) << left << ".." << right;
    if (c.Style == csDropDown) {
      // A click finds the text where it shows: just before it is the start.
      TTestDriver::Click(combo, left - 2 - 1, middle - 2);
      EXPECT_EQ(combo->SelStart(), 0);
      EXPECT_EQ(combo->SelLength(), 0);
    }
    // The button's side opens the list, whose items line up with the field's text.
    TTestDriver::Click(combo, buttonMiddle - 2, middle - 2);
    ASSERT_TRUE(combo->DroppedDown());
    List()->PaintTo(bitmap.Canvas(), 0, 0);
    // Reads the middle of the second row. Item 0 is selected, so the first row is filled with the
    // highlight colour, which would count as ink.
    const auto [itemLeft, itemRight] = inkIn(bitmap, combo->ItemHeight() * 3 / 2, 1, List()->ClientWidth() - 1);
    EXPECT_EQ(itemLeft > List()->ClientWidth() / 2, c.Mirrored) << itemLeft << ".." << itemRight;
    // Closed here so that the next case changes the style and paints with no list open.
    combo->SetDroppedDown(false);
  }
}

TEST_F(ComboBoxTest, TheTextHintShowsGreyedInAnEmptyEditPartOutOfFocus) {
  auto* other = new TComboBox(form);
  other->SetParent(form);
  other->SetBounds(10, 100, 150, 21);
  const Integer fieldRight = combo->Width() - 2 - GetSystemMetrics(SM_CXVSCROLL), middle = combo->Height() / 2;
  struct Ink {
    Integer Width;  // from the first to the last inked column
    Integer Darkest;  // the lowest red level of the ink
  };
  // Paints into a fresh bitmap and measures what differs from the window colour, leaving out the
  // button. With no ink, right - left is negative and is raised to 0, and the darkest level stays
  // at 255.
  const auto inkOf = [&] {
    TBitmap bitmap;
    bitmap.SetSize(200, 100);
    combo->PaintTo(bitmap.Canvas(), 0, 0);
    Integer left = fieldRight, right = 0, darkest = 255;
    for (Integer x = 3; x < fieldRight; ++x)
      for (Integer y = middle - 5; y <= middle + 5; ++y) {
        const TColor c = bitmap.Canvas()->Pixels(x, y);
        if (c == ColorToRGB(clWindow)) continue;
        left = std::min(left, x);
        right = std::max(right, x + 1);
        darkest = std::min<Integer>(darkest, GetRValue(static_cast<COLORREF>(c)));
      }
    return Ink{std::max<Integer>(right - left, 0), darkest};
  };
  struct Case {
    const char* what;
    String hint, text;
    bool focused;
    bool hintShows;
  };
  const Case cases[] = {
      {"empty, out of focus", u"Pick a port", u"", false, true},
      {"with text", u"Pick a port", u"x", false, false},
      {"focused", u"Pick a port", u"", true, false},
      {"no hint", u"", u"", false, false},
  };
  const Integer grey = GetRValue(static_cast<COLORREF>(ColorToRGB(clGrayText)));
  for (const Case& c : cases) {
    combo->SetTextHint(c.hint);
    combo->SetText(c.text);
    // The focus is set either way, since it stays where the previous case left it.
    if (c.focused) combo->SetFocus();
    else other->SetFocus();
    const Ink ink = inkOf();
    if (c.hintShows) {
      EXPECT_GT(ink.Width, 40) << c.what;
      // Leaves a small margin below the grey: a level of 0x80 would allow down to 0x70, while
      // black ink at 0 fails.
      EXPECT_GE(ink.Darkest, grey - 0x10) << c.what << ": greyed, not black";
    } else {
      EXPECT_LT(ink.Width, 12) << c.what;  // the text "x", the caret or nothing
    }
  }
}

TEST_F(ComboBoxTest, VariableItemsAreMeasuredAndItemsWithDataAnnouncedToTheComboFirst) {
  // The four items of the fixture carry no data, so removing them must announce nothing. The final
  // comparison would show any extra entry.
  combo->Clear();
  combo->SetStyle(csOwnerDrawVariable);
  // The height depends on the index, so the answer of 13 for item 1 proves that this very item was
  // measured.
  combo->OnMeasureItem = [](TWinControl*, Integer index, Integer& height) { height = 12 + index; };
  TObject a, b;
  combo->Items()->AddObject(u"a", &a);
  combo->Items()->AddObject(u"b", &b);
  EXPECT_EQ(combo->Perform(CB_GETITEMHEIGHT, 1), 13);
  // Both ways of removing are covered: Delete announces the first object and Clear the one that is
  // left.
  combo->Items()->Delete(0);
  combo->Clear();
  EXPECT_EQ(combo->DeletedData,
            (std::vector<UINT_PTR>{reinterpret_cast<UINT_PTR>(&a), reinterpret_cast<UINT_PTR>(&b)}));
}

TEST_F(ComboBoxTest, ThePressThatOpensTheListCanPickByReleasingOnAnItem) {
  combo->SetStyle(csDropDownList);
  combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(20, 8));
  ASSERT_TRUE(combo->DroppedDown());
  // The list holds the capture while the button is still down, so the drag and the release that
  // follow go to it and not to the combo.
  EXPECT_EQ(GetCapture(), combo->ListHandle());
  ListMouse(WM_MOUSEMOVE, TPoint(5, 2 * combo->ItemHeight() + 3), MK_LBUTTON);
  ListMouse(WM_LBUTTONUP, TPoint(5, 2 * combo->ItemHeight() + 3));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(GetCapture(), nullptr);
  // Released where it was pressed, the list stays open for a click.
  combo->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(20, 8));
  // Ten pixels above the list's client area is no item, so this release picks nothing.
  ListMouse(WM_LBUTTONUP, TPoint(20, -10));
  EXPECT_TRUE(combo->DroppedDown());
}

TEST_F(ComboBoxTest, WheelAndScrollBarScrollTheDroppedList) {
  TTestClock clock;  // a held arrow repeats after a while: one click is one step however slow
  for (Integer i = 0; i < 10; ++i) combo->Items()->Add(u"more");
  combo->SetDroppedDown(true);
  TTestDriver::Wheel(combo, -WHEEL_DELTA);
  EXPECT_EQ(combo->Perform(CB_GETTOPINDEX), 3);
  // The bar's down arrow, at the bottom of the list's right edge.
  TTestDriver::Click(List(), List()->ClientWidth() + 5, List()->ClientHeight() - 5);
  // The wheel had moved the list to row 3, and one click on the arrow adds one.
  EXPECT_EQ(combo->Perform(CB_GETTOPINDEX), 4);
  EXPECT_TRUE(combo->DroppedDown());
  // Using the scroll bar must not cost the list its capture, or the next click outside would no
  // longer reach it.
  EXPECT_EQ(GetCapture(), combo->ListHandle());
  TTestDriver::Click(List(), 5, 5);
  // The click hits the first visible row, which is item 4 because the list is scrolled by four.
  EXPECT_EQ(combo->ItemIndex(), 4);
}

TEST_F(ComboBoxTest, UserActionsThroughTheWindowSystem) {
  combo->SetStyle(csDropDownList);
  const Integer row = combo->ItemHeight();
  TTestDriver::Click(combo, combo->ClientWidth() - 5, 8);  // the button
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(GetFocus(), combo->Handle());  // the list never takes the focus
  TTestDriver::MouseMove(List(), 5, 2 * row + 3);
  TTestDriver::Click(List(), 5, 2 * row + 3);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(events, (Events{u"dropdown", u"closeup", u"change", u"select", u"click"}));

  events.clear();
  TTestDriver::Click(combo, 20, 8);  // a drop-down list opens from anywhere on it
  ASSERT_TRUE(combo->DroppedDown());
  TTestDriver::MouseMove(List(), 5, 3 * row + 3);
  // Item 3 is highlighted at this point, yet the click elsewhere cancels and item 2 stays
  // selected.
  TTestDriver::Click(form, 300, 200);  // elsewhere on the form
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(events, (Events{u"dropdown", u"closeup"}));

  events.clear();
  // No control is named here, so the keys go to whatever has the focus. This also relies on the
  // combo having kept it through the click on the form.
  TTestDriver::Key(VK_F4);
  TTestDriver::Key(VK_HOME);
  TTestDriver::Key(VK_RETURN);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(events, (Events{u"dropdown", u"closeup", u"change", u"select", u"click"}));
}

TEST(ComboBoxForm, PublishedPropertiesReadFromAForm) {
  // This test does not use the fixture, so the fixture's set-up does not run for it and it
  // installs its own window system.
  SetWindowSystem(CreateHeadlessWindowSystem());
  std::unique_ptr<TForm> form(new TForm(nullptr));
  // The item index and the text come before the items, as the form writer puts them.
  ReadComponentText(form.get(), u"object Form1: TForm\n"
                                u"  object Ports: TComboBox\n"
                                u"    Style = csDropDownList\n"
                                u"    ItemIndex = 1\n"
                                u"    TextHint = 'Pick a port'\n"
                                u"    Items.Strings = (\n"
                                u"      'COM1'\n"
                                u"      'COM2')\n"
                                u"  end\n"
                                u"  object Rates: TComboBox\n"
                                u"    Style = csDropDownList\n"
                                u"    Text = '9600'\n"
                                u"    Items.Strings = (\n"
                                u"      '4800'\n"
                                u"      '9600')\n"
                                u"  end\n"
                                u"  object Names: TListBox\n"
                                u"    Sorted = True\n"
                                u"    Style = lbOwnerDrawFixed\n"
                                u"    Items.Strings = (\n"
                                u"      'b'\n"
                                u"      'a')\n"
                                u"  end\n"
                                u"end\n");
  auto* ports = dynamic_cast<TComboBox*>(form->FindComponent(u"Ports"));
  auto* rates = dynamic_cast<TComboBox*>(form->FindComponent(u"Rates"));
  auto* names = dynamic_cast<TListBox*>(form->FindComponent(u"Names"));
  // Stops the test when a component is missing or has the wrong type, before the pointers are
  // used.
  ASSERT_TRUE(ports && rates && names);
  // The index was read while the list was still empty, so the combo has to hold on to it until the
  // items arrive.
  EXPECT_EQ(ports->Text(), u"COM2");
  EXPECT_EQ(ports->TextHint(), u"Pick a port");
  // The text gets the same treatment: '9600' is matched with the items once they are loaded and
  // gives index 1.
  EXPECT_EQ(rates->ItemIndex(), 1);
  // The items are given as b, a, and the sorted list puts a first.
  EXPECT_EQ(names->Items()->Strings(0), u"a");
  EXPECT_EQ(names->Style(), lbOwnerDrawFixed);
  const String written = ComponentToText(form.get());
  EXPECT_NE(written.find(u"Style = csDropDownList"), String::npos);
  EXPECT_NE(written.find(u"ItemIndex = 1"), String::npos);
  EXPECT_NE(written.find(u"TextHint = 'Pick a port'"), String::npos);
  EXPECT_EQ(written.find(u"DropDownCount"), String::npos);  // defaults are not written
}

}  // namespace
