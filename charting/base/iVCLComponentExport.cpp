// Pictures of the windowed component: into a foreign device context, and as EMF, JPEG and PNG
// files and bytes. Every one is painted by iPaintTo on a canvas of the control's size.

#include <cstring>

#include "charting/base/iVCLComponent.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MetafileImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/system/MemoryStream.h"

namespace {

// Returns the whole stream, so 1000 bytes give an array with bounds 0 and 999. The position goes
// back to 0 first because writing left it at the end.
Variant BytesOf(TStream& Stream) {
  const Integer size = static_cast<Integer>(Stream.Size());
  Variant bytes = VarArrayCreate({0, size - 1}, varByte);
  Stream.SetPosition(0);
  Stream.ReadBuffer(VarArrayLock(bytes), size);
  VarArrayUnlock(bytes);
  return bytes;
}

// Runs Make under the component's lock.
template <class F>
auto Locked(TiVCLComponent* Component, F Make) {
  // Taken before the try, so the handler unlocks only what was locked.
  Component->Lock();
  try {
    auto result = Make();
    Component->Unlock();
    return result;
  } catch (...) {
    Component->Unlock();
    throw;
  }
}

}  // namespace

void TiVCLComponent::CheckJPEGCompression(Integer Compression) {
  if (Compression < 1 || Compression > 100) throw Exception(u"Compression must be in the range of 1-100");
}

void TiVCLComponent::CheckPNGCompression(Integer Compression) {
  if (Compression < 0 || Compression > 9) throw Exception(u"Compression must be in the range of 0-9");
}

void TiVCLComponent::iPaintToDC(Integer X, Integer Y, bool Transparent, HDC DC) {
  const Integer saved = SaveDC(DC);
  SetViewportOrgEx(DC, 0, 0, nullptr);
  // Window origin (-X, -Y) puts the control's own (0, 0) at device point (X, Y): for X 20 and Y
  // 10, 0 - (-20) = 20 and 0 - (-10) = 10.
  SetWindowOrgEx(DC, -X, -Y, nullptr);
  // Clip regions are in device units, hence the plain X and Y. Selecting one makes a copy, so the
  // region can be deleted at once.
  HRGN clip = CreateRectRgn(X, Y, X + Width(), Y + Height());
  SelectClipRgn(DC, clip);
  DeleteObject(clip);
  FPaintDCTransparent = Transparent;
  try {
    Lock();
    // Read under the lock and put back on both ways out, so the setting survives a failed paint.
    const bool cached = CachedDrawing();
    try {
      BindCanvasToDC(Canvas(), DC);
      Canvas()->Refresh();
      SetCachedDrawing(false);
      iPaintTo(Canvas());
    } catch (...) {
      SetCachedDrawing(cached);
      Canvas()->SetSurface(nullptr);
      Unlock();
      throw;
    }
    SetCachedDrawing(cached);
    // The canvas lets go of the foreign DC while the lock is still held, so later painting under
    // the lock does not end up on it.
    Canvas()->SetSurface(nullptr);
    Unlock();
  } catch (const Exception&) {
  }
  // Reached after a swallowed Exception too, so the flag and the DC's state are put back then as
  // well.
  FPaintDCTransparent = false;
  SelectClipRgn(DC, nullptr);
  RestoreDC(DC, saved);
}

std::unique_ptr<TBitmap> TiVCLComponent::PaintExportBitmap() {
  auto bitmap = PaintToBitmap();
  bitmap->SetPixelFormat(pf24bit);
  return bitmap;
}

void TiVCLComponent::SaveImageToMetaFile(const String& FileName) {
  TMetafile metafile;
  metafile.SetWidth(Width());
  metafile.SetHeight(Height());
  {
    TMetafileCanvas canvas(&metafile, nullptr, u"Rorove", String());
    iPaintTo(&canvas);
  }  // freeing the canvas ends the recording
  metafile.SaveToFile(FileName);
}

std::unique_ptr<TJPEGImage> TiVCLComponent::MakeJPEG(Integer Quality, bool Progressive, TJPEGPerformance Performance) {
  // Checked before anything is painted, so a bad value costs no work and leaves no file.
  CheckJPEGCompression(Quality);
  auto bitmap = PaintExportBitmap();
  auto jpeg = std::make_unique<TJPEGImage>();
  jpeg->Assign(bitmap.get());
  jpeg->SetCompressionQuality(Quality);
  jpeg->SetPerformance(Performance);
  jpeg->SetPixelFormat(jf24Bit);
  jpeg->SetProgressiveEncoding(Progressive);
  jpeg->Compress();
  return jpeg;
}

void TiVCLComponent::SaveImageToJPEG(const String& FileName, Integer Compression, bool Progressive) {
  MakeJPEG(Compression, Progressive, jpBestQuality)->SaveToFile(FileName);
}

std::unique_ptr<TJPEGImage> TiVCLComponent::CreateJPEGImage(Integer Quality, bool Progressive) {
  return MakeJPEG(Quality, Progressive, jpBestQuality);
}

std::unique_ptr<TPngImage> TiVCLComponent::MakePNG(Integer Compression) {
  CheckPNGCompression(Compression);
  auto png = std::make_unique<TPngImage>();
  // The temporary bitmap lives until the end of this statement, which covers the call to Assign.
  png->Assign(PaintExportBitmap().get());
  png->SetCompressionLevel(Compression);
  return png;
}

void TiVCLComponent::SaveImageToPNG(const String& FileName, Integer Compression) {
  MakePNG(Compression)->SaveToFile(FileName);
}

Variant TiVCLComponent::GetBytesJPEG(Integer Compression, bool Progressive) {
  // The lock covers painting, encoding and the copy into the array. It is re-entrant, so painting
  // may take it again; a quality of 0 throws inside, and Locked releases it before passing the
  // error on.
  return Locked(this, [&] {
    TMemoryStream stream;
    MakeJPEG(Compression, Progressive, jpBestSpeed)->SaveToStream(stream);
    return BytesOf(stream);
  });
}

Variant TiVCLComponent::GetBytesPNG(Integer Compression) {
  return Locked(this, [&] {
    TMemoryStream stream;
    MakePNG(Compression)->SaveToStream(stream);
    return BytesOf(stream);
  });
}
