#pragma once
// The export form's localisation: every caption, hint and list text of the form comes from the
// export library's message table (LoadLocaleString), so that a language catalogue or the
// application's localisation handler translates the whole form. The form's own texts are only
// placeholders that LocalizeExportForm overwrites once, when the form starts.

#include <span>

#include "platform/system/Types.h"

class TComponent;

namespace QExport4 {

enum TLocalizedProperty {
  lpCaption,     // the caption of a label, button, check box, group, tab sheet or menu item
  lpHint,        // the hint of a button, edit or paint box
  lpItem,        // the item at Item of a radio group's or combo box's list; the count stays
  lpRebuiltItem  // the list is emptied at Item 0, then each such entry adds one item
};

struct TLocalizeAssignment {
  const char16_t* Control;  // the component's name on the form
  TLocalizedProperty Property;
  Integer Item;  // the list position for lpItem and lpRebuiltItem; -1 otherwise
  Integer MessageId;
};

// The form's assignments, page by page in the order LocalizeExportForm applies them.
std::span<const TLocalizeAssignment> ExportFormLocalization();

// What the rebuilt lists select afterwards: the dialog component's settings (ordinals). The
// captions' alignment list and the aggregate list are left with no selection.
struct TLocalizeSelections {
  Integer XLSStripType = 0;
  Integer PDFPageFormat = 0;
  Integer PDFPageUnits = 0;
  Integer PDFPageOrientation = 0;
};

// Gives every component of Form that the table names its text, finding it by name (a component
// the form does not have is passed over), and moves the controls that sit right of a label whose
// text changed length. A message the table does not hold gives an empty text. A named component
// without the published property an assignment sets raises EPropertyError.
void LocalizeExportForm(TComponent* Form, const TLocalizeSelections& Selections);

}  // namespace QExport4
