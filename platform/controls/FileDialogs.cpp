// The open and save dialog components over the file dialog form.

#include "platform/controls/FileDialogs.h"

#include "platform/controls/FileDialogForm.h"
#include "platform/controls/TestDriver.h"

// Runs an open or save dialog as one round trip. Execute copies the component's properties into a
// setup, builds a form from it, lets the dialog script run that form, and copies the results back
// only after an accepted answer. The save dialog shares all of this and differs only in the kind
// it reports. A queued input step works from the other side, typing into the showing form as a
// user would.
const TClassInfo& TOpenDialog::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TOpenDialog, TCommonDialog>(u"TOpenDialog")
          .Property(u"DefaultExt", &TOpenDialog::DefaultExt, &TOpenDialog::SetDefaultExt)
          .Property(u"FileName", &TOpenDialog::FileName, &TOpenDialog::SetFileName)
          .Property(u"Filter", &TOpenDialog::Filter, &TOpenDialog::SetFilter)
          .Property(u"FilterIndex", &TOpenDialog::FilterIndex, &TOpenDialog::SetFilterIndex)
          .Default(1)
          .Property(u"InitialDir", &TOpenDialog::InitialDir, &TOpenDialog::SetInitialDir)
          .Property(u"Options", &TOpenDialog::Options, &TOpenDialog::SetOptions)
          .Default(TOpenOptions{ofHideReadOnly, ofEnableSizing}.Bits())
          .Property(u"Title", &TOpenDialog::Title, &TOpenDialog::SetTitle)
          .Build();
  return info;
}

const TClassInfo& TSaveDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TSaveDialog, TOpenDialog>(u"TSaveDialog").Build();
  return info;
}

namespace {
// The constant exists for its initialiser, which registers the names during static initialisation.
// The list carries no values, so it must stay in the order of TOpenOption's enumerators.
const bool kEnumNames = [] {
  RegisterEnum<TOpenOption>({u"ofReadOnly", u"ofOverwritePrompt", u"ofHideReadOnly", u"ofNoChangeDir", u"ofShowHelp",
                             u"ofNoValidate", u"ofAllowMultiSelect", u"ofExtensionDifferent", u"ofPathMustExist",
                             u"ofFileMustExist", u"ofCreatePrompt", u"ofShareAware", u"ofNoReadOnlyReturn",
                             u"ofNoTestFileCreate", u"ofNoNetworkButton", u"ofNoLongNames", u"ofOldStyleDialog",
                             u"ofNoDereferenceLinks", u"ofEnableIncludeNotify", u"ofEnableSizing",
                             u"ofDontAddToRecent", u"ofForceShowHidden"});
  return true;
}();
}  // namespace

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

bool TOpenDialog::Execute() {
  TFileDialogSetup setup;
  setup.Kind = Kind();
  setup.Title = FTitle;
  setup.FileName = FFileName;
  // "Text|*.txt;*.text|All|*.*" splits into four parts, which pair up into two filters, the first
  // with two masks.
  setup.Filters = PairFileFilters(SplitText(FFilter, u'|'));
  setup.FilterIndex = FFilterIndex;
  setup.InitialDir = FInitialDir;
  setup.DefaultExt = FDefaultExt;
  setup.Options = FOptions;
  auto form = std::make_unique<TFileDialogForm>(setup);
  // Called once the form is built but before it is shown, so an override can still add to it.
  PrepareForm(form.get());
  // A script may close the form with OK without a name accepted: that is no answer.
  if (RunScriptedDialog(form.get(), setup.Kind) != mrOk || form->Files().empty()) return false;

  FFiles->Clear();
  for (const String& file : form->Files()) FFiles->Add(file);
  // The test above guarantees a first file. Name, filter index and options overwrite the inputs,
  // so the next Execute starts from this answer.
  FFileName = form->Files().front();
  FFilterIndex = form->FilterIndex();
  FOptions = form->ResultOptions();
  return true;
}

void QueueFileDialogInput(const String& Text) {
  // Text is captured by value because the step outlives this call.
  QueueDialogStep([Text](TForm* Dialog) {
    auto* edit = TTestDriver::Find<TWinControl>(Dialog, u"FileNameEdit");
    if (edit == nullptr) throw EInvalidOperation(u"The dialog \"%s\" has no file name field", {Dialog->Caption()});
    // The typing calls below name no control, so the field needs the focus first.
    Dialog->FocusControl(edit);
    // Drops any suggested name, which would otherwise mix with the typed text.
    edit->SetText(String());
    TTestDriver::TypeText(Text);
    TTestDriver::Key(VK_RETURN);
    if (Dialog->ModalResult() == mrNone)
      throw EInvalidOperation(u"The dialog \"%s\" did not accept \"%s\"", {Dialog->Caption(), Text});
  });
}
