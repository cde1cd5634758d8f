// The Word / RTF page of the export form: four base styles and a list of strip styles, each item
// owning its style, edited one at a time or (base styles) several selected at once; strip styles
// are added, deleted, moved and kept in a style file.

#include "export/core/QExport4IniFiles.h"
#include "export/dialog/QExport4OptionsFileFrame.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4Common.h"
#include "export/dialog/QExport4DialogPageTools.h"
#include "export/dialog/QExport4DialogForm.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/ListView.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/ToolBar.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// The prefix is 16 characters long, and both readers rely on that by cutting section names with a
// literal 16, so a new prefix of another length means changing those cuts too. WriteRTFOptions
// spells the same text out itself.
const char16_t* const kStripPrefix = u"RTF_STRIP_STYLE_";

// Gives null for a null item and also for an item without data, which callers use to skip items
// that are still being built or already being deleted.
TrtfStyle* StyleOf(TListItem* Item) { return Item ? static_cast<TrtfStyle*>(Item->Data()) : nullptr; }

// The new style belongs to the item from SetData on; the OnDeletion handler set in BindRTFPage
// frees it. A change notice that comes before SetData finds no style and is ignored by
// RTFStyleListChanged.
TListItem* AddStyleItem(TListView* List, const String& Caption, Integer Image) {
  TListItem* item = List->Items()->Add();
  item->SetCaption(Caption);
  item->SetImageIndex(Image);
  item->SetData(new TrtfStyle(nullptr));
  return item;
}

// Focus and selection are both needed: the sheet change handler picks up the focused item, while
// the counts, buttons and edits go by the selected ones.
void SelectItem(TListItem* Item) {
  Item->SetFocused(true);
  Item->SetSelected(true);
}

// Showing a style sets controls whose handlers edit styles: they stand still meanwhile, or a
// shown value (a greyed check box) would be written into every selected style.
class TShowingRTFStyle {
public:
  // The former value is kept and put back, rather than false, so that a guard inside another one
  // leaves the flag raised until the outer one ends.
  explicit TShowingRTFStyle(bool& Flag) : FFlag(Flag), FWas(Flag) { FFlag = true; }
  ~TShowingRTFStyle() { FFlag = FWas; }

private:
  bool& FFlag;
  bool FWas;
};

// Adds each item's selected state as 0 or 1, which tells a single selection from a multiple one.
Integer SelectedCount(TListView* List) {
  Integer count = 0;
  for (Integer i = 0; i < List->Items()->Count(); ++i) count += List->Items()->Item(i)->Selected();
  return count;
}

}  // namespace

// Gives null when neither of the two style sheets is active; callers take that as nothing to do.
TListView* TQExport4DialogF::ActiveRTFStyleList() const {
  TTabSheet* page = Control<TPageControl>(u"pcRTFStyles")->ActivePage();
  if (page == Sheet(u"tsRTFBaseStyles")) return Control<TListView>(u"lstRTFBaseStyles");
  if (page == Sheet(u"tsRTFStripStyles")) return Control<TListView>(u"lstRTFStripStyles");
  return nullptr;
}

// The style of the item last made current by RTFStyleListChanged, or null when there is none. In a
// multiple selection it is the one whose values the others are compared with.
TrtfStyle* TQExport4DialogF::CurrentRTFStyle() const { return StyleOf(FRTFListItem); }

// ---- Showing a style ------------------------------------------------------------------------------

void TQExport4DialogF::ShowRTFStyle(TListItem* Item) {
  TrtfStyle* style = StyleOf(Item);
  if (!style) return;
  const TShowingRTFStyle showing(FShowingRTFStyle);
  // These are the captions for a single item; ShowRTFSelectionStyle replaces the first one
  // afterwards when several items are selected.
  Control<TButton>(u"bRTFResetItem")->SetCaption(LoadLocaleString(34149));
  Control<TButton>(u"bRTFResetAll")->SetCaption(LoadLocaleString(34151));
  auto* fonts = Control<TComboBox>(u"cbRTFFont");
  // A font that is not in the list leaves the index at -1, so the box shows no choice while the
  // style keeps its font name.
  Integer found = -1;
  for (Integer i = 0; i < fonts->Items()->Count() && found < 0; ++i)
    if (SameText(fonts->Items()->Strings(i), style->Font()->Name())) found = i;
  fonts->SetItemIndex(found);
  Control<TComboBox>(u"cbRTFFontSize")->SetText(IntToStr(style->Font()->Size()));
  const TFontStyles flags = style->Font()->Style();
  Control<TSpeedButton>(u"bRTFFontBold")->SetDown(flags.Contains(fsBold));
  Control<TSpeedButton>(u"bRTFFontItalic")->SetDown(flags.Contains(fsItalic));
  Control<TSpeedButton>(u"bRTFFontStrikeOut")->SetDown(flags.Contains(fsStrikeOut));
  Control<TSpeedButton>(u"bRTFFontUnderline")->SetDown(flags.Contains(fsUnderline));
  // Indexed by the alignment's numeric value, so the order must be that of the enumeration, with
  // right before center. The table in BindRTFPage pairs names with values and may be in another
  // order.
  const char16_t* const alignments[] = {u"bRTFFontLeft", u"bRTFFontRight", u"bRTFFontCenter", u"bRTFFontFill"};
  Control<TSpeedButton>(alignments[style->Alignment()])->SetDown(true);
  Check(u"chRTFAllowHighlight")->SetChecked(style->AllowHighlight());
  Check(u"chRTFAllowBackground")->SetChecked(style->AllowBackground());
  RepaintRTFSamples();
}

// Shows the current style first, then blanks what the selection does not share. If the current
// style is Arial 10 and another is Arial 12, the font name stays and the size goes empty. Font
// flags, alignment and colours are not compared and stay those of the current style.
void TQExport4DialogF::ShowRTFSelectionStyle() {
  TListView* list = ActiveRTFStyleList();
  TrtfStyle* current = CurrentRTFStyle();
  if (!list || !current) return;
  // This has to come before the blanking below, because it fills every control again.
  ShowRTFStyle(FRTFListItem);
  // The guard inside ShowRTFStyle ended when that call returned, so the changes below need their
  // own.
  const TShowingRTFStyle showing(FShowingRTFStyle);
  Control<TButton>(u"bRTFResetItem")->SetCaption(LoadLocaleString(34150));
  bool sameName = true, sameSize = true, sameBackground = true, sameHighlight = true;
  // Each flag can only go from true to false, so one differing item is enough, whatever the items
  // after it hold.
  ForEachListItem(list, false, false, [&](TListItem* Item) {
    TrtfStyle* other = StyleOf(Item);
    if (!other || Item == FRTFListItem) return;
    sameName = sameName && SameText(other->Font()->Name(), current->Font()->Name());
    sameSize = sameSize && other->Font()->Size() == current->Font()->Size();
    sameBackground = sameBackground && other->AllowBackground() == current->AllowBackground();
    sameHighlight = sameHighlight && other->AllowHighlight() == current->AllowHighlight();
  });
  if (!sameName) Control<TComboBox>(u"cbRTFFont")->SetItemIndex(-1);
  if (!sameSize) Control<TComboBox>(u"cbRTFFontSize")->SetText(String());
  if (!sameBackground) Check(u"chRTFAllowBackground")->SetState(cbGrayed);
  if (!sameHighlight) Check(u"chRTFAllowHighlight")->SetState(cbGrayed);
}

// Only marks the boxes for repainting; their OnPaint handlers later ask ShownRTFStyle for the
// style, so the change must be in the style by then.
void TQExport4DialogF::RepaintRTFSamples() {
  for (const char16_t* box : {u"pbRTFFontColor", u"pbRTFBackgroundColor", u"pbRTFHighlightColor", u"pbRTFSample"})
    Control<TPaintBox>(box)->Invalidate();
}

// The style the swatches and the sample show: the single selected item's, else the current one.
TrtfStyle* TQExport4DialogF::ShownRTFStyle() const {
  // Null means that nothing is selected or no style sheet is active, and the paint handlers then
  // draw nothing.
  TListView* list = ActiveRTFStyleList();
  if (!list || !list->Selected()) return nullptr;
  return SelectedCount(list) == 1 ? StyleOf(list->Selected()) : CurrentRTFStyle();
}

// Looks at the strip list even while the base sheet is shown. With three items and the first
// selected, Up is off because the index is 0, and Down is on because 0 < 2. Saving writes the
// whole list, so it depends on the count and not on the selection.
void TQExport4DialogF::UpdateRTFStyleButtons() {
  TListView* strips = Control<TListView>(u"lstRTFStripStyles");
  TListItem* selected = strips->Selected();
  const Integer count = strips->Items()->Count();
  Control<TToolButton>(u"tbtDelRTFStyle")->SetEnabled(selected != nullptr);
  Control<TToolButton>(u"tbtMoveRTFStyleUp")->SetEnabled(selected && count > 1 && selected->Index() > 0);
  Control<TToolButton>(u"tbtMoveRTFStyleDown")->SetEnabled(selected && count > 1 && selected->Index() < count - 1);
  Control<TToolButton>(u"tbtSaveRTFStyle")->SetEnabled(count > 0);
}

// ---- Editing --------------------------------------------------------------------------------------

void TQExport4DialogF::EditRTFStyles(const std::function<void(TrtfStyle*)>& Change) {
  // The one way in for edits from the controls: the current style is changed first, then the rest
  // of a multiple selection, and the samples are repainted once at the end.
  TListView* list = ActiveRTFStyleList();
  TrtfStyle* current = CurrentRTFStyle();
  // The flag is up while a style is being shown, so handlers set off by filling the controls end
  // here without writing anything.
  if (!list || !current || FShowingRTFStyle) return;
  Change(current);
  if (SelectedCount(list) > 1)
    ForEachListItem(list, false, false, [&](TListItem* Item) {
      // The current style already had its change above; leaving it out here keeps Change from
      // running on it twice.
      if (Item != FRTFListItem && StyleOf(Item)) Change(StyleOf(Item));
    });
  RepaintRTFSamples();
}

// Access supplies the getter and setter of one colour property, so font, background and highlight
// share this path. The dialog opens on the current style's colour, even when several items are
// selected.
void TQExport4DialogF::PickRTFColor(const TRTFColorAccess& Access) {
  TrtfStyle* current = CurrentRTFStyle();
  if (!ActiveRTFStyleList() || !current) return;
  TColor color = Access.Get(current);
  // Confirming the colour the current style already has counts as no change, so the other selected
  // styles keep their own colours as well.
  if (!PickColor(Control<TColorDialog>(u"ColorDialog"), color) || color == Access.Get(current)) return;
  EditRTFStyles([&](TrtfStyle* Style) { Access.Set(Style, color); });
}

// ---- Reset ----------------------------------------------------------------------------------------

void TQExport4DialogF::ResetRTFListItem(TListItem* Item) {
  // Leaves the current item out on purpose: each caller resets that one itself, apart from its
  // loop over the list.
  TrtfStyle* style = StyleOf(Item);
  if (!style || Item == FRTFListItem) return;
  ResetRTFStyle(Item, style);
}

// The CAPTION item gets the captions' bold, centred default; every other item the plain one.
void TQExport4DialogF::ResetRTFStyle(TListItem* Item, TrtfStyle* Style) {
  // The caption item is known by its text alone, so InitRTFPage must build it from this same
  // message.
  if (SameText(Item->Caption(), LoadLocaleString(34155)))
    SetRtfCaptionStyleDefaults(Style);
  else
    Style->SetDefault();
}

void TQExport4DialogF::ResetRTFActiveList() {
  TListView* list = ActiveRTFStyleList();
  if (!list) return;
  // The current item may belong to the other list, and its index would mean nothing here; position
  // 0 is used then.
  const Integer position = FRTFListItem && FRTFListItem->Owner() == list->Items() ? FRTFListItem->Index() : 0;
  list->Items()->BeginUpdate();
  if (FRTFListItem && StyleOf(FRTFListItem)) ResetRTFStyle(FRTFListItem, StyleOf(FRTFListItem));
  for (Integer i = 0; i < list->Items()->Count(); ++i) ResetRTFListItem(list->Items()->Item(i));
  // An empty list fails this test, as 0 < 0 is false, and nothing is selected.
  if (position < list->Items()->Count()) SelectItem(list->Items()->Item(position));
  list->Items()->EndUpdate();
  // Selecting an item that is already selected need not raise a change, so the controls are filled
  // with the reset values by a direct call.
  if (FRTFListItem) RTFStyleListChanged(list, FRTFListItem);
}

// Changes the styles of both lists but does not refill the controls. The current item is skipped
// in the loops and reset once at the end, whichever list it is in.
void TQExport4DialogF::ResetAllRTFStyles() {
  for (const char16_t* name : {u"lstRTFBaseStyles", u"lstRTFStripStyles"}) {
    TListItems* items = Control<TListView>(name)->Items();
    items->BeginUpdate();
    for (Integer i = 0; i < items->Count(); ++i) ResetRTFListItem(items->Item(i));
    items->EndUpdate();
  }
  if (FRTFListItem && StyleOf(FRTFListItem)) ResetRTFStyle(FRTFListItem, StyleOf(FRTFListItem));
}

// ---- Strip styles ---------------------------------------------------------------------------------

void TQExport4DialogF::ClearRTFStripStyles() {
  TListItems* items = Control<TListView>(u"lstRTFStripStyles")->Items();
  // Clear destroys the items, so a current item from this list must be let go first or it would
  // dangle. A current base item is kept.
  if (FRTFListItem && FRTFListItem->Owner() == items) FRTFListItem = nullptr;
  items->Clear();
}

// Captions count from 1 in list order: after the second of three is deleted, the captions ending
// in 1 and 3 become 1 and 2. WriteRTFOptions names sections by caption, so distinct captions also
// keep the sections apart.
void TQExport4DialogF::RenumberRTFStyles() {
  TListView* list = Control<TListView>(u"lstRTFStripStyles");
  TListItem* selected = list->Selected();
  list->Items()->BeginUpdate();
  for (Integer i = 0; i < list->Items()->Count(); ++i)
    list->Items()->Item(i)->SetCaption(LoadLocaleString(34158) + IntToStr(i + 1));
  list->Items()->EndUpdate();
  if (selected) SelectItem(selected);
}

void TQExport4DialogF::SaveRTFStylesToFile(const String& FileName) {
  SaveExportOptionsFile(FileName, [&](TQIniFile* Ini) {
    TListItems* items = Control<TListView>(u"lstRTFStripStyles")->Items();
    // Sections are numbered from 0, so the first item goes to RTF_STRIP_STYLE_0 although captions
    // count from 1. Every item must hold a style here, as the pointer is used unchecked.
    for (Integer i = 0; i < items->Count(); ++i) StyleOf(items->Item(i))->SaveToIniFile(Ini, kStripPrefix + IntToStr(i));
  });
}

// Replaces the strip styles with the file's, in the file's section order.
void TQExport4DialogF::LoadRTFStylesFromFile(const String& FileName) {
  TListView* list = Control<TListView>(u"lstRTFStripStyles");
  list->Items()->BeginUpdate();
  try {
    // From here on the old styles are gone, even if reading the file then fails.
    ClearRTFStripStyles();
    TQIniFile ini(FileName);
    ini.ReadVersionSection();
    TStringList sections;
    ini.ReadSections(&sections);
    for (Integer i = 0; i < sections.Count(); ++i) {
      const String section = sections.Strings(i);
      // A name shorter than the prefix simply compares unequal. Past this test the name has at
      // least 16 characters, which makes the substr(16) below valid.
      if (!SameText(section.substr(0, 16), kStripPrefix)) continue;
      TListItem* item = AddStyleItem(list, LoadLocaleString(34158) + section.substr(16), 2);
      StyleOf(item)->LoadFromIniFile(&ini, section);
    }
  } catch (...) {
    // Every BeginUpdate needs its EndUpdate, or the list would stay frozen after a failed load;
    // the error still goes on to the caller.
    list->Items()->EndUpdate();
    throw;
  }
  list->Items()->EndUpdate();
  if (list->Items()->Count() > 0) {
    // A control that is hidden or disabled cannot take the focus, hence the test.
    if (list->CanFocus()) list->SetFocus();
    SelectItem(list->Items()->Item(0));
  }
  UpdateRTFStyleButtons();
}

// ---- Handlers -------------------------------------------------------------------------------------

void TQExport4DialogF::RTFStyleListChanged(TListView* List, TListItem* Item) {
  // Items without a style are those still being added or already being deleted; they must not
  // become current.
  if (!StyleOf(Item)) return;
  // The current item is the reported one if it is selected, else the list's first selected one,
  // else none. With A and B selected, deselecting B reports B; since B is no longer selected, A
  // becomes current and, with a count of 1, is shown alone.
  FRTFListItem = List->Selected() ? Item : nullptr;
  if (FRTFListItem && !FRTFListItem->Selected()) FRTFListItem = List->Selected();
  const Integer selected = SelectedCount(List);
  if (selected == 1)
    ShowRTFStyle(List->Selected());
  else if (selected > 1)
    ShowRTFSelectionStyle();
  UpdateRTFStyleButtons();
}

void TQExport4DialogF::InitRTFPage() {
  TQExportRTFOptions* source = Dialog()->RTFOptions();
  // The fonts must be in the box before an item is selected below, since ShowRTFStyle looks the
  // style's font up in it.
  Control<TComboBox>(u"cbRTFFont")->Items()->Assign(Screen->Fonts());
  TListView* base = Control<TListView>(u"lstRTFBaseStyles");
  TListView* strips = Control<TListView>(u"lstRTFStripStyles");
  base->Items()->Clear();
  strips->Items()->Clear();
  // The order header, caption, data, footer is fixed: CopyRTFOptions takes the base items back by
  // position.
  const std::pair<Integer, TrtfStyle*> styles[] = {{34154, source->HeaderStyle()},
                                                   {34155, source->CaptionStyle()},
                                                   {34156, source->DataStyle()},
                                                   {34157, source->FooterStyle()}};
  // Each item fills a style of its own from the source, so edits on the page reach the export only
  // through CopyRTFOptions.
  for (const auto& [message, style] : styles) StyleOf(AddStyleItem(base, LoadLocaleString(message), 3))->Assign(style);
  for (Integer i = 0; i < source->StripStyles()->Count(); ++i)
    StyleOf(AddStyleItem(strips, LoadLocaleString(34158) + IntToStr(i + 1), 2))->Assign(source->StripStyles()->Items(i));
  Control<TPageControl>(u"pcRTFStyles")->SetActivePage(Sheet(u"tsRTFBaseStyles"));
  // The strip item is selected first and the base item last, because each selection makes its item
  // current and the page opens on the base sheet.
  if (strips->Items()->Count() > 0) SelectItem(strips->Items()->Item(0));
  SelectItem(base->Items()->Item(0));
  UpdateRTFStyleButtons();
}

void TQExport4DialogF::BindRTFPage() {
  for (const char16_t* name : {u"lstRTFBaseStyles", u"lstRTFStripStyles"}) {
    auto* list = Control<TListView>(name);
    list->OnChange = [this, list](TObject*, TListItem* Item, TItemChange Change) {
      // Only state changes can alter the selection; caption changes, as in RenumberRTFStyles, are
      // passed over.
      if (Change == ctState) RTFStyleListChanged(list, Item);
    };
    // Also runs while the form is destroyed, so it touches the item only.
    list->OnDeletion = [](TObject*, TListItem* Item) {
      delete StyleOf(Item);
      // With the data cleared, any later notice about this item finds no style instead of a freed
      // one.
      Item->SetData(nullptr);
    };
  }
  Control<TPageControl>(u"pcRTFStyles")->OnChange = [this](TObject*) {
    // The current item follows the sheet: the new sheet's focused item is handled as if it had
    // just changed. A list with no focused item changes nothing.
    if (TListView* list = ActiveRTFStyleList())
      if (TListItem* focused = list->ItemFocused()) RTFStyleListChanged(list, focused);
  };

  auto* font = Control<TComboBox>(u"cbRTFFont");
  font->OnChange = [this, font](TObject*) {
    EditRTFStyles([&](TrtfStyle* Style) { Style->Font()->SetName(font->Text()); });
  };
  auto* size = Control<TComboBox>(u"cbRTFFontSize");
  size->OnChange = [this, size](TObject*) {
    // Text that is not a number, such as an empty box or "1a", counts as 10 points.
    const Integer points = StrToIntDef(size->Text(), 10);
    EditRTFStyles([&](TrtfStyle* Style) { Style->Font()->SetSize(points); });
  };
  const std::pair<const char16_t*, TFontStyle> flags[] = {{u"bRTFFontBold", fsBold},
                                                          {u"bRTFFontItalic", fsItalic},
                                                          {u"bRTFFontStrikeOut", fsStrikeOut},
                                                          {u"bRTFFontUnderline", fsUnderline}};
  for (const auto& [name, flag] : flags) {
    auto* button = Control<TSpeedButton>(name);
    // The flag is copied into the handler, which runs long after the loop's variables are gone.
    button->OnClick = [this, button, flag = flag](TObject*) {
      // Every selected style takes the button's state; they are not toggled one by one, so mixed
      // styles end up alike.
      EditRTFStyles([&](TrtfStyle* Style) { SetFontStyleFlag(Style->Font(), flag, button->Down()); });
    };
  }
  const std::pair<const char16_t*, TrtfTextAlignment> alignments[] = {
      {u"bRTFFontLeft", talLeft}, {u"bRTFFontCenter", talCenter}, {u"bRTFFontRight", talRight}, {u"bRTFFontFill", talFill}};
  for (const auto& [name, alignment] : alignments) {
    auto* button = Control<TSpeedButton>(name);
    button->OnClick = [this, button, alignment = alignment](TObject*) {
      // A button that comes up again means back to left: clicking a pressed Right button gives
      // talLeft.
      const TrtfTextAlignment chosen = button->Down() ? alignment : talLeft;
      EditRTFStyles([&](TrtfStyle* Style) { Style->SetAlignment(chosen); });
    };
  }
  // Ties a panel and its swatch to the colour property they edit, so one loop can set up all three
  // colours.
  struct TColorButton {
    const char16_t* Button;
    const char16_t* Swatch;
    TRTFColorAccess Access;
  };
  const TColorButton colors[] = {
      {u"bRTFFontColor",
       u"pbRTFFontColor",
       {[](TrtfStyle* S) { return S->Font()->Color(); }, [](TrtfStyle* S, TColor C) { S->Font()->SetColor(C); }}},
      {u"bRTFBackgroundColor",
       u"pbRTFBackgroundColor",
       {[](TrtfStyle* S) { return S->BackgroundColor(); }, [](TrtfStyle* S, TColor C) { S->SetBackgroundColor(C); }}},
      {u"bRTFHighlightColor",
       u"pbRTFHighlightColor",
       {[](TrtfStyle* S) { return S->HighlightColor(); }, [](TrtfStyle* S, TColor C) { S->SetHighlightColor(C); }}}};
  for (const TColorButton& c : colors) {
    auto* swatch = Control<TPaintBox>(c.Swatch);
    const TNotifyEvent pick = [this, access = c.Access](TObject*) { PickRTFColor(access); };
    // The panel and the paint box both open the dialog, and either one shows the press on the
    // swatch. The casts give the two list elements one common type.
    for (TControl* pressed : {static_cast<TControl*>(Control<TPanel>(c.Button)), static_cast<TControl*>(swatch)}) {
      pressed->OnClick = pick;
      pressed->OnMouseDown = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        PaintBoxPressDown(swatch);
      };
      pressed->OnMouseUp = [swatch](TObject*, TMouseButton, TShiftState, Integer, Integer) { PaintBoxPressUp(swatch); };
    }
    // The getter is copied, so each swatch paints its own property of whichever style is shown at
    // that moment.
    swatch->OnPaint = [this, swatch, get = c.Access.Get](TObject*) {
      if (TrtfStyle* style = ShownRTFStyle()) FillPaintBoxColor(swatch, get(style));
    };
  }
  auto* sample = Control<TPaintBox>(u"pbRTFSample");
  sample->OnPaint = [this, sample](TObject*) {
    if (TrtfStyle* style = ShownRTFStyle()) DrawRtfStyleSample(sample, style);
  };
  Check(u"chRTFAllowBackground")->OnClick = [this](TObject*) {
    // Read once before the edit, so all selected styles get the same value.
    const bool on = Check(u"chRTFAllowBackground")->Checked();
    EditRTFStyles([&](TrtfStyle* Style) { Style->SetAllowBackground(on); });
  };
  Check(u"chRTFAllowHighlight")->OnClick = [this](TObject*) {
    const bool on = Check(u"chRTFAllowHighlight")->Checked();
    EditRTFStyles([&](TrtfStyle* Style) { Style->SetAllowHighlight(on); });
  };

  Control<TButton>(u"bRTFResetItem")->OnClick = [this](TObject*) {
    TListView* list = ActiveRTFStyleList();
    if (!list || !list->Selected()) return;
    // The current item is reset here because ResetRTFListItem skips it; the next line deals with
    // the others only when several are selected.
    if (FRTFListItem && StyleOf(FRTFListItem)) ResetRTFStyle(FRTFListItem, StyleOf(FRTFListItem));
    if (SelectedCount(list) > 1) ForEachListItem(list, false, false, [this](TListItem* Item) { ResetRTFListItem(Item); });
    // The selection itself has not changed and so raises no event; this call brings the reset
    // values into the controls.
    RTFStyleListChanged(list, list->Selected());
  };
  Control<TButton>(u"bRTFResetAll")->OnClick = [this](TObject*) {
    TListView* list = ActiveRTFStyleList();
    if (!list || list->Items()->Count() == 0) return;
    // The message holds the question whole, "Are you sure?" included.
    if (MessageBox(Handle(), LoadLocaleString(34153), LoadLocaleString(34152), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) !=
        IDNO)
      ResetRTFActiveList();
  };

  TListView* strips = Control<TListView>(u"lstRTFStripStyles");
  Control<TToolButton>(u"tbtAddRTFStyle")->OnClick = [this, strips](TObject*) {
    // The number is taken before the item is added: with two items in the list the new caption
    // ends in 3.
    TListItem* item = AddStyleItem(strips, LoadLocaleString(34158) + IntToStr(strips->Items()->Count() + 1), 2);
    SelectItem(item);
    if (strips->CanFocus()) strips->SetFocus();
    UpdateRTFStyleButtons();
  };
  Control<TToolButton>(u"tbtDelRTFStyle")->OnClick = [this, strips](TObject*) {
    TListItem* selected = strips->Selected();
    if (!selected) return;
    const Integer position = selected->Index();
    // The item and its style are destroyed by Delete, so it must stop being current before that.
    if (selected == FRTFListItem) FRTFListItem = nullptr;
    strips->Items()->Delete(position);
    // Selection moves to the item that slid into the gap, or to the new last one. Of three items,
    // deleting index 2 selects min(2, 1) = 1; deleting index 0 selects the former second item, now
    // at 0.
    if (strips->Items()->Count() > 0)
      SelectItem(strips->Items()->Item(std::min(position, strips->Items()->Count() - 1)));
    RenumberRTFStyles();
    if (strips->CanFocus()) strips->SetFocus();
    UpdateRTFStyleButtons();
  };
  for (const auto& [name, step] : {std::pair{u"tbtMoveRTFStyleUp", -1}, std::pair{u"tbtMoveRTFStyleDown", 1}}) {
    Control<TToolButton>(name)->OnClick = [this, strips, step = step](TObject*) {
      TListItem* selected = strips->Selected();
      if (!selected) return;
      const Integer target = selected->Index() + step;
      // At either end of the list there is no neighbour to change places with.
      if (target < 0 || target >= strips->Items()->Count()) return;
      TListItem* other = strips->Items()->Item(target);
      // Only the styles change places; the items and their numbered captions stay, so no
      // renumbering is needed. Moving index 2 up swaps the styles of items 2 and 1, and each style
      // still has exactly one owner.
      void* data = other->Data();
      other->SetData(selected->Data());
      selected->SetData(data);
      // Selecting after the swap makes the controls show the moved style at its new place, and
      // another click moves it one step further.
      SelectItem(other);
    };
  }
  Control<TToolButton>(u"tbtSaveRTFStyle")->OnClick = [this](TObject*) {
    auto* save = Control<TSaveDialog>(u"sdRTFStyle");
    if (save->Execute()) SaveRTFStylesToFile(save->FileName());
  };
  Control<TToolButton>(u"tbtLoadRTFStyle")->OnClick = [this](TObject*) {
    auto* open = Control<TOpenDialog>(u"odRTFStyle");
    if (open->Execute()) LoadRTFStylesFromFile(open->FileName());
  };
}

// ---- Run and options file -------------------------------------------------------------------------

void TQExport4DialogF::CopyRTFOptions() {
  TRTFOptions* options = Control<TQExport4RTF>(u"RTFExp")->Options();
  options->SetPageOrientation(FRTFPageOrientation);
  options->SetStripType(FRTFStripType);
  TListItems* base = Control<TListView>(u"lstRTFBaseStyles")->Items();
  TrtfStyle* targets[] = {options->HeaderStyle(), options->CaptionStyle(), options->DataStyle(), options->FooterStyle()};
  // Relies on InitRTFPage having added exactly these four items in the same order as the targets.
  for (Integer i = 0; i < 4; ++i) targets[i]->Assign(StyleOf(base->Item(i)));
  // Without this, a second run would add the strip styles to those of the first.
  options->StripStyles()->Clear();
  TListItems* strips = Control<TListView>(u"lstRTFStripStyles")->Items();
  for (Integer i = 0; i < strips->Count(); ++i) options->StripStyles()->Add()->Assign(StyleOf(strips->Item(i)));
}

void TQExport4DialogF::WriteRTFOptions(TQIniFile& Ini) {
  Ini.WriteInteger(u"RTF", u"PageOrientation", FRTFPageOrientation);
  Ini.WriteInteger(u"RTF", u"StripType", FRTFStripType);
  TListItems* base = Control<TListView>(u"lstRTFBaseStyles")->Items();
  // The section name is the caption in upper case, and ReadRTFOptions finds the item again by
  // comparing captions without regard to case.
  for (Integer i = 0; i < base->Count(); ++i)
    StyleOf(base->Item(i))->SaveToIniFile(&Ini, u"RTF_STYLE_" + UpperCase(base->Item(i)->Caption()));
  TListItems* strips = Control<TListView>(u"lstRTFStripStyles")->Items();
  // Here the section carries the caption, not the index as in SaveRTFStylesToFile. A caption
  // "Style 2" would be written under RTF_STRIP_STYLE_STYLE 2.
  for (Integer i = 0; i < strips->Count(); ++i)
    StyleOf(strips->Item(i))->SaveToIniFile(&Ini, u"RTF_STRIP_STYLE_" + UpperCase(strips->Item(i)->Caption()));
}

// The file's strip styles replace the list's, so a load gives back what was saved.
void TQExport4DialogF::ReadRTFOptions(TQIniFile& Ini) {
  TQExportRTFOptions* source = Dialog()->RTFOptions();
  SetRTFPageOrientation(ReadEnumeration<TQExportPageOrientation>(&Ini, u"RTF", u"PageOrientation",
                                                                 source->PageOrientation(), poLandscape));
  SetRTFStripType(ReadEnumeration<TrtfStripType>(&Ini, u"RTF", u"StripType", source->StripType(), stRow));
  // Comes before the sections are read, so a base style that the file does not mention ends at its
  // default and not at its earlier setting.
  ResetAllRTFStyles();
  TListView* base = Control<TListView>(u"lstRTFBaseStyles");
  TListView* strips = Control<TListView>(u"lstRTFStripStyles");
  ClearRTFStripStyles();
  TStringList sections;
  Ini.ReadSections(&sections);
  const String basePrefix = u"RTF_STYLE_";
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String section = sections.Strings(i);
    // The two prefixes already differ at their seventh character, so a strip section can never be
    // taken for a base one.
    if (SameText(section.substr(0, basePrefix.size()), basePrefix)) {
      // A section whose remainder matches no base caption is passed over.
      for (Integer b = 0; b < base->Items()->Count(); ++b)
        if (SameText(base->Items()->Item(b)->Caption(), section.substr(basePrefix.size())))
          StyleOf(base->Items()->Item(b))->LoadFromIniFile(&Ini, section);
    } else if (SameText(section.substr(0, 16), kStripPrefix)) {
      // What follows the prefix becomes the whole caption, since WriteRTFOptions stored the full
      // caption there; LoadRTFStylesFromFile puts the caption text in front of it instead.
      StyleOf(AddStyleItem(strips, section.substr(16), 2))->LoadFromIniFile(&Ini, section);
    }
  }
  if (strips->Items()->Count() > 0) SelectItem(strips->Items()->Item(0));
  UpdateRTFStyleButtons();
}

}  // namespace QExport4
