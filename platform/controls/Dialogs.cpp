// Message boxes as modal forms and their scripting for tests.

#include "platform/controls/Dialogs.h"

#include <algorithm>
#include <deque>

#include "platform/classes/Application.h"
#include "platform/controls/Buttons.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "platform/system/NumberText.h"

namespace {

enum TBoxIcon { biNoIcon, biError, biQuestion, biWarning, biInformation };

struct TScript {
  std::deque<Integer> Answers;
  std::vector<TShownMessageBox> Shown;
};

TScript& Script() {
  static TScript script;
  return script;
}

constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;
constexpr Integer ButtonGap = 6;
constexpr Integer Margin = 12;
constexpr Integer IconSize = 32;
// Long names and paths, which have no spaces to wrap at, are broken where the line is full.
constexpr Cardinal TextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT;

// The icon and the text of a box, painted by the form.
class TMessageText : public TGraphicControl {
public:
  TMessageText(TComponent* AOwner, TBoxIcon Icon, const String& Text) : TGraphicControl(AOwner), FIcon(Icon), FText(Text) {
    SetName(u"Message");
  }
  const String& MessageText() const { return FText; }
  TRect TextRect() const { return FTextRect; }
  // Cut: the text is taller than the rectangle, which shows the lines that fit and an ellipsis.
  void SetTextRect(const TRect& Rect, bool Cut) {
    FTextRect = Rect;
    FCut = Cut;
  }
  bool HasIcon() const { return FIcon != biNoIcon; }

protected:
  String GetText() override { return FText; }
  void Paint() override {
    TCanvas* canvas = Canvas();
    if (FIcon != biNoIcon) PaintIcon(canvas);
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    TRect rect = FTextRect;
    if (!FCut) {
      DrawText(canvas->Handle(), FText, rect, TextFormat);
      return;
    }
    const Integer lineHeight = canvas->TextHeight(u"Ag");
    const Integer shownLines = std::max<Integer>((rect.Height() - lineHeight) / lineHeight, 0);
    const Integer cutAt = rect.Top + shownLines * lineHeight;
    const Integer saved = SaveDC(canvas->Handle());
    IntersectClipRect(canvas->Handle(), rect.Left, rect.Top, rect.Right, cutAt);
    DrawText(canvas->Handle(), FText, rect, TextFormat);
    RestoreDC(canvas->Handle(), saved);
    TRect more(rect.Left, cutAt, rect.Right, cutAt + lineHeight);
    DrawText(canvas->Handle(), u"\u2026", more, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
  }

private:
  void PaintIcon(TCanvas* canvas) {
    const TRect r(0, 0, IconSize, IconSize);
    canvas->Pen()->SetColor(clBlack);
    const char16_t* glyph = u"i";
    switch (FIcon) {
      case biError:
        canvas->Brush()->SetColor(clRed);
        canvas->Ellipse(r);
        glyph = u"X";
        break;
      case biWarning: {
        canvas->Brush()->SetColor(clYellow);
        const TPoint triangle[3] = {TPoint(IconSize / 2, 0), TPoint(IconSize - 1, IconSize - 1), TPoint(0, IconSize - 1)};
        canvas->Polygon(triangle, 3);
        glyph = u"!";
        break;
      }
      case biQuestion:
      case biInformation:
      case biNoIcon:
        canvas->Brush()->SetColor(clBlue);
        canvas->Ellipse(r);
        glyph = FIcon == biQuestion ? u"?" : u"i";
        break;
    }
    canvas->Font()->Assign(Font());
    canvas->Font()->SetStyle(TFontStyles{fsBold});
    canvas->Font()->SetColor(FIcon == biWarning ? clBlack : clWhite);
    canvas->Brush()->SetStyle(bsClear);
    TRect glyphRect = r;
    DrawText(canvas->Handle(), glyph, glyphRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

  TBoxIcon FIcon;
  String FText;
  TRect FTextRect;
  bool FCut = false;
};

// The width the title bar needs to show the whole caption: the caption in a bold face of the box's
// font at 10 points (window managers draw titles in faces of their own, some wider than ours), beside
// the window icon and three buttons (some draw minimise and maximise on any window) with the room
// between them; no wider than the screen.
Integer TitleBarWidth(TCanvas* Measure, TFont* BoxFont, const String& Caption) {
  Measure->Font()->Assign(BoxFont);
  Measure->Font()->SetStyle(TFontStyles{fsBold});
  Measure->Font()->SetSize(10);
  const Integer needed = Measure->TextWidth(Caption) + GetSystemMetrics(SM_CXSMICON) +
                         5 * GetSystemMetrics(SM_CXSIZE);
  return std::min(needed, Screen->Width());
}

// The height the text may take: the box, inside the frame a window manager puts around it (its
// title bar drawn in a face of its own, taller than ours), stays within the work area with its
// buttons below the text.
Integer TextRoom() {
  const Integer frame = 2 * GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
  return std::max(Screen->WorkAreaHeight() - frame - 3 * Margin - ButtonHeight, ButtonHeight);
}

struct TBoxButton {
  const char16_t* Caption;
  Integer Result;
};

// Lays the box out: the icon at the top left, the text beside it, the buttons centred below; wide
// enough for the text, the buttons and the whole title.
TForm* BuildBox(const String& Text, const String& Caption, TBoxIcon Icon, const std::vector<TBoxButton>& Buttons,
                Integer DefaultIndex, Integer CancelIndex) {
  // Owned by the caller (never by the application: two boxes may be up at once, one from the
  // other's loop, and owned components need distinct names).
  auto* form = new TForm(nullptr);
  try {
    form->SetName(u"MessageBox");
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetCaption(Caption);
    form->Font()->Assign(ScreenObject()->MenuFont());

    auto* message = new TMessageText(form, Icon, Text);
    // Measure the text as it will be drawn: wrapped at half the screen width, or at the whole
    // width when that would make the box taller than the screen; a text taller still is cut.
    TBitmap measureBitmap;
    measureBitmap.SetSize(1, 1);
    measureBitmap.Canvas()->Font()->Assign(form->Font());
    const Integer textLeft = Icon != biNoIcon ? IconSize + Margin : 0;
    const Integer widest = std::max(Screen->Width() - textLeft - 4 * Margin, 200);
    TRect textRect(0, 0, std::min(std::max(Screen->Width() / 2, 200), widest), 0);
    DrawText(measureBitmap.Canvas()->Handle(), Text, textRect, TextFormat | DT_CALCRECT);
    const Integer room = TextRoom();
    if (textRect.Height() > room) {
      textRect = TRect(0, 0, widest, 0);
      DrawText(measureBitmap.Canvas()->Handle(), Text, textRect, TextFormat | DT_CALCRECT);
    }
    const bool cut = textRect.Height() > room;
    if (cut) textRect.Bottom = textRect.Top + room;
    const Integer contentHeight = std::max(textRect.Height(), Icon != biNoIcon ? IconSize : 0);
    if (Icon != biNoIcon && textRect.Height() < IconSize) OffsetRect(textRect, 0, (IconSize - textRect.Height()) / 2);
    OffsetRect(textRect, textLeft, 0);
    message->SetTextRect(textRect, cut);
    message->SetBounds(Margin, Margin, textRect.Right, contentHeight);
    message->SetParent(form);

    const Integer count = static_cast<Integer>(Buttons.size());
    const Integer buttonsWidth = count * ButtonWidth + (count - 1) * ButtonGap;
    const Integer clientWidth = std::max(std::max(textRect.Right, buttonsWidth) + 2 * Margin,
                                         TitleBarWidth(measureBitmap.Canvas(), form->Font(), Caption));
    const Integer buttonsTop = Margin + contentHeight + Margin;
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(buttonsTop + ButtonHeight + Margin);
    Integer x = (clientWidth - buttonsWidth) / 2;
    for (Integer i = 0; i < count; ++i) {
      auto* button = new TButton(form);
      button->SetName(u"Button" + IntToStr(i + 1));
      button->SetCaption(Buttons[i].Caption);
      button->SetModalResult(Buttons[i].Result);
      button->SetBounds(x, buttonsTop, ButtonWidth, ButtonHeight);
      button->SetParent(form);
      button->SetDefault(i == DefaultIndex);
      button->SetCancel(i == CancelIndex);
      if (i == DefaultIndex) form->SetActiveControl(button);
      x += ButtonWidth + ButtonGap;
    }
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

std::vector<TButton*> BoxButtons(TForm* Form) {
  std::vector<TButton*> buttons;
  for (Integer i = 0; i < Form->ControlCount(); ++i)
    if (auto* button = dynamic_cast<TButton*>(Form->Controls(i))) buttons.push_back(button);
  return buttons;
}

// Shows the box modally, answered by the script when it has an answer (or, headless, by the
// default button), and records it.
Integer RunBox(TForm* Form, UINT Flags) {
  std::unique_ptr<TForm> owner(Form);
  TShownMessageBox shown;
  shown.Flags = Flags;
  shown.Caption = Form->Caption();
  if (auto* message = dynamic_cast<TMessageText*>(Form->FindComponent(u"Message"))) shown.Text = message->MessageText();
  TButton* answer = nullptr;
  for (TButton* button : BoxButtons(Form)) {
    shown.Buttons.push_back(button->Caption());
    if (button->Default()) {
      shown.DefaultResult = button->ModalResult();
      answer = button;
    }
  }
  TScript& script = Script();
  if (!script.Answers.empty()) {
    const Integer wanted = script.Answers.front();
    script.Answers.pop_front();
    auto buttons = BoxButtons(Form);
    auto it = std::find_if(buttons.begin(), buttons.end(), [&](TButton* b) { return b->ModalResult() == wanted; });
    if (it == buttons.end())
      throw EInvalidOperation(u"The message box \"%s\" has no button answering %d", {shown.Text, wanted});
    answer = *it;
  } else if (!WindowSystem().Headless()) {
    answer = nullptr;
  }
  const std::size_t index = script.Shown.size();
  script.Shown.push_back(shown);
  if (answer) PostMessage(answer->Handle(), BM_CLICK, 0, 0);
  const Integer result = Form->ShowModal();
  if (index < script.Shown.size()) script.Shown[index].Result = result;
  return result;
}

TBoxIcon IconOfFlags(UINT Flags) {
  switch (Flags & MB_ICONMASK) {
    case MB_ICONERROR: return biError;
    case MB_ICONQUESTION: return biQuestion;
    case MB_ICONWARNING: return biWarning;
    case MB_ICONINFORMATION: return biInformation;
    default: return biNoIcon;
  }
}

}  // namespace

TForm* CreateMessageBoxForm(const String& Text, const String& Caption, UINT Flags) {
  static const TBoxButton ok{u"OK", IDOK}, cancel{u"Cancel", IDCANCEL}, abort{u"&Abort", IDABORT},
      retry{u"&Retry", IDRETRY}, ignore{u"&Ignore", IDIGNORE}, yes{u"&Yes", IDYES}, no{u"&No", IDNO};
  std::vector<TBoxButton> buttons;
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {ok, cancel}; break;
    case MB_ABORTRETRYIGNORE: buttons = {abort, retry, ignore}; break;
    case MB_YESNOCANCEL: buttons = {yes, no, cancel}; break;
    case MB_YESNO: buttons = {yes, no}; break;
    case MB_RETRYCANCEL: buttons = {retry, cancel}; break;
    default: buttons = {ok}; break;
  }
  const Integer count = static_cast<Integer>(buttons.size());
  Integer defaultIndex = static_cast<Integer>((Flags & MB_DEFMASK) >> 8);
  if (defaultIndex >= count) defaultIndex = 0;
  // Esc answers Cancel; a box with only OK closes with OK; boxes without either ignore Esc.
  Integer cancelIndex = -1;
  for (Integer i = 0; i < count; ++i)
    if (buttons[i].Result == IDCANCEL) cancelIndex = i;
  if (cancelIndex < 0 && count == 1) cancelIndex = 0;
  return BuildBox(Text, Caption, IconOfFlags(Flags), buttons, defaultIndex, cancelIndex);
}

TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  static const TBoxButton all[] = {{u"&Yes", mrYes},     {u"&No", mrNo},           {u"OK", mrOk},
                                   {u"Cancel", mrCancel}, {u"&Abort", mrAbort},     {u"&Retry", mrRetry},
                                   {u"&Ignore", mrIgnore}, {u"&All", mrAll},        {u"N&o to All", mrNoToAll},
                                   {u"Yes to &All", mrYesToAll}, {u"&Help", mrNone}};
  static const char16_t* const captions[] = {u"Warning", u"Error", u"Information", u"Confirm"};
  static const TBoxIcon icons[] = {biWarning, biError, biInformation, biQuestion, biNoIcon};
  const TMsgDlgBtn defaultButton = Buttons.Contains(mbOK) ? mbOK : Buttons.Contains(mbYes) ? mbYes : mbRetry;
  const TMsgDlgBtn cancelButton = Buttons.Contains(mbCancel) ? mbCancel : Buttons.Contains(mbNo) ? mbNo : mbOK;
  std::vector<TBoxButton> buttons;
  Integer defaultIndex = -1, cancelIndex = -1;
  for (Integer b = mbYes; b <= mbHelp; ++b) {
    if (!Buttons.Contains(TMsgDlgBtn(b))) continue;
    if (b == defaultButton) defaultIndex = static_cast<Integer>(buttons.size());
    if (b == cancelButton) cancelIndex = static_cast<Integer>(buttons.size());
    buttons.push_back(all[b]);
  }
  if (buttons.empty()) {
    buttons.push_back(all[mbOK]);
    defaultIndex = cancelIndex = 0;
  }
  const String caption = DlgType == mtCustom ? (Application ? Application->Title() : String()) : String(captions[DlgType]);
  return BuildBox(Msg, caption, icons[DlgType], buttons, defaultIndex, cancelIndex);
}

Integer MessageBox(HWND, const String& Text, const String& Caption, UINT Flags) {
  return RunBox(CreateMessageBoxForm(Text, Caption, Flags), Flags);
}

Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer) {
  return RunBox(CreateMessageDialog(Msg, DlgType, Buttons), 0);
}

void ShowMessage(const String& Msg) { MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0); }

void QueueMessageBoxAnswer(Integer Result) { Script().Answers.push_back(Result); }

const std::vector<TShownMessageBox>& ShownMessageBoxes() { return Script().Shown; }

void ResetMessageBoxScript() {
  Script().Answers.clear();
  Script().Shown.clear();
}

Integer ShowMessageBoxForm(TForm* Box) { return RunBox(Box, 0); }
