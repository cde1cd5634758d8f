/*
 * Reads the frame size, description and, for one simple kind of file, the picture of EMF and
 * placeable WMF data, and builds EMF files through libuemf. ReadMetafile picks the reader by the
 * leading bytes; both readers check lengths and offsets against the data before following them,
 * and report damage through Invalid. The two writers share BuildEmf, which writes the header, lets
 * a callback append the records in between, and closes the file with the end record. No state is
 * kept between calls.
 */
#include "platform/graphics/MetafileFormat.h"

#include <uemf.h>

#include <cstdio>
#include <cstring>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicErrors.h"

namespace {

// Being noreturn, it can end a function that returns a value, as in ReadMetafile.
[[noreturn]] void Invalid() { throw EInvalidGraphic(SInvalidMetafile); }

// Assembles the value from bytes, low byte first, so the address needs no alignment. The top byte
// is widened before the shift because shifting it as an int could reach the sign bit.
std::uint32_t U32(const Byte* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const Byte* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::int32_t I32(const Byte* p) { return static_cast<std::int32_t>(U32(p)); }
std::int16_t I16(const Byte* p) { return static_cast<std::int16_t>(U16(p)); }

// Rounds to the nearest whole number, halves away from zero; c must be positive. A frame 21000
// wide in 0.01 mm gives (21000 * 96 + 1270) / 2540 = 794 pixels.
Integer MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
  std::int64_t n = a * b;
  return static_cast<Integer>(n >= 0 ? (n + c / 2) / c : -((-n + c / 2) / c));
}

constexpr std::uint32_t EmrHeader = 1, EmrEof = 14, EmrStretchDibits = 81;
constexpr std::uint32_t EmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t WmfKey = 0x9AC6CDD7;

// Takes the sizes from the header, then walks the whole record chain, so a file cut off after a
// good header is still refused.
TMetafileInfo ReadEmf(const Byte* data, std::size_t size) {
  if (size < 88) Invalid();
  const std::uint32_t headerSize = U32(data + 4);
  // The header may be longer than 88 bytes, since the description sits in its tail, but it has to
  // fit in the data.
  if (headerSize < 88 || headerSize > size || headerSize % 4) Invalid();
  TMetafileInfo info;
  info.Enhanced = true;
  // rclFrame: left, top, right, bottom in 0.01 mm.
  std::int64_t frameWidth = std::int64_t(I32(data + 32)) - I32(data + 24);
  std::int64_t frameHeight = std::int64_t(I32(data + 36)) - I32(data + 28);
  // A frame of zero size passes, an inverted one does not. The upper bound keeps the results
  // within an Integer.
  if (frameWidth < 0 || frameHeight < 0 || frameWidth > INT32_MAX / 96 || frameHeight > INT32_MAX / 96) Invalid();
  info.MMWidth = static_cast<Integer>(frameWidth);
  info.MMHeight = static_cast<Integer>(frameHeight);
  info.Width = MulDiv(frameWidth, 96, 2540);
  info.Height = MulDiv(frameHeight, 96, 2540);
  // Description: "creator\0description\0\0" in UTF-16, inside the header record.
  std::uint32_t count = U32(data + 60), offset = U32(data + 64);
  if (count > 0) {
    // The count is in 16-bit units. Comparing it with half of the remaining bytes, after the
    // offset is known to lie inside the header, avoids the overflow that offset + 2 * count could
    // have.
    if (offset < 88 || offset > headerSize || (headerSize - offset) / 2 < count) Invalid();
    String text;
    for (std::uint32_t i = 0; i < count; ++i) text.push_back(static_cast<Char>(U16(data + offset + 2 * i)));
    // For "A\0B\0\0" zero is 1 and next is 3, so CreatedBy is "A" and Description is "B". Text
    // without a terminator goes to CreatedBy whole.
    std::size_t zero = text.find(u'\0');
    info.CreatedBy = text.substr(0, zero);
    if (zero != String::npos) {
      std::size_t next = text.find(u'\0', zero + 1);
      info.Description = text.substr(zero + 1, next == String::npos ? String::npos : next - zero - 1);
    }
  }
  // Walk the records to the end-of-file record; remember a lone stretched bitmap.
  const Byte* bitmapRecord = nullptr;
  std::size_t bitmapSize = 0;
  int drawing = 0;
  bool ended = false;
  for (std::size_t at = 0; at < size;) {
    if (size - at < 8) Invalid();
    std::uint32_t type = U32(data + at), length = U32(data + at + 4);
    // A length of at least 8 makes the walk advance on each turn, and comparing with size - at
    // cannot overflow as at + length could.
    if (length < 8 || length % 4 || length > size - at) Invalid();
    if (at == 0 && type != EmrHeader) Invalid();
    if (type == EmrEof) {
      ended = true;
      break;
    }
    if (type == EmrStretchDibits) {
      bitmapRecord = data + at;
      bitmapSize = length;
    }
    // Counts each record between the header and the end record, whether it draws or only sets
    // state.
    if (at != 0) ++drawing;
    at += length;
  }
  if (!ended) Invalid();
  // The raster is taken only when that bitmap is the sole record in between; otherwise Raster
  // stays empty and only size and description are returned.
  if (drawing == 1 && bitmapRecord != nullptr && bitmapSize >= 80) {
    // These offsets count from the start of the record, not of the file. Each size is compared
    // with bitmapSize before it is subtracted, so the differences cannot wrap.
    std::uint32_t offBmi = U32(bitmapRecord + 48), cbBmi = U32(bitmapRecord + 52);
    std::uint32_t offBits = U32(bitmapRecord + 56), cbBits = U32(bitmapRecord + 60);
    if (offBmi < 80 || cbBmi > bitmapSize || offBmi > bitmapSize - cbBmi || offBits > bitmapSize ||
        cbBits > bitmapSize - offBits)
      Invalid();
    // ReadDib gets one block, header first and pixels right behind it, while in the record the two
    // parts may lie apart.
    std::vector<Byte> dib(bitmapRecord + offBmi, bitmapRecord + offBmi + cbBmi);
    dib.insert(dib.end(), bitmapRecord + offBits, bitmapRecord + offBits + cbBits);
    try {
      // A bad bitmap is reported with the same message as other damage to the metafile.
      info.Raster = ReadDib(dib.data(), dib.size());
    } catch (const EInvalidGraphic&) {
      Invalid();
    }
  }
  return info;
}

TMetafileInfo ReadWmf(const Byte* data, std::size_t size) {
  // Placeable header (22 bytes), then the standard header (18 bytes).
  if (size < 22 + 18) Invalid();
  std::uint16_t checksum = 0;
  // The checksum is the exclusive or of the ten words before it, bytes 0 to 19.
  for (int i = 0; i < 10; ++i) checksum ^= U16(data + 2 * i);
  if (checksum != U16(data + 20)) Invalid();
  // The corners are signed 16-bit values, so a width can reach 65535 and is computed in 64 bits.
  const std::int64_t width = std::int64_t(I16(data + 10)) - I16(data + 6);
  const std::int64_t height = std::int64_t(I16(data + 12)) - I16(data + 8);
  const std::uint16_t inch = U16(data + 14);
  // inch is the number of units per inch and a divisor below, hence not zero.
  if (inch == 0 || width < 0 || height < 0) Invalid();
  const Byte* header = data + 22;
  std::uint16_t type = U16(header), headerWords = U16(header + 2);
  std::uint32_t words = U32(header + 6);
  if ((type != 1 && type != 2) || headerWords != 9) Invalid();
  // The file's own length (in 16-bit words) tells a cut file.
  if (words < 9 || (size - 22) / 2 < words) Invalid();
  // Records to META_EOF (function 0), each inside the declared length.
  bool ended = false;
  // Starts behind the 18-byte standard header and needs room for the smallest record, a 32-bit
  // length in words plus a function number. The minimum of 3 words keeps the loop moving.
  for (std::size_t at = 18; at + 6 <= std::size_t(words) * 2;) {
    std::uint32_t recordWords = U32(header + at);
    std::uint16_t function = U16(header + at + 4);
    if (recordWords < 3 || recordWords > (std::size_t(words) * 2 - at) / 2) Invalid();
    if (function == 0) {
      ended = true;
      break;
    }
    at += std::size_t(recordWords) * 2;
  }
  if (!ended) Invalid();
  TMetafileInfo info;
  info.Enhanced = false;
  // With 1440 units per inch, a width of 2880 gives 192 pixels and 5080 hundredths of a
  // millimetre.
  info.Width = MulDiv(width, 96, inch);
  info.Height = MulDiv(height, 96, inch);
  info.MMWidth = MulDiv(width, 2540, inch);
  info.MMHeight = MulDiv(height, 2540, inch);
  return info;
}

std::vector<std::uint16_t> Utf16Units(const String& text) { return std::vector<std::uint16_t>(text.begin(), text.end()); }

}  // namespace

bool IsEmf(const Byte* data, std::size_t size) {
  // The signature ends at byte 44, so shorter data is turned away before it is read.
  return size >= 44 && U32(data) == EmrHeader && U32(data + 40) == EmfSignature;
}

bool IsPlaceableWmf(const Byte* data, std::size_t size) { return size >= 4 && U32(data) == WmfKey; }

TMetafileInfo ReadMetafile(const Byte* data, std::size_t size) {
  if (IsEmf(data, size)) return ReadEmf(data, size);
  if (IsPlaceableWmf(data, size)) return ReadWmf(data, size);
  Invalid();
}

namespace {

// An EMF file of width x height pixels: the header (bounds, frame of mmWidth x mmHeight,
// "createdBy\0description\0\0" when either is set), what body appends, EMR_EOF. libuemf builds
// the file in memory (its file is /dev/null and we take the buffer).
template <class F>
std::vector<Byte> BuildEmf(Integer width, Integer height, Integer mmWidth, Integer mmHeight, const String& createdBy,
                           const String& description, Integer handles, F&& body) {
  EMFTRACK* track = nullptr;
  EMFHANDLES* table = nullptr;
  if (emf_start("/dev/null", 1 << 16, 1 << 16, &track) != 0 || htable_create(128, 128, &table) != 0) {
    if (track) emf_free(&track);
    throw EOutOfMemory(u"Out of memory for a metafile");
  }
  // Takes over the record: U_REC_FREE makes emf_append release it, so it must come from malloc. On
  // failure the stream is closed here because emf_finish, which normally closes it, is not
  // reached.
  auto append = [&](char* record) {
    if (!record || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), track, U_REC_FREE) != 0) {
      std::fclose(track->fp);
      emf_free(&track);
      htable_free(&table);
      throw EOutOfMemory(u"Out of memory for a metafile");
    }
  };
  // The bounds include their last pixel, so a width of 100 ends at 99; the frame is in 0.01 mm and
  // takes the full size.
  const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(width - 1, height - 1));
  const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(mmWidth, mmHeight));
  std::vector<std::uint16_t> text;
  // Builds the layout that ReadEmf takes apart. With only a description set, the text starts with
  // a terminator, which keeps the creator empty.
  if (!createdBy.empty() || !description.empty()) {
    text = Utf16Units(createdBy);
    text.push_back(0);
    std::vector<std::uint16_t> second = Utf16Units(description);
    text.insert(text.end(), second.begin(), second.end());
    text.push_back(0);
    text.push_back(0);
  }
  // The reference device: a 1920 x 1080 screen at 96 pixels per inch.
  append(U_EMRHEADER_set(bounds, frame, nullptr, static_cast<U_CBSTR>(text.size()), text.empty() ? nullptr : text.data(),
                         sizel_set(1920, 1080), sizel_set(508, 286), 0));
  body(append);
  append(U_EMREOF_set(0, nullptr, track));
  // Finishing fills in the header's byte, record and handle counts.
  emf_finish(track, table);
  // The buffer belongs to track, so it is copied out before emf_free.
  std::vector<Byte> out(reinterpret_cast<Byte*>(track->buf), reinterpret_cast<Byte*>(track->buf) + track->used);
  emf_free(&track);
  htable_free(&table);
  // nHandles: the records' own handle slots and the reserved slot 0.
  if (handles > 0 && out.size() >= 60) {
    // Ready-made records name their slots themselves and never pass through table, so the count is
    // patched in, low byte first: 3 handles store 4.
    out[56] = static_cast<Byte>(handles + 1);
    out[57] = static_cast<Byte>((handles + 1) >> 8);
  }
  return out;
}

}  // namespace

std::vector<Byte> WriteEmf(const TPixelBuffer& raster, Integer mmWidth, Integer mmHeight, const String& createdBy,
                           const String& description) {
  if (raster.Empty()) throw EInvalidGraphicOperation(u"Cannot save an empty metafile");
  const Integer w = raster.Width, h = raster.Height;
  return BuildEmf(w, h, mmWidth, mmHeight, createdBy, description, 0, [&](auto append) {
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(w - 1, h - 1));
    // 24-bit rows, bottom-up, padded to 4 bytes.
    const std::uint32_t stride = (static_cast<std::uint32_t>(w) * 3 + 3) & ~3u;
    // The zero fill also covers the row padding: 5 pixels take 15 bytes in a stride of 16.
    std::vector<char> pixels(static_cast<std::size_t>(stride) * h, 0);
    for (Integer y = 0; y < h; ++y) {
      // The top row of the raster goes last in the buffer.
      char* row = &pixels[static_cast<std::size_t>(h - 1 - y) * stride];
      for (Integer x = 0; x < w; ++x) {
        std::uint32_t p = raster.At(x, y);
        row[3 * x] = static_cast<char>(BlueOf(p));
        row[3 * x + 1] = static_cast<char>(GreenOf(p));
        row[3 * x + 2] = static_cast<char>(RedOf(p));
      }
    }
    U_BITMAPINFOHEADER bmih =
        bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, static_cast<uint32_t>(pixels.size()), 3780, 3780, 0, 0);
    PU_BITMAPINFO bmi = bitmapinfo_set(bmih, nullptr);
    char* stretch = U_EMRSTRETCHDIBITS_set(bounds, pointl_set(0, 0), pointl_set(w, h), pointl_set(0, 0),
                                           pointl_set(w, h), U_DIB_RGB_COLORS, U_SRCCOPY, bmi,
                                           static_cast<uint32_t>(pixels.size()), pixels.data());
    // The record holds its own copy of the bitmap header, so this one can go before the record is
    // appended.
    std::free(bmi);
    append(stretch);
  });
}

std::vector<Byte> WriteEmfRecords(const std::vector<Byte>& records, Integer handles, Integer width, Integer height,
                                  Integer mmWidth, Integer mmHeight, const String& createdBy,
                                  const String& description) {
  if (width <= 0 || height <= 0) throw EInvalidGraphicOperation(u"Cannot save an empty metafile");
  return BuildEmf(width, height, mmWidth, mmHeight, createdBy, description, handles, [&](auto append) {
    // The block holds whole EMF records end to end, each with its byte size at offset 4. Each is
    // copied to malloc memory because append frees what it is given.
    for (std::size_t at = 0; at + 8 <= records.size();) {
      const std::uint32_t size = U32(records.data() + at + 4);
      auto* copy = static_cast<char*>(std::malloc(size));
      if (copy == nullptr) throw EOutOfMemory(u"Out of memory for a metafile");
      std::memcpy(copy, records.data() + at, size);
      append(copy);
      at += size;
    }
  });
}
