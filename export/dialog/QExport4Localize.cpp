/*
 * Walks a table of text assignments and applies each one to the form's component of that name,
 * through the component's published properties. For each entry the text is set first, then a list
 * that has just received its last new item gets its selection, and finally the controls placed to
 * the right of the changed one are moved. Nothing is remembered between entries except what the
 * controls themselves hold, so the entries that rebuild one list have to stand together in the
 * table, starting with item 0.
 */
#include "export/dialog/QExport4Localize.h"

#include <array>

#include "export/core/QExport4Locale.h"
#include "platform/classes/Properties.h"
#include "platform/controls/Controls.h"
#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/StringUtils.h"
#include "platform/system/Exceptions.h"
#include "platform/system/StringList.h"

namespace QExport4 {

namespace {

// Raises instead of returning null, so callers use the result unchecked; entries applied before
// the failing one keep their new texts.
const TPropInfo* RequiredProp(TComponent* Component, const char16_t* Name) {
  const TPropInfo* prop = GetPropInfo(Component, Name);
  if (!prop)
    throw EPropertyError(u"The export form's control %s has no published %s to localise; give it one or take it "
                         u"out of the localisation table",
                         {Component->Name(), String(Name)});
  return prop;
}

TStrings* ItemsOf(TComponent* Component) {
  // The cast gives null both for an unset property and for an object that is no string list, so
  // the check below covers both. A missing Items property has already raised in RequiredProp.
  auto* items = dynamic_cast<TStrings*>(GetObjectProp(Component, RequiredProp(Component, u"Items")));
  if (!items)
    throw EPropertyError(u"The export form's control %s has no item list to localise", {Component->Name()});
  return items;
}

void Assign(TComponent* Component, const TLocalizeAssignment& Assignment) {
  const String text = LoadLocaleString(Assignment.MessageId);
  switch (Assignment.Property) {
    case lpCaption: SetStrProp(Component, RequiredProp(Component, u"Caption"), text); break;
    case lpHint: SetStrProp(Component, RequiredProp(Component, u"Hint"), text); break;
    case lpItem: ItemsOf(Component)->SetStrings(Assignment.Item, text); break;
    case lpRebuiltItem: {
      TStrings* items = ItemsOf(Component);
      // Only item 0 empties the list; higher numbers do not choose a position, since Add appends.
      // Entries out of order would leave old items in the list or drop new ones.
      if (Assignment.Item == 0) items->Clear();
      items->Add(text);
      break;
    }
  }
}

// The selection a rebuilt list takes; -1 (none) for the lists not named here.
Integer SelectionAfterRebuild(const String& Control, const TLocalizeSelections& Selections) {
  const struct {
    const char16_t* Control;
    Integer TLocalizeSelections::*Selection;
  } selected[] = {
      {u"rgXLSStripType", &TLocalizeSelections::XLSStripType},
      {u"cbPDFPageFormat", &TLocalizeSelections::PDFPageFormat},
      {u"cbPDFPageUnits", &TLocalizeSelections::PDFPageUnits},
      {u"cbPDFPageOrientation", &TLocalizeSelections::PDFPageOrientation},
  };
  for (const auto& s : selected)
    if (SameText(Control, s.Control)) return Selections.*s.Selection;
  return -1;
}

bool EndsRebuild(std::span<const TLocalizeAssignment> Table, std::size_t Index) {
  const TLocalizeAssignment& a = Table[Index];
  if (a.Property != lpRebuiltItem) return false;
  if (Index + 1 == Table.size()) return true;
  const TLocalizeAssignment& next = Table[Index + 1];
  // The names are compared as text, because equal names in two entries need not share a pointer.
  // With items 0, 1 and 2 of one list at indexes 5 to 7, only index 7 gives true.
  return next.Property != lpRebuiltItem || String(next.Control) != a.Control;
}

// Labels size themselves to their text, so the controls right of them follow: each link is
// placed Gap pixels right of the previous control (or, FromLeft, Gap right of its left edge).
struct TLayoutLink {
  const char16_t* Control;
  Integer Gap;
  bool FromLeft = false;
};
struct TLayoutChain {
  const char16_t* After;  // the control whose new text starts the chain
  bool FitToText;         // that control first takes the width of its text
  // A chain with fewer links leaves the last one empty, and its null Control ends the walk in
  // FollowLayout.
  std::array<TLayoutLink, 3> Links;
};
const TLayoutChain kLayoutChains[] = {
    {u"laSkipRecCount_01", false, {{{u"edSkipRecCount", 4}, {u"laSkipRecCount_02", 4}, {}}}},
    {u"rbExportOnly", true, {{{u"edExportRecCount", 4}, {u"laExportRecCount_02", 4}, {}}}},
    {u"laHTMLCSSFileName",
     false,
     {{{u"edHTMLCSSFileName", 4}, {u"bvHTMLCSSFileName", 2}, {u"btnHTMLCSSFileName", 1, true}}}},
    {u"laHTMLFileRecCount_01", false, {{{u"edHTMLFileRecCount", 4}, {u"laHTMLFileRecCount_02", 4}, {}}}},
};

// The caption's width as the control's own window measures it, with the room of the glyph a
// check or radio button draws before it, so the whole caption shows.
Integer FittedWidth(TWinControl* Control) {
  const String caption = GetStrProp(Control, RequiredProp(Control, u"Caption"));
  HDC dc = GetDC(Control->Handle());
  TSize size;
  GetTextExtentPoint32(dc, caption.data(), static_cast<Integer>(caption.size()), &size);
  ReleaseDC(Control->Handle(), dc);
  constexpr Integer kGlyphGap = 4;
  const bool glyph = dynamic_cast<TCustomCheckControl*>(Control) != nullptr;
  // With a caption 80 pixels wide and a check mark of 13, a check control gets 80 + 13 + 4 = 97
  // and any other control 80.
  return size.cx + (glyph ? GetSystemMetrics(SM_CXMENUCHECK) + kGlyphGap : 0);
}

void FollowLayout(TComponent* Form, TComponent* Changed) {
  for (const TLayoutChain& chain : kLayoutChains) {
    if (!SameText(Changed->Name(), chain.After)) continue;
    auto* previous = dynamic_cast<TControl*>(Changed);
    if (!previous) return;
    if (chain.FitToText)
      if (auto* windowed = dynamic_cast<TWinControl*>(previous)) windowed->SetWidth(FittedWidth(windowed));
    for (const TLayoutLink& link : chain.Links) {
      if (!link.Control) break;
      auto* control = dynamic_cast<TControl*>(Form->FindComponent(link.Control));
      if (!control) return;
      // For laHTMLCSSFileName at left 10 and 90 wide, the edit goes to 10 + 90 + 4 = 104; if that
      // is 200 wide, the next control goes to 306, and the button, measured from that one's left
      // edge, to 307.
      control->SetLeft(previous->Left() + (link.FromLeft ? 0 : previous->Width()) + link.Gap);
      previous = control;
    }
    return;
  }
}

}  // namespace

void LocalizeExportForm(TComponent* Form, const TLocalizeSelections& Selections) {
  const std::span<const TLocalizeAssignment> table = ExportFormLocalization();
  for (std::size_t i = 0; i < table.size(); ++i) {
    TComponent* component = Form->FindComponent(table[i].Control);
    if (!component) continue;
    Assign(component, table[i]);
    // The selection waits for the last item, since an index set earlier could lie beyond the items
    // added so far.
    if (EndsRebuild(table, i))
      SetOrdProp(component, RequiredProp(component, u"ItemIndex"),
                 SelectionAfterRebuild(component->Name(), Selections));
    // This has to follow Assign: the placement reads the changed control's width, which depends on
    // its new text.
    FollowLayout(Form, component);
  }
}

}  // namespace QExport4
