#pragma once
// The program's start-up and shutdown: the units start, the application takes its title, the four
// forms are created (main window first, which opens db.mdb in the working folder), the message
// loop runs until the main window closes, and the units shut down. A failure while the forms are
// created is shown in a message box and ends the program without a window. Returns the exit code.

int RunForceGauge();

// The four forms in the program's order, owned by the application (which must exist): the main
// window, the new-test dialog, the statistics dialog and the wait window. The classes and texts they
// read are registered first.
void CreateForceGaugeForms();
// Clears the forms' globals once the application that owned the forms is gone.
void ForgetForceGaugeForms();
