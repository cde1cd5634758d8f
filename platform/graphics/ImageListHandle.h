#pragma once
// Image lists at handle level (HIMAGELIST and the ImageList_ functions): a row of equally sized
// pictures, each with a mask, a background colour, up to 15 overlay slots, drawing with the
// ILD_ styles, and the binary stream form. TCustomImageList (ImageList.h) is the component
// around a handle; the shell's system image lists are handles shared by several components.

#include <cstdint>
#include <vector>

#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/system/Stream.h"

struct TImageListData;
using HIMAGELIST = TImageListData*;

enum : Cardinal {
  ILC_MASK = 0x0001, ILC_COLOR = 0x0000, ILC_COLORDDB = 0x00FE, ILC_COLOR4 = 0x0004, ILC_COLOR8 = 0x0008,
  ILC_COLOR16 = 0x0010, ILC_COLOR24 = 0x0018, ILC_COLOR32 = 0x0020
};
enum : Cardinal {
  ILD_NORMAL = 0x0000, ILD_TRANSPARENT = 0x0001, ILD_BLEND25 = 0x0002, ILD_FOCUS = 0x0002, ILD_BLEND50 = 0x0004,
  ILD_SELECTED = 0x0004, ILD_BLEND = 0x0004, ILD_MASK = 0x0010, ILD_IMAGE = 0x0020, ILD_OVERLAYMASK = 0x0F00
};
constexpr Cardinal INDEXTOOVERLAYMASK(Cardinal overlay) { return overlay << 8; }
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

HIMAGELIST ImageList_Create(Integer cx, Integer cy, Cardinal flags, Integer initial, Integer grow);
bool ImageList_Destroy(HIMAGELIST list);
Integer ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_GetIconSize(HIMAGELIST list, Integer* cx, Integer* cy);
// Changes the size of the pictures and removes them all.
bool ImageList_SetIconSize(HIMAGELIST list, Integer cx, Integer cy);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
Cardinal ImageList_GetFlags(HIMAGELIST list);

// Adds the pictures cut from image, cell by cell from the left (a picture narrower than a cell
// gives one, padded). Pixels with alpha 0 are masked. Returns the index of the first new picture,
// -1 on failure.
Integer ImageList_AddPixels(HIMAGELIST list, const TPixelBuffer& image);
// Replaces picture index with the first cell of image.
bool ImageList_ReplacePixels(HIMAGELIST list, Integer index, const TPixelBuffer& image);
// Removes picture index, or all of them with -1.
bool ImageList_Remove(HIMAGELIST list, Integer index);
// Picture `image` becomes overlay number `overlay` (1 to 15).
bool ImageList_SetOverlayImage(HIMAGELIST list, Integer image, Integer overlay);
// Picture index as pixels (alpha 0 = masked).
TPixelBuffer ImageList_GetPixels(HIMAGELIST list, Integer index);

// The picture as drawn with style: masked pixels transparent with ILD_TRANSPARENT or a background
// of CLR_NONE, else in the background colour (CLR_DEFAULT: the list's); ILD_BLEND25/ILD_BLEND50
// mix the visible pixels with the foreground colour (CLR_DEFAULT: the highlight colour); ILD_MASK
// gives the mask (black shows the picture); an overlay in ILD_OVERLAYMASK is drawn on top.
TPixelBuffer ImageList_Compose(HIMAGELIST list, Integer index, COLORREF background, COLORREF foreground,
                               Cardinal style);
bool ImageList_DrawEx(HIMAGELIST list, Integer index, HDC dc, Integer x, Integer y, Integer dx, Integer dy,
                      COLORREF background, COLORREF foreground, Cardinal style);
bool ImageList_Draw(HIMAGELIST list, Integer index, HDC dc, Integer x, Integer y, Cardinal style);

// The stream form: a 28-byte header ("IL", version 0x101, count, capacity, growth, cx, cy,
// background colour, flags, four overlay slots), the colour bitmap with the pictures four to a
// row, and with ILC_MASK the mask bitmap of the same layout (white = masked), both BMP files.
bool ImageList_Write(HIMAGELIST list, TStream& stream);
// A new list read from the stream; nullptr when the data is not an image list or is damaged.
HIMAGELIST ImageList_Read(TStream& stream);

// Paints pixels (straight alpha) at (x, y) of a device context.
void PaintPixels(HDC dc, Integer x, Integer y, const TPixelBuffer& pixels);
