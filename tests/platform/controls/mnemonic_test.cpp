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
  // The base SetUp must run first, as Form and Host are used right after it. The button starts at
  // x = 250, clear of the tested control, which spans 10 to 210.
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
    // Holds a reference to the local typed, which is sound because the control is deleted before
    // the method returns.
    control->OnKeyPress = [&](TObject*, Char& Key) { typed += Key; };
    control->SetFocus();
    Clicks = 0;
    TTestDriver::Key('C');
    // Saved before Alt+C is sent, so that the results of the two keys stay apart. With a check box
    // Clicks goes to 1 and then 2, giving PlainClicks 1 and AltClicks 1; with an edit it goes from
    // 0 to 1, giving 0 and 1.
    Typed = typed;
    PlainClicks = Clicks;
    TTestDriver::Key('C', {ssAlt});
    AltClicks = Clicks - PlainClicks;
    // Removed at once so that the next case starts without this control on the form.
    delete control;
  }

  int Clicks = 0;
  String Typed;
  int PlainClicks = 0, AltClicks = 0;
};

// Lets a control class stand in the table as a plain function that fits Case::Make.
template <class T>
TWinControl* Make(TComponent* Owner) {
  return new T(Owner);
}

TEST_F(MnemonicTest, ControlsThatTakeCharactersKeepThemAndOnlyTheOthersLeaveThemToMnemonics) {
  // Needs its own function because the style has to be set after construction.
  auto dropDownList = [](TComponent* Owner) -> TWinControl* {
    auto* combo = new TComboBox(Owner);
    combo->SetStyle(csDropDownList);
    return combo;
  };
  const struct {
    Case Control;
    bool TakesCharacters;
  } cases[] = {
      {{"edit", Make<TEdit>}, true},
      {{"memo", Make<TMemo>}, true},
      {{"mask edit", Make<TMaskEdit>}, true},
      {{"combo box", Make<TComboBox>}, true},
      {{"drop-down list", dropDownList}, true},
      {{"list box", Make<TListBox>}, true},
      {{"string grid", Make<TStringGrid>}, true},
      {{"data grid", Make<TDBGrid>}, true},
      {{"tree view", Make<TTreeView>}, true},
      {{"list view", Make<TListView>}, true},
      {{"date picker", Make<TDateTimePicker>}, true},
      {{"button", Make<TButton>}, false},
      {{"check box", Make<TCheckBox>}, false},
      {{"track bar", Make<TTrackBar>}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Control.Name);
    TypeInto(c.Control);
    // The key is sent without Shift, so a control that takes characters reports a lowercase c; for
    // the others OnKeyPress must not fire at all.
    EXPECT_EQ(Typed, c.TakesCharacters ? u"c" : u"");
    EXPECT_EQ(PlainClicks, c.TakesCharacters ? 0 : 1);
    EXPECT_EQ(AltClicks, 1) << "Alt+C is always the mnemonic";
  }
}

}  // namespace
