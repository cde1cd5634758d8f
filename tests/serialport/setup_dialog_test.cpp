// The port set-up dialog, driven headless as a user would while its modal loop runs.

#include <optional>

#include "platform/controls/Buttons.h"
#include "platform/controls/Forms.h"
#include "platform/controls/TestDriver.h"
#include "tests/serialport/PortFixture.h"

namespace {

// Runs a step inside the dialog's modal loop: a posted message to a window of its own.
class TDialogStepper {
public:
  // The handler runs only when some message loop dispatches to this window. While the dialog is
  // modal, that loop is the dialog's own.
  TDialogStepper() : FWindow(AllocateHWnd([this](TMessage& m) { Run(m); })) {}
  ~TDialogStepper() { DeallocateHWnd(FWindow); }
  // Call this before ShowSetupDialog, which does not return until the dialog closes. Only one step
  // is held, so a second call replaces the first.
  void Queue(std::function<void(TComSetupFrm*)> step) {
    // The step is stored before the message is posted, so Run finds it in place whenever the
    // message arrives.
    FStep = std::move(step);
    PostMessage(FWindow, WM_USER, 0, 0);
  }

private:
  void Run(TMessage& m) {
    // The window can receive other messages too, and those must not run the step.
    if (m.Msg != WM_USER) return;
    auto* dialog = dynamic_cast<TComSetupFrm*>(Screen->ActiveForm());
    ASSERT_NE(dialog, nullptr) << "the set-up dialog is not showing";
    FStep(dialog);
  }
  HWND FWindow;
  std::function<void(TComSetupFrm*)> FStep;
};

void Pick(TComSetupFrm* dialog, Integer combo, const String& item) {
  TComComboBox* list = dialog->Combo(combo);
  const Integer index = list->Items()->IndexOf(item);
  // IndexOf gives -1 for an item that is not in the list. The assertion leaves only this helper,
  // so the calling step carries on.
  ASSERT_GE(index, 0) << UTF8Encode(item);
  TTestDriver::SelectItem(list, index);
}

void Press(TComSetupFrm* dialog, const String& button) {
  auto* b = TTestDriver::Find<TButton>(dialog, button);
  ASSERT_NE(b, nullptr);
  TTestDriver::Click(b, b->Width() / 2, b->Height() / 2);
}

class SetupDialogTest : public PortTest {
protected:
  void SetUp() override {
    PortTest::SetUp();
    const char* value = std::getenv("FG_SERIAL_PORTS");
    // An unset variable is kept apart from one set to an empty text, so that TearDown can unset it
    // again instead of leaving it empty.
    saved = value ? std::optional<std::string>(value) : std::nullopt;
    // The port list is given as paths joined by ":", here the fixture's pty and a second one that
    // a test can move the port to.
    setenv("FG_SERIAL_PORTS", (pty.SlavePath() + ":" + other.SlavePath()).c_str(), 1);
  }
  void TearDown() override {
    PortTest::TearDown();
    if (saved)
      setenv("FG_SERIAL_PORTS", saved->c_str(), 1);
    else
      unsetenv("FG_SERIAL_PORTS");
  }
  std::vector<String> Shown(TComSetupFrm* dialog) {
    std::vector<String> texts;
    // The combos run in the order port, baud rate, data bits, stop bits, parity, flow control. The
    // indexes passed to Pick follow the same order.
    for (Integer i = 0; i < 6; ++i) texts.push_back(dialog->Combo(i)->Text());
    return texts;
  }

  PtyPair other;
  TDialogStepper stepper;
  std::optional<std::string> saved;
};

TEST_F(SetupDialogTest, TheDialogShowsThePortsSettingsAndOkAppliesThePicks) {
  OpenQuiet();
  std::vector<String> shown;
  String caption;
  stepper.Queue([&](TComSetupFrm* dialog) {
    caption = dialog->Caption();
    shown = Shown(dialog);
    Pick(dialog, 1, u"2400");
    Pick(dialog, 2, u"7");
    Pick(dialog, 3, u"2");
    Pick(dialog, 4, u"Odd");
    Pick(dialog, 5, u"Software");
    Press(dialog, u"Button1");
  });
  // The queued step runs inside this call, so the captured caption and texts are filled in by the
  // time it returns.
  port->ShowSetupDialog();
  EXPECT_EQ(caption, u"Setup");
  EXPECT_EQ(shown, (std::vector<String>{pty.SlaveName(), u"9600", u"8", u"1", u"None", u"None"}));
  EXPECT_EQ(port->BaudRate(), br2400);
  EXPECT_EQ(port->DataBits(), dbSeven);
  EXPECT_EQ(port->StopBits(), sbTwoStopBits);
  EXPECT_EQ(port->Parity()->Bits(), prOdd);
  EXPECT_EQ(port->FlowControl()->FlowControl(), fcSoftware);
  EXPECT_TRUE(port->Connected());
  // These last checks read the settings from the pty itself, which shows that they reached the
  // open line and not just the port object.
  EXPECT_EQ(RateOf(pty), 2400u);
  EXPECT_TRUE(LineOf(pty).c_cflag & PARODD);
  EXPECT_TRUE(LineOf(pty).c_iflag & IXON);
}

TEST_F(SetupDialogTest, APickedPortReopensTheOpenPortThereWithTheNewSettings) {
  OpenQuiet();
  int opens = 0;
  // The handler is attached after OpenQuiet, so the count covers only the reopening. Two picks,
  // port and rate, must still cause just one.
  port->OnAfterOpen = [&](TObject*) { ++opens; };
  stepper.Queue([&](TComSetupFrm* dialog) {
    Pick(dialog, 0, other.SlaveName());
    Pick(dialog, 1, u"4800");
    Press(dialog, u"Button1");
  });
  port->ShowSetupDialog();
  EXPECT_EQ(port->Port(), other.SlaveName());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(RateOf(other), 4800u);
}

TEST_F(SetupDialogTest, CancelChangesNothing) {
  // The rate is set to something other than the pick of 300, so a change leaking through Cancel
  // would show.
  port->SetBaudRate(br115200);
  stepper.Queue([&](TComSetupFrm* dialog) {
    Pick(dialog, 0, other.SlaveName());
    Pick(dialog, 1, u"300");
    Press(dialog, u"Button2");
  });
  port->ShowSetupDialog();
  EXPECT_EQ(port->Port(), pty.SlaveName());
  EXPECT_EQ(port->BaudRate(), br115200);
}

TEST_F(SetupDialogTest, APortNameThatIsNotListedIsKeptWhenNoneIsPicked) {
  // This name is not among the paths in FG_SERIAL_PORTS, so the port combo has no item to select
  // for it.
  port->SetPort(u"/dev/ttyNotListed");
  std::vector<String> shown;
  stepper.Queue([&](TComSetupFrm* dialog) {
    shown = Shown(dialog);
    Pick(dialog, 1, u"1200");
    Press(dialog, u"Button1");
  });
  port->ShowSetupDialog();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], u"");  // nothing selected
  // OK applies the other picks but must not overwrite the port name with the blank text of a combo
  // where nothing was chosen.
  EXPECT_EQ(port->Port(), u"/dev/ttyNotListed");
  EXPECT_EQ(port->BaudRate(), br1200);
}

}  // namespace
