#pragma once
// Menus: TMenuItem trees held by a TMainMenu (the form's menu bar) or a TPopupMenu, menu-item
// action links, and the shortcut helpers.
//
// A menu's items are turned into a menu handle (MenuWindow.h) each time the menu is shown, so
// changes made between two showings appear in the next one. Items have unique command numbers;
// the chosen item's Click runs after the menu has closed.
//
// Checked set in code never fires OnClick; checking a RadioItem unchecks the other radio items of
// its parent with the same GroupIndex.

#include <memory>
#include <vector>

#include "platform/controls/ActnList.h"
#include "platform/controls/Controls.h"
#include "platform/controls/ListModel.h"
#include "platform/controls/MenuWindow.h"

class TMenu;
class TMenuItem;
class TCustomImageList;
class TChangeLink;

FG_DECLARE_EXCEPTION(EMenuError, Exception);

// ---- Shortcuts ------------------------------------------------------------------------------

// Key code in the low byte, modifiers in the high bits.
using TShortCut = Word;
enum : TShortCut { scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0 };

TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
// "Ctrl+S", "Shift+Ctrl+Del", "F5"; "" for 0 or a key without a name.
String ShortCutToText(TShortCut ShortCut);
// The inverse, without regard to case; 0 for a text it does not know.
TShortCut TextToShortCut(const String& Text);

inline const String cLineCaption = u"-";

// ---- Menu items ------------------------------------------------------------------------------

using TMenuDrawItemEvent = TMethodEvent<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;
using TMenuMeasureItemEvent = TMethodEvent<void(TObject* Sender, TCanvas* ACanvas, Integer& Width, Integer& Height)>;
using TAdvancedMenuDrawItemEvent =
    TMethodEvent<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, TOwnerDrawState State)>;

enum TFindItemKind { fkCommand, fkHandle, fkShortCut };

class TMenuActionLink;

class TMenuItem : public TComponent {
  PUBLISHED_CLASS(TMenuItem)
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  String Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool Value) { FAutoCheck = Value; }
  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Byte GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Byte Value);
  String Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);

  // ---- sub-items ---------------------------------------------------------------------------
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // EMenuError "Menu index out of range" outside 0..Count-1.
  TMenuItem* Items(Integer Index) const;
  // Appends; EMenuError "Menu inserted twice" for an item that already has a parent.
  void Add(TMenuItem* Item);
  void Insert(Integer Index, TMenuItem* Item);
  // Takes the item out (it is not freed); Delete frees nothing either (as the framework).
  void Delete(Integer Index);
  void Remove(TMenuItem* Item);
  // Frees every sub-item.
  void Clear();
  Integer IndexOf(const TMenuItem* Item) const;
  // The sub-item whose caption, without hotkey marks, is ACaption (ignoring case), or nullptr.
  TMenuItem* Find(const String& ACaption) const;
  TMenuItem* Parent() const { return FParent; }
  Integer MenuIndex() const;
  void SetMenuIndex(Integer Value);
  bool IsLine() const { return FCaption == cLineCaption; }
  // The menu the item's tree belongs to (nullptr while detached).
  TMenu* GetParentMenu() const;
  // The unique number WM_COMMAND and TrackPopupMenu report for this item.
  Word Command() const { return FCommand; }

  // What a user's choice does: an AutoCheck item flips Checked, then the action (through its
  // link) or OnClick runs. A disabled item does nothing.
  virtual void Click();
  // Refreshes the bound action (OnUpdate) before the item is shown.
  void InitiateAction();

  // Owner-draw: the size the item needs and its painting. With handlers assigned they decide
  // (OnAdvancedDrawItem before OnDrawItem); otherwise the classic look (image from the menu's
  // Images, caption, shortcut).
  void MeasureItem(TCanvas* ACanvas, Integer& Width, Integer& Height);
  void DrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State);

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  TNotifyEvent OnClick;
  TMenuDrawItemEvent OnDrawItem;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;
  TMenuMeasureItemEvent OnMeasureItem;

protected:
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Something that shows changed: the menu rebuilds its handle when shown next.
  void MenuChanged();

private:
  friend class TMenu;
  friend class TMainMenu;
  friend class TMenuActionLink;
  void TurnSiblingsOff();
  void DoActionChange(TObject* Sender);
  // Fills Menu with the visible sub-items (recursively).
  void AppendTo(HMENU Menu, bool OwnerDraw);
  TMenuItemLook Look(TOwnerDrawState State) const;

  String FCaption;
  bool FChecked = false;
  bool FAutoCheck = false;
  bool FDefault = false;
  bool FEnabled = true;
  Byte FGroupIndex = 0;
  String FHint;
  Integer FImageIndex = -1;
  bool FRadioItem = false;
  TShortCut FShortCut = 0;
  bool FVisible = true;
  Word FCommand = 0;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu
  std::unique_ptr<TMenuActionLink> FActionLink;
};

// ---- Menus -----------------------------------------------------------------------------------

class TMenu : public TComponent {
  PUBLISHED_CLASS(TMenu)
  explicit TMenu(TComponent* AOwner);
  ~TMenu() override;

  // The root item (its sub-items are the menu's items).
  TMenuItem* Items() const { return FItems.get(); }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // Every item is drawn through MeasureItem/DrawItem (OnMeasureItem/OnDrawItem).
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool Value) { FOwnerDraw = Value; }

  // The item with that command number, shortcut (visible or not) or sub-menu handle (while the
  // menu shows), or nullptr.
  TMenuItem* FindItem(UINT_PTR Value, TFindItemKind Kind) const;
  // Runs the Click of the item with that command; false when the menu has none.
  bool DispatchCommand(Word ACommand);
  // A key message (WM_KEYDOWN/WM_SYSKEYDOWN) that is the shortcut of an enabled item: the item's
  // parents get their OnClick (as opening them would), then the item's Click runs; true then.
  bool IsShortCut(TMessage& Message);
  bool IsShortCut(TShortCut ShortCut);

  // A fresh menu handle built from the items; the caller destroys it.
  HMENU BuildHandle(bool Popup) const;

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

  // Fired when items change (a main menu's bar redraws).
  TNotifyEvent OnChange;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Items or images changed: fires OnChange.
  virtual void Changed();
  // Whether items are made owner-drawn (OwnerDraw, or images to show).
  bool ItemsOwnerDrawn() const;

private:
  friend class TMenuItem;
  std::unique_ptr<TMenuItem> FItems;
  TCustomImageList* FImages = nullptr;
  bool FOwnerDraw = false;
};

class TMenuBar;

// A form's menu: shown as a bar in the form's frame above its client area (SetWindow), opened by
// clicks on the bar and by the keyboard (MenuKey).
class TMainMenu : public TMenu {
  PUBLISHED_CLASS(TMainMenu)
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;
  bool AutoMerge() const { return FAutoMerge; }
  void SetAutoMerge(bool Value) { FAutoMerge = Value; }

  // Shows the bar in Form's frame (nullptr: takes it away); the form's client area shrinks or
  // grows by the bar. The form calls it when its Menu is set, and hands the bar its frame
  // messages through FrameMessage.
  void SetWindow(TWinControl* Form);
  // The bar's part of the window's frame messages: WM_NCCALCSIZE and WM_NCPAINT after the
  // window's own handling (the bar takes its height off the top of the client rectangle, and
  // paints itself), WM_NCHITTEST (HTMENU over the bar), WM_NCLBUTTONDOWN on HTMENU (opens the item
  // under the point), and the moves that set or clear the hovered item. True when the bar
  // answered the message and the window must not handle it further.
  bool FrameMessage(TMessage& Message);
  // The bar's rectangle in the window's coordinates (empty while it shows nothing or no window).
  TRect BarRect() const;
  // Opens the menu of the Index-th visible top-level item (from the keyboard: with its first
  // item highlighted); an item without sub-items just runs its Click. Returns when the menus
  // closed; the chosen item's Click has run by then. Esc closes the menu into menu mode on its
  // item, as when the bar is entered from the keyboard.
  void Open(Integer Index, bool ByKeyboard);
  // The keys that work the bar, from the form's key step: F10 and Alt pressed and released alone
  // enter menu mode (the first item highlighted, nothing dropped: Left and Right move, Down,
  // Up, Enter or an item's letter drop the item, Esc, Alt or a click elsewhere leave), and
  // Alt+letter opens the top-level item of that hotkey (WM_SYSKEYDOWN / WM_SYSKEYUP / WM_SYSCHAR
  // or their CN_ twins). True when the key was the bar's; it returns when the menus are done.
  bool MenuKey(TMessage& Message);

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The bar shows the change too.
  void Changed() override;

private:
  // The bar's menu loop from its Index-th visible item, dropped or in menu mode, until the menus
  // are done; then the chosen item's Click.
  void Track(Integer Index, bool Drop, bool ByKeyboard);

  bool FAutoMerge = false;
  std::unique_ptr<TMenuBar> FBar;
  bool FAltAlone = false;
  bool FTracking = false;
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);  // as TPopupMenu's
};

enum TPopupAlignment { paLeft, paRight, paCenter };
enum TTrackButton { tbRightButton, tbLeftButton };

class TPopupMenu : public TMenu {
  PUBLISHED_CLASS(TPopupMenu)
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  TTrackButton TrackButton() const { return FTrackButton; }
  void SetTrackButton(TTrackButton Value) { FTrackButton = Value; }
  // The control the menu was shown for (controls set it before Popup).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value);
  // Where the menu was last shown (screen coordinates).
  TPoint PopupPoint() const { return FPopupPoint; }

  // Fires OnPopup, shows the menu at the screen point and returns when it closed; the chosen
  // item's Click has run by then.
  virtual void Popup(Integer X, Integer Y);
  // Closes the menu if it is showing (the pending Popup returns without a choice).
  void CloseMenu();

  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  virtual void DoPopup(TObject* Sender);

private:
  TPopupAlignment FAlignment = paLeft;
  bool FAutoPopup = true;
  TTrackButton FTrackButton = tbRightButton;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint{-1, -1};
  bool FShowing = false;
  // Cleared when the menu is freed, so a Popup whose menu was freed while it showed (a timer,
  // another window) returns without touching it.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// A menu item's link: Caption, Checked, Enabled, Hint, ImageIndex, ShortCut, Visible and OnClick
// follow the action.
class TMenuActionLink : public TActionLink {
public:
  explicit TMenuActionLink(TMenuItem* AClient) : FClient(AClient) {}

  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetAutoCheck(bool Value) override;
  void SetCaption(const String& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(Integer Value) override;
  void SetShortCut(Word Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

protected:
  TMenuItem* FClient;
};

// The live item with that command number (what WM_COMMAND names), or nullptr.
TMenuItem* FindMenuItemByCommand(Word Command);

// Builds a menu item, as the framework's NewItem does (for menus made in code).
TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   TNotifyEvent AOnClick, const String& AName);
TMenuItem* NewLine();
