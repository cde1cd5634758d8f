#pragma once
// TiPlotMasterManager: the plot's object registry. It creates one manager of each kind and is
// the one owner-callback target of every plot object and manager: it fans insert, remove,
// rename and focus news out to the managers and to the plot, offers a factory per kind, and
// the plot-wide switches (user editing, swapped X/Y axes, toolbar visibility, clearing data,
// deselecting).
//
// New objects are made of the classes in PlotObjectClasses(), which every master copies when
// it is created; channels are made of the master's ChannelClass, which starts unset (TiPlot
// sets it).

#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotManagers.h"
#include "charting/plot/iPlotTranslation.h"

class TCustomForm;
class TiPlotEditorForm;

// The class each kind of object is made of.
struct TiPlotObjectClasses {
  TiPlotObjectClass ToolBar;
  TiPlotObjectClass Legend;
  TiPlotObjectClass Table;
  TiPlotObjectClass XAxis;
  TiPlotObjectClass YAxis;
  TiPlotObjectClass Channel;
  TiPlotObjectClass DataView;
  TiPlotObjectClass DataCursor;
  TiPlotObjectClass Limit;
  TiPlotObjectClass Label;
  TiPlotObjectClass Annotation;
};

// What new plots make their objects of (the library's own kinds unless changed).
TiPlotObjectClasses& PlotObjectClasses();

class TiPlotMasterManager : public TObject {
public:
  explicit TiPlotMasterManager(TiPlotComponent* AOwner);
  ~TiPlotMasterManager() override;

  TiPlotComponent* Owner() const { return FOwner; }
  TiPlotObjectManager* ObjectManager() const { return FPlotObjectManager; }
  TiPlotToolBarManager* ToolBarManager() const { return FToolBarManager; }
  TiPlotLegendManager* LegendManager() const { return FLegendManager; }
  TiPlotTableManager* TableManager() const { return FTableManager; }
  TiPlotXAxisManager* XAxisManager() const { return FXAxisManager; }
  TiPlotYAxisManager* YAxisManager() const { return FYAxisManager; }
  TiPlotChannelManager* ChannelManager() const { return FChannelManager; }
  TiPlotDataViewManager* DataViewManager() const { return FDataViewManager; }
  TiPlotDataCursorManager* DataCursorManager() const { return FDataCursorManager; }
  TiPlotLimitManager* LimitManager() const { return FLimitManager; }
  TiPlotLabelManager* LabelManager() const { return FLabelManager; }
  TiPlotAnnotationManager* AnnotationManager() const { return FAnnotationManager; }
  TiPlotLayoutManager* LayoutManager() const { return FLayoutManager; }
  TiPlotTranslationManager* TranslationManager() const { return FTranslationManager.get(); }

  bool UserCanEditObjects() const { return FUserCanEditObjects; }
  void SetUserCanEditObjects(bool Value);
  bool XYAxesReverse() const { return FXYAxesReverse; }
  void SetXYAxesReverse(bool Value);
  TiPlotObjectClass ChannelClass() const { return FChannelClass; }
  void SetChannelClass(TiPlotObjectClass Value);

  // Each returns the new object's index in its manager.
  Integer AddChannel();
  Integer AddDataView();
  Integer AddDataCursor();
  Integer AddLimit();
  Integer AddLabel();
  Integer AddAnnotation();
  Integer AddLegend();
  Integer AddTable();
  Integer AddToolBar();
  Integer AddXAxis();
  Integer AddYAxis();

  void ShowToolBars(bool Value);
  // Replaces the form's caption and the texts of the controls it owns (control texts, the editor
  // kit's check-box and radio-group captions, radio-group and combo-box items, top-level popup
  // menu items) by their translations. Nothing happens for no form or an empty table.
  void TranslateForm(TCustomForm* Form);
  // Every channel's points, and where the first point aligned each axis.
  void ClearAllData();
  void DeSelectAll();

  // The property editor (iPlotMasterEditor.cpp): created owned by the plot, filled from the
  // managers and kept current by the notifications below while it is open.
  TiPlotEditorForm* EditorForm() const { return FEditorForm; }
  void CreateEditorForm();
  // Shows the editor: modal (freed when it closes) or, in the stay-on-top style, left open.
  void EditProperties();
  // Every object's OnEdit: the editor opens on the object's page with the object selected.
  void EditObject(TObject* Sender);
  // Copies the editor's Control page into the plot.
  void BasicPropertyChanged();

  // The handlers every object and manager holds.
  void NotificationInsert(TObject* Sender);
  void NotificationRemove(TObject* Sender);
  void NotificationRename(TObject* Sender);
  void NotificationSetFocus(TObject* Sender);
  void NotificationChange(TObject* Sender);

  // Set by the plot.
  TNotifyEvent OnInvalidateNow;
  TNotifyEvent OnChange;
  TNotifyEvent OnInsert;
  TNotifyEvent OnRemove;

private:
  Integer AddObject(TiPlotObjectManagerCustom* Manager);
  // The managers that hear object news, in the order they hear them.
  std::vector<TiPlotObjectManagerCustom*> KindManagers() const;
  void WireObject(TiPlotObject* Object);
  // The editor is open and not closing, so it follows the objects' news.
  TiPlotEditorForm* ListeningEditor() const;
  void RememberEditorPages();
  void DestroyEditorForm();

  TiPlotComponent* FOwner;
  bool FUserCanEditObjects = true;
  TiPlotToolBarManager* FToolBarManager = nullptr;
  TiPlotLegendManager* FLegendManager = nullptr;
  TiPlotTableManager* FTableManager = nullptr;
  TiPlotXAxisManager* FXAxisManager = nullptr;
  TiPlotYAxisManager* FYAxisManager = nullptr;
  TiPlotChannelManager* FChannelManager = nullptr;
  TiPlotDataViewManager* FDataViewManager = nullptr;
  TiPlotDataCursorManager* FDataCursorManager = nullptr;
  TiPlotLimitManager* FLimitManager = nullptr;
  TiPlotLabelManager* FLabelManager = nullptr;
  TiPlotAnnotationManager* FAnnotationManager = nullptr;
  TiPlotLayoutManager* FLayoutManager = nullptr;
  TiPlotObjectManager* FPlotObjectManager = nullptr;
  TiPlotObjectClass FChannelClass = nullptr;
  std::unique_ptr<TiPlotTranslationManager> FTranslationManager = std::make_unique<TiPlotTranslationManager>();
  bool FXYAxesReverse = false;
  TiPlotEditorForm* FEditorForm = nullptr;
  // The active page of each of the editor's page controls, for its next opening.
  std::vector<Integer> FEditorPageIndexes;
};
