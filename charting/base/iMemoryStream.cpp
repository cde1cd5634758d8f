/*
 * Writes text and simple XML lines as ANSI bytes and reads them back one byte at a time. The
 * writers all pass through WriteString, the readers through ReadChar, so the length limit and the
 * end-of-stream exception apply throughout. The stream position is the only parsing state: each
 * reader must leave it where the next one expects it, which is why some step back onto a "<".
 */
#include "charting/base/iMemoryStream.h"

#include "platform/system/CodePages.h"
#include "platform/system/Exceptions.h"

// ---- TiMemoryStream -----------------------------------------------------------------------------

void TiMemoryStream::WriteString(const String& Value) {
  // Tested before anything is written, and on the whole line: for WriteElement with the name
  // "Color" the tags take 15 characters, leaving 240 for the value.
  if (Value.size() > 255) throw Exception(u"String Exceeds 255 Characters");
  const AnsiString bytes = StringToAnsi(Value);
  WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

void TiMemoryStream::WriteCRLF() { WriteBuffer("\r\n", 2); }

void TiMemoryStream::WriteStringCRLF(const String& Value) {
  WriteString(Value);
  WriteCRLF();
}

AnsiChar TiMemoryStream::ReadChar() {
  AnsiChar c = 0;
  if (Read(&c, 1) != 1) throw Exception(u"EOF");
  return c;
}

// ---- TiXMLMemoryStream --------------------------------------------------------------------------

void TiXMLMemoryStream::StartElement(const String& Name) { WriteStringCRLF(u"<" + Name + u">"); }

void TiXMLMemoryStream::EndElement(const String& Name) { WriteStringCRLF(u"</" + Name + u">"); }

void TiXMLMemoryStream::WriteElement(const String& Name, const String& Value) {
  WriteStringCRLF(u"<" + Name + u">" + Value + u"</" + Name + u">");
}

AnsiString TiXMLMemoryStream::ReadUpTo(AnsiChar Stop) {
  AnsiString text;
  for (AnsiChar c = ReadChar(); c != Stop; c = ReadChar()) text += c;
  return text;
}

void TiXMLMemoryStream::StepBack() { Seek(-1, soCurrent); }

void TiXMLMemoryStream::GetNameElementStart(String& Name) {
  for (;;) {
    ReadUpTo('<');
    AnsiChar c = ReadChar();
    if (c == '/') continue;  // a closing tag: on to the next tag
    AnsiString name;
    while (c != ' ' && c != '>') {
      name += c;
      c = ReadChar();
    }
    // Without a blank the ">" has already been read; this makes both cases end just after the tag,
    // at the element's content.
    if (c == ' ') ReadUpTo('>');
    Name = AnsiToString(name);
    return;
  }
}

void TiXMLMemoryStream::GotoElementStart(const String& Name) {
  String found;
  do GetNameElementStart(found);
  while (found != Name);
}

void TiXMLMemoryStream::GetElementValue(String& Value) {
  Value = AnsiToString(ReadUpTo('<'));
  // ReadUpTo consumed the "<", but GetNameElementStop requires it as its first character.
  StepBack();
}

void TiXMLMemoryStream::GetNameElementStop(String& Name) {
  if (ReadChar() != '<') throw Exception(u"XML Parsing Error - \"<\" not Found");
  if (ReadChar() != '/') throw Exception(u"XML Parsing Error - \"/\" not Found");
  const AnsiString tag = ReadUpTo('>');
  Name = AnsiToString(tag.substr(0, tag.find(' ')));
}

void TiXMLMemoryStream::GetElement(const String& Name, String& Value) {
  GotoElementStart(Name);
  GetElementValue(Value);
  String closing;
  // Only closing tags may follow the value. "<A>5</A>" gives "5", while "<A><B>" yields an empty
  // value and then raises, because "B" stands where "/" is required.
  do GetNameElementStop(closing);
  while (closing != Name);
}

void TiXMLMemoryStream::GetNextPiece(String& Piece) {
  bool isTag = false;
  GetNextPiece(Piece, isTag);
}

void TiXMLMemoryStream::GetNextPiece(String& Piece, bool& IsTag) {
  AnsiChar c = ReadChar();
  while (c == '\r' || c == '\n') c = ReadChar();
  IsTag = c == '<';
  if (IsTag) {
    Piece = AnsiToString(ReadUpTo('>'));
    return;
  }
  // The first character was read to tell text from tag, so it is put in front of the rest.
  // "Red</Color>" gives "Red", and the next call gives "/Color".
  AnsiString text(1, c);
  text += ReadUpTo('<');
  StepBack();
  Piece = AnsiToString(text);
}

void TiXMLMemoryStream::PeekNextPiece(String& Piece) {
  const Int64 at = Position();
  try {
    GetNextPiece(Piece);
  } catch (...) {
    // Restores the position on failure too, so a peek at the end of the stream raises without
    // moving.
    SetPosition(at);
    throw;
  }
  SetPosition(at);
}
