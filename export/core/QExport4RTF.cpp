/*
 * Writes the exported table as an RTF document. BeginExport puts out the file header, the font and
 * colour tables, the paper size, the header lines and a single row definition; the caption and
 * data rows then add only cells and \row, and EndExport adds the footer lines and closes the
 * document. For each piece of text a copy of the configured TrtfStyle is offered to an event, then
 * GetStyleStrings turns it into control words. The styles live in TRTFOptions and can be saved to
 * and loaded from an ini file.
 */
#include "export/core/QExport4RTF.h"

#include "export/core/QExport4IniFiles.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The constant exists for its initialiser, which registers the names when the program's static
// data is set up.
const bool kEnumNames = [] {
  RegisterEnum<TrtfTextAlignment>({u"talLeft", u"talRight", u"talCenter", u"talFill"});
  RegisterEnum<TrtfStripType>({u"stNone", u"stCol", u"stRow"});
  RegisterEnum<TQExportPageOrientation>({u"poPortrait", u"poLandscape"});
  return true;
}();

// \pard drops the paragraph settings of the cell before, so alignment and background do not carry
// over; \intbl then puts the paragraph back into the table.
constexpr char16_t kCellStart[] = u"\\pard\\intbl\\li30\\ri30";

// The pixel width of "X" in the font on a 96-dpi display.
Integer XWidthOnDisplay(TFont* Font) {
  TBitmap bitmap(1, 1);
  bitmap.Canvas()->Font()->Assign(Font);
  return bitmap.Canvas()->TextWidth(u"X");
}

// Each line break (CR LF, CR or LF) as a line break of the cell's text: readers ignore raw CR
// and LF.
String WithRTFLineBreaks(const String& Encoded) {
  String out;
  out.reserve(Encoded.size());
  for (std::size_t i = 0; i < Encoded.size(); ++i) {
    const Char c = Encoded[i];
    if (c != u'\r' && c != u'\n') {
      out += c;
      continue;
    }
    // Skips the LF of a pair, so CR LF gives one break, while LF CR gives two.
    if (c == u'\r' && i + 1 < Encoded.size() && Encoded[i + 1] == u'\n') ++i;
    // The blank ends the control word and is not shown: a, LF, b becomes a\line b.
    out += u"\\line ";
  }
  return out;
}

}  // namespace

// ---- TrtfStyle ---------------------------------------------------------------------------------------

const TClassInfo& TrtfStyle::StaticClassInfo() {
  using C = TrtfStyle;
  static const TClassInfo info = TClassBuilder<C, TCollectionItem>(u"TrtfStyle")
      .Property(u"Font", &C::Font, &C::SetFont)
      .Property(u"BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor).Default(clWhite)
      .Property(u"HighlightColor", &C::HighlightColor, &C::SetHighlightColor).Default(clWhite)
      .Property(u"AllowHighlight", &C::AllowHighlight, &C::SetAllowHighlight).Default(false)
      .Property(u"AllowBackground", &C::AllowBackground, &C::SetAllowBackground).Default(true)
      .Property(u"Alignment", &C::Alignment, &C::SetAlignment).Default(talLeft)
      .Build();
  return info;
}

// A null Collection makes a free-standing style, as TRTFOptions and the temporary copies for the
// style events use.
TrtfStyle::TrtfStyle(TCollection* Collection) : TCollectionItem(Collection), FFont(std::make_unique<TFont>()) {
  SetDefault();
}

// Starting point of a new style and of LoadFromIniFile, where it supplies the value of each key
// the file lacks.
void TrtfStyle::SetDefault() {
  FFont->SetName(u"Arial");
  FFont->SetSize(10);
  FFont->SetStyle(TFontStyles());
  FFont->SetColor(clBlack);
  FBackgroundColor = clWhite;
  FHighlightColor = clWhite;
  FAllowHighlight = true;
  FAllowBackground = true;
  FAlignment = talLeft;
}

void TrtfStyle::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TrtfStyle*>(Source)) {
    FFont->Assign(source->FFont.get());
    FBackgroundColor = source->FBackgroundColor;
    FHighlightColor = source->FHighlightColor;
    FAllowHighlight = source->FAllowHighlight;
    FAllowBackground = source->FAllowBackground;
    FAlignment = source->FAlignment;
    return;
  }
  TCollectionItem::Assign(Source);
}

// The keys must match those of LoadFromIniFile. The font style set is stored as four separate
// switches, the colours and the alignment as integers.
void TrtfStyle::SaveToIniFile(TQIniFile* IniFile, const String& Section) {
  IniFile->WriteString(Section, u"FontName", FFont->Name());
  IniFile->WriteInteger(Section, u"FontSize", FFont->Size());
  IniFile->WriteInteger(Section, u"FontColor", static_cast<Integer>(FFont->Color()));
  IniFile->WriteBool(Section, u"FontBold", FFont->Style().Contains(fsBold));
  IniFile->WriteBool(Section, u"FontItalic", FFont->Style().Contains(fsItalic));
  IniFile->WriteBool(Section, u"FontUnderline", FFont->Style().Contains(fsUnderline));
  IniFile->WriteBool(Section, u"FontStrikeOut", FFont->Style().Contains(fsStrikeOut));
  IniFile->WriteInteger(Section, u"BackgroundColor", static_cast<Integer>(FBackgroundColor));
  IniFile->WriteInteger(Section, u"HighlightColor", static_cast<Integer>(FHighlightColor));
  IniFile->WriteBool(Section, u"AllowHighlight", FAllowHighlight);
  IniFile->WriteBool(Section, u"AllowBackground", FAllowBackground);
  IniFile->WriteInteger(Section, u"Alignment", FAlignment);
}

void TrtfStyle::LoadFromIniFile(TQIniFile* IniFile, const String& Section) {
  SetDefault();
  FFont->SetName(IniFile->ReadString(Section, u"FontName", FFont->Name()));
  FFont->SetSize(IniFile->ReadInteger(Section, u"FontSize", FFont->Size()));
  FFont->SetColor(static_cast<TColor>(IniFile->ReadInteger(Section, u"FontColor", static_cast<Integer>(FFont->Color()))));
  TFontStyles style = FFont->Style();
  const std::pair<const char16_t*, TFontStyle> bits[] = {
      {u"FontBold", fsBold}, {u"FontItalic", fsItalic}, {u"FontUnderline", fsUnderline}, {u"FontStrikeOut", fsStrikeOut}};
  for (auto [key, bit] : bits) {
    if (IniFile->ReadBool(Section, key, style.Contains(bit)))
      style.Include(bit);
    else
      style.Exclude(bit);
  }
  FFont->SetStyle(style);
  FBackgroundColor = static_cast<TColor>(IniFile->ReadInteger(Section, u"BackgroundColor", static_cast<Integer>(FBackgroundColor)));
  FHighlightColor = static_cast<TColor>(IniFile->ReadInteger(Section, u"HighlightColor", static_cast<Integer>(FHighlightColor)));
  FAllowHighlight = IniFile->ReadBool(Section, u"AllowHighlight", FAllowHighlight);
  FAllowBackground = IniFile->ReadBool(Section, u"AllowBackground", FAllowBackground);
  FAlignment = ReadEnumeration(IniFile, Section, u"Alignment", FAlignment, talFill);
}

// ---- TrtfStyles ----------------------------------------------------------------------------------------

const TClassInfo& TrtfStyles::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TrtfStyles, TOwnedCollection>(u"TrtfStyles").Build();
  return info;
}

void TrtfStyles::SaveToIniFile(TQIniFile* IniFile, const String& SectionPrefix) {
  for (Integer i = 0; i < Count(); ++i) Items(i)->SaveToIniFile(IniFile, SectionPrefix + IntToStr(i));
}

// Replaces the whole collection. Any section whose name begins with the prefix, whatever its case,
// becomes a style, in the order ReadSections lists them and not by number; so no unrelated section
// may share the prefix.
void TrtfStyles::LoadFromIniFile(TQIniFile* IniFile, const String& SectionPrefix) {
  TStringList sections;
  IniFile->ReadSections(&sections);
  BeginUpdate();
  Clear();
  for (Integer i = 0; i < sections.Count(); ++i)
    if (SameText(sections.Strings(i).substr(0, SectionPrefix.size()), SectionPrefix)) Add()->LoadFromIniFile(IniFile, sections.Strings(i));
  EndUpdate();
}

// ---- TRTFOptions --------------------------------------------------------------------------------------

const TClassInfo& TRTFOptions::StaticClassInfo() {
  using C = TRTFOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TRTFOptions")
      .Property(u"CaptionAligns", &C::CaptionAligns, &C::SetCaptionAligns)
      .Property(u"CaptionStyle", &C::CaptionStyle, &C::SetCaptionStyle)
      .Property(u"DataStyle", &C::DataStyle, &C::SetDataStyle)
      .Property(u"PageOrientation", &C::PageOrientation, &C::SetPageOrientation).Default(poPortrait)
      .Property(u"StripStyles", &C::StripStyles, &C::SetStripStyles)
      .Property(u"StripType", &C::StripType, &C::SetStripType).Default(stNone)
      .Property(u"HeaderStyle", &C::HeaderStyle, &C::SetHeaderStyle)
      .Property(u"FooterStyle", &C::FooterStyle, &C::SetFooterStyle)
      .Build();
  return info;
}

TRTFOptions::TRTFOptions()
    : FCaptionAligns(std::make_unique<TStringList>()),
      FCaptionStyle(std::make_unique<TrtfStyle>(nullptr)),
      FDataStyle(std::make_unique<TrtfStyle>(nullptr)),
      FStripStyles(std::make_unique<TrtfStyles>(this)),
      FHeaderStyle(std::make_unique<TrtfStyle>(nullptr)),
      FFooterStyle(std::make_unique<TrtfStyle>(nullptr)) {
  // The caption starts from the data style's defaults, then turns bold and centred; later changes
  // to the data style do not reach it.
  FCaptionStyle->Assign(FDataStyle.get());
  FCaptionStyle->Font()->SetStyle(TFontStyles({fsBold}));
  FCaptionStyle->SetAlignment(talCenter);
}

void TRTFOptions::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TRTFOptions*>(Source)) {
    FCaptionAligns->Assign(source->FCaptionAligns.get());
    FCaptionStyle->Assign(source->FCaptionStyle.get());
    FDataStyle->Assign(source->FDataStyle.get());
    FPageOrientation = source->FPageOrientation;
    FStripStyles->Assign(source->FStripStyles.get());
    FStripType = source->FStripType;
    FHeaderStyle->Assign(source->FHeaderStyle.get());
    FFooterStyle->Assign(source->FFooterStyle.get());
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TQExport4RTF ----------------------------------------------------------------------------------------

const TClassInfo& TQExport4RTF::StaticClassInfo() {
  using C = TQExport4RTF;
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4RTF")
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Property(u"ColumnsWidth", &C::ColumnsWidth, &C::SetColumnsWidth)
      .Property(u"ColumnsAlign", &C::ColumnsAlign, &C::SetColumnsAlign)
      .Property(u"OnGetHeaderStyle", &C::OnGetHeaderStyle)
      .Property(u"OnGetCaptionStyle", &C::OnGetCaptionStyle)
      .Property(u"OnGetDataStyle", &C::OnGetDataStyle)
      .Property(u"OnGetFooterStyle", &C::OnGetFooterStyle)
      .Build();
  return info;
}

TQExport4RTF::TQExport4RTF(TComponent* AOwner) : TQExport4FormatText(AOwner), FOptions(std::make_unique<TRTFOptions>()) {}

// Joins the character formatting and adds the blank that ends the last control word: flags \b\i
// alone give \b\i and a blank. An empty run gets none, as that blank would appear in the text.
String TQExport4RTF::TStyleStrings::Run() const {
  const String run = Font + Color + Flags;
  return run.empty() ? run : run + u" ";
}

// Turns a style into control words, with the writer supplying the font and colour parts.
// Background and Highlight stay empty when the style does not allow them, so callers can append
// them unconditionally.
TQExport4RTF::TStyleStrings TQExport4RTF::GetStyleStrings(TrtfStyle* Style) {
  TStyleStrings s;
  switch (Style->Alignment()) {
    case talRight: s.Alignment = u"\\qr"; break;
    case talCenter: s.Alignment = u"\\qc"; break;
    case talFill: s.Alignment = u"\\qj"; break;
    default: s.Alignment = u"\\ql"; break;
  }
  Writer()->SetFont(Style->Font(), false, s.Font);
  s.Color = Writer()->GetColorText(Style->Font()->Color(), ctText);
  const TFontStyles flags = Style->Font()->Style();
  if (flags.Contains(fsBold)) s.Flags += u"\\b";
  if (flags.Contains(fsItalic)) s.Flags += u"\\i";
  if (flags.Contains(fsUnderline)) s.Flags += u"\\ul";
  if (flags.Contains(fsStrikeOut)) s.Flags += u"\\strike";
  if (Style->AllowBackground()) s.Background = Writer()->GetColorText(Style->BackgroundColor(), ctBackground);
  if (Style->AllowHighlight()) s.Highlight = Writer()->GetColorText(Style->HighlightColor(), ctHighlight);
  return s;
}

// Writes header or footer lines as paragraphs outside the table. The event changes only the local
// copy, so the options keep their values. It is raised before the line count is checked, hence
// also for an empty block, of which nothing is written.
void TQExport4RTF::WriteTextBlock(TStrings* Lines, TrtfStyle* Style, const TrtfGetStyleEvent& OnGetStyle, bool IsFooter) {
  TrtfStyle style(nullptr);
  style.Assign(Style);
  if (OnGetStyle) OnGetStyle(this, &style);
  TStyleStrings s = GetStyleStrings(&style);
  if (!s.Background.empty()) s.Background += u" ";
  if (Lines->Count() == 0) return;
  if (IsFooter) Writer()->WritePara();
  // The outer group carries what holds for the whole block; each line gets a group of its own, so
  // its highlight and font end with it.
  Writer()->WriteLn(u"{" + s.Alignment + s.Background);
  for (Integer i = 0; i < Lines->Count(); ++i) {
    Writer()->WriteLn(u"{" + s.Highlight + s.Run() + RTFEncodedText(NormalString(Lines->Strings(i))) + u"}");
    Writer()->WritePara();
  }
  Writer()->WriteLn(u"}");
}

void TQExport4RTF::BeginExport() {
  TQExport4FormatText::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  TQRTFWriter* w = Writer();
  w->WriteBOF();
  w->WriteHeader();
  // The caption and data fonts go in before the table is written. Each number is the list size
  // before the insertion, that is, the index the font is about to take.
  for (TrtfStyle* style : {FOptions->CaptionStyle(), FOptions->DataStyle()}) {
    TRTFFontTableItem font;
    font.FontNumber = static_cast<Integer>(w->Fonts().size());
    font.FontFamily = u"nil";
    font.FontName = style->Font()->Name();
    w->AddFont(font);
  }
  w->WriteFontTable();
  w->AddColor(TRTFColorTableItem::FromColor(clBlack));
  w->WriteColorTable();
  String fontStr;
  w->SetFont(FOptions->DataStyle()->Font(), true, fontStr);
  // Landscape exchanges the two paper measures as well as setting \landscape: 16838 by 11906 twips
  // in place of 11906 by 16838.
  if (FOptions->PageOrientation() == poLandscape) {
    w->WriteLn(u"\\landscape");
    w->WriteLn(u"\\paperw16838");
    w->WriteLn(u"\\paperh11906");
  } else {
    w->WriteLn(u"\\paperw11906");
    w->WriteLn(u"\\paperh16838");
  }
  WriteTextBlock(Header(), FOptions->HeaderStyle(), OnGetHeaderStyle, false);
  w->WritePara();
  // Written once, after the header lines: RTF rows keep the last definition until another \trowd,
  // so the row methods need not repeat it.
  WriteRowDefinition();
}

// \cellx takes the right edge of a cell, not its width, so the widths are summed from the left
// start of 36 twips. At 96 dpi a pixel is 15 twips: if X is 9 pixels wide in the caption font, a
// character counts 9 * 15 + 10 = 145 twips, and columns of 10 and 5 characters end at 1486 and
// 2211.
void TQExport4RTF::WriteRowDefinition() {
  Writer()->WriteLn(u"\\trowd\\trql\\trgaph0\\trleft36");
  const Integer twipsPerChar = XWidthOnDisplay(FOptions->CaptionStyle()->Font()) * 15 + 10;
  Integer edge = 36;
  for (Integer i = 0; i < Columns()->Count(); ++i) {
    edge += Columns()->GetColumn(i)->Width() * twipsPerChar;
    Writer()->WriteLn(u"\\clbrdrl\\brdrth \\clbrdrr\\brdrth \\clbrdrt\\brdrth \\clbrdrb\\brdrth");
    Writer()->WriteLn(u"\\cellx" + IntToStr(edge));
  }
}

void TQExport4RTF::BeforeExport() {
  String fontStr;
  Writer()->SetFont(FOptions->DataStyle()->Font(), true, fontStr);
}

void TQExport4RTF::WriteCaptionRow() {
  String fontStr;
  Writer()->SetFont(FOptions->CaptionStyle()->Font(), true, fontStr);
  Writer()->WriteLn(GetCaptionRow() + u"\\row");
}

void TQExport4RTF::WriteDataRow() { Writer()->WriteLn(GetDataRow() + u"\\row"); }

// Builds one caption cell. An entry for the column name in CaptionAligns overrides the alignment
// of the caption style; both are read before the event, whose style copy supplies the font,
// colours and highlight.
String TQExport4RTF::GetColCaption(Integer Index) {
  TQExportColumn* column = Columns()->GetColumn(Index);
  TQExportColAlign align = FOptions->CaptionStyle()->Alignment() == talRight    ? ecaRight
                           : FOptions->CaptionStyle()->Alignment() == talCenter ? ecaCenter
                                                                                : ecaLeft;
  const String word = FOptions->CaptionAligns()->Values(column->Name());
  if (!word.empty()) {
    // Only the first letter counts, in either case: C centres, R goes right, anything else left.
    // The check for an empty word makes index 0 valid.
    const Char first = UpperCase(word.substr(0, 1))[0];
    align = first == u'C' ? ecaCenter : first == u'R' ? ecaRight : ecaLeft;
  }
  TrtfStyle style(nullptr);
  style.Assign(FOptions->CaptionStyle());
  if (OnGetCaptionStyle) OnGetCaptionStyle(this, Index, &style);
  const TStyleStrings s = GetStyleStrings(&style);
  return kCellStart + s.Background + Writer()->AlignToStr(align) + u"{" + s.Highlight + s.Run() +
         RTFEncodedText(TQExport4FormatText::GetColCaption(Index)) + u"}\\cell";
}

String TQExport4RTF::GetColData(const String& Value, TQExportColumn* Column) {
  const Integer c = Column->Index();
  TrtfStyles* strips = FOptions->StripStyles();
  TrtfStyle* source = FOptions->DataStyle();
  // Strips repeat by remainder: with three of them, column 4 under stCol or record 4 under stRow
  // takes item 1. The count test prevents a division by zero and falls back to the data style.
  if (FOptions->StripType() != stNone && strips->Count() > 0)
    source = strips->Items((FOptions->StripType() == stCol ? c : RecordCounter()) % strips->Count());
  TrtfStyle style(nullptr);
  style.Assign(source);
  // The event gets the record number with the skipped records added, whereas the strip choice
  // above uses RecordCounter alone.
  if (OnGetDataStyle) OnGetDataStyle(this, SkipRecCount() + RecordCounter(), c, &style);
  const TStyleStrings s = GetStyleStrings(&style);
  // Line breaks are replaced after the encoding, so that the backslash of \line is not itself
  // encoded.
  const String text = WithRTFLineBreaks(RTFEncodedText(Value));
  return kCellStart + s.Background + s.Highlight + Writer()->AlignToStr(Column->ColAlign()) + u"{" + s.Run() + text +
         u"}\\cell";
}

// Doubles each backslash, which would otherwise start a control word: C:\dir becomes C:\\dir.
String TQExport4RTF::NormalString(const String& S) { return StringReplace(S, u"\\", u"\\\\", TReplaceFlags{rfReplaceAll}); }

// The footer and the document's closing brace are written here once, also after an abort.
void TQExport4RTF::EndExport() {
  if (GetWriter()) {
    // Leaves the table: \pard clears the in-table mark of the last cell before the footer is
    // written.
    Writer()->WriteLn(u"\\pard");
    WriteTextBlock(Footer(), FOptions->FooterStyle(), OnGetFooterStyle, true);
    Writer()->WriteEOF();
  }
  TQExport4FormatText::EndExport();
}

}  // namespace QExport4
