#include <gtest/gtest.h>

#include <memory>

#include "platform/classes/Filer.h"
#include "platform/controls/Clipbrd.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Forms.h"
#include "platform/controls/TestDriver.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "tests/platform/controls/EditorFormFixture.h"

namespace {

// A shown form with two edits; keys go through the framework's key pipeline to the focused one.
class EditTest : public EditorFormTest {
protected:
  void SetUp() override {
    MakeForm(320, 200);
    edit = AddEditor<TEdit>(Bounds(10, 10, 120, 21));
    other = AddEditor<TEdit>(Bounds(10, 50, 120, 21));
    ShowFocused(edit);
  }

  // The client x where the text position lies, through the hit test the mouse uses.
  Integer XOf(TCustomEdit* e, Integer index) {
    for (Integer x = 0; x < e->ClientWidth(); ++x)
      if (LoWord(e->Perform(EM_CHARFROMPOS, 0, MakeLParam(x, 5))) >= index) return x;
    return e->ClientWidth();
  }

  TEdit* edit = nullptr;
  TEdit* other = nullptr;
};

TEST_F(EditTest, TypingThroughThePipelineFiresOnChangePerChange) {
  Type(u"abc");
  EXPECT_EQ(edit->Text(), u"abc");
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(edit->Modified());
  Key(VK_LEFT);
  Key(VK_BACK);
  EXPECT_EQ(edit->Text(), u"ac");
  Key(VK_HOME);
  Key(VK_LEFT);  // nothing to move over, nothing changes
  EXPECT_EQ(changes, 4);
  Key(VK_END, true);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_EQ(changes, 5);
}

TEST_F(EditTest, KeyEventsCanStopTheEdit) {
  edit->OnKeyPress = [](TObject*, Char& key) {
    if (key == u'x') key = 0;
    if (key == u'a') key = u'A';
  };
  edit->OnKeyDown = [](TObject*, Word& key, TShiftState) {
    if (key == VK_DELETE) key = 0;
  };
  Type(u"xaxb");
  EXPECT_EQ(edit->Text(), u"Ab");
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(edit->Text(), u"Ab");
  EXPECT_EQ(changes, 2);
}

TEST_F(EditTest, ProgrammaticTextFiresOnChangeOnlyWhenDifferent) {
  edit->SetText(u"one");
  EXPECT_EQ(changes, 1);
  edit->SetText(u"one");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(edit->Modified());
  edit->SetSelStart(3);
  edit->SetSelText(u"!");
  EXPECT_EQ(edit->Text(), u"one!");
  EXPECT_EQ(changes, 2);
  edit->SetSelText(u"");  // nothing selected, nothing inserted
  EXPECT_EQ(changes, 2);
  edit->SetCharCase(ecUpperCase);
  EXPECT_EQ(edit->Text(), u"ONE!");
  EXPECT_EQ(changes, 3);
  edit->SetText(u"one!");  // becomes "ONE!" again: no change
  EXPECT_EQ(changes, 3);
  edit->Clear();
  edit->Clear();
  EXPECT_EQ(changes, 4);
}

TEST_F(EditTest, InputMethodPairsArriveWhole) {
  Type(u"\U0001F600");
  EXPECT_EQ(edit->Text(), u"\U0001F600");
  EXPECT_EQ(changes, 1);  // the high half alone changed nothing
  Type(u"中文");
  EXPECT_EQ(edit->Text(), u"\U0001F600中文");
  EXPECT_EQ(edit->SelStart(), 4);
}

TEST_F(EditTest, ClipboardRoundTrip) {
  edit->SetText(u"copy this");
  Key('A', false, true);  // Ctrl+A
  Key('C', false, true);  // Ctrl+C
  EXPECT_EQ(Clipboard()->AsText(), u"copy this");

  other->SetFocus();
  Key('V', false, true);
  EXPECT_EQ(other->Text(), u"copy this");
  other->SetSelStart(0);
  other->SetSelLength(5);
  Key(VK_DELETE, true);  // Shift+Delete cuts
  EXPECT_EQ(other->Text(), u"this");
  EXPECT_EQ(Clipboard()->AsText(), u"copy ");
  Key('Z', false, true);  // Ctrl+Z brings it back
  EXPECT_EQ(other->Text(), u"copy this");

  // Text put on the clipboard by another program arrives the same way.
  Clipboard()->SetAsText(u"from outside");
  edit->SetFocus();
  edit->SelectAll();
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), u"from outside");
}

TEST_F(EditTest, EditMessages) {
  edit->SetText(u"hello world");
  edit->Perform(EM_SETSEL, 6, 11);
  DWORD start = 0, end = 0;
  edit->Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 6u);
  EXPECT_EQ(end, 11u);
  EXPECT_EQ(edit->SelText(), u"world");
  edit->Perform(EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(u"there"));
  EXPECT_EQ(edit->Text(), u"hello there");
  EXPECT_EQ(edit->Perform(EM_CANUNDO), 1);
  EXPECT_EQ(edit->Perform(EM_GETMODIFY), 1);
  edit->Perform(EM_UNDO);
  EXPECT_EQ(edit->Text(), u"hello world");

  edit->Perform(EM_SETREADONLY, 1);
  EXPECT_TRUE(edit->ReadOnly());
  Type(u"x");
  Clipboard()->SetAsText(u"pasted");
  edit->Perform(WM_PASTE);
  EXPECT_EQ(edit->Text(), u"hello world");
  edit->Perform(EM_SETREADONLY, 0);

  edit->Perform(EM_LIMITTEXT, 13);
  edit->Perform(EM_SETSEL, 11, 11);
  Type(u"!!!");
  EXPECT_EQ(edit->Text(), u"hello world!!");

  edit->Perform(EM_SETPASSWORDCHAR, u'*');
  EXPECT_EQ(edit->PasswordChar(), u'*');
  edit->SelectAll();
  Clipboard()->SetAsText(u"kept");
  edit->Perform(WM_COPY);  // a hidden text never reaches the clipboard
  EXPECT_EQ(Clipboard()->AsText(), u"kept");

  EXPECT_EQ(edit->Perform(WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL);
  Char buffer[6] = {};
  EXPECT_EQ(edit->Perform(WM_GETTEXT, 6, reinterpret_cast<LPARAM>(buffer)), 5);
  EXPECT_EQ(String(buffer), u"hello");
}

TEST_F(EditTest, AutoSelectOnKeyboardFocusOnly) {
  other->SetText(u"select me");
  other->SetFocus();
  EXPECT_EQ(other->SelLength(), 9);
  edit->SetFocus();
  other->SetAutoSelect(false);
  other->SetSelStart(2);
  other->SetFocus();
  EXPECT_EQ(other->SelLength(), 0);

  // A click focuses and puts the caret where it landed.
  edit->SetText(u"click here");
  other->SetFocus();
  TTestDriver::Click(edit, XOf(edit, 6), 5);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(edit->SelStart(), 6);
}

TEST_F(EditTest, MouseSelection) {
  edit->SetText(u"alpha beta gamma");
  TTestDriver::Click(edit, XOf(edit, 2), 5);
  EXPECT_EQ(edit->SelStart(), 2);
  TTestDriver::Click(edit, XOf(edit, 8), 5, mbLeft, {ssShift});  // Shift+click extends from the caret
  EXPECT_EQ(edit->SelText(), u"pha be");
  TTestDriver::Drag(edit, TPoint(XOf(edit, 6), 5), TPoint(XOf(edit, 10), 5));
  EXPECT_EQ(edit->SelText(), u"beta");
  TTestDriver::MouseMove(edit, XOf(edit, 14), 5);  // no button: no selecting
  EXPECT_EQ(edit->SelText(), u"beta");
  TTestDriver::DoubleClick(edit, XOf(edit, 13), 5);
  EXPECT_EQ(edit->SelText(), u"gamma");
  // A drag that leaves the box to the left selects to the start, as the capture keeps it.
  TTestDriver::Drag(edit, TPoint(XOf(edit, 8), 5), TPoint(-30, 5));
  EXPECT_EQ(edit->SelText(), u"alpha be");
}

TEST_F(EditTest, CaretStaysVisibleInLongText) {
  const String longText(80, u'w');
  Type(longText);
  // The caret at the end is inside the box, so the last character can be clicked.
  const Integer lastX = XOf(edit, 80);
  EXPECT_LT(lastX, edit->ClientWidth());
  EXPECT_EQ(LoWord(edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(edit->ClientWidth() - 2, 5))), 80);
  Key(VK_HOME);
  EXPECT_EQ(LoWord(edit->Perform(EM_CHARFROMPOS, 0, MakeLParam(0, 5))), 0);
}

TEST_F(EditTest, TypedTextLooksAsTheSameTextSetWhole) {
  // Each key measures again only the words it touched; the result must be what a fresh
  // measuring of the whole text shows, at its start and at its end.
  String text;
  for (int i = 0; i < 20; ++i) text += u"lorem ipsum ";
  edit->SetText(text);
  TypeAt(edit, {100, 7, 200}, {VK_BACK});
  Key(VK_HOME);
  auto* fresh = AddEditor<TEdit>(Bounds(150, 10, 120, 21));
  fresh->SetText(edit->Text());
  other->SetFocus();  // neither shows its caret
  EXPECT_EQ(DifferingPixels(edit, fresh), 0) << "at the start";
  edit->SetSelStart(edit->Text().size());
  fresh->SetSelStart(fresh->Text().size());
  EXPECT_EQ(DifferingPixels(edit, fresh), 0) << "at the end";
}

TEST_F(EditTest, InputMethodSpotFollowsTheCaret) {
  Type(u"abc");
  THeadlessNativeWindow* window = HeadlessWindowSystem()->ActiveWindow();
  ASSERT_NE(window, nullptr);
  const TPoint atThree = window->TextInputSpot();
  Key(VK_HOME);
  const TPoint atZero = window->TextInputSpot();
  EXPECT_LT(atZero.X, atThree.X);
  EXPECT_GE(atZero.X, edit->Left());
  EXPECT_GT(atZero.Y, edit->Top());  // under the caret, inside the form
  EXPECT_LT(atZero.Y, edit->Top() + edit->Height() + 4);
}

TEST_F(EditTest, AutoSizeHeightFollowsFontAndBorder) {
  // The font's line plus 8 pixels with the sunken border, 6 with the flat one.
  edit->SetCtl3D(false);
  const Integer flat = edit->Height();
  edit->SetCtl3D(true);
  EXPECT_EQ(edit->Height(), flat + 2);
  const Integer small = edit->Height();
  TFont* font = edit->Font();
  font->SetSize(font->Size() * 2);
  EXPECT_GT(edit->Height(), small + 5);
  // Without AutoSize the height is the program's.
  edit->SetAutoSize(false);
  edit->SetHeight(40);
  font->SetSize(font->Size() / 2);
  EXPECT_EQ(edit->Height(), 40);
}

TEST_F(EditTest, IBeamOverTheTextUnlessTheProgramChoseACursor) {
  TTestDriver::MouseMove(edit, 20, 5);
  EXPECT_EQ(HeadlessWindowSystem()->CurrentCursor(), crIBeam);
  TTestDriver::MouseMove(form, 200, 150);
  EXPECT_NE(HeadlessWindowSystem()->CurrentCursor(), crIBeam);
  edit->SetCursor(crHandPoint);
  TTestDriver::MouseMove(edit, 20, 5);
  EXPECT_EQ(HeadlessWindowSystem()->CurrentCursor(), crHandPoint);
}

TEST_F(EditTest, BorderIsTheWindowFrame) {
  struct Case {
    TBorderStyle style;
    bool ctl3d;
    Integer inset;  // on each side
  };
  for (Case c : {Case{bsSingle, true, 2}, Case{bsSingle, false, 1}, Case{bsNone, true, 0}}) {
    other->SetBorderStyle(c.style);
    other->SetCtl3D(c.ctl3d);
    EXPECT_EQ(other->ClientWidth(), other->Width() - 2 * c.inset) << c.style << c.ctl3d;
    EXPECT_EQ(other->ClientHeight(), other->Height() - 2 * c.inset) << c.style << c.ctl3d;
  }
}

// Paint probes on the control painted into a bitmap.
class EditPaintTest : public EditTest {
protected:
  // Pixels of the client area (inside the border) that match pred.
  template <class Pred>
  int CountPixels(TCustomEdit* e, Pred pred, Integer* minX = nullptr, Integer* maxX = nullptr) {
    TBitmap bitmap;
    bitmap.SetSize(e->Width(), e->Height());
    e->PaintTo(bitmap.Canvas(), 0, 0);
    int count = 0;
    if (minX) *minX = e->Width();
    if (maxX) *maxX = -1;
    for (Integer y = 3; y < e->Height() - 3; ++y)
      for (Integer x = 3; x < e->Width() - 3; ++x)
        if (pred(ColorToRGB(bitmap.Canvas()->Pixels(x, y)))) {
          ++count;
          if (minX) *minX = std::min(*minX, x);
          if (maxX) *maxX = std::max(*maxX, x);
        }
    return count;
  }
  static bool Highlight(Integer rgb) { return rgb == ColorToRGB(clHighlight); }
  static bool Ink(Integer rgb) { return rgb != ColorToRGB(clWindow); }
};

TEST_F(EditPaintTest, SelectionShowsWhileFocusedUnlessHideSelectionIsOff) {
  edit->SetText(u"selected");
  edit->SelectAll();
  EXPECT_GT(CountPixels(edit, Highlight), 50);
  other->SetFocus();
  EXPECT_EQ(CountPixels(edit, Highlight), 0);
  edit->SetHideSelection(false);
  EXPECT_GT(CountPixels(edit, Highlight), 50);
}

TEST_F(EditPaintTest, AlignmentPlacesTheText) {
  other->SetText(u"42");
  Integer minX = 0, maxX = 0;
  ASSERT_GT(CountPixels(other, Ink, &minX, &maxX), 0);
  EXPECT_LT(minX, 10);
  other->SetAlignment(taRightJustify);
  CountPixels(other, Ink, &minX, &maxX);
  EXPECT_GT(minX, other->Width() / 2);
  other->SetAlignment(taCenter);
  CountPixels(other, Ink, &minX, &maxX);
  EXPECT_NEAR((minX + maxX) / 2, other->Width() / 2, 6);
}

TEST_F(EditPaintTest, RightToLeftAlignmentMirrorsTheTextTheCaretAndTheHitTest) {
  struct TCase {
    TAlignment Alignment;
    TBiDiMode Mode;
    bool OnTheRight;
  } cases[] = {
      {taLeftJustify, bdRightToLeft, true},
      {taRightJustify, bdRightToLeft, false},
      {taLeftJustify, bdRightToLeftNoAlign, false},  // reads right to left, keeps its alignment
      {taRightJustify, bdRightToLeftReadingOnly, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Alignment << " " << c.Mode);
    other->SetAlignment(c.Alignment);
    other->SetBiDiMode(c.Mode);
    other->SetText(u"42");
    Integer minX = 0, maxX = 0;
    ASSERT_GT(CountPixels(other, Ink, &minX, &maxX), 0);
    EXPECT_EQ(minX > other->Width() / 2, c.OnTheRight) << minX;
    EXPECT_EQ(maxX > other->Width() / 2, c.OnTheRight) << maxX;
    EXPECT_EQ(XOf(other, 1) > other->ClientWidth() / 2, c.OnTheRight) << "a click finds the text where it shows";
  }
  // The caret of an empty edit waits at the right.
  edit->SetBiDiMode(bdRightToLeft);
  Integer minX = 0, maxX = 0;
  CountPixels(edit, Ink, &minX, &maxX);
  EXPECT_EQ(minX, maxX);
  EXPECT_GT(minX, edit->Width() - 8);
}

TEST_F(EditPaintTest, CueBannerShowsWhileEmptyAndUnfocused) {
  other->SetTextHint(u"Search");
  EXPECT_GT(CountPixels(other, Ink), 20);
  other->SetFocus();
  Integer minX = 0, maxX = 0;
  CountPixels(other, Ink, &minX, &maxX);
  EXPECT_EQ(minX, maxX);  // only the caret
  other->Perform(EM_SETCUEBANNER, 1, reinterpret_cast<LPARAM>(u"Search"));
  EXPECT_GT(CountPixels(other, Ink), 20);
}

// A descendant that keeps the hint to itself (as a themed-only control does) shows no banner.
class TEditWithoutBanner : public TEdit {
public:
  using TEdit::TEdit;

protected:
  void DoSetTextHint(const String&) override {}
};

TEST_F(EditPaintTest, TheHintReachesTheBannerThroughDoSetTextHint) {
  auto* quiet = new TEditWithoutBanner(form);
  quiet->SetParent(form);
  quiet->SetBounds(150, 10, 120, 21);
  quiet->SetTextHint(u"Search");
  EXPECT_EQ(CountPixels(quiet, Ink), 0);
}

TEST_F(EditPaintTest, PasswordCharIsPaintedInsteadOfTheText) {
  other->SetText(u"iiii");
  const int plain = CountPixels(other, Ink);
  other->SetPasswordChar(u'W');
  EXPECT_GT(CountPixels(other, Ink), plain);  // four W are more ink than four i
}

TEST(EditForm, PublishedPropertiesReadFromAForm) {
  SetWindowSystem(CreateHeadlessWindowSystem());
  std::unique_ptr<TForm> form(new TForm(nullptr));
  ReadComponentText(form.get(), u"object Form1: TForm\n"
                                u"  object Edit1: TEdit\n"
                                u"    Left = 8\n"
                                u"    Top = 8\n"
                                u"    Width = 100\n"
                                u"    Alignment = taRightJustify\n"
                                u"    CharCase = ecUpperCase\n"
                                u"    MaxLength = 4\n"
                                u"    PasswordChar = '*'\n"
                                u"    ReadOnly = True\n"
                                u"    Text = 'abc'\n"
                                u"    TextHint = 'hint'\n"
                                u"  end\n"
                                u"end\n");
  auto* e = dynamic_cast<TEdit*>(form->FindComponent(u"Edit1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Alignment(), taRightJustify);
  EXPECT_EQ(e->Text(), u"ABC");
  EXPECT_EQ(e->MaxLength(), 4);
  EXPECT_EQ(e->PasswordChar(), u'*');
  EXPECT_TRUE(e->ReadOnly());
  EXPECT_EQ(e->TextHint(), u"hint");
  const String written = ComponentToText(form.get());
  EXPECT_NE(written.find(u"Text = 'ABC'"), String::npos);
  EXPECT_EQ(written.find(u"AutoSelect"), String::npos);  // defaults are not written
}

}  // namespace
