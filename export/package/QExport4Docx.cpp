/*
 * Builds a .docx package whose main part holds one table. TQExport4Docx takes the export events
 * and chooses style and content for each cell, while TDocxFileMaker keeps the XML writers open and
 * produces the markup. BeginExport creates the maker, writes the fixed parts and leaves the
 * document and relationship parts open; rows then append to the first, and pictures to both. For
 * each record FillColumn puts blob contents into FPictures, from where WriteDataRow picks them up.
 * EndExport closes the open elements, writes the content types last and compresses. Elements are
 * opened and closed by hand, often in different methods, so the nesting must balance across calls.
 */
#include "export/package/QExport4Docx.h"

#include "export/core/QExport4Graphics.h"
#include "export/core/QExport4TextLines.h"
#include "export/core/QXMLWriter.h"

#include "platform/data/DataSet.h"
#include "platform/system/Exceptions.h"
#include "platform/system/MemoryStream.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

const char16_t kW[] = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const char16_t kR[] = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char16_t kMath[] = u"http://schemas.openxmlformats.org/officeDocument/2006/math";
const char16_t kVml[] = u"urn:schemas-microsoft-com:vml";
const char16_t kVmlOffice[] = u"urn:schemas-microsoft-com:office:office";
const char16_t kVmlWord[] = u"urn:schemas-microsoft-com:office:word";
const char16_t kA[] = u"http://schemas.openxmlformats.org/drawingml/2006/main";
const char16_t kPic[] = u"http://schemas.openxmlformats.org/drawingml/2006/picture";
const char16_t kWp[] = u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
// The screen's logical resolution, by which picture pixels become EMU (914400 per inch).
constexpr Integer kPixelsPerInch = 96;
// The division is exact: 914400 / 96 = 9525, so a picture 100 pixels wide becomes 952500 EMU.
constexpr Integer kEmuPerPixel = 914400 / kPixelsPerInch;

String Str(Integer V) { return IntToStr(V); }

void Val(TQXMLWriter& W, const String& Name, const String& Value) { OfficeElement(W, Name, {u"w:val"}, {Value}); }

// Used for blobs that are not recognised as pictures. Writing leaves the source position at its
// end, so it is set back to 0 before encoding. Base64 is plain ASCII, which makes the UTF-8
// conversion one character per byte.
String Base64Text(const AnsiString& Bytes) {
  TMemoryStream source, target;
  source.Write(Bytes.data(), static_cast<Integer>(Bytes.size()));
  source.SetPosition(0);
  EncodeStreamBase64(&source, &target);
  return UTF8ToString(
      std::string_view(static_cast<const char*>(target.Memory()), static_cast<std::size_t>(target.Size())));
}

// An empty result means that no w:jc element is written, which is how left alignment is expressed.
// WordprocessingML calls justified text "both".
String JustificationName(TMSCellAlignment A) {
  switch (A) {
    case caRight: return u"right";
    case caCenter: return u"center";
    case caJustify: return u"both";
    default: return String();
  }
}

}  // namespace

// ---- TDocxFileMaker ---------------------------------------------------------------------------------

TDocxFileMaker::TDocxFileMaker(const String& ExportFile, Integer ColumnsCount)
    : FPackage(ExportFile),
      FColumnsCount(ColumnsCount) {}

TDocxFileMaker::~TDocxFileMaker() = default;

// Writes the parts that do not depend on the data and closes them, except for the relationships
// part. That one stays open until FinishCommonData, because each picture cell adds an entry to it.
void TDocxFileMaker::PrepareCommonData() {
  WritePackageRelationships(Parts(), u"word/document.xml");
  WriteOfficePart(Parts(), u"docProps/app.xml", [](TQXMLWriter& w) {
    BeginAppProperties(w);
    // The page, word and character counts are constants and are not computed from the exported
    // rows.
    const std::pair<const char16_t*, const char16_t*> values[] = {
        {u"Template", u"Normal.dotm"}, {u"TotalTime", u"1"}, {u"Pages", u"1"}, {u"Words", u"0"},
        {u"Characters", u"0"}, {u"Application", u"Microsoft Office Word"}, {u"DocSecurity", u"0"},
        {u"Lines", u"1"}, {u"Paragraphs", u"1"}, {u"ScaleCrop", u"false"}, {u"Company", u""},
        {u"LinksUpToDate", u"false"}, {u"CharactersWithSpaces", u"0"}, {u"SharedDoc", u"false"},
        {u"HyperlinksChanged", u"false"}, {u"AppVersion", u"12.0000"}};
    for (const auto& [name, value] : values) w.CreateFullNode(name, value);
    w.EndNode(true);
  });
  WriteOfficePart(Parts(), u"docProps/core.xml", [](TQXMLWriter& w) {
    BeginCoreProperties(w);
    for (const char16_t* empty : {u"dc:title", u"dc:subject"}) w.CreateFullNode(empty, u"");
    w.CreateFullNode(u"dc:creator", u"User");
    w.CreateFullNode(u"cp:keywords", u"");
    w.CreateFullNode(u"dc:description", u"");
    w.CreateFullNode(u"cp:lastModifiedBy", u"User");
    w.CreateFullNode(u"cp:revision", u"1");
    w.CreateFullNode(u"dcterms:created", {u"xsi:type"}, {u"dcterms:W3CDTF"}, u"2006-10-09T09:46:00Z");
    w.CreateFullNode(u"dcterms:modified", {u"xsi:type"}, {u"dcterms:W3CDTF"}, u"2006-10-09T09:47:00Z");
    w.EndNode(true);
  });
  FRelationships = std::make_unique<TPartFile>(Parts(), u"word/_rels/document.xml.rels");
  FRelationships->WriteOfficeProlog();
  BeginRelationships(FRelationships->Writer());
  // Relationship ids must be unique within this part. WritePictureCell numbers its ids from rId6
  // upwards, so a fixed entry added here has to stay below that.
  OfficeRelationship(FRelationships->Writer(), u"rId3", u"webSettings", u"webSettings.xml");
  OfficeRelationship(FRelationships->Writer(), u"rId2", u"settings", u"settings.xml");
  OfficeRelationship(FRelationships->Writer(), u"rId4", u"fontTable", u"fontTable.xml");
  WriteOfficePart(Parts(), u"word/fontTable.xml", [](TQXMLWriter& w) {
    struct Font { const char16_t* name; const char16_t* panose; const char16_t* family; const char16_t* sig[6]; };
    const Font fonts[] = {
        {u"Calibri", u"020F0502020204030204", u"swiss",
         {u"A00002EF", u"4000207B", u"00000000", u"00000000", u"0000009F", u"00000000"}},
        {u"Times New Roman", u"02020603050405020304", u"roman",
         {u"20002A87", u"80000000", u"00000008", u"00000000", u"000001FF", u"00000000"}},
        {u"Cambria", u"02040503050406030204", u"roman",
         {u"A00002EF", u"4000004B", u"00000000", u"00000000", u"0000009F", u"00000000"}}};
    w.BeginNode(u"w:fonts", {u"xmlns:r", u"xmlns:w"}, {kR, kW});
    // These entries describe fonts by name and metrics; no font data is embedded in the package.
    for (const Font& f : fonts) {
      w.BeginNode(u"w:font", {u"w:name"}, {f.name});
      Val(w, u"w:panose1", f.panose);
      Val(w, u"w:charset", u"CC");
      Val(w, u"w:family", f.family);
      Val(w, u"w:pitch", u"variable");
      OfficeElement(w, u"w:sig", {u"w:usb0", u"w:usb1", u"w:usb2", u"w:usb3", u"w:csb0", u"w:csb1"},
              {f.sig[0], f.sig[1], f.sig[2], f.sig[3], f.sig[4], f.sig[5]});
      w.EndNode(true);
    }
    w.EndNode(true);
  });
  WriteOfficePart(Parts(), u"word/settings.xml", [](TQXMLWriter& w) {
    w.BeginNode(
        u"w:settings", {u"xmlns:o", u"xmlns:r", u"xmlns:m", u"xmlns:v", u"xmlns:w10", u"xmlns:w", u"xmlns:sl"},
        {kVmlOffice, kR, kMath, kVml, kVmlWord, kW, u"http://schemas.openxmlformats.org/schemaLibrary/2006/main"});
    Val(w, u"w:defaultTabStop", u"708");
    Val(w, u"w:characterSpacingControl", u"dontCompress");
    w.CreateFullNode(u"w:compat", {}, {});
    w.BeginNode(u"w:rsids");
    Val(w, u"w:rsidRoot", u"0072099D");
    Val(w, u"w:rsid", u"0072099D");
    Val(w, u"w:rsid", u"00E86975");
    w.EndNode(true);
    Val(w, u"w:themeFontLang", u"ru-RU");
    OfficeElement(w, u"w:clrSchemeMapping",
            {u"w:bg1", u"w:t1", u"w:bg2", u"w:t2", u"w:accent1", u"w:accent2", u"w:accent3", u"w:accent4",
             u"w:accent5", u"w:accent6", u"w:hyperlink", u"w:followedHyperlink"},
            {u"light1", u"dark1", u"light2", u"dark2", u"accent1", u"accent2", u"accent3", u"accent4", u"accent5",
             u"accent6", u"hyperlink", u"followedHyperlink"});
    w.BeginNode(u"w:shapeDefaults");
    OfficeElement(w, u"o:shapedefaults", {u"v:ext", u"spidmax"}, {u"edit", u"2050"});
    w.BeginNode(u"o:shapelayout", {u"v:ext"}, {u"edit"});
    OfficeElement(w, u"o:idmap", {u"v:ext", u"data"}, {u"edit", u"1"});
    // The three closing calls end o:shapelayout, w:shapeDefaults and w:settings, in that order.
    w.EndNode(true);
    w.EndNode(true);
    w.EndNode(true);
  });
  WriteOfficePart(Parts(), u"word/webSettings.xml", [](TQXMLWriter& w) {
    w.BeginNode(u"w:webSettings", {u"xmlns:r", u"xmlns:w"}, {kR, kW});
    w.CreateFullNode(u"w:optimizeForBrowser", {}, {});
    w.CreateFullNode(u"w:allowPNG", {}, {});
    w.EndNode(true);
  });
}

// Opens the main part and leaves w:document, w:body and w:tbl open for the rows; FinishExport
// closes them. The picture numbering and the set of image types start afresh, as both describe the
// pictures of one document.
void TDocxFileMaker::PrepareExport() {
  FPictureCounter = 0;
  FImageTypes.clear();
  FDocument = std::make_unique<TPartFile>(Parts(), u"word/document.xml");
  FDocument->WriteOfficeProlog();
  TQXMLWriter& w = FDocument->Writer();
  w.BeginNode(u"w:document",
              {u"xmlns:ve", u"xmlns:o", u"xmlns:r", u"xmlns:m", u"xmlns:v", u"xmlns:wp", u"xmlns:w10", u"xmlns:w"},
              {u"http://schemas.openxmlformats.org/markup-compatibility/2006", kVmlOffice, kR, kMath, kVml, kWp,
               kVmlWord, kW});
  w.BeginNode(u"w:body");
  w.BeginNode(u"w:tbl");
  w.BeginNode(u"w:tblPr");
  Val(w, u"w:tblStyle", u"TableGrid");
  OfficeElement(w, u"w:tblW", {u"w:w", u"w:type"}, {u"0", u"auto"});
  Val(w, u"w:tblLook", u"04A0");
  // Ends w:tblPr alone. The grid has to come next, before the first row.
  w.EndNode(true);
}

// Works as a one-way latch: false and repeated calls do nothing, so the grid appears once. It has
// to be written while w:tbl is the innermost open element.
void TDocxFileMaker::SetIsColumnsSectionReady(bool Value) {
  if (!Value || FColumnsSectionReady) return;
  FColumnsSectionReady = true;
  TQXMLWriter& w = FDocument->Writer();
  w.BeginNode(u"w:tblGrid");
  // Widths are in twentieths of a point, so 2392 is 119.6 points. BeginCell gives its cells the
  // same width, and the two numbers should change together.
  for (Integer i = 0; i < FColumnsCount; ++i) OfficeElement(w, u"w:gridCol", {u"w:w"}, {u"2392"});
  w.EndNode(true);
}

// BeginExport has already asked for the grid, so this call normally does nothing; it keeps the
// element order right for a caller that starts with a row.
void TDocxFileMaker::BeginRow() {
  SetIsColumnsSectionReady(true);
  FDocument->Writer().BeginNode(u"w:tr", {u"w:rsidR", u"w:rsidTr"}, {u"003E55F7", u"003E55F7"});
}

// Closes whatever element is innermost, so each cell of the row must have closed its own elements
// first.
void TDocxFileMaker::EndRow() { FDocument->Writer().EndNode(true); }

// The row gets one cell even when the grid has more columns, and no span is written. Passing null
// leaves the cell without borders of its own.
void TDocxFileMaker::WriteSingleCellRow(const String& Text, const TDocxCellStyle& Style) {
  BeginRow();
  WriteTextCell(Text, Style, nullptr);
  EndRow();
}

// Writes the cell properties and returns with w:tc still open. The caller adds a paragraph, which
// a table cell must contain, and then closes the cell. The schema fixes the order of the
// properties: width, borders, shading.
void TDocxFileMaker::BeginCell(const TDocxCellStyle& Style, const TDocxBorder* Border) {
  TQXMLWriter& w = FDocument->Writer();
  w.BeginNode(u"w:tc");
  w.BeginNode(u"w:tcPr");
  OfficeElement(w, u"w:tcW", {u"w:w", u"w:type"}, {u"2392", u"dxa"});
  if (Border) {
    w.BeginNode(u"w:tcBorders");
    // The four sides get the same line. The w:sz attribute counts eighths of a point, so 4 draws a
    // half-point line.
    for (const char16_t* side : {u"w:top", u"w:left", u"w:bottom", u"w:right"})
      OfficeElement(w, side, {u"w:val", u"w:sz", u"w:space", u"w:color"},
              {DocxBorderStyleName(Border->Style), u"4", u"0", ColorToHexRGB(Border->Color)});
    w.EndNode(true);
  }
  // White shading is left out, as if no background were set. The colour goes through ColorToRGB
  // first so that the comparison is made on the resolved value.
  if (Style.UseBackground && ColorToRGB(Style.BackgroundColor) != clWhite)
    OfficeElement(w, u"w:shd", {u"w:val", u"w:color", u"w:fill"}, {u"clear", u"auto", ColorToHexRGB(Style.BackgroundColor)});
  w.EndNode(true);
}

// Returns with w:p open so that the caller can add its run. The w:rPr inside w:pPr applies to the
// paragraph mark and not to the text, which is why the run carries its own properties.
void TDocxFileMaker::WriteParagraphStart(const TDocxCellStyle& Style) {
  TQXMLWriter& w = FDocument->Writer();
  w.BeginNode(u"w:p");
  w.BeginNode(u"w:pPr");
  const String jc = JustificationName(Style.Alignment);
  if (!jc.empty()) Val(w, u"w:jc", jc);
  w.BeginNode(u"w:rPr");
  Val(w, u"w:lang", u"en-US");
  w.EndNode(true);
  w.EndNode(true);
}

// Writes one complete cell, with a single run holding the whole text. Font name, size and colour
// are written only where they differ from Calibri, 11 and 0, the values that a default
// TDocxCellStyle has.
void TDocxFileMaker::WriteTextCell(const String& Text, const TDocxCellStyle& Style, const TDocxBorder* Border) {
  TQXMLWriter& w = FDocument->Writer();
  BeginCell(Style, Border);
  WriteParagraphStart(Style);
  w.BeginNode(u"w:r", {u"w:rsidR"}, {u"003E55F7"});
  w.BeginNode(u"w:rPr");
  const TFont& f = *Style.Font();
  if (f.Color() != 0) Val(w, u"w:color", ColorToHexRGB(f.Color()));
  if (f.Name() != u"Calibri") {
    // A font name is free text and may contain characters such as an ampersand, so it is escaped
    // before it becomes an attribute value.
    const String name = EscapeOfficeXmlText(f.Name());
    OfficeElement(w, u"w:rFonts", {u"w:ascii", u"w:hAnsi", u"w:cs"}, {name, name, name});
  }
  if (f.Size() != 11) {
    // Both sizes count half-points, so a 12-point font is written as 24. The w:szCs element
    // carries the size for complex scripts such as Arabic.
    Val(w, u"w:sz", Str(2 * f.Size()));
    Val(w, u"w:szCs", Str(2 * f.Size()));
  }
  if (f.Style().Contains(fsBold)) w.CreateFullNode(u"w:b", {}, {});
  if (f.Style().Contains(fsItalic)) w.CreateFullNode(u"w:i", {}, {});
  if (f.Style().Contains(fsUnderline)) Val(w, u"w:u", u"single");
  if (f.Style().Contains(fsStrikeOut)) w.CreateFullNode(u"w:strike", {}, {});
  if (Style.UseHighlight && Style.HighlightColor != hcNone)
    Val(w, u"w:highlight", HighlightColorName(Style.HighlightColor));
  Val(w, u"w:lang", u"en-US");
  w.EndNode(true);
  // Leading, trailing and repeated blanks are part of the value. A line break is an element of
  // its own: a line feed inside the text reads as a blank.
  const std::vector<String> lines = TextLines(Text);
  // The break goes before each line but the first, so three lines give text, break, text, break,
  // text, with no break left over at the end.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) w.CreateFullNode(u"w:br", {}, {});
    w.CreateFullNode(u"w:t", {u"xml:space"}, {u"preserve"}, EscapeOfficeXmlText(lines[i]));
  }
  // Closes w:r, w:p and w:tc, the last two of which were opened by WriteParagraphStart and
  // BeginCell.
  w.EndNode(true);
  w.EndNode(true);
  w.EndNode(true);
}

// A picture needs three things that agree: a media part with the bytes, a relationship that points
// to it, and a drawing in the cell that names the relationship id. The bytes are stored as they
// came from the field, without re-encoding, and a picture that occurs in several cells is stored
// once for each.
void TDocxFileMaker::WritePictureCell(const TDocxPicture& Picture, const TDocxCellStyle& Style,
                                      const TDocxBorder* Border) {
  // One number serves the file name, the drawing ids and the relationship id. The first picture is
  // image1 with rId6, the third image3 with rId8; the offset of 5 keeps clear of the ids that
  // PrepareCommonData uses.
  const Integer k = ++FPictureCounter;
  const String id = u"rId" + Str(k + 5);
  const String name = u"image" + Str(k);
  const String file = name + u"." + ImageTypeExtension(Picture.ImageType);
  // FinishCommonData declares a content type for each member. Being a set, it yields one
  // declaration per type however many pictures there are.
  FImageTypes.insert(Picture.ImageType);
  OfficeRelationship(FRelationships->Writer(), id, u"image", u"media/" + file);
  {
    TPartFile media(Parts(), u"word/media/" + file);
    media.Write(Picture.Bytes.data(), static_cast<Integer>(Picture.Bytes.size()));
    media.Close();
  }
  // A picture of 200 by 100 pixels measures 1905000 by 952500 EMU.
  const String cx = Str(Picture.Width * kEmuPerPixel), cy = Str(Picture.Height * kEmuPerPixel);
  TQXMLWriter& w = FDocument->Writer();
  BeginCell(Style, Border);
  WriteParagraphStart(Style);
  w.BeginNode(u"w:r", {u"w:rsidR"}, {u"003E55F7"});
  w.BeginNode(u"w:rPr");
  w.CreateFullNode(u"w:noProof", {}, {});
  w.EndNode(true);
  w.BeginNode(u"w:drawing", {u"xmlns:w"}, {kW});
  w.BeginNode(u"wp:inline", {u"xmlns:wp"}, {kWp});
  OfficeElement(w, u"wp:extent", {u"cx", u"cy"}, {cx, cy});
  OfficeElement(w, u"wp:docPr", {u"id", u"name"}, {Str(k), name});
  // The root element declares neither the a nor the pic prefix, so each picture declares them
  // where they first occur.
  w.BeginNode(u"a:graphic", {u"xmlns:a"}, {kA});
  w.BeginNode(u"a:graphicData", {u"uri"}, {kPic});
  w.BeginNode(u"pic:pic", {u"xmlns:pic"}, {kPic});
  w.BeginNode(u"pic:nvPicPr");
  OfficeElement(w, u"pic:cNvPr", {u"id", u"name"}, {Str(k), name});
  w.BeginNode(u"pic:cNvPicPr");
  OfficeElement(w, u"a:picLocks", {u"noChangeAspect"}, {u"1"});
  w.EndNode(true);
  w.EndNode(true);
  w.BeginNode(u"pic:blipFill");
  // This id ties the drawing to the relationship written above; it is resolved through
  // document.xml.rels.
  OfficeElement(w, u"a:blip", {u"r:embed", u"xmlns:r"}, {id, kR});
  w.BeginNode(u"a:stretch");
  w.CreateFullNode(u"a:fillRect", {}, {});
  w.EndNode(true);
  w.EndNode(true);
  w.BeginNode(u"pic:spPr");
  w.BeginNode(u"a:xfrm");
  OfficeElement(w, u"a:off", {u"x", u"y"}, {u"0", u"0"});
  // Repeats the size given in wp:extent. That one reserves the space in the line, this one sizes
  // the picture itself, so they should stay equal.
  OfficeElement(w, u"a:ext", {u"cx", u"cy"}, {cx, cy});
  w.EndNode(true);
  OfficeElement(w, u"a:prstGeom", {u"prst"}, {u"rect"});
  w.EndNode(true);
  // The count must match the elements still open, including those from BeginCell and
  // WriteParagraphStart. Adding a wrapper element means raising it.
  for (int i = 0; i < 8; ++i) w.EndNode(true);  // pic, graphicData, graphic, inline, drawing, r, p, tc
}

// Ends the table and adds the page setup. No row can follow, because the table is closed and
// FDocument is released.
void TDocxFileMaker::FinishExport(TQExportPageOrientation Orientation) {
  TQXMLWriter& w = FDocument->Writer();
  w.EndNode(true);  // w:tbl
  // Word expects a paragraph after a table that would otherwise end the body. The section
  // properties have to be the last child of w:body.
  w.CreateFullNode(u"w:p", {}, {});
  w.BeginNode(u"w:sectPr", {u"w:rsidR", u"w:rsidSect"}, {u"00584319", u"00584319"});
  const bool landscape = Orientation == poLandscape;
  // Sizes are in twentieths of a point and describe an A4 sheet. Landscape needs width and height
  // exchanged as well as the w:orient attribute.
  if (landscape)
    OfficeElement(w, u"w:pgSz", {u"w:w", u"w:h", u"w:orient"}, {u"16838", u"11906", u"landscape"});
  else
    OfficeElement(w, u"w:pgSz", {u"w:w", u"w:h"}, {u"11906", u"16838"});
  // The landscape margins are the portrait ones turned clockwise by a quarter: the left 1701 moves
  // to the top, the top 1134 to the right, the right 850 to the bottom and the bottom 1134 to the
  // left.
  OfficeElement(w, u"w:pgMar", {u"w:top", u"w:right", u"w:bottom", u"w:left", u"w:header", u"w:footer", u"w:gutter"},
          landscape ? TXMLNames{u"1701", u"1134", u"850", u"1134", u"708", u"708", u"0"}
                    : TXMLNames{u"1134", u"850", u"1134", u"1701", u"708", u"708", u"0"});
  OfficeElement(w, u"w:cols", {u"w:space"}, {u"708"});
  OfficeElement(w, u"w:docGrid", {u"w:linePitch"}, {u"360"});
  w.EndNode(true);
  w.EndNode(true);  // w:body
  w.EndNode(true);  // w:document
  FDocument->Close();
  FDocument.reset();
}

// Must run after the last picture cell, since it closes the relationship list and reads the
// finished set of image types.
void TDocxFileMaker::FinishCommonData() {
  FRelationships->Writer().EndNode(true);
  FRelationships->Close();
  FRelationships.reset();
  WriteOfficePart(Parts(), u"[Content_Types].xml", [this](TQXMLWriter& w) {
    const String app = u"application/vnd.openxmlformats-officedocument.";
    w.BeginNode(u"Types", {u"xmlns"}, {u"http://schemas.openxmlformats.org/package/2006/content-types"});
    // The extension doubles as the MIME subtype, so png would give image/png. A new image type
    // needs an extension that is also a valid subtype.
    for (TQEImagePartType t : FImageTypes)
      OfficeElement(w, u"Default", {u"Extension", u"ContentType"},
              {ImageTypeExtension(t), u"image/" + ImageTypeExtension(t)});
    OfficeElement(w, u"Default", {u"Extension", u"ContentType"},
            {u"rels", u"application/vnd.openxmlformats-package.relationships+xml"});
    OfficeElement(w, u"Default", {u"Extension", u"ContentType"}, {u"xml", u"application/xml"});
    // An Override takes precedence over the Default for its extension. Without one, an XML part
    // would count as plain application/xml, so a new kind of part needs its own entry here.
    const std::pair<const char16_t*, String> overrides[] = {
        {u"/word/document.xml", app + u"wordprocessingml.document.main+xml"},
        {u"/docProps/app.xml", app + u"extended-properties+xml"},
        {u"/word/settings.xml", app + u"wordprocessingml.settings+xml"},
        {u"/word/fontTable.xml", app + u"wordprocessingml.fontTable+xml"},
        {u"/word/webSettings.xml", app + u"wordprocessingml.webSettings+xml"},
        {u"/docProps/core.xml", u"application/vnd.openxmlformats-package.core-properties+xml"}};
    for (const auto& [part, type] : overrides) OfficeElement(w, u"Override", {u"PartName", u"ContentType"}, {part, type});
    w.EndNode(true);
  });
}

// ---- TQExport4Docx ----------------------------------------------------------------------------------

const TClassInfo& TQExport4Docx::StaticClassInfo() {
  using C = TQExport4Docx;
  // The table is built on the first call and reused afterwards. Setting DocxOptions copies the
  // values into the exporter's own object, so the caller keeps ownership of what it passes.
  static const TClassInfo info = TClassBuilder<C, TQExport4AdvancedText>(u"TQExport4Docx")
      .Property(u"AllowCaptions", &C::AllowCaptions, &C::SetAllowCaptions).Default(true)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Property(u"DocxOptions", &C::DocxOptions, &C::SetDocxOptions)
      .Build();
  return info;
}

TQExport4Docx::TQExport4Docx(TComponent* AOwner)
    : TQExport4AdvancedText(AOwner), FDocxOptions(std::make_unique<TQExport4DocxOptions>()) {}

TQExport4Docx::~TQExport4Docx() = default;

// ShowResult runs in the same callback as DoExport, so both work under the same file name. An
// exception from DoExport skips it.
void TQExport4Docx::Execute() {
  WithStampedFileName([this] {
    DoExport();
    ShowResult();
  });
}

// Sets up the state of one run and writes everything that precedes the caption row. A failure
// drops the maker and passes the exception on.
void TQExport4Docx::BeginExport() {
  TQExport4AdvancedText::BeginExport();
  FRowCounter = FDataRowCounter = 0;
  // One slot per column. FillColumn and WriteDataRow index it with at(), so an index outside the
  // row throws.
  FPictures.assign(static_cast<std::size_t>(ExportRow()->Count()), TDocxPicture());
  FFileMaker = std::make_unique<TDocxFileMaker>(FileName(), ExportRow()->Count());
  try {
    FFileMaker->PrepareCommonData();
    FFileMaker->PrepareExport();
    // Asking for the grid here gives the table one even when there are no header lines and no
    // records.
    FFileMaker->SetIsColumnsSectionReady(true);
    WriteLines(Header(), FDocxOptions->HeaderStyle);
  } catch (...) {
    FFileMaker.reset();
    throw;
  }
}

// The caller must make sure that FFileMaker exists. Each line becomes a row of its own, so an
// empty list adds nothing.
void TQExport4Docx::WriteLines(TStrings* Lines, const TDocxCellStyle& Style) {
  for (Integer i = 0; i < Lines->Count(); ++i) {
    ++FRowCounter;
    FFileMaker->WriteSingleCellRow(Lines->Strings(i), Style);
  }
}

// FDataRowCounter is left alone here, so the captions do not shift the alternation of strip
// styles.
void TQExport4Docx::WriteCaptionRow() {
  if (!FFileMaker) return;
  FFileMaker->BeginRow();
  for (Integer i = 0; i < Columns()->Count(); ++i)
    FFileMaker->WriteTextCell(Columns()->GetColumn(i)->Caption(), FDocxOptions->CaptionRowStyle, CellBorder());
  FFileMaker->EndRow();
}

// Sorts a column's value into one of two places: the contents of a blob go to FPictures, and
// everything else takes the base class route into the export row.
void TQExport4Docx::FillColumn(Integer Index) {
  TDocxPicture& picture = FPictures.at(static_cast<std::size_t>(Index));
  // The slots are reused from record to record. Without this reset, a null blob would show the
  // picture of the record before.
  picture = TDocxPicture();
  TQExportColumn* column = Columns()->GetColumn(Index);
  // A column with a known type, or one without a field, gives null here. The cast below then gives
  // null as well, and the value is handled as text.
  TField* field = column->ColType() == ectUnknown ? Columns()->ColumnField(column) : nullptr;
  auto* blob = dynamic_cast<TBlobField*>(field);
  if (!blob || blob->IsNull()) {
    TQExport4AdvancedText::FillColumn(Index);
    return;
  }
  // A set Field marks the slot as taken, even if the bytes turn out not to be a picture.
  // WriteDataRow relies on this to tell such a blob from an ordinary value.
  picture.Field = field;
  picture.Bytes = blob->AsBytes();
  TMemoryStream stream;
  stream.Write(picture.Bytes.data(), static_cast<Integer>(picture.Bytes.size()));
  stream.SetPosition(0);
  if (std::unique_ptr<TGraphic> graphic = LoadGraphicFromStream(&stream, picture.ImageType)) {
    picture.Width = graphic->Width();
    picture.Height = graphic->Height();
  }
  TQExportCol* cell = ExportRow()->Get(Index);
  // The cell is emptied because the contents now live in FPictures.
  cell->SetValue(String());
  cell->SetData(Variant());
}

void TQExport4Docx::WriteDataRow() {
  if (!FFileMaker) return;
  ++FRowCounter;
  const TQExport4DocxOptions& o = *FDocxOptions;
  FFileMaker->BeginRow();
  const Integer n = ExportRow()->Count();
  for (Integer i = 0; i < n; ++i) {
    // A strip style replaces DataStyle as a whole; the two are not merged.
    const TDocxCellStyle* style = &o.DataStyle;
    // With two strip styles, ssRow gives records 0, 1 and 2 the styles 0, 1 and 0; otherwise the
    // column index is used, and the cells of a row alternate in the same way. UsesStrips is false
    // for an empty list, which keeps the modulo from dividing by zero.
    if (o.UsesStrips())
      style = o.StripStylesList.Items((o.StripStyleType == ssRow ? FDataRowCounter : i) % o.StripStylesList.Count());
    const TDocxPicture& picture = FPictures.at(static_cast<std::size_t>(i));
    // The order of the tests matters: a recognised picture is drawn, any other stored blob becomes
    // base64 text, and a slot without a field means an ordinary value.
    if (picture.Field && picture.ImageType != iptUnknown)
      FFileMaker->WritePictureCell(picture, *style, CellBorder());
    else if (picture.Field)
      FFileMaker->WriteTextCell(Base64Text(picture.Bytes), *style, CellBorder());
    else
      FFileMaker->WriteTextCell(GetExportedValue(ExportRow()->Get(i)), *style, CellBorder());
  }
  FFileMaker->EndRow();
  // Raised after the row is complete, so its cells share one strip index.
  ++FDataRowCounter;
}

// Finishes the file and lets the base class end the run, on success and on failure alike. The
// maker is null when BeginExport failed, and then there is nothing to write.
void TQExport4Docx::EndExport() {
  try {
    // Rows cut short by an error are not the data: they are never zipped into the user's file.
    if (FFileMaker && !RowsFailed()) {
      // The order is fixed: footer lines are table rows and need the table open, FinishExport
      // closes it, FinishCommonData completes the remaining parts, and compression needs them
      // finished.
      WriteLines(Footer(), FDocxOptions->FooterStyle);
      FFileMaker->FinishExport(FDocxOptions->PageOrientation);
      FFileMaker->FinishCommonData();
      FFileMaker->CompressFile();
    }
  } catch (...) {
    FFileMaker.reset();
    TQExport4AdvancedText::EndExport();
    throw;
  }
  FFileMaker.reset();
  TQExport4AdvancedText::EndExport();
}

}  // namespace QExport4
