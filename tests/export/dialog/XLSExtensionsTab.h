#pragma once
// The Excel page's Extensions tab as its user meets it: select a node, add, delete, type into an
// edit and leave it.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "export/dialog/QExport4DialogForm.h"
#include "export/dialog/QExport4XLSExtensions.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/TestDriver.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TreeView.h"
#include "platform/system/Exceptions.h"
#include "tests/export/dialog/XLSPageFixture.h"

namespace QExport4Test {

using namespace QExport4;

// A form step whose exceptions fail the test: left to the message loop, they would only be
// printed, and the rest of the step would silently not run.
inline std::function<void(TQExport4DialogF*)> Checked(std::function<void(TQExport4DialogF*)> Step) {
  return [Step](TQExport4DialogF* Form) {
    try {
      Step(Form);
    } catch (const Exception& e) {
      ADD_FAILURE() << "the step raised: " << UTF8Encode(e.Message());
    }
  };
}

// The tab as its user meets it: select, add, delete, type into an edit and leave it.
struct TExtensionsTab {
  explicit TExtensionsTab(TQExport4DialogF* Form) : form(Form), page(TXLSExtensionsPage::Of(Form)) {}

  TTreeView* Tree() const { return page->Tree(); }
  // As a click on the node: the tree takes the focus.
  void Select(TTreeNode* Node) const {
    Show();
    Tree()->SetFocus();
    Tree()->SetSelected(Node);
  }
  TTreeNode* Selected() const { return Tree()->Selected(); }
  void Add() const { TTestDriver::Find<TToolButton>(form, u"tbtAddXLSExtension")->Click(); }
  void Delete() const { TTestDriver::Find<TToolButton>(form, u"tbtDelXLSExtension")->Click(); }
  TTreeNode* AddTo(TTreeNode* Node) const {
    Select(Node);
    Add();
    return Selected();
  }
  void Show() const {
    form->SetExportType(aeXLS);
    BringIntoView(Tree());
  }
  // Brings an inner tab of an editor page to the front, as a user clicks it.
  void ShowTab(const char16_t* SheetName) const {
    Show();
    auto* sheet = TTestDriver::Find<TTabSheet>(form, SheetName);
    sheet->PageControl()->SetActivePage(sheet);
  }
  // Types Text into the edit, on whichever inner tab it sits, and leaves it for the tree.
  void Enter(const char16_t* EditName, const String& Text) const {
    Show();
    auto* edit = TTestDriver::Find<TWinControl>(form, EditName);
    for (TWinControl* parent = edit->Parent(); parent; parent = parent->Parent())
      if (auto* sheet = dynamic_cast<TTabSheet*>(parent)) sheet->PageControl()->SetActivePage(sheet);
    edit->SetFocus();
    edit->SetText(Text);
    Tree()->SetFocus();
  }
  String TextOf(const char16_t* Name) const { return TTestDriver::Find<TControl>(form, Name)->Text(); }
  std::vector<String> Children(TTreeNode* Node) const {
    std::vector<String> texts;
    for (TTreeNode* child = Node->GetFirstChild(); child; child = child->GetNextSibling()) texts.push_back(child->Text());
    return texts;
  }

  TQExport4DialogF* form;
  TXLSExtensionsPage* page;
};

}  // namespace QExport4Test
