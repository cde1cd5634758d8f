#pragma once
// TiPlotLayoutViewer: the schematic of a plot's layout on the editor's layout page. The data view
// sits in the middle; around it stands one strip per place of the layout manager's two stacks
// (columns left and right of the data view, rows above and below it), and every layout object
// (axis, legend, label, table, toolbar) is a block in its strip, stretched over its start and
// stop percentages. The user rearranges the plot with the mouse: a block dragged into another
// strip goes below or above the objects there or shares the strip with them, a block dropped on
// a block of its own strip swaps stretches with it, a block dropped into a strip of the other
// orientation turns from row into column or back, and a block's end dragged along its side
// resizes it in steps of 1.25 percent of the data view. Every change goes through the layout
// objects' own properties and the layout manager's InsertZOrder and RemoveZOrder, so the plot
// lays itself out anew; OnChange then tells whoever placed the viewer.
//
// The viewer keeps no layout of its own: each paint rebuilds the strips from the manager and
// writes every object's block rectangle (its LayoutRect). Only while a drag points at a strip is
// the strip list kept, since the drag refers to one of its strips.

#include <memory>
#include <vector>

#include "charting/base/iVCLComponent.h"
#include "charting/plot/iPlotTypes.h"

class TiPlotLayoutManager;
class TiPlotLayoutObject;
class TiPlotMasterManager;
class TiPlotTranslationManager;

// One strip of the schematic: a row (above or below the data view) or a column (left or right of
// it) standing for one place of the layout manager's stacks.
struct TBlockObject {
  TRect ARect;
  Integer ZOrder = 0;
  bool Horizontal = false;
  // The two strips that stand for the data view's own place in each stack.
  bool DataView = false;
  // The topmost row, where the toolbar stands.
  bool ToolBar = false;
};

enum TiLayoutEditMode { ilemNone, ilemDrag, ilemSize };
enum TiLayoutSizingSide { ilssStart, ilssStop };

class TiPlotLayoutViewer : public TiCustomComponent {
  PUBLISHED_CLASS(TiPlotLayoutViewer)
  explicit TiPlotLayoutViewer(TComponent* AOwner);
  ~TiPlotLayoutViewer() override;

  // Shows the plot whose master manager this is (its layout and translation managers come
  // with it); nullptr shows an empty schematic. The viewer does not own them: whoever connects
  // it disconnects it (or frees it) before the plot goes.
  void Connect(TiPlotMasterManager* AMaster);
  TiPlotMasterManager* Master() const { return FMaster; }
  TiPlotLayoutManager* LayoutManager() const { return FLayoutManager; }
  TiPlotTranslationManager* TranslationManager() const { return FTranslationManager; }
  // The object being dragged or sized; nullptr when the mouse is not busy with one.
  TiPlotLayoutObject* SelectedObject() const { return FSelectedBlock; }

  // The first layout object, in the manager's order, whose block holds the point (right and
  // bottom edges outside); the data-view places never count.
  TiPlotLayoutObject* GetMouseOverBlock(Integer X, Integer Y) const;
  // The first strip the point hits. The toolbar row counts only in its lower half and the
  // data-view strips only in their bands one cell wide along the data view's edges, so that a
  // pointer over the middle of the data view is over no strip.
  TBlockObject* GetMouseOverBlock2(Integer X, Integer Y) const;

  void iPaintTo(TCanvas* Canvas) override;

  // After a drop that changed the layout and after a resize.
  TNotifyEvent OnChange;

protected:
  void iMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void iMouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void iMouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

private:
  // Strips and every object's block rectangle from the manager's places.
  void CalcLayout(TCanvas* Canvas);
  void RebuildStrips();
  void PlaceObjects();
  void DrawBlocks(TCanvas* Canvas);
  void DrawDragFeedback(TCanvas* Canvas);
  // The frame that shows where a drop into the drop strip would go.
  TRect DropFrame() const;

  // Hovering: marks the object's end under the pointer as ready to be sized.
  void HoverOver(TiPlotLayoutObject* Object, Integer X, Integer Y);
  // Dragging: the swap target, the drop strip and the insert direction under the pointer.
  // False when the pointer is over a strip with nothing in it, which asks for no repaint.
  bool DragOver(TiPlotLayoutObject* Object, TBlockObject* Strip, Integer X, Integer Y);
  void SizeTo(Integer X, Integer Y);
  // Carries out the drag's drop; false when it changed nothing.
  bool Drop();
  // The strip's objects, in the manager's order: data views and the dragged object left out.
  std::vector<TiPlotLayoutObject*> StripObjects(const TBlockObject* Strip) const;
  // The first of the strip's objects (the data-view place of the other stack skipped).
  TiPlotLayoutObject* FindRowOccupant(const TBlockObject* Strip) const;
  String DisplayName(const TiPlotLayoutObject* Object) const;

  std::vector<std::unique_ptr<TBlockObject>> FBlockList;
  Integer FCellWidth = 0;
  bool FMouseDown = false;
  Integer FMouseDownX = 0, FMouseDownY = 0;
  double FMouseDownStartPercent = 0, FMouseDownStopPercent = 0;
  TRect FViewRect;
  TRect FDataViewRect;
  Integer FDataViewHeight = 0, FDataViewWidth = 0;
  TiLayoutEditMode FEditMode = ilemNone;
  TiLayoutSizingSide FSizingSide = ilssStart;
  TiPlotLayoutObject* FSelectedBlock = nullptr;
  TiPlotLayoutObject* FResizeBlock = nullptr;
  TiPlotLayoutObject* FOverLayoutObject = nullptr;
  TBlockObject* FDragOverRefBlock2 = nullptr;
  TiInsertDirection FInsertDirection = iidMerge;
  TiPlotLayoutManager* FLayoutManager = nullptr;
  TiPlotMasterManager* FMaster = nullptr;
  TiPlotTranslationManager* FTranslationManager = nullptr;
  std::unique_ptr<TFont> FFont;
};
