// TiPlotLayoutViewer: the strips, the block rectangles, painting and hit tests. The mouse work
// is in iPlotLayoutViewerInput.cpp.

#include "charting/editor/iPlotLayoutViewer.h"

#include "charting/base/iDrawing.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLayoutManager.h"
#include "charting/plot/iPlotMasterManager.h"
#include "charting/plot/iPlotTranslation.h"
#include "platform/system/MathUtils.h"

namespace {

// Space around the schematic, left in the background colour.
constexpr Integer kMargin = 5;
const TColor kBackground = static_cast<TColor>(RGB(0, 0, 255));
const TColor kBlock = static_cast<TColor>(RGB(192, 192, 192));
const TColor kDragged = static_cast<TColor>(RGB(255, 255, 0));

// Right and bottom edges are outside, so a point on the seam of two neighbours belongs to one of
// them: with columns 5 to 23 and 23 to 41, X = 23 hits the second.
bool Contains(const TRect& Rect, Integer X, Integer Y) {
  return X >= Rect.Left && X < Rect.Right && Y >= Rect.Top && Y < Rect.Bottom;
}

}  // namespace

const TClassInfo& TiPlotLayoutViewer::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiPlotLayoutViewer;
    return TClassBuilder<C, TiCustomComponent>(u"TiPlotLayoutViewer").Property(u"OnChange", &C::OnChange).Build();
  }();
  return info;
}

TiPlotLayoutViewer::TiPlotLayoutViewer(TComponent* AOwner)
    : TiCustomComponent(AOwner), FFont(std::make_unique<TFont>()) {
  FFont->SetName(u"Arial");
  FFont->SetSize(10);
}

TiPlotLayoutViewer::~TiPlotLayoutViewer() = default;

// The two managers are read from the master once and kept here, so showing another plot takes
// another call.
void TiPlotLayoutViewer::Connect(TiPlotMasterManager* AMaster) {
  FMaster = AMaster;
  FLayoutManager = AMaster != nullptr ? AMaster->LayoutManager() : nullptr;
  FTranslationManager = AMaster != nullptr ? AMaster->TranslationManager() : nullptr;
  // Nothing of a drag or of the strips may outlive the plot they were made for.
  FEditMode = ilemNone;
  FMouseDown = false;
  FSelectedBlock = FResizeBlock = FOverLayoutObject = nullptr;
  FDragOverRefBlock2 = nullptr;
  FBlockList.clear();
  RequestRepaint();
}

// ---- layout -----------------------------------------------------------------------------------

void TiPlotLayoutViewer::CalcLayout(TCanvas* Canvas) {
  // Set even without a layout manager, because iPaintTo fills this rectangle white in either case.
  FViewRect = TRect(kMargin, kMargin, Width() - kMargin, Height() - kMargin);
  if (FLayoutManager == nullptr) return;
  Canvas->Font()->Assign(FFont.get());
  // The font must be on the canvas before the text is measured. A text height of 16 gives 17.6,
  // rounded to a cell of 18 pixels.
  FCellWidth = static_cast<Integer>(Round(1.1 * Canvas->TextHeight(u"ABC")));
  const Integer c = FCellWidth;
  // Each side gives up one cell per place: with the view starting at 5, cells of 18 and two
  // columns on the left, the data view starts at 41.
  FDataViewRect = TRect(FViewRect.Left + FLayoutManager->LeftUniqueCount() * c,
                        FViewRect.Top + FLayoutManager->TopUniqueCount() * c,
                        FViewRect.Right - FLayoutManager->RightUniqueCount() * c,
                        FViewRect.Bottom - FLayoutManager->BottomUniqueCount() * c);
  FDataViewWidth = FDataViewRect.Right - FDataViewRect.Left;
  FDataViewHeight = FDataViewRect.Bottom - FDataViewRect.Top;
  // A drag in progress points into the list: it stays until the drag leaves its strip.
  if (FDragOverRefBlock2 == nullptr) RebuildStrips();
  PlaceObjects();
}

// Strips are numbered as the manager numbers its places, since StripObjects matches the two by
// equality. Columns count from left to right: with two on the left and one on the right they are 0
// and 1, the data view 2, then 3. Rows count from the bottom up: with one below and two above, the
// bottom row is 0, the data view 1, and the rows above it 2 and 3. Clearing the list frees the old
// strips, so no pointer to one may be in use.
void TiPlotLayoutViewer::RebuildStrips() {
  const Integer l = FLayoutManager->LeftUniqueCount(), r = FLayoutManager->RightUniqueCount();
  const Integer b = FLayoutManager->BottomUniqueCount(), t = FLayoutManager->TopUniqueCount();
  const Integer c = FCellWidth;
  const TRect& v = FViewRect;
  const TRect& d = FDataViewRect;
  FBlockList.clear();
  auto add = [this](const TRect& Rect, Integer ZOrder, bool Horizontal, bool DataView = false, bool ToolBar = false) {
    FBlockList.push_back(std::make_unique<TBlockObject>(TBlockObject{Rect, ZOrder, Horizontal, DataView, ToolBar}));
  };
  // Hit tests take the first strip they find, so this order decides where the data view's
  // edge bands overlap: the column wins.
  for (Integer i = 0; i < l; ++i) add(TRect(v.Left + i * c, d.Top, v.Left + (i + 1) * c, d.Bottom), i, false);
  add(d, l, false, true);
  for (Integer j = 0; j < r; ++j) add(TRect(d.Right + j * c, d.Top, d.Right + (j + 1) * c, d.Bottom), l + 1 + j, false);
  // Rows are added from the outermost inwards, so i = 0 is the top row with the highest place, b +
  // t. Without rows above the data view, no strip carries the toolbar flag.
  for (Integer i = 0; i < t; ++i)
    add(TRect(v.Left, v.Top + i * c, v.Right, v.Top + (i + 1) * c), b + t - i, true, false, i == 0);
  add(d, b, true, true);
  // Here j = 0 lies against the data view and has the highest place below it: with b = 2 the rows
  // get 1, then 0.
  for (Integer j = 0; j < b; ++j)
    add(TRect(v.Left, d.Bottom + j * c, v.Right, d.Bottom + (j + 1) * c), b - 1 - j, true);
}

// Works out each block from its distance to the data view's place in its stack. The results must
// coincide with the strips of RebuildStrips, or the pointer would hit a block and a strip that do
// not belong together.
void TiPlotLayoutViewer::PlaceObjects() {
  const Integer c = FCellWidth;
  const TRect& v = FViewRect;
  const TRect& d = FDataViewRect;
  const Integer horzPlace = FLayoutManager->DataViewHorz()->ZOrder();
  const Integer vertPlace = FLayoutManager->DataViewVert()->ZOrder();
  for (Integer i = 0; i < FLayoutManager->Count(); ++i) {
    TiPlotLayoutObject* object = FLayoutManager->GetItem(i);
    if (dynamic_cast<TiPlotDataViewLayout*>(object) != nullptr || dynamic_cast<TiPlotDataView*>(object) != nullptr) {
      object->SetLayoutRect(d);
      continue;
    }
    const Integer z = object->ZOrder();
    const double start = object->StartPercent(), stop = object->StopPercent();
    TRect rect;
    if (object->IsHorz()) {
      // With the data view at place 1, its top at 41 and cells of 18, place 2 starts at 23 and
      // place 3 at 5. Place 0 starts exactly at the data view's bottom, hence the - 1.
      rect.Top = z > horzPlace ? d.Top - (z - horzPlace) * c : d.Bottom + (horzPlace - z - 1) * c;
      rect.Bottom = rect.Top + c;
      // Axes stretch along the data view they scale; the other kinds along the whole side.
      if (dynamic_cast<TiPlotAxis*>(object) != nullptr) {
        // An axis from 25 to 75 percent over a data view 200 wide that starts at 41 runs from 91
        // to 191.
        rect.Left = static_cast<Integer>(Round(d.Left + start * FDataViewWidth / 100));
        rect.Right = static_cast<Integer>(Round(d.Left + stop * FDataViewWidth / 100));
      } else {
        rect.Left = v.Left + static_cast<Integer>(Round((v.Right - v.Left) * start / 100));
        rect.Right = v.Left + static_cast<Integer>(Round((v.Right - v.Left) * stop / 100));
      }
    } else {
      // Higher places lie to the right: with the data view at place 2, place 3 starts at its right
      // edge and place 1 one cell left of its left edge.
      rect.Left = z > vertPlace ? d.Right + (z - vertPlace - 1) * c : d.Left - (vertPlace - z) * c;
      rect.Right = rect.Left + c;
      // Percentages grow upwards while Y grows downwards, so the stop gives the top. With a height
      // of 200, a block from 0 to 25 percent covers the lowest 50 pixels. Unlike rows, columns of
      // every kind are measured along the data view.
      rect.Top = d.Bottom - static_cast<Integer>(Round(FDataViewHeight * stop / 100));
      rect.Bottom = d.Bottom - static_cast<Integer>(Round(FDataViewHeight * start / 100));
    }
    object->SetLayoutRect(rect);
  }
}

// ---- painting ---------------------------------------------------------------------------------

void TiPlotLayoutViewer::iPaintTo(TCanvas* Canvas) {
  // The layout is computed here because the cell size needs a canvas to measure text. Hit tests
  // between paints use the rectangles left by the latest one.
  CalcLayout(Canvas);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(kBackground);
  Canvas->FillRect(Canvas->ClipRect());
  Canvas->Brush()->SetColor(clWhite);
  Canvas->FillRect(FViewRect);
  if (FLayoutManager == nullptr) return;
  DrawBlocks(Canvas);
  DrawDragFeedback(Canvas);
}

void TiPlotLayoutViewer::DrawBlocks(TCanvas* Canvas) {
  for (Integer i = 0; i < FLayoutManager->Count(); ++i) {
    TiPlotLayoutObject* object = FLayoutManager->GetItem(i);
    // The horizontal place stands for the data view; the vertical one would draw it again.
    if (object == FLayoutManager->DataViewVert() || dynamic_cast<TiPlotDataView*>(object) != nullptr) continue;
    const TRect rect = object->LayoutRect();
    Canvas->Brush()->SetColor(object == FSelectedBlock ? kDragged : kBlock);
    // Hidden objects are still drawn, hatched, and the hit tests do not look at Visible either, so
    // they can be picked up and moved too.
    Canvas->Brush()->SetStyle(object->Visible() ? bsSolid : bsDiagCross);
    Canvas->FillRect(rect);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->Assign(FFont.get());
    TRect textRect;
    DrawRotatedText(Canvas, DisplayName(object), rect, textRect, clWhite, true, iahCenter,
                    object->IsVert() ? ira090 : ira000);
  }
}

void TiPlotLayoutViewer::DrawDragFeedback(TCanvas* Canvas) {
  if (FOverLayoutObject == nullptr && FDragOverRefBlock2 == nullptr) return;
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Pen()->SetColor(clBlack);
  Canvas->Pen()->SetWidth(2);
  // A swap target takes precedence over the strip, in the same order as Drop checks them, so the
  // frame shows what a release would do.
  Canvas->Rectangle(FOverLayoutObject != nullptr ? FOverLayoutObject->LayoutRect() : DropFrame());
  Canvas->Pen()->SetWidth(1);
}

// Needs a drop strip: DrawDragFeedback calls it only when there is no swap target, and its early
// return has then ruled out a null strip.
TRect TiPlotLayoutViewer::DropFrame() const {
  const TBlockObject& strip = *FDragOverRefBlock2;
  const Integer c = FCellWidth;
  // A copy, because the strip's own rectangle must stay in place for the hit tests.
  TRect frame = strip.ARect;
  // The frame slides half a cell towards the side the object would go to, onto the seam
  // between the strip and its neighbour.
  if (FInsertDirection == iidBelow)
    strip.Horizontal ? OffsetRect(frame, 0, c / 2) : OffsetRect(frame, -(c / 2), 0);
  else if (FInsertDirection == iidAbove)
    strip.Horizontal ? OffsetRect(frame, 0, -(c / 2 - 1)) : OffsetRect(frame, c / 2 + 1, 0);
  if (!strip.DataView || FInsertDirection == iidMerge) return frame;
  // The data view's strips are as large as the data view: one cell at the edge shows the seam.
  if (strip.Horizontal) {
    if (FInsertDirection == iidBelow)
      frame.Top = frame.Bottom - c;
    else
      frame.Bottom = frame.Top + c;
    // The data view's strip is only as wide as the data view, while the other rows span the whole
    // view; the frame takes their width.
    frame.Left = FViewRect.Left;
    frame.Right = FViewRect.Right;
  } else if (FInsertDirection == iidBelow) {
    // The frame has already been shifted by half a cell. With the data view's left edge at 41 and
    // cells of 18, it starts at 32 and ends at 50, centred on the seam.
    frame.Right = frame.Left + c;
  } else {
    frame.Left = frame.Right - c;
  }
  return frame;
}

String TiPlotLayoutViewer::DisplayName(const TiPlotLayoutObject* Object) const {
  return FTranslationManager != nullptr ? FTranslationManager->FindReplacement(Object->Name()) : Object->Name();
}

// ---- hit tests --------------------------------------------------------------------------------

TiPlotLayoutObject* TiPlotLayoutViewer::GetMouseOverBlock(Integer X, Integer Y) const {
  if (FLayoutManager == nullptr) return nullptr;
  for (Integer i = 0; i < FLayoutManager->Count(); ++i) {
    TiPlotLayoutObject* object = FLayoutManager->GetItem(i);
    // These places share the data view's rectangle and could be found before the data view itself.
    // A data view is returned like a block, so the mouse handlers filter it out themselves.
    if (dynamic_cast<TiPlotDataViewLayout*>(object) != nullptr) continue;
    if (Contains(object->LayoutRect(), X, Y)) return object;
  }
  return nullptr;
}

// The result points into FBlockList and is valid until the strips are rebuilt. Storing it in
// FDragOverRefBlock2, as a drag does, holds off the rebuild in CalcLayout.
TBlockObject* TiPlotLayoutViewer::GetMouseOverBlock2(Integer X, Integer Y) const {
  const Integer c = FCellWidth;
  for (const auto& strip : FBlockList) {
    const TRect& r = strip->ARect;
    if (!Contains(r, X, Y)) continue;
    // The upper half of the toolbar row lies against the plot's edge: nothing goes above it.
    if (strip->ToolBar) {
      // For a row from 5 to 23 the middle is 14, so Y from 14 to 22 counts.
      if (Y >= (r.Top + r.Bottom) / 2) return strip.get();
    } else if (strip->DataView) {
      // With a data view from 41 to 277 and cells of 18, its column strip is hit for X from 41 to
      // 58 and from 259 to 276. Elsewhere the loop goes on, which lets the row strip over the same
      // rectangle answer for the top and bottom bands.
      const bool onEdge = strip->Horizontal ? Y < r.Top + c || Y >= r.Bottom - c : X < r.Left + c || X >= r.Right - c;
      if (onEdge) return strip.get();
    } else {
      return strip.get();
    }
  }
  return nullptr;
}
