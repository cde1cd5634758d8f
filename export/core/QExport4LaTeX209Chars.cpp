/*
 * Finds the LaTeX 2.09 commands for one character. The accent table is tried first: the row whose
 * list holds the letter gives the command, and the letter's position there gives its base letter.
 * The table of signs comes next, and a character in neither gives an empty string. Both tables are
 * constant, so a lookup depends on nothing but its argument.
 */
#include "export/core/QExport4LaTeX209Chars.h"

#include <string_view>

namespace QExport4 {

namespace {

// Each accent command with the letters it builds and, in the same order, their base letters.
struct TAccent {
  const char16_t* Command;
  std::u16string_view Letters;
  // Must stay in step with Letters, since the index found there is used here unchecked: é, at
  // index 7 of the acute row, takes the e at index 7.
  std::u16string_view Bases;
};

const TAccent kAccents[] = {
    {u"\\`", u"ÀÈÌÒÙàèìòù", u"AEIOUaeiou"},
    {u"\\'", u"ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź", u"AEIOUYaeiouyCcLlNnRrSsZz"},
    {u"\\^", u"ÂÊÎÔÛâêîôûĈĉĜĝĤĥĴĵŜŝŴŵŶŷ", u"AEIOUaeiouCcGgHhJjSsWwYy"},
    {u"\\~", u"ÃÑÕãñõĨĩŨũ", u"ANOanoIiUu"},
    {u"\\\"", u"ÄËÏÖÜäëïöüÿŸ", u"AEIOUaeiouyY"},
    {u"\\c", u"ÇçŞşŢţĢģĶķĻļŅņŖŗ", u"CcSsTtGgKkLlNnRr"},
    {u"\\v", u"ČčĎďĚěĽľŇňŘřŠšŤťŽž", u"CcDdEeLlNnRrSsTtZz"},
    {u"\\u", u"ĂăĔĕĞğĬĭŎŏŬŭ", u"AaEeGgIiOoUu"},
    {u"\\H", u"ŐőŰű", u"OoUu"},
    {u"\\=", u"ĀāĒēĪīŌōŪū", u"AaEeIiOoUu"},
    {u"\\.", u"ĊċĖėĠġİŻż", u"CcEeGgIZz"},
};

struct TSign {
  char16_t Char;
  const char16_t* Commands;
};

const TSign kSigns[] = {
    {u'ß', u"{\\ss}"}, {u'æ', u"{\\ae}"}, {u'Æ', u"{\\AE}"}, {u'œ', u"{\\oe}"},
    {u'Œ', u"{\\OE}"}, {u'ø', u"{\\o}"}, {u'Ø', u"{\\O}"}, {u'å', u"{\\aa}"},
    {u'Å', u"{\\AA}"}, {u'ł', u"{\\l}"}, {u'Ł', u"{\\L}"}, {u'ı', u"{\\i}"},
    {u'¡', u"{!`}"}, {u'¿', u"{?`}"}, {u'£', u"{\\pounds}"}, {u'§', u"{\\S}"},
    {u'¶', u"{\\P}"}, {u'©', u"{\\copyright}"}, {u'†', u"{\\dag}"}, {u'‡', u"{\\ddag}"},
    {u'–', u"{--}"}, {u'—', u"{---}"}, {u'‘', u"{`}"}, {u'’', u"{'}"},
    {u'“', u"{``}"}, {u'”', u"{''}"}, {u'…', u"\\ldots{}"}, {u'\u00A0', u"~"},
    {u'°', u"$^\\circ$"}, {u'±', u"$\\pm$"}, {u'×', u"$\\times$"}, {u'÷', u"$\\div$"},
    {u'·', u"$\\cdot$"},
};

}  // namespace

String LaTeX209Char(char32_t C) {
  // The tables hold single UTF-16 units; without this test the cast would cut U+100E9 down to é.
  if (C >= 0x10000) return String();
  const auto c = static_cast<char16_t>(C);
  for (const TAccent& accent : kAccents)
    if (const std::size_t at = accent.Letters.find(c); at != std::u16string_view::npos) {
      // A dotless i under an accent, as the fonts draw it.
      const String base = accent.Bases[at] == u'i' ? String(u"\\i") : String(1, accent.Bases[at]);
      // For ï this gives {\"{\i}}.
      return u"{" + String(accent.Command) + u"{" + base + u"}}";
    }
  for (const TSign& sign : kSigns)
    if (sign.Char == c) return sign.Commands;
  return String();
}

}  // namespace QExport4
