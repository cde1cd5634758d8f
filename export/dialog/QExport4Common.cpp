/*
 * Small helpers for styles, colours, text widths and list items, each working on the objects it is
 * given and keeping nothing between calls. The caption defaults are set by resetting a style and
 * then using the flag setters on its font. Box fills by palette index go through the palette
 * lookup first. Item moves hand on the data pointer itself, so a copied item and its source refer
 * to the same object.
 */
#include "export/dialog/QExport4Common.h"

#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ListView.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

namespace QExport4 {

// ---- Styles -------------------------------------------------------------------------------------

void SetFontStyleFlag(TFont* Font, TFontStyle Style, bool On) {
  // The set is changed in a local copy, so the font learns of it only through SetStyle.
  TFontStyles styles = Font->Style();
  if (On)
    styles.Include(Style);
  else
    styles.Exclude(Style);
  Font->SetStyle(styles);
}

void SetXlsFontStyleFlag(TxlsFont& Font, TxlsFontStyle Style, bool On) {
  if (On)
    Font.Style.Include(Style);
  else
    Font.Style.Exclude(Style);
}

namespace {
// The cast is unchecked: the item's data has to be a TrtfStyle or null.
TrtfStyle* RtfStyleOf(TListItem* Item) { return Item ? static_cast<TrtfStyle*>(Item->Data()) : nullptr; }
}  // namespace

void SetListItemRtfFontStyle(TListItem* Item, TFontStyle Style, bool On) {
  if (TrtfStyle* style = RtfStyleOf(Item)) SetFontStyleFlag(style->Font(), Style, On);
}

void SetListItemRtfAlignment(TListItem* Item, TrtfTextAlignment Alignment) {
  if (TrtfStyle* style = RtfStyleOf(Item)) style->SetAlignment(Alignment);
}

void SetRtfCaptionStyleDefaults(TrtfStyle* Style) {
  // The reset comes first so that bold and centring are laid over the defaults.
  Style->SetDefault();
  SetFontStyleFlag(Style->Font(), fsBold, true);
  Style->SetAlignment(talCenter);
}

void SetXlsCaptionFormatDefaults(TxlsFormat* Format) {
  Format->SetDefault();
  SetXlsFontStyleFlag(Format->Font(), xfsBold, true);
}

// ---- Colours and colour buttons -----------------------------------------------------------------

TColor XlsPaletteColor(Integer Index) {
  // The mask brings every index into 0 to 127, so 130 reads entry 2, while 64 stays 64 and gives
  // black.
  const Integer entry = Index & 127;
  return entry < XlsPaletteCount ? XlsPalette[entry] : clBlack;
}

void FillPaintBoxColor(TPaintBox* Box, TColor Color) {
  Box->Canvas()->Brush()->SetColor(Color);
  Box->Canvas()->FillRect(Box->ClientRect());
}

void FillPaintBoxPaletteColor(TPaintBox* Box, Integer Index) { FillPaintBoxColor(Box, XlsPaletteColor(Index)); }

// The shift is relative to the present position, so each press needs exactly one release.
void PaintBoxPressDown(TPaintBox* Box) { Box->SetBounds(Box->Left() + 1, Box->Top() + 1, Box->Width(), Box->Height()); }

void PaintBoxPressUp(TPaintBox* Box) { Box->SetBounds(Box->Left() - 1, Box->Top() - 1, Box->Width(), Box->Height()); }

// ---- Text widths --------------------------------------------------------------------------------

Integer TextWidthOnDisplay(const String& S, TFont* Font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, Font->Handle());
  TSize size;
  GetTextExtentPoint32(dc, S.data(), static_cast<Integer>(S.size()), &size);
  // The font's handle must be out of the device context before that is released; the handle still
  // belongs to Font.
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

Integer ListViewTextWidth(TCustomListView* List, const String& S) {
  if (!List || S.empty()) return 0;
  // The canvas is looked up by name among the published properties, as the list's static type is
  // only the base class. A property holding no TCanvas leads to the estimate below.
  if (const TPropInfo* prop = GetPropInfo(List, u"Canvas"))
    if (auto* canvas = dynamic_cast<TCanvas*>(GetObjectProp(List, prop))) return canvas->TextWidth(S);
  return 8 * static_cast<Integer>(S.size());
}

// ---- List views ---------------------------------------------------------------------------------

namespace {
// Holds back a list's repainting for the life of the guard, also when a method raises.
class TListUpdate {
public:
  explicit TListUpdate(TListItems* Items) : FItems(Items) { FItems->BeginUpdate(); }
  ~TListUpdate() { FItems->EndUpdate(); }
  // A copied guard would call EndUpdate twice for one BeginUpdate.
  TListUpdate(const TListUpdate&) = delete;
  TListUpdate& operator=(const TListUpdate&) = delete;

private:
  TListItems* FItems;
};
}  // namespace

void ForEachListItem(TCustomListView* List, bool Backward, bool All, const TListItemMethod& Method) {
  TListItems* items = List->Items();
  TListUpdate update(items);
  const auto visit = [&](Integer i) {
    TListItem* item = items->Item(i);
    if (All || item->Selected()) Method(item);
  };
  if (Backward) {
    // Method may remove more than the item it is given; the inner test passes over indexes that no
    // longer exist.
    for (Integer i = items->Count() - 1; i >= 0; --i)
      if (i < items->Count()) visit(i);
  } else {
    // Going forward, Method must not delete its item: the next one would slide into the index just
    // visited and be missed.
    for (Integer i = 0; i < items->Count(); ++i) visit(i);
  }
}

void CopyListItem(TListItem* Source, TListItem* Dest) {
  Dest->SetCaption(Source->Caption());
  Dest->SetImageIndex(Source->ImageIndex());
  Dest->SetData(Source->Data());
}

void MoveListItemTo(TListItem* Item, Integer NewIndex) {
  TListItems* items = Item->Owner();
  const Integer from = Item->Index();
  if (NewIndex < 0 || NewIndex >= items->Count() || NewIndex == from) return;
  // Kept aside because the loop overwrites this place first. Moving item 1 to 3 copies 2 to 1 and
  // 3 to 2, then puts the kept values in 3.
  const String caption = Item->Caption();
  const Integer image = Item->ImageIndex();
  void* data = Item->Data();
  const Integer step = NewIndex > from ? 1 : -1;
  for (Integer i = from; i != NewIndex; i += step) CopyListItem(items->Item(i + step), items->Item(i));
  TListItem* target = items->Item(NewIndex);
  target->SetCaption(caption);
  target->SetImageIndex(image);
  target->SetData(data);
}

TListItem* TransferListItem(TListItem* Item, TCustomListView* DestList, bool Delete, Integer Index) {
  if (!Item || !DestList) return nullptr;
  // List and index are noted now, since Item cannot be asked once it is deleted.
  TListItems* source = Item->Owner();
  const Integer place = Item->Index();
  TListItem* added = Index < 0 ? DestList->Items()->Add() : DestList->Items()->Insert(Index);
  added->SetCaption(Item->Caption());
  added->SubItems()->Assign(Item->SubItems());
  added->SetData(Item->Data());
  if (Delete) Item->Delete();
  // When the last of three items is deleted, place is 2 and Count is 2, so item 1 gets selected. A
  // list left empty selects nothing.
  if (source->Count() > 0) source->Item(place < source->Count() ? place : source->Count() - 1)->SetSelected(true);
  return added;
}

}  // namespace QExport4
