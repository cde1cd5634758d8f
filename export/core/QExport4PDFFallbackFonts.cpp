/*
 * Turns characters into glyphs of installed faces through HarfBuzz and writes the faces a document
 * used as embedded composite fonts. Faces and glyph lookups are cached for the process behind one
 * mutex, which the unnamed helpers that touch a cache expect their caller to hold.
 * TPDFFallbackFonts keeps the list of faces and codes of one document, without a lock of its own.
 * WriteFonts must come after the last call of ResourceName and Code, because it subsets each face
 * to the characters registered so far.
 */
#include "export/core/QExport4PDFFallbackFonts.h"

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/graphics/Fonts.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// A face opened once for the process and never closed; faces are few (one per script at most).
struct TFace {
  // Set by OpenFace. Font keeps HarfBuzz's default scale, so advances and metrics come back in
  // font units, Upem of them to the em.
  hb_face_t* Face = nullptr;
  hb_font_t* Font = nullptr;
  unsigned Upem = 1000;
};

struct TGlyph {
  std::string FaceKey;
  hb_codepoint_t Id = 0;  // 0: the face's missing-glyph box, still extracted as the character
  Integer Width = 1000;
};

// The caches live as long as the process: never destroyed, so exports during exit still find
// them.
std::mutex& CacheLock() {
  static auto& lock = *new std::mutex;
  return lock;
}

// Call with CacheLock held. Map nodes do not move, so a TFace reference stays valid while other
// faces are added.
std::map<std::string, TFace>& Faces() {
  static auto& faces = *new std::map<std::string, TFace>;
  return faces;
}

const TFace& OpenFace(const std::string& key, const TFontFileFace& file) {
  auto [it, added] = Faces().try_emplace(key);
  if (!added) return it->second;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.Path.c_str());
  if (!blob) throw Exception(u"The font file " + UTF8ToString(file.Path) + u" cannot be read: reinstall its package");
  it->second.Face = hb_face_create(blob, static_cast<unsigned>(file.Index));
  hb_blob_destroy(blob);
  it->second.Font = hb_font_create(it->second.Face);
  it->second.Upem = hb_face_get_upem(it->second.Face);
  return it->second;
}

// Characters no face has are drawn as the missing-glyph box of the face that draws "?", so
// their text still reads back.
const TGlyph& GlyphOf(char32_t character) {
  static auto& glyphs = *new std::map<char32_t, TGlyph>;
  auto it = glyphs.find(character);
  if (it != glyphs.end()) return it->second;
  TFontFileFace file = FontFileForCharacter(u"sans-serif", character);
  if (file.Path.empty()) file = FontFileForCharacter(u"sans-serif", U'?');
  if (file.Path.empty()) throw Exception(u"No font is installed: install fonts-wqy-microhei and fonts-liberation2");
  TGlyph glyph;
  glyph.FaceKey = file.Path + "#" + std::to_string(file.Index);
  const TFace& face = OpenFace(glyph.FaceKey, file);
  if (!hb_font_get_nominal_glyph(face.Font, character, &glyph.Id)) glyph.Id = 0;
  // Font units to thousandths of an em: an advance of 1024 in a face of 2048 units gives 500.
  glyph.Width = static_cast<Integer>(hb_font_get_glyph_h_advance(face.Font, glyph.Id) * 1000LL / face.Upem);
  return glyphs.emplace(character, glyph).first->second;
}

std::string Hex4(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

// A character as the UTF-16 code units of a ToUnicode entry.
std::string Utf16Hex(char32_t character) {
  // Beyond the basic plane a surrogate pair is needed: U+1F600 leaves v = F600, whose upper bits
  // give D83D and lower ten bits DE00.
  if (character < 0x10000) return Hex4(character);
  const char32_t v = character - 0x10000;
  return Hex4(0xD800 + (v >> 10)) + Hex4(0xDC00 + (v & 0x3FF));
}

std::string Int(Int64 value) { return std::to_string(value); }

// A dictionary text that is not empty must start with a space. Length counts the bytes alone, not
// the line ends around them.
std::string Stream(Integer number, const std::string& dictionary, const std::string& bytes) {
  return Int(number) + " 0 obj\r<< /Length " + Int(static_cast<Int64>(bytes.size())) + dictionary +
         " >>\rstream\r\n" + bytes + "\rendstream\rendobj\r";
}

std::string ToUnicodeMap(const std::vector<char32_t>& characters) {
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A block holds at most a hundred entries.
  for (std::size_t first = 0; first < characters.size(); first += 100) {
    const std::size_t end = std::min(characters.size(), first + 100);
    map += Int(static_cast<Int64>(end - first)) + " beginbfchar\n";
    for (std::size_t k = first; k < end; ++k)
      map += "<" + Hex4(static_cast<unsigned>(k + 1)) + "> <" + Utf16Hex(characters[k]) + ">\n";
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The subset face's bytes and, for code k + 1, the glyph of characters[k] in it.
struct TSubset {
  std::string Bytes;
  std::vector<unsigned> Glyphs;
};

// Call with CacheLock held, because GlyphOf is consulted. The subsetter renumbers glyphs, so the
// result pairs each character with its new glyph number, in the order of characters.
TSubset Subset(const TFace& face, const std::vector<char32_t>& characters) {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (!input) throw EOutOfMemory(u"Out of memory while embedding a font");
  std::vector<hb_codepoint_t> old;
  for (char32_t c : characters) {
    old.push_back(GlyphOf(c).Id);
    hb_set_add(hb_subset_input_glyph_set(input), old.back());
    // A character map in the subset too, for readers that look glyphs up by character.
    hb_set_add(hb_subset_input_unicode_set(input), c);
  }
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);
  // The plan is made apart from the subset because it owns the old-to-new glyph mapping, and so
  // must outlive the loop that reads it.
  hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(face.Face, input);
  hb_subset_input_destroy(input);
  hb_face_t* subset = plan ? hb_subset_plan_execute_or_fail(plan) : nullptr;
  if (!subset) {
    if (plan) hb_subset_plan_destroy(plan);
    throw Exception(u"A font could not be reduced to the glyphs the document uses");
  }
  TSubset result;
  const hb_map_t* mapping = hb_subset_plan_old_to_new_glyph_mapping(plan);
  for (hb_codepoint_t id : old) {
    const hb_codepoint_t now = hb_map_get(mapping, id);
    result.Glyphs.push_back(now == HB_MAP_VALUE_INVALID ? 0 : now);
  }
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  result.Bytes.assign(data, length);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  hb_subset_plan_destroy(plan);
  return result;
}

// The subset's name carries a tag of six capitals that differs between subsets of one face.
std::string SubsetName(const TFace& face, const std::vector<char32_t>& characters) {
  char name[128] = "Font";
  unsigned size = sizeof name;
  hb_ot_name_get_utf8(face.Face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, name);
  // Mixes the count and the characters in order, then spells the hash in base 26, lowest digit
  // first: the single character A gives 1 * 31 + 65 = 96, hence 18 and 3, and the tag SDAAAA.
  std::size_t hash = characters.size();
  for (char32_t c : characters) hash = hash * 31 + c;
  std::string tag;
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  // The name is written raw after a slash, so blanks, non-ASCII bytes and the characters PDF
  // syntax reserves are dropped.
  std::string clean;
  for (const char* p = name; *p; ++p)
    if (*p > 0x20 && *p < 0x7F && !std::strchr("#/()<>[]{}%", *p)) clean += *p;
  return tag + "+" + clean;
}

// The 64-bit factor also keeps the division signed, which a negative descender needs because Upem
// is unsigned: -434 of 2048 units gives -211.
std::string Scaled(const TFace& face, hb_position_t value) { return Int(value * 1000LL / face.Upem); }

}  // namespace

// Takes the mutex itself, so it must not be called from code that holds it, such as the callbacks
// of WriteFonts.
Integer FallbackCharacterWidth(char32_t Character) {
  const std::lock_guard<std::mutex> guard(CacheLock());
  return GlyphOf(Character).Width;
}

// Finds the document's entry for the face that draws Character, adding it on first use. The
// reference is good only until the next face is added, since the vector may move its elements.
TPDFFallbackFonts::TUsedFace& TPDFFallbackFonts::FaceOf(char32_t Character) {
  std::string key;
  {
    const std::lock_guard<std::mutex> guard(CacheLock());
    key = GlyphOf(Character).FaceKey;
  }
  for (TUsedFace& face : FFaces)
    if (face.Key == key) return face;
  TUsedFace& face = FFaces.emplace_back();
  face.Key = key;
  face.Resource = "FB" + std::to_string(FFaces.size());
  return face;
}

std::string TPDFFallbackFonts::ResourceName(char32_t Character) { return FaceOf(Character).Resource; }

// A character keeps the code of its first use: drawing Ж, Д, Ж from one new face yields 0001,
// 0002, 0001.
std::string TPDFFallbackFonts::Code(char32_t Character) {
  TUsedFace& face = FaceOf(Character);
  auto [it, added] = face.Codes.try_emplace(Character, static_cast<Integer>(face.Characters.size() + 1));
  if (added) face.Characters.push_back(Character);
  return Hex4(static_cast<unsigned>(it->second));
}

// Writes six objects for each face, which refer to one another as type0 + 1 to type0 + 5, so
// BeginObject must hand out consecutive numbers. The mutex is held to the end, as Subset and
// GlyphOf read the caches.
std::string TPDFFallbackFonts::WriteFonts(const std::function<Integer()>& BeginObject,
                                          const std::function<void(std::string_view)>& Put) {
  const std::lock_guard<std::mutex> guard(CacheLock());
  std::string list;
  for (const TUsedFace& used : FFaces) {
    const TFace& face = Faces().at(used.Key);
    const TSubset subset = Subset(face, used.Characters);
    const std::string name = SubsetName(face, used.Characters);
    // Two bytes per code, high byte first, starting with a zero pair so that code 0 maps to glyph
    // 0; glyph 300 is stored as 01 2C.
    std::string widths, glyphMap(2, '\0');
    for (std::size_t k = 0; k < used.Characters.size(); ++k) {
      widths += Int(GlyphOf(used.Characters[k]).Width) + " ";
      glyphMap += static_cast<char>(subset.Glyphs[k] >> 8);
      glyphMap += static_cast<char>(subset.Glyphs[k] & 0xFF);
    }
    hb_position_t ascender = 0, descender = 0;
    hb_ot_metrics_get_position(face.Font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascender);
    hb_ot_metrics_get_position(face.Font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descender);
    const Integer type0 = BeginObject();
    list += "/" + used.Resource + " " + Int(type0) + " 0 R ";
    Put(Int(type0) + " 0 obj\r<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
        " /Encoding /Identity-H\r/DescendantFonts [" + Int(type0 + 1) + " 0 R] /ToUnicode " + Int(type0 + 5) +
        " 0 R >>\rendobj\r");
    // The number is already known from type0, but the call must still claim it before the object
    // is written.
    BeginObject();
    // The width list begins at code 1 and runs in code order, matching the order of Characters.
    Put(Int(type0 + 1) + " 0 obj\r<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
        "\r/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>\r/FontDescriptor " +
        Int(type0 + 2) + " 0 R /DW 1000 /W [1 [" + widths + "]] /CIDToGIDMap " + Int(type0 + 4) +
        " 0 R >>\rendobj\r");
    BeginObject();
    Put(Int(type0 + 2) + " 0 obj\r<< /Type /FontDescriptor /FontName /" + name +
        " /Flags 4 /FontBBox [0 " + Scaled(face, descender) + " 1000 " + Scaled(face, ascender) +
        "] /ItalicAngle 0 /Ascent " + Scaled(face, ascender) + " /Descent " + Scaled(face, descender) +
        " /CapHeight " + Scaled(face, ascender) + " /StemV 80 /FontFile2 " + Int(type0 + 3) + " 0 R >>\rendobj\r");
    BeginObject();
    Put(Stream(type0 + 3, " /Length1 " + Int(static_cast<Int64>(subset.Bytes.size())), subset.Bytes));
    BeginObject();
    Put(Stream(type0 + 4, "", glyphMap));
    BeginObject();
    Put(Stream(type0 + 5, "", ToUnicodeMap(used.Characters)));
  }
  return list;
}

}  // namespace QExport4
