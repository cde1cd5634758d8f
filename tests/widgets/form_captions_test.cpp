// The main window's captions fit the controls they were laid out for, in the form's font ("MS Sans
// Serif" 8 pt) as the font configuration maps it: each button caption on one line inside its
// caption box and its frame, each label within its designed box, each edit used as a label within
// its text area.

#include <algorithm>
#include <vector>

#include "platform/graphics/DrawText.h"
#include "tests/widgets/ButtonFixture.h"
#include "widgets/RzBitBtn.h"
#include "widgets/RzEdit.h"
#include "widgets/RzLabel.h"

using namespace Rz;

namespace {

// A bitmap button that shows where it lays out its caption and what the caption needs there.
class TCaptionedButton : public TRzBitBtn {
public:
  using TRzBitBtn::TRzBitBtn;
  TRect CaptionRect() {
    TRect r;
    GetCaptionRect(r);
    return r;
  }
  // The box the caption takes when broken into lines as the button breaks it in Rect's width.
  TRect CaptionExtent(const TRect& Rect) {
    Canvas()->Font()->Assign(Font());
    TRect r = Rect;
    DrawString(Canvas(), Caption(), r, DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER);
    return r;
  }
  Integer LineHeight() {
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight(u"");
  }
};

class TTextEdit : public TRzEdit {
public:
  using TRzEdit::TRzEdit;
  using TRzEdit::LineHeight;
  using TRzEdit::MeasureText;
  using TRzEdit::TextRect;
};

enum TCaptionKind { ckButton, ckGlyphLeftButton, ckGlyphTopButton, ckLabel, ckLabelEdit };

struct TCaptionCase {
  TCaptionKind Kind;
  const char16_t* Caption;
  Integer Width, Height;
};

// The main window's captioned controls with their designed sizes.
const TCaptionCase kMainWindow[] = {
    {ckLabel, u"port:", 23, 13},
    {ckGlyphLeftButton, u"online", 103, 28},
    {ckGlyphLeftButton, u"offline", 103, 28},
    {ckButton, u"set", 50, 25},
    {ckButton, u"turn", 50, 25},
    {ckButton, u"off", 50, 25},
    {ckButton, u"unit", 50, 25},
    {ckButton, u"save", 50, 25},
    {ckButton, u"view", 50, 25},
    {ckButton, u"peak", 50, 25},
    {ckButton, u"zero", 50, 25},
    {ckButton, u"重发", 103, 28},
    {ckButton, u"组合", 103, 28},
    {ckLabel, u"unit:", 22, 13},
    {ckLabel, u"model:", 60, 13},
    {ckLabel, u"unit:", 60, 13},
    {ckLabel, u"up limit:", 60, 13},
    {ckLabel, u"low limit:", 60, 13},
    {ckLabel, u"CPDT:", 60, 13},
    {ckButton, u"view graph", 70, 24},
    {ckButton, u"redraw graph", 70, 24},
    {ckButton, u"view data", 70, 24},
    {ckButton, u"statistics", 70, 24},
    {ckButton, u"export data", 70, 24},
    {ckButton, u"delete", 70, 24},
    {ckGlyphTopButton, u"new test", 100, 41},
    {ckGlyphTopButton, u"start", 100, 41},
    {ckGlyphTopButton, u"pause", 100, 41},
    {ckGlyphTopButton, u"stop", 100, 41},
    {ckGlyphTopButton, u"save", 100, 41},
    {ckGlyphTopButton, u"print", 100, 41},
    {ckGlyphTopButton, u"save as", 100, 41},
    {ckLabelEdit, u"counter", 60, 19},
    {ckLabelEdit, u"unit", 60, 19},
};

class FormCaptions : public ButtonTest {
protected:
  template <class T>
  T* Place(const TCaptionCase& c) {
    T* control = Add<T>(Bounds(10, 10, c.Width, c.Height));
    control->Font()->SetName(u"MS Sans Serif");
    control->Font()->SetHeight(-11);
    return control;
  }

  // The pixels the caption changes on the painted button.
  TRect CaptionInk(TRzBitBtn* b) {
    const String caption = b->Caption();
    Snap();
    std::vector<TColor> with;
    for (Integer y = 0; y < b->Height(); ++y)
      for (Integer x = 0; x < b->Width(); ++x) with.push_back(At(b, x, y));
    b->SetCaption(u"");
    Snap();
    b->SetCaption(caption);
    TRect box(b->Width(), b->Height(), 0, 0);
    for (Integer y = 0, i = 0; y < b->Height(); ++y)
      for (Integer x = 0; x < b->Width(); ++x, ++i)
        if (At(b, x, y) != with[i]) box = TRect(std::min(box.Left, x), std::min(box.Top, y),
                                                std::max(box.Right, x + 1), std::max(box.Bottom, y + 1));
    return IsRectEmpty(box) ? TRect() : box;
  }

  void CheckButton(const TCaptionCase& c) {
    auto* b = Place<TCaptionedButton>(c);
    b->SetCaption(c.Caption);
    if (c.Kind != ckButton) {
      TBitmap strip(32, 16);
      b->SetGlyph(&strip);
      b->SetNumGlyphs(2);
      b->SetLayout(c.Kind == ckGlyphTopButton ? blGlyphTop : blGlyphLeft);
    }
    const Integer line = b->LineHeight();
    const TRect box = b->CaptionRect();
    const TRect needed = b->CaptionExtent(box);
    EXPECT_EQ(needed.Height(), line) << "one line";
    EXPECT_LE(needed.Width(), box.Width());
    // Drawn: one line, clear of the two-pixel frame.
    const TRect ink = CaptionInk(b);
    EXPECT_FALSE(IsRectEmpty(ink));
    EXPECT_LE(ink.Height(), line);
    EXPECT_GE(ink.Left, 2);
    EXPECT_GE(ink.Top, 2);
    EXPECT_LE(ink.Right, b->Width() - 2);
    EXPECT_LE(ink.Bottom, b->Height() - 2);
    delete b;
  }
  void CheckLabel(const TCaptionCase& c) {
    auto* l = Place<TRzLabel>(c);
    l->SetCaption(c.Caption);
    EXPECT_TRUE(l->AutoSize());
    EXPECT_LE(l->Width(), c.Width);
    EXPECT_LE(l->Height(), c.Height);
    delete l;
  }
  void CheckLabelEdit(const TCaptionCase& c) {
    auto* e = Place<TTextEdit>(c);
    e->SetAutoSize(false);
    e->SetCtl3D(false);
    e->SetText(c.Caption);
    const TRect area = e->TextRect();
    EXPECT_LE(e->MeasureText(c.Caption), area.Width());
    EXPECT_LE(e->LineHeight(), area.Height());
    delete e;
  }
};

TEST_F(FormCaptions, MainWindowCaptionsFitTheirControls) {
  for (const TCaptionCase& c : kMainWindow) {
    SCOPED_TRACE(UTF8Encode(c.Caption));
    switch (c.Kind) {
      case ckLabel: CheckLabel(c); break;
      case ckLabelEdit: CheckLabelEdit(c); break;
      default: CheckButton(c); break;
    }
  }
}

}  // namespace
