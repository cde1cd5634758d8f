// The HTML page of the export form: a preview whose elements pick the page's colours (held by the
// form's HTML exporter), colour templates and template files, the title and style sheet, the
// multi-file rules and the body and table attributes.

#include <vector>

#include "export/core/QExport4HTML.h"
#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4DialogPageTools.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ExtDlgs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/StdCtrls.h"
#include "platform/system/FileUtils.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The template box lists "Custom" first, then the templates in their own order.
constexpr Integer kCustomItem = 0;
// Item 0, and -1 for no selection, mean the custom template. The others are shifted down by one:
// item 1 is template value 0, item 3 is value 2. The box must therefore list the templates in the
// order of the enumeration.
THTMLTemplate TemplateOfItem(Integer Item) {
  return Item <= kCustomItem ? htCustom : static_cast<THTMLTemplate>(Item - 1);
}

// What a click on a preview element picks.
struct TPreviewColor {
  const char16_t* Prefix;  // the element's name, or the prefix of its numbered names
  Integer Count;           // 0 for a single element
  // Reads the colour from the exporter; the form has no field of its own for it.
  TColor (TQExport4DialogF::*Get)() const;
  // Writes the colour to the exporter and repaints every element of the group.
  void (TQExport4DialogF::*Set)(TColor);
};
using F = TQExport4DialogF;
// Drives both the click handlers in BindHTMLPage and the repaint in RefreshHTMLColors. The prefix
// and count of a row are repeated in the matching setter, so a preview element added to the form
// needs both places changed.
const TPreviewColor kPreviewColors[] = {
    {u"paHTMLBackground", 0, &F::HTMLBackgroundColor, &F::SetHTMLBackgroundColor},
    {u"laHTMLFont", 0, &F::HTMLFontColor, &F::SetHTMLFontColor},
    {u"paHTMLColumnHead_", 3, &F::HTMLHeadBackgroundColor, &F::SetHTMLHeadBackgroundColor},
    {u"laHTMLHead_", 3, &F::HTMLHeadFontColor, &F::SetHTMLHeadFontColor},
    {u"paHTMLOddRowCol_", 6, &F::HTMLOddRowBackgroundColor, &F::SetHTMLOddRowBackgroundColor},
    {u"paHTMLEvenRowCol_", 6, &F::HTMLEvenRowBackgroundColor, &F::SetHTMLEvenRowBackgroundColor},
    {u"laHTMLData_", 12, &F::HTMLDataFontColor, &F::SetHTMLDataFontColor},
    {u"laHTMLLink", 0, &F::HTMLLinkColor, &F::SetHTMLLinkColor},
    {u"laHTMLVLink", 0, &F::HTMLVLinkColor, &F::SetHTMLVLinkColor},
    {u"laHTMLALink", 0, &F::HTMLALinkColor, &F::SetHTMLALinkColor},
};

// Numbering starts at 1: "laHTMLHead_" with a count of 3 gives laHTMLHead_1, laHTMLHead_2 and
// laHTMLHead_3. A count of 0 gives the bare prefix as the only name.
std::vector<String> ElementNames(const TPreviewColor& Element) {
  if (Element.Count == 0) return {Element.Prefix};
  std::vector<String> names;
  for (Integer i = 1; i <= Element.Count; ++i) names.push_back(Element.Prefix + IntToStr(i));
  return names;
}

// Joins the lines with single spaces, so a list of attributes fits a one-line edit and a single
// ini value: "a" and "b" give "a b", an empty list gives an empty text.
String LinesAsText(TStrings* Lines) {
  String text;
  for (Integer i = 0; i < Lines->Count(); ++i) text += (i ? u" " : u"") + Lines->Strings(i);
  return text;
}

}  // namespace

// ---- Properties -----------------------------------------------------------------------------------

void F::SetHTMLTitle(const String& Value) { StoreText(FHTMLTitle, Value, u"edHTMLTitle"); }
void F::SetHTMLCSSFileName(const String& Value) { StoreText(FHTMLCSSFileName, Value, u"edHTMLCSSFileName"); }
void F::SetHTMLIndexLinkTemplate(const String& Value) {
  StoreText(FHTMLIndexLinkTemplate, Value, u"edHTMLIndexLinkTemplate");
}
void F::SetHTMLIndexLinkTitle(const String& Value) { StoreText(FHTMLIndexLinkTitle, Value, u"edHTMLIndexLinkTitle"); }
void F::SetHTMLFirstLinkTitle(const String& Value) { StoreText(FHTMLFirstLinkTitle, Value, u"edHTMLFirstLinkTitle"); }
void F::SetHTMLPriorLinkTitle(const String& Value) { StoreText(FHTMLPriorLinkTitle, Value, u"edHTMLPriorLinkTitle"); }
void F::SetHTMLNextLinkTitle(const String& Value) { StoreText(FHTMLNextLinkTitle, Value, u"edHTMLNextLinkTitle"); }
void F::SetHTMLLastLinkTitle(const String& Value) { StoreText(FHTMLLastLinkTitle, Value, u"edHTMLLastLinkTitle"); }
void F::SetHTMLBackground(const String& Value) { StoreText(FHTMLBackground, Value, u"edHTMLBackground"); }
void F::SetHTMLBodyAdvanced(const String& Value) { StoreText(FHTMLBodyAdvanced, Value, u"edHTMLBodyAdvanced"); }
void F::SetHTMLTableBackground(const String& Value) {
  StoreText(FHTMLTableBackground, Value, u"edHTMLTableBackground");
}
void F::SetHTMLTableAdvanced(const String& Value) { StoreText(FHTMLTableAdvanced, Value, u"edHTMLTableAdvanced"); }
// The field is stored before the box is written. The box's OnChange leads back here, and a call
// that comes from the SetText below then finds the field already equal to its value.
void F::SetHTMLFontName(const String& Value) {
  if (Unchanged(FHTMLFontName == Value)) return;
  FHTMLFontName = Value;
  Control<TComboBox>(u"cbxHTMLFontName")->SetText(Value);
}

void F::SetHTMLOverwriteCSSFile(bool Value) {
  StoreCheck(FHTMLOverwriteCSSFile, Value, u"chHTMLOverwriteCSSFile");
}
// The rules in UpdateHTMLMultiFileControls read the stored flags, not the check boxes, so the
// store has to come first. The same holds for the index and navigation setters below.
void F::SetHTMLUseMultiFileExport(bool Value) {
  StoreCheck(FHTMLUseMultiFileExport, Value, u"chHTMLUseMultiFileExport");
  UpdateHTMLMultiFileControls();
}
void F::SetHTMLGenerateIndex(bool Value) {
  StoreCheck(FHTMLGenerateIndex, Value, u"chHTMLGenerateIndex");
  UpdateHTMLMultiFileControls();
}
void F::SetHTMLNavigationOnTop(bool Value) {
  StoreCheck(FHTMLNavigationOnTop, Value, u"chHTMLNavigationOnTop");
  UpdateHTMLMultiFileControls();
}
void F::SetHTMLNavigationOnBottom(bool Value) {
  StoreCheck(FHTMLNavigationOnBottom, Value, u"chHTMLNavigationOnBottom");
  UpdateHTMLMultiFileControls();
}

// Leaves the multi-file switch alone. Where the switch follows from the count, as in InitHTMLPage
// and ReadHTMLOptions, the caller sets it separately.
void F::SetHTMLFileRecCount(Integer Value) { StoreNumber(FHTMLFileRecCount, Value, u"edHTMLFileRecCount"); }
void F::SetHTMLCellPadding(Integer Value) { StoreNumber(FHTMLCellPadding, Value, u"edHTMLCellPadding"); }
void F::SetHTMLCellSpacing(Integer Value) { StoreNumber(FHTMLCellSpacing, Value, u"edHTMLCellSpacing"); }
void F::SetHTMLBorderWidth(Integer Value) { StoreNumber(FHTMLBorderWidth, Value, u"edHTMLBorderWidth"); }

// Besides the radio button this governs the style sheet's file controls, which are enabled for an
// external sheet only. The early return skips that step as well.
void F::SetHTMLUsingCSS(TUsingCSS Value) {
  if (Unchanged(FHTMLUsingCSS == Value)) return;
  FHTMLUsingCSS = Value;
  Control<TRadioButton>(Value == usExternal ? u"rbExternal" : u"rbInternal")->SetChecked(true);
  const bool external = Value == usExternal;
  for (const char16_t* name : {u"laHTMLCSSFileName", u"edHTMLCSSFileName", u"btnHTMLCSSFileName",
                               u"chHTMLOverwriteCSSFile"})
    Control<TControl>(name)->SetEnabled(external);
}

// ---- Colours --------------------------------------------------------------------------------------

namespace {
// Gives null when the form has no component of this name or it is of another type. The callers use
// the result without a test, so the form must own its HTMLExp before any colour is read or set.
TQExport4HTML* HTMLOf(const TQExport4DialogF* Form) {
  return dynamic_cast<TQExport4HTML*>(Form->FindComponent(u"HTMLExp"));
}
}  // namespace

// The getters from here on ask the exporter each time, which makes it the one holder of the
// colours. A template applied to it is therefore visible through them at once.
TColor F::HTMLBackgroundColor() const { return HTMLOf(this)->HTMLOptions()->BackgroundColor(); }
TColor F::HTMLFontColor() const { return HTMLOf(this)->HTMLOptions()->TextFont()->Color(); }
TColor F::HTMLHeadBackgroundColor() const { return HTMLOf(this)->TableOptions()->HeadersRowBgColor(); }
TColor F::HTMLHeadFontColor() const { return HTMLOf(this)->TableOptions()->HeadersRowFontColor(); }
TColor F::HTMLOddRowBackgroundColor() const { return HTMLOf(this)->TableOptions()->OddRowBgColor(); }
// Even rows are drawn from the table's own background colour; only odd rows have a separate
// setting.
TColor F::HTMLEvenRowBackgroundColor() const { return HTMLOf(this)->TableOptions()->TableBgColor(); }
TColor F::HTMLDataFontColor() const { return HTMLOf(this)->TableOptions()->TableFontColor(); }
TColor F::HTMLLinkColor() const { return HTMLOf(this)->HTMLOptions()->LinkColor(); }
TColor F::HTMLVLinkColor() const { return HTMLOf(this)->HTMLOptions()->VLinkColor(); }
TColor F::HTMLALinkColor() const { return HTMLOf(this)->HTMLOptions()->ALinkColor(); }

// Colours a panel's surface but a label's text, whichever the named element turns out to be. A
// name that is not found, or belongs to another kind of control, is passed over. The two null
// pointers fill the getter and setter slots, which ElementNames does not read.
void F::ColorHTMLSamples(const char16_t* Prefix, Integer Count, TColor Color) {
  for (const String& name : ElementNames({Prefix, Count, nullptr, nullptr})) {
    TComponent* element = FindComponent(name);
    if (auto* panel = dynamic_cast<TPanel*>(element))
      panel->SetColor(Color);
    else if (auto* label = dynamic_cast<TLabel*>(element))
      label->Font()->SetColor(Color);
  }
}

// Like the other colour setters, it has no test for an unchanged value: RefreshHTMLColors passes
// in the colour the exporter already holds and counts on the samples being repainted all the same.
void F::SetHTMLBackgroundColor(TColor Value) {
  HTMLOf(this)->HTMLOptions()->SetBackgroundColor(Value);
  ColorHTMLSamples(u"paHTMLBackground", 0, Value);
}
void F::SetHTMLFontColor(TColor Value) {
  HTMLOf(this)->HTMLOptions()->TextFont()->SetColor(Value);
  ColorHTMLSamples(u"laHTMLFont", 0, Value);
}
void F::SetHTMLHeadBackgroundColor(TColor Value) {
  HTMLOf(this)->TableOptions()->SetHeadersRowBgColor(Value);
  ColorHTMLSamples(u"paHTMLColumnHead_", 3, Value);
}
void F::SetHTMLHeadFontColor(TColor Value) {
  HTMLOf(this)->TableOptions()->SetHeadersRowFontColor(Value);
  ColorHTMLSamples(u"laHTMLHead_", 3, Value);
}
void F::SetHTMLOddRowBackgroundColor(TColor Value) {
  HTMLOf(this)->TableOptions()->SetOddRowBgColor(Value);
  ColorHTMLSamples(u"paHTMLOddRowCol_", 6, Value);
}
// Changes the table's background colour in the exporter, the counterpart of what
// HTMLEvenRowBackgroundColor reads.
void F::SetHTMLEvenRowBackgroundColor(TColor Value) {
  HTMLOf(this)->TableOptions()->SetTableBgColor(Value);
  ColorHTMLSamples(u"paHTMLEvenRowCol_", 6, Value);
}
// One colour serves all twelve data labels; odd and even rows cannot differ in it.
void F::SetHTMLDataFontColor(TColor Value) {
  HTMLOf(this)->TableOptions()->SetTableFontColor(Value);
  ColorHTMLSamples(u"laHTMLData_", 12, Value);
}
void F::SetHTMLLinkColor(TColor Value) {
  HTMLOf(this)->HTMLOptions()->SetLinkColor(Value);
  ColorHTMLSamples(u"laHTMLLink", 0, Value);
}
void F::SetHTMLVLinkColor(TColor Value) {
  HTMLOf(this)->HTMLOptions()->SetVLinkColor(Value);
  ColorHTMLSamples(u"laHTMLVLink", 0, Value);
}
void F::SetHTMLALinkColor(TColor Value) {
  HTMLOf(this)->HTMLOptions()->SetALinkColor(Value);
  ColorHTMLSamples(u"laHTMLALink", 0, Value);
}

// Hands each setter the value of its own getter. The exporter's colours stay as they are and the
// repainting of the samples is the point. Needed whenever the exporter's colours were changed past
// the setters: at the start, by a chosen template or by a loaded template file.
void F::RefreshHTMLColors() {
  for (const TPreviewColor& element : kPreviewColors) (this->*element.Set)((this->*element.Get)());
}

// The exporter is told too: a template chosen next then differs from its own and recolours,
// whichever one it was before.
void F::SelectCustomHTMLTemplate() {
  Control<TComboBox>(u"cbxHTMLTemplate")->SetItemIndex(kCustomItem);
  HTMLOf(this)->SetHTMLTemplate(htCustom);
}

// Enables each group of controls from the stored flags alone, so it can be called at any time and
// in any order. With multi-file and index on but both navigation places off, the index link
// template is enabled, while the index link title and the four page link titles are not.
void F::UpdateHTMLMultiFileControls() {
  const bool multi = FHTMLUseMultiFileExport, index = FHTMLGenerateIndex;
  // One navigation place, top or bottom, is enough to make the link titles matter.
  const bool navigation = FHTMLNavigationOnTop || FHTMLNavigationOnBottom;
  const std::pair<std::vector<const char16_t*>, bool> rules[] = {
      {{u"laHTMLFileRecCount_01", u"edHTMLFileRecCount", u"laHTMLFileRecCount_02", u"chHTMLGenerateIndex",
        u"chHTMLNavigationOnTop", u"chHTMLNavigationOnBottom"},
       multi},
      {{u"laHTMLIndexLinkTemplate", u"edHTMLIndexLinkTemplate"}, multi && index},
      {{u"laHTMLIndexLinkTitle", u"edHTMLIndexLinkTitle"}, multi && navigation && index},
      {{u"laHTMLFirstLinkTitle", u"edHTMLFirstLinkTitle", u"laHTMLPriorLinkTitle", u"edHTMLPriorLinkTitle",
        u"laHTMLNextLinkTitle", u"edHTMLNextLinkTitle", u"laHTMLLastLinkTitle", u"edHTMLLastLinkTitle"},
       multi && navigation},
  };
  // Labels and edits are handled alike through their common base, so a caption is greyed together
  // with its edit.
  for (const auto& [names, enabled] : rules)
    for (const char16_t* name : names) Control<TControl>(name)->SetEnabled(enabled);
}

// ---- Start and handlers ---------------------------------------------------------------------------

void F::InitHTMLPage() {
  // The starting values come from the dialog component's option objects. Colours go into the
  // exporter, all other settings through the setters into the form's fields and controls.
  TQExport4Dialog* dialog = Dialog();
  TQExportHTMLPageOptions* page = dialog->HTMLPageOptions();
  TQExportHTMLTableOptions* table = dialog->HTMLTableOptions();
  TQExportHTMLMultiFileOptions* multi = dialog->HTMLMultiFileOptions();
  TQExport4HTML* html = HTMLOf(this);
  html->HTMLOptions()->SetBackgroundColor(page->BackgroundColor());
  // Takes over the whole font, not just its colour. CopyHTMLOptions later replaces its name with
  // the one chosen on the page.
  html->HTMLOptions()->TextFont()->Assign(page->TextFont());
  html->HTMLOptions()->SetLinkColor(page->LinkColor());
  html->HTMLOptions()->SetVLinkColor(page->VLinkColor());
  html->HTMLOptions()->SetALinkColor(page->ALinkColor());
  html->TableOptions()->SetHeadersRowBgColor(table->HeadersRowBgColor());
  html->TableOptions()->SetHeadersRowFontColor(table->HeadersRowFontColor());
  html->TableOptions()->SetOddRowBgColor(table->OddRowBgColor());
  html->TableOptions()->SetTableBgColor(table->TableBgColor());
  html->TableOptions()->SetTableFontColor(table->TableFontColor());
  // Has to follow the assignments above, which went to the exporter directly and have not touched
  // the preview yet.
  RefreshHTMLColors();
  SelectCustomHTMLTemplate();
  // The list is filled before SetHTMLFontName below puts the current name into the box.
  Control<TComboBox>(u"cbxHTMLFontName")->Items()->Assign(Screen->Fonts());

  SetHTMLTitle(page->Title());
  SetHTMLUsingCSS(page->UsingCSS());
  SetHTMLCSSFileName(page->CSSFileName());
  SetHTMLOverwriteCSSFile(page->OverwriteCSSFile());
  SetHTMLFontName(page->TextFont()->Name());
  SetHTMLBackground(page->BackgroundFileName());
  SetHTMLBodyAdvanced(LinesAsText(page->AdvancedAttributes()));
  SetHTMLCellPadding(table->CellPadding());
  SetHTMLCellSpacing(table->CellSpacing());
  SetHTMLBorderWidth(table->BorderWidth());
  SetHTMLTableBackground(table->BackgroundFileName());
  SetHTMLTableAdvanced(LinesAsText(table->AdvancedAttributes()));
  SetHTMLFileRecCount(multi->FileRecCount());
  // The options have no switch of their own for this: a record count of 100 turns multi-file
  // export on, 0 turns it off.
  SetHTMLUseMultiFileExport(multi->FileRecCount() > 0);
  SetHTMLGenerateIndex(multi->GenerateIndex());
  SetHTMLIndexLinkTemplate(multi->IndexLinkTemplate());
  SetHTMLNavigationOnTop(multi->NavigationOnTop());
  SetHTMLNavigationOnBottom(multi->NavigationOnBottom());
  SetHTMLIndexLinkTitle(multi->IndexLinkTitle());
  SetHTMLFirstLinkTitle(multi->FirstLinkTitle());
  SetHTMLPriorLinkTitle(multi->PriorLinkTitle());
  SetHTMLNextLinkTitle(multi->NextLinkTitle());
  SetHTMLLastLinkTitle(multi->LastLinkTitle());
  UpdateHTMLMultiFileControls();
}

// Connects the controls to the setters, so that typing, clicking and loading options all take the
// same path. The handlers keep the form pointer and the control pointers, which must stay valid as
// long as events can arrive.
void F::BindHTMLPage() {
  for (const TPreviewColor& element : kPreviewColors)
    for (const String& name : ElementNames(element))
      Control<TControl>(name.c_str())->OnClick = [this, element](TObject*) {
        // The present colour is what the colour dialog starts from. If the pick is cancelled,
        // neither the colour nor the chosen template changes.
        TColor color = (this->*element.Get)();
        if (!PickColor(Control<TColorDialog>(u"ColorDialog"), color)) return;
        (this->*element.Set)(color);
        // A single colour picked by hand means the set no longer matches a named template.
        SelectCustomHTMLTemplate();
      };

  auto* templates = Control<TComboBox>(u"cbxHTMLTemplate");
  templates->OnChange = [this, templates](TObject*) {
    // The exporter applies the template to its own colours; the preview knows nothing of it until
    // the refresh below.
    HTMLOf(this)->SetHTMLTemplate(TemplateOfItem(templates->ItemIndex()));
    // "Custom" stands for the colours as they are, so there is nothing to repaint for it.
    if (templates->ItemIndex() > kCustomItem) RefreshHTMLColors();
  };
  Control<TButton>(u"bHTMLSaveTemplate")->OnClick = [this](TObject*) {
    auto* save = Control<TSaveDialog>(u"sdHTMLTemplate");
    // Picked colours are already in the exporter, since their setters write there directly, so
    // CopyHTMLOptions need not run before the save.
    if (save->Execute()) HTMLOf(this)->SaveTemplateToFile(save->FileName());
  };
  Control<TButton>(u"bHTMLLoadTemplate")->OnClick = [this](TObject*) {
    auto* open = Control<TOpenDialog>(u"odHTMLTemplate");
    if (!open->Execute()) return;
    // Loading changes the exporter past the setters, hence the refresh. The box then goes to
    // "Custom", as the colours come from a file and not from a listed template.
    HTMLOf(this)->LoadTemplateFromFile(open->FileName());
    RefreshHTMLColors();
    SelectCustomHTMLTemplate();
  };

  const std::pair<const char16_t*, void (F::*)(const String&)> texts[] = {
      {u"edHTMLTitle", &F::SetHTMLTitle},
      {u"edHTMLCSSFileName", &F::SetHTMLCSSFileName},
      {u"edHTMLIndexLinkTemplate", &F::SetHTMLIndexLinkTemplate},
      {u"edHTMLIndexLinkTitle", &F::SetHTMLIndexLinkTitle},
      {u"edHTMLFirstLinkTitle", &F::SetHTMLFirstLinkTitle},
      {u"edHTMLPriorLinkTitle", &F::SetHTMLPriorLinkTitle},
      {u"edHTMLNextLinkTitle", &F::SetHTMLNextLinkTitle},
      {u"edHTMLLastLinkTitle", &F::SetHTMLLastLinkTitle},
      {u"edHTMLBackground", &F::SetHTMLBackground},
      {u"edHTMLBodyAdvanced", &F::SetHTMLBodyAdvanced},
      {u"edHTMLTableBackground", &F::SetHTMLTableBackground},
      {u"edHTMLTableAdvanced", &F::SetHTMLTableAdvanced},
  };
  for (const auto& [name, setter] : texts) {
    TEdit* edit = Edit(name);
    // The setter is copied into the handler by name because a structured binding cannot be
    // captured directly in C++17. The copy also outlives the local table, which is gone when the
    // first event arrives.
    edit->OnChange = [this, edit, setter = setter](TObject*) { (this->*setter)(edit->Text()); };
  }
  auto* fontName = Control<TComboBox>(u"cbxHTMLFontName");
  fontName->OnChange = [this, fontName](TObject*) { SetHTMLFontName(fontName->Text()); };

  // Numbers: digits only; an edit that holds no number (an empty one) gives 0.
  const std::pair<const char16_t*, void (F::*)(Integer)> numbers[] = {
      {u"edHTMLFileRecCount", &F::SetHTMLFileRecCount},
      {u"edHTMLCellPadding", &F::SetHTMLCellPadding},
      {u"edHTMLCellSpacing", &F::SetHTMLCellSpacing},
      {u"edHTMLBorderWidth", &F::SetHTMLBorderWidth},
  };
  for (const auto& [name, setter] : numbers) {
    TEdit* edit = Edit(name);
    // The conversion covers text that does not come from key presses, such as a paste: "12" gives
    // 12, "12a" gives 0.
    edit->OnChange = [this, edit, setter = setter](TObject*) { (this->*setter)(StrToIntDef(edit->Text(), 0)); };
    edit->OnKeyPress = NumberKeyPress;
  }

  const std::pair<const char16_t*, void (F::*)(bool)> checks[] = {
      {u"chHTMLOverwriteCSSFile", &F::SetHTMLOverwriteCSSFile},
      {u"chHTMLUseMultiFileExport", &F::SetHTMLUseMultiFileExport},
      {u"chHTMLGenerateIndex", &F::SetHTMLGenerateIndex},
      {u"chHTMLNavigationOnTop", &F::SetHTMLNavigationOnTop},
      {u"chHTMLNavigationOnBottom", &F::SetHTMLNavigationOnBottom},
  };
  for (const auto& [name, setter] : checks) {
    TCheckBox* box = Check(name);
    // For the multi-file, index and navigation boxes the setter also re-evaluates which controls
    // are enabled, so each click updates the page.
    box->OnClick = [this, box, setter = setter](TObject*) { (this->*setter)(box->Checked()); };
  }
  for (const auto& [name, value] : {std::pair{u"rbInternal", usInternal}, std::pair{u"rbExternal", usExternal}}) {
    auto* button = Control<TRadioButton>(name);
    button->OnClick = [this, button, value = value](TObject*) {
      // Only the button that is now on passes its value; an event from the one being switched off
      // must not set the old mode again.
      if (button->Checked()) SetHTMLUsingCSS(value);
    };
  }
  Control<TButton>(u"btnHTMLCSSFileName")->OnClick = [this](TObject*) {
    auto* open = Control<TOpenDialog>(u"odHTMLCSS");
    if (open->Execute()) SetHTMLCSSFileName(open->FileName());
  };
  // Each button carries a getter and a setter, because the current file decides where the dialog
  // opens. Both buttons share one picture dialog.
  const std::pair<const char16_t*, std::pair<const String& (F::*)() const, void (F::*)(const String&)>> pictures[] = {
      {u"btnHTMLBackground", {&F::HTMLBackground, &F::SetHTMLBackground}},
      {u"btnHTMLTableBackground", {&F::HTMLTableBackground, &F::SetHTMLTableBackground}},
  };
  for (const auto& [name, property] : pictures)
    Control<TButton>(name)->OnClick = [this, property = property](TObject*) {
      auto* open = Control<TOpenPictureDialog>(u"opdHTMLBackground");
      const String current = (this->*property.first)();
      // Without a current file the initial folder is left as it was, which may be the one set for
      // the other picture.
      if (!current.empty()) open->SetInitialDir(ExtractFilePath(current));
      if (open->Execute()) (this->*property.second)(open->FileName());
    };
}

// ---- Run and options file -------------------------------------------------------------------------

void F::CopyHTMLOptions() {
  // Moves the form's fields into the exporter for the run. The colours are absent here because the
  // exporter holds them already.
  TQExport4HTML* html = HTMLOf(this);
  html->SetTitle(FHTMLTitle);
  html->SetUsingCSS(FHTMLUsingCSS);
  html->SetCSSFileName(FHTMLCSSFileName);
  html->SetOverwriteCSSFile(FHTMLOverwriteCSSFile);
  // The multi-file switch reaches the exporter only through this number. With the switch off, a
  // count of 100 left in the edit is sent as 0, while the index and navigation settings below are
  // passed on as they stand.
  html->SetMaxRecords(FHTMLUseMultiFileExport ? FHTMLFileRecCount : 0);
  html->SetGenerateIndex(FHTMLGenerateIndex);
  TQExportHTMLNavigation* navigation = html->Navigation();
  navigation->SetOnTop(FHTMLNavigationOnTop);
  navigation->SetOnBottom(FHTMLNavigationOnBottom);
  navigation->SetIndexLinkTemplate(FHTMLIndexLinkTemplate);
  navigation->SetIndexLinkTitle(FHTMLIndexLinkTitle);
  navigation->SetFirstLinkTitle(FHTMLFirstLinkTitle);
  navigation->SetPriorLinkTitle(FHTMLPriorLinkTitle);
  navigation->SetNextLinkTitle(FHTMLNextLinkTitle);
  navigation->SetLastLinkTitle(FHTMLLastLinkTitle);
  THTMLOptions* page = html->HTMLOptions();
  // An empty name box keeps the font name the exporter has had since InitHTMLPage assigned the
  // font.
  if (!FHTMLFontName.empty()) page->TextFont()->SetName(FHTMLFontName);
  page->SetBackgroundFileName(FHTMLBackground);
  // Attributes that came as several lines were joined by LinesAsText, so they go back as one line
  // separated by spaces.
  page->AdvancedAttributes()->SetText(FHTMLBodyAdvanced);
  TTableOptions* table = html->TableOptions();
  table->SetCellPadding(FHTMLCellPadding);
  table->SetCellSpacing(FHTMLCellSpacing);
  table->SetBorder(FHTMLBorderWidth);
  table->SetBackgroundFileName(FHTMLTableBackground);
  table->AdvancedAttributes()->SetText(FHTMLTableAdvanced);
}

// The section and key names must stay the same as in ReadHTMLOptions. A key renamed on one side
// only would make the reader fall back to its default without notice.
void F::WriteHTMLOptions(TQIniFile& Ini) {
  const char16_t* const S = u"HTML";
  Ini.WriteStringW(S, u"Title", FHTMLTitle);
  // Stored as the enumeration's number, so reordering TUsingCSS would change the meaning of saved
  // files.
  Ini.WriteInteger(S, u"CSS", FHTMLUsingCSS);
  Ini.WriteStringW(S, u"CSSFile", FHTMLCSSFileName);
  Ini.WriteBool(S, u"OverwriteCSSFile", FHTMLOverwriteCSSFile);
  Ini.WriteInteger(S, u"FileRecCount", FHTMLFileRecCount);
  Ini.WriteBool(S, u"GenerateIndex", FHTMLGenerateIndex);
  Ini.WriteStringW(S, u"IndexLinkTemplate", FHTMLIndexLinkTemplate);
  Ini.WriteBool(S, u"NavigationOnTop", FHTMLNavigationOnTop);
  Ini.WriteBool(S, u"NavigationOnBottom", FHTMLNavigationOnBottom);
  Ini.WriteStringW(S, u"IndexLinkTitle", FHTMLIndexLinkTitle);
  Ini.WriteStringW(S, u"FirstLinkTitle", FHTMLFirstLinkTitle);
  Ini.WriteStringW(S, u"PriorLinkTitle", FHTMLPriorLinkTitle);
  Ini.WriteStringW(S, u"NextLinkTitle", FHTMLNextLinkTitle);
  Ini.WriteStringW(S, u"LastLinkTitle", FHTMLLastLinkTitle);
  Ini.WriteStringW(S, u"FontName", FHTMLFontName);
  Ini.WriteStringW(S, u"BackgroundFile", FHTMLBackground);
  Ini.WriteStringW(S, u"BodyAdvanced", FHTMLBodyAdvanced);
  Ini.WriteInteger(S, u"CellPadding", FHTMLCellPadding);
  Ini.WriteInteger(S, u"CellSpacing", FHTMLCellSpacing);
  Ini.WriteInteger(S, u"BorderWidth", FHTMLBorderWidth);
  Ini.WriteStringW(S, u"TableBackground", FHTMLTableBackground);
  Ini.WriteStringW(S, u"TableAdvanced", FHTMLTableAdvanced);
  Ini.WriteString(S, u"BackgroundColor", ColorToString(HTMLBackgroundColor()));
  Ini.WriteString(S, u"FontColor", ColorToString(HTMLFontColor()));
  // The first sample stands for its group: the setters paint all samples of a group in the colour
  // they give the exporter, so number 1 shows the same value as the rest.
  Ini.WriteString(S, u"HeadBackgroundColor", ColorToString(Control<TPanel>(u"paHTMLColumnHead_1")->Color()));
  Ini.WriteString(S, u"HeadFontColor", ColorToString(Control<TLabel>(u"laHTMLHead_1")->Font()->Color()));
  Ini.WriteString(S, u"OddRowBackgroundColor", ColorToString(Control<TPanel>(u"paHTMLOddRowCol_1")->Color()));
  Ini.WriteString(S, u"EvenRowBackgroundColor", ColorToString(Control<TPanel>(u"paHTMLEvenRowCol_1")->Color()));
  Ini.WriteString(S, u"DataFontColor", ColorToString(Control<TLabel>(u"laHTMLData_1")->Font()->Color()));
  Ini.WriteString(S, u"LinkColor", ColorToString(Control<TLabel>(u"laHTMLLink")->Font()->Color()));
  Ini.WriteString(S, u"VLinkColor", ColorToString(Control<TLabel>(u"laHTMLVLink")->Font()->Color()));
  Ini.WriteString(S, u"ALinkColor", ColorToString(Control<TLabel>(u"laHTMLALink")->Font()->Color()));
}

// A missing key falls back to the dialog component's option, not to what the page shows at the
// moment. Reading a file with few keys therefore also resets the other settings to the component's
// values.
void F::ReadHTMLOptions(TQIniFile& Ini) {
  const char16_t* const S = u"HTML";
  TQExport4Dialog* dialog = Dialog();
  TQExportHTMLPageOptions* page = dialog->HTMLPageOptions();
  TQExportHTMLTableOptions* table = dialog->HTMLTableOptions();
  TQExportHTMLMultiFileOptions* multi = dialog->HTMLMultiFileOptions();
  SelectCustomHTMLTemplate();
  SetHTMLTitle(Ini.ReadStringW(S, u"Title", page->Title()));
  // The last argument is the highest value of the enumeration, the bound for the number found in
  // the file.
  SetHTMLUsingCSS(ReadEnumeration<TUsingCSS>(&Ini, S, u"CSS", page->UsingCSS(), usExternal));
  SetHTMLCSSFileName(Ini.ReadStringW(S, u"CSSFile", page->CSSFileName()));
  SetHTMLOverwriteCSSFile(Ini.ReadBool(S, u"OverwriteCSSFile", page->OverwriteCSSFile()));
  SetHTMLFileRecCount(Ini.ReadInteger(S, u"FileRecCount", multi->FileRecCount()));
  // Derived from the count just stored, by the same rule as in InitHTMLPage, so the count has to
  // be read first.
  SetHTMLUseMultiFileExport(FHTMLFileRecCount > 0);
  SetHTMLGenerateIndex(Ini.ReadBool(S, u"GenerateIndex", multi->GenerateIndex()));
  SetHTMLIndexLinkTemplate(Ini.ReadStringW(S, u"IndexLinkTemplate", multi->IndexLinkTemplate()));
  SetHTMLNavigationOnTop(Ini.ReadBool(S, u"NavigationOnTop", multi->NavigationOnTop()));
  SetHTMLNavigationOnBottom(Ini.ReadBool(S, u"NavigationOnBottom", multi->NavigationOnBottom()));
  SetHTMLIndexLinkTitle(Ini.ReadStringW(S, u"IndexLinkTitle", multi->IndexLinkTitle()));
  SetHTMLFirstLinkTitle(Ini.ReadStringW(S, u"FirstLinkTitle", multi->FirstLinkTitle()));
  SetHTMLPriorLinkTitle(Ini.ReadStringW(S, u"PriorLinkTitle", multi->PriorLinkTitle()));
  SetHTMLNextLinkTitle(Ini.ReadStringW(S, u"NextLinkTitle", multi->NextLinkTitle()));
  SetHTMLLastLinkTitle(Ini.ReadStringW(S, u"LastLinkTitle", multi->LastLinkTitle()));
  SetHTMLFontName(Ini.ReadStringW(S, u"FontName", page->TextFont()->Name()));
  SetHTMLBackground(Ini.ReadStringW(S, u"BackgroundFile", page->BackgroundFileName()));
  // The default is joined into one line to match the form in which WriteHTMLOptions saves the
  // value.
  SetHTMLBodyAdvanced(Ini.ReadStringW(S, u"BodyAdvanced", LinesAsText(page->AdvancedAttributes())));
  SetHTMLCellPadding(Ini.ReadInteger(S, u"CellPadding", table->CellPadding()));
  SetHTMLCellSpacing(Ini.ReadInteger(S, u"CellSpacing", table->CellSpacing()));
  SetHTMLBorderWidth(Ini.ReadInteger(S, u"BorderWidth", table->BorderWidth()));
  SetHTMLTableBackground(Ini.ReadStringW(S, u"TableBackground", table->BackgroundFileName()));
  SetHTMLTableAdvanced(Ini.ReadStringW(S, u"TableAdvanced", LinesAsText(table->AdvancedAttributes())));
  // The default is turned into text first, so a stored colour and a default take the same way back
  // through StringToColor.
  const auto color = [&](const char16_t* Key, TColor Default) {
    return StringToColor(Ini.ReadString(S, Key, ColorToString(Default)));
  };
  // These setters update exporter and preview together, so no RefreshHTMLColors is needed
  // afterwards, unlike in InitHTMLPage.
  SetHTMLBackgroundColor(color(u"BackgroundColor", page->BackgroundColor()));
  SetHTMLFontColor(color(u"FontColor", page->TextFont()->Color()));
  SetHTMLHeadBackgroundColor(color(u"HeadBackgroundColor", table->HeadersRowBgColor()));
  SetHTMLHeadFontColor(color(u"HeadFontColor", table->HeadersRowFontColor()));
  SetHTMLOddRowBackgroundColor(color(u"OddRowBackgroundColor", table->OddRowBgColor()));
  SetHTMLEvenRowBackgroundColor(color(u"EvenRowBackgroundColor", table->TableBgColor()));
  SetHTMLDataFontColor(color(u"DataFontColor", table->TableFontColor()));
  SetHTMLLinkColor(color(u"LinkColor", page->LinkColor()));
  SetHTMLVLinkColor(color(u"VLinkColor", page->VLinkColor()));
  SetHTMLALinkColor(color(u"ALinkColor", page->ALinkColor()));
}

}  // namespace QExport4
