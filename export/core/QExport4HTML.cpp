/*
 * Writes an export as HTML pages: a head with style rules, a table with one row per record, and a
 * footer. A template or an options file fills the two option objects; BeginExport turns them into
 * the lines of SStyle, which WritePageHead puts into the page or into a separate style sheet.
 * WriteDataRow opens a page or table when one is needed, and AfterExport closes what is still
 * open. FHeadWritten and FTableOpen record how far the current page has got. The options hold
 * colours as TColor, which become #rrggbb only on output.
 */
#include "export/core/QExport4HTML.h"

#include "export/core/QExport4Common.h"
#include "export/core/QExport4IniFiles.h"
#include "platform/system/CodePages.h"
#include "platform/system/FileReplacement.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Initialised at program start for the sake of the RegisterEnum calls; the bool only gives them a
// variable to run from.
const bool kEnumNames = [] {
  RegisterEnum<TDefaultOption>({u"doFontName", u"doFontSize"});
  RegisterEnum<TUsingCSS>({u"usInternal", u"usExternal"});
  RegisterEnum<THTMLTemplate>({u"htBW", u"htClassic", u"htColorFul", u"htGray", u"htMS_Money", u"htMurky", u"htOlive",
                               u"htPlain", u"htSimple", u"htCustom"});
  return true;
}();

// The colours of a template as #rrggbb.
struct RHTMLTemplate {
  // Each value is written 0xrrggbb, so it has to pass through SwapRedBlue before it serves as a
  // TColor. RTableBgColor colours the even rows, ROddRowBgColor the odd ones.
  unsigned RBackgroundColor, RLinkColor, RVLinkColor, RALinkColor, RDefaultTextColor;
  unsigned RHeadersRowBgColor, RHeadersRowFontColor, RTableBgColor, RTableFontColor, ROddRowBgColor;
};

// Indexed by THTMLTemplate, so the rows must keep its order. htCustom has no row and must not be
// used as an index.
constexpr RHTMLTemplate kTemplates[] = {
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x000000, 0xffffff, 0xffffff, 0x000000, 0xf3f3f3},
    {0x333399, 0x69ef7d, 0xff00ff, 0x00ff00, 0xffffff, 0xff0000, 0xffffff, 0x007aec, 0xffffff, 0x006bce},
    {0x339966, 0x0066cc, 0x923fc1, 0x0000ff, 0xffffff, 0xcc0033, 0xffffff, 0xffffff, 0x000000, 0xfaf100},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x808080, 0xffffff, 0xffffff, 0x000000, 0xeeeeee},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0xcec6b5, 0x000000, 0xdee7de, 0x000000, 0xfffbf0},
    {0x317676, 0xffe760, 0xcccc39, 0xffff00, 0xffffff, 0x3a9393, 0xffffff, 0x276262, 0xffe760, 0x367800},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x5f605f, 0xcfc890, 0x000000, 0xffffff, 0x5f605f, 0xffffcf},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x000000, 0x068fe6, 0xffffff, 0xffffff, 0x000000, 0xfffcd9},
    {0xffffff, 0xff0000, 0x800080, 0x0000ff, 0x004080, 0x336699, 0xffffff, 0xffffff, 0x000000, 0xffffcf},
};

// #rrggbb <-> TColor (red in the low byte): the same byte swap both ways.
TColor SwapRedBlue(unsigned C) {
  // For example 0x69ef7d becomes 0x7def69: the outer bytes change places, green stays in the
  // middle, and bits above the low 24 are dropped.
  return static_cast<TColor>(((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF));
}

// Both option classes write to this section, so their keys must differ: the page's picture is
// "BackgroundFile", the table's "TableBackground".
constexpr char16_t kHTMLSection[] = u"HTML";

// The name browsers know the code page by.
String CodePageCharsetName(Cardinal CodePage) {
  switch (CodePage) {
    case 936: return u"GBK";
    case 950: return u"Big5";
    case 932: return u"Shift_JIS";
    case 949: return u"EUC-KR";
    case 10000: return u"macintosh";
    case 20866: return u"KOI8-R";
    case 28591: return u"ISO-8859-1";
    default: break;
  }
  // These are the Windows code pages, so 1252 gives "windows-1252".
  if (CodePage >= 1250 && CodePage <= 1258) return u"windows-" + IntToStr(static_cast<Integer>(CodePage));
  if (CodePage == 874) return u"windows-874";
  // Pages not named above get the IBM prefix: 437 gives "IBM437".
  return u"IBM" + IntToStr(static_cast<Integer>(CodePage));
}

}  // namespace

String HTMLTemplateName(THTMLTemplate Template) {
  // Indexed by the enumerator, with Custom as the last entry, so the names must keep the order of
  // THTMLTemplate.
  static const char16_t* const kNames[] = {u"Black&White", u"Classic", u"ColorFul", u"Gray",   u"MS_Money",
                                           u"Murky",       u"Olive",   u"Plain",    u"Simple", u"Custom"};
  return kNames[Template];
}

String HTMLColor(TColor Color) {
  // The swap puts red on top, ready to be written first: a TColor of 0x0000FF, pure red, becomes
  // 0xff0000 and then "#ff0000".
  const unsigned rgb = static_cast<unsigned>(SwapRedBlue(static_cast<unsigned>(Color) & 0xFFFFFF));
  static const char16_t kHex[] = u"0123456789abcdef";
  String out = u"#";
  // Six hex digits from the highest (shift 20) to the lowest, so leading zeros are kept and black
  // comes out as "#000000".
  for (int shift = 20; shift >= 0; shift -= 4) out += kHex[(rgb >> shift) & 15];
  return out;
}

String EscapeHTMLText(const String& Text) {
  String out;
  out.reserve(Text.size());
  // Each source character is looked at once, so the "&" of an entity just written is not escaped
  // again. Text passed through here a second time would be: "&lt;" would turn into "&amp;lt;".
  for (Char c : Text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// ---- THTMLOptions ---------------------------------------------------------------------------------

const TClassInfo& THTMLOptions::StaticClassInfo() {
  using C = THTMLOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"THTMLOptions")
      .Property(u"BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor)
      .Property(u"BackgroundFileName", &C::BackgroundFileName, &C::SetBackgroundFileName)
      .Property(u"VLinkColor", &C::VLinkColor, &C::SetVLinkColor)
      .Property(u"LinkColor", &C::LinkColor, &C::SetLinkColor)
      .Property(u"ALinkColor", &C::ALinkColor, &C::SetALinkColor)
      .Property(u"TextFont", &C::TextFont, &C::SetTextFont)
      .Property(u"AdvancedAttributes", &C::AdvancedAttributes, &C::SetAdvancedAttributes)
      .Property(u"DefaultOptions", &C::DefaultOptions, &C::SetDefaultOptions)
      .Build();
  return info;
}

THTMLOptions::THTMLOptions() : FTextFont(std::make_unique<TFont>()), FAdvancedAttributes(std::make_unique<TStringList>()) {
  FTextFont->SetName(u"Arial");
  FTextFont->SetSize(12);
}

THTMLOptions::~THTMLOptions() = default;

void THTMLOptions::Assign(TPersistent* Source) {
  auto* o = dynamic_cast<THTMLOptions*>(Source);
  if (!o) return TPersistent::Assign(Source);
  FBackgroundColor = o->FBackgroundColor;
  FBackgroundFileName = o->FBackgroundFileName;
  FVLinkColor = o->FVLinkColor;
  FLinkColor = o->FLinkColor;
  FALinkColor = o->FALinkColor;
  // The font and the list are copied into the objects already owned here, so pointers handed out
  // by TextFont stay valid and the two option sets share nothing.
  FTextFont->Assign(o->FTextFont.get());
  FAdvancedAttributes->Assign(o->FAdvancedAttributes.get());
  FDefaultOptions = o->FDefaultOptions;
}

// Every key goes to section "HTML", whatever Section says: the dialog's files rely on it.
void THTMLOptions::SaveToIniFile(TQIniFile* IniFile, const String&) {
  // Colours go out as ColorToString text. SaveTemplateToFile uses plain numbers, other sections
  // and other keys, so neither layout can be read by the other's loader.
  IniFile->WriteString(kHTMLSection, u"BackgroundColor", ColorToString(FBackgroundColor));
  IniFile->WriteString(kHTMLSection, u"BackgroundFile", FBackgroundFileName);
  IniFile->WriteString(kHTMLSection, u"VLinkColor", ColorToString(FVLinkColor));
  IniFile->WriteString(kHTMLSection, u"LinkColor", ColorToString(FLinkColor));
  IniFile->WriteString(kHTMLSection, u"ALinkColor", ColorToString(FALinkColor));
  IniFile->WriteString(kHTMLSection, u"FontName", FTextFont->Name());
  IniFile->WriteInteger(kHTMLSection, u"FontSize", FTextFont->Size());
  IniFile->WriteString(kHTMLSection, u"FontColor", ColorToString(FTextFont->Color()));
  IniFile->WriteString(kHTMLSection, u"BodyAdvanced", FAdvancedAttributes->Text());
}

void THTMLOptions::LoadFromIniFile(TQIniFile* IniFile, const String&) {
  const RHTMLTemplate& classic = kTemplates[htClassic];
  // A missing key falls back to the Classic template's colour, not to the current one. The
  // fallback is turned into text first, because ReadString takes its default as a string.
  auto color = [IniFile](const char16_t* key, unsigned rgb) {
    return StringToColor(IniFile->ReadString(kHTMLSection, key, ColorToString(SwapRedBlue(rgb))));
  };
  FBackgroundColor = color(u"BackgroundColor", classic.RBackgroundColor);
  FBackgroundFileName = IniFile->ReadString(kHTMLSection, u"BackgroundFile", u"");
  FVLinkColor = color(u"VLinkColor", classic.RVLinkColor);
  FLinkColor = color(u"LinkColor", classic.RLinkColor);
  FALinkColor = color(u"ALinkColor", classic.RALinkColor);
  FTextFont->SetName(IniFile->ReadString(kHTMLSection, u"FontName", u"arial"));
  FTextFont->SetSize(IniFile->ReadInteger(kHTMLSection, u"FontSize", 12));
  FTextFont->SetColor(color(u"FontColor", classic.RDefaultTextColor));
  FAdvancedAttributes->SetText(IniFile->ReadString(kHTMLSection, u"BodyAdvanced", u""));
}

// ---- TTableOptions ---------------------------------------------------------------------------------

const TClassInfo& TTableOptions::StaticClassInfo() {
  using C = TTableOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TTableOptions")
      .Property(u"CellPadding", &C::CellPadding, &C::SetCellPadding).Default(4)
      .Property(u"CellSpacing", &C::CellSpacing, &C::SetCellSpacing).Default(1)
      .Property(u"Border", &C::Border, &C::SetBorder).Default(1)
      .Property(u"AdvancedAttributes", &C::AdvancedAttributes, &C::SetAdvancedAttributes)
      .Property(u"OddRowBgColor", &C::OddRowBgColor, &C::SetOddRowBgColor)
      .Property(u"HeadersRowFontColor", &C::HeadersRowFontColor, &C::SetHeadersRowFontColor)
      .Property(u"TableFontColor", &C::TableFontColor, &C::SetTableFontColor)
      .Property(u"TableBgColor", &C::TableBgColor, &C::SetTableBgColor)
      .Property(u"HeadersRowBgColor", &C::HeadersRowBgColor, &C::SetHeadersRowBgColor)
      .Property(u"BorderColor", &C::BorderColor, &C::SetBorderColor).Default(clWhite)
      .Property(u"BackgroundFileName", &C::BackgroundFileName, &C::SetBackgroundFileName)
      .Build();
  return info;
}

TTableOptions::TTableOptions() : FAdvancedAttributes(std::make_unique<TStringList>()) {}

TTableOptions::~TTableOptions() = default;

void TTableOptions::Assign(TPersistent* Source) {
  auto* o = dynamic_cast<TTableOptions*>(Source);
  if (!o) return;
  FCellPadding = o->FCellPadding;
  FCellSpacing = o->FCellSpacing;
  FBorder = o->FBorder;
  FAdvancedAttributes->Assign(o->FAdvancedAttributes.get());
  FOddRowBgColor = o->FOddRowBgColor;
  FHeadersRowFontColor = o->FHeadersRowFontColor;
  FTableFontColor = o->FTableFontColor;
  FTableBgColor = o->FTableBgColor;
  FHeadersRowBgColor = o->FHeadersRowBgColor;
  FBorderColor = o->FBorderColor;
  FBackgroundFileName = o->FBackgroundFileName;
}

void TTableOptions::SaveToIniFile(TQIniFile* IniFile, const String&) {
  IniFile->WriteInteger(kHTMLSection, u"CellPadding", FCellPadding);
  IniFile->WriteInteger(kHTMLSection, u"CellSpacing", FCellSpacing);
  IniFile->WriteInteger(kHTMLSection, u"BorderWidth", FBorder);
  IniFile->WriteString(kHTMLSection, u"TableBackground", FBackgroundFileName);
  IniFile->WriteString(kHTMLSection, u"TableAdvanced", FAdvancedAttributes->Text());
  IniFile->WriteString(kHTMLSection, u"OddRowBackgroundColor", ColorToString(FOddRowBgColor));
  IniFile->WriteString(kHTMLSection, u"HeadFontColor", ColorToString(FHeadersRowFontColor));
  IniFile->WriteString(kHTMLSection, u"DataFontColor", ColorToString(FTableFontColor));
  // The table colour is saved as that of the even rows, which is how BeginExport uses it in the
  // .TrRows rule.
  IniFile->WriteString(kHTMLSection, u"EvenRowBackgroundColor", ColorToString(FTableBgColor));
  IniFile->WriteString(kHTMLSection, u"HeadBackgroundColor", ColorToString(FHeadersRowBgColor));
}

void TTableOptions::LoadFromIniFile(TQIniFile* IniFile, const String&) {
  const RHTMLTemplate& classic = kTemplates[htClassic];
  // The same fallback as in THTMLOptions: a missing key gives the Classic template's colour.
  auto color = [IniFile](const char16_t* key, unsigned rgb) {
    return StringToColor(IniFile->ReadString(kHTMLSection, key, ColorToString(SwapRedBlue(rgb))));
  };
  // The fallbacks 4, 1 and 1 equal the defaults declared in StaticClassInfo; change them together.
  FCellPadding = IniFile->ReadInteger(kHTMLSection, u"CellPadding", 4);
  FCellSpacing = IniFile->ReadInteger(kHTMLSection, u"CellSpacing", 1);
  FBorder = IniFile->ReadInteger(kHTMLSection, u"BorderWidth", 1);
  FBackgroundFileName = IniFile->ReadString(kHTMLSection, u"TableBackground", u"");
  FAdvancedAttributes->SetText(IniFile->ReadString(kHTMLSection, u"TableAdvanced", u""));
  FOddRowBgColor = color(u"OddRowBackgroundColor", classic.ROddRowBgColor);
  FHeadersRowFontColor = color(u"HeadFontColor", classic.RHeadersRowFontColor);
  FTableFontColor = color(u"DataFontColor", classic.RTableFontColor);
  FTableBgColor = color(u"EvenRowBackgroundColor", classic.RTableBgColor);
  FHeadersRowBgColor = color(u"HeadBackgroundColor", classic.RHeadersRowBgColor);
}

// ---- TQHTMLWriter ------------------------------------------------------------------------------------

void TQHTMLWriter::DoWrite(const String& S) {
  // The owner's CharsetType decides the encoding, so without an owner the text is dropped.
  if (Owner()) WriteEncodedText(Output(), S, Owner()->CharsetType());
}

void TQHTMLWriter::WriteTITLE(const String& ATitle) { WriteLn(u" <Title>" + EscapeHTMLText(ATitle) + u"</Title>"); }

void TQHTMLWriter::WriteCSSLink(const String& FileName) {
  // Escaping comes last, so that a quote in the file name cannot end the href attribute.
  WriteLn(u" <link rel=\"stylesheet\" type=\"text/css\" href=\"" + EscapeHTMLText(HTMLLinkTarget(FileName)) + u"\">");
}

void TQHTMLWriter::WriteUnicodeCharset(TQExportCharsetType UniType) {
  String name;
  // The name has to agree with the encoding DoWrite uses; both come from the export's CharsetType.
  // The local kinds are named after the code pages the system reports at this moment.
  switch (UniType) {
    case ectUTF8: name = u"UTF-8"; break;
    case ectUTF16: name = u"UTF-16"; break;
    case ectUTF32: name = u"UTF-32"; break;
    case ectLocalANSI: name = CodePageCharsetName(GetACP()); break;
    case ectLocalOEM: name = CodePageCharsetName(GetOEMCP()); break;
    case ectLocalMAC: name = CodePageCharsetName(GetMACCP()); break;
  }
  WriteLn(u"<META http-equiv=\"content-type\" content=\"text/html; charset=" + name + u"\">");
}

void TQHTMLWriter::WriteTABLE(Integer BorderWidth, Integer CellPadding, const String& BackgroundFileName,
                              Integer CellSpacing) {
  String line = u"<Table Border=\"" + IntToStr(BorderWidth) + u"\" Cellpadding=\"" + IntToStr(CellPadding) +
                u"\" Cellspacing=\"" + IntToStr(CellSpacing) + u"\"";
  // The same test as TableBackgroundExists, by which BeginExport leaves out the cell colours: a
  // picture that cannot be found is not linked, and the colours stay.
  if (!BackgroundFileName.empty() && FileExists(BackgroundFileName))
    line += u" Background=\"" + EscapeHTMLText(HTMLLinkTarget(BackgroundFileName)) + u"\"";
  WriteLn(line + u">");
}

void TQHTMLWriter::WriteCaptionRowTD(const String& Data) { WriteLn(u"    <td class=\"ThRows\">" + Data + u"</td>"); }
// The opening tag is left unfinished here and for even rows: Data must bring the remaining
// attributes and the closing bracket before the text, in the form GetColData returns. Captions
// take plain cell content instead.
void TQHTMLWriter::WriteOddRowTD(const String& Data) { WriteLn(u"    <td class=\"TrOdd\"" + Data + u"</td>"); }
void TQHTMLWriter::WriteEvenRowTD(const String& Data) { WriteLn(u"    <td class=\"TrRows\"" + Data + u"</td>"); }

String TQHTMLWriter::AlignToStr(TQExportColAlign Value) {
  switch (Value) {
    case ecaLeft: return u"Left";
    case ecaCenter: return u"Center";
    case ecaRight: return u"Right";
  }
  // Reached only for a value outside the enumeration, which gives an empty text.
  return String();
}

// ---- TQExport4HTML ------------------------------------------------------------------------------------

const TClassInfo& TQExport4HTML::StaticClassInfo() {
  using C = TQExport4HTML;
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4HTML")
      .Property(u"UsingCSS", &C::UsingCSS, &C::SetUsingCSS).Default(usInternal)
      .Property(u"CSSFileName", &C::CSSFileName, &C::SetCSSFileName)
      .Property(u"OverwriteCSSFile", &C::OverwriteCSSFile, &C::SetOverwriteCSSFile).Default(true)
      .Property(u"TableOptions", &C::TableOptions, &C::SetTableOptions)
      .Property(u"HTMLOptions", &C::HTMLOptions, &C::SetHTMLOptions)
      .Property(u"HTMLTemplate", &C::HTMLTemplate, &C::SetHTMLTemplate).Default(htClassic)
      .Property(u"MaxRecords", &C::MaxRecords, &C::SetMaxRecords).Default(0)
      .Property(u"GenerateIndex", &C::GenerateIndex, &C::SetGenerateIndex).Default(false)
      .Property(u"Navigation", &C::Navigation, &C::SetNavigation)
      .Property(u"BoolAsCheckBox", &C::BoolAsCheckBox, &C::SetBoolAsCheckBox).Default(false)
      .Property(u"InterpretTags", &C::InterpretTags, &C::SetInterpretTags).Default(true)
      .Property(u"Title", &C::Title, &C::SetTitle)
      .Property(u"ColumnsAlign", &C::ColumnsAlign, &C::SetColumnsAlign)
      .Property(u"OnGetCellParams", &C::OnGetCellParams)
      .Build();
  return info;
}

TQExport4HTML::TQExport4HTML(TComponent* AOwner)
    : TQExport4FormatText(AOwner),
      FNavigation(std::make_unique<TQExportHTMLNavigation>()),
      FHTMLOptions(std::make_unique<THTMLOptions>()),
      FTableOptions(std::make_unique<TTableOptions>()),
      SStyle(std::make_unique<TStringList>()) {
  // WritePageHead and WritePageEnd write these lists on each page, so a page starts and ends with
  // a line break until the lists are changed.
  Header()->Add(u"<br>");
  Footer()->Add(u"<br>");
  // Needs the option objects created above, since ApplyTemplate writes into them.
  SetHTMLTemplate(htClassic);
}

TQExport4HTML::~TQExport4HTML() = default;

void TQExport4HTML::SetHTMLTemplate(THTMLTemplate Value) {
  // A number outside the list (an options file, a cast) names no template: nothing changes.
  if (Value == FHTMLTemplate || Value < htBW || Value > htCustom) return;
  FHTMLTemplate = Value;
  // htCustom only records the choice: the colours and font set so far stay in force.
  if (Value != htCustom) ApplyTemplate();
}

void TQExport4HTML::ApplyTemplate() {
  // Overwrites colours and the font name, even those set by hand. The font size, the border colour
  // and the table's measurements are left alone. FHTMLTemplate must not be htCustom here.
  const RHTMLTemplate& t = kTemplates[FHTMLTemplate];
  FHTMLOptions->SetBackgroundColor(SwapRedBlue(t.RBackgroundColor));
  FHTMLOptions->SetLinkColor(SwapRedBlue(t.RLinkColor));
  FHTMLOptions->SetVLinkColor(SwapRedBlue(t.RVLinkColor));
  FHTMLOptions->SetALinkColor(SwapRedBlue(t.RALinkColor));
  FHTMLOptions->TextFont()->SetColor(SwapRedBlue(t.RDefaultTextColor));
  FHTMLOptions->TextFont()->SetName(u"Arial");
  FTableOptions->SetHeadersRowBgColor(SwapRedBlue(t.RHeadersRowBgColor));
  FTableOptions->SetHeadersRowFontColor(SwapRedBlue(t.RHeadersRowFontColor));
  FTableOptions->SetTableBgColor(SwapRedBlue(t.RTableBgColor));
  FTableOptions->SetTableFontColor(SwapRedBlue(t.RTableFontColor));
  FTableOptions->SetOddRowBgColor(SwapRedBlue(t.ROddRowBgColor));
}

void TQExport4HTML::SaveTemplateToFile(const String& FileName) {
  TQIniFile ini(FileName);
  const char16_t* html = u"HTML options";
  const char16_t* table = u"Table options";
  // Colours are written as the number of the TColor, with red in the low byte, so pure red is
  // stored as 255.
  ini.WriteInteger(html, u"Background-color", FHTMLOptions->BackgroundColor());
  ini.WriteInteger(html, u"Font-color", FHTMLOptions->TextFont()->Color());
  ini.WriteString(html, u"Font-family", FHTMLOptions->TextFont()->Name());
  ini.WriteInteger(html, u"Font-size", FHTMLOptions->TextFont()->Size());
  ini.WriteInteger(html, u"LinkColor", FHTMLOptions->LinkColor());
  ini.WriteInteger(html, u"VLinkColor", FHTMLOptions->VLinkColor());
  ini.WriteInteger(html, u"ALinkColor", FHTMLOptions->ALinkColor());
  ini.WriteInteger(table, u"Header-bgcolor", FTableOptions->HeadersRowBgColor());
  ini.WriteInteger(table, u"Header-color", FTableOptions->HeadersRowFontColor());
  ini.WriteInteger(table, u"Table-color", FTableOptions->TableFontColor());
  ini.WriteInteger(table, u"Even_row-bgcolor", FTableOptions->TableBgColor());
  ini.WriteInteger(table, u"Odd_row-bgcolor", FTableOptions->OddRowBgColor());
  ini.WriteInteger(table, u"Border-color", FTableOptions->BorderColor());
  ini.UpdateFile();
}

void TQExport4HTML::LoadTemplateFromFile(const String& FileName) {
  TQIniFile ini(FileName);
  const char16_t* html = u"HTML options";
  const char16_t* table = u"Table options";
  THTMLOptions* h = FHTMLOptions.get();
  TTableOptions* t = FTableOptions.get();
  // Each value is read with the current one as its fallback, so a key the file lacks leaves that
  // setting unchanged.
  h->SetBackgroundColor(ini.ReadInteger(html, u"Background-color", h->BackgroundColor()));
  h->TextFont()->SetColor(ini.ReadInteger(html, u"Font-color", h->TextFont()->Color()));
  h->TextFont()->SetName(ini.ReadString(html, u"Font-family", h->TextFont()->Name()));
  h->TextFont()->SetSize(ini.ReadInteger(html, u"Font-size", h->TextFont()->Size()));
  h->SetLinkColor(ini.ReadInteger(html, u"LinkColor", h->LinkColor()));
  h->SetVLinkColor(ini.ReadInteger(html, u"VLinkColor", h->VLinkColor()));
  h->SetALinkColor(ini.ReadInteger(html, u"ALinkColor", h->ALinkColor()));
  t->SetHeadersRowBgColor(ini.ReadInteger(table, u"Header-bgcolor", t->HeadersRowBgColor()));
  t->SetHeadersRowFontColor(ini.ReadInteger(table, u"Header-color", t->HeadersRowFontColor()));
  t->SetTableFontColor(ini.ReadInteger(table, u"Table-color", t->TableFontColor()));
  t->SetTableBgColor(ini.ReadInteger(table, u"Even_row-bgcolor", t->TableBgColor()));
  t->SetOddRowBgColor(ini.ReadInteger(table, u"Odd_row-bgcolor", t->OddRowBgColor()));
  t->SetBorderColor(ini.ReadInteger(table, u"Border-color", t->BorderColor()));
}

TQExportCharSet TQExport4HTML::GetSpecialCharacters() {
  TQExportCharSet set;
  // The same four characters that NormalString turns into entities.
  for (Char c : {u'"', u'&', u'<', u'>'}) set.set(c);
  return set;
}

String TQExport4HTML::NormalString(const String& S) {
  String out;
  // A quarter more than the source leaves room for some entities and saves reallocations; the
  // result may still grow past it.
  out.reserve(S.size() + S.size() / 4);
  for (std::size_t i = 0; i < S.size(); ++i) {
    const Char c = S[i];
    if (c == u' ') {
      out += u"&#160;";
      continue;
    }
    // Without FInterpretTags the text counts as markup already, so the characters handled below,
    // CR LF included, go out unchanged.
    if (!FInterpretTags) {
      out += c;
      continue;
    }
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'>': out += u"&gt;"; break;
      case u'<': out += u"&lt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\r':
        // A CR LF pair becomes one line break, and ++i skips its LF. A CR or LF standing alone is
        // copied as it is.
        if (i + 1 < S.size() && S[i + 1] == u'\n') {
          out += u"<br>";
          ++i;
        } else {
          out += c;
        }
        break;
      default: out += c;
    }
  }
  return out;
}

bool TQExport4HTML::TableBackgroundExists() const {
  // BeginExport asks this to decide whether cells get a background colour.
  return !FTableOptions->BackgroundFileName().empty() && FileExists(FTableOptions->BackgroundFileName());
}

void TQExport4HTML::BuildFontStyle(Integer Indent) {
  // An option contained in DefaultOptions leaves its declaration out, so the browser's own choice
  // applies. Indent only shapes the text of the rule: 9 for the body, 12 for the cells.
  const String blanks(Indent, u' ');
  if (!FHTMLOptions->DefaultOptions().Contains(doFontName))
    SStyle->Add(blanks + u"font-family: " + FHTMLOptions->TextFont()->Name() + u";");
  if (!FHTMLOptions->DefaultOptions().Contains(doFontSize))
    SStyle->Add(blanks + u"font-size: " + IntToStr(FHTMLOptions->TextFont()->Size()) + u"pt;");
}

void TQExport4HTML::BeginExport() {
  TQExport4FormatText::BeginExport();
  // Pages and flags left by an earlier run of the same object would otherwise make this one skip
  // its head or table.
  FPages.clear();
  FHeadWritten = FTableOpen = false;
  // Decided now: while paging, the export's own stream is closed once the first page opens.
  const auto* file = dynamic_cast<TFileStream*>(GetWriter()->Stream());
  // Any other kind of stream gives no files to spread the output over: paging stays off and the
  // style goes into the page head, whatever FUsingCSS says.
  FToFile = file != nullptr;
  // The index of the pages goes into the file the export started in.
  FMainFile = file ? std::make_unique<TFileStream>(file->Handle(), file->FileName()) : nullptr;
  FPaging = FMaxRecords > 0 && FToFile;
  FPageFirstRecord = 0;
  SStyle->Clear();
  const THTMLOptions* h = FHTMLOptions.get();
  const TTableOptions* t = FTableOptions.get();
  // The BODY rule stays open until the brace added below, so that the font and picture lines fall
  // inside it. The picture must follow "background:", because that shorthand resets
  // background-image.
  SStyle->Add(u"  BODY { background: " + HTMLColor(h->BackgroundColor()) + u"; color: " +
              HTMLColor(h->TextFont()->Color()) + u";");
  BuildFontStyle(9);
  if (!h->BackgroundFileName().empty())
    SStyle->Add(u"background-image: url(" + HTMLLinkTarget(h->BackgroundFileName()) + u");");
  SStyle->Add(u"  }");
  // The order matters: the three selectors weigh the same in CSS, so the last one that matches
  // wins, and a link being pressed has to end up with the active colour.
  SStyle->Add(u"  A:link { color: " + HTMLColor(h->LinkColor()) + u" }");
  SStyle->Add(u"  A:visited { color: " + HTMLColor(h->VLinkColor()) + u" }");
  SStyle->Add(u"  A:active { color: " + HTMLColor(h->ALinkColor()) + u" }");
  // White stands for no border colour: there is then no .TrBC rule and no outer table in
  // WriteTableStart.
  FUseBorderColor = t->BorderColor() != clWhite;
  const bool background = TableBackgroundExists();
  auto block = [&](const String& open, TColor bg, TColor fg, bool bold) {
    SStyle->Add(open);
    // With a table picture in place the cells get no colour of their own, which would cover it.
    if (!background) SStyle->Add(u"            background-color: " + HTMLColor(bg) + u";");
    SStyle->Add(u"            color: " + HTMLColor(fg) + u";");
    if (bold) SStyle->Add(u"            font-weight: bold; text-align: center;");
    BuildFontStyle(12);
    SStyle->Add(u"  }");
  };
  if (AllowCaptions()) block(u"  .ThRows { ", t->HeadersRowBgColor(), t->HeadersRowFontColor(), true);
  // Even and odd rows share the font colour and differ only in their background.
  block(u"  .TrRows {", t->TableBgColor(), t->TableFontColor(), false);
  block(u"  .TrOdd  {", t->OddRowBgColor(), t->TableFontColor(), false);
  if (FUseBorderColor) SStyle->Add(u"  .TrBC { background-color: " + HTMLColor(t->BorderColor()) + u" }");
  // Zero makes WriteDataRow start a page at the first row written, even if that row's counter is
  // no multiple of FMaxRecords.
  FCurrPass = 0;
}

// Writes everything that comes before the table. SStyle must have been filled by BeginExport, and
// FHeadWritten, set at the end, tells later steps that this page has its head.
void TQExport4HTML::WritePageHead(const String& FileName) {
  TQHTMLWriter* w = Writer();
  w->StartHTML();
  w->StartHEAD();
  w->WriteUnicodeCharset(CharsetType());
  w->WriteTITLE(Title());
  if (FUsingCSS == usInternal || !FToFile) {
    w->StartSTYLE();
    for (Integer i = 0; i < SStyle->Count(); ++i) w->WriteLn(SStyle->Strings(i));
    w->EndSTYLE();
  } else {
    // Derived from the first page's name and then kept, so later pages link the same sheet:
    // "report.html" gives "report.css".
    if (FCSSFileName.empty()) FCSSFileName = ChangeFileExt(FileName, u".css");
    w->WriteCSSLink(CSSLinkTarget(FileName));
    // With FOverwriteCSSFile off an existing sheet is kept, so one edited by hand survives the
    // export.
    if (!FileExists(FCSSFileName) || FOverwriteCSSFile) {
      WriteCompanionFile(FCSSFileName, [this](TStream& File) {
        // The sheet is encoded in the local ANSI code page, whatever charset the page itself uses.
        for (Integer i = 0; i < SStyle->Count(); ++i) WriteEncodedText(&File, SStyle->Strings(i) + u"\r\n", ectLocalANSI);
      });
    }
  }
  w->EndHEAD();
  w->StartBODY();
  // Remembers the place right after the body is opened, ahead of the header lines. Without paging
  // there is no entry to fill.
  if (!FPages.empty()) FPages.back().FTopLocationLinkPos = w->Output()->Position();
  for (Integer i = 0; i < Header()->Count(); ++i) w->WriteLn(Header()->Strings(i));
  FHeadWritten = true;
}

void TQExport4HTML::BeforeExport() {
  TQExport4FormatText::BeforeExport();
  // Without records no WriteDataRow call would write the head, so it is done here. AfterExport
  // then finds FHeadWritten set and does not repeat it.
  if (IsExportSourceEmpty(SourceRefs())) WritePageHead(WrittenFileName());
}

void TQExport4HTML::WriteTableStart() {
  TQHTMLWriter* w = Writer();
  // The border colour is the background of an outer table with a single cell, and the real table
  // sits in that cell. WritePageEnd has to close both, the inner one first.
  if (FUseBorderColor) {
    w->WriteLn(u"<Table cellspacing=0 cellpadding=0 class=\"TrBC\">");
    w->WriteLn(u"<tr><td>");
  }
  // The form holds the whole table: a form between a table and its rows is no valid markup.
  if (FBoolAsCheckBox) w->StartFORM();
  w->WriteTABLE(FTableOptions->Border(), FTableOptions->CellPadding(), FTableOptions->BackgroundFileName(),
                FTableOptions->CellSpacing());
  if (AllowCaptions()) {
    w->WriteLn(u"  <tr>");
    for (Integer i = 0; i < Columns()->Count(); ++i) w->WriteCaptionRowTD(GetColCaption(i));
    w->WriteLn(u"  </tr>");
  }
  FTableOpen = true;
}

void TQExport4HTML::WritePageEnd() {
  TQHTMLWriter* w = Writer();
  // A page that never got a head is still finished as a complete document.
  if (!FHeadWritten) WritePageHead(WrittenFileName());
  // Closed in the reverse order of WriteTableStart: table, form, outer table. FBoolAsCheckBox and
  // FUseBorderColor must not change while a table is open, or the opening and closing tags no
  // longer pair up.
  if (FTableOpen) {
    w->EndTABLE();
    if (FBoolAsCheckBox) w->EndFORM();
    if (FUseBorderColor) {
      w->WriteLn(u"</td></tr>");
      w->EndTABLE();
    }
    FTableOpen = false;
  }
  for (Integer i = 0; i < Footer()->Count(); ++i) w->WriteLn(Footer()->Strings(i));
  // The place after the footer lines and before the body is closed, the counterpart of the
  // position taken in WritePageHead.
  if (!FPages.empty()) FPages.back().FBottomLocationLinkPos = w->Output()->Position();
  w->EndBODY();
  w->EndHTML();
  // Lets the next page write a head of its own.
  FHeadWritten = false;
}

void TQExport4HTML::WriteDataRow() {
  const Integer counter = RecordCounter();
  // A row left out where a page would start: the page starts with the next row written.
  if (FPaging && (counter % FMaxRecords == 0 || FCurrPass == 0)) {
    StartPage();
    // Must be set before the cells are built, because GetColData works out the row's colour from
    // it.
    FPageFirstRecord = counter;
  } else if (!FTableOpen) {
    if (!FHeadWritten) WritePageHead(WrittenFileName());
    WriteTableStart();
  }
  TQHTMLWriter* w = Writer();
  // Counted from the page's first row, so each page begins with an odd row: if that row has
  // counter 10, then 10 is odd and 11 is even. GetColData repeats this formula, and the two must
  // stay alike.
  const bool odd = (counter - FPageFirstRecord) % 2 == 0;
  w->WriteLn(u"  <tr>");
  for (Integer i = 0; i < ExportRow()->Count(); ++i) {
    const String data = GetExportedValue(ExportRow()->Get(i));
    odd ? w->WriteOddRowTD(data) : w->WriteEvenRowTD(data);
  }
  w->WriteLn(u"  </tr>");
}

String TQExport4HTML::GetColData(const String& Value, TQExportColumn* Column) {
  String text = Value;
  TQExportColAlign align = Column->ColAlign();
  if (Column->ColType() == ectBoolean && FBoolAsCheckBox) {
    // SameText ignores case. A value that matches neither text stays as text.
    if (SameText(text, Formats()->BooleanFalse())) text = u"<Input type=\"checkbox\"/>";
    else if (SameText(text, Formats()->BooleanTrue())) text = u"<Input type=\"checkbox\" checked=\"\"/>";
  }
  // A non-breaking blank gives the cell some content, as browsers may draw an empty cell without
  // its border.
  if (text.empty()) text = u"&nbsp;";
  // The result continues the unfinished tag of WriteOddRowTD and WriteEvenRowTD: attributes first,
  // then the closing bracket, then the text. A left-aligned 42 gives " align=Left>42".
  String attributes = u" align=";
  // Without a handler nothing can differ from the row's defaults: no style to build.
  if (!OnGetCellParams) return attributes + Writer()->AlignToStr(align) + u">" + text;
  const bool oddRow = (RecordCounter() - FPageFirstRecord) % 2 == 0;
  const TColor rowBackground = oddRow ? FTableOptions->OddRowBgColor() : FTableOptions->TableBgColor();
  TColor background = rowBackground;
  // The handler works on a copy of the page font, so its changes affect this cell only and the
  // page font remains as the standard to compare with.
  TFont font;
  TFont* page = FHTMLOptions->TextFont();
  font.Assign(page);
  DoGetCellParams(RecordCounter(), Column->Index(), text, align, &font, background);
  String style;
  auto add = [&style](const String& declaration) { style += declaration + u" "; };
  // Only what differs from the row and the page becomes inline style, so a cell the handler left
  // alone adds none.
  if (background != rowBackground) add(u"background-color: " + HTMLColor(background) + u";");
  if (!SameText(font.Name(), page->Name())) add(u"font-family: " + font.Name() + u";");
  if (font.Size() != page->Size()) add(u"font-size: " + IntToStr(font.Size()) + u"pt;");
  if (font.Color() != page->Color()) add(u"color: " + HTMLColor(font.Color()) + u";");
  const TFontStyles mine = font.Style(), theirs = page->Style();
  auto styleFlag = [&](TFontStyle flag, const char16_t* property, const char16_t* on, const char16_t* off) {
    // The "off" value is needed as well as the "on" value: a cell that is not bold on a bold page
    // has to say "font-weight: normal", or it would inherit the bold.
    if (mine.Contains(flag) != theirs.Contains(flag))
      add(String(property) + u": " + (mine.Contains(flag) ? on : off) + u";");
  };
  styleFlag(fsBold, u"font-weight", u"bold", u"normal");
  styleFlag(fsItalic, u"font-style", u"italic", u"normal");
  styleFlag(fsUnderline, u"text-decoration", u"underline", u"none");
  attributes += Writer()->AlignToStr(align);
  // Each declaration ends in "; ", so cutting two characters removes the last separator: "color:
  // #ff0000; " becomes "color: #ff0000". Escaping keeps a quote in a font name from ending the
  // attribute.
  if (!style.empty()) attributes += u" style=\"" + EscapeHTMLText(style.substr(0, style.size() - 2)) + u"\"";
  return attributes + u">" + text;
}

void TQExport4HTML::AfterExport() {
  // Without rows the table still shows its captions.
  if (!FTableOpen && FPages.empty()) {
    // For an empty source BeforeExport has already written the head, and a second one would spoil
    // the page.
    if (!FHeadWritten) WritePageHead(WrittenFileName());
    WriteTableStart();
  }
  // Closes the last page, or the only one.
  WritePageEnd();
  TQExport4FormatText::AfterExport();
}

void TQExport4HTML::Execute() {
  WithStampedFileName([this] {
    // The folder has to exist before files are created in it.
    ForceFileFolder(FileName());
    ReplaceExportFiles([this](TFileReplacement& File) {
      try {
        // The stream is built on File's handle, so it must be gone when this callback ends, on
        // either path: ClosePageStream drops it after success, the catch block after a failure.
        FStr = std::make_unique<TBufferedFileStream>(File.Handle(), File.Target());
        ExportToStream(FStr.get());
        ClosePageStream();
      } catch (...) {
        FStr.reset();
        // Passed on so that ReplaceExportFiles learns of the failure.
        throw;
      }
    });
    ShowResult();
  });
}

void TQExport4HTML::ClosePageStream() {
  // May be called when no stream is open.
  if (!FStr) return;
  // Flushed by a call of its own, where a write error can still be thrown; a destructor could not
  // pass it on.
  FStr->FlushBuffer();
  FStr.reset();
}

// Beside the page the style sheet is linked by its name alone, so the pages can move with it.
String TQExport4HTML::CSSLinkTarget(const String& Page) const {
  // For the sheet "out/s.css", the page "out/p.html" links "s.css", while a page in another folder
  // links "out/s.css" as it stands.
  return ExtractFileDir(FCSSFileName) == ExtractFileDir(Page) ? ExtractFileName(FCSSFileName) : FCSSFileName;
}

String TQExport4HTML::FirstPageIfNoIndex(const String& Name) {
  if (FMaxRecords > 0 && !FGenerateIndex) {
    // With paging and no index the rows are in the numbered files, so the first of them is opened
    // in place of Name. It is checked for because an export without rows writes to Name itself.
    const String first = MakeNumberedFileName(Name, 1, 2);
    if (FileExists(first)) return first;
  }
  return Name;
}

// Showing and printing choose their file by the same rule, each starting from the name its base
// method gives.
String TQExport4HTML::GetShowFileName() { return FirstPageIfNoIndex(TQExport4FormatText::GetShowFileName()); }
String TQExport4HTML::GetPrintFileName() { return FirstPageIfNoIndex(TQExport4FormatText::GetPrintFileName()); }

}  // namespace QExport4
