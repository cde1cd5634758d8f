/*
 * Registers the component classes by passing them, grouped by kind, as template arguments to
 * RegisterClasses. A new component that forms may name needs both its header and an entry in one
 * of these lists.
 */
#include "platform/controls/PlatformClasses.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Timer.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/ColorDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/DBGrids.h"
#include "platform/controls/DateTimePicker.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/ExtDlgs.h"
#include "platform/controls/FileDialogs.h"
#include "platform/controls/FontDialog.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Grids.h"
#include "platform/controls/HeaderControl.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ListView.h"
#include "platform/controls/MaskEdit.h"
#include "platform/controls/Memo.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/PrintDialogs.h"
#include "platform/controls/ProgressBar.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/ToolBar.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"
#include "platform/data/AdoConnection.h"
#include "platform/data/AdoDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/graphics/ImageList.h"

void RegisterPlatformClasses() {
  // The lambda is the initialiser of a function-local static, so it runs on the first call, and
  // concurrent callers wait until it is done. If it throws, the static stays uninitialised and the
  // next call runs the whole list again.
  static const bool registered = [] {
    // Plain forms are named TForm in their texts.
    RegisterClasses<TForm>();
    // Visual controls. The concrete classes are listed, such as TPanel, and not the TCustomPanel
    // it derives from.
    RegisterClasses<TLabel, TEdit, TMaskEdit, TMemo, TButton, TCheckBox, TRadioButton, TGroupBox, TRadioGroup,
                    TPanel, TBevel, TImage, TPaintBox, TScrollBar, TComboBox, TListBox, TSpeedButton, TToolBar,
                    TToolButton, TStatusBar, TProgressBar, TTrackBar, TUpDown, TDateTimePicker, THeaderControl,
                    TTabControl, TTabSheet, TPageControl, TTreeView, TListView, TDrawGrid, TStringGrid, TDBGrid>();
    // Menus, actions, timers and image lists: components that are not themselves controls placed
    // on a form.
    RegisterClasses<TMenuItem, TMainMenu, TPopupMenu, TAction, TActionList, TTimer, TImageList>();
    RegisterClasses<TOpenDialog, TSaveDialog, TOpenPictureDialog, TColorDialog, TFontDialog, TPrintDialog,
                    TPrinterSetupDialog>();
    RegisterClasses<TADOConnection, TADOTable, TADOQuery, TDataSource>();
    // The value carries no result; it only gives the static something to hold.
    return true;
  }();
  (void)registered;
}
