#pragma once
// The program's start-up and shutdown: the units start, the application takes its title, the four
// forms are created (main window first, which opens db.mdb in the working folder), the message
// loop runs until the main window closes, and the units shut down. A failure while the forms are
// created is shown in a message box and ends the program without a window. Returns the exit code.

int RunForceGauge();
