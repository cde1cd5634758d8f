#pragma once
// TRzCustomTreeView: the platform's tree view with the toolkit's frame (hot tracking, focus and
// disabled colours, a frame controller), a fixed item height, a selection rectangle drawn while
// unfocused under a custom visual style, node paths, a node context-menu event that may move,
// change or drop the menu, wheel scrolling by the system's line setting, selection on expand and
// collapse, and tab-indented text load and save. The shell tree derives from it and publishes
// its properties (PublishRzTreeViewProperties).

#include <optional>

#include "platform/controls/Menus.h"
#include "platform/controls/TreeView.h"
#include "platform/system/StringList.h"
#include "widgets/RzFramedControl.h"

// Menu starts as the control's PopupMenu; a handler may move Pos (client coordinates), replace
// the menu or clear it to show none.
using TRzTvOnNodeContextMenuEvent =
    TMethodEvent<void(TObject* Sender, TTreeNode* Node, TPoint& Pos, TPopupMenu*& Menu)>;

class TRzCustomTreeView : public Rz::TRzFramedControl<TCustomTreeView> {
  PUBLISHED_CLASS(TRzCustomTreeView)
  explicit TRzCustomTreeView(TComponent* AOwner);
  ~TRzCustomTreeView() override;

  // ---- properties -----------------------------------------------------------------------------
  // Select a node when it is expanded or collapsed; excludes AutoExpand (each turns the other off).
  bool AutoSelect() const { return FAutoSelect; }
  virtual void SetAutoSelect(bool Value);
  virtual bool AutoExpand() const { return TCustomTreeView::AutoExpand(); }
  virtual void SetAutoExpand(bool Value);
  // The pen of the rectangle around the selected text while the tree has no focus.
  TPen* SelectionPen() const { return FSelectionPen.get(); }
  virtual void SetSelectionPen(TPen* Value);
  // Fixed row height in pixels; 0 leaves it to the font (and ItemHeightMargin).
  Integer ItemHeight() const { return FItemHeight; }
  virtual void SetItemHeight(Integer Value);
  // Pixels above and below the font when ItemHeight is 0; 0 leaves the platform's height.
  Integer ItemHeightMargin() const { return FItemHeightMargin; }
  virtual void SetItemHeightMargin(Integer Value);
  Char PathDelimiter() const { return FPathDelimiter; }
  void SetPathDelimiter(Char Value) { FPathDelimiter = Value; }
  // The right-clicked node while a right click with RightClickSelect is handled, else the selection.
  TTreeNode* Selected() const;

  // ---- operations -----------------------------------------------------------------------------
  // The captions from the root down to Node, each followed by PathDelimiter; "" for no node.
  String PathFromNode(TTreeNode* Node) const;
  // The node whose path equals Path, compared level by level without regard to case; the trailing
  // delimiter may be left out. nullptr when a level does not match.
  TTreeNode* NodeFromPath(String Path) const;
  void SelectByPath(const String& Path);
  // One line per node, depth first: as many tabs as its level, then its caption.
  virtual void SaveToStrings(TStrings* Lines);
  // Replaces the nodes by Lines: leading tabs and spaces give the level, which may go down by
  // one at a time; ETreeViewError names the level and caption of a line that goes down further
  // (the nodes read before it stay).
  virtual void LoadFromStrings(TStrings* Lines);
  void LoadFromFile(const String& FileName, Cardinal CodePage = CP_ACP);
  void LoadFromStream(TStream& Stream, Cardinal CodePage = CP_ACP);
  void SaveToFile(const String& FileName, Cardinal CodePage = CP_ACP);
  void SaveToStream(TStream& Stream, Cardinal CodePage = CP_ACP);
  // Repaints the node's state picture and those of its descendants.
  void UpdateStateIndexDisplay(TTreeNode* Node);
  void InvalidateNode(TTreeNode* Node, bool TextOnly, bool EraseBkgnd);
  // As the platform's, without AutoSelect moving the selection on the way.
  void FullExpand();
  void FullCollapse();

  virtual void UpdateItemHeight();
  void UpdateColors() override;
  void RepaintFrame() override;

  TRzTvOnNodeContextMenuEvent OnNodeContextMenu;

  void Dispatch(TMessage& Message) override;

protected:
  void WndProc(TMessage& Message) override;
  void Expand(TTreeNode* Node) override;
  void Collapse(TTreeNode* Node) override;
  void CreateWnd() override;
  void Loaded() override;
  void Paint() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;

  virtual void KeyboardContextMenu();
  virtual void NodeContextMenu(TTreeNode* Node, TPoint Pos);
  virtual void DoNodeContextMenu(TTreeNode* Node, TPoint& Pos, TPopupMenu*& Menu);

private:
  // The right click's own menu (NM_RCLICK): for the node clicked or else the selection.
  void RightClickMenu();
  void ShowMenu(TPopupMenu* Menu, TPoint Pos);
  void ContextMenuRequest(TMessage& Message);
  void RightButtonUp(TMessage& Message);
  void PaintUnfocusedSelection();

  bool FAutoSelect = false;
  std::unique_ptr<TPen> FSelectionPen;
  Integer FItemHeight = 0;
  Integer FItemHeightMargin = 0;
  TTreeNode* FRClickNode = nullptr;
  TPoint FRightReleaseAt;  // where the right button last went up, in client coordinates
  bool FMenuAlreadyHandled = false;
  Char FPathDelimiter = u'\\';
};

// Adds the framed tree's published properties to the class table of a descendant C; a
// descendant that starts with a margin of its own gives it as the margin's default.
template <class C, class P>
TClassBuilder<C, P>& PublishRzTreeViewProperties(TClassBuilder<C, P>& b,
                                                 std::optional<Integer> ItemHeightMarginDefault = std::nullopt) {
  Rz::PublishFrameProperties(b);
  b.Property(u"AutoExpand", &C::AutoExpand, &C::SetAutoExpand).Default(false);
  b.Property(u"ItemHeight", &C::ItemHeight, &C::SetItemHeight).Default(0);
  b.Property(u"ItemHeightMargin", &C::ItemHeightMargin, &C::SetItemHeightMargin);
  if (ItemHeightMarginDefault) b.Default(*ItemHeightMarginDefault);
  b.Property(u"SelectionPen", &C::SelectionPen, &C::SetSelectionPen);
  b.Property(u"OnNodeContextMenu", &C::OnNodeContextMenu);
  return b;
}
