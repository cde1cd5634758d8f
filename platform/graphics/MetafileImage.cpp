/*
 * Holds a vector picture in up to three forms, a cairo recording with its EMF records, a raster,
 * and the bytes of a loaded file, and picks among them when drawing and saving. TMetafileCanvas
 * records and, when destroyed, passes the result to SetRecording; loading goes through LoadBytes.
 * Each of these replaces what the other left, so the tests in Draw and SaveToStream can tell by
 * the filled fields where the picture came from. The display size is kept in pixels and in 0.01 mm
 * together, apart from the size of the recorded content.
 */
#include "platform/graphics/MetafileImage.h"

#include <cmath>

#include "platform/graphics/EmfPlayer.h"
#include "platform/graphics/EmfRecorder.h"
#include "platform/graphics/MetafileFormat.h"
#include "platform/graphics/WmfRaster.h"
#include "platform/system/MemoryStream.h"

namespace {

// Rounds to nearest by adding half the divisor, in 64 bits so that the product cannot overflow.
// 100 pixels give 2646, and MMToPixels turns 2646 back into 100.
Integer PixelsToMM(Integer pixels) { return static_cast<Integer>((std::int64_t(pixels) * 2540 + 48) / 96); }
Integer MMToPixels(Integer mm) { return static_cast<Integer>((std::int64_t(mm) * 96 + 1270) / 2540); }

}  // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

// A size alone does not count as a picture. A loaded file does, even one that Draw cannot show.
bool TMetafile::Empty() const { return !FRecording && !FRaster && FData.empty(); }

// Changes only the display size. The content size stays, so the picture is stretched to the new
// width when drawn; a negative value becomes 0.
void TMetafile::SetWidth(Integer value) {
  FWidth = std::max(value, 0);
  FMMWidth = PixelsToMM(FWidth);
  Changed(this);
}

void TMetafile::SetHeight(Integer value) {
  FHeight = std::max(value, 0);
  FMMHeight = PixelsToMM(FHeight);
  Changed(this);
}

// Keeps the given value exactly and derives the pixels from it, the reverse of SetWidth.
void TMetafile::SetMMWidth(Integer value) {
  FMMWidth = std::max(value, 0);
  FWidth = MMToPixels(FMMWidth);
  Changed(this);
}

void TMetafile::SetMMHeight(Integer value) {
  FMMHeight = std::max(value, 0);
  FHeight = MMToPixels(FMMHeight);
  Changed(this);
}

void TMetafile::Clear() {
  FRecording.reset();
  FRaster.reset();
  FData.clear();
  FRecords.clear();
  FRecordsComplete = FPlayable = false;
  FWidth = FHeight = FMMWidth = FMMHeight = 0;
  FRecordWidth = FRecordHeight = 0;
  FCreatedBy.clear();
  FDescription.clear();
  FEnhanced = true;
  Changed(this);
}

void TMetafile::SetRecording(cairo_surface_t* recording, Integer width, Integer height, const String& createdBy,
                             const String& description, const TEmfRecorder* records) {
  // Takes a reference of its own; the caller keeps and releases its own one.
  FRecording.reset(cairo_surface_reference(recording));
  FRaster.reset();
  FData.clear();
  FPlayable = false;
  // Partial records are dropped, because saving or playing them would lose the part of the drawing
  // they do not describe.
  FRecordsComplete = records != nullptr && records->Complete();
  FRecords = FRecordsComplete ? records->Records() : std::vector<Byte>();
  FRecordWidth = width;
  FRecordHeight = height;
  // A size set beforehand stays and the recording is scaled to it. If either side is missing, both
  // are taken from the recording.
  if (FWidth == 0 || FHeight == 0) {
    FWidth = width;
    FHeight = height;
    FMMWidth = PixelsToMM(width);
    FMMHeight = PixelsToMM(height);
  }
  FCreatedBy = createdBy;
  FDescription = description;
  FEnhanced = true;
  Changed(this);
}

void TMetafile::Assign(TPersistent* source) {
  if (source == this) return;
  if (source == nullptr) {
    Clear();
    return;
  }
  if (auto* other = dynamic_cast<TMetafile*>(source)) {
    // A recording is immutable once handed over, so copies share it.
    FRecording.reset(other->FRecording ? cairo_surface_reference(other->FRecording.get()) : nullptr);
    // The raster is shared in the same way; a later load replaces the surface of one metafile and
    // leaves the other's alone.
    FRaster.reset(other->FRaster ? cairo_surface_reference(other->FRaster.get()) : nullptr);
    FData = other->FData;
    FRecords = other->FRecords;
    FRecordsComplete = other->FRecordsComplete;
    FPlayable = other->FPlayable;
    FWidth = other->FWidth;
    FHeight = other->FHeight;
    FMMWidth = other->FMMWidth;
    FMMHeight = other->FMMHeight;
    FRecordWidth = other->FRecordWidth;
    FRecordHeight = other->FRecordHeight;
    FCreatedBy = other->FCreatedBy;
    FDescription = other->FDescription;
    FEnhanced = other->FEnhanced;
    // Copied along with the raster, so a copy does not repeat a WMF playback that was already
    // tried.
    FWmfPlayed = other->FWmfPlayed;
    FTransparent = other->FTransparent;
    Changed(this);
    return;
  }
  TGraphic::Assign(source);
}

void TMetafile::LoadBytes(std::vector<Byte> bytes) {
  // Parsing comes before any field is touched, so a damaged file leaves the old picture in place.
  TMetafileInfo info = ReadMetafile(bytes.data(), bytes.size());
  FRecording.reset();
  FRecords.clear();
  FRecordsComplete = false;
  FRaster = info.Raster ? SurfaceFromPixels(*info.Raster) : nullptr;
  // Tried only for an EMF without a raster. If it is false for such a file, the content size below
  // becomes 0 and Draw shows nothing.
  FPlayable = info.Enhanced && !info.Raster && CanPlayEmf(bytes.data(), bytes.size());
  // The records of a playable file are in pixels of its frame.
  FRecordWidth = info.Raster ? info.Raster->Width : FPlayable ? info.Width : 0;
  FRecordHeight = info.Raster ? info.Raster->Height : FPlayable ? info.Height : 0;
  FWidth = info.Width;
  FHeight = info.Height;
  FMMWidth = info.MMWidth;
  FMMHeight = info.MMHeight;
  FCreatedBy = info.CreatedBy;
  FDescription = info.Description;
  FEnhanced = info.Enhanced;
  FWmfPlayed = false;
  // Moved last, because the steps above still read bytes.
  FData = std::move(bytes);
  Changed(this);
}

void TMetafile::LoadFromStream(TStream& stream) { LoadBytes(ReadRestOfStream(stream)); }

TPixelBuffer TMetafile::Render() {
  // This format has no alpha, so the surface is painted white first and parts left undrawn come
  // out white.
  TSurfacePtr image = NewImageSurface(FWidth, FHeight, CAIRO_FORMAT_RGB24);
  cairo_t* cr = cairo_create(image.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  TCanvas canvas(image.get());
  Draw(&canvas, Rect(0, 0, FWidth, FHeight));
  // Detaches the canvas before the pixels are read, so that its drawing context is finished with.
  canvas.SetSurface(nullptr);
  return PixelsFromSurface(image.get());
}

void TMetafile::SaveToStream(TStream& stream) {
  std::vector<Byte> bytes;
  // A loaded file goes out byte for byte. Complete records are written in the frame they were
  // recorded in, not the display size; anything else is rendered to pixels at the display size. An
  // empty metafile writes nothing.
  if (!FData.empty() && !FRecording)
    bytes = FData;
  else if (FRecording && FRecordsComplete)
    bytes = WriteEmfRecords(FRecords, 3, FRecordWidth, FRecordHeight, PixelsToMM(FRecordWidth),
                            PixelsToMM(FRecordHeight), FCreatedBy, FDescription);
  else if (!Empty())
    bytes = WriteEmf(Render(), FMMWidth, FMMHeight, FCreatedBy, FDescription);
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

// Reads a 32-bit byte count and then that many bytes, because other data may follow in the stream;
// LoadFromStream takes all the rest instead.
void TMetafile::ReadData(TStream& stream) {
  std::uint32_t size = 0;
  stream.ReadBuffer(&size, 4);
  std::vector<Byte> bytes(size);
  if (size) stream.ReadBuffer(bytes.data(), static_cast<Integer>(size));
  LoadBytes(std::move(bytes));
}

void TMetafile::WriteData(TStream& stream) {
  // The count precedes the data, so the file is built in memory first to learn its size.
  TMemoryStream bytes;
  SaveToStream(bytes);
  std::uint32_t size = static_cast<std::uint32_t>(bytes.Size());
  stream.WriteBuffer(&size, 4);
  if (size) stream.WriteBuffer(bytes.Memory(), static_cast<Integer>(size));
}

void TMetafile::Draw(TCanvas* canvas, const TRect& rect) {
  // An empty target would give a scale of zero below.
  if (rect.Width() == 0 || rect.Height() == 0) return;
  if (!FRaster && !FEnhanced && !FData.empty() && !FWmfPlayed) {
    // A Windows metafile becomes pixels through libwmf the first time it is drawn.
    FWmfPlayed = true;
    if (auto pixels = RenderWmf(FData.data(), FData.size(), FWidth, FHeight, FMMWidth, FMMHeight)) {
      FRaster = SurfaceFromPixels(*pixels);
      FRecordWidth = pixels->Width;
      FRecordHeight = pixels->Height;
    }
  }
  if (FRaster) {
    PaintSurface(canvas, rect, FRaster.get());
    return;
  }
  // An EMF that is neither playable nor a raster ends here, as does an empty metafile.
  if (FRecordWidth <= 0 || FRecordHeight <= 0) return;
  HDC dc = canvas->Handle();
  if (dc == nullptr) return;
  if (FPlayable) {
    PlayEmf(dc, rect, FRecordWidth, FRecordHeight, FData.data(), FData.size());
    return;
  }
  if (!FRecording) return;
  if (PlaysRecords(dc, rect)) {
    PlayEmf(dc, rect, FRecordWidth, FRecordHeight, FRecords.data(), FRecords.size());
    return;
  }
  cairo_t* cr = dc->Cairo();
  // Confines the clip and scale to this drawing; the restore below gives the context back as it
  // was.
  cairo_save(cr);
  cairo_rectangle(cr, std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::abs(rect.Width()),
                  std::abs(rect.Height()));
  cairo_clip(cr);
  cairo_translate(cr, rect.Left, rect.Top);
  // A reversed rectangle mirrors the picture: with Left 300, Right 100 and 400 recorded pixels the
  // scale is -0.5, so x = 400 lands at 300 - 200 = 100. The clip above uses the smaller edge and
  // absolute sizes for the same reason.
  cairo_scale(cr, double(rect.Width()) / FRecordWidth, double(rect.Height()) / FRecordHeight);
  cairo_set_source_surface(cr, FRecording.get(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
}

bool TMetafile::PlaysRecords(HDC dc, const TRect& rect) const {
  // Replayed smaller, a one-pixel band would fall between pixel centres and vanish.
  const bool reduced = std::abs(rect.Width()) < FRecordWidth || std::abs(rect.Height()) < FRecordHeight;
  // One reduced side is enough: 400 x 300 drawn into 400 x 150 plays the records. Targets other
  // than images get the recording at any size.
  return FRecordsComplete && dc->IsImage() && reduced;
}

TMetafileCanvas::TMetafileCanvas(TMetafile* metafile, HDC referenceDevice)
    : TMetafileCanvas(metafile, referenceDevice, String(), String()) {}

TMetafileCanvas::TMetafileCanvas(TMetafile* metafile, HDC, const String& createdBy, const String& description)
    : FMetafile(metafile), FCreatedBy(createdBy), FDescription(description) {
  // With a known frame the recording is bounded by it. Without one it is unbounded, so that the
  // destructor can measure what was drawn.
  if (metafile->Width() > 0 && metafile->Height() > 0) {
    cairo_rectangle_t extents{0, 0, double(metafile->Width()), double(metafile->Height())};
    FRecording.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  } else {
    FRecording.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  }
  // Attached before the canvas gets the surface, so no drawing can escape the recorder.
  TEmfRecorder::Attach(FRecording.get());
  SetSurface(FRecording.get());
}

// Hands over the result, so the metafile must outlive the canvas and shows the new drawing only
// after this has run.
TMetafileCanvas::~TMetafileCanvas() {
  // Let go of the drawing context before the recording changes hands.
  SetSurface(nullptr);
  Integer width = FMetafile->Width(), height = FMetafile->Height();
  if (width <= 0 || height <= 0) {
    // No frame given: what was drawn, from the origin.
    double x, y, w, h;
    cairo_recording_surface_ink_extents(FRecording.get(), &x, &y, &w, &h);
    // Ink from x = 10.5 with a width of 20.2 gives 31 pixels: the margin left of the ink is kept
    // and a partly covered pixel counts whole. No ink gives 0.
    width = w > 0 ? static_cast<Integer>(std::ceil(x + w)) : 0;
    height = h > 0 ? static_cast<Integer>(std::ceil(y + h)) : 0;
  }
  FMetafile->SetRecording(FRecording.get(), width, height, FCreatedBy, FDescription,
                          TEmfRecorder::Of(FRecording.get()));
}
