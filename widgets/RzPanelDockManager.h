#pragma once
// The panel's dock manager: the framework's dock tree with a 14-pixel grabber that shows the docked
// client's caption on a bar in the active or inactive caption colours and a close glyph; in a
// panel aligned to the top or bottom the bar stands at the client's left with the caption turned
// to read upward.

#include <memory>

#include "platform/controls/DockTree.h"

namespace Rz {

class TRzCustomPanel;

class TRzPanelDockManager : public TDockTree {
public:
  explicit TRzPanelDockManager(TRzCustomPanel* DockSite);
  ~TRzPanelDockManager() override;

protected:
  // With the panel's ShowDockClientCaptions off, the dock tree's own grabber.
  void PaintDockFrame(TCanvas* Canvas, TControl* Control, const TRect& ARect) override;

private:
  // A click or a command in the site may move the focus between clients: their bars repaint.
  void SiteWindowProc(TMessage& Message);

  TRzCustomPanel* FPanel;
  std::unique_ptr<TFont> FCaptionFont;
  std::unique_ptr<TFont> FCloseFont;
  TWndMethod FOldWndProc;
};

}  // namespace Rz
