/*
 * Writes rows in one of two XML layouts: a DATAPACKET, with columns as FIELD elements and each row
 * as the attributes of a ROW, or, when IsAccess() holds, a dataroot with one record element per
 * row and child elements for its cells. BeginExport has to come first: it fills FCorrectNames,
 * which captions, rows and schema read by column index, and opens the root. AfterExport closes
 * what BeginExport and BeforeExport opened. Cell values pass through GetExportedValue, which picks
 * their form by field and column type. The optional schema goes into a companion .xsd file.
 */
#include "export/core/QExport4XML.h"

#include "export/core/QExport4Common.h"
#include "export/core/QExport4Graphics.h"
#include "export/core/QExport4RawValues.h"
#include "export/core/QXMLWriter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/FileStream.h"
#include "platform/system/FileUtils.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringStream.h"

namespace QExport4 {

namespace {

// Initializing this constant runs the registration during static initialization, without a call
// from elsewhere.
const bool kEnumNames = [] {
  RegisterEnum<TQExportXMLType>({u"xtDatapacket2", u"xtAccess"});
  return true;
}();

constexpr char16_t kCRLF[] = u"\r\n";
constexpr char16_t kOfficeDataURN[] = u"urn:schemas-microsoft-com:officedata";
constexpr char16_t kSchemaInstanceNS[] = u"http://www.w3.org/2001/XMLSchema-instance";
constexpr char16_t kSchemaNS[] = u"http://www.w3.org/2001/XMLSchema";

constexpr Char kReplacementCharacter = 0xFFFD;

// The two halves of a UTF-16 pair: a high one directly followed by a low one encodes a single code
// point above 0xFFFF.
bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

// No colon: in a name it would be a namespace prefix no document binds.
bool IsNameCharacter(Char c) {
  // ASCII only: corrected names are reduced to this set, while IsXMLName admits the wider one for
  // names that are used as they are.
  return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'_' ||
         (c >= u'a' && c <= u'z');
}
// CorrectedXMLName adds a "_" only where the neighbouring characters pass this test, so a "_"
// already standing there is not doubled.
bool IsJoiningNameCharacter(Char c) { return IsNameCharacter(c) && c != u'_'; }

// A name-start character of XML without the colon, which namespaces reserve.
bool IsNameStart(char32_t c) {
  // The gaps at 0xD7 and 0xF7 leave out the multiplication and division signs, which sit among the
  // Latin letters. Surrogate codes lie in no range, so an unpaired one is refused.
  return (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool IsNamePart(char32_t c) {
  // Digits, "-", "." and combining marks may continue a name but not begin it.
  return IsNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// A name XML and its namespaces accept as an element name, Chinese names included.
bool IsXMLName(const String& name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char32_t c = name[i];
    // A pair is joined before the test: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
    // increment inside the sum steps over the low half, so it is not tested by itself.
    if (IsHighSurrogate(name[i]) && i + 1 < name.size() && IsLowSurrogate(name[i + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (name[++i] - 0xDC00);
    if (!(i == 0 ? IsNameStart(c) : IsNamePart(c))) return false;
  }
  return true;
}

String FieldTypeName(TQExportColType type) {
  switch (type) {
    case ectInteger:
    case ectBigint: return u"Integer";
    case ectFloat: return u"Float";
    case ectCurrency: return u"Currency";
    case ectDate: return u"Date";
    case ectTime: return u"Time";
    case ectDateTime: return u"DateTime";
    case ectString: return u"String";
    case ectBoolean: return u"Boolean";
    case ectNumeric: return u"Numeric";
    default: return u"Unknown";
  }
}

// The attributes of a column's element in the schema, after its name. Where minOccurs is 0 a
// record may lack the element, as it does when GetDataRow skips a null cell.
String XSDTypeAttributes(TQExportColType type) {
  switch (type) {
    case ectInteger:
    case ectBigint: return u"minOccurs=\"0\" od:jetType=\"longinteger\" od:sqlSType=\"int\" type=\"xsd:int\"";
    case ectFloat:
    case ectCurrency:
    case ectNumeric: return u"minOccurs=\"0\" od:jetType=\"currency\" od:sqlSType=\"money\" type=\"xsd:double\"";
    case ectDate:
    case ectTime:
    case ectDateTime:
      return u"minOccurs=\"0\" od:jetType=\"datetime\" od:sqlSType=\"datetime\" type=\"xsd:dateTime\"";
    case ectString: return u"minOccurs=\"0\" od:jetType=\"text\" od:sqlSType=\"nvarchar\"";
    case ectBoolean:
      return u"minOccurs=\"1\" od:jetType=\"yesno\" od:sqlSType=\"bit\" od:nonNullable=\"yes\" type=\"xsd:boolean\"";
    default: return u"minOccurs=\"0\" od:jetType=\"oleobject\" od:sqlSType=\"varbinary\"";
  }
}

bool IsNumberType(TQExportColType type) {
  return type == ectInteger || type == ectBigint || type == ectFloat || type == ectCurrency || type == ectNumeric;
}

// Judged by the field type of the source, not by the column's export type. Non-null cells of these
// kinds go out as base64.
bool IsBlobKind(TFieldType type) {
  switch (type) {
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftArray:
    case ftOraBlob:
    case ftOraClob: return true;
    default: return false;
  }
}

bool IsDateKind(TFieldType type) { return type == ftDate || type == ftTime || type == ftDateTime; }

// The blank stays even without attributes, giving "<xsd:sequence >" and "</xsd:sequence >"; XML
// allows white space before the closing bracket in both.
String XSDTag(const String& Name, bool Open, const String& Attrs) {
  return (Open ? u"<" : u"</") + Name + u" " + Attrs + u">";
}
String XSDOpen(const String& Name) { return XSDTag(Name, true, String()); }
String XSDClose(const String& Name) { return XSDTag(Name, false, String()); }

String Quoted(const String& text) { return u"\"" + text + u"\""; }

// Lowest byte first, whatever the machine's byte order: 1026 becomes 02 04 00 00.
void AppendLE32(AnsiString& out, Cardinal value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Base64 yields ASCII only, so the conversion to String loses nothing and the result needs no XML
// escaping.
String Base64(const AnsiString& bytes) {
  TStringStream source(bytes), dest;
  EncodeStreamBase64(&source, &dest);
  return AnsiToString(dest.DataString());
}

// Name without the characters XML names lack: one "_" joins the valid characters around a run of
// them; a name of none is "_". A digit, "-" or "." cannot begin a name either and gets a "_"
// before it. Modified tells whether anything changed.
String CorrectedXMLName(const String& Name, bool& Modified) {
  // Traced: "Unit Price" becomes "Unit_Price", "a  b" becomes "a_b", "#x" becomes "_x", and "##"
  // becomes "_".
  String name = Name;
  std::size_t p = 0;
  while (p < name.size()) {
    if (IsNameCharacter(name[p])) {
      ++p;
      continue;
    }
    // Modified is set here but never cleared, so the caller has to pass it in as false.
    Modified = true;
    name.erase(p, 1);
    // While a run of invalid characters is being erased, its next character stands on the right
    // and fails the test. The "_" therefore goes in only once the last of the run is gone.
    bool insert;
    if (p == 0)
      insert = name.empty() || IsJoiningNameCharacter(name.front());
    else if (p >= name.size())
      insert = name.empty() || IsJoiningNameCharacter(name.back());
    else
      insert = IsJoiningNameCharacter(name[p - 1]) && IsJoiningNameCharacter(name[p]);
    // The increment steps over the new "_", leaving p at the first character after the run.
    if (insert) name.insert(p++, 1, u'_');
  }
  // "1st" holds only valid characters and passes the loop unchanged; here it becomes "_1st".
  if (name.empty() || name[0] == u'-' || name[0] == u'.' || (name[0] >= u'0' && name[0] <= u'9')) {
    Modified = true;
    name.insert(0, 1, u'_');
  }
  return name;
}

}  // namespace

// ---- QExport4XML::TQXMLWriter --------------------------------------------------------------------

namespace QExport4XML {

// UTF-32 output turns to UTF-16, and the code pages turn to UTF-8. Those two are the encodings
// every XML parser must read, and BeginExport has a declaration for just these.
TQExportCharsetType TQXMLWriter::Charset() const {
  const TQExportCharsetType owner = TQExportWriter::Charset();
  return owner == ectUTF16 || owner == ectUTF32 ? ectUTF16 : ectUTF8;
}

void TQXMLWriter::StartTag(const String& TagName, const String& Options) {
  Write(Options.empty() ? u"<" + TagName + u">" : u"<" + TagName + u" " + Options + u">");
}
void TQXMLWriter::EndTag(const String& TagName) { Write(u"</" + TagName + u">"); }
void TQXMLWriter::StartEndTag(const String& TagName, const String& Options) {
  Write(u"<" + TagName + u" " + Options + u"/>");
}
void TQXMLWriter::StartTagLn(const String& TagName, const String& Options) {
  StartTag(TagName, Options);
  EmptyLine();
}
void TQXMLWriter::EndTagLn(const String& TagName) {
  EndTag(TagName);
  EmptyLine();
}
void TQXMLWriter::StartEndTagLn(const String& TagName, const String& Options) {
  StartEndTag(TagName, Options);
  EmptyLine();
}

}  // namespace QExport4XML

// ---- TXMLOptions -------------------------------------------------------------------------------------

const TClassInfo& TXMLOptions::StaticClassInfo() {
  using C = TXMLOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TXMLOptions")
      .Property(u"StandAlone", &C::StandAlone, &C::SetStandAlone).Default(true)
      .Property(u"Encoding", &C::Encoding, &C::SetEncoding)
      .Property(u"Version", &C::Version, &C::SetVersion)
      .Property(u"DocumentType", &C::DocumentType, &C::SetDocumentType).Default(xtDatapacket2)
      // The declared default is true, so a true value is not streamed.
      .Property(u"ExportXSDSchema", &C::ExportXSDSchema, &C::SetExportXSDSchema).Default(true)
      .Property(u"XMLMSAccessConvertImages", &C::XMLMSAccessConvertImages, &C::SetXMLMSAccessConvertImages)
      .Default(false)
      .Build();
  return info;
}

void TXMLOptions::Assign(TPersistent* Source) {
  // A null Source or one of another class fails the cast and is left to the base class.
  if (auto* source = dynamic_cast<TXMLOptions*>(Source)) {
    FStandAlone = source->FStandAlone;
    FEncoding = source->FEncoding;
    FVersion = source->FVersion;
    FDocumentType = source->FDocumentType;
    FExportXSDSchema = source->FExportXSDSchema;
    FXMLMSAccessConvertImages = source->FXMLMSAccessConvertImages;
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TQExport4XML --------------------------------------------------------------------------------------

const TClassInfo& TQExport4XML::StaticClassInfo() {
  using C = TQExport4XML;
  static const TClassInfo info = TClassBuilder<C, TQExport4Text>(u"TQExport4XML")
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Property(u"Captions", &C::Captions, &C::SetCaptions)
      .Property(u"UserFormats", &C::UserFormats, &C::SetUserFormats)
      .Build();
  return info;
}

TQExport4XML::TQExport4XML(TComponent* AOwner)
    : TQExport4Text(AOwner), FOptions(std::make_unique<TXMLOptions>()), FCorrectNames(std::make_unique<TStringList>()) {}

String TQExport4XML::GetBaseFileName() const { return ChangeFileExt(ExtractFileName(FileName()), String()); }

// The file's base name when XML takes it as an element name, else its corrected form.
String TQExport4XML::RecordElementName() const {
  // For "2024 sales.xml" the base name "2024 sales" is no XML name, so the records are called
  // "_2024_sales". Rows and schema both take the name from here and so agree.
  const String base = GetBaseFileName();
  bool modified = false;
  return IsXMLName(base) ? base : CorrectedXMLName(base, modified);
}

void TQExport4XML::BeginExport() {
  TQExport4Text::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  // Clearing first keeps a second export from appending to the names of the one before. The names
  // must be ready before WriteXSDSchema below, which looks them up by index.
  FCorrectNames->Clear();
  BuildCorrectNames();
  // The declaration names the encoding the bytes are in (a UTF-16 document starts with its
  // byte-order mark), so every reader reads it whatever the user's code page.
  const bool utf16 = Writer()->Charset() == ectUTF16;
  // The mark must be the first bytes of the document, ahead of the declaration.
  if (utf16) Writer()->WriteSignature();
  const String encoding = utf16 ? u"encoding=\"UTF-16\" " : u"encoding=\"UTF-8\" ";
  Writer()->WriteLn(u"<?xml version=\"" + FOptions->Version() + u"\" " + encoding + u"standalone=\"" +
                    (FOptions->StandAlone() ? u"yes" : u"no") + u"\"?>");
  // This writes to the companion file, so the document itself goes straight from its declaration
  // to the root element.
  if (FOptions->ExportXSDSchema()) WriteXSDSchema();
  if (!IsAccess()) {
    Writer()->WriteLn(u"<DATAPACKET Version=\"2.0\">");
    return;
  }
  String root = u"<dataroot xmlns:od=" + Quoted(kOfficeDataURN);
  // The location is a bare file name, so a reader looks for the schema beside the document.
  // NormalString escapes it because a file name may hold "&".
  if (FOptions->ExportXSDSchema())
    root += u" xmlns:xsi=" + Quoted(kSchemaInstanceNS) + u" xsi:noNamespaceSchemaLocation=" +
            Quoted(NormalString(ExtractFileName(CompanionFileName(u".xsd"))));
  Writer()->WriteLn(root + u">");
}

void TQExport4XML::BeforeExport() {
  // The tag opened here is closed in AfterExport under the same condition; the two must stay in
  // step or the document is not well-formed.
  if (!IsAccess()) Writer()->StartTagLn(u"ROWDATA", String());
}

// Elements close in the reverse order of their opening, and the base class ends the export only
// after the last tag is written.
void TQExport4XML::AfterExport() {
  if (IsAccess()) {
    Writer()->WriteLn(u"</dataroot>");
  } else {
    Writer()->EndTagLn(u"ROWDATA");
    Writer()->WriteLn(u"</DATAPACKET>");
  }
  TQExport4Text::AfterExport();
}

void TQExport4XML::WriteCaptionRow() {
  // The Access layout has no column list in the document; its columns are described in the schema.
  if (IsAccess()) return;
  Writer()->StartTagLn(u"METADATA", String());
  Writer()->StartTagLn(u"FIELDS", String());
  for (Integer i = 0; i < Columns()->Count(); ++i) Writer()->StartEndTagLn(u"FIELD", GetColCaption(i));
  Writer()->EndTagLn(u"FIELDS");
  Writer()->EndTagLn(u"METADATA");
}

String TQExport4XML::GetColCaption(Integer Index) {
  if (IsAccess()) return String();
  TQExportColumn* column = Columns()->GetColumn(Index);
  // Blanks are replaced before escaping, so a caption "Net & Tax" is written as "Net_&amp;_Tax".
  const String label = NormalString(ReplaceWideText(column->Caption(), u" ", u"_", rwtReplaceAll | rwtIgnoreCase));
  // FieldName is the same FCorrectNames entry that names the attribute in each ROW, which lets a
  // reader match values to fields.
  return u"FieldName=" + Quoted(FCorrectNames->Strings(Index)) + u" DisplayLabel=" + Quoted(label) +
         u" FieldType=" + Quoted(FieldTypeName(column->ColType())) + u" FieldClass=\"TField\"";
}

// The result depends on the layout: a bare attribute list, which WriteDataRow puts into a ROW tag,
// or a complete record element.
String TQExport4XML::GetDataRow() {
  String row;
  if (!IsAccess()) {
    for (Integer i = 0; i < ExportRow()->Count(); ++i)
      row += FCorrectNames->Strings(i) + u"=\"" + GetExportedValue(ExportRow()->Get(i)) + u"\" ";
    // Drops the blank after the last attribute. The check matters because pop_back on an empty
    // string is undefined.
    if (!row.empty()) row.pop_back();
    return row;
  }
  const String record = RecordElementName();
  row = u"<" + record + u">";
  // The second bound is needed because the field type and the element name are looked up among the
  // columns by the same index.
  for (Integer i = 0; i < ExportRow()->Count() && i < Columns()->Count(); ++i) {
    TQExportCol* cell = ExportRow()->Get(i);
    // Blobs are exempt from the skip below, so a null blob still gets its element.
    const bool blob = IsBlobKind(Columns()->GetColumn(i)->FieldType());
    // A null cell is left out, whatever text stands for null; so is NaN or an infinity, which
    // the schema's number types do not read.
    if (!blob && (cell->Value().empty() || VarIsNull(cell->Data()) || CellIsNonFinite(cell))) continue;
    const String name = AccessElementName(i);
    row += u"<" + name + u">" + GetExportedValue(cell) + u"</" + name + u">";
  }
  return row + u"</" + record + u">";
}

void TQExport4XML::WriteDataRow() {
  if (IsAccess())
    Writer()->WriteLn(GetDataRow());
  else
    Writer()->StartEndTagLn(u"ROW", GetDataRow());
}

TQExportCharSet TQExport4XML::GetSpecialCharacters() {
  TQExportCharSet set;
  // The apostrophe can stay as it is, since attribute values here stand between double quotes.
  for (char c : {'"', '&', '<', '>'}) set.set(static_cast<unsigned char>(c));
  return set;
}

// Blanks stay blanks. Line breaks and tabs are character references, or a parser would turn
// them into blanks inside attribute values. Characters XML 1.0 cannot hold at all (the other
// control characters, NUL among them, U+FFFE, U+FFFF and lone surrogates) become U+FFFD, so
// every parser still reads the document.
String TQExport4XML::NormalString(const String& S) {
  String out;
  out.reserve(S.size());
  for (std::size_t i = 0; i < S.size(); ++i) {
    const Char c = S[i];
    // Whole pairs are copied before the next test, which would otherwise replace each half with
    // U+FFFD.
    if (IsHighSurrogate(c) && i + 1 < S.size() && IsLowSurrogate(S[i + 1])) {
      out += c;
      out += S[++i];
      continue;
    }
    if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || IsHighSurrogate(c) || IsLowSurrogate(c) ||
        c == 0xFFFE || c == 0xFFFF) {
      out += kReplacementCharacter;
      continue;
    }
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'>': out += u"&gt;"; break;
      case u'<': out += u"&lt;"; break;
      case u'"': out += u"&quot;"; break;
      // A value of "A", CR, LF, "B" thus becomes "A&#13;&#10;B" and comes back from a parser with
      // both characters intact.
      case u'\r': out += u"&#13;"; break;
      case u'\n': out += u"&#10;"; break;
      case u'\t': out += u"&#9;"; break;
      default: out += c;
    }
  }
  return out;
}

String TQExport4XML::GetExportedValue(TQExportCol* Col) {
  TQExportColumn* column = Columns()->GetColumn(Col->ColumnIndex());
  // In the DATAPACKET layout only the source's field type counts here; the Access layout also
  // takes columns whose export type is a date or time.
  if (IsDateKind(column->FieldType()) || (IsAccess() && IsDateTimeColType(column->ColType())))
    return NormalString(AccessDateString(Col));
  // Null blobs fall through to the base class. The bytes are wrapped before encoding, so the
  // base64 covers header and picture together.
  if (IsBlobKind(column->FieldType()) && !CellIsNull(Col)) return Base64(AddAccessOleWrap(CellBytes(Col)));
  // The schema's number types read only invariant numbers.
  if (IsAccess() && IsNumberType(column->ColType())) {
    const String number = InvariantNumberText(Col, *Formats());
    // Without an invariant form the cell falls back to the base class's text.
    if (!number.empty()) return number;
  }
  return TQExport4Text::GetExportedValue(Col);
}

String TQExport4XML::AccessDateString(const TQExportCol* Col) {
  // The DATAPACKET layout keeps the text as the column's format made it. In the Access layout, a
  // cell that yields no ISO text keeps its formatted value too.
  if (!IsAccess()) return Col->Value();
  const String iso = ISODateTimeText(Col);
  return iso.empty() ? Col->Value() : iso;
}

// Returns bitmap file bytes where it can. NoImage is true when AString comes back unchanged
// because it is neither a bitmap nor, with conversion enabled, a picture that loads.
AnsiString TQExport4XML::StrToBitmapStr(const AnsiString& AString, bool& NoImage) {
  NoImage = false;
  // Searching backwards from position 0 can match only at the start, so this tests the prefix
  // without scanning the whole blob.
  if (AString.rfind("BM", 0) == 0) return AString;
  if (FOptions->XMLMSAccessConvertImages()) {
    TStringStream source(AString);
    TQEImagePartType kind;
    if (std::unique_ptr<TGraphic> graphic = LoadGraphicFromStream(&source, kind)) {
      TBitmap bitmap;
      bitmap.Assign(graphic.get());
      // The braces matter: with parentheses, this line would declare a function instead of a
      // stream.
      TStringStream bmp{AnsiString()};
      bitmap.SaveToStream(bmp);
      return bmp.DataString();
    }
  }
  NoImage = true;
  return AString;
}

// Puts a bitmap between fixed header and trailer bytes for the Access layout. Data for the other
// layout, or data that gives no bitmap, is returned as it came.
AnsiString TQExport4XML::AddAccessOleWrap(const AnsiString& ColData) {
  if (!IsAccess()) return ColData;
  // Left without a value because StrToBitmapStr assigns it before any of its returns.
  bool noImage;
  const AnsiString bmp = StrToBitmapStr(ColData, noImage);
  if (noImage) return ColData;
  static const char kHead[] = "\x15\x1C\x33\x00\x02\x00\x00\x00\x11\x00\x0E\x00\x14\x00\x25\x00";
  static const char kClass[] = "    Bitmap Image    \0Paint.Picture";
  static const char kMiddle[] = "\x00\x01\x05\x00\x00\x02\x00\x00\x00\x07\x00\x00\x00";
  static const char kProgram[] = "PBrush\0\0\0\0\0\0\0\0\0";
  static const char kTail[] = "\x00\x00\x01\x05\x00\x00\x00\x00\x00\x00\x00\x3F\x3F";
  // The pieces hold zero bytes, so each is added with its exact length; as C strings they would be
  // cut at the first zero. The lengths also leave out the literals' terminating zero.
  AnsiString out(kHead, 16);
  out.append(kClass, 34);
  out.append(kMiddle, 13);
  out.append(kProgram, 15);
  // The number written is 26 more than the bitmap's size: 1026 for a bitmap of 1000 bytes. The
  // whole result is then 1119 bytes, 82 before the bitmap and 37 after it.
  AppendLE32(out, static_cast<Cardinal>(bmp.size() + 26));
  out += bmp;
  out.append(24, '\0');
  out.append(kTail, 13);
  return out;
}

String TQExport4XML::CorrectXMLName(const String& Name, Integer Index) {
  bool modified = false;
  const String name = CorrectedXMLName(Name, modified);
  // The flag is only raised here. BuildCorrectNames sizes and resets the list first, so Index must
  // be a column's index.
  if (modified) FModifiedCaption[Index] = true;
  return name;
}

// Looks at later columns as well as earlier ones, and skips Index so that a name does not collide
// with itself. The comparison is exact, as XML names are case-sensitive.
bool TQExport4XML::IsCorrectNameUsed(const String& Name, Integer Index) const {
  for (Integer j = 0; j < FCorrectNames->Count(); ++j)
    if (j != Index && FCorrectNames->Strings(j) == Name) return true;
  return false;
}

// Each column's name made an XML name and unique, as the attributes of one element must be: a
// name the column already had keeps it unless an earlier column took it (a field exported
// twice); a corrected name that meets another, or such a repeated name, gets a number.
void TQExport4XML::BuildCorrectNames() {
  const Integer count = Columns()->Count();
  FModifiedCaption.assign(static_cast<std::size_t>(count), false);
  // All names are entered before any is numbered, because the second pass compares each with the
  // later ones too.
  for (Integer i = 0; i < count; ++i) FCorrectNames->Add(CorrectXMLName(Columns()->GetColumn(i)->Name(), i));
  const auto takenBefore = [this](const String& name, Integer i) {
    for (Integer j = 0; j < i; ++j)
      if (FCorrectNames->Strings(j) == name) return true;
    return false;
  };
  for (Integer i = 0; i < count; ++i) {
    const String entry = FCorrectNames->Strings(i);
    // With columns "a b" and "a_b", both entries start as "a_b". The first was modified and meets
    // the second, so it becomes "a_b1"; the second then finds no earlier "a_b" and keeps its name.
    // Two columns "ID" become "ID" and "ID1".
    const bool renumber = FModifiedCaption[i] ? entry == u"_" || IsCorrectNameUsed(entry, i) : takenBefore(entry, i);
    if (!renumber) continue;
    // A name with no valid character is always numbered, even when it is the only one: it becomes
    // "FIELD_1".
    const String stem = entry == u"_" ? u"FIELD_" : entry;
    Integer number = 1;
    while (IsCorrectNameUsed(stem + IntToStr(number), i)) ++number;
    // Stored at once, so the columns after this one see the new name when they look for a free
    // number.
    FCorrectNames->SetStrings(i, stem + IntToStr(number));
  }
}

// The column's own name where XML takes it as an element name, else its corrected name.
String TQExport4XML::AccessElementName(Integer Index) const {
  // A Chinese name, for instance, stays whole as an element name, though its corrected form keeps
  // ASCII characters only.
  const String& name = Columns()->GetColumn(Index)->Name();
  return IsXMLName(name) ? name : FCorrectNames->Strings(Index);
}

// Builds the schema as one string and then writes it in a single step. It declares the dataroot, a
// record element that may repeat without limit, and one element per column.
void TQExport4XML::WriteXSDSchema() {
  const String record = RecordElementName();
  String text = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  text += u"<xsd:schema xmlns:xsd=" + Quoted(kSchemaNS) + u" xmlns:od=" + Quoted(kOfficeDataURN) +
          u"><xsd:element name=\"dataroot\"><xsd:complexType><xsd:sequence>";
  // The reference must match the name of the record element declared below, so both use the same
  // variable.
  text += u"<xsd:element ref=" + Quoted(record) + u" minOccurs=\"0\" maxOccurs=\"unbounded\"/>";
  text += u"</xsd:sequence><xsd:attribute name=\"generated\" type=\"xsd:dateTime\"/></xsd:complexType></xsd:element>";
  text += kCRLF;
  text += XSDTag(u"xsd:element", true, u"name=" + Quoted(record)) + kCRLF;
  text += XSDOpen(u"xsd:annotation") + XSDOpen(u"xsd:appinfo") + kCRLF;
  text += XSDClose(u"xsd:appinfo") + XSDClose(u"xsd:annotation") + XSDOpen(u"xsd:complexType") +
          XSDOpen(u"xsd:sequence") + kCRLF;
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    const TQExportColType type = Columns()->GetColumn(i)->ColType();
    // AccessElementName also names the cells in GetDataRow, which keeps the schema and the rows in
    // agreement.
    text += XSDTag(u"xsd:element", true, u"name=" + Quoted(AccessElementName(i)) + u" " + XSDTypeAttributes(type)) +
            kCRLF;
    text += XSDOpen(u"xsd:annotation") + XSDOpen(u"xsd:appinfo") + kCRLF;
    text += XSDClose(u"xsd:appinfo") + XSDClose(u"xsd:annotation");
    // XSDTypeAttributes gives this type no type attribute, so the content type is stated inside
    // the element instead.
    if (type == ectUnknown)
      text += u"<xsd:simpleType><xsd:restriction base=\"xsd:base64Binary\"></xsd:restriction></xsd:simpleType>";
    text += XSDClose(u"xsd:element") + kCRLF;
  }
  // Closes the last column's enclosing elements from the inside out, ending with the schema
  // itself.
  text += XSDClose(u"xsd:sequence") + XSDClose(u"xsd:complexType") + XSDClose(u"xsd:element") +
          XSDClose(u"xsd:schema");
  // The schema says it is UTF-8, whatever the document's encoding.
  WriteCompanionFile(CompanionFileName(u".xsd"), [&text](TStream& File) { WriteEncodedText(&File, text, ectUTF8); });
}

}  // namespace QExport4
