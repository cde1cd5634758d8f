#pragma once
// The characters a Latin PDF font cannot encode (Chinese, Cyrillic, emoji, ...) are drawn with a
// TrueType face that has them, found through the font configuration. Each such face becomes a
// composite font of the document: two-byte codes numbered in the order the characters are first
// drawn, the face embedded as a subset of just their glyphs, and a ToUnicode map so readers
// extract the characters themselves.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Types.h"

namespace QExport4 {

// The advance of the character in the face that draws it, in thousandths of an em.
Integer FallbackCharacterWidth(char32_t Character);

class TPDFFallbackFonts {
public:
  // The resource name of the font drawing Character ("FB1", ...) and its code there, as the
  // four hexadecimal digits of a string in angle brackets.
  std::string ResourceName(char32_t Character);
  std::string Code(char32_t Character);
  bool Empty() const { return FFaces.empty(); }
  // Writes every font's objects through BeginObject (the next object's number) and Put; returns
  // the entries of a resource dictionary's font list ("/FB1 12 0 R ...").
  std::string WriteFonts(const std::function<Integer()>& BeginObject, const std::function<void(std::string_view)>& Put);

private:
  struct TUsedFace {
    std::string Key;
    std::string Resource;
    std::vector<char32_t> Characters;  // code k + 1 is Characters[k]; code 0 is no character
    std::map<char32_t, Integer> Codes;
  };
  TUsedFace& FaceOf(char32_t Character);

  std::vector<TUsedFace> FFaces;
};

}  // namespace QExport4
