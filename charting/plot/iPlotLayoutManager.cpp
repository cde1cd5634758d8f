/*
 * Numbers the plot's objects outward across the data view with a ZOrder, separately for horizontal
 * and vertical ones, and sorts them into four side lists that the layout computation reads. Two
 * placeholders stand for the data view in this numbering: a higher ZOrder means top or right, any
 * other bottom or left. InsertZOrder and RemoveZOrder renumber the neighbours and then call
 * RebuildLists, which derives the lists afresh. While the manager is disabled, insertions and
 * removals change no ZOrder and the lists are not rebuilt.
 */
#include "charting/plot/iPlotLayoutManager.h"

#include <algorithm>

#include "charting/plot/iPlotAxis.h"
#include "charting/plot/iPlotDataView.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotLegend.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/system/NumberText.h"

// The common parent of the two placeholders, which lets IsPlaceholder recognise both with one
// cast.
const TClassInfo& TiPlotDataViewLayout::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TiPlotDataViewLayout, TiPlotLayoutObject>(u"TiPlotDataViewLayout").Build();
  return info;
}

const TClassInfo& TiPlotDataViewHorz::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotDataViewHorz, TiPlotDataViewLayout>(u"TiPlotDataViewHorz").Build();
  return info;
}

const TClassInfo& TiPlotDataViewVert::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiPlotDataViewVert, TiPlotDataViewLayout>(u"TiPlotDataViewVert").Build();
  return info;
}

// ---- TiPlotSideList --------------------------------------------------------------------------

void TiPlotSideList::Add(const String& Key, TiPlotLayoutObject* Object) {
  // Keeps the list sorted by key. Among equal keys the newest entry goes first.
  auto at = std::lower_bound(FItems.begin(), FItems.end(), Key,
                             [](const std::pair<String, TiPlotLayoutObject*>& item, const String& key) {
                               return item.first < key;
                             });
  FItems.insert(at, {Key, Object});
}

void TiPlotSideList::Remove(const TiPlotLayoutObject* Object) {
  std::erase_if(FItems, [Object](const auto& item) { return item.second == Object; });
}

// Counts the different ZOrders, read from the first three characters of each key. Because the keys
// are sorted, a rise is enough to spot a new one: keys beginning 002, 002 and 005 give 2.
Integer TiPlotSideList::UniqueCount() const {
  if (FItems.empty()) return 0;
  Integer count = 1;
  Integer highest = StrToIntDef(FItems[0].first.substr(0, 3), 0);
  for (const auto& item : FItems) {
    const Integer zOrder = StrToIntDef(item.first.substr(0, 3), 0);
    if (zOrder > highest) {
      ++count;
      highest = zOrder;
    }
  }
  return count;
}

// ---- TiPlotLayoutManager ---------------------------------------------------------------------

namespace {

bool IsDataView(const TObject* Object) { return dynamic_cast<const TiPlotDataView*>(Object) != nullptr; }
bool IsPlaceholder(const TObject* Object) { return dynamic_cast<const TiPlotDataViewLayout*>(Object) != nullptr; }

}  // namespace

TiPlotLayoutManager::TiPlotLayoutManager(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange,
                                         const TNotifyEvent& AOnInsert, const TNotifyEvent& AOnRemove,
                                         const TNotifyEvent& AOnRename)
    : TiPlotObjectManagerCustom(AOwner, AOnChange, AOnInsert, AOnRemove, AOnRename) {}

void TiPlotLayoutManager::CreateDataViewPlaces() {
  FDataViewHorz = new TiPlotDataViewHorz(Owner(), OnChange, OnInsert, OnRemove, OnRename);
  FDataViewHorz->SetHorizontal(true);
  // Starting at 1 leaves ZOrder 0 free below the data view, the bottom or left side, where
  // NotificationInsert puts new objects.
  FDataViewHorz->SetZOrder(1);
  FDataViewHorz->SetName(u"Data View");
  FDataViewHorz->DoInsert();
  FDataViewVert = new TiPlotDataViewVert(Owner(), OnChange, OnInsert, OnRemove, OnRename);
  FDataViewVert->SetHorizontal(false);
  FDataViewVert->SetZOrder(1);
  FDataViewVert->SetName(u"Data View");
  FDataViewVert->DoInsert();
  // Comes last because enabling rebuilds the lists, which compares every side object with one of
  // the two placeholders.
  SetEnabled(true);
}

TiPlotLayoutManager::~TiPlotLayoutManager() {
  if (FDataViewHorz != nullptr) FDataViewHorz->Free();
  if (FDataViewVert != nullptr) FDataViewVert->Free();
}

TiPlotObject* TiPlotLayoutManager::CreateObject() {
  // Objects are made elsewhere and join through NotificationInsert.
  throw Exception(u"Layout Manager does not support creation of objects");
}

TiPlotLayoutObject* TiPlotLayoutManager::GetItem(Integer Index) const {
  // The cast holds because NotificationInsert turns away anything that is not a layout object.
  return static_cast<TiPlotLayoutObject*>(GetObject(Index));
}

Integer TiPlotLayoutManager::VisibleCount(const TiPlotSideList& List) {
  Integer count = 0;
  for (Integer i = 0; i < List.Count(); ++i) count += List.Items(i)->Visible();
  return count;
}

void TiPlotLayoutManager::NotificationInsert(TObject* Sender) {
  auto* object = dynamic_cast<TiPlotLayoutObject*>(Sender);
  if (object == nullptr) return;
  InsertObject(object);
  if (dynamic_cast<TiPlotAxis*>(object) || dynamic_cast<TiPlotToolBar*>(object) ||
      dynamic_cast<TiPlotLegend*>(object) || IsDataView(object) || dynamic_cast<TiPlotLabel*>(object))
    object->SetOnLayoutChange(TNotifyEvent(this, &TiPlotLayoutManager::RebuildLists));
  // The orientation has to be settled before InsertZOrder, which compares the object only with
  // others of the same orientation.
  if (dynamic_cast<TiPlotXAxis*>(object)) object->SetHorizontal(!FXYAxesReverse);
  if (dynamic_cast<TiPlotYAxis*>(object)) object->SetHorizontal(FXYAxesReverse);
  if (FEnabled) InsertZOrder(object, 0, iidMerge);
}

void TiPlotLayoutManager::DoRemoveObject(TiPlotObject* AObject) {
  auto* object = static_cast<TiPlotLayoutObject*>(AObject);
  // Done even while disabled, when RebuildLists would return at once and leave the removed object
  // in a list.
  for (TiPlotSideList* list : {&FTopList, &FBottomList, &FLeftList, &FRightList}) list->Remove(object);
  if (FEnabled) RemoveZOrder(object);
}

void TiPlotLayoutManager::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (Value) RebuildLists();
}

void TiPlotLayoutManager::SetXYAxesReverse(bool Value) {
  if (Value == FXYAxesReverse) return;
  FXYAxesReverse = Value;
  // While disabled only the flag is stored; axes inserted later take their orientation from it.
  if (FEnabled) ReorientAxes();
}

std::vector<TiPlotLayoutObject*> TiPlotLayoutManager::SameOrientation(const TiPlotLayoutObject* AObject,
                                                                       bool WithPlaceholders) const {
  std::vector<TiPlotLayoutObject*> result;
  for (TiPlotObject* item : List()) {
    auto* object = static_cast<TiPlotLayoutObject*>(item);
    // Data views are left out because the placeholders hold their place in the numbering.
    if (object == AObject || IsDataView(object) || object->IsHorz() != AObject->IsHorz()) continue;
    if (!WithPlaceholders && IsPlaceholder(object)) continue;
    result.push_back(object);
  }
  return result;
}

// A merge shares the place if no object there overlaps: 0 to 50 beside 50 to 100 fits, since
// touching ends do not count. Otherwise it becomes an insertion at Value: everything from there up
// moves by one, so at 0 a placeholder at 1 becomes 2. With iidAbove at 1, an object at 2 moves to
// 3 and the new one takes 2. An object that already has a place must go through RemoveZOrder
// first, or its old number stays as a gap.
void TiPlotLayoutManager::InsertZOrder(TiPlotLayoutObject* NewObject, Integer Value, TiInsertDirection InsertDirection) {
  const std::vector<TiPlotLayoutObject*> others = SameOrientation(NewObject, true);
  bool merge = InsertDirection == iidMerge;
  if (merge)
    for (TiPlotLayoutObject* other : others)
      if (other->ZOrder() == Value && other->StartPercent() < NewObject->StopPercent() &&
          other->StopPercent() > NewObject->StartPercent())
        merge = false;
  if (merge) {
    NewObject->SetZOrder(Value);
  } else {
    for (TiPlotLayoutObject* other : others)
      if (InsertDirection == iidAbove ? other->ZOrder() > Value : other->ZOrder() >= Value)
        other->SetZOrder(other->ZOrder() + 1);
    NewObject->SetZOrder(InsertDirection == iidAbove ? Value + 1 : Value);
  }
  RebuildLists();
}

// Closes the gap only if nobody else stands at the same ZOrder: taking away a lone 0 turns 1 and 2
// into 0 and 1. The object's own number is not changed.
void TiPlotLayoutManager::RemoveZOrder(TiPlotLayoutObject* AObject) {
  bool shared = false;
  for (TiPlotLayoutObject* other : SameOrientation(AObject, true))
    if (other->ZOrder() == AObject->ZOrder()) shared = true;
  if (!shared)
    for (TiPlotObject* item : List()) {
      auto* other = static_cast<TiPlotLayoutObject*>(item);
      if (other != AObject && other->IsHorz() == AObject->IsHorz() && other->ZOrder() > AObject->ZOrder())
        other->SetZOrder(other->ZOrder() - 1);
    }
  RebuildLists();
}

// Hidden objects are listed too; CalcLayout filters them out.
void TiPlotLayoutManager::RebuildLists(TObject*) {
  if (!FEnabled) return;
  for (TiPlotSideList* list : {&FTopList, &FBottomList, &FLeftList, &FRightList}) list->Clear();
  for (TiPlotObject* item : List()) {
    auto* object = static_cast<TiPlotLayoutObject*>(item);
    if (IsDataView(object) || IsPlaceholder(object)) continue;
    TiPlotSideList* list;
    if (object->IsHorz())
      list = object->ZOrder() > FDataViewHorz->ZOrder() ? &FTopList : &FBottomList;
    else
      list = object->ZOrder() > FDataViewVert->ZOrder() ? &FRightList : &FLeftList;
    object->SetReverseSide(list == &FTopList || list == &FRightList);
    // ZOrder first, then start percent, so objects sharing a place are neighbours in their order
    // along the side. MarkStacking depends on that, and UniqueCount on the ZOrder coming first.
    list->Add(object->GetZOrderKey() + object->GetStartPercentKey(), object);
  }
  FTopUniqueCount = FTopList.UniqueCount();
  FBottomUniqueCount = FBottomList.UniqueCount();
  FLeftUniqueCount = FLeftList.UniqueCount();
  FRightUniqueCount = FRightList.UniqueCount();
}

void TiPlotLayoutManager::ReorientAxes() {
  // Collected and sorted before any change, because the loop below alters the ZOrders it would be
  // sorting by.
  std::vector<TiPlotAxis*> axes;
  for (TiPlotObject* item : List())
    if (auto* axis = dynamic_cast<TiPlotAxis*>(item)) axes.push_back(axis);
  // Sorted by ZOrder as plain decimal text, so "10" comes before "2".
  std::stable_sort(axes.begin(), axes.end(),
                   [](TiPlotAxis* a, TiPlotAxis* b) { return IntToStr(a->ZOrder()) < IntToStr(b->ZOrder()); });
  for (TiPlotAxis* axis : axes) {
    // Must run before the axis is turned, so the gap closes among the objects it is leaving. Each
    // axis then enters at 0 and pushes an overlapping earlier one inward, so the last of them ends
    // outermost.
    RemoveZOrder(axis);
    axis->SetHorizontal(dynamic_cast<TiPlotXAxis*>(axis) ? !FXYAxesReverse : FXYAxesReverse);
    InsertZOrder(axis, 0, iidMerge);
  }
}
