#pragma once
// TiPlotComponent: the plot control. It owns one master manager and through it every plot
// object; it lays the objects out around the data view and paints them in layers through the one
// iPaintTo, turns object insertion and removal into its OnAdd*/OnRemove* events, routes mouse,
// wheel and keys to the objects (iPlotComponentInput.cpp), is the objects' event gateway
// (iPlotComponentEvents.cpp), streams its objects in form files (iPlotComponentStream.cpp),
// and writes and reads its data and log (iPlotComponentData.cpp) and its set-up and
// translation files (iPlotComponentFiles.cpp); it prints itself and shows a print preview
// (iPlotComponentPrint.cpp).
// The plot component alone has no objects; TiPlot (iPlot.h) adds the default ones.
//
// A plot with no toolbar, no legend or no data view paints nothing at all.

#include <memory>
#include <vector>

#include "charting/base/iVCLComponent.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotObject.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/Picture.h"
#include "platform/classes/SystemServices.h"
#include "platform/graphics/Printer.h"
#include "platform/system/Variant.h"

class TiPlotAnnotation;
class TiPlotAxis;
class TiPlotChannelCustom;
class TiPlotDataCursor;
class TiPlotDataView;
class TiPlotLabel;
class TiPlotLegend;
class TiPlotLimit;
class TiPlotTable;
class TiPlotToolBar;
class TiPlotXAxis;
class TiPlotYAxis;
class TiComponentEditorSavePicker;

// The operations of one kind of object: add (returns the index), delete by index, remove all,
// count, get by index, index by name (case-insensitive, -1 when absent).
#define I_PLOT_KIND_OPERATIONS(Kind, Kinds, Class)         \
  virtual Integer Add##Kind();                              \
  virtual void Delete##Kind(Integer Index);                 \
  virtual void RemoveAll##Kinds();                          \
  Integer Kind##Count() const;                              \
  Class* Get##Kind(Integer Index) const;                    \
  Integer Get##Kind##IndexByName(const String& Value) const;

class TiPlotComponent : public TiCustomComponent {
  PUBLISHED_CLASS(TiPlotComponent)
  explicit TiPlotComponent(TComponent* AOwner);
  ~TiPlotComponent() override;

  TiPlotMasterManager* Master() const { return FMaster.get(); }
  TiPlotObjectManager* GetObjectManager() const { return FMaster->ObjectManager(); }
  bool PaintingActive() const { return FPaintingActive; }

  // ---- objects ------------------------------------------------------------------------------
  I_PLOT_KIND_OPERATIONS(Channel, Channels, TiPlotChannelCustom)
  I_PLOT_KIND_OPERATIONS(DataView, DataViews, TiPlotDataView)
  I_PLOT_KIND_OPERATIONS(DataCursor, DataCursors, TiPlotDataCursor)
  I_PLOT_KIND_OPERATIONS(XAxis, XAxes, TiPlotXAxis)
  I_PLOT_KIND_OPERATIONS(YAxis, YAxes, TiPlotYAxis)
  I_PLOT_KIND_OPERATIONS(Legend, Legends, TiPlotLegend)
  I_PLOT_KIND_OPERATIONS(Table, Tables, TiPlotTable)
  I_PLOT_KIND_OPERATIONS(ToolBar, ToolBars, TiPlotToolBar)
  I_PLOT_KIND_OPERATIONS(Annotation, Annotations, TiPlotAnnotation)
  I_PLOT_KIND_OPERATIONS(Limit, Limits, TiPlotLimit)
  // Label 0 is the title: DeleteLabel(0) raises and RemoveAllLabels keeps it.
  I_PLOT_KIND_OPERATIONS(Label, Labels, TiPlotLabel)

  // The first object of the kind whose name equals Value ignoring case; nullptr when none.
  TiPlotChannelCustom* GetChannelByName(const String& Value) const;
  TiPlotDataCursor* GetDataCursorByName(const String& Value) const;
  TiPlotDataView* GetDataViewByName(const String& Value) const;
  TiPlotLabel* GetLabelByName(const String& Value) const;
  TiPlotLegend* GetLegendByName(const String& Value) const;
  TiPlotTable* GetTableByName(const String& Value) const;
  TiPlotLimit* GetLimitByName(const String& Value) const;
  TiPlotToolBar* GetToolBarByName(const String& Value) const;
  TiPlotXAxis* GetXAxisByName(const String& Value) const;
  TiPlotYAxis* GetYAxisByName(const String& Value) const;
  TiPlotAnnotation* GetAnnotationByName(const String& Value) const;

  // ---- layout -------------------------------------------------------------------------------
  void DisableLayoutManager();
  void EnableLayoutManager();
  // Disables and enables the layout manager, so the side lists are built again.
  void RefreshLayoutManager();
  // Paints the plot on a bitmap of its size, which recomputes every rectangle.
  void ReCalcLayout();
  Integer DataViewZHorz() const;
  void SetDataViewZHorz(Integer Value);
  Integer DataViewZVert() const;
  void SetDataViewZVert(Integer Value);

  // ---- axis collisions (tick labels must not overlap) ----------------------------------------
  void ClearAxesCollisions();
  void AddAxesCollisionRect(const TRect& Rect);
  // False when Rect meets a stored rectangle or sticks out of data view 0 (tested while stored
  // rectangles remain); otherwise Rect is stored and the result is true.
  bool CheckAxesCollision(const TRect& Rect);

  // ---- utilities ----------------------------------------------------------------------------
  // Image list 0, 1 or 2, else "ImageList Index must be 0-2".
  TCustomImageList* GetImageList(Integer ImageListIndex) const;
  void ImageListClear(Integer ImageListIndex);
  // Appends the bitmap: an empty list takes its size; a smaller one is centred on a bitmap of the
  // list's size in its transparent colour (and the caller's bitmap becomes that copy); a larger
  // one, or one of the list's width or height, goes as it is; anything else raises.
  void ImageListAdd(Integer ImageListIndex, TBitmap* ABitmap);
  void ImageListLoadFromResourceName(Integer ImageListIndex, HINSTANCE Instance, const String& ResName);
  void ImageListLoadFromResourceID(Integer ImageListIndex, HINSTANCE Instance, Integer ResID);
  // Appends source points StartIndex..StopIndex to the destination channel, flags included.
  void TransferChannelData(Integer SourceChannelIndex, Integer DestinationChannelIndex, Integer StartIndex,
                           Integer StopIndex);
  void DisableAllTracking();
  void EnableAllTracking();
  void ClearAllData();
  double GetNow() const;
  // Plot objects ask it too (an OPC feed stays idle while designing).
  using TiCustomComponent::GetDesigning;
  // Replaces the label an OnXAxisCustomizeLabel / OnYAxisCustomizeLabel handler is customising.
  void SetCustomizeLabelText(const String& Value) { FTempCustomLabel = Value; }
  // Toolbar 0's Select button is down.
  bool IsSelectActive() const;
  void SetSelectActive(bool Value);
  // The replacement for an interface text; the text itself while there is none.
  String TranslateString(const String& Text) const { return GetTranslationManager()->FindReplacement(Text); }
  void DeSelectAll() { FMaster->DeSelectAll(); }
  TPopupMenu* PopupMenu() const { return FPopupMenu; }

  // ---- pictures (iPlotComponentImage.cpp) ----------------------------------------------------
  // The plot, toolbars hidden and nothing selected, on the clipboard in CopyToClipBoardFormat.
  void CopyToClipBoard();
  // A metafile of the plot as it is drawn now; the same picture object each time, owned by the plot.
  TPicture* GetSnapShotPicture();
  // Asks for a file name through the editor kit's save picker (which gives a name the chosen
  // type's extension unless it has it) and writes the plot as BMP, EMF, JPEG or PNG by the
  // name's extension, in any case.
  void Save();

  // ---- printing (iPlotComponentPrint.cpp) ----------------------------------------------------
  // Prints X axis 0's visible range on the printer, one page per span when an OnBeforePrint
  // handler narrows the span. The plot is left as it was found; failures raise
  // "Error Printing : <cause>".
  void PrintChart();
  // Shows the print preview modally.
  void PreviewChart();
  // Height to the last printed paper's proportions (a floating-point error before any job).
  void PrintSizeToFillPage();
  // X axis 0's span such that one printed millimetre covers MinutesPerMillimeter minutes.
  void PrintAdjustXSpanToMinutesPerMillimeter(double MinutesPerMillimeter);
  // The paper of the last print job; 0 before the first.
  double PrinterPaperWidthInches() const { return FPrinterPaperWidthInches; }
  double PrinterPaperHeightInches() const { return FPrinterPaperHeightInches; }
  double PrinterPaperWidthCentimeters() const { return FPrinterPaperWidthInches * 2.54; }
  double PrinterPaperHeightCentimeters() const { return FPrinterPaperHeightInches * 2.54; }
  Integer PrinterPaperWidthPixels() const { return FPrinterPaperWidthPixels; }
  Integer PrinterPaperHeightPixels() const { return FPrinterPaperHeightPixels; }
  // The X range PrintPages walks; PrintChart sets it to X axis 0's visible range.
  double PrintXStart() const { return FPrintXStart; }
  void SetPrintXStart(double Value) { FPrintXStart = Value; }
  double PrintXStop() const { return FPrintXStop; }
  void SetPrintXStop(double Value) { FPrintXStop = Value; }

  // ---- translations (the newest pair is index 0) ---------------------------------------------
  TiPlotTranslationManager* GetTranslationManager() const { return FMaster->TranslationManager(); }
  Integer AddTranslation(const String& OriginalString, const String& ReplacementString);
  virtual void DeleteTranslation(Integer Index);
  virtual void RemoveAllTranslations();
  Integer TranslationCount() const { return GetTranslationManager()->Count(); }
  TiPlotTranslationObject* GetTranslation(Integer Index) const { return GetTranslationManager()->GetItem(Index); }
  String GetTranslationOriginalString(Integer Index) const { return GetTranslation(Index)->OriginalString(); }
  String GetTranslationReplacementString(Integer Index) const { return GetTranslation(Index)->ReplacementString(); }

  // ---- files (iPlotComponentFiles.cpp, iPlotComponentData.cpp) --------------------------------
  // Every channel, axis, toolbar, legend, table, label, data view, data cursor and limit, then the
  // plot's own properties, as a property text file. Failures raise "Error Saving Properties - ".
  void SavePropertiesToFile(const String& FileName) override;
  // Rebuilds those objects (and removes the annotations) from such a file. Every toolbar section
  // goes to toolbar 0. Failures raise "Error Loading Properties - " and leave the plot painting,
  // with the objects read so far.
  void LoadPropertiesFromFile(const String& FileName) override;
  void SaveAnnotationsToFile(const String& FileName);
  void LoadAnnotationsFromFile(const String& FileName);
  void SaveTranslationsToFile(const String& FileName) { GetTranslationManager()->SaveToFile(FileName); }
  void LoadTranslationsFromFile(const String& FileName) { GetTranslationManager()->LoadFromFile(FileName); }
  const String& LastPropertiesFileName() const { return FLastPropertiesFileName; }

  // All channels' points in the DataFileFormat layout. Failures raise "Error Saving Data - ".
  void SaveDataToFile(const String& FileName);
  // Appends a data file's points (either layout, told apart by its first line) to the existing
  // channels; values of channels that do not exist are dropped. Failures raise
  // "Error Loading Data - "; points added before stay.
  void LoadDataFromFile(const String& FileName);
  const String& LastDataFileName() const { return FLastDataFileName; }
  // One value per channel at XValue (1 dimension: 1e-301..1e-300 marks Null, 1e-302..1e-301
  // Empty), or a block of channels x rows whose X advances by XValue from each channel's last X
  // (2 dimensions). Feeds the plot log.
  void AddDataArray(const Variant& Data, double XValue);
  // The plot log: the rows AddDataArray adds, appended to LogFileName in the DataFileFormat
  // layout once LogBufferSize rows are pending.
  void LogActivate(bool Append);
  void LogDeactivate();
  bool LoggingActive() const { return FLoggingActive; }
  const String& LogFileName() const { return FLogFileName; }
  void SetLogFileName(const String& Value);
  Integer LogBufferSize() const { return FLogBufferSize; }
  void SetLogBufferSize(Integer Value) { FLogBufferSize = Value; }
  TiPlotDataFileFormat DataFileFormat() const { return FDataFileFormat; }
  void SetDataFileFormat(TiPlotDataFileFormat Value);

  // ---- the event gateway: objects report here, the plot fires its event for the kind --------
  void DoObjectClick(TiPlotObject* Sender);
  void DoObjectMouseDown(TiPlotObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void DoObjectMouseMove(TiPlotObject* Sender, TShiftState Shift, Integer X, Integer Y);
  void DoObjectMouseUp(TiPlotObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void DoObjectMouseWheel(TiPlotObject* Sender, Integer WheelDelta, TShiftState Shift, Integer X, Integer Y);
  void DoObjectGetMouseCursor(TiPlotObject* Sender, TCursor& MouseCursor);
  void DoObjectPopupMenu(TiPlotObject* Sender, bool& Cancel, Integer ScreenX, Integer ScreenY);
  void DoObjectGotFocus(TiPlotObject* Sender);
  void DoObjectLostFocus(TiPlotObject* Sender);
  void DoDataPointClick(TiPlotObject* Sender, Integer DataIndex);
  void DoDataPointMouseDown(TiPlotObject* Sender, Integer DataIndex, const TiPlotMouseData& MouseData);
  void DoDataPointMouseMove(TiPlotObject* Sender, Integer DataIndex, const TiPlotMouseData& MouseData);
  void DoDataPointMouseUp(TiPlotObject* Sender, Integer DataIndex, const TiPlotMouseData& MouseData);
  void DoDataPointMoved(TiPlotObject* Sender, Integer DataIndex, double OldX, double OldY, double NewX, double NewY);
  void DoDataPointCustomizeHint(TiPlotObject* Sender, Integer DataIndex, String& AText);
  void DoAxisMinChange(TiPlotAxis* Sender, double OldValue, double NewValue);
  void DoAxisSpanChange(TiPlotAxis* Sender, double OldValue, double NewValue);
  void DoAxisMinSpanChange(TiPlotAxis* Sender, double OldMin, double OldSpan, double NewMin, double NewSpan);
  void DoAxisMinSpanChangeFinished(TiPlotAxis* Sender, double OldMin, double OldSpan, double NewMin,
                                   double NewSpan);
  void DoAxisCustomizeLabel(TiPlotAxis* Sender, double Value, String& ALabel);
  void DoXAxisCustomizeHint(TiPlotObject* Sender, String& AText);
  void DoYAxisCustomizeHint(TiPlotObject* Sender, String& AText);
  void DoDataCursorCustomizeHint(TiPlotObject* Sender, String& AText);
  void DoDataCursorChange(TiPlotObject* Sender);
  void DoBeforeDataCursorUpdate(TiPlotObject* Sender);
  void DoToolBarCustomizeHint(TiPlotObject* Sender, String& AText);
  void DoToolBarButtonClick(TiPlotObject* Sender, TiPlotToolBarButtonType ButtonType);
  void DoBeforeToolBarButtonClick(TiPlotObject* Sender, TiPlotToolBarButtonType ButtonType, bool& Cancel);
  void DoAnnotationCoordinatesChange(TiPlotObject* Sender);
  void DoAnnotationMoveUser(TiPlotObject* Sender);
  void DoAnnotationResizeUser(TiPlotObject* Sender);
  void DoAnnotationCoordinatesChangeFinished(TiPlotObject* Sender);
  void DoLimitLine1PositionChange(TiPlotObject* Sender, double OldValue, double NewValue);
  void DoLimitLine2PositionChange(TiPlotObject* Sender, double OldValue, double NewValue);
  void SetMouseDataAxisPixels(TiPlotMouseData& MouseData) const;

  // Master axes: an axis with MasterUIInput hands its own action to every other axis of its
  // direction (the receivers do not hand it on).
  void MasterAxisMouseLeft(TiPlotAxis* Sender, const TiPlotMouseData& MouseData);
  void MasterAxisMouseMove(TiPlotAxis* Sender, const TiPlotMouseData& MouseData);
  void MasterAxisMouseUp(TiPlotAxis* Sender, const TiPlotMouseData& MouseData);
  void MasterAxisMouseWheel(TiPlotAxis* Sender, Integer WheelDelta, TShiftState Shift, Integer X, Integer Y);
  void MasterAxisKeyDown(TiPlotAxis* Sender, Word& CharCode, TShiftState Shift);

  // ---- published properties -----------------------------------------------------------------
  bool XYAxesReverse() const;
  void SetXYAxesReverse(bool Value) { FMaster->SetXYAxesReverse(Value); }
  bool UserCanEditObjects() const { return FMaster->UserCanEditObjects(); }
  void SetUserCanEditObjects(bool Value) { FMaster->SetUserCanEditObjects(Value); }
  bool UserCanAddRemoveChannels() const { return FUserCanAddRemoveChannels; }
  void SetUserCanAddRemoveChannels(bool Value) { FUserCanAddRemoveChannels = Value; }
  Integer OuterMarginLeft() const { return FOuterMarginLeft; }
  void SetOuterMarginLeft(Integer Value) { SetIntegerProperty(Value, FOuterMarginLeft, 0); }
  Integer OuterMarginTop() const { return FOuterMarginTop; }
  void SetOuterMarginTop(Integer Value) { SetIntegerProperty(Value, FOuterMarginTop, 0); }
  Integer OuterMarginRight() const { return FOuterMarginRight; }
  void SetOuterMarginRight(Integer Value) { SetIntegerProperty(Value, FOuterMarginRight, 0); }
  Integer OuterMarginBottom() const { return FOuterMarginBottom; }
  void SetOuterMarginBottom(Integer Value) { SetIntegerProperty(Value, FOuterMarginBottom, 0); }
  // The title is label 0: without labels these read empty values and ignore writes.
  String TitleText() const;
  void SetTitleText(const String& Value);
  bool TitleVisible() const;
  void SetTitleVisible(bool Value);
  TFont* TitleFont() const;
  void SetTitleFont(TFont* Value);
  double TitleMargin() const;
  void SetTitleMargin(double Value);
  bool HintsShow() const { return FHintsShow; }
  void SetHintsShow(bool Value) { FHintsShow = Value; }
  Integer HintsPause() const { return FHintsPause; }
  void SetHintsPause(Integer Value) { FHintsPause = Value; }
  Integer HintsHidePause() const { return FHintsHidePause; }
  void SetHintsHidePause(Integer Value) { FHintsHidePause = Value; }
  TFont* HintsFont() const { return FHintsFont.get(); }
  void SetHintsFont(TFont* Value) { FHintsFont->Assign(Value); }
  TiPlotFormStyle EditorFormStyle() const { return FEditorFormStyle; }
  void SetEditorFormStyle(TiPlotFormStyle Value) { FEditorFormStyle = Value; }
  TiPlotExportFormat CopyToClipBoardFormat() const { return FCopyToClipBoardFormat; }
  void SetCopyToClipBoardFormat(TiPlotExportFormat Value) { FCopyToClipBoardFormat = Value; }
  bool ClipAnnotationsToAxes() const { return FClipAnnotationsToAxes; }
  void SetClipAnnotationsToAxes(bool Value) { SetBooleanProperty(Value, FClipAnnotationsToAxes, 0); }
  bool BackGroundGradientEnabled() const { return FBackGroundGradientEnabled; }
  void SetBackGroundGradientEnabled(bool Value) { SetBooleanProperty(Value, FBackGroundGradientEnabled, 0); }
  TiFillDirection BackGroundGradientDirection() const { return FBackGroundGradientDirection; }
  void SetBackGroundGradientDirection(TiFillDirection Value);
  TColor BackGroundGradientStartColor() const { return FBackGroundGradientStartColor; }
  void SetBackGroundGradientStartColor(TColor Value) { SetColorProperty(Value, FBackGroundGradientStartColor, 0); }
  TColor BackGroundGradientStopColor() const { return FBackGroundGradientStopColor; }
  void SetBackGroundGradientStopColor(TColor Value) { SetColorProperty(Value, FBackGroundGradientStopColor, 0); }
  TFont* AnnotationDefaultFont() const { return FAnnotationDefaultFont.get(); }
  void SetAnnotationDefaultFont(TFont* Value) { FAnnotationDefaultFont->Assign(Value); }
  TBrushStyle AnnotationDefaultBrushStlye() const { return FAnnotationDefaultBrushStlye; }
  void SetAnnotationDefaultBrushStlye(TBrushStyle Value) { FAnnotationDefaultBrushStlye = Value; }
  TColor AnnotationDefaultBrushColor() const { return FAnnotationDefaultBrushColor; }
  void SetAnnotationDefaultBrushColor(TColor Value) { FAnnotationDefaultBrushColor = Value; }
  TPenStyle AnnotationDefaultPenStlye() const { return FAnnotationDefaultPenStlye; }
  void SetAnnotationDefaultPenStlye(TPenStyle Value) { FAnnotationDefaultPenStlye = Value; }
  TColor AnnotationDefaultPenColor() const { return FAnnotationDefaultPenColor; }
  void SetAnnotationDefaultPenColor(TColor Value) { FAnnotationDefaultPenColor = Value; }
  Integer AnnotationDefaultPenWidth() const { return FAnnotationDefaultPenWidth; }
  void SetAnnotationDefaultPenWidth(Integer Value) { FAnnotationDefaultPenWidth = Value; }
  TiPlotReferenceType AnnotationDefaultReference() const { return FAnnotationDefaultReference; }
  void SetAnnotationDefaultReference(TiPlotReferenceType Value) { FAnnotationDefaultReference = Value; }
  TiPlotReferenceIndividual AnnotationDefaultReferencePositionX() const { return FAnnotationDefaultReferencePositionX; }
  void SetAnnotationDefaultReferencePositionX(TiPlotReferenceIndividual Value) { FAnnotationDefaultReferencePositionX = Value; }
  TiPlotReferenceIndividual AnnotationDefaultReferencePositionY() const { return FAnnotationDefaultReferencePositionY; }
  void SetAnnotationDefaultReferencePositionY(TiPlotReferenceIndividual Value) { FAnnotationDefaultReferencePositionY = Value; }
  TiPlotReferenceIndividual AnnotationDefaultReferenceSizeX() const { return FAnnotationDefaultReferenceSizeX; }
  void SetAnnotationDefaultReferenceSizeX(TiPlotReferenceIndividual Value) { FAnnotationDefaultReferenceSizeX = Value; }
  TiPlotReferenceIndividual AnnotationDefaultReferenceSizeY() const { return FAnnotationDefaultReferenceSizeY; }
  void SetAnnotationDefaultReferenceSizeY(TiPlotReferenceIndividual Value) { FAnnotationDefaultReferenceSizeY = Value; }
  TPrinterOrientation PrintOrientation() const { return FPrintOrientation; }
  void SetPrintOrientation(TPrinterOrientation Value) { FPrintOrientation = Value; }
  double PrintMarginLeft() const { return FPrintMarginLeft; }
  void SetPrintMarginLeft(double Value) { FPrintMarginLeft = Value; }
  double PrintMarginTop() const { return FPrintMarginTop; }
  void SetPrintMarginTop(double Value) { FPrintMarginTop = Value; }
  double PrintMarginRight() const { return FPrintMarginRight; }
  void SetPrintMarginRight(double Value) { FPrintMarginRight = Value; }
  double PrintMarginBottom() const { return FPrintMarginBottom; }
  void SetPrintMarginBottom(double Value) { FPrintMarginBottom = Value; }
  bool PrintShowDialog() const { return FPrintShowDialog; }
  void SetPrintShowDialog(bool Value) { FPrintShowDialog = Value; }
  const String& PrintDocumentName() const { return FPrintDocumentName; }
  void SetPrintDocumentName(const String& Value) { FPrintDocumentName = Value; }
  const String& PrinterName() const { return FPrinterName; }
  void SetPrinterName(const String& Value) { FPrinterName = Value; }
  const String& DefaultSaveImageDirectory() const { return FDefaultSaveImageDirectory; }
  void SetDefaultSaveImageDirectory(const String& Value) { FDefaultSaveImageDirectory = Value; }
  const String& DefaultPropertyDirectory() const { return FDefaultPropertyDirectory; }
  void SetDefaultPropertyDirectory(const String& Value) { FDefaultPropertyDirectory = Value; }
  const String& DefaultDataDirectory() const { return FDefaultDataDirectory; }
  void SetDefaultDataDirectory(const String& Value) { FDefaultDataDirectory = Value; }
  const String& DefaultAnnotationDirectory() const { return FDefaultAnnotationDirectory; }
  void SetDefaultAnnotationDirectory(const String& Value) { FDefaultAnnotationDirectory = Value; }
  TiPlotImageFormatStyle DefaultSaveImageFormat() const { return FDefaultSaveImageFormat; }
  void SetDefaultSaveImageFormat(TiPlotImageFormatStyle Value) { FDefaultSaveImageFormat = Value; }
  bool DifferentialPropertySave() const { return FDifferentialPropertySave; }
  void SetDifferentialPropertySave(bool Value) { FDifferentialPropertySave = Value; }
  TiPlotDataFileColumnSeparator DataFileColumnSeparator() const { return FDataFileColumnSeparator; }
  void SetDataFileColumnSeparator(TiPlotDataFileColumnSeparator Value);
  // The column separator of written data and log lines: a comma or a tab.
  Char GetDataFileSeparatorChar() const { return FDataFileColumnSeparator == ipdfcsComma ? u',' : u'\t'; }

  // ---- published events ---------------------------------------------------------------------
#define I_PLOT_OBJECT_EVENTS(Kind)                   \
  TiPlotObjectMouseEvent OnMouseDown##Kind;          \
  TiPlotObjectMouseMoveEvent OnMouseMove##Kind;      \
  TiPlotObjectMouseEvent OnMouseUp##Kind;            \
  TiPlotObjectEvent OnClick##Kind;                   \
  TiPlotObjectEvent OnDblClick##Kind;                \
  TiPlotObjectMouseWheelEvent OnMouseWheel##Kind;    \
  TiPlotPopupMenuEvent OnPopupMenu##Kind;            \
  TiPlotObjectGetMouseCursorEvent OnGetMouseCursor##Kind;
  I_PLOT_OBJECT_EVENTS(Channel)
  I_PLOT_OBJECT_EVENTS(XAxis)
  I_PLOT_OBJECT_EVENTS(YAxis)
  I_PLOT_OBJECT_EVENTS(DataCursor)
  I_PLOT_OBJECT_EVENTS(DataView)
  I_PLOT_OBJECT_EVENTS(Legend)
  I_PLOT_OBJECT_EVENTS(Limit)
  I_PLOT_OBJECT_EVENTS(Annotation)
#undef I_PLOT_OBJECT_EVENTS
  TiPlotObjectGetMouseCursorEvent OnGetMouseCursorTable;
  TiPlotObjectEvent OnGotFocusChannel, OnGotFocusXAxis, OnGotFocusYAxis, OnGotFocusDataCursor, OnGotFocusDataView,
      OnGotFocusLegend, OnGotFocusAnnotation;
  TiPlotObjectEvent OnLostFocusChannel, OnLostFocusXAxis, OnLostFocusYAxis, OnLostFocusDataCursor,
      OnLostFocusDataView, OnLostFocusLegend, OnLostFocusAnnotation;
  TiPlotObjectEvent OnAddChannel, OnAddXAxis, OnAddYAxis, OnAddDataCursor, OnAddDataView, OnAddLegend, OnAddLimit,
      OnAddTable, OnAddAnnotation;
  TiPlotObjectEvent OnRemoveChannel, OnRemoveXAxis, OnRemoveYAxis, OnRemoveDataCursor, OnRemoveDataView,
      OnRemoveLegend, OnRemoveLimit, OnRemoveTable, OnRemoveAnnotation;
  TiPlotDataPointMouseEvent OnMouseDownDataPoint;
  TiPlotDataPointMouseMoveEvent OnMouseMoveDataPoint;
  TiPlotDataPointMouseEvent OnMouseUpDataPoint;
  TiPlotClickDataPointEvent OnClickDataPoint;
  TiPlotClickDataPointEvent OnDblClickDataPoint;
  TiPlotDataPointMovedEvent OnDataPointMoved;
  TiPlotObjectEvent OnDataCursorChange;
  TiPlotObjectDoubleValueChangeEvent OnXAxisMinChange, OnXAxisSpanChange, OnYAxisMinChange, OnYAxisSpanChange;
  TiPlotAxesMinSpanChangeEvent OnXAxisMinSpanChange, OnXAxisMinSpanChangeFinished, OnYAxisMinSpanChange,
      OnYAxisMinSpanChangeFinished;
  TiPlotAxesCustomizeLabelEvent OnXAxisCustomizeLabel, OnYAxisCustomizeLabel;
  TiPlotObjectCustomizeTextEvent OnDataCursorCustomizeHint, OnXAxisCustomizeHint, OnYAxisCustomizeHint,
      OnToolBarCustomizeHint;
  TiPlotDataPointCustomizeTextEvent OnDataPointCustomizeHint;
  TiPlotToolBarButtonEvent OnToolBarButtonClick;
  TiPlotToolBarButtonBeforeEvent OnBeforeToolBarButtonClick;
  TiPlotObjectDoubleValueChangeEvent OnLimitLine1PositionChange, OnLimitLine2PositionChange;
  TiPlotPrintPageEvent OnBeforePrintPage;
  TNotifyEvent OnBeforePrint, OnAfterPrint, OnBeforeLoadProperties, OnAfterLoadProperties,
      OnAfterSaveProperties, OnAfterLoadData, OnAfterSaveData, OnAfterPaint, OnAfterOpenEditor, OnAfterCloseEditor,
      OnBeforeDataCursorUpdate;
  TiPlotBeforeZoomBoxEvent OnBeforeZoomBox;
  TiPlotObjectEvent OnAnnotationCoordinatesChange, OnAnnotationMoveUser, OnAnnotationResizeUser,
      OnAnnotationCoordinatesChangeFinished;

  void iPaintTo(TCanvas* Canvas) override;
  void Loaded() override;

protected:
  // The master's notification handlers: OnAdd*, OnRemove* (while the object is still listed)
  // and a repaint request.
  virtual void DoObjectInsert(TObject* Sender);
  virtual void DoObjectRemove(TObject* Sender);
  virtual void DoObjectChange(TObject* Sender);

  void DefineProperties(TFiler* Filer) override;

  // ---- printing (iPlotComponentPrint.cpp) ----------------------------------------------------
  // The pages of PrintXStart..PrintXStop on the printer, in a job of their own.
  void PrintPages();
  // The plot, recorded at its size, played into Target on the printer's page.
  void PrintPage(const TRect& Target);

  // ---- input (iPlotComponentInput.cpp) -------------------------------------------------------
  void iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iMouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iDoubleClick() override;
  bool iMouseWheel(Integer WheelDelta, TShiftState Shift, TPoint MousePos) override;
  void iKeyDown(Word& CharCode, TShiftState Shift) override;
  void iWantSpecialKey(Word& CharCode, LRESULT& Result) override;
  void Dispatch(TMessage& Message) override;

public:
  // The object that takes mouse input at a point: selected objects first, then any other, data
  // views and legends last.
  TiPlotObject* GetMouseObject(const TiPlotMouseData& MouseData);
  void HideHint();
  const TiHintData& HintData() const { return FHintData; }
  // Every plot object, buttons included, calls this as it is destroyed, so that no press, hover
  // or hint is left on it.
  void ForgetMouseObject(TObject* Sender);
  // True while the plot handles a window message (its input reaches the objects, and through
  // them the program's handlers, from there). An object deleted meanwhile has left the plot and
  // is handed over, to be destroyed when the outermost handling returns.
  bool HandlingMessage() const { return FMessageDepth > 0; }
  void DestroyAfterMessage(TiPlotObject* Object) { FObjectsToDestroy.push_back(Object); }

private:
  // ---- layout (iPlotLayout.cpp) --------------------------------------------------------------
  void CalcLayout(TCanvas* Canvas);
  void TickPass(TCanvas* Canvas);
  Integer BorderWidth() const { return BorderStyle() == ibsNone ? 0 : 2; }
  // ---- paint (iPlotComponentPaint.cpp) --------------------------------------------------------
  void PaintObjects(TCanvas* Canvas);
  // Records the plot at its size in Metafile, which starts empty (iPlotComponentImage.cpp).
  void RecordPicture(TMetafile* Metafile, const String& Description);
  void DrawHint(TCanvas* Canvas);
  // ---- input ----------------------------------------------------------------------------------
  // Ends the handling of one message; the outermost end destroys the objects deleted during it.
  void EndMessage();
  void HintTimer(TObject* Sender);
  TPoint ScreenPoint(Integer X, Integer Y);
  TiPlotLabel* Title() const;
  // The kind of Sender and its index in its manager (ipokNone, -1 for anything else).
  TiPlotObjectKind KindOf(const TObject* Sender, Integer& Index) const;
  // Fires Events[kind of Sender](index, Args...) when the table has the kind and it is assigned.
  template <class E, std::size_t N, class... A>
  void FireKindEvent(const TObject* Sender, E TiPlotComponent::* const (&Events)[N], A&&... Args) {
    Integer index = -1;
    const TiPlotObjectKind kind = KindOf(Sender, index);
    if (static_cast<std::size_t>(kind) >= N || Events[kind] == nullptr) return;
    const E& event = this->*Events[kind];
    if (event.Assigned()) event(index, std::forward<A>(Args)...);
  }
  void ForceRepaintNow(TObject*) { ForceRepaint(); }
  // ---- data files (iPlotComponentData.cpp) -----------------------------------------------------
  void SaveDataToTextFile(const String& FileName);
  void SaveDataToCompactIntervalFile(const String& FileName);
  void LogFlushBuffer();
  template <class F>
  void MasterAxisAction(TiPlotAxis* Sender, F Action);

  std::unique_ptr<TiPlotMasterManager> FMaster;
  std::vector<std::unique_ptr<TiPlotRectObject>> FAxesCollisionList;
  TPopupMenu* FPopupMenu = nullptr;
  std::unique_ptr<TCustomImageList> FImageList0, FImageList1, FImageList2;
  std::vector<TiPlotLayoutObject*> FVisibleListLeft, FVisibleListRight, FVisibleListTop, FVisibleListBottom;
  Integer FOuterMarginTop = 5, FOuterMarginLeft = 5, FOuterMarginRight = 5, FOuterMarginBottom = 5;
  bool FPaintingActive = false;
  bool FUserCanAddRemoveChannels = false;
  bool FHintsShow = true;
  Integer FHintsPause = 500;
  Integer FHintsHidePause = 2500;
  std::unique_ptr<TFont> FHintsFont;
  TiPlotFormStyle FEditorFormStyle = ipfsModal;
  TiPlotExportFormat FCopyToClipBoardFormat = ipefMetaFile;
  bool FClipAnnotationsToAxes = true;
  bool FBackGroundGradientEnabled = false;
  TiFillDirection FBackGroundGradientDirection = ifdTopBottom;
  TColor FBackGroundGradientStartColor = clBlue;
  TColor FBackGroundGradientStopColor = clBlack;
  std::unique_ptr<TFont> FAnnotationDefaultFont;
  TBrushStyle FAnnotationDefaultBrushStlye = bsSolid;
  TColor FAnnotationDefaultBrushColor = clWhite;
  TPenStyle FAnnotationDefaultPenStlye = psSolid;
  TColor FAnnotationDefaultPenColor = clWhite;
  Integer FAnnotationDefaultPenWidth = 1;
  TiPlotReferenceType FAnnotationDefaultReference = iprtDataView;
  TiPlotReferenceIndividual FAnnotationDefaultReferencePositionX = ipriAuto;
  TiPlotReferenceIndividual FAnnotationDefaultReferencePositionY = ipriAuto;
  TiPlotReferenceIndividual FAnnotationDefaultReferenceSizeX = ipriAuto;
  TiPlotReferenceIndividual FAnnotationDefaultReferenceSizeY = ipriAuto;
  TPrinterOrientation FPrintOrientation = poLandscape;
  double FPrintMarginLeft = 1.0, FPrintMarginTop = 1.0, FPrintMarginRight = 1.0, FPrintMarginBottom = 1.0;
  bool FPrintShowDialog = true;
  String FPrintDocumentName = u"Untitled";
  String FPrinterName;
  String FDefaultSaveImageDirectory, FDefaultPropertyDirectory, FDefaultDataDirectory, FDefaultAnnotationDirectory;
  TiPlotImageFormatStyle FDefaultSaveImageFormat = ipifBitmap;
  // Made on first use: the metafile the clipboard copy and the snapshot share, the snapshot
  // picture, and Save's file picker (owned as a component, hidden, parented to the plot).
  std::unique_ptr<TMetafile> FMetaFile;
  std::unique_ptr<TPicture> FSnapShotPicture;
  TiComponentEditorSavePicker* FSaveDialog = nullptr;
  // The paper of the last print job and the range it printed.
  double FPrinterPaperWidthInches = 0, FPrinterPaperHeightInches = 0;
  Integer FPrinterPaperWidthPixels = 0, FPrinterPaperHeightPixels = 0;
  double FPrintXStart = 0, FPrintXStop = 0;
  bool FDifferentialPropertySave = false;
  TiPlotDataFileColumnSeparator FDataFileColumnSeparator = ipdfcsTab;
  TiPlotDataFileFormat FDataFileFormat = ipdffText;
  String FLogFileName;
  Integer FLogBufferSize = 0;
  bool FLoggingActive = false;
  Integer FLogBufferCount = 0;
  // Rows in the log file: a compact log stores X in its first two rows only.
  Integer FLogRowsInFile = 0;
  String FLastDataFileName, FLastPropertiesFileName;

  // Input and hint state.
  TShiftState FShiftState;
  bool FMouseDown = false;
  TiPlotObject* FMouseDownObject = nullptr;
  TiPlotObject* FLastMouseOverObject = nullptr;
  bool FSelectingActive = false;
  bool FDBLClickActive = false;
  TiHintData FHintData;
  Integer FLastHintX = 0, FLastHintY = 0;
  TRect FLastHintShowRect;
  TObject* FLastHintObject = nullptr;
  bool FHintShowing = false;
  bool FMasterAxisBlock = false;
  String FTempCustomLabel;
  Integer FMessageDepth = 0;
  std::vector<TiPlotObject*> FObjectsToDestroy;
};

#undef I_PLOT_KIND_OPERATIONS
