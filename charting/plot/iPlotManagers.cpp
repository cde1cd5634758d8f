/*
 * Keeps ordered lists of plot objects and an index of the numbers in their names, from which new
 * names are made. An owned object is made by CreateObject or ReadFromStream, joins the list
 * through NotificationInsert, gets a name and its kind's defaults there if it came without a name,
 * and leaves through NotificationRemove or Delete. List, number index and channel colour counts
 * must change together, so entries pass through InsertObject and Unlist. The owning managers free
 * their objects in Clear, while TiPlotObjectManager lists objects without freeing them and passes
 * mouse, wheel and key input to the selected ones.
 */
#include "charting/plot/iPlotManagers.h"

#include <algorithm>
#include <array>

#include "charting/plot/iPlotAnnotation.h"
#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotChannel.h"
#include "charting/plot/iPlotDataCursor.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotLimit.h"
#include "charting/plot/iPlotTable.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringUtils.h"

// The position in this table is also the position in FPaletteUse, so both must keep the same
// length. The order decides which colour wins when several are equally little used.
const TColor ChannelPalette[30] = {
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),
    RGB(0, 255, 0),     RGB(255, 255, 255), RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(128, 128, 128), RGB(192, 0, 0),
    RGB(0, 192, 0),     RGB(192, 192, 0),   RGB(0, 0, 192),     RGB(192, 0, 192),   RGB(0, 192, 192),
    RGB(192, 192, 192), RGB(255, 128, 0),   RGB(255, 0, 128),   RGB(255, 128, 128), RGB(128, 0, 255),
    RGB(0, 128, 255),   RGB(128, 128, 255), RGB(128, 255, 0),   RGB(0, 255, 128),   RGB(128, 255, 128)};

namespace {

// The managers' events are public members and can be cleared after construction, so they are
// tested again here although the constructor demanded them.
void Fire(const TNotifyEvent& Event, TObject* Sender) {
  if (Event.Assigned()) Event(Sender);
}

}  // namespace

// ---- TiPlotObjectManagerCustom ---------------------------------------------------------------

TiPlotObjectManagerCustom::TiPlotObjectManagerCustom(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                                     const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                                     const TNotifyEvent& AOnRename)
    : FOwner(AOwner) {
  // The checks come before the first announcement. When one throws, the destructor does not run
  // either, so no OnRemove follows for a manager that was never announced.
  if (AOwner == nullptr) throw Exception(u"Owner must be Assigned");
  if (!AOnChange.Assigned()) throw Exception(u"OnChange event handler can not be null");
  if (!AOnInsert.Assigned()) throw Exception(u"OnInsert event handler can not be null");
  if (!AOnRemove.Assigned()) throw Exception(u"OnRemove event handler can not be null");
  if (!AOnRename.Assigned()) throw Exception(u"AOnRename event handler can not be null");
  OnChange = AOnChange;
  OnInsert = AOnInsert;
  OnRemove = AOnRemove;
  OnRename = AOnRename;
  // Descendant parts are not built yet at this point. A handler may keep the pointer, but must not
  // rely on the manager's final type or its overrides.
  OnInsert(this);
}

// The descendant parts are already destroyed here, so a handler can use Sender as an address to
// compare but not as its former type.
TiPlotObjectManagerCustom::~TiPlotObjectManagerCustom() { Fire(OnRemove, this); }

TiPlotObject* TiPlotObjectManagerCustom::GetObject(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EListError(u"List index out of bounds (%d)", {Index});
  return FList[static_cast<std::size_t>(Index)];
}

// Returns -1 when the object is not listed. The reverse iterator is turned back into a forward
// index: for the last of three entries rend - it is 3, which gives 2.
Integer TiPlotObjectManagerCustom::GetIndex(const TiPlotObject* AObject) const {
  const auto it = std::find(FList.rbegin(), FList.rend(), AObject);
  return it == FList.rend() ? -1 : static_cast<Integer>(FList.rend() - it - 1);
}

TiPlotObject* TiPlotObjectManagerCustom::GetObjectByName(const String& Value) const {
  const Integer index = GetIndexByName(Value);
  return index < 0 ? nullptr : FList[static_cast<std::size_t>(index)];
}

Integer TiPlotObjectManagerCustom::GetIndexByName(const String& Value) const {
  const String wanted = UpperCase(Value);
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (UpperCase(FList[i]->Name()) == wanted) return static_cast<Integer>(i);
  return -1;
}

// A second announcement of the same object is ignored, so it has one list entry and one number
// entry. A nameless object is entered with number 0, which stays out of FNumbers until
// NotificationRename reads its name.
void TiPlotObjectManagerCustom::InsertObject(TiPlotObject* AObject) {
  if (Lists(AObject)) return;
  FList.push_back(AObject);
  const Integer number = NameNumber(AObject->Name());
  FNameNumbers.emplace(AObject, number);
  if (number > 0) FNumbers.insert(number);
  ObjectListed(AObject);
}

// The object must be listed, because the lookup result is used without a test. ObjectUnlisted runs
// first, while the entry still exists.
void TiPlotObjectManagerCustom::Unlist(std::size_t Index) {
  TiPlotObject* object = FList[Index];
  ObjectUnlisted(object);
  const auto found = FNameNumbers.find(object);
  // Erasing by iterator takes out one entry only. Two objects may carry the same number, and
  // erasing by value would drop the other one's entry too.
  if (found->second > 0) FNumbers.erase(FNumbers.find(found->second));
  FNameNumbers.erase(found);
  FList.erase(FList.begin() + static_cast<std::ptrdiff_t>(Index));
}

void TiPlotObjectManagerCustom::Delete(Integer Index) {
  // Called only for its range check, which raises before Unlist could index outside the list.
  GetObject(Index);
  Unlist(static_cast<std::size_t>(Index));
}

// With the base name "Channel", both "channel 12" and "Channel12" give 12, while "Channel",
// "Channel -3" and "Channel A" give 0.
Integer TiPlotObjectManagerCustom::NameNumber(const String& Name) const {
  const String base = GetBaseName();
  if (Name.size() < base.size() || !SameText(Name.substr(0, base.size()), base)) return 0;
  Integer number = 0;
  return TryStrToInt(TrimLeft(Name.substr(base.size())), number) && number > 0 ? number : 0;
}

// Gaps are not refilled: with "Channel 1" and "Channel 3" listed the next name is "Channel 4".
// Without any numbered name it ends in 1.
String TiPlotObjectManagerCustom::GetNextName() const {
  const Integer highest = FNumbers.empty() ? 0 : *FNumbers.rbegin();
  return GetBaseName() + u" " + IntToStr(highest + 1);
}

void TiPlotObjectManagerCustom::NotificationRemove(TObject* Sender) {
  for (std::size_t i = FList.size(); i-- > 0;) {
    if (FList[i] != Sender) continue;
    auto* object = FList[i];
    // The entry goes before DoRemoveObject and OnChange run, so their handlers already see the
    // shorter list. OnChange fires only if Sender was listed.
    Unlist(i);
    DoRemoveObject(object);
    Fire(OnChange, this);
    return;
  }
}

void TiPlotObjectManagerCustom::NotificationRename(TObject* Sender) {
  if (const auto found = FNameNumbers.find(dynamic_cast<TiPlotObject*>(Sender)); found != FNameNumbers.end()) {
    if (found->second > 0) FNumbers.erase(FNumbers.find(found->second));
    found->second = NameNumber(found->first->Name());
    if (found->second > 0) FNumbers.insert(found->second);
  }
  // The number index is brought up to date before this test, so an object's own rename counts even
  // in a manager that does not pass it on.
  if (!ObjectsFollowRenameOf(Sender)) return;
  // The loop runs over a copy, so a callee that changes the list does not invalidate the
  // iteration.
  for (TiPlotObject* object : std::vector<TiPlotObject*>(FList)) object->NotificationRename(Sender);
}

void TiPlotObjectManagerCustom::NotificationSetFocus(TObject* Sender) {
  for (TiPlotObject* object : std::vector<TiPlotObject*>(FList)) object->NotificationSetFocus(Sender);
}

// Writes a collection mark, each object's properties as a list of their own, and a closing list
// end. ReadFromStream expects exactly this nesting.
void TiPlotObjectManagerCustom::WriteToStream(TWriter* Writer) {
  Writer->WriteValue(vaCollection);
  for (TiPlotObject* object : FList) {
    Writer->WriteListBegin();
    Writer->WriteProperties(object);
    Writer->WriteListEnd();
  }
  Writer->WriteListEnd();
}

// The old objects are cleared even when the next value turns out not to be a collection.
void TiPlotObjectManagerCustom::ReadFromStream(TReader* Reader) {
  Clear();
  if (Reader->NextValue() != vaCollection) return;
  Reader->ReadValue();
  while (!Reader->EndOfList()) {
    TiPlotObject* object = CreateObject();
    try {
      Reader->ReadListBegin();
      while (!Reader->EndOfList()) Reader->ReadProperty(object);
      Reader->ReadListEnd();
    } catch (...) {
      // The object has not been announced yet, so it is freed here before the error goes on.
      object->Free();
      throw;
    }
    // Announced only after its properties are read, so a name from the stream is in place when
    // NotificationInsert decides whether to assign one.
    object->DoInsert();
  }
  Reader->ReadListEnd();
}

// ---- TiPlotObjectOwnedManager ----------------------------------------------------------------

TiPlotObjectOwnedManager::~TiPlotObjectOwnedManager() { Clear(); }

void TiPlotObjectOwnedManager::Clear() {
  // A copy is needed because objects that still have their callbacks leave the list while being
  // freed.
  const std::vector<TiPlotObject*> objects = List();
  for (TiPlotObject* object : objects) {
    object->Free();
    // Objects whose callbacks were detached for the plot's teardown do not unlist themselves.
    const Integer index = GetIndex(object);
    // The object is already freed, so Unlist and the ObjectUnlisted overrides may use the pointer
    // only as a lookup key.
    if (index >= 0) Delete(index);
  }
}

void TiPlotObjectOwnedManager::NotificationRemove(TObject* Sender) {
  // A manager's own removal notice concerns none of its objects.
  if (Sender == this) return;
  for (TiPlotObject* object : std::vector<TiPlotObject*>(List()))
    if (object != Sender) object->NotificationRemove(Sender);
  TiPlotObjectManagerCustom::NotificationRemove(Sender);
}

// This method does not list the new object; the caller has to announce it. An object of the wrong
// kind is freed before the error is raised.
TiPlotObject* TiPlotObjectOwnedManager::CreateObject() {
  if (FObjectClass == nullptr)
    throw Exception(u"No class is set for new objects of kind %s; set the plot's class for them first",
                    {GetBaseName()});
  TiPlotObject* object = FObjectClass(Owner(), OnChange, OnInsert, OnRemove, OnRename);
  if (!Accepts(object)) {
    object->Free();
    throw EInvalidCast(u"Invalid class typecast");
  }
  return object;
}

void TiPlotObjectOwnedManager::NotificationInsert(TObject* Sender) {
  if (!Accepts(Sender)) return;
  auto* object = static_cast<TiPlotObject*>(dynamic_cast<TiPlotObject*>(Sender));
  // Listing comes before naming because NotificationRename records numbers only for listed
  // objects. NameNewObject comes last, as several kinds copy the new name into a title or caption.
  InsertObject(object);
  if (!object->Name().empty()) return;
  object->SetName(GetNextName());
  NameNewObject(object);
}

// On false, Name is left as it was. Callers reuse one variable for X and Y, so they must test the
// result or the Y side would receive the X name.
bool TiPlotObjectOwnedManager::FirstName(const TiPlotObjectManagerCustom* Manager, String& Name) {
  if (Manager == nullptr || Manager->Count() == 0) return false;
  Name = Manager->GetObject(0)->Name();
  return true;
}

// ---- typed managers --------------------------------------------------------------------------

void TiPlotXAxisManager::NameNewObject(TiPlotObject* AObject) {
  auto* axis = static_cast<TiPlotAxis*>(dynamic_cast<TiPlotXAxis*>(AObject));
  axis->SetTitle(axis->Name());
}

void TiPlotYAxisManager::NameNewObject(TiPlotObject* AObject) {
  auto* axis = static_cast<TiPlotAxis*>(dynamic_cast<TiPlotYAxis*>(AObject));
  axis->SetTitle(axis->Name());
}

// A pointer kept to a manager that is gone would be read by FirstName for the next new object.
void TiPlotAxisBoundManager::ForgetAxisManager(TObject* Sender) {
  if (Sender == FXAxisManager) FXAxisManager = nullptr;
  if (Sender == FYAxisManager) FYAxisManager = nullptr;
}

TiPlotObject* TiPlotChannelManager::CreateObject() {
  if (ChannelClass() == nullptr)
    throw Exception(u"The plot has no channel class; set its ChannelClass before adding channels");
  return TiPlotObjectOwnedManager::CreateObject();
}

// Reached only for channels that arrived without a name; one that brings its name keeps its own
// title, colour and axes.
void TiPlotChannelManager::NameNewObject(TiPlotObject* AObject) {
  auto* channel = dynamic_cast<TiPlotChannelCustom*>(AObject);
  channel->SetTitleText(channel->Name());
  channel->SetColor(GetNextChannelColor());
  String name;
  if (FirstName(FXAxisManager, name)) channel->SetXAxisName(name);
  if (FirstName(FYAxisManager, name)) channel->SetYAxisName(name);
}

// The new channel is already listed when it asks, so a count of 1 means it is the first. Among
// equal counts the earliest wins: with uses 1, 1, 0, 0 the result is index 2, RGB(0, 0, 255).
TColor TiPlotChannelManager::GetNextChannelColor() const {
  if (Count() <= 1) return ChannelPalette[0];
  const auto least = std::min_element(FPaletteUse.begin(), FPaletteUse.end());
  return ChannelPalette[least - FPaletteUse.begin()];
}

// A colour outside the palette changes no count, and as the palette colours all differ, at most
// one count changes.
void TiPlotChannelManager::CountColor(TColor Color, Integer Delta) {
  for (std::size_t i = 0; i < FPaletteUse.size(); ++i)
    if (ChannelPalette[i] == Color) FPaletteUse[i] += Delta;
}

// Call it after the channel has its new colour, which is read from the channel. Old must be the
// colour it was counted with, or the counts drift.
void TiPlotChannelManager::ChannelColorChanged(TiPlotObject* Channel, TColor Old) {
  const auto found = FColors.find(Channel);
  if (found == FColors.end()) return;
  CountColor(Old, -1);
  found->second = dynamic_cast<TiPlotChannelCustom*>(Channel)->Color();
  CountColor(found->second, 1);
}

void TiPlotChannelManager::ObjectListed(TiPlotObject* AObject) {
  const TColor color = dynamic_cast<TiPlotChannelCustom*>(AObject)->Color();
  FColors[AObject] = color;
  CountColor(color, 1);
}

// A channel may leave while it is being destroyed: the colour it was counted with is kept.
void TiPlotChannelManager::ObjectUnlisted(TiPlotObject* AObject) {
  const auto found = FColors.find(AObject);
  CountColor(found->second, -1);
  FColors.erase(found);
}

bool TiPlotChannelManager::ObjectsFollowRenameOf(TObject* Sender) const {
  return dynamic_cast<TiPlotAxis*>(Sender) != nullptr;
}

void TiPlotDataViewManager::NameNewObject(TiPlotObject* AObject) {
  auto* view = dynamic_cast<TiPlotDataView*>(AObject);
  String name;
  if (FirstName(FXAxisManager, name)) view->SetGridXAxisName(name);
  if (FirstName(FYAxisManager, name)) view->SetGridYAxisName(name);
}

// The pointers are cleared first, so cursors named later skip the missing manager instead of
// reading through it.
void TiPlotDataCursorManager::NotificationRemove(TObject* Sender) {
  if (Sender == FChannelManager) FChannelManager = nullptr;
  if (Sender == FDataViewManager) FDataViewManager = nullptr;
  TiPlotKindManager::NotificationRemove(Sender);
}

void TiPlotDataCursorManager::NameNewObject(TiPlotObject* AObject) {
  auto* cursor = dynamic_cast<TiPlotDataCursor*>(AObject);
  if (FDataViewManager != nullptr && FDataViewManager->Count() > 0)
    cursor->SetDataView(dynamic_cast<TiPlotDataView*>(FDataViewManager->GetObject(0)));
  String name;
  if (FirstName(FChannelManager, name)) cursor->SetChannelName(name);
}

void TiPlotLimitManager::NameNewObject(TiPlotObject* AObject) {
  auto* limit = dynamic_cast<TiPlotLimit*>(AObject);
  String name;
  if (FirstName(FXAxisManager, name)) limit->SetXAxisName(name);
  if (FirstName(FYAxisManager, name)) limit->SetYAxisName(name);
}

void TiPlotLabelManager::NameNewObject(TiPlotObject* AObject) {
  auto* label = dynamic_cast<TiPlotLabel*>(AObject);
  label->SetCaption(label->Name());
}

// Replaces the inherited version so that neither GetNextName nor NameNewObject is applied.
void TiPlotAnnotationManager::NotificationInsert(TObject* Sender) {
  if (Accepts(Sender)) InsertObject(dynamic_cast<TiPlotObject*>(Sender));
}

// ---- TiPlotObjectManager ---------------------------------------------------------------------

TiPlotObject* TiPlotObjectManager::CreateObject() {
  throw Exception(u"Object Manager does not support creation of objects");
}

// Managers announce themselves through OnInsert as well; they are not plot objects, so the cast
// filters them out.
void TiPlotObjectManager::NotificationInsert(TObject* Sender) {
  if (auto* object = dynamic_cast<TiPlotObject*>(Sender)) InsertObject(object);
}

namespace {

// The selected objects, taken before any of them runs (a handler may change the selection).
std::vector<TiPlotObject*> Selected(const std::vector<TiPlotObject*>& List) {
  std::vector<TiPlotObject*> selected;
  for (TiPlotObject* object : List)
    if (object->UserSelected()) selected.push_back(object);
  return selected;
}

}  // namespace

void TiPlotObjectManager::MouseDownFocusObjects(TMouseButton Button, TShiftState Shift, TPopupMenu* PopupMenu,
                                                Integer ScreenX, Integer ScreenY, Integer X, Integer Y) {
  for (TiPlotObject* object : Selected(List())) object->iMouseDown(Button, Shift, X, Y, ScreenX, ScreenY, PopupMenu);
}

void TiPlotObjectManager::MouseMoveFocusObjects(const TiHintData& HintData, TShiftState Shift, bool DblClickActive,
                                                Integer ScreenX, Integer ScreenY, Integer X, Integer Y) {
  for (TiPlotObject* object : Selected(List())) {
    // A fresh copy for each object keeps one object's changes to it from reaching the next.
    TiHintData copy = HintData;
    object->iMouseMove(copy, Shift, X, Y, ScreenX, ScreenY, DblClickActive);
  }
}

void TiPlotObjectManager::MouseUpFocusObjects(TMouseButton Button, TShiftState Shift, TPopupMenu* PopupMenu,
                                              bool DblClickActive, Integer ScreenX, Integer ScreenY, Integer X,
                                              Integer Y) {
  for (TiPlotObject* object : Selected(List()))
    object->iMouseUp(Button, Shift, X, Y, ScreenX, ScreenY, DblClickActive, PopupMenu);
}

// CharCode is the caller's variable, so if one object changes it, the next selected object and the
// caller see the new value.
void TiPlotObjectManager::KeyDownFocusObjects(Word& CharCode, TShiftState Shift, TPopupMenu* PopupMenu) {
  for (TiPlotObject* object : Selected(List())) object->iKeyDown(CharCode, Shift, PopupMenu);
}

bool TiPlotObjectManager::MouseWheelFocusObjects(Integer WheelDelta, TShiftState Shift, TPoint MousePos) {
  bool used = false;
  for (TiPlotObject* object : Selected(List()))
    if (object->iMouseWheel(WheelDelta, Shift, MousePos)) used = true;
  return used;
}

void TiPlotObjectManager::ClearAllUserSelections() {
  for (TiPlotObject* object : std::vector<TiPlotObject*>(List())) object->SetUserSelected(false);
}

// Runs over the live list, so an object's SetShiftState must not add or remove plot objects.
void TiPlotObjectManager::SetShiftState(TShiftState Shift) {
  for (TiPlotObject* object : List()) object->SetShiftState(Shift);
}

// Once this has run, freed objects no longer report their removal. The owning managers then unlist
// them in Clear, but this list gets no such notice and must not be used to reach objects already
// freed.
void TiPlotObjectManager::ShutDownSetup() {
  for (TiPlotObject* object : List()) {
    object->SetOnRemove(nullptr);
    object->SetOnLayoutChange(nullptr);
    object->SetOnChange(nullptr);
  }
}
