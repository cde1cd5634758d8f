#pragma once
// TiMemoryStream: a memory stream with 8-bit text writing (the ANSI code page) and byte-wise
// character reading; TiXMLMemoryStream: on top of it, the minimal XML element writer and reader
// the theme scheme files are read with. Names compare case-sensitively; nothing is unescaped.
// Reading past the end raises "EOF", so a truncated document ends in that exception.

#include "platform/system/MemoryStream.h"
#include "platform/system/Types.h"

class TiMemoryStream : public TMemoryStream {
public:
  // The text's bytes in the ANSI code page, without length or terminator; more than 255
  // characters raise "String Exceeds 255 Characters".
  void WriteString(const String& Value);
  void WriteCRLF();
  void WriteStringCRLF(const String& Value);
  // The next byte; "EOF" at the end of the stream.
  AnsiChar ReadChar();
};

class TiXMLMemoryStream : public TiMemoryStream {
public:
  // "<Name>", "</Name>" and "<Name>Value</Name>", each a line of its own.
  void StartElement(const String& Name);
  void EndElement(const String& Name);
  void WriteElement(const String& Name, const String& Value);

  // Skips to the next start tag (closing tags are passed over) and reads its name; attributes
  // after a blank are dropped. A declaration yields a name starting with "?".
  void GetNameElementStart(String& Name);
  void GotoElementStart(const String& Name);
  // The characters up to the next "<", which is read next.
  void GetElementValue(String& Value);
  // The next characters must be "<" and "/" ("XML Parsing Error - "<" not Found" / "... "/" not
  // Found"); then the closing tag's name.
  void GetNameElementStop(String& Name);
  // The value of the next element called Name.
  void GetElement(const String& Name, String& Value);
  // After any CR and LF: a tag's content up to ">" ("Scheme", "/Scheme"; IsTag true), or the text
  // up to the next "<", every character kept (IsTag false).
  void GetNextPiece(String& Piece);
  void GetNextPiece(String& Piece, bool& IsTag);
  // GetNextPiece without moving.
  void PeekNextPiece(String& Piece);

private:
  // Reads up to Stop, which is read too; the bytes before it are returned.
  AnsiString ReadUpTo(AnsiChar Stop);
  void StepBack();
};
