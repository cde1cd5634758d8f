/*
 * Keeps a list of named OPC groups, registers them with the outside library and turns its group
 * callbacks into events on the GUI thread. The library knows a group by handle while the events
 * carry names, so GroupUpdate looks the name up in the list. Groups are streamed through plain
 * copies, and reading them goes through GroupAdd, so a loaded group is registered just like one
 * added in code. The control itself starts hidden and keeps one fixed size.
 */
#include "charting/opc/iOPCManager.h"

#include "charting/base/iPropertyText.h"
#include "charting/opc/iOPCDLLLoader.h"
#include "platform/classes/Application.h"
#include "platform/classes/MessageLoop.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/StringUtils.h"

namespace {

// The 24-pixel picture plus the 2-pixel offset that Paint leaves on each side.
constexpr Integer kManagerSize = 28;

// The manager's picture (shown only while designing): a plug on a white ground, which is the
// image list's mask colour.
std::unique_ptr<TBitmap> ManagerGlyph() {
  auto glyph = std::make_unique<TBitmap>(24, 24);
  TCanvas* c = glyph->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 24, 24));
  c->Brush()->SetColor(clNavy);
  c->Pen()->SetColor(clBlack);
  // The body, with a black outline. The fills below add the cord at its right edge and two prongs
  // that end at its top, y = 8.
  c->Rectangle(4, 8, 16, 18);
  c->FillRect(TRect(16, 11, 22, 15));
  c->FillRect(TRect(7, 3, 9, 8));
  c->FillRect(TRect(11, 3, 13, 8));
  return glyph;
}

}  // namespace

// ---- TiOPCGroupObject, TiOPCGroupStream ------------------------------------------------------

const TClassInfo& TiOPCGroupObject::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiOPCGroupObject;
    return TClassBuilder<C, TPersistent>(u"TiOPCGroupObject")
        .Property(u"Name", &C::Name, nullptr)
        .Property(u"ComputerName", &C::ComputerName, nullptr)
        .Property(u"OPCServerName", &C::OPCServerName, nullptr)
        .Property(u"UpdateRate", &C::UpdateRate, &C::SetUpdateRate)
        .Build();
  }();
  return info;
}

void TiOPCGroupObject::SetUpdateRate(Integer Value) {
  // An unchanged rate never reaches the library, so setting it again cannot fail when the library
  // is absent.
  if (Value == FUpdateRate) return;
  FUpdateRate = Value;
  OPCDLLGroupSetUpdateRate(FDLLGroupHandle, Value);
}

void TiOPCGroupObject::Resume() { OPCDLLGroupResume(FDLLGroupHandle); }
void TiOPCGroupObject::Suspend() { OPCDLLGroupSuspend(FDLLGroupHandle); }

const TClassInfo& TiOPCGroupStream::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiOPCGroupStream;
    // All four fields are writable here, which a reader needs; TiOPCGroupObject publishes its
    // names read-only and could not be filled from a stream.
    return TClassBuilder<C, TPersistent>(u"TiOPCGroupStream")
        .Property(u"Name", &C::Name)
        .Property(u"ComputerName", &C::ComputerName)
        .Property(u"OPCServerName", &C::OPCServerName)
        .Property(u"UpdateRate", &C::UpdateRate)
        .Build();
  }();
  return info;
}

// ---- TiOPCManager ---------------------------------------------------------------------------------

const TClassInfo& TiOPCManager::StaticClassInfo() {
  static const TClassInfo info = [] {
    using C = TiOPCManager;
    // These defaults repeat what the constructor sets, so untouched values need not be written to
    // the form. Change both together.
    return TClassBuilder<C, TCustomControl>(u"TiOPCManager")
        .Redeclare(u"Visible")
        .Default(false)
        .Redeclare(u"Width")
        .Default(kManagerSize)
        .Redeclare(u"Height")
        .Default(kManagerSize)
        .Property(u"OnBeforeGroupUpdate", &C::OnBeforeGroupUpdate)
        .Property(u"OnAfterGroupUpdate", &C::OnAfterGroupUpdate)
        .Build();
  }();
  return info;
}

TiOPCManager::TiOPCManager(TComponent* AOwner)
    : TCustomControl(AOwner), FImageList(std::make_unique<TImageList>(nullptr)) {
  // The library is asked only when loaded, and the answer is kept because the destructor reports
  // the manager's end only if it was true.
  FFirstInstance = OPCDLLLoaded() && OPCDLLManagerCreated();
  FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable};
  SetBounds(Left(), Top(), kManagerSize, kManagerSize);
  SetVisible(false);
  FImageList->SetWidth(24);
  FImageList->SetHeight(24);
  // Becomes image 0, the index Paint draws; white pixels turn transparent.
  FImageList->AddMasked(ManagerGlyph().get(), clWhite);
  // A later ExplorerShow makes a new explorer form.
  SetOPCExplorerForm(nullptr);
}

TiOPCManager::~TiOPCManager() {
  FImageList.reset();
  // A destructor has no one to report to: every group is let go even when the library says no.
  while (GroupCount() > 0) {
    try {
      GroupDelete(0);
    } catch (...) {
      // A throwing GroupDelete leaves its entry in the list. Erasing it here makes the count fall
      // on each pass, so the loop ends.
      FGroupList.erase(FGroupList.begin());
    }
  }
  // Queued GroupUpdate calls hold this pointer and must not run once the manager is gone.
  RemoveMainThreadCalls(this);
  if (FFirstInstance) {
    try {
      OPCDLLManagerDestroyed();
    } catch (...) {
    }
  }
}

// The requested size is ignored, so sizes from a form stream or a parent's layout have no effect;
// only the position is passed on.
void TiOPCManager::SetBounds(Integer ALeft, Integer ATop, Integer, Integer) {
  TCustomControl::SetBounds(ALeft, ATop, kManagerSize, kManagerSize);
}

HRESULT TiOPCManager::QueryInterface(const TGUID& iid, void** obj) {
  if (iid == IOPCGroupUpdate::IID) {
    *obj = static_cast<IOPCGroupUpdate*>(this);
    return S_OK;
  }
  return TCustomControl::QueryInterface(iid, obj);
}

Integer TiOPCManager::GroupAdd(const String& Name, const String& ComputerName, const String& OPCServerName,
                               Integer UpdateRate) {
  // Names are not checked for duplicates; GetGroupIndex then finds the earliest. Without the
  // library the handle stays 0, which tells GroupDelete to skip the library call.
  FGroupList.push_back(std::make_unique<TiOPCGroupObject>(Name, ComputerName, OPCServerName, UpdateRate));
  TiOPCGroupObject* group = FGroupList.back().get();
  if (OPCDLLLoaded())
    group->FDLLGroupHandle =
        OPCDLLGroupAdd(Name, ComputerName, OPCServerName, UpdateRate, static_cast<IOPCGroupUpdate*>(this));
  return GroupCount() - 1;
}

TiOPCGroupObject* TiOPCManager::GetGroup(Integer Index) const {
  if (Index < 0 || Index >= GroupCount()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FGroupList[static_cast<std::size_t>(Index)].get();
}

void TiOPCManager::GroupDelete(Integer Index) {
  TiOPCGroupObject* group = GetGroup(Index);
  // The library goes first: if it throws, the group is still listed with its handle.
  if (group->FDLLGroupHandle != 0) OPCDLLGroupDelete(group->FDLLGroupHandle);
  FGroupList.erase(FGroupList.begin() + Index);
}

void TiOPCManager::GroupClear() {
  while (GroupCount() > 0) GroupDelete(0);
}

Integer TiOPCManager::GetGroupIndex(const String& Name) const {
  for (Integer i = 0; i < GroupCount(); ++i)
    if (SameText(FGroupList[static_cast<std::size_t>(i)]->Name(), Name)) return i;
  return -1;
}

void TiOPCManager::CloseAllServerConnections() { OPCDLLCloseAllServerConnections(); }

void TiOPCManager::ExplorerShow() {
  // The application owns the form, so it can outlive the manager that opened it.
  if (OPCExplorerForm() == nullptr) SetOPCExplorerForm(TCustomForm::Create<TiOPCExplorerForm>(Application));
  OPCExplorerForm()->Refresh();
  OPCExplorerForm()->Show();
}

void TiOPCManager::BeforeGroupUpdate(TOPCHandle GroupHandle) { GroupUpdate(GroupHandle, true); }
void TiOPCManager::AfterGroupUpdate(TOPCHandle GroupHandle) { GroupUpdate(GroupHandle, false); }

void TiOPCManager::GroupUpdate(TOPCHandle GroupHandle, bool Before) {
  // The library calls from its own thread; the events fire where the controls live.
  if (!IsMainThread()) {
    // Handle and flag are copied into the queued call, which enters this method again on the GUI
    // thread and passes the test. The group list is therefore searched only there.
    RunOnMainThread([this, GroupHandle, Before] { GroupUpdate(GroupHandle, Before); }, false, this);
    return;
  }
  // Stays empty when no group has the handle, for instance when the group was deleted while the
  // call was queued; the event still fires.
  String name;
  for (const auto& group : FGroupList)
    if (group->FDLLGroupHandle == GroupHandle) {
      name = group->Name();
      break;
    }
  const TGroupUpdateEvent& event = Before ? OnBeforeGroupUpdate : OnAfterGroupUpdate;
  if (event) event(this, name);
}

void TiOPCManager::Paint() {
  TCanvas* c = Canvas();
  const Integer w = Width(), h = Height();
  // A raised edge: the light pen goes up the left side and along the top, then the dark pen
  // continues from that corner down the right side and back along the bottom.
  c->Pen()->SetColor(clBtnHighlight);
  c->MoveTo(0, h - 1);
  c->LineTo(0, 0);
  c->LineTo(w - 1, 0);
  c->Pen()->SetColor(clBtnShadow);
  c->LineTo(w - 1, h - 1);
  c->LineTo(0, h - 1);
  FImageList->Draw(c, 2, 2, 0, Enabled());
}

void TiOPCManager::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  Filer->DefineProperty(
      u"Groups", [this](TReader* r) { ReadGroups(r); }, [this](TWriter* w) { WriteGroups(w); }, GroupCount() > 0);
}

void TiOPCManager::WriteGroups(TWriter* Writer) {
  // The copies own the objects and the second vector only points at them, so both must live until
  // the collection is written. Moving a unique_ptr leaves its object in place, so the pointers
  // stay valid.
  std::vector<std::unique_ptr<TiOPCGroupStream>> copies;
  std::vector<TPersistent*> objects;
  for (const auto& group : FGroupList) {
    auto copy = std::make_unique<TiOPCGroupStream>();
    copy->Name = group->Name();
    copy->ComputerName = group->ComputerName();
    copy->OPCServerName = group->OPCServerName();
    copy->UpdateRate = group->UpdateRate();
    objects.push_back(copy.get());
    copies.push_back(std::move(copy));
  }
  WritePersistentCollection(Writer, objects);
}

void TiOPCManager::ReadGroups(TReader* Reader) {
  // Streamed groups replace the present ones, which are also removed from the library.
  GroupClear();
  // One entry serves every group in turn. It is reset before each, or a property absent from the
  // stream would keep the previous group's value: after a rate of 500, a group without one must
  // read 0.
  TiOPCGroupStream entry;
  ReadPersistentCollection(
      Reader,
      [&entry]() -> TPersistent* {
        entry.Name.clear();
        entry.ComputerName.clear();
        entry.OPCServerName.clear();
        entry.UpdateRate = 0;
        return &entry;
      },
      [this, &entry](TPersistent*) { GroupAdd(entry.Name, entry.ComputerName, entry.OPCServerName, entry.UpdateRate); });
}
