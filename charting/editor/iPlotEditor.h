#pragma once
// TiPlotEditorForm: the plot's run-time property editor. One page per kind of plot object; on
// each the user picks an object from a list and edits it in the editor kit's controls, and every
// change is written into the object at once (there is no OK button). The pages are built from
// the tables of iPlotEditorPageTable.h. The plot's master manager creates, fills, shows and keeps
// the form current; the form goes back through the master for the plot-wide settings.
//
// Controls are found by name. Every control that edits an object of a kind has a name beginning
// with the kind's prefix ("Channel", "XAxis", ...): with nothing selected, those controls are
// disabled and emptied together, while the Add buttons, named outside the prefix, stay usable.

#include <memory>
#include <vector>

#include "charting/editor/iCustomEditorForm.h"
#include "charting/editor/iEditorPickers.h"
#include "charting/editor/iPlotEditorPageTable.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"

class TiPlotMasterManager;
class TiPlotComponent;
class TiPlotObject;
class TiPlotLabel;
class TiPlotObjectManagerCustom;
class TiPlotLayoutViewer;

// The kinds the form lists, in the order UpdateAll refreshes them.
enum TiPlotEditorKind {
  iekToolBar, iekLegend, iekTable, iekXAxis, iekYAxis, iekDataView, iekChannel, iekDataCursor, iekLimit, iekLabel
};
constexpr Integer kPlotEditorKindCount = 10;

class TiPlotEditorForm : public TiCustomEditorForm {
  PUBLISHED_CLASS(TiPlotEditorForm)
  explicit TiPlotEditorForm(TComponent* AOwner);
  ~TiPlotEditorForm() override;

  // Set by the master after creation; every list and action goes through it.
  TiPlotMasterManager* Master = nullptr;
  // Set by the master each time it shows the editor.
  TiPlotComponent* PlotComponent = nullptr;
  bool IsClosing() const { return FIsClosing; }

  void UpdateToolBarEdit() { UpdateKind(iekToolBar); }
  void UpdateLegendEdit() { UpdateKind(iekLegend); }
  void UpdateTableEdit() { UpdateKind(iekTable); }
  void UpdateXAxesEdit() { UpdateKind(iekXAxis); }
  void UpdateYAxesEdit() { UpdateKind(iekYAxis); }
  void UpdateDataViewEdit() { UpdateKind(iekDataView); }
  void UpdateChannelEdit() { UpdateKind(iekChannel); }
  void UpdateDataCursorEdit() { UpdateKind(iekDataCursor); }
  void UpdateLimitEdit() { UpdateKind(iekLimit); }
  void UpdateLabelEdit() { UpdateKind(iekLabel); }
  // The ten refreshes, in kind order.
  void UpdateAll();
  void UpdateKind(TiPlotEditorKind Kind);

  // Hands the translation method to every value-converter picker.
  void SetFormTranslationMethod(const TFormTranslationMethod& Method);

  // The list of a kind; the kind an object is listed under (false for annotations and others).
  TiComponentEditorListBox* ListBox(TiPlotEditorKind Kind) const;
  static bool KindOf(const TiPlotObject* Object, TiPlotEditorKind& Kind);
  // Appends every object of each kind to its list, selects the first and refreshes.
  void FillLists();
  // The master's news while the form is open: an object inserted, removed or renamed.
  void ObjectInserted(TiPlotObject* Object);
  void ObjectRemoved(TiPlotObject* Object);
  void ObjectRenamed(TiPlotObject* Object);
  // Refills every name combo, keeping the names they show where those still exist.
  void NamesChanged();
  // Shows the page of the object's kind, selects it there and refreshes that kind.
  void ShowObjectPage(TiPlotObject* Object);

  // The Control page: loaded from the plot when the editor is shown; written back by the
  // master's BasicPropertyChanged. The log controls follow the plot's logging state.
  void LoadControlPage();
  void WriteControlPage();
  void SetLogControls(bool Logging, const String& Prefix);

  // Refill a name combo (the Sender) from the current objects; the master calls them when
  // objects come, go or are renamed.
  void XAxisNameComboBoxDropDown(TObject* Sender);
  void YAxisNameComboBoxDropDown(TObject* Sender);
  void ChannelNameComboBoxDropDown(TObject* Sender);

  // The fourteen page controls, in a fixed order (the master remembers their active pages).
  std::vector<TPageControl*> PageControls() const;
  TPageControl* PageControl() const { return FPageControl; }
  TPopupMenu* LayoutPopupMenu() const { return FLayoutPopupMenu; }
  // The schematic on the Layout page, and the plot it shows (the master connects its own).
  TiPlotLayoutViewer* LayoutViewer() const { return FLayoutViewer; }
  void ConnectLayoutViewer(TiPlotMasterManager* AMaster);
  // The layout object the layout popup menu acts on (set by the layout viewer's mouse press).
  void SetRightClickObject(TiPlotObject* Value) { FRightClickObject = Value; }

  // The control named Name of class T; nullptr when there is none.
  template <class T>
  T* Control(std::u16string_view Name) const {
    return dynamic_cast<T*>(FindComponent(String(Name)));
  }

  // The change handlers the kinds' controls report to.
  void ToolBarChange(TObject*) { KindChange(iekToolBar); }
  void LegendChange(TObject*) { KindChange(iekLegend); }
  void TableChange(TObject*) { KindChange(iekTable); }
  void XAxisChange(TObject*) { KindChange(iekXAxis); }
  void YAxisChange(TObject*) { KindChange(iekYAxis); }
  void DataViewChange(TObject*) { KindChange(iekDataView); }
  void ChannelChange(TObject*) { KindChange(iekChannel); }
  void DataCursorChange(TObject*) { KindChange(iekDataCursor); }
  void LimitChange(TObject*) { KindChange(iekLimit); }
  void LabelChange(TObject*) { KindChange(iekLabel); }
  void GeneralChanged(TObject* Sender);
  void TitleChange(TObject* Sender);

  // One built control and the row it was built from.
  struct TBinding {
    const TiEditorRow* Row;
    TControl* Control;
  };

  // A kind's page: its sheet, its list and its editing controls.
  struct TKindPage {
    TTabSheet* Sheet = nullptr;
    TiComponentEditorListBox* List = nullptr;
    std::vector<TBinding> Bindings;
  };

private:

  void BuildPages();
  void BuildKindPage(TiPlotEditorKind Kind, TTabSheet* Sheet);
  void BuildLayoutPage(TTabSheet* Sheet);
  void BuildLayoutPopupMenu();
  void WireActions();
  void FitToPages();

  TiPlotObject* Selected(TiPlotEditorKind Kind) const;
  TiPlotObjectManagerCustom* Manager(TiPlotEditorKind Kind) const;
  void EnableByPrefix(const String& Prefix, bool Enable);
  void FillNameCombos(TiPlotEditorKind Kind);
  void FillNameCombo(TControl* Combo, const TiEditorRow& Row);
  void KindChange(TiPlotEditorKind Kind);
  void LoadTitleTab(TiPlotLabel* Title);
  void AfterKindRefresh(TiPlotEditorKind Kind, TiPlotObject* Object);
  void ListGetData(TiPlotEditorKind Kind, Integer Index, bool& DrawColorBox, TColor& AColor, String& AText);
  String Translated(const String& Text) const;

  // Actions of the buttons, pickers and menu items.
  void AddClick(TiPlotEditorKind Kind);
  void RemoveClick(TiPlotEditorKind Kind);
  void ResetChannelStats();
  void RefreshChannelStats(TObject* Sender);
  void CopyDefaultFormat(bool YAxis, const String& Part);
  void ControlFileAction(TObject* Sender);
  void ChannelFileAction(TObject* Sender);
  void LayoutPopup(TObject* Sender);
  void LayoutMenuClick(TObject* Sender);
  void PageChange(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormActivate(TObject* Sender);

  std::vector<TKindPage> FKinds;
  std::vector<TBinding> FControlBindings;
  TPageControl* FPageControl = nullptr;
  TPopupMenu* FLayoutPopupMenu = nullptr;
  TiPlotLayoutViewer* FLayoutViewer = nullptr;
  TiPlotObject* FRightClickObject = nullptr;
  bool FIsClosing = false;
};
