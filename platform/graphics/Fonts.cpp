#include "platform/graphics/Fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/system/Exceptions.h"
#include "platform/system/StringUtils.h"

#ifndef FG_SOURCE_DIR
#define FG_SOURCE_DIR "."
#endif

namespace {

constexpr const char16_t* MappedNames[] = {
    u"Arial", u"Calibri", u"Cambria", u"Courier New", u"MS Sans Serif", u"SimSun", u"Small Fonts",
    u"System", u"Tahoma", u"Times New Roman", u"宋体"};

struct TFontSystem {
  FcConfig* Config = nullptr;
  PangoFontMap* Map = nullptr;
  PangoContext* Context = nullptr;
};

// Pango objects are not safe to share between threads; every use of the shared context, its
// fonts and the cached layouts happens under this lock, so bitmaps may be drawn on any thread.
std::recursive_mutex& PangoLock() {
  // Never destroyed: fonts freed at exit (a global printer's canvas) still take it.
  static auto& lock = *new std::recursive_mutex;
  return lock;
}

TFontSystem& Fonts() {
  static TFontSystem system = [] {
    TFontSystem s;
    const char* env = std::getenv("FG_FONTS_CONF");
    std::string path = env != nullptr && *env != 0 ? env : FG_SOURCE_DIR "/resources/fonts/fonts.conf";
    s.Config = FcConfigCreate();
    if (!FcConfigParseAndLoad(s.Config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) ||
        !FcConfigBuildFonts(s.Config)) {
      FcConfigDestroy(s.Config);
      throw EInvalidOperation(u"Cannot load the font configuration \"%s\"", {UTF8ToString(path)});
    }
    FcConfigSetCurrent(s.Config);
    s.Map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(s.Map), s.Config);
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(s.Map), 96);
    s.Context = pango_font_map_create_context(s.Map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(s.Context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(s.Context, TRUE);
    return s;
  }();
  return system;
}

bool IsRasterFace(const String& name) {
  return SameText(name, u"MS Sans Serif") || SameText(name, u"System") || SameText(name, u"Small Fonts") ||
         SameText(name, u"MS Serif") || SameText(name, u"Courier") || SameText(name, u"Terminal");
}

Integer RoundPx(double v) { return static_cast<Integer>(std::lround(v)); }

// Marlett draws the window system's symbols under letters; its stand-in face has them under their
// own characters. (Each maps to one UTF-16 unit, so positions in the text stay where they were.)
String MarlettText(std::u16string_view text) {
  String shown(text);
  for (Char& c : shown)
    if (c == u'r') c = u'\u2715';  // the close cross
  return shown;
}

// The average character width as the original faces carry it: lower-case letters and the space
// weighted by their frequency in English text (per thousand). Newer builds of the stand-in faces
// store an average over all their glyphs instead, which is much wider than the faces they stand
// in for report. 0 when the face lacks one of the characters.
double WeightedAverageWidth(FT_Face face) {
  static constexpr int Weights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6,  35, 20, 56,
                                      56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2,  166};
  double sum = 0;
  for (int i = 0; i < 27; ++i) {
    FT_UInt glyph = FT_Get_Char_Index(face, i < 26 ? 'a' + i : ' ');
    FT_Fixed advance = 0;
    if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
    sum += static_cast<double>(advance) * Weights[i];
  }
  return sum / 1000;
}

// The font's design metrics in font units, read from its tables.
struct TDesignMetrics {
  // The em the configuration draws the face at per pixel asked for: a Windows face may map to a
  // stand-in at another size, so that text takes the room it takes in the Windows face.
  double SizeFactor = 1;
  double UnitsPerEm = 2048;
  double WinAscent = 0, WinDescent = 0, HheaAscent = 0, HheaDescent = 0, LineGap = 0;
  double AvgWidth = 0, MaxWidth = 0;
  double UnderlinePos = 0, UnderlineSize = 0, StrikePos = 0, StrikeSize = 0;
  bool Fixed = false;
};

// Read from the face loaded for the description, whose absolute size is ProbeSize pixels.
constexpr double ProbeSize = 100;

TDesignMetrics ReadDesignMetrics(PangoFontDescription* description) {
  TDesignMetrics m;
  PangoFont* font = pango_context_load_font(Fonts().Context, description);
  if (font == nullptr) return m;
  double pixelSize = 0;
  if (PANGO_IS_FC_FONT(font) &&
      FcPatternGetDouble(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_PIXEL_SIZE, 0, &pixelSize) == FcResultMatch &&
      pixelSize > 0)
    m.SizeFactor = pixelSize / ProbeSize;
  cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
  FT_Face face = scaled != nullptr ? cairo_ft_scaled_font_lock_face(scaled) : nullptr;
  if (face != nullptr) {
    m.UnitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    m.HheaAscent = face->ascender;
    m.HheaDescent = -face->descender;
    m.LineGap = face->height - (face->ascender - face->descender);
    m.MaxWidth = face->bbox.xMax - face->bbox.xMin;
    m.UnderlinePos = face->underline_position;
    m.UnderlineSize = face->underline_thickness;
    m.Fixed = FT_IS_FIXED_WIDTH(face);
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) m.LineGap = hhea->Line_Gap;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 != nullptr && os2->version != 0xFFFF) {
      m.WinAscent = os2->usWinAscent;
      m.WinDescent = os2->usWinDescent;
      m.AvgWidth = os2->version >= 3 ? WeightedAverageWidth(face) : 0;
      if (m.AvgWidth <= 0) m.AvgWidth = os2->xAvgCharWidth;
      m.StrikePos = os2->yStrikeoutPosition;
      m.StrikeSize = os2->yStrikeoutSize;
    }
    if (m.WinAscent + m.WinDescent <= 0) {
      m.WinAscent = m.HheaAscent;
      m.WinDescent = m.HheaDescent;
    }
    cairo_ft_scaled_font_unlock_face(scaled);
  }
  g_object_unref(font);
  return m;
}

}  // namespace

PangoContext* SharedPangoContext() { return Fonts().Context; }

TFontInstance::TFontInstance(const LOGFONT& lf) : FLogFont(lf) {
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  String face = LogFontFaceName(lf);
  if (face.empty()) face = u"MS Sans Serif";
  FMarlett = SameText(face, u"Marlett");
  FDescription = pango_font_description_new();
  pango_font_description_set_family(FDescription, UTF8Encode(face).c_str());
  Integer weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp(lf.lfWeight, 100, 900);
  pango_font_description_set_weight(FDescription, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(FDescription, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(FDescription, ProbeSize * PANGO_SCALE);
  TDesignMetrics d = ReadDesignMetrics(FDescription);

  // A negative height is the Windows face's em, a positive one its cell (ascent + descent), 0 a
  // default; GDI picks a whole em. The stand-in draws that em at the size configured for it.
  double cell = d.WinAscent + d.WinDescent;
  Integer windowsEm = lf.lfHeight < 0   ? -lf.lfHeight
                      : lf.lfHeight > 0 ? std::max(1, RoundPx(lf.lfHeight * d.UnitsPerEm / cell / d.SizeFactor))
                                        : 12;
  pango_font_description_set_absolute_size(FDescription, static_cast<double>(windowsEm) * PANGO_SCALE);
  double em = windowsEm * d.SizeFactor;
  double scale = em / d.UnitsPerEm;

  TEXTMETRIC& tm = FMetrics;
  tm.tmAscent = RoundPx(d.WinAscent * scale);
  tm.tmDescent = RoundPx(d.WinDescent * scale);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - windowsEm);
  double hheaHeight = d.HheaAscent + d.HheaDescent + d.LineGap;
  tm.tmExternalLeading = std::max(0, RoundPx((hheaHeight - cell) * scale));
  tm.tmAveCharWidth = d.AvgWidth > 0 ? RoundPx(d.AvgWidth * scale) : Width(u"x");
  tm.tmMaxCharWidth = RoundPx(d.MaxWidth * scale);
  tm.tmWeight = weight;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  tm.tmCharSet = lf.lfCharSet;
  tm.tmPitchAndFamily = static_cast<Byte>((d.Fixed ? 0 : TMPF_FIXED_PITCH) |
                                          (IsRasterFace(face) ? 0 : TMPF_VECTOR | TMPF_TRUETYPE));
  FOutline.otmTextMetrics = tm;
  FOutline.otmEMSquare = static_cast<Cardinal>(d.UnitsPerEm);
  FOutline.otmAscent = RoundPx(d.HheaAscent * scale);
  FOutline.otmDescent = -RoundPx(d.HheaDescent * scale);
  FOutline.otmsUnderscoreSize = std::max(1, RoundPx(d.UnderlineSize * scale));
  FOutline.otmsUnderscorePosition = RoundPx(d.UnderlinePos * scale);
  FOutline.otmsStrikeoutSize = std::max(1, RoundPx(d.StrikeSize * scale));
  FOutline.otmsStrikeoutPosition = RoundPx(d.StrikePos * scale);
  FAngle = lf.lfEscapement / 10.0 * M_PI / 180.0;
}

TFontInstance::~TFontInstance() {
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  if (FLayout != nullptr) g_object_unref(FLayout);
  pango_font_description_free(FDescription);
}

PangoLayout* TFontInstance::Layout(std::u16string_view text) {
  if (FLayout == nullptr) {
    FLayout = pango_layout_new(Fonts().Context);
    pango_layout_set_font_description(FLayout, FDescription);
    pango_layout_set_single_paragraph_mode(FLayout, TRUE);
    if (FLogFont.lfUnderline || FLogFont.lfStrikeOut) {
      PangoAttrList* attrs = pango_attr_list_new();
      if (FLogFont.lfUnderline) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
      if (FLogFont.lfStrikeOut) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
      pango_layout_set_attributes(FLayout, attrs);
      pango_attr_list_unref(attrs);
    }
  }
  const String shown = FMarlett ? MarlettText(text) : String(text);
  if (!FLayoutValid || FLayoutText != shown) {
    FLayoutText = shown;
    std::string utf8 = UTF8Encode(shown);
    pango_layout_set_text(FLayout, utf8.data(), static_cast<int>(utf8.size()));
    FLayoutValid = true;
  }
  return FLayout;
}

Integer TFontInstance::Width(std::u16string_view text) {
  if (text.empty()) return 0;
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  PangoRectangle logical;
  pango_layout_get_pixel_extents(Layout(text), nullptr, &logical);
  return logical.width;
}

// A leading right-to-left mark makes the paragraph read right to left; it has no width.
PangoLayout* TFontInstance::Layout(std::u16string_view text, bool rightToLeftReading) {
  if (!rightToLeftReading) return Layout(text);
  String marked(1, u'\u200F');
  marked += text;
  return Layout(marked);
}

std::pair<Integer, Integer> TFontInstance::CharExtent(std::u16string_view text, std::size_t index,
                                                      bool rightToLeftReading) {
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  PangoLayout* layout = Layout(text, rightToLeftReading);
  const std::string before = UTF8Encode(FLayoutText.substr(0, index + (rightToLeftReading ? 1 : 0)));
  PangoRectangle pos;
  pango_layout_index_to_pos(layout, static_cast<int>(before.size()), &pos);
  const int a = pos.x, b = pos.x + pos.width;
  return {PANGO_PIXELS(std::min(a, b)), PANGO_PIXELS(std::max(a, b))};
}

void TFontInstance::Draw(cairo_t* cr, double x, double y, std::u16string_view text, bool rightToLeftReading) {
  if (text.empty()) return;
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  PangoLayout* layout = Layout(text, rightToLeftReading);
  double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (FAngle != 0) cairo_rotate(cr, -FAngle);
  cairo_move_to(cr, 0, FMetrics.tmAscent - baseline);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

std::shared_ptr<TFontInstance> FontInstance(const LOGFONT& lf) {
  // Keyed by the record's bytes: every field can change the result.
  using TKey = std::basic_string<unsigned char>;
  // Never destroyed: fonts are made and freed by globals torn down at exit too.
  static auto& cache = *new std::map<TKey, std::shared_ptr<TFontInstance>>;
  static auto& lock = *new std::mutex;
  TKey key(reinterpret_cast<const unsigned char*>(&lf), sizeof(LOGFONT));
  std::lock_guard<std::mutex> guard(lock);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() > 256) cache.clear();
  auto instance = std::make_shared<TFontInstance>(lf);
  cache.emplace(std::move(key), instance);
  return instance;
}

bool IsTrueTypeFont(const String& faceName) { return !IsRasterFace(faceName); }

std::vector<String> FontFamilies() {
  std::vector<String> names(std::begin(MappedNames), std::end(MappedNames));
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(Fonts().Map, &families, &count);
  for (int i = 0; i < count; ++i) names.push_back(UTF8ToString(pango_font_family_get_name(families[i])));
  g_free(families);
  std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return CompareText(a, b) < 0; });
  names.erase(std::unique(names.begin(), names.end(), [](const String& a, const String& b) { return SameText(a, b); }),
              names.end());
  return names;
}

TFontFileFace FontFileForCharacter(const String& Family, char32_t Character) {
  std::lock_guard<std::recursive_mutex> guard(PangoLock());
  FcConfig* config = Fonts().Config;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(UTF8Encode(Family).c_str()));
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, Character);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
  TFontFileFace found;
  for (int i = 0; sorted && i < sorted->nfont && found.Path.empty(); ++i) {
    FcCharSet* charset = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, Character) ||
        FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
      continue;
    FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
    found.Path = reinterpret_cast<const char*>(file);
    found.Index = index;
  }
  if (sorted) FcFontSetDestroy(sorted);
  FcCharSetDestroy(wanted);
  FcPatternDestroy(pattern);
  return found;
}
