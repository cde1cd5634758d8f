// The ODT page's style editor: header and footer paragraph styles on the text sheet, caption row,
// data and strip styles on the cell sheet, each a copy owned by its list item; the strip styles
// also go to and come from style files. The table's one border lives in the form's properties.

#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4OptionsFileFrame.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4DialogPageTools.h"
#include "export/dialog/QExport4StyleEditor.h"
#include "export/dialog/QExport4StyleLists.h"
#include "export/package/QExport4StyleSamples.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The header and footer messages have names because the selection methods compare captions with
// them; InitODTPage uses the numbers of the other two parts directly.
constexpr Integer kODTHeaderMessage = 34651, kODTFooterMessage = 34654, kODTStripMessage = 34655;
constexpr Integer kODTDefaultFontSize = 10;
// Works as the prefix of strip sections: the second strip is saved as ODT_STRIP_STYLE_2. Loading
// looks for the same prefix, so the two have to change together.
constexpr char16_t kODTStripSection[] = u"ODT_STRIP_STYLE_";

// The controls of one editor sheet: "ODTText" for paragraph styles, "ODTCell" for cell styles.
String Named(const char16_t* Prefix, const char16_t* Name) { return String(u"b") + Prefix + Name; }

}  // namespace

// Returns the selected style if it is of the cell kind: any strip, or a part other than header and
// footer. The part list mixes two style classes, and the caption is what tells them apart, so the
// captions have to stay the texts InitODTPage loaded. On other pages, or with nothing selected,
// the result is null.
TODTCellParagraphStyle* TQExport4DialogF::SelectedODTCellStyle() const {
  if (Control<TPageControl>(u"pcODTMainOptions")->ActivePage() == Sheet(u"tsODTStripStyles"))
    return ItemStyle<TODTCellParagraphStyle>(Control<TListView>(u"lvODTSStyles")->Selected());
  // Pages other than the strip and part lists have no style to edit.
  if (Control<TPageControl>(u"pcODTMainOptions")->ActivePage() != Sheet(u"tsODTOptions")) return nullptr;
  const TListItem* item = Control<TListView>(u"lvODTOptions")->Selected();
  // The null test has to come first, since the caption is read from the item right after it.
  if (!item || item->Caption() == LoadLocaleString(kODTHeaderMessage) || item->Caption() == LoadLocaleString(kODTFooterMessage))
    return nullptr;
  return ItemStyle<TODTCellParagraphStyle>(item);
}

// The counterpart for header and footer. Its caption test is the exact opposite of the one in
// SelectedODTCellStyle, so at most one of the two methods returns a style at a time; the refresh
// and the sample painting depend on that. On the strip page it returns null, as strips are cell
// styles.
TODTParagraphStyle* TQExport4DialogF::SelectedODTParagraphStyle() const {
  if (Control<TPageControl>(u"pcODTMainOptions")->ActivePage() != Sheet(u"tsODTOptions")) return nullptr;
  const TListItem* item = Control<TListView>(u"lvODTOptions")->Selected();
  if (!item || (item->Caption() != LoadLocaleString(kODTHeaderMessage) && item->Caption() != LoadLocaleString(kODTFooterMessage)))
    return nullptr;
  return ItemStyle<TODTParagraphStyle>(item);
}

// Switches both editor sheets, including the one not in front, so a later change of sheet finds
// its controls in the right state. ShowODTSheet must follow when a style is selected, because the
// highlight and background buttons depend on the style.
void TQExport4DialogF::EnableODTStyleControls(bool Value) {
  for (const char16_t* sheet : {u"tsODTTextSheet", u"tsODTCellSheet"}) {
    TTabSheet* page = Sheet(sheet);
    page->SetEnabled(Value);
    // This reaches the direct children of the sheet; a control placed inside a panel there would
    // not be set by itself.
    for (Integer i = 0; i < page->ControlCount(); ++i) page->Controls(i)->SetEnabled(Value);
  }
}

// The sheets differ in the kind of style they edit, so the sheet in front has to match the kind
// selected.
void TQExport4DialogF::SetODTEditorSheet(bool Cell) {
  Control<TPageControl>(u"pcODTDataFormat")->SetActivePage(Sheet(Cell ? u"tsODTCellSheet" : u"tsODTTextSheet"));
}

namespace {

// Shows what the two sheets share; the background and highlight buttons follow their boxes.
void ShowODTSheet(TQExport4DialogF* Form, const char16_t* P, const TODTParagraphStyle& S) {
  // Controls are found by composed names and the results are used without a test. Each name built
  // here therefore has to exist on the form for both prefixes, and its class has to match the cast
  // made at the place of use.
  const auto find = [Form](const String& Name) { return dynamic_cast<TControl*>(Form->FindComponent(Name)); };
  // With the prefix ODTCell, Bold becomes bODTCellBold; with ODTText it becomes bODTTextBold.
  const auto speed = [&](const char16_t* Name) { return static_cast<TSpeedButton*>(find(Named(P, Name))); };
  ShowFont(static_cast<TComboBox*>(find(String(u"cb") + P + u"Font")), static_cast<TComboBox*>(find(String(u"cb") + P + u"FontSize")),
           *S.Font(),
           {{speed(u"Bold"), fsBold}, {speed(u"Italic"), fsItalic}, {speed(u"StrikeOut"), fsStrikeOut}, {speed(u"Underline"), fsUnderline}});
  ShowChoice(S.Alignment, {{speed(u"Left"), taODFLeft},
                           {speed(u"Right"), taODFRight},
                           {speed(u"Center"), taODFCenter},
                           {speed(u"Justify"), taODFJustify}});
  // Each entry stands for three controls that share a name ending. Background on the cell sheet
  // means the box cbODTCellBackground, the button bODTCellBackground and the bar
  // pbODTCellBackground.
  const std::pair<const char16_t*, bool> switches[] = {{u"Background", S.AllowBackground}, {u"Highlight", S.AllowHighlight}};
  for (const auto& [what, on] : switches) {
    static_cast<TCheckBox*>(find(String(u"cb") + P + what))->SetChecked(on);
    // Setting the tick in code does not run the box's click handler, so the button and the bar are
    // enabled here as well.
    find(Named(P, what))->SetEnabled(on);
    find(String(u"pb") + P + what)->SetEnabled(on);
    find(String(u"pb") + P + what)->Invalidate();
  }
  // The font colour has no switch of its own, so its bar just needs repainting.
  find(String(u"pb") + P + u"FontColor")->Invalidate();
}

}  // namespace

// The sheet is brought to the front before the style is tested, so the cell sheet appears even
// when no cell style is selected. In that case the controls keep their earlier values.
void TQExport4DialogF::ShowODTCellStyle() {
  SetODTEditorSheet(true);
  const TODTCellParagraphStyle* s = SelectedODTCellStyle();
  if (!s) return;
  ShowODTSheet(this, u"ODTCell", *s);
  // Vertical alignment exists for cell styles alone, so it is shown here and not in the shared
  // ShowODTSheet.
  ShowChoice(s->VerticalAligment, {{Speed(u"bODTCellTop"), taODFTop},
                                   {Speed(u"bODTCellMiddle"), taODFMiddle},
                                   {Speed(u"bODTCellBottom"), taODFBottom}});
  Control<TPaintBox>(u"pbODTSample")->Invalidate();
}

// The paragraph side of ShowODTCellStyle, for header and footer; nothing is left to show beyond
// what both sheets share.
void TQExport4DialogF::ShowODTParagraphStyle() {
  SetODTEditorSheet(false);
  const TODTParagraphStyle* s = SelectedODTParagraphStyle();
  if (!s) return;
  ShowODTSheet(this, u"ODTText", *s);
  Control<TPaintBox>(u"pbODTSample")->Invalidate();
}

// Needed after a strip is selected, added, removed or moved, because the state of these buttons
// depends on the list and its selection.
void TQExport4DialogF::UpdateODTStripButtons() {
  UpdateStripButtons(Control<TListView>(u"lvODTSStyles"), Speed(u"bODTRemoveSStyle"), Speed(u"bODTMoveUp"),
                     Speed(u"bODTMoveDown"), false);
}

// Brings the border controls in line with FODTUseBorder. The border belongs to the table as a
// whole, so the selected style plays no part and a change of selection does not call this.
void TQExport4DialogF::UpdateODTBorderControls() {
  for (const char16_t* name : {u"laODTBorderColor", u"laODTBorderWidth", u"edODTBorderWidth", u"bODTBorderColor", u"pbODTTextBorder"})
    Control<TControl>(name)->SetEnabled(FODTUseBorder);
  Check(u"cbODTUseBorder")->SetChecked(FODTUseBorder);
  if (FODTUseBorder) Control<TPaintBox>(u"pbODTTextBorder")->Invalidate();
}

// The part list holds paragraph and cell styles side by side, so the items are read as their
// common base. The four items stay in place for CopyODTStyles, while the strips are dropped.
void TQExport4DialogF::ResetODTStyles() {
  TListItems* parts = Control<TListView>(u"lvODTOptions")->Items();
  for (Integer i = 0; i < parts->Count(); ++i) ItemStyle<TODSParagraphStyle>(parts->Item(i))->SetDefault();
  Control<TListView>(u"lvODTSStyles")->Items()->Clear();
}

// The section number is the strip's position plus 1, whatever its caption says. After a move,
// saving therefore records the new order.
void TQExport4DialogF::SaveODTStripStyles(const String& FileName) {
  SaveExportOptionsFile(FileName, [&](TQIniFile* Ini) {
    TListItems* strips = Control<TListView>(u"lvODTSStyles")->Items();
    for (Integer i = 0; i < strips->Count(); ++i)
      ItemStyle<TODTCellParagraphStyle>(strips->Item(i))->SaveToIniFile(Ini, kODTStripSection + IntToStr(i + 1));
  });
}

// Empties the strip list first and then adds one strip for each matching section, so the file's
// strips replace the old ones and are not merged with them.
void TQExport4DialogF::LoadODTStripStyles(const String& FileName) {
  TListView* strips = Control<TListView>(u"lvODTSStyles");
  // Updates are held until the list is complete; the method must reach EndUpdate before it
  // returns.
  strips->Items()->BeginUpdate();
  strips->Items()->Clear();
  TQIniFile ini(FileName);
  ini.ReadVersionSection();
  TStringList sections;
  ini.ReadSections(&sections);
  const String prefix = kODTStripSection;
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String& section = sections.Strings(i);
    // A name shorter than the prefix is simply compared as it is and fails the test. The later cut
    // therefore works on names of at least the prefix's length.
    if (!SameText(section.substr(0, prefix.size()), prefix)) continue;
    auto* style = new TODTCellParagraphStyle;
    // The caption takes the rest of the section name: a file holding only ODT_STRIP_STYLE_4 gives
    // one strip captioned with 4. Saving it again turns the number into 1, since saving counts
    // positions.
    AddStyleItem(strips, LoadLocaleString(kODTStripMessage) + section.substr(prefix.size()), style, 2);
    style->LoadFromIniFile(&ini, section);
  }
  strips->Items()->EndUpdate();
  // An empty result ends here, before item 0 is asked for.
  if (strips->Items()->Count() == 0) return;
  if (strips->CanFocus()) SetActiveControl(strips);
  SelectStyleItem(strips, strips->Items()->Item(0));
}

// Builds both lists from copies of the options, which stay unchanged until CopyODTStyles is
// called.
void TQExport4DialogF::InitODTPage() {
  TQExportODTOptions* options = Dialog()->ODTOptions();
  TListView* list = Control<TListView>(u"lvODTOptions");
  // Takes over a newly made style of either class, fills it from the source and leaves it with the
  // list item. The base type in the signature lets one helper serve both kinds.
  const auto add = [list](Integer Message, TODSParagraphStyle* Style, const TODSParagraphStyle& Source) {
    Style->Assign(Source);
    AddStyleItem(list, LoadLocaleString(Message), Style, 3);
  };
  // Class and caption belong together: the two selection methods treat header and footer as
  // paragraph styles and any other part as a cell style. A new part of the paragraph kind would
  // need its message added to both tests. The order of the four calls is the order CopyODTStyles
  // expects.
  add(kODTHeaderMessage, new TODTParagraphStyle, options->HeaderStyle);
  add(34652, new TODTCellParagraphStyle, options->CaptionRowStyle);
  add(34653, new TODTCellParagraphStyle, options->DataStyle);
  add(kODTFooterMessage, new TODTParagraphStyle, options->FooterStyle);
  TListView* strips = Control<TListView>(u"lvODTSStyles");
  for (Integer i = 0; i < options->StripStylesList.Count(); ++i) {
    auto* style = new TODTCellParagraphStyle;
    style->Assign(*options->StripStylesList.Items(i));
    AddStyleItem(strips, LoadLocaleString(kODTStripMessage) + IntToStr(i + 1), style, 2);
  }
  // Selecting comes after the page is set, because the selection methods return styles according
  // to the active page.
  Control<TPageControl>(u"pcODTMainOptions")->SetActivePage(Sheet(u"tsODTOptions"));
  SelectStyleItem(list, list->Items()->Item(0));
}

// Writes the edited copies back, parts by index and strips in list order. The targets must stand
// in the order in which InitODTPage adds the parts.
void TQExport4DialogF::CopyODTStyles(TQExportODTOptions* Options) {
  TListItems* parts = Control<TListView>(u"lvODTOptions")->Items();
  TODSParagraphStyle* targets[] = {&Options->HeaderStyle, &Options->CaptionRowStyle, &Options->DataStyle, &Options->FooterStyle};
  for (Integer i = 0; i < 4; ++i) targets[i]->Assign(*ItemStyle<TODSParagraphStyle>(parts->Item(i)));
  TListItems* strips = Control<TListView>(u"lvODTSStyles")->Items();
  // Clearing first makes the options hold just the strips now on the page: with two left of three,
  // two are added.
  Options->StripStylesList.Clear();
  for (Integer i = 0; i < strips->Count(); ++i)
    Options->StripStylesList.Add()->Assign(*ItemStyle<TODTCellParagraphStyle>(strips->Item(i)));
}

// Sets up the handlers for both editor sheets, the table border and the strip buttons. The style
// is looked up again at each event, so no handler keeps a pointer to a style that may since have
// been removed.
void TQExport4DialogF::BindODTPage() {
  TListView* options = Control<TListView>(u"lvODTOptions");
  TListView* strips = Control<TListView>(u"lvODTSStyles");
  OwnItemStyles(options);
  OwnItemStyles(strips);
  // The kind of the selected style decides which sheet is shown. Enabling has to precede showing,
  // which then switches off the controls of an unused background or highlight. With no style, the
  // sheet in front stays but is disabled.
  const auto refresh = [this] {
    if (SelectedODTCellStyle()) {
      EnableODTStyleControls(true);
      ShowODTCellStyle();
    } else if (SelectedODTParagraphStyle()) {
      EnableODTStyleControls(true);
      ShowODTParagraphStyle();
    } else {
      EnableODTStyleControls(false);
    }
  };
  options->OnSelectItem = [refresh](TObject*, TListItem*, bool) { refresh(); };
  strips->OnSelectItem = [this, refresh](TObject*, TListItem*, bool) {
    refresh();
    UpdateODTStripButtons();
  };
  // Moving between the main pages changes which list counts, although no selection event need
  // occur.
  Control<TPageControl>(u"pcODTMainOptions")->OnChange = [refresh](TObject*) { refresh(); };

  const TStyleChanged sample = [this] { Control<TPaintBox>(u"pbODTSample")->Invalidate(); };
  // Both sheets edit what paragraph and cell styles share; each asks for its own kind of style.
  const auto bindSheet = [this, sample](const char16_t* P, std::function<TODTParagraphStyle*()> Style) {
    // Builds control names from the sheet's prefix, so cb, ODTText and Font give cbODTTextFont.
    // The result is a temporary string, and the pointer from c_str() is good just for the
    // statement that uses it.
    const auto name = [P](const char16_t* Prefix, const char16_t* Name) { return String(Prefix) + P + Name; };
    auto* fontBox = Control<TComboBox>(name(u"cb", u"Font").c_str());
    FillFontNames(fontBox);
    // The getter is captured by value, because these handlers go on running after bindSheet has
    // returned.
    const TFontSource font = [Style]() -> TFont* { return Style() ? Style()->Font() : nullptr; };
    BindFontName(fontBox, font, sample);
    BindFontSize(Control<TComboBox>(name(u"cb", u"FontSize").c_str()), kODTDefaultFontSize, font, sample);
    Control<TComboBox>(name(u"cb", u"FontSize").c_str())->OnKeyPress = NumberKeyPress;
    const std::pair<const char16_t*, TFontStyle> toggles[] = {
        {u"Bold", fsBold}, {u"Italic", fsItalic}, {u"StrikeOut", fsStrikeOut}, {u"Underline", fsUnderline}};
    for (const auto& [what, flag] : toggles) BindFontToggle(Speed(name(u"b", what).c_str()), flag, font, sample);
    const std::function<TODFTextAlignment*()> align = [Style] { return Style() ? &Style()->Alignment : nullptr; };
    const std::pair<const char16_t*, TODFTextAlignment> aligns[] = {
        {u"Left", taODFLeft}, {u"Center", taODFCenter}, {u"Right", taODFRight}, {u"Justify", taODFJustify}};
    // These values have to match the pairs in ShowODTSheet, or a clicked button would not be the
    // one shown as pressed later.
    for (const auto& [what, value] : aligns) BindChoice(Speed(name(u"b", what).c_str()), value, align, sample);
    BindStyleColor<TODTParagraphStyle>(name(u"b", u"FontColor").c_str(), name(u"pb", u"FontColor").c_str(), Style, clBlack,
                                       u"pbODTSample", [](TODTParagraphStyle* s) { return s->Font()->Color(); },
                                       [](TODTParagraphStyle* s, TColor c) { s->Font()->SetColor(c); });
    // The background and highlight: a box that switches its button and colour bar, which show a
    // colour only while it is in use.
    const std::function<TODTParagraphStyle*()> withBackground = [Style] {
      // Returns null while the background is off, so the button and the bar find no style to work
      // on; the colour remains stored.
      TODTParagraphStyle* s = Style();
      return s && s->AllowBackground ? s : nullptr;
    };
    const std::function<TODTParagraphStyle*()> withHighlight = [Style] {
      TODTParagraphStyle* s = Style();
      return s && s->AllowHighlight ? s : nullptr;
    };
    BindStyleColor<TODTParagraphStyle>(name(u"b", u"Background").c_str(), name(u"pb", u"Background").c_str(), withBackground,
                                       clWhite, u"pbODTSample", [](TODTParagraphStyle* s) { return s->BackgroundColor; },
                                       [](TODTParagraphStyle* s, TColor c) { s->BackgroundColor = c; });
    BindStyleColor<TODTParagraphStyle>(name(u"b", u"Highlight").c_str(), name(u"pb", u"Highlight").c_str(), withHighlight,
                                       clWhite, u"pbODTSample", [](TODTParagraphStyle* s) { return s->HighlightColor; },
                                       [](TODTParagraphStyle* s, TColor c) { s->HighlightColor = c; });
    // Binds the two boxes with one handler body. The controls are looked up once here, and the
    // handler keeps their pointers, which relies on the form's controls outliving the binding.
    for (const char16_t* what : {u"Background", u"Highlight"}) {
      TCheckBox* box = Check(name(u"cb", what).c_str());
      TControl* button = Speed(name(u"b", what).c_str());
      auto* bar = Control<TPaintBox>(name(u"pb", what).c_str());
      // The name is reduced to a flag now, so the handler can pick the field to write without
      // comparing text at each click.
      const bool background = String(what) == u"Background";
      box->OnClick = [Style, box, button, bar, background, sample](TObject*) {
        TODTParagraphStyle* s = Style();
        // Without a style of this sheet's kind a click changes nothing.
        if (!s) return;
        (background ? s->AllowBackground : s->AllowHighlight) = box->Checked();
        button->SetEnabled(box->Checked());
        bar->SetEnabled(box->Checked());
        bar->Invalidate();
        sample();
      };
    }
  };
  // Each sheet gets the getter for its own kind. While a header is selected, the cell getter
  // returns null, so a control on the cell sheet cannot write into a paragraph style, and the
  // other way round. Cell styles are passed on as the paragraph class they derive from.
  bindSheet(u"ODTText", [this]() -> TODTParagraphStyle* { return SelectedODTParagraphStyle(); });
  bindSheet(u"ODTCell", [this]() -> TODTParagraphStyle* { return SelectedODTCellStyle(); });
  // Bound outside bindSheet because paragraph styles have no vertical alignment; the null result
  // covers header and footer.
  const std::function<TODFTextVerticalAligment*()> valign = [this] {
    TODTCellParagraphStyle* s = SelectedODTCellStyle();
    return s ? &s->VerticalAligment : nullptr;
  };
  BindChoice(Speed(u"bODTCellTop"), taODFTop, valign, sample);
  BindChoice(Speed(u"bODTCellMiddle"), taODFMiddle, valign, sample);
  BindChoice(Speed(u"bODTCellBottom"), taODFBottom, valign, sample);
  // One sample box serves both kinds. A cell style is tried first; otherwise the paragraph painter
  // is called, and it is handed null when nothing is selected.
  Control<TPaintBox>(u"pbODTSample")->OnPaint = [this](TObject*) {
    auto* box = Control<TPaintBox>(u"pbODTSample");
    if (const TODTCellParagraphStyle* cell = SelectedODTCellStyle()) return PaintODTCellStyleSample(box, cell);
    PaintODTParagraphStyleSample(box, SelectedODTParagraphStyle());
  };

  // The table border: the form's properties.
  BindColorButton(
      u"bODTBorderColor", u"pbODTTextBorder",
      [this] { return FODTUseBorder ? std::optional<TColor>(FODTBorderColor) : std::nullopt; },
      [this](TColor Colour) { SetODTBorderColor(Colour); }, clBlack, nullptr);

  // The new style passes to the strip list, so nothing here deletes it.
  Speed(u"bODTAddSStyle")->OnClick = [this, strips](TObject*) {
    AddStripStyle(strips, LoadLocaleString(kODTStripMessage), new TODTCellParagraphStyle);
    UpdateODTStripButtons();
  };
  Speed(u"bODTRemoveSStyle")->OnClick = [this, strips](TObject*) {
    RemoveSelectedStripStyles(strips, LoadLocaleString(kODTStripMessage));
    UpdateODTStripButtons();
  };
  // Strips are cell styles, so the cell sheet is shown again after a move.
  Speed(u"bODTMoveUp")->OnClick = [this, strips](TObject*) {
    MoveStripStyle(strips, -1);
    UpdateODTStripButtons();
    ShowODTCellStyle();
  };
  Speed(u"bODTMoveDown")->OnClick = [this, strips](TObject*) {
    MoveStripStyle(strips, 1);
    UpdateODTStripButtons();
    ShowODTCellStyle();
  };
  Speed(u"bODTSaveStyle")->OnClick = [this](TObject*) {
    auto* dialog = Control<TSaveDialog>(u"sdODTStyle");
    if (dialog->Execute()) SaveODTStripStyles(dialog->FileName());
  };
  // Nothing is cleared unless the user confirms a file, as the old strips are removed in
  // LoadODTStripStyles.
  Speed(u"bODTLoadStyle")->OnClick = [this](TObject*) {
    auto* dialog = Control<TOpenDialog>(u"odODTStyle");
    if (dialog->Execute()) LoadODTStripStyles(dialog->FileName());
  };
}

}  // namespace QExport4
