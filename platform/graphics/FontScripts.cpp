// Script coverage from fontconfig's language sets: a face writes a script when the face it maps
// to covers the script's representative language.

#include "platform/graphics/FontScripts.h"

#include <fontconfig/fontconfig.h>

#include "platform/graphics/Fonts.h"
#include "platform/system/NumberText.h"

namespace {

struct TScript {
  TFontCharset Charset;
  const char16_t* Name;
  const char* Language;
};

// FontCharsets returns its charsets in this order, so moving a row changes what callers see.
constexpr TScript Scripts[] = {
    {ANSI_CHARSET, u"Western", "en"},          {EASTEUROPE_CHARSET, u"Central European", "pl"},
    {RUSSIAN_CHARSET, u"Cyrillic", "ru"},      {GREEK_CHARSET, u"Greek", "el"},
    {TURKISH_CHARSET, u"Turkish", "tr"},       {HEBREW_CHARSET, u"Hebrew", "he"},
    {ARABIC_CHARSET, u"Arabic", "ar"},         {BALTIC_CHARSET, u"Baltic", "lt"},
    {VIETNAMESE_CHARSET, u"Vietnamese", "vi"}, {THAI_CHARSET, u"Thai", "th"},
    {SHIFTJIS_CHARSET, u"Japanese", "ja"},     {HANGEUL_CHARSET, u"Hangul", "ko"},
    {GB2312_CHARSET, u"CHINESE_GB2312", "zh-cn"}, {CHINESEBIG5_CHARSET, u"CHINESE_BIG5", "zh-tw"},
};

}  // namespace

std::vector<TFontCharset> FontCharsets(const String& FaceName) {
  SharedPangoContext();  // loads the project's font configuration, which matching goes through
  std::vector<TFontCharset> charsets;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(UTF8Encode(FaceName).c_str()));
  // Applies the configured aliases and then the defaults; both must come before matching, or a
  // substituted family name would not be followed.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcLangSet* languages = nullptr;
  if (match != nullptr && FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch) {
    // Only an exact match counts: a face covering just zh-tw differs from zh-cn by territory and
    // isn't listed for it. The language set belongs to match, which must therefore outlive this
    // loop.
    for (const TScript& script : Scripts)
      if (FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(script.Language)) == FcLangEqual)
        charsets.push_back(script.Charset);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  // Also reached when nothing matched, so the result is never empty.
  if (charsets.empty()) charsets.push_back(ANSI_CHARSET);
  return charsets;
}

String CharsetScriptName(TFontCharset Charset) {
  for (const TScript& script : Scripts)
    if (script.Charset == Charset) return script.Name;
  // A charset outside the table, such as 2, comes back as "2".
  return IntToStr(static_cast<Integer>(Charset));
}
