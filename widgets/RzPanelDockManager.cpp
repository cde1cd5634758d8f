/*
 * Frames the clients docked in a panel with a title bar, along the top or up the left side, that
 * holds the caption and a close mark; with captions off, the inherited frame is drawn. While it
 * exists, it also sits in front of the panel's window procedure to repaint the bars, whose colours
 * follow the focus.
 */
#include "widgets/RzPanelDockManager.h"

#include "platform/graphics/DrawText.h"
#include "platform/graphics/Gdi.h"
#include "widgets/RzPanel.h"
#include "widgets/RzUtils.h"

namespace Rz {

namespace {
constexpr Integer kGrabberSize = 14;
}  // namespace

TRzPanelDockManager::TRzPanelDockManager(TRzCustomPanel* DockSite)
    : TDockTree(DockSite),
      FPanel(DockSite),
      FCaptionFont(std::make_unique<TFont>()),
      FCloseFont(std::make_unique<TFont>()) {
  FGrabberSize = kGrabberSize;
  FCaptionFont->SetName(u"Verdana");
  FCaptionFont->SetSize(8);
  FCloseFont->SetName(u"Marlett");
  FCloseFont->SetSize(8);
  // Saved before it is replaced, because the new procedure forwards to it and the destructor puts
  // it back. The panel must therefore outlive this manager.
  FOldWndProc = DockSite->WindowProc;
  DockSite->WindowProc = [this](TMessage& Message) { SiteWindowProc(Message); };
}

TRzPanelDockManager::~TRzPanelDockManager() { FPanel->WindowProc = FOldWndProc; }

void TRzPanelDockManager::SiteWindowProc(TMessage& Message) {
  // Invalidate only queues the painting, so the bars are drawn after the message has been handled
  // and show the focus as it is then.
  if (Message.Msg == WM_COMMAND || Message.Msg == WM_MOUSEACTIVATE) FPanel->Invalidate();
  FOldWndProc(Message);
}

void TRzPanelDockManager::PaintDockFrame(TCanvas* Canvas, TControl* Control, const TRect& ARect) {
  if (!FPanel->ShowDockClientCaptions()) {
    TDockTree::PaintDockFrame(Canvas, Control, ARect);
    return;
  }
  const String caption = Control->Caption();
  auto* windowed = dynamic_cast<TWinControl*>(Control);
  // A client without a window cannot take the focus, so it is drawn as active.
  const bool active = windowed == nullptr || windowed->Focused();
  Canvas->Brush()->SetColor(active ? clActiveCaption : clInactiveCaption);
  Canvas->Font()->Assign(FCaptionFont.get());
  Canvas->Font()->SetColor(active ? clCaptionText : clInactiveCaptionText);
  TRect close;
  if (!GrabbersOnLeft()) {
    const TRect bar(ARect.Left, ARect.Top, ARect.Right, ARect.Top + kGrabberSize);
    Canvas->FillRect(bar);
    // For a client from x 0 to 200 the mark spans 185 to 198, and the caption is clipped at 185 so
    // that it cannot run beneath it.
    close = TRect(ARect.Right - 15, ARect.Top + 1, ARect.Right - 2, ARect.Top + 12);
    Canvas->TextRect(TRect(bar.Left, bar.Top, close.Left, bar.Bottom), ARect.Left + 2, ARect.Top, caption);
  } else {
    const TRect bar(ARect.Left, ARect.Top, ARect.Left + kGrabberSize, ARect.Bottom);
    Canvas->FillRect(bar);
    close = TRect(ARect.Left + 1, ARect.Top + 1, ARect.Left + 12, ARect.Top + 12);
    // The caption reads upward from the bar's foot, its baseline along the bar's right side.
    HDC dc = Canvas->Handle();
    HFONT rotated = CreateRotatedFont(Canvas->Font(), 90);
    HGDIOBJ previous = SelectObject(dc, rotated);
    const Cardinal align = SetTextAlign(dc, TA_BASELINE);
    SetTextColor(dc, ColorToRGB(clCaptionText));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, bar.Right - 2, bar.Bottom - 3, caption.c_str(), static_cast<Integer>(caption.size()));
    SetTextAlign(dc, align);
    // GDI cannot delete a font while it is selected, so the previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(rotated);
  }
  Canvas->Font()->Assign(FCloseFont.get());
  Canvas->Font()->SetColor(active ? clCaptionText : clInactiveCaptionText);
  Canvas->Brush()->SetStyle(bsClear);
  // In Marlett the letter r is the close cross.
  DrawText(Canvas->Handle(), u"r", close, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  Canvas->Brush()->SetStyle(bsSolid);
}

}  // namespace Rz
