#pragma once
// One fuzz input through the plot's file readers, shared by the libFuzzer target and the corpus
// replay test. Input: byte 0 picks the reader (0 configuration, 1 annotations, 2 data in
// either layout), the rest is the file. A file the reader refuses raises; nothing else may
// happen: no crash, no hang, no unbounded growth.

#include <cstdlib>

#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotChannel.h"
#include "platform/controls/Forms.h"
#include "platform/controls/WindowSystem.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberText.h"
#include "tests/platform/FuzzSupport.h"

enum TPlotFileReader { pfrConfiguration, pfrAnnotations, pfrData, pfrCount };

inline void PreparePlotFuzzing() {
  static const bool ready = [] {
    setenv("FG_CODEPAGE_LOCALE", "en_US", 1);
    FormatSettings.DecimalSeparator = u'.';
    SetWindowSystem(CreateHeadlessWindowSystem());
    return true;
  }();
  (void)ready;
}

inline int FuzzPlotFiles(const uint8_t* Data, std::size_t Size) {
  if (Size < 1) return 0;
  PreparePlotFuzzing();
  const String file = WriteFuzzScratch("plot", Data + 1, Size - 1);
  TForm form(nullptr);
  auto* plot = new TiPlot(&form);
  plot->SetParent(&form);
  try {
    switch (Data[0] % pfrCount) {
      case pfrConfiguration: plot->LoadPropertiesFromFile(file); break;
      case pfrAnnotations: plot->LoadAnnotationsFromFile(file); break;
      default: plot->LoadDataFromFile(file); break;
    }
  } catch (const Exception&) {
  }
  return 0;
}

// Files the plot writes: configurations, annotations and data of a small and of an empty plot.
inline void WritePlotFileSeeds(const std::string& Folder) {
  PreparePlotFuzzing();
  TForm form(nullptr);
  const String file = UTF8ToString(FuzzScratchPath("plot-seed"));
  auto seed = [&](const std::string& name, int reader) { WriteFuzzSeed(Folder, name, ReadFuzzFile(UTF8Encode(file)), reader); };
  for (Integer channels : {0, 3}) {
    auto* plot = new TiPlot(&form);
    plot->SetParent(&form);
    plot->RemoveAllChannels();
    for (Integer c = 0; c < channels; ++c) {
      TiPlotChannel* channel = plot->GetChannel(plot->AddChannel());
      channel->SetTitleText(u"Channel " + IntToStr(c));
      for (Integer i = 0; i < 4; ++i) channel->AddXY(i * 0.5, c * 10 + i * 1.25);
    }
    if (channels > 0) {
      plot->GetAnnotation(plot->AddAnnotation())->SetText(u"Peak");
      plot->GetAnnotation(plot->AddAnnotation())->SetX(2.5);
    }
    const std::string suffix = "-" + std::to_string(channels);
    plot->SavePropertiesToFile(file);
    seed("configuration" + suffix, pfrConfiguration);
    plot->SaveAnnotationsToFile(file);
    seed("annotations" + suffix, pfrAnnotations);
    plot->SaveDataToFile(file);
    seed("data-text" + suffix, pfrData);
    plot->SetDataFileFormat(ipdffCompactInterval);
    plot->SaveDataToFile(file);
    seed("data-compact" + suffix, pfrData);
  }
}
