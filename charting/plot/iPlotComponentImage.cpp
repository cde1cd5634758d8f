// The plot as a picture: on the clipboard, as the snapshot the print preview draws, and saved to
// an image file of the user's choosing.

#include <memory>

#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotToolBarsHidden.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/FileDialogs.h"
#include "platform/graphics/JpegImage.h"
#include "platform/system/StringUtils.h"

namespace {

// The clipboard format number JPEG pictures are registered under.
constexpr Word CF_JPEG = 87;

// Holds the plot's repaints back for its lifetime, so hiding and showing the toolbars around a
// picture never reaches the screen.
class TUpdateBracket {
public:
  explicit TUpdateBracket(TiPlotComponent* Plot) : FPlot(Plot) { FPlot->BeginUpdate(); }
  ~TUpdateBracket() { FPlot->EndUpdate(); }
  TUpdateBracket(const TUpdateBracket&) = delete;
  TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
  TiPlotComponent* FPlot;
};

// Records the plot at its size in Metafile, which starts empty.
void RecordPlot(TiPlotComponent* Plot, TMetafile* Metafile, const String& Description) {
  Metafile->Clear();
  Metafile->SetWidth(Plot->Width());
  Metafile->SetHeight(Plot->Height());
  TMetafileCanvas canvas(Metafile, nullptr, u"Rorove", Description);
  Plot->iPaintTo(&canvas);
}  // freeing the canvas ends the recording

}  // namespace

void TiPlotComponent::CopyToClipBoard() {
  TUpdateBracket update(this);
  TiPlotToolBarsHidden toolBarsHidden(this);
  DeSelectAll();
  switch (FCopyToClipBoardFormat) {
    case ipefMetaFile:
      if (!FMetaFile) FMetaFile = std::make_unique<TMetafile>();
      RecordPlot(this, FMetaFile.get(), u"Strip Chart");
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
  RecordPlot(this, FMetaFile.get(), u"iPlot");
  FSnapShotPicture->SetGraphic(FMetaFile.get());
  return FSnapShotPicture.get();
}

void TiPlotComponent::Save() {
  if (!FSaveDialog) FSaveDialog = new TSaveDialog(this);
  FSaveDialog->SetInitialDir(FDefaultSaveImageDirectory);
  FSaveDialog->SetFilter(
      u"Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf|JPEG File (*.jpg)|*.jpg|PNG (*.png)|*.png");
  FSaveDialog->SetFileName(u"Untitled");
  FSaveDialog->SetFilterIndex(static_cast<Integer>(FDefaultSaveImageFormat) + 1);
  if (!FSaveDialog->Execute()) return;

  DeSelectAll();
  const String fileName = FSaveDialog->FileName();
  // The extension in any case: "chart.BMP" is a bitmap too.
  const String extension = LowerCase(fileName.substr(fileName.size() < 3 ? 0 : fileName.size() - 3));
  if (extension == u"bmp")
    SaveImageToBitmap(fileName);
  else if (extension == u"emf")
    SaveImageToMetaFile(fileName);
  else if (extension == u"jpg")
    SaveImageToJPEG(fileName, 100, true);
  else if (extension == u"png")
    SaveImageToPNG(fileName, 9);
}
