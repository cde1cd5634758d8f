#pragma once
// Fonts through pango and fontconfig. The platform loads the project's font configuration once
// (resources/fonts/fonts.conf, or the file named by FG_FONTS_CONF) so the Windows face names map
// to the same stand-in faces on every machine, whatever the machine's own settings: a
// metric-compatible face, or one drawn at the size that takes the Windows face's room. Metrics
// follow GDI's formulas at 96 pixels per inch.

#include <pango/pangocairo.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/Gdi.h"

// A resolved font: the pango description and the GDI metrics of one LOGFONT.
class TFontInstance {
public:
  explicit TFontInstance(const LOGFONT& lf);
  ~TFontInstance();
  TFontInstance(const TFontInstance&) = delete;
  TFontInstance& operator=(const TFontInstance&) = delete;

  const LOGFONT& LogFont() const { return FLogFont; }
  const TEXTMETRIC& Metrics() const { return FMetrics; }
  const OUTLINETEXTMETRIC& OutlineMetrics() const { return FOutline; }
  // Escapement in radians, counter-clockwise.
  double Angle() const { return FAngle; }

  // The advance width of text in pixels.
  Integer Width(std::u16string_view text);
  // Draws one line with the top-left of its cell at (x, y) of cr's user space, rotated by the
  // escapement around that point, in the cairo source already set. Read right to left, the
  // line's neutral characters (punctuation, spaces) at its ends go to the other side.
  void Draw(cairo_t* cr, double x, double y, std::u16string_view text, bool rightToLeftReading = false);
  // Where the character at index lies in the drawn line: its left and right edge from the start.
  std::pair<Integer, Integer> CharExtent(std::u16string_view text, std::size_t index, bool rightToLeftReading);

private:
  PangoLayout* Layout(std::u16string_view text);
  PangoLayout* Layout(std::u16string_view text, bool rightToLeftReading);

  LOGFONT FLogFont;
  TEXTMETRIC FMetrics;
  OUTLINETEXTMETRIC FOutline;
  double FAngle = 0;
  PangoFontDescription* FDescription = nullptr;
  PangoLayout* FLayout = nullptr;
  String FLayoutText;  // as laid out (Marlett's letters translated)
  bool FLayoutValid = false;
  bool FMarlett = false;
};

// A shared instance for a LOGFONT (fonts are cached). Measuring and drawing text are serialised
// internally, so canvases on different threads may both draw text.
std::shared_ptr<TFontInstance> FontInstance(const LOGFONT& lf);
// The pango context all text is measured and drawn with (96 dpi, hinted metrics). Code using it
// directly must stay on one thread or hold its own lock.
PangoContext* SharedPangoContext();

// Raster faces of the original platform report false ("MS Sans Serif", "System", "Small Fonts").
bool IsTrueTypeFont(const String& faceName);
// The families font boxes offer: the Windows names the configuration maps, then the faces found.
std::vector<String> FontFamilies();

// A font file that has a glyph for the character, chosen by the project's configuration among
// the faces closest to Family: the file's path and the face's index in it (a collection holds
// several). Empty Path when no face has the character.
struct TFontFileFace {
  std::string Path;
  int Index = 0;
};
TFontFileFace FontFileForCharacter(const String& Family, char32_t Character);
