// GetOpenFileNameW and GetSaveFileNameW over the file dialog form.

#include <algorithm>
#include <memory>

#include "platform/controls/CommDlgCall.h"
#include "platform/controls/FileDialogForm.h"
#include "platform/system/FileUtils.h"

namespace {

// The strings of a list of NUL-terminated strings ended by an empty one.
std::vector<String> MultiString(const Char* Text) {
  std::vector<String> parts;
  if (Text == nullptr) return parts;
  while (*Text != 0) {
    parts.emplace_back(Text);
    Text += parts.back().size() + 1;
  }
  return parts;
}

String OptionalText(const Char* Text) { return Text != nullptr ? String(Text) : String(); }

struct TFlagOption {
  DWORD Flag;
  TOpenOption Option;
};
constexpr TFlagOption FlagOptions[] = {
    {OFN_READONLY, ofReadOnly},           {OFN_OVERWRITEPROMPT, ofOverwritePrompt},
    {OFN_HIDEREADONLY, ofHideReadOnly},   {OFN_NOCHANGEDIR, ofNoChangeDir},
    {OFN_ALLOWMULTISELECT, ofAllowMultiSelect}, {OFN_EXTENSIONDIFFERENT, ofExtensionDifferent},
    {OFN_PATHMUSTEXIST, ofPathMustExist}, {OFN_FILEMUSTEXIST, ofFileMustExist},
    {OFN_CREATEPROMPT, ofCreatePrompt},   {OFN_NOREADONLYRETURN, ofNoReadOnlyReturn},
};

TOpenOptions OptionsOfFlags(DWORD Flags) {
  // Our dialogs always size.
  TOpenOptions options{ofEnableSizing};
  for (const TFlagOption& f : FlagOptions)
    if (Flags & f.Flag) options.Include(f.Option);
  return options;
}

// What lpstrFile receives: one full name; or, for several files, the folder and then each name
// (a file of another folder with its folder), each NUL-terminated, with an empty string last.
// With OFN_ALLOWMULTISELECT a single name also ends with the empty string, so the caller's
// parsing of the list finds its end. The list is always NUL-separated, with OFN_EXPLORER or
// without: names may hold blanks.
String ResultText(const TFileDialogForm& Form, bool MultiSelect, Word& FileOffset, Word& FileExtension) {
  const std::vector<String>& files = Form.Files();
  if (files.size() == 1) {
    const String& file = files[0];
    FileOffset = static_cast<Word>(file.rfind(PathDelim) + 1);
    const std::size_t dot = file.rfind(u'.');
    FileExtension = dot != String::npos && dot >= FileOffset && dot + 1 < file.size() ? static_cast<Word>(dot + 1) : 0;
    return file + Char(0) + (MultiSelect ? String(1, Char(0)) : String());
  }
  const String folder = ExcludeTrailingPathDelimiter(Form.Folder());
  String text = folder + Char(0);
  for (const String& file : files)
    text += (ExtractFilePath(file) == Form.Folder() ? ExtractFileName(file) : file) + Char(0);
  FileOffset = static_cast<Word>(folder.size() + 1);
  FileExtension = 0;
  return text + Char(0);
}

bool RunFileNameDialog(OPENFILENAMEW* Ofn, TDialogKind Kind) {
  if (!StartCommDlgCall(Ofn, Ofn != nullptr && Ofn->lpstrFile != nullptr && Ofn->nMaxFile > 0, true)) return false;
  TFileDialogSetup setup;
  setup.Kind = Kind;
  setup.Title = OptionalText(Ofn->lpstrTitle);
  // The initial name ends at its NUL or at the buffer's end, whichever comes first.
  std::size_t length = 0;
  while (length < Ofn->nMaxFile && Ofn->lpstrFile[length] != 0) ++length;
  setup.FileName = String(Ofn->lpstrFile, length);
  setup.Filters = PairFileFilters(MultiString(Ofn->lpstrFilter));
  setup.FilterIndex = Ofn->nFilterIndex == 0 ? 1 : static_cast<Integer>(Ofn->nFilterIndex);
  setup.InitialDir = OptionalText(Ofn->lpstrInitialDir);
  setup.DefaultExt = OptionalText(Ofn->lpstrDefExt);
  setup.Options = OptionsOfFlags(Ofn->Flags);

  auto form = std::make_unique<TFileDialogForm>(setup);
  if (RunScriptedDialog(form.get(), Kind) != mrOk || form->Files().empty()) return false;

  Word offset = 0, extension = 0;
  const String text = ResultText(*form, (Ofn->Flags & OFN_ALLOWMULTISELECT) != 0, offset, extension);
  if (text.size() > Ofn->nMaxFile) {
    // The caller learns the size it needs from the buffer's first character.
    Ofn->lpstrFile[0] = static_cast<Char>(std::min<std::size_t>(text.size(), 0xFFFF));
    SetCommDlgExtendedError(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::copy(text.begin(), text.end(), Ofn->lpstrFile);
  Ofn->nFileOffset = offset;
  Ofn->nFileExtension = extension;
  if (!setup.Filters.empty()) Ofn->nFilterIndex = static_cast<DWORD>(form->FilterIndex());
  const TOpenOptions options = form->ResultOptions();
  auto setFlag = [Ofn](DWORD Flag, bool On) { Ofn->Flags = On ? Ofn->Flags | Flag : Ofn->Flags & ~Flag; };
  setFlag(OFN_READONLY, options.Contains(ofReadOnly));
  setFlag(OFN_EXTENSIONDIFFERENT, options.Contains(ofExtensionDifferent));
  if (Ofn->lpstrFileTitle != nullptr && Ofn->nMaxFileTitle > 0) {
    const String title = ExtractFileName(form->Files().front()).substr(0, Ofn->nMaxFileTitle - 1);
    std::copy(title.begin(), title.end(), Ofn->lpstrFileTitle);
    Ofn->lpstrFileTitle[title.size()] = 0;
  }
  return true;
}

}  // namespace

bool GetOpenFileNameW(OPENFILENAMEW* Ofn) { return RunFileNameDialog(Ofn, dkOpen); }

bool GetSaveFileNameW(OPENFILENAMEW* Ofn) { return RunFileNameDialog(Ofn, dkSave); }
