#pragma once
// The style blocks of a cell format (font, number format, borders, fill, alignment), the XF
// source the writer makes of them, their FONT and XF record bodies, and the lists that keep one
// FONT, FORMAT and XF record per distinct value.

#include <memory>
#include <vector>

#include "export/biff/BIFFRecords.h"
#include "export/biff/XLSPalette.h"
#include "platform/classes/Persistent.h"
#include "platform/system/Set.h"

class TFont;

namespace QExport4 {

class TbiffFont;
class TbiffXF;

enum TxlsFontStyle { xfsBold, xfsItalic, xfsStrikeOut };
using TxlsFontStyles = Set<TxlsFontStyle>;
enum TxlsFontScript { fscNone, fscSuperscript, fscSubscript };
enum TxlsFontUnderline { fulNone, fulSingle, fulDouble, fulSingleAccounting, fulDoubleAccounting };
enum TxlsHorizontalAlignment { halGeneral, halLeft, halCenter, halRight, halFill };
enum TxlsVerticalAlignment { valTop, valCenter, valBottom, valJustify };
enum TxlsBorderStyle {
  bstNone, bstThin, bstMedium, bstDashed, bstDotted, bstThick, bstDouble, bstHair, bstMediumDashed, bstDashDot,
  bstMediumDashDot, bstDashDotDot, bstMediumDashDotDot, bstSlantedDashDot
};
enum TxlsPattern {
  ptNone, ptSolid, ptChess, ptWhiteSpots, ptBlackSpots, ptBoldHorizontal, ptBoldVertical, ptBoldDiagRight,
  ptBoldDiagLeft, ptBoldChess, ptRingMail, ptThinGorizontal, ptThinVertical, ptThinDiagLeft, ptThinDiagRight,
  ptCells, ptCrissCross, ptThinSpots, ptThinThinSpots
};

// The writer's measuring font: arial 10, black, charset 1, no style.
void SetDefaultXlsFont(TFont* Font);

// A style block whose form-file values are those that differ from what it starts as where it
// lives: a captions font starts bold, a link font blue and underlined, a note box's font as Tahoma
// 8 bold and its alignment left and top. The start belongs to the place: assigning a value keeps
// it, a copy starts plain. It names an object that outlives the block.
template <class T>
class TxlsStyleBlock : public TPersistent {
public:
  TxlsStyleBlock() = default;
  TxlsStyleBlock(const TxlsStyleBlock&) : TPersistent() {}
  TxlsStyleBlock& operator=(const TxlsStyleBlock&) { return *this; }
  void SetStartValues(const T* Start) { FStart = Start; }
  // From a block of the same kind; any other source is refused as a persistent object refuses it.
  void Assign(TPersistent* Source) override {
    if (auto* source = dynamic_cast<T*>(Source)) static_cast<T&>(*this) = *source;
    else TPersistent::Assign(Source);
  }

protected:
  const T& StartValues() const {
    static const T plain;
    return FStart ? *FStart : plain;
  }
  template <auto Field>
  bool Differs() const {
    return static_cast<const T*>(this)->*Field != StartValues().*Field;
  }

private:
  const T* FStart = nullptr;
};

class TxlsFont : public TxlsStyleBlock<TxlsFont> {
  PUBLISHED_CLASS(TxlsFont)
  Integer Size = 10;
  TxlsFontStyles Style;
  TxlsColor Color = clrBlack;
  TxlsFontScript Script = fscNone;
  TxlsFontUnderline Underline = fulNone;
  Byte Charset = 1;
  String Name = u"arial";
  Word FontIndex = 0;  // given by the writer

  void SetDefault() { *this = TxlsFont(); }
  // Everything but FontIndex; the name exactly.
  bool IsEqual(const TxlsFont* Other) const;
  void Assign(const TxlsFont& Source) {
    const Word index = FontIndex;
    *this = Source;
    FontIndex = index;
  }
  // From a platform font: size, bold, italic, strike-out, underline (single), charset and name;
  // a colour of the standard sixteen takes its palette entry, any other black.
  void Assign(const TFont& Source);
  // From either of the above (a font of the writer keeps its FontIndex).
  void Assign(TPersistent* Source) override;
  // The platform font it draws with (measuring).
  void AssignTo(TFont* Font) const;
  // Fills a FONT record (a name over 255 characters is cut).
  void FillBiffFont(TbiffFont& Record) const;

private:
  // Spreadsheet programs take face names without regard to case.
  bool IsNameStored() const;
};

struct TxlsTextFormat {
  Word FormatIndex = 0;
  String FormatString = u"General";
  bool IsEqual(const TxlsTextFormat* Other) const { return Other && FormatString == Other->FormatString; }
};

class TxlsBorder : public TxlsStyleBlock<TxlsBorder> {
  PUBLISHED_CLASS(TxlsBorder)
  TxlsBorder() = default;
  TxlsBorder(TxlsBorderStyle AStyle, TxlsColor AColor) : Style(AStyle), Color(AColor) {}
  TxlsBorderStyle Style = bstNone;
  TxlsColor Color = clrBlack;
  bool IsEqual(const TxlsBorder& Other) const { return Style == Other.Style && Color == Other.Color; }
};

class TxlsBorders : public TxlsStyleBlock<TxlsBorders> {
  PUBLISHED_CLASS(TxlsBorders)
  TxlsBorder Left, Right, Top, Bottom, DiagDown, DiagUp;
  bool IsEqual(const TxlsBorders& o) const {
    return Left.IsEqual(o.Left) && Right.IsEqual(o.Right) && Top.IsEqual(o.Top) && Bottom.IsEqual(o.Bottom) &&
           DiagDown.IsEqual(o.DiagDown) && DiagUp.IsEqual(o.DiagUp);
  }
  bool AnySet() const;
  // Each border starts as the same border of Start.
  void SetStartValues(const TxlsBorders* Start);
};

class TxlsFill : public TxlsStyleBlock<TxlsFill> {
  PUBLISHED_CLASS(TxlsFill)
  TxlsFill() = default;
  TxlsFill(TxlsColor ABackground, TxlsPattern APattern, TxlsColor AForeground)
      : Background(ABackground), Pattern(APattern), Foreground(AForeground) {}
  TxlsColor Background = clrWhite;
  TxlsPattern Pattern = ptNone;
  TxlsColor Foreground = clrBlack;
  bool IsEqual(const TxlsFill& o) const {
    return Background == o.Background && Pattern == o.Pattern && Foreground == o.Foreground;
  }
};

class TxlsAlignment : public TxlsStyleBlock<TxlsAlignment> {
  PUBLISHED_CLASS(TxlsAlignment)
  TxlsAlignment() = default;
  TxlsAlignment(TxlsHorizontalAlignment AHorizontal, TxlsVerticalAlignment AVertical)
      : Horizontal(AHorizontal), Vertical(AVertical) {}
  TxlsHorizontalAlignment Horizontal = halGeneral;
  TxlsVerticalAlignment Vertical = valBottom;
  bool IsEqual(const TxlsAlignment& o) const { return Horizontal == o.Horizontal && Vertical == o.Vertical; }
};

class TQIniFile;

// The font and alignment keys that cell formats and note boxes share in a settings section;
// missing keys take the fallback's values.
void SaveFontKeys(TQIniFile* IniFile, const String& Section, const TxlsFont& Font, const TxlsAlignment& Alignment);
void LoadFontKeys(TQIniFile* IniFile, const String& Section, TxlsFont& Font, TxlsAlignment& Alignment,
                  const TxlsFont& Fallback, const TxlsAlignment& FallbackAlignment);

// One XF record beyond the built-in ones. Font and TextFormat point into the writer's lists.
class TxlsXFormat {
public:
  TxlsXFormat(TxlsFont* AFont, TxlsTextFormat* ATextFormat) : Font(AFont), TextFormat(ATextFormat) {}
  Word FormatIndex = 0;
  TxlsFont* Font;
  TxlsTextFormat* TextFormat;
  TxlsBorders Borders;
  TxlsFill Fill;
  TxlsAlignment Alignment;
  bool Wrap = false;
  Byte Rotation = 0;
  Byte Indent = 0;

  bool IsEqual(const TxlsXFormat* Other) const;
  // Fills an XF record.
  void FillBiffXF(TbiffXF& Record) const;
};

// The writer's de-duplication lists; each owns its entries, searched front to back.
class TxlsFontList {
public:
  Integer Add(std::unique_ptr<TxlsFont> Font);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TxlsFont* Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  // Replaces (and frees) the entry at Index.
  void Put(Integer Index, std::unique_ptr<TxlsFont> Font) { FItems.at(static_cast<std::size_t>(Index)) = std::move(Font); }
  Integer ListIndexByFont(const TxlsFont* Font) const;
  Integer FontIndexByFont(const TxlsFont* Font) const;

private:
  std::vector<std::unique_ptr<TxlsFont>> FItems;
};

class TxlsTextFormatList {
public:
  Integer Add(std::unique_ptr<TxlsTextFormat> Format);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TxlsTextFormat* Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  void Put(Integer Index, std::unique_ptr<TxlsTextFormat> Format) {
    FItems.at(static_cast<std::size_t>(Index)) = std::move(Format);
  }
  Integer ListIndexByString(const String& S) const;
  Integer FormatIndexByString(const String& S) const;

private:
  std::vector<std::unique_ptr<TxlsTextFormat>> FItems;
};

class TxlsXFormatList {
public:
  Integer Add(std::unique_ptr<TxlsXFormat> Format);
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TxlsXFormat* Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).get(); }
  void Put(Integer Index, std::unique_ptr<TxlsXFormat> Format) { FItems.at(static_cast<std::size_t>(Index)) = std::move(Format); }
  Integer FormatIndexByFormat(const TxlsXFormat* Format) const;
  Integer ListIndexByFormatIndex(Word Index) const;
  TxlsXFormat* FormatByFormatIndex(Word Index) const;

private:
  std::vector<std::unique_ptr<TxlsXFormat>> FItems;
};

struct TxlsXFormatField {
  Integer SheetIndex = 0;
  String FieldName;
  TxlsXFormat* XFormat = nullptr;
};

class TxlsXFormatFieldList {
public:
  void Add(const TxlsXFormatField& Item) { FItems.push_back(Item); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TxlsXFormatField& Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  void Put(Integer Index, const TxlsXFormatField& Item) { FItems.at(static_cast<std::size_t>(Index)) = Item; }
  // 15 when no entry matches, or when the first matching entry has no XF.
  Integer FormatIndexByFieldName(Integer SheetIndex, const String& FieldName) const;
  Integer ListIndexByFieldName(Integer SheetIndex, const String& FieldName) const;

private:
  std::vector<TxlsXFormatField> FItems;
};

struct TxlsXFormatColRow {
  Integer SheetIndex = 0;
  Integer Number = 0;
  TxlsXFormat* XFormat = nullptr;
};

class TxlsXFormatColRowList {
public:
  void Add(const TxlsXFormatColRow& Item) { FItems.push_back(Item); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TxlsXFormatColRow& Get(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  void Put(Integer Index, const TxlsXFormatColRow& Item) { FItems.at(static_cast<std::size_t>(Index)) = Item; }
  Integer XFIndexByNumber(Integer SheetIndex, Integer Number) const;
  // The position of the first entry whose XF has that index; -1 when none.
  Integer IndexByXF(Word XF) const;

private:
  std::vector<TxlsXFormatColRow> FItems;
};

}  // namespace QExport4
