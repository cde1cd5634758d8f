/*
 * Keeps menus as in-memory lists behind HMENU handles, draws and measures their items, and runs
 * the modal loop that shows them. The handle functions look entries up through FindEntry and
 * change them in place, and the popups read the same entries when they lay out and paint. Track
 * creates one TMenuTracker for a menu or for a bar's menu mode; its Run opens the first popup,
 * takes mouse and keyboard, and pumps messages until a command is chosen or the tracking is
 * cancelled. Popups, keyboard grab and loop all feed input into the tracker, which owns the stack
 * of open levels. ActiveTracker names the running tracker for the query functions at the end.
 */
#include "platform/controls/MenuWindow.h"

#include <algorithm>
#include <memory>
#include <set>

#include "platform/controls/Controls.h"
#include "platform/controls/DragTracker.h"
#include "platform/controls/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/StringUtils.h"

// ---- Menu handles ------------------------------------------------------------------------------

struct TMenuEntry {
  UINT Type = MFT_STRING;
  UINT State = 0;
  UINT ID = 0;
  // The entry owns this menu: FreeMenu destroys it along with the parent. Only RemoveMenu takes an
  // entry out and leaves its sub-menu alive.
  HMENU SubMenu = nullptr;
  UINT_PTR Data = 0;
  // Caption, optionally followed by a tab and the shortcut text. An entry built by EntryFromFlags
  // as owner-drawn or as a separator leaves it empty.
  String Text;
};

// What an HMENU points to. The address of an element of Items holds only until the vector next
// grows or shrinks, so a TMenuEntry pointer must not be kept across an insert or erase.
struct HMENU__ {
  bool Popup = true;
  std::vector<TMenuEntry> Items;
};

namespace {

// The handles that are valid now. IsMenu looks a pointer up here without reading through it, so a
// handle that was already freed is turned down instead of being followed.
std::set<HMENU>& LiveMenus() {
  // Never destroyed: menus freed at exit still leave it.
  static auto& menus = *new std::set<HMENU>;
  return menus;
}

HMENU NewMenu(bool popup) {
  auto* menu = new HMENU__;
  menu->Popup = popup;
  LiveMenus().insert(menu);
  return menu;
}

// The entry an item reference names: by position, or by command (searched through sub-menus
// too, as the menu functions do); the menu that holds it comes back in holder.
TMenuEntry* FindEntry(HMENU menu, UINT item, bool byPosition, HMENU* holder = nullptr) {
  // This test also ends the search at a sub-menu handle that has been destroyed elsewhere, so the
  // recursion below never reads a freed menu.
  if (!IsMenu(menu)) return nullptr;
  if (byPosition) {
    if (item >= menu->Items.size()) return nullptr;
    if (holder) *holder = menu;
    return &menu->Items[item];
  }
  for (TMenuEntry& entry : menu->Items) {
    // An entry with a sub-menu is not matched by command, only searched. The search goes depth
    // first in item order, so with duplicate commands the first one met that way wins.
    if (entry.SubMenu == nullptr && entry.ID == item) {
      if (holder) *holder = menu;
      return &entry;
    }
    if (entry.SubMenu != nullptr)
      if (TMenuEntry* found = FindEntry(entry.SubMenu, item, false, holder)) return found;
  }
  return nullptr;
}

// An entry from the MF_* flags of AppendMenu / InsertMenu / ModifyMenu.
TMenuEntry EntryFromFlags(UINT flags, UINT_PTR id, const Char* text) {
  TMenuEntry entry;
  if (flags & MF_SEPARATOR) entry.Type |= MFT_SEPARATOR;
  if (flags & MF_OWNERDRAW) entry.Type |= MFT_OWNERDRAW;
  if (flags & MF_MENUBREAK) entry.Type |= MFT_MENUBREAK;
  if (flags & MF_MENUBARBREAK) entry.Type |= MFT_MENUBARBREAK;
  if (flags & MF_RIGHTJUSTIFY) entry.Type |= MFT_RIGHTJUSTIFY;
  // Only the state bits are kept here. MF_POPUP, MF_SEPARATOR and MF_BYPOSITION say how to read
  // the call and must not end up in State, which GetMenuState hands back.
  entry.State = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (flags & MF_POPUP) {
    // With MF_POPUP the id parameter carries the sub-menu's handle, so the entry keeps command 0.
    entry.SubMenu = reinterpret_cast<HMENU>(id);
  } else {
    entry.ID = static_cast<UINT>(id);
  }
  // An owner-drawn item's "text" is its item data.
  if (flags & MF_OWNERDRAW) entry.Data = reinterpret_cast<UINT_PTR>(text);
  else if (text != nullptr && !(flags & MF_SEPARATOR)) entry.Text = text;
  return entry;
}

// Frees a menu and everything below it. A null sub-menu fails the IsMenu test, so entries without
// one need no check of their own.
void FreeMenu(HMENU menu) {
  if (!IsMenu(menu)) return;
  // The handle leaves the set before the sub-menus are visited, so a menu that is reached again
  // through its own entries is not freed twice.
  LiveMenus().erase(menu);
  for (TMenuEntry& entry : menu->Items) FreeMenu(entry.SubMenu);
  delete menu;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

bool DestroyMenu(HMENU Menu) {
  if (!IsMenu(Menu)) return false;
  FreeMenu(Menu);
  return true;
}

bool IsMenu(HMENU Menu) { return Menu != nullptr && LiveMenus().count(Menu) != 0; }

bool AppendMenu(HMENU Menu, UINT Flags, UINT_PTR IDNewItem, const Char* NewItem) {
  if (!IsMenu(Menu)) return false;
  Menu->Items.push_back(EntryFromFlags(Flags, IDNewItem, NewItem));
  return true;
}

// Inserts before the item that Position names. By position, a number past the end appends: 9 in a
// menu of 4 items becomes index 4. By command, the new item goes into whichever sub-menu holds the
// match, and a command that is not found appends to Menu itself.
bool InsertMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IDNewItem, const Char* NewItem) {
  if (!IsMenu(Menu)) return false;
  HMENU holder = Menu;
  std::size_t index = Menu->Items.size();
  if (Flags & MF_BYPOSITION) {
    index = std::min<std::size_t>(Position, Menu->Items.size());
  } else if (TMenuEntry* before = FindEntry(Menu, Position, false, &holder)) {
    // The entry pointer becomes an index because the insert may move the vector's storage. It is
    // counted from holder, which can be a sub-menu rather than Menu.
    index = static_cast<std::size_t>(before - holder->Items.data());
  }
  holder->Items.insert(holder->Items.begin() + static_cast<std::ptrdiff_t>(index),
                       EntryFromFlags(Flags, IDNewItem, NewItem));
  return true;
}

// Replaces the whole entry, so state such as a check mark survives only if Flags names it again.
bool ModifyMenu(HMENU Menu, UINT Position, UINT Flags, UINT_PTR IDNewItem, const Char* NewItem) {
  TMenuEntry* entry = FindEntry(Menu, Position, (Flags & MF_BYPOSITION) != 0);
  if (entry == nullptr) return false;
  HMENU oldSub = entry->SubMenu;
  *entry = EntryFromFlags(Flags, IDNewItem, NewItem);
  // Freed only after the entry has been overwritten, and not when the same sub-menu was passed in
  // again, since the entry would then point to a destroyed menu.
  if (oldSub != nullptr && oldSub != entry->SubMenu) FreeMenu(oldSub);
  return true;
}

// Takes from Info only the fields its mask selects; the others keep the defaults of TMenuEntry, a
// plain enabled text item with command 0. The place is found as in InsertMenu.
bool InsertMenuItem(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO* Info) {
  if (!IsMenu(Menu) || Info == nullptr) return false;
  TMenuEntry entry;
  if (Info->fMask & (MIIM_FTYPE | MIIM_TYPE)) entry.Type = Info->fType;
  if (Info->fMask & MIIM_STATE) entry.State = Info->fState;
  if (Info->fMask & MIIM_ID) entry.ID = Info->wID;
  if (Info->fMask & MIIM_SUBMENU) entry.SubMenu = Info->hSubMenu;
  if (Info->fMask & MIIM_DATA) entry.Data = Info->dwItemData;
  if ((Info->fMask & (MIIM_STRING | MIIM_TYPE)) && Info->dwTypeData != nullptr && !(entry.Type & MFT_SEPARATOR))
    entry.Text = Info->dwTypeData;
  HMENU holder = Menu;
  std::size_t index = Menu->Items.size();
  if (ByPosition) {
    index = std::min<std::size_t>(Item, Menu->Items.size());
  } else if (TMenuEntry* before = FindEntry(Menu, Item, false, &holder)) {
    index = static_cast<std::size_t>(before - holder->Items.data());
  }
  holder->Items.insert(holder->Items.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
  return true;
}

// Copies out the fields selected by the mask and leaves the others in Info untouched.
bool GetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, MENUITEMINFO* Info) {
  TMenuEntry* entry = FindEntry(Menu, Item, ByPosition);
  if (entry == nullptr || Info == nullptr) return false;
  if (Info->fMask & (MIIM_FTYPE | MIIM_TYPE)) Info->fType = entry->Type;
  if (Info->fMask & MIIM_STATE) Info->fState = entry->State;
  if (Info->fMask & MIIM_ID) Info->wID = entry->ID;
  if (Info->fMask & MIIM_SUBMENU) Info->hSubMenu = entry->SubMenu;
  if (Info->fMask & MIIM_DATA) Info->dwItemData = entry->Data;
  if (Info->fMask & (MIIM_STRING | MIIM_TYPE)) {
    // On entry cch is the buffer size including the terminator, on return the length copied
    // without it. A text of 10 units with cch 5 gives 4 units, a terminating zero and cch 4.
    // Without a buffer cch becomes the full length, 10, so a caller can ask for the size first.
    if (Info->dwTypeData != nullptr && Info->cch > 0) {
      std::size_t n = std::min<std::size_t>(entry->Text.size(), Info->cch - 1);
      std::copy_n(entry->Text.data(), n, Info->dwTypeData);
      Info->dwTypeData[n] = 0;
      Info->cch = static_cast<UINT>(n);
    } else {
      Info->cch = static_cast<UINT>(entry->Text.size());
    }
  }
  return true;
}

// Overwrites only the selected fields, unlike ModifyMenu, which builds the entry anew. A sub-menu
// replaced here is not freed.
bool SetMenuItemInfo(HMENU Menu, UINT Item, bool ByPosition, const MENUITEMINFO* Info) {
  TMenuEntry* entry = FindEntry(Menu, Item, ByPosition);
  if (entry == nullptr || Info == nullptr) return false;
  if (Info->fMask & (MIIM_FTYPE | MIIM_TYPE)) entry->Type = Info->fType;
  if (Info->fMask & MIIM_STATE) entry->State = Info->fState;
  if (Info->fMask & MIIM_ID) entry->ID = Info->wID;
  if (Info->fMask & MIIM_SUBMENU) entry->SubMenu = Info->hSubMenu;
  if (Info->fMask & MIIM_DATA) entry->Data = Info->dwItemData;
  if ((Info->fMask & (MIIM_STRING | MIIM_TYPE)) && Info->dwTypeData != nullptr) entry->Text = Info->dwTypeData;
  return true;
}

Integer GetMenuItemCount(HMENU Menu) {
  return IsMenu(Menu) ? static_cast<Integer>(Menu->Items.size()) : -1;
}

// Answers 0xFFFFFFFF both for a position outside the menu and for an item that opens a sub-menu,
// as neither has a command to report.
UINT GetMenuItemID(HMENU Menu, Integer Pos) {
  if (!IsMenu(Menu) || Pos < 0 || static_cast<std::size_t>(Pos) >= Menu->Items.size()) return 0xFFFFFFFF;
  const TMenuEntry& entry = Menu->Items[static_cast<std::size_t>(Pos)];
  return entry.SubMenu != nullptr ? 0xFFFFFFFF : entry.ID;
}

HMENU GetSubMenu(HMENU Menu, Integer Pos) {
  if (!IsMenu(Menu) || Pos < 0 || static_cast<std::size_t>(Pos) >= Menu->Items.size()) return nullptr;
  return Menu->Items[static_cast<std::size_t>(Pos)].SubMenu;
}

UINT GetMenuState(HMENU Menu, UINT ID, UINT Flags) {
  TMenuEntry* entry = FindEntry(Menu, ID, (Flags & MF_BYPOSITION) != 0);
  if (entry == nullptr) return 0xFFFFFFFF;
  UINT state = entry->State | (entry->Type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_MENUBREAK | MFT_MENUBARBREAK));
  // For a sub-menu the second byte carries its item count, so the state is first cut to its low
  // byte to make room. An otherwise plain item with 3 entries below it gives 3 << 8 combined with
  // MF_POPUP.
  if (entry->SubMenu != nullptr)
    state = (state & 0xFF) | MF_POPUP | (static_cast<UINT>(GetMenuItemCount(entry->SubMenu)) << 8);
  return state;
}

// Returns the length copied, without the terminator, or the full length when there is no buffer to
// fill. An item that is not found and an empty text both give 0.
Integer GetMenuString(HMENU Menu, UINT ID, Char* Buffer, Integer MaxCount, UINT Flags) {
  TMenuEntry* entry = FindEntry(Menu, ID, (Flags & MF_BYPOSITION) != 0);
  if (entry == nullptr) return 0;
  if (Buffer == nullptr || MaxCount <= 0) return static_cast<Integer>(entry->Text.size());
  std::size_t n = std::min<std::size_t>(entry->Text.size(), static_cast<std::size_t>(MaxCount - 1));
  std::copy_n(entry->Text.data(), n, Buffer);
  Buffer[n] = 0;
  return static_cast<Integer>(n);
}

namespace {
// Shared by DeleteMenu and RemoveMenu, which differ only in whether the sub-menu is destroyed with
// its entry.
bool TakeOut(HMENU Menu, UINT Position, UINT Flags, bool destroySubMenu) {
  HMENU holder = nullptr;
  TMenuEntry* entry = FindEntry(Menu, Position, (Flags & MF_BYPOSITION) != 0, &holder);
  if (entry == nullptr) return false;
  // Read before the erase, after which entry no longer points to the removed item.
  HMENU sub = entry->SubMenu;
  holder->Items.erase(holder->Items.begin() + (entry - holder->Items.data()));
  if (destroySubMenu) FreeMenu(sub);
  return true;
}
}  // namespace

bool DeleteMenu(HMENU Menu, UINT Position, UINT Flags) { return TakeOut(Menu, Position, Flags, true); }

bool RemoveMenu(HMENU Menu, UINT Position, UINT Flags) { return TakeOut(Menu, Position, Flags, false); }

// Sets or clears the check mark and returns the earlier MF_CHECKED bit, so 0 means it was
// unchecked. 0xFFFFFFFF means there is no such item.
DWORD CheckMenuItem(HMENU Menu, UINT ID, UINT Check) {
  TMenuEntry* entry = FindEntry(Menu, ID, (Check & MF_BYPOSITION) != 0);
  if (entry == nullptr) return 0xFFFFFFFF;
  DWORD previous = entry->State & MF_CHECKED;
  entry->State = (entry->State & ~MF_CHECKED) | (Check & MF_CHECKED);
  return previous;
}

// Replaces both disabling bits at once: flags with neither bit enable the item. The earlier bits
// come back, or 0xFFFFFFFF when the item is not found.
DWORD EnableMenuItem(HMENU Menu, UINT ID, UINT Enable) {
  TMenuEntry* entry = FindEntry(Menu, ID, (Enable & MF_BYPOSITION) != 0);
  if (entry == nullptr) return 0xFFFFFFFF;
  DWORD previous = entry->State & (MF_GRAYED | MF_DISABLED);
  entry->State = (entry->State & ~(MF_GRAYED | MF_DISABLED)) | (Enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

// Checks one item of the inclusive range and unchecks the others. With 10 to 12 and Check 11,
// items 10 and 12 lose their mark and 11 gets one that is drawn as a dot. Numbers without an item
// are skipped; the result tells whether Check itself was found.
bool CheckMenuRadioItem(HMENU Menu, UINT First, UINT Last, UINT Check, UINT Flags) {
  bool byPosition = (Flags & MF_BYPOSITION) != 0;
  bool found = false;
  for (UINT item = First; item <= Last; ++item) {
    TMenuEntry* entry = FindEntry(Menu, item, byPosition);
    if (entry == nullptr) continue;
    bool on = item == Check;
    found = found || on;
    entry->State = on ? (entry->State | MFS_CHECKED) : (entry->State & ~MFS_CHECKED);
    if (on) entry->Type |= MFT_RADIOCHECK;
  }
  return found;
}

bool SetMenuDefaultItem(HMENU Menu, UINT Item, UINT ByPos) {
  if (!IsMenu(Menu)) return false;
  // At most one item of a menu is the default, so the old one is cleared first. This happens even
  // when the new item is then not found; 0xFFFFFFFF asks for the clearing alone.
  for (TMenuEntry& entry : Menu->Items) entry.State &= ~MFS_DEFAULT;
  if (Item == 0xFFFFFFFF) return true;
  TMenuEntry* entry = FindEntry(Menu, Item, ByPos != 0);
  if (entry == nullptr) return false;
  entry->State |= MFS_DEFAULT;
  return true;
}

// ---- Hotkeys -----------------------------------------------------------------------------------

String StripHotkey(const String& Text) {
  String result;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == cHotkeyPrefix) {
      // The unit after a prefix is copied unexamined, which turns a doubled prefix into one
      // literal character. With & as the prefix, "&Save && Exit" becomes "Save & Exit". A prefix
      // at the very end is dropped.
      if (i + 1 < Text.size()) result += Text[++i];
      continue;
    }
    result += Text[i];
  }
  return result;
}

// Finds the first prefix that is not doubled and returns the character after it in upper case, or
// 0 if there is none. With & as the prefix, "Cut && &Paste" gives P.
Char GetHotkey(const String& Text) {
  for (std::size_t i = 0; i + 1 < Text.size(); ++i) {
    if (Text[i] != cHotkeyPrefix) continue;
    if (Text[i + 1] == cHotkeyPrefix) {
      // Steps over the second half of the pair, so that it is not taken for the start of a hotkey.
      ++i;
      continue;
    }
    String key = AnsiUpperCase(Text.substr(i + 1, 1));
    return key[0];
  }
  return 0;
}

// ---- Drawing -----------------------------------------------------------------------------------

namespace {

constexpr Integer kGutter = 18;       // the column for check marks and small images
constexpr Integer kArrowColumn = 16;  // the sub-menu arrow (and right margin)
constexpr Integer kShortCutGap = 16;
constexpr Integer kSeparatorHeight = 9;
constexpr Integer kMenuBorder = 3;    // raised edge plus a pixel of menu colour

// Splits at the first tab: "Open", a tab and "Ctrl+O" give the caption "Open" here and "Ctrl+O" in
// ShortCutPart. Without a tab the whole text is caption.
String CaptionPart(const String& text) {
  std::size_t tab = text.find(u'\t');
  return tab == String::npos ? text : text.substr(0, tab);
}

String ShortCutPart(const String& text) {
  std::size_t tab = text.find(u'\t');
  return tab == String::npos ? String() : text.substr(tab + 1);
}

// Images 16 wide need 20 pixels with their margin and widen the column from 18 to 20.
// MeasureMenuItem and DrawMenuItem both use this, so the text starts where it was measured to
// start.
Integer GutterWidth(const TMenuItemLook& look) {
  return look.Images != nullptr ? std::max(kGutter, look.Images->Width() + 4) : kGutter;
}

void DrawCheck(TCanvas* canvas, const TRect& cell, bool radio, TColor color) {
  Integer cx = (cell.Left + cell.Right) / 2;
  Integer cy = (cell.Top + cell.Bottom) / 2;
  canvas->Pen()->SetColor(color);
  canvas->Brush()->SetColor(color);
  canvas->Brush()->SetStyle(bsSolid);
  if (radio) {
    canvas->Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
    return;
  }
  // The classic tick: three pixels thick, down-right then up-right.
  for (Integer row = 0; row < 3; ++row) {
    // For a cell centred on 9, 9 the first of the three strokes runs from 6, 8 down to 8, 10 and
    // up towards 13, 5; the other two repeat it one pixel lower each.
    canvas->MoveTo(cx - 3, cy - 1 + row);
    canvas->LineTo(cx - 1, cy + 1 + row);
    canvas->LineTo(cx + 4, cy - 4 + row);
  }
}

}  // namespace

TFont* MenuFont() { return ScreenObject()->MenuFont(); }

// The size an item needs with the canvas's current font. A caption 100 wide and 13 high, without
// images or shortcut, gives 18 + 4 + 100 + 16 = 138 wide and 19 high. The columns must agree with
// those in DrawMenuItem, or texts would be cut off or overlap.
TSize MeasureMenuItem(TCanvas* Canvas, const TMenuItemLook& Look) {
  // A separator asks for no width, so it never widens the menu.
  if (Look.Separator) return TSize{0, kSeparatorHeight};
  TFontStyles style = Canvas->Font()->Style();
  if (Look.Default) Canvas->Font()->SetStyle(style + TFontStyles{fsBold});
  TSize text = Canvas->TextExtent(StripHotkey(Look.Caption));
  Integer shortcut = Look.ShortCutText.empty() ? 0 : kShortCutGap + Canvas->TextWidth(Look.ShortCutText);
  // The shortcut is measured before the style goes back, because DrawMenuItem draws it in bold as
  // well for a default item. The restore keeps the bold from leaking into the next item measured
  // on this canvas.
  Canvas->Font()->SetStyle(style);
  Integer height = std::max(text.cy + 6, 17);
  if (Look.Images != nullptr) height = std::max(height, Look.Images->Height() + 4);
  return TSize{GutterWidth(Look) + 4 + text.cx + shortcut + kArrowColumn, height};
}

void DrawMenuItem(TCanvas* Canvas, const TRect& Rect, const TMenuItemLook& Look) {
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Brush()->SetColor(Look.Selected && !Look.Separator ? clHighlight : clMenu);
  Canvas->FillRect(Rect);
  if (Look.Separator) {
    // Two lines, shadow above highlight, look like a groove. In a row 9 high starting at 0 they
    // fall on 3 and 4.
    Integer y = Rect.Top + Rect.Height() / 2 - 1;
    Canvas->Pen()->SetColor(clBtnShadow);
    Canvas->MoveTo(Rect.Left + 1, y);
    Canvas->LineTo(Rect.Right - 1, y);
    Canvas->Pen()->SetColor(clBtnHighlight);
    Canvas->MoveTo(Rect.Left + 1, y + 1);
    Canvas->LineTo(Rect.Right - 1, y + 1);
    return;
  }
  TColor textColor = Look.Selected ? clHighlightText : clMenuText;
  TRect gutter(Rect.Left, Rect.Top, Rect.Left + GutterWidth(Look), Rect.Bottom);
  // An index outside the list, such as -1 for no image, counts as no image, and a checked item
  // then falls back to the tick or dot.
  bool image = Look.Images != nullptr && Look.ImageIndex >= 0 && Look.ImageIndex < Look.Images->Count();
  if (image) {
    Integer x = gutter.Left + (gutter.Width() - Look.Images->Width()) / 2;
    Integer y = gutter.Top + (gutter.Height() - Look.Images->Height()) / 2;
    if (Look.Checked) {
      // A checked item with an image shows the image in a sunken frame instead of a tick.
      TRect frame(x - 2, y - 2, x + Look.Images->Width() + 2, y + Look.Images->Height() + 2);
      DrawEdge(Canvas->Handle(), &frame, BDR_SUNKENOUTER, BF_RECT);
    }
    Look.Images->Draw(Canvas, x, y, Look.ImageIndex, !Look.Grayed);
  } else if (Look.Checked) {
    DrawCheck(Canvas, gutter, Look.Radio, Look.Grayed ? clBtnShadow : textColor);
  }

  // The text goes over the background filled above; a solid brush could paint boxes behind it.
  Canvas->Brush()->SetStyle(bsClear);
  TFontStyles style = Canvas->Font()->Style();
  if (Look.Default) Canvas->Font()->SetStyle(style + TFontStyles{fsBold});
  TRect text(gutter.Right + 4, Rect.Top, Rect.Right - kArrowColumn, Rect.Bottom);
  auto drawTexts = [&](const TRect& r, TColor color) {
    Canvas->Font()->SetColor(color);
    HDC dc = Canvas->Handle();
    SetBkMode(dc, TRANSPARENT);
    TRect caption = r;
    DrawText(dc, Look.Caption, caption, DT_LEFT | DT_SINGLELINE | DT_VCENTER | (Look.HideAccel ? DT_HIDEPREFIX : 0u));
    if (!Look.ShortCutText.empty()) {
      TRect shortcut = r;
      DrawText(dc, Look.ShortCutText, shortcut, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  };
  // A selected grey item skips the embossing and gets plain shadow-coloured text, since the
  // highlight copy is meant for the menu colour behind it.
  if (Look.Grayed && !Look.Selected) {
    // Classic embossed grey: a highlight copy one pixel down and right under the shadow text.
    TRect shifted = text;
    OffsetRect(shifted, 1, 1);
    // The light copy has to come first, so that the dark text covers it where the two overlap.
    drawTexts(shifted, clBtnHighlight);
    drawTexts(text, clBtnShadow);
  } else {
    drawTexts(text, Look.Grayed ? clBtnShadow : textColor);
  }
  Canvas->Font()->SetStyle(style);
  if (Look.SubMenu) {
    // The arrow sits in the column that the text rectangle leaves free: with the right edge at 200
    // it runs from 190 to its tip at 193.
    Integer x = Rect.Right - kArrowColumn / 2 - 2;
    Integer cy = (Rect.Top + Rect.Bottom) / 2;
    TColor arrow = Look.Grayed ? clBtnShadow : textColor;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(arrow);
    Canvas->Pen()->SetColor(arrow);
    Canvas->Polygon({TPoint(x, cy - 3), TPoint(x + 3, cy), TPoint(x, cy + 3)});
  }
}

// A canvas over the surface of an existing device context. It takes over that context's origins
// and clipping, so drawing with the same coordinates lands in the same place and stays within the
// same region.
TDCCanvas::TDCCanvas(HDC DC) : TCanvas(DC->Surface()) {
  HDC own = Handle();
  own->State().ViewportOrg = DC->State().ViewportOrg;
  own->State().WindowOrg = DC->State().WindowOrg;
  own->State().Clip = DC->State().Clip;
  // The fields above were written directly, so the context is told of it once all three are in
  // place.
  own->StateChanged();
}

// ---- Tracking ----------------------------------------------------------------------------------

namespace {

class TMenuTracker;

bool IsKeyMessage(UINT msg) {
  switch (msg) {
    case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_KEYUP: case WM_SYSKEYUP: case WM_CHAR: case WM_SYSCHAR:
    case CN_KEYDOWN: case CN_SYSKEYDOWN: case CN_KEYUP: case CN_CHAR: case CN_SYSCHAR:
      return true;
    default:
      return false;
  }
}

// The range includes the wheel. Callers that want to leave the wheel to normal handling test for
// it separately.
bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }

// One open level of a tracked menu: a popup window listing the items of one menu handle.
class TMenuPopup : public TCustomControl {
public:
  TMenuPopup(TMenuTracker* tracker, HMENU menu, Integer level);

  HMENU Menu() const { return FMenu; }
  Integer Level() const { return FLevel; }
  Integer Hot() const { return FHot; }
  Integer ItemCount() const { return static_cast<Integer>(FRects.size()); }
  // Item rectangles in client coordinates.
  TRect ItemRect(Integer index) const { return FRects.at(static_cast<std::size_t>(index)); }
  // The item under a client point, or -1.
  Integer ItemAt(TPoint point) const;
  void SetHot(Integer index);
  // Measures the items and sizes the window; the size it needs.
  TSize Layout();

  // Mouse, key and capture messages go to the tracker before the control's own handling (a
  // menu never takes the focus a click would give a control).
  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
  void FillNativeParams(TNativeWindowParams& Params) override;

private:
  TMenuTracker* FTracker;
  HMENU FMenu;
  Integer FLevel;
  // Index of the highlighted item in both FRects and the menu's Items; -1 while nothing is
  // highlighted. SetHot is the only place that changes it.
  Integer FHot = -1;
  // One rectangle for each menu entry, in the same order, filled by Layout. Items added to the
  // menu later have none until Layout runs again.
  std::vector<TRect> FRects;
};

// While a menu is open it takes the key messages meant for the focused control, and it closes
// when that control's window loses activation (another window or program was chosen) or is told
// to cancel modes. Both windows get their other messages as before.
class TKeyboardGrab : public TComponent {
public:
  explicit TKeyboardGrab(TMenuTracker* tracker);
  ~TKeyboardGrab() override { Release(); }
  void Release();

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  struct TSubclass {
    TWinControl* Control = nullptr;
    TWndMethod Saved;
  };
  // With keys set, the hook also diverts key messages to the tracker; without it, it only watches
  // for deactivation and cancelling.
  void Hook(TSubclass& subclass, TWinControl* control, bool keys);
  void Unhook(TSubclass& subclass);

  TMenuTracker* FTracker;
  TSubclass FFocus;
  TSubclass FTop;
};

// The state of one tracking, from Run's first message to its result. Input handlers never close
// the menu directly: they set FDone, and Run cleans up after the current message has been dealt
// with. With FBar set, the tracking serves a menu bar and can also end by naming the bar item to
// go on with.
class TMenuTracker {
public:
  TMenuTracker(HMENU menu, UINT flags, HWND owner, TMenuBarTracking* bar = nullptr)
      : FRootMenu(menu), FFlags(flags), FOwner(owner), FBar(bar) {}
  ~TMenuTracker();
  bool Done() const { return FDone; }

  // Shows the menu at the anchor (without a menu: a bar's menu mode) and loops until it closes;
  // the chosen command or 0.
  UINT Run(Integer x, Integer y);
  // Only raises the flag, so it may be called from inside any popup's message. FResult stays as it
  // is: 0 unless a command was chosen before.
  void Cancel() { FDone = true; }

  // Gives null for a level that is not open, which lets callers ask for Level() + 1 to learn
  // whether a sub-menu is showing.
  TMenuPopup* Popup(Integer level) const {
    return level >= 0 && static_cast<std::size_t>(level) < FPopups.size() ? FPopups[static_cast<std::size_t>(level)] : nullptr;
  }

  // Input, from the popups, the keyboard grab and the loop.
  void Mouse(UINT msg, TPoint screen);
  // True when the key was one the menu acts on (the others may still type a hotkey letter).
  bool Key(Word key);
  void Char(Char ch);
  void HandleKeyMessage(TMessage& message);

  // Owner notifications.
  LRESULT SendOwner(UINT msg, WPARAM wParam, LPARAM lParam) {
    return FOwner != nullptr && IsWindow(FOwner) ? SendMessage(FOwner, msg, wParam, lParam) : 0;
  }
  void NotifySelect(TMenuPopup* popup);
  bool OwnerDrawn(const TMenuEntry& entry) const { return (entry.Type & MFT_OWNERDRAW) != 0; }
  // Menus follow the keyboard cues of the window they serve: the owner when it is one of our
  // controls, else the one with the focus (where the keyboard that opens menus is).
  bool AccelHidden() const {
    TWinControl* control = FindControl(FOwner);
    return AccelTextFlags(control != nullptr ? control : FindControl(GetFocus())) != 0;
  }

private:
  bool Open(HMENU menu, Integer parentIndex, TRect anchor, bool beside);
  void CloseFrom(Integer level);
  void Choose(TMenuPopup* popup, Integer index);
  // Moves the highlight of the deepest level to the next selectable item.
  void Step(Integer delta);
  TMenuPopup* Deepest() const { return FPopups.empty() ? nullptr : FPopups.back(); }
  TMenuPopup* PopupAt(TPoint screen) const;
  void Collect();

  // Ends the tracking to go on with a bar item, dropped or highlighted in menu mode.
  void GoOnBar(Integer target, bool open, bool byKeyboard) {
    // The target is not checked against the bar's range: moving left from item 0 stores -1.
    FBar->Target = target;
    FBar->Open = open;
    FBar->ByKeyboard = byKeyboard;
    Cancel();
  }
  // Menu mode, where nothing is dropped: the bar's keys, and the messages of the hidden window
  // that holds the mouse (points on the screen) and gets the keys.
  bool BarKey(Word key);
  void HolderMessage(TMessage& message);

  HMENU FRootMenu;
  UINT FFlags;
  HWND FOwner;
  TMenuBarTracking* FBar;
  // The open levels, root first. An element's index equals its Level(), which holds because levels
  // are only added and removed at the end.
  std::vector<TMenuPopup*> FPopups;
  std::vector<TMenuPopup*> FClosed;  // freed by the loop, never inside their own messages
  std::unique_ptr<TKeyboardGrab> FGrab;
  bool FDone = false;
  UINT FResult = 0;
  UINT FLastKeyDown = 0;  // a CN_ key handled just before its WM_ twin arrives
  ::Char FLastChar = 0;
};

// The innermost running tracker, or null when no menu is open. It points to a local object in
// Track, which must put the outer value back before it returns.
TMenuTracker* ActiveTracker = nullptr;

// Grey items count as selectable: they can be highlighted, but Choose refuses to run them.
bool Selectable(const TMenuEntry& entry) { return (entry.Type & MFT_SEPARATOR) == 0; }

// ---- TMenuPopup ------------------------------------------------------------------------------

TMenuPopup::TMenuPopup(TMenuTracker* tracker, HMENU menu, Integer level)
    : TCustomControl(nullptr), FTracker(tracker), FMenu(menu), FLevel(level) {
  // Hidden until Open has measured and placed it, so that it does not show at a wrong position or
  // size.
  SetVisible(false);
  FStyle = WS_POPUP;
  SetControlStyle(TControlStyle{csOpaque});
  SetColor(clMenu);
}

void TMenuPopup::FillNativeParams(TNativeWindowParams& Params) {
  TCustomControl::FillNativeParams(Params);
  Params.Kind = nwkPopup;
  Params.Border = nbNone;
}

// Stacks the items below each other and returns the window size including the border. Items 19, 9
// and 19 high start at 3, 22 and 31 and end at 50, which makes the window 53 high. Owner-drawn
// items are measured by the owner.
TSize TMenuPopup::Layout() {
  // The window has not been placed or shown yet, so texts are measured on a small bitmap with the
  // same font that Paint uses.
  TBitmap scratch(1, 1);
  TCanvas* canvas = scratch.Canvas();
  canvas->Font()->Assign(MenuFont());
  FRects.clear();
  Integer width = 0;
  Integer y = kMenuBorder;
  for (const TMenuEntry& entry : FMenu->Items) {
    TSize size{0, 0};
    if (FTracker->OwnerDrawn(entry) && !(entry.Type & MFT_SEPARATOR)) {
      MEASUREITEMSTRUCT measure;
      measure.CtlType = ODT_MENU;
      measure.itemID = entry.ID;
      measure.itemData = entry.Data;
      FTracker->SendOwner(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
      size = TSize{static_cast<Integer>(measure.itemWidth), static_cast<Integer>(measure.itemHeight)};
    }
    // Covers ordinary items and separators, and also an owner-drawn item whose owner reported
    // height 0; that one gets the standard height and keeps the owner's width if it is larger.
    if (size.cy == 0) {
      TMenuItemLook look;
      look.Caption = CaptionPart(entry.Text);
      look.ShortCutText = ShortCutPart(entry.Text);
      look.Separator = (entry.Type & MFT_SEPARATOR) != 0;
      look.Default = (entry.State & MFS_DEFAULT) != 0;
      look.SubMenu = entry.SubMenu != nullptr;
      TSize measured = MeasureMenuItem(canvas, look);
      size.cy = measured.cy;
      size.cx = std::max(size.cx, measured.cx);
    }
    FRects.push_back(TRect(kMenuBorder, y, kMenuBorder, y + size.cy));
    width = std::max(width, size.cx);
    y += size.cy;
  }
  width = std::max(width, 80);
  // The right edges wait until here because the common width is known only after the last item.
  for (TRect& r : FRects) r.Right = kMenuBorder + width;
  return TSize{width + 2 * kMenuBorder, y + kMenuBorder};
}

Integer TMenuPopup::ItemAt(TPoint point) const {
  for (std::size_t i = 0; i < FRects.size(); ++i)
    if (PtInRect(FRects[i], point)) return static_cast<Integer>(i);
  return -1;
}

void TMenuPopup::SetHot(Integer index) {
  // Mouse moves within one item arrive here again and again; without this test each would repaint
  // the menu and notify the owner.
  if (index == FHot) return;
  // The old index is checked because the menu may have lost items since it was highlighted.
  if (FHot >= 0 && static_cast<std::size_t>(FHot) < FMenu->Items.size()) FMenu->Items[FHot].State &= ~MFS_HILITE;
  FHot = index;
  if (FHot >= 0) FMenu->Items[FHot].State |= MFS_HILITE;
  Invalidate();
  // Comes after the state change, so that the flags sent to the owner already include MF_HILITE
  // for the new item.
  FTracker->NotifySelect(this);
}

void TMenuPopup::Paint() {
  TCanvas* canvas = Canvas();
  TRect client(0, 0, Width(), Height());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(clMenu);
  canvas->FillRect(client);
  DrawEdge(canvas->Handle(), &client, EDGE_RAISED, BF_RECT);
  canvas->Font()->Assign(MenuFont());
  const bool hideAccel = FTracker->AccelHidden();
  // Bounded by both lists, as the menu can change between Layout and a later repaint.
  for (std::size_t i = 0; i < FRects.size() && i < FMenu->Items.size(); ++i) {
    const TMenuEntry& entry = FMenu->Items[i];
    bool selected = static_cast<Integer>(i) == FHot;
    bool grayed = (entry.State & MFS_GRAYED) != 0;
    if (FTracker->OwnerDrawn(entry) && !(entry.Type & MFT_SEPARATOR)) {
      DRAWITEMSTRUCT draw;
      draw.CtlType = ODT_MENU;
      draw.itemID = entry.ID;
      draw.itemAction = ODA_DRAWENTIRE;
      draw.itemState = (selected ? ODS_SELECTED : 0u) | (grayed ? ODS_GRAYED | ODS_DISABLED : 0u) |
                       ((entry.State & MFS_CHECKED) ? ODS_CHECKED : 0u) |
                       ((entry.State & MFS_DEFAULT) ? ODS_DEFAULT : 0u) | (hideAccel ? ODS_NOACCEL : 0u);
      // For a menu item this field carries the menu's handle instead of a window's, as Windows
      // defines it for ODT_MENU.
      draw.hwndItem = reinterpret_cast<HWND>(FMenu);
      draw.hDC = canvas->Handle();
      draw.rcItem = FRects[i];
      draw.itemData = entry.Data;
      FTracker->SendOwner(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
      continue;
    }
    TMenuItemLook look;
    look.Caption = CaptionPart(entry.Text);
    look.ShortCutText = ShortCutPart(entry.Text);
    look.Separator = (entry.Type & MFT_SEPARATOR) != 0;
    look.Checked = (entry.State & MFS_CHECKED) != 0;
    look.Radio = (entry.Type & MFT_RADIOCHECK) != 0;
    look.Grayed = grayed;
    look.Default = (entry.State & MFS_DEFAULT) != 0;
    look.Selected = selected;
    look.SubMenu = entry.SubMenu != nullptr;
    look.HideAccel = hideAccel;
    DrawMenuItem(canvas, FRects[i], look);
  }
}

void TMenuPopup::WndProc(TMessage& Message) {
  if (IsMouseMessage(Message.Msg) && Message.Msg != WM_MOUSEWHEEL) {
    TPoint client(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
    // The menu has the mouse captured, so points may lie outside this window. The tracker gets
    // screen coordinates and finds the level under the pointer itself.
    FTracker->Mouse(Message.Msg, ClientToScreen(client));
    Message.Result = 0;
    return;
  }
  if (Message.Msg == WM_CAPTURECHANGED || Message.Msg == WM_CANCELMODE) {
    // Someone else took the mouse: the menu gives up, as a system menu would.
    if (Message.Msg == WM_CANCELMODE || reinterpret_cast<HWND>(Message.LParam) != Handle()) FTracker->Cancel();
    return;
  }
  if (IsKeyMessage(Message.Msg)) {
    FTracker->HandleKeyMessage(Message);
    return;
  }
  TCustomControl::WndProc(Message);
}

// ---- TKeyboardGrab ---------------------------------------------------------------------------

TKeyboardGrab::TKeyboardGrab(TMenuTracker* tracker) : TComponent(nullptr), FTracker(tracker) {
  // With no focused control nothing is hooked; key messages that Run's loop reads reach the
  // tracker either way.
  TWinControl* focus = FindControl(GetFocus());
  if (focus == nullptr) return;
  TWinControl* top = focus;
  while (top->Parent() != nullptr) top = top->Parent();
  Hook(FFocus, focus, true);
  if (top != focus) Hook(FTop, top, false);
  else FTop = FFocus;
}

void TKeyboardGrab::Hook(TSubclass& subclass, TWinControl* control, bool keys) {
  subclass.Control = control;
  subclass.Saved = control->WindowProc;
  // Asks to be told when the control is destroyed, so that Notification can drop the pointer
  // before Unhook would write to a dead control.
  control->FreeNotification(this);
  // The handler holds a reference to the subclass record, so FFocus and FTop must stay where they
  // are while hooked. The grab therefore has to outlive its hooks, which its destructor ensures by
  // calling Release.
  control->WindowProc = [this, &subclass, keys](TMessage& Message) {
    // Keys that arrive after the menu ended (read in one batch with the key that ended it) are
    // the focused control's again.
    if (keys && IsKeyMessage(Message.Msg) && !FTracker->Done()) {
      FTracker->HandleKeyMessage(Message);
      return;
    }
    if ((Message.Msg == WM_ACTIVATE && LoWord(Message.WParam) == WA_INACTIVE) || Message.Msg == WM_CANCELMODE)
      FTracker->Cancel();
    subclass.Saved(Message);
  };
}

void TKeyboardGrab::Unhook(TSubclass& subclass) {
  if (subclass.Control == nullptr) return;
  subclass.Control->WindowProc = subclass.Saved;
  subclass.Control->RemoveFreeNotification(this);
  subclass.Control = nullptr;
}

// Can run more than once: Unhook clears each control it restores and ignores a null one.
void TKeyboardGrab::Release() {
  // The focused control's hook also serves its top level when they are one window.
  if (FTop.Control != FFocus.Control) Unhook(FTop);
  Unhook(FFocus);
  FTop.Control = nullptr;
}

void TKeyboardGrab::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FFocus.Control || AComponent == FTop.Control) {
    // The control is going away, so its handler is not restored; forgetting the pointer is enough.
    // The menu closes because the window it took its keys from is gone.
    if (AComponent == FFocus.Control) FFocus.Control = nullptr;
    if (AComponent == FTop.Control) FTop.Control = nullptr;
    FTracker->Cancel();
  }
}

// ---- TMenuTracker ----------------------------------------------------------------------------

TMenuTracker::~TMenuTracker() {
  // The hooks call into this tracker, so they go before the popups do. The destructor also covers
  // the case where Run was left by an exception and did not close anything.
  FGrab.reset();
  CloseFrom(0);
  Collect();
}

// Frees popups closed earlier. Run calls it between messages, when a popup that closed itself
// while handling input is no longer in its own method.
void TMenuTracker::Collect() {
  for (TMenuPopup* popup : FClosed) delete popup;
  FClosed.clear();
}

// Opens one more level. With beside set, anchor is the parent item on the screen; otherwise its
// corner is the point asked for, shifted by the alignment flags. False means there was nothing to
// show.
bool TMenuTracker::Open(HMENU menu, Integer parentIndex, TRect anchor, bool beside) {
  // The owner may fill the menu while handling this message, so the test for an empty menu must
  // come after it. TPM_NONOTIFY silences it for sub-menus only.
  if (!(FFlags & TPM_NONOTIFY) || FPopups.empty())
    SendOwner(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MakeLParam(parentIndex, 0));
  if (!IsMenu(menu) || menu->Items.empty()) return false;
  auto* popup = new TMenuPopup(this, menu, static_cast<Integer>(FPopups.size()));
  TSize size = popup->Layout();
  TRect screen = WindowSystem().ScreenRect();
  Integer x = anchor.Left;
  Integer y = anchor.Top;
  if (beside) {
    // A sub-menu opens to the right of its item, or to the left when there is no room.
    x = anchor.Right - 3;
    // Raised by the border, so the sub-menu's first item lines up with the item that opened it.
    y = anchor.Top - kMenuBorder;
    // On a screen 1000 wide, a sub-menu 150 wide next to an item from 780 to 900 would span 897 to
    // 1047, so it opens at 780 - 150 + 3 = 633 instead.
    if (x + size.cx > screen.Right) x = anchor.Left - size.cx + 3;
    if (y + size.cy > screen.Bottom) y = std::max(screen.Top, screen.Bottom - size.cy);
  } else {
    if (FFlags & TPM_RIGHTALIGN) x -= size.cx;
    else if (FFlags & TPM_CENTERALIGN) x -= size.cx / 2;
    if (FFlags & TPM_BOTTOMALIGN) y -= size.cy;
    else if (FFlags & TPM_VCENTERALIGN) y -= size.cy / 2;
    if (x + size.cx > screen.Right) x = screen.Right - size.cx;
    // Flips the menu above the point if it fits there, otherwise pushes it up to the bottom edge.
    // On a screen 768 high, a menu 200 high asked for at 700 opens at 500.
    if (y + size.cy > screen.Bottom) y = y - size.cy >= screen.Top ? y - size.cy : screen.Bottom - size.cy;
  }
  // The last word goes to the left and top edges, so a menu larger than the screen still shows its
  // first items.
  x = std::max(x, screen.Left);
  y = std::max(y, screen.Top);
  popup->SetBounds(x, y, size.cx, size.cy);
  // On the stack before it is shown, so that Popup and PopupAt already find it should showing it
  // bring in messages.
  FPopups.push_back(popup);
  popup->SetVisible(true);
  return true;
}

// Closes the given level and those below it, deepest first; 0 closes everything. The windows are
// only hidden and put aside, because the call may come from a message of the very popup being
// closed.
void TMenuTracker::CloseFrom(Integer level) {
  while (static_cast<Integer>(FPopups.size()) > std::max(level, 0)) {
    TMenuPopup* popup = FPopups.back();
    FPopups.pop_back();
    popup->SetVisible(false);
    FClosed.push_back(popup);
  }
}

// Tells the owner which item is highlighted. Clearing the highlight sends nothing.
void TMenuTracker::NotifySelect(TMenuPopup* popup) {
  if (FFlags & TPM_NONOTIFY) return;
  Integer hot = popup->Hot();
  if (hot < 0) return;
  const TMenuEntry& entry = popup->Menu()->Items[static_cast<std::size_t>(hot)];
  UINT flags = entry.State & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT);
  if (entry.Type & MFT_OWNERDRAW) flags |= MF_OWNERDRAW;
  if (entry.Type & MFT_SEPARATOR) flags |= MF_SEPARATOR;
  UINT id = entry.ID;
  if (entry.SubMenu != nullptr) {
    flags |= MF_POPUP;
    // WM_MENUSELECT names an item with a sub-menu by its position, since it has no command of its
    // own.
    id = static_cast<UINT>(hot);
  }
  SendOwner(WM_MENUSELECT, MakeWParam(static_cast<Integer>(id), static_cast<Integer>(flags)),
            reinterpret_cast<LPARAM>(popup->Menu()));
}

void TMenuTracker::Choose(TMenuPopup* popup, Integer index) {
  const TMenuEntry& entry = popup->Menu()->Items[static_cast<std::size_t>(index)];
  if (!Selectable(entry)) return;
  if (entry.SubMenu != nullptr) {
    // Does nothing when this sub-menu is already open. Mouse moves over the item come here each
    // time and would otherwise keep closing and reopening it.
    if (Popup(popup->Level() + 1) == nullptr || Popup(popup->Level() + 1)->Menu() != entry.SubMenu) {
      CloseFrom(popup->Level() + 1);
      TRect item = popup->ItemRect(index);
      TPoint topLeft = popup->ClientToScreen(TPoint(item.Left, item.Top));
      Open(entry.SubMenu, index, TRect(topLeft.X, topLeft.Y, topLeft.X + item.Width(), topLeft.Y + item.Height()), true);
    }
    return;
  }
  // A grey command leaves the menu open, as if nothing had been chosen.
  if (entry.State & MFS_GRAYED) return;
  FResult = entry.ID;
  FDone = true;
}

TMenuPopup* TMenuTracker::PopupAt(TPoint screen) const {
  // Searched from the deepest level up, because a sub-menu overlaps its parent by a few pixels and
  // lies on top of it.
  for (auto it = FPopups.rbegin(); it != FPopups.rend(); ++it)
    if (PtInRect((*it)->BoundsRect(), screen)) return *it;
  return nullptr;
}

// Handles one mouse message at a screen point. Moving or pressing highlights an item and opens its
// sub-menu; a command runs only on release, so a menu can be opened, dragged through and released
// in one gesture.
void TMenuTracker::Mouse(UINT msg, TPoint screen) {
  if (FDone) return;
  const bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN ||
                     msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  const Integer barItem = FBar != nullptr && FBar->HitTest ? FBar->HitTest(screen) : -1;
  if (FPopups.empty()) {
    // Menu mode: a left press on a bar item drops it; any other press leaves the menus.
    if (press && barItem >= 0 && msg == WM_LBUTTONDOWN) GoOnBar(barItem, true, false);
    else if (press) Cancel();
    return;
  }
  TMenuPopup* popup = PopupAt(screen);
  if (popup == nullptr) {
    // Moving along the bar while a menu is open drops the neighbouring item. Releases are left
    // out, so letting go of the button over another bar item switches nothing.
    if (barItem >= 0 && barItem != FBar->Current && msg != WM_LBUTTONUP && msg != WM_RBUTTONUP) {
      GoOnBar(barItem, true, false);
      return;
    }
    // A press outside every level (or on the bar's open item) closes the menu; moves and
    // releases outside change nothing.
    if (press) Cancel();
    return;
  }
  Integer index = popup->ItemAt(popup->ScreenToClient(screen));
  // The right button picks items only if the caller asked for it with TPM_RIGHTBUTTON.
  const bool release = msg == WM_LBUTTONUP || (msg == WM_RBUTTONUP && (FFlags & TPM_RIGHTBUTTON));
  if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN) {
    // A separator counts as empty space for highlighting.
    if (index >= 0 && !Selectable(popup->Menu()->Items[static_cast<std::size_t>(index)])) index = -1;
    if (index < 0 && Popup(popup->Level() + 1) != nullptr) return;  // keep the path to an open sub-menu
    popup->SetHot(index);
    if (index >= 0) {
      const TMenuEntry& entry = popup->Menu()->Items[static_cast<std::size_t>(index)];
      if (entry.SubMenu != nullptr) Choose(popup, index);
      else CloseFrom(popup->Level() + 1);
    }
    return;
  }
  if (release && index >= 0) Choose(popup, index);
}

void TMenuTracker::Step(Integer delta) {
  TMenuPopup* popup = Deepest();
  if (popup == nullptr) return;
  Integer count = popup->ItemCount();
  Integer index = popup->Hot();
  // At most one round, so a menu made up of separators ends the loop without a highlight.
  for (Integer tries = 0; tries < count; ++tries) {
    // Adding count keeps the remainder from going negative: up from item 0 of 3 gives (0 - 1 + 3)
    // % 3 = 2. With nothing highlighted, down starts at the first item and up at the last.
    index = index < 0 ? (delta > 0 ? 0 : count - 1) : (index + delta + count) % count;
    if (Selectable(popup->Menu()->Items[static_cast<std::size_t>(index)])) {
      popup->SetHot(index);
      return;
    }
  }
}

bool TMenuTracker::Key(Word key) {
  // Once the menu has ended, a key still counts as acted on, so it does not go on to produce a
  // character.
  if (FDone) return true;
  TMenuPopup* popup = Deepest();
  if (popup == nullptr) return FBar != nullptr ? BarKey(key) : true;
  switch (key) {
    case VK_DOWN: Step(1); break;
    case VK_UP: Step(-1); break;
    case VK_HOME:
      // Dropping the highlight makes Step begin at the edge, where it also skips separators.
      popup->SetHot(-1);
      Step(1);
      break;
    case VK_END:
      popup->SetHot(-1);
      Step(-1);
      break;
    case VK_RIGHT:
      if (popup->Hot() >= 0 && popup->Menu()->Items[static_cast<std::size_t>(popup->Hot())].SubMenu != nullptr) {
        Choose(popup, popup->Hot());
        // Once Choose has opened the sub-menu, that is the deepest level, so this highlights its
        // first selectable item.
        Step(1);
      } else if (FBar != nullptr) {
        GoOnBar(FBar->Current + 1, true, true);
      }
      break;
    case VK_LEFT:
      // On the first level of a menu without a bar, the key is taken but does nothing.
      if (popup->Level() > 0) CloseFrom(popup->Level());
      else if (FBar != nullptr) GoOnBar(FBar->Current - 1, true, true);
      break;
    case VK_ESCAPE:
      if (popup->Level() > 0) CloseFrom(popup->Level());
      else if (FBar != nullptr) GoOnBar(FBar->Current, false, true);  // back to menu mode on its bar item
      else Cancel();
      break;
    case VK_RETURN:
      if (popup->Hot() >= 0) {
        // Read before Choose, which may send messages to the owner and change which level is
        // deepest.
        bool sub = popup->Menu()->Items[static_cast<std::size_t>(popup->Hot())].SubMenu != nullptr;
        Choose(popup, popup->Hot());
        if (sub) Step(1);
      }
      break;
    case VK_MENU:
    case VK_F10:
      Cancel();
      break;
    default:
      return false;
  }
  return true;
}

// Keys in menu mode. Left and right only move the highlight along the bar, while down, up and
// Enter drop the current item. Other keys return false so that their character can follow and pick
// a bar item by hotkey.
bool TMenuTracker::BarKey(Word key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      GoOnBar(FBar->Current + (key == VK_RIGHT ? 1 : -1), false, true);
      return true;
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
      GoOnBar(FBar->Current, true, true);
      return true;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
      Cancel();
      return true;
    default:
      return false;
  }
}

void TMenuTracker::Char(::Char ch) {
  // Control characters such as those of Enter and Escape are dropped here, as Key has already
  // dealt with those keys.
  if (FDone || ch < u' ') return;
  ::Char wanted = AnsiUpperCase(String(1, ch))[0];
  TMenuPopup* popup = Deepest();
  if (popup == nullptr) {
    const Integer item = FBar != nullptr && FBar->ItemOfHotkey ? FBar->ItemOfHotkey(wanted) : -1;
    if (item >= 0) GoOnBar(item, true, true);
    else WindowSystem().Beep();
    return;
  }
  std::vector<Integer> matches;
  const std::vector<TMenuEntry>& items = popup->Menu()->Items;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (Selectable(items[i]) && !(items[i].Type & MFT_OWNERDRAW) && GetHotkey(CaptionPart(items[i].Text)) == wanted)
      matches.push_back(static_cast<Integer>(i));
  // A letter that belongs to one item picks it at once; a shared letter only moves the highlight.
  if (matches.size() == 1) {
    popup->SetHot(matches[0]);
    bool sub = items[static_cast<std::size_t>(matches[0])].SubMenu != nullptr;
    Choose(popup, matches[0]);
    if (sub) Step(1);
    return;
  }
  if (matches.size() > 1) {
    // Several items share the letter: each press moves to the next of them.
    auto next = std::upper_bound(matches.begin(), matches.end(), popup->Hot());
    popup->SetHot(next == matches.end() ? matches.front() : *next);
    return;
  }
  // No item has this letter, so the owner decides: the high word of its answer is the action, the
  // low word an item position. Without an owner the answer is 0, which ends in the beep.
  LRESULT answer = SendOwner(WM_MENUCHAR, MakeWParam(ch, MF_POPUP), reinterpret_cast<LPARAM>(popup->Menu()));
  Integer index = LoWord(static_cast<std::uintptr_t>(answer));
  switch (HiWord(static_cast<std::uintptr_t>(answer))) {
    case MNC_EXECUTE:
      if (index < popup->ItemCount()) {
        popup->SetHot(index);
        Choose(popup, index);
      }
      break;
    case MNC_SELECT:
      if (index < popup->ItemCount()) popup->SetHot(index);
      break;
    case MNC_CLOSE:
      Cancel();
      break;
    default:
      WindowSystem().Beep();
      break;
  }
}

// One key press can arrive twice, as a CN_ message and as its WM_ twin. The CN_ message acts and
// remembers the key, and the twin only clears that memory. A Down key thus moves one item, whether
// it comes as a pair or as a WM_ message alone.
void TMenuTracker::HandleKeyMessage(TMessage& message) {
  message.Result = 1;
  switch (message.Msg) {
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      FLastKeyDown = static_cast<UINT>(message.WParam);
      // A key the menu does not act on is left unhandled so that its character follows (the
      // pipeline drops the characters of a handled key); its WM_ twin is eaten below.
      message.Result = Key(static_cast<Word>(message.WParam)) ? 1 : 0;
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The pipeline may follow a handled CN_ message with its WM_ twin: one key, one step.
      if (FLastKeyDown == message.WParam) FLastKeyDown = 0;
      else Key(static_cast<Word>(message.WParam));
      break;
    case CN_CHAR:
    case CN_SYSCHAR:
      FLastChar = static_cast<::Char>(message.WParam);
      Char(static_cast<::Char>(message.WParam));
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      if (FLastChar != 0 && FLastChar == static_cast<::Char>(message.WParam)) FLastChar = 0;
      else Char(static_cast<::Char>(message.WParam));
      break;
    default:
      // Releasing a key forgets both memories, so a twin that never came cannot swallow the next
      // press of the same key.
      FLastKeyDown = 0;
      FLastChar = 0;
      break;
  }
}

// Takes the place of the popup's WndProc while nothing is dropped. The points are screen
// coordinates already and go to Mouse unconverted.
void TMenuTracker::HolderMessage(TMessage& message) {
  if (IsMouseMessage(message.Msg)) Mouse(message.Msg, TPoint(GetXLParam(message.LParam), GetYLParam(message.LParam)));
  else if (IsKeyMessage(message.Msg) && FDone)  // read in one batch with the key that ended the menu
    DeliverKeyMessage(FindControl(GetFocus()), message.Msg, message.WParam, message.LParam);
  else if (IsKeyMessage(message.Msg)) HandleKeyMessage(message);
  else if (message.Msg == WM_CAPTURECHANGED || message.Msg == WM_CANCELMODE) Cancel();
}

UINT TMenuTracker::Run(Integer x, Integer y) {
  SendOwner(WM_ENTERMENULOOP, 1, 0);
  if (FRootMenu != nullptr && !Open(FRootMenu, 0, TRect(x, y, x, y), false)) {
    // The owner was told that a menu loop began, so it is told of the end even though nothing
    // opened. No capture or keyboard has been taken yet.
    SendOwner(WM_EXITMENULOOP, 1, 0);
    return 0;
  }
  if (FBar != nullptr && FBar->SelectFirst) Step(1);
  // The open menu's window holds the mouse; in menu mode, with nothing dropped, a hidden window
  // does, which the keys reach too.
  const HWND previousCapture = GetCapture();
  std::unique_ptr<TDragTracker> holder;
  if (FPopups.empty()) holder = std::make_unique<TDragTracker>([this](TMessage& Message) { HolderMessage(Message); });
  else SetCapture(FPopups.front()->Handle());
  const HWND capture = holder != nullptr ? holder->Handle() : FPopups.front()->Handle();
  FGrab = std::make_unique<TKeyboardGrab>(this);
  // As popup menus do, the menu takes the pointer with the keyboard until its window goes: keys
  // typed while another program has the focus (the drop menu of its drag) pick from it, and a
  // press outside the program's windows reaches it and closes it.
  if (TNativeWindow* native = FPopups.empty() ? nullptr : FPopups.front()->NativeWindow()) native->TakeInput();
  while (!FDone) {
    // Done at the start of each round, when the message that closed a popup has been fully
    // handled.
    Collect();
    MSG msg;
    if (!PeekMessage(msg, nullptr, 0, 0, PM_REMOVE)) {
      // Sleeps until something arrives, so an idle open menu does not spin.
      if (!FDone) WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The quit belongs to the loop outside the menu.
      PostQuitMessage(static_cast<int>(msg.wParam));
      Cancel();
      break;
    }
    // Keys go straight to the tracker whatever window they were meant for, and are not dispatched.
    if (IsKeyMessage(msg.message)) {
      TMessage message{msg.message, msg.wParam, msg.lParam, 0};
      HandleKeyMessage(message);
      continue;
    }
    if (IsMouseMessage(msg.message) && msg.message != WM_MOUSEWHEEL) {
      TWinControl* target = FindControl(msg.hwnd);
      bool ours = std::find(FPopups.begin(), FPopups.end(), target) != FPopups.end();
      // A popup's own mouse messages, and those of a window that is no control here, are
      // dispatched normally below; for a popup they then reach Mouse through its WndProc.
      if (!ours && target != nullptr) {
        // Posted to a window under the menu: a press there closes the menu and goes no further.
        TPoint client(GetXLParam(msg.lParam), GetYLParam(msg.lParam));
        Mouse(msg.message, target->ClientToScreen(client));
        continue;
      }
    }
    DispatchMessage(msg);
  }
  // The focused control gets its own handler back before the popups are hidden and the owner is
  // told of the end.
  FGrab.reset();
  // Released only while it is still the menu's. If another window has taken the mouse meanwhile,
  // that window keeps it.
  if (GetCapture() == capture) {
    ReleaseCapture();
    if (previousCapture != nullptr && IsWindow(previousCapture)) SetCapture(previousCapture);
  }
  holder.reset();
  CloseFrom(0);
  // Flags of 0xFFFF with no menu are the Windows signal that the menu has closed, on which an
  // owner can clear a hint it shows for the highlighted item.
  if (!(FFlags & TPM_NONOTIFY)) SendOwner(WM_MENUSELECT, MakeWParam(0, 0xFFFF), 0);
  SendOwner(WM_EXITMENULOOP, 1, 0);
  return FResult;
}

}  // namespace

namespace {
UINT Track(HMENU Menu, UINT Flags, Integer X, Integer Y, HWND Owner, TMenuBarTracking* Bar) {
  TMenuTracker tracker(Menu, Flags, Owner, Bar);
  TMenuTracker* outer = ActiveTracker;
  ActiveTracker = &tracker;
  UINT command = 0;
  try {
    command = tracker.Run(X, Y);
  } catch (...) {
    // Without this an exception would leave ActiveTracker pointing to a tracker that no longer
    // exists, and no menu could be opened normally after that.
    ActiveTracker = outer;
    throw;
  }
  ActiveTracker = outer;
  return command;
}
}  // namespace

// Returns after the menu has closed. With TPM_RETURNCMD the result is the chosen command, 0 for
// none; otherwise it is 1 once tracking has run, even if nothing was chosen. The two unnamed
// parameters are ignored.
Integer TrackPopupMenu(HMENU Menu, UINT Flags, Integer X, Integer Y, Integer, HWND Owner, const TRect*) {
  if (!IsMenu(Menu)) return 0;
  // While one menu is open a second one is refused, unless the caller allows nesting with
  // TPM_RECURSE.
  if (ActiveTracker != nullptr && !(Flags & TPM_RECURSE)) return 0;
  UINT command = Track(Menu, Flags, X, Y, Owner, nullptr);
  if (Flags & TPM_RETURNCMD) return static_cast<Integer>(command);
  // Posted rather than sent, so the owner handles the command after this call has returned.
  if (command != 0 && !(Flags & TPM_NONOTIFY) && Owner != nullptr) PostMessage(Owner, WM_COMMAND, command, 0);
  return 1;
}

Integer TrackMenuBarItem(HMENU Menu, Integer X, Integer Y, HWND Owner, TMenuBarTracking& Bar) {
  // Cleared first, so that a target found afterwards was set by this tracking. The caller can tell
  // going on with another bar item from a plain close, as both return 0.
  Bar.Target.reset();
  if (!IsMenu(Menu) || ActiveTracker != nullptr) return 0;
  return static_cast<Integer>(Track(Menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, X, Y, Owner, &Bar));
}

// Menu mode with nothing dropped: passing no menu makes Run skip Open and let a hidden window hold
// the mouse. The outcome is read from Bar.Target.
void TrackMenuBar(HWND Owner, TMenuBarTracking& Bar) {
  Bar.Target.reset();
  // There is no popup whose first item could be highlighted.
  Bar.SelectFirst = false;
  if (ActiveTracker == nullptr) Track(nullptr, TPM_RETURNCMD, 0, 0, Owner, &Bar);
}

// Ends the innermost menu. It only raises the tracker's flag; the windows close when control is
// back in Run's loop.
bool EndMenu() {
  if (ActiveTracker == nullptr) return false;
  ActiveTracker->Cancel();
  return true;
}

bool MenuTracking() { return ActiveTracker != nullptr; }

// Level 0 is the first popup, and each sub-menu adds one. Null when that level is not open. The
// tracker owns the window and frees it after closing, so the pointer must not be kept.
TCustomControl* TrackedMenuWindow(Integer Level) {
  return ActiveTracker != nullptr ? ActiveTracker->Popup(Level) : nullptr;
}

HMENU TrackedMenu(Integer Level) {
  TMenuPopup* popup = ActiveTracker != nullptr ? ActiveTracker->Popup(Level) : nullptr;
  return popup != nullptr ? popup->Menu() : nullptr;
}

// The rectangle is in the client coordinates of that level's window; a level or index that does
// not exist gives a default rectangle.
TRect TrackedMenuItemRect(Integer Level, Integer Index) {
  TMenuPopup* popup = ActiveTracker != nullptr ? ActiveTracker->Popup(Level) : nullptr;
  if (popup == nullptr || Index < 0 || Index >= popup->ItemCount()) return TRect();
  return popup->ItemRect(Index);
}
