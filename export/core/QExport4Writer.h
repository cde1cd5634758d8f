#pragma once
// TQExportWriter: writes an exporter's text into its output stream in the exporter's encoding,
// with the line and padding helpers every format uses. A format that needs another encoding or
// its own words for alignments has a writer class of its own.

#include <string>

#include "export/core/QExport4Types.h"
#include "platform/system/Stream.h"
#include "platform/system/Types.h"

namespace QExport4 {

class TQExport4;

// S as bytes of the charset: the user's ANSI, OEM or Macintosh code page, UTF-8, UTF-16 or
// UTF-32 (little-endian, a surrogate pair as one code point); nothing for an empty text.
void WriteEncodedText(TStream* Stream, const String& S, TQExportCharsetType Charset);
// The same bytes appended to Bytes.
void AppendEncodedText(std::string& Bytes, const String& S, TQExportCharsetType Charset);

class TQExportWriter : public TObject {
public:
  TQExportWriter(TQExport4* AOwner, TStream* AStream) : FStream(AStream), FOwner(AOwner) {}
  TQExportWriter(const TQExportWriter&) = delete;
  TQExportWriter& operator=(const TQExportWriter&) = delete;

  void Write(const String& S) { DoWrite(S); }
  // S and CR LF.
  void WriteLn(const String& S) { Write(S + u"\r\n"); }
  void EmptyLine() { WriteLn(String()); }
  void CharLine(Char Chr, Integer Count);
  // S cut to its first Count characters, or filled to Count with Chr on the left, right or both
  // sides (the odd character going right).
  static String PadL(const String& S, Char Chr, Integer Count);
  static String PadR(const String& S, Char Chr, Integer Count);
  static String PadC(const String& S, Char Chr, Integer Count);
  // The byte-order mark of Charset() (none for the code pages).
  void WriteSignature();
  virtual String AlignToStr(TQExportColAlign Value);

  TStream* Stream() const { return FStream; }
  TQExport4* Owner() const { return FOwner; }

  // The charset the bytes are written in: the owner's, unless the format holds only some.
  virtual TQExportCharsetType Charset() const;

protected:
  // In Charset(); without an owner nothing is written.
  virtual void DoWrite(const String& S);

private:
  TStream* FStream;
  TQExport4* FOwner;
  std::string FBytes;  // the last text written, encoded
};

}  // namespace QExport4
