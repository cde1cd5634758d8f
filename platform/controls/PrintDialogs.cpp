// The print and printer set-up dialogs as our own forms.

#include "platform/controls/PrintDialogs.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/controls/ComboBox.h"
#include "platform/controls/DialogControls.h"
#include "platform/controls/DialogScript.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Printer.h"
#include "platform/system/NumberText.h"

const TClassInfo& TPrintDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPrintDialog, TCommonDialog>(u"TPrintDialog")
                                     .Property(u"Copies", &TPrintDialog::Copies, &TPrintDialog::SetCopies)
                                     .Default(0)
                                     .Build();
  return info;
}

const TClassInfo& TPrinterSetupDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TPrinterSetupDialog, TCommonDialog>(u"TPrinterSetupDialog").Build();
  return info;
}

namespace {

// Small enough for a SmallInt, which the up-down's position and dmCopies are both cast to. The
// refusal text in Accept spells the limit out again, so the two change together.
constexpr Integer MaxCopies = 9999;

// The printer's destinations and a copy of each one's device settings. Reading them selects each
// printer in turn and then the one selected before again, which fires nothing.
class TPrinterSettings {
public:
  explicit TPrinterSettings(TPrinter* Printer) : FPrinter(Printer), FSelected(Printer->PrinterIndex()) {
    // A negative index means nothing is selected. Refusing here, before any printer is selected in
    // turn, leaves the printer untouched and keeps Mode() from indexing FModes with -1.
    if (FSelected < 0) throw EPrinter(u"There is no printer to print on; install one or print to the PDF file printer");
    for (Integer i = 0; i < Printer->Printers()->Count(); ++i) {
      Printer->SetPrinterIndex(i);
      // Copied by value while printer i is selected, since DeviceMode() answers for the selected
      // printer. FModes ends up in the order of Printers(), so one index serves both.
      FModes.push_back(*DeviceMode());
    }
    Printer->SetPrinterIndex(FSelected);
  }

  TStrings* Names() const { return FPrinter->Printers(); }
  Integer Selected() const { return FSelected; }
  void SetSelected(Integer Index) { FSelected = Index; }
  // The working copy for the chosen printer. After SetSelected this refers to another element, so
  // callers fetch it again instead of keeping the reference.
  TDeviceMode& Mode() { return FModes[static_cast<std::size_t>(FSelected)]; }

  // Selects the chosen printer and gives it the settings edited.
  void Apply() {
    // Selection comes first: DeviceMode() gives the settings of the selected printer, so in the
    // other order the edited copy would overwrite those of the printer selected before.
    FPrinter->SetPrinterIndex(FSelected);
    *DeviceMode() = Mode();
  }

private:
  // The three strings are there because GetPrinter fills them along with the mode; the pointer is
  // all that is used.
  PDeviceMode DeviceMode() {
    String device, driver, port;
    PDeviceMode mode = nullptr;
    FPrinter->GetPrinter(device, driver, port, mode);
    return mode;
  }
  TPrinter* FPrinter;
  Integer FSelected;
  std::vector<TDeviceMode> FModes;
};

// The "Printer" group both dialogs start with; Changed (when given) runs when the user picks
// another printer.
TComboBox* NewPrinterGroup(TForm* Form, TPrinterSettings& Settings, std::function<void()> Changed = nullptr) {
  auto* group = NewControl<TGroupBox>(Form, Form, u"PrinterGroup", TRect(8, 8, 352, 60));
  group->SetCaption(u"Printer");
  auto* names = NewControl<TComboBox>(Form, group, u"PrinterName", TRect(60, 20, 334, 41));
  names->SetStyle(csDropDownList);
  names->SetItems(Settings.Names());
  names->SetItemIndex(Settings.Selected());
  NewLabel(Form, group, u"PrinterNameLabel", u"&Name:", 10, 24, names);
  // Assigned after SetItemIndex, so filling the list cannot run Changed while the form is still
  // half built. The handler holds Settings by reference, so Settings has to outlive the form.
  names->OnChange = [&Settings, names, Changed](TObject*) {
    // The new index is stored before Changed runs, because Changed may read Mode(), which depends
    // on it.
    Settings.SetSelected(names->ItemIndex());
    if (Changed) Changed();
  };
  Form->SetActiveControl(names);
  return names;
}

class TPrintForm : public TForm {
public:
  TPrintForm(TPrinterSettings& Settings, Integer Copies) : TForm(nullptr), FSettings(Settings) {
    SetUpDialogForm(this, u"PrintDialog", u"Print", 360, 148);
    // No Changed callback is passed: the copies edit keeps its number when another printer is
    // picked, and Accept writes it to the printer chosen by then.
    NewPrinterGroup(this, Settings);
    auto* group = NewControl<TGroupBox>(this, this, u"CopiesGroup", TRect(8, 70, 188, 132));
    group->SetCaption(u"Copies");
    FCopies = NewControl<TEdit>(this, group, u"Copies", TRect(112, 24, 152, 45));
    NewLabel(this, group, u"CopiesLabel", u"Number of &copies:", 10, 28, FCopies);
    FUpDown = new TUpDown(this);
    FUpDown->SetName(u"CopiesUpDown");
    FUpDown->SetMin(1);
    FUpDown->SetMax(MaxCopies);
    // Accept reads the edit's text with TryStrToInt, which takes no thousands separator, so 1000
    // has to appear without one.
    FUpDown->SetThousands(false);
    FUpDown->SetParent(group);
    FUpDown->SetAssociate(FCopies);
    // A caller's number above zero wins over the printer's own, and the result is held to 1..9999.
    // With Copies 0 and dmCopies 3 the dialog starts at 3; with Copies 20000 it starts at 9999.
    FUpDown->SetPosition(static_cast<SmallInt>(std::clamp(Copies > 0 ? Copies : Settings.Mode().dmCopies, 1, MaxCopies)));
    NewOkCancel(this, this, 202, 109, false, [this] { return Accept(); });
  }

  Integer Copies() const { return FChosenCopies; }

private:
  // Checks the text of the edit, so a typed number is held to the same range as one set by the
  // arrows. Nothing is stored until the check has passed.
  bool Accept() {
    Integer copies = 0;
    if (!TryStrToInt(FCopies->Text(), copies) || copies < 1 || copies > MaxCopies) {
      RefuseInput(this, u"The number of copies must be between 1 and 9999.", FCopies);
      return false;
    }
    FChosenCopies = copies;
    // This changes the working copy; the printer itself gets the number when Execute calls Apply.
    FSettings.Mode().dmCopies = static_cast<SmallInt>(copies);
    return true;
  }

  TPrinterSettings& FSettings;
  TEdit* FCopies = nullptr;
  TUpDown* FUpDown = nullptr;
  Integer FChosenCopies = 0;
};

class TPrinterSetupForm : public TForm {
public:
  explicit TPrinterSetupForm(TPrinterSettings& Settings) : TForm(nullptr), FSettings(Settings) {
    SetUpDialogForm(this, u"PrinterSetupDialog", u"Print Setup", 360, 176);
    // The callback runs when the user picks a printer, by which time the controls ShowSettings
    // fills exist. The first showing is the direct call further down.
    NewPrinterGroup(this, Settings, [this] { ShowSettings(); });
    auto* paper = NewControl<TGroupBox>(this, this, u"PaperGroup", TRect(8, 70, 200, 130));
    paper->SetCaption(u"Paper");
    FPaper = NewControl<TComboBox>(this, paper, u"PaperSize", TRect(50, 22, 180, 43));
    FPaper->SetStyle(csDropDownList);
    // Added in the order of PaperSizes(), so the combo's ItemIndex is also an index into that
    // table; ShowSettings and Accept both count on this.
    for (const TPaperSize& size : PaperSizes()) FPaper->Items()->Add(size.Name);
    NewLabel(this, paper, u"PaperSizeLabel", u"Si&ze:", 10, 26, FPaper);
    auto* orientation = NewControl<TGroupBox>(this, this, u"OrientationGroup", TRect(208, 70, 352, 130));
    orientation->SetCaption(u"Orientation");
    FPortrait = NewControl<TRadioButton>(this, orientation, u"Portrait", TRect(12, 18, 130, 35));
    FPortrait->SetCaption(u"P&ortrait");
    FLandscape = NewControl<TRadioButton>(this, orientation, u"Landscape", TRect(12, 38, 130, 55));
    FLandscape->SetCaption(u"L&andscape");
    ShowSettings();
    NewOkCancel(this, this, 202, 141, false, [this] { return Accept(); });
  }

private:
  // Loads the controls from the chosen printer's working copy. Paper and orientation edits reach
  // that copy in Accept, so picking another printer before OK replaces what the controls showed.
  void ShowSettings() {
    const TDeviceMode& mode = FSettings.Mode();
    const auto papers = PaperSizes();
    const auto shown = std::find_if(papers.begin(), papers.end(),
                                    [&](const TPaperSize& size) { return size.Code == mode.dmPaperSize; });
    // A paper code missing from the table shows as no selection (-1), which Accept takes as "leave
    // the code alone".
    FPaper->SetItemIndex(shown != papers.end() ? static_cast<Integer>(shown - papers.begin()) : -1);
    (mode.dmOrientation == DMORIENT_LANDSCAPE ? FLandscape : FPortrait)->SetChecked(true);
  }

  bool Accept() {
    TDeviceMode& mode = FSettings.Mode();
    // With nothing selected the printer keeps its paper code, so a size the table doesn't know
    // survives an OK.
    if (FPaper->ItemIndex() >= 0) mode.dmPaperSize = PaperSizes()[static_cast<std::size_t>(FPaper->ItemIndex())].Code;
    mode.dmOrientation = FLandscape->Checked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return true;
  }

  TPrinterSettings& FSettings;
  TComboBox* FPaper = nullptr;
  TRadioButton* FPortrait = nullptr;
  TRadioButton* FLandscape = nullptr;
};

}  // namespace

bool TPrintDialog::Execute() {
  // Declared before the form and so destroyed after it: the form and its handlers hold a reference
  // to these settings.
  TPrinterSettings settings(Printer());
  std::unique_ptr<TPrintForm> form(new TPrintForm(settings, FCopies));
  // Any result but mrOk leaves before Apply, so the edits die with the working copies and FCopies
  // keeps its value.
  if (RunScriptedDialog(form.get(), dkPrint) != mrOk) return false;
  settings.Apply();
  FCopies = form->Copies();
  return true;
}

bool TPrinterSetupDialog::Execute() {
  // As in the print dialog, the settings are declared first so that they outlive the form that
  // refers to them.
  TPrinterSettings settings(Printer());
  std::unique_ptr<TPrinterSetupForm> form(new TPrinterSetupForm(settings));
  if (RunScriptedDialog(form.get(), dkPrinterSetup) != mrOk) return false;
  settings.Apply();
  return true;
}
