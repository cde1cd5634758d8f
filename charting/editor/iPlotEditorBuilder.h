#pragma once
// Builds a page table (iPlotEditorPageTable.h) into a container: creates the controls, wires the
// editing ones to the page's change handler and lays each container out in columns of labelled
// rows, growing group boxes and page controls to fit what they hold.

#include <memory>
#include <vector>

#include "charting/editor/iPlotEditor.h"

class TBitmap;

class TiEditorPageBuilder {
public:
  // Controls are owned by Owner and measured in its font; pages are Height pixels high.
  TiEditorPageBuilder(TiPlotEditorForm* Owner, Integer Height);
  ~TiEditorPageBuilder();

  // Builds Table into Root and returns its editing controls in table order.
  std::vector<TiPlotEditorForm::TBinding> Build(const TiEditorTable& Table, TWinControl* Root,
                                                const TNotifyEvent& Change);
  // The right and bottom edges of what the last Build placed in Root.
  TPoint Extent() const { return FExtent; }

private:
  struct TItem;
  struct TContainer;

  void AddRow(const TiEditorRow& Row, const TNotifyEvent& Change, std::vector<TiPlotEditorForm::TBinding>& Bindings);
  void Open(TWinControl* Control, Integer Top, Integer Height, bool IsPages);
  void Close();
  TPoint Layout(TContainer& Container);
  TControl* Place(TControl* Control, Integer Width, Integer Height);
  TControl* NewLabel(const String& Caption);
  Integer TextWidth(const String& Text);

  TiPlotEditorForm* FOwner;
  Integer FHeight;
  std::unique_ptr<TBitmap> FMeasure;
  std::vector<TContainer> FStack;
  TPoint FExtent;
};
