// TiPlotMasterManager: the plot's property editor: creating it, showing it, opening it on one
// object, and copying its Control page into the plot.

#include "charting/editor/iPlotEditor.h"
#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotMasterManager.h"
#include "platform/controls/Forms.h"

TiPlotEditorForm* TiPlotMasterManager::ListeningEditor() const {
  return FEditorForm != nullptr && !FEditorForm->IsClosing() ? FEditorForm : nullptr;
}

void TiPlotMasterManager::CreateEditorForm() {
  if (FOwner == nullptr) return;
  FEditorForm = new TiPlotEditorForm(FOwner);
  FEditorForm->SetFormTranslationMethod(TFormTranslationMethod(this, &TiPlotMasterManager::TranslateForm));
  // A stay-on-top editor is released when the user closes it; a modal one is freed by
  // EditProperties once its loop ends.
  FEditorForm->OnClose = TCloseEvent([this](TObject*, TCloseAction&) {
    if (FEditorForm != nullptr && FOwner->EditorFormStyle() == ipfsStayOnTop) {
      RememberEditorPages();
      // Its name is free for the next editor while this one waits to be freed.
      FEditorForm->SetName(String());
      FEditorForm->Release();
      FEditorForm = nullptr;
    }
  });
  FEditorForm->Master = this;
  FEditorForm->ConnectLayoutViewer(this);
  FEditorForm->FillLists();
  std::vector<TPageControl*> pages = FEditorForm->PageControls();
  for (std::size_t i = 0; i < pages.size() && i < FEditorPageIndexes.size(); ++i)
    if (FEditorPageIndexes[i] >= 0 && FEditorPageIndexes[i] < pages[i]->PageCount())
      pages[i]->SetActivePageIndex(FEditorPageIndexes[i]);
  for (const char16_t* name : {u"iChannelAddButton", u"ChannelRemoveButton"})
    FEditorForm->Control<TControl>(name)->SetVisible(FOwner->UserCanAddRemoveChannels());
  TranslateForm(FEditorForm);
}

void TiPlotMasterManager::RememberEditorPages() {
  FEditorPageIndexes.clear();
  for (TPageControl* pages : FEditorForm->PageControls()) FEditorPageIndexes.push_back(pages->ActivePageIndex());
}

void TiPlotMasterManager::DestroyEditorForm() {
  if (FEditorForm == nullptr) return;
  TiPlotEditorForm* editor = FEditorForm;
  FEditorForm = nullptr;
  // When the plot itself goes, its events go with it: the editor tells it nothing.
  if (FOwner->ComponentState().Contains(csDestroying)) editor->PlotComponent = nullptr;
  delete editor;
}

void TiPlotMasterManager::EditProperties() {
  if (FEditorForm == nullptr) CreateEditorForm();
  if (FEditorForm == nullptr) return;
  FEditorForm->UpdateAll();
  FEditorForm->PlotComponent = FOwner;
  FEditorForm->LoadControlPage();
  FEditorForm->SetLeft(Screen->Width() / 2 - FEditorForm->Width() / 2);
  FEditorForm->SetTop(Screen->Height() / 2 - FEditorForm->Height() / 2);
  if (FOwner->OnAfterOpenEditor.Assigned()) FOwner->OnAfterOpenEditor(this);
  if (FOwner->EditorFormStyle() != ipfsModal) {
    FEditorForm->SetFormStyle(fsStayOnTop);
    FEditorForm->Show();
    return;
  }
  try {
    FEditorForm->ShowModal();
  } catch (...) {
    RememberEditorPages();
    DestroyEditorForm();
    throw;
  }
  RememberEditorPages();
  DestroyEditorForm();
}

void TiPlotMasterManager::EditObject(TObject* Sender) {
  if (FEditorForm == nullptr) CreateEditorForm();
  if (FEditorForm == nullptr) return;
  // Labels and annotations open the editor where it was.
  auto* object = dynamic_cast<TiPlotObject*>(Sender);
  TiPlotEditorKind kind;
  if (object != nullptr && TiPlotEditorForm::KindOf(object, kind) && kind != iekLabel)
    FEditorForm->ShowObjectPage(object);
  EditProperties();
}

void TiPlotMasterManager::BasicPropertyChanged() {
  if (ListeningEditor() == nullptr || FOwner == nullptr) return;
  FEditorForm->WriteControlPage();
}
