// Which changes made by program fire a control's event: an edit's text, a check box, a radio
// group's selection and a list item's selection do; a combo box's index, a page control's active
// page and a speed button's state do not. Forms rely on the first kind to run their own handlers
// when a property shows a value, and on the second kind to stay quiet.

#include <functional>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

class ProgrammaticEventsTest : public SimpleControlsTest {};

struct Case {
  const char* What;
  bool Fires;
  // Makes the control on Host, hooks Count to its event, returns the programmatic change.
  std::function<std::function<void()>(TWinControl* Host, int& Count)> Make;
};

TEST_F(ProgrammaticEventsTest, EachControlFiresOrStaysQuietAsTheFrameworkDoes) {
  const Case cases[] = {
      {"edit text -> OnChange", true,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* edit = new TEdit(host);
         edit->SetParent(host);
         edit->OnChange = [&count](TObject*) { ++count; };
         return [edit] { edit->SetText(u"typed by program"); };
       }},
      {"check box Checked -> OnClick", true,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* box = new TCheckBox(host);
         box->SetParent(host);
         box->OnClick = [&count](TObject*) { ++count; };
         return [box] { box->SetChecked(true); };
       }},
      {"radio group ItemIndex -> OnClick", true,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* group = new TRadioGroup(host);
         group->SetParent(host);
         group->Items()->Add(u"one");
         group->Items()->Add(u"two");
         group->OnClick = [&count](TObject*) { ++count; };
         return [group] { group->SetItemIndex(1); };
       }},
      {"list item Selected -> OnSelectItem", true,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* list = new TListView(host);
         list->SetParent(host);
         list->SetViewStyle(vsReport);
         TListItem* item = list->Items()->Add();
         item->SetCaption(u"first");
         list->OnSelectItem = [&count](TObject*, TListItem*, bool) { ++count; };
         return [item] { item->SetSelected(true); };
       }},
      {"combo box ItemIndex -> OnChange", false,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* combo = new TComboBox(host);
         combo->SetParent(host);
         combo->Items()->Add(u"one");
         combo->Items()->Add(u"two");
         combo->OnChange = [&count](TObject*) { ++count; };
         return [combo] { combo->SetItemIndex(1); };
       }},
      {"page control ActivePage -> OnChange", false,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* pages = new TPageControl(host);
         pages->SetParent(host);
         auto* first = new TTabSheet(pages);
         first->SetPageControl(pages);
         auto* second = new TTabSheet(pages);
         second->SetPageControl(pages);
         pages->SetActivePage(first);
         pages->OnChange = [&count](TObject*) { ++count; };
         return [pages, second] { pages->SetActivePage(second); };
       }},
      {"speed button Down -> OnClick", false,
       [](TWinControl* host, int& count) -> std::function<void()> {
         auto* button = new TSpeedButton(host);
         button->SetParent(host);
         button->SetGroupIndex(1);
         button->SetAllowAllUp(true);
         button->OnClick = [&count](TObject*) { ++count; };
         return [button] { button->SetDown(true); };
       }},
  };
  for (const Case& c : cases) {
    int count = 0;
    std::function<void()> change = c.Make(Host, count);
    change();
    EXPECT_EQ(count, c.Fires ? 1 : 0) << c.What;
    // Setting the same value again fires nothing.
    change();
    EXPECT_EQ(count, c.Fires ? 1 : 0) << c.What << ", set again";
  }
}

}  // namespace
