// TiPlotEditorForm: what its buttons, pickers and menu items do, and the refresh steps that only
// some kinds have (channel statistics and class, log controls, the title label's Remove button).

#include "charting/editor/iPlotEditor.h"

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iPlotLayoutViewer.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iXYPlotChannel.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"

namespace {
// Carries out what the user asks for through the editor's buttons, file pickers and the Layout
// page's popup menu. WireActions ties named controls to a few shared handlers, and the file
// handlers tell from the sender's name which action is meant. The handlers act on the selected
// object, the whole plot or the master, and several then refresh the pages concerned. On the
// Layout page a mouse press stores the block under it in FRightClickObject, which the popup menu
// reads when it opens and when an item is clicked. Controls are looked up by name, so the names
// here must match those in the page tables.
const char16_t* const kStatDisplays[] = {
    u"ChannelStatsPointCountDisplay", u"ChannelStatsPointCapacityDisplay", u"ChannelStatsMemoryDisplay",
    u"ChannelStatsDataPointSizeDisplay", u"ChannelStatsMaxDataPointsDisplay", u"ChannelStatsXMinDisplay",
    u"ChannelStatsXMaxDisplay", u"ChannelStatsXMeanDisplay", u"ChannelStatsYMinDisplay", u"ChannelStatsYMaxDisplay",
    u"ChannelStatsYMeanDisplay"};
// The tabs and controls only the line channel class has.
const char16_t* const kLineOnlyControls[] = {u"ChannelBarTabSheet", u"ChannelHighLowTabSheet", u"ChannelFillTabSheet",
                                             u"ChannelDigitalTabSheet", u"ChannelFastDrawCheckBox",
                                             u"ChannelInterpolationStyleComboBox"};
// The six format settings the Copy Default buttons copy, as (default control, tab control) name parts.
const std::pair<const char16_t*, const char16_t*> kFormatControls[] = {
    {u"LabelFormatStyleComboBox", u"FormatStyleComboBox"},
    {u"DateTimeFormatComboBox", u"DateTimeFormatComboBox"},
    {u"LabelPrecisionStyleComboBox", u"PrecisionStyleComboBox"},
    {u"LabelPrecisionEdit", u"PrecisionEdit"},
    {u"LabelMinLengthEdit", u"MinLengthEdit"},
    {u"LabelMinLengthAutoAdjustCheckBox", u"MinLengthAutoAdjustCheckBox"}};
}  // namespace

// Needs the pages to be built already: each name is looked up among the form's components and the
// result is used at once. A control renamed in a page table has to be renamed here too.
void TiPlotEditorForm::WireActions() {
  for (const char16_t* name : {u"ControlPropertiesSavePicker", u"ControlPropertiesOpenPicker", u"ControlDataSavePicker",
                               u"ControlDataOpenPicker", u"ControlAnnotationSavePicker",
                               u"ControlAnnotationOpenPicker", u"ControlLogFileNamePicker"})
    Control<TiComponentEditorDialogButton>(name)->OnChange =
        TNotifyEvent(this, &TiPlotEditorForm::ControlFileAction);
  for (const char16_t* name : {u"ChannelPropertiesSavePicker", u"ChannelPropertiesOpenPicker", u"ChannelDataSavePicker",
                               u"ChannelDataOpenPicker", u"ChannelLogFileNamePicker"})
    Control<TiComponentEditorDialogButton>(name)->OnChange =
        TNotifyEvent(this, &TiPlotEditorForm::ChannelFileAction);
  // The log buttons share the pickers' handlers, which is why those handlers ask for a file name
  // only in the branches that belong to a picker.
  for (const char16_t* name : {u"ControlLogActivateButton", u"ControlLogDeactivateButton"})
    Control<TButton>(name)->OnClick = TNotifyEvent(this, &TiPlotEditorForm::ControlFileAction);
  for (const char16_t* name : {u"ChannelLogActivateButton", u"ChannelLogDeactivateButton"})
    Control<TButton>(name)->OnClick = TNotifyEvent(this, &TiPlotEditorForm::ChannelFileAction);
  Control<TButton>(u"ChannelStatsRefreshButton")->OnClick =
      TNotifyEvent(this, &TiPlotEditorForm::RefreshChannelStats);
  // Connects four buttons, for example XAxisCursorCopyDefaultButton and
  // YAxisLegendCopyDefaultButton. The lambda copies y and part because it runs long after the loop
  // has ended; part points to a string literal, so it stays valid.
  for (bool y : {false, true})
    for (const char16_t* part : {u"Cursor", u"Legend"})
      Control<TButton>(String(y ? u"YAxis" : u"XAxis") + part + u"CopyDefaultButton")->OnClick =
          TNotifyEvent([this, y, part](TObject*) { CopyDefaultFormat(y, part); });
}

// Adds what the table-driven refresh can't express for the channel and label kinds; for any other
// kind it does nothing. Object is null when the list has no selection, but the channel part still
// hides or shows controls then, since that depends on the master's channel class and not on the
// selection.
void TiPlotEditorForm::AfterKindRefresh(TiPlotEditorKind Kind, TiPlotObject* Object) {
  if (Kind == iekChannel) {
    const bool xy = Master != nullptr && Master->ChannelClass() == &PlotObjectClass<TiXYPlotChannel>;
    for (const char16_t* name : kLineOnlyControls) {
      auto* control = Control<TControl>(name);
      // A tab sheet is hidden by taking away its tab, while a plain control is simply made
      // invisible.
      if (auto* sheet = dynamic_cast<TTabSheet*>(control))
        sheet->SetTabVisible(!xy);
      else
        control->SetVisible(!xy);
    }
    // The label beside the interpolation combo is found by its caption, not by a name. If the
    // caption is reworded, this comparison must be changed with it, or the label stays behind when
    // the combo is hidden.
    for (Integer i = 0; i < ComponentCount(); ++i)
      if (auto* label = dynamic_cast<TLabel*>(Components(i)))
        if (label->Caption() == u"Interpolation Style") label->SetVisible(!xy);
    // The figures on show may belong to the channel selected before, so a refresh of the channel
    // page drops them until the user asks again.
    ResetChannelStats();
    // The cast gives null for a null Object too, so the log controls are left alone when no
    // channel is selected.
    if (auto* channel = dynamic_cast<TiPlotChannelCustom*>(Object)) {
      SetLogControls(channel->LoggingActive(), u"Channel");
      Control<TiComponentEditorOpenPicker>(u"ChannelLogFileNamePicker")->SetFileName(channel->LogFileName());
    }
  }
  // Label 0 is the plot's title and can't be removed; LayoutPopup keeps the same rule for its
  // Delete item.
  if (Kind == iekLabel && Object != nullptr && Master->LabelManager()->Count() > 0)
    Control<TControl>(u"LabelRemoveButton")->SetEnabled(Object != Master->LabelManager()->GetObject(0));
}

// Asks the master for a new object, then selects the last list entry and refreshes the page. This
// counts on the new object having been appended to the list by the time the master's call returns.
// Tool bars, legends and data views can't be added here, so they return before the selection is
// touched.
void TiPlotEditorForm::AddClick(TiPlotEditorKind Kind) {
  if (Master == nullptr) return;
  switch (Kind) {
    case iekTable: Master->AddTable(); break;
    case iekXAxis: Master->AddXAxis(); break;
    case iekYAxis: Master->AddYAxis(); break;
    case iekChannel: Master->AddChannel(); break;
    case iekDataCursor: Master->AddDataCursor(); break;
    case iekLimit: Master->AddLimit(); break;
    case iekLabel: Master->AddLabel(); break;
    default: return;
  }
  FKinds[Kind].List->SelectLast();
  UpdateKind(Kind);
}

// Deletes the selected object and refreshes its page, which then shows whatever the list has
// selected now. NamesChanged comes last, after the object is gone, so the name combos are refilled
// without it.
void TiPlotEditorForm::RemoveClick(TiPlotEditorKind Kind) {
  TiComponentEditorListBox* list = FKinds[Kind].List;
  if (list->ItemIndex() < 0) return;
  list->DeleteSelectedObject();
  UpdateKind(Kind);
  // The channel page's axis combos list the axes.
  if (Kind == iekXAxis || Kind == iekYAxis) UpdateChannelEdit();
  NamesChanged();
}

// Shows a prompt in place of the eleven figures, or blanks them when no channel is selected. They
// are worked out only when the Refresh button is clicked.
void TiPlotEditorForm::ResetChannelStats() {
  const String text = Selected(iekChannel) != nullptr ? u"Click Refresh" : u"";
  for (const char16_t* name : kStatDisplays) Control<TLabel>(name)->SetCaption(text);
}

void TiPlotEditorForm::RefreshChannelStats(TObject*) {
  auto* channel = dynamic_cast<TiPlotChannelCustom*>(Selected(iekChannel));
  if (channel == nullptr) return;
  auto show = [this](const char16_t* name, const String& text) { Control<TLabel>(name)->SetCaption(text); };
  show(u"ChannelStatsPointCountDisplay", IntToStr(channel->Count()));
  show(u"ChannelStatsPointCapacityDisplay", IntToStr(channel->Capacity()));
  show(u"ChannelStatsMemoryDisplay", IntToStr(channel->MemoryUsed()) + u" Bytes");
  show(u"ChannelStatsDataPointSizeDisplay", IntToStr(channel->DataPointSize()) + u" Bytes");
  show(u"ChannelStatsMaxDataPointsDisplay", IntToStr(channel->MaxDataPoints()));
  // Has to come before the six running values below are read, so that they are up to date.
  channel->ReCalcRunningMinMaxMean();
  TiPlotAxis* xAxis = channel->XAxis();
  TiPlotAxis* yAxis = channel->YAxis();
  // Shows a value the way its axis would label it; a channel without that axis gets the plain
  // number instead.
  auto format = [](TiPlotAxis* axis, double value) {
    return axis != nullptr ? axis->GetLabelText(value) : FloatToStr(value);
  };
  show(u"ChannelStatsXMinDisplay", format(xAxis, channel->RunningXMin()));
  show(u"ChannelStatsXMaxDisplay", format(xAxis, channel->RunningXMax()));
  show(u"ChannelStatsXMeanDisplay", format(xAxis, channel->RunningXMean()));
  show(u"ChannelStatsYMinDisplay", format(yAxis, channel->RunningYMin()));
  show(u"ChannelStatsYMaxDisplay", format(yAxis, channel->RunningYMax()));
  show(u"ChannelStatsYMeanDisplay", format(yAxis, channel->RunningYMean()));
}

// Copies the default label format of an axis into its Cursor or Legend tab, control by control.
// With YAxis false and Part "Legend", the value of XAxisLabelPrecisionEdit goes to
// XAxisLegendPrecisionEdit. The two controls of a pair must be of the same kind, because the
// target is cast to the type found for the source.
void TiPlotEditorForm::CopyDefaultFormat(bool YAxis, const String& Part) {
  const String prefix = YAxis ? u"YAxis" : u"XAxis";
  for (const auto& [from, to] : kFormatControls) {
    TComponent* source = FindComponent(prefix + from);
    TComponent* target = FindComponent(prefix + Part + to);
    if (auto* combo = dynamic_cast<TiComponentEditorComboBox*>(source)) {
      auto* into = static_cast<TiComponentEditorComboBox*>(target);
      // A drop-down list offers fixed choices and is copied by number, which works because both
      // combos are built from the same list. Other combos, such as the date/time format, may hold
      // text that is not in their list, so the text itself is copied.
      if (combo->Style() == csDropDownList)
        into->SetAsInteger(combo->AsInteger());
      else
        into->SetAsString(combo->AsString());
    } else if (auto* edit = dynamic_cast<TiComponentEditorEdit*>(source)) {
      static_cast<TiComponentEditorEdit*>(target)->SetAsString(edit->AsString());
    } else if (auto* check = dynamic_cast<TiComponentEditorCheckBox*>(source)) {
      static_cast<TiComponentEditorCheckBox*>(target)->SetAsBoolean(check->AsBoolean());
    }
  }
  // Runs the same change handler the controls of this page report to, so the copied settings reach
  // the selected axis.
  KindChange(YAxis ? iekYAxis : iekXAxis);
}

// Serves the Control page's pickers and its two log buttons, told apart by the sender's name. It
// does nothing until the master has set PlotComponent.
void TiPlotEditorForm::ControlFileAction(TObject* Sender) {
  if (PlotComponent == nullptr) return;
  const String name = static_cast<TComponent*>(Sender)->Name();
  // Call this only in a picker's branch: a sender that is not a save picker is taken to be an open
  // picker, which would be wrong for a button.
  auto fileName = [Sender] {
    if (auto* save = dynamic_cast<TiComponentEditorSavePicker*>(Sender)) return save->FileName();
    return static_cast<TiComponentEditorOpenPicker*>(Sender)->FileName();
  };
  if (name == u"ControlPropertiesSavePicker") {
    PlotComponent->SavePropertiesToFile(fileName());
  } else if (name == u"ControlPropertiesOpenPicker") {
    PlotComponent->LoadPropertiesFromFile(fileName());
    // A properties file can change objects of every kind, so all pages are refreshed.
    UpdateAll();
  } else if (name == u"ControlDataSavePicker") {
    PlotComponent->SaveDataToFile(fileName());
  } else if (name == u"ControlDataOpenPicker") {
    // Cleared first, so that no old data is left beside what the file brings.
    PlotComponent->ClearAllData();
    PlotComponent->LoadDataFromFile(fileName());
  } else if (name == u"ControlAnnotationSavePicker") {
    PlotComponent->SaveAnnotationsToFile(fileName());
  } else if (name == u"ControlAnnotationOpenPicker") {
    PlotComponent->LoadAnnotationsFromFile(fileName());
  } else if (name == u"ControlLogFileNamePicker") {
    // The edit is filled first because BasicPropertyChanged writes the Control page's controls
    // back to the plot; in the other order the old file name would be written.
    Control<TiComponentEditorEdit>(u"ControlLogFileNameEdit")->SetAsString(fileName());
    if (Master != nullptr) Master->BasicPropertyChanged();
  } else if (name == u"ControlLogActivateButton" || name == u"ControlLogDeactivateButton") {
    if (name == u"ControlLogActivateButton")
      PlotComponent->LogActivate(false);
    else
      PlotComponent->LogDeactivate();
    if (Master != nullptr) Master->BasicPropertyChanged();
  }
}

// The channel page's counterpart of ControlFileAction, acting on the selected channel and doing
// nothing when there is none.
void TiPlotEditorForm::ChannelFileAction(TObject* Sender) {
  auto* channel = dynamic_cast<TiPlotChannelCustom*>(Selected(iekChannel));
  if (channel == nullptr) return;
  const String name = static_cast<TComponent*>(Sender)->Name();
  auto fileName = [Sender] {
    if (auto* save = dynamic_cast<TiComponentEditorSavePicker*>(Sender)) return save->FileName();
    return static_cast<TiComponentEditorOpenPicker*>(Sender)->FileName();
  };
  if (name == u"ChannelPropertiesSavePicker") {
    channel->SavePropertiesToFile(fileName());
  } else if (name == u"ChannelPropertiesOpenPicker") {
    channel->LoadPropertiesFromFile(fileName());
    FKinds[iekChannel].List->Invalidate();
  } else if (name == u"ChannelDataSavePicker") {
    channel->SaveDataToFile(fileName());
  } else if (name == u"ChannelDataOpenPicker") {
    channel->LoadDataFromFile(fileName(), true);
  } else if (name == u"ChannelLogFileNamePicker") {
    // As on the Control page, the name goes into the edit first, and KindChange then writes the
    // page into the channel.
    Control<TiComponentEditorEdit>(u"ChannelLogFileNameEdit")->SetAsString(fileName());
    KindChange(iekChannel);
  } else if (name == u"ChannelLogActivateButton" || name == u"ChannelLogDeactivateButton") {
    if (name == u"ChannelLogActivateButton")
      channel->LogActivate(false);
    else
      channel->LogDeactivate();
    // Refreshes the page so that its log controls follow the new logging state.
    UpdateChannelEdit();
  }
}

// ---- The Layout page -------------------------------------------------------------------------

void TiPlotEditorForm::BuildLayoutPage(TTabSheet* Sheet) {
  // The form owns the viewer, while the sheet is only its parent on screen. PageChange relies on
  // that parent to recognise the Layout page.
  FLayoutViewer = new TiPlotLayoutViewer(this);
  FLayoutViewer->SetName(u"iPlotLayoutViewer");
  FLayoutViewer->SetParent(Sheet);
  FLayoutViewer->SetAlign(alClient);
  // A drag in the viewer has already changed the plot; the pages show the new places.
  FLayoutViewer->OnChange = TNotifyEvent([this](TObject*) { UpdateAll(); });
  // The popup menu acts on the object the press was over (none over empty space).
  FLayoutViewer->OnMouseDown = TMouseEvent([this](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) {
    // Any mouse button sets this, and each press replaces the last value. LayoutPopup and
    // LayoutMenuClick use it afterwards.
    FRightClickObject = FLayoutViewer->GetMouseOverBlock(X, Y);
  });
  BuildLayoutPopupMenu();
  FLayoutViewer->SetPopupMenu(FLayoutPopupMenu);
}

void TiPlotEditorForm::ConnectLayoutViewer(TiPlotMasterManager* AMaster) { FLayoutViewer->Connect(AMaster); }

void TiPlotEditorForm::PageChange(TObject*) {
  // The plot may have been rearranged (by code or on its own) while the page was hidden, and
  // the viewer draws the layout as it is when it paints.
  if (FPageControl->ActivePage() == FLayoutViewer->Parent()) FLayoutViewer->Invalidate();
}

// Builds the menu once. The item names are what LayoutPopup and LayoutMenuClick go by, so a
// caption can be changed freely but a name can't.
void TiPlotEditorForm::BuildLayoutPopupMenu() {
  FLayoutPopupMenu = new TPopupMenu(this);
  FLayoutPopupMenu->SetName(u"LayoutPopupMenu");
  FLayoutPopupMenu->OnPopup = TNotifyEvent(this, &TiPlotEditorForm::LayoutPopup);
  const std::pair<const char16_t*, const char16_t*> items[] = {
      {u"XYAxesReverseMenuItem", u"XY-Axes Reverse"}, {nullptr, nullptr},
      {u"AddXAxisMenuItem", u"Add X-Axis"},           {u"AddYAxisMenuItem", u"Add Y-Axis"},
      {u"AddLabelMenuItem", u"Add Label"},            {nullptr, nullptr},
      {u"DeleteMenuItem", u"Delete"},                 {u"VisibleMenuItem", u"Visible"},
      {u"EditMenuItem", u"Edit"}};
  for (const auto& [name, caption] : items) {
    // A pair without a name stands for a separator line.
    if (name == nullptr) {
      FLayoutPopupMenu->Items()->Add(NewLine());
      continue;
    }
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    item->OnClick = TNotifyEvent(this, &TiPlotEditorForm::LayoutMenuClick);
    FLayoutPopupMenu->Items()->Add(item);
  }
}

// Sets the items afresh each time the menu opens. The three items that need an object start
// disabled, so a press over empty space leaves only the reverse and Add items usable.
void TiPlotEditorForm::LayoutPopup(TObject*) {
  auto* reverse = Control<TMenuItem>(u"XYAxesReverseMenuItem");
  auto* remove = Control<TMenuItem>(u"DeleteMenuItem");
  auto* visible = Control<TMenuItem>(u"VisibleMenuItem");
  auto* edit = Control<TMenuItem>(u"EditMenuItem");
  reverse->SetChecked(Master != nullptr && Master->XYAxesReverse());
  remove->SetEnabled(false);
  visible->SetEnabled(false);
  edit->SetEnabled(false);
  TiPlotObject* object = FRightClickObject;
  if (object == nullptr || Master == nullptr) return;
  TiPlotObject* title = Master->LabelManager()->Count() > 0 ? Master->LabelManager()->GetObject(0) : nullptr;
  // Axes, tables and labels can be deleted from here, except label 0, the title. With three
  // labels, the second and third can go but the first can't.
  remove->SetEnabled(dynamic_cast<TiPlotAxis*>(object) != nullptr || dynamic_cast<TiPlotTable*>(object) != nullptr ||
                     (dynamic_cast<TiPlotLabel*>(object) != nullptr && object != title));
  // A data view can be edited from this menu but not hidden.
  visible->SetEnabled(dynamic_cast<TiPlotDataView*>(object) == nullptr);
  visible->SetChecked(object->Visible());
  edit->SetEnabled(true);
}

// The first four items need only the master and are tested first; the null check after them guards
// the remaining three, which act on the pressed object.
void TiPlotEditorForm::LayoutMenuClick(TObject* Sender) {
  if (Master == nullptr) return;
  const String name = static_cast<TComponent*>(Sender)->Name();
  if (name == u"XYAxesReverseMenuItem") Master->SetXYAxesReverse(!Master->XYAxesReverse());
  else if (name == u"AddXAxisMenuItem") Master->AddXAxis();
  else if (name == u"AddYAxisMenuItem") Master->AddYAxis();
  else if (name == u"AddLabelMenuItem") Master->AddLabel();
  else if (FRightClickObject == nullptr) return;
  else if (name == u"DeleteMenuItem") {
    // The member is cleared before the object is freed, so that neither code run during the
    // removal nor a later menu click finds a pointer to a dead object.
    TiPlotObject* object = FRightClickObject;
    FRightClickObject = nullptr;
    object->Free();
    UpdateAll();
  } else if (name == u"VisibleMenuItem") {
    FRightClickObject->SetVisible(!FRightClickObject->Visible());
    UpdateAll();
  } else if (name == u"EditMenuItem") {
    // No UpdateAll here: ShowObjectPage selects the object and refreshes its kind itself.
    ShowObjectPage(FRightClickObject);
  }
}
