// The Xlsx page's style editor: the four part styles and the strip styles, each a copy owned by
// its list item, edited through the font, alignment, background and border controls.

#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4Common.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4StyleEditor.h"
#include "export/dialog/QExport4StyleLists.h"
#include "export/package/QExport4StyleSamples.h"
#include "export/package/QExport4Xlsx.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/NumberText.h"

namespace QExport4 {

namespace {

// The number of the text that stands before a strip style's position in its caption.
constexpr Integer kXlsxStripMessage = 34692;
constexpr Integer kXlsxDefaultFontSize = 11;

}  // namespace

// Makes Value the style that the controls show and write to; null means none. The pointer is set
// first, because showing a style runs click handlers that write to the selected style. Enabling
// comes after showing: when the editor was off, the handlers run by ShowXlsxStyle still leave the
// colour and border controls disabled, and SetXlsxEnableFontAndBorder runs them again with the new
// flag. Value belongs to a list item and must be replaced here before that item is deleted.
void TQExport4DialogF::SetXlsxSelectedOptions(TXlsxCellStyle* Value) {
  FXlsxSelectedOptions = Value;
  ShowXlsxStyle();
  SetXlsxEnableFontAndBorder(Value != nullptr);
  Control<TPaintBox>(u"pbXlsxSample")->Invalidate();
}

void TQExport4DialogF::SetXlsxEnableFontAndBorder(bool Value) {
  // Without a change the controls are left alone, so moving from one style to another doesn't
  // switch them again.
  if (FXlsxEnableFontAndBorder == Value) return;
  FXlsxEnableFontAndBorder = Value;
  // These controls depend only on whether a style is selected. The background colour button and
  // the border's colour and style controls also depend on a check box and are left to the handlers
  // below.
  for (const char16_t* name :
       {u"laXlsxFont", u"cbXlsxFont", u"laXlsxFontSize", u"cbXlsxFontSize", u"btnXlsxFontColor", u"btnXlsxBold",
        u"btnXlsxItalic", u"btnXlsxUnderlineSingle", u"btnXlsxHorizontalLeft", u"btnXlsxHorizontalCenter",
        u"btnXlsxHorizontalRight", u"btnXlsxVerticalTop", u"btnXlsxVerticalCenter", u"btnXlsxVerticalBottom",
        u"btnXlsxWrapText", u"chkXlsxUseBorder", u"chkXlsxUseBackground"})
    Control<TControl>(name)->SetEnabled(Value);
  // Both handlers combine their tick with the flag, so they must run after it is set. BindXlsxPage
  // has to have installed them before this method is called.
  Check(u"chkXlsxUseBackground")->OnClick(nullptr);
  Check(u"chkXlsxUseBorder")->OnClick(nullptr);
}

// With no style selected the controls keep the values last shown; SetXlsxSelectedOptions disables
// them instead.
void TQExport4DialogF::ShowXlsxStyle() {
  const TXlsxCellStyle* s = FXlsxSelectedOptions;
  if (!s) return;
  ShowFont(Control<TComboBox>(u"cbXlsxFont"), Control<TComboBox>(u"cbXlsxFontSize"), *s->Font(),
           {{Speed(u"btnXlsxBold"), fsBold}, {Speed(u"btnXlsxItalic"), fsItalic}, {Speed(u"btnXlsxUnderlineSingle"), fsUnderline}});
  ShowChoice(s->Alignment, {{Speed(u"btnXlsxHorizontalLeft"), caLeft},
                            {Speed(u"btnXlsxHorizontalCenter"), caCenter},
                            {Speed(u"btnXlsxHorizontalRight"), caRight}});
  ShowChoice(s->VerticalAligment, {{Speed(u"btnXlsxVerticalTop"), cvaTop},
                                   {Speed(u"btnXlsxVerticalCenter"), cvaMiddle},
                                   {Speed(u"btnXlsxVerticalBottom"), cvaBottom}});
  Speed(u"btnXlsxWrapText")->SetDown(s->WrapText);
  // Ticking in code fires no click: the click handling runs here.
  Check(u"chkXlsxUseBackground")->SetChecked(s->UseBackground);
  // The handler writes the tick into the selected style. Since the box was set from that style
  // just before, the value doesn't change; run earlier, it would store the previous style's tick.
  Check(u"chkXlsxUseBackground")->OnClick(nullptr);
  Check(u"chkXlsxUseBorder")->SetChecked(s->UseBorder);
  Check(u"chkXlsxUseBorder")->OnClick(nullptr);
  // The number of the border style serves as the list index, so the box must list its entries in
  // the order of TXlsxBorderStyle.
  Control<TComboBox>(u"cbXlsxBorderStyle")->SetItemIndex(s->Border().Style);
  // The colour boxes take their colour from the selected style when painted, so a repaint is
  // enough to show the new one.
  for (const char16_t* box : {u"pbXlsxFontColor", u"pbXlsxBackColor", u"pbXlsxBorderColor"}) Control<TPaintBox>(box)->Invalidate();
}

void TQExport4DialogF::UpdateXlsxStripStyleButtons() {
  UpdateStripButtons(Control<TListView>(u"lvXlsxSStyles"), Speed(u"btnXlsxRemoveSStyle"), Speed(u"btnXlsxMoveUp"),
                     Speed(u"btnXlsxMoveDown"), true);
}

// Fills both lists with copies, so edits on the page don't reach the options until CopyXlsxStyles
// is called. BindXlsxPage must come first, as the calls below run the handlers it installs.
void TQExport4DialogF::InitXlsxPage() {
  TQExport4XlsxOptions* options = Dialog()->XlsxOptions();
  TListView* list = Control<TListView>(u"lvXlsxOptions");
  // CopyXlsxStyles reads these four items back by position, so the order of header, caption, data
  // and footer must be the same in both methods.
  const std::pair<Integer, const TXlsxCellStyle*> parts[] = {{34688, &options->HeaderStyle},
                                                             {34689, &options->CaptionRowStyle},
                                                             {34690, &options->DataStyle},
                                                             {34691, &options->FooterStyle}};
  for (const auto& [message, style] : parts) AddStyleItem(list, LoadLocaleString(message), new TXlsxCellStyle(*style), 3);
  TListView* strips = Control<TListView>(u"lvXlsxSStyles");
  // Captions count from 1: the style at index 0 is shown with number 1.
  for (Integer i = 0; i < options->StripStylesList.Count(); ++i)
    AddStyleItem(strips, LoadLocaleString(kXlsxStripMessage) + IntToStr(i + 1),
                 new TXlsxCellStyle(*options->StripStylesList.Items(i)), 2);
  Control<TPageControl>(u"pcXlsxMainOptions")->SetActivePage(Sheet(u"tsXlsxOptions"));
  Control<TPageControl>(u"pcXlsxDataFormat")->SetActivePage(Sheet(u"tsXlsxFont"));
  // The setter acts on a change only: the controls start enabled in the form file.
  FXlsxEnableFontAndBorder = true;
  // Turns the dependent controls off as well. Selecting the first part just after this turns the
  // editor on again through a real change of the flag.
  SetXlsxEnableFontAndBorder(false);
  SelectStyleItem(list, list->Items()->Item(0));
  // Called directly so that the editor shows the first part whether or not a selection made in
  // code fires OnSelectItem. A second call with the same style only repeats the display.
  SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(list->Items()->Item(0)));
}

// Writes the page's copies into Options, which may be any options object. InitXlsxPage must have
// filled the parts list before, as four items are read without a check.
void TQExport4DialogF::CopyXlsxStyles(TQExport4XlsxOptions* Options) {
  TListItems* parts = Control<TListView>(u"lvXlsxOptions")->Items();
  TXlsxCellStyle* targets[] = {&Options->HeaderStyle, &Options->CaptionRowStyle, &Options->DataStyle, &Options->FooterStyle};
  for (Integer i = 0; i < 4; ++i) targets[i]->Assign(*ItemStyle<TXlsxCellStyle>(parts->Item(i)));
  TListItems* strips = Control<TListView>(u"lvXlsxSStyles")->Items();
  // The strip list is built anew, so additions, removals and moves made on the page all carry over
  // with the order shown. The target makes its own items, and the page goes on owning its copies.
  Options->StripStylesList.Clear();
  for (Integer i = 0; i < strips->Count(); ++i) Options->StripStylesList.Add()->Assign(*ItemStyle<TXlsxCellStyle>(strips->Item(i)));
}

// Connects the controls once. The handlers ask for the selected style when they run instead of
// capturing one, so a single set of controls serves both lists and any selection.
void TQExport4DialogF::BindXlsxPage() {
  TListView* options = Control<TListView>(u"lvXlsxOptions");
  TListView* strips = Control<TListView>(u"lvXlsxSStyles");
  OwnItemStyles(options);
  OwnItemStyles(strips);
  // The event for an item losing its selection is ignored. Acting on it would empty the editor in
  // the middle of a change from one item to the next.
  const auto selectItem = [this](TObject*, TListItem* Item, bool Selected) {
    if (Selected) SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(Item));
  };
  options->OnSelectItem = selectItem;
  strips->OnSelectItem = selectItem;
  strips->OnChange = [this](TObject*, TListItem*, TItemChange) { UpdateXlsxStripStyleButtons(); };
  // Both pages share one editor, so changing the page has to change the edited style too. The
  // options page keeps the current style if its list has no selection.
  Control<TPageControl>(u"pcXlsxMainOptions")->OnChange = [this, options, strips](TObject*) {
    if (Control<TPageControl>(u"pcXlsxMainOptions")->ActivePage() == Sheet(u"tsXlsxOptions")) {
      if (options->Selected()) SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(options->Selected()));
    } else {
      SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(strips->Selected()));
    }
  };

  FillFontNames(Control<TComboBox>(u"cbXlsxFont"));
  // Asked anew at each event and null when no style is selected. A stored font pointer would be
  // left dangling once its style was removed.
  const TFontSource font = [this]() -> TFont* { return FXlsxSelectedOptions ? FXlsxSelectedOptions->Font() : nullptr; };
  // Passed to the font and alignment bindings so that their edits redraw the sample.
  const TStyleChanged sample = [this] { Control<TPaintBox>(u"pbXlsxSample")->Invalidate(); };
  BindFontName(Control<TComboBox>(u"cbXlsxFont"), font, sample);
  BindFontSize(Control<TComboBox>(u"cbXlsxFontSize"), kXlsxDefaultFontSize, font, sample);
  BindFontToggle(Speed(u"btnXlsxBold"), fsBold, font, sample);
  BindFontToggle(Speed(u"btnXlsxItalic"), fsItalic, font, sample);
  BindFontToggle(Speed(u"btnXlsxUnderlineSingle"), fsUnderline, font, sample);
  // Gives the address of the field inside the selected style, so that the three buttons write to
  // one value. The address is good only while that style exists, hence a function and not a stored
  // pointer.
  const std::function<TMSCellAlignment*()> align = [this] { return FXlsxSelectedOptions ? &FXlsxSelectedOptions->Alignment : nullptr; };
  BindChoice(Speed(u"btnXlsxHorizontalLeft"), caLeft, align, sample);
  BindChoice(Speed(u"btnXlsxHorizontalCenter"), caCenter, align, sample);
  BindChoice(Speed(u"btnXlsxHorizontalRight"), caRight, align, sample);
  const std::function<TMSCellVerticalAligment*()> valign = [this] {
    return FXlsxSelectedOptions ? &FXlsxSelectedOptions->VerticalAligment : nullptr;
  };
  BindChoice(Speed(u"btnXlsxVerticalTop"), cvaTop, valign, sample);
  BindChoice(Speed(u"btnXlsxVerticalCenter"), cvaMiddle, valign, sample);
  BindChoice(Speed(u"btnXlsxVerticalBottom"), cvaBottom, valign, sample);
  Speed(u"btnXlsxWrapText")->OnClick = [this](TObject*) {
    if (FXlsxSelectedOptions) FXlsxSelectedOptions->WrapText = Speed(u"btnXlsxWrapText")->Down();
  };

  // Runs on user clicks and also from ShowXlsxStyle and SetXlsxEnableFontAndBorder, so it has to
  // work with no style selected.
  Check(u"chkXlsxUseBackground")->OnClick = [this](TObject*) {
    const bool on = Check(u"chkXlsxUseBackground")->Checked();
    // The colour can be chosen only with the box ticked and the editor on; one of the two is not
    // enough.
    Speed(u"btnXlsxBackgroundColor")->SetEnabled(on && FXlsxEnableFontAndBorder);
    if (FXlsxSelectedOptions) FXlsxSelectedOptions->UseBackground = on;
    Control<TPaintBox>(u"pbXlsxSample")->Invalidate();
  };
  Check(u"chkXlsxUseBorder")->OnClick = [this](TObject*) {
    // This value only decides which controls are enabled. The tick is stored on its own further
    // down.
    const bool on = Check(u"chkXlsxUseBorder")->Checked() && FXlsxEnableFontAndBorder;
    for (const char16_t* name : {u"laXlsxBorderColor", u"btnXlsxBorderColor", u"laXlsxBorderStyle", u"cbXlsxBorderStyle"})
      Control<TControl>(name)->SetEnabled(on);
    // Stores the plain tick and not the combined value. When a style with a border is shown while
    // the editor is still off, the combined value is false, and storing it would remove the border
    // from the style.
    if (FXlsxSelectedOptions) FXlsxSelectedOptions->UseBorder = Check(u"chkXlsxUseBorder")->Checked();
  };
  // The counterpart of the index set in ShowXlsxStyle: the position in the box is taken as the
  // number of the border style.
  Control<TComboBox>(u"cbXlsxBorderStyle")->OnChange = [this](TObject*) {
    if (FXlsxSelectedOptions)
      FXlsxSelectedOptions->Border().Style = static_cast<TXlsxBorderStyle>(Control<TComboBox>(u"cbXlsxBorderStyle")->ItemIndex());
  };

  // Looks up the selected style at the time of use; the result is null when nothing is selected.
  const auto style = [this] { return FXlsxSelectedOptions; };
  // The three colour bindings differ in their button, their colour box and the pair of functions
  // that read and write the colour, so the binding needn't know where a style keeps it.
  BindStyleColor<TXlsxCellStyle>(u"btnXlsxFontColor", u"pbXlsxFontColor", style, 0, u"pbXlsxSample",
                                 [](TXlsxCellStyle* s) { return s->Font()->Color(); },
                                 [](TXlsxCellStyle* s, TColor c) { s->Font()->SetColor(c); });
  BindStyleColor<TXlsxCellStyle>(u"btnXlsxBackgroundColor", u"pbXlsxBackColor", style, 0, u"pbXlsxSample",
                                 [](TXlsxCellStyle* s) { return s->BackgroundColor; },
                                 [](TXlsxCellStyle* s, TColor c) { s->BackgroundColor = c; });
  // No sample box is named here, unlike for the font and background colours.
  BindStyleColor<TXlsxCellStyle>(u"btnXlsxBorderColor", u"pbXlsxBorderColor", style, 0, nullptr,
                                 [](TXlsxCellStyle* s) { return s->Border().Color; },
                                 [](TXlsxCellStyle* s, TColor c) { s->Border().Color = c; });
  // The pointer is passed on as it is, so PaintXlsxStyleSample also gets null when no style is
  // selected.
  Control<TPaintBox>(u"pbXlsxSample")->OnPaint = [this](TObject*) {
    PaintXlsxStyleSample(Control<TPaintBox>(u"pbXlsxSample"), FXlsxSelectedOptions);
  };

  // The new style is handed to the list, and the editor is then set from the list's selection. The
  // buttons come last because they depend on the new count.
  Speed(u"btnXlsxAddSStyle")->OnClick = [this, strips](TObject*) {
    AddStripStyle(strips, LoadLocaleString(kXlsxStripMessage), new TXlsxCellStyle);
    SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(strips->Selected()));
    UpdateXlsxStripStyleButtons();
  };
  Speed(u"btnXlsxRemoveSStyle")->OnClick = [this, strips](TObject*) {
    // The selected style may be among those removed, so the editor lets go of it first. Otherwise
    // a handler running during the removal could read or write a deleted style.
    SetXlsxSelectedOptions(nullptr);
    RemoveSelectedStripStyles(strips, LoadLocaleString(kXlsxStripMessage));
    // Picks up whatever the list has selected after the removal.
    SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(strips->Selected()));
    UpdateXlsxStripStyleButtons();
  };
  // Uses the focused item after the move, where the removal and the addition use the selected one.
  // The two click handlers each keep a copy of this function, so it may go out of scope when the
  // method ends.
  const auto move = [this, strips](Integer Delta) {
    MoveStripStyle(strips, Delta);
    SetXlsxSelectedOptions(ItemStyle<TXlsxCellStyle>(strips->ItemFocused()));
    UpdateXlsxStripStyleButtons();
  };
  Speed(u"btnXlsxMoveUp")->OnClick = [move](TObject*) { move(-1); };
  Speed(u"btnXlsxMoveDown")->OnClick = [move](TObject*) { move(1); };
}

}  // namespace QExport4
