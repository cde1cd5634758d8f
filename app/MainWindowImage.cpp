// The chart saved as a JPEG picture under a name the user picks in the toolkit's save dialog.

#include "app/MainWindow.h"
#include "charting/plot/iPlot.h"
#include "charting/plot/iPlotToolBar.h"
#include "platform/controls/Dialogs.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FileNameText.h"
#include "platform/system/FileUtils.h"
#include "shell/RzShellDialog.h"

namespace {

// The dialog makes the folder it closes in the current directory (Cancel too); the program's
// database and every file it opens later resolve from the folder it started in.
class TCurrentDirectoryKeeper {
public:
  TCurrentDirectoryKeeper() : FFolder(GetCurrentDir()) {}
  ~TCurrentDirectoryKeeper() { SetCurrentDir(FFolder); }

private:
  String FFolder;
};

}  // namespace

void T主窗::按钮_另存为Click(TObject*) {
  TiPlot* chart = 曲线显示();
  TiPlotToolBar* toolBar = chart->GetToolBar(0);
  // The picture is drawn without the chart's tool bar.
  toolBar->SetVisible(false);
  try {
    auto* dialog = Part<TRzSaveDialog>(u"RzSaveDialog1");
    bool chosen = false;
    {
      TCurrentDirectoryKeeper folder;
      chosen = dialog->Execute();
    }
    if (chosen) {
      try {
        chart->SaveImageToJPEG(dialog->FileName(), 100, true);
      } catch (const Exception& e) {
        MessageDlg(u"The chart image was not saved to " + NameInMessage(dialog->FileName()) + u":\n" + e.Message() +
                       u"\nChoose a folder you may write to and save again.",
                   mtError, {mbOK}, 0);
      }
    }
  } catch (...) {
    toolBar->SetVisible(true);
    throw;
  }
  toolBar->SetVisible(true);
}
