/*
 * Builds an OpenDocument text or spreadsheet package as a set of parts and hands them to Compress.
 * An export starts with Renew, sets the file name and type, and calls MakeAll for the parts that
 * do not depend on the exported data. The exporter then writes its fragments one at a time through
 * the single open stream, using numbered nodes, style writers and raw text. EndFormingContent adds
 * the fragments that open and close the documents. FinishPackage joins the fragments by name into
 * content.xml and styles.xml, removes them and zips what is left.
 */
#include "export/package/QExport4BaseODFClass.h"

#include "export/package/QExport4MSOfficeCommon.h"
#include "export/package/QExport4ZipMcpt.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

// These five are named because the root of meta.xml declares them as well as the roots of the
// content and styles documents.
const char16_t kOffice[] = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char16_t kXlink[] = u"http://www.w3.org/1999/xlink";
const char16_t kDc[] = u"http://purl.org/dc/elements/1.1/";
const char16_t kMeta[] = u"urn:oasis:names:tc:opendocument:xmlns:meta:1.0";
const char16_t kOoo[] = u"http://openoffice.org/2004/office";

// Paired by position with DocumentAttrValues: the first name takes the first value, and
// office:version at the end takes 1.0. Both lists hold 24 entries, so a namespace added here needs
// its value at the same place there.
const TXMLNames& DocumentAttrNames() {
  static const TXMLNames names{u"xmlns:office", u"xmlns:style", u"xmlns:text",  u"xmlns:table", u"xmlns:draw",
                               u"xmlns:fo",     u"xmlns:xlink", u"xmlns:dc",    u"xmlns:meta",  u"xmlns:number",
                               u"xmlns:svg",    u"xmlns:chart", u"xmlns:dr3d",  u"xmlns:math",  u"xmlns:form",
                               u"xmlns:script", u"xmlns:ooo",   u"xmlns:ooow",  u"xmlns:oooc",  u"xmlns:dom",
                               u"xmlns:xforms", u"xmlns:xsd",   u"xmlns:xsi",   u"office:version"};
  return names;
}

// Built once, on the first call, and shared by the roots that ids 8 and 28 open.
const TXMLNames& DocumentAttrValues() {
  static const TXMLNames values{kOffice,
                                u"urn:oasis:names:tc:opendocument:xmlns:style:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:text:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:table:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
                                kXlink,
                                kDc,
                                kMeta,
                                u"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:chart:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0",
                                u"http://www.w3.org/1998/Math/MathML",
                                u"urn:oasis:names:tc:opendocument:xmlns:form:1.0",
                                u"urn:oasis:names:tc:opendocument:xmlns:script:1.0",
                                kOoo,
                                u"http://openoffice.org/2004/writer",
                                u"http://openoffice.org/2004/calc",
                                u"http://www.w3.org/2001/xml-events",
                                u"http://www.w3.org/2002/xforms",
                                u"http://www.w3.org/2001/XMLSchema",
                                u"http://www.w3.org/2001/XMLSchema-instance",
                                u"1.0"};
  return values;
}

// Parts made without a byte in them. WriteManifest lists both paths with an empty media type, so a
// change here has to be made there too.
const char16_t* const kEmptyFiles[] = {u"Configurations2/accelerator/current.xml", u"Thumbnails/thumbnail.png"};
const char16_t kMimeTypeEntry[] = u"mimetype";

String MimeType(bool Text) {
  return Text ? u"application/vnd.oasis.opendocument.text" : u"application/vnd.oasis.opendocument.spreadsheet";
}

// Gives two digits for 0 to 99: 7 becomes 07. From 100 on the first character is no longer a
// digit, so larger values have to be split by the caller.
String Two(Word V) { return String{static_cast<Char>(u'0' + V / 10), static_cast<Char>(u'0' + V % 10)}; }

// yyyy-mm-ddThh:nn:ss of the local time.
String IsoNow() {
  // One reading of the clock serves both decoding calls, so the date and the time cannot fall on
  // two sides of midnight.
  const TDateTime now = Now();
  Word y, m, d, h, n, s, ms;
  DecodeDate(now, y, m, d);
  DecodeTime(now, h, n, s, ms);
  // The year goes in halves: 2024 is 20 and 24. The minutes are in n, since m holds the month; the
  // milliseconds are not written.
  return Two(y / 100) + Two(y % 100) + u"-" + Two(m) + u"-" + Two(d) + u"T" + Two(h) + u":" + Two(n) + u":" + Two(s);
}

// Opens, writes and closes one part, also when writing fails.
template <class F>
void WritePart(TPackageParts& Parts, const String& Entry, F&& Body) {
  TPartFile file(Parts, Entry);
  // The declaration is written here, so a Body must start with its root element.
  file.Writer().CreateProcessingInstruction(u"1.0", u"UTF-8", u"");
  Body(file.Writer());
  // Closed explicitly on the normal path, because Close raises when the data could not be flushed.
  file.Close();
}

void Empty(TQXMLWriter& W, const String& Name, const TXMLNames& Names = {}, const TXMLNames& Values = {}) {
  W.CreateFullNode(Name, String(), Names, Values);
}

void Open(TQXMLWriter& W, const String& Name, const TXMLNames& Names = {}, const TXMLNames& Values = {}) {
  W.BeginNode(Name, String(), Names, Values);
}

void Close(TQXMLWriter& W, const String& Name) { W.EndNode(Name, true); }

void TextElement(TQXMLWriter& W, const String& Name, const String& Text) {
  W.CreateFullNode(Name, Text, {}, {});
}

void NumberStyle(TQXMLWriter& W, const String& Name, const TODFNumberPicture& Picture) {
  Open(W, u"number:number-style", {u"style:name"}, {Name});
  TXMLNames names{u"number:decimal-places", u"number:min-integer-digits"};
  TXMLNames values{IntToStr(Picture.DecimalPlaces), IntToStr(Picture.MinIntegerDigits)};
  // The attribute is written only when grouping is on; a reader takes its absence as off.
  if (Picture.Grouping) names.push_back(u"number:grouping"), values.push_back(u"true");
  Empty(W, u"number:number", names, values);
  Close(W, u"number:number-style");
}

// Writes one element per part, in the order given, except that thousandths of a second are folded
// into the seconds element. That is why the loop looks one and two parts ahead.
void DateStyle(TQXMLWriter& W, const String& Name, const std::vector<TDateTimePart>& Parts, bool Time) {
  const String element = Time ? u"number:time-style" : u"number:date-style";
  Open(W, element, {u"style:name"}, {Name});
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    const TDateTimePart& p = Parts[i];
    // For numbers, long means a leading zero (05) and short means none (5); for names, long is the
    // full name and short the abbreviation.
    const String style = p.Long ? u"long" : u"short";
    // With hours, minutes, seconds and thousandths as hh:nn:ss.zzz, the seconds are part 4, the
    // point part 5 and the thousandths part 6. Part 4 sees part 6 and asks for three decimal
    // places; part 5 is then skipped.
    const bool fractionAfter = i + 2 < Parts.size() && Parts[i + 2].Kind == dpkMillisecond;
    switch (p.Kind) {
      case dpkText:
        // The point before thousandths of a second is the seconds' own.
        if (i + 1 < Parts.size() && Parts[i + 1].Kind == dpkMillisecond) break;
        TextElement(W, u"number:text", EscapeODFAttr(p.Text));  // blanks as they are
        break;
      case dpkYear: Empty(W, u"number:year", {u"number:style"}, {style}); break;
      case dpkMonth: Empty(W, u"number:month", {u"number:style"}, {style}); break;
      case dpkMonthName: Empty(W, u"number:month", {u"number:style", u"number:textual"}, {style, u"true"}); break;
      case dpkDay: Empty(W, u"number:day", {u"number:style"}, {style}); break;
      case dpkDayName: Empty(W, u"number:day-of-week", {u"number:style"}, {style}); break;
      case dpkHour: Empty(W, u"number:hours", {u"number:style"}, {style}); break;
      case dpkMinute: Empty(W, u"number:minutes", {u"number:style"}, {style}); break;
      case dpkSecond:
        if (fractionAfter) Empty(W, u"number:seconds", {u"number:style", u"number:decimal-places"}, {style, u"3"});
        else Empty(W, u"number:seconds", {u"number:style"}, {style});
        break;
      // Writes nothing: the digits come from the decimal places of the seconds.
      case dpkMillisecond: break;
      case dpkAmPm: Empty(W, u"number:am-pm"); break;
    }
  }
  Close(W, element);
}

// Day, month and year in the long form with points between, so 5 March 2024 is 05.03.2024. The
// callers set number:automatic-order, which lets a reader arrange the fields by its locale
// instead.
void DateParts(TQXMLWriter& W) {
  Empty(W, u"number:day", {u"number:style"}, {u"long"});
  TextElement(W, u"number:text", u".");
  Empty(W, u"number:month", {u"number:style"}, {u"long"});
  TextElement(W, u"number:text", u".");
  Empty(W, u"number:year", {u"number:style"}, {u"long"});
}

void TimeParts(TQXMLWriter& W) {
  Empty(W, u"number:hours", {u"number:style"}, {u"long"});
  TextElement(W, u"number:text", u":");
  Empty(W, u"number:minutes", {u"number:style"}, {u"long"});
  TextElement(W, u"number:text", u":");
  Empty(W, u"number:seconds", {u"number:style"}, {u"long"});
}

bool IsLineBreak(Char C) { return C == u'\n' || C == u'\r'; }

// Escapes one time only: running the result through again would escape the ampersands of the first
// pass. The apostrophe is left alone, so an attribute value made here has to stand in double
// quotes.
String EscapeBasic(const String& Text, bool KeepLayoutChars) {
  String out;
  out.reserve(Text.size() + Text.size() / 8);
  for (Char c : StripNonXmlChars(Text, false)) {
    // Without KeepLayoutChars tabs and line breaks vanish with no blank in their place: a, tab, b
    // becomes ab.
    if (c < 32 && !(KeepLayoutChars && (c == u'\t' || IsLineBreak(c)))) continue;
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'>': out += u"&gt;"; break;
      case u'<': out += u"&lt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

String EscapeODFAttr(const String& Text) { return EscapeBasic(Text, false); }

// Works in two passes. The characters are escaped first, with tabs and line breaks kept, and only
// then is the layout turned into elements; the other way round the new elements would be escaped
// themselves.
String EscapeODFText(const String& Text) {
  const String text = EscapeBasic(Text, true);
  String out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Char c = text[i];
    if (c == u' ') {
      // One blank between words is itself; leading blanks and the rest of a run are counted.
      std::size_t run = 1;
      while (i + run < text.size() && text[i + run] == u' ') ++run;
      std::size_t counted = run;
      // The blank before the count is written only after a visible character. Three blanks between
      // a and b give one plain blank and a text:s counting 2; three at the start of the text or
      // after a tab or line break give a text:s counting 3.
      if (i > 0 && !IsLineBreak(text[i - 1]) && text[i - 1] != u'\t') out += u' ', --counted;
      // A text:s without a count stands for one blank. When the plain blank was the whole run,
      // counted is 0 and neither branch writes.
      if (counted == 1) out += u"<text:s/>";
      else if (counted > 1) out += u"<text:s text:c=\"" + UTF8ToString(std::to_string(counted)) + u"\"/>";
      i += run;
    } else if (c == u'\t') {
      out += u"<text:tab/>", ++i;
    } else if (IsLineBreak(c)) {
      out += u"<text:line-break/>";
      // A carriage return followed by a line feed is one break, so both are passed over together;
      // either of them alone is a break too.
      i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    } else {
      out += c, ++i;
    }
  }
  return out;
}

// Currency is written as a plain float, and a type not listed here falls back to string.
String ODFValueTypeName(TQExportColType Type) {
  switch (Type) {
    case ectInteger:
    case ectBigint:
    case ectFloat:
    case ectNumeric:
    case ectCurrency: return u"float";
    case ectDate:
    case ectDateTime: return u"date";
    case ectTime: return u"time";
    default: return u"string";
  }
}

// ---- TBaseODFFile -------------------------------------------------------------------------------------

void TBaseODFFile::Renew() {
  // The open part goes before the collection it was made in is cleared. FileName is kept, but the
  // type is reset, so SetTypeConvert has to be called again before MakeAll.
  FExportStream.reset();
  Parts().Clear();
  FTypeConvert = odfUndefined;
}

bool TBaseODFFile::CreateCommonStructure() {
  try {
    for (const char16_t* name : kEmptyFiles) TPartFile(Parts(), name).Close();
  } catch (const Exception&) {
    // The cause is dropped here; MakeAll raises its own message instead.
    return false;
  }
  return true;
}

// Call it once per export, after Renew. The empty parts are made before the type is checked, so an
// undefined type raises with those parts already in the collection.
void TBaseODFFile::MakeAll() {
  if (FileName().empty()) throw Exception(u"File name is not defined");
  if (!CreateCommonStructure()) throw Exception(u"Failed to create basic structure");
  if (FTypeConvert == odfUndefined) throw Exception(u"Convert is not defined");
  {
    // Readers identify the package by this entry: the bare media type, no line break.
    TPartFile mimetype(Parts(), kMimeTypeEntry);
    // Written directly and not through WritePart, which would put an XML declaration in front of
    // the media type.
    mimetype.Writer().Write(UTF8Encode(MimeType(FTypeConvert == odfText)));
    mimetype.Close();
  }
  // Two empty parts were made before this one, so Compress has to be told by name which entry goes
  // first.
  SetLeadingStoredEntry(kMimeTypeEntry);
  WritePart(Parts(), u"meta.xml", [this](TQXMLWriter& w) { WriteMeta(w); });
  // The manifest already names content.xml and styles.xml, although these are made only in
  // FinishPackage.
  WritePart(Parts(), u"META-INF/manifest.xml", [this](TQXMLWriter& w) { WriteManifest(w, FTypeConvert == odfText); });
}

void TBaseODFFile::WriteMeta(TQXMLWriter& W) {
  Open(W, u"office:document-meta",
       {u"xmlns:office", u"xmlns:xlink", u"xmlns:dc", u"xmlns:meta", u"xmlns:ooo", u"office:version"},
       {kOffice, kXlink, kDc, kMeta, kOoo, u"1.0"});
  Open(W, u"office:meta");
  Empty(W, u"meta:generator");
  // Taken once, so that the creation date and the modification date are the same.
  const String now = IsoNow();
  TextElement(W, u"meta:creation-date", now);
  TextElement(W, u"dc:date", now);
  TextElement(W, u"dc:language", u"en-EN");
  TextElement(W, u"meta:editing-cycles", u"0");
  Empty(W, u"meta:editing-duration");
  for (Char k = u'1'; k <= u'4'; ++k) Empty(W, u"meta:user-defined", {u"meta:name"}, {String(u"Info ") + k});
  Empty(W, u"meta:document-statistic");
  Close(W, u"office:meta");
  Close(W, u"office:document-meta");
}

void TBaseODFFile::WriteManifest(TQXMLWriter& W, bool Text) {
  // The files the package holds, each once (folders have no entries of their own).
  static const std::pair<const char16_t*, const char16_t*> rest[] = {
      {u"", u"Configurations2/accelerator/current.xml"},
      {u"text/xml", u"content.xml"},
      {u"text/xml", u"styles.xml"},
      {u"text/xml", u"meta.xml"},
      {u"", u"Thumbnails/thumbnail.png"}};
  Open(W, u"manifest:manifest", {u"xmlns:manifest"}, {u"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"});
  const TXMLNames names{u"manifest:media-type", u"manifest:full-path"};
  // The path / stands for the package as a whole and carries the same media type as the mimetype
  // entry; the two have to agree.
  Empty(W, u"manifest:file-entry", names, {MimeType(Text), u"/"});
  for (const auto& [type, path] : rest) Empty(W, u"manifest:file-entry", names, {type, path});
  Close(W, u"manifest:manifest");
}

// One fragment can be open at a time. Close the previous one with CloseStream first, since the
// assignment replaces it without calling Close here.
void TBaseODFFile::OpenStream(const String& Name) { FExportStream = std::make_unique<TPartFile>(Parts(), Name); }

void TBaseODFFile::CloseStream() {
  if (!FExportStream) return;
  // Moved into a local before closing, so that the member is already empty if Close raises. A
  // second CloseStream then does nothing and CheckStatus reports no open fragment.
  std::unique_ptr<TPartFile> stream = std::move(FExportStream);
  stream->Close();
}

void TBaseODFFile::CheckStatus() const {
  if (!FExportStream) throw Exception(u"Could not initialize temporary files");
}

void TBaseODFFile::WriteRaw(const AnsiString& S) {
  // Raw text with no open fragment raises, whereas the node and style writers below return without
  // a word.
  CheckStatus();
  FExportStream->Writer().Write(S);
}

void TBaseODFFile::WriteSpecificNode(Integer NodeId, const String& Text, const TXMLNames& AttrNames,
                                     const TXMLNames& AttrValues) {
  if (!FExportStream) return;
  TQXMLWriter& w = FExportStream->Writer();
  // An id below 100 that opens an element is mostly closed by the same id plus 1000: 15 opens a
  // table and 1015 closes it. The document content is the exception, opened by 8 and closed by
  // 108. The caller keeps the nesting right, as nothing here checks it. Attributes are ignored by
  // the ids that do not pass them on.
  switch (NodeId) {
    case 1: w.CreateProcessingInstruction(u"1.0", u"UTF-8", u""); break;
    case 2: WriteMeta(w); break;
    case 8: Open(w, u"office:document-content", DocumentAttrNames(), DocumentAttrValues()); break;
    case 9: Empty(w, u"office:scripts"); break;
    case 10: Open(w, u"office:font-face-decls"); break;
    case 11: Open(w, u"office:automatic-styles"); break;
    case 12: Open(w, u"office:body"); break;
    case 13: Open(w, u"office:spreadsheet"); break;
    case 14: Open(w, u"office:text"); break;
    case 15: Open(w, u"table:table", AttrNames, AttrValues); break;
    case 16: Open(w, u"table:table-row", AttrNames, AttrValues); break;
    case 17: Open(w, u"table:table-cell", AttrNames, AttrValues); break;
    // The one id that uses Text.
    case 18: w.CreateFullNode(u"text:p", Text, AttrNames, AttrValues); break;
    case 19: Empty(w, u"table:table-column", AttrNames, AttrValues); break;
    case 20: Empty(w, u"style:font-face", AttrNames, AttrValues); break;
    case 21: Open(w, u"style:style", AttrNames, AttrValues); break;
    case 22: Empty(w, u"style:table-properties", AttrNames, AttrValues); break;
    case 23: Empty(w, u"style:table-column-properties", AttrNames, AttrValues); break;
    case 24: Empty(w, u"style:table-row-properties", AttrNames, AttrValues); break;
    case 25: Empty(w, u"style:table-cell-properties", AttrNames, AttrValues); break;
    case 26: Empty(w, u"style:text-properties", AttrNames, AttrValues); break;
    case 27: Open(w, u"office:styles"); break;
    case 28: Open(w, u"office:document-styles", DocumentAttrNames(), DocumentAttrValues()); break;
    case 29: Empty(w, u"style:paragraph-properties", AttrNames, AttrValues); break;
    case 30: Open(w, u"table:table-header-rows"); break;
    case 31: NumberStyle(w, u"IntegerFormat", {1, 0, false}); break;
    case 32: NumberStyle(w, u"FloatFormat", {1, 2, false}); break;
    case 33:
      Open(w, u"number:date-style", {u"style:name", u"number:automatic-order"}, {u"DateFormat", u"true"});
      DateParts(w);
      Close(w, u"number:date-style");
      break;
    case 34:
      Open(w, u"number:time-style", {u"style:name", u"number:automatic-order"}, {u"TimeFormat", u"true"});
      TimeParts(w);
      Close(w, u"number:time-style");
      break;
    case 35:
      Open(w, u"number:date-style", {u"style:name", u"number:automatic-order"}, {u"DateTimeFormat", u"true"});
      DateParts(w);
      Empty(w, u"number:text");
      TimeParts(w);
      Close(w, u"number:date-style");
      break;
    // The manifest has an id for each document type: 104 for a spreadsheet, 204 for a text.
    case 104: WriteManifest(w, false); break;
    case 204: WriteManifest(w, true); break;
    case 108: Close(w, u"office:document-content"); break;
    // Unlike 11, this writes the element complete, so no 1011 may follow it.
    case 211: Empty(w, u"office:automatic-styles"); break;
    case 1010: Close(w, u"office:font-face-decls"); break;
    case 1011: Close(w, u"office:automatic-styles"); break;
    case 1012: Close(w, u"office:body"); break;
    case 1013: Close(w, u"office:spreadsheet"); break;
    case 1014: Close(w, u"office:text"); break;
    case 1015: Close(w, u"table:table"); break;
    case 1016: Close(w, u"table:table-row"); break;
    case 1017: Close(w, u"table:table-cell"); break;
    case 1021: Close(w, u"style:style"); break;
    case 1027: Close(w, u"office:styles"); break;
    case 1028: Close(w, u"office:document-styles"); break;
    case 1030: Close(w, u"table:table-header-rows"); break;
    default: break;
  }
}

void TBaseODFFile::WriteNumberStyle(const String& Name, const TODFNumberPicture& Picture) {
  // With no fragment open the style is silently not written.
  if (FExportStream) NumberStyle(FExportStream->Writer(), Name, Picture);
}

void TBaseODFFile::WriteDateStyle(const String& Name, const std::vector<TDateTimePart>& Parts, bool Time) {
  if (FExportStream) DateStyle(FExportStream->Writer(), Name, Parts, Time);
}

void TBaseODFFile::EndFormingContent() {
  // Each call goes through the shared stream, so the exporter's last fragment has to be closed
  // before EndFormingContent runs.
  auto fragment = [this](const String& Name, std::initializer_list<Integer> Nodes) {
    OpenStream(Name);
    for (Integer node : Nodes) WriteSpecificNode(node);
    CloseStream();
  };
  // The font declarations are left open here and in firstSt.xml; the fragments merged after them
  // have to close them with id 1010. The XML declaration, id 1, belongs only in these two, as it
  // may stand only at the start of a document.
  fragment(u"first.xml", {1, 8, 9, 10});
  fragment(u"firstSt.xml", {1, 28, 10});
  // Closes from the inside out: the text or spreadsheet, the body, the document. The exporter's
  // fragments must have opened the body and the element of the same type; a type other than
  // odfText is closed as a spreadsheet.
  if (FTypeConvert == odfText)
    fragment(u"last.xml", {1014, 1012, 108});
  else
    fragment(u"last.xml", {1013, 1012, 108});
}

void TBaseODFFile::MergeContent(const String& Target, const std::vector<String>& Sources) {
  // The sources are joined in the order given, so that order decides whether the elements nest
  // properly.
  TPartFile target(Parts(), Target);
  for (const String& source : Sources) target.AppendPart(source);
  target.Close();
}

void TBaseODFFile::DeleteList(const std::vector<String>& Names) {
  for (const String& name : Names) {
    // Raises at the first name that is not there; the names before it are already removed by then.
    if (!Parts().Remove(name)) throw Exception(u"Temporary file not found");
  }
}

void TBaseODFFile::FinishPackage() {
  MergeContent(u"content.xml", {u"first.xml", u"facefont.xml", u"auto.xml", u"table.xml", u"last.xml"});
  // No closing fragment exists for the styles, so the exporter's own fragments have to end the
  // document with id 1028.
  MergeContent(u"styles.xml", {u"firstSt.xml", u"facefontstyles.xml", u"autoStyles.xml"});
  // Has to come after both merges, which read these parts, and before Compress, which would zip
  // them along with the finished documents.
  DeleteList({u"first.xml", u"facefont.xml", u"auto.xml", u"table.xml", u"last.xml", u"firstSt.xml",
              u"facefontstyles.xml", u"autoStyles.xml"});
  Compress();
}

}  // namespace QExport4
