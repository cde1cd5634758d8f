/*
 * Exercises a collection through a column class, a collection that records its callbacks, and a
 * component that owns one. Items are created by the collection from the class table handed to its
 * constructor, which is why the helpers can cast them back to the column type unchecked. Callbacks
 * pile up in two public vectors, so a test clears these after its setup and before the step it
 * wants to observe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classes/Collection.h"

namespace {

class TColumn : public TCollectionItem {
  PUBLISHED_CLASS(TColumn)
  explicit TColumn(TCollection* c) : TCollectionItem(c) {}
  String Caption;
  Integer Width = 64;
  void Assign(TPersistent* source) override {
    // The dynamic_cast also yields null for a null source, so that case goes to the inherited
    // method along with foreign types.
    if (auto* c = dynamic_cast<TColumn*>(source)) {
      Caption = c->Caption;
      Width = c->Width;
    } else {
      TCollectionItem::Assign(source);
    }
  }

protected:
  // An empty caption falls back to the inherited text, which the last test sees as the class name
  // "TColumn".
  String GetDisplayName() override { return Caption.empty() ? TCollectionItem::GetDisplayName() : Caption; }
};

// Records what the collection was told.
class TColumns : public TOwnedCollection {
public:
  using TOwnedCollection::TOwnedCollection;
  // A null entry stands for a change to the collection as a whole, a non-null one for a change to
  // that single item.
  std::vector<TCollectionItem*> Updates;
  std::vector<TCollectionNotification> Notes;

protected:
  void Update(TCollectionItem* item) override { Updates.push_back(item); }
  void Notify(TCollectionItem*, TCollectionNotification action) override { Notes.push_back(action); }
};

class TGrid : public TComponent {
  PUBLISHED_CLASS(TGrid)
  using TComponent::TComponent;
  TColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TColumns* v) { FColumns->Assign(v); }
  // Passing this as owner is what lets the collection build its name path from the grid.
  std::unique_ptr<TColumns> FColumns = std::make_unique<TColumns>(this, TColumn::StaticClassInfo());
};

}  // namespace

const TClassInfo& TColumn::StaticClassInfo() {
  // The declared default of 64 repeats the initializer of Width. Change both together, or a new
  // column no longer starts at its declared default.
  static const TClassInfo info = TClassBuilder<TColumn, TCollectionItem>(u"TColumn")
                                     .Property(u"Caption", &TColumn::Caption)
                                     .Property(u"Width", &TColumn::Width)
                                     .Default(64)
                                     .Build();
  return info;
}

const TClassInfo& TGrid::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TGrid, TComponent>(u"TGrid").Property(u"Columns", &TGrid::Columns, &TGrid::SetColumns).Build();
  return info;
}

namespace {

std::vector<String> Captions(const TCollection& c) {
  std::vector<String> out;
  for (Integer i = 0; i < c.Count(); ++i) out.push_back(static_cast<TColumn*>(c.Items(i))->Caption);
  return out;
}

TColumn* AddColumn(TCollection& c, const char16_t* caption) {
  auto* col = static_cast<TColumn*>(c.Add());
  // Caption is a plain field, so this assignment triggers no callback; what gets recorded comes
  // from Add alone.
  col->Caption = caption;
  return col;
}

TEST(Collection, AddInsertMoveDeleteKeepOrderAndIds) {
  TGrid grid(nullptr);
  TColumns& cols = *grid.Columns();
  AddColumn(cols, u"a");
  AddColumn(cols, u"b");
  auto* c = AddColumn(cols, u"c");
  // Position 1 lies between a and b. The items a, b and c already took IDs 0, 1 and 2, so this one
  // gets 3.
  static_cast<TColumn*>(cols.Insert(1))->Caption = u"x";
  EXPECT_EQ(Captions(cols), (std::vector<String>{u"a", u"x", u"b", u"c"}));
  EXPECT_EQ(cols.Items(1)->ID(), 3);  // IDs count creations, not positions

  // Moving c from position 3 to 0 shifts the others up by one. With four items the highest index
  // is 3, so 4 is refused.
  c->SetIndex(0);
  EXPECT_EQ(Captions(cols), (std::vector<String>{u"c", u"a", u"x", u"b"}));
  EXPECT_EQ(c->Index(), 0);
  EXPECT_THROW(c->SetIndex(4), EListError);

  // Position 1 now holds a, whose ID is 0. That ID is gone afterwards, while c is still found
  // under ID 2 although it stands at position 0.
  cols.Delete(1);
  EXPECT_EQ(Captions(cols), (std::vector<String>{u"c", u"x", u"b"}));
  EXPECT_EQ(cols.FindItemID(2), c);
  EXPECT_EQ(cols.FindItemID(0), nullptr);
  delete cols.Items(0);  // freeing an item removes it
  EXPECT_EQ(Captions(cols), (std::vector<String>{u"x", u"b"}));
  // Two items are left, so Items accepts 0 and 1. Insert may also append at 2, but 3 would leave a
  // gap.
  EXPECT_THROW(cols.Items(2), EListError);
  EXPECT_THROW(cols.Insert(3), EListError);

  AddColumn(cols, u"d");
  EXPECT_EQ(cols.Items(2)->ID(), 4);  // never reused
}

TEST(Collection, UpdateBracketsCollapseChangesIntoOne) {
  TGrid grid(nullptr);
  TColumns& cols = *grid.Columns();
  AddColumn(cols, u"a");
  EXPECT_EQ(cols.Updates, (std::vector<TCollectionItem*>{nullptr}));
  EXPECT_EQ(cols.Notes, (std::vector<TCollectionNotification>{cnAdded}));

  cols.Updates.clear();
  cols.Notes.clear();
  // The brackets nest: the inner EndUpdate reports nothing, and the outer one sends a single null
  // update for both the added item and the renamed one.
  cols.BeginUpdate();
  cols.BeginUpdate();
  AddColumn(cols, u"b");
  cols.Items(0)->SetDisplayName(u"z");
  cols.EndUpdate();
  EXPECT_TRUE(cols.Updates.empty());
  cols.EndUpdate();
  EXPECT_EQ(cols.Updates, (std::vector<TCollectionItem*>{nullptr}));

  cols.Updates.clear();
  cols.Items(1)->SetDisplayName(u"b");  // one item changed
  EXPECT_EQ(cols.Updates, (std::vector<TCollectionItem*>{cols.Items(1)}));

  cols.Updates.clear();
  cols.Notes.clear();
  cols.Delete(0);
  // The order matters here: the item is announced as being deleted before it is extracted.
  EXPECT_EQ(cols.Notes, (std::vector<TCollectionNotification>{cnDeleting, cnExtracting}));
  cols.Clear();
  EXPECT_EQ(cols.Count(), 0);
  EXPECT_EQ(cols.Updates.back(), nullptr);
}

TEST(Collection, AssignCopiesItemsThroughTheItemClass) {
  TGrid source(nullptr), target(nullptr);
  AddColumn(*source.Columns(), u"one")->Width = 10;
  AddColumn(*source.Columns(), u"two");
  AddColumn(*target.Columns(), u"old");
  // Adding "old" has already recorded an update, which would spoil the count below.
  target.Columns()->Updates.clear();

  target.Columns()->Assign(source.Columns());
  EXPECT_EQ(Captions(*target.Columns()), (std::vector<String>{u"one", u"two"}));
  EXPECT_EQ(static_cast<TColumn*>(target.Columns()->Items(0))->Width, 10);
  // The target holds objects of its own with copied values; the source keeps its items.
  EXPECT_NE(target.Columns()->Items(0), source.Columns()->Items(0));
  EXPECT_EQ(target.Columns()->Updates, (std::vector<TCollectionItem*>{nullptr}));  // one update for all

  TComponent notACollection(nullptr);
  EXPECT_THROW(target.Columns()->Assign(&notACollection), EConvertError);
}

TEST(Collection, NamesAndOwner) {
  TGrid grid(nullptr);
  grid.SetName(u"Grid1");
  AddColumn(*grid.Columns(), u"");
  auto* named = AddColumn(*grid.Columns(), u"Price");
  EXPECT_EQ(grid.Columns()->Owner(), &grid);
  // "Columns" is the property name under which the grid publishes the collection, not the name of
  // its class.
  EXPECT_EQ(grid.Columns()->GetNamePath(), u"Grid1.Columns");
  EXPECT_EQ(named->GetNamePath(), u"Grid1.Columns[1]");
  EXPECT_EQ(grid.Columns()->Items(0)->DisplayName(), u"TColumn");
  EXPECT_EQ(named->DisplayName(), u"Price");

  // Declared after grid, so it is destroyed first and takes the item moved into it along, which
  // grid no longer lists by then.
  TColumns loose(nullptr, TColumn::StaticClassInfo());
  // Without an owner the path is the class name; TColumns has no table of its own, so it
  // reports its own C++ name rather than its ancestor's.
  EXPECT_EQ(loose.GetNamePath(), u"TColumns");
  named->SetCollection(&loose);  // moves between collections
  EXPECT_EQ(grid.Columns()->Count(), 1);
  EXPECT_EQ(loose.Count(), 1);
  EXPECT_EQ(named->Collection(), &loose);
}

}  // namespace
