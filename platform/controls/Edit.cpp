// TCustomEdit: the window around a TLineEditEngine.

#include "platform/controls/Edit.h"

#include <algorithm>
#include <climits>

#include "platform/classes/Properties.h"
#include "platform/controls/Clipbrd.h"
#include "platform/graphics/Gdi.h"

namespace {

// Pixels between the client edge and the text.
constexpr Integer kMargin = 1;

const bool kEnumNames = [] {
  RegisterEnum<TEditCharCase>({u"ecNormal", u"ecUpperCase", u"ecLowerCase"});
  return true;
}();

// A null LParam reads as empty text, so WM_SETTEXT, EM_REPLACESEL and EM_SETCUEBANNER can be sent
// without a string.
String MessageText(LPARAM LParam) {
  const auto* text = reinterpret_cast<const Char*>(LParam);
  return text ? String(text) : String();
}

}  // namespace

const TClassInfo& TCustomEdit::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TCustomEdit, TWinControl>(u"TCustomEdit").Build();
  return info;
}

const TClassInfo& TEdit::StaticClassInfo() {
  // Built on the first call and kept. Each Default belongs to the Property just above it; Text,
  // TextHint and OnChange declare none. TCustomEdit publishes none of these itself, so another
  // descendant chooses its own set.
  static const TClassInfo info =
      TClassBuilder<TEdit, TCustomEdit>(u"TEdit")
          .Property(u"Alignment", &TCustomEdit::Alignment, &TCustomEdit::SetAlignment)
          .Default(taLeftJustify)
          .Property(u"AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
          .Default(true)
          .Property(u"AutoSize", &TControl::AutoSize, &TCustomEdit::SetAutoSize)
          .Default(true)
          .Property(u"BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
          .Default(bsSingle)
          .Property(u"CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase)
          .Default(ecNormal)
          .Property(u"HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection)
          .Default(true)
          .Property(u"MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
          .Default(0)
          .Property(u"PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar)
          .Default(Char(0))
          .Property(u"ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
          .Default(false)
          .Property(u"Text", &TCustomEdit::Text, &TControl::SetText)
          .Property(u"TextHint", &TCustomEdit::TextHint, &TCustomEdit::SetTextHint)
          .Property(u"OnChange", &TCustomEdit::OnChange)
          .Build();
  return info;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csCaptureMouse, csOpaque};
  // The engine reaches the clipboard only through these two functions, which keeps it free of any
  // dependency on the clipboard object.
  FEngine.GetClipboardText = [] { return Clipboard()->AsText(); };
  FEngine.SetClipboardText = [](const String& text) { Clipboard()->SetAsText(text); };
  SetParentColor(false);
  SetColor(clWindow);
  SetTabStop(true);
  SetAutoSize(true);
  UpdateBorder();
  SetBounds(Left(), Top(), 121, 25);
  // The 25 pixels set above are only a starting height: auto-size is already on, so this replaces
  // them with what the font and Ctl3D call for.
  AdjustHeight();
}

TCustomEdit::~TCustomEdit() {
  // The canvas draws on the surface, so it has to go first. Both exist only if something was
  // measured.
  FMeasureCanvas.reset();
  if (FMeasureSurface) cairo_surface_destroy(FMeasureSurface);
}

// ---- properties -----------------------------------------------------------------------------

void TCustomEdit::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomEdit::SetAutoSize(bool Value) {
  if (Value == AutoSize()) return;
  TWinControl::SetAutoSize(Value);
  AdjustHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  UpdateBorder();
  AdjustHeight();
}

// The engine says whether the new case altered the text; only then does AfterEdit report a change.
void TCustomEdit::SetCharCase(TEditCharCase Value) { AfterEdit(FEngine.SetCharCase(Value)); }

void TCustomEdit::SetHideSelection(bool Value) {
  if (Value == FHideSelection) return;
  FHideSelection = Value;
  Invalidate();
}

void TCustomEdit::SetPasswordChar(Char Value) {
  if (Value == FEngine.PasswordChar()) return;
  FEngine.SetPasswordChar(Value);
  // The mask alters what is displayed and its width, not Text, so the view is refreshed without
  // OnChange.
  AfterEdit(false);
}

void TCustomEdit::SetSelStart(Integer Value) {
  FEngine.SetSelStart(Value);
  AfterEdit(false);
}

void TCustomEdit::SetSelLength(Integer Value) {
  FEngine.SetSelLength(Value);
  AfterEdit(false);
}

// Goes through the message so that it takes the same path as a replacement sent from outside.
// WParam 0 passes false as the engine's second argument, in EM_REPLACESEL terms a replacement that
// cannot be undone.
void TCustomEdit::SetSelText(const String& Value) { Perform(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str())); }

void TCustomEdit::SetTextHint(const String& Value) {
  if (Value == FTextHint) return;
  FTextHint = Value;
  DoSetTextHint(FTextHint);
}

void TCustomEdit::DoSetTextHint(const String& Value) {
  // WParam 0 leaves FCueBannerOnFocus false, so a hint set this way disappears while the edit has
  // the focus, even if it is empty.
  Perform(EM_SETCUEBANNER, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomEdit::Clear() { SetText(String()); }
// The clipboard and undo methods only send the message; the work is done in EditMessage, so a
// program's call and a message from elsewhere behave alike and descendants can intercept both in
// one place.
void TCustomEdit::ClearSelection() { Perform(WM_CLEAR); }
void TCustomEdit::CopyToClipboard() { Perform(WM_COPY); }
void TCustomEdit::CutToClipboard() { Perform(WM_CUT); }
void TCustomEdit::PasteFromClipboard() { Perform(WM_PASTE); }
void TCustomEdit::Undo() { Perform(WM_UNDO); }

void TCustomEdit::SelectAll() {
  FEngine.SelectAll();
  AfterEdit(false);
}

void TCustomEdit::Change() {
  Changed();
  if (OnChange) OnChange(this);
}

// ---- frame and size -------------------------------------------------------------------------

void TCustomEdit::CreateParams(TCreateParams& Params) {
  // Both frame bits are cleared after the inherited call and at most one is set again, so a new
  // window gets the frame that fits the present BorderStyle and Ctl3D whatever the base put there.
  TWinControl::CreateParams(Params);
  Params.Style &= ~WS_BORDER;
  Params.ExStyle &= ~WS_EX_CLIENTEDGE;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D())
      Params.ExStyle |= WS_EX_CLIENTEDGE;
    else
      Params.Style |= WS_BORDER;
  }
}

// The single border is the window frame: two sunken pixels with Ctl3D, one flat line without.
void TCustomEdit::UpdateBorder() {
  DWORD style = Style() & ~WS_BORDER;
  DWORD exStyle = ExStyle() & ~WS_EX_CLIENTEDGE;
  if (FBorderStyle == bsSingle) {
    if (Ctl3D())
      exStyle |= WS_EX_CLIENTEDGE;
    else
      style |= WS_BORDER;
  }
  // With the same bits there is nothing to redraw. Otherwise the styles are stored first, since
  // FrameChanged has to work from the new ones; without a handle they simply wait for the window
  // to be created.
  if (style == Style() && exStyle == ExStyle()) return;
  SetStyle(style);
  SetExStyle(exStyle);
  if (HandleAllocated()) FrameChanged();
  Invalidate();
}

// The height the font needs: its line plus room for the border and the margins.
void TCustomEdit::AdjustHeight() {
  // While loading, the font, border and size may still be on their way, so nothing is fitted;
  // Loaded calls this again once they are all in.
  if (!AutoSize() || ComponentState().Contains(csLoading)) return;
  const Integer extra = Ctl3D() ? 8 : 6;
  // A line of 16 pixels gives 24 with Ctl3D and 22 without. BorderStyle plays no part in the sum,
  // so an edit without a border gets the same height.
  const Integer height = LineHeight() + extra;
  if (height != Height()) SetBounds(Left(), Top(), Width(), height);
}

void TCustomEdit::Loaded() {
  TWinControl::Loaded();
  UpdateBorder();
  AdjustHeight();
}

// ---- measuring and layout -------------------------------------------------------------------

Integer TCustomEdit::MeasureText(std::u16string_view Text) {
  // Measuring must work before the control has a window, so it uses a canvas of its own on a 1 x 1
  // image; nothing is drawn there, and it is made at the first need.
  if (!FMeasureCanvas) {
    FMeasureSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    FMeasureCanvas = std::make_unique<TCanvas>(FMeasureSurface);
  }
  // Assigning only when the font differs keeps a layout pass from rebuilding the font per call.
  TFont* measureFont = FMeasureCanvas->Font();
  if (measureFont->Name() != Font()->Name() || measureFont->Height() != Font()->Height() ||
      measureFont->Style() != Font()->Style() || measureFont->Charset() != Font()->Charset())
    measureFont->Assign(Font());
  // Empty text returns only here, after the canvas exists and has the right font: LineHeight
  // relies on that.
  return Text.empty() ? 0 : FMeasureCanvas->TextWidth(Text);
}

Integer TCustomEdit::LineHeight() {
  // Called for its side effect: it creates the canvas and brings its font up to date before the
  // handle is used below.
  MeasureText(u"");
  TEXTMETRIC metrics;
  GetTextMetrics(FMeasureCanvas->Handle(), &metrics);
  return metrics.tmHeight;
}

TRect TCustomEdit::TextRect() {
  TRect r = ClientRect();
  r.Left += kMargin;
  r.Right -= kMargin;
  r.Top += kMargin;
  // A client 1 pixel wide would give Left 1 and Right 0; Right is raised to 1, so the width is 0
  // and never negative.
  if (r.Right < r.Left) r.Right = r.Left;
  return r;
}

bool TCustomEdit::ShowsSelection() { return FEngine.SelLength() > 0 && (!FHideSelection || Focused()); }

TColor TCustomEdit::TextColor() { return Enabled() ? Font()->Color() : clGrayText; }

const TLineLayout& TCustomEdit::LineLayout() {
  // Taken on every call, even when the layout is about to be rebuilt from the whole text, so that
  // a change the rebuild already covers is not applied a second time by a later Update.
  const std::optional<TTextChange> change = FEngine.TakeChange();
  const TTextMeasure measure = [this](std::u16string_view s) { return MeasureText(s); };
  if (!FLineLayoutValid) {
    FLineLayout.Assign(FEngine.DisplayText(), measure);
    FLineLayoutValid = true;
  } else if (change) {
    // A valid layout is only updated for the changed part, which spares measuring a long text
    // again at each keystroke. FollowTextChange then gets the result together with the updated
    // layout.
    FollowTextChange(FLineLayout.Update(FEngine.DisplayText(), *change, measure), FLineLayout);
  }
  return FLineLayout;
}

void TCustomEdit::ScrollToCaret() {
  const TLineLayout& layout = LineLayout();
  FScrollX = KeepCaretVisible(layout.TextWidth(), TextRect().Width(), layout.XOf(FEngine.Caret()), FScrollX);
}

Integer TCustomEdit::PositionAt(TPoint Point) {
  const TLineLayout& layout = LineLayout();
  const TRect box = TextRect();
  const Integer origin = box.Left + TextOriginX(layout.TextWidth(), box.Width(), ShownAlignment(FAlignment), FScrollX);
  // The inverse of CaretPoint: with the origin at 5, a click at X 25 asks the layout for the index
  // at 20. Both compute the origin exactly as PaintText does; if one differed, clicks and caret
  // would miss the drawn characters.
  return layout.IndexAt(Point.X - origin);
}

TPoint TCustomEdit::CaretPoint() {
  const TLineLayout& layout = LineLayout();
  const TRect box = TextRect();
  const Integer origin = box.Left + TextOriginX(layout.TextWidth(), box.Width(), ShownAlignment(FAlignment), FScrollX);
  return TPoint(origin + layout.XOf(FEngine.Caret()), box.Top);
}

void TCustomEdit::AfterEdit(bool Changed) {
  // The common end of every edit and selection move. Scrolling comes first because the caret spot
  // and the next paint depend on FScrollX; Change comes last, so an OnChange handler that reads or
  // sets the text finds the view already settled.
  ScrollToCaret();
  Invalidate();
  SetFocusedCaretSpot();
  if (Changed) Change();
}

// The input method shows its candidates under the caret.
void TCustomEdit::SetFocusedCaretSpot() {
  if (!Focused()) return;
  TNativeWindow* window = NativeWindow();
  if (!window) return;
  TPoint spot = CaretPoint();
  spot.Y += LineHeight();
  spot = ClientToScreen(spot);
  const TRect bounds = window->Bounds();
  // The spot is wanted relative to the native window, not the screen: a caret bottom at screen
  // (340, 225) in a window at (300, 200) gives (40, 25).
  window->SetTextInputSpot(TPoint(spot.X - bounds.Left, spot.Y - bounds.Top));
}

// ---- painting -------------------------------------------------------------------------------

// Background, then the text (or the cue banner while empty), then the caret when focused.
void TCustomEdit::PaintWindow(HDC DC) {
  // The font, colours and clip set below belong to this paint alone; RestoreDC at the end hands
  // the DC back as it came.
  const Integer saved = SaveDC(DC);
  const TRect client = ClientRect();
  HBRUSH background = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(Color())));
  FillRect(DC, client, background);
  DeleteObject(background);
  SelectObject(DC, Font()->Handle());
  const TRect box = TextRect();
  IntersectClipRect(DC, box.Left, box.Top, box.Right, client.Bottom);

  if (FEngine.Text().empty() && !FCueBanner.empty() && (!Focused() || FCueBannerOnFocus)) {
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(clGrayText)));
    // The banner is placed with scroll 0, since FScrollX belongs to the text, and is measured
    // directly because the line layout describes only the engine's text.
    TextOut(DC, box.Left + TextOriginX(MeasureText(FCueBanner), box.Width(), ShownAlignment(FAlignment), 0), box.Top,
            FCueBanner.c_str(), static_cast<Integer>(FCueBanner.size()));
  } else {
    SetBkMode(DC, OPAQUE);
    PaintText(DC);
  }
  if (Focused()) {
    // The caret is a filled bar 1 pixel wide, painted after the text so that the opaque text cells
    // cannot cover it. Moving it therefore takes a repaint, which AfterEdit requests.
    const TPoint caret = CaretPoint();
    HBRUSH caretBrush = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(TextColor())));
    FillRect(DC, TRect(caret.X, caret.Y, caret.X + 1, caret.Y + LineHeight()), caretBrush);
    DeleteObject(caretBrush);
  }
  RestoreDC(DC, saved);
}

void TCustomEdit::PaintLine(HDC DC, Integer From, Integer To, Integer X, Integer Y, Integer Height) {
  const TLineLayout& layout = LineLayout();
  const std::u16string_view shown = FEngine.DisplayText();
  // Text x 0 lies at origin; only the words in view are drawn, however long the line.
  const Integer origin = X - layout.XOf(From);
  const TRect box = TextRect();
  const auto [first, last] = layout.WordsCovering(box.Left - origin, box.Right - origin);
  // The words in view may reach beyond the piece asked for; clamping keeps From <= start <= end <=
  // To, and a piece wholly out of view becomes empty.
  const Integer start = std::clamp(first, From, To);
  const Integer end = std::clamp(last, start, To);
  // The line in three runs: before, inside and after the selection.
  const bool selection = ShowsSelection();
  // With 0 to 10 in view and 3 to 7 selected, the bounds are 0, 3, 7, 10. Without a selection from
  // and to both equal start, so the first two runs are empty and the third draws everything. A
  // selection outside the view collapses in the same way.
  const Integer from = selection ? std::clamp(FEngine.SelStart(), start, end) : start;
  const Integer to = selection ? std::clamp(FEngine.SelStart() + FEngine.SelLength(), from, end) : start;
  const Integer bounds[] = {start, from, to, end};
  for (int run = 0; run < 3; ++run) {
    if (bounds[run + 1] <= bounds[run]) continue;
    const bool selected = run == 1;
    // The cell's edges come from the layout, not from measuring the run by itself, so the text
    // stays where it was when the selection splits it differently.
    const TRect cell(origin + layout.XOf(bounds[run]), Y, origin + layout.XOf(bounds[run + 1]), Y + Height);
    const std::u16string_view text =
        shown.substr(static_cast<std::size_t>(bounds[run]), static_cast<std::size_t>(bounds[run + 1] - bounds[run]));
    SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(selected ? clHighlightText : TextColor())));
    SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(selected ? clHighlight : Color())));
    ExtTextOut(DC, cell.Left, Y, ETO_OPAQUE | ETO_CLIPPED, &cell, text.data(), static_cast<Integer>(text.size()),
               nullptr);
  }
}

void TCustomEdit::PaintText(HDC DC) {
  const TLineLayout& layout = LineLayout();
  const TRect box = TextRect();
  const Integer origin = box.Left + TextOriginX(layout.TextWidth(), box.Width(), ShownAlignment(FAlignment), FScrollX);
  PaintLine(DC, 0, layout.Length(), origin, box.Top, LineHeight());
}

// ---- messages -------------------------------------------------------------------------------

LRESULT TCustomEdit::DialogCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL; }

bool TCustomEdit::EditKeyDown(Word Key, TShiftState Shift) {
  return FEngine.KeyDown(TEditKey{Key, Shift.Contains(ssShift), Shift.Contains(ssCtrl)});
}

void TCustomEdit::MouseSelect(TMessage& Message) {
  const TPoint point(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      if (!Focused() && CanFocus()) {
        // A click that focuses the edit places the caret; AutoSelect is for the keyboard.
        FSelecting = true;
        // Taking the focus can bring CM_ENTER before this call returns. FSelecting is already true
        // by then, which keeps Dispatch from selecting everything.
        SetFocus();
      }
      FEngine.MouseDown(PositionAt(point), (Message.WParam & MK_SHIFT) != 0);
      // Set again after the focus change, and for the first time when the edit already had the
      // focus; from here on, moves with the button down extend the selection.
      FSelecting = true;
      AfterEdit(false);
      break;
    case WM_LBUTTONDBLCLK:
      FEngine.SelectWordAt(PositionAt(point));
      // The button is still down after a double click; with FSelecting off, a small movement does
      // not replace the selected word by a drag selection.
      FSelecting = false;
      AfterEdit(false);
      break;
    case WM_MOUSEMOVE:
      // The button is checked as well as the flag, so a release that never arrived here does not
      // leave the selection following the pointer.
      if (FSelecting && (Message.WParam & MK_LBUTTON) != 0) {
        FEngine.MouseDrag(PositionAt(point));
        AfterEdit(false);
      }
      break;
    case WM_LBUTTONUP:
      FSelecting = false;
      break;
    default:
      break;
  }
}

void TCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENTER:
      // GetKeyState is negative while the button is down, so this selects all only when the focus
      // did not come from a press of the left button. It runs before the inherited Dispatch.
      if (FAutoSelect && !FEngine.MultiLine() && !FSelecting && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
      break;
    case WM_SETCURSOR:
      // The I-beam is the edit's own cursor over its text, unless the program chose another.
      if (LoWord(Message.LParam) == HTCLIENT && Cursor() == crDefault &&
          !(ControlHooks().ScreenCursor && ControlHooks().ScreenCursor() != crDefault)) {
        SetCursorShape(crIBeam);
        Message.Result = 1;
        return;
      }
      break;
    default:
      break;
  }
  // The messages above need a say before the inherited handling, those below react after it, when
  // the base class has dealt with the new focus, font or size. Messages nobody else consumes reach
  // EditMessage from in here through DefaultHandler.
  TWinControl::Dispatch(Message);
  switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (Message.Msg == WM_KILLFOCUS) FSelecting = false;
      Invalidate();
      SetFocusedCaretSpot();
      break;
    case CM_FONTCHANGED:
      // The order matters: the old widths are dropped first, then the height is fitted to the new
      // font, and only then is the caret scrolled into view with fresh measurements.
      LayoutChanged();
      AdjustHeight();
      AfterEdit(false);
      break;
    case CM_CTL3DCHANGED:
      UpdateBorder();
      AdjustHeight();
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
      Invalidate();
      break;
    case WM_SIZE:
      // A new width can leave the caret outside the text box or shift aligned text, so the scroll
      // position is worked out again.
      AfterEdit(false);
      break;
    default:
      break;
  }
}

void TCustomEdit::DefaultHandler(TMessage& Message) {
  if (!EditMessage(Message)) TWinControl::DefaultHandler(Message);
}

// The edit window's own behaviour; false for messages it leaves to the default.
bool TCustomEdit::EditMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // The window's own selection; the mouse events follow it in the control's handler.
      MouseSelect(Message);
      return true;
    case WM_SETTEXT: {
      const bool changed = FEngine.SetText(MessageText(Message.LParam));
      // Reset before AfterEdit, which scrolls from the present FScrollX: the offset of the old
      // text means nothing for the new one.
      FScrollX = 0;
      AfterEdit(changed);
      Message.Result = 1;
      return true;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return AnswerTextQuery(Message, FEngine.Text());
    case WM_GETDLGCODE:
      Message.Result = DialogCode();
      return true;
    case WM_KEYDOWN:
      AfterEdit(EditKeyDown(LoWord(Message.WParam), KeyDataToShiftState(Message.LParam)));
      Message.Result = 0;
      return true;
    case WM_CHAR:
      AfterEdit(FEngine.KeyPress(static_cast<Char>(Message.WParam)));
      Message.Result = 0;
      return true;
    case WM_CUT:
      AfterEdit(FEngine.CutToClipboard());
      return true;
    case WM_COPY:
      // Copying changes neither text nor selection, so unlike the cut and paste cases it needs no
      // AfterEdit.
      FEngine.CopyToClipboard();
      return true;
    case WM_PASTE:
      AfterEdit(FEngine.PasteFromClipboard());
      return true;
    case WM_CLEAR:
      AfterEdit(FEngine.ClearSelection());
      return true;
    case WM_UNDO:
    case EM_UNDO:
      // Asked before Undo runs, because undoing may itself change whether anything is left to
      // undo; the result tells if there was something.
      Message.Result = FEngine.CanUndo() ? 1 : 0;
      AfterEdit(FEngine.Undo());
      return true;
    case EM_CANUNDO:
      Message.Result = FEngine.CanUndo() ? 1 : 0;
      return true;
    case EM_EMPTYUNDOBUFFER:
      FEngine.ClearUndo();
      return true;
    case EM_GETSEL: {
      const Integer start = FEngine.SelStart();
      const Integer end = start + FEngine.SelLength();
      if (auto* out = reinterpret_cast<DWORD*>(Message.WParam)) *out = static_cast<DWORD>(start);
      if (auto* out = reinterpret_cast<DWORD*>(Message.LParam)) *out = static_cast<DWORD>(end);
      // The result packs both ends into 16 bits each: start 2 and length 3 give 2 in the low word
      // and 5 in the high one. An end above 65535 does not fit and gives -1; the two optional
      // pointers still receive the full values.
      Message.Result = end > 0xFFFF ? -1 : MakeLParam(start, end);
      return true;
    }
    case EM_SETSEL:
      // WParam is unsigned; going through LPARAM keeps a -1 negative for SetSel.
      FEngine.SetSel(static_cast<Integer>(static_cast<LPARAM>(Message.WParam)), static_cast<Integer>(Message.LParam));
      AfterEdit(false);
      return true;
    case EM_REPLACESEL:
      AfterEdit(FEngine.ReplaceSel(MessageText(Message.LParam), Message.WParam != 0));
      return true;
    case EM_SCROLLCARET:
      AfterEdit(false);
      return true;
    case EM_SETREADONLY:
      FEngine.SetReadOnly(Message.WParam != 0);
      Message.Result = 1;
      return true;
    case EM_LIMITTEXT:
      // A limit too large for an Integer becomes 0, the default of MaxLength, instead of turning
      // negative in the cast.
      FEngine.SetMaxLength(Message.WParam > static_cast<WPARAM>(INT_MAX) ? 0 : static_cast<Integer>(Message.WParam));
      return true;
    case EM_GETMODIFY:
      Message.Result = FEngine.Modified() ? 1 : 0;
      return true;
    case EM_SETMODIFY:
      FEngine.SetModified(Message.WParam != 0);
      return true;
    case EM_SETPASSWORDCHAR:
      // Goes through the property's setter, so the view is refreshed, and only if the character
      // differs.
      SetPasswordChar(static_cast<Char>(Message.WParam));
      return true;
    case EM_GETPASSWORDCHAR:
      Message.Result = FEngine.PasswordChar();
      return true;
    case EM_CHARFROMPOS:
      // The high word, a line number in this message, is 0 because PositionAt works on a single
      // line.
      Message.Result = MakeLParam(PositionAt(TPoint(GetXLParam(Message.LParam), GetYLParam(Message.LParam))), 0);
      return true;
    case EM_SETCUEBANNER:
      FCueBannerOnFocus = Message.WParam != 0;
      FCueBanner = MessageText(Message.LParam);
      Invalidate();
      Message.Result = 1;
      return true;
    default:
      return false;
  }
}
