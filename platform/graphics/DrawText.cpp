#include "platform/graphics/DrawText.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Gdi.h"

namespace {

constexpr std::u16string_view Ellipsis = u"...";

// A line to show: its text and, when it holds the "&" character, that character's index.
struct TLine {
  String Text;
  Integer Underline = -1;
};

bool IsCJK(Char c) { return c >= 0x2E80 && !(c >= 0xD800 && c <= 0xDFFF) && c < 0xFF00; }

class TTextLayout {
public:
  TTextLayout(HDC dc, Cardinal format) : FDC(dc), FFont(dc->Font()), FFormat(format) {
    FTabWidth = 8 * std::max(1, FFont.Metrics().tmAveCharWidth);
  }

  // The width of a line, tabs jumping to the next stop when tabs are expanded.
  Integer Width(std::u16string_view s) {
    if (!(FFormat & DT_EXPANDTABS)) return FFont.Width(s);
    Integer x = 0;
    std::size_t start = 0;
    for (;;) {
      std::size_t tab = s.find(u'\t', start);
      x += FFont.Width(s.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
      if (tab == std::u16string_view::npos) return x;
      x = (x / FTabWidth + 1) * FTabWidth;
      start = tab + 1;
    }
  }

  // Draws a line with its top-left at (x, y), each tab-separated part by itself.
  void Draw(Integer x, Integer y, const TLine& line) {
    const bool rtl = FFormat & DT_RTLREADING;
    std::u16string_view s(line.Text);
    const bool tabs = FFormat & DT_EXPANDTABS;
    Integer cx = 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = tabs ? s.find(u'\t', start) : std::u16string_view::npos;
      const std::u16string_view part = s.substr(start, tab == std::u16string_view::npos ? tab : tab - start);
      if (!(FFormat & DT_PREFIXONLY) && !part.empty()) {
        const Cardinal options = (rtl ? Cardinal{ETO_RTLREADING} : 0u) | (FClip != nullptr ? Cardinal{ETO_CLIPPED} : 0u);
        ExtTextOut(FDC, x + cx, y, options, FClip, part.data(), static_cast<Integer>(part.size()), nullptr);
      }
      const Integer u = line.Underline - static_cast<Integer>(start);
      if (u >= 0 && u < static_cast<Integer>(part.size()) && !(FFormat & DT_HIDEPREFIX)) {
        // Read right to left, the character need not lie after the ones before it.
        const auto [x0, x1] = rtl ? FFont.CharExtent(part, static_cast<std::size_t>(u), true)
                                  : std::pair{FFont.Width(part.substr(0, static_cast<std::size_t>(u))),
                                              FFont.Width(part.substr(0, static_cast<std::size_t>(u) + 1))};
        Underline(x + cx + x0, x + cx + x1, y);
      }
      if (tab == std::u16string_view::npos) break;
      cx += FFont.Width(part);
      cx = (cx / FTabWidth + 1) * FTabWidth;
      start = tab + 1;
    }
  }

  TFontInstance& Font() { return FFont; }
  // What the lines are clipped to (nullptr: nothing); each piece of text is clipped on its own,
  // so the clip travels with the text wherever it is recorded.
  void SetClip(const TRect* Clip) { FClip = Clip; }

private:
  void Underline(Integer x0, Integer x1, Integer y) {
    const OUTLINETEXTMETRIC& otm = FFont.OutlineMetrics();
    Integer uy = y + FFont.Metrics().tmAscent - std::min(-1, otm.otmsUnderscorePosition);
    cairo_t* cr = FDC->Cairo();
    cairo_save(cr);
    if (FClip != nullptr) {
      cairo_rectangle(cr, FClip->Left, FClip->Top, FClip->Width(), FClip->Height());
      cairo_clip(cr);
    }
    TDeviceContext::SetColorSource(cr, FDC->State().TextColor);
    cairo_rectangle(cr, x0, uy, x1 - x0, std::max(1, otm.otmsUnderscoreSize));
    cairo_fill(cr);
    cairo_restore(cr);
  }

  HDC FDC;
  TFontInstance& FFont;
  Cardinal FFormat;
  Integer FTabWidth;
  const TRect* FClip = nullptr;
};

// Removes the "&" prefixes: "&&" is "&", "&x" is x underlined (the last such character counts).
TLine StripPrefixes(std::u16string_view text) {
  TLine line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&') line.Underline = static_cast<Integer>(line.Text.size());
    } else if (text[i] == u'&') {
      continue;  // a lone "&" at the end shows nothing
    }
    line.Text.push_back(text[i]);
  }
  return line;
}

// Lines split at CR, LF and CR LF; a final line break does not open an empty line.
std::vector<TLine> SplitLines(const TLine& all) {
  std::vector<TLine> lines;
  const String& s = all.Text;
  std::size_t start = 0;
  while (start <= s.size()) {
    std::size_t end = s.find_first_of(u"\r\n", start);
    std::size_t stop = end == String::npos ? s.size() : end;
    TLine line;
    line.Text = s.substr(start, stop - start);
    if (all.Underline >= static_cast<Integer>(start) && all.Underline < static_cast<Integer>(stop))
      line.Underline = all.Underline - static_cast<Integer>(start);
    if (end == String::npos) {
      if (!line.Text.empty() || lines.empty()) lines.push_back(std::move(line));
      break;
    }
    lines.push_back(std::move(line));
    start = end + 1;
    if (s[end] == u'\r' && start < s.size() && s[start] == u'\n') ++start;
    if (start == s.size()) break;
  }
  return lines;
}

// Where a word wider than maxWidth that starts at Start and ends at End is broken: after the most
// characters that fit, at least one, never inside a surrogate pair.
std::size_t BreakInWord(TTextLayout& layout, std::u16string_view s, std::size_t start, std::size_t end, Integer maxWidth) {
  std::size_t fits = start + 1, tooWide = end;
  while (tooWide - fits > 1) {
    const std::size_t middle = fits + (tooWide - fits) / 2;
    if (layout.Width(s.substr(start, middle - start)) <= maxWidth) fits = middle;
    else tooWide = middle;
  }
  if (fits < end && fits > start + 1 && s[fits] >= 0xDC00 && s[fits] <= 0xDFFF) --fits;
  return fits;
}

// Greedy word wrap: breaks after spaces and around CJK characters; a word wider than the
// rectangle stays whole on its own line, or, as an edit control shows it (BreakWords), is broken
// where the line is full. Spaces at a break are dropped.
void WrapLine(TTextLayout& layout, const TLine& line, Integer maxWidth, bool BreakWords, std::vector<TLine>& out) {
  const String& s = line.Text;
  if (s.empty()) {
    out.push_back(TLine{});
    return;
  }
  std::u16string_view view(s);
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t lineEnd = String::npos, nextStart = s.size();
    std::size_t i = start;
    while (i < s.size()) {
      if (IsCJK(s[i])) {
        ++i;
      } else {
        while (i < s.size() && s[i] != u' ' && !IsCJK(s[i])) ++i;
      }
      std::size_t wordEnd = i;
      while (i < s.size() && s[i] == u' ') ++i;
      Integer width = layout.Width(view.substr(start, wordEnd - start));
      if (lineEnd != String::npos && width > maxWidth) break;
      if (BreakWords && width > maxWidth && wordEnd - start > 1) {
        lineEnd = nextStart = BreakInWord(layout, view, start, wordEnd, maxWidth);
        break;
      }
      lineEnd = wordEnd;
      nextStart = i;
      if (width > maxWidth) break;
    }
    TLine piece;
    piece.Text = s.substr(start, lineEnd - start);
    if (line.Underline >= static_cast<Integer>(start) && line.Underline < static_cast<Integer>(lineEnd))
      piece.Underline = line.Underline - static_cast<Integer>(start);
    out.push_back(std::move(piece));
    start = nextStart;
  }
}

// Shortens a line with "..." to fit maxWidth.
void ApplyEllipsis(TTextLayout& layout, TLine& line, Integer maxWidth, Cardinal format) {
  if (layout.Width(line.Text) <= maxWidth) return;
  const String& s = line.Text;
  auto fits = [&](const String& candidate) { return layout.Width(candidate) <= maxWidth; };
  String result;
  if (format & DT_PATH_ELLIPSIS) {
    std::size_t sep = s.find_last_of(u"\\/");
    if (sep != String::npos) {
      String tail = s.substr(sep);
      std::size_t keep = sep;
      while (keep > 0 && !fits(s.substr(0, keep) + String(Ellipsis) + tail)) --keep;
      result = s.substr(0, keep) + String(Ellipsis) + tail;
      line.Text = result;
      if (line.Underline >= static_cast<Integer>(keep)) line.Underline = -1;
      return;
    }
  }
  std::size_t keep = s.size();
  if (format & DT_WORD_ELLIPSIS) {
    // Back to the end of a word that leaves room for the dots.
    while (keep > 0) {
      std::size_t wordEnd = keep;
      while (wordEnd > 0 && s[wordEnd - 1] == u' ') --wordEnd;
      if (wordEnd < keep || keep == s.size() || s[keep] == u' ') {
        if (fits(s.substr(0, wordEnd) + String(Ellipsis))) {
          keep = wordEnd;
          break;
        }
      }
      std::size_t prev = s.find_last_of(u' ', wordEnd == 0 ? 0 : wordEnd - 1);
      if (prev == String::npos || wordEnd == 0) {
        keep = 0;
        break;
      }
      keep = prev;
    }
    if (keep == 0) keep = s.size();  // no whole word fits: cut characters instead
  }
  while (keep > 0 && !fits(s.substr(0, keep) + String(Ellipsis))) --keep;
  line.Text = s.substr(0, keep) + String(Ellipsis);
  if (line.Underline >= static_cast<Integer>(keep)) line.Underline = -1;
}

}  // namespace

Integer DrawText(HDC dc, std::u16string_view text, TRect& rect, Cardinal format, String* modified) {
  if (dc == nullptr) return 0;
  TTextLayout layout(dc, format);
  const TEXTMETRIC& tm = layout.Font().Metrics();
  Integer lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  bool singleLine = format & DT_SINGLELINE;

  TLine all = (format & DT_NOPREFIX) ? TLine{String(text), -1} : StripPrefixes(text);
  std::vector<TLine> lines;
  if (all.Text.empty()) {
    // Nothing to show: no lines and no height.
  } else if (singleLine) {
    TLine line = all;
    std::replace_if(line.Text.begin(), line.Text.end(), [](Char c) { return c == u'\r' || c == u'\n'; }, u' ');
    lines.push_back(std::move(line));
  } else {
    std::vector<TLine> paragraphs = SplitLines(all);
    if (format & DT_WORDBREAK) {
      for (const TLine& p : paragraphs) WrapLine(layout, p, rect.Width(), (format & DT_EDITCONTROL) != 0, lines);
    } else {
      lines = std::move(paragraphs);
    }
  }
  if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
    for (TLine& line : lines) ApplyEllipsis(layout, line, rect.Width(), format);
  if ((format & DT_MODIFYSTRING) && modified != nullptr && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) {
    String shown;
    for (std::size_t i = 0; i < lines.size(); ++i) shown += (i > 0 ? u"\r\n" : u"") + lines[i].Text;
    *modified = shown;
  }

  Integer total = static_cast<Integer>(lines.size()) * lineHeight;
  Integer top = rect.Top;
  if (singleLine && (format & DT_VCENTER)) top = rect.Top + (rect.Height() - total) / 2;
  else if (singleLine && (format & DT_BOTTOM)) top = rect.Bottom - total;
  Integer result = singleLine && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect.Top + total : total;

  std::vector<Integer> widths;
  Integer widest = 0;
  for (const TLine& line : lines) {
    widths.push_back(layout.Width(line.Text));
    widest = std::max(widest, widths.back());
  }

  if (format & DT_CALCRECT) {
    // Wrapped or not, the width is the widest line's (a word wider than the rectangle included).
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + total;
    return total;
  }

  TDCState& st = dc->State();
  Cardinal align = st.TextAlign;
  st.TextAlign = TA_LEFT | TA_TOP;
  const TRect clip = rect;
  if (!(format & DT_NOCLIP)) layout.SetClip(&clip);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Integer x = rect.Left;
    if (format & DT_CENTER) x = rect.Left + (rect.Width() - widths[i]) / 2;
    else if (format & DT_RIGHT) x = rect.Right - widths[i];
    layout.Draw(x, top + static_cast<Integer>(i) * lineHeight, lines[i]);
  }
  st.TextAlign = align;
  return result;
}

Integer DrawText(HDC dc, const Char* text, Integer count, TRect* rect, Cardinal format) {
  if (rect == nullptr) return 0;
  std::u16string_view view;
  if (text != nullptr) view = count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<std::size_t>(count));
  return DrawText(dc, view, *rect, format);
}
