// The paged HTML export: page files, the navigation blocks inserted into them once all pages are
// written, and the index page.

#include <cstring>

#include "export/core/QExport4Common.h"
#include "export/core/QExport4HTML.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

// Splits an HTML export over numbered page files and links them together. StartPage closes one
// page and opens the next, pointing the writer at the new file and adding an FPages entry for its
// navigation offsets. Navigation needs the final page count, so EndExport inserts it only after
// the last page is closed, by rewriting each file from those offsets. The optional index page
// replaces the contents of the main file through its still open handle. Links and file names share
// one numbering scheme, so both must change together.
const TClassInfo& TQExportHTMLNavigation::StaticClassInfo() {
  using C = TQExportHTMLNavigation;
  // Built on the first call and shared afterwards. The two defaults repeat the field initialisers
  // in the class, so change them together.
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TQExportHTMLNavigation")
      .Property(u"IndexLinkTemplate", &C::IndexLinkTemplate, &C::SetIndexLinkTemplate)
      .Property(u"OnBottom", &C::OnBottom, &C::SetOnBottom).Default(true)
      .Property(u"OnTop", &C::OnTop, &C::SetOnTop).Default(true)
      .Property(u"IndexLinkTitle", &C::IndexLinkTitle, &C::SetIndexLinkTitle)
      .Property(u"FirstLinkTitle", &C::FirstLinkTitle, &C::SetFirstLinkTitle)
      .Property(u"PriorLinkTitle", &C::PriorLinkTitle, &C::SetPriorLinkTitle)
      .Property(u"NextLinkTitle", &C::NextLinkTitle, &C::SetNextLinkTitle)
      .Property(u"LastLinkTitle", &C::LastLinkTitle, &C::SetLastLinkTitle)
      .Build();
  return info;
}

void TQExportHTMLNavigation::Assign(TPersistent* Source) {
  auto* n = dynamic_cast<TQExportHTMLNavigation*>(Source);
  // The cast also yields null for a null Source, so that case goes to the base class like a
  // foreign type.
  if (!n) return TPersistent::Assign(Source);
  FIndexLinkTemplate = n->FIndexLinkTemplate;
  FOnBottom = n->FOnBottom;
  FOnTop = n->FOnTop;
  FIndexLinkTitle = n->FIndexLinkTitle;
  FFirstLinkTitle = n->FFirstLinkTitle;
  FPriorLinkTitle = n->FPriorLinkTitle;
  FNextLinkTitle = n->FNextLinkTitle;
  FLastLinkTitle = n->FLastLinkTitle;
}

// Pads to two digits only: page 100 gives "100".
String HTMLPageLabel(Integer Page) {
  String label = Page < 10 ? u"0" : u"";
  label += IntToStr(Page);
  return label;
}

// Works on the bytes of the name, so a character stored as several bytes becomes several escapes.
// A space (0x20) becomes "%20" from its high and low four bits, and a literal percent sign is
// itself escaped as "%25". The slash is kept so that relative directories still work.
String HTMLLinkTarget(const String& FileName) {
  static const char16_t kHex[] = u"0123456789ABCDEF";
  String out;
  for (unsigned char b : FileNameToBytes(FileName)) {
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || std::strchr("-._~/", b)) {
      out += static_cast<Char>(b);
    } else {
      out += u'%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

namespace {

// "report.html", 3 -> "report03.html".
String PageFileName(const String& Name, Integer Page) { return MakeNumberedFileName(Name, Page, 2); }

String LinkCell(const String& Target, const String& Text) {
  return u"    <td><a href=\"" + EscapeHTMLText(HTMLLinkTarget(Target)) + u"\">" + EscapeHTMLText(Text) + u"</a></td>";
}

}  // namespace

void TQHTMLWriter::WriteLocationLinks(const String& IndexTitle, const String& FirstTitle, TStrings* Lines,
                                      bool WithIndex, bool AtTop, Integer Current, Integer Count,
                                      const String& FileName, const String& LastTitle, const String& NextTitle,
                                      const String& PriorTitle) {
  // Links carry no directory, because the pages lie side by side.
  const String name = ExtractFileName(FileName);
  Lines->Clear();
  if (!AtTop) Lines->Add(u"<br>");
  Lines->Add(u"<Table Border=\"0\" Cellpadding=\"4\" Cellspacing=\"1\">");
  Lines->Add(u"  <tr>");
  if (WithIndex) Lines->Add(LinkCell(name, IndexTitle));
  Lines->Add(LinkCell(PageFileName(name, 1), FirstTitle));
  // Prior and Next wrap around: with five pages, page 1 has page 5 as Prior, and page 5 has page 1
  // as Next.
  Lines->Add(LinkCell(PageFileName(name, Current == 1 ? Count : Current - 1), PriorTitle));
  for (Integer i = 1; i <= Count; ++i) {
    if (i == Current) Lines->Add(u"    <td><b>" + HTMLPageLabel(i) + u"</b></td>");
    else Lines->Add(LinkCell(PageFileName(name, i), HTMLPageLabel(i)));
  }
  Lines->Add(LinkCell(PageFileName(name, Current == Count ? 1 : Current + 1), NextTitle));
  Lines->Add(LinkCell(PageFileName(name, Count), LastTitle));
  Lines->Add(u"  </tr>");
  Lines->Add(u"</Table>");
  if (AtTop) Lines->Add(u"<br>");
}

void TQExport4HTML::StartPage() {
  // The old page's ending must go out while the writer still points at its stream; the first call
  // has no page to end.
  if (FCurrPass > 0) WritePageEnd();
  ++FCurrPass;
  // Created before the old stream is closed, so if creation throws, the writer still has a live
  // stream.
  auto page = std::make_unique<TBufferedFileStream>(PageFileName(FileName(), FCurrPass), fmCreate);
  ClosePageStream();
  FStr = std::move(page);
  Writer()->SetPageStream(FStr.get());
  // Keeps FPages[k - 1] matched to page k, which InsertNavigation relies on.
  FPages.emplace_back();
  WritePageHead(FStr->FileName());
  WriteTableStart();
}

void TQExport4HTML::WriteIndexFile() {
  TBufferedFileStream file(FMainFile->Handle(), FMainFile->FileName());
  // Drops whatever the main file already holds, so that the index is its whole content.
  file.SetSize(0);
  TQHTMLWriter w(this, &file);
  const String name = ExtractFileName(FileName());
  w.StartHTML();
  w.StartHEAD();
  w.WriteUnicodeCharset(CharsetType());
  if (FUsingCSS == usExternal) {
    w.WriteCSSLink(CSSLinkTarget(FileName()));
  } else {
    w.StartSTYLE();
    for (Integer i = 0; i < SStyle->Count(); ++i) w.WriteLn(SStyle->Strings(i));
    w.EndSTYLE();
  }
  w.EndHEAD();
  w.StartBODY();
  w.StartUI();
  const String& linkTemplate = FNavigation->IndexLinkTemplate();
  for (Integer i = 1; i <= FCurrPass; ++i) {
    const String target = PageFileName(name, i);
    // The template is a prefix, not a pattern: "Part " gives "Part 03" for page 3.
    const String text = linkTemplate.empty() ? target : linkTemplate + HTMLPageLabel(i);
    w.LI();
    w.WriteLn(u"<a href=\"" + EscapeHTMLText(HTMLLinkTarget(target)) + u"\">" + EscapeHTMLText(text) + u"</a>");
  }
  w.EndUI();
  w.EndBODY();
  w.EndHTML();
  file.FlushBuffer();
}

// Each page file gets its blocks at the offsets recorded while it was written.
void TQExport4HTML::InsertNavigation() {
  const TQExportHTMLNavigation* n = FNavigation.get();
  auto block = [&](Integer page, bool atTop) {
    TStringList lines;
    TQHTMLWriter::WriteLocationLinks(n->IndexLinkTitle(), n->FirstLinkTitle(), &lines, FGenerateIndex, atTop, page,
                                     FCurrPass, FileName(), n->LastLinkTitle(), n->NextLinkTitle(),
                                     n->PriorLinkTitle());
    TMemoryStream bytes;
    // Encoded in the export's character set, since the block is spliced into the page as raw
    // bytes.
    for (Integer i = 0; i < lines.Count(); ++i) WriteEncodedText(&bytes, lines.Strings(i) + u"\r\n", CharsetType());
    return std::string(static_cast<const char*>(bytes.Memory()), static_cast<std::size_t>(bytes.Size()));
  };
  for (Integer k = 1; k <= FCurrPass; ++k) {
    const THTMLPageOption& option = FPages[k - 1];
    TFileStream file(PageFileName(FileName(), k), fmOpenReadWrite | fmShareExclusive);
    std::string content(static_cast<std::size_t>(file.Size()), '\0');
    file.ReadBuffer(content.data(), static_cast<Integer>(content.size()));
    // The bottom block first, so the top offset still holds.
    if (n->OnBottom() && option.FBottomLocationLinkPos >= 0)
      content.insert(static_cast<std::size_t>(option.FBottomLocationLinkPos), block(k, false));
    if (n->OnTop() && option.FTopLocationLinkPos >= 0)
      content.insert(static_cast<std::size_t>(option.FTopLocationLinkPos), block(k, true));
    const Int64 unchanged = n->OnTop() ? option.FTopLocationLinkPos : option.FBottomLocationLinkPos;
    file.Seek(unchanged, soBeginning);
    // Insertion only lengthens the content, so this write covers the old tail and the file needs
    // no truncation.
    file.WriteBuffer(content.data() + unchanged, static_cast<Integer>(content.size() - unchanged));
  }
}

void TQExport4HTML::EndExport() {
  if (FPaging && FCurrPass > 0) {
    if (FGenerateIndex) WriteIndexFile();
    // The last page is complete on disk when the export returns, whoever owns the export's stream.
    ClosePageStream();
    // The page stream is closed by now, so the writer must not keep pointing at it.
    Writer()->SetPageStream(nullptr);
    // Page files are reopened exclusively here, hence the close above. A single page gets no
    // navigation.
    if ((FNavigation->OnTop() || FNavigation->OnBottom()) && FCurrPass > 1) InsertNavigation();
  }
  // Released only now because WriteIndexFile writes through its handle.
  FMainFile.reset();
  TQExport4FormatText::EndExport();
}

}  // namespace QExport4
