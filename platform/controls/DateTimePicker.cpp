// The date and time picker: fields painted in place, with a drop-down calendar or up-down buttons.

#include "platform/controls/DateTimePicker.h"

#include "platform/classes/Properties.h"
#include "platform/controls/CalendarDropDown.h"
#include "platform/controls/StdCtrlsText.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"

const TClassInfo& TDateTimePicker::StaticClassInfo() {
  // Built once, on the first call, with the enums registered before the properties that use them.
  // The defaults given here match the initial values of FKind and FDateMode in the class and have
  // to change along with them.
  static const TClassInfo info = [] {
    RegisterEnum<TDateTimeKind>({u"dtkDate", u"dtkTime"});
    RegisterEnum<TDTDateMode>({u"dmComboBox", u"dmUpDown"});
    return TClassBuilder<TDateTimePicker, TCustomControl>(u"TDateTimePicker")
        .Property(u"Kind", &TDateTimePicker::Kind, &TDateTimePicker::SetKind)
        .Default(dtkDate)
        .Property(u"DateMode", &TDateTimePicker::DateMode, &TDateTimePicker::SetDateMode)
        .Default(dmComboBox)
        .Property(u"Date", &TDateTimePicker::Date, &TDateTimePicker::SetDate)
        .Property(u"Time", &TDateTimePicker::Time, &TDateTimePicker::SetTime)
        .Property(u"OnChange", &TDateTimePicker::OnChange)
        .Build();
  }();
  return info;
}

namespace {

// Applied through PieceEdges, which serves both painting and mouse hits, so the two stay aligned.
constexpr Integer kTextMargin = 2;

// Keys that go on typing into a field rather than end it: the digits and the modifiers a
// keyboard layout may need for them.
bool IsTypingKey(Word Key) {
  return (Key >= '0' && Key <= '9') || (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) || Key == VK_SHIFT ||
         Key == VK_CONTROL || Key == VK_MENU;
}
}  // namespace

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TCustomControl(AOwner), FDateTime(Now()) {
  SetControlStyle(TControlStyle{csOpaque, csFixedHeight});
  FExStyle |= WS_EX_CLIENTEDGE;
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  // Rebuild and Resize both use FUpDown, so the buttons are created before the bounds are set and
  // the first layout is made.
  FUpDown = new TUpDown(this);
  FUpDown->SetParent(this);
  // The buttons step the picker's field; the picker keeps (or takes) the focus.
  FUpDown->OnClick = [this](TObject*, TUDBtnType Button) {
    if (CanFocus() && !Focused()) SetFocus();
    StepField(Button == btNext ? 1 : -1);
  };
  SetBounds(Left(), Top(), 186, 21);
  Rebuild();
}

TDateTimePicker::~TDateTimePicker() {
  if (FDropped) {
    // Cleared before Close so that a closing callback finds nothing to do in HideCalendar;
    // otherwise OnChange could run on a picker being destroyed.
    FDropped = false;
    FCalendar->Close();
  }
}

void TDateTimePicker::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// ---- properties -----------------------------------------------------------------------------

void TDateTimePicker::SetKind(TDateTimeKind Value) {
  // Setting the same kind must not rebuild, since a rebuild closes the calendar, selects the first
  // field and drops digits still being typed.
  if (FKind == Value) return;
  FKind = Value;
  Rebuild();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value) {
  if (FDateMode == Value) return;
  FDateMode = Value;
  Rebuild();
}

void TDateTimePicker::SetDateTime(TDateTime Value) {
  // Stored without going through UserChange, which keeps OnChange silent for values set in code.
  FDateTime = Value;
  Invalidate();
}

TDateTime TDateTimePicker::Date() const { return DateOf(FDateTime); }

void TDateTimePicker::SetDate(TDateTime Value) {
  // Works on a copy so that the time of day survives and the result still passes through
  // SetDateTime.
  TDateTime value = FDateTime;
  ReplaceDate(value, Value);
  SetDateTime(value);
}

TDateTime TDateTimePicker::Time() const { return TimeOf(FDateTime); }

void TDateTimePicker::SetTime(TDateTime Value) {
  TDateTime value = FDateTime;
  ReplaceTime(value, Value);
  SetDateTime(value);
}

void TDateTimePicker::Rebuild() {
  // HideCalendar tests FDropped and not HasCalendar, so it still closes the calendar here, after
  // the kind or mode has already changed.
  HideCalendar(false);
  FFields.LayOut(FKind == dtkDate ? FormatSettings.ShortDateFormat : FormatSettings.LongTimeFormat);
  FUpDown->SetBoundsRect(ButtonRect());
  // The drop button is no child control; Paint draws it in the same rectangle when the up-down
  // buttons are hidden.
  FUpDown->SetVisible(!HasCalendar());
  Invalidate();
}

// ---- layout ---------------------------------------------------------------------------------

TRect TDateTimePicker::ButtonRect() {
  const TRect client = ClientRect();
  // The width is capped at the client's, so a very narrow control gets a button starting at 0
  // rather than at a negative position.
  return TRect(client.Right - std::min(GetSystemMetrics(SM_CXVSCROLL), client.Right), 0, client.Right, client.Bottom);
}

TRect TDateTimePicker::FieldsRect() {
  const TRect client = ClientRect();
  return TRect(0, 0, ButtonRect().Left, client.Bottom);
}

std::vector<Integer> TDateTimePicker::PieceEdges(const std::vector<TDateTimeFields::TPiece>& Pieces) {
  // Piece i lies between edges i and i + 1. Widths of 14, 4 and 14 give 2, 16, 20 and 34.
  std::vector<Integer> edges{FieldsRect().Left + kTextMargin};
  for (const auto& piece : Pieces)
    edges.push_back(edges.back() + MeasureText(Font(), piece.Text, TRect(), DT_SINGLELINE | DT_NOPREFIX).Width());
  return edges;
}

// ---- the user's editing ---------------------------------------------------------------------

void TDateTimePicker::UserChange(TDateTime Value) {
  // Repaints before the comparison because the selection or the digits being typed may have
  // changed while the value stayed the same.
  Invalidate();
  if (Value == FDateTime) return;
  // Stored before Change, so a handler that reads DateTime gets the new value.
  FDateTime = Value;
  Change();
}

void TDateTimePicker::Change() {
  Changed();
  OnChange(this);
}

void TDateTimePicker::FinishTyping() {
  // Edits go to a copy, since UserChange finds out whether anything changed by comparing with
  // FDateTime. Editing FDateTime directly would silence OnChange.
  TDateTime value = FDateTime;
  FFields.Finish(value);
  UserChange(value);
}

void TDateTimePicker::StepField(Integer Delta) {
  TDateTime value = FDateTime;
  FFields.Step(Delta, value);
  UserChange(value);
}

// The field under X, or the last one starting before it.
void TDateTimePicker::SelectFieldAt(Integer X) {
  const auto pieces = FFields.Pieces(FDateTime);
  const auto edges = PieceEdges(pieces);
  Integer field = 0;
  // Edges grow from left to right, so the last match wins. With edges 2, 16, 20 and 34 around day,
  // separator and month, an X of 18 keeps the day and 20 takes the month. Field 0 matches at any
  // X, which covers clicks in the margin.
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].Field >= 0 && (edges[i] <= X || pieces[i].Field == 0)) field = pieces[i].Field;
  TDateTime value = FDateTime;
  FFields.Select(field, value);
  UserChange(value);
}

bool TDateTimePicker::EditKeyDown(Word Key, TShiftState Shift) {
  const bool alt = Shift.Contains(ssAlt);
  // An open calendar takes over the keyboard: keys that do not close it go to Navigate, and all
  // count as handled so none reaches the fields.
  if (FDropped) {
    if (Key == VK_RETURN || Key == VK_F4 || (alt && (Key == VK_UP || Key == VK_DOWN))) HideCalendar(true);
    else if (Key == VK_ESCAPE) HideCalendar(false);
    else FCalendar->Navigate(Key);
    return true;
  }
  // F4 counts only without Alt, leaving Alt+F4 to close the window as usual.
  if (HasCalendar() && ((Key == VK_F4 && !alt) || (alt && Key == VK_DOWN))) {
    ShowCalendar();
    return true;
  }
  if (alt) return false;
  TDateTime value = FDateTime;
  switch (Key) {
    // Select counts round, so Left from the first field goes to the last, and Right from the last
    // to the first.
    case VK_LEFT: FFields.Select(FFields.Selected() - 1, value); break;
    case VK_RIGHT: FFields.Select(FFields.Selected() + 1, value); break;
    case VK_UP: FFields.Step(1, value); break;
    case VK_DOWN: FFields.Step(-1, value); break;
    default: return false;
  }
  UserChange(value);
  return true;
}

void TDateTimePicker::Resize() {
  FUpDown->SetBoundsRect(ButtonRect());
  TCustomControl::Resize();
}

void TDateTimePicker::DoExit() {
  // Done before the base class handles the exit, so that whatever it notifies sees the finished
  // value.
  FinishTyping();
  TCustomControl::DoExit();
}

// ---- the calendar ---------------------------------------------------------------------------

void TDateTimePicker::ShowCalendar() {
  if (FDropped || !HasCalendar()) return;
  // Pending digits are taken first so that the calendar opens on the date the fields show.
  FinishTyping();
  // Created on the first drop and kept for later ones; its callback ends in HideCalendar, as the
  // keys do.
  if (!FCalendar) FCalendar = std::make_unique<TCalendarDropDown>(this, [this](bool Accept) { HideCalendar(Accept); });
  FDropped = true;
  FCalendar->Open(FDateTime);
  Invalidate();
}

void TDateTimePicker::HideCalendar(bool Accept) {
  if (!FDropped) return;
  // Cleared before Close, so a callback arriving while the calendar closes returns at the check
  // above instead of running this twice.
  FDropped = false;
  FCalendar->Close();
  TDateTime value = FDateTime;
  // The date is read after Close, so the calendar object has to outlive its closing. ReplaceDate
  // leaves the time of day alone.
  if (Accept) ReplaceDate(value, FCalendar->Date());
  UserChange(value);
}

// ---- messages -------------------------------------------------------------------------------

void TDateTimePicker::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
      // A key other than a digit ends the typing first, so that Enter on the form's default
      // button, a mnemonic or a shortcut sees the value the field shows.
      if (!IsTypingKey(LoWord(Message.WParam))) FinishTyping();
      break;
    case WM_KILLFOCUS:
      // Losing the focus closes the calendar without taking its highlighted day, while digits
      // typed into a field are kept by the next call.
      HideCalendar(false);
      FinishTyping();
      break;
    case CM_ENTER:
    case CM_EXIT:
      // The selected field is highlighted only while the control has the focus, so entering and
      // leaving both need a repaint.
      Invalidate();
      break;
    case CM_ENABLEDCHANGED:
      // The buttons are a control of their own and have to be told of the change.
      FUpDown->SetEnabled(Enabled());
      Invalidate();
      break;
  }
  TCustomControl::Dispatch(Message);
}

void TDateTimePicker::DefaultHandler(TMessage& Message) {
  if (AnswerTextQuery(Message, FFields.Text(FDateTime))) return;
  switch (Message.Msg) {
    case WM_SETTEXT:
      // The text follows the value; it is not set.
      Message.Result = 0;
      return;
    case WM_GETDLGCODE:
      // All keys are claimed only while the calendar is open, so that Enter and Esc reach it; at
      // other times they stay with the form's dialog handling.
      Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (FDropped ? LRESULT{DLGC_WANTALLKEYS} : LRESULT{0});
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (CanFocus() && !Focused()) SetFocus();
      const Integer x = GetXLParam(Message.LParam), y = GetYLParam(Message.LParam);
      if (HasCalendar() && PtInRect(ButtonRect(), TPoint(x, y))) ShowCalendar();
      else SelectFieldAt(x);
      return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (!EditKeyDown(LoWord(Message.WParam), KeyDataToShiftState(Message.LParam))) TCustomControl::DefaultHandler(Message);
      return;
    case WM_CHAR:
      // Characters are swallowed while the calendar is open, since its keys were already handled
      // on key down.
      if (!FDropped) {
        TDateTime value = FDateTime;
        FFields.Type(static_cast<Char>(Message.WParam), value);
        // Called even when the digit did not complete a field, because the repaint is what makes
        // it appear.
        UserChange(value);
      }
      return;
  }
  TCustomControl::DefaultHandler(Message);
}

// ---- painting -------------------------------------------------------------------------------

void TDateTimePicker::Paint() {
  TCanvas* canvas = Canvas();
  const TRect fields = FieldsRect();
  canvas->Font()->Assign(Font());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  canvas->FillRect(ClientRect());
  const auto pieces = FFields.Pieces(FDateTime);
  const auto edges = PieceEdges(pieces);
  // Measured on a fixed sample with a tall letter and a descender, so the line does not shift with
  // the text shown.
  const Integer textHeight = canvas->TextHeight(u"Wg");
  const Integer y = (fields.Height() - textHeight) / 2;
  const bool focused = Focused();
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Literal pieces carry -1 and the selected index is not negative, so separators are never
    // highlighted.
    const bool selected = focused && pieces[i].Field == FFields.Selected();
    canvas->Font()->SetColor(!Enabled() ? clGrayText : selected ? clHighlightText : clWindowText);
    if (selected) {
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Brush()->SetColor(clHighlight);
      canvas->FillRect(TRect(edges[i], y, edges[i + 1], y + textHeight));
    }
    // A clear brush keeps the text output from painting its own background over the highlight.
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(edges[i], y, pieces[i].Text);
  }
  // Leaves the shared canvas with a solid brush, before the early return for the up-down case.
  canvas->Brush()->SetStyle(bsSolid);
  if (!HasCalendar()) return;
  TRect button = ButtonRect();
  UINT state = DFCS_SCROLLCOMBOBOX;
  if (FDropped) state |= DFCS_PUSHED | DFCS_FLAT;
  if (!Enabled()) state |= DFCS_INACTIVE;
  DrawFrameControl(canvas->Handle(), &button, DFC_SCROLL, state);
}
