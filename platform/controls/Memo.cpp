// TCustomMemo: the multi-line edit, and TMemoStrings, its Lines.

#include "platform/controls/Memo.h"

#include <algorithm>

#include "platform/classes/Properties.h"

namespace {

// Pixels a line step of the horizontal bar scrolls.
constexpr Integer kHorizontalStep = 8;

// An index equal to the text's length gives false, so callers may ask about the place just past a
// last line. Only the upper bound is tested here: the index must not be negative, which is why
// Insert checks for an empty text before it passes size - 1.
bool IsBreakAt(const String& text, Integer index) {
  return index < static_cast<Integer>(text.size()) &&
         (text[static_cast<std::size_t>(index)] == u'\r' || text[static_cast<std::size_t>(index)] == u'\n');
}

}  // namespace

// Lines: the text's lines, split at its line breaks. A text ending in a line break has no
// empty last line here, so adding "a" to an empty memo and reading Lines back gives one line.
// Changes go through the memo as a program's replacement of part of the text.
class TMemoStrings : public TStrings {
public:
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

  void Clear() override { FMemo->SetText(String()); }

  void Delete(Integer Index) override {
    CheckIndex(Index, GetCount() - 1);
    const TMemoLayout lines = Split();
    const Integer from = lines.Line(Index).Start;
    // The next line's start takes the line's own break along. In "a\r\nb\r\nc" the lines start at
    // 0, 3 and 6, so Delete(1) removes 3 to 6 and leaves "a\r\nc". The last line has no break to
    // take: Delete(2) leaves "a\r\nb\r\n", which still reads as two lines.
    const Integer to = Index + 1 < lines.Count() ? lines.Line(Index + 1).Start : lines.Line(Index).End();
    FMemo->ReplaceRange(from, to, String());
  }

  void Insert(Integer Index, const String& S) override {
    const Integer count = GetCount();
    // Index may equal the count here, which means append; the other methods stop at count - 1.
    CheckIndex(Index, count);
    const String& text = FMemo->Engine().Text();
    if (Index < count) {
      const Integer at = Split().Line(Index).Start;
      // The new line brings its own break and pushes the line at Index down whole.
      FMemo->ReplaceRange(at, at, S + u"\r\n");
    } else if (text.empty() || IsBreakAt(text, static_cast<Integer>(text.size()) - 1)) {
      // Nothing needs separating here, so the break goes after S: "a\r\n" plus "b" becomes
      // "a\r\nb\r\n", and an empty memo given "a" holds "a\r\n", one line by GetCount.
      const Integer at = static_cast<Integer>(text.size());
      FMemo->ReplaceRange(at, at, S + u"\r\n");
    } else {
      // The last line is still open, so the break goes before S: "a" plus "b" becomes "a\r\nb".
      const Integer at = static_cast<Integer>(text.size());
      FMemo->ReplaceRange(at, at, u"\r\n" + S);
    }
  }

  String Text() override { return FMemo->Engine().Text(); }
  // Line breaks of other kinds are brought to one form before the memo gets the text.
  void SetText(const String& Value) override { FMemo->SetText(AdjustLineBreaks(Value)); }

protected:
  String Get(Integer Index) override {
    CheckIndex(Index, GetCount() - 1);
    // The line is copied, since the layout Split returns is a temporary that is gone after this
    // statement.
    const TMemoLine line = Split().Line(Index);
    return FMemo->Engine().Text().substr(static_cast<std::size_t>(line.Start), static_cast<std::size_t>(line.Length));
  }

  Integer GetCount() override {
    const TMemoLayout lines = Split();
    // The layout has to hold at least one line even for an empty text. "" has one empty line and
    // counts 0, "a\r\n" has two and counts 1, "a\r\n\r\n" has three and counts 2: just one
    // trailing empty line is dropped.
    const bool emptyLast = lines.Line(lines.Count() - 1).Length == 0;
    return lines.Count() - (emptyLast ? 1 : 0);
  }

  void Put(Integer Index, const String& S) override {
    CheckIndex(Index, GetCount() - 1);
    const TMemoLine line = Split().Line(Index);
    // End() lies before the line break, so the break stays and the following lines keep their
    // indexes.
    FMemo->ReplaceRange(line.Start, line.End(), S);
  }

private:
  // Lays out the engine's Text without a wrap width, so screen wrapping has no effect on Lines.
  // Nothing is cached: an indexed read splits the whole text twice, once for the index check and
  // once for the line.
  TMemoLayout Split() const {
    TMemoLayout lines;
    lines.Build(FMemo->Engine().Text());
    return lines;
  }
  // Last is the highest index allowed; on an empty list it is -1, so any index is refused. Callers
  // use the index straight afterwards and rely on Error not returning.
  void CheckIndex(Integer Index, Integer Last) {
    if (Index < 0 || Index > Last) Error(u"List index out of bounds (%d)", Index);
  }

  // Not owned: the memo owns this object through FLines.
  TCustomMemo* FMemo;
};

const TClassInfo& TCustomMemo::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomMemo, TCustomEdit>(u"TCustomMemo").Build();
  return info;
}

const TClassInfo& TMemo::StaticClassInfo() {
  // Built on the first call and shared afterwards. The defaults given for ScrollBars, WantReturns,
  // WantTabs and WordWrap repeat the initial values of the fields in TCustomMemo, so the two have
  // to change together.
  static const TClassInfo info =
      TClassBuilder<TMemo, TCustomMemo>(u"TMemo")
          .Property(u"Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment)
          .Default(taLeftJustify)
          .Property(u"BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
          .Default(bsSingle)
          .Property(u"CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
          .Default(ecNormal)
          .Property(u"HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
          .Default(true)
          .Property(u"Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines)
          .Property(u"MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
          .Default(0)
          .Property(u"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
          .Default(false)
          .Property(u"ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars)
          .Default(ssNone)
          .Property(u"WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns)
          .Default(true)
          .Property(u"WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs)
          .Default(false)
          .Property(u"WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap)
          .Default(true)
          .Property(u"OnChange", &TCustomEdit::OnChange)
          .Build();
  return info;
}

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
  Engine().SetMultiLine(true);
  SetAutoSize(false);
  FControlStyle.Exclude(csFixedHeight);
  SetBounds(Left(), Top(), 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

// ---- properties -----------------------------------------------------------------------------

void TCustomMemo::SetWordWrap(bool Value) {
  if (Value == FWordWrap) return;
  FWordWrap = Value;
  FScrollX = 0;
  // Layout compares widths only while lines wrap; without this, turning wrap off would keep the
  // wrapped lines.
  FLayoutValid = false;
  AfterEdit(false);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  UpdateScrollStyle();
  // The bars also decide whether lines wrap: going from ssNone to ssBoth with WordWrap on ends
  // wrapping, so the lines must be built again.
  FLayoutValid = false;
  AfterEdit(false);
}

void TCustomMemo::UpdateScrollStyle() {
  DWORD style = Style() & ~(WS_HSCROLL | WS_VSCROLL);
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) style |= WS_HSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) style |= WS_VSCROLL;
  SetStyle(style);
  if (HandleAllocated()) FrameChanged();
}

void TCustomMemo::ReplaceRange(Integer From, Integer To, const String& Value) {
  // ReplaceSel works on the selection, so the range is selected first; the selection that was
  // there before is not put back.
  Engine().SetSel(From, To);
  AfterEdit(Engine().ReplaceSel(Value, false));
}

// ---- layout ---------------------------------------------------------------------------------

const TMemoLayout& TCustomMemo::Layout() {
  const TLineLayout& measured = LineLayout();  // follows the text's changes first
  const Integer width = TextRect().Width();
  // Unwrapped lines do not depend on the width, so a resize rebuilds them only when wrapping.
  if (!FLayoutValid || (Wraps() && width != FLayoutWidth)) {
    FLayout.Build(Engine().DisplayText(), WrapWidth(width), measured);
    FLayoutWidth = width;
    FLayoutValid = true;
  }
  return FLayout;
}

void TCustomMemo::FollowTextChange(const TTextChange& Change, const TLineLayout& Measured) {
  // Updates with the width the lines were built for, so changed and untouched lines agree; if the
  // box has since changed, Layout rebuilds. An invalid layout is left for Layout to build whole.
  if (FLayoutValid) FLayout.Update(Engine().DisplayText(), Change, WrapWidth(FLayoutWidth), Measured);
}

Integer TCustomMemo::VisibleLines() {
  const Integer lineHeight = std::max(LineHeight(), 1);
  // Counts whole lines only: a height of 50 with lines of 16 gives 3. It is at least 1, so paging
  // always moves.
  return std::max(TextRect().Height() / lineHeight, 1);
}

Integer TCustomMemo::PositionAt(TPoint Point) {
  const TMemoLayout& layout = Layout();
  const TLineLayout& measured = LineLayout();
  const TRect box = TextRect();
  const Integer lineHeight = std::max(LineHeight(), 1);
  const Integer offset = Point.Y - box.Top;
  const Integer row = offset < 0 ? -1 : offset / lineHeight;
  const Integer index = std::clamp(FTopLine + row, 0, layout.Count() - 1);
  const TMemoLine& line = layout.Line(index);
  const Integer origin = box.Left + TextOriginX(line.Width, box.Width(), Alignment(), FScrollX);
  // XOf measures along the whole text, not from the line's start, so the point is shifted into
  // that scale before the search, which is held to this line.
  Integer at = measured.IndexAt(measured.XOf(line.Start) + Point.X - origin, line.Start, line.End()) - line.Start;
  // The end of a wrapped line is the next line's start; a click there stays on this line.
  if (at == line.Length && at > 0 && index + 1 < layout.Count() && !IsBreakAt(Engine().DisplayText(), line.End())) --at;
  return line.Start + at;
}

TPoint TCustomMemo::CaretPoint() {
  const TMemoLayout& layout = Layout();
  const TLineLayout& measured = LineLayout();
  const TRect box = TextRect();
  const Integer caret = Engine().Caret();
  const Integer index = layout.LineOf(caret);
  const TMemoLine& line = layout.Line(index);
  const Integer origin = box.Left + TextOriginX(line.Width, box.Width(), Alignment(), FScrollX);
  return TPoint(origin + measured.XOf(caret) - measured.XOf(line.Start), box.Top + (index - FTopLine) * LineHeight());
}

void TCustomMemo::ScrollToCaret() {
  const TMemoLayout& layout = Layout();
  const TLineLayout& measured = LineLayout();
  const Integer caret = Engine().Caret();
  const Integer index = layout.LineOf(caret);
  const Integer visible = VisibleLines();
  Integer top = std::min(FTopLine, std::max(layout.Count() - visible, 0));
  if (index < top) top = index;
  if (index >= top + visible) top = index - visible + 1;
  Integer scrollX = 0;
  if (!Wraps()) {
    const TMemoLine& line = layout.Line(index);
    scrollX = KeepCaretVisible(line.Width, TextRect().Width(), measured.XOf(caret) - measured.XOf(line.Start), FScrollX);
  }
  ScrollTo(top, scrollX);
}

// The top line goes no further than where the last line is at the bottom, as the bar allows.
void TCustomMemo::ScrollTo(Integer TopLine, Integer ScrollX) {
  const Integer lastTop = std::max(Layout().Count() - VisibleLines(), 0);
  TopLine = std::clamp(TopLine, 0, lastTop);
  // Only the lower bound is kept here; ScrollMessage limits the right end itself.
  ScrollX = std::max(ScrollX, 0);
  if (TopLine != FTopLine || ScrollX != FScrollX) Invalidate();
  FTopLine = TopLine;
  FScrollX = ScrollX;
  // Done even when nothing moved, since the number or width of lines may have changed the range.
  UpdateScrollBars();
}

// The bars stay shown and turn grey when everything fits, as an edit's bars do.
void TCustomMemo::UpdateScrollBars() {
  if (FScrollBars == ssNone) return;
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
    info.nMin = 0;
    // The range includes nMax, and the bar stops at nMax - nPage + 1. With 20 lines and 5 visible
    // that is 19 - 5 + 1 = 15, the same last top line ScrollTo allows.
    info.nMax = std::max(Layout().Count() - 1, 0);
    info.nPage = static_cast<UINT>(VisibleLines());
    info.nPos = FTopLine;
    SetScrollInfo(Handle(), SB_VERT, &info, true);
  }
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
    info.nMin = 0;
    info.nMax = std::max(Layout().WidestLine(), 0);
    info.nPage = static_cast<UINT>(std::max(TextRect().Width(), 1));
    info.nPos = FScrollX;
    SetScrollInfo(Handle(), SB_HORZ, &info, true);
  }
}

// ---- keys and messages ----------------------------------------------------------------------

LRESULT TCustomMemo::DialogCode() {
  LRESULT code = TCustomEdit::DialogCode();
  // These flags decide whether the keys come to the memo or go to dialog navigation;
  // DefaultHandler also drops the characters that are not wanted.
  if (FWantReturns) code |= DLGC_WANTALLKEYS;
  if (FWantTabs) code |= DLGC_WANTTAB;
  return code;
}

bool TCustomMemo::EditKeyDown(Word Key, TShiftState Shift) {
  const bool shift = Shift.Contains(ssShift);
  const bool ctrl = Shift.Contains(ssCtrl);
  const String& shown = Engine().DisplayText();
  const TMemoLayout& layout = Layout();
  const TLineLayout& measured = LineLayout();
  const Integer caret = Engine().Caret();
  const Integer index = layout.LineOf(caret);
  Integer target = index;
  switch (Key) {
    case VK_UP: target = index - 1; break;
    case VK_DOWN: target = index + 1; break;
    case VK_PRIOR: target = index - VisibleLines(); break;
    case VK_NEXT: target = index + VisibleLines(); break;
    case VK_HOME:
    case VK_END: {
      // Ctrl+Home and Ctrl+End are left to the base edit; plain Home and End work on the screen
      // line, which may be part of a wrapped one.
      if (ctrl) break;
      const TMemoLine& line = layout.Line(index);
      Integer to = line.Start;
      if (Key == VK_END) {
        to = line.End();
        // A wrapped line ends before the blank hanging at its end, so the caret stays on it.
        if (index + 1 < layout.Count() && !IsBreakAt(shown, to) && to > line.Start) --to;
      }
      FCaretGoal.ForgetGoal();
      Engine().MoveCaret(to, shift);
      return false;
    }
    default: break;
  }
  if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT) {
    target = std::clamp(target, 0, layout.Count() - 1);
    // Already on the first or last line: neither the caret nor the remembered goal changes.
    if (target == index) return false;
    // The goal is kept through a run of vertical moves, so passing a short line does not lose the
    // column; other keys and the mouse forget it.
    FCaretGoal.KeepGoal(layout, caret, measured);
    if (Key == VK_PRIOR || Key == VK_NEXT) ScrollTo(FTopLine + (target - index), FScrollX);
    Engine().MoveCaret(FCaretGoal.PositionOnLine(shown, layout, target, measured), shift);
    return false;
  }
  FCaretGoal.ForgetGoal();
  return TCustomEdit::EditKeyDown(Key, Shift);
}

void TCustomMemo::ScrollMessage(TMessage& Message) {
  const bool vertical = Message.Msg == WM_VSCROLL;
  const Integer page = vertical ? VisibleLines() : std::max(TextRect().Width(), 1);
  const Integer step = vertical ? 1 : kHorizontalStep;
  const Integer position = vertical ? FTopLine : FScrollX;
  // The + 1 matches the bar, whose range includes the widest line's width: 300 wide in a box of
  // 100 scrolls up to 201.
  const Integer last = vertical ? std::max(Layout().Count() - VisibleLines(), 0)
                                : std::max(Layout().WidestLine() - TextRect().Width() + 1, 0);
  Integer to = position;
  switch (LoWord(Message.WParam)) {
    case SB_LINEUP: to = position - step; break;
    case SB_LINEDOWN: to = position + step; break;
    case SB_PAGEUP: to = position - page; break;
    case SB_PAGEDOWN: to = position + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = static_cast<SmallInt>(HiWord(Message.WParam)); break;
    case SB_TOP: to = 0; break;
    case SB_BOTTOM: to = last; break;
    // Other codes, such as the end of a scroll, move nothing.
    default: return;
  }
  to = std::clamp(to, 0, last);
  if (vertical)
    ScrollTo(to, FScrollX);
  else
    ScrollTo(FTopLine, to);
  Message.Result = 0;
}

void TCustomMemo::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      // A mouse message ends the run of vertical moves, so the next one takes its goal from the
      // caret's new place.
      FCaretGoal.ForgetGoal();
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollMessage(Message);
      return;
    default:
      break;
  }
  TCustomEdit::Dispatch(Message);
}

void TCustomMemo::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CHAR: {
      // Without WantReturns or WantTabs, Enter and Tab are not text.
      const Char c = static_cast<Char>(Message.WParam);
      if ((c == u'\r' && !FWantReturns) || (c == u'\t' && !FWantTabs)) {
        Message.Result = 0;
        return;
      }
      break;
    }
    case WM_MOUSEWHEEL: {
      // The high word is signed: 120 is one notch away from the user and lowers the top line by 3,
      // -120 raises it by 3. ScrollTo holds the result in range.
      const Integer notches = static_cast<SmallInt>(HiWord(Message.WParam)) / WHEEL_DELTA;
      ScrollTo(FTopLine - notches * 3, FScrollX);
      Message.Result = 0;
      return;
    }
    case EM_CHARFROMPOS: {
      const Integer at = PositionAt(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam)));
      // Low word the character position, high word its line, counted in screen lines with
      // wrapping.
      Message.Result = MakeLParam(at, Layout().LineOf(at));
      return;
    }
    case WM_SETTEXT:
      // Reset before the base edit takes the new text, so it is not shown from the old text's
      // scroll position.
      FTopLine = 0;
      break;
    default:
      break;
  }
  TCustomEdit::DefaultHandler(Message);
}

// ---- painting -------------------------------------------------------------------------------

void TCustomMemo::PaintText(HDC DC) {
  const TRect box = TextRect();
  const Integer lineHeight = LineHeight();
  const TMemoLayout& layout = Layout();
  // One line more than VisibleLines, for the line cut off at the bottom: a height of 50 with lines
  // of 16 paints four.
  const Integer last = std::min(layout.Count(), FTopLine + VisibleLines() + 1);
  for (Integer i = FTopLine; i < last; ++i) {
    const TMemoLine& line = layout.Line(i);
    PaintLine(DC, line.Start, line.End(), box.Left + TextOriginX(line.Width, box.Width(), Alignment(), FScrollX),
              box.Top + (i - FTopLine) * lineHeight, lineHeight);
  }
}
