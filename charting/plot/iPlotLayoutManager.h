#pragma once
// The layout manager: the stacking model that places axes, legends, tables, labels and toolbars
// around the data view. Every layout object is horizontal (above or below the data view) or
// vertical (left or right of it); its ZOrder is its place in the stack of its orientation and
// its StartPercent..StopPercent the stretch of the side it covers. The data view holds a place
// in each stack through two placeholders. The manager keeps the stack numbering (inserting,
// removing and merging places) and sorts the objects into four side lists: horizontal objects
// above the horizontal placeholder's place go to the top list, the others to the bottom; vertical
// ones above the vertical placeholder's place to the right, the others to the left. The plot
// turns the lists into rectangles at every paint (iPlotLayout.cpp).
//
// While disabled (while a plot builds its defaults or reads a form) inserting and removing
// leaves every ZOrder as it is; enabling rebuilds the lists from them.

#include <utility>
#include <vector>

#include "charting/plot/iPlotManagers.h"

class TiPlotDataViewLayout : public TiPlotLayoutObject {
  PUBLISHED_CLASS(TiPlotDataViewLayout)
  using TiPlotLayoutObject::TiPlotLayoutObject;
};

class TiPlotDataViewHorz : public TiPlotDataViewLayout {
  PUBLISHED_CLASS(TiPlotDataViewHorz)
  using TiPlotDataViewLayout::TiPlotDataViewLayout;
};

class TiPlotDataViewVert : public TiPlotDataViewLayout {
  PUBLISHED_CLASS(TiPlotDataViewVert)
  using TiPlotDataViewLayout::TiPlotDataViewLayout;
};

// One side list: entries sorted by key (ZOrder and StartPercent as three digits each); an entry
// whose key equals others goes before them.
class TiPlotSideList {
public:
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  TiPlotLayoutObject* Items(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).second; }
  const String& Keys(Integer Index) const { return FItems.at(static_cast<std::size_t>(Index)).first; }
  void Add(const String& Key, TiPlotLayoutObject* Object);
  void Remove(const TiPlotLayoutObject* Object);
  void Clear() { FItems.clear(); }
  // The number of distinct ZOrder values.
  Integer UniqueCount() const;

private:
  std::vector<std::pair<String, TiPlotLayoutObject*>> FItems;
};

class TiPlotLayoutManager : public TiPlotObjectManagerCustom {
public:
  // Starts disabled; CreateDataViewPlaces completes it.
  TiPlotLayoutManager(TiPlotComponent* AOwner, const TNotifyEvent& AOnChange, const TNotifyEvent& AOnInsert,
                      const TNotifyEvent& AOnRemove, const TNotifyEvent& AOnRename);
  ~TiPlotLayoutManager() override;

  // Builds the two placeholders (both named "Data View", place 1) and announces them, then
  // enables the manager. The master calls it once it holds the manager, so that it can file them.
  void CreateDataViewPlaces();

  String GetBaseName() const override { return u"Layout Object"; }
  TiPlotObject* CreateObject() override;
  // Lists layout objects, hooks list rebuilds to axes, toolbars, legends, data views and labels,
  // orients new axes and, while enabled, gives the object the outermost place.
  void NotificationInsert(TObject* Sender) override;

  bool XYAxesReverse() const { return FXYAxesReverse; }
  // Re-orients every axis while enabled.
  void SetXYAxesReverse(bool Value);
  bool Enabled() const { return FEnabled; }
  // Switching on rebuilds the side lists.
  void SetEnabled(bool Value);
  TiPlotDataViewHorz* DataViewHorz() const { return FDataViewHorz; }
  TiPlotDataViewVert* DataViewVert() const { return FDataViewVert; }
  const TiPlotSideList& TopList() const { return FTopList; }
  const TiPlotSideList& BottomList() const { return FBottomList; }
  const TiPlotSideList& LeftList() const { return FLeftList; }
  const TiPlotSideList& RightList() const { return FRightList; }
  Integer TopUniqueCount() const { return FTopUniqueCount; }
  Integer BottomUniqueCount() const { return FBottomUniqueCount; }
  Integer LeftUniqueCount() const { return FLeftUniqueCount; }
  Integer RightUniqueCount() const { return FRightUniqueCount; }
  TiPlotLayoutObject* GetItem(Integer Index) const;
  static Integer VisibleCount(const TiPlotSideList& List);

  // Puts NewObject at place Value of its stack: merged into the place when it has room along
  // NewObject's stretch (iidMerge), otherwise a new place there (iidMerge, iidBelow) or above
  // it (iidAbove), the others moving up.
  void InsertZOrder(TiPlotLayoutObject* NewObject, Integer Value, TiInsertDirection InsertDirection);
  // Closes the gap when AObject was alone in its place.
  void RemoveZOrder(TiPlotLayoutObject* AObject);
  // The OnLayoutChange handler: rebuilds the side lists (nothing while disabled).
  void RebuildLists(TObject* Sender = nullptr);

protected:
  void DoRemoveObject(TiPlotObject* AObject) override;

private:
  // Other listed layout objects of AObject's orientation; data views left out, placeholders
  // only when WithPlaceholders.
  std::vector<TiPlotLayoutObject*> SameOrientation(const TiPlotLayoutObject* AObject, bool WithPlaceholders) const;
  void ReorientAxes();

  bool FXYAxesReverse = false;
  TiPlotDataViewHorz* FDataViewHorz = nullptr;
  TiPlotDataViewVert* FDataViewVert = nullptr;
  bool FEnabled = false;
  TiPlotSideList FTopList, FBottomList, FLeftList, FRightList;
  Integer FLeftUniqueCount = 0, FRightUniqueCount = 0, FBottomUniqueCount = 0, FTopUniqueCount = 0;
};
