#pragma once
// One fuzz input through the text form reader, shared by the libFuzzer target and the corpus
// replay test. Input: a form file's text in UTF-8. Text the reader accepts is printed and read
// again; malformed text raises EReadError.

#include "platform/classes/FormText.h"
#include "platform/system/Exceptions.h"
#include "tests/platform/FuzzSupport.h"

inline int FuzzTextForm(const uint8_t* Data, std::size_t Size) {
  try {
    const std::vector<TFormItem> items =
        ParseFormText(UTF8ToString(std::string_view(reinterpret_cast<const char*>(Data), Size)));
    ParseFormText(PrintFormText(items));
  } catch (const Exception&) {
  }
  return 0;
}

// The program's and the libraries' own form files.
inline void WriteTextFormSeeds(const std::string& Folder, const std::string& FormsFolder) {
  for (const auto& file : FuzzCorpusFiles(FormsFolder))
    if (file.extension() == ".dfm") WriteFuzzSeed(Folder, file.filename().string(), ReadFuzzFile(file));
}
