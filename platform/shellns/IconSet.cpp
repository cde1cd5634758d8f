// The built-in icons, drawn as small flat pictures: a page with a coloured band for each kind of
// file, a folder, drives, and the virtual places.

#include "platform/shellns/IconSet.h"

#include <mutex>

#include "platform/shellns/MimeTypes.h"

namespace shellns {

namespace {

// Draws every icon in code and picks the one that suits an item. BuildList paints each TIconIndex
// value in turn into a blank picture and appends it to an image list, so the enum value serves as
// the image's index there. Draw composes the pictures from rectangles on a grid of sixteenths.
// SystemImageList builds both sizes on first use and keeps them, while IconOfItem and
// IconOfFileName only choose an index and touch no list.
constexpr std::uint32_t kOutline = PackArgb(255, 64, 64, 64);
constexpr std::uint32_t kPaper = PackArgb(255, 250, 250, 250);
constexpr std::uint32_t kFolderYellow = PackArgb(255, 240, 200, 80);

// Fills the part of the picture given in sixteenths of its size, so each icon is drawn once for
// every size.
void Fill(TPixelBuffer& P, int Left, int Top, int Right, int Bottom, std::uint32_t Colour) {
  // The division drops any remainder: size 16 gives a unit of 1 pixel and size 32 a unit of 2, but
  // 24 would also give 1 and leave the right and bottom third blank. The width sets the unit for
  // both axes, so pictures must be square.
  int unit = P.Width / 16;
  for (int y = Top * unit; y < Bottom * unit; ++y)
    for (int x = Left * unit; x < Right * unit; ++x) P.At(x, y) = Colour;
}

void Box(TPixelBuffer& P, int Left, int Top, int Right, int Bottom, std::uint32_t Colour) {
  Fill(P, Left, Top, Right, Bottom, kOutline);
  // The frame is one unit thick because the inner fill starts a unit further in on each side; a
  // box only two units high therefore shows nothing but outline.
  Fill(P, Left + 1, Top + 1, Right - 1, Bottom - 1, Colour);
}

void Page(TPixelBuffer& P, std::uint32_t Band) {
  Box(P, 3, 1, 13, 15, kPaper);
  // A band of 0 means a plain page; the band colours passed by Draw have full alpha.
  if (Band != 0) Fill(P, 4, 9, 12, 13, Band);
}

void Folder(TPixelBuffer& P, bool Open) {
  Box(P, 1, 3, 7, 5, kFolderYellow);
  // Drawn after the tab, so it covers the tab's lower row and only row 3 of the tab stays visible
  // above the body.
  Box(P, 1, 4, 15, 14, kFolderYellow);
  if (Open) Fill(P, 3, 7, 14, 13, PackArgb(255, 250, 225, 140));
}

void Drive(TPixelBuffer& P, std::uint32_t Light) {
  Box(P, 1, 6, 15, 12, PackArgb(255, 190, 190, 190));
  Fill(P, 11, 8, 13, 10, Light);
}

void Draw(TPixelBuffer& P, TIconIndex Icon) {
  switch (Icon) {
    case iiFile: Page(P, 0); break;
    case iiFolder: Folder(P, false); break;
    case iiOpenFolder: Folder(P, true); break;
    case iiText: Page(P, PackArgb(255, 120, 120, 120)); break;
    case iiImage: Page(P, PackArgb(255, 60, 160, 60)); break;
    case iiAudio: Page(P, PackArgb(255, 200, 80, 200)); break;
    case iiVideo: Page(P, PackArgb(255, 200, 60, 60)); break;
    case iiArchive: Page(P, PackArgb(255, 150, 100, 40)); break;
    case iiProgram: Box(P, 1, 2, 15, 14, PackArgb(255, 70, 110, 200)); break;
    case iiDocument: Page(P, PackArgb(255, 40, 90, 200)); break;
    case iiFixedDrive: Drive(P, PackArgb(255, 40, 200, 40)); break;
    case iiRemovableDrive: Drive(P, PackArgb(255, 240, 160, 0)); break;
    case iiRemoteDrive: Drive(P, PackArgb(255, 40, 120, 240)); break;
    case iiOpticalDrive:
      Box(P, 2, 2, 14, 14, PackArgb(255, 210, 210, 230));
      Fill(P, 7, 7, 9, 9, kOutline);
      break;
    case iiComputer:
      Box(P, 1, 2, 15, 11, PackArgb(255, 80, 140, 220));
      Fill(P, 5, 11, 11, 14, kOutline);
      break;
    case iiHome:
      Box(P, 3, 7, 13, 15, PackArgb(255, 230, 120, 60));
      Fill(P, 5, 4, 11, 7, kOutline);
      break;
    case iiNetwork:
      Box(P, 1, 9, 7, 15, PackArgb(255, 80, 140, 220));
      Box(P, 9, 1, 15, 7, PackArgb(255, 80, 140, 220));
      Fill(P, 4, 5, 12, 6, kOutline);
      break;
    case iiTrash:
      Box(P, 3, 4, 13, 15, PackArgb(255, 170, 170, 170));
      Fill(P, 2, 2, 14, 4, kOutline);
      break;
    case iiDesktop: Box(P, 1, 2, 15, 13, PackArgb(255, 40, 130, 130)); break;
    case iiLinkOverlay:
      // A white box with an arrow up and to the right, in the bottom-left corner.
      Box(P, 0, 9, 7, 16, kPaper);
      Fill(P, 2, 11, 5, 12, kOutline);
      Fill(P, 4, 11, 5, 14, kOutline);
      break;
    case iiShareOverlay:
      Fill(P, 0, 12, 8, 16, PackArgb(255, 60, 100, 200));
      Fill(P, 1, 10, 3, 12, PackArgb(255, 60, 100, 200));
      break;
    case iiCount: break;
  }
}

HIMAGELIST BuildList(Integer Size) {
  HIMAGELIST list = ImageList_Create(Size, Size, ILC_COLOR32 | ILC_MASK, iiCount, 4);
  for (int icon = 0; icon < iiCount; ++icon) {
    TPixelBuffer picture(Size, Size, 0);
    picture.HasAlpha = true;
    // The icons must be added in enum order without gaps, since callers use a TIconIndex as the
    // image index.
    Draw(picture, static_cast<TIconIndex>(icon));
    ImageList_AddPixels(list, picture);
  }
  // An overlay must already be in the list to be registered, so this follows the loop.
  ImageList_SetOverlayImage(list, iiLinkOverlay, 1);
  ImageList_SetOverlayImage(list, iiShareOverlay, 2);
  return list;
}

}  // namespace

HIMAGELIST SystemImageList(bool Small) {
  static std::once_flag once;
  static HIMAGELIST lists[2] = {};
  // Threads that arrive during the first call wait here until both lists are complete.
  std::call_once(once, [] {
    lists[0] = BuildList(16);
    lists[1] = BuildList(32);
  });
  return lists[Small ? 0 : 1];
}

TIconIndex IconOfFileName(const std::string& Name) {
  std::string type = MimeTypeOfName(Name);
  if (type.empty()) return iiFile;
  std::string icon = MimeGenericIcon(type);
  static const std::pair<const char*, TIconIndex> kinds[] = {
      {"text-", iiText}, {"image-", iiImage}, {"audio-", iiAudio}, {"video-", iiVideo},
      {"package-", iiArchive}, {"application-x-executable", iiProgram}, {"x-office-", iiDocument},
  };
  for (auto [prefix, index] : kinds)
    if (icon.rfind(prefix, 0) == 0) return index;
  return iiFile;
}

TIconIndex IconOfItem(const TItemRecord& Item, bool Open) {
  switch (Item.Kind) {
    case ikHome: return iiHome;
    case ikComputer: return iiComputer;
    case ikNetwork: return iiNetwork;
    case ikTrash: return iiTrash;
    case ikMount:
      // The order settles mounts with several flags: one both optical and removable shows as
      // optical.
      if (Item.Flags & mfOptical) return iiOpticalDrive;
      if (Item.Flags & mfRemote) return iiRemoteDrive;
      if (Item.Flags & mfRemovable) return iiRemovableDrive;
      return iiFixedDrive;
    case ikFile: break;
  }
  if (Item.IsFolderLike) return Open ? iiOpenFolder : iiFolder;
  return IconOfFileName(Item.Name);
}

}  // namespace shellns
