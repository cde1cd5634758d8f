#pragma once
// What the export dialog draws its style previews with and how it moves fields between list
// views: small previews of XLS cell formats (font, fill pattern, borders), RTF styles, fonts and
// border-style choices, each the text "Aa Zz" on a paint box, and list-item moves. The routines
// draw on the canvas they are given and change nothing else. (The "RRGGBB" text of a colour is
// ColorToHexRGB of export/package/QExport4MSOfficeCommon.h.)

#include <functional>

#include "export/biff/XLSFormats.h"
#include "export/core/QExport4RTF.h"
#include "platform/graphics/GraphicsObjects.h"

class TCanvas;
class TPaintBox;
class TListItem;
class TCustomListView;

namespace QExport4 {

// ---- Styles -------------------------------------------------------------------------------------

void SetFontStyleFlag(TFont* Font, TFontStyle Style, bool On);
void SetXlsFontStyleFlag(TxlsFont& Font, TxlsFontStyle Style, bool On);
// On the RTF style the item carries as its data; an item without one is left alone.
void SetListItemRtfFontStyle(TListItem* Item, TFontStyle Style, bool On);
void SetListItemRtfAlignment(TListItem* Item, TrtfTextAlignment Alignment);
// The captions' defaults: the style's own, bold and centred.
void SetRtfCaptionStyleDefaults(TrtfStyle* Style);
// The captions' defaults: the format's own with a bold font.
void SetXlsCaptionFormatDefaults(TxlsFormat* Format);

// ---- Colours and colour buttons -----------------------------------------------------------------

// Entry Index AND 127 of the XLS palette; black past its 56 entries.
TColor XlsPaletteColor(Integer Index);
void FillPaintBoxColor(TPaintBox* Box, TColor Color);
void FillPaintBoxPaletteColor(TPaintBox* Box, Integer Index);
// The pressed look of a colour button: one pixel right and down; PressUp undoes it.
void PaintBoxPressDown(TPaintBox* Box);
void PaintBoxPressUp(TPaintBox* Box);

// ---- Text widths --------------------------------------------------------------------------------

// Measured on the screen's device context.
Integer TextWidthOnDisplay(const String& S, TFont* Font);
// 0 for no list or an empty S; measured on the list's canvas when it publishes one, else 8 pixels
// per character.
Integer ListViewTextWidth(TCustomListView* List, const String& S);

// ---- Previews -----------------------------------------------------------------------------------

// A border style as the style list shows it: a line across Rect at its middle height in the
// canvas's pen colour (dashed, dotted, doubled as the style is), "None" for bstNone.
void DrawXlsBorderStyleSample(TxlsBorderStyle Style, TCanvas* Canvas, const TRect& Rect);
// One 4 x 4 tile of a fill pattern at (X, Y) in the pen colour.
void DrawXlsPatternTile(TCanvas* Canvas, TxlsPattern Pattern, Integer X, Integer Y);
// The format's fill, then the sample text in its font, alignment and underline, then its borders.
void DrawXlsFormatSample(TPaintBox* Box, const TxlsFormat& Format);
// The sample centred on the style's background (white when it allows none), highlighted when it
// allows a highlight that differs from the background, shrunk to fit the box.
void DrawRtfStyleSample(TPaintBox* Box, TrtfStyle* Style);
// The sample centred on white in Font without underline and strike-out.
void DrawFontSample(TPaintBox* Box, TFont* Font);

// ---- List views ---------------------------------------------------------------------------------

using TListItemMethod = std::function<void(TListItem* Item)>;
// Calls Method for every item (All) or every selected one, last to first when Backward (so that
// Method may delete the item it is given), inside one update of the list.
void ForEachListItem(TCustomListView* List, bool Backward, bool All, const TListItemMethod& Method);
// Caption, image index and data.
void CopyListItem(TListItem* Source, TListItem* Dest);
// Moves the item's caption, image index and data to NewIndex of its own list, shifting those of
// the items in between by one; the items themselves (their sub-items and selection) stay put.
// An index outside the list, or the item's own, changes nothing.
void MoveListItemTo(TListItem* Item, Integer NewIndex);
// Adds (Index < 0) or inserts at Index in DestList an item with Item's caption, sub-items and
// data, deletes Item when Delete, then selects the item now at Item's old place in its list (the
// last one when that place is past the end). Returns the new item; nullptr for no item or list.
TListItem* TransferListItem(TListItem* Item, TCustomListView* DestList, bool Delete, Integer Index);

}  // namespace QExport4
