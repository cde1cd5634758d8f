#pragma once
// The Extensions tab of the export form's Excel page: the tree of the sheet's extra objects
// (hyperlinks, notes, charts with their series, custom cells, merged ranges) and the editor page
// of the selected object. Level-1 nodes hold objects that belong to no collection and are owned
// here; a chart's series stay in the chart's own Series collection. The run copies the objects,
// in tree order, into the exporter; the options file stores them one section each.
//
// It lives as a component of the form, created once the form's controls are read, and finds its
// controls by name.

#include <memory>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/system/Types.h"

class TTreeNode;
class TTreeView;
class TCollectionItem;

namespace QExport4 {

class TQExport4DialogF;
class TQExport4XLS;
class TQIniFile;
class TxlsFormat;
struct TColorPick;  // a colour button of the editor pages

// The node images, which also tell the kind of a node.
enum TXLSExtensionImage {
  xeiHyperlink = 6,
  xeiNote = 7,
  xeiChart = 8,
  xeiSeries = 9,
  xeiCell = 10,
  xeiMergedCells = 11
};

class TXLSExtensionsPage : public TComponent {
  PUBLISHED_CLASS(TXLSExtensionsPage)
  // Builds the tree from the dialog's XLS options and binds the tab's controls.
  explicit TXLSExtensionsPage(TQExport4DialogF* Form);
  ~TXLSExtensionsPage() override;

  // The page of a form; nullptr before the form has made it.
  static TXLSExtensionsPage* Of(TComponent* Form);

  TTreeView* Tree() const;
  TTreeNode* HyperlinkNode() const { return FXLSHyperlinkNode; }
  TTreeNode* NoteNode() const { return FXLSNoteNode; }
  TTreeNode* ChartNode() const { return FXLSChartNode; }
  TTreeNode* CellNode() const { return FXLSCellNode; }
  TTreeNode* MergedCellNode() const { return FXLSMergedCellNode; }

  // The Add and Delete buttons, acting on the selected node.
  void tbtAddXLSExtensionClick();
  void tbtDelXLSExtensionClick();
  // The smallest n from 1 such that no child of Node is named Pattern with n (case ignored).
  static Integer UniqueXLSNodeNumber(TTreeNode* Node, const String& Pattern);
  // Gives every hyperlink of the tree a copy of Format.
  void UpdateXLSHyperlinkFormats(TxlsFormat* Format);
  // After a format edit or reset on the Data format tab: when the HYPERLINK option is the first
  // selected item of the options list, every hyperlink takes its format.
  void HyperlinkOptionChanged();
  // The format of the selected custom cell, which the lent format tabs edit; nullptr otherwise.
  TxlsFormat* SelectedCellFormat() const;
  // Loads the editor of the selected node again (the tab was entered).
  void ShowSelected();

  // Copies every object, in tree order, into the exporter's collections.
  void CopyInto(TQExport4XLS* Exporter);
  // The item sections of the options file, each group numbered from 0 in tree order.
  void WriteSections(TQIniFile& Ini);
  // Empties the five groups, then takes the item sections in file order.
  void ReadSections(TQIniFile& Ini);

  void ClearXLSHyperlinkNodes() { ClearNodes(FXLSHyperlinkNode); }
  void ClearXLSNoteNodes() { ClearNodes(FXLSNoteNode); }
  void ClearXLSChartNodes() { ClearNodes(FXLSChartNode); }
  void ClearXLSCellNodes() { ClearNodes(FXLSCellNode); }
  void ClearXLSMergedCellNodes() { ClearNodes(FXLSMergedCellNode); }

private:
  // ---- The tree (QExport4XLSExtensions.cpp)
  void BuildTree();
  TTreeNode* AddObjectNode(TTreeNode* Root, const String& Text, std::unique_ptr<TCollectionItem> Object);
  TTreeNode* AddChartNode(const String& Text, std::unique_ptr<TCollectionItem> Chart);
  void AddSeriesNodes(TTreeNode* ChartNode);
  void FreeObject(TCollectionItem* Object);
  void ClearNodes(TTreeNode* Root);
  void DeleteObjectNode(TTreeNode* Node);
  void SelectNode(TTreeNode* Node);
  String CellNodeText(TTreeNode* Node) const;
  // The HYPERLINK item's format of the Data format tab's options list.
  TxlsFormat* HyperlinkOptionFormat() const;

  // ---- The editor pages (QExport4XLSExtensionEditors.cpp)
  void BindEditors();
  void tvXLSExtensionsChange(TTreeNode* Node);
  void ShowEditor(TTreeNode* Node);
  void ApplyNumber(const char16_t* EditName);
  // A number edit takes its value when it is left; one still being typed in is taken now.
  void ApplyPendingNumber();
  void PickColor(const TColorPick& Pick);
  void UpdateDependentControls();
  // The screen fonts and the dialog's column names.
  void FillLists();

  TQExport4DialogF* FForm;
  TTreeNode* FXLSHyperlinkNode = nullptr;
  TTreeNode* FXLSNoteNode = nullptr;
  TTreeNode* FXLSChartNode = nullptr;
  TTreeNode* FXLSCellNode = nullptr;
  TTreeNode* FXLSMergedCellNode = nullptr;
  std::vector<std::unique_ptr<TCollectionItem>> FObjects;  // the level-1 nodes' objects
  bool FLoadingEditor = false;  // the editor's controls are being filled, not edited
};

}  // namespace QExport4
