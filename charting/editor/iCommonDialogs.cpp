// The common-dialog wrappers: each fills the platform's dialog structure, runs the dialog and
// copies the answer back.

#include "charting/editor/iCommonDialogs.h"

#include <algorithm>
#include <vector>

#include "charting/base/iGeometry.h"
#include "platform/controls/CommDlg.h"
#include "platform/controls/Controls.h"
#include "platform/system/FileUtils.h"
#include "platform/system/StringUtils.h"

namespace {

// The structure size of the older dialog interface, tried when the current one is refused.
constexpr DWORD kOldStructSize = 76;
// Also the buffer size announced to the save dialog, so its answer, closing zero included, has to
// fit in this many characters.
constexpr std::size_t kMaxPath = 260;

// The owner's window, or none when the owner is not a windowed control: the dialog then opens
// on its own rather than failing.
HWND WindowedOwnerHandle(TComponent* Owner) {
  // A null Owner makes the cast null as well, so a dialog created without an owner takes the same
  // path.
  auto* control = dynamic_cast<TWinControl*>(Owner);
  return control != nullptr ? control->Handle() : nullptr;
}

// "a|b|c" as "a\0b\0c\0\0".
std::vector<Char> DialogFilter(const String& Filter) {
  std::vector<Char> text(Filter.begin(), Filter.end());
  std::replace(text.begin(), text.end(), u'|', Char(0));
  // The first zero closes the last pattern and the second ends the list: "Text|*.txt" becomes
  // "Text\0*.txt\0\0".
  text.push_back(0);
  text.push_back(0);
  return text;
}

// A name buffer of Size characters starting with Name (at most 260 of them).
std::vector<Char> NameBuffer(const String& Name, std::size_t Size) {
  std::vector<Char> buffer(Size, Char(0));
  // Size has to exceed the number of characters copied, or the name would lose its closing zero;
  // the callers pass 4096 and 262, both above the 260 copied at most.
  std::copy_n(Name.begin(), std::min(Name.size(), kMaxPath), buffer.begin());
  return buffer;
}

// Runs Dialog; when it fails with an error rather than a cancel, once more with the older size.
bool RunFileDialog(bool (*Dialog)(OPENFILENAMEW*), OPENFILENAMEW& Ofn) {
  if (Dialog(&Ofn)) return true;
  // The extended error is zero after a cancel; stopping here keeps a cancelled dialog from opening
  // a second time.
  if (CommDlgExtendedError() == 0) return false;
  Ofn.lStructSize = kOldStructSize;
  return Dialog(&Ofn);
}

// The result may point into DefaultDir itself, so that string has to stay alive and unchanged
// during the dialog; both callers pass their own field.
const Char* InitialDir(const String& DefaultDir) { return DefaultDir.empty() ? u"." : DefaultDir.c_str(); }

}  // namespace

// ---- class tables --------------------------------------------------------------------------------

const TClassInfo& TiColorDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiColorDialog, TComponent>(u"TiColorDialog")
                                     .Property(u"Color", &TiColorDialog::Color, &TiColorDialog::SetColor)
                                     .Build();
  return info;
}

const TClassInfo& TiFontDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiFontDialog, TComponent>(u"TiFontDialog")
                                     .Property(u"Font", &TiFontDialog::Font, &TiFontDialog::SetFont)
                                     .Build();
  return info;
}

const TClassInfo& TiOpenDialog::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiOpenDialog;
    // AllowMultiSelect and Files are not in this table, so they are reached from code only.
    return TClassBuilder<C, TComponent>(u"TiOpenDialog")
        .Property(u"FileName", &C::FileName, &C::SetFileName)
        .Property(u"Filter", &C::Filter, &C::SetFilter)
        .Property(u"DefaultExt", &C::DefaultExt, &C::SetDefaultExt)
        .Property(u"DefaultDir", &C::DefaultDir, &C::SetDefaultDir)
        .Property(u"FileMustExist", &C::FileMustExist, &C::SetFileMustExist)
        .Build();
  }();
  return info;
}

const TClassInfo& TiSaveDialog::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiSaveDialog;
    // ReturnExt is given no setter because Execute derives it from the chosen filter.
    return TClassBuilder<C, TComponent>(u"TiSaveDialog")
        .Property(u"FileName", &C::FileName, &C::SetFileName)
        .Property(u"Filter", &C::Filter, &C::SetFilter)
        .Property(u"FilterIndex", &C::FilterIndex, &C::SetFilterIndex)
        .Property(u"DefaultExt", &C::DefaultExt, &C::SetDefaultExt)
        .Property(u"ReturnExt", &C::ReturnExt, nullptr)
        .Property(u"DefaultDir", &C::DefaultDir, &C::SetDefaultDir)
        .Build();
  }();
  return info;
}

// ---- colour and font -----------------------------------------------------------------------------

bool TiColorDialog::Execute() {
  // FColor may name a system colour, which ColorToRGB turns into the plain value the dialog takes.
  // After a confirmation FColor holds a plain value even if the user changed nothing.
  const auto initial = static_cast<COLORREF>(ColorToRGB(FColor));
  // The first custom colour is the one the dialog starts on, so it shows picked even when it is
  // none of the basic colours; the others are white.
  COLORREF custom[16];
  std::fill(std::begin(custom), std::end(custom), COLORREF(0xFFFFFF));
  custom[0] = initial;
  CHOOSECOLORW cc;
  cc.hwndOwner = WindowedOwnerHandle(Owner());
  cc.rgbResult = initial;
  // The dialog writes the user's custom colours back into this array, which is local, so they last
  // for one run.
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  if (!ChooseColorW(&cc)) return false;
  FColor = static_cast<TColor>(cc.rgbResult);
  return true;
}

TiFontDialog::TiFontDialog(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>()) {}

bool TiFontDialog::Execute() {
  LOGFONTW logFont;
  GetObjectW(FFont->Handle(), sizeof(logFont), &logFont);
  CHOOSEFONTW cf;
  cf.hwndOwner = WindowedOwnerHandle(Owner());
  cf.lpLogFont = &logFont;
  cf.rgbColors = static_cast<COLORREF>(ColorToRGB(FFont->Color()));
  // CF_EFFECTS offers underline, strikeout and colour; without it rgbColors would play no part.
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
  if (!ChooseFontW(&cf)) return false;
  const String face = LogFontFaceName(logFont);
  // Compared before SetName overwrites the old name. SameText ignores case, so "arial" against
  // "Arial" is no change.
  const bool faceChanged = !SameText(face, FFont->Name());
  FFont->SetColor(static_cast<TColor>(cf.rgbColors));
  FFont->SetName(face);
  FFont->SetHeight(logFont.lfHeight);
  // Picking only another size or colour keeps the character set the font already had.
  if (faceChanged) FFont->SetCharset(logFont.lfCharSet);
  TFontStyles style;
  // Every weight above 400 counts as bold: 700 and 500 both set the style, 400 and 300 do not.
  if (logFont.lfWeight > FW_NORMAL) style.Include(fsBold);
  if (logFont.lfItalic) style.Include(fsItalic);
  if (logFont.lfUnderline) style.Include(fsUnderline);
  if (logFont.lfStrikeOut) style.Include(fsStrikeOut);
  FFont->SetStyle(style);
  return true;
}

// ---- open ----------------------------------------------------------------------------------------

TiOpenDialog::TiOpenDialog(TComponent* AOwner) : TComponent(AOwner), FFiles(std::make_unique<TStringList>()) {}

bool TiOpenDialog::Execute() {
  // Emptied before anything can fail, so Files is empty after a false return while FileName keeps
  // its value.
  FFiles->Clear();
  TWinControl* ownerForm = GetOwnerForm(this);
  if (ownerForm == nullptr) return false;

  // The room is for a multiple selection, which returns the folder and all names in one buffer.
  // The structure points into buffer and filter, so both must outlive the dialog call.
  std::vector<Char> buffer = NameBuffer(FFileName, 4096);
  const std::vector<Char> filter = DialogFilter(FFilter);
  OPENFILENAMEW ofn;
  ofn.hwndOwner = ownerForm->Handle();
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = 4096;
  ofn.lpstrFilter = filter.data();
  ofn.nFilterIndex = 1;
  ofn.lpstrDefExt = FDefaultExt.c_str();
  ofn.lpstrInitialDir = InitialDir(FDefaultDir);
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (FFileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
  // OFN_EXPLORER makes the dialog separate multiple names by zeros, the form ParseMultiSelect
  // reads; the old style separates them by spaces.
  if (FAllowMultiSelect) ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
  if (!RunFileDialog(GetOpenFileNameW, ofn)) return false;

  if (FAllowMultiSelect) {
    ParseMultiSelect(buffer.data());
  } else {
    FFileName = String(buffer.data());
    FFiles->Add(FFileName);
  }
  return true;
}

void TiOpenDialog::ParseMultiSelect(const Char* Buffer) {
  std::vector<String> parts;
  // Each step skips one string and its zero; the empty string after the last name ends the loop.
  for (const Char* s = Buffer; *s != 0; s += std::char_traits<Char>::length(s) + 1) parts.emplace_back(s);
  if (parts.empty()) return;
  if (parts.size() == 1) {
    FFiles->Add(parts[0]);
  } else {
    // With several parts the first is the folder: "C:\pics", "a.png", "b.png" gives
    // "C:\pics\a.png" and "C:\pics\b.png". A part that starts with the delimiter is taken as it
    // stands.
    const String folder = IncludeTrailingPathDelimiter(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i)
      FFiles->Add(!parts[i].empty() && parts[i][0] == PathDelim ? parts[i] : folder + parts[i]);
  }
  FFileName = FFiles->Strings(0);
}

// ---- save ----------------------------------------------------------------------------------------

TiSaveDialog::TiSaveDialog(TComponent* AOwner)
    : TComponent(AOwner), FFilterList(std::make_unique<TStringList>()) {}

void TiSaveDialog::BuildFilterList() {
  FFilterList->Clear();
  std::size_t start = 0;
  // A missing bar is read as one at the end of the text, so the last part is handled and start
  // then passes the size. "PNG|*.png|All|*.*" yields "*.png" and "*.*".
  while (start <= FFilter.size()) {
    const std::size_t bar = std::min(FFilter.find(u'|', start), FFilter.size());
    const String part = FFilter.substr(start, bar - start);
    if (!part.empty() && part[0] == u'*') FFilterList->Add(part);
    start = bar + 1;
  }
}

bool TiSaveDialog::Execute() {
  TWinControl* ownerForm = GetOwnerForm(this);
  if (ownerForm == nullptr) return false;

  // Two characters more than the dialog may use, so a name of 260 characters still ends in a zero.
  std::vector<Char> buffer = NameBuffer(FFileName, kMaxPath + 2);
  const std::vector<Char> filter = DialogFilter(FFilter);
  OPENFILENAMEW ofn;
  ofn.hwndOwner = ownerForm->Handle();
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = kMaxPath;
  ofn.lpstrFilter = FFilter.empty() ? nullptr : filter.data();
  ofn.nFilterIndex = static_cast<DWORD>(FFilterIndex);
  ofn.lpstrDefExt = FDefaultExt.c_str();
  ofn.lpstrInitialDir = InitialDir(FDefaultDir);
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  if (!RunFileDialog(GetSaveFileNameW, ofn)) return false;

  FFileName = String(buffer.data());
  // The dialog reports the chosen pair counted from one, which is why the list is read at
  // FFilterIndex - 1. The two stay in step as long as each pair adds exactly one pattern to the
  // list.
  FFilterIndex = static_cast<Integer>(ofn.nFilterIndex);
  BuildFilterList();
  FReturnExt.clear();
  if (FFilterIndex >= 1 && FFilterIndex <= FFilterList->Count())
    FReturnExt = FFilterList->Strings(FFilterIndex - 1).substr(1);
  // No pattern chosen, or the all-files pattern: the name stays as the dialog gave it.
  if (FReturnExt.empty() || FReturnExt == u".*") return true;

  // The name keeps its own extension only when it is the chosen type's.
  const String ext = ExtractFileExt(FFileName);
  // From here FFilterIndex is at least 1, since FReturnExt was filled. With "*.png" chosen,
  // "plot.PNG" matches and stays, while "plot.v2" becomes "plot.v2.png".
  const bool matchesChosenType =
      !ext.empty() && FFilterIndex <= FFilterList->Count() && SameText(u"*" + ext, FFilterList->Strings(FFilterIndex - 1));
  if (!matchesChosenType) FFileName += FReturnExt;
  return true;
}
