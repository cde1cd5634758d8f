// The Docx page's style editor: the four part styles and the strip styles as on the Xlsx page,
// with strike-out, justified text and a highlight colour; the table border belongs to the form's
// Docx exporter and is not part of any style.

#include "export/dialog/QExport4DialogForm.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4StyleEditor.h"
#include "export/dialog/QExport4StyleLists.h"
#include "export/package/QExport4Docx.h"
#include "export/package/QExport4StyleSamples.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

constexpr Integer kDocxStripMessage = 34734;
constexpr Integer kDocxDefaultFontSize = 11;

}  // namespace

// Points the page's controls at a style held by a list item, not at a copy, so edits land in that
// item; null means no style, which greys the controls and leaves their last values showing. The
// order counts: the field changes first because ShowDocxStyle runs check box handlers that write
// through it, and the boxes are filled before enabling, which runs the same handlers and would
// otherwise store the previous style's boxes in the new one.
void TQExport4DialogF::SetDocxSelectedOptions(TDocxCellStyle* Value) {
  FDocxSelectedOptions = Value;
  ShowDocxStyle();
  SetDocxEnableFontAndBorder(Value != nullptr);
  Control<TPaintBox>(u"pbDocxSample")->Invalidate();
}

void TQExport4DialogF::SetDocxEnableFontAndBorder(bool Value) {
  if (FDocxEnableFontAndBorder == Value) return;
  FDocxEnableFontAndBorder = Value;
  for (const char16_t* name : {u"laDocxFont", u"cbDocxFont", u"laDocxFontSize", u"cbDocxFontSize", u"btnDocxFontColor",
                               u"btnDocxBold", u"btnDocxItalic", u"btnDocxUnderline", u"btnDocxStrikeOut", u"btnDocxLeft",
                               u"btnDocxCenter", u"btnDocxRight", u"btnDocxJustify", u"chkDocxBackground", u"chkDocxHighlight"})
    Control<TControl>(name)->SetEnabled(Value);
  // The background button and the highlight list are missing from the names above because they
  // need both this flag and their own check box; the handlers work that out again from the new
  // flag.
  Check(u"chkDocxBackground")->OnClick(nullptr);
  Check(u"chkDocxHighlight")->OnClick(nullptr);
}

void TQExport4DialogF::ShowDocxStyle() {
  const TDocxCellStyle* s = FDocxSelectedOptions;
  if (!s) return;
  ShowFont(Control<TComboBox>(u"cbDocxFont"), Control<TComboBox>(u"cbDocxFontSize"), *s->Font(),
           {{Speed(u"btnDocxBold"), fsBold},
            {Speed(u"btnDocxItalic"), fsItalic},
            {Speed(u"btnDocxUnderline"), fsUnderline},
            {Speed(u"btnDocxStrikeOut"), fsStrikeOut}});
  ShowChoice(s->Alignment, {{Speed(u"btnDocxLeft"), caLeft},
                            {Speed(u"btnDocxCenter"), caCenter},
                            {Speed(u"btnDocxRight"), caRight},
                            {Speed(u"btnDocxJustify"), caJustify}});
  Check(u"chkDocxBackground")->SetChecked(s->UseBackground);
  // Called directly so that the button enabled by this box follows even when the check state stays
  // as it was.
  Check(u"chkDocxBackground")->OnClick(nullptr);
  Check(u"chkDocxHighlight")->SetChecked(s->UseHighlight);
  Check(u"chkDocxHighlight")->OnClick(nullptr);
  // Without a highlight the box keeps showing the colour it had.
  if (s->UseHighlight) Control<TComboBox>(u"cbDocxHighlight")->SetItemIndex(s->HighlightColor);
  for (const char16_t* box : {u"pbDocxFontColor", u"pbDocxBackground"}) Control<TPaintBox>(box)->Invalidate();
}

void TQExport4DialogF::UpdateDocxStripStyleButtons() {
  UpdateStripButtons(Control<TListView>(u"lvDocxSStyles"), Speed(u"btnDocxRemoveSStyle"), Speed(u"btnDocxMoveUp"),
                     Speed(u"btnDocxMoveDown"), true);
}

// Fills the page with copies of the component's styles, so that editing changes nothing there
// until CopyDocxStyles writes them back. BindDocxPage must have run, as the check box handlers are
// called from here.
void TQExport4DialogF::InitDocxPage() {
  TQExport4DocxOptions* options = Dialog()->DocxOptions();
  TListView* list = Control<TListView>(u"lvDocxOptions");
  // CopyDocxStyles finds these four by position: item 0 is the header style, 1 the caption row, 2
  // the data and 3 the footer, so both places must keep the same order.
  const std::pair<Integer, const TDocxCellStyle*> parts[] = {{34730, &options->HeaderStyle},
                                                             {34731, &options->CaptionRowStyle},
                                                             {34732, &options->DataStyle},
                                                             {34733, &options->FooterStyle}};
  for (const auto& [message, style] : parts) AddStyleItem(list, LoadLocaleString(message), new TDocxCellStyle(*style), 3);
  TListView* strips = Control<TListView>(u"lvDocxSStyles");
  // Captions count from 1: strip 0 shows the base name followed by 1.
  for (Integer i = 0; i < options->StripStylesList.Count(); ++i)
    AddStyleItem(strips, LoadLocaleString(kDocxStripMessage) + IntToStr(i + 1),
                 new TDocxCellStyle(*options->StripStylesList.Items(i)), 2);
  Control<TPageControl>(u"pcDocxMainOptions")->SetActivePage(Sheet(u"tsDocxOptions"));
  Control<TPageControl>(u"pcDocxDataFormat")->SetActivePage(Sheet(u"tsDocxFont"));
  // The setter acts on a change only: the controls start enabled in the form file.
  FDocxEnableFontAndBorder = true;
  SetDocxEnableFontAndBorder(false);
  SelectStyleItem(list, list->Items()->Item(0));
  // Item 0 holds the header style; showing it switches the controls on again after they were
  // disabled above.
  SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(list->Items()->Item(0)));
  // Runs the handler once to bring the border controls into line with the box; it also writes the
  // box's state into the form's Docx exporter.
  Check(u"chkDocxUseBorder")->OnClick(nullptr);
}

void TQExport4DialogF::CopyDocxStyles(TQExport4DocxOptions* Options) {
  TListItems* parts = Control<TListView>(u"lvDocxOptions")->Items();
  TDocxCellStyle* targets[] = {&Options->HeaderStyle, &Options->CaptionRowStyle, &Options->DataStyle, &Options->FooterStyle};
  for (Integer i = 0; i < 4; ++i) targets[i]->Assign(*ItemStyle<TDocxCellStyle>(parts->Item(i)));
  TListItems* strips = Control<TListView>(u"lvDocxSStyles")->Items();
  // The old strips go first, since the list may have grown, shrunk or been reordered; the new ones
  // follow the list's order, which the Move Up and Move Down buttons change.
  Options->StripStylesList.Clear();
  for (Integer i = 0; i < strips->Count(); ++i) Options->StripStylesList.Add()->Assign(*ItemStyle<TDocxCellStyle>(strips->Item(i)));
}

void TQExport4DialogF::BindDocxPage() {
  TListView* options = Control<TListView>(u"lvDocxOptions");
  TListView* strips = Control<TListView>(u"lvDocxSStyles");
  OwnItemStyles(options);
  OwnItemStyles(strips);
  // Deselection is ignored: when the selection moves from one item to another, the style shown
  // goes straight to the new one instead of passing through null.
  const auto selectItem = [this](TObject*, TListItem* Item, bool Selected) {
    if (Selected) SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(Item));
  };
  options->OnSelectItem = selectItem;
  strips->OnSelectItem = selectItem;
  strips->OnChange = [this](TObject*, TListItem*, TItemChange) { UpdateDocxStripStyleButtons(); };
  // Both lists feed one set of controls, so a tab change has to swap the style they edit: the
  // selected part, the selected strip, or nothing on any other page. With no part selected the
  // current style stays.
  Control<TPageControl>(u"pcDocxMainOptions")->OnChange = [this, options, strips](TObject*) {
    const TTabSheet* page = Control<TPageControl>(u"pcDocxMainOptions")->ActivePage();
    if (page == Sheet(u"tsDocxOptions")) {
      if (options->Selected()) SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(options->Selected()));
    } else if (page == Sheet(u"tsDocxStripStyles")) {
      SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(strips->Selected()));
    } else {
      SetDocxSelectedOptions(nullptr);
    }
  };

  FillFontNames(Control<TComboBox>(u"cbDocxFont"));
  // A function rather than a pointer, so that the bound controls follow whichever style is
  // selected; null tells them there is none.
  const TFontSource font = [this]() -> TFont* { return FDocxSelectedOptions ? FDocxSelectedOptions->Font() : nullptr; };
  const TStyleChanged sample = [this] { Control<TPaintBox>(u"pbDocxSample")->Invalidate(); };
  BindFontName(Control<TComboBox>(u"cbDocxFont"), font, sample);
  BindFontSize(Control<TComboBox>(u"cbDocxFontSize"), kDocxDefaultFontSize, font, sample);
  BindFontToggle(Speed(u"btnDocxBold"), fsBold, font, sample);
  BindFontToggle(Speed(u"btnDocxItalic"), fsItalic, font, sample);
  BindFontToggle(Speed(u"btnDocxUnderline"), fsUnderline, font, sample);
  BindFontToggle(Speed(u"btnDocxStrikeOut"), fsStrikeOut, font, sample);
  const std::function<TMSCellAlignment*()> align = [this] { return FDocxSelectedOptions ? &FDocxSelectedOptions->Alignment : nullptr; };
  BindChoice(Speed(u"btnDocxLeft"), caLeft, align, sample);
  BindChoice(Speed(u"btnDocxCenter"), caCenter, align, sample);
  BindChoice(Speed(u"btnDocxRight"), caRight, align, sample);
  BindChoice(Speed(u"btnDocxJustify"), caJustify, align, sample);

  // ShowDocxStyle and SetDocxEnableFontAndBorder call this with a null sender, so it reads the box
  // by name. The button needs both a ticked box and a style to edit.
  Check(u"chkDocxBackground")->OnClick = [this](TObject*) {
    const bool on = Check(u"chkDocxBackground")->Checked();
    Speed(u"btnDocxBackground")->SetEnabled(on && FDocxEnableFontAndBorder);
    if (FDocxSelectedOptions) FDocxSelectedOptions->UseBackground = on;
    Control<TPaintBox>(u"pbDocxSample")->Invalidate();
  };
  Check(u"chkDocxHighlight")->OnClick = [this](TObject*) {
    const bool on = Check(u"chkDocxHighlight")->Checked();
    Control<TComboBox>(u"cbDocxHighlight")->SetEnabled(on && FDocxEnableFontAndBorder);
    if (FDocxSelectedOptions) FDocxSelectedOptions->UseHighlight = on;
  };
  // The item index is stored as the highlight colour, and ShowDocxStyle uses the colour as an
  // index, so the list's entries must stand in the order of TMSHighlightColor from 0 on.
  Control<TComboBox>(u"cbDocxHighlight")->OnChange = [this](TObject*) {
    if (FDocxSelectedOptions)
      FDocxSelectedOptions->HighlightColor = static_cast<TMSHighlightColor>(Control<TComboBox>(u"cbDocxHighlight")->ItemIndex());
  };
  const std::function<TDocxCellStyle*()> style = [this] { return FDocxSelectedOptions; };
  BindStyleColor<TDocxCellStyle>(u"btnDocxFontColor", u"pbDocxFontColor", style, 0, u"pbDocxSample",
                                 [](TDocxCellStyle* s) { return s->Font()->Color(); },
                                 [](TDocxCellStyle* s, TColor c) { s->Font()->SetColor(c); });
  BindStyleColor<TDocxCellStyle>(u"btnDocxBackground", u"pbDocxBackground", style, 0, u"pbDocxSample",
                                 [](TDocxCellStyle* s) { return s->BackgroundColor; },
                                 [](TDocxCellStyle* s, TColor c) { s->BackgroundColor = c; });
  Control<TPaintBox>(u"pbDocxSample")->OnPaint = [this](TObject*) {
    PaintDocxStyleSample(Control<TPaintBox>(u"pbDocxSample"), FDocxSelectedOptions);
  };

  // The table border: straight into the form's Docx exporter, whatever style is selected.
  auto* exporter = Control<TQExport4Docx>(u"DocxExp");
  Check(u"chkDocxUseBorder")->OnClick = [this, exporter](TObject*) {
    const bool on = Check(u"chkDocxUseBorder")->Checked();
    exporter->DocxOptions()->UseBorder = on;
    for (const char16_t* name : {u"laDocxBorderColor", u"btnDocxBorderColor", u"laDocxBorderStyle", u"cbDocxBorderStyle"})
      Control<TControl>(name)->SetEnabled(on);
  };
  BindColorButton(
      u"btnDocxBorderColor", u"pbDocxBorder", [exporter] { return std::optional<TColor>(exporter->DocxOptions()->Border.Color); },
      [exporter](TColor Colour) { exporter->DocxOptions()->Border.Color = Colour; }, 0, nullptr);

  Speed(u"btnDocxAddSStyle")->OnClick = [this, strips](TObject*) {
    AddStripStyle(strips, LoadLocaleString(kDocxStripMessage), new TDocxCellStyle);
    SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(strips->Selected()));
    UpdateDocxStripStyleButtons();
  };
  Speed(u"btnDocxRemoveSStyle")->OnClick = [this, strips](TObject*) {
    // Let go of the style before its item is removed: FDocxSelectedOptions would otherwise point
    // to a style that went with the item, and the handlers write through that pointer.
    SetDocxSelectedOptions(nullptr);
    RemoveSelectedStripStyles(strips, LoadLocaleString(kDocxStripMessage));
    SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(strips->Selected()));
    UpdateDocxStripStyleButtons();
  };
  // Shared by both buttons: -1 moves the strip one place up, 1 one place down. Afterwards the
  // style is taken from the focused item, and the buttons are worked out again because the strip
  // may have reached an end of the list.
  const auto move = [this, strips](Integer Delta) {
    MoveStripStyle(strips, Delta);
    SetDocxSelectedOptions(ItemStyle<TDocxCellStyle>(strips->ItemFocused()));
    UpdateDocxStripStyleButtons();
  };
  Speed(u"btnDocxMoveUp")->OnClick = [move](TObject*) { move(-1); };
  Speed(u"btnDocxMoveDown")->OnClick = [move](TObject*) { move(1); };
}

}  // namespace QExport4
