#pragma once
// TStatusBar: a strip at the bottom of a form split into panels of text, or one simple text over
// its whole width, with a size grip in the right corner. The grip shows on a bar whose parent is
// a sizeable form: the bar answers its hit test with HTBOTTOMRIGHT and hands a press there to the
// form, whose size then follows the drag.

#include <memory>

#include "platform/classes/Collection.h"
#include "platform/controls/Controls.h"

class TStatusBar;

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };

class TStatusPanel : public TCollectionItem {
  PUBLISHED_CLASS(TStatusPanel)
  explicit TStatusPanel(TCollection* Collection) : TCollectionItem(Collection) {}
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

  void Assign(TPersistent* Source) override;

protected:
  String GetDisplayName() override { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

private:
  String FText;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TOwnedCollection {
  PUBLISHED_CLASS(TStatusPanels)
  explicit TStatusPanels(TStatusBar* AOwner);
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  // EListError outside 0..Count-1.
  TStatusPanel* Items(Integer Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }

protected:
  void Update(TCollectionItem* Item) override;
};

using TDrawPanelEvent = TMethodEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

class TStatusBar : public TCustomControl {
  PUBLISHED_CLASS(TStatusBar)
  explicit TStatusBar(TComponent* AOwner);

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  String SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  // The client rectangle of panel Index; the last panel reaches the right edge.
  TRect PanelRect(Integer Index);
  // The size grip's client rectangle; empty while it does not show.
  TRect GripRect();

  void DefaultHandler(TMessage& Message) override;

  TDrawPanelEvent OnDrawPanel;

protected:
  void Paint() override;

private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  String FSimpleText;
  bool FSizeGrip = true;
};
