/*
 * Builds the font and colour tables of an RTF stream and turns fonts and colours into control
 * words that refer to table entries. Lookups go through the in-memory lists first; a miss appends
 * an entry, and once the table is in the stream, Insert also splices its text in before the
 * closing brace. The two remembered brace positions are therefore shared state that each insertion
 * must keep current. The font table has to be written before the colour table, because the
 * position updates assume that order.
 */
#include "export/core/QExport4RTFList.h"

#include <algorithm>
#include <string>

#include "platform/graphics/Colors.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// A font name is RTF text too: its control characters escaped, anything outside ASCII as
// "\u" words, so the table stays one byte per character.
String RTFFontName(const String& Name) {
  String out;
  for (Char c : Name) {
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += u'\\';
      out += c;
    } else if (c < 32 || c > 126) {
      out += u"\\u" + IntToStr(c > 32767 ? Integer(c) - 65536 : Integer(c)) + u"?";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

String RTFEncodedText(const String& S) {
  String out;
  out.reserve(S.size() * 5);
  for (Char c : S) {
    if (c == 13 || c == 10 || c == 92)
      out += c;
    else
      out += u"\\u" + IntToStr(c > 32767 ? Integer(c) - 65536 : Integer(c)) + u"?";
  }
  return out;
}

String TRTFFontTableItem::AsText() const {
  return u"{\\f" + IntToStr(FontNumber) + u"\\f" + FontFamily + u" " + RTFFontName(FontName) + u";}";
}

// The value 0x0080FF gives red 255, green 128 and blue 0.
TRTFColorTableItem TRTFColorTableItem::FromColor(TColor Color) {
  const auto value = static_cast<Cardinal>(Color);
  return {static_cast<Integer>(value & 0xFF), static_cast<Integer>((value >> 8) & 0xFF),
          static_cast<Integer>((value >> 16) & 0xFF)};
}

String TRTFColorTableItem::AsText() const {
  return u"\\red" + IntToStr(Red) + u"\\green" + IntToStr(Green) + u"\\blue" + IntToStr(Blue) + u";";
}

void TQRTFWriter::WriteHeader() {
  WriteLn(u"\\rtf" + IntToStr(FHeader.Version) + u"\\" + FHeader.Code + u"\\deff" + IntToStr(FHeader.DefaultFont) +
          u"\\deftab" + IntToStr(FHeader.DefaultTab));
}

void TQRTFWriter::WriteFontTable() {
  String text = u"{\\fonttbl";
  for (const TRTFFontTableItem& item : FFonts) text += item.AsText();
  Write(text);
  // Taken between the entries and the brace, so a later entry lands inside the table. Fonts passed
  // to AddFont after this point would reach the list but not the stream.
  FFontTableClose = Stream()->Position();
  WriteLn(u"}");
}

void TQRTFWriter::WriteColorTable() {
  String text = u"{\\colortbl";
  for (const TRTFColorTableItem& item : FColors) text += item.AsText();
  Write(text);
  FColorTableClose = Stream()->Position();
  WriteLn(u"}");
}

TQExportCharsetType TQRTFWriter::Charset() const {
  const TQExportCharsetType owner = TQExportWriter::Charset();
  return owner == ectUTF16 || owner == ectUTF32 ? ectUTF8 : owner;
}

String TQRTFWriter::AlignToStr(TQExportColAlign Value) {
  switch (Value) {
    case ecaLeft: return u"\\ql";
    case ecaCenter: return u"\\qc";
    case ecaRight: return u"\\qr";
  }
  return String();
}

Integer TQRTFWriter::FontIndex(TFont* Font) {
  for (std::size_t i = 0; i < FFonts.size(); ++i)
    if (SameText(FFonts[i].FontName, Font->Name())) return static_cast<Integer>(i);
  TRTFFontTableItem item;
  item.FontNumber = 0;
  // One above the highest number in use, or 0 for an empty list, so a new font never shares a
  // number with an existing one.
  for (const TRTFFontTableItem& font : FFonts) item.FontNumber = std::max(item.FontNumber, font.FontNumber + 1);
  item.FontFamily = u"nil";
  item.FontName = Font->Name();
  FFonts.push_back(item);
  if (FFontTableClose >= 0) {
    const Int64 inserted = Insert(FFontTableClose, item.AsText());
    FFontTableClose += inserted;
    // The colour table lies behind the font table and moves with it. Inserting the 17 bytes of
    // {\f2\fnil Arial;} turns brace positions 60 and 90 into 77 and 107.
    if (FColorTableClose >= 0) FColorTableClose += inserted;
  }
  return item.FontNumber;
}

void TQRTFWriter::SetFont(TFont* Font, bool NeedWrite, String& FontStr) {
  // \fs counts half points, so size 10 becomes \fs20.
  FontStr = u"\\f" + IntToStr(FontIndex(Font)) + u"\\fs" + IntToStr(Font->Size() * 2);
  if (NeedWrite) WriteLn(FontStr);
}

String TQRTFWriter::GetFontText(TFont* Font) { return u"\\f" + IntToStr(FontIndex(Font)); }

String TQRTFWriter::GetColorText(TColor Color, TrtfColorType ColorType) {
  // A system colour is looked up by the RGB it stands for, the form the table holds: else every
  // use would add another entry and move the rest of the document.
  const TColor rgb = static_cast<TColor>(ColorToRGB(Color));
  Integer index = -1;
  for (std::size_t i = 0; i < FColors.size(); ++i)
    if (FColors[i].Color() == rgb) {
      index = static_cast<Integer>(i);
      break;
    }
  if (index < 0) {
    const TRTFColorTableItem item = TRTFColorTableItem::FromColor(rgb);
    FColors.push_back(item);
    // The font table lies in front of this one, so its brace position stays valid.
    if (FColorTableClose >= 0) FColorTableClose += Insert(FColorTableClose, item.AsText());
    // Entries are only appended, so indexes already written into the document keep their meaning.
    index = static_cast<Integer>(FColors.size()) - 1;
  }
  switch (ColorType) {
    case ctText: return u"\\cf" + IntToStr(index);
    case ctBackground: return u"\\cbpat" + IntToStr(index);
    case ctHighlight: return u"\\highlight" + IntToStr(index);
  }
  return String();
}

// Reads everything behind APosition into memory, writes the text there and puts the tail back, so
// the cost grows with the document. APosition must not lie beyond the end of the stream.
// Afterwards the stream stands at its end, where normal writing continues.
Int64 TQRTFWriter::Insert(Int64 APosition, const String& Text) {
  TStream* stream = Stream();
  const Int64 end = stream->Size();
  std::string tail(static_cast<std::size_t>(end - APosition), '\0');
  stream->SetPosition(APosition);
  if (!tail.empty()) stream->ReadBuffer(tail.data(), static_cast<Integer>(tail.size()));
  stream->SetPosition(APosition);
  Write(Text);
  // Measured from the stream, since the encoded text may have a different number of bytes than
  // characters.
  const Int64 inserted = stream->Position() - APosition;
  if (!tail.empty()) stream->WriteBuffer(tail.data(), static_cast<Integer>(tail.size()));
  return inserted;
}

}  // namespace QExport4
