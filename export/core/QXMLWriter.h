#pragma once
// A forward-only XML writer that puts UTF-8 text straight into a stream it does not own, with a
// stack of the elements still open. The innermost element's start tag may still be open (no ">"
// yet), so attributes can follow and the element can still end as an empty-element tag. Nothing
// is escaped: callers escape the five XML special characters where needed. Lines end with CR LF.

#include <vector>

#include "platform/system/Stream.h"
#include "platform/system/Types.h"

namespace QExport4 {

class TNodeStack {
public:
  void Push(const String& Name);
  // The innermost name, removed; its parent then counts as having content.
  String Pop();
  const String& Peek() const;
  Integer GetCount() const { return static_cast<Integer>(FNodeList.size()); }
  bool EmptyElementTag() const { return FEmptyElementTag; }
  void SetEmptyElementTag(bool Value) { FEmptyElementTag = Value; }

private:
  std::vector<String> FNodeList;
  bool FEmptyElementTag = false;
};

using TXMLNames = std::vector<String>;

class TQXMLWriter {
public:
  explicit TQXMLWriter(TStream* AStream) : FStream(AStream) {}

  TStream* Stream() const { return FStream; }
  void SetStream(TStream* Value) { FStream = Value; }
  TNodeStack& NodeStack() { return FNodeStack; }

  static AnsiString GetStr(const String& Value);
  void Write(const AnsiString& S);
  void WriteLn(const AnsiString& S);
  // <?xml version="V" encoding="E" standalone="S" ?> with the non-empty ones.
  void CreateProcessingInstruction(const String& Version, const String& Encoding, const String& Standalone);

  // ---- On the node stack
  void BeginNode(const String& Name);
  // EAssertionFailed when the arrays differ in length, before anything is written.
  void BeginNode(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues);
  void AddAttr(const String& Name, const String& Value);
  // "/>" when the start tag is still open, else "</Name>".
  void EndNode(bool EndLine);
  // The element with its attributes and text ("/>" without text), and a line end.
  void CreateFullNode(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues, const String& Text);
  void CreateFullNode(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues);
  void CreateFullNode(const String& Name, const String& Text);

  // ---- Piece by piece, leaving the stack alone
  // "<Name a="v" >Text" (a blank after each attribute).
  void BeginNode(const String& Name, const String& Text, const TXMLNames& AttrNames, const TXMLNames& AttrValues);
  void EndNode(const String& Name, bool EndLine);
  // "<Name a="v" >Text</Name>", or "<Name a="v" />" without text; no line end.
  void CreateFullNode(const String& Name, const String& Text, const TXMLNames& AttrNames, const TXMLNames& AttrValues);

private:
  void Put(const String& S) { Write(GetStr(S)); }
  void CheckAttributes(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues) const;
  String AttributeText(const TXMLNames& AttrNames, const TXMLNames& AttrValues) const;

  TNodeStack FNodeStack;
  TStream* FStream;
};

// ---- Base64 (standard alphabet, "=" filling) -----------------------------------------------------------

// Four characters for a group of 1 to 3 bytes.
String EncodeBase64Group(const Byte* Bytes, Integer Count);
// Source from its position to its end, CR LF after every 76 characters written.
void EncodeStreamBase64(TStream* Source, TStream* Dest);
// The bytes of S in the user's ANSI code page, with the same line breaks.
String EncodeStringBase64(const String& S);

}  // namespace QExport4
