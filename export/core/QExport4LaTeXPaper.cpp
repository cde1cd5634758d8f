/*
 * Sorts a comma-separated option list into style options, passed on in their order, and paper
 * options, turned into preamble lines. The order of those lines matters: the size is set, then
 * swapped for landscape, then copied to the PDF page size.
 */
#include "export/core/QExport4LaTeXPaper.h"


#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

struct TPaper {
  const char16_t* Option;
  const char16_t* Width;
  const char16_t* Height;
};

// The sizes the standard LaTeX2e classes give these options.
constexpr TPaper kPapers[] = {
    {u"a4paper", u"210mm", u"297mm"},     {u"a5paper", u"148mm", u"210mm"},
    {u"b5paper", u"176mm", u"250mm"},     {u"letterpaper", u"8.5in", u"11in"},
    {u"legalpaper", u"8.5in", u"14in"},   {u"executivepaper", u"7.25in", u"10.5in"},
};

}  // namespace

TLaTeX209Options SplitLaTeX209Options(const String& Options) {
  TLaTeX209Options out;
  const TPaper* paper = nullptr;
  bool landscape = false;
  // The <= admits an empty last piece, as after a trailing comma, which is then skipped; the last
  // pass leaves start at size + 1, which ends the loop.
  for (std::size_t start = 0; start <= Options.size();) {
    std::size_t end = Options.find(u',', start);
    if (end == String::npos) end = Options.size();
    const String option = Trim(Options.substr(start, end - start));
    start = end + 1;
    if (option.empty()) continue;
    const TPaper* known = nullptr;
    for (const TPaper& p : kPapers)
      if (option == p.Option) known = &p;
    // The last paper named wins: "a4paper,letterpaper" gives 8.5in by 11in.
    if (known) paper = known;
    else if (option == u"landscape") landscape = true;
    else out.StyleOptions += (out.StyleOptions.empty() ? u"" : u",") + option;
  }
  if (!paper && !landscape) return out;
  if (paper)
    out.PageSize.push_back(u"\\setlength{\\paperwidth}{" + String(paper->Width) + u"}\\setlength{\\paperheight}{" +
                           paper->Height + u"}");
  // \dimen0 keeps the old width during the swap, so a4paper becomes 297mm by 210mm.
  if (landscape) out.PageSize.push_back(u"\\dimen0=\\paperwidth \\paperwidth=\\paperheight \\paperheight=\\dimen0");
  // pdfTeX and XeTeX take the size of the file's pages from these.
  out.PageSize.push_back(u"\\ifx\\pdfpagewidth\\undefined\\else"
                         u"\\pdfpagewidth=\\paperwidth \\pdfpageheight=\\paperheight\\fi");
  return out;
}

}  // namespace QExport4
