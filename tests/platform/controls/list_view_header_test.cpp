// The report's column header: it shows the columns, sizes them by its dividers with the mouse,
// tells the list view what happens, arranges the cells in its order, and the columns stream in
// form files.

#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/graphics/Gdi.h"
#include "tests/platform/controls/ListViewFixture.h"

namespace {

// Hears the header's notifications as they reach the list view.
class THeaderListeningView : public TListView {
public:
  using TListView::TListView;
  // The notification codes in order of arrival, with direct repeats folded into one, so the
  // expected lists do not depend on how often a code is sent in a row.
  std::vector<UINT> Heard;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_NOTIFY) {
      const UINT code = reinterpret_cast<const NMHDR*>(Message.LParam)->code;
      if (Heard.empty() || Heard.back() != code) Heard.push_back(code);
    }
    TListView::Dispatch(Message);
  }
};

// Report view with columns of 80 and 60 pixels and two filled rows. The divider positions in the
// tests follow from these widths: 80 for the first and 140 for the second.
class ListViewHeaderTest : public ListViewFixture {
protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    // The replacement comes before the columns and items, since these belong to the view they are
    // added to.
    Listener = Replace<THeaderListeningView>();
    View->SetViewStyle(vsReport);
    AddColumn(u"Name", 80);
    AddColumn(u"Size", 60);
    Add({u"readme", u"a much longer file name.txt"});
    Item(0)->SubItems()->Add(u"1 KB");
    Item(1)->SubItems()->Add(u"12345 KB");
  }
  // Halfway down the header, for mouse positions given in the list view's own coordinates.
  Integer HeaderY() { return View->HeaderHeight() / 2; }
  THeaderListeningView* Listener = nullptr;
};

TEST_F(ListViewHeaderTest, TheHeaderShowsTheColumnsInTheReportOnly) {
  THeaderControl* header = View->Header();
  ASSERT_EQ(header->Sections()->Count(), 2);
  View->Columns()->Items(1)->SetCaption(u"Bytes");
  View->Columns()->Items(1)->SetAlignment(taRightJustify);
  View->Columns()->Items(1)->SetWidth(70);
  EXPECT_EQ(header->Sections()->Items(1)->Text(), u"Bytes");
  EXPECT_EQ(header->Sections()->Items(1)->Alignment(), taRightJustify);
  // The section starts where the first column ends, at 80, and is 70 wide, so it ends at 150.
  EXPECT_EQ(header->SectionRect(1), TRect(80, 0, 150, View->HeaderHeight()));
  View->Columns()->Insert(0)->SetCaption(u"Icon");
  EXPECT_EQ(header->Sections()->Items(0)->Text(), u"Icon");
  EXPECT_EQ(header->Sections()->Count(), 3);
  View->Columns()->Delete(0);
  EXPECT_EQ(header->Sections()->Items(0)->Text(), u"Name");
  EXPECT_TRUE(header->Visible());
  // The header fills the client width, although its sections cover less of it.
  EXPECT_EQ(header->Width(), View->ClientWidth());
  for (TViewStyle style : {vsIcon, vsSmallIcon, vsList}) {
    View->SetViewStyle(style);
    EXPECT_FALSE(header->Visible());
    EXPECT_EQ(View->HeaderHeight(), 0);
  }
  View->SetViewStyle(vsReport);
  View->SetShowColumnHeaders(false);
  EXPECT_FALSE(header->Visible());
  // With the header hidden the rows move up to the very top.
  EXPECT_EQ(Item(0)->DisplayRect(drBounds).Top, 0);
}

TEST_F(ListViewHeaderTest, DraggingADividerSizesTheColumnAndTheListHearsTheHeader) {
  std::vector<Integer> clicked;
  View->OnColumnClick = [&](TObject*, TListColumn* column) { clicked.push_back(column->Index()); };
  // Taken before the drag, so the check below measures how far the label's right edge has moved.
  const Integer sizeLeft = Item(0)->DisplayRect(drBounds).Left + 80;
  // The divider is at 80, and 79 is close enough to catch it. The mouse travels 30 pixels in three
  // moves, so the column grows from 80 to 110 and the row from 140 to 170.
  TTestDriver::Drag(View, TPoint(79, HeaderY()), TPoint(109, HeaderY()), mbLeft, 3);
  EXPECT_EQ(View->Columns()->Items(0)->Width(), 110);
  EXPECT_EQ(Item(0)->DisplayRect(drBounds).Width(), 170);
  EXPECT_EQ(Item(0)->DisplayRect(drLabel).Right, sizeLeft + 30);
  // Each of the three moves gives a track notification and then a changing and changed pair, so
  // the column is resized during the drag and not only at its end.
  EXPECT_EQ(Listener->Heard, (std::vector<UINT>{HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_TRACK,
                                                HDN_ITEMCHANGING, HDN_ITEMCHANGED, HDN_TRACK, HDN_ITEMCHANGING,
                                                HDN_ITEMCHANGED, HDN_ENDTRACK}));
  EXPECT_TRUE(clicked.empty());
  Listener->Heard.clear();
  // After the drag the Size column runs from 110 to 170, so 130 is in its middle and away from
  // both dividers.
  TTestDriver::Click(View, 130, HeaderY());
  EXPECT_EQ(clicked, std::vector<Integer>{1});
  EXPECT_EQ(Listener->Heard, std::vector<UINT>{HDN_ITEMCLICK});
  EXPECT_EQ(View->SelCount(), 0) << "a header click is no item click";
}

TEST_F(ListViewHeaderTest, ADoubleClickOnADividerFitsTheColumnToItsWidestText) {
  // Measured in the view's own font, as the fitted width depends on it. The column must be wider
  // than this, with less than 20 pixels to spare.
  const Integer longest = MeasureText(View->Font(), u"a much longer file name.txt", TRect(), DT_SINGLELINE).Width();
  TTestDriver::DoubleClick(View, 80, HeaderY());
  const Integer width = View->Columns()->Items(0)->Width();
  EXPECT_GT(width, longest);
  EXPECT_LT(width, longest + 20);
  EXPECT_GE(Item(1)->DisplayRect(drLabel).Width(), longest);
  // The second divider has moved with the first column and now lies at its new width plus 60.
  TTestDriver::DoubleClick(View, width + 60, HeaderY());
  EXPECT_LT(View->Columns()->Items(1)->Width(), 60) << "the Size column narrows to its texts";
}

TEST_F(ListViewHeaderTest, TheCellsFollowTheHeadersOrder) {
  // Puts Size first, so it covers 0 to 60 and the Name cells start at 60. The item's label and the
  // hit test must both follow this order.
  ASSERT_TRUE(View->Header()->SetOrderArray({1, 0}));
  EXPECT_EQ(Item(0)->DisplayRect(drLabel).Left, 60);
  EXPECT_EQ(View->GetItemAt(65, Centre(Item(0)->DisplayRect(drBounds)).Y), Item(0));
  EXPECT_EQ(View->GetItemAt(10, Centre(Item(0)->DisplayRect(drBounds)).Y), nullptr) << "the Size cell is no caption";
}

// A list view that paints its header itself, as one drawing sort arrows does: it takes over the
// header's window procedure, answers WM_PAINT and watches the mouse on the way through.
class TArrowHeaderView : public TListView {
public:
  using TListView::TListView;
  ~TArrowHeaderView() override {
    // The installed procedure holds a pointer to this object, so it must be taken out before the
    // object is gone. FSaved is empty if TakeOver was not called, and then there is nothing to
    // restore.
    if (FSaved) Header()->WindowProc = FSaved;  // the header outlives this part of the view
  }
  Integer SortColumn = 1;
  Integer Hot = -1;
  // Keeps the previous procedure for the messages that are passed on. Call it once: a second call
  // would save the replacement itself, and passing a message on would then call it without end.
  void TakeOver() {
    FSaved = Header()->WindowProc;
    Header()->WindowProc = [this](TMessage& Message) { HeaderProc(Message); };
  }

private:
  void HeaderProc(TMessage& Message) {
    // Only a paint that brings its device context along in WParam is handled here; other paint
    // messages go on to the header.
    if (Message.Msg == WM_PAINT && Message.WParam != 0) {
      auto dc = reinterpret_cast<HDC>(Message.WParam);
      HBRUSH face = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clBtnFace)));
      HBRUSH arrow = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(clRed)));
      for (Integer i : Header()->OrderArray()) {
        const TRect r = Header()->SectionRect(i);
        FillRect(dc, r, face);
        // The mark is nine pixels wide and ends five before the section's right edge. For a
        // section from 80 to 140 it covers 126 to 134.
        if (i == SortColumn) FillRect(dc, TRect(r.Right - 14, r.Top + 4, r.Right - 5, r.Bottom - 4), arrow);
      }
      DeleteObject(face);
      DeleteObject(arrow);
      // Returning here keeps the header's own painting from covering what was just drawn.
      Message.Result = 1;
      return;
    }
    if (Message.Msg == WM_MOUSEMOVE) {
      THeaderSection* s = Header()->SectionAt(GetXLParam(Message.LParam));
      // Past the last section there is none to report, which gives -1. The message is still passed
      // on below, as dragging a divider depends on it.
      Hot = s != nullptr ? s->Index() : -1;
    }
    FSaved(Message);
  }
  TWndMethod FSaved;
};

TEST_F(ListViewHeaderTest, TheHeaderCanBeTakenOverToPaintItAndWatchTheMouse) {
  auto* view = Replace<TArrowHeaderView>();
  View->SetViewStyle(vsReport);
  AddColumn(u"Name", 80);
  AddColumn(u"Size", 60);
  view->TakeOver();
  Snap();
  // Section 1 runs from 80 to 140, so 130 hits the mark, while 70 is plain background in section
  // 0.
  EXPECT_EQ(At(130, HeaderY()), ColorToRGB(clRed));
  EXPECT_EQ(At(70, HeaderY()), ColorToRGB(clBtnFace));
  TTestDriver::MouseMove(View, 20, HeaderY());
  EXPECT_EQ(view->Hot, 0);
  TTestDriver::Drag(View, TPoint(79, HeaderY()), TPoint(99, HeaderY()), mbLeft, 2);
  EXPECT_EQ(View->Columns()->Items(0)->Width(), 100) << "the header's own handling still runs";
  Snap();
  // The drag made the first column 100 wide and moved section 1 to 100 to 160. Its mark now covers
  // 146 to 154, so the painting followed the new layout.
  EXPECT_EQ(At(150, HeaderY()), ColorToRGB(clRed));
}

TEST(ListViewFormFile, ColumnsAndTheViewLoadFromAndWriteToFormText) {
  // This test has no fixture, so it installs the window system itself before creating a form.
  SetWindowSystem(CreateHeadlessWindowSystem());
  const char16_t* text =
      u"object Form1: TForm\n"
      u"  object ListView1: TListView\n"
      u"    Columns = <\n"
      u"      item\n"
      u"        Caption = 'Field'\n"
      u"        Width = 142\n"
      u"      end\n"
      u"      item\n"
      u"        Alignment = taCenter\n"
      u"        Caption = '='\n"
      u"        Width = 30\n"
      u"      end>\n"
      u"    HideSelection = False\n"
      u"    MultiSelect = True\n"
      u"    ReadOnly = True\n"
      u"    RowSelect = True\n"
      u"    ShowColumnHeaders = False\n"
      u"    ViewStyle = vsReport\n"
      u"  end\n"
      u"end\n";
  TForm form(nullptr);
  ReadComponentText(&form, text);
  auto* view = dynamic_cast<TListView*>(form.FindComponent(u"ListView1"));
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Columns()->Count(), 2);
  EXPECT_EQ(view->Columns()->Items(0)->Width(), 142);
  EXPECT_EQ(view->Columns()->Items(1)->Alignment(), taCenter);
  // Loading the columns must also fill the header, although the form text does not mention one.
  EXPECT_EQ(view->Header()->Sections()->Items(1)->Text(), u"=");
  EXPECT_EQ(view->ViewStyle(), vsReport);
  EXPECT_FALSE(view->HideSelection());
  EXPECT_TRUE(view->MultiSelect() && view->ReadOnly() && view->RowSelect());
  EXPECT_FALSE(view->ShowColumnHeaders());
  const String written = ComponentToText(&form);
  EXPECT_EQ(written.find(u"THeaderControl"), String::npos) << "the header is the list view's own";
  TForm again(nullptr);
  ReadComponentText(&again, written);
  // The written text is read into a second form and written again. Comparing the two results
  // checks the round trip without requiring the output to match the handwritten input.
  EXPECT_EQ(ComponentToText(&again), written);
}

}  // namespace
