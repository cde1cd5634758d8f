/*
 * Runs the printer set-up and print dialogs headlessly against three made-up queues and checks
 * what they write back to the global printer. The fixture installs a fresh TPrinter for each test;
 * the test queues a step that reads and drives the form, then calls Execute, which runs that step.
 * A step must be queued before Execute, since a dialog with nothing queued is cancelled. Values
 * read inside a step go into locals captured by reference and are checked once Execute has
 * returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/PrintDialogs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Printer.h"
#include "platform/system/Clock.h"
#include "tests/platform/TestSupport.h"
#include "tests/platform/controls/CommonDialogFixture.h"

namespace {

// A queue that keeps its jobs in a scratch file: the dialogs only read and set its device settings.
class TTestQueue : public TPrintDestination {
public:
  TTestQueue(String Name, SmallInt Paper, bool Default) : FName(std::move(Name)), FPaper(Paper), FDefault(Default) {}
  String Name() const override { return FName; }
  bool IsDefault() const override { return FDefault; }
  SmallInt DefaultPaper() const override { return FPaper; }
  TPaperMargins Margins() const override { return {}; }
  // The name passed in is ignored, so all three queues share one path.
  String JobFile(const String&) override { return UTF8ToString(::testing::TempDir() + "print_dialogs_job.pdf"); }
  void Submit(const String&, const String&, Integer) override {}

private:
  String FName;
  SmallInt FPaper;
  bool FDefault;
};

class PrintDialogsTest : public CommonDialogTest {
protected:
  void SetUp() override {
    CommonDialogTest::SetUp();
    ResetMessageBoxScript();
    // The place in this vector is the printer index the tests use: Draft 0, Office 1, Plotter 2.
    // Office is the default without being first, so a dialog that simply took index 0 would show
    // Letter instead of A4.
    TPrintDestinations queues;
    queues.push_back(std::make_unique<TTestQueue>(u"Draft", DMPAPER_LETTER, false));
    queues.push_back(std::make_unique<TTestQueue>(u"Office", DMPAPER_A4, true));
    queues.push_back(std::make_unique<TTestQueue>(u"Plotter", DMPAPER_A3, false));
    // SetPrinter hands back the printer it replaces, which is kept so that TearDown can put it
    // back.
    previous = SetPrinter(new TPrinter(std::move(queues)));
  }
  void TearDown() override {
    // Restoring the old printer returns the one in use, and that is the one deleted. This also
    // holds when a test has installed a printer of its own.
    delete SetPrinter(previous);
    ResetMessageBoxScript();
    CommonDialogTest::TearDown();
  }

  // Reads one printer's device mode by selecting it for a moment. The mode is copied by value
  // before the old selection returns, so the result does not depend on the pointer GetPrinter gave
  // out.
  static TDeviceMode ModeOf(Integer Index) {
    const Integer selected = Printer()->PrinterIndex();
    Printer()->SetPrinterIndex(Index);
    String device, driver, port;
    PDeviceMode mode = nullptr;
    Printer()->GetPrinter(device, driver, port, mode);
    const TDeviceMode copy = *mode;
    Printer()->SetPrinterIndex(selected);
    return copy;
  }
  static void Pick(TForm* Dialog, const String& Name, const String& Text) {
    auto* combo = Get<TComboBox>(Dialog, Name);
    // Text has to be an entry of the list: IndexOf gives -1 for anything else, and that would be
    // passed on as the item to select.
    TTestDriver::SelectItem(combo, combo->Items()->IndexOf(Text));
  }
  static String Shown(TForm* Dialog, const String& Name) {
    auto* combo = Get<TComboBox>(Dialog, Name);
    // With nothing selected the result is an empty string, so entry -1 is not read.
    return combo->ItemIndex() >= 0 ? combo->Items()->Strings(combo->ItemIndex()) : String();
  }

  TPrinter* previous = nullptr;
};

TEST_F(PrintDialogsTest, SetupChangesThePrinterItsPaperAndItsOrientation) {
  TPrinterSetupDialog dialog(nullptr);
  String printer, paper, otherPaper;
  bool portrait = false;
  QueueDialogStep([&](TForm* form) {
    printer = Shown(form, u"PrinterName");
    paper = Shown(form, u"PaperSize");
    portrait = Get<TRadioButton>(form, u"Portrait")->Checked();
    // Settings made for one printer stay with it when another is picked.
    ClickCentre(Get<TRadioButton>(form, u"Landscape"));
    // From here the dialog shows Plotter's settings: the paper turns from A4 to A3, and Landscape
    // is clicked again for this printer.
    Pick(form, u"PrinterName", u"Plotter");
    otherPaper = Shown(form, u"PaperSize");
    Pick(form, u"PaperSize", u"Legal");
    ClickCentre(Get<TRadioButton>(form, u"Landscape"));
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"Office", printer);  // the default printer
  EXPECT_EQ(u"A4", paper);
  EXPECT_TRUE(portrait);
  EXPECT_EQ(u"A3", otherPaper);
  // OK applies to the printer chosen last. Index 2 gets Legal and landscape, while the Landscape
  // click made for Office is not written to Office.
  EXPECT_EQ(2, Printer()->PrinterIndex());
  EXPECT_EQ(poLandscape, Printer()->Orientation());
  EXPECT_EQ(DMPAPER_LEGAL, ModeOf(2).dmPaperSize);
  EXPECT_EQ(DMORIENT_PORTRAIT, ModeOf(1).dmOrientation);  // the printer left behind keeps its own
  ASSERT_EQ(1u, ShownDialogs().size());
  EXPECT_EQ(dkPrinterSetup, ShownDialogs()[0].Kind);
  EXPECT_EQ(u"Print Setup", ShownDialogs()[0].Caption);

  // Shown again, the dialog starts from what was set.
  QueueDialogStep([&](TForm* form) {
    printer = Shown(form, u"PrinterName");
    paper = Shown(form, u"PaperSize");
    portrait = Get<TRadioButton>(form, u"Portrait")->Checked();
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(u"Plotter", printer);
  EXPECT_EQ(u"Legal", paper);
  EXPECT_FALSE(portrait);
}

// The set-up dialog offers every paper the printer knows, in the order of their codes, and shows
// a printer's paper whatever it is.
TEST_F(PrintDialogsTest, SetupOffersEveryKnownPaper) {
  TPrinterSetupDialog dialog(nullptr);
  std::vector<String> offered;
  String shown;
  QueueDialogStep([&](TForm* form) {
    TStrings* items = Get<TComboBox>(form, u"PaperSize")->Items();
    for (Integer i = 0; i < items->Count(); ++i) offered.push_back(items->Strings(i));
    Pick(form, u"PaperSize", u"B5 (JIS)");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  const auto papers = PaperSizes();
  // Asserted before the loop, which indexes both lists with the same i.
  ASSERT_EQ(offered.size(), papers.size());
  for (std::size_t i = 0; i < papers.size(); ++i) EXPECT_EQ(offered[i], papers[i].Name) << i;
  // No printer was picked, so the change lands on Office at index 1. The number 13 is DMPAPER_B5,
  // the code behind the name picked above.
  EXPECT_EQ(13, ModeOf(1).dmPaperSize);
  QueueDialogStep([&](TForm* form) {
    shown = Shown(form, u"PaperSize");
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(u"B5 (JIS)", shown);
}

// Two queues are edited before Cancel, which would expose a dialog that writes settings when the
// printer changes instead of on OK. Starting from Draft shows that the selection goes back to the
// earlier printer, not to the default one.
TEST_F(PrintDialogsTest, CancelLeavesThePrinterAsItWas) {
  Printer()->SetPrinterIndex(0);
  TPrinterSetupDialog setup(nullptr);
  QueueDialogStep([&](TForm* form) {
    Pick(form, u"PaperSize", u"A5");
    ClickCentre(Get<TRadioButton>(form, u"Landscape"));
    Pick(form, u"PrinterName", u"Office");
    ClickCentre(Get<TRadioButton>(form, u"Landscape"));
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(setup.Execute());
  TPrintDialog print(nullptr);
  // This count stays in the dialog object: after 7 is typed and cancelled Copies() still gives 2,
  // and dmCopies is 1 on all three queues.
  print.SetCopies(2);
  QueueDialogStep([&](TForm* form) {
    Pick(form, u"PrinterName", u"Plotter");
    TypeInto(form, u"Copies", u"7");
    Press(form, u"CancelButton");
  });
  EXPECT_FALSE(print.Execute());
  EXPECT_FALSE(print.Execute());  // headless, unscripted: cancelled
  EXPECT_EQ(2, print.Copies());
  EXPECT_EQ(0, Printer()->PrinterIndex());
  for (Integer i = 0; i < 3; ++i) {
    EXPECT_EQ(DMORIENT_PORTRAIT, ModeOf(i).dmOrientation) << i;
    EXPECT_EQ(1, ModeOf(i).dmCopies) << i;
  }
  EXPECT_EQ(DMPAPER_LETTER, ModeOf(0).dmPaperSize);
}

TEST_F(PrintDialogsTest, ThePrintDialogSetsThePrinterAndTheCopies) {
  TTestClock clock;  // a held arrow repeats after a while: one click is one step however slow
  TPrintDialog dialog(nullptr);
  String shownCopies, afterStep;
  // The arrow is clicked while Office is selected and Draft is picked afterwards. The count of 2
  // stays with the dialog across that change, so Draft ends with 2 copies and Office keeps 1.
  QueueDialogStep([&](TForm* form) {
    shownCopies = Get<TEdit>(form, u"Copies")->Text();
    auto* upDown = Get<TUpDown>(form, u"CopiesUpDown");
    TTestDriver::Click(upDown, upDown->Width() / 2, 3);  // the upper arrow
    afterStep = Get<TEdit>(form, u"Copies")->Text();
    Pick(form, u"PrinterName", u"Draft");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"1", shownCopies);  // the printer's own setting
  EXPECT_EQ(u"2", afterStep);
  EXPECT_EQ(2, dialog.Copies());
  EXPECT_EQ(0, Printer()->PrinterIndex());
  EXPECT_EQ(2, ModeOf(0).dmCopies);
  EXPECT_EQ(1, ModeOf(1).dmCopies);
  EXPECT_EQ(dkPrint, ShownDialogs()[0].Kind);
  EXPECT_EQ(u"Print", ShownDialogs()[0].Caption);

  // Copies asked for are shown; a count outside 1..9999 is refused until corrected.
  dialog.SetCopies(5);
  std::vector<bool> refused;
  QueueDialogStep([&](TForm* form) {
    shownCopies = Get<TEdit>(form, u"Copies")->Text();
    // 0 and 10000 lie just outside the accepted range and "two" is no number at all. A refused OK
    // leaves ModalResult at mrNone, so the same step can go on typing.
    for (const char16_t* text : {u"0", u"10000", u"two"}) {
      TypeInto(form, u"Copies", text);
      Press(form, u"OKButton");
      refused.push_back(form->ModalResult() == mrNone);
    }
    TypeInto(form, u"Copies", u"12");
    Press(form, u"OKButton");
  });
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(u"5", shownCopies);
  EXPECT_EQ(std::vector<bool>(3, true), refused);
  ASSERT_EQ(3u, ShownMessageBoxes().size());
  EXPECT_EQ(u"The number of copies must be between 1 and 9999.", ShownMessageBoxes()[0].Text);
  EXPECT_EQ(12, dialog.Copies());
  EXPECT_EQ(12, ModeOf(0).dmCopies);
}

// Both dialogs are built while the printer is usable, so the refusals come from Execute and not
// from the constructors.
TEST_F(PrintDialogsTest, WithoutAPrinterOrWhilePrintingTheDialogsRefuseToShow) {
  TPrintDialog print(nullptr);
  TPrinterSetupDialog setup(nullptr);
  Printer()->BeginDoc();
  EXPECT_EQ(u"Printing in progress", MessageOf<EPrinter>([&] { print.Execute(); }));
  EXPECT_EQ(u"Printing in progress", MessageOf<EPrinter>([&] { setup.Execute(); }));
  Printer()->Abort();
  EXPECT_EQ(1, Printer()->PrinterIndex());

  // Deletes the printer with the three queues and installs one without destinations, which
  // TearDown deletes later. The checks below ask for an EPrinter but leave its wording open.
  delete SetPrinter(new TPrinter(TPrintDestinations()));
  EXPECT_NE(u"(no exception)", MessageOf<EPrinter>([&] { print.Execute(); }));
  EXPECT_NE(u"(no exception)", MessageOf<EPrinter>([&] { setup.Execute(); }));
  EXPECT_TRUE(ShownDialogs().empty());
}

}  // namespace
