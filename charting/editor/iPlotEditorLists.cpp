// TiPlotEditorForm: its lists and name pickers, kept in step with the plot's objects.

#include "charting/editor/iPlotEditor.h"

#include "charting/editor/iEditorChoiceControls.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannelCustom.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotMasterManager.h"

// Keeps the editor's object lists and name pickers in step with the plot as objects are added,
// removed and renamed. List boxes hold object pointers with empty text, and ListGetData supplies
// name and colour from the live object. Name pickers hold copies of the names instead, so they are
// refilled through FillNameCombo, for one page, for all pages or when one drops down. FKinds,
// indexed by object kind, ties each list to its page's bindings of control and table row.
void TiPlotEditorForm::FillNameCombos(TiPlotEditorKind Kind) {
  for (const TBinding& binding : FKinds[Kind].Bindings)
    if (binding.Row->Kind == erNameComboBox) FillNameCombo(binding.Control, *binding.Row);
}

void TiPlotEditorForm::FillNameCombo(TControl* Control, const TiEditorRow& Row) {
  auto* combo = static_cast<TiComponentEditorComboBox*>(Control);
  // The shown text is read before the list is cleared, since it is the only link back to the
  // selection once positions have shifted.
  const String text = combo->AsString();
  TStrings* items = combo->Items();
  items->BeginUpdate();
  items->Clear();
  items->Add(Translated(Row.NameList == enlChannels ? u"<All>" : u"<None>"));
  TiPlotObjectManagerCustom* manager = Manager(Row.NameList == enlXAxes   ? iekXAxis
                                               : Row.NameList == enlYAxes ? iekYAxis
                                                                          : iekChannel);
  for (Integer i = 0; manager != nullptr && i < manager->Count(); ++i) items->Add(manager->GetObject(i)->Name());
  if (Row.NameListAll) items->Add(Translated(u"<All>"));
  items->EndUpdate();
  // Selects the earlier text at its new position: with channels A and B the list is "<All>", A, B,
  // so B is item 2. A name that is gone gives -1, no selection.
  combo->SetAsInteger(items->IndexOf(text));
}

namespace {
// The row a name combo was built from, found among the pages' bindings.
const TiEditorRow* RowOf(const std::vector<TiPlotEditorForm::TBinding>& Bindings, TObject* Control) {
  for (const auto& binding : Bindings)
    if (binding.Control == Control) return binding.Row;
  return nullptr;
}
}  // namespace

void TiPlotEditorForm::XAxisNameComboBoxDropDown(TObject* Sender) { ChannelNameComboBoxDropDown(Sender); }
void TiPlotEditorForm::YAxisNameComboBoxDropDown(TObject* Sender) { ChannelNameComboBoxDropDown(Sender); }

// Serves all three kinds of picker, because the row found for the sender says which names to list.
// A sender without a binding is left alone.
void TiPlotEditorForm::ChannelNameComboBoxDropDown(TObject* Sender) {
  for (const TKindPage& page : FKinds)
    if (const TiEditorRow* row = RowOf(page.Bindings, Sender)) FillNameCombo(static_cast<TControl*>(Sender), *row);
}

void TiPlotEditorForm::ListGetData(TiPlotEditorKind Kind, Integer Index, bool& DrawColorBox, TColor& AColor,
                                   String& AText) {
  auto* object = dynamic_cast<TiPlotObject*>(FKinds[Kind].List->Items()->Objects(Index));
  // An entry without a plot object leaves the output arguments as the caller set them.
  if (object == nullptr) return;
  AText = object->Name();
  DrawColorBox = true;
  if (auto* axis = dynamic_cast<TiPlotAxis*>(object)) AColor = axis->LabelsFont()->Color();
  else if (auto* channel = dynamic_cast<TiPlotChannelCustom*>(object)) AColor = channel->Color();
  else if (auto* cursor = dynamic_cast<TiPlotDataCursor*>(object)) AColor = cursor->Color();
  else if (auto* limit = dynamic_cast<TiPlotLimit*>(object)) AColor = limit->Color();
  else DrawColorBox = false;
}

void TiPlotEditorForm::ObjectInserted(TiPlotObject* Object) {
  TiPlotEditorKind kind;
  // Objects of a kind without a page here are ignored, and kind is only meaningful after a true
  // result.
  if (!KindOf(Object, kind)) return;
  TiComponentEditorListBox* list = FKinds[kind].List;
  // The check keeps an object that is already listed from appearing twice.
  if (list->Items()->IndexOfObject(Object) < 0) list->Items()->AddObject(String(), Object);
  list->SelectLast();
  UpdateKind(kind);
  NamesChanged();
}

void TiPlotEditorForm::ObjectRemoved(TiPlotObject* Object) {
  TiPlotEditorKind kind;
  if (!KindOf(Object, kind)) return;
  FKinds[kind].List->DeleteObjectIndex(Object);
  // The page shows what is selected now, or nothing.
  UpdateKind(kind);
}

void TiPlotEditorForm::NamesChanged() {
  for (const TKindPage& page : FKinds)
    for (const TBinding& binding : page.Bindings)
      if (binding.Row->Kind == erNameComboBox) FillNameCombo(binding.Control, *binding.Row);
}

void TiPlotEditorForm::ObjectRenamed(TiPlotObject* Object) {
  TiPlotEditorKind kind;
  if (!KindOf(Object, kind)) return;
  // Repainting is enough, as the entry stores no name of its own.
  FKinds[kind].List->Invalidate();
  const TiEditorNameList list = kind == iekXAxis ? enlXAxes : kind == iekYAxis ? enlYAxes
                                : kind == iekChannel                          ? enlChannels
                                                                               : enlNone;
  // Only axes and channels are offered in name pickers, so other kinds are finished here.
  if (list == enlNone) return;
  // The pickers of the objects that refer to the renamed one follow it to its new name.
  for (TiPlotEditorKind user : {iekChannel, iekLimit, iekDataView, iekDataCursor})
    for (const TBinding& binding : FKinds[user].Bindings) {
      if (binding.Row->Kind != erNameComboBox || binding.Row->NameList != list) continue;
      auto* combo = static_cast<TiComponentEditorComboBox*>(binding.Control);
      // Pickers showing some other name are skipped and keep their selection.
      if (combo->AsString() != Object->NameOld()) continue;
      TiEditorRow row = *binding.Row;
      row.NameListAll = false;
      FillNameCombo(combo, row);
      // The refill searched for the old name, which the renamed object no longer carries, so the
      // selection is set again by the new one.
      combo->SetAsInteger(combo->Items()->IndexOf(Object->Name()));
    }
}
