/*
 * Shows a caption as rows of 5 x 7 dot characters, standing still or moved along by a timer. Size,
 * border and caption changes all end in UpdateSteps, which needs the dot size and gap from
 * UpdateDotMetrics and gives the length of one scroll pass. Paint rebuilds the picture from the
 * current step on an off-screen bitmap, filling the row with blank cells and then drawing the
 * caption's cells over them. TimerExpired moves the step on, repaints, and reports either progress
 * or the end of a pass.
 */
#include "platform/graphics/Bitmap.h"
#include "widgets/RzBorder.h"
#include "widgets/RzLEDFont.h"
#include "widgets/RzOldProps.h"

namespace Rz {

namespace {
const bool kEnumNames = [] {
  RegisterEnum<TAlignment>({u"taLeftJustify", u"taRightJustify", u"taCenter"});
  RegisterEnum<TRzScrollType>({u"stNone", u"stRightToLeft", u"stLeftToRight"});
  return true;
}();
}  // namespace

const TClassInfo& TRzLEDDisplay::StaticClassInfo() {
  using C = TRzLEDDisplay;
  // Built on the first call and shared afterwards. Each Default only describes the starting value,
  // so it has to agree with what the constructor and the field initializers really set.
  static const TClassInfo info = TClassBuilder<C, TRzBorder>(u"TRzLEDDisplay")
                                     .Property(u"Alignment", &C::Alignment, &C::SetAlignment)
                                     .Default(taLeftJustify)
                                     .Property(u"Caption", &C::Caption, &C::SetCaption)
                                     .Property(u"BackColor", &C::BackColor, &C::SetBackColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Default(clBlack)
                                     .Property(u"SegOnColor", &C::SegOnColor, &C::SetSegOnColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Default(static_cast<TColor>(65280))
                                     .Property(u"SegOffColor", &C::SegOffColor, &C::SetSegOffColor)
                                     .Idents(ColorToIdent, IdentToColor)
                                     .Default(static_cast<TColor>(13056))
                                     .Property(u"ScrollType", &C::ScrollType, &C::SetScrollType)
                                     .Default(stRightToLeft)
                                     .Property(u"Scrolling", &C::Scrolling, &C::SetScrolling)
                                     .Default(false)
                                     .Property(u"ScrollDelay", &C::ScrollDelay, &C::SetScrollDelay)
                                     .Default(100)
                                     .Property(u"OnScrollDisplay", &C::OnScrollDisplay)
                                     .Property(u"OnScrollComplete", &C::OnScrollComplete)
                                     .Redeclare(u"BorderOuter")
                                     .Default(fsStatus)
                                     .Redeclare(u"Height")
                                     .Default(30)
                                     .Redeclare(u"Width")
                                     .Default(100)
                                     .Build();
  return info;
}

// The timer gets no owning component because the unique_ptr alone frees it; that also ends its
// callback, which captures this, together with the control.
TRzLEDDisplay::TRzLEDDisplay(TComponent* AOwner) : TRzBorder(AOwner), FTimer(std::make_unique<TTimer>(nullptr)) {
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
  SetBounds(Left(), Top(), 100, 30);
  FSteps = Width();
  FTimer->SetEnabled(false);
  FTimer->SetInterval(FScrollDelay);
  FTimer->OnTimer = [this](TObject* Sender) { TimerExpired(Sender); };
  SetBorderOuter(fsStatus);
}

TRzLEDDisplay::~TRzLEDDisplay() = default;

void TRzLEDDisplay::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Repaint();
}

void TRzLEDDisplay::SetCaption(const String& Value) {
  if (Caption() == Value) return;
  SetText(Value);  // the text-changed message recomputes the steps
  Repaint();
}

void TRzLEDDisplay::SetBackColor(TColor Value) {
  if (FBackColor == Value) return;
  FBackColor = Value;
  Repaint();
}

void TRzLEDDisplay::SetSegOnColor(TColor Value) {
  if (FSegOnColor == Value) return;
  FSegOnColor = Value;
  Repaint();
}

void TRzLEDDisplay::SetSegOffColor(TColor Value) {
  if (FSegOffColor == Value) return;
  FSegOffColor = Value;
  Repaint();
}

void TRzLEDDisplay::SetScrollType(TRzScrollType Value) {
  if (FScrollType == Value) return;
  FScrollType = Value;
  FTimer->SetEnabled(Value != stNone);
  Invalidate();
}

void TRzLEDDisplay::SetScrolling(bool Value) {
  if (FScrolling == Value) return;
  FScrolling = Value;
  FTimer->SetEnabled(Value);
  // Going back to step 0 makes the next scroll start a whole pass instead of resuming in the
  // middle.
  if (!Value) FCurrentStep = 0;
  Invalidate();
}

void TRzLEDDisplay::SetScrollDelay(Word Value) {
  if (FScrollDelay == Value) return;
  FScrollDelay = Value;
  FTimer->SetInterval(Value);
}

void TRzLEDDisplay::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // The base call comes first because the dot size is taken from the client area of the new size.
  TRzBorder::SetBounds(ALeft, ATop, AWidth, AHeight);
  UpdateDotMetrics();
}

void TRzLEDDisplay::Loaded() {
  TRzBorder::Loaded();
  SetBounds(Left(), Top(), Width(), Height());
}

void TRzLEDDisplay::DefineProperties(TFiler* Filer) {
  TRzBorder::DefineProperties(Filer);
  // These names are still accepted when a stream holds them. With no writer and false as the last
  // argument they are never written back.
  Filer->DefineProperty(u"SegSpacing", TRzOldPropReader::ReadOldIntegerProp, nullptr, false);
  Filer->DefineProperty(u"DisplayCells", TRzOldPropReader::ReadOldIntegerProp, nullptr, false);
}

void TRzLEDDisplay::BordersResized() {
  TRzBorder::BordersResized();
  UpdateDotMetrics();
}

void TRzLEDDisplay::Dispatch(TMessage& Message) {
  TRzBorder::Dispatch(Message);
  if (Message.Msg == CM_TEXTCHANGED) {
    UpdateSteps();
    Invalidate();
  }
}

void TRzLEDDisplay::UpdateDotMetrics() {
  // Seven dots and six gaps of a tenth of a dot make 7.6 dot heights. A client height of 28 gives
  // 28 / 7.6 = 3.68, so dots of 3; the gap, 0.3, is cut to 0 and stays 0 until dots reach 10
  // pixels. The minimum of 1 keeps the pitch above zero, which Paint divides by.
  FDotSize = static_cast<Integer>(ClientRect().Height() / 7.6);
  if (FDotSize <= 0) FDotSize = 1;
  FDotGap = static_cast<Integer>(FDotSize * 0.1);
  UpdateSteps();
}

void TRzLEDDisplay::UpdateSteps() {
  // The text's full width plus the control's, so that a pass carries the caption in at one side
  // and out at the other. Five characters at a pitch of 3 in a width of 100 give 6 * 3 * 5 + 100 =
  // 190.
  FSteps = 6 * (FDotSize + FDotGap) * static_cast<Integer>(Caption().size()) + Width();
}

void TRzLEDDisplay::DrawCharCell(TCanvas* Canvas, const TRect& Cell, Integer Code) {
  const Byte* glyph = LEDGlyph(Code);
  const Integer pitch = FDotSize + FDotGap;
  Canvas->Pen()->SetColor(FBackColor);
  Canvas->Brush()->SetStyle(bsSolid);
  for (Integer row = 0; row < 7; ++row)
    for (Integer column = 0; column < 6; ++column) {
      // The sixth column is the gap to the next character.
      const bool lit = column < 5 && (glyph[column] & (0x80 >> row)) != 0;
      Canvas->Brush()->SetColor(lit ? FSegOnColor : FSegOffColor);
      const Integer x = Cell.Left + column * pitch, y = Cell.Top + row * pitch;
      // The extra pixel makes neighbouring dots share an outline when the gap is 0. As the pen has
      // the background colour, that outline is what keeps the dots apart.
      Canvas->Rectangle(x, y, x + FDotSize + 1, y + FDotSize + 1);
    }
}

void TRzLEDDisplay::Paint() {
  TRzBorder::Paint();
  const TRect client = ClientRect();
  const Integer w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 7) return;

  // Drawn off screen and copied at once, so a changing reading does not flicker.
  TBitmap bitmap;
  bitmap.SetSize(w, h);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(FBackColor);
  canvas->FillRect(TRect(0, 0, w, h));

  const String text = Caption();
  const Integer n = static_cast<Integer>(text.size());
  const Integer pitch = FDotSize + FDotGap;
  const Integer cellWidth = 6 * pitch, cellHeight = 7 * FDotSize + 6 * FDotGap;
  const Integer y0 = (h - cellHeight) / 2;
  const bool scrolling = FScrolling && FScrollType != stNone;
  auto cell = [&](Integer x, Integer code) {
    // Codes the font has no glyph for become 127, the solid block, so LEDGlyph is only asked for
    // 32..255.
    DrawCharCell(canvas, TRect(x, y0, x + cellWidth, y0 + cellHeight), code < 32 || code > 255 ? 127 : code);
  };

  // Blank cells fill the row, lined up with where the text's cells fall.
  if (FAlignment != taRightJustify || scrolling) {
    // Centred blanks begin one cell left of the first position in step with the text. With w =
    // 100, three characters and cells of 18, the text starts at 23; 23 % 18 - 18 = -13, and blanks
    // at -13, 5 and 23 meet it exactly.
    Integer x = FAlignment == taCenter && !scrolling ? ((w - n * cellWidth) / 2) % cellWidth - cellWidth : 0;
    for (; x < w; x += cellWidth) cell(x, ' ');
  } else {
    for (Integer x = w - cellWidth; x > -cellWidth; x -= cellWidth) cell(x, ' ');
  }

  if (FAlignment == taLeftJustify || scrolling) {
    Integer offset = 0;
    // The start is the width rounded down to whole dots, so that moving text stays on the dot grid
    // of the blank cells, which begin at 0. In the other direction the text starts wholly beyond
    // the left edge.
    if (scrolling && FScrollType == stRightToLeft) offset = pitch * (w / pitch) - FCurrentStep;
    else if (scrolling) offset = FCurrentStep - cellWidth * n;
    for (Integer i = 0; i < n; ++i) cell(offset + i * cellWidth, text[i]);
  } else if (FAlignment == taCenter) {
    const Integer start = (w - n * cellWidth) / 2;
    for (Integer i = 0; i < n; ++i) cell(start + i * cellWidth, text[i]);
  } else {
    // Works backwards from the last character, which sits against the right edge; text that is too
    // long loses its beginning.
    for (Integer i = 0; i < n; ++i) cell(w - (i + 1) * cellWidth, text[n - 1 - i]);
  }

  Canvas()->Draw(client.Left, client.Top, &bitmap);
}

void TRzLEDDisplay::TimerExpired(TObject*) {
  FCurrentStep += FDotSize + FDotGap;
  Repaint();
  // The step that reaches FSteps raises OnScrollComplete instead of OnScrollDisplay. With 190
  // steps and a pitch of 3, 189 still reports progress and 192 ends the pass and restarts at 0.
  if (FCurrentStep < FSteps) {
    DoScrollDisplay();
  } else {
    FCurrentStep = 0;
    DoScrollComplete();
  }
}

void TRzLEDDisplay::DoScrollDisplay() {
  if (OnScrollDisplay) OnScrollDisplay(this, FCurrentStep, FSteps);
}

void TRzLEDDisplay::DoScrollComplete() {
  if (OnScrollComplete) OnScrollComplete(this);
}

}  // namespace Rz
