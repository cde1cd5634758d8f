#pragma once
// Scripting of the common dialogs (open, save, colour, font, print, input query ...) for tests.
//
// Every common dialog runs as a modal form of ours through RunScriptedDialog. Once the form is
// showing, it takes the next queued step, which drives the form as a user would (TTestDriver:
// typing a name, picking a colour, clicking OK), so the dialog's own rules run exactly as for a
// user. With no step queued, a dialog on the headless window system is cancelled, so an unscripted
// test never waits for a user; on a real display it waits. Every dialog shown is recorded.

#include <functional>
#include <vector>

#include "platform/controls/Forms.h"

enum TDialogKind { dkOpen, dkSave, dkOpenPicture, dkSavePicture, dkColor, dkFont, dkPrint, dkPrinterSetup, dkInputQuery };

struct TShownDialog {
  TDialogKind Kind;
  String Caption;        // the form's caption as shown
  TModalResult Result;   // how it closed (mrOk, mrCancel ...); mrNone while it is still showing
};

// Receives the dialog's form while its modal loop runs.
using TDialogStep = std::function<void(TForm* Dialog)>;

void QueueDialogStep(TDialogStep Step);
// A step that closes the dialog with Cancel, as its Cancel button would.
void QueueDialogCancel();

// Shows Form modally under the script and returns its modal result. An exception a step raises
// closes the dialog with mrCancel and is raised again from here once the form's loop has ended.
TModalResult RunScriptedDialog(TForm* Form, TDialogKind Kind);

const std::vector<TShownDialog>& ShownDialogs();
// Forgets the record and the queued steps.
void ResetDialogScript();
