#pragma once
// The form with every complex control and the common dialogs: tool bar, page control with a tree
// view, list view with check boxes, header control, tab control over a string grid, data grid,
// speed buttons, up-down, track bar, progress bar, masked edit, date and time pickers, status bar,
// two list boxes to drag items between, and a button for each common dialog. What the user does
// shows in labels (and the status bar), which the end-to-end tests read from the control dump.

#include "platform/controls/Forms.h"

class TImageList;
class TLabel;
class TListView;
class TStatusBar;
class TStringGrid;
class TTabControl;
class TTreeView;

class TComplexForm : public TForm {
public:
  explicit TComplexForm(TComponent* AOwner);

private:
  void BuildToolBar();
  void BuildStatusBar();
  void BuildTree();
  void BuildDragAndDrop();
  void BuildValues();
  void BuildListView();
  void BuildHeader();
  void BuildGrids();
  void BuildSpeedButtons();
  void BuildDialogs();
  // Shows what a dialog returned, in its label and the status bar.
  void ShowResult(const String& Text);
  void ShowStatus(const String& Text);
  // The list view's selected and checked items, in their labels.
  void ShowListState();
  void FillGrid(Integer Test);

  TImageList* FImages = nullptr;  // the tree's and list's pictures
  TStatusBar* FStatusBar = nullptr;
  TTreeView* FTree = nullptr;
  TListView* FList = nullptr;
  TLabel* FListSelection = nullptr;
  TLabel* FListChecked = nullptr;
  TTabControl* FTests = nullptr;
  TStringGrid* FGrid = nullptr;
  TLabel* FDialogResult = nullptr;
  String FOperator = u"Ada";
};
