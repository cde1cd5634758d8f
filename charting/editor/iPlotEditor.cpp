// TiPlotEditorForm: its pages, their refresh and the apply model.

#include "charting/editor/iPlotEditor.h"

#include <algorithm>

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/editor/iEditorEdit.h"
#include "charting/editor/iPlotEditorBuilder.h"
#include "charting/editor/iPlotEditorValues.h"
#include "charting/editor/iUpDown.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/classes/Properties.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/system/StringUtils.h"


namespace {

// Builds the plot editor's tabs from page tables and moves values between their controls and the
// plot's objects. Each object kind has an entry in FKinds with its sheet, its list and its
// bindings, and the list's selection decides which object the page edits. FillLists loads the
// lists from the managers, UpdateKind brings the selected object into the controls, and a change
// in a control runs KindChange, which writes the page back and refreshes whatever may depend on
// it. The Control page is bound to PlotComponent instead, and its Title controls edit the first
// label. Master and PlotComponent may both be null.
constexpr Integer kFormWidth = 576;
constexpr Integer kFormHeight = 272;
constexpr Integer kListWidth = 123;
constexpr Integer kListHeight = 201;

// A kind's prefix, page and list, and its Add and Remove buttons (none for the kinds whose
// pages always edit the first object).
struct TiPlotEditorKindInfo {
  // Doubles as the start of the names of the kind's controls, by which EnableByPrefix finds them.
  const char16_t* Prefix;
  const char16_t* SheetName;
  const char16_t* Caption;
  const char16_t* ListName;
  // The Add names do not start with the kind's prefix ("iTableAddButton", or "XAxesAddButton"
  // against "XAxis"), while the Remove names do. With nothing selected, EnableByPrefix therefore
  // disables Remove but leaves Add usable, so a first object can still be added.
  const char16_t* AddName;
  const char16_t* RemoveName;
  // Must be false where the button names are null, since BuildKindPage creates and names the
  // buttons whenever this is true.
  bool ListVisible;
};

// Indexed by the TiPlotEditorKind value, so the rows must follow the enum's order. The order of
// the tabs is set separately by kPageOrder.
const TiPlotEditorKindInfo kKindInfo[kPlotEditorKindCount] = {
    {u"ToolBar", u"ToolBarTabSheet", u"ToolBar", u"ToolBarListBox", nullptr, nullptr, false},
    {u"Legend", u"LegendTabSheet", u"Legend", u"LegendListBox", nullptr, nullptr, false},
    {u"Table", u"TablesTabSheet", u"Tables", u"TableListBox", u"iTableAddButton", u"TableRemoveButton", true},
    {u"XAxis", u"XAxesTabSheet", u"X-Axes", u"XAxisListBox", u"XAxesAddButton", u"XAxisRemoveButton", true},
    {u"YAxis", u"YAxesTabSheet", u"Y-Axes", u"YAxisListBox", u"YAxesAddButton", u"YAxisRemoveButton", true},
    {u"DataView", u"DataViewTabSheet", u"Data View", u"DataViewListBox", nullptr, nullptr, false},
    {u"Channel", u"ChannelsTabSheet", u"Channels", u"ChannelListBox", u"iChannelAddButton", u"ChannelRemoveButton",
     true},
    {u"DataCursor", u"DataCursorTabSheet", u"Cursors", u"DataCursorListBox", u"iDataCursorAddButton",
     u"DataCursorRemoveButton", true},
    {u"Limit", u"LimitTabSheet", u"Limits", u"LimitListBox", u"iLimitAddButton", u"LimitRemoveButton", true},
    {u"Label", u"LabelsTabSheet", u"Labels", u"LabelListBox", u"iLabelAddButton", u"LabelRemoveButton", true},
};

const TiEditorTable& KindTable(TiPlotEditorKind Kind) {
  switch (Kind) {
    case iekToolBar: return ToolBarPageTable();
    case iekLegend: return LegendPageTable();
    case iekTable: return TablePageTable();
    case iekXAxis: return XAxisPageTable();
    case iekYAxis: return YAxisPageTable();
    case iekDataView: return DataViewPageTable();
    case iekChannel: return ChannelPageTable();
    case iekDataCursor: return DataCursorPageTable();
    case iekLimit: return LimitPageTable();
    case iekLabel: return LabelPageTable();
  }
  // Reached only for a value outside the listed kinds; it gives the function a valid table to
  // return.
  return ToolBarPageTable();
}

// The pages in tab order: the Control and Layout pages, then the kinds.
const TiPlotEditorKind kPageOrder[] = {iekChannel, iekDataCursor, iekLimit, iekLabel,  iekXAxis,
                                       iekYAxis,   iekLegend,     iekTable, iekToolBar, iekDataView};

bool StartsWithText(const String& Text, const String& Prefix) {
  // Compares without regard to case. The size test keeps a text shorter than the prefix, such as
  // the empty name of an unnamed control, from matching.
  return Text.size() >= Prefix.size() && SameText(Text.substr(0, Prefix.size()), Prefix);
}

}  // namespace

const TClassInfo& TiPlotEditorForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotEditorForm, TiCustomEditorForm>(u"TiPlotEditorForm").Build();
  return info;
}

// FKinds gets its full size here, because BuildKindPage indexes it and holds a reference into it.
// The pages must be built before FitToPages, which measures their controls.
TiPlotEditorForm::TiPlotEditorForm(TComponent* AOwner) : TiCustomEditorForm(AOwner), FKinds(kPlotEditorKindCount) {
  SetName(u"iPlotEditorForm");
  SetCaption(u"Plot");
  SetBorderStyle(bsDialog);
  SetClientWidth(kFormWidth);
  SetClientHeight(kFormHeight);
  BuildPages();
  WireActions();
  FitToPages();
  OnClose = TCloseEvent(this, &TiPlotEditorForm::FormClose);
  OnActivate = TNotifyEvent(this, &TiPlotEditorForm::FormActivate);
}

TiPlotEditorForm::~TiPlotEditorForm() {
  // Runs in the destructor body, while the form's own members still exist for the handler.
  // PlotComponent must still be alive here or have been set to null.
  if (PlotComponent != nullptr && PlotComponent->OnAfterCloseEditor.Assigned()) PlotComponent->OnAfterCloseEditor(this);
}

void TiPlotEditorForm::BuildPages() {
  FPageControl = new TPageControl(this);
  FPageControl->SetName(u"PageControl");
  FPageControl->SetParent(this);
  FPageControl->SetAlign(alClient);
  FPageControl->OnChange = TNotifyEvent(this, &TiPlotEditorForm::PageChange);
  // 272 - 32 = 240, the height given to the builder for laying out the Control page.
  const Integer pageHeight = kFormHeight - 32;

  auto* general = new TTabSheet(this);
  general->SetName(u"GeneralTabSheet");
  general->SetCaption(u"Control");
  general->SetPageControl(FPageControl);
  TiEditorPageBuilder builder(this, pageHeight);
  FControlBindings = builder.Build(ControlPageTable(), general, TNotifyEvent(this, &TiPlotEditorForm::GeneralChanged));
  // Rows named "Title..." edit the first label, so their change event is redirected from
  // GeneralChanged to TitleChange. The event differs by control: OnUpdate for an edit, OnClick for
  // a check box, OnChange for a font picker.
  for (TBinding& binding : FControlBindings)
    if (StartsWithText(binding.Row->Name, u"Title")) {
      const TNotifyEvent title(this, &TiPlotEditorForm::TitleChange);
      if (auto* edit = dynamic_cast<TiComponentEditorEdit*>(binding.Control)) edit->OnUpdate = title;
      if (auto* check = dynamic_cast<TiComponentEditorCheckBox*>(binding.Control)) check->OnClick = title;
      if (auto* font = dynamic_cast<TiComponentEditorFontPicker*>(binding.Control)) font->OnChange = title;
    }

  auto* layout = new TTabSheet(this);
  layout->SetName(u"LayoutTabSheet");
  layout->SetCaption(u"Layout");
  layout->SetPageControl(FPageControl);
  BuildLayoutPage(layout);

  for (TiPlotEditorKind kind : kPageOrder) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(kKindInfo[kind].SheetName);
    sheet->SetCaption(kKindInfo[kind].Caption);
    sheet->SetPageControl(FPageControl);
    BuildKindPage(kind, sheet);
  }
  // The Control page was added first, so the editor opens on it.
  FPageControl->SetActivePageIndex(0);
}

void TiPlotEditorForm::BuildKindPage(TiPlotEditorKind Kind, TTabSheet* Sheet) {
  const TiPlotEditorKindInfo& info = kKindInfo[Kind];
  TKindPage& page = FKinds[Kind];
  page.Sheet = Sheet;
  // The lists of the kinds without a visible list sit in an invisible group box; they still
  // carry the selection (the first object).
  TWinControl* listParent = Sheet;
  // The hidden group box keeps the list out of sight, yet the list still exists, so Selected and
  // UpdateKind work the same way for each kind.
  if (!info.ListVisible) {
    auto* hidden = new TiComponentEditorGroupBox(this);
    hidden->SetName(String(info.Prefix) + u"ListGroupBox");
    hidden->SetParent(Sheet);
    hidden->SetBounds(0, 0, kListWidth + 8, kListHeight + 24);
    hidden->SetVisible(false);
    listParent = hidden;
  }
  page.List = new TiComponentEditorListBox(this);
  page.List->SetName(info.ListName);
  page.List->SetParent(listParent);
  page.List->SetBounds(4, info.ListVisible ? 4 : 18, kListWidth, kListHeight);
  // The items carry only object pointers; text and colour are asked for at drawing time. A renamed
  // object thus needs just a repaint of the list, not a refill.
  page.List->OnGetData = TiListBoxGetDataEvent(
      [this, Kind](TObject*, Integer Index, bool& DrawColorBox, TColor& AColor, String& AText) {
        ListGetData(Kind, Index, DrawColorBox, AColor, AText);
      });
  // Selecting another object only loads it into the controls; nothing is written on this path.
  page.List->OnClick = TNotifyEvent([this, Kind](TObject*) { UpdateKind(Kind); });
  Integer left = 4;
  if (info.ListVisible) {
    // With a visible list the controls start at 123 + 10 = 133, to the right of it; otherwise they
    // start at 4.
    left = kListWidth + 10;
    auto* add = new TiComponentEditorButton(this);
    add->SetName(info.AddName);
    add->SetCaption(u"Add");
    add->SetParent(Sheet);
    // The buttons sit below the list, at 201 + 8 = 209.
    add->SetBounds(4, kListHeight + 8, 60, 25);
    add->OnClick = TNotifyEvent([this, Kind](TObject*) { AddClick(Kind); });
    auto* remove = new TiComponentEditorButton(this);
    remove->SetName(info.RemoveName);
    remove->SetCaption(u"Remove");
    remove->SetParent(Sheet);
    remove->SetBounds(67, kListHeight + 8, 60, 25);
    remove->OnClick = TNotifyEvent([this, Kind](TObject*) { RemoveClick(Kind); });
    // The channel buttons show only when the plot lets the user add and remove channels.
    if (Kind == iekChannel) {
      add->SetVisible(false);
      remove->SetVisible(false);
    }
  }
  auto* area = new TPanel(this);
  area->SetParent(Sheet);
  area->SetBevelOuter(bvNone);
  const Integer height = kFormHeight - 36;
  TiEditorPageBuilder builder(this, height);
  // One handler serves the whole page: a change in any bound control runs KindChange for this
  // kind.
  const TNotifyEvent change([this, Kind](TObject*) { KindChange(Kind); });
  page.Bindings = builder.Build(KindTable(Kind), area, change);
  // Sized after the build, when the extent is known. The height is at least 272 - 36 = 236: an
  // extent of 200 gives 236, one of 300 gives 304.
  area->SetBounds(left, 0, builder.Extent().X + 4, std::max(height, builder.Extent().Y + 4));
  if (Kind == iekXAxis || Kind == iekYAxis) {
    // KindChange writes the bindings in their stored order, so sorting them here fixes the order
    // in which an axis receives its properties. A property missing from the list ranks as
    // order.size() and goes last; the stable sort keeps such rows in table order.
    const std::vector<String>& order = AxisWriteOrder(Kind == iekYAxis);
    auto rank = [&order](const TBinding& b) {
      return std::find(order.begin(), order.end(), b.Row->Property) - order.begin();
    };
    std::stable_sort(page.Bindings.begin(), page.Bindings.end(),
                     [&rank](const TBinding& a, const TBinding& b) { return rank(a) < rank(b); });
  }
  for (TBinding& binding : page.Bindings) {
    // Only name combo boxes that refill on opening get a drop-down handler. The static_cast below
    // relies on such a row's control being a TiComponentEditorComboBox.
    if (binding.Row->Kind != erNameComboBox || binding.Row->NoFillOnDropDown) continue;
    auto* combo = static_cast<TiComponentEditorComboBox*>(binding.Control);
    switch (binding.Row->NameList) {
      case enlXAxes: combo->OnDropDown = TNotifyEvent(this, &TiPlotEditorForm::XAxisNameComboBoxDropDown); break;
      case enlYAxes: combo->OnDropDown = TNotifyEvent(this, &TiPlotEditorForm::YAxisNameComboBoxDropDown); break;
      case enlChannels: combo->OnDropDown = TNotifyEvent(this, &TiPlotEditorForm::ChannelNameComboBoxDropDown); break;
      case enlNone: break;
    }
  }
}

// The form grows past its designed size where a page needs more room, so that no control is cut.
void TiPlotEditorForm::FitToPages() {
  Integer width = kFormWidth;
  Integer height = kFormHeight;
  for (Integer i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    auto* sheet = control != nullptr ? dynamic_cast<TTabSheet*>(control->Parent()) : nullptr;
    // Only controls placed directly on a main tab are measured; deeper ones count through the
    // panel that holds them. Components that are not controls drop out as null.
    if (sheet == nullptr || sheet->PageControl() != FPageControl) continue;
    // Takes the largest need over all pages: a panel at 133 with width 460 gives 133 + 460 + 12 =
    // 605, more than the designed 576.
    width = std::max(width, control->Left() + control->Width() + 12);
    // Even the lowest kind panel, 236 high at top 0, needs 276, so the result exceeds the designed
    // 272.
    height = std::max(height, control->Top() + control->Height() + 40);
  }
  SetClientWidth(width);
  SetClientHeight(height);
}

TiComponentEditorListBox* TiPlotEditorForm::ListBox(TiPlotEditorKind Kind) const { return FKinds[Kind].List; }

bool TiPlotEditorForm::KindOf(const TiPlotObject* Object, TiPlotEditorKind& Kind) {
  // The first matching class decides. A null or unknown object matches none, returns false and
  // leaves Kind unset, so callers must test the result before using it.
  if (dynamic_cast<const TiPlotToolBar*>(Object)) Kind = iekToolBar;
  else if (dynamic_cast<const TiPlotLegend*>(Object)) Kind = iekLegend;
  else if (dynamic_cast<const TiPlotTable*>(Object)) Kind = iekTable;
  else if (dynamic_cast<const TiPlotXAxis*>(Object)) Kind = iekXAxis;
  else if (dynamic_cast<const TiPlotYAxis*>(Object)) Kind = iekYAxis;
  else if (dynamic_cast<const TiPlotDataView*>(Object)) Kind = iekDataView;
  else if (dynamic_cast<const TiPlotChannelCustom*>(Object)) Kind = iekChannel;
  else if (dynamic_cast<const TiPlotDataCursor*>(Object)) Kind = iekDataCursor;
  else if (dynamic_cast<const TiPlotLimit*>(Object)) Kind = iekLimit;
  else if (dynamic_cast<const TiPlotLabel*>(Object)) Kind = iekLabel;
  else return false;
  return true;
}

TiPlotObjectManagerCustom* TiPlotEditorForm::Manager(TiPlotEditorKind Kind) const {
  if (Master == nullptr) return nullptr;
  switch (Kind) {
    case iekToolBar: return Master->ToolBarManager();
    case iekLegend: return Master->LegendManager();
    case iekTable: return Master->TableManager();
    case iekXAxis: return Master->XAxisManager();
    case iekYAxis: return Master->YAxisManager();
    case iekDataView: return Master->DataViewManager();
    case iekChannel: return Master->ChannelManager();
    case iekDataCursor: return Master->DataCursorManager();
    case iekLimit: return Master->LimitManager();
    case iekLabel: return Master->LabelManager();
  }
  return nullptr;
}

TiPlotObject* TiPlotEditorForm::Selected(TiPlotEditorKind Kind) const {
  TiComponentEditorListBox* list = FKinds[Kind].List;
  const Integer index = list->ItemIndex();
  // Covers no selection (-1) as well as an index past the end. The list holds plain pointers, so
  // it has to be refilled when objects are removed from the plot.
  if (index < 0 || index >= list->Items()->Count()) return nullptr;
  return dynamic_cast<TiPlotObject*>(list->Items()->Objects(index));
}

void TiPlotEditorForm::FillLists() {
  for (Integer k = 0; k < kPlotEditorKindCount; ++k) {
    const auto kind = static_cast<TiPlotEditorKind>(k);
    TiComponentEditorListBox* list = FKinds[kind].List;
    // The list is rebuilt from its manager and the first object selected, so an earlier selection
    // is lost. Without a manager it stays empty, and UpdateKind then disables the page.
    list->Items()->Clear();
    if (TiPlotObjectManagerCustom* manager = Manager(kind))
      for (Integer i = 0; i < manager->Count(); ++i) list->Items()->AddObject(String(), manager->GetObject(i));
    // Set before UpdateKind, which reads the selection to find the object to load.
    list->SetItemIndex(list->Items()->Count() > 0 ? 0 : -1);
    UpdateKind(kind);
  }
}

void TiPlotEditorForm::UpdateAll() {
  for (Integer k = 0; k < kPlotEditorKindCount; ++k) UpdateKind(static_cast<TiPlotEditorKind>(k));
}

void TiPlotEditorForm::UpdateKind(TiPlotEditorKind Kind) {
  TKindPage& page = FKinds[Kind];
  TiPlotObject* object = Selected(Kind);
  const bool axis = Kind == iekXAxis || Kind == iekYAxis;
  // Filled before the bindings load, so a name combo box already has its items when its value is
  // set. An axis page with nothing selected skips this.
  if (object != nullptr || !axis) FillNameCombos(Kind);
  EnableByPrefix(kKindInfo[Kind].Prefix, object != nullptr);
  // Without an object the controls are only disabled; they keep the values they last showed.
  if (object != nullptr)
    for (const TBinding& binding : page.Bindings) iEditorValues::Load(binding, object);
  AfterKindRefresh(Kind, object);
  // The list draws its text on demand, so a repaint is enough to show a changed name.
  page.List->Invalidate();
}

void TiPlotEditorForm::EnableByPrefix(const String& Prefix, bool Enable) {
  for (Integer i = 0; i < ComponentCount(); ++i) {
    auto* control = dynamic_cast<TControl*>(Components(i));
    if (control == nullptr || !StartsWithText(control->Name(), Prefix)) continue;
    // Tab sheets and page controls are left alone even when their names match, as "TablesTabSheet"
    // does for "Table"; disabling one would block everything on it. Labels are skipped as well.
    if (dynamic_cast<TPageControl*>(control) || dynamic_cast<TTabSheet*>(control) ||
        dynamic_cast<TCustomLabel*>(control))
      continue;
    iEditorValues::Switch(control, Enable);
  }
}

void TiPlotEditorForm::KindChange(TiPlotEditorKind Kind) {
  TiPlotObject* object = Selected(Kind);
  if (object == nullptr) return;
  // Writes every binding of the page, not just the changed one. The controls must therefore
  // already show this object, which UpdateKind ensures after each selection.
  for (const TBinding& binding : FKinds[Kind].Bindings) iEditorValues::Write(binding, object);
  // The refresh depends on who may show the change: a table needs none, a cursor or limit its own
  // page, a label also the Title controls if it is the first. The rest, such as axes and channels,
  // refresh all pages, since their names appear in combo boxes elsewhere.
  switch (Kind) {
    case iekTable: break;
    case iekDataCursor:
    case iekLimit: UpdateKind(Kind); break;
    case iekLabel:
      UpdateKind(Kind);
      if (Master != nullptr && Master->LabelManager()->Count() > 0 && object == Master->LabelManager()->GetObject(0))
        LoadTitleTab(static_cast<TiPlotLabel*>(object));
      break;
    default: UpdateAll(); break;
  }
}

// The Title tab shows the first label.
void TiPlotEditorForm::LoadTitleTab(TiPlotLabel* Title) {
  // The reverse of TitleChange. The edits are loaded through their silent setters, so loading them
  // does not write back to the label.
  Control<TiComponentEditorCheckBox>(u"TitleVisibleCheckBox")->SetAsBoolean(Title->Visible());
  Control<TiComponentEditorEdit>(u"TitleTextEdit")->SetAsString(Title->Caption());
  Control<TiComponentEditorEdit>(u"TitleMarginEdit")->SetAsFloat(Title->MarginBottom());
  Control<TiComponentEditorFontPicker>(u"TitleFontPicker")->SetFont(Title->Font());
}

void TiPlotEditorForm::GeneralChanged(TObject*) {
  if (Master != nullptr) Master->BasicPropertyChanged();
  // The picker follows the edit, so its open dialog starts from the name currently typed. This
  // runs even without a Master.
  Control<TiComponentEditorOpenPicker>(u"ControlLogFileNamePicker")
      ->SetFileName(Control<TiComponentEditorEdit>(u"ControlLogFileNameEdit")->AsString());
}

void TiPlotEditorForm::TitleChange(TObject*) {
  // With no label in the plot the Title controls have nothing to edit, and the change is dropped.
  if (Master == nullptr || Master->LabelManager()->Count() == 0) return;
  auto* label = static_cast<TiPlotLabel*>(Master->LabelManager()->GetObject(0));
  label->SetVisible(Control<TiComponentEditorCheckBox>(u"TitleVisibleCheckBox")->AsBoolean());
  label->SetCaption(Control<TiComponentEditorEdit>(u"TitleTextEdit")->AsString());
  label->SetMarginBottom(Control<TiComponentEditorEdit>(u"TitleMarginEdit")->AsFloat());
  label->SetFont(Control<TiComponentEditorFontPicker>(u"TitleFontPicker")->Font());
  UpdateLabelEdit();
}

void TiPlotEditorForm::LoadControlPage() {
  if (PlotComponent == nullptr) return;
  for (const TBinding& binding : FControlBindings) iEditorValues::Load(binding, PlotComponent);
  const std::pair<const char16_t*, String> dirs[] = {
      {u"ControlPropertiesSavePicker", PlotComponent->DefaultPropertyDirectory()},
      {u"ControlPropertiesOpenPicker", PlotComponent->DefaultPropertyDirectory()},
      {u"ControlDataSavePicker", PlotComponent->DefaultDataDirectory()},
      {u"ControlDataOpenPicker", PlotComponent->DefaultDataDirectory()},
      {u"ControlAnnotationSavePicker", PlotComponent->DefaultAnnotationDirectory()},
      {u"ControlAnnotationOpenPicker", PlotComponent->DefaultAnnotationDirectory()}};
  for (const auto& [name, dir] : dirs) {
    // Each name is tried as both picker types, and the lookup that yields null is skipped. One
    // table can so serve the save and the open pickers.
    if (auto* save = Control<TiComponentEditorSavePicker>(name)) save->SetDefaultDir(dir);
    if (auto* open = Control<TiComponentEditorOpenPicker>(name)) open->SetDefaultDir(dir);
  }
  SetLogControls(PlotComponent->LoggingActive(), u"Control");
}

void TiPlotEditorForm::WriteControlPage() {
  if (PlotComponent == nullptr) return;
  for (const TBinding& binding : FControlBindings) iEditorValues::Write(binding, PlotComponent);
  // The logging state is read again after the write, so the log controls match the plot as it now
  // is.
  SetLogControls(PlotComponent->LoggingActive(), u"Control");
}

void TiPlotEditorForm::SetLogControls(bool Logging, const String& Prefix) {
  // The prefix completes the control names: "Control" gives "ControlLogFileNameEdit". While
  // logging runs, the file name and the activate button are locked and only deactivating is
  // offered; otherwise it is the other way round. All four controls must exist under the given
  // prefix.
  Control<TControl>(Prefix + u"LogFileNameEdit")->SetEnabled(!Logging);
  Control<TControl>(Prefix + u"LogFileNamePicker")->SetEnabled(!Logging);
  Control<TControl>(Prefix + u"LogActivateButton")->SetEnabled(!Logging);
  Control<TControl>(Prefix + u"LogDeactivateButton")->SetEnabled(Logging);
}

String TiPlotEditorForm::Translated(const String& Text) const {
  // Without a Master there is no translation manager, and the text comes back unchanged.
  return Master != nullptr ? Master->TranslationManager()->FindReplacement(Text) : Text;
}


void TiPlotEditorForm::SetFormTranslationMethod(const TFormTranslationMethod& Method) {
  // Reaches the value converter pickers that exist at the time of the call; one created later has
  // to be given the method separately.
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* picker = dynamic_cast<TiComponentEditorValueConverterPicker*>(Components(i)))
      picker->TranslationMethod = Method;
}

std::vector<TPageControl*> TiPlotEditorForm::PageControls() const {
  std::vector<TPageControl*> result;
  // Goes through the form's components, so page controls nested inside a page are found along with
  // the main one.
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* pages = dynamic_cast<TPageControl*>(Components(i))) result.push_back(pages);
  return result;
}

void TiPlotEditorForm::ShowObjectPage(TiPlotObject* Object) {
  TiPlotEditorKind kind;
  // A null object or one of no known kind leaves the current page and selection as they are.
  if (!KindOf(Object, kind)) return;
  FPageControl->SetActivePage(FKinds[kind].Sheet);
  TiComponentEditorListBox* list = FKinds[kind].List;
  // If the object is not in the list, the index is -1; the page then opens with nothing selected
  // and UpdateKind disables its controls.
  list->SetItemIndex(list->Items()->IndexOfObject(Object));
  UpdateKind(kind);
}

void TiPlotEditorForm::FormClose(TObject*, TCloseAction&) { FIsClosing = true; }

// A stay-on-top editor shows the plot's current state whenever the user comes back to it.
void TiPlotEditorForm::FormActivate(TObject*) {
  // Reloads the values but keeps each list's selection, unlike FillLists, so the user returns to
  // the object being edited.
  if (FormStyle() == fsStayOnTop) UpdateAll();
}
