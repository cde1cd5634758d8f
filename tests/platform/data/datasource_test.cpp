/*
 * Checks what a control bound through a data source hears and sees while the data set behind it
 * opens, moves, edits and closes. The data set informs the source, the source passes the news on
 * to its links, and a link that counts its callbacks stands in for a grid. Further tests cover
 * holding notifications back, the window of rows a link keeps for drawing, and freeing the data
 * set or the source while others still refer to it.
 */
#include <gtest/gtest.h>

#include "platform/data/DataSource.h"
#include "tests/platform/data/DataTestSupport.h"

namespace {

// Counts what the data set tells it, as a grid's link would hear it.
class TCountingLink : public TDataLink {
public:
  Integer activeChanges = 0, dataSetChanges = 0, scrolls = 0, lastDistance = 0, recordChanges = 0,
          layoutChanges = 0, editingChanges = 0, updates = 0;
  TField* lastField = nullptr;
  // Sums only the callbacks about data. Changes of active or editing state and requests to write
  // edits are left out, so a test can demand silence here while checking those on their own.
  Integer Total() const { return dataSetChanges + scrolls + recordChanges + layoutChanges; }

protected:
  void ActiveChanged() override { ++activeChanges; }
  void DataSetChanged() override { ++dataSetChanges; }
  void DataSetScrolled(Integer Distance) override {
    ++scrolls;
    lastDistance = Distance;
  }
  void RecordChanged(TField* Field) override {
    ++recordChanges;
    lastField = Field;
  }
  void LayoutChanged() override { ++layoutChanges; }
  void EditingChanged() override { ++editingChanges; }
  void UpdateData() override { ++updates; }
};

class DataSourceTest : public ::testing::Test {
protected:
  // The chain is joined while the table is still closed, so each test sees the activation caused
  // by its own Open.
  DataSourceTest() : table(nullptr), source(nullptr) {
    DefineSamples(table);
    for (Integer i = 1; i <= 10; ++i) table.AddRow({Variant(u"1"), Variant(u"0.0"), Variant(i), Variant(u"1")});
    source.SetDataSet(&table);
    link.SetDataSource(&source);
  }
  Integer Pid() { return table.FieldByName(u"PID")->AsInteger(); }

  // Members are destroyed in reverse order: the link goes first, then the source, then the table
  // they refer to.
  TFixedFormatSettings settings;
  TMemoryDataSet table;
  TDataSource source;
  TCountingLink link;
};

TEST_F(DataSourceTest, LinksFollowTheDataSetsStateAndMoves) {
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(source.State(), dsInactive);
  Integer stateChanges = 0;
  source.OnStateChange = [&](TObject*) { ++stateChanges; };
  table.Open();
  EXPECT_TRUE(link.Active());
  EXPECT_EQ(link.activeChanges, 1);
  EXPECT_EQ(source.State(), dsBrowse);
  EXPECT_EQ(link.DataSet(), &table);

  // Drops whatever opening may have counted, so the 1 below belongs to Next alone.
  link.scrolls = 0;
  table.Next();
  EXPECT_EQ(link.scrolls, 1);
  table.Edit();
  EXPECT_TRUE(link.Editing());
  EXPECT_EQ(link.editingChanges, 1);
  table.FieldByName(u"PID")->SetAsInteger(99);
  EXPECT_EQ(link.lastField, table.FieldByName(u"PID"));
  table.Post();
  EXPECT_GE(link.updates, 1) << "controls write their edits before a post";
  EXPECT_FALSE(link.Editing());
  // Open, Edit and Post make one change each; the Close further down comes after this count.
  EXPECT_EQ(stateChanges, 3);  // browse, edit, browse

  table.Close();
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.activeChanges, 2);
}

TEST_F(DataSourceTest, DisableControlsNestsAndTheLastEnableTellsOnce) {
  table.Open();
  Integer dataChanges = 0;
  source.OnDataChange = [&](TObject*, TField*) { ++dataChanges; };
  link.dataSetChanges = link.scrolls = 0;

  // Two calls need two enables. The moves and the append in between are not replayed at the end
  // but summed up in a single DataSetChanged.
  table.DisableControls();
  table.DisableControls();
  EXPECT_TRUE(table.ControlsDisabled());
  table.Next();
  table.Last();
  table.Append();
  table.FieldByName(u"PID")->SetAsInteger(11);
  table.Post();
  table.EnableControls();
  EXPECT_EQ(link.Total(), 0) << "still disabled after the inner enable";
  EXPECT_EQ(dataChanges, 0);
  table.EnableControls();
  EXPECT_FALSE(table.ControlsDisabled());
  EXPECT_EQ(link.dataSetChanges, 1);
  EXPECT_EQ(link.Total(), 1);
  EXPECT_EQ(dataChanges, 1);

  // The nesting depth must not fall below zero, or a later DisableControls would fail to silence
  // the links. The Prior that follows shows that notifications still arrive.
  table.EnableControls();  // unbalanced: ignored
  EXPECT_EQ(link.Total(), 1);
  table.Prior();
  EXPECT_EQ(link.scrolls, 1) << "notifications flow again";
}

// Closing is held back like any other news: the link believes it is active until EnableControls.
// It then hears of the deactivation itself and gets no DataSetChanged for rows that are gone.
TEST_F(DataSourceTest, ClosingWhileDisabledDeactivatesOnEnable) {
  table.Open();
  table.DisableControls();
  table.Close();
  EXPECT_TRUE(link.Active());
  table.EnableControls();
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(link.dataSetChanges, 0);
}

TEST_F(DataSourceTest, ADisabledSourceStopsItsLinksUntilEnabledAgain) {
  table.Open();
  link.SetBufferCount(4);
  source.SetEnabled(false);
  EXPECT_FALSE(link.Active());
  EXPECT_EQ(source.State(), dsInactive);
  Integer before = link.Total();
  // The cursor goes from row 1 to row 3 while the link hears nothing.
  table.Next();
  table.Next();
  EXPECT_EQ(link.Total(), before);
  source.SetEnabled(true);
  EXPECT_TRUE(link.Active());
  // One change each for opening, disabling and enabling.
  EXPECT_EQ(link.activeChanges, 3);
  // Window rows count from 0, so row 3 of the table is row 2 of a window that starts at the first
  // row.
  EXPECT_EQ(link.ActiveRecord(), 2) << "the window resyncs on the current row";
}

TEST_F(DataSourceTest, TheWindowFollowsTheCursorAndServesRowsForDrawing) {
  table.Open();
  link.SetBufferCount(4);
  EXPECT_EQ(link.RecordCount(), 4);
  EXPECT_EQ(link.ActiveRecord(), 0);
  // Row 4 is still inside the four-row window, which therefore stays put; only the active row
  // moves, to index 3.
  table.MoveBy(3);
  EXPECT_EQ(link.ActiveRecord(), 3);
  table.Next();  // row 5: the window slides by one
  EXPECT_EQ(link.ActiveRecord(), 3);
  EXPECT_EQ(link.lastDistance, 1);

  // Drawing: each window row read through the fields, then back to the current row.
  std::vector<Integer> drawn, numbers;
  Integer current = link.ActiveRecord();
  // SetActiveRecord redirects the fields and RecNo to a row of the window without moving the
  // cursor. The loop therefore has to be followed by restoring the saved index, or later reads
  // would come from the row drawn last.
  for (Integer row = 0; row < link.RecordCount(); ++row) {
    link.SetActiveRecord(row);
    drawn.push_back(Pid());
    numbers.push_back(table.RecNo());
  }
  link.SetActiveRecord(current);
  EXPECT_EQ(drawn, (std::vector<Integer>{2, 3, 4, 5}));
  EXPECT_EQ(numbers, (std::vector<Integer>{2, 3, 4, 5})) << "the record number of the row drawn";
  EXPECT_EQ(Pid(), 5);
  EXPECT_EQ(table.RecNo(), 5);

  // A jump to either end places the window against that end: the cursor is on its last row, then
  // on its first.
  table.Last();
  EXPECT_EQ(link.ActiveRecord(), 3);
  table.First();
  EXPECT_EQ(link.ActiveRecord(), 0);
  // Moving through the link moves the data set itself, from row 1 to row 3.
  EXPECT_EQ(link.MoveBy(2), 2);
  EXPECT_EQ(table.RecNo(), 3);

  // The cursor was at index 2. The blank row appears below it at index 3 and can be read like the
  // others before it is posted.
  table.Append();  // the new row gets a place in the window
  EXPECT_EQ(link.ActiveRecord(), 3);
  link.SetActiveRecord(3);
  EXPECT_TRUE(table.FieldByName(u"PID")->IsNull());
  table.Cancel();
}

TEST_F(DataSourceTest, AFreedDataSetIsDropped) {
  auto* owned = new TMemoryDataSet(nullptr);
  DefineSamples(*owned);
  owned->Open();
  source.SetDataSet(owned);
  EXPECT_TRUE(link.Active());
  // Deleted while still connected: the source has to forget its pointer and tell its links.
  delete owned;
  EXPECT_EQ(source.DataSet(), nullptr);
  EXPECT_FALSE(link.Active());
}

// Two sources share one table here. Freeing one must detach its link and also take the source off
// the table's own list.
TEST_F(DataSourceTest, AFreedSourceReleasesItsLinks) {
  auto* other = new TDataSource(nullptr);
  TCountingLink second;
  second.SetDataSource(other);
  other->SetDataSet(&table);
  table.Open();
  EXPECT_TRUE(second.Active());
  delete other;
  EXPECT_EQ(second.DataSource(), nullptr);
  EXPECT_FALSE(second.Active());
  table.Next();  // the data set no longer knows the freed source
}

}  // namespace
