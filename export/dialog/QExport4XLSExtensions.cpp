// The Extensions tree: its five groups, adding and deleting objects, the run's copy into the
// exporter and the options file's item sections.

#include "export/dialog/QExport4XLSExtensions.h"

#include <algorithm>

#include "export/biff/QExport4XLS.h"
#include "export/core/QExport4IniFiles.h"
#include "export/core/QExport4Locale.h"
#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4DialogXLSOptions.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TreeView.h"
#include "platform/system/Format.h"
#include "platform/system/NumberText.h"
#include "platform/system/StringList.h"
#include "platform/system/StringUtils.h"

namespace QExport4 {

namespace {

// Keeps a tree view and a list of owned objects in step, so that a user can edit copies of the
// Excel options' extra items. Each item node carries a raw pointer: level-1 nodes point at objects
// held in FObjects, series nodes at items inside their chart's own collection. BuildTree fills the
// tree from the dialog's options, ReadSections refills it from an options file, and the Add and
// Delete handlers change it one selection at a time. CopyInto and WriteSections walk the same
// nodes in sibling order. Adding, deleting, copying out and saving first call ApplyPendingNumber,
// so a half-entered number reaches its object.
constexpr Integer SHyperlinks = 34293, SNotes = 34305, SCharts = 34349, SCells = 34413, SMergedCellsRoot = 34428;
constexpr Integer SHyperlink = 34296, SNote = 34308, SChart = 34352, SSeriesFolder = 34400, SSeries = 34403;
constexpr Integer SCellText = 34416, SMergedCells = 34431;
// The HYPERLINK item's place in the Data format tab's options list.
constexpr Integer kHyperlinkOption = 4;

String Msg(Integer Id) { return LoadLocaleString(Id); }

// "Name_n" for the tree's item names, "Merged Cells n" for merged ranges.
String ItemName(const String& Base, const char16_t* Separator, Integer Number) {
  return Base + Separator + IntToStr(Number);
}

// Custom cells are labelled by their position instead of a running number, so the text has to be
// built again when the column or row changes.
String CellText(const TxlsCell& Cell) {
  return Format(Msg(SCellText), {Integer(Cell.Col), Integer(Cell.Row)});
}

// The cast is unchecked: the caller must know the type from the node's group or level, and group
// roots and series folders are added without an object.
template <class T>
T* ObjectOf(TTreeNode* Node) {
  return static_cast<T*>(Node->Data());
}

// A copy of Source that belongs to no collection.
template <class T>
std::unique_ptr<TCollectionItem> Copy(TCollectionItem* Source) {
  auto object = std::make_unique<T>(nullptr);
  object->Assign(Source);
  return object;
}

// Copies the objects under Root into Target, in tree order.
template <class Collection, class Item>
void CopyChildren(TTreeNode* Root, Collection* Target) {
  // Emptying the target first makes a repeated run replace the earlier items instead of adding a
  // second set.
  Target->Clear();
  for (TTreeNode* node = Root->GetFirstChild(); node; node = node->GetNextSibling())
    Target->Add()->Assign(ObjectOf<Item>(node));
}

}  // namespace

const TClassInfo& TXLSExtensionsPage::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TXLSExtensionsPage, TComponent>(u"TXLSExtensionsPage").Build();
  return info;
}

TXLSExtensionsPage::TXLSExtensionsPage(TQExport4DialogF* Form) : TComponent(Form), FForm(Form) {
  // Of() finds the page by this name, so the two literals must stay equal.
  SetName(u"XLSExtensionsPage");
  BuildTree();
  BindEditors();
}

// The tree may already be gone with the form's controls: the objects are freed with the list.
TXLSExtensionsPage::~TXLSExtensionsPage() = default;

// Gives nullptr both when the form has no component of that name and when the component is of
// another class, since dynamic_cast passes a null pointer through. Form itself must not be null.
TXLSExtensionsPage* TXLSExtensionsPage::Of(TComponent* Form) {
  return dynamic_cast<TXLSExtensionsPage*>(Form->FindComponent(u"XLSExtensionsPage"));
}

// The control is looked up by name on every call and no pointer to it is kept here.
TTreeView* TXLSExtensionsPage::Tree() const { return FForm->Control<TTreeView>(u"tvXLSExtensions"); }

// ---- Building ---------------------------------------------------------------------------------------

void TXLSExtensionsPage::BuildTree() {
  TTreeNodes* nodes = Tree()->Items();
  // A root's image does more than decorate: AddObjectNode copies it to the children and the Add
  // button switches on it, so it must be set before any item goes in. The selected index gets the
  // same value to keep the icon unchanged on selection.
  auto root = [&](Integer Id, Integer Image) {
    TTreeNode* node = nodes->AddChild(nullptr, Msg(Id));
    node->SetImageIndex(Image);
    node->SetSelectedIndex(Image);
    return node;
  };
  FXLSHyperlinkNode = root(SHyperlinks, xeiHyperlink);
  FXLSNoteNode = root(SNotes, xeiNote);
  FXLSChartNode = root(SCharts, xeiChart);
  FXLSCellNode = root(SCells, xeiCell);
  FXLSMergedCellNode = root(SMergedCellsRoot, xeiMergedCells);

  // The tree takes copies, so edits and deletions on this tab leave the dialog's own collections
  // as they were.
  TQExportXLSOptions* options = FForm->Dialog()->XLSOptions();
  for (Integer i = 0; i < options->Hyperlinks()->Count(); ++i) {
    TxlsHyperlink* item = options->Hyperlinks()->Items(i);
    AddObjectNode(FXLSHyperlinkNode, item->DisplayName(), Copy<TxlsHyperlink>(item));
  }
  for (Integer i = 0; i < options->Notes()->Count(); ++i) {
    TxlsNote* item = options->Notes()->Items(i);
    AddObjectNode(FXLSNoteNode, item->DisplayName(), Copy<TxlsNote>(item));
  }
  for (Integer i = 0; i < options->Charts()->Count(); ++i) {
    TxlsChart* item = options->Charts()->Items(i);
    // The chart node has to exist first, because AddSeriesNodes expects the series folder as its
    // first child.
    AddSeriesNodes(AddChartNode(item->DisplayName(), Copy<TxlsChart>(item)));
  }
  for (Integer i = 0; i < options->Cells()->Count(); ++i) {
    TxlsCell* item = options->Cells()->Items(i);
    AddObjectNode(FXLSCellNode, item->DisplayName(), Copy<TxlsCell>(item));
  }
  for (Integer i = 0; i < options->MergedCells()->Count(); ++i) {
    TxlsMergedCells* item = options->MergedCells()->Items(i);
    AddObjectNode(FXLSMergedCellNode, item->DisplayName(), Copy<TxlsMergedCells>(item));
  }
  // Expansion waits until the items are in, as a tree node without children has nothing to expand.
  for (TTreeNode* node : {FXLSHyperlinkNode, FXLSNoteNode, FXLSChartNode, FXLSCellNode, FXLSMergedCellNode})
    node->SetExpanded(true);
}

// Takes ownership of Object and shows it under Root with Root's image. The node keeps a plain
// pointer, which stays valid while FObjects grows, because moving a unique_ptr does not move the
// object it owns.
TTreeNode* TXLSExtensionsPage::AddObjectNode(TTreeNode* Root, const String& Text,
                                             std::unique_ptr<TCollectionItem> Object) {
  // The raw pointer is read before the move below, which leaves Object empty.
  TTreeNode* node = Tree()->Items()->AddChildObject(Root, Text, Object.get());
  node->SetImageIndex(Root->ImageIndex());
  node->SetSelectedIndex(Root->ImageIndex());
  FObjects.push_back(std::move(Object));
  return node;
}

// Gives a chart its fixed shape: group root at level 0, chart at level 1, series folder at level
// 2, series at level 3. The Add and Delete handlers rely on these levels. The folder carries no
// object of its own.
TTreeNode* TXLSExtensionsPage::AddChartNode(const String& Text, std::unique_ptr<TCollectionItem> Chart) {
  TTreeNode* node = AddObjectNode(FXLSChartNode, Text, std::move(Chart));
  TTreeNode* folder = Tree()->Items()->AddChild(node, Msg(SSeriesFolder));
  folder->SetImageIndex(xeiSeries);
  folder->SetSelectedIndex(xeiSeries);
  return node;
}

// One node per series the chart already has, under its folder.
void TXLSExtensionsPage::AddSeriesNodes(TTreeNode* ChartNode) {
  TTreeNode* folder = ChartNode->GetFirstChild();
  TxlsChartSeriesList* series = ObjectOf<TxlsChart>(ChartNode)->Series();
  for (Integer i = 0; i < series->Count(); ++i) {
    TxlsChartSeries* item = series->Items(i);
    // An untitled series is labelled by its place: with two nodes already in the folder it gets
    // number 3. Only the node text is made up; the series' Title stays empty.
    const String text =
        item->Title.empty() ? ItemName(Msg(SSeries), u"_", folder->Count() + 1) : item->Title;
    TTreeNode* node = Tree()->Items()->AddChildObject(folder, text, item);
    node->SetImageIndex(xeiSeries);
    node->SetSelectedIndex(xeiSeries);
  }
}

// ---- Naming -----------------------------------------------------------------------------------------

Integer TXLSExtensionsPage::UniqueXLSNodeNumber(TTreeNode* Node, const String& Pattern) {
  // Tries 1, 2, 3 and so on, and returns the first number whose formatted name no child bears.
  // With children numbered 1 and 3 the answer is 2, so a gap left by a deletion is filled again.
  // The loop ends because a finite list of children cannot take every number. Pattern needs a %d
  // for the number.
  for (Integer n = 1;; ++n) {
    const String name = Format(Pattern, {n});
    bool taken = false;
    for (TTreeNode* child = Node->GetFirstChild(); child && !taken; child = child->GetNextSibling())
      taken = child->Text() == name;  // "HYPERLINK_1" does not take Hyperlink_1
    if (!taken) return n;
  }
}

String TXLSExtensionsPage::CellNodeText(TTreeNode* Node) const { return CellText(*ObjectOf<TxlsCell>(Node)); }

// ---- Adding and deleting ----------------------------------------------------------------------------

void TXLSExtensionsPage::tbtAddXLSExtensionClick() {
  // The tool buttons take no focus: a number typed for the selected item is still in its edit.
  ApplyPendingNumber();
  // The selection decides what is added. A group root and its items share one image, so either of
  // them adds to that group.
  TTreeNode* selected = Tree()->Selected();
  if (!selected) return;
  // The same base and separator form both the search pattern and the final name, so the number
  // found free is free for exactly the text the node will get.
  auto named = [](TTreeNode* Receiver, Integer Id, const char16_t* Separator) {
    const String base = Msg(Id);
    return ItemName(base, Separator, UniqueXLSNodeNumber(Receiver, base + Separator + u"%d"));
  };
  TTreeNode* node = nullptr;
  switch (selected->ImageIndex()) {
    case xeiHyperlink: {
      const String name = named(FXLSHyperlinkNode, SHyperlink, u"_");
      auto link = std::make_unique<TxlsHyperlink>(nullptr);
      link->Title = name;
      // A new hyperlink starts with the look currently set for the HYPERLINK option, the same
      // format that UpdateXLSHyperlinkFormats hands to existing links.
      link->Format()->Assign(HyperlinkOptionFormat());
      node = AddObjectNode(FXLSHyperlinkNode, name, std::move(link));
      break;
    }
    case xeiNote:
      node = AddObjectNode(FXLSNoteNode, named(FXLSNoteNode, SNote, u"_"), std::make_unique<TxlsNote>(nullptr));
      break;
    case xeiChart: {
      const String name = named(FXLSChartNode, SChart, u"_");
      auto chart = std::make_unique<TxlsChart>(nullptr);
      chart->Title = name;
      node = AddChartNode(name, std::move(chart));
      // Opens the new chart so that its series folder is visible; selecting that folder is how the
      // first series gets added.
      node->SetExpanded(true);
      break;
    }
    case xeiSeries: {
      // The series image is shared by the folder (level 2) and the series (level 3), so the level
      // tells whether the selection is the folder or lies inside it.
      TTreeNode* folder = selected->Level() == 2 ? selected : selected->Parent();
      const String name = named(folder, SSeries, u"_");
      // The chart's own collection creates and owns the series, so it must not be put into
      // FObjects as well.
      TxlsChartSeries* series = ObjectOf<TxlsChart>(folder->Parent())->Series()->Add();
      series->Title = name;
      node = Tree()->Items()->AddChildObject(folder, name, series);
      node->SetImageIndex(xeiSeries);
      node->SetSelectedIndex(xeiSeries);
      break;
    }
    case xeiCell: {
      auto cell = std::make_unique<TxlsCell>(nullptr);
      // The text is taken before the cell is moved into the call: argument evaluation order is
      // unspecified, so reading the cell within the same call could find an empty pointer.
      const String text = CellText(*cell);
      node = AddObjectNode(FXLSCellNode, text, std::move(cell));
      break;
    }
    case xeiMergedCells:
      node = AddObjectNode(FXLSMergedCellNode, named(FXLSMergedCellNode, SMergedCells, u" "),
                           std::make_unique<TxlsMergedCells>(nullptr));
      break;
    default: return;
  }
  SelectNode(node);
}

void TXLSExtensionsPage::tbtDelXLSExtensionClick() {
  ApplyPendingNumber();
  TTreeNode* selected = Tree()->Selected();
  if (!selected) return;
  // Level 0 empties a group but keeps its root, and level 2 removes a chart's series but keeps the
  // folder. Levels 1 and 3 are single items, removed by the default branch.
  switch (selected->Level()) {
    case 0: ClearNodes(selected); break;
    case 2:
      ObjectOf<TxlsChart>(selected->Parent())->Series()->Clear();
      selected->DeleteChildren();
      break;
    default: {
      TTreeNode* parent = selected->Parent();
      // Parent and index are read now because the node is gone after the deletion. The following
      // sibling then moves into this index. Deleting index 2 of three items leaves two, and min(2,
      // 1) selects index 1, the new last one; an emptied parent is selected itself.
      const Integer index = selected->Index();
      DeleteObjectNode(selected);
      if (parent->Count() == 0)
        SelectNode(parent);
      else
        SelectNode(parent->Item(std::min(index, parent->Count() - 1)));
      return;
    }
  }
  // The selection stays, but what it may delete changed.
  tvXLSExtensionsChange(Tree()->Selected());
}

// Removes one node together with its object, choosing the way by owner: a series belongs to its
// chart's collection, any other object to FObjects.
void TXLSExtensionsPage::DeleteObjectNode(TTreeNode* Node) {
  auto* object = static_cast<TCollectionItem*>(Node->Data());
  // The pointer is detached before the node goes, so code that runs during the deletion and looks
  // at the node's data finds null instead of an object about to be freed.
  Node->SetData(nullptr);
  Node->Delete();
  if (!object) return;
  if (auto* series = dynamic_cast<TxlsChartSeries*>(object))
    delete series;  // leaves its chart's collection
  else
    FreeObject(object);
}

void TXLSExtensionsPage::FreeObject(TCollectionItem* Object) {
  // Erasing the owning pointer destroys the object. The match is by address, so an object that is
  // not in FObjects, such as a series, would be left untouched.
  std::erase_if(FObjects, [Object](const std::unique_ptr<TCollectionItem>& owned) { return owned.get() == Object; });
}

void TXLSExtensionsPage::ClearNodes(TTreeNode* Root) {
  TTreeNodes* nodes = Tree()->Items();
  // Repainting is held back while the children go one by one, last first; each pass removes the
  // child it fetched, which is what ends the loop.
  nodes->BeginUpdate();
  while (TTreeNode* child = Root->GetLastChild()) DeleteObjectNode(child);
  nodes->EndUpdate();
}

void TXLSExtensionsPage::SelectNode(TTreeNode* Node) {
  Node->SetFocused(true);
  Tree()->SetSelected(Node);
}

TxlsFormat* TXLSExtensionsPage::HyperlinkOptionFormat() const {
  // The list item's data is assumed to be a format. The pointer is borrowed, so callers copy from
  // it and do not free it.
  return static_cast<TxlsFormat*>(FForm->XLSOptionsList()->Items()->Item(kHyperlinkOption)->Data());
}

void TXLSExtensionsPage::HyperlinkOptionChanged() {
  TListView* options = FForm->XLSOptionsList();
  // Another list may be the one whose formats are being edited; its changes must not spread to the
  // hyperlinks.
  if (FForm->ActiveXLSFormatList() != options) return;
  TListItem* first = options->Selected();
  if (first && first->Index() == kHyperlinkOption) UpdateXLSHyperlinkFormats(HyperlinkOptionFormat());
}

TxlsFormat* TXLSExtensionsPage::SelectedCellFormat() const {
  TTreeNode* node = Tree()->Selected();
  // The data check is needed besides the image check, because the Cells group root has the cell
  // image too but no object. The returned format is the cell's own, so changes to it apply
  // directly.
  if (!node || !node->Data() || node->ImageIndex() != xeiCell) return nullptr;
  return ObjectOf<TxlsCell>(node)->Format();
}

void TXLSExtensionsPage::ShowSelected() { tvXLSExtensionsChange(Tree()->Selected()); }

void TXLSExtensionsPage::UpdateXLSHyperlinkFormats(TxlsFormat* Format) {
  for (TTreeNode* node = FXLSHyperlinkNode->GetFirstChild(); node; node = node->GetNextSibling())
    ObjectOf<TxlsHyperlink>(node)->Format()->Assign(Format);
}

// ---- The run ----------------------------------------------------------------------------------------

void TXLSExtensionsPage::CopyInto(TQExport4XLS* Exporter) {
  // Must come before the copying, or the exporter would receive the value from before the number
  // was typed.
  ApplyPendingNumber();
  CopyChildren<TxlsHyperlinks, TxlsHyperlink>(FXLSHyperlinkNode, Exporter->Hyperlinks());
  CopyChildren<TxlsNotes, TxlsNote>(FXLSNoteNode, Exporter->Notes());
  CopyChildren<TxlsCharts, TxlsChart>(FXLSChartNode, Exporter->Charts());
  CopyChildren<TxlsCells, TxlsCell>(FXLSCellNode, Exporter->Cells());
  CopyChildren<TxlsMergedCellList, TxlsMergedCells>(FXLSMergedCellNode, Exporter->MergedCells());
}

// ---- The options file -------------------------------------------------------------------------------

void TXLSExtensionsPage::WriteSections(TQIniFile& Ini) {
  ApplyPendingNumber();
  // Sample is there for its type alone: the null pointers passed below tell the lambda which class
  // to cast to and are not dereferenced.
  auto write = [&](TTreeNode* Root, const char16_t* Prefix, auto* Sample) {
    using Item = std::remove_pointer_t<decltype(Sample)>;
    // Counting restarts for each group, so the third note goes to XLS_NOTE_2 however many
    // hyperlinks precede it. The numbers follow the current tree order and are not stored with the
    // objects.
    Integer n = 0;
    for (TTreeNode* node = Root->GetFirstChild(); node; node = node->GetNextSibling())
      ObjectOf<Item>(node)->SaveToIniFile(&Ini, Prefix + IntToStr(n++));
  };
  write(FXLSHyperlinkNode, u"XLS_HYPERLINK_", static_cast<TxlsHyperlink*>(nullptr));
  write(FXLSNoteNode, u"XLS_NOTE_", static_cast<TxlsNote*>(nullptr));
  write(FXLSChartNode, u"XLS_CHART_", static_cast<TxlsChart*>(nullptr));
  write(FXLSCellNode, u"XLS_CELL_", static_cast<TxlsCell*>(nullptr));
  write(FXLSMergedCellNode, u"XLS_MERGED_CELL_", static_cast<TxlsMergedCells*>(nullptr));
}

void TXLSExtensionsPage::ReadSections(TQIniFile& Ini) {
  // The groups are emptied before the file is looked at, so a file without item sections leaves
  // five empty roots. Nothing is merged with the earlier items.
  ClearXLSHyperlinkNodes();
  ClearXLSNoteNodes();
  ClearXLSChartNodes();
  ClearXLSCellNodes();
  ClearXLSMergedCellNodes();

  TStringList sections;
  Ini.ReadSections(&sections);
  // Compares without regard to case. What follows the prefix is not parsed, so the number in a
  // section name has no effect on the item's place.
  auto starts = [](const String& Name, const String& Prefix) {
    return Name.size() >= Prefix.size() && SameText(Name.substr(0, Prefix.size()), Prefix);
  };
  for (Integer i = 0; i < sections.Count(); ++i) {
    const String section = sections.Strings(i);
    // Series and note lines have sections of their own, told apart by a key they lack.
    if (starts(section, u"XLS_HYPERLINK_")) {
      auto link = std::make_unique<TxlsHyperlink>(nullptr);
      link->LoadFromIniFile(&Ini, section);
      // The text is settled before the link is moved. A link without a title is labelled by
      // position: with two links already in the tree it gets number 3, while its own Title stays
      // empty.
      const String text =
          link->Title.empty() ? ItemName(Msg(SHyperlink), u"_", FXLSHyperlinkNode->Count() + 1) : link->Title;
      AddObjectNode(FXLSHyperlinkNode, text, std::move(link));
    } else if (starts(section, u"XLS_NOTE_") && IniValueExists(&Ini, section, u"Col")) {
      auto note = std::make_unique<TxlsNote>(nullptr);
      note->LoadFromIniFile(&Ini, section);
      // The note's label is not read from the file: it is numbered by position, so the first note
      // loaded into the emptied group gets 1.
      AddObjectNode(FXLSNoteNode, ItemName(Msg(SNote), u"_", FXLSNoteNode->Count() + 1), std::move(note));
    } else if (starts(section, u"XLS_CHART_") && IniValueExists(&Ini, section, u"Style")) {
      auto chart = std::make_unique<TxlsChart>(nullptr);
      chart->LoadFromIniFile(&Ini, section);
      const String text =
          chart->Title.empty() ? ItemName(Msg(SChart), u"_", FXLSChartNode->Count() + 1) : chart->Title;
      // The series come in with the chart's loading, so their nodes can be made only after
      // LoadFromIniFile has filled the chart.
      AddSeriesNodes(AddChartNode(text, std::move(chart)));
    } else if (starts(section, u"XLS_CELL_") && IniValueExists(&Ini, section, u"Col")) {
      auto cell = std::make_unique<TxlsCell>(nullptr);
      cell->LoadFromIniFile(&Ini, section);
      // Built after loading, so that the label shows the column and row read from the file rather
      // than the defaults of a new cell.
      const String text = CellText(*cell);
      AddObjectNode(FXLSCellNode, text, std::move(cell));
    } else if (starts(section, u"XLS_MERGED_CELL_") && IniValueExists(&Ini, section, u"FirstCol")) {
      auto merged = std::make_unique<TxlsMergedCells>(nullptr);
      merged->LoadFromIniFile(&Ini, section);
      AddObjectNode(FXLSMergedCellNode, ItemName(Msg(SMergedCells), u" ", FXLSMergedCellNode->Count()),
                    std::move(merged));
    }
  }
}

}  // namespace QExport4
