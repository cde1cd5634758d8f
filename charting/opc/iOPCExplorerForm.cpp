/*
 * Shows the OPC library's server connections in a tree on a form. Refresh rebuilds the tree from
 * nothing, asking the loader's wrappers for the count and then for each name, so it needs the
 * library loaded and passes on their exceptions. A global pointer gives other code access to the
 * current form without owning it.
 */
#include "charting/ChartingClasses.h"
#include "charting/opc/iOPCDLLLoader.h"
#include "charting/opc/iOPCManager.h"

namespace {

TiOPCExplorerForm* gExplorerForm = nullptr;

// The tree's three pictures: a server connection list, a group list and one connection.
std::unique_ptr<TBitmap> ExplorerGlyphs() {
  // Three cells of 16 by 16 pixels side by side, matching image indexes 0, 1 and 2.
  auto strip = std::make_unique<TBitmap>(48, 16);
  TCanvas* c = strip->Canvas();
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, 48, 16));
  c->Pen()->SetColor(clBlack);
  c->Brush()->SetColor(clTeal);
  c->Rectangle(2, 2, 14, 11);  // a screen
  c->FillRect(TRect(5, 12, 11, 14));
  c->Brush()->SetColor(clYellow);
  c->Rectangle(17, 4, 31, 14);  // a folder
  c->FillRect(TRect(18, 2, 24, 4));
  c->Brush()->SetColor(clGreen);
  c->Ellipse(36, 4, 44, 12);  // a connection
  return strip;
}

}  // namespace

TiOPCExplorerForm* OPCExplorerForm() { return gExplorerForm; }
void SetOPCExplorerForm(TiOPCExplorerForm* Form) { gExplorerForm = Form; }

const TClassInfo& TiOPCExplorerForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiOPCExplorerForm, TForm>(u"TiOPCExplorerForm").Build();
  return info;
}

// What the form text names is registered before the text is read.
TiOPCExplorerForm::TiOPCExplorerForm(TComponent* AOwner) : TForm(AOwner) { RegisterChartingClasses(); }

TiOPCExplorerForm::~TiOPCExplorerForm() {
  // Clears the global only if it points to this form, so destroying another instance leaves the
  // registered one in place.
  if (gExplorerForm == this) gExplorerForm = nullptr;
}

TTreeView* TiOPCExplorerForm::TreeView() const { return dynamic_cast<TTreeView*>(FindComponent(u"TreeView")); }

void TiOPCExplorerForm::Refresh() {
  auto* images = dynamic_cast<TImageList*>(FindComponent(u"ImageList"));
  // The pictures are added only while the list is empty, otherwise each refresh would append them
  // again. White is the mask colour, so the background is transparent.
  if (images != nullptr && images->Count() == 0) images->AddMasked(ExplorerGlyphs().get(), clWhite);
  TTreeNodes* nodes = TreeView()->Items();
  nodes->Clear();
  TTreeNode* servers = nodes->Add(nullptr, u"Servers Connections");
  servers->SetImageIndex(0);
  TTreeNode* groups = nodes->Add(nullptr, u"Groups");
  groups->SetImageIndex(1);
  const Integer count = OPCDLLServerConnectionGetCount();
  for (Integer i = 0; i < count; ++i) nodes->AddChild(servers, OPCDLLServerConnectionGetName(i))->SetImageIndex(2);
}
