// TScreen: the desktop's geometry, fonts, cursors, and which form and control are active.

#include <algorithm>

#include "platform/controls/Forms.h"
#include "platform/graphics/Fonts.h"

// Makes the screen on the first call, which may come from another file's static initialisation.
// Screen is still null then, and its own initialiser later finds the object made and keeps it.
TScreen* ScreenObject() {
  if (!Screen) Screen = new TScreen(nullptr);
  return Screen;
}

// Made with the program, as the framework's screen is, so `Screen` is there whenever code uses it.
TScreen* Screen = ScreenObject();

const TClassInfo& TScreen::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TScreen, TComponent>(u"TScreen").Build();
  return info;
}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
  // The hook captures this object, so the destructor has to clear it.
  ControlHooks().ScreenCursor = [this] { return FCursor; };
}

TScreen::~TScreen() {
  ControlHooks().ScreenCursor = nullptr;
  if (Screen == this) Screen = nullptr;
}

Integer TScreen::Width() const { return WindowSystem().ScreenRect().Width(); }
Integer TScreen::Height() const { return WindowSystem().ScreenRect().Height(); }
Integer TScreen::PixelsPerInch() const { return WindowSystem().PixelsPerInch(); }
TRect TScreen::DesktopRect() const { return WindowSystem().ScreenRect(); }
TRect TScreen::WorkAreaRect() const { return WindowSystem().WorkArea(); }

// The desktop counts as one monitor, so 0 is the one valid index. The object is made once and
// keeps its address, while its rectangles are read again on each call and follow a change of
// resolution.
TMonitor* TScreen::Monitors(Integer Index) {
  if (Index != 0) throw EListError(u"List index out of bounds (%d)", {Index});
  if (FMonitors.empty()) FMonitors.push_back(std::make_unique<TMonitor>());
  TMonitor* monitor = FMonitors.front().get();
  monitor->FBounds = DesktopRect();
  monitor->FWorkArea = WorkAreaRect();
  return monitor;
}

TMonitor* TScreen::MonitorFromPoint(TPoint) { return Monitors(0); }

// Built and sorted on first use and then kept, so families that appear later do not show up. The
// list is stored in FFonts only when complete; an exception on the way leaves it to be built next
// time.
TStrings* TScreen::Fonts() {
  if (!FFonts) {
    auto list = std::make_unique<TStringList>();
    std::vector<String> families = FontFamilies();
    std::sort(families.begin(), families.end());
    for (const String& family : families) list->Add(family);
    FFonts = std::move(list);
  }
  return FFonts.get();
}

namespace {

// The desktop's interface font (menus, hints, icon titles).
std::unique_ptr<TFont> SystemFont() {
  auto font = std::make_unique<TFont>();
  font->SetName(u"Tahoma");
  font->SetSize(8);
  return font;
}

}  // namespace

// The menu, hint and icon fonts are separate objects, each made on first use, so changing one
// leaves the others as they are.
TFont* TScreen::MenuFont() {
  if (!FMenuFont) FMenuFont = SystemFont();
  return FMenuFont.get();
}

TFont* TScreen::HintFont() {
  if (!FHintFont) FHintFont = SystemFont();
  return FHintFont.get();
}

TFont* TScreen::IconFont() {
  if (!FIconFont) FIconFont = SystemFont();
  return FIconFont.get();
}

void TScreen::SetCursors(TCursor Index, cairo_surface_t* Image, TPoint HotSpot) {
  WindowSystem().RegisterCursor(Index, Image, HotSpot);
}

void TScreen::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  // Shown at once over whatever is under the mouse, as a busy cursor must be.
  TPoint pos;
  GetCursorPos(&pos);
  // Any cursor but crDefault overrides those of the controls. Going back to crDefault shows the
  // cursor of the control under the mouse, or the arrow when it has none of its own or there is no
  // control there.
  if (Value != crDefault) {
    SetCursorShape(Value);
  } else if (TControl* control = FindDragTarget(pos, true)) {
    SetCursorShape(control->Cursor() == crDefault ? TCursor(crArrow) : control->Cursor());
  } else {
    SetCursorShape(crArrow);
  }
}

// Counts the TForm objects alone, the same test Forms uses, so 0 to FormCount() - 1 are the
// indexes Forms accepts.
Integer TScreen::FormCount() const {
  return static_cast<Integer>(
      std::count_if(FCustomForms.begin(), FCustomForms.end(), [](TCustomForm* f) { return dynamic_cast<TForm*>(f); }));
}

TForm* TScreen::Forms(Integer Index) const {
  // Advances for TForm entries only, since && stops at the others. A negative or too large Index
  // matches nothing and ends in the exception.
  Integer i = 0;
  for (TCustomForm* f : FCustomForms)
    if (auto* form = dynamic_cast<TForm*>(f); form && i++ == Index) return form;
  throw EListError(u"List index out of bounds (%d)", {Index});
}

// Called while the form is still being made: which kind of form it is shows only later.
void TScreen::AddForm(TCustomForm* Form) { FCustomForms.push_back(Form); }

// Called from the form's destructor: compared as TCustomForm, the only thing it still is.
void TScreen::RemoveForm(TCustomForm* Form) {
  std::erase(FCustomForms, Form);
  if (FActiveCustomForm == Form) FActiveCustomForm = nullptr;
  if (FActiveForm && static_cast<TCustomForm*>(FActiveForm) == Form) FActiveForm = nullptr;
  if (FFocusedForm == Form) FFocusedForm = nullptr;
  if (FActiveControl && GetParentForm(FActiveControl) == Form) FActiveControl = nullptr;
}

void TScreen::SetActive(TCustomForm* Form, TWinControl* Control) {
  // Both comparisons are made before the fields change, and the events fire after everything is in
  // place, so a handler sees the new form, control and order. The control's event comes before the
  // form's.
  const bool formChanged = FActiveCustomForm != Form;
  const bool controlChanged = FActiveControl != Control;
  FActiveCustomForm = Form;
  FActiveForm = dynamic_cast<TForm*>(Form);
  FActiveControl = Control;
  // Asks to be told when the control is destroyed; Notification then clears FActiveControl.
  if (Control) Control->FreeNotification(this);
  auto it = std::find(FCustomForms.begin(), FCustomForms.end(), Form);
  // Brings the active form to the front and keeps the order of the rest: A, B, C with C activated
  // becomes C, A, B. A null or unlisted form changes nothing here.
  if (it != FCustomForms.end()) std::rotate(FCustomForms.begin(), it, it + 1);
  if (controlChanged && OnActiveControlChange) OnActiveControlChange(this);
  if (formChanged && OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FActiveControl) FActiveControl = nullptr;
}
