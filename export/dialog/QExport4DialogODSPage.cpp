// The ODS page's style editor: the four part styles and the strip styles, each a copy owned by
// its list item, edited through the font, alignment, background and border controls; the strip
// styles also go to and come from style files.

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

// The text of this message comes before a strip's number in its caption. The number is appended
// directly, so a space between the two has to be part of the message itself.
constexpr Integer kODSStripMessage = 34609;
constexpr Integer kODSDefaultFontSize = 10;
// Strip sections in a style file are named by this prefix and a number, so the third strip is
// saved as ODS_STRIP_STYLE_3. Saving and loading both build on it; changing it would make existing
// style files load as if they held no strips.
constexpr char16_t kODSStripSection[] = u"ODS_STRIP_STYLE_";

}  // namespace

// The active main page decides which list is asked: the part list on tsODSOptions, the strip list
// on any other page. The style still belongs to its list item, so the pointer must not be kept
// past a removal or a reload of the list. Callers test the result for null, which stands for
// nothing to edit.
TODSCellParagraphStyle* TQExport4DialogF::SelectedODSStyle() const {
  const bool options = Control<TPageControl>(u"pcODSMainOptions")->ActivePage() == Sheet(u"tsODSOptions");
  return ItemStyle<TODSCellParagraphStyle>(Control<TListView>(options ? u"lvODSOptions" : u"lvODSSStyles")->Selected());
}

// Sets one state for the whole editor, without regard to the style's own switches. ShowODSStyle
// has to run afterwards, because it turns the background and border controls off again where the
// style does not use them.
void TQExport4DialogF::EnableODSStyleControls(bool Value) {
  // Strips take the data style's border: the border tab shows for the part styles only.
  ShowSheetTabWhen(Sheet(u"tsODSBorder"),
                   Control<TPageControl>(u"pcODSMainOptions")->ActivePage() == Sheet(u"tsODSOptions"));
  // The border controls are in this list even though their tab is hidden for strips, so their
  // state is already right when a part style is selected again.
  for (const char16_t* name :
       {u"tsODSFont", u"laODSFont", u"cbODSFont", u"laODSFontSize", u"cbODSFontSize", u"bODSFont", u"bODSBold",
        u"bODSItalic", u"bODSStrikeOut", u"bODSUnderline", u"bODSLeft", u"bODSCenter", u"bODSRight", u"bODSJustify",
        u"bODSTop", u"bODSMiddle", u"bODSBottom", u"cbODSBackground", u"bODSBackgroundColor", u"pbODSBackColor",
        u"cbODSUseBorder", u"bODSBorderColor", u"pbODSBorderColor", u"laODSBorderColor", u"laODSBorderWidth",
        u"edODSBorderWidth"})
    Control<TControl>(name)->SetEnabled(Value);
}

// Copies the selected style into the controls. With no selection it returns at once and the
// controls keep their last values; greying them out is left to EnableODSStyleControls.
void TQExport4DialogF::ShowODSStyle() {
  const TODSCellParagraphStyle* s = SelectedODSStyle();
  if (!s) return;
  ShowFont(Control<TComboBox>(u"cbODSFont"), Control<TComboBox>(u"cbODSFontSize"), *s->Font(),
           {{Speed(u"bODSBold"), fsBold},
            {Speed(u"bODSItalic"), fsItalic},
            {Speed(u"bODSStrikeOut"), fsStrikeOut},
            {Speed(u"bODSUnderline"), fsUnderline}});
  // The pairs tie each button to one enum value, and BindODSPage binds the same buttons to the
  // same values. The two tables have to agree, or a click would set one alignment and the next
  // refresh would show another.
  ShowChoice(s->Alignment, {{Speed(u"bODSLeft"), taODFLeft},
                            {Speed(u"bODSRight"), taODFRight},
                            {Speed(u"bODSCenter"), taODFCenter},
                            {Speed(u"bODSJustify"), taODFJustify}});
  ShowChoice(s->VerticalAligment,
             {{Speed(u"bODSTop"), taODFTop}, {Speed(u"bODSMiddle"), taODFMiddle}, {Speed(u"bODSBottom"), taODFBottom}});
  // Ticking in code fires no click: the enabling follows here.
  Check(u"cbODSBackground")->SetChecked(s->AllowBackground);
  // The button and the colour bar follow the tick, overriding the general enabling done just
  // before by EnableODSStyleControls.
  Speed(u"bODSBackgroundColor")->SetEnabled(s->AllowBackground);
  Control<TPaintBox>(u"pbODSBackColor")->SetEnabled(s->AllowBackground);
  // A border counts as used only when it is solid; any other border style leaves the box unticked
  // and the colour and width controls disabled.
  const bool solid = s->Border().BorderStyle == bsODFSolid;
  Check(u"cbODSUseBorder")->SetChecked(solid);
  for (const char16_t* name : {u"laODSBorderColor", u"bODSBorderColor", u"pbODSBorderColor", u"laODSBorderWidth", u"edODSBorderWidth"})
    Control<TControl>(name)->SetEnabled(solid);
  // Without a solid border the old text stays in the disabled box. After a style with width 2, a
  // borderless one still shows 2, which is why the click on cbODSUseBorder writes the width again.
  if (solid) Edit(u"edODSBorderWidth")->SetText(IntToStr(s->Border().BorderWidth()));
  for (const char16_t* box : {u"pbODSFontColor", u"pbODSBackColor", u"pbODSBorderColor", u"pbODSSample"})
    Control<TPaintBox>(box)->Invalidate();
}

// The strip handlers call this after a selection, an addition, a removal or a move, since each of
// these can change what the remove and move buttons may do.
void TQExport4DialogF::UpdateODSStripButtons() {
  UpdateStripButtons(Control<TListView>(u"lvODSSStyles"), Speed(u"bODSRemoveSStyle"), Speed(u"bODSMoveUp"),
                     Speed(u"bODSMoveDown"), false);
}

// The part items stay and their styles are reset in place, because CopyODSStyles reads exactly
// four items by position. The strips have no default set to return to, so their list is emptied.
void TQExport4DialogF::ResetODSStyles() {
  TListItems* parts = Control<TListView>(u"lvODSOptions")->Items();
  parts->BeginUpdate();
  for (Integer i = 0; i < parts->Count(); ++i) ItemStyle<TODSCellParagraphStyle>(parts->Item(i))->SetDefault();
  parts->EndUpdate();
  Control<TListView>(u"lvODSSStyles")->Items()->Clear();
}

// Sections are numbered by position, counted from 1, and not by caption. A strip captioned with 5
// that stands first is written as ODS_STRIP_STYLE_1. An empty list writes no strip section.
void TQExport4DialogF::SaveODSStripStyles(const String& FileName) {
  SaveExportOptionsFile(FileName, [&](TQIniFile* Ini) {
    TListItems* strips = Control<TListView>(u"lvODSSStyles")->Items();
    for (Integer i = 0; i < strips->Count(); ++i)
      ItemStyle<TODSCellParagraphStyle>(strips->Item(i))->SaveToIniFile(Ini, kODSStripSection + IntToStr(i + 1));
  });
}

// Replaces the strips by those of the file. The old ones are cleared before the file is read, so a
// file without matching sections leaves the list empty.
void TQExport4DialogF::LoadODSStripStyles(const String& FileName) {
  TListView* strips = Control<TListView>(u"lvODSSStyles");
  // Pairs with EndUpdate after the loop. An early return added in between would leave the list
  // with its updates held back.
  strips->Items()->BeginUpdate();
  strips->Items()->Clear();
  TQIniFile ini(FileName);
  ini.ReadVersionSection();
  TStringList sections;
  ini.ReadSections(&sections);
  const String prefix = kODSStripSection;
  // Strips are added in the order in which the file lists its sections; the numbers in the names
  // are not sorted. Other sections, such as the version section, are skipped by the prefix test,
  // which ignores case.
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String& section = sections.Strings(i);
    // The captions follow the file's numbers, not the positions.
    if (!SameText(section.substr(0, prefix.size()), prefix)) continue;
    auto* style = new TODSCellParagraphStyle;
    // The prefix has 16 characters and has just been matched, so cutting it off cannot run past
    // the end of the name. ODS_STRIP_STYLE_7 yields the message text followed by 7, even if it is
    // the first strip in the list. The style is filled after it is added, through the pointer the
    // item also holds.
    AddStyleItem(strips, LoadLocaleString(kODSStripMessage) + section.substr(prefix.size()), style, 2);
    style->LoadFromIniFile(&ini, section);
  }
  strips->Items()->EndUpdate();
  // With an empty list there is no item 0 to select, so the method has to stop here.
  if (strips->Items()->Count() == 0) return;
  // Asking for the focus is tied to CanFocus, since a hidden or disabled control cannot become the
  // active one.
  if (strips->CanFocus()) SetActiveControl(strips);
  SelectStyleItem(strips, strips->Items()->Item(0));
}

// Fills both lists with copies of the dialog's options. Edits change the copies alone; the options
// get them through CopyODSStyles, so leaving that call out discards the edits.
void TQExport4DialogF::InitODSPage() {
  TQExportODSOptions* options = Dialog()->ODSOptions();
  TListView* list = Control<TListView>(u"lvODSOptions");
  // The order header, caption row, data, footer is a contract with CopyODSStyles, which finds the
  // parts by index. Reordering one side alone would swap styles without any error.
  const std::pair<Integer, const TODSCellParagraphStyle*> parts[] = {{34605, &options->HeaderStyle},
                                                                     {34606, &options->CaptionRowStyle},
                                                                     {34607, &options->DataStyle},
                                                                     {34608, &options->FooterStyle}};
  for (const auto& [message, source] : parts) {
    auto* style = new TODSCellParagraphStyle;
    style->Assign(*source);
    AddStyleItem(list, LoadLocaleString(message), style, 3);
  }
  TListView* strips = Control<TListView>(u"lvODSSStyles");
  for (Integer i = 0; i < options->StripStylesList.Count(); ++i) {
    auto* style = new TODSCellParagraphStyle;
    style->Assign(*options->StripStylesList.Items(i));
    // Here the caption number comes from the position: index 0 is shown as 1.
    AddStyleItem(strips, LoadLocaleString(kODSStripMessage) + IntToStr(i + 1), style, 2);
  }
  // The page has to be set before the item is selected, because SelectedODSStyle looks at the
  // active page to choose the list.
  Control<TPageControl>(u"pcODSMainOptions")->SetActivePage(Sheet(u"tsODSOptions"));
  Control<TPageControl>(u"pcODSDataFormat")->SetActivePage(Sheet(u"tsODSFont"));
  SelectStyleItem(list, list->Items()->Item(0));
}

// The reverse of InitODSPage: writes the edited copies into the given options. It needs the four
// part items in the order in which they were added there.
void TQExport4DialogF::CopyODSStyles(TQExportODSOptions* Options) {
  TListItems* parts = Control<TListView>(u"lvODSOptions")->Items();
  TODSCellParagraphStyle* targets[] = {&Options->HeaderStyle, &Options->CaptionRowStyle, &Options->DataStyle, &Options->FooterStyle};
  for (Integer i = 0; i < 4; ++i) targets[i]->Assign(*ItemStyle<TODSCellParagraphStyle>(parts->Item(i)));
  // A strip keeps following the data style's border: the page gives strips none of their own.
  TListItems* strips = Control<TListView>(u"lvODSSStyles")->Items();
  // The list is rebuilt from nothing, so strips removed on the page do not survive in the options
  // and the order on the page becomes the order there.
  Options->StripStylesList.Clear();
  for (Integer i = 0; i < strips->Count(); ++i)
    Options->StripStylesList.Add()->Assign(*ItemStyle<TODSCellParagraphStyle>(strips->Item(i)));
}

// Connects the controls to whatever style is selected at the time of an event. The handlers hold
// getters and not style pointers, so they stay valid when strips are removed or reloaded. They
// capture by value because they outlive this call.
void TQExport4DialogF::BindODSPage() {
  TListView* options = Control<TListView>(u"lvODSOptions");
  TListView* strips = Control<TListView>(u"lvODSSStyles");
  OwnItemStyles(options);
  OwnItemStyles(strips);
  // Enabling comes first and showing second: the second step disables again what the style has
  // switched off.
  const auto refresh = [this] {
    TODSCellParagraphStyle* style = SelectedODSStyle();
    EnableODSStyleControls(style != nullptr);
    ShowODSStyle();
  };
  // The arguments are ignored and the selection is read afresh, so a deselection ends in disabled
  // controls by the same path.
  options->OnSelectItem = [refresh](TObject*, TListItem*, bool) { refresh(); };
  strips->OnSelectItem = [this, refresh](TObject*, TListItem*, bool) {
    refresh();
    UpdateODSStripButtons();
  };
  // A page change swaps the list being edited without changing either list's selection, so it
  // needs its own refresh.
  Control<TPageControl>(u"pcODSMainOptions")->OnChange = [refresh](TObject*) { refresh(); };

  FillFontNames(Control<TComboBox>(u"cbODSFont"));
  const std::function<TODSCellParagraphStyle*()> style = [this] { return SelectedODSStyle(); };
  // Asks for the style at each use and passes on null when nothing is selected, so the font
  // handlers need not know about styles.
  const TFontSource font = [style]() -> TFont* { return style() ? style()->Font() : nullptr; };
  const TStyleChanged sample = [this] { Control<TPaintBox>(u"pbODSSample")->Invalidate(); };
  BindFontName(Control<TComboBox>(u"cbODSFont"), font, sample);
  BindFontSize(Control<TComboBox>(u"cbODSFontSize"), kODSDefaultFontSize, font, sample);
  Control<TComboBox>(u"cbODSFontSize")->OnKeyPress = NumberKeyPress;
  BindFontToggle(Speed(u"bODSBold"), fsBold, font, sample);
  BindFontToggle(Speed(u"bODSItalic"), fsItalic, font, sample);
  BindFontToggle(Speed(u"bODSStrikeOut"), fsStrikeOut, font, sample);
  BindFontToggle(Speed(u"bODSUnderline"), fsUnderline, font, sample);
  // Returns the address of the field inside the selected style, through which a button's value can
  // be read and written in place.
  const std::function<TODFTextAlignment*()> align = [style] { return style() ? &style()->Alignment : nullptr; };
  BindChoice(Speed(u"bODSLeft"), taODFLeft, align, sample);
  BindChoice(Speed(u"bODSCenter"), taODFCenter, align, sample);
  BindChoice(Speed(u"bODSRight"), taODFRight, align, sample);
  BindChoice(Speed(u"bODSJustify"), taODFJustify, align, sample);
  const std::function<TODFTextVerticalAligment*()> valign = [style] { return style() ? &style()->VerticalAligment : nullptr; };
  BindChoice(Speed(u"bODSTop"), taODFTop, valign, sample);
  BindChoice(Speed(u"bODSMiddle"), taODFMiddle, valign, sample);
  BindChoice(Speed(u"bODSBottom"), taODFBottom, valign, sample);

  BindStyleColor<TODSCellParagraphStyle>(u"bODSFont", u"pbODSFontColor", style, clBlack, u"pbODSSample",
                                         [](TODSCellParagraphStyle* s) { return s->Font()->Color(); },
                                         [](TODSCellParagraphStyle* s, TColor c) { s->Font()->SetColor(c); });
  // The background and border boxes show a colour only while it is in use.
  const std::function<TODSCellParagraphStyle*()> withBackground = [style] {
    // A style with its background off is reported as no style at all, although its stored colour
    // remains.
    TODSCellParagraphStyle* s = style();
    return s && s->AllowBackground ? s : nullptr;
  };
  BindStyleColor<TODSCellParagraphStyle>(u"bODSBackgroundColor", u"pbODSBackColor", withBackground, clWhite, u"pbODSSample",
                                         [](TODSCellParagraphStyle* s) { return s->BackgroundColor; },
                                         [](TODSCellParagraphStyle* s, TColor c) { s->BackgroundColor = c; });
  const std::function<TODSCellParagraphStyle*()> withBorder = [style] {
    // The same for the border: no solid border, no style for the colour button and its bar.
    TODSCellParagraphStyle* s = style();
    return s && s->Border().BorderStyle == bsODFSolid ? s : nullptr;
  };
  BindStyleColor<TODSCellParagraphStyle>(u"bODSBorderColor", u"pbODSBorderColor", withBorder, clBlack, nullptr,
                                         [](TODSCellParagraphStyle* s) { return s->Border().BorderColor; },
                                         [](TODSCellParagraphStyle* s, TColor c) { s->Border().BorderColor = c; });
  // A user's click changes the switch and repeats the enabling that ShowODSStyle does for a newly
  // shown style. The colour itself is not touched, so ticking the box again brings back the
  // earlier one.
  Check(u"cbODSBackground")->OnClick = [this, style](TObject*) {
    TODSCellParagraphStyle* s = style();
    if (!s) return;
    s->AllowBackground = Check(u"cbODSBackground")->Checked();
    Speed(u"bODSBackgroundColor")->SetEnabled(s->AllowBackground);
    Control<TPaintBox>(u"pbODSBackColor")->SetEnabled(s->AllowBackground);
    Control<TPaintBox>(u"pbODSBackColor")->Invalidate();
    Control<TPaintBox>(u"pbODSSample")->Invalidate();
  };
  Check(u"cbODSUseBorder")->OnClick = [this, style](TObject*) {
    TODSCellParagraphStyle* s = style();
    if (!s) return;
    const bool solid = Check(u"cbODSUseBorder")->Checked();
    // Only the border style changes here; colour and width stay in the style for the next tick.
    s->Border().BorderStyle = solid ? bsODFSolid : bsODFNone;
    for (const char16_t* name : {u"laODSBorderColor", u"bODSBorderColor", u"pbODSBorderColor", u"laODSBorderWidth", u"edODSBorderWidth"})
      Control<TControl>(name)->SetEnabled(solid);
    if (!solid) return;
    Control<TPaintBox>(u"pbODSBorderColor")->Invalidate();
    // The box may still hold the width of a style shown earlier, since ShowODSStyle skips it for a
    // borderless style.
    Edit(u"edODSBorderWidth")->SetText(IntToStr(s->Border().BorderWidth()));
  };
  TEdit* width = Edit(u"edODSBorderWidth");
  // Each change of the text goes straight to the style. Empty or unreadable text is passed on as
  // 0, so clearing the box before typing a new number does not raise an error.
  width->OnChange = [width, style](TObject*) {
    if (TODSCellParagraphStyle* s = style()) s->Border().SetBorderWidth(StrToIntDef(width->Text(), 0));
  };
  // On leaving, the box is rewritten with the width the border really holds, so an emptied box
  // shows a number again.
  width->OnExit = [width, style](TObject*) {
    if (TODSCellParagraphStyle* s = style()) width->SetText(IntToStr(s->Border().BorderWidth()));
  };
  // Setting Key to 0 swallows the key press. Digits and backspace get through, so a minus sign or
  // a decimal point cannot be typed.
  width->OnKeyPress = [](TObject*, Char& Key) {
    if (!(Key >= u'0' && Key <= u'9') && Key != u'\b') Key = 0;
  };
  Control<TPaintBox>(u"pbODSSample")->OnPaint = [this](TObject*) {
    PaintODSCellStyleSample(Control<TPaintBox>(u"pbODSSample"), SelectedODSStyle());
  };

  Speed(u"bODSAddSStyle")->OnClick = [this, strips](TObject*) {
    AddStripStyle(strips, LoadLocaleString(kODSStripMessage), new TODSCellParagraphStyle);
    UpdateODSStripButtons();
  };
  Speed(u"bODSRemoveSStyle")->OnClick = [this, strips](TObject*) {
    RemoveSelectedStripStyles(strips, LoadLocaleString(kODSStripMessage));
    UpdateODSStripButtons();
  };
  // The position of a strip matters beyond the display: it becomes its index in the options and
  // its section number in a saved file.
  Speed(u"bODSMoveUp")->OnClick = [this, strips](TObject*) {
    MoveStripStyle(strips, -1);
    UpdateODSStripButtons();
    ShowODSStyle();
  };
  Speed(u"bODSMoveDown")->OnClick = [this, strips](TObject*) {
    MoveStripStyle(strips, 1);
    UpdateODSStripButtons();
    ShowODSStyle();
  };
  Speed(u"bODSSaveStyle")->OnClick = [this](TObject*) {
    auto* dialog = Control<TSaveDialog>(u"sdODSStyle");
    if (dialog->Execute()) SaveODSStripStyles(dialog->FileName());
  };
  // A cancelled dialog leaves the strips as they are, because the clearing happens inside
  // LoadODSStripStyles.
  Speed(u"bODSLoadStyle")->OnClick = [this](TObject*) {
    auto* dialog = Control<TOpenDialog>(u"odODSStyle");
    if (dialog->Execute()) LoadODSStripStyles(dialog->FileName());
  };
}

}  // namespace QExport4
