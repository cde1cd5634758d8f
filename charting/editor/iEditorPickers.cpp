// The editor kit's pickers and paint box.

#include "charting/editor/iEditorPickers.h"

#include "charting/editor/iCommonDialogs.h"
#include "charting/editor/iValueConverterEdit.h"
#include "platform/controls/ControlMessages.h"
#include "platform/system/FileUtils.h"

namespace {

// Implements the small controls through which a user picks a colour, font, file or converted value
// in a modal dialog. A click or double click seeds the dialog from the control's stored value,
// runs it, and stops there when it is cancelled. On confirmation the new value is stored first and
// reported afterwards, so OnChange handlers read the new state. The colour, font and file pickers
// tell the owner form themselves; the value converter passes its result through the associated
// edit. The paint box only forwards painting to its event.
constexpr Integer kPickerButtonSize = 21;
constexpr LRESULT kWantsAllKeysAndTab = DLGC_WANTALLKEYS | DLGC_WANTTAB;

// The dialog's starting name: a folder alone gets "Untitled" so the user sees a name to change.
String InitialFileName(const String& FileName) {
  // The empty test must come first, because back() on an empty string is undefined. With a
  // backslash as PathDelim, "C:\Data\" becomes "C:\Data\Untitled", while "C:\Data\a.txt" and an
  // empty name pass through unchanged.
  return !FileName.empty() && FileName.back() == PathDelim ? FileName + u"Untitled" : FileName;
}

}  // namespace

// ---- class tables --------------------------------------------------------------------------------

const TClassInfo& TiComponentEditorColorPicker::StaticClassInfo() {
  // The table is a function-local static: the lambda runs once, on the first call, and later calls
  // return the same object, so the reference stays valid.
  static const TClassInfo info = [] {
    using C = TiComponentEditorColorPicker;
    return TClassBuilder<C, TCustomControl>(u"TiComponentEditorColorPicker")
        .Property(u"OnChange", &C::OnChange)
        .Redeclare(u"TabOrder")
        .Build();
  }();
  return info;
}

const TClassInfo& TiComponentEditorDialogButton::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiComponentEditorDialogButton;
    return TClassBuilder<C, TiComponentEditorButton>(u"TiComponentEditorDialogButton")
        .Property(u"OnChange", &C::OnChange)
        .Build();
  }();
  return info;
}

const TClassInfo& TiComponentEditorFontPicker::StaticClassInfo() {
  // Adds no property of its own; OnChange comes with the dialog button named as the parent class.
  // The chosen font is reached in code through Font() and SetFont().
  static const TClassInfo info =
      TClassBuilder<TiComponentEditorFontPicker, TiComponentEditorDialogButton>(u"TiComponentEditorFontPicker").Build();
  return info;
}

const TClassInfo& TiComponentEditorOpenPicker::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiComponentEditorOpenPicker;
    return TClassBuilder<C, TiComponentEditorDialogButton>(u"TiComponentEditorOpenPicker")
        .Property(u"FileName", &C::FileName, &C::SetFileName)
        .Property(u"Filter", &C::Filter, &C::SetFilter)
        .Property(u"DefaultExt", &C::DefaultExt, &C::SetDefaultExt)
        .Property(u"DefaultDir", &C::DefaultDir, &C::SetDefaultDir)
        .Property(u"FileMustExist", &C::FileMustExist, &C::SetFileMustExist)
        .Property(u"AllowMultiSelect", &C::AllowMultiSelect, &C::SetAllowMultiSelect)
        .Build();
  }();
  return info;
}

const TClassInfo& TiComponentEditorSavePicker::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiComponentEditorSavePicker;
    return TClassBuilder<C, TiComponentEditorDialogButton>(u"TiComponentEditorSavePicker")
        .Property(u"FileName", &C::FileName, &C::SetFileName)
        .Property(u"Filter", &C::Filter, &C::SetFilter)
        .Property(u"FilterIndex", &C::FilterIndex, &C::SetFilterIndex)
        .Property(u"DefaultExt", &C::DefaultExt, &C::SetDefaultExt)
        .Property(u"DefaultDir", &C::DefaultDir, &C::SetDefaultDir)
        .Build();
  }();
  return info;
}

const TClassInfo& TiComponentEditorValueConverterPicker::StaticClassInfo() {
  static const TClassInfo info = [] {
    // The names stand in the enum's declaration order, 0 to 2, and are registered before the
    // builder takes DefaultPage, whose type is this enum. A new page type needs its name here and
    // its sheet in kPages in Click.
    RegisterEnum<TiValueConverterPageType>({u"ivcptInterval", u"ivcptDateTime", u"ivcptPrice32nd"});
    using C = TiComponentEditorValueConverterPicker;
    return TClassBuilder<C, TiComponentEditorDialogButton>(u"TiComponentEditorValueConverterPicker")
        .Property(u"Associate", &C::Associate, &C::SetAssociate)
        .Property(u"DateTime", &C::DateTime, &C::SetDateTime)
        .Property(u"DefaultPage", &C::DefaultPage, &C::SetDefaultPage)
        .Property(u"TranslationMethod", &C::TranslationMethod)
        .Build();
  }();
  return info;
}

const TClassInfo& TiPaintBox::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPaintBox, TCustomControl>(u"TiPaintBox")
                                     .Property(u"OnPaint", &TiPaintBox::OnPaint)
                                     .Build();
  return info;
}

// ---- colour picker -------------------------------------------------------------------------------

TiComponentEditorColorPicker::TiComponentEditorColorPicker(TComponent* AOwner)
    : TCustomControl(AOwner), FButton(new TiComponentEditorButton(this)) {
  FButton->SetParent(this);
  FButton->SetCaption(u"...");
  FButton->Font()->SetStyle(TFontStyles{fsBold});
  FButton->OnClick = TNotifyEvent(this, &TiComponentEditorColorPicker::ButtonClick);
  SetTabStop(true);
  // Calls the override below, which also places the button. That needs FButton, which the
  // initialiser list has already created.
  SetBounds(Left(), Top(), 47, 21);
}

void TiComponentEditorColorPicker::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // At the starting width of 47 the button begins at 47 - 21 = 26 and fills the rest.
  FButton->SetBounds(AWidth - kPickerButtonSize, 0, kPickerButtonSize, AHeight);
}

void TiComponentEditorColorPicker::SetColor(TColor Value) {
  // Setting the same colour again costs no repaint.
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

void TiComponentEditorColorPicker::Disable() {
  SetEnabled(false);
  // The button is a control of its own, so it is switched along with the swatch. FColor is kept
  // and shows again after Enable.
  FButton->SetEnabled(false);
  Invalidate();
}

void TiComponentEditorColorPicker::Enable() {
  SetEnabled(true);
  FButton->SetEnabled(true);
  Invalidate();
}

void TiComponentEditorColorPicker::Paint() {
  TCanvas* c = Canvas();
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Enabled() ? FColor : clBtnFace);
  // Stops one pixel short of the button: at width 47 the right edge is 47 - 21 - 1 = 25 and the
  // button starts at 26, leaving a gap between them.
  c->Rectangle(0, 0, Width() - kPickerButtonSize - 1, Height());
}

void TiComponentEditorColorPicker::ButtonClick(TObject*) { ChooseColor(); }

void TiComponentEditorColorPicker::DblClick() {
  TCustomControl::DblClick();
  ChooseColor();
}

void TiComponentEditorColorPicker::ChooseColor() {
  TiColorDialog dialog(this);
  dialog.SetColor(FColor);
  if (!dialog.Execute()) return;
  // Assigned directly and not through SetColor, and reported without a comparison: confirming the
  // dialog counts as a change even when the colour is the same.
  FColor = dialog.Color();
  iEditorKit::NotifyUserChange(Owner());
  Invalidate();
  if (OnChange) OnChange(this);
}

void TiComponentEditorColorPicker::Dispatch(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  // Set after the inherited handling so that this answer is the one that stands. It makes Windows
  // send Tab and the other dialog keys to the control, which is how a Tab reaches KeyPress.
  if (Message.Msg == WM_GETDLGCODE) Message.Result = kWantsAllKeysAndTab;
}

void TiComponentEditorColorPicker::KeyPress(Char& Key) {
  // A character the kit's Tab handling has taken goes no further; the others get the inherited
  // treatment.
  if (!iEditorKit::HandleTabChar(Owner(), Key)) TCustomControl::KeyPress(Key);
}

// ---- dialog buttons ------------------------------------------------------------------------------

TiComponentEditorDialogButton::TiComponentEditorDialogButton(TComponent* AOwner) : TiComponentEditorButton(AOwner) {
  SetTabStop(true);
}

void TiComponentEditorDialogButton::Dispatch(TMessage& Message) {
  TiComponentEditorButton::Dispatch(Message);
  if (Message.Msg == WM_GETDLGCODE) Message.Result = kWantsAllKeysAndTab;
}

void TiComponentEditorDialogButton::ReportChange() {
  // Callers store the new value before calling this. The form is told before OnChange runs, so a
  // handler finds the form already notified.
  iEditorKit::NotifyUserChange(Owner());
  Invalidate();
  if (OnChange) OnChange(this);
}

TiComponentEditorFontPicker::TiComponentEditorFontPicker(TComponent* AOwner)
    : TiComponentEditorDialogButton(AOwner), FFont(std::make_unique<TFont>()) {
  SetCaption(u"Font");
  SetBounds(Left(), Top(), 75, 25);
}

void TiComponentEditorFontPicker::Click() {
  TiComponentEditorDialogButton::Click();
  TiFontDialog dialog(this);
  dialog.SetFont(FFont.get());
  if (!dialog.Execute()) return;
  // Copies into the existing font object instead of replacing it, so a pointer obtained from
  // Font() stays valid.
  FFont->Assign(dialog.Font());
  ReportChange();
}

TiComponentEditorOpenPicker::TiComponentEditorOpenPicker(TComponent* AOwner)
    : TiComponentEditorDialogButton(AOwner), FFiles(std::make_unique<TStringList>()) {
  SetCaption(u"Open");
  SetBounds(Left(), Top(), 75, 25);
}

void TiComponentEditorOpenPicker::Click() {
  TiComponentEditorDialogButton::Click();
  TiOpenDialog dialog(this);
  dialog.SetFileMustExist(FFileMustExist);
  dialog.SetFileName(InitialFileName(FFileName));
  dialog.SetFilter(FFilter);
  dialog.SetDefaultExt(FDefaultExt);
  dialog.SetDefaultDir(FDefaultDir);
  dialog.SetAllowMultiSelect(FAllowMultiSelect);
  FDefaultDirUsed = true;
  if (!dialog.Execute()) return;
  FFileName = dialog.FileName();
  // Name and list are both stored before the report, so a handler may read either. After a cancel
  // both still hold the previous choice.
  FFiles->Assign(dialog.Files());
  ReportChange();
}

TiComponentEditorSavePicker::TiComponentEditorSavePicker(TComponent* AOwner) : TiComponentEditorDialogButton(AOwner) {
  SetCaption(u"Save");
  SetBounds(Left(), Top(), 75, 25);
}

bool TiComponentEditorSavePicker::Execute() {
  TiSaveDialog dialog(this);
  dialog.SetFileName(InitialFileName(FFileName));
  dialog.SetFilter(FFilter);
  dialog.SetFilterIndex(FFilterIndex);
  dialog.SetDefaultExt(FDefaultExt);
  if (!FDefaultDirUsed) {
    dialog.SetDefaultDir(FDefaultDir);
    // Set before the dialog runs, so a cancelled first run uses up the default folder too, and a
    // DefaultDir set later is no longer handed over.
    FDefaultDirUsed = true;
  }
  if (!dialog.Execute()) return false;
  FFileName = dialog.FileName();
  ReportChange();
  return true;
}

void TiComponentEditorSavePicker::Click() {
  TiComponentEditorDialogButton::Click();
  Execute();
}

// ---- value converter picker ----------------------------------------------------------------------

TiComponentEditorValueConverterPicker::TiComponentEditorValueConverterPicker(TComponent* AOwner)
    : TiComponentEditorDialogButton(AOwner) {
  SetCaption(u"...");
  SetBounds(Left(), Top(), 21, 21);
}

// Withdraws the free notification, so the edit does not keep a reference to a picker that is gone.
TiComponentEditorValueConverterPicker::~TiComponentEditorValueConverterPicker() { SetAssociate(nullptr); }

void TiComponentEditorValueConverterPicker::SetAssociate(TiComponentEditorEdit* Value) {
  if (FAssociate != nullptr) FAssociate->RemoveFreeNotification(this);
  FAssociate = Value;
  if (FAssociate == nullptr) return;
  FAssociate->FreeNotification(this);
  // The place is worked out once, on assignment: an edit at 10 with width 80 puts the picker at
  // 90. The picker keeps its own width and takes the edit's top and height.
  SetBounds(FAssociate->Left() + FAssociate->Width(), FAssociate->Top(), Width(), FAssociate->Height());
}

void TiComponentEditorValueConverterPicker::Notification(TComponent* AComponent, TOperation Operation) {
  TiComponentEditorDialogButton::Notification(AComponent, Operation);
  // When the edit is destroyed first, the pointer is dropped here; otherwise the destructor and
  // Click would use a dead edit.
  if (Operation == opRemove && AComponent == FAssociate) FAssociate = nullptr;
}

void TiComponentEditorValueConverterPicker::Click() {
  TiComponentEditorDialogButton::Click();
  std::unique_ptr<TiValueConverterEditForm> form(TCustomForm::Create<TiValueConverterEditForm>(this));
  static const Char* const kPages[] = {u"IntervalTabSheet", u"DateTimeTabSheet", u"Price32TabSheet"};
  auto* pages = dynamic_cast<TPageControl*>(form->FindComponent(u"PageControl"));
  // kPages is indexed by the enum value, so its order must match TiValueConverterPageType. If the
  // sheet or the page control is not found, the form keeps the page it opened with.
  auto* page = dynamic_cast<TTabSheet*>(form->FindComponent(kPages[FDefaultPage]));
  if (pages != nullptr && page != nullptr) pages->SetActivePage(page);
  if (TranslationMethod) TranslationMethod(form.get());
  // The edit's text takes precedence over the stored FDateTime. Text that is not a number starts
  // the form at 0.
  form->SetValue(FAssociate != nullptr ? FAssociate->AsFloat() : FDateTime);
  if (form->ShowModal() != mrOk) return;
  FDateTime = form->Value();
  // The edit formats the value, tells the form and commits, as if the user had typed it, so
  // ReportChange is not called here as well.
  if (FAssociate != nullptr) FAssociate->SetDoubleWithEvent(FDateTime);
  if (OnChange) OnChange(this);
}

// ---- paint box -----------------------------------------------------------------------------------

TiPaintBox::TiPaintBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetDoubleBuffered(true);
  // csOpaque declares that the control covers its whole area, so the OnPaint handler has to fill
  // all of it; parts it leaves out are not painted by the parent behind it.
  FControlStyle.Include(csOpaque);
}

void TiPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}
