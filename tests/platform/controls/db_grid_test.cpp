// The data grid over in-memory tables: columns made from the fields or defined, the record
// window drawn row by row, the scroll bar standing for the data set, keys, clicks and scroll
// codes moving the cursor, and what the grid does while its data source is off.

#include <algorithm>

#include "platform/classes/Filer.h"
#include "platform/controls/Edit.h"
#include "tests/platform/controls/DBGridFixture.h"

namespace {

// Follows the record window through a long move, a jump to each end and back, checking that
// painting reads other records without moving the cursor.
TEST_F(DBGridTest, EachRowDrawsItsOwnRecordAndTheCursorStaysPut) {
  Open(50);
  const Integer shown = grid->VisibleRowCount();
  ASSERT_GT(shown, 3);
  EXPECT_EQ(grid->RowCount(), 1 + shown) << "one row per record that fits, under the title row";
  grid->Invalidate();
  EXPECT_EQ(Painted(), Ids(1, shown));
  EXPECT_EQ(RecNo(), 1);

  // From record 1 this lands on shown + 5. With 8 rows on view that is record 13, drawn in row 8
  // of a window running from 6 to 13.
  table->MoveBy(shown + 4);  // past the window: it slides so the record is the last row
  EXPECT_EQ(Painted(), Ids(6, shown + 5));
  EXPECT_EQ(grid->Row(), shown);
  EXPECT_EQ(RecNo(), shown + 5);
  EXPECT_EQ(table->FieldByName(u"ID")->AsInteger(), shown + 5) << "drawing leaves the fields on the current record";

  // The last window is full rather than starting at the last record: with 8 rows it runs from 43
  // to 50.
  table->Last();
  EXPECT_EQ(Painted(), Ids(51 - shown, 50));
  table->First();
  EXPECT_EQ(Painted(), Ids(1, shown));
  EXPECT_EQ(grid->Row(), 1);
}

// A sequenced data set knows its record numbers, so the thumb position is the record number
// itself, counted from 1.
TEST_F(DBGridTest, TheScrollBarMapsRecordNumbersForASequencedDataSet) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    const char* step;
    std::function<void()> action;
    Integer pos;
  };
  // The steps build on each other: 1 plus 9 gives 10, then the last record, 50, then record 30,
  // which is also where the thumb has to stay for the append below.
  const Case cases[] = {
      {"open", [] {}, 1},
      {"moved by 9", [this] { table->MoveBy(9); }, 10},
      {"last", [this] { table->Last(); }, 50},
      {"record 30", [this] { table->SetRecNo(30); }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.action();
    SCROLLINFO si = Bar();
    EXPECT_EQ(si.nMin, 1);
    // A scroll bar lets the thumb reach nMax - nPage + 1. With a page of 8, nMax is 57 and the
    // furthest position is 57 - 8 + 1 = 50.
    EXPECT_EQ(si.nMax, 50 + page - 1) << "the largest position is the record count";
    EXPECT_EQ(static_cast<Integer>(si.nPage), page);
    EXPECT_EQ(si.nPos, c.pos);
  }
  table->Append();  // no record number while inserting: the thumb stays
  EXPECT_EQ(Bar().nPos, 30);
  table->Cancel();
}

// With fewer records than fit, the grid has one row per record and the page shrinks to 3. The
// range is then 1 to 3 + 3 - 1 = 5, which still lets the thumb reach position 3.
TEST_F(DBGridTest, AFewRecordsStillMoveTheThumbOverTheirNumbers) {
  Open(3);
  EXPECT_EQ(grid->RowCount(), 4);
  table->Last();
  SCROLLINFO si = Bar();
  EXPECT_EQ(si.nMin, 1);
  EXPECT_EQ(static_cast<Integer>(si.nPage), 3);
  EXPECT_EQ(si.nMax, 5);
  EXPECT_EQ(si.nPos, 3);
}

// Without record numbers the bar can only tell the start, the end and somewhere between, as
// positions 0, 4 and 2 of a fixed range.
TEST_F(DBGridTest, AnUnsequencedDataSetShowsStartMiddleAndEnd) {
  Open(50, false);
  struct Case {
    const char* step;
    std::function<void()> action;
    Integer pos;
  };
  // Each step starts where the one before ended. Prior goes from the last record to the one before
  // it, which is enough to bring the thumb back to the middle.
  const Case cases[] = {
      {"open", [] {}, 0},
      {"next", [this] { table->Next(); }, 2},
      {"last", [this] { table->Last(); }, 4},
      {"prior", [this] { table->Prior(); }, 2},
      {"first", [this] { table->First(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.action();
    SCROLLINFO si = Bar();
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 4);
    // With no page size the thumb can reach nMax itself, so 4 can stand for the end.
    EXPECT_EQ(si.nPage, 0u);
    EXPECT_EQ(si.nPos, c.pos);
  }
}

// Checks both the record reached and the grid row it is drawn in, since a code can reach the right
// record with the window in the wrong place.
TEST_F(DBGridTest, ScrollCodesMoveTheCursorThroughTheDataLink) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    Word code;
    Integer from, to, row;  // record numbers before and after, and the grid row it lands on
  };
  // The line codes count from the edge of the window, not from the current record. With 8 rows and
  // record 1 current, line down goes to record 9, the first one below the window, and the window
  // becomes 2 to 9.
  const Case cases[] = {
      {SB_LINEDOWN, 1, page + 1, page},       // the window slides one record down
      {SB_LINEUP, page + 1, 1, 1},            // the record just above the window
      {SB_PAGEDOWN, 1, page + 1, page},
      {SB_PAGEUP, page + 1, 1, 1},
      {SB_BOTTOM, 1, 50, page},
      {SB_TOP, 50, 1, 1},
      {SB_THUMBTRACK, 1, 1, 1},               // dragging alone moves nothing
      {SB_ENDSCROLL, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    table->SetRecNo(c.from);
    // The 7 is a thumb position that these codes must ignore. For SB_THUMBTRACK it shows that the
    // cursor stays on record 1 while the thumb is still being dragged.
    grid->Perform(WM_VSCROLL, MakeWParam(c.code, 7), 0);
    EXPECT_EQ(RecNo(), c.to);
    EXPECT_EQ(grid->Row(), c.row);
  }
}

// Dropping the thumb on an end goes to that end, on 1 or 3 moves one page back or forward, and on
// 2 does nothing. With a page of 8, place 3 takes record 10 to 18 and place 1 takes 30 to 22.
TEST_F(DBGridTest, ThumbPlacesOfAnUnsequencedDataSet) {
  Open(50, false);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    Integer place, from, to;
  };
  const Case cases[] = {{4, 1, 50}, {0, 50, 1}, {3, 10, 10 + page}, {1, 30, 30 - page}, {2, 20, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    table->SetRecNo(c.from);
    grid->Perform(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, c.place), 0);
    EXPECT_EQ(RecNo(), c.to);
  }
}

// The scroll message carries the thumb position in 16 bits, where 70000 would become 70000 - 65536
// = 4464. Reaching the true last record shows that the grid gets the full position another way.
TEST_F(DBGridTest, DraggingTheThumbGoesToTheRecordPastSixteenBits) {
  Open(70000);
  const Integer page = grid->VisibleRowCount();
  // The bar lies right of the client area; its thumb starts under the upper arrow.
  const Integer barX = grid->ClientWidth() + GetSystemMetrics(SM_CXVSCROLL) / 2;
  // The arrow's height is needed to press inside the thumb: two pixels below the upper arrow while
  // the first record is current.
  const Integer arrow = GetSystemMetrics(SM_CYVSCROLL);
  TTestDriver::Drag(grid, TPoint(barX, arrow + 2), TPoint(barX, grid->ClientHeight() - arrow - 2));
  EXPECT_EQ(RecNo(), 70000) << "the thumb at the bottom stands for the last record";
  const Integer bottom = grid->ClientHeight() - arrow;
  // Takes the thumb near its lower end and moves it up 5 pixels: enough to leave the last record,
  // yet little enough to stay above 65535.
  std::vector<Integer> rows =
      PaintedBy([&] { TTestDriver::Drag(grid, TPoint(barX, bottom - 3), TPoint(barX, bottom - 8)); });
  EXPECT_GT(RecNo(), 65535);
  EXPECT_LT(RecNo(), 70000);
  EXPECT_EQ(Bar().nPos, RecNo());
  EXPECT_NE(std::find(rows.begin(), rows.end(), RecNo()), rows.end()) << "the record is on view";
  // The jump leaves no row as it was, so a whole window of records has to be redrawn.
  EXPECT_EQ(static_cast<Integer>(rows.size()), page);
}

// Each case sets its own starting record, so the cases do not depend on where the one before left
// the cursor.
TEST_F(DBGridTest, KeysMoveTheCurrentRecord) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  struct Case {
    Word key;
    TShiftState shift;
    Integer from, to;
  };
  const Case cases[] = {
      {VK_DOWN, {}, 1, 2},
      {VK_UP, {}, 2, 1},
      {VK_UP, {}, 1, 1},                    // nothing above the first
      {VK_NEXT, {}, 1, 1 + page},
      {VK_PRIOR, {}, 1 + page, 1},
      {VK_END, {ssCtrl}, 3, 50},
      {VK_DOWN, {}, 50, 50},
      {VK_HOME, {ssCtrl}, 50, 1},
      {VK_END, {}, 5, 5},                   // without Ctrl: the last column of the same record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " from " << c.from);
    table->SetRecNo(c.from);
    // The modifiers are set in the keyboard state as well as passed with the key, so both ways of
    // asking for Ctrl or Shift agree. They are cleared after the key so that the next case starts
    // without them.
    SetKeyboardModifiers(c.shift.Contains(ssShift), c.shift.Contains(ssCtrl), false);
    TTestDriver::Key(c.key, c.shift);
    SetKeyboardModifiers(false, false, false);
    EXPECT_EQ(RecNo(), c.to);
  }
  // Holds because End without Ctrl is the last case of the table. The Tab steps below rely on
  // starting from this column.
  EXPECT_EQ(grid->Col(), 3) << "End went to the last column";

  // Tab walks the columns, then on to the next record's first column; Shift+Tab back.
  table->SetRecNo(5);
  // From column 3 of record 5 there is no column left, so Tab wraps to column 1 of record 6.
  // Shift+Tab from there has to undo exactly that.
  TTestDriver::Key(VK_TAB);
  EXPECT_EQ(RecNo(), 6);
  EXPECT_EQ(grid->Col(), 1);
  SetKeyboardModifiers(true, false, false);
  TTestDriver::Key(VK_TAB, {ssShift});
  SetKeyboardModifiers(false, false, false);
  EXPECT_EQ(RecNo(), 5);
  EXPECT_EQ(grid->Col(), 3);
}

TEST_F(DBGridTest, ClicksAndTheWheelMoveTheCurrentRecord) {
  Open(50);
  // The window still starts at record 1, so grid row 4, counted below the title row, is record 4.
  TTestDriver::Click(grid, CellCentre(2, 4).X, CellCentre(2, 4).Y);
  EXPECT_EQ(RecNo(), 4);
  EXPECT_EQ(grid->Row(), 4);
  EXPECT_EQ(grid->Col(), 2);
  TTestDriver::Click(grid, CellCentre(1, 0).X, CellCentre(1, 0).Y);  // a title
  EXPECT_EQ(RecNo(), 4);
  // Row 2 shows record 2, but a click in the indicator column must leave record 4 current, as the
  // click on the title did.
  TTestDriver::Click(grid, CellCentre(0, 2).X, CellCentre(0, 2).Y);  // the indicator
  EXPECT_EQ(RecNo(), 4);
  // One wheel notch is 120 and moves one record, with a negative turn going down. The 240 that
  // follows is two notches up, from 5 to 3.
  TTestDriver::Wheel(grid, -120);
  EXPECT_EQ(RecNo(), 5);
  TTestDriver::Wheel(grid, 240);
  EXPECT_EQ(RecNo(), 3);

  grid->SetEnabled(false);  // as during a replay: the user cannot change the record
  TTestDriver::Click(grid, CellCentre(1, 6).X, CellCentre(1, 6).Y);
  TTestDriver::Key(VK_DOWN);
  EXPECT_EQ(RecNo(), 3);
}

TEST_F(DBGridTest, FieldChangesAndRecordMovesRepaint) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  // Painted asks for no repaint itself, so the rows it returns below were made invalid by the
  // table's own changes.
  EXPECT_TRUE(Painted().empty()) << "nothing to repaint";
  table->Next();
  EXPECT_EQ(Painted(), Ids(1, page)) << "the current row moves";
  // The cursor is on record 2, which is entry 1 of the painted list because the list counts from
  // 0.
  table->Edit();
  table->FieldByName(u"ID")->SetAsInteger(900);
  EXPECT_EQ(Painted()[1], 900) << "the edited value shows before it is posted";
  table->Post();
  table->Refresh();
  EXPECT_EQ(Painted()[1], 900);
  table->Delete();
  // One record more than the page is listed and the deleted one taken out. With a page of 8 that
  // leaves 1, 3, 4 and so on up to 9, again 8 rows.
  std::vector<Integer> left = Ids(1, page + 1);
  left.erase(left.begin() + 1);
  EXPECT_EQ(Painted(), left) << "the record after the deleted one takes its row";
}

// Default columns hold no values of their own: title, alignment and width are worked out from the
// field, which is why AssignedValues is empty and nothing is written to the form text.
TEST_F(DBGridTest, DefaultColumnsFollowTheVisibleFields) {
  Open(5);
  TDBGridColumns* columns = grid->Columns();
  ASSERT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->State(), csDefault);
  EXPECT_EQ(grid->ColCount(), 4) << "the indicator and a column per field";
  // Expected widths are a number of characters times the width of a digit plus 4 pixels, so they
  // follow whatever font the grid measures with.
  const Integer digit = grid->Canvas()->TextWidth(u"0");
  struct Case {
    const char16_t* field;
    TAlignment alignment;
    Integer width;
  };
  const Case cases[] = {
      {u"ID", taRightJustify, 11 * digit + 4},     // an integer field shows 11 digits
      {u"Name", taLeftJustify, 20 * digit + 4},    // a text field its size
      {u"Price", taRightJustify, 10 * digit + 4},
  };
  for (Integer i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TColumn* column = columns->Items(i);
    EXPECT_EQ(column->Field(), table->FieldByName(cases[i].field));
    EXPECT_EQ(column->Title()->Caption(), cases[i].field);
    EXPECT_EQ(column->Alignment(), cases[i].alignment);
    EXPECT_EQ(column->Width(), cases[i].width);
    EXPECT_EQ(grid->ColWidths(i + 1), cases[i].width);
    EXPECT_TRUE(column->AssignedValues().Empty());
  }
  table->FieldByName(u"Name")->SetDisplayLabel(u"Goods");
  EXPECT_EQ(columns->Items(1)->Title()->Caption(), u"Goods") << "the title follows the field's label";

  // Hiding the field removes its default column, and Price moves up from index 2 to 1.
  table->FieldByName(u"Name")->SetVisible(false);
  ASSERT_EQ(columns->Count(), 2);
  EXPECT_EQ(columns->Items(1)->FieldName(), u"Price");
  EXPECT_EQ(grid->ColCount(), 3);
  EXPECT_EQ(ComponentToText(form).find(u"Columns"), String::npos) << "default columns are not stored";
}

TEST_F(DBGridTest, DefinedColumnsReplaceTheDefaultOnesAndOutliveTheFields) {
  Open(5);
  TDBGridColumns* columns = grid->Columns();
  TColumn* name = columns->Add();
  // Written in lower case while the table's field is Name, so the lookup has to ignore case.
  name->SetFieldName(u"name");
  EXPECT_EQ(columns->Count(), 1) << "the first defined column drops the default ones";
  EXPECT_EQ(columns->State(), csCustomized);
  EXPECT_EQ(name->Field(), table->FieldByName(u"Name"));
  name->Title()->SetCaption(u"Goods");
  name->SetWidth(55);
  // A column may name a field the table does not have. It then has no field, takes its caption
  // from the name and its width from the grid's default.
  TColumn* missing = columns->Add();
  missing->SetFieldName(u"Weight");
  TColumn* hidden = columns->Add();
  hidden->SetFieldName(u"ID");
  hidden->SetVisible(false);
  // The three grid columns are the indicator, name and missing.
  EXPECT_EQ(grid->ColCount(), 3) << "a hidden column gets no grid column";
  EXPECT_EQ(grid->ColWidths(1), 55);
  EXPECT_EQ(missing->Field(), nullptr);
  EXPECT_EQ(missing->Title()->Caption(), u"Weight");
  EXPECT_EQ(missing->Width(), grid->DefaultColWidth());
  // Only what was set explicitly counts as assigned. The field name is not part of this set.
  EXPECT_EQ(name->AssignedValues(), (TColumnValues{cvWidth, cvTitleCaption}));

  // Closing frees the fields, so the columns must drop their pointers to them but keep their own
  // settings and their places in the grid.
  table->Close();
  EXPECT_EQ(columns->Count(), 3);
  EXPECT_EQ(name->Field(), nullptr);
  EXPECT_EQ(name->Title()->Caption(), u"Goods");
  EXPECT_EQ(grid->ColCount(), 3);
  table->Open();
  EXPECT_EQ(name->Field(), table->FieldByName(u"Name")) << "found again in the reopened data set";

  // Going back to the default state throws the defined columns away and makes new ones from the
  // fields. The count is 3 either way, so the first column being ID is what shows the change.
  columns->SetState(csDefault);
  EXPECT_EQ(columns->Count(), 3);
  EXPECT_EQ(columns->Items(0)->FieldName(), u"ID");
}

TEST_F(DBGridTest, SizingATitleDividerKeepsTheWidthInTheColumn) {
  Open(5);
  TColumn* id = grid->Columns()->Items(0);
  const TRect title = grid->CellRect(1, 0);
  const Integer y = (title.Top + title.Bottom) / 2;
  // The drag starts on the right edge of the first column's title, which is the divider. The new
  // width must reach the column object as an assigned value, not just the grid.
  TTestDriver::Drag(grid, TPoint(title.Right, y), TPoint(title.Right + 30, y));
  EXPECT_EQ(grid->ColWidths(1), title.Width() + 30);
  EXPECT_EQ(id->Width(), title.Width() + 30);
  EXPECT_TRUE(id->AssignedValues().Contains(cvWidth));
}

// Switching the source off is to the grid like having no data: the title row and one blank row
// remain, and the record position is taken up anew when the source returns.
TEST_F(DBGridTest, ADisabledSourceEmptiesTheGridAndReenablingResyncsIt) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  table->MoveBy(4);
  source->SetEnabled(false);
  EXPECT_EQ(grid->Columns()->Count(), 0) << "default columns go with the fields";
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_EQ(grid->Style() & WS_VSCROLL, 0u) << "nothing to scroll";
  EXPECT_TRUE(PaintedBy([&] { grid->Invalidate(); }).empty()) << "no record is drawn";

  table->MoveBy(10);  // the grid does not follow
  table->MoveBy(10);
  EXPECT_EQ(grid->Row(), 1);
  source->SetEnabled(true);
  EXPECT_EQ(grid->Columns()->Count(), 3);
  // The moves add up to 1 + 4 + 10 + 10 = 25. With a page of 8 the window is 18 to 25 and the
  // current record sits in the last row.
  EXPECT_EQ(Painted(), Ids(26 - page, 25)) << "the window ends on the current record";
  EXPECT_EQ(grid->Row(), page);
  EXPECT_EQ(Bar().nPos, 25);
}

// Unlike default columns, defined ones do not depend on the fields. The indicator and the ID
// column stay, with the caption, while no record is drawn.
TEST_F(DBGridTest, DefinedColumnsKeepTheirTitlesWhileTheSourceIsOff) {
  Open(50);
  grid->Columns()->Add()->SetFieldName(u"ID");
  grid->Columns()->Items(0)->Title()->SetCaption(u"Number");
  source->SetEnabled(false);
  EXPECT_EQ(grid->ColCount(), 2);
  EXPECT_EQ(grid->Columns()->Items(0)->Title()->Caption(), u"Number");
  EXPECT_TRUE(PaintedBy([&] { grid->Invalidate(); }).empty());
  source->SetEnabled(true);
  EXPECT_EQ(Painted(), Ids(1, grid->VisibleRowCount()));
}

// Between DisableControls and EnableControls the table moves, is edited, and is closed and
// reopened. The grid must show none of it until the end, then catch up in one step.
TEST_F(DBGridTest, DisabledControlsFreezeThePictureUntilEnabled) {
  Open(50);
  const Integer page = grid->VisibleRowCount();
  table->DisableControls();
  table->MoveBy(20);
  table->Edit();
  table->FieldByName(u"ID")->SetAsInteger(777);
  table->Post();
  EXPECT_TRUE(Painted().empty());
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_EQ(Bar().nPos, 1);

  // Closed and opened again meanwhile: the grid must not reach for the freed fields.
  table->Close();
  EXPECT_TRUE(PaintedBy([&] { grid->Invalidate(); }).empty());
  table->Open();
  // Reopening puts the table back on record 1, so a forced paint draws the first window even
  // though controls are still disabled.
  EXPECT_EQ(PaintedBy([&] { grid->Invalidate(); }), Ids(1, page));
  table->MoveBy(20);
  table->EnableControls();
  // Record 21 was given the ID 777 before the close, and the posted value is still there after the
  // reopen. With a page of 8 the rows are 14 to 20 and then 777.
  std::vector<Integer> expected = Ids(22 - page, 21);
  expected.back() = 777;
  EXPECT_EQ(Painted(), expected);
  EXPECT_EQ(Bar().nPos, 21);
}

TEST_F(DBGridTest, TheCurrentCellIsHighlightedWhileFocusedOrAlwaysShown) {
  Open(10);
  // A second control that can take the focus away from the grid.
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 250, 100, 24);
  table->SetRecNo(3);
  grid->SetCol(2);
  // Probes clear of the text: the right end of the Name cell, the left end of the ID cell.
  auto current = [&] { return TPoint(grid->CellRect(2, 3).Right - 4, CellCentre(2, 3).Y); };
  auto besideIt = [&] { return TPoint(grid->CellRect(1, 3).Left + 3, CellCentre(1, 3).Y); };
  struct Case {
    const char* name;
    TDBGridOptions add;
    bool focused;
    TColor current, beside;
  };
  // The two colours are those of the current cell and of its neighbour in the same row. The
  // neighbour is highlighted only when whole rows are selected.
  const Case cases[] = {
      {"focused", {}, true, clHighlight, clWindow},
      {"unfocused", {}, false, clWindow, clWindow},
      {"always shown", {dgAlwaysShowSelection}, false, clHighlight, clWindow},
      {"row select", {dgRowSelect}, true, clHighlight, clHighlight},
  };
  const TDBGridOptions base = grid->Options();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case adds to the saved base options, so an option from one case does not carry over
    // into the next.
    grid->SetOptions(base + c.add);
    if (c.focused) grid->SetFocus();
    else other->SetFocus();
    EXPECT_EQ(Pixel(current()), ColorToRGB(c.current));
    EXPECT_EQ(Pixel(besideIt()), ColorToRGB(c.beside));
  }
}

TEST_F(DBGridTest, TheIndicatorMarksTheCurrentRecordAndColoursComeFromTheColumns) {
  Open(10);
  table->SetRecNo(4);
  const TRect mark = grid->CellRect(0, 4);
  const TPoint centre((mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2);
  EXPECT_EQ(Pixel(centre), ColorToRGB(clWindowText));
  // The indicator cell of another record shows the plain fixed colour, so the mark stands beside
  // the current record alone.
  EXPECT_EQ(Pixel(TPoint(centre.X, CellCentre(0, 2).Y)), ColorToRGB(clBtnFace));
  table->Edit();  // the mark changes; the arrow's middle is left blank by the text cursor
  EXPECT_EQ(Pixel(TPoint(centre.X - 1, centre.Y)), ColorToRGB(clBtnFace));

  table->Cancel();
  // The first defined column drops the default ones. Items(1) is grid column 2 from here on,
  // because the indicator takes grid column 0.
  grid->Columns()->Add()->SetFieldName(u"ID");
  grid->Columns()->Add()->SetFieldName(u"Name");
  grid->Columns()->Items(1)->SetColor(clYellow);
  grid->Columns()->Items(1)->Title()->SetColor(clAqua);
  EXPECT_EQ(Pixel(TPoint(grid->CellRect(2, 2).Right - 3, CellCentre(2, 2).Y)), ColorToRGB(clYellow));
  EXPECT_EQ(Pixel(TPoint(grid->CellRect(2, 0).Right - 3, CellCentre(2, 0).Y)), ColorToRGB(clAqua));
  // The ID column was given no title colour and keeps the grid's fixed colour, so the colour set
  // on one title does not spread to the next.
  EXPECT_EQ(Pixel(TPoint(grid->CellRect(1, 0).Right - 3, CellCentre(1, 0).Y)), ColorToRGB(clBtnFace));
}

TEST_F(DBGridTest, TextIsDrawnOnTheSideItsColumnIsAlignedTo) {
  Open(10);
  TBitmap picture;
  picture.SetSize(grid->Width(), grid->Height());
  grid->PaintTo(picture.Canvas(), 0, 0);
  const TPoint window = grid->Parent()->ClientToScreen(TPoint(grid->Left(), grid->Top()));
  const TPoint client = grid->ClientOrigin();
  // PaintTo draws the whole window including its border, while CellRect counts from the client
  // area. The difference between the two origins turns a cell position into a bitmap position.
  const TPoint offset(client.X - window.X, client.Y - window.Y);
  // Whether the left and the right half of a cell of row 2 hold ink.
  auto inkByHalf = [&](Integer col) {
    TRect r = grid->CellRect(col, 2);
    std::vector<bool> halves(2, false);
    // The loops leave out the cell's outer pixels. Doubling the distance from the left edge and
    // dividing by the width gives 0 or 1: in a cell 100 wide, 49 gives 98 / 100 = 0 and 50 gives
    // 1.
    for (Integer x = r.Left + 1; x < r.Right - 1; ++x)
      for (Integer y = r.Top + 1; y < r.Bottom - 1; ++y)
        if (picture.Canvas()->Pixels(offset.X + x, offset.Y + y) != ColorToRGB(clWindow))
          halves[(x - r.Left) * 2 / r.Width()] = true;
    return halves;
  };
  EXPECT_EQ(inkByHalf(1), (std::vector<bool>{false, true})) << "a number on the right";
  EXPECT_EQ(inkByHalf(2), (std::vector<bool>{true, false})) << "text on the left";
}

TEST_F(DBGridTest, WithoutDefaultDrawingOnlyTheHandlerDrawsTheCells) {
  Open(10);
  // With default drawing off the grid still prepares the brush in the column's colour, but puts no
  // text in the cell. The handler's FillRect therefore leaves a plain lime cell.
  grid->SetDefaultDrawing(false);
  grid->OnDrawColumnCell = [&](TObject*, const TRect& rect, Integer, TColumn* column, TGridDrawState) {
    if (column->FieldName() == u"ID") grid->Canvas()->FillRect(rect);  // the brush the grid chose
  };
  grid->Columns()->Add()->SetFieldName(u"ID");
  grid->Columns()->Items(0)->SetColor(clLime);
  const TRect cell = grid->CellRect(1, 5);
  EXPECT_EQ(Pixel(TPoint(cell.Right - 3, CellCentre(1, 5).Y)), ColorToRGB(clLime)) << "no digits drawn";
}

TEST_F(DBGridTest, AFormFileDefinesTheColumnsAndWritesOnlyWhatWasSet) {
  auto* loaded = new TForm(nullptr);
  // The data source belongs to the form and is named before the text is read, so that the grid's
  // reference to DataSource2 can be found. Deleting the form frees it as well.
  auto* samples = new TDataSource(loaded);
  samples->SetName(u"DataSource2");
  ReadComponentText(loaded, u"object Main: TForm\n"
                            u"  object Grid: TDBGrid\n"
                            u"    DataSource = DataSource2\n"
                            u"    Options = [dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect]\n"
                            u"    ReadOnly = True\n"
                            u"    Columns = <\n"
                            u"      item\n"
                            u"        FieldName = 'PID'\n"
                            u"        Width = 55\n"
                            u"      end\n"
                            u"      item\n"
                            u"        Alignment = taRightJustify\n"
                            u"        FieldName = 'Reading'\n"
                            u"        Title.Alignment = taCenter\n"
                            u"        Title.Caption = 'test data'\n"
                            u"      end>\n"
                            u"  end\n"
                            u"end\n");
  auto* read = TTestDriver::Find<TDBGrid>(loaded, u"Grid");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DataSource(), samples);
  EXPECT_TRUE(read->ReadOnly());
  EXPECT_EQ(read->Options(), (TDBGridOptions{dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect}));
  ASSERT_EQ(read->Columns()->Count(), 2);
  EXPECT_EQ(read->Columns()->State(), csCustomized);
  TColumn* reading = read->Columns()->Items(1);
  EXPECT_EQ(reading->Alignment(), taRightJustify);
  EXPECT_EQ(reading->Title()->Alignment(), taCenter);
  EXPECT_EQ(reading->Title()->Caption(), u"test data");
  EXPECT_EQ(read->Columns()->Items(0)->Width(), 55);
  // The first column sets no caption in the text, so it shows its field name although there is no
  // data set behind the source.
  EXPECT_EQ(read->Columns()->Items(0)->Title()->Caption(), u"PID");

  // Written back to tell values that were set from values merely worked out: the caption given in
  // the text must appear, the derived one must not.
  const String text = ComponentToText(loaded);
  EXPECT_NE(text.find(u"Title.Caption = 'test data'"), String::npos);
  EXPECT_EQ(text.find(u"Title.Caption = 'PID'"), String::npos) << "a caption taken from the field is not written";
  EXPECT_EQ(text.find(u"Title.Font"), String::npos);
  EXPECT_EQ(text.find(u"Width = 64"), String::npos);
  delete loaded;
}

TEST_F(DBGridTest, FontsSizeTheRowsAndTheCanvasMeasuresInTheGridsFont) {
  Open(50);
  // Measured before the font changes, so the checks below compare sizes with each other and do not
  // depend on the metrics of a font.
  const Integer row = grid->DefaultRowHeight(), title = grid->RowHeights(0), records = grid->VisibleRowCount();
  const Integer x = grid->Canvas()->TextWidth(u"X");
  form->Font()->SetSize(16);  // the grid's font and, while it follows it, its title font
  EXPECT_EQ(grid->TitleFont()->Size(), 16);
  EXPECT_GT(grid->DefaultRowHeight(), row);
  EXPECT_GT(grid->RowHeights(0), title);
  EXPECT_LT(grid->VisibleRowCount(), records) << "fewer records fit";
  // Rows are fitted again after the font change: one title row plus the records that now have
  // room.
  EXPECT_EQ(grid->RowCount(), 1 + grid->VisibleRowCount());
  // Painting uses the canvas for title and cell fonts in turn, so the measurement is taken after a
  // real paint to show that the grid's own font is back in place.
  grid->Invalidate();
  TTestDriver::ProcessMessages();
  EXPECT_GT(grid->Canvas()->TextWidth(u"X"), x) << "measured in the grid's font after a paint";

  // Once set by itself, the title font no longer matches the grid's. Column titles take the new
  // size 8 while the cells stay at 16.
  grid->TitleFont()->SetSize(8);
  EXPECT_LT(grid->RowHeights(0), grid->DefaultRowHeight());
  EXPECT_EQ(grid->Columns()->Items(0)->Title()->Font()->Size(), 8);
  EXPECT_EQ(grid->Columns()->Items(0)->Font()->Size(), 16);
}

// The grid keeps the title row and one blank row below it. That row has no record until the table
// is put into insert state.
TEST_F(DBGridTest, AnEmptyDataSetShowsOneBlankRowUntilARecordIsInserted) {
  Open(0);
  EXPECT_EQ(grid->RowCount(), 2);
  EXPECT_TRUE(PaintedBy([&] { grid->Invalidate(); }).empty());
  const TPoint mark = CellCentre(0, 1);
  EXPECT_EQ(Pixel(mark), ColorToRGB(clBtnFace)) << "no record to mark";
  EXPECT_EQ(grid->Style() & WS_VSCROLL, 0u);
  // None of these moves may add a record to the empty table, which IsEmpty confirms below.
  for (Word key : {VK_DOWN, VK_NEXT, VK_TAB}) TTestDriver::Key(key);
  grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_TRUE(table->IsEmpty());

  table->Append();
  table->FieldByName(u"ID")->SetAsInteger(1);
  // The new record is drawn with its ID while it is still being inserted, before Post.
  EXPECT_EQ(Painted(), Ids(1, 1));
  // The probe sits 3 pixels left of the centre to meet the star. After Post the centre itself is
  // checked, where the arrow is filled.
  EXPECT_NE(Pixel(TPoint(mark.X - 3, mark.Y)), ColorToRGB(clBtnFace)) << "the star of a record being inserted";
  table->Post();
  EXPECT_EQ(Pixel(mark), ColorToRGB(clWindowText)) << "the arrow";
}

}  // namespace
