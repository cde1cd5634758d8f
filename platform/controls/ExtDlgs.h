#pragma once
// TOpenPictureDialog: the open dialog for pictures. Its filter starts as every picture format
// the platform reads ("All (*.bmp;*.ico;...)" followed by one entry per format), and a preview
// beside the list shows the selected picture and its size.

#include "platform/controls/FileDialogs.h"

// The filter of every registered picture format: an "All" entry with all their masks, then one
// entry per format ("Bitmaps (*.bmp)|*.bmp").
String GraphicFilter();

class TOpenPictureDialog : public TOpenDialog {
  PUBLISHED_CLASS(TOpenPictureDialog)
  explicit TOpenPictureDialog(TComponent* AOwner);

protected:
  TDialogKind Kind() const override { return dkOpenPicture; }
  void PrepareForm(TFileDialogForm* Form) override;
};
