#pragma once
// Puts the shell subsystem's controls, and the toolkit's classes beside them, in the class
// registry for the forms that name them; later calls do nothing.
void RegisterShellClasses();
