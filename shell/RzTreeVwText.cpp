// The framed tree view's texts: node paths, and the nodes as tab-indented lines.
#include "platform/system/Format.h"
#include "platform/system/StringUtils.h"
#include "shell/RzBusyScopes.h"
#include "shell/RzTreeVw.h"

// Recurses up to the root before adding its own caption, so the root's caption comes first; the
// missing parent above the root ends the recursion. Node "b" under "a" gives "a\b\" with the
// default delimiter.
String TRzCustomTreeView::PathFromNode(TTreeNode* Node) const {
  if (Node == nullptr) return String();
  return PathFromNode(Node->Parent()) + Node->Text() + FPathDelimiter;
}

TTreeNode* TRzCustomTreeView::NodeFromPath(String Path) const {
  THourglass hourglass;
  // The loop below handles a level only where it finds a delimiter, so "a\b" must become "a\b\" or
  // the search would stop at "a".
  if (Path.empty() || Path.back() != FPathDelimiter) Path += FPathDelimiter;
  Path = AnsiUpperCase(Path);
  const Char delimiter = FPathDelimiter != 0 ? FPathDelimiter : u'\\';
  TTreeNode* found = nullptr;
  // Level by level: among the children of the node found so far, the first whose path is the
  // path's prefix up to that level's delimiter.
  for (size_t end = Path.find(delimiter); end != String::npos; end = Path.find(delimiter, end + 1)) {
    const String prefix = Path.substr(0, end + 1);
    TTreeNode* node = found != nullptr ? found->GetFirstChild() : Items()->GetFirstNode();
    while (node != nullptr && AnsiUpperCase(PathFromNode(node)) != prefix) node = node->GetNextSibling();
    if (node == nullptr) return nullptr;
    found = node;
  }
  return found;
}

void TRzCustomTreeView::SelectByPath(const String& Path) {
  // A path that leads to no node leaves the selection as it was.
  if (TTreeNode* node = NodeFromPath(Path)) SetSelected(node);
}

void TRzCustomTreeView::SaveToStrings(TStrings* Lines) {
  // Lines is not cleared first; the nodes' texts go after whatever it already holds.
  for (TTreeNode* node = Items()->GetFirstNode(); node != nullptr; node = node->GetNext())
    Lines->Add(String(static_cast<size_t>(node->Level()), u'\t') + node->Text());
}

void TRzCustomTreeView::LoadFromStrings(TStrings* Lines) {
  TTreeNodes* nodes = Items();
  nodes->BeginUpdate();
  try {
    nodes->Clear();
    TTreeNode* previous = nullptr;
    for (Integer i = 0; i < Lines->Count(); ++i) {
      const String line = Lines->Strings(i);
      const size_t indent = line.find_first_not_of(u"\t ");
      // A line of nothing but tabs and spaces counts in full as indentation and gives an empty
      // caption, so a node without text keeps its level.
      const auto level = static_cast<Integer>(indent == String::npos ? line.size() : indent);
      const String caption = line.substr(static_cast<size_t>(level));
      // The first line becomes a top-level node whatever its indentation. Later lines are measured
      // against the level of the node really added: after a first line with two tabs, a second one
      // with two tabs fails, as 2 > 0 + 1.
      if (previous == nullptr) {
        previous = nodes->Add(nullptr, caption);
      } else if (level == previous->Level()) {
        previous = nodes->AddChild(previous->Parent(), caption);
      } else if (level == previous->Level() + 1) {
        previous = nodes->AddChild(previous, caption);
      } else if (level > previous->Level() + 1) {
        throw ETreeViewError(Format(u"Invalid level (%d) for item \"%s\"", {level, caption}));
      } else {
        // Here the level is below the previous node's, so that node has a parent. Going from level
        // 3 to 1, the climb starts at level 2, stops at 1, and the new node is added beside that
        // ancestor.
        TTreeNode* sibling = previous->Parent();
        while (sibling->Level() > level) sibling = sibling->Parent();
        previous = nodes->AddChild(sibling->Parent(), caption);
      }
    }
  } catch (...) {
    // Balances BeginUpdate before the error goes on to the caller.
    nodes->EndUpdate();
    Invalidate();
    throw;
  }
  nodes->EndUpdate();
}

void TRzCustomTreeView::LoadFromFile(const String& FileName, Cardinal CodePage) {
  TStringList lines;
  // The whole file is read before the tree is cleared, so an exception while reading leaves the
  // nodes alone.
  lines.LoadFromFile(FileName, CodePage);
  LoadFromStrings(&lines);
}

void TRzCustomTreeView::LoadFromStream(TStream& Stream, Cardinal CodePage) {
  TStringList lines;
  lines.LoadFromStream(Stream, CodePage);
  LoadFromStrings(&lines);
}

void TRzCustomTreeView::SaveToFile(const String& FileName, Cardinal CodePage) {
  TStringList lines;
  SaveToStrings(&lines);
  lines.SaveToFile(FileName, CodePage);
}

void TRzCustomTreeView::SaveToStream(TStream& Stream, Cardinal CodePage) {
  TStringList lines;
  SaveToStrings(&lines);
  lines.SaveToStream(Stream, CodePage);
}
