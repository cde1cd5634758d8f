/*
 * Converts between PNG bytes in memory and TPixelBuffer by way of libpng. Each call builds a
 * TPngJob on its own stack and hands libpng a pointer to it, through which the callbacks find the
 * input, the output and the place to jump to on error. The jump lands in the setjmp branch of
 * ReadPng or WritePng, which frees libpng's structures and only then throws, so no exception
 * passes through libpng's C frames.
 */
#include "platform/graphics/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/graphics/GraphicErrors.h"

namespace {

// libpng reports errors by longjmp; the message is kept here and turned into an exception once
// we are back outside libpng's frames.
struct TPngJob {
  std::jmp_buf Jump;
  std::string Error;
  const Byte* Data = nullptr;
  std::size_t Size = 0;
  std::size_t Position = 0;
  std::vector<Byte>* Out = nullptr;
};

// libpng requires that an error handler never returns, so the message is copied into the job
// before the jump discards the frames in between.
void OnError(png_structp png, png_const_charp message) {
  auto* job = static_cast<TPngJob*>(png_get_error_ptr(png));
  job->Error = message ? message : "unknown error";
  std::longjmp(job->Jump, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
  // Subtracting keeps the test free of overflow, since Position never passes Size. png_error does
  // not return, so the copy runs only when enough bytes are left.
  if (job->Size - job->Position < count) png_error(png, "data ends early");
  std::memcpy(out, job->Data + job->Position, count);
  job->Position += count;
}
void WriteBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
  job->Out->insert(job->Out->end(), data, data + count);
}
void Flush(png_structp) {}

[[noreturn]] void Fail(const std::string& why) {
  throw EInvalidGraphic(String(SInvalidPng) + u" (" + UTF8ToString(why) + u")");
}

}  // namespace

// The size test comes first because png_sig_cmp reads all eight bytes.
bool IsPng(const Byte* data, std::size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

TPixelBuffer ReadPng(const Byte* data, std::size_t size) {
  if (!IsPng(data, size)) Fail("no PNG signature");
  TPngJob job;
  job.Data = data;
  job.Size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers failure of either creation call; the destroy function accepts a null png.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw EOutOfMemory(u"Out of memory");
  }
  // Everything that must survive the longjmp lives outside this frame's registers.
  TPixelBuffer image;
  // Declared before setjmp so that the jump skips no destructor; the exception thrown from the
  // error branch then frees it normally.
  std::vector<png_bytep> rows;
  if (setjmp(job.Jump)) {
    png_destroy_read_struct(&png, &info, nullptr);
    Fail(job.Error);
  }
  png_set_read_fn(png, &job, ReadBytes);
  png_read_info(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // Applies the limits of CheckPictureSize, but through png_error so that the error branch frees
  // libpng's structures. 8192 x 8192 is exactly the limit and passes.
  if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF ||
      std::int64_t(width) * height > MaxDecodedPixels)
    png_error(png, "picture size out of range");
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  // Asked before png_read_update_info, after which libpng describes the converted layout instead
  // of the file's. This says only that transparency is possible; HasAlpha is set at the end if
  // some pixel is below 0xFF.
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers lead straight into image.Pixels, so a row of any other length would overrun
  // or misplace pixels.
  if (png_get_rowbytes(png, info) != width * 4) png_error(png, "unexpected row layout");
  image = TPixelBuffer(Integer(width), Integer(height));
  image.SourceBits = (colorType == PNG_COLOR_TYPE_PALETTE) ? bitDepth : (alpha ? 32 : 24);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(&image.At(0, Integer(y)));
  png_read_image(png, rows.data());
  // Reads on to the closing chunk, so a file cut after its pixel data still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  // BGRA bytes are 0xAARRGGBB on a little-endian machine.
  if (alpha)
    for (auto p : image.Pixels) image.HasAlpha |= AlphaOf(p) != 0xFF;
  return image;
}

std::vector<Byte> WritePng(const TPixelBuffer& image, Integer compressionLevel) {
  if (compressionLevel < 0 || compressionLevel > 9)
    throw EInvalidGraphicOperation(u"PNG compression level must be 0 to 9");
  if (image.Empty()) throw EInvalidGraphicOperation(u"Cannot save an empty picture as PNG");
  std::vector<Byte> out;
  TPngJob job;
  job.Out = &out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw EOutOfMemory(u"Out of memory");
  }
  std::vector<Byte> row;
  if (setjmp(job.Jump)) {
    png_destroy_write_struct(&png, &info);
    throw EInvalidGraphicOperation(u"PNG encoding failed: " + UTF8ToString(job.Error));
  }
  png_set_write_fn(png, &job, WriteBytes, Flush);
  png_set_compression_level(png, compressionLevel);
  const bool alpha = image.HasAlpha;
  png_set_IHDR(png, info, image.Width, image.Height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = alpha ? 4 : 3;
  row.resize(static_cast<std::size_t>(image.Width) * channels);
  for (Integer y = 0; y < image.Height; ++y) {
    for (Integer x = 0; x < image.Width; ++x) {
      std::uint32_t p = image.At(x, y);
      Byte* o = &row[static_cast<std::size_t>(x) * channels];
      // Bytes are stored one by one in PNG order, whatever the machine's byte order: 0x80FF0000
      // becomes FF 00 00, then 80 when alpha is written.
      o[0] = RedOf(p), o[1] = GreenOf(p), o[2] = BlueOf(p);
      if (alpha) o[3] = AlphaOf(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}
