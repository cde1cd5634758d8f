#include "export/core/QExport4LaTeX.h"

#include "platform/system/CodePages.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

const bool kEnumNames = [] {
  RegisterEnum<TLaTeXDocStyle>({u"dsArticle", u"dsBook"});
  RegisterEnum<TLaTeXVersion>({u"LaTeX209", u"LaTeX2e"});
  return true;
}();

}  // namespace

// ---- TLaTeXOptions ---------------------------------------------------------------------------------

const TClassInfo& TLaTeXOptions::StaticClassInfo() {
  using C = TLaTeXOptions;
  static const TClassInfo info = TClassBuilder<C, TPersistent>(u"TLaTeXOptions")
      .Property(u"DocumentStyle", &C::DocumentStyle, &C::SetDocumentStyle).Default(dsArticle)
      .Property(u"DocumentParams", &C::DocumentParams, &C::SetDocumentParams)
      .Property(u"LaTeXVersion", &C::LaTeXVersion, &C::SetLaTeXVersion).Default(LaTeX2e)
      .Property(u"Languages", &C::Languages, &C::SetLanguages)
      .Property(u"CodePage", &C::CodePage, &C::SetCodePage)
      .Build();
  return info;
}

TLaTeXOptions::TLaTeXOptions() { SetCodePage(0); }

void TLaTeXOptions::SetCodePage(Integer Value) { FCodePage = Value > 0 ? Value : static_cast<Integer>(GetACP()); }

void TLaTeXOptions::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TLaTeXOptions*>(Source)) {
    FDocumentStyle = source->FDocumentStyle;
    FDocumentParams = source->FDocumentParams;
    FLaTeXVersion = source->FLaTeXVersion;
    FLanguages = source->FLanguages;
    SetCodePage(source->FCodePage);
    return;
  }
  TPersistent::Assign(Source);
}

// ---- TQLaTeXWriter ---------------------------------------------------------------------------------

void TQLaTeXWriter::BeginEnv(const String& Environment, const String& Params) {
  WriteLn(u"\\begin{" + Environment + u"}" + (Params.empty() ? String() : u"{" + Params + u"}"));
}

void TQLaTeXWriter::EndEnv(const String& Environment) { WriteLn(u"\\end{" + Environment + u"}"); }

void TQLaTeXWriter::UsePackage(const String& APackage, const String& Options) {
  WriteLn(u"\\usepackage[" + Options + u"]{" + APackage + u"}");
}

// ---- TQExport4LaTeX --------------------------------------------------------------------------------

const TClassInfo& TQExport4LaTeX::StaticClassInfo() {
  using C = TQExport4LaTeX;
  static const TClassInfo info = TClassBuilder<C, TQExport4FormatText>(u"TQExport4LaTeX")
      .Property(u"Options", &C::Options, &C::SetOptions)
      .Property(u"Preambula", &C::Preambula, &C::SetPreambula)
      .Build();
  return info;
}

TQExport4LaTeX::TQExport4LaTeX(TComponent* AOwner)
    : TQExport4FormatText(AOwner), FOptions(std::make_unique<TLaTeXOptions>()), FPreambula(std::make_unique<TStringList>()) {}

// The bytes decide, not the CodePage option: a document declaring another encoding than its
// bytes have does not compile or shows the wrong characters.
String TQExport4LaTeX::InputEncoding() const {
  switch (CharsetType()) {
    case ectLocalANSI: return u"cp" + IntToStr(static_cast<Integer>(GetACP()));
    case ectLocalOEM: return u"cp" + IntToStr(static_cast<Integer>(GetOEMCP()));
    case ectLocalMAC: return u"applemac";
    default: return u"utf8";
  }
}

void TQExport4LaTeX::BeginExport() {
  FTableOpen = false;
  TQExport4FormatText::BeginExport();
  // Stopped from OnBeginExport: nothing is written.
  if (Aborted()) return;
  const String style = FOptions->DocumentStyle() == dsBook ? u"book" : u"article";
  const String params = FOptions->DocumentParams();
  if (FOptions->LaTeXVersion() == LaTeX2e) {
    Writer()->WriteLn(params.empty() ? u"\\documentclass{" + style + u"}"
                                     : u"\\documentclass[" + params + u"]{" + style + u"}");
    Writer()->UsePackage(u"inputenc", InputEncoding());
    Writer()->UsePackage(u"babel", FOptions->Languages());
    for (Integer i = 0; i < FPreambula->Count(); ++i) Writer()->WriteLn(FPreambula->Strings(i));
    if (FPreambula->Count() > 0) Writer()->EmptyLine();
  } else {
    Writer()->WriteLn(params.empty() ? u"\\documentstyle{" + style + u"}"
                                     : u"\\documentstyle[" + params + u"]{" + style + u"}");
  }
  Writer()->BeginEnv(u"document", String());
  if (UpperCase(FOptions->Languages()).find(u"RUSSIAN") != String::npos) Writer()->WriteLn(u"\\Rus");
  Writer()->EmptyLine();
  for (Integer i = 0; i < Header()->Count(); ++i) Writer()->WriteLn(Header()->Strings(i));
  Writer()->WriteLn(u"\\par\\bigskip");
  String layout = u"|";
  for (Integer i = 0; i < Columns()->Count(); ++i) layout += Columns()->GetColumn(i)->IsNumeric() ? u"r|" : u"l|";
  Writer()->BeginEnv(u"tabular", layout);
  Writer()->HLine();
  FTableOpen = true;
}

void TQExport4LaTeX::EndExport() {
  // An abort has already closed the document; a second closing would trail after it.
  if (FTableOpen && GetWriter()) {
    Writer()->EndEnv(u"tabular");
    Writer()->EmptyLine();
    for (Integer i = 0; i < Footer()->Count(); ++i) Writer()->WriteLn(Footer()->Strings(i));
    Writer()->EndEnv(u"document");
  }
  FTableOpen = false;
  TQExport4FormatText::EndExport();
}

void TQExport4LaTeX::Abort() {
  if (FTableOpen && GetWriter()) {
    FTableOpen = false;
    Writer()->HLine();
    Writer()->EndEnv(u"tabular");
    Writer()->EmptyLine();
    Writer()->EndEnv(u"document");
  }
  TQExport4FormatText::Abort();
}

static String WithoutLastSeparator(String Row) {
  Row.resize(Row.size() >= 3 ? Row.size() - 3 : 0);
  return Row;
}

String TQExport4LaTeX::GetCaptionRow() { return WithoutLastSeparator(TQExport4FormatText::GetCaptionRow()); }

String TQExport4LaTeX::GetDataRow() { return WithoutLastSeparator(TQExport4FormatText::GetDataRow()); }

void TQExport4LaTeX::WriteRow(const String& Row) {
  Writer()->WriteLn(Row);
  Writer()->NewLine();
  Writer()->HLine();
}

void TQExport4LaTeX::WriteCaptionRow() { WriteRow(GetCaptionRow()); }

void TQExport4LaTeX::WriteDataRow() { WriteRow(GetDataRow()); }

String TQExport4LaTeX::GetColCaption(Integer Index) { return TQExport4FormatText::GetColCaption(Index) + u" & "; }

String TQExport4LaTeX::GetColData(const String& Value, TQExportColumn* Column) {
  return TQExport4FormatText::GetColData(Value, Column) + u" & ";
}

TQExportCharSet TQExport4LaTeX::GetSpecialCharacters() {
  TQExportCharSet set;
  for (char c : {'#', '$', '%', '&', '\\', '^', '_', '{', '}', '~'}) set.set(static_cast<unsigned char>(c));
  return set;
}

// Every special character is written so that it prints as itself, in text mode. A line break
// would end the row inside a tabular: it becomes a blank.
String TQExport4LaTeX::NormalString(const String& S) {
  String out;
  out.reserve(S.size());
  for (std::size_t i = 0; i < S.size(); ++i) {
    const Char c = S[i];
    switch (c) {
      case u'#':
      case u'$':
      case u'%':
      case u'&':
      case u'_':
      case u'{':
      case u'}': out += u'\\', out += c; break;
      case u'\\': out += u"\\textbackslash{}"; break;
      case u'^': out += u"\\textasciicircum{}"; break;
      case u'~': out += u"\\textasciitilde{}"; break;
      case u'<': out += u"$<$"; break;
      case u'>': out += u"$>$"; break;
      case u'\r':
        if (i + 1 < S.size() && S[i + 1] == u'\n') ++i;
        out += u' ';
        break;
      case u'\n': out += u' '; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace QExport4
