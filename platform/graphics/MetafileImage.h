#pragma once
// TMetafile: a recorded picture. A TMetafileCanvas records drawing on a cairo recording surface
// and, alongside, as EMF drawing records (EmfRecorder.h); when the canvas is freed the metafile
// holds both. Draw and StretchDraw replay the recording at any scale (vector on PDF and recording
// surfaces), except that a reduction onto pixels plays the drawing records, whose thin pens stay
// one pixel wide as they do in print. Saved, it is an EMF file of those drawing records (lines,
// polylines, fills, text with its font, clipping, pictures); a recording holding drawing no
// record describes is saved as one device-independent bitmap of the picture rendered 1:1 instead.
// Loaded, any EMF or placeable WMF gives its size and description; an EMF whose every record is
// one we write is drawn again, a WMF is played through libwmf into pixels, and any other EMF
// draws nothing.

#include <cairo.h>

#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/graphics/RasterSurface.h"

class TEmfRecorder;

class TMetafile : public TGraphic {
public:
  TMetafile();
  ~TMetafile() override;
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;

  // The size the picture is drawn at by Draw, in screen pixels (96 per inch).
  Integer Width() const override { return FWidth; }
  Integer Height() const override { return FHeight; }
  void SetWidth(Integer value) override;
  void SetHeight(Integer value) override;
  bool Empty() const override;
  // The same size in 0.01 mm.
  Integer MMWidth() const { return FMMWidth; }
  Integer MMHeight() const { return FMMHeight; }
  void SetMMWidth(Integer value);
  void SetMMHeight(Integer value);

  const String& CreatedBy() const { return FCreatedBy; }
  const String& Description() const { return FDescription; }
  // EMF (true) or WMF (false), as read; recordings are enhanced.
  bool Enhanced() const { return FEnhanced; }
  void SetEnhanced(bool value) { FEnhanced = value; }

  void Clear();
  void Assign(TPersistent* source) override;
  void LoadFromStream(TStream& stream) override;
  // A recording is written as EMF; a loaded file is written back as it was read.
  void SaveToStream(TStream& stream) override;
  std::unique_ptr<TGraphic> NewEmpty() const override { return std::make_unique<TMetafile>(); }

  // The picture rendered at Width x Height on white (what the EMF file holds).
  TPixelBuffer Render();

protected:
  void Draw(TCanvas* canvas, const TRect& rect) override;
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) override;

private:
  friend class TMetafileCanvas;
  // Takes a finished recording whose content spans width x height pixels, and the drawing
  // records made with it.
  void SetRecording(cairo_surface_t* recording, Integer width, Integer height, const String& createdBy,
                    const String& description, const TEmfRecorder* records);
  // Whether Draw into rect of a context plays the drawing records rather than the recording.
  bool PlaysRecords(HDC dc, const TRect& rect) const;
  void LoadBytes(std::vector<Byte> bytes);

  Integer FWidth = 0;
  Integer FHeight = 0;
  Integer FMMWidth = 0;
  Integer FMMHeight = 0;
  String FCreatedBy;
  String FDescription;
  bool FEnhanced = true;
  // What is drawn: a recording (its content size), or the raster of our own EMF file.
  TSurfacePtr FRecording;
  Integer FRecordWidth = 0;
  Integer FRecordHeight = 0;
  TSurfacePtr FRaster;
  // The recording's drawing records, when they describe all of it.
  std::vector<Byte> FRecords;
  bool FRecordsComplete = false;
  // A loaded EMF whose records we play.
  bool FPlayable = false;
  // The file a loaded metafile came from.
  std::vector<Byte> FData;
  bool FWmfPlayed = false;
};

// Records drawing for metafile. The reference device only stands for the screen here (pass 0).
// The recording's frame is the metafile's size when it has one, else the extent of what was
// drawn; freeing the canvas hands the recording to the metafile.
class TMetafileCanvas : public TCanvas {
public:
  TMetafileCanvas(TMetafile* metafile, HDC referenceDevice);
  TMetafileCanvas(TMetafile* metafile, HDC referenceDevice, const String& createdBy, const String& description);
  ~TMetafileCanvas() override;
  TMetafileCanvas(const TMetafileCanvas&) = delete;
  TMetafileCanvas& operator=(const TMetafileCanvas&) = delete;

private:
  TMetafile* FMetafile;
  TSurfacePtr FRecording;
  String FCreatedBy;
  String FDescription;
};
