/*
 * Runs the file dialogs as components that outlive their form: settings are kept in fields, copied
 * into a newly created form for each run and read back when it closes. Execute guards against
 * re-entry and calls DoExecute, which creates the form, fills it through InitForm, runs it and
 * collects the outcome with ReadFormResults. While a run lasts, FForm points at the form, and the
 * setters that check it pass changes on at once. Geometry and a few options can also be saved to a
 * stream or the registry, in a fixed field order that reader and writer share. The save variants
 * add captions, default options and the published properties.
 */
#include "shell/RzShellDialog.h"

#include "platform/classes/Application.h"
#include "platform/controls/DialogScript.h"
#include "platform/system/MemoryStream.h"
#include "shell/RzShellList.h"
#include "widgets/RzBitBtn.h"

namespace {

// The longest state record the settings store may hand back.
constexpr Integer kStateCapacity = 128;

// Writes the value's raw bytes, so the record has the machine's byte order and its layout depends
// on T. Callers name a fixed-width type and use the same one in ReadValue.
template <class T>
void WriteValue(TStream& Stream, T Value) {
  Stream.WriteBuffer(&Value, sizeof(Value));
}
template <class T>
T ReadValue(TStream& Stream) {
  T value{};
  Stream.ReadBuffer(&value, sizeof(value));
  return value;
}

// Keeps the screen's cursor as it was when the run started, whatever happens in the run.
class TScreenCursorKeeper {
public:
  // The initialiser runs before the body, so the old cursor is remembered before the hourglass
  // replaces it.
  TScreenCursorKeeper() : FCursor(ScreenObject()->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TScreenCursorKeeper() { Screen->SetCursor(FCursor); }

private:
  TCursor FCursor;
};

}  // namespace

// ---- TRzShellDialog -----------------------------------------------------------------------------

const TClassInfo& TRzShellDialog::StaticClassInfo() {
  using C = TRzShellDialog;
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TRzShellDialog").Build();
  return info;
}

TRzShellDialog::TRzShellDialog(TComponent* AOwner) : TComponent(AOwner) {}

// One run at a time for each component. The check comes before the guard object exists, so a
// rejected nested call leaves the flag of the outer run set.
bool TRzShellDialog::Execute() {
  if (FExecuting) throw Exception(ClassName() + u" already executing");
  FExecuting = true;
  // Resets the flag on return and on an exception alike; otherwise one failed run would block
  // later ones.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FExecuting};
  return DoExecute();
}

void TRzShellDialog::DoInitialized() {
  if (OnInitialized.Assigned()) OnInitialized(this);
}

// The fields carry no tags, so order and widths must match WriteStateToStream exactly. This part
// takes 4 * 4 + 2 = 18 bytes, and TRzFileDialog appends its own after it.
void TRzShellDialog::ReadStateFromStream(TStream& Stream) {
  FFormLeft = ReadValue<int32_t>(Stream);
  FFormTop = ReadValue<int32_t>(Stream);
  FFormWidth = ReadValue<int32_t>(Stream);
  FFormHeight = ReadValue<int32_t>(Stream);
  FWindowState = static_cast<TWindowState>(ReadValue<uint8_t>(Stream));
  FFormPosition = static_cast<TPosition>(ReadValue<uint8_t>(Stream));
}

void TRzShellDialog::WriteStateToStream(TStream& Stream) {
  WriteValue<int32_t>(Stream, FFormLeft);
  WriteValue<int32_t>(Stream, FFormTop);
  WriteValue<int32_t>(Stream, FFormWidth);
  WriteValue<int32_t>(Stream, FFormHeight);
  WriteValue<uint8_t>(Stream, static_cast<uint8_t>(FWindowState));
  WriteValue<uint8_t>(Stream, static_cast<uint8_t>(FFormPosition));
}

// Copies the stored value into a memory stream so that the stream reader can parse it. The key is
// opened for reading and is not created when absent. A record that outgrows kStateCapacity would
// not fit the buffer; the file dialog's 23 bytes do.
void TRzShellDialog::ReadStateFromRegistry(HKEY BaseKey, const String& SubKeyName, const String& ValueName) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(BaseKey);
  registry.OpenKey(SubKeyName, false);
  Byte buffer[kStateCapacity];
  const Integer size = registry.ReadBinaryData(ValueName, buffer, kStateCapacity);
  TMemoryStream stream;
  stream.WriteBuffer(buffer, size);
  // Writing left the position at the end, so without this step the reader would find nothing.
  stream.SetPosition(0);
  ReadStateFromStream(stream);
}

void TRzShellDialog::WriteStateToRegistry(HKEY BaseKey, const String& SubKeyName, const String& ValueName) {
  TRegistry registry;
  registry.SetRootKey(BaseKey);
  // Unlike the reading side, this creates the key when it does not exist yet.
  registry.OpenKey(SubKeyName, true);
  TMemoryStream stream;
  WriteStateToStream(stream);
  registry.WriteBinaryData(ValueName, stream.Memory(), static_cast<Integer>(stream.Size()));
}

// ---- TRzFileDialog ------------------------------------------------------------------------------

const TClassInfo& TRzFileDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TRzFileDialog, TRzShellDialog>(u"TRzFileDialog").Build();
  return info;
}

// Both lists exist from construction on, so the methods below use FFiles without a null check.
TRzFileDialog::TRzFileDialog(TComponent* AOwner)
    : TRzShellDialog(AOwner), FHistoryList(std::make_unique<TStringList>()), FFiles(std::make_unique<TStringList>()) {}

TRzFileDialog::~TRzFileDialog() = default;

// During a run the form's current name counts. Otherwise it is the first of the files from the
// last run or from SetFileName, and empty when there are none.
String TRzFileDialog::FileName() {
  if (FForm != nullptr) return FForm->FileName();
  return FFiles->Count() > 0 ? FFiles->Strings(0) : String();
}

// Replaces the whole list, so the further files of an earlier multiple selection are dropped.
void TRzFileDialog::SetFileName(const String& Value) {
  FFiles->Clear();
  FFiles->Add(Value);
  if (FForm != nullptr) FForm->SetFileName(Value);
}

// The field is stored first and a running form is told as well; the setters below follow the same
// pattern. Without a form the value waits for InitForm.
void TRzFileDialog::SetOptions(TRzOpenSaveOptions Value) {
  FOptions = Value;
  if (FForm != nullptr) FForm->SetOptions(Value);
}

void TRzFileDialog::SetFilter(const String& Value) {
  FFilter = Value;
  if (FForm != nullptr) FForm->SetFilter(Value);
}

// Asks the running form, because the user may have switched the filter there; the field catches up
// in ReadFormResults.
Integer TRzFileDialog::FilterIndex() const { return FForm != nullptr ? FForm->FilterIndex() : FFilterIndex; }

void TRzFileDialog::SetFilterIndex(Integer Value) {
  FFilterIndex = Value;
  if (FForm != nullptr) FForm->SetFilterIndex(Value);
}

void TRzFileDialog::SetFormSplitterPos(Integer Value) {
  FFormSplitterPos = Value;
  if (FForm != nullptr) FForm->SetFormSplitterPos(Value);
}

void TRzFileDialog::SetOnAddListItem(const TRzShAddItemEvent& Value) {
  FOnAddListItem = Value;
  if (FForm != nullptr) FForm->SetOnAddListItem(Value);
}

void TRzFileDialog::SetOnAddTreeItem(const TRzShAddItemEvent& Value) {
  FOnAddTreeItem = Value;
  if (FForm != nullptr) FForm->SetOnAddTreeItem(Value);
}

// The form is handed to the caller, and DoExecute destroys it at the end of the run.
TRzShellOpenSaveForm* TRzFileDialog::CreateForm() {
  return TCustomForm::Create<TRzShellOpenSaveForm>(Application);
}

// Runs before FForm is set and before the form is shown, so it reads the stored fields. A setting
// that is to survive from one run to the next must be passed here and fetched again in
// ReadFormResults.
void TRzFileDialog::InitForm(TRzShellOpenSaveForm* Form) {
  Form->SetOnAddListItem(FOnAddListItem);
  Form->SetOnAddTreeItem(FOnAddTreeItem);
  Form->SetOnAddComboItem(FOnAddComboItem);
  Form->OnFormClose = OnFormClose;
  Form->OnFormShow = OnFormShow;
  Form->OnTypeChanged = OnTypeChanged;
  Form->OnFolderChanged = OnFolderChanged;
  Form->OnSelectionChanged = OnSelectionChanged;
  Form->SetInitialDir(FInitialDir);
  Form->SetFileName(FFiles->Count() > 0 ? FFiles->Strings(0) : String());
  Form->SetDefaultExt(FDefaultExt);
  Form->SetPosition(FormPosition());
  // The stored corner matters for a designed position alone; with others, such as poScreenCenter,
  // the form is placed by that rule.
  if (FormPosition() == poDesigned) {
    Form->SetLeft(FormLeft());
    Form->SetTop(FormTop());
  }
  Form->SetOptions(FOptions);
  // The published default of -1 means no stored size, so the form keeps its own width and height.
  if (FormWidth() > 0) Form->SetWidth(FormWidth());
  if (FormHeight() > 0) Form->SetHeight(FormHeight());
  Form->SetWindowState(FormWindowState());
  Form->SetFilter(FFilter);
  // The index refers to an entry of the filter set just before.
  Form->SetFilterIndex(FFilterIndex);
  Form->SetFormSplitterPos(FFormSplitterPos);
  Form->InitFraming(FrameColor(), FrameStyle(), FramingPreference(), FrameVisible());
  Form->InitHotTracking(ButtonColor(), HotTrack(), HotTrackColorType(), HotTrackColor(), HighlightColor());
  Form->InitShowButtonGlyphs(ShowButtonGlyphs());
  Form->InitToolButtons(ToolBtnGradientColorStyle(), ToolBtnSelectionColorStart(), ToolBtnVisualStyle(),
                        ToolBtnSelectionFrameColor(), ToolBtnSelectionColorStop());
  Form->LookInLabel()->SetCaption(u"Look &in:");
  Form->FilesOfTypeLabel()->SetCaption(u"Files of &type:");
  Form->HelpContext = FHelpContext;
  Form->OnFormHelp = OnHelp;
}

// Called after accept and cancel alike, so FFiles also takes whatever the form lists after a
// cancel. Callers should go by the result of Execute before using the files.
void TRzFileDialog::ReadFormResults(TRzShellOpenSaveForm* Form) {
  FOptions = Form->Options();
  FFiles->Assign(Form->Files());
  // A maximised form keeps the rectangle it goes back to: that one is stored.
  const TRect bounds = Form->RestoredBounds();
  SetFormLeft(bounds.Left);
  SetFormTop(bounds.Top);
  SetFormWidth(bounds.Width());
  SetFormHeight(bounds.Height());
  // Stored apart from the rectangle, so a form closed maximised can open maximised again and still
  // return to its former size.
  SetFormWindowState(Form->WindowState());
  SetFormPosition(Form->Position());
  FFilterIndex = Form->FilterIndex();
  FFormSplitterPos = Form->FormSplitterPos();
}

bool TRzFileDialog::DoExecute() {
  if (FForm != nullptr) throw Exception(Name() + u" already executing");
  // Declared first and so destroyed last: the old cursor comes back after the form is gone, also
  // when creation or setup raises.
  TScreenCursorKeeper cursor;
  std::unique_ptr<TRzShellOpenSaveForm> form(CreateForm());
  InitForm(form.get());
  // From here on the setters reach the form.
  FForm = form.get();
  // Locals are destroyed in reverse order, so FForm is nulled before the form is deleted. No
  // setter or getter can then follow a dangling pointer, even after an exception.
  struct TForget {
    TRzShellOpenSaveForm*& Form;
    ~TForget() { Form = nullptr; }
  } forget{FForm};
  // Fires once the form is filled and reachable through FForm, so a handler that changes Options
  // or Filter here changes the form about to be shown.
  DoInitialized();
  // Through the dialog script, so tests drive the form as a user would.
  const bool accepted = RunScriptedDialog(form.get(), dkSave) == mrOk;
  // Cancel brings the geometry and the options back as well.
  ReadFormResults(form.get());
  return accepted;
}

// Writes the fields directly and does not tell a running form, whose values would overwrite them
// at the end of the run. Load the state before Execute.
void TRzFileDialog::ReadStateFromStream(TStream& Stream) {
  TRzShellDialog::ReadStateFromStream(Stream);
  // Of the options, just the visibility of the tree is stored, as one byte after the 18 of the
  // base part. The other options keep their present values.
  if (ReadValue<uint8_t>(Stream) != 0)
    FOptions.Include(osoShowTree);
  else
    FOptions.Exclude(osoShowTree);
  FFormSplitterPos = ReadValue<int32_t>(Stream);
}

// Must mirror ReadStateFromStream: base part, tree byte, splitter position, which makes 18 + 1 + 4
// = 23 bytes.
void TRzFileDialog::WriteStateToStream(TStream& Stream) {
  TRzShellDialog::WriteStateToStream(Stream);
  WriteValue<uint8_t>(Stream, FOptions.Contains(osoShowTree) ? 1 : 0);
  WriteValue<int32_t>(Stream, FFormSplitterPos);
}

// ---- the save variant ---------------------------------------------------------------------------

const TClassInfo& TRzCustomSaveDialog::StaticClassInfo() {
  // Publishes no properties of its own; TRzSaveDialog does that.
  static const TClassInfo info =
      TClassBuilder<TRzCustomSaveDialog, TRzFileDialog>(u"TRzCustomSaveDialog").Build();
  return info;
}

// The same constant is the declared default of the Options property in TRzSaveDialog; change both
// together.
TRzCustomSaveDialog::TRzCustomSaveDialog(TComponent* AOwner) : TRzFileDialog(AOwner) {
  SetOptions(kDefaultSaveDialogOptions);
}

// The base fills the form first, then the save wording is put on top. An empty title falls back to
// "Save As".
void TRzCustomSaveDialog::InitForm(TRzShellOpenSaveForm* Form) {
  TRzFileDialog::InitForm(Form);
  Form->SetCaption(Title().empty() ? String(u"Save As") : Title());
  Form->OpenButton()->SetCaption(u"&Save");
}

const TClassInfo& TRzSaveDialog::StaticClassInfo() {
  using C = TRzSaveDialog;
  // The lambda runs once, on the first call, and the finished description is shared by later
  // calls.
  static const TClassInfo info = [] {
    // The names come without values, so their order has to follow that of the enumerators. They
    // are registered before the Options property, which uses them, is described.
    RegisterEnum<TRzOpenSaveOption>(
        {u"osoAllowMultiselect", u"osoCreatePrompt", u"osoExtensionDifferent", u"osoFileMustExist",
         u"osoHideReadOnly", u"osoNoChangeDir", u"osoNoDereferenceLinks", u"osoNoReadOnlyReturn",
         u"osoNoTestFileCreate", u"osoNoValidate", u"osoOverwritePrompt", u"osoReadOnly", u"osoPathMustExist",
         u"osoShareAware", u"osoShowHelp", u"osoAllowTree", u"osoShowTree", u"osoShowHints",
         u"osoHideFoldersInListWhenTreeVisible", u"osoOleDrag", u"osoOleDrop", u"osoShowHidden",
         u"osoFilesCanBeFolders"});
    TClassBuilder<C, TRzCustomSaveDialog> b(u"TRzSaveDialog");
    b.Property(u"DefaultExt", &C::DefaultExt, &C::SetDefaultExt);
    b.Property(u"Title", &C::Title, &C::SetTitle);
    b.Property(u"Options", &C::Options, &C::SetOptions).Default(kDefaultSaveDialogOptions);
    b.Property(u"Filter", &C::Filter, &C::SetFilter);
    b.Property(u"FilterIndex", &C::FilterIndex, &C::SetFilterIndex).Default(1);
    b.Property(u"FormPosition", &C::FormPosition, &C::SetFormPosition).Default(poScreenCenter);
    // -1 stands for not set. InitForm ignores such a width or height, and uses the left and top
    // values just for a designed position.
    b.Property(u"FormLeft", &C::FormLeft, &C::SetFormLeft).Default(-1);
    b.Property(u"FormTop", &C::FormTop, &C::SetFormTop).Default(-1);
    b.Property(u"FormWidth", &C::FormWidth, &C::SetFormWidth).Default(-1);
    b.Property(u"FormHeight", &C::FormHeight, &C::SetFormHeight).Default(-1);
    b.Property(u"FormWindowState", &C::FormWindowState, &C::SetFormWindowState).Default(wsNormal);
    b.Property(u"FormSplitterPos", &C::FormSplitterPos, &C::SetFormSplitterPos).Default(-1);
    b.Property(u"HelpContext", &C::HelpContext, &C::SetHelpContext).Default(NativeInt{0});
    b.Property(u"InitialDir", &C::InitialDir, &C::SetInitialDir);
    b.Property(u"FrameColor", &C::FrameColor, &C::SetFrameColor).Default(clBtnShadow);
    b.Property(u"FrameStyle", &C::FrameStyle, &C::SetFrameStyle).Default(Rz::fsFlat);
    b.Property(u"FrameVisible", &C::FrameVisible, &C::SetFrameVisible).Default(false);
    b.Property(u"FramingPreference", &C::FramingPreference, &C::SetFramingPreference).Default(Rz::fpXPThemes);
    b.Property(u"ButtonColor", &C::ButtonColor, &C::SetButtonColor).Default(clBtnFace);
    b.Property(u"ShowButtonGlyphs", &C::ShowButtonGlyphs, &C::SetShowButtonGlyphs).Default(false);
    b.Property(u"HotTrack", &C::HotTrack, &C::SetHotTrack).Default(false);
    b.Property(u"HighlightColor", &C::HighlightColor, &C::SetHighlightColor).Default(clHighlight);
    b.Property(u"HotTrackColor", &C::HotTrackColor, &C::SetHotTrackColor).Default(TColor(1350640));
    b.Property(u"HotTrackColorType", &C::HotTrackColorType, &C::SetHotTrackColorType).Default(Rz::htctActual);
    b.Property(u"ToolBtnGradientColorStyle", &C::ToolBtnGradientColorStyle, &C::SetToolBtnGradientColorStyle)
        .Default(Rz::gcsSystem);
    b.Property(u"ToolBtnSelectionColorStart", &C::ToolBtnSelectionColorStart, &C::SetToolBtnSelectionColorStart)
        .Default(clBtnFace);
    b.Property(u"ToolBtnSelectionColorStop", &C::ToolBtnSelectionColorStop, &C::SetToolBtnSelectionColorStop)
        .Default(clBtnShadow);
    b.Property(u"ToolBtnSelectionFrameColor", &C::ToolBtnSelectionFrameColor, &C::SetToolBtnSelectionFrameColor)
        .Default(cl3DDkShadow);
    b.Property(u"ToolBtnVisualStyle", &C::ToolBtnVisualStyle, &C::SetToolBtnVisualStyle).Default(Rz::vsWinXP);
    // The events are bound as plain members, without getter or setter.
    b.Property(u"OnInitialized", &C::OnInitialized);
    b.Property(u"OnFormShow", &C::OnFormShow);
    b.Property(u"OnFormClose", &C::OnFormClose);
    b.Property(u"OnFolderChanged", &C::OnFolderChanged);
    b.Property(u"OnSelectionChanged", &C::OnSelectionChanged);
    b.Property(u"OnTypeChanged", &C::OnTypeChanged);
    // These three bind the fields themselves and bypass SetOnAddListItem and SetOnAddTreeItem, so
    // a handler assigned through the property reaches the form at the next InitForm.
    b.Property(u"OnAddListItem", &C::FOnAddListItem);
    b.Property(u"OnAddTreeItem", &C::FOnAddTreeItem);
    b.Property(u"OnAddComboItem", &C::FOnAddComboItem);
    b.Property(u"OnHelp", &C::OnHelp);
    b.Property(u"HistoryList", &C::HistoryList, &C::SetHistoryList);
    return b.Build();
  }();
  return info;
}
