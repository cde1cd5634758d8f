/*
 * Writes a PDF 1.3 document to a stream object by object, and measures text in its fonts. BeginDoc
 * writes the header and resets the state, NewPages opens a set of pages, and the drawing methods
 * append operators to the page chosen with SelectPage. EndPage turns the open pages into content
 * objects, while EndDoc adds fonts, page tree, catalog and cross-reference table. Everything
 * passes through Put, whose running position gives BeginObject the offsets for that table. The
 * width functions work in thousandths of an em and return whole points.
 */
#include "export/core/QExport4PDFDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "export/core/QExport4Common.h"
#include "platform/classes/Properties.h"
#include "platform/graphics/Fonts.h"
#include "platform/system/Exceptions.h"

namespace QExport4 {

namespace {

// The lambda is run for its effect, registering the enumerator names while static objects are
// initialized.
const bool kEnumNames = [] {
  RegisterEnum<TPDFFontEncoding>(
      {u"poStandardEncoding", u"poWinAnsiEncoding", u"poMacRomanEncoding", u"poPDFDocEncoding"});
  RegisterEnum<TPDFFontName>({u"poHelvetica", u"poHelveticaBold", u"poHelveticaOblique", u"poHelveticaBoldOblique",
                              u"poCourier", u"poCourierBold", u"poCourierOblique", u"poCourierBoldOblique",
                              u"poTimesRoman", u"poTimesBold", u"poTimesItalic", u"poTimesBoldItalic", u"poSymbol",
                              u"poZapfDingbats"});
  return true;
}();

// The enumerator is the index, so kNames must keep the order of TPDFFontEncoding, and a new
// enumerator needs an entry here.
const char* EncodingName(TPDFFontEncoding Encoding) {
  static const char* const kNames[] = {"StandardEncoding", "WinAnsiEncoding", "MacRomanEncoding", "PDFDocEncoding"};
  return kNames[Encoding];
}

// Numbers with "." whatever the user's locale.
std::string Fixed(double Value, int Decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value, std::chars_format::fixed, Decimals);
  return std::string(buffer, result.ptr);
}

std::string Int(Int64 Value) { return std::to_string(Value); }

// The characters codes 128..159 stand for in WinAnsiEncoding; the others are Latin-1's.
Char WinAnsiCharacter(Integer Code) {
  static const char16_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  // The slots WinAnsiEncoding leaves undefined, such as 0x81, hold their own code in the table,
  // which WinAnsiCode relies on to reject them.
  return Code >= 128 && Code < 160 ? kHigh[Code - 128] : static_cast<Char>(Code);
}

// The platform font at an em of 1000 pixels: its advances are thousandths of an em.
std::shared_ptr<TFontInstance> EmFont(TFont* Font) {
  LOGFONT lf;
  GetObject(Font->Handle(), sizeof lf, &lf);
  // A negative height asks for the em height. A positive one would mean the cell height, leading
  // included, and the advances would no longer be thousandths of an em.
  lf.lfHeight = -1000;
  // Zero keeps the face's natural proportions; a set width would stretch every advance.
  lf.lfWidth = 0;
  lf.lfEscapement = lf.lfOrientation = 0;
  return FontInstance(lf);
}

// A PDF name: bytes outside the printable range and delimiters as #xx.
std::string PDFName(const String& Name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : UTF8Encode(Name)) {
    // Works on UTF-8 bytes, so "My Font" becomes "My#20Font" and an accented letter becomes two
    // escapes. The test for b > 0x20 also keeps a zero byte away from strchr, which would match
    // the terminator.
    if (b > 0x20 && b < 0x7F && !std::strchr("#/()<>[]{}%", b)) {
      out += static_cast<char>(b);
    } else {
      out += '#';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

// The code of a character in WinAnsiEncoding, or -1 when the encoding lacks it (readers show
// code 127 as a bullet).
Integer WinAnsiCode(char32_t C) {
  if (C < 0x7F || (C >= 0xA0 && C < 0x100)) return static_cast<Integer>(C);
  // C > 0xFF keeps the undefined slots from matching themselves: U+20AC gives 128, while U+0081
  // finds slot 0x81 but is refused and ends as -1.
  for (Integer code = 0x80; code < 0xA0; ++code)
    if (WinAnsiCharacter(code) == C && C > 0xFF) return code;
  return -1;
}

// The character at Index of a UTF-16 text; Index moves past it (a surrogate pair is one).
char32_t NextCharacter(const String& Text, std::size_t& Index) {
  const char32_t c = Text[Index++];
  // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
  // partner is returned as it stands, and Index still moves on by one, so callers' loops end.
  if (c >= 0xD800 && c < 0xDC00 && Index < Text.size() && Text[Index] >= 0xDC00 && Text[Index] < 0xE000)
    return 0x10000 + ((c - 0xD800) << 10) + (Text[Index++] - 0xDC00);
  return c;
}

// Only WinAnsiEncoding reaches past ASCII here; the other encodings leave the rest to the
// fallback faces.
Integer EncodedCode(char32_t C, TPDFFontEncoding Encoding) {
  if (Encoding == poWinAnsiEncoding) return WinAnsiCode(C);
  return C < 0x7F ? static_cast<Integer>(C) : -1;
}

// One byte of an already escaped string literal; control codes as octal escapes, so line ends
// inside the literal are not read as line ends.
void AppendLiteralByte(std::string& Out, Integer Code) {
  // Out is already escaped, so the backslash added below must not be escaped again. Code 13
  // becomes \015; three digits are written each time so that a digit following in the text is not
  // taken as part of the escape.
  if (Code >= 0x20) {
    Out += static_cast<char>(Code);
    return;
  }
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned>(Code));
  Out += escaped;
}

std::string ColorOperands(TColor Color) {
  // Red is in the lowest byte, which matches the order the RG and rg operators take: 0x0000FF
  // gives "1.00 0.00 0.00".
  const auto channel = [Color](int shift) { return Fixed(((Color >> shift) & 0xFF) / 255.0, 2); };
  return channel(0) + " " + channel(8) + " " + channel(16);
}

}  // namespace

// ---- TPDFBox -----------------------------------------------------------------------------------------

const TClassInfo& TPDFBox::StaticClassInfo() {
  using C = TPDFBox;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TPDFBox")
      .Property(u"Left", &C::Left, &C::SetLeft)
      .Property(u"Bottom", &C::Bottom, &C::SetBottom)
      .Property(u"Right", &C::Right, &C::SetRight)
      .Property(u"Top", &C::Top, &C::SetTop)
      .Build();
  return info;
}

void TPDFBox::Assign(TPersistent* Source) {
  if (auto* box = dynamic_cast<TPDFBox*>(Source)) {
    FLeft = box->FLeft;
    FBottom = box->FBottom;
    FRight = box->FRight;
    FTop = box->FTop;
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TPDFFont ----------------------------------------------------------------------------------------

const TClassInfo& TPDFFont::StaticClassInfo() {
  using C = TPDFFont;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TPDFFont")
      .Property(u"FontEncoding", &C::FontEncoding, &C::SetFontEncoding).Default(poWinAnsiEncoding)
      .Property(u"UserFont", &C::UserFont, &C::SetUserFont)
      .Property(u"UseUserFont", &C::UseUserFont, &C::SetUseUserFont).Default(false)
      .Property(u"BaseFont", &C::BaseFont, &C::SetBaseFont).Default(poHelvetica)
      .Property(u"FontSize", &C::FontSize, &C::SetFontSize).Default(10)
      .Property(u"FontColor", &C::FontColor, &C::SetFontColor).Default(0)
      .Build();
  return info;
}

TPDFFont::TPDFFont() : FUserFont(std::make_unique<TFont>()) {
  FUserFont->SetName(u"Arial");
  FUserFont->SetSize(10);
  // Fills the width table for the default face, so the font can be measured before SetUserFont is
  // called.
  CalcFontWidth();
}

TPDFFont::~TPDFFont() = default;

void TPDFFont::Assign(TPersistent* Source) {
  auto* font = dynamic_cast<TPDFFont*>(Source);
  if (!font) return TPersistent::Assign(Source);
  FBaseFont = font->FBaseFont;
  FFontSize = font->FFontSize;
  FFontName = font->FFontName;
  FFontColor = font->FFontColor;
  FFontEncoding = font->FFontEncoding;
  FUseUserFont = font->FUseUserFont;
  FUserFont->Assign(font->FUserFont.get());
  // The widths belong to the user font just copied, so they are copied too instead of being
  // measured again.
  FWidths = font->FWidths;
}

// The table is a snapshot of the face, so it has to be rebuilt after the font is replaced;
// otherwise both the measured widths and the /Widths array that EndDoc writes would describe the
// former face.
void TPDFFont::SetUserFont(TFont* Value) {
  FUserFont->Assign(Value);
  CalcFontWidth();
}

void TPDFFont::CalcFontWidth() {
  const std::shared_ptr<TFontInstance> em = EmFont(FUserFont.get());
  for (Integer c = 0; c < 256; ++c) {
    const Char ch = WinAnsiCharacter(c);
    // The index is the WinAnsiEncoding code, not the Unicode value, as in the 256 entries of
    // /Widths. Control codes get no width.
    FWidths[c] = c < 32 ? 0 : em->Width(std::u16string_view(&ch, 1));
  }
}

Integer TPDFFont::AverageCharWidth(double X) const {
  Int64 sum = 0;
  for (Integer w : FWidths) sum += w;
  // The mean counts all 256 codes, the zero-width control codes included. With a mean of 500, size
  // 10 and X = 3 the result is 10 * 3 * 500 / 1000 = 15 points.
  return static_cast<Integer>(std::trunc(X * FUserFont->Size() * sum / 256.0 / 1000.0));
}

// Characters the font's encoding lacks take the width of the fallback face that draws them.
Integer TextWidthUserFont(const String& Text, const TPDFFont& Font) {
  double total = 0;
  for (std::size_t i = 0; i < Text.size();) {
    const char32_t c = NextCharacter(Text, i);
    const Integer code = EncodedCode(c, Font.FontEncoding());
    // Uses the same EncodedCode test as StringOut, so each character is measured in the face that
    // will draw it. Pass the text before escaping, or the added backslashes count as characters.
    total += Font.UserFont()->Size() * (code >= 0 ? Font.GetWidth(code) : FallbackCharacterWidth(c)) / 1000.0;
  }
  return static_cast<Integer>(std::trunc(total));
}

Integer TextWidthStandardFont(const String& Text, Integer Size, TPDFFontName BaseFont) {
  const TPDFWidthTable& widths = StandardFontWidths(BaseFont);
  double total = 0;
  for (std::size_t i = 0; i < Text.size();) {
    const char32_t c = NextCharacter(Text, i);
    if (c == 0) continue;
    const Integer code = WinAnsiCode(c);
    total += Size * (code >= 0 ? widths[code] : FallbackCharacterWidth(c)) / 1000.0;
  }
  // Only the sum is truncated, not each character: widths of 667 and 500 at size 10 add up to
  // 11.67 and give 11, so the result can fall short of the true width by less than a point.
  return static_cast<Integer>(std::trunc(total));
}

Integer AverageCharWidthStandardFont(Integer Size, TPDFFontName BaseFont, double X) {
  Int64 sum = 0;
  for (Integer w : StandardFontWidths(BaseFont)) sum += w;
  return static_cast<Integer>(std::trunc(Size * X * sum / 256.0 / 1000.0));
}

// ---- TPDFDocument ----------------------------------------------------------------------------------

const TClassInfo& TPDFDocument::StaticClassInfo() {
  using C = TPDFDocument;
  static const TClassInfo info = TClassBuilder<C, TComponent>(u"TPDFDocument")
      .Property(u"LineWidth", &C::LineWidth, &C::SetLineWidth)
      .Property(u"LineSpacing", &C::LineSpacing, &C::SetLineSpacing)
      .Property(u"MediaBox", &C::MediaBox, &C::SetMediaBox)
      .Property(u"TrimBox", &C::TrimBox, &C::SetTrimBox)
      .Build();
  return info;
}

TPDFDocument::TPDFDocument(TComponent* AOwner, TStream* Stream)
    : TComponent(AOwner),
      FPDFFile(Stream),
      FFont(std::make_unique<TPDFFont>()),
      FMediaBox(std::make_unique<TPDFBox>(0, 0, 612, 792)),
      FTrimBox(std::make_unique<TPDFBox>(50, 50, 562, 742)) {}

TPDFDocument::~TPDFDocument() = default;

// Each byte of the document has to go through here. Writing to FPDFFile directly would leave
// FPosition behind and shift every later offset in the cross-reference table.
void TPDFDocument::Put(std::string_view Bytes) {
  FPDFFile->WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  FPosition += static_cast<Int64>(Bytes.size());
}

void TPDFDocument::Draw(std::string_view Operators) {
  // With no page open the operators go straight to the stream. EndPage empties FOpenPages, so
  // drawing after it is no longer gathered into a page.
  if (FOpenPages.empty()) return Put(Operators);
  FOpenPages[FSelectedPage].Content += Operators;
}

// Call this immediately before putting the object's "n 0 obj" line, because the current position
// is taken as its offset. Numbers start at 1, so object n has its offset at FObjOffsets[n - 1].
Integer TPDFDocument::BeginObject() {
  FObjOffsets.push_back(FPosition);
  return ++FObjNumber;
}

void TPDFDocument::BeginDoc() {
  FPageContents.clear();
  FOpenPages.clear();
  FObjOffsets.clear();
  // The font list starts empty for each document, so AddFont has to come after this call.
  FFonts.clear();
  FFallbackFonts = TPDFFallbackFonts();
  FObjNumber = 0;
  FLineWidth = 0;
  FLineSpacing = 1;
  FLineColor = FFillColor = 0;
  // Offsets count from the start of the stream, where the document may not begin.
  FPosition = FPDFFile->Position();
  Put("%PDF-1.3\r");
}

void TPDFDocument::NewPages(Integer Count) {
  // The previous set is written out first, so its pages come before the new ones in the document.
  EndPage();
  // A count of zero or less still opens one page.
  FOpenPages.assign(static_cast<std::size_t>(std::max<Integer>(Count, 1)), TOpenPage());
  FSelectedPage = 0;
  // Each page has its own content stream, which starts with black as line and fill colour; the
  // remembered colours must agree, or a needed colour operator would be left out.
  FLineColor = FFillColor = 0;
}

void TPDFDocument::AddPages(Integer Count) {
  // The new pages go behind the open ones, whose content and selection stay as they are.
  if (Count > 0) FOpenPages.resize(FOpenPages.size() + static_cast<std::size_t>(Count));
}

void TPDFDocument::SelectPage(Integer Index) {
  if (Index == FSelectedPage || Index < 0 || Index >= static_cast<Integer>(FOpenPages.size())) return;
  // The colours belong to a page's content stream, so they are stored with the page being left and
  // fetched for the one entered. Otherwise a colour set on one page would be taken as already set
  // on another.
  FOpenPages[FSelectedPage].LineColor = FLineColor;
  FOpenPages[FSelectedPage].FillColor = FFillColor;
  FSelectedPage = Index;
  FLineColor = FOpenPages[Index].LineColor;
  FFillColor = FOpenPages[Index].FillColor;
}

void TPDFDocument::EndPage() {
  std::vector<TOpenPage> pages;
  // Takes the pages out of FOpenPages, so a second call, such as the one EndDoc makes after an
  // earlier EndPage, writes nothing.
  pages.swap(FOpenPages);
  for (const TOpenPage& page : pages) {
    const Integer n = BeginObject();
    // EndDoc makes one page object from each number kept here, in this order.
    FPageContents.push_back(n);
    // "stream" ends with CR LF: a lone CR there would be read as the stream's first byte.
    Put(Int(n) + " 0 obj\r<< /Length " + Int(n + 1) + " 0 R >>\rstream\r\n");
    Put(page.Content);
    Put("endstream\rendobj\r");
    // The length object must directly follow its stream, since the stream's dictionary has already
    // named it as n + 1.
    const Integer m = BeginObject();
    Put(Int(m) + " 0 obj\r" + Int(static_cast<Int64>(page.Content.size())) + " \rendobj\r");
  }
  FSelectedPage = 0;
}

void TPDFDocument::AddFont(TPDFFont* NewFont) {
  // The name is the key in the resource dictionary and what StringOut selects a font by, so two
  // fonts cannot share one.
  for (TPDFFont* font : FFonts)
    if (font->FontName() == NewFont->FontName()) throw Exception(u"Font %s already exists", {NewFont->FontName()});
  // Only the pointer is kept, and EndDoc reads the font through it, so the font has to live until
  // then.
  FFonts.push_back(NewFont);
}

// Str must already be escaped for a PDF literal. The text position is set once by Td, and each Tj
// moves it on, so runs in different fonts join up without being placed again. For "A", a character
// the encoding lacks, and "B", the output is (A) in the font, a hex string in the fallback face,
// then the font selected again and (B).
void TPDFDocument::StringOut(Integer X, Integer Y, TColor Color, const String& Str) {
  if (Color != FFillColor) ChangeFillColor(Color);
  const std::string size = " " + Int(FFont->Size()) + " Tf\r";
  const std::string latin = "/" + PDFName(FFont->FontName());
  std::string out = "BT\r" + latin + size + Int(X) + " " + Int(Y) + " Td ";
  std::string fallback, run;
  bool literal = true;
  // Runs of one font each: a string literal in the font's encoding, or a fallback face's codes.
  const auto flush = [&] {
    if (!run.empty()) out += literal ? "(" + run + ") Tj\r" : "<" + run + "> Tj\r";
    run.clear();
  };
  for (std::size_t i = 0; i < Str.size();) {
    const char32_t c = NextCharacter(Str, i);
    const Integer code = EncodedCode(c, FFont->FontEncoding());
    if (code >= 0) {
      if (!literal) {
        // The pending run has to go out before the font operator and before literal changes,
        // because flush picks the string's brackets by the old value.
        flush();
        out += latin + size;
        literal = true;
      }
      AppendLiteralByte(run, code);
      continue;
    }
    const std::string face = "/" + FFallbackFonts.ResourceName(c);
    // A new run starts on leaving the font's own encoding or when the next character needs another
    // fallback face; neighbours in the same face share one string.
    if (literal || face != fallback) {
      flush();
      out += face + size;
      fallback = face;
      literal = false;
    }
    run += FFallbackFonts.Code(c);
  }
  if (Str.empty()) out += "() Tj\r";
  flush();
  Draw(out + "ET\r");
}

void TPDFDocument::TextOut(Integer X, Integer Y, TStrings* Text) {
  // PDF's y axis points up, so later lines get smaller values: from Y = 700 at size 10 and spacing
  // 1 they stand at 700, 690 and 680. The whole offset is truncated, not each step, so rounding
  // does not build up down the page.
  for (Integer i = 0; i < Text->Count(); ++i)
    StringOut(X, Y - static_cast<Integer>(std::trunc(i * FLineSpacing * FFont->Size())), FFillColor, Text->Strings(i));
}

void TPDFDocument::Line(double X1, double Y1, double X2, double Y2, TColor Color) {
  if (Color != FLineColor) ChangeLineColor(Color);
  Draw(Fixed(X1, 1) + " " + Fixed(Y1, 1) + " m \r" + Fixed(X2, 1) + " " + Fixed(Y2, 1) + " l \r" + Fixed(FLineWidth, 1) +
      " w \rS\r");
}

void TPDFDocument::FillRect(double X, double Y, double Width, double Height, TColor Color) {
  // Text and rectangles share one fill colour, so a text drawn over a background switches it back
  // in StringOut when the colours differ.
  if (Color != FFillColor) ChangeFillColor(Color);
  Draw(Fixed(X, 1) + " " + Fixed(Y, 1) + " " + Fixed(Width, 1) + " " + Fixed(Height, 1) + " re f\r");
}

// Writes the operator even if the colour is unchanged; the callers here compare first. The
// previous colour is returned so that it can be restored.
TColor TPDFDocument::ChangeLineColor(TColor Color) {
  const TColor previous = FLineColor;
  Draw(ColorOperands(Color) + " RG\r");
  FLineColor = Color;
  return previous;
}

TColor TPDFDocument::ChangeFillColor(TColor Color) {
  const TColor previous = FFillColor;
  Draw(ColorOperands(Color) + " rg\r");
  FFillColor = Color;
  return previous;
}

void TPDFDocument::EndDoc() {
  // Pages still open are written first, so that FPageContents is complete before the page tree is
  // built.
  EndPage();
  const Integer outlines = BeginObject();
  Put(Int(outlines) + " 0 obj\r<< /Type /Outlines\r/Count 0\r>>\rendobj\r");
  std::string fontList;
  for (TPDFFont* font : FFonts) {
    const Integer f = BeginObject();
    fontList += "/";
    // The key must pass through PDFName just as in StringOut, or the Tf operators would name a
    // font the resources do not hold.
    fontList += PDFName(font->FontName()) + " " + Int(f) + " 0 R ";
    std::string head = Int(f) + " 0 obj\r<< /Type /Font\r/Subtype /" + (font->UseUserFont() ? "TrueType" : "Type1") +
                       "\r/Name /" + PDFName(font->FontName()) + "\r/BaseFont /";
    if (font->UseUserFont()) {
      String name = font->UserFont()->Name();
      // A TrueType font is named without blanks and with its style after a comma, so bold Times
      // New Roman becomes "TimesNewRoman,Bold".
      std::erase(name, u' ');
      const TFontStyles style = font->UserFont()->Style();
      if (style.Contains(fsBold) && style.Contains(fsItalic)) name += u",BoldItalic";
      else if (style.Contains(fsBold)) name += u",Bold";
      else if (style.Contains(fsItalic)) name += u",Italic";
      std::string widths;
      for (Integer c = 0; c < 256; ++c) widths += Int(font->GetWidth(c)) + " ";
      Put(head + PDFName(name) + "\r/Encoding /" + EncodingName(font->FontEncoding()) +
          "\r/FirstChar 0\r/LastChar 255\r/Widths [" + widths +
          "]\r/FontDescriptor <</Type /FontDescriptor /Flags 32 /FontBBox [0 0 0 0]>>\r>>\rendobj\r");
    } else {
      Put(head + PDFName(StandardFontName(font->BaseFont())) + "\r/Encoding /" + EncodingName(font->FontEncoding()) +
          "\r/FirstChar 0\r/LastChar 255\r>>\rendobj\r");
    }
  }
  // Comes after all drawing, since StringOut adds to the fallback fonts as it meets characters.
  // The callbacks keep object numbers and offsets in step with the rest.
  fontList += FFallbackFonts.WriteFonts([this] { return BeginObject(); }, [this](std::string_view bytes) { Put(bytes); });
  const Integer resources = BeginObject();
  Put(Int(resources) + " 0 obj\r<< /Font <<" + fontList + " >> /ProcSet [ /PDF /Text ] >>\rendobj\r");
  const Integer pages = BeginObject();
  std::string kids;
  // Names the page objects before they exist, so nothing may call BeginObject between the page
  // tree and the loop that writes the pages. With the tree as object 12 and three pages, the kids
  // are 13, 14 and 15.
  for (std::size_t i = 0; i < FPageContents.size(); ++i) kids += Int(pages + 1 + static_cast<Integer>(i)) + " 0 R ";
  Put(Int(pages) + " 0 obj\r<< /Type /Pages\r/Count " + Int(FPageContents.size()) + "\r/Kids [" + kids +
      "]\r>>\rendobj\r");
  // To a hundredth of a point, without trailing zeros.
  const auto real = [](double Value) {
    std::string text = Fixed(Value, 2);
    // The decimal point stops the erasing, so "100.00" becomes "100." and then "100", while
    // "595.28" stays whole. A tiny negative value ends as "-0" and is written as "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? std::string("0") : text;
  };
  const auto box = [&](const TPDFBox* b) {
    return real(b->Left()) + " " + real(b->Bottom()) + " " + real(b->Right()) + " " + real(b->Top());
  };
  // All pages get the boxes as they stand now, whatever they were while the pages were drawn.
  for (Integer content : FPageContents) {
    const Integer page = BeginObject();
    Put(Int(page) + " 0 obj\r<< /Type /Page\r/Parent " + Int(pages) + " 0 R\r/Resources " + Int(resources) +
        " 0 R\r/MediaBox [" + box(FMediaBox.get()) + "]\r/TrimBox [" + box(FTrimBox.get()) + "]\r/Contents " +
        Int(content) + " 0 R\r>>\rendobj\r");
  }
  const Integer catalog = BeginObject();
  Put(Int(catalog) + " 0 obj\r<< /Type /Catalog \r/Pages " + Int(pages) + " 0 R \r/Outlines " + Int(outlines) +
      " 0 R \r>>\rendobj\r");
  // Taken before the table is written, because startxref must point at its first byte.
  const Int64 xref = FPosition;
  // The count includes entry 0, the head of the free list, hence FObjNumber + 1 both here and in
  // /Size.
  std::string table = "xref\r0 " + Int(FObjNumber + 1) + "\r0000000000 65535 f \r";
  for (Int64 offset : FObjOffsets) {
    char entry[32];
    // Every entry must be exactly 20 bytes, as readers find entry n by multiplication: 10 digits,
    // blank, 5 digits, blank, "n", blank and CR. An offset of 9 gives "0000000009 00000 n".
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \r", static_cast<long long>(offset));
    table += entry;
  }
  Put(table);
  Put("trailer\r<< /Size " + Int(FObjNumber + 1) + "\r/Root " + Int(catalog) + " 0 R\r>>\rstartxref\r" + Int(xref) +
      "\r%%EOF");
}

// ---- TQPDFWriter -----------------------------------------------------------------------------------

TQPDFWriter::TQPDFWriter(TQExport4* AOwner, TStream* AStream)
    : TQExportWriter(AOwner, AStream), FPDFDocument(std::make_unique<TPDFDocument>(nullptr, AStream)) {}

TQPDFWriter::~TQPDFWriter() = default;

}  // namespace QExport4
