/*
 * Builds one large form in code and turns what the user does into readable text. The constructor
 * makes the shared pictures and the status bar first, then runs one build step for each group of
 * controls. Handlers report through ShowStatus, ShowListState and ShowResult, which write to
 * status bar panels 0, 1 and 2, so the bar must exist before any of them runs. Controls needed by
 * other methods are kept in fields; the others are reached through pointers captured in the
 * handlers. The sample data is listed or computed here, so the lists and grids need no outside
 * source.
 */
#include "tools/controls-demo/ComplexForm.h"

#include <cstdlib>

#include "platform/controls/Buttons.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ExtDlgs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/FontDialog.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/InputQuery.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/Memo.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/PrintDialogs.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/graphics/Printer.h"
#include "platform/graphics/ResourceBitmaps.h"
#include "platform/system/DateTime.h"
#include "platform/system/FloatText.h"
#include "platform/system/NumberText.h"
#include "tools/controls-demo/Place.h"

namespace {

// The pictures of the tree and the list, by index.
enum { kFolder, kOpenFolder, kGauge, kDocument };

// A 16x16 picture on a fuchsia (transparent) ground, drawn by Draw, added to Images.
template <class F>
void AddPicture(TImageList* Images, F&& Draw) {
  TBitmap picture;
  picture.SetSize(16, 16);
  TCanvas* canvas = picture.Canvas();
  canvas->Brush()->SetColor(clFuchsia);
  // Pixels that Draw leaves alone stay fuchsia and become transparent in AddMasked, so Draw must
  // not use that colour for anything meant to be seen.
  canvas->FillRect(TRect(0, 0, 16, 16));
  canvas->Pen()->SetColor(clBlack);
  Draw(canvas);
  Images->AddMasked(&picture, clFuchsia);
}

// A picture's index is its place in the order of adding, so the four calls must follow the enum:
// folder 0, open folder 1, gauge 2, document 3. Swapping two calls would swap the pictures in both
// the tree and the list.
TImageList* MakeImages(TComponent* Owner) {
  auto* images = new TImageList(Owner);
  // The bytes run blue, green, red: 0x40C8F0 is blue 40, green C8 and red F0.
  const TColor folder = TColor(0x40C8F0);  // a warm yellow (blue first)
  AddPicture(images, [&](TCanvas* c) {
    c->Brush()->SetColor(folder);
    const TPoint tab[] = {{1, 3}, {6, 3}, {7, 5}, {1, 5}};
    c->Polygon(tab, 4);
    c->Rectangle(1, 5, 15, 14);
  });
  AddPicture(images, [&](TCanvas* c) {
    c->Brush()->SetColor(folder);
    c->Rectangle(1, 3, 13, 14);
    c->Brush()->SetColor(TColor(0x80E0FF));
    // The lighter front flap is drawn second, so it covers the lower part of the folder's back.
    const TPoint front[] = {{1, 13}, {4, 7}, {15, 7}, {12, 13}};
    c->Polygon(front, 4);
  });
  AddPicture(images, [](TCanvas* c) {
    c->Brush()->SetColor(clWhite);
    c->Ellipse(1, 1, 15, 15);
    c->Pen()->SetColor(clRed);
    c->MoveTo(8, 8);
    c->LineTo(12, 4);
    c->Pen()->SetColor(clBlack);
    c->MoveTo(4, 11);
    c->LineTo(12, 11);
  });
  AddPicture(images, [](TCanvas* c) {
    c->Brush()->SetColor(clWhite);
    c->Rectangle(3, 1, 13, 15);
    c->Pen()->SetColor(clGray);
    // Draws four text lines, at y 4, 6, 8 and 10.
    for (Integer y = 4; y <= 11; y += 2) {
      c->MoveTo(5, y);
      c->LineTo(11, y);
    }
  });
  return images;
}

// The name must be unique on the whole form, not just within Parent, because Place makes the form
// the owner. The default width suits a short caption in front of a field.
TLabel* AddLabel(TWinControl* Parent, const char16_t* Name, const String& Text, Integer Left, Integer Top,
                Integer Width = 70) {
  auto* label = Place<TLabel>(Parent, Name, Left, Top, Width, 16);
  label->SetCaption(Text);
  return label;
}

// The folder the file dialogs open in: FG_DEMO_FOLDER when set, else the current one.
String DemoFolder() {
  // getenv returns null for an unset variable, so the pointer is tested before it is converted
  // from UTF-8.
  const char* folder = std::getenv("FG_DEMO_FOLDER");
  return folder ? UTF8ToString(folder) : String();
}

// Puts a comma between names: FG-100 and FG-1K give "FG-100, FG-1K". An empty list gives "none",
// so a label shows that nothing is selected rather than ending in a blank.
String Joined(const std::vector<String>& Names) {
  String text;
  for (const String& name : Names) text += (text.empty() ? u"" : u", ") + name;
  return text.empty() ? String(u"none") : text;
}

}  // namespace

TComplexForm::TComplexForm(TComponent* AOwner) : TForm(AOwner) {
  SetName(u"ComplexForm");
  SetCaption(u"Complex controls demo");
  SetBounds(10, 10, 1000, 712);
  // FImages must be ready before BuildTree and BuildListView hand it to their controls.
  // BuildStatusBar must come before BuildListView, which writes to the second panel while it is
  // still building.
  FImages = MakeImages(this);
  BuildToolBar();
  BuildStatusBar();
  BuildTree();
  BuildDragAndDrop();
  BuildValues();
  BuildListView();
  BuildHeader();
  BuildGrids();
  BuildSpeedButtons();
  BuildDialogs();
}

// Each call replaces the text of the first panel; no earlier messages are kept.
void TComplexForm::ShowStatus(const String& Text) { FStatusBar->Panels()->Items(0)->SetText(Text); }

// Needs both BuildStatusBar and BuildDialogs to have run, as the label is created at the end of
// the latter. Its callers are button handlers, which run after construction.
void TComplexForm::ShowResult(const String& Text) {
  FDialogResult->SetCaption(Text);
  FStatusBar->Panels()->Items(2)->SetText(Text);
}

// ---- tool bar and status bar ------------------------------------------------------------------

void TComplexForm::BuildToolBar() {
  // A list of its own, apart from FImages: these pictures come from resources and use teal, not
  // fuchsia, as the transparent colour.
  auto* images = new TImageList(this);
  auto* bar = Place<TToolBar>(this, u"ToolBar1", 0, 0, 0, 28);
  // Top alignment stretches the bar across the form, so only the height of 28 given above counts.
  // The controls below start at y 36 to clear it.
  bar->SetAlign(alTop);
  bar->SetFlat(true);
  bar->SetImages(images);
  const struct {
    const char16_t* Name;
    const char16_t* Picture;  // empty: a separator
    const char16_t* Hint;
    TToolButtonStyle Style;
  } buttons[] = {
      {u"SaveTool", u"SMALLSAVE", u"Save", tbsButton},
      {u"PrintTool", u"SMALLPRINTER", u"Print", tbsButton},
      {u"PreviewTool", u"SMALLPREVIEW", u"Preview", tbsButton},
      {u"Separator1", u"", u"", tbsSeparator},
      {u"AutoTool", u"SMALLAUTO", u"Automatic", tbsCheck},
      {u"PauseTool", u"SMALLPAUSE", u"Pause", tbsCheck},
      {u"Separator2", u"", u"", tbsSeparator},
      {u"ZoomInTool", u"SMALLZOOMIN", u"Zoom in", tbsButton},
      {u"ZoomOutTool", u"SMALLZOOMOUT", u"Zoom out", tbsButton},
      {u"CopyTool", u"SMALLCOPY", u"Copy", tbsButton},
      {u"PropertiesTool", u"SMALLPROPERTIES", u"Properties", tbsButton},
  };
  for (const auto& b : buttons) {
    auto* button = new TToolButton(this);
    button->SetName(b.Name);
    button->SetStyle(b.Style);
    // A separator has an empty picture name, which must not reach LoadResourceBitmap, and it needs
    // no hint or handler.
    if (b.Style != tbsSeparator) {
      TBitmap picture;
      LoadResourceBitmap(&picture, b.Picture);
      // Uses the index AddMasked returns, not the position in the table, because separators add no
      // picture: AutoTool is the fifth entry but gets picture 3.
      button->SetImageIndex(images->AddMasked(&picture, clTeal));
      button->SetHint(b.Hint);
      button->SetShowHint(true);
      // b refers to a table that is gone when this method returns, so the handler keeps its own
      // copy of the text.
      const String hint = b.Hint;
      button->OnClick = [this, button, hint](TObject*) {
        // The button's state is read at the click, so a check button that is down gives, for
        // example, "Tool: Pause (on)".
        ShowStatus(u"Tool: " + hint + (button->Style() == tbsCheck && button->Down() ? u" (on)" : u""));
      };
    }
    // Grouped check buttons that stand side by side exclude each other, so pressing Automatic
    // releases Pause and the other way round.
    button->SetGrouped(b.Style == tbsCheck);
    button->SetParent(bar);
  }
}

void TComplexForm::BuildStatusBar() {
  FStatusBar = Place<TStatusBar>(this, u"StatusBar1", 0, 0, 0, 20);
  FStatusBar->SetAlign(alBottom);
  // One panel each for ShowStatus, ShowListState and ShowResult, in that order. The last panel of
  // a status bar reaches to its right edge, so its width of 0 does not hide it.
  for (Integer width : {220, 300, 0}) {
    TStatusPanel* panel = FStatusBar->Panels()->Add();
    panel->SetWidth(width);
  }
  FStatusBar->Panels()->Items(0)->SetText(u"Ready");
}

// ---- the left column: tree, drag and drop, values ---------------------------------------------

void TComplexForm::BuildTree() {
  auto* pages = Place<TPageControl>(this, u"PageControl1", 8, 36, 290, 264);
  const char16_t* captions[] = {u"Tree", u"Notes", u"About"};
  TTabSheet* sheets[3];
  for (Integer i = 0; i < 3; ++i) {
    sheets[i] = new TTabSheet(this);
    // Gives SheetTree, SheetNotes and SheetAbout. The form owns the sheets, while SetPageControl
    // below makes them pages.
    sheets[i]->SetName(String(u"Sheet") + captions[i]);
    sheets[i]->SetCaption(captions[i]);
    sheets[i]->SetPageControl(pages);
  }
  pages->SetActivePage(sheets[0]);

  // The zero size is only a start: client alignment makes the tree fill its sheet.
  FTree = Place<TTreeView>(sheets[0], u"TreeView1", 0, 0, 0, 0);
  FTree->SetAlign(alClient);
  FTree->SetImages(FImages);
  FTree->SetHideSelection(false);
  TTreeNodes* nodes = FTree->Items();
  // Adds a node under parent, or at the top level when parent is null, and returns it so that
  // children can be hung below it.
  auto add = [&](TTreeNode* parent, const char16_t* text, Integer image) {
    TTreeNode* node = nodes->AddChild(parent, text);
    node->SetImageIndex(image);
    // A selected node shows its own picture index. Folders switch from 0 to 1 and so look open; a
    // gauge keeps 2 in both states.
    node->SetSelectedIndex(image == kFolder ? kOpenFolder : image);
    return node;
  };
  TTreeNode* gauges = add(nullptr, u"Gauges", kFolder);
  TTreeNode* small = add(gauges, u"FG-100", kGauge);
  add(small, u"Channel 1", kDocument);
  add(small, u"Channel 2", kDocument);
  TTreeNode* large = add(gauges, u"FG-2K", kGauge);
  add(large, u"Channel 1", kDocument);
  add(large, u"Channel 2", kDocument);
  TTreeNode* tests = add(nullptr, u"Tests", kFolder);
  for (const char16_t* test : {u"Tensile", u"Compression", u"Peel"}) add(tests, test, kDocument);
  TTreeNode* reports = add(nullptr, u"Reports", kFolder);
  for (const char16_t* month : {u"January", u"February", u"March"}) add(reports, month, kDocument);
  add(nullptr, u"Settings", kDocument);
  // False opens just this one level, so FG-100 needs its own call below and FG-2K stays closed.
  gauges->Expand(false);
  small->Expand(false);
  FTree->SetSelected(small);
  // Both handlers are set after the nodes are expanded, so building the tree does not replace the
  // "Ready" text.
  FTree->OnExpanded = [this](TObject*, TTreeNode* node) { ShowStatus(u"Expanded " + node->Text()); };
  FTree->OnCollapsed = [this](TObject*, TTreeNode* node) { ShowStatus(u"Collapsed " + node->Text()); };

  auto* notes = Place<TMemo>(sheets[1], u"NotesMemo", 0, 0, 0, 0);
  notes->SetAlign(alClient);
  notes->Lines()->Add(u"Notes on the second sheet.");
  auto* about = Place<TLabel>(sheets[2], u"AboutLabel", 8, 8, 260, 40);
  // With automatic sizing off, the text wraps inside the fixed 260x40 area.
  about->SetAutoSize(false);
  about->SetWordWrap(true);
  about->SetCaption(u"Every complex control of the visual layer on one form.");
}

void TComplexForm::BuildDragAndDrop() {
  auto* group = Place<TGroupBox>(this, u"DragGroup", 744, 320, 248, 222);
  group->SetCaption(u"Drag and drop");
  AddLabel(group, u"FruitLabel", u"Fruit:", 10, 18);
  AddLabel(group, u"BasketLabel", u"Basket:", 128, 18);
  auto* fruit = Place<TListBox>(group, u"FruitList", 10, 36, 110, 176);
  auto* basket = Place<TListBox>(group, u"BasketList", 128, 36, 110, 176);
  for (const char16_t* text : {u"Apples", u"Pears", u"Plums", u"Cherries", u"Grapes"}) fruit->Items()->Add(text);
  basket->Items()->Add(u"Lemons");
  // Either list takes an item dragged from the other: the item moves across.
  for (TListBox* list : {fruit, basket}) {
    // Each pass sets up one list as the target and captures the opposite list as its source, so
    // both directions share the same code.
    TListBox* other = list == fruit ? basket : fruit;
    list->SetDragMode(dmAutomatic);
    list->OnDragOver = [other](TObject*, TObject* Source, Integer, Integer, TDragState, bool& Accept) {
      // Refuses drags from the list itself or from any other control. It also insists on a
      // selected item, because the drop handler uses ItemIndex as an index and -1 would be invalid
      // there.
      Accept = Source == other && other->ItemIndex() >= 0;
    };
    list->OnDragDrop = [this, group, list, other](TObject*, TObject*, Integer, Integer) {
      // The text is taken before the item is deleted, since afterwards the index no longer refers
      // to it.
      const String item = other->Items()->Strings(other->ItemIndex());
      other->Items()->Delete(other->ItemIndex());
      // Add returns the new item's index, so the moved item ends up selected in its new list.
      list->SetItemIndex(list->Items()->Add(item));
      const String move = u"Moved " + item + u" to the " + (list->Name() == u"BasketList" ? u"basket" : u"fruit");
      group->SetCaption(move);
      ShowStatus(move);
    };
  }
}

void TComplexForm::BuildValues() {
  auto* group = Place<TGroupBox>(this, u"ValuesGroup", 8, 308, 290, 234);
  group->SetCaption(u"Values");
  Integer top = 20;
  // Places a row's label, returns the row's top and moves top down by height for the next row. The
  // rows start at 20, 50, 86, 116, 146 and 176. The label sits 3 pixels lower to line up with the
  // text in the field beside it.
  auto row = [&](const char16_t* name, const char16_t* text, Integer height) {
    AddLabel(group, name, text, 10, top + 3);
    const Integer at = top;
    top += height;
    return at;
  };
  Integer at = row(u"SamplesLabel", u"Samples:", 30);
  auto* samples = Place<TEdit>(group, u"SamplesEdit", 90, at, 70, 21);
  auto* upDown = Place<TUpDown>(group, u"UpDown1", 160, at, 16, 21);
  upDown->SetMin(5);
  upDown->SetMax(500);
  upDown->SetIncrement(5);
  upDown->SetPosition(25);
  // Linking the edit comes last, so it shows a position already set within its range. Steps of 5
  // from 25 give 30 or 20 on the first click.
  upDown->SetAssociate(samples);

  at = row(u"ForceLabel", u"Force:", 36);
  auto* track = Place<TTrackBar>(group, u"TrackBar1", 84, at - 2, 196, 34);
  track->SetMax(100);
  track->SetFrequency(10);
  track->SetLineSize(5);
  track->SetPageSize(20);
  // Marks 20 to 60 as a highlighted range on the track; it does not limit the position, which can
  // still go from 0 to 100.
  track->SetSelStart(20);
  track->SetSelEnd(60);
  track->SetPosition(40);

  at = row(u"ProgressLabel", u"Progress:", 30);
  auto* progress = Place<TProgressBar>(group, u"ProgressBar1", 90, at, 190, 18);
  // Copied by hand once, because the change handler is not yet set. Both controls run from 0 to
  // 100, so the position needs no scaling.
  progress->SetPosition(track->Position());
  track->OnChange = [this, track, progress](TObject*) {
    progress->SetPosition(track->Position());
    ShowStatus(u"Force " + IntToStr(track->Position()));
  };

  at = row(u"SerialLabel", u"Serial:", 30);
  auto* serial = Place<TMaskEdit>(group, u"SerialEdit", 90, at, 110, 21);
  // Two required letters, turned to upper case, a dash and four required digits. The 1 keeps the
  // dash as part of the text, which is why the value below includes it; the underscore marks
  // places not yet filled.
  serial->SetEditMask(u">LL-0000;1;_");
  serial->SetText(u"FG-0815");

  at = row(u"DateLabel", u"Date:", 30);
  auto* date = Place<TDateTimePicker>(group, u"DatePicker", 90, at, 110, 21);
  // A date-time counts days, with the time as a fraction of a day, so the two parts can be added:
  // 14:30 is 14.5 / 24, about 0.604.
  date->SetDateTime(EncodeDate(2024, 3, 15) + EncodeTime(14, 30, 0, 0));
  at = row(u"TimeLabel", u"Time:", 30);
  auto* time = Place<TDateTimePicker>(group, u"TimePicker", 90, at, 110, 21);
  time->SetKind(dtkTime);
  // Both pickers start from the same full value, but nothing links them afterwards: changing one
  // leaves the other as it was.
  time->SetDateTime(date->DateTime());
  for (TDateTimePicker* picker : {date, time})
    picker->OnChange = [this, picker](TObject*) { ShowStatus(u"Picked " + picker->Text()); };
}

// ---- the middle column: list view, header, grids ----------------------------------------------

void TComplexForm::BuildListView() {
  FList = Place<TListView>(this, u"ListView1", 306, 36, 430, 150);
  FList->SetViewStyle(vsReport);
  // Checking and selecting are separate states here: a row can be checked without being selected,
  // so each state has its own label below.
  FList->SetCheckboxes(true);
  FList->SetRowSelect(true);
  FList->SetMultiSelect(true);
  FList->SetHideSelection(false);
  FList->SetSmallImages(FImages);
  const struct {
    const char16_t* Caption;
    Integer Width;
    TAlignment Alignment;
  } columns[] = {{u"Gauge", 110, taLeftJustify}, {u"Capacity", 70, taRightJustify}, {u"Unit", 50, taLeftJustify},
                 {u"Calibrated", 100, taLeftJustify}, {u"Status", 70, taLeftJustify}};
  for (const auto& c : columns) {
    TListColumn* column = FList->Columns()->Add();
    column->SetCaption(c.Caption);
    column->SetWidth(c.Width);
    column->SetAlignment(c.Alignment);
  }
  const struct {
    const char16_t* Name;
    const char16_t* Capacity;
    const char16_t* Calibrated;
    const char16_t* Status;
    bool Checked;
  } gauges[] = {{u"FG-100", u"100", u"2024-01-10", u"OK", true},
                {u"FG-250", u"250", u"2023-11-02", u"OK", false},
                {u"FG-500", u"500", u"2023-06-21", u"Due", false},
                {u"FG-1K", u"1000", u"2024-02-28", u"OK", true},
                {u"FG-2K", u"2000", u"2022-12-05", u"Overdue", false},
                {u"FG-5K", u"5000", u"2024-03-01", u"OK", false}};
  for (const auto& g : gauges) {
    TListItem* item = FList->Items()->Add();
    item->SetCaption(g.Name);
    item->SetImageIndex(kGauge);
    // The caption fills the first column and the sub-items fill the rest in order, so this list
    // must match the column table: capacity, unit, calibrated, status.
    for (const char16_t* text : {g.Capacity, u"N", g.Calibrated, g.Status}) item->SubItems()->Add(text);
    item->SetChecked(g.Checked);
  }
  FListSelection = AddLabel(this, u"ListSelection", String(), 306, 190, 430);
  FListChecked = AddLabel(this, u"ListChecked", String(), 306, 206, 430);
  // Set only after both labels exist, as ShowListState writes to them. Checking items in the loop
  // above therefore reports nothing, and the call below shows the first state: none selected,
  // FG-100 and FG-1K checked.
  FList->OnChange = [this](TObject*, TListItem*, TItemChange) { ShowListState(); };
  ShowListState();
}

// Scans the whole list on each change instead of tracking single changes, so the texts match the
// list's current state and keep its order whatever the user clicked first.
void TComplexForm::ShowListState() {
  std::vector<String> selected, checked;
  for (Integer i = 0; i < FList->Items()->Count(); ++i) {
    TListItem* item = FList->Items()->Item(i);
    if (item->Selected()) selected.push_back(item->Caption());
    if (item->Checked()) checked.push_back(item->Caption());
  }
  FListSelection->SetCaption(u"Selected: " + Joined(selected));
  FListChecked->SetCaption(u"Checked: " + Joined(checked));
  FStatusBar->Panels()->Items(1)->SetText(u"Selected: " + Joined(selected));
}

void TComplexForm::BuildHeader() {
  auto* header = Place<THeaderControl>(this, u"HeaderControl1", 306, 226, 430, 22);
  header->SetHotTrack(true);
  const struct {
    const char16_t* Text;
    Integer Width;
    TAlignment Alignment;
    THeaderSectionStyle Style;
  } sections[] = {{u"Sample", 90, taLeftJustify, hsText},
                  {u"Force (N)", 100, taRightJustify, hsText},
                  {u"Time (s)", 100, taRightJustify, hsText},
                  {u"Status", 140, taLeftJustify, hsOwnerDraw}};
  // The widths 90, 100, 100 and 140 add up to 430, the width of the header, so no empty part is
  // left at the right.
  for (const auto& s : sections) {
    THeaderSection* section = header->Sections()->Add();
    section->SetText(s.Text);
    section->SetWidth(s.Width);
    section->SetAlignment(s.Alignment);
    section->SetStyle(s.Style);
  }
  // The owner-drawn section: a green lamp before its text.
  header->OnDrawSection = [](THeaderControl* control, THeaderSection* section, const TRect& rect, bool pressed) {
    TCanvas* canvas = control->Canvas();
    // While pressed, the lamp and the text move one pixel right and down, so the section looks
    // pushed in.
    const Integer shift = pressed ? 1 : 0;
    // For a rect with left 290, top 0 and bottom 22, not pressed, mid is 11: the lamp covers x 296
    // to 306 and y 6 to 16, and the text starts at x 312.
    const Integer mid = (rect.Top + rect.Bottom) / 2 + shift;
    canvas->Brush()->SetColor(clLime);
    canvas->Pen()->SetColor(clGreen);
    canvas->Ellipse(rect.Left + 6 + shift, mid - 5, rect.Left + 16 + shift, mid + 5);
    // A clear brush keeps TextOut from painting lime behind the text. The solid style is put back
    // afterwards because the canvas belongs to the control and is used again.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(rect.Left + 22 + shift, mid - canvas->TextHeight(section->Text()) / 2, section->Text());
    canvas->Brush()->SetStyle(bsSolid);
  };
  header->OnSectionClick = [this](THeaderControl*, THeaderSection* section) {
    ShowStatus(u"Header: " + section->Text());
  };
}

void TComplexForm::BuildGrids() {
  // Unlike a page control, a tab control has no page for each tab: the one grid stays in place and
  // is refilled when the tab changes.
  FTests = Place<TTabControl>(this, u"TabControl1", 306, 254, 430, 288);
  for (const char16_t* test : {u"Tensile", u"Compression", u"Peel"}) FTests->Tabs()->Add(test);
  FTests->SetTabIndex(0);
  FGrid = Place<TStringGrid>(FTests, u"StringGrid1", 0, 0, 0, 0);
  FGrid->SetAlign(alClient);
  // The counts include the title column and the title row, so 5 by 13 leaves 4 runs of 12 samples.
  FGrid->SetColCount(5);
  FGrid->SetRowCount(13);
  FGrid->SetDefaultColWidth(80);
  FGrid->SetDefaultRowHeight(19);
  FGrid->SetOptions(FGrid->Options() + TGridOptions{goEditing});
  // Refilling overwrites the value cells, so anything the user typed is lost on a change of tab.
  FTests->OnChange = [this](TObject*) { FillGrid(FTests->TabIndex()); };
  FillGrid(0);

  // The fields are defined before the rows, and each row lists its values in the same order as the
  // fields.
  auto* readings = new TMemoryDataSet(this);
  readings->SetName(u"Readings");
  readings->AddFieldDef(u"ID", ftInteger);
  readings->AddFieldDef(u"Gauge", ftWideString, 10);
  readings->AddFieldDef(u"Test", ftWideString, 12);
  readings->AddFieldDef(u"Force", ftFloat);
  readings->AddFieldDef(u"Time", ftFloat);
  readings->AddFieldDef(u"Operator", ftWideString, 12);
  readings->AddFieldDef(u"Note", ftWideString, 40);
  const char16_t* gauges[] = {u"FG-100", u"FG-250", u"FG-1K"};
  const char16_t* tests[] = {u"Tensile", u"Compression", u"Peel"};
  const char16_t* operators[] = {u"Ada", u"Grace", u"Linus", u"Edsger"};
  // The values follow from i, so they are the same on each run. Row 7 gets gauge 7 % 3 = 1,
  // FG-250; test 7 / 4 % 3 = 1, Compression; force 12.5 + 59 / 4.0 = 27.25; time 1.75; operator 7
  // % 4 = 3, Edsger; and, since 7 % 5 is 2, the retest note.
  for (Integer i = 1; i <= 40; ++i)
    readings->AddRow({Variant(i), Variant(String(gauges[i % 3])), Variant(String(tests[i / 4 % 3])),
                      Variant(12.5 + (i * 37 % 100) / 4.0), Variant(i * 0.25), Variant(String(operators[i % 4])),
                      Variant(String(i % 5 == 2 ? u"Sample slipped: retest" : u""))});
  auto* source = new TDataSource(this);
  source->SetName(u"ReadingsSource");
  source->SetDataSet(readings);
  auto* grid = Place<TDBGrid>(this, u"DBGrid1", 8, 550, 984, 130);
  // Adds to the options the grid already has instead of replacing them.
  grid->SetOptions(grid->Options() + TDBGridOptions{dgRowSelect, dgAlwaysShowSelection});
  const struct {
    const char16_t* Field;
    const char16_t* Title;
    Integer Width;
    TAlignment Alignment;
  } columns[] = {{u"ID", u"No.", 50, taRightJustify},        {u"Gauge", u"Gauge", 100, taLeftJustify},
                 {u"Test", u"Test", 110, taLeftJustify},       {u"Force", u"Force (N)", 100, taRightJustify},
                 {u"Time", u"Time (s)", 100, taRightJustify},  {u"Operator", u"Operator", 120, taLeftJustify},
                 {u"Note", u"Note", 360, taLeftJustify}};
  // The field names must match those given to AddFieldDef, as they are what ties a column to its
  // data; the titles are free text. The widths add up to 940 of the grid's 984 pixels, which
  // leaves room for the row indicator and a scroll bar.
  for (const auto& c : columns) {
    TColumn* column = grid->Columns()->Add();
    column->SetFieldName(c.Field);
    column->Title()->SetCaption(c.Title);
    column->Title()->SetAlignment(c.Alignment);
    column->SetWidth(c.Width);
  }
  grid->SetDataSource(source);
  // Opened last, when the columns and the source are in place, so the grid shows the rows in the
  // layout set above.
  readings->Open();
}

// Rewrites the titles and the values, leaving just the top left corner alone. Test is the tab
// index, from 0: test 1, row 2, column 3 gives 20 + 3 + 2.1, shown as "25.1". The format keeps one
// decimal, even for whole numbers.
void TComplexForm::FillGrid(Integer Test) {
  for (Integer col = 1; col < FGrid->ColCount(); ++col) FGrid->SetCells(col, 0, u"Run " + IntToStr(col));
  for (Integer row = 1; row < FGrid->RowCount(); ++row) {
    FGrid->SetCells(0, row, u"Sample " + IntToStr(row));
    for (Integer col = 1; col < FGrid->ColCount(); ++col)
      FGrid->SetCells(col, row, FormatFloat(u"0.0", (Test + 1) * 10.0 + row * 1.5 + col * 0.7));
  }
}

// ---- the right column: speed buttons, dialogs -------------------------------------------------

void TComplexForm::BuildSpeedButtons() {
  auto* panel = Place<TPanel>(this, u"SpeedPanel", 744, 36, 248, 32);
  panel->SetBevelOuter(bvLowered);
  panel->SetCaption(String());
  const char16_t* captions[] = {u"Left", u"Centre", u"Right"};
  for (Integer i = 0; i < 3; ++i) {
    // The buttons stand edge to edge at x 4, 60 and 116. The joined name is a temporary string
    // that lives until this statement ends, so its c_str() is valid throughout the call.
    auto* button = Place<TSpeedButton>(panel, (u"Align" + String(captions[i]) + u"Button").c_str(), 4 + i * 56, 4, 56, 24);
    button->SetCaption(captions[i]);
    // Buttons with the same non-zero group index release each other. Without AllowAllUp one of
    // them stays down, at first Centre.
    button->SetGroupIndex(1);
    button->SetDown(i == 1);
    button->OnClick = [this, button](TObject*) { ShowStatus(u"Align " + button->Caption()); };
  }
  auto* lock = Place<TSpeedButton>(panel, u"LockButton", 180, 4, 64, 24);
  TBitmap glyph;
  LoadResourceBitmap(&glyph, u"RZCOMMON_OK");
  lock->SetGlyph(&glyph);
  // The bitmap holds two pictures side by side, for the normal and the disabled button.
  lock->SetNumGlyphs(2);
  lock->SetCaption(u"Lock");
  // A group of its own keeps this button from releasing the alignment ones. The non-zero index
  // lets it stay down, and AllowAllUp lets a second click release it, so it works as an on-off
  // switch.
  lock->SetGroupIndex(2);
  lock->SetAllowAllUp(true);
  lock->SetFlat(true);
  lock->OnClick = [this, lock](TObject*) { ShowStatus(lock->Down() ? u"Locked" : u"Unlocked"); };
}

void TComplexForm::BuildDialogs() {
  auto* group = Place<TGroupBox>(this, u"DialogGroup", 744, 76, 248, 236);
  group->SetCaption(u"Common dialogs");
  Integer index = 0;
  // Captures the local variables by reference, so it may be called only while this method runs.
  // The click handler itself owns the run function it was given.
  auto button = [&](const char16_t* name, const char16_t* caption, std::function<void()> run) {
    // Two columns 118 pixels apart and rows 31 apart: index 3 lands at x 128, y 51. The eight
    // buttons fill four rows and end at y 138, above the swatch at 158.
    auto* b = Place<TButton>(group, name, 10 + index % 2 * 118, 20 + index / 2 * 31, 110, 25);
    b->SetCaption(caption);
    b->OnClick = [run = std::move(run)](TObject*) { run(); };
    ++index;
  };
  // Shared by the open, save and picture buttons, which each keep a copy because they run it after
  // this method has returned. On cancel the last result stays on show.
  auto fileDialog = [this](TOpenDialog& dialog, const String& verb) {
    dialog.SetInitialDir(DemoFolder());
    if (dialog.Execute()) ShowResult(verb + u" " + dialog.FileName());
  };
  button(u"OpenButton", u"&Open...", [this, fileDialog] {
    // Made anew for each click and destroyed when the handler ends; it has no owner, so nothing
    // else deletes it.
    TOpenDialog dialog(nullptr);
    dialog.SetFilter(u"Text files (*.txt)|*.txt|All files (*.*)|*.*");
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofFileMustExist});
    fileDialog(dialog, u"Open");
  });
  button(u"SaveButton", u"&Save...", [this, fileDialog] {
    TSaveDialog dialog(nullptr);
    dialog.SetFilter(u"CSV files (*.csv)|*.csv|All files (*.*)|*.*");
    // Added when the user types a name without an extension: "data" becomes "data.csv". The
    // handler just reports the chosen name and writes no file.
    dialog.SetDefaultExt(u"csv");
    dialog.SetOptions(dialog.Options() + TOpenOptions{ofOverwritePrompt});
    fileDialog(dialog, u"Save");
  });
  button(u"PictureButton", u"Open &picture...", [this, fileDialog] {
    TOpenPictureDialog dialog(nullptr);
    fileDialog(dialog, u"Picture");
  });
  auto* swatch = Place<TPanel>(group, u"ColorSwatch", 10, 158, 32, 32);
  swatch->SetBevelOuter(bvLowered);
  swatch->SetCaption(String());
  swatch->SetColor(clTeal);
  auto* sample = Place<TLabel>(group, u"FontSample", 52, 158, 186, 32);
  sample->SetCaption(u"AaBbCc 测试");
  button(u"ColorButton", u"&Colour...", [this, swatch] {
    TColorDialog dialog(nullptr);
    // Starts from the swatch's present colour, so the dialog reopens on the last accepted choice.
    dialog.SetColor(swatch->Color());
    if (dialog.Execute()) {
      swatch->SetColor(dialog.Color());
      ShowResult(u"Colour " + ColorToString(dialog.Color()));
    }
  });
  button(u"FontButton", u"&Font...", [this, sample] {
    TFontDialog dialog(nullptr);
    dialog.SetFont(sample->Font());
    if (dialog.Execute()) {
      // Copies the settings into the label's own font, since the dialog and its font are gone when
      // the handler ends.
      sample->Font()->Assign(dialog.Font());
      ShowResult(u"Font " + dialog.Font()->Name() + u", " + IntToStr(dialog.Font()->Size()) + u" pt");
    }
  });
  // Looks up the printer when called, which happens after a dialog was accepted, so it names the
  // printer chosen there.
  auto printerName = [] { return Printer()->Printers()->Strings(Printer()->PrinterIndex()); };
  button(u"PrintButton", u"P&rint...", [this, printerName] {
    TPrintDialog dialog(nullptr);
    if (dialog.Execute()) ShowResult(u"Print " + IntToStr(dialog.Copies()) + u" copies on " + printerName());
  });
  button(u"PrinterSetupButton", u"Printer s&et-up...", [this, printerName] {
    TPrinterSetupDialog dialog(nullptr);
    if (dialog.Execute())
      ShowResult(u"Printer " + printerName() + (Printer()->Orientation() == poLandscape ? u", landscape" : u", portrait"));
  });
  button(u"InputButton", u"&Input query...", [this] {
    // FOperator is both the suggested text and the place for the answer, so the next query starts
    // with the last accepted name.
    if (InputQuery(u"Operator", u"Operator name:", FOperator)) ShowResult(u"Operator " + FOperator);
  });
  FDialogResult = Place<TLabel>(group, u"DialogResult", 10, 196, 228, 32);
  FDialogResult->SetAutoSize(false);
  FDialogResult->SetWordWrap(true);
  FDialogResult->SetCaption(u"No dialog shown yet");
}
