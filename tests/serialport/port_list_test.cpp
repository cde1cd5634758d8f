// The machine's port list and the port-selection combo bound to a port's setting.

#include <optional>

#include "platform/classes/Filer.h"
#include "platform/controls/Forms.h"
#include "platform/controls/TestDriver.h"
#include "tests/serialport/PortFixture.h"

namespace {

// Copies the items into a vector, so one comparison covers their number, text and order; an empty
// list gives an empty vector, as the cpNone case expects.
std::vector<String> Lines(TStrings* strings) {
  std::vector<String> lines;
  for (Integer i = 0; i < strings->Count(); ++i) lines.push_back(strings->Strings(i));
  return lines;
}

// The pty's slave and a few made-up paths are the registry's extra ports; combos sit on a form.
class PortListTest : public PortTest {
protected:
  void SetUp() override {
    PortTest::SetUp();
    const char* value = std::getenv("FG_SERIAL_PORTS");
    // The value is copied because the setenv call that follows may invalidate getenv's pointer. An
    // unset variable is kept apart from an empty one, so that TearDown can restore either.
    saved = value ? std::optional<std::string>(value) : std::nullopt;
    SetExtraPorts({"/tmp/fg-ports/COM2", "/tmp/fg-ports/COM10", pty.SlavePath(), "/tmp/fg-ports/COM1"});
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(100, 100, 400, 300);
    form->Show();
  }
  void TearDown() override {
    // The combos go with their form before the base fixture is torn down.
    form.reset();
    PortTest::TearDown();
    // The environment belongs to the whole process, so later tests must find it as it was before
    // SetUp.
    if (saved)
      setenv("FG_SERIAL_PORTS", saved->c_str(), 1);
    else
      unsetenv("FG_SERIAL_PORTS");
  }
  static void SetExtraPorts(const std::vector<std::string>& paths) {
    std::string joined;
    // The colon goes before each path but the first: "a" and "b" give "a:b".
    for (const auto& p : paths) joined += (joined.empty() ? "" : ":") + p;
    setenv("FG_SERIAL_PORTS", joined.c_str(), 1);
  }
  // The form owns the combo, so tests don't delete it. ControlCount is read after SetParent and
  // counts the new control too: the first combo sits at 10 + 30 * 1 = 40, the second at 70.
  TComComboBox* NewCombo(TComProperty property, TCustomComPort* bound) {
    auto* combo = new TComComboBox(form.get());
    combo->SetParent(form.get());
    combo->SetBounds(10, 10 + 30 * form->ControlCount(), 200, 21);
    combo->SetComPort(bound);
    combo->SetComProperty(property);
    return combo;
  }

  std::optional<std::string> saved;
  std::unique_ptr<TForm> form;
};

TEST_F(PortListTest, EnumPortsListsTheExtraPortsSortedWithoutRegardToCase) {
  // The mixed case tells the orders apart: by character code Com3 would come before com2. The
  // order is still by text, not by number, so COM10 precedes com2.
  SetExtraPorts({"/tmp/fg-ports/com2", "/tmp/fg-ports/COM10", "/tmp/fg-ports/COM1", "/tmp/fg-ports/Com3"});
  TStringList ports;
  // This entry must be gone afterwards: EnumPorts replaces the list's contents instead of adding
  // to them.
  ports.Add(u"left over");
  EnumPorts(&ports);
  std::vector<String> ours;
  for (const String& p : Lines(&ports)) {
    EXPECT_TRUE(p.starts_with(u"/")) << UTF8Encode(p);  // device paths, whatever else the machine has
    // The machine's own ports may be listed as well, so only the made-up ones are compared. Their
    // prefix is 14 characters long, which leaves "COM1" of "/tmp/fg-ports/COM1".
    if (p.starts_with(u"/tmp/fg-ports/")) ours.push_back(p.substr(14));
  }
  EXPECT_EQ(ours, (std::vector<String>{u"COM1", u"COM10", u"com2", u"Com3"}));
  EXPECT_EQ(ports.IndexOf(u"left over"), -1);
}

TEST_F(PortListTest, APortListSelectsTheBoundPortsNameWhenItIsListed) {
  TComComboBox* combo = NewCombo(cpPort, port.get());
  EXPECT_GE(combo->Items()->IndexOf(pty.SlaveName()), 0);
  EXPECT_EQ(combo->Text(), pty.SlaveName());

  // Binding another port selects anew, and a name that isn't listed clears the earlier selection.
  // This port is destroyed before the form's combo, which must let go of it by then.
  TComPort unlisted(nullptr);
  unlisted.SetPort(u"/dev/ttyNotThere");
  combo->SetComPort(&unlisted);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), u"");
  combo->SetText(u"/tmp/fg-ports/COM10");
  EXPECT_EQ(combo->Text(), u"/tmp/fg-ports/COM10");
  combo->SetText(u"/tmp/fg-ports/COM99");  // not listed: nothing changes
  EXPECT_EQ(combo->Text(), u"/tmp/fg-ports/COM10");

  // Without a port the first item is selected, and refreshing from no port keeps the selection.
  TComComboBox* free = NewCombo(cpPort, nullptr);
  EXPECT_EQ(free->ItemIndex(), 0);
  // Item 2 differs from the default item 0, so a refresh that reset the selection would show.
  free->SetItemIndex(2);
  free->UpdateSettings();
  EXPECT_EQ(free->ItemIndex(), 2);
}

TEST_F(PortListTest, PickingABaudRateWritesItIntoThePortAtOnceOrOnApply) {
  TComComboBox* combo = NewCombo(cpBaudRate, port.get());
  EXPECT_EQ(Lines(combo->Items()), BaudRateNames());
  EXPECT_EQ(combo->Text(), u"9600");
  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };

  TTestDriver::SelectItem(combo, combo->Items()->IndexOf(u"19200"));
  EXPECT_EQ(combo->Text(), u"19200");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(port->BaudRate(), br9600);  // kept until applied
  combo->ApplySettings();
  EXPECT_EQ(port->BaudRate(), br19200);

  OpenQuiet();
  combo->SetAutoApply(true);
  // With AutoApply the pick alone makes the port's rate brCustom. The custom value set next
  // therefore reaches the open driver straight away.
  TTestDriver::SelectItem(combo, combo->Items()->IndexOf(u"Custom"));
  port->SetCustomBaudRate(250000);
  EXPECT_EQ(port->BaudRate(), brCustom);
  EXPECT_EQ(RateOf(pty), 250000u);
}

TEST_F(PortListTest, EachSettingListsItsNamesAndSelectsThePortsValue) {
  // None of these values is the first in its list. That makes the initial selection meaningful,
  // and picking item 0 later is a real change.
  port->SetDataBits(dbSeven);
  port->SetStopBits(sbTwoStopBits);
  port->Parity()->SetBits(prMark);
  port->FlowControl()->SetFlowControl(fcSoftware);
  struct Case {
    TComProperty property;
    std::vector<String> names;
    String selected;
  } cases[] = {
      {cpDataBits, DataBitsNames(), u"7"},
      {cpStopBits, StopBitsNames(), u"2"},
      {cpParity, ParityNames(), u"Mark"},
      {cpFlowControl, FlowControlNames(), u"Software"},
      {cpNone, {}, u""},
  };
  for (const Case& c : cases) {
    TComComboBox* combo = NewCombo(c.property, port.get());
    EXPECT_EQ(Lines(combo->Items()), c.names) << c.property;
    EXPECT_EQ(combo->Text(), c.selected) << c.property;
    combo->SetAutoApply(true);
    // cpNone has no items, so there is nothing to pick.
    if (!c.names.empty()) TTestDriver::SelectItem(combo, 0);
  }
  // Each combo wrote its first item into its own setting, without a call to ApplySettings.
  EXPECT_EQ(port->DataBits(), dbFive);
  EXPECT_EQ(port->StopBits(), sbOneStopBit);
  EXPECT_EQ(port->Parity()->Bits(), prNone);
  EXPECT_EQ(port->FlowControl()->FlowControl(), fcHardware);
}

TEST_F(PortListTest, FreeingTheBoundPortLeavesAUsableListOnItsFirstItem) {
  auto* bound = new TComPort(nullptr);
  bound->SetBaudRate(br115200);
  // 115200 is not the first item, so the move to item 0 after the port is deleted can be seen.
  TComComboBox* combo = NewCombo(cpBaudRate, bound);
  EXPECT_EQ(combo->Text(), u"115200");
  delete bound;
  EXPECT_EQ(combo->ComPort(), nullptr);
  EXPECT_EQ(combo->ItemIndex(), 0);
  TTestDriver::SelectItem(combo, 3);
  combo->ApplySettings();  // no port: nothing
  EXPECT_EQ(combo->Text(), u"600");
}

TEST_F(PortListTest, AListReadFromAFormSelectsItsPortsValueOrNothing) {
  struct Case {
    String portName;
    String storedText;
    String selected;
  } cases[] = {
      {pty.SlaveName(), u"/tmp/fg-ports/COM1", pty.SlaveName()},  // the port's name wins
      {u"COM1", u"/tmp/fg-ports/COM1", u""},                      // not listed: nothing
  };
  for (const Case& c : cases) {
    TForm holder(nullptr);
    // The combo is written before the port it names, so the reference can only be resolved once
    // the port has been read. The stored Text is a listed path in both cases; if it showed up as
    // the selection, it would have won over the port's name. "COM1" without its directory matches
    // no item.
    ReadComponentText(&holder, u"object Holder: TForm\n"
                               u"  object ComComboBox1: TComComboBox\n"
                               u"    ComPort = ComPort1\n"
                               u"    ComProperty = cpPort\n"
                               u"    Text = '" + c.storedText + u"'\n"
                               u"    Style = csDropDownList\n"
                               u"  end\n"
                               u"  object ComPort1: TComPort\n"
                               u"    Port = '" + c.portName + u"'\n"
                               u"  end\n"
                               u"end\n");
    auto* combo = dynamic_cast<TComComboBox*>(holder.FindComponent(u"ComComboBox1"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Text(), c.selected) << UTF8Encode(c.portName);
    EXPECT_EQ(combo->ComPort(), holder.FindComponent(u"ComPort1"));
    EXPECT_EQ(combo->Style(), csDropDownList);
  }
}

}  // namespace
