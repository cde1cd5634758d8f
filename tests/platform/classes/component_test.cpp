/*
 * Exercises ownership, ordering, naming, free notifications, state flags and interface lookup of
 * components. Helper classes make the effects visible: one logs its destruction in a global list,
 * one keeps a reference that a notification must clear, and one offers an extra interface.
 * Components created with new belong to the owner passed to them, so a test deletes them itself
 * only where early destruction is the point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/system/Exceptions.h"

namespace {

// Shared by the whole process, so a test that reads it must clear it first.
std::vector<std::string> gLog;

class TLogged : public TComponent {
public:
  TLogged(TComponent* owner, const char* tag) : TComponent(owner), FTagText(tag) {}
  // The derived destructor body runs before the base destructor frees the owned components, so an
  // owner's line comes before those of its children.
  ~TLogged() override { gLog.push_back("free " + FTagText); }
  std::string FTagText;
};

// Holds a reference to a component elsewhere and clears it when that component dies.
class THolder : public TComponent {
public:
  using TComponent::TComponent;
  TComponent* Target = nullptr;
  void SetTarget(TComponent* value) {
    // The old target must forget this holder before the pointer is replaced, or it would later
    // notify an object that no longer refers to it or is already gone.
    if (Target != nullptr) Target->RemoveFreeNotification(this);
    Target = value;
    if (value != nullptr) value->FreeNotification(this);
  }
  std::vector<TOperation> Seen;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    Seen.push_back(Operation);
    // The comparison keeps the removal of an unrelated component from clearing the reference.
    if (Operation == opRemove && AComponent == Target) Target = nullptr;
  }
};

struct IGreeter : IInterface {
  static constexpr TGUID IID{0x8D3E0A21, 0x1F2B, 0x4C3D, {0x9E, 0x01, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}};
  virtual String Greeting() = 0;
};

// Both bases bring in IInterface, so its methods are overridden here once for both; calls through
// either base end up in the same code.
class TGreeter : public TComponent, public IGreeter {
public:
  using TComponent::TComponent;
  String Greeting() override { return u"hi"; }
  HRESULT QueryInterface(const TGUID& iid, void** obj) override { return TComponent::QueryInterface(iid, obj); }
  // The count of -1 shows that no references are counted: lifetime follows the owner or scope, and
  // releasing an interface never destroys the component.
  Integer _AddRef() override { return -1; }
  Integer _Release() override { return -1; }

protected:
  bool GetInterface(const TGUID& iid, void** obj) override {
    // The cast to IGreeter must happen before the pointer is stored as void*. The IGreeter part
    // lies at another address than the component, and the caller casts back without any
    // adjustment.
    if (iid == IGreeter::IID) {
      *obj = static_cast<IGreeter*>(this);
      return true;
    }
    return TComponent::GetInterface(iid, obj);
  }
};

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
  gLog.clear();
  {
    TComponent owner(nullptr);
    new TLogged(&owner, "a");
    auto* b = new TLogged(&owner, "b");
    new TLogged(b, "b1");
    new TLogged(&owner, "c");
    // Only direct children count, so b1, owned by b, is not among the three.
    EXPECT_EQ(owner.ComponentCount(), 3);
    EXPECT_EQ(b->ComponentIndex(), 1);
  }
  EXPECT_EQ(gLog, (std::vector<std::string>{"free c", "free b", "free b1", "free a"}));
}

TEST(Component, ComponentsIndexOutOfRangeRaisesListError) {
  TComponent owner(nullptr);
  new TComponent(&owner);
  EXPECT_NE(owner.Components(0), nullptr);
  try {
    owner.Components(1);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), u"List index out of bounds (1)");
  }
}

TEST(Component, FreedComponentLeavesOwnerAndCanMove) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  auto* c = new TComponent(&owner);
  // The order becomes c, a, b, which puts b at index 2.
  c->SetComponentIndex(0);
  EXPECT_EQ(owner.Components(0), c);
  EXPECT_EQ(owner.Components(2), b);
  delete a;
  EXPECT_EQ(owner.ComponentCount(), 2);
  EXPECT_EQ(a == owner.Components(0) || a == owner.Components(1), false);

  TComponent other(nullptr);
  other.InsertComponent(b);  // moves b from owner to other
  EXPECT_EQ(b->Owner(), &other);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent form(nullptr);
  auto* a = new TComponent(&form);
  auto* b = new TComponent(&form);
  a->SetName(u"Button1");
  b->SetName(u"力值标签");  // names of the application are Chinese
  // Lookup ignores case, which is also why "button1" clashes with "Button1" below.
  EXPECT_EQ(form.FindComponent(u"BUTTON1"), a);
  EXPECT_EQ(form.FindComponent(u"力值标签"), b);
  EXPECT_EQ(form.FindComponent(u""), nullptr);
  EXPECT_EQ(form.FindComponent(u"Nothing"), nullptr);

  try {
    // The message quotes the rejected spelling, not the existing one, and the failed call must
    // leave the old name in place.
    b->SetName(u"button1");
    FAIL();
  } catch (const EComponentError& e) {
    EXPECT_EQ(e.Message(), u"A component named button1 already exists");
  }
  EXPECT_EQ(b->Name(), u"力值标签");
  a->SetName(u"BUTTON1");  // a may change the case of its own name
  EXPECT_EQ(a->Name(), u"BUTTON1");

  // The names fail for a leading digit, a space, a dot, a hyphen and a Chinese full stop: letters
  // outside ASCII are accepted, punctuation is not.
  for (const char16_t* bad : {u"1abc", u"a b", u"a.b", u"a-b", u"标签。"})
    EXPECT_THROW(a->SetName(bad), EComponentError) << std::u16string(bad).size();
  a->SetName(u"");  // unnamed is allowed
  EXPECT_EQ(a->Name(), u"");

  // Another owner's names do not clash.
  TComponent other(nullptr);
  (new TComponent(&other))->SetName(u"Button1");
}

TEST(Component, FreeNotificationClearsReferencesAcrossOwners) {
  TComponent form1(nullptr), form2(nullptr);
  // The two components have different owners, so no owner's broadcast reaches both; the news can
  // only travel through FreeNotification.
  auto* holder = new THolder(&form1);
  auto* target = new TComponent(&form2);
  holder->SetTarget(target);
  delete target;
  EXPECT_EQ(holder->Target, nullptr);

  // The holder dies first: the target must not call it afterwards.
  auto* target2 = new TComponent(&form2);
  holder->SetTarget(target2);
  delete holder;
  delete target2;  // would touch freed memory under ASan if the link were kept
}

TEST(Component, OwnerTellsItsComponentsAboutInsertAndRemove) {
  TComponent form(nullptr);
  auto* holder = new THolder(&form);
  auto* sibling = new TComponent(&form);
  holder->Target = sibling;  // no FreeNotification: the owner's broadcast covers siblings
  delete sibling;
  EXPECT_EQ(holder->Target, nullptr);
  // The holder's own insertion happened while it was still being constructed.
  EXPECT_EQ(holder->Seen, (std::vector<TOperation>{opInsert, opRemove}));
}

TEST(Component, DestroyingMarksOwnedComponents) {
  TComponent form(nullptr);
  auto* child = new TComponent(&form);
  auto* grandchild = new TComponent(child);
  EXPECT_FALSE(form.ComponentState().Contains(csDestroying));
  // This call marks the owned tree recursively but frees nothing, so the children can still be
  // inspected afterwards.
  form.Destroying();
  EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
  EXPECT_TRUE(grandchild->ComponentState().Contains(csDestroying));
  EXPECT_FALSE(form.ComponentState().Contains(csDesigning));
}

TEST(Component, InterfacesAreFoundByGuidWithoutReferenceCounting) {
  TGreeter greeter(nullptr);
  // The explicit step through TComponent is needed because a direct conversion to IInterface would
  // be ambiguous between the two bases.
  IInterface* unknown = static_cast<TComponent*>(&greeter);
  IGreeter* g = Supports<IGreeter>(unknown);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Greeting(), u"hi");
  EXPECT_EQ(g->_AddRef(), -1);
  EXPECT_EQ(g->_Release(), -1);

  TComponent plain(nullptr);
  EXPECT_EQ(Supports<IGreeter>(&plain), nullptr);
  EXPECT_NE(Supports<IInterface>(&plain), nullptr);
  EXPECT_EQ(Supports<IGreeter>(nullptr), nullptr);
}

}  // namespace
