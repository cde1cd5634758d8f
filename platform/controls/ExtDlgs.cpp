// The picture open dialog: the picture filter and the preview beside the file list.

#include "platform/controls/ExtDlgs.h"

#include "platform/controls/FileDialogForm.h"
#include "platform/graphics/Picture.h"
#include "platform/system/NumberText.h"

const TClassInfo& TOpenPictureDialog::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TOpenPictureDialog, TOpenDialog>(u"TOpenPictureDialog").Build();
  return info;
}

// One pass over the formats builds both halves: the joined masks for the "All" entry and the
// description and mask pairs that follow it. With only a bmp format described as "Bitmaps" it
// returns "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp".
String GraphicFilter() {
  String all, entries;
  for (const TFileFormat& format : TPicture::FileFormats()) {
    const String mask = u"*." + format.Extension;
    all += (all.empty() ? u"" : u";") + mask;
    entries += u"|" + format.Description + u" (" + mask + u")|" + mask;
  }
  return u"All (" + all + u")|" + all + entries;
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) { SetFilter(GraphicFilter()); }

void TOpenPictureDialog::PrepareForm(TFileDialogForm* Form) {
  TPanel* panel = Form->PreviewPanel();
  auto* size = new TLabel(Form);
  size->SetName(u"PictureLabel");
  size->SetAlign(alTop);
  size->SetAlignment(taCenter);
  size->SetCaption(u"(None)");
  size->SetParent(panel);
  auto* image = new TImage(Form);
  image->SetName(u"PictureImage");
  image->SetAlign(alClient);
  image->SetCenter(true);
  image->SetProportional(true);
  image->SetParent(panel);
  // The lambda keeps bare pointers to the label and image, so it must not be called after Form has
  // destroyed them. An empty name is how the form reports that there is no single file to preview.
  Form->OnFileSelected = [size, image](const String& FileName) {
    TPicture* picture = image->Picture();
    if (!FileName.empty()) {
      try {
        picture->LoadFromFile(FileName);
        size->SetCaption(IntToStr(picture->Width()) + u" x " + IntToStr(picture->Height()));
        return;
      } catch (const Exception&) {
        // Anything that is not a picture the platform reads shows as none.
      }
    }
    // Reached for an empty name and after a failed load; it drops the previous picture so the
    // preview never disagrees with the selection.
    picture->Assign(nullptr);
    size->SetCaption(u"(None)");
  };
}
