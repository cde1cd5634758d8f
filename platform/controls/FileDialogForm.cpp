// The open and save dialogs' form: its controls, browsing folders, and the checks a typed name
// passes before the dialog accepts it.

#include "platform/controls/FileDialogForm.h"

#include <algorithm>

#include "platform/controls/Buttons.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/DateTimeText.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "platform/system/FloatText.h"
#include "platform/system/OsError.h"
#include "platform/system/StringUtils.h"

namespace {

// Posted by a double click on the list, so the list has finished with the click before the
// folder it shows changes. WParam: the item's index.
constexpr UINT WM_ACTIVATEITEM = WM_USER + 0x0F00;

// RowHeight is the step from one row to the next, not a control's height: a 21 high field leaves 7
// free below it.
constexpr Integer Margin = 8;
constexpr Integer LabelWidth = 88;
constexpr Integer ButtonWidth = 88;
constexpr Integer RowHeight = 28;
constexpr Integer PreviewWidth = 180;

bool HasWildcards(const String& Name) { return Name.find_first_of(u"*?") != String::npos; }

// The extension a mask names ("*.png" gives "png"); empty for "*", "*.*" and other wildcard masks.
String MaskExtension(const String& Mask) {
  // The length test turns away "*" and "*.", which have nothing after the dot. "*.tar.gz" gives
  // "tar.gz", and "*.*" leaves "*", which the wildcard test turns into an empty result.
  if (Mask.size() < 3 || Mask.compare(0, 2, u"*.") != 0) return String();
  const String ext = Mask.substr(2);
  return HasWildcards(ext) ? String() : ext;
}

// Brings "txt" and ".txt" to the same form, so that a default extension and the result of
// ExtractFileExt can be compared. One dot at most is removed.
String WithoutDot(const String& Ext) { return !Ext.empty() && Ext[0] == u'.' ? Ext.substr(1) : Ext; }

// Whole kilobytes rounded up, as file lists show sizes.
String SizeText(Int64 Size) { return FormatFloat(u"#,##0", static_cast<double>((Size + 1023) / 1024)) + u" KB"; }

// "photo.png" shows as "PNG File" and a name without an extension as plain "File"; a folder's name
// is not looked at.
String TypeText(const String& Name, bool Folder) {
  if (Folder) return u"Folder";
  const String ext = WithoutDot(ExtractFileExt(Name));
  return ext.empty() ? String(u"File") : UpperCase(ext) + u" File";
}

// An arrow pointing up; the bottom-left pixel keeps the transparent colour.
void DrawUpGlyph(TBitmap* Glyph) {
  Glyph->SetSize(16, 16);
  TCanvas* canvas = Glyph->Canvas();
  canvas->Brush()->SetColor(clFuchsia);
  canvas->FillRect(TRect(0, 0, 16, 16));
  canvas->Brush()->SetColor(clBlack);
  canvas->Pen()->SetColor(clBlack);
  const TPoint head[3] = {TPoint(8, 2), TPoint(13, 7), TPoint(3, 7)};
  canvas->Polygon(head, 3);
  // The shaft is three pixels wide, columns 7 to 9, and starts on row 7, the base of the head, so
  // the two join without a gap.
  canvas->FillRect(TRect(7, 7, 10, 14));
}

// Parent both owns the new control and contains it. Name, bounds and anchors are set before the
// control joins Parent; captions, styles and handlers are left to the caller.
template <class T>
T* AddControl(TWinControl* Parent, const char16_t* Name, Integer Left, Integer Top, Integer Width, Integer Height,
              TAnchors Anchors) {
  auto* control = new T(Parent);
  control->SetName(Name);
  control->SetBounds(Left, Top, Width, Height);
  control->SetAnchors(Anchors);
  control->SetParent(Parent);
  return control;
}

TLabel* AddLabel(TWinControl* Parent, const char16_t* Name, const String& Caption, Integer Top, TWinControl* Focus,
                 TAnchors Anchors) {
  // The offset of 4 lowers the 16 high label to the middle of the field beside it. Focus must
  // exist already: it receives the focus when the "&" letter of the caption is pressed, which is
  // why BuildControls creates each field before its label.
  auto* label = AddControl<TLabel>(Parent, Name, Margin, Top + 4, LabelWidth, 16, Anchors);
  label->SetCaption(Caption);
  label->SetFocusControl(Focus);
  return label;
}

}  // namespace

// Empty pieces are kept, so "a||b" split at "|" gives "a", "" and "b", and a trailing separator
// adds an empty last piece. Pairing depends on this, as a dropped piece would shift descriptions
// against masks. Empty text gives no pieces at all.
std::vector<String> SplitText(const String& Text, Char Separator) {
  std::vector<String> pieces;
  if (Text.empty()) return pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = Text.find(Separator, start);
    pieces.push_back(Text.substr(start, end == String::npos ? String::npos : end - start));
    if (end == String::npos) return pieces;
    start = end + 1;
  }
}

// Parts alternate between a description and its masks; a last description without masks is
// ignored. {"Text", "*.txt; *.log", "Other"} gives one filter with the masks "*.txt" and "*.log".
// Entries whose masks are all blank are dropped, so every returned filter has a first mask to
// read.
std::vector<TFileFilter> PairFileFilters(const std::vector<String>& Parts) {
  std::vector<TFileFilter> filters;
  for (std::size_t i = 0; i + 1 < Parts.size(); i += 2) {
    TFileFilter filter{Parts[i], {}};
    for (const String& piece : SplitText(Parts[i + 1], u';'))
      if (const String mask = Trim(piece); !mask.empty()) filter.Masks.push_back(mask);
    if (!filter.Masks.empty()) filters.push_back(std::move(filter));
  }
  return filters;
}

// Without quotes the whole trimmed text is one name, so my file.txt needs none. Once a quote
// appears, just the quoted parts count: "a.txt" "b c.txt" gives two names, and text between the
// quoted parts is ignored. SelectionChanged writes this same form.
std::vector<String> SplitFileNames(const String& Text) {
  const String text = Trim(Text);
  if (text.find(u'"') == String::npos) return text.empty() ? std::vector<String>{} : std::vector<String>{text};
  std::vector<String> names;
  std::size_t at = 0;
  while ((at = text.find(u'"', at)) != String::npos) {
    std::size_t end = text.find(u'"', at + 1);
    if (end == String::npos) end = text.size();  // an unclosed quote runs to the end
    const String name = text.substr(at + 1, end - at - 1);
    if (!Trim(name).empty()) names.push_back(name);
    // After an unclosed quote this is one past the end of the text; find reports npos for such a
    // position, which ends the loop.
    at = end + 1;
  }
  return names;
}

// ---- the form ------------------------------------------------------------------------------------

TFileDialogForm::TFileDialogForm(const TFileDialogSetup& Setup) : TForm(nullptr), FSetup(Setup) {
  SetName(u"FileDialog");
  SetCaption(!FSetup.Title.empty() ? FSetup.Title : IsOpenDialog() ? String(u"Open") : String(u"Save As"));
  SetBorderStyle(FSetup.Options.Contains(ofEnableSizing) ? bsSizeable : bsDialog);
  SetBorderIcons(TBorderIcons{biSystemMenu});
  SetPosition(poScreenCenter);
  Font()->Assign(ScreenObject()->MenuFont());
  // Kept without its dot from here on, because the extension is later joined with a dot of its own
  // and compared with dotless extensions.
  FSetup.DefaultExt = WithoutDot(FSetup.DefaultExt);
  // The controls must exist before the rest of the constructor, which fills the edit, the folder
  // combo and the list.
  BuildControls();

  // The first folder: the one FileName names (a relative one from InitialDir), else InitialDir,
  // else the current one. A folder part that is not there stays in the edit, to be refused when
  // the name is accepted.
  const bool initialThere = !FSetup.InitialDir.empty() && DirectoryExists(ExpandFileName(FSetup.InitialDir));
  const String base = IncludeTrailingPathDelimiter(initialThere ? ExpandFileName(FSetup.InitialDir) : GetCurrentDir());
  const String named = ExtractFilePath(FSetup.FileName);
  // With InitialDir "/data" and FileName "sub/a.txt" this is "/data/sub/". If that folder exists
  // the form opens there with "a.txt" in the edit; otherwise it opens in "/data/" and the edit
  // keeps "sub/a.txt".
  const String namedFolder = ExpandFileName(!named.empty() && named[0] == PathDelim ? named : base + named);
  String name = ExtractFileName(FSetup.FileName);
  String folder = base;
  if (!named.empty() && DirectoryExists(namedFolder)) folder = namedFolder;
  else if (!named.empty()) name = FSetup.FileName;
  if (!DirectoryExists(folder)) folder = u"/";
  // A pattern given as the file name filters the list, so it has to be set before FillList reads
  // the masks.
  if (HasWildcards(name)) FUserMask = name;
  FFileNameEdit->SetText(name);
  // FFolder keeps its trailing delimiter wherever it is set; other methods append names to it
  // directly and compare it with "/" to recognise the root.
  FFolder = IncludeTrailingPathDelimiter(ExpandFileName(folder));
  FillFolderCombo();
  FillList();
}

// Positions are worked out for the initial size and the anchors keep them when the form is
// resized. Without a preview the width is 560, the fields are 360 wide (560 - 96 - 88 - 16) and
// the first row below the list is at 264 (36 + 220 + 8). The client height is then 320, or 348
// with the read-only box.
void TFileDialogForm::BuildControls() {
  const bool open = IsOpenDialog();
  const Integer previewWidth = IsPictureDialog() ? PreviewWidth : 0;
  const Integer width = 560 + previewWidth;
  const Integer listTop = Margin + RowHeight;
  const Integer listHeight = 220;
  Integer top = listTop + listHeight + Margin;
  const Integer fieldLeft = Margin + LabelWidth;
  const Integer fieldWidth = width - fieldLeft - ButtonWidth - 2 * Margin;
  const TAnchors belowList{akLeft, akBottom};
  const TAnchors stretchBelow{akLeft, akRight, akBottom};
  const TAnchors buttonAnchors{akRight, akBottom};
  const bool readOnlyBox = open && !FSetup.Options.Contains(ofHideReadOnly);
  // The size first: anchored controls keep their distances to the edges from here on.
  SetClientWidth(width);
  SetClientHeight(top + (readOnlyBox ? 3 : 2) * RowHeight);

  FFolderCombo = AddControl<TComboBox>(this, u"FolderCombo", fieldLeft, Margin, width - fieldLeft - 2 * Margin - 26, 21,
                                       TAnchors{akLeft, akTop, akRight});
  FFolderCombo->SetStyle(csDropDownList);
  FFolderCombo->SetDropDownCount(16);
  // The combo already shows the picked folder when this runs. If the folder can't be opened,
  // refilling selects the current one again; on success OpenFolder has refilled the combo itself.
  FFolderCombo->OnSelect = [this](TObject*) {
    const Integer index = FFolderCombo->ItemIndex();
    if (index >= 0 && !OpenFolder(FFolderCombo->Items()->Strings(index))) FillFolderCombo();
  };
  AddLabel(this, u"FolderLabel", open ? u"Look &in:" : u"Save &in:", Margin, FFolderCombo, TAnchors{akLeft, akTop});

  FUpButton = AddControl<TSpeedButton>(this, u"UpButton", width - Margin - 23, Margin, 23, 22, TAnchors{akTop, akRight});
  DrawUpGlyph(FUpButton->Glyph());
  FUpButton->SetHint(u"Up One Level");
  FUpButton->SetShowHint(true);
  FUpButton->OnClick = [this](TObject*) { GoUp(); };

  if (previewWidth > 0) {
    FPreviewPanel = AddControl<TPanel>(this, u"PreviewPanel", width - Margin - previewWidth, listTop, previewWidth,
                                       listHeight, TAnchors{akTop, akRight, akBottom});
    FPreviewPanel->SetBevelOuter(bvLowered);
    FPreviewPanel->SetCaption(String());
  }
  // A preview takes its own width and one margin from the list: 740 - 16 - 188 leaves 536, so the
  // list ends at 544 and the panel starts at 552.
  const Integer listWidth = width - 2 * Margin - (previewWidth > 0 ? previewWidth + Margin : 0);
  FFileList = AddControl<TListView>(this, u"FileList", Margin, listTop, listWidth, listHeight,
                                    TAnchors{akLeft, akTop, akRight, akBottom});
  FFileList->SetViewStyle(vsReport);
  FFileList->SetRowSelect(true);
  FFileList->SetReadOnly(true);
  FFileList->SetMultiSelect(FSetup.Options.Contains(ofAllowMultiSelect));
  const struct {
    const char16_t* Caption;
    Integer Width;
    TAlignment Alignment;
  } columns[] = {{u"Name", 220, taLeftJustify}, {u"Size", 76, taRightJustify}, {u"Type", 90, taLeftJustify},
                 {u"Date Modified", 130, taLeftJustify}};
  for (const auto& c : columns) {
    TListColumn* column = FFileList->Columns()->Add();
    column->SetCaption(c.Caption);
    column->SetWidth(c.Width);
    column->SetAlignment(c.Alignment);
  }
  FFileList->OnSelectItem = [this](TObject*, TListItem*, bool) { SelectionChanged(); };
  FFileList->OnMouseDown = TMouseEvent(this, &TFileDialogForm::ListMouseDown);
  FFileList->OnKeyDown = TKeyEvent(this, &TFileDialogForm::ListKeyDown);

  FFileNameEdit = AddControl<TEdit>(this, u"FileNameEdit", fieldLeft, top, fieldWidth, 21, stretchBelow);
  AddLabel(this, u"FileNameLabel", u"File &name:", top, FFileNameEdit, belowList);
  FOKButton = AddControl<TButton>(this, u"OKButton", width - Margin - ButtonWidth, top - 1, ButtonWidth, 25, buttonAnchors);
  FOKButton->SetCaption(open ? u"&Open" : u"&Save");
  // As the default button it also answers Enter, so Accept has to handle Enter pressed while the
  // list has the focus.
  FOKButton->SetDefault(true);
  FOKButton->OnClick = [this](TObject*) { Accept(); };
  top += RowHeight;

  FFilterCombo = AddControl<TComboBox>(this, u"FilterCombo", fieldLeft, top, fieldWidth, 21, stretchBelow);
  FFilterCombo->SetStyle(csDropDownList);
  for (const TFileFilter& filter : FSetup.Filters) FFilterCombo->Items()->Add(filter.Description);
  if (!FSetup.Filters.empty()) {
    const Integer count = static_cast<Integer>(FSetup.Filters.size());
    // FilterIndex counts from 1 and the combo from 0. With three filters, 2 selects item 1, while
    // 0 or 4 falls back to the first item.
    FFilterCombo->SetItemIndex(FSetup.FilterIndex >= 1 && FSetup.FilterIndex <= count ? FSetup.FilterIndex - 1 : 0);
  }
  // Picking a type drops a typed mask, which CurrentMasks would otherwise go on preferring to the
  // new filter.
  FFilterCombo->OnSelect = [this](TObject*) {
    FUserMask.clear();
    FillList();
  };
  AddLabel(this, u"FilterLabel", open ? u"Files of &type:" : u"Save as &type:", top, FFilterCombo, belowList);
  FCancelButton = AddControl<TButton>(this, u"CancelButton", width - Margin - ButtonWidth, top - 1, ButtonWidth, 25,
                                      buttonAnchors);
  FCancelButton->SetCaption(u"Cancel");
  FCancelButton->SetCancel(true);
  // Cancelling ends the dialog through the modal result alone; Accept does not run and FFiles is
  // not filled.
  FCancelButton->SetModalResult(mrCancel);
  top += RowHeight;

  if (readOnlyBox) {
    FReadOnlyCheck = AddControl<TCheckBox>(this, u"ReadOnlyCheck", fieldLeft, top, fieldWidth, 17, belowList);
    FReadOnlyCheck->SetCaption(u"Open as &read-only");
    FReadOnlyCheck->SetChecked(FSetup.Options.Contains(ofReadOnly));
  }

  // Tab runs through the fields top to bottom, then the buttons.
  FFolderCombo->SetTabOrder(0);
  FFileList->SetTabOrder(1);
  FFileNameEdit->SetTabOrder(2);
  FFilterCombo->SetTabOrder(3);
  if (FReadOnlyCheck) FReadOnlyCheck->SetTabOrder(4);
  // The size as built becomes the minimum, since shrinking further would push the anchored
  // controls over each other. This has to follow the client size set above.
  Constraints()->SetMinWidth(Width());
  Constraints()->SetMinHeight(Height());
  SetActiveControl(FFileNameEdit);
}

// Counts from 1, like the value in the setup. Without filters the combo is empty, so the caller's
// own value is handed back unchanged.
Integer TFileDialogForm::FilterIndex() {
  return FSetup.Filters.empty() ? FSetup.FilterIndex : FFilterCombo->ItemIndex() + 1;
}

// ---- browsing ------------------------------------------------------------------------------------

bool TFileDialogForm::OpenFolder(const String& Path) {
  const String folder = IncludeTrailingPathDelimiter(ExpandFileName(Path));
  TSearchRec probe;
  // Reading the folder is the test, which catches one that exists but can't be listed as well as
  // one that is missing. It comes before FFolder changes, so a refusal leaves the form on the
  // folder it was showing.
  const Integer error = FindFirst(folder + u"*", faDirectory, probe);
  FindClose(probe);
  if (error != 0) {
    Refuse(NameInMessage(ExcludeTrailingPathDelimiter(folder)) + u"\n" + SysErrorMessage(static_cast<DWORD>(error)));
    return false;
  }
  // Set before the two fills, which both read it.
  FFolder = folder;
  FillFolderCombo();
  FillList();
  return true;
}

void TFileDialogForm::FillFolderCombo() {
  // Every folder of the path from the root down to the one shown.
  TStrings* items = FFolderCombo->Items();
  items->Clear();
  items->Add(u"/");
  // The search starts at 1 to pass over the root's own slash. "/home/me/" adds "/home" and
  // "/home/me" after "/", and the last item, the folder shown, is then selected. For "/" nothing
  // is added.
  for (std::size_t at = FFolder.find(PathDelim, 1); at != String::npos; at = FFolder.find(PathDelim, at + 1))
    items->Add(FFolder.substr(0, at));
  FFolderCombo->SetItemIndex(items->Count() - 1);
  FUpButton->SetEnabled(FFolder != u"/");
}

// A typed mask wins over the picked filter, and with neither every file is shown.
std::vector<String> TFileDialogForm::CurrentMasks() {
  if (!FUserMask.empty()) return {FUserMask};
  if (FSetup.Filters.empty()) return {u"*"};
  // A combo with nothing selected reports -1, which the lower bound turns into the first filter.
  return FSetup.Filters[std::max<Integer>(FFilterCombo->ItemIndex(), 0)].Masks;
}

// Rebuilds FEntries from the disk, sorts it, then rebuilds the list items from it. A folder that
// can't be read gives an empty list without a message, as OpenFolder reports such errors.
void TFileDialogForm::FillList() {
  const std::vector<String> masks = CurrentMasks();
  FEntries.clear();
  TSearchRec rec;
  if (FindFirst(FFolder + u"*", faDirectory, rec) == 0) {
    do {
      const bool folder = (rec.Attr & faDirectory) != 0;
      // Masks apply to files alone: folders stay listed under any filter so that browsing goes on
      // working. The "." and ".." entries are left out.
      if (folder ? rec.Name == u"." || rec.Name == u".."
                 : std::none_of(masks.begin(), masks.end(), [&](const String& m) { return MatchesMask(rec.Name, m); }))
        continue;
      FEntries.push_back({rec.Name, folder, rec.Size, rec.TimeStamp});
    } while (FindNext(rec) == 0);
    FindClose(rec);
  }
  // Folders come first, then names without regard to case. The exact comparison decides between
  // names such as "a.txt" and "A.txt", which gives them a fixed order.
  std::sort(FEntries.begin(), FEntries.end(), [](const TEntry& a, const TEntry& b) {
    if (a.Folder != b.Folder) return a.Folder;
    const int byText = AnsiCompareText(a.Name, b.Name);
    return byText != 0 ? byText < 0 : CompareStr(a.Name, b.Name) < 0;
  });

  // While the flag is set SelectionChanged does nothing, so rebuilding the list can't overwrite
  // the name in the edit. The destructor clears it even when an exception leaves the function.
  struct TFilling {
    bool& Flag;
    explicit TFilling(bool& F) : Flag(F) { Flag = true; }
    ~TFilling() { Flag = false; }
  } filling(FFilling);
  TListItems* items = FFileList->Items();
  items->BeginUpdate();
  items->Clear();
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    TEntry& entry = FEntries[i];
    TListItem* item = items->Add();
    item->SetCaption(entry.Name);
    // A folder gets an empty size rather than none, because subitems fill the columns in order and
    // the type would otherwise land under "Size".
    item->SubItems()->Add(entry.Folder ? String() : SizeText(entry.Size));
    item->SubItems()->Add(TypeText(entry.Name, entry.Folder));
    item->SubItems()->Add(FormatDateTime(u"ddddd t", entry.Time));
    // The item points into FEntries, so the vector must be complete and sorted before this loop
    // and must not grow, shrink or be reordered while the items exist.
    item->SetData(&entry);
  }
  items->EndUpdate();
  // Refilling leaves no file selected, so a preview of the earlier selection is cleared.
  if (OnFileSelected) OnFileSelected(String());
}

const TFileDialogForm::TEntry* TFileDialogForm::EntryOf(TListItem* Item) const {
  return Item != nullptr ? static_cast<const TEntry*>(Item->Data()) : nullptr;
}

void TFileDialogForm::GoUp() {
  // The delimiter is removed first, as the path part of "/home/me/" would be the same folder
  // again; from "/home/me" it is "/home/".
  if (FFolder != u"/") OpenFolder(ExtractFilePath(ExcludeTrailingPathDelimiter(FFolder)));
}

void TFileDialogForm::SelectionChanged() {
  if (FFilling) return;
  std::vector<String> names;
  // Visits every selected item and collects the files; selected folders are passed over.
  for (TListItem* item = FFileList->Selected(); item != nullptr; item = FFileList->GetNextItem(item, sdAll, {isSelected}))
    if (!EntryOf(item)->Folder) names.push_back(item->Caption());
  // Selecting folders leaves what was typed alone.
  if (names.size() == 1) {
    FFileNameEdit->SetText(names[0]);
  } else if (names.size() > 1) {
    String text;
    // Several names are quoted and separated by spaces, "a.txt" "b.txt", which SplitFileNames
    // takes apart again in Accept.
    for (const String& name : names) text += (text.empty() ? u"\"" : u" \"") + name + u"\"";
    FFileNameEdit->SetText(text);
  }
  // The listener gets a full path for exactly one file, and an empty string for none or several.
  if (OnFileSelected) OnFileSelected(names.size() == 1 ? FFolder + names[0] : String());
}

void TFileDialogForm::ListMouseDown(TObject*, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // A single click has already been handled as a selection; just the double click of the left
  // button goes on to activate an item.
  if (Button != mbLeft || !Shift.Contains(ssDouble)) return;
  if (TListItem* item = FFileList->GetItemAt(X, Y))
    PostMessage(Handle(), WM_ACTIVATEITEM, static_cast<WPARAM>(item->Index()), 0);
}

void TFileDialogForm::ListKeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_BACK && Shift.Empty()) {
    // Clearing Key marks the key as used, so the list does not process Backspace as well.
    Key = 0;
    GoUp();
  }
}

void TFileDialogForm::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_ACTIVATEITEM) {
    ItemActivated(static_cast<Integer>(Message.WParam));
    return;
  }
  TForm::Dispatch(Message);
}

void TFileDialogForm::ItemActivated(Integer Index) {
  // The message was posted, so the list may have been refilled since; an index that no longer fits
  // is dropped.
  if (Index < 0 || Index >= FFileList->Items()->Count()) return;
  const TEntry* entry = EntryOf(FFileList->Items()->Item(Index));
  if (entry->Folder) {
    OpenFolder(FFolder + entry->Name);
  } else {
    // A double-clicked file takes the same way as a typed one, so it passes the same checks and
    // prompts.
    FFileNameEdit->SetText(entry->Name);
    Accept();
  }
}

// ---- accepting -----------------------------------------------------------------------------------

String TFileDialogForm::Resolve(const String& Name) const {
  // A name starting with "/" stands by itself and anything else is taken from the folder shown: in
  // "/home/me/", "../a.txt" becomes "/home/a.txt".
  return ExpandFileName(!Name.empty() && Name[0] == PathDelim ? Name : FFolder + Name);
}

// Shows the message, then returns to the name edit with its text selected, ready to be corrected.
// The dialog stays open.
void TFileDialogForm::Refuse(const String& Text) {
  MessageBox(Handle(), Text, Caption(), MB_OK | MB_ICONWARNING);
  SelectFileName();
}

void TFileDialogForm::SelectFileName() {
  if (FFileNameEdit->CanFocus()) FFileNameEdit->SetFocus();
  FFileNameEdit->SelectAll();
}

// Decides in order: open a folder picked in the list, follow a typed folder or mask, check each
// name, ask about overwriting, and finally store the results. Every earlier return leaves the
// dialog open with FFiles and FResultOptions untouched.
void TFileDialogForm::Accept() {
  // Enter on a folder in the list opens it, whatever the edit holds.
  TListItem* selected = FFileList->Selected();
  const bool folderSelected = selected != nullptr && FFileList->SelCount() == 1 && EntryOf(selected)->Folder;
  if (folderSelected && ActiveControl() == FFileList) {
    OpenFolder(FFolder + selected->Caption());
    return;
  }
  const std::vector<String> names = SplitFileNames(FFileNameEdit->Text());
  if (names.empty()) {
    if (folderSelected) OpenFolder(FFolder + selected->Caption());
    return;
  }
  // A single name may be a folder or a mask, which browses instead of finishing. Several names are
  // treated as files throughout.
  if (names.size() == 1 && FollowTypedName(names[0])) return;
  if (names.size() > 1 && !FSetup.Options.Contains(ofAllowMultiSelect)) {
    Refuse(NameInMessage(Trim(FFileNameEdit->Text())) + u"\nThe file name is not valid.");
    return;
  }
  std::vector<String> files;
  // The first name that fails ends the attempt, and CheckFile has then already told the user why.
  for (const String& name : names) {
    String path;
    if (!CheckFile(name, path)) return;
    files.push_back(path);
  }
  // Each existing file is asked about separately. "No" is the default button, and any answer but
  // "Yes" returns to the edit.
  if (!IsOpenDialog() && FSetup.Options.Contains(ofOverwritePrompt))
    for (const String& file : files)
      if (FileExists(file) &&
          MessageBox(Handle(), NameInMessage(file) + u" already exists.\nDo you want to replace it?", Caption(),
                     MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        SelectFileName();
        return;
      }

  FFiles = std::move(files);
  FResultOptions = FSetup.Options;
  // The result reports the state of the check box, not the option the dialog was opened with;
  // without a check box it is off.
  FResultOptions.Exclude(ofReadOnly);
  if (FReadOnlyCheck != nullptr && FReadOnlyCheck->Checked()) FResultOptions.Include(ofReadOnly);
  // Set again from the first file alone, ignoring case: with the default "txt", "a.TXT" leaves it
  // out and "a.doc" includes it. Without a default extension it stays out.
  FResultOptions.Exclude(ofExtensionDifferent);
  if (!FSetup.DefaultExt.empty() && !SameText(WithoutDot(ExtractFileExt(FFiles[0])), FSetup.DefaultExt))
    FResultOptions.Include(ofExtensionDifferent);
  SetModalResult(mrOk);
}

// Returns true when the name has been dealt with, including when its folder was refused, so Accept
// stops there. False means the name should be checked as a file.
bool TFileDialogForm::FollowTypedName(const String& Name) {
  const String path = Resolve(Name);
  if (HasWildcards(ExtractFileName(path))) {
    const String folder = ExtractFilePath(path);
    if (folder != FFolder && !OpenFolder(folder)) return true;
    FUserMask = ExtractFileName(path);
    FillList();
    FFileNameEdit->SetText(FUserMask);
    FFileNameEdit->SelectAll();
    return true;
  }
  if (!DirectoryExists(path)) return false;
  // The edit is emptied after a successful move only; a refused name stays there to be corrected.
  if (OpenFolder(path)) FFileNameEdit->SetText(String());
  return true;
}

String TFileDialogForm::WithDefaultExtension(const String& Path) {
  const String name = ExtractFileName(Path);
  if (FSetup.DefaultExt.empty() || name.empty() || !ExtractFileExt(name).empty()) return Path;
  // The type picked names the extension when its first mask names one.
  String ext = FSetup.DefaultExt;
  if (FUserMask.empty() && !FSetup.Filters.empty())
    if (const String typed = MaskExtension(CurrentMasks().front()); !typed.empty()) ext = typed;
  // With the default "bmp" and a picked filter of "*.png;*.jpg", "pic" becomes "pic.png". Under a
  // typed mask, or a filter such as "*.*", it becomes "pic.bmp".
  const String extended = Path + u"." + ext;
  // An open dialog takes an existing file without an extension as it is.
  if (IsOpenDialog() && !FileExists(extended) && FileExists(Path)) return Path;
  return extended;
}

// Path receives the full name with any added extension, and is written even when the check fails;
// callers use it after true.
bool TFileDialogForm::CheckFile(const String& Name, String& Path) {
  const String resolved = Resolve(Name);
  Path = WithDefaultExtension(resolved);
  const bool fileMustExist = FSetup.Options.Contains(ofFileMustExist);
  // A name ending in "/" that is no folder names no file either.
  const bool noName = ExtractFileName(resolved).empty();
  // A file that must exist needs its folder too, so this test comes first and a missing folder
  // gets its own message instead of "File not found".
  if (noName || ((fileMustExist || FSetup.Options.Contains(ofPathMustExist)) && !DirectoryExists(ExtractFileDir(Path)))) {
    Refuse(NameInMessage(Name) + u"\nThe folder does not exist.\nCheck the path and try again.");
    return false;
  }
  if (fileMustExist && !FileExists(Path)) {
    Refuse(NameInMessage(Name) + u"\nFile not found.\nCheck the file name and try again.");
    return false;
  }
  return true;
}
