// The open/save form's refusals and questions: their texts in the string table and the boxes
// that show them, titled with the form's caption.

#include <array>
#include <mutex>

#include "platform/controls/Forms.h"
#include "platform/system/FileNameText.h"
#include "platform/system/Format.h"
#include "platform/system/ResourceStrings.h"
#include "shell/RzShellDialogSteps.h"

namespace {

// One row per message: the English default text, whose single %s takes the inserted name, plus the
// box's icon type and buttons.
struct TMessageKind {
  const char16_t* Text;
  TMsgDlgType Type;
  TMsgDlgButtons Buttons;
};

// Row order is a contract: a TRzOpenSaveMessage value indexes this array and is also the offset of
// its string id, so a new row must sit at its enum value.
const std::array<TMessageKind, 7>& MessageKinds() {
  static const std::array<TMessageKind, 7> kinds{{
      {u"%s\nThe above file name is invalid.", mtWarning, {mbOK}},
      {u"%s\nThis file exists with Read Only attributes.\nPlease use a different file name.", mtWarning, {mbOK}},
      {u"%s already exists.\nDo you want to replace it?", mtWarning, {mbYes, mbNo}},
      {u"%s\nFile not found.\nPlease verify the correct file name was given.", mtWarning, {mbOK}},
      {u"%s\nThis file does not exist.\n\nCreate the file?", mtConfirmation, {mbYes, mbNo}},
      {u"More than one file has the name '%s'.\n\nChoose one from the list of files.", mtWarning, {mbOK}},
      {u"%s\nThe above file name is too long for the system.\nPlease use a shorter name or a folder nearer the top.",
       mtWarning, {mbOK}},
  }};
  return kinds;
}

// The English texts go in once, unless a translation is already in the table.
void RegisterTexts() {
  static std::once_flag registered;
  // Runs on the first message shown; later calls skip the table lookups.
  std::call_once(registered, [] {
    for (std::size_t i = 0; i < MessageKinds().size(); ++i) {
      // The fifth row (i = 4) gets kRzOpenSaveMessageFirstId + 4, the id ShowOpenSaveRefusal
      // computes from the message value.
      const Integer id = kRzOpenSaveMessageFirstId + static_cast<Integer>(i);
      if (!ProgramStrings().Contains(id)) ProgramStrings().Add(id, MessageKinds()[i].Text);
    }
  });
}

}  // namespace

// Returns the box's modal result; CheckFile goes on only with mrYes, so any other answer to a
// question refuses the file.
Integer ShowOpenSaveRefusal(IRzOpenSaveFormSide& Side, TRzOpenSaveMessage Message, const String& Insert) {
  RegisterTexts();
  const TMessageKind& kind = MessageKinds()[Message];
  // The text comes from the string table, not from kind.Text, so a translation wins; it too needs
  // its one %s.
  const String text = Format(LoadStr(kRzOpenSaveMessageFirstId + Message), {NameInMessage(Insert)});
  return Side.ShowMessageBox(text, kind.Type, kind.Buttons);
}

Integer ShowOpenSaveMessage(TCustomForm* Form, const String& Text, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
  TForm* box = CreateMessageDialog(Text, DlgType, Buttons);
  // Set before the box is shown, so it opens under the form's caption.
  box->SetCaption(Form->Caption());
  return ShowMessageBoxForm(box);
}
