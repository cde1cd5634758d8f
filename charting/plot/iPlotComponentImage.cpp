// The plot as a picture: on the clipboard, as the snapshot the print preview draws, and saved to
// an image file of the user's choosing.

#include <memory>

#include "charting/base/iUpdateBracket.h"
#include "charting/editor/iEditorPickers.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotToolBarsHidden.h"
#include "platform/controls/Clipbrd.h"
#include "platform/graphics/JpegImage.h"
#include "platform/system/StringUtils.h"

namespace {

// The clipboard format number JPEG pictures are registered under.
constexpr Word CF_JPEG = 87;

}  // namespace

// Replays the ordinary paint into the metafile at the plot's current size, so the picture holds
// drawing commands instead of pixels. The clear matters because FMetaFile is used again by both
// CopyToClipBoard and GetSnapShotPicture, and each recording replaces the last one.
void TiPlotComponent::RecordPicture(TMetafile* Metafile, const String& Description) {
  Metafile->Clear();
  Metafile->SetWidth(Width());
  Metafile->SetHeight(Height());
  TMetafileCanvas canvas(Metafile, nullptr, u"Rorove", Description);
  iPaintTo(&canvas);
}  // freeing the canvas ends the recording

void TiPlotComponent::CopyToClipBoard() {
  TiUpdateBracket update(this);
  // Both guards are locals, so they also end when a clipboard call throws. This one is destroyed
  // first, while the update bracket is still open.
  TiPlotToolBarsHidden toolBarsHidden(this);
  DeSelectAll();
  switch (FCopyToClipBoardFormat) {
    case ipefMetaFile:
      if (!FMetaFile) FMetaFile = std::make_unique<TMetafile>();
      RecordPicture(FMetaFile.get(), u"Strip Chart");
      Clipboard()->Assign(FMetaFile.get());
      break;
    case ipefBitmap:
      Clipboard()->Assign(PaintToBitmap().get());
      break;
    case ipefJPEG: {
      RegisterPictureClipboardFormat(CF_JPEG, u"TJPEGImage");
      auto jpeg = CreateJPEGImage(100, false);
      TPicture picture;
      picture.SetGraphic(jpeg.get());
      Clipboard()->Assign(&picture);
      break;
    }
  }
}

TPicture* TiPlotComponent::GetSnapShotPicture() {
  if (!FSnapShotPicture) FSnapShotPicture = std::make_unique<TPicture>();
  if (!FMetaFile) FMetaFile = std::make_unique<TMetafile>();
  RecordPicture(FMetaFile.get(), u"iPlot");
  FSnapShotPicture->SetGraphic(FMetaFile.get());
  // The plot keeps ownership: a caller must not delete the picture, and the next call fills the
  // same object again.
  return FSnapShotPicture.get();
}

void TiPlotComponent::Save() {
  // Built on first use and kept. Folder, filter, file name and format are set again on each call,
  // so nothing typed last time carries over.
  if (!FSaveDialog) {
    FSaveDialog = new TiComponentEditorSavePicker(this);
    FSaveDialog->SetVisible(false);
    FSaveDialog->SetParent(this);
  }
  FSaveDialog->SetDefaultDir(FDefaultSaveImageDirectory);
  FSaveDialog->SetFilter(
      u"Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf|JPEG File (*.jpg)|*.jpg|PNG (*.png)|*.png");
  FSaveDialog->SetFileName(u"Untitled");
  // Filter entries count from 1, so a format with value 0 opens on the first entry, Bitmap.
  FSaveDialog->SetFilterIndex(static_cast<Integer>(FDefaultSaveImageFormat) + 1);
  if (!FSaveDialog->Execute()) return;

  DeSelectAll();
  const String fileName = FSaveDialog->FileName();
  // The extension in any case: "chart.BMP" is a bitmap too.
  const String extension = LowerCase(fileName.substr(fileName.size() < 3 ? 0 : fileName.size() - 3));
  // The ending of the name decides the format, not the filter entry picked: "trend.PNG" gives
  // "png" and is saved as PNG.
  if (extension == u"bmp")
    SaveImageToBitmap(fileName);
  else if (extension == u"emf")
    SaveImageToMetaFile(fileName);
  else if (extension == u"jpg")
    SaveImageToJPEG(fileName, 100, true);
  else if (extension == u"png")
    SaveImageToPNG(fileName, 9);
}
