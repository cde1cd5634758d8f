#pragma once
// A dump of the controls of every form on the screen (mapped, and framed and placed by a window
// manager where one runs), for end-to-end tests that aim real X input at them: when
// FG_CONTROL_DUMP names a file, the X11 backend rewrites it after each paint pass, when a window
// is mapped or unmapped, and when one moves (which paints nothing, yet moves every control). One
// JSON object per line, the form first, then its controls depth first in z-order:
//   {"form":"DemoForm","name":"Edit1","class":"TEdit","parent":"DemoForm","text":"abc",
//    "left":120,"top":140,"width":121,"height":21,"enabled":true,"visible":true,"focused":false}
// Rectangles are screen coordinates of the whole control (a form's: its window rectangle);
// "focused" marks the control that takes the keys, so a test types only once it is there.
// A list view's items and a tree view's nodes in view follow their control as lines of their own,
// named by the control and the item's path ("ListView1/FG-100", "TreeView1/Gauges/FG-100"), with
// the part a click selects: a list item's selectable part, a node's label. A dropped-down combo
// box's rows in view follow it the same way, named by the combo and the row's index ("Combo1/3"),
// with the item's text. A menu being tracked follows the forms: each open level as a form of its
// own ("Menu0", its open sub-menu "Menu1"), the deepest marked focused, then its items by position
// ("Menu0/2") with their captions without the hotkey marks; separators are left out.

#include <string>

// The file named by FG_CONTROL_DUMP; empty when unset.
const std::string& ControlDumpPath();
std::string ControlDumpText();
// Replaces the file whole (written aside, then renamed), so a reader never sees half a dump.
void WriteControlDump(const std::string& path);
// Rewrites the file named by FG_CONTROL_DUMP, when it names one.
void RefreshControlDump();
