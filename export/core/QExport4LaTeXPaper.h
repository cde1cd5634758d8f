#pragma once
// A LaTeX 2.09 document loads each of its style options as a style file, and the paper options
// a LaTeX2e class takes (a4paper, letterpaper, landscape...) are no such files: the document
// would stop at "File `a4paper.sty' not found". Those options are set as the page's size instead.

#include <vector>

#include "platform/system/Types.h"

namespace QExport4 {

struct TLaTeX209Options {
  String StyleOptions;           // the options \documentstyle takes, comma-separated
  std::vector<String> PageSize;  // preamble lines setting the paper the options asked for
};

// Options: the user's comma-separated document options.
TLaTeX209Options SplitLaTeX209Options(const String& Options);

}  // namespace QExport4
