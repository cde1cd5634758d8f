/*
 * Turns element calls into XML text, written to the stream as UTF-8 bytes, and turns bytes into
 * Base64 text. One family of calls keeps the open elements on a node stack, so that ending an
 * element needs no name. The other takes the name again and leaves the stack untouched. In the
 * stack family a start tag stays without its closing bracket until a child, a text or the end
 * settles it, so AddAttr has to follow its BeginNode before any of these. The Base64 routines
 * build on each other, from string to stream to single group.
 */
#include "export/core/QXMLWriter.h"

#include "platform/system/CodePages.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringStream.h"

namespace QExport4 {

// ---- TNodeStack --------------------------------------------------------------------------------------

void TNodeStack::Push(const String& Name) {
  FNodeList.push_back(Name);
  // The flag speaks only for the innermost element: true while its start tag still lacks the ">".
  FEmptyElementTag = true;
}

String TNodeStack::Pop() {
  // The -1 in the message is Count - 1, the last index of an empty list.
  if (FNodeList.empty()) throw EListError(u"List index out of bounds (%d)", {-1});
  String name = FNodeList.back();
  FNodeList.pop_back();
  // The parent's ">" went out when this child began, so the parent can no longer end with "/>".
  FEmptyElementTag = false;
  return name;
}

const String& TNodeStack::Peek() const {
  if (FNodeList.empty()) throw EListError(u"List index out of bounds (%d)", {-1});
  return FNodeList.back();
}

// ---- TQXMLWriter ---------------------------------------------------------------------------------------

AnsiString TQXMLWriter::GetStr(const String& Value) { return UTF8Encode(Value); }

void TQXMLWriter::Write(const AnsiString& S) { FStream->WriteBuffer(S.data(), static_cast<Integer>(S.size())); }

void TQXMLWriter::WriteLn(const AnsiString& S) { Write(S + "\r\n"); }

void TQXMLWriter::CreateProcessingInstruction(const String& Version, const String& Encoding, const String& Standalone) {
  String text = u"<?xml ";
  // Each part brings its own trailing blank, so the "?>" can follow whichever parts are present.
  if (!Version.empty()) text += u"version=\"" + Version + u"\" ";
  if (!Encoding.empty()) text += u"encoding=\"" + Encoding + u"\" ";
  if (!Standalone.empty()) text += u"standalone=\"" + Standalone + u"\" ";
  WriteLn(GetStr(text + u"?>"));
}

void TQXMLWriter::BeginNode(const String& Name) {
  // Only the first child finds the parent's start tag open and closes it; for later ones Pop has
  // cleared the flag.
  if (FNodeStack.GetCount() > 0 && FNodeStack.EmptyElementTag()) Put(u">");
  Put(u"<" + Name);
  FNodeStack.Push(Name);
}

void TQXMLWriter::CheckAttributes(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues) const {
  if (AttrNames.size() != AttrValues.size())
    throw EAssertionFailed(u"The number of attributes is not equal to the number of values. NodeName = \"" + Name + u"\"");
}

void TQXMLWriter::BeginNode(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues) {
  CheckAttributes(Name, AttrNames, AttrValues);
  BeginNode(Name);
  for (std::size_t i = 0; i < AttrNames.size(); ++i) AddAttr(AttrNames[i], AttrValues[i]);
}

void TQXMLWriter::AddAttr(const String& Name, const String& Value) { Put(u" " + Name + u"=\"" + Value + u"\""); }

void TQXMLWriter::EndNode(bool EndLine) {
  // Has to be read before Pop, which clears the flag.
  const bool open = FNodeStack.EmptyElementTag();
  const String name = FNodeStack.Pop();
  Put(open ? u"/>" : u"</" + name + u">");
  if (EndLine) Write("\r\n");
}

void TQXMLWriter::CreateFullNode(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues,
                                 const String& Text) {
  BeginNode(Name, AttrNames, AttrValues);
  if (!Text.empty()) {
    Put(u">" + Text);
    // The ">" is already out with the text, so EndNode must write the full end tag.
    FNodeStack.SetEmptyElementTag(false);
  }
  EndNode(true);
}

void TQXMLWriter::CreateFullNode(const String& Name, const TXMLNames& AttrNames, const TXMLNames& AttrValues) {
  CreateFullNode(Name, AttrNames, AttrValues, String());
}

void TQXMLWriter::CreateFullNode(const String& Name, const String& Text) { CreateFullNode(Name, {}, {}, Text); }

String TQXMLWriter::AttributeText(const TXMLNames& AttrNames, const TXMLNames& AttrValues) const {
  // This blank parts the name from the first attribute; without attributes the tag gets no blank
  // at all.
  String text = AttrNames.empty() ? u"" : u" ";
  for (std::size_t i = 0; i < AttrNames.size() && i < AttrValues.size(); ++i)
    text += AttrNames[i] + u"=\"" + AttrValues[i] + u"\" ";
  return text;
}

void TQXMLWriter::BeginNode(const String& Name, const String& Text, const TXMLNames& AttrNames,
                            const TXMLNames& AttrValues) {
  CheckAttributes(Name, AttrNames, AttrValues);
  Put(u"<" + Name + AttributeText(AttrNames, AttrValues) + u">" + Text);
}

void TQXMLWriter::EndNode(const String& Name, bool EndLine) {
  Put(u"</" + Name + u">");
  if (EndLine) Write("\r\n");
}

void TQXMLWriter::CreateFullNode(const String& Name, const String& Text, const TXMLNames& AttrNames,
                                 const TXMLNames& AttrValues) {
  CheckAttributes(Name, AttrNames, AttrValues);
  const String start = u"<" + Name + AttributeText(AttrNames, AttrValues);
  Put(Text.empty() ? start + u"/>" : start + u">" + Text + u"</" + Name + u">");
}

// ---- Base64 ------------------------------------------------------------------------------------------------

String EncodeBase64Group(const Byte* Bytes, Integer Count) {
  static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Absent bytes count as zero bits. The two bytes 4D 61 give 0x4D6100, whose first three sextets
  // 19, 22 and 4 spell "TWE"; "=" fills the fourth place.
  const std::uint32_t group = (Bytes[0] << 16) | (Count > 1 ? Bytes[1] << 8 : 0) | (Count > 2 ? Bytes[2] : 0);
  return String{kAlphabet[(group >> 18) & 63], kAlphabet[(group >> 12) & 63],
                Count > 1 ? kAlphabet[(group >> 6) & 63] : u'=', Count > 2 ? kAlphabet[group & 63] : u'='};
}

void EncodeStreamBase64(TStream* Source, TStream* Dest) {
  // Whole groups per block (510 = 170 x 3), so only the last group can be short.
  Byte block[510];
  // Carried on from block to block: a full block makes 680 characters, which is no multiple of 76.
  Integer column = 0;
  std::string out;
  for (Integer n; (n = Source->Read(block, sizeof block)) > 0;) {
    out.clear();
    for (Integer i = 0; i < n; i += 3) {
      out += UTF8Encode(EncodeBase64Group(block + i, n - i < 3 ? n - i : 3));
      // 76 is a multiple of 4, so the count always meets it exactly and no group is split. Output
      // that fills its last line ends with a line break.
      if ((column += 4) == 76) {
        out += "\r\n";
        column = 0;
      }
    }
    Dest->WriteBuffer(out.data(), static_cast<Integer>(out.size()));
  }
}

String EncodeStringBase64(const String& S) {
  TStringStream source(StringToAnsi(S)), dest;
  EncodeStreamBase64(&source, &dest);
  // Base64 text is plain ASCII, so this conversion loses nothing.
  return AnsiToString(dest.DataString());
}

}  // namespace QExport4
