/*
 * Plays a metafile held in memory through libwmf's gd device and returns the result as pixels. The
 * device can only hand over an encoded picture here, so the data goes through a temporary PNG file
 * that is read back and decoded. Failures of size, setup, playing or decoding are reported as an
 * empty result. The font tables are built once and shared by later calls.
 */
#include "platform/graphics/WmfRaster.h"

#include "platform/graphics/GraphicErrors.h"
#include "platform/graphics/PngCodec.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// libwmf draws text with the 13 standard PostScript faces; they are mapped to the metric-compatible
// Liberation fonts the platform ships.
struct TFontSetup {
  std::string Folder = "/usr/share/fonts/truetype/liberation2";
  // The second entry stays null and ends the folder list.
  std::array<char*, 2> Folders{};
  std::array<std::string, 14> Files;
  // One entry more than there are faces: the last stays zeroed and ends the list.
  std::array<wmfMapping, 15> Map{};
  TFontSetup() {
    static const char* faces[14][2] = {
        {"Times-Roman", "LiberationSerif-Regular.ttf"},      {"Times-Italic", "LiberationSerif-Italic.ttf"},
        {"Times-Bold", "LiberationSerif-Bold.ttf"},          {"Times-BoldItalic", "LiberationSerif-BoldItalic.ttf"},
        {"Helvetica", "LiberationSans-Regular.ttf"},         {"Helvetica-Oblique", "LiberationSans-Italic.ttf"},
        {"Helvetica-Bold", "LiberationSans-Bold.ttf"},       {"Helvetica-BoldOblique", "LiberationSans-BoldItalic.ttf"},
        {"Courier", "LiberationMono-Regular.ttf"},           {"Courier-Oblique", "LiberationMono-Italic.ttf"},
        {"Courier-Bold", "LiberationMono-Bold.ttf"},         {"Courier-BoldOblique", "LiberationMono-BoldItalic.ttf"},
        {"Symbol", "LiberationSans-Regular.ttf"},            {"ZapfDingbats", "LiberationSans-Regular.ttf"}};
    // Folders and Map point into the strings of this same object, so it must not be copied or
    // moved, and must live as long as an API that uses it.
    Folders[0] = Folder.data();
    for (int i = 0; i < 14; ++i) {
      Files[i] = Folder + "/" + faces[i][1];
      Map[i].name = const_cast<char*>(faces[i][0]);
      Map[i].mapping = Files[i].data();
      Map[i].encoding = FT_ENCODING_NONE;
    }
  }
};

}  // namespace

std::optional<TPixelBuffer> RenderWmf(const Byte* data, std::size_t size, Integer width, Integer height,
                                      Integer mmWidth, Integer mmHeight) {
  // The product is taken in 64 bits, because two valid Integer sizes can overflow 32 bits before
  // the limit is compared.
  if (width <= 0 || height <= 0 || std::int64_t(width) * height > MaxDecodedPixels) return std::nullopt;
  static TFontSetup fonts;
  wmfAPI_Options options{};
  options.function = wmf_gd_function;
  options.fontdirs = fonts.Folders.data();
  options.font.ps = fonts.Map.data();
  wmfAPI* api = nullptr;
  // Quiet: a damaged record ends the playing, not the program.
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_FONTDIRS | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL |
                              WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
    // A failed creation may still leave a partly built API behind.
    if (api) wmf_api_destroy(api);
    return std::nullopt;
  }
  std::FILE* output = std::tmpfile();
  if (!output) {
    wmf_api_destroy(api);
    return std::nullopt;
  }
  bool played = false;
  // libwmf reads the buffer without changing it.
  std::vector<unsigned char> copy(data, data + size);
  wmfD_Rect scanned{};
  if (wmf_mem_open(api, copy.data(), static_cast<long>(copy.size())) == wmf_E_None &&
      wmf_scan(api, 0, &scanned) == wmf_E_None) {
    // The whole frame, in libwmf's device unit (the point), not just the extent of the drawing.
    wmfD_Rect bbox{};
    // The frame is in hundredths of a millimetre, 2540 to the inch: a width of 21000 becomes 21000
    // * 72 / 2540 = 595.3 points.
    bbox.BR.x = static_cast<float>(mmWidth * 72.0 / 2540.0);
    bbox.BR.y = static_cast<float>(mmHeight * 72.0 / 2540.0);
    // libwmf's gd device writes the picture as PNG into a file when the player closes.
    wmf_gd_t* device = WMF_GD_GetData(api);
    device->type = wmf_gd_png;
    device->bbox = bbox;
    device->width = static_cast<unsigned>(width);
    device->height = static_cast<unsigned>(height);
    device->file = output;
    device->flags |= WMF_GD_OUTPUT_FILE;
    played = wmf_play(api, 0, &bbox) == wmf_E_None;
    wmf_mem_close(api);
  }
  // The API goes before the file is read and closed, so nothing in libwmf still holds the stream
  // by then.
  wmf_api_destroy(api);
  std::vector<Byte> png;
  // The stream was just written; C requires repositioning before it is read, and reading has to
  // start at the first byte.
  std::rewind(output);
  Byte buffer[16384];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, output)) > 0;) png.insert(png.end(), buffer, buffer + n);
  // Closing also deletes the temporary file, so this comes before the early return for a failed
  // playing.
  std::fclose(output);
  if (!played) return std::nullopt;
  try {
    return ReadPng(png.data(), png.size());
  } catch (const EInvalidGraphic&) {
    return std::nullopt;
  }
}
