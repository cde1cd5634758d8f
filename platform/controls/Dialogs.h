#pragma once
// Message boxes: MessageBox (the window system's box: MB_ flags, ID results), MessageDlg and
// ShowMessage (the framework's box: a type, a set of buttons, mr results). Both are real modal
// forms with an icon, the text exactly as given (blanks, line breaks) and buttons in the fixed
// order with their captions; Enter answers the default button, Esc the cancel one when there is one.
//
// Scripting. Every box shown is recorded (ShownMessageBoxes). A box answers by itself, without
// waiting for the user, when an answer is queued (QueueMessageBoxAnswer; an answer none of its
// buttons gives raises EInvalidOperation), or, on the headless window system, with its default
// button. The answer is given by clicking the button, so the box runs its modal loop either way.

#include <vector>

#include "platform/controls/Forms.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = Set<TMsgDlgBtn>;
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbYesAllNoAllCancel{mbYes, mbYesToAll, mbNo, mbNoToAll, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbAbortIgnore{mbAbort, mbIgnore};

// Win32 style: the owner window may be nullptr (the active form owns the box). Returns IDOK ...
Integer MessageBox(HWND Owner, const String& Text, const String& Caption, UINT Flags);
// Returns the mr value of the button (mrYes ...); the caption is the type's ("Warning", "Error",
// "Information", "Confirm") or, for mtCustom, the application's title.
Integer MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, Integer HelpCtx);
// An information-less box with OK, captioned with the application's title.
void ShowMessage(const String& Msg);
// The box MessageDlg shows, for callers that adjust it before ShowModal. The caller owns it.
TForm* CreateMessageDialog(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);
// The box MessageBox shows. The caller owns it.
TForm* CreateMessageBoxForm(const String& Text, const String& Caption, UINT Flags);
// Shows a box made by one of the two above, once the caller has adjusted it (its caption, say),
// as MessageDlg shows its own: scripted and recorded alike. Frees it; returns its result.
Integer ShowMessageBoxForm(TForm* Box);

// ---- scripting ---------------------------------------------------------------------------------

struct TShownMessageBox {
  String Text;
  String Caption;
  UINT Flags = 0;                 // MessageBox flags; 0 for MessageDlg/ShowMessage
  std::vector<String> Buttons;    // captions, left to right
  Integer DefaultResult = 0;      // what Enter answers
  Integer Result = 0;             // what the box returned
};

// The answer (IDxxx / mrXxx, which share values) the next box gives.
void QueueMessageBoxAnswer(Integer Result);
const std::vector<TShownMessageBox>& ShownMessageBoxes();
// Forgets the record and the queued answers.
void ResetMessageBoxScript();
