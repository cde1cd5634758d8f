#pragma once
// A PDF 1.3 document written into a stream while it is drawn: each page is a content stream of
// text, line and rectangle operators, written out when the page is done (several pages can be
// open side by side, for a table wider than one page); at the end the fonts, resources, page
// tree, catalog, cross-reference table and trailer follow. TPDFFont describes a standard Type 1
// font or a TrueType font measured from a platform font; text those fonts cannot encode is drawn
// with embedded fallback faces. TQPDFWriter gives the PDF exporter a document on its stream.

#include <memory>
#include <vector>

#include "export/core/QExport4PDFFallbackFonts.h"
#include "export/core/QExport4PDFMetrics.h"
#include "export/core/QExport4Writer.h"
#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/StringList.h"

namespace QExport4 {

enum TPDFFontEncoding { poStandardEncoding, poWinAnsiEncoding, poMacRomanEncoding, poPDFDocEncoding };

// A page rectangle in points; paper sizes are not whole points.
class TPDFBox : public TPersistent {
  PUBLISHED_CLASS(TPDFBox)
  TPDFBox() = default;
  TPDFBox(double ALeft, double ABottom, double ARight, double ATop)
      : FLeft(ALeft), FBottom(ABottom), FRight(ARight), FTop(ATop) {}
  void Assign(TPersistent* Source) override;

  double Left() const { return FLeft; }
  void SetLeft(double Value) { FLeft = Value; }
  double Bottom() const { return FBottom; }
  void SetBottom(double Value) { FBottom = Value; }
  double Right() const { return FRight; }
  void SetRight(double Value) { FRight = Value; }
  double Top() const { return FTop; }
  void SetTop(double Value) { FTop = Value; }

private:
  double FLeft = 0;
  double FBottom = 0;
  double FRight = 0;
  double FTop = 0;
};

class TPDFFont : public TPersistent {
  PUBLISHED_CLASS(TPDFFont)
  TPDFFont();
  ~TPDFFont() override;
  void Assign(TPersistent* Source) override;

  // Measures the 256 codes of UserFont's WinAnsi characters, in thousandths of an em.
  void CalcFontWidth();
  Integer GetWidth(Integer Numb) const { return FWidths[Numb]; }
  static Integer ReturnFontLength() { return 256; }
  // X average characters of UserFont, in points.
  Integer AverageCharWidth(double X) const;

  const String& FontName() const { return FFontName; }
  void SetFontName(const String& Value) { FFontName = Value; }
  TPDFFontEncoding FontEncoding() const { return FFontEncoding; }
  void SetFontEncoding(TPDFFontEncoding Value) { FFontEncoding = Value; }
  TFont* UserFont() const { return FUserFont.get(); }
  void SetUserFont(TFont* Value);
  bool UseUserFont() const { return FUseUserFont; }
  void SetUseUserFont(bool Value) { FUseUserFont = Value; }
  TPDFFontName BaseFont() const { return FBaseFont; }
  void SetBaseFont(TPDFFontName Value) { FBaseFont = Value; }
  Integer FontSize() const { return FFontSize; }
  void SetFontSize(Integer Value) { FFontSize = Value; }
  TColor FontColor() const { return FFontColor; }
  void SetFontColor(TColor Value) { FFontColor = Value; }

  // What the drawing uses: UserFont's size and colour for a TrueType font, else FontSize and
  // FontColor.
  Integer Size() const { return FUseUserFont ? FUserFont->Size() : FFontSize; }
  TColor Color() const { return FUseUserFont ? FUserFont->Color() : FFontColor; }

private:
  String FFontName;
  TPDFFontEncoding FFontEncoding = poWinAnsiEncoding;
  std::unique_ptr<TFont> FUserFont;
  TPDFWidthTable FWidths{};
  bool FUseUserFont = false;
  TPDFFontName FBaseFont = poHelvetica;
  Integer FFontSize = 10;
  TColor FFontColor = 0;
};

// Widths of text in points: measured from the platform font, or from the standard font's table.
Integer TextWidthUserFont(const String& Text, const TPDFFont& Font);
Integer TextWidthStandardFont(const String& Text, Integer Size, TPDFFontName BaseFont);
Integer AverageCharWidthStandardFont(Integer Size, TPDFFontName BaseFont, double X);

class TPDFDocument : public TComponent {
  PUBLISHED_CLASS(TPDFDocument)
  TPDFDocument(TComponent* AOwner, TStream* Stream);
  ~TPDFDocument() override;

  void BeginDoc();
  // Closes the open page and opens the next one's content stream.
  void NewPage() { NewPages(1); }
  // Closes the open pages and opens Count pages side by side; drawing goes to the first.
  void NewPages(Integer Count);
  // Opens Count more pages beside the open ones; drawing stays where it was.
  void AddPages(Integer Count);
  // Drawing goes to the open page Index (from 0), with its own colours.
  void SelectPage(Integer Index);
  // Writes out the open pages; nothing without one.
  void EndPage();
  void EndDoc();
  // Fonts are registered by resource name; the document does not own them.
  void AddFont(TPDFFont* NewFont);
  void SetTextFont(TPDFFont* Value) { SetFont(Value); }

  // Str is already escaped for a string literal. Characters the font's encoding lacks are drawn
  // with a fallback face that has them.
  void StringOut(Integer X, Integer Y, TColor Color, const String& Str);
  void TextOut(Integer X, Integer Y, TStrings* Text);
  void Line(double X1, double Y1, double X2, double Y2, TColor Color);
  void FillRect(double X, double Y, double Width, double Height, TColor Color);
  TColor ChangeLineColor(TColor Color);
  TColor ChangeFillColor(TColor Color);

  Integer ObjNumber() const { return FObjNumber; }
  TPDFFont* Font() const { return FFont.get(); }
  void SetFont(TPDFFont* Value) { FFont->Assign(Value); }
  double LineWidth() const { return FLineWidth; }
  void SetLineWidth(double Value) { FLineWidth = Value; }
  double LineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(double Value) { FLineSpacing = Value; }
  TColor LineColor() const { return FLineColor; }
  TColor FillColor() const { return FFillColor; }
  TPDFBox* MediaBox() const { return FMediaBox.get(); }
  void SetMediaBox(TPDFBox* Value) { FMediaBox->Assign(Value); }
  TPDFBox* TrimBox() const { return FTrimBox.get(); }
  void SetTrimBox(TPDFBox* Value) { FTrimBox->Assign(Value); }

private:
  struct TOpenPage {
    std::string Content;
    TColor LineColor = 0;
    TColor FillColor = 0;
  };
  // Appends bytes to the file; the offsets of the cross-reference table count them.
  void Put(std::string_view Bytes);
  // Appends operators to the selected page.
  void Draw(std::string_view Operators);
  // The next object, its offset recorded.
  Integer BeginObject();

  TStream* FPDFFile;
  std::vector<Integer> FPageContents;
  std::vector<TOpenPage> FOpenPages;
  Integer FSelectedPage = 0;
  TPDFFallbackFonts FFallbackFonts;
  std::vector<Int64> FObjOffsets;
  std::vector<TPDFFont*> FFonts;
  Integer FObjNumber = 0;
  std::unique_ptr<TPDFFont> FFont;
  double FLineWidth = 0;
  double FLineSpacing = 1;
  TColor FLineColor = 0;
  TColor FFillColor = 0;
  std::unique_ptr<TPDFBox> FMediaBox;
  std::unique_ptr<TPDFBox> FTrimBox;
  Int64 FPosition = 0;
};

class TQPDFWriter : public TQExportWriter {
public:
  TQPDFWriter(TQExport4* AOwner, TStream* AStream);
  ~TQPDFWriter() override;
  TPDFDocument* PDFDocument() const { return FPDFDocument.get(); }

private:
  std::unique_ptr<TPDFDocument> FPDFDocument;
};

}  // namespace QExport4
