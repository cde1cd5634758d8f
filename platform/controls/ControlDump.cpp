/*
 * Builds a text snapshot of the controls on screen and can write it to a file. ControlDumpText
 * walks the forms that are showing, DumpControl recurses through their children, and DumpItems
 * adds parts that are not controls themselves, such as list items or column titles. The levels of
 * a tracked menu come last, and all of these paths append to one string through Line, which
 * formats a single object. The state is read afresh on each call; only the path from the
 * environment is kept.
 */
#include "platform/controls/ControlDump.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/controls/ComboBox.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/Forms.h"
#include "platform/controls/ListView.h"
#include "platform/controls/MenuWindow.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/WindowSystem.h"
#include "platform/system/NumberText.h"

namespace {

// Works on the UTF-8 bytes: quotes, backslashes and control characters are escaped, and bytes from
// 0x80 up pass unchanged, so a multi-byte character stays whole. An empty text gives a pair of
// quotes.
std::string JsonString(const String& text) {
  std::string out = "\"";
  for (char c : UTF8Encode(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below
        // 0x20 without the cast.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string Line(const String& form, const String& name, const String& className, const String& parent,
                 const String& text, const TRect& r, bool enabled, bool visible, bool focused = false) {
  return "{\"form\":" + JsonString(form) + ",\"name\":" + JsonString(name) + ",\"class\":" + JsonString(className) +
         ",\"parent\":" + JsonString(parent) + ",\"text\":" + JsonString(text) +
         ",\"left\":" + std::to_string(r.Left) + ",\"top\":" + std::to_string(r.Top) +
         ",\"width\":" + std::to_string(r.Width()) + ",\"height\":" + std::to_string(r.Height()) +
         ",\"enabled\":" + (enabled ? "true" : "false") + ",\"visible\":" + (visible ? "true" : "false") +
         ",\"focused\":" + (focused ? "true" : "false") + "}\n";
}

// The rows of a dropped combo list in view, across the list's client area (left of its scroll bar).
void DumpDroppedRows(std::string& out, const String& form, TCustomComboBox* combo) {
  TRect client;
  TPoint origin(0, 0);
  // Without the client rectangle or its screen origin the rows cannot be placed, so none are
  // written.
  if (!GetClientRect(combo->ListHandle(), &client) || !ClientToScreen(combo->ListHandle(), &origin)) return;
  const Integer count = combo->Items()->Count();
  Integer top = 0;
  // Starts at the first row in view and adds up heights until a row would begin below the client
  // area. With a client 50 high and rows of 16, rows start at 0, 16, 32 and 48, and the last is
  // cut to 2.
  for (Integer i = static_cast<Integer>(combo->Perform(CB_GETTOPINDEX, 0, 0)); i < count && top < client.Bottom; ++i) {
    const Integer height = static_cast<Integer>(combo->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0));
    out += Line(form, combo->Name() + u"/" + IntToStr(i), u"TComboItem", combo->Name(), combo->Items()->Strings(i),
                Bounds(origin.X, origin.Y + top, client.Width(), std::min(height, client.Bottom - top)),
                combo->Enabled(), true);
    top += height;
  }
}

// The items of a list view, tree view or data grid in view, each clipped to the client area where
// a click selects it: a list item's selectable part, a tree node's label, a column's title cell.
void DumpItems(std::string& out, const String& form, TWinControl* control) {
  const TRect client = control->ClientRect();
  // Takes a rectangle in the control's client coordinates, cuts it to the client area and only
  // then moves it to the screen. An item at top 50, 20 high, in a client 60 high is written 10
  // high, so its centre can still be clicked.
  auto item = [&](const String& path, const char16_t* className, const String& text, const TRect& r) {
    TRect shown;
    // An item scrolled wholly out of view has no intersection and gets no line.
    if (!IntersectRect(shown, r, client)) return;
    const TPoint origin = control->ClientToScreen(shown.TopLeft());
    out += Line(form, control->Name() + u"/" + path, className, control->Name(), text,
                Bounds(origin.X, origin.Y, shown.Width(), shown.Height()), control->Enabled(), true);
  };
  if (auto* list = dynamic_cast<TCustomListView*>(control)) {
    for (Integer i = 0; i < list->Items()->Count(); ++i) {
      TListItem* listItem = list->Items()->Item(i);
      item(listItem->Caption(), u"TListItem", listItem->Caption(), listItem->DisplayRect(drSelectBounds));
    }
  } else if (auto* tree = dynamic_cast<TCustomTreeView*>(control)) {
    for (TTreeNode* node = tree->Items()->GetFirstNode(); node; node = node->GetNextVisible()) {
      String path = node->Text();
      // Climbs to the root and puts each parent in front: C under B under A goes from "C" to "B/C"
      // to "A/B/C".
      for (TTreeNode* p = node->Parent(); p; p = p->Parent()) path = p->Text() + u"/" + path;
      item(path, u"TTreeNode", node->Text(), node->DisplayRect(true));
    }
  } else if (auto* grid = dynamic_cast<TCustomDBGrid*>(control); grid != nullptr && grid->Options().Contains(dgTitles)) {
    // A data grid's column titles, each in the cell it is drawn in (the columns in view).
    Integer col = grid->Options().Contains(dgIndicator) ? 1 : 0;
    for (Integer i = 0; i < grid->Columns()->Count() && col < grid->ColCount(); ++i) {
      TColumn* column = grid->Columns()->Items(i);
      // A hidden column takes no grid cell, so col must not advance for it. With an indicator and
      // columns A, B (hidden) and C, A is read from cell 1 and C from cell 2.
      if (!column->Visible()) continue;
      const String caption = column->Title()->Caption();
      item(caption, u"TColumnTitle", caption, grid->CellRect(col++, 0));
    }
  } else if (auto* combo = dynamic_cast<TCustomComboBox*>(control); combo != nullptr && combo->DroppedDown()) {
    DumpDroppedRows(out, form, combo);
  }
}

void DumpControl(std::string& out, const String& form, TControl* control) {
  TRect r = control->BoundsRect();
  // Bounds are relative to the parent's client area and need converting; a form without a parent
  // keeps its bounds as they are.
  if (TWinControl* parent = control->Parent()) {
    TPoint origin = parent->ClientToScreen(r.TopLeft());
    r = Bounds(origin.X, origin.Y, r.Width(), r.Height());
  }
  auto* windowed = dynamic_cast<TWinControl*>(control);
  out += Line(form, control->Name(), control->ClassName(),
              control->Parent() ? control->Parent()->Name() : String(), control->Text(), r, control->Enabled(),
              control->Visible(), windowed && windowed->Focused());
  if (windowed) {
    // Items are read only while the control is showing, but its children are walked either way, so
    // hidden ones appear with their own visible flag.
    if (windowed->Showing()) DumpItems(out, form, windowed);
    for (Integer i = 0; i < windowed->ControlCount(); ++i) DumpControl(out, form, windowed->Controls(i));
  }
}

// The open levels of a tracked menu ("Menu0", its open sub-menu "Menu1", ...), the deepest one
// focused as it takes the keys, and their items by position ("Menu0/2"), separators left out.
void DumpTrackedMenu(std::string& out) {
  // The depth is counted first because each level's line must say whether it is the deepest. With
  // no menu open this stays 0, and the check on level 0 below returns.
  Integer deepest = 0;
  while (TrackedMenuWindow(deepest + 1) != nullptr) ++deepest;
  for (Integer level = 0; level <= deepest; ++level) {
    TCustomControl* window = TrackedMenuWindow(level);
    HMENU menu = TrackedMenu(level);
    if (window == nullptr || menu == nullptr || !window->IsShowing()) return;
    const String name = u"Menu" + IntToStr(level);
    out += Line(name, name, u"TMenuPopup", String(), String(), window->BoundsRect(), true, true, level == deepest);
    for (Integer i = 0; i < GetMenuItemCount(menu); ++i) {
      const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
      // Skipped separators still count in the index: with one at position 1, the names run
      // Menu0/0, Menu0/2.
      if (state & MF_SEPARATOR) continue;
      // The first call, without a buffer, returns the length; the second fills the string, its
      // size plus one leaving room for the terminator.
      String text(static_cast<std::size_t>(GetMenuString(menu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION)), u' ');
      GetMenuString(menu, static_cast<UINT>(i), text.data(), static_cast<Integer>(text.size()) + 1, MF_BYPOSITION);
      // Text after a tab is the shortcut, so "&Open\tCtrl+O" becomes "Open".
      const String caption = StripHotkey(text.substr(0, text.find(u'\t')));
      const TRect item = TrackedMenuItemRect(level, i);
      const TPoint origin = window->ClientToScreen(item.TopLeft());
      out += Line(name, name + u"/" + IntToStr(i), u"TMenuItem", name, caption,
                  Bounds(origin.X, origin.Y, item.Width(), item.Height()), (state & MF_GRAYED) == 0, true);
    }
  }
}

}  // namespace

const std::string& ControlDumpPath() {
  // Read once, at the first call; later changes to the environment have no effect. Unset and empty
  // both give an empty path, which turns RefreshControlDump off.
  static const std::string path = [] {
    const char* value = std::getenv("FG_CONTROL_DUMP");
    return std::string(value ? value : "");
  }();
  return path;
}

std::string ControlDumpText() {
  std::string out;
  if (!Screen) return out;
  for (Integer i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    // A form not on the screen yet takes no input where its controls would say.
    if (form->IsShowing() && form->NativeWindow() && form->NativeWindow()->OnScreen())
      DumpControl(out, form->Name(), form);
  }
  DumpTrackedMenu(out);
  return out;
}

void WriteControlDump(const std::string& path) {
  const std::string temporary = path + ".tmp";
  {
    // The inner block closes the stream, which flushes it, before the rename puts the file in
    // place.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return;  // a test's dump folder gone: nothing to tell the user
    file << ControlDumpText();
  }
  std::rename(temporary.c_str(), path.c_str());
}

void RefreshControlDump() {
  if (!ControlDumpPath().empty()) WriteControlDump(ControlDumpPath());
}
