// Tab order and focus of windowed controls. The focus itself is managed by the parent form
// (TCustomForm::SetFocusedControl); these members ask it.

#include <algorithm>
#include <functional>

#include "platform/controls/Forms.h"

namespace {

using TTabKey = std::function<Integer&(TWinControl*)>;

// The parent's windowed children in tab order, renumbered 0..n-1. A child whose TabOrder was
// never set (-1: new at run time) goes after the others, in insertion order; values set while a
// form is read are positions to sort by, so a form may list its controls in any order.
std::vector<TWinControl*> SortedTabChildren(const TWinControl* Parent, const TTabKey& Key) {
  std::vector<TWinControl*> list;
  if (!Parent) return list;
  for (Integer i = 0; i < Parent->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i))) list.push_back(child);
  std::stable_sort(list.begin(), list.end(), [&](TWinControl* a, TWinControl* b) {
    const Integer ka = Key(a), kb = Key(b);
    if ((ka < 0) != (kb < 0)) return kb < 0;
    return ka < kb;
  });
  for (std::size_t i = 0; i < list.size(); ++i) Key(list[i]) = static_cast<Integer>(i);
  return list;
}

}  // namespace

Integer TWinControl::TabOrder() const {
  if (!Parent()) return FTabOrder < 0 ? -1 : FTabOrder;
  SortedTabChildren(Parent(), [](TWinControl* c) -> Integer& { return c->FTabOrder; });
  return FTabOrder;
}

void TWinControl::SetTabOrder(Integer Value) {
  if (ComponentState().Contains(csLoading) || !Parent()) {
    FTabOrder = Value;
    return;
  }
  auto list = SortedTabChildren(Parent(), [](TWinControl* c) -> Integer& { return c->FTabOrder; });
  const Integer count = static_cast<Integer>(list.size());
  Value = std::clamp(Value, 0, count - 1);
  list.erase(std::find(list.begin(), list.end(), this));
  list.insert(list.begin() + Value, this);
  for (Integer i = 0; i < count; ++i) list[i]->FTabOrder = i;
}

void TWinControl::SetTabStop(bool Value) {
  if (FTabStop == Value) return;
  FTabStop = Value;
  if (Value)
    FStyle |= WS_TABSTOP;
  else
    FStyle &= ~DWORD(WS_TABSTOP);
  Perform(CM_TABSTOPCHANGED);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  for (TWinControl* child : SortedTabChildren(this, [](TWinControl* c) -> Integer& { return c->FTabOrder; })) {
    List.push_back(child);
    child->GetTabOrderList(List);
  }
}

bool TCustomForm::ChainCanFocus(TWinControl* Control, TCustomForm* Form) {
  if (!Form) return false;
  for (TControl* c = Control; c && c != Form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

// The form must be visible too: callers test CanFocus before SetFocus, which cannot focus a
// control on a hidden form.
bool TWinControl::CanFocus() {
  TCustomForm* form = GetParentForm(this);
  return TCustomForm::ChainCanFocus(this, form) && form->Visible() && form->Enabled();
}

bool TWinControl::Focused() { return HandleAllocated() && GetFocus() == Handle(); }

void TWinControl::SetFocus() {
  if (TCustomForm* form = GetParentForm(this))
    form->FocusControl(this);
  else if (Parent() == nullptr && Showing())
    ::SetFocus(Handle());
  else
    throw EInvalidOperation(u"Control '%s' has no parent window", {Name()});
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const Integer count = static_cast<Integer>(list.size());
  auto found = std::find(list.begin(), list.end(), CurControl);
  Integer start = found != list.end() ? static_cast<Integer>(found - list.begin()) : (GoForward ? count - 1 : 0);
  Integer i = start;
  do {
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[i];
    if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop()) && (!CheckParent || candidate->Parent() == this))
      return candidate;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) next->SetFocus();
}

TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
  if (!Control) return nullptr;
  if (TopForm) {
    TControl* top = Control;
    while (top->Parent()) top = top->Parent();
    return dynamic_cast<TCustomForm*>(top);
  }
  for (TControl* c = Control; c; c = c->Parent())
    if (auto* form = dynamic_cast<TCustomForm*>(c)) return form;
  return nullptr;
}

