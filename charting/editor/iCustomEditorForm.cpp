// TiCustomEditorForm and the kit's shared keyboard and notification rules.

#include "charting/editor/iCustomEditorForm.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/WindowSystem.h"

const TClassInfo& TiCustomEditorForm::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TiCustomEditorForm, TForm>(u"TiCustomEditorForm").Build();
  return info;
}

namespace iEditorKit {

// An owner of another kind, or none, is passed over in silence.
void NotifyUserChange(TComponent* Owner) {
  if (auto* form = dynamic_cast<TiCustomEditorForm*>(Owner)) form->UserChange();
}

bool HandleTabChar(TComponent* Owner, Char& Key) {
  if (Key != u'\t') return false;
  // Cleared whatever the owner is, so a Tab is swallowed even where no focus can move.
  Key = 0;
  if (auto* form = dynamic_cast<TCustomForm*>(Owner)) {
    // The key state is negative while the key is held down.
    const bool backwards = GetKeyState(VK_SHIFT) < 0;
    form->SelectNext(form->ActiveControl(), !backwards, true);
  }
  return true;
}

}  // namespace iEditorKit
