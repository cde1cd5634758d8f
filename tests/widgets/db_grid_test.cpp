// The toolkit's data grid over a small memory table: its published settings, alternate-row
// shading, the quick-compare rule, who draws the cells, its line colours, the frame in the
// non-client area in every look, the scroll bar while every record shows, and the scroll arrows.

#include <memory>

#include "platform/classes/Filer.h"
#include "platform/classes/MessageLoop.h"
#include "platform/controls/Edit.h"
#include "platform/controls/StyleServices.h"
#include "tests/widgets/RzDBGridFixture.h"

using namespace Rz;

namespace {

using RzDBGridTest = RzGridTest<DBGridTest>;

// Style services in place for a test's lifetime.
template <class S>
struct TStyleInPlace {
  TStyleInPlace() { SetStyleServices(std::unique_ptr<TCustomStyleServices>(Services)); }
  ~TStyleInPlace() { SetStyleServices(nullptr); }
  S* Services = new S;
};

// A custom visual style: themed and with colours of its own for highlight and button face.
class TCustomStyle : public TRecordingStyleServices {
public:
  bool IsSystemStyle() const override { return false; }
  TColor GetSystemColor(TColor Color) override {
    return Color == clHighlight ? TColor(0xFF0000) : Color == clBtnFace ? TColor(0) : Color;
  }
};

TEST_F(RzDBGridTest, DefaultsAreNotWrittenAndChangedSettingsReadBack) {
  TRzDBGrid fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 325);
  EXPECT_EQ(fresh.Height(), 125);
  EXPECT_EQ(fresh.QuickCompare()->FieldValue(), Variant(1));
  const String plain = ComponentToText(&fresh);
  for (const char16_t* name : {u"AltRowShading", u"LineColor", u"QuickCompare", u"DefaultDrawing", u"Frame", u"FocusColor"})
    EXPECT_EQ(plain.find(name), String::npos) << UTF8Encode(plain);

  fresh.SetAltRowShading(true);
  fresh.SetAltRowShadingFixed(false);
  fresh.SetAltRowShadingColor(clYellow);
  fresh.SetFixedLineColor(clRed);
  fresh.SetLineColor(clBlue);
  fresh.SetDefaultDrawing(false);
  fresh.SetFrameVisible(true);
  fresh.SetFrameStyle(fsGroove);
  fresh.QuickCompare()->SetActive(true);
  fresh.QuickCompare()->SetFieldName(u"Price");
  fresh.QuickCompare()->SetOperation(qcoGreaterThan);
  fresh.QuickCompare()->SetFieldValue(Variant(u"1"));
  fresh.QuickCompare()->SetColor(clNavy);
  const String text = ComponentToText(&fresh);
  EXPECT_NE(text.find(u"QuickCompare.FieldValue = '1'"), String::npos) << "text is not the integer 1\n" << UTF8Encode(text);

  TRzDBGrid copy(nullptr);
  ReadComponentText(&copy, text);
  EXPECT_TRUE(copy.AltRowShading());
  EXPECT_FALSE(copy.AltRowShadingFixed());
  EXPECT_EQ(copy.AltRowShadingColor(), clYellow);
  EXPECT_EQ(copy.FixedLineColor(), clRed);
  EXPECT_EQ(copy.LineColor(), clBlue);
  EXPECT_FALSE(copy.DefaultDrawing());
  EXPECT_TRUE(copy.FrameVisible());
  EXPECT_EQ(copy.FrameStyle(), fsGroove);
  EXPECT_TRUE(copy.QuickCompare()->Active());
  EXPECT_EQ(copy.QuickCompare()->FieldName(), u"Price");
  EXPECT_EQ(copy.QuickCompare()->Operation(), qcoGreaterThan);
  EXPECT_EQ(copy.QuickCompare()->FieldValue().VType(), varUString);
  EXPECT_EQ(copy.QuickCompare()->Color(), clNavy);

  // Assigning the rule copies it.
  TRzDBGrid other(nullptr);
  other.SetQuickCompare(copy.QuickCompare());
  EXPECT_EQ(other.QuickCompare()->FieldName(), u"Price");
  EXPECT_EQ(other.QuickCompare()->Color(), clNavy);
  EXPECT_NE(other.QuickCompare(), copy.QuickCompare());
}

TEST_F(RzDBGridTest, AlternateRowsAreShadedOnScreenRowsOrByRecordNumber) {
  Open(30);
  Rz()->SetAltRowShading(true);
  const TColor shade = 0xEBF5EB, window = ColorToRGB(clWindow);
  Snap();
  EXPECT_EQ(Back(1), shade);
  EXPECT_EQ(Back(2), window);
  EXPECT_EQ(Back(3), shade);
  // The current cell of a shaded row shows the selection.
  const TRect current = CellInPicture(1, 1);
  EXPECT_EQ(WindowAt(current.Left + 3, current.Top + 3), ColorToRGB(clHighlight));

  // A page on: the first row on screen shows an even record and is still the shaded one.
  TTestDriver::Key(VK_NEXT);
  const Integer top = RecNo() - grid->Row() + 1;
  ASSERT_EQ(top % 2, 0);
  Snap();
  EXPECT_EQ(Back(1), shade);
  EXPECT_EQ(Back(2), window);

  // By record number: the odd records wherever they show.
  Rz()->SetAltRowShadingFixed(false);
  Snap();
  for (Integer row = 1; row <= 4; ++row) EXPECT_EQ(Back(row), (top + row - 1) % 2 == 1 ? shade : window) << row;

  // Under a custom style the shade is half the style's highlight over its button face.
  TStyleInPlace<TCustomStyle> style;
  Snap();
  EXPECT_EQ(Back(2), TColor(0x320000));
}

TEST_F(RzDBGridTest, QuickCompareColoursTheMatchingRowsOverTheShading) {
  Open(5);
  Rz()->SetAltRowShading(true);
  TRzDBGridQuickCompare* rule = Rz()->QuickCompare();
  rule->SetFieldName(u"ID");
  rule->SetFieldValue(3);
  const TColor ruled = 0x996666;
  Snap();
  EXPECT_NE(Back(3), ruled) << "the rule is off";

  rule->SetActive(true);
  const struct {
    TRzQuickCompareOperation Operation;
    std::vector<Integer> Rows;
  } cases[] = {
      {qcoEqual, {3}},          {qcoLessThan, {1, 2}},       {qcoLessThanOrEqual, {1, 2, 3}},
      {qcoGreaterThan, {4, 5}}, {qcoGreaterThanOrEqual, {3, 4, 5}}, {qcoNotEqual, {1, 2, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Operation);
    rule->SetOperation(c.Operation);
    Snap();
    std::vector<Integer> coloured;
    for (Integer row = 1; row <= 5; ++row)
      if (Back(row) == ruled) coloured.push_back(row);
    EXPECT_EQ(coloured, c.Rows);
  }
  // The rule's font colour; the current cell keeps the selection colours.
  rule->SetOperation(qcoLessThan);
  Snap();
  EXPECT_GT(Ink(1, clWhite), 0);
  EXPECT_EQ(Ink(1, clWindowText), 0);
  EXPECT_GT(Ink(4, clWindowText), 0);
  const TRect current = CellInPicture(1, 1);
  EXPECT_EQ(WindowAt(current.Left + 3, current.Top + 3), ColorToRGB(clHighlight));
}

TEST_F(RzDBGridTest, AnUnknownQuickCompareFieldIsReportedOnceNotOnEveryRepaint) {
  Open(5);
  std::vector<String> reports;
  SetLoopExceptionHandler([&](TObject* sender) {
    EXPECT_EQ(sender, grid);
    try {
      throw;
    } catch (const Exception& e) {
      reports.push_back(e.Message());
    }
  });
  TRzDBGridQuickCompare* rule = Rz()->QuickCompare();
  rule->SetFieldName(u"Weight");
  rule->SetActive(true);
  for (int i = 0; i < 3; ++i) Snap();
  grid->Invalidate();
  TTestDriver::ProcessMessages();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(u"Field 'Weight' not found"), String::npos) << UTF8Encode(reports[0]);
  EXPECT_GT(Ink(2, clWindowText), 0) << "the records are still drawn";

  rule->SetFieldName(u"Height");
  Snap();
  Snap();
  EXPECT_EQ(reports.size(), 2u) << "another name is reported again";

  rule->SetFieldName(u"ID");
  rule->SetFieldValue(2);
  Snap();
  EXPECT_EQ(Back(2), TColor(0x996666));
  EXPECT_EQ(reports.size(), 2u);
  SetLoopExceptionHandler(nullptr);
}

TEST_F(RzDBGridTest, OnDrawColumnCellDrawsOnlyWhenDefaultDrawingIsOff) {
  Open(5);
  const TDrawColumnCellEvent logger = grid->OnDrawColumnCell;
  const struct {
    bool DefaultDrawing, Handler, HandlerCalled, TextDrawn;
  } cases[] = {
      {true, true, false, true},
      {false, true, true, false},
      {false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.DefaultDrawing << c.Handler);
    Rz()->SetDefaultDrawing(c.DefaultDrawing);
    grid->OnDrawColumnCell = c.Handler ? logger : TDrawColumnCellEvent();
    EXPECT_EQ(PaintedBy([&] { grid->Invalidate(); }).empty(), !c.HandlerCalled);
    Snap();
    EXPECT_EQ(Ink(2, clWindowText) > 0, c.TextDrawn);
  }
}

TEST_F(RzDBGridTest, GridLinesTakeTheFixedAndCellLineColours) {
  Open(5);
  auto lines = [&] {
    Snap();
    const TRect indicator = CellInPicture(0, 2), title = CellInPicture(2, 0), cell = CellInPicture(2, 2);
    return std::vector<TColor>{WindowAt(indicator.Right, indicator.Top + 3), WindowAt(title.Left + 3, title.Bottom),
                               WindowAt(cell.Right, cell.Top + 3), WindowAt(cell.Left + 3, cell.Bottom)};
  };
  const TColor shadow = ColorToRGB(clBtnShadow), face = ColorToRGB(clBtnFace);
  EXPECT_EQ(lines(), (std::vector<TColor>{shadow, shadow, face, face}));
  Rz()->SetFixedLineColor(clRed);
  Rz()->SetLineColor(clLime);
  const TColor red = ColorToRGB(clRed), lime = ColorToRGB(clLime);
  EXPECT_EQ(lines(), (std::vector<TColor>{red, red, lime, lime}));
}

TEST_F(RzDBGridTest, TheFrameIsTheGridsOwnTheThemesOrThePlatformsBorder) {
  Open(5);
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(10, 250, 100, 24);
  grid->SetFixedColor(clYellow);
  Rz()->SetFrameColor(clRed);
  Rz()->SetFrameHotColor(clBlue);
  const Integer middle = grid->Height() / 2, right = grid->Width() - 1;
  // The two outer pixels on the left and on the right of the window.
  auto edges = [&] {
    Snap();
    return std::vector<TColor>{WindowAt(0, middle), WindowAt(1, middle), WindowAt(right - 1, middle),
                               WindowAt(right, middle)};
  };
  const TColor red = ColorToRGB(clRed), blue = ColorToRGB(clBlue), yellow = ColorToRGB(clYellow),
               window = ColorToRGB(clWindow);

  EXPECT_NE(edges()[1], yellow) << "no frame of its own: the platform's border";
  Rz()->SetFrameVisible(true);
  EXPECT_EQ(edges(), (std::vector<TColor>{red, yellow, window, red})) << "the band inside the flat frame";

  // Hot tracking: the bold hot frame while focused or under the mouse.
  Rz()->SetFrameHotTrack(true);
  EXPECT_EQ(edges(), (std::vector<TColor>{blue, blue, blue, blue}));
  other->SetFocus();
  EXPECT_EQ(edges(), (std::vector<TColor>{red, yellow, window, red}));
  TTestDriver::MouseMove(grid, 20, 20);
  EXPECT_EQ(edges()[0], blue);
  TTestDriver::MouseLeave(grid);
  Rz()->SetFrameStyle(fsGroove);
  EXPECT_EQ(edges(), (std::vector<TColor>{ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight),
                                          ColorToRGB(clBtnShadow), ColorToRGB(clBtnHighlight)}))
      << "other styles in the system colours";

  // With themes on the theme's edit border is drawn over the band, unless the grid's own frame
  // is preferred.
  TStyleInPlace<TRecordingStyleServices> themes;
  themes.Services->ElementColor = clFuchsia;
  const TColor fuchsia = ColorToRGB(clFuchsia);
  EXPECT_EQ(edges(), (std::vector<TColor>{fuchsia, yellow, window, fuchsia}));
  EXPECT_TRUE(std::any_of(themes.Services->Records.begin(), themes.Services->Records.end(), [](const auto& r) {
    return r.Call == TRecordingStyleServices::rcGetThemeColor && r.Details.Element == teEdit &&
           r.PropId == TMT_BORDERCOLOR;
  }));
  Rz()->SetFrameVisible(false);
  EXPECT_EQ(edges()[0], fuchsia);
  Rz()->SetFrameVisible(true);
  Rz()->SetFramingPreference(fpCustomFraming);
  Rz()->SetFrameStyle(fsFlat);
  EXPECT_EQ(edges(), (std::vector<TColor>{red, yellow, window, red}));
}

TEST_F(RzDBGridTest, TheScrollBarHasNoScrollBoxWhileEveryRecordShows) {
  grid->SetHeight(350);
  Open(10);
  SCROLLINFO bar = Bar();
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 2);
  EXPECT_EQ(bar.nPos, 1);
  EXPECT_EQ(grid->Style() & WS_VSCROLL, 0u) << "a bar without a scroll box is not shown";

  grid->SetHeight(100);
  TTestDriver::ProcessMessages();
  const Integer page = grid->VisibleRowCount();
  bar = Bar();
  EXPECT_EQ(bar.nMin, 1);
  EXPECT_EQ(bar.nMax, 10 + page - 1);
  EXPECT_EQ(static_cast<Integer>(bar.nPage), page);
  EXPECT_NE(grid->Style() & WS_VSCROLL, 0u);
}

TEST_F(RzDBGridTest, ScrollArrowsMoveTheRecordByOneAndADisabledGridIgnoresThem) {
  Open(30);
  grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(RecNo(), 3);
  EXPECT_EQ(grid->Row(), 3) << "the window did not move";
  grid->Perform(WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(RecNo(), 2);
  grid->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(RecNo(), 2 + grid->VisibleRowCount());
  grid->Perform(WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(RecNo(), 1);

  // The cells show the grid's colour by state: focused, then disabled (as during a replay).
  Rz()->SetFocusColor(clAqua);
  Snap();
  EXPECT_EQ(Back(2), ColorToRGB(clAqua));
  grid->SetEnabled(false);
  Snap();
  EXPECT_EQ(Back(2), ColorToRGB(clBtnFace));
  grid->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
  grid->Perform(WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(RecNo(), 1) << "a grid that cannot take the focus does not scroll";
  grid->SetEnabled(true);
  EXPECT_EQ(grid->Color(), clWindow);
}

// The data grid itself does not edit; a descendant that lets it shows the toolkit's editor.
class TEditingRzDBGrid : public TRzDBGrid {
public:
  using TRzDBGrid::TRzDBGrid;

protected:
  bool CanEditShow() override { return true; }
};

TEST_F(RzDBGridTest, TheInPlaceEditorTakesTheGridsColourAndFollowsItsChanges) {
  Open(5);
  auto* editing = new TEditingRzDBGrid(form);
  editing->SetParent(form);
  editing->SetDataSource(grid->DataSource());
  editing->SetColor(clInfoBk);
  editing->SetFocusColor(clInfoBk);
  editing->SetFocus();
  editing->SetEditorMode(true);
  ASSERT_TRUE(editing->EditorMode());
  TInplaceEdit* editor = editing->InplaceEditor();
  EXPECT_EQ(editor->Color(), clInfoBk);
  editing->SetColor(clAqua);
  EXPECT_EQ(editor->Color(), clAqua);
  TBitmap picture;
  picture.SetSize(editing->Width(), editing->Height());
  editing->PaintTo(picture.Canvas(), 0, 0);
  const TPoint inside = editing->ClientToScreen(TPoint(editor->Left() + editor->Width() - 3, editor->Top() + 2));
  const TPoint window = editing->Parent()->ClientToScreen(TPoint(editing->Left(), editing->Top()));
  EXPECT_EQ(picture.Canvas()->Pixels(inside.X - window.X, inside.Y - window.Y), ColorToRGB(clAqua));
}

// The grid is focused while it or its in-place editor has the focus, as the window system says,
// not as the last focus message said; and the pointer moving onto the editor, which the grid
// hears as the mouse leaving, does not make the grid forget the mouse is over it.
TEST_F(RzDBGridTest, WhileItsEditorHasTheFocusTheGridStaysFocusedAndKeepsTheMouse) {
  Open(5);
  auto* editing = new TEditingRzDBGrid(form);
  editing->SetParent(form);
  editing->SetBounds(10, 220, 400, 150);
  editing->SetDataSource(grid->DataSource());
  editing->SetFrameColor(clRed);
  editing->SetFrameHotColor(clBlue);
  editing->SetFrameHotTrack(true);
  editing->SetFocusColor(clYellow);
  auto* elsewhere = new TForm(nullptr);
  std::unique_ptr<TForm> owner(elsewhere);
  auto* other = new TEdit(elsewhere);
  other->SetParent(elsewhere);
  elsewhere->Show();
  // The left edge of the window: blue while hot, red otherwise.
  auto edge = [&] {
    Picture.SetSize(editing->Width(), editing->Height());
    editing->PaintTo(Picture.Canvas(), 0, 0);
    return WindowAt(0, editing->Height() / 2);
  };
  const TColor hot = ColorToRGB(clBlue), cold = ColorToRGB(clRed);

  editing->SetFocus();
  editing->SetEditorMode(true);
  TInplaceEdit* editor = editing->InplaceEditor();
  ASSERT_TRUE(editor != nullptr && editor->Focused());
  EXPECT_EQ(edge(), hot) << "the editor's focus is the grid's";
  EXPECT_EQ(editing->Color(), clYellow);
  // Another window takes the focus without the grid hearing of it through the form.
  other->SetFocus();
  ASSERT_FALSE(editor->Focused());
  EXPECT_EQ(edge(), cold);

  // The pointer enters the grid, editing starts, and the pointer moves onto the editor.
  editing->SetFocus();
  TTestDriver::MouseMove(editing, 5, editing->ClientHeight() - 5);
  editing->SetEditorMode(true);
  ASSERT_TRUE(editor->Focused());
  TTestDriver::MouseMove(editor, 3, 3);
  other->SetFocus();
  EXPECT_EQ(edge(), hot) << "the pointer is still over the grid";
}

}  // namespace
