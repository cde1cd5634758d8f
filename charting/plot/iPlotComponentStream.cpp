// The plot in form files: besides its published properties, the data view's two stack places,
// the three image lists and one object collection per manager. Reading opens an update bracket
// and disables the layout manager, so every object keeps its stored place until Loaded closes
// the bracket and builds the side lists once; writing leaves both alone.

#include "charting/plot/iPlotComponent.h"
#include "charting/plot/iPlotLabel.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/graphics/ImageListHandle.h"

namespace {

void ReadImageList(TCustomImageList* List, TStream* Stream) {
  List->Clear();
  HIMAGELIST handle = ImageList_Read(*Stream);
  if (handle == nullptr) throw EReadError(u"Failed to read ImageList data from stream");
  List->SetHandle(handle);
}

void WriteImageList(TCustomImageList* List, TStream* Stream) {
  if (!ImageList_Write(List->Handle(), *Stream)) throw EWriteError(u"Failed to write ImageList data to stream");
}

}  // namespace

void TiPlotComponent::DefineProperties(TFiler* Filer) {
  if (dynamic_cast<TReader*>(Filer) != nullptr) {
    FMaster->LayoutManager()->SetEnabled(false);
    BeginUpdate();
  }
  Filer->DefineProperty(
      u"DataViewZHorz", [this](TReader* Reader) { SetDataViewZHorz(Reader->ReadInteger()); },
      [this](TWriter* Writer) { Writer->WriteInteger(DataViewZHorz()); }, true);
  Filer->DefineProperty(
      u"DataViewZVert", [this](TReader* Reader) { SetDataViewZVert(Reader->ReadInteger()); },
      [this](TWriter* Writer) { Writer->WriteInteger(DataViewZVert()); }, true);
  const std::pair<const char16_t*, TCustomImageList*> imageLists[] = {
      {u"ImageList0", FImageList0.get()}, {u"ImageList1", FImageList1.get()}, {u"ImageList2", FImageList2.get()}};
  // Plain names, not structured bindings: lambdas capture those only from clang 16 on.
  for (const auto& imageList : imageLists) {
    TCustomImageList* list = imageList.second;
    Filer->DefineBinaryProperty(
        imageList.first, [list](TStream* Stream) { ReadImageList(list, Stream); },
        [list](TStream* Stream) { WriteImageList(list, Stream); }, list->Count() > 0);
  }
  const std::pair<const char16_t*, TiPlotObjectManagerCustom*> managers[] = {
      {u"ToolBarManager", FMaster->ToolBarManager()},     {u"LegendManager", FMaster->LegendManager()},
      {u"TableManager", FMaster->TableManager()},         {u"XAxisManager", FMaster->XAxisManager()},
      {u"YAxisManager", FMaster->YAxisManager()},         {u"ChannelManager", FMaster->ChannelManager()},
      {u"DataViewManager", FMaster->DataViewManager()},   {u"DataCursorManager", FMaster->DataCursorManager()},
      {u"LimitManager", FMaster->LimitManager()},         {u"LabelManager", FMaster->LabelManager()}};
  for (const auto& entry : managers) {
    TiPlotObjectManagerCustom* manager = entry.second;
    Filer->DefineProperty(
        entry.first, [manager](TReader* Reader) { manager->ReadFromStream(Reader); },
        [manager](TWriter* Writer) { manager->WriteToStream(Writer); }, manager->DoWriteToStream());
  }
  TiPlotTranslationManager* translations = GetTranslationManager();
  Filer->DefineProperty(
      u"TranslationManager", [translations](TReader* Reader) { translations->ReadFromStream(Reader); },
      [translations](TWriter* Writer) { translations->WriteToStream(Writer); }, translations->DoWriteToStream());
  TiCustomComponent::DefineProperties(Filer);
  // Plots stored before the title label existed kept toolbar 0 and the label in one place.
  if (ToolBarCount() > 0 && LabelCount() > 0) {
    TiPlotToolBar* toolBar = GetToolBar(0);
    TiPlotLabel* label = GetLabel(0);
    if (toolBar->Horizontal() == label->Horizontal() && toolBar->ZOrder() == label->ZOrder())
      toolBar->SetZOrder(toolBar->ZOrder() + 1);
  }
}
