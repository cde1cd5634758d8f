#pragma once
// TStatusBar: a strip at the bottom of a form split into panels of text, or one simple text over
// its whole width, with a size grip in the right corner.

#include <memory>
#include <vector>

#include "platform/controls/Controls.h"

class TStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel {
public:
  explicit TStatusPanel(TStatusBar* AOwner) : FOwner(AOwner) {}
  String Text() const { return FText; }
  void SetText(const String& Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value);

private:
  TStatusBar* FOwner;
  String FText;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
};

class TStatusPanels {
public:
  explicit TStatusPanels(TStatusBar* AOwner) : FOwner(AOwner) {}
  TStatusPanel* Add();
  void Delete(Integer Index);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EListError outside 0..Count-1.
  TStatusPanel* Items(Integer Index) const;

private:
  TStatusBar* FOwner;
  std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

using TDrawPanelEvent = TMethodEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
  PUBLISHED_CLASS(TStatusBar)
  explicit TStatusBar(TComponent* AOwner);

  TStatusPanels* Panels() const { return FPanels.get(); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  String SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  // The client rectangle of panel Index; the last panel reaches the right edge.
  TRect PanelRect(Integer Index);

  TDrawPanelEvent OnDrawPanel;

protected:
  void Paint() override;

private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  String FSimpleText;
  bool FSizeGrip = true;
};
