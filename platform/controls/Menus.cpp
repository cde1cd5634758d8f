/*
 * Builds, shows and dispatches Windows menus from a tree of item objects. An item takes a 16-bit
 * command number when constructed, and that number stands for it in native menus, so a choice or
 * drawing request that comes back as a number finds the item through a shared table, or nothing
 * once the item is freed. Native handles are made for a showing and destroyed after it; a second
 * shared table maps sub-menu handles to the commands of the items holding them. Popup menus and
 * the main menu's bar run modal tracking loops, and the chosen item is clicked after its menu is
 * gone. Property changes climb to the root item and from there to the owning menu, while action
 * links copy an action's properties into its item.
 */
#include "platform/controls/Menus.h"

#include <algorithm>
#include <map>

#include "platform/classes/Properties.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

// ---- Shortcuts ---------------------------------------------------------------------------------

TShortCut ShortCut(Word Key, TShiftState Shift) {
  // Only a key code that fits the low byte can be packed, since the modifier flags share the same
  // word. A larger code gives 0, which the rest of the code reads as "no shortcut".
  if ((Key & 0xFF00) != 0) return 0;
  TShortCut result = Key;
  if (Shift.Contains(ssShift)) result |= scShift;
  if (Shift.Contains(ssCtrl)) result |= scCtrl;
  if (Shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

// Undoes ShortCut: the low byte is the key and the flag bits become the shift set. Both outputs
// are overwritten, so whatever the caller had in them is lost.
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
  Key = ShortCut & 0xFF;
  Shift = {};
  if (ShortCut & scShift) Shift.Include(ssShift);
  if (ShortCut & scCtrl) Shift.Include(ssCtrl);
  if (ShortCut & scAlt) Shift.Include(ssAlt);
}

namespace {

// Digits and letters name themselves, numpad digits and function keys are computed from their
// offset, and the rest come from the table. For example 0x74 is VK_F1 + 4 and gives "F5". A code
// without a name gives an empty string, which callers take as "cannot be shown".
String KeyName(Word key) {
  static const std::map<Word, const char16_t*> names = {
      {0x08, u"BkSp"},   {0x09, u"Tab"},     {0x0D, u"Enter"},   {0x13, u"Pause"},  {0x1B, u"Esc"},
      {0x20, u"Space"},  {0x21, u"PgUp"},    {0x22, u"PgDn"},    {0x23, u"End"},    {0x24, u"Home"},
      {0x25, u"Left"},   {0x26, u"Up"},      {0x27, u"Right"},   {0x28, u"Down"},   {0x2D, u"Ins"},
      {0x2E, u"Del"},    {0x6A, u"Num *"},   {0x6B, u"Num +"},   {0x6D, u"Num -"},  {0x6E, u"Num Del"},
      {0x6F, u"Num /"},  {0xBA, u";"},       {0xBB, u"="},       {0xBC, u","},      {0xBD, u"-"},
      {0xBE, u"."},      {0xBF, u"/"},       {0xC0, u"`"},       {0xDB, u"["},      {0xDC, u"\\"},
      {0xDD, u"]"},      {0xDE, u"'"},
  };
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(1, static_cast<Char>(key));
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return String(1, static_cast<Char>(u'0' + key - VK_NUMPAD0));
  if (key >= VK_F1 && key <= VK_F1 + 23) return u"F" + IntToStr(static_cast<Integer>(key - VK_F1 + 1));
  auto it = names.find(key);
  return it == names.end() ? String() : String(it->second);
}

// Strips a leading modifier name ("Ctrl+") from text; true when one was there.
bool TakePrefix(String& text, std::u16string_view prefix) {
  if (text.size() < prefix.size() || !SameText(text.substr(0, prefix.size()), String(prefix))) return false;
  text.erase(0, prefix.size());
  return true;
}

}  // namespace

// A shortcut whose key has no name gives an empty text, even when modifiers are set, so a bare
// "Ctrl+" is not produced. Modifiers come out in the fixed order Shift, Ctrl, Alt.
String ShortCutToText(TShortCut ShortCut) {
  String name = KeyName(ShortCut & 0xFF);
  if (name.empty()) return {};
  String result;
  if (ShortCut & scShift) result += u"Shift+";
  if (ShortCut & scCtrl) result += u"Ctrl+";
  if (ShortCut & scAlt) result += u"Alt+";
  return result + name;
}

// Peels modifier names off the front, then looks for the key whose name is what remains. The
// comparison ignores case, and text that matches no key gives 0.
TShortCut TextToShortCut(const String& Text) {
  String rest = Text;
  TShortCut shift = 0;
  // Repeats until a pass strips nothing, so the modifiers may stand in whatever order.
  // "Ctrl+Shift+S" loses "Ctrl+" in the first pass and "Shift+" in the second; the third finds
  // nothing and leaves "S".
  for (bool more = true; more;) {
    more = false;
    if (TakePrefix(rest, u"Shift+")) shift |= scShift, more = true;
    if (TakePrefix(rest, u"Ctrl+")) shift |= scCtrl, more = true;
    if (TakePrefix(rest, u"Alt+")) shift |= scAlt, more = true;
  }
  // Without this test a text such as "Ctrl+" would match the first code that has no name, because
  // KeyName returns an empty string for it.
  if (rest.empty()) return 0;
  // The lowest code with the name wins. "5" names both the main-row digit 0x35 and the numpad
  // digit 0x65, and the scan returns 0x35.
  for (Word key = 0x08; key <= 0xFF; ++key)
    if (SameText(KeyName(key), rest)) return static_cast<TShortCut>(key | shift);
  return 0;
}

// ---- Command numbers -----------------------------------------------------------------------------

namespace {

// Live items by command number, so a WM_COMMAND or a drawing request naming a number finds the
// item only while it exists.
std::map<Word, TMenuItem*>& Commands() {
  // Never destroyed: menu items freed at exit still leave it.
  static auto& commands = *new std::map<Word, TMenuItem*>;
  return commands;
}

// Numbers run upwards and wrap at 16 bits, so one freed by a destroyed item is used again only
// after the counter comes round to it.
Word AllocateCommand(TMenuItem* item) {
  static Word next = 0;
  std::map<Word, TMenuItem*>& commands = Commands();
  // At most 0xFFFF items can live at once, as 0 is not given out. The test also guarantees that
  // the search below finds a free number and ends.
  if (commands.size() >= 0xFFFF) throw EMenuError(u"Too many menu items");
  do {
    next = static_cast<Word>(next + 1);
  } while (next == 0 || commands.count(next) != 0);
  commands[next] = item;
  return next;
}

}  // namespace

namespace {
// The sub-menu handles of the menus now built, each with the command of the item that holds it,
// so that opening a sub-menu can run that item's Click as the framework does.
std::map<HMENU, Word>& SubMenuItems() {
  // Never destroyed: menus freed at exit still leave it.
  static auto& items = *new std::map<HMENU, Word>;
  return items;
}

// Forgets the handles a destroyed menu took with it.
void ForgetDestroyedSubMenus() {
  // An entry goes when the system no longer knows its handle. Destroying a menu also destroys its
  // sub-menus, so calling this after DestroyMenu clears the entries of the whole tree.
  std::map<HMENU, Word>& items = SubMenuItems();
  for (auto it = items.begin(); it != items.end();) it = IsMenu(it->first) ? std::next(it) : items.erase(it);
}
}  // namespace

// Gives null when no live item has the number, so callers must test the result; a command may
// arrive after its item was freed.
TMenuItem* FindMenuItemByCommand(Word command) {
  auto it = Commands().find(command);
  return it == Commands().end() ? nullptr : it->second;
}

// ---- Class tables --------------------------------------------------------------------------------

const TClassInfo& TMenuItem::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TMenuItem, TComponent>(u"TMenuItem")
          .Property(u"Action", &TMenuItem::Action, &TMenuItem::SetAction)
          .Property(u"AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false)
          .Property(u"Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
          .Property(u"Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false)
          .Property(u"Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false)
          .Property(u"Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true)
          .Property(u"GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0)
          .Property(u"Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
          .Property(u"ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1)
          .Property(u"RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false)
          .Property(u"ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0)
          .Property(u"Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true)
          .Property(u"OnClick", &TMenuItem::OnClick)
          .Property(u"OnAdvancedDrawItem", &TMenuItem::OnAdvancedDrawItem)
          .Property(u"OnDrawItem", &TMenuItem::OnDrawItem)
          .Property(u"OnMeasureItem", &TMenuItem::OnMeasureItem)
          .Build();
  return info;
}

const TClassInfo& TMenu::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TMenu, TComponent>(u"TMenu")
                                     .Property(u"Images", &TMenu::Images, &TMenu::SetImages)
                                     .Property(u"OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw)
                                     .Default(false)
                                     .Build();
  return info;
}

const TClassInfo& TMainMenu::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TMainMenu, TMenu>(u"TMainMenu")
                                     .Property(u"AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge)
                                     .Default(false)
                                     .Build();
  return info;
}

const TClassInfo& TPopupMenu::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TPopupMenu, TMenu>(u"TPopupMenu")
          .Property(u"Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft)
          .Property(u"AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true)
          .Property(u"TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).Default(tbRightButton)
          .Property(u"OnClose", &TPopupMenu::OnClose)
          .Property(u"OnPopup", &TPopupMenu::OnPopup)
          .Build();
  return info;
}

namespace {
// The constant exists for its initialiser: the lambda registers the enum names while static
// objects are being set up.
const bool kEnumNames = [] {
  RegisterEnum<TPopupAlignment>({u"paLeft", u"paRight", u"paCenter"});
  RegisterEnum<TTrackButton>({u"tbRightButton", u"tbLeftButton"});
  return true;
}();
}  // namespace

// ---- TMenuItem -----------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) { FCommand = AllocateCommand(this); }

// The command number goes first, so a message arriving during destruction can't find a
// half-destroyed item. Leaving the parent next also cuts the path to the menu, so freeing the
// children reports no changes. The loop ends because a child's own destructor takes it out of
// FItems.
TMenuItem::~TMenuItem() {
  Commands().erase(FCommand);
  FActionLink.reset();
  if (FParent != nullptr) FParent->Remove(this);
  while (!FItems.empty()) delete FItems.back();
}

// An item that isn't attached to a menu has nobody to tell, so its setters work quietly while it
// is being built.
void TMenuItem::MenuChanged() {
  TMenu* menu = GetParentMenu();
  if (menu != nullptr) menu->Changed();
}

void TMenuItem::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  MenuChanged();
}

// Unchecks the other radio items at this level with the same group index. It sends no change
// notice of its own for the direct writes; the setters and Insert call MenuChanged after it.
void TMenuItem::TurnSiblingsOff() {
  if (FParent == nullptr) return;
  for (TMenuItem* sibling : FParent->FItems)
    if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex) {
      // Through the action when the sibling has one, so its other clients follow.
      if (auto* action = dynamic_cast<TCustomAction*>(sibling->Action()))
        action->SetChecked(false);
      // Written directly as well, so a sibling without an action, or one that no longer follows
      // its action's check state, is cleared too.
      sibling->FChecked = false;
    }
}

void TMenuItem::SetChecked(bool Value) {
  // The early return also ends the round trip when a change goes from an item to its action and
  // comes back through the link with the same value.
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value && FRadioItem) TurnSiblingsOff();
  MenuChanged();
}

void TMenuItem::SetDefault(bool Value) {
  if (Value == FDefault) return;
  // One default item per menu level.
  if (Value && FParent != nullptr)
    for (TMenuItem* sibling : FParent->FItems) sibling->FDefault = false;
  FDefault = Value;
  MenuChanged();
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  MenuChanged();
}

// Moving a checked radio item into another group makes it that group's choice, so the members
// already there are unchecked.
void TMenuItem::SetGroupIndex(Byte Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged();
}

void TMenuItem::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  MenuChanged();
}

void TMenuItem::SetRadioItem(bool Value) {
  if (Value == FRadioItem) return;
  FRadioItem = Value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged();
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  MenuChanged();
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  MenuChanged();
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

// Passing null drops the link but leaves the properties already copied from the action as they
// are. A new action is linked first, then its values are copied, and a free notification is
// requested so that Notification can drop the link when the action dies.
void TMenuItem::SetAction(TBasicAction* Value) {
  if (Value == nullptr) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TMenuActionLink>(this);
  FActionLink->SetAction(Value);
  FActionLink->OnChange = [this](TObject* Sender) { DoActionChange(Sender); };
  // While the action is still loading, the item's own non-default values are kept; otherwise the
  // action's values replace them.
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  Value->FreeNotification(this);
}

void TMenuItem::DoActionChange(TObject* Sender) {
  // Ignores a notice from an action that is no longer the linked one.
  if (FActionLink && Sender == FActionLink->Action()) ActionChange(Sender, false);
}

// Copies the properties through the item's setters, so radio groups and the menu's change notice
// are handled as for a direct change. An action that is not a TCustomAction has none of these
// properties, and nothing is copied.
void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action == nullptr) return;
  // With CheckDefaults (while loading) only properties still at their defaults take the action's.
  if (!CheckDefaults || !FAutoCheck) SetAutoCheck(action->AutoCheck());
  if (!CheckDefaults || FCaption.empty()) SetCaption(action->Caption());
  if (!CheckDefaults || !FChecked) SetChecked(action->Checked());
  if (!CheckDefaults || FEnabled) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(action->ImageIndex());
  if (!CheckDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
  if (!CheckDefaults || FVisible) SetVisible(action->Visible());
  // Sharing the action's handler is what lets Click see that OnClick is not the item's own and run
  // the action instead.
  if (!CheckDefaults || !OnClick.Assigned()) OnClick = action->OnExecute;
}

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError(u"Menu index out of range");
  return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// Index may equal Count(), which appends. The item must have left its former parent already; the
// checks come before the list is touched, so a refused insertion changes nothing.
void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (Item == nullptr) throw EMenuError(u"Cannot insert a nil menu item");
  if (Item->FParent != nullptr) throw EMenuError(u"Menu inserted twice");
  if (Index < 0 || Index > Count()) throw EMenuError(u"Menu index out of range");
  // Walks from this item up to the root. Finding Item there means it is this item or an ancestor,
  // and accepting it would close a loop that the walk to the root in GetParentMenu could not
  // leave.
  for (const TMenuItem* up = this; up != nullptr; up = up->FParent)
    if (up == Item) throw EMenuError(u"A menu item cannot hold itself");
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  // Must follow the parent assignment, since the siblings are reached through FParent. The
  // newcomer's check wins over one already set in its group.
  if (Item->FChecked && Item->FRadioItem) Item->TurnSiblingsOff();
  MenuChanged();
}

// Takes the item out of the list without freeing it, so the caller is left holding a parentless
// item. Clear, by contrast, frees the items. Items() throws on a bad index before anything
// changes.
void TMenuItem::Delete(Integer Index) {
  TMenuItem* item = Items(Index);
  FItems.erase(FItems.begin() + Index);
  item->FParent = nullptr;
  MenuChanged();
}

void TMenuItem::Remove(TMenuItem* Item) {
  Integer index = IndexOf(Item);
  if (index < 0) throw EMenuError(u"Sub-menu is not in menu");
  Delete(index);
}

// Frees the sub-items from the last to the first; the loop advances because the destructor of a
// sub-item removes it from this list.
void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto it = std::find(FItems.begin(), FItems.end(), Item);
  return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

// Searches this level, not the sub-menus, and ignores case and hotkey marks, so "open" finds an
// item captioned "&Open". The first match is returned.
TMenuItem* TMenuItem::Find(const String& ACaption) const {
  String wanted = StripHotkey(ACaption);
  for (TMenuItem* item : FItems)
    if (AnsiSameText(StripHotkey(item->FCaption), wanted)) return item;
  return nullptr;
}

Integer TMenuItem::MenuIndex() const { return FParent != nullptr ? FParent->IndexOf(this) : -1; }

// Value is the position the item ends up at, limited to the existing range. With three items,
// moving the first to 2 leaves two after Remove, and Insert at 2 then appends it. The two calls
// report two changes to the menu.
void TMenuItem::SetMenuIndex(Integer Value) {
  if (FParent == nullptr) return;
  TMenuItem* parent = FParent;
  Integer count = parent->Count();
  Value = std::clamp<Integer>(Value, 0, count - 1);
  if (Value == MenuIndex()) return;
  parent->Remove(this);
  parent->Insert(Value, this);
}

// Only the hidden root item that a menu creates carries FMenu, so the walk goes to the top and
// reads it there. A tree outside a menu gives null.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->FParent != nullptr) root = root->FParent;
  return root->FMenu;
}

// Runs the item as if the user had chosen it; menu choices, shortcuts and the opening of sub-menus
// in the popup window end here. A disabled item does nothing, so callers need not test for that.
void TMenuItem::Click() {
  if (!FEnabled) return;
  // An item whose check state still follows its action does not flip itself: the two values would
  // then differ and IsCheckedLinked would report the link as broken.
  if (FAutoCheck && !(FActionLink && FActionLink->IsCheckedLinked())) SetChecked(!FChecked);
  // A handler of its own (not the action's) wins; otherwise the action runs, else OnClick.
  if (OnClick.Assigned() && Action() != nullptr && !(OnClick == Action()->OnExecute)) {
    OnClick(this);
  } else if (FActionLink && FActionLink->Action() != nullptr) {
    FActionLink->Execute(this);
  } else if (OnClick.Assigned()) {
    OnClick(this);
  }
}

// Gives the action a chance to refresh its state. It is called just before an item is shown or
// run, so what follows sees current Enabled and Visible values.
void TMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent == nullptr) return nullptr;
  // Hides the root item: top-level items name the menu itself as their parent. SetParentComponent
  // mirrors this by adding to the menu's root.
  if (FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // Detaching comes first because Insert refuses an item that still has a parent. Passing null
  // therefore just detaches.
  if (FParent != nullptr) FParent->Remove(this);
  if (auto* menu = dynamic_cast<TMenu*>(Value)) {
    menu->Items()->Add(this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(Value)) {
    item->Add(this);
  } else if (Value != nullptr) {
    throw EMenuError(u"A menu item's parent must be a menu or a menu item");
  }
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (TMenuItem* item : FItems) Proc(item);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) FActionLink.reset();
}

// Gathers what the default measuring and drawing need into one value, so that MeasureItem and
// DrawItem describe the item in the same way.
TMenuItemLook TMenuItem::Look(TOwnerDrawState State) const {
  TMenuItemLook look;
  look.Caption = FCaption;
  look.ShortCutText = ShortCutToText(FShortCut);
  look.Separator = IsLine();
  look.Checked = FChecked;
  look.Radio = FRadioItem;
  look.Grayed = !FEnabled;
  look.Default = FDefault;
  look.Selected = State.Contains(odSelected);
  look.HideAccel = State.Contains(odNoAccel);
  look.SubMenu = !FItems.empty();
  TMenu* menu = GetParentMenu();
  if (menu != nullptr) look.Images = menu->Images();
  look.ImageIndex = FImageIndex;
  return look;
}

void TMenuItem::MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height) {
  // The default size is filled in before the handler runs, so a handler may adjust one dimension
  // and leave the other.
  TSize size = MeasureMenuItem(ACanvas, Look({}));
  Width = size.cx;
  Height = size.cy;
  if (OnMeasureItem.Assigned()) OnMeasureItem(this, ACanvas, Width, Height);
}

// One drawer serves an item: the advanced handler, else the plain handler, else the default look.
// The plain handler learns just whether the item is selected.
void TMenuItem::DrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State) {
  if (OnAdvancedDrawItem.Assigned()) {
    OnAdvancedDrawItem(this, ACanvas, ARect, State);
  } else if (OnDrawItem.Assigned()) {
    OnDrawItem(this, ACanvas, ARect, State.Contains(odSelected));
  } else {
    DrawMenuItem(ACanvas, ARect, Look(State));
  }
}

// Adds this item's visible sub-items to a native menu, filling sub-menus by recursion before they
// are attached. Once inserted, a sub-menu belongs to Menu and is destroyed along with it.
void TMenuItem::AppendTo(HMENU Menu, bool OwnerDraw) {
  for (TMenuItem* item : FItems) {
    // The update comes before the visibility test because the action may show or hide the item. A
    // hidden item is skipped together with its sub-menu.
    item->InitiateAction();
    if (!item->FVisible) continue;
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING;
    info.fType = item->IsLine() ? MFT_SEPARATOR : MFT_STRING;
    // Separators stay with the system even in an owner-drawn menu.
    if (OwnerDraw && !item->IsLine()) info.fType |= MFT_OWNERDRAW;
    if (item->FRadioItem) info.fType |= MFT_RADIOCHECK;
    info.fState = (item->FEnabled ? 0u : MFS_GRAYED) | (item->FChecked ? MFS_CHECKED : 0u) |
                  (item->FDefault ? MFS_DEFAULT : 0u);
    info.wID = item->FCommand;
    // The number is stored as item data too, because measuring and drawing requests look the item
    // up by itemData.
    info.dwItemData = item->FCommand;
    // The shortcut's text follows a tab, right-aligned by the menu.
    String text = item->FCaption;
    if (item->FShortCut != 0) text += u'\t' + ShortCutToText(item->FShortCut);
    // The structure points into the local string, which therefore has to live until InsertMenuItem
    // below has run.
    info.dwTypeData = text.data();
    if (!item->FItems.empty()) {
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = CreatePopupMenu();
      // Recorded here so that WM_INITMENUPOPUP, which brings just the handle, can find the item
      // that holds the sub-menu.
      SubMenuItems()[info.hSubMenu] = item->FCommand;
      item->AppendTo(info.hSubMenu, OwnerDraw);
    }
    // The current item count is the position after the last one, so the native order follows
    // FItems with the hidden items left out.
    InsertMenuItem(Menu, static_cast<UINT>(GetMenuItemCount(Menu)), true, &info);
  }
}

// The item has no owner component. The caller must free it unless it is inserted into a parent,
// whose destructor then does so.
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const String& AName) {
  auto* item = new TMenuItem(nullptr);
  item->SetName(AName);
  item->SetCaption(ACaption);
  item->SetShortCut(AShortCut);
  item->SetChecked(AChecked);
  item->SetEnabled(AEnabled);
  item->OnClick = AOnClick;
  return item;
}

TMenuItem* NewLine() {
  auto* item = new TMenuItem(nullptr);
  item->SetCaption(cLineCaption);
  return item;
}

// ---- TMenu ---------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>(nullptr)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  // The items may belong to the form; freeing the root frees the tree, quietly.
  FItems->FMenu = nullptr;
  FItems.reset();
}

// The free notification is withdrawn from the old list and requested from the new one, so that
// Notification clears the pointer when the list is destroyed.
void TMenu::SetImages(TCustomImageList* Value) {
  if (Value == FImages) return;
  if (FImages != nullptr) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages != nullptr) FImages->FreeNotification(this);
  Changed();
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TMenu::Changed() {
  if (OnChange.Assigned()) OnChange(this);
}

// An image list alone turns owner drawing on, since the images are drawn by the items' own drawing
// code and not passed to the native menu.
bool TMenu::ItemsOwnerDrawn() const { return FOwnerDraw || FImages != nullptr; }

namespace {
// Depth first in display order, testing an item before its sub-items, so the first of several
// items with the same shortcut is returned. The starting item is not tested, which keeps the
// hidden root from being found.
TMenuItem* FindIn(TMenuItem* parent, UINT_PTR value, TFindItemKind kind) {
  for (Integer i = 0; i < parent->Count(); ++i) {
    TMenuItem* item = parent->Items(i);
    if ((kind == fkCommand && item->Command() == value) || (kind == fkShortCut && item->ShortCut() == value))
      return item;
    if (TMenuItem* found = FindIn(item, value, kind)) return found;
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenu::FindItem(UINT_PTR Value, TFindItemKind Kind) const {
  if (Kind == fkHandle) {
    // Handles are built afresh for each showing: a sub-menu handle names its item while it lives.
    auto it = SubMenuItems().find(reinterpret_cast<HMENU>(Value));
    // The handle is turned into a command and then searched for in this menu's own tree, so a
    // sub-menu belonging to another menu gives null.
    return it != SubMenuItems().end() && IsMenu(it->first) ? FindIn(FItems.get(), it->second, fkCommand) : nullptr;
  }
  return FindIn(FItems.get(), Value, Kind);
}

// True means that the number belongs to this menu, even if the item is disabled and Click does
// nothing.
bool TMenu::DispatchCommand(Word ACommand) {
  TMenuItem* item = FindItem(ACommand, fkCommand);
  if (item == nullptr) return false;
  item->Click();
  return true;
}

bool TMenu::IsShortCut(TMessage& Message) {
  if (Message.Msg != WM_KEYDOWN && Message.Msg != WM_SYSKEYDOWN && Message.Msg != CN_KEYDOWN &&
      Message.Msg != CN_SYSKEYDOWN)
    return false;
  // The shift state is derived from the message's key data. A key code above 0xFF packs to 0,
  // which the overload below turns down.
  TShiftState shift = KeyDataToShiftState(Message.LParam);
  return IsShortCut(::ShortCut(static_cast<Word>(Message.WParam), shift));
}

// Returns true when the shortcut was consumed. A disabled or hidden item, or such a parent on the
// path to it, leaves the key to others.
bool TMenu::IsShortCut(TShortCut Value) {
  if (Value == 0) return false;
  TMenuItem* item = FindItem(Value, fkShortCut);
  if (item == nullptr) return false;
  // The parents are "opened" on the way, so their OnClick may update the item first.
  std::vector<TMenuItem*> chain;
  // Putting each parent in front yields the path from the top down, without the hidden root. For
  // File > Export > PDF the order is File, Export, PDF.
  for (TMenuItem* up = item; up != nullptr && up != FItems.get(); up = up->Parent()) chain.insert(chain.begin(), up);
  for (TMenuItem* step : chain) {
    step->InitiateAction();
    if (!step->Enabled() || !step->Visible()) return false;
    // The parent's handler is called directly, not through Click, which could also flip the
    // parent's check mark or run its action.
    if (step != item && step->OnClick.Assigned()) step->OnClick(step);
  }
  item->Click();
  return true;
}

// The caller owns the returned handle and has to destroy it; the sub-menus go with it.
HMENU TMenu::BuildHandle(bool Popup) const {
  // Done before a handle is created, because the system may reuse the value of a destroyed
  // sub-menu. The stale entry would then look alive and opening the new menu would click an
  // unrelated item.
  ForgetDestroyedSubMenus();
  HMENU menu = Popup ? CreatePopupMenu() : CreateMenu();
  FItems->AppendTo(menu, ItemsOwnerDrawn());
  return menu;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { FItems->GetChildren(Proc, Root); }

// ---- TPopupMenu ----------------------------------------------------------------------------------

namespace {

// The window that receives the owner messages of the popup menus being tracked: it serves the
// items' owner drawing and runs a command that arrives as WM_COMMAND.
HWND PopupListWindow() {
  // Created at the first use and shared by the popup menus and the main menu's tracking. Requests
  // for items that no longer exist fall through to the default handling.
  static HWND window = AllocateHWnd([](TMessage& Message) {
    switch (Message.Msg) {
      case WM_MEASUREITEM: {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
        TMenuItem* item = measure->CtlType == ODT_MENU ? FindMenuItemByCommand(static_cast<Word>(measure->itemData))
                                                       : nullptr;
        if (item == nullptr) break;
        // A measuring request brings no device context, so a one-pixel bitmap supplies a canvas.
        // Measuring and drawing assign the same menu font, which keeps the text within the
        // measured size.
        TBitmap scratch(1, 1);
        TCanvas* canvas = scratch.Canvas();
        canvas->Font()->Assign(MenuFont());
        Integer width = 0;
        Integer height = 0;
        item->MeasureItem(canvas, width, height);
        // A handler may have left a negative size, which would turn into a huge one in the
        // unsigned field.
        measure->itemWidth = static_cast<UINT>(std::max(width, 0));
        measure->itemHeight = static_cast<UINT>(std::max(height, 0));
        Message.Result = 1;
        return;
      }
      case WM_DRAWITEM: {
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
        TMenuItem* item =
            draw->CtlType == ODT_MENU ? FindMenuItemByCommand(static_cast<Word>(draw->itemData)) : nullptr;
        if (item == nullptr) break;
        TDCCanvas canvas(draw->hDC);
        canvas.Font()->Assign(MenuFont());
        item->DrawItem(&canvas, draw->rcItem, OwnerDrawStateOf(draw->itemState));
        Message.Result = 1;
        return;
      }
      case WM_INITMENUPOPUP: {
        // Opening a sub-menu clicks the item that holds it (its handler may refresh state).
        auto it = SubMenuItems().find(reinterpret_cast<HMENU>(Message.WParam));
        // The message also comes for the outermost menu, whose handle is not in the table, so
        // nothing is clicked for it.
        if (it != SubMenuItems().end())
          if (TMenuItem* item = FindMenuItemByCommand(it->second)) item->Click();
        return;
      }
      case WM_COMMAND:
        if (TMenuItem* item = FindMenuItemByCommand(LoWord(Message.WParam))) item->Click();
        return;
      default:
        break;
    }
    Message.Result = DefWindowProc(nullptr, Message.Msg, Message.WParam, Message.LParam);
  });
  return window;
}

}  // namespace

namespace {
// A control's context request (right click, Shift+F10, the menu key) shows its PopupMenu.
const bool kContextMenus = (ControlHooks().PopupMenu =
                                [](TControl* Control, TPopupMenu* Menu, TPoint ScreenPos) {
                                  // Returning false reports that no menu was shown. The control is
                                  // recorded before the menu opens, so an OnPopup handler can see
                                  // what was clicked.
                                  if (!Menu->AutoPopup()) return false;
                                  Menu->SetPopupComponent(Control);
                                  Menu->Popup(ScreenPos.X, ScreenPos.Y);
                                  return true;
                                },
                            true);
}  // namespace

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

// The shared flag tells a Popup call still on the stack that this object is gone. EndMenu then
// closes the native menu so that call can return.
TPopupMenu::~TPopupMenu() {
  *FAlive = false;
  if (FShowing) EndMenu();
}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
  if (Value == FPopupComponent) return;
  if (FPopupComponent != nullptr) FPopupComponent->RemoveFreeNotification(this);
  FPopupComponent = Value;
  if (FPopupComponent != nullptr) FPopupComponent->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
  if (OnPopup.Assigned()) OnPopup(Sender);
}

// Shows the menu at a screen point and returns once it has closed and the chosen item has run. A
// nested call while the menu is showing does nothing.
void TPopupMenu::Popup(Integer X, Integer Y) {
  if (FShowing) return;
  FPopupPoint = TPoint(X, Y);
  // OnPopup runs before the native menu is built, so its changes to the items appear in this
  // showing.
  DoPopup(this);
  // Indexed by FAlignment, so the entries must keep the order paLeft, paRight, paCenter.
  static const UINT kAlign[] = {TPM_LEFTALIGN, TPM_RIGHTALIGN, TPM_CENTERALIGN};
  UINT flags = kAlign[FAlignment] | TPM_RETURNCMD | (FTrackButton == tbLeftButton ? TPM_LEFTBUTTON : TPM_RIGHTBUTTON);
  HMENU handle = BuildHandle(true);
  Integer command = 0;
  // A local share of the flag outlives the menu, which a handler may free while the menu is being
  // tracked.
  std::shared_ptr<bool> alive = FAlive;
  FShowing = true;
  try {
    command = TrackPopupMenu(handle, flags, X, Y, 0, PopupListWindow(), nullptr);
  } catch (...) {
    // An exception leaving the tracking must not leak the native menu or leave FShowing set, which
    // would block later calls.
    DestroyMenu(handle);
    ForgetDestroyedSubMenus();
    if (*alive) FShowing = false;
    throw;
  }
  // The handle is a local, so it is released before the liveness test and is not lost when the
  // menu itself was freed.
  DestroyMenu(handle);
  ForgetDestroyedSubMenus();
  if (!*alive) return;
  FShowing = false;
  // After this call just the local command number is used, so an OnClose handler may free the
  // menu.
  if (OnClose.Assigned()) OnClose(this);
  // The choice runs once the menu is gone, so a handler may show dialogs or another menu.
  if (command != 0)
    if (TMenuItem* item = FindMenuItemByCommand(static_cast<Word>(command))) item->Click();
}

void TPopupMenu::CloseMenu() {
  if (FShowing) EndMenu();
}

// ---- TMainMenu and its bar -----------------------------------------------------------------------

namespace {
// Added on both sides of the text, so an item is 12 wider than its caption.
constexpr Integer kBarItemPadding = 6;
constexpr Integer kBarTextMargin = 4;  // above and below the text together

// The items a bar shows: the visible top-level items.
std::vector<TMenuItem*> VisibleItems(const TMenuItem* Root) {
  std::vector<TMenuItem*> items;
  for (Integer i = 0; i < Root->Count(); ++i)
    if (Root->Items(i)->Visible()) items.push_back(Root->Items(i));
  return items;
}

// The visible top-level item whose hotkey is the upper-cased Key (its index among them), or -1.
Integer VisibleItemOfHotkey(const TMenuItem* Root, Char Key) {
  const std::vector<TMenuItem*> items = VisibleItems(Root);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (GetHotkey(items[i]->Caption()) == Key) return static_cast<Integer>(i);
  return -1;
}
}  // namespace

// The bar lies in its window's frame, between the edges and the client area: the window's
// frame messages ask it for its height, its painting, its hit test and its clicks. It shows the
// visible top-level items side by side, the open one sunken, the hovered one raised. Rectangles
// are in the window's coordinates (the frame's origin).
class TMenuBar {
public:
  TMenuBar(TMainMenu* menu, TWinControl* window) : FMenu(menu), FWindow(window) {}

  TWinControl* Window() const { return FWindow; }
  TRect Bounds() const { return FBounds; }

  std::vector<TMenuItem*> TopItems() const { return VisibleItems(FMenu->Items()); }

  // The visible items' rectangles, measured in the menu font.
  std::vector<TRect> ItemRects() const {
    TBitmap scratch(1, 1);
    TCanvas* canvas = scratch.Canvas();
    canvas->Font()->Assign(MenuFont());
    std::vector<TRect> rects;
    Integer x = FBounds.Left;
    for (TMenuItem* item : TopItems()) {
      const Integer width = canvas->TextWidth(StripHotkey(item->Caption())) + 2 * kBarItemPadding;
      rects.emplace_back(x, FBounds.Top, x + width, FBounds.Bottom);
      x += width;
    }
    return rects;
  }

  // The standard bar height, or more when the menu font needs it.
  static Integer Height() {
    TBitmap scratch(1, 1);
    scratch.Canvas()->Font()->Assign(MenuFont());
    // "Wg" covers both a tall letter and a descender. If the system height is 19 and the text
    // measures 20, the bar becomes 24 high.
    return std::max(GetSystemMetrics(SM_CYMENU), scratch.Canvas()->TextHeight(u"Wg") + kBarTextMargin);
  }

  TRect ItemRect(Integer index) const {
    const std::vector<TRect> rects = ItemRects();
    return index >= 0 && index < static_cast<Integer>(rects.size()) ? rects[static_cast<std::size_t>(index)] : TRect();
  }

  // The item under a screen point, or -1.
  Integer ItemAt(TPoint screen) const {
    const TPoint p = ToWindow(screen);
    // Tested before the items, because the rectangles of items that don't fit run past the end of
    // the bar.
    if (!PtInRect(FBounds, p)) return -1;
    const std::vector<TRect> rects = ItemRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (PtInRect(rects[i], p)) return static_cast<Integer>(i);
    return -1;
  }

  TPoint ToScreen(TPoint window) const {
    TRect frame;
    GetWindowRect(FWindow->Handle(), &frame);
    return TPoint(frame.Left + window.X, frame.Top + window.Y);
  }

  // Hot and open are indexes among the visible items, or -1 for none. An unchanged state returns
  // early, so mouse movement over one item causes no repainting, and the handle test avoids
  // touching a window that has none.
  void SetState(Integer hot, Integer open) {
    if (hot == FHot && open == FOpen) return;
    FHot = hot;
    FOpen = open;
    if (FWindow->HandleAllocated()) RedrawWindow(FWindow->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  }

  // The window's frame messages; true when the bar answered the message. WM_NCCALCSIZE and
  // WM_NCPAINT come after the window's own frame handling (the bar lies inside its edges).
  bool FrameMessage(TMessage& Message) {
    switch (Message.Msg) {
      case WM_NCCALCSIZE: {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
        if (params == nullptr) return false;
        // On entry the client rectangle is what the window's own frame left over; the bar takes
        // its strip from the top. With the window at 200, the client at 230 and a bar of 20,
        // FBounds runs from 30 to 50 and the client then starts at 250.
        TRect& client = params->rgrc[0];
        // Without visible items the bar takes no height, and in a very low window it takes no more
        // than the client area has.
        const Integer height = TopItems().empty() ? 0 : std::min(Height(), client.Height());
        const TRect window = FWindow->BoundsRect();
        FBounds = TRect(client.Left - window.Left, client.Top - window.Top, client.Right - window.Left,
                        client.Top - window.Top + height);
        client.Top += height;
        return true;
      }
      case WM_NCPAINT:
        // WParam is taken as the device context to paint on; with none, or with an empty bar,
        // nothing is drawn.
        if (Message.WParam != 0 && !IsRectEmpty(FBounds)) Paint(reinterpret_cast<HDC>(Message.WParam));
        return true;
      case WM_NCHITTEST:
        if (!PtInRect(FBounds, ToWindow(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam))))) return false;
        // Naming the spot a menu makes the system report presses there as WM_NCLBUTTONDOWN with
        // HTMENU, which the next case waits for.
        Message.Result = HTMENU;
        return true;
      case WM_NCLBUTTONDOWN: {
        if (Message.WParam != HTMENU) return false;
        Integer index = ItemAt(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
        if (index >= 0) FMenu->Open(index, false);
        // A press on the bare part of the bar is consumed as well, though it opens nothing.
        return true;
      }
      // The pointer raises the item it hovers, unless a menu (or menu mode) already shows one.
      case WM_NCMOUSEMOVE:
        if (!MenuTracking()) SetState(Message.WParam == HTMENU ? ItemAt(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam))) : -1, -1);
        // The message is left unanswered on purpose, so the window still handles the movement
        // after the highlight is updated.
        return false;
      // Movement over the client area, or the pointer leaving, means that the bar is no longer
      // hovered.
      case WM_MOUSEMOVE:
      case CM_MOUSELEAVE:
        if (!MenuTracking()) SetState(-1, -1);
        return false;
      default:
        return false;
    }
  }

private:
  TPoint ToWindow(TPoint screen) const {
    const TPoint origin = ToScreen(TPoint(0, 0));
    return TPoint(screen.X - origin.X, screen.Y - origin.Y);
  }

  void Paint(HDC dc) {
    TDCCanvas canvas(dc);
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(clMenu);
    canvas.FillRect(FBounds);
    canvas.Font()->Assign(MenuFont());
    const std::vector<TMenuItem*> items = TopItems();
    const std::vector<TRect> rects = ItemRects();
    for (Integer i = 0; i < static_cast<Integer>(items.size()); ++i) {
      TRect r = rects[static_cast<std::size_t>(i)];
      if (i == FOpen) DrawEdge(canvas.Handle(), &r, BDR_SUNKENOUTER, BF_RECT);
      else if (i == FHot) DrawEdge(canvas.Handle(), &r, BDR_RAISEDINNER, BF_RECT);
      TRect text = r;
      // The text moves one pixel right and down with the sunken edge, so the open item looks
      // pressed.
      if (i == FOpen) OffsetRect(text, 1, 1);
      bool enabled = items[static_cast<std::size_t>(i)]->Enabled();
      canvas.Font()->SetColor(enabled ? clMenuText : clGrayText);
      // The brush was solid for the background fill; from here the text must not paint over the
      // edge just drawn.
      canvas.Brush()->SetStyle(bsClear);
      HDC handle = canvas.Handle();
      SetBkMode(handle, TRANSPARENT);
      DrawText(handle, items[static_cast<std::size_t>(i)]->Caption(), text,
               DT_CENTER | DT_SINGLELINE | DT_VCENTER | AccelTextFlags(FWindow));
    }
  }

  TMainMenu* FMenu;
  TWinControl* FWindow;
  TRect FBounds;  // from the last WM_NCCALCSIZE; empty while the bar shows nothing
  // The highlighted item, by hovering or in menu mode, as an index among the visible items; -1 for
  // none.
  Integer FHot = -1;
  // The item whose menu is dropped down, numbered the same way. Paint tests it before FHot, so it
  // wins when both name one item.
  Integer FOpen = -1;
};

TMainMenu::TMainMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TMainMenu::Changed() {
  // Items coming, going or changing may change whether the bar shows at all, so the window
  // re-asks its frame (which repaints it).
  if (FBar != nullptr) FBar->Window()->FrameChanged();
  TMenu::Changed();
}

// Sets the flag first, so that a Track call still on the stack stops before touching members once
// EndMenu has let it return. Clearing the window then gives the bar's strip back to the client
// area.
TMainMenu::~TMainMenu() {
  *FAlive = false;
  if (FTracking) EndMenu();
  SetWindow(nullptr);
}

TRect TMainMenu::BarRect() const { return FBar != nullptr ? FBar->Bounds() : TRect(); }

bool TMainMenu::FrameMessage(TMessage& Message) { return FBar != nullptr && FBar->FrameMessage(Message); }

void TMainMenu::SetWindow(TWinControl* Form) {
  if (FBar != nullptr && FBar->Window() == Form) return;
  if (FBar != nullptr) {
    TWinControl* old = FBar->Window();
    old->RemoveFreeNotification(this);
    // The bar must be gone before the frame is recalculated, or FrameMessage would still reserve
    // its height. A window being destroyed is not asked to recalculate.
    FBar.reset();
    if (!old->ComponentState().Contains(csDestroying)) old->FrameChanged();
  }
  if (Form == nullptr) return;
  FBar = std::make_unique<TMenuBar>(this, Form);
  // The bar goes with its form.
  Form->FreeNotification(this);
  Form->FrameChanged();
}

void TMainMenu::Notification(TComponent* AComponent, TOperation Operation) {
  TMenu::Notification(AComponent, Operation);
  if (Operation == opRemove && FBar != nullptr && AComponent == FBar->Window()) FBar.reset();
}

void TMainMenu::Open(Integer Index, bool ByKeyboard) { Track(Index, true, ByKeyboard); }

// Runs the bar until a command is chosen or the user leaves. One round either highlights an item
// or drops its menu, and the tracking may name the next item to go to. Without a bar, dropping
// still works, at the screen's origin. Does nothing while a menu is already being tracked.
void TMainMenu::Track(Integer Index, bool Drop, bool ByKeyboard) {
  if (MenuTracking()) return;
  // Working the bar from the keyboard shows the hotkeys' underlines from now on, as Alt does.
  if (ByKeyboard && FBar != nullptr)
    FBar->Window()->Perform(WM_CHANGEUISTATE, MakeWParam(UIS_CLEAR, UISF_HIDEACCEL), 0);
  TMenuBarTracking tracking;
  if (FBar != nullptr) tracking.HitTest = [this](TPoint screen) { return FBar->ItemAt(screen); };
  tracking.ItemOfHotkey = [this](Char Hotkey) { return VisibleItemOfHotkey(Items(), Hotkey); };
  tracking.SelectFirst = ByKeyboard;
  std::shared_ptr<bool> alive = FAlive;
  Integer command = 0;
  while (true) {
    // Taken afresh each round because handlers may have changed the items. If the next index no
    // longer fits, the loop ends.
    const std::vector<TMenuItem*> items = VisibleItems(Items());
    if (Index < 0 || Index >= static_cast<Integer>(items.size())) break;
    tracking.Current = Index;
    if (!Drop) {
      // Menu mode: the item shows raised on the bar, nothing drops (without a bar, nothing shows).
      if (FBar == nullptr) break;
      FBar->SetState(Index, -1);
      FBar->Window()->Update();
      FTracking = true;
      TrackMenuBar(PopupListWindow(), tracking);
    } else {
      TMenuItem* top = items[static_cast<std::size_t>(Index)];
      top->InitiateAction();
      if (top->Count() == 0 || !top->Enabled()) {
        // An item without sub-items acts as a button: its command is run after the loop. A
        // disabled one ends the loop with nothing chosen.
        if (top->Enabled()) command = top->Command();
        break;
      }
      // Opening a top-level item is its click: the handler may still change the items.
      if (top->OnClick.Assigned()) top->OnClick(top);
      HMENU handle = CreatePopupMenu();
      top->AppendTo(handle, ItemsOwnerDrawn());
      TPoint at(0, 0);
      if (FBar != nullptr) {
        TRect r = FBar->ItemRect(Index);
        at = FBar->ToScreen(TPoint(r.Left, r.Bottom));
        FBar->SetState(Index, Index);
        // Repaints the bar now, so the item looks sunken before the modal tracking starts.
        FBar->Window()->Update();
      }
      FTracking = true;
      command = TrackMenuBarItem(handle, at.X, at.Y, PopupListWindow(), tracking);
      DestroyMenu(handle);
      ForgetDestroyedSubMenus();
    }
    // Nothing belonging to this object may be touched between the tracking and this test, which is
    // why just the local handle is cleaned up above.
    if (!*alive) return;
    FTracking = false;
    if (FBar != nullptr) FBar->SetState(-1, -1);
    if (command != 0 || !tracking.Target) break;
    const Integer count = static_cast<Integer>(items.size());
    // Wraps in both directions; the added count is needed because % keeps the sign. With three
    // items a target of -1 gives 2, and a target of 3 gives 0.
    Index = (*tracking.Target % count + count) % count;
    Drop = tracking.Open;
    tracking.SelectFirst = tracking.ByKeyboard;
  }
  // Runs after the native menu is destroyed and the bar has lost its highlight, so the handler may
  // show other windows. Looking the number up again skips an item freed meanwhile.
  if (command != 0)
    if (TMenuItem* item = FindMenuItemByCommand(static_cast<Word>(command))) item->Click();
}

// Watches the window's keys for the ones that work the bar: Alt pressed and released alone, F10,
// and Alt with a hotkey letter. True means the key was used.
bool TMainMenu::MenuKey(TMessage& Message) {
  const Word key = static_cast<Word>(Message.WParam);
  switch (Message.Msg) {
    case WM_SYSKEYDOWN:
    case CN_SYSKEYDOWN:
    case WM_KEYDOWN:
    case CN_KEYDOWN:
      // Holds whether the latest key pressed was Alt. Alt down, F down clears it, so releasing Alt
      // afterwards does not start menu mode.
      FAltAlone = key == VK_MENU;
      // A non-negative key state means the key is up. Shift+F10 is left alone because it asks for
      // a context menu.
      if (key == VK_F10 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0) {
        Track(0, false, true);
        return true;
      }
      return false;
    case WM_SYSKEYUP:
    case WM_KEYUP:
    case CN_KEYUP:
      if (key == VK_MENU && FAltAlone) {
        FAltAlone = false;
        Track(0, false, true);
        return true;
      }
      return false;
    case WM_SYSCHAR:
    case CN_SYSCHAR: {
      FAltAlone = false;
      // The typed character is upper-cased to suit the hotkey comparison, so Alt+f opens an item
      // captioned "&File".
      const Integer index = VisibleItemOfHotkey(Items(), AnsiUpperCase(String(1, static_cast<Char>(key)))[0]);
      if (index < 0) return false;
      Open(index, true);
      return true;
    }
    default:
      return false;
  }
}

// ---- TMenuActionLink -----------------------------------------------------------------------------

bool TMenuActionLink::IsCaptionLinked() {
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() {
  return TActionLink::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
bool TMenuActionLink::IsImageIndexLinked() {
  return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() {
  return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}
bool TMenuActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}
bool TMenuActionLink::IsOnExecuteLinked() {
  // Compares with FAction itself and not CustomAction(), so it also works for an action that is
  // not a TCustomAction.
  return FAction != nullptr && FClient->OnClick == FAction->OnExecute;
}

// Has no test function of its own, so the null check and the comparison stand here.
void TMenuActionLink::SetAutoCheck(bool Value) {
  if (CustomAction() != nullptr && FClient->AutoCheck() == CustomAction()->AutoCheck()) FClient->SetAutoCheck(Value);
}
// This setter and those below pass a new value on only while the old ones still agree. They
// therefore have to run before the action stores its new value; afterwards the comparison would
// fail and the item would stay behind.
void TMenuActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TMenuActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) FClient->SetChecked(Value);
}
void TMenuActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TMenuActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}
void TMenuActionLink::SetImageIndex(Integer Value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}
void TMenuActionLink::SetShortCut(Word Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}
void TMenuActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}
void TMenuActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) FClient->OnClick = Value;
}
