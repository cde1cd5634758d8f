#pragma once
// One fuzz input through the exporters' options reader, shared by the libFuzzer target and the
// corpus replay test (the exporters whose headers go together in one program: the core ones but
// PDF, and XLS). Input: byte 0 picks the exporter (FuzzExporters), the rest is the options
// file. Whatever the file holds, loading it raises a clear error or sets options the exporter
// can hold.

#include <functional>
#include <memory>

#include "export/biff/QExport4XLS.h"
#include "export/core/ADO_QExport4Access.h"
#include "export/core/QExport4ASCII.h"
#include "export/core/QExport4Clipboard.h"
#include "export/core/QExport4DBF.h"
#include "export/core/QExport4HTML.h"
#include "export/core/QExport4LaTeX.h"
#include "export/core/QExport4RTF.h"
#include "export/core/QExport4SQL.h"
#include "export/core/QExport4XML.h"
#include "tests/platform/FuzzSupport.h"

using TFuzzExporterMaker = std::function<std::unique_ptr<QExport4::TQExport4>()>;

template <class E>
TFuzzExporterMaker FuzzExporter() {
  return [] { return std::make_unique<E>(nullptr); };
}

inline const std::vector<TFuzzExporterMaker>& FuzzExporters() {
  using namespace QExport4;
  static const std::vector<TFuzzExporterMaker> makers{
      FuzzExporter<TQExport4ASCII>(), FuzzExporter<TQExport4SQL>(),    FuzzExporter<TADO_QExport4Access>(),
      FuzzExporter<TQExport4XML>(),   FuzzExporter<TQExport4HTML>(),   FuzzExporter<TQExport4RTF>(),
      FuzzExporter<TQExport4LaTeX>(),  FuzzExporter<TQExport4DBF>(),
      FuzzExporter<TQExport4Clipboard>(), FuzzExporter<TQExport4XLS>()};
  return makers;
}

inline int FuzzExportOptions(const uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  static const bool ready = [] {
    setenv("FG_CODEPAGE_LOCALE", "zh_CN", 1);
    return true;
  }();
  (void)ready;
  const String file = WriteFuzzScratch("options.ini", Data + 1, Size - 1);
  const std::unique_ptr<QExport4::TQExport4> exporter = FuzzExporters()[Data[0] % FuzzExporters().size()]();
  try {
    exporter->LoadPropertiesFromFile(file);
  } catch (const Exception&) {
  }
  return 0;
}

// Every exporter's options file as it writes it with its defaults.
inline void WriteExportOptionsSeeds(const std::string& Folder) {
  const std::string file = FuzzScratchPath("options-seed.ini");
  for (std::size_t i = 0; i < FuzzExporters().size(); ++i) {
    std::remove(file.c_str());
    FuzzExporters()[i]()->SavePropertiesToFile(UTF8ToString(file));
    WriteFuzzSeed(Folder, "options-" + std::to_string(i), ReadFuzzFile(file), static_cast<int>(i));
  }
}
