// A letter typed without Alt is the focused control's when it takes characters, and presses the
// button whose mnemonic it is only when the focused control does not; with Alt it is always the
// mnemonic.

#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/Memo.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "tests/platform/controls/SimpleControlsFixture.h"

namespace {

class MnemonicTest : public SimpleControlsTest {
protected:
  void SetUp() override {
    SimpleControlsTest::SetUp();
    auto* button = new TButton(Form);
    button->SetParent(Host);
    button->SetBounds(250, 10, 90, 25);
    button->SetCaption(u"&Colour...");
    button->OnClick = [this](TObject*) { ++Clicks; };
  }

  struct Case {
    const char* Name;
    std::function<TWinControl*(TComponent*)> Make;
  };
  // Puts a control made by C on the form, focuses it and types a C, then an Alt+C.
  void TypeInto(const Case& C) {
    TWinControl* control = C.Make(Form);
    control->SetParent(Host);
    control->SetBounds(10, 10, 200, 100);
    String typed;
    control->OnKeyPress = [&](TObject*, Char& Key) { typed += Key; };
    control->SetFocus();
    Clicks = 0;
    TTestDriver::Key('C');
    Typed = typed;
    PlainClicks = Clicks;
    TTestDriver::Key('C', {ssAlt});
    AltClicks = Clicks - PlainClicks;
    delete control;
  }

  int Clicks = 0;
  String Typed;
  int PlainClicks = 0, AltClicks = 0;
};

template <class T>
TWinControl* Make(TComponent* Owner) {
  return new T(Owner);
}

TEST_F(MnemonicTest, ControlsThatTakeCharactersKeepThem) {
  const Case cases[] = {
      {"edit", Make<TEdit>},
      {"memo", Make<TMemo>},
      {"mask edit", Make<TMaskEdit>},
      {"combo box", Make<TComboBox>},
      {"drop-down list",
       [](TComponent* Owner) {
         auto* combo = new TComboBox(Owner);
         combo->SetStyle(csDropDownList);
         return combo;
       }},
      {"list box", Make<TListBox>},
      {"string grid", Make<TStringGrid>},
      {"data grid", Make<TDBGrid>},
      {"tree view", Make<TTreeView>},
      {"list view", Make<TListView>},
      {"date picker", Make<TDateTimePicker>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TypeInto(c);
    EXPECT_EQ(Typed, u"c");
    EXPECT_EQ(PlainClicks, 0);
    EXPECT_EQ(AltClicks, 1);
  }
}

TEST_F(MnemonicTest, ControlsThatTakeNoCharactersLeaveThemToTheMnemonics) {
  const Case cases[] = {
      {"button", Make<TButton>},
      {"check box", Make<TCheckBox>},
      {"track bar", Make<TTrackBar>},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TypeInto(c);
    EXPECT_EQ(Typed, u"");
    EXPECT_EQ(PlainClicks, 1);
    EXPECT_EQ(AltClicks, 1);
  }
}

}  // namespace
