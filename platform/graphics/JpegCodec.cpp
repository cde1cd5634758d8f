/*
 * Converts between JPEG bytes in memory and pixel buffers through libjpeg. Since libjpeg is C code
 * and expects its error handler not to return, OnError jumps back to the setjmp point in ReadJpeg
 * or WriteJpeg, where the libjpeg state is destroyed and Fail throws. Both functions then handle
 * one scanline at a time through a single row buffer.
 */
#include "platform/graphics/JpegCodec.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>

#include "platform/graphics/GraphicErrors.h"

namespace {

// Manager must stay the first member: libjpeg knows only a pointer to it, and OnError casts that
// pointer back to the whole struct to reach Jump.
struct TJpegError {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

void OnError(j_common_ptr info) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  std::longjmp(error->Jump, 1);
}
// Corrupt-data warnings: libjpeg goes on and fills in what it can; a damaged stream is an error.
void OnMessage(j_common_ptr info, int level) {
  // Negative levels are warnings. Trace messages have level 0 or more and are dropped.
  if (level < 0) OnError(info);
}

[[noreturn]] void Fail(int code) { throw EInvalidGraphic(SJPEGError, {code}); }

}  // namespace

// Tests the start-of-image marker FF D8 and the FF that begins the next marker; the size test
// comes first so that short data is never read past its end.
bool IsJpeg(const Byte* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

TPixelBuffer ReadJpeg(const Byte* data, std::size_t size, bool grayscale) {
  jpeg_decompress_struct info{};
  TJpegError error;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = OnError;
  error.Manager.emit_message = OnMessage;
  // Declared before setjmp because a longjmp runs no destructors: an object created after that
  // point would be skipped over.
  TPixelBuffer image;
  std::vector<Byte> row;
  // Errors from any libjpeg call below arrive here. Throwing from this frame, after the jump,
  // keeps the C++ exception from having to pass through libjpeg's C frames.
  if (setjmp(error.Jump)) {
    int code = error.Manager.msg_code;
    jpeg_destroy_decompress(&info);
    Fail(code);
  }
  jpeg_create_decompress(&info);
  if (size == 0) ERREXIT(&info, JERR_INPUT_EMPTY);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // libjpeg can turn YCCK into CMYK but neither of them into RGB, so these files are decoded as
  // CMYK and converted in the pixel loop.
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
    info.out_color_space = JCS_CMYK;
  else
    info.out_color_space = grayscale || info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Checked after the header and before decompression starts, so an oversized picture fails before
  // its pixels are allocated. The product is taken in 64 bits so that it can't overflow.
  if (info.image_width > 0x7FFF || info.image_height > 0x7FFF ||
      std::int64_t(info.image_width) * info.image_height > MaxDecodedPixels)
    ERREXIT(&info, JERR_IMAGE_TOO_BIG);
  jpeg_start_decompress(&info);
  image = TPixelBuffer(Integer(info.output_width), Integer(info.output_height));
  // Describes the file, not the decoding: a colour JPEG read as grey still gets 24.
  image.SourceBits = info.num_components == 1 ? 8 : 24;
  row.resize(static_cast<std::size_t>(info.output_width) * info.output_components);
  while (info.output_scanline < info.output_height) {
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    Integer y = Integer(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    std::uint32_t* out = &image.At(0, y);
    for (JDIMENSION x = 0; x < info.output_width; ++x) {
      const Byte* p = &row[static_cast<std::size_t>(x) * info.output_components];
      switch (info.out_color_space) {
        case JCS_GRAYSCALE: out[x] = PackArgb(0xFF, p[0], p[0], p[0]); break;
        case JCS_CMYK: {
          // Adobe writes inverted CMYK; the product with K gives RGB.
          int k = p[3];
          // The stored values are already inverted, so 255 means no ink. A stored 200 with k = 128
          // gives 200 * 128 / 255 = 100.
          out[x] = PackArgb(0xFF, Byte(p[0] * k / 255), Byte(p[1] * k / 255), Byte(p[2] * k / 255));
          break;
        }
        default: out[x] = PackArgb(0xFF, p[0], p[1], p[2]);
      }
    }
  }
  // Reads on to the end of the data, so damage there can still raise an error after the last row.
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

std::vector<Byte> WriteJpeg(const TPixelBuffer& image, const TJpegOptions& options) {
  if (options.Quality < 1 || options.Quality > 100)
    throw EInvalidGraphicOperation(u"JPEG quality must be 1 to 100");
  if (image.Empty()) throw EInvalidGraphicOperation(u"Cannot save an empty picture as JPEG");
  jpeg_compress_struct info{};
  TJpegError error;
  info.err = jpeg_std_error(&error.Manager);
  error.Manager.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long bufferSize = 0;
  std::vector<Byte> row;
  if (setjmp(error.Jump)) {
    int code = error.Manager.msg_code;
    jpeg_destroy_compress(&info);
    std::free(buffer);
    Fail(code);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &bufferSize);
  info.image_width = JDIMENSION(image.Width);
  info.image_height = JDIMENSION(image.Height);
  info.input_components = options.Grayscale ? 1 : 3;
  info.in_color_space = options.Grayscale ? JCS_GRAYSCALE : JCS_RGB;
  // Needs in_color_space to be set and resets the coding parameters, so quality, DCT method,
  // Huffman optimisation and progression must all come after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, options.Quality, TRUE);
  info.dct_method = options.BestSpeed ? JDCT_IFAST : JDCT_ISLOW;
  info.optimize_coding = options.BestSpeed ? FALSE : TRUE;
  if (options.Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  row.resize(static_cast<std::size_t>(image.Width) * info.input_components);
  while (info.next_scanline < info.image_height) {
    const std::uint32_t* in = image.Pixels.data() + static_cast<std::size_t>(info.next_scanline) * image.Width;
    for (Integer x = 0; x < image.Width; ++x) {
      std::uint32_t p = in[x];
      // The three weights add up to 65536, and 32768 rounds to nearest: white stays 255, and pure
      // red becomes 76. Alpha is not written in either form.
      if (options.Grayscale) {
        // ITU-R BT.601 luma, as libjpeg's own conversion.
        row[x] = Byte((RedOf(p) * 19595 + GreenOf(p) * 38470 + BlueOf(p) * 7471 + 32768) >> 16);
      } else {
        row[3 * x] = RedOf(p), row[3 * x + 1] = GreenOf(p), row[3 * x + 2] = BlueOf(p);
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Copied only after jpeg_finish_compress, which flushes the last bytes and sets the final
  // bufferSize. The buffer was allocated by libjpeg and must be released with free.
  std::vector<Byte> out(buffer, buffer + bufferSize);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}
