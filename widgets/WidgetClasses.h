#pragma once
// Puts the widget toolkit's controls, and the platform's classes beside them, in the class
// registry for the forms that name them; later calls do nothing (see RegisterPlatformClasses).
void RegisterWidgetClasses();
