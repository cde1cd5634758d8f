// The framed list view's report header: the takeover of the header's window procedure, its
// hot-section tracking, the section painting with the sort arrow, and the sort-arrow properties.
#include "platform/classes/Application.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/ImageList.h"
#include "shell/RzListVw.h"
#include "shell/RzShellUtils.h"
#include "widgets/RzBorders.h"
#include "widgets/RzColors.h"
#include "widgets/RzUtils.h"

using namespace Rz;

namespace {
// The arrow's width and gap add up to 14, which DefaultDrawHeaderSection also writes as a plain
// number when it narrows centred captions; change them together.
constexpr Integer kArrowWidth = 9;
constexpr Integer kArrowGap = 5;
constexpr Integer kTextInset = 4;
// The style's header font colours: normal, hot, and hot while pressed.
constexpr TStyleFont kHeaderFont = 38, kHeaderHotFont = 37, kHeaderPressedFont = 39;

bool ComCtlAtLeast(DWORD MS) { return ComCtl32Version().MS > MS; }
}  // namespace

// Header() is asked only once the list has its window; before that callers get null and must test
// for it.
THeaderControl* TRzCustomListView::HeaderHandle() const { return HandleAllocated() ? Header() : nullptr; }

bool TRzCustomListView::StyledHeader() const { return StyleServicesEnabled(); }

// Puts HeaderWndProc in front of the header's own procedure and keeps the old one in
// FDefHeaderProc, to which HeaderMessage passes what it doesn't finish itself.
void TRzCustomListView::ResetHeaderHandle() {
  THeaderControl* header = HeaderHandle();
  if (header == nullptr) return;
  // The saved procedure goes back first. If the same header were hooked twice without this,
  // FDefHeaderProc would hold our own closure and HeaderMessage would call itself without end.
  if (FInternalHeaderHandle != nullptr && FDefHeaderProc) FInternalHeaderHandle->WindowProc = FDefHeaderProc;
  FDefHeaderProc = header->WindowProc;
  header->WindowProc = [this](TMessage& Message) { HeaderWndProc(Message); };
  FInternalHeaderHandle = header;
}

// ---- properties -------------------------------------------------------------------------------

void TRzCustomListView::SetHeaderSortColumn(Integer Value) {
  // Both the section losing the arrow and the one gaining it need repainting. Either index may be
  // -1 for no column, since InvalidateHeaderSection ignores indexes out of range.
  if (FHeaderSortColumn == Value) return;
  InvalidateHeaderSection(FHeaderSortColumn);
  InvalidateHeaderSection(Value);
  FHeaderSortColumn = Value;
  if (ComCtlAtLeast(0x0005FFFF) && HeaderHandle() != nullptr) UpdateHeaderStyle();
}

// Only the current sort column shows the direction, so one section is invalidated; Update then
// paints it at once instead of waiting for the next paint message.
void TRzCustomListView::SetHeaderSortDirection(TRzLVSortDirection Value) {
  if (FHeaderSortDirection == Value) return;
  InvalidateHeaderSection(FHeaderSortColumn);
  FHeaderSortDirection = Value;
  if (ComCtlAtLeast(0x0005FFFF) && HeaderHandle() != nullptr && FHeaderSortColumn >= 0) UpdateHeaderStyle();
  if (HeaderHandle() != nullptr) HeaderHandle()->Update();
}

// Older common controls cannot owner-draw the header: the mode stays hsdmNone there.
void TRzCustomListView::SetHeaderSortDisplayMode(TRzLVHeaderSortDisplayMode Value) {
  if (FHeaderSortDisplayMode == Value) return;
  // The stored mode may differ from the one asked for, so code that needs the mode in force must
  // read the field and not rely on what it set.
  FHeaderSortDisplayMode = ComCtlAtLeast(0x00040045) ? Value : hsdmNone;
  UpdateHeaderStyle();
  if (HandleAllocated()) InvalidateHeader();
}

// Brings each section's style in line with the display mode. It does nothing outside report view,
// so it has to run again when sections appear or change, which HeaderNotified sees to.
void TRzCustomListView::UpdateHeaderStyle() {
  THeaderControl* header = HeaderHandle();
  if (header == nullptr || ViewStyle() != vsReport || FSetHeaderODStyleSem != 0) return;
  // Setting a section's style can itself raise HDN_ITEMCHANGED, which leads through HeaderNotified
  // back here. The counter turns that nested call away, or the two would keep calling each other.
  ++FSetHeaderODStyleSem;
  // Owner-drawn sections are the list's to paint; text sections (with the column's picture from
  // the small images) are the platform's.
  THeaderSections* sections = header->Sections();
  for (Integer i = sections->Count() - 1; i >= 0; --i)
    sections->Items(i)->SetStyle(FHeaderSortDisplayMode != hsdmNone ? hsOwnerDraw : hsText);
  --FSetHeaderODStyleSem;
  InvalidateHeader();
}

void TRzCustomListView::InvalidateHeader() {
  if (THeaderControl* header = HeaderHandle()) header->Invalidate();
}

// Accepts any index, so callers can pass -1 or a column that has gone without testing first.
void TRzCustomListView::InvalidateHeaderSection(Integer Index) {
  THeaderControl* header = HeaderHandle();
  if (header == nullptr || Index < 0 || Index >= header->Sections()->Count()) return;
  const TRect r = header->SectionRect(Index);
  InvalidateRect(header->Handle(), &r, true);
}

// Forgets the hot section and repaints the whole header without erasing it first, so whichever
// section was drawn hot returns to normal.
void TRzCustomListView::ClearHotSection() {
  FOverHeaderSection = -1;
  if (THeaderControl* header = HeaderHandle()) InvalidateRect(header->Handle(), nullptr, false);
}

// ---- the header's notifications to the list ---------------------------------------------------

void TRzCustomListView::HeaderNotified(TMessage& Message) {
  // The code is read before the message is dispatched, so the steps below don't depend on what the
  // handlers leave in it.
  const UINT code = reinterpret_cast<const NMHDR*>(Message.LParam)->code;
  if (code == HDN_ITEMCLICK) InvalidateHeader();
  TRzFramedControl<TCustomListView>::Dispatch(Message);
  // These notifications come after or during changes to the sections, so the styles are set again
  // once the inherited handling is done. A visible frame is repainted along with them.
  if (code == HDN_BEGINTRACK || code == HDN_ENDTRACK || code == HDN_ITEMCHANGED) {
    UpdateHeaderStyle();
    if (FrameVisible()) Invalidate();
  }
  // The last column is refitted only when a drag has ended or a divider was double-clicked, not at
  // every step of a drag.
  if (code == HDN_ENDTRACK || code == HDN_DIVIDERDBLCLICK) FillLastColumnWidth();
}

// ---- the header's window procedure ------------------------------------------------------------

// A failure is the application's to report, never the platform's to unwind through.
void TRzCustomListView::HeaderWndProc(TMessage& Message) {
  // PaintHeader rethrows after releasing its canvas, so painting errors, including those from an
  // OnDrawHeader handler, end up here too.
  try {
    HeaderMessage(Message);
  } catch (...) {
    Application->HandleException(this);
  }
}

void TRzCustomListView::HeaderMessage(TMessage& Message) {
  THeaderControl* header = FInternalHeaderHandle;
  switch (Message.Msg) {
    case WM_PAINT:
      // The platform's header paints whatever context it is handed, so a painted header is not
      // passed on.
      if (FHeaderSortDisplayMode != hsdmNone && Message.WParam != 0) {
        PaintHeader(reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 1;
        return;
      }
      break;
    case WM_MOUSEMOVE:
      // While the button is down the hot section stays as it was, so the pressed look remains on
      // the section where the press began even if the mouse moves over another.
      if (!FHeaderSectionDown) {
        THeaderSection* section = header->SectionAt(GetXLParam(Message.LParam));
        const Integer hot = section != nullptr ? section->Index() : -1;
        // Only a change of section repaints, and only its old and new sections, so moving within
        // one section costs no painting. Unstyled headers have no hot look to update, but the
        // index is still recorded.
        if (hot != FOverHeaderSection && StyledHeader()) {
          InvalidateHeaderSection(FOverHeaderSection);
          InvalidateHeaderSection(hot);
        }
        FOverHeaderSection = hot;
      }
      // No leave tracking to ask for: the platform tells the header when the mouse leaves it.
      break;
    case WM_LBUTTONDOWN:
      // The flag is set before the header's own procedure runs, so any painting that procedure
      // causes already sees the button as down.
      FHeaderSectionDown = true;
      break;
    case WM_LBUTTONUP:
      FHeaderSectionDown = false;
      if (StyledHeader()) InvalidateHeaderSection(FOverHeaderSection);
      break;
    case CM_MOUSELEAVE:
      // The section must be invalidated before the index is reset, as afterwards there would be no
      // record of which one to repaint.
      if (StyledHeader()) InvalidateHeaderSection(FOverHeaderSection);
      FOverHeaderSection = -1;
      break;
    default: break;
  }
  FDefHeaderProc(Message);
}

// ---- painting ---------------------------------------------------------------------------------

void TRzCustomListView::PaintHeader(HDC DC) {
  THeaderControl* header = FInternalHeaderHandle;
  BindCanvasToDC(FHeaderCanvas.get(), DC);
  try {
    Integer right = 0;
    // Sections are visited in display order, which differs from index order once the user has
    // dragged columns. The largest right edge is kept to find where the empty part begins.
    for (Integer index : header->OrderArray()) {
      const TRect r = header->SectionRect(index);
      DrawHeaderSection(index, r);
      right = std::max(right, r.Right);
    }
    const TRect rest(right, 0, header->Width() + 2, header->Height());
    // The space after the last section is drawn as section -1. The drawing code and OnDrawHeader
    // handlers must therefore accept an index that has no column.
    if (!IsRectEmpty(rest)) DrawHeaderSection(-1, rest);
  } catch (...) {
    // The canvas must not keep a context that belongs to the caller, so it is released on this
    // path as well before the error travels on.
    FHeaderCanvas->SetSurface(nullptr);
    throw;
  }
  FHeaderCanvas->SetSurface(nullptr);
}

void TRzCustomListView::DrawHeaderSection(Integer Index, TRect Rect) {
  TCanvas* canvas = FHeaderCanvas.get();
  canvas->Font()->Assign(Font());
  canvas->Font()->SetColor(clBtnText);
  canvas->Brush()->SetColor(clBtnFace);
  canvas->Brush()->SetStyle(bsSolid);
  // Without styles the face is filled here and the rectangle loses 2 on each side for the button
  // border. A section from 0 to 100 is passed on as 2 to 98.
  if (!StyledHeader()) {
    canvas->FillRect(Rect);
    InflateRect(Rect, -2, -2);
  }
  if (FHeaderDefaultDrawing) DefaultDrawHeaderSection(Index, Rect);
  else DoDrawHeader(Index, Rect);
}

// Used in place of the default drawing when FHeaderDefaultDrawing is off. With no handler
// assigned, an unstyled section shows just its filled background.
void TRzCustomListView::DoDrawHeader(Integer Index, TRect Rect) {
  if (OnDrawHeader.Assigned()) OnDrawHeader(this, FHeaderCanvas.get(), Index, Rect);
}

void TRzCustomListView::DefaultDrawHeaderSection(Integer Index, TRect Rect) {
  TCanvas* canvas = FHeaderCanvas.get();
  const bool hot = HotSection(Index);
  if (StyledHeader()) {
    const TThemedHeader state = !hot ? thHeaderItemNormal : FHeaderSectionDown ? thHeaderItemPressed : thHeaderItemHot;
    StyleServices()->DrawElement(canvas->Handle(), StyleServices()->GetElementDetails(state), Rect);
  } else {
    TRect border = Rect;
    // Undoes the shrinking done by DrawHeaderSection, so the border runs along the section's true
    // edge.
    InflateRect(border, 2, 2);
    DrawButtonBorder(canvas, border, hot && FHeaderSectionDown);
  }
  TRect text = Rect;
  // A styled section arrives unshrunk, so the 2 come off here. In both cases a section from 0 to
  // 100 leaves 6 to 94 for the text.
  if (StyledHeader()) InflateRect(text, -2, -2);
  text.Left += kTextInset;
  text.Right -= kTextInset;
  TRect arrow(0, text.Top, 0, text.Bottom);
  const TAlignment alignment = Index >= 0 && Index < Columns()->Count() ? Columns()->Items(Index)->Alignment()
                                                                         : taLeftJustify;
  const bool sortColumn = Index >= 0 && Index == FHeaderSortColumn;
  // Places the arrow from the right end of the text area: with text ending at 94 it spans 80 to
  // 89. It reads text when called, so text must not be narrowed first.
  auto arrowAtRight = [&] {
    arrow.Right = text.Right - kArrowGap;
    arrow.Left = arrow.Right - kArrowWidth;
    DrawSortArrow(Index, arrow);
  };
  switch (FHeaderSortDisplayMode) {
    case hsdmNone: break;
    case hsdmLeftAlign:
      if (sortColumn && Columns()->Items(Index)->Width() > 15) {
        arrow.Left = text.Left;
        arrow.Right = arrow.Left + kArrowWidth;
        DrawSortArrow(Index, arrow);
        // With text starting at 6, the arrow takes 6 to 15 and the caption moves to 20.
        text.Left = arrow.Right + kArrowGap;
      }
      break;
    case hsdmRightOfText:
      if (alignment == taLeftJustify) {
        // The caption has to be drawn first because its measured end decides where the arrow goes.
        // The return then keeps it from being drawn a second time below.
        const Integer extent = DrawHeaderCaption(Index, text, true);
        arrow.Left = extent + kArrowGap;
        arrow.Right = arrow.Left + kArrowWidth;
        DrawSortArrow(Index, arrow);
        return;
      }
      if (sortColumn) {
        arrowAtRight();
        // A right-aligned caption gives way on the arrow's side only. A centred one loses 14 on
        // both sides so it stays centred: 6 to 94 becomes 20 to 80, ending where the arrow starts.
        if (alignment == taRightJustify) text.Right = arrow.Left - kArrowGap;
        else InflateRect(text, -14, 0);
      }
      break;
    case hsdmRightAlign:
      // Called for every section, as DrawSortArrow itself turns away those that aren't the sort
      // column.
      arrowAtRight();
      if (sortColumn) text.Right = arrow.Left - kArrowGap;
      break;
  }
  DrawHeaderCaption(Index, text, false);
}

// Draws the column's picture and caption. With Measure set it returns the caption's right end for
// placing the arrow; otherwise the result is where the text starts, which callers ignore.
Integer TRzCustomListView::DrawHeaderCaption(Integer Index, TRect Text, bool Measure) {
  if (Index < 0 || Index >= Columns()->Count()) return Text.Left;
  TCanvas* canvas = FHeaderCanvas.get();
  TListColumn* column = Columns()->Items(Index);
  const String caption = column->Caption().substr(0, 255);
  if (column->ImageIndex() >= 0 && SmallImages() != nullptr) {
    TCustomImageList* images = SmallImages();
    // The picture is centred vertically: in a height of 20, one 16 high starts 2 below the top.
    // The caption then begins 4 after it.
    images->Draw(canvas, Text.Left, Text.Top + (Text.Height() - images->Height()) / 2, column->ImageIndex());
    Text.Left += images->Width() + 4;
  }
  if (UsingSystemStyle()) {
    canvas->Brush()->SetColor(clBtnFace);
    // A clear brush lets the themed background already drawn show behind the letters.
    canvas->Brush()->SetStyle(StyledHeader() ? bsClear : bsSolid);
  } else {
    const bool hot = HotSection(Index);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->SetColor(
        ActiveStyleFontColor(!hot ? kHeaderFont : FHeaderSectionDown ? kHeaderPressedFont : kHeaderHotFont));
  }
  const Cardinal align = column->Alignment() == taRightJustify ? DT_RIGHT
                         : column->Alignment() == taCenter     ? DT_CENTER
                                                               : DT_LEFT;
  TRect drawn = Text;
  DrawString(canvas, caption, drawn, align | DT_END_ELLIPSIS | DT_VCENTER | DT_SINGLELINE);
  if (!Measure) return Text.Left;
  TRect extent = Text;
  // DT_CALCRECT only measures, changing the rectangle instead of drawing. It works on a fresh copy
  // of Text, which already starts after the picture.
  DrawString(canvas, caption, extent, DT_END_ELLIPSIS | DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  return extent.Right;
}

// A filled triangle, pointing up for ascending, down for descending, centred in Arrow.
void TRzCustomListView::DrawSortArrow(Integer Index, const TRect& Arrow) {
  if (Index < 0 || Index != FHeaderSortColumn || Index >= Columns()->Count()) return;
  // A column must be more than twice as wide as the arrow: at 9 wide, a column of 18 gets none and
  // one of 19 does.
  if (2 * Arrow.Width() >= Columns()->Items(Index)->Width()) return;
  TCanvas* canvas = FHeaderCanvas.get();
  const TColor saved = canvas->Brush()->Color();
  canvas->Brush()->SetColor(UsingSystemStyle() ? clBtnShadow : ActiveStyleFontColor(kHeaderFont));
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Pen()->SetStyle(psClear);
  const Integer cx = Arrow.Left + Arrow.Width() / 2, cy = Arrow.Top + Arrow.Height() / 2;
  if (FHeaderSortDirection == sdAscending)
    canvas->Polygon({TPoint(cx, cy - 4), TPoint(cx + 4, cy + 1), TPoint(cx - 4, cy + 1)});
  else
    canvas->Polygon({TPoint(cx, cy), TPoint(cx - 3, cy - 4), TPoint(cx + 4, cy - 4)});
  canvas->Pen()->SetStyle(psSolid);
  // The brush colour and a solid pen are put back because the caption may be drawn next with the
  // same canvas.
  canvas->Brush()->SetColor(saved);
}
