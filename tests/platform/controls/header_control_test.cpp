/*
 * Tests a header control without a real window: how its sections are laid out and hit, how clicks
 * and divider drags work, and how it paints and is stored as form text. The base fixture puts a
 * header with sections 80, 0 and 60 wide on a form, and most expected positions follow from those
 * widths. Mouse input goes in as messages or through the test driver, and results are read from
 * recorded events, from bitmap pixels or from the sections. The tracking fixture moves the same
 * header onto a parent that records its notifications and can refuse them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/classes/Filer.h"
#include "platform/controls/Forms.h"
#include "platform/controls/HeadlessWindowSystem.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/NumberText.h"
#include "tests/platform/TestSupport.h"

namespace {

// Section 0 covers x 0..79, section 1 has no width and section 2 covers 80..139. The header is 300
// wide, so the rest is empty and gives the tests a place past the last section.
class HeaderControlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetWindowSystem(CreateHeadlessWindowSystem()); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 320, 240);
    header = new THeaderControl(form);
    header->SetParent(form);
    header->SetBounds(0, 0, 300, 20);
    for (Integer w : {80, 0, 60}) header->Sections()->Add()->SetWidth(w);
    form->Show();
    header->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { clicked.push_back(s->Index()); };
  }
  // The form owns the header and the other controls made with it, so deleting the form frees them
  // all.
  void TearDown() override { delete form; }

  // The button always goes down at y 10, inside the header; only the release can be given another
  // height. Coordinates are relative to the header.
  void Press(Integer downX, Integer upX, Integer upY = 10) {
    header->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(downX, 10));
    header->Perform(WM_LBUTTONUP, 0, MakeLParam(upX, upY));
  }

  TForm* form = nullptr;
  THeaderControl* header = nullptr;
  std::vector<Integer> clicked;
};

TEST_F(HeaderControlTest, SectionsLieSideBySideAndAZeroWidthOneTakesNoRoom) {
  EXPECT_EQ(header->Sections()->Items(2)->Left(), 80);
  EXPECT_EQ(header->SectionAt(79)->Index(), 0);
  // A section's right edge is not part of it, so 79 is the last pixel of section 0. At 80 the
  // hidden section 1 is passed over and section 2 is found.
  EXPECT_EQ(header->SectionAt(80)->Index(), 2);
  EXPECT_EQ(header->SectionAt(140), nullptr);
  EXPECT_EQ(header->SectionAt(-1), nullptr);
  header->Sections()->Items(0)->SetWidth(-5);
  EXPECT_EQ(header->Sections()->Items(0)->Width(), 0);
}

TEST_F(HeaderControlTest, AClickCountsOnlyWhenReleasedOnTheSectionItStartedOn) {
  Press(10, 20);
  Press(10, 100);   // dragged onto another section
  Press(100, 100, 40);  // released below the header
  Press(200, 200);  // past the last section
  Press(90, 90);
  // Only the first and last presses count: 10 to 20 stays within section 0, and 90 is in section
  // 2.
  EXPECT_EQ(clicked, (std::vector<Integer>{0, 2}));
}

TEST_F(HeaderControlTest, DeletingRenumbersAndBadIndexesRaise) {
  // The sections left are the old 1 and 2, now numbered 0 and 1, so 2 is the first index that
  // raises.
  header->Sections()->Delete(0);
  EXPECT_EQ(header->Sections()->Count(), 2);
  EXPECT_EQ(header->Sections()->Items(1)->Index(), 1);
  EXPECT_EQ(MessageOf([&] { header->Sections()->Items(2); }), u"List index out of bounds (2)");
  EXPECT_EQ(MessageOf([&] { header->Sections()->Delete(-1); }), u"List index out of bounds (-1)");
}

TEST_F(HeaderControlTest, SectionsPaintAsRaisedFaces) {
  TBitmap bitmap;
  bitmap.SetSize(300, 20);
  header->PaintTo(bitmap.Canvas(), 0, 0);
  EXPECT_EQ(bitmap.Canvas()->Pixels(40, 10), ColorToRGB(clBtnFace));
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 10), ColorToRGB(clBtnHighlight));  // the raised edge's inner light side
  EXPECT_EQ(bitmap.Canvas()->Pixels(79, 10), ColorToRGB(cl3DDkShadow));   // and its dark side
}

}  // namespace

namespace {

// A parent that hears its header's notifications and may refuse some.
class TNotifiedParent : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  std::vector<String> Heard;
  // Notification code to answer with a refusal; the header codes are never 0, so 0 refuses
  // nothing.
  UINT Refuse = 0;
  // WM_NOTIFY is answered here and does not reach the base class; other messages pass through. A
  // notification is recorded before it is answered, so a refused one is in Heard as well.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_NOTIFY) {
      // The header-specific fields are read only after the code has matched one of the header
      // codes in the table; before that only the common hdr part is used.
      const auto* nm = reinterpret_cast<const NMHEADER*>(Message.LParam);
      const struct { UINT code; const char16_t* name; } names[] = {
          {HDN_ITEMCLICK, u"click"}, {HDN_DIVIDERDBLCLICK, u"divider double click"}, {HDN_BEGINTRACK, u"begin track"},
          {HDN_TRACK, u"track"}, {HDN_ENDTRACK, u"end track"}, {HDN_ITEMCHANGING, u"changing"}, {HDN_ITEMCHANGED, u"changed"}};
      for (const auto& n : names)
        if (n.code == nm->hdr.code) {
          String line = String(n.name) + u" " + IntToStr(nm->iItem);
          // The width is added only when the notification carries an item, so a line is either
          // "click 0" or has a width as in "track 2 70".
          if (nm->pitem != nullptr) line += u" " + IntToStr(nm->pitem->cxy);
          // A line equal to the one before is dropped, so a notification sent twice in a row
          // appears once.
          if (Heard.empty() || Heard.back() != line) Heard.push_back(line);
        }
      Message.Result = nm->hdr.code == Refuse ? 1 : 0;
      return;
    }
    TCustomControl::Dispatch(Message);
  }
};

class HeaderTrackingTest : public HeaderControlTest {
protected:
  void SetUp() override {
    // The base fixture must run first, since it creates the form and the header that is moved
    // here. The form still owns the header; only its parent changes.
    HeaderControlTest::SetUp();
    parent = new TNotifiedParent(form);
    parent->SetParent(form);
    parent->SetBounds(0, 40, 300, 40);
    header->SetParent(parent);
  }
  TNotifiedParent* parent = nullptr;
};

TEST_F(HeaderControlTest, TheDividerUnderThePointerTakesAHiddenSectionFromTheRight) {
  // Sections 80, 0, 60: dividers at 80 (twice) and 140.
  struct Case { Integer x, divider; };
  // Dividers 0 and 1 both lie at 80, and the side decides: left of it the pointer takes section 0,
  // from 80 on the hidden section 1, so a section of zero width can still be pulled open. The
  // probes at 77, 83 and 143 show a reach of 3 pixels, and 85 is already too far.
  for (const Case& c : {Case{40, -1}, Case{77, 0}, Case{79, 0}, Case{80, 1}, Case{83, 1}, Case{85, -1},
                        Case{138, 2}, Case{143, 2}, Case{150, -1}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(header->DividerAt(c.x), c.divider);
  }
}

TEST_F(HeaderTrackingTest, DraggingADividerSizesItsSectionAndTellsTheParent) {
  // Thirty pixels in three steps make the widths 70, 80 and 90. At each step the parent hears the
  // track first, then the change before and after it is made.
  TTestDriver::Drag(header, TPoint(140, 8), TPoint(170, 8), mbLeft, 3);
  EXPECT_EQ(header->Sections()->Items(2)->Width(), 90);
  EXPECT_EQ(parent->Heard, (std::vector<String>{u"begin track 2 60", u"track 2 70", u"changing 2 70", u"changed 2 70",
                                                u"track 2 80", u"changing 2 80", u"changed 2 80", u"track 2 90",
                                                u"changing 2 90", u"changed 2 90", u"end track 2 90"}));
  EXPECT_TRUE(clicked.empty()) << "sizing is no click";
  // Dragged left past its start, a section stops at zero width.
  TTestDriver::Drag(header, TPoint(78, 8), TPoint(-20, 8), mbLeft, 1);
  EXPECT_EQ(header->Sections()->Items(0)->Width(), 0);
}

TEST_F(HeaderTrackingTest, TheParentMayRefuseTheDragOrTheNewWidth) {
  // Refusing the start stops the whole drag, while refusing the change lets the drag run but keeps
  // the width. Both leave 60, so the second round starts from the same state as the first.
  for (UINT refused : {UINT(HDN_BEGINTRACK), UINT(HDN_ITEMCHANGING)}) {
    SCOPED_TRACE(refused);
    parent->Refuse = refused;
    parent->Heard.clear();
    TTestDriver::Drag(header, TPoint(140, 8), TPoint(170, 8), mbLeft, 2);
    EXPECT_EQ(header->Sections()->Items(2)->Width(), 60);
    EXPECT_EQ(parent->Heard.front(), u"begin track 2 60");
    // Two steps over 30 pixels make the first new width 60 + 15 = 75, the change that must not be
    // reported as done.
    const bool changed = std::find(parent->Heard.begin(), parent->Heard.end(), u"changed 2 75") != parent->Heard.end();
    EXPECT_FALSE(changed);
  }
}

TEST_F(HeaderTrackingTest, ADoubleClickOnADividerIsToldAndAClickOnASectionToo) {
  // The divider of section 2 is at 140, so 141 is within its reach.
  TTestDriver::DoubleClick(header, 141, 8);
  TTestDriver::Click(header, 20, 8);
  EXPECT_EQ(parent->Heard.back(), u"click 0");
  EXPECT_NE(std::find(parent->Heard.begin(), parent->Heard.end(), u"divider double click 2"), parent->Heard.end());
}

TEST_F(HeaderControlTest, OnAFormTheNotificationsBecomeTheEvents) {
  std::vector<String> events;
  header->OnSectionTrack = [&](THeaderControl*, THeaderSection* s, Integer width, TSectionTrackState state) {
    const char16_t* names[] = {u"begin", u"move", u"end"};
    // The state is used as an index, so the names must stand in the order of the enum's values.
    events.push_back(String(names[state]) + u" " + IntToStr(s->Index()) + u" " + IntToStr(width));
  };
  header->OnSectionResize = [&](THeaderControl*, THeaderSection* s) { events.push_back(u"resized " + IntToStr(s->Index())); };
  // The grab point is 2 pixels left of the divider, and that distance is kept during the drag: the
  // first step gives 80 + 10 = 90, not the pointer's own 88. The resize event comes once, after
  // the end.
  TTestDriver::Drag(header, TPoint(78, 8), TPoint(98, 8), mbLeft, 2);  // grabbed left of the divider
  TTestDriver::Click(header, 20, 8);
  EXPECT_EQ(events, (std::vector<String>{u"begin 0 80", u"move 0 90", u"move 0 100", u"end 0 100", u"resized 0"}));
  EXPECT_EQ(clicked, std::vector<Integer>{0});
}

TEST_F(HeaderControlTest, TheOrderArrayArrangesTheSections) {
  EXPECT_EQ(header->OrderArray(), (std::vector<Integer>{0, 1, 2}));
  // The array lists section indexes from left to right, so section 2 now comes first. SectionRect
  // still takes the section's index, not its place in the row.
  ASSERT_TRUE(header->SetOrderArray({2, 0, 1}));
  EXPECT_EQ(header->SectionRect(2), TRect(0, 0, 60, header->Height()));
  EXPECT_EQ(header->SectionRect(0), TRect(60, 0, 140, header->Height()));
  EXPECT_EQ(header->SectionAt(10)->Index(), 2);
  EXPECT_EQ(header->DividerAt(140), 1) << "the hidden section now lies last";
  // An order must name each section exactly once. A duplicate, a missing entry, an index too high
  // and a negative one are all refused, and the order set before stays.
  for (const std::vector<Integer>& bad : {std::vector<Integer>{0, 0, 1}, {0, 1}, {0, 1, 3}, {-1, 0, 1}}) {
    EXPECT_FALSE(header->SetOrderArray(bad));
    EXPECT_EQ(header->OrderArray(), (std::vector<Integer>{2, 0, 1}));
  }
  // A new section comes last; a deleted one leaves the order.
  header->Sections()->Add()->SetWidth(10);
  EXPECT_EQ(header->OrderArray(), (std::vector<Integer>{2, 0, 1, 3}));
  // Removing section 0 from 2, 0, 1, 3 leaves 2, 1, 3, and since the later sections move down by
  // one index the order becomes 1, 0, 2.
  header->Sections()->Delete(0);
  EXPECT_EQ(header->OrderArray(), (std::vector<Integer>{1, 0, 2}));
}

TEST_F(HeaderControlTest, OwnerDrawSectionsPaintThroughOnDrawSectionPressedOrNot) {
  header->Sections()->Items(2)->SetStyle(hsOwnerDraw);
  std::vector<std::pair<TRect, bool>> drawn;
  header->OnDrawSection = [&](THeaderControl* h, THeaderSection* s, const TRect& rect, bool pressed) {
    EXPECT_EQ(s->Index(), 2);
    drawn.emplace_back(rect, pressed);
    h->Canvas()->Brush()->SetColor(clRed);
    // Only a small block is filled, so the pixels around it still show what the header painted
    // before it called the handler.
    h->Canvas()->FillRect(TRect(rect.Left + 10, rect.Top + 5, rect.Left + 14, rect.Top + 9));
  };
  TBitmap bitmap;
  bitmap.SetSize(300, 20);
  header->PaintTo(bitmap.Canvas(), 0, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].first, TRect(80, 0, 140, 20));
  EXPECT_FALSE(drawn[0].second);
  EXPECT_EQ(bitmap.Canvas()->Pixels(91, 6), ColorToRGB(clRed));
  EXPECT_EQ(bitmap.Canvas()->Pixels(81, 10), ColorToRGB(clBtnHighlight)) << "the face is drawn first";
  // The button is held down during the second paint, which is what makes the handler receive true.
  TTestDriver::MouseDown(header, 100, 8);
  header->PaintTo(bitmap.Canvas(), 0, 0);
  EXPECT_TRUE(drawn.back().second);
  TTestDriver::MouseUp(header, 100, 8);
}

TEST_F(HeaderControlTest, HotTrackingLightsTheTextUnderTheMouse) {
  header->Sections()->Items(0)->SetText(u"Name");
  header->Sections()->Items(2)->SetText(u"Unit");
  TBitmap bitmap;
  bitmap.SetSize(300, 20);
  // Ink in the hot-light colour (dark blue; text edges are blended with the face).
  auto hot = [&](Integer left, Integer right) {
    header->PaintTo(bitmap.Canvas(), 0, 0);
    int n = 0;
    for (Integer y = 0; y < 20; ++y)
      for (Integer x = left; x < right; ++x) {
        const auto c = static_cast<COLORREF>(bitmap.Canvas()->Pixels(x, y));
        n += GetBValue(c) > GetRValue(c) + 60 ? 1 : 0;
      }
    return n;
  };
  TTestDriver::MouseMove(header, 100, 8);
  EXPECT_EQ(hot(80, 140), 0) << "not without HotTrack";
  header->SetHotTrack(true);
  // The pointer is moved again because the first move came while HotTrack was off.
  TTestDriver::MouseMove(header, 100, 8);
  EXPECT_GT(hot(80, 140), 0);
  EXPECT_EQ(hot(0, 80), 0);
  TTestDriver::MouseLeave(header);
  EXPECT_EQ(hot(80, 140), 0);
}

TEST(HeaderControlFormFile, SectionsLoadFromAndWriteToFormText) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  const char16_t* text =
      u"object Form1: TForm\n"
      u"  object Header1: THeaderControl\n"
      u"    Sections = <\n"
      u"      item\n"
      u"        Text = 'Field'\n"
      u"        Width = 120\n"
      u"      end\n"
      u"      item\n"
      u"        Alignment = taRightJustify\n"
      u"        ImageIndex = 3\n"
      u"        Style = hsOwnerDraw\n"
      u"        Text = 'Value'\n"
      u"        Width = 80\n"
      u"      end>\n"
      u"  end\n"
      u"end\n";
  TForm form(nullptr);
  ReadComponentText(&form, text);
  auto* header = dynamic_cast<THeaderControl*>(form.FindComponent(u"Header1"));
  ASSERT_NE(header, nullptr);
  ASSERT_EQ(header->Sections()->Count(), 2);
  THeaderSection* value = header->Sections()->Items(1);
  EXPECT_EQ(value->Text(), u"Value");
  // Left is not in the text; it follows from the width of the section before.
  EXPECT_EQ(value->Left(), 120);
  EXPECT_EQ(value->Alignment(), taRightJustify);
  EXPECT_EQ(value->ImageIndex(), 3);
  EXPECT_EQ(value->Style(), hsOwnerDraw);
  const String written = ComponentToText(&form);
  EXPECT_NE(written.find(u"Style = hsOwnerDraw"), String::npos);
  TForm again(nullptr);
  ReadComponentText(&again, written);
  // Compares two written texts, so what the writer puts out must read back to the same state,
  // whatever the layout of the text loaded first.
  EXPECT_EQ(ComponentToText(&again), written);
}

}  // namespace
